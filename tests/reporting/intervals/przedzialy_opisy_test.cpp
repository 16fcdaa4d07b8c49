// The texts that describe a condition in the dialogs: every kind of the table with its
// parameters, and the tachograph part built from the mask and the flags.
#include "reporting/intervals/IntervalTestSupport.h"

#include <gtest/gtest.h>

using namespace EV_RPrzedz;

namespace {

// Builds a condition from its kind and parameters. What ID, SS and SB mean depends on the kind: ID
// is an area in kind 3, litres in kind 6 and minutes in kind 17.
TRekWarunekMomentu cond(std::int32_t tp, std::int32_t id = 0, const char *ss = "",
                        const char *sb = "")
{
    TRekWarunekMomentu w;
    w.TP = tp;
    w.ID = id;
    w.SS = QString::fromUtf8(ss);
    w.SB = QString::fromUtf8(sb);
    return w;
}

} // namespace

TEST(PrzedzOpisy, EveryKindDescribesItself)
{
    // Names are looked up by ID in separate lists, so area 4 and corridor 9 each have one entry.
    velmo::test::FakeNames names;
    names.obszary = {{4, "Baza Łódź"}};
    names.korytarze = {{9, "A2 Poznań"}};
    struct Case
    {
        TRekWarunekMomentu w;
        const char *expected;
    };
    // In kinds 9 and 10 SS is a decimal mask and ID holds the flags. Mask 17 is 1 + 16, which
    // names both parts but selects no detail, so the flags 12345 add nothing; mask 5 is 1 + 4 and
    // lets flag 2 appear as "Odpoczynek". A mask that is no number gives an empty text. In kinds
    // 17 and 18 ID is the lower limit and SS the upper, and a limit of zero or one that is not a
    // number is left out. Kinds 0, 13 and 25 have no text.
    const std::vector<Case> cases = {
            {cond(1, 0, "Drzwi"), "Włączenie wejścia: Drzwi"},
            {cond(2, 0, "Drzwi"), "Wyłączenie wejścia: Drzwi"},
            {cond(3, 4), "Wejście w obszar: Baza Łódź"},
            {cond(4, 4), "Wyjście z obszaru: Baza Łódź"},
            {cond(5, 0, "~Wolny", "Status"), "RQ1: Status= ~Wolny"},
            {cond(6, 0), "Tankowanie"},
            {cond(6, -3), "Tankowanie"},
            {cond(6, 50), "Tankowanie > 50L"},
            {cond(7), "Wyjazd za granicę"},
            {cond(8), "Powrót do kraju"},
            {cond(9, 0, "1"), "Kier1: "},
            {cond(9, 12345, "17"), "Kier1: / Kier2: "},
            {cond(9, (1 << 0) | (1 << 5) | (1 << 7), "15"), "Kier1: W slocie Jazda <4.5h "},
            {cond(9, (1 << 16) | (1 << 17) | (1 << 27), "240"),
             "Kier2: Brak karty Odpoczynek >16h "},
            {cond(10, 1 << 2, "5"), "~Kier1: Odpoczynek "},
            {cond(9, 1 << 4, "x"), ""},
            {cond(11, 0, "Praca"), "Okres zaawansowany: Praca"},
            {cond(12, 0, "Praca"), "Zanik okresu zaawansowanego: Praca"},
            {cond(14), "Faktura tankowania"},
            {cond(15, 0, "Dowolny"), "Zalogowanie kierowcy: Dowolny"},
            {cond(16, 0, "Jan Nowak"), "Wylogowanie kierowcy: Jan Nowak"},
            {cond(17, 5, "30"), "Jazda > 5min < 30min"},
            {cond(17, 5, ""), "Jazda > 5min"},
            {cond(17, 0, "30"), "Jazda < 30min"},
            {cond(18, 15, "abc"), "Postój > 15min"},
            {cond(19, 2, "Klient"), "Wejście w obszar z kat2: Klient"},
            {cond(20, 3, "Serwis"), "Wyjście z obszaru z kat3: Serwis"},
            {cond(21, 4), "Pobyt w obszarze: Baza Łódź"},
            {cond(22, 4), "Brak pobytu w obszarze: Baza Łódź"},
            {cond(23, 9), "Pobyt w korytarzu: A2 Poznań"},
            {cond(24, 9), "Brak pobytu w korytarzu: A2 Poznań"},
            {cond(0), ""},
            {cond(13, 4, "x"), ""},
            {cond(25, 4, "x"), ""},
    };
    // The comparison is exact, including the space that follows each tachograph item.
    for (const Case &c : cases)
        EXPECT_EQ(OpisMomentu(c.w, names), QString::fromUtf8(c.expected))
                << c.w.TP << " " << c.expected;
}
