#include "shell/ui/ShellShots.h"

#include "platform/ui/Shots.h"
#include "server/ListaPojazdow.h"
#include "shell/ui/ChartPanelShots.h"
#include "shell/ui/MalaOkna.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/OknoPoczatkuLogowanie.h"

#include <QListWidget>

namespace velmo {

void registerShellShots()
{
    registerChartPanelShots();
    registerShot(QStringLiteral("TOOGlowneVL"), [] {
        auto *w = new TOOGlowneVL();
        w->creationHandler();
        w->BezLogowania();
        w->resize(1280, w->height());
        w->PokazJakPoStarcie();
        // two open windows on the window bar, one of them asking for attention
        const std::pair<int, const char *> open[] = {{14, "Eksploatacja"}, {3, "Śledzenie"},
                                                     {25, "Stan floty"}};
        for (const auto &[kind, caption] : open) {
            auto *win = new QWidget(w, Qt::Window);
            win->setWindowTitle(QString::fromUtf8(caption));
            w->DodajPrzyciskOkna(win, QString::fromUtf8(caption), kind == 3, kind);
        }
        w->TekstStatusu = QStringLiteral("Import baz...");
        w->UstawOpisFloty(QStringLiteral("Zalogowano do serwera http://127.0.0.1:8090/.   Flota: "
                                         "40 pojazdów."));
        w->Porzadki();
        return w;
    });
    registerShot(QStringLiteral("TOOknoPoczatkuLogowanie"), [] {
        auto *w = new TOOknoPoczatkuLogowanie();
        return w;
    });
    registerShot(QStringLiteral("TOOProg"), [] {
        auto *w = new TOOProg();
        w->creationHandler();
        return w;
    });
    registerShot(QStringLiteral("TOMonitXML"), [] {
        auto *w = new TOMonitXML();
        TRekMonitXML m;
        m.Pogrubiony = true;
        m.KolorTekstu = 0x800000;
        m.RozmiarCzcionki = 10;
        m.Tekst = QStringLiteral("Witamy w wersji demonstracyjnej.\nFlota, kierowcy i zdarzenia są "
                                 "symulowane.");
        w->UstawKomunikat(m);
        return w;
    });
    registerShot(QStringLiteral("TOWyborSkorki"), [] {
        auto *w = new TOWyborSkorki();
        return w;
    });
    registerShot(QStringLiteral("TORodoWizzard"), [] {
        auto *w = new TORodoWizzard();
        return w;
    });
}

} // namespace velmo
