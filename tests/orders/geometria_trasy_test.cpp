// The route geometry: parsing, segments and bearings, the thinning, the magnetic points with
// their leg starts, the Mercator conversion, and the PTV and Sygic requests in their exact forms.
#include "orders/GeometriaTrasy.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace GeometriaTrasy;

TEST(RouteGeometry, ParsingLatitudeFirstAndABadPieceAsAResult)
{
    std::vector<TPunktXY> l;
    EXPECT_TRUE(TekstNaPunkty(QStringLiteral("52.25, 21.0; 50.1,19.9"), l));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l[0].X, 21.0);
    EXPECT_DOUBLE_EQ(l[0].Y, 52.25);
    EXPECT_DOUBLE_EQ(l[1].X, 19.9);
    // a bad piece stops the parsing; what came before it stays
    EXPECT_FALSE(TekstNaPunkty(QStringLiteral("51,18;x,19;50,17"), l));
    EXPECT_EQ(l.size(), 3u);
    EXPECT_FALSE(TekstNaPunkty(QString(), l));
    EXPECT_FALSE(TekstNaPunkty(QStringLiteral("51"), l));
    EXPECT_FALSE(TekstNaPunkty(QStringLiteral("51,5;"), l)); // an empty last piece

    std::vector<TPunktTrasy> t;
    EXPECT_TRUE(TekstNaPunktyZNumerem(QStringLiteral("52,21,0;52.1,21.1,1"), t));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].Odcinek, 1);
    EXPECT_FALSE(TekstNaPunktyZNumerem(QStringLiteral("52,21"), t));
    EXPECT_FALSE(TekstNaPunktyZNumerem(QStringLiteral("52,21,1.5"), t));
}

TEST(RouteGeometry, SegmentsBearingsAndTheirDifference)
{
    struct
    {
        double dx, dy, kierunek;
    } const przypadki[] = {{0, 1, 360}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {1, 1, 45}};
    for (const auto &c : przypadki) {
        const auto s = WyznaczOdcinki({{21, 52, 3}, {21 + c.dx * 0.01, 52 + c.dy * 0.01, 4}});
        ASSERT_EQ(s.size(), 1u);
        EXPECT_NEAR(s[0].Kierunek, c.kierunek, 1e-9) << c.dx << "," << c.dy;
        EXPECT_NEAR(s[0].X, 21 + c.dx * 0.005, 1e-12);
        EXPECT_NEAR(s[0].Y, 52 + c.dy * 0.005, 1e-12);
        EXPECT_NEAR(s[0].Dlugosc, 0.01 * std::hypot(c.dx, c.dy), 1e-9);
        EXPECT_EQ(s[0].Odcinek, 3);
    }
    EXPECT_TRUE(WyznaczOdcinki({{21, 52, 0}}).empty());
    EXPECT_DOUBLE_EQ(RoznicaKierunkow(350, 10), 20);
    EXPECT_DOUBLE_EQ(RoznicaKierunkow(10, 350), 20);
    EXPECT_DOUBLE_EQ(RoznicaKierunkow(90, 270), 180);
    EXPECT_DOUBLE_EQ(RoznicaKierunkow(45, 45), 0);
}

// A straight line north of `n` segments of `krok` degrees on one leg.
std::vector<TPunktTrasy> prosta(int n, double krok, int odcinek = 0, double y0 = 52)
{
    std::vector<TPunktTrasy> p;
    for (int i = 0; i <= n; ++i)
        p.push_back({21, y0 + i * krok, odcinek});
    return p;
}

TEST(RouteGeometry, Thinning)
{
    // a straight line of 0.0015-degree segments keeps one every 0.02 of accumulated length
    const auto kept = PrzerzedzOdcinki(WyznaczOdcinki(prosta(100, 0.0015)));
    ASSERT_EQ(kept.size(), 1u + 7u + 1u); // the first, one after every 14 segments, the last
    EXPECT_NEAR(kept[1].Dlugosc, 14 * 0.0015, 1e-9);
    EXPECT_NEAR(kept[1].Y, 52 + 14.5 * 0.0015, 1e-9);
    EXPECT_NEAR(kept.back().Dlugosc, 0.0015, 1e-9); // the last keeps its own length

    // turns above 20 degrees are kept (north, north-east, north again)
    std::vector<TPunktTrasy> zakret = {{21, 52, 0}, {21, 52.001, 0}, {21.001, 52.002, 0}, {21.001, 52.003, 0}};
    auto k = PrzerzedzOdcinki(WyznaczOdcinki(zakret));
    ASSERT_EQ(k.size(), 3u);
    EXPECT_NEAR(k[1].Kierunek, 45, 1e-9);
    EXPECT_NEAR(k[2].Kierunek, 360, 1e-9);
    // a turn of exactly 20 degrees is not, measured from the last kept segment
    k = PrzerzedzOdcinki({{0, 0, 360, 0.001, 0}, {0, 0, 20, 0.001, 0}, {0, 0, 41, 0.001, 0}});
    ASSERT_EQ(k.size(), 2u);
    EXPECT_DOUBLE_EQ(k[1].Kierunek, 41);
    EXPECT_DOUBLE_EQ(k[1].Dlugosc, 0.002);

    // a turning segment shorter than 0.00004 is not kept; the next one that is not shorter is,
    // whatever its heading
    std::vector<TPunktTrasy> krotki = {{21, 52, 0}, {21, 52.001, 0}, {21.00002, 52.00102, 0},
                                       {21.00002, 52.00202, 0}, {21.00002, 52.00302, 0}};
    k = PrzerzedzOdcinki(WyznaczOdcinki(krotki));
    ASSERT_EQ(k.size(), 3u);
    EXPECT_NEAR(k[1].Y, 52.00152, 1e-9); // the straight segment after the short one
    EXPECT_NEAR(k[2].Y, 52.00252, 1e-9); // the last, kept as well

    // every leg change is kept; one segment is kept twice
    std::vector<TPunktTrasy> nogi = prosta(3, 0.001, 0);
    nogi[2].Odcinek = 1;
    nogi[3].Odcinek = 1;
    k = PrzerzedzOdcinki(WyznaczOdcinki(nogi));
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[1].Odcinek, 1);
    EXPECT_EQ(PrzerzedzOdcinki(WyznaczOdcinki(prosta(1, 0.01))).size(), 2u);
    EXPECT_TRUE(PrzerzedzOdcinki({}).empty());
}

TEST(RouteGeometry, MagneticPointsAndLegStartsFromLegZero)
{
    // the first leg index is 2: a new leg at the first kept segment compared with leg 0
    std::vector<TPunktTrasy> p = prosta(2, 0.001, 2);
    p.push_back({21, 52.003, 3});
    p.push_back({21, 52.004, 3});
    std::vector<TPunktXY> srodki;
    std::vector<std::int32_t> poczatki;
    WyznaczPunktyMagnetyczne(p, srodki, poczatki);
    std::vector<TPunktMagnetyczny> m;
    WyznaczOdcinkiMagnetyczne(p, m);
    ASSERT_EQ(srodki.size(), m.size());
    ASSERT_EQ(poczatki.size(), 2u);
    EXPECT_EQ(poczatki[0], 0);
    EXPECT_EQ(m[std::size_t(poczatki[1])].Odcinek, 3);

    const QByteArray r = m[0].Rekord();
    ASSERT_EQ(r.size(), 40);
    const TPunktMagnetyczny z = TPunktMagnetyczny::ZRekordu(r.constData());
    EXPECT_DOUBLE_EQ(z.Y, m[0].Y);
    EXPECT_EQ(z.Odcinek, 2);
}

TEST(RouteGeometry, MercatorCutTowardZero)
{
    double x = 0, y = 0;
    WGS84NaMercator(21000000, 52250000, x, y);
    EXPECT_NEAR(x, 21.0 / 57.29577951308232 * 6371000 + 0.5, 1e-6);
    EXPECT_NEAR(y, std::log(std::tan(52.25 / 114.59155902616465 + M_PI / 4)) * 6371000 + 0.5, 1e-6);
    const QString t = TekstCeluPTV(QStringLiteral("Do klienta"), std::nullopt, 21.0, 52.25);
    EXPECT_EQ(t, QStringLiteral("[CLIENT]\r\nREQUEST=True\r\nROUTENAME=Do klienta\r\n"
                                "Vehicleprofile=car.dat\r\nSTATION1=Standort, 999999999\r\n"
                                "[COORDINATES]\r\nSTATION1=%1,%2\r\n")
                         .arg(static_cast<long long>(std::trunc(x)))
                         .arg(static_cast<long long>(std::trunc(y))));
}

TEST(RouteGeometry, PtvRequestTextAndFileWithThreeStations)
{
    const std::vector<TPunktMagnetyczny> s = {{21.0, 52.0, 360, 0.01, 0}, {21.1, 52.1, 90.7, 0.01, 1},
                                              {21.2, 52.2, 45, 0.01, 1}};
    const std::vector<TPunktXY> st = {{21, 52}, {21.05, 52.05}, {21.3, 52.3}};
    const auto m = [](double dl, double szer) {
        double x = 0, y = 0;
        WGS84NaMercator(dl * 1e6, szer * 1e6, x, y);
        return QStringLiteral("%1,%2").arg(static_cast<long long>(std::trunc(x))).arg(static_cast<long long>(std::trunc(y)));
    };
    const auto t = TekstTrasyPTV(QStringLiteral("Trasa"), s, st, QStringLiteral("truck40"));
    ASSERT_TRUE(t);
    const QStringList l = t->split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.mid(0, 7), (QStringList{QStringLiteral("[CLIENT]"), QStringLiteral("REQUEST=True"),
                                        QStringLiteral("ROUTENAME=Trasa"),
                                        QStringLiteral("Vehicleprofile=truck40.dat"),
                                        QStringLiteral("STATION1=Standort, 999999999"),
                                        QStringLiteral("STATION2=Standort, 999999999"),
                                        QStringLiteral("STATION3=Standort, 999999999")}));
    EXPECT_EQ(l[7], QStringLiteral("[COORDINATES]"));
    EXPECT_EQ(l[8], QStringLiteral("STATION1=") + m(21, 52).replace(u',', QStringLiteral(", ")));
    EXPECT_EQ(l[11], QStringLiteral("[Station2Segmentcenters]"));
    EXPECT_EQ(l[12], QStringLiteral("Point1=") + m(21.0, 52.0) + QStringLiteral(",360"));
    EXPECT_EQ(l[13], QStringLiteral("[Station3Segmentcenters]"));
    EXPECT_EQ(l[14], QStringLiteral("Point1=") + m(21.1, 52.1) + QStringLiteral(",90"));
    EXPECT_EQ(l[15], QStringLiteral("Point2=") + m(21.2, 52.2) + QStringLiteral(",45"));
    EXPECT_FALSE(TekstTrasyPTV(QStringLiteral("x"), {}, st, std::nullopt));

    // the file: no blank after the commas, and an older file's keys never survive
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.path() + QStringLiteral("trasa.bcr");
    QFile stary(plik);
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("[CLIENT]\r\nSTATION9=Standort,999999999\r\n");
    stary.close();
    QString blad;
    ASSERT_TRUE(ZapiszPlikTrasyPTV(plik, QStringLiteral("Trasa"), s, st, 0, std::nullopt, &blad)) << blad.toStdString();
    const QString f = QString::fromLatin1(dir.read(QStringLiteral("trasa.bcr")));
    EXPECT_FALSE(f.contains(QStringLiteral("STATION9")));
    EXPECT_TRUE(f.contains(QStringLiteral("STATION3=Standort,999999999\r\n")));
    EXPECT_TRUE(f.contains(QStringLiteral("[COORDINATES]\r\nSTATION1=") + m(21, 52) + QStringLiteral("\r\n")));
    EXPECT_TRUE(f.contains(QStringLiteral("[Station3Segmentcenters]\r\nPoint1=")));
    // from a later segment on: leg 0's section is not written
    ASSERT_TRUE(ZapiszPlikTrasyPTV(plik, QStringLiteral("Trasa"), s, st, 1, std::nullopt));
    EXPECT_FALSE(QString::fromLatin1(dir.read(QStringLiteral("trasa.bcr"))).contains(QStringLiteral("Station2Segmentcenters")));
    EXPECT_FALSE(ZapiszPlikTrasyPTV(plik, QStringLiteral("Trasa"), {}, st, 0, std::nullopt));
}

TEST(RouteGeometry, SygicRequests)
{
    EXPECT_EQ(TekstCeluSygic(21.0, 52.25),
              QStringLiteral("{\"polygon\":{\"lineString\":{\"points\":[{\"x\":2100000.0000,\"y\":5225000.0000}]}},"
                             "\"stations\":[{\"polyIdx\":0,\"wayPointType\":\"DEST\"}]}"));
    const std::vector<TPunktMagnetyczny> s = {{21.0, 52.0, 360, 0.01, 0}, {21.1, 52.1, 90, 0.01, 1}};
    const std::vector<TPunktXY> st = {{20.9, 51.9}, {21.05, 52.05}, {21.3, 52.3}};
    const auto t = TekstTrasySygic(s, st);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, QStringLiteral("{\"polygon\":{\"lineString\":{\"points\":["
                                 "{\"x\":2090000.0000,\"y\":5190000.0000},{\"x\":2100000.0000,\"y\":5200000.0000},"
                                 "{\"x\":2105000.0000,\"y\":5205000.0000},{\"x\":2110000.0000,\"y\":5210000.0000},"
                                 "{\"x\":2130000.0000,\"y\":5230000.0000}]}},\"stations\":["
                                 "{\"polyIdx\":0,\"wayPointType\":\"VIA\"},{\"polyIdx\":2,\"wayPointType\":\"VIA\"},"
                                 "{\"polyIdx\":4,\"wayPointType\":\"DEST\"}]}"));
    // a leg beyond the stations is a result, not a crash
    EXPECT_FALSE(TekstTrasySygic(s, {{20.9, 51.9}, {21.05, 52.05}}));
    // no segments: the first station as the destination
    EXPECT_TRUE(TekstTrasySygic({}, st)->contains(QStringLiteral("2090000.0000")));

    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(ZapiszZadanieTrasySygic(dir.path() + QStringLiteral("t.sgc"), prosta(3, 0.01), st, true));
    const QByteArray b = dir.read(QStringLiteral("t.sgc"));
    EXPECT_TRUE(b.startsWith("{\"polygon\""));
    EXPECT_FALSE(b.endsWith('\n'));
}

} // namespace

// The thinning of a path without leg numbers gives the midpoints of what the numbered thinning
// keeps, whatever leg numbers the numbered path carries in one leg.
TEST(RouteGeometry, SimplifyingAnUnnumberedPathMatchesTheNumberedThinning)
{
    std::vector<TPunktXY> p;
    std::vector<TPunktTrasy> numerowane;
    for (const TPunktTrasy &t : prosta(100, 0.0015)) {
        p.push_back({t.X, t.Y});
        numerowane.push_back(t);
    }
    p.push_back({21.01, 52.16}); // a turn at the end
    numerowane.push_back({21.01, 52.16, 0});
    std::vector<TPunktXY> wynik{{1, 1}}; // appended to
    UproscTrase(p, wynik);
    const auto kept = PrzerzedzOdcinki(WyznaczOdcinki(numerowane));
    ASSERT_EQ(wynik.size(), kept.size() + 1);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_DOUBLE_EQ(wynik[i + 1].X, kept[i].X);
        EXPECT_DOUBLE_EQ(wynik[i + 1].Y, kept[i].Y);
    }
    wynik.clear();
    UproscTrase({{21, 52}}, wynik);
    EXPECT_TRUE(wynik.empty()); // no segment
}
