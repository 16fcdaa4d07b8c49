#include "app/Shots.h"

#include "core/ui/CoreShots.h"
#include "shell/ui/ShellShots.h"
#include "tables/ui/TablesShots.h"

namespace velmo {

void registerAllShots()
{
    registerCoreShots();
    registerShellShots();
    registerTablesShots();
}

} // namespace velmo
