/*
 * Holds the town table and the distance arithmetic built on it. A town is known by its index in
 * the table, and that index means the same town in towns(), townDistanceKm and townZoneRadiusKm.
 * Distances between towns come from a square table filled on first use by greatCircleKm, which
 * also serves free points directly. Coordinates go in as degrees and results come out as
 * kilometres.
 */
#include "fleetsim/Towns.h"

#include <cmath>
#include <vector>

namespace fleetsim {

namespace {
// A row's position is its town index, so inserting or moving a row renumbers the towns after it.
// The order follows weight only roughly (Toruń's 195 stands before Rzeszów's 197), so nothing may
// rely on it being sorted. The toll roads look their towns up by the exact bytes of the name, so a
// spelling changed here alone drops the road.
constexpr Town kTowns[] = {
        {"Warszawa", 52.2297, 21.0122, 1860, "WA"},
        {"Kraków", 50.0647, 19.9450, 800, "KR"},
        {"Łódź", 51.7592, 19.4560, 660, "EL"},
        {"Wrocław", 51.1079, 17.0385, 670, "DW"},
        {"Poznań", 52.4064, 16.9252, 540, "PO"},
        {"Gdańsk", 54.3520, 18.6466, 490, "GD"},
        {"Szczecin", 53.4285, 14.5528, 390, "ZS"},
        {"Bydgoszcz", 53.1235, 18.0084, 330, "CB"},
        {"Lublin", 51.2465, 22.5684, 330, "LU"},
        {"Białystok", 53.1325, 23.1688, 290, "BI"},
        {"Katowice", 50.2649, 19.0238, 280, "SK"},
        {"Gdynia", 54.5189, 18.5305, 240, "GA"},
        {"Częstochowa", 50.8118, 19.1203, 210, "SC"},
        {"Radom", 51.4027, 21.1471, 200, "WR"},
        {"Toruń", 53.0138, 18.5984, 195, "CT"},
        {"Rzeszów", 50.0412, 21.9991, 197, "RZ"},
        {"Kielce", 50.8661, 20.6286, 185, "TK"},
        {"Gliwice", 50.2945, 18.6714, 175, "SG"},
        {"Olsztyn", 53.7784, 20.4801, 170, "NO"},
        {"Bielsko-Biała", 49.8224, 19.0584, 168, "SB"},
        {"Zielona Góra", 51.9356, 15.5062, 140, "FZ"},
        {"Rybnik", 50.1022, 18.5463, 135, "SR"},
        {"Opole", 50.6751, 17.9213, 127, "OP"},
        {"Gorzów Wielkopolski", 52.7368, 15.2288, 120, "FG"},
        {"Elbląg", 54.1522, 19.4088, 118, "NE"},
        {"Płock", 52.5463, 19.7065, 118, "WP"},
        {"Wałbrzych", 50.7714, 16.2843, 110, "DB"},
        {"Włocławek", 52.6483, 19.0677, 108, "CW"},
        {"Tarnów", 50.0121, 20.9858, 107, "KT"},
        {"Koszalin", 54.1944, 16.1722, 106, "ZK"},
        {"Kalisz", 51.7611, 18.0910, 100, "PK"},
        {"Legnica", 51.2070, 16.1619, 99, "DL"},
        {"Grudziądz", 53.4837, 18.7536, 94, "CG"},
        {"Słupsk", 54.4641, 17.0287, 90, "GS"},
        {"Nowy Sącz", 49.6175, 20.7153, 83, "KN"},
        {"Jelenia Góra", 50.9044, 15.7194, 78, "DJ"},
        {"Siedlce", 52.1676, 22.2901, 77, "WS"},
        {"Konin", 52.2230, 18.2511, 73, "PN"},
        {"Piła", 53.1514, 16.7378, 73, "PP"},
        {"Piotrków Trybunalski", 51.4055, 19.7032, 73, "EP"},
        {"Inowrocław", 52.7985, 18.2612, 72, "CIN"},
        {"Lubin", 51.4010, 16.2015, 72, "DLU"},
        {"Ostrów Wielkopolski", 51.6551, 17.8068, 71, "POS"},
        {"Suwałki", 54.1118, 22.9309, 69, "BS"},
        {"Stargard", 53.3365, 15.0498, 68, "ZST"},
        {"Gniezno", 52.5348, 17.5826, 68, "PGN"},
        {"Głogów", 51.6632, 16.0846, 66, "DGL"},
        {"Leszno", 51.8400, 16.5749, 63, "PL"},
        {"Zamość", 50.7231, 23.2519, 62, "LZ"},
        {"Łomża", 53.1781, 22.0590, 62, "BL"},
        {"Ełk", 53.8284, 22.3647, 61, "NEL"},
        {"Przemyśl", 49.7838, 22.7678, 60, "RP"},
        {"Tomaszów Mazowiecki", 51.5313, 20.0086, 61, "ETM"},
        {"Chełm", 51.1431, 23.4716, 61, "LC"},
        {"Mielec", 50.2874, 21.4239, 60, "RMI"},
        {"Kędzierzyn-Koźle", 50.3499, 18.2260, 60, "OK"},
        {"Tczew", 54.0924, 18.7779, 60, "GTC"},
        {"Biała Podlaska", 52.0324, 23.1165, 56, "LB"},
        {"Ostrołęka", 53.0863, 21.5753, 52, "WO"},
        {"Świnoujście", 53.9105, 14.2471, 40, "ZSW"},
        {"Kołobrzeg", 54.1757, 15.5834, 46, "ZKL"},
        {"Zakopane", 49.2992, 19.9496, 27, "KTT"},
        {"Sandomierz", 50.6826, 21.7487, 23, "TSA"},
        {"Ciechanów", 52.8813, 20.6200, 43, "WCI"},
        {"Sieradz", 51.5955, 18.7306, 41, "ESI"},
        {"Kutno", 52.2305, 19.3641, 43, "EKU"},
        {"Skierniewice", 51.9547, 20.1584, 47, "ES"},
        {"Puławy", 51.4163, 21.9694, 47, "LPU"},
        {"Nysa", 50.4747, 17.3346, 43, "ONY"},
        {"Świebodzin", 52.2470, 15.5330, 21, "FSW"},
        {"Stryków", 51.9008, 19.6040, 4, "EZG"},
        {"Błonie", 52.1989, 20.6167, 12, "WZ"},
        {"Nowy Tomyśl", 52.3190, 16.1290, 15, "PNT"},
        {"Września", 52.3254, 17.5653, 30, "PWR"},
        {"Łowicz", 52.1066, 19.9447, 28, "ELC"},
        {"Ostrów Mazowiecka", 52.8024, 21.8960, 22, "WOR"},
        {"Augustów", 53.8431, 22.9794, 30, "BAU"},
        {"Brzeg", 50.8606, 17.4670, 35, "OB"},
        {"Oświęcim", 50.0344, 19.2100, 36, "KOS"},
        {"Krosno", 49.6887, 21.7706, 46, "RK"},
        {"Malbork", 54.0359, 19.0266, 38, "GMB"},
        {"Chojnice", 53.6955, 17.5570, 40, "GCH"},
        {"Świecie", 53.4094, 18.4470, 25, "CSW"},
        {"Wyszków", 52.5923, 21.4584, 27, "WWY"},
        {"Radomsko", 51.0672, 19.4447, 45, "ERA"},
};
// Taken from the array itself, so a new row needs no second change.
constexpr int kCount = static_cast<int>(sizeof kTowns / sizeof kTowns[0]);

// The table is stored row by row with pair (a, b) at a * kCount + b: Warszawa to Kraków, (0, 1),
// is cell 1 and the way back, (1, 0), is cell kCount. Both directions are kept, and the distance
// of a town to itself comes out as 0.
const std::vector<double> &distanceTable()
{
    // A function's static is initialised once, on the first call, even when several threads arrive
    // together; later calls only read it.
    static const std::vector<double> table = [] {
        std::vector<double> t(static_cast<std::size_t>(kCount * kCount));
        for (int a = 0; a < kCount; ++a)
            for (int b = 0; b < kCount; ++b)
                t[static_cast<std::size_t>(a * kCount + b)]
                        = greatCircleKm(kTowns[a].lat, kTowns[a].lon, kTowns[b].lat, kTowns[b].lon);
        return t;
    }();
    return table;
}
} // namespace

std::span<const Town> towns()
{
    return {kTowns, static_cast<std::size_t>(kCount)};
}

// Both indices must lie from 0 to kCount - 1, since the cell's position is computed directly from
// them.
double townDistanceKm(int a, int b)
{
    return distanceTable()[static_cast<std::size_t>(a * kCount + b)];
}

double townZoneRadiusKm(int town)
{
    // The square root lets the radius grow more slowly than the weight, and the fixed 2 km keep a
    // small town from shrinking to a point: weight 1860 gives 2 + 43.13 / 4, about 12.8 km, and
    // weight 4 gives 2.5 km.
    return 2.0 + std::sqrt(static_cast<double>(kTowns[town].weight)) / 4.0;
}

double greatCircleKm(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double dlat = (lat2 - lat1) * kRad, dlon = (lon2 - lon1) * kRad;
    // The haversine term runs from 0 for the same point to 1 for opposite points of the sphere. It
    // keeps its precision for points only metres apart, where the arccosine form loses it.
    const double a = std::sin(dlat / 2) * std::sin(dlat / 2)
                     + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dlon / 2)
                               * std::sin(dlon / 2);
    // Twice the arctangent is the angle at the Earth's centre, multiplied by its mean radius in
    // km. For one degree of latitude the term is about 0.0000762, the angle 0.01745 and the result
    // about 111.2 km.
    return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

} // namespace fleetsim
