/*
 * Fills an account's tables with demonstration data worked out from the fleet model: areas, alarm
 * rules, driver charges, a night period, a service schedule and vehicle descriptions. The choices
 * and amounts come from simulationHash with the fleet's seed, so the same fleet and day give the
 * same data again. The seeders leave what is already there: some skip a table that has records,
 * while seedDemoTables looks at each area and rule. Where records are numbered here, they are
 * built first, then get one common stamp from TableStore::bump and successive ids from the
 * account's shared counter.
 */
#include "fleetsim/DemoTables.h"

#include "fleetsim/AppMobilLists.h"

#include "fleetsim/Dispensers.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/SmsGateway.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"
#include "fleetsim/ZoneRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace fleetsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
// With a multiple of four, corners fall exactly east, north, west and south of the centre, so the
// polygon touches its bounding box on all four sides. Fewer corners would push them further
// outside the circle.
constexpr int kCorners = 24;
constexpr std::int32_t kAreaStamp = 3; // the areas' change stamp
constexpr std::int32_t kZoneKind = 2;  // the stay-zone table
// colours as the client keeps them (blue in the high byte)
constexpr std::int32_t kZoneColour = 0xFF8000;  // a light blue
constexpr std::int32_t kDepotColour = 0x0080FF; // an orange

std::string field(std::string_view tag, std::string_view value)
{
    return fieldLine(tag, value, 1);
}

// An area's OBSZAR lines as the client's area table writes them: a polygon whose corners lie on a
// circle just wide enough that the polygon holds the whole circle around the centre.
std::vector<std::string> circleArea(std::int32_t id, const std::string &nameCp1250,
                                    const char *category, std::int32_t colour, double lat,
                                    double lon, double radiusKm)
{
    // The middle of a polygon's side is nearer the centre than its corners, by the factor cos(pi /
    // corners). Dividing by it puts the sides on the wanted circle: with 24 corners a radius of 10
    // km places the corners at about 10.09 km.
    const double r = radiusKm / std::cos(kPi / kCorners);
    // A degree of latitude is about 111.2 km, but a degree of longitude shrinks with the cosine of
    // the latitude. At 52 degrees it is about 68.5 km, so dLon must be larger than dLat for the
    // area to look round.
    const double dLat = r / 111.2, dLon = r / (111.2 * std::cos(lat * kPi / 180));
    std::vector<std::string> lines = {
            field("ID", std::to_string(id)),
            field("IDSRV", std::to_string(id)),
            field("NZ", nameCp1250),
            field("IK", "-10"),
            field("X1", realText(lon - dLon, 6)),
            field("Y1", realText(lat - dLat, 6)),
            field("X2", realText(lon + dLon, 6)),
            field("Y2", realText(lat + dLat, 6)),
            field("T1", "0"),
            field("T2", "0"),
            field("KL", std::to_string(colour)),
            field("K1", category),
            field("B1", "0"),
            field("L1", "1"), // on the server
    };
    // The corners run counter-clockwise from the east, and the first is not repeated at the end.
    // Each line gives longitude before latitude in whole millionths of a degree, so 52.2297 is
    // written as 52229700; llround keeps the nearest unit where a cast would cut off.
    for (int i = 0; i < kCorners; ++i) {
        const double a = 2 * kPi * i / kCorners;
        const auto micro = [](double v) {
            return std::to_string(std::llround(v * 1e6));
        };
        lines.push_back(field("WW", micro(lon + dLon * std::cos(a)) + ","
                                            + micro(lat + dLat * std::sin(a))));
    }
    return lines;
}

// A kind-2 record as the client's stay-zone table exports it.
StoredRecord zoneRecord(const VehicleSpec &v, const std::string &nameCp1250, std::int32_t place,
                        std::int32_t b1, std::int32_t stay, std::int32_t standstill,
                        const std::string &textCp1250, double now)
{
    // The id and the stamp are left for the caller to set, since a rule may still be dropped as a
    // duplicate. The name starts with the serial number, which keeps the same rule of two vehicles
    // apart when seedDemoTables compares names.
    StoredRecord r;
    r.sn = v.sn;
    r.data = now;
    r.name = std::to_string(v.sn) + nameCp1250;
    r.lines = {
            field("SN", std::to_string(v.sn)),
            field("DATA", tableDate(now)),
            field("NAZWA", r.name),
            field("I_IDO", std::to_string(place)),
            field("I_TPP", "0"),
            field("I_B1", std::to_string(b1)),
            field("I_TP", std::to_string(stay)),
            field("I_TV", std::to_string(standstill)),
            field("I_AE", "0"),
            field("I_DTG", "127"),                   // every day of the week
            field("I_K1", std::to_string(0x80FFFF)), // a pale yellow behind the text
            field("I_K2", "0"),
            field("S_OP0", textCp1250.substr(0, 64)),
    };
    return r;
}

// Charge topics, charging parties and amounts in grosze: a deduction is negative.
struct DemoCharge
{
    const char *topic;
    const char *party;
    std::int32_t minGrosze, maxGrosze;
};
constexpr DemoCharge kDemoCharges[] = {
        {"Mandat za przekroczenie prędkości", "Policja", -50000, -10000},
        {"Szkoda parkingowa", "Dział floty", -80000, -15000},
        {"Zaliczka na trasę", "Księgowość", 20000, 100000},
        {"Zwrot za myjnię", "Dział floty", 2000, 12000},
        {"Opłata drogowa prywatna", "Księgowość", -6000, -1000},
};
// Mixed into the hash so that charges draw other numbers than a different table using the same
// seed and id. Changing it reshuffles all the charges.
constexpr std::uint64_t kChargeTag = 0x4b4f535a54ULL; // "KOSZT"

} // namespace

bool seedDriverCharges(AccountTables &t, const FleetModel &fleet, double now)
{
    auto &records = t.kinds[kDriverChargesKind];
    // An empty table counts as not yet seeded; a single record is enough to leave the whole table
    // alone.
    if (!records.empty())
        return false;
    const CivilTime today = civilFrom(now);
    std::vector<StoredRecord> made;
    for (const VehicleSpec &v : fleet.vehicles())
        for (const DriverSpec &d : v.drivers)
            for (int back = 0; back < kDemoChargeMonths; ++back) {
                // Going back past January borrows from the year: in February 2024, three months
                // back gives month -1, which becomes November 2023.
                int month = today.month - back, year = today.year;
                while (month < 1) {
                    month += 12;
                    --year;
                }
                for (int k = 0; k < kDemoChargesPerMonth; ++k) {
                    // Year, month and position are packed into one number, so a charge depends on
                    // its own month and not on the day of seeding. The first two of March 2024 use
                    // 3238448 and 3238449. The factor 16 leaves room for 16 charges a month before
                    // the next month's numbers would be reached.
                    const std::uint64_t h
                            = simulationHash(fleet.seed(), kChargeTag, std::uint64_t(d.id),
                                             std::uint64_t((year * 100 + month) * 16 + k));
                    const DemoCharge &c = kDemoCharges[h % std::size(kDemoCharges)];
                    // The amount is drawn from the row's range with both ends included, using bits
                    // from 16 up because the low ones chose the row. Dividing by 100 and
                    // multiplying again cuts towards zero: -50000 plus 12345 is -37655, which
                    // becomes -37600. The limits are whole hundreds, so the result stays within
                    // them.
                    const std::int32_t span = c.maxGrosze - c.minGrosze;
                    // whole złoty
                    const std::int32_t grosze
                            = (c.minGrosze + std::int32_t((h >> 16) % std::uint64_t(span + 1)))
                              / 100 * 100;
                    StoredRecord r;
                    r.sn = 10001;
                    r.data = now;
                    // XDATA and XID are only placeholders in the text. The real stamp and id are
                    // kept in the record's xdata and xid, set further down once it is certain that
                    // there is something to store.
                    r.lines = {
                            field("SN", "10001"),
                            field("DATA", tableDate(now)),
                            field("XDATA", ""),
                            field("XID", "0"),
                            field("XMODDATA", ""),
                            field("NAZWA", ""),
                            field("I_KID", std::to_string(d.id)),
                            field("I_KW", std::to_string(grosze)),
                            field("S_TM", toCp1250Field(c.topic, 64)),
                            field("S_UW", toCp1250Field("Pojazd " + v.plate, 64)),
                            field("S_OB", toCp1250Field(c.party, 32)),
                            field("I_MI", std::to_string(month)),
                            field("I_RK", std::to_string(year)),
                    };
                    made.push_back(std::move(r));
                }
            }
    // The subscript above created the kind if it was absent, so a fleet without drivers has to
    // remove it again. The reference to its records is invalid after the erase, hence the
    // immediate return.
    if (made.empty()) {
        t.kinds.erase(kDriverChargesKind);
        return false;
    }
    // The stamp is taken once, after the empty case is ruled out, so a call that adds nothing does
    // not mark the table as changed.
    const double stamp = TableStore::bump(t, kDriverChargesKind, now);
    for (StoredRecord &r : made) {
        r.xid = t.nextId++;
        r.xdata = stamp;
        // std::move is only a cast here, so r.xid is still readable as the key; the contents leave
        // r in the assignment itself.
        records[r.xid] = std::move(r);
    }
    return true;
}

void seedDemoTables(AccountTables &t, const FleetModel &fleet, double now)
{
    bool areas = false;
    const auto addArea = [&](std::int32_t id, std::vector<std::string> lines) {
        // An area already stored under this id is kept as it is, with any changes made to it. For
        // a new one the next free id is raised above it, so that an area numbered later from
        // nextAreaId cannot take the same id.
        if (t.areas.count(id))
            return;
        t.areas[id] = std::move(lines);
        t.nextAreaId = std::max(t.nextAreaId, id + 1);
        areas = true;
    };
    const auto townNames = towns();
    for (std::size_t i = 0; i < townNames.size(); ++i) {
        const Town &town = townNames[i];
        const int ti = static_cast<int>(i);
        addArea(simulationZoneAreaId(ti),
                circleArea(simulationZoneAreaId(ti), toCp1250(std::string("Strefa ") + town.name),
                           "Miasto", kZoneColour, town.lat, town.lon, townZoneRadiusKm(ti)));
    }
    std::set<int> depots;
    for (const VehicleSpec &v : fleet.vehicles()) {
        // Vehicles sharing a home town share one depot area. The first of them in fleet order
        // supplies its position, and the insert fails for the rest.
        if (!depots.insert(v.homeTown).second)
            continue;
        const std::int32_t id = simulationDepotAreaId(v.homeTown);
        addArea(id,
                circleArea(id, toCp1250(std::string("Baza ") + townNames[v.homeTown].name), "Baza",
                           kDepotColour, v.depotLat, v.depotLon, kSimulationDepotRadiusM / 1000));
    }
    // One stamp covers however many areas were added, and a repeated call that adds none leaves
    // the old stamp.
    if (areas)
        TableStore::bump(t, kAreaStamp, now);

    auto &zones = t.kinds[kZoneKind];
    std::set<std::string> names;
    // The names present before seeding are collected first, so that rules can be matched by name;
    // their ids say nothing about which rule they hold.
    for (const auto &[xid, r] : zones)
        names.insert(r.name);
    std::vector<StoredRecord> rules;
    // A fleet smaller than the demonstration count limits the loop, which indexes the vehicles
    // directly.
    const int n = std::min<int>(kDemoZoneVehicles, static_cast<int>(fleet.vehicles().size()));
    for (int i = 0; i < n; ++i) {
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(i)];
        const std::string town = townNames[v.homeTown].name;
        const std::string standstill
                = "Postój ponad " + std::to_string(kDemoStandstillMinutes) + " min: " + town;
        // any presence is allowed (bit 2): only the standstill alarms
        rules.push_back(zoneRecord(v, toCp1250(";" + standstill), simulationZoneAreaId(v.homeTown),
                                   4, 0, kDemoStandstillMinutes, toCp1250(standstill), now));
        // This rule is not tied to an area: the place field carries the refuelling code instead of
        // an area id, and the stay field carries the litres. The standstill is 0.
        rules.push_back(zoneRecord(v, toCp1250("; Alarm tankowania"), ZoneRule::kRefuel, 1,
                                   kDemoRefuelLitres, 0, toCp1250("Tankowanie"), now));
    }
    // A rule is dropped if its name is already stored, even when its other values differ. The
    // standstill minutes and the town are part of the first rule's name, so changing them adds a
    // new rule beside the old one; the refuelling litres are not, so changing them leaves a stored
    // rule as it was.
    std::erase_if(rules, [&](const StoredRecord &r) { return names.count(r.name) > 0; });
    if (!rules.empty()) {
        const double stamp = TableStore::bump(t, kZoneKind, now);
        for (StoredRecord &r : rules) {
            r.xid = t.nextId++;
            r.xdata = stamp;
            zones[r.xid] = std::move(r);
        }
    }

    // the drivers of the whole fleet with their telephones
    std::vector<int> all(fleet.vehicles().size());
    // The list holds the index of each vehicle, 0 up to the fleet's size less one, which selects
    // the whole fleet.
    std::iota(all.begin(), all.end(), 0);
    seedDriversTable(t, fleet, all, now);
}

bool seedNightPeriod(AccountTables &t, const FleetModel &fleet)
{
    if (!t.periods.empty())
        return false;
    // the hour slots of the week (Monday 00 h is 0) as pairs of hex bytes, the list ended by FF
    std::string ranges;
    // Both slots are inclusive and take two hexadecimal digits each, so a pair is four characters
    // and fits the buffer with its terminator. Slots end at 167, which is A7, so the closing FF
    // cannot be mistaken for one.
    const auto pair = [&](int first, int last) {
        char b[8];
        std::snprintf(b, sizeof b, "%02X%02X", first, last);
        ranges += b;
    };
    // The week is not circular in this list, so the early hours of Monday, which belong to
    // Sunday's night, need a pair of their own.
    pair(0, kNightToHour - 1);
    for (int day = 0; day < 7; ++day)
        pair(day * 24 + kNightFromHour, std::min(167, (day + 1) * 24 + kNightToHour - 1));
    // A night runs on into the next day's slots, and Sunday's is cut at the end of the week. With
    // a night from 22 to 6, say, Monday gives 22 to 29 (161D), and Sunday would give 166 to 173
    // but is held to 167 (A6A7).
    ranges += "FF";
    std::vector<std::string> lines = {"\t<ID>" + std::to_string(kNightPeriodId) + "</ID>",
                                      std::string("\t<NZ>") + kNightPeriodName + "</NZ>"};
    for (const VehicleSpec &v : fleet.vehicles())
        lines.push_back("\t<SNP>" + std::to_string(v.sn) + "</SNP>");
    lines.insert(lines.end(), {"\t<POZ>", std::string("\t\t<PNZ>") + kNightItemName + "</PNZ>",
                               "\t\t<PKN>16777215</PKN>", "\t\t<PKT>8388608</PKT>",
                               "\t\t<POG>" + ranges + "</POG>", "\t</POZ>"});
    t.periods[kNightPeriodId] = std::move(lines);
    return true;
}

namespace {

struct DemoService
{
    const char *description;
    std::int64_t minGrosze, maxGrosze;
};
constexpr DemoService kDemoServices[] = {
        {"Wymiana oleju i filtrów", 45000, 120000},
        {"Przegląd okresowy", 30000, 90000},
        {"Wymiana klocków hamulcowych", 60000, 250000},
        {"Opony zimowe - wymiana", 20000, 60000},
        {"Naprawa klimatyzacji", 80000, 300000},
};
// Keeps the draws for the service schedule apart from those of the charges under the same fleet
// seed.
constexpr std::uint64_t kServiceTag = 0x475241464b50ULL; // "GRAFKP"

// A cost as a user types it: "850.00", "850,5", "1.234,50" (a thousands point), or whole "850".
std::string typedCost(std::int64_t grosze, std::uint64_t style)
{
    // The amount must not be negative, or the quotient and the remainder could both carry a sign.
    // 123450 splits into 1234 and 50, which style 0 writes as 1234.50 and style 2 as 1.234,50.
    const std::int64_t whole = grosze / 100, part = grosze % 100;
    char b[48];
    switch (style % 4) {
    case 0:
        std::snprintf(b, sizeof b, "%lld.%02lld", static_cast<long long>(whole),
                      static_cast<long long>(part));
        break;
    case 1:
        std::snprintf(b, sizeof b, "%lld,%02lld", static_cast<long long>(whole),
                      static_cast<long long>(part));
        break;
    case 2:
        // Below a thousand there is no group to separate, so this style looks like the one before
        // it. Above, the second group is padded to three digits: 1005 must read 1.005 and not 1.5.
        if (whole >= 1000)
            std::snprintf(b, sizeof b, "%lld.%03lld,%02lld", static_cast<long long>(whole / 1000),
                          static_cast<long long>(whole % 1000), static_cast<long long>(part));
        else
            std::snprintf(b, sizeof b, "%lld,%02lld", static_cast<long long>(whole),
                          static_cast<long long>(part));
        break;
    default:
        // The remainder is not written, so the caller has to round the amount to whole units
        // first, as typed does below.
        std::snprintf(b, sizeof b, "%lld", static_cast<long long>(whole));
        break;
    }
    return b;
}

} // namespace

std::vector<ServiceEntry> demoServiceSchedule(const FleetModel &fleet, double now)
{
    std::vector<ServiceEntry> out;
    // Only the day is taken from now, so every call within one day returns the same schedule.
    const int today = dayNumber(now);
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.kind == VehicleKind::Dispenser)
            continue; // a fuel dispenser has no service schedule
        // The argument k names a separate draw for the vehicle: 0 to 6 choose services, the tens
        // dates and distances, the twenties hours and the thirties the way a cost is typed. A new
        // use needs a number of its own, or it will move together with an existing one.
        const auto h = [&](std::uint64_t k) {
            return simulationHash(fleet.seed(), kServiceTag, std::uint64_t(v.sn), k);
        };
        const auto service = [&](std::uint64_t k) -> const DemoService & {
            // The argument is the number of a draw and not a row of the table, so service(6) is
            // valid although the table has five rows.
            return kDemoServices[h(k) % std::size(kDemoServices)];
        };
        const auto cost = [&](const DemoService &s, std::uint64_t k) {
            const std::int64_t span = s.maxGrosze - s.minGrosze;
            // Both limits can occur: for 45000 to 120000 the remainder is taken by 75001. The
            // shift skips the low bits, since the same draw also chose the service.
            return s.minGrosze + std::int64_t((h(k) >> 8) % std::uint64_t(span + 1));
        };
        // the cost as typed in one of the styles, and what that text means
        const auto typed = [&](ServiceEntry &e, std::uint64_t style) {
            // Style 3 shows whole units only, so the stored amount is cut to match what the text
            // says: 85073 becomes 85000 and is typed as 850.
            if (style % 4 == 3)
                e.costGrosze = e.costGrosze / 100 * 100;
            e.costText = typedCost(e.costGrosze, style);
        };
        // two services done in the last eight weeks (a morning in the workshop), the second of
        // every fourth vehicle paid in EUR abroad
        for (int k = 0; k < 2; ++k) {
            const DemoService &s = service(std::uint64_t(k));
            ServiceEntry e;
            e.sn = v.sn;
            // The first service falls 31 to 55 days back and the second 3 to 27, so both lie in
            // the past, in order, and never on the same day.
            const int back = 3 + int(h(10 + std::uint64_t(k)) % 25) + 28 * (1 - k);
            e.date = double(today - back) + (8 + int(h(20 + std::uint64_t(k)) % 4)) / 24.0;
            e.done = true;
            e.description = s.description;
            e.currency = (k == 1 && v.index % 4 == 3) ? "EUR" : "PLN";
            e.costGrosze = cost(s, std::uint64_t(k));
            // The ranges are in grosze, so an amount in euro is brought to a quarter of it. This
            // comes before typed, because the text has to be made from the final amount.
            if (e.currency == "EUR")
                e.costGrosze /= 4;
            typed(e, h(30 + std::uint64_t(k)) >> 40);
            out.push_back(std::move(e));
        }
        // one due by a date in the coming weeks, without a cost yet
        {
            const DemoService &s = service(2);
            ServiceEntry e;
            e.sn = v.sn;
            e.date = double(today + 5 + int(h(12) % 40)) + 9.0 / 24;
            e.description = s.description;
            e.currency = "PLN";
            out.push_back(std::move(e));
        }
        // one due by the odometer, a few thousand km ahead, with its estimated cost
        {
            const DemoService &s = service(3);
            ServiceEntry e;
            e.sn = v.sn;
            e.date = double(today) + 7.0 / 24;
            const std::int64_t km = fleet.odometerAtDayStart(v.index, today) / 1000;
            // The odometer was divided by 1000 to whole kilometres, and the target lies 2000 to
            // 9999 km beyond its reading at the start of the day. A vehicle at 120000 km with a
            // draw of 1500 is due at 123500.
            e.dueKm = std::int32_t(km + 2000 + std::int64_t(h(13) % 8000));
            e.description = s.description;
            e.currency = "PLN";
            e.costGrosze = cost(s, 3);
            typed(e, h(33) >> 40);
            out.push_back(std::move(e));
        }
        const std::int32_t kmToday
                = std::int32_t(fleet.odometerAtDayStart(v.index, today) / 1000);
        // a series every 10,000 km, starting a few thousand km ahead, one every three months
        {
            const DemoService &s = service(4);
            // The first entry is 3000 to 7999 km ahead, and the others follow from it by a fixed
            // distance. The dates advance by 91 days each, independently of the kilometres.
            const std::int32_t first = kmToday + 3000 + std::int32_t(h(14) % 5000);
            for (int k = 0; k < kDemoSeriesLength; ++k) {
                ServiceEntry e;
                e.sn = v.sn;
                e.date = double(today + 30 + 91 * k) + 8.0 / 24;
                e.dueKm = first + k * kDemoSeriesKm;
                e.remindKm = kDemoRemindKm;
                // The index is raised by one because 0 means no series: seedServiceSchedule would
                // otherwise leave the series lines out for the first vehicle.
                e.series = v.index + 1;
                e.step = 3 * 65536 + 2;
                e.description = s.description;
                e.currency = "PLN";
                out.push_back(std::move(e));
            }
        }
        // due today: by the date (later today, reminded a day before) and by the odometer
        {
            ServiceEntry e;
            e.sn = v.sn;
            e.date = double(today) + 15.0 / 24;
            e.remindHours = kDemoRemindHours;
            e.description = service(5).description;
            e.currency = "PLN";
            out.push_back(std::move(e));
            ServiceEntry k;
            k.sn = v.sn;
            k.date = double(today) + 16.0 / 24;
            // Counted from the odometer at the start of the day and not at the present moment, so
            // the target stays the same all day while the vehicle drives towards it.
            k.dueKm = kmToday + kDemoDueTodayKm;
            k.remindKm = kDemoRemindKm;
            k.description = service(6).description;
            k.currency = "PLN";
            out.push_back(std::move(k));
        }
    }
    return out;
}

bool seedServiceSchedule(AccountTables &t, const FleetModel &fleet, double now)
{
    auto &records = t.kinds[kServiceScheduleKind];
    if (!records.empty())
        return false;
    const std::vector<ServiceEntry> entries = demoServiceSchedule(fleet, now);
    // No entries means that the fleet has no vehicles besides dispensers; the kind created by the
    // subscript is then removed, so no empty table is left.
    if (entries.empty()) {
        t.kinds.erase(kServiceScheduleKind);
        return false;
    }
    const double stamp = TableStore::bump(t, kServiceScheduleKind, now);
    for (const ServiceEntry &e : entries) {
        StoredRecord r;
        r.sn = e.sn;
        // The record is dated by the service itself, which may lie in the past or the future; only
        // the common stamp comes from now.
        r.data = e.date;
        r.xid = t.nextId++;
        r.xdata = stamp;
        r.lines = {
                field("SN", std::to_string(e.sn)),
                field("DATA", tableDate(e.date)),
                field("XDATA", ""),
                field("XID", "0"),
                field("XMODDATA", ""),
                field("NAZWA", ""),
                field("S_AK0", toCp1250Field(e.description, 64)),
                field("I_LK", std::to_string(e.dueKm)),
                field("I_SW", e.done ? "1" : "0"),
                field("S_KU", e.costText),
                field("S_KT", e.currency),
        };
        // the reminders and the series only where set, as the cost entries always were
        if (e.remindHours)
            r.lines.push_back(field("I_PT", std::to_string(e.remindHours)));
        if (e.remindKm)
            r.lines.push_back(field("I_PL", std::to_string(e.remindKm)));
        // The series number and its step are written together or not at all, so a reader never
        // meets a step without its series.
        if (e.series) {
            r.lines.push_back(field("I_GC", std::to_string(e.series)));
            r.lines.push_back(field("I_PC", std::to_string(e.step)));
        }
        records[r.xid] = std::move(r);
    }
    return true;
}

bool seedVehicleDescriptions(AccountTables &t, const FleetModel &fleet, double now)
{
    auto &records = t.kinds[kVehicleDescriptionKind];
    if (!records.empty())
        return false;
    std::vector<StoredRecord> made;
    for (const VehicleSpec &v : fleet.vehicles()) {
        const std::int32_t key = vehicleKeyOf(v);
        // A vehicle with key 0 gets no description, so the table can have fewer records than the
        // fleet has vehicles, or none, which the check after the loop handles.
        if (key == 0)
            continue;
        StoredRecord r;
        r.sn = v.sn;
        r.data = now;
        r.lines = {
                field("SN", std::to_string(v.sn)),
                field("DATA", tableDate(now)),
                field("XDATA", ""),
                field("XID", "0"),
                field("XMODDATA", ""),
                field("NAZWA", ""),
                field("S_NZ", toCp1250Field(v.name, 64)),
                field("S_RJ", toCp1250Field(v.plate, 64)),
                field("S_K1", toCp1250Field(v.category, 64)),
                field("S_K2", toCp1250Field(v.branch, 64)),
                field("S_K3", ""),
                field("S_K4", ""),
                field("S_MR", toCp1250Field(v.make, 64)),
                field("S_KL", toCp1250Field(v.colour, 64)),
                field("I_IT", std::to_string(key)),
        };
        made.push_back(std::move(r));
    }
    if (made.empty()) {
        t.kinds.erase(kVehicleDescriptionKind);
        return false;
    }
    const double stamp = TableStore::bump(t, kVehicleDescriptionKind, now);
    for (StoredRecord &r : made) {
        r.xid = t.nextId++;
        r.xdata = stamp;
        records[r.xid] = std::move(r);
    }
    return true;
}

bool seedAccountTables(AccountTables &t, const FleetModel &fleet, double now)
{
    // Each result goes into a variable of its own because joining the calls directly with || would
    // stop at the first that added something and leave the later tables empty. The order also
    // matters for the ids, which charges, schedule and descriptions draw from the same counter.
    const bool charges = seedDriverCharges(t, fleet, now);
    const bool night = seedNightPeriod(t, fleet);
    const bool schedule = seedServiceSchedule(t, fleet, now);
    const bool descriptions = seedVehicleDescriptions(t, fleet, now);
    const bool appLists = seedAppMobileLists(t, now);
    return charges || night || schedule || descriptions || appLists;
}

} // namespace fleetsim
