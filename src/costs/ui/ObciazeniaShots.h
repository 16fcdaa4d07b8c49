#pragma once

namespace velmo {
// "Edycja obciążeń kierowców" with charges in the three synchronisation colours, and "Import
// obciążeń z pliku CSV" with a file's preview and every field tried, for `./x shots`.
void registerDriverChargesShots();
} // namespace velmo
