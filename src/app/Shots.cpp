#include "app/Shots.h"

#include "core/ui/CoreShots.h"
#include "events/ui/EventsShots.h"
#include "server/ui/ServerShots.h"
#include "shell/ui/ShellShots.h"
#include "tables/ui/TablesShots.h"

namespace velmo {

void registerAllShots()
{
    registerCoreShots();
    registerShellShots();
    registerServerShots();
    registerTablesShots();
    registerEventsShots();
}

} // namespace velmo
