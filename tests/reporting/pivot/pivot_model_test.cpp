// The pivot's table model: the model tester through every change that resets it, the cells'
// texts and raw values, the header paths, and the style callback's roles.
#include "reporting/pivot/PivotModel.h"

#include "PivotTestSource.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFont>

using namespace velmo::pivot;
using namespace velmo::pivot::test;

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The same three records as in the layout tests, but the engine is left unbuilt, so that a test
// can look at the model before its first rebuild().
struct ModelPivot
{
    // Declared before the engine, which gets its address, and therefore destroyed after it.
    TestSource source;
    PivotEngine engine;
    int vehicle, country, month, distance, fuel;

    ModelPivot()
    {
        auto rec = [this](const char *v, const char *c, double m, double d, double f) {
            source.records.push_back({s(v), s(c), m, d, f});
        };
        rec("WA 1", "Polska", 1, 10, 1);
        rec("WA 1", "Niemcy", 2, 5, 0.5);
        rec("KR 2", "Polska", 1, 7, 1);
        engine.setSource(&source);
        vehicle = engine.addField(textField(0, "Pojazd", Area::Row, 0));
        country = engine.addField(textField(1, "Kraj", Area::Row, 1));
        month = engine.addField(
                numberField(2, "Miesiąc", Area::Column, 0, Summary::Count, Kind::Integer));
        distance = engine.addField(numberField(3, "Dystans", Area::Data, 0));
        fuel = engine.addField(numberField(4, "Paliwo", Area::Data, 1));
        // One decimal and a quoted unit, so 1 reads "1.0 L". The distance has no format of its own
        // here and reads "7".
        engine.field(fuel).displayFormat = "0.0\" L\"";
    }
};

TEST(PivotModel, PassesTheModelTesterThroughBuildsExpansionSortingAndMoves)
{
    ModelPivot p;
    PivotModel model(p.engine);
    // Follows the model's signals and in Fatal mode aborts at the first broken rule, so each
    // change below is checked even where no EXPECT follows. It is created before the first rebuild
    // to see that reset too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 1) << "before the first build: the grand total only";
    model.rebuild();
    // KR 2/Polska, KR 2 Suma, WA 1/Niemcy, WA 1/Polska, WA 1 Suma, Suma; months 1, 2, Suma
    EXPECT_EQ(model.rowCount(), 6);
    // Three column lines, each with one column for distance and one for fuel.
    EXPECT_EQ(model.columnCount(), 3 * 2);
    model.toggleExpanded(Qt::Vertical, 1);
    EXPECT_EQ(model.rowCount(), 5);
    model.toggleExpanded(Qt::Vertical, 0); // KR 2 is now one line: expand it again
    EXPECT_EQ(model.rowCount(), 6);
    model.toggleExpanded(Qt::Vertical, 0); // a leaf line: nothing happens
    EXPECT_EQ(model.rowCount(), 6);
    // Each vehicle shrinks to one line: KR 2, WA 1 and Suma make 3.
    model.setFieldExpanded(p.vehicle, false);
    EXPECT_EQ(model.rowCount(), 3);
    model.expandAll();
    // The first sort is descending: WA 1 with 10 + 5 = 15 goes before KR 2 with 7, and inside WA 1
    // Polska with 10 before Niemcy with 5.
    model.sortRowFieldsBy(p.distance);
    EXPECT_EQ(model.headerData(0, Qt::Vertical, PivotModel::HeaderPathRole).toStringList(),
              (QStringList{"WA 1", "Polska"}));
    EXPECT_TRUE(model.moveField(p.country, Area::Column, 1));
    // No field has this number; the call has to refuse it and leave the model as it was.
    EXPECT_FALSE(model.moveField(99, Area::Column, 1));
    // With one data field left, each column line has exactly one column, so the two counts agree.
    model.setFieldVisible(p.fuel, false);
    EXPECT_EQ(model.columnCount(), p.engine.lineCount(Axis::Column));
    model.setFieldVisible(p.distance, false);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString()) << "no data field shown";
    // An invalid QVariant would turn into 0, which is a real field number, so -1 shows that the
    // role was answered.
    EXPECT_EQ(model.data(model.index(0, 0), PivotModel::DataFieldRole).toInt(), -1);
}

TEST(PivotModel, CellsAndHeadersCarryTextsValuesAndLevelPaths)
{
    ModelPivot p;
    PivotModel model(p.engine);
    model.rebuild();
    struct Case
    {
        int row, column;
        const char *text;
        QVariant raw;
    };
    // Rows are in the order listed in the test above. A column is the column line times 2 plus 0
    // for distance or 1 for fuel: column 3 is month 2, fuel, and column 4 is the total, distance.
    // The grand totals are 10 + 5 + 7 = 22 and 1 + 0.5 + 1 = 2.5. A cell without records has an
    // invalid raw value, not 0.
    const Case cases[] = {
            {0, 0, "7", 7.0},                             // KR 2 / Polska, month 1, distance
            {0, 1, "1.0 L", 1.0},                         // its fuel
            {0, 2, "", QVariant()},                       // month 2: no record
            {5, 4, "22", 22.0},                           // grand total
            {5, 5, "2.5 L", 2.5},   {4, 3, "0.5 L", 0.5}, // WA 1 Suma, month 2, fuel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const QModelIndex i = model.index(c.row, c.column);
        EXPECT_EQ(model.data(i).toString(), s(c.text));
        EXPECT_EQ(model.data(i, PivotModel::RawValueRole), c.raw);
    }
    // A total line gives one text with the vehicle in it, not a path of vehicle and "Suma".
    EXPECT_EQ(model.headerData(1, Qt::Vertical, PivotModel::HeaderPathRole).toStringList(),
              QStringList{"KR 2 Suma"});
    EXPECT_EQ(model.headerData(1, Qt::Vertical, PivotModel::LineKindRole).toInt(),
              int(LineKind::Total));
    // An expanded vehicle is collapsed from its total line, so that line carries the expansion
    // roles.
    EXPECT_TRUE(model.headerData(1, Qt::Vertical, PivotModel::ExpandableRole).toBool());
    EXPECT_TRUE(model.headerData(1, Qt::Vertical, PivotModel::ExpandedRole).toBool());
    // Two levels deep: vehicle, then country.
    EXPECT_EQ(model.headerData(0, Qt::Vertical, PivotModel::LineDepthRole).toInt(), 2);
    // A column's path ends with the caption of its data field.
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, PivotModel::HeaderPathRole).toStringList(),
              (QStringList{"2", "Paliwo"}));
    EXPECT_EQ(model.headerData(4, Qt::Horizontal, PivotModel::HeaderPathRole).toStringList(),
              (QStringList{"Suma", "Dystans"}));
    // The role gives the field's number in the engine, not its position among the data fields.
    EXPECT_EQ(model.headerData(4, Qt::Horizontal, PivotModel::DataFieldRole).toInt(), p.distance);
    EXPECT_EQ(model.headerData(5, Qt::Horizontal, PivotModel::LineRole).toInt(), 2);
    // Row 2 is WA 1 / Niemcy and column 3 is month 2, fuel. The two nodes lead back to the one
    // record behind the cell, number 1 counted from 0.
    const PivotModel::CellRef ref = model.cellAt(model.index(2, 3));
    EXPECT_EQ(ref.dataField, p.fuel);
    EXPECT_EQ(p.engine.records(ref.rowNode, ref.columnNode), (std::vector<int>{1}));
    EXPECT_FALSE(model.headerData(99, Qt::Vertical).isValid());
}

TEST(PivotModel, TheStyleCallbackGivesBackgroundForegroundAndBold)
{
    ModelPivot p;
    PivotModel model(p.engine);
    model.rebuild();
    // Without a callback the font role stays invalid, which leaves the choice to the view.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::FontRole).isValid());
    // The lambda holds p by reference, so p has to live as long as the model may call it. Fuel
    // cells get bold and yellow, the first row gets red text, and a cell can have both.
    model.setCellStyle([&](const PivotModel::CellRef &cell) {
        CellStyle style;
        if (cell.dataField == p.fuel) {
            style.bold = true;
            style.background = QColor(Qt::yellow);
        }
        if (cell.rowLine == 0)
            style.foreground = QColor(Qt::red);
        return style;
    });
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::yellow));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Row 1, distance, meets neither condition; what the callback leaves unset must come out as
    // invalid, not as a default colour or font.
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::FontRole).isValid());
}

} // namespace
