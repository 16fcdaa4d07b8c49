// Device events: the binary stream of 528-byte records (PrzeslijEventy2) and the current state of
// every vehicle as ZDARZENIE blocks (PrzeslijAktualneZdarzenia), with the device's data items.
// Both come from the one simulation.
#include "fleetsim/AreaMarks.h"
#include "fleetsim/PeriodMarks.h"
#include "fleetsim/Backend.h"
#include "fleetsim/CardSlots.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/Live.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace fleetsim {

namespace {

enum StateName { IgnitionOn = 1, IgnitionOff, DoorOpen, DoorClosed };

void stateBlock(TagWriter &w, int name, int icon, int input, bool active)
{
    w.open("STAN", 1);
    w.field("N", name, 2);
    w.field("B", icon, 2);
    w.field("I", input, 2);
    w.field("S", active ? 1 : 0, 2);
    w.field("M", 0, 2);
    w.field("P", 0, 2);
    w.close("STAN", 1);
}

constexpr int kMaxVehiclesPerRequest = 20;
constexpr int kMaxDaysPerRequest = 400;

Answer eventStream(CommandContext &ctx)
{
    const auto list = ctx.request.tag("SNPOJAZD");
    if (!list)
        throw BadRequest{"Brak parametru SNPOJAZD"};
    const std::vector<std::int32_t> sns = serialList(*list, "SNPOJAZD");
    if (sns.size() > kMaxVehiclesPerRequest)
        throw BadRequest{"Za dużo pojazdów w jednym zapytaniu (najwyżej 20)"};
    ctx.optionalInt("TRYB");
    const double od = ctx.requiredDate("OKRESOD");
    const double dd = ctx.requiredDate("OKRESDO");
    ctx.optionalDate("INSTRG1");
    ctx.optionalDate("INSTRG2");
    for (int i = 1; i <= 5; ++i)
        ctx.optionalInt("WARTRG" + std::to_string(i));
    // whole days from the day of OKRESOD through the day of OKRESDO
    double from = std::floor(od);
    double to = std::floor(dd) + 1 - kSecond / 2;
    if (to < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    if (std::floor(dd) - std::floor(od) >= kMaxDaysPerRequest)
        throw BadRequest{"Za długi okres (najwyżej 400 dni)"};
    Backend &b = ctx.backend;
    Deflater z(1); // fast: the answers are large and travel over loopback or a LAN
    std::size_t records = 0;
    if (b.clipToAccount(*ctx.account, from, to)) {
        // the marks of the account's own areas and corridors
        const AccountTables tables = b.tables().snapshot(ctx.account->login);
        const AreaMarker marker = AreaMarker::fromTables(tables);
        // and the names of the advanced periods assigned to the vehicles
        const PeriodMarker periods = PeriodMarker::fromTables(tables);
        std::string chunk;
        std::vector<EventRecord> marked;
        for (std::int32_t sn : sns) {
            const VehicleSpec *v = b.fleet().bySn(sn);
            if (!v || !ctx.account->seesVehicle(sn))
                continue; // not this login's vehicle: no events, as for a vehicle without data
            const int d0 = std::max(static_cast<int>(from), FleetModel::kStartDay);
            const int d1 = static_cast<int>(std::floor(std::min(to, ctx.now)));
            std::optional<PositionMarks> previous;
            std::optional<double> periodBefore; // the time of the event before the chunk
            for (int d = d0; d <= d1; ++d) {
                auto day = b.fleet().day(v->index, d);
                const auto &ev = day->events;
                auto first = std::lower_bound(
                        ev.begin(), ev.end(), from,
                        [](const EventRecord &e, double t) { return e.Czas < t; });
                auto last = first;
                while (last != ev.end() && last->Czas <= to && last->Czas <= ctx.now)
                    ++last;
                if (first == last)
                    continue;
                if (!previous)
                    previous = marker.marksBefore(b.fleet(), v->index, first->Czas);
                marked.assign(first, last);
                marker.mark(marked, *previous);
                periods.mark(marked);
                if (!periodBefore) {
                    const auto e = b.fleet().currentEvent(v->index, first->Czas - kSecond / 2);
                    periodBefore = e && e->Czas < first->Czas ? e->Czas : -1.0;
                }
                periods.markChanges(marked, *periodBefore);
                periodBefore = marked.back().Czas;
                chunk.clear();
                appendEventStream(chunk, marked);
                records += marked.size();
                z.add(chunk);
            }
        }
    }
    Answer a;
    a.body = z.finish();
    a.note = std::to_string(records) + " rekordów";
    return a;
}

Answer currentEvents(CommandContext &ctx)
{
    Backend &b = ctx.backend;
    const std::vector<int> mine = b.vehiclesOf(*ctx.account);
    std::vector<std::pair<int, EventRecord>> current;
    current.reserve(mine.size());
    std::set<std::int32_t> drivers;
    for (int vi : mine) {
        auto e = b.fleet().currentEvent(vi, ctx.now);
        if (!e)
            continue;
        if (e->Id[0] > 0)
            drivers.insert(e->Id[0]);
        current.emplace_back(vi, std::move(*e));
    }
    TagWriter w;
    w.open("NAZWY");
    auto name = [&](int nr, const std::string &text) {
        w.open("NAZWA", 1);
        w.field("NR", nr, 2);
        w.field("SS", toCp1250Field(text, 20), 2);
        w.close("NAZWA", 1);
    };
    name(IgnitionOn, "Zapłon włączony");
    name(IgnitionOff, "Zapłon wyłączony");
    name(DoorOpen, "Drzwi otwarte");
    name(DoorClosed, "Drzwi zamknięte");
    for (const auto &[vi, e] : current) {
        const DriverSpec *d = e.Id[0] > 0 ? b.fleet().driverById(e.Id[0]) : nullptr;
        if (d && drivers.erase(e.Id[0]))
            name(e.Id[0], d->name);
    }
    w.close("NAZWY");
    for (const auto &[vi, e] : current)
        currentEventBlock(w, b.fleet(), b.fleet().vehicles()[static_cast<std::size_t>(vi)], e);
    // the terminals' copies of the messages sent to them, each once: the vehicle (IDP), the
    // message's number, its time and text as the RQK blocks carry them
    b.state().account(ctx.account->login, [&](AccountState &st) {
        for (TextMessage &m : st.terminalMessages) {
            if (m.delivered || m.time > ctx.now)
                continue;
            const VehicleSpec *v = b.fleet().bySn(m.sn);
            if (!v)
                continue;
            m.delivered = true;
            w.open("RQP");
            w.field("IDP", v->id, 1);
            w.field("ID", m.id, 1);
            w.field("WK", 1, 1);
            w.field("CZ", protocolDate(m.time), 1);
            w.field("TR", escapeLineBreaks(m.text.substr(0, 160)), 1);
            w.close("RQP");
        }
        return 0;
    });
    // and what the terminals themselves sent
    appendTerminalMessages(w, b, *ctx.account);
    Answer a;
    a.body = w.take();
    a.note = std::to_string(current.size()) + " pojazdów";
    return a;
}

} // namespace

std::vector<std::int32_t> serialList(std::string_view list, std::string_view tag)
{
    std::vector<std::int32_t> sns;
    while (true) {
        const auto c = list.find(',');
        const std::string_view item = list.substr(0, c);
        if (!item.empty()) {
            auto n = parseInt32(item);
            if (!n)
                throw BadRequest{"Niepoprawny numer pojazdu w " + std::string(tag)};
            if (std::find(sns.begin(), sns.end(), *n) == sns.end())
                sns.push_back(*n);
        }
        if (c == std::string_view::npos)
            break;
        list.remove_prefix(c + 1);
    }
    return sns;
}

std::array<std::uint32_t, 4> newerDeviceWords(const VehicleSpec &v, const EventRecord &e)
{
    auto byteAt = [](std::uint32_t value, int n) {
        return (value & 0xFFu) << (8 * n);
    };
    const auto minutes = static_cast<std::uint32_t>(std::max(0, engineMinutes(v, e)));
    std::array<std::uint32_t, 4> ax{};
    ax[1] = byteAt(static_cast<std::uint32_t>(satellites(e)), 1);
    ax[2] = byteAt(minutes >> 24, 2) | byteAt(minutes >> 16, 3);
    ax[3] = byteAt(minutes >> 8, 2) | byteAt(minutes, 3);
    return ax;
}

std::uint8_t newerMainVoltageByte(double volts)
{
    // the scale is ((b * 3) >> 1 + 40) * 0.142 + 0.4 V over b = 0..127: the nearest step
    int best = 0;
    double bestError = 1e9;
    for (int b = 0; b < 128; ++b) {
        const double error = std::abs((((b * 3) >> 1) + 40) * 0.142 + 0.4 - volts);
        if (error < bestError) {
            best = b;
            bestError = error;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t olderVoltageByte(double volts)
{
    // 0.1425 V a step over the byte's low seven bits: 18.1 V at most
    return static_cast<std::uint8_t>(std::clamp<long>(std::lround(volts / 0.1425), 0, 127));
}

std::uint8_t olderReserveVoltageByte(double volts)
{
    // the client reads the reserve byte 1.3 V below the battery
    return olderVoltageByte(volts - 1.3);
}

int satellites(const EventRecord &e)
{
    // the satellites of the data items (item 56) while the fix holds, none once it is lost
    return positionFix(e) ? 10 : 0;
}

std::uint8_t newerReserveVoltageByte(double volts)
{
    return static_cast<std::uint8_t>(std::clamp<long>(std::lround((volts - 3) * 10), 1, 15));
}

std::int32_t currentStateWord(const FleetModel &fleet, const VehicleSpec &v, const EventRecord &e)
{
    const std::int32_t word = stateWord(e);
    return terminalConnected(fleet, v, e.Czas) ? word | kTerminalConnectedBit : word;
}

void currentEventBlock(TagWriter &w, const FleetModel &fleet, const VehicleSpec &v,
                       const EventRecord &e)
{
    w.open("ZDARZENIE");
    w.field("CZ", protocolDate(e.Czas), 1);
    w.field("ID", v.id, 1);
    w.field("SN", v.sn, 1);
    w.field("LA", realText(e.Szerokosc, 6), 1);
    w.field("LO", realText(e.Dlugosc, 6), 1);
    w.field("KR", e.Kurs, 1);
    w.field("VV", std::clamp(e.Predkosc, 0, 255), 1);
    w.field("PO", currentStateWord(fleet, v, e), 1);
    w.field("IN", e.Wejscia, 1);
    w.field("OU", e.Wyjscia, 1);
    if (newerDevice(v)) {
        w.field("VZ", kNewerDeviceVersion, 1);
        w.field("VM", newerMainVoltageByte(e.NapiecieVM), 1);
        w.field("VR", newerReserveVoltageByte(e.NapiecieVR), 1);
        const std::array<std::uint32_t, 4> ax = newerDeviceWords(v, e);
        for (std::size_t i = 0; i < ax.size(); ++i)
            w.field("AX" + std::to_string(i + 1), static_cast<std::int32_t>(ax[i]), 1);
    } else {
        // an older device: the raw voltage bytes and the satellites of its own fields, and the
        // voltages in tenths of a volt beside them
        w.field("VZ", kOlderDeviceVersion, 1);
        w.field("VM", olderVoltageByte(e.NapiecieVM), 1);
        w.field("VR", olderReserveVoltageByte(e.NapiecieVR), 1);
        w.field("LST", satellites(e), 1);
        w.field("VMV", std::lround(e.NapiecieVM * 10), 1);
        w.field("VRV", std::lround(e.NapiecieVR * 10), 1);
    }
    w.field("KIER", e.Id[0], 1);
    // the driver in slot 1 at the state's moment (a truck's timeline; another vehicle's driver
    // logged in), 0 when none
    const DriverSpec *slot1 = driverInSlot(fleet, v.index, 0, e.Czas);
    w.field("IDD", v.kind == VehicleKind::Truck ? (slot1 ? slot1->id : 0) : e.Id[0], 1);
    w.field("PAL", std::lround(e.Paliwo * 10), 1);
    if (v.fuelCounter)
        w.field("LPL", e.LicznikPaliwa, 1); // tenths of a litre
    if (v.temperature1)
        w.field("TM1", e.Temperatura1, 1);
    if (v.temperature2)
        w.field("TM2", e.Temperatura2, 1);
    w.field("OBR", e.Obroty, 1);
    if (v.kind == VehicleKind::Truck)
        w.field("TAC", e.Id[3], 1);
    w.field("DS1", e.Licznik1, 1);
    w.field("DS2", e.Licznik2, 1);
    w.field("DS3", e.Licznik3, 1);
    w.field("LL", odometerKm(e), 1); // whole kilometres
    w.field("P7CZ", protocolDate(e.Czas), 1);
    w.field("P7CP", protocolDate(e.Czas), 1);
    w.field("P7HEX", eventDataItems(v, e).hex(), 1);
    const bool ignition = e.Wejscia & 1;
    stateBlock(w, ignition ? IgnitionOn : IgnitionOff, ignition ? 11 : 12, 1, ignition);
    if (v.doorInput) {
        const bool open = e.Wejscia & 2;
        stateBlock(w, open ? DoorOpen : DoorClosed, open ? 13 : 14, 2, open);
    }
    w.close("ZDARZENIE");
}

void registerEventCommands(CommandTable &table)
{
    table.add("PrzeslijEventy2", eventStream);
    table.add("PrzeslijAktualneZdarzenia", currentEvents);
}

} // namespace fleetsim
