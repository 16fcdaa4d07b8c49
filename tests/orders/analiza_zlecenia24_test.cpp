// The analysis of a daily order's state as the server reports it: the next point and its
// predicted arrival, the target, "carried out", the predictions carried forward to the target with
// the delay at the next point, the lateness, the distances with each point's share, and the
// order without points.
#include "orders/AnalizaZlecenia24.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

constexpr double kMin = 1.0 / 1440;
// 2026-03-10 00:00
constexpr TDateTime kDzien = 46091;

TDateTime at(int h, int m)
{
    return kDzien + (h * 60 + m) * kMin;
}

struct Pkt
{
    TDateTime TI = 0; // planned arrival, 0 none
    TDateTime PB = 0; // actual arrival, 0 none
    bool OM = false;
    std::int32_t DP = 0, DS = 0, TS = 0, P1 = 0;
};

TRekXMLZlec24StanAkt stan(std::initializer_list<Pkt> points)
{
    TRekXMLZlec24StanAkt s;
    s.XID = 1;
    s.SN = 2;
    int i = 0;
    for (const Pkt &p : points) {
        TPunktZlecenia24 &t = s.Punkty[std::size_t(i)];
        t.OB = QStringLiteral("P%1").arg(i++);
        t.TI = p.TI;
        t.PB = p.PB;
        t.OM = p.OM;
        t.DP = p.DP;
        t.DS = p.DS;
        t.TS = p.TS;
        t.P1 = p.P1;
    }
    return s;
}

struct Expected
{
    int next;
    TDateTime nextTime;
    int target;
    bool done;
    TDateTime planned, predicted;
    std::int64_t late;
    std::int32_t left, plannedKm, share;
    int pointsDone, pointsToTarget;
    // per point: the predicted arrival and the share done (-1: none)
    std::vector<TDateTime> pointTimes;
    std::vector<std::int32_t> pointShares;
};

struct Case
{
    const char *name;
    TRekXMLZlec24StanAkt state;
    TDateTime now;
    Expected e;
};

TEST(Zlec24StanAnaliza, Cases)
{
    const Case cases[] = {
            {"two reached points: carried out, the target's own arrival, late 30",
             stan({{at(8, 0), at(8, 15), false, 0, 7}, {at(9, 0), at(9, 30), false, 12, 12}}),
             at(10, 0),
             {-1,
              at(10, 0),
              1,
              true,
              at(9, 0),
              at(9, 30),
              30,
              0,
              12,
              100,
              2,
              2,
              {-1, -1},
              {-1, -1}}},
            {"the next point is the target: 30 minutes to go against a plan 10 minutes ago",
             stan({{at(8, 0), at(8, 5), false, 0, 3}, {at(10, 0), 0, false, 40, 20, 30}}),
             at(10, 10),
             {1,
              at(10, 40),
              1,
              false,
              at(10, 0),
              at(10, 40),
              40,
              20,
              40,
              50,
              1,
              2,
              {-1, at(10, 40)},
              {-1, 50}}},
            {"the delay carried forward; a point without a planned time from the one before",
             stan({{at(8, 0), at(8, 5)},
                   {at(10, 0), 0, false, 30, 30, 30},
                   {0, 0, false, 20, 20, 45},
                   {at(12, 0), 0, false, 50, 50, 99}}),
             at(10, 10),
             {1,
              at(10, 40),
              3,
              false,
              at(12, 0),
              at(12, 40),
              40,
              100,
              100,
              0,
              1,
              4,
              {-1, at(10, 40), at(11, 25), at(12, 40)},
              {-1, 0, 0, 0}}},
            {"a skipped point before the next; minutes to arrival out of range mean now",
             stan({{at(8, 0), at(8, 5)},
                   {at(9, 0), 0, true, 10, 4},
                   {0, 0, false, 20, 15, 2880},
                   {0, 0, false, 30, 30, 20}}),
             at(10, 0),
             {2,
              at(10, 0),
              3,
              false,
              0,
              at(10, 20),
              0,
              45,
              60,
              25,
              2,
              4,
              {-1, -1, at(10, 0), at(10, 20)},
              {-1, -1, 25, 0}}},
            {"an early plan is no delay: the next point's planned time lies ahead",
             stan({{at(8, 0), at(8, 5)},
                   {at(11, 0), 0, false, 10, 5, 20},
                   {at(12, 0), 0, false, 10, 10, 30}}),
             at(10, 0),
             {1,
              at(10, 20),
              2,
              false,
              at(12, 0),
              at(12, 0),
              0,
              15,
              20,
              25,
              1,
              3,
              {-1, at(10, 20), at(12, 0)},
              {-1, 50, 0}}},
            {"the marked target reached before the next point: carried out",
             stan({{at(8, 0), at(8, 5)},
                   {at(9, 0), at(9, 10), false, 10, 10, 0, 1},
                   {at(11, 0), 0, false, 10, 8, 15}}),
             at(10, 0),
             {2,
              at(10, 15),
              1,
              true,
              at(9, 0),
              at(9, 10),
              10,
              0,
              10,
              100,
              2,
              2,
              {-1, -1, -1},
              {-1, -1, -1}}},
            {"a skipped target: the first arrival after it",
             stan({{at(8, 0), at(8, 5)},
                   {at(9, 0), 0, true, 10, 0, 0, 1},
                   {at(11, 0), at(10, 50), false, 10, 10}}),
             at(12, 0),
             {-1,
              at(12, 0),
              1,
              true,
              at(9, 0),
              at(10, 50),
              110,
              0,
              10,
              100,
              2,
              2,
              {-1, -1, -1},
              {-1, -1, -1}}},
            {"every point reached or skipped but the last skipped: the next point is the first",
             stan({{at(8, 0), at(8, 5), false, 0, 0, 10}, {at(9, 0), 0, true, 10, 6, 0}}),
             at(10, 0),
             {0,
              at(10, 10),
              1,
              false,
              at(9, 0),
              at(11, 10),
              130,
              6,
              10,
              40,
              0,
              2,
              {at(10, 10), at(11, 10)},
              {-1, 40}}},
            {"an order without points",
             stan({}),
             at(10, 0),
             {-1, 0, -1, false, -1, -1, 0, 0, 0, 0, 0, 0, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRekXMLZlec24StanAkt s = c.state;
        // values of an earlier analysis are cleared
        for (TPunktZlecenia24 &p : s.Punkty) {
            p.CzasPrzewidywany = 1;
            p.ProcentWykonania = 7;
        }
        TRekAnalizaZlecenia24 a;
        PomoceEV::AnalizujStanZlecenia24(s, a, c.now);
        const Expected &e = c.e;
        EXPECT_EQ(a.LiczbaPunktow, int(e.pointTimes.size()));
        EXPECT_EQ(a.NastepnyPunkt, e.next);
        EXPECT_NEAR(a.CzasNastepnego, e.nextTime, 1e-9);
        EXPECT_EQ(a.PunktDocelowy, e.target);
        EXPECT_EQ(a.Zrealizowane, e.done);
        EXPECT_NEAR(a.PlanowanyCzasCelu, e.planned, 1e-9);
        EXPECT_NEAR(a.PrzewidywanyCzasCelu, e.predicted, 1e-9);
        EXPECT_EQ(a.Spoznienie, e.late);
        EXPECT_EQ(a.DystansPozostaly, e.left);
        EXPECT_EQ(a.DystansPlanowany, e.plannedKm);
        EXPECT_EQ(a.ProcentWykonania, e.share);
        EXPECT_EQ(a.PunktyWykonane, e.pointsDone);
        EXPECT_EQ(a.PunktyDoCelu, e.pointsToTarget);
        for (std::size_t i = 0; i < s.Punkty.size(); ++i) {
            const TDateTime t = i < e.pointTimes.size() ? e.pointTimes[i] : -1;
            const std::int32_t sh = i < e.pointShares.size() ? e.pointShares[i] : -1;
            EXPECT_NEAR(s.Punkty[i].CzasPrzewidywany, t, 1e-9) << "point " << i;
            EXPECT_EQ(s.Punkty[i].ProcentWykonania, sh) << "point " << i;
        }
    }
}

} // namespace
