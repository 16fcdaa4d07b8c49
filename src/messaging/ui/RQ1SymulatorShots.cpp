#include "messaging/ui/RQ1SymulatorShots.h"

#include "messaging/ui/RQ1Symulator.h"
#include "platform/ui/Shots.h"

#include <QTimer>

#include <initializer_list>

namespace velmo {

namespace {

TRekWierszMenuRQ1 w(std::uint16_t id, std::uint8_t typ, const char *tekst, std::int32_t akcja = 0,
                    std::uint16_t rodzic = 0)
{
    TRekWierszMenuRQ1 r;
    r.ID = id;
    r.Typ = typ;
    r.Tekst = tekst;
    r.Akcja = akcja;
    r.Rodzic = rodzic;
    return r;
}

// A haulier's menu: the main screen with the delivery submenu and the two message screens, and
// the delivery with a number, a text and a state to report.
TMenuRQ1 przykladoweMenu()
{
    TMenuRQ1 m;
    m.Wiersze = {w(100, 0x11, "menu kierowcy"),
                 w(101, 2, "dostawa", 200, 100),
                 w(102, 2, "komunikaty", 65502, 100),
                 w(199, 2, "napisz wiadomosc", 65503, 100),
                 w(0, 0, ""),
                 w(200, 0x11, "dostawa", 0, 100),
                 w(201, 4, "", 302, 100),
                 w(202, 5, "", 301, 100),
                 w(299, 3, "rozladunek koniec", 320, 100)};
    return m;
}

// The two timers stopped and the ticks given by hand, as the timers would in `ms` milliseconds.
struct Przebieg
{
    TORQ1Symulator *okno;
    int krok = 0;

    Przebieg()
        : okno(new TORQ1Symulator(przykladoweMenu()))
    {
        okno->Symulator.Centralka.teraz = [] {
            return TDateTime(46385.40625); // 2026-12-29 09:45
        };
        okno->show();
        okno->TiCentralka->stop();
        okno->TiKlaw->stop();
    }
    void ms(int n)
    {
        for (int i = 0; i < n / 30; ++i) {
            if (krok % 5 == 4)
                okno->TiCentralkaTimer();
            okno->TiKlawTimer();
            ++krok;
        }
    }
    void klawisze(std::initializer_list<int> kody, int czekaj = 900)
    {
        for (int k : kody) {
            okno->Symulator.Terminal.Nacisnij(std::uint8_t(k));
            ms(czekaj);
        }
    }
};

} // namespace

void registerRQ1SymulatorShots()
{
    registerShot(QStringLiteral("TORQ1Symulator"), [] {
        Przebieg p;
        p.ms(900);
        p.klawisze({RQ1Klawisze::kOK}); // into "dostawa"
        p.klawisze({1, 2}, 60);         // 12 pallets
        p.klawisze({RQ1Klawisze::kOK}); // confirmed, on to the text row
        p.klawisze({8, 8, 8}, 240);     // "v"
        p.ms(2100);                     // the tap committed
        p.klawisze({3}, 240);           // "d"
        p.ms(90);
        return p.okno;
    });
    registerShot(QStringLiteral("TORQ1Symulator_Przegladarka"), [] {
        Przebieg p;
        p.ms(900);
        p.klawisze({RQ1Klawisze::kDol}, 300);
        p.klawisze({RQ1Klawisze::kOK});      // the viewer
        p.klawisze({RQ1Klawisze::kOK}, 600); // ">najnowszy<": waiting
        p.ms(3000);                          // the message arrives
        p.klawisze({RQ1Klawisze::kGora}, 300);
        p.klawisze({RQ1Klawisze::kGora}, 300);
        p.klawisze({RQ1Klawisze::kGora}, 300);
        p.klawisze({RQ1Klawisze::kOK}); // its first page
        return p.okno;
    });
    registerShot(QStringLiteral("TORQ1Symulator_Edytor"), [] {
        Przebieg p;
        p.ms(900);
        p.klawisze({RQ1Klawisze::kDol, RQ1Klawisze::kDol}, 300);
        p.klawisze({RQ1Klawisze::kOK});                   // the composer
        p.klawisze({RQ1Klawisze::kOK});                   // ">edytuj"
        for (int k : {5, 5, 5, 0, 2, 2, 2, 0, 5, 5, 5}) { // "l", "c" ... typed by taps
            if (k == 0)
                p.ms(2100);
            else
                p.klawisze({k}, 240);
        }
        p.ms(2100);
        return p.okno;
    });
}

} // namespace velmo
