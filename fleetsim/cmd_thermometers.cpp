#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"

namespace fleetsim {

namespace {

// The names the demo fleet's refrigerated bodies give their sensors (the same as the list of
// TermometryPojazdy); a vehicle has the first one, or both, or none.
constexpr const char *kNames[2] = {"Chłodnia", "Kabina"};

// TermometryPojazdu: the names of the vehicle's thermometers T1..T6, an empty tag for each
// sensor it does not have; a vehicle the account does not see is a bad parameter.
Answer thermometers(CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SN");
    const VehicleSpec *found
            = ctx.account->seesVehicle(sn) ? ctx.backend.fleet().bySn(sn) : nullptr;
    if (found) {
        const VehicleSpec &v = *found;
        const bool fitted[6] = {v.temperature1, v.temperature2, false, false, false, false};
        TagWriter w;
        for (int n = 0; n < 6; ++n) {
            const char tag[3] = {'T', char('1' + n), '\0'};
            w.field(tag, fitted[n] ? toCp1250Field(kNames[n], 20) : std::string());
        }
        Answer a;
        a.body = w.take();
        return a;
    }
    return Answer::error(status::BadParameter, "Nieznany pojazd " + std::to_string(sn));
}

} // namespace

void registerThermometerCommands(CommandTable &table)
{
    table.add("TermometryPojazdu", thermometers);
}

} // namespace fleetsim
