// The country numbers of the emulated world, written down from the client's fixed table of 72
// names: the events' CKR and the address package count by the same numbers.
#include "fleetsim/Countries.h"
#include "fleetsim/Roads.h"

#include <gtest/gtest.h>

#include <string>

using namespace fleetsim;

TEST(FleetsimCountries, NumbersAndNamesAreTheClientsTable)
{
    struct Case
    {
        int number;
        const char *iso, *name;
    };
    const Case cases[] = {
            {1, "MA", "Maroko"},    {8, "DZ", "Algeria"},   {9, "", "Algieria"},
            {13, "DE", "Niemcy"},   {22, "AT", "Austria"},  {24, "CZ", "Czechy"},
            {25, "DK", "Dania"},    {26, "SE", "Szwecja"},  {34, "HU", "Węgry"},
            {35, "SK", "Słowacja"}, {36, "PL", "Polska"},   {41, "UA", "Ukraina"},
            {42, "BY", "Białoruś"}, {43, "LT", "Litwa"},    {44, "RU", "Rosja"},
            {47, "LV", "Łotwa"},    {71, "NO", "Norwegia"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(std::string(countryName(c.number)), c.name);
        EXPECT_EQ(std::string(countryIso(c.number)), c.iso);
        if (*c.iso) {
            EXPECT_EQ(countryNumber(c.iso), c.number);
        }
    }
    EXPECT_EQ(countryCount(), 71);
    EXPECT_EQ(kPolandCountry, 36);
    for (int outside : {0, 72, -1})
        EXPECT_STREQ(countryName(outside), "");
    EXPECT_EQ(countryNumber(""), 0);
    EXPECT_EQ(countryNumber("XX"), 0);
    // every town abroad the trucks drive to has a number
    for (const ForeignTown &f : RoadNetwork::foreignTowns())
        EXPECT_NE(countryNumber(f.country), 0) << f.name;
}
