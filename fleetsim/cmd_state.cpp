// Small commands of the client's global state: the driver-card sightings (GetKierTacho) and the
// web-map page counters (GGNoweOdpalenie, GGDziennyLimit).
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"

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
// two zero counters, the last sighting (this morning) and the name.
Answer driverCards(CommandContext &ctx)
{
    const double morning = std::floor(ctx.now) + 6.0 / 24;
    TagWriter w;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = ctx.backend.fleet().vehicles()[static_cast<std::size_t>(vi)];
        for (const DriverSpec &d : v.drivers)
            w.field("KTCH", std::to_string(d.id) + ";" + std::to_string(v.id) + ";"
                                    + std::to_string(v.index + 1) + ";"
                                    + protocolDate(FleetModel::kStartDay + 6.0 / 24) + ";0;0;"
                                    + protocolDate(morning) + ";" + toCp1250Field(d.name, 64));
    }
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
