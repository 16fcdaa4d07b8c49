#pragma once
// The country numbers every form of the emulated world shares: the events' CKR, and the address
// package's Kraje.nrp with the cells, points, postal codes and relations that refer to it. They are
// the client's fixed table of 72 country names (0 none, 36 Poland): the operation report names the
// country of an event's number from the address package, so both must count alike.

#include <cstdint>
#include <string_view>

namespace fleetsim {

inline constexpr std::uint8_t kPolandCountry = 36;

// The numbers 1..countryCount() have names.
int countryCount();
// The Polish name of a number (UTF-8); "" outside 1..countryCount().
const char *countryName(int number);
// The number of an ISO 3166 alpha-2 code; 0 for a code the table has no country of.
std::uint8_t countryNumber(std::string_view iso);
// The ISO code of a number; "" for none.
const char *countryIso(int number);

} // namespace fleetsim
