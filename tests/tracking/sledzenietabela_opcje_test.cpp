// "SlTabOp.cfg": how the two lines are read (exact "doba", the index range, damaged lines) and
// what is written back.
#include "support/TestSupport.h"
#include "tracking/SledzenieTabela_Opcje.h"

#include <gtest/gtest.h>

TEST(SledzenieTabelaOpcje, ReadingTheTwoLines)
{
    struct Przypadek
    {
        const char *tresc;
        bool ostatnie24h;
        std::int32_t indeks;
        std::int32_t grupa;
        const char *zapis;
    } const przypadki[] = {
            {"doba\r\n2\r\n", false, 2, 3, "doba\r\n2\r\n"},
            {"24h\r\n0\r\n", true, 0, 1, "24h\r\n0\r\n"},
            // the mode is compared exactly
            {"Doba\r\n1\r\n", true, 1, 2, "24h\r\n1\r\n"},
            {"doba \r\n1\r\n", true, 1, 2, "24h\r\n1\r\n"},
            // outside 0..3 selects nothing: grouped by group 1 and written as 0
            {"doba\r\n7\r\n", false, -1, 1, "doba\r\n0\r\n"},
            {"doba\r\n-2\r\n", false, -1, 1, "doba\r\n0\r\n"},
            {"doba\r\nabc\r\n", false, 0, 1, "doba\r\n0\r\n"},
            {"doba\n3", false, 3, 4, "doba\r\n3\r\n"},
            {"", true, 0, 1, "24h\r\n0\r\n"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.tresc);
        TSledzenieTabelaOpcje o;
        o.WczytajTresc(p.tresc);
        EXPECT_EQ(o.Ostatnie24h, p.ostatnie24h);
        EXPECT_EQ(o.IndeksKategorii, p.indeks);
        EXPECT_EQ(o.GrupaKategorii(), p.grupa);
        EXPECT_EQ(o.Tresc(), QByteArray(p.zapis));
    }
}

TEST(SledzenieTabelaOpcje, MissingFileGivesTheDefaultsAndAWriteReadsBack)
{
    velmo::test::TempProgramFolder dir;
    TSledzenieTabelaOpcje o;
    o.Ostatnie24h = true;
    o.IndeksKategorii = 2;
    o.Wczytaj();
    EXPECT_FALSE(o.Ostatnie24h);
    EXPECT_EQ(o.IndeksKategorii, 0);

    o.Ostatnie24h = true;
    o.IndeksKategorii = 9; // above 3 is written as 3
    ASSERT_TRUE(o.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("SlTabOp.cfg")), QByteArray("24h\r\n3\r\n"));
    TSledzenieTabelaOpcje p;
    p.Wczytaj();
    EXPECT_TRUE(p.Ostatnie24h);
    EXPECT_EQ(p.IndeksKategorii, 3);
}
