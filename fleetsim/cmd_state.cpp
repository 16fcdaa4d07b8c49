// Small commands of the client's global state: the driver-card sightings (GetKierTacho) and the
// web-map page counters (GGNoweOdpalenie, GGDziennyLimit).
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace fleetsim {

namespace {

constexpr int kDailyMapLimit = 25000;

struct MapCounters
{
    std::mutex mutex;
    std::map<std::pair<std::string, int>, long long> loads; // (login, day) -> page loads
};

// One line per driver and vehicle: the driver, the vehicle, the card number, the first sighting,
// two zero counters, the last sighting and the name. The vehicle's own drivers are listed with
// their first sighting on the fitting day, the relief driver on the truck he relieves with his
// first day there; the last sighting is the driver's last card insertion into the vehicle (the
// first switching on of the last day he drove it, up to now, dated his last day there when that
// stint ran past midnight: sightingMoment; this morning for a driver who has not driven it for
// two months).
Answer driverCards(CommandContext &ctx)
{
    const FleetModel &fleet = ctx.backend.fleet();
    const double morning = std::floor(ctx.now) + 6.0 / 24;
    TagWriter w;
    auto line = [&](const VehicleSpec &v, const DriverSpec &d, double first, double last) {
        w.field("KTCH", std::to_string(d.id) + ";" + std::to_string(v.id) + ";"
                                + std::to_string(v.index + 1) + ";" + protocolDate(first) + ";0;0;"
                                + protocolDate(last) + ";" + toCp1250Field(d.name, 64));
    };
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
        const std::vector<CardInsertion> seen
                = fleet.lastCardInsertions(vi, ctx.now, kCardSightingDays);
        auto lastOf = [&](std::int32_t id) {
            for (const CardInsertion &c : seen)
                if (c.driver == id)
                    return sightingMoment(c);
            return morning;
        };
        for (const DriverSpec &d : v.drivers)
            line(v, d, FleetModel::kStartDay + 6.0 / 24, lastOf(d.id));
        if (v.relievedBy < 0)
            continue;
        const DriverSpec &relief
                = fleet.vehicles()[static_cast<std::size_t>(v.relievedBy)].drivers[0];
        const std::vector<DriverStint> firsts
                = fleet.driverStints(relief.id, FleetModel::kStartDay, FleetModel::kStartDay + 6);
        const auto there = std::find_if(firsts.begin(), firsts.end(),
                                        [&](const DriverStint &s) { return s.vehicleIndex == vi; });
        if (there != firsts.end() && there->from <= ctx.now)
            line(v, relief, there->from, lastOf(relief.id));
    }
    // the reserve driver, assigned to the fleet's first vehicle, never seen in it
    const std::vector<int> own = ctx.backend.vehiclesOf(*ctx.account);
    if (!own.empty() && own.front() == 0)
        line(fleet.vehicles().front(), fleet.reserveDriver(), FleetModel::kStartDay + 6.0 / 24,
             morning);
    Answer a;
    a.body = w.take();
    return a;
}

Answer mapLoaded(MapCounters &c, CommandContext &ctx)
{
    const std::int32_t n = ctx.requiredInt("IL");
    if (n < 0)
        throw BadRequest{"Ujemna liczba w IL"};
    std::lock_guard lock(c.mutex);
    c.loads[{ctx.account->login, dayNumber(ctx.now)}] += n;
    return Answer{};
}

Answer mapLimit(MapCounters &c, CommandContext &ctx)
{
    long long used = 0;
    {
        std::lock_guard lock(c.mutex);
        used = c.loads[{ctx.account->login, dayNumber(ctx.now)}];
    }
    TagWriter w;
    w.field("GGLimit", kDailyMapLimit);
    w.field("GGWyk", used);
    Answer a;
    a.body = w.take();
    return a;
}

} // namespace

void registerStateCommands(CommandTable &table)
{
    auto counters = std::make_shared<MapCounters>();
    table.add("GetKierTacho", driverCards);
    table.add("GGNoweOdpalenie",
              [counters](CommandContext &ctx) { return mapLoaded(*counters, ctx); });
    table.add("GGDziennyLimit",
              [counters](CommandContext &ctx) { return mapLimit(*counters, ctx); });
}

} // namespace fleetsim
