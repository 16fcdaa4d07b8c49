#include "app/Shots.h"

#include "core/ui/CoreShots.h"
#include "shell/ui/ShellShots.h"

namespace velmo {

void registerAllShots()
{
    registerCoreShots();
    registerShellShots();
}

} // namespace velmo
