#include "reporting/pivot/PivotModel.h"

namespace velmo::pivot {

PivotModel::PivotModel(PivotEngine &engine, QObject *parent)
    : QAbstractTableModel(parent)
    , m_engine(engine)
{}
int PivotModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_engine.lineCount(Axis::Row);
}
int PivotModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_engine.lineCount(Axis::Column) * dataFieldsPerLine();
}
QVariant PivotModel::data(const QModelIndex &, int) const
{
    return {};
}
QVariant PivotModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}
PivotModel::CellRef PivotModel::cellAt(const QModelIndex &) const
{
    return {};
}
int PivotModel::columnLine(int column) const
{
    return column / dataFieldsPerLine();
}
int PivotModel::columnDataField(int) const
{
    return -1;
}
int PivotModel::dataFieldsPerLine() const
{
    return std::max<int>(1, int(m_engine.dataFields().size()));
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
bool PivotModel::moveField(int, Area, int)
{
    return false;
}
void PivotModel::setFieldVisible(int, bool) {}
void PivotModel::toggleExpanded(Qt::Orientation, int) {}
void PivotModel::setFieldExpanded(int, bool) {}
void PivotModel::expandAll() {}
void PivotModel::sortRowFieldsBy(int) {}

} // namespace velmo::pivot
