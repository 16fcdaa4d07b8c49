#pragma once

#include "core/TColor.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// The shared grid layer of the report windows, its headless half: the column table of a grid, the
// base model every grid derives from (display text, a raw value for sorting, export and sums, row
// colours), the sorting proxy and the footer aggregates. The view that shows such a model with
// its column chooser, column order file, cell fitting, footer, copying and export lives in
// reporting/ui/output/ReportGridView.h.
namespace velmo::grid {

// Roles beyond Qt's own. The raw value is what sorting, sums and the number columns of an export
// use; the export text is the display text as written while a report is exported (durations in
// their clock form).
enum Role {
    RawValueRole = Qt::UserRole + 1,
    ExportTextRole,
    ColumnIdRole, // the column's id (its enum value), on headers and cells
};

// How a column's raw value is shown when the model does not write the text itself.
enum class ValueKind {
    Text,            // QString
    Integer,         // whole number
    Real,            // floating number with ColumnSpec::decimals
    Hundredths,      // whole number of hundredths: 540 is "5.40"
    DistanceMetres,  // whole metres shown as kilometres ("12.5")
    DurationSeconds, // whole seconds ("3m:05s", "1d:2h:5m"; clock form while exporting)
    DurationMinutes, // whole minutes ("1d:2h:5m")
    DurationDays,    // a TDateTime span
    Date,            // TDateTime, "yyyy-mm-dd"
    Time,            // TDateTime, "hh:mm:ss"
    DateTime,        // TDateTime, "yyyy-mm-dd hh:mm:ss"
    Flag,            // bool, "TAK" / "NIE"
};

// The footer figure of a column over the rows that the view shows.
enum class Aggregate { None, Sum, Count, Average, Minimum, Maximum };

struct ColumnSpec
{
    int id = 0;      // the grid's column enum value
    QString caption; // header text; "|" separates its lines
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int widthHint = 80; // default width in pixels
    bool visibleByDefault = true;
    ValueKind kind = ValueKind::Text;
    int decimals = 0; // of ValueKind::Real
    Aggregate footer = Aggregate::None;
    bool fixed = false;  // always shown: the column chooser cannot hide it
    QString chooserName; // the name in the column chooser; the caption (lines joined) when empty
    bool italic = false; // the cells' texts in italics (the view's font otherwise)
    // The figure of the column in the group footers, over the rows of each group (a grid that
    // shows group footers: ReportGridView::setGroupFootersVisible).
    Aggregate groupFooter = Aggregate::None;
};

// The background and text colour of a row; -1 leaves the view's own.
struct RowColours
{
    TColor background = -1;
    TColor text = -1;
    friend bool operator==(const RowColours &, const RowColours &) = default;
};

// The text of a raw value by the column's kind. Durations follow Robocze::TrybEksportuTekstu.
QString formatValue(const ColumnSpec &spec, const QVariant &raw);

// Orders two raw values: numbers by value, texts in Polish alphabetical order (case folded, then
// by code point), dates as numbers; an empty value sorts before any other. -1, 0 or 1.
int compareRaw(const QVariant &a, const QVariant &b);

// The base model of a report grid: one model column per ColumnSpec, in the table's order (a view
// shows them in the order of its column order list). Subclasses give the row count, the raw
// value of a cell and, where it differs from formatValue, its text.
class ReportTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ReportTableModel(std::vector<ColumnSpec> columns, QObject *parent = nullptr);

    const std::vector<ColumnSpec> &columns() const { return m_columns; }
    const ColumnSpec *columnSpec(int id) const;
    int columnOf(int id) const; // the model column of an id, -1 when none
    int columnId(int column) const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    virtual QVariant rawValue(int row, int columnId) const = 0;
    virtual QString displayText(int row, int columnId) const;
    virtual RowColours rowColours(int row) const;
    // The colours of one cell: the row's unless a report colours some cells on their own.
    virtual RowColours cellColours(int row, int columnId) const
    {
        (void)columnId;
        return rowColours(row);
    }
    // The most text lines ("|"-separated) a cell of this grid holds; the view sizes rows by it.
    virtual int linesPerRow() const { return 1; }
    // A model that keeps its rows in an order of its own and sorts them itself (sort()): the
    // view's proxy then hands a sort on to it instead of reordering the rows.
    virtual bool sortsItself() const { return false; }
    // The text of a column's footer figure (ColumnSpec::footer over the rows shown) and of its
    // figure in a group footer (ColumnSpec::groupFooter over the group's rows): aggregateText
    // unless a report writes its own forms.
    virtual QString footerText(int columnId, const QVariant &value) const;
    virtual QString groupFooterText(int columnId, const QVariant &value) const;

    // Live updates: a ranged dataChanged over every column of the rows (never a reset).
    void notifyRowsChanged(int first, int last);
    void notifyCellsChanged(int first, int last, int firstColumnId, int lastColumnId);

protected:
    // A model whose columns change (a reset; callers inside begin/endResetModel need none).
    void setColumns(std::vector<ColumnSpec> columns) { m_columns = std::move(columns); }
    // A column's caption changed (no reset).
    void setColumnCaption(int column, const QString &caption)
    {
        m_columns[static_cast<size_t>(column)].caption = caption;
    }

private:
    std::vector<ColumnSpec> m_columns;
};

// A grid over a vector of rows: each column reads its value from a row with a function. Replacing
// the rows updates in place (ranged dataChanged over the rows that differ, when Row can be
// compared) and inserts or removes only at the end, so a periodic refresh never resets the view.
template<class Row>
class RowTableModel : public ReportTableModel
{
public:
    struct Column
    {
        ColumnSpec spec;
        std::function<QVariant(const Row &)> raw;
        std::function<QString(const Row &)> text; // empty: formatValue of the raw value
    };

    explicit RowTableModel(std::vector<Column> columns, QObject *parent = nullptr)
        : ReportTableModel(specsOf(columns), parent)
        , m_accessors(std::move(columns))
    {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    QVariant rawValue(int row, int columnId) const override
    {
        const Column *c = accessor(columnId);
        return c && c->raw ? c->raw(m_rows[static_cast<size_t>(row)]) : QVariant();
    }
    QString displayText(int row, int columnId) const override
    {
        const Column *c = accessor(columnId);
        if (c && c->text)
            return c->text(m_rows[static_cast<size_t>(row)]);
        return ReportTableModel::displayText(row, columnId);
    }
    RowColours rowColours(int row) const override
    {
        return m_colours ? m_colours(m_rows[static_cast<size_t>(row)]) : RowColours{};
    }
    RowColours cellColours(int row, int columnId) const override
    {
        return m_cellColours ? m_cellColours(m_rows[static_cast<size_t>(row)], columnId)
                             : rowColours(row);
    }
    int linesPerRow() const override { return m_lines; }

    void setRowColours(std::function<RowColours(const Row &)> colours)
    {
        m_colours = std::move(colours);
    }
    // Colours by cell (row, column id); the row's colours when not set.
    void setCellColours(std::function<RowColours(const Row &, int columnId)> colours)
    {
        m_cellColours = std::move(colours);
    }
    void setLinesPerRow(int lines) { m_lines = lines < 1 ? 1 : lines; }

    const std::vector<Row> &rows() const { return m_rows; }
    const Row &row(int i) const { return m_rows[static_cast<size_t>(i)]; }

    // A new list of rows: a reset (for a new computation, not for a refresh).
    void setRows(std::vector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // The same rows refreshed: changed rows get ranged dataChanged, extra rows are inserted or
    // removed at the end.
    void replaceRows(std::vector<Row> rows)
    {
        const int common = static_cast<int>(std::min(m_rows.size(), rows.size()));
        int runStart = -1;
        for (int i = 0; i < common; ++i) {
            bool changed = true;
            if constexpr (std::equality_comparable<Row>)
                changed = !(m_rows[static_cast<size_t>(i)] == rows[static_cast<size_t>(i)]);
            if (changed) {
                m_rows[static_cast<size_t>(i)] = std::move(rows[static_cast<size_t>(i)]);
                if (runStart < 0)
                    runStart = i;
            } else if (runStart >= 0) {
                notifyRowsChanged(runStart, i - 1);
                runStart = -1;
            }
        }
        if (runStart >= 0)
            notifyRowsChanged(runStart, common - 1);
        if (rows.size() > m_rows.size()) {
            beginInsertRows(QModelIndex(), common, static_cast<int>(rows.size()) - 1);
            for (size_t i = static_cast<size_t>(common); i < rows.size(); ++i)
                m_rows.push_back(std::move(rows[i]));
            endInsertRows();
        } else if (rows.size() < m_rows.size()) {
            beginRemoveRows(QModelIndex(), static_cast<int>(rows.size()),
                            static_cast<int>(m_rows.size()) - 1);
            m_rows.resize(rows.size());
            endRemoveRows();
        }
    }
    void setRow(int i, Row value)
    {
        m_rows[static_cast<size_t>(i)] = std::move(value);
        notifyRowsChanged(i, i);
    }
    void appendRow(Row value)
    {
        const int n = static_cast<int>(m_rows.size());
        beginInsertRows(QModelIndex(), n, n);
        m_rows.push_back(std::move(value));
        endInsertRows();
    }
    void clear() { setRows({}); }

private:
    static std::vector<ColumnSpec> specsOf(const std::vector<Column> &columns)
    {
        std::vector<ColumnSpec> specs;
        specs.reserve(columns.size());
        for (const Column &c : columns)
            specs.push_back(c.spec);
        return specs;
    }
    const Column *accessor(int columnId) const
    {
        const int c = columnOf(columnId);
        return c < 0 ? nullptr : &m_accessors[static_cast<size_t>(c)];
    }

    std::vector<Column> m_accessors;
    std::vector<Row> m_rows;
    std::function<RowColours(const Row &)> m_colours;
    std::function<RowColours(const Row &, int)> m_cellColours;
    int m_lines = 1;
};

// How the filter row turns a typed value into its pattern. Anywhere: "*" + value + "*", the value
// may stand anywhere in the text. EndsWith: "*" + value, so a value matches at the end of the
// text and a value that itself ends in "*" anywhere (the farm grids).
enum class FilterPattern { Anywhere, EndsWith };

// Sorts by the raw values (compareRaw) and, with a filter set, shows only the rows it accepts.
class SortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SortProxy(QObject *parent = nullptr);
    // A row filter over source rows; an empty function shows every row.
    void setRowFilter(std::function<bool(int sourceRow)> filter);
    // Reorders the rows, or hands the sort to a source model that sorts itself.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The filter row: a value typed for a model column filters it with the pattern "*" + value
    // against the beginning of the cell's text (so the value may stand anywhere in it), without
    // regard to case, "*" any run of characters and "?" one; an empty value removes the column's
    // filter. Columns that filtering is off for (setFilterableColumns) take none. The pattern
    // choice (setFilterPattern) may leave out the trailing "*".
    void setColumnFilter(int column, const QString &value);
    // The pattern every column filter is built with (Anywhere unless set); the filters already
    // set are built again.
    void setFilterPattern(FilterPattern pattern);
    FilterPattern filterPattern() const { return m_pattern; }
    // The pattern a typed value gives under a pattern choice, case folded.
    static QString filterPatternOf(const QString &value, FilterPattern pattern);
    QString columnFilter(int column) const;
    void clearColumnFilters();
    // The model columns that take a filter; an empty function lets every column take one.
    void setFilterableColumns(std::function<bool(int column)> filterable);
    bool isFilterable(int column) const { return !m_filterable || m_filterable(column); }
    // True when the pattern matches the whole text ("*" any run, "?" one character), case folded.
    static bool wildcardMatch(QStringView text, QStringView pattern);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    std::function<bool(int)> m_filter;
    std::function<bool(int)> m_filterable;
    struct ColumnFilter
    {
        QString value;   // as typed
        QString pattern; // filterPatternOf(value, m_pattern)
    };
    std::map<int, ColumnFilter> m_columnFilters; // by model column
    FilterPattern m_pattern = FilterPattern::Anywhere;
};

// The filter row's value list of a column: the distinct display texts of its rows, empty texts
// left out, in Polish alphabetical order (comparePolish).
QStringList distinctColumnValues(const QAbstractItemModel &model, int column);

// Incremental search: the first row from `from` on (wrapping round to the top) whose display text
// in the column starts with `prefix`, without regard to case; rows `skip` says no to are passed
// over. -1 when none or the prefix is empty.
int findRowStartingWith(const QAbstractItemModel &model, int column, const QString &prefix,
                        int from, const std::function<bool(int row)> &skip = {});

// The footer figure of a column of any model over all its rows, from the raw values: Sum and
// Average of numbers (whole numbers stay whole in a Sum), Count of non-empty values, Minimum and
// Maximum by compareRaw. An invalid QVariant when there is nothing to show.
QVariant aggregate(const QAbstractItemModel &model, int column, Aggregate kind);
// The same over some rows of the model only (a group's rows).
QVariant aggregate(const QAbstractItemModel &model, int column, Aggregate kind,
                   const std::vector<int> &rows);

// The text of a footer figure: formatValue of the column, an Average of a whole-number kind
// rounded half to even first, a Count always as a number. The kind is the column's footer
// aggregate unless given.
QString aggregateText(const ColumnSpec &spec, const QVariant &value);
QString aggregateText(const ColumnSpec &spec, Aggregate kind, const QVariant &value);

} // namespace velmo::grid
