#pragma once

#include "reporting/pivot/PivotField.h"
#include "reporting/pivot/PivotSource.h"

#include <QStringList>

#include <memory>
#include <vector>

// The pivot engine: it takes the fields and a source, groups the records by the row fields and
// the column fields, aggregates every shown data field into the leaf cells in one pass and
// derives the subtotals and grand totals from them; custom summaries are computed when a cell
// is asked for and kept until the next build. The lines it shows follow the expansion of the
// groups: an expanded group's lines are followed by its total line, the grand total line
// ("Suma") comes last.
namespace velmo::pivot {

class PivotEngine;

enum class Axis { Row, Column };

// A group of an axis: the root (node 0, depth 0) stands for all records; a node of depth d is
// fixed by the first d shown fields of the axis.
struct GroupNode
{
    int parent = -1;
    int depth = 0;
    int value = -1;            // the value's id in its field's value list (-1 for the root)
    std::vector<int> children; // in the order shown
    int records = 0;           // records of the group after the value filters
};

enum class LineKind {
    Group,      // a group shown by one line: a group of the last field or a collapsed one
    Total,      // the total line after an expanded group's lines
    GrandTotal, // "Suma"
};

struct Line
{
    int node = 0;
    int depth = 0;
    LineKind kind = LineKind::Group;
};

// The text of the grand total line and column, and the word a group's total line ends with.
inline const char16_t *grandTotalText()
{
    return u"Suma";
}

// What a custom summary gets: the cell (a row group and a column group) and the data field it
// computes, with its records, levels, child groups and the layout around it.
class CellContext
{
public:
    CellContext(const PivotEngine &engine, int field, int rowNode, int columnNode);

    const PivotEngine &engine() const { return m_engine; }
    int field() const { return m_field; } // the data field's position
    int rowNode() const { return m_rowNode; }
    int columnNode() const { return m_columnNode; }

    // The number of fields that fix the cell's row (column) group: 0 for the grand total.
    int rowDepth() const;
    int columnDepth() const;
    bool isRowGrandTotal() const { return rowDepth() == 0; }
    bool isColumnGrandTotal() const { return columnDepth() == 0; }
    bool isGrandTotal() const { return isRowGrandTotal() || isColumnGrandTotal(); }
    // A total over groups: the row or the column group is not of the axis's last field.
    bool isGroupTotal() const;

    // The cell's records in source order (after the value filters).
    const std::vector<int> &records() const;

    // The child groups of the cell's row (column) group, in the order shown, and this data
    // field's value in the cell of each child and the same column (row) group.
    int rowChildCount() const;
    CellValue rowChildValue(int i) const;
    int columnChildCount() const;
    CellValue columnChildValue(int i) const;

    // The layout: whether a field (by position) stands shown in the data area, and the shown
    // row fields in their order.
    bool inDataArea(int fieldPos) const;
    const std::vector<int> &rowFields() const;
    const std::vector<int> &columnFields() const;

    // Any field's values of a record (fetched once per build when first asked for).
    double number(int fieldPos, int record) const; // emptyNumber() for an empty value
    int textId(int fieldPos, int record) const;    // -1 for an empty value
    QString text(int fieldPos, int record) const;
    // The sum of a number field's non-empty values over the cell's records.
    double sum(int fieldPos) const;

private:
    const PivotEngine &m_engine;
    int m_field;
    int m_rowNode;
    int m_columnNode;
    mutable std::vector<int> m_records;
    mutable bool m_haveRecords = false;
};

class PivotEngine
{
public:
    PivotEngine();
    ~PivotEngine();
    PivotEngine(const PivotEngine &) = delete;
    PivotEngine &operator=(const PivotEngine &) = delete;

    // The source is not owned; it must outlive the engine or be replaced before it goes.
    void setSource(const PivotSource *source);
    const PivotSource *source() const { return m_source; }

    // Fields, by position (the order they were added in). Adding, moving or changing a field
    // takes effect at the next build().
    int addField(const PivotField &field);
    int fieldCount() const { return int(m_fields.size()); }
    PivotField &field(int pos) { return m_fields[size_t(pos)]; }
    const PivotField &field(int pos) const { return m_fields[size_t(pos)]; }
    const std::vector<PivotField> &fields() const { return m_fields; }
    int fieldByName(const QString &name) const; // by unique name; -1 when none
    void clearFields();

    // The shown fields of an area, by their places.
    std::vector<int> areaFields(Area area) const;
    // Puts a field into an area at a place (clamped to the area's end) and shows it; the places
    // of both areas are numbered again. False (nothing changes) when the area is not allowed.
    bool moveField(int pos, Area area, int place);
    // Hides or shows a field; a field shown again goes to the end of its area.
    void setFieldVisible(int pos, bool visible);

    // Fetches the columns, groups, aggregates and lays out the lines.
    void build();
    bool isBuilt() const { return m_built; }
    // Lays out the lines again after a change of expansion or group order (no fetch).
    void relayout();
    // Whether the axes show their groups' total lines and the grand total (the default); without
    // them a grouped axis shows its groups alone. An axis without fields keeps its one line,
    // which holds the data. Lays out the lines again.
    void setShowTotals(bool show);
    bool showTotals() const { return m_showTotals; }

    // The result of the last build.
    const std::vector<int> &rowFields() const { return m_rowFields; }
    const std::vector<int> &columnFields() const { return m_columnFields; }
    const std::vector<int> &dataFields() const { return m_dataFields; }
    int lineCount(Axis axis) const;
    const Line &line(Axis axis, int i) const;
    int nodeCount(Axis axis) const;
    const GroupNode &node(Axis axis, int id) const;
    // The field (position) that fixes a node, -1 for the root.
    int nodeField(Axis axis, int id) const;
    GroupValue nodeValue(Axis axis, int id) const;
    // The text of a group value: the field's group-text callback or the default form.
    QString nodeText(Axis axis, int id) const;
    // The ancestors of a node from depth 1 down to the node itself.
    std::vector<int> nodePath(Axis axis, int id) const;
    // The header texts of a line, one per level from depth 1: the group values on its path;
    // a total line ends with its group's text and " Suma", the grand total line is "Suma".
    QStringList lineTexts(Axis axis, int i) const;
    // Whether a line can be expanded or collapsed (a group with child groups).
    bool lineExpandable(Axis axis, int i) const;

    // A cell by its row group, column group and data field (position): the summary's value.
    CellValue value(int rowNode, int columnNode, int field) const;
    // Its text: the field's cell-text callback, or the display format of the value.
    QString text(int rowNode, int columnNode, int field) const;
    // The records of a cell in source order.
    std::vector<int> records(int rowNode, int columnNode) const;
    int recordCount(int rowNode, int columnNode) const;

    // Expansion of groups. Collapsing a node hides its child lines and shows its totals on the
    // group's own line. A change is kept by the node's field and value, so a rebuild keeps it.
    bool isExpanded(Axis axis, int node) const;
    void setExpanded(Axis axis, int node, bool expanded);
    void setFieldExpanded(int pos, bool expanded);
    void expandAll();

    // Sorting by a data field: every shown row field is ordered by the data field's summary,
    // descending unless the first row field was descending (then ascending). Relays out.
    void sortRowFieldsBy(int dataField);

    // Any field's column for this build (fetched once when first asked for).
    const std::vector<double> &numbers(int pos) const;
    const TextColumn &texts(int pos) const;
    // The sorted value list of a row or column field: ids of this build, in value order.
    int valueCount(int pos) const;
    GroupValue valueOf(int pos, int valueId) const;

private:
    struct Impl;
    friend class CellContext;

    std::vector<PivotField> m_fields;
    const PivotSource *m_source = nullptr;
    bool m_showTotals = true;
    bool m_built = false;
    std::vector<int> m_rowFields, m_columnFields, m_dataFields;
    std::unique_ptr<Impl> d;
};

} // namespace velmo::pivot
