#pragma once

#include "reporting/pivot/PivotEngine.h"

#include <QAbstractTableModel>

#include <functional>

// The visible lines of a pivot as a table: one row per row line, one column per column line and
// shown data field (the data fields side by side under each column line). The row headers and
// the column headers are the header data, with the level path of each header cell, so that a
// view draws its row header columns and its multi-level column headers from them.
namespace velmo::pivot {

class PivotModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        RawValueRole = Qt::UserRole + 1, // cells: the value as a double, invalid when empty
        HeaderPathRole, // headers: QStringList, one text per level (the data field last)
        LineKindRole,   // headers: int(LineKind) of the row or column line
        LineDepthRole,  // headers: the line's depth
        ExpandableRole, // headers: bool, the line's group has child groups
        ExpandedRole,   // headers: bool
        DataFieldRole,  // horizontal headers and cells: the data field's position (-1 none)
        LineRole,       // headers: the line's index on its axis
    };

    // The cell a model index stands for.
    struct CellRef
    {
        int rowLine = -1;
        int columnLine = -1;
        int dataField = -1; // position; -1 when no data field is shown
        int rowNode = 0;
        int columnNode = 0;
    };
    using StyleFunction = std::function<CellStyle(const CellRef &cell)>;

    explicit PivotModel(PivotEngine &engine, QObject *parent = nullptr);

    PivotEngine &engine() { return m_engine; }
    const PivotEngine &engine() const { return m_engine; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    CellRef cellAt(const QModelIndex &index) const;
    // The column's line and data field.
    int columnLine(int column) const;
    int columnDataField(int column) const;
    // The number of data fields side by side under a column line (at least 1).
    int dataFieldsPerLine() const;

    void setCellStyle(StyleFunction style) { m_style = std::move(style); }
    // What the style callback says of a cell (the defaults without one): the view asks once per
    // cell and paint instead of once per role.
    bool hasCellStyle() const { return bool(m_style); }
    CellStyle cellStyle(const CellRef &cell) const { return m_style ? m_style(cell) : CellStyle(); }

    // Changes that reset the model.
    void rebuild(); // engine.build()
    void refresh(); // after the engine was changed directly (and rebuilt)
    bool moveField(int pos, Area area, int place); // and rebuild
    void setFieldVisible(int pos, bool visible);   // and rebuild
    void toggleExpanded(Qt::Orientation orientation, int section);
    void setFieldExpanded(int pos, bool expanded);
    void expandAll();
    void sortRowFieldsBy(int dataField);

private:
    PivotEngine &m_engine;
    StyleFunction m_style;
};

} // namespace velmo::pivot
