// The parameter sections of the eco report's details page: where the run puts the heading picture
// and the sections (and that they stay there), the group figures, the bars' order, colours and
// axis, the norm line, and the sections emptied between runs.
#include "core/Oglowny.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

struct WierszSekcji
{
    const char *nazwa;
    double wartosc;
    double licznik = 0, mianownik = 0;
    int dane = 100;
};

// Rows with one parameter's value and amounts.
void dodajWierszeSekcji(TRaportEcoDriving3Dane &d, int k, const std::vector<WierszSekcji> &w)
{
    for (const WierszSekcji &x : w) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QString::fromUtf8(x.nazwa);
        r->ProcentDanych = x.dane;
        r->Parametr(k) = {x.wartosc, x.licznik, x.mianownik, -1};
        d.Wiersze.push_back(std::move(r));
    }
}

OcenaEco::TUstawieniaOceny ocenaSekcji()
{
    OcenaEco::TUstawieniaOceny u;
    u.Minimum = 1;
    u.Trojki = [](int, bool) {
        OcenaEco::TTrojki t;
        for (TTrojkaEco &x : t)
            x = {1.0, 0, 100};
        return t;
    };
    return u;
}

} // namespace

// The run makes the heading picture and the sections of the analysed parameters one under the
// other on its first pass, and a later run finds them where they are.
TEST(SekcjeEco, TheRunPlacesHeadingAndSectionsOnce)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    velmo::TDanePojazdu v;
    v.Id = 1;
    v.SN = 101;
    v.Nazwa = QStringLiteral("Bus 1");
    v.TP1 = 12;
    velmo::ustawZrodloPojazdow(
            std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
    TOCacheDanychB names;
    TRaportEcoDriving3Dane d;
    d.CacheDanych = &names;
    d.Krok = [] {};
    d.WybraneParametry.fill(false);
    d.WybraneParametry[0] = d.WybraneParametry[3] = true;
    d.WyborPojazdow = {1};
    d.OdbudujWiersze();
    d.ZadanieSum(velmo::fromQDate(QDate(2024, 3, 1)), velmo::fromQDate(QDate(2024, 3, 31)), false,
                 false);
    d.PoPobraniuSum({}, ocenaSekcji());

    // the heading picture over the rows 5 to 36, then the sections from 42
    ASSERT_FALSE(d.ObrazNaglowka.isNull());
    EXPECT_EQ(d.ObrazNaglowka.size(), QSize(650, 32));
    EXPECT_EQ(d.GoraNaglowka, 5);
    ASSERT_EQ(d.Sekcje.size(), 2u);
    const TSekcjaParametru &s1 = *d.Sekcje[0], &s4 = *d.Sekcje[1];
    EXPECT_EQ(s1.IdParametru, 1);
    EXPECT_EQ(s1.Gora, 42);
    EXPECT_EQ(s1.GoraSeparatora, 782);
    EXPECT_EQ(d.PozycjaPaliwa, 322);
    EXPECT_EQ(s4.IdParametru, 4);
    EXPECT_EQ(s4.Gora, 792);
    EXPECT_EQ(s4.GoraSeparatora, 1062);
    EXPECT_EQ(d.NastepnaPozycja, 1072);
    // the controls' places follow from the top
    EXPECT_EQ(s4.PolozenieHistogramu(), QRect(5, 792, 821, 271));
    EXPECT_EQ(s4.PolozeniePrzyciskuPomocy(), QRect(802, 802, 24, 24));
    EXPECT_EQ(s4.PolozenieObrazu(), QRect(830, 812, 450, 260));
    EXPECT_EQ(s4.PolozenieSeparatora(), QRect(1, 1062, 1800, 3));
    EXPECT_FALSE(s1.MaWykresKolowy);
    EXPECT_EQ(s1.Histogram.Tytul, "Średnie zużycie względem normy");
    EXPECT_EQ(s1.Separator.pixelColor(0, 0), QColor(128, 128, 128));
    EXPECT_EQ(s1.Obraz.size(), QSize(450, 260));
    // the row has no data: the sections exist empty, the axis [0, 0]
    EXPECT_TRUE(s1.Pojazdy.empty());
    EXPECT_TRUE(s1.Histogram.Serie[0].empty());
    EXPECT_EQ(s1.Min, 0);
    EXPECT_EQ(s1.Srednia, 0);
    EXPECT_EQ(s1.Histogram.OsOd, 0);
    EXPECT_EQ(s1.Histogram.OsDo, 0);

    // a second run with parameter 2 added: 1 and 4 stay, 2 comes under them with its pie
    d.WybraneParametry[1] = true;
    d.PoPobraniuSum({}, ocenaSekcji());
    ASSERT_EQ(d.Sekcje.size(), 3u);
    EXPECT_EQ(d.GoraNaglowka, 5);
    EXPECT_EQ(d.Sekcje[0]->Gora, 42);
    EXPECT_EQ(d.Sekcje[1]->Gora, 792);
    EXPECT_EQ(d.Sekcje[2]->IdParametru, 2);
    EXPECT_EQ(d.Sekcje[2]->Gora, 1072);
    EXPECT_TRUE(d.Sekcje[2]->MaWykresKolowy);
    EXPECT_EQ(d.Sekcje[2]->PolozenieKolowego(), QRect(1290, 1102, 200, 200));
    EXPECT_EQ(d.NastepnaPozycja, 1352);
    d.Wiersze.clear();
    velmo::ustawZrodloPojazdow(nullptr);
}

// The group figures count the rows above 70 % data with a value; the group value is the ratio of
// the summed amounts.
TEST(SekcjeEco, GroupFigures)
{
    struct Case
    {
        const char *what;
        std::vector<WierszSekcji> rows;
        double min, max, srednia;
    };
    const Case cases[] = {
            {"ratio of sums, not the mean of 30 % and 3.33 %",
             {{"A", 30, 30, 100}, {"B", 100.0 / 30, 10, 300}},
             100.0 / 30, 30, 10},
            {"70 % data and no value left out",
             {{"A", 20, 20, 100}, {"B", 50, 50, 100, 70}, {"C", TParametrEco::kBrak, 9, 9}},
             20, 20, 20},
            {"no denominator: group value 0", {{"A", 0, 0, 0}, {"B", 5, 0, 0}}, 0, 5, 0},
            {"no row", {}, 0, 0, 0},
            {"the first row sets both ends", {{"A", -3, 1, 10}, {"B", -7, 1, 10}}, -7, -3, 10},
    };
    for (const Case &c : cases) {
        TRaportEcoDriving3Dane d;
        dodajWierszeSekcji(d, 3, c.rows);
        double mn = 1, mx = 1, sr = 1;
        d.StatystykaParametru(3, mn, mx, sr);
        EXPECT_DOUBLE_EQ(mn, c.min) << c.what;
        EXPECT_DOUBLE_EQ(mx, c.max) << c.what;
        EXPECT_DOUBLE_EQ(sr, c.srednia) << c.what;
    }
}

// The bars: the rows with a value, best first, coloured by the norm (parameter 1) or by their
// place between the group's ends; the left axis and the norm line.
TEST(SekcjeEco, BarsOrderColoursAxisAndNorm)
{
    const QColor green(0, 128, 0), red(255, 0, 0);
    struct Case
    {
        const char *what;
        int k;
        std::vector<WierszSekcji> rows;
        std::vector<const char *> order;
        std::vector<QColor> colours;
        double osOd, osDo;
    };
    const Case cases[] = {
            {"parameter 1: smaller is better, red above the norm",
             1,
             {{"A", 105}, {"B", 95}, {"C", 100}},
             {"B", "C", "A"},
             {green, green, red},
             94.5,
             105.5},
            {"parameter 3: larger is better, 80 half way (d = 127.5 rounds to 128)",
             3,
             {{"A", 70}, {"B", 90}, {"C", 80}},
             {"B", "C", "A"},
             {QColor(0, 255, 0), QColor(127, 128, 0), QColor(255, 0, 0)},
             69,
             91},
            {"parameter 2: smaller is better, no value left out",
             2,
             {{"A", 10}, {"B", TParametrEco::kBrak}, {"C", 30}, {"D", 20}},
             {"A", "D", "C"},
             {QColor(0, 255, 0), QColor(128, 127, 0), QColor(255, 0, 0)},
             9,
             31},
            {"equal values: every bar green, the axis 1 either side",
             5,
             {{"A", 4}, {"B", 4}},
             {"A", "B"},
             {QColor(0, 255, 0), QColor(0, 255, 0)},
             3,
             5},
            {"equal values sorted by name bytes",
             7,
             {{"b", 50}, {"B", 50}, {"a", 50}},
             {"B", "a", "b"},
             {QColor(0, 255, 0), QColor(0, 255, 0), QColor(0, 255, 0)},
             49,
             51},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRaportEcoDriving3Dane d;
        int kroki = 0;
        d.Krok = [&] { ++kroki; };
        dodajWierszeSekcji(d, c.k, c.rows);
        d.WypelnijSekcjeParametru(c.k);
        const TSekcjaParametru &s = d.SekcjaParametru(c.k);
        // one progress step for every row, with or without a value
        EXPECT_EQ(d.LicznikPostepu, int(c.rows.size()));
        ASSERT_EQ(s.Pojazdy.size(), c.order.size());
        const TSeriaEco &bars = s.Histogram.Serie[0];
        ASSERT_EQ(bars.size(), c.order.size());
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            EXPECT_EQ(s.Pojazdy[i]->Nazwa, QString::fromUtf8(c.order[i])) << i;
            EXPECT_EQ(bars[i].Wiersz, s.Pojazdy[i]) << i;
            EXPECT_EQ(bars[i].X, double(i + 1)) << i;
            EXPECT_EQ(bars[i].Y, s.Pojazdy[i]->Parametr(c.k).Wartosc) << i;
            EXPECT_EQ(bars[i].Etykieta, s.Pojazdy[i]->Nazwa) << i;
            EXPECT_EQ(bars[i].Kolor, c.colours[i]) << i;
            EXPECT_EQ(s.Pojazdy[i]->KolorParametru[std::size_t(c.k - 1)], c.colours[i]) << i;
        }
        EXPECT_EQ(s.Wyrozniony, -1);
        EXPECT_TRUE(s.Histogram.StalyZakres);
        EXPECT_DOUBLE_EQ(s.Histogram.OsOd, c.osOd);
        EXPECT_DOUBLE_EQ(s.Histogram.OsDo, c.osDo);
        EXPECT_EQ(s.Histogram.FormatOsi, "#%");
        // the norm line: parameter 1 only, blue at 100 over 0..count
        const TSeriaEco &norm = s.Histogram.Serie[4];
        if (c.k == 1) {
            ASSERT_EQ(norm.size(), 2u);
            EXPECT_EQ(norm[0].X, 0);
            EXPECT_EQ(norm[1].X, double(c.order.size()));
            EXPECT_EQ(norm[0].Y, 100);
            EXPECT_EQ(norm[1].Y, 100);
            EXPECT_EQ(norm[0].Kolor, QColor(0, 0, 255));
        } else {
            EXPECT_TRUE(norm.empty());
        }
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_TRUE(s.Histogram.Serie[i].empty()) << i;
    }
}

// A new fill replaces the section's content; emptying the results keeps the sections and their
// places but clears their series, picture, rows and figures.
TEST(SekcjeEco, RefilledAndEmptiedBetweenRuns)
{
    TRaportEcoDriving3Dane d;
    d.Krok = [] {};
    dodajWierszeSekcji(d, 3, {{"A", 70, 7, 10}, {"B", 90, 9, 10}});
    d.Wiersze[0]->Parametr(2) = {40, 4, 10, -1};
    d.WypelnijSekcjeParametru(3);
    d.WypelnijSekcjeParametru(2);
    TSekcjaParametru &s = d.SekcjaParametru(3);
    const std::uint64_t wersja = s.Histogram.Wersja;
    d.WypelnijSekcjeParametru(3);
    EXPECT_EQ(d.Sekcje.size(), 2u);
    EXPECT_EQ(s.Histogram.Serie[0].size(), 2u) << "no bars left from the first fill";
    EXPECT_GT(s.Histogram.Wersja, wersja);
    EXPECT_DOUBLE_EQ(s.Srednia, 80);

    TSekcjaParametru &pie = d.SekcjaParametru(2);
    pie.WykresKolowy.Serie[0].push_back({0, 1, QStringLiteral("x"), Qt::red, nullptr});
    s.Obraz.fill(Qt::black);
    s.Wyrozniony = 1;
    const int top = s.Gora, next = d.NastepnaPozycja;
    d.WyczyscWyniki(true);
    ASSERT_EQ(d.Sekcje.size(), 2u);
    EXPECT_EQ(s.Gora, top);
    EXPECT_EQ(d.NastepnaPozycja, next);
    EXPECT_EQ(s.Histogram.Serie.size(), 5u);
    for (const TSeriaEco &seria : s.Histogram.Serie)
        EXPECT_TRUE(seria.empty());
    EXPECT_TRUE(s.Pojazdy.empty());
    EXPECT_EQ(s.Wyrozniony, -1);
    EXPECT_EQ(s.Min, 0);
    EXPECT_EQ(s.Max, 0);
    EXPECT_EQ(s.Srednia, 0);
    EXPECT_EQ(s.Obraz.pixelColor(449, 259), QColor(Qt::white));
    EXPECT_TRUE(pie.WykresKolowy.Serie[0].empty());
    // the rows go too: no section points at them any more
    d.WyczyscWyniki(false);
    EXPECT_TRUE(d.Wiersze.empty());
    EXPECT_TRUE(pie.Pojazdy.empty());
}
