// The shared grid view offscreen: the order file follows moved columns, the chooser hides
// columns, widths are fitted, the footer sums what is shown, copying and exporting.
#include "core/Cp1250.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velmo;
using namespace velmo::grid;
using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// Drives ReportGridView over a three-row model and compares what it shows, copies and writes. Rows
// pass from the model through the view's sorting proxy to the table, and the footer totals them.
// Column order and column choice are separate objects which the tests hand to the view before the
// model. Tests that write files create a TempProgramFolder first. Column ids equal model column
// numbers here, so the constants serve as both.
struct Row
{
    QString name;
    qlonglong metres = 0;
    qlonglong seconds = 0;
    friend bool operator==(const Row &, const Row &) = default;
};

enum { kName, kDistance, kTime, kNote };

std::unique_ptr<RowTableModel<Row>> makeModel()
{
    using M = RowTableModel<Row>;
    // The note column has its visible flag off, so it appears when a rule or a chooser shows it.
    // The lambdas return raw metres and seconds; formatting is left to the value kind, which lets
    // sorting and sums work on numbers.
    std::vector<M::Column> c = {
            {ColumnSpec{kName, QStringLiteral("Nazwa"), Qt::AlignLeft | Qt::AlignVCenter, 120, true,
                        ValueKind::Text, 0, Aggregate::Count, true},
             [](const Row &r) {
                 return r.name;
             }},
            {ColumnSpec{kDistance, QStringLiteral("Dystans"), Qt::AlignRight, 70, true,
                        ValueKind::DistanceMetres, 0, Aggregate::Sum},
             [](const Row &r) {
                 return r.metres;
             }},
            {ColumnSpec{kTime, QStringLiteral("Czas"), Qt::AlignRight, 70, true,
                        ValueKind::DurationSeconds, 0, Aggregate::Sum},
             [](const Row &r) {
                 return r.seconds;
             }},
            {ColumnSpec{kNote, QStringLiteral("Uwagi"), Qt::AlignLeft, 90, false},
             [](const Row &r) {
                 // The explicit QString makes the lambda return a finished string even where Qt's
                 // + yields a lazy string builder.
                 return QString(r.name + QStringLiteral("|druga linia"));
             }},
    };
    auto m = std::make_unique<M>(std::move(c));
    m->setRows({{QStringLiteral("Żerań"), 12300, 600},
                {QStringLiteral("Bemowo"), 4500, 3600},
                {QStringLiteral("Ochota"), 800, 45}});
    return m;
}

ColumnOrderSpec orderSpec()
{
    ColumnOrderSpec s;
    s.file = QStringLiteral("testkolejnosc.cfg");
    s.idCount = 4;
    s.places = 5;
    // Widths are indexed by column id. The note column gets 100 from here in place of the 90 in
    // its ColumnSpec.
    s.widths = {150, 60, 65, 100};
    return s;
}

} // namespace

TEST(ReportGrid, WithoutLayoutTheColumnsDefaultsApply)
{
    auto m = makeModel();
    ReportGridView v;
    v.setModel(m.get());
    EXPECT_EQ(v.visibleColumnIds(), std::vector<int>({kName, kDistance, kTime}));
    EXPECT_EQ(v.table()->horizontalHeader()->sectionSize(kName), 120);
    EXPECT_TRUE(v.footer()->isVisibleTo(&v));
    // 12300 + 4500 + 800 metres is 17600, shown as 17.6. The name column counts its three rows,
    // and the hidden note column has no footer text.
    EXPECT_EQ(v.footer()->text(kDistance), QStringLiteral("17.6"));
    EXPECT_EQ(v.footer()->text(kName), QStringLiteral("3"));
    EXPECT_EQ(v.footer()->text(kNote), QString());
}

TEST(ReportGrid, AMovedColumnIsWrittenToTheOrderFile)
{
    TempProgramFolder dir;
    auto m = makeModel();
    ColumnOrder order(orderSpec());
    order.PrzygotujKolejnosc();
    ReportGridView v;
    v.setColumnOrder(&order);
    // The rule replaces the columns' own visible flags: the note column is off by default, yet it
    // shows because the rule accepts its id.
    v.setVisibilityRule([](int id) { return id != kDistance; });
    v.setModel(m.get());
    EXPECT_EQ(v.visibleColumnIds(), std::vector<int>({kName, kTime, kNote}));
    EXPECT_EQ(v.table()->horizontalHeader()->sectionSize(m->columnOf(kNote)), 100);
    // Preparing the order and laying out the grid must not write the file; a moved column does.
    EXPECT_FALSE(dir.exists(QStringLiteral("testkolejnosc.cfg")));

    QHeaderView *h = v.table()->horizontalHeader();
    // moveSection takes visual positions, so the logical column is translated first. It emits the
    // same sectionMoved signal as a drag with the mouse.
    h->moveSection(h->visualIndex(m->columnOf(kNote)), 0); // the user drags "Uwagi" to the front
    EXPECT_EQ(v.visibleColumnIds(), std::vector<int>({kNote, kName, kTime}));
    // The file lists the visible ids in display order, one per line, here followed by -1. The
    // hidden id 1 is not in it, which is why that column returns at the end below.
    EXPECT_EQ(dir.read(QStringLiteral("testkolejnosc.cfg")), QByteArray("3\r\n0\r\n2\r\n-1\r\n"));

    // the hidden column comes back after the others
    v.setVisibilityRule({});
    v.applyLayout();
    EXPECT_EQ(v.visibleColumnIds(), std::vector<int>({kNote, kName, kTime, kDistance}));
    h->resizeSection(m->columnOf(kTime), 123);
    // A resized section is passed on to the order object, under the id of the column.
    EXPECT_EQ(order.Szerokosc(kTime), 123);
}

TEST(ReportGrid, TheChooserHidesColumnsAndRemembersThem)
{
    TempProgramFolder dir;
    auto m = makeModel();
    ColumnChoice choice;
    choice.NazwaPliku = QStringLiteral("WyswKolTest.cfg");
    ReportGridView::fillColumnChoice(choice, *m);
    ReportGridView v;
    v.setColumnChoice(&choice);
    v.setModel(m.get());
    // With no stored choice every column is visible, the note column included, although its
    // ColumnSpec turns it off.
    EXPECT_EQ(v.visibleColumnIds(), std::vector<int>({kName, kDistance, kTime, kNote}));
    // The handler must be registered before chooseColumns() runs, because that call does not
    // return until the modal dialog closes.
    whenModalOpens<TOWyborWyswKolumn>([](TOWyborWyswKolumn *w) {
        EXPECT_FALSE(w->Lista->item(0)->flags() & Qt::ItemIsEnabled); // the fixed name column
        QTest::mouseClick(w->bNic, Qt::LeftButton);
        // bNic has unticked the columns that can be changed, so ticking item 2 leaves the fixed
        // name column and the time column. Their ids, 0 and 2, are what the file holds.
        w->Lista->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    EXPECT_TRUE(v.chooseColumns());
    EXPECT_EQ(v.visibleColumnIds(), std::vector<int>({kName, kTime}));
    EXPECT_EQ(dir.read(QStringLiteral("WyswKolTest.cfg")), QByteArray("0\r\n2\r\n"));

    whenModalOpens<TOWyborWyswKolumn>([](TOWyborWyswKolumn *w) {
        QTest::mouseClick(w->bWszystko, Qt::LeftButton);
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    // Cancelling discards the ticks set by bWszystko: the view and the choice object both stay as
    // they were.
    EXPECT_FALSE(v.chooseColumns());
    EXPECT_EQ(v.visibleColumnIds(), std::vector<int>({kName, kTime}));
    EXPECT_FALSE(choice.CzyWidoczna(1));
}

TEST(ReportGrid, FittedWidthsHoldTheWidestLineAndTheStretchColumnFillsTheRow)
{
    auto m = makeModel();
    ReportGridView v;
    v.resize(900, 300);
    v.setModel(m.get());
    v.show();
    // The viewport has its real width once the window is exposed, and the sums below depend on
    // that width.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.fitColumns(kName);
    QHeaderView *h = v.table()->horizontalHeader();
    const QFontMetrics fm(v.table()->font());
    EXPECT_GE(h->sectionSize(kDistance), fm.horizontalAdvance(QStringLiteral("Dystans")) + 10);
    // 600 seconds is displayed as "10m:00s", so the width has to hold the formatted text and not
    // the raw number.
    EXPECT_GE(h->sectionSize(kTime), fm.horizontalAdvance(QStringLiteral("10m:00s")) + 10);
    const int total = h->sectionSize(kName) + h->sectionSize(kDistance) + h->sectionSize(kTime);
    // The name column takes whatever the other two leave, up to 20 pixels short of the viewport.
    EXPECT_EQ(total, v.table()->viewport()->width() - 20);
    v.resize(1100, 300);
    // Lets pending layout events run, so the stretch column has followed the new width before it
    // is measured.
    QApplication::processEvents();
    const int wider = h->sectionSize(kName) + h->sectionSize(kDistance) + h->sectionSize(kTime);
    EXPECT_EQ(wider, v.table()->viewport()->width() - 20);
}

TEST(ReportGrid, SortingCopyingAndExportFollowTheView)
{
    TempProgramFolder dir;
    auto m = makeModel();
    ReportGridView v;
    v.setModel(m.get());
    v.table()->sortByColumn(kName, Qt::AscendingOrder);
    EXPECT_EQ(v.proxy()->index(0, kName).data().toString(), QStringLiteral("Bemowo"));
    EXPECT_EQ(v.proxy()->index(2, kName).data().toString(), QStringLiteral("Żerań"));
    // Sorting uses the raw metres. Compared as text, "4.5" would come before "12.3" in descending
    // order and Bemowo would be first.
    v.table()->sortByColumn(kDistance, Qt::DescendingOrder);
    EXPECT_EQ(v.proxy()->index(0, kName).data().toString(), QStringLiteral("Żerań"));
    v.table()->selectRow(1);
    // Row 1 is counted in the sorted view, where Bemowo is second. The text starts with the
    // captions of the visible columns, and 3600 seconds reads "1h".
    EXPECT_EQ(v.selectionText(), QStringLiteral("Nazwa\tDystans\tCzas\nBemowo\t4.5\t1h\n"));
    v.copySelection();
    EXPECT_EQ(QApplication::clipboard()->text(), v.selectionText());

    QString error;
    ASSERT_TRUE(v.exportCsv(dir.file(QStringLiteral("e.csv")), &error)) << error.toStdString();
    // The CSV follows the sorted order and the visible columns, is encoded in CP1250 and ends its
    // lines with CR LF. Durations are written as days:hours:minutes:seconds, so 600 seconds is
    // 0:00:10:00 and not the text shown in the grid.
    EXPECT_EQ(
            dir.read(QStringLiteral("e.csv")),
            velmo::toCp1250(QStringLiteral("Nazwa;Dystans;Czas\r\nŻerań;12.3;0:00:10:00\r\n"
                                           "Bemowo;4.5;0:01:00:00\r\nOchota;0.8;0:00:00:45\r\n")));
    ASSERT_TRUE(v.exportText(dir.file(QStringLiteral("e.txt")), &error));
    // Columns are padded to their widest entry plus two spaces: "Bemowo" has six characters, so
    // "Nazwa" is filled to eight.
    EXPECT_TRUE(dir.read(QStringLiteral("e.txt")).startsWith("Nazwa   Dystans  Czas\r\n"));

    // a refreshed row keeps its place and the footer follows the new values
    std::vector<Row> rows = m->rows();
    // Index 1 is Bemowo in the model's own order. The new total is 12300 + 100000 + 800 = 113100
    // metres. Its 100 km would now sort first, but replaceRows must not move it from position 1.
    rows[1].metres = 100000;
    m->replaceRows(rows);
    EXPECT_EQ(v.footer()->text(kDistance), QStringLiteral("113.1"));
    EXPECT_EQ(v.proxy()->index(1, kName).data().toString(), QStringLiteral("Bemowo"));
}
