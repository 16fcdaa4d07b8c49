#pragma once

namespace velmo {
// "Faktury tankowań" with invoices in the four synchronisation states and marked rows, and
// "Dodaj tankowanie" after an "OK" without litres, for `./x shots`.
void registerFuelInvoicesShots();
} // namespace velmo
