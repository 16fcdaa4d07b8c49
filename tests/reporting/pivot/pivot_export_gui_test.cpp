// The pivot's spreadsheet export, read back by an independent reader (openpyxl).
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/pivot/PivotExport.h"
#include "support/TestSupport.h"
#include "tests/reporting/pivot/PivotTestPivot.h"
#include "tests/reporting/pivot/PivotXlsxReadBack.h"

#include <gtest/gtest.h>

namespace {

using Workbook = velmo::test::XlsxWorkbook;

// A failed read is reported in the workbook's error text, which the tests check before they look
// at any cell.
Workbook readBack(const QString &path)
{
    return velmo::test::readXlsxBack(path);
}

TEST(PivotViewXlsx, AHeaderOfSeveralLevelsIsMergedAndNumbersKeepTheirFormats)
{
    velmo::test::TempProgramFolder dir;
    velmo::GridSheet s;
    // two row header columns beside a column field of two values over two data fields each
    s.headerRows = 2;
    // A header cell is its text, then first row, first column, last row and last column, counted
    // from 0 with the ends included. {0, 0, 1, 0} thus covers A1:A2, and {0, 2, 0, 3} covers
    // C1:D1.
    s.header = {{QStringLiteral("Pojazd"), 0, 0, 1, 0},  {QStringLiteral("Kraj"), 0, 1, 1, 1},
                {QStringLiteral("Styczeń"), 0, 2, 0, 3}, {QStringLiteral("Suma"), 0, 4, 0, 5},
                {QStringLiteral("Dystans"), 1, 2, 1, 2}, {QStringLiteral("Paliwo"), 1, 3, 1, 3},
                {QStringLiteral("Dystans"), 1, 4, 1, 4}, {QStringLiteral("Paliwo"), 1, 5, 1, 5}};
    s.widths = {120, 90, 70, 70, 70, 70};
    s.numberFormats = {QStringLiteral("0"), QStringLiteral("0.00\" L\"")};
    s.rows = {{QStringLiteral("WA 1234"), QStringLiteral("Polska"), QStringLiteral("12 km"),
               QStringLiteral("3,50 L"), QStringLiteral("12 km"), QStringLiteral("3,50 L")},
              {QStringLiteral("Suma"), QString(), QStringLiteral("12 km"), QStringLiteral("3,50 L"),
               QStringLiteral("12 km"), QStringLiteral("3,50 L")}};
    // Each entry is a column, a value and an index into numberFormats, one list per row. {3, 3.5,
    // 1} puts the number 3.5 with the litre format into column D, in place of the text "3,50 L"
    // that the row holds there.
    s.numbers = {{{2, 12, 0}, {3, 3.5, 1}, {4, 12, 0}, {5, 3.5, 1}},
                 {{2, 12, 0}, {3, 3.5, 1}, {4, 12, 0}, {5, 3.5, 1}}};
    // Runs parallel to rows: the second flag belongs to the total row, which is row 4 of the sheet
    // because two header rows come first.
    s.boldRows = {false, true};
    QString error;
    const QString file = dir.file(QStringLiteral("p.xlsx"));
    ASSERT_TRUE(velmo::writeXlsx(s, file, &error)) << error.toStdString();
    const Workbook w = readBack(file);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    // Only header cells that cover more than one cell are merged; the four captions of the second
    // level cover one each and are missing from this list.
    EXPECT_EQ(w.merged, (QStringList{QStringLiteral("A1:A2"), QStringLiteral("B1:B2"),
                                     QStringLiteral("C1:D1"), QStringLiteral("E1:F1")}));
    EXPECT_EQ(w.value(QStringLiteral("A1")).toString(), QStringLiteral("Pojazd"));
    EXPECT_EQ(w.value(QStringLiteral("C1")).toString(), QStringLiteral("Styczeń"));
    EXPECT_EQ(w.value(QStringLiteral("D2")).toString(), QStringLiteral("Paliwo"));
    EXPECT_EQ(w.value(QStringLiteral("A3")).toString(), QStringLiteral("WA 1234"));
    EXPECT_EQ(w.value(QStringLiteral("C3")).toDouble(), 12);
    EXPECT_EQ(w.format(QStringLiteral("C3")), QStringLiteral("0"));
    EXPECT_EQ(w.value(QStringLiteral("D3")).toDouble(), 3.5);
    EXPECT_EQ(w.format(QStringLiteral("D3")), QStringLiteral("0.00\" L\""));
    EXPECT_FALSE(w.bold(QStringLiteral("D3")));
    EXPECT_TRUE(w.bold(QStringLiteral("A4"))) << "a total row is bold";
    EXPECT_TRUE(w.bold(QStringLiteral("F4")));
    EXPECT_EQ(w.value(QStringLiteral("F4")).toDouble(), 3.5);
    // The total row has an empty text in its second column, and such a text is written as no cell
    // at all rather than as a blank one.
    EXPECT_FALSE(w.cells.contains(QStringLiteral("B4")));
}

TEST(PivotViewXlsx, AGridWithBandsIsWrittenAsBefore)
{
    velmo::test::TempProgramFolder dir;
    velmo::GridSheet s;
    // The band covers columns 0 to 1 and takes the first sheet row, which moves the captions to
    // row 2 and the data to row 3. This form uses bands and captions instead of header and
    // headerRows.
    s.bands = {{QStringLiteral("Ogólne"), 0, 1}};
    s.captions = {QStringLiteral("Pojazd"), QStringLiteral("Dystans")};
    s.rows = {{QStringLiteral("WA 1234"), QStringLiteral("12")}};
    const QString file = dir.file(QStringLiteral("g.xlsx"));
    ASSERT_TRUE(velmo::writeXlsx(s, file));
    const Workbook w = readBack(file);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    EXPECT_EQ(w.merged, QStringList{QStringLiteral("A1:B1")});
    EXPECT_EQ(w.value(QStringLiteral("B2")).toString(), QStringLiteral("Dystans"));
    // The sheet has no numbers entry for this column, so "12" is kept as a string even though it
    // looks like a number.
    EXPECT_EQ(w.value(QStringLiteral("B3")).toString(), QStringLiteral("12")) << "texts stay texts";
}

TEST(PivotViewXlsx, TheExpandedPivotIsWrittenWithItsHeadersNumbersAndTotals)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::PivotTestPivot pv(velmo::test::PivotTestPivot::small());
    // the view shows a collapsed vehicle; the export holds every group
    const int wa = [&] {
        for (int l = 0; l < pv.engine.lineCount(velmo::pivot::Axis::Row); ++l)
            if (pv.engine.lineTexts(velmo::pivot::Axis::Row, l).value(0)
                == QStringLiteral("WA 1001"))
                return pv.engine.line(velmo::pivot::Axis::Row, l).node;
        return -1;
    }();
    ASSERT_GE(wa, 0);
    pv.engine.setExpanded(velmo::pivot::Axis::Row, wa, false);
    // The model has to be refreshed after the collapse, so that the row count remembered next is
    // that of the collapsed view.
    pv.model->refresh();
    const int shown = pv.model->rowCount();
    const QString file = dir.file(QStringLiteral("pivot.xlsx"));
    QString error;
    ASSERT_TRUE(velmo::pivot::exportPivotXlsx(pv.engine, file, &error)) << error.toStdString();
    // The export must open every group for the file without leaving a trace, so both the model's
    // row count and the engine's own state are checked afterwards.
    EXPECT_EQ(pv.model->rowCount(), shown) << "the view keeps its collapsed group";
    EXPECT_FALSE(pv.engine.isExpanded(velmo::pivot::Axis::Row, wa));

    const Workbook w = readBack(file);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    // The month caption stands over the two row header columns, and each month, like the total,
    // spans its two data fields, distance and fuel.
    EXPECT_EQ(w.merged, (QStringList{QStringLiteral("A1:B1"), QStringLiteral("C1:D1"),
                                     QStringLiteral("E1:F1"), QStringLiteral("G1:H1")}));
    struct Expect
    {
        const char *cell;
        QJsonValue value;
        const char *format; // nullptr: not checked
        bool bold;
    };
    // Rows 5 and 6 are the countries of the vehicle that is collapsed in the view, so their
    // presence shows that the export opened it. The vehicle totals 200 in G3 and 180 in G7 add up
    // to 380 in G8.
    const Expect expected[] = {
            {"A1", QStringLiteral("Miesiąc"), nullptr, true},
            {"C1", QStringLiteral("Luty"), nullptr, true},
            {"E1", QStringLiteral("Styczeń"), nullptr, true},
            {"G1", QStringLiteral("Suma"), nullptr, true},
            {"A2", QStringLiteral("Pojazd"), nullptr, true},
            {"B2", QStringLiteral("Kraj"), nullptr, true},
            {"C2", QStringLiteral("Dystans"), nullptr, true},
            {"D2", QStringLiteral("Paliwo"), nullptr, true},
            {"A3", QStringLiteral("KR 2002"), nullptr, false},
            {"B3", QStringLiteral("Polska"), nullptr, false},
            {"C3", 200, "0\" km\"", false},
            {"D3", 20, "General\" L\"", false},
            {"G3", 200, "0\" km\"", false},
            {"A4", QStringLiteral("KR 2002 Suma"), nullptr, true},
            {"C4", 200, nullptr, true},
            {"A5", QStringLiteral("WA 1001"), nullptr, false},
            {"B5", QStringLiteral("Niemcy"), nullptr, false},
            {"E5", 50, nullptr, false},
            {"B6", QStringLiteral("Polska"), nullptr, false},
            {"F6", 10.3, "General\" L\"", false}, // 10.25 L shown with one optional decimal
            {"H6", 13.3, nullptr, false},
            {"A7", QStringLiteral("WA 1001 Suma"), nullptr, true},
            {"G7", 180, nullptr, true},
            {"A8", QStringLiteral("Suma"), nullptr, true},
            {"G8", 380, "0\" km\"", true},
            {"H8", 38.3, nullptr, true},
    };
    for (const Expect &e : expected) {
        const QString ref = QString::fromLatin1(e.cell);
        ASSERT_TRUE(w.cells.contains(ref)) << e.cell;
        // A JSON value made from an integer counts as a double too, so 200 and 10.3 both take the
        // numeric branch and the captions take the text one.
        if (e.value.isDouble())
            EXPECT_DOUBLE_EQ(w.value(ref).toDouble(), e.value.toDouble()) << e.cell;
        else
            EXPECT_EQ(w.value(ref).toString(), e.value.toString()) << e.cell;
        if (e.format) {
            EXPECT_EQ(w.format(ref), QString::fromUtf8(e.format)) << e.cell;
        }
        EXPECT_EQ(w.bold(ref), e.bold) << e.cell;
    }
    // cells without records stay empty, and so does the row header under a group that goes on
    for (const char *empty : {"E3", "F3", "C5", "A6", "B4", "B7"})
        EXPECT_FALSE(w.cells.contains(QString::fromLatin1(empty))) << empty;
    EXPECT_FALSE(w.cells.contains(QStringLiteral("A9")));
}

TEST(PivotViewXlsx, TwoColumnFieldsGiveGroupCellsOverTheirChildrenAndTotalsDownTheLevels)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::PivotTestPivot pv(velmo::test::PivotTestPivot::small());
    // The country goes behind the month on the columns, which leaves the vehicle as the only row
    // field. The rebuild that follows is needed for the export to see the new layout.
    pv.engine.moveField(velmo::test::kFCountry, velmo::pivot::Area::Column, 1);
    pv.model->rebuild();
    const QString file = dir.file(QStringLiteral("kolumny.xlsx"));
    ASSERT_TRUE(velmo::pivot::exportPivotXlsx(pv.engine, file));
    const Workbook w = readBack(file);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    // months over their countries, each month's total and the grand total down to the captions
    EXPECT_EQ(w.merged, (QStringList{QStringLiteral("B1:C1"), QStringLiteral("B2:C2"),
                                     QStringLiteral("D1:E2"), QStringLiteral("F1:I1"),
                                     QStringLiteral("F2:G2"), QStringLiteral("H2:I2"),
                                     QStringLiteral("J1:K2"), QStringLiteral("L1:M2")}));
    const std::pair<const char *, const char *> texts[]
            = {{"A1", "Miesiąc"},      {"A2", "Kraj"},      {"A3", "Pojazd"},  {"B1", "Luty"},
               {"B2", "Polska"},       {"D1", "Luty Suma"}, {"F1", "Styczeń"}, {"F2", "Niemcy"},
               {"J1", "Styczeń Suma"}, {"L1", "Suma"},      {"M3", "Paliwo"},  {"A4", "KR 2002"},
               {"A6", "Suma"}};
    for (const auto &[cell, text] : texts)
        EXPECT_EQ(w.value(QString::fromLatin1(cell)).toString(), QString::fromUtf8(text)) << cell;
    // WA 1001 in January: 50 km in Germany, 100 km in Poland, 150 km in the month's total
    EXPECT_EQ(w.value(QStringLiteral("F5")).toDouble(), 50);
    EXPECT_EQ(w.value(QStringLiteral("H5")).toDouble(), 100);
    EXPECT_EQ(w.value(QStringLiteral("J5")).toDouble(), 150);
    // The same 380 as with the country on the rows: moving a field regroups the records but must
    // not change the overall sum.
    EXPECT_EQ(w.value(QStringLiteral("L6")).toDouble(), 380);
}

TEST(PivotViewXlsx, DisplayFormatsBecomeWorkbookFormatsWhereTheyMap)
{
    struct Case
    {
        const char *display, *workbook;
        int decimals;
    };
    // The last member is the number of decimals the value itself is rounded to, or -1 when the
    // workbook format does that alone. Optional decimals after a bare point have no good
    // counterpart, as a spreadsheet shows 12 under 0.# as "12.". They become General with a
    // rounded value, so 10.25 is written as 10.3.
    const Case cases[] = {
            {"", "General", -1},
            {"0", "0", -1},
            {"0.00", "0.00", -1},
            {"0.#", "General", 1},
            {"0.##\" L\"", "General\" L\"", 2},
            {"0.0#", "0.0#", -1},
            {"0\" km\"", "0\" km\"", -1},
    };
    for (const Case &c : cases) {
        // Starts at 7, a value no case expects, so the function has to set the count itself, also
        // where the answer is -1.
        int decimals = 7;
        EXPECT_EQ(velmo::pivot::workbookFormat(QString::fromUtf8(c.display), &decimals),
                  QString::fromUtf8(c.workbook))
                << c.display;
        EXPECT_EQ(decimals, c.decimals) << c.display;
    }
}

TEST(PivotViewXlsx, AFileThatCannotBeWrittenIsAFailureWithItsReason)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::PivotTestPivot pv(velmo::test::PivotTestPivot::small());
    QString error;
    // The folder "brak" was not created, so the file cannot be opened. The export has to report
    // this and not create the folder on its own.
    EXPECT_FALSE(velmo::pivot::exportPivotXlsx(pv.engine, dir.file(QStringLiteral("brak/p.xlsx")),
                                               &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(dir.exists(QStringLiteral("brak/p.xlsx")));
    // and so is a pivot that was never built
    velmo::pivot::PivotEngine unbuilt;
    // Cleared so that the second failure must supply its own reason; the text left from the first
    // one would let the check pass.
    error.clear();
    EXPECT_FALSE(
            velmo::pivot::exportPivotXlsx(unbuilt, dir.file(QStringLiteral("pusty.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
    // The refusal must come before the target is created, or an empty workbook would be left
    // behind.
    EXPECT_FALSE(dir.exists(QStringLiteral("pusty.xlsx")));
}

} // namespace

namespace {

// Without column fields the one column line holds the data themselves: the view and the printed
// pages draw them as plain cells (only the total lines stand out), not as a grand total column.
TEST(PivotViewXlsx, WithoutColumnFieldsTheDataColumnsArePlainCells)
{
    velmo::test::PivotTestPivot pv(velmo::test::PivotTestPivot::small());
    {
        // Taken before the month is moved, as the contrast to the second half: here the last
        // column belongs to a real grand total beside the months.
        const velmo::pivot::ExpandedPivot x = velmo::pivot::expandedPivot(pv.engine);
        ASSERT_FALSE(x.columnKinds.empty());
        EXPECT_EQ(x.columnKinds.back(), velmo::pivot::LineKind::GrandTotal)
                << "with the months on the columns the last pair is their total";
    }
    // Moving the month to the filter area takes away the only column field, which leaves one
    // column line with the two data fields under it.
    pv.engine.moveField(velmo::test::kFMonth, velmo::pivot::Area::Filter, 0);
    pv.model->rebuild();
    const velmo::pivot::ExpandedPivot x = velmo::pivot::expandedPivot(pv.engine);
    ASSERT_EQ(x.columnKinds.size(), 2u) << "distance and fuel";
    // Both data columns must be of kind Group. As GrandTotal they would be drawn as totals
    // although there are no other columns that they sum up.
    for (velmo::pivot::LineKind k : x.columnKinds)
        EXPECT_EQ(k, velmo::pivot::LineKind::Group);
    ASSERT_FALSE(x.lines.empty());
    // Only the columns lose their total. The vehicles are still summed by the last row, so that
    // line keeps its GrandTotal kind.
    EXPECT_EQ(x.lines.back().kind, velmo::pivot::LineKind::GrandTotal) << "the total row stays";
}

} // namespace
