/*
 * Builds the vehicle rows of two customer databases, one copied from the fleet and one made of
 * fixed rows, and decodes quoted SQL literals.
 */
#include "fleetsim/CustomerBases.h"

#include "fleetsim/Simulation.h"

namespace fleetsim {

std::vector<CustomerBaseVehicle> customerBases(const FleetModel &fleet)
{
    std::vector<CustomerBaseVehicle> out;
    for (const VehicleSpec &v : fleet.vehicles())
        out.push_back({1, v.sn, v.name, v.code, v.phone});
    // With an empty fleet there is no last unit to share, so a fixed number stands in.
    const std::int32_t moved = fleet.vehicles().empty() ? 990000 : fleet.vehicles().back().sn;
    out.push_back({2, moved, "Przewozy Mazur - ciągnik", "MZ-01", "48605110001"});
    out.push_back({2, 990101, "Bus O'Brien Transit", "MZ-02", "48605110002"});
    out.push_back({2, 990102, "Chłodnia; Gdańsk Port", "MZ-03", "48605110003"});
    out.push_back({2, 990103, "Śmieciarka Łódź", "MZ-04", ""});
    return out;
}

bool readSqlLiteral(std::string_view text, std::string &value)
{
    value.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\'') {
            value += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            value += '\'';
            ++i;
            continue;
        }
        // A lone apostrophe closes the literal and the text after it is ignored: O''Brien' AND
        // gives O'Brien. When none is found, value keeps what was read.
        return true;
    }
    return false;
}

} // namespace fleetsim
