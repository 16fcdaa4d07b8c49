// The rework of a vehicle's events before the trips rows: short drives and stops absorbed (limits
// inclusive), minimum area stays, short area exits bridged only where every event of the gap has
// a free area slot (by time or by the GPS distance rule), the midnight cut and the period
// boundaries.
#include "reporting/trips/EV_PrzejazdyZdarzenia.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"

#include <gtest/gtest.h>

#include <cmath>

#include <initializer_list>
#include <random>
#include <utility>

namespace {

using R = TRekZdarzenie;
using EV_PrzejazdyZdarzenia::ListaZdarzen;
constexpr double kDzien = 46091; // a Tuesday
constexpr double kMinuta = 1.0 / 1440;
constexpr double kSekunda = 1.0 / 86400;

// kZwykle is an event without a change of state. It belongs to the drive or stop that began before
// it.
enum Rodzaj { kZwykle, kJazda, kPostoj };

// Minutes are counted from the midnight of kDzien and may pass 1440: 1450 is ten past midnight on
// the next day.
R ev(double minuta, Rodzaj rodzaj = kZwykle)
{
    R r;
    r.UstawSN(100);
    r.UstawCzas(kDzien + minuta * kMinuta);
    // a flag the thinning keeps, so the passes' own effect is what the tests see
    r.UstawFlage1(R::F1_Pomiar, true);
    if (rodzaj != kZwykle) {
        r.UstawFlage1(R::F1_StanJazdy, true);
        r.UstawFlage1(R::F1_Jazda, rodzaj == kJazda);
    }
    return r;
}

// The ids fill the area slots from 1 and the remaining slots stay free. With zmiana false the
// event merely lies inside a stay or a gap. The counter is the GPS distance in metres that the
// 1000 m rule compares.
R obs(double minuta, std::initializer_list<std::int32_t> ids, bool zmiana = true,
      std::int32_t licznik = 0)
{
    R r = ev(minuta);
    int k = 1;
    for (std::int32_t id : ids)
        r.UstawObszar(k++, id);
    r.UstawFlage1(R::F1_ZmianaObszaru, zmiana);
    r.UstawLicznik1(licznik);
    return r;
}

// The segment starts of the list as (minute, kind).
std::vector<std::pair<int, Rodzaj>> granice(const ListaZdarzen &list)
{
    // A segment is given by its start alone, as it lasts until the next start. An absorbed segment
    // therefore shows as two starts missing: its own and that of the segment after it.
    std::vector<std::pair<int, Rodzaj>> r;
    for (const R &e : list)
        if (EV_PrzejazdyZdarzenia::PoczatekJazdy(e) || EV_PrzejazdyZdarzenia::PoczatekPostoju(e))
            r.emplace_back(int(std::lround((e.Czas() - kDzien) / kMinuta)),
                           EV_PrzejazdyZdarzenia::PoczatekJazdy(e) ? kJazda : kPostoj);
    return r;
}

TEST(TripsEventPreparation, ShortDrivesAndStopsTable)
{
    using G = std::vector<std::pair<int, Rodzaj>>;
    struct Przypadek
    {
        const char *nazwa;
        bool jazdy;
        int limit;
        ListaZdarzen zdarzenia;
        G wynik;
    };
    // In the first entry the drive from 630 to 632 goes, and the stop from 632 no longer counts as
    // a new one, so a single stop runs from 600 to 660. A drive still open at the end of the list
    // has no length to judge and is kept.
    const std::vector<Przypadek> przypadki = {
            {"a 2-minute drive under a limit of 3 leaves one stop", true, 3,
             {ev(600, kPostoj), ev(630, kJazda), ev(631), ev(632, kPostoj), ev(660, kJazda)},
             {{600, kPostoj}, {660, kJazda}}},
            {"a drive of exactly the limit is absorbed", true, 3,
             {ev(600, kPostoj), ev(630, kJazda), ev(633, kPostoj), ev(660, kJazda)},
             {{600, kPostoj}, {660, kJazda}}},
            {"a 4-minute drive stays", true, 3,
             {ev(600, kPostoj), ev(630, kJazda), ev(634, kPostoj), ev(660, kJazda)},
             {{600, kPostoj}, {630, kJazda}, {634, kPostoj}, {660, kJazda}}},
            {"a drive with no stop after it stays", true, 3,
             {ev(600, kPostoj), ev(630, kJazda), ev(631)},
             {{600, kPostoj}, {630, kJazda}}},
            {"the limit 0 changes nothing", true, 0,
             {ev(600, kPostoj), ev(630, kJazda), ev(631, kPostoj)},
             {{600, kPostoj}, {630, kJazda}, {631, kPostoj}}},
            {"a 5-minute stop under a limit of 5 is absorbed", false, 5,
             {ev(600, kJazda), ev(630, kPostoj), ev(635, kJazda), ev(660, kPostoj)},
             {{600, kJazda}, {660, kPostoj}}},
            {"a 6-minute stop stays", false, 5,
             {ev(600, kJazda), ev(630, kPostoj), ev(636, kJazda), ev(660, kPostoj)},
             {{600, kJazda}, {630, kPostoj}, {636, kJazda}, {660, kPostoj}}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The passes change the list in place, while the table entry is const, so a copy is worked
        // on.
        ListaZdarzen l = c.zdarzenia;
        if (c.jazdy)
            EV_PrzejazdyZdarzenia::PomijajKrotkieJazdy(l, c.limit);
        else
            EV_PrzejazdyZdarzenia::PomijajKrotkiePostoje(l, c.limit);
        EXPECT_EQ(granice(l), c.wynik);
        // the absorbed events take the state of the segment they now belong to
        for (const R &e : l)
            if (!e.Flaga1(R::F1_StanJazdy) && c.limit > 0 && c.wynik.size() == 2u) {
                // With the stop of 630 to 635 absorbed, the events at 630 and 635 are no longer
                // starts and must read as driving, like the drive from 600 that now runs through
                // them. Left as they were, the event at 630 would still say stop.
                EXPECT_EQ(e.Flaga1(R::F1_Jazda), c.wynik.front().second == kJazda);
            }
    }
}

// The area-change events of the list as (minute, first two area ids).
std::vector<std::vector<std::int32_t>> zmianyObszarow(const ListaZdarzen &list)
{
    std::vector<std::vector<std::int32_t>> r;
    for (const R &e : list)
        if (e.Flaga1(R::F1_ZmianaObszaru))
            r.push_back({int(std::lround((e.Czas() - kDzien) / kMinuta)), e.Obszar(1),
                         e.Obszar(2)});
    return r;
}

TEST(TripsEventPreparation, ShortAreaExitsTable)
{
    using Z = std::vector<std::vector<std::int32_t>>;
    struct Przypadek
    {
        const char *nazwa;
        ListaZdarzen zdarzenia;
        Z wynik;
        bool wszystkieW7;
    };
    // The flag wszystkieW7 asks for more than the list of changes: the events inside a bridged gap
    // must hold area 7 as well, which is why each of them needs a free slot.
    const std::vector<Przypadek> przypadki = {
            {"a 4-minute exit with free slots is bridged",
             {obs(600, {7}), obs(610, {}), obs(612, {}, false), obs(614, {7}), obs(700, {})},
             {{600, 7, 0}, {700, 0, 0}},
             true},
            {"an event of the gap with all four slots taken keeps the exit",
             {obs(600, {7}), obs(610, {}), obs(612, {1, 2, 3, 4}, false), obs(614, {7}),
              obs(700, {})},
             {{600, 7, 0}, {610, 0, 0}, {614, 7, 0}, {700, 0, 0}},
             false},
            {"a 6-minute exit stays",
             {obs(600, {7}), obs(610, {}, true, 5000), obs(616, {7}, true, 8000), obs(700, {})},
             {{600, 7, 0}, {610, 0, 0}, {616, 7, 0}, {700, 0, 0}},
             false},
            {"a longer exit within 1000 m of GPS distance is bridged",
             {obs(600, {7}), obs(610, {}, true, 5000), obs(630, {7}, true, 5999), obs(700, {})},
             {{600, 7, 0}, {700, 0, 0}},
             true},
            {"1000 m or more is a real exit",
             {obs(600, {7}), obs(610, {}, true, 5000), obs(630, {7}, true, 6000), obs(700, {})},
             {{600, 7, 0}, {610, 0, 0}, {630, 7, 0}, {700, 0, 0}},
             false},
            {"the bridged area goes before the smaller ids",
             {obs(600, {9, 7}), obs(610, {9}), obs(612, {9, 7}), obs(700, {})},
             {{600, 9, 7}, {700, 0, 0}},
             true},
            {"an area never entered again is no exit to bridge",
             {obs(600, {7}), obs(610, {})},
             {{600, 7, 0}, {610, 0, 0}},
             false},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ListaZdarzen l = c.zdarzenia;
        // The limit is 5 minutes, and either rule is enough to bridge. The exit from 610 to 616 is
        // too long and also covers 8000 - 5000 = 3000 m, so it stays. The one from 610 to 630 is
        // longer still but covers 999 m and is bridged; at 1000 m it is not.
        EV_PrzejazdyZdarzenia::PomijajKrotkieOpuszczenia(l, 5);
        // Bridging takes away both changes, the exit and the return. What remains is the entry at
        // 600 and the final exit at 700.
        EXPECT_EQ(zmianyObszarow(l), c.wynik);
        if (c.wszystkieW7) {
            for (const R &e : l) {
                // The exit at 700 rightly has no area 7, so the check ends one minute before it,
                // clear of any rounding of the time.
                if (e.Czas() >= kDzien + 699 * kMinuta)
                    break;
                // Either slot will do, since area 9 shares the events in one of the entries.
                EXPECT_TRUE(e.Obszar(1) == 7 || e.Obszar(2) == 7) << e.Czas();
            }
        }
    }
}

TEST(TripsEventPreparation, MinimumAreaStays)
{
    // The minimum is looked up by area id in minutes, and 0 means that the area has none.
    auto minimum = [](std::int32_t a) { return a == 7 ? 10 : 0; };
    // 8 minutes in area 7 with a minimum of 10: the stay goes
    ListaZdarzen l = {obs(600, {7}), obs(604, {7}, false), obs(608, {}), obs(700, {3})};
    EV_PrzejazdyZdarzenia::MinimalneCzasyPobytow(l, minimum);
    for (const R &e : l)
        EXPECT_NE(e.Obszar(1), 7);
    // The entry at 600 remains a change, now into no area. The exit at 608 is no change any more,
    // because the event before it has no area either.
    EXPECT_EQ(zmianyObszarow(l), (std::vector<std::vector<std::int32_t>>{{600, 0, 0}, {700, 3, 0}}));
    // 12 minutes stay, and an area with no minimum always stays
    l = {obs(600, {7}), obs(612, {}), obs(620, {3}), obs(621, {})};
    // The stay of 12 minutes passes the minimum of 10. Area 3 is left after one minute and is
    // kept, as its minimum is 0.
    EV_PrzejazdyZdarzenia::MinimalneCzasyPobytow(l, minimum);
    EXPECT_EQ(zmianyObszarow(l), (std::vector<std::vector<std::int32_t>>{
                                         {600, 7, 0}, {612, 0, 0}, {620, 3, 0}, {621, 0, 0}}));
}

TEST(TripsEventPreparation, MidnightSplit)
{
    // a drive from 23:50 to 00:40 whose first event after midnight is at `po`
    auto lista = [](double po) {
        // The refuelling flag is an extra one that has nothing to do with driving, so it shows
        // which of the two events keeps the original flags after the cut.
        R e = ev(1440 + po);
        e.UstawFlage1(R::F1_Tankowanie, true);
        return ListaZdarzen{ev(1430, kJazda), ev(1435), e, ev(1440 + 40, kPostoj)};
    };
    ListaZdarzen l = lista(10);
    EV_PrzejazdyZdarzenia::PodzielOPolnocy(l);
    ASSERT_EQ(l.size(), 5u);
    // Both middle starts fall in minute 1450. The event itself becomes a stop and its copy, one
    // second later, a drive, so a stop of one second separates the parts before and after.
    EXPECT_EQ(granice(l), (std::vector<std::pair<int, Rodzaj>>{
                                  {1430, kJazda}, {1450, kPostoj}, {1450, kJazda}, {1480, kPostoj}}));
    const R &e = l[2], &kopia = l[3];
    EXPECT_NEAR((kopia.Czas() - e.Czas()) * 86400, 1.0, 1e-3);
    EXPECT_TRUE(e.Flaga1(R::F1_Tankowanie)) << "the event keeps its own flags";
    // If the copy kept the refuelling flag, the same refuelling would stand in the list twice.
    EXPECT_EQ(kopia.Flagi1(), (1u << R::F1_StanJazdy) | (1u << R::F1_Jazda))
            << "the copy's flag words are cleared";
    EXPECT_EQ(kopia.Flagi2(), 0u);
    EXPECT_EQ(kopia.Flagi3(), 0u);

    l = lista(35);
    EV_PrzejazdyZdarzenia::PodzielOPolnocy(l);
    EXPECT_EQ(l.size(), 4u) << "35 minutes after midnight is too late to cut";
    EXPECT_EQ(granice(l), (std::vector<std::pair<int, Rodzaj>>{{1430, kJazda}, {1480, kPostoj}}));

    // a stop over midnight is cut the same way, into stop, drive, stop
    l = {ev(1400, kPostoj), ev(1445), ev(1500, kJazda)};
    EV_PrzejazdyZdarzenia::PodzielOPolnocy(l);
    // The inserted segment has the opposite kind to the one being cut. Otherwise two stops would
    // follow each other with nothing between them.
    EXPECT_EQ(granice(l), (std::vector<std::pair<int, Rodzaj>>{
                                  {1400, kPostoj}, {1445, kJazda}, {1445, kPostoj}, {1500, kJazda}}));
    // no segment before the first event: nothing to cut
    l = {ev(1430), ev(1445)};
    EV_PrzejazdyZdarzenia::PodzielOPolnocy(l);
    EXPECT_EQ(l.size(), 2u);
}

// The cut is made in place; on random days of drives and stops it must give exactly what the
// rule gives taken as one pass into a new list.
TEST(TripsEventPreparation, MidnightSplitInPlaceEqualsTheOnePassRule)
{
    // The list is taken by value and the result built separately, so the check on the previous
    // event reads the original times even after a cut.
    const auto rule = [](ListaZdarzen list) {
        // t is the start of the running segment and k its kind, true for a drive. While t is 0 no
        // segment has begun and nothing can be cut.
        double t = 0;
        bool k = false;
        ListaZdarzen out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            R &e = list[i];
            bool cut = false;
            if (e.Flaga1(R::F1_StanJazdy)) {
                t = e.Czas();
                k = e.Flaga1(R::F1_Jazda);
            } else if (t > 0 && i > 0) {
                const double czas = e.Czas();
                const std::int64_t h = velmo::msOfDay(czas) / 60000;
                // h is the whole minutes since midnight. For a drive from 23:50 and an event at
                // 00:10, h is 10 and the segment is 20 minutes old. 20 is more than 10, so it
                // began before midnight and is cut. From 00:30 on, h is no longer under 30.
                cut = velmo::dayNumber(czas) > velmo::dayNumber(list[i - 1].Czas()) && h < 30
                      && Robocze::RoznicaMinut(czas - t) > h;
            }
            out.push_back(e);
            if (!cut)
                continue;
            out.back().UstawFlage1(R::F1_StanJazdy, true);
            out.back().UstawFlage1(R::F1_Jazda, !k);
            // The copy is taken after the event has become a start, and all its other fields come
            // along. Its time and flags are then replaced.
            R copy = out.back();
            copy.UstawCzas(e.Czas() + kSekunda);
            // Twenty bytes in steps of four are five 32-bit words, beginning with Flagi1. The two
            // state flags lie in the first of them, so they have to be set after this loop.
            for (std::size_t off = R::kOffsetFlagi1; off < R::kOffsetFlagi1 + 20; off += 4)
                copy.zapisz(off, std::uint32_t(0));
            copy.UstawFlage1(R::F1_StanJazdy, true);
            copy.UstawFlage1(R::F1_Jazda, k);
            out.push_back(copy);
            // The old kind goes on from the copy, so k stays and t alone moves. A segment over
            // several midnights can then be cut again at the next one.
            t = copy.Czas();
        }
        return out;
    };
    // The seed is fixed and the standard defines the output of mt19937, so the same days are
    // tested in each run.
    std::mt19937 rng(2024);
    int cuts = 0;
    for (int round = 0; round < 200; ++round) {
        ListaZdarzen l;
        double minute = double(rng() % 1440);
        const int n = int(rng() % 200);
        for (int i = 0; i < n; ++i) {
            // mostly minutes apart, now and then hours, so that midnights fall at any place
            minute += rng() % 10 ? double(rng() % 20) : double(rng() % 600);
            // Six events in eight change no state. Segments are then long enough to reach over
            // midnight often.
            const unsigned kind = rng() % 8;
            R e = ev(minute, kind == 0 ? kJazda : kind == 1 ? kPostoj : kZwykle);
            // The random flag and counter give the final comparison something to notice if the cut
            // were to lose or mix up fields that it should leave alone.
            e.UstawFlage1(R::F1_Tankowanie, rng() % 5 == 0);
            e.UstawLicznik1(std::int32_t(rng()));
            l.push_back(e);
        }
        // The expected list must be taken first, because PodzielOPolnocy overwrites l.
        const ListaZdarzen expected = rule(l);
        // A cut adds exactly one event, so the growth of the list is the number of cuts.
        cuts += int(expected.size() - l.size());
        EV_PrzejazdyZdarzenia::PodzielOPolnocy(l);
        ASSERT_EQ(l.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < l.size(); ++i)
            ASSERT_TRUE(l[i] == expected[i]) << "round " << round << ", event " << i;
    }
    // Without this count the comparison would also succeed on days in which nothing was cut.
    EXPECT_GT(cuts, 100) << "the fixture must cut often";
}

TEST(TripsEventPreparation, PeriodBoundariesOnlyWithAStart)
{
    EV_PrzejazdyZdarzenia::TOpcjePrzygotowania o;
    o.WejsciaWirtualne = false;
    auto ileGranic = [](const ListaZdarzen &l) {
        int n = 0;
        // The flags add as 0 or 1, and an event with both would count twice. The sum is thus the
        // number of boundaries, not of marked events.
        for (const R &e : l)
            n += e.Flaga1(R::F1_PoczatekOkresu) + e.Flaga1(R::F1_KoniecOkresu);
        return n;
    };
    ListaZdarzen l = {ev(600, kPostoj), ev(700), ev(800, kJazda)};
    // A start of 0 means that there is none. The end at 750 is then left out too, though it lies
    // between two events.
    EV_PrzejazdyZdarzenia::Przygotuj(l, o, 0, kDzien + 750 * kMinuta);
    EXPECT_EQ(ileGranic(l), 0);
    // Przygotuj works in place, so the second call needs a fresh list.
    l = {ev(600, kPostoj), ev(700), ev(800, kJazda)};
    // With the start at 650 and the end at 750 both boundaries fall between events, and one mark
    // for each is expected.
    EV_PrzejazdyZdarzenia::Przygotuj(l, o, kDzien + 650 * kMinuta, kDzien + 750 * kMinuta);
    EXPECT_EQ(ileGranic(l), 2);
}

} // namespace
