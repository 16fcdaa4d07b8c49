// The pivot engine: totals at every level, group order, value filters, expansion, sorting by a
// data field, the plain summaries, the columns fetched once a build, and the display formats.
#include "reporting/pivot/PivotEngine.h"

#include "PivotTestSource.h"

#include <gtest/gtest.h>

using namespace velmo::pivot;
using namespace velmo::pivot::test;

namespace {

// The order must match the order of values in a record, because these numbers pick the column to
// fetch and also index the fetch counters of the test source.
enum Item { Vehicle, Country, Month, Distance, Fuel };

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Three vehicles over two months in three countries.
struct FleetPivot
{
    // Declared before the engine, which is given its address: members are destroyed in reverse
    // order, so the source outlives the engine. A copy of this struct would have an engine still
    // pointing at the first one's source.
    TestSource source;
    PivotEngine engine;
    // Indexes returned by addField. Later calls address a field by these, wherever it has been
    // moved.
    int vehicle, country, month, distance, fuel;

    FleetPivot()
    {
        auto rec = [this](const char *v, const char *c, double m, double d, double f) {
            source.records.push_back({s(v), s(c), m, d, f});
        };
        // Expected totals come from these six records. Distance per vehicle is 35 for WA 1, 10 for
        // KR 2 and 1 for Łódź 3, 46 together; by month it is 22 and 24. Fuel per vehicle is 3.5,
        // 1.25 and 4, 8.75 together.
        rec("WA 1", "Polska", 1, 10, 1);
        rec("WA 1", "Polska", 2, 20, 2);
        rec("WA 1", "Niemcy", 1, 5, 0.5);
        rec("KR 2", "Polska", 1, 7, 1);
        rec("KR 2", "Czechy", 2, 3, 0.25);
        rec("Łódź 3", "Niemcy", 2, 1, 4);
        engine.setSource(&source);
        vehicle = engine.addField(textField(Vehicle, "Pojazd", Area::Row, 0));
        country = engine.addField(textField(Country, "Kraj", Area::Row, 1));
        month = engine.addField(
                numberField(Month, "Miesiąc", Area::Column, 0, Summary::Count, Kind::Integer));
        distance = engine.addField(numberField(Distance, "Dystans", Area::Data, 0));
        fuel = engine.addField(numberField(Fuel, "Paliwo", Area::Data, 1));
        engine.build();
    }

    // Finds a cell by the texts of its row and column, so expectations read like the displayed
    // table. A missing line is reported with ADD_FAILURE, because the ASSERT macros cannot be used
    // in a function that returns a value.
    CellValue at(const QStringList &row, const QStringList &column, int field) const
    {
        const int r = rowLineOf(engine, row);
        const int c = columnLineOf(engine, column);
        if (r < 0 || c < 0) {
            ADD_FAILURE() << "no line " << row.join('/').toStdString() << " x "
                          << column.join('/').toStdString();
            return {};
        }
        // A line is a position on screen and moves when groups fold or sort. Values are asked for
        // by node, so both positions are translated first.
        return engine.value(engine.line(Axis::Row, r).node, engine.line(Axis::Column, c).node,
                            field);
    }
};

TEST(PivotEngine, LaysOutGroupsTheirTotalsAndTheGrandTotal)
{
    FleetPivot p;
    // The six records give five leaf lines, since both WA 1 records for Polska fall into one
    // group. With three vehicle totals and the grand total that makes nine. A pair without
    // records, such as Łódź 3 with Polska, gets no line.
    const std::vector<QStringList> expected = {
            {"KR 2", "Czechy"},      {"KR 2", "Polska"}, {"KR 2 Suma"},
            {s("Łódź 3"), "Niemcy"}, {s("Łódź 3 Suma")}, {"WA 1", "Niemcy"},
            {"WA 1", "Polska"},      {"WA 1 Suma"},      {"Suma"},
    };
    EXPECT_EQ(rowPaths(p.engine), expected);
    ASSERT_EQ(p.engine.lineCount(Axis::Column), 3);
    EXPECT_EQ(p.engine.lineTexts(Axis::Column, 0), QStringList{"1"});
    EXPECT_EQ(p.engine.lineTexts(Axis::Column, 1), QStringList{"2"});
    EXPECT_EQ(p.engine.lineTexts(Axis::Column, 2), QStringList{"Suma"});
    EXPECT_EQ(p.engine.line(Axis::Row, 2).kind, LineKind::Total);
    EXPECT_EQ(p.engine.line(Axis::Row, 8).kind, LineKind::GrandTotal);
}

TEST(PivotEngine, TotalsSwitchedOffLeaveTheGroupsAndAFieldlessAxisItsLine)
{
    FleetPivot p;
    // Switching totals takes effect at once, without a build; moving a field further down does
    // need one.
    p.engine.setShowTotals(false);
    const std::vector<QStringList> expected = {
            {"KR 2", "Czechy"}, {"KR 2", "Polska"}, {s("Łódź 3"), "Niemcy"},
            {"WA 1", "Niemcy"}, {"WA 1", "Polska"},
    };
    EXPECT_EQ(rowPaths(p.engine), expected);
    ASSERT_EQ(p.engine.lineCount(Axis::Column), 2) << "the months without their total";
    // a collapsed group still shows as its own line
    p.engine.setFieldExpanded(p.vehicle, false);
    EXPECT_EQ(p.engine.lineCount(Axis::Row), 3);
    // the months off the columns: the one column line holds the data and stays
    p.engine.moveField(p.month, Area::Filter, 0);
    p.engine.build();
    ASSERT_EQ(p.engine.lineCount(Axis::Column), 1);
    EXPECT_EQ(p.engine.line(Axis::Column, 0).kind, LineKind::GrandTotal);
    EXPECT_EQ(*p.engine.value(p.engine.line(Axis::Row, 2).node,
                              p.engine.line(Axis::Column, 0).node, p.distance),
              35);
    p.engine.setShowTotals(true);
    // The vehicles are still collapsed: three lines plus the grand total.
    EXPECT_EQ(p.engine.lineCount(Axis::Row), 4) << "the grand total is back";
}

TEST(PivotEngine, SumsEveryLevelOfTwoRowFieldsAndAColumnField)
{
    FleetPivot p;
    struct Case
    {
        QStringList row, column;
        CellValue distance, fuel;
    };
    // An empty value in a case means that no record falls into the cell, which is different from a
    // sum of 0: KR 2 was in Czechy in month 2 but not in month 1.
    const Case cases[] = {
            {{"KR 2", "Czechy"}, {"1"}, {}, {}},  {{"KR 2", "Czechy"}, {"2"}, 3, 0.25},
            {{"KR 2", "Polska"}, {"Suma"}, 7, 1}, {{"KR 2 Suma"}, {"1"}, 7, 1},
            {{"KR 2 Suma"}, {"2"}, 3, 0.25},      {{"KR 2 Suma"}, {"Suma"}, 10, 1.25},
            {{s("Łódź 3 Suma")}, {"2"}, 1, 4},    {{"WA 1", "Polska"}, {"Suma"}, 30, 3},
            {{"WA 1 Suma"}, {"1"}, 15, 1.5},      {{"WA 1 Suma"}, {"2"}, 20, 2},
            {{"WA 1 Suma"}, {"Suma"}, 35, 3.5},   {{"Suma"}, {"1"}, 22, 2.5},
            {{"Suma"}, {"2"}, 24, 6.25},          {{"Suma"}, {"Suma"}, 46, 8.75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.join('/').toStdString() + " x " + c.column.join('/').toStdString());
        EXPECT_EQ(p.at(c.row, c.column, p.distance), c.distance);
        EXPECT_EQ(p.at(c.row, c.column, p.fuel), c.fuel);
    }
}

TEST(PivotEngine, FetchesEachNeededColumnOnceABuild)
{
    FleetPivot p;
    // The fixture has already built once. One fetch per column has to serve the groups, the cells
    // and every total.
    for (const int item : {Vehicle, Country, Month, Distance, Fuel})
        EXPECT_EQ(p.source.fetches[item], 1) << item;
    // Columns are not kept from one build to the next; a new build asks the source again.
    p.engine.build();
    EXPECT_EQ(p.source.fetches[Distance], 2);
}

TEST(PivotEngine, GivesACellItsRecordsInSourceOrder)
{
    FleetPivot p;
    const int wa = rowLineOf(p.engine, {"WA 1 Suma"});
    const int all = rowLineOf(p.engine, {"Suma"});
    // Node 0 stands for the whole axis, here all months together, so the result is every record of
    // the vehicle.
    EXPECT_EQ(p.engine.records(p.engine.line(Axis::Row, wa).node, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p.engine.records(p.engine.line(Axis::Row, all).node, 0),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(p.engine.recordCount(p.engine.line(Axis::Row, all).node, 0), 6);

    // a total over groups whose records interleave
    TestSource mixed;
    // Group A/x holds records 0 and 2, and A/y holds record 1. Joining the two lists would give 0,
    // 2, 1, so the total of A has to put them back into source order.
    mixed.records = {{s("A"), s("x"), 1.0}, {s("A"), s("y"), 2.0}, {s("A"), s("x"), 3.0}};
    PivotEngine e;
    e.setSource(&mixed);
    e.addField(textField(0, "Pojazd", Area::Row, 0));
    e.addField(textField(1, "Kraj", Area::Row, 1));
    e.addField(numberField(2, "Dystans", Area::Data, 0));
    e.build();
    EXPECT_EQ(e.records(e.line(Axis::Row, rowLineOf(e, {"A", "x"})).node, 0),
              (std::vector<int>{0, 2}));
    EXPECT_EQ(e.records(e.line(Axis::Row, rowLineOf(e, {"A Suma"})).node, 0),
              (std::vector<int>{0, 1, 2}));
}

TEST(PivotEngine, MovingAFieldRegroupsAtTheNextBuild)
{
    FleetPivot p;
    // With the data area as the sole allowed one, the move is refused and the field stays where it
    // was.
    p.engine.field(p.distance).allowedAreas = AllowData;
    EXPECT_FALSE(p.engine.moveField(p.distance, Area::Row, 0)) << "allowed areas are honoured";
    EXPECT_EQ(p.engine.field(p.distance).area, Area::Data);
    // Inserting at position 0 pushes the month to second place. The area lists change immediately,
    // while lines and cells follow at the next build.
    ASSERT_TRUE(p.engine.moveField(p.country, Area::Column, 0));
    EXPECT_EQ(p.engine.areaFields(Area::Column), (std::vector<int>{p.country, p.month}));
    EXPECT_EQ(p.engine.areaFields(Area::Row), (std::vector<int>{p.vehicle}));
    p.engine.build();
    // The vehicle is now the last row field, so its line reads "WA 1" without "Suma". The country
    // has the months below it and gets the total instead: 10 + 20 = 30.
    EXPECT_EQ(p.at({"WA 1"}, {"Polska", "2"}, p.distance), 20);
    EXPECT_EQ(p.at({"WA 1"}, {"Polska Suma"}, p.distance), 30);
    EXPECT_EQ(p.at({"Suma"}, {"Suma"}, p.distance), 46);
    // Hiding a field takes it out of the data fields but keeps its area and position, so showing
    // it again puts it back after the distance.
    p.engine.setFieldVisible(p.fuel, false);
    p.engine.build();
    EXPECT_EQ(p.engine.dataFields(), (std::vector<int>{p.distance}));
    p.engine.setFieldVisible(p.fuel, true);
    EXPECT_EQ(p.engine.areaFields(Area::Data), (std::vector<int>{p.distance, p.fuel}));
}

TEST(PivotEngine, AnEmptySourceShowsOnlyTheGrandTotal)
{
    TestSource source;
    PivotEngine e;
    e.setSource(&source);
    const int d = e.addField(numberField(0, "Dystans", Area::Data, 0));
    e.addField(textField(1, "Pojazd", Area::Row, 0));
    e.build();
    ASSERT_EQ(e.lineCount(Axis::Row), 1);
    EXPECT_EQ(e.line(Axis::Row, 0).kind, LineKind::GrandTotal);
    // With no records the cell is empty, not 0, and its text is empty too.
    EXPECT_FALSE(e.value(0, 0, d));
    EXPECT_EQ(e.text(0, 0, d), QString());
}

TEST(PivotEngine, ManyRowAndColumnGroupsKeepTheirCellsApart)
{
    // 2100 x 2100 groups: more pairs than the engine keeps in a table, so the cells are found
    // by their keys
    constexpr int kGroups = 2100;
    TestSource source;
    for (int i = 0; i < kGroups; ++i)
        source.records.push_back({double(i), double(kGroups - 1 - i), double(i + 1)});
    PivotEngine e;
    e.setSource(&source);
    e.addField(numberField(0, "Wiersz", Area::Row, 0, Summary::Count, Kind::Integer));
    e.addField(numberField(1, "Kolumna", Area::Column, 0, Summary::Count, Kind::Integer));
    const int value = e.addField(numberField(2, "Wartość", Area::Data, 0));
    e.build();
    ASSERT_EQ(e.lineCount(Axis::Row), kGroups + 1);
    ASSERT_EQ(e.lineCount(Axis::Column), kGroups + 1);
    const int grandColumn = e.line(Axis::Column, kGroups).node;
    // Both ends, a neighbour of the first and one from the middle. For i = 2099 the own column is
    // 0, which is why the empty column compared with it switches from 0 to 1.
    for (const int i : {0, 1, 1049, kGroups - 1}) {
        SCOPED_TRACE(i);
        const int row = e.line(Axis::Row, i).node;
        const int own = e.line(Axis::Column, kGroups - 1 - i).node;
        const int other = e.line(Axis::Column, kGroups - 1 - i == 0 ? 1 : 0).node;
        EXPECT_EQ(e.value(row, own, value), i + 1);
        EXPECT_FALSE(e.value(row, other, value));
        EXPECT_EQ(e.value(row, grandColumn, value), i + 1);
        EXPECT_EQ(e.records(row, own), std::vector<int>{i});
    }
    // The sum of 1 to 2100 is 2206050, so a single lost or doubled cell changes it.
    EXPECT_EQ(e.value(e.line(Axis::Row, kGroups).node, grandColumn, value),
              double(kGroups) * (kGroups + 1) / 2);
    // Node numbers outside the axis, negative or far too large, give an empty value.
    EXPECT_FALSE(e.value(-1, 0, value));
    EXPECT_FALSE(e.value(0, 1 << 30, value));
}

// Group values ------------------------------------------------------------------------------------

TEST(PivotOrder, TextsInPolishOrderNumbersAndDatesByValueEmptyFirst)
{
    struct Case
    {
        const char *name;
        std::vector<TestValue> values;
        Kind kind;
        QStringList expected;
    };
    // Comparing by character code would put Ć, Ł and Ś after Z, and comparing numbers as text
    // would put 10 before 9. An empty value sorts first in either kind. A date with a fraction
    // also shows its time: 45000.5 is noon.
    const Case cases[] = {
            {"Polish letters",
             {s("Żory"), s("Zabrze"), s("Łódź"), s("Lublin"), s("Ćmielów"), s("Czarnków"),
              s("Świdnik"), s("Sopot"), s("Ostrów"), s("Ółbin"), TestValue{}},
             Kind::Text,
             {"", "Czarnków", "Ćmielów", "Lublin", "Łódź", "Ostrów", "Ółbin", "Sopot", "Świdnik",
              "Zabrze", "Żory"}},
            {"numbers by value, not by text",
             {10.0, 9.0, -1.0, TestValue{}, 100.0},
             Kind::Integer,
             {"", "-1", "9", "10", "100"}},
            {"dates by value",
             {46000.0, 45999.0, 45000.5},
             Kind::DateTime,
             {"2023-03-15 12:00:00", "2025-12-08", "2025-12-09"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSource source;
        for (const auto &v : c.values)
            source.records.push_back({v, 1.0});
        PivotEngine e;
        e.setSource(&source);
        PivotField f = c.kind == Kind::Text
                               ? textField(0, "Grupa", Area::Row, 0)
                               : numberField(0, "Grupa", Area::Row, 0, Summary::Count, c.kind);
        e.addField(f);
        e.addField(numberField(1, "Ile", Area::Data, 0));
        e.build();
        QStringList shown;
        // The last line is the grand total and is left out of the comparison.
        for (int i = 0; i + 1 < e.lineCount(Axis::Row); ++i)
            shown << e.lineTexts(Axis::Row, i).join('/');
        const QStringList &expected = c.expected;
        EXPECT_EQ(shown, expected);
        // descending is the same order reversed
        e.field(0).sortOrder = SortOrder::Descending;
        // A new layout is enough after a change of order; the groups and their values are already
        // built.
        e.relayout();
        QStringList reversed;
        // Prepending turns the descending lines round, so the same expected list serves both
        // orders, and the empty value must come last on screen.
        for (int i = 0; i + 1 < e.lineCount(Axis::Row); ++i)
            reversed.prepend(e.lineTexts(Axis::Row, i).join('/'));
        EXPECT_EQ(reversed, expected);
    }
}

TEST(PivotOrder, GroupTextsComeFromTheFieldsCallback)
{
    FleetPivot p;
    // The callback receives the value and the text the engine would have shown, here "1", and
    // returns the final text. It has to handle the empty value itself.
    p.engine.field(p.month).groupText = [](const GroupValue &v, const QString &formatted) {
        return v.empty ? QString() : "M" + formatted;
    };
    p.engine.build();
    EXPECT_EQ(p.engine.lineTexts(Axis::Column, 0), QStringList{"M1"});
}

// Value filters -----------------------------------------------------------------------------------

TEST(PivotFilter, HiddenValuesLeaveTheirRecordsOutOfEveryTotal)
{
    struct Case
    {
        const char *name;
        Area countryArea;
        double grandTotal;
        double waTotal;
    };
    // Hiding Niemcy removes the records with distances 5 and 1: the grand total drops from 46 to
    // 40 and WA 1 from 35 to 30. The result must not depend on whether the field is on an axis or
    // in the filter area.
    const Case cases[] = {
            {"a row field", Area::Row, 40, 30},
            {"a filter field", Area::Filter, 40, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FleetPivot p;
        p.engine.moveField(p.country, c.countryArea, 1);
        p.engine.field(p.country).hiddenValues = {"Niemcy"};
        p.engine.build();
        EXPECT_EQ(p.at({"Suma"}, {"Suma"}, p.distance), c.grandTotal);
        // Without the country below it, the vehicle is the last row field and its line has no
        // "Suma".
        const QStringList waLine
                = c.countryArea == Area::Row ? QStringList{"WA 1 Suma"} : QStringList{"WA 1"};
        EXPECT_EQ(p.at(waLine, {"Suma"}, p.distance), c.waTotal);
        // Niemcy is the one country of Łódź 3, so the group disappears instead of showing an empty
        // line. Both possible labels are checked because the area decides which one it would have.
        EXPECT_EQ(rowLineOf(p.engine, {s("Łódź 3 Suma")}), -1) << "a vehicle with no record left";
        EXPECT_EQ(rowLineOf(p.engine, {s("Łódź 3")}), -1);
    }
}

TEST(PivotFilter, AHiddenNumberAndAFieldNotShownLeaveNothingOutWhenNotShown)
{
    FleetPivot p;
    // Hidden values are given as text, for a number field as well. Leaving out month 2 keeps 10 +
    // 5 + 7 = 22.
    p.engine.field(p.month).hiddenValues = {"2"};
    p.engine.build();
    EXPECT_EQ(p.at({"Suma"}, {"Suma"}, p.distance), 22);
    // The list of hidden values is still set, but a field that is not shown does not filter, so
    // the full 46 returns.
    p.engine.setFieldVisible(p.month, false);
    p.engine.build();
    EXPECT_EQ(p.at({"Suma"}, {"Suma"}, p.distance), 46);
}

// Expansion ---------------------------------------------------------------------------------------

TEST(PivotExpansion, ACollapsedGroupShowsItsTotalsOnItsOwnLineAndSurvivesARebuild)
{
    FleetPivot p;
    const int wa = p.engine.line(Axis::Row, rowLineOf(p.engine, {"WA 1 Suma"})).node;
    // Collapsing replaces the three lines of WA 1, two countries and the total, with one line of
    // kind Group that carries the totals: 9 - 3 + 1 = 7.
    p.engine.setExpanded(Axis::Row, wa, false);
    EXPECT_FALSE(p.engine.isExpanded(Axis::Row, wa));
    const int line = rowLineOf(p.engine, {"WA 1"});
    ASSERT_GE(line, 0);
    EXPECT_EQ(p.engine.line(Axis::Row, line).kind, LineKind::Group);
    EXPECT_TRUE(p.engine.lineExpandable(Axis::Row, line));
    EXPECT_EQ(rowLineOf(p.engine, {"WA 1", "Polska"}), -1);
    EXPECT_EQ(p.at({"WA 1"}, {"Suma"}, p.distance), 35);
    EXPECT_EQ(p.engine.lineCount(Axis::Row), 7);

    p.engine.build();
    EXPECT_GE(rowLineOf(p.engine, {"WA 1"}), 0) << "kept by the group's values";
    EXPECT_GE(rowLineOf(p.engine, {"KR 2", "Polska"}), 0);

    // The node is looked up again after the build instead of reusing the earlier number; the
    // collapsed state is tied to the group's values, not to its node.
    p.engine.setExpanded(Axis::Row, p.engine.line(Axis::Row, rowLineOf(p.engine, {"WA 1"})).node,
                         true);
    EXPECT_GE(rowLineOf(p.engine, {"WA 1", "Polska"}), 0);
    EXPECT_EQ(p.engine.lineCount(Axis::Row), 9);
}

TEST(PivotExpansion, AFieldCollapsesAndExpandsAsAWholeAndExpandAllUndoesEveryChange)
{
    FleetPivot p;
    p.engine.setFieldExpanded(p.vehicle, false);
    EXPECT_EQ(rowPaths(p.engine),
              (std::vector<QStringList>{{"KR 2"}, {s("Łódź 3")}, {"WA 1"}, {"Suma"}}));
    // one group open again while the field stays collapsed
    p.engine.setExpanded(Axis::Row, p.engine.line(Axis::Row, 0).node, true);
    // Opening KR 2 replaces its one line with two countries and a total: 4 - 1 + 3 = 6.
    EXPECT_EQ(p.engine.lineCount(Axis::Row), 6);
    p.engine.setFieldExpanded(p.month, false); // a leaf field: nothing to collapse
    p.engine.expandAll();
    EXPECT_EQ(p.engine.lineCount(Axis::Row), 9);
    EXPECT_FALSE(p.engine.lineExpandable(Axis::Row, 0)) << "a group of the last field";
}

// Sorting by a data field -------------------------------------------------------------------------

TEST(PivotSorting, ByADataFieldsSummaryDescendingThenAscending)
{
    FleetPivot p;
    struct Step
    {
        SortOrder order;
        std::vector<QStringList> lines;
    };
    // Groups are sorted by their own total among their siblings: 35, 10, 1 for the vehicles and 30
    // before 5 inside WA 1. Totals stay below their groups in both directions. The last step has
    // no lines and checks just that a third call turns the order again.
    const Step steps[] = {
            {SortOrder::Descending,
             {{"WA 1", "Polska"},
              {"WA 1", "Niemcy"},
              {"WA 1 Suma"},
              {"KR 2", "Polska"},
              {"KR 2", "Czechy"},
              {"KR 2 Suma"},
              {s("Łódź 3"), "Niemcy"},
              {s("Łódź 3 Suma")},
              {"Suma"}}},
            {SortOrder::Ascending,
             {{s("Łódź 3"), "Niemcy"},
              {s("Łódź 3 Suma")},
              {"KR 2", "Czechy"},
              {"KR 2", "Polska"},
              {"KR 2 Suma"},
              {"WA 1", "Niemcy"},
              {"WA 1", "Polska"},
              {"WA 1 Suma"},
              {"Suma"}}},
            {SortOrder::Descending, {}},
    };
    for (const Step &step : steps) {
        p.engine.sortRowFieldsBy(p.distance);
        EXPECT_EQ(p.engine.field(p.vehicle).sortOrder, step.order);
        EXPECT_EQ(p.engine.field(p.country).sortOrder, step.order);
        if (!step.lines.empty()) {
            EXPECT_EQ(rowPaths(p.engine), step.lines);
        }
    }
    // by fuel, descending, the vehicle with the least distance and the most fuel comes first
    p.engine.sortRowFieldsBy(p.fuel);
    p.engine.sortRowFieldsBy(p.fuel);
    ASSERT_EQ(p.engine.field(p.vehicle).sortOrder, SortOrder::Descending);
    EXPECT_EQ(p.engine.lineTexts(Axis::Row, 0), (QStringList{s("Łódź 3"), "Niemcy"}));
    // a rebuild keeps the order
    p.engine.build();
    EXPECT_EQ(p.engine.lineTexts(Axis::Row, 0), (QStringList{s("Łódź 3"), "Niemcy"}));
}

// Summaries ---------------------------------------------------------------------------------------

TEST(PivotSummaries, CountMaxMinAndAverageOverTheCellsRecords)
{
    struct Case
    {
        Summary summary;
        CellValue wa, grand;
    };
    // The averages are taken over records, not over the averages of the groups. For the grand
    // total that is 46 / 6, about 7.67; averaging the three vehicles' averages would give about
    // 5.89.
    const Case cases[] = {
            {Summary::Sum, 35, 46},
            {Summary::Count, 3, 6},
            {Summary::Max, 20, 20},
            {Summary::Min, 5, 1},
            {Summary::Average, 35.0 / 3, 46.0 / 6},
            {Summary::Custom, {}, {}}, // a custom summary without its function: empty
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.summary));
        FleetPivot p;
        p.engine.field(p.distance).summary = c.summary;
        p.engine.build();
        EXPECT_EQ(p.at({"WA 1 Suma"}, {"Suma"}, p.distance), c.wa);
        EXPECT_EQ(p.at({"Suma"}, {"Suma"}, p.distance), c.grand);
    }
}

TEST(PivotSummaries, EmptyValuesAreNotCountedAndATextFieldCountsItsRecords)
{
    TestSource source;
    // Two records have a name and two have a value. The name is counted as 2, and the average is
    // (1 + 2) / 2 = 1.5; counting the empty value as 0 would give 1.
    source.records = {{s("A"), 1.0}, {s("A"), TestValue{}}, {TestValue{}, 2.0}};
    PivotEngine e;
    e.setSource(&source);
    const int name = e.addField(textField(0, "Nazwa", Area::Data, 0));
    const int value = e.addField(numberField(1, "Wartość", Area::Data, 1, Summary::Average));
    e.build();
    EXPECT_EQ(e.value(0, 0, name), 2.0);
    EXPECT_EQ(e.value(0, 0, value), 1.5);
    EXPECT_EQ(e.text(0, 0, name), "2");
    // The format is read when the text is asked for, so no build is needed in between.
    e.field(name).displayFormat = "0.00\" ha\"";
    EXPECT_EQ(e.text(0, 0, name), "2.00 ha") << "a count shown by the field's format";
}

TEST(PivotSummaries, CellTextsByFormatOrByTheFieldsCallback)
{
    FleetPivot p;
    p.engine.field(p.fuel).displayFormat = "0.#\" L\"";
    // The callback gets the optional value besides the formatted text, so it can tell an empty
    // cell from a real 0.
    p.engine.field(p.distance).cellText = [](const CellValue &v, const QString &formatted) {
        return v ? "[" + formatted + "]" : QStringLiteral("0s");
    };
    p.engine.build();
    const int all = p.engine.line(Axis::Row, rowLineOf(p.engine, {"Suma"})).node;
    EXPECT_EQ(p.engine.text(all, 0, p.fuel), "8.8 L");
    EXPECT_EQ(p.engine.text(all, 0, p.distance), "[46]");
    const int czechy = p.engine.line(Axis::Row, rowLineOf(p.engine, {"KR 2", "Czechy"})).node;
    const int m1 = p.engine.line(Axis::Column, 0).node;
    EXPECT_EQ(p.engine.text(czechy, m1, p.distance), "0s") << "an empty cell goes to the callback";
    // Without a callback an empty cell stays blank; the unit of the format is not shown on its
    // own.
    EXPECT_EQ(p.engine.text(czechy, m1, p.fuel), "");
}

// Display formats ---------------------------------------------------------------------------------

TEST(PivotFormat, DigitsDecimalsAndQuotedLiterals)
{
    struct Case
    {
        double value;
        const char *format;
        Kind kind;
        const char *expected;
    };
    // A 0 in the format forces a digit and a # shows one if there is something to show: 3 gives
    // "3.00", 12 gives "12" and 0.4 gives ".4". Halves round away from zero, -12.5 to "-13", and a
    // value that rounds to zero loses its sign. Quoted text is copied as it stands. An empty
    // format gives the shortest plain text for the kind.
    const Case cases[] = {
            {12.34, "0", Kind::Real, "12"},
            {12.5, "0", Kind::Real, "13"},
            {-12.5, "0", Kind::Real, "-13"},
            {12.0, "0.#", Kind::Real, "12"},
            {12.25, "0.#", Kind::Real, "12.3"},
            {1.05, "0.#", Kind::Real, "1.1"},
            {3.0, "0.00", Kind::Real, "3.00"},
            {0.005, "0.00", Kind::Real, "0.01"},
            {-0.004, "0.00", Kind::Real, "0.00"},
            {41.66, "0.#\" L\"", Kind::Real, "41.7 L"},
            {50, "0\" L\"", Kind::Integer, "50 L"},
            {7.125, "0.00\" km\"", Kind::Real, "7.13 km"},
            {90, "0.#\" km/h\"", Kind::Integer, "90 km/h"},
            {5.5, "0.00\" PLN\"", Kind::Real, "5.50 PLN"},
            {0.4, "#.#", Kind::Real, ".4"},
            {1234567.0, "", Kind::Integer, "1234567"},
            {2.5, "", Kind::Real, "2.5"},
            {0.1 + 0.2, "", Kind::Real, "0.3"},
            {46000.0, "", Kind::DateTime, "2025-12-09"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format), c.kind), s(c.expected))
                << c.value << " " << c.format;
    }
    // An empty number has no text, even with a format that would force digits.
    EXPECT_EQ(formatNumber(emptyNumber(), "0.00"), "");
}

} // namespace
