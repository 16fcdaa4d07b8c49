// The script texts that send a loaded route to the animation page.
#include "core/PozycjaRAW.h"
#include "maps/SkryptStrony.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/TrasaAnimacji.h"
#include "tables/BXML_Obszary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using P = TRekPozycjiRAW;
constexpr double kDzien = 46090; // 2026-03-09
constexpr double kMinuta = 1.0 / 1440;

struct Zrodlo : TRAWDataSource
{
    Zrodlo()
    {
        PobierzPozycje = nullptr;
        KolejkujPobranie = nullptr;
    }
};

struct Punkt
{
    double minuta;
    bool zaplon;
    int predkosc, obroty;
    double lat, lon, paliwo;
    bool tankowanie = false, ubytek = false;
};

P surowa(const Punkt &p)
{
    P r;
    r.zapisz<std::int32_t>(P::kOffsetIdPojazdu, 3);
    r.zapisz(P::kOffsetCzas, kDzien + 0.5 + p.minuta * kMinuta);
    r.zapisz(P::kOffsetSzerokosc, p.lat);
    r.zapisz(P::kOffsetDlugosc, p.lon);
    r.setU8(P::kOffsetSatelity, 9);
    r.setU8(P::kOffsetStanUrz, p.zaplon ? 1 : 0);
    r.zapisz<std::int32_t>(P::kOffsetWejscia, p.zaplon ? 1 : 0);
    r.setU8(P::kOffsetPredkosc, std::uint8_t(p.predkosc));
    r.zapisz<std::int32_t>(P::kOffsetObroty, p.obroty);
    r.zapisz(P::kOffsetPaliwo, p.paliwo);
    r.setU8(P::kOffsetTankowanie, p.tankowanie ? 1 : 0);
    r.setU8(P::kOffsetUbytek, p.ubytek ? 1 : 0);
    return r;
}

TEST(RoutePageTexts, PointsStopsFuelMarksAndTheClosingCalls)
{
    Zrodlo z;
    std::vector<P> raw;
    const Punkt punkty[] = {
            {0, true, 50, 1400, 52.1, 21.0, 100},
            {1, true, 55, 1500, 52.11, 21.01, 100},
            {2, false, 0, 0, 52.12, 21.02, 100},
            {6, false, 0, 0, 52.12, 21.02, 160, true},
            {7, true, 40, 1200, 52.13, 21.03, 160},
            {8, true, 45, 1300, 52.14, 21.04, 150, false, true},
            {9, true, 45, 1300, 52.15, 21.05, 120},
    };
    for (const Punkt &p : punkty)
        raw.push_back(surowa(p));
    z.DodajPozycje(raw, 0);
    ASSERT_EQ(z.Liczba(), 7);
    const QStringList t = TrasaAnimacji::TekstyTrasy(z);
    ASSERT_GE(t.size(), 11);
    EXPECT_EQ(t.front(), QStringLiteral("vehicleRouteComp.clear()"));
    // latitude first, six decimals, the irregular blanks of the call
    EXPECT_EQ(t[1], QStringLiteral("vehicleRouteComp.addRoutePoint(52.100000,21.000000,50, 1400, "
                                   "1773057600)"));
    EXPECT_EQ(t[3], QStringLiteral("vehicleRouteComp.addRoutePoint(52.120000,21.020000,0, 0, "
                                   "1773057720)"))
            << "no engine speed in standby";
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(t[i].startsWith(QStringLiteral("vehicleRouteComp.addRoutePoint("))) << i;

    // the stop runs from its first standing position to the one the drive starts from (the
    // segmentation of drives and stops)
    QStringList rest = t.mid(8);
    EXPECT_EQ(rest.takeLast(), QStringLiteral("vehicleRouteComp.setRouteRange(0, 6)"));
    EXPECT_EQ(rest.takeLast(), QStringLiteral("vehicleRouteComp.createRoute()"));
    EXPECT_EQ(rest, (QStringList{
                            QStringLiteral("vehicleRouteComp.addRouteStop(52.120000,21.020000,"
                                           "\"Postój: 2026-03-09 12:02:00 - 5m:00s\",2, 0, 300, "
                                           "1773057720)"),
                            QStringLiteral("vehicleRouteComp.addRouteFuel(52.120000, 21.020000,"
                                           "\"2026-03-09 12:06:00 - 60.0\", 3)"),
                            QStringLiteral("vehicleRouteComp.addRouteFuelLoss(52.140000, "
                                           "21.040000,\"2026-03-09 12:08:00 - 30.0\", 5)"),
                    }))
            << rest.join(u'\n').toStdString();
}

// The point text is written without the general formatter; it must give its characters for every
// value: ties of the rounding (dyadic values such as 2^-7), negative zero and negatives that round
// to zero, the ends of the fast way and what only the general way can write.
TEST(RoutePageTexts, APointTextIsTheFormattersText)
{
    std::vector<double> v{0.0,
                          -0.0,
                          0.0078125,
                          -0.0078125,
                          0.0234375,
                          1.0000005,
                          -0.0000004,
                          0.0000005,
                          52.2297,
                          21.0122287,
                          179.999999,
                          -179.9999995,
                          999999999.9999995,
                          -999999999.9999994,
                          1e9,
                          -1e9,
                          1e15,
                          4e-19,
                          -3e-19,
                          1e-300,
                          5e-324,
                          std::numeric_limits<double>::quiet_NaN(),
                          HUGE_VAL,
                          -HUGE_VAL};
    for (int k = 1; k < 4096; ++k)
        v.push_back(std::ldexp(double(k), -13)); // multiples of 2^-13: many exact halves at 1e-6
    for (double x = -90; x < 90; x += 0.000731)
        v.push_back(x);
    for (double x : v) {
        const QString fast = TrasaAnimacji::TekstPunktu(x, -x, 17, -3, 1767225600);
        const QString general = velmo::web::FormatujSkrypt(
                u"vehicleRouteComp.addRoutePoint(%.6f,%.6f,%d, %d, %d)",
                {x, -x, 17, -3, qint64(1767225600)});
        ASSERT_EQ(fast, general) << x;
    }
}

TEST(RoutePageTexts, AnEmptyPeriodStillClearsCreatesAndSetsTheRange)
{
    Zrodlo z;
    EXPECT_EQ(TrasaAnimacji::TekstyTrasy(z),
              (QStringList{QStringLiteral("vehicleRouteComp.clear()"),
                           QStringLiteral("vehicleRouteComp.createRoute()"),
                           QStringLiteral("vehicleRouteComp.setRouteRange(0, -1)")}));
}

TEST(RoutePageTexts, StopLabels)
{
    EXPECT_EQ(TrasaAnimacji::EtykietaPostoju(1, kDzien + 0.5, kDzien + 0.5 + 65.0 / 86400),
              QStringLiteral("Zatrzymanie: 2026-03-09 12:00:00 - 1m:05s"));
}

TEST(RoutePageTexts, AreasWithTheirCornersColoursAndEscapedTexts)
{
    std::vector<TRekObszary> a(4);
    a[0].ID = 5;
    a[0].NZ = QStringLiteral("Baza \"Północ\"\\\nx\");alert(1);//");
    a[0].K1 = QStringLiteral(" Klient\" ");
    a[0].K2 = QStringLiteral("a\\b");
    a[0].K3 = QString();
    a[0].KL = 0x0000FF; // red in the low byte
    a[0].X1 = 19.5;
    a[0].Y1 = 51.25;
    a[0].X2 = 19.75;
    a[0].Y2 = 51.5;
    a[1].ID = 6;
    a[1].K1 = QStringLiteral("_rol_lvl1");
    a[1].WW = {{1, 2}, {3, 4}, {5, 6}};
    a[2].ID = 7;
    a[2].NZ = QStringLiteral("Wielokąt");
    a[2].KL = 0x123456;
    a[2].WW = {{21000000, 52000000}, {21500000, 52000000}, {21250000, 52250000}};
    a[3].ID = 8;
    a[3].WA.resize(1); // an address area
    EXPECT_EQ(TrasaAnimacji::TekstyObszarow(a),
              (QStringList{
                      QStringLiteral(
                              "areaComp.addPoly(5,\"Baza \\\"Północ\\\"\\\\\\nx\\\");alert(1);//\","
                              "\"#FF0000\", [\"Klient\\\"\", \"a\\\\b\", \"\"])"),
                      QStringLiteral("areaComp.addPointToPoly(51.250000,19.500000)"),
                      QStringLiteral("areaComp.addPointToPoly(51.250000,19.750000)"),
                      QStringLiteral("areaComp.addPointToPoly(51.500000,19.750000)"),
                      QStringLiteral("areaComp.addPointToPoly(51.500000,19.500000)"),
                      QStringLiteral("areaComp.addPoly(7,\"Wielokąt\",\"#563412\")"),
                      QStringLiteral("areaComp.addPointToPoly(52.000000,21.000000)"),
                      QStringLiteral("areaComp.addPointToPoly(52.000000,21.500000)"),
                      QStringLiteral("areaComp.addPointToPoly(52.250000,21.250000)"),
              }))
            << TrasaAnimacji::TekstyObszarow(a).join(u'\n').toStdString();
}

TEST(RouteTimeBar, TheWindowLengthBySpan)
{
    const struct
    {
        double hours;
        int window;
    } cases[] = {{120, 72}, {97, 72}, {96, 24}, {72, 24}, {49, 24}, {48, 12}, {25, 12},
                 {24, 4},   {13, 4},  {12, 2},  {7, 2},   {6, 5},   {0, 5},   {12.9, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(TrasaAnimacji::OknoSuwaka(kDzien, kDzien + c.hours / 24, 5), c.window) << c.hours;
}

} // namespace
