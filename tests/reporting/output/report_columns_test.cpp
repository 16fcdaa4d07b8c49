// The column layout of owner-drawn report grids: visible columns, display order, moves, the binary
// order file, and the text splitting routine.
#include "reporting/output/Pomocnicze.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QtEndian>

using velmo::test::TempProgramFolder;

namespace {

// Exercises TReportColumns on small tables: hiding and moving columns, and storing the order as
// binary records. The tests build their tables with columns(), change or load them, and compare
// the order vector. Those that touch files create a TempProgramFolder first, so relative names
// land in a temporary folder. Positions passed to a move count visible columns, while the order
// vector holds column indexes with the hidden ones included. The last test covers the separate
// text splitting routine.
TReportColumns columns(int n, const QString &file = {})
{
    TReportColumns c;
    for (int i = 0; i < n; ++i)
        c.DodajKolumne(QStringLiteral("K%1").arg(i), true);
    c.PlikKolejnosci = file;
    return c;
}

// Builds the expected file bytes with an explicit little-endian conversion, so the comparison does
// not depend on the byte order of the machine. The value 1 becomes 01 00 00 00.
QByteArray records(std::initializer_list<std::int32_t> values)
{
    QByteArray b;
    for (std::int32_t v : values) {
        char le[4];
        qToLittleEndian(v, le);
        b.append(le, 4);
    }
    return b;
}

} // namespace

TEST(ReportColumns, AddedColumnsAreVisibleInOrderWithSortFlagOne)
{
    TReportColumns c = columns(4);
    EXPECT_EQ(c.Kolejnosc, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(c.LiczbaWidocznych(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(c.KierunekSortowania(i));
    c.UstawKierunekSortowania(2, false);
    EXPECT_FALSE(c.KierunekSortowania(2));
    c.DodajKolumne(QStringLiteral("ukryta"), false);
    EXPECT_EQ(c.LiczbaWidocznych(), 4);
}

TEST(ReportColumns, VisiblePositionsSkipHiddenColumns)
{
    TReportColumns c = columns(5);
    c.UstawWidocznosc(3, false);
    EXPECT_EQ(c.LiczbaWidocznych(), 4);
    // With column 3 hidden the visible sequence is 0, 1, 2, 4. Position 2 is still column 2,
    // position 3 skips to column 4, and position 4 is past the end and gives -1.
    EXPECT_EQ(c.KolumnaRzeczywista(2), 2);
    EXPECT_EQ(c.KolumnaRzeczywista(3), 4);
    EXPECT_EQ(c.KolumnaRzeczywista(4), -1);
    EXPECT_EQ(c.KolumnaRzeczywista(-1), -1);
}

TEST(ReportColumns, MovesBetweenVisiblePositions)
{
    struct Case
    {
        int hidden; // -1: none
        int from, to;
        std::vector<std::int32_t> order;
    };
    // In the fourth case column 1 is hidden, so the visible columns are 0, 2, 3. Moving position 0
    // to 1 takes column 0 to the entry held by column 2, and entries 1 and 2 shift left: 1, 2, 0,
    // 3.
    const Case cases[] = {
            {-1, 0, 2, {1, 2, 0, 3}},
            {-1, 3, 0, {3, 0, 1, 2}},
            {-1, 1, 1, {0, 1, 2, 3}},
            // the hidden column keeps its place among the entries that shift
            {1, 0, 1, {1, 2, 0, 3}},
            {1, 2, 1, {0, 1, 3, 2}},
    };
    for (const Case &k : cases) {
        TReportColumns c = columns(4);
        if (k.hidden >= 0)
            c.UstawWidocznosc(k.hidden, false);
        EXPECT_TRUE(c.PrzesunKolumne(k.from, k.to));
        EXPECT_EQ(c.Kolejnosc, k.order) << k.from << "->" << k.to << " hidden " << k.hidden;
    }
    TReportColumns c = columns(4);
    c.UstawWidocznosc(3, false);
    // Three columns are visible, so the valid positions are 0 to 2. A refused move returns false
    // and leaves the order as it was.
    EXPECT_FALSE(c.PrzesunKolumne(0, 3));
    EXPECT_FALSE(c.PrzesunKolumne(-1, 0));
    EXPECT_EQ(c.Kolejnosc, (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST(ReportColumns, OrderFileIsFourByteRecordsAndSurvivesARestart)
{
    TempProgramFolder dir;
    TReportColumns c = columns(4, QStringLiteral("KK_Test.cfg"));
    ASSERT_TRUE(c.PrzesunKolumne(0, 2));
    ASSERT_TRUE(c.ZapiszKolejnosc());
    // The file is 16 bytes long: four records in display order, with no header or count.
    EXPECT_EQ(dir.read(QStringLiteral("KK_Test.cfg")), records({1, 2, 0, 3}));

    TReportColumns again = columns(4, QStringLiteral("KK_Test.cfg"));
    EXPECT_TRUE(again.WczytajKolejnosc());
    EXPECT_EQ(again.Kolejnosc, (std::vector<std::int32_t>{1, 2, 0, 3}));
}

TEST(ReportColumns, OrderFilesReadAsPermutationsOnly)
{
    struct Case
    {
        const char *what;
        QByteArray file;
        bool taken;
        std::vector<std::int32_t> order;
    };
    // A short file is completed with the columns from its length onwards, and the result must
    // still be a permutation. {1, 0} becomes 1, 0, 2, 3, but {2} becomes 2, 1, 2, 3, which repeats
    // 2 and is refused. An empty file counts as read and leaves the default order.
    const Case cases[] = {
            {"shorter: the first entries", records({1, 0}), true, {1, 0, 2, 3}},
            {"longer: up to the column count", records({3, 2, 1, 0, 7, 8}), true, {3, 2, 1, 0}},
            {"a partial record is not read",
             records({1, 0}) + QByteArray("\x02\x00", 2),
             true,
             {1, 0, 2, 3}},
            {"an index out of range", records({0, 1, 2, 9}), false, {0, 1, 2, 3}},
            {"a negative index", records({-1, 1, 2, 3}), false, {0, 1, 2, 3}},
            {"a repeat", records({0, 0, 2, 3}), false, {0, 1, 2, 3}},
            {"a short file that repeats what follows", records({2}), false, {0, 1, 2, 3}},
            {"an empty file", QByteArray(), true, {0, 1, 2, 3}},
    };
    // Each case gets its own folder and a new table, so a refused file is compared with the
    // untouched default order.
    for (const Case &k : cases) {
        TempProgramFolder dir;
        ASSERT_TRUE(dir.write(QStringLiteral("KK_Test.cfg"), k.file));
        TReportColumns c = columns(4, QStringLiteral("KK_Test.cfg"));
        EXPECT_EQ(c.WczytajKolejnosc(), k.taken) << k.what;
        EXPECT_EQ(c.Kolejnosc, k.order) << k.what;
    }
}

TEST(ReportColumns, WithoutAFileOrANameNothingIsReadOrWritten)
{
    TempProgramFolder dir;
    TReportColumns c = columns(3, QStringLiteral("brak.cfg"));
    EXPECT_FALSE(c.WczytajKolejnosc());
    EXPECT_EQ(c.Kolejnosc, (std::vector<std::int32_t>{0, 1, 2}));
    TReportColumns unnamed = columns(3);
    EXPECT_FALSE(unnamed.WczytajKolejnosc());
    // Saving without a file name reports success, while loading without one reports false. Callers
    // cannot take true as proof that a file exists.
    EXPECT_TRUE(unnamed.ZapiszKolejnosc());
    EXPECT_FALSE(dir.exists(QStringLiteral("brak.cfg")));
}

TEST(ReportColumns, SplittingGivesOneMorePieceThanSeparators)
{
    struct Case
    {
        QString text;
        QStringList pieces;
    };
    // Empty pieces are kept, also at the end: "a;;b;" has three separators and gives four pieces.
    // A null text still gives one empty piece.
    const Case cases[] = {
            {QStringLiteral("a;;b;"), {"a", "", "b", ""}},
            {QString(), {""}},
            {QStringLiteral(";"), {"", ""}},
            {QStringLiteral("abc"), {"abc"}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(pomocnicze::PodzielTekst(QLatin1Char(';'), k.text), k.pieces)
                << k.text.toStdString();
}
