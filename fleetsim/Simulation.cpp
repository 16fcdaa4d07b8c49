#include "fleetsim/Simulation.h"

#include "fleetsim/Dispensers.h"
#include "fleetsim/Farm.h"
#include "fleetsim/TollRoads.h"

#include "fleetsim/Countries.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

namespace fleetsim {

std::int32_t simulationZoneAreaId(int town)
{
    return 1000 + town;
}

std::int32_t simulationDepotAreaId(int town)
{
    return 5000 + town;
}

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kDaySeconds = 86400;
constexpr int kParkGrid = 1800;        // parked devices report every 30 minutes
constexpr int kStep = 60;              // moving devices report every minute
constexpr int kDoorOpenLong = 15 * 60; // a refrigerated body's door open this long: too warm
constexpr int kMeasurementEvery = 6 * 3600;
constexpr const char *kArrivalMessageText = "Jestem na miejscu u klienta";

// --- deterministic randomness ------------------------------------------------------------------
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
std::uint64_t hashOf(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0, std::uint64_t d = 0,
                     std::uint64_t e = 0)
{
    return mix(mix(mix(mix(mix(a) ^ b) ^ c) ^ d) ^ e);
}
double unit(std::uint64_t h)
{
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

struct Rng
{
    std::uint64_t state;
    explicit Rng(std::uint64_t s)
        : state(s)
    {}
    std::uint64_t next() { return state = mix(state); }
    double uniform() { return unit(next()); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int irange(int lo, int hi) // inclusive
    {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
};

enum Tag : std::uint64_t {
    TagVehicle = 1,
    TagWork,
    TagTour,
    TagItinerary,
    TagLeg,
    TagTiming,
    TagGap,
    TagNoise,
    TagFuel,
    TagDepot,
    TagAbroad,
    TagNight,
    TagSpeeding,
    TagRevving,
    TagImpact,
    TagHalt,
    TagLoss,
    TagTestSwitch,
    TagAdBlue,
    TagDoor,
    TagCargo,
    TagHurried,
    TagPhone,
    TagCounterRestart,
    TagStyle,
    TagEco,
    TagWeekendTour,
    TagTopUp,
    TagCanJump,
};

// Mixed into the choice of the tours abroad and through the night: it places them on vehicle-days
// that the older demo scenarios (the first vehicle's past week) do not rely on.
constexpr std::uint64_t kTourSalt = 5;

// --- names -------------------------------------------------------------------------------------
constexpr const char *kFirstNames[]
        = {"Jan",       "Piotr",      "Krzysztof", "Andrzej", "Tomasz",  "Paweł",    "Marcin",
           "Michał",    "Grzegorz",   "Józef",     "Marek",   "Adam",    "Łukasz",   "Zbigniew",
           "Jerzy",     "Tadeusz",    "Mateusz",   "Dariusz", "Mariusz", "Wojciech", "Anna",
           "Katarzyna", "Małgorzata", "Agnieszka", "Barbara", "Ewa"};
constexpr const char *kLastNamesM[]
        = {"Nowak",       "Kowalski",  "Wiśniewski",  "Wójcik",   "Kowalczyk",  "Kamiński",
           "Lewandowski", "Zieliński", "Szymański",   "Woźniak",  "Dąbrowski",  "Kozłowski",
           "Jankowski",   "Mazur",     "Kwiatkowski", "Krawczyk", "Piotrowski", "Grabowski",
           "Nowakowski",  "Pawłowski", "Michalski",   "Król",     "Wieczorek",  "Jabłoński",
           "Wróbel",      "Majewski",  "Olszewski",   "Stępień"};

std::string feminine(const std::string &last)
{
    // Kowalski -> Kowalska; Nowak stays Nowak
    const std::string ski = "ski", cki = "cki", dzki = "dzki";
    for (const std::string &end : {ski, cki, dzki})
        if (last.size() > end.size()
            && last.compare(last.size() - end.size(), end.size(), end) == 0)
            return last.substr(0, last.size() - 1) + "a";
    return last;
}

struct Model
{
    const char *make, *model;
};
constexpr Model kTrucks[] = {{"Volvo", "FH 500"},
                             {"Scania", "R 450"},
                             {"MAN", "TGX 18.470"},
                             {"DAF", "XF 480"},
                             {"Mercedes-Benz", "Actros 1845"},
                             {"Iveco", "S-Way 490"},
                             {"Renault", "T 480"}};
constexpr Model kVans[]
        = {{"Ford", "Transit"},           {"Renault", "Master"},     {"Fiat", "Ducato"},
           {"Mercedes-Benz", "Sprinter"}, {"Volkswagen", "Crafter"}, {"Iveco", "Daily"}};
constexpr Model kCars[] = {{"Škoda", "Octavia"},     {"Toyota", "Corolla"}, {"Opel", "Astra"},
                           {"Volkswagen", "Passat"}, {"Kia", "Ceed"},       {"Hyundai", "i30"}};
constexpr const char *kColours[]
        = {"biały", "srebrny", "czarny", "czerwony", "niebieski", "szary", "zielony"};

int pickWeightedTown(std::uint64_t h)
{
    const auto all = towns();
    long total = 0;
    for (const Town &t : all)
        total += t.weight > 300 ? 300 : t.weight + 20; // big cities do not swallow the fleet
    long r = static_cast<long>(h % static_cast<std::uint64_t>(total));
    for (std::size_t i = 0; i < all.size(); ++i) {
        r -= all[i].weight > 300 ? 300 : all[i].weight + 20;
        if (r < 0)
            return static_cast<int>(i);
    }
    return 0;
}

// towns sorted by distance from each town
const std::vector<std::vector<std::pair<double, int>>> &neighbours()
{
    static const auto table = [] {
        const int n = static_cast<int>(towns().size());
        std::vector<std::vector<std::pair<double, int>>> t(static_cast<std::size_t>(n));
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b)
                if (b != a)
                    t[static_cast<std::size_t>(a)].push_back({townDistanceKm(a, b), b});
            std::sort(t[static_cast<std::size_t>(a)].begin(), t[static_cast<std::size_t>(a)].end());
        }
        return t;
    }();
    return table;
}

// A town at lo..hi km from `from` (nearest ones beyond the band when the band is empty).
int townInBand(int from, double lo, double hi, std::uint64_t h, int avoid = -1)
{
    const auto &nb = neighbours()[static_cast<std::size_t>(from)];
    std::size_t a = 0;
    while (a < nb.size() && nb[a].first < lo)
        ++a;
    std::size_t b = a;
    while (b < nb.size() && nb[b].first <= hi)
        ++b;
    if (b == a) { // nothing in the band: take the closest towns around it
        a = std::min(a, nb.size() - 1);
        b = std::min(nb.size(), a + 3);
        if (a > 0 && b - a < 3)
            --a;
    }
    int pick = nb[a + h % (b - a)].second;
    if (pick == avoid && b - a > 1)
        pick = nb[a + (h / 7 + 1) % (b - a)].second;
    return pick;
}

double zoneRadiusKm(int town)
{
    return townZoneRadiusKm(town);
}
std::int32_t zoneAreaId(int town)
{
    return simulationZoneAreaId(town);
}
std::int32_t depotAreaId(int town)
{
    return simulationDepotAreaId(town);
}
constexpr double kDepotRadiusM = kSimulationDepotRadiusM;

// --- places, itinerary -------------------------------------------------------------------------
struct Place
{
    double lat = 0, lon = 0;
    int town = 0;
    bool depot = false;
    double offsetKm = 0;  // from the town centre
    NetworkPosition site; // the place on its town's streets
    // A place beyond the border, at the end of the road `site.edge` from the fleet town `town`:
    // the index of the foreign town (-1 at home).
    int foreign = -1;
};

// A place on the streets of a town, as near to the given point as the streets go (`exact`), or
// on a street of the block the point lies in (places made up anew every day: cheaper).
Place placeOnStreets(int town, double lat, double lon, bool exact = true)
{
    const Town &t = towns()[town];
    Place p;
    p.town = town;
    p.site = exact ? RoadNetwork::instance().snapToStreets(town, lat, lon)
                   : RoadNetwork::instance().streetNear(town, lat, lon);
    p.lat = p.site.at.lat;
    p.lon = p.site.at.lon;
    p.offsetKm = metresBetween({t.lat, t.lon}, p.site.at) / 1000.0;
    return p;
}

Place townPlace(int town, std::uint64_t h, double maxOffsetKm)
{
    const Town &t = towns()[town];
    const double ang = unit(h) * 2 * kPi;
    const double off = maxOffsetKm * (0.25 + 0.75 * unit(mix(h)));
    return placeOnStreets(town, t.lat + off / 111.2 * std::sin(ang),
                          t.lon + off / (111.2 * std::cos(t.lat * kPi / 180)) * std::cos(ang),
                          false);
}

// The way a leg drives: site, streets, town centre, the shortest road path, town centre, streets,
// site; within one town the streets alone. A leg shorter than kShortestLegM (two places at one
// crossing) goes round by the centre, and from there out and back along its main street.
constexpr double kShortestLegM = 400;

RoadPath foreignLegPath(const Place &a, const Place &b);
double foreignLegLength(const Place &a, const Place &b);
RoadPath crossForeignPath(const Place &a, const Place &b);

RoadPath legPath(const Place &a, const Place &b)
{
    const RoadNetwork &net = RoadNetwork::instance();
    if (a.foreign >= 0 && b.foreign >= 0)
        return crossForeignPath(a, b);
    if (a.foreign >= 0 || b.foreign >= 0)
        return foreignLegPath(a, b);
    RoadPath path;
    if (a.town != b.town) {
        // the leg's length comes from the network's distances; the way is measured by its user
        path.measure = false;
        // the road between the towns is made once for the process; the streets at both ends
        // are a few dozen points
        const auto road = net.roadWay(a.town, b.town);
        path.points.reserve(road->size() + 128);
        net.appendToCentre(a.site, path);
        path.appendWay(*road);
        net.appendFromCentre(b.site, path);
        return path;
    }
    net.appendWithinTown(a.site, b.site, path);
    if (path.lengthM >= kShortestLegM)
        return path;
    path = {};
    net.appendToCentre(a.site, path);
    if (path.lengthM + net.distanceToCentre(b.site) < kShortestLegM)
        net.appendLoopFromCentre(a.town, kShortestLegM, path);
    net.appendFromCentre(b.site, path);
    return path;
}

// The same length without building the way (the odometer of every day since the fleet's start
// adds these up).
double legPathLength(const Place &a, const Place &b)
{
    const RoadNetwork &net = RoadNetwork::instance();
    if (a.foreign >= 0 && b.foreign >= 0)
        return crossForeignPath(a, b).lengthM;
    if (a.foreign >= 0 || b.foreign >= 0)
        return foreignLegLength(a, b);
    if (a.town != b.town)
        return net.distanceToCentre(a.site) + net.roadDistance(a.town, b.town)
               + net.distanceToCentre(b.site);
    const double within = net.lengthWithinTown(a.site, b.site);
    return within >= kShortestLegM ? within : legPath(a, b).lengthM;
}

// --- tours abroad: a place at a foreign town, reached over the road that crosses the border -----

// The fleet-town end of a border road and whether the road's points run from it.
int homeEndOf(const RoadEdge &e, bool &fromHome)
{
    const auto &nodes = RoadNetwork::instance().nodes();
    fromHome = nodes[static_cast<std::size_t>(e.a)].town >= 0;
    return nodes[static_cast<std::size_t>(fromHome ? e.a : e.b)].town;
}

// The foreign town at the far end of a border road.
Place foreignPlace(int edge)
{
    const RoadNetwork &net = RoadNetwork::instance();
    const RoadEdge &e = net.edges()[static_cast<std::size_t>(edge)];
    bool fromHome = false;
    Place p;
    p.town = homeEndOf(e, fromHome);
    const RoadNode &far = net.nodes()[static_cast<std::size_t>(fromHome ? e.b : e.a)];
    p.foreign = far.foreign;
    p.lat = far.at.lat;
    p.lon = far.at.lon;
    p.offsetKm = 1e6; // in none of the fleet's areas
    p.site.edge = edge;
    p.site.s = fromHome ? e.length() : 0;
    p.site.at = far.at;
    return p;
}

// Metres of a border road from the border to its foreign town.
double beyondBorderM(const RoadEdge &e)
{
    bool fromHome = false;
    homeEndOf(e, fromHome);
    return fromHome ? e.length() - e.borderS : e.borderS;
}

// Streets to the centre of the home town, the roads to the border road's fleet town, and that
// road to the foreign town; or the same way back.
RoadPath foreignLegPath(const Place &a, const Place &b)
{
    const RoadNetwork &net = RoadNetwork::instance();
    RoadPath path;
    path.measure = false;
    const bool out = b.foreign >= 0;
    const Place &home = out ? a : b;
    const Place &abroad = out ? b : a;
    const RoadEdge &e = net.edges()[static_cast<std::size_t>(abroad.site.edge)];
    bool fromHome = false;
    homeEndOf(e, fromHome);
    // the border road's points from its fleet town
    std::vector<GeoPoint> road = e.points;
    if (!fromHome)
        std::reverse(road.begin(), road.end());
    if (out) {
        net.appendToCentre(home.site, path);
        if (home.town != abroad.town)
            path.appendWay(*net.roadWay(home.town, abroad.town));
        for (const GeoPoint &g : road)
            path.append(g);
    } else {
        for (auto it = road.rbegin(); it != road.rend(); ++it)
            path.append(*it);
        if (home.town != abroad.town)
            for (const GeoPoint &g : *net.roadWay(abroad.town, home.town))
                path.append(g);
        net.appendFromCentre(home.site, path);
    }
    return path;
}

double foreignLegLength(const Place &a, const Place &b)
{
    const RoadNetwork &net = RoadNetwork::instance();
    const Place &home = b.foreign >= 0 ? a : b;
    const Place &abroad = b.foreign >= 0 ? b : a;
    const RoadEdge &e = net.edges()[static_cast<std::size_t>(abroad.site.edge)];
    return net.distanceToCentre(home.site)
           + (home.town != abroad.town ? net.roadDistance(home.town, abroad.town) : 0.0)
           + e.length();
}

// --- weekend tours: from a town abroad on to a town of a second foreign country ----------------

// The roads between two towns abroad of different countries, over their border crossing.
struct ForeignLink
{
    const char *a, *b; // ForeignTown names
    double lat, lon;   // the crossing
};
constexpr ForeignLink kForeignLinks[] = {
        {"Drezno", "Praga", 50.7860, 13.9935},    // A17 / D8 at Breitengrund
        {"Ostrawa", "Żylina", 49.5135, 18.7970},  // D48 / D3 at Svrčinovec
        {"Kowno", "Królewiec", 54.6390, 22.7440}, // A7 at Kybartai
};
constexpr double kLinkPointEveryM = 1000;

int foreignTownIndex(const char *name)
{
    const auto &all = RoadNetwork::foreignTowns();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::string_view(all[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

// The border road that leads to each town abroad (-1: none).
const std::vector<int> &borderRoadOfForeign()
{
    static const std::vector<int> roads = [] {
        const RoadNetwork &net = RoadNetwork::instance();
        std::vector<int> r(RoadNetwork::foreignTowns().size(), -1);
        for (std::size_t e = 0; e < net.edges().size(); ++e) {
            const RoadEdge &edge = net.edges()[e];
            if (edge.borderS < 0)
                continue;
            bool fromHome = false;
            homeEndOf(edge, fromHome);
            const int f = net.nodes()[static_cast<std::size_t>(fromHome ? edge.b : edge.a)].foreign;
            if (f >= 0 && r[static_cast<std::size_t>(f)] < 0)
                r[static_cast<std::size_t>(f)] = static_cast<int>(e);
        }
        return r;
    }();
    return roads;
}

// The crossing between the countries of two towns abroad (nullptr: no link joins them).
const ForeignLink *linkBetween(int fa, int fb)
{
    for (const ForeignLink &l : kForeignLinks) {
        const int a = foreignTownIndex(l.a), b = foreignTownIndex(l.b);
        if ((a == fa && b == fb) || (a == fb && b == fa))
            return &l;
    }
    return nullptr;
}

// From one town abroad to the other over their crossing: straight stretches with a point every
// kilometre.
RoadPath crossForeignPath(const Place &a, const Place &b)
{
    RoadPath path;
    const ForeignLink *l = linkBetween(a.foreign, b.foreign);
    const GeoPoint from{a.lat, a.lon}, to{b.lat, b.lon};
    std::vector<GeoPoint> corners{from};
    if (l)
        corners.push_back({l->lat, l->lon});
    corners.push_back(to);
    path.append(from);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const double m = metresBetween(corners[i], corners[i + 1]);
        const int n = std::max(1, static_cast<int>(std::ceil(m / kLinkPointEveryM)));
        for (int k = 1; k <= n; ++k) {
            const double f = static_cast<double>(k) / n;
            path.append({corners[i].lat + (corners[i + 1].lat - corners[i].lat) * f,
                         corners[i].lon + (corners[i + 1].lon - corners[i].lon) * f});
        }
    }
    return path;
}

// Metres from the first town abroad to the crossing into the second one's country.
double crossForeignBorderM(const Place &a, const Place &b)
{
    const ForeignLink *l = linkBetween(a.foreign, b.foreign);
    return l ? metresBetween({a.lat, a.lon}, {l->lat, l->lon}) : 0;
}

constexpr std::uint8_t kHomeCountryNumber = kPolandCountry;

Place depotOf(int town, std::uint32_t seed)
{
    Place p = townPlace(town, hashOf(seed, TagDepot, static_cast<std::uint64_t>(town)),
                        std::min(2.5, zoneRadiusKm(town) * 0.6));
    p.depot = true;
    return p;
}

// --- the hurried driver's round of eight weeks
// ---------------------------------------------------- Week 0: his Monday starts at 04:00, 30 hours
// after Saturday's end, and his Friday ends late, not before 19:00, as in weeks 1 and 2, so that no
// weekly rest makes up the 30 hours; week 1: one day of 4 h 50 min of driving without a break; week
// 2: at its end the 30 hours are still owed after three more weeks (kind 10); week 3: one day of
// over 10 hours of driving, and Friday off, whose long weekly rest makes the 30 hours up; week 4:
// ordinary; week 5: a daily rest of 8 hours; week 6: ordinary; week 7: he works on Saturday. He
// works every other Monday to Friday and no other Saturday, and makes no tour through the night.
constexpr int kHurriedRound = 8;
constexpr int kHurriedLateFriday = 19 * 3600;
constexpr int kHurriedMonday = 4 * 3600;
constexpr int kHurriedWeeklyRest = 30 * 3600;
constexpr int kHurriedDailyRest = 8 * 3600;
constexpr int kHurriedContinuous = 4 * 3600 + 50 * 60;
constexpr int kHurriedDriving = 10 * 3600 + 25 * 60;
// the rest an ordinary day leaves before the next one: the regular daily rest of 11 hours, with
// five minutes to spare
constexpr int kPlannedDailyRest = 11 * 3600 + 300;
constexpr int kPlannedWeeklyRest = 45 * 3600 + 300;
// the daily driving a truck day keeps under: 9 hours, 10 on Tuesdays and Thursdays (the two
// extended days a week the rules allow), less what a report that counts every started minute of a
// drive may add
int plannedDailyDriving(int day)
{
    const int dow = dayOfWeekMonday1(day);
    return (dow == 2 || dow == 4 ? 10 * 3600 : 9 * 3600) - 15 * 60;
}

int hurriedPhase(int day)
{
    const int monday = day - (dayOfWeekMonday1(day) - 1);
    const int week = (monday - FleetModel::kStartDay) / 7;
    return ((week % kHurriedRound) + kHurriedRound) % kHurriedRound;
}

// The relief driver's days on the truck he relieves: every Friday (VehicleSpec::relievesTruck).
bool reliefFriday(int day)
{
    return day >= FleetModel::kStartDay && dayOfWeekMonday1(day) == 5;
}

bool inReliefPair(const VehicleSpec &v)
{
    return v.relievesTruck >= 0 || v.relievedBy >= 0;
}

// A truck's weekend tour, about one week in four: out to a town abroad on Friday (its night
// there), on to a town of a second foreign country on Saturday, standing there over Sunday, and
// back home on Monday. Never on the hurried driver's nor the relief driver's trucks, whose weeks
// follow plans of their own, nor on the fleet's first six vehicles, whose weeks the older
// scenarios rely on.
constexpr double kWeekendTourShare = 0.25;
constexpr int kFirstWeekendTourVehicle = 6;
bool weekendTourOn(std::uint32_t seed, const VehicleSpec &v, int friday)
{
    return v.kind == VehicleKind::Truck && v.index >= kFirstWeekendTourVehicle && !v.hurried
           && !inReliefPair(v) && friday >= FleetModel::kStartDay + 4
           && dayOfWeekMonday1(friday) == 5
           && unit(hashOf(seed, TagWeekendTour, static_cast<std::uint64_t>(v.index),
                          static_cast<std::uint64_t>(friday), kTourSalt))
                      < kWeekendTourShare;
}

// The Friday of the weekend tour a day (Friday to Monday) belongs to; 0 for none.
int weekendTourFriday(std::uint32_t seed, const VehicleSpec &v, int day)
{
    const int dow = dayOfWeekMonday1(day);
    const int friday = dow >= 5 ? day - (dow - 5) : dow == 1 ? day - 3 : 0;
    return friday != 0 && weekendTourOn(seed, v, friday) ? friday : 0;
}

bool hurriedWorks(int day)
{
    const int dow = dayOfWeekMonday1(day);
    if (dow == 7)
        return false;
    if (dow == 6)
        return hurriedPhase(day) == 7;
    return !(dow == 5 && hurriedPhase(day) == 3);
}

// The weekday (1 Monday) of a planned day of the week: first .. first + 2, seeded.
int hurriedWeekday(std::uint32_t seed, const VehicleSpec &v, int day, int first)
{
    const int monday = day - (dayOfWeekMonday1(day) - 1);
    return first
           + static_cast<int>(hashOf(seed, TagHurried, static_cast<std::uint64_t>(v.index),
                                     static_cast<std::uint64_t>(monday))
                              % 3);
}

struct Itinerary
{
    bool working = false;
    std::vector<Place> places;      // start, stops..., end
    std::vector<int> stopMinutes;   // per intermediate place
    std::vector<std::int64_t> legM; // places.size() - 1 legs
    std::int64_t totalM = 0;
};

struct Tour
{
    int monday = 0;
    std::array<int, 4> town{}; // overnight towns Monday..Thursday
};

class Planner
{
public:
    Planner(std::uint32_t seed, const VehicleSpec &v)
        : m_seed(seed)
        , m_v(v)
    {}

    bool works(int day) const
    {
        if (day < FleetModel::kStartDay)
            return false;
        const int dow = dayOfWeekMonday1(day);
        if (m_v.hurried)
            return hurriedWorks(day);
        // on a relief day the relief driver's own truck stands and the truck he relieves is driven
        if (inReliefPair(m_v) && reliefFriday(day))
            return m_v.relievedBy >= 0;
        // a weekend tour drives on Friday and Saturday and stands abroad on Sunday
        if (dow >= 5 && weekendTourFriday(m_seed, m_v, day) != 0)
            return dow != 7;
        const double u = unit(hashOf(m_seed, TagWork, static_cast<std::uint64_t>(m_v.index),
                                     static_cast<std::uint64_t>(day)));
        if (dow == 7)
            return false;
        if (dow == 6)
            return m_v.kind == VehicleKind::Truck
                           ? u < 0.10
                           : (m_v.kind == VehicleKind::Van ? u < 0.30 : false);
        const double off = m_v.kind == VehicleKind::Truck ? 0.04
                           : m_v.kind == VehicleKind::Van ? 0.05
                                                          : 0.07;
        return u >= off;
    }

    const Tour &tour(int monday) const
    {
        if (m_tour.monday == monday)
            return m_tour;
        m_tour.monday = monday;
        int prev = m_v.homeTown;
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t h
                    = hashOf(m_seed, TagTour, static_cast<std::uint64_t>(m_v.index),
                             static_cast<std::uint64_t>(monday), static_cast<std::uint64_t>(k));
            int t = townInBand(prev, 170, 360, h, m_v.homeTown);
            if (k == 3 && townDistanceKm(t, m_v.homeTown) > 420)
                t = townInBand(m_v.homeTown, 150, 380, mix(h));
            m_tour.town[static_cast<std::size_t>(k)] = t;
            prev = t;
        }
        return m_tour;
    }

    // The weekend tour of a Friday: the border roads to its two towns abroad (the first one's
    // gate nearest to Thursday night's place, by road), none when the week has none.
    struct WeekendTour
    {
        int friday = 0;
        bool on = false;
        int roadA = -1, roadB = -1;
    };
    const WeekendTour &weekendTour(int friday) const
    {
        if (m_weekend.friday == friday)
            return m_weekend;
        WeekendTour w;
        w.friday = friday;
        if (weekendTourOn(m_seed, m_v, friday)) {
            const Place from = overnight(friday - 1);
            const RoadNetwork &net = RoadNetwork::instance();
            const std::vector<int> &roads = borderRoadOfForeign();
            double bestM = 0;
            for (const ForeignLink &l : kForeignLinks)
                for (const bool reverse : {false, true}) {
                    const int fa = foreignTownIndex(reverse ? l.b : l.a);
                    const int fb = foreignTownIndex(reverse ? l.a : l.b);
                    if (fa < 0 || fb < 0 || roads[static_cast<std::size_t>(fa)] < 0
                        || roads[static_cast<std::size_t>(fb)] < 0)
                        continue;
                    const RoadEdge &e = net.edges()[static_cast<std::size_t>(
                            roads[static_cast<std::size_t>(fa)])];
                    bool fromHome = false;
                    const int gate = homeEndOf(e, fromHome);
                    const double m = (gate == from.town ? 0 : net.roadDistance(from.town, gate))
                                     + e.length();
                    if (!w.on || m < bestM) {
                        w.on = true;
                        bestM = m;
                        w.roadA = roads[static_cast<std::size_t>(fa)];
                        w.roadB = roads[static_cast<std::size_t>(fb)];
                    }
                }
        }
        m_weekend = w;
        return m_weekend;
    }

    // Where a truck on a weekend tour spends the night after a day of it (Friday at the first
    // town abroad, Saturday and Sunday at the second); nullopt on other days.
    std::optional<Place> weekendNight(int day) const
    {
        const int dow = dayOfWeekMonday1(day);
        if (dow < 5 || weekendTourFriday(m_seed, m_v, day) == 0)
            return std::nullopt;
        const WeekendTour &w = weekendTour(day - (dow - 5));
        if (!w.on)
            return std::nullopt;
        return foreignPlace(dow == 5 ? w.roadA : w.roadB);
    }

    // The place where the vehicle spends the night after `day`.
    Place overnight(int day) const
    {
        for (int guard = 0; guard < 8; ++guard, --day) {
            if (m_v.kind != VehicleKind::Truck)
                return home();
            if (std::optional<Place> abroad = weekendNight(day))
                return *abroad;
            const int dow = dayOfWeekMonday1(day);
            if (dow >= 5)
                return home();
            if (!works(day))
                continue; // stays where it stood the night before
            const int t = tour(day - dow + 1).town[static_cast<std::size_t>(dow - 1)];
            return townPlace(t,
                             hashOf(m_seed, TagTour, static_cast<std::uint64_t>(m_v.index),
                                    static_cast<std::uint64_t>(day), 99),
                             std::min(4.0, zoneRadiusKm(t) * 0.8));
        }
        return home();
    }

    Place home() const
    {
        // the depot lies on a street already: snapping it again finds the same place (once per
        // vehicle: every day's itinerary starts and ends there)
        if (!m_home.site.valid()) {
            // a planner lives for one day's plan; the snapped depot is kept per thread for the
            // vehicles it served last (the same place from the same point, whatever the fleet)
            struct Kept
            {
                int town = -1;
                double lat = 0, lon = 0;
                Place place;
            };
            thread_local std::array<Kept, 64> kept;
            Kept &k = kept[static_cast<std::size_t>(m_v.index) % kept.size()];
            if (k.town != m_v.homeTown || k.lat != m_v.depotLat || k.lon != m_v.depotLon) {
                k.place = placeOnStreets(m_v.homeTown, m_v.depotLat, m_v.depotLon);
                k.place.depot = true;
                k.town = m_v.homeTown;
                k.lat = m_v.depotLat;
                k.lon = m_v.depotLon;
            }
            m_home = k.place;
        }
        return m_home;
    }

    // The leg's length: the length of its way over the network, whole metres.
    std::int64_t legLength(const Place &a, const Place &b) const
    {
        return std::max<std::int64_t>(1, std::llround(legPathLength(a, b)));
    }

    Itinerary itinerary(int day) const
    {
        Itinerary it;
        if (!works(day))
            return it;
        it.working = true;
        Rng r(hashOf(m_seed, TagItinerary, static_cast<std::uint64_t>(m_v.index),
                     static_cast<std::uint64_t>(day)));
        const Place start = overnight(day - 1);
        const Place end = overnight(day);
        it.places.push_back(start);
        switch (m_v.kind) {
        case VehicleKind::Truck: {
            // a weekend tour: on Friday a customer at the border road's town at home, then over
            // the border to the night's town abroad; on Saturday straight on to the second one
            if (weekendNight(day)) {
                if (dayOfWeekMonday1(day) == 5) {
                    bool fromHome = false;
                    const int gate
                            = homeEndOf(RoadNetwork::instance()
                                                .edges()[static_cast<std::size_t>(end.site.edge)],
                                        fromHome);
                    it.places.push_back(
                            townPlace(gate, r.next(), std::min(3.0, zoneRadiusKm(gate) * 0.7)));
                    it.stopMinutes.push_back(r.irange(40, 110));
                }
                break;
            }
            // from a weekend abroad the way home starts over its border road (legPath)
            if (const int border = start.foreign >= 0 ? -1 : abroadRoad(day, start, end);
                border >= 0) {
                it.places.push_back(foreignPlace(border));
                it.stopMinutes.push_back(r.irange(40, 110));
                break;
            }
            int via;
            if (start.town == end.town)
                via = townInBand(start.town, 60, 200, r.next());
            else
                via = townInBand(end.town, 30, 120, r.next(), start.town);
            if (via == start.town || via == end.town)
                via = townInBand(end.town, 10, 400, r.next(), start.town);
            it.places.push_back(townPlace(via, r.next(), std::min(3.0, zoneRadiusKm(via) * 0.7)));
            it.stopMinutes.push_back(r.irange(40, 110));
            break;
        }
        case VehicleKind::Van: {
            const int n = r.irange(3, 6);
            for (int i = 0; i < n; ++i) {
                const bool inHome = r.uniform() < 0.25;
                const int t = inHome ? m_v.homeTown : townInBand(m_v.homeTown, 8, 85, r.next());
                it.places.push_back(townPlace(t, r.next(), std::min(3.0, zoneRadiusKm(t) * 0.7)));
                it.stopMinutes.push_back(r.irange(8, 35));
            }
            break;
        }
        case VehicleKind::Car: {
            // a sales rep's or a manager's day: customers in the home town and the towns around
            // it, now and then one farther away; the round trip stays within a couple of hundred
            // kilometres (by the towns' distances, a road's detours a third on top)
            const bool far = r.uniform() < 0.15;
            const int n = r.irange(1, 4);
            double km = 0;
            int last = m_v.homeTown;
            for (int i = 0; i < n; ++i) {
                int t = m_v.homeTown;
                if (far && i == 0)
                    t = townInBand(m_v.homeTown, 60, 110, r.next());
                else if (r.uniform() >= 0.4)
                    t = townInBand(m_v.homeTown, 10, 60, r.next());
                const double more = townDistanceKm(last, t) + townDistanceKm(t, m_v.homeTown)
                                    - townDistanceKm(last, m_v.homeTown);
                const std::uint64_t h = r.next();
                const int minutes = r.irange(30, 110);
                if (i > 0 && (km + more) * 1.35 > 230)
                    continue; // that customer waits for another day
                km += more;
                last = t;
                it.places.push_back(townPlace(t, h, std::min(2.5, zoneRadiusKm(t) * 0.6)));
                it.stopMinutes.push_back(minutes);
            }
            break;
        }
        case VehicleKind::Farm: // the farm model makes its days (Farm.h)
        case VehicleKind::Dispenser: // never driven (Dispensers.h)
            break;
        }
        it.places.push_back(end);
        for (std::size_t i = 0; i + 1 < it.places.size(); ++i) {
            const std::int64_t m = legLength(it.places[i], it.places[i + 1]);
            it.legM.push_back(m);
            it.totalM += m;
        }
        return it;
    }

    // Now and then a truck's day takes it abroad: to the foreign town whose border road lies
    // nearest to its way from the night's place to the next one, when that detour is short
    // enough for a day. -1: a day at home.
    int abroadRoad(int day, const Place &start, const Place &end) const
    {
        if (unit(hashOf(m_seed, TagAbroad, static_cast<std::uint64_t>(m_v.index),
                        static_cast<std::uint64_t>(day), kTourSalt))
            >= 0.3)
            return -1;
        const RoadNetwork &net = RoadNetwork::instance();
        static const std::vector<int> borderRoads = [&net] {
            std::vector<int> v;
            for (std::size_t e = 0; e < net.edges().size(); ++e)
                if (net.edges()[e].borderS >= 0)
                    v.push_back(static_cast<int>(e));
            return v;
        }();
        int best = -1;
        double bestM = 0;
        for (const int e : borderRoads) {
            const RoadEdge &edge = net.edges()[static_cast<std::size_t>(e)];
            bool fromHome = false;
            const int gate = homeEndOf(edge, fromHome);
            const double m = (gate == start.town ? 0 : net.roadDistance(start.town, gate))
                             + (gate == end.town ? 0 : net.roadDistance(gate, end.town))
                             + 2 * edge.length();
            if (best < 0 || m < bestM) {
                best = e;
                bestM = m;
            }
        }
        return best >= 0 && bestM < 620000 ? best : -1;
    }

private:
    std::uint32_t m_seed;
    const VehicleSpec &m_v;
    mutable Tour m_tour{-1, {}};
    mutable WeekendTour m_weekend;
    mutable Place m_home;
};

// --- fuel: refuels happen when the fuel counter crosses a threshold ---------------------------
struct FuelModel
{
    double rate = 0; // litres per metre
    double cap = 0;  // tank
    double step = 0; // nominal litres between refuels
    std::uint32_t seed = 0;
    int vehicle = 0;
    std::int64_t odo0 = 0; // odometer at the fleet's start
    double fuel0 = 0;      // fuel counter there

    // Top-ups: now and then a refuel stops short of a full tank, by a tenth of the tank or so;
    // the next one fills that up too. Not on a vehicle that loses fuel, whose refuel after a
    // loss fills the tank. The shortfall depends on k alone, like the thresholds.
    bool topUps = false;
    double shortfall(std::int64_t k) const
    {
        if (!topUps)
            return 0;
        const std::uint64_t h = hashOf(seed, TagTopUp, static_cast<std::uint64_t>(vehicle),
                                       static_cast<std::uint64_t>(k));
        if (unit(h) >= kTopUpShare)
            return 0;
        return std::round(cap * (0.08 + 0.08 * unit(hashOf(h, 1))) * 10.0) / 10.0;
    }
    static constexpr double kTopUpShare = 0.25;

    double threshold(std::int64_t k) const
    {
        const double d = (unit(hashOf(seed, TagFuel, static_cast<std::uint64_t>(vehicle),
                                      static_cast<std::uint64_t>(k)))
                          - 0.5)
                         * 0.2 * step;
        return static_cast<double>(k) * step + d;
    }
    double fuel(std::int64_t odo) const { return fuel0 + rate * static_cast<double>(odo - odo0); }
    // Odometer of refuel k: the first whole metre at which the fuel counter reaches threshold k.
    std::int64_t odometerOf(std::int64_t k) const
    {
        return odo0 + static_cast<std::int64_t>(std::ceil((threshold(k) - fuel0) / rate));
    }
    // The last refuel at or before this odometer (strictly before when `before`: standing at
    // the pump, not filled yet).
    std::int64_t refuelIndex(std::int64_t odo, bool before) const
    {
        // events come in odometer order, so the last answer nearly always holds
        if (!before && memoK != INT64_MIN && odo >= memoFrom && odo < memoTo)
            return memoK;
        std::int64_t k = static_cast<std::int64_t>(std::floor(fuel(odo) / step)) + 2;
        while (before ? odometerOf(k) >= odo : odometerOf(k) > odo)
            --k;
        if (!before) {
            memoK = k;
            memoFrom = odometerOf(k);
            memoTo = odometerOf(k + 1);
            memoThreshold = threshold(k);
            memoShortfall = shortfall(k);
        }
        return k;
    }
    mutable std::int64_t memoK = INT64_MIN, memoFrom = 0, memoTo = 0;
    mutable double memoThreshold = 0, memoShortfall = 0;
    double level(std::int64_t odo, bool before) const
    {
        const std::int64_t k = refuelIndex(odo, before);
        if (k == memoK)
            return cap - memoShortfall - (fuel(odo) - memoThreshold);
        return cap - shortfall(k) - (fuel(odo) - threshold(k));
    }
    // The litres of refuel k: what was burnt since refuel k - 1, and that one's shortfall, less
    // this one's.
    double refuelled(std::int64_t k) const
    {
        return threshold(k) - threshold(k - 1) + shortfall(k - 1) - shortfall(k);
    }

    // Fuel losses (a vehicle with the trait): between refuels k and k + 1 now and then, on the
    // first night the vehicle stands at or past a point a third of the way on. The loss depends
    // on k alone, so every event knows it from its odometer and its day's start.
    bool losses = false;
    bool lossInterval(std::int64_t k) const
    {
        return losses
               && unit(hashOf(seed, TagLoss, static_cast<std::uint64_t>(vehicle),
                              static_cast<std::uint64_t>(k)))
                          < 0.5;
    }
    std::int64_t lossOdometer(std::int64_t k) const
    {
        const std::int64_t a = odometerOf(k), b = odometerOf(k + 1);
        return a + (b - a) / 3;
    }
    double lossLitres(std::int64_t k) const
    {
        return round1(step
                      * (0.1
                         + 0.1
                                   * unit(hashOf(seed, TagLoss, static_cast<std::uint64_t>(vehicle),
                                                 static_cast<std::uint64_t>(k), 1))));
    }
    // The litres lost since the last refuel at this odometer, on a day that started at
    // `dayOdometer` (`pending`: on the night of the loss, before it).
    double lost(std::int64_t odo, bool before, std::int64_t dayOdometer, bool pending) const
    {
        if (!losses || pending)
            return 0;
        const std::int64_t k = refuelIndex(odo, before);
        return lossInterval(k) && dayOdometer >= lossOdometer(k) ? lossLitres(k) : 0;
    }
    static double round1(double v) { return std::round(v * 10.0) / 10.0; }

    // A truck's AdBlue: its tank filled up at every refuel, used along the way since; whole
    // litres, as the device reports them (strictly before the refuel at this odometer when
    // `before`).
    double adBlueCap = 0;
    double adBluePerMetre = 0;
    int adBlueLevel(std::int64_t odo, bool before) const
    {
        const std::int64_t k = refuelIndex(odo, before);
        const double used = adBluePerMetre * static_cast<double>(odo - odometerOf(k));
        return std::max(0, static_cast<int>(std::lround(adBlueCap - used)));
    }
};

double round1(double v)
{
    return std::round(v * 10.0) / 10.0;
}
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}
double round6(double v)
{
    return std::round(v * 1e6) / 1e6;
}

} // namespace

namespace {

// A terminal's coded event: its code and text (UTF-8 given, cp1250 sent).
void markCoded(EventRecord &e, std::int32_t code, const char *text)
{
    e.Flagi1 |= flag1::Coded;
    e.KodZdarzenia = code;
    e.TekstZdarzenia = toCp1250(text);
}

} // namespace

// --- the day plan --------------------------------------------------------------------------------
enum class SegKind { Parked, Idle, Drive };

struct Segment
{
    SegKind kind = SegKind::Parked;
    int t0 = 0, t1 = 0;          // seconds of the day
    int place = 0;               // Parked/Idle: index into places; Drive: leg's start place
    int leg = -1;                // Drive and the stop after it: leg index
    std::int64_t sA = 0, sB = 0; // Drive: metres along the leg
    std::int64_t odo0 = 0;       // odometer at t0
    int prevT0 = 0;              // where the first event's data span starts (seconds, may be < 0)
    StopKind stopKind = StopKind::Customer;
    // Parked: the driver rests (his tachograph says so): a break, or a truck driver's long stop at
    // a customer, where he takes his break while the truck is unloaded
    bool restStop = false;
    bool driverOn = false;
    bool firstIgnition = false, lastIgnitionOff = false; // driver logs in / out here
    bool atLegEnd = false; // Parked/Idle at the end of `leg` (else at its start or a split point)
    std::int64_t splitS = -1; // Parked/Idle at a split point of `leg`
    int refuelAt = -1;        // Parked: time of the refuel event
    double refuelLitres = 0;
    bool fuelBeforeRefuel = false;     // Idle at a fuel stop: the tank is not filled yet
    int doorOpen = -1, doorClose = -1; // Parked: door input events
    int gapStart = -1, gapEnd = -1;    // Drive: no data in between
    int haltK0 = -1, haltK1 = -1;      // Drive: standing still over these report intervals
    int lossAt = -1;                   // Parked: time of a fuel loss
    int message = -1;                  // Parked: time of a terminal message
    bool businessMessage = false;      // that message names the drive a business one
    int status = -1;                   // Parked: time of a status change sent from the terminal
    const char *statusText = nullptr;  // its text (UTF-8)
    int load = -1;                     // Parked: time of a load report from the terminal
    bool business = false;             // Drive: a business drive (DriveTruth::business)
    bool loaded = false;               // which: loaded, or unloaded
    std::int32_t trailer = 0;          // Idle: the trailer coupled here (a component change)
    // Parked: the time of a driver's coded activity (kActivityCode) and its text (UTF-8)
    int activity = -1;
    const char *activityText = nullptr;
};

struct DayPlan
{
    int day = 0;
    bool working = false;
    std::vector<Place> places;
    std::vector<std::int64_t> legM;
    std::vector<std::uint64_t> legSeed;
    std::vector<Segment> segs;
    DayTruth truth;
    int lossAt = -1; // seconds of the day of the night's fuel loss
    // a truck's cargo (kg) before and from this second on (the door's closing at the day's
    // customer; -1: it carries cargoBefore all day)
    int deliveryAt = -1;
    int cargoBefore = 0, cargoAfter = 0;
    // the hurried driver's breaches this day's layout makes (kinds 3, 1 and 0), and his Saturday
    // that ends 30 hours before Monday's start
    std::vector<PlannedBreach> breaches;
    bool weeklyRest30 = false;
    // a van with business and private driving: the seconds of the day where input 4 changes, and
    // its state from there (inactive from midnight)
    std::vector<std::pair<int, bool>> businessSwitches;
    bool businessAt(int sec) const
    {
        bool active = false;
        for (const auto &[second, state] : businessSwitches) {
            if (second > sec)
                break;
            active = state;
        }
        return active;
    }
};

// What the days around a truck's day ask of its layout: the daily rest since the last day's end,
// and the hurried driver's plans (seconds of the day; -1 none).
struct DayRules
{
    int earliestDepart = std::numeric_limits<int>::min();
    // a later departure would make the rest since the day before a day and more: a weekly rest
    // cut short
    int latestDepart = std::numeric_limits<int>::max();
    int fixedDepart = -1;
    int endAt = -1;  // the last switching off at this second (the departure moves)
    int minEnd = -1; // the last switching off not before this second (the departure moves)
    int length = -1; // from the departure to the last switching off
    // (the customer stop grows longer where a day must end later: the driver waits and loads)
    bool workThrough = false; // customer stops are work; the first break after 4 h 50 min driving
    bool slowDay = false;     // the day's legs take over 10 hours of driving
    bool fixedLayout() const
    {
        return fixedDepart >= 0 || endAt >= 0 || minEnd >= 0 || length >= 0 || workThrough
               || slowDay;
    }
};

namespace {

constexpr double kMetresPerDegree = 6371000.0 * kPi / 180.0;

// Whole degrees of atan2(ex, ey) from north. A polynomial arctangent (within 1e-4 degrees) gives
// the degree unless the angle lies within 0.01 degrees of a whole one; then, and on the axes, the
// library's atan2 decides, so the degree is always the exact one.
int courseDegrees(double ex, double ey)
{
    const double ax = std::abs(ex), ay = std::abs(ey);
    if (ax > 0 && ay > 0) {
        const bool steep = ax > ay;
        const double t = steep ? ay / ax : ax / ay, t2 = t * t;
        double a = t
                   * (0.99997726
                      + t2
                                * (-0.33262347
                                   + t2
                                             * (0.19354346
                                                + t2
                                                          * (-0.11643287
                                                             + t2
                                                                       * (0.05265332
                                                                          + t2 * -0.01172120)))));
        if (steep)
            a = kPi / 2 - a;
        if (ey < 0)
            a = kPi - a;
        double deg = a * 180 / kPi;
        if (ex < 0)
            deg = 360 - deg;
        const double f = deg - std::floor(deg);
        if (f > 0.01 && f < 0.99 && deg < 359.5)
            return static_cast<int>(std::floor(deg));
    }
    double deg = std::atan2(ex, ey) * 180 / kPi;
    if (deg < 0)
        deg += 360;
    return static_cast<int>(std::floor(deg));
}

// The course from one point to the next, whole degrees from north.
int courseBetween(const GeoPoint &p, const GeoPoint &q)
{
    const double cosLat = std::cos(p.lat * kPi / 180);
    return courseDegrees((q.lon - p.lon) * cosLat, q.lat - p.lat);
}

// Metres along a run of points from its first, on a plane whose scale follows the latitude every
// few points (a leg's pieces are short: the share of the way each point lies at is all that
// matters).
std::vector<double> cumulativeOf(const std::vector<GeoPoint> &pts)
{
    std::vector<double> cum(pts.size());
    double sum = 0, cx = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if ((i & 15) == 0)
            cx = std::cos(pts[i].lat * kPi / 180);
        if (i > 0) {
            const double dx = (pts[i].lon - pts[i - 1].lon) * cx, dy = pts[i].lat - pts[i - 1].lat;
            sum += std::sqrt(dx * dx + dy * dy) * kMetresPerDegree;
        }
        cum[i] = sum;
    }
    return cum;
}

// The road way between two town centres with its metres and its pieces' courses, made once per
// process (a bounded number kept): every leg between the same towns drives it, so a leg only adds
// the few dozen street points at its ends.
struct RoadGeometry
{
    std::shared_ptr<const std::vector<GeoPoint>> way;
    std::vector<double> cumulative;
    // one per piece, -1 until an event first falls on it (threads that race for one write the
    // same value)
    mutable std::unique_ptr<std::atomic<std::int16_t>[]> course;
    int courseOf(std::size_t k) const
    {
        std::int16_t c = course[k].load(std::memory_order_relaxed);
        if (c < 0) {
            c = static_cast<std::int16_t>(courseBetween((*way)[k], (*way)[k + 1]));
            course[k].store(c, std::memory_order_relaxed);
        }
        return c;
    }
};

std::shared_ptr<const RoadGeometry> roadGeometry(int townA, int townB)
{
    static std::shared_mutex mutex;
    static std::unordered_map<std::int64_t, std::shared_ptr<const RoadGeometry>> kept;
    static std::deque<std::int64_t> order;
    static std::size_t points = 0;
    constexpr std::size_t kKeptPoints = 1 << 20;
    const std::int64_t key
            = (static_cast<std::int64_t>(townA) << 32) | static_cast<std::uint32_t>(townB);
    {
        std::shared_lock lock(mutex);
        if (auto it = kept.find(key); it != kept.end())
            return it->second;
    }
    auto g = std::make_shared<RoadGeometry>();
    g->way = RoadNetwork::instance().roadWay(townA, townB);
    const std::vector<GeoPoint> &w = *g->way;
    g->cumulative = cumulativeOf(w);
    const std::size_t pieces = w.size() > 1 ? w.size() - 1 : 0;
    g->course = std::make_unique<std::atomic<std::int16_t>[]>(pieces);
    for (std::size_t i = 0; i < pieces; ++i)
        g->course[i].store(-1, std::memory_order_relaxed);
    std::unique_lock lock(mutex);
    if (auto it = kept.find(key); it != kept.end())
        return it->second; // another thread made it meanwhile: the same way
    kept.emplace(key, g);
    order.push_back(key);
    points += w.size();
    while (points > kKeptPoints && order.size() > 1) {
        auto oldest = kept.find(order.front());
        points -= oldest->second->way->size();
        kept.erase(oldest);
        order.pop_front();
    }
    return g;
}

// A leg's way with positions by arc length: s metres of the leg's length lie at the same share of
// the way's own length (the two differ by the rounding to whole metres). Between towns the way is
// the streets to the centre, the shared road way and the streets from the other centre, each run
// starting at the last point of the one before.
struct Polyline
{
    struct Run
    {
        const GeoPoint *pts = nullptr;
        const double *cum = nullptr;        // metres from the run's first point
        const RoadGeometry *road = nullptr; // its pieces' courses, else computed when asked
        std::size_t n = 0;
        double start = 0;             // metres of the leg before the run
        mutable std::size_t hint = 0; // the piece the last position fell on
    };
    std::vector<GeoPoint> head, tail;
    std::vector<double> headCum, tailCum;
    std::shared_ptr<const RoadGeometry> road;
    std::array<Run, 3> runs;
    std::size_t runCount = 0;
    double total = 0;
    std::int64_t length = 1;

    Polyline() = default;
    // the runs point into the polyline's own vectors, which a move keeps in place
    Polyline(const Polyline &) = delete;
    Polyline &operator=(const Polyline &) = delete;
    Polyline(Polyline &&) = default;
    Polyline &operator=(Polyline &&) = default;

    bool empty() const { return runCount == 0; }

    void addRun(const GeoPoint *p, const double *c, const RoadGeometry *g, std::size_t n)
    {
        if (n == 0)
            return;
        Run &r = runs[runCount++];
        r.pts = p;
        r.cum = c;
        r.road = g;
        r.n = n;
        r.start = total;
        total += c[n - 1];
    }

    void at(std::int64_t s, double &la, double &lo, int &kurs) const
    {
        const double target
                = std::clamp(static_cast<double>(s) / static_cast<double>(length), 0.0, 1.0)
                  * total;
        // the run holding the target: the first one with a piece, or a later one with a piece
        // that starts at or before the target
        int ri = -1;
        for (std::size_t i = 0; i < runCount; ++i)
            if (runs[i].n >= 2 && (ri < 0 || runs[i].start <= target))
                ri = static_cast<int>(i);
        if (ri < 0) {
            la = runCount ? runs[0].pts[0].lat : 0;
            lo = runCount ? runs[0].pts[0].lon : 0;
            kurs = 0;
            return;
        }
        const Run &r = runs[static_cast<std::size_t>(ri)];
        const double local = target - r.start;
        // the events of a leg ask in order along it: search on from the piece asked last, in
        // growing steps (the next event lies a few dozen pieces on), then halve back
        const std::size_t last = r.n - 2;
        std::size_t k = r.hint <= last && r.cum[r.hint] <= local ? r.hint : 0;
        if (k < last && r.cum[k + 1] <= local) {
            std::size_t from = k + 1, step = 1;
            std::size_t to = from + step;
            while (to <= last && r.cum[to] <= local) {
                from = to;
                step *= 2;
                to = from + step;
            }
            // cum[from] <= local; the piece is the last point at or before it
            const double *end = r.cum + std::min(to, last + 1);
            k = static_cast<std::size_t>(std::upper_bound(r.cum + from, end, local) - r.cum) - 1;
        }
        r.hint = k;
        const double piece = r.cum[k + 1] - r.cum[k];
        const double t = piece > 0 ? std::clamp((local - r.cum[k]) / piece, 0.0, 1.0) : 0.0;
        la = r.pts[k].lat + (r.pts[k + 1].lat - r.pts[k].lat) * t;
        lo = r.pts[k].lon + (r.pts[k + 1].lon - r.pts[k].lon) * t;
        kurs = r.road ? r.road->courseOf(k) : courseBetween(r.pts[k], r.pts[k + 1]);
    }
};

Polyline makePolyline(const Place &a, const Place &b, std::int64_t lengthM)
{
    Polyline p;
    p.length = std::max<std::int64_t>(1, lengthM);
    // a leg abroad runs on over the border road: its way is made whole
    if (a.town != b.town && a.foreign < 0 && b.foreign < 0) {
        // the streets to the centre, joined to the road's first point; the streets from the
        // other centre, starting at the road's last point
        const RoadNetwork &net = RoadNetwork::instance();
        p.road = roadGeometry(a.town, b.town);
        const std::vector<GeoPoint> &w = *p.road->way;
        RoadPath head, tail;
        head.measure = tail.measure = false;
        net.appendToCentre(a.site, head);
        if (!w.empty()) {
            head.append(w.front());
            tail.append(w.back());
        }
        net.appendFromCentre(b.site, tail);
        p.head = std::move(head.points);
        p.tail = std::move(tail.points);
        p.headCum = cumulativeOf(p.head);
        p.tailCum = cumulativeOf(p.tail);
        p.addRun(p.head.data(), p.headCum.data(), nullptr, p.head.size());
        if (!w.empty())
            p.addRun(w.data(), p.road->cumulative.data(), p.road.get(), w.size());
        p.addRun(p.tail.data(), p.tailCum.data(), nullptr, p.tail.size());
        return p;
    }
    p.head = legPath(a, b).points;
    p.headCum = cumulativeOf(p.head);
    p.addRun(p.head.data(), p.headCum.data(), nullptr, p.head.size());
    return p;
}

// The leg's way, shared: a day's plan asks for the positions of its stops within a leg, and the
// day's events right after it ask for the same legs again. The last few ways are kept per thread
// (a Polyline's piece hint is not shared between threads).
std::shared_ptr<const Polyline> legLine(const Place &a, const Place &b, std::int64_t lengthM)
{
    struct Kept
    {
        int townA = -1, edgeA = -1, townB = -1, edgeB = -1;
        double sA = 0, sB = 0;
        std::int64_t length = 0;
        std::shared_ptr<const Polyline> line;
        bool is(const Place &a, const Place &b, std::int64_t l) const
        {
            return line && townA == a.town && edgeA == a.site.edge && sA == a.site.s
                   && townB == b.town && edgeB == b.site.edge && sB == b.site.s && length == l;
        }
    };
    thread_local std::array<Kept, 8> kept;
    thread_local std::size_t next = 0;
    for (const Kept &k : kept)
        if (k.is(a, b, lengthM))
            return k.line;
    Kept &k = kept[next++ % kept.size()];
    k = {a.town,   a.site.edge,
         b.town,   b.site.edge,
         a.site.s, b.site.s,
         lengthM,  std::make_shared<const Polyline>(makePolyline(a, b, lengthM))};
    return k.line;
}

// Areas containing a point at distance s along a leg (depot first, then the town zone).
struct AreaSet
{
    std::array<std::int32_t, 4> id{};
    bool operator==(const AreaSet &o) const { return id == o.id; }
};

struct LegAreas
{
    std::int64_t length = 0;
    bool depotA = false, depotB = false;
    std::int32_t depotIdA = 0, depotIdB = 0, zoneA = 0, zoneB = 0;
    double exitA = -1, entryB = -1; // metres from the respective end, -1 = not in the zone

    AreaSet at(std::int64_t s) const
    {
        AreaSet a;
        int n = 0;
        auto add = [&](std::int32_t id) {
            for (int i = 0; i < n; ++i)
                if (a.id[static_cast<std::size_t>(i)] == id)
                    return;
            if (n < 4)
                a.id[static_cast<std::size_t>(n++)] = id;
        };
        const double fromEnd = static_cast<double>(length - s);
        if (depotA && s <= kDepotRadiusM)
            add(depotIdA);
        if (depotB && fromEnd <= kDepotRadiusM)
            add(depotIdB);
        if (exitA >= 0 && static_cast<double>(s) <= exitA)
            add(zoneA);
        if (entryB >= 0 && fromEnd <= entryB)
            add(zoneB);
        return a;
    }
};

LegAreas legAreas(const Place &a, const Place &b, std::int64_t length)
{
    LegAreas la;
    la.length = length;
    la.depotA = a.depot;
    la.depotB = b.depot;
    la.depotIdA = depotAreaId(a.town);
    la.depotIdB = depotAreaId(b.town);
    la.zoneA = zoneAreaId(a.town);
    la.zoneB = zoneAreaId(b.town);
    const double ra = zoneRadiusKm(a.town), rb = zoneRadiusKm(b.town);
    if (a.offsetKm < ra)
        la.exitA = (ra - a.offsetKm) * 1200.0;
    if (b.offsetKm < rb)
        la.entryB = (rb - b.offsetKm) * 1200.0;
    return la;
}

std::uint32_t tachoWord(int card1, int act1, int card2, int act2)
{
    return static_cast<std::uint32_t>(card1 << 4) | 0xC0u | static_cast<std::uint32_t>(card2 << 12)
           | 0xC000u | static_cast<std::uint32_t>(act1 << 16)
           | static_cast<std::uint32_t>(act2 << 19) | 0xC00000u | (1u << 24) | (1u << 31);
}

} // namespace

// The trailer a vehicle with trailer changes couples on the week's first working day, at its first
// ignition (0: no change that day). Three trailers take turns, one a week.
static std::int32_t trailerCoupled(const Planner &planner, const VehicleSpec &v, int day)
{
    if (!v.trailerChanges)
        return 0;
    const int monday = day - (dayOfWeekMonday1(day) - 1);
    for (int d = monday; d < day; ++d)
        if (planner.works(d))
            return 0;
    const int week = (monday - FleetModel::kStartDay) / 7;
    return 7001 + (week % 3 + 3) % 3;
}

// The cargo a truck takes to the customer of the working day `day`, in kilograms (0: an empty
// run).
static int cargoFor(std::uint32_t seed, const VehicleSpec &v, int day)
{
    const std::uint64_t h = hashOf(seed, TagCargo, static_cast<std::uint64_t>(v.index),
                                   static_cast<std::uint64_t>(day));
    return unit(h) < 0.12 ? 0 : 500 * (12 + static_cast<int>((h >> 20) % 37));
}

// The first working day from `day` on that has a customer: a cargo loaded for it waits for it
// (a weekend tour's Saturday drives on from one town abroad to the next with what it carries).
static int nextWorkingDay(const Planner &planner, int day)
{
    for (int d = day; d < day + 21; ++d)
        if (planner.works(d) && !(dayOfWeekMonday1(d) == 6 && planner.weekendNight(d)))
            return d;
    return day;
}

// A truck's cargo over the day: the one for the first working day from today on, until the door
// closes at the day's customer, where it is unloaded and the one for the next working day after
// today is loaded.
static void planCargo(std::uint32_t seed, const VehicleSpec &v, const Planner &planner,
                      DayPlan &plan)
{
    if (!v.axleLoads)
        return;
    plan.cargoBefore = plan.cargoAfter = cargoFor(seed, v, nextWorkingDay(planner, plan.day));
    for (const Segment &s : plan.segs)
        if (plan.working && s.kind == SegKind::Parked && s.atLegEnd && s.leg == 0
            && !s.lastIgnitionOff) {
            plan.deliveryAt = s.doorOpen >= 0 ? s.doorClose : s.t1;
            plan.cargoAfter = cargoFor(seed, v, nextWorkingDay(planner, plan.day + 1));
            break;
        }
    plan.truth.cargo.push_back({static_cast<double>(plan.day), plan.cargoBefore});
    if (plan.deliveryAt >= 0)
        plan.truth.cargo.push_back({plan.day + plan.deliveryAt * kSecond, plan.cargoAfter});
}

// Whether a day is to be a tour through the night, when its layout allows (a cheap draw: the days
// after most days need not look at the day before).
static bool nightTourWanted(std::uint32_t seed, const VehicleSpec &v, int day)
{
    // never on a Saturday: the tour would cut the weekly rest short; never on the relief driver's
    // trucks on a relief day and the day before, so that each of his days lies within its own
    return v.kind == VehicleKind::Truck && !v.hurried && dayOfWeekMonday1(day) != 6
           && !(inReliefPair(v) && (reliefFriday(day) || reliefFriday(day + 1)))
           && weekendTourFriday(seed, v, day) == 0
           && unit(hashOf(seed, TagNight, static_cast<std::uint64_t>(v.index),
                          static_cast<std::uint64_t>(day), kTourSalt))
                      < 0.2;
}

// How much later a day laid out from the morning must start for its last drive to run through
// midnight (a tour through the night): whole minutes, 0 when the last drive is too short for it or
// the tour would end too late for the next morning's start.
static int nightShift(const std::vector<Segment> &segs)
{
    const auto last = std::find_if(segs.rbegin(), segs.rend(),
                                   [](const Segment &s) { return s.kind == SegKind::Drive; });
    if (last == segs.rend() || last->t1 - last->t0 < 50 * 60)
        return 0;
    int shift = kDaySeconds - (last->t0 + (last->t1 - last->t0) * 2 / 5);
    shift -= shift % 60;
    if (shift <= 0 || segs.back().t0 + shift > kDaySeconds + 3 * 3600 + 1800)
        return 0;
    return shift;
}

// The runs of input 4 of a van with business and private driving (DrivingUseTruth): the switch
// is set at the start of each leg's first drive, to private on the day's last leg, on the second
// leg of a day of an odd number and on a Saturday, to business otherwise.
static void planDrivingUse(DayPlan &plan)
{
    plan.businessSwitches.clear();
    int lastLeg = -1;
    for (const Segment &s : plan.segs)
        if (s.kind == SegKind::Drive)
            lastLeg = std::max(lastLeg, s.leg);
    const bool saturday = dayOfWeekMonday1(plan.day) == 6;
    bool active = false;
    int leg = -1;
    for (const Segment &s : plan.segs) {
        if (s.kind != SegKind::Drive || s.leg == leg)
            continue;
        leg = s.leg;
        const bool business = !saturday && leg != lastLeg && !(plan.day % 2 != 0 && leg == 1);
        if (business != active)
            plan.businessSwitches.push_back({s.t0, business});
        active = business;
    }
    std::vector<DrivingUseTruth> &runs = plan.truth.drivingUse;
    runs.clear();
    double at = plan.day;
    active = false;
    for (const auto &[second, state] : plan.businessSwitches) {
        const double t = plan.day + second * kSecond;
        if (t > at)
            runs.push_back({at, t, active});
        at = t;
        active = state;
    }
    runs.push_back({at, plan.day + 1.0, active});
}

// Builds the plan of a day: segments with exact times and counters. Cheap; no events yet.
static std::shared_ptr<DayPlan> buildPlan(std::uint32_t seed, const VehicleSpec &v, int day,
                                          std::int64_t odoStart, std::int64_t prevOdoStart,
                                          const FuelModel &fm, const DayRules &rules)
{
    auto plan = std::make_shared<DayPlan>();
    plan->day = day;
    Planner planner(seed, v);
    Itinerary it = planner.itinerary(day);
    plan->working = it.working;
    DayTruth &tr = plan->truth;
    tr.day = day;
    tr.working = it.working;
    tr.odometerStartM = odoStart;
    // the night's fuel loss: on the first night the vehicle stands past its interval's point
    if (fm.losses) {
        const std::int64_t k = fm.refuelIndex(odoStart, false);
        if (fm.lossInterval(k) && prevOdoStart < fm.lossOdometer(k)
            && odoStart >= fm.lossOdometer(k)) {
            const std::uint64_t h = hashOf(seed, TagLoss, static_cast<std::uint64_t>(v.index),
                                           static_cast<std::uint64_t>(day));
            plan->lossAt = 2 * 3600 + 60 * (1 + static_cast<int>(h % 80));
            if (plan->lossAt % kParkGrid == 0)
                plan->lossAt += 60;
        }
    }
    tr.fuelLevelStartL = round1(fm.level(odoStart, false)
                                - fm.lost(odoStart, false, odoStart, plan->lossAt >= 0));
    if (plan->lossAt >= 0) {
        const double litres = fm.lossLitres(fm.refuelIndex(odoStart, false));
        tr.fuelLosses.push_back(
                {day + plan->lossAt * kSecond, litres, round1(fm.level(odoStart, false) - litres)});
    }
    // the tour's days: Friday to Monday, and on until the day it leaves abroad for home
    tr.weekendTour = weekendTourFriday(seed, v, day) != 0
                     || (!it.places.empty() && it.places.front().foreign >= 0);
    if (!it.working) {
        Place here = planner.overnight(day - 1);
        tr.weekendTour = tr.weekendTour || here.foreign >= 0;
        if (here.foreign >= 0)
            tr.abroadTown
                    = RoadNetwork::foreignTowns()[static_cast<std::size_t>(here.foreign)].name;
        plan->places.push_back(here);
        Segment s;
        s.kind = SegKind::Parked;
        s.t0 = 0;
        s.t1 = kDaySeconds;
        s.prevT0 = -kParkGrid;
        s.odo0 = odoStart;
        s.lossAt = plan->lossAt;
        plan->segs.push_back(s);
        tr.odometerEndM = odoStart;
        tr.fuelLevelEndL
                = round1(fm.level(odoStart, false) - fm.lost(odoStart, false, odoStart, false));
        planCargo(seed, v, planner, *plan);
        return plan;
    }
    plan->places = it.places;
    plan->legM = it.legM;
    for (std::size_t i = 0; i < it.legM.size(); ++i)
        plan->legSeed.push_back(hashOf(seed, TagLeg, static_cast<std::uint64_t>(v.index),
                                       static_cast<std::uint64_t>(day), i));

    Rng r(hashOf(seed, TagTiming, static_cast<std::uint64_t>(v.index),
                 static_cast<std::uint64_t>(day)));
    int depart = v.kind == VehicleKind::Truck ? r.irange(4 * 3600 + 1800, 6 * 3600 + 1800)
                 : v.kind == VehicleKind::Van ? r.irange(6 * 3600 + 1800, 8 * 3600)
                                              : r.irange(7 * 3600 + 900, 9 * 3600);
    depart -= depart % 60;
    if (v.kind == VehicleKind::Truck)
        depart = rules.fixedDepart >= 0 ? rules.fixedDepart
                                        : std::max(depart, rules.earliestDepart);
    std::vector<double> legSpeed;
    for (std::size_t i = 0; i < it.legM.size(); ++i) {
        double km = static_cast<double>(it.legM[i]) / 1000.0;
        double kmh = v.baseSpeedKmh * r.range(0.92, 1.08);
        if (km < 20)
            kmh *= 0.6;
        else if (km < 60)
            kmh *= 0.85;
        legSpeed.push_back(kmh);
    }
    std::vector<int> stopMin = it.stopMinutes;
    const int warmUp = v.kind == VehicleKind::Truck ? r.irange(120, 360) : r.irange(45, 150);
    std::vector<int> idleAfter, idleBefore;
    for (std::size_t i = 0; i <= it.legM.size(); ++i) {
        idleAfter.push_back(r.irange(40, 150));
        idleBefore.push_back(r.irange(30, 200));
    }
    const std::uint64_t gapHash = hashOf(seed, TagGap, static_cast<std::uint64_t>(v.index),
                                         static_cast<std::uint64_t>(day));

    // Lays the day out; retried with shorter stops and faster legs when it would run into the
    // night. A truck's tour through the night lays the same day out again, later.
    const bool nightWanted = nightTourWanted(seed, v, day) && !rules.fixedLayout();
    // a truck's day with a place abroad: its driver reports his loading stops (kActivityCode)
    const bool touring = v.kind == VehicleKind::Truck
                         && std::any_of(it.places.begin(), it.places.end(),
                                        [](const Place &pl) { return pl.foreign >= 0; });
    bool shifted = false;
    const Rng atFirstLayout = r;
    // A day the hurried driver's plans change is laid out twice, the second time with the same
    // stops and breaks: slower legs, a longer customer stop, or another departure.
    int layouts = 0;
    int wantedEnd = -1; // the last switching off a longer customer stop aims at
    double speed = 1.0;
    int longerStop = 0;
    int firstStretch = -1; // the driving before the first break of a day worked through
    for (int attempt = 0;; ++attempt) {
        plan->segs.clear();
        tr.drives.clear();
        tr.stops.clear();
        tr.refuels.clear();
        tr.loadStates.clear();
        tr.gaps.clear();
        tr.halts.clear();
        tr.drivingSeconds = 0;
        tr.ignitionOnCount = 0;
        firstStretch = -1;
        const double slow = attempt == 0 ? 1.0 : (attempt == 1 ? 1.25 : 1.6);
        const double shortStops = attempt == 0 ? 1.0 : (attempt == 1 ? 0.6 : 0.3);
        std::int64_t odo = odoStart;
        int t = depart;
        int sinceBreak = 0; // truck driving time since the last 45-minute rest
        auto push = [&](Segment s) {
            s.prevT0 = plan->segs.empty() ? -kParkGrid : plan->segs.back().t0;
            if (!plan->segs.empty() && plan->segs.back().gapEnd >= 0)
                s.prevT0 = std::max(s.prevT0, plan->segs.back().gapEnd);
            plan->segs.push_back(s);
        };
        // parked at the start place from midnight
        Segment park;
        park.kind = SegKind::Parked;
        park.t0 = 0;
        park.t1 = t;
        park.place = 0;
        park.odo0 = odo;
        park.lossAt = plan->lossAt;
        // a terminal truck's driver reports the loading at the start place before he leaves
        if (v.terminal && v.kind == VehicleKind::Truck && t > 600) {
            park.status = t - 300;
            park.statusText = kStatusLoading;
        }
        // on a tour abroad every truck's driver reports his loading before he leaves (a terminal
        // truck's status says it already)
        if (touring && !v.terminal && t > 600) {
            park.activity = t - 300;
            park.activityText = kStatusLoading;
        }
        // the driver of a vehicle with a terminal reports the goods loaded before he leaves
        if (v.terminal && t > 600 && !it.legM.empty()) {
            park.load = t - 240;
            park.loaded = true;
            tr.loadStates.push_back({day + park.load * kSecond, true, odo});
        }
        push(park);
        // ignition on and warm-up
        Segment idle;
        idle.kind = SegKind::Idle;
        idle.t0 = t;
        idle.t1 = t + warmUp;
        idle.place = 0;
        idle.odo0 = odo;
        idle.driverOn = true;
        idle.firstIgnition = true;
        idle.trailer = trailerCoupled(planner, v, day);
        push(idle);
        ++tr.ignitionOnCount;
        t += warmUp;
        for (std::size_t leg = 0; leg < it.legM.size(); ++leg) {
            const std::int64_t L = it.legM[leg];
            const double mps = legSpeed[leg] * slow * speed / 3.6;
            std::int64_t s = 0;
            while (s < L) {
                // where this drive piece ends: leg end, a refuel, or the tachograph break
                std::int64_t sEnd = L;
                StopKind why = StopKind::Customer;
                const std::int64_t k = fm.refuelIndex(odo, false) + 1;
                const std::int64_t refuelOdo = fm.odometerOf(k);
                if (refuelOdo > odo && refuelOdo - odo < L - s) {
                    sEnd = s + (refuelOdo - odo);
                    why = StopKind::Refuel;
                }
                int dur = static_cast<int>(std::llround(static_cast<double>(sEnd - s) / mps));
                // the driver breaks after at most 4 h 20 min of driving; the hurried one, on the
                // day he works through, only after 4 h 50 min the first time
                const bool hurry = rules.workThrough && firstStretch < 0;
                const int limit = hurry ? kHurriedContinuous : 4 * 3600 + 1200;
                if (v.kind == VehicleKind::Truck && sinceBreak + dur > limit) {
                    const int jitter = r.irange(0, 600);
                    const int allowed = hurry ? std::max(30, limit - sinceBreak)
                                              : std::max(60, limit - sinceBreak - jitter);
                    if (allowed < dur) {
                        sEnd = s
                               + std::max<std::int64_t>(
                                       1, static_cast<std::int64_t>(static_cast<double>(sEnd - s)
                                                                    * allowed / dur));
                        dur = allowed;
                        why = StopKind::Break;
                    }
                }
                dur = std::max(dur, 30);
                Segment d;
                d.kind = SegKind::Drive;
                d.t0 = t;
                d.t1 = t + dur;
                d.leg = static_cast<int>(leg);
                d.place = static_cast<int>(leg);
                d.sA = s;
                d.sB = sEnd;
                d.odo0 = odo;
                d.driverOn = true;
                const int steps = dur / kStep;
                if (steps >= 30 && tr.gaps.empty() && unit(mix(gapHash + leg)) < 0.25
                    && unit(gapHash) < 0.5) {
                    const int len = 8 + static_cast<int>(mix(gapHash ^ 77) % 25);
                    const int first = 3
                                      + static_cast<int>(mix(gapHash ^ 78)
                                                         % static_cast<std::uint64_t>(
                                                                 std::max(1, steps - len - 6)));
                    d.gapStart = t + first * kStep;
                    d.gapEnd = d.gapStart + len * kStep;
                    tr.gaps.push_back({day + d.gapStart * kSecond, day + d.gapEnd * kSecond});
                }
                // a vehicle with halts now and then stands a minute or three with the engine
                // running, well inside a longer drive (not in its data gap)
                const std::uint64_t hh
                        = hashOf(seed, TagHalt, static_cast<std::uint64_t>(v.index),
                                 static_cast<std::uint64_t>(day), static_cast<std::uint64_t>(d.t0));
                if (v.halts && d.gapStart < 0 && steps >= 14 && unit(hh) < 0.4) {
                    d.haltK0 = 4
                               + static_cast<int>((hh >> 16)
                                                  % static_cast<std::uint64_t>(steps - 12));
                    d.haltK1 = d.haltK0 + 1 + static_cast<int>((hh >> 40) % 3);
                    // a halt of the day's own events (not past midnight on a night's tour)
                    if (d.t0 + d.haltK1 * kStep < kDaySeconds)
                        tr.halts.push_back({day + (d.t0 + d.haltK0 * kStep) * kSecond,
                                            day + (d.t0 + d.haltK1 * kStep) * kSecond});
                    else
                        d.haltK0 = d.haltK1 = -1;
                }
                d.business = isBusinessDrive(day, tr.drives.size());
                push(d);
                tr.drives.push_back(
                        {day + d.t0 * kSecond, day + d.t1 * kSecond, sEnd - s, d.business});
                tr.drivingSeconds += dur;
                sinceBreak += dur;
                t += dur;
                odo += sEnd - s;
                s = sEnd;
                const bool legEnd = s >= L;
                const bool last = legEnd && leg + 1 == it.legM.size();
                // the stop
                Segment a;
                a.kind = SegKind::Idle;
                a.t0 = t;
                a.leg = static_cast<int>(leg);
                a.place = legEnd ? static_cast<int>(leg) + 1 : static_cast<int>(leg);
                a.atLegEnd = legEnd;
                a.splitS = legEnd ? -1 : s;
                a.odo0 = odo;
                a.driverOn = true;
                a.stopKind = legEnd ? StopKind::Customer : why;
                a.fuelBeforeRefuel = !legEnd && why == StopKind::Refuel;
                const int idleA = why == StopKind::Refuel && !legEnd ? 40 : idleAfter[leg];
                a.t1 = t + idleA;
                push(a);
                t += idleA;
                int parkFor;
                if (last)
                    parkFor = -1;
                else if (!legEnd)
                    parkFor = why == StopKind::Refuel ? r.irange(600, 900)
                                                      : 2700 + r.irange(0, 300);
                else
                    parkFor = static_cast<int>(stopMin[leg] * 60 * shortStops)
                              + (leg + 2 == it.legM.size() ? longerStop : 0);
                Segment p;
                p.kind = SegKind::Parked;
                p.t0 = t;
                p.t1 = parkFor < 0 ? kDaySeconds : t + parkFor;
                p.leg = a.leg;
                p.place = a.place;
                p.atLegEnd = a.atLegEnd;
                p.splitS = a.splitS;
                p.odo0 = odo;
                p.stopKind = a.stopKind;
                p.driverOn = !last;
                p.lastIgnitionOff = last;
                // a truck driver takes his break at a long customer stop, unless he works through
                p.restStop = why == StopKind::Break
                             || (v.kind == VehicleKind::Truck && legEnd && !last && parkFor >= 2700
                                 && !rules.workThrough
                                 && !(longerStop > 0 && leg + 2 == it.legM.size()));
                if (!legEnd && why == StopKind::Refuel) {
                    p.refuelAt = t + 180;
                    // the tank is filled up: a loss since the last refuel adds its litres
                    p.refuelLitres = round1(fm.refuelled(k) + fm.lost(odo, true, odoStart, false));
                    tr.refuels.push_back({day + p.refuelAt * kSecond, p.refuelLitres, odo,
                                          fm.fuel(odo), fm.level(odo, false),
                                          fm.shortfall(k) == 0});
                }
                if (v.terminal && legEnd && !last && parkFor >= 120) {
                    p.message = t + 30;
                    // on every second day, counting the legs, the customer's message says that
                    // the drive there was a business one (the keyword the clients look for in the
                    // terminals' texts)
                    p.businessMessage = (day + static_cast<int>(leg)) % 2 == 1;
                }
                // a terminal truck's driver reports his status from the cab: the unloading at
                // the customers, his breaks on the road and the end of his work at the last stop
                if (v.terminal && v.kind == VehicleKind::Truck) {
                    if (last) {
                        p.status = t + 30;
                        p.statusText = kStatusEndOfWork;
                    } else if (legEnd && parkFor >= 120) {
                        p.status = t + 90;
                        p.statusText = kStatusUnloading;
                    } else if (!legEnd && why == StopKind::Break) {
                        p.status = t + 30;
                        p.statusText = kStatusBreak;
                    }
                }
                // on a tour abroad: the unloading at each customer (a terminal truck's status
                // says it already), and the truck washed at the day's last stop when it is back
                if (touring && !v.terminal && legEnd && !last && parkFor >= 120) {
                    p.activity = t + 90;
                    p.activityText = kStatusUnloading;
                }
                if (touring && last && it.places.back().foreign < 0 && t + 900 < kDaySeconds) {
                    p.activity = t + 600;
                    p.activityText = kActivityWash;
                }
                // a weekend tour's night stop abroad is at a customer: the unloading there
                if (touring && !v.terminal && last && it.places.back().foreign >= 0
                    && t + 900 < kDaySeconds) {
                    p.activity = t + 600;
                    p.activityText = kStatusUnloading;
                }
                if (v.doorInput && legEnd && !last && parkFor >= 240) {
                    if (v.kind == VehicleKind::Truck) {
                        // a truck's door stays open for its loading and unloading, a part of
                        // its long stop (a draw of its own: the day's layout stays as it was)
                        const std::uint64_t h
                                = hashOf(seed, TagDoor, static_cast<std::uint64_t>(v.index),
                                         static_cast<std::uint64_t>(day), leg);
                        p.doorOpen = t + 120 + 60 * static_cast<int>(h % 4);
                        p.doorClose
                                = std::min(p.doorOpen + 60 * (6 + static_cast<int>((h >> 8) % 17)),
                                           t + parkFor - 90);
                        if (p.doorClose <= p.doorOpen)
                            p.doorOpen = p.doorClose = -1;
                    } else {
                        p.doorOpen = t + 60;
                        p.doorClose = t + parkFor - 90;
                    }
                }
                // at the day's last customer the goods are all handed over: the way back is
                // driven empty
                if (v.terminal && legEnd && !last && leg + 2 == it.legM.size() && parkFor >= 240) {
                    p.load = t + 150;
                    for (const int taken : {p.doorOpen, p.doorClose, p.message, p.status})
                        if (p.load == taken)
                            p.load += 7;
                    p.loaded = false;
                    tr.loadStates.push_back({day + p.load * kSecond, false, odo});
                }
                if (why == StopKind::Break && rules.workThrough && firstStretch < 0)
                    firstStretch = sinceBreak;
                if (p.restStop)
                    sinceBreak = 0;
                push(p);
                if (last)
                    break;
                t += parkFor;
                Segment on;
                on.kind = SegKind::Idle;
                on.t0 = t;
                on.leg = a.leg;
                on.place = a.place;
                on.atLegEnd = a.atLegEnd;
                on.splitS = a.splitS;
                on.odo0 = odo;
                on.driverOn = true;
                const int idleB = !legEnd ? 45 : idleBefore[leg];
                on.t1 = t + idleB;
                push(on);
                ++tr.ignitionOnCount;
                StopTruth st{day + a.t0 * kSecond,
                             day + on.t1 * kSecond,
                             0,
                             0,
                             a.stopKind,
                             plan->places[static_cast<std::size_t>(a.place)].foreign >= 0
                                     ? -1 // not at a fleet town
                                     : plan->places[static_cast<std::size_t>(a.place)].town};
                if (legEnd) {
                    st.lat = round6(plan->places[static_cast<std::size_t>(a.place)].lat);
                    st.lon = round6(plan->places[static_cast<std::size_t>(a.place)].lon);
                } else {
                    int kurs;
                    legLine(plan->places[leg], plan->places[leg + 1], L)
                            ->at(s, st.lat, st.lon, kurs);
                    st.lat = round6(st.lat);
                    st.lon = round6(st.lon);
                }
                tr.stops.push_back(st);
                t += idleB;
            }
        }
        tr.odometerEndM = odo;
        tr.firstIgnition = day + depart * kSecond;
        tr.lastIgnitionOff = day + plan->segs.back().t0 * kSecond;
        if (shifted)
            break;
        if (rules.fixedLayout()) {
            // The hurried driver's day keeps its first layout, changed as his plan asks: first
            // the legs' speed (his driving), then the stop or the departure (his times).
            ++layouts;
            const int end = plan->segs.back().t0;
            const int length = end - depart;
            bool again = false;
            if (layouts == 1 && rules.slowDay && tr.drivingSeconds > 0
                && tr.drivingSeconds < kHurriedDriving) {
                speed = static_cast<double>(tr.drivingSeconds) / kHurriedDriving;
                again = true;
            } else if (layouts == 1 && !rules.slowDay
                       && tr.drivingSeconds > plannedDailyDriving(day)) {
                speed = static_cast<double>(tr.drivingSeconds) / (plannedDailyDriving(day) - 600);
                again = true;
            } else if (wantedEnd >= 0) {
                // the breaks a longer working stop brings after it: the stop makes up for them
                if (end != wantedEnd && layouts <= 4 && longerStop + wantedEnd - end > 0) {
                    longerStop += wantedEnd - end;
                    again = true;
                }
            } else if (layouts <= 2 && it.legM.size() >= 2) {
                // a later end: a later departure while the rest before it stays a daily one, and
                // a longer customer stop for the rest of the time
                const auto endLater = [&](int wanted) {
                    depart = std::max(depart, std::min(wanted - length, rules.latestDepart));
                    longerStop = wanted - (depart + length);
                    wantedEnd = wanted;
                    again = true;
                };
                if (rules.length > length && depart + rules.length < 23 * 3600 + 1800) {
                    longerStop = rules.length - length;
                    wantedEnd = depart + rules.length;
                    again = true;
                }
                if (rules.endAt >= 0 && end > rules.endAt
                    && rules.endAt - length >= std::max(0, rules.earliestDepart)) {
                    depart = rules.endAt - length;
                    again = true;
                } else if (rules.endAt > end) {
                    endLater(rules.endAt);
                }
                if (rules.minEnd > end)
                    endLater(rules.minEnd);
            }
            if (!again)
                break;
            r = atFirstLayout;
            attempt = -1;
            continue;
        }
        // a truck's day keeps its driving under 9 hours, with faster legs if need be
        const bool drivingFits
                = v.kind != VehicleKind::Truck || tr.drivingSeconds <= plannedDailyDriving(day);
        if ((plan->segs.back().t0 < 23 * 3600 + 1800 && drivingFits) || attempt >= 2) {
            int shift = nightWanted && attempt == 0 ? nightShift(plan->segs) : 0;
            if (depart + shift > rules.latestDepart)
                shift = 0;
            if (shift == 0)
                break;
            depart += shift;
            shifted = true;
            tr.night = true;
            r = atFirstLayout; // the same stops and breaks, only later
            attempt = -1;
        }
    }
    // what of the hurried driver's plan the day made
    const auto firstDrive = std::find_if(plan->segs.begin(), plan->segs.end(),
                                         [](const Segment &s) { return s.kind == SegKind::Drive; });
    const auto lastDrive = std::find_if(plan->segs.rbegin(), plan->segs.rend(),
                                        [](const Segment &s) { return s.kind == SegKind::Drive; });
    if (rules.workThrough && firstStretch > 4 * 3600 + 1800 && firstDrive != plan->segs.end())
        plan->breaches.push_back({3, day + firstDrive->t0 * kSecond, firstStretch});
    if (rules.slowDay && tr.drivingSeconds > 10 * 3600 + 300 && lastDrive != plan->segs.rend())
        plan->breaches.push_back({1, day + lastDrive->t1 * kSecond, tr.drivingSeconds});
    if (rules.length >= 0 && plan->segs.back().t0 - depart == rules.length)
        plan->breaches.push_back({0, day + plan->segs.back().t0 * kSecond, kHurriedDailyRest});
    plan->weeklyRest30 = rules.endAt >= 0 && plan->segs.back().t0 == rules.endAt;
    for (const Place &p : plan->places)
        if (p.foreign >= 0)
            tr.abroadTown = RoadNetwork::foreignTowns()[static_cast<std::size_t>(p.foreign)].name;
    planCargo(seed, v, planner, *plan);
    tr.distanceM = tr.odometerEndM - tr.odometerStartM;
    tr.fuelLevelEndL = round1(fm.level(tr.odometerEndM, false)
                              - fm.lost(tr.odometerEndM, false, odoStart, false));
    tr.fuelUsedL = fm.fuel(tr.odometerEndM) - fm.fuel(tr.odometerStartM);
    return plan;
}

// --- event generation ----------------------------------------------------------------------------
namespace {

// The relative pace of a drive per reporting interval (slow through the towns at the leg's ends,
// smooth noise between), as weights of the interval's length; returns their sum. The events and
// the figures of a period both place the vehicle by it.
double paceWeights(const DayPlan &plan, const Segment &s, std::vector<double> &w)
{
    const std::int64_t L = plan.legM[static_cast<std::size_t>(s.leg)];
    const int dur = s.t1 - s.t0;
    const int n = (dur + kStep - 1) / kStep;
    w.assign(static_cast<std::size_t>(n), 1.0);
    Rng r(hashOf(plan.legSeed[static_cast<std::size_t>(s.leg)], static_cast<std::uint64_t>(s.sA)));
    double ar1 = 0;
    double total = 0;
    for (int k = 0; k < n; ++k) {
        ar1 = 0.8 * ar1 + 0.2 * r.range(-1, 1);
        double f = 1.0 + 0.35 * ar1;
        if (s.sA == 0 && k < 3)
            f *= 0.35 + 0.22 * k;
        if (s.sB == L && n - 1 - k < 3)
            f *= 0.35 + 0.22 * (n - 1 - k);
        if (k >= s.haltK0 && k < s.haltK1)
            f = 0; // standing at a halt: the rest of the drive covers its way

        const int len = std::min(kStep, dur - k * kStep);
        w[static_cast<std::size_t>(k)] = f * len;
        total += f * len;
    }
    return total;
}

// Metres a drive has gone `sec` seconds after its start (fractional), by its pace.
double drivenBy(const DayPlan &plan, const Segment &s, double sec)
{
    thread_local std::vector<double> w;
    const double total = paceWeights(plan, s, w);
    const double dist = static_cast<double>(s.sB - s.sA);
    sec = std::clamp(sec, 0.0, static_cast<double>(s.t1 - s.t0));
    double share = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
        const double k0 = static_cast<double>(k) * kStep;
        const double len = std::min<double>(kStep, s.t1 - s.t0 - k0);
        if (sec >= k0 + len) {
            share += w[k];
            continue;
        }
        share += w[k] * (sec - k0) / len;
        break;
    }
    return total > 0 ? dist * share / total : 0;
}

// The share of the 20-minute windows with a speeding, by the style of the driver at the wheel at
// an event of one day's plan: the driver's, or the co-driver's over his turns.
struct SpeedingShares
{
    const DayTruth *plan = nullptr;
    double driver = 0, coDriver = 0;
    double at(const EventRecord &e) const
    {
        return plan && plan->coDriver != 0 && driverAtWheel(*plan, e) == plan->coDriver ? coDriver
                                                                                        : driver;
    }
};

// The marks of driving against the vehicle's limits, over the events of one day's plan:
// - now and then (in a share of the 20-minute windows that the style of the driver at the wheel
//   gives, SpeedingShares) a few minutes above the speed limit on a fast stretch (the first
//   event of the episode raises the speed alarm);
// - trucks now and then rev above their engine-speed limit for a minute or two (the alarm at the
//   first event, "back in norm" at the event after the episode);
// - the speed band every event states (below 50 km/h, up to 80 % of the limit, up to the limit,
//   above it), marked where it changes; a few km/h of hysteresis keep it from flickering.
void markLimits(const VehicleSpec &v, std::uint32_t seed, int day, std::vector<EventRecord> &ev,
                const SpeedingShares &speeding)
{
    const VehicleLimits lim = FleetModel::limits(v);
    auto secondOf = [day](const EventRecord &e) {
        return static_cast<int>(std::llround((e.Czas - day) * 86400.0));
    };
    auto moving = [](const EventRecord &e) {
        return (e.Flagi1 & flag1::Driving) && !(e.Flagi1 & flag1::DriveStated) && e.Predkosc > 0;
    };
    bool speedingNow = false, revving = false;
    // each window's draw, made once for the window's reports
    int sw = -1, rw = -1;
    std::uint64_t hs = 0, hr = 0;
    for (EventRecord &e : ev) {
        const int sec = secondOf(e);
        // speeding: in one 20-minute window of seven, from a few minutes into it
        if (sec / 1200 != sw) {
            sw = sec / 1200;
            hs = hashOf(seed, TagSpeeding, static_cast<std::uint64_t>(v.index),
                        static_cast<std::uint64_t>(day), static_cast<std::uint64_t>(sw));
        }
        const int s0 = sw * 1200 + 240 + static_cast<int>((hs >> 20) % 300);
        const int s1 = s0 + 120 + static_cast<int>((hs >> 32) % 240);
        if (unit(hs) < speeding.at(e) && moving(e) && e.Predkosc >= 45 && sec >= s0 && sec < s1) {
            const int top = lim.maxKmh + 3 + static_cast<int>((hs >> 40) % 12);
            e.Predkosc = speedingNow ? top - 1 - (sec / 60) % 3 : top;
            e.VMax = std::max(e.VMax, e.Predkosc + 2);
            if (!speedingNow)
                e.Flagi1 |= flag1::SpeedAlarm;
            speedingNow = true;
        } else {
            speedingNow = false;
        }
        if (v.kind != VehicleKind::Truck)
            continue;
        if (sec / 1800 != rw) {
            rw = sec / 1800;
            hr = hashOf(seed, TagRevving, static_cast<std::uint64_t>(v.index),
                        static_cast<std::uint64_t>(day), static_cast<std::uint64_t>(rw));
        }
        const int r0 = rw * 1800 + 300 + static_cast<int>((hr >> 20) % 600);
        const int r1 = r0 + 60 + static_cast<int>((hr >> 32) % 120);
        if (unit(hr) < 0.12 && moving(e) && sec >= r0 && sec < r1) {
            e.Obroty = lim.maxRpm + 60 + static_cast<int>((hr >> 40) % 300) - (revving ? 40 : 0);
            e.ObrotyMax = std::max(e.ObrotyMax, e.Obroty + 80);
            if (!revving)
                e.Flagi1 |= flag1::RpmAlarm;
            revving = true;
        } else if (revving) {
            e.Flagi3 |= flag3::RpmNormal;
            revving = false;
        }
    }
    const std::array<int, 3> edges = {50, lim.maxKmh * 4 / 5, lim.maxKmh};
    constexpr int kHysteresis = 8;
    int band = 0;
    for (EventRecord &e : ev) {
        const int kmh = (e.Flagi1 & flag1::Driving) ? e.Predkosc : 0;
        int b = band;
        while (b < 3 && kmh >= edges[static_cast<std::size_t>(b)])
            ++b;
        while (b > 0 && kmh < edges[static_cast<std::size_t>(b - 1)] - kHysteresis)
            --b;
        if (b != band)
            e.Flagi3 |= flag3::SpeedBand;
        band = b;
        e.PrzedzialPredkosci = static_cast<std::uint8_t>(band);
    }
}

// The record of a generated day's marks, read from its events (the summary of the day must find
// the same).
void recordMarks(const std::vector<EventRecord> &ev, DayTruth &t)
{
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const EventRecord &e = ev[i];
        if (e.Flagi3 & flag3::CountryChange)
            t.countryChanges.push_back({e.Czas, e.CKR});
        if (e.Flagi1 & flag1::Border) {
            BorderTruth b;
            b.time = e.Czas;
            b.leaving = !(e.Flagi1 & flag1::HomeCountry);
            b.ckr = e.CKR;
            for (const ForeignTown &f : RoadNetwork::foreignTowns())
                if (countryNumber(f.country) == e.CKR)
                    b.country = f.country;
            if (e.CKR == kHomeCountryNumber)
                b.country = "PL";
            t.borders.push_back(b);
        }
        if (e.Flagi1 & flag1::SpeedAlarm)
            t.speedAlarms.push_back({e.Czas, e.Czas, e.Predkosc});
        if (e.Flagi1 & flag1::Measurement)
            t.measurements.push_back(e.Czas);
        if ((e.Flagi1 & flag1::Coded) && e.KodZdarzenia == kActivityCode) {
            t.activities.push_back({e.Czas, e.KodZdarzenia, fromCp1250(e.TekstZdarzenia), false});
        } else if (e.Flagi1 & flag1::Coded) {
            MessageTruth m{e.Czas, e.KodZdarzenia, fromCp1250(e.TekstZdarzenia), false};
            m.business = m.text == kBusinessMessageText;
            t.messages.push_back(std::move(m));
        }
        if (e.Flagi3 & flag3::Components) {
            ComponentTruth c{e.Czas, {}};
            for (const std::int32_t id : e.Komponent) {
                if (id == 0)
                    break;
                c.ids.push_back(id);
            }
            t.componentChanges.push_back(std::move(c));
        }
        if (e.Flagi3 & flag3::AdBlueRefuel)
            t.adBlueRefuels.push_back({e.Czas, e.TankowanieAdBlue});
        if (e.Flagi1 & flag1::Impact)
            t.impacts.push_back({e.Czas, e.PrzeciazenieA, e.PrzeciazenieB,
                                 static_cast<int>(e.KlasyPrzeciazen & 3),
                                 static_cast<int>((e.KlasyPrzeciazen >> 2) & 3)});
        if (e.Flagi1 & flag1::RpmAlarm) {
            AlarmTruth a{e.Czas, e.Czas, e.Obroty};
            for (std::size_t k = i + 1; k < ev.size(); ++k) {
                if (ev[k].Flagi3 & flag3::RpmNormal) {
                    a.end = ev[k].Czas;
                    break;
                }
                a.value = std::max(a.value, ev[k].Obroty);
            }
            t.rpmAlarms.push_back(a);
        }
        if (e.Flagi1 & flag1::Temp1High) {
            AlarmTruth a{e.Czas, e.Czas, e.Temperatura1};
            for (std::size_t k = i + 1; k < ev.size() && (ev[k].Wejscia & 2); ++k)
                a.end = ev[k].Czas;
            t.temperatureAlarms.push_back(a);
        }
        if (i > 0 && (ev[i - 1].Flagi1 & flag1::Driving)) {
            const EventRecord &p = ev[i - 1];
            t.bandSeconds[p.PrzedzialPredkosci] += std::llround((e.Czas - p.Czas) * 86400.0);
            t.bandMetres[p.PrzedzialPredkosci] += e.Licznik2 - p.Licznik2;
        }
    }
}

struct Emitter
{
    const VehicleSpec &v;
    const DayPlan &plan;
    const FuelModel &fm;
    std::uint32_t seed;
    std::vector<EventRecord> &out;
    int until; // seconds of day: events after this are not emitted
    std::vector<std::shared_ptr<const Polyline>> polylines;
    std::vector<LegAreas> areas;

    Emitter(const VehicleSpec &vv, const DayPlan &p, const FuelModel &f, std::uint32_t s,
            std::vector<EventRecord> &o, int u)
        : v(vv)
        , plan(p)
        , fm(f)
        , seed(s)
        , out(o)
        , until(u)
    {
        polylines.resize(p.legM.size());
        areas.resize(p.legM.size());
        for (std::size_t i = 0; i < p.legM.size(); ++i)
            areas[i] = legAreas(p.places[i], p.places[i + 1], p.legM[i]);
        borders.resize(p.legM.size());
        for (std::size_t i = 0; i < p.legM.size(); ++i)
            borders[i] = legBorder(p.places[i], p.places[i + 1], p.legM[i]);
    }

    // Where a leg to or from a town abroad crosses the border, in metres along it; on a leg
    // between two towns abroad, where it crosses from the first one's country into the second's.
    struct LegBorder
    {
        std::int64_t at = -1;
        bool out = false;           // abroad after it (else before it)
        std::uint8_t ckr = 0;       // the foreign country (after the crossing between two abroad)
        std::uint8_t ckrBefore = 0; // between two countries abroad: the first one (0 otherwise)
        const char *iso = "";
        bool between() const { return ckrBefore != 0; }
        bool abroad(std::int64_t s) const
        {
            return between() || (at >= 0 && (out ? s >= at : s < at));
        }
        std::uint8_t countryAt(std::int64_t s) const
        {
            return between() && s < at ? ckrBefore : ckr;
        }
    };
    std::vector<LegBorder> borders;

    static LegBorder legBorder(const Place &a, const Place &b, std::int64_t length)
    {
        LegBorder lb;
        const Place *abroad = b.foreign >= 0 ? &b : a.foreign >= 0 ? &a : nullptr;
        if (!abroad)
            return lb;
        const auto &foreign = RoadNetwork::foreignTowns();
        if (a.foreign >= 0 && b.foreign >= 0) {
            lb.out = true;
            lb.at = std::clamp<std::int64_t>(std::llround(crossForeignBorderM(a, b)), 1,
                                             std::max<std::int64_t>(1, length - 1));
            lb.ckrBefore = countryNumber(foreign[static_cast<std::size_t>(a.foreign)].country);
            lb.iso = foreign[static_cast<std::size_t>(b.foreign)].country;
            lb.ckr = countryNumber(lb.iso);
            if (lb.ckrBefore == lb.ckr)
                lb.ckrBefore = 0, lb.at = -1, lb.out = false; // one country: no crossing
            if (lb.at < 0)
                lb.ckrBefore = lb.ckr; // abroad all the way
            return lb;
        }
        const RoadNetwork &net = RoadNetwork::instance();
        const std::int64_t beyond = std::llround(
                beyondBorderM(net.edges()[static_cast<std::size_t>(abroad->site.edge)]));
        lb.out = abroad == &b;
        lb.at = std::clamp<std::int64_t>(lb.out ? length - beyond : beyond, 1, length - 1);
        lb.iso = RoadNetwork::foreignTowns()[static_cast<std::size_t>(abroad->foreign)].country;
        lb.ckr = countryNumber(lb.iso);
        return lb;
    }

    // Events abroad say so: the home-country bit clear and the country's number.
    void markCountry(EventRecord &e, int leg, std::int64_t s)
    {
        if (leg < 0)
            return;
        const LegBorder &lb = borders[static_cast<std::size_t>(leg)];
        if (!lb.abroad(s))
            return;
        e.Flagi1 &= ~flag1::HomeCountry;
        e.CKR = lb.countryAt(s);
    }
    void markCountry(EventRecord &e, const Segment &s)
    {
        if (s.leg >= 0) {
            markCountry(e, s.leg,
                        s.atLegEnd ? plan.legM[static_cast<std::size_t>(s.leg)] : s.splitS);
            return;
        }
        // at the day's start place, before its first leg: abroad when the night was spent there
        // (a weekend tour), all day long on a day standing there
        const Place &here = plan.places[static_cast<std::size_t>(std::max(s.place, 0))];
        if (here.foreign < 0)
            return;
        e.Flagi1 &= ~flag1::HomeCountry;
        e.CKR = countryNumber(
                RoadNetwork::foreignTowns()[static_cast<std::size_t>(here.foreign)].country);
    }

    const Polyline &line(int leg)
    {
        auto &pl = polylines[static_cast<std::size_t>(leg)];
        if (!pl)
            pl = legLine(plan.places[static_cast<std::size_t>(leg)],
                         plan.places[static_cast<std::size_t>(leg) + 1],
                         plan.legM[static_cast<std::size_t>(leg)]);
        return *pl;
    }

    double noise(int sec, std::uint64_t tag)
    {
        if (sec != noiseSec) {
            noiseSec = sec;
            // hashOf(seed, TagNoise, vehicle, second of the fleet's time) with its first three
            // rounds made once
            if (!noisePrefixSet) {
                noisePrefix = mix(mix(mix(seed) ^ TagNoise) ^ static_cast<std::uint64_t>(v.index));
                noisePrefixSet = true;
            }
            noiseBase = mix(mix(noisePrefix
                                ^ (static_cast<std::uint64_t>(plan.day) * 86400u
                                   + static_cast<std::uint64_t>(sec)))
                            ^ 0u);
        }
        return unit(mix(noiseBase ^ (tag * 0x9E3779B97F4A7C15ull)));
    }
    int noiseSec = -1;
    std::uint64_t noiseBase = 0, noisePrefix = 0;
    bool noisePrefixSet = false;

    // Where a stop segment stands.
    void stopPosition(const Segment &s, double &lat, double &lon, int &kurs, AreaSet &ar)
    {
        if (s.leg < 0) {
            const Place &p = plan.places[static_cast<std::size_t>(s.place)];
            lat = p.lat;
            lon = p.lon;
            kurs = 0;
            if (!plan.legM.empty()) {
                ar = areas[0].at(0);
            } else {
                LegAreas la = legAreas(p, p, 1);
                ar = la.at(0);
            }
            return;
        }
        const std::int64_t sPos
                = s.atLegEnd ? plan.legM[static_cast<std::size_t>(s.leg)] : s.splitS;
        line(s.leg).at(sPos, lat, lon, kurs);
        ar = areas[static_cast<std::size_t>(s.leg)].at(sPos);
    }

    // The next event, made in place at the end of the day's list: emit keeps it or takes it back.
    // Until then no other event is begun.
    EventRecord &base(int sec, int prevSec)
    {
        EventRecord &e = out.emplace_back();
        e.SN = v.sn;
        e.Czas = plan.day + sec * kSecond;
        e.CzasOd = plan.day + prevSec * kSecond;
        e.CzasDo = e.Czas;
        e.KolorOkresu = 16777215;
        e.GPS = 86 + static_cast<int>(noise(sec, 1) * 14);
        e.NapiecieVR = round2(4.1 + noise(sec, 2) * 0.05);
        // every report names the country it is made in: at home too, so that a day abroad splits
        // into its countries and none of it is left without one
        e.Flagi1 = flag1::HomeCountry;
        e.CKR = kHomeCountryNumber;
        return e;
    }

    void fill(EventRecord &e, int sec, std::int64_t odo, bool ignition, bool door, bool driverOn,
              int activity1, bool fuelBefore)
    {
        e.Licznik2 = static_cast<std::int32_t>(odo);
        e.Licznik1 = static_cast<std::int32_t>(std::llround(static_cast<double>(odo) * 0.9965));
        e.Licznik3 = e.Licznik2;
        const double f = fm.fuel(odo);
        e.LicznikPaliwa = static_cast<std::int32_t>(std::llround(f * 10));
        e.Paliwo = round1(fm.level(odo, fuelBefore)
                          - fm.lost(odo, fuelBefore, plan.truth.odometerStartM,
                                    plan.lossAt >= 0 && sec < plan.lossAt));
        e.Wejscia = (ignition ? 1 : 0) | (door ? 2 : 0);
        if (plan.businessAt(sec))
            e.Wejscia |= 8; // input 4: business driving
        if (v.businessDriveInput && inBusinessDrive(sec))
            e.Wejscia |= 1u << (kBusinessDriveInput - 1);
        e.NapiecieVM = round2(ignition ? v.voltageOn + (noise(sec, 3) - 0.5) * 0.3
                                       : v.voltageOff + (noise(sec, 3) - 0.5) * 0.1);
        if (driverOn && plan.truth.driver != 0) {
            e.Id[0] = plan.truth.driver;
            e.Id[1] = plan.truth.coDriver;
        }
        if (v.kind == VehicleKind::Truck) {
            const bool co = driverOn && plan.truth.driver != 0 && plan.truth.coDriver != 0;
            e.Id[3] = static_cast<std::int32_t>(
                    tachoWord(driverOn ? 1 : 0, driverOn ? activity1 : 0, co ? 1 : 0, co ? 1 : 0));
        }
        const double wave = v.temperature1 ? std::sin(2 * kPi * sec / 10800.0 + v.index) : 0.0;
        if (v.temperature1)
            e.Temperatura1
                    = v.setpoint1 + static_cast<int>(std::lround(1.4 * wave)) + (door ? 3 : 0);
        if (v.temperature2)
            e.Temperatura2
                    = v.setpoint2 + static_cast<int>(std::lround(1.1 * wave)) + (door ? 2 : 0);
        if (v.bodyThermometers) {
            // the unit blows colder than the body and takes back warmer air; an open door warms
            // the door's end of the body most. None of them reads 0 or -1, which the reports take
            // for no reading, at either set point of the fleet.
            const int w = static_cast<int>(std::lround(0.9 * wave));
            e.Temperatura3 = static_cast<std::int8_t>(v.setpoint1 - 1 + w + (door ? 1 : 0));
            e.Temperatura4 = static_cast<std::int8_t>(v.setpoint1 + 2 + w + (door ? 4 : 0));
            e.Temperatura5 = static_cast<std::int8_t>(v.setpoint1 + w + (door ? 1 : 0));
            e.Temperatura6 = static_cast<std::int8_t>(v.setpoint1 + 1 + w + (door ? 5 : 0));
        }
        if (v.adBlueTankL > 0)
            e.PoziomAdBlue = static_cast<std::int16_t>(fm.adBlueLevel(odo, fuelBefore));
    }

    int idleRpm(int sec)
    {
        return (v.kind == VehicleKind::Truck ? 600 : 750) + static_cast<int>(noise(sec, 4) * 80);
    }

    // a border crossed where no report was made: the next report marks it
    bool borderPending = false;
    // the same for a crossing between two countries abroad (no home border: the change alone)
    bool countryPending = false;
    void pend(bool atBorder, const LegBorder &border)
    {
        if (atBorder)
            (border.between() ? countryPending : borderPending) = true;
    }
    std::size_t current = 0; // the segment being emitted

    // From the drive-begin event up to the stop-begin event of a business drive.
    bool inBusinessDrive(int sec) const
    {
        for (const Segment &s : plan.segs)
            if (s.kind == SegKind::Drive && s.business && sec >= s.t0 && sec < s.t1)
                return true;
        return false;
    }

    // The engine's temperature: from the air's (the season's, about 2 to 18 degrees) it warms by 3
    // degrees a minute while running, up to 70 (the most the devices' thermometer byte carries
    // is 72), and cools towards the air again once switched off. The night's standstill before
    // the day's plan leaves it at the air's.
    int engineCelsius(int sec) const
    {
        const double air
                = 10 - 8 * std::cos(2 * kPi * (plan.day - FleetModel::kStartDay - 15) / 365.25);
        auto warmedFor = [&](int seconds) {
            return std::min(70.0, air + 3.0 * seconds / 60.0);
        };
        // the start of the run of segments with the engine running that segment i ends
        auto runStart = [&](std::size_t i) {
            while (i > 0 && plan.segs[i - 1].kind != SegKind::Parked)
                --i;
            return plan.segs[i].t0;
        };
        const Segment &s = plan.segs[current];
        double celsius = air;
        if (s.kind != SegKind::Parked) {
            celsius = warmedFor(sec - runStart(current));
        } else if (current > 0) {
            const double off = warmedFor(s.t0 - runStart(current - 1));
            celsius = air + (off - air) * std::exp(-(sec - s.t0) / 2400.0);
        }
        return static_cast<int>(std::lround(celsius));
    }

    // A truck's axle loads: its tractor (front and drive axle) and three trailer axles empty, the
    // cargo on the drive axle and the trailer's.
    std::array<std::uint8_t, 5> axleLoads(int sec) const
    {
        const int cargo = plan.deliveryAt >= 0 && sec >= plan.deliveryAt ? plan.cargoAfter
                                                                         : plan.cargoBefore;
        constexpr std::array<int, 5> kEmpty = {5800, 3600, 2000, 2000, 2000};
        constexpr std::array<double, 5> kShare = {0.04, 0.26, 0.7 / 3, 0.7 / 3, 0.7 / 3};
        std::array<std::uint8_t, 5> loads{};
        for (std::size_t i = 0; i < loads.size(); ++i)
            loads[i] = static_cast<std::uint8_t>(
                    std::lround((kEmpty[i] + kShare[i] * cargo) / 100.0));
        return loads;
    }

    // The accelerometer's momentary peaks since the last report: the jolt's own readings, the
    // road's shaking while driving, the engine's while standing, nothing while parked.
    std::array<std::uint8_t, 3> acceleration(const EventRecord &e, int sec)
    {
        auto jitter = [&](std::uint64_t tag, int span) {
            return static_cast<int>(noise(sec, tag) * span);
        };
        int x = 0, y = 0, z = 0;
        if (e.Flagi1 & flag1::Impact) {
            x = std::abs(e.PrzeciazenieA);
            y = std::abs(e.PrzeciazenieB);
            z = 4 + x / 3 + jitter(22, 4);
        } else if ((e.Flagi1 & flag1::Driving) && e.Predkosc > 0) {
            x = 2 + jitter(20, 5);
            y = 1 + jitter(21, 4);
            z = 3 + jitter(22, 5) + e.Predkosc / 30;
        } else if (e.Wejscia & 1) {
            x = y = 1;
            z = 1 + jitter(22, 2);
        }
        auto byte = [](int v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        };
        return {byte(x), byte(y), byte(z)};
    }

    bool emit(EventRecord &e)
    {
        const int sec = static_cast<int>(std::llround((e.Czas - plan.day) * 86400.0));
        if (sec > until) {
            out.pop_back(); // past the time limit: the event begun last is not kept
            return false;
        }
        if (borderPending) {
            e.Flagi1 |= flag1::Border;
            e.Flagi3 |= flag3::CountryChange;
            if (e.Flagi1 & flag1::HomeCountry)
                e.CKR = kHomeCountryNumber;
            borderPending = false;
        }
        if (countryPending) {
            e.Flagi3 |= flag3::CountryChange;
            countryPending = false;
        }
        e.Szerokosc = round6(e.Szerokosc);
        e.Dlugosc = round6(e.Dlugosc);
        if (v.bodyThermometers)
            e.readings.engineCelsius = engineCelsius(sec);
        if (v.axleLoads)
            e.readings.axleLoads = axleLoads(sec);
        if (v.accelerometer)
            e.readings.acceleration = acceleration(e, sec);
        return true;
    }

    // Emits the events of one segment; false once the time limit is passed.
    bool segment(std::size_t index)
    {
        const Segment &s = plan.segs[index];
        if (s.t0 > until)
            return false;
        current = index;
        switch (s.kind) {
        case SegKind::Parked:
            return parked(s);
        case SegKind::Idle:
            return idle(s);
        case SegKind::Drive:
            return drive(s);
        }
        return true;
    }

    bool parked(const Segment &s)
    {
        double lat, lon;
        int kurs;
        AreaSet ar;
        stopPosition(s, lat, lon, kurs, ar);
        const bool dayStart = s.t0 == 0;
        // the first event: the day's first report, or the ignition being switched off
        std::vector<int> times;
        times.push_back(s.t0);
        for (int g = (s.t0 / kParkGrid + 1) * kParkGrid; g < s.t1; g += kParkGrid)
            times.push_back(g);
        // a refrigerated body whose door stays open long warms above its limit
        const int warmAt
                = v.temperature1 && s.doorOpen >= 0 && s.doorClose - s.doorOpen > kDoorOpenLong
                          ? s.doorOpen + kDoorOpenLong
                          : -1;
        for (int extra : {s.refuelAt, s.doorOpen, s.doorClose, warmAt, s.lossAt, s.message,
                          s.status, s.load, s.activity})
            if (extra > s.t0 && extra < s.t1)
                times.push_back(extra);
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
        int prev = s.prevT0;
        bool refuelled = false;
        for (int tm : times) {
            EventRecord &e = base(tm, prev);
            e.Szerokosc = lat;
            e.Dlugosc = lon;
            e.Kurs = kurs;
            e.Obszar = ar.id;
            const bool doorNow = tm >= s.doorOpen && s.doorOpen >= 0 && tm < s.doorClose;
            if (tm == s.refuelAt)
                refuelled = true;
            const bool beforeRefuel = s.refuelAt >= 0 && !refuelled;
            fill(e, tm, s.odo0, false, doorNow, s.driverOn, s.restStop ? 0 : 2, beforeRefuel);
            markCountry(e, s);
            if (doorNow && warmAt >= 0 && tm >= warmAt) {
                e.Temperatura1 = FleetModel::limits(v).maxTemperature + 1 + (tm - warmAt) / 600;
                if (v.bodyThermometers)
                    e.Temperatura6 = static_cast<std::int8_t>(
                            std::max<int>(e.Temperatura6, e.Temperatura1 + 1));
            }
            if (tm == s.t0 && !dayStart) {
                e.Flagi1 |= flag1::RpmClass;
                e.Flagi2 |= 1u; // ignition line changed
                if (s.lastIgnitionOff) {
                    e.Flagi1 |= flag1::IdChange;
                    if (v.terminal)
                        markCoded(e, kCardStateCode, kCardEnd);
                }
            } else if (tm == s.refuelAt) {
                e.Flagi1 |= flag1::Refuel;
                e.ZmianaPaliwa = s.refuelLitres;
                if (v.adBlueTankL > 0) {
                    // the AdBlue tank is filled up at the same pump
                    e.Flagi3 |= flag3::AdBlueRefuel;
                    e.TankowanieAdBlue = static_cast<std::int16_t>(e.PoziomAdBlue
                                                                   - fm.adBlueLevel(s.odo0, true));
                }
            } else if (tm == s.lossAt) {
                e.Flagi1 |= flag1::Drain;
                e.ZmianaPaliwa = fm.lossLitres(fm.refuelIndex(s.odo0, false));
            } else if (tm == s.message) {
                // the driver reports from the terminal that he has arrived
                e.Flagi1 |= flag1::Coded;
                e.KodZdarzenia = kArrivalMessageCode;
                e.TekstZdarzenia
                        = toCp1250(s.businessMessage ? kBusinessMessageText : kArrivalMessageText);
            } else if (tm == s.status) {
                e.Flagi1 |= flag1::Coded;
                e.KodZdarzenia = kStatusMessageCode;
                e.TekstZdarzenia = toCp1250(s.statusText);
            } else if (tm == s.activity) {
                markCoded(e, kActivityCode, s.activityText);
            } else if (tm == s.load) {
                markCoded(e, kLoadStateCode, s.loaded ? kLoaded : kUnloaded);
            } else if (tm == s.doorOpen || tm == s.doorClose) {
                e.Flagi2 |= 2u;
            } else if (tm == warmAt) {
                e.Flagi1 |= flag1::Temp1High;
            } else {
                e.Flagi1 |= flag1::Periodic;
                // every six hours the periodic report is a measurement point too
                if (tm > 0 && tm % kMeasurementEvery == 0)
                    e.Flagi1 |= flag1::Measurement;
            }
            if (!emit(e))
                return false;
            prev = tm;
        }
        return true;
    }

    bool idle(const Segment &s)
    {
        double lat, lon;
        int kurs;
        AreaSet ar;
        stopPosition(s, lat, lon, kurs, ar);
        EventRecord &e = base(s.t0, s.prevT0);
        e.Szerokosc = lat;
        e.Dlugosc = lon;
        e.Kurs = kurs;
        e.Obszar = ar.id;
        fill(e, s.t0, s.odo0, true, false, true, 2, s.fuelBeforeRefuel);
        markCountry(e, s);
        e.Obroty = idleRpm(s.t0);
        e.ObrotyMax = e.Obroty + 150;
        e.Flagi1 |= flag1::RpmClass;
        if (s.leg >= 0 && (index(s) > 0 && plan.segs[index(s) - 1].kind == SegKind::Drive)) {
            e.Flagi1 |= flag1::DriveStated; // the drive ends here
            e.VMax = 12;
        } else {
            e.Flagi2 |= 1u; // ignition switched on
            if (s.firstIgnition) {
                e.Flagi1 |= flag1::IdChange;
                if (v.terminal)
                    markCoded(e, kCardStateCode, kCardStart);
            }
        }
        if (s.trailer > 0) {
            // the trailer coupled: the one fitted component from now on
            e.Flagi3 |= flag3::Components;
            e.Komponent[0] = s.trailer;
        }
        return emit(e);
    }

    std::size_t index(const Segment &s) const
    {
        return static_cast<std::size_t>(&s - plan.segs.data());
    }

    int rpmFor(double kmh, int sec)
    {
        const double n = noise(sec, 5) * 60;
        switch (v.kind) {
        case VehicleKind::Truck:
            return static_cast<int>(900 + kmh * 6.8 + n);
        case VehicleKind::Van:
            return static_cast<int>(950 + kmh * 17 + n);
        case VehicleKind::Car:
            return static_cast<int>(850 + kmh * 15 + n);
        case VehicleKind::Farm:
            return static_cast<int>(800 + kmh * 40 + n);
        case VehicleKind::Dispenser:
            return 0;
        }
        return 0;
    }

    // The accelerometer's readings of a jolt, in units of 16 mG: along the vehicle (negative when
    // braking), sometimes across it too; the strength by the reading's size.
    static void markJolt(EventRecord &e, std::uint64_t h)
    {
        auto strength = [](int reading) {
            const int mg = std::abs(reading) * 16;
            return reading == 0 ? 0 : mg < 500 ? 1 : mg < 1000 ? 2 : 3;
        };
        const int along = 20 + static_cast<int>((h >> 8) % 60);
        const int across = (h >> 5) & 1 ? 15 + static_cast<int>((h >> 16) % 40) : 0;
        e.PrzeciazenieA = static_cast<std::int16_t>((h >> 4) & 1 ? along : -along);
        e.PrzeciazenieB = static_cast<std::int16_t>((h >> 6) & 1 ? across : -across);
        e.KlasyPrzeciazen = strength(e.PrzeciazenieA) | (strength(e.PrzeciazenieB) << 2);
        e.Flagi1 |= flag1::Impact;
    }

    bool drive(const Segment &s)
    {
        const Polyline &pl = line(s.leg);
        const LegAreas &la = areas[static_cast<std::size_t>(s.leg)];
        const std::int64_t L = plan.legM[static_cast<std::size_t>(s.leg)];
        // a report on a toll road's stretch carries its id, the corridor mark where it changes
        std::int32_t tollNow = 0;
        auto onToll = [&](EventRecord &e, std::int64_t) {
            e.IdKorytarza = tollRoadAt(e.Szerokosc, e.Dlugosc);
            if (e.IdKorytarza != tollNow)
                e.Flagi1 |= flag1::Corridor;
            tollNow = e.IdKorytarza;
        };
        const int dur = s.t1 - s.t0;
        const int n = (dur + kStep - 1) / kStep; // step intervals
        thread_local std::vector<double> w;
        const double total = paceWeights(plan, s, w);
        const double dist = static_cast<double>(s.sB - s.sA);
        // area boundaries crossed on this piece, and the border (marked true)
        std::vector<std::pair<std::int64_t, bool>> cross;
        for (double c : {kDepotRadiusM, la.exitA, static_cast<double>(L) - kDepotRadiusM,
                         static_cast<double>(L) - la.entryB}) {
            const auto ci = static_cast<std::int64_t>(c);
            if (c > 0 && ci > s.sA && ci < s.sB && !(la.at(ci - 1) == la.at(ci + 1)))
                cross.push_back({ci, false});
        }
        const LegBorder &border = borders[static_cast<std::size_t>(s.leg)];
        if (border.at > s.sA && border.at < s.sB)
            cross.push_back({border.at, true});
        std::sort(cross.begin(), cross.end());
        std::size_t nextCross = 0;
        // about one drive in seven has a jolt: harsh braking or a pothole at one of its reports
        const std::uint64_t jolt = hashOf(plan.legSeed[static_cast<std::size_t>(s.leg)], TagImpact,
                                          static_cast<std::uint64_t>(s.t0));
        const int joltAt
                = n >= 3 && unit(jolt) < 0.15
                          ? 1 + static_cast<int>((jolt >> 24) % static_cast<std::uint64_t>(n - 2))
                          : -1;

        // drive begins
        {
            double lat, lon;
            int kurs;
            pl.at(s.sA, lat, lon, kurs);
            EventRecord &e = base(s.t0, s.prevT0);
            e.Szerokosc = lat;
            e.Dlugosc = lon;
            e.Kurs = kurs;
            e.Obszar = la.at(s.sA).id;
            fill(e, s.t0, s.odo0, true, false, true, 3, false);
            markCountry(e, s.leg, s.sA);
            e.Flagi1 |= flag1::DriveStated | flag1::Driving | flag1::RpmClass;
            e.Predkosc = 6;
            e.VMax = 8;
            e.Obroty = rpmFor(6, s.t0);
            e.ObrotyMax = e.Obroty + 200;
            onToll(e, s.sA);
            // the driver states the drive's purpose as he sets off
            if (v.driveStatus)
                markCoded(e, kDriveStatusCode, s.business ? kDriveBusiness : kDrivePrivate);
            if (!emit(e))
                return false;
        }
        double sPos = static_cast<double>(s.sA);
        int prev = s.t0;
        for (int k = 0; k < n; ++k) {
            const int tStart = s.t0 + k * kStep;
            const int len = std::min(kStep, dur - k * kStep);
            const int tEnd = tStart + len;
            const double d = dist * w[static_cast<std::size_t>(k)] / total;
            const double kmh = d / len * 3.6;
            // area crossings inside this interval
            while (nextCross < cross.size()
                   && static_cast<double>(cross[nextCross].first) <= sPos + d) {
                const auto [c, atBorder] = cross[nextCross++];
                if (prev + 1 > tEnd - 1) {
                    pend(atBorder, border);
                    continue;
                }
                int tc = tStart
                         + static_cast<int>((static_cast<double>(c) - sPos) / std::max(d, 1.0)
                                            * len);
                tc = std::clamp(tc, prev + 1, tEnd - 1);
                if (s.gapStart >= 0 && tc >= s.gapStart && tc < s.gapEnd) {
                    // no report in a data gap: the first one after it states the new country
                    pend(atBorder, border);
                    continue;
                }
                double lat, lon;
                int kurs;
                pl.at(c, lat, lon, kurs);
                EventRecord &e = base(tc, prev);
                e.Szerokosc = lat;
                e.Dlugosc = lon;
                e.Kurs = kurs;
                e.Obszar = la.at(c + 1).id;
                fill(e, tc, s.odo0 + (c - s.sA), true, false, true, 3, false);
                markCountry(e, s.leg, c + 1);
                if (atBorder) {
                    // the border: the country state and the country entered (between two
                    // countries abroad the change alone: the home border is not crossed)
                    e.Flagi1 |= flag1::Driving;
                    if (!border.between())
                        e.Flagi1 |= flag1::Border;
                    e.Flagi3 |= flag3::CountryChange;
                    if (!border.abroad(c + 1))
                        e.CKR = kHomeCountryNumber;
                } else {
                    e.Flagi1 |= flag1::Driving | flag1::AreaChange;
                }
                onToll(e, c);
                e.Predkosc = static_cast<int>(v.kind == VehicleKind::Truck ? std::min(kmh, 89.0)
                                                                           : kmh);
                e.VMin = e.VMax = e.Predkosc;
                e.Obroty = rpmFor(kmh, tc);
                e.ObrotyMax = e.Obroty;
                if (!emit(e))
                    return false;
                prev = tc;
            }
            sPos += d;
            if (tEnd >= s.t1)
                break; // the stop event at t1 belongs to the next segment
            if (s.gapStart >= 0 && tEnd > s.gapStart && tEnd < s.gapEnd)
                continue;
            const std::int64_t si = std::min<std::int64_t>(s.sB, static_cast<std::int64_t>(sPos));
            double lat, lon;
            int kurs;
            pl.at(si, lat, lon, kurs);
            const bool gapEnd = tEnd == s.gapEnd;
            EventRecord &e = base(tEnd, gapEnd ? tEnd : prev);
            e.Szerokosc = lat;
            e.Dlugosc = lon;
            e.Kurs = kurs;
            e.Obszar = la.at(si).id;
            fill(e, tEnd, s.odo0 + (si - s.sA), true, false, true, 3, false);
            markCountry(e, s.leg, si);
            e.Flagi1 |= flag1::Driving;
            onToll(e, si);
            if (tEnd == s.gapStart)
                e.Flagi1 |= flag1::GapBegin;
            if (gapEnd) {
                e.Flagi1 |= flag1::GapBegin | flag1::GapEnd;
                e.GPS = 60 + static_cast<int>(noise(tEnd, 6) * 20);
            }
            const double jitter = (noise(tEnd, 7) - 0.5) * 6;
            double speed = std::max(1.0, kmh + jitter);
            if (v.kind == VehicleKind::Truck)
                speed = std::min(speed, 89.0);
            e.Predkosc = static_cast<int>(speed);
            e.VMin = static_cast<int>(std::max(0.0, speed * (0.82 + noise(tEnd, 8) * 0.1)));
            e.VMax = static_cast<int>(v.kind == VehicleKind::Truck
                                              ? std::min(90.0, speed * 1.08 + 2)
                                              : speed * 1.1 + 2);
            if (v.kind == VehicleKind::Car && e.VMax > 140)
                e.Flagi1 |= flag1::SpeedAlarm;
            e.Obroty = rpmFor(speed, tEnd);
            e.ObrotyMax = e.Obroty + 120 + static_cast<int>(noise(tEnd, 9) * 200);
            if (s.haltK0 >= 0 && k >= s.haltK0 - 1 && k < s.haltK1) {
                // the halt: standing from its first report, driving on at its last
                e.Predkosc = 0;
                e.VMin = 0;
                e.Flagi1 |= flag1::DriveStated;
                if (k == s.haltK0 - 1) {
                    e.Flagi3 |= flag3::Halt;
                } else {
                    e.VMax = 0;
                    e.Obroty = idleRpm(tEnd);
                    e.ObrotyMax = e.Obroty + 100;
                    if (k + 1 < s.haltK1)
                        e.Flagi1 &= ~flag1::DriveStated; // still standing
                    else {
                        e.Predkosc = 6; // drives on
                        e.VMax = 8;
                    }
                }
            } else if (k == joltAt)
                markJolt(e, jolt);
            if (!emit(e))
                return false;
            prev = tEnd;
        }
        return true;
    }
};

FuelModel fuelModelOf(std::uint32_t seed, const VehicleSpec &v)
{
    FuelModel fm;
    fm.rate = v.litresPer100km / 100000.0;
    fm.cap = v.tankLitres;
    fm.step = v.tankLitres * 0.7;
    fm.seed = seed;
    fm.vehicle = v.index;
    fm.odo0 = v.odometerAtStartM;
    fm.fuel0 = v.fuelAtStartL;
    fm.losses = v.fuelLosses;
    fm.topUps = !v.fuelLosses;
    fm.adBlueCap = v.adBlueTankL;
    fm.adBluePerMetre = v.adBlueLitresPer100km / 100000.0;
    return fm;
}

VehicleSpec makeVehicle(std::uint32_t seed, int i)
{
    VehicleSpec v;
    Rng r(hashOf(seed, TagVehicle, static_cast<std::uint64_t>(i)));
    v.index = i;
    v.id = i + 1;
    v.sn = 100001 + i;
    const double k = r.uniform();
    v.kind = k < 0.45 ? VehicleKind::Truck : (k < 0.8 ? VehicleKind::Van : VehicleKind::Car);
    v.homeTown = pickWeightedTown(r.next());
    const Place depot = depotOf(v.homeTown, seed);
    v.depotLat = depot.lat;
    v.depotLon = depot.lon;
    v.depotOffsetKm = depot.offsetKm;
    const Town &home = towns()[v.homeTown];
    const Model *m = nullptr;
    switch (v.kind) {
    case VehicleKind::Truck:
        m = &kTrucks[r.next() % std::size(kTrucks)];
        v.type = "Ciągnik siodłowy";
        v.category = "Ciężarowe";
        v.tankLitres = 2 * static_cast<double>(r.irange(3, 4)) * 100;
        v.litresPer100km = r.range(29.0, 34.0);
        v.baseSpeedKmh = r.range(66, 72);
        v.voltageOn = 27.9;
        v.voltageOff = 25.3;
        v.engineType = 1;
        v.temperature1 = r.uniform() < 0.3;
        v.setpoint1 = r.uniform() < 0.5 ? -18 : 3;
        break;
    case VehicleKind::Van:
        m = &kVans[r.next() % std::size(kVans)];
        v.type = "Samochód dostawczy";
        v.category = "Dostawcze";
        v.tankLitres = 80;
        v.litresPer100km = r.range(9.5, 12.0);
        v.baseSpeedKmh = r.range(58, 64);
        v.voltageOn = 14.1;
        v.voltageOff = 12.6;
        v.engineType = 1;
        v.temperature1 = r.uniform() < 0.25;
        v.setpoint1 = 4;
        v.doorInput = true;
        break;
    case VehicleKind::Farm: // never drawn here: the farm model makes its machines (Farm.h)
    case VehicleKind::Dispenser: // nor here: the dispenser model makes its dispensers
    case VehicleKind::Car:
        m = &kCars[r.next() % std::size(kCars)];
        v.type = "Samochód osobowy";
        v.category = "Osobowe";
        v.tankLitres = 50;
        v.litresPer100km = r.range(5.8, 7.2);
        v.baseSpeedKmh = r.range(70, 78);
        v.voltageOn = 14.2;
        v.voltageOff = 12.7;
        v.engineType = r.uniform() < 0.3 ? 2 : 1;
        break;
    }
    v.temperature2 = v.temperature1 && r.uniform() < 0.4;
    v.setpoint2 = v.setpoint1 + 2;
    v.make = m->make;
    v.model = m->model;
    v.colour = kColours[r.next() % std::size(kColours)];
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(r.next() % 100000));
    v.plate = std::string(home.plate) + " " + digits;
    v.name = v.make + " " + v.plate;
    v.branch = std::string("Oddział ") + home.name;
    // a few devices carry no code, the others a four-digit one
    if (i % 9 == 4)
        v.code = "0000";
    else {
        char code[8];
        std::snprintf(code, sizeof code, "%04d", 1000 + i % 9000);
        v.code = code;
    }
    const int nDrivers = v.kind == VehicleKind::Truck && r.uniform() < 0.3 ? 2 : 1;
    for (int d = 0; d < nDrivers; ++d) {
        DriverSpec ds;
        ds.id = 20001 + 2 * i + d;
        const std::size_t fi = r.next() % std::size(kFirstNames);
        std::string last = kLastNamesM[r.next() % std::size(kLastNamesM)];
        if (fi >= 20)
            last = feminine(last);
        ds.name = std::string(kFirstNames[fi]) + " " + last;
        char card[24];
        std::snprintf(card, sizeof card, "PL%014llu",
                      static_cast<unsigned long long>(r.next() % 100000000000000ull));
        ds.card = card;
        ds.phone = simulatedPhone(seed, i, d);
        v.drivers.push_back(ds);
    }
    v.phone = simulatedPhone(seed, i, -1);
    v.odometerAtStartM = static_cast<std::int64_t>(r.range(20000, 450000)) * 1000;
    v.fuelAtStartL = r.range(0, v.tankLitres * 0.7);
    v.fuelCounter = i % 3 == 2;
    v.halts = i % 4 == 3;
    v.terminal = i % 3 == 1;
    v.driveStatus = v.terminal && i >= 6;
    v.businessDriveInput = v.driveStatus && (i / 3) % 2 == 0;
    // a few devices need the client's counter correction
    if (i % 13 == 6) {
        v.ksy10 = 100 << 16;
        v.kkm = 150000;
    }
    // drawn apart from the vehicle's other draws, which stay as they were
    if (v.kind == VehicleKind::Truck) {
        v.doorInput = true;
        const std::uint64_t tank = hashOf(seed, TagAdBlue, static_cast<std::uint64_t>(i));
        v.adBlueTankL = 60 + 10 * static_cast<int>(tank % 3);
        v.adBlueLitresPer100km = v.litresPer100km / 20;
        v.axleLoads = v.accelerometer = true;
    }
    v.bodyThermometers = v.temperature1;
    // by the kind alone, so that no draw of the vehicle moves
    v.footBrake = v.cruise = true;
    v.throttle = v.abs = v.kind != VehicleKind::Car;
    return v;
}

constexpr std::size_t kMaxCachedEvents = 600000; // roughly 200 MB of generated days
constexpr std::size_t kMaxCachedPlans = 24000;
// the days' edges a truck's next day starts from: small, so that many more of them are kept
constexpr std::size_t kMaxCachedEdges = 1 << 20;

} // namespace

FleetModel::FleetModel(std::uint32_t seed, int vehicles, bool farm, bool dispensers)
    : m_seed(seed)
{
    vehicles = std::clamp(vehicles, 0, kMaxVehicles);
    m_vehicles.reserve(static_cast<std::size_t>(vehicles));
    for (int i = 0; i < vehicles; ++i) {
        m_vehicles.push_back(makeVehicle(seed, i));
        m_bySn[m_vehicles.back().sn] = i;
        m_byId[m_vehicles.back().id] = i;
    }
    // the fleet's first van loses fuel now and then, its first truck changes trailers
    for (VehicleKind kind : {VehicleKind::Van, VehicleKind::Truck})
        for (VehicleSpec &v : m_vehicles)
            if (v.kind == kind) {
                (kind == VehicleKind::Van ? v.fuelLosses : v.trailerChanges) = true;
                break;
            }
    // every second truck has a parking heater, every third one (from the second) a generator
    // with their rates in KSY10 in tenths of a litre an hour: the heater's in byte 3, the
    // generator's in byte 1 (bits 16..23 stay the counter correction)
    int truck = 0;
    for (VehicleSpec &v : m_vehicles)
        if (v.kind == VehicleKind::Truck) {
            v.webasto = truck % 2 == 0;
            v.generator = truck % 3 == 1;
            if (v.webasto)
                v.ksy10 |= (kWebastoRateBase + truck % 3) << 24;
            if (v.generator)
                v.ksy10 |= (kGeneratorRateBase + 2 * (truck % 4)) << 8;
            ++truck;
        }
    // the fleet's first truck with one driver has the hurried driver
    for (VehicleSpec &v : m_vehicles)
        if (v.kind == VehicleKind::Truck && v.drivers.size() == 1) {
            v.hurried = true;
            break;
        }
    // the driver of the next such truck relieves the driver of the one after it on Fridays
    std::vector<int> single;
    for (const VehicleSpec &v : m_vehicles)
        if (v.kind == VehicleKind::Truck && v.drivers.size() == 1 && !v.hurried)
            single.push_back(v.index);
    if (single.size() >= 2) {
        m_reliefDriverTruck = single[0];
        m_relievedTruck = single[1];
        m_vehicles[std::size_t(m_reliefDriverTruck)].relievesTruck = m_relievedTruck;
        m_vehicles[std::size_t(m_relievedTruck)].relievedBy = m_reliefDriverTruck;
    }
    // the fleet's first van without a terminal tells business from private driving on input 4
    for (VehicleSpec &v : m_vehicles)
        if (v.kind == VehicleKind::Van && !v.terminal) {
            v.businessInput = true;
            break;
        }
    for (const VehicleSpec &v : m_vehicles)
        for (const DriverSpec &d : v.drivers)
            m_byDriver.emplace(d.id, v.index);
    m_odometerAnchors.resize(m_vehicles.size());
    std::array<std::pair<int, std::int64_t>, 8> none;
    none.fill({std::numeric_limits<int>::min(), 0});
    m_dayDistances.assign(m_vehicles.size(), none);

    m_reserveDriver.id = kReserveDriverId;
    m_reserveDriver.name = "Stefan Zapasowy";
    m_reserveDriver.card = "PL" + std::to_string(10000000000000ull + seed % 89999999999999ull);
    m_reserveDriver.phone = simulatedPhone(seed, 0, 9);
    // the counter restart: a seeded day of a month of February 2026 or so, moved on to the
    // truck's next day with a drive (and not a Friday, when the relief driver is elsewhere)
    int restarted = m_reliefDriverTruck;
    for (const VehicleSpec &v : m_vehicles)
        if (restarted < 0 && v.kind == VehicleKind::Truck)
            restarted = v.index;
    if (restarted >= 0) {
        int d = kStartDay + 760 + static_cast<int>(hashOf(seed, TagCounterRestart) % 14);
        for (int tries = 0; tries < 60; ++tries, ++d) {
            const std::shared_ptr<const DayPlan> p = plan(restarted, d);
            if (p->truth.working && !p->truth.night && !p->truth.drives.empty()
                && crewHome(restarted, d) == restarted
                && vehicleDrivenBy(restarted, d) == restarted)
                break;
        }
        m_counterRestart = {restarted, d};
    }
    // the CAN counter jump: the first truck with a fuel counter, a seeded day some weeks after
    // the restart, moved on to its next day with a drive
    int jumped = -1;
    for (const VehicleSpec &v : m_vehicles)
        if (jumped < 0 && v.kind == VehicleKind::Truck && v.fuelCounter)
            jumped = v.index;
    if (jumped >= 0) {
        int d = kStartDay + 825 + static_cast<int>(hashOf(seed, TagCanJump) % 14);
        for (int tries = 0; tries < 60; ++tries, ++d) {
            const std::shared_ptr<const DayPlan> p = plan(jumped, d);
            if (p->truth.working && !p->truth.night && !p->truth.drives.empty())
                break;
        }
        m_canJump = {jumped, d};
    }
    // the farms' machines after the fleet, which keeps its indexes, ids and days
    if (farm) {
        m_firstFarmMachine = static_cast<int>(m_vehicles.size());
        m_farm = std::make_unique<FarmModel>(seed, m_firstFarmMachine);
        for (const VehicleSpec &v : m_farm->machines()) {
            m_vehicles.push_back(v);
            m_bySn[v.sn] = v.index;
            m_byId[v.id] = v.index;
            for (const DriverSpec &d : v.drivers)
                m_byDriver.emplace(d.id, v.index);
        }
        m_odometerAnchors.resize(m_vehicles.size());
        m_dayDistances.resize(m_vehicles.size(), none);
    }
    // the fuel dispensers after them all, fuelling the fleet's own vehicles
    if (dispensers) {
        const std::vector<VehicleSpec> fleet(
                m_vehicles.begin(),
                m_vehicles.begin() + (m_firstFarmMachine >= 0 ? m_firstFarmMachine
                                                              : static_cast<int>(m_vehicles.size())));
        m_firstDispenser = static_cast<int>(m_vehicles.size());
        m_dispensers = std::make_unique<DispenserModel>(seed, fleet, m_firstDispenser);
        for (const VehicleSpec &v : m_dispensers->dispensers()) {
            m_vehicles.push_back(v);
            m_bySn[v.sn] = v.index;
            m_byId[v.id] = v.index;
        }
        if (m_dispensers->dispensers().empty())
            m_firstDispenser = -1;
        m_odometerAnchors.resize(m_vehicles.size());
        m_dayDistances.resize(m_vehicles.size(), none);
    }
}

FleetModel::~FleetModel() = default;

const VehicleSpec *FleetModel::bySn(std::int32_t sn) const
{
    auto it = m_bySn.find(sn);
    return it == m_bySn.end() ? nullptr : &m_vehicles[static_cast<std::size_t>(it->second)];
}

const VehicleSpec *FleetModel::byId(std::int32_t id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : &m_vehicles[static_cast<std::size_t>(it->second)];
}

std::int64_t FleetModel::dayDistance(int vi, int day) const
{
    auto &kept = m_dayDistances[static_cast<std::size_t>(vi)];
    const auto &slot = kept[static_cast<std::size_t>(day) % kept.size()];
    if (slot.first == day)
        return slot.second;
    const std::int64_t m
            = Planner(m_seed, m_vehicles[static_cast<std::size_t>(vi)]).itinerary(day).totalM;
    kept[static_cast<std::size_t>(day) % kept.size()] = {day, m};
    return m;
}

void FleetModel::keepDayDistance(int vi, int day, std::int64_t metres) const
{
    std::lock_guard lock(m_anchorMutex);
    auto &kept = m_dayDistances[static_cast<std::size_t>(vi)];
    kept[static_cast<std::size_t>(day) % kept.size()] = {day, metres};
}

std::int64_t FleetModel::odometerAtDayStart(int vi, int day) const
{
    if (isFarmMachine(vi))
        return m_farm->odometerAtDayStart(vi - m_firstFarmMachine, day);
    if (dispenserNumber(vi) >= 0)
        return 0; // a dispenser stands in its yard
    const VehicleSpec &v = m_vehicles[static_cast<std::size_t>(vi)];
    if (day <= kStartDay)
        return v.odometerAtStartM;
    constexpr int kBlock = 4; // anchors every 4 days: at most 3 itineraries summed per question
    const int block = (day - kStartDay) / kBlock;
    Planner planner(m_seed, v);
    std::int64_t odo;
    std::lock_guard lock(m_anchorMutex);
    {
        auto &anchors = m_odometerAnchors[static_cast<std::size_t>(vi)];
        if (anchors.empty())
            anchors.push_back(v.odometerAtStartM);
        while (static_cast<int>(anchors.size()) <= block) {
            const int first = kStartDay + static_cast<int>(anchors.size() - 1) * kBlock;
            std::int64_t sum = anchors.back();
            for (int d = first; d < first + kBlock; ++d)
                sum += planner.itinerary(d).totalM;
            anchors.push_back(sum);
        }
        odo = anchors[static_cast<std::size_t>(block)];
    }
    // the days since the anchor: mostly the days just made (the day before is asked for next)
    for (int d = kStartDay + block * kBlock; d < day; ++d)
        odo += dayDistance(vi, d);
    return odo;
}

namespace {

// A crew's change at the wheel: the co-driver takes over when the truck sets off after the day's
// first break on the road (a crew changes at a break), after its middle stop on a day without
// one, and drives to the day's last switching off; a day of one drive stays the driver's.
void planCoDriverTurn(DayTruth &t)
{
    t.coDriverTurns.clear();
    if (t.coDriver == 0 || t.driver == 0 || !t.working || t.stops.empty())
        return;
    const auto brk = std::find_if(t.stops.begin(), t.stops.end(),
                                  [](const StopTruth &s) { return s.kind == StopKind::Break; });
    const StopTruth &change = brk != t.stops.end() ? *brk : t.stops[(t.stops.size() - 1) / 2];
    if (t.lastIgnitionOff > change.end)
        t.coDriverTurns.push_back({change.end, t.lastIgnitionOff, t.coDriver});
}

} // namespace

std::int32_t driverAtWheel(const DayTruth &t, const EventRecord &e)
{
    if (e.Id[1] != 0)
        for (const WheelTurn &w : t.coDriverTurns)
            if (w.driver == e.Id[1] && e.Czas >= w.start && e.Czas <= w.end)
                return e.Id[1];
    return e.Id[0];
}

std::shared_ptr<const DayPlan> FleetModel::plan(int vi, int day) const
{
    if (isFarmMachine(vi) || dispenserNumber(vi) >= 0) {
        // a farm machine's or a dispenser's day has no plan of legs: its truth is that of its
        // generated day
        auto p = std::make_shared<DayPlan>();
        p->day = day;
        p->truth = this->day(vi, day)->truth;
        p->working = p->truth.working;
        return p;
    }
    const DayKey key{vi, day};
    {
        std::lock_guard lock(m_mutex);
        auto it = m_plans.find(key);
        if (it != m_plans.end()) {
            it->second.second = ++m_useCounter;
            return it->second.first;
        }
    }
    const VehicleSpec &v = m_vehicles[static_cast<std::size_t>(vi)];
    const FuelModel fm = fuelModelOf(m_seed, v);
    const std::int64_t odoStart = odometerAtDayStart(vi, day);
    const std::int64_t prevOdoStart
            = v.fuelLosses && day > kStartDay ? odometerAtDayStart(vi, day - 1) : odoStart;
    const DayRules rules = dayRules(vi, day);
    const std::shared_ptr<DayPlan> built
            = buildPlan(m_seed, v, day, odoStart, prevOdoStart, fm, rules);
    const auto [driver, coDriver] = crewOfDay(vi, day);
    built->truth.driver = driver;
    built->truth.coDriver = coDriver;
    planCoDriverTurn(built->truth);
    if (v.businessInput)
        planDrivingUse(*built);
    std::shared_ptr<const DayPlan> p = built;
    keepDayDistance(vi, day, std::accumulate(p->legM.begin(), p->legM.end(), std::int64_t{0}));
    std::lock_guard lock(m_mutex);
    if (m_plans.size() >= kMaxCachedPlans) {
        // drop the least recently used half
        std::vector<std::uint64_t> uses;
        for (auto &[k, e] : m_plans)
            uses.push_back(e.second);
        std::nth_element(uses.begin(), uses.begin() + static_cast<long>(uses.size() / 2),
                         uses.end());
        const std::uint64_t cut = uses[uses.size() / 2];
        for (auto it = m_plans.begin(); it != m_plans.end();)
            it = it->second.second <= cut ? m_plans.erase(it) : std::next(it);
    }
    m_plans[key] = {p, ++m_useCounter};
    return p;
}

namespace {

// The events of one day's plan with their marks, up to `until` seconds after its midnight.
void planEventsInto(const VehicleSpec &v, const DayPlan &p, const FuelModel &fm, std::uint32_t seed,
                    int until, const SpeedingShares &speedingShare, std::vector<EventRecord> &out)
{
    out.reserve(700);
    Emitter em(v, p, fm, seed, out, until);
    for (std::size_t i = 0; i < p.segs.size(); ++i)
        em.segment(i);
    markLimits(v, seed, p.day, out, speedingShare);
}

std::vector<EventRecord> planEvents(const VehicleSpec &v, const DayPlan &p, const FuelModel &fm,
                                    std::uint32_t seed, int until,
                                    const SpeedingShares &speedingShare)
{
    std::vector<EventRecord> out;
    planEventsInto(v, p, fm, seed, until, speedingShare, out);
    return out;
}

// Seconds after the next midnight at which a tour through the night ends (0: none).
int nightEnd(const DayPlan &p)
{
    return std::max(0, p.segs.empty() ? 0 : p.segs.back().t0 - kDaySeconds);
}

} // namespace

namespace {

// The events at a moment of the day's truth (the truth's times are the events' own).
EventRecord *eventAt(std::vector<EventRecord> &ev, double time)
{
    auto it = std::lower_bound(ev.begin(), ev.end(), time - 0.1 * kSecond,
                               [](const EventRecord &e, double t) { return e.Czas < t; });
    return it != ev.end() && std::fabs(it->Czas - time) < 0.1 * kSecond ? &*it : nullptr;
}

// Switches an input line on at `start` and off at `end` (whole seconds of the day's events): an
// event of the vehicle's state at each of the two moments with the line's change mark, the line
// on in the events between. False (nothing changed) when the run does not lie between the day's
// first and last event or meets an event at either moment.
bool switchInput(std::vector<EventRecord> &ev, std::uint32_t bit, double start, double end)
{
    if (ev.empty() || !(start > ev.front().Czas) || !(end < ev.back().Czas) || !(start < end))
        return false;
    if (eventAt(ev, start) || eventAt(ev, end))
        return false;
    const auto after = [&ev](double t) {
        return static_cast<std::size_t>(
                std::upper_bound(ev.begin(), ev.end(), t,
                                 [](double x, const EventRecord &e) { return x < e.Czas; })
                - ev.begin());
    };
    const auto mark = [&](std::size_t i, double t, bool on) {
        EventRecord e = ev[i - 1];
        e.CzasOd = e.Czas;
        e.Czas = e.CzasDo = t;
        e.Flagi1 = (e.Flagi1 & (flag1::HomeCountry | flag1::Driving)) | flag1::Periodic;
        e.Flagi2 = bit; // the line changed
        e.Flagi3 = 0;
        e.KodZdarzenia = 0;
        e.TekstZdarzenia.clear();
        e.Wejscia = on ? e.Wejscia | bit : e.Wejscia & ~bit;
        ev[i].CzasOd = t;
        ev.insert(ev.begin() + static_cast<std::ptrdiff_t>(i), std::move(e));
    };
    std::size_t i = after(start);
    mark(i, start, true);
    const std::size_t j = after(end);
    for (std::size_t k = i + 1; k < j; ++k)
        ev[k].Wejscia |= bit;
    mark(j, end, false);
    return true;
}

// The parking heater before the day's first switching on of the ignition (the 40 minutes up to 5
// minutes before it), and the generator during the day's first customer stop of at least an
// hour (from 10 minutes after its start to 10 minutes before its end).
void addAuxiliaryInputs(const VehicleSpec &v, VehicleDay &vd)
{
    std::vector<EventRecord> &ev = vd.events;
    DayTruth &t = vd.truth;
    if (!t.working || ev.empty())
        return;
    // times composed as the day plus whole seconds, as every event time is
    const auto atSecond = [&t](double time) {
        return t.day + std::round((time - t.day) * 86400.0) * kSecond;
    };
    if (v.webasto) {
        const auto on = std::find_if(ev.begin(), ev.end(), [](const EventRecord &e) {
            return (e.Flagi2 & 1u) && (e.Wejscia & 1u);
        });
        if (on != ev.end()) {
            const double end = atSecond(on->Czas - 5 * 60 * kSecond);
            const double start = atSecond(on->Czas - 40 * 60 * kSecond);
            bool off = true;
            for (const EventRecord &e : ev)
                if (e.Czas >= start && e.Czas <= end)
                    off = off && !(e.Wejscia & 1u);
            if (off && switchInput(ev, 4u, start, end))
                t.webastoOn.push_back({start, end});
        }
    }
    if (v.generator) {
        for (const StopTruth &s : t.stops) {
            if (s.kind != StopKind::Customer || s.end - s.start < 3600 * kSecond)
                continue;
            const double start = atSecond(s.start + 601 * kSecond);
            const double end = atSecond(s.end - 599 * kSecond);
            if (switchInput(ev, 8u, start, end))
                t.generatorOn.push_back({start, end});
            break;
        }
    }
}

// The odometer counter starts again from 0 at the first event past the middle of the day's first
// drive, that event marked with Flagi1 bit 22; the distance since the event before it is lost.
void restartCounter(VehicleDay &vd)
{
    DayTruth &t = vd.truth;
    std::vector<EventRecord> &ev = vd.events;
    if (t.drives.empty() || ev.size() < 2)
        return;
    const DriveTruth &d = t.drives.front();
    const double middle = d.start + (d.end - d.start) / 2;
    std::size_t i = 1;
    while (i < ev.size() && ev[i].Czas <= middle)
        ++i;
    if (i >= ev.size())
        return;
    const std::int32_t base = ev[i].Licznik2;
    t.counterRestart = ev[i].Czas;
    t.counterRestartLostM = std::int64_t(base) - ev[i - 1].Licznik2;
    ev[i].Flagi1 |= flag1::CounterRestart;
    for (; i < ev.size(); ++i)
        ev[i].Licznik2 -= base;
}

// The CAN fuel counter jumps by `tenths` at the first event past the middle of the day's first
// drive and stays off by that to the day's end (Flagi1 bit 23 on that event).
void jumpFuelCounter(VehicleDay &vd, std::int32_t tenths)
{
    DayTruth &t = vd.truth;
    std::vector<EventRecord> &ev = vd.events;
    if (t.drives.empty() || ev.size() < 2)
        return;
    const DriveTruth &d = t.drives.front();
    const double middle = d.start + (d.end - d.start) / 2;
    std::size_t i = 1;
    while (i < ev.size() && ev[i].Czas <= middle)
        ++i;
    if (i >= ev.size())
        return;
    t.canJump = ev[i].Czas;
    t.canJumpTenths = tenths;
    ev[i].Flagi1 |= flag1::FuelCounterJump;
    for (; i < ev.size(); ++i)
        ev[i].LicznikPaliwa += tenths;
}

// The day after the jump: its first event reads right again, a jump back that the device marks.
void jumpFuelCounterBack(VehicleDay &vd, std::int32_t tenths)
{
    if (vd.events.empty())
        return;
    vd.events.front().Flagi1 |= flag1::FuelCounterJump;
    vd.truth.canJump = vd.events.front().Czas;
    vd.truth.canJumpTenths = -tenths;
}

// --- eco-driving ------------------------------------------------------------------------------

// What a driving style makes of the driving: seconds of acceleration and of braking per minute of
// driving, the share of the braking done with the foot brake, the chance of a minute with the
// throttle floored and the longest press, the share of the long road legs driven on the cruise
// control, and the engine speed against the normal style's.
struct StyleRates
{
    double acceleration, braking, footBrakeShare, throttleChance;
    int throttleMax;
    double cruiseShare, rpmFactor, speedingShare;
};

StyleRates styleRates(DrivingStyle s)
{
    switch (s) {
    case DrivingStyle::Calm:
        return {2.5, 2.0, 0.5, 0.02, 5, 1.0, 0.93, 0.05};
    case DrivingStyle::Normal:
        break;
    case DrivingStyle::Aggressive:
        return {8.0, 7.0, 0.9, 0.18, 12, 0.35, 1.08, 0.3};
    }
    return {4.5, 3.5, 0.7, 0.07, 9, 0.7, 1.0, 0.15};
}

constexpr std::uint32_t inputBit(int input)
{
    return 1u << (input - 1);
}

int secondsBetween(double a, double b)
{
    return static_cast<int>(std::llround((b - a) * 86400.0));
}

// A report the device makes between events p and n of a drive, `at` whole seconds after p, where
// an input changes: p's state and position, the counters where the vehicle is by then.
EventRecord eventBetween(const EventRecord &p, const EventRecord &n, int at)
{
    EventRecord e = p;
    const double f = static_cast<double>(at) / std::max(1, secondsBetween(p.Czas, n.Czas));
    const auto between = [f](std::int32_t a, std::int32_t b) {
        return a + static_cast<std::int32_t>(std::llround(f * (static_cast<double>(b) - a)));
    };
    e.CzasOd = p.Czas;
    e.Czas = e.CzasDo = p.Czas + at * kSecond;
    // where the earlier report places the vehicle (on the road, in the areas it states: a
    // straight line towards the next may cut a bend, and an area is entered by the reports that
    // state it), with the road's shaking rather than a jolt that report felt
    if ((p.Flagi1 & flag1::Impact) && !(n.Flagi1 & flag1::Impact))
        e.readings.acceleration = n.readings.acceleration;
    else if (p.Flagi1 & flag1::Impact)
        e.readings.acceleration = {3, 2, 4};
    e.Licznik1 = between(p.Licznik1, n.Licznik1);
    e.Licznik2 = between(p.Licznik2, n.Licznik2);
    e.Licznik3 = between(p.Licznik3, n.Licznik3);
    e.LicznikPaliwa = between(p.LicznikPaliwa, n.LicznikPaliwa);
    e.Flagi1 = (p.Flagi1 & (flag1::HomeCountry | flag1::Driving)) | flag1::Periodic;
    e.Flagi2 = 0;
    e.Flagi3 = 0;
    e.KodZdarzenia = 0;
    e.TekstZdarzenia.clear();
    e.DystansNaMagnesie = 0;
    e.PrzeciazenieA = e.PrzeciazenieB = 0;
    e.KlasyPrzeciazen = 0;
    e.TankowanieAdBlue = 0;
    e.ZmianaPaliwa = 0;
    e.Licznik492 = e.Licznik494 = 0;
    return e;
}

// The driving of the day's events by the styles of their drivers: the engine speeds (the
// revving above the limit stays as it is), the seconds of acceleration and braking of every
// driving interval (Licznik492, Licznik494 of its second event), the cruise control over the long
// road legs, the throttle floored now and then at the start of a minute's interval, the foot
// brake (with the ABS on a hard braking) at its end. An input switched within an interval is a
// report of its own; one switched at a report marks that report.
void addEcoDriving(std::uint32_t seed, const VehicleSpec &v, int day,
                   const std::function<DrivingStyle(std::int32_t)> &styleOf, VehicleDay &vd)
{
    std::vector<EventRecord> &ev = vd.events;
    DayTruth &t = vd.truth;
    if (ev.size() < 2)
        return;
    const VehicleLimits lim = FleetModel::limits(v);
    const auto ratesAt = [&](const EventRecord &e) {
        const std::int32_t atWheel = driverAtWheel(t, e);
        return styleRates(styleOf(atWheel != 0 ? atWheel : t.driver));
    };
    const std::vector<bool> after = driveStateAfter(ev);
    for (std::size_t i = 0; i < ev.size(); ++i) {
        EventRecord &e = ev[i];
        if (!after[i] || !(e.Wejscia & 1) || e.Obroty <= lim.idleRpm || e.Obroty >= lim.maxRpm)
            continue;
        const int rpm = std::min(lim.maxRpm - 1,
                                 static_cast<int>(std::lround(e.Obroty * ratesAt(e).rpmFactor)));
        e.ObrotyMax += rpm - e.Obroty;
        e.Obroty = rpm;
    }
    // the cruise control: from ten minutes into a drive of 40 minutes or more to ten minutes
    // before its end, on a road (60 km/h and more at both ends) without a halt between
    std::vector<bool> cruising(ev.size(), false);
    const std::uint32_t cruiseBit = inputBit(kCruiseInput);
    if (v.cruise) {
        for (const DriveTruth &d : t.drives) {
            if (d.end - d.start < 40 * 60 * kSecond)
                continue;
            const auto road = [&](std::size_t k) {
                const EventRecord &e = ev[k];
                return after[k] && !(e.Flagi1 & (flag1::DriveStated | flag1::GapBegin))
                       && e.Predkosc >= 60 && (e.Wejscia & 1);
            };
            std::size_t on = ev.size(), off = ev.size();
            for (std::size_t k = 0; k < ev.size(); ++k) {
                if (ev[k].Czas < d.start + 10 * 60 * kSecond || ev[k].Czas > d.end - 10 * 60 * kSecond)
                    continue;
                if (on == ev.size()) {
                    if (road(k))
                        on = k;
                } else if (road(k)) {
                    off = k;
                }
            }
            if (on == ev.size() || off == ev.size() || off < on + 5)
                continue;
            bool plain = true;
            for (std::size_t k = on; k <= off && plain; ++k)
                plain = after[k] && !(ev[k].Flagi1 & (flag1::DriveStated | flag1::GapBegin))
                        && !(ev[k].Wejscia & cruiseBit);
            const std::uint64_t h = hashOf(seed, TagEco, static_cast<std::uint64_t>(v.index),
                                           static_cast<std::uint64_t>(day),
                                           static_cast<std::uint64_t>(std::llround(d.start * 86400)));
            if (!plain || unit(h) >= ratesAt(ev[on]).cruiseShare)
                continue;
            ev[on].Flagi2 |= cruiseBit;
            ev[off].Flagi2 |= cruiseBit;
            for (std::size_t k = on; k < off; ++k) {
                ev[k].Wejscia |= cruiseBit;
                cruising[k] = true;
            }
            t.cruiseOn.push_back({ev[on].Czas, ev[off].Czas});
        }
    }
    // the driving intervals, with the reports their inputs' switching adds
    const std::uint32_t brakeBit = inputBit(kFootBrakeInput), absBit = inputBit(kAbsInput),
                        throttleBit = inputBit(kThrottleInput);
    std::vector<EventRecord> out;
    out.reserve(ev.size() + ev.size() / 3);
    out.push_back(ev.front());
    for (std::size_t i = 1; i < ev.size(); ++i) {
        EventRecord &p = out.back(); // ev[i - 1], with what this walk set on it
        EventRecord e = ev[i];
        const int len = secondsBetween(p.Czas, e.Czas);
        const bool gap = ((p.Flagi1 & flag1::GapBegin) && !(p.Flagi1 & flag1::GapEnd))
                         || (e.Flagi1 & flag1::GapBegin);
        if (!after[i - 1] || len <= 0 || gap || p.Predkosc <= 0 || !(p.Wejscia & 1)
            || !(e.Wejscia & 1)) {
            out.push_back(std::move(e));
            continue;
        }
        const StyleRates r = ratesAt(p);
        const std::uint64_t h = hashOf(seed, TagEco, static_cast<std::uint64_t>(v.index),
                                       static_cast<std::uint64_t>(day),
                                       static_cast<std::uint64_t>(secondsBetween(day, e.Czas)));
        const double smooth = cruising[i - 1] ? 0.3 : 1.0;
        int acceleration = static_cast<int>(std::lround(r.acceleration * len / 60.0
                                                        * (0.5 + unit(hashOf(h, 1))) * smooth));
        int braking = static_cast<int>(
                std::lround(r.braking * len / 60.0 * (0.5 + unit(hashOf(h, 2))) * smooth));
        if ((p.Flagi1 & flag1::DriveStated) && (p.Flagi1 & flag1::Driving))
            acceleration += 4 + static_cast<int>(hashOf(h, 3) % 6); // setting off
        const bool stops = (e.Flagi1 & flag1::DriveStated) && !(e.Flagi1 & flag1::Driving);
        if (stops)
            braking += 5 + static_cast<int>(hashOf(h, 4) % 8);
        acceleration = std::min(acceleration, len / 3);
        braking = std::min(braking, len / 3);
        // the throttle floored from the interval's first report on
        std::vector<EventRecord> added;
        int throttleEnd = 0;
        if (v.throttle && !cruising[i - 1] && len >= 30 && unit(hashOf(h, 5)) < r.throttleChance) {
            const int press = 1 + static_cast<int>(hashOf(h, 6) % std::uint64_t(r.throttleMax));
            acceleration = std::max(acceleration, press);
            p.Flagi2 |= throttleBit;
            p.Wejscia |= throttleBit;
            EventRecord up = eventBetween(p, e, press);
            up.Flagi2 = throttleBit;
            up.Wejscia &= ~throttleBit;
            t.throttleOn.push_back({p.Czas, up.Czas});
            added.push_back(std::move(up));
            throttleEnd = press;
        }
        // the foot brake up to the interval's last report, the ABS with it on a hard braking
        if (v.footBrake && !cruising[i - 1] && (braking >= 4 || stops)) {
            const int press = std::clamp(static_cast<int>(std::lround(braking * r.footBrakeShare)),
                                         1, std::max(1, len - throttleEnd - 2));
            if (press + throttleEnd + 2 <= len) {
                std::uint32_t bits = brakeBit;
                if (v.abs && braking >= 10 && unit(hashOf(h, 7)) < 0.5)
                    bits |= absBit;
                EventRecord down = eventBetween(p, e, len - press);
                if (!added.empty())
                    down.Wejscia = added.back().Wejscia;
                down.Flagi2 = bits;
                down.Wejscia |= bits;
                e.Flagi2 |= bits;
                e.Wejscia &= ~bits;
                t.footBrakeOn.push_back({down.Czas, e.Czas});
                if (bits & absBit)
                    t.absOn.push_back({down.Czas, e.Czas});
                added.push_back(std::move(down));
            }
        }
        e.Licznik492 = static_cast<std::uint16_t>(acceleration);
        e.Licznik494 = static_cast<std::uint16_t>(braking);
        for (EventRecord &a : added) {
            a.CzasOd = out.back().Czas;
            out.push_back(std::move(a));
        }
        e.CzasOd = out.back().Czas;
        out.push_back(std::move(e));
    }
    ev = std::move(out);
}

// The engine-speed class of every report with the engine running (KategoriaB by the vehicle's
// thresholds, 0 with the engine off), marked (Flagi3 bit 3) where it changes.
void markRpmClasses(const VehicleSpec &v, std::vector<EventRecord> &ev)
{
    const VehicleLimits lim = FleetModel::limits(v);
    std::uint8_t held = 0;
    for (std::size_t i = 0; i < ev.size(); ++i) {
        EventRecord &e = ev[i];
        const int rpm = e.Obroty;
        e.KategoriaB = !(e.Wejscia & 1) || rpm <= 0 ? 0
                       : rpm <= lim.idleRpm         ? 1
                       : rpm <= lim.lowRpm          ? 2
                       : rpm <= lim.highRpm         ? 3
                       : rpm < lim.maxRpm           ? 4
                                                    : 5;
        if (i > 0 && e.KategoriaB != held)
            e.Flagi3 |= flag3::RpmCategory;
        held = e.KategoriaB;
    }
}

// The eco-driving figures of the day's events, of the whole day and of each driver (the interval
// from a report to the next counts for the driver at the wheel at the first).
void recordEco(VehicleDay &vd)
{
    const std::vector<EventRecord> &ev = vd.events;
    DayTruth &t = vd.truth;
    t.eco = {};
    t.ecoByDriver.clear();
    if (ev.empty())
        return;
    const std::vector<bool> after = driveStateAfter(ev);
    const std::uint32_t brakeBit = inputBit(kFootBrakeInput), absBit = inputBit(kAbsInput),
                        throttleBit = inputBit(kThrottleInput), cruiseBit = inputBit(kCruiseInput);
    const auto of = [&](std::int32_t id) -> EcoTruth * {
        if (id <= 0)
            return nullptr;
        for (auto &[k, f] : t.ecoByDriver)
            if (k == id)
                return &f;
        return &t.ecoByDriver.emplace_back(id, EcoTruth{}).second;
    };
    std::vector<double> pressStart(3, -1); // brake, ABS, throttle
    std::ptrdiff_t idleHeld = -1;
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const EventRecord &e = ev[i];
        EcoTruth *d = of(driverAtWheel(t, e));
        for (EcoTruth *f : {&t.eco, d})
            if (f)
                f->maxSpeedKmh = std::max({f->maxSpeedKmh, e.Predkosc, e.VMax});
        if (i > 0) {
            const EventRecord &p = ev[i - 1];
            EcoTruth *dp = of(driverAtWheel(t, p));
            const double span = e.Czas - p.Czas;
            const std::int64_t sec = std::llround(span * 86400.0);
            const std::int64_t dd = std::int64_t(e.Licznik2) - p.Licznik2;
            for (EcoTruth *f : {&t.eco, dp}) {
                if (!f)
                    continue;
                f->distanceM += dd;
                // a jump of the counter is no fuel burnt
                if (!(e.Flagi1 & flag1::FuelCounterJump))
                    f->fuelUsedL += (e.LicznikPaliwa - p.LicznikPaliwa) / 10.0;
                f->accelerationSeconds += e.Licznik492;
                f->brakingSeconds += e.Licznik494;
                if (after[i - 1]) {
                    f->drivingDays += span;
                    f->drivingSeconds += sec;
                    f->bandSeconds[p.PrzedzialPredkosci & 3] += sec;
                    f->bandMetres[p.PrzedzialPredkosci & 3] += dd;
                    f->rpmClassSeconds[p.KategoriaB <= 5 ? p.KategoriaB : 0] += sec;
                }
                if (p.Wejscia & 1)
                    f->ignitionDays += span;
                if (p.Wejscia & brakeBit)
                    f->footBrakeDays += span;
                if (p.Wejscia & absBit)
                    f->absDays += span;
                if (p.Wejscia & throttleBit)
                    f->throttleDistanceM += dd;
                if (p.Wejscia & cruiseBit) {
                    f->cruiseDays += span;
                    if (p.KategoriaB > 1)
                        f->cruiseDistanceM += dd;
                }
            }
            const std::uint32_t bits[3] = {brakeBit, absBit, throttleBit};
            for (std::size_t k = 0; k < 3; ++k) {
                if (!(e.Flagi2 & bits[k]))
                    continue;
                if (e.Wejscia & bits[k]) {
                    pressStart[k] = e.Czas;
                    continue;
                }
                if (pressStart[k] < 0)
                    continue;
                EcoTruth *dk = of(driverAtWheel(t, ev[i - 1]));
                const std::int64_t s = std::llround((e.Czas - pressStart[k]) * 86400.0);
                for (EcoTruth *f : {&t.eco, dk}) {
                    if (!f)
                        continue;
                    if (k == 0)
                        ++f->footBrakePresses;
                    else if (k == 1)
                        ++f->absPresses;
                    else if (s <= 5) {
                        ++f->throttleShortPresses;
                        f->throttleShortSeconds += s;
                    } else {
                        ++f->throttleLongPresses;
                        f->throttleLongSeconds += s;
                    }
                }
                pressStart[k] = -1;
            }
        } else if (e.Flagi2 & e.Wejscia & brakeBit) {
            pressStart[0] = e.Czas;
        }
        const bool last = i + 1 == ev.size();
        if ((e.Flagi1 & flag1::RpmClass) || last) {
            if (idleHeld >= 0) {
                const EventRecord &h = ev[std::size_t(idleHeld)];
                if (h.Obroty >= 1 && h.Obroty <= 899)
                    for (EcoTruth *f : {&t.eco, of(driverAtWheel(t, h))})
                        if (f)
                            f->idleDays += e.Czas - h.Czas;
            }
            idleHeld = (e.Flagi1 & flag1::RpmClass) ? std::ptrdiff_t(i) : -1;
        }
    }
}

// The rides of the day's drives (RideTruth) from the day's events: an interval between two events
// counts for the drive its first event lies in.
void recordRides(VehicleDay &vd)
{
    const std::vector<EventRecord> &ev = vd.events;
    DayTruth &t = vd.truth;
    t.rides.clear();
    const std::vector<bool> after = driveStateAfter(ev);
    const auto begunIn = [](const auto &runs, double from, double to) {
        int n = 0;
        for (const auto &r : runs)
            n += r.start >= from && r.start <= to;
        return n;
    };
    for (const DriveTruth &d : t.drives) {
        RideTruth r;
        r.start = d.start;
        r.end = d.end;
        r.distanceM = d.distanceM;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const EventRecord &e = ev[i];
            if (e.Czas < d.start || e.Czas > d.end)
                continue;
            r.maxSpeedKmh = std::max({r.maxSpeedKmh, e.Predkosc, e.VMax});
            r.maxRpm = std::max({r.maxRpm, e.Obroty, e.ObrotyMax});
            if (i + 1 == ev.size() || !after[i] || ev[i + 1].Czas > d.end)
                continue;
            const EventRecord &n = ev[i + 1];
            const std::int64_t sec = std::llround((n.Czas - e.Czas) * 86400.0);
            if (e.KategoriaB >= 1 && e.KategoriaB <= 5) {
                r.rpmClassSeconds[e.KategoriaB] += sec;
                r.rpmDataSeconds += sec;
            }
            const auto count = [&](int seconds, int &normal, int &aggressive) {
                if (seconds <= 0)
                    return;
                if (sec > 0 && std::int64_t(seconds) * 60 >= kAggressiveSecondsPerMinute * sec)
                    ++aggressive;
                else
                    ++normal;
            };
            count(n.Licznik494, r.normalBrakings, r.aggressiveBrakings);
            count(n.Licznik492, r.normalAccelerations, r.aggressiveAccelerations);
        }
        r.speedings = begunIn(t.speedAlarms, d.start, d.end);
        r.brakeUses = begunIn(t.footBrakeOn, d.start, d.end);
        r.absActivations = begunIn(t.absOn, d.start, d.end);
        t.rides.push_back(r);
    }
}

void applyTestSwitches(std::uint32_t seed, const VehicleSpec &v, int day, VehicleDay &vd)
{
    const TestSwitches &sw = v.tests;
    DayTruth &t = vd.truth;
    std::vector<EventRecord> &ev = vd.events;
    const auto hash = [&](std::uint64_t what, double when) {
        return hashOf(seed, TagTestSwitch, static_cast<std::uint64_t>(v.index), what,
                      static_cast<std::uint64_t>(std::llround(when * 86400.0)));
    };
    if (sw.countedEvents) {
        for (const StopTruth &st : t.stops) {
            EventRecord *e = st.kind == StopKind::Customer ? eventAt(ev, st.start) : nullptr;
            if (!e || (e->Flagi1 & flag1::Coded))
                continue;
            const int pallets = 1 + static_cast<int>(hash(1, st.start) % 24);
            const std::string text = "Rozładunek [" + std::to_string(pallets) + "] palet";
            e->Flagi1 |= flag1::Coded;
            e->KodZdarzenia = kCountedEventCode;
            e->TekstZdarzenia = toCp1250(text);
            t.countedEvents.push_back({e->Czas, kCountedEventCode, pallets, text});
        }
    }
    if (sw.codeReadings)
        addCodeReadings(seed, v, t, ev);
    if (sw.odometerJumpDay >= 0 && day >= sw.odometerJumpDay)
        for (EventRecord &e : ev)
            for (std::int32_t *c : {&e.Licznik1, &e.Licznik2, &e.Licznik3})
                *c += static_cast<std::int32_t>(sw.odometerJumpM);
    if (sw.odometerLoss && t.working && !t.drives.empty() && !ev.empty()) {
        const DriveTruth &d = t.drives.front();
        const double until = d.start + (d.end - d.start) / 2;
        std::int32_t lost = 0;
        std::int32_t previous = ev.front().Licznik2; // the counter as driven, before any loss
        for (EventRecord &e : ev) {
            const std::int32_t driven = e.Licznik2;
            if (e.Czas > d.start && e.Czas <= until && driven > previous) {
                e.Flagi1 |= flag1::OdometerLost;
                e.DystansNaMagnesie = driven - previous;
                lost += driven - previous;
            }
            previous = driven;
            e.Licznik2 = driven - lost;
        }
        t.odometerLossM = lost;
    }
    if (sw.ignitionGaps && t.working && !t.night && !ev.empty()) {
        // the day's last switching off, with nothing but the parked reports after it
        int off = -1;
        for (int i = static_cast<int>(ev.size()) - 1; i >= 0 && off < 0; --i) {
            const EventRecord &e = ev[static_cast<std::size_t>(i)];
            if ((e.Flagi2 & 1u) && !(e.Wejscia & 1))
                off = i;
        }
        const double t1 = off >= 0 ? ev[static_cast<std::size_t>(off)].Czas : 0;
        const double t2 = t1 + 20 * 60 * kSecond, t3 = t2 + 40 * 60 * kSecond;
        bool parked = off >= 0 && t3 < day + 1 - 60 * kSecond;
        for (std::size_t i = static_cast<std::size_t>(off + 1); parked && i < ev.size(); ++i)
            parked = !(ev[i].Wejscia & 1) && !(ev[i].Flagi1 & (flag1::Driving | flag1::GapBegin));
        if (parked) {
            EventRecord on = ev[static_cast<std::size_t>(off)];
            on.Czas = on.CzasDo = t2;
            on.CzasOd = t1;
            on.Flagi1 = (on.Flagi1 & flag1::HomeCountry) | flag1::GapBegin;
            on.Flagi2 = 1u; // the ignition line changed: switched on
            on.Flagi3 = 0;
            on.Wejscia |= 1;
            on.KodZdarzenia = 0;
            on.TekstZdarzenia.clear();
            EventRecord back = on;
            back.Czas = back.CzasDo = back.CzasOd = t3;
            back.Flagi1 = (on.Flagi1 & flag1::HomeCountry) | flag1::GapBegin | flag1::GapEnd;
            back.Flagi2 = 0; // the switching off fell into the gap
            back.Wejscia &= ~1;
            std::vector<EventRecord> rest;
            for (std::size_t i = static_cast<std::size_t>(off + 1); i < ev.size(); ++i)
                if (ev[i].Czas > t3)
                    rest.push_back(std::move(ev[i]));
            ev.resize(static_cast<std::size_t>(off + 1));
            ev.push_back(std::move(on));
            ev.push_back(std::move(back));
            if (!rest.empty())
                rest.front().CzasOd = t3;
            for (EventRecord &e : rest)
                ev.push_back(std::move(e));
            t.gaps.push_back({t2, t3});
            t.ignitionGap = t2;
            ++t.ignitionOnCount;
        }
    }
    if (std::find(sw.silentDays.begin(), sw.silentDays.end(), day) != sw.silentDays.end()) {
        ev.clear();
        t.gaps.assign(1, GapTruth{double(day), double(day + 1)});
    }
}

} // namespace

std::vector<bool> driveStateAfter(const std::vector<EventRecord> &ev)
{
    std::vector<bool> out(ev.size());
    bool driving = false;
    for (std::size_t i = 0; i < ev.size(); ++i) {
        if (ev[i].Flagi1 & flag1::DriveStated)
            driving = ev[i].Flagi1 & flag1::Driving;
        out[i] = driving;
    }
    return out;
}

std::shared_ptr<const VehicleDay> FleetModel::generate(int vi, int day) const
{
    if (isFarmMachine(vi))
        return m_farm->generate(vi - m_firstFarmMachine, day);
    if (dispenserNumber(vi) >= 0)
        return m_dispensers->generate(*this, dispenserNumber(vi), day);
    auto p = plan(vi, day);
    const VehicleSpec &v = m_vehicles[static_cast<std::size_t>(vi)];
    const FuelModel fm = fuelModelOf(m_seed, v);
    auto vd = std::make_shared<VehicleDay>();
    vd->truth = p->truth;
    if (day < kStartDay)
        return vd; // the device was not fitted yet
    const auto styleOf = [this](std::int32_t driverId) { return drivingStyle(driverId); };
    const auto speedingOf = [&](const DayPlan &dp) {
        SpeedingShares s;
        s.plan = &dp.truth;
        s.driver = styleRates(drivingStyle(dp.truth.driver)).speedingShare;
        s.coDriver = dp.truth.coDriver != 0
                             ? styleRates(drivingStyle(dp.truth.coDriver)).speedingShare
                             : s.driver;
        return s;
    };
    // the end of last night's tour, then this day's own events from where it ended
    int resume = -1;
    if (day > kStartDay && nightTourWanted(m_seed, v, day - 1)) {
        auto before = plan(vi, day - 1);
        if (const int end = nightEnd(*before); end > 0) {
            vd->events.reserve(700);
            for (EventRecord &e :
                 planEvents(v, *before, fm, m_seed, kDaySeconds + end, speedingOf(*before)))
                if (e.Czas >= day)
                    vd->events.push_back(std::move(e));
            resume = end;
            // the co-driver's turn of last night's tour goes on over its events of this day
            vd->truth.coDriverTurns.insert(vd->truth.coDriverTurns.begin(),
                                           before->truth.coDriverTurns.begin(),
                                           before->truth.coDriverTurns.end());
        }
    }
    if (resume < 0) {
        // most days: the events go straight where they are kept
        planEventsInto(v, *p, fm, m_seed, kDaySeconds - 1, speedingOf(*p), vd->events);
    } else {
        for (EventRecord &e : planEvents(v, *p, fm, m_seed, kDaySeconds - 1, speedingOf(*p)))
            if (e.Czas > day + resume * kSecond)
                vd->events.push_back(std::move(e));
    }
    recordMarks(vd->events, vd->truth);
    addAuxiliaryInputs(v, *vd);
    addEcoDriving(m_seed, v, day, styleOf, *vd);
    applyTestSwitches(m_seed, v, day, *vd);
    if (vi == m_counterRestart.vehicleIndex && day == m_counterRestart.day)
        restartCounter(*vd);
    if (vi == m_canJump.vehicleIndex && day == m_canJump.day)
        jumpFuelCounter(*vd, kCanJumpTenths);
    if (vi == m_canJump.vehicleIndex && day == m_canJump.day + 1)
        jumpFuelCounterBack(*vd, kCanJumpTenths);
    markRpmClasses(v, vd->events);
    recordEco(*vd);
    recordRides(*vd);
    return vd;
}

DrivingStyle FleetModel::drivingStyle(std::int32_t driverId) const
{
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_styles.find(driverId); it != m_styles.end())
            return it->second;
    }
    const double u = unit(hashOf(m_seed, TagStyle, static_cast<std::uint64_t>(driverId)));
    return u < 1.0 / 3 ? DrivingStyle::Calm : u < 2.0 / 3 ? DrivingStyle::Normal
                                                          : DrivingStyle::Aggressive;
}

void FleetModel::setDrivingStyle(std::int32_t driverId, DrivingStyle style)
{
    std::lock_guard lock(m_mutex);
    m_styles[driverId] = style;
    // any vehicle may have had him on a day: every generated day is made anew
    m_days.clear();
    m_dayOrder.clear();
    m_cachedEvents = 0;
}

EcoTruth &EcoTruth::operator+=(const EcoTruth &o)
{
    drivingDays += o.drivingDays;
    drivingSeconds += o.drivingSeconds;
    distanceM += o.distanceM;
    accelerationSeconds += o.accelerationSeconds;
    brakingSeconds += o.brakingSeconds;
    footBrakeDays += o.footBrakeDays;
    absDays += o.absDays;
    footBrakePresses += o.footBrakePresses;
    absPresses += o.absPresses;
    throttleShortPresses += o.throttleShortPresses;
    throttleLongPresses += o.throttleLongPresses;
    throttleShortSeconds += o.throttleShortSeconds;
    throttleLongSeconds += o.throttleLongSeconds;
    throttleDistanceM += o.throttleDistanceM;
    cruiseDays += o.cruiseDays;
    cruiseDistanceM += o.cruiseDistanceM;
    for (std::size_t b = 0; b < bandSeconds.size(); ++b) {
        bandSeconds[b] += o.bandSeconds[b];
        bandMetres[b] += o.bandMetres[b];
    }
    maxSpeedKmh = std::max(maxSpeedKmh, o.maxSpeedKmh);
    for (std::size_t c = 0; c < rpmClassSeconds.size(); ++c)
        rpmClassSeconds[c] += o.rpmClassSeconds[c];
    idleDays += o.idleDays;
    ignitionDays += o.ignitionDays;
    fuelUsedL += o.fuelUsedL;
    return *this;
}

EcoTruth FleetModel::ecoTruth(int vi, int firstDay, int lastDay) const
{
    EcoTruth out;
    for (int d = std::max(firstDay, kStartDay); d <= lastDay; ++d)
        out += day(vi, d)->truth.eco;
    return out;
}

EcoTruth FleetModel::ecoTruthOfDriver(std::int32_t driverId, int firstDay, int lastDay,
                                      int vehicleIndex) const
{
    // the vehicles he may drive: his own, and the truck he relieves
    std::vector<int> candidates;
    if (auto it = m_byDriver.find(driverId); it != m_byDriver.end()) {
        candidates.push_back(it->second);
        if (it->second == m_reliefDriverTruck && m_relievedTruck >= 0)
            candidates.push_back(m_relievedTruck);
    }
    EcoTruth out;
    for (const int vi : candidates) {
        if (vehicleIndex >= 0 && vi != vehicleIndex)
            continue;
        for (int d = std::max(firstDay, kStartDay); d <= lastDay; ++d)
            for (const auto &[id, f] : day(vi, d)->truth.ecoByDriver)
                if (id == driverId)
                    out += f;
    }
    return out;
}

void FleetModel::setTestSwitches(int vi, const TestSwitches &switches)
{
    std::lock_guard lock(m_mutex);
    if (vi < 0 || vi >= static_cast<int>(m_vehicles.size()))
        return;
    m_vehicles[static_cast<std::size_t>(vi)].tests = switches;
    for (auto it = m_days.begin(); it != m_days.end();) {
        if (it->first.vehicle == vi) {
            m_cachedEvents -= it->second.first->events.size();
            m_dayOrder.erase(it->second.second);
            it = m_days.erase(it);
        } else {
            ++it;
        }
    }
}

VehicleLimits FleetModel::limits(const VehicleSpec &v)
{
    VehicleLimits l;
    switch (v.kind) {
    case VehicleKind::Truck:
        l.maxKmh = 90;
        l.maxRpm = 2500;
        l.idleRpm = 800;
        l.lowRpm = 1100;
        l.highRpm = 1450;
        break;
    case VehicleKind::Van:
        l.maxKmh = 120;
        l.maxRpm = 4000;
        l.idleRpm = 1000;
        l.lowRpm = 1850;
        l.highRpm = 2800;
        break;
    case VehicleKind::Car:
        l.maxKmh = 140;
        l.maxRpm = 5000;
        l.idleRpm = 1000;
        l.lowRpm = 1720;
        l.highRpm = 2650;
        break;
    case VehicleKind::Farm:
        // idle below 900 rpm
        l.maxKmh = 40;
        l.maxRpm = 2300;
        l.idleRpm = 899;
        l.lowRpm = 1300;
        l.highRpm = 1950;
        break;
    case VehicleKind::Dispenser: // never driven: the car's limits stand
        l.maxKmh = 140;
        l.maxRpm = 5000;
        l.idleRpm = 1000;
        l.lowRpm = 1720;
        l.highRpm = 2650;
        break;
    }
    l.maxTemperature = v.setpoint1 + 5;
    return l;
}

PeriodFigures FleetModel::figures(int vi, double from, double to) const
{
    PeriodFigures f;
    if (!(to > from) || dispenserNumber(vi) >= 0)
        return f; // a dispenser never drives
    if (isFarmMachine(vi)) {
        // from the machine's events: the ignition and the drive state in force after each
        std::vector<EventRecord> ev;
        events(vi, from - 1, to, to, ev);
        for (std::size_t i = 0; i + 1 < ev.size(); ++i) {
            const double a = std::max(from, ev[i].Czas), b = std::min(to, ev[i + 1].Czas);
            if (!(b > a))
                continue;
            if (ev[i].Wejscia & 1)
                f.ignitionSeconds += (b - a) * 86400.0;
            if (ev[i].Flagi1 & flag1::Driving) {
                f.drivingSeconds += (b - a) * 86400.0;
                const double share = (b - a) / (ev[i + 1].Czas - ev[i].Czas);
                f.distanceM += std::llround((ev[i + 1].Licznik2 - ev[i].Licznik2) * share);
            }
        }
        return f;
    }
    for (int d = std::max(kStartDay, dayNumber(from) - 1); d <= dayNumber(to); ++d) {
        auto p = plan(vi, d);
        for (const Segment &s : p->segs) {
            if (s.kind == SegKind::Parked)
                continue;
            const double a = std::max(from, d + s.t0 * kSecond);
            const double b = std::min(to, d + s.t1 * kSecond);
            if (!(b > a))
                continue;
            f.ignitionSeconds += (b - a) * 86400.0;
            if (s.kind != SegKind::Drive)
                continue;
            f.drivingSeconds += (b - a) * 86400.0;
            const double sa = (a - d) * 86400.0 - s.t0, sb = (b - d) * 86400.0 - s.t0;
            f.distanceM += std::llround(drivenBy(*p, s, sb)) - std::llround(drivenBy(*p, s, sa));
        }
    }
    // abroad from each crossing out to the next crossing home, as the events state it (a weekend
    // tour stays abroad from Friday to Monday: a crossing out up to four days before the period
    // counts, and the crossing home is looked for up to four days on)
    constexpr int kLongestStayDays = 4;
    // only a day whose plan (or last night's tour) has a place abroad crosses the border: the
    // events are made for those days alone
    const auto abroadIn = [&](int d) {
        if (d < kStartDay)
            return false;
        const std::shared_ptr<const DayPlan> p = plan(vi, d);
        return std::any_of(p->places.begin(), p->places.end(),
                           [](const Place &pl) { return pl.foreign >= 0; });
    };
    const auto bordersOf = [&](int d) -> std::vector<BorderTruth> {
        if (!abroadIn(d) && !abroadIn(d - 1))
            return {};
        return day(vi, d)->truth.borders;
    };
    for (int d = std::max(kStartDay, dayNumber(from) - kLongestStayDays); d <= dayNumber(to); ++d)
        for (const BorderTruth &bt : bordersOf(d)) {
            if (!bt.leaving || bt.time >= to)
                continue;
            double back = bt.time + kLongestStayDays + 1;
            bool found = false;
            for (int e = d; e <= d + kLongestStayDays && !found; ++e)
                for (const BorderTruth &h : bordersOf(e))
                    if (!h.leaving && h.time > bt.time) {
                        back = h.time;
                        found = true;
                        break;
                    }
            const double a = std::max(from, bt.time), b = std::min(to, back);
            if (b > a)
                f.abroadSeconds += (b - a) * 86400.0;
        }
    return f;
}

std::shared_ptr<const VehicleDay> FleetModel::day(int vi, int dayNumber) const
{
    const DayKey key{vi, dayNumber};
    {
        std::lock_guard lock(m_mutex);
        auto it = m_days.find(key);
        if (it != m_days.end()) {
            m_dayOrder.splice(m_dayOrder.end(), m_dayOrder, it->second.second);
            return it->second.first;
        }
    }
    auto vd = generate(vi, dayNumber);
    std::lock_guard lock(m_mutex);
    auto found = m_days.find(key);
    if (found != m_days.end())
        return found->second.first; // another thread was quicker; same bytes anyway
    m_dayOrder.push_back(key);
    m_days.emplace(key, std::make_pair(vd, std::prev(m_dayOrder.end())));
    m_cachedEvents += vd->events.size();
    while (m_cachedEvents > kMaxCachedEvents && m_days.size() > 1) {
        auto oldest = m_days.find(m_dayOrder.front());
        m_cachedEvents -= oldest->second.first->events.size();
        m_days.erase(oldest);
        m_dayOrder.pop_front();
    }
    return vd;
}

DayTruth FleetModel::truth(int vi, int dayNumber) const
{
    return plan(vi, dayNumber)->truth;
}

std::vector<RoadCardTruth> FleetModel::roadCards(int vi, int fromDay, int toDay) const
{
    std::vector<RoadCardTruth> out;
    const VehicleSpec &v = m_vehicles[static_cast<std::size_t>(vi)];
    if (!v.terminal)
        return out;
    for (int d = std::max(fromDay, kStartDay); d <= toDay; ++d) {
        const DayTruth t = truth(vi, d);
        if (!t.working || t.drives.empty())
            continue;
        RoadCardTruth c;
        c.day = d;
        c.start = t.firstIgnition;
        c.end = t.lastIgnitionOff;
        const std::int64_t jump
                = v.tests.odometerJumpDay >= 0 && d >= v.tests.odometerJumpDay ? v.tests.odometerJumpM
                                                                              : 0;
        c.counterStartM = t.odometerStartM + jump;
        c.counterEndM = t.odometerEndM + jump;
        c.distanceM = t.odometerEndM - t.odometerStartM;
        // loaded until the last customer's report, and before any report
        std::int64_t emptyFrom = -1;
        for (const LoadStateTruth &l : t.loadStates)
            emptyFrom = l.loaded ? -1 : l.odometerM;
        c.emptyM = emptyFrom >= 0 ? t.odometerEndM - emptyFrom : 0;
        c.loadedM = c.distanceM - c.emptyM;
        for (const std::int32_t id : {t.driver, t.coDriver})
            if (id != 0)
                c.drivers.push_back(id);
        c.refuels = t.refuels;
        out.push_back(std::move(c));
    }
    return out;
}

void FleetModel::events(int vi, double from, double to, double now,
                        std::vector<EventRecord> &out) const
{
    const double last = std::min(to, now);
    if (last < from)
        return;
    const int d0 = std::max(dayNumber(from), kStartDay);
    const int d1 = dayNumber(last);
    for (int d = d0; d <= d1; ++d) {
        auto vd = day(vi, d);
        for (const EventRecord &e : vd->events)
            if (e.Czas >= from && e.Czas <= last)
                out.push_back(e);
    }
}

std::optional<EventRecord> FleetModel::currentEvent(int vi, double now) const
{
    const int d = dayNumber(now);
    if (d < kStartDay)
        return std::nullopt;
    // the last record of the generated days up to now (last night's tour goes on in the day's
    // own): the eco-driving inputs, the engine-speed classes and the heater's and the
    // generator's switchings are records of the generated day only
    std::optional<EventRecord> found;
    for (int dd : {d - 1, d})
        if (dd >= kStartDay)
            for (const EventRecord &e : day(vi, dd)->events)
                if (e.Czas <= now)
                    found = e;
    return found;
}

const DriverSpec *FleetModel::driverAt(int vi, double when) const
{
    auto e = currentEvent(vi, when);
    if (!e || e->Id[0] == 0)
        return nullptr;
    return driverById(e->Id[0]);
}

const DriverSpec *FleetModel::driverById(std::int32_t driverId) const
{
    const auto it = m_byDriver.find(driverId);
    if (it == m_byDriver.end())
        return nullptr;
    for (const DriverSpec &d : m_vehicles[static_cast<std::size_t>(it->second)].drivers)
        if (d.id == driverId)
            return &d;
    return nullptr;
}

bool FleetModel::isReliefDay(int day) const
{
    return m_reliefDriverTruck >= 0 && reliefFriday(day);
}

int FleetModel::crewTruck() const
{
    for (const VehicleSpec &v : m_vehicles)
        if (v.kind == VehicleKind::Truck && v.drivers.size() == 2)
            return v.index;
    return -1;
}

int FleetModel::crewHome(int vi, int day) const
{
    const VehicleSpec &v = m_vehicles[static_cast<std::size_t>(vi)];
    return v.relievedBy >= 0 && reliefFriday(day) ? v.relievedBy : vi;
}

int FleetModel::vehicleDrivenBy(int home, int day) const
{
    const VehicleSpec &v = m_vehicles[static_cast<std::size_t>(home)];
    if (inReliefPair(v) && reliefFriday(day))
        return v.relievesTruck; // -1 for the relieved truck's driver: his day off
    return Planner(m_seed, v).works(day) ? home : -1;
}

std::pair<std::int32_t, std::int32_t> FleetModel::crewOfDay(int vi, int day) const
{
    if (vi < 0 || static_cast<std::size_t>(vi) >= m_vehicles.size()
        || !Planner(m_seed, m_vehicles[static_cast<std::size_t>(vi)]).works(day))
        return {0, 0};
    const std::vector<DriverSpec> &crew
            = m_vehicles[static_cast<std::size_t>(crewHome(vi, day))].drivers;
    return {crew.empty() ? 0 : crew[0].id, crew.size() > 1 ? crew[1].id : 0};
}

std::vector<ActivityChange> FleetModel::activityTimelineOfDriver(std::int32_t driverId,
                                                                 int day) const
{
    const auto it = m_byDriver.find(driverId);
    if (it == m_byDriver.end())
        return {};
    const int driven = vehicleDrivenBy(it->second, day);
    if (driven < 0 || m_vehicles[static_cast<std::size_t>(driven)].kind != VehicleKind::Truck)
        return {};
    return activityChanges(driven, day);
}

std::vector<DriverStint> FleetModel::driverStints(std::int32_t driverId, int firstDay,
                                                  int lastDay) const
{
    std::vector<DriverStint> out;
    const auto it = m_byDriver.find(driverId);
    if (it == m_byDriver.end())
        return out;
    for (int d = std::max(firstDay, kStartDay); d <= lastDay; ++d) {
        const int driven = vehicleDrivenBy(it->second, d);
        if (driven < 0)
            continue;
        const std::shared_ptr<const DayPlan> p = plan(driven, d);
        if (p->truth.working && p->truth.firstIgnition > 0)
            out.push_back({driven, d, p->truth.firstIgnition, p->truth.lastIgnitionOff});
    }
    return out;
}

std::vector<CountryStay> FleetModel::countryStays(std::int32_t driverId, int firstDay,
                                                  int lastDay) const
{
    std::vector<CountryStay> stays;
    std::vector<EventRecord> ev;
    for (const DriverStint &st : driverStints(driverId, firstDay, lastDay)) {
        ev.clear();
        events(st.vehicleIndex, st.from, st.to, st.to, ev);
        for (const EventRecord &e : ev) {
            if (stays.empty() || stays.back().country != e.CKR) {
                if (!stays.empty())
                    stays.back().exit = e.Czas;
                stays.push_back({e.CKR, e.Czas, e.Czas, {}});
            }
            CountryStay &c = stays.back();
            c.exit = e.Czas;
            if (std::find(c.vehicles.begin(), c.vehicles.end(), st.vehicleIndex)
                == c.vehicles.end())
                c.vehicles.push_back(st.vehicleIndex);
        }
    }
    return stays;
}

std::vector<DriverDayTruth> FleetModel::driverDays(std::int32_t driverId, int firstDay,
                                                   int lastDay) const
{
    std::vector<DriverDayTruth> out;
    std::vector<EventRecord> ev;
    for (const DriverStint &st : driverStints(driverId, firstDay, lastDay)) {
        DriverDayTruth t;
        t.day = st.day;
        t.vehicleIndex = st.vehicleIndex;
        t.from = st.from;
        t.to = st.to;
        t.distanceM = figures(st.vehicleIndex, st.from, st.to).distanceM;
        // his driving: the intervals between events he is at the wheel of, with the drive state
        ev.clear();
        events(st.vehicleIndex, st.from, st.to, st.to, ev);
        const std::vector<bool> driving = driveStateAfter(ev);
        for (int d = st.day; d <= dayNumber(st.to); ++d) {
            const std::shared_ptr<const VehicleDay> vd = day(st.vehicleIndex, d);
            for (std::size_t i = 0; i + 1 < ev.size(); ++i) {
                if (dayNumber(ev[i].Czas) != d || !driving[i]
                    || driverAtWheel(vd->truth, ev[i]) != driverId)
                    continue;
                const std::int64_t sec = std::llround((ev[i + 1].Czas - ev[i].Czas) * 86400.0);
                t.drivingSeconds += sec;
                if (dayOfWeekMonday1(d) >= 6)
                    t.weekendDrivingSeconds += sec;
            }
            for (const MessageTruth &m : vd->truth.activities)
                if (m.time >= st.from && m.time <= st.to)
                    t.activities.push_back(m);
            for (const MessageTruth &m : vd->truth.messages)
                if (m.code == kStatusMessageCode && m.time >= st.from && m.time <= st.to)
                    t.activities.push_back(m);
        }
        // the slot of his card in the tachograph word, change by change, over the stint
        const std::vector<ActivityChange> changes = activityTimelineOfDriver(driverId, st.day);
        for (std::size_t k = 0; k < changes.size(); ++k) {
            const ActivityChange &c = changes[k];
            const double a = std::max(c.time, st.from);
            const double b = std::min(k + 1 < changes.size() ? changes[k + 1].time : st.to, st.to);
            if (!(b > a))
                continue;
            int state = 0; // rest, or no card in
            if (c.driver == driverId && c.driverOn)
                state = c.activity1;
            else if (c.coDriver == driverId && c.coDriverOn)
                state = 1;
            const std::int64_t sec = std::llround((b - a) * 86400.0);
            if (state != 0)
                t.tachoWorkSeconds += sec;
            if (state == 3)
                t.tachoDrivingSeconds += sec;
        }
        std::stable_sort(
                t.activities.begin(), t.activities.end(),
                [](const MessageTruth &a, const MessageTruth &b) { return a.time < b.time; });
        out.push_back(std::move(t));
    }
    return out;
}

double sightingMoment(const CardInsertion &c)
{
    return dayNumber(c.last) > dayNumber(c.time) ? std::floor(c.last) : c.time;
}

std::vector<CardInsertion> FleetModel::lastCardInsertions(int vi, double now, int days) const
{
    std::vector<CardInsertion> found;
    const VehicleSpec &v = m_vehicles[static_cast<std::size_t>(vi)];
    // the drivers the vehicle can have: once each is found, days further back change nothing
    const std::size_t possible = v.drivers.size() + (v.relievedBy >= 0 ? 1 : 0);
    const int today = dayNumber(now);
    for (int d = today; d > today - days && d >= kStartDay && found.size() < possible; --d) {
        const std::shared_ptr<const DayPlan> p = plan(vi, d);
        const DayTruth &t = p->truth;
        if (!t.working || t.firstIgnition <= 0 || t.firstIgnition > now)
            continue;
        for (const auto &[id, slot] : {std::pair{t.driver, 1}, std::pair{t.coDriver, 2}})
            if (id != 0
                && std::none_of(found.begin(), found.end(),
                                [id = id](const CardInsertion &c) { return c.driver == id; }))
                found.push_back({id, slot, t.firstIgnition,
                                 std::min(std::max(t.lastIgnitionOff, t.firstIgnition), now)});
    }
    std::vector<CardInsertion> out;
    for (const DriverSpec &own : v.drivers)
        for (const CardInsertion &c : found)
            if (c.driver == own.id)
                out.push_back(c);
    for (const CardInsertion &c : found)
        if (std::none_of(out.begin(), out.end(),
                         [&](const CardInsertion &o) { return o.driver == c.driver; }))
            out.push_back(c);
    return out;
}

std::vector<DrivingUseTruth> FleetModel::drivingUse(int vi, double from, double to) const
{
    std::vector<DrivingUseTruth> out;
    if (vi < 0 || static_cast<std::size_t>(vi) >= m_vehicles.size()
        || !m_vehicles[static_cast<std::size_t>(vi)].businessInput || !(to > from))
        return out;
    for (int d = dayNumber(from); d <= dayNumber(to); ++d)
        for (const DrivingUseTruth &r : plan(vi, d)->truth.drivingUse) {
            const double a = std::max(r.start, from), b = std::min(r.end, to);
            if (!(b > a))
                continue;
            if (!out.empty() && out.back().business == r.business && out.back().end >= a)
                out.back().end = b;
            else
                out.push_back({a, b, r.business});
        }
    return out;
}

DrivingTally FleetModel::drivingTally(int vi, double when) const
{
    DrivingTally t;
    const int today = dayNumber(when);
    if (today < kStartDay)
        return t;
    constexpr int kBreak = 45 * 60;
    auto p = plan(vi, today);
    const int sec = static_cast<int>(std::floor((when - today) * 86400.0 + 1e-6));
    int lastDriveEnd = -1;
    for (const Segment &s : p->segs) {
        if (s.kind != SegKind::Drive || s.t0 >= sec)
            continue;
        if (lastDriveEnd >= 0 && s.t0 - lastDriveEnd >= kBreak)
            t.sinceBreakSeconds = 0;
        const int end = std::min(s.t1, sec);
        t.todaySeconds += end - s.t0;
        t.sinceBreakSeconds += end - s.t0;
        lastDriveEnd = end;
    }
    if (lastDriveEnd >= 0 && lastDriveEnd < sec && sec - lastDriveEnd >= kBreak)
        t.sinceBreakSeconds = 0; // standing long enough now
    const int monday = today - (dayOfWeekMonday1(today) - 1);
    // the days before on whichever vehicle the day's driver drove
    const int home = crewHome(vi, today);
    const auto driven = [&](int d) -> std::int64_t {
        const int w = vehicleDrivenBy(home, d);
        return w < 0 ? 0 : plan(w, d)->truth.drivingSeconds;
    };
    t.weekSeconds = t.todaySeconds;
    for (int d = std::max(monday, kStartDay); d < today; ++d)
        t.weekSeconds += driven(d);
    t.twoWeeksSeconds = t.weekSeconds;
    for (int d = std::max(monday - 7, kStartDay); d < monday; ++d)
        t.twoWeeksSeconds += driven(d);
    return t;
}

} // namespace fleetsim

namespace fleetsim {

void FleetModel::queueDeviceReply(DeviceReply reply)
{
    std::lock_guard lock(m_deviceMutex);
    m_deviceReplies.push_back(std::move(reply));
}

std::vector<DeviceReply>
FleetModel::takeDeviceReplies(const std::function<bool(std::int32_t)> &sees)
{
    std::lock_guard lock(m_deviceMutex);
    std::vector<DeviceReply> taken, kept;
    for (DeviceReply &r : m_deviceReplies)
        (sees(r.sn) ? taken : kept).push_back(std::move(r));
    m_deviceReplies = std::move(kept);
    return taken;
}

void FleetModel::addTerminalMessage(TerminalMessage message)
{
    std::lock_guard lock(m_deviceMutex);
    m_terminalMessages.push_back(std::move(message));
    if (m_terminalMessages.size() > 1000)
        m_terminalMessages.erase(m_terminalMessages.begin());
}

std::vector<TerminalMessage> FleetModel::terminalMessages() const
{
    std::lock_guard lock(m_deviceMutex);
    return m_terminalMessages;
}

} // namespace fleetsim

namespace fleetsim {

namespace {

int upToMinute(int second)
{
    const int m = second >= 0 ? (second + 59) / 60 : -((-second) / 60);
    return m * 60;
}

} // namespace

FleetModel::DayEdges FleetModel::dayEdges(int vi, int day) const
{
    const DayKey key{vi, day};
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_edges.find(key); it != m_edges.end())
            return it->second;
    }
    const std::shared_ptr<const DayPlan> p = plan(vi, day);
    DayEdges e;
    e.working = p->working && p->segs.size() > 1;
    if (e.working) {
        e.start = p->segs[1].t0;
        e.end = p->segs.back().t0;
    }
    e.shortRestAfter = std::any_of(p->breaches.begin(), p->breaches.end(),
                                   [](const PlannedBreach &b) { return b.kind == 0; });
    std::lock_guard lock(m_mutex);
    if (m_edges.size() >= kMaxCachedEdges)
        m_edges.clear();
    m_edges.emplace(key, e);
    return e;
}

DayRules FleetModel::dayRules(int vi, int day) const
{
    DayRules rules;
    const VehicleSpec &v = m_vehicles[std::size_t(vi)];
    if (v.kind != VehicleKind::Truck || day <= kStartDay)
        return rules;
    const Planner planner(m_seed, v);
    if (!planner.works(day))
        return rules;
    // The rest since the driver's last working day: a daily rest of 11 hours after the day before,
    // a weekly rest of 45 hours over a day off (so that no rest needs making up later); over two
    // days off it is longer anyway. The last day's end may lie past its midnight, on a tour through
    // the night. The relief driver's last day may be on his other truck. The chain of plans looked
    // back at ends at two days off, a weekend mostly.
    const int home = crewHome(vi, day);
    std::optional<DayEdges> before;
    for (int k = day - 1; k >= day - 2 && k >= kStartDay; --k) {
        const int driven = vehicleDrivenBy(home, k);
        if (driven < 0)
            continue;
        const DayEdges last = dayEdges(driven, k);
        if (last.working)
            rules.earliestDepart
                    = upToMinute(last.end - (day - k) * kDaySeconds
                                 + (k == day - 1 ? kPlannedDailyRest : kPlannedWeeklyRest));
        if (k == day - 1) {
            before = last;
            if (last.working)
                rules.latestDepart = last.end - 3600;
        }
        break;
    }
    if (!v.hurried)
        return rules;
    const int phase = hurriedPhase(day);
    const int dow = dayOfWeekMonday1(day);
    if (phase == 1 && dow == hurriedWeekday(m_seed, v, day, 2))
        rules.workThrough = true;
    if (phase == 3 && dow == hurriedWeekday(m_seed, v, day, 1))
        rules.slowDay = true;
    if (phase == 5 && dow == hurriedWeekday(m_seed, v, day, 2))
        rules.length = kDaySeconds - 60 - kHurriedDailyRest;
    // the day after the short rest starts a minute before the 24 hours since the day before it
    // started are over
    if (phase == 5 && before && before->shortRestAfter)
        rules.fixedDepart = before->start - 60;
    if (phase == 7 && dow == 6)
        rules.endAt = kDaySeconds + kHurriedMonday - kHurriedWeeklyRest + kDaySeconds;
    if (phase == 0 && dow == 1)
        rules.fixedDepart = kHurriedMonday;
    if (phase <= 2 && dow == 5)
        rules.minEnd = kHurriedLateFriday;
    return rules;
}

std::vector<PlannedBreach> FleetModel::plannedBreaches(int vi, int firstDay, int lastDay) const
{
    std::vector<PlannedBreach> out;
    const VehicleSpec &v = m_vehicles[std::size_t(vi)];
    if (!v.hurried)
        return out;
    for (int d = std::max(firstDay, kStartDay); d <= lastDay; ++d) {
        const std::shared_ptr<const DayPlan> p = plan(vi, d);
        // the short daily rest shows with the start of the next day
        for (const PlannedBreach &b : p->breaches)
            if (b.kind != 0 || d < lastDay)
                out.push_back(b);
        // the Friday at the end of the third week after the weekly rest of 30 hours, seen when the
        // week closes on the Monday after
        if (hurriedPhase(d) == 2 && dayOfWeekMonday1(d) == 5 && p->working && d - 20 >= firstDay
            && d + 3 <= lastDay && plan(vi, d - 20)->weeklyRest30) {
            const auto last = std::find_if(p->segs.rbegin(), p->segs.rend(), [](const Segment &s) {
                return s.kind == SegKind::Drive;
            });
            if (last != p->segs.rend())
                out.push_back({10, d + last->t1 * kSecond, 0});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const PlannedBreach &a, const PlannedBreach &b) { return a.time < b.time; });
    return out;
}

std::vector<ActivityChange> FleetModel::activityTimeline(int vi, int day) const
{
    if (m_vehicles[std::size_t(vi)].kind != VehicleKind::Truck)
        return {};
    return activityChanges(vi, day);
}

std::vector<ActivityChange> FleetModel::driverTimeline(int vi, double from, double to) const
{
    std::vector<ActivityChange> t;
    // the day before: a tour through the night carries its changes past midnight
    for (int d = dayNumber(from) - 1; d <= dayNumber(to); ++d)
        for (const ActivityChange &c : activityChanges(vi, d))
            if (t.empty() || c.time > t.back().time)
                t.push_back(c);
    return t;
}

ActivitySeconds FleetModel::driverActivitySeconds(int vi, double from, double to) const
{
    ActivitySeconds a;
    if (!(to > from))
        return a;
    const std::vector<ActivityChange> t = driverTimeline(vi, from, to);
    auto add = [&a](int activity, double t0, double t1) {
        if (!(t1 > t0))
            return;
        const std::int64_t s = std::llround((t1 - t0) * 86400.0);
        switch (activity) {
        case 1:
            a.availability += s;
            break;
        case 2:
            a.work += s;
            break;
        case 3:
            a.driving += s;
            break;
        default:
            a.rest += s;
            break;
        }
    };
    int activity = 0;
    double at = from;
    for (const ActivityChange &c : t) {
        if (c.time >= to)
            break;
        if (c.time > at) {
            add(activity, at, c.time);
            at = c.time;
        }
        activity = c.driverOn ? c.activity1 : 0;
    }
    add(activity, at, to);
    // the rounding of the parts never makes them longer than the period
    const std::int64_t period = std::llround((to - from) * 86400.0);
    a.rest = std::max<std::int64_t>(0, a.rest - std::max<std::int64_t>(0, a.total() - period));
    return a;
}

DriverActivity FleetModel::driverActivityAt(int vi, double when) const
{
    DriverActivity a;
    // from the day before: a rest since yesterday evening starts there
    for (const ActivityChange &c : driverTimeline(vi, when - 1, when)) {
        if (c.time > when)
            break;
        const int activity = c.driverOn ? c.activity1 : 0;
        if (activity != a.activity || a.since == 0)
            a.since = c.time;
        a.activity = activity;
    }
    if (a.since == 0)
        a.since = when;
    return a;
}

std::vector<ActivityChange> FleetModel::activityChanges(int vi, int day) const
{
    std::vector<ActivityChange> out;
    if (day < kStartDay)
        return out;
    auto p = plan(vi, day);
    for (const Segment &s : p->segs) {
        // the same activities as the tachograph word the events of the segment carry
        ActivityChange c;
        c.time = p->day + s.t0 * kSecond;
        switch (s.kind) {
        case SegKind::Drive:
            c.driverOn = true;
            c.activity1 = 3;
            break;
        case SegKind::Idle:
            c.driverOn = true;
            c.activity1 = 2;
            break;
        case SegKind::Parked:
            c.driverOn = s.driverOn;
            c.activity1 = s.driverOn && !s.restStop ? 2 : 0;
            break;
        }
        if (p->truth.driver == 0)
            c.driverOn = false;
        if (!c.driverOn)
            c.activity1 = 0;
        c.coDriverOn = c.driverOn && p->truth.coDriver != 0;
        c.driver = c.driverOn ? p->truth.driver : 0;
        c.coDriver = c.coDriverOn ? p->truth.coDriver : 0;
        if (!out.empty() && out.back().activity1 == c.activity1 && out.back().driverOn == c.driverOn
            && out.back().coDriverOn == c.coDriverOn)
            continue;
        if (!out.empty() && c.time <= out.back().time)
            continue;
        out.push_back(c);
    }
    return out;
}

std::string simulatedPhone(std::uint32_t seed, int vehicleIndex, int driver)
{
    // prefixes of the Polish mobile networks
    static constexpr int kPrefixes[] = {501, 502, 505, 509, 510, 512, 513, 516, 530, 533, 535, 570,
                                        572, 600, 601, 602, 604, 605, 607, 660, 661, 664, 665, 691,
                                        693, 695, 697, 721, 730, 733, 785, 790, 880, 882, 883, 888};
    // three numbers a vehicle (its two drivers and its own); the last six digits step through all
    // million values, so that no two numbers share them
    const auto ordinal = static_cast<std::uint64_t>(3 * vehicleIndex + (driver < 0 ? 2 : driver));
    const std::uint64_t tail = (hashOf(seed, TagPhone) + ordinal * 7919) % 1000000;
    const int prefix = kPrefixes[hashOf(seed, TagPhone, ordinal) % std::size(kPrefixes)];
    char buf[16];
    std::snprintf(buf, sizeof buf, "48%03d%06llu", prefix, static_cast<unsigned long long>(tail));
    return buf;
}

std::uint64_t simulationHash(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d)
{
    return hashOf(a, b, c, d);
}

} // namespace fleetsim
