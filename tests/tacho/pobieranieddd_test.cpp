// The console's poll for one vehicle's frames: the first record of a successful answer, the rest
// dropped; nothing from a failed call or an empty answer.
#include "tacho/PobieranieDDD.h"

#include "tacho/RamkiDDD.h"

#include <gtest/gtest.h>

TEST(DddConsolePoll, TheFirstRecordOfASuccessfulAnswer)
{
    const std::vector<TRekSterowanieDDD> two{RamkiDDD::Rekord(101, 5, "a"),
                                             RamkiDDD::Rekord(102, 5)};
    struct Case
    {
        int wynik;
        std::vector<TRekSterowanieDDD> lista;
        bool jest;
    };
    const Case cases[] = {
            {WynikDDD::OK, two, true},
            {WynikDDD::OK, {two[1]}, true}, // whatever its kind: the caller looks at it
            {WynikDDD::OK, {}, false},
            {WynikDDD::Status, two, false},
            {WynikDDD::Przerwane, two, false},
            {WynikDDD::Wyjatek, two, false},
    };
    for (const Case &c : cases) {
        TRekSterowanieDDD r = RamkiDDD::Rekord(7, 7, "stare");
        EXPECT_EQ(PobieranieDDD::PierwszaRamka(c.wynik, c.lista, r), c.jest) << c.wynik;
        EXPECT_EQ(r, c.jest ? c.lista.front() : RamkiDDD::Rekord(7, 7, "stare"))
                << c.wynik << ": a failed poll leaves the record";
    }
}
