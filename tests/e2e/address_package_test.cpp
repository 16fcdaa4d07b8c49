// The address package fleetsim writes, read by the client's address store: the stops of a
// simulated day and a road between towns get the addresses of the emulated world, and a stop
// abroad the country its events' number names.

#include "maps/CacheGeo.h"

#include "fleetsim/AddressPackage.h"
#include "fleetsim/Countries.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using fleetsim::RoadNetwork;

QString utf8(const std::string &s) { return QString::fromStdString(s); }

// The streets of a town passing within `metres` of the point.
std::set<QString> streetsNear(int town, double lat, double lon, double metres)
{
    std::set<QString> names;
    const RoadNetwork &net = RoadNetwork::instance();
    for (const fleetsim::RoadEdge &e : net.edges()) {
        if (e.cls != fleetsim::RoadClass::Street || e.town != town)
            continue;
        for (double s = 0; s <= e.length(); s += 2)
            if (fleetsim::metresBetween(e.at(s), {lat, lon}) <= metres) {
                names.insert(utf8(e.name));
                break;
            }
    }
    return names;
}

TEST(AddressPackage, EveryStopOfASimulatedDayGetsTheTownAndStreetOfItsSite)
{
    fleetsim::FleetModel fleet(1, 20);
    const int day = fleetsim::FleetModel::kStartDay + 9;
    std::vector<fleetsim::StopTruth> stops;
    // the stops of the vehicles' home regions (a box of some 200 km keeps the test short)
    std::vector<fleetsim::StopTruth> all;
    for (int v = 0; v < 20; ++v)
        for (int d = day; d < day + 5; ++d)
            for (const fleetsim::StopTruth &s : fleet.truth(v, d).stops)
                // customer places lie on a town's streets; breaks and refuels on the roads
                if (s.town >= 0 && s.kind == fleetsim::StopKind::Customer)
                    all.push_back(s);
    ASSERT_FALSE(all.empty());
    for (const auto &s : all)
        if (std::abs(s.lat - all[0].lat) < 1 && std::abs(s.lon - all[0].lon) < 1.5)
            stops.push_back(s);
    ASSERT_GE(stops.size(), 3u);
    fleetsim::AddressBox box{180, 90, -180, -90};
    for (const auto &s : stops) {
        box.minLon = std::min(box.minLon, s.lon - 0.02);
        box.maxLon = std::max(box.maxLon, s.lon + 0.02);
        box.minLat = std::min(box.minLat, s.lat - 0.02);
        box.maxLat = std::max(box.maxLat, s.lat + 0.02);
    }
    QTemporaryDir dir;
    std::string error;
    ASSERT_TRUE(fleetsim::writeAddressPackage(dir.path().toStdString(), box, nullptr, &error)) << error;

    TOCacheGeo store(dir.path());
    ASSERT_TRUE(store.Wlaczony());
    int exact = 0;
    for (const auto &s : stops) {
        const TRekAdresPozycji a = store.AdresZWspolrzednych(s.lon, s.lat);
        const QString town = QString::fromUtf8(fleetsim::towns()[size_t(s.town)].name);
        SCOPED_TRACE(QString(QStringLiteral("%1 %2 ").arg(s.lat, 0, 'f', 6).arg(s.lon, 0, 'f', 6) + a.PelnyAdres).toStdString());
        EXPECT_EQ(a.Kraj, "Polska");
        EXPECT_EQ(a.Miasto, town);
        // the site's street; a fine cell is some 40 m wide, so at a crossing the street across
        // may own the cell of a site
        const fleetsim::NetworkPosition site = RoadNetwork::instance().snap(s.lat, s.lon, s.town, true, 0.2);
        ASSERT_TRUE(site.valid());
        const QString street = utf8(RoadNetwork::instance().edges()[size_t(site.edge)].name);
        // the street with the number of the house the site stands at
        const qsizetype blank = a.Ulica.lastIndexOf(u' ');
        ASSERT_GT(blank, 0) << a.Ulica.toStdString();
        const QString name = a.Ulica.left(blank);
        bool number = false;
        EXPECT_GE(a.Ulica.mid(blank + 1).toInt(&number), 1);
        EXPECT_TRUE(number) << a.Ulica.toStdString();
        if (name == street)
            ++exact;
        else
            EXPECT_TRUE(streetsNear(s.town, s.lat, s.lon, 45).count(name)) << a.Ulica.toStdString();
        EXPECT_EQ(a.KodPocztowy.size(), 6);
        EXPECT_EQ(a.PelnyAdres, "PL " + a.Miasto + ", " + a.Ulica + ", " + a.KodPocztowy);
        // the postal code leads back into the town's street
        double lon = 0, lat = 0;
        store.PozycjaKoduPocztowego("Polska", a.KodPocztowy, lon, lat);
        EXPECT_LT(fleetsim::greatCircleKm(lat, lon, s.lat, s.lon), 1.5 * RoadNetwork::townRadiusKm(s.town) + 1);
    }
    EXPECT_GE(exact * 4, int(stops.size()) * 3);

    // the streets of the town, listed for the search dialogs
    QStringList streets;
    store.ListaUlicMiasta(QString::fromUtf8(fleetsim::towns()[size_t(stops[0].town)].name), false, streets);
    EXPECT_GT(streets.size(), 5);
    QStringList regions;
    store.ListaNazwPodrzednych("Polska", 1, regions);
    EXPECT_EQ(regions.size(), 16);
}

TEST(AddressPackage, APositionOnARoadOutsideTownsGivesTheRoadAndTheNearestTown)
{
    const RoadNetwork &net = RoadNetwork::instance();
    const auto fleetTowns = fleetsim::towns();
    // a main road between two fleet towns, at a point well away from both, and clearly nearer
    // to one town than to any other
    for (const fleetsim::RoadEdge &e : net.edges()) {
        if (e.cls == fleetsim::RoadClass::Street || e.name.empty())
            continue;
        const int ta = net.nodes()[size_t(e.a)].town, tb = net.nodes()[size_t(e.b)].town;
        if (ta < 0 || tb < 0 || e.length() < 40000)
            continue;
        const fleetsim::GeoPoint p = e.at(e.length() * 0.3);
        std::vector<std::pair<double, int>> d;
        for (int t = 0; t < int(fleetTowns.size()); ++t)
            d.emplace_back(fleetsim::greatCircleKm(p.lat, p.lon, fleetTowns[size_t(t)].lat, fleetTowns[size_t(t)].lon)
                                   - RoadNetwork::townRadiusKm(t),
                           t);
        for (const fleetsim::ForeignTown &f : RoadNetwork::foreignTowns())
            d.emplace_back(fleetsim::greatCircleKm(p.lat, p.lon, f.lat, f.lon) - 2, -1);
        std::sort(d.begin(), d.end());
        if (d[0].second < 0 || d[0].first < 5 || d[1].first - d[0].first < 5)
            continue;
        // nothing else of the network crosses its cell
        bool alone = true;
        for (const fleetsim::RoadEdge &o : net.edges())
            if (&o != &e && o.cls != fleetsim::RoadClass::Street)
                for (double s = 0; s <= o.length() && alone; s += 100)
                    if (fleetsim::metresBetween(o.at(s), p) < 1500)
                        alone = false;
        if (!alone)
            continue;

        QTemporaryDir dir;
        std::string error;
        ASSERT_TRUE(fleetsim::writeAddressPackage(dir.path().toStdString(),
                                                  {p.lon - 0.05, p.lat - 0.05, p.lon + 0.05, p.lat + 0.05},
                                                  nullptr, &error))
                << error;
        TOCacheGeo store(dir.path());
        const TRekAdresPozycji a = store.AdresZWspolrzednych(p.lon, p.lat);
        EXPECT_EQ(a.Ulica, utf8(e.name));
        const QString town = QString::fromUtf8(fleetTowns[size_t(d[0].second)].name);
        EXPECT_EQ(a.Miasto, town);
        EXPECT_EQ(a.PelnyAdres, "PL " + town + ", " + utf8(e.name)) << "a road has no house number";
        // the plain cell address shows how far the town is
        const QString plain = store.AdresKomorki(p.lon, p.lat).Miasto;
        EXPECT_TRUE(plain.startsWith(">>" + town + "[")) << plain.toStdString();
        EXPECT_NE(plain, ">>" + town + "[0]");
        return;
    }
    FAIL() << "no road between towns far enough from every town";
}

// A truck's day abroad addressed from the package: the stop at the town beyond the border gets
// the country whose number its events carry, by the package's own list of countries, which the
// operation report names an event's country from; Poland is the number of every report at home.
TEST(AddressPackage, TheCountryOfAnAddressAbroadIsTheCountryOfTheEventsNumber)
{
    fleetsim::FleetModel fleet(7, 30);
    const int last = fleetsim::dayNumber(fleetsim::dateTimeFrom(2026, 3, 10));
    std::set<int> countries;
    for (int v = 0; v < 30 && countries.size() < 2; ++v)
        for (int d = last - 30; d <= last && countries.size() < 2; ++d) {
            const auto vd = fleet.day(v, d);
            if (vd->truth.borders.size() != 2)
                continue;
            const std::uint8_t ckr = vd->truth.borders[0].ckr;
            if (countries.count(ckr))
                continue;
            // the stop beyond the border, and the events' number there
            const auto stop = std::find_if(vd->truth.stops.begin(), vd->truth.stops.end(),
                                           [](const fleetsim::StopTruth &s) { return s.town < 0; });
            ASSERT_NE(stop, vd->truth.stops.end());
            const auto there = std::find_if(vd->events.begin(), vd->events.end(),
                                            [&](const fleetsim::EventRecord &e) {
                                                return e.Czas > stop->start && e.Czas < stop->end;
                                            });
            ASSERT_NE(there, vd->events.end());
            ASSERT_EQ(there->CKR, ckr);
            countries.insert(ckr);

            QTemporaryDir dir;
            std::string error;
            ASSERT_TRUE(fleetsim::writeAddressPackage(
                    dir.path().toStdString(),
                    {stop->lon - 0.05, stop->lat - 0.05, stop->lon + 0.05, stop->lat + 0.05},
                    nullptr, &error))
                    << error;
            TOCacheGeo store(dir.path());
            ASSERT_TRUE(store.Wlaczony());
            const TRekAdresPozycji a = store.AdresZWspolrzednych(there->Dlugosc, there->Szerokosc);
            SCOPED_TRACE(a.PelnyAdres.toStdString());
            EXPECT_EQ(a.Kraj, store.NazwaKraju(ckr));
            EXPECT_EQ(store.NumerKraju(a.Kraj), int(ckr));
            EXPECT_EQ(a.Kraj, QString::fromUtf8(fleetsim::countryName(ckr)));
            EXPECT_EQ(store.NazwaKraju(36), QStringLiteral("Polska"));
            EXPECT_EQ(store.NumerKraju(QStringLiteral("Polska")), 36);
            // the list as written: a line per number of the client's table
            QFile list(dir.path() + QStringLiteral("/Kraje.nrp"));
            ASSERT_TRUE(list.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = list.readAll().split('\n');
            ASSERT_GE(lines.size(), 71);
            EXPECT_EQ(lines[35].trimmed(), QByteArray("36;Polska;"));
            EXPECT_EQ(lines[23].trimmed(), QByteArray("24;Czechy;"));
            EXPECT_EQ(lines[12].trimmed(), QByteArray("13;Niemcy;"));
        }
    EXPECT_EQ(countries.size(), 2u) << "two countries abroad";
}

} // namespace
