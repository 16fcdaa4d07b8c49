/*
 * Translates between country numbers, ISO codes and Polish names over one constant table in which
 * a row's position is its number: row index plus one. Number 0 stands for no country and has no
 * row.
 */
#include "fleetsim/Countries.h"

#include <iterator>

namespace fleetsim {

namespace {

struct Country
{
    const char *iso;
    const char *name; // UTF-8
};

// In the table's order from number 1; the table names Algeria twice (8 and 9): its code takes the
// first.
constexpr Country kCountries[] = {
        {"MA", "Maroko"},
        {"ES", "Hiszpania"},
        {"GI", "Gibraltar"},
        {"PT", "Portugalia"},
        {"FR", "Francja"},
        {"GB", "Wielka Brytania"},
        {"IE", "Irlandia"},
        {"DZ", "Algeria"},
        {"", "Algieria"},
        {"AD", "Andora"},
        {"IT", "Włochy"},
        {"CH", "Szwajcaria"},
        {"DE", "Niemcy"},
        {"LU", "Luksemburg"},
        {"BE", "Belgia"},
        {"NL", "Holandia"},
        {"TN", "Tunezja"},
        {"LY", "Libia"},
        {"MC", "Monako"},
        {"SM", "San Marino"},
        {"GL", "Grenlandia"},
        {"AT", "Austria"},
        {"LI", "Liechtenstein"},
        {"CZ", "Czechy"},
        {"DK", "Dania"},
        {"SE", "Szwecja"},
        {"MT", "Malta"},
        {"AL", "Albania"},
        {"ME", "Czarnogóra"},
        {"HR", "Chorwacja"},
        {"BA", "Bośnia i Hercegowina"},
        {"RS", "Serbia"},
        {"SI", "Słowenia"},
        {"HU", "Węgry"},
        {"SK", "Słowacja"},
        {"PL", "Polska"},
        {"GR", "Grecja"},
        {"MK", "Macedonia"},
        {"BG", "Bułgaria"},
        {"RO", "Rumunia"},
        {"UA", "Ukraina"},
        {"BY", "Białoruś"},
        {"LT", "Litwa"},
        {"RU", "Rosja"},
        {"TR", "Turcja"},
        {"MD", "Mołdawia"},
        {"LV", "Łotwa"},
        {"IL", "Izrael"},
        {"PS", "Autonomia Palestyńska"},
        {"JO", "Jordania"},
        {"SY", "Syria"},
        {"LB", "Liban"},
        {"CY", "Cypr"},
        {"EE", "Estonia"},
        {"FI", "Finlandia"},
        {"IQ", "Irak"},
        {"GE", "Gruzja"},
        {"IR", "Iran"},
        {"AZ", "Azerbejdzan"},
        {"AM", "Armenia"},
        {"KZ", "Kazachstan"},
        {"TM", "Turkmenistan"},
        {"MN", "Mongolia"},
        {"CN", "Chiny"},
        {"AF", "Afganistan"},
        {"UZ", "Uzbekistan"},
        {"PK", "Pakistan"},
        {"TJ", "Tadzykistan"},
        {"KG", "Kirgistan"},
        {"IN", "Indie"},
        {"NO", "Norwegia"},
};
// Moving, adding or removing a row renumbers the countries after it. This check catches a changed
// row count but not two rows swapped, so the order must be kept by hand.
static_assert(std::size(kCountries) == 71);

} // namespace

int countryCount()
{
    return int(std::size(kCountries));
}

const char *countryName(int number)
{
    // Number 36 reads index 35, Poland. The range test comes before the access, so 0, negative and
    // too large numbers never reach the array.
    return number >= 1 && number <= countryCount() ? kCountries[number - 1].name : "";
}

std::uint8_t countryNumber(std::string_view iso)
{
    if (iso.empty())
        return 0;
    // The first matching row wins and the comparison is exact, case included: "PL" gives 36, "pl"
    // gives 0.
    for (int i = 0; i < countryCount(); ++i)
        if (iso == kCountries[i].iso)
            return std::uint8_t(i + 1);
    return 0;
}

const char *countryIso(int number)
{
    // The returned text is a literal of the table: it stays valid for the whole run and the caller
    // must not free it.
    return number >= 1 && number <= countryCount() ? kCountries[number - 1].iso : "";
}

} // namespace fleetsim
