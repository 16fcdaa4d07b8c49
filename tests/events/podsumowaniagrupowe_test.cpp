// Per-period summaries of a vehicle's events and the joining of daily sums.
#include "ZdarzeniaTestowe.h"

#include "events/PodsumowaniaGrupowe.h"
#include "events/PomoceEV.h"

#include <gtest/gtest.h>

using namespace velmo::test;
using EVObliczenia::ListaPodsumowan;
using Z = TRekZdarzenie;

namespace {

// Events one minute apart, each driving 1 km further, in the named periods.
std::vector<Z> okresy(std::initializer_list<const char *> names)
{
    std::vector<Z> out;
    int i = 0;
    for (const char *n : names) {
        // Each event states a drive, so every interval between neighbours is one minute and 1000 m
        // of driving, or 60 km/h.
        out.push_back(Zd(i * 60.0, kStan | kJazda | kKraj, i * 1000).okres(n).gps(50));
        ++i;
    }
    return out;
}

// The default period, from day 0 to day 1e9, takes in the events of a test whatever their time.
void grupuj(std::vector<Z> &events, ListaPodsumowan &list, TDateTime from = 0, TDateTime to = 1e9)
{
    EVObliczenia::PodsumowaniaWgGrup(events, list, {}, {}, from, to);
}

// One vehicle's sum for one day under a group name, with an hour of driving. The identifiers stay
// 0 unless a test writes them.
TRekSumaDzienna2 suma(std::int32_t sn, std::int64_t day, const char *group, std::int32_t pd,
                      std::int32_t distance = 0)
{
    TRekSumaDzienna2 r;
    r.UstawSN(sn);
    r.UstawDzien(std::int32_t(day));
    // The reset has to come before the setters, since it would clear the distance.
    EVObliczenia::ZerujPodsumowanie(r.Podsumowanie);
    r.Podsumowanie.UstawNazwaGrupy(group);
    r.Podsumowanie.UstawProcentDanych(pd);
    r.Podsumowanie.UstawDystans(distance);
    r.Podsumowanie.UstawCzasJazdy(1.0 / 24);
    return r;
}

} // namespace

TEST(PodsumowaniaWgGrup, OnlyTheUndefinedPeriodGivesNoSummary)
{
    // Both the word and an empty name count as no period. The same three events named Praca give a
    // summary of two intervals, 2000 m.
    for (const char *name : {"Niezdefiniowany", ""}) {
        auto events = okresy({name, name, name});
        ListaPodsumowan list;
        grupuj(events, list);
        EXPECT_TRUE(list.empty()) << name;
    }
    auto events = okresy({"Praca", "Praca", "Praca"});
    ListaPodsumowan list;
    grupuj(events, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Dystans(), 2000);
}

TEST(PodsumowaniaWgGrup, AlternatingPeriodsGiveOneSummaryEach)
{
    // Summaries are kept by name in order of first appearance, so the second run of A is added to
    // the first summary and not to a third one. A then starts at event 0 and ends at event 8, with
    // B's time lying in between.
    auto events = okresy({"A", "A", "A", "B", "B", "B", "A", "A", "A"});
    ListaPodsumowan list;
    grupuj(events, list);
    ASSERT_EQ(list.size(), 2u);
    const auto &a = *list[0];
    const auto &b = *list[1];
    EXPECT_EQ(a.NazwaGrupy(), "A");
    EXPECT_EQ(b.NazwaGrupy(), "B");
    EXPECT_EQ(a.Poczatek(), events[0].Czas());
    EXPECT_EQ(a.Koniec(), events[8].Czas());
    EXPECT_EQ(b.Poczatek(), events[3].Czas());
    EXPECT_EQ(b.Koniec(), events[6].Czas());
    // a run reaches the next period's first event
    EXPECT_EQ(a.Dystans(), 3000 + 2000);
    // B runs from event 3 to event 6, the first event of the next A, hence three intervals. The
    // first run of A likewise reaches event 3, which gives A 3 + 2 minutes of driving, and the
    // closing runs have no next event to reach.
    EXPECT_EQ(b.Dystans(), 3000);
    EXPECT_EQ(a.MinutyJazdy(), 5);
    EXPECT_EQ(a.SredniGPS(), 50);
    EXPECT_EQ(a.ProcentDanych(), 100);
    EXPECT_EQ(a.SredniaPredkosc(), 60);
    EXPECT_EQ(a.CzasOkresu(), 0) << "a group summary has no period time";
    EXPECT_EQ(a.Pierwszy(), 0);
}

TEST(PodsumowaniaWgGrup, TrailingSingleEventAddsNothing)
{
    // The run of A ends at the single B, 3000 m from its start. B has no interval of its own, but
    // its summary is still made.
    auto events = okresy({"A", "A", "A", "B"});
    ListaPodsumowan list;
    grupuj(events, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Dystans(), 3000);
    const auto &b = *list[1];
    EXPECT_EQ(b.Dystans(), 0);
    // Pierwszy still 1 means that nothing has been added yet; in the test above it is 0 once a run
    // has been joined. The 100 for gps and data share are what such an untouched summary shows.
    EXPECT_EQ(b.Pierwszy(), 1);
    EXPECT_EQ(b.SredniGPS(), 100);
    EXPECT_EQ(b.ProcentDanych(), 100);
}

TEST(PodsumowaniaWgGrup, PeriodLimits)
{
    auto events = okresy({"A", "A", "A", "A", "B", "B"});
    // Both limits are included. A goes from event 1 to event 4, the first B, which is 3000 m; B is
    // left with event 4 alone, because event 5 lies past the limit.
    ListaPodsumowan list;
    // from the second event to the fifth: the run of A ends at the first B, B has one event
    grupuj(events, list, events[1].Czas(), events[4].Czas());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Poczatek(), events[1].Czas());
    EXPECT_EQ(list[0]->Dystans(), 3000);
    EXPECT_EQ(list[1]->Dystans(), 0);
}

TEST(PolaczSumyDzienne, WholeSumDataCoverage)
{
    struct Case
    {
        std::vector<std::int32_t> percentages;
        // Distance in days from the first day to the bound, which is itself left out. The first
        // case adds 5 * 100 + 2 * 50 = 600 and divides by 7 days, which truncates to 85. In the
        // second the eighth day falls on the bound and is left out, giving 700 / 7. In the third
        // the bound equals the first day: no days are joined, and the share is 0.
        int lastAfterFirst;
        std::int32_t expected;
    } cases[] = {{{100, 100, 100, 100, 100, 50, 50}, 7, 85},
                 {{100, 100, 100, 100, 100, 100, 100, 100}, 7, 100},
                 {{100}, 0, 0}};
    const std::int64_t first = 45292;
    for (const Case &c : cases) {
        std::vector<TRekSumaDzienna2> list;
        for (std::size_t d = 0; d < c.percentages.size(); ++d)
            list.push_back(suma(1001, first + std::int64_t(d), "ALL", c.percentages[d], 1000));
        EVObliczenia::PolaczSumyDzienne(list, first, first + c.lastAfterFirst, false, true);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Podsumowanie.ProcentDanych(), c.expected);
        EXPECT_EQ(list[0].Podsumowanie.NazwaGrupy(), "ALL");
        // The joined record stands for no single day: its day is 0, and Slowo8 is 1.
        EXPECT_EQ(list[0].Dzien(), 0);
        EXPECT_EQ(list[0].Slowo8(), 1);
        // the days joined are the days divided by: the last day is not one of them
        EXPECT_EQ(list[0].Podsumowanie.Dystans(),
                  1000
                          * std::int32_t(std::min<std::size_t>(c.percentages.size(),
                                                               std::size_t(c.lastAfterFirst))));
    }
}

TEST(PolaczSumyDzienne, GroupSumsByIdentifierIncludingZero)
{
    std::vector<TRekSumaDzienna2> list;
    list.push_back(suma(1001, 45292, "ALL", 100, 3000));
    TRekSumaDzienna2 withFive = suma(1001, 45292, "Kierowca", 80, 1000);
    // Identifier 1 becomes 5 while identifier 2 stays 0, so this record belongs to two identifiers
    // and is counted under both.
    PomoceEV::ZapiszWartosc32(withFive.Podsumowanie, 1, 5);
    list.push_back(withFive);
    list.push_back(suma(1001, 45292, "Brak", 60, 500)); // both identifiers 0
    list.push_back(suma(1002, 45292, "ALL", 100, 7000));
    // The list is replaced by its joined records: for each vehicle the ALL sum first, then one sum
    // for each identifier. ALL records stay out of the identifier sums, so vehicle 1002, which has
    // nothing else, gives one record.
    EVObliczenia::PolaczSumyDzienne(list, 45292, 45293, true, true);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].SN(), 1001);
    EXPECT_EQ(list[0].Podsumowanie.NazwaGrupy(), "ALL");
    EXPECT_EQ(list[0].Podsumowanie.Dystans(), 3000);
    EXPECT_EQ(list[1].Podsumowanie.IdGrupy(), 5);
    // An identifier's sum goes by its number, and the name of the daily record is not carried
    // over.
    EXPECT_EQ(list[1].Podsumowanie.NazwaGrupy(), "");
    EXPECT_EQ(list[1].Podsumowanie.Dystans(), 1000);
    EXPECT_EQ(list[1].Podsumowanie.ProcentDanych(), 80);
    // identifier 0: the record with both identifiers 0, and the one whose second identifier is 0
    EXPECT_EQ(list[2].Podsumowanie.IdGrupy(), 0);
    // 1000 from the record with identifier 5 and 500 from the one with both at 0; the data share
    // is (80 + 60) / 2 = 70.
    EXPECT_EQ(list[2].Podsumowanie.Dystans(), 1500);
    EXPECT_EQ(list[2].Podsumowanie.ProcentDanych(), 70);
    EXPECT_EQ(list[3].SN(), 1002);
    EXPECT_EQ(list[3].Podsumowanie.Dystans(), 7000);
}

TEST(PolaczSumyDzienne, RefuelsDayByDay)
{
    std::vector<TRekSumaDzienna2> list;
    for (int d = 0; d < 2; ++d) {
        TRekSumaDzienna2 r = suma(1001, 45292 + d, "ALL", 100);
        // Refuel 1 of each day: noon as the time, then a counter, then tenths of a litre, 400 and
        // 401, so that the two days can be told apart.
        r.Podsumowanie.UstawTankowanie(1, {45292 + d + 0.5, 1000 * d, std::int16_t(400 + d)});
        list.push_back(r);
    }
    EVObliczenia::PolaczSumyDzienne(list, 45292, 45294, false, true);
    ASSERT_EQ(list.size(), 1u);
    const auto &days = list[0].Podsumowanie.TankowaniaDni;
    // TankowaniaDni lists the refuels of the joined days in day order, beside the summary's own
    // short list checked below.
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].Litry10, 400);
    EXPECT_EQ(days[1].Litry10, 401);
    // the summary's own list took the first refuels too
    EXPECT_EQ(list[0].Podsumowanie.Tankowanie(2).Litry10, 401);
}

TEST(PolaczSumyDzienne, ACachedDayAfterThePeriodChangesNothing)
{
    // a period of three days, 45293..45295, joined with the day after it (45296) as the bound;
    // the days before and after it cached for other reports
    const std::int64_t first = 45293, after = 45296;
    // Builds the daily list with or without the days just outside the period. Those days carry
    // figures far from the inner ones, 50000 m against 1000, so that even one of them slipping
    // into a sum would show.
    const auto days = [&](bool withNeighbours) {
        std::vector<TRekSumaDzienna2> list;
        for (std::int64_t d = first - 1; d <= after; ++d) {
            // The period is half open: the first day is inside, the bound is not.
            const bool inside = d >= first && d < after;
            if (!inside && !withNeighbours)
                continue;
            TRekSumaDzienna2 all = suma(1001, d, "ALL", inside ? 90 : 100, inside ? 1000 : 50000);
            all.Podsumowanie.UstawTankowanie(
                    1, {double(d) + 0.5, 0, std::int16_t(inside ? 300 : 900)});
            list.push_back(all);
            // The driver record has an empty name and is known by identifier 5 alone; its
            // identifier 2 stays 0, which brings about the extra sum for identifier 0.
            TRekSumaDzienna2 driver = suma(1001, d, "", inside ? 80 : 10, inside ? 400 : 70000);
            PomoceEV::ZapiszWartosc32(driver.Podsumowanie, 1, 5);
            driver.Podsumowanie.UstawTankowanie(
                    1, {double(d) + 0.6, 0, std::int16_t(inside ? 200 : 800)});
            list.push_back(driver);
        }
        return list;
    };
    for (const bool groups : {false, true}) {
        SCOPED_TRACE(groups ? "per driver" : "whole vehicle");
        // Built anew for each pass, because joining overwrites the list it is given.
        std::vector<TRekSumaDzienna2> alone = days(false), cached = days(true);
        EVObliczenia::PolaczSumyDzienne(alone, first, after, groups, true);
        EVObliczenia::PolaczSumyDzienne(cached, first, after, groups, true);
        ASSERT_EQ(cached.size(), groups ? 3u : 1u); // ALL, driver 5 and identifier 0
        ASSERT_EQ(alone.size(), cached.size());
        // the whole sum: the three days' distance, their data share divided by three days
        EXPECT_EQ(cached[0].Podsumowanie.Dystans(), 3000);
        EXPECT_EQ(cached[0].Podsumowanie.ProcentDanych(), 90);
        // Record by record, the sums with the neighbouring days present must equal those without
        // them.
        for (std::size_t i = 0; i < cached.size(); ++i) {
            const TRekEV_PodsumowanieOgolne &a = alone[i].Podsumowanie, &c = cached[i].Podsumowanie;
            EXPECT_EQ(c.IdGrupy(), a.IdGrupy()) << i;
            EXPECT_EQ(c.Dystans(), a.Dystans()) << i;
            EXPECT_EQ(c.ProcentDanych(), a.ProcentDanych()) << i;
            EXPECT_DOUBLE_EQ(c.CzasJazdy(), a.CzasJazdy()) << i;
            // Sizes are asserted first; the loop then checks that no refuel of the bounding day or
            // later was taken in.
            ASSERT_EQ(c.TankowaniaDni.size(), a.TankowaniaDni.size()) << i;
            for (const TWpisTankowania &t : c.TankowaniaDni)
                EXPECT_LT(t.Czas, double(after)) << i;
        }
        if (groups) {
            EXPECT_EQ(cached[1].Podsumowanie.IdGrupy(), 5);
            // Three days of 400 m, with one refuel each; the share is 3 * 80 / 3 = 80.
            EXPECT_EQ(cached[1].Podsumowanie.Dystans(), 1200);
            EXPECT_EQ(cached[1].Podsumowanie.ProcentDanych(), 80);
            EXPECT_EQ(cached[1].Podsumowanie.TankowaniaDni.size(), 3u);
        } else {
            EXPECT_EQ(cached[0].Podsumowanie.TankowaniaDni.size(), 3u);
        }
    }
}
