/*
 * Turns what a request or the shared state holds into values the vehicle commands can use. A list
 * of serial numbers becomes vehicles, and the first one that is unknown or hidden from the account
 * refuses the whole list. Settings saved as text become numbers laid over the defaults, one by
 * one.
 */
#include "fleetsim/DeviceSettings.h"

#include "fleetsim/Text.h"

#include <map>
#include <optional>
#include <string>

namespace fleetsim {

namespace {

// Empty both for a tag that was not saved and for text parseInt32 reads no number from, so
// value_or in the callers keeps the default in either case.
std::optional<std::int32_t> savedSettingValue(const std::map<std::string, std::string> &values,
                                              const std::string &tag)
{
    const auto it = values.find(tag);
    return it == values.end() ? std::nullopt : parseInt32(it->second);
}

} // namespace

std::vector<const VehicleSpec *> visibleVehicles(CommandContext &ctx, std::string_view tag)
{
    std::vector<const VehicleSpec *> out;
    for (const std::int32_t sn : serialList(ctx.text(tag), tag)) {
        const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
        if (!v || !ctx.account->seesVehicle(sn))
            throw BadRequest{"Nieznany pojazd w " + std::string(tag)};
        out.push_back(v);
    }
    if (out.empty())
        throw BadRequest{"Brak pojazdu w " + std::string(tag)};
    return out;
}

VehicleLimits limitsAsSaved(ServerState &state, const VehicleSpec &v)
{
    VehicleLimits l = FleetModel::limits(v);
    // The limits are changed through the captured l; the 0 returned on both paths carries nothing.
    state.shared([&](SharedState &s) {
        const auto it = s.vehicles.find(v.sn);
        if (it == s.vehicles.end())
            return 0;
        const auto &values = it->second.values;
        l.maxKmh = savedSettingValue(values, "MAXV").value_or(l.maxKmh);
        l.idleRpm = savedSettingValue(values, "RPMJAL").value_or(l.idleRpm);
        l.lowRpm = savedSettingValue(values, "RPML").value_or(l.lowRpm);
        l.highRpm = savedSettingValue(values, "RPMH").value_or(l.highRpm);
        return 0;
    });
    return l;
}

std::int32_t word21AsSaved(ServerState &state, const VehicleSpec &v, std::int32_t word)
{
    return state.shared([&](SharedState &s) {
        const auto it = s.vehicles.find(v.sn);
        return it == s.vehicles.end() ? word
                                      : savedSettingValue(it->second.values, "KS21").value_or(word);
    });
}

} // namespace fleetsim
