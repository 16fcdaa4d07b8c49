/*
 * Checks sunrise, noon and sunset computed by WschodIZachod from a date, longitude and latitude,
 * in decimal hours, first against known days and then at a latitude where the sun does not cross
 * the horizon. The last test takes the remainder and arc cosine helpers alone.
 */
#include "core/WschodZachod.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;

namespace {
// Dividing a whole number by 100 gives the same double as a literal such as 10.34, so the exact
// comparisons below are valid.
double r2(double v)
{
    return std::round(v * 100) / 100;
}
} // namespace

TEST(WschodZachod, TheThreeGivenDaysToTwoDecimals)
{
    struct Przypadek
    {
        int y, m, d;
        double dl, sz, wschod, poludnie, zachod;
    } const przypadki[] = {
            {2010, 10, 24, 21, 52, 5.26, 10.34, 15.41},
            {2010, 6, 21, 21, 52, 2.26, 10.63, 18.99},
            {2010, 3, 20, 0, 0, 6.07, 12.13, 18.18},
    };
    for (const auto &p : przypadki) {
        const auto w = WschodZachod::WschodIZachod(p.y, p.m, p.d, p.dl, p.sz);
        SCOPED_TRACE(testing::Message() << p.y << "-" << p.m << "-" << p.d);
        EXPECT_DOUBLE_EQ(r2(w.wschod), p.wschod);
        EXPECT_DOUBLE_EQ(r2(w.poludnie), p.poludnie);
        EXPECT_DOUBLE_EQ(r2(w.zachod), p.zachod);
    }
}

TEST(WschodZachod, PolarDayAndNightGiveNaNButNoon)
{
    const auto lato = WschodZachod::WschodIZachod(2010, 6, 21, 20, 78);  // Svalbard, polar day
    const auto zima = WschodZachod::WschodIZachod(2010, 12, 21, 20, 78); // polar night
    for (const auto &w : {lato, zima}) {
        EXPECT_TRUE(std::isnan(w.wschod));
        EXPECT_TRUE(std::isnan(w.zachod));
        EXPECT_TRUE(std::isfinite(w.poludnie));
        // Longitude 20 puts noon near 12 - 1.33 = 10.67; the 0.3 hour margin leaves room for the
        // seasonal shift.
        EXPECT_NEAR(w.poludnie, 12 - 20.0 / 15, 0.3);
    }
}

TEST(WschodZachod, HelpersTruncateAndStayInRange)
{
    EXPECT_DOUBLE_EQ(WschodZachod::Reszta(7.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(WschodZachod::Reszta(-7.5, 2), -1.5); // truncation, not floor
    EXPECT_NEAR(WschodZachod::ArcCos(-0.58), std::acos(-0.58), 1e-12);
    EXPECT_NEAR(WschodZachod::ArcCos(0.3), std::acos(0.3), 1e-12);
    EXPECT_DOUBLE_EQ(WschodZachod::ArcCos(1), 0);
}
