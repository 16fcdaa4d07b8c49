// The vehicle alarm list against the emulator's live simulation: a vehicle whose watched input
// (the ignition, input 1) the simulation switches on in the morning raises exactly one line at
// that time, the sound runs until the line is clicked, and a restart over the kept words raises
// nothing again.
#include "e2e/LiveE2eSupport.h"
#include "tracking/ui/SledzenieAlarmow.h"

#include <gtest/gtest.h>

namespace {

class AlarmyPojazdowE2e : public velmo::test::LiveFleetTest
{
};

} // namespace

TEST_F(AlarmyPojazdowE2e, AnInputSwitchedOnRaisesOneLineOnceAcrossARestart)
{
    const auto &fleet = server->fleet();
    const int day = int(simNow.load());
    // a vehicle that works today without a night tour into it: off until its first ignition
    int vi = -1;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const fleetsim::DayTruth &t = fleet.day(v.index, day)->truth;
        const fleetsim::DayTruth &wczoraj = fleet.day(v.index, day - 1)->truth;
        if (t.working && !wczoraj.night && t.firstIgnition > day + 5.0 / 24) {
            vi = v.index;
            break;
        }
    }
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    const double wlaczenie = fleet.day(vi, day)->truth.firstIgnition;

    auto okno = std::make_unique<TOSledzenieAlarmow>();
    int dzwieki = 0;
    okno->dzwiek = [&] { ++dzwieki; };
    okno->Timer1.stop();
    // the base's alarm masks: input 1 of this vehicle only
    std::vector<velmo::sledzenie::TSledzenieAlarmowLogika::TPojazd> pojazdy;
    for (const fleetsim::VehicleSpec &s : fleet.vehicles())
        pojazdy.push_back({s.id, QString::fromStdString(s.name), s.index == vi ? 0x1 : 0});
    okno->Logika().WczytajPojazdy(pojazdy);
    z->ListaAlarmow = [&](std::int32_t id, const TStanPojazdu &s) {
        okno->Logika().NowyStanPojazdu(id, s.Stan.Wejscia());
    };
    auto tik = [&](int n) {
        for (int i = 0; i < n; ++i)
            okno->Timer1Timer();
    };

    // five minutes before the ignition: nothing
    simNow = wlaczenie - 5.0 / 1440;
    odpytaj();
    tik(10);
    EXPECT_TRUE(okno->Logika().Alarmy().empty());
    // five minutes after it: one line for the vehicle
    simNow = wlaczenie + 5.0 / 1440;
    odpytaj();
    tik(10);
    ASSERT_EQ(okno->Logika().Alarmy().size(), 1u);
    const velmo::sledzenie::TRekAlarmPojazdu &a = okno->Logika().Alarmy()[0];
    EXPECT_EQ(a.IdPojazdu, v.id);
    EXPECT_EQ(a.Nazwa, QString::fromStdString(v.name));
    EXPECT_GE(dzwieki, 1);
    // the sound runs until the line is clicked
    const int przed = dzwieki;
    tik(12);
    EXPECT_EQ(dzwieki, przed + 2);
    okno->EkranClick(0);
    tik(12);
    EXPECT_EQ(dzwieki, przed + 2);
    // a later poll with the ignition still on raises nothing more
    simNow = simNow + 2.0 / 1440;
    odpytaj();
    tik(10);
    EXPECT_EQ(okno->Logika().Alarmy().size(), 1u);

    // a restart: the kept words know the input was on
    z->ListaAlarmow = nullptr;
    okno.reset();
    auto znowu = std::make_unique<TOSledzenieAlarmow>();
    znowu->Timer1.stop();
    znowu->dzwiek = [] {};
    znowu->Logika().WczytajPojazdy(pojazdy);
    for (const fleetsim::VehicleSpec &s : fleet.vehicles())
        if (const TStanPojazdu *st = dev.StanPojazdu(s.id))
            znowu->Logika().NowyStanPojazdu(s.id, st->Stan.Wejscia());
    for (int i = 0; i < 10; ++i)
        znowu->Timer1Timer();
    EXPECT_TRUE(znowu->Logika().Alarmy().empty());
}
