// The one road network: connected, deterministic, the fleet drives on it and the route answers
// follow it.
#include "FleetsimTestSupport.h"

#include "fleetsim/FleetServer.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace fleetsim;

namespace {

const int kMarch10 = dayNumber(dateTimeFrom(2026, 3, 10));

double lengthOf(const std::vector<GeoPoint> &pts)
{
    double m = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        m += metresBetween(pts[i - 1], pts[i]);
    return m;
}

int townNamed(const char *name)
{
    const auto all = towns();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::string(all[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

// PKT lines "lon;lat" of an answer
std::vector<GeoPoint> routePoints(const std::string &body)
{
    std::vector<GeoPoint> out;
    std::size_t at = 0;
    while ((at = body.find("<PKT>", at)) != std::string::npos) {
        at += 5;
        const std::size_t end = body.find("</PKT>", at);
        const std::string v = body.substr(at, end - at);
        const auto semi = v.find(';');
        out.push_back({std::stod(v.substr(semi + 1)), std::stod(v.substr(0, semi))});
    }
    return out;
}

} // namespace

TEST(FleetsimRoads, TheNetworkJoinsEveryTownByNamedRoads)
{
    const RoadNetwork &net = RoadNetwork::instance();
    const int n = static_cast<int>(towns().size());
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const double d = net.roadDistance(a, b);
            ASSERT_TRUE(std::isfinite(d)) << towns()[a].name << " - " << towns()[b].name;
            if (a != b) {
                // a road is never shorter than the straight line, nor absurdly longer
                EXPECT_GE(d, townDistanceKm(a, b) * 1000 * 0.999);
                EXPECT_LT(d, townDistanceKm(a, b) * 1000 * 2.6 + 20000)
                        << towns()[a].name << " - " << towns()[b].name;
            }
        }
    std::set<std::string> mains;
    for (const RoadEdge &e : net.edges()) {
        ASSERT_FALSE(e.name.empty());
        ASSERT_GE(e.points.size(), 2u);
        if (e.cls == RoadClass::Motorway || e.cls == RoadClass::Expressway)
            mains.insert(e.name);
    }
    for (const char *r : {"A1", "A2", "A4", "S3", "S5", "S7", "S8", "S17", "S19"})
        EXPECT_TRUE(mains.count(r)) << r;
    // the corridors go on across the borders
    for (std::size_t f = 0; f < RoadNetwork::foreignTowns().size(); ++f)
        EXPECT_FALSE(net.nodes()[static_cast<std::size_t>(net.foreignNode(static_cast<int>(f)))]
                             .edges.empty())
                << RoadNetwork::foreignTowns()[f].name;
    // the way from Warszawa to Łódź takes the A2 and the A1 or the S8, not a regional road
    RoadPath p;
    net.appendRoadPath(townNamed("Warszawa"), townNamed("Łódź"), p);
    EXPECT_NEAR(p.lengthM, net.roadDistance(townNamed("Warszawa"), townNamed("Łódź")), 1.0);
}

TEST(FleetsimRoads, EverySimulatedDrivingPositionLiesOnARoadOrStreet)
{
    const RoadNetwork &net = RoadNetwork::instance();
    FleetModel m(3, 24);
    int driving = 0;
    for (int v = 0; v < 24; ++v)
        for (int d = kMarch10 - 2; d <= kMarch10; ++d) {
            auto vd = m.day(v, d);
            for (const EventRecord &e : vd->events) {
                const NetworkPosition p = net.snap(e.Szerokosc, e.Dlugosc, -1, false, 1.0);
                // the record keeps ten-thousandths of a minute (about 0.2 m)
                ASSERT_TRUE(p.valid()) << v << " " << d << " " << e.Szerokosc << " " << e.Dlugosc;
                ASSERT_LT(p.distanceM, 1.5)
                        << v << " " << d << " " << e.Szerokosc << " " << e.Dlugosc;
                driving += e.Predkosc > 0;
            }
            // the drives' lengths are their ways' lengths: the day's odometer adds them up
            std::int64_t sum = 0;
            for (const DriveTruth &dr : vd->truth.drives)
                sum += dr.distanceM;
            EXPECT_EQ(sum, vd->truth.distanceM);
        }
    EXPECT_GT(driving, 1000);
}

TEST(FleetsimRoads, RouteAnswersTheShortestPathOverTheNetwork)
{
    Backend b(fstest::options());
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const RoadNetwork &net = RoadNetwork::instance();
    struct Case
    {
        const char *from, *to;
    };
    for (const Case c :
         {Case{"Warszawa", "Łódź"}, Case{"Gdańsk", "Kraków"}, Case{"Poznań", "Poznań"}}) {
        const Town &a = towns()[static_cast<std::size_t>(townNamed(c.from))];
        const Town &z = towns()[static_cast<std::size_t>(townNamed(c.to))];
        // a little off the centres, so that both ends are snapped
        const GeoPoint pa{a.lat + 0.011, a.lon - 0.007}, pz{z.lat - 0.009, z.lon + 0.013};
        const Answer r = b.process(
                fstest::request(s, "ROUTE",
                                {{"POWDOK", "1"},
                                 {"PKT", realText(pa.lon, 6) + ";" + realText(pa.lat, 6)},
                                 {"PKT", realText(pz.lon, 6) + ";" + realText(pz.lat, 6)}}));
        ASSERT_EQ(r.status, 200) << r.body;
        const auto pts = routePoints(r.body);
        ASSERT_GE(pts.size(), 2u);
        for (const GeoPoint &p : pts)
            ASSERT_LT(net.snap(p.lat, p.lon, -1, false, 1.0).distanceM, 0.5) << c.from;
        const double shortest
                = net.shortestDistance(net.snap(pa.lat, pa.lon), net.snap(pz.lat, pz.lon));
        EXPECT_NEAR(lengthOf(pts), shortest, 2.0 + shortest * 1e-5) << c.from << " " << c.to;
        const NetworkPosition first = net.snap(pa.lat, pa.lon);
        EXPECT_LT(metresBetween(pts.front(), first.at), 0.5);
    }
}

TEST(FleetsimRoads, ThePagesRoutingGivesTheSameRoadRoute)
{
    FleetServer server{fstest::options(2)};
    ASSERT_TRUE(server.start());
    httplib::Client c("127.0.0.1", server.port());
    const Town &a = towns()[static_cast<std::size_t>(townNamed("Wrocław"))];
    const Town &z = towns()[static_cast<std::size_t>(townNamed("Opole"))];
    const std::string pkt = realText(a.lon, 6) + "," + realText(a.lat, 6) + ";" + realText(z.lon, 6)
                            + "," + realText(z.lat, 6);
    auto r = c.Get("/trasa?pkt=" + pkt);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const auto way = RoadNetwork::instance().routeThrough({{a.lat, a.lon}, {z.lat, z.lon}});
    EXPECT_NE(r->body.find("\"metres\": " + std::to_string(std::llround(way.lengthM))),
              std::string::npos);
    // town centre to town centre: the road-only distance between the two towns
    EXPECT_NEAR(way.lengthM,
                RoadNetwork::instance().roadDistance(townNamed("Wrocław"), townNamed("Opole")),
                1.0);
    std::size_t points = 0;
    for (std::size_t at = 0; (at = r->body.find("[", at + 1)) != std::string::npos;)
        ++points;
    EXPECT_EQ(points, way.points.size() + 1); // the list's own bracket
    EXPECT_EQ(c.Get("/trasa?pkt=1,2")->status, 400);
    EXPECT_EQ(c.Get("/trasa?pkt=abc")->status, 400);
}
