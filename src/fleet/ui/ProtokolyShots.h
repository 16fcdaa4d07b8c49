#pragma once

namespace velmo {
// "Protokoły zdawczo - odbiorcze" on "Lista" and on "Szczegóły" (a car and a trailer protocol
// with both signatures), "Uwagi", "Lista załączników" and the print preview of a sheet.
void registerHandoverProtocolsShots();
} // namespace velmo
