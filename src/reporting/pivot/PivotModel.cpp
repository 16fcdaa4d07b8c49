/*
 * Translates between flat table coordinates and the engine's row and column lines. A table column
 * is split into a column line and a data field, and cell and header questions are then answered
 * from the engine on each call, with no copy kept here. Because of that, the methods that change
 * the engine have to announce a model reset, so that views drop the indexes they hold.
 */
#include "reporting/pivot/PivotModel.h"

#include <QFont>

namespace velmo::pivot {

PivotModel::PivotModel(PivotEngine &engine, QObject *parent)
    : QAbstractTableModel(parent)
    , m_engine(engine)
{}

int PivotModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : m_engine.lineCount(Axis::Row);
}

int PivotModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_engine.lineCount(Axis::Column) * dataFieldsPerLine();
}

int PivotModel::dataFieldsPerLine() const
{
    // At least 1, so that column lines keep a table column when no data field is shown, and so
    // that columnLine and columnDataField never divide by zero.
    return std::max<int>(1, int(m_engine.dataFields().size()));
}

int PivotModel::columnLine(int column) const
{
    return column / dataFieldsPerLine();
}

int PivotModel::columnDataField(int column) const
{
    const auto &data = m_engine.dataFields();
    return data.empty() ? -1 : data[size_t(column % dataFieldsPerLine())];
}

PivotModel::CellRef PivotModel::cellAt(const QModelIndex &index) const
{
    CellRef ref;
    // A bad index returns the defaults; data() recognises them by the row line of -1.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return ref;
    ref.rowLine = index.row();
    ref.columnLine = columnLine(index.column());
    ref.dataField = columnDataField(index.column());
    ref.rowNode = m_engine.line(Axis::Row, ref.rowLine).node;
    ref.columnNode = m_engine.line(Axis::Column, ref.columnLine).node;
    return ref;
}

QVariant PivotModel::data(const QModelIndex &index, int role) const
{
    const CellRef ref = cellAt(index);
    if (ref.rowLine < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ref.dataField < 0 ? QString()
                                 : m_engine.text(ref.rowNode, ref.columnNode, ref.dataField);
    case RawValueRole: {
        // An empty cell gives an invalid variant rather than 0, so a reader can tell the two
        // apart.
        const CellValue v = ref.dataField < 0
                                    ? CellValue()
                                    : m_engine.value(ref.rowNode, ref.columnNode, ref.dataField);
        return v ? QVariant(*v) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case DataFieldRole:
        return ref.dataField;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!m_style)
            return {};
        // The callback runs again for each of the three style roles.
        const CellStyle style = m_style(ref);
        if (role == Qt::BackgroundRole)
            return style.background ? QVariant(*style.background) : QVariant();
        if (role == Qt::ForegroundRole)
            return style.foreground ? QVariant(*style.foreground) : QVariant();
        if (!style.bold)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

QVariant PivotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const Axis axis = orientation == Qt::Vertical ? Axis::Row : Axis::Column;
    const int count = orientation == Qt::Vertical ? rowCount() : columnCount();
    if (section < 0 || section >= count)
        return {};
    const int lineIndex = orientation == Qt::Vertical ? section : columnLine(section);
    // The engine is asked for a line only after the section has passed the range check above.
    const Line &l = m_engine.line(axis, lineIndex);
    const int dataField = orientation == Qt::Vertical ? -1 : columnDataField(section);
    switch (role) {
    case Qt::DisplayRole:
    case HeaderPathRole: {
        QStringList path = m_engine.lineTexts(axis, lineIndex);
        // With a single data field the caption would repeat in each header, so it joins the path
        // from two fields on.
        if (orientation == Qt::Horizontal && dataField >= 0 && m_engine.dataFields().size() > 1)
            path << m_engine.field(dataField).caption;
        if (role == HeaderPathRole)
            return path;
        return path.join(u" / ");
    }
    case LineKindRole:
        return int(l.kind);
    case LineDepthRole:
        return l.depth;
    case ExpandableRole:
        return m_engine.lineExpandable(axis, lineIndex);
    case ExpandedRole:
        return m_engine.isExpanded(axis, l.node) && l.kind != LineKind::Group;
    case DataFieldRole:
        return dataField;
    case LineRole:
        return lineIndex;
    default:
        return {};
    }
}

void PivotModel::rebuild()
{
    beginResetModel();
    m_engine.build();
    endResetModel();
}

void PivotModel::refresh()
{
    beginResetModel();
    endResetModel();
}

bool PivotModel::moveField(int pos, Area area, int place)
{
    // A refused move returns before any reset, so views keep their state.
    if (!m_engine.moveField(pos, area, place))
        return false;
    rebuild();
    return true;
}

void PivotModel::setFieldVisible(int pos, bool visible)
{
    m_engine.setFieldVisible(pos, visible);
    rebuild();
}

void PivotModel::toggleExpanded(Qt::Orientation orientation, int section)
{
    const Axis axis = orientation == Qt::Vertical ? Axis::Row : Axis::Column;
    const int count = orientation == Qt::Vertical ? rowCount() : columnCount();
    if (section < 0 || section >= count)
        return;
    // The sections of all data fields under one column line lead to the same line, so each of them
    // toggles the same node.
    const int lineIndex = orientation == Qt::Vertical ? section : columnLine(section);
    if (!m_engine.lineExpandable(axis, lineIndex))
        return;
    // The node is read before the change, while the line index still refers to the lines on
    // display.
    const int node = m_engine.line(axis, lineIndex).node;
    beginResetModel();
    m_engine.setExpanded(axis, node, !m_engine.isExpanded(axis, node));
    endResetModel();
}

void PivotModel::setFieldExpanded(int pos, bool expanded)
{
    beginResetModel();
    m_engine.setFieldExpanded(pos, expanded);
    endResetModel();
}

void PivotModel::expandAll()
{
    beginResetModel();
    m_engine.expandAll();
    endResetModel();
}

void PivotModel::sortRowFieldsBy(int dataField)
{
    beginResetModel();
    m_engine.sortRowFieldsBy(dataField);
    endResetModel();
}

} // namespace velmo::pivot
