// The headless half of the time chart: the zoom history, the window of a zoom level, the button
// rules, the time axis ticks and the points of a long series worth drawing.
#include "core/DateTime.h"
#include "shell/ChartPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kGodzina = 1.0 / 24.0;

TEST(ZoomHistory, GrowsByTenKeepsEveryStepAndNeverShrinks)
{
    TZoomHistory h;
    EXPECT_EQ(h.Liczba(), 0);
    EXPECT_EQ(h.Pojemnosc(), 10);
    for (int i = 0; i < 11; ++i)
        h.Dodaj(i, i * 0.1, 1 + i * 0.1);
    EXPECT_EQ(h.Liczba(), 11);
    EXPECT_EQ(h.Pojemnosc(), 20);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(h.Krok(i), (TKrokZoomu{i * 0.1, 1 + i * 0.1, i})) << i;
    for (int i = 10; i >= 0; --i)
        EXPECT_EQ(h.Zdejmij().Poziom, i);
    EXPECT_EQ(h.Pojemnosc(), 20) << "popping never shrinks the array";
    // popping an empty history (callers check first) neither underflows nor invents a step
    EXPECT_EQ(h.Zdejmij(), TKrokZoomu{});
    EXPECT_EQ(h.Liczba(), 0);
    h.Dodaj(5, 1, 2);
    h.Wyczysc();
    EXPECT_EQ(h.Liczba(), 0);
    EXPECT_EQ(h.Pojemnosc(), 20);
}

TEST(ZoomLevel, WindowIsAPowerOfTwoOfTheRangeKeptInside)
{
    struct Case
    {
        int poziom;
        double srodek, od, do_;
    } const cases[] = {
            // level 1 on the first point of one day: moved right to start at midnight
            {1, 0.0, 0, 0.5},
            // level 1 in the middle: centred
            {1, 0.5, 0.25, 0.75},
            // level 2 on the last point: moved left to end at the range's end
            {2, 1.0, 0.75, 1.0},
            // level 3 near the start: 3 hours from midnight
            {3, 1.0 / 48, 0, 0.125},
            // a high level of an unlimited chart stays finite and centred
            {40, 0.5, 0.5 - std::ldexp(1.0, -41), 0.5 + std::ldexp(1.0, -41)},
    };
    for (const Case &c : cases) {
        const ChartPanel::TOkno o = ChartPanel::OknoPoziomu(c.poziom, c.srodek, 0, 1);
        EXPECT_DOUBLE_EQ(o.Od, c.od) << c.poziom << " @ " << c.srodek;
        EXPECT_DOUBLE_EQ(o.Do, c.do_) << c.poziom << " @ " << c.srodek;
    }
}

TEST(ZoomButtons, LevelsOfTheTwoButtons)
{
    struct Case
    {
        int poziom;
        bool bezLimitu;
        int powieksz, pomniejsz;
    } const cases[] = {
            {0, false, 1, -1},  // from no zoom: level 1; zooming out does nothing
            {-1, false, 1, -1}, // after a mouse zoom: level 1 of the full range; out does nothing
            {1, false, 2, 0},   {2, false, 3, 1}, {3, false, 3, 2}, // capped at the highest level
            {3, true, 4, 2},    {9, true, 10, 8},                   // without the limit it goes on
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChartPanel::PoziomPowiekszenia(c.poziom, c.bezLimitu, 3), c.powieksz) << c.poziom;
        EXPECT_EQ(ChartPanel::PoziomPomniejszenia(c.poziom), c.pomniejsz) << c.poziom;
    }
}

TEST(ZoomButtons, PositionIsKeptInsideTheFirstSeries)
{
    EXPECT_EQ(ChartPanel::OgraniczPozycje(-5, true, 10), 0);
    EXPECT_EQ(ChartPanel::OgraniczPozycje(4, true, 10), 4);
    EXPECT_EQ(ChartPanel::OgraniczPozycje(99, true, 10), 9);
    EXPECT_EQ(ChartPanel::OgraniczPozycje(7, false, 0), 0);
    EXPECT_EQ(ChartPanel::OgraniczPozycje(7, true, 0), 0) << "an empty series has no last index";
}

TEST(TimeAxis, TicksFallOnWholeHoursAndKeepTheirLabelsApart)
{
    // one day over 800 px, labels at least 64 px apart: 12.5 labels fit, so every 2 hours
    EXPECT_DOUBLE_EQ(ChartPanel::KrokPodzialki(kGodzina, 1, 800, 64), 2 * kGodzina);
    // twelve hours: every hour, the axis's own increment
    EXPECT_DOUBLE_EQ(ChartPanel::KrokPodzialki(kGodzina, 0.5, 800, 64), kGodzina);
    // a week: a day
    EXPECT_DOUBLE_EQ(ChartPanel::KrokPodzialki(kGodzina, 7, 800, 64), 1.0);
    // an increment of a minute zoomed in to an hour: 5 minutes
    EXPECT_DOUBLE_EQ(ChartPanel::KrokPodzialki(1.0 / 1440, kGodzina, 800, 64), 5.0 / 1440);
    // an axis of point numbers (increment 1, no time step): its 1-2-5 multiples
    EXPECT_DOUBLE_EQ(ChartPanel::KrokPodzialki(1, 40000, 800, 64), 5000);
    // nothing to lay out: the increment
    EXPECT_DOUBLE_EQ(ChartPanel::KrokPodzialki(kGodzina, 0, 800, 64), kGodzina);

    // ticks are counted from 0, so they land on whole hours whatever the range's start
    const std::vector<double> t = ChartPanel::Podzialka(0.3, 0.49, 2 * kGodzina);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0], 8 * kGodzina, 1e-12);
    EXPECT_NEAR(t[1], 10 * kGodzina, 1e-12);
    // both ends count when they are ticks themselves
    EXPECT_EQ(ChartPanel::Podzialka(0, 1, 2 * kGodzina).size(), 13u);
    EXPECT_TRUE(ChartPanel::Podzialka(1, 0, kGodzina).empty());
    EXPECT_TRUE(
            ChartPanel::Podzialka(0, std::numeric_limits<double>::infinity(), kGodzina).empty());

    TDateTime dzien = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2024, 5, 14, dzien));
    EXPECT_EQ(ChartPanel::EtykietaCzasu(dzien + 14 * kGodzina, kGodzina), QStringLiteral("14:00"));
    EXPECT_EQ(ChartPanel::EtykietaCzasu(dzien, kGodzina), QStringLiteral("14.05"));
    EXPECT_EQ(ChartPanel::EtykietaCzasu(dzien, 1), QStringLiteral("2024-05-14"));
    EXPECT_EQ(ChartPanel::EtykietaCzasu(dzien + 30.0 / 86400, 10.0 / 86400),
              QStringLiteral("00:00:30"));
}

// A speed-like series: n points over one day, with a spike every 997th point.
QList<QPointF> seria(int n)
{
    QList<QPointF> p;
    p.reserve(n);
    for (int i = 0; i < n; ++i)
        p.append(QPointF(double(i) / n, i % 997 == 0 ? 130 : 50 + 30 * std::sin(i / 50.0)));
    return p;
}

TEST(DrawnPoints, ShortSeriesIsDrawnWholeLongOneByPixelColumn)
{
    const QList<QPointF> krotka = seria(3000);
    EXPECT_EQ(ChartPanel::PunktyDoRysowania(krotka, true, 0.2, 0.4, 800), krotka)
            << "at most 4 points per column: the series' own points, index for index";
    QList<QPointF> opadajaca = seria(40000);
    std::reverse(opadajaca.begin(), opadajaca.end());
    EXPECT_FALSE(ChartPanel::XRosnace(opadajaca));
    EXPECT_EQ(ChartPanel::PunktyDoRysowania(opadajaca, false, 0, 1, 800), opadajaca);

    const QList<QPointF> dluga = seria(40000);
    ASSERT_TRUE(ChartPanel::XRosnace(dluga));
    const int kolumny = 800;
    const double od = 0.25, do_ = 0.75;
    const QList<QPointF> rysowane = ChartPanel::PunktyDoRysowania(dluga, true, od, do_, kolumny);
    EXPECT_LE(rysowane.size(), 4 * kolumny + 2);
    // every drawn point is a point of the series, in order, and the line reaches both edges
    qsizetype j = 0;
    for (const QPointF &p : rysowane) {
        while (j < dluga.size() && dluga[j] != p)
            ++j;
        ASSERT_LT(j, dluga.size()) << "a point that is not the series' own, or out of order";
    }
    EXPECT_LT(rysowane.first().x(), od);
    EXPECT_GT(rysowane.last().x(), do_);
    // each pixel column keeps its lowest and highest value, so no spike is lost
    const auto kolumna = [&](const QPointF &p) {
        return int(std::floor((p.x() - od) * (kolumny / (do_ - od))));
    };
    std::vector<double> lo(kolumny, 1e9), hi(kolumny, -1e9), dlo(kolumny, 1e9), dhi(kolumny, -1e9);
    for (const QPointF &p : dluga) {
        if (const int k = kolumna(p); k >= 0 && k < kolumny) {
            lo[size_t(k)] = std::min(lo[size_t(k)], p.y());
            hi[size_t(k)] = std::max(hi[size_t(k)], p.y());
        }
    }
    for (const QPointF &p : rysowane) {
        if (const int k = kolumna(p); k >= 0 && k < kolumny) {
            dlo[size_t(k)] = std::min(dlo[size_t(k)], p.y());
            dhi[size_t(k)] = std::max(dhi[size_t(k)], p.y());
        }
    }
    for (int k = 0; k < kolumny; ++k) {
        ASSERT_EQ(lo[size_t(k)], dlo[size_t(k)]) << "column " << k;
        ASSERT_EQ(hi[size_t(k)], dhi[size_t(k)]) << "column " << k;
    }
}

} // namespace
