#include "app/Shots.h"

#include "shell/ui/ShellShots.h"

namespace velmo {

void registerAllShots()
{
    registerShellShots();
}

} // namespace velmo
