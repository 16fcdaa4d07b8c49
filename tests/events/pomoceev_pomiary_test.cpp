// The live measures over small hand-made tails of light records, and the route-plan timing.
#include "events/PomoceEVPomiary.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

// Times are counted in days, so a minute is 1 / 1440 and midnight is a whole number.
constexpr TDateTime kDay = 46091; // 2026-03-10

// The defaults let a case name only what it is about: {631, 50} is a record at 10:31 with speed
// 50, ignition off, no flags and counter 0.
struct P
{
    double minute; // of kDay; negative: the day before
    int speed = 0;
    bool ignition = false;
    // Bit 0 marks a drive for the last-drive measure; 0x80 marks a live point for the distance.
    std::uint8_t flags = 0;
    // The distance counter: a measure adds up differences between neighbours, so the absolute
    // value is of no account.
    std::int32_t ll = 0;
};

// The records keep the order of the list. The cases write them oldest first, and the measures
// treat the last one as the newest.
std::vector<TRekZdarzenieLite> tail(std::initializer_list<P> points)
{
    std::vector<TRekZdarzenieLite> out;
    for (const P &p : points) {
        TRekZdarzenieLite r;
        r.UstawCzas(kDay + p.minute / 1440.0);
        // The speed is stored in one byte, so a case must keep it within 0 to 255.
        r.UstawPredkosc(static_cast<std::uint8_t>(p.speed));
        r.UstawWejscia(p.ignition ? 1 : 0);
        r.UstawFlagi(p.flags);
        r.UstawLL(p.ll);
        out.push_back(r);
    }
    return out;
}

// The one walk of the tracking windows gives what each routine gives.
void expectOneWalkAgrees(std::span<const TRekZdarzenieLite> t, const PomoceEV::TOknoPomiarow &w)
{
    // The separate routines serve as the reference for the combined one. Agreement alone does not
    // prove the numbers right; the tables of expected values do that.
    const PomoceEV::TPomiaryOgona all = PomoceEV::PomiaryOgona(t, w);
    std::int64_t total = 0, current = 0;
    TDateTime start = 0;
    // This call also fills total, and the ignition call below fills start and current, so each
    // must run before the values it writes are compared.
    EXPECT_EQ(all.Postoj, PomoceEV::CzasPostojuISuma(t, w, total));
    EXPECT_EQ(all.SumaPostojow, total);
    EXPECT_EQ(all.Zaplon, PomoceEV::CzasZaplonuIBiezacy(t, w, start, current));
    EXPECT_EQ(all.ZaplonBiezacy, current);
    EXPECT_EQ(all.StartZaplonu, start);
    EXPECT_EQ(all.OstatniaJazda, PomoceEV::CzasOstatniejJazdy(t, w));
    EXPECT_EQ(all.Dystans, PomoceEV::DystansOkna(t, w));
}

// A window from midnight of the given day; what lies before it is left out, apart from an ignition
// step that crosses midnight.
PomoceEV::TOknoPomiarow today()
{
    PomoceEV::TOknoPomiarow o;
    o.CalyOgon = false;
    o.Dzis = kDay;
    return o;
}

// A window of the last h hours, reaching back from the newest record and across midnight. With 0
// hours only the newest record is inside.
PomoceEV::TOknoPomiarow hours(int h)
{
    PomoceEV::TOknoPomiarow o;
    o.CalyOgon = true;
    o.Dzis = kDay;
    o.DlugoscOgona = h;
    return o;
}

} // namespace

TEST(LiveMeasures, StopTime)
{
    struct Case
    {
        const char *name;
        std::vector<TRekZdarzenieLite> tail;
        PomoceEV::TOknoPomiarow window;
        // Two different measures: stop is the length of the present stop up to the newest record,
        // total the sum of all standing steps in the window.
        std::int64_t stop, total;
    };
    // A step goes into the total when its older record stands, whatever the newer one does. In the
    // first case 600 to 631 gives 31, while the stop runs on to 633 and gives 33. Up to three
    // moving records in a row do not break a stop; four do.
    const Case cases[] = {
            {"the newest three move, the four before stand: from the oldest standing",
             tail({{600}, {610}, {620}, {630}, {631, 50}, {632, 50}, {633, 50}}), today(), 33, 31},
            {"four moving records end the walk",
             tail({{600}, {610}, {631, 50}, {632, 50}, {633, 50}, {634, 50}}), today(), 0, 10 + 21},
            {"a moving run inside a stop is jitter", tail({{500}, {510, 5}, {520}, {530}}), today(),
             30, 20},
            {"four moving records keep the start, the total goes on",
             tail({{400}, {450}, {500, 60}, {510, 60}, {520, 60}, {530, 60}, {540}, {560}}),
             today(), 20, 50 + 50 + 20},
            {"yesterday is outside today's window", tail({{-30}, {-20}, {10}, {20}}), today(), 10,
             10},
            {"but inside the last 24 hours", tail({{-30}, {-20}, {10}, {20}}), hours(24), 50, 50},
            {"a window of no hours holds the newest record only", tail({{-30}, {-20}, {10}, {20}}),
             hours(0), 0, 0},
            {"a vehicle on the move", tail({{600, 40}}), today(), 0, 0},
            {"a single standing record", tail({{600}}), today(), 0, 0},
            {"no records", {}, today(), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PomoceEV::CzasPostoju(c.tail, c.window), c.stop);
        // A start value that no case expects, so a routine that leaves the total unwritten is
        // caught.
        std::int64_t total = -1;
        EXPECT_EQ(PomoceEV::CzasPostojuISuma(c.tail, c.window, total), c.stop);
        EXPECT_EQ(total, c.total);
        expectOneWalkAgrees(c.tail, c.window);
    }
}

TEST(LiveMeasures, IgnitionTime)
{
    struct Case
    {
        const char *name;
        std::vector<TRekZdarzenieLite> tail;
        PomoceEV::TOknoPomiarow window;
        // Minutes is the sum over the window; current covers only the run that reaches the newest
        // record.
        std::int64_t minutes, current;
        TDateTime start;
    };
    // A step counts when its newer record has the ignition on and it is shorter than 45 minutes;
    // the older record's ignition does not matter. With 620 off, the step 620 to 630 still adds
    // 10, but 610 to 620 adds nothing and ends the current run: 10 + 2 = 12 of 22. The start is
    // the older end of the earliest counted step, or -1 when none counted.
    const Case cases[] = {
            {"two ignition records 50 minutes apart add nothing",
             tail({{600, 0, true}, {650, 0, true}}), today(), 0, 0, -1},
            {"steps shorter than 45 minutes to a record with the ignition on",
             tail({{600}, {610, 0, true}, {650, 0, true}, {660, 0, true}}), today(), 10 + 40 + 10,
             60, kDay + 600 / 1440.0},
            {"a step of exactly 45 minutes does not count", tail({{600, 0, true}, {645, 0, true}}),
             today(), 0, 0, -1},
            {"the newest run only is current",
             tail({{600, 0, true}, {610, 0, true}, {620}, {630, 0, true}, {632, 0, true}}), today(),
             10 + 10 + 2, 10 + 2, kDay + 600 / 1440.0},
            {"ignition off now: no current run", tail({{600, 0, true}, {610, 0, true}, {620}}),
             today(), 10, 0, kDay + 600 / 1440.0},
            {"the step over midnight counts, its start becomes 00:00",
             tail({{-10, 0, true}, {20, 0, true}, {30, 0, true}}), today(), 30 + 10, 40, kDay},
            {"with the whole tail the start stays where it is",
             tail({{-10, 0, true}, {20, 0, true}, {30, 0, true}}), hours(24), 40, 40,
             kDay - 10 / 1440.0},
            {"the walk ends past the window",
             tail({{-100, 0, true}, {-90, 0, true}, {-10, 0, true}, {20, 0, true}}), today(), 30,
             30, kDay},
            {"no records", {}, today(), 0, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Neither a possible start nor the -1 for none, so an unwritten result shows up. It is set
        // again before the second call for the same reason.
        TDateTime start = 7;
        EXPECT_EQ(PomoceEV::CzasZaplonu(c.tail, c.window, start), c.minutes);
        // The tolerance is in days and comes to less than a tenth of a millisecond.
        EXPECT_NEAR(start, c.start, 1e-9);
        std::int64_t current = -1;
        start = 7;
        EXPECT_EQ(PomoceEV::CzasZaplonuIBiezacy(c.tail, c.window, start, current), c.minutes);
        EXPECT_EQ(current, c.current);
        EXPECT_NEAR(start, c.start, 1e-9);
        expectOneWalkAgrees(c.tail, c.window);
    }
}

TEST(LiveMeasures, LastDriveAndDistance)
{
    // Of the two flagged records the newer one inside the window is the answer, here 08:20.
    const auto drives = tail({{-20, 0, false, 1}, {500, 0, false, 1}, {510}, {520}});
    EXPECT_DOUBLE_EQ(PomoceEV::CzasOstatniejJazdy(drives, today()), kDay + 500 / 1440.0);
    const auto stale = tail({{-20, 0, false, 1}, {510}});
    // No drive in the window gives 0, unlike the ignition start, where none is -1.
    EXPECT_EQ(PomoceEV::CzasOstatniejJazdy(stale, today()), 0);
    EXPECT_DOUBLE_EQ(PomoceEV::CzasOstatniejJazdy(stale, hours(24)), kDay - 20 / 1440.0);
    EXPECT_EQ(PomoceEV::CzasOstatniejJazdy({}, today()), 0);

    struct Case
    {
        const char *name;
        std::vector<TRekZdarzenieLite> tail;
        PomoceEV::TOknoPomiarow window;
        std::int64_t distance;
    };
    // Record times are given in minutes, so seconds have to be divided by 60.
    const double s100 = 100.0 / 60; // 100 seconds in minutes
    const double half = 0.5 / 60;   // half a second
    // A step is dropped when the counter rises too fast for the time passed. 1000 in 100 seconds
    // is 10 a second and counts, 1500 is 15 and does not. In the quarter-second steps the time is
    // taken as one second, so a rise of 10 passes and the next one of 11 is dropped. Unlike the
    // ignition time, a step over midnight is not part of today.
    const Case cases[] = {
            {"1000 within 100 seconds counts",
             tail({{600, 0, false, 0, 10}, {600 + s100, 0, false, 0, 1010}}), today(), 1000},
            {"1500 within 100 seconds does not",
             tail({{600, 0, false, 0, 10}, {600 + s100, 0, false, 0, 1510}}), today(), 0},
            {"a step under a second counts as one",
             tail({{600, 0, false, 0, 0},
                   {600 + half / 2, 0, false, 0, 10},
                   {600 + half, 0, false, 0, 21}}),
             today(), 10},
            {"a falling counter adds nothing",
             tail({{600, 0, false, 0, 500}, {610, 0, false, 0, 400}, {620, 0, false, 0, 405}}),
             today(), 5},
            {"a stored point to the first live one is skipped",
             tail({{600, 0, false, 0, 100},
                   {610, 0, false, 0x80, 105},
                   {620, 0, false, 0x80, 107}}),
             today(), 2},
            {"a live point to a stored one counts",
             tail({{600, 0, false, 0x80, 100}, {610, 0, false, 0, 105}}), today(), 5},
            {"only today's steps",
             tail({{-10, 0, false, 0, 100}, {10, 0, false, 0, 105}, {20, 0, false, 0, 107}}),
             today(), 2},
            {"the whole tail",
             tail({{-10, 0, false, 0, 100}, {10, 0, false, 0, 105}, {20, 0, false, 0, 107}}),
             hours(24), 7},
            {"one record", tail({{600, 0, false, 0, 100}}), today(), 0},
    };
    for (const Case &c : cases) {
        // There is no trace scope in this loop, so the name is attached to the message itself.
        EXPECT_EQ(PomoceEV::DystansOkna(c.tail, c.window), c.distance) << c.name;
        expectOneWalkAgrees(c.tail, c.window);
    }
    // The tables leave the drive flag unset, so these two tails bring the combined walk to a last
    // drive other than 0.
    expectOneWalkAgrees(drives, today());
    expectOneWalkAgrees(stale, hours(24));

    // a day of mixed points: drives, stops, ignition gaps, live and stored points
    std::vector<TRekZdarzenieLite> day;
    // A fixed seed keeps the mixed day the same from run to run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // A linear congruential generator; the unsigned type makes the overflow wrap in a defined way.
    // The low bits of such a generator repeat quickly, so the result is taken from bit 16 up and
    // lies in 0 to 32767.
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    // Three hours before midnight, so that the walk has to deal with the edge of today's window.
    double minute = -180;
    std::int32_t ll = 5000;
    for (int i = 0; i < 600; ++i) {
        // Steps of 0.5 to 4.5 minutes, and about one in forty an hour longer, which is beyond the
        // 45 minutes of the ignition measure.
        minute += 0.5 + next() % 5 + (next() % 40 == 0 ? 60 : 0);
        const bool moving = next() % 3 != 0;
        // The counter rises by 0 to 2 while moving and never falls; falling counters have their
        // own case above.
        ll += moving ? int(next() % 3) : 0;
        day.push_back(tail({{minute, moving ? 60 : 0, next() % 5 != 0,
                             std::uint8_t((moving ? 1 : 0) | (next() % 7 ? 0x80 : 0)), ll}})[0]);
    }
    // No expected numbers here: the three windows only compare the combined walk with the single
    // routines.
    expectOneWalkAgrees(day, today());
    expectOneWalkAgrees(day, hours(24));
    expectOneWalkAgrees(day, hours(3));
}

TEST(RoutePlan, Timing)
{
    // Ten in the morning, passed in as an argument so that the results do not depend on the clock.
    const TDateTime now = kDay + 10.0 / 24;
    // The remaining amount starts equal to the planned one, and a case lowers it afterwards. An
    // arrival of 0 means the point has not been reached.
    auto point = [](TDateTime planned, int amount, TDateTime arrival, int minutes) {
        PomoceEV::TPunktPlanu p;
        p.Uzyty = 1;
        p.CzasPlanowany = planned;
        p.IloscPlanowana = amount;
        p.IloscPozostala = amount;
        p.CzasPrzyjazdu = arrival;
        p.MinutyOdPoprzedniego = minutes;
        return p;
    };
    auto at = [](int h, int m) {
        return kDay + (h * 60 + m) / 1440.0;
    };

    // nothing used
    {
        // The braces zero every entry, which leaves the points unused until a case fills them.
        PomoceEV::TStanPlanu plan{};
        PomoceEV::TPodsumowaniePlanu w;
        // A leftover value that the summary must overwrite even for an empty plan.
        w.ProcentWykonania = 9;
        PomoceEV::PodsumujPlan(plan, w, now);
        EXPECT_EQ(w.LiczbaPunktow, 0);
        EXPECT_EQ(w.NastepnyPunkt, -1);
        EXPECT_EQ(w.OczekiwanyPrzyjazd, -1);
        EXPECT_EQ(w.OczekiwanyKoniec, -1);
        EXPECT_EQ(w.ProcentWykonania, 0);
        EXPECT_FALSE(w.Zakonczony);
    }
    // every point reached: done, ending at the final point's arrival
    {
        PomoceEV::TStanPlanu plan{};
        plan[0] = point(at(8, 0), 0, at(8, 1), 0);
        plan[1] = point(at(9, 0), 10, at(9, 5), 60);
        plan[2] = point(at(9, 30), 20, at(9, 50), 30);
        // Something is left at a reached point on purpose, to show that a finished plan still
        // reports 0 remaining and 100 percent.
        plan[1].IloscPozostala = 4;
        PomoceEV::TPodsumowaniePlanu w;
        PomoceEV::PodsumujPlan(plan, w, now);
        EXPECT_EQ(w.LiczbaPunktow, 3);
        EXPECT_EQ(w.NastepnyPunkt, -1);
        EXPECT_TRUE(w.Zakonczony);
        EXPECT_EQ(w.PunktKoncowy, 2);
        EXPECT_DOUBLE_EQ(w.OczekiwanyKoniec, at(9, 50));
        EXPECT_DOUBLE_EQ(w.OczekiwanyPrzyjazd, now);
        // Arrival 9:50 against the planned 9:30 of the final point.
        EXPECT_EQ(w.OpoznienieMinut, 20);
        EXPECT_EQ(w.IloscCalkowita, 30);
        EXPECT_EQ(w.IloscPozostala, 0) << "a done plan has nothing left";
        EXPECT_EQ(w.ProcentWykonania, 100);
        EXPECT_EQ(w.PunktowOsiagnietych, 3);
        EXPECT_EQ(w.PunktowDoKonca, 3);
        // This covers the unused entries too: with no point ahead nothing has an expected time.
        for (const auto &p : plan)
            EXPECT_EQ(p.CzasOczekiwany, -1);
    }
    // under way: a skipped point, the next one 30 minutes ahead, a final point before the last
    {
        PomoceEV::TStanPlanu plan{};
        plan[0] = point(at(8, 0), 0, at(8, 0), 0);
        plan[1] = point(at(9, 0), 10, 0, 60);
        plan[1].Pominiety = 1;
        // The expected time is now plus the 30 minutes from the previous point. The 30 minutes by
        // which it misses the plan are then added to later points that have a planned time.
        plan[2] = point(at(10, 0), 40, 0, 30); // next: expected 10:30, 30 minutes late
        plan[2].IloscPozostala = 10;
        plan[3] = point(0, 0, 0, 15);          // no planned time: 15 minutes after point 2
        // The planned time wins over the offset, which would have given 10:45 + 20 = 11:05.
        plan[4] = point(at(11, 0), 50, 0, 20); // the final point: 11:00 + 30 minutes
        plan[4].Flagi = 1;
        plan[5] = point(at(12, 0), 70, 0, 20); // after the final point: not summed
        PomoceEV::TPodsumowaniePlanu w;
        PomoceEV::PodsumujPlan(plan, w, now);
        EXPECT_EQ(w.LiczbaPunktow, 6);
        EXPECT_EQ(w.NastepnyPunkt, 2);
        EXPECT_EQ(w.PunktKoncowy, 4);
        EXPECT_FALSE(w.Zakonczony);
        EXPECT_NEAR(w.OczekiwanyPrzyjazd, at(10, 30), 1e-9);
        EXPECT_NEAR(plan[2].CzasOczekiwany, at(10, 30), 1e-9);
        EXPECT_NEAR(plan[3].CzasOczekiwany, at(10, 45), 1e-9);
        EXPECT_NEAR(plan[4].CzasOczekiwany, at(11, 30), 1e-9);
        EXPECT_EQ(plan[5].CzasOczekiwany, -1);
        EXPECT_NEAR(w.OczekiwanyKoniec, at(11, 30), 1e-9);
        EXPECT_DOUBLE_EQ(w.PlanowanyKoniec, at(11, 0));
        EXPECT_EQ(w.OpoznienieMinut, 30);
        // (40 - 10) / 40.
        EXPECT_EQ(plan[2].ProcentWykonania, 75);
        EXPECT_EQ(plan[4].ProcentWykonania, 0);
        EXPECT_EQ(plan[3].ProcentWykonania, 0) << "no planned amount";
        // The 10 left at the skipped point 1 are not counted as remaining, yet they stay in the
        // total below. Hence (100 - 60) / 100 = 40 percent.
        EXPECT_EQ(w.IloscPozostala, 10 + 50);
        EXPECT_EQ(w.IloscCalkowita, 10 + 40 + 0 + 50);
        EXPECT_EQ(w.ProcentWykonania, 40);
        // The skipped point counts as passed although it has no arrival.
        EXPECT_EQ(w.PunktowOsiagnietych, 2);
        EXPECT_EQ(w.PunktowDoKonca, 5);
    }
    // an offset of 3000 minutes is not a plausible one: the next point is expected now
    {
        PomoceEV::TStanPlanu plan{};
        plan[0] = point(at(8, 0), 0, at(8, 0), 0);
        // Taken at its word, the offset would put the arrival 50 hours ahead.
        plan[1] = point(0, 0, 0, 3000);
        PomoceEV::TPodsumowaniePlanu w;
        PomoceEV::PodsumujPlan(plan, w, now);
        EXPECT_EQ(w.NastepnyPunkt, 1);
        EXPECT_DOUBLE_EQ(plan[1].CzasOczekiwany, now);
        EXPECT_DOUBLE_EQ(w.OczekiwanyKoniec, now);
        EXPECT_EQ(w.OpoznienieMinut, 0) << "no planned end, no delay";
        // The whole plan shows 100 percent when nothing was planned, although its point is still
        // open; a single point without an amount shows 0 above.
        EXPECT_EQ(w.ProcentWykonania, 100) << "no amounts at all";
    }
}
