// The stay-zone rules an order adds: the door rule (input condition) and the temperature rule,
// each named uniquely after its vehicle, over the first eleven positive areas, stored in the table
// and exported at once.
#include "core/DateTime.h"
#include "tables/BXML_Strefy.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Adding a rule also exports it, so the fixture replaces the exchange with a fake that hands out
// prepared answers and keeps what was sent.
class StrefyRegulyZlecen : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        // Each added rule uses up one answer. Eight cover the largest test, which adds five rules;
        // the 200 is what the rule methods return to the caller.
        for (int i = 0; i < 8; ++i)
            exchange.exports.push_back({200, QByteArray()});
    }
    // Returns the first record with that exact name, or null. The table keeps ownership, so the
    // pointer is not to be used after the record or table is gone.
    const TRekBXML_StrefaPobytu *named(const TOBXML_StrefyPobytu &t, const QString &name) const
    {
        for (int i = 0; i < t.LiczbaRekordow(); ++i)
            if (t.Rekord(i)->NAZWA == name)
                return t.Rekord(i);
        return nullptr;
    }

    // 06:00 on 2026-05-01 to 18:00 on 2026-05-03. Quarters of a day are exact in binary, so the
    // stored values can be compared strictly.
    static constexpr TDateTime kFrom = 46143.25, kTo = 46145.75;
    velmo::test::FakeExchange exchange;
};

} // namespace

// Each case adds one rule to the same table and checks the stored record, so the later cases also
// run with rules already present.
TEST_F(StrefyRegulyZlecen, TheDoorRuleHoldsItsNameAreasModeWindowAndInputWord)
{
    struct Case
    {
        const char *what;
        bool active;
        std::int32_t mask;
        std::int32_t mode;
        std::int32_t word;
        std::int32_t b1;
    };
    // The word is bit 30 plus the mask, in the low half for active inputs and shifted by 12 for
    // inactive ones: 0b1010 becomes 10 or 40960. A mask bit above the twelfth is dropped, since it
    // would land in the inactive half. Modes 1, 0 and 7 give I_B1 of 1, 0 and 2.
    const Case cases[] = {
            {"active inputs 2 and 4", true, 0b1010, 1, (1 << 30) | 0b1010, 1},
            {"inactive: bits 12..23", false, 0b1010, 0, (1 << 30) | (0b1010 << 12), 0},
            {"only the 12 low bits", true, (1 << 12) | 1, 7, (1 << 30) | 1, 2},
    };
    TOBXML_StrefyPobytu t;
    int n = 0;
    for (const Case &c : cases) {
        const QString name = QStringLiteral("Drzwi %1").arg(++n);
        // Of 0, 301, -5 and 302 the non-positive ids are skipped; the first one left becomes I_IDO
        // and the next goes to I_O[0], without gaps.
        EXPECT_EQ(t.DodajRegulaWejsc(100001, {0, 301, -5, 302}, QStringLiteral("Otwarte drzwi"),
                                     c.active, c.mask, kFrom, kTo, c.mode, name),
                  200)
                << c.what;
        const TRekBXML_StrefaPobytu *r = named(t, QStringLiteral("100001;") + name);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->SN, 100001);
        EXPECT_EQ(r->I_AE, c.word) << c.what;
        EXPECT_EQ(r->I_B1, c.b1) << c.what;
        EXPECT_EQ(r->I_IDO, 301) << c.what;
        EXPECT_EQ(r->I_O[0], 302) << c.what;
        EXPECT_EQ(r->I_O[1], 0) << c.what;
        EXPECT_EQ(r->S_OP, QStringLiteral("Otwarte drzwi"));
        // The whole date and time is stored in both the date field and the time field of the
        // window.
        EXPECT_DOUBLE_EQ(r->Okna[0].D_DOD, kFrom);
        EXPECT_DOUBLE_EQ(r->Okna[0].D_TOD, kFrom);
        EXPECT_DOUBLE_EQ(r->Okna[0].D_DDO, kTo);
        EXPECT_DOUBLE_EQ(r->Okna[0].D_TDO, kTo);
        EXPECT_EQ(r->Okna[1].D_DOD, -1);
        EXPECT_EQ(r->TempMin[0], 255) << "a door rule has no temperatures";
    }
    EXPECT_EQ(exchange.exported.size(), 3) << "each rule exported by itself";

    // stored: a second table reads all three back
    TOBXML_StrefyPobytu again;
    // The test itself does not save anything, so finding the rules here proves that adding a rule
    // writes the table.
    ASSERT_TRUE(again.Wczytaj());
    EXPECT_EQ(again.LiczbaRekordow(), 3);
}

TEST_F(StrefyRegulyZlecen, NamesAreUniqueAndAreasTheFirstElevenPositiveOnes)
{
    TOBXML_StrefyPobytu t;
    // Twelve of the fourteen ids are positive: 11 goes to I_IDO, 12 to 21 fill the ten slots of
    // I_O, and 22 finds no place.
    const std::vector<std::int32_t> areas{-1, 11, 0, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    const QString longName(60, u'x');
    struct Case
    {
        QString name;
        QString stored;
    };
    // The prefix "100001;" takes 7 of the 40 characters, leaving 33 for the name. The repeated
    // long name keeps 31, so that its two digits still fit.
    const Case cases[] = {
            {QStringLiteral("Klient"), QStringLiteral("100001;Klient")},
            {QStringLiteral("Klient"), QStringLiteral("100001;Klient01")},
            {QStringLiteral("Klient"), QStringLiteral("100001;Klient02")},
            {longName, QStringLiteral("100001;") + longName.left(40 - 7)},
            {longName, QStringLiteral("100001;") + longName.left(38 - 7) + QStringLiteral("01")},
    };
    for (const Case &c : cases) {
        t.DodajRegulaTemperatur(100001, areas, QStringLiteral("Alarm temperatury"), 1, {8}, {2},
                                kFrom, kTo, c.name);
        const TRekBXML_StrefaPobytu *r = named(t, c.stored);
        ASSERT_TRUE(r) << c.stored.toStdString();
        EXPECT_LE(r->NAZWA.size(), 40);
        EXPECT_EQ(r->I_IDO, 11);
        EXPECT_EQ(r->I_O, (std::array<std::int32_t, 10>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21}))
                << "the first eleven positive areas, 22 dropped";
    }
}

// Maxima are passed before minima, the reverse of the usual order; swapping them would still
// compile, as both are lists of numbers.
TEST_F(StrefyRegulyZlecen, TheTemperatureRuleHoldsSixLimitPairsInOrder)
{
    struct Case
    {
        const char *what;
        std::vector<std::int32_t> maxima, minima;
        std::array<std::int32_t, 6> max, min;
    };
    // A pair left out becomes 255, "no limit", whereas a 0 that was passed stays a limit of 0
    // degrees. Pairs past the sixth are dropped.
    const Case cases[] = {
            {"six pairs, one without a limit",
             {8, 30, 0, 12, 4, 6},
             {2, -5, 0, -3, 1, 0},
             {8, 30, 0, 12, 4, 6},
             {2, -5, 0, -3, 1, 0}},
            {"two pairs: the others not set",
             {8, 30},
             {2, -5},
             {8, 30, 255, 255, 255, 255},
             {2, -5, 255, 255, 255, 255}},
            {"seven pairs: six kept",
             {1, 2, 3, 4, 5, 6, 7},
             {-1, -2, -3, -4, -5, -6, -7},
             {1, 2, 3, 4, 5, 6},
             {-1, -2, -3, -4, -5, -6}},
    };
    TOBXML_StrefyPobytu t;
    int n = 0;
    for (const Case &c : cases) {
        const QString name = QStringLiteral("T%1").arg(++n);
        EXPECT_EQ(t.DodajRegulaTemperatur(100002, {301, 302}, QStringLiteral("Alarm temperatury"),
                                          1, c.maxima, c.minima, kFrom, kTo, name),
                  200);
        const TRekBXML_StrefaPobytu *r = named(t, QStringLiteral("100002;") + name);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->TempMax, c.max) << c.what;
        EXPECT_EQ(r->TempMin, c.min) << c.what;
        // No input condition: the word that a door rule fills stays 0 here.
        EXPECT_EQ(r->I_AE, 0);
        EXPECT_EQ(r->I_TTI, 0) << "any one thermometer beyond its limits";
        EXPECT_EQ(r->I_AIT, 1) << "for a minute";
        EXPECT_EQ(r->S_OP, QStringLiteral("Alarm temperatury"));
    }
    // the pairs travel in the exported text
    ASSERT_EQ(exchange.exported.size(), 3);
    // The lines are joined so that each expected tag can be searched for in one text. I_TI3 with 0
    // matters most: a zero limit has to be sent and not skipped as empty.
    const QByteArray first = exchange.exported[0].join('\n');
    for (const char *line : {"<I_MI1>2</I_MI1>", "<I_MA2>30</I_MA2>", "<I_TI3>0</I_TI3>",
                             "<I_TA6>6</I_TA6>", "<I_AIT>1</I_AIT>"})
        EXPECT_TRUE(first.contains(line)) << line;
}
