// The area-change and speeding detectors over hand-made position lists: the first state and one
// record per change, the largest excess of a stretch, standby never speeding, the pruning of short
// stretches and the open stretch at the end.
#include "core/RoboczeGeometria.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/episodes/Obsl_PrzekroczeniaPredkosci.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"

#include <gtest/gtest.h>

namespace {

// Builds position lists in memory, runs a detector over them and compares its records by position
// index. Both detectors work alike: they borrow the list through the Pozycje pointer, rebuild
// their result list when the Wyznacz method is called, and give records that point back into the
// borrowed list. The list therefore has to outlive the records and must not be reallocated while
// they are in use. Times are in days, so seconds are scaled by kSekunda.
constexpr double kSekunda = 1.0 / 86400;
constexpr double kStart = 46083.25;

// A position at `s` seconds after the start.
TRekZdarzenieStare poz(double s, double szer, double dl, int predkosc = 0, int stan2 = 1)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + s * kSekunda);
    int dd = 0, fr = 0;
    // A position stores a coordinate as two 16-bit parts, so degrees are split first; dd and fr
    // are reused for the longitude once the latitude has been stored.
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(dl, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawStan2(std::uint8_t(stan2));
    return r;
}

// The place is fixed, so in the speeding tests only time, speed and the standby state can make a
// difference.
TRekZdarzenieStare v(double s, int predkosc, int stan2 = 1)
{
    return poz(s, 52.0, 21.0, predkosc, stan2);
}

// Area table, detector and their surroundings for one test. The folder and the scripted UI are
// declared first, so they exist before the table and the detector are built and outlive them.
struct Obszary
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::shared_ptr<TOBXML_Obszary> tabela = std::make_shared<TOBXML_Obszary>();
    TOObsl_ZmianyObszarow d;
    Obszary()
    {
        // two touching boxes along the latitude and one far away
        dodaj(1, QStringLiteral("Baza"), 21.00, 52.00, 21.10, 52.10, 30, 0, QStringLiteral("ul. Polna 1"));
        dodaj(2, QStringLiteral("Plac"), 21.10, 52.00, 21.20, 52.10, 0, 240, QString());
        dodaj(3, QStringLiteral("Daleko"), 18.00, 50.00, 18.10, 50.10, 0, 0, QString());
        // The detector shares ownership of the table, which is filled before it is handed over;
        // the change notice comes last, when the areas are complete.
        d.Obszary().UstawTabele(tabela);
        velmo::mapy::obszaryZmienione();
    }
    // The stay limits t1 and t2 come back in the records as MinPobyt and MaxPobyt, and the address
    // as Tekst2.
    void dodaj(int id, const QString &nazwa, double x1, double y1, double x2, double y2, int t1,
               int t2, const QString &adres)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = nazwa;
        r->X1 = x1;
        r->Y1 = y1;
        r->X2 = x2;
        r->Y2 = y2;
        r->T1 = t1;
        r->T2 = t2;
        r->AD = adres;
        tabela->Dodaj(std::move(r));
    }
};

TEST(AreaChanges, FirstStateThenOneRecordPerChange)
{
    Obszary o;
    const std::vector<TRekZdarzenieStare> p = {
            poz(0, 51.5, 20.5),  // outside
            poz(10, 51.5, 20.6), // outside
            poz(20, 52.05, 21.05), // Baza
            poz(30, 52.05, 21.06), // Baza
            poz(40, 52.05, 21.15), // Plac, straight from Baza
            poz(50, 51.0, 20.0),   // outside
    };
    o.d.Pozycje = &p;
    o.d.WyznaczZmiany();
    ASSERT_EQ(o.d.Zmiany.size(), 4u);
    // The six positions have the areas 0, 0, 1, 1, 2, 0, where 0 means outside. The first one
    // opens the list and a record follows at each index where the value differs from the one
    // before: 2, 4 and 5. Going from Baza to Plac leaves no "outside" record in between.
    const int ids[] = {0, 1, 2, 0};
    const int indeksy[] = {0, 2, 4, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(o.d.Zmiany[i].IdObszaru, ids[i]) << i;
        EXPECT_EQ(o.d.Zmiany[i].Indeks, indeksy[i]) << i;
        EXPECT_EQ(o.d.Zmiany[i].Pozycja, &p[std::size_t(indeksy[i])]);
    }
    EXPECT_EQ(o.d.Zmiany[1].Nazwa, QStringLiteral("Baza"));
    EXPECT_EQ(o.d.Zmiany[1].MinPobyt, 30);
    EXPECT_EQ(o.d.Zmiany[1].Tekst2, QStringLiteral("ul. Polna 1"));
    EXPECT_EQ(o.d.Zmiany[2].MaxPobyt, 240);
    EXPECT_TRUE(o.d.Zmiany[0].Nazwa.isEmpty());
    // Outside all areas there is no area to point to, so code using a record has to check Obszar
    // before reading it.
    EXPECT_EQ(o.d.Zmiany[0].Obszar, nullptr);
    EXPECT_NE(o.d.Zmiany[1].Obszar, nullptr);

    // a second run starts from an empty list
    o.d.WyznaczZmiany();
    EXPECT_EQ(o.d.Zmiany.size(), 4u);
}

TEST(AreaChanges, AllOutsideGivesOneRecordAndOnePositionNone)
{
    Obszary o;
    std::vector<TRekZdarzenieStare> p = {poz(0, 51.5, 20.5), poz(10, 51.6, 20.5), poz(20, 51.7, 20.5)};
    o.d.Pozycje = &p;
    o.d.WyznaczZmiany();
    ASSERT_EQ(o.d.Zmiany.size(), 1u);
    EXPECT_EQ(o.d.Zmiany[0].IdObszaru, 0);
    EXPECT_EQ(o.d.Zmiany[0].Indeks, 0);
    // With one position left the result is empty, which also shows that the record of the previous
    // run does not linger.
    p.resize(1);
    o.d.WyznaczZmiany();
    EXPECT_TRUE(o.d.Zmiany.empty());
}

struct Przypadek
{
    const char *opis;
    std::vector<TRekZdarzenieStare> pozycje;
    int minCzas;
    // An excess of 0 marks the record that closes a stretch, at the first position back under the
    // limit.
    std::vector<std::pair<int, int>> oczekiwane; // index, excess
};

TEST(Speeding, StretchesTheirLargestExcessAndThePruning)
{
    // limit 90 km/h
    const Przypadek przypadki[] = {
            {"a stretch of 60 s with its largest excess, then back under",
             {v(0, 80), v(20, 95), v(40, 120), v(60, 100), v(80, 85)}, 30, {{1, 30}, {4, 0}}},
            {"a 20 s burst disappears with its closing record",
             {v(0, 80), v(20, 100), v(40, 80), v(60, 80)}, 30, {}},
            {"exactly the minimum stays", {v(0, 80), v(20, 100), v(50, 80)}, 30, {{1, 10}, {2, 0}}},
            {"still over at the end keeps its open stretch",
             {v(0, 80), v(20, 80), v(30, 100)}, 30, {{2, 10}}},
            {"standby positions never speed", {v(0, 80), v(20, 150, 2), v(80, 150, 2), v(90, 70)}, 30, {}},
            {"no minimum keeps the burst", {v(0, 80), v(20, 100), v(25, 80)}, 0, {{1, 10}, {2, 0}}},
            {"a single position gives nothing", {v(0, 150)}, 30, {}},
            {"over from the first position", {v(0, 100), v(40, 100), v(80, 50)}, 30, {{0, 10}, {2, 0}}},
    };
    for (const Przypadek &c : przypadki) {
        TOObsl_PrzekroczeniaPredkosci d;
        d.LimitPredkosci = 90;
        d.MinCzasSekund = c.minCzas;
        d.Pozycje = &c.pozycje;
        d.WyznaczPrzekroczenia();
        ASSERT_EQ(d.Przekroczenia.size(), c.oczekiwane.size()) << c.opis;
        for (std::size_t i = 0; i < c.oczekiwane.size(); ++i) {
            EXPECT_EQ(d.Przekroczenia[i].Indeks, c.oczekiwane[i].first) << c.opis;
            EXPECT_EQ(d.Przekroczenia[i].Przekroczenie, c.oczekiwane[i].second) << c.opis;
            EXPECT_EQ(d.Przekroczenia[i].Pozycja, &c.pozycje[std::size_t(c.oczekiwane[i].first)]);
        }
    }
}

TEST(Speeding, AGapOverTwoDaysCountsAsADay)
{
    // the closing record three days later is "a day" after the start: far above the minimum
    const std::vector<TRekZdarzenieStare> p = {v(0, 80), v(10, 100), v(3 * 86400.0, 80)};
    TOObsl_PrzekroczeniaPredkosci d;
    d.LimitPredkosci = 90;
    // The real gap is 3 * 86400 - 10 = 259190 s, which would pass this minimum; counted as one
    // day, 86400 s, it falls short of 90000.
    d.MinCzasSekund = 90000; // above a day: pruned
    d.Pozycje = &p;
    d.WyznaczPrzekroczenia();
    EXPECT_TRUE(d.Przekroczenia.empty());
    // The same gap, still counted as 86400 s, now exceeds the minimum, so the opening and the
    // closing record both stay.
    d.MinCzasSekund = 86000; // below a day: kept
    d.WyznaczPrzekroczenia();
    EXPECT_EQ(d.Przekroczenia.size(), 2u);
}

} // namespace
