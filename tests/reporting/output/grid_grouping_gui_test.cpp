// The grid view's grouping (the heading's group entries, group rows that fold, the grouped column
// hidden while it groups), the filter boxes' value lists, incremental search by typing, and the
// chooser of hidden columns.
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct GgvRow
{
    QString name, kind;
    int n = 0;
};
using GgvModel = velmo::grid::RowTableModel<GgvRow>;

enum { kGgvName = 1, kGgvKind = 2, kGgvN = 3 };

std::unique_ptr<GgvModel> ggvModel()
{
    std::vector<GgvModel::Column> k(3);
    k[0].spec.id = kGgvName;
    k[0].spec.caption = QStringLiteral("Nazwa");
    k[0].raw = [](const GgvRow &w) {
        return QVariant(w.name);
    };
    k[1].spec.id = kGgvKind;
    k[1].spec.caption = QStringLiteral("Rodzaj");
    k[1].raw = [](const GgvRow &w) {
        return QVariant(w.kind);
    };
    k[2].spec.id = kGgvN;
    k[2].spec.caption = QStringLiteral("Nr wew.");
    k[2].spec.kind = velmo::grid::ValueKind::Integer;
    k[2].raw = [](const GgvRow &w) {
        return QVariant(w.n);
    };
    auto m = std::make_unique<GgvModel>(std::move(k));
    m->setRows({{QStringLiteral("Zetor"), QStringLiteral("Ciągnik"), 1},
                {QStringLiteral("Bizon"), QStringLiteral("Kombajn"), 2},
                {QStringLiteral("Ursus"), QStringLiteral("Ciągnik"), 3},
                {QStringLiteral("Claas"), QStringLiteral("Kombajn"), 4}});
    return m;
}

QStringList ggvShown(const velmo::ReportGridView &v)
{
    QStringList out;
    const QAbstractItemModel *m = v.table()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << (v.isGroupRow(r) ? QStringLiteral("[") + m->index(r, 0).data().toString() + u']'
                                : m->index(r, 0).data().toString());
    return out;
}

} // namespace

TEST(ReportGridGrouping, GroupFoldKeepSelectionAndClear)
{
    velmo::test::TempProgramFolder dir;
    auto m = ggvModel();
    velmo::ReportGridView v;
    v.setModel(m.get());
    v.setGroupingEnabled(true);
    v.resize(500, 300);
    v.show();
    QApplication::processEvents();
    v.table()->sortByColumn(0, Qt::AscendingOrder);
    QAbstractItemModel *plain = v.table()->model();
    EXPECT_EQ(plain, v.proxy()); // nothing grouped: the table shows the sorting proxy itself

    // Bizon and Ursus selected before grouping stay selected through grouping and sorting
    v.table()->selectionModel()->select(v.table()->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v.table()->selectionModel()->select(v.table()->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v.groupByColumn(kGgvKind);
    EXPECT_EQ(v.selectedModelRows(), (std::vector<int>{2, 1}));
    v.table()->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(v.selectedModelRows(), (std::vector<int>{2, 1}));
    EXPECT_EQ(v.modelRowAt(1), 0); // Zetor first among the tractors
    v.table()->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_FALSE(v.isColumnShown(kGgvKind)); // named by the group box instead
    EXPECT_EQ(v.groupColumnIds(), std::vector<int>{kGgvKind});
    EXPECT_EQ(ggvShown(v),
              (QStringList{QStringLiteral("[Rodzaj: Ciągnik (2)]"), QStringLiteral("Ursus"),
                           QStringLiteral("Zetor"), QStringLiteral("[Rodzaj: Kombajn (2)]"),
                           QStringLiteral("Bizon"), QStringLiteral("Claas")}));
    EXPECT_EQ(v.table()->horizontalHeader()->sortIndicatorSection(), 0); // sorting kept
    EXPECT_EQ(v.modelRowAt(1), 2);
    EXPECT_EQ(v.modelRowAt(0), -1);
    EXPECT_EQ(v.viewRowOfModelRow(1), 4);
    EXPECT_EQ(v.dataRowNumber(4), 3);
    EXPECT_EQ(v.dataRowNumber(3), 0);

    // a selection across groups comes back in the order shown, group rows never in it
    v.table()->selectAll();
    EXPECT_EQ(v.selectedModelRows(), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(v.selectionText().count(u'\n'), 5); // headings and four rows, no group lines

    // a click on a group row folds it; the selection of the other rows stays
    v.table()->clearSelection();
    v.table()->selectionModel()->select(v.table()->model()->index(5, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QRect groupRect = v.table()->visualRect(v.table()->model()->index(0, 0));
    QTest::mouseClick(v.table()->viewport(), Qt::LeftButton, {}, groupRect.center());
    EXPECT_EQ(ggvShown(v), (QStringList{QStringLiteral("[Rodzaj: Ciągnik (2)]"),
                                        QStringLiteral("[Rodzaj: Kombajn (2)]"),
                                        QStringLiteral("Bizon"), QStringLiteral("Claas")}));
    EXPECT_EQ(v.selectedModelRows(), std::vector<int>{3});
    QTest::mouseClick(v.table()->viewport(), Qt::LeftButton, {}, groupRect.center());
    EXPECT_EQ(v.table()->model()->rowCount(), 6);

    // the group box names the grouping; its button takes the column out again
    auto *chip = v.findChild<QAbstractButton *>(QStringLiteral("Grupa%1").arg(kGgvKind));
    ASSERT_NE(chip, nullptr);
    v.groupByColumn(kGgvName);
    EXPECT_EQ(v.table()->model()->rowCount(), 4 + 2 + 4);
    v.groupByColumn(kGgvName, false);
    EXPECT_TRUE(v.isColumnShown(kGgvName));
    EXPECT_EQ(v.table()->model()->rowCount(), 6);

    // "Czyść grupy" shows every grouped column again, also one the user had hidden
    v.setColumnHidden(kGgvN, true);
    v.groupByColumn(kGgvN);
    v.clearGrouping();
    EXPECT_TRUE(v.groupColumnIds().empty());
    EXPECT_TRUE(v.isColumnShown(kGgvKind));
    EXPECT_TRUE(v.isColumnShown(kGgvN));
    EXPECT_EQ(v.table()->model(), v.proxy());
    EXPECT_EQ(v.table()->model()->rowCount(), 4);
    EXPECT_EQ(v.dataRowNumber(2), 3);
}

TEST(ReportGridGrouping, FilterValueListsPatternAndIncrementalSearch)
{
    velmo::test::TempProgramFolder dir;
    auto m = ggvModel();
    velmo::ReportGridView v;
    v.setModel(m.get());
    v.setFilterRowVisible(true);
    v.resize(500, 300);
    v.show();
    QApplication::processEvents();
    auto *f = v.findChild<QLineEdit *>(QStringLiteral("Filtr%1").arg(kGgvKind));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->actions().isEmpty()); // no value list unless asked for
    v.setFilterValueLists(true);
    f = v.findChild<QLineEdit *>(QStringLiteral("Filtr%1").arg(kGgvKind));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(v.filterValueList(kGgvKind),
              (QStringList{QStringLiteral("Ciągnik"), QStringLiteral("Kombajn")}));
    auto *list = f->findChild<QAction *>(QStringLiteral("ListaWartosci%1").arg(kGgvKind));
    ASSERT_NE(list, nullptr);
    list->trigger();
    auto *menu = f->findChild<QMenu *>(QStringLiteral("MenuWartosci"));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("(Wszystkie)"), QStringLiteral("Ciągnik"),
                                    QStringLiteral("Kombajn")}));
    menu->actions().at(3)->trigger(); // "Kombajn"
    menu->close();
    EXPECT_EQ(f->text(), QStringLiteral("Kombajn"));
    EXPECT_EQ(v.table()->model()->rowCount(), 2);
    f->clear();

    // the pattern choice: a value matches at the end only
    auto *name = v.findChild<QLineEdit *>(QStringLiteral("Filtr%1").arg(kGgvName));
    name->setText(QStringLiteral("o"));
    EXPECT_EQ(v.table()->model()->rowCount(), 2); // Zetor and Bizon: "o" anywhere
    v.setFilterPattern(velmo::grid::FilterPattern::EndsWith);
    EXPECT_EQ(v.table()->model()->rowCount(), 0);
    name->setText(QStringLiteral("r"));
    EXPECT_EQ(v.table()->model()->rowCount(), 1); // Zetor
    name->clear();

    // typing finds the next row starting with what was typed, in the column clicked last
    v.setIncrementalSearch(true);
    QTableView *t = v.table();
    const QRect kindCell = t->visualRect(t->model()->index(0, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, kindCell.center());
    EXPECT_EQ(v.searchColumn(), kGgvKind);
    t->setFocus();
    QTest::keyClicks(t, QStringLiteral("kom"));
    EXPECT_EQ(t->currentIndex().row(), 1);                  // Bizon, the first "Kombajn"
    EXPECT_EQ(v.searchFor(QStringLiteral("kom"), true), 3); // the next one
    EXPECT_EQ(v.searchFor(QStringLiteral("xyz")), -1);
    EXPECT_EQ(t->currentIndex().row(), 3); // a failed search leaves the row
    v.setSearchColumn(kGgvName);
    EXPECT_EQ(v.searchFor(QStringLiteral("u")), 2);
}

TEST(ReportGridGrouping, HiddenColumnsChooserOffersHiddenColumnsButTheExcluded)
{
    velmo::test::TempProgramFolder dir;
    auto m = ggvModel();
    velmo::ReportGridView v;
    v.setModel(m.get());
    v.setChooserExcluded({kGgvN});
    v.resize(500, 300);
    v.show();
    v.setColumnHidden(kGgvKind, true);
    v.setColumnHidden(kGgvN, true);
    EXPECT_EQ(v.chooserColumnIds(), std::vector<int>{kGgvKind});
    QWidget *chooser = v.showHiddenColumnsChooser(QPoint(100, 100));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Ukryte kolumny"));
    EXPECT_TRUE(chooser->font().bold());
    auto *list = chooser->findChild<QListWidget *>(QStringLiteral("ListaUkrytych"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Rodzaj"));
    Q_EMIT list->itemDoubleClicked(list->item(0));
    EXPECT_TRUE(v.isColumnShown(kGgvKind));
    EXPECT_EQ(list->count(), 0);
    chooser->close();
}
