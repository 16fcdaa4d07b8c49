// The raw-data commands besides the event stream: component states, driving styles (directly or
// as a job), the loggers' logs (plain, big-endian), light daily sums, the drivers' working-time
// states, vehicle counters, light event records and the drivers' raw tachograph data. Every
// answer comes from the one simulation; records whose layout belongs to a report start with the
// fields the reports need first.
#include "fleetsim/Backend.h"
#include "fleetsim/Bytes.h"
#include "fleetsim/CardSlots.h"
#include "fleetsim/ComponentStates.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/StyleRecords.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <cmath>

namespace fleetsim {

namespace {

constexpr int kMaxDays = 400;
constexpr std::size_t kMaxLogRecords = 2000;

// The visible vehicles named by a comma list of serial numbers (all visible ones for an empty
// list).
std::vector<const VehicleSpec *> vehiclesBySerial(CommandContext &ctx, std::string_view list,
                                                  std::string_view tag)
{
    std::vector<const VehicleSpec *> out;
    const auto sns = serialList(list, tag);
    if (sns.empty()) {
        for (int vi : ctx.backend.vehiclesOf(*ctx.account))
            out.push_back(&ctx.backend.fleet().vehicles()[std::size_t(vi)]);
        return out;
    }
    for (std::int32_t sn : sns)
        if (const VehicleSpec *v = ctx.backend.fleet().bySn(sn); v && ctx.account->seesVehicle(sn))
            out.push_back(v);
    return out;
}

// The same by vehicle ids.
std::vector<const VehicleSpec *> vehiclesById(CommandContext &ctx, std::string_view list)
{
    std::vector<const VehicleSpec *> out;
    for (std::int32_t id : serialList(list, "ID"))
        if (const VehicleSpec *v = ctx.backend.fleet().byId(id);
            v && ctx.account->seesVehicle(v->sn))
            out.push_back(v);
    return out;
}

template<class F>
void forDays(double from, double to, F &&f)
{
    const int d0 = std::max(dayNumber(from), FleetModel::kStartDay);
    for (int d = d0; d <= dayNumber(to); ++d)
        f(d);
}

Answer zlibAnswer(const std::string &data, std::size_t records)
{
    Answer a;
    a.body = deflateBytes(data, 1);
    a.note = std::to_string(records) + " rekordów";
    return a;
}

Answer componentStates(CommandContext &ctx)
{
    // each simulated component where the account's vehicles carried it last
    std::string data;
    std::size_t n = 0;
    for (const ComponentSighting &s : componentSightings(
                 ctx.backend.fleet(), ctx.backend.vehiclesOf(*ctx.account), ctx.now)) {
        appendLengthPrefixed(data, componentStateRecord(s));
        ++n;
    }
    return zlibAnswer(data, n);
}

Answer drivingStyles(CommandContext &ctx)
{
    const auto ids = ctx.request.tag("ID");
    if (!ids)
        throw BadRequest{"Brak parametru ID"};
    const auto vehicles = vehiclesById(ctx, *ids);
    double from = 0, to = 0;
    const bool any = requestPeriod(ctx, from, to);
    std::string data;
    std::size_t n = 0;
    if (any)
        for (const VehicleSpec *v : vehicles)
            data += styleRecordsOfVehicle(ctx.backend.fleet(), *v, from, to, n);
    if (ctx.optionalInt("WTLE").value_or(0) == 1) {
        // the job's result is fetched later with the file commands
        TagWriter w;
        w.field("SUNIK", startStyleJob(ctx, vehicles.size(), std::move(data)));
        Answer a;
        a.body = w.take();
        return a;
    }
    return zlibAnswer(data, n);
}

const VehicleSpec &loggerVehicle(CommandContext &ctx)
{
    const auto id = parseInt32(ctx.text("IDLIC"));
    if (!id)
        throw BadRequest{"Niepoprawny identyfikator rejestratora w IDLIC"};
    const VehicleSpec *v = ctx.backend.fleet().bySn(*id);
    if (!v || !ctx.account->seesVehicle(*id))
        throw BadRequest{"Nieznany rejestrator"};
    return *v;
}

RecordWriter &logTime(RecordWriter &r, std::size_t at, double when)
{
    const CivilTime c = civilFrom(when);
    return r.time6(at, c.year, c.month, c.day, c.hour, c.minute, c.second);
}

// Today's drives of the logger's vehicle, big-endian.
Answer driverLog(CommandContext &ctx)
{
    const VehicleSpec &v = loggerVehicle(ctx);
    const DayTruth t = ctx.backend.fleet().truth(v.index, dayNumber(ctx.now));
    // the day's driver: the relief driver on a truck he relieves
    const DriverSpec *d
            = ctx.backend.fleet().driverById(ctx.backend.fleet().crewOfDay(v.index, t.day).first);
    std::string body;
    std::int64_t odo = t.odometerStartM;
    for (const DriveTruth &dr : t.drives) {
        if (dr.start > ctx.now || body.size() / 36 >= kMaxLogRecords)
            break;
        odo += dr.distanceM;
        RecordWriter r(36);
        r.be32(6, v.sn);
        logTime(r, 10, dr.start);
        logTime(r, 16, std::min(dr.end, ctx.now));
        r.be32(22, d ? d->id : 0).u8(26, 3).be32(27, 0).u8(31, 0).be32(32, odo / 1000);
        body += r.bytes();
    }
    Answer a;
    a.body = body;
    return a;
}

// Today's positions of the logger's vehicle, big-endian except the inputs.
Answer positionLog(CommandContext &ctx)
{
    const VehicleSpec &v = loggerVehicle(ctx);
    std::vector<EventRecord> ev;
    ctx.backend.fleet().events(v.index, std::floor(ctx.now), ctx.now, ctx.now, ev);
    std::string body;
    for (const EventRecord &e : ev) {
        if (body.size() / 55 >= kMaxLogRecords)
            break;
        RecordWriter r(55);
        r.be32(6, v.sn);
        logTime(r, 10, e.Czas);
        logTime(r, 16, e.Czas);
        r.le16(22, e.Wejscia & 0xFFFF);
        r.be32(24, std::lround(e.Szerokosc * 1e6)).be32(28, std::lround(e.Dlugosc * 1e6));
        r.u8(32, unsigned(std::clamp(e.Predkosc, 0, 255)));
        r.be32(33, e.Licznik2 / 1000).be32(37, e.LicznikPaliwa);
        body += r.bytes();
    }
    Answer a;
    a.body = body;
    return a;
}

Answer lightDailySums(CommandContext &ctx)
{
    const auto list = ctx.request.tag("SNPOJAZD");
    if (!list)
        throw BadRequest{"Brak parametru SNPOJAZD"};
    const auto vehicles = vehiclesBySerial(ctx, *list, "SNPOJAZD");
    double from = 0, to = 0;
    std::string data;
    std::size_t n = 0;
    if (requestPeriod(ctx, from, to)) {
        for (const VehicleSpec *v : vehicles)
            forDays(from, to, [&](int d) {
                const DayTruth t = ctx.backend.fleet().truth(v->index, d);
                RecordWriter r(1120);
                r.le32(0, v->sn).f64(8, d).le32(16, std::int32_t(t.distanceM));
                r.le32(20, std::int32_t(t.drivingSeconds));
                r.le32(24, std::int32_t(std::lround(t.fuelUsedL * 10)));
                r.le32(28, t.ignitionOnCount);
                appendLengthPrefixed(data, r.bytes());
                ++n;
            });
    }
    return zlibAnswer(data, n);
}

// Every driver of the account's vehicles with his working day as it stood at the time of his
// state (his vehicle's last event): from the day's start (its first ignition) up to that time, at
// most 24 hours of it, the time of each of his activities as the simulation's plans have them and
// rest for the remainder, so that the parts add up to the time from the start to the state; the
// state is his activity then, the continuous break the rest he is in by then. The client adds the
// time since the state to a resting driver's rest and break itself. A crew truck gives both its
// drivers, slot 1's first (the client takes the first record of a vehicle as its driver 1): the
// co-driver is available while his card is in, at rest otherwise (CardSlots.h).
Answer workingTimeStates(CommandContext &ctx)
{
    std::string data;
    std::size_t n = 0;
    const FleetModel &fleet = ctx.backend.fleet();
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
        if (v.drivers.empty())
            continue;
        const auto e = fleet.currentEvent(vi, ctx.now);
        const double stan = e ? std::min(e->Czas, ctx.now) : ctx.now;
        const double start = driverDayStart(fleet, vi, stan);
        const std::size_t slots
                = v.kind == VehicleKind::Truck ? std::min<std::size_t>(2, v.drivers.size()) : 1;
        // the drivers of the day the working day started on: the relief driver on a truck he
        // relieves
        const auto crew = fleet.crewOfDay(vi, dayNumber(start > 0 ? start : stan));
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const DriverSpec *ofDay = fleet.driverById(slot == 0 ? crew.first : crew.second);
            const DriverSpec &d = ofDay ? *ofDay : v.drivers[slot];
            const ActivitySeconds a = start > 0 ? slotActivitySeconds(fleet, vi, int(slot), start,
                                                                      std::min(stan, start + 1.0))
                                                : ActivitySeconds{};
            const DriverActivity teraz = slotActivityAt(fleet, vi, int(slot), stan);
            RecordWriter r(248);
            r.le32(0, d.id).shortString(4, toCp1250Field(d.name, 100), 100);
            r.le32(108, v.sn).le32(116, teraz.activity).f64(120, stan);
            const auto days = [](std::int64_t seconds) {
                return double(seconds) / 86400.0;
            };
            // rest, availability (each driver's own), work, driving, the continuous break
            r.f64(136, days(a.rest)).f64(144, days(a.availability)).f64(152, days(a.work));
            r.f64(160, days(a.driving)).f64(168, teraz.activity == 0 ? stan - teraz.since : 0.0);
            // the day start and the further vehicles of the driver (one vehicle each in the demo)
            r.f64(128, start);
            data += r.bytes();
            ++n;
        }
    }
    return zlibAnswer(data, n);
}

Answer vehicleCounters(CommandContext &ctx)
{
    std::string data;
    std::size_t n = 0;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = ctx.backend.fleet().vehicles()[std::size_t(vi)];
        const auto e = ctx.backend.fleet().currentEvent(vi, ctx.now);
        const std::int64_t odoM = (e ? e->Licznik2 : v.odometerAtStartM)
                                  + ctx.backend.state().odometerOffsetM(v.sn);
        RecordWriter r(48);
        r.le32(0, v.sn).le32(4, odoM / 1000).le32(16, e ? e->LicznikPaliwa / 10 : 0);
        r.le32(32, e ? e->Motogodziny : 0);
        data += r.bytes();
        ++n;
    }
    return zlibAnswer(data, n);
}

Answer lightEvents(CommandContext &ctx)
{
    const auto ids = ctx.request.tag("ID");
    if (!ids)
        throw BadRequest{"Brak parametru ID"};
    const auto vehicles = vehiclesById(ctx, *ids);
    double from = 0, to = 0;
    std::string data;
    std::size_t n = 0;
    if (requestPeriod(ctx, from, to)) {
        std::vector<EventRecord> ev;
        for (const VehicleSpec *v : vehicles) {
            ev.clear();
            ctx.backend.fleet().events(v->index, from, to, ctx.now, ev);
            const bool noisy = ctx.backend.parkedPositionNoise();
            for (const EventRecord &e : ev)
                data += lightEventRecord(*v, e, noisy);
            n += ev.size();
        }
    }
    return zlibAnswer(data, n);
}

} // namespace

bool requestPeriod(CommandContext &ctx, double &from, double &to)
{
    from = ctx.requiredDate("OKRESOD");
    to = ctx.requiredDate("OKRESDO");
    if (to < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    if (std::floor(to) - std::floor(from) >= kMaxDays)
        throw BadRequest{"Za długi okres (najwyżej 400 dni)"};
    to = std::min(to, ctx.now);
    return ctx.backend.clipToAccount(*ctx.account, from, to) && from <= to;
}

bool positionFix(const EventRecord &e)
{
    // the start of a gap is where the device lost its fix; the data come back with one
    return !((e.Flagi1 & flag1::GapBegin) && !(e.Flagi1 & flag1::GapEnd));
}

int reportKind(const EventRecord &e)
{
    return (e.Wejscia & 1) ? 1 : 2;
}

std::int32_t stateWord(const EventRecord &e)
{
    return (reportKind(e) << 8) | (positionFix(e) ? 2 : 0);
}

bool inParkedSilence(const Backend &b, const VehicleSpec &v, const EventRecord &e)
{
    const std::int32_t sn = b.parkedSilence();
    if (sn == 0 || sn != v.sn || (e.Wejscia & 1) || (e.Flagi1 & flag1::Driving))
        return false;
    const double t = e.Czas - std::floor(e.Czas);
    // the reports after 01:00 up to 01:40 (on the 30-minute grid of a parked device: 01:30)
    return t > 60.0 / 1440 + kSecond / 2 && t < 100.0 / 1440 + kSecond / 2;
}

std::string lightEventRecord(const VehicleSpec &v, const EventRecord &e, bool noisy)
{
    double la = e.Szerokosc, lo = e.Dlugosc;
    if (noisy && !(e.Wejscia & 1)) {
        // a receiver at rest wanders by some metres: a fixed pattern of the report's second
        const auto sec = static_cast<std::uint64_t>(std::llround(e.Czas * 86400.0));
        const std::uint64_t h = (sec ^ std::uint64_t(v.sn)) * 0x9E3779B97F4A7C15ull;
        la += (double((h >> 20) % 1000) - 500.0) * 1e-7;
        lo += (double((h >> 40) % 1000) - 500.0) * 1e-7;
    }
    const DeviceWords lat = deviceWords(la);
    const DeviceWords lon = deviceWords(lo);
    RecordWriter r(40);
    r.le32(0, v.id).f64(8, e.Czas);
    r.le16(16, lat.ddmm).le16(18, lat.fraction).le16(20, lon.ddmm).le16(22, lon.fraction);
    r.u8(24, unsigned(std::clamp(e.Predkosc, 0, 255))).le16(26, e.Wejscia & 0xFFFF);
    r.u8(28, unsigned((positionFix(e) ? 1 : 0) | ((reportKind(e) & 7) << 1)));
    r.le32(32, odometerKm(e));
    return r.bytes();
}

std::string routePositionRecord(const VehicleSpec &v, const EventRecord &e, bool lossFollows)
{
    const bool fix = positionFix(e);
    RecordWriter r(336);
    r.le32(0, v.id).f64(8, e.Czas).f64(16, e.Dlugosc).f64(24, e.Szerokosc);
    // a device with a fix sees enough satellites for one, without it too few
    r.u8(32, fix ? 8u : 2u);
    r.u8(33, (e.Wejscia & 1) ? 1u : 0u); // active with the ignition on, standby otherwise
    r.le32(36, e.Wejscia);
    r.u8(40, unsigned(stateWord(e) & 0xFF));
    r.u8(41, unsigned(std::clamp(e.Predkosc, 0, 255)));
    r.le32(44, e.Licznik2).le32(48, e.Licznik1);
    r.f64(56, e.NapiecieVM).f64(64, e.NapiecieVR);
    r.le32(72, e.Obroty).le32(76, e.Licznik2).le32(80, e.Licznik3);
    r.f64(104, e.Paliwo);
    // the refuel mark on the position with the new level; the loss mark on the last position
    // before the level fell, since the route takes a loss as this level minus the next one
    r.u8(120, (e.Flagi1 & flag1::Refuel) ? 1u : 0u).u8(121, lossFollows ? 1u : 0u);
    r.f64(128, e.LicznikPaliwa / 10.0);
    r.le16(148, e.Id[0] & 0xFFFF).le16(150, e.Id[1] & 0xFFFF);
    r.le32(152, v.temperature1 ? e.Temperatura1 : 255)
            .le32(156, v.temperature2 ? e.Temperatura2 : 255);
    r.u8(160, newerDevice(v) ? unsigned(kNewerDeviceVersion) : 30u);
    std::string out = r.bytes();
    // the data items the device reports with the position: those of its current state and the
    // engine and fuel probe readings the charts offer
    out.replace(161, DataItemArea::kSize, rawPositionDataItems(v, e).bytes());
    return out;
}

// The archive record (PrzeslijArchBinZdarz): the fields at the places the older record takes them
// from: 8 time, 16 the second time, 24 id, 28 SN, 32 the fix word (16 bits), 34 the position
// words and the course, 44 speed, 45 the low byte of PO, 47 its high byte, 52 inputs, 56 outputs,
// 68 IDD (the driver), 88 LL, 92 and 93 the supply voltages as the device's bytes, 132 and 140
// the thermometers, 144 the satellites, 192 the fuel level, 208 the refuelling mark, 228 the
// engine speed, 236/240/244 DS1..DS3, 251 the device version (the newer devices of the
// engine-hours vehicles and of the terminal vehicles, as in their other forms).
std::string archiveEventRecord(const VehicleSpec &v, const EventRecord &e)
{
    const DeviceWords lat = deviceWords(e.Szerokosc);
    const DeviceWords lon = deviceWords(e.Dlugosc);
    const std::int32_t po = stateWord(e);
    const bool newer = newerDevice(v);
    RecordWriter r(304);
    r.f64(8, e.Czas).f64(16, e.Czas).le32(24, v.id).le32(28, v.sn);
    r.le16(32, positionFix(e) ? 1 : 0);
    r.le16(34, lat.ddmm).le16(36, lat.fraction).le16(38, lon.ddmm).le16(40, lon.fraction);
    r.le16(42, e.Kurs).u8(44, unsigned(std::clamp(e.Predkosc, 0, 255)));
    r.u8(45, unsigned(po & 0xFF)).u8(47, unsigned(po >> 8));
    r.le32(52, olderInputs(e)).le32(56, e.Wyjscia).le32(68, e.Id[0]);
    r.le32(88, odometerKm(e));
    r.u8(92, newer ? newerMainVoltageByte(e.NapiecieVM) : olderVoltageByte(e.NapiecieVM));
    r.u8(93, newer ? newerReserveVoltageByte(e.NapiecieVR) : olderReserveVoltageByte(e.NapiecieVR));
    r.le32(132, v.temperature1 ? e.Temperatura1 : 255)
            .le32(140, v.temperature2 ? e.Temperatura2 : 255);
    r.u8(144, static_cast<unsigned>(satellites(e)));
    r.f64(192, e.Paliwo);
    // the refuelling mark (SP 1) of the event the refuel was seen at
    r.u8(208, (e.Flagi1 & flag1::Refuel) ? 1 : 0);
    r.le32(228, e.Obroty);
    r.le32(236, e.Licznik1).le32(240, e.Licznik2).le32(244, e.Licznik3);
    r.u8(251, unsigned(newer ? kNewerDeviceVersion : kOlderDeviceVersion));
    return r.bytes();
}

// The drivers' raw tachograph data: one 104-byte record per vehicle of the account, for its
// driver, with what his tachograph counts of his driving so far.
Answer rawTachoData(CommandContext &ctx)
{
    const double time = ctx.backend.rawTachoStale() ? ctx.now - 61.0 / 1440.0 : ctx.now;
    std::string data;
    std::size_t n = 0;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = ctx.backend.fleet().vehicles()[std::size_t(vi)];
        if (v.drivers.empty())
            continue;
        const DrivingTally t = ctx.backend.fleet().drivingTally(vi, time);
        data += rawTachoRecord(v, v.drivers.front(), t, time);
        ++n;
    }
    return zlibAnswer(data, n);
}

void registerRawCommands(CommandTable &table)
{
    table.add("GetRAWDaneTacho3", rawTachoData);
    table.add("GetStanKomponentow", componentStates);
    table.add("RAWOdczytajStyleJazdyPoj", drivingStyles);
    table.add("GetTachoLogKier", driverLog);
    table.add("GetPozycjeLog", positionLog);
    table.add("GetEVSumyDzienneLite", lightDailySums);
    table.add("GetRAWSumyTacho", workingTimeStates);
    table.add("GetRAWLicznikiPoj", vehicleCounters);
    table.add("TransLiteZdarzRAW2", lightEvents);
}

} // namespace fleetsim
