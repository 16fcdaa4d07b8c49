#include "core/RoboczeGeometria.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace Robocze;
using velmo::DevicePosition;
using velmo::GeoPoint;
using velmo::MicroPoint;

TEST(RoboczeGeometria, DegreesAndDeviceWords)
{
    const struct
    {
        double degrees;
        const char *text;
        int ddmm, fraction;
    } cases[] = {
            {52.5, "5230.0000", 5230, 0},
            {-19.123456, "-1907.4073", -1907, -4073},
            {5.25, "0515.0000", 515, 0},
            {0, "0000.0000", 0, 0},
            {123.5, "12330.0000", 12330, 0},
            {52 + 30.5 / 60, "5230.5000", 5230, 5000}, // no lost ten-thousandth from float noise
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StopnieNaTekstDDMM(c.degrees), QByteArray(c.text)) << c.degrees;
        int d = 1, f = 1;
        StopnieNaDDMM(c.degrees, d, f);
        EXPECT_EQ(d, c.ddmm) << c.degrees;
        EXPECT_EQ(f, c.fraction) << c.degrees;
    }

    const struct
    {
        const char *text;
        int ddmm, fraction;
    } words[] = {
            {"5230.4073", 5230, 4073}, {"-1907.4073", -1907, -4073}, {"5230", 5230, 0},  {"", 0, 0},
            {"x.12", 0, 12},           {"5230.40739", 5230, 4073},   {"-0.0005", 0, -5},
    };
    for (const auto &c : words) {
        int d = 9, f = 9;
        TekstDDMMNaSlowa(c.text, d, f);
        EXPECT_EQ(d, c.ddmm) << c.text;
        EXPECT_EQ(f, c.fraction) << c.text;
    }

    // every device word pair comes back through degrees
    for (int ddmm = 0; ddmm <= 18059; ddmm += 137) {
        if (ddmm % 100 >= 60)
            continue;
        for (int fraction : {0, 1, 4999, 5000, 9998, 9999}) {
            for (int sign : {1, -1}) {
                int d = 0, f = 0;
                StopnieNaDDMM(DDMMNaStopnie(sign * ddmm, sign * fraction), d, f);
                if (ddmm == 0 && fraction == 0)
                    continue;
                ASSERT_EQ(d, sign * ddmm) << ddmm << "." << fraction;
                ASSERT_EQ(f, sign * fraction) << ddmm << "." << fraction;
            }
        }
    }

    EXPECT_EQ(DDMMNaTekst(5230, 4073), "5230.4073");
    EXPECT_EQ(DDMMNaTekst(-1907, -4073), "-1907.4073");
    EXPECT_EQ(DDMMNaTekst(515, 7), "515.0007");
    EXPECT_EQ(DDMMNaTekst(0, -5), "-0.0005");

    char h = 'E';
    EXPECT_EQ(MinusNaPolkule("-1907.4073", h), "1907.4073");
    EXPECT_EQ(h, 'W');
    h = 'N';
    EXPECT_EQ(MinusNaPolkule("5230.0000", h), "5230.0000");
    EXPECT_EQ(h, 'N');
    EXPECT_EQ(MinusNaPolkule("-5230.0000", h), "5230.0000");
    EXPECT_EQ(h, 'S');
    EXPECT_EQ(MinusNaPolkule("", h), "");

    EXPECT_NEAR(DDMMNaStopnie(5230, 5000), 52.508333333, 1e-9);
    EXPECT_NEAR(DDMMNaStopnie(5259, 12000), 53.003333333, 1e-9); // the extra minute carries
    EXPECT_NEAR(DDMMNaStopnie(-1907, -4073), -(19 + 7.4073 / 60), 1e-12);
    EXPECT_NEAR(DDMMNaStopnie(5230, -1), -(52 + 30.0001 / 60), 1e-12);

    EXPECT_EQ(DDMMNa10000(5230, 5000), 525083);
    EXPECT_EQ(DDMMNa10000(-5230, -5000), 525083); // no sign
    EXPECT_EQ(DDMMNa10000(10330, 0), 5000);       // modulo 10300
    EXPECT_EQ(DDMMNa10000(0, 30), 1);             // half up, not to even
    EXPECT_EQ(DDMMNa10000(0, 270), 5);
    EXPECT_EQ(DDMMNa10000(5959, 99999), 590000 + 10000); // at most 10000
    EXPECT_EQ(StopnieNa10000(52.5), 525000);

    const MicroPoint m = PunktNaMikrostopnie(GeoPoint{52.2297, 21.0122});
    EXPECT_EQ(m, (MicroPoint{21012200, 52229700}));
    EXPECT_EQ(PunktZMikrostopni(m), (GeoPoint{52.2297, 21.0122}));
}

// The words come without the text form; they must be exactly what reading that text gives, also
// at the ends (the rounding noise, a negative zero, values whose whole part no longer reads).
TEST(RoboczeGeometria, DeviceWordsEqualTheirTextFormRead)
{
    std::vector<double> values{0.0,          -0.0,        1e-10,       -1e-10,     59.99999999,
                               -59.9999999,  0.000016666, 179.9999999, -180.0,     52.5083333333,
                               1e6,          -1e6,        21474.83647, 21474.8365, 35791.3941,
                               35791.4,      -35791.4,    1e12,        1e300,      -1e300,
                               std::nan(""), HUGE_VAL,    -HUGE_VAL};
    // a sweep through both hemispheres with steps that hit every minute and ten-thousandth form
    for (double v = -181; v < 181; v += 0.0137137)
        values.push_back(v);
    for (const double v : values) {
        int d = 1, f = 1, td = 2, tf = 2;
        StopnieNaDDMM(v, d, f);
        TekstDDMMNaSlowa(StopnieNaTekstDDMM(v), td, tf);
        ASSERT_EQ(d, td) << v;
        ASSERT_EQ(f, tf) << v;
    }
}

TEST(RoboczeGeometria, Distances)
{
    const GeoPoint a{52, 21}, b{53, 21};
    EXPECT_NEAR(OdlegloscKm(a, b), 111.12, 0.01);
    EXPECT_DOUBLE_EQ(OdlegloscKm(a, b), OdlegloscKm(b, a));
    // latitude and longitude are named: a degree east at 52 N is much shorter
    EXPECT_NEAR(OdlegloscKm(a, GeoPoint{52, 22}), 68.41, 0.05);
    EXPECT_EQ(OdlegloscKm(a, a), 0);
    EXPECT_EQ(OdlegloscKm(GeoPoint{0, 0}, GeoPoint{0, 180}), 0); // antipodes
    EXPECT_EQ(OdlegloscKm(GeoPoint{std::nan(""), 0}, a), 0);

    const DevicePosition p1{2100, 1, 5200, 1}, p2{2100, 1, 5300, 1};
    EXPECT_NEAR(OdlegloscMetry(p1, p2), 111125, 2);
    for (int word = 0; word < 8; ++word) {
        DevicePosition z = p2;
        int *w[] = {&z.lonDDMM, &z.lonFrac, &z.latDDMM, &z.latFrac};
        *w[word % 4] = 0;
        EXPECT_EQ(word < 4 ? OdlegloscMetry(p1, z) : OdlegloscMetry(z, p1), 0) << word;
    }

    const double east = OdlegloscKm(a, GeoPoint{52, 22});
    EXPECT_NEAR(PrzesunDlugosc(a, east), 22, 1e-9);
    EXPECT_NEAR(PrzesunDlugosc(a, -east / 2), 20.5, 1e-9);
    EXPECT_NEAR(PrzesunSzerokosc(a, OdlegloscKm(a, b)), 53, 1e-9);
}

TEST(RoboczeGeometria, PointInPolygon)
{
    const std::vector<MicroPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct
    {
        int x, y;
        bool inside;
    } cases[] = {
            {5, 5, true},   {10, 5, true},  {0, 5, false},   {5, 0, true},   {5, 10, false},
            {0, 0, false},  {10, 0, true},  {10, 10, false}, {0, 10, false}, {11, 5, false},
            {-1, 5, false}, {5, -1, false}, {5, 11, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PunktWWielokacie(c.x, c.y, square), c.inside) << c.x << "," << c.y;

    // a vertex where a lower and an upper edge meet counts once
    const std::vector<MicroPoint> triangle = {{0, 0}, {10, 5}, {0, 10}};
    EXPECT_TRUE(PunktWWielokacie(2, 5, triangle));
    EXPECT_FALSE(PunktWWielokacie(11, 5, triangle));
    // a concave outline: the notch is outside
    const std::vector<MicroPoint> u
            = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    EXPECT_TRUE(PunktWWielokacie(5, 20, u));
    EXPECT_FALSE(PunktWWielokacie(15, 20, u));
    EXPECT_TRUE(PunktWWielokacie(25, 20, u));
    // fewer than 2 points: never inside
    EXPECT_FALSE(PunktWWielokacie(0, 0, std::vector<MicroPoint>{{0, 0}}));
    EXPECT_FALSE(PunktWWielokacie(0, 0, std::vector<MicroPoint>{}));
    // a sloped edge: the crossing x is rounded
    EXPECT_TRUE(KrawedzPrzecina(6, 5, 0, 0, 11, 10)); // crossing at 5.5 -> 6
    EXPECT_FALSE(KrawedzPrzecina(5, 5, 0, 0, 9, 10)); // crossing at 4.5 -> 4, halves to even
    EXPECT_FALSE(KrawedzPrzecina(0, 3, -5, 3, 5, 3)); // horizontal

    MicroPoint min{-1, -1}, max{-1, -1};
    ProstokatOtaczajacy(std::vector<MicroPoint>{{4, 4}}, min, max);
    EXPECT_EQ(min, (MicroPoint{-1, -1})); // untouched
    ProstokatOtaczajacy(u, min, max);
    EXPECT_EQ(min, (MicroPoint{0, 0}));
    EXPECT_EQ(max, (MicroPoint{30, 30}));
    EXPECT_EQ(SrodekWielokata(u), (MicroPoint{15, 15}));
    EXPECT_EQ(SrodekWielokata(std::vector<MicroPoint>{{0, 0}, {3, 3}}), (MicroPoint{1, 1}));
    EXPECT_EQ(SrodekWielokata(std::vector<MicroPoint>{{-2000000000, 0}, {2000000000, 4}}),
              (MicroPoint{0, 2}));

    std::vector<GeoPoint> points = {{52, 21}, {52.0000001, 21}, {52.1, 21}, {52.1, 21}, {52, 21}};
    UsunPowtorzonePunkty(points);
    EXPECT_EQ(points, (std::vector<GeoPoint>{{52, 21}, {52.1, 21}, {52, 21}}));
}

TEST(RoboczeGeometria, OutlineOfPoland)
{
    EXPECT_EQ(Obrys1().size(), 42u);
    const struct
    {
        const char *place;
        DevicePosition p;
        bool inside;
    } cases[] = {
            {"Warszawa", {2100, 1, 5214, 1}, true}, {"Krakow", {1956, 1, 5003, 1}, true},
            {"Gdansk", {1838, 1, 5421, 1}, true},   {"Berlin", {1324, 1, 5231, 1}, false},
            {"Praha", {1425, 1, 5005, 1}, false},   {"Vilnius", {2517, 1, 5441, 1}, false},
            {"Lviv", {2401, 1, 4950, 1}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CzyPunktWObrysie1(c.p), c.inside) << c.place;
}

TEST(RoboczeGeometria, DirectionsAndArrows)
{
    const struct
    {
        int dx, dy, degrees;
    } cases[] = {
            {1, -1, 45}, {0, 5, 180},  {-3, 0, 270},  {0, -5, 0}, {5, 0, 90},
            {1, 1, 135}, {-1, 1, 225}, {-1, -1, 315}, {0, 0, -1}, {100, -1, 89},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KierunekWektora(c.dx, c.dy), c.degrees) << c.dx << "," << c.dy;

    const struct
    {
        int in, out;
    } steps[] = {{0, 0},     {21, 0},    {22, 45},   {66, 45},   {67, 90},   {111, 90}, {112, 135},
                 {201, 180}, {202, 225}, {291, 270}, {292, 315}, {338, 315}, {339, 0},  {-1, 0}};
    for (const auto &c : steps)
        EXPECT_EQ(KierunekCo45(c.in), c.out) << c.in;
    EXPECT_EQ(PlikStrzalkiTrasy(1, 50), "gfx/StrzalkiTrasy/st01_045.png");
    EXPECT_EQ(PlikStrzalkiTrasy(12, 180), "gfx/StrzalkiTrasy/st12_180.png");

    velmo::test::TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("gfx/StrzalkiTrasy"));
    QImage arrow(2, 2, QImage::Format_ARGB32);
    arrow.fill(Qt::red);
    ASSERT_TRUE(arrow.save(folder.file("gfx/StrzalkiTrasy/st01_045.png")));
    QImage canvas(10, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        RysujStrzalkeTrasy(painter, QPoint(3, 4), 1, 44);
        RysujStrzalkeTrasy(painter, QPoint(0, 0), 2, 44); // no such picture: nothing drawn
    }
    EXPECT_EQ(canvas.pixelColor(3, 4), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(4, 5), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(5, 4), QColor(Qt::white));
}
