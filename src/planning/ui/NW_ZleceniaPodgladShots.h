#pragma once

namespace velmo {
// "Podgląd zleceń" for `./x shots`: orders in several states under their bands, one selected
// with its stages on the time axis; and "Lista załączników" with the files of an order.
void registerOrdersPreviewShots();
} // namespace velmo
