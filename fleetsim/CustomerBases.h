#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fleetsim {

class FleetModel;

// One vehicle row of a customer database as the multi-base query selects it.
struct CustomerBaseVehicle
{
    std::int32_t base = 0; // the database's "S" number
    std::int32_t sn = 0;
    std::string name, code, phone; // UTF-8
};

// Every customer database the server answers SQMultiBase for: database 1 is the simulated
// fleet; database 2 is another customer whose few vehicles include a unit that also stands in
// database 1 (the fleet's last unit, moved between customers), a name with an apostrophe and
// one holding "; ".
std::vector<CustomerBaseVehicle> customerBases(const FleetModel &fleet);

// The value of a quoted statement literal starting at `text` (after its opening quote), with
// doubled apostrophes undone; false when it is not closed.
bool readSqlLiteral(std::string_view text, std::string &value);

} // namespace fleetsim
