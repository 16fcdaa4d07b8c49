#include "app/Shots.h"

#include "core/ui/CoreShots.h"
#include "reporting/ui/ReportingShots.h"
#include "server/ui/ServerShots.h"
#include "shell/ui/DialogShots.h"
#include "shell/ui/ShellShots.h"
#include "tables/ui/TablesShots.h"

namespace velmo {

void registerAllShots()
{
    registerCoreShots();
    registerShellShots();
    registerServerShots();
    registerTablesShots();
    registerShellDialogShots();
    registerReportingShots();
}

} // namespace velmo
