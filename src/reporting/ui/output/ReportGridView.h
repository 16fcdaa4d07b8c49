#pragma once

#include "reporting/output/GridGrouping.h"
#include "reporting/output/GridModel.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <QElapsedTimer>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QHBoxLayout;
class QLabel;
class QMenu;

namespace velmo {

class ColumnChoice;
class ColumnOrder;

// Paints report cells: the row's colour pair, and up to four text lines ("|"-separated) as a
// vertically centred block, each aligned as its column says.
class ReportCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Paints a whole cell of one column in place of the text lines: the option is initialised
    // from the index (text, font, colours, state), nothing is painted yet.
    using CellPainter
        = std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &)>;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Selected cells keep their own text colour on their background scaled to this percentage
    // (Robocze::SkalujKolor); 0 leaves the style's selection colours.
    void setSelectionShade(int percent) { m_shade = percent; }
    int selectionShade() const { return m_shade; }
    // The painter of the cells of a column id; an empty one gives the column back to the lines.
    void setCellPainter(int columnId, CellPainter painter);

private:
    int m_shade = 0;
    std::map<int, CellPainter> m_painters;
};

// The header of a report grid: the style's own, or the report windows' red one: each heading on a
// vertical gradient in white, the sort column's heading bold, every heading bold when the
// program's settings ask for bold grid titles (glowny::PogrubCzcionkeSiatki).
class ReportHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ReportHeaderView(QWidget *parent = nullptr);
    // The gradient from the top colour to the bottom one; a negative colour restores the style's
    // header.
    void setGradient(TColor top, TColor bottom);
    bool hasGradient() const { return m_top >= 0 && m_bottom >= 0; }
    // True when the heading of a section is drawn bold.
    bool isBold(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    TColor m_top = -1;
    TColor m_bottom = -1;
};

// The footer under a report grid: the aggregate of every column that has one, aligned with the
// header's sections and following its scrolling, moving and resizing. The figures are those of
// the rows the grid shows, folded groups included.
class ReportFooter : public QWidget
{
    Q_OBJECT
public:
    ReportFooter(QTableView *table, QWidget *parent = nullptr);
    void setSource(const grid::ReportTableModel *source) { m_source = source; }
    // The rows the figures are taken over (the grid's sorting proxy, under its grouping); the
    // table's own model when none is set.
    void setRows(const QAbstractItemModel *rows) { m_rows = rows; }
    // The footer text of a model column (empty without an aggregate).
    QString text(int column) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_table;
    const grid::ReportTableModel *m_source = nullptr;
    QPointer<const QAbstractItemModel> m_rows;
};

// The shared grid of the report windows: a report model shown through a sorting proxy, with the
// column order list of the report (moved columns rewrite its file), the column chooser, fitted
// column widths, the footer of sums, copying of the selected rows and the CSV and text exports.
//
//     auto *model = new RowTableModel<Stop>({{{kStart, "Początek", ...}, [](auto &s) {...}}, ...});
//     auto *grid = new ReportGridView(this);
//     grid->setModel(model);
//     grid->setColumnOrder(&m_order);       // optional: ColumnOrder with its file
//     grid->setColumnChoice(&m_choice);     // optional: ColumnChoice with its file
//     grid->applyLayout();
class ReportGridView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportGridView(QWidget *parent = nullptr);
    ~ReportGridView() override;

    // Not owned; the view keeps a proxy over it.
    void setModel(grid::ReportTableModel *model);
    grid::ReportTableModel *model() const { return m_model; }
    grid::SortProxy *proxy() const { return m_proxy; }
    QTableView *table() const { return m_table; }
    ReportFooter *footer() const { return m_footer; }

    // The report's order list (not owned): the display order, the shown ids and the widths come
    // from it, and a column the user moves is moved there and its file rewritten.
    void setColumnOrder(ColumnOrder *order);
    // The report's column choice (not owned): a model column is shown when its choice item is
    // checked; `keyOfColumn` gives the item of a column id (the model column by default).
    void setColumnChoice(ColumnChoice *choice, std::function<int(int id)> keyOfColumn = {});
    // A further rule of the report (the vehicle has the data, an option is on...).
    void setVisibilityRule(std::function<bool(int id)> rule);
    // The choice's items from the model's columns (fixed columns stay fixed), read from its file.
    static void fillColumnChoice(ColumnChoice &choice, const grid::ReportTableModel &model);

    // Order, visibility and widths applied: with an order list it is completed and filtered by
    // the rules; without one the model's order and each column's default visibility.
    void applyLayout();
    // The ids shown, in display order.
    std::vector<int> visibleColumnIds() const;
    bool isColumnShown(int id) const;

    // Each shown column as wide as its widest line ("|" parts) plus 10, at least 20; the stretch
    // column (an id, -1 for none) takes the room left less 20.
    void fitColumns(int stretchColumnId = -1);
    // Widens every shown column whose heading does not fit its width to the heading's width, as
    // the header draws it (a design width narrower than its heading would cut it).
    void widenToHeadings();
    // The width a column's heading needs.
    int headingWidth(int id) const;
    // The footer shows when some column has an aggregate; it may be switched off.
    void setFooterEnabled(bool enabled);
    // The report windows' header (see ReportHeaderView::setGradient).
    void setHeaderGradient(TColor top, TColor bottom);
    ReportHeaderView *header() const { return m_header; }
    // Selected cells on their own colours scaled to the percentage (0: the style's selection).
    void setSelectionShade(int percent);
    // Cells of a column painted by the window (icons, colour bands); see ReportCellDelegate.
    void setCellPainter(int columnId, ReportCellDelegate::CellPainter painter);

    // The selected rows as tab-separated text, and onto the clipboard.
    QString selectionText() const;
    void copySelection();
    // Writes the rows as the view shows them (order and shown columns).
    bool exportCsv(const QString &path, QString *error = nullptr);
    bool exportText(const QString &path, QString *error = nullptr);

    // The filter row above the headings ("Filtry"): one box per shown column that filtering is on
    // for; a typed value filters at once (SortProxy::setColumnFilter).
    void setFilterRowVisible(bool visible);
    bool filterRowVisible() const;
    void setColumnFilterText(int columnId, const QString &value);
    // Hiding and showing columns from the heading's menu (fixed columns stay).
    void setHeaderColumnMenu(bool on) { m_headerColumns = on; }
    void setColumnHidden(int columnId, bool hidden);
    // The layout in a section of an INI file: order, widths, hidden columns and the sorting.
    bool saveLayoutIni(const QString &file, const QString &section) const;
    bool restoreLayoutIni(const QString &file, const QString &section);

    // The pattern the filter row builds from a typed value (SortProxy::setFilterPattern).
    void setFilterPattern(grid::FilterPattern pattern);
    // The filter boxes get a drop-down of their column's distinct values ("(Wszystkie)" first,
    // which empties the box); off unless asked for.
    void setFilterValueLists(bool on);
    bool filterValueLists() const { return m_valueLists; }
    // The values the drop-down of a column's filter box offers (distinctColumnValues).
    QStringList filterValueList(int columnId) const;

    // Grouping: the group box above the grid ("Grupowanie:") and the group entries of the
    // heading's menu; off unless asked for. A grouped column is hidden while it groups (as the
    // group box names it) and shown again when it no longer does.
    void setGroupingEnabled(bool on);
    bool groupingEnabled() const { return m_groupingEnabled; }
    // Groups by a column as the innermost level, or takes it out of the grouping.
    void groupByColumn(int columnId, bool on = true);
    // "Czyść grupy": no grouping, every grouped column shown again.
    void clearGrouping();
    std::vector<int> groupColumnIds() const { return m_groupIds; }
    // Group footers: each unfolded group ends in a row with the figures of the columns that have
    // a group aggregate (ColumnSpec::groupFooter) over the group's rows; off unless asked for.
    void setGroupFootersVisible(bool on);
    bool groupFootersVisible() const;
    // Whether a row of the table is a group row, and its folding; whether it is a group footer.
    bool isGroupRow(int viewRow) const;
    bool isGroupFooterRow(int viewRow) const;
    void setGroupExpanded(int viewRow, bool expanded);
    void setAllGroupsExpanded(bool expanded);
    // The model row a row of the table shows (-1 for a group row), and back (-1 when it is
    // filtered out or folded away).
    int modelRowAt(int viewRow) const;
    int viewRowOfModelRow(int modelRow) const;
    // The 1-based place of a row of the table among the data rows in the order shown (group rows
    // not counted, folded rows counted); 0 for a group row.
    int dataRowNumber(int viewRow) const;
    // The model rows selected, in the order the table shows them.
    std::vector<int> selectedModelRows() const;

    // Incremental search: typed letters find the next row whose text in the search column starts
    // with them (a click on a cell makes its column the search column); off unless asked for.
    void setIncrementalSearch(bool on) { m_search = on; }
    void setSearchColumn(int columnId) { m_searchId = columnId; }
    int searchColumn() const { return m_searchId; }
    // Searches from the current row (the next one with `next`) and makes the row found current
    // and selected; its table row, -1 when none.
    int searchFor(const QString &prefix, bool next = false);

    // The chooser of hidden columns ("Ukryte kolumny"): hidden columns dragged from it onto the
    // headings, or double-clicked, are shown again. Columns kept out of it are never offered
    // (neither by the heading's column menu).
    QWidget *showHiddenColumnsChooser(const QPoint &globalPos);
    QWidget *hiddenColumnsChooser() const { return m_hiddenChooser; }
    void setChooserExcluded(std::set<int> columnIds) { m_chooserExcluded = std::move(columnIds); }
    // The hidden columns the chooser offers, in the model's order.
    std::vector<int> chooserColumnIds() const;

    // The grid's context menu; windows add their own actions to it.
    QMenu *contextMenu() const { return m_menu; }
    // Opens the column chooser over the choice; true when it was confirmed (the layout is then
    // applied again).
    bool chooseColumns();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // The shown columns or their order changed (after a move, the chooser or applyLayout).
    void columnsChanged();
    // A column's filter value changed (the rows the filter leaves are in place already).
    void filterChanged();

private:
    void onSectionMoved(int logical, int oldVisual, int newVisual);
    void onSectionResized(int logical, int oldSize, int newSize);
    void updateRowHeight();
    void updateFooterVisibility();
    bool visibleById(int id) const;
    void askExport(bool csv);
    void stretch();
    void rebuildFilterRow();
    void placeFilterRow();
    void applyGrouping(const std::vector<int> &selected);
    bool showsGroups() const;
    void selectModelRows(const std::vector<int> &rows);
    void rebuildGroupBox();
    void addGroupActions(QMenu *menu, int logical);
    int proxyRowAt(int viewRow) const;
    bool handleSearchKey(class QKeyEvent *key);
    bool handleHeaderDrop(QEvent *event);

    QTableView *m_table;
    ReportHeaderView *m_header;
    ReportCellDelegate *m_delegate;
    ReportFooter *m_footer;
    grid::SortProxy *m_proxy;
    QPointer<grid::ReportTableModel> m_model;
    ColumnOrder *m_order = nullptr;
    ColumnChoice *m_choice = nullptr;
    std::function<int(int)> m_keyOfColumn;
    std::function<bool(int)> m_rule;
    std::map<int, int> m_widths; // by id, without an order list
    QMenu *m_menu;
    QAction *m_chooserAction;
    bool m_applying = false;
    bool m_headerColumns = false;
    QWidget *m_filterRow = nullptr;
    std::map<int, class QLineEdit *> m_filterEdits; // by column id
    bool m_footerEnabled = true;
    int m_stretchId = -1;
    int m_stretchBase = 0; // the stretch column's fitted width; 0 without one
    bool m_valueLists = false;
    bool m_groupingEnabled = false;
    grid::GroupProxy *m_groups = nullptr;
    std::vector<int> m_groupIds;
    std::set<int> m_hiddenByGroup; // grouped columns hidden while they group
    std::vector<int> m_kept;       // model rows selected before a regrouping
    bool m_keptValid = false;
    QMetaObject::Connection m_restoreSelection;
    QWidget *m_groupBox = nullptr;
    QHBoxLayout *m_groupBoxLayout = nullptr;
    bool m_search = false;
    int m_searchId = -1;
    QString m_typed;
    QElapsedTimer m_typedAt;
    QPointer<QWidget> m_hiddenChooser;
    std::set<int> m_chooserExcluded;
};

namespace grid {
class TModelFunkcjiKomorek;
}

// A cell-function grid shown again after its rows changed: the row count set (or the cells
// repainted when it stayed), the sort column with its header indicator (column 0, the pictures,
// sorts as column 1), and the current record's row (1-based; 0 none) made the current row, and
// scrolled to when asked.
void PokazWierszeSortowane(ReportGridView &widok, grid::TModelFunkcjiKomorek &model, int wierszy,
                           int kolumnaSortowania, int biezacy, bool przewin);

} // namespace velmo
