// QarnLiczPokrycie2 (IDSESJI, OKRESOD, OKRESDO, WYLICZ lines "n;vehicleId;a;b;field;S;E"): one
// WYNIK block per line of a farm machine the account sees on a field of the farms, with NR = n,
// GrObsPokr = the area its passes covered with an implement on between S and E (m2) and Dyst =
// the distance it drove inside the field's outline (km), from the simulated track
// (FieldCoverage.h). Lines of unknown vehicles or fields and malformed lines give no block; an
// unknown session gets 201 as every command.
#include "fleetsim/Accounts.h"
#include "fleetsim/Backend.h"
#include "fleetsim/FieldCoverage.h"

namespace fleetsim {

namespace {

bool cmdPokrycieSees(const void *ctx, std::int32_t sn)
{
    return static_cast<const Account *>(ctx)->seesVehicle(sn);
}

Answer cmdPokrycie(CommandContext &ctx)
{
    Answer a;
    a.body = coverageAnswer(ctx.backend.fleet(), ctx.request.body,
                            coverageSwitches(ctx.backend), &cmdPokrycieSees, &*ctx.account);
    return a;
}

} // namespace

void registerCoverageCommands(CommandTable &table)
{
    table.add("QarnLiczPokrycie2", cmdPokrycie);
}

} // namespace fleetsim
