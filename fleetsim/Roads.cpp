/*
 * Builds a network of streets and roads from fixed tables and answers position and route questions
 * on it. The constructor makes the town grids, the foreign nodes, the roads, the shortest-way
 * trees and the search index, in that order, because each step reads what the earlier ones made.
 * Queries first turn coordinates into an edge and a distance along it; the path methods take such
 * positions and append points to a RoadPath. After the build the tables are only read, apart from
 * the store of town-to-town ways, which has its own lock.
 */
#include "fleetsim/Roads.h"

#include "fleetsim/Towns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <queue>
#include <shared_mutex>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_set>

namespace fleetsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthM = 6371000.0;
// About 111195 m. A degree of longitude is this times the cosine of the latitude.
constexpr double kMetresPerDegree = kEarthM * kPi / 180.0;
// Stands for "not reached". Sums with it stay infinite, so the shortest-way loops need no special
// case for missing links.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kIndexCell = 0.05; // degrees
constexpr double kRoadStepM
        = 500.0; // points of a road curve (its chords stay within a metre or two of it)
// At kRoadStepM between points a piece is up to about 8 km long, so it touches few index cells.
constexpr int kPieceLength = 16; // index pieces: this many segments of an edge
// road ways kept between legs: about 16 MB, the ways of some 1500 town pairs (all 7140 pairs of
// the fleet's towns would take 70 MB)
constexpr std::size_t kKeptWayPoints = 1 << 20;

// Mixes the bits of a number without keeping any state: the same input always gives the same
// output, which makes the network identical on each run. Changing a constant here would move
// streets and road curves.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result is at
// least 0 and below 1.
double unit(std::uint64_t h)
{
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// The towns beyond the border the corridors continue to, on their real crossings.
const std::vector<ForeignTown> kForeign = {
        {"Berlin", "DE", 52.5200, 13.4050, 3600},   {"Drezno", "DE", 51.0504, 13.7373, 560},
        {"Praga", "CZ", 50.0755, 14.4378, 1300},    {"Ostrawa", "CZ", 49.8347, 18.2820, 285},
        {"Żylina", "SK", 49.2231, 18.7394, 80},     {"Preszów", "SK", 48.9984, 21.2339, 88},
        {"Lwów", "UA", 49.8397, 24.0297, 720},      {"Brześć", "BY", 52.0976, 23.7341, 340},
        {"Kowno", "LT", 54.8985, 23.9036, 300},     {"Wilno", "LT", 54.6872, 25.2797, 590},
        {"Królewiec", "RU", 54.7104, 20.4522, 490},
};

// A corridor: its name and class, and the towns in order; "@lat,lon" is a point the road passes
// (a border crossing or a town it skirts), not a node.
struct Corridor
{
    const char *name;
    RoadClass cls;
    std::vector<const char *> stops;
};

// Each name must be in towns() or kForeign, otherwise nodeOf throws during the build. The order of
// the table matters: when two corridors join the same pair of towns directly, the earlier one
// makes the road and the later one is skipped.
const std::vector<Corridor> &corridors()
{
    using R = RoadClass;
    static const std::vector<Corridor> table = {
            {"A1",
             R::Motorway,
             {"Gdańsk", "Tczew", "Grudziądz", "Toruń", "Włocławek", "Kutno", "Stryków",
              "Piotrków Trybunalski", "Radomsko", "Częstochowa", "Gliwice", "Rybnik",
              "@49.9370,18.3980", "Ostrawa"}},
            {"A2",
             R::Motorway,
             {"Berlin", "@52.3360,14.6150", "Świebodzin", "Nowy Tomyśl", "Poznań", "Września",
              "Konin", "Stryków", "Łowicz", "Błonie", "Warszawa", "Siedlce", "Biała Podlaska",
              "@52.0780,23.6140", "Brześć"}},
            {"A4",
             R::Motorway,
             {"Drezno", "@51.1440,14.9750", "Legnica", "Wrocław", "Brzeg", "Opole", "Gliwice",
              "Katowice", "Kraków", "Tarnów", "Rzeszów", "Przemyśl", "@49.9550,23.0830", "Lwów"}},
            {"A6", R::Motorway, {"Berlin", "@53.3410,14.4260", "Szczecin"}},
            {"S1", R::Expressway, {"Katowice", "Bielsko-Biała", "@49.5000,18.9850", "Żylina"}},
            {"S3",
             R::Expressway,
             {"Świnoujście", "Szczecin", "Gorzów Wielkopolski", "Świebodzin", "Zielona Góra",
              "Lubin", "Legnica"}},
            {"S5",
             R::Expressway,
             {"Grudziądz", "Świecie", "Bydgoszcz", "Gniezno", "Poznań", "Leszno", "Wrocław"}},
            {"S6", R::Expressway, {"Szczecin", "Koszalin", "Słupsk", "Gdynia", "Gdańsk"}},
            {"S7",
             R::Expressway,
             {"Gdańsk", "Elbląg", "@53.6960,19.9650", "@52.6230,20.3770", "Warszawa", "Radom",
              "Kielce", "Kraków", "Zakopane"}},
            {"S8",
             R::Expressway,
             {"Wrocław", "Sieradz", "Piotrków Trybunalski", "Tomaszów Mazowiecki", "Warszawa",
              "Wyszków", "Ostrów Mazowiecka", "Białystok"}},
            {"S10", R::Expressway, {"Szczecin", "Stargard", "Piła", "Bydgoszcz", "Toruń", "Płock"}},
            {"S11",
             R::Expressway,
             {"Kołobrzeg", "Koszalin", "Piła", "Poznań", "Ostrów Wielkopolski", "@50.6680,18.6850",
              "Katowice"}},
            {"S12", R::Expressway, {"Tomaszów Mazowiecki", "Radom", "Puławy", "Lublin", "Chełm"}},
            {"S17", R::Expressway, {"Warszawa", "Lublin", "Zamość", "@50.2470,23.5810", "Lwów"}},
            {"S19",
             R::Expressway,
             {"Białystok", "Lublin", "Rzeszów", "Krosno", "@49.4330,21.6990", "Preszów"}},
            {"S22", R::Expressway, {"Elbląg", "@54.3920,19.8360", "Królewiec"}},
            {"S61",
             R::Expressway,
             {"Ostrów Mazowiecka", "Łomża", "Ełk", "Suwałki", "@54.4000,23.3000", "Kowno"}},
            {"A1", R::Motorway, {"Kowno", "Wilno"}},
            {"DK 3", R::National, {"Legnica", "Jelenia Góra", "@50.8180,15.4300", "Praga"}},
            {"DK 8", R::National, {"Białystok", "Augustów", "Suwałki"}},
            {"DK 9", R::National, {"Radom", "@50.8000,21.4200", "Rzeszów"}},
            {"DK 12", R::National, {"Głogów", "Leszno", "Kalisz", "Sieradz"}},
            {"DK 14", R::National, {"Stryków", "Łódź", "Sieradz"}},
            {"DK 15", R::National, {"Toruń", "Inowrocław", "Gniezno", "Września"}},
            {"DK 16", R::National, {"Grudziądz", "Olsztyn", "Ełk", "Augustów"}},
            {"DK 22",
             R::National,
             {"Gorzów Wielkopolski", "@53.2700,16.4700", "Chojnice", "Malbork", "Elbląg"}},
            {"DK 25",
             R::National,
             {"Chojnice", "Bydgoszcz", "Inowrocław", "Konin", "Kalisz", "Ostrów Wielkopolski"}},
            {"DK 28", R::National, {"Nowy Sącz", "Krosno", "Przemyśl"}},
            {"DK 35", R::National, {"Wrocław", "Wałbrzych"}},
            {"DK 40", R::National, {"Kędzierzyn-Koźle", "Gliwice"}},
            {"DK 44", R::National, {"Gliwice", "Oświęcim", "Kraków"}},
            {"DK 45", R::National, {"Opole", "Kędzierzyn-Koźle"}},
            {"DK 46", R::National, {"Nysa", "Opole", "Częstochowa"}},
            {"DK 52", R::National, {"Bielsko-Biała", "@49.8830,19.4930", "Kraków"}},
            {"DK 53", R::National, {"Olsztyn", "Ostrołęka"}},
            {"DK 60", R::National, {"Kutno", "Płock", "Ciechanów", "Ostrów Mazowiecka"}},
            {"DK 61", R::National, {"Warszawa", "Ostrołęka", "Łomża", "Augustów"}},
            {"DK 62", R::National, {"Włocławek", "Płock", "Wyszków"}},
            {"DK 63", R::National, {"Łomża", "Siedlce"}},
            {"DK 65", R::National, {"Ełk", "Białystok"}},
            {"DK 70", R::National, {"Łowicz", "Skierniewice"}},
            {"DK 72", R::National, {"Łódź", "Skierniewice"}},
            {"DK 73", R::National, {"Kielce", "Tarnów"}},
            {"DK 74", R::National, {"Piotrków Trybunalski", "Kielce", "Sandomierz", "Zamość"}},
            {"DK 75", R::National, {"Kraków", "Nowy Sącz"}},
            {"DK 77", R::National, {"Sandomierz", "Przemyśl"}},
            {"DK 78", R::National, {"Rybnik", "Gliwice"}},
            {"DK 79", R::National, {"Sandomierz", "Kraków"}},
            {"DK 91", R::National, {"Łódź", "Piotrków Trybunalski"}},
    };
    return table;
}

// What a road is called as a street inside a town: after the town it leads to.
const std::map<std::string_view, const char *> &streetAdjectives()
{
    static const std::map<std::string_view, const char *> table = {
            {"Warszawa", "Warszawska"},
            {"Kraków", "Krakowska"},
            {"Łódź", "Łódzka"},
            {"Wrocław", "Wrocławska"},
            {"Poznań", "Poznańska"},
            {"Gdańsk", "Gdańska"},
            {"Szczecin", "Szczecińska"},
            {"Bydgoszcz", "Bydgoska"},
            {"Lublin", "Lubelska"},
            {"Białystok", "Białostocka"},
            {"Katowice", "Katowicka"},
            {"Gdynia", "Gdyńska"},
            {"Częstochowa", "Częstochowska"},
            {"Radom", "Radomska"},
            {"Toruń", "Toruńska"},
            {"Rzeszów", "Rzeszowska"},
            {"Kielce", "Kielecka"},
            {"Gliwice", "Gliwicka"},
            {"Olsztyn", "Olsztyńska"},
            {"Bielsko-Biała", "Bielska"},
            {"Zielona Góra", "Zielonogórska"},
            {"Rybnik", "Rybnicka"},
            {"Opole", "Opolska"},
            {"Gorzów Wielkopolski", "Gorzowska"},
            {"Elbląg", "Elbląska"},
            {"Płock", "Płocka"},
            {"Wałbrzych", "Wałbrzyska"},
            {"Włocławek", "Włocławska"},
            {"Tarnów", "Tarnowska"},
            {"Koszalin", "Koszalińska"},
            {"Kalisz", "Kaliska"},
            {"Legnica", "Legnicka"},
            {"Grudziądz", "Grudziądzka"},
            {"Słupsk", "Słupska"},
            {"Nowy Sącz", "Sądecka"},
            {"Jelenia Góra", "Jeleniogórska"},
            {"Siedlce", "Siedlecka"},
            {"Konin", "Konińska"},
            {"Piła", "Pilska"},
            {"Piotrków Trybunalski", "Piotrkowska"},
            {"Inowrocław", "Inowrocławska"},
            {"Lubin", "Lubińska"},
            {"Ostrów Wielkopolski", "Ostrowska"},
            {"Suwałki", "Suwalska"},
            {"Stargard", "Stargardzka"},
            {"Gniezno", "Gnieźnieńska"},
            {"Głogów", "Głogowska"},
            {"Leszno", "Leszczyńska"},
            {"Zamość", "Zamojska"},
            {"Łomża", "Łomżyńska"},
            {"Ełk", "Ełcka"},
            {"Przemyśl", "Przemyska"},
            {"Tomaszów Mazowiecki", "Tomaszowska"},
            {"Chełm", "Chełmska"},
            {"Mielec", "Mielecka"},
            {"Kędzierzyn-Koźle", "Kozielska"},
            {"Tczew", "Tczewska"},
            {"Biała Podlaska", "Bialska"},
            {"Ostrołęka", "Ostrołęcka"},
            {"Świnoujście", "Świnoujska"},
            {"Kołobrzeg", "Kołobrzeska"},
            {"Zakopane", "Zakopiańska"},
            {"Sandomierz", "Sandomierska"},
            {"Ciechanów", "Ciechanowska"},
            {"Sieradz", "Sieradzka"},
            {"Kutno", "Kutnowska"},
            {"Skierniewice", "Skierniewicka"},
            {"Puławy", "Puławska"},
            {"Nysa", "Nyska"},
            {"Świebodzin", "Świebodzińska"},
            {"Stryków", "Strykowska"},
            {"Błonie", "Błońska"},
            {"Nowy Tomyśl", "Tomyska"},
            {"Września", "Wrzesińska"},
            {"Łowicz", "Łowicka"},
            {"Ostrów Mazowiecka", "Ostrowska"},
            {"Augustów", "Augustowska"},
            {"Brzeg", "Brzeska"},
            {"Oświęcim", "Oświęcimska"},
            {"Krosno", "Krośnieńska"},
            {"Malbork", "Malborska"},
            {"Chojnice", "Chojnicka"},
            {"Świecie", "Świecka"},
            {"Wyszków", "Wyszkowska"},
            {"Radomsko", "Radomszczańska"},
            {"Berlin", "Berlińska"},
            {"Drezno", "Drezdeńska"},
            {"Praga", "Praska"},
            {"Ostrawa", "Ostrawska"},
            {"Żylina", "Żylińska"},
            {"Preszów", "Preszowska"},
            {"Lwów", "Lwowska"},
            {"Brześć", "Brzeska"},
            {"Kowno", "Kowieńska"},
            {"Wilno", "Wileńska"},
            {"Królewiec", "Królewiecka"},
    };
    return table;
}

// Common street names of Polish towns; each town gives them out to its grid lines in an order of
// its own.
constexpr const char *kStreetNames[] = {
        "Polna",
        "Leśna",
        "Słoneczna",
        "Krótka",
        "Szkolna",
        "Ogrodowa",
        "Lipowa",
        "Łąkowa",
        "Brzozowa",
        "Kwiatowa",
        "Kościelna",
        "Sosnowa",
        "Zielona",
        "Parkowa",
        "Akacjowa",
        "Mickiewicza",
        "Kolejowa",
        "Słowackiego",
        "Kopernika",
        "Sienkiewicza",
        "Konopnickiej",
        "Jana Pawła II",
        "Piłsudskiego",
        "Kościuszki",
        "3 Maja",
        "Nowa",
        "Wesoła",
        "Wodna",
        "Długa",
        "Spacerowa",
        "Dębowa",
        "Klonowa",
        "Jesionowa",
        "Wierzbowa",
        "Topolowa",
        "Kasztanowa",
        "Jarzębinowa",
        "Świerkowa",
        "Modrzewiowa",
        "Cisowa",
        "Różana",
        "Tulipanowa",
        "Makowa",
        "Fiołkowa",
        "Storczykowa",
        "Chopina",
        "Moniuszki",
        "Reymonta",
        "Prusa",
        "Żeromskiego",
        "Norwida",
        "Asnyka",
        "Fredry",
        "Kasprowicza",
        "Orzeszkowej",
        "Wyspiańskiego",
        "Tuwima",
        "Kochanowskiego",
        "Staszica",
        "Kilińskiego",
        "Pułaskiego",
        "Sobieskiego",
        "Chrobrego",
        "Mieszka I",
        "Kazimierza Wielkiego",
        "Jagiellońska",
        "Piastowska",
        "Grunwaldzka",
        "Niepodległości",
        "Wolności",
        "Zwycięstwa",
        "Armii Krajowej",
        "Wojska Polskiego",
        "Legionów",
        "Powstańców",
        "Kombatantów",
        "Harcerska",
        "Sportowa",
        "Rzemieślnicza",
        "Przemysłowa",
        "Fabryczna",
        "Handlowa",
        "Targowa",
        "Rynek",
        "Młyńska",
        "Mostowa",
        "Nadrzeczna",
        "Zamkowa",
        "Kręta",
        "Cicha",
        "Spokojna",
        "Jasna",
        "Pogodna",
        "Wiosenna",
        "Letnia",
        "Jesienna",
        "Zimowa",
        "Graniczna",
        "Poprzeczna",
        "Boczna",
        "Środkowa",
        "Górna",
        "Dolna",
        "Widokowa",
        "Słowicza",
        "Skowronkowa",
        "Jaskółcza",
        "Sikorskiego",
        "Okrzei",
        "Traugutta",
        "Curie-Skłodowskiej",
        "Batorego",
        "Waryńskiego",
        "Wyszyńskiego",
        "Popiełuszki",
        "Matejki",
        "Kossaka",
        "Grottgera",
        "Paderewskiego",
        "Szymanowskiego",
        "Wiejska",
        "Miodowa",
        "Piekarska",
        "Kowalska",
        "Szewska",
        "Ciesielska",
        "Stolarska",
        "Bednarska",
        "Rolnicza",
        "Ogrodnicza",
        "Pszenna",
        "Żytnia",
        "Owsiana",
        "Lniana",
        "Gajowa",
        "Borowa",
        "Jodłowa",
        "Leszczynowa",
        "Malinowa",
        "Wiśniowa",
        "Czereśniowa",
        "Jabłoniowa",
        "Gruszkowa",
        "Śliwkowa",
        "Orzechowa",
};
// The count drives the shuffle in buildStreets, so adding or removing a name changes the street
// names of the towns in general, not just of one.
constexpr int kStreetNameCount = static_cast<int>(std::size(kStreetNames));

GeoPoint offsetMetres(const GeoPoint &c, double east, double north)
{
    return {c.lat + north / kMetresPerDegree,
            c.lon + east / (kMetresPerDegree * std::cos(c.lat * kPi / 180))};
}

// A gentle curve from a to b (ends fixed), seeded by the pair, with a point every kRoadStepM.
void curve(const GeoPoint &a, const GeoPoint &b, std::uint64_t seed, double wiggle,
           std::vector<GeoPoint> &out)
{
    const double len = metresBetween(a, b);
    // At least two pieces, so that even a short road has a middle point that can bend. 10200 m
    // gives 21 pieces.
    const int pieces = std::max(2, static_cast<int>(std::ceil(len / kRoadStepM)));
    std::uint64_t s = seed;
    // Each call moves the seed on, so the order of the draws below is part of the result: swapping
    // two of them changes the curves.
    auto next = [&] {
        return unit(s = mix(s));
    };
    const double a1 = (next() * 2 - 1) * wiggle, a2 = (next() * 2 - 1) * wiggle * 0.4,
                 a3 = (next() * 2 - 1) * wiggle * 0.12;
    const double ph2 = next() * 2 * kPi, ph3 = next() * 2 * kPi;
    const double cosLat = std::cos((a.lat + b.lat) / 2 * kPi / 180);
    const double dx = (b.lon - a.lon) * cosLat, dy = b.lat - a.lat; // degrees of the local plane
    const double d = std::sqrt(dx * dx + dy * dy);
    // The unit vector at right angles to the line from a to b. Two equal points have no direction
    // and get zero instead of a division by zero.
    const double nx = d > 0 ? -dy / d : 0, ny = d > 0 ? dx / d : 0;
    // When out already holds a section, its last point is this section's start, so the start is
    // left out.
    for (int i = out.empty() ? 0 : 1; i <= pieces; ++i) {
        const double f = static_cast<double>(i) / pieces;
        // Rises from zero at a to 1 in the middle and falls back to practically zero at b, which
        // keeps the sideways shift away from the ends.
        const double env = std::sin(kPi * f);
        // The three waves together reach at most 1.52 times wiggle. With 0.045 a stretch of 100 km
        // strays less than 7 km from the straight line.
        const double off = d
                           * (a1 * env + a2 * env * std::sin(2 * kPi * f + ph2)
                              + a3 * env * std::sin(5 * kPi * f + ph3));
        const double x = dx * f + nx * off, y = dy * f + ny * off;
        out.push_back({a.lat + y, a.lon + x / cosLat});
    }
}

// Nearest point of segment ab to p, in a local plane; returns metres and the fraction.
double nearestOnSegment(const GeoPoint &p, const GeoPoint &a, const GeoPoint &b, double &t)
{
    // Both ends are moved so that p is the origin, with longitudes shrunk by the cosine of p's
    // latitude. The distance to the segment is then the length of one vector.
    const double c = std::cos(p.lat * kPi / 180);
    const double ax = (a.lon - p.lon) * c, ay = a.lat - p.lat;
    const double bx = (b.lon - p.lon) * c, by = b.lat - p.lat;
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    // The clamp keeps the foot of the perpendicular on the segment. For ends (-1, 2) and (3, 2) it
    // gives 4 / 16 = 0.25, the point (0, 2). A segment without length uses its start.
    t = l2 > 0 ? std::clamp(-(ax * dx + ay * dy) / l2, 0.0, 1.0) : 0.0;
    const double x = ax + t * dx, y = ay + t * dy;
    return std::sqrt(x * x + y * y) * kMetresPerDegree;
}

// The names must match byte for byte. -1 lets nodeOf go on to the foreign towns.
int townIndex(std::string_view name)
{
    const auto all = towns();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (name == all[i].name)
            return static_cast<int>(i);
    return -1;
}

int foreignIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kForeign.size(); ++i)
        if (name == kForeign[i].name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Uses the mean latitude of both points, so the result is the same in either direction. It is a
// flat approximation, meant for the distances within this map.
double metresBetween(const GeoPoint &a, const GeoPoint &b)
{
    const double c = std::cos((a.lat + b.lat) / 2 * kPi / 180);
    const double dx = (b.lon - a.lon) * c, dy = b.lat - a.lat;
    return std::sqrt(dx * dx + dy * dy) * kMetresPerDegree;
}

GeoPoint RoadEdge::at(double s) const
{
    if (points.empty())
        return {};
    if (s <= 0)
        return points.front();
    if (s >= cumulative.back())
        return points.back();
    // The first point beyond s. The two returns above leave s strictly between 0 and the last
    // value, so i is at least 1 and in range. With points at 0, 500 and 1000 and s = 750, i is 2
    // and t is 0.5.
    const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - cumulative.begin());
    const double piece = cumulative[i] - cumulative[i - 1];
    const double t = piece > 0 ? (s - cumulative[i - 1]) / piece : 0;
    return {points[i - 1].lat + (points[i].lat - points[i - 1].lat) * t,
            points[i - 1].lon + (points[i].lon - points[i - 1].lon) * t};
}

void RoadPath::append(const GeoPoint &p)
{
    if (!points.empty()) {
        const GeoPoint &q = points.back();
        // An exact comparison: it drops the joint that two neighbouring parts share, not points
        // that are merely close together.
        if (q.lat == p.lat && q.lon == p.lon)
            return;
        // With measure off lengthM is not kept up, so such a path must not be asked for its
        // length.
        if (measure)
            lengthM += metresBetween(q, p);
    }
    points.push_back(p);
}

void RoadPath::appendWay(const std::vector<GeoPoint> &way)
{
    if (way.empty())
        return;
    // only the first point can repeat the last one of the path: after it the way's own points
    // follow each other, none repeated
    append(way.front());
    // The length needs the points one at a time; without it the rest can be copied in one go.
    if (measure) {
        for (std::size_t k = 1; k < way.size(); ++k)
            append(way[k]);
    } else {
        points.insert(points.end(), way.begin() + 1, way.end());
    }
}

const std::vector<ForeignTown> &RoadNetwork::foreignTowns()
{
    return kForeign;
}

// A weight of 100 gives 0.9 * (2 + 10 / 4) = 4.05 km.
double RoadNetwork::townRadiusKm(int town)
{
    // the simulation's town zone is 2 + sqrt(weight) / 4 km; the streets fill most of it, so that
    // every place the fleet stops at lies on a street
    return 0.9
           * (2.0
              + std::sqrt(static_cast<double>(towns()[static_cast<std::size_t>(town)].weight))
                        / 4.0);
}

const RoadNetwork &RoadNetwork::instance()
{
    // Built by the first caller while others wait. If the build throws, the next call tries again.
    static const RoadNetwork network;
    return network;
}

RoadNetwork::RoadNetwork()
{
    build();
}

// Returns the node's place in m_nodes, which is its id in edges, grids and trees. Nodes are only
// ever added, so an id stays valid, but a reference to a node may not survive this call.
int RoadNetwork::addNode(GeoPoint at, int town, int foreign)
{
    RoadNode n;
    n.at = at;
    n.town = town;
    n.foreign = foreign;
    m_nodes.push_back(std::move(n));
    return static_cast<int>(m_nodes.size()) - 1;
}

// Both nodes must exist already. The points should run from a to b, since users of the edge take
// distance 0 to be at a.
int RoadNetwork::addEdge(int a, int b, RoadClass cls, std::string name, int town,
                         std::vector<GeoPoint> points)
{
    RoadEdge e;
    e.a = a;
    e.b = b;
    e.cls = cls;
    e.name = std::move(name);
    e.town = town;
    e.points = std::move(points);
    e.cumulative.resize(e.points.size());
    double sum = 0;
    for (std::size_t i = 0; i < e.points.size(); ++i) {
        if (i > 0)
            sum += metresBetween(e.points[i - 1], e.points[i]);
        // The metres from the first point to point i. at() and the snapping methods use them to go
        // between points and distances along the edge.
        e.cumulative[i] = sum;
    }
    m_edges.push_back(std::move(e));
    const int id = static_cast<int>(m_edges.size()) - 1;
    // Listed at both ends, because edges can be travelled in either direction.
    m_nodes[static_cast<std::size_t>(a)].edges.push_back(id);
    m_nodes[static_cast<std::size_t>(b)].edges.push_back(id);
    return id;
}

int RoadNetwork::TownGrid::nodeAt(int i, int j) const
{
    // Callers may ask for a neighbour without checking the border. -1 comes back outside the
    // square and also for the corners of the square that lie outside the town's circle.
    if (i < -radiusCells || i > radiusCells || j < -radiusCells || j > radiusCells)
        return -1;
    const int w = 2 * radiusCells + 1;
    // Row by row, with both indexes shifted to start at 0. For radiusCells 2 the rows are 5 wide,
    // and (-1, 1) is at 3 * 5 + 1 = 16.
    return lattice[static_cast<std::size_t>((j + radiusCells) * w + (i + radiusCells))];
}

void RoadNetwork::build()
{
    const auto all = towns();
    m_townNode.assign(all.size(), -1);
    m_grids.resize(all.size());
    // The streets come first because they create the town centre nodes that the roads are joined
    // to.
    for (std::size_t t = 0; t < all.size(); ++t)
        buildStreets(static_cast<int>(t));
    m_foreignNode.assign(kForeign.size(), -1);
    // A foreign town is a single node without streets: roads can end there or pass through it.
    for (std::size_t f = 0; f < kForeign.size(); ++f)
        m_foreignNode[f] = addNode({kForeign[f].lat, kForeign[f].lon}, -1, static_cast<int>(f));
    buildRoads();
    // The trees and the index are computed once from the finished edges. A road added after this
    // point would be missing from both.
    buildTrees();
    buildIndex();
}

void RoadNetwork::buildStreets(int town)
{
    const Town &t = towns()[static_cast<std::size_t>(town)];
    TownGrid &g = m_grids[static_cast<std::size_t>(town)];
    // Larger towns get wider blocks, which limits the number of crossings. For a weight of 100 the
    // spacing is 360 m and the radius 4050 m, so the grid reaches 11 cells from the centre.
    g.spacingM = t.weight >= 500 ? 500 : t.weight >= 150 ? 420 : t.weight >= 60 ? 360 : 300;
    const double radiusM = townRadiusKm(town) * 1000;
    g.radiusCells = static_cast<int>(radiusM / g.spacingM);
    // The town's index is the seed, so reordering the towns table gives them other angles and
    // street names.
    const std::uint64_t h = mix(0x5EED0000ull + static_cast<std::uint64_t>(town));
    // Less than a quarter turn, which is enough for all the ways a square grid can lie.
    g.angle = unit(h) * kPi / 2;
    g.cosAngle = std::cos(g.angle);
    g.sinAngle = std::sin(g.angle);
    g.cosLat = std::cos(t.lat * kPi / 180);
    const double ph1 = unit(mix(h ^ 1)) * 2 * kPi, ph2 = unit(mix(h ^ 2)) * 2 * kPi;
    const int r = g.radiusCells, w = 2 * r + 1;
    g.lattice.assign(static_cast<std::size_t>(w * w), -1);
    const GeoPoint centre{t.lat, t.lon};
    const double ca = std::cos(g.angle), sa = std::sin(g.angle);
    // the lines bend gently: each is shifted by a little wave of the other index
    auto place = [&](int i, int j) {
        // Subtracting the wave's value at index 0 makes the shift zero on the axes, so the grid
        // still passes through the centre. The shift is at most 0.24 of the spacing, and nodes of
        // one row move together along it, so they stay a full block apart in that direction.
        const double u
                = i * g.spacingM + 0.12 * g.spacingM * (std::sin(0.9 * j + ph1) - std::sin(ph1));
        const double v
                = j * g.spacingM + 0.12 * g.spacingM * (std::sin(0.8 * i + ph2) - std::sin(ph2));
        // Turns the grid's own axes by the town's angle to get metres east and north.
        // snapToStreets and streetNear apply the reverse turn and must be changed along with it.
        return offsetMetres(centre, u * ca - v * sa, u * sa + v * ca);
    };
    // Makes nodes only inside the circle; the other places of the square keep -1. The middle node
    // alone carries the town's index, by which buildRoads finds the town's name again.
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r)
                g.lattice[static_cast<std::size_t>((j + r) * w + (i + r))] = addNode(
                        i == 0 && j == 0 ? centre : place(i, j), i == 0 && j == 0 ? town : -1, -1);
    m_townNode[static_cast<std::size_t>(town)] = g.nodeAt(0, 0);
    // names: the lines of one direction first, then the other, in an order of the town's own
    std::vector<int> order(static_cast<std::size_t>(kStreetNameCount));
    for (int k = 0; k < kStreetNameCount; ++k)
        order[static_cast<std::size_t>(k)] = k;
    std::uint64_t s = h;
    // A shuffle that swaps each place with one at or below it, so each name stays in the list
    // exactly once and a town repeats a name only when it has more lines than there are names.
    for (int k = kStreetNameCount - 1; k > 0; --k)
        std::swap(
                order[static_cast<std::size_t>(k)],
                order[static_cast<std::size_t>((s = mix(s)) % static_cast<std::uint64_t>(k + 1))]);
    auto name = [&](int line) {
        return std::string(kStreetNames[order[static_cast<std::size_t>(line % kStreetNameCount)]]);
    };
    g.east.assign(g.lattice.size(), {});
    g.north.assign(g.lattice.size(), {});
    // Copies the ends and the length into the grid, so that snapToStreets can compare streets
    // without reading m_edges. A pointer to the edge would not do, as m_edges still grows.
    auto street = [&](int e) {
        const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
        return TownGrid::Street{e, ed.points.front(), ed.points.back(), ed.length()};
    };
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
            const int n = g.nodeAt(i, j);
            if (n < 0)
                continue;
            const std::size_t cell = static_cast<std::size_t>((j + r) * w + (i + r));
            // Each node is linked to its east and north neighbours only. The links to the west and
            // south were or will be made from the other side, so no street is made twice.
            if (const int e = g.nodeAt(i + 1, j); e >= 0)
                g.east[cell] = street(addEdge(n, e, RoadClass::Street, name(j + r), town,
                                              {m_nodes[static_cast<std::size_t>(n)].at,
                                               m_nodes[static_cast<std::size_t>(e)].at}));
            if (const int e = g.nodeAt(i, j + 1); e >= 0)
                g.north[cell] = street(addEdge(n, e, RoadClass::Street, name(w + i + r), town,
                                               {m_nodes[static_cast<std::size_t>(n)].at,
                                                m_nodes[static_cast<std::size_t>(e)].at}));
        }
}

void RoadNetwork::buildRoads()
{
    // The pairs of nodes that already have a direct road, smaller id first.
    std::map<std::pair<int, int>, bool> joined;
    auto nodeOf = [&](std::string_view name) {
        // The fleet's own towns are tried before the foreign ones. An unknown name throws, so a
        // spelling mistake in the corridor table shows up when the network is first built.
        if (const int t = townIndex(name); t >= 0)
            return m_townNode[static_cast<std::size_t>(t)];
        if (const int f = foreignIndex(name); f >= 0)
            return m_foreignNode[static_cast<std::size_t>(f)];
        throw std::logic_error("road table names an unknown town");
    };
    auto nameOfNode = [&](int node) -> std::string_view {
        // For town centres and foreign nodes only: a street crossing has -1 for both indexes.
        const RoadNode &n = m_nodes[static_cast<std::size_t>(node)];
        return n.town >= 0 ? std::string_view(towns()[static_cast<std::size_t>(n.town)].name)
                           : std::string_view(kForeign[static_cast<std::size_t>(n.foreign)].name);
    };
    auto streetName = [&](int towardsNode) {
        auto it = streetAdjectives().find(nameOfNode(towardsNode));
        return it == streetAdjectives().end() ? std::string() : std::string(it->second);
    };
    auto join = [&](int a, int b, RoadClass cls, const std::string &name,
                    const std::vector<GeoPoint> &via) {
        // std::minmax returns references to a and b. They are parameters of this lambda, so the
        // key stays valid to its end.
        const auto key = std::minmax(a, b);
        // The first road between two nodes wins, whatever the direction. Nothing tells the caller
        // that a road was skipped; the last step of buildRoads compares the number of edges for
        // that reason.
        if (a == b || joined.count(key))
            return;
        joined[key] = true;
        std::vector<GeoPoint> control{m_nodes[static_cast<std::size_t>(a)].at};
        control.insert(control.end(), via.begin(), via.end());
        control.push_back(m_nodes[static_cast<std::size_t>(b)].at);
        // The better the road, the straighter it runs.
        const double wiggle = cls == RoadClass::Motorway     ? 0.045
                              : cls == RoadClass::Expressway ? 0.06
                                                             : 0.085;
        std::vector<GeoPoint> pts;
        // Comes from the ordered pair, so it depends neither on the road's name nor on its class.
        // Adding a corridor elsewhere leaves this road's shape alone.
        const std::uint64_t seed = mix((static_cast<std::uint64_t>(key.first) << 32)
                                       ^ static_cast<std::uint64_t>(key.second) ^ 0xC0FFEEull);
        // One curve for each stretch between control points, each with a seed of its own so that
        // the stretches do not repeat the same bend.
        for (std::size_t k = 0; k + 1 < control.size(); ++k)
            curve(control[k], control[k + 1], mix(seed + k), wiggle, pts);
        const int e = addEdge(a, b, cls, name, -1, std::move(pts));
        // Taken after addEdge, which may move the edges in memory.
        RoadEdge &edge = m_edges[static_cast<std::size_t>(e)];
        // At each end the road is named after the town at the other end: between Warszawa and
        // Lublin it is Lubelska on the Warszawa side and Warszawska on the Lublin side.
        edge.streetNameA = streetName(b);
        edge.streetNameB = streetName(a);
        // the corridor's point next to a foreign town is its border crossing: the point of the
        // road nearest to it marks the border
        const bool foreignA = m_nodes[static_cast<std::size_t>(a)].foreign >= 0;
        const bool foreignB = m_nodes[static_cast<std::size_t>(b)].foreign >= 0;
        // A border exists only when exactly one end is foreign; Kowno to Wilno has none. With
        // several via points the one nearest the foreign end counts: the last if b is foreign, the
        // first if a is.
        if (foreignA != foreignB && !via.empty()) {
            const GeoPoint crossing = foreignB ? via.back() : via.front();
            double best = std::numeric_limits<double>::infinity();
            for (std::size_t k = 0; k < edge.points.size(); ++k) {
                const double m = metresBetween(edge.points[k], crossing);
                if (m < best) {
                    best = m;
                    edge.borderS = edge.cumulative[k];
                }
            }
        }
    };
    for (const Corridor &c : corridors()) {
        int prev = -1;
        // The points passed since the last named stop. They shape the next road and are then
        // cleared.
        std::vector<GeoPoint> via;
        for (const char *stop : c.stops) {
            if (stop[0] == '@') {
                const std::string_view s(stop + 1);
                // "@52.3360,14.6150" becomes latitude 52.3360 and longitude 14.6150.
                const auto comma = s.find(',');
                via.push_back({std::stod(std::string(s.substr(0, comma))),
                               std::stod(std::string(s.substr(comma + 1)))});
                continue;
            }
            const int n = nodeOf(stop);
            if (prev >= 0)
                join(prev, n, c.cls, c.name, via);
            via.clear();
            prev = n;
        }
    }
    // every fleet town on at least two roads, and all of them joined into one network: regional
    // roads to the nearest towns
    const auto all = towns();
    // Counts the roads at the town's centre node. Streets meet there too and must be left out, or
    // each town would seem well connected.
    auto degree = [&](int town) {
        int d = 0;
        for (int e :
             m_nodes[static_cast<std::size_t>(m_townNode[static_cast<std::size_t>(town)])].edges)
            d += m_edges[static_cast<std::size_t>(e)].cls != RoadClass::Street;
        return d;
    };
    auto regional = [&](int a, int b) {
        // Ordering the two indexes gives the same road number from either side. The numbers run
        // from 700 to 989, and two roads may share one.
        const std::uint64_t h = mix(static_cast<std::uint64_t>(std::min(a, b)) * 131
                                    + static_cast<std::uint64_t>(std::max(a, b)));
        join(m_townNode[static_cast<std::size_t>(a)], m_townNode[static_cast<std::size_t>(b)],
             RoadClass::National, "DW " + std::to_string(700 + h % 290), {});
    };
    for (std::size_t t = 0; t < all.size(); ++t) {
        // Roads made for an earlier town count for the later ones, so the outcome depends on the
        // order of the towns.
        if (degree(static_cast<int>(t)) >= 2)
            continue;
        std::vector<std::pair<double, int>> near;
        for (std::size_t u = 0; u < all.size(); ++u)
            if (u != t)
                near.push_back({townDistanceKm(static_cast<int>(t), static_cast<int>(u)),
                                static_cast<int>(u)});
        std::sort(near.begin(), near.end());
        for (const auto &[d, u] : near) {
            // Asked again for each neighbour, since regional adds nothing where a road already
            // exists.
            if (degree(static_cast<int>(t)) >= 2)
                break;
            regional(static_cast<int>(t), u);
        }
    }
    // join the pieces: the closest pair of towns of two pieces, until one is left
    for (;;) {
        // Numbers the connected pieces by walking the edges from each town centre not yet reached.
        // Foreign nodes are walked through, so two towns linked only by way of one are in the same
        // piece.
        std::vector<int> piece(m_nodes.size(), -1);
        int pieces = 0;
        for (std::size_t t = 0; t < all.size(); ++t) {
            const int start = m_townNode[t];
            if (piece[static_cast<std::size_t>(start)] >= 0)
                continue;
            std::vector<int> stack{start};
            piece[static_cast<std::size_t>(start)] = pieces;
            while (!stack.empty()) {
                const int n = stack.back();
                stack.pop_back();
                for (int e : m_nodes[static_cast<std::size_t>(n)].edges) {
                    const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
                    const int o = ed.a == n ? ed.b : ed.a;
                    if (piece[static_cast<std::size_t>(o)] < 0) {
                        piece[static_cast<std::size_t>(o)] = pieces;
                        stack.push_back(o);
                    }
                }
            }
            ++pieces;
        }
        if (pieces <= 1)
            break;
        // The nearest pair with one town in piece 0 and the other outside it. Such a pair cannot
        // have a road yet, so regional does add one, and each round leaves one piece fewer: the
        // loop ends.
        double best = kInf;
        int ba = -1, bb = -1;
        for (std::size_t a = 0; a < all.size(); ++a)
            for (std::size_t b = 0; b < all.size(); ++b)
                if (piece[static_cast<std::size_t>(m_townNode[a])] == 0
                    && piece[static_cast<std::size_t>(m_townNode[b])] != 0) {
                    const double d = townDistanceKm(static_cast<int>(a), static_cast<int>(b));
                    if (d < best) {
                        best = d;
                        ba = static_cast<int>(a);
                        bb = static_cast<int>(b);
                    }
                }
        regional(ba, bb);
    }
    // no absurd detours between neighbours: where the roads between two towns less than 110 km
    // apart run far longer than the straight line, a regional road joins them directly (nearest
    // pairs first; all pairs' road distances between town centres kept up to date)
    const std::size_t n = all.size();
    // A table of road metres between town centres, with row a and column b at a * n + b. Pairs
    // without a way stay infinite.
    std::vector<double> d(n * n, kInf);
    for (std::size_t t = 0; t < n; ++t)
        d[t * n + t] = 0;
    std::vector<int> townOfNode(m_nodes.size(), -1);
    for (std::size_t t = 0; t < n; ++t)
        townOfNode[static_cast<std::size_t>(m_townNode[t])] = static_cast<int>(t);
    // the road graph between town centres through foreign nodes: foreign towns lie at the ends of
    // corridors only, so the town-to-town edges are all that matter here
    for (const RoadEdge &e : m_edges) {
        if (e.cls == RoadClass::Street)
            continue;
        const int a = townOfNode[static_cast<std::size_t>(e.a)],
                  b = townOfNode[static_cast<std::size_t>(e.b)];
        if (a < 0 || b < 0)
            continue;
        const std::size_t ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
        // Filled in both directions, since roads have no direction.
        d[ia * n + ib] = d[ib * n + ia] = std::min(d[ia * n + ib], e.length());
    }
    // Allows one more town as a stopover in each round of k. k has to be the outermost loop, or
    // ways over several stopovers would be missed.
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                d[i * n + j] = std::min(d[i * n + j], d[i * n + k] + d[k * n + j]);
    std::vector<std::tuple<double, int, int>> pairs;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const double km = townDistanceKm(static_cast<int>(a), static_cast<int>(b));
            if (km < 110)
                pairs.emplace_back(km, static_cast<int>(a), static_cast<int>(b));
        }
    std::sort(pairs.begin(), pairs.end());
    for (const auto &[km, a, b] : pairs) {
        const std::size_t ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
        // At 50 km apart up to 50 * 1.6 + 15 = 95 km of road is accepted. The fixed 15 km keep
        // very near towns from getting a direct road for a small detour.
        if (d[ia * n + ib] <= km * 1000 * 1.6 + 15000)
            continue;
        const std::size_t before = m_edges.size();
        regional(a, b);
        // The pair already had a road, though a winding one. Without this check the length below
        // would be that of an unrelated edge.
        if (m_edges.size() == before)
            continue;
        const double len = m_edges.back().length();
        // A shortest way uses the new road at most once, in one direction or the other, so one
        // pass over the pairs is enough. Entries already improved in this pass are lengths of real
        // ways and do no harm.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                d[i * n + j] = std::min({d[i * n + j], d[i * n + ia] + len + d[ib * n + j],
                                         d[i * n + ib] + len + d[ia * n + j]});
    }
}

void RoadNetwork::buildTrees()
{
    // per town: the streets' shortest ways to the centre
    m_centreDist.assign(m_nodes.size(), kInf);
    m_centreEdge.assign(m_nodes.size(), -1);
    using Item = std::pair<double, int>;
    // Finds the shortest street ways outward from each centre. Streets never link two towns, so
    // one pair of arrays serves all the towns without their results mixing.
    for (std::size_t t = 0; t < m_townNode.size(); ++t) {
        std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
        const int c = m_townNode[t];
        m_centreDist[static_cast<std::size_t>(c)] = 0;
        q.push({0, c});
        while (!q.empty()) {
            const auto [d, n] = q.top();
            q.pop();
            // A node is queued again when a shorter way to it turns up; the older, longer entry is
            // dropped here.
            if (d > m_centreDist[static_cast<std::size_t>(n)])
                continue;
            for (int e : m_nodes[static_cast<std::size_t>(n)].edges) {
                const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
                if (ed.cls != RoadClass::Street)
                    continue;
                const int o = ed.a == n ? ed.b : ed.a;
                const double nd = d + ed.length();
                if (nd < m_centreDist[static_cast<std::size_t>(o)]) {
                    m_centreDist[static_cast<std::size_t>(o)] = nd;
                    // The first edge on the way from o to the centre. The centre itself keeps -1,
                    // and that is where walks down the tree stop.
                    m_centreEdge[static_cast<std::size_t>(o)] = e;
                    q.push({nd, o});
                }
            }
        }
    }
    // between the towns: road-only shortest paths from every fleet town
    const std::size_t n = m_townNode.size();
    m_roadDist.assign(n * n, kInf);
    // One row for each starting town, with a place for each node of the network, so its size is
    // towns times nodes.
    m_roadNext.assign(n * m_nodes.size(), -1);
    for (std::size_t t = 0; t < n; ++t) {
        std::vector<double> dist(m_nodes.size(), kInf);
        std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
        dist[static_cast<std::size_t>(m_townNode[t])] = 0;
        q.push({0, m_townNode[t]});
        while (!q.empty()) {
            const auto [d, node] = q.top();
            q.pop();
            if (d > dist[static_cast<std::size_t>(node)])
                continue;
            for (int e : m_nodes[static_cast<std::size_t>(node)].edges) {
                const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
                // Without streets, ways between towns can change from one road to another only at
                // town centres and foreign nodes.
                if (ed.cls == RoadClass::Street)
                    continue;
                const int o = ed.a == node ? ed.b : ed.a;
                const double nd = d + ed.length();
                if (nd < dist[static_cast<std::size_t>(o)]) {
                    dist[static_cast<std::size_t>(o)] = nd;
                    // the edge by which the way from t reaches o
                    m_roadNext[t * m_nodes.size() + static_cast<std::size_t>(o)] = e;
                    q.push({nd, o});
                }
            }
        }
        // Keeps just the distances to town centres; the edges in m_roadNext are enough to rebuild
        // the way itself.
        for (std::size_t u = 0; u < n; ++u)
            m_roadDist[t * n + u] = dist[static_cast<std::size_t>(m_townNode[u])];
    }
}

void RoadNetwork::buildIndex()
{
    double lat0 = 90, lat1 = -90, lon0 = 180, lon1 = -180;
    for (const RoadNode &n : m_nodes) {
        lat0 = std::min(lat0, n.at.lat);
        lat1 = std::max(lat1, n.at.lat);
        lon0 = std::min(lon0, n.at.lon);
        lon1 = std::max(lon1, n.at.lon);
    }
    for (const RoadEdge &e : m_edges)
        for (const GeoPoint &p : e.points) {
            lat0 = std::min(lat0, p.lat);
            lat1 = std::max(lat1, p.lat);
            lon0 = std::min(lon0, p.lon);
            lon1 = std::max(lon1, p.lon);
        }
    // A margin of one cell keeps the network's own points off the lowest row and column, and the
    // extra cells at the other end make room for the highest ones.
    m_idxLat0 = lat0 - kIndexCell;
    m_idxLon0 = lon0 - kIndexCell;
    m_idxCols = static_cast<int>((lon1 - m_idxLon0) / kIndexCell) + 2;
    m_idxRows = static_cast<int>((lat1 - m_idxLat0) / kIndexCell) + 2;
    m_index.assign(static_cast<std::size_t>(m_idxCols * m_idxRows), {});
    for (std::size_t ei = 0; ei < m_edges.size(); ++ei) {
        const RoadEdge &e = m_edges[ei];
        // A piece ends on the point where the next one starts, so no segment is lost between them:
        // points 0 to 16, then 16 to 32.
        for (std::size_t first = 0; first + 1 < e.points.size(); first += kPieceLength) {
            const std::size_t last = std::min(e.points.size() - 1, first + kPieceLength);
            double a0 = 90, a1 = -90, o0 = 180, o1 = -180;
            for (std::size_t k = first; k <= last; ++k) {
                a0 = std::min(a0, e.points[k].lat);
                a1 = std::max(a1, e.points[k].lat);
                o0 = std::min(o0, e.points[k].lon);
                o1 = std::max(o1, e.points[k].lon);
            }
            const int c0 = static_cast<int>((o0 - m_idxLon0) / kIndexCell),
                      c1 = static_cast<int>((o1 - m_idxLon0) / kIndexCell);
            const int r0 = static_cast<int>((a0 - m_idxLat0) / kIndexCell),
                      r1 = static_cast<int>((a1 - m_idxLat0) / kIndexCell);
            // Entered in each cell that the piece's bounding box touches. snap may therefore test
            // a piece more than once, which does not change the nearest result.
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    m_index[static_cast<std::size_t>(r * m_idxCols + c)].push_back(
                            {static_cast<int>(ei), static_cast<int>(first)});
        }
    }
}

NetworkPosition RoadNetwork::snap(double lat, double lon, int town, bool streetsOnly,
                                  double maxKm) const
{
    NetworkPosition best;
    best.distanceM = kInf;
    const GeoPoint p{lat, lon};
    // Rounded down rather than cut toward zero, because a point west or south of the index has a
    // negative cell number.
    const int c = static_cast<int>(std::floor((lon - m_idxLon0) / kIndexCell));
    const int r = static_cast<int>(std::floor((lat - m_idxLat0) / kIndexCell));
    // For maxKm 10 this is 4 + 1 = 5 rings around the point's own cell.
    const int maxRing = static_cast<int>(std::ceil(maxKm / 3.0)) + 1; // a cell is over 3 km
    for (int ring = 0; ring <= maxRing; ++ring) {
        for (int rr = r - ring; rr <= r + ring; ++rr)
            for (int cc = c - ring; cc <= c + ring; ++cc) {
                // Takes only the cells on the edge of the square, as the inner ones were searched
                // in earlier rings. Cells outside the index are skipped, so a point beyond it can
                // still reach the network from outside.
                if (std::max(std::abs(rr - r), std::abs(cc - c)) != ring || rr < 0 || cc < 0
                    || rr >= m_idxRows || cc >= m_idxCols)
                    continue;
                for (const auto &[ei, first] :
                     m_index[static_cast<std::size_t>(rr * m_idxCols + cc)]) {
                    const RoadEdge &e = m_edges[static_cast<std::size_t>(ei)];
                    if (streetsOnly && e.cls != RoadClass::Street)
                        continue;
                    // The town has an effect only together with streetsOnly; otherwise edges of
                    // any town qualify.
                    if (town >= 0 && e.town != town && streetsOnly)
                        continue;
                    const std::size_t last = std::min(
                            e.points.size() - 1, static_cast<std::size_t>(first) + kPieceLength);
                    for (std::size_t k = static_cast<std::size_t>(first); k < last; ++k) {
                        double t = 0;
                        const double d = nearestOnSegment(p, e.points[k], e.points[k + 1], t);
                        // With equal distances the edge found first stays.
                        if (d < best.distanceM) {
                            best.distanceM = d;
                            best.edge = ei;
                            // t is the share of this segment: from 500 to 1000 m along the edge
                            // with t = 0.5, s is 750.
                            best.s = e.cumulative[k] + t * (e.cumulative[k + 1] - e.cumulative[k]);
                        }
                    }
                }
            }
        // a point in a ring further out is at least (ring - 1) cells away
        if (best.edge >= 0 && best.distanceM < (ring * kIndexCell * 0.6) * kMetresPerDegree)
            break;
    }
    // Nothing near enough gives a default position, which callers must test with valid() before
    // using its edge.
    if (best.edge < 0 || best.distanceM > maxKm * 1000)
        return {};
    best.at = m_edges[static_cast<std::size_t>(best.edge)].at(best.s);
    return best;
}

NetworkPosition RoadNetwork::snapToStreets(int town, double lat, double lon) const
{
    const Town &t = towns()[static_cast<std::size_t>(town)];
    const TownGrid &g = m_grids[static_cast<std::size_t>(town)];
    // Undoes the turn made in buildStreets and divides by the spacing, so u and v are grid indexes
    // with fractions. The lines' small waves are ignored here, which the wider search window below
    // makes up for.
    const double east = (lon - t.lon) * kMetresPerDegree * g.cosLat;
    const double north = (lat - t.lat) * kMetresPerDegree;
    const double ca = g.cosAngle, sa = g.sinAngle;
    double u = (east * ca + north * sa) / g.spacingM, v = (-east * sa + north * ca) / g.spacingM;
    // a point beyond the grid is drawn in to its edge first
    const double rad = std::sqrt(u * u + v * v);
    // Scaled toward the centre, so the direction is kept: with radiusCells 11 a point 20 cells out
    // is moved to 10.
    if (rad > g.radiusCells - 1 && rad > 0) {
        u *= (g.radiusCells - 1) / rad;
        v *= (g.radiusCells - 1) / rad;
    }
    const int i0 = static_cast<int>(std::floor(u)), j0 = static_cast<int>(std::floor(v));
    NetworkPosition best;
    double bestD2 = kInf;
    // in metres of a plane at the point (the cosine once: this runs for every place of every day)
    const double cx = std::cos(lat * kPi / 180) * kMetresPerDegree;
    const int r = g.radiusCells, w = 2 * r + 1;
    // Four by four nodes with two streets each. The bent lines may put the nearest street one cell
    // away from where the straight grid has it.
    for (int j = std::max(-r, j0 - 1); j <= std::min(r, j0 + 2); ++j)
        for (int i = std::max(-r, i0 - 1); i <= std::min(r, i0 + 2); ++i) {
            const std::size_t cell = static_cast<std::size_t>((j + r) * w + (i + r));
            for (const TownGrid::Street *st : {&g.east[cell], &g.north[cell]}) {
                if (st->edge < 0)
                    continue;
                const int e = st->edge;
                const double ax = (st->a.lon - lon) * cx, ay = (st->a.lat - lat) * kMetresPerDegree;
                const double dx = (st->b.lon - st->a.lon) * cx,
                             dy = (st->b.lat - st->a.lat) * kMetresPerDegree;
                const double l2 = dx * dx + dy * dy;
                const double tt = l2 > 0 ? std::clamp(-(ax * dx + ay * dy) / l2, 0.0, 1.0) : 0.0;
                const double x = ax + tt * dx, y = ay + tt * dy;
                const double d2 = x * x + y * y;
                // Squares are compared to save a root for each street. They are measured from the
                // point given, not from the one drawn in, so distanceM is the real distance.
                if (d2 < bestD2) {
                    bestD2 = d2;
                    best.edge = e;
                    // A street has just two points, so the share of the segment is also the share
                    // of the whole edge.
                    best.s = tt * st->length;
                }
            }
        }
    best.distanceM = std::sqrt(bestD2);
    // No street in the window: the general search through the index takes over.
    if (best.edge < 0)
        return snap(lat, lon, town, true);
    best.at = m_edges[static_cast<std::size_t>(best.edge)].at(best.s);
    return best;
}

NetworkPosition RoadNetwork::streetNear(int town, double lat, double lon) const
{
    const Town &t = towns()[static_cast<std::size_t>(town)];
    const TownGrid &g = m_grids[static_cast<std::size_t>(town)];
    const double east = (lon - t.lon) * kMetresPerDegree * g.cosLat;
    const double north = (lat - t.lat) * kMetresPerDegree;
    double u = (east * g.cosAngle + north * g.sinAngle) / g.spacingM,
           v = (-east * g.sinAngle + north * g.cosAngle) / g.spacingM;
    const double rad = std::sqrt(u * u + v * v);
    if (rad > g.radiusCells - 1 && rad > 0) {
        u *= (g.radiusCells - 1) / rad;
        v *= (g.radiusCells - 1) / rad;
    }
    const int i0 = static_cast<int>(std::floor(u)), j0 = static_cast<int>(std::floor(v));
    const int r = g.radiusCells, w = 2 * r + 1;
    if (i0 >= -r && i0 <= r && j0 >= -r && j0 <= r) {
        const std::size_t cell = static_cast<std::size_t>((j0 + r) * w + (i0 + r));
        const double du = u - i0, dv = v - j0;
        // the cell's lower side (a street along i) or its left side (along j), whichever the
        // point lies nearer to, at the point's share of it
        const TownGrid::Street &st = dv <= du ? g.east[cell] : g.north[cell];
        if (st.edge >= 0) {
            NetworkPosition p;
            p.edge = st.edge;
            // For u = 2.3 and v = 5.1 the rests are 0.3 and 0.1, so the point goes on the street
            // running east from node (2, 5), at 0.3 of its length.
            p.s = std::clamp(dv <= du ? du : dv, 0.0, 1.0) * st.length;
            p.at = m_edges[static_cast<std::size_t>(st.edge)].at(p.s);
            p.distanceM = metresBetween(p.at, {lat, lon});
            return p;
        }
    }
    // The cell lies at the rim and lacks the chosen side.
    return snapToStreets(town, lat, lon);
}

// Metres between the two centres along roads, without streets; 0 for the same town.
double RoadNetwork::roadDistance(int townA, int townB) const
{
    return m_roadDist[static_cast<std::size_t>(townA) * m_townNode.size()
                      + static_cast<std::size_t>(townB)];
}

void RoadNetwork::appendEdgePart(int edge, double from, double to, RoadPath &out) const
{
    const RoadEdge &e = m_edges[static_cast<std::size_t>(edge)];
    // The two ends are interpolated and only the points strictly between them are copied, so none
    // comes twice. from may be larger than to, which walks the edge backwards; equal values leave
    // a single point.
    out.append(e.at(from));
    if (from < to) {
        for (std::size_t k = 0; k < e.points.size(); ++k)
            if (e.cumulative[k] > from && e.cumulative[k] < to)
                out.append(e.points[k]);
    } else {
        for (std::size_t k = e.points.size(); k-- > 0;)
            if (e.cumulative[k] < from && e.cumulative[k] > to)
                out.append(e.points[k]);
    }
    out.append(e.at(to));
}

void RoadNetwork::appendRoadPath(int townA, int townB, RoadPath &out) const
{
    out.appendWay(*roadWay(townA, townB));
}

std::shared_ptr<const std::vector<GeoPoint>> RoadNetwork::roadWay(int townA, int townB) const
{
    // The direction is part of the key: the way back is stored separately, with its points in
    // reverse.
    const int key = townA * static_cast<int>(m_townNode.size()) + townB;
    {
        // Many threads may look up at once. The shared pointer keeps a way alive for its reader
        // even after the store has dropped it.
        std::shared_lock lock(m_waysMutex);
        if (auto it = m_ways.find(key); it != m_ways.end())
            return it->second;
    }
    RoadPath made;
    made.measure = false;
    // Made without holding the lock, so a long way does not hold up other threads. The price is
    // that two threads may make the same one, hence the second lookup below.
    buildRoadPath(townA, townB, made);
    auto way = std::make_shared<const std::vector<GeoPoint>>(std::move(made.points));
    std::unique_lock lock(m_waysMutex);
    if (auto it = m_ways.find(key); it != m_ways.end())
        return it->second; // another thread made it meanwhile: the same points
    m_ways.emplace(key, way);
    // Reached once for each stored key; entering one twice would count its points twice and spoil
    // the dropping below.
    m_waysOrder.push_back(key);
    m_wayPoints += way->size();
    // Drops the ways stored longest ago, however recently they were used. The newest always stays,
    // even if it exceeds the limit alone.
    while (m_wayPoints > kKeptWayPoints && m_waysOrder.size() > 1) {
        auto oldest = m_ways.find(m_waysOrder.front());
        m_wayPoints -= oldest->second->size();
        m_ways.erase(oldest);
        m_waysOrder.pop_front();
    }
    return way;
}

void RoadNetwork::buildRoadPath(int townA, int townB, RoadPath &out) const
{
    if (townA == townB) {
        out.append(
                m_nodes[static_cast<std::size_t>(m_townNode[static_cast<std::size_t>(townA)])].at);
        return;
    }
    std::vector<int> edges;
    int node = m_townNode[static_cast<std::size_t>(townB)];
    const int start = m_townNode[static_cast<std::size_t>(townA)];
    const std::size_t row = static_cast<std::size_t>(townA) * m_nodes.size();
    // m_roadNext tells for each node by which edge the way from townA arrives, so the way can only
    // be followed from townB backwards. The edges are therefore gathered in reverse and read from
    // the end below.
    while (node != start) {
        const int e = m_roadNext[row + static_cast<std::size_t>(node)];
        if (e < 0)
            return; // unconnected: cannot happen, the build joins every piece
        edges.push_back(e);
        const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
        node = ed.a == node ? ed.b : ed.a;
    }
    node = start;
    for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
        const RoadEdge &ed = m_edges[static_cast<std::size_t>(*it)];
        // An edge stored against the direction of travel is appended from its end to its start.
        if (ed.a == node)
            appendEdgePart(*it, 0, ed.length(), out);
        else
            appendEdgePart(*it, ed.length(), 0, out);
        node = ed.a == node ? ed.b : ed.a;
    }
}

std::pair<int, double> RoadNetwork::exitTowardsCentre(const NetworkPosition &p) const
{
    const RoadEdge &e = m_edges[static_cast<std::size_t>(p.edge)];
    // Both ends are tried, adding the rest of the street to that end's way to the centre. 100 m
    // along a 400 m street, with ends 900 m and 500 m from the centre, it is 1000 against 800, so
    // the exit is b.
    const double viaA = p.s + m_centreDist[static_cast<std::size_t>(e.a)];
    const double viaB = e.length() - p.s + m_centreDist[static_cast<std::size_t>(e.b)];
    return viaA <= viaB ? std::make_pair(e.a, viaA) : std::make_pair(e.b, viaB);
}

double RoadNetwork::distanceToCentre(const NetworkPosition &p) const
{
    return exitTowardsCentre(p).second;
}

// The first step is the node itself with edge -1; each further one holds the edge by which it was
// reached. The last is the centre, so the list is never empty.
std::vector<RoadNetwork::Step> RoadNetwork::towardsCentre(int node) const
{
    std::vector<Step> steps{{node, -1}};
    while (m_centreEdge[static_cast<std::size_t>(node)] >= 0) {
        const int e = m_centreEdge[static_cast<std::size_t>(node)];
        const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
        node = ed.a == node ? ed.b : ed.a;
        steps.push_back({node, e});
    }
    return steps;
}

void RoadNetwork::appendToCentre(const NetworkPosition &p, RoadPath &out) const
{
    const RoadEdge &e = m_edges[static_cast<std::size_t>(p.edge)];
    const int exit = exitTowardsCentre(p).first;
    appendEdgePart(p.edge, p.s, exit == e.a ? 0 : e.length(), out);
    // down the town's tree (the nodes towardsCentre lists after the exit)
    for (int node = exit; m_centreEdge[static_cast<std::size_t>(node)] >= 0;) {
        const RoadEdge &ed = m_edges[static_cast<std::size_t>(
                m_centreEdge[static_cast<std::size_t>(node)])];
        node = ed.a == node ? ed.b : ed.a;
        out.append(m_nodes[static_cast<std::size_t>(node)].at);
    }
}

void RoadNetwork::appendFromCentre(const NetworkPosition &p, RoadPath &out) const
{
    // the way to the centre backwards; its own length is not needed (out measures what it
    // appends), and one buffer per thread serves every leg
    thread_local RoadPath back;
    // Clearing keeps the memory for the next call. lengthM is left as it is, since this buffer is
    // not measured and nobody reads it.
    back.points.clear();
    back.measure = false;
    appendToCentre(p, back);
    for (auto it = back.points.rbegin(); it != back.points.rend(); ++it)
        out.append(*it);
}

void RoadNetwork::appendWithinTown(const NetworkPosition &a, const NetworkPosition &b,
                                   RoadPath &out) const
{
    // On one street the way runs straight along it, without the detour to a crossing.
    if (a.edge == b.edge) {
        appendEdgePart(a.edge, a.s, b.s, out);
        return;
    }
    const int exitA = exitTowardsCentre(a).first, exitB = exitTowardsCentre(b).first;
    // Both lists end at the same centre if the two positions are in one town, so they meet there
    // at the latest. This is the way over the tree, which can be longer than the shortest one.
    const auto up = towardsCentre(exitA), down = towardsCentre(exitB);
    // the ways to the centre are short (a few dozen crossings): a plain search finds where
    // they meet
    auto onDown = [&](int node) {
        for (const Step &s : down)
            if (s.node == node)
                return true;
        return false;
    };
    std::size_t meet = 0;
    while (meet < up.size() && !onDown(up[meet].node))
        ++meet;
    const RoadEdge &ea = m_edges[static_cast<std::size_t>(a.edge)];
    appendEdgePart(a.edge, a.s, exitA == ea.a ? 0 : ea.length(), out);
    // Starts at 1 because the exit itself was already the end of the street part.
    for (std::size_t k = 1; k <= meet && k < up.size(); ++k)
        out.append(m_nodes[static_cast<std::size_t>(up[k].node)].at);
    const int meetNode = up[std::min(meet, up.size() - 1)].node;
    std::size_t k = 0;
    while (k < down.size() && down[k].node != meetNode)
        ++k;
    // Back down from below the meeting point to b's exit. With up 7, 4, 1 and down 9, 4, 1 they
    // meet at 4, and the way is 7, 4, 9.
    for (std::size_t m = k; m-- > 0;)
        out.append(m_nodes[static_cast<std::size_t>(down[m].node)].at);
    const RoadEdge &eb = m_edges[static_cast<std::size_t>(b.edge)];
    appendEdgePart(b.edge, exitB == eb.a ? 0 : eb.length(), b.s, out);
}

double RoadNetwork::lengthWithinTown(const NetworkPosition &a, const NetworkPosition &b) const
{
    // the way appendWithinTown takes, measured on the streets' tree towards the centre without
    // building it: the two ways meet where the one further out has come down to the other
    const RoadEdge &ea = m_edges[static_cast<std::size_t>(a.edge)];
    if (a.edge == b.edge)
        return std::abs(b.s - a.s);
    const RoadEdge &eb = m_edges[static_cast<std::size_t>(b.edge)];
    const int exitA = exitTowardsCentre(a).first, exitB = exitTowardsCentre(b).first;
    // The rest of each street from the position to its exit.
    const double partA = exitA == ea.a ? a.s : ea.length() - a.s;
    const double partB = exitB == eb.a ? b.s : eb.length() - b.s;
    auto up = [&](int node) {
        const int e = m_centreEdge[static_cast<std::size_t>(node)];
        const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
        return ed.a == node ? ed.b : ed.a;
    };
    int x = exitA, y = exitB;
    // Moves whichever node is further from the centre. Distances shrink with each step down the
    // tree, so the further node cannot lie on the other's way, and moving it never skips the
    // meeting point.
    while (x != y) {
        const double dx = m_centreDist[static_cast<std::size_t>(x)],
                     dy = m_centreDist[static_cast<std::size_t>(y)];
        if (dx >= dy && m_centreEdge[static_cast<std::size_t>(x)] >= 0)
            x = up(x);
        else if (m_centreEdge[static_cast<std::size_t>(y)] >= 0)
            y = up(y);
        else
            x = up(x);
    }
    const double meet = m_centreDist[static_cast<std::size_t>(x)];
    // With exits 900 m and 700 m from the centre, a meeting point at 400 m and street parts of 50
    // m and 30 m, this is 50 + 500 + 300 + 30 = 880.
    return partA + (m_centreDist[static_cast<std::size_t>(exitA)] - meet)
           + (m_centreDist[static_cast<std::size_t>(exitB)] - meet) + partB;
}

void RoadNetwork::appendLoopFromCentre(int town, double metres, RoadPath &out) const
{
    const TownGrid &g = m_grids[static_cast<std::size_t>(town)];
    std::vector<int> line{g.nodeAt(0, 0)};
    double len = 0;
    // Goes out along one grid line until half the length is reached, in whole blocks: 2000 m with
    // blocks of 500 m is about two out and two back. In a small town the rim ends it sooner, and
    // the loop is shorter than asked.
    for (int i = 1; i <= g.radiusCells && len < metres / 2; ++i) {
        const int n = g.nodeAt(i, 0);
        if (n < 0)
            break;
        len += metresBetween(m_nodes[static_cast<std::size_t>(line.back())].at,
                             m_nodes[static_cast<std::size_t>(n)].at);
        line.push_back(n);
    }
    for (int n : line)
        out.append(m_nodes[static_cast<std::size_t>(n)].at);
    // Starts before the outermost node, which is not repeated, and ends at the centre. If nothing
    // was added to the line, only the centre remains.
    for (std::size_t k = line.size() - 1; k-- > 0;)
        out.append(m_nodes[static_cast<std::size_t>(line[k])].at);
}

// Finds the shortest way between two positions over streets and roads together. prevEdge and
// prevNode go together: give both or neither. They are filled so that shortestPath can trace the
// way back from lastNode.
double RoadNetwork::aStar(const NetworkPosition &a, const NetworkPosition &b,
                          std::vector<int> *prevEdge, std::vector<int> *prevNode,
                          int *lastNode) const
{
    const RoadEdge &ea = m_edges[static_cast<std::size_t>(a.edge)];
    const RoadEdge &eb = m_edges[static_cast<std::size_t>(b.edge)];
    // On a shared edge the direct stretch is the first candidate, and the search still looks for a
    // shorter way round. lastNode stays -1 if the direct one wins.
    double best = a.edge == b.edge ? std::abs(a.s - b.s) : kInf;
    if (lastNode)
        *lastNode = -1;
    std::vector<double> dist(m_nodes.size(), kInf);
    if (prevEdge) {
        prevEdge->assign(m_nodes.size(), -1);
        prevNode->assign(m_nodes.size(), -1);
    }
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
    auto h = [&](int n) {
        // The estimate of the way left must not exceed the real one, or the search could stop
        // before the best way is found. The factor leaves room for the flat approximation in
        // metresBetween.
        return 0.9 * metresBetween(m_nodes[static_cast<std::size_t>(n)].at, b.at);
    };
    auto seed = [&](int n, double d) {
        if (d < dist[static_cast<std::size_t>(n)]) {
            dist[static_cast<std::size_t>(n)] = d;
            q.push({d + h(n), n});
        }
    };
    // The start lies somewhere along an edge, so both its ends are entered with their part of it.
    // Their prevNode of -1 marks where a way begins.
    seed(ea.a, a.s);
    seed(ea.b, ea.length() - a.s);
    while (!q.empty()) {
        const auto [f, n] = q.top();
        q.pop();
        const double d = dist[static_cast<std::size_t>(n)];
        // f - h(n) is the distance when this entry was queued. If the node has been reached by a
        // shorter way since, the entry is out of date; the tiny margin covers rounding.
        if (f - h(n) > d + 1e-9)
            continue;
        // f is a lower bound for whatever is still queued, so nothing left can beat the best way.
        if (f >= best)
            break;
        // The target can be entered from either end of its edge, and the first one reached need
        // not be the shorter. With b at 300 of 400 m, coming from a adds 300 m and from the other
        // end 100 m.
        if (n == eb.a && d + b.s < best) {
            best = d + b.s;
            if (lastNode)
                *lastNode = n;
        }
        if (n == eb.b && d + eb.length() - b.s < best) {
            best = d + eb.length() - b.s;
            if (lastNode)
                *lastNode = n;
        }
        for (int e : m_nodes[static_cast<std::size_t>(n)].edges) {
            const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
            const int o = ed.a == n ? ed.b : ed.a;
            const double nd = d + ed.length();
            if (nd < dist[static_cast<std::size_t>(o)]) {
                dist[static_cast<std::size_t>(o)] = nd;
                if (prevEdge) {
                    (*prevEdge)[static_cast<std::size_t>(o)] = e;
                    (*prevNode)[static_cast<std::size_t>(o)] = n;
                }
                q.push({nd + h(o), o});
            }
        }
    }
    return best;
}

double RoadNetwork::shortestDistance(const NetworkPosition &a, const NetworkPosition &b) const
{
    // An invalid position has edge -1 and must not get as far as m_edges. Here it means an
    // infinite distance, in shortestPath an empty path.
    if (!a.valid() || !b.valid())
        return kInf;
    return aStar(a, b, nullptr, nullptr, nullptr);
}

RoadPath RoadNetwork::shortestPath(const NetworkPosition &a, const NetworkPosition &b) const
{
    RoadPath path;
    if (!a.valid() || !b.valid())
        return path;
    std::vector<int> prevEdge, prevNode;
    int last = -1;
    aStar(a, b, &prevEdge, &prevNode, &last);
    if (last < 0) {
        appendEdgePart(a.edge, a.s, b.s, path); // along the one edge
        return path;
    }
    std::vector<int> nodes{last};
    // Follows the predecessors from the last node to a start node, which has -1, and then turns
    // the list round.
    while (prevNode[static_cast<std::size_t>(nodes.back())] >= 0)
        nodes.push_back(prevNode[static_cast<std::size_t>(nodes.back())]);
    std::reverse(nodes.begin(), nodes.end());
    const RoadEdge &ea = m_edges[static_cast<std::size_t>(a.edge)];
    // The first node tells by which end the way leaves a's edge.
    appendEdgePart(a.edge, a.s, nodes.front() == ea.a ? 0 : ea.length(), path);
    for (std::size_t k = 1; k < nodes.size(); ++k) {
        const int e = prevEdge[static_cast<std::size_t>(nodes[k])];
        const RoadEdge &ed = m_edges[static_cast<std::size_t>(e)];
        if (ed.a == nodes[k - 1])
            appendEdgePart(e, 0, ed.length(), path);
        else
            appendEdgePart(e, ed.length(), 0, path);
    }
    const RoadEdge &eb = m_edges[static_cast<std::size_t>(b.edge)];
    // The last node tells from which end b's edge is entered.
    appendEdgePart(b.edge, nodes.back() == eb.a ? 0 : eb.length(), b.s, path);
    return path;
}

RoadPath RoadNetwork::routeThrough(const std::vector<GeoPoint> &points, double maxKm) const
{
    RoadPath path;
    NetworkPosition prev;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Takes any street or road of any town within maxKm.
        const NetworkPosition here = snap(points[i].lat, points[i].lon, -1, false, maxKm);
        // A point without a road nearby goes in as given. The path runs straight to it and
        // straight on to the next point, as no route can start or end there.
        if (i == 0 || !prev.valid() || !here.valid()) {
            path.append(here.valid() ? here.at : points[i]);
        } else {
            const RoadPath piece = shortestPath(prev, here);
            for (const GeoPoint &p : piece.points)
                path.append(p);
        }
        // Also kept when invalid, so that the next point does not get a route from an older
        // position that skips this one.
        prev = here;
    }
    return path;
}

} // namespace fleetsim
