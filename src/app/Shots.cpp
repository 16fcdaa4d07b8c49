/*
 * Gathers the shot registrations of the program's window families into one call. It keeps no state
 * of its own: what each function registers is stored elsewhere. The shots defined in src/app
 * itself, such as those of registerTripsPreviewShots and registerTrackingMapShots, are not called
 * from here, so a program that wants them has to call their functions as well.
 */
#include "app/Shots.h"

#include "core/ui/CoreShots.h"
#include "ecodriving/ui/eco/RaportEcoDriving3Shots.h"
#include "ecodriving/ui/ecoold/EcoOldShots.h"
#include "ecodriving/ui/style/RaportStyliJazdyShots.h"
#include "ecodriving/ui/style/SiatkiStyliJazdyShots.h"
#include "core/ui/Trace.h"
#include "ecodriving/ui/eco/EV_EcoDriv3_Opcje.h"
#include "ecodriving/ui/style/StyleJazdyPojazdow.h"
#include "ecodriving/ui/rpmstyle/StylObrotowShots.h"
#include "events/ui/EventsShots.h"
#include "maps/ui/MapsShots.h"
#include "messaging/ui/MessagingShots.h"
#include "reporting/ui/animation/NW_AnimacjaTrasy.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/detail/RaportSzczegolowyShots.h"
#include "reporting/ui/detail/RaportTelemetrMapaShots.h"
#include "reporting/ui/editors/EdObs_ListaAdr.h"
#include "reporting/ui/editors/EdycjaObszarowOkno.h"
#include "reporting/ui/editors/ObszaryImportCSV.h"
#include "reporting/ui/editors/StrefyShots.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportingShots.h"
#include "reporting/ui/vehicleoperation/DefOkresZaaw.h"
#include "reporting/ui/vehicleoperation/RaportEksploatacji.h"
#include "reporting/ui/vehicleoperation/RaportEksploatacjiOpcje.h"
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"
#include "server/ui/ServerShots.h"
#include "server/ui/TestMemo.h"
#include "shell/ui/DialogShots.h"
#include "shell/ui/ShellShots.h"
#include "tables/ui/TablesShots.h"
#include "tacho/ui/TachoShots.h"
#include "tacho/ui/ListaKierowcow_ddd.h"
#include "tacho/ui/RaportCzP_DDD_Opcje.h"
#include "tracking/ui/NW_Shots.h"
#include "tracking/ui/SledzenieTabelaShots.h"
#include "tracking/ui/StanFlotyShots.h"
#include "tracking/ui/TrackingShots.h"

namespace velmo {

// A new family needs its header included above and its call added here. Nothing discovers the
// functions by itself, so a family left out of the list simply gets no shots from this call.
void registerAllShots()
{
    // the main window shows the commands whose windows exist as the program does
    registerOperationReportWindow();
    // From here on, no call passes a result to the next and none reports a failure. An exception
    // thrown by one of them would leave this function at once, and the families below it would
    // stay unregistered.
    registerCoreShots();
    registerTraceShots();
    registerTestMemoShots();
    registerShellShots();
    registerServerShots();
    registerTablesShots();
    registerShellDialogShots();
    registerReportingShots();
    registerEcoDrivingReportShots();
    registerDrivingStyleReportShots();
    registerStyleTemplatesShots();
    registerEngineSpeedStyleShots();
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
    registerMessagingShots();
    registerTachoShots();
    registerDriverPickerShots();
    registerWorkingTimeColourShots();
    registerEcoParametersShots();
    registerEcoScoreOptionsShots();
    registerDrivingStyleGridShots();
}

} // namespace velmo
