/*
 * Builds a sample window for the picture of the day charts page. A fixed table of kind changes
 * becomes a gapless list of intervals, and the page is put into a tab widget among four empty
 * pages. The window is shown and laid out before the list reaches the page, and the scroll bar is
 * synchronised last, since it is set from charts that must already exist. The registered lambda
 * builds a new window on each call.
 */
#include "tacho/ui/EV_WykresyCzasuPracyShots.h"

#include "core/DateTime.h"
#include "platform/ui/Shots.h"
#include "tacho/EV_CzasPracyRekordy.h"
#include "tacho/ui/EV_WykresyCzasuPracy.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmo {

namespace {

using namespace czas_pracy;

// A driver's week from Monday 2025-03-10: (day, hh, mm, kind) in time order.
struct TZmianaTygodnia
{
    int dzien, godz, min;
    std::int32_t rodzaj;
};

TListaOdcinkow tydzienKierowcy()
{
    // An entry holds only a start; its interval lasts until the next entry, so the table must stay
    // in time order. The drive from day 2, 20:30 ends at day 3, 01:30 and crosses midnight, and
    // the break from day 4, 12:35 to day 6, 18:00 covers the whole of day 5.
    const TZmianaTygodnia zmiany[] = {
            {0, 0, 0, OdcinekOdpoczynek},
            {0, 5, 45, OdcinekPraca},
            {0, 6, 10, OdcinekJazda},
            {0, 8, 40, OdcinekOdpoczynek},
            {0, 9, 25, OdcinekJazda},
            {0, 11, 50, OdcinekPraca},
            {0, 12, 30, OdcinekDyspozycyjnosc},
            {0, 13, 15, OdcinekJazda},
            {0, 15, 40, OdcinekPraca},
            {0, 16, 5, OdcinekOdpoczynek},
            {1, 6, 0, OdcinekJazda},
            {1, 10, 30, OdcinekOdpoczynek},
            {1, 11, 15, OdcinekJazda},
            {1, 14, 0, OdcinekDyspozycyjnosc},
            {1, 15, 30, OdcinekJazda},
            {1, 17, 0, OdcinekPraca},
            {1, 17, 20, OdcinekJazdaPrywatna},
            {1, 17, 45, OdcinekOdpoczynek},
            {2, 7, 0, OdcinekPraca},
            {2, 7, 20, OdcinekJazda},
            {2, 9, 50, OdcinekPrzerwa},
            {2, 13, 30, OdcinekOdpoczynek},
            {2, 20, 30, OdcinekJazda},
            {3, 1, 30, OdcinekOdpoczynek},
            {3, 11, 0, OdcinekPraca},
            {3, 11, 40, OdcinekJazda},
            {3, 14, 10, OdcinekOdpoczynek},
            {3, 14, 55, OdcinekJazda},
            {3, 16, 30, OdcinekPraca},
            {3, 17, 0, OdcinekOdpoczynek},
            {4, 6, 30, OdcinekJazda},
            {4, 9, 0, OdcinekPraca},
            {4, 9, 40, OdcinekJazda},
            {4, 11, 20, OdcinekOdpoczynek},
            {4, 12, 0, OdcinekJazdaPrywatna},
            {4, 12, 35, OdcinekPrzerwa},
            {6, 18, 0, OdcinekOdpoczynek},
    };
    TDateTime poniedzialek = 0;
    tryEncodeDate(2025, 3, 10, poniedzialek);
    TListaOdcinkow odcinki;
    for (const TZmianaTygodnia &z : zmiany) {
        TRekEkranSzczeg r;
        r.Rodzaj = z.rodzaj;
        // A TDateTime counts days, so minutes are divided by 1440: 5:45 is 345 minutes, about 0.24
        // of a day.
        r.Poczatek = poniedzialek + z.dzien + (z.godz * 60 + z.min) / 1440.0;
        // The previous interval is closed by this start; the first entry has none before it.
        if (!odcinki.empty())
            odcinki.back().Koniec = r.Poczatek;
        odcinki.push_back(r);
    }
    // The last entry has no successor and gets zero length, so in effect it only ends the interval
    // before it.
    odcinki.back().Koniec = odcinki.back().Poczatek;
    return odcinki;
}

QWidget *stronaGraficznie()
{
    auto *okno = new QWidget();
    okno->setWindowTitle(QStringLiteral("Czas pracy kierowców – Nowak Piotr"));
    okno->resize(1100, 760);
    auto *lay = new QVBoxLayout(okno);
    lay->setContentsMargins(4, 4, 4, 4);
    auto *strony = new QTabWidget(okno);
    lay->addWidget(strony);
    strony->addTab(new QWidget(), QStringLiteral("Szczegóły"));
    strony->addTab(new QWidget(), QStringLiteral("Podsumowanie"));
    auto *strona = new TEV_WykresyCzasuPracy();
    strony->addTab(strona, QStringLiteral("Graficznie"));
    strony->addTab(new QWidget(), QStringLiteral("Limity"));
    strony->addTab(new QWidget(), QStringLiteral("Limity grupowe"));
    strony->setCurrentWidget(strona);
    // Showing, laying out and processing events here gives the page its real size before the
    // charts are drawn.
    okno->show();
    okno->layout()->activate();
    QApplication::processEvents();
    strona->RysujWykresy(tydzienKierowcy());
    QApplication::processEvents();
    strona->SynchronizujSuwak();
    return okno;
}

} // namespace

void registerEvWykresyCzasuPracyShots()
{
    registerShot(QStringLiteral("TEV_WykresyCzasuPracy"), [] { return stronaGraficznie(); });
}

} // namespace velmo
