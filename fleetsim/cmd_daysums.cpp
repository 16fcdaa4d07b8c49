// Daily sums of the vehicles (GetEVSumyDzienne3), computed from the simulated events; the
// recalculation jobs that go with them are cmd_jobs.cpp's.
//
// The sums are computed from the very events PrzeslijEventy2 sends for the day, so a report that
// reads sums and one that reads events agree. Each record is [int32 length 1520][40-byte head]
// [summary bytes 0..1143][summary bytes 6920..7255]: the whole-vehicle sum is named "ALL"; the
// partial sums (no SUMYD) add one sum per driver of the day, named after the driver, with the
// driver's id as the first group identifier (low half at summary 6956, high half at 7246).
//
// A recalculation job advances by one vehicle at each progress question and then answers 9999.
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace fleetsim {

namespace {

constexpr int kRecord = 1520;
constexpr int kHead = 40;
constexpr int kTail = 6920; // summary offset of the record's second part

template<class T>
void put(std::string &r, std::size_t offset, T v)
{
    std::memcpy(r.data() + offset, &v, sizeof v); // the emulator runs little-endian only
}
// A summary field at its summary offset.
template<class T>
void field(std::string &r, std::size_t summaryOffset, T v)
{
    put(r, summaryOffset < 1144 ? kHead + summaryOffset : kHead + 1144 + (summaryOffset - kTail), v);
}

struct Figures
{
    double start = 0, end = 0, driving = 0, refuelled = 0;
    std::int32_t odoStart = 0, odoEnd = 0, maxSpeed = 0, refuels = 0;
    double fuelStart = 0, fuelEnd = 0;
    std::int32_t fuelCounterStart = 0, fuelCounterEnd = 0;
    double gaps = 0;
    std::vector<const EventRecord *> refuelEvents;
};

Figures figuresOf(const std::vector<EventRecord> &ev)
{
    Figures f;
    if (ev.empty())
        return f;
    f.start = ev.front().Czas;
    f.end = ev.back().Czas;
    f.odoStart = ev.front().Licznik2;
    f.odoEnd = ev.back().Licznik2;
    f.fuelStart = ev.front().Paliwo;
    f.fuelEnd = ev.back().Paliwo;
    f.fuelCounterStart = ev.front().LicznikPaliwa;
    f.fuelCounterEnd = ev.back().LicznikPaliwa;
    bool driving = false;
    double gapStart = -1;
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const EventRecord &e = ev[i];
        if (i > 0 && driving)
            f.driving += e.Czas - ev[i - 1].Czas;
        if (e.Flagi1 & flag1::DriveStated)
            driving = e.Flagi1 & flag1::Driving;
        f.maxSpeed = std::max({f.maxSpeed, e.Predkosc, e.VMax});
        if (e.Flagi1 & flag1::Refuel) {
            f.refuelled += e.ZmianaPaliwa;
            ++f.refuels;
            f.refuelEvents.push_back(&e);
        }
        if ((e.Flagi1 & flag1::GapBegin) && !(e.Flagi1 & flag1::GapEnd))
            gapStart = e.Czas;
        else if ((e.Flagi1 & flag1::GapEnd) && gapStart >= 0) {
            f.gaps += e.Czas - gapStart;
            gapStart = -1;
        }
    }
    return f;
}

std::string record(std::int32_t sn, int day, const Figures &f, const std::string &group,
                   std::int32_t groupId)
{
    std::string r(kRecord, '\0');
    put(r, 0, sn);
    put(r, 4, static_cast<std::int32_t>(day));
    field(r, 0, f.start);
    field(r, 8, f.end);
    field(r, 16, f.driving);
    field(r, 24, f.end - f.start);
    field(r, 32, f.end - f.start);
    field(r, 56, f.odoStart);
    field(r, 60, f.odoEnd);
    const std::int32_t distance = f.odoEnd - f.odoStart;
    field(r, 64, distance);
    field(r, 72, f.fuelStart);
    field(r, 80, f.fuelEnd);
    field(r, 88, f.refuelled);
    const double usedLevel = f.fuelStart - f.fuelEnd + f.refuelled;
    field(r, 112, usedLevel);
    field(r, 128, usedLevel);
    field(r, 144, f.refuels);
    field(r, 160, f.fuelCounterStart / 10.0);
    field(r, 168, f.fuelCounterEnd / 10.0);
    const double usedCounter = (f.fuelCounterEnd - f.fuelCounterStart) / 10.0;
    field(r, 176, usedCounter);
    const std::int64_t minutes = std::llround(f.driving * 1440);
    if (minutes > 0)
        field(r, 204, static_cast<std::int32_t>(std::int64_t(distance) * 60 / minutes / 1000));
    if (distance >= 3000) {
        field(r, 136, usedLevel / (distance / 100000.0));
        field(r, 192, usedCounter / (distance / 100000.0));
    }
    field(r, 220, std::int32_t(100));
    const double span = f.end - f.start;
    field(r, 224, static_cast<std::int32_t>(
                          span > 0 && f.gaps > 0 ? 100 - std::lround(100 * f.gaps / span) : 100));
    const std::string name = group.substr(0, 40);
    r[kHead + 1032] = static_cast<char>(name.size());
    std::memcpy(r.data() + kHead + 1033, name.data(), name.size());
    field(r, 6920, f.maxSpeed);
    field(r, 6924, distance);
    field(r, 6956, static_cast<std::uint16_t>(static_cast<std::uint32_t>(groupId)));
    field(r, 7246, static_cast<std::uint16_t>(static_cast<std::uint32_t>(groupId) >> 16));
    for (std::size_t i = 0; i < f.refuelEvents.size() && i < 4; ++i) {
        const EventRecord &e = *f.refuelEvents[i];
        field(r, 7144 + 16 * i, e.Czas);
        field(r, 7144 + 16 * i + 8, e.Licznik2);
        field(r, 7144 + 16 * i + 12, static_cast<std::int16_t>(std::lround(e.ZmianaPaliwa * 10)));
    }
    return r;
}

Answer dailySums(CommandContext &ctx)
{
    const std::vector<std::int32_t> sns = numberList(ctx, "SN");
    const auto [first, last] = dayRange(ctx);
    const bool wholeOnly = ctx.request.tag("SUMYD").has_value();
    Backend &b = ctx.backend;
    const std::optional<Account> &account = ctx.account;
    const int today = dayNumber(ctx.now);
    Deflater z(1);
    std::size_t count = 0;
    for (const std::int32_t sn : sns) {
        const VehicleSpec *v = b.fleet().bySn(sn);
        if (!v || (account && !account->seesVehicle(sn)))
            continue;
        for (int d = std::max(first, FleetModel::kStartDay); d <= std::min(last, today); ++d) {
            const auto day = b.fleet().day(v->index, d);
            std::vector<EventRecord> ev;
            for (const EventRecord &e : day->events)
                if (e.Czas <= ctx.now)
                    ev.push_back(e);
            if (ev.empty())
                continue;
            const Figures f = figuresOf(ev);
            std::string out;
            const auto append = [&](const std::string &r) {
                const std::int32_t len = kRecord;
                out.append(reinterpret_cast<const char *>(&len), 4);
                out += r;
                ++count;
            };
            append(record(sn, d, f, "ALL", 0));
            if (!wholeOnly && !v->drivers.empty())
                append(record(sn, d, f, toCp1250Field(v->drivers.front().name, 40),
                              v->drivers.front().id));
            z.add(out);
        }
    }
    Answer a;
    a.body = z.finish();
    a.note = std::to_string(count) + " sum";
    return a;
}

} // namespace

void registerDailySumCommands(CommandTable &table)
{
    table.add("GetEVSumyDzienne3", dailySums);
}

} // namespace fleetsim
