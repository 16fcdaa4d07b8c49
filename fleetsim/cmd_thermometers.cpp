#include "fleetsim/Backend.h"
#include "fleetsim/DeviceSettings.h"
#include "fleetsim/Text.h"
#include "fleetsim/Thermometers.h"

#include <array>
#include <vector>

namespace fleetsim {

namespace {

// TermometryPojazdu: the names of the vehicle's thermometers T1..T6, an empty tag for each
// sensor it does not have; a vehicle the account does not see is a bad parameter.
Answer thermometers(CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SN");
    const VehicleSpec *found
            = ctx.account->seesVehicle(sn) ? ctx.backend.fleet().bySn(sn) : nullptr;
    if (found) {
        const ThermometerModel m = thermometerModel(ctx.backend.state(), *found);
        TagWriter w;
        for (std::size_t n = 0; n < 6; ++n) {
            const char tag[3] = {'T', char('1' + n), '\0'};
            w.field(tag, m.names[n].empty() ? std::string() : toCp1250Field(m.names[n], 20));
        }
        Answer a;
        a.body = w.take();
        return a;
    }
    return Answer::error(status::BadParameter, "Nieznany pojazd " + std::to_string(sn));
}

constexpr std::array<const char *, 12> kThermometerRangeTags{"T1MIN", "T1MAX", "T2MIN", "T2MAX",
                                                             "T3MIN", "T3MAX", "T4MIN", "T4MAX",
                                                             "T5MIN", "T5MAX", "T6MIN", "T6MAX"};

// ZakresyTermometrowPojazdu: with the range tags it saves all twelve (each required) for every
// vehicle of the SN list; without them it answers one vehicle's twelve ranges.
Answer thermometerRangesCommand(CommandContext &ctx)
{
    const std::vector<const VehicleSpec *> vehicles = visibleVehicles(ctx, "SN");
    bool saving = false;
    for (const char *tag : kThermometerRangeTags)
        saving = saving || ctx.optionalInt(tag).has_value();
    if (saving) {
        std::array<std::int32_t, 12> ranges{};
        for (std::size_t i = 0; i < kThermometerRangeTags.size(); ++i)
            ranges[i] = ctx.requiredInt(kThermometerRangeTags[i]);
        ctx.backend.state().shared([&](SharedState &s) {
            for (const VehicleSpec *v : vehicles)
                s.vehicles[v->sn].thermometerRanges = ranges;
            return 0;
        });
        return Answer{};
    }
    if (vehicles.size() != 1)
        throw BadRequest{"Zakresy czyta się dla jednego pojazdu"};
    const ThermometerModel m = thermometerModel(ctx.backend.state(), *vehicles.front());
    TagWriter w;
    for (std::size_t i = 0; i < kThermometerRangeTags.size(); ++i)
        w.field(kThermometerRangeTags[i], m.ranges[i]);
    Answer a;
    a.body = w.take();
    return a;
}

} // namespace

void registerThermometerCommands(CommandTable &table)
{
    table.add("TermometryPojazdu", thermometers);
    table.add("ZakresyTermometrowPojazdu", thermometerRangesCommand);
}

} // namespace fleetsim
