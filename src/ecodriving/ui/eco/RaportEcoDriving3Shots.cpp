#include "ecodriving/ui/eco/RaportEcoDriving3Shots.h"

#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/OpisyParametrowEco.h"
#include "ecodriving/ui/eco/CheckListView.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/ui/output/WydrukiShots.h"
#include "shell/ui/WprowadzDate.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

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
// against the previous month, the group chart, the histogram of the totals and their pie, and one
// row against the group in the summary panel with its markers in the histogram.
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
    // the third row in the summary panel, its level and place marked in the score chart
    w->PokazNaPodsumowaniu(d.ListaRankingu[2]);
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

// --- the analysis page of one row
// A month of one vehicle's figures, a little different for every i: drive time, distance, fuel,
// the acceleration and braking seconds, the brake pedal, the throttle presses, the speed bands,
// the engine-speed classes, idling and cruise control.
void podsumowanieAnalizyShot(TRekEV_PodsumowanieOgolne &s, int i)
{
    const int minuty = 4800 + 310 * (i % 5);
    const std::int32_t sek = minuty * 60;
    s.UstawCzasJazdy(minuty / 1440.0);
    s.UstawDystans(std::int32_t(sek * (15.5 + 0.9 * (i % 4)))); // about 56-65 km/h
    s.UstawSrednieZuzycieLicznik(27.5 + 1.7 * ((i * 3) % 5));
    s.UstawZuzycieLicznik(s.Dystans() / 1000.0 * s.SrednieZuzycieLicznik() / 100);
    s.UstawSumaLicznik492(sek * (7 + (i * 5) % 9) / 100);
    s.UstawSumaLicznik494(sek * (5 + (i * 7) % 8) / 100);
    TStatystykaWejscia hamulec;
    hamulec.Wlaczenia = 900 + 70 * i;
    hamulec.CzasWlaczenia = s.SumaLicznik494() * (0.25 + 0.05 * (i % 7)) / 86400.0;
    s.UstawStatystykaWejscia(3, hamulec);
    TStatystykaWejscia tempomat;
    tempomat.CzasWlaczenia = minuty * 0.3 / 1440.0;
    s.UstawStatystykaWejscia(5, tempomat);
    TStatystykaWejscia abs;
    abs.Wlaczenia = 3 + i % 6;
    s.UstawStatystykaWejscia(7, abs);
    s.UstawDystansTempomat(std::int32_t(s.Dystans() * (0.12 + 0.04 * ((i * 5) % 7))));
    s.UstawPedalKrotkoCzas(sek * (2 + i % 4) / 100);
    s.UstawPedalDlugoCzas(sek * (1 + (i * 3) % 5) / 100);
    s.UstawPedalKrotkoLiczba(1200 + 90 * i);
    s.UstawPedalDlugoLiczba(300 + 40 * i);
    s.UstawCzasWPrzedziale(1, sek * (38 + i % 6) / 100);
    s.UstawCzasWPrzedziale(2, sek * (30 - i % 5) / 100);
    s.UstawCzasWPrzedziale(3, sek * (2 + (i * 3) % 7) / 100);
    const std::int32_t obroty[5] = {sek * (8 + i % 5) / 100, sek * 24 / 100,
                                    sek * (50 - (i * 3) % 13) / 100, sek * 13 / 100,
                                    sek * (1 + (i * 2) % 5) / 100};
    for (int c = 1; c <= 5; ++c)
        s.UstawCzasWKategorii(c, obroty[c - 1]);
    s.UstawCzasJalowy(minuty * (0.05 + 0.012 * ((i * 5 + 1) % 9)) / 1440.0);
    s.UstawPaliwoJalowyLicznik(s.CzasJalowy() * 24 * 2.4);
    s.UstawMaxPredkosc(84 + (i * 5) % 13);
    s.UstawMaxObroty(2150 + 90 * (i % 6));
    s.UstawLiczbaAlarmowPredkosci(2 + (i * 5) % 9);
}

// The ten parameter values of summed figures, as the eco pass measures them (the norm 30 L/100km,
// the speed limit 90 km/h), with their amounts for the group values.
void parametryAnalizyShot(TRekWybPojazd &r, const std::vector<const TRekEV_PodsumowanieOgolne *> &z)
{
    double d = 0, sek = 0, zuz = 0, przysp = 0, ham = 0, hamulec = 0, gaz = 0, pasmo3 = 0,
           obroty = 0, optymalne = 0, alarmowe = 0, jalowy = 0, tempomat = 0, vmax = 0;
    for (const TRekEV_PodsumowanieOgolne *s : z) {
        const double t = s->CzasJazdy() * 86400;
        d += s->Dystans();
        sek += t;
        zuz += s->ZuzycieLicznik();
        przysp += s->SumaLicznik492();
        ham += s->SumaLicznik494();
        hamulec += s->StatystykaWejscia(3).CzasWlaczenia * 86400;
        gaz += s->PedalKrotkoCzas() + s->PedalDlugoCzas();
        pasmo3 += s->CzasWPrzedziale(3);
        for (int c = 1; c <= 5; ++c)
            obroty += s->CzasWKategorii(c);
        optymalne += s->CzasWKategorii(3);
        alarmowe += s->CzasWKategorii(5);
        jalowy += s->CzasJalowy() * 86400;
        tempomat += s->DystansTempomat();
        vmax = std::max(vmax, double(s->MaxPredkosc()));
    }
    const std::pair<double, double> ulamki[10] = {
            {zuz * 100000 / d, 30},   {hamulec, ham},     {sek - przysp - ham, sek},
            {gaz, sek},               {pasmo3, sek},      {vmax, 90},
            {optymalne, obroty},      {alarmowe, obroty}, {jalowy, sek + jalowy},
            {tempomat, d}};
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
        TParametrEco &p = r.Parametr(k);
        p.Licznik = ulamki[k - 1].first;
        p.Mianownik = ulamki[k - 1].second;
        p.Wartosc = p.Licznik * 100 / p.Mianownik;
    }
}

// The "Szczegóły" page of one row of a computed report: a driver (his two vehicles summed) with
// every section, or a vehicle with too little data, whose sections show the data message.
QWidget *szczegolyWierszaShot(bool kierowcy)
{
    auto *w = new TOEV_RaportEcoDriving3;
    TRaportEcoDriving3Dane &d = w->Dane();
    d.Krok = [] {};
    d.TrybKierowcow = kierowcy;
    const char *const kierowcyNazwy[] = {"Adamczyk Piotr",  "Bielecki Jan",  "Cieślak Marek",
                                         "Dąbrowski Adam",  "Jankowska Ewa", "Kowalski Tomasz",
                                         "Lewandowski Jerzy", "Nowak Paweł",  "Wiśniewski Karol"};
    const char *const pojazdy[] = {"WPO 1204",   "WPO 3377",   "PZ 5K210",    "Scania R450",
                                   "Volvo FH 2", "DAF XF 9",   "Iveco S-Way", "Renault T 3",
                                   "MAN TGX 04"};
    const int malo = 3; // the vehicle without enough data
    for (int i = 0; i < 9; ++i) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->IdPojazdu = kierowcy ? -1 : 101 + i;
        r->TP1 = 12;
        std::vector<const TRekEV_PodsumowanieOgolne *> figury;
        if (kierowcy) {
            r->Nazwa = QString::fromUtf8(kierowcyNazwy[i]);
            r->Kierowca = true;
            r->KluczKierowcy = 500 + i;
            for (int j = 0; j < 2; ++j) {
                auto v = std::make_unique<TRekWybPojazd>();
                v->IdPojazdu = 101 + (i + j * 4) % 9;
                v->Nazwa = QString::fromUtf8(pojazdy[(i + j * 4) % 9]);
                v->ProcentDanych = 100;
                podsumowanieAnalizyShot(v->Podsumowanie, i * 2 + j);
                parametryAnalizyShot(*v, {&v->Podsumowanie});
                figury.push_back(&v->Podsumowanie);
                r->PojazdyKierowcy.push_back(std::move(v));
            }
            r->ProcentDanych = 100;
        } else {
            r->Nazwa = QString::fromUtf8(pojazdy[i]);
            r->ProcentDanych = i == malo ? 60 : 100 - i % 3;
            podsumowanieAnalizyShot(r->Podsumowanie, i);
            figury.push_back(&r->Podsumowanie);
        }
        if (r->ProcentDanych > 70)
            parametryAnalizyShot(*r, figury);
        d.Wiersze.push_back(std::move(r));
    }
    OcenaEco::TUstawieniaOceny u;
    u.Kierowcy = kierowcy;
    u.Trojki = [](int, bool) {
        // the dialog's default thresholds, roughly: what a fleet manager would set
        return OcenaEco::TTrojki{{{1, 115, 85}, {1, 20, 80}, {1, 60, 90}, {1, 25, 5}, {1, 15, 1},
                                  {1, 120, 95}, {1, 30, 80}, {1, 8, 0}, {1, 25, 3}, {1, 5, 60}}};
    };
    d.ListaRankingu = OcenaEco::OcenWiersze(d.Wiersze, u);
    // last month's scores: the shown row was judged a little lower
    for (const auto &r : d.Wiersze) {
        r->PoprzedniaOcena = r->Ocena > 0 ? r->Ocena - 0.6 : TRekWybPojazd::kBrakPoprzedniej;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
            r->PoprzedniePunkty[std::size_t(k - 1)] = std::max(0, r->Parametr(k).Punkty - (k % 3) + 1);
    }
    d.WierszeRankingu = OcenaEco::WypelnijRanking(d.Wiersze, kierowcy);
    d.LinieListy = OcenaEco::LinieWierszy(d.Wiersze);
    d.KontekstTabel = [&d] {
        TKontekstTabelEco k;
        k.Wiersze = &d.Wiersze;
        k.Norma = [](std::int32_t) -> std::uint16_t { return 300; };
        k.Limity = [](std::int32_t) { return TLimityPredkosciEco{50, 72, 90}; };
        k.NumerWejscia = [](const QString &nazwa, std::int32_t) {
            return nazwa == QStringLiteral("Hamulec nożny") ? 3
                   : nazwa == QStringLiteral("Tempomat")    ? 5
                   : nazwa == QStringLiteral("ABS")         ? 7
                                                            : 0;
        };
        return k;
    };
    d.UtworzObrazNaglowka();
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        d.WypelnijSekcjeParametru(k);
    w->cbKierowcy->setChecked(kierowcy);
    w->UstawPodpisyTrybu(kierowcy);
    w->WypelnijRanking();
    w->WypelnijListyWierszy();
    w->ePojazd->setText(QStringLiteral("Ilość wybranych: 9"));
    w->pg1->setCurrentIndex(1);
    w->resize(1790, kierowcy ? d.NastepnaPozycja + 95 : 1240);
    w->FormResize();
    w->PokazPojazd(d.Wiersze[std::size_t(kierowcy ? 2 : malo)].get());
    return w;
}

// --- the PDF documents
// The first page of the summary or analysis document of the window, written as the commands
// write it and rendered back from the file.
QWidget *pierwszaStronaDrukuEco(QWidget *okno, bool szczegoly, const QString &tytul)
{
    auto *w = static_cast<TOEV_RaportEcoDriving3 *>(okno);
    // the shots' reports were never requested: their period is the one in the date fields
    if (w->Dane().Od == 0) {
        w->Dane().Od = w->eOdD->PobierzDate();
        w->Dane().Do = w->eDoD->PobierzDate();
    }
    // the writer's logo from the program's own folder
    const QString logo = velmo::programPath(QStringLiteral("gfx/logo/"));
    QDir().mkpath(logo);
    for (const char *n : {"Marven.jpg", "Velmo7.jpg"})
        QFile::copy(velmo::executableFolder() + QStringLiteral("gfx/logo/") + QLatin1String(n),
                    logo + QLatin1String(n));
    static QTemporaryDir katalog;
    const QString plik = katalog.path()
                         + (szczegoly ? QStringLiteral("/eco_szczegoly.pdf")
                                      : QStringLiteral("/eco_podsumowanie.pdf"));
    {
        TODrukPDF pdf;
        if (pdf.OtworzPlik(plik)) {
            if (szczegoly)
                w->ZlozSzczegoly(pdf);
            else
                w->ZlozPodsumowanie(pdf);
            pdf.ZapiszIZamknij();
        }
    }
    delete w;
    return velmo::stronaPDF(plik, 0, tytul);
}
// --- end of the PDF documents

// --- the fuel panel
// The "Szczegóły" page of a vehicle with its month of refuellings: the fuel figures, the table of
// the refuellings with the consumption between them and the step chart of that consumption.
QWidget *szczegolyPaliwaShot()
{
    auto *w = static_cast<TOEV_RaportEcoDriving3 *>(szczegolyWierszaShot(false));
    TRaportEcoDriving3Dane &d = w->Dane();
    const double poczatek = std::floor(w->eOdD->PobierzDate()); // the period's first day
    for (std::size_t i = 0; i < d.Wiersze.size(); ++i) {
        TRekEV_PodsumowanieOgolne &s = d.Wiersze[i]->Podsumowanie;
        const double srednie = s.SrednieZuzycieLicznik();
        s.UstawSrednieZuzyciePoziom(srednie * 0.97);
        s.UstawZuzyciePoziom(s.ZuzycieLicznik() * 0.97);
        s.UstawPaliwoPoczatek(312.5 - 20.0 * double(i % 4));
        s.UstawPaliwoKoniec(148.0 + 15.0 * double(i % 3));
        // a refuelling every two or three days, the tank filled after 700 to 1100 km
        std::int32_t licznik = 248316000 + 1000 * std::int32_t(i * 7919 % 100000);
        s.TankowaniaDni.clear();
        for (int t = 0; t < 8; ++t) {
            const std::int32_t km = 700 + (t * 137 + std::int32_t(i) * 61) % 400;
            const double zuzycie = srednie * (0.86 + 0.04 * double((t * 5 + int(i)) % 8));
            licznik += km * 1000 + (t * 311) % 1000;
            TWpisTankowania e;
            e.Czas = poczatek + 3.4 * t + (7.5 + (t * 3) % 9) / 24;
            e.Licznik2 = licznik;
            e.Litry10 = std::int16_t(std::lround(km * zuzycie / 10)); // tenths of a litre
            s.TankowaniaDni.push_back(e);
        }
    }
    w->PokazPojazd(d.Wiersze[0].get());
    return w;
}
// --- end of the fuel panel

// --- the route statistics block
// The vehicle report of the row shots with a month of routes in every length class (the longest
// class empty for every fourth vehicle), its first vehicle shown and the page scrolled to the
// route block.
QWidget *szczegolyTrasShot()
{
    auto *w = static_cast<TOEV_RaportEcoDriving3 *>(szczegolyWierszaShot(false));
    TRaportEcoDriving3Dane &d = w->Dane();
    for (std::size_t i = 0; i < d.Wiersze.size(); ++i) {
        TRekWybPojazd &r = *d.Wiersze[i];
        TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
        const int n = int(i);
        // routes, average metres and km/h of each class
        const int liczby[5] = {46 + 3 * n, 31 - n, 17 + n, 4 + n % 3, n % 4};
        const int metry[5] = {1150 + 40 * n, 5400 + 150 * n, 23800 + 900 * n, 71500, 162000};
        const int kmh[5] = {24 + n, 37 + n, 52 + n % 5, 63 + n % 4, 71 + n % 3};
        std::int32_t dlugie = 0, dlugieCzas = 0, najDystans = 0, najCzas = 0;
        for (int k = 0; k < 5; ++k) {
            TKlasaJazd c;
            c.Liczba = std::int16_t(liczby[k]);
            c.Dystans = liczby[k] * metry[k];
            c.Czas = std::int32_t(std::int64_t(c.Dystans) * 36 / (kmh[k] * 10));
            s.UstawKlasaJazd(k + 1, c);
            if (liczby[k] > 0) {
                const std::int32_t t = c.Czas / liczby[k];
                if (t > 7200) {
                    dlugie += liczby[k];
                    dlugieCzas += c.Czas;
                }
                najDystans = std::max(najDystans, metry[k] + 8000 * (k + 1));
                najCzas = std::max(najCzas, t + 900);
            }
        }
        s.UstawDlugieJazdyLiczba(std::int16_t(dlugie));
        s.UstawDlugieJazdyCzas(dlugieCzas);
        s.UstawNajdluzszaJazdaDystans(najDystans);
        s.UstawNajdluzszaJazdaCzas(najCzas);
        s.UstawSredniaPredkosc(38 + n);
        r.UdzialDrogowy = TRaportEcoDriving3Dane::UdzialDrogowy(r, false);
    }
    d.StatystykiKlas(false);
    w->resize(1790, 900);
    w->PokazPojazd(d.Wiersze.front().get());
    // once shown and laid out: the scroll range is known only then
    const int gora = d.BlokTras.Gora - 60;
    QTimer::singleShot(0, w, [w, gora] { w->sb1->verticalScrollBar()->setValue(gora); });
    return w;
}
// --- end of the route statistics block
// --- the recommendations
constexpr int kWierszZalecenShot = 0;

// The "Szczegóły" page of a vehicle with data, scrolled down to the recommendations under the
// last section; the variants of the texts in a fixed cycle.
QWidget *szczegolyZaleceniaShot()
{
    auto *w = static_cast<TOEV_RaportEcoDriving3 *>(szczegolyWierszaShot(false));
    TRaportEcoDriving3Dane &d = w->Dane();
    // the block was made for the row without data; made again for this row, when it is still
    // the lowest, it stands where a first showing of a row with data puts it
    TBlokZalecenEco &b = d.BlokZalecen;
    if (b.Utworzony && b.Gora + TBlokZalecenEco::kWysokosc + 10 == d.NastepnaPozycja) {
        d.NastepnaPozycja = b.Gora;
        b = {};
    }
    d.LosujWariant = [n = 0]() mutable { return n++ % 3; };
    w->PokazPojazd(d.Wiersze[kWierszZalecenShot].get());
    // the scroll range exists once the window is shown
    QTimer::singleShot(0, w, [w] {
        QScrollBar *s = w->sb1->verticalScrollBar();
        s->setValue(s->maximum());
    });
    return w;
}
// --- end of the recommendations
// --- the report's commands
// The choice of the analysed parameters as "Wybierz analizowane parametry" opens it: the ten
// parameters, three of them left out.
QWidget *listaParametrowShot()
{
    auto *d = new TOCheckListView;
    d->setWindowTitle(QStringLiteral("Wybierz analizowane parametry"));
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        d->Dodaj(OpisyParametrowEco::Nazwa(k), k != 4 && k != 8 && k != 10);
    return d;
}

// The details page with the mouse over the "?" button of parameter 1's section: its hint.
QWidget *pomocParametruShot()
{
    auto *w = static_cast<TOEV_RaportEcoDriving3 *>(szczegolySekcjiShot());
    w->resize(1600, 760);
    w->FormResize();
    // once shown and laid out, where the button really is
    QTimer::singleShot(0, w, [w] { w->PokazPomocParametru(1); });
    return w;
}
// --- end of the report's commands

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
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_SzczegolyKierowcy"),
                 [] { return szczegolyWierszaShot(true); });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_SzczegolyMaloDanych"),
                 [] { return szczegolyWierszaShot(false); });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_PdfPodsumowania"), [] {
        return pierwszaStronaDrukuEco(raportEcoPodsumowanieShot(), false,
                                      QStringLiteral("Ecodriving – PDF podsumowania"));
    });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_PdfSzczegolow"), [] {
        // a ranked vehicle with every section and its month of refuellings
        return pierwszaStronaDrukuEco(szczegolyPaliwaShot(), true,
                                      QStringLiteral("Ecodriving – PDF szczegółów"));
    });
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_SzczegolyTrasy"), szczegolyTrasShot);
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_SzczegolyPaliwo"), szczegolyPaliwaShot);
    registerShot(QStringLiteral("TOCheckListView"), listaParametrowShot);
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_PomocParametru"), pomocParametruShot);
    registerShot(QStringLiteral("TOEV_RaportEcoDriving3_SzczegolyZalecenia"),
                 szczegolyZaleceniaShot);
}

} // namespace velmo
