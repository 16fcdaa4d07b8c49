// Routes and points in the terminal message editor (the step, the working list, the waypoint
// merge, replacing blocks), the binary route file, a corridor's route in its three forms, and the
// automatic control's zone with its export order.
#include "messaging/KomRQ_Trasy.h"

#include "messaging/KomRQ_Formy.h"

#include "core/RoboczeKompresja.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"

#include <QDateTime>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using GeometriaTrasy::TPunktXY;
using KomRQ::TEdytor;
using velmo::MicroPoint;
using velmo::test::TempProgramFolder;

namespace {

TDateTime Czas(int y, int m, int d, int h, int n, int s)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}

const TDateTime kCzas = Czas(2024, 3, 5, 14, 30, 0);

} // namespace

// Binary route file -------------------------------------------------------------------------------

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(TerminalRouteFile, ThreePointsInHundredThousandthsAndTheirDeflatedCopy)
{
    TempProgramFolder folder;
    // longitudes and latitudes in millionths: a western and a southern value are cut toward 0
    const std::vector<MicroPoint> punkty{{21010790, 52231550}, {-3704567, 40416775}, {19, -9}};
    const QByteArray rekordy = Hex("570f2000"
                                   "f3b24f00"
                                   "e858faff"
                                   "cdab3d00"
                                   "01000000"
                                   "00000000");
    EXPECT_EQ(KomRQ::RekordyTrasy(punkty), rekordy);

    const KomRQ::TPlikTrasy plik = KomRQ::ZapiszTraseBinarna(punkty, kCzas, folder.path());
    ASSERT_TRUE(plik.ok()) << plik.blad.toStdString();
    EXPECT_EQ(plik.plik, folder.file(QStringLiteral("temp/trs240305143000.trz")));
    EXPECT_EQ(folder.read(QStringLiteral("temp/trs240305143000.trs")), rekordy);
    QByteArray rozpakowane;
    ASSERT_TRUE(Robocze::DekompresujStrumien(
            folder.read(QStringLiteral("temp/trs240305143000.trz")), rozpakowane));
    EXPECT_EQ(rozpakowane, rekordy);
}

TEST(TerminalRouteFile, AnEmptyRouteMakesNoAttachment)
{
    TempProgramFolder folder;
    const KomRQ::TPlikTrasy plik = KomRQ::ZapiszTraseBinarna({}, kCzas, folder.path());
    EXPECT_FALSE(plik.ok());
    EXPECT_FALSE(plik.blad.isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("temp/trs240305143000.trz")));
}

// Blocks in the editor ----------------------------------------------------------------------------

namespace {

// One degree of latitude in km on the program's earth (radius 6367 km).
constexpr double kKmStopnia = 6367.0 * 3.14159265358979323846 / 180.0;

TPunktXY P(double szer, double dl)
{
    return TPunktXY{dl, szer};
}

// `liczba` points north along 21°E from 52°N, `km` apart.
std::vector<TPunktXY> Poludnik(int liczba, double km)
{
    std::vector<TPunktXY> l;
    for (int i = 0; i < liczba; ++i)
        l.push_back(P(52.0 + i * km / kKmStopnia, 21.0));
    return l;
}

QStringList Linie(const QString &tekst)
{
    return tekst.split(u'\n');
}

QStringList LiniePunktow(const std::vector<TPunktXY> &l)
{
    QStringList w;
    for (const TPunktXY &p : l)
        w.append(KomRQ::TekstPunktu(p.Y, p.X));
    return w;
}

QString BlokTrasy(const TPunktXY &start, const std::vector<TPunktXY> &pomiedzy,
                  const TPunktXY &koniec)
{
    QStringList l{QStringLiteral("<TRASA>"), KomRQ::TekstPunktu(start.Y, start.X)};
    l += LiniePunktow(pomiedzy);
    l += QStringList{KomRQ::TekstPunktu(koniec.Y, koniec.X), QStringLiteral("</TRASA>")};
    return l.join(u'\n');
}

TRekBXML_Korytarz Korytarz(std::int32_t xid, const QString &nazwa)
{
    TRekBXML_Korytarz k;
    k.XID = xid;
    k.NAZWA = nazwa;
    k.I_PP = {21000000, 52000000};
    k.I_KKP = {21500000, 52500000};
    k.PunktyPosrednie = {{21250000, 52250000}};
    return k;
}

} // namespace

TEST(TerminalRouteBlocks, RoutesAndPointsInTheEditor)
{
    const std::vector<TPunktXY> piec = Poludnik(5, 3.0);
    const std::vector<TPunktXY> dwa{P(52.01, 21.001), P(52.03, 21.002)};
    const std::vector<TPunktXY> dlugaTrasa = Poludnik(20, 1.0);
    // 12 km in 200 steps of 60 m: a step of 12 / 1000 km would write every point, 0.1 km every
    // second one
    const std::vector<TPunktXY> dwanascieKm = Poludnik(201, 0.06);
    std::vector<TPunktXY> coDrugi;
    for (std::size_t i = 2; i < dwanascieKm.size(); i += 2)
        coDrugi.push_back(dwanascieKm[i]);
    const TPunktXY s = P(51.9, 20.9), k = P(52.2, 21.1);
    const QString staraTrasa = BlokTrasy(P(1, 2), {}, P(3, 4));

    struct Case
    {
        const char *opis;
        TEdytor przed;
        std::function<TEdytor(const TEdytor &)> wstaw;
        TEdytor po;
    };
    const auto trasa = [&](const std::vector<TPunktXY> &r, const std::vector<TPunktXY> &w, int n) {
        return [&, r, w, n](const TEdytor &e) {
            return KomRQ::WstawTrase(e, s, k, r, w, n);
        };
    };
    const auto punkt = [](double szer, double dl) {
        return [=](const TEdytor &e) {
            return KomRQ::WstawPunkt(e, szer, dl);
        };
    };
    const std::vector<Case> cases{
            {"5 points, 2 waypoints, setting 1000",
             {},
             trasa(piec, dwa, 1000),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"5 points, 2 waypoints, setting 1",
             {},
             trasa(piec, dwa, 1),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"setting 0 writes the waypoints alone",
             {},
             trasa(dlugaTrasa, dwa, 0),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"an empty route writes the waypoints alone",
             {},
             trasa({}, dwa, 1000),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"12 km with 1000 steps 0.1 km",
             {},
             trasa(dwanascieKm, {}, 1000),
             {BlokTrasy(s, coDrugi, k), QStringLiteral("Trasa")}},
            {"a title already typed stays",
             {QStringLiteral("Witaj"), QStringLiteral("Kurs 7")},
             trasa(piec, {}, 5),
             {QStringLiteral("Witaj\n") + BlokTrasy(s, {}, k), QStringLiteral("Kurs 7")}},
            {"a second route replaces the first and all after it",
             {QStringLiteral("Dzień dobry\n") + staraTrasa + QStringLiteral("\nkoniec"), {}},
             trasa(piec, dwa, 10),
             {QStringLiteral("Dzień dobry\n") + BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"a point replaces an earlier point",
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>\ndalej"), QStringLiteral("Cel")},
             punkt(52.23155, 21.01079),
             {QStringLiteral("Jedź\n<PUNKT>52.23155,21.01079</PUNKT>"), QStringLiteral("Cel")}},
            {"a point after a route is appended",
             {staraTrasa, {}},
             punkt(50.5, 19.25),
             {staraTrasa + QStringLiteral("\n<PUNKT>50.5,19.25</PUNKT>"), QStringLiteral("Punkt")}},
            {"a route after a point removes nothing",
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>"), {}},
             trasa(piec, {}, 3),
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>\n") + BlokTrasy(s, {}, k),
              QStringLiteral("Trasa")}},
            {"a text ending in a line break gets no empty line",
             {QStringLiteral("Jedź\n"), {}},
             punkt(1, 2),
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>"), QStringLiteral("Punkt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opis);
        const TEdytor po = c.wstaw(c.przed);
        EXPECT_EQ(Linie(po.tekst), Linie(c.po.tekst));
        EXPECT_EQ(po.tytul, c.po.tytul);
    }
}

TEST(TerminalRouteBlocks, WaypointsMergeIntoTheRouteAsWorkedOutByHand)
{
    // r0..r11 north along 21°E, 0.01° (1.11 km) apart
    std::vector<TPunktXY> r;
    for (int i = 0; i < 12; ++i)
        r.push_back(P(52.0 + 0.01 * i, 21.0));
    const TPunktXY w1 = P(52.052, 21.001); // nearest r5: r4, r5, r6 give way at index 4
    const TPunktXY w2 = P(52.1099, 21.0);  // nearest r11 (list index 9): r10 and r11 give way
    const TPunktXY w0 = P(51.99, 21.0);    // nearest r0: index 0 is not lowered

    const auto merged = KomRQ::ScalPosrednie(r, {w1, w2});
    const std::vector<TPunktXY> oczekiwane{r[0], r[1], r[2], r[3], w1, r[7], r[8], r[9], w2};
    ASSERT_EQ(merged.size(), oczekiwane.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(merged[i].punkt.Y, oczekiwane[i].Y);
        EXPECT_EQ(merged[i].punkt.X, oczekiwane[i].X);
        EXPECT_EQ(merged[i].posredni, i == 4 || i == 8);
    }
    const auto naPoczatku = KomRQ::ScalPosrednie(r, {w0});
    ASSERT_EQ(naPoczatku.size(), 10u);
    EXPECT_TRUE(naPoczatku[0].posredni);
    EXPECT_EQ(naPoczatku[1].punkt.Y, r[3].Y);

    // a waypoint on a route point's very coordinates is still written as a waypoint
    const auto naPunkcie = KomRQ::ScalPosrednie(r, {r[6]});
    EXPECT_TRUE(naPunkcie[5].posredni);

    // 12.2 km: setting 2 steps 6.1 km (only the waypoints reach it), setting 4 steps 3.05 km
    EXPECT_EQ(LiniePunktow(KomRQ::PunktyPomiedzy(r, {w1, w2}, 2)), LiniePunktow({w1, w2}));
    EXPECT_EQ(LiniePunktow(KomRQ::PunktyPomiedzy(r, {w1, w2}, 4)),
              LiniePunktow({r[3], w1, r[8], w2}));
}

TEST(TerminalRouteBlocks, ACorridorWithFewRoutePointsAWaypointWritesItsWaypointsAlone)
{
    TRekBXML_Korytarz k = Korytarz(7, QStringLiteral("K"));
    for (int i = 0; i < 12; ++i)
        k.Trasa.push_back({21000000, 52000000 + 10000 * i});
    const auto pomiedzy = [&](std::size_t posrednich) {
        k.PunktyPosrednie.clear();
        for (std::size_t i = 0; i < posrednich; ++i)
            k.PunktyPosrednie.push_back({21003000, 52015000 + 30000 * std::int32_t(i)});
        const TEdytor e = KomRQ::WstawTraseKorytarza({QStringLiteral("<TRASA>"), {}}, k, 1000);
        EXPECT_TRUE(e.tekst.startsWith(QStringLiteral("<TRASA>\n<TRASA>\n52,21\n")))
                << "the text is not cut again";
        EXPECT_TRUE(e.tytul.isEmpty());
        return Linie(e.tekst).size() - 5; // the old line, the tags, the start and the end
    };
    EXPECT_EQ(pomiedzy(4), 4) << "12 / 4 = 3 points a waypoint";
    EXPECT_GT(pomiedzy(3), 3) << "12 / 3 = 4 points a waypoint: the route merged";
}
