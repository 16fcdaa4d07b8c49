#pragma once

namespace velmo {
// "Edycja sublicencji" with vehicles assigned, its category dialog, and "Parametry
// funkcjonalności" in the sub-account mode.
void registerSubAccountsShots();
} // namespace velmo
