#include "ecodriving/ui/eco/RaportEcoDriving3Shots.h"

#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "platform/ui/Shots.h"

#include <QCheckBox>
#include <QTabWidget>

namespace {

// A computed report of nine vehicles (or drivers): values that give a spread of points, one row
// with too little data.
QWidget *raportEcoShot(bool kierowcy, int strona)
{
    auto *w = new TOEV_RaportEcoDriving3;
    TRaportEcoDriving3Dane &d = w->Dane();
    const char *const pojazdy[] = {"Bus 12",  "Bus 7",   "MAN TGX 04", "Scania R450", "Volvo FH 2",
                                   "DAF XF 9", "Iveco S-Way", "Renault T 3", "Mercedes Actros"};
    const char *const kierowcyNazwy[] = {"Adamczyk Piotr", "Bielecki Jan",   "Cieślak Marek",
                                         "Dąbrowski Adam", "Jankowska Ewa",  "Kowalski Tomasz",
                                         "Lewandowski Jerzy", "Nowak Paweł", "Wiśniewski Karol"};
    for (int i = 0; i < 9; ++i) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QString::fromUtf8(kierowcy ? kierowcyNazwy[i] : pojazdy[i]);
        static const char *const marki[] = {"Solaris", "Solaris", "MAN",     "Scania", "Volvo",
                                            "DAF",     "Iveco",   "Renault", "Mercedes-Benz"};
        r->Marka = kierowcy ? QStringLiteral("Kat. C+E") : QString::fromUtf8(marki[i]);
        r->Model = kierowcy ? QStringLiteral("Oddział Poznań") : QStringLiteral("Ciągnik siodłowy");
        r->TypSilnik = kierowcy ? QStringLiteral("Zmiana dzienna")
                                : QString::fromUtf8("Ciężarowy Diesel");
        r->TP1 = 12;
        r->KluczKierowcy = kierowcy ? 100 + i : 0;
        r->ProcentDanych = i == 1 ? 40 : 100 - i;
        if (r->ProcentDanych > 70)
            for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
                r->Parametr(k).Wartosc = 10.0 * ((i * 3 + k * 7) % 11);
        d.Wiersze.push_back(std::move(r));
    }
    OcenaEco::TUstawieniaOceny u;
    u.Kierowcy = kierowcy;
    u.Minimum = 4;
    u.Trojki = [](int, bool) {
        OcenaEco::TTrojki t;
        for (TTrojkaEco &x : t)
            x = {1.0, 100, 0};
        return t;
    };
    d.ListaRankingu = OcenaEco::OcenWiersze(d.Wiersze, u);
    d.WierszeRankingu = OcenaEco::WypelnijRanking(d.Wiersze, kierowcy);
    d.LinieListy = OcenaEco::LinieWierszy(d.Wiersze);
    d.TrybKierowcow = kierowcy;
    w->cbKierowcy->setChecked(kierowcy);
    w->UstawPodpisyTrybu(kierowcy);
    w->WypelnijRanking();
    w->WypelnijListyWierszy();
    w->ePojazd->setText(QStringLiteral("Ilość wybranych: 9"));
    w->pg1->setCurrentIndex(strona);
    w->resize(1400, 640);
    return w;
}

// The "Podsumowanie" page of the computed report: the best and the worst three with their trends
// against the previous month, the group chart, the histogram of the totals and their pie.
QWidget *raportEcoPodsumowanieShot()
{
    auto *w = static_cast<TOEV_RaportEcoDriving3 *>(raportEcoShot(false, 0));
    TRaportEcoDriving3Dane &d = w->Dane();
    // totals over every points class in the ranking's order, and last month's: lower, equal and
    // higher than this month's, one row without
    const double oceny[] = {9.35, 8.72, 8.10, 7.45, 6.80, 6.05, 5.40, 3.95};
    const double zmiany[] = {-0.8, 0, 0.6, -1.1, 0.4, 0, 1.3, -0.5};
    for (std::size_t i = 0; i < d.ListaRankingu.size() && i < std::size(oceny); ++i) {
        TRekWybPojazd &r = *d.ListaRankingu[i];
        r.Ocena = oceny[i];
        r.PoprzedniaOcena = i == 4 ? TRekWybPojazd::kBrakPoprzedniej : r.Ocena + zmiany[i];
    }
    d.WierszeRankingu = OcenaEco::WypelnijRanking(d.Wiersze, false);
    d.LinieListy = OcenaEco::LinieWierszy(d.Wiersze);
    w->WypelnijRanking();
    w->WypelnijListyWierszy();
    d.RysujPodsumowanie(d.ListaRankingu);
    w->resize(1830, 860);
    w->UlozPodsumowanie();
    return w;
}

// The details page of a vehicle report with all ten parameter sections filled from twelve
// vehicles (one without enough data): bars from best to worst in their colours, the norm line of
// parameter 1, the pies' places.
QWidget *szczegolySekcjiShot()
{
    auto *w = new TOEV_RaportEcoDriving3;
    TRaportEcoDriving3Dane &d = w->Dane();
    d.Krok = [] {};
    const char *const pojazdy[] = {"WPO 1204",   "WPO 3377",  "PZ 5K210",   "Scania R450",
                                   "Volvo FH 2", "DAF XF 9",  "Iveco S-Way", "Renault T 3",
                                   "MAN TGX 04", "Bus 12",    "Bus 7",       "Mercedes Actros"};
    // per parameter: a centre and a spread of the values, so that every chart has its own shape
    const double srodek[] = {98, 35, 62, 8, 4, 104, 55, 3, 12, 28};
    const double rozrzut[] = {14, 25, 20, 6, 4, 9, 25, 3, 8, 24};
    for (int i = 0; i < 12; ++i) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QString::fromUtf8(pojazdy[i]);
        r->TP1 = 12;
        r->ProcentDanych = i == 10 ? 45 : 100 - i % 4;
        if (r->ProcentDanych > 70)
            for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
                TParametrEco &p = r->Parametr(k);
                const double f = double((i * 7 + k * 5) % 12) / 11.0 - 0.5;
                p.Wartosc = std::max(0.0, srodek[k - 1] + 2 * f * rozrzut[k - 1]);
                p.Mianownik = 1000 + 150 * i;
                p.Licznik = p.Wartosc * p.Mianownik / 100;
            }
        d.Wiersze.push_back(std::move(r));
    }
    d.UtworzObrazNaglowka();
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        d.WypelnijSekcjeParametru(k);
    // the pies show what the parameter tables put in them: shares of the parameter's amounts
    for (const auto &sekcja : d.Sekcje)
        if (sekcja->MaWykresKolowy) {
            const double udzial = std::clamp(sekcja->Srednia, 5.0, 95.0);
            sekcja->WykresKolowy.Serie[0] = {
                    {0, udzial, QStringLiteral("Parametr"), QColor(0, 128, 0), nullptr},
                    {1, 100 - udzial, QStringLiteral("Reszta"), QColor(70, 110, 200), nullptr}};
            ++sekcja->WykresKolowy.Wersja;
        }
    d.LinieListy = OcenaEco::LinieWierszy(d.Wiersze);
    w->WypelnijListyWierszy();
    w->PokazSekcje();
    w->ePojazd->setText(QStringLiteral("Ilość wybranych: 12"));
    w->pg1->setCurrentIndex(1);
    // a little wider than the form, so that the pies at the right edge of the page show whole
    w->resize(1790, d.NastepnaPozycja + 95);
    return w;
}

} // namespace

namespace velmo {

void registerEcoDrivingReportShots()
{
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_Ranking"), [] { return raportEcoShot(false, 2); });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_RankingKierowcy"),
                 [] { return raportEcoShot(true, 2); });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_Lista"), [] { return raportEcoShot(false, 1); });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_ListaKierowcy"),
                 [] { return raportEcoShot(true, 0); });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_Szczegoly"), [] { return szczegolySekcjiShot(); });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_Podsumowanie"), raportEcoPodsumowanieShot);
}

} // namespace velmo
