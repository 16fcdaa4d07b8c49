/*
 * Simulates the fleet's fuel tanks as a chain of days. planDay works out one day's fuelings and
 * deliveries from the state at its start and hashes of the seed, and stateAt strings those days
 * together from the first one and keeps each start state. truth, levelAt and generate plan their
 * days again from such a state, so the fuelings, the tank levels and the device's events agree
 * without being stored. dispenserInvoices turns the deliveries into table records. Amounts are in
 * tenths of a litre, times in days with the second as a fraction.
 */
#include "fleetsim/Dispensers.h"

#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fleetsim {

namespace {

// Times are doubles counting days, so one second is this fraction of a day.
constexpr double kDispSecond = 1.0 / 86400.0;
// Each tag gives its own stream of hashes, so that the visit and the fueling of the same vehicle
// on the same day do not draw the same number.
constexpr std::uint64_t kDispTagStart = 0xD15E0001, kDispTagVisit = 0xD15E0002,
                        kDispTagFueling = 0xD15E0003, kDispTagDelivery = 0xD15E0004;
constexpr std::uint8_t kDispHomeCountry = 36;
// Fuelings of a window at most (a window lasts a few hours at most then).
constexpr int kDispMaxPerWindow = 24;
// The pump gives this many tenths of a litre a second (60 L a minute).
constexpr int kDispPumpTenthsPerSecond = 10;
// The windows' starts (seconds of the day), the device's own reports (heartbeats) outside them.
constexpr int kDispMorning = 5 * 3600, kDispAfternoon = 15 * 3600;
// Kept in ascending order, 00:05 and 12:45: generate walks them with one index that only moves
// forward.
constexpr int kDispHeartbeats[] = {5 * 60, 12 * 3600 + 45 * 60};

// The top 53 bits of the hash divided by 2^53, which a double holds exactly: at least 0 and below
// 1.
double dispUnit(std::uint64_t h)
{
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// Small letters for A-Z (a driver who types the vehicle's name in small letters).
std::string dispLowerAscii(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

// The state at the start of a day. Whatever one day must hand to the next has to be in here, as
// planDay sees nothing else of the past.
struct DispenserModel::DayState
{
    std::int32_t level = 0;   // tenths
    std::int32_t counter = 0; // LP, tenths
    bool runDry = false;      // no delivery until the tank is empty
    bool dryDelivery = false; // the tank ran dry: a delivery from empty on the next working day
    bool counterWasReset = false; // the pump counter's one restart is behind
};

// A fueling with its times also as whole seconds, so that a following one can begin at exactly the
// second this one ends.
struct DispenserModel::Planned
{
    DispenserFuelingTruth f;
    int startSecond = 0, endSecond = 0; // of the day: the times are whole seconds
};

// 0 means that the vehicle has no key. Only indexes divisible by three get one: index 6 gives
// kVehicleKeyBase + 6, index 7 gives 0.
std::int32_t vehicleKeyOf(const VehicleSpec &v)
{
    if (v.kind == VehicleKind::Farm || v.kind == VehicleKind::Dispenser || v.index % 3 != 0)
        return 0;
    return kVehicleKeyBase + v.index;
}

// Takes the odometer of the day's last event up to the moment, or the one at the day's start when
// there is no event yet. Metres are cut to whole kilometres: 123,999 m gives 123.
std::int64_t vehicleOdometerKmAt(const FleetModel &fleet, int vi, double when)
{
    std::vector<EventRecord> ev;
    fleet.events(vi, std::floor(when), when, when, ev);
    const std::int64_t m = ev.empty() ? fleet.odometerAtDayStart(vi, dayNumber(when))
                                      : ev.back().Licznik2;
    return m / 1000;
}

// Keeps copies of the vehicles that can refuel here, without farms and dispensers. A position in
// m_fleet may therefore differ from the vehicle's index; the position decides which dispenser
// serves it, the index goes into hashes and results. With nobody to serve there are no dispensers
// at all.
DispenserModel::DispenserModel(std::uint32_t seed, const std::vector<VehicleSpec> &fleet,
                               int firstIndex)
    : m_seed(seed)
{
    for (const VehicleSpec &v : fleet)
        if (v.kind != VehicleKind::Farm && v.kind != VehicleKind::Dispenser)
            m_fleet.push_back(v);
    if (m_fleet.empty())
        return;
    const int n = static_cast<int>(m_fleet.size()) >= kTwoDispensersFrom ? 2 : 1;
    for (int k = 0; k < n; ++k) {
        // the yard of the home town of the first vehicle it serves
        const VehicleSpec &home = m_fleet[static_cast<std::size_t>(k)];
        VehicleSpec d;
        d.index = firstIndex + k;
        d.id = kDispenserFirstId + k;
        d.sn = kDispenserFirstSn + k;
        d.kind = VehicleKind::Dispenser;
        d.homeTown = home.homeTown;
        d.depotLat = home.depotLat;
        d.depotLon = home.depotLon;
        const std::string town = towns()[static_cast<std::size_t>(home.homeTown)].name;
        d.name = "Dystrybutor " + town + (k > 0 ? " " + std::to_string(k + 1) : std::string());
        d.code = "0000";
        d.make = "Dystrybutor";
        d.model = "Zbiornik " + std::to_string(kDispenserCapacityL[k]) + " l";
        d.type = "Dystrybutor paliwa";
        d.category = "Dystrybutory";
        d.branch = "Oddział " + town; // UTF-8
        d.tankLitres = kDispenserCapacityL[k];
        d.engineType = 1;
        d.voltageOn = d.voltageOff = 24.0;
        m_dispensers.push_back(std::move(d));
    }
    m_states.resize(m_dispensers.size());
}

// Defined here, where DayState is complete, as destroying m_states needs the full type.
DispenserModel::~DispenserModel() = default;

std::int32_t DispenserModel::capacityL(int k) const
{
    return kDispenserCapacityL[k];
}

// Falls 770 to 783 days after the start day: a remainder of 5 gives kStartDay + 775. The last hash
// argument, 1, keeps the draw apart from the counter's first value in stateAt, which uses the same
// tag.
int DispenserModel::counterResetDay(int k) const
{
    return FleetModel::kStartDay + 770
           + static_cast<int>(simulationHash(m_seed, kDispTagStart, static_cast<std::uint64_t>(k), 1)
                              % 14);
}

// Depends only on the seed, the dispenser, the day and the start state, so planning a day again
// gives the same result. Fuelings and deliveries are appended in time order; end is the running
// state throughout and finishes as the next day's start. The odometer is left for truth to fill
// in, since it needs the fleet.
void DispenserModel::planDay(int k, int day, const DayState &start, std::vector<Planned> &fuelings,
                             std::vector<DispenserDeliveryTruth> &deliveries, DayState &end) const
{
    const VehicleSpec &disp = m_dispensers[static_cast<std::size_t>(k)];
    const std::int32_t cap = capacityL(k) * 10;
    // Copied before the early return, so that a closed day hands its state on unchanged.
    end = start;
    if (day < FleetModel::kStartDay || dayOfWeekMonday1(day) == 7)
        return; // the yard is closed on Sundays
    const std::uint64_t dayHash
            = simulationHash(m_seed, kDispTagDelivery, static_cast<std::uint64_t>(k),
                             static_cast<std::uint64_t>(day));
    // a low tank is filled up this morning, or left to run dry first (a third of the times)
    bool fillUp = false;
    // Decided once for each low tank: one already left to run dry, or waiting for its delivery, is
    // not drawn again the next morning.
    if (!end.runDry && !end.dryDelivery && end.level < kDeliveryBelowShare * cap) {
        if (dayHash % 3 == 0)
            end.runDry = true;
        else
            fillUp = true;
    }
    // who comes: each vehicle of the dispenser on about a third of the days, in the morning or
    // in the afternoon
    const int n = static_cast<int>(m_dispensers.size());
    // Pairs of a hash and a position in m_fleet. Sorting them by the hash gives an arrival order
    // that is mixed but the same on every run.
    std::vector<std::pair<std::uint64_t, int>> windows[2];
    for (std::size_t i = 0; i < m_fleet.size(); ++i) {
        const VehicleSpec &v = m_fleet[i];
        // With two dispensers the even positions go to the first and the odd ones to the second. A
        // vehicle without drivers has to stay out, because the driver is picked modulo their
        // number.
        if (static_cast<int>(i) % n != k || v.drivers.empty())
            continue;
        const std::uint64_t h
                = simulationHash(m_seed, kDispTagVisit, static_cast<std::uint64_t>(v.index),
                                 static_cast<std::uint64_t>(day));
        if (dispUnit(h) >= 0.3)
            continue;
        // Bit 7 picks the window. dispUnit drops the lowest 11 bits, so this choice does not hang
        // on the draw that decided the visit.
        auto &w = windows[(h >> 7) & 1];
        if (static_cast<int>(w.size()) < kDispMaxPerWindow)
            w.emplace_back(h >> 20, static_cast<int>(i));
    }
    // Fills the tank and records it. After running dry the tank gets a fixed share of its
    // capacity, rounded to whole litres, and the level is set rather than added to, as it is 0 by
    // then; otherwise it gets what is missing to full.
    const auto delivery = [&](double t) {
        DispenserDeliveryTruth d;
        d.dispenser = disp.index;
        d.time = t;
        if (end.dryDelivery) {
            d.full = false;
            d.tenths = static_cast<std::int32_t>(std::lround(kFromEmptyShare * cap / 10.0)) * 10;
            end.level = d.tenths;
            end.dryDelivery = false;
        } else {
            d.full = true;
            d.tenths = cap - end.level;
            end.level = cap;
        }
        d.levelAfter = end.level;
        // Tenths of a litre times a price in hundredths per litre, divided by ten; the added 5
        // rounds to the nearest hundredth. The product is taken in 64 bits so that a large tank
        // cannot overflow it.
        d.costHundredths = (static_cast<std::int64_t>(d.tenths) * kDeliveryPricePln + 5) / 10;
        if (d.tenths > 0)
            deliveries.push_back(d);
    };
    for (int w = 0; w < 2; ++w) {
        // The delivery comes between the windows: the morning still draws on the low tank, and a
        // full delivery replaces what the morning took as well.
        if (w == 1 && (fillUp || end.dryDelivery))
            delivery(day + kDeliveryHour * 3600 * kDispSecond);
        auto &list = windows[w];
        std::sort(list.begin(), list.end());
        int cursor = w == 0 ? kDispMorning : kDispAfternoon; // seconds of the day
        // Starts anew in each window, so the first driver of the afternoon cannot close the last
        // fueling of the morning.
        std::size_t previous = SIZE_MAX; // the window's last fueling so far
        for (const auto &[order, i] : list) {
            const VehicleSpec &v = m_fleet[static_cast<std::size_t>(i)];
            const std::uint64_t h
                    = simulationHash(m_seed, kDispTagFueling, static_cast<std::uint64_t>(v.index),
                                     static_cast<std::uint64_t>(day));
            // In tenths of a litre: 150 to 400 L for a truck, 30 to 70 L for a van, 25 to 50 L for
            // the others.
            std::int32_t want = 0;
            switch (v.kind) {
            case VehicleKind::Truck:
                want = 1500 + static_cast<std::int32_t>(h % 2501);
                break;
            case VehicleKind::Van:
                want = 300 + static_cast<std::int32_t>(h % 401);
                break;
            default:
                want = 250 + static_cast<std::int32_t>(h % 251);
                break;
            }
            // The last driver gets what is left: wanting 1800 with 700 in the tank gives 700, and
            // those after him find it empty.
            const std::int32_t tenths = std::min(want, end.level);
            if (tenths <= 0)
                continue; // the tank is dry: nobody pumps
            Planned p;
            DispenserFuelingTruth &f = p.f;
            f.dispenser = disp.index;
            f.vehicleIndex = v.index;
            f.driverKey = v.drivers[(h >> 12) % v.drivers.size()].id;
            // Eight equal cases: 0 to 2 the vehicle's key, 3 and 4 the plate, 5 name and plate, 6
            // and 7 the name. A vehicle without a key types its name in cases 0 to 2 too.
            const std::uint64_t mode = (h >> 16) % 8;
            if (vehicleKeyOf(v) != 0 && mode < 3)
                f.how = KeypadVehicle::Key;
            else if (mode == 3 || mode == 4)
                f.how = KeypadVehicle::Plate;
            else if (mode == 5)
                f.how = KeypadVehicle::NameAndPlate;
            else
                f.how = KeypadVehicle::Name;
            // For NameAndPlate only the plate is kept here, by the last branch; generate takes the
            // name from the fleet.
            if (f.how == KeypadVehicle::Key)
                f.vehicleKey = vehicleKeyOf(v);
            else if (f.how == KeypadVehicle::Name)
                // typed as it is written, or all in small letters
                f.keyedVehicle = (h >> 20) & 1 ? dispLowerAscii(v.name) : v.name;
            else
                f.keyedVehicle = v.plate;
            f.odometerKeyed = (h >> 24) % 4 != 0;
            // the next driver steps up while the previous one still holds his key: his key
            // closes the previous fueling
            const bool joins = previous != SIZE_MAX
                               && fuelings[previous].f.driverKey != f.driverKey
                               && (h >> 28) % 4 == 0;
            // A joined fueling starts at the very second the previous one ends, which generate
            // relies on to let one event serve both. Otherwise 60 to 299 seconds pass in between.
            p.startSecond = joins ? fuelings[previous].endSecond
                                  : cursor + 60 + static_cast<int>((h >> 32) % 240);
            if (joins)
                fuelings[previous].f.closedByNext = true;
            // Rounded up to whole seconds: 1234 tenths take 124.
            const int pumpSeconds = (tenths + kDispPumpTenthsPerSecond - 1) / kDispPumpTenthsPerSecond;
            // 60 seconds at the keypad, the pumping, then 20 until the key is gone; generate
            // counts with the same 60 and 20. The longest fueling with its wait is 299 + 480 = 779
            // seconds, so 24 of them last 18,696: the morning ends by 10:12, ahead of the 12:45
            // report, and the afternoon by 20:12, within the day.
            p.endSecond = p.startSecond + 60 + pumpSeconds + 20;
            f.start = day + p.startSecond * kDispSecond;
            f.end = day + p.endSecond * kDispSecond;
            f.tenths = tenths;
            f.counterStart = end.counter;
            // the pump counter's one restart: from 0 as the pump starts, from the reset day on
            if (!end.counterWasReset && day >= counterResetDay(k)) {
                // counterStart keeps the old reading, so this fueling ends below its start: from
                // 912340, with 500 pumped, counterEnd is 500. The flag travels on in the day
                // state, which makes the restart happen once.
                end.counterWasReset = true;
                f.counterReset = true;
                end.counter = 0;
            }
            end.counter += tenths;
            f.counterEnd = end.counter;
            end.level -= tenths;
            f.levelAfter = end.level;
            cursor = p.endSecond;
            fuelings.push_back(std::move(p));
            previous = fuelings.size() - 1;
        }
    }
    // Checked after both windows, so the delivery from empty waits for the next working day even
    // when the tank ran dry in the morning.
    if (end.runDry && end.level == 0) {
        end.runDry = false;
        end.dryDelivery = true;
    }
}

// Extends the kept states day by day as far as needed, so the first request for a late day plans
// all the days before it. The lock covers the whole growth, and the state is returned as a copy
// because another thread may make the vector move. A day before the start day gives the first
// state.
DispenserModel::DayState DispenserModel::stateAt(int k, int day) const
{
    std::lock_guard lock(m_mutex);
    auto &states = m_states[static_cast<std::size_t>(k)];
    if (states.empty()) {
        DayState s;
        s.level = capacityL(k) * 10;
        // The tank starts full and the counter between 10,000.0 and 99,999.9 litres, like a pump
        // already in use.
        s.counter = 100000
                    + static_cast<std::int32_t>(
                            simulationHash(m_seed, kDispTagStart, static_cast<std::uint64_t>(k))
                            % 900000);
        states.push_back(s);
    }
    const int index = std::max(0, day - FleetModel::kStartDay);
    std::vector<Planned> f;
    std::vector<DispenserDeliveryTruth> d;
    // The state at position i belongs to kStartDay + i. With one state kept, this plans kStartDay
    // itself and appends the start of the day after; the planned fuelings and deliveries are
    // dropped.
    while (static_cast<int>(states.size()) <= index) {
        DayState next;
        f.clear();
        d.clear();
        planDay(k, FleetModel::kStartDay + static_cast<int>(states.size()) - 1, states.back(), f,
                d, next);
        states.push_back(next);
    }
    return states[static_cast<std::size_t>(index)];
}

// Days before the start day are cut off, and an unknown dispenser or an empty range gives an empty
// result. stateAt is asked for the first day only; the loop then carries the state on itself, so
// the lock is not held while the fleet is asked for odometers.
DispenserTruth DispenserModel::truth(const FleetModel &fleet, int k, int firstDay,
                                     int lastDay) const
{
    DispenserTruth t;
    firstDay = std::max(firstDay, FleetModel::kStartDay);
    if (k < 0 || k >= static_cast<int>(m_dispensers.size()) || lastDay < firstDay)
        return t;
    DayState s = stateAt(k, firstDay);
    // The level at midnight of the first day comes first, so that the level curve has a value
    // before the first change.
    t.levels.push_back({static_cast<double>(firstDay), s.level});
    for (int day = firstDay; day <= lastDay; ++day) {
        std::vector<Planned> f;
        std::vector<DispenserDeliveryTruth> d;
        DayState next;
        planDay(k, day, s, f, d, next);
        s = next;
        std::size_t di = 0;
        for (Planned &p : f) {
            // Merges the deliveries in before the fuelings they precede, which keeps the levels in
            // time order.
            while (di < d.size() && d[di].time < p.f.start) {
                t.levels.push_back({d[di].time, d[di].levelAfter});
                t.deliveries.push_back(d[di++]);
            }
            p.f.odometerKm = vehicleOdometerKmAt(fleet, p.f.vehicleIndex, p.f.start);
            t.levels.push_back({p.f.end, p.f.levelAfter});
            t.fuelings.push_back(std::move(p.f));
        }
        // Deliveries after the day's last fueling, or on a day when nobody came.
        for (; di < d.size(); ++di) {
            t.levels.push_back({d[di].time, d[di].levelAfter});
            t.deliveries.push_back(d[di]);
        }
    }
    return t;
}

// A fueling counts from its end, so while the pump runs this still gives the level before it. A
// change at exactly the given moment counts.
std::int32_t DispenserModel::levelAt(int k, double when) const
{
    const int day = dayNumber(when);
    if (k < 0 || k >= static_cast<int>(m_dispensers.size()))
        return 0;
    const DayState s = stateAt(k, day);
    std::vector<Planned> f;
    std::vector<DispenserDeliveryTruth> d;
    DayState next;
    planDay(k, day, s, f, d, next);
    // the changes of the day up to the moment, in time order
    std::vector<TankLevel> changes;
    for (const Planned &p : f)
        changes.push_back({p.f.end, p.f.levelAfter});
    for (const DispenserDeliveryTruth &x : d)
        changes.push_back({x.time, x.levelAfter});
    std::sort(changes.begin(), changes.end(),
              [](const TankLevel &a, const TankLevel &b) { return a.time < b.time; });
    std::int32_t level = s.level;
    for (const TankLevel &c : changes)
        if (c.time <= when)
            level = c.tenths;
    return level;
}

// Writes the day as the device would report it: the key, the keypad entries, the counter half way
// and at the pump's end, and the key taken away, with the device's own reports in between. Events
// are appended in time order, which add depends on. For an unknown dispenser or a day before the
// start the result is an empty day, not null.
std::shared_ptr<VehicleDay> DispenserModel::generate(const FleetModel &fleet, int k, int day) const
{
    auto vd = std::make_shared<VehicleDay>();
    if (day < FleetModel::kStartDay || k < 0 || k >= static_cast<int>(m_dispensers.size()))
        return vd;
    const VehicleSpec &disp = m_dispensers[static_cast<std::size_t>(k)];
    const DispenserTruth t = truth(fleet, k, day, day);
    const DayState s = stateAt(k, day);
    std::vector<EventRecord> &ev = vd->events;
    std::int32_t counter = s.counter;
    // Each event covers the time since the one before it, and a change of either key marks it. The
    // returned reference holds only until the next add, which may move the vector.
    const auto add = [&](double when, std::int32_t driver, std::int32_t vehicle,
                         std::int32_t lp) -> EventRecord & {
        EventRecord e;
        e.SN = disp.sn;
        e.Czas = when;
        e.CzasOd = ev.empty() ? when : ev.back().Czas;
        e.CzasDo = when;
        e.Szerokosc = disp.depotLat;
        e.Dlugosc = disp.depotLon;
        e.GPS = 95;
        e.Id[0] = driver;
        e.Id[1] = vehicle;
        e.Flagi1 = flag1::HomeCountry;
        if (!ev.empty() && (ev.back().Id[0] != driver || ev.back().Id[1] != vehicle))
            e.Flagi1 |= flag1::IdChange;
        e.CKR = kDispHomeCountry;
        e.LicznikPaliwa = lp;
        e.NapiecieVM = disp.voltageOn;
        e.NapiecieVR = disp.voltageOn;
        ev.push_back(e);
        return ev.back();
    };
    const auto coded = [](EventRecord &e, std::int32_t code, const std::string &utf8) {
        e.Flagi1 |= flag1::Coded;
        e.KodZdarzenia = code;
        e.TekstZdarzenia = toCp1250(utf8);
    };
    const auto heartbeat = [&](double when) {
        EventRecord &e = add(when, 0, 0, counter);
        e.Flagi1 |= flag1::Periodic;
    };
    std::size_t hb = 0;
    // Called before every fueling and once at the day's end. The shared index makes each report
    // appear once and in its place among the fuelings; on a Sunday the last call writes both.
    const auto heartbeatsUpTo = [&](double when) {
        while (hb < std::size(kDispHeartbeats) && day + kDispHeartbeats[hb] * kDispSecond <= when)
            heartbeat(day + kDispHeartbeats[hb++] * kDispSecond);
    };
    for (std::size_t i = 0; i < t.fuelings.size(); ++i) {
        const DispenserFuelingTruth &f = t.fuelings[i];
        heartbeatsUpTo(f.start);
        // whole seconds of the day, so that every event time writes as the second it is
        const auto second = [&](double when) {
            // Rounded, not cut: a fraction of a day read back may come out as 18059.9999 seconds,
            // which has to be 18060.
            return static_cast<int>(std::llround((when - day) * 86400.0));
        };
        const auto at = [&](int sec) { return day + sec * kDispSecond; };
        const int startSecond = second(f.start), endSecond = second(f.end);
        const double s0 = at(startSecond);
        // the key (and the vehicle's key) presented: opens the fueling, unless it is already the
        // closing event of the previous one, which carries this driver's key
        if (ev.empty() || ev.back().Czas != s0)
            add(s0, f.driverKey, f.vehicleKey, f.counterStart);
        int itemSecond = startSecond;
        const auto item = [&](std::int32_t code, const std::string &text) {
            // Entries follow at 15, 30 and at most 45 seconds, before the pump starts at 60. A
            // fourth one would meet the pump's start.
            itemSecond += 15;
            coded(add(at(itemSecond), f.driverKey, f.vehicleKey, f.counterStart), code, text);
        };
        if (f.how == KeypadVehicle::Name)
            item(kKeypadVehicleCode, f.keyedVehicle);
        else if (f.how == KeypadVehicle::Plate)
            item(kKeypadPlateCode, f.keyedVehicle);
        else if (f.how == KeypadVehicle::NameAndPlate) {
            // Relies on a vehicle's index being its position in the fleet's list.
            item(kKeypadVehicleCode, fleet.vehicles()[static_cast<std::size_t>(f.vehicleIndex)].name);
            item(kKeypadPlateCode, f.keyedVehicle);
        }
        if (f.odometerKeyed)
            item(kKeypadOdometerCode, "[" + std::to_string(f.odometerKm) + "]");
        // the pump runs: half way and at its end
        const int pumpEnd = endSecond - 20, pumpStart = startSecond + 60;
        // Counted back from the end, so that it also holds when the counter restarted: with 500
        // pumped from 0 it gives 250, where counting on from counterStart would carry the old
        // reading along.
        add(at((pumpStart + pumpEnd) / 2), f.driverKey, f.vehicleKey,
            f.counterEnd - (f.tenths - f.tenths / 2));
        add(at(pumpEnd), f.driverKey, f.vehicleKey, f.counterEnd);
        // Kept for the device's own reports, which repeat the last reading.
        counter = f.counterEnd;
        // the key taken away, or the next driver's key
        if (f.closedByNext && i + 1 < t.fuelings.size()) {
            // This event closes the fueling with the next driver's key and is at the same time the
            // opening of his, which the loop then does not add again.
            const DispenserFuelingTruth &n = t.fuelings[i + 1];
            add(at(endSecond), n.driverKey, n.vehicleKey, f.counterEnd);
        } else {
            add(at(endSecond), 0, 0, f.counterEnd);
        }
    }
    heartbeatsUpTo(day + 1.0 - kDispSecond);
    return vd;
}

// Gives one record for each delivery between from and to, but none later than now. Vehicles of the
// list that are not dispensers are passed over.
std::vector<StoredRecord> dispenserInvoices(const FleetModel &fleet,
                                            const std::vector<int> &vehicles, double from,
                                            double to, double now)
{
    std::vector<StoredRecord> out;
    const DispenserModel *m = fleet.dispensers();
    const double last = std::min(to, now);
    if (!m || last < from)
        return out;
    for (int vi : vehicles) {
        const int k = fleet.dispenserNumber(vi);
        if (k < 0)
            continue;
        const VehicleSpec &d = fleet.vehicles()[static_cast<std::size_t>(vi)];
        const DispenserTruth t = m->truth(fleet, k, dayNumber(from), dayNumber(last));
        for (const DispenserDeliveryTruth &x : t.deliveries) {
            // truth answers for whole days, so the first and the last day may hold deliveries
            // outside the range.
            if (x.time < from || x.time > last)
                continue;
            StoredRecord rec;
            rec.sn = d.sn;
            rec.data = x.time;
            // At most one delivery a day is planned for a dispenser, so its serial number and the
            // delivery's time tell the records apart.
            rec.name = std::to_string(d.sn) + ";" + tableDate(x.time);
            // litres with hundredths: tenths × 10
            const std::int64_t hundredths = static_cast<std::int64_t>(x.tenths) * 10;
            const auto line = [](std::string_view tag, const std::string &value) {
                return fieldLine(tag, value, 1);
            };
            rec.lines = {
                    line("SN", std::to_string(d.sn)),
                    line("DATA", tableDate(x.time)),
                    line("NAZWA", rec.name),
                    line("D_ZD", tableDate(x.time)),
                    line("I_L", std::to_string(hundredths / 100)),
                    line("I_LS", std::to_string(hundredths % 100)),
                    line("I_LKM", "0"),
                    line("I_LPL", "0"),
                    line("I_PPL", std::to_string(x.levelAfter)),
                    line("S_ADR", ""),
                    line("S_INF", toCp1250Field("Dostawa paliwa", 64)),
                    line("I_KST", std::to_string(x.costHundredths)),
                    line("S_WAL", "PLN"),
                    line("S_PAL", "ON"),
                    line("I_TKP", x.full ? "1" : "2"),
            };
            out.push_back(std::move(rec));
        }
    }
    return out;
}

} // namespace fleetsim
