#include "app/Shots.h"

#include "core/ui/CoreShots.h"
#include "core/ui/Trace.h"
#include "events/ui/EventsShots.h"
#include "maps/ui/MapsShots.h"
#include "reporting/animation/ui/NW_AnimacjaTrasy.h"
#include "reporting/common/ui/WyborObszarow.h"
#include "reporting/detail/ui/RaportSzczegolowyShots.h"
#include "reporting/detail/ui/RaportTelemetrMapaShots.h"
#include "reporting/editors/ui/EdObs_ListaAdr.h"
#include "reporting/editors/ui/EdycjaObszarowOkno.h"
#include "reporting/editors/ui/ObszaryImportCSV.h"
#include "reporting/editors/ui/StrefyShots.h"
#include "reporting/operation/ui/EV_RaportOgolny.h"
#include "reporting/output/ui/ReportingShots.h"
#include "reporting/vehicleoperation/ui/DefOkresZaaw.h"
#include "reporting/vehicleoperation/ui/RaportEksploatacji.h"
#include "reporting/vehicleoperation/ui/RaportEksploatacjiOpcje.h"
#include "reporting/zonealarms/ui/Strefy_RaportHist.h"
#include "server/ui/ServerShots.h"
#include "server/ui/TestMemo.h"
#include "shell/ui/DialogShots.h"
#include "shell/ui/ShellShots.h"
#include "tables/ui/TablesShots.h"
#include "tracking/ui/NW_Shots.h"
#include "tracking/ui/SledzenieTabelaShots.h"
#include "tracking/ui/StanFlotyShots.h"
#include "tracking/ui/TrackingShots.h"

namespace velmo {

void registerAllShots()
{
    // the main window shows the commands whose windows exist as the program does
    registerOperationReportWindow();
    registerCoreShots();
    registerTraceShots();
    registerTestMemoShots();
    registerShellShots();
    registerServerShots();
    registerTablesShots();
    registerShellDialogShots();
    registerReportingShots();
    registerAreaEditorShots();
    registerAreaPickerShots();
    registerEventsShots();
    registerMapsShots();
    registerTrackingShots();
    registerNWTrackingShots();
    registerStayZoneShots();
    registerRouteAnimationShots();
    registerFleetStateShots();
    registerFleetTableShots();
    registerAdvancedPeriodsShots();
    registerAddressAreaShots();
    registerDetailReportShots();
    registerObszaryImportCSVShots();
    registerZoneAlarmShots();
    registerOperationReportParametersShots();
    registerTelemetryMapShots();
    registerOneVehicleReportShots();
}

} // namespace velmo
