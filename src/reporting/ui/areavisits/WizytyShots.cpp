/*
 * Registers two pictures of the visits window, filled with invented visits instead of a computed
 * run. Both come from one builder and differ only in whether one vehicle is collapsed. The rows go
 * in first, then they are grouped, and the grid is refreshed last.
 */
#include "platform/ui/Shots.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"

#include <QCheckBox>

namespace velmo {

namespace {

// "Wizyty" with rows made as a run makes them: two areas, three vehicles, a note in colour.
TOEV_RpOdwiedzinObs *policzone(bool zwiniety)
{
    auto *w = new TOEV_RpOdwiedzinObs();
    auto &r = w->Raport();
    const TDateTime dzien = 46090; // 2026-03-09
    // One minute as a fraction of a day, so dates and stays add up directly: minute 452 of the day
    // is an entry at 07:32.
    const TDateTime min = 1.0 / 1440;
    auto wizyta = [&](int obszar, const char *nazwa, int pojazd, const char *nazwaPojazdu,
                      double minuta, double pobyt, int licznik, const char *kierowcy) {
        auto x = std::make_unique<TRekWizyta>();
        x->IdObszaru = obszar;
        x->NazwaObszaru = QString::fromUtf8(nazwa);
        x->IdPojazdu = pojazd;
        x->NazwaPojazdu = QString::fromUtf8(nazwaPojazdu);
        x->Wjazd = dzien + minuta * min;
        x->CzasPobytu = pobyt * min;
        x->Licznik = licznik;
        x->Kierowcy = QString::fromUtf8(kierowcy);
        r.Wiersze.push_back(std::move(x));
        // Points at the object held by the unique_ptr, not at the vector's slot, so it stays valid
        // when later rows make the vector grow.
        return r.Wiersze.back().get();
    };
    TRekWizyta *u = wizyta(3, "Hurtownia Łódź-Widzew", 1, "WA 4512K", 452, 38, 182455123,
                           "Nowak Piotr");
    u->Uwaga = QStringLiteral("rozładunek 12 palet");
    u->KolorTekstuUwagi = std::int32_t(kolorRGB(255, 255, 255));
    u->KolorTlaUwagi = std::int32_t(kolorRGB(0, 128, 64));
    wizyta(3, "Hurtownia Łódź-Widzew", 1, "WA 4512K", 812, 21, 182531870, "Nowak Piotr");
    wizyta(3, "Hurtownia Łódź-Widzew", 2, "EL 7730S", 605, 47, 96540112,
           "Wiśniewska Anna, Zając Marek");
    wizyta(7, "Magazyn Stryków", 2, "EL 7730S", 930, 64, 96612004, "Zając Marek");
    TRekWizyta *bez = wizyta(7, "Magazyn Stryków", 3, "LU 20931", 1310, 0, 40211770, "");
    bez->BezWyjazdu = true;
    // Replaces the zero stay passed above: entry at 21:50 plus 95 minutes reaches 23:25, with the
    // exit still marked as absent.
    bez->CzasPobytu = 95 * min;
    r.Szczegoly = true;
    r.Grupuj();
    w->UstawOkres(dzien, dzien);
    w->UstawPojazdy({1, 2, 3});
    w->cbSzczeg->setChecked(true);
    if (zwiniety)
        r.PrzelaczPojazd(4); // the second vehicle of the first area
    w->resize(1300, 520);
    w->OdswiezSiatke();
    return w;
}

} // namespace

void registerAreaVisitsShots()
{
    registerShot(QStringLiteral("TOEV_RpOdwiedzinObs"), [] { return policzone(false); });
    registerShot(QStringLiteral("TOEV_RpOdwiedzinObs_Zwiniety"), [] { return policzone(true); });
}

} // namespace velmo
