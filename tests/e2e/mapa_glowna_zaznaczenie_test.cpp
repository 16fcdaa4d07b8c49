// The main map window's selection against the emulator: the short summary of a simulated
// vehicle-day equals the day's ground truth (distance, duration, refuels, fuel used), and the GPX
// file of that day validates against the standard's schema with one route point per position.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeLiczby.h"
#include "e2e/MainMapE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/ServerState.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"
#include "reporting/mainmap/MXGlowneMapaGPX.h"
#include "reporting/mainmap/MXGlowneMapaOkres.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMinute = 1.0 / 1440;

using MapaZaznaczenieTest = velmo::test::MainMapServerTest;

} // namespace

// The expected values come from the simulation's truth and its event list, while the summary is
// computed from the events the window has read, so an error in reading the records shows here too.
TEST_F(MapaZaznaczenieTest, TheShortSummaryOfADayEqualsItsGroundTruth)
{
    int vi = 0, dzien = 0;
    // Days with fuel losses are passed over, so the tank level of the chosen day changes only
    // through use and refuels, which rows 5 and 6 are compared with.
    ASSERT_TRUE(znajdz(
            [](const fleetsim::DayTruth &t) { return !t.refuels.empty() && t.fuelLosses.empty(); },
            vi, dzien))
            << "the fleet of the test has no day with a refuel";
    wyznacz(vi, dzien);
    const fleetsim::DayTruth &t = server->fleet().day(vi, dzien)->truth;
    const auto okres = MXGlowneMapaOkres::CalyOkres(d);
    ASSERT_TRUE(okres);
    // The result is a list of rows checked by position: 2 is the duration, 3 the distance, 4 the
    // speed, 5 the fuel used and 6 the refuelled litres. A new row placed before these shifts
    // every index below.
    const auto w = MXGlowneMapaDialogi::KrotkiePodsumowanie(d.Czytnik.Zdarzenia, okres->first,
                                                            okres->second);
    ASSERT_TRUE(w);
    const auto ev = prawda(vi, dzien);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ((*w)[3].second,
              QString::fromLatin1(Robocze::DystansTekst(t.odometerEndM - t.odometerStartM) + "km"));
    // The duration runs from the first event to the last, not over the calendar day.
    EXPECT_EQ((*w)[2].second,
              QString::fromLatin1(Robocze::CzasTrwaniaTekst(ev.back().Czas - ev.front().Czas)));
    const auto litry = [&](int wiersz) {
        QString s = (*w)[std::size_t(wiersz)].second;
        s.chop(1); // "L"
        return s.toDouble();
    };
    // The tolerance grows with the number of refuels: two of them allow 0.2 * 2 + 0.1 = 0.5
    // litres.
    double tankowania = 0;
    for (const fleetsim::RefuelTruth &r : t.refuels)
        tankowania += r.litres;
    // the level sensor reads whole tenths of a litre
    EXPECT_NEAR(litry(6), tankowania, 0.2 * double(t.refuels.size()) + 0.1);
    EXPECT_NEAR(litry(5), t.fuelUsedL, 1.0);
    // a speed of the whole day: metres per whole minute
    const std::int64_t minuty = Robocze::RoznicaMinut(ev.back().Czas - ev.front().Czas);
    // For example, 250000 m in 300 minutes is 50000 m an hour, shown as 50km/h. The day must span
    // at least one whole minute, or the divisor is zero.
    EXPECT_EQ((*w)[4].second,
              QString::number((t.odometerEndM - t.odometerStartM) * 60 / minuty / 1000)
                      + QStringLiteral("km/h"));
}

TEST_F(MapaZaznaczenieTest, TheGpxFileOfADayValidatesAndHoldsEveryPosition)
{
    int vi = 0, dzien = 0;
    ASSERT_TRUE(
            znajdz([](const fleetsim::DayTruth &t) { return t.drives.size() >= 2; }, vi, dzien));
    wyznacz(vi, dzien);
    const auto zdarzenia = MXGlowneMapaGPX::ZdarzeniaOkresu(d, d.Od, d.Do);
    ASSERT_FALSE(zdarzenia.empty());
    const QByteArray gpx = MXGlowneMapaGPX::Gpx(zdarzenia, {}, {});
    // Declared before both processes, so the folder is removed only after they are gone; each of
    // them reads the file from it.
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.path() + QStringLiteral("dzien.gpx");
    ASSERT_TRUE(MXGlowneMapaGPX::Zapisz(plik, gpx).isEmpty());
    QProcess p;
    // xmllint writes its schema errors to the error channel; merged, they reach the failure
    // message through readAll.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             QStringLiteral(VELMO_TEST_DATA_DIR "/gpx/gpx11_export.xsd"), plik});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    // The channels stay separate here, so a warning from Python cannot add words to the three that
    // are split below.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import gpxpy,sys\n"
                             "g=gpxpy.parse(open(sys.argv[1],encoding='utf-8'))\n"
                             "r=g.routes[0].points\n"
                             "print(len(r),'%.5f'%r[0].latitude,'%.5f'%r[-1].longitude)\n"),
              plik});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QStringList s = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(u' ');
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].toInt(), int(zdarzenia.size()));
    const auto ev = prawda(vi, dzien);
    // The first latitude and the last longitude together also show that the route runs in time
    // order.
    EXPECT_NEAR(s[1].toDouble(), ev.front().Szerokosc, 2e-5);
    EXPECT_NEAR(s[2].toDouble(), ev.back().Dlugosc, 2e-5);
}
