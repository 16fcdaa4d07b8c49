#include "reporting/pivot/PivotEngine.h"

namespace velmo::pivot {

struct PivotEngine::Impl
{
    std::vector<GroupNode> rowNodes{GroupNode{}}, columnNodes{GroupNode{}};
    std::vector<Line> rowLines{Line{0, 0, LineKind::GrandTotal}};
    std::vector<Line> columnLines{Line{0, 0, LineKind::GrandTotal}};
    std::vector<double> noNumbers;
    TextColumn noTexts;
    std::vector<int> noRecords;
};

CellContext::CellContext(const PivotEngine &engine, int field, int rowNode, int columnNode)
    : m_engine(engine)
    , m_field(field)
    , m_rowNode(rowNode)
    , m_columnNode(columnNode)
{}
int CellContext::rowDepth() const
{
    return 0;
}
int CellContext::columnDepth() const
{
    return 0;
}
bool CellContext::isGroupTotal() const
{
    return false;
}
const std::vector<int> &CellContext::records() const
{
    return m_records;
}
int CellContext::rowChildCount() const
{
    return 0;
}
CellValue CellContext::rowChildValue(int) const
{
    return {};
}
int CellContext::columnChildCount() const
{
    return 0;
}
CellValue CellContext::columnChildValue(int) const
{
    return {};
}
bool CellContext::inDataArea(int) const
{
    return false;
}
const std::vector<int> &CellContext::rowFields() const
{
    return m_engine.rowFields();
}
const std::vector<int> &CellContext::columnFields() const
{
    return m_engine.columnFields();
}
double CellContext::number(int, int) const
{
    return emptyNumber();
}
int CellContext::textId(int, int) const
{
    return -1;
}
QString CellContext::text(int, int) const
{
    return {};
}
double CellContext::sum(int) const
{
    return 0;
}

PivotEngine::PivotEngine()
    : d(std::make_unique<Impl>())
{}
PivotEngine::~PivotEngine() = default;
void PivotEngine::setSource(const PivotSource *source)
{
    m_source = source;
    m_built = false;
}
int PivotEngine::addField(const PivotField &field)
{
    m_fields.push_back(field);
    return fieldCount() - 1;
}
int PivotEngine::fieldByName(const QString &) const
{
    return -1;
}
void PivotEngine::clearFields()
{
    m_fields.clear();
}
std::vector<int> PivotEngine::areaFields(Area) const
{
    return {};
}
bool PivotEngine::moveField(int, Area, int)
{
    return false;
}
void PivotEngine::setFieldVisible(int, bool) {}
void PivotEngine::build()
{
    m_built = true;
}
void PivotEngine::relayout() {}
int PivotEngine::lineCount(Axis axis) const
{
    return axis == Axis::Row ? int(d->rowLines.size()) : int(d->columnLines.size());
}
const Line &PivotEngine::line(Axis axis, int i) const
{
    return axis == Axis::Row ? d->rowLines[size_t(i)] : d->columnLines[size_t(i)];
}
int PivotEngine::nodeCount(Axis) const
{
    return 1;
}
const GroupNode &PivotEngine::node(Axis axis, int id) const
{
    return axis == Axis::Row ? d->rowNodes[size_t(id)] : d->columnNodes[size_t(id)];
}
int PivotEngine::nodeField(Axis, int) const
{
    return -1;
}
GroupValue PivotEngine::nodeValue(Axis, int) const
{
    return {};
}
QString PivotEngine::nodeText(Axis, int) const
{
    return {};
}
std::vector<int> PivotEngine::nodePath(Axis, int) const
{
    return {};
}
QStringList PivotEngine::lineTexts(Axis, int) const
{
    return {QString::fromUtf16(grandTotalText())};
}
bool PivotEngine::lineExpandable(Axis, int) const
{
    return false;
}
CellValue PivotEngine::value(int, int, int) const
{
    return {};
}
QString PivotEngine::text(int, int, int) const
{
    return {};
}
std::vector<int> PivotEngine::records(int, int) const
{
    return {};
}
int PivotEngine::recordCount(int, int) const
{
    return 0;
}
bool PivotEngine::isExpanded(Axis, int) const
{
    return true;
}
void PivotEngine::setExpanded(Axis, int, bool) {}
void PivotEngine::setFieldExpanded(int, bool) {}
void PivotEngine::expandAll() {}
void PivotEngine::sortRowFieldsBy(int) {}
const std::vector<double> &PivotEngine::numbers(int) const
{
    return d->noNumbers;
}
const TextColumn &PivotEngine::texts(int) const
{
    return d->noTexts;
}
int PivotEngine::valueCount(int) const
{
    return 0;
}
GroupValue PivotEngine::valueOf(int, int) const
{
    return {};
}

QString valueKey(const GroupValue &, Kind)
{
    return {};
}
QString formatNumber(double value, const QString &, Kind)
{
    return QString::number(value);
}

} // namespace velmo::pivot
