// The time scroll bar's scale without the control: the view window, the mapping between times
// and pixels, the tick step and the day changes.
#include "core/DateTime.h"
#include "shell/NW_Suwak.h"

#include <gtest/gtest.h>

namespace {

constexpr double kGodzina = 1.0 / 24.0;
constexpr double kMinuta = 1.0 / 1440.0;

TDateTime dzien(int y, int m, int d)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(y, m, d, v);
    return v;
}

const TDateTime D = dzien(2024, 5, 14);

TDateTime o(int h, int m = 0)
{
    return D + h * kGodzina + m * kMinuta;
}

// A scale of 600 pixels (a control 650 wide) over 08:00 .. 20:00, as the owner loads a period.
TNW_SkalaCzasu skala(int okno, TDateTime od = o(8), TDateTime do_ = o(20))
{
    TNW_SkalaCzasu s;
    s.ZmienRozmiar(650, 40);
    s.MinCzas = od;
    s.MaksCzas = do_;
    s.UstawOkno(okno);
    s.ObliczKrok();
    s.UstawPozycjeCzasu(s.MinCzas);
    return s;
}

TEST(TimeBar, ViewWindowFollowsTheTime)
{
    struct Case
    {
        int okno;
        TDateTime pozycja, od, do_;
        int oknoPo;
    } const cases[] = {
            {12, o(8, 30), o(8), o(20), 12}, // the window holds the whole period
            {4, o(8, 30), o(8), o(12), 4},   // moved to the start
            {4, o(19, 50), o(16), o(20), 4}, // moved to the end
            {4, o(14), o(12), o(16), 4},     // centred
            {1, o(8, 30), o(8), o(10), 2},   // a window of 1 hour is raised to 2
            {0, o(19, 50), o(18), o(20), 2}, // and one of none
            {-3, o(14), o(13), o(15), 2},
    };
    for (const Case &c : cases) {
        TNW_SkalaCzasu s = skala(c.okno);
        s.UstawPozycjeCzasu(c.pozycja);
        SCOPED_TRACE(testing::Message() << "window " << c.okno << " at " << c.pozycja);
        EXPECT_EQ(s.OknoGodzin, c.oknoPo);
        EXPECT_NEAR(s.WidokOd, c.od, 1e-9);
        EXPECT_NEAR(s.WidokDo, c.do_, 1e-9);
        EXPECT_NEAR(s.PozycjaCzasu, c.pozycja, 1e-12);
        EXPECT_GE(s.PozycjaX, 25);
        EXPECT_LE(s.PozycjaX, 625);
    }
}

TEST(TimeBar, TimesAndPixelsInWholeSeconds)
{
    TNW_SkalaCzasu s = skala(12);
    struct Czas
    {
        TDateTime t;
        int x;
    } const czasy[] = {
            {o(8), 25},
            {o(14), 325},
            {o(20), 625},
            {o(8, 1) + 12.0 / 86400, 26}, // 72 s of 43200 over 600 px: exactly one pixel
            {o(8, 1) + 11.0 / 86400, 25}, // a second less: still the first
            {o(7), 25},                   // before the view: the left end, not mirrored into it
            {o(23), 625},                 // after it: the right end
    };
    for (const Czas &c : czasy)
        EXPECT_EQ(s.CzasNaX(c.t), c.x) << c.t;
    struct X
    {
        int x;
        TDateTime t;
    } const xs[] = {
            {25, o(8)},    {325, o(14)},
            {625, o(20)},  {26, o(8, 1) + 12.0 / 86400}, // whole seconds from the start of the view
            {0, o(8)},                                   // left of the scale: limited to the period
            {1000, o(20)},
    };
    for (const X &c : xs)
        EXPECT_NEAR(s.XNaCzas(c.x), c.t, 1e-9) << c.x;
    EXPECT_EQ(TNW_SkalaCzasu::TekstCzasu(o(9, 5)), QStringLiteral("09:05"));

    // a time after the period's end puts the marker at the end
    s.UstawPozycjeCzasu(o(23));
    EXPECT_NEAR(s.PozycjaCzasu, o(20), 1e-12);
    EXPECT_EQ(s.PozycjaX, 625);
    EXPECT_EQ(s.Uchwyt, QRect(600, 16, 50, 24));

    // a view of no length: the marker at the scale's start, every x at the view's start
    TNW_SkalaCzasu zero = skala(12, o(10), o(10));
    EXPECT_EQ(zero.CzasNaX(o(10)), 25);
    EXPECT_EQ(zero.PozycjaX, 25);
    EXPECT_NEAR(zero.XNaCzas(400), o(10), 1e-12);
}

TEST(TimeBar, TickStepBySlotsOfFiftyPixels)
{
    struct Case
    {
        int minuty;
        int krok;
    } const cases[] = {
            {720, 60},         // 12 hours over 12 slots
            {120, 10},         // 2 hours: 10, not lowered
            {60, 5},   {5, 1}, // 0 becomes 1
            {700, 50},         // 58 lowered to a multiple of 10
    };
    for (const Case &c : cases) {
        TNW_SkalaCzasu s = skala(24, o(8), o(8) + c.minuty * kMinuta);
        EXPECT_EQ(s.KrokMinut, c.krok) << c.minuty << " minutes";
    }

    // before the first computation, and in a control too narrow for one slot: 60 minutes
    TNW_SkalaCzasu nowa;
    EXPECT_EQ(nowa.KrokMinut, 60);
    nowa.ZmienRozmiar(99, 40);
    nowa.ObliczKrok();
    EXPECT_EQ(nowa.KrokMinut, 60);
    // a control that narrows below 100 pixels keeps the step it had
    TNW_SkalaCzasu s = skala(24, o(8), o(10));
    ASSERT_EQ(s.KrokMinut, 10);
    s.ZmienRozmiar(99, 40);
    EXPECT_EQ(s.KrokMinut, 10);
    s.ZmienRozmiar(100, 40);
    EXPECT_EQ(s.KrokMinut, 120) << "one slot at 100 pixels";
}

TEST(TimeBar, DayChangeInsideTheViewWithBothDates)
{
    const TDateTime sylwester = dzien(2023, 12, 31);
    TNW_SkalaCzasu s = skala(12, sylwester + 22 * kGodzina, sylwester + 1 + 10 * kGodzina);
    EXPECT_EQ(s.LiczbaDni, 1);
    // midnight lies 2 of the 12 hours in: 25 + 100
    EXPECT_EQ(s.ZmianyDni(), std::vector<int>{125});
    const std::vector<TNW_SkalaCzasu::TEtykietaDnia> d = s.EtykietyDni();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].tekst, QStringLiteral("2023-12-31"));
    EXPECT_EQ(d[0].odX, 25);
    EXPECT_EQ(d[0].doX, 125);
    EXPECT_EQ(d[1].tekst, QStringLiteral("2024-01-01"));
    EXPECT_EQ(d[1].odX, 125);
    EXPECT_EQ(d[1].doX, 600);

    // the ticks every 60 minutes from 22:00, the last at the view's end
    const auto z = s.Znaczniki();
    ASSERT_EQ(z.size(), 13u);
    EXPECT_EQ(z.front().tekst, QStringLiteral("22:00"));
    EXPECT_EQ(z[2].tekst, QStringLiteral("00:00"));
    EXPECT_EQ(z[2].x, 125);
    EXPECT_EQ(z.back().tekst, QStringLiteral("10:00"));
    EXPECT_EQ(z.back().x, 625);

    // a view within one day has no day change and one date
    TNW_SkalaCzasu jeden = skala(12);
    EXPECT_EQ(jeden.LiczbaDni, 0);
    ASSERT_EQ(jeden.EtykietyDni().size(), 1u);
    EXPECT_EQ(jeden.EtykietyDni()[0].tekst, QStringLiteral("2024-05-14"));
}

} // namespace
