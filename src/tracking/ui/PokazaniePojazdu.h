#pragma once

#include <cstdint>

namespace velmo::sledzenie {

// Opens a new tracking window on the vehicle: the web tracking window with the vehicle added and
// selected when the newer web windows are allowed and the user's option asks for them, else a
// position view with the vehicle added and followed. Nothing when the registry refuses the kind.
void PokazPojazdWOknieSledzenia(std::int32_t idPojazdu);

} // namespace velmo::sledzenie
