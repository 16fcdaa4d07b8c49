// The grid layer's grouping, filter patterns, value lists and incremental search, headless: the
// group proxy over a sorting proxy, the two patterns the filter row builds, the distinct values
// of a column and the prefix search.
#include "reporting/output/GridGrouping.h"
#include "reporting/output/GridModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

using namespace velmo::grid;

namespace {

// Checks how grid rows are filtered, searched and grouped. A table of machines feeds SortProxy,
// and GroupProxy reads that proxy in turn, so a row number means something else at each stage and
// has to be mapped one stage at a time. ggRows turns the shown rows, heads and data alike, into
// strings, which lets a grouping test compare a whole layout at once. The grouping tests change
// the model or SortProxy and then read GroupProxy again with no call to it in between. The tests
// give the proxies raw pointers, so the model is declared first and destroyed last.
struct GgMachine
{
    QString name;
    QString kind;
    QString farm;
    int power = 0;
};

// The values double as column positions, because ggModel lists its columns in this order; the
// tests address them with plain numbers, 1 for the kind and 2 for the farm.
enum { kGgName, kGgKind, kGgFarm, kGgPower };

using GgModel = RowTableModel<GgMachine>;

// A row may give only its leading fields, as {name}: the others stay empty texts and a power of 0.
// The caller owns the model and must keep it while a proxy reads it.
std::unique_ptr<GgModel> ggModel(std::vector<GgMachine> rows)
{
    // The kind's caption ends in a colon and the farm's does not, so the group texts cover both:
    // "Rodzaj: Ciągnik (3)" has no second colon, "Gospodarstwo: Adamów (2)" gets one.
    std::vector<GgModel::Column> c = {
            {ColumnSpec{kGgName, QStringLiteral("Nazwa")},
             [](const GgMachine &m) {
                 return m.name;
             }},
            {ColumnSpec{kGgKind, QStringLiteral("Rodzaj:")},
             [](const GgMachine &m) {
                 return m.kind;
             }},
            {ColumnSpec{kGgFarm, QStringLiteral("Gospodarstwo")},
             [](const GgMachine &m) {
                 return m.farm;
             }},
            {ColumnSpec{kGgPower, QStringLiteral("Moc"), Qt::AlignRight, 60, true,
                        ValueKind::Integer},
             [](const GgMachine &m) {
                 return m.power;
             }},
    };
    auto m = std::make_unique<GgModel>(std::move(c));
    m->setRows(std::move(rows));
    return m;
}

// Tests rely on these row numbers: Zetor 1 is 0, Bizon 1, Ursus 2, Claas 3, Deutz 4. The kinds
// alternate, so a grouping that merely cut the rows where the value changes would give five heads
// instead of two.
std::vector<GgMachine> ggFleet()
{
    return {
            {QStringLiteral("Zetor 1"), QStringLiteral("Ciągnik"), QStringLiteral("Brzezie"), 80},
            {QStringLiteral("Bizon"), QStringLiteral("Kombajn"), QStringLiteral("Brzezie"), 150},
            {QStringLiteral("Ursus"), QStringLiteral("Ciągnik"), QStringLiteral("Adamów"), 60},
            {QStringLiteral("Claas"), QStringLiteral("Kombajn"), QStringLiteral("Adamów"), 300},
            {QStringLiteral("Deutz"), QStringLiteral("Ciągnik"), QStringLiteral("Brzezie"), 110},
    };
}

// Each row of the proxy as "G<level>:<text>" or its name.
QStringList ggRows(const GroupProxy &g)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) {
        if (g.isGroupRow(r))
            out << QStringLiteral("G%1:%2").arg(g.groupLevel(r)).arg(g.groupText(r));
        else
            out << g.index(r, 0).data().toString();
    }
    return out;
}

} // namespace

TEST(GridFilterPattern, BothPatternsAsTables)
{
    struct Case
    {
        const char *typed;
        const char *text;
        bool anywhere; // the default pattern: "*" + value + "*"
        bool endsWith; // the farm grids' pattern: "*" + value
    };
    // A typed star stays a wildcard: "abc*" under EndsWith becomes "*abc*" and matches "xabcx",
    // which plain "abc" does not. The question mark stands for one character, b in "zzAbC", and
    // case is ignored for Polish letters too.
    const Case cases[] = {
            {"abc", "abc", true, true},         {"abc", "xxabc", true, true},
            {"abc", "abcxx", true, false},      {"abc", "xabcx", true, false},
            {"abc*", "xabcx", true, true},      {"ABC", "xxabc", true, true},
            {"a?c", "zzAbC", true, true},       {"abc", "ab", false, false},
            {"łódź", "Stara ŁÓDŹ", true, true},
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf8(c.typed), text = QString::fromUtf8(c.text);
        EXPECT_EQ(SortProxy::wildcardMatch(
                          text, SortProxy::filterPatternOf(typed, FilterPattern::Anywhere)),
                  c.anywhere)
                << c.typed << " / " << c.text;
        EXPECT_EQ(SortProxy::wildcardMatch(
                          text, SortProxy::filterPatternOf(typed, FilterPattern::EndsWith)),
                  c.endsWith)
                << c.typed << " / " << c.text;
    }
}

TEST(GridFilterPattern, ProxyKeepsAnywhereByDefaultAndRebuildsFiltersOnAChange)
{
    auto m = ggModel({{QStringLiteral("abcx")}, {QStringLiteral("xabc")}, {QStringLiteral("zzz")}});
    SortProxy p;
    p.setSourceModel(m.get());
    EXPECT_EQ(p.filterPattern(), FilterPattern::Anywhere); // what the tracking grid relies on
    p.setColumnFilter(0, QStringLiteral("abc"));
    EXPECT_EQ(p.rowCount(), 2);
    EXPECT_EQ(p.columnFilter(0), QStringLiteral("abc"));
    // The filter already set has to be rebuilt here; if the change touched only filters set later,
    // the count would stay at 2.
    p.setFilterPattern(FilterPattern::EndsWith);
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.index(0, 0).data().toString(), QStringLiteral("xabc"));
    p.setColumnFilter(0, QStringLiteral("abc*"));
    EXPECT_EQ(p.rowCount(), 2);
    p.setColumnFilter(0, QString());
    EXPECT_EQ(p.rowCount(), 3);
}

TEST(GridValueLists, DistinctTextsInPolishOrderWithoutEmpties)
{
    // Łubin stands twice and one farm is empty, so six rows leave four values. By code points the
    // order would be Cis, Lis, Ćma, Łubin; Polish order puts Ćma right after Cis.
    auto m = ggModel({{QStringLiteral("a"), QStringLiteral("Łubin")},
                      {QStringLiteral("b"), QStringLiteral("Lis")},
                      {QStringLiteral("c"), QString()},
                      {QStringLiteral("d"), QStringLiteral("Łubin")},
                      {QStringLiteral("e"), QStringLiteral("Ćma")},
                      {QStringLiteral("f"), QStringLiteral("Cis")}});
    EXPECT_EQ(distinctColumnValues(*m, 1),
              (QStringList{QStringLiteral("Cis"), QStringLiteral("Ćma"), QStringLiteral("Lis"),
                           QStringLiteral("Łubin")}));
    EXPECT_TRUE(distinctColumnValues(*m, 9).isEmpty());
}

TEST(GridIncrementalSearch, PrefixFromARowWrappingAndSkipping)
{
    auto m = ggModel(ggFleet()); // Zetor 1, Bizon, Ursus, Claas, Deutz
    struct Case
    {
        const char *prefix;
        int from;
        int found;
    };
    // The start row is itself a candidate: from 3, "c" finds Claas at 3, and from 4 it looks at
    // Deutz, wraps and comes round to 3. An empty prefix finds nothing, although every text starts
    // with it.
    const Case cases[] = {
            {"b", 0, 1}, {"BI", 0, 1}, {"z", 2, 0}, // wraps round to the top
            {"c", 3, 3}, {"c", 4, 3},  {"x", 0, -1}, {"", 0, -1}, {"zetor 1", 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findRowStartingWith(*m, 0, QString::fromUtf8(c.prefix), c.from), c.found)
                << c.prefix << " from " << c.from;
    // rows the caller passes over (group rows) are never found
    EXPECT_EQ(findRowStartingWith(*m, 0, QStringLiteral("b"), 0, [](int r) { return r == 1; }), -1);
    // another column
    EXPECT_EQ(findRowStartingWith(*m, 2, QStringLiteral("ada"), 0), 2);
}

TEST(GridGrouping, GroupsInValueOrderKeepingTheSourceOrderInside)
{
    auto m = ggModel(ggFleet());
    SortProxy sort;
    sort.setSourceModel(m.get());
    sort.sort(0); // by name: Bizon, Claas, Deutz, Ursus, Zetor 1
    GroupProxy g;
    g.setSourceModel(&sort);
    // Warning mode logs an inconsistency instead of ending the run; the tester watches g through
    // the regroupings below while the EXPECT lines decide the result.
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(ggRows(g), (QStringList{QStringLiteral("Bizon"), QStringLiteral("Claas"),
                                      QStringLiteral("Deutz"), QStringLiteral("Ursus"),
                                      QStringLiteral("Zetor 1")}));
    g.setGroupColumns({1});
    EXPECT_EQ(ggRows(g),
              (QStringList{QStringLiteral("G0:Rodzaj: Ciągnik (3)"), QStringLiteral("Deutz"),
                           QStringLiteral("Ursus"), QStringLiteral("Zetor 1"),
                           QStringLiteral("G0:Rodzaj: Kombajn (2)"), QStringLiteral("Bizon"),
                           QStringLiteral("Claas")}));
    // numbering of the data rows in the order shown; group rows have none
    EXPECT_EQ(g.dataOrdinal(0), 0);
    // The count starts at 1 and passes over heads: shown row 6 is Claas, the fifth machine,
    // because rows 0 and 4 are heads.
    EXPECT_EQ(g.dataOrdinal(1), 1);
    EXPECT_EQ(g.dataOrdinal(6), 5);
    // mapping both ways, through the sorting proxy
    EXPECT_EQ(g.sourceRowOf(0), -1);
    // sourceRowOf answers with a row of the sorting proxy, not of the model: shown row 1 is row 2
    // there, and mapToSource turns that into model row 4.
    EXPECT_EQ(sort.mapToSource(sort.index(g.sourceRowOf(1), 0)).row(), 4); // Deutz
    EXPECT_EQ(g.rowOfSource(sort.mapFromSource(m->index(1, 0)).row()), 5); // Bizon
    EXPECT_FALSE(g.flags(g.index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.flags(g.index(1, 0)) & Qt::ItemIsSelectable);
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rodzaj:"));
    // a sort of the source regroups in the new order
    sort.sort(3, Qt::DescendingOrder); // by power
    EXPECT_EQ(ggRows(g),
              (QStringList{QStringLiteral("G0:Rodzaj: Ciągnik (3)"), QStringLiteral("Deutz"),
                           QStringLiteral("Zetor 1"), QStringLiteral("Ursus"),
                           QStringLiteral("G0:Rodzaj: Kombajn (2)"), QStringLiteral("Claas"),
                           QStringLiteral("Bizon")}));
}

TEST(GridGrouping, NestedGroupsFoldAndFilterAndUngroup)
{
    auto m = ggModel(ggFleet());
    SortProxy sort;
    sort.setSourceModel(m.get());
    sort.sort(0);
    GroupProxy g;
    g.setSourceModel(&sort);
    g.setGroupColumns({2, 1}); // farm, then kind
    EXPECT_EQ(ggRows(g),
              (QStringList{QStringLiteral("G0:Gospodarstwo: Adamów (2)"),
                           QStringLiteral("G1:Rodzaj: Ciągnik (1)"), QStringLiteral("Ursus"),
                           QStringLiteral("G1:Rodzaj: Kombajn (1)"), QStringLiteral("Claas"),
                           QStringLiteral("G0:Gospodarstwo: Brzezie (3)"),
                           QStringLiteral("G1:Rodzaj: Ciągnik (2)"), QStringLiteral("Deutz"),
                           QStringLiteral("Zetor 1"), QStringLiteral("G1:Rodzaj: Kombajn (1)"),
                           QStringLiteral("Bizon")}));
    // folding the outer group hides its inner groups and rows; numbering stays
    g.setExpanded(0, false);
    EXPECT_FALSE(g.isExpanded(0));
    EXPECT_EQ(ggRows(g).mid(0, 3), (QStringList{QStringLiteral("G0:Gospodarstwo: Adamów (2)"),
                                                QStringLiteral("G0:Gospodarstwo: Brzezie (3)"),
                                                QStringLiteral("G1:Rodzaj: Ciągnik (2)")}));
    EXPECT_EQ(g.dataOrdinal(3), 3); // Deutz after the two folded rows
    EXPECT_EQ(g.rowOfSource(sort.mapFromSource(m->index(2, 0)).row()), -1); // Ursus folded away
    g.setExpanded(0, true);
    EXPECT_EQ(g.rowCount(), 11);
    g.setAllExpanded(false);
    EXPECT_EQ(ggRows(g), (QStringList{QStringLiteral("G0:Gospodarstwo: Adamów (2)"),
                                      QStringLiteral("G0:Gospodarstwo: Brzezie (3)")}));
    // Without this the groups could stay folded through the regrouping below and hide the machines
    // it checks.
    g.setAllExpanded(true);
    // a filter of the source regroups what it leaves
    sort.setColumnFilter(1, QStringLiteral("komb"));
    EXPECT_EQ(ggRows(g),
              (QStringList{QStringLiteral("G0:Gospodarstwo: Adamów (1)"),
                           QStringLiteral("G1:Rodzaj: Kombajn (1)"), QStringLiteral("Claas"),
                           QStringLiteral("G0:Gospodarstwo: Brzezie (1)"),
                           QStringLiteral("G1:Rodzaj: Kombajn (1)"), QStringLiteral("Bizon")}));
    sort.clearColumnFilters();
    // a changed grouped value moves the row to its new group
    auto rows = m->rows();
    rows[1].kind = QStringLiteral("Ciągnik"); // Bizon
    m->replaceRows(rows);
    // The five rows of Adamów are skipped. Brzezie loses its Kombajn head, as Bizon was the only
    // one there.
    EXPECT_EQ(ggRows(g).mid(5, 5),
              (QStringList{QStringLiteral("G0:Gospodarstwo: Brzezie (3)"),
                           QStringLiteral("G1:Rodzaj: Ciągnik (3)"), QStringLiteral("Bizon"),
                           QStringLiteral("Deutz"), QStringLiteral("Zetor 1")}));
    g.setGroupColumns({});
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_FALSE(g.isGroupRow(0));
}
