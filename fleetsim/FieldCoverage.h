#pragma once
// The coverage of field stays (QarnLiczPokrycie2) from the simulated track of a farm machine:
// per stay the GPS distance driven inside the field polygon and the area the passes covered
// with an implement on. The figures come from the same simulated days the events come from, so
// the answer for a work session's whole window equals the session's ground truth
// (WorkSessionTruth::distanceM, coveredM2), and a window over part of a session answers that
// part.

#include <cstdint>
#include <string>
#include <string_view>

namespace fleetsim {

class Backend;
class CommandTable;
class FleetModel;

struct FieldCoverageFigures
{
    bool known = false;     // a farm machine and a field of the farms
    double distanceM = 0;   // driven inside the field's outline between the two moments
    double coveredM2 = 0;   // true width x the length of the passes with an implement on
};

// The figures of a vehicle (by its id) on a field (by its area id) between two moments: every
// step between two consecutive events of the window that both lie inside the outline counts as
// distance; a step along a pass (not the turn into it) of a work session on that field counts
// its implement's true width. An input pattern no implement defines covers nothing.
FieldCoverageFigures fieldCoverage(const FleetModel &fleet, std::int32_t vehicleId,
                                   std::int32_t fieldId, double from, double to);

// Test switches of the answer, per backend.
struct CoverageSwitches
{
    bool commaDecimals = false; // the figures with "," as the decimal separator
    bool nrOutOfRange = false;  // a block with NR 0 and one with the largest n + 1 besides
    bool repeatedNr = false;    // every block first with wrong figures, then again with the right
};
void setCoverageSwitches(const Backend &backend, const CoverageSwitches &switches);
CoverageSwitches coverageSwitches(const Backend &backend);

// The WYNIK blocks for the WYLICZ lines of a request body
// ("<WYLICZ>n;vehicleId;a;b;field;yymmddhhnnss;yymmddhhnnss</WYLICZ>"); `sees` tells whether the
// account sees the vehicle's serial number. A malformed line, an unknown vehicle or field give
// no block.
std::string coverageAnswer(const FleetModel &fleet, std::string_view body,
                           const CoverageSwitches &switches,
                           bool (*sees)(const void *ctx, std::int32_t sn) = nullptr,
                           const void *seesCtx = nullptr);

void registerCoverageCommands(CommandTable &table);

} // namespace fleetsim
