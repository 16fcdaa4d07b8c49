/*
 * Builds the simulated farms and plays the days of their machines. build() lays out yards, fields,
 * cut-outs, machines, implements and the passes over the fields once, from the seed. walk() turns
 * a machine and a day into a row of points; countersAt() sums these day after day to get the
 * counters at a day's start, and generate() walks the day again to make its events and ground
 * truth. walk() must therefore give the same points whenever it is asked, so its draws come from
 * hashes of seed, machine and day. The list of day-start counters is filled on demand and guarded
 * by a mutex. seedTables() writes the areas and implements into an account's tables.
 */
#include "fleetsim/Farm.h"

#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace fleetsim {

namespace {

constexpr double kFarmPi = 3.14159265358979323846;
// kFarmNames and kFarmYardNames are indexed by the farm's number without a wrap, so both need at
// least this many entries.
constexpr int kFarmCount = 3;
constexpr int kFarmDaySeconds = 86400;
constexpr double kFarmPassMarginM = 3; // pass ends lie this far inside the field's boundary
constexpr double kFarmApproachM = 8;   // the road's last point before the field, outside it
constexpr int kFarmEventEvery = 60;    // seconds between the events of a drive or a pass
constexpr double kFarmRoadKmh = 22;
// Metres per second, unlike the road speed: 1.6 m/s is 5.76 km/h, which an event shows as 6.
constexpr double kFarmTurnMps = 1.6;
// Litres per hour. walk() stores them in Point::lph, and the counters multiply them by the time to
// the next point.
constexpr double kFarmIdleLph = 3.5, kFarmRoadLph = 9.0;
constexpr std::int32_t kFarmAreaStamp = 3; // the areas' change stamp
constexpr std::uint8_t kFarmHomeCountry = 36;

// Each tag gives its purpose a hash stream of its own, so that a field's draws do not repeat a
// machine's. The values count on from the first one; a tag inserted before another shifts the
// later ones and with them the simulated data.
enum FarmTag : std::uint64_t {
    FarmTagSite = 0xFA51,
    FarmTagField,
    FarmTagCut,
    FarmTagDay,
    FarmTagVisit,
    FarmTagMachine,
};

// The upper 53 bits times 2^-53, as many bits as a double holds exactly. The result is at least 0
// and below 1, which tests such as "below 0.7" rely on for their share of hits.
double farmUnit(std::uint64_t h)
{
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// A small generator over the simulation's hash.
struct FarmRng
{
    // A draw replaces the state, so its value depends on how many draws came before it. Adding or
    // dropping one in build() or walk() changes everything drawn later from the same generator.
    std::uint64_t state;
    std::uint64_t next() { return state = simulationHash(state, 0x9E3779B97F4A7C15ull); }
    double uniform() { return farmUnit(next()); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
    // Both ends are included: irange(3, 5) is 3 + next() % 3, so 3, 4 or 5. b must not be below a.
    int irange(int a, int b) { return a + static_cast<int>(next() % std::uint64_t(b - a + 1)); }
};

// Metres from the farm's yard, x to the east and y to the north. In the layout of the passes the
// same type holds turned coordinates: x along the passes, y across them.
struct FarmXY
{
    double x = 0, y = 0;
};

// Shoelace formula: the cross products of neighbouring corners add up to twice the area, with a
// sign that depends on the outline's direction, which abs() removes. Without corners the loop does
// not run and the area is 0.
double farmPolygonArea(const std::vector<FarmXY> &p)
{
    double a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::abs(a) / 2;
}

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside. A
// horizontal edge has both ends on the same side of the test and is skipped, so the division does
// not meet a zero.
bool farmInside(const std::vector<FarmXY> &p, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y)
            && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

// The crossings of the line v = const with a polygon given in (u, v).
std::vector<double> farmCrossings(const std::vector<FarmXY> &p, double v)
{
    std::vector<double> out;
    // An end counts as above only if it lies strictly above the line. A corner exactly on the line
    // is thus treated alike for both of its edges, and a closed outline gives an even number of
    // crossings, which build() pairs as entry and exit.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > v) != (p[j].y > v))
            out.push_back(p[i].x + (v - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y));
    std::sort(out.begin(), out.end());
    return out;
}

const char *const kFarmNames[]
        = {"Gospodarstwo Zielone Pole", "Gospodarstwo Pod Lipami", "Agro Dąbrowa"};
const char *const kFarmYardNames[]
        = {"Podwórze Zielone Pole", "Podwórze Pod Lipami", "Podwórze Dąbrowa"};
const char *const kFieldNames[]
        = {"Pole za stodołą", "Pole przy lesie", "Łąka nad rzeką", "Pole długie", "Pole pod górką"};
struct FarmMachineModel
{
    const char *make, *model, *type;
};
constexpr FarmMachineModel kFarmMachineModels[] = {
        {"Ursus", "C-360", "Ciągnik rolniczy"},        {"Zetor", "Proxima 100", "Ciągnik rolniczy"},
        {"New Holland", "T6.175", "Ciągnik rolniczy"}, {"Claas", "Arion 430", "Ciągnik rolniczy"},
        {"Deutz-Fahr", "5110", "Ciągnik rolniczy"},
};
struct FarmToolModel
{
    const char *name;
    double widthM, lph, kmh;
    bool rfid;
};
// build() depends on the order: entries 0 and 1 are the implements told by an input, entries 2 to
// 4 those told by RFID.
constexpr FarmToolModel kFarmTools[] = {
        {"Agregat uprawowy", 4.0, 19, 8, false}, {"Siewnik", 3.0, 14, 9, false},
        {"Opryskiwacz", 18.0, 11, 12, true},     {"Rozsiewacz nawozu", 24.0, 10, 13, true},
        {"Brona talerzowa", 6.0, 21, 10, true},
};
// the width of the tool behind an input pattern no virtual input defines
constexpr double kFarmUnknownWidthM = 3.0;
constexpr double kFarmUnknownLph = 15, kFarmUnknownKmh = 8;

// The changed-input word of an event whose implement inputs go from `was` to `now`: bit n for
// each input n + 1 that switched, as the inputs word numbers them (the ignition's bit 0 is never
// among the implement inputs).
std::uint32_t farmChangedInputs(std::int32_t was, std::int32_t now)
{
    // XOR keeps the inputs that differ: from 0x04 to 0x08 gives 0x0C, one switched off and the
    // other on. The points that start and stop the engine set the ignition's bit themselves.
    return static_cast<std::uint32_t>(was ^ now);
}

std::vector<LonLat> farmCircle(double lat, double lon, double radiusM, int corners)
{
    // A degree of latitude is taken as 110540 m, one of longitude as 111320 m times the cosine of
    // the latitude, so the ring is round on the ground. 90 m are about 0.000814 degrees of
    // latitude; the rounding to a millionth of a degree shifts a corner by less than a decimetre.
    const double dLat = radiusM / 110540.0;
    const double dLon = radiusM / (111320.0 * std::cos(lat * kFarmPi / 180));
    std::vector<LonLat> out;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * kFarmPi * i / corners;
        out.push_back({std::round((lon + dLon * std::cos(a)) * 1e6) / 1e6,
                       std::round((lat + dLat * std::sin(a)) * 1e6) / 1e6});
    }
    return out;
}

} // namespace

// One pass of a field at one width: from a to b in a straight line; whether each end lies at the
// field's outline (and not at a cut-out).
struct FarmModel::Pass
{
    FarmXY a, b;
    bool aOuter = true, bOuter = true;
    double length = 0;
};

// One event of a machine's day before its counters are known.
struct FarmModel::Point
{
    // Seconds since the day's midnight; walk() makes the points in rising order of it.
    int sec = 0;
    FarmXY at;
    double kmh = 0;
    bool ignition = false, moving = false;
    std::uint32_t flags1 = 0, flags2 = 0, flags3 = 0;
    std::int32_t inputs = 0;
    int rpm = 0;
    int kurs = 0;
    std::int32_t component = 0; // with flags3 Components: the slot's code (0: none attached)
    double lph = 0;             // consumption from this point to the next
    int session = -1;           // the work session the point belongs to
    bool refuelSlot = false;    // the yard's refuel moment (a refuel when the tank needs one)
    bool passStart = false;     // the first point of a pass: the way to it was a turn
};

// The same even-odd test as farmInside, on the stored outline in degrees, with longitude as x and
// latitude as y. No conversion to metres is needed, because stretching an axis does not change
// what lies inside.
bool insidePolygon(const std::vector<LonLat> &polygon, double lat, double lon)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if ((polygon[i].lat > lat) != (polygon[j].lat > lat)
            && lon < (polygon[j].lon - polygon[i].lon) * (lat - polygon[i].lat)
                                       / (polygon[j].lat - polygon[i].lat)
                               + polygon[i].lon)
            in = !in;
    return in;
}

FarmModel::FarmModel(std::uint32_t seed, int firstIndex)
    : m_seed(seed)
    , m_firstIndex(firstIndex)
{
    build();
    // Sized only after build(), which makes the machines; countersAt() indexes the list by machine
    // without a check.
    m_prefix.resize(m_machines.size());
}

// Defined here because Pass is a complete type only in this file, and destroying a vector of
// passes needs it complete.
FarmModel::~FarmModel() = default;

void FarmModel::build()
{
    const auto townList = towns();
    // Counts on across the farms, so no two RFID implements share an id. `machine` also runs on
    // across the farms and equals the position in m_machines.
    std::int32_t rfidNext = 0x4A0101;
    int machine = 0;
    for (int f = 0; f < kFarmCount; ++f) {
        FarmRng r{simulationHash(m_seed, FarmTagSite, static_cast<std::uint64_t>(f))};
        // near one of the larger towns, well outside its zone
        const int town = (f * 5 + static_cast<int>(r.next() % 3)) % 12;
        // Farm 1, for example, has drawn 5 plus 0, 1 or 2, so town 5, 6 or 7; the remainder by 12
        // lets farm 2 end at 10, 11 or 0.
        const Town &t = townList[static_cast<std::size_t>(town)];
        const double bearing = r.range(0, 2 * kFarmPi);
        const double km = townZoneRadiusKm(town) + r.range(12, 20);
        Frame fr;
        fr.mPerLat = 110540.0;
        // The latitude comes first: the metres per degree of longitude depend on it, and the
        // yard's longitude needs them.
        fr.lat0 = t.lat + km * 1000 * std::sin(bearing) / fr.mPerLat;
        fr.mPerLon = 111320.0 * std::cos(fr.lat0 * kFarmPi / 180);
        fr.lon0 = t.lon + km * 1000 * std::cos(bearing) / fr.mPerLon;
        // the yard to a micro-degree, as its area stores it
        fr.lat0 = std::round(fr.lat0 * 1e6) / 1e6;
        fr.lon0 = std::round(fr.lon0 * 1e6) / 1e6;
        // All the farm's local metres count from this rounded origin, so the yard lies at exactly
        // (0, 0) in them.
        m_frames.push_back(fr);
        const auto toLL = [&fr](FarmXY p) {
            return LonLat{std::round((fr.lon0 + p.x / fr.mPerLon) * 1e6) / 1e6,
                          std::round((fr.lat0 + p.y / fr.mPerLat) * 1e6) / 1e6};
        };
        FarmSite site;
        site.name = kFarmNames[f];
        site.lat = fr.lat0;
        site.lon = fr.lon0;
        // Each farm has a block of 100 area ids: the yard, two plain areas and, from base + 10,
        // the fields with their cut-outs. Five fields with two cut-outs each take 15 ids, up to
        // base + 24, so the blocks do not meet.
        const std::int32_t base = kFarmAreaFirstId + 100 * f;
        site.yardAreaId = base;
        site.plainAreaIds = {base + 1, base + 2};
        std::int32_t nextId = base + 10;
        // fields in wedges of their own around the yard, so that the road to one never crosses
        // another
        const int nFields = r.irange(3, 5);
        // 120 degrees for three fields, 72 for five.
        const double wedge = 2 * kFarmPi / nFields;
        for (int k = 0; k < nFields; ++k) {
            // A generator for each field, seeded by farm and field number, so that the draws spent
            // on one field leave the shape of the next alone.
            FarmRng fr2{simulationHash(m_seed, FarmTagField, static_cast<std::uint64_t>(f),
                                       static_cast<std::uint64_t>(k))};
            const double ha = fr2.range(4, 48);
            const double stretch = fr2.range(1.0, 1.6);
            const int corners = fr2.irange(4, 12);
            // the polygon of `corners` on an ellipse holds this share of the ellipse
            const double share = corners / (2 * kFarmPi) * std::sin(2 * kFarmPi / corners);
            // Four corners cover about 0.64 of the ellipse and twelve about 0.95, so fewer corners
            // need longer axes for the same hectares. a * b stays rEq squared whatever the
            // stretch, which keeps the area.
            const double rEq = std::sqrt(ha * 10000 / (kFarmPi * share));
            const double a = rEq * std::sqrt(stretch), b = rEq / std::sqrt(stretch);
            const double rot = fr2.range(0, kFarmPi);
            // Seen from the yard, a circle of 1.08 a around the field fills 0.42 of the wedge to
            // each side; the corners reach 1.06 a at most. The remaining 0.08 of the wedge, 0.10
            // rad even with five fields, takes up the shift in direction of at most 0.05 rad.
            const double dist = a * 1.08 / std::sin(0.42 * wedge) + 80;
            const double dir = wedge * k + fr2.range(-0.05, 0.05);
            const FarmXY c{dist * std::cos(dir), dist * std::sin(dir)};
            std::vector<FarmXY> local;
            for (int i = 0; i < corners; ++i) {
                // The shift is at most 0.12 / corners rad against a spacing of 2 pi / corners, so
                // the corners keep their order and the outline does not cross itself.
                const double ang = 2 * kFarmPi * i / corners + fr2.range(-0.12, 0.12) / corners;
                const double rr = fr2.range(0.94, 1.06);
                const double ex = a * rr * std::cos(ang), ey = b * rr * std::sin(ang);
                local.push_back({c.x + ex * std::cos(rot) - ey * std::sin(rot),
                                 c.y + ex * std::sin(rot) + ey * std::cos(rot)});
            }
            FarmField field;
            field.farm = f;
            field.areaId = nextId++;
            field.name = kFieldNames[k % std::size(kFieldNames)];
            // The last three digits, 100 * farm + 10 * field, tell the keys apart whatever was
            // drawn for the rest: farm 1, field 2 ends in 120. seedTables() ties the cut-outs to
            // their field by this key.
            char key[32];
            std::snprintf(key, sizeof key, "%02d%02d%02d%02d%02d%02d%03d", 23 + f % 2, 1 + k % 12,
                          1 + static_cast<int>(fr2.next() % 28),
                          6 + static_cast<int>(fr2.next() % 12), static_cast<int>(fr2.next() % 60),
                          static_cast<int>(fr2.next() % 60), 100 * f + 10 * k);
            field.key = key;
            for (const FarmXY &p : local)
                field.outline.push_back(toLL(p));
            // the outline back in metres, exactly as stored
            std::vector<FarmXY> exact;
            for (const LonLat &ll : field.outline)
                exact.push_back({(ll.lon - fr.lon0) * fr.mPerLon, (ll.lat - fr.lat0) * fr.mPerLat});
            // Measured on the rounded outline and not taken from `ha`, since the corner shifts
            // change the area. The gross area includes the cut-outs; the net area loses each
            // accepted one below.
            field.grossM2 = farmPolygonArea(exact);
            field.netM2 = field.grossM2;
            // cut-outs on every other field: a pond or a clump of trees near the edge
            const int cuts = fr2.uniform() < 0.55 ? fr2.irange(1, 2) : 0;
            // These are tries: one without enough room is dropped, so a field can end up with
            // fewer cut-outs than drawn.
            for (int ci = 0; ci < cuts; ++ci) {
                const double ang = fr2.range(0, 2 * kFarmPi);
                const double rc = fr2.range(20, 40);
                // the outline's distance from the centre in that direction
                double edge = 0;
                // Goes out from the centre in 5 m steps and keeps the last one still inside the
                // outline.
                for (double s = 5; s < 3 * a; s += 5)
                    if (farmInside(exact, c.x + s * std::cos(ang), c.y + s * std::sin(ang)))
                        edge = s;
                    else
                        break;
                // Puts the far side of the cut-out 18 m inside the outline: with the edge at 200 m
                // and a radius of 30 m its centre lies 152 m out. A centre less than one radius
                // from the field's middle means that the field is too narrow in this direction.
                const double off = edge - rc - 18;
                if (off < rc)
                    continue;
                const FarmXY cc{c.x + off * std::cos(ang), c.y + off * std::sin(ang)};
                std::vector<LonLat> cut;
                bool ok = true;
                for (int i = 0; i < 6; ++i) {
                    const double ca = 2 * kFarmPi * i / 6;
                    const FarmXY p{cc.x + rc * std::cos(ca), cc.y + rc * std::sin(ca)};
                    // The edge was looked for in one direction only, so the six corners are tested
                    // one by one against the outline.
                    ok = ok && farmInside(exact, p.x, p.y);
                    cut.push_back(toLL(p));
                }
                if (!ok)
                    continue;
                std::vector<FarmXY> cutExact;
                for (const LonLat &ll : cut)
                    cutExact.push_back(
                            {(ll.lon - fr.lon0) * fr.mPerLon, (ll.lat - fr.lat0) * fr.mPerLat});
                field.netM2 -= farmPolygonArea(cutExact);
                field.cutOuts.push_back(std::move(cut));
                // Only an accepted cut-out uses up an id. cutOuts and cutOutIds stay parallel, and
                // seedTables() reads both with one index.
                field.cutOutIds.push_back(nextId++);
            }
            // The field's index is the list's size before the push, so it has to be noted first.
            site.fields.push_back(static_cast<int>(m_fields.size()));
            m_fields.push_back(std::move(field));
        }
        // the farm's machines, each with two virtual-input implements and one or two RFID ones
        const int nMachines = f == kFarmCount - 1 ? 1 : 2;
        // Two machines on each farm but the last, which has one: five in all, one for each entry
        // of the model table.
        for (int mi = 0; mi < nMachines; ++mi, ++machine) {
            FarmRng mr{simulationHash(m_seed, FarmTagMachine, static_cast<std::uint64_t>(machine))};
            VehicleSpec v;
            v.index = m_firstIndex + machine;
            v.id = kFarmMachineFirstId + machine;
            v.sn = kFarmMachineFirstSn + machine;
            v.kind = VehicleKind::Farm;
            const FarmMachineModel &m = kFarmMachineModels[machine % std::size(kFarmMachineModels)];
            v.make = m.make;
            v.model = m.model;
            v.type = m.type;
            v.name = std::string(m.make) + " " + m.model;
            v.code = "0000";
            v.colour = mi == 0 ? "Zielony" : "Czerwony";
            char plate[16];
            // The remainder is taken before the sum: machine 1 gives 10731 and machine 4 gives
            // 12924. The number always has five digits.
            std::snprintf(plate, sizeof plate, "%s %05d", t.plate, 10000 + machine * 731 % 89999);
            v.plate = plate;
            v.category = "Maszyny rolnicze";
            v.branch = kFarmNames[f];
            v.homeTown = town;
            v.depotLat = fr.lat0;
            v.depotLon = fr.lon0;
            // 250 to 400 litres in steps of 50.
            v.tankLitres = 50.0 * mr.irange(5, 8);
            // the norm: litres per hour
            v.litresPer100km = mr.range(12, 16);
            v.baseSpeedKmh = kFarmRoadKmh;
            v.voltageOn = 13.9;
            v.voltageOff = 12.5;
            v.fuelCounter = true;
            DriverSpec d;
            d.id = kFarmDriverFirstId + machine;
            static const char *const first[] = {"Józef", "Marek", "Tadeusz", "Zbigniew", "Piotr"};
            static const char *const last[] = {"Rolnik", "Kowalczyk", "Sadowski", "Polny", "Łąka"};
            d.name = std::string(first[machine % 5]) + " " + last[(machine * 3 + 1) % 5];
            d.card = "";
            d.phone = simulatedPhone(m_seed, v.index, 0);
            v.drivers.push_back(d);
            v.phone = simulatedPhone(m_seed, v.index, -1);
            for (int ti = 0; ti < 4; ++ti) {
                // Each machine gets tools 0 and 1, then goes round the RFID ones: machine 0 takes
                // 4 and, half of the time, 2 as well. That leaves at least three different
                // implements on a machine, which walk() needs to find a second one that differs
                // from the first.
                const int toolNo = ti < 2 ? ti : 2 + (machine + ti) % 3;
                if (ti == 3 && mr.uniform() < 0.5)
                    continue;
                const FarmToolModel &tool = kFarmTools[toolNo];
                FarmImplement im;
                // The implement's position in m_implements. walk() and generate() use it as a
                // subscript, so the list must not be reordered.
                im.index = static_cast<int>(m_implements.size());
                im.machine = machine;
                im.name = std::string(tool.name) + " " + std::to_string(machine + 1);
                im.widthM = tool.widthM;
                im.rfid = tool.rfid;
                im.litresPerHour = tool.lph;
                im.workKmh = tool.kmh;
                // An implement is told either by its RFID id or by an input bit, not by both.
                // generate() and seedTables() branch on the same flag.
                if (im.rfid)
                    im.rfidId = rfidNext++;
                else
                    im.inputs = ti == 0 ? 0x04 : 0x08; // input 3 or input 4
                m_implements.push_back(std::move(im));
            }
            site.machines.push_back(machine);
            m_machines.push_back(std::move(v));
        }
        m_farms.push_back(std::move(site));
    }
    // the passes of every field at every width its farm's tools have
    for (std::size_t fi = 0; fi < m_fields.size(); ++fi) {
        // A set, so a width shared by several tools is laid out once. The width for an undefined
        // input pattern is put in first, so that such work finds passes too.
        std::set<double> widths{kFarmUnknownWidthM};
        for (const FarmImplement &im : m_implements)
            if (farmOf(im.machine) == m_fields[fi].farm)
                widths.insert(im.widthM);
        const FarmField &field = m_fields[fi];
        const Frame &fr = m_frames[static_cast<std::size_t>(field.farm)];
        // The field's own working direction. The axes are turned by it, so that passes run along u
        // and lie side by side in v; back() below undoes the turn.
        const double theta = farmUnit(simulationHash(m_seed, FarmTagField, 77, fi)) * kFarmPi;
        const double cs = std::cos(theta), sn = std::sin(theta);
        const auto toUV = [&](const LonLat &ll) {
            const double x = (ll.lon - fr.lon0) * fr.mPerLon, y = (ll.lat - fr.lat0) * fr.mPerLat;
            return FarmXY{x * cs + y * sn, -x * sn + y * cs};
        };
        std::vector<FarmXY> outer;
        for (const LonLat &ll : field.outline)
            outer.push_back(toUV(ll));
        std::vector<std::vector<FarmXY>> holes;
        for (const auto &cut : field.cutOuts) {
            holes.emplace_back();
            for (const LonLat &ll : cut)
                holes.back().push_back(toUV(ll));
        }
        double vmin = 1e18, vmax = -1e18;
        for (const FarmXY &p : outer) {
            vmin = std::min(vmin, p.y);
            vmax = std::max(vmax, p.y);
        }
        for (double w : widths) {
            PassList list;
            list.field = static_cast<int>(fi);
            list.widthM = w;
            int line = 0;
            // The first line lies half a width inside the field and the next a full width on, so
            // neighbouring strips touch without overlapping: for 4 m at 2, 6 and 10 m from the
            // edge.
            for (double v = vmin + w / 2; v < vmax; v += w, ++line) {
                const std::vector<double> xs = farmCrossings(outer, v);
                struct Span
                {
                    double a, b;
                    bool aOuter, bOuter;
                };
                std::vector<Span> spans;
                for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                    spans.push_back({xs[i], xs[i + 1], true, true});
                // Each hole cuts what the holes before it have left. One from 40 to 60 m turns a
                // span from 0 to 100 into 0 to 40 and 60 to 100; the two new ends are marked as
                // not lying at the outline, since the machine cannot enter or leave the field
                // there.
                for (const auto &hole : holes) {
                    const std::vector<double> hx = farmCrossings(hole, v);
                    for (std::size_t i = 0; i + 1 < hx.size(); i += 2) {
                        std::vector<Span> cut;
                        for (const Span &s : spans) {
                            if (hx[i + 1] <= s.a || hx[i] >= s.b) {
                                cut.push_back(s);
                                continue;
                            }
                            if (hx[i] > s.a)
                                cut.push_back({s.a, hx[i], s.aOuter, false});
                            if (hx[i + 1] < s.b)
                                cut.push_back({hx[i + 1], s.b, false, s.bOuter});
                        }
                        spans = std::move(cut);
                    }
                }
                std::vector<Pass> row;
                for (const Span &s : spans) {
                    // 3 m go off at both ends and at least 10 m must remain, so spans shorter than
                    // 16 m get no pass.
                    const double a = s.a + kFarmPassMarginM, b = s.b - kFarmPassMarginM;
                    if (b - a < 10)
                        continue;
                    const auto back = [&](double u) {
                        return FarmXY{u * cs - v * sn, u * sn + v * cs};
                    };
                    Pass p;
                    p.a = back(a);
                    p.b = back(b);
                    p.aOuter = s.aOuter;
                    p.bOuter = s.bOuter;
                    p.length = b - a;
                    row.push_back(p);
                }
                // back and forth
                if (line % 2 == 1) {
                    // On odd lines the order of the passes and the direction of each are turned
                    // round, the outline marks with them. One line then ends on the side where the
                    // next begins, and the turn stays short.
                    std::reverse(row.begin(), row.end());
                    for (Pass &p : row) {
                        std::swap(p.a, p.b);
                        std::swap(p.aOuter, p.bOuter);
                    }
                }
                list.passes.insert(list.passes.end(), row.begin(), row.end());
            }
            m_passLists.push_back(std::move(list));
        }
    }
}

const FarmField *FarmModel::fieldById(std::int32_t areaId) const
{
    for (const FarmField &f : m_fields)
        if (f.areaId == areaId)
            return &f;
    return nullptr;
}

// Falls back to farm 0 for a number that no farm lists, so the result is always usable as an index
// but does not prove that the machine exists.
int FarmModel::farmOf(int machine) const
{
    for (std::size_t f = 0; f < m_farms.size(); ++f)
        for (int m : m_farms[f].machines)
            if (m == machine)
                return static_cast<int>(f);
    return 0;
}

// The widths are compared exactly. That works because the lists were made from the same widthM
// values and the same constant, with no arithmetic in between. An unknown pair gives an empty
// list, static so that the returned reference stays valid.
const std::vector<FarmModel::Pass> &FarmModel::passes(int field, double widthM) const
{
    for (const PassList &l : m_passLists)
        if (l.field == field && l.widthM == widthM)
            return l.passes;
    static const std::vector<Pass> none;
    return none;
}

// Depends on seed, machine and day alone, so walk(), countersAt() and generate() each ask again
// and agree.
bool FarmModel::worksOn(int machine, int day) const
{
    if (day < FleetModel::kStartDay)
        return false;
    const CivilTime c = civilFrom(day);
    // Month and day as one number that sorts by date: 15 March is 315 and 15 November 1115, and
    // both still belong to the season.
    const int md = c.month * 100 + c.day;
    // the season: from the middle of March to the middle of November, not on Sundays
    if (md < 315 || md > 1115 || dayOfWeekMonday1(day) == 7)
        return false;
    return farmUnit(simulationHash(m_seed, FarmTagDay, static_cast<std::uint64_t>(machine),
                                   static_cast<std::uint64_t>(day)))
           < 0.7;
}

// Makes the day's points without counters, because the counters at a day's start are themselves
// summed from earlier walks. `t` is the clock, `pos` the place reached, `inputs` and `component`
// what was last reported; each block below has to leave all of them up to date for the next.
std::vector<FarmModel::Point> FarmModel::walk(int machine, int day) const
{
    std::vector<Point> pts;
    const int farm = farmOf(machine);
    const FarmSite &site = m_farms[static_cast<std::size_t>(farm)];
    // Such a point keeps the default position (0, 0), the yard, with the engine off and no
    // consumption.
    const auto parked = [&](int sec) {
        Point p;
        p.sec = sec;
        p.flags1 = flag1::Periodic;
        pts.push_back(p);
    };
    // A day without work still has four events, at 0, 6, 12 and 18 o'clock.
    if (!worksOn(machine, day)) {
        for (int h = 0; h < 24; h += 6)
            parked(h * 3600);
        return pts;
    }
    // The day enters in another form than in worksOn(), so these draws do not repeat the one that
    // decided about working.
    FarmRng r{simulationHash(m_seed, FarmTagDay, static_cast<std::uint64_t>(machine),
                             static_cast<std::uint64_t>(day) * 8 + 1)};
    std::vector<int> tools;
    for (const FarmImplement &im : m_implements)
        if (im.machine == machine)
            tools.push_back(im.index);

    parked(0);
    // The engine starts between 6:30 and 7:20, and the refuel moment lies ten minutes earlier, so
    // still after the midnight event.
    int t = 6 * 3600 + 1800 + r.irange(0, 50) * 60;
    {
        Point p; // the refuel moment at the yard's tank, before the engine is started
        p.sec = t - 600;
        p.flags1 = flag1::Periodic;
        // Only an opportunity: whether fuel is taken depends on the tank level, which generate()
        // learns from countersAt().
        p.refuelSlot = true;
        pts.push_back(p);
    }
    FarmXY pos{0, 0};
    std::int32_t inputs = 0, component = 0;
    const auto add = [&](Point p) {
        // The blocks below set the implement inputs only; the ignition's bit 0 is added here for
        // all of them.
        p.inputs |= (p.ignition ? 1 : 0);
        pts.push_back(p);
        return &pts.back();
    };
    // the engine started at the yard, warmed up at idle
    {
        Point p;
        p.sec = t;
        p.ignition = true;
        p.flags1 = flag1::RpmClass | flag1::IdChange;
        p.flags2 = 1u;
        p.rpm = 780 + r.irange(0, 60);
        p.lph = kFarmIdleLph;
        add(p);
    }
    t += r.irange(6, 12) * 60;
    int session = 0;
    // drives in a straight line at road speed, one event a minute; the points inside a field of
    // the farm are left out, so that only the work's events mark a field
    const auto roadTo = [&](FarmXY to, bool begins) {
        const double dx = to.x - pos.x, dy = to.y - pos.y;
        const double len = std::hypot(dx, dy);
        // atan2 with the eastward part first gives the course clockwise from north. Adding 360
        // before the remainder makes it non-negative: due west is -90 and becomes 270.
        const int kurs
                = static_cast<int>(std::lround(std::atan2(dx, dy) * 180 / kFarmPi + 360)) % 360;
        const double mps = kFarmRoadKmh / 3.6;
        // At 22 km/h (6.11 m/s) 1000 m take 164 s, with events at 60, 120 and 164. The minimum of
        // one second keeps the division by `dur` below valid, even for a road of no length.
        const int dur = std::max(1, static_cast<int>(std::lround(len / mps)));
        // With `begins` an event at second 0 states the start of the drive; otherwise the road
        // goes on from a point that already exists, and the first event comes a minute later.
        for (int s = begins ? 0 : std::min(kFarmEventEvery, dur);;
             s = std::min(s + kFarmEventEvery, dur)) {
            const double q = static_cast<double>(s) / dur;
            const FarmXY at{pos.x + dx * q, pos.y + dy * q};
            // Only the points between the two ends are tested against the fields; the end of the
            // road does not depend on this test.
            if (s > 0 && s < dur) {
                const Frame &fr = m_frames[static_cast<std::size_t>(farm)];
                const double lat = fr.lat0 + at.y / fr.mPerLat, lon = fr.lon0 + at.x / fr.mPerLon;
                bool inField = false;
                for (int fi : site.fields)
                    inField = inField || insidePolygon(m_fields[std::size_t(fi)].outline, lat, lon);
                if (inField)
                    continue;
            }
            // A point already made for this second serves as the end of the road, so that no time
            // appears twice.
            if (s == dur && !pts.empty() && pts.back().sec == t + s)
                break;
            Point p;
            p.sec = t + s;
            p.at = at;
            p.ignition = p.moving = true;
            p.kmh = kFarmRoadKmh;
            p.kurs = kurs;
            p.rpm = 1450 + r.irange(0, 80);
            p.lph = kFarmRoadLph;
            p.inputs = inputs;
            if (s == 0 && begins)
                p.flags1 |= flag1::DriveStated | flag1::RpmClass;
            else
                p.flags1 |= flag1::Periodic;
            add(p);
            if (s == dur)
                break;
        }
        // Clock and position move on only after the loop, because its points are all computed from
        // the start of the road.
        t += dur;
        pos = to;
    };

    const int visits = r.uniform() < 0.4 ? 2 : 1;
    std::vector<int> fieldOrder = site.fields;
    const int firstField = static_cast<int>(r.next() % fieldOrder.size());
    bool first = true;
    for (int vi = 0; vi < visits; ++vi) {
        // A second visit goes two fields on. With three to five fields that is always another one:
        // of three fields, number 2 is followed by (2 + 2) % 3 = 1.
        const int fi
                = fieldOrder[(static_cast<std::size_t>(firstField) + vi * 2) % fieldOrder.size()];
        // the implements of the stay: one, now and then two one after the other; now and then an
        // input pattern that no virtual input defines
        std::vector<int> parts;
        // -1 stands for work without a known implement, in about 8 of 100 stays.
        if (r.uniform() < 0.08)
            parts.push_back(-1);
        else
            parts.push_back(tools[r.next() % tools.size()]);
        if (r.uniform() < 0.25) {
            // If the second draw repeats the first implement, the next in the machine's list is
            // taken, going back to the start after the last.
            int second = tools[r.next() % tools.size()];
            if (second == parts[0])
                second = tools[(static_cast<std::size_t>(
                                        std::find(tools.begin(), tools.end(), second)
                                        - tools.begin())
                                + 1)
                               % tools.size()];
            parts.push_back(second);
        }
        bool entered = false;
        for (std::size_t part = 0; part < parts.size(); ++part) {
            const int tool = parts[part];
            const FarmImplement *im
                    = tool >= 0 ? &m_implements[static_cast<std::size_t>(tool)] : nullptr;
            const double width = im ? im->widthM : kFarmUnknownWidthM;
            const double kmh = im ? im->workKmh : kFarmUnknownKmh;
            const double lph = im ? im->litresPerHour : kFarmUnknownLph;
            const std::vector<Pass> &list = passes(fi, width);
            if (list.empty())
                continue;
            // An RFID implement shows no input and is told by its component code; the others show
            // their input bits and no code. Keeping the unused one at 0 makes a change between the
            // two kinds visible in both.
            const std::int32_t partInputs = im ? (im->rfid ? 0 : im->inputs) : kFarmUndefinedInput;
            const std::int32_t partComponent = im && im->rfid ? im->componentCode() : 0;
            std::size_t i = static_cast<std::size_t>(r.next() % list.size());
            if (entered) {
                // on with the other implement from the pass nearest to where the first stopped
                double best = 1e18;
                // The distance is measured to the start of a pass, since passes are driven from a
                // to b.
                for (std::size_t k = 0; k < list.size(); ++k)
                    if (const double d = std::hypot(list[k].a.x - pos.x, list[k].a.y - pos.y);
                        d < best) {
                        best = d;
                        i = k;
                    }
            }
            const bool lastPart = part + 1 == parts.size();
            if (!entered) {
                // The machine comes from outside, so its first pass must begin at the outline and
                // not at a cut-out. The search goes round the list once at most.
                for (std::size_t k = 0; k < list.size() && !list[i].aOuter; ++k)
                    i = (i + 1) % list.size();
                const Pass &p0 = list[i];
                const double ux = (p0.b.x - p0.a.x) / p0.length, uy = (p0.b.y - p0.a.y) / p0.length;
                // to the yard first when coming from another field, then up to the field
                if (!first)
                    roadTo({0, 0}, false);
                // The road ends 3 + 8 = 11 m before the pass, in line with it, which is 8 m
                // outside the outline. Only the day's first road states a drive begin; on later
                // ones the machine is already driving.
                roadTo({p0.a.x - ux * (kFarmPassMarginM + kFarmApproachM),
                        p0.a.y - uy * (kFarmPassMarginM + kFarmApproachM)},
                       first);
                first = false;
                // into the field at the working speed
                t += std::max(1, static_cast<int>(std::lround((kFarmPassMarginM + kFarmApproachM)
                                                              / (kmh / 3.6))));
                // No point is made for the 11 m into the field, 5 s at 8 km/h; the first event of
                // the pass follows them directly.
                pos = p0.a;
            } else {
                // the implement changed inside the field: a stop, then on with the other one
                Point &stop = pts.back();
                // The last point of the finished pass is turned into the stop. It keeps its
                // session number, so the first implement's session ends there, and its idle
                // consumption holds until the next point, 4 to 8 minutes later.
                stop.flags1 |= flag1::DriveStated;
                stop.moving = false;
                stop.kmh = 0;
                stop.lph = kFarmIdleLph;
                stop.rpm = 820;
                stop.flags1 |= flag1::RpmClass;
                t += r.irange(4, 8) * 60;
            }
            // 80 to 200 minutes for each implement. The time is checked only between passes, so a
            // pass that has begun is driven to its end.
            const int budget = r.irange(80, 200) * 60;
            const int partStart = t;
            bool startPoint = true;
            if (entered) {
                // the other implement on where the first one stopped: the session's first event,
                // and the drive on to the nearest pass
                Point p;
                p.sec = t;
                p.at = pos;
                p.ignition = p.moving = true;
                p.kmh = kFarmTurnMps * 3.6;
                p.kurs = pts.back().kurs;
                p.rpm = 1500;
                p.lph = lph;
                p.inputs = partInputs;
                p.session = session;
                p.flags1 = flag1::DriveStated | flag1::RpmClass;
                // A report is also due when the new implement has no tag but the old one had: it
                // then carries code 0, an empty slot. `component` remembers what was reported
                // last.
                if (partComponent != 0 || component != 0) {
                    p.flags3 |= flag3::Components;
                    p.component = partComponent;
                    component = partComponent;
                }
                p.flags2 |= farmChangedInputs(inputs, partInputs);
                inputs = partInputs;
                add(p);
                // The session is already open, so the first pass below is reached by a turn and
                // begins with an ordinary event.
                startPoint = false;
            }
            // Goes on from pass i, wrapping at the end, for two rounds at most. The second round
            // serves the last implement of the stay, which may have covered the field with a pass
            // that ends at a cut-out and must go on to one that ends at the outline.
            for (std::size_t n = 0; n < 2 * list.size(); ++n, i = (i + 1) % list.size()) {
                const Pass &ps = list[i];
                // 1.6 m/s and 10 s on top: 4 m to the next pass take 3 + 10 = 13 s. The turn has
                // no events of its own; passStart on the next point marks it.
                if (!startPoint) {
                    // the headland turn to this pass
                    t += static_cast<int>(std::lround(std::hypot(ps.a.x - pos.x, ps.a.y - pos.y)
                                                      / kFarmTurnMps))
                         + 10;
                }
                const double mps = kmh / 3.6;
                const int dur = std::max(1, static_cast<int>(std::lround(ps.length / mps)));
                const int kurs
                        = static_cast<int>(std::lround(std::atan2(ps.b.x - ps.a.x, ps.b.y - ps.a.y)
                                                               * 180 / kFarmPi
                                                       + 360))
                          % 360;
                // min() makes the last step end exactly with the pass: 150 s have events at 0, 60,
                // 120 and 150.
                for (int s = 0;; s = std::min(s + kFarmEventEvery, dur)) {
                    const double q = static_cast<double>(s) / dur;
                    Point p;
                    p.sec = t + s;
                    p.at = {ps.a.x + (ps.b.x - ps.a.x) * q, ps.a.y + (ps.b.y - ps.a.y) * q};
                    p.ignition = p.moving = true;
                    p.kmh = kmh;
                    p.kurs = kurs;
                    p.rpm = 1800 + r.irange(0, 150);
                    p.lph = lph;
                    p.inputs = partInputs;
                    p.session = session;
                    p.flags1 = flag1::Periodic;
                    p.passStart = s == 0;
                    // Inputs and component are reported once, at the start of the work; the later
                    // points of the session only repeat the input bits.
                    if (startPoint) {
                        // the first event inside the field with this implement
                        p.flags1 = flag1::DriveStated | flag1::RpmClass;
                        if (partComponent != 0 || component != 0) {
                            p.flags3 |= flag3::Components;
                            p.component = partComponent;
                            component = partComponent;
                        }
                        p.flags2 |= farmChangedInputs(inputs, partInputs);
                        inputs = partInputs;
                        startPoint = false;
                    } else if (s == 0) {
                        p.flags1 = flag1::RpmClass; // back to work after the turn
                    }
                    add(p);
                    if (s == dur)
                        break;
                }
                t += dur;
                pos = ps.b;
                // the time is up, or every pass is done once (the field is covered); the stay's
                // last pass ends at the outline, where the machine leaves the field
                if ((t - partStart >= budget || n + 1 >= list.size()) && (!lastPart || ps.bOuter))
                    break;
            }
            // The numbers run through the day over fields and implements without a gap, since a
            // part without passes was skipped earlier. generate() uses them as indexes.
            ++session;
            entered = true;
        }
        if (!entered)
            continue;
        // out of the field along the last pass: the implement lifted, the RFID reader empty
        const Point &last = pts.back();
        const double bx = last.at.x, by = last.at.y;
        // The course counts from north, so its sine gives the eastward and its cosine the
        // northward part. `last` refers into pts and has to be read before add(out), which may
        // move the points in memory.
        const double kr = last.kurs * kFarmPi / 180;
        pos = {bx + std::sin(kr) * (kFarmPassMarginM + kFarmApproachM),
               by + std::cos(kr) * (kFarmPassMarginM + kFarmApproachM)};
        t += 4;
        Point out;
        out.sec = t;
        out.at = pos;
        out.ignition = out.moving = true;
        out.kmh = kFarmRoadKmh;
        out.kurs = last.kurs;
        out.rpm = 1450;
        out.lph = kFarmRoadLph;
        out.flags1 = flag1::RpmClass;
        // Clears what the implement reported, so that the road home shows neither input nor
        // component. The point has no session number, which lets the session end with the last
        // pass.
        out.flags2 |= farmChangedInputs(inputs, 0);
        inputs = 0;
        if (component != 0) {
            out.flags3 |= flag3::Components;
            out.component = 0;
            component = 0;
        }
        add(out);
    }
    // back at the yard: the drive ends, the engine idles a little and stops
    roadTo({0, 0}, false);
    {
        // The road made its end as a moving, periodic point. It becomes the stop that closes the
        // drive, so its flags are replaced and not added to.
        Point &p = pts.back(); // the arrival at the yard
        p.moving = false;
        p.kmh = 0;
        p.flags1 = flag1::DriveStated | flag1::RpmClass;
        p.rpm = 800;
        p.lph = kFarmIdleLph;
        t += r.irange(2, 5) * 60;
        // From here on ignition and consumption are off, so the rest of the day adds no engine
        // time and no fuel.
        Point off;
        off.sec = t;
        off.flags1 = flag1::RpmClass | flag1::IdChange;
        off.flags2 = 1u;
        pts.push_back(off);
    }
    // Only hours after the engine stopped are added, which keeps the points in time order.
    for (int h = 12; h < 24; h += 6)
        if (h * 3600 > t)
            parked(h * 3600);
    return pts;
}

// Entry n of the list holds the counters at the start of day kStartDay + n. The list grows by
// walking the days that are still absent, so the first question about a late day costs every day
// before it, and later ones only a lookup.
FarmModel::Counters FarmModel::countersAt(int machine, int day) const
{
    const VehicleSpec &v = m_machines[static_cast<std::size_t>(machine)];
    const int offset = day - FleetModel::kStartDay;
    if (offset < 0)
        return {0, 0, 0, v.tankLitres * 0.8, 0};
    // The method is const but lengthens a shared list, so the lock is held until the copy is
    // returned.
    std::lock_guard lock(m_mutex);
    auto &prefix = m_prefix[static_cast<std::size_t>(machine)];
    if (prefix.empty())
        prefix.push_back({0, 0, 0, v.tankLitres * 0.8, 0});
    while (static_cast<int>(prefix.size()) <= offset) {
        const int d = FleetModel::kStartDay + static_cast<int>(prefix.size()) - 1;
        Counters c = prefix.back();
        // A tank below 45 % at the start of a working day is filled up that morning, to a tenth of
        // a litre: with 120 of 300 litres left (the limit is 135) it takes 180.
        if (worksOn(machine, d) && c.levelL < 0.45 * v.tankLitres)
            c.refuelL = std::round((v.tankLitres - c.levelL) * 10) / 10;
        else
            c.refuelL = 0;
        // The refuel belongs to the day being walked and is written back into that day's entry;
        // the next day's entry starts with 0.
        prefix.back().refuelL = c.refuelL;
        const std::vector<Point> pts = walk(machine, d);
        // summed interval by interval, as the day's events sum them
        double litres = 0;
        // A point's state holds until the next point, so its consumption and ignition count for
        // the interval after it.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const double dt = pts[i + 1].sec - pts[i].sec;
            if (pts[i].ignition)
                c.engineSeconds += dt;
            const double l = pts[i].lph * dt / 3600;
            c.litres += l;
            litres += l;
            c.metres += std::hypot(pts[i + 1].at.x - pts[i].at.x, pts[i + 1].at.y - pts[i].at.y);
        }
        c.levelL = c.levelL + c.refuelL - litres;
        c.refuelL = 0;
        prefix.push_back(c);
    }
    Counters c = prefix[static_cast<std::size_t>(offset)];
    // The newest entry has no refuel worked out yet, because that happens only when the day after
    // it is added. The same rule is applied here to the copy; for an older entry it gives the same
    // answer as before.
    if (c.refuelL == 0 && worksOn(machine, day) && c.levelL < 0.45 * v.tankLitres)
        c.refuelL = std::round((v.tankLitres - c.levelL) * 10) / 10;
    return c;
}

// Rounded just as generate() rounds odometerStartM, so the two agree to the metre.
std::int64_t FarmModel::odometerAtDayStart(int machine, int day) const
{
    return std::llround(countersAt(machine, day).metres);
}

// Runs the counters on from countersAt() along the same points that were summed there. events[i]
// belongs to pts[i] throughout, and the work sessions at the end depend on it. A day before the
// start day gets no events, only its number.
std::shared_ptr<VehicleDay> FarmModel::generate(int machine, int day) const
{
    auto vd = std::make_shared<VehicleDay>();
    const VehicleSpec &v = m_machines[static_cast<std::size_t>(machine)];
    DayTruth &t = vd->truth;
    t.day = day;
    if (day < FleetModel::kStartDay)
        return vd;
    const Counters c0 = countersAt(machine, day);
    const std::vector<Point> pts = walk(machine, day);
    const Frame &fr = m_frames[static_cast<std::size_t>(farmOf(machine))];
    const std::int32_t driver = v.drivers.empty() ? 0 : v.drivers.front().id;
    double engine = c0.engineSeconds, litres = c0.litres, metres = c0.metres;
    double level = c0.levelL;
    t.working = worksOn(machine, day);
    t.odometerStartM = std::llround(c0.metres);
    t.fuelLevelStartL = std::round(level * 10) / 10;
    t.driver = t.working ? driver : 0;
    vd->events.reserve(pts.size());
    int prevSec = 0;
    double dayLitres = 0;
    std::vector<std::pair<std::size_t, std::size_t>> sessionEvents; // first, last event
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point &p = pts[i];
        if (i > 0) {
            // q's state held until p: its ignition and consumption are charged for the interval,
            // and the distance is the straight line between the two.
            const Point &q = pts[i - 1];
            const double dt = p.sec - q.sec;
            if (q.ignition)
                engine += dt;
            litres += q.lph * dt / 3600;
            dayLitres += q.lph * dt / 3600;
            level -= q.lph * dt / 3600;
            metres += std::hypot(p.at.x - q.at.x, p.at.y - q.at.y);
        }
        EventRecord &e = vd->events.emplace_back();
        e.SN = v.sn;
        e.Czas = day + p.sec * kSecond;
        e.CzasOd = day + prevSec * kSecond;
        e.CzasDo = e.Czas;
        e.KolorOkresu = 16777215;
        e.Szerokosc = fr.lat0 + p.at.y / fr.mPerLat;
        e.Dlugosc = fr.lon0 + p.at.x / fr.mPerLon;
        e.Kurs = p.kurs;
        e.Predkosc = static_cast<int>(std::lround(p.kmh));
        e.VMax = e.Predkosc;
        // 88 to 99, hashed from serial number, day and second, so a repeated call gives the event
        // the same value.
        e.GPS = 88 + static_cast<int>(simulationHash(v.sn, day, p.sec) % 12);
        e.Flagi1 = p.flags1 | flag1::HomeCountry | (p.moving ? flag1::Driving : 0u);
        e.Flagi2 = p.flags2;
        e.Flagi3 = p.flags3;
        e.CKR = kFarmHomeCountry;
        e.Wejscia = p.inputs | (p.ignition ? 1 : 0);
        e.Obroty = p.ignition ? p.rpm : 0;
        e.ObrotyMax = e.Obroty;
        // Filled only where a change is reported; the events in between leave the slot at 0.
        if (p.flags3 & flag3::Components)
            e.Komponent[0] = p.component;
        if (p.ignition)
            e.Id[0] = driver;
        e.NapiecieVM = p.ignition ? v.voltageOn : v.voltageOff;
        e.NapiecieVR = 4.1;
        // Rounded from the running sum at each event, so the rounding errors of single steps do
        // not add up.
        e.Licznik2 = static_cast<std::int32_t>(std::llround(metres));
        e.Licznik1 = e.Licznik2;
        e.Licznik3 = e.Licznik2;
        // Tenths of a litre: 12.34 litres become 123.
        e.LicznikPaliwa = static_cast<std::int32_t>(std::llround(litres * 10));
        // Whole minutes, cut off: 119 s of engine time count as 1.
        e.Motogodziny = static_cast<std::int32_t>(engine / 60);
        // The level rises before Paliwo is set below, so this event already shows the tank after
        // the refuel. The interval sums above leave it out, because the refuel is no consumption.
        if (p.refuelSlot && c0.refuelL > 0) {
            level += c0.refuelL;
            e.Flagi1 = (e.Flagi1 & ~flag1::Periodic) | flag1::Refuel;
            e.ZmianaPaliwa = c0.refuelL;
            t.refuels.push_back({e.Czas, c0.refuelL, e.Licznik2, e.LicznikPaliwa / 10.0,
                                 std::round(level * 10) / 10});
        }
        e.Paliwo = std::round(level * 10) / 10;
        // The first event of a session is entered as both its start and its end; each later one
        // moves the end on. The numbers rise by one, so the resize adds a single entry.
        if (p.session >= 0) {
            const std::size_t s = static_cast<std::size_t>(p.session);
            if (sessionEvents.size() <= s)
                sessionEvents.resize(s + 1, {i, i});
            sessionEvents[s].second = i;
        }
        // An empty list of ids tells that the implement was taken off.
        if (e.Flagi3 & flag3::Components) {
            ComponentTruth ct{e.Czas, {}};
            if (e.Komponent[0] != 0)
                ct.ids.push_back(e.Komponent[0]);
            t.componentChanges.push_back(std::move(ct));
        }
        prevSec = p.sec;
    }
    // the drives (from a drive-begin event to the next event stating a stop) and the stops
    double driveStart = -1;
    std::int64_t driveOdo = 0;
    for (const EventRecord &e : vd->events) {
        // Bit 0 of Flagi2 says that the ignition switched, bit 0 of Wejscia which way. A
        // firstIgnition of 0 means that none was seen yet.
        if ((e.Flagi2 & 1u) && (e.Wejscia & 1)) {
            ++t.ignitionOnCount;
            if (t.firstIgnition == 0)
                t.firstIgnition = e.Czas;
        }
        if ((e.Flagi2 & 1u) && !(e.Wejscia & 1))
            t.lastIgnitionOff = e.Czas;
        if (!(e.Flagi1 & flag1::DriveStated))
            continue;
        // Stating movement while a drive is open changes nothing, as with the first event of work
        // after the road. A drive therefore runs from yard to yard, unless a change of implement
        // stops the machine in the field and starts another one.
        if ((e.Flagi1 & flag1::Driving) && driveStart < 0) {
            driveStart = e.Czas;
            driveOdo = e.Licznik2;
        } else if (!(e.Flagi1 & flag1::Driving) && driveStart >= 0) {
            // A stop lies between two drives and is entered when the second one ends; the time
            // before the first drive and after the last is none.
            if (!t.drives.empty())
                t.stops.push_back({t.drives.back().end, driveStart, 0, 0, StopKind::Customer, -1});
            t.drives.push_back({driveStart, e.Czas, e.Licznik2 - driveOdo, true});
            t.drivingSeconds += std::llround((e.Czas - driveStart) * 86400);
            driveStart = -1;
        }
    }
    for (StopTruth &s : t.stops) {
        // The exact comparison of times works because s.start was copied from the Czas of the
        // event that ended the drive.
        for (const EventRecord &e : vd->events)
            if (e.Czas == s.start) {
                s.lat = e.Szerokosc;
                s.lon = e.Dlugosc;
            }
    }
    t.odometerEndM = std::llround(metres);
    t.distanceM = t.odometerEndM - t.odometerStartM;
    // Taken from the consumption and not from the two levels, whose difference a refuel would
    // change.
    t.fuelUsedL = std::round(dayLitres * 10) / 10;
    t.fuelLevelEndL = std::round(level * 10) / 10;
    // the work sessions from their events
    std::vector<int> sessionTool;
    std::vector<int> sessionField;
    {
        // walk() numbers the sessions in order; find each one's implement and field again
        int s = -1;
        for (std::size_t i = 0; i < pts.size(); ++i)
            if (pts[i].session > s) {
                // Only the session's first event is looked at, because an RFID implement appears
                // in Komponent just where it is reported. The mask removes the ignition bit from
                // the inputs. A pattern that fits no implement leaves -1.
                s = pts[i].session;
                const EventRecord &e = vd->events[i];
                int tool = -1;
                for (const FarmImplement &im : m_implements)
                    if (im.machine == machine
                        && (im.rfid ? (e.Komponent[0] == im.componentCode() && e.Komponent[0] != 0)
                                    : (e.Wejscia & kFarmInputMask) == im.inputs))
                        tool = im.index;
                sessionTool.push_back(tool);
                int field = -1;
                for (std::size_t fi = 0; fi < m_fields.size(); ++fi)
                    if (insidePolygon(m_fields[fi].outline, e.Szerokosc, e.Dlugosc))
                        field = static_cast<int>(fi);
                sessionField.push_back(field);
            }
    }
    for (std::size_t s = 0; s < sessionEvents.size(); ++s) {
        const auto [a, b] = sessionEvents[s];
        WorkSessionTruth w;
        const int fi = sessionField[s];
        w.fieldId = fi >= 0 ? m_fields[static_cast<std::size_t>(fi)].areaId : 0;
        w.implement = sessionTool[s];
        w.start = vd->events[a].Czas;
        w.end = vd->events[b].Czas;
        const double width = w.implement >= 0
                                     ? m_implements[static_cast<std::size_t>(w.implement)].widthM
                                     : kFarmUnknownWidthM;
        // The step to a pass's first point is a turn: it counts in distanceM but covers no ground.
        // 300 m along passes with a 4 m implement give 1200 square metres.
        double passM = 0;
        for (std::size_t i = a + 1; i <= b; ++i) {
            const double d
                    = std::hypot(pts[i].at.x - pts[i - 1].at.x, pts[i].at.y - pts[i - 1].at.y);
            w.distanceM += d;
            // along a pass (a turn begins a pass's first event anew)
            if (!pts[i].passStart)
                passM += d;
        }
        w.coveredM2 = width * passM;
        // Differences of the counters as the events carry them, whole minutes and tenths of a
        // litre, so the same figures can be worked out from the events alone.
        w.engineMinutes = vd->events[b].Motogodziny - vd->events[a].Motogodziny;
        w.canLitres = (vd->events[b].LicznikPaliwa - vd->events[a].LicznikPaliwa) / 10.0;
        t.workSessions.push_back(w);
    }
    return vd;
}

// Can run again on filled tables: an area whose id exists, or a record whose serial number and
// name exist, stays as it is. Returns whether anything was added.
bool FarmModel::seedTables(AccountTables &t, double now) const
{
    bool areas = false;
    const auto addArea = [&](std::int32_t id, std::vector<std::string> lines) {
        if (t.areas.count(id))
            return;
        // Moves nextAreaId past each id added here, so that numbers taken from it later do not
        // collide with the farms' areas.
        t.areas[id] = std::move(lines);
        t.nextAreaId = std::max(t.nextAreaId, id + 1);
        areas = true;
    };
    const auto head = [](std::int32_t id, const std::string &nameUtf8, const std::string &r1) {
        std::vector<std::string> l = {fieldLine("ID", std::to_string(id), 1),
                                      fieldLine("IDSRV", std::to_string(id), 1),
                                      fieldLine("NZ", toCp1250Field(nameUtf8, 40), 1)};
        if (!r1.empty())
            l.push_back(fieldLine("R1", r1, 1));
        l.push_back(fieldLine("IK", "-10", 1));
        return l;
    };
    const auto tail = [](std::vector<std::string> &l, std::int32_t colour, const char *k1) {
        for (const char *tag : {"T1", "T2"})
            l.push_back(fieldLine(tag, "0", 1));
        l.push_back(fieldLine("KL", std::to_string(colour), 1));
        l.push_back(fieldLine("K1", toCp1250(k1), 1));
        l.push_back(fieldLine("B1", "0", 1));
        l.push_back(fieldLine("L1", "1", 1)); // on the server
    };
    // Writes only the bounding box; the corners come from vertices(). The starting values lie
    // beyond any longitude or latitude, so the first corner replaces all four.
    const auto polygon = [](std::vector<std::string> &l, const std::vector<LonLat> &pts) {
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (const LonLat &p : pts) {
            x1 = std::min(x1, p.lon);
            y1 = std::min(y1, p.lat);
            x2 = std::max(x2, p.lon);
            y2 = std::max(y2, p.lat);
        }
        l.push_back(fieldLine("X1", realText(x1, 6), 1));
        l.push_back(fieldLine("Y1", realText(y1, 6), 1));
        l.push_back(fieldLine("X2", realText(x2, 6), 1));
        l.push_back(fieldLine("Y2", realText(y2, 6), 1));
    };
    const auto vertices = [](std::vector<std::string> &l, const std::vector<LonLat> &pts) {
        // Millionths of a degree, longitude first: 19.5 and 52.25 become 19500000,52250000.
        // build() has rounded the outlines to this step, so nothing is lost.
        for (const LonLat &p : pts)
            l.push_back(fieldLine("WW",
                                  std::to_string(std::llround(p.lon * 1e6)) + ","
                                          + std::to_string(std::llround(p.lat * 1e6)),
                                  1));
    };
    for (std::size_t f = 0; f < m_farms.size(); ++f) {
        const FarmSite &site = m_farms[f];
        const auto plain = [&](std::int32_t id, const std::string &name, double lat, double lon,
                               double radiusM, std::int32_t colour, const char *k1) {
            const std::vector<LonLat> ring = farmCircle(lat, lon, radiusM, 12);
            std::vector<std::string> l = head(id, name, "");
            polygon(l, ring);
            tail(l, colour, k1);
            vertices(l, ring);
            addArea(id, std::move(l));
        };
        plain(site.yardAreaId, kFarmYardNames[f], site.lat, site.lon, 90, 0x0080FF, "Baza");
        const Frame &fr = m_frames[f];
        plain(site.plainAreaIds[0], std::string("Skup zboża ") + std::to_string(f + 1),
              fr.lat0 + 4200 / fr.mPerLat, fr.lon0 + 900 / fr.mPerLon, 120, 0x00C0C0, "Skup");
        plain(site.plainAreaIds[1], std::string("Stacja paliw ") + std::to_string(f + 1),
              fr.lat0 - 3800 / fr.mPerLat, fr.lon0 - 1500 / fr.mPerLon, 80, 0xFF8000, "Stacja");
        for (int fi : site.fields) {
            // The field's R1 holds its key and the number of cut-outs, so "|2" at the end for two
            // of them. Each cut-out is named by the same key and its number from 1, which links it
            // to the field.
            const FarmField &field = m_fields[static_cast<std::size_t>(fi)];
            std::vector<std::string> l
                    = head(field.areaId, field.name,
                           "_rol_lvl0|" + field.key + "|" + std::to_string(field.cutOuts.size()));
            polygon(l, field.outline);
            // green at opacity 128, red in the lowest byte
            tail(l, static_cast<std::int32_t>(0x8000A040u), "");
            vertices(l, field.outline);
            addArea(field.areaId, std::move(l));
            for (std::size_t ci = 0; ci < field.cutOuts.size(); ++ci) {
                std::vector<std::string> c = head(
                        field.cutOutIds[ci], field.key + "|" + std::to_string(ci + 1), "_rol_lvl1");
                polygon(c, field.cutOuts[ci]);
                tail(c, 0, "");
                vertices(c, field.cutOuts[ci]);
                addArea(field.cutOutIds[ci], std::move(c));
            }
        }
    }
    // One new stamp for the whole batch, and none if every area was there already.
    if (areas)
        TableStore::bump(t, kFarmAreaStamp, now);

    const auto seedKind = [&](std::int32_t kind, std::vector<StoredRecord> records) {
        auto &held = t.kinds[kind];
        std::set<std::pair<std::int32_t, std::string>> names;
        for (const auto &[xid, r] : held)
            names.insert({r.sn, r.name});
        // The names are compared in their stored form, cp1250 and limited to 40 bytes, since the
        // records below already carry them that way.
        std::erase_if(records, [&](const StoredRecord &r) {
            return names.count({r.sn, r.name}) > 0;
        });
        if (records.empty())
            return false;
        // The stamp is taken only when something is left to add, and all records of the batch
        // share it.
        const double stamp = TableStore::bump(t, kind, now);
        for (StoredRecord &r : records) {
            r.xid = t.nextId++;
            r.xdata = stamp;
            held[r.xid] = std::move(r);
        }
        return true;
    };
    std::vector<StoredRecord> inputs, components;
    for (const FarmImplement &im : m_implements) {
        const VehicleSpec &v = m_machines[static_cast<std::size_t>(im.machine)];
        StoredRecord r;
        r.data = now;
        r.name = toCp1250Field(im.name, 40);
        // RFID implements all go under one serial number and carry their farm's name. The others
        // go under their machine's own, because the bits repeat: 0x04 is the first implement of
        // each machine.
        if (im.rfid) {
            r.sn = 10001;
            r.lines = {fieldLine("SN", "10001", 1),
                       fieldLine("DATA", tableDate(now), 1),
                       fieldLine("NAZWA", r.name, 1),
                       fieldLine("I_RD", std::to_string(kFarmRfidKind), 1),
                       fieldLine("I_ID", std::to_string(im.rfidId), 1),
                       fieldLine("I_GR", "0", 1),
                       fieldLine("I_TP", "1", 1),
                       fieldLine("S_K1", toCp1250Field(kFarmNames[farmOf(im.machine)], 64), 1)};
            components.push_back(std::move(r));
        } else {
            r.sn = v.sn;
            r.lines = {fieldLine("SN", std::to_string(v.sn), 1),
                       fieldLine("DATA", tableDate(now), 1),
                       fieldLine("NAZWA", r.name, 1),
                       fieldLine("I_LI", std::to_string(im.inputs), 1),
                       fieldLine("I_MA", std::to_string(kFarmInputMask), 1),
                       fieldLine("I_KN", "0", 1),
                       fieldLine("I_KT", "16777215", 1),
                       fieldLine("I_RD", "65131", 1),
                       fieldLine("I_IK", "0", 1)};
            inputs.push_back(std::move(r));
        }
    }
    // Both calls are made before their results are joined; written inside the || expression, the
    // second would be skipped as soon as the first had added something.
    const bool a = seedKind(kVirtualInputKind, std::move(inputs));
    const bool b = seedKind(kComponentKind, std::move(components));
    return areas || a || b;
}

} // namespace fleetsim
