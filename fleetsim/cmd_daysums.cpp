// Daily sums of the vehicles (GetEVSumyDzienne3), computed from the simulated events; the
// recalculation jobs that go with them are cmd_jobs.cpp's.
//
// The sums are computed from the very events PrzeslijEventy2 sends for the day, so a report that
// reads sums and one that reads events agree. Each record is [int32 length 1520][40-byte head]
// [summary bytes 0..1143][summary bytes 6920..7255]: the whole-vehicle sum is named "ALL"; the
// partial sums (no SUMYD) add one sum per driver of the day (the driver at the wheel: the first
// identifier word of the events, the co-driver's second over his turns at the wheel of a crew
// truck), over his own intervals only, named after the driver, with the driver's id as the first
// group identifier (low half at summary 6956, high half at 7246). Every figure the pivot tables and
// the per-diem reports read is filled: times and distance in and outside the country, CAN fuel,
// drains, exceedances, power losses, jumps and dropouts with their sums, idle and working values,
// AdBlue, temperature alarms and the country index when the whole stretch lies in one country;
// and every figure the eco-driving pass reads: the input statistics (the foot brake, the throttle
// floored, the cruise control, the ABS), standing with the ignition on, the time and distance per
// speed band, the time per engine-speed class, the throttle's presses, the acceleration and
// braking seconds, the drives by length and the cruise distance.
//
// With STAT (and neither SUMYD nor STATK) the answer is the period statistics: one whole-vehicle
// sum per vehicle over the events from OKRESOD up to (not including) OKRESDO, day 0.
//
// A recalculation job advances by one vehicle at each progress question and then answers 9999.
#include "fleetsim/Backend.h"
#include "fleetsim/DailySums.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The figures of a stretch of a day's events, summed over one or more ranges of them (a driver's
// sum adds up the runs of his events). Each range's intervals take the drive and country states
// in force at their first event; the marks of an event count in the range it does not end
// (the day's last event counts in the range that ends there), so the ranges of a day's drivers
// split its marks without counting one twice.
struct Figures
{
    bool any = false;
    double start = 0, end = 0, span = 0, driving = 0, home = 0, abroad = 0;
    std::int32_t odoStart = 0, odoEnd = 0, distance = 0, homeDistance = 0;
    double fuelStart = 0, fuelEnd = 0, refuelled = 0, drained = 0, usedLevel = 0;
    std::int32_t refuels = 0, drains = 0;
    std::int32_t fuelCounterStart = 0, fuelCounterEnd = 0;
    double usedCounter = 0;
    std::int32_t maxSpeed = 0, maxAlarmSpeed = 0, maxRpm = 0, rpmAlarms = 0, speedAlarms = 0;
    std::int32_t powerLosses = 0, odoJumps = 0, odoJumpSum = 0, fuelJumps = 0, fuelJumpSum = 0;
    std::int32_t dropouts = 0, dropoutSum = 0, temperatureAlarms = 0;
    double idle = 0, idleCounter = 0, idleLevel = 0;
    std::int32_t adBlueStart = 0, adBlueEnd = 0, adBlueRefilled = 0, adBlueRefills = 0;
    std::int32_t adBlueUsed = 0;
    int country = -1; // the CKR every event of the ranges carries; 0 when they differ
    double gaps = 0;
    std::vector<const EventRecord *> refuelEvents;
    // the eco-driving figures: the input lines 1..16 (changes to on and to off, time, distance
    // and fuel counter while on), the driving seconds and metres per speed band and the seconds
    // per engine-speed class in force ([0] none of 1..5), the throttle's presses, the sums of
    // the acceleration and braking seconds, the cruise distance, the drives by length
    struct Input
    {
        std::int32_t on = 0, off = 0;
        double time = 0;
        std::int32_t distance = 0, fuel = 0;
    };
    std::array<Input, 16> inputs{};
    std::array<std::int32_t, 4> bandSeconds{}, bandMetres{};
    std::array<std::int32_t, 6> classSeconds{};
    std::int32_t shortPresses = 0, shortSeconds = 0, longPresses = 0, longSeconds = 0;
    std::uint32_t sum492 = 0, sum494 = 0;
    std::int32_t cruiseDistance = 0;
    struct DriveClass
    {
        std::int16_t count = 0;
        std::int32_t distance = 0, seconds = 0;
    };
    std::array<DriveClass, 5> drives{};
    std::int16_t longDrives = 0;
    std::int32_t longDriveSeconds = 0, longestDistance = 0, longestSeconds = 0;
};

// The inputs of the vehicle the eco figures read: the throttle's and the cruise control's line
// (0..15, -1 none) and whether standing with the ignition on counts (KSY2 bit 8 in the list).
struct EcoInputs
{
    int throttle = -1, cruise = -1;
    bool standing = false;
};

EcoInputs ecoInputsOf(const VehicleSpec &v)
{
    return {v.throttle ? kThrottleInput - 1 : -1, v.cruise ? kCruiseInput - 1 : -1,
            v.kind != VehicleKind::Car};
}

// Whole seconds of a span between two events, capped at a day.
std::int32_t spanSeconds(double from, double to)
{
    const std::int64_t s = std::llround((to - from) * 86400.0);
    return static_cast<std::int32_t>(s < 0 || s > 86400 ? 86400 : s);
}

// Parts of a total brought to it: a surplus goes to the first part with some (or to the first
// part), a shortfall is taken from the parts in order.
template<std::size_t N>
void reconcile(std::array<std::int32_t, N> &parts, std::int32_t total, bool surplusToFirstUsed)
{
    std::int64_t sum = 0;
    for (const std::int32_t p : parts)
        sum += p;
    const std::int64_t d = std::int64_t(total) - sum;
    if (d > 0) {
        for (std::int32_t &p : parts)
            if (!surplusToFirstUsed || p > 0) {
                p = static_cast<std::int32_t>(p + d);
                return;
            }
        return;
    }
    std::int64_t rest = -d;
    for (std::int32_t &p : parts) {
        if (rest <= 0)
            break;
        const std::int64_t take = std::min<std::int64_t>(rest, std::max<std::int32_t>(p, 0));
        p = static_cast<std::int32_t>(p - take);
        rest -= take;
    }
}

constexpr std::uint32_t kPowerLoss = 1u << 12;
constexpr std::uint32_t kFuelCounterJump = flag1::FuelCounterJump;
constexpr std::uint32_t kTemperatureAlarms = (1u << 7) | (1u << 8) | (1u << 9) | (1u << 10);

// Adds the range first..last (both included) of the day's events to the figures.
void addRange(Figures &f, const std::vector<EventRecord> &ev, const std::vector<bool> &driving,
              std::size_t first, std::size_t last, const EcoInputs &eco)
{
    const EventRecord &a = ev[first], &z = ev[last];
    if (!f.any) {
        f.start = a.Czas;
        f.odoStart = a.Licznik2;
        f.fuelStart = a.Paliwo;
        f.fuelCounterStart = a.LicznikPaliwa;
    }
    f.end = z.Czas;
    f.odoEnd = z.Licznik2;
    f.fuelEnd = z.Paliwo;
    f.fuelCounterEnd = z.LicznikPaliwa;
    f.span += z.Czas - a.Czas;
    f.distance += z.Licznik2 - a.Licznik2;
    f.usedCounter += (z.LicznikPaliwa - a.LicznikPaliwa) / 10.0;
    double refuelled = 0;
    // AdBlue levels before the own refill of the range's first and last event
    const auto adBlueBefore = [](const EventRecord &e) {
        return e.PoziomAdBlue - ((e.Flagi3 & flag3::AdBlueRefuel) ? e.TankowanieAdBlue : 0);
    };
    std::int32_t refilled = 0;
    double gapStart = -1;
    std::ptrdiff_t held = -1; // the last engine-speed class change of the range
    int country = ev[first].CKR;
    // the speed band and the engine-speed class in force, from the range's first event on
    int band = ev[first].PrzedzialPredkosci, category = ev[first].KategoriaB;
    std::ptrdiff_t pressStart = -1, driveStart = -1;
    const std::uint32_t pedal = eco.throttle >= 0 ? 1u << eco.throttle : 0u;
    const auto press = [&](std::size_t b, std::size_t e) {
        const std::int32_t t = spanSeconds(ev[b].Czas, ev[e].Czas);
        if (t <= 5) {
            ++f.shortPresses;
            f.shortSeconds += t;
        } else {
            ++f.longPresses;
            f.longSeconds += t;
        }
    };
    const auto drive = [&](std::size_t b, std::size_t e) {
        const std::int32_t d = ev[e].Licznik2 - ev[b].Licznik2;
        const std::int32_t t = spanSeconds(ev[b].Czas, ev[e].Czas);
        const int c = d < 2000 ? 0 : d < 10000 ? 1 : d < 50000 ? 2 : d > 99999 ? 4 : 3;
        Figures::DriveClass &k = f.drives[std::size_t(c)];
        ++k.count;
        k.distance += d;
        k.seconds += t;
        if (t > 7200) {
            ++f.longDrives;
            f.longDriveSeconds += t;
        }
        f.longestDistance = std::max(f.longestDistance, d);
        f.longestSeconds = std::max(f.longestSeconds, t);
    };
    for (std::size_t i = first; i <= last; ++i) {
        const EventRecord &e = ev[i];
        if (e.CKR != country)
            country = 0;
        f.maxSpeed = std::max({f.maxSpeed, e.Predkosc, e.VMax});
        f.sum492 += e.Licznik492;
        f.sum494 += e.Licznik494;
        if (i > first) {
            const EventRecord &p = ev[i - 1];
            const double span = e.Czas - p.Czas;
            const std::int32_t dd = e.Licznik2 - p.Licznik2;
            for (std::uint32_t changed = e.Flagi2 & 0xFFFFu; changed; changed &= changed - 1) {
                const int b = std::countr_zero(changed);
                Figures::Input &in = f.inputs[std::size_t(b)];
                if (e.Wejscia & (1 << b))
                    ++in.on;
                else
                    ++in.off;
            }
            for (std::uint32_t on = std::uint32_t(p.Wejscia) & 0xFFFFu; on; on &= on - 1) {
                const int b = std::countr_zero(on);
                Figures::Input &in = f.inputs[std::size_t(b)];
                in.time += span;
                in.distance += dd;
                in.fuel += e.LicznikPaliwa - p.LicznikPaliwa;
                if (b == eco.cruise && p.KategoriaB > 1)
                    f.cruiseDistance += dd;
            }
            if (driving[i - 1]) {
                const std::int32_t sec = spanSeconds(p.Czas, e.Czas);
                if (band < 4) {
                    f.bandSeconds[std::size_t(band)] += sec;
                    f.bandMetres[std::size_t(band)] += dd;
                }
                f.classSeconds[category >= 1 && category <= 5 ? std::size_t(category) : 0] += sec;
            }
            if (driving[i - 1]) {
                f.driving += span;
                f.maxRpm = std::max(f.maxRpm, e.ObrotyMax);
                if (e.Flagi1 & flag1::RpmAlarm)
                    ++f.rpmAlarms;
                if (e.Flagi1 & flag1::SpeedAlarm)
                    ++f.speedAlarms;
            }
            if (p.Flagi1 & flag1::HomeCountry) {
                f.home += span;
                f.homeDistance += dd;
            } else {
                f.abroad += span;
            }
        }
        if (e.Flagi3 & flag3::SpeedBand)
            band = e.PrzedzialPredkosci;
        if (e.Flagi3 & flag3::RpmCategory)
            category = e.KategoriaB;
        if (pedal && (e.Flagi2 & pedal)) {
            if (pressStart < 0) {
                if (e.Wejscia & pedal)
                    pressStart = std::ptrdiff_t(i);
            } else if (!(e.Wejscia & pedal)) {
                press(std::size_t(pressStart), i);
                pressStart = -1;
            }
        }
        if (driveStart < 0) {
            if (driving[i])
                driveStart = std::ptrdiff_t(i);
        } else if (!driving[i]) {
            drive(std::size_t(driveStart), i);
            driveStart = -1;
        }
        if (e.Flagi1 & flag1::RpmClass) {
            if (held >= 0 && ev[std::size_t(held)].Obroty >= 1
                && ev[std::size_t(held)].Obroty <= 899) {
                const EventRecord &h = ev[std::size_t(held)];
                f.idle += e.Czas - h.Czas;
                f.idleCounter += (e.LicznikPaliwa - h.LicznikPaliwa) / 10.0;
                f.idleLevel += std::max(0.0, h.Paliwo - e.Paliwo);
            }
            held = std::ptrdiff_t(i);
        }
        if (i == last && last + 1 < ev.size())
            continue; // the marks of the range's end belong to the range it starts
        if (e.Flagi1 & flag1::Refuel) {
            refuelled += e.ZmianaPaliwa;
            ++f.refuels;
            f.refuelEvents.push_back(&e);
        }
        if (e.Flagi1 & flag1::Drain) {
            f.drained += e.ZmianaPaliwa;
            ++f.drains;
        }
        if (e.Flagi1 & flag1::SpeedAlarm)
            f.maxAlarmSpeed = std::max(f.maxAlarmSpeed, e.Predkosc);
        if (e.Flagi1 & kPowerLoss)
            ++f.powerLosses;
        if (e.Flagi1 & kTemperatureAlarms)
            ++f.temperatureAlarms;
        if ((e.Flagi1 & flag1::CounterRestart) && i > 0) {
            ++f.odoJumps;
            f.odoJumpSum += e.Licznik2 - ev[i - 1].Licznik2;
        }
        if ((e.Flagi1 & kFuelCounterJump) && i > 0) {
            ++f.fuelJumps;
            f.fuelJumpSum += e.LicznikPaliwa - ev[i - 1].LicznikPaliwa;
        }
        if (e.Flagi1 & flag1::OdometerLost) {
            ++f.dropouts;
            f.dropoutSum += e.DystansNaMagnesie;
        }
        if (e.Flagi3 & flag3::AdBlueRefuel) {
            refilled += e.TankowanieAdBlue;
            ++f.adBlueRefills;
        }
        if ((e.Flagi1 & flag1::GapBegin) && !(e.Flagi1 & flag1::GapEnd))
            gapStart = e.Czas;
        else if ((e.Flagi1 & flag1::GapEnd) && gapStart >= 0) {
            f.gaps += e.Czas - gapStart;
            gapStart = -1;
        }
    }
    // idling up to the range's end when no class mark ends it there
    if (held >= 0 && std::size_t(held) != last && ev[std::size_t(held)].Obroty >= 1
        && ev[std::size_t(held)].Obroty <= 899) {
        const EventRecord &h = ev[std::size_t(held)];
        f.idle += z.Czas - h.Czas;
        f.idleCounter += (z.LicznikPaliwa - h.LicznikPaliwa) / 10.0;
        f.idleLevel += std::max(0.0, h.Paliwo - z.Paliwo);
    }
    if (pressStart >= 0)
        press(std::size_t(pressStart), last);
    if (driveStart >= 0)
        drive(std::size_t(driveStart), last);
    f.refuelled += refuelled;
    f.usedLevel += a.Paliwo - z.Paliwo + refuelled;
    if (!f.any)
        f.adBlueStart = adBlueBefore(a);
    f.adBlueEnd = adBlueBefore(z);
    f.adBlueRefilled += refilled;
    f.adBlueUsed += adBlueBefore(a) - adBlueBefore(z) + refilled;
    f.country = !f.any || f.country == country ? country : 0;
    f.any = true;
}

std::string record(std::int32_t sn, int day, const Figures &f, const std::string &group,
                   std::int32_t groupId, const EcoInputs &eco)
{
    std::string r(kRecord, '\0');
    put(r, 0, sn);
    put(r, 4, static_cast<std::int32_t>(day));
    field(r, 0, f.start);
    field(r, 8, f.end);
    field(r, 16, f.driving);
    field(r, 24, f.span);
    field(r, 32, f.home);
    field(r, 40, f.abroad);
    field(r, 56, f.odoStart);
    field(r, 60, f.odoEnd);
    const std::int32_t distance = f.distance;
    field(r, 64, distance);
    field(r, 72, f.fuelStart);
    field(r, 80, f.fuelEnd);
    field(r, 88, f.refuelled);
    field(r, 104, f.drained);
    const double usedLevel = f.usedLevel;
    field(r, 112, usedLevel);
    field(r, 128, usedLevel);
    field(r, 144, f.refuels);
    field(r, 152, f.drains);
    field(r, 160, f.fuelCounterStart / 10.0);
    field(r, 168, f.fuelCounterEnd / 10.0);
    const double usedCounter = f.usedCounter;
    field(r, 176, usedCounter);
    field(r, 200, f.maxAlarmSpeed);
    const std::int64_t minutes = std::llround(f.driving * 1440);
    if (minutes > 0)
        field(r, 204, static_cast<std::int32_t>(std::int64_t(distance) * 60 / minutes / 1000));
    if (distance >= 3000) {
        field(r, 136, usedLevel / (distance / 100000.0));
        field(r, 192, usedCounter / (distance / 100000.0));
    }
    field(r, 208, f.maxRpm);
    field(r, 212, f.rpmAlarms);
    field(r, 216, f.speedAlarms);
    field(r, 220, std::int32_t(100));
    const double span = f.span;
    field(r, 224,
          static_cast<std::int32_t>(span > 0 && f.gaps > 0 ? 100 - std::lround(100 * f.gaps / span)
                                                           : 100));
    field(r, 228, f.powerLosses);
    field(r, 232, f.odoJumps);
    field(r, 236, f.fuelJumps);
    field(r, 240, f.dropouts);
    field(r, 244, f.dropoutSum);
    field(r, 248, f.odoJumpSum);
    field(r, 252, f.fuelJumpSum);
    field(r, 256, f.temperatureAlarms);
    const std::string name = group.substr(0, 40);
    r[kHead + 1032] = static_cast<char>(name.size());
    std::memcpy(r.data() + kHead + 1033, name.data(), name.size());
    field(r, 1088, f.idle);
    field(r, 1096, std::max(0.0, f.driving - f.idle));
    field(r, 1104, f.idleCounter);
    field(r, 1112, usedCounter - f.idleCounter);
    field(r, 1120, f.idleLevel);
    field(r, 1128, usedLevel - f.idleLevel);
    // standing with the ignition on: its time less the driving (where the list says it counts)
    if (eco.standing)
        field(r, 48, std::max(0.0, f.inputs[0].time - f.driving));
    for (std::size_t k = 0; k < f.inputs.size(); ++k) {
        const Figures::Input &in = f.inputs[k];
        const std::size_t at = 264 + 24 * k;
        field(r, at, in.on);
        field(r, at + 4, static_cast<std::int16_t>(in.off));
        field(r, at + 8, in.time);
        field(r, at + 16, in.distance);
        field(r, at + 20, in.fuel);
    }
    std::array<std::int32_t, 4> bandMetres = f.bandMetres;
    reconcile(bandMetres, distance, true);
    for (std::size_t b = 0; b < 4; ++b) {
        field(r, 6988 + 4 * b, f.bandSeconds[b]);
        field(r, 7004 + 4 * b, bandMetres[b]);
    }
    for (std::size_t c = 1; c <= 5; ++c)
        field(r, 7020 + 4 * (c - 1), f.classSeconds[c]);
    field(r, 7056, f.classSeconds[0]);
    field(r, 7040, f.shortPresses);
    field(r, 7044, f.longPresses);
    field(r, 7048, f.shortSeconds);
    field(r, 7052, f.longSeconds);
    field(r, 7060, static_cast<std::int32_t>(f.sum492));
    field(r, 7064, static_cast<std::int32_t>(f.sum494));
    std::array<std::int32_t, 5> driveMetres{};
    for (std::size_t c = 0; c < 5; ++c)
        driveMetres[c] = f.drives[c].distance;
    reconcile(driveMetres, distance, false);
    for (std::size_t c = 0; c < 5; ++c) {
        field(r, 7068 + 12 * c, f.drives[c].count);
        field(r, 7068 + 12 * c + 4, driveMetres[c]);
        field(r, 7068 + 12 * c + 8, f.drives[c].seconds);
    }
    field(r, 7128, f.longDrives);
    field(r, 7132, f.longDriveSeconds);
    field(r, 7136, f.longestDistance);
    field(r, 7140, f.longestSeconds);
    field(r, 7252, f.cruiseDistance);
    field(r, 6920, f.maxSpeed);
    field(r, 6924, std::min(f.homeDistance, distance));
    field(r, 6956, static_cast<std::uint16_t>(static_cast<std::uint32_t>(groupId)));
    field(r, 6960, static_cast<std::uint8_t>(f.country > 0 ? f.country : 0));
    field(r, 7236, static_cast<std::int16_t>(f.adBlueStart));
    field(r, 7238, static_cast<std::int16_t>(f.adBlueEnd));
    field(r, 7240, static_cast<std::int16_t>(f.adBlueRefilled));
    field(r, 7242, static_cast<std::int16_t>(f.adBlueUsed));
    field(r, 7244, static_cast<std::int16_t>(f.adBlueRefills));
    field(r, 7246, static_cast<std::uint16_t>(static_cast<std::uint32_t>(groupId) >> 16));
    for (std::size_t i = 0; i < f.refuelEvents.size() && i < 4; ++i) {
        const EventRecord &e = *f.refuelEvents[i];
        field(r, 7144 + 16 * i, e.Czas);
        field(r, 7144 + 16 * i + 8, e.Licznik2);
        field(r, 7144 + 16 * i + 12, static_cast<std::int16_t>(std::lround(e.ZmianaPaliwa * 10)));
    }
    return r;
}

// Each driver of the day (the driver at the wheel, driverAtWheel: the first identifier word, the
// second over a co-driver's turns) in the order met, with the figures of his runs: a run starts at
// an event of his and ends at the first event of another (or of none), which it includes, so the
// interval up to the change is his.
std::vector<std::pair<std::int32_t, Figures>> driverFigures(const std::vector<EventRecord> &ev,
                                                            const DayTruth &truth,
                                                            const std::vector<bool> &driving,
                                                            const EcoInputs &eco)
{
    std::vector<std::pair<std::int32_t, Figures>> out;
    std::vector<std::int32_t> atWheel(ev.size());
    for (std::size_t k = 0; k < ev.size(); ++k)
        atWheel[k] = driverAtWheel(truth, ev[k]);
    std::size_t i = 0;
    while (i < ev.size()) {
        const std::int32_t id = atWheel[i];
        std::size_t j = i + 1;
        while (j < ev.size() && atWheel[j] == id)
            ++j;
        if (id > 0) {
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const auto &d) { return d.first == id; });
            if (it == out.end())
                it = out.insert(out.end(), {id, Figures{}});
            addRange(it->second, ev, driving, i, std::min(j, ev.size() - 1), eco);
        }
        i = j;
    }
    return out;
}

Answer dailySums(CommandContext &ctx)
{
    const std::vector<std::int32_t> sns = numberList(ctx, "SN");
    const auto [first, last] = dayRange(ctx);
    const bool wholeOnly = ctx.request.tag("SUMYD").has_value();
    // the period statistics: one whole-vehicle sum over every day of the period (day 0)
    const bool period = !wholeOnly && !ctx.request.tag("STATK") && ctx.request.tag("STAT");
    Backend &b = ctx.backend;
    const std::optional<Account> &account = ctx.account;
    const int today = dayNumber(ctx.now);
    Deflater z(1);
    std::size_t count = 0;
    for (const std::int32_t sn : sns) {
        const VehicleSpec *v = b.fleet().bySn(sn);
        if (!v || (account && !account->seesVehicle(sn)))
            continue;
        if (period) {
            // the period's events: from OKRESOD up to, not including, OKRESDO
            const double from = ctx.requiredDate("OKRESOD"), to = ctx.requiredDate("OKRESDO");
            std::vector<EventRecord> ev;
            for (int d = std::max(first, FleetModel::kStartDay); d <= std::min(last, today); ++d)
                for (const EventRecord &e : b.fleet().day(v->index, d)->events)
                    if (e.Czas <= ctx.now && e.Czas >= from && e.Czas < to)
                        ev.push_back(e);
            if (ev.empty())
                continue;
            std::string out;
            const std::int32_t len = kRecord;
            out.append(reinterpret_cast<const char *>(&len), 4);
            out += wholeDaySum(*v, 0, ev);
            ++count;
            z.add(out);
            continue;
        }
        for (int d = std::max(first, FleetModel::kStartDay); d <= std::min(last, today); ++d) {
            const auto day = b.fleet().day(v->index, d);
            std::vector<EventRecord> ev;
            for (const EventRecord &e : day->events)
                if (e.Czas <= ctx.now)
                    ev.push_back(e);
            if (ev.empty())
                continue;
            const std::vector<bool> driving = driveStateAfter(ev);
            const EcoInputs eco = ecoInputsOf(*v);
            Figures f;
            addRange(f, ev, driving, 0, ev.size() - 1, eco);
            std::string out;
            const auto append = [&](const std::string &r) {
                const std::int32_t len = kRecord;
                out.append(reinterpret_cast<const char *>(&len), 4);
                out += r;
                ++count;
            };
            // A tour through the night goes on past midnight: the day's sum of the vehicle and of
            // the driver at the wheel at its last event end at the next day's first position, as
            // the stretch does; time, distance and fuel stay the day's own.
            double nightEnd = 0;
            std::int32_t nightDriver = 0;
            if (day->truth.night && d < today) {
                for (const EventRecord &e : b.fleet().day(v->index, d + 1)->events)
                    if (e.Czas <= ctx.now) {
                        nightEnd = e.Czas;
                        break;
                    }
                nightDriver = driverAtWheel(day->truth, ev.back());
            }
            if (nightEnd > f.end)
                f.end = nightEnd;
            append(record(sn, d, f, "ALL", 0, eco));
            if (!wholeOnly)
                for (auto [id, df] : driverFigures(ev, day->truth, driving, eco)) {
                    if (id == nightDriver && nightEnd > df.end)
                        df.end = nightEnd;
                    // a crew may drive another vehicle of the fleet than its own
                    std::string name = std::to_string(id);
                    for (const VehicleSpec &owner : b.fleet().vehicles())
                        for (const DriverSpec &k : owner.drivers)
                            if (k.id == id)
                                name = toCp1250Field(k.name, 40);
                    append(record(sn, d, df, name, id, eco));
                }
            z.add(out);
        }
    }
    Answer a;
    a.body = z.finish();
    a.note = std::to_string(count) + " sum";
    return a;
}

} // namespace

std::string wholeDaySum(const VehicleSpec &v, int day, const std::vector<EventRecord> &events)
{
    if (events.empty())
        return {};
    const std::vector<bool> driving = driveStateAfter(events);
    const EcoInputs eco = ecoInputsOf(v);
    Figures f;
    addRange(f, events, driving, 0, events.size() - 1, eco);
    return record(v.sn, day, f, "ALL", 0, eco);
}

void registerDailySumCommands(CommandTable &table)
{
    table.add("GetEVSumyDzienne3", dailySums);
}

} // namespace fleetsim
