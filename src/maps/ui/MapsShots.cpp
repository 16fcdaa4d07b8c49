#include "maps/ui/MapsShots.h"

#include "core/Oglowny.h"
#include "maps/ui/MapaIkonki.h"
#include "maps/ui/SilnikStron.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <QWebEngineView>

namespace velmo {

void registerMapsShots()
{
    // the developers' test of the symbol window: three points near 21° E, 52° N, on the pages the
    // build puts beside the executable (where the emulator serves them from)
    registerShot(QStringLiteral("TOMapaIkonki"), [] {
        auto *w = new TOMapaIkonki();
        if (!oglowny) {
            auto *g = new Toglowny(w);
            g->ConfigCfg.AdresStronMap = QUrl::fromLocalFile(executableFolder() + QStringLiteral("web"))
                                                 .toString();
        }
        w->setWindowTitle(QStringLiteral("Test mapy ikonki"));
        w->UsunSymbole();
        w->DodajSymbol(1, QStringLiteral("jeden"), 52.000, 21.000);
        w->DodajSymbol(2, QStringLiteral("dwa"), 52.031, 21.062);
        w->DodajSymbol(3, QStringLiteral("trzy"), 51.978, 21.114);
        w->show();
        // the page, Leaflet and the three labels before the picture is taken
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (w->Lista().Zaladowana()
                && web::WartoscSkryptu(w->WebBrowser->page(),
                                       QStringLiteral("document.querySelectorAll('.etykieta').length"))
                                   .toInt()
                           == 3)
                break;
            QThread::msleep(10);
        }
        // the view fits the symbols once they are all there
        for (int i = 0; i < 30; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return w;
    });
}

} // namespace velmo
