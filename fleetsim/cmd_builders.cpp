// The commands of the client's plain request builders: terminal logins of drivers, device
// parameters (kept per serial number) and device commands (relayed to the vehicle's control unit,
// ControlUnit.h), and three packed record streams: older event records, daily sums and eco-driving
// statistics. The daily-sum and eco-driving records start with the fields their reports need
// first; the rest of their layout belongs to those reports.
#include "fleetsim/Backend.h"
#include "fleetsim/Bytes.h"
#include "fleetsim/ControlUnit.h"
#include "fleetsim/DeviceSettings.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <cmath>

namespace fleetsim {

namespace {

// Counts decoded bytes, so HEX may hold up to 1024 digits.
constexpr std::size_t kMaxCommandBytes = 512;
// ZapiszLoginKierowcy: the login belongs to another driver
constexpr int kLoginTaken = 205;

Answer ok(std::string body = {})
{
    Answer a;
    a.body = std::move(body);
    return a;
}

// The XID is the key under which the account's driver logins are kept; zero and negative values
// are refused before they can become a key.
std::int32_t driverServerId(CommandContext &ctx)
{
    const std::int32_t xid = ctx.requiredInt("XID");
    if (xid <= 0)
        throw BadRequest{"Niepoprawny XID"};
    return xid;
}

// Stores the login under XID; the ID parameter is just a field of the record. LOGIN must not be
// empty, while the other texts are stored as they come. The search for another holder and the
// store share one callback, so both see the same account state.
Answer saveDriverLogin(CommandContext &ctx)
{
    DriverLogin d;
    d.id = ctx.requiredInt("ID");
    d.login = ctx.text("LOGIN");
    d.password = ctx.text("HASLO");
    d.firstName = ctx.text("IMIE");
    d.surname = ctx.text("NAZWISKO");
    if (d.login.empty())
        throw BadRequest{"Brak parametru LOGIN"};
    const std::int32_t xid = driverServerId(ctx);
    // a login is one driver's: another driver holding it refuses the save (205), his own
    // login may be saved again
    const bool taken = ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        for (const auto &[otherXid, other] : st.driverLogins)
            if (otherXid != xid && other.login == d.login)
                return true;
        // Reached only when no other driver holds the login. It replaces the driver's whole
        // earlier record, so a text left empty in the request does not keep its old value.
        st.driverLogins[xid] = d;
        return false;
    });
    if (taken) {
        Answer a;
        a.status = kLoginTaken;
        a.note = "login taken";
        return a;
    }
    return ok();
}

// Deleting a login that is not there also answers success, so the request can be repeated.
Answer deleteDriverLogin(CommandContext &ctx)
{
    const std::int32_t xid = driverServerId(ctx);
    ctx.backend.state().account(ctx.account->login,
                                [&](AccountState &st) { return st.driverLogins.erase(xid); });
    return ok();
}

// The driver leaves the KTCH lines of the vehicle list: his card sightings up to now are
// dropped there; a card he puts in later shows again.
Answer deleteTachoDriver(CommandContext &ctx)
{
    const std::int32_t id = ctx.requiredInt("ID");
    const double now = ctx.now;
    ctx.backend.state().account(ctx.account->login, [&](AccountState &st) {
        // A repeated removal moves the moment forward, so sightings between the two removals are
        // dropped as well.
        st.tachoDriversRemoved[id] = now;
        return 0;
    });
    return ok();
}

// Finds the record by XID, but the ID it answers is the one given when the login was saved. An XID
// without a login is a bad request, not an empty answer.
Answer readDriverLogin(CommandContext &ctx)
{
    const std::int32_t xid = driverServerId(ctx);
    // The callback returns a copy, so the fields can be written out after the account state has
    // been left.
    const auto d = ctx.backend.state().account(ctx.account->login,
                                               [&](AccountState &st) -> std::optional<DriverLogin> {
                                                   auto it = st.driverLogins.find(xid);
                                                   if (it == st.driverLogins.end())
                                                       return std::nullopt;
                                                   return it->second;
                                               });
    if (!d)
        throw BadRequest{"Nieznany login kierowcy"};
    TagWriter w;
    w.field("ID", d->id).field("LOGIN", d->login).field("IMIE", d->firstName);
    w.field("NAZWISKO", d->surname).field("HASLO", d->password);
    return ok(w.take());
}

// A serial the fleet does not know and a vehicle the account may not see give the same error, so
// the answer does not tell which of them it was.
const VehicleSpec &visibleBySerial(CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SN");
    const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
    if (!v || !ctx.account->seesVehicle(sn))
        throw BadRequest{"Nieznany pojazd w SN"};
    return *v;
}

// TRYB "R" reads a device parameter of one vehicle (0 until written), "W" writes WAR to every
// vehicle of the SN list; both answer WAR.
Answer confSys(CommandContext &ctx)
{
    const std::vector<const VehicleSpec *> vehicles = visibleVehicles(ctx, "SN");
    const std::string mode = ctx.text("TRYB");
    const std::int32_t ksy = ctx.requiredInt("KSY");
    if (mode != "R" && mode != "W")
        throw BadRequest{"TRYB musi być R albo W"};
    if (mode == "R" && vehicles.size() != 1)
        throw BadRequest{"Odczyt parametru dla jednego pojazdu"};
    // WAR is required for a write only; a read may leave it out.
    const std::int32_t war = mode == "W" ? ctx.requiredInt("WAR") : 0;
    // The values are kept in the shared state by serial number and KSY, not by account, so
    // accounts that see the same vehicle work on the same value. After a write the first vehicle
    // holds war like the rest of the list, so one return serves both modes.
    const std::int32_t value = ctx.backend.state().shared([&](SharedState &s) {
        for (const VehicleSpec *v : vehicles)
            if (mode == "W")
                s.deviceParameters[{v->sn, ksy}] = war;
        return s.deviceParameters[{vehicles.front()->sn, ksy}];
    });
    TagWriter w;
    w.field("WAR", value);
    return ok(w.take());
}

// Turns two digits into one byte, the high one first: 1F gives 1 * 16 + 15 = 31. An odd length, a
// lower-case letter or any other character gives no result. Empty text gives an empty string
// rather than no result, which is why deviceCommand tests for empty separately.
std::optional<std::string> hexBytes(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// The payload is checked by the vehicle's control unit, which queues it; CheckPLK answers HEX only
// once the device has completed the command.
Answer deviceCommand(CommandContext &ctx)
{
    const VehicleSpec &v = visibleBySerial(ctx);
    const std::string hex = ctx.text("HEX");
    const auto bytes = hexBytes(hex);
    if (!bytes || bytes->empty() || bytes->size() > kMaxCommandBytes)
        throw BadRequest{"Niepoprawny rozkaz w HEX"};
    // The IDUNIK answered here is the number checkDeviceCommand needs, together with the same SN,
    // to ask for the outcome. A payload the control unit does not accept gets no number.
    const auto id = ControlUnits::of(ctx.backend).queue(v.sn, *bytes, ctx.now);
    if (!id)
        throw BadRequest{"Centralka nie zna takiego rozkazu"};
    TagWriter w;
    w.field("IDUNIK", *id);
    return ok(w.take());
}

// A pending command answers success with an empty body, so the client tells it from a completed
// one by the missing HEX field. An unknown number is an error.
Answer checkDeviceCommand(CommandContext &ctx)
{
    const VehicleSpec &v = visibleBySerial(ctx);
    const std::int32_t id = ctx.requiredInt("IDUNIK");
    std::string answer;
    // The range is tested before the cast to 16 bits. Without the test 65536 would become 0 and
    // could match a different command of the vehicle.
    const ControlUnits::State st
            = id < 0 || id > 0xFFFF ? ControlUnits::State::Unknown
                                    : ControlUnits::of(ctx.backend)
                                              .check(v.sn, static_cast<std::uint16_t>(id), ctx.now,
                                                     answer);
    if (st == ControlUnits::State::Unknown)
        throw BadRequest{"Nieznany rozkaz"};
    if (st == ControlUnits::State::Pending)
        return ok();
    TagWriter w;
    w.field("HEX", answer);
    return ok(w.take());
}

// The vehicle is given by its ID here, not its serial number, but the account's right to see it is
// still tested by serial. If requestPeriod returns false, the answer is a compressed empty stream
// and the note counts 0 records.
Answer olderEvents(CommandContext &ctx)
{
    const std::int32_t id = ctx.requiredInt("ID");
    const VehicleSpec *v = ctx.backend.fleet().byId(id);
    if (!v || !ctx.account->seesVehicle(v->sn))
        throw BadRequest{"Nieznany pojazd w ID"};
    double from = 0, to = 0;
    std::string data;
    std::vector<EventRecord> ev;
    if (requestPeriod(ctx, from, to))
        ctx.backend.fleet().events(v->index, from, to, ctx.now, ev);
    // Each record is also told whether the event after it carries the drain flag. With three
    // events and the flag on the third, only the second gets true; the last event has no successor
    // and gets false.
    for (std::size_t i = 0; i < ev.size(); ++i)
        appendLengthPrefixed(data, routePositionRecord(*v, ev[i], i + 1 < ev.size()
                                                                   && (ev[i + 1].Flagi1
                                                                       & flag1::Drain)));
    Answer a;
    a.body = deflateBytes(data, 1);
    a.note = std::to_string(ev.size()) + " rekordów";
    return a;
}

// Per vehicle one statistics record (kind 1), per working day one short record (kind 0).
Answer ecoStatistics(CommandContext &ctx)
{
    const std::string mode = ctx.text("TRYB");
    if (mode != "K" && mode != "P")
        throw BadRequest{"TRYB musi być K albo P"};
    const auto list = ctx.request.tag("SNSTAT");
    if (!list)
        throw BadRequest{"Brak parametru SNSTAT"};
    ctx.optionalInt("FULL");
    double from = 0, to = 0;
    bool any = false;
    if (ctx.text("OKRESOD") == "OSTATJ") {
        // Times count in days, so the floor is the start of today: at 45000.6 the period runs from
        // 44993 to 45000.6, seven full days and the current one so far.
        to = ctx.now;
        from = std::floor(ctx.now) - 7;
        any = ctx.backend.clipToAccount(*ctx.account, from, to);
    } else {
        any = requestPeriod(ctx, from, to);
    }
    std::string data;
    // The head holds the kind in its top 8 bits and the body length in the lower 24: kind 1 with
    // 872 bytes gives 16777216 + 872 = 16778088. A body of 16777216 bytes or more would spill into
    // the kind.
    auto record = [&](unsigned kind, const std::string &body) {
        const std::uint32_t head = (kind << 24) | std::uint32_t(body.size());
        data += RecordWriter(4).le32(0, head).bytes() + body;
    };
    if (any) {
        // An unknown serial, or one the account may not see, is passed over without an error, so
        // the other vehicles in the list still get their records.
        for (std::int32_t sn : serialList(*list, "SNSTAT")) {
            const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
            if (!v || !ctx.account->seesVehicle(sn))
                continue;
            std::int64_t distance = 0, driving = 0;
            // Days before the model's first day are left out. The last day is included, and a day
            // counts with its full sums even where the period covers just part of it.
            for (int d = std::max(dayNumber(from), FleetModel::kStartDay); d <= dayNumber(to); ++d) {
                const DayTruth t = ctx.backend.fleet().truth(v->index, d);
                if (!t.working)
                    continue;
                distance += t.distanceM;
                driving += t.drivingSeconds;
                RecordWriter r(282);
                r.le32(0, v->sn).f64(4, d).le32(12, std::int32_t(t.distanceM));
                r.le32(16, std::int32_t(t.drivingSeconds));
                record(0, r.bytes());
            }
            // Written after the day loop because it carries the sums, so a vehicle's day records
            // stand before its statistics record. A vehicle without a working day still gets this
            // record, with both sums 0.
            RecordWriter r(872);
            r.le32(0, v->sn).f64(4, from).f64(12, to).le32(20, std::int32_t(distance));
            r.le32(24, std::int32_t(driving));
            record(1, r.bytes());
        }
    }
    Answer a;
    a.body = deflateBytes(data, 1);
    return a;
}

} // namespace

// A name has to match the client's command exactly as spelled here; the functions behind the names
// are not visible outside this source file.
void registerBuilderCommands(CommandTable &table)
{
    table.add("ZapiszLoginKierowcy", saveDriverLogin);
    table.add("UsunLoginKierowcy", deleteDriverLogin);
    table.add("UsunKierowceZKierTacho", deleteTachoDriver);
    table.add("OdczytajLoginKierowcy", readDriverLogin);
    table.add("ReadWriteConfSys", confSys);
    table.add("RozkazPLK", deviceCommand);
    table.add("CheckPLK", checkDeviceCommand);
    table.add("GetZdarzeniaBin7", olderEvents);
    table.add("EcoDriv_GetStat", ecoStatistics);
}

} // namespace fleetsim
