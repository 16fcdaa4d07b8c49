// The developer form's table test, without a window.
#include "server/TestyDeweloperskie.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

TEST(DeveloperTests, GeneratedAreasAreLaidOutInRowsAndSaved)
{
    velmo::test::TempProgramFolder dir;
    auto table = std::make_shared<TOBXML_Obszary>(nullptr, dir.path());
    // The routine gets no table as an argument; it works on this global one, so the pointer must
    // be set before the first run.
    glowny::TabelaObszarow = table;
    struct Case
    {
        QString typed;
        int count;
    };
    int total = 0;
    // Text that is not a number falls back to ten areas. The second run adds to the first, so the
    // table holds 7 and then 17 records.
    for (const Case &c : {Case{QStringLiteral("7"), 7}, Case{QStringLiteral("abc"), 10}}) {
        TPolaTestu p;
        p.Edit2 = c.typed;
        ASSERT_TRUE(velmo::wykonajTestDeweloperski(QStringLiteral("bGenObszary"), p));
        EXPECT_EQ(p.Memo1, QStringList{QStringLiteral("done")});
        total += c.count;
        EXPECT_EQ(table->LiczbaRekordow(), total);
    }
    const TRekObszary *first = table->ObszarWgNazwy(QStringLiteral("gen:1"));
    const TRekObszary *third = table->ObszarWgNazwy(QStringLiteral("gen:3"));
    ASSERT_TRUE(first && third);
    EXPECT_NE(first->ID, third->ID);
    EXPECT_NEAR(first->X1, 21.0, 1e-9);
    EXPECT_NEAR(first->Y2, 52.01, 1e-9);
    EXPECT_GT(third->X1, first->X2) << "three areas to a row for seven";

    // A second table object reads the same folder, so its 17 records can only come from what the
    // routine wrote to disk.
    TOBXML_Obszary reloaded(nullptr, dir.path());
    ASSERT_TRUE(reloaded.Wczytaj());
    EXPECT_EQ(reloaded.LiczbaRekordow(), total) << "the table was saved";
    // The global pointer would otherwise keep this table alive after its temporary folder is gone,
    // and later tests would find it.
    glowny::TabelaObszarow.reset();
}

TEST(DeveloperTests, SunriseButtonPrintsTheFourOctoberDays)
{
    TPolaTestu p;
    ASSERT_TRUE(velmo::wykonajTestDeweloperski(QStringLiteral("Button3"), p));
    ASSERT_EQ(p.Memo1.size(), 4);
    EXPECT_EQ(p.Memo1.value(1),
              QStringLiteral("2010-10-24 wschód 5.26 południe 10.34 zachód 15.41"));
}
