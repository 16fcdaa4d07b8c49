// The commands of the client's command catalogue that the areas, periods, tables and DDD files do
// not answer: sub-accounts, vehicle settings, driver assignments (kept and echoed), and the
// generated ones: road routes, nearest events, zone alarms, daily orders, SMS and terminal
// messages, terminal documents, tachograph drivers, a driver's vehicles, odometer readings,
// toll-road names and the device wake-up. Zone alarms come from the account's zone rules evaluated
// over the simulated events; the state of the daily orders from the vehicles' simulated days.
#include "fleetsim/Handovers.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/DailyOrders.h"
#include "fleetsim/DeviceSettings.h"
#include "fleetsim/Roads.h"
#include "fleetsim/SmsGateway.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "fleetsim/TollRoads.h"
#include "fleetsim/ZoneRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace fleetsim {

namespace {

constexpr std::size_t kEmailLength = 50;
constexpr std::int32_t kDailyOrderKind = 10;

const VehicleSpec &visibleBySerial(CommandContext &ctx, std::string_view tag)
{
    const std::int32_t sn = ctx.requiredInt(tag);
    const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
    if (!v || !ctx.account->seesVehicle(sn))
        throw BadRequest{"Nieznany pojazd w " + std::string(tag)};
    return *v;
}

const VehicleSpec &visibleById(CommandContext &ctx, std::int32_t id)
{
    const VehicleSpec *v = ctx.backend.fleet().byId(id);
    if (!v || !ctx.account->seesVehicle(v->sn))
        throw BadRequest{"Nieznany pojazd"};
    return *v;
}

Answer ok(std::string body = {})
{
    Answer a;
    a.body = std::move(body);
    return a;
}

// --- sub-accounts ---------------------------------------------------------------------------

Answer subAccounts(CommandContext &ctx)
{
    TagWriter w;
    ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        for (const auto &[id, sub] : st.subAccounts) {
            w.open("SUBLICENCJA");
            for (const std::string &l : sub.lines)
                w.line(l);
            w.close("SUBLICENCJA");
        }
        return 0;
    });
    return ok(w.take());
}

Answer saveSubAccounts(CommandContext &ctx)
{
    const auto blocks = blocksOf(ctx.request.body, "SUBLICENCJA");
    if (blocks.empty())
        throw BadRequest{"Brak bloku SUBLICENCJA"};
    TagWriter w;
    ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        for (const auto &block : blocks) {
            std::int32_t id = 0;
            std::vector<std::string> lines;
            for (std::string_view l : block) {
                std::string tag;
                std::string_view value;
                if (fieldOf(l, tag, value) && tag == "ID") {
                    id = parseInt32(value).value_or(0);
                    continue;
                }
                lines.emplace_back(l);
            }
            if (id <= 0 || !st.subAccounts.count(id))
                id = st.nextSubAccount++;
            SubAccount &sub = st.subAccounts[id];
            lines.insert(lines.begin(), " " + fieldLine("ID", std::to_string(id)));
            sub.lines = std::move(lines);
            w.field("ID", id);
        }
        return 0;
    });
    return ok(w.take());
}

Answer changeSubAccountPassword(CommandContext &ctx)
{
    const std::int32_t id = ctx.requiredInt("ID");
    const std::string login = ctx.text("LG"), password = ctx.text("HS");
    if (login.empty())
        throw BadRequest{"Brak parametru LG"};
    // a login is taken when an account logs in with it or another sub-account of this
    // customer holds it
    const bool accountLogin = ctx.backend.accounts().find(login).has_value();
    enum { Unknown, Taken, Changed };
    const int outcome = ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        auto it = st.subAccounts.find(id);
        if (it == st.subAccounts.end())
            return int(Unknown);
        if (accountLogin)
            return int(Taken);
        for (const auto &[other, sub] : st.subAccounts)
            if (other != id && sub.login == login)
                return int(Taken);
        it->second.login = login;
        it->second.password = password;
        return int(Changed);
    });
    if (outcome == Unknown)
        throw BadRequest{"Nieznane subkonto"};
    if (outcome == Taken) {
        Answer a;
        a.status = 206;
        a.note = "login zajęty";
        return a;
    }
    return ok();
}

Answer subAccountPassword(CommandContext &ctx)
{
    const std::int32_t id = ctx.requiredInt("ID");
    TagWriter w;
    const bool known = ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        auto it = st.subAccounts.find(id);
        if (it == st.subAccounts.end())
            return false;
        // a sub-account whose password was never set has only its login
        w.field("LG", it->second.login);
        if (!it->second.password.empty())
            w.field("HS", it->second.password);
        return true;
    });
    if (!known)
        throw BadRequest{"Nieznane subkonto"};
    return ok(w.take());
}

// --- vehicle settings -------------------------------------------------------------------------

template<class F>
void changeVehicle(CommandContext &ctx, std::int32_t sn, F &&f)
{
    ctx.backend.state().shared([&](SharedState &s) {
        f(s.vehicles[sn]);
        return 0;
    });
}

// A stored setting whose name starts so is the emulator's own switch, never answered: "~ZAGRANICA"
// = "lat;lon" (degrees) places the vehicle's latest reports abroad, at that point.
constexpr char kPrzelacznikEmulatora = '~';

// The limits of a vehicle nobody has saved settings for yet: those the simulation drives against.
std::map<std::string, std::string> defaultLimits(const VehicleSpec &v)
{
    const VehicleLimits l = FleetModel::limits(v);
    return {{"MAXV", std::to_string(l.maxKmh)}, {"MAXRPM", std::to_string(l.maxRpm)}};
}

Answer vehicleSettings(CommandContext &ctx, bool second)
{
    const VehicleSpec &v = visibleBySerial(ctx, "SN");
    TagWriter w;
    w.open("USTAWIENIA");
    w.field("SN", v.sn, 1);
    std::map<std::string, std::string> values
            = second ? std::map<std::string, std::string>{} : defaultLimits(v);
    ctx.backend.state().shared([&](SharedState &s) {
        auto it = s.vehicles.find(v.sn);
        if (it == s.vehicles.end())
            return 0;
        for (const auto &[tag, value] : it->second.values)
            if ((tag == "EMAIL") == second && !tag.starts_with(kPrzelacznikEmulatora))
                values[tag] = value;
        return 0;
    });
    for (const auto &[tag, value] : values)
        w.field(tag, value, 1);
    w.close("USTAWIENIA");
    return ok(w.take());
}

// One SN or a group joined by ","; a group save without KS21 leaves each vehicle's own.
Answer saveVehicleSettings(CommandContext &ctx)
{
    const std::vector<const VehicleSpec *> vehicles = visibleVehicles(ctx, "SN");
    std::map<std::string, std::string> values;
    for (const char *tag : {"MAXV", "MAXRPM", "MAXTEMP", "MINTEMP", "RPMJAL", "RPML", "RPMH"})
        values[tag] = std::to_string(ctx.requiredInt(tag));
    if (const auto ks21 = ctx.optionalInt("KS21"))
        values["KS21"] = std::to_string(*ks21);
    for (const VehicleSpec *v : vehicles)
        changeVehicle(ctx, v->sn, [&](VehicleSettings &s) {
            for (auto &[k, x] : values)
                s.values[k] = x;
        });
    return ok();
}

Answer saveVehicleEmail(CommandContext &ctx)
{
    const VehicleSpec &v = visibleBySerial(ctx, "SN");
    const std::string email = ctx.text("EMAIL");
    if (email.size() > kEmailLength)
        throw BadRequest{"Adres dłuższy niż 50 znaków"};
    changeVehicle(ctx, v.sn, [&](VehicleSettings &s) { s.values["EMAIL"] = email; });
    return ok();
}

// The vehicles of an SN tag holding one serial or a list joined by ","; one the login does not
// see refuses the whole request, so nothing is half written.
std::vector<std::int32_t> visibleSerialsOf(CommandContext &ctx, std::string_view tag)
{
    std::vector<std::int32_t> sns = serialList(ctx.text(tag), tag);
    if (sns.empty())
        throw BadRequest{"Brak parametru " + std::string(tag)};
    for (std::int32_t sn : sns)
        if (!ctx.backend.fleet().bySn(sn) || !ctx.account->seesVehicle(sn))
            throw BadRequest{"Nieznany pojazd w " + std::string(tag)};
    return sns;
}

Answer setDeviceParameter(CommandContext &ctx)
{
    const std::vector<std::int32_t> sns = visibleSerialsOf(ctx, "SN");
    const std::int32_t nr = ctx.requiredInt("NR");
    const std::int32_t x = ctx.requiredInt("X");
    for (std::int32_t sn : sns)
        changeVehicle(ctx, sn, [&](VehicleSettings &s) {
            s.values["KSYS" + std::to_string(nr)] = std::to_string(x);
        });
    return ok();
}

Answer saveIcons(CommandContext &ctx)
{
    const std::vector<std::int32_t> sns = visibleSerialsOf(ctx, "SN");
    const std::int32_t hi = ctx.requiredInt("IKHI");
    const std::int32_t lo = ctx.requiredInt("IKLO");
    for (std::int32_t sn : sns)
        changeVehicle(ctx, sn, [&](VehicleSettings &s) { s.icons = std::make_pair(hi, lo); });
    return ok();
}

// ZmienAtrPojazd: the attribute "Nazwa" renames the vehicle in the vehicle list (40 characters).
Answer changeVehicleAttribute(CommandContext &ctx)
{
    const VehicleSpec &v = visibleBySerial(ctx, "SN");
    if (ctx.text("ATR") != "Nazwa")
        throw BadRequest{"Nieznany atrybut"};
    const std::string name = ctx.text("WAR").substr(0, 40);
    if (name.empty())
        throw BadRequest{"Pusta nazwa"};
    changeVehicle(ctx, v.sn, [&](VehicleSettings &s) { s.name = name; });
    return ok();
}

// The odometer of the vehicle reads the given kilometres from now on.
Answer correctOdometer(CommandContext &ctx)
{
    const VehicleSpec &v = visibleBySerial(ctx, "SN");
    const std::int32_t km = ctx.requiredInt("LKM");
    if (km < 0)
        throw BadRequest{"Ujemny stan licznika"};
    const auto e = ctx.backend.fleet().currentEvent(v.index, ctx.now);
    const std::int64_t simulated = e ? e->Licznik2 : v.odometerAtStartM;
    changeVehicle(ctx, v.sn, [&](VehicleSettings &s) {
        s.odometerOffsetM = std::int64_t(km) * 1000 - simulated;
    });
    return ok();
}

Answer odometerReading(CommandContext &ctx)
{
    const VehicleSpec &v = visibleById(ctx, ctx.requiredInt("ID"));
    const double when = std::min(ctx.requiredDate("DATA"), ctx.now);
    std::vector<EventRecord> ev;
    ctx.backend.fleet().events(v.index, std::floor(when), when, ctx.now, ev);
    const std::int64_t m
            = ev.empty() ? ctx.backend.fleet().odometerAtDayStart(v.index, dayNumber(when))
                         : ev.back().Licznik2;
    TagWriter w;
    w.field("LKM", (m + ctx.backend.state().odometerOffsetM(v.sn)) / 1000);
    return ok(w.take());
}

// The device's trailer handling switched on (ON 1) or off (ON 0); kept with the vehicle's settings.
Answer trailerHandling(CommandContext &ctx)
{
    const VehicleSpec &v = visibleBySerial(ctx, "SN");
    const std::int32_t on = ctx.requiredInt("ON");
    if (on != 0 && on != 1)
        throw BadRequest{"ON: 0 albo 1"};
    changeVehicle(ctx, v.sn, [&](VehicleSettings &s) { s.values["NACZEPA"] = on ? "1" : "0"; });
    return ok();
}

// The navigation kind of the vehicle's in-cab terminal: -1 without a terminal; for a terminal
// 0 (no navigation), 1 (PTV) or 2 (Sygic), fixed per vehicle by its serial number.
// Every third vehicle carries a terminal (Simulation: index % 3 == 1); those terminals take turns
// being without navigation, with PTV and with Sygic, so that a fleet of nine or more holds all.
std::int32_t navigationKind(const VehicleSpec &v)
{
    return v.terminal ? (v.index / 3) % 3 : -1;
}

Answer terminalParameters(CommandContext &ctx)
{
    const VehicleSpec &v = visibleById(ctx, ctx.requiredInt("IDPOJ"));
    TagWriter w;
    w.field("MAPA", navigationKind(v));
    return ok(w.take());
}

Answer wakeUp(CommandContext &ctx)
{
    visibleBySerial(ctx, "SNPOJAZD");
    return ok();
}

// --- drivers ----------------------------------------------------------------------------------

Answer assignDriver(CommandContext &ctx)
{
    const VehicleSpec &v = visibleBySerial(ctx, "SNPO");
    const std::int32_t driver = ctx.requiredInt("IDKIER");
    const double from = ctx.requiredDate("OKRESOD");
    ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        st.assignments.push_back({v.sn, driver, from});
        return 0;
    });
    return ok();
}

// "sn;driver;yymmddhhnnss" for the vehicle and the driver (0 = any); only the vehicle's latest
// assignment with TYLKOAKT.
Answer listAssignments(CommandContext &ctx)
{
    const std::int32_t sn = ctx.optionalInt("SNPO").value_or(0);
    const std::int32_t driver = ctx.optionalInt("IDKIER").value_or(0);
    const bool activeOnly = ctx.text("TYLKOAKT") == "TAK";
    std::vector<Assignment> all = ctx.backend.state().account(
            ctx.account->login, [&](AccountState &st) { return st.assignments; });
    std::stable_sort(all.begin(), all.end(),
                     [](const Assignment &a, const Assignment &b) { return a.from < b.from; });
    std::map<std::int32_t, Assignment> latest;
    for (const Assignment &a : all)
        if (a.from <= ctx.now)
            latest[a.sn] = a;
    TagWriter w;
    for (const Assignment &a : all) {
        if ((sn && a.sn != sn) || (driver && a.driver != driver))
            continue;
        if (activeOnly) {
            auto it = latest.find(a.sn);
            if (it == latest.end() || it->second.from != a.from || it->second.driver != a.driver)
                continue;
        }
        w.field("PRZYP",
                std::to_string(a.sn) + ";" + std::to_string(a.driver) + ";" + protocolDate(a.from));
    }
    return ok(w.take());
}

Answer vehiclesOfDriver(CommandContext &ctx)
{
    const auto ident = parseInt32(ctx.text("IDENT"));
    if (!ident)
        throw BadRequest{"Niepoprawny identyfikator w IDENT"};
    const double from = ctx.requiredDate("OKRESOD");
    const double to = ctx.requiredDate("OKRESDO");
    if (to < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    // the vehicles the timeline has him in within the period up to now (a tour through the night
    // begun the day before counts; at most the period's last 400 days are looked through), one
    // line with its SN each
    const FleetModel &fleet = ctx.backend.fleet();
    std::set<int> drove;
    const double until = std::min(to, ctx.now);
    for (const DriverStint &s : fleet.driverStints(
                 *ident, std::max(dayNumber(from) - 1, dayNumber(until) - 400), dayNumber(until)))
        if (s.to >= from && s.from <= until)
            drove.insert(s.vehicleIndex);
    TagWriter w;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account))
        if (drove.count(vi)) {
            const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
            w.line("<SN>" + std::to_string(v.sn) + "</SN><ID>" + std::to_string(v.id) + "</ID>");
        }
    return ok(w.take());
}

// --- events, routes ---------------------------------------------------------------------------

// The point of the "~ZAGRANICA" switch of the vehicle, when it is set.
std::optional<std::pair<double, double>> abroadPoint(CommandContext &ctx, const VehicleSpec &v)
{
    const std::string text = ctx.backend.state().shared([&](SharedState &s) {
        auto it = s.vehicles.find(v.sn);
        if (it == s.vehicles.end())
            return std::string();
        auto value = it->second.values.find(std::string(1, kPrzelacznikEmulatora) + "ZAGRANICA");
        return value == it->second.values.end() ? std::string() : value->second;
    });
    const auto semi = text.find(';');
    if (semi == std::string::npos)
        return std::nullopt;
    const auto lat = parseReal(std::string_view(text).substr(0, semi));
    const auto lon = parseReal(std::string_view(text).substr(semi + 1));
    if (!lat || !lon)
        return std::nullopt;
    return std::make_pair(*lat, *lon);
}

// The vehicle's last event at or before TOD and its first at or after TDO, within 7 days (the
// later one abroad when the vehicle's switch says so).
Answer nearestEvents(CommandContext &ctx)
{
    const VehicleSpec &v = visibleById(ctx, ctx.requiredInt("ID"));
    const double tod = ctx.requiredDate("TOD");
    const double tdo = ctx.requiredDate("TDO");
    std::vector<EventRecord> ev;
    TagWriter w;
    ctx.backend.fleet().events(v.index, tod - 7, tod, ctx.now, ev);
    if (!ev.empty())
        currentEventBlock(w, ctx.backend.fleet(), v, ev.back());
    ev.clear();
    ctx.backend.fleet().events(v.index, tdo, tdo + 7, ctx.now, ev);
    if (!ev.empty()) {
        EventRecord later = ev.front();
        if (const auto abroad = abroadPoint(ctx, v)) {
            later.Szerokosc = abroad->first;
            later.Dlugosc = abroad->second;
        }
        currentEventBlock(w, ctx.backend.fleet(), v, later);
    }
    return ok(w.take());
}

// A road route along the polyline: each leg cut into a few straight steps.
Answer route(CommandContext &ctx)
{
    std::vector<std::pair<double, double>> points;
    for (std::string_view l : splitLines(ctx.request.body)) {
        std::string tag;
        std::string_view value;
        if (!fieldOf(l, tag, value) || tag != "PKT")
            continue;
        const auto semi = value.find(';');
        const auto lon = parseReal(value.substr(0, semi));
        const auto lat
                = semi == std::string_view::npos ? std::nullopt : parseReal(value.substr(semi + 1));
        if (!lon || !lat)
            throw BadRequest{"Niepoprawny punkt w PKT"};
        points.emplace_back(*lon, *lat);
    }
    if (points.empty())
        throw BadRequest{"Brak punktów PKT"};
    // the road route over the emulator's one network: each point snapped to the nearest road
    // or street, the shortest path between them, as the fleet drives it
    std::vector<GeoPoint> through;
    through.reserve(points.size());
    for (const auto &[lon, lat] : points)
        through.push_back({lat, lon});
    const RoadPath way = RoadNetwork::instance().routeThrough(through);
    TagWriter w;
    for (const GeoPoint &p : way.points)
        w.field("PKT", realText(p.lon, 6) + ";" + realText(p.lat, 6));
    return ok(w.take());
}

// --- zone alarms (the history from the account's list) and daily orders --------------------

// The serials of an SN list; one the login does not see is refused (207), as an unknown one.
std::vector<std::int32_t> visibleSerials(CommandContext &ctx, std::string_view list)
{
    std::vector<std::int32_t> sns = serialList(list, "SN");
    for (std::int32_t sn : sns)
        if (!ctx.backend.fleet().bySn(sn) || !ctx.account->seesVehicle(sn))
            throw BadRequest{"Nieznany pojazd w SN"};
    return sns;
}

// Every kind-2 rule of the account over its vehicle's marked events from..to (up to now): the
// starts and ends into `edges`, the alarms active at the last event into `open`.
void evaluateZoneRules(CommandContext &ctx, const std::vector<std::int32_t> &sns, double from,
                       double to, std::vector<ZoneAlarm> *edges, std::vector<ZoneAlarm> *open)
{
    Backend &b = ctx.backend;
    const AccountTables tables = b.tables().snapshot(ctx.account->login);
    const auto kind = tables.kinds.find(2);
    if (kind == tables.kinds.end())
        return;
    const AreaCategories categories = areaCategoriesOf(tables);
    std::map<std::int32_t, std::vector<ZoneRule>> rules; // by serial
    for (const auto &[xid, record] : kind->second)
        if (auto r = zoneRuleOf(record))
            rules[r->sn].push_back(std::move(*r));
    for (const auto &[sn, list] : rules) {
        if (!sns.empty() && std::find(sns.begin(), sns.end(), sn) == sns.end())
            continue;
        const VehicleSpec *v = b.fleet().bySn(sn);
        if (!v || !ctx.account->seesVehicle(sn))
            continue;
        double a = from, z = to;
        if (!b.clipToAccount(*ctx.account, a, z))
            continue;
        const std::vector<EventRecord> ev
                = b.markedEvents(ctx.account->login, v->index, a, z, ctx.now);
        // the simulation's data gaps within the span, cut to the present
        std::vector<GapTruth> gaps;
        const double end = std::min(z, ctx.now);
        for (int d = std::max(dayNumber(a), FleetModel::kStartDay); d <= dayNumber(end); ++d)
            for (GapTruth g : b.fleet().truth(v->index, d).gaps) {
                g.end = std::min(g.end, end);
                if (g.end > a && g.start < end
                    && (gaps.empty() || std::abs(gaps.back().start - g.start) > 1e-9))
                    gaps.push_back(g);
            }
        for (const ZoneRule &r : list) {
            std::vector<ZoneAlarm> found = evaluateZoneRule(r, ev, open, gaps, &categories);
            if (edges)
                edges->insert(edges->end(), found.begin(), found.end());
        }
    }
}

void zoneAlarmBlock(TagWriter &w, const char *tag, const ZoneAlarm &a)
{
    w.open(tag);
    w.field("SN", a.sn, 1);
    w.field("IS", a.is, 1);
    w.field("IO", a.io, 1);
    w.field("CZ", protocolDate(a.time), 1);
    w.field("B1", a.b1, 1);
    w.field("K1", a.k1, 1);
    if (a.k2)
        w.field("K2", *a.k2, 1);
    w.field("OP1", a.text, 1);
    w.field("LON", realText(a.lon, 6), 1);
    w.field("LAT", realText(a.lat, 6), 1);
    w.close(tag);
}

Answer currentZoneAlarms(CommandContext &ctx)
{
    std::vector<std::int32_t> sns;
    if (const auto list = ctx.request.tag("SN"))
        sns = visibleSerials(ctx, *list);
    std::vector<ZoneAlarm> alarms;
    // a day back is enough to see how long the vehicle has been in its place now
    evaluateZoneRules(ctx, sns, ctx.now - 1, ctx.now, nullptr, &alarms);
    TagWriter w;
    for (const ZoneAlarm &a : alarms)
        zoneAlarmBlock(w, "AALS", a);
    return ok(w.take());
}

// The zone alarms of the account's rules evaluated over the simulated events, and those of the
// account's list (the tests fill it), within OKRESOD..OKRESDO (at most 98 days), of the vehicles
// of SN or of every visible vehicle, in time order as HALS blocks.
Answer historicalZoneAlarms(CommandContext &ctx)
{
    const double from = ctx.requiredDate("OKRESOD");
    const double to = ctx.requiredDate("OKRESDO");
    if (to < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    // the client asks for at most 98 days between the dates, the last day to 23:59:59
    if (std::floor(to) - std::floor(from) > 98)
        throw BadRequest{"Za długi okres (najwyżej 98 dni)"};
    std::vector<std::int32_t> sns;
    if (const auto list = ctx.request.tag("SN"))
        sns = visibleSerials(ctx, *list);
    std::vector<ZoneAlarm> alarms = ctx.backend.state().account(
            ctx.account->login, [](AccountState &st) { return st.zoneAlarms; });
    // the state before the period decides whether its first event starts an alarm
    std::vector<ZoneAlarm> evaluated;
    evaluateZoneRules(ctx, sns, from - 1, to, &evaluated, nullptr);
    for (ZoneAlarm &a : evaluated)
        if (a.time >= from)
            alarms.push_back(std::move(a));
    std::stable_sort(alarms.begin(), alarms.end(),
                     [](const ZoneAlarm &a, const ZoneAlarm &b) { return a.time < b.time; });
    TagWriter w;
    for (const ZoneAlarm &a : alarms) {
        if (a.time < from || a.time > to || !ctx.account->seesVehicle(a.sn))
            continue;
        if (!sns.empty() && std::find(sns.begin(), sns.end(), a.sn) == sns.end())
            continue;
        zoneAlarmBlock(w, "HALS", a);
    }
    return ok(w.take());
}

// The state of every daily order (kind 10) whose DATA lies within DOD..DDO (each optional), of
// the vehicles the login sees, computed from the simulation at the server's present moment.
Answer dailyOrders(CommandContext &ctx)
{
    const std::optional<double> from = ctx.optionalDate("DOD");
    const std::optional<double> to = ctx.optionalDate("DDO");
    if (from && to && *to < *from)
        throw BadRequest{"DDO przed DOD"};
    const AccountTables tables = ctx.backend.tables().snapshot(ctx.account->login);
    const auto kind = tables.kinds.find(kDailyOrderKind);
    if (kind == tables.kinds.end())
        return ok();
    const AreaMarker marker = AreaMarker::fromTables(tables);
    const AreaNames names(tables, marker);
    TagWriter w;
    for (const auto &[xid, record] : kind->second) {
        if ((from && record.data < *from) || (to && record.data > *to))
            continue;
        const VehicleSpec *v = ctx.backend.fleet().bySn(record.sn);
        if (!v || !ctx.account->seesVehicle(record.sn))
            continue;
        const std::optional<DailyOrder> order = dailyOrderOf(record);
        if (!order)
            continue;
        dailyOrderBlock(w, *order, *v,
                        dailyOrderState(*order, ctx.backend.fleet(), *v, names, ctx.now));
    }
    return ok(w.take());
}

// --- SMS and terminal messages ----------------------------------------------------------------

Answer smsRefused(int code, const char *why)
{
    Answer a;
    a.status = code;
    a.note = why;
    return a;
}

// The account's switches refuse the message (214, 215, 225); otherwise it is kept with the
// server's time, the number as sent and the text with its line breaks.
Answer sendSms(CommandContext &ctx)
{
    const std::string number = ctx.text("NR");
    const bool digits = !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+';
    });
    if (!digits)
        throw BadRequest{"Niepoprawny numer w NR"};
    const Account &acc = *ctx.account;
    if (acc.smsDenied)
        return smsRefused(status::NoSmsPermission, "brak zezwolenia na SMS");
    if (acc.smsNoExportGroup)
        return smsRefused(status::NoExportGroup, "brak grupy eksportu");
    if (!acc.smsNumbers.empty()) {
        const std::string n = normalisedPhone(number);
        const bool allowed
                = !n.empty()
                  && std::any_of(acc.smsNumbers.begin(), acc.smsNumbers.end(),
                                 [&](const std::string &a) { return normalisedPhone(a) == n; });
        if (!allowed)
            return smsRefused(status::NumberNotAllowed, "numer spoza listy dozwolonych");
    }
    const std::string text = unescapeLineBreaks(ctx.text("TR"));
    ctx.backend.state().account(acc.login, [&](AccountState &st) {
        st.sms.push_back({st.nextMessage++, 0, number, text, ctx.now, false});
        return 0;
    });
    return ok();
}

// One ODP block: the number, the time and the escaped text (and the server's id of a sent one).
void smsBlock(TagWriter &w, std::int32_t id, const std::string &number, double time,
              const std::string &text)
{
    w.open("ODP");
    if (id > 0)
        w.field("ID", id, 1);
    w.field("NR", number, 1);
    w.field("CZ", protocolDate(time), 1);
    w.field("TR", escapeLineBreaks(text), 1);
    w.close("ODP");
}

// SMS the account's phones received after CZ: the drivers' replies to what the account sent and
// their own messages (SmsGateway.h), those whose time has come.
Answer smsReceived(CommandContext &ctx)
{
    const double since = ctx.requiredDate("CZ");
    const std::vector<TextMessage> sent = ctx.backend.state().account(
            ctx.account->login, [](AccountState &st) { return st.sms; });
    TagWriter w;
    for (const ReceivedSms &m :
         smsInbox(ctx.backend.fleet(), ctx.backend.vehiclesOf(*ctx.account), sent, since, ctx.now))
        smsBlock(w, 0, m.number, m.time, m.text);
    return ok(w.take());
}

// SMS sent from the account after CZ (by any of its logins), as ODP blocks.
Answer sentSms(CommandContext &ctx)
{
    const std::int64_t after = toWholeSeconds(ctx.requiredDate("CZ"));
    TagWriter w;
    ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        for (const TextMessage &m : st.sms)
            if (toWholeSeconds(m.time) > after)
                smsBlock(w, m.id, m.number, m.time, m.text);
        return 0;
    });
    return ok(w.take());
}

// A message for one vehicle or several (SN joined by ","), each of them the account's: kept once
// per vehicle with its time (CZ, the server's now without it) and the moment the server took it.
Answer sendTerminalMessage(CommandContext &ctx)
{
    const auto list = ctx.request.tag("SN");
    if (!list)
        throw BadRequest{"Brak parametru SN"};
    std::vector<const VehicleSpec *> vehicles;
    for (std::int32_t sn : serialList(*list, "SN")) {
        const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
        if (!v || !ctx.account->seesVehicle(sn))
            throw BadRequest{"Nieznany pojazd w SN"};
        vehicles.push_back(v);
    }
    if (vehicles.empty())
        throw BadRequest{"Nieznany pojazd w SN"};
    const double when = ctx.optionalDate("CZ").value_or(ctx.now);
    const std::string text = unescapeLineBreaks(ctx.text("TR"));
    if (text.empty())
        throw BadRequest{"Brak treści TR"};
    ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        for (const VehicleSpec *v : vehicles)
            st.terminalMessages.push_back(
                    {st.nextMessage++, v->sn, {}, text, when, false, ctx.now});
        return 0;
    });
    Answer a;
    a.note = std::to_string(vehicles.size()) + " pojazdów";
    return a;
}

// The messages of both directions changed after CW (to the terminals) and CO (from them) as RQK
// blocks (Terminals.h).
Answer terminalMessages(CommandContext &ctx)
{
    const double sentSince = ctx.requiredDate("CW");
    const double receivedSince = ctx.requiredDate("CO");
    const std::vector<TextMessage> sent = ctx.backend.state().account(
            ctx.account->login, [](AccountState &st) { return st.terminalMessages; });
    TagWriter w;
    for (const RqkBlock &m : pollAnswer(ctx.backend.fleet(), ctx.backend.vehiclesOf(*ctx.account),
                                        sent, sentSince, receivedSince, ctx.now)) {
        w.open("RQK");
        w.field("SN", m.sn, 1);
        w.field("CZ", protocolDate(m.cz), 1);
        w.field("CM", protocolDate(m.cm), 1);
        w.field("ID", m.id, 1);
        w.field("TR", escapeLineBreaks(m.text), 1);
        w.field("WS", m.ws, 1);
        w.close("RQK");
    }
    return ok(w.take());
}

// --- documents and files ----------------------------------------------------------------------

std::vector<const VehicleSpec *> optionalVehicle(CommandContext &ctx)
{
    std::vector<const VehicleSpec *> out;
    if (ctx.optionalInt("SN")) {
        out.push_back(&visibleBySerial(ctx, "SN"));
        return out;
    }
    for (int vi : ctx.backend.vehiclesOf(*ctx.account))
        out.push_back(&ctx.backend.fleet().vehicles()[std::size_t(vi)]);
    return out;
}

// The documents of the vehicles' conversations after OD: the photos their terminals took (DOK)
// and the files uploaded for them into "\QLDT\Wyslane\" (DOW), each "SN;yymmddhhnnss;name", in
// time order per vehicle.
// SN of the document list: one serial number or several separated by ","; each must be one the
// login sees.
std::vector<const VehicleSpec *> documentListVehicles(CommandContext &ctx)
{
    const std::string list = ctx.text("SN");
    if (list.find(',') == std::string::npos)
        return optionalVehicle(ctx);
    std::vector<const VehicleSpec *> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        const auto sn = parseInt32(std::string_view(list).substr(start, end - start));
        const VehicleSpec *v = sn ? ctx.backend.fleet().bySn(*sn) : nullptr;
        if (!v || !ctx.account->seesVehicle(v->sn))
            throw BadRequest{"Nieznany pojazd w SN"};
        if (std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
        start = end + 1;
    }
    return out;
}

Answer documentList(CommandContext &ctx)
{
    const auto vehicles = documentListVehicles(ctx);
    const double since = ctx.optionalDate("OD").value_or(0);
    const std::vector<TerminalUpload> uploads = ctx.backend.state().account(
            ctx.account->login, [](AccountState &st) { return st.terminalUploads; });
    TagWriter w;
    for (const VehicleSpec *v : vehicles)
        for (const TerminalDocument &d :
             terminalDocuments(ctx.backend.fleet(), v->index, uploads, since, ctx.now))
            w.field(d.fromTerminal ? "DOK" : "DOW",
                    std::to_string(d.sn) + ";" + protocolDate(d.time) + ";" + d.name);
    // the handover protocols the terminals sent (Handovers.h)
    if (ctx.backend.options().handovers)
        for (const VehicleSpec *v : vehicles)
            for (const Handover &h : handoversOf(ctx.backend.fleet(), v->index, since, ctx.now))
                w.field("DOK", std::to_string(h.sn) + ";" + protocolDate(h.time) + ";"
                                       + handoverListedName(h));
    return ok(w.take());
}

Answer tollRoadNames(CommandContext &)
{
    TagWriter w;
    for (const TollRoad &r : tollRoads())
        w.field("DP", std::to_string(r.id) + ";" + toCp1250(r.name));
    return ok(w.take());
}

} // namespace

void registerCatalogueCommands(CommandTable &table)
{
    registerDispenserCommands(table); // Dispensers.h
    table.add("PobierzSublicencje", subAccounts);
    table.add("ZapiszSublicencje", saveSubAccounts);
    table.add("ZmienHasloSublicencji", changeSubAccountPassword);
    table.add("PodajHasloSublicencji", subAccountPassword);
    table.add("PobierzUstawieniaPojazdu",
              [](CommandContext &c) { return vehicleSettings(c, false); });
    table.add("PobierzUstawieniaPojazdu2",
              [](CommandContext &c) { return vehicleSettings(c, true); });
    table.add("ZapiszUstawieniaPojazdu", saveVehicleSettings);
    table.add("ZapiszUstawieniaPojazdu2", saveVehicleEmail);
    table.add("AKTKSYS", setDeviceParameter);
    table.add("ZapiszIkonePojazdu", saveIcons);
    table.add("ZmienAtrPojazd", changeVehicleAttribute);
    table.add("KorektaLKM", correctOdometer);
    table.add("PobierzStanLicznika", odometerReading);
    table.add("Wybudzenie", wakeUp);
    table.add("NaczepaWlaczObsluge", trailerHandling);
    table.add("KomunikatorParametry", terminalParameters);
    table.add("PrzypiszKierowce", assignDriver);
    table.add("KierowcaListaPrzypisan", listAssignments);
    table.add("PodajPojazdyIdentyfikatora", vehiclesOfDriver);
    table.add("PodajNajblizszeZdarzeniaDoZakresu", nearestEvents);
    table.add("ROUTE", route);
    table.add("PrzeslijAktualneAlarmyStref", currentZoneAlarms);
    table.add("PrzeslijHistoryczneAlarmyStref", historicalZoneAlarms);
    table.add("Zlec24StanAkt", dailyOrders);
    table.add("WyslijSMS2", sendSms);
    table.add("OdbierzSMS2", smsReceived);
    table.add("PobierzZleceniaSMS2", sentSms);
    table.add("WyslijRQ1Komunikat", sendTerminalMessage);
    table.add("OdbierzRQ1Komunikat", terminalMessages);
    table.add("QLDTListaDokumentow", documentList);
    table.add("DrogiPlatneNazwy", tollRoadNames);
}

} // namespace fleetsim
