// The driving-style rides of one vehicle over a simulated week, fetched from the emulator with
// PobierzStyleJazdy and read with TRekJazdaSJ: its parameters record with the vehicle's limits,
// then one ride per simulated drive with the drive's times, distance, engine-speed class times
// and counted events as the simulation's truth has them.
#include "e2e/ServerE2eSupport.h"
#include "ecodriving/style/ObslRaportEVStyliJazdy.h"
#include "server/XMLDataRAW.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds nothing to the logged-in server fixture and only gives these tests a suite name of their
// own.
class StyleRides : public velmo::test::LoggedInServerTest
{
};

} // namespace

// Reads the records without the report window, so a difference found here lies in the request, the
// emulator's answer or the record parsing, not in the scoring or the rows.
TEST_F(StyleRides, AWeekOfOneVehicleGivesOneRidePerSimulatedDrive)
{
    const fleetsim::VehicleSpec &v = truck();
    TOXMLDataRAW raw;
    std::vector<TRekStylJazdy> recs;
    // The period ends at 23:59:59 of the last day, 86399/86400 being the last whole second, so it
    // covers seven whole days.
    const double from = kDay - 7, to = kDay - 1 + 86399.0 / 86400.0;
    ASSERT_EQ(raw.PobierzStyleJazdy(QByteArray::number(v.id), from, to, recs), WynikRAW::OK);
    // Checked before front() is used, which needs at least one record.
    ASSERT_FALSE(recs.empty());

    // The first record describes the vehicle and not a ride. ParametryPojazdu() tells the two
    // kinds apart and must be false for every record after it.
    const TRekJazdaSJ par = TRekJazdaSJ::Z(recs.front());
    const fleetsim::VehicleLimits lim = fleetsim::FleetModel::limits(v);
    EXPECT_TRUE(par.ParametryPojazdu());
    EXPECT_EQ(par.Pojazd, v.id);
    EXPECT_EQ(par.LimitPredkosci(), lim.maxKmh);
    EXPECT_EQ(par.ProgAlarmowy(), lim.maxRpm);
    EXPECT_EQ(par.ProgJalowy(), lim.idleRpm);
    EXPECT_EQ(par.ProgDolny(), lim.lowRpm);
    EXPECT_EQ(par.ProgGorny(), lim.highRpm);

    std::vector<fleetsim::RideTruth> truth;
    for (int d = kDay - 7; d <= kDay - 1; ++d)
        for (const fleetsim::RideTruth &r : server->fleet().day(v.index, d)->truth.rides)
            truth.push_back(r);
    ASSERT_GT(truth.size(), 3u) << "a working week of drives";
    // One record more than there are drives: 12 drives give 13 records. This also keeps the index
    // i + 1 below in range.
    ASSERT_EQ(recs.size(), truth.size() + 1);
    int brakes = 0, aggressive = 0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        SCOPED_TRACE(i);
        // Shifted by one to pass over the parameters record.
        const TRekJazdaSJ j = TRekJazdaSJ::Z(recs[i + 1]);
        const fleetsim::RideTruth &t = truth[i];
        EXPECT_FALSE(j.ParametryPojazdu());
        EXPECT_EQ(j.Pojazd, v.id);
        EXPECT_DOUBLE_EQ(j.Start, t.start);
        EXPECT_DOUBLE_EQ(j.Koniec, t.end);
        EXPECT_EQ(j.Dystans, std::llround(double(t.distanceM) / 1000.0));
        EXPECT_EQ(j.PredkoscMax, t.maxSpeedKmh);
        EXPECT_EQ(j.ObrotyMax, t.maxRpm);
        EXPECT_EQ(j.CzasAlarm, double(t.rpmClassSeconds[5]));
        EXPECT_EQ(j.CzasWysokie, double(t.rpmClassSeconds[4]));
        EXPECT_EQ(j.CzasOptymalne, double(t.rpmClassSeconds[3]));
        EXPECT_EQ(j.CzasNiskie, double(t.rpmClassSeconds[2]));
        EXPECT_EQ(j.CzasJalowe, double(t.rpmClassSeconds[1]));
        EXPECT_EQ(j.CzasObrotow, double(t.rpmDataSeconds));
        // Without this, two equal zeros would satisfy the comparison above.
        EXPECT_GT(j.CzasObrotow, 0.0);
        EXPECT_EQ(j.Przekroczenia, t.speedings);
        EXPECT_EQ(j.UzyciaHamulca, t.brakeUses);
        EXPECT_EQ(j.HamowaniaAgresywne, t.aggressiveBrakings);
        EXPECT_EQ(j.HamowaniaNormalne, t.normalBrakings);
        EXPECT_EQ(j.PrzyspieszeniaAgresywne, t.aggressiveAccelerations);
        EXPECT_EQ(j.PrzyspieszeniaNormalne, t.normalAccelerations);
        EXPECT_EQ(j.AktywacjeABS, t.absActivations);
        // Totals over the week. They show after the loop that the event counters were compared on
        // real events and not just as matching zeros.
        brakes += j.UzyciaHamulca;
        aggressive += j.HamowaniaAgresywne + j.PrzyspieszeniaAgresywne;
    }
    EXPECT_GT(brakes, 0);
    EXPECT_GT(aggressive, 0);
}
