// The realisation of route plans over small event fixtures with area ids: the stays, the three
// ways (ordered, unordered, without times), the counts, the areas page, the rows from the calendar
// and the plans, the computation on the fleet runner against the serial order, and the export of
// the options.
#include "planning/PlanyTras_Realizacja.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "reporting/output/OptionRecord.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tables/TablesTestSupport.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

using namespace PlanyTras_Realizacja;

namespace {

// Events and plans made in memory are run through the matching of stays to checkpoints, and the
// arrivals, departures, counts and area totals written into the rows are compared with times
// worked out by hand. Small builders give events, stays, checkpoints and rows that share one
// vehicle number and one base day, with times as minutes after its midnight. Most tests call a
// single step directly; those that use Wyznacz run matching, counting, the kept copy, filtering
// and the areas page together. The table tests build the rows from calendar and plan records
// first.
constexpr TDateTime kDzien = 46000; // the plan's day
constexpr TDateTime kMinuta = 1.0 / 1440.0;
constexpr TDateTime kSekunda = 1.0 / 86400.0;

// An event carries up to two areas at once; 0 in both places means outside every area.
TRekZdarzenie ev(double minuta, std::int32_t a1 = 0, std::int32_t a2 = 0)
{
    TRekZdarzenie z;
    z.UstawSN(7);
    z.UstawCzas(kDzien + minuta * kMinuta);
    z.UstawObszar(1, a1);
    z.UstawObszar(2, a2);
    return z;
}

// a stay of `area` from minute `in` to minute `out` (the first event outside at `out`)
void pobyt(ListaZdarzen &l, std::int32_t area, double in, double out)
{
    // Three events are added: two inside and one outside. Nothing is sorted, so a caller has to
    // add stays in time order or sort the list afterwards.
    l.push_back(ev(in, area));
    l.push_back(ev((in + out) / 2, area));
    l.push_back(ev(out));
}

// The last three arguments are the tolerated lateness, the tolerated delay (both in minutes) and
// the allowed distance in kilometres.
TRekBXML_Checkpoint cp(std::int32_t area, std::int32_t in, std::int32_t out, std::int32_t s = 0,
                       std::int32_t z = 0, std::int32_t d = 0)
{
    TRekBXML_Checkpoint c;
    c.I_O = area;
    c.I_P = in;
    c.I_K = out;
    c.I_S = s;
    c.I_Z = z;
    c.I_D = d;
    return c;
}

// By default this is a timed one-day plan with transits, so checkpoint n stands at point 2n.
// Without transits it stands at point n.
TRekEkran wiersz(const std::vector<TRekBXML_Checkpoint> &cps, bool przejazdy = true,
                 bool bezCzasow = false, int dni = 1)
{
    TRekEkran w;
    w.IdPojazdu = 1;
    w.SN = 7;
    w.DzienPlanu = kDzien;
    w.BezCzasow = bezCzasow;
    w.IloscDni = dni;
    for (const auto &c : cps) {
        TRekPunktRealizacji p = InicjujPunkt();
        p.Rodzaj = 1;
        p.Checkpoint = c;
        w.Punkty.push_back(p);
    }
    if (przejazdy)
        WstawPrzejazdy(w);
    return w;
}

TDateTime at(double minuta)
{
    return kDzien + minuta * kMinuta;
}

TNazwy nazwy()
{
    TNazwy n;
    n.Pojazd = [](std::int32_t id) {
        return QStringLiteral("Pojazd %1").arg(id);
    };
    n.Obszar = [](std::int32_t id) {
        return QStringLiteral("Baza %1").arg(id);
    };
    return n;
}

// The list holds owning pointers that cannot be copied from a braced list, so a single row is
// moved in this way.
ListaWierszy jeden(TRekEkran w)
{
    ListaWierszy l;
    l.push_back(std::make_unique<TRekEkran>(std::move(w)));
    return l;
}

} // namespace

TEST(PlanyTrasRealizacjaPobyty, ExitIsTheFirstEventOutsideAndOneEventOpensSeveralAreas)
{
    // Event 1 opens areas 5 and 6 together. At event 2 area 5 is gone, while area 6 has moved from
    // the second place to the first and must continue as the same stay until event 3.
    ListaZdarzen l{ev(60), ev(120, 5, 6), ev(150, 6), ev(180), ev(200, 5)};
    const TRekEkran w = wiersz({cp(5, 0, 0), cp(6, 0, 0)}, false);
    const ListaPobytow p = WyznaczPobytyWZalozonychObszarach(w, l, kDzien, kDzien + 1);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].IdObszaru, 5);
    EXPECT_EQ(p[0].IndeksWejscia, 1);
    EXPECT_EQ(p[0].IndeksWyjscia, 2);
    EXPECT_EQ(p[1].IdObszaru, 6);
    EXPECT_EQ(p[1].IndeksWyjscia, 3);
    // still open at the end: closed by the last event
    EXPECT_EQ(p[2].IndeksWejscia, 4);
    EXPECT_EQ(p[2].IndeksWyjscia, 4);
    // an event after the last moment closes the open stays and ends the walk
    const ListaPobytow q = WyznaczPobytyWZalozonychObszarach(w, l, kDzien, at(130));
    // The limit of minute 130 falls between events 1 and 2, so both open stays end at event 2 and
    // the later visit to area 5 is never reached.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].IndeksWyjscia, 2);
    EXPECT_EQ(q[1].IndeksWyjscia, 2);
}

TEST(PlanyTrasRealizacjaKolejnosc, NearestStayByTheCheckpointsKind)
{
    struct Case
    {
        const char *name;
        TRekBXML_Checkpoint c;
        std::vector<std::pair<double, double>> stays;
        double expectedIn;
    };
    // For 490 to 520 the stay 480 to 510 is 10 minutes off at each end, while the one from 720 is
    // 230 off. The start point leaves at 600: departures at 500 and 650 are 100 and 50 away, so
    // the second stay wins. The end point arrives at 600: arrivals at 100 and 590 are 500 and 10
    // away, and the departure at 1300 has no say.
    const Case cases[] = {
            {"visited twice, nearest to the plan (morning)",
             cp(5, 490, 520),
             {{480, 510}, {720, 750}},
             480},
            {"visited twice, nearest to the plan (noon)",
             cp(5, 710, 760),
             {{480, 510}, {720, 750}},
             720},
            // a start point by its departure only: the second stay leaves nearer 10:00 though
            // the first one arrives earlier
            {"start point", cp(5, -1, 600), {{100, 500}, {520, 650}}, 520},
            // an end point (and a departure equal to the arrival) by its arrival only
            {"end point", cp(5, 600, -1), {{100, 500}, {590, 1300}}, 590},
            {"departure equal to arrival", cp(5, 600, 600), {{100, 500}, {590, 1300}}, 590},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListaZdarzen l;
        for (auto [in, out] : c.stays)
            pobyt(l, 5, in, out);
        // The builder adds stay by stay, so sorting keeps the list in time order even for a case
        // whose stays overlap.
        std::sort(l.begin(), l.end(), [](const TRekZdarzenie &a, const TRekZdarzenie &b) {
            return a.Czas() < b.Czas();
        });
        TRekEkran w = wiersz({c.c});
        WyznaczZKolejnoscia(w, l, {}, 2);
        // Point 0 is the only checkpoint; without a match the arrival below would say nothing
        // about which stay was chosen.
        ASSERT_GE(w.Punkty[0].IndeksPobytu, 0);
        EXPECT_NEAR(w.Punkty[0].Przyjazd, at(c.expectedIn), 1e-9);
    }
}

TEST(PlanyTrasRealizacjaKolejnosc, TwoCheckpointsOfOneAreaShareAStayAndTheTransitNeedsALaterStay)
{
    ListaZdarzen l;
    // One stay from 480 to 570 covers both planned windows, 480 to 510 and 540 to 570.
    pobyt(l, 5, 480, 570);
    TRekEkran w = wiersz({cp(5, 480, 510), cp(5, 540, 570)});
    ASSERT_EQ(w.Punkty.size(), 3u);
    WyznaczZKolejnoscia(w, l, {}, 2);
    EXPECT_EQ(w.Punkty[0].IndeksPobytu, 0);
    EXPECT_EQ(w.Punkty[2].IndeksPobytu, 0);
    // Both ends of the transit lie in the same stay, so there is no journey to time and both
    // values stay at -1.
    EXPECT_EQ(w.Punkty[1].Przyjazd, -1);
    EXPECT_EQ(w.Punkty[1].Wyjazd, -1);

    // with a later stay of the third checkpoint both transits reach it; the allowed distances of
    // the matched checkpoints up to it are added, and one without a limit makes it 0
    pobyt(l, 6, 600, 660);
    TRekEkran v = wiersz(
            {cp(5, 480, 510, 0, 0, 10), cp(5, 540, 570, 0, 0, 20), cp(6, 600, 660, 0, 0, 30)});
    WyznaczZKolejnoscia(v, l, {}, 2);
    ASSERT_EQ(v.Punkty.size(), 5u);
    EXPECT_NEAR(v.Punkty[1].Przyjazd, at(570), 1e-9);
    EXPECT_NEAR(v.Punkty[1].Wyjazd, at(600), 1e-9);
    // The first checkpoint's own limit of 10 is left out: the way starts there, and only the
    // checkpoints reached after it add theirs, 20 and 30.
    EXPECT_EQ(v.Punkty[1].Checkpoint.I_D, 20 + 30);
    EXPECT_EQ(v.Punkty[3].Checkpoint.I_D, 30);
    TRekEkran u = wiersz({cp(5, 480, 510), cp(5, 540, 570, 0, 0, 0), cp(6, 600, 660, 0, 0, 30)});
    WyznaczZKolejnoscia(u, l, {}, 2);
    // The second checkpoint has no limit, so the sum over it would mean nothing and the result is
    // 0, not 30.
    EXPECT_EQ(u.Punkty[1].Checkpoint.I_D, 0);
}

TEST(PlanyTrasRealizacjaKolejnosc, TransitTakesTheSummaryBetweenTheTwoStays)
{
    // stopped in area 5 until 09:30, a drive of 20 minutes over 12 km, stopped 10 minutes
    // before entering area 6 at 10:00
    const auto e = [](double minuta, std::int32_t area, bool driving, std::int32_t odo) {
        // Builds an event with the driving flag and an odometer. The three counters get the same
        // value, so the result does not depend on which of them is read.
        TRekZdarzenie z = ev(minuta, area);
        std::uint32_t f = (1u << TRekZdarzenie::F1_StanJazdy) | (1u << TRekZdarzenie::F1_Kraj);
        if (driving)
            f |= 1u << TRekZdarzenie::F1_Jazda;
        z.UstawFlagi1(f);
        z.UstawLicznik1(odo);
        z.UstawLicznik2(odo);
        z.UstawLicznik3(odo);
        return z;
    };
    // The counter goes from 1000 to 13000, which is 12000 m. Driving lasts from 570 to 590, and
    // the standing from 590 to 600 gives the 10 minutes outside driving.
    ListaZdarzen l{e(480, 5, false, 1000),  e(540, 5, false, 1000),  e(570, 0, true, 1000),
                   e(580, 0, true, 7000),   e(590, 0, false, 13000), e(600, 6, false, 13000),
                   e(660, 6, false, 13000), e(700, 0, false, 13000)};
    TRekEkran w = wiersz({cp(5, 480, 570, 0, 0, 10), cp(6, 600, 660, 0, 0, 15)});
    WyznaczZKolejnoscia(w, l, {}, 2);
    const TRekPunktRealizacji &t = w.Punkty[1];
    EXPECT_NEAR(t.Przyjazd, at(570), 1e-9);
    EXPECT_NEAR(t.Wyjazd, at(600), 1e-9);
    EXPECT_EQ(t.Dystans, 12000);
    EXPECT_NEAR(t.CzasJazdy, 20 * kMinuta, 1e-6);
    EXPECT_NEAR(t.CzasPozaJazda, 10 * kMinuta, 1e-6);
    // The transit takes the limit of the checkpoint it leads to, 15, and not the 10 of the one it
    // leaves.
    EXPECT_EQ(t.Checkpoint.I_D, 15);
}

TEST(PlanyTrasRealizacjaKolejnosc, DayNumbersFollowThePlannedTimes)
{
    // With no events nothing is matched, so the day numbers can come only from the plan.
    ListaZdarzen l;
    TRekEkran w = wiersz({cp(5, -1, 600), cp(6, 1500, 1560), cp(7, 3000, -1)});
    WyznaczZKolejnoscia(w, l, {}, 2);
    std::vector<int> dni;
    for (const auto &p : w.Punkty)
        dni.push_back(p.NumerDnia);
    // Whole days of 1440 minutes are counted: 1500 gives 1 and 3000 gives 2. The first checkpoint
    // has no arrival, so its departure at 600 is used. A transit takes the day of the checkpoint
    // before it.
    EXPECT_EQ(dni, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST(PlanyTrasRealizacjaObszary, LatenessAndDelayInWholeMinutes)
{
    struct Case
    {
        const char *name;
        TRekBXML_Checkpoint c;
        double in, out;                // minutes of the stay
        double spoznienie, opoznienie; // minutes expected
        bool zaDuzeS, zaDuzeZ;
    };
    const double s59 = 59.0 / 60.0;
    // The duration keeps its seconds but the comparison drops them: 30 min 59 s counts as 30 and
    // stays within 30, while 31 does not. Being early gives 0, not a negative value that would
    // lower the totals. A departure equal to the arrival sets no limit, so leaving at 800 against
    // 600 is no delay.
    const Case cases[] = {
            {"31 minutes late against 30", cp(5, 600, 700, 30, 30), 631, 700, 31, 0, true, false},
            {"30 min 59 s late", cp(5, 600, 700, 30, 30), 630 + s59, 700, 30 + s59, 0, false,
             false},
            {"31 minutes delay", cp(5, 600, 700, 30, 30), 600, 731, 0, 31, false, true},
            {"early arrival and departure", cp(5, 600, 700, 30, 30), 590, 690, 0, 0, false, false},
            {"departure equal to arrival", cp(5, 600, 600, 0, 0), 600, 800, 0, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListaZdarzen l;
        pobyt(l, 5, c.in, c.out);
        ListaWierszy rows = jeden(wiersz({c.c}));
        WyznaczZKolejnoscia(*rows[0], l, {}, 2);
        const auto a = ZbudujObszary(rows, {}, nazwy());
        // One detail line, a separator, the area's total only if it has any lateness or delay,
        // then the second separator and the grand total.
        ASSERT_EQ(a.size(), 1u + 1u + (c.spoznienie + c.opoznienie > 0 ? 1u : 0u) + 2u);
        const TRekWierszObszaru &d = a[0];
        EXPECT_EQ(d.Rodzaj, TRekWierszObszaru::Szczegoly);
        EXPECT_EQ(d.NazwaObszaru, QStringLiteral("Baza 5"));
        EXPECT_FALSE(d.BrakPobytu);
        EXPECT_NEAR(d.Spoznienie, c.spoznienie * kMinuta, 1e-9);
        EXPECT_NEAR(d.Opoznienie, c.opoznienie * kMinuta, 1e-9);
        EXPECT_EQ(d.SpoznienieZaDuze, c.zaDuzeS);
        EXPECT_EQ(d.OpoznienieZaDuze, c.zaDuzeZ);
        EXPECT_NEAR(a.back().Spoznienie, c.spoznienie * kMinuta, 1e-9);
        // The grand total is never marked as too large, even when the detail line is.
        EXPECT_FALSE(a.back().SpoznienieZaDuze);
    }
}

TEST(PlanyTrasRealizacjaObszary, TotalsPerAreaSeparatorsAndNoStay)
{
    ListaZdarzen l;
    pobyt(l, 5, 610, 700); // 10 late
    pobyt(l, 6, 900, 1000);
    pobyt(l, 5, 1205, 1320); // 5 late, 20 delay
    // Area 5 stands twice in the plan and its two stays are matched separately. Area 6 is on time
    // and area 8 is never entered.
    ListaWierszy rows = jeden(
            wiersz({cp(5, 600, 700), cp(6, 900, 1000), cp(5, 1200, 1300), cp(8, 1400, 1410)}));
    WyznaczZKolejnoscia(*rows[0], l, {}, 2);
    const auto a = ZbudujObszary(rows, {}, nazwy());
    std::vector<int> kinds;
    for (const auto &r : a)
        kinds.push_back(r.Rodzaj);
    // Four details, a separator, one area total, the other separator and the grand total. Areas 6
    // and 8 have nothing to add up, so they get no total line.
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 1, 10, 2, 11, 3}));
    EXPECT_TRUE(a[3].BrakPobytu);
    EXPECT_EQ(a[5].IdObszaru, 5);
    // Lateness of 10 and 5 minutes is summed over both visits of area 5; the delay of 20 comes
    // from the second alone.
    EXPECT_NEAR(a[5].Spoznienie, 15 * kMinuta, 1e-9);
    EXPECT_NEAR(a[5].Opoznienie, 20 * kMinuta, 1e-9);
    EXPECT_NEAR(a[7].Spoznienie, 15 * kMinuta, 1e-9);
    EXPECT_NEAR(a[7].Opoznienie, 20 * kMinuta, 1e-9);

    // no vehicle: two separators and a zero grand total
    const auto empty = ZbudujObszary({}, {}, nazwy());
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[0].Rodzaj, 10);
    EXPECT_EQ(empty[1].Rodzaj, 11);
    EXPECT_EQ(empty[2].Rodzaj, 3);
    EXPECT_EQ(empty[2].Spoznienie, 0);
    EXPECT_EQ(empty[2].Opoznienie, 0);
}

TEST(PlanyTrasRealizacjaWiersz, PlanOfZerosEndsAt1439)
{
    const TRekEkran w = wiersz({cp(5, 0, 0), cp(6, 0, 0)});
    // When all planned times are zero the plan is taken to last to the final minute of the day.
    EXPECT_NEAR(KoniecPlanu(w), at(1439), 1e-9);
    const TRekEkran v = wiersz({cp(5, 600, 700, 0, 30), cp(6, 800, 810, 90, 0)});
    // The tolerance is added before comparing: 700 + 30 is 730 and 810 + 0 is 810, but the arrival
    // at 800 with its 90 gives 890, the latest.
    EXPECT_NEAR(KoniecPlanu(v), at(890), 1e-9);
}

TEST(PlanyTrasRealizacjaWiersz, OrderedModeCountsMatchedCheckpointsAsVisited)
{
    ListaZdarzen l;
    pobyt(l, 5, 480, 510);
    pobyt(l, 6, 600, 630);
    pobyt(l, 7, 700, 730);
    ListaWierszy rows = jeden(wiersz({cp(5, 480, 510), cp(6, 600, 630), cp(7, 700, 730)}));
    // Area 9 has no events, so its checkpoint stays without a match between two that have one.
    ListaWierszy missing = jeden(wiersz({cp(5, 480, 510), cp(9, 600, 630), cp(7, 700, 730)}));
    WyznaczRealizacje(*rows[0], l, {}, 2, {});
    WyznaczRealizacje(*missing[0], l, {}, 2, {});
    // The counting reads what the matching has written into the points, so it has to come after
    // it.
    PoliczOdwiedzone(rows, {});
    PoliczOdwiedzone(missing, {});
    // The number of points includes the two transits, while the number visited counts checkpoints
    // only; a full row therefore reads 3 of 5.
    EXPECT_EQ(rows[0]->IloscPunktow, 5);
    EXPECT_EQ(rows[0]->IloscOdwiedzonych, 3);
    EXPECT_EQ(missing[0]->IloscOdwiedzonych, 2);
}

TEST(PlanyTrasRealizacjaBezKolejnosci, PresenceFromTheWindowsStartWhenTheFirstEventIsInside)
{
    struct Case
    {
        const char *name;
        ListaZdarzen l;
        int entries;
        double minutes;
    };
    // A vehicle already inside at the first event counts as present from midnight: the first case
    // gives 480 minutes although its events start at 360. In the third, 0 to 400 and 420 to 480
    // add up to 460, and the second entry is found through the second area place. In the fourth,
    // the stay is measured to the last event, 1500 - 1400, and is not cut at minute 1440.
    const Case cases[] = {
            {"inside at the first event", {ev(360, 5), ev(420, 5), ev(480)}, 1, 480},
            {"entered later", {ev(360), ev(420, 5), ev(480)}, 1, 60},
            {"two entries", {ev(360, 5), ev(400), ev(420, 0, 5), ev(480)}, 2, 400 + 60},
            {"inside past the end", {ev(600), ev(1400, 5), ev(1500, 5)}, 1, 100},
            {"no events", {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRekEkran w = wiersz({cp(5, 0, 0)}, false);
        WyznaczBezKolejnosci(w, c.l);
        EXPECT_EQ(w.Punkty[0].IloscPobytow, c.entries);
        EXPECT_NEAR(w.Punkty[0].CzasPobytow, c.minutes * kMinuta, 1e-9);
        // This mode gives only counts and durations; the arrival keeps its starting value of -1.
        EXPECT_EQ(w.Punkty[0].Przyjazd, -1);
    }
}

TEST(PlanyTrasRealizacjaBezKolejnosci, OnlyUnvisitedKeepsTheCounts)
{
    ListaZdarzen l{ev(60, 5), ev(120)};
    ListaWierszy rows = jeden(wiersz({cp(5, 0, 0), cp(6, 0, 0)}));
    TObliczenia o;
    o.Opcje.BrakKolej = true;
    o.Opcje.Przejazdy = true;
    o.Opcje.TylkoNiewykonane = true;
    o.Watki = 1;
    // Supplies the events in place of stored ones, so the test needs no files.
    o.Zdarzenia = [&](std::int32_t, ListaZdarzen &out) {
        out = l;
    };
    const TWynik r = Wyznacz(rows, o, nazwy());
    // Three points remain counted although the visited one is removed from the row below: counting
    // comes before removal.
    EXPECT_EQ(rows[0]->IloscPunktow, 3);
    EXPECT_EQ(rows[0]->IloscOdwiedzonych, 1);
    ASSERT_EQ(rows[0]->Punkty.size(), 2u); // the transit and the unvisited checkpoint
    EXPECT_EQ(rows[0]->Punkty[1].Checkpoint.I_O, 6);
    // the transit stays empty in this mode
    EXPECT_EQ(rows[0]->Punkty[0].Przyjazd, -1);
}

TEST(PlanyTrasRealizacjaWiersz, TheFilterActsOnTheRowsAfterTheKeptCopyAndACancelLeavesThemReset)
{
    ListaZdarzen l;
    pobyt(l, 5, 480, 510);
    // The stay ends at 640 against a planned 630, which is the 10 minutes of delay expected on the
    // areas page.
    pobyt(l, 6, 600, 640);
    const auto rows = [] {
        return jeden(wiersz({cp(5, 480, 510), cp(6, 600, 630)}));
    };
    TObliczenia o;
    o.Watki = 1;
    o.Zdarzenia = [&](std::int32_t, ListaZdarzen &out) {
        out = l;
    };
    o.Filtr = {6};
    ListaWierszy w = rows();
    const TWynik r = Wyznacz(w, o, nazwy());
    ASSERT_EQ(w[0]->Punkty.size(), 1u);
    EXPECT_EQ(w[0]->Punkty[0].Checkpoint.I_O, 6);
    // Both checkpoints count as visited although the filter has removed one of them from the row.
    EXPECT_EQ(w[0]->IloscOdwiedzonych, 2);
    ASSERT_EQ(r.Kopia.size(), 1u);
    // The kept copy has all three points with their computed times, so another filter can be
    // applied without a new computation.
    EXPECT_EQ(r.Kopia[0]->Punkty.size(), 3u);
    EXPECT_NEAR(r.Kopia[0]->Punkty[1].Wyjazd, at(600), 1e-9);
    ASSERT_EQ(r.Obszary.size(), 5u); // the area 6 detail, its total (10 min delay), the rest
    EXPECT_EQ(r.Obszary[0].IdObszaru, 6);
    EXPECT_NEAR(r.Obszary[0].Opoznienie, 10 * kMinuta, 1e-9);

    o.Filtr.clear();
    // Asks to stop from the very first check, so no row is matched. The row keeps its starting
    // values but still gets its number of points.
    o.Przerwij = [] {
        return true;
    };
    ListaWierszy c = rows();
    Wyznacz(c, o, nazwy());
    EXPECT_EQ(c[0]->Punkty[0].Przyjazd, -1);
    EXPECT_EQ(c[0]->IloscOdwiedzonych, 0);
    EXPECT_EQ(c[0]->IloscPunktow, 3);
}

TEST(PlanyTrasRealizacjaBezCzasow, LongestRunOfTwoOrMoreIsMarked)
{
    // A run is a series of stays whose areas follow each other as in the plan; only the longest
    // one is marked.
    struct Case
    {
        const char *name;
        std::vector<std::int32_t> stays; // areas in order
        std::vector<bool> marked;        // per checkpoint of areas 1, 2, 3, 4
        std::vector<int> stayOfMarked;   // the stay index of each marked checkpoint
    };
    // In the first case stays 0 to 2 follow the plan as 2, 3, 4 and beat the single matches. In
    // the two cases of equal length both runs have two stays, and the one that happened first
    // wins, even where it lies later in the plan, as 3, 4 does before 1, 2.
    const Case cases[] = {
            {"longest run wins", {2, 3, 4, 1, 3}, {false, true, true, true}, {0, 1, 2}},
            {"single matches mark nothing", {3, 1}, {false, false, false, false}, {}},
            {"the whole plan", {1, 2, 3, 4, 1}, {true, true, true, true}, {0, 1, 2, 3}},
            {"equal lengths keep the earlier start",
             {1, 2, 4, 3, 4},
             {true, true, false, false},
             {0, 1}},
            {"equal lengths, the earlier start later in the plan",
             {3, 4, 1, 2},
             {false, false, true, true},
             {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListaZdarzen l;
        // Each stay lasts 40 minutes and a new one starts every 100, so stay n runs from 60 + 100n
        // to 100 + 100n.
        for (std::size_t i = 0; i < c.stays.size(); ++i)
            pobyt(l, c.stays[i], 60 + 100.0 * double(i), 100 + 100.0 * double(i));
        TRekEkran w = wiersz({cp(1, 0, 0), cp(2, 0, 0), cp(3, 0, 0), cp(4, 0, 0)}, true, true, 1);
        WyznaczDlaWTK(w, l, {}, 2);
        std::size_t k = 0;
        for (int i = 0; i < 4; ++i) {
            const TRekPunktRealizacji &p = w.Punkty[std::size_t(2 * i)];
            EXPECT_EQ(p.WSzeregu, c.marked[std::size_t(i)]) << i;
            if (p.WSzeregu) {
                // The counter moves only at marked checkpoints, so the list of stays needs exactly
                // one entry for each mark.
                const double in = 60 + 100.0 * c.stayOfMarked[k++];
                EXPECT_NEAR(p.Przyjazd, at(in), 1e-9);
                EXPECT_NEAR(p.Wyjazd, at(in + 40), 1e-9);
            } else {
                // A checkpoint outside the run gets no arrival even if its area was visited, as
                // area 1 is in the first case.
                EXPECT_EQ(p.Przyjazd, -1);
            }
        }
        // a transit between two marked neighbours runs from the first's exit to the second's
        // entry
        for (int i = 0; i < 3; ++i) {
            const TRekPunktRealizacji &t = w.Punkty[std::size_t(2 * i + 1)];
            if (w.Punkty[std::size_t(2 * i)].WSzeregu
                && w.Punkty[std::size_t(2 * i + 2)].WSzeregu) {
                EXPECT_NEAR(t.Przyjazd, w.Punkty[std::size_t(2 * i)].Wyjazd, 1e-9);
                EXPECT_NEAR(t.Wyjazd, w.Punkty[std::size_t(2 * i + 2)].Przyjazd, 1e-9);
            } else {
                EXPECT_EQ(t.Przyjazd, -1);
            }
        }
    }
}

TEST(PlanyTrasRealizacjaBezCzasow, StayCountsAndNoStayOnTheAreasPage)
{
    ListaZdarzen l;
    pobyt(l, 1, 60, 100);
    pobyt(l, 1, 200, 260);
    ListaWierszy rows = jeden(wiersz({cp(1, 0, 0), cp(2, 0, 0)}, false, true, 1));
    WyznaczDlaWTK(*rows[0], l, {}, 2);
    // Area 1 alone makes no run of two, yet its stays are still counted: 40 + 60 minutes in two
    // visits.
    EXPECT_EQ(rows[0]->Punkty[0].IloscPobytow, 2);
    EXPECT_NEAR(rows[0]->Punkty[0].CzasPobytow, 100 * kMinuta, 1e-9);
    const auto a = ZbudujObszary(rows, {}, nazwy());
    // Whether there was a stay is taken from the count of visits here, not from a matched arrival.
    EXPECT_FALSE(a[0].BrakPobytu);
    EXPECT_TRUE(a[1].BrakPobytu);
    // A plan without times has nothing to be late against.
    EXPECT_EQ(a[0].Spoznienie, 0);
}

TEST(PlanyTrasRealizacjaWiersz, AreaFilterKeepsOnlyItsCheckpoints)
{
    ListaWierszy rows = jeden(wiersz({cp(5, 1, 2), cp(6, 3, 4), cp(7, 5, 6)}));
    // The counting runs first so that the number of points describes the whole plan; counted after
    // the filter it would be 2.
    PoliczOdwiedzone(rows, {});
    FiltrujObszary(rows, {5, 7});
    ASSERT_EQ(rows[0]->Punkty.size(), 2u);
    EXPECT_EQ(rows[0]->Punkty[0].Checkpoint.I_O, 5);
    EXPECT_EQ(rows[0]->Punkty[1].Checkpoint.I_O, 7);
    EXPECT_EQ(rows[0]->IloscPunktow, 5);
}

// Adds nothing to its base and only gives the table tests a suite name of their own.
class PlanyTrasRealizacjaBudowa : public velmo::test::TableFolderTest
{
};

TEST_F(PlanyTrasRealizacjaBudowa, RowsFromTheCalendarAndThePlans)
{
    TOBXML_KalendTras kal;
    const auto wpis = [&](std::int32_t sn, TDateTime data, std::int32_t plan, std::int32_t xid) {
        auto r = kal.NowyRekord();
        r->SN = sn;
        r->DATA = data;
        r->I_P1 = plan;
        r->XID = xid;
        kal.Rekordy.push_back(std::move(r));
    };
    wpis(7, kDzien - 1 + 0.5, 100, 1); // before the period
    // The entry is at 0.25 of the day and the period starts at 0.4 of it, yet the entry is kept:
    // the start is compared by whole days.
    wpis(7, kDzien + 0.25, 100, 2);
    wpis(7, kDzien + 2.9, 555, 3); // the plan is missing
    wpis(7, kDzien + 4, 100, 4);   // after the period
    TOBXML_PlanyTras plany;
    auto p = plany.NowyRekord();
    p->XID = 100;
    p->NAZWA = QStringLiteral("Trasa A");
    p->XDATA = 45000;
    p->I_KT = 123;
    p->Checkpointy = std::vector<TRekBXML_Checkpoint>{cp(5, 1, 2), cp(6, 3, 4), cp(7, 5, 6)};
    plany.Rekordy.push_back(std::move(p));

    ListaWierszy rows;
    // Vehicle 1 is listed twice, but its calendar entries must not be doubled. Its two entries in
    // the period give two rows, and vehicle 2 without entries keeps one, three in all.
    for (auto [id, sn] : {std::pair{1, 7}, {1, 7}, {2, 8}}) {
        auto w = std::make_unique<TRekEkran>();
        w->IdPojazdu = id;
        w->SN = sn;
        rows.push_back(std::move(w));
    }
    TBudowa b;
    b.Od = kDzien + 0.4;
    b.Do = kDzien + 3;
    b.Teraz = 47000;
    ZbudujWiersze(rows, kal, plany, b);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->XIDKalendarza, 2);
    // The time of day in the calendar entry is dropped, since planned minutes are counted from
    // midnight.
    EXPECT_EQ(rows[0]->DzienPlanu, kDzien);
    EXPECT_EQ(rows[0]->NazwaPlanu, QStringLiteral("Trasa A"));
    EXPECT_EQ(rows[0]->KolorTla, 123);
    EXPECT_EQ(rows[0]->DataPlanu, 45000);
    EXPECT_EQ(rows[0]->Punkty.size(), 5u);
    EXPECT_EQ(rows[1]->XIDKalendarza, 3);
    EXPECT_EQ(rows[1]->DzienPlanu, kDzien + 2);
    // An entry whose plan is missing still gives a row for its day, with the name BRAK, one day, a
    // white background and the current moment as the plan's date.
    EXPECT_EQ(rows[1]->NazwaPlanu, QStringLiteral("BRAK"));
    EXPECT_EQ(rows[1]->IdPlanu, 0);
    EXPECT_EQ(rows[1]->IloscDni, 1);
    EXPECT_EQ(rows[1]->DataPlanu, 47000);
    EXPECT_EQ(rows[1]->KolorTla, velmo::kolorRGB(255, 255, 255));
    EXPECT_TRUE(rows[1]->Punkty.empty());
    EXPECT_EQ(rows[2]->IdPojazdu, 2);
    // Day 0 marks a vehicle with no entry at all, unlike the row above, which has a day but no
    // plan.
    EXPECT_EQ(rows[2]->DzienPlanu, 0);
    EXPECT_EQ(rows[2]->NazwaPlanu, QStringLiteral("BRAK"));

    // the unordered mode without transits keeps only the checkpoints
    ListaWierszy again = KopiujWiersze(rows);
    b.Opcje.BrakKolej = true;
    ZbudujWiersze(again, kal, plany, b);
    EXPECT_EQ(again[0]->Punkty.size(), 3u);
}

TEST_F(PlanyTrasRealizacjaBudowa, TheUnattendedModeImportsTheCalendarAndThePlansFirst)
{
    velmo::test::FakeExchange fake;
    // Makes the test vehicle known to the program. The setting is global, so it is taken back
    // after the second build.
    velmo::ustawCzyJestPojazdSN([](std::int32_t sn) { return sn == 100001; });
    // the entry of 2023-03-15 and its plan come only from the server
    fake.fetches.push_back(
            {200, velmo::test::rk(100001, "100001;2023-03-15", 70, "2023-03-05 10:00:00",
                                  "2023-03-05 10:00:00", "\r\n\t<I_P1>5</I_P1>")});
    fake.fetches.push_back(
            {200, "<RK>\r\n\t<SN>1</SN>\r\n\t<DATA>2023-02-01 08:00:00</DATA>\r\n\t<XDATA>"
                  "2023-03-05 10:00:00</XDATA>\r\n\t<XID>5</XID>\r\n\t<XMODDATA>2023-03-05 "
                  "10:00:00</XMODDATA>\r\n\t<NAZWA>Serwerowy</NAZWA>\r\n\t<I_O000>501</I_O000>"
                  "\r\n\t<I_P000>600</I_P000>\r\n\t<I_K000>660</I_K000>\r\n</RK>\r\n"});
    const auto build = [](bool automatic) {
        ListaWierszy rows;
        auto w = std::make_unique<TRekEkran>();
        w->IdPojazdu = 1;
        w->SN = 100001;
        rows.push_back(std::move(w));
        TBudowa b;
        b.Automatycznie = automatic;
        b.Teraz = Robocze::TekstNaDataCzas("2023-03-16 09:00:00");
        // The period runs from the 14th to the 17th of March, so the entry of the 15th falls
        // inside it.
        b.Od = b.Teraz - 2;
        b.Do = b.Teraz + 1;
        ZbudujWiersze(rows, b);
        return rows;
    };
    // The manual build goes first: it must leave both prepared answers unused, and they then serve
    // the unattended build.
    const ListaWierszy manual = build(false);
    EXPECT_TRUE(fake.fetched.isEmpty());
    EXPECT_EQ(manual[0]->NazwaPlanu, QStringLiteral("BRAK"));

    const ListaWierszy rows = build(true);
    velmo::ustawCzyJestPojazdSN({});
    ASSERT_EQ(fake.fetched.size(), 2);
    const TDateTime now = Robocze::TekstNaDataCzas("2023-03-16 09:00:00");
    // The calendar has to be fetched before the plans, in the order of the prepared answers. It is
    // asked for from 35 days back to 2 days ahead, while the plans have no lower date.
    EXPECT_EQ(fake.fetched[0].typ, 4);
    EXPECT_NEAR(fake.fetched[0].dod, now - 35, 1e-6);
    EXPECT_NEAR(fake.fetched[0].ddo, now + 2, 1e-6);
    EXPECT_EQ(fake.fetched[1].typ, 3);
    EXPECT_EQ(fake.fetched[1].dod, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->XIDKalendarza, 70);
    EXPECT_EQ(rows[0]->NazwaPlanu, QStringLiteral("Serwerowy"));
    // A single checkpoint has no neighbour, so no transit is inserted.
    ASSERT_EQ(rows[0]->Punkty.size(), 1u);
    EXPECT_EQ(rows[0]->Punkty[0].Checkpoint.I_O, 501);
    EXPECT_EQ(rows[0]->Punkty[0].Checkpoint.I_K, 660);
}

TEST_F(PlanyTrasRealizacjaBudowa, OptionsExportThroughTheSlot)
{
    glowny::NumerKlienta = 4711;
    TOBXML_OpcjeExpImp t;
    velmo::OptionForm f;
    f.przelaczniki[QStringLiteral("rbKolejnosc")] = true;
    f.przelaczniki[QStringLiteral("cbPrzejazdy")] = false;
    f.przelaczniki[QStringLiteral("cbTylkoNiewykonane")] = true;
    ZapiszOpcjeDoEksportu(f, t);
    // The record is found by the report's name together with the client number, which is why that
    // number is set first.
    const TRekBXML_OpcjeExpImp *r = t.ZnajdzOpcje(QStringLiteral("EVRpPlanyTras"), 4711);
    ASSERT_NE(r, nullptr);
    // The options take places 1 to 3 of the array, in the order ordered mode, transits, only
    // unvisited; place 0 is skipped.
    EXPECT_EQ(std::vector<std::int32_t>(r->I.begin() + 1, r->I.begin() + 4),
              (std::vector<std::int32_t>{1, 0, 1}));
}

TEST(PlanyTrasRealizacjaFlota, ParallelRowsAndAreasEqualTheSerialOrder)
{
    // 24 vehicles, three days each, each with its own stays
    const auto zdarzenia = [](std::int32_t sn, ListaZdarzen &out) {
        // The list is emptied before filling, so events of another vehicle cannot remain if the
        // caller passes the same one again.
        out.clear();
        for (int d = 0; d < 3; ++d)
            for (int k = 0; k < 4; ++k) {
                // The start shifts by 0 to 18 minutes with the vehicle number, so the vehicles
                // differ and a result put in the wrong row would show.
                const double base = d * 1440 + 300 + 120 * k + (sn % 7) * 3;
                out.push_back(ev(base, 5 + k));
                out.push_back(ev(base + 30 + sn % 5, 5 + k));
                out.push_back(ev(base + 60));
            }
    };
    // Each run needs fresh rows, because the computation writes its results into the ones it is
    // given.
    const auto build = [] {
        ListaWierszy rows;
        for (int v = 0; v < 24; ++v)
            for (int d = 0; d < 3; ++d) {
                TRekEkran w = wiersz({cp(5, 300, 360, 5, 5), cp(6, 420, 480, 5, 5),
                                      cp(7, 540, 600, 5, 5), cp(8, 660, 720, 5, 5)});
                w.IdPojazdu = v + 1;
                w.SN = 100 + v;
                w.DzienPlanu = kDzien + d;
                rows.push_back(std::make_unique<TRekEkran>(std::move(w)));
            }
        return rows;
    };
    TObliczenia o;
    o.Zdarzenia = zdarzenia;
    o.Watki = 1;
    ListaWierszy serial = build();
    int lastDone = 0;
    o.Postep = [&](int done, int all, const TRekEkran *) {
        // 24 vehicles with three days each make 72 rows, and progress is counted in rows, not
        // vehicles.
        EXPECT_EQ(all, 72);
        lastDone = done;
    };
    const TWynik a = Wyznacz(serial, o, nazwy());
    EXPECT_EQ(lastDone, 72);
    o.Watki = 4;
    ListaWierszy parallel = build();
    const TWynik b = Wyznacz(parallel, o, nazwy());
    ASSERT_EQ(serial.size(), parallel.size());
    // Compares whole rows at the same index, so the results and their order must not depend on the
    // number of workers.
    for (std::size_t i = 0; i < serial.size(); ++i)
        EXPECT_TRUE(*serial[i] == *parallel[i]) << i;
    EXPECT_EQ(a.Obszary, b.Obszary);
    // More than the two separators and the grand total, so the equality above is not one of empty
    // pages.
    EXPECT_GT(a.Obszary.size(), 3u);
    EXPECT_EQ(serial[0]->IloscOdwiedzonych, 4);
}
