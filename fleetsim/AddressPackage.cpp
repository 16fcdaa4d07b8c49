/*
 * Lays the road network and the nearest towns over a coarse and a fine grid and writes the cells,
 * together with the name lists they point into, as little-endian binary and cp1250 text. The files
 * refer to each other by record number, so the order in which names are collected fixes the
 * numbers stored elsewhere. The gazetteer's streets are numbered first, then the network is
 * rasterised, then the coarse cells are filled. House records are appended to the street names
 * while the fine cells are written, which is why the street name file follows them.
 */
#include "fleetsim/AddressPackage.h"

#include "fleetsim/Gazetteer.h"

#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"
#include "fleetsim/map/MapData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fleetsim {
namespace {

using namespace packagegrid;

// Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12.
void put16(std::string &b, std::uint16_t v)
{
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
}
// The shift works on the unsigned value, so a negative number keeps its two's complement bytes: -1
// gives four FF bytes.
void put32(std::string &b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
}
// a name field: length byte and text, filled with zeros
void putName(std::string &b, const std::string &utf8, int field)
{
    // The text is converted before it is measured and cut: cp1250 has one byte per character, so
    // the cut cannot split a letter as it could in UTF-8.
    std::string t = toCp1250(utf8);
    // One byte of the field is taken by the length, so a field of 68 holds at most 67 characters.
    // Longer names are cut, and the field keeps its size.
    if (int(t.size()) > field - 1)
        t.resize(size_t(field - 1));
    b.push_back(char(t.size()));
    b += t;
    b.append(size_t(field - 1) - t.size(), '\0');
}
// Each record takes 4 + 68 = 72 bytes, so record n, counted from 1, starts at byte 72 * (n - 1).
std::string nameRecords(const std::vector<std::string> &names)
{
    std::string b;
    for (const std::string &n : names) {
        put32(b, 0);
        putName(b, n, 68);
    }
    return b;
}
std::string numberedLines(const std::vector<std::string> &names)
{
    std::string b;
    for (size_t i = 0; i < names.size(); ++i)
        b += std::to_string(i + 1) + ";" + toCp1250(names[i]) + ";\r\n";
    return b;
}
// Takes the list by value because it sorts it. Callers may pass pairs in any order and with
// repeats; each distinct pair comes out once, as 8 bytes.
std::string pairs(std::vector<std::pair<int, int>> p)
{
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    std::string b;
    for (auto [a, c] : p) {
        put32(b, a);
        put32(b, c);
    }
    return b;
}

// Writes beside the target and renames at the end, so a failed write leaves an earlier file of
// that name as it was.
bool writeFile(const std::filesystem::path &p, const std::string &data, std::string *error)
{
    std::filesystem::create_directories(p.parent_path());
    const std::filesystem::path tmp = p.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(data.data(), std::streamsize(data.size()));
        // Closing flushes what is still buffered, so a full disk shows up in the check that
        // follows.
        f.close();
        if (!f) {
            if (error)
                *error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, p, ec);
    if (ec) {
        if (error)
            *error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

// The order is minLon, minLat, maxLon, maxLat.
AddressBox polandAddressBox() { return {13.8, 48.9, 24.4, 55.0}; }

namespace {

// The postal codes of the fleet's towns, the first and the last as five-digit numbers: a town of
// one code gives it to every street, a city's streets take codes from its range.
struct TownCodes
{
    const char *town; // UTF-8, as towns() names it
    // Both ends belong to the range. Leading zeros are lost in the number: 9400 stands for 09-400.
    int first, last;
};
constexpr TownCodes kTownCodes[] = {
        {"Warszawa", 1, 4999},
        {"Kraków", 30001, 31999},
        {"Łódź", 90001, 94999},
        {"Wrocław", 50001, 54999},
        {"Poznań", 60001, 61999},
        {"Gdańsk", 80001, 80999},
        {"Szczecin", 70001, 71999},
        {"Bydgoszcz", 85001, 85999},
        {"Lublin", 20001, 20999},
        {"Białystok", 15001, 15999},
        {"Katowice", 40001, 40999},
        {"Gdynia", 81001, 81599},
        {"Częstochowa", 42200, 42227},
        {"Radom", 26600, 26617},
        {"Toruń", 87100, 87100},
        {"Rzeszów", 35001, 35959},
        {"Kielce", 25001, 25900},
        {"Gliwice", 44100, 44164},
        {"Olsztyn", 10001, 10900},
        {"Bielsko-Biała", 43300, 43382},
        {"Zielona Góra", 65001, 65980},
        {"Rybnik", 44200, 44274},
        {"Opole", 45001, 45940},
        {"Gorzów Wielkopolski", 66400, 66416},
        {"Elbląg", 82300, 82316},
        {"Płock", 9400, 9421},
        {"Wałbrzych", 58300, 58316},
        {"Włocławek", 87800, 87820},
        {"Tarnów", 33100, 33122},
        {"Koszalin", 75001, 75900},
        {"Kalisz", 62800, 62810},
        {"Legnica", 59220, 59230},
        {"Grudziądz", 86300, 86311},
        {"Słupsk", 76200, 76270},
        {"Nowy Sącz", 33300, 33311},
        {"Jelenia Góra", 58500, 58573},
        {"Siedlce", 8110, 8110},
        {"Konin", 62500, 62510},
        {"Piła", 64920, 64920},
        {"Piotrków Trybunalski", 97300, 97300},
        {"Inowrocław", 88100, 88100},
        {"Lubin", 59300, 59300},
        {"Ostrów Wielkopolski", 63400, 63400},
        {"Suwałki", 16400, 16400},
        {"Stargard", 73110, 73110},
        {"Gniezno", 62200, 62200},
        {"Głogów", 67200, 67200},
        {"Leszno", 64100, 64100},
        {"Zamość", 22400, 22400},
        {"Łomża", 18400, 18400},
        {"Ełk", 19300, 19300},
        {"Przemyśl", 37700, 37700},
        {"Tomaszów Mazowiecki", 97200, 97200},
        {"Chełm", 22100, 22100},
        {"Mielec", 39300, 39300},
        {"Kędzierzyn-Koźle", 47200, 47232},
        {"Tczew", 83110, 83110},
        {"Biała Podlaska", 21500, 21500},
        {"Ostrołęka", 7410, 7410},
        {"Świnoujście", 72600, 72600},
        {"Kołobrzeg", 78100, 78100},
        {"Zakopane", 34500, 34500},
        {"Sandomierz", 27600, 27600},
        {"Ciechanów", 6400, 6400},
        {"Sieradz", 98200, 98200},
        {"Kutno", 99300, 99300},
        {"Skierniewice", 96100, 96100},
        {"Puławy", 24100, 24100},
        {"Nysa", 48300, 48300},
        {"Świebodzin", 66200, 66200},
        {"Stryków", 95010, 95010},
        {"Błonie", 5870, 5870},
        {"Nowy Tomyśl", 64300, 64300},
        {"Września", 62300, 62300},
        {"Łowicz", 99400, 99400},
        {"Ostrów Mazowiecka", 7300, 7300},
        {"Augustów", 16300, 16300},
        {"Brzeg", 49300, 49300},
        {"Oświęcim", 32600, 32600},
        {"Krosno", 38400, 38400},
        {"Malbork", 82200, 82200},
        {"Chojnice", 89600, 89600},
        {"Świecie", 86100, 86100},
        {"Wyszków", 7200, 7200},
        {"Radomsko", 97500, 97500},
};

} // namespace

// Finds the town's range by name, then picks a code in it by a hash of town and street, so no
// table of assigned codes has to be kept. Two streets of a town may get the same code.
std::string addressPostalCode(int town, int streetIndex)
{
    const auto fleet = towns();
    int first = 0, last = 0;
    if (town >= 0 && town < int(fleet.size()))
        for (const TownCodes &c : kTownCodes)
            if (std::string_view(c.town) == fleet[size_t(town)].name) {
                first = c.first;
                last = c.last;
            }
    // For town 100 this gives 700 % 90 = 70, so 80000, printed as 80-000.
    if (first == 0 && last == 0) // a town the table misses: a code of its own
        first = last = 10000 + ((town * 7) % 90) * 1000;
    // a city's streets spread over its range, stable for the town and the street
    const auto span = std::uint32_t(last - first + 1);
    // Unsigned arithmetic wraps without undefined behaviour, so large indices are fine. With town
    // 0, street 1 and the range 30001 to 31999 the span is 1999, 40503 % 1999 is 523 and the code
    // is 30-524. A span of 1 always gives the first code.
    const auto h = std::uint32_t(town) * 2654435761u + std::uint32_t(streetIndex) * 40503u;
    const int code = first + int(h % span);
    char buf[16];
    // The padding restores leading zeros and keeps the dash at index 2, where writeAddressPackage
    // cuts a street's code.
    std::snprintf(buf, sizeof buf, "%02d-%03d", code / 1000, code % 1000);
    return buf;
}

// Collects everything in memory first and writes at the end. After the first file that fails no
// further one is written, but those already in place stay.
bool writeAddressPackage(const std::string &folderName, const AddressBox &box,
                         const map::MapData *mapData, std::string *error)
{
    const std::filesystem::path folder(folderName);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const RoadNetwork &net = RoadNetwork::instance();
    const Gazetteer gazetteer(box, mapData);
    const std::vector<GazetteerTown> &all = gazetteer.towns();
    const auto fleet = towns();

    std::vector<std::string> townNames, districtNames;
    std::vector<std::string> voivodeshipNames;
    for (int v = 1; v <= Gazetteer::voivodeshipCount(); ++v)
        voivodeshipNames.push_back(Gazetteer::voivodeshipName(v));
    // There is one district per fleet town, named after it and numbered from 1 in fleet order.
    for (const Town &f : fleet)
        districtNames.push_back(f.name);
    std::map<int, std::vector<std::string>> foreignTownNames, foreignRegionNames;
    // Cells and points refer to a town by its `record`, which therefore has to agree with the
    // place its name takes in these lists. Filtering or reordering here would make them name other
    // towns.
    for (const GazetteerTown &t : all) {
        if (t.country == kPolandCountry) {
            townNames.push_back(t.name);
        } else {
            foreignTownNames[t.country].push_back(t.name);
            auto &regions = foreignRegionNames[t.country];
            if (regions.empty())
                regions.push_back(""); // index 0: no region
            if (!t.region.empty()) {
                // Regions keep the order in which they are first met; their index is what the
                // country's points store.
                auto it = std::find(regions.begin(), regions.end(), t.region);
                if (it == regions.end())
                    regions.push_back(t.region);
            }
        }
    }

    // --- streets: one record per street of a fleet town (with its postal code), one per road
    std::vector<std::string> streetNames;
    // Pairs of town record and street record; roads belong to no town and are left out.
    std::vector<std::pair<int, int>> townStreets;
    struct Code
    {
        // Five digits without the dash; `x6` and `y3` are the fine cell where the code is placed.
        std::string code;
        int x6, y3;
    };
    std::vector<Code> codes;
    // Exactly one name is added per gazetteer entry, road or street, so entry r becomes record r +
    // 1. Skipping an entry would shift the records that the cells refer to.
    for (std::size_t r = 0; r < gazetteer.streets().size(); ++r) {
        const GazetteerStreet &st = gazetteer.streets()[r];
        if (st.road) {
            streetNames.push_back(st.name);
            continue;
        }
        streetNames.push_back(st.name + "#" + st.postalCode);
        townStreets.emplace_back(st.town + 1, int(r + 1)); // fleet towns are records 1..
        // The code is placed at the middle of the street's first edge, so a street that is no road
        // must have at least one edge.
        const RoadEdge &ed = net.edges()[size_t(st.edges.front())];
        const GeoPoint mid = ed.at(ed.length() / 2);
        codes.push_back({st.postalCode.substr(0, 2) + st.postalCode.substr(3), fineCol(mid.lon),
                         fineRow(mid.lat)});
    }
    // Record 0 means that the edge has no name record; the rasteriser passes over such edges.
    std::vector<int> edgeRecord(net.edges().size(), 0);
    for (std::size_t e = 0; e < edgeRecord.size(); ++e)
        edgeRecord[e] = gazetteer.edgeRecord(int(e));

    // --- rasterise the network: fine cells (streets first, then roads) and coarse cells
    const int x0 = coarseCol(box.minLon), x1 = coarseCol(box.maxLon);
    // Rows below 0 are left out, because a row is later split by division and remainder into a
    // file and a slot. The loop over the coarse cells does the same for columns.
    const int y0 = std::max(0, coarseRow(box.minLat)), y1 = coarseRow(box.maxLat);
    const auto inBox = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    // fine cell -> the street record and how far along its street the sample nearest the cell's
    // centre lies (its squared distance to the centre decides): where streets cross, the cell
    // goes to the street that runs nearer its middle
    struct FineCell
    {
        // In squared degrees of latitude; it serves only for comparing samples within one cell.
        double d2 = 0;
        int record = 0;
        double alongM = -1; // -1 for a road
    };
    // An ordered map, because its order becomes the order of the records in plmu2.bin and of the
    // house numbers appended to the street names. `coarseStreet` is only looked up, so its order
    // does not matter.
    std::map<std::pair<int, int>, FineCell> fine;
    std::unordered_map<std::int64_t, int> coarseStreet;
    // The column fills the upper 32 bits and the row the lower ones. The row goes through an
    // unsigned type so that a negative one would not spread its sign into the column.
    const auto ckey = [](int x, int y) { return (std::int64_t(x) << 32) ^ std::uint32_t(y); };
    // Emplacing keeps what is already there, so running the streets first leaves the roads only
    // the cells no street has touched.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t e = 0; e < net.edges().size(); ++e) {
            const RoadEdge &ed = net.edges()[e];
            if ((ed.cls == RoadClass::Street) != (pass == 0) || edgeRecord[e] == 0)
                continue;
            const double len = ed.length();
            // The small excess and the cut to `len` keep the end of the edge: with a step of 20
            // and a length of 59.99, s = 60 still passes and samples at 59.99. An edge shorter
            // than a step is sampled at its start.
            for (double s = 0; s <= len + 0.1; s += kSampleStepM) {
                const GeoPoint p = ed.at(std::min(s, len));
                const int cx = coarseCol(p.lon), cy = coarseRow(p.lat);
                if (!inBox(cx, cy))
                    continue;
                // The first street or road to reach a coarse cell keeps it; unlike in the fine
                // cells, nearness to the centre plays no part.
                coarseStreet.emplace(ckey(cx, cy), edgeRecord[e]);
                const int fx = fineCol(p.lon), fy = fineRow(p.lat);
                // The column is turned back into the longitude of its western edge, and half the
                // cell width of 0.0006 is added: column 40000 starts at 13.3653 and has its centre
                // at 13.3656. The cosine shrinks degrees of longitude so that both differences are
                // on one scale.
                const double mx = ((double(fx) * 6 - 106347) / 10000 + 0.0003 - p.lon)
                                  * std::cos(p.lat * M_PI / 180);
                const double my = (double(fy) * 3 + 318893) / 10000 + 0.00015 - p.lat;
                const double d2 = mx * mx + my * my;
                // The offset of the edge within its street is added, so house numbers run on from
                // one edge to the next.
                const FineCell here{d2, edgeRecord[e],
                                    pass == 0 ? gazetteer.edgeOffset(int(e)) + std::min(s, len)
                                              : -1};
                auto [it, added] = fine.emplace(std::pair(fx, fy), here);
                // a road never takes a cell from a street
                if (!added && pass == 0 && d2 < it->second.d2)
                    it->second = here;
            }
        }

    // --- coarse cells and the point data abroad
    std::map<std::pair<int, int>, std::string> cellFiles;
    struct Point
    {
        // `town` is an index into the gazetteer's towns, not a record number; `street` is an index
        // into the country's own street list, 0 for none.
        int x, y, town, street;
    };
    std::map<int, std::vector<Point>> points; // country -> points
    std::map<int, std::vector<std::string>> foreignStreets;
    std::map<int, std::map<int, int>> foreignStreetIndex; // country -> (record -> u.txt index)
    for (int y = y0; y <= y1; ++y)
        for (int x = std::max(0, x0); x <= x1; ++x) {
            // The centre of the coarse cell, which is 0.006 degrees wide and 0.003 high.
            const double lon = colLon(x) + 0.003, lat = rowLat(y) + 0.0015;
            double beyond = 0;
            const int ti = gazetteer.nearestTown(lat, lon, &beyond);
            // A cell without a town is not written: its bytes stay zero, and a file is not created
            // for such cells alone.
            if (ti < 0)
                continue;
            const GazetteerTown &t = all[size_t(ti)];
            // 0 means the cell is within the town's reach; beyond it the mark grows by one for
            // every 3 of distance. A distance of 4 gives 2, and from 18 on it stays at 7, the most
            // that three bits hold.
            const int mark = beyond <= 0 ? 0 : std::min(7, 1 + int(beyond / 3));
            auto sit = coarseStreet.find(ckey(x, y));
            const int street = sit == coarseStreet.end() ? 0 : sit->second;
            // Each file covers 1000 by 1000 cells and its name counts from 1: column 2345 and row
            // 678 fall in bingeo_3_1, at slot 345 + 1000 * 678 = 678345.
            std::string &file = cellFiles[{x / 1000 + 1, y / 1000 + 1}];
            if (file.empty())
                file.assign(size_t(1000) * 1000 * 16, '\0');
            // Both branches below must add up to 16 bytes, four 16-bit and two 32-bit values. Any
            // other length would make the replacement move all later cells of the file.
            std::string rec;
            // The country takes the lower 13 bits and the mark the upper three: country 5 with
            // mark 2 is 16384 + 5 = 16389.
            put16(rec, std::uint16_t(t.country | (mark << 13)));
            if (t.country == kPolandCountry) {
                put16(rec, std::uint16_t(t.voivodeship));
                put16(rec, std::uint16_t(t.district));
                put16(rec, 0);
                put32(rec, t.record);
                put32(rec, street);
            } else {
                // Abroad the cell itself tells only country and mark; town and street are found
                // through the points collected below.
                put16(rec, 0);
                put16(rec, 0);
                put16(rec, 0);
                put32(rec, 0);
                put32(rec, 0);
                // abroad: a point at every town's own cell and on every road cell
                const bool own = coarseCol(t.lon) == x && coarseRow(t.lat) == y;
                if (own || street != 0) {
                    int u = 0;
                    if (street != 0) {
                        auto &idx = foreignStreetIndex[t.country];
                        auto &names = foreignStreets[t.country];
                        if (names.empty())
                            names.push_back("");
                        // Streets abroad are renumbered per country in the order they are met, so
                        // each country's list holds only the names its points use.
                        auto it = idx.find(street);
                        if (it == idx.end()) {
                            names.push_back(streetNames[size_t(street - 1)]);
                            it = idx.emplace(street, int(names.size()) - 1).first;
                        }
                        u = it->second;
                    }
                    points[t.country].push_back({x, y, ti, u});
                }
            }
            file.replace(size_t((x % 1000) + 1000 * (y % 1000)) * 16, 16, rec);
        }

    // --- files
    std::vector<std::string> countryNames;
    for (int c = 1; c <= Gazetteer::countryCount(); ++c)
        countryNames.push_back(Gazetteer::countryName(c));
    // Once `ok` is false the remaining calls are skipped, so `error` keeps the reason of the first
    // failure.
    bool ok = writeFile(folder / "Kraje.nrp", numberedLines(countryNames), error)
              && writeFile(folder / "Wojew.nrp", numberedLines(voivodeshipNames), error)
              && writeFile(folder / "Powiat.nrp", numberedLines(districtNames), error)
              && writeFile(folder / "miasta.nrb", nameRecords(townNames), error);
    for (const auto &[ab, data] : cellFiles)
        ok = ok
             && writeFile(folder / ("bingeo_" + std::to_string(ab.first) + "_" + std::to_string(ab.second) + ".bin"),
                          data, error);
    {
        // a fine cell on a street names the house it stands at: a record of its own per street
        // and number after the gazetteer's, which the coarse cells and the town's street lists
        // keep to
        std::map<std::pair<int, int>, int> numbered;
        std::string b;
        for (const auto &[xy, cell] : fine) {
            int record = cell.record;
            const GazetteerStreet &st = gazetteer.streets()[size_t(record - 1)];
            if (!st.road && cell.alongM >= 0) {
                const int house = houseNumberAt(cell.alongM);
                // Cells at the same house of the same street share one record. The 0 is a
                // placeholder, replaced at once when the pair is new.
                auto [it, added] = numbered.emplace(std::pair(record, house), 0);
                if (added) {
                    streetNames.push_back(st.name + " " + std::to_string(house) + "#"
                                          + st.postalCode);
                    // The size after the append is the new name's number, as records count from 1.
                    it->second = int(streetNames.size());
                }
                record = it->second;
            }
            // sorted by column, then row (the order of the map); abroad they are never asked
            put32(b, xy.first);
            put32(b, xy.second);
            put32(b, record);
        }
        // The names can be written only now, after the loop has appended the houses that the cells
        // refer to.
        ok = ok && writeFile(folder / "plmu2.bin", b, error)
             && writeFile(folder / "ulice.nrb", nameRecords(streetNames), error);
    }
    {
        // All codes have five digits, so text order is also numeric order.
        std::sort(codes.begin(), codes.end(), [](const Code &a, const Code &b) { return a.code < b.code; });
        std::string b;
        for (const Code &c : codes) {
            // A record takes 20 bytes: country, an 8-byte code field, a zero, then column and row.
            put16(b, kPolandCountry);
            putName(b, c.code, 8);
            put16(b, 0);
            put32(b, c.x6);
            put32(b, c.y3);
        }
        ok = ok && writeFile(folder / "Kody.bin", b, error);
    }
    // Links between the name lists, with the larger unit first: country, voivodeship or district,
    // then what lies in it.
    std::vector<std::pair<int, int>> kw, kp, km_, wp, wm, pm;
    for (int v = 1; v <= int(voivodeshipNames.size()); ++v)
        kw.emplace_back(kPolandCountry, v);
    for (int d = 1; d <= int(districtNames.size()); ++d)
        kp.emplace_back(kPolandCountry, d);
    for (const GazetteerTown &t : all)
        if (t.country == kPolandCountry) {
            km_.emplace_back(kPolandCountry, t.record);
            wm.emplace_back(t.voivodeship, t.record);
            pm.emplace_back(t.district, t.record);
            // Added once per town, so the same pair comes up repeatedly; pairs() reduces it to
            // one.
            wp.emplace_back(t.voivodeship, t.district);
        }
    // mu.pow and mup.pow receive the same town and street pairs.
    ok = ok && writeFile(folder / "kw.pow", pairs(kw), error) && writeFile(folder / "kp.pow", pairs(kp), error)
         && writeFile(folder / "km.pow", pairs(km_), error) && writeFile(folder / "wp.pow", pairs(wp), error)
         && writeFile(folder / "wm.pow", pairs(wm), error) && writeFile(folder / "pm.pow", pairs(pm), error)
         && writeFile(folder / "mu.pow", pairs(townStreets), error)
         && writeFile(folder / "mup.pow", pairs(townStreets), error);
    for (const auto &[country, list] : points) {
        std::string b;
        std::vector<Point> sorted = list;
        // The points were gathered row by row, while the file is ordered by column and then row.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Point &a, const Point &c) { return a.x != c.x ? a.x < c.x : a.y < c.y; });
        const auto &regions = foreignRegionNames[country];
        for (const Point &p : sorted) {
            const GazetteerTown &t = all[size_t(p.town)];
            // A town without a region keeps 0, the empty first entry of the region list.
            int region = 0;
            for (int r = 1; r < int(regions.size()); ++r)
                if (regions[size_t(r)] == t.region)
                    region = r;
            // A record takes 24 bytes: two 32-bit, four 16-bit and two more 32-bit values.
            put32(b, p.x);
            put32(b, p.y);
            put16(b, std::uint16_t(country));
            put16(b, std::uint16_t(region));
            put16(b, 0);
            put16(b, 0);
            put32(b, t.record);
            put32(b, p.street);
        }
        const std::filesystem::path gk = folder / ("GK" + std::to_string(country));
        std::vector<std::string> streets = foreignStreets[country];
        // Points that are all towns' own cells leave the country without streets; the empty name
        // gives their index 0 an entry.
        if (streets.empty())
            streets.push_back("");
        ok = ok && writeFile(gk / "pp.bin", b, error)
             && writeFile(gk / "w.txt", nameRecords(regions.empty() ? std::vector<std::string>{""} : regions), error)
             && writeFile(gk / "p.txt", nameRecords({""}), error)
             && writeFile(gk / "m.txt", nameRecords(foreignTownNames[country]), error)
             && writeFile(gk / "u.txt", nameRecords(streets), error);
    }
    return ok;
}

} // namespace fleetsim
