#pragma once

namespace velmo {
// "Terminarz pojazdu" with a truck's year of services, "Termin dla pojazdu" for one of them, and
// a "Powiadomienie" of an inspection due.
void registerServiceScheduleShots();
} // namespace velmo
