// A route planned on the main map window against the emulator: between two fleet towns it
// follows the road network (its length is the network's shortest path, measured on the client's
// earth, and its label that length in whole kilometres), and a piece that the server fails is
// told to the user and leaves no route line.
#include "core/RoboczeGeometria.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/mainmap/MXGlowneMapaPlanowanie.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PlanowanieTrasy : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        p.uslugi.wyznaczTrase = [this](std::vector<TPunktTrasy> &l, bool d) {
            return dx.WyznaczTrase(l, d);
        };
    }
    velmo::test::ScopedScriptedUi ui;
    TOMXGlowneMapaDane dane;
    TOMXGlowneMapaRysowanie rys{dane};
    TOMXGlowneMapaPlanowanie p{dane, rys};
};

} // namespace

TEST_F(PlanowanieTrasy, ARouteBetweenTwoFleetTownsFollowsTheRoadNetwork)
{
    // two towns 100 to 200 km apart
    const auto miasta = fleetsim::towns();
    int a = -1, b = -1;
    for (int i = 0; i < int(miasta.size()) && a < 0; ++i)
        for (int j = i + 1; j < int(miasta.size()); ++j) {
            const double km = fleetsim::townDistanceKm(i, j);
            if (km > 100 && km < 200) {
                a = i;
                b = j;
                break;
            }
        }
    ASSERT_GE(a, 0);
    const fleetsim::Town &A = miasta[std::size_t(a)], &B = miasta[std::size_t(b)];
    SCOPED_TRACE(std::string(A.name) + " - " + B.name);
    rys.PoczatekTrasy = {A.lon, A.lat};
    rys.KoniecTrasy = {B.lon, B.lat};
    ASSERT_TRUE(p.Przelicztras1Click());
    EXPECT_EQ(seen("ROUTE"), 1u);
    EXPECT_TRUE(ui->messages().isEmpty());
    ASSERT_GT(rys.LiniaTrasy.size(), 20u);

    const fleetsim::RoadPath droga
            = fleetsim::RoadNetwork::instance().routeThrough({{A.lat, A.lon}, {B.lat, B.lon}});
    // the network measures on a sphere of 6371 km, the window on its own of 6367 km
    const double oczekiwane = droga.lengthM / 1000.0 * Robocze::kPromienZiemiKm / 6371.0;
    const double km = TOMXGlowneMapaPlanowanie::DlugoscKm(rys.LiniaTrasy);
    EXPECT_NEAR(km, oczekiwane, 0.2);
    EXPECT_GT(km, fleetsim::townDistanceKm(a, b)); // roads are longer than the straight line
    const double ulamek = oczekiwane - std::floor(oczekiwane);
    if (std::abs(ulamek - 0.5) > 0.2) {
        EXPECT_EQ(p.TekstDystansu,
                  QString::number(std::llround(oczekiwane)) + QStringLiteral("km"));
    }
    // the line ends where the network's way does
    EXPECT_NEAR(rys.LiniaTrasy.front().second, droga.points.front().lat, 1e-5);
    EXPECT_NEAR(rys.LiniaTrasy.back().first, droga.points.back().lon, 1e-5);
}

TEST_F(PlanowanieTrasy, AFailingPieceIsToldAndDrawsNoLine)
{
    // ten points 15 km apart go in two pieces; the second one fails
    rys.PoczatekTrasy = {19.0, 51.0};
    for (int i = 1; i < 9; ++i)
        rys.PunktyPosrednie.push_back({19.0, 51.0 + 0.135 * i});
    rys.KoniecTrasy = {19.0, 52.22};
    server->addFault({fleetsim::FaultKind::Status, "ROUTE", 207, {}, 1, 1});
    EXPECT_FALSE(p.Przelicztras1Click());
    EXPECT_EQ(seen("ROUTE"), 2u);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].startsWith(QStringLiteral("Nie udało się wyznaczyć trasy")));
    EXPECT_TRUE(rys.LiniaTrasy.empty());
    EXPECT_EQ(p.TekstDystansu, QStringLiteral("0km"));
    EXPECT_EQ(rys.PunktyPosrednie.size(), 8u);

    // the same plan computes once the server answers again
    EXPECT_TRUE(p.Przelicztras1Click());
    EXPECT_FALSE(rys.LiniaTrasy.empty());
    EXPECT_NE(p.TekstDystansu, QStringLiteral("0km"));
}
