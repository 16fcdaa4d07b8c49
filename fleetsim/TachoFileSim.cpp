#include "fleetsim/TachoFileSim.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace fleetsim {

namespace {

constexpr double kTachoHour = 1.0 / 24;
constexpr int kTachoUnixDay = 25569; // 1970-01-01 as a day number
constexpr std::int64_t kTachoNever = std::numeric_limits<std::int64_t>::max();

int lastSundayOf(int year, int month)
{
    int day = dayNumber(dateTimeFrom(year, month + 1, 1)) - 1;
    while (dayOfWeekMonday1(day) != 7)
        --day;
    return day;
}

std::int64_t utcSecondOf(double local)
{
    return std::llround(utcFromPolishTime(local) * 86400.0);
}

double localOfUtcSecond(std::int64_t second)
{
    return polishTimeFromUtc(static_cast<double>(second) / 86400.0);
}

std::uint32_t timeRealOfSecond(std::int64_t second)
{
    return static_cast<std::uint32_t>(second - std::int64_t(kTachoUnixDay) * 86400);
}

std::uint64_t tachoHash(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0)
{
    std::uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) ^ (c << 17);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A change of the truck's timeline at its UTC second.
struct UtcChange
{
    std::int64_t second = 0;
    ActivityChange change;
};

// The truck's timeline around the UTC days, as one: the day plans' changes (a tour through the
// night carries its own past midnight, so a later plan only adds what comes after it).
std::vector<UtcChange> truckTimeline(const FleetModel &fleet, int vi, int firstDay, int lastDay)
{
    std::vector<UtcChange> out;
    double last = -1;
    for (int d = firstDay - 1; d <= lastDay + 1; ++d)
        for (const ActivityChange &c : fleet.activityTimeline(vi, d))
            if (c.time > last) {
                out.push_back({utcSecondOf(c.time), c});
                last = c.time;
            }
    return out;
}

// The card holder's timeline around the UTC days: each day's changes of the truck he drove that
// day (the relief driver's Friday on the truck he relieves), as one; a day off adds nothing, so
// his card stays out from the day before.
std::vector<UtcChange> holderTimeline(const FleetModel &fleet, std::int32_t holder, int firstDay,
                                      int lastDay)
{
    std::vector<UtcChange> out;
    double last = -1;
    for (int d = firstDay - 1; d <= lastDay + 1; ++d)
        for (const ActivityChange &c : fleet.activityTimelineOfDriver(holder, d))
            if (c.time > last) {
                out.push_back({utcSecondOf(c.time), c});
                last = c.time;
            }
    return out;
}

// The truck the card's holder drove on the local day of a UTC second: the one he relieves on a
// relief day, the card's own truck `vi` otherwise (and on a day off).
int truckOfHolder(const FleetModel &fleet, int vi, std::int32_t holder, std::int64_t utcSecond)
{
    const int day = dayNumber(localOfUtcSecond(utcSecond));
    const std::vector<DriverStint> s = fleet.driverStints(holder, day, day);
    return s.empty() ? vi : s.front().vehicleIndex;
}

// What a driver's card slot records at a change of the timeline (nullptr: before its start, no
// card in): the driver drives, works and rests; the co-driver is available beside him.
TachoActivityChange slotState(const ActivityChange *c, int driver)
{
    TachoActivityChange s;
    s.slot = driver;
    s.cardIn = c && (driver == 0 ? c->driverOn : c->coDriverOn);
    if (s.cardIn) {
        s.activity = driver == 0 ? c->activity1 : 1;
        s.crew = c->coDriverOn;
    } else {
        // the time without his card he enters as rest when he inserts it again: a known
        // activity (the status bit of a withdrawn card)
        s.crew = true;
    }
    return s;
}

bool sameState(const TachoActivityChange &a, const TachoActivityChange &b)
{
    return a.activity == b.activity && a.slot == b.slot && a.crew == b.crew && a.cardIn == b.cardIn;
}

std::vector<TachoActivityChange> slotDay(const std::vector<UtcChange> &timeline, int driver,
                                         int day)
{
    const std::int64_t d0 = std::int64_t(day) * 86400;
    std::vector<TachoActivityChange> out;
    auto put = [&out](int minute, TachoActivityChange s) {
        // the last change of a minute holds it
        if (!out.empty() && out.back().minute == minute)
            out.pop_back();
        if (!out.empty() && sameState(out.back(), s))
            return;
        s.minute = minute;
        out.push_back(s);
    };
    const ActivityChange *current = nullptr;
    std::size_t i = 0;
    for (; i < timeline.size() && timeline[i].second < d0 + 60; ++i)
        current = &timeline[i].change;
    put(0, slotState(current, driver));
    for (; i < timeline.size() && timeline[i].second < d0 + 86400; ++i)
        put(static_cast<int>((timeline[i].second - d0) / 60),
            slotState(&timeline[i].change, driver));
    return out;
}

// The odometer (metres) at a moment: from the start of a day no tour runs into (there the
// simulation's day-start odometer is the odometer), plus what the plans drove since.
std::int64_t odometerAt(const FleetModel &fleet, int vi, double local)
{
    int d0 = dayNumber(local);
    while (d0 > FleetModel::kStartDay && fleet.truth(vi, d0 - 1).night)
        --d0;
    return fleet.odometerAtDayStart(vi, d0) + fleet.figures(vi, d0, local).distanceM;
}

std::uint32_t odometerKmAt(const FleetModel &fleet, int vi, std::int64_t utcSecond)
{
    return static_cast<std::uint32_t>(odometerAt(fleet, vi, localOfUtcSecond(utcSecond)) / 1000);
}

bool hasDriver(const FleetModel &fleet, int vi, int driver)
{
    if (vi < 0 || std::size_t(vi) >= fleet.vehicles().size())
        return false;
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    return v.kind == VehicleKind::Truck && driver >= 0 && std::size_t(driver) < v.drivers.size();
}

// The UTC days with their distances; the changes are filled by the caller.
std::vector<TachoDayTruth> daysWithDistances(const FleetModel &fleet, int vi, int firstDay,
                                             int lastDay)
{
    std::vector<TachoDayTruth> days;
    if (lastDay < firstDay)
        return days;
    std::uint32_t odometer = odometerKmAt(fleet, vi, std::int64_t(firstDay) * 86400);
    for (int day = firstDay; day <= lastDay; ++day) {
        const std::uint32_t next = odometerKmAt(fleet, vi, std::int64_t(day + 1) * 86400);
        TachoDayTruth t;
        t.day = day;
        t.date = timeRealOfSecond(std::int64_t(day) * 86400);
        t.distanceKm = next - odometer;
        days.push_back(std::move(t));
        odometer = next;
    }
    return days;
}

// The periods a driver's card is in, as UTC seconds (end kTachoNever: still in at the end), and
// whose card it is (the relief driver's in the truck he relieves).
struct CardPeriod
{
    std::int64_t in = 0, out = kTachoNever;
    std::int32_t holder = 0;
};

std::vector<CardPeriod> cardPeriods(const std::vector<UtcChange> &timeline, int driver)
{
    std::vector<CardPeriod> out;
    bool in = false;
    for (const UtcChange &c : timeline) {
        const bool now = slotState(&c.change, driver).cardIn;
        if (now && !in)
            out.push_back(
                    {c.second, kTachoNever, driver == 0 ? c.change.driver : c.change.coDriver});
        else if (!now && in)
            out.back().out = c.second;
        in = now;
    }
    return out;
}

void tachoSplitName(const std::string &name, std::string &first, std::string &surname)
{
    const std::size_t space = name.find(' ');
    first = name.substr(0, space);
    surname = space == std::string::npos ? std::string() : name.substr(space + 1);
}

std::string tachoDigits(std::uint64_t h, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i, h /= 10)
        s.insert(s.begin(), char('0' + h % 10));
    return s;
}

// A name part as the names of the files give it: cp1250, and no separator inside it.
std::string fileNamePart(const std::string &utf8)
{
    std::string part = toCp1250Field(utf8);
    std::replace(part.begin(), part.end(), '_', '-');
    std::replace(part.begin(), part.end(), ' ', '-');
    return part;
}

std::string fileStamp(int utcDay, int utcMinute)
{
    const CivilTime t = civilFrom(double(utcDay));
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d", t.year, t.month, t.day,
                  utcMinute / 60, utcMinute % 60);
    return stamp;
}

TachoCardNumber cardNumberOf(const DriverSpec &d)
{
    return {1, kNationPoland, d.card};
}

std::uint32_t downloadTime(int lastDay)
{
    return timeRealOfSecond(std::int64_t(lastDay) * 86400 + 23 * 3600 + 59 * 60);
}

TachoCardNumber companyCard(const FleetModel &fleet)
{
    return {4, kNationPoland, "PL" + tachoDigits(tachoHash(fleet.seed(), 0xC0), 14)};
}

} // namespace

double utcFromPolishTime(double local)
{
    const int year = civilFrom(local).year;
    const double springSwitch = lastSundayOf(year, 3) + 2 * kTachoHour;  // 02:00 becomes 03:00
    const double autumnSwitch = lastSundayOf(year, 10) + 3 * kTachoHour; // 03:00 becomes 02:00
    if (local < springSwitch || local >= autumnSwitch)
        return local - kTachoHour;
    if (local < springSwitch + kTachoHour)
        return springSwitch - kTachoHour; // the skipped hour: the switch itself, 01:00 UTC
    return local - 2 * kTachoHour;
}

double polishTimeFromUtc(double utc)
{
    const int year = civilFrom(utc).year;
    const double summerFrom = lastSundayOf(year, 3) + kTachoHour; // 01:00 UTC both times
    const double summerTo = lastSundayOf(year, 10) + kTachoHour;
    return utc + (utc >= summerFrom && utc < summerTo ? 2 : 1) * kTachoHour;
}

std::uint32_t tachoTimeOfUtc(double utc)
{
    return timeRealOfSecond(std::llround(utc * 86400.0));
}

std::vector<TachoDayTruth> tachoCardDays(const FleetModel &fleet, int vi, int driver, int firstDay,
                                         int lastDay)
{
    if (!hasDriver(fleet, vi, driver))
        return {};
    // the card follows its holder: the relief driver's Friday is on the truck he relieves, and
    // that truck's own driver's card stays out that day
    const std::int32_t holder = fleet.vehicles()[std::size_t(vi)].drivers[std::size_t(driver)].id;
    const std::vector<UtcChange> timeline = holderTimeline(fleet, holder, firstDay, lastDay);
    std::vector<TachoDayTruth> days = daysWithDistances(fleet, vi, firstDay, lastDay);
    for (TachoDayTruth &d : days) {
        d.changes = slotDay(timeline, driver, d.day);
        const std::int64_t d0 = std::int64_t(d.day) * 86400;
        if (const int w = truckOfHolder(fleet, vi, holder, d0 + 43200); w != vi)
            d.distanceKm = odometerKmAt(fleet, w, d0 + 86400) - odometerKmAt(fleet, w, d0);
    }
    return days;
}

std::vector<TachoDayTruth> tachoVuDays(const FleetModel &fleet, int vi, int firstDay, int lastDay)
{
    if (!hasDriver(fleet, vi, 0))
        return {};
    const std::vector<UtcChange> timeline = truckTimeline(fleet, vi, firstDay, lastDay);
    std::vector<TachoDayTruth> days = daysWithDistances(fleet, vi, firstDay, lastDay);
    for (TachoDayTruth &d : days) {
        // the vehicle unit records both slots, whether a card is in the second one or not
        const std::vector<TachoActivityChange> driver = slotDay(timeline, 0, d.day);
        const std::vector<TachoActivityChange> coDriver = slotDay(timeline, 1, d.day);
        std::merge(driver.begin(), driver.end(), coDriver.begin(), coDriver.end(),
                   std::back_inserter(d.changes),
                   [](const TachoActivityChange &a, const TachoActivityChange &b) {
                       return a.minute < b.minute;
                   });
    }
    return days;
}

std::optional<TachoDriverCard> simulatedDriverCard(const FleetModel &fleet, int vi, int driver,
                                                   int firstDay, int lastDay)
{
    if (!hasDriver(fleet, vi, driver))
        return std::nullopt;
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    const DriverSpec &ds = v.drivers[std::size_t(driver)];
    const std::uint64_t h = tachoHash(fleet.seed(), std::uint64_t(v.id), std::uint64_t(driver));

    TachoDriverCard c;
    c.seed = static_cast<std::uint32_t>(h);
    c.cardSerial.serial = static_cast<std::uint32_t>(h >> 32);
    c.icSerial = static_cast<std::uint32_t>(h >> 16);
    c.icManufacturingReferences = 0x89000000u | static_cast<std::uint32_t>(h >> 40 & 0xFFFF);
    c.cardNumber = ds.card;
    tachoSplitName(ds.name, c.firstNames, c.surname);
    const int issueYear = 2021 + int(h % 3);
    c.issueDate = tachoTime(issueYear, 1 + int(h >> 8 & 7), 10);
    c.validityBegin = c.issueDate;
    c.expiryDate = tachoTime(issueYear + 5, 1 + int(h >> 8 & 7), 9);
    c.birthYear = 1962 + int(h >> 12 & 31);
    c.birthMonth = 1 + int((h >> 20) % 12);
    c.birthDay = 1 + int((h >> 24) % 28);
    c.licenceNumber = tachoDigits(h >> 28, 5) + "/" + tachoDigits(h >> 36, 2) + "/"
                      + tachoDigits(h >> 44, 4);

    // the days the buffer takes (a long period keeps its newest days, as a card does)
    std::vector<TachoDayTruth> truth = tachoCardDays(fleet, vi, driver, firstDay, lastDay);
    std::size_t total = 0;
    for (const TachoDayTruth &t : truth)
        total += 12 + 2 * t.changes.size();
    c.activityBufferSize = std::min<std::size_t>(std::max<std::size_t>(13776, total), 0xFFFF - 4);
    while (total > c.activityBufferSize) {
        total -= 12 + 2 * truth.front().changes.size();
        truth.erase(truth.begin());
    }
    const std::uint32_t counter = static_cast<std::uint32_t>(h >> 48) % 5000;
    for (std::size_t i = 0; i < truth.size(); ++i)
        c.days.push_back({truth[i].date, (counter + std::uint32_t(i)) % 10000, truth[i].distanceKm,
                          truth[i].changes});
    // the days run over the end of the buffer from an offset of the seed on, the newest day
    // always past it (a card in use for a while has wrapped its buffer, whatever its days hold)
    if (total > 1) {
        const std::size_t newest = 12 + 2 * truth.back().changes.size();
        const std::size_t skip = std::min(newest, total - 2);
        c.oldestDayOffset = c.activityBufferSize - total + 1 + skip + (h >> 4) % (total - 1 - skip);
    }

    // a vehicle record for each day the card was in the truck, from its first insertion to its
    // last withdrawal of the day
    const std::vector<UtcChange> timeline = holderTimeline(fleet, ds.id, firstDay, lastDay);
    const std::vector<CardPeriod> periods = cardPeriods(timeline, driver);
    const std::uint32_t download = downloadTime(lastDay);
    const auto registrationOf = [&](int w) {
        return TachoRegistration{kNationPoland, fleet.vehicles()[std::size_t(w)].plate};
    };
    TachoRegistration truck = registrationOf(vi);
    for (int day = firstDay; day <= lastDay; ++day) {
        const std::int64_t d0 = std::int64_t(day) * 86400, d1 = d0 + 86400;
        std::int64_t first = kTachoNever, last = 0;
        for (const CardPeriod &p : periods)
            if (p.in < d1 && p.out > d0) {
                first = std::min(first, std::max(p.in, d0));
                last = std::max(last, std::min(p.out, d1 - 1));
            }
        if (first == kTachoNever)
            continue;
        // the truck he drove that day
        const int w = truckOfHolder(fleet, vi, ds.id, first);
        TachoVehicleUse use;
        use.odometerBeginKm = odometerKmAt(fleet, w, first);
        use.odometerEndKm = odometerKmAt(fleet, w, last);
        use.firstUse = timeRealOfSecond(first);
        use.lastUse = timeRealOfSecond(last);
        use.vehicle = registrationOf(w);
        use.vuDataBlockCounter = static_cast<std::uint32_t>(day - FleetModel::kStartDay) % 10000;
        c.vehicles.push_back(use);
    }
    c.vehiclePointerNewest
            = static_cast<std::uint16_t>(c.vehicles.empty() ? 0 : c.vehicles.size() - 1);
    for (const CardPeriod &p : periods)
        if (timeRealOfSecond(p.in) <= download) {
            c.sessionOpenTime = timeRealOfSecond(p.in);
            truck = registrationOf(truckOfHolder(fleet, vi, ds.id, p.in));
        }
    c.sessionVehicle = truck;
    c.lastDownload = download;
    return c;
}

std::string simulatedVin(const FleetModel &fleet, int vi)
{
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    return "WMA" + tachoDigits(tachoHash(fleet.seed(), std::uint64_t(v.id), 0x76), 14);
}

std::string tachoCardFileName(const VehicleSpec &v, int driver, int utcDay, int utcMinute,
                              int generation)
{
    const DriverSpec &d = v.drivers[std::size_t(driver)];
    std::string first, surname;
    tachoSplitName(d.name, first, surname);
    return std::to_string(v.sn) + "_" + std::to_string(v.id) + "_C_" + fileStamp(utcDay, utcMinute)
           + "_" + fileNamePart(surname) + "_" + fileNamePart(first) + "_"
           + std::to_string(driver + 1) + "_" + std::to_string(generation) + "_"
           + fileNamePart(d.card) + ".DDD";
}

std::string tachoVuFileName(const VehicleSpec &v, const std::string &vin, int utcDay, int utcMinute)
{
    return std::to_string(v.sn) + "_" + std::to_string(v.id) + "_M_" + fileStamp(utcDay, utcMinute)
           + "_" + fileNamePart(v.plate) + "_" + fileNamePart(vin) + ".DDD";
}

std::optional<TachoVehicleUnit> simulatedVehicleUnit(const FleetModel &fleet, int vi, int firstDay,
                                                     int lastDay, int speedFromDay)
{
    if (!hasDriver(fleet, vi, 0))
        return std::nullopt;
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    const std::uint64_t h = tachoHash(fleet.seed(), std::uint64_t(v.id), 0x76);
    const std::uint32_t download = downloadTime(lastDay);
    const TachoRegistration truck{kNationPoland, v.plate};
    const std::string vin = simulatedVin(fleet, vi);

    TachoVehicleUnit vu;
    vu.seed = static_cast<std::uint32_t>(h);
    TachoVuOverview &o = vu.overview;
    o.vin = vin;
    o.vehicle = truck;
    o.currentTime = download;
    o.downloadableBegin = timeRealOfSecond(std::int64_t(firstDay) * 86400);
    o.downloadableEnd = download;
    o.downloadingTime = download;
    o.downloadCard = companyCard(fleet);
    o.companyOrWorkshopName = "Flota Demo sp. z o.o.";
    o.companyLocks.push_back({tachoTime(2024, 1, 1, 8), 0, "Flota Demo sp. z o.o.",
                              "ul. Magazynowa 7, Radom", o.downloadCard});

    const std::vector<UtcChange> timeline = truckTimeline(fleet, vi, firstDay, lastDay);
    std::vector<std::vector<CardPeriod>> periods;
    for (std::size_t d = 0; d < v.drivers.size(); ++d)
        periods.push_back(cardPeriods(timeline, int(d)));
    const std::int64_t downloadSecond
            = std::int64_t(download) + std::int64_t(kTachoUnixDay) * 86400;
    for (std::size_t d = 0; d < periods.size(); ++d)
        for (const CardPeriod &p : periods[d])
            if (p.in <= downloadSecond && p.out > downloadSecond)
                o.cardSlotsStatus |= static_cast<std::uint8_t>(d == 0 ? 0x01 : 0x10);

    const std::vector<TachoDayTruth> truth = tachoVuDays(fleet, vi, firstDay, lastDay);
    for (const TachoDayTruth &t : truth) {
        TachoVuDay day;
        day.date = t.date;
        day.odometerMidnightKm = odometerKmAt(fleet, vi, std::int64_t(t.day) * 86400);
        day.changes = t.changes;
        const std::int64_t d0 = std::int64_t(t.day) * 86400, d1 = d0 + 86400;
        for (std::size_t d = 0; d < periods.size(); ++d) {
            std::uint32_t previousOut = 0;
            for (const CardPeriod &p : periods[d]) {
                const bool out = p.out != kTachoNever && p.out <= downloadSecond;
                if (p.in < d1 && p.out > d0) {
                    TachoCardSession s;
                    // the card in the slot: the relief driver's on a Friday he relieves
                    const DriverSpec *holder = fleet.driverById(p.holder);
                    const DriverSpec &card = holder ? *holder : v.drivers[d];
                    tachoSplitName(card.name, s.firstNames, s.surname);
                    s.card = cardNumberOf(card);
                    s.expiry = tachoTime(2029, 12, 31);
                    s.insertion = timeRealOfSecond(p.in);
                    s.odometerInsertionKm = odometerKmAt(fleet, vi, p.in);
                    s.slot = static_cast<std::uint8_t>(d);
                    if (out) {
                        s.withdrawal = timeRealOfSecond(p.out);
                        s.odometerWithdrawalKm = odometerKmAt(fleet, vi, p.out);
                    }
                    s.previousVehicle = truck;
                    s.previousWithdrawal = previousOut;
                    day.sessions.push_back(std::move(s));
                }
                if (out)
                    previousOut = timeRealOfSecond(p.out);
            }
        }
        vu.days.push_back(std::move(day));
    }

    // a one-minute record of the speeds of every second for each minute the truck drives in,
    // the speed the device reports from its last event on
    const int speedFirst = std::max(firstDay, speedFromDay);
    const double localFrom = localOfUtcSecond(std::int64_t(speedFirst) * 86400) - kTachoHour;
    const double localTo = localOfUtcSecond(std::int64_t(lastDay + 1) * 86400) + kTachoHour;
    std::vector<EventRecord> events;
    fleet.events(vi, localFrom, localTo, localTo, events);
    std::vector<std::pair<std::int64_t, int>> speeds; // (UTC second, km/h)
    speeds.reserve(events.size());
    for (const EventRecord &e : events)
        speeds.push_back({utcSecondOf(e.Czas), std::clamp(e.Predkosc, 0, 255)});
    std::vector<std::pair<std::int64_t, std::int64_t>> drives; // UTC seconds [from, to)
    for (int d = std::max(speedFirst - 1, FleetModel::kStartDay); d <= lastDay + 1; ++d)
        for (const DriveTruth &dt : fleet.truth(vi, d).drives)
            drives.push_back({utcSecondOf(dt.start), utcSecondOf(dt.end)});
    const std::int64_t from = std::int64_t(speedFirst) * 86400;
    const std::int64_t to = std::int64_t(lastDay + 1) * 86400;
    // drives follow one another, so a second of a drive's minutes lies in it or a neighbour
    auto driving = [&drives](std::size_t i, std::int64_t at) {
        for (std::size_t j = i > 0 ? i - 1 : 0; j <= i + 1 && j < drives.size(); ++j)
            if (at >= drives[j].first && at < drives[j].second)
                return true;
        return false;
    };
    std::int64_t lastMinute = -1;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const auto [a, b] = drives[i];
        for (std::int64_t m = std::max(a, from) / 60; m * 60 < std::min(b, to); ++m) {
            if (m <= lastMinute)
                continue;
            lastMinute = m;
            TachoSpeedMinute minute;
            minute.begin = timeRealOfSecond(m * 60);
            for (int s = 0; s < 60; ++s) {
                const std::int64_t at = m * 60 + s;
                if (!driving(i, at))
                    continue;
                auto it = std::upper_bound(
                        speeds.begin(), speeds.end(), at,
                        [](std::int64_t x, const auto &p) { return x < p.first; });
                if (it != speeds.begin())
                    minute.kmh[std::size_t(s)] = static_cast<std::uint8_t>(std::prev(it)->second);
            }
            vu.speeds.push_back(minute);
        }
    }

    TachoVuTechnical &t = vu.technical;
    t.manufacturerName = "Zakład Rejestratorów Fleetsim";
    t.manufacturerAddress = "ul. Pomiarowa 3, Radom";
    t.vuSerial.serial = static_cast<std::uint32_t>(h >> 32);
    t.sensorSerial.serial = static_cast<std::uint32_t>(h >> 8);
    t.softwareInstallation = tachoTime(2023, 11, 20);
    t.manufacturing = tachoTime(2023, 10, 2);
    t.sensorPairingFirst = tachoTime(2023, 12, 28, 10);
    TachoCalibration cal;
    cal.workshopName = "Serwis Tachografów Radom";
    cal.workshopAddress = "ul. Warsztatowa 12, Radom";
    cal.workshopCard.number = "PL" + tachoDigits(h >> 20, 14);
    cal.workshopCardExpiry = tachoTime(2028, 6, 30);
    cal.vin = vin;
    cal.vehicle = truck;
    cal.oldOdometerKm = cal.newOdometerKm = static_cast<std::uint32_t>(v.odometerAtStartM / 1000);
    cal.oldTime = cal.newTime = tachoTime(2023, 12, 28, 10);
    cal.nextCalibration = tachoTime(2025, 12, 28);
    t.calibrations.push_back(cal);
    return vu;
}

} // namespace fleetsim
