// The route animation window's grid menu, end to end against the emulator: "Raport eksploatacji"
// and "Raport przejazdów" open their report windows on the window's vehicle and period and compute
// them.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "maps/KontenerNagrywajacy.h"
#include "reporting/trips/EV_Przejazdy.h"
#include "reporting/ui/animation/NW_AnimacjaTrasy.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator

class AnimacjaRaporty : public velmo::test::RaportEmulatoraTest
{
protected:
    // the window on a working day of a vehicle, from 06:00 to 20:00
    std::unique_ptr<TONW_AnimacjaTrasy> okno(int &day, std::int32_t &id)
    {
        // The day is decremented before it is tried, so the search runs from kDay - 3 down to kDay
        // - 7 (46088 to 46084) and stops at the first day that yields a vehicle.
        day = kDay - 2;
        int vi = -1;
        while (vi < 0 && --day > kDay - 8)
            vi = workingOn(day, day);
        // ASSERT_GE cannot be used in a method that returns a value, so a failed search is only
        // recorded here; std::max below then turns -1 into 0 to keep the index in range.
        EXPECT_GE(vi, 0);
        id = server->fleet().vehicles()[std::size_t(std::max(vi, 0))].id;
        auto w = std::make_unique<TONW_AnimacjaTrasy>(nullptr,
                                                      std::make_unique<TKontenerNagrywajacy>());
        w->UstawPojazd(id);
        w->eOdD->UstawDate(day);
        w->eOdT->UstawCzas(0.25);
        w->eDoD->UstawDate(day);
        w->eDoT->UstawCzas(20.0 / 24);
        return w;
    }
};

} // namespace

TEST_F(AnimacjaRaporty, TheOperationReportTakesTheWindowsVehicleAndPeriod)
{
    int day = 0;
    std::int32_t id = 0;
    auto w = okno(day, id);
    // The pointer has to be null beforehand, otherwise a report left open earlier would satisfy
    // the check after the trigger.
    ASSERT_EQ(ORaportOgolny, nullptr);
    w->GridGoToExplReportBarBtn->trigger();
    ASSERT_NE(ORaportOgolny, nullptr);
    TOEV_RaportOgolny &r = *ORaportOgolny;
    EXPECT_EQ(r.IdPojazdu(), id);
    // Times are day numbers with a fraction, 0.25 being 06:00, and 1.0 / 1440 allows one minute of
    // difference.
    EXPECT_NEAR(r.Od(), day + 0.25, 1.0 / 1440);
    EXPECT_NEAR(r.Do(), day + 20.0 / 24, 1.0 / 1440);
    EXPECT_EQ(r.ePojazd()->text(), w->Logika().NazwaPojazdu);
    // The figures are read only once the report says it has finished, since opening it does not
    // mean the result is there.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return r.ZakonczonoObliczenia(); }, 60000));
    EXPECT_GT(r.raport().Podsumowanie.Dystans(), 0);
    delete ORaportOgolny;
}

TEST_F(AnimacjaRaporty, TheTripsReportTakesTheWindowsVehicleAndPeriodForOneVehicle)
{
    int day = 0;
    std::int32_t id = 0;
    auto w = okno(day, id);
    ASSERT_EQ(OEV_Przejazdy, nullptr);
    w->GridGoToRideReportBarBtn->trigger();
    ASSERT_NE(OEV_Przejazdy, nullptr);
    TOEV_Przejazdy &r = *OEV_Przejazdy;
    EXPECT_FALSE(r.WielePojazdow());
    EXPECT_EQ(r.IdPojazdu(), id);
    EXPECT_NEAR(r.Od(), day + 0.25, 1.0 / 1440);
    EXPECT_NEAR(r.Do(), day + 20.0 / 24, 1.0 / 1440);
    // As with the operation report, the rows are looked at only after the calculation has ended.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return r.ZakonczonoObliczenia(); }, 60000));
    EXPECT_FALSE(r.Raport().Wiersze.empty());
    delete OEV_Przejazdy;
}
