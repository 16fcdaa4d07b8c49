// The vehicle list, full (PobierzDostepnePojazdy) and quick (PobierzFastDostepnePojazdy).
#include "fleetsim/Backend.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/DeviceSettings.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace fleetsim {

namespace {

std::string cp(const std::string &utf8, std::size_t capacity = 40)
{
    return toCp1250Field(utf8, capacity);
}

std::string messageLine(const ProviderMessage &m)
{
    return std::string(m.bold ? "1" : "0") + ";" + (m.once ? "1" : "0") + ";"
           + std::to_string(m.colour) + ";" + std::to_string(m.size) + ";"
           + std::to_string(m.repeatMinutes) + ";" + toCp1250Field(m.text);
}

} // namespace

bool countsEngineHours(const VehicleSpec &v)
{
    return v.index == 2 || v.kind == VehicleKind::Farm;
}

bool newerDevice(const VehicleSpec &v)
{
    return countsEngineHours(v) || v.terminal;
}

ServiceWords serviceWords(const FleetModel &fleet, const VehicleSpec &v, double now)
{
    constexpr std::int32_t kEngineHours = 1 << 13;
    ServiceWords s;
    if (v.index == 1) {
        const auto e = fleet.currentEvent(v.index, now);
        const std::int32_t km = e ? odometerKm(*e) : 0;
        const std::int32_t word = km / 10 + 1; // interval / 10
        if (word <= 0xFFFF) {
            s.ksy27 = word;
            return s;
        }
    }
    if (countsEngineHours(v)) {
        s.k3ex = kEngineHours;
        const auto e = fleet.currentEvent(v.index, now);
        const std::int32_t hours = e ? engineMinutes(v, *e) / 60 : 0;
        const std::int32_t word = hours / 10 + 1; // interval / 10
        s.ksy27 = word <= 0xFFFF ? word : 50;
    } else if (v.index % 4 == 1) {
        s.ksy27 = 1500;
    }
    return s;
}

namespace {

void vehicleBlock(TagWriter &w, const VehicleSpec &v, const FleetModel &fleet, double now,
                  ServerState &state, const std::map<std::int32_t, double> &tachoRemoved = {})
{
    const ServiceWords service = serviceWords(fleet, v, now);
    // icons chosen in the vehicle editor (ZapiszIkonePojazdu) replace the kind's own
    const auto icons = state.icons(v.sn);
    // what the vehicle editor stored: a new name (ZmienAtrPojazd) and the device words of
    // AKTKSYS, answered in place of the simulated ones once set
    const VehicleSettings stored = state.vehicleSettings(v.sn);
    const auto storedWord = [&stored](int nr) -> std::optional<std::int32_t> {
        const auto it = stored.values.find("KSYS" + std::to_string(nr));
        if (it == stored.values.end())
            return std::nullopt;
        return static_cast<std::int32_t>(std::strtol(it->second.c_str(), nullptr, 10));
    };
    w.open("POJAZD");
    w.field("NAZWA", stored.name ? *stored.name : cp(v.name), 1);
    w.field("SN", v.sn, 1);
    w.field("ID", v.id, 1);
    w.field("KOD", cp(v.code, 4), 1);
    w.field("MARKA", cp(v.make), 1);
    w.field("MODEL", cp(v.model), 1);
    w.field("TYP", cp(v.type), 1);
    w.field("TYPSILNIKA", v.engineType, 1);
    w.field("KOLOR", cp(v.colour), 1);
    w.field("REJESTRACJA", cp(v.plate), 1);
    w.field("KAT1", cp(v.category), 1);
    w.field("KAT2", cp(v.branch), 1);
    w.field("KAT3", "", 1);
    w.field("KAT4", "", 1);
    // bit 11: the vehicle reports axle loads
    w.field("KST6", v.axleLoads ? 1 << 11 : 0, 1);
    // bit 22: the terminal takes the formatted messages (the trucks' terminals)
    w.field("KST11", terminalSettingsWord(v), 1);
    // bit 8: standing with the ignition on is reported for trucks and vans, and for every other
    // farm machine
    const bool farm = v.kind == VehicleKind::Farm;
    w.field("KSY2", v.kind == VehicleKind::Car || (farm && v.id % 2 == 0) ? 0 : 256, 1);
    w.field("KSY10", v.ksy10, 1);
    w.field("KSY11", 0, 1);
    // the low word: the consumption norm in tenths of a litre per 100 km (a farm machine's per
    // hour)
    w.field("KSY12",
            storedWord(12).value_or(static_cast<int>(std::lround(v.litresPer100km * 10)) & 0xFFFF),
            1);
    // the farm machines' fuel comes from the CAN bus (the low three bits: the reading is on)
    w.field("KSY21", word21AsSaved(state, v, farm ? 1 : 0), 1);
    w.field("TTR", 0, 1);
    // 12: a truck, which the eco-driving report scores by the truck templates; 14: a farm machine
    // 15: the fleet's own fuel dispenser
    w.field("TP1",
            v.kind == VehicleKind::Truck       ? 12
            : farm                             ? 14
            : v.kind == VehicleKind::Dispenser ? kDispenserTp1
                                               : 11,
            1);
    // the engine-speed thresholds: hundreds of rpm in three groups of three digits (idle, low,
    // high), the rest below a hundred in KSY38's bytes 0..2
    const VehicleLimits rpm = limitsAsSaved(state, v);
    w.field("OBRSZ", rpm.idleRpm / 100 + rpm.lowRpm / 100 * 1000 + rpm.highRpm / 100 * 1000000, 1);
    // only named inputs: an empty tag would wipe the client's default input name
    if (v.doorInput)
        w.field("AL2", cp("Drzwi ładowni"), 1);
    w.field("RQ1M", 0, 1);
    w.field("K3EX", service.k3ex, 1);
    w.field("IKHI", icons ? icons->first : 0, 1);
    w.field("IKLO",
            icons ? icons->second
                  : (v.kind == VehicleKind::Truck ? 1 : (v.kind == VehicleKind::Van ? 2 : 3)),
            1);
    w.field("KSY26", storedWord(26).value_or(0), 1);
    w.field("KSY27", storedWord(27).value_or(service.ksy27), 1);
    // the speed bands the simulated events state: below KSY7, up to KSY32's low byte, up to
    // its second byte (the vehicle's limit), above it
    const VehicleLimits limits = limitsAsSaved(state, v);
    // KSY31's low word: the kind of fuel-use counter (1 = litres, reported as LPL); a dispenser's
    // the capacity of its tank in litres
    const bool dispenser = v.kind == VehicleKind::Dispenser;
    const std::int32_t ksy31 = dispenser ? (static_cast<std::int32_t>(v.tankLitres) & 0xFFFF)
                                         : (v.fuelCounter ? 1 : 0);
    for (int i = 30; i <= 33; ++i)
        w.field("KSY" + std::to_string(i),
                i == 32   ? (limits.maxKmh * 4 / 5) | (limits.maxKmh << 8)
                : i == 31 ? ksy31
                          : 0,
                1);
    w.field("KSY34", FleetModel::kStartDay, 1); // data exist from the fitting day on
    w.field("KSY38", rpm.idleRpm % 100 | (rpm.lowRpm % 100) << 8 | (rpm.highRpm % 100) << 16, 1);
    w.field("KSY7", 50, 1);
    w.field("KKM", v.kkm, 1);
    w.field("BIT1", 0, 1);
    // each driver who put his card in over the last two months (as GetKierTacho looks back), with
    // his last insertion there dated his last day in the vehicle (sightingMoment; the relief
    // driver on a truck he relieves too): a report over a month finds every vehicle its driver
    // drove in it
    if (v.kind == VehicleKind::Truck)
        for (const CardInsertion &c : fleet.lastCardInsertions(v.index, now, kCardSightingDays))
            if (const DriverSpec *d = fleet.driverById(c.driver)) {
                // a driver taken out of the tachograph list is left out until he is seen again
                if (const auto gone = tachoRemoved.find(d->id);
                    gone != tachoRemoved.end() && sightingMoment(c) <= gone->second)
                    continue;
                w.field("KTCH",
                        std::to_string(d->id) + ";" + std::to_string(c.slot) + ";"
                                + protocolDate(sightingMoment(c)) + ";" + cp(d->name, 100),
                        1);
            }
    w.close("POJAZD");
}

void displayGroups(TagWriter &w, bool dispensers)
{
    struct Label
    {
        int id, tp;
        const char *op, *xm;
    };
    struct Rule
    {
        const char *sk;
        int kt, kn, ab;
    };
    struct Group
    {
        int keid, kmid;
        const char *ken;
        int kew;
        std::vector<Label> labels;
        std::vector<Rule> rules;
    };
    const Group groups[] = {
            {1,
             1,
             "Wiadomość kierowcy",
             1,
             {{1, 0, "Treść", "T"}},
             // a message with "NAPAD" is an alarm (bit 3), shown (bit 2), upper-cased and bold
             {{"PILNE", 255, 16777215, 0},
              {"AWARIA", 33023, 0, 1},
              {"NAPAD", 255, 16777215, 1 | 2 | 4 | 8}}},
            {2,
             1,
             "Potwierdzenie zlecenia",
             1,
             {{1, 0, "Numer zlecenia", "N"}, {2, 0, "Status", "S"}},
             {{"ODMOWA", 8421631, 0, 0}}},
            {3, 2, "Zdarzenie serwisowe", 1, {{1, 1, "Opis", "O"}}, {}},
            // the codes of the simulation's coded events: the client names them by these groups
            {kArrivalMessageCode, 1, "Przyjazd do klienta", 1, {{1, 0, "Treść", "T"}}, {}},
            {kStatusMessageCode, 1, "Status kierowcy", 1, {{1, 0, "Status", "S"}}, {}},
            {kCountedEventCode, 1, "Rozładunek palet", 1, {{1, 0, "Liczba palet", "L"}}, {}},
            {kCardStateCode, 1, kCardStateName, 1, {{1, 0, "Stan", "S"}}, {}},
            {kLoadStateCode, 1, kLoadStateName, 1, {{1, 0, "Status", "S"}}, {}},
            {kDriveStatusCode, 1, kDriveStatusName, 1, {{1, 0, "Status", "S"}}, {}},
            {kActivityCode, 1, kActivityName, 1, {{1, 0, "Czynność", "C"}}, {}},
            // the items keyed in at the fuel dispensers (Dispensers.h), where the fleet has them
            {kKeypadVehicleCode, 1, kKeypadVehicleName, 1, {{1, 0, "Pojazd", "P"}}, {}},
            {kKeypadPlateCode, 1, kKeypadPlateName, 1, {{1, 0, "Numer", "N"}}, {}},
            {kKeypadOdometerCode, 1, kKeypadOdometerName, 1, {{1, 0, "Stan", "S"}}, {}},
    };
    for (const Group &g : groups) {
        if (!dispensers
            && (g.keid == kKeypadVehicleCode || g.keid == kKeypadPlateCode
                || g.keid == kKeypadOdometerCode))
            continue;
        w.open("KTM");
        w.field("KEID", g.keid, 1);
        w.field("KMID", g.kmid, 1);
        w.field("KEN", cp(g.ken), 1);
        w.field("KEW", g.kew, 1);
        for (const Label &l : g.labels) {
            w.open("AKC", 1);
            w.field("ID", l.id, 2);
            w.field("TP", l.tp, 2);
            w.field("OP", cp(l.op, 32), 2);
            w.field("XM", cp(l.xm, 16), 2);
            w.close("AKC", 1);
        }
        for (const Rule &r : g.rules) {
            w.open("ALI", 1);
            w.field("SK", cp(r.sk, 20), 2);
            w.field("KT", r.kt, 2);
            w.field("KN", r.kn, 2);
            w.field("AB", r.ab, 2);
            w.close("ALI", 1);
        }
        w.close("KTM");
    }
}

Answer fullList(CommandContext &ctx)
{
    const Account &a = *ctx.account;
    Backend &b = ctx.backend;
    TagWriter w;
    const auto tachoRemoved = b.state().account(
            a.login, [](AccountState &st) { return st.tachoDriversRemoved; });
    for (int vi : b.vehiclesOf(a))
        vehicleBlock(w, b.fleet().vehicles()[static_cast<std::size_t>(vi)], b.fleet(), ctx.now,
                     b.state(), tachoRemoved);
    displayGroups(w, b.fleet().dispensers() != nullptr);
    for (const ProviderMessage &m : a.messages)
        w.field("MNT", messageLine(m));
    // the client reads these in exactly this order
    w.field("KLU", a.klu);
    w.field("UPD", cp(a.upd));
    w.field("UP3", cp(a.up3));
    w.field("GPK", cp(a.gpk));
    w.field("GRE", a.gre);
    w.field("NSR", a.nsr);
    w.field("ZEZ", a.zez);
    w.field("RDRD", a.rdrd ? 1 : 0);
    Answer ans;
    ans.body = w.take();
    return ans;
}

Answer quickList(CommandContext &ctx)
{
    const Account &a = *ctx.account;
    Backend &b = ctx.backend;
    TagWriter w;
    for (int vi : b.vehiclesOf(a)) {
        const VehicleSpec &v = b.fleet().vehicles()[static_cast<std::size_t>(vi)];
        w.field("PJ", std::to_string(v.sn) + ";" + std::to_string(v.id));
    }
    for (const ProviderMessage &m : a.messages)
        w.field("MNT", messageLine(m));
    w.field("UP3", cp(a.up3));
    w.field("ZEZ", a.zez);
    Answer ans;
    ans.body = w.take();
    return ans;
}

} // namespace

void registerVehicleCommands(CommandTable &table)
{
    table.add("PobierzDostepnePojazdy", fullList);
    table.add("PobierzFastDostepnePojazdy", quickList);
}

} // namespace fleetsim
