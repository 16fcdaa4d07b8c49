// The grid layer's group footers: a footer row after each unfolded group with the group's figures
// (one and two grouping levels, folding, figures following the data), the grid footer over
// folded groups too, and the footer rows never selected nor counted.
#include "reporting/output/GridGrouping.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTableView>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::grid;

namespace {

struct GfTrip
{
    QString vehicle, country;
    int km = 0;
    double cost = 0;
};
using GfModel = RowTableModel<GfTrip>;

enum { kGfVehicle, kGfCountry, kGfKm, kGfCost };

std::unique_ptr<GfModel> gfModel()
{
    std::vector<GfModel::Column> c(4);
    c[0].spec = ColumnSpec{kGfVehicle, QStringLiteral("Pojazd")};
    c[0].raw = [](const GfTrip &t) {
        return QVariant(t.vehicle);
    };
    c[1].spec = ColumnSpec{kGfCountry, QStringLiteral("Kraj")};
    c[1].raw = [](const GfTrip &t) {
        return QVariant(t.country);
    };
    c[2].spec = ColumnSpec{kGfKm, QStringLiteral("Dystans"), Qt::AlignRight, 60,
                           true,  ValueKind::Integer};
    c[2].spec.footer = Aggregate::Sum;
    c[2].spec.groupFooter = Aggregate::Sum;
    c[2].raw = [](const GfTrip &t) {
        return QVariant(t.km);
    };
    c[3].spec = ColumnSpec{
            kGfCost, QStringLiteral("Koszt"), Qt::AlignRight, 60, true, ValueKind::Real, 2};
    c[3].spec.groupFooter = Aggregate::Maximum; // a group figure without a grid footer
    c[3].raw = [](const GfTrip &t) {
        return QVariant(t.cost);
    };
    auto m = std::make_unique<GfModel>(std::move(c));
    m->setRows({{QStringLiteral("WZ 1"), QStringLiteral("Niemcy"), 100, 10},
                {QStringLiteral("WZ 2"), QStringLiteral("Francja"), 40, 4.5},
                {QStringLiteral("WZ 1"), QStringLiteral("Francja"), 60, 8},
                {QStringLiteral("WZ 2"), QStringLiteral("Niemcy"), 5, 1},
                {QStringLiteral("WZ 1"), QStringLiteral("Niemcy"), 30, 2}});
    return m;
}

// Each row: "G<level>:<text>", "F<level>:<km>/<cost>" or the data row's vehicle and km.
QStringList gfRows(const GroupProxy &g)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) {
        if (g.isGroupRow(r))
            out << QStringLiteral("G%1:%2").arg(g.groupLevel(r)).arg(g.groupText(r));
        else if (g.isGroupFooterRow(r))
            out << QStringLiteral("F%1:%2/%3")
                            .arg(g.groupLevel(r))
                            .arg(g.index(r, kGfKm).data().toString(),
                                 g.index(r, kGfCost).data().toString());
        else
            out << g.index(r, kGfVehicle).data().toString() + u' '
                            + g.index(r, kGfKm).data().toString();
    }
    return out;
}

} // namespace

TEST(GridGroupFooters, FooterRowsAfterEachGroupAtOneAndTwoLevelsAndTheirFolding)
{
    auto m = gfModel();
    SortProxy sorted;
    sorted.setSourceModel(m.get());
    GroupProxy g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.setSourceModel(&sorted);
    g.setGroupColumns({kGfCountry});
    EXPECT_EQ(gfRows(g).size(), 7); // no footers unless asked for
    g.setGroupFootersShown(true);
    EXPECT_EQ(gfRows(g), (QStringList{"G0:Kraj: Francja (2)", "WZ 2 40", "WZ 1 60", "F0:100/8.00",
                                      "G0:Kraj: Niemcy (3)", "WZ 1 100", "WZ 2 5", "WZ 1 30",
                                      "F0:135/10.00"}));
    EXPECT_EQ(g.groupFooterValue(3, kGfKm), QVariant(qlonglong(100)));
    EXPECT_FALSE(g.groupFooterValue(3, kGfVehicle).isValid()); // no group figure
    EXPECT_FALSE(g.groupFooterValue(1, kGfKm).isValid());      // not a footer row
    EXPECT_EQ(g.groupSourceRows(3), (std::vector<int>{1, 2}));
    EXPECT_EQ(g.groupSourceRows(4), (std::vector<int>{0, 3, 4}));
    // a footer row is never selected, counts as no data row and carries no raw value
    EXPECT_EQ(g.flags(g.index(3, 0)), Qt::ItemIsEnabled);
    EXPECT_EQ(g.sourceRowOf(3), -1);
    EXPECT_EQ(g.dataOrdinal(3), 0);
    EXPECT_FALSE(g.index(3, kGfKm).data(RawValueRole).isValid());
    EXPECT_EQ(aggregate(g, kGfKm, Aggregate::Sum), QVariant(qlonglong(235)));

    // a folded group shows neither its rows nor its footer
    g.setExpanded(0, false);
    EXPECT_EQ(gfRows(g), (QStringList{"G0:Kraj: Francja (2)", "G0:Kraj: Niemcy (3)", "WZ 1 100",
                                      "WZ 2 5", "WZ 1 30", "F0:135/10.00"}));
    g.setAllExpanded(true);

    // two levels: each inner group ends in its footer, the outer one after its last inner group
    g.setGroupColumns({kGfCountry, kGfVehicle});
    EXPECT_EQ(gfRows(g), (QStringList{"G0:Kraj: Francja (2)", "G1:Pojazd: WZ 1 (1)", "WZ 1 60",
                                      "F1:60/8.00", "G1:Pojazd: WZ 2 (1)", "WZ 2 40", "F1:40/4.50",
                                      "F0:100/8.00", "G0:Kraj: Niemcy (3)", "G1:Pojazd: WZ 1 (2)",
                                      "WZ 1 100", "WZ 1 30", "F1:130/10.00", "G1:Pojazd: WZ 2 (1)",
                                      "WZ 2 5", "F1:5/1.00", "F0:135/10.00"}));
    g.setExpanded(9, false); // Niemcy's WZ 1: its footer goes, the other footers stay
    EXPECT_EQ(gfRows(g).mid(8),
              (QStringList{"G0:Kraj: Niemcy (3)", "G1:Pojazd: WZ 1 (2)", "G1:Pojazd: WZ 2 (1)",
                           "WZ 2 5", "F1:5/1.00", "F0:135/10.00"}));
    g.setExpanded(0, false); // Francja with its inner groups and all their footers
    EXPECT_EQ(gfRows(g).mid(0, 2), (QStringList{"G0:Kraj: Francja (2)", "G0:Kraj: Niemcy (3)"}));

    // the figures follow a change of the data; a filtered row leaves its group's figures
    g.setAllExpanded(true);
    g.setGroupColumns({kGfCountry});
    GfTrip t = m->row(0);
    t.km = 200;
    m->setRow(0, t);
    EXPECT_EQ(gfRows(g).last(), QStringLiteral("F0:235/10.00"));
    sorted.setRowFilter([](int row) { return row != 4; });
    EXPECT_EQ(gfRows(g).last(), QStringLiteral("F0:205/10.00"));
    g.setGroupFootersShown(false);
    EXPECT_EQ(gfRows(g).size(), 6);
}

TEST(GridGroupFooters, ViewShowsFootersAndItsFooterCountsFoldedGroups)
{
    test::TempProgramFolder dir;
    auto m = gfModel();
    ReportGridView v;
    v.setModel(m.get());
    v.resize(500, 300);
    v.show();
    QApplication::processEvents();
    v.setGroupFootersVisible(true);
    v.groupByColumn(kGfCountry);
    const QAbstractItemModel *shown = v.table()->model();
    ASSERT_EQ(shown->rowCount(), 9);
    EXPECT_TRUE(v.isGroupFooterRow(3));
    EXPECT_FALSE(v.isGroupRow(3));
    EXPECT_EQ(v.modelRowAt(3), -1);
    EXPECT_EQ(shown->index(3, kGfKm).data().toString(), QStringLiteral("100"));
    EXPECT_EQ(v.footer()->text(kGfKm), QStringLiteral("235"));
    EXPECT_EQ(v.footer()->text(kGfCost), QString()); // a group figure only
    // select all takes the data rows alone
    v.table()->selectAll();
    EXPECT_EQ(v.selectedModelRows().size(), 5u);
    // folding both groups leaves the grid footer's sum whole
    v.setAllGroupsExpanded(false);
    EXPECT_EQ(shown->rowCount(), 2);
    EXPECT_EQ(v.footer()->text(kGfKm), QStringLiteral("235"));
    v.setAllGroupsExpanded(true);
    v.grab(); // the footer rows are painted
    v.setGroupFootersVisible(false);
    EXPECT_EQ(shown->rowCount(), 7);
}
