/*
 * Produces pictures of the two driving-style grids and of their PDF output from invented vehicles.
 * A generator seeded by the vehicle's id makes a week of rides, the report's scoring module turns
 * them into rows, and TDaneShotuSJ keeps those rows together with the style tally. Its pokaz
 * method then sets the context, hands the rows to the grids and fills them. The grids hold
 * pointers to this data, so the data object has to stay alive while they are in use.
 */
#include "ecodriving/ui/style/SiatkiStyliJazdyShots.h"

#include "core/Oglowny.h"
#include "ecodriving/ui/style/SiatkiStyliJazdy.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/ui/output/WydrukiShots.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace velmo {

namespace {

constexpr TDateTime kPoniedzialekSJ = 45418.0; // 2024-05-06
// Times are counted in days, so a minute is 1/1440.
constexpr TDateTime kMinutaSJ = 1.0 / 1440.0;

struct TPojazdSJ
{
    std::int32_t id;
    const char *nazwa;
    // A zuzycieCAN of 0 stands for no CAN reading; the economy class is then worked out from
    // zuzycie.
    double zuzycie, zuzycieCAN, norma;
    int charakter; // 0 calm .. 2 aggressive: how much of the time is spent at high engine speed
};

const TPojazdSJ kPojazdySJ[] = {
        {101, "WX 1234A Scania R450", 29.4, 28.9, 27.0, 2},
        {102, "PO 5521K MAN TGX", 26.1, 25.8, 27.0, 0},
        {103, "KR 8812C Volvo FH", 27.9, 0.0, 26.0, 1},
};

// A week of rides of one vehicle, with its parameters record first.
std::vector<TRekJazdaSJ> jazdyPojazduSJ(const TPojazdSJ &p)
{
    std::vector<TRekJazdaSJ> out;
    TRekJazdaSJ par;
    par.Pojazd = p.id;
    // Must stay the first record: the thresholds copied into the rows are read from the front of
    // this list.
    par.Rodzaj = TRekJazdaSJ::kParametryPojazdu;
    par.Przekroczenia = 90;
    par.UzyciaHamulca = 2100 + 100 * p.charakter;
    par.HamowaniaAgresywne = 650;
    par.HamowaniaNormalne = 1000;
    par.PrzyspieszeniaAgresywne = 1500;
    out.push_back(par);
    // The seed depends on the id alone, so a vehicle gets the same rides each time. Adding or
    // removing a draw changes all the values drawn after it.
    unsigned los = 17u * static_cast<unsigned>(p.id);
    auto nastepna = [&los](int zakres) {
        // Unsigned arithmetic wraps on overflow, which the generator relies on. The result lies
        // between 0 and zakres - 1, so zakres must be above 0; a zakres of 1 gives 0.
        los = los * 1103515245u + 12345u;
        return static_cast<int>((los >> 16) % static_cast<unsigned>(zakres));
    };
    for (int dzien = 0; dzien < 5; ++dzien) {
        // The first ride of the day starts between 06:00 and 07:29.
        double start = kPoniedzialekSJ + dzien + (360 + nastepna(90)) * kMinutaSJ;
        // The limit is drawn again at each check, but the outcome is still two or three rides: 0
        // and 1 are below any limit, 2 passes only when the draw is 1, and 3 fails.
        for (int n = 0; n < 2 + nastepna(2); ++n) {
            TRekJazdaSJ j;
            j.Pojazd = p.id;
            j.Rodzaj = 1;
            const int minuty = 25 + nastepna(150);
            j.Start = start;
            j.Koniec = start + minuty * kMinutaSJ;
            const int v = 35 + nastepna(45);
            // Whole-number division: 100 minutes at 50 km/h give 83 km.
            j.Dystans = minuty * v / 60;
            j.PredkoscMax = v + 15 + nastepna(25);
            j.ObrotyMax = 1700 + 150 * p.charakter + nastepna(500);
            j.CzasObrotow = minuty * 60.0;
            j.CzasAlarm = j.CzasObrotow * (0.004 + 0.012 * p.charakter + nastepna(10) / 1000.0);
            j.CzasWysokie = j.CzasObrotow * (0.05 + 0.06 * p.charakter);
            j.CzasJalowe = j.CzasObrotow * (0.04 + nastepna(8) / 100.0);
            j.CzasNiskie = j.CzasObrotow * 0.12;
            // What is left of the ride, so the five times add up to CzasObrotow. Even for
            // charakter 2 the other shares stay below 44 %, so this cannot become negative.
            j.CzasOptymalne
                    = j.CzasObrotow - j.CzasAlarm - j.CzasWysokie - j.CzasJalowe - j.CzasNiskie;
            j.Przekroczenia = nastepna(2 + 2 * p.charakter);
            j.UzyciaHamulca = 10 + nastepna(30);
            j.HamowaniaNormalne = 3 + nastepna(8);
            // With charakter 0 the range is 1 and the draw gives 0, so the calm vehicle has no
            // aggressive braking; charakter 2 gives 0 to 6.
            j.HamowaniaAgresywne = nastepna(1 + 3 * p.charakter);
            j.PrzyspieszeniaNormalne = 4 + nastepna(8);
            j.PrzyspieszeniaAgresywne = nastepna(1 + 3 * p.charakter);
            j.AktywacjeABS = nastepna(2);
            out.push_back(j);
            // A break of 20 to 79 minutes after the previous end keeps a day's rides from
            // overlapping.
            start = j.Koniec + (20 + nastepna(60)) * kMinutaSJ;
        }
    }
    return out;
}

// The report's rows of the vehicles as the run makes them: each vehicle scored with the default
// templates (city below 50 km/h), with a heading row, its rides and its summary.
struct TDaneShotuSJ
{
    TOBXML_SzablonySJ szablony;
    // Points to the szablony member above, so an object of this struct must stay where it was
    // built and not be copied or moved.
    TOObslRaportEVStyliJazdy modul;
    TKolumnyStyliJazdy::TWiersze wiersze;
    // Points into a row owned by wiersze. The rows are separate heap objects, so it stays valid
    // when the vector grows.
    const TRekRpEVStylJazdy *podsumowanie = nullptr;
    std::vector<TPozycjaStyluSJ> style;

    explicit TDaneShotuSJ(int pojazdow)
    {
        for (std::int32_t xid : {-1, -2}) {
            auto r = std::make_unique<TRekSzablonSJ>();
            // Fills the record first; the id is set afterwards, so that it is not overwritten.
            szablony.NowyRekord(*r);
            r->XID = xid;
            szablony.Dodaj(std::move(r));
        }
        szablony.Sortuj();
        modul.Szablony = &szablony;
        // Both minima lie below the generated rides, the shortest of which takes 25 minutes and
        // covers 14 km, so none is dropped for being too short.
        modul.MinCzasJazdy = 5;
        modul.MinDystans = 5;
        for (int i = 0; i < pojazdow; ++i) {
            const TPojazdSJ &p = kPojazdySJ[i];
            szablony.PrzypiszSzablon(p.id, -1, true);
            szablony.PrzypiszSzablon(p.id, -2, false);
            szablony.UstawPredkoscGraniczna(p.id, 50);
            const std::vector<TRekJazdaSJ> jazdy = jazdyPojazduSJ(p);
            // The list belongs to this pass of the loop, so Przelicz has to read it before the
            // pass ends.
            modul.Jazdy = &jazdy;
            modul.Pojazd = p.id;
            // A vehicle that could not be scored adds no rows, not even a heading.
            if (modul.Przelicz() != TOObslRaportEVStyliJazdy::kGotowe)
                continue;
            // With one vehicle the name stays empty and no heading row is made.
            const QString nazwa = pojazdow > 1 ? QString::fromUtf8(p.nazwa) : QString();
            if (pojazdow > 1) {
                auto n = std::make_unique<TRekRpEVStylJazdy>();
                n->Pojazd = p.id;
                n->Rodzaj = TRekRpEVStylJazdy::kNaglowek;
                n->NazwaPojazdu = nazwa;
                wiersze.push_back(std::move(n));
            }
            for (const auto &w : modul.Wyniki) {
                // Copied because the same module goes on to calculate the next vehicle, while
                // these rows have to last.
                auto kopia = std::make_unique<TRekRpEVStylJazdy>(*w);
                kopia->NazwaPojazdu = nazwa;
                const TRekJazdaSJ &par = jazdy.front();
                kopia->LimitPredkosci = par.LimitPredkosci();
                kopia->ProgAlarmowy = par.ProgAlarmowy();
                kopia->ProgJalowy = par.ProgJalowy();
                kopia->ProgDolny = par.ProgDolny();
                kopia->ProgGorny = par.ProgGorny();
                if (kopia->Rodzaj == TRekRpEVStylJazdy::kPodsumowanie) {
                    kopia->SrednieZuzycie = p.zuzycie;
                    kopia->SrednieZuzycieCAN = p.zuzycieCAN;
                    kopia->NormaZuzycia = p.norma;
                    // The excess over the norm, with the CAN figure preferred. Vehicle 101 gives
                    // 28.9 - 27.0 = 1.9; vehicle 103 has no CAN figure and gives 27.9 - 26.0 =
                    // 1.9; vehicle 102 comes out at -1.2.
                    const double d = (p.zuzycieCAN > 0 ? p.zuzycieCAN : p.zuzycie) - p.norma;
                    const auto &e = kopia->Parametry->Ekonomia;
                    // Thresholds are stored in hundredths, so a Prog of 150 would mean 1.5. The
                    // first one reached decides: class 1 is the largest excess, and class 4 is
                    // below all three.
                    kopia->KlasaEkonomii = d >= e[0].Prog / 100.0   ? 1
                                           : d >= e[1].Prog / 100.0 ? 2
                                           : d >= e[2].Prog / 100.0 ? 3
                                                                    : 4;
                    // Counts vehicles per style name. A style met for the first time is added with
                    // a count of 1 and that vehicle's colour.
                    auto it = std::find_if(style.begin(), style.end(),
                                           [&](const auto &s) { return s.Nazwa == kopia->Styl; });
                    if (it != style.end())
                        ++it->Liczba;
                    else
                        style.push_back({kopia->Styl, 1, kopia->KolorStylu});
                    // Taken before the row is moved into the list. With several vehicles the last
                    // summary would remain here, which is why pokaz passes it on for one vehicle
                    // only.
                    podsumowanie = kopia.get();
                }
                wiersze.push_back(std::move(kopia));
            }
        }
    }

    void pokaz(TSiatkiStyliJazdy &s, int pojazdow)
    {
        // The context is complete before Wypelnij runs, because the column layout is worked out
        // from it.
        s.Kontekst().LiczbaPojazdow = pojazdow;
        s.Kontekst().SzczegolyWielu = pojazdow > 1;
        s.Kontekst().SrednieZuzycie = pojazdow > 1;
        s.Kontekst().Zdarzenia = modul.WierszeZdarzen;
        // Without a single vehicle's summary the summary page shows the style tally instead.
        s.UstawDane(&wiersze, pojazdow > 1 ? nullptr : podsumowanie, &style);
        s.Wypelnij();
    }
};

// The two grids on their pages, as the report shows them.
QWidget *siatkiShotSJ(int pojazdow, int strona, bool doPrawej = false)
{
    auto *w = new QWidget();
    w->setWindowTitle(QStringLiteral("Style jazdy"));
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(4, 4, 4, 4);
    auto *strony = new QTabWidget(w);
    lay->addWidget(strony);
    auto *siatki = new TSiatkiStyliJazdy(strony);
    strony->addTab(siatki->EkranPods(), QStringLiteral("Podsumowanie"));
    strony->addTab(siatki->EkranSJ(), QStringLiteral("Szczegóły"));
    auto *dane = new TDaneShotuSJ(pojazdow);
    // The grids read dane through pointers, so it is kept on the heap and freed when the window
    // goes.
    QObject::connect(w, &QObject::destroyed, [dane] { delete dane; });
    w->resize(1500, 620);
    dane->pokaz(*siatki, pojazdow);
    strony->setCurrentIndex(strona);
    if (doPrawej) {
        // the points, the style and the vehicle's thresholds at the grid's right end
        QTableView *t = siatki->EkranSJ();
        t->horizontalHeader()->setOffset(0);
        // Scrolling to a cell of the first row needs at least one data row, which the sample rides
        // supply.
        t->scrollTo(t->model()->index(0, t->model()->columnCount() - 1));
    }
    return w;
}

QWidget *stronaPdfSJ()
{
    const QString logo = programPath(QStringLiteral("gfx/logo/"));
    QDir().mkpath(logo);
    for (const char *n : {"Marven.jpg", "Velmo7.jpg"}) {
        const QString nazwa = QString::fromLatin1(n);
        // A logo already in the program's folder is kept; only a missing one is copied there.
        if (!QFile::exists(logo + nazwa))
            QFile::copy(executableFolder() + QStringLiteral("gfx/logo/") + nazwa, logo + nazwa);
    }
    // Static, so the folder and the PDF in it outlast this function and can still be read for the
    // returned picture.
    static QTemporaryDir dir;
    const QString plik = dir.path() + QStringLiteral("/styl_jazdy.pdf");
    // Declared before siatki, its child on the stack. The child is destroyed first and leaves its
    // parent; in the opposite order the parent would try to delete a stack object.
    QWidget okno;
    TSiatkiStyliJazdy siatki(&okno);
    TDaneShotuSJ dane(3);
    dane.pokaz(siatki, 3);
    // the unattended path writes without a dialog and opens nothing
    std::unique_ptr<Toglowny> stan;
    // An existing main object is used as it is. Otherwise a temporary one with default options is
    // made, and the lines below rely on oglowny being set by its creation.
    if (!oglowny) {
        stan = std::make_unique<Toglowny>();
        stan->UstawOpcjeZaawDomyslne();
    }
    oglowny->PlikEksportuAuto = plik;
    siatki.EksportujPDF(QStringLiteral("Wybrano: 3"));
    // Cleared straight after the export, so that later exports do not go to this file.
    oglowny->PlikEksportuAuto.clear();
    // Read before stan is reset, because that may destroy the object holding the options.
    const bool tytulowa = oglowny->OpcjeZaaw.EkspPDF1DrukTyt();
    stan.reset();
    // With a title page the picture is of the page after it, index 1; without one it is of the
    // first page.
    return stronaPDF(plik, tytulowa ? 1 : 0, QStringLiteral("Style jazdy – PDF"));
}

} // namespace

void registerDrivingStyleGridShots()
{
    // The arguments are the number of vehicles and the page, 0 for the summary and 1 for the
    // details; a third one scrolls the details to the right end.
    registerShot(QStringLiteral("SiatkiStyliJazdy_Szczegoly"), [] { return siatkiShotSJ(3, 1); });
    registerShot(QStringLiteral("SiatkiStyliJazdy_SzczegolyPrawo"),
                 [] { return siatkiShotSJ(3, 1, true); });
    registerShot(QStringLiteral("SiatkiStyliJazdy_Style"), [] { return siatkiShotSJ(3, 0); });
    registerShot(QStringLiteral("SiatkiStyliJazdy_Podsumowanie"),
                 [] { return siatkiShotSJ(1, 0); });
    registerShot(QStringLiteral("SiatkiStyliJazdy_JedenSzczegoly"),
                 [] { return siatkiShotSJ(1, 1); });
    registerShot(QStringLiteral("TOEV_RaportStyliJazdy_Pdf"), [] { return stronaPdfSJ(); });
}

} // namespace velmo
