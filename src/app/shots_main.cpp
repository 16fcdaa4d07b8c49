// Renders every window of the program offscreen into <folder>/<name>.png.
#include "app/KorytarzeShot.h"
#include "app/MapaGlownaShot.h"
#include "app/MapaObszarowShot.h"
#include "app/MapaPaneluShot.h"
#include "app/MapkaSzczegShot.h"
#include "app/PodgladPrzejazdowShot.h"
#include "app/RaportPrzejazdowShot.h"
#include "app/Shots.h"
#include "app/SledzenieMapaWewShot.h"
#include "app/Startup.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "maps/ui/KafleZdjec.h"
#include "maps/ui/SilnikStron.h"
#include "platform/QtTranslations.h"
#include "platform/ui/Shots.h"
#include "tacho/ui/EV_WykresyCzasuPracyShots.h"
#include "tacho/ui/RaportCzasuPracy_dddShots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <memory>

VELMO_OPCJE_ASAN_SILNIKA_STRON()

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir programDir;
    if (qEnvironmentVariableIsEmpty("VELMO_DIR"))
        qputenv("VELMO_DIR", programDir.path().toLocal8Bit());
    qputenv("VELMO_NONINTERACTIVE", "1");

    velmo::web::PrzygotujSilnikStron();
    QApplication app(argc, argv);
    velmo::zainstalujPolskieTlumaczeniaQt(app);
    Q_INIT_RESOURCE(velmo);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/shots");
    QDir().mkpath(outDir);
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    velmo::installServices();
    velmo::registerAllShots();
    velmo::registerAreaMapShot();
    velmo::registerMapPanelShot();
    velmo::registerSmallDetailMapShot();
    velmo::registerOlderTripsReportShot();
    velmo::registerTrackingMapShots();
    velmo::registerMainMapShots();
    velmo::registerCorridorShots();
    velmo::registerTripsPreviewShots();
    velmo::registerEvWykresyCzasuPracyShots();
    // the web map shots' tiles: the map server stand-in's, written as loose files of the tile folder
    velmo::ustawKafleZdjec([](int zoom, int x, int y) {
        static const auto serwer = fleetsim::makeMapService({});
        return QByteArray::fromStdString(serwer->tile({x, y, zoom}));
    });
    // the card-file report's shots: four trucks' card files of the fleet emulator
    velmo::ustawPlikiKartZdjec([] {
        const fleetsim::FleetModel fleet(7, 4);
        velmo::TPlikiKartZdjec pliki;
        for (const auto &f : fleetsim::cardHistory(
                     fleet, {0, 1, 2, 3}, fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0), {}))
            pliki.push_back({QByteArray::fromStdString(f.name),
                             QByteArray::fromStdString(fleetsim::cardHistoryBytes(fleet, f))});
        return pliki;
    });
    int failures = 0;
    for (const velmo::Shot &shot : velmo::registeredShots()) {
        if (!only.isEmpty() && shot.name != only)
            continue;
        std::unique_ptr<QWidget> w(shot.make());
        if (!w) {
            std::fprintf(stderr, "shots: %s made no window\n", qPrintable(shot.name));
            ++failures;
            continue;
        }
        w->show();
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        const QString file = outDir + u'/' + shot.name + QStringLiteral(".png");
        if (!w->grab().toImage().save(file)) {
            std::fprintf(stderr, "shots: cannot write %s\n", qPrintable(file));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
        w->close();
    }
    return failures == 0 ? 0 : 1;
}
