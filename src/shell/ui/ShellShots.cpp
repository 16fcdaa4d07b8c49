/*
 * Registers windows of the shell by name for the shots, each with a function that builds the
 * window. Some groups are registered by their own functions; the rest are lambdas here that return
 * a new window without a parent, whose ownership passes to the caller. Where a window needs
 * content, the lambda fills it with fixed sample data, and the tachograph window gets a substitute
 * sender and clock in place of a server and the real time.
 */
#include "shell/ui/ShellShots.h"

#include "platform/ui/Shots.h"
#include "server/ListaPojazdow.h"
#include "shell/ui/ChartPanelShots.h"
#include "shell/ui/CzyscCache.h"
#include "shell/ui/DOZParams.h"
#include "shell/ui/InfoPrzeglad2.h"
#include "shell/ui/OpcjeZaawansowane.h"
#include "shell/ui/WyborPojazdow.h"
#include "shell/ui/MalaOkna.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/OknoPoczatkuLogowanie.h"
#include "shell/ui/ShowDaneTacho3.h"

#include <QListWidget>

namespace velmo {

void registerShellShots()
{
    registerChartPanelShots();
    registerCacheShots();
    registerAdvancedOptionsShots();
    registerPeriodDialogShots();
    registerOlderPickerShots();
    registerShot(QStringLiteral("TOInfoPrzeglad2"), [] {
        auto *w = new TOInfoPrzeglad2();
        // Set on the finished object before it is returned, so the values are in place when the
        // window is first shown.
        w->Logika = TInfoPrzeglad2Logika{0, 18, false, QStringLiteral("WX 4821K Volvo FH")};
        return w;
    });
    registerShot(QStringLiteral("TOOGlowneVL"), [] {
        auto *w = new TOOGlowneVL();
        // Called by hand, because plain new runs the constructor alone.
        w->creationHandler();
        w->BezLogowania();
        // Only the width is fixed; the height stays as the window set it.
        w->resize(1280, w->height());
        w->PokazJakPoStarcie();
        // two open windows on the window bar, one of them asking for attention
        const std::pair<int, const char *> open[] = {{14, "Eksploatacja"}, {3, "Śledzenie"},
                                                     {25, "Stan floty"}};
        for (const auto &[kind, caption] : open) {
            // The sample windows are children of w and are deleted with it, while Qt::Window keeps
            // them from being drawn inside it. They are not shown here; the window bar only needs
            // them to exist.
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
    registerShot(QStringLiteral("TOShowDaneTacho3"), [] {
        auto *w = new TOShowDaneTacho3();
        // a driver's record as the server answers it, ten minutes old
        const TDateTime now = velmo::now();
        PomoceEV::TRekDaneTacho3 r;
        r.zapisz(0, std::int32_t(20001));
        // TDateTime counts in days, and a day has 1440 minutes, so 10.0 / 1440 is ten minutes.
        r.zapisz(8, now - 10.0 / 1440);
        const QByteArray card = "PL00000031415926";
        // Kept as text, two characters to a byte: 56 characters for 28 bytes. The record receives
        // the characters themselves, not the bytes they spell.
        const QByteArray hex = "4E"
                               "0701"
                               "2D00"
                               "7008"
                               "FFFF"
                               "FFFF"
                               "FFFF"
                               "6009"
                               "5A00"
                               "0701"
                               "FFFF"
                               "FFFF"
                               "FFFF"
                               "01"
                               "00"
                               "09";
        // Both texts are stored as a length byte followed by the characters. The card's 16
        // characters take bytes 17 to 32, right up to the next length byte at 33; the 56
        // characters after it end at byte 89, inside the 104 sent. A longer card text would be
        // overwritten by the second field.
        r.bajty[16] = std::uint8_t(card.size());
        std::copy(card.begin(), card.end(), r.bajty.begin() + 17);
        r.bajty[33] = std::uint8_t(hex.size());
        std::copy(hex.begin(), hex.end(), r.bajty.begin() + 34);
        // QByteArray copies the bytes, so the sender below can keep the answer after r has gone
        // out of scope.
        const QByteArray answer(reinterpret_cast<const char *>(r.bajty.data()), 104);
        // Ignores the request and gives the same record with status 200 each time.
        w->logika().setSender([answer](const QList<QByteArray> &, QIODevice &out, bool) {
            out.write(answer);
            return 200;
        });
        w->logika().setClock([now] { return now; });
        // The same number as written at offset 0 of the record; change the two together.
        w->logika().IdKierowcy = 20001;
        return w;
    });
    registerShot(QStringLiteral("TORodoWizzard"), [] {
        auto *w = new TORodoWizzard();
        return w;
    });
}

} // namespace velmo
