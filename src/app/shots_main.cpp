// Renders every window of the program offscreen into <folder>/<name>.png.
#include "agriculture/ui/AgricultureShots.h"
#include "agriculture/ui/EksploatacjaMaszynShots.h"
#include "agriculture/ui/CenyPaliwaRolniczeShots.h"
#include "agriculture/ui/KomponentyShots.h"
#include "agriculture/ui/OpcjeRolnictwoShots.h"
#include "agriculture/ui/PolaShots.h"
#include "agriculture/ui/PolaMaszynyShots.h"
#include "app/KorytarzeShot.h"
#include "app/MapaGlownaShot.h"
#include "app/MapaObszarowShot.h"
#include "app/MapaPaneluShot.h"
#include "app/MapkaSzczegShot.h"
#include "app/PodgladPrzejazdowShot.h"
#include "app/RaportPrzejazdowShot.h"
#include "app/Shots.h"
#include "app/SledzenieMapaWewShot.h"
#include "costs/ui/ObciazeniaShots.h"
#include "costs/ui/FakturyImportShots.h"
#include "costs/ui/FakturyTankowanShots.h"
#include "costs/ui/RaportPaliwaShots.h"
#include "costs/ui/RaportCzasuPracyIdShots.h"
#include "costs/ui/WykresyShots.h"
#include "costs/ui/DietyOpcjeShots.h"
#include "costs/ui/DietyShots.h"
#include "fleet/ui/PolaNotkaShots.h"
#include "fleet/ui/SublicencjeShots.h"
#include "fleet/ui/DniSpecShots.h"
#include "fleet/ui/TerminarzShots.h"
#include "fleet/ui/KalendarzShots.h"
#include "fleet/ui/ProtokolyShots.h"
#include "fleet/ui/NarzedziaSerweraShots.h"
#include "fleet/ui/IntegracjeShots.h"
#include "fleet/ui/AppMobilShots.h"
#include "costs/ui/RaportKosztowShots.h"
#include "costs/ui/RaportDystrybutorowShots.h"
#include "fleet/ui/FleetShots.h"
#include "fleet/ui/KodyRfidShots.h"
#include "fleet/ui/KomponentyShots.h"
#include "fleet/ui/OkresyTrasyShots.h"
#include "fleet/ui/KierowcyShots.h"
#include "fleet/ui/WejsciaWirtualneShots.h"
#include "fleet/ui/UstawieniaPojazduShots.h"
#include "fleet/ui/EdycjaPojazduShots.h"
#include "app/Startup.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/Farm.h"
#include "fleetsim/FieldCoverage.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Gazetteer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "maps/ui/KafleZdjec.h"
#include "maps/ui/SilnikStron.h"
#include "messaging/ui/EV_RaportKomunikacjiShots.h"
#include "messaging/ui/RQ1EdInterpShots.h"
#include "messaging/ui/RQ1EdMenuShots.h"
#include "messaging/ui/RQ1SymulatorShots.h"
#include "planning/ui/Zlec24SynchroShots.h"
#include "planning/ui/Zlec24_KalTydzShots.h"
#include "planning/ui/Zlec24_EdZlecShots.h"
#include "planning/ui/LM_TimeAxisShots.h"
#include "planning/ui/Zlec24_EdTrasaShots.h"
#include "fleetsim/Roads.h"
#include "maps/MapaWektorowa.h"
#include "planning/ui/PlanyTrasDef_ListaSynchroShots.h"
#include "planning/ui/PlanyTrasShots.h"
#include "planning/ui/PlanyTras_DefTrasaMapaShots.h"
#include "planning/ui/PlanyTras_KalendarzShots.h"
#include "planning/ui/PlanyTras_RaportShots.h"
#include "planning/ui/NW_EdycjaZleceniaShots.h"
#include "planning/ui/Zlec24_RaportAktShots.h"
#include "planning/ui/NW_RaportZlecenShots.h"
#include "planning/ui/NW_ZleceniaPodgladShots.h"
#include "planning/ui/Zlec24_RaportHistShots.h"
#include "planning/ui/Ovrum_Zlec1Shots.h"
#include "planning/ui/Zlec24_DefCyklShots.h"
#include "platform/QtTranslations.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/autoreports/RaportyOkresowe2Konf.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf.h"
#include "reporting/ui/pivot/PivotShots.h"
#include "reporting/ui/pivot/PivotOknoShots.h"
#include "reporting/ui/monthlytrips/RaportMiesiecznyShots.h"
#include "reporting/ui/roadcards/KartyDrogoweShots.h"
#include "reporting/ui/roadcards/OpcjeKartShots.h"
#include "reporting/ui/roadcards/SzczegolyKartyShots.h"
#include "reporting/ui/statistics/RaportStatystycznyShots.h"
#include "tacho/ui/EV_RaportCzasuPracyNowyShots.h"
#include "tacho/ui/EV_RaportCzasuPracyShots.h"
#include "tacho/ui/EV_WykresyCzasuPracyShots.h"
#include "tacho/ui/RaportCzasuPracy_dddShots.h"

#include <QApplication>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

VELMO_OPCJE_ASAN_SILNIKA_STRON()

int main(int argc, char **argv)
{
    // A platform named by the caller wins. The variable has to be set before the QApplication
    // below, which loads the platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Stands before the application object so that it is destroyed after it: the folder is still
    // there while the application shuts down. It serves as VELMO_DIR only when the caller has not
    // set that variable.
    QTemporaryDir programDir;
    if (qEnvironmentVariableIsEmpty("VELMO_DIR"))
        qputenv("VELMO_DIR", programDir.path().toLocal8Bit());
    qputenv("VELMO_NONINTERACTIVE", "1");

    // Has to stay ahead of the QApplication line, as in the program's own main: the web engine's
    // URL scheme can't be registered once the application exists.
    velmo::web::PrzygotujSilnikStron();
    // Takes argc by reference and removes the options Qt itself knows, so a Qt option such as
    // -platform is gone before the loop below looks for leading dashes.
    QApplication app(argc, argv);
    velmo::zainstalujPolskieTlumaczeniaQt(app);
    Q_INIT_RESOURCE(velmo);
    // the two arguments are places and names, never options: a mistyped option would otherwise
    // become the output folder
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-') {
            // Exit code 2 marks wrong usage and is distinct from the 1 that failed shots give.
            std::fprintf(stderr, "usage: velmo_shots [output folder [shot name]]\n");
            return 2;
        }
    // A relative folder, the default included, is taken from the current directory. If the folder
    // can't be made, the saves at the end fail and set the exit code.
    const QString outDir
            = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/shots");
    QDir().mkpath(outDir);
    // Empty means every registered shot; otherwise the name must equal a shot's name exactly,
    // including case.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // Puts the program's callbacks in place without running its start-up list, and does so before
    // any window is made.
    velmo::installServices();
    velmo::registerAllShots();
    velmo::registerFarmReportOptionsShots();
    velmo::registerPerDiemOptionsShots();
    velmo::registerCostReportShots();
    velmo::registerDispenserReportShots();
    velmo::registerAreaMapShot();
    velmo::registerMapPanelShot();
    velmo::registerSmallDetailMapShot();
    velmo::registerOlderTripsReportShot();
    velmo::registerTrackingMapShots();
    velmo::registerMainMapShots();
    velmo::registerCorridorShots();
    velmo::registerTripsPreviewShots();
    velmo::registerEvWykresyCzasuPracyShots();
    velmo::registerEventWorkingTimeReportShots();
    velmo::registerNewWorkingTimeReportShots();
    velmo::registerRQ1EdInterpShots();
    velmo::registerRQ1EdMenuShots();
    velmo::registerRQ1SymulatorShots();
    velmo::registerIntervalReportShots();
    velmo::registerStatisticsReportShots();
    velmo::registerRoadCardOptionsShots();
    velmo::registerRoadCardDetailShots();
    velmo::registerRoadCardsShots();
    velmo::registerMonthlyTripsShots();
    velmo::registerZlec24SynchroShots();
    velmo::registerDailyOrdersWeekShots();
    velmo::registerDailyOrderEditorShots();
    velmo::registerTimeAxisShots();
    // the route editor's map: the stand-in's tiles of its view and the emulator's road routes
    velmo::registerRouteEditorShots(
            {[](TOMapaWektorowa &m) { velmo::zapiszKafleWidoku(m, m.FolderKafli()); },
             [](std::vector<TPunktTrasy> &p) {
                 // The via points are copied out first because p is both the input and the output:
                 // it is cleared below and refilled with the road's points.
                 std::vector<fleetsim::GeoPoint> przez;
                 for (const TPunktTrasy &q : p)
                     przez.push_back({q.Szerokosc, q.Dlugosc});
                 const fleetsim::RoadPath droga
                         = fleetsim::RoadNetwork::instance().routeThrough(przez);
                 p.clear();
                 // The coordinates change order here: GeoPoint is filled latitude first above,
                 // while TPunktTrasy takes longitude first. Mixing them up would mirror the route
                 // across the map's diagonal.
                 for (const fleetsim::GeoPoint &g : droga.points)
                     p.push_back({g.lon, g.lat});
             }});
    velmo::registerRoutePlanShots();
    velmo::registerRoutePlanSyncListShots();
    velmo::registerRoutePlanMapShots(
            [](TOMapaWektorowa &m) { velmo::zapiszKafleWidoku(m, m.FolderKafli()); });
    velmo::registerRoutePlanCalendarShots();
    velmo::registerRoutePlanReportShots();
    // the pivot layer's view and field chooser
    velmo::registerPivotShots();
    // "Konfiguracja raportów okresowych" and its two dialogs
    velmo::registerPeriodicSetsShots();
    // the automatic-report configuration window and its name dialog
    velmo::registerAutoReportConfigShots();
    velmo::registerOrderEditorShots();
    // the order editor's web maps: our pages and their routing from the emulator's page server
    velmo::registerOrderEditorMapShots([] {
        // The server starts at the first call and later calls reuse it, so the pages share one
        // port. Its data folder is static too, because the server goes on using it after this
        // initialiser has returned.
        static fleetsim::FleetServer *serwer = [] {
            static QTemporaryDir dane;
            fleetsim::Options o;
            o.dataDir = dane.path().toStdString();
            auto *s = new fleetsim::FleetServer(o);
            s->start();
            return s;
        }();
        // The port is asked of the running server instead of being fixed here, so this line has to
        // follow the start.
        return QStringLiteral("http://127.0.0.1:%1").arg(serwer->port());
    });
    // the current state of daily orders
    velmo::registerDailyOrderStateShots();
    // the orders preview and the attachments of an order
    velmo::registerOrdersPreviewShots();
    velmo::registerOrdersReportShots();
    velmo::registerDailyOrdersReportShots();
    velmo::registerPartnerPlansShots();
    velmo::registerDailyOrderCycleShots();
    // the pivot tables window
    velmo::registerPivotTablesWindowShots();
    // the farm implements editor
    velmo::registerFarmImplementsShots();
    // The tiles are written to the folder that this very map reports as its own, so each map finds
    // them where it looks.
    velmo::registerFieldShots([](TOMapaWektorowa &m) { velmo::zapiszKafleWidoku(m, m.FolderKafli()); });
    velmo::registerMachineOperationReportShots();
    // the farm report's two farm pages: a farm machine's week in season with work of both kinds
    // of implement, its farm's fields, its implements at their true widths and the emulator's
    // coverage answers
    velmo::ustawDaneEksploatacjiZdjec([] {
        // Static because the Pokrycie callback set below uses the model after this function has
        // returned. That lambda has an empty capture list, which works only while fleet has static
        // storage.
        static const fleetsim::FleetModel fleet(1, 4, true);
        velmo::TDaneEksploatacjiZdjec d;
        const fleetsim::FarmModel &farm = *fleet.farm();
        const fleetsim::VehicleSpec *maszyna = nullptr;
        int m = 0, poniedzialek = 0;
        // TDateTime 2 (1900-01-01) was a Monday
        const int od = fleetsim::FleetModel::kStartDay + 115;
        // Starts at the first Monday on or after od. With od = 45000, (od - 2) % 7 is 2, a
        // Wednesday, so 5 days are added and p = 45005. On a Monday the inner remainder is 0 and
        // the outer % 7 turns the 7 into 0. The search takes the earliest matching week that
        // begins within 120 days, and in it the machine with the lowest index.
        for (int p = od + (7 - (od - 2) % 7) % 7; p < od + 120 && !maszyna; p += 7)
            for (std::size_t i = 0; i < farm.machines().size() && !maszyna; ++i) {
                const fleetsim::VehicleSpec &v = farm.machines()[i];
                // Collects which kinds of implement the week's sessions used: true for one known
                // by RFID, false for the others. A negative implement number means a session
                // without one and must be skipped before it is used as an index.
                std::set<bool> rodzaje;
                for (int dz = p; dz < p + 7; ++dz)
                    for (const auto &w : fleet.day(v.index, dz)->truth.workSessions)
                        if (w.implement >= 0)
                            rodzaje.insert(farm.implements()[std::size_t(w.implement)].rfid);
                // A set of bool holds at most two values, so size 2 means that both kinds occurred
                // in this week.
                if (rodzaje.size() == 2) {
                    maszyna = &v;
                    // m is the position in farm.machines(), which farmOf and the implements'
                    // machine field use. It is not interchangeable with maszyna->index, the
                    // vehicle number that the fleet's own calls take.
                    m = int(i);
                    poniedzialek = p;
                }
            }
        // No machine had such a week: the data goes back with its fields unfilled.
        if (!maszyna)
            return d;
        d.Id = maszyna->id;
        d.SN = maszyna->sn;
        d.Nazwa = QString::fromStdString(maszyna->name);
        d.Od = poniedzialek;
        // The last second of Sunday: six days after Monday plus 86399 of the day's 86400 seconds.
        d.Do = poniedzialek + 6 + 86399.0 / 86400;
        // Events are loaded with a margin around the week, from the Saturday before to the Tuesday
        // after: 11 days of events for a 7-day report.
        d.PierwszyDzien = poniedzialek - 2;
        d.OstatniDzien = poniedzialek + 8;
        std::vector<fleetsim::EventRecord> ev;
        // The end is one second before the midnight that follows OstatniDzien, so that the last
        // day is included whole.
        fleet.events(maszyna->index, d.PierwszyDzien, d.OstatniDzien + 1 - 1.0 / 86400,
                     d.OstatniDzien + 2, ev);
        // the area marks the server puts into them for an account holding the farm's tables
        fleetsim::AccountTables tabele;
        farm.seedTables(tabele, d.PierwszyDzien);
        const fleetsim::AreaMarker znaczniki = fleetsim::AreaMarker::fromTables(tabele);
        // The marks in force just before the first loaded day, so that marking the first events
        // continues from the right state instead of starting from nothing.
        fleetsim::PositionMarks poprzednie
                = znaczniki.marksBefore(fleet, maszyna->index, d.PierwszyDzien);
        // Changes the events in place and therefore has to come before the loop below, which
        // freezes them into record bytes.
        znaczniki.mark(ev, poprzednie);
        for (const fleetsim::EventRecord &e : ev) {
            TRekZdarzenie r;
            fleetsim::encodeEventRecord(e, r.bajty.data());
            d.Zdarzenia.push_back(r);
        }
        // Turns degrees into whole millionths of a degree: 52.2297 becomes 52229700. Rounding
        // matters because the product may fall just under the whole number and a plain cast would
        // cut it down by one. The largest longitude, 180 degrees, gives 180000000 and fits 32
        // bits.
        const auto punkty = [](const std::vector<fleetsim::LonLat> &l) {
            std::vector<velmo::MicroPoint> w;
            for (const fleetsim::LonLat &p : l)
                w.push_back({std::int32_t(std::llround(p.lon * 1e6)),
                             std::int32_t(std::llround(p.lat * 1e6))});
            return w;
        };
        // Two steps of indexing: the machine's position gives its farm, and that farm lists
        // positions in farm.fields(). Fields of other farms are left out.
        for (int f : farm.farms()[std::size_t(farm.farmOf(m))].fields) {
            const fleetsim::FarmField &p = farm.fields()[std::size_t(f)];
            velmo::TDaneEksploatacjiZdjec::Pole q;
            q.Id = p.areaId;
            q.Nazwa = QString::fromStdString(p.name);
            q.Klucz = QString::fromStdString(p.key);
            q.Obrys = punkty(p.outline);
            q.IdWycinkow = p.cutOutIds;
            for (const auto &c : p.cutOuts)
                q.Wycinki.push_back(punkty(c));
            d.Pola.push_back(std::move(q));
        }
        for (const fleetsim::FarmImplement &im : farm.implements()) {
            if (im.machine != m)
                continue;
            velmo::TDaneEksploatacjiZdjec::Przyrzad q;
            q.Nazwa = QString::fromStdString(im.name);
            // Metres become whole centimetres, so a width of 4.5 m is stored as 450.
            q.Szerokosc = std::int32_t(std::lround(im.widthM * 100));
            // An implement is described in one of two ways: by its component id and kind when it
            // has RFID, or by input states with their mask. The other pair keeps its defaults.
            if (im.rfid) {
                q.IdKomponentu = im.rfidId;
                q.RodzajKomponentu = fleetsim::kFarmRfidKind;
            } else {
                q.Wejscia = im.inputs;
                q.Maska = fleetsim::kFarmInputMask;
            }
            d.Przyrzady.push_back(q);
        }
        // Called later by the report with its request text; the answer is computed from the same
        // fleet that supplied the events, so coverage and events agree.
        d.Pokrycie = [](const QByteArray &tekst) {
            return QByteArray::fromStdString(
                    fleetsim::coverageAnswer(fleet, tekst.toStdString(), {}));
        };
        return d;
    });
    velmo::registerFarmFuelPriceShots();
    velmo::registerFieldsAndMachinesShots();
    velmo::registerDriverChargesShots();
    velmo::registerDriversEditorShots();
    // the fuel invoice CSV import
    velmo::registerFuelInvoiceImportShots();
    velmo::registerFuelInvoicesShots();
    // the fuel report between invoices
    velmo::registerFuelReportShots();
    velmo::registerWorkTimeIdReportShots();
    velmo::registerChartsWindowShots();
    // the farm vehicle picker
    velmo::registerAgricultureShots();
    // the per-diem report's driver details page
    velmo::registerPerDiemShots();
    // the vehicle's information fields and note
    velmo::registerVehicleFieldsAndNoteShots();
    // the driver identifiers: their programming into a control unit and the card reader
    velmo::registerFleetShots();
    velmo::registerPeriodsAndRoutesShots();
    // a vehicle's virtual inputs and their dialogs
    velmo::registerVirtualInputsShots();
    // the sub-accounts editor, its category dialog and the rights of a sub-account
    velmo::registerSubAccountsShots();
    velmo::registerSpecialDaysShots();
    velmo::registerServiceScheduleShots();
    velmo::registerSchedulerShots();
    velmo::registerHandoverProtocolsShots();
    velmo::registerComponentsShots([](TOMapaWektorowa &m) { velmo::zapiszKafleWidoku(m, m.FolderKafli()); });
    velmo::registerServerToolsShots();
    velmo::registerIntegrationShots();
    velmo::registerAppMobilShots();
    // the vehicle device settings dialogs
    velmo::registerVehicleSettingsShots();
    velmo::registerVehicleEditorShots();
    // the code register, its dialog and the RFID report
    velmo::registerCodeRegisterShots();
    // the web map shots' tiles: the map server stand-in's, written as loose files of the tile
    // folder
    velmo::ustawKafleZdjec([](int zoom, int x, int y) {
        // Made at the first tile and kept for the rest. The callback receives zoom first, but the
        // tile key takes it last.
        static const auto serwer = fleetsim::makeMapService({});
        return QByteArray::fromStdString(serwer->tile({x, y, zoom}));
    });
    // the card-file report's shots: four trucks' card files of the fleet emulator
    velmo::ustawPlikiKartZdjec([] {
        // A local model is enough here, unlike for the farm pages: names and file contents are
        // copied into byte arrays before it goes away. The fixed moment passed below keeps the
        // files independent of the day on which the shots are run.
        const fleetsim::FleetModel fleet(7, 4);
        velmo::TPlikiKartZdjec pliki;
        for (const auto &f : fleetsim::cardHistory(
                     fleet, {0, 1, 2, 3}, fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0), {}))
            pliki.push_back({QByteArray::fromStdString(f.name),
                             QByteArray::fromStdString(fleetsim::cardHistoryBytes(fleet, f))});
        return pliki;
    });
    // the working-time report from device events: a fortnight of the hurried driver, with the
    // relief driver and the driver he relieves on the group page
    const auto daneCzasuPracy = [] {
        const fleetsim::FleetModel fleet(1, 8);
        velmo::TDaneCzasuPracyZdjec d;
        const auto &vs = fleet.vehicles();
        int pospieszny = -1;
        // The first hurried vehicle is taken; -1 stands for none found, in which case the function
        // returns unfilled data.
        for (const fleetsim::VehicleSpec &v : vs)
            if (v.hurried && pospieszny < 0)
                pospieszny = v.index;
        if (pospieszny < 0)
            return d;
        // the fortnight from a Monday with the most planned breaches in the eight weeks before
        const int poniedzialek = int(fleetsim::dateTimeFrom(2026, 3, 9));
        // The fallback is the last fortnight before poniedzialek, used when none of the candidates
        // has a planned breach.
        int od = poniedzialek - 14;
        std::size_t najwiecej = 0;
        // Tries seven overlapping fortnights, starting 56, 49 and so on down to 14 days before
        // poniedzialek. Steps of 7 keep each start on a Monday, and p + 13 is the fortnight's last
        // day.
        for (int p = poniedzialek - 56; p <= poniedzialek - 14; p += 7) {
            const std::size_t n = fleet.plannedBreaches(pospieszny, p, p + 13).size();
            // Strictly greater, so a tie keeps the earlier fortnight: counts of 2, 5, 5 choose the
            // second. A count of 0 never replaces the fallback.
            if (n > najwiecej) {
                najwiecej = n;
                od = p;
            }
        }
        d.Od = od;
        // 23:59 on the fourteenth day, as 1439 of 1440 minutes.
        d.Do = od + 13 + 1439.0 / 1440;
        // The hurried driver's vehicle comes first. The other two are added only if they exist
        // (not negative) and are not listed already, since one truck may fill two of these roles.
        std::vector<int> pojazdy{pospieszny};
        for (int v : {fleet.reliefDriverTruck(), fleet.relievedTruck()})
            if (v >= 0 && std::find(pojazdy.begin(), pojazdy.end(), v) == pojazdy.end())
                pojazdy.push_back(v);
        for (int v : pojazdy) {
            const fleetsim::VehicleSpec &spec = vs[std::size_t(v)];
            velmo::TDaneCzasuPracyZdjec::Pojazd p;
            p.Id = spec.id;
            p.SN = spec.sn;
            p.Nazwa = QString::fromStdString(spec.plate);
            // Two extra days on either side of the fortnight, 18 days in all, so that work running
            // across its edges has its events.
            for (int dzien = od - 2; dzien <= od + 15; ++dzien)
                for (const fleetsim::EventRecord &e : fleet.day(v, dzien)->events) {
                    TRekZdarzenie r;
                    fleetsim::encodeEventRecord(e, r.bajty.data());
                    p.Zdarzenia.push_back(r);
                }
            d.Pojazdy.push_back(std::move(p));
            // Only the vehicle's first driver is listed, and a vehicle without drivers adds none.
            // His vehicle list stays empty here, because it can be filled only when all the
            // vehicles are known.
            if (!spec.drivers.empty()) {
                const fleetsim::DriverSpec &k = spec.drivers.front();
                d.Kierowcy.push_back({k.id, QString::fromStdString(k.name), {}});
            }
        }
        // every driver's vehicles: the fortnight's vehicles (the collection keeps his runs only)
        for (auto &k : d.Kierowcy)
            for (const auto &p : d.Pojazdy)
                k.Pojazdy.push_back(p.Id);
        return d;
    };
    velmo::ustawDaneCzasuPracyZdjec(daneCzasuPracy);
    // (the newer report's shots run the generator over the same data)
    // the communication report: three terminal trucks' day, their drivers' status changes and
    // messages, and the dispatcher's orders to them
    velmo::ustawDaneRaportuKomunikacjiZdjec([] {
        const fleetsim::FleetModel fleet(7, 12);
        velmo::TDaneRaportuKomunikacjiZdjec d;
        const int dzien = int(fleetsim::dateTimeFrom(2026, 3, 9));
        d.Od = dzien;
        d.Do = dzien + 86399.0 / 86400;
        // the server answers in time order
        std::vector<fleetsim::RqkBlock> bloki;
        // Gives both times of a block the same value. The id separates the directions: the
        // dispatcher's texts below use 0, the drivers' messages a positive number.
        const auto blok
                = [&bloki](std::int32_t sn, double cz, std::int32_t id, const std::string &tekst) {
                      bloki.push_back({sn, cz, cz, id, tekst, 1});
                  };
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            // Takes the first three trucks that have a terminal and worked on the day; fewer if
            // the fleet has no more. Once three are held, the rest are passed over.
            if (!v.terminal || v.kind != fleetsim::VehicleKind::Truck || d.Pojazdy.size() == 3
                || !fleet.day(v.index, dzien)->truth.working)
                continue;
            velmo::TDaneRaportuKomunikacjiZdjec::Pojazd p;
            p.Id = v.id;
            p.SN = v.sn;
            p.Nazwa = QString::fromStdString(v.name);
            // The two days before are included as well, so the report can know the state in which
            // its day begins.
            for (int dz = dzien - 2; dz <= dzien; ++dz)
                for (const fleetsim::EventRecord &e : fleet.day(v.index, dz)->events) {
                    TRekZdarzenie r;
                    fleetsim::encodeEventRecord(e, r.bajty.data());
                    p.Zdarzenia.push_back(r);
                }
            const fleetsim::DayTruth &t = fleet.day(v.index, dzien)->truth;
            // The order goes out 20 minutes before the first drive: a start at 06:00 gives 05:40.
            // A day without drives gets no such message.
            if (!t.drives.empty())
                blok(v.sn, t.drives.front().start - 20.0 / 1440, 0,
                     fleetsim::toCp1250("Zlecenie 2611#Anna Nowak|Proszę potwierdzić godzinę "
                                        "załadunku i numer dokumentu WZ."));
            // Uses the second stop, index 1, so at least two are required. The message comes 12
            // minutes after that stop begins: 09:00 gives 09:12.
            if (t.stops.size() > 1)
                blok(v.sn, t.stops[1].start + 12.0 / 1440, 0,
                     fleetsim::toCp1250("Zmiana rozładunku#Anna Nowak|Klient prosi o "
                                        "rozładunek od strony rampy nr 3."));
            // A message without a positive id is given 1, because 0 would make it look like one of
            // the dispatcher's texts above.
            for (const fleetsim::DriverMessage &m : fleetsim::statusMessages(fleet, v.index, dzien))
                blok(v.sn, m.time, m.id > 0 ? m.id : 1, m.text);
            d.Pojazdy.push_back(std::move(p));
        }
        // The blocks were gathered vehicle by vehicle, so their times are interleaved only now.
        // The stable sort keeps blocks of equal time in the order in which they were added.
        std::stable_sort(bloki.begin(), bloki.end(),
                         [](const auto &a, const auto &b) { return a.cz < b.cz; });
        fleetsim::TagWriter w;
        for (const fleetsim::RqkBlock &b : bloki) {
            w.open("RQK");
            w.field("SN", b.sn, 1);
            w.field("CZ", fleetsim::protocolDate(b.cz), 1);
            w.field("CM", fleetsim::protocolDate(b.cm), 1);
            w.field("ID", b.id, 1);
            // Line breaks within a message are escaped, so that they can't be mistaken for breaks
            // of the surrounding answer.
            w.field("TR", fleetsim::escapeLineBreaks(b.text), 1);
            w.field("WS", b.ws, 1);
            w.close("RQK");
        }
        d.Wiadomosci = QByteArray::fromStdString(w.take());
        // the names the emulator's event groups give the codes
        d.NazwaZdarzenia = [](std::int32_t kod) {
            if (kod == fleetsim::kStatusMessageCode)
                return QStringLiteral("Status kierowcy");
            if (kod == fleetsim::kArrivalMessageCode)
                return QStringLiteral("Przyjazd do klienta");
            // A code without a name here is shown as its plain number, so the report never gets an
            // empty name from this callback.
            return QString::number(kod);
        };
        // Shared ownership, because the address callback holds the gazetteer by value and needs it
        // after this function has returned; copies of the callback then use the same one.
        auto gazetteer
                = std::make_shared<fleetsim::Gazetteer>(fleetsim::polandAddressBox(), nullptr);
        d.Adres = [gazetteer](double dlugosc, double szerokosc) {
            // The callback receives longitude first, while reverse takes latitude first, so the
            // arguments are swapped on purpose.
            const fleetsim::GazetteerAddress a = gazetteer->reverse(szerokosc, dlugosc);
            // The three parts are passed in one arg call, which replaces all the markers at once;
            // chained calls could replace a %2 that happened to be part of a name.
            return QStringLiteral("%1, %2, %3")
                    .arg(QString::fromStdString(a.country), QString::fromStdString(a.town),
                         QString::fromStdString(a.street));
        };
        return d;
    });
    // A failed shot is counted and the loop goes on, so one run reports all failures.
    int failures = 0;
    for (const velmo::Shot &shot : velmo::registeredShots()) {
        if (!only.isEmpty() && shot.name != only)
            continue;
        // The pointer owns the window for one pass of the loop, so each window is destroyed before
        // the next is made and before the application object ends.
        std::unique_ptr<QWidget> w(shot.make());
        if (!w) {
            std::fprintf(stderr, "shots: %s made no window\n", qPrintable(shot.name));
            ++failures;
            continue;
        }
        w->show();
        // Layout, painting and work posted by the window's start run only when events are
        // processed. Five rounds with 10 ms pauses give short timers at least 50 ms to fire; a
        // grab straight after show could catch a half-built window.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        const QString file = outDir + u'/' + shot.name + QStringLiteral(".png");
        // grab renders the widget with its children, without needing a screen, and save picks the
        // PNG format from the file's suffix.
        if (!w->grab().toImage().save(file)) {
            std::fprintf(stderr, "shots: cannot write %s\n", qPrintable(file));
            ++failures;
        } else {
            // Paths of written files go to standard output and errors to standard error, so the
            // list can be read by another program.
            std::printf("%s\n", qPrintable(file));
        }
        // Closing first lets the window's close handling run while the object is whole; the
        // unique_ptr deletes it afterwards.
        w->close();
    }
    return failures == 0 ? 0 : 1;
}
