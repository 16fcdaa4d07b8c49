// Stop episodes, drive/stop segments and the refuelling episodes of a vehicle's positions.
#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "reporting/episodes/ObslJazdaPostoj.h"
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the stop, segment and refuelling detectors over positions built in memory and compares
// episodes by the indexes they cover. The two ways of cutting a drive, WyznaczPostoje and
// WyznaczOdcinki, leave their results in the same list, Epizody, so one object holds the outcome
// of one of them at a time. The refuelling detector reads marks already set on the positions and
// only gathers them into episodes. The detectors keep a pointer to the caller's positions, which
// have to stay alive while the results are used.
constexpr double kMinuta = 1.0 / 1440;
const double kStart = 46000.5; // a day at noon

// A position `metry` metres north of a fixed point, `minuty` after the start.
TRekZdarzenieStare poz(double minuty, int predkosc, bool zaplon, double metry = 0, int ds2 = 0)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + minuty * kMinuta);
    int dd = 0, fr = 0;
    // One degree of latitude is about 111195 m, so 160 m becomes roughly 0.00144 degrees. Moving
    // only along the meridian keeps the distance independent of the longitude.
    Robocze::StopnieNaDDMM(52.0 + metry / 111195.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    // Bit 0 of the inputs is the ignition.
    r.UstawWejscia(zaplon ? 1 : 0);
    // The distance counter, in metres: a growth of 20001 is just over the 20 km limit tested
    // below.
    r.UstawDS2(ds2);
    return r;
}

// The part of an episode the table compares: its first and last position index, both included, and
// 1 in otwarty when the data ends during the stop.
struct Epizod
{
    int pierwszy, ostatni, otwarty;
};

// Copies the episodes out by value, because the detector that owns them ends with this call.
std::vector<Epizod> postoje(const std::vector<TRekZdarzenieStare> &p, int v, int m, bool tylko)
{
    TOObslJazdaPostoj o;
    o.Pozycje = &p;
    o.WyznaczPostoje(v, m, tylko);
    std::vector<Epizod> w;
    for (const TRekOdcinek &e : o.Epizody)
        w.push_back({e.PierwszyIndeks, e.OstatniIndeks, e.Otwarty});
    return w;
}

// Has to sit in the same namespace as Epizod, so that comparing two vectors of episodes finds it
// by argument-dependent lookup.
bool operator==(const Epizod &a, const Epizod &b)
{
    return a.pierwszy == b.pierwszy && a.ostatni == b.ostatni && a.otwarty == b.otwarty;
}

} // namespace

TEST(ObslJazdaPostoj, StopEpisodes)
{
    struct Przypadek
    {
        const char *nazwa;
        std::vector<TRekZdarzenieStare> pozycje;
        bool tylkoZaplon;
        std::vector<Epizod> oczekiwane;
    };
    // Length is measured between the first and last position of a group: minutes 1 to 5 give 4,
    // too short, and 1 to 6 give 5, just enough. One position with the ignition off makes the
    // length irrelevant. In the counter case index 2 breaks the group, since 20001 m exceeds
    // 20000, and it belongs to neither episode; the next one starts at index 3. In the last but
    // one case the 28 minutes with the ignition on count for nothing, while 40 km/h with it off
    // does.
    const Przypadek przypadki[] = {
            {"4 minutes standing with the ignition on is no stop",
             {poz(0, 50, true, 1900), poz(1, 0, true, 2000), poz(5, 0, true, 2000),
              poz(6, 50, true, 3000)},
             false,
             {}},
            {"5 whole minutes are one",
             {poz(0, 50, true, 1900), poz(1, 0, true, 2000), poz(6, 0, true, 2000),
              poz(7, 50, true, 3000)},
             false,
             {{1, 2, 0}}},
            {"one ignition-off position makes a short run a stop",
             {poz(0, 50, true, 1900), poz(1, 0, true, 2000), poz(2, 0, false, 2000),
              poz(3, 50, true, 3000)},
             false,
             {{1, 2, 0}}},
            {"150 m between slow positions ends the group",
             {poz(0, 0, true, 0), poz(6, 0, true, 0), poz(7, 3, true, 160), poz(13, 3, true, 170),
              poz(14, 60, true, 2000)},
             false,
             {{0, 1, 0}}},
            {"a group whose counter grew by more than 20 km is cut",
             {poz(0, 0, false, 0, 0), poz(10, 0, false, 0, 10000), poz(20, 0, false, 0, 20001),
              poz(30, 0, false, 0, 20002)},
             false,
             {{0, 1, 0}, {3, 3, 1}}},
            {"standing at the end of the data is an open stop",
             {poz(0, 50, true, 0), poz(1, 0, false, 2000), poz(20, 0, false, 2000)},
             false,
             {{1, 2, 1}}},
            {"ignition only: towed with the ignition off stands, idling never does",
             {poz(0, 40, false, 0), poz(1, 40, false, 700), poz(2, 0, true, 700),
              poz(30, 0, true, 700)},
             true,
             {{0, 1, 0}}},
            {"no positions, no episodes", {}, false, {}},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(postoje(p.pozycje, 5, 5, p.tylkoZaplon), p.oczekiwane) << p.nazwa;
}

TEST(ObslJazdaPostoj, StopLookupAndDuration)
{
    const std::vector<TRekZdarzenieStare> p = {poz(0, 50, true, 0), poz(1, 0, false, 2000),
                                               poz(11, 0, false, 2000), poz(12, 50, true, 4000),
                                               poz(13, 0, false, 5000), poz(20, 0, false, 5000)};
    TOObslJazdaPostoj o;
    o.Pozycje = &p;
    // An open stop is measured up to the current time, so the clock is fixed at minute 60 to make
    // the result repeatable.
    TOObslJazdaPostoj::ustawZegar([] { return kStart + 60 * kMinuta; });
    o.WyznaczPostoje(5, 5, false);
    ASSERT_EQ(o.Epizody.size(), 2u);
    // Any index within a stop, ends included, answers with the length of the whole stop: 11 - 1 =
    // 10 minutes for the closed one and 60 - 13 = 47 for the open one. Index 6 is one past the
    // last position and is simply no stop.
    const struct
    {
        int indeks;
        bool postoj;
        double minuty;
    } oczekiwane[] = {{0, false, 0}, {1, true, 10}, {2, true, 10}, {3, false, 0},
                      // the open stop counts up to the clock, not to its last position
                      {4, true, 47},  {5, true, 47}, {6, false, 0}};
    for (const auto &c : oczekiwane) {
        // No valid length is negative, so a call that reports a stop without setting the time
        // fails the comparison.
        TDateTime d = -1;
        EXPECT_EQ(o.CzyPostoj(c.indeks), c.postoj) << c.indeks;
        EXPECT_EQ(o.CzasPostoju(c.indeks, d), c.postoj) << c.indeks;
        if (c.postoj) {
            EXPECT_NEAR(d / kMinuta, c.minuty, 1e-6) << c.indeks;
        }
    }
    // The clock belongs to the class, not to the object, and the lambda would otherwise stay in
    // force for later tests.
    TOObslJazdaPostoj::ustawZegar({});
}

TEST(ObslJazdaPostoj, ThreeKindSegments)
{
    struct Przypadek
    {
        const char *nazwa;
        std::vector<TRekZdarzenieStare> pozycje;
        std::vector<std::pair<int, int>> oczekiwane; // kind, last index
    };
    // One second expressed in minutes, the unit poz expects.
    const double s = 1.0 / 60;
    // Kind 0 is ignition off, 1 standing with it on, 2 driving. The position where the kind
    // changes still closes the earlier segment: in the second case the ignition comes on at index
    // 1, yet that index ends the off segment and the drive ends at 3. In the first case the drive
    // lasts only 40 s, so it and both neighbours become one segment up to index 5.
    const Przypadek przypadki[] = {
            {"a 40 s drive between two off stretches is merged into one off segment",
             {poz(0, 0, false), poz(10, 0, false), poz(11, 30, true), poz(11 + 20 * s, 30, true),
              poz(11 + 40 * s, 0, false), poz(20, 0, false)},
             {{0, 5}}},
            {"off, drive, off each long enough stay three",
             {poz(0, 0, false), poz(10, 50, true), poz(20, 50, true), poz(30, 0, false),
              poz(40, 0, false)},
             {{0, 1}, {2, 3}, {0, 4}}},
            {"standing with the counter running 2 km is driving",
             {poz(0, 50, true, 0, 0), poz(10, 0, true, 0, 0), poz(11, 0, true, 0, 0),
              poz(12, 0, true, 0, 0), poz(13, 0, true, 0, 2000), poz(14, 0, true, 0, 2000),
              poz(15, 0, true, 0, 2000), poz(30, 50, true, 0, 2000)},
             {{2, 7}}},
            {"a kind-1 segment of 3 positions checks its first against its last counter",
             {poz(0, 50, true, 0, 0), poz(10, 0, true, 0, 0), poz(15, 0, true, 0, 5000),
              poz(30, 50, true, 0, 5000)},
             {{2, 1}, {1, 3}}},
            {"fewer than 2 positions give nothing", {poz(0, 0, false)}, {}},
    };
    for (const Przypadek &p : przypadki) {
        TOObslJazdaPostoj o;
        o.Pozycje = &p.pozycje;
        o.WyznaczOdcinki();
        std::vector<std::pair<int, int>> w;
        for (const TRekOdcinek &e : o.Epizody)
            w.emplace_back(e.Rodzaj, e.OstatniIndeks);
        EXPECT_EQ(w, p.oczekiwane) << p.nazwa;
    }
}

TEST(Obsl_DetekcjaTankowan, EpisodesFromTheMarks)
{
    std::vector<TRekZdarzenieStare> p;
    // The level rises from 41 to 90 at index 2 and falls from 88 to 60 after index 3.
    const double paliwo[] = {40, 41, 90, 88, 60, 59};
    for (int i = 0; i < 6; ++i) {
        p.push_back(poz(i, 0, true));
        p.back().UstawPaliwoBDZ(paliwo[i]);
    }
    p[0].UstawSP1(1); // no level before the first position: no episode
    p[2].UstawSP1(1);
    p[3].UstawSP2(1);
    p[5].UstawSP2(1); // no level after the last one
    TOObsl_DetekcjaTankowan d;
    d.Pozycje = &p;
    d.ZbierzEpizody();
    // Four positions are marked but two give episodes, as a level is needed on both sides. An SP1
    // mark compares the previous position with its own, 41 and 90; an SP2 mark compares its own
    // with the next, 88 and 60.
    ASSERT_EQ(d.Epizody.size(), 2u);
    EXPECT_EQ(d.Epizody[0].Indeks, 2);
    EXPECT_EQ(d.Epizody[0].Rodzaj, 1);
    EXPECT_EQ(d.Epizody[0].PoziomPrzed, 41);
    EXPECT_EQ(d.Epizody[0].PoziomPo, 90);
    EXPECT_EQ(d.Epizody[1].Indeks, 3);
    EXPECT_EQ(d.Epizody[1].Rodzaj, 2);
    EXPECT_EQ(d.Epizody[1].PoziomPrzed, 88);
    EXPECT_EQ(d.Epizody[1].PoziomPo, 60);
    // The result points into Epizody itself, so it should not be held across a call that adds to
    // or clears the list.
    EXPECT_EQ(d.EpizodPozycji(2), &d.Epizody[0]);
    EXPECT_EQ(d.EpizodPozycji(1), nullptr);
    EXPECT_EQ(d.EpizodPozycji(5), nullptr);
    // collecting again appends: the caller clears first
    d.ZbierzEpizody();
    EXPECT_EQ(d.Epizody.size(), 4u);
    d.Przygotuj();
    EXPECT_TRUE(d.Epizody.empty());
}
