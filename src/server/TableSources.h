#pragma once

#include "tables/BXML_Kierowcy.h"

#include <vector>

namespace velmo {

// The tachograph-card drivers of the server access's last vehicle list, in the form the report
// name cache gives them (" T" after the name, at most 64 characters): the drivers table's source
// that the start-up installs (TOBXML_Kierowcy::ustawZrodloKierowcowTacho).
std::vector<TKierowcaTacho> kierowcyTachoListyPojazdow();

} // namespace velmo
