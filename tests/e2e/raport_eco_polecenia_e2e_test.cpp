// "Raport eksploatacji" of the eco-driving report's row list against the emulator: the operation
// report opens for the row's vehicle over the computed day, from 00:00 to 23:59:59, downloads the
// day through the queue and computes the simulated day's distance and driving time.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "fleetsim/FleetServer.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTreeWidget>

namespace {

class RaportEcoPoleceniaE2e : public velmo::test::RaportEmulatoraTest
{
};

} // namespace

TEST_F(RaportEcoPoleceniaE2e, RaportEksploatacjiComputesTheRowsVehicleOverTheComputedDay)
{
    int day = kDzien - 2, vi = -1;
    while (vi < 0 && --day > kDzien - 8)
        vi = workingOn(day, day);
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    velmo::registerOperationReportWindow();

    TOEV_RaportEcoDriving3 okno;
    TRaportEcoDriving3Dane &d = okno.Dane();
    // the rows of a computed day: the worked vehicle between two others
    for (int i : {(vi + 1) % 4, vi, (vi + 2) % 4}) {
        const fleetsim::VehicleSpec &s = server->fleet().vehicles()[std::size_t(i)];
        auto r = std::make_unique<TRekWybPojazd>();
        r->IdPojazdu = s.id;
        r->Nazwa = QString::fromStdString(s.name);
        d.LinieListy << r->Nazwa + QStringLiteral(";100%;7.45;00") + QString::number(i + 1);
        d.Wiersze.push_back(std::move(r));
    }
    d.ZadanieSum(day, day, false, false);
    okno.WypelnijListyWierszy();
    okno.pg1->setCurrentIndex(0);
    okno.lbPojPods->setCurrentItem(okno.lbPojPods->topLevelItem(1));

    ASSERT_EQ(ORaportOgolny, nullptr);
    okno.Raporteksploatacji1->trigger();
    ASSERT_NE(ORaportOgolny, nullptr);
    TOEV_RaportOgolny &w = *ORaportOgolny;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.IdPojazdu(), v.id);
    EXPECT_NEAR(w.Od(), double(day), 1.0 / 86400 / 2);
    EXPECT_NEAR(w.Do(), day + 86399.0 / 86400.0, 1.0 / 86400 / 2);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    const fleetsim::DayTruth &t = truth(vi, day);
    const TRekEV_PodsumowanieOgolne &s = w.raport().Podsumowanie;
    EXPECT_NEAR(s.Dystans(), double(t.distanceM), 1000);
    EXPECT_NEAR(s.CzasJazdy() * 86400.0, double(t.drivingSeconds), 2.0 * double(t.drives.size()));
    EXPECT_GE(downloads(), 1u);
}
