#pragma once

namespace velmo {
// "Import tankowań z pliku CSV" over a fuel card's monthly file, its columns mapped, the decoded
// cells on yellow and the counts, for `./x shots`.
void registerFuelInvoiceImportShots();
} // namespace velmo
