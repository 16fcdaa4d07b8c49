/*
 * Turns flat source records into a pivot table of row groups, column groups and summary cells,
 * with a total for each pair of group levels that holds records. build() does the heavy work in a
 * fixed order: value lists, value filters, group trees, leaf cells, total cells, aggregates. It
 * ends in relayout(), which sorts the groups and lists the visible lines, and which expanding or
 * sorting can run alone. Reads go through value(), text() and records(), which find a cell by its
 * row and column node. Columns, custom summaries and record lists are filled on first use and
 * dropped by the next build().
 */
#include "reporting/pivot/PivotEngine.h"

#include "core/PolishOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace velmo::pivot {

namespace {

// The running figures of one data field in one cell.
struct Aggregate
{
    // The infinities are neutral for min and max, so merging an empty Aggregate changes nothing.
    // While count is 0 the extremes mean nothing, which is why value() tests count first.
    double sum = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    int count = 0;

    void add(double v)
    {
        sum += v;
        min = std::min(min, v);
        max = std::max(max, v);
        ++count;
    }
    // Merging sums and counts, not finished averages, keeps totals exact: a leaf of 10 from one
    // record and a leaf of 60 from three give 70 / 4 = 17.5.
    void add(const Aggregate &o)
    {
        sum += o.sum;
        min = std::min(min, o.min);
        max = std::max(max, o.max);
        count += o.count;
    }
};

// A row, column or filter field's values in this build: their order, the value of each record
// and whether the value filter leaves the value out.
struct ValueList
{
    // A value id is the value's rank in sort order, with the empty value at 0 when it occurs.
    // Comparing two ids therefore compares the values, and relayout() relies on that to sort
    // groups without looking at texts or numbers.
    int field = -1;
    Kind kind = Kind::Text;
    std::vector<int> textOfValue;      // text fields: the source's text id, -1 for empty
    std::vector<double> numberOfValue; // number fields: the number, NaN for empty
    std::vector<int> valueOfRecord;
    std::vector<char> hidden;

    // Only the vector that matches kind is filled, so the size has to come from that one.
    int size() const { return int(kind == Kind::Text ? textOfValue.size() : numberOfValue.size()); }
};

// Cells kept in a table by row node and column node up to this many pairs (16 MB of ids).
constexpr size_t kDenseCells = size_t(4) << 20;

// Packs two ids into one hash key, a in the high half. The step through 32 bits unsigned keeps a
// negative b from spreading its sign into the half that belongs to a. For a = 1 and b = 2 the key
// is 0x100000002.
inline std::uint64_t pairKey(int a, int b)
{
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

} // namespace

// All state of one build. Node 0 is the root on both axes and stands for the total over
// everything. Node and cell ids are plain positions in these vectors, so they hold only until the
// next reset().
struct PivotEngine::Impl
{
    // columns fetched in this build, by field position
    std::vector<std::optional<std::vector<double>>> numbers;
    // In both column caches an unset slot means not fetched yet, which differs from a fetched
    // column that has no rows.
    std::vector<std::optional<TextColumn>> texts;

    std::vector<ValueList> values;  // of the row, column and filter fields
    std::vector<int> valuesOfField; // field position -> index in values, -1

    // Index 0 is the row axis and index 1 the column axis, matching the int value of Axis used
    // elsewhere.
    std::vector<GroupNode> nodes[2];
    std::vector<Line> lines[2];
    std::vector<int> rowLeafOfRecord, columnLeafOfRecord;

    // cells: every (row node, column node) that holds a record
    std::unordered_map<std::uint64_t, int> cellIndex;
    // the same as a table by row node and column node while that stays small
    std::vector<int> dense;
    // The stride of dense, valid only while dense is not empty.
    size_t denseColumns = 0;
    std::vector<int> cellRowNode, cellColumnNode, cellRecords;
    // Leaf pairs join two nodes of full depth, so no leaf cell is a total of another one.
    std::vector<int> leafCells; // the cells of leaf pairs, in order of creation
    std::vector<int> cellOfRecord;
    // The stride is the final number of cells, so no cell may be added once this has been sized.
    std::vector<Aggregate> aggregates; // k * cells + cell, k the data field's order
    std::vector<int> dataOrder;        // field position -> k, -1
    int dataCount = 0;

    // records per leaf cell (source order), made when first asked for
    bool haveCellRecords = false;
    std::vector<int> leafStart, leafRecords;
    std::vector<int> leafSlotOfCell; // cell -> slot in leafStart, -1 for a total cell
    // the leaf cells under each cell (made with the records)
    std::vector<int> underStart, underCells;
    // the records of the cell last asked for by a custom summary: the other custom fields of
    // the same cell come right after and take them without gathering and sorting them again
    mutable int lastRecordsRow = -1, lastRecordsColumn = -1;
    // Valid for the row and column node noted beside it; -1 there means nothing is kept.
    mutable std::vector<int> lastRecords;

    // custom values, k * cells + cell
    mutable std::vector<CellValue> custom;
    // A separate flag is needed because a custom summary may rightly return no value, which looks
    // the same as a slot not computed yet.
    mutable std::vector<char> customDone;

    // These two stay empty and are what numbers() and texts() return a reference to when a field
    // has no such column.
    std::vector<double> noNumbers;
    TextColumn noTexts;

    // Leaves each axis with its root node and one grand total line, so the node and line getters
    // also work before the first build().
    void reset()
    {
        numbers.clear();
        texts.clear();
        values.clear();
        valuesOfField.clear();
        for (auto &n : nodes) {
            // The root must exist before grouping starts, since the first group hangs itself below
            // node 0.
            n.assign(1, GroupNode{});
        }
        for (auto &l : lines)
            l.assign(1, Line{0, 0, LineKind::GrandTotal});
        rowLeafOfRecord.clear();
        columnLeafOfRecord.clear();
        cellIndex.clear();
        dense.clear();
        denseColumns = 0;
        cellRowNode.clear();
        cellColumnNode.clear();
        cellRecords.clear();
        leafCells.clear();
        cellOfRecord.clear();
        aggregates.clear();
        dataOrder.clear();
        dataCount = 0;
        haveCellRecords = false;
        lastRecordsRow = lastRecordsColumn = -1;
        lastRecords.clear();
        leafStart.clear();
        leafRecords.clear();
        leafSlotOfCell.clear();
        underStart.clear();
        underCells.clear();
        custom.clear();
        customDone.clear();
    }

    // Looks a cell up without creating it. The result is -1 for a node out of range and for a pair
    // that no record falls into.
    int findCell(int r, int c) const
    {
        if (r < 0 || c < 0 || size_t(r) >= nodes[0].size() || size_t(c) >= nodes[1].size())
            return -1;
        // A filled table is the sign that dense storage is in use; the hash then stays empty and
        // must not be asked.
        if (!dense.empty())
            return dense[size_t(r) * denseColumns + size_t(c)];
        const auto it = cellIndex.find(pairKey(r, c));
        return it == cellIndex.end() ? -1 : it->second;
    }
    // Returns the cell of a pair and creates it if needed. build() calls it only before the
    // aggregates are sized. Unlike findCell() it does not check the nodes, which must exist.
    int cellFor(int r, int c)
    {
        if (!dense.empty()) {
            // The reference stays valid across newCell(), which grows the cell vectors but never
            // the table.
            int &slot = dense[size_t(r) * denseColumns + size_t(c)];
            if (slot < 0)
                slot = newCell(r, c);
            return slot;
        }
        const auto [it, inserted] = cellIndex.try_emplace(pairKey(r, c), -1);
        if (inserted)
            it->second = newCell(r, c);
        return it->second;
    }
    // The three vectors grow together, so a cell's id is its position in each of them. Callers
    // must store the id in the table or the hash, or the cell cannot be found again.
    int newCell(int r, int c)
    {
        cellRowNode.push_back(r);
        cellColumnNode.push_back(c);
        cellRecords.push_back(0);
        return int(cellRowNode.size()) - 1;
    }
};

// CellContext ------------------------------------------------------------------------------------

CellContext::CellContext(const PivotEngine &engine, int field, int rowNode, int columnNode)
    : m_engine(engine)
    , m_field(field)
    , m_rowNode(rowNode)
    , m_columnNode(columnNode)
{}

int CellContext::rowDepth() const
{
    return m_engine.node(Axis::Row, m_rowNode).depth;
}

int CellContext::columnDepth() const
{
    return m_engine.node(Axis::Column, m_columnNode).depth;
}

// A cell is a total when its node on either axis stops short of the innermost field. With two row
// fields, a row node of depth 1 gives a total, whatever the column.
bool CellContext::isGroupTotal() const
{
    return rowDepth() < int(m_engine.rowFields().size())
           || columnDepth() < int(m_engine.columnFields().size());
}

// Gathers the cell's records once per context, taking them from the engine's one-cell cache when
// the cell is the same. The returned reference lives as long as the context.
const std::vector<int> &CellContext::records() const
{
    if (!m_haveRecords) {
        const PivotEngine::Impl &m = *m_engine.d;
        if (m.lastRecordsRow != m_rowNode || m.lastRecordsColumn != m_columnNode) {
            m.lastRecords = m_engine.records(m_rowNode, m_columnNode);
            m.lastRecordsRow = m_rowNode;
            m.lastRecordsColumn = m_columnNode;
        }
        // A copy is kept because a custom summary may ask for child values, whose own contexts
        // then overwrite the engine's cache while this list is still in use.
        m_records = m.lastRecords;
        m_haveRecords = true;
    }
    return m_records;
}

int CellContext::rowChildCount() const
{
    return int(m_engine.node(Axis::Row, m_rowNode).children.size());
}

// Goes through value(), so a custom summary can be built from its children's results, and those
// results are cached for their own cells. The index must be below rowChildCount(); it is not
// checked.
CellValue CellContext::rowChildValue(int i) const
{
    return m_engine.value(m_engine.node(Axis::Row, m_rowNode).children[size_t(i)], m_columnNode,
                          m_field);
}

int CellContext::columnChildCount() const
{
    return int(m_engine.node(Axis::Column, m_columnNode).children.size());
}

CellValue CellContext::columnChildValue(int i) const
{
    return m_engine.value(m_rowNode, m_engine.node(Axis::Column, m_columnNode).children[size_t(i)],
                          m_field);
}

bool CellContext::inDataArea(int fieldPos) const
{
    const auto &data = m_engine.dataFields();
    return std::find(data.begin(), data.end(), fieldPos) != data.end();
}

const std::vector<int> &CellContext::rowFields() const
{
    return m_engine.rowFields();
}

const std::vector<int> &CellContext::columnFields() const
{
    return m_engine.columnFields();
}

// A negative record becomes a huge size_t and fails the same test as one past the end, so both
// give the empty number. The same trick serves textId().
double CellContext::number(int fieldPos, int record) const
{
    const auto &column = m_engine.numbers(fieldPos);
    return size_t(record) < column.size() ? column[size_t(record)] : emptyNumber();
}

int CellContext::textId(int fieldPos, int record) const
{
    const auto &column = m_engine.texts(fieldPos);
    return size_t(record) < column.ids.size() ? column.ids[size_t(record)] : -1;
}

QString CellContext::text(int fieldPos, int record) const
{
    const auto &column = m_engine.texts(fieldPos);
    const int id = textId(fieldPos, record);
    return id >= 0 && size_t(id) < column.texts.size() ? column.texts[size_t(id)] : QString();
}

// Sums another field over this cell's records, leaving out empty numbers that would turn the total
// into NaN. A cell without numbers gives 0, not an empty value.
double CellContext::sum(int fieldPos) const
{
    const auto &column = m_engine.numbers(fieldPos);
    double total = 0;
    for (const int r : records()) {
        if (size_t(r) < column.size() && !isEmptyNumber(column[size_t(r)]))
            total += column[size_t(r)];
    }
    return total;
}

// Fields -----------------------------------------------------------------------------------------

PivotEngine::PivotEngine()
    : d(std::make_unique<Impl>())
{
    d->reset();
}

PivotEngine::~PivotEngine() = default;

// The figures already built stay as they are until build() runs again. The source must stay alive
// after build() too, because numbers() and texts() may still fetch columns from it.
void PivotEngine::setSource(const PivotSource *source)
{
    m_source = source;
    m_built = false;
}

// The returned position is the field's identity in the area lists, in sortByField and in calls
// such as value().
int PivotEngine::addField(const PivotField &field)
{
    m_fields.push_back(field);
    return fieldCount() - 1;
}

int PivotEngine::fieldByName(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_fields[size_t(i)].name() == name)
            return i;
    }
    return -1;
}

void PivotEngine::clearFields()
{
    m_fields.clear();
    m_rowFields.clear();
    m_columnFields.clear();
    m_dataFields.clear();
    d->reset();
    m_built = false;
}

// Lists the visible fields of one area by areaIndex. The sort is stable, so fields sharing an
// index keep the order in which they were added. It reads the current settings, whereas
// m_rowFields and its siblings hold what the last build() used.
std::vector<int> PivotEngine::areaFields(Area area) const
{
    std::vector<int> out;
    for (int i = 0; i < fieldCount(); ++i) {
        const PivotField &f = m_fields[size_t(i)];
        if (f.visible && f.area == area)
            out.push_back(i);
    }
    std::stable_sort(out.begin(), out.end(), [this](int a, int b) {
        return m_fields[size_t(a)].areaIndex < m_fields[size_t(b)].areaIndex;
    });
    return out;
}

// Moves a field to a place in an area and renumbers both areas from 0 without gaps. Only settings
// change here; groups and cells follow with the next build().
bool PivotEngine::moveField(int pos, Area area, int place)
{
    if (pos < 0 || pos >= fieldCount() || !m_fields[size_t(pos)].allows(area))
        return false;
    PivotField &f = m_fields[size_t(pos)];
    const Area from = f.area;
    // Hiding the field first takes it out of areaFields(), so the old area closes up and a move
    // within one area does not list it twice. With A, B, C and A moved to place 2, the target is
    // B, C and the result B, C, A.
    f.visible = false;
    std::vector<int> old = areaFields(from);
    for (size_t i = 0; i < old.size(); ++i)
        m_fields[size_t(old[i])].areaIndex = int(i);
    std::vector<int> target = areaFields(area);
    place = std::clamp(place, 0, int(target.size()));
    target.insert(target.begin() + place, pos);
    f.area = area;
    f.visible = true;
    for (size_t i = 0; i < target.size(); ++i)
        m_fields[size_t(target[i])].areaIndex = int(i);
    return true;
}

void PivotEngine::setFieldVisible(int pos, bool visible)
{
    if (pos < 0 || pos >= fieldCount() || m_fields[size_t(pos)].visible == visible)
        return;
    PivotField &f = m_fields[size_t(pos)];
    if (visible) {
        // Counted while the field is still hidden, so the index is that of a new last field in its
        // area.
        f.areaIndex = int(areaFields(f.area).size());
        f.visible = true;
        return;
    }
    f.visible = false;
    const std::vector<int> rest = areaFields(f.area);
    for (size_t i = 0; i < rest.size(); ++i)
        m_fields[size_t(rest[i])].areaIndex = int(i);
}

// Columns ----------------------------------------------------------------------------------------

const std::vector<double> &PivotEngine::numbers(int pos) const
{
    // The cache is sized by build(), so a position added since then yields the empty column, as
    // does a text field.
    if (pos < 0 || size_t(pos) >= d->numbers.size() || !m_source
        || m_fields[size_t(pos)].kind == Kind::Text)
        return d->noNumbers;
    auto &slot = d->numbers[size_t(pos)];
    if (!slot) {
        slot.emplace();
        m_source->fetchNumbers(m_fields[size_t(pos)].index, *slot);
        // Pads or cuts the column to one entry per record. build() indexes it by record without
        // checks and depends on this length.
        slot->resize(size_t(m_source->rowCount()), emptyNumber());
    }
    return *slot;
}

const TextColumn &PivotEngine::texts(int pos) const
{
    if (pos < 0 || size_t(pos) >= d->texts.size() || !m_source
        || m_fields[size_t(pos)].kind != Kind::Text)
        return d->noTexts;
    auto &slot = d->texts[size_t(pos)];
    if (!slot) {
        slot.emplace();
        m_source->fetchTexts(m_fields[size_t(pos)].index, *slot);
        slot->ids.resize(size_t(m_source->rowCount()), -1);
        // an id the texts do not hold is an empty value
        for (int &id : slot->ids) {
            // After this, ids run from -1 to the last text, so build() can use id + 1 as an index
            // without a check.
            if (id < -1 || size_t(id) >= slot->texts.size())
                id = -1;
        }
    }
    return *slot;
}

// Zero for a field that neither groups nor filters in this build, since only those have a value
// list.
int PivotEngine::valueCount(int pos) const
{
    if (pos < 0 || size_t(pos) >= d->valuesOfField.size() || d->valuesOfField[size_t(pos)] < 0)
        return 0;
    return d->values[size_t(d->valuesOfField[size_t(pos)])].size();
}

// Turns a value id back into its text or number. An id out of range and the id of the empty value
// both come back as an empty GroupValue.
GroupValue PivotEngine::valueOf(int pos, int valueId) const
{
    GroupValue v;
    if (valueId < 0 || valueId >= valueCount(pos))
        return v;
    const ValueList &list = d->values[size_t(d->valuesOfField[size_t(pos)])];
    if (list.kind == Kind::Text) {
        const int id = list.textOfValue[size_t(valueId)];
        if (id >= 0) {
            v.empty = false;
            v.text = texts(pos).texts[size_t(id)];
        }
    } else {
        const double n = list.numberOfValue[size_t(valueId)];
        if (!std::isnan(n)) {
            v.empty = false;
            v.number = n;
        }
    }
    return v;
}

// Building ---------------------------------------------------------------------------------------

void PivotEngine::build()
{
    // Must come first: the column caches and cell ids of the last build do not fit the new field
    // list or records.
    d->reset();
    m_rowFields = areaFields(Area::Row);
    m_columnFields = areaFields(Area::Column);
    m_dataFields = areaFields(Area::Data);
    const std::vector<int> filterFields = areaFields(Area::Filter);
    const int n = m_source ? m_source->rowCount() : 0;
    // The caches need their slots before the value lists are made, because texts() and numbers()
    // return empty columns for a position past the end.
    d->numbers.resize(m_fields.size());
    d->texts.resize(m_fields.size());
    d->valuesOfField.assign(m_fields.size(), -1);
    d->dataOrder.assign(m_fields.size(), -1);
    d->dataCount = int(m_dataFields.size());
    for (int k = 0; k < d->dataCount; ++k)
        d->dataOrder[size_t(m_dataFields[size_t(k)])] = k;

    // the value lists of the fields that group or filter
    std::vector<int> grouping = m_rowFields;
    grouping.insert(grouping.end(), m_columnFields.begin(), m_columnFields.end());
    grouping.insert(grouping.end(), filterFields.begin(), filterFields.end());
    for (const int pos : grouping) {
        const PivotField &f = m_fields[size_t(pos)];
        ValueList list;
        list.field = pos;
        // Value lists know only two kinds, so all kinds other than text share the number path.
        list.kind = f.kind == Kind::Text ? Kind::Text : Kind::Real;
        list.valueOfRecord.resize(size_t(n));
        if (f.kind == Kind::Text) {
            const TextColumn &col = texts(pos);
            // ids in use, the empty one as id -1 at index 0
            std::vector<char> used(col.texts.size() + 1, 0);
            for (const int id : col.ids)
                used[size_t(id + 1)] = 1;
            std::vector<int> ids;
            for (size_t i = 0; i < used.size(); ++i) {
                if (used[i])
                    ids.push_back(int(i) - 1);
            }
            // The empty value sorts first. Texts that compare equal fall back to their ids, which
            // keeps the order strict and the result the same on each run.
            std::sort(ids.begin(), ids.end(), [&col](int a, int b) {
                if (a < 0 || b < 0)
                    return a < b;
                const int c = comparePolish(col.texts[size_t(a)], col.texts[size_t(b)]);
                return c != 0 ? c < 0 : a < b;
            });
            // Maps a text id to its value id, again shifted by one. With texts b, a and record ids
            // 0, -1, 1, the sorted ids are -1, 1, 0 and the records get values 2, 0, 1.
            std::vector<int> rank(col.texts.size() + 1, -1);
            for (size_t i = 0; i < ids.size(); ++i)
                rank[size_t(ids[i] + 1)] = int(i);
            list.textOfValue = std::move(ids);
            for (int r = 0; r < n; ++r)
                list.valueOfRecord[size_t(r)] = rank[size_t(col.ids[size_t(r)] + 1)];
        } else {
            const std::vector<double> &col = numbers(pos);
            // distinct values through a hash, then their order; NaN (empty) first
            std::unordered_map<double, int> ids;
            bool anyEmpty = false;
            std::vector<double> distinct;
            double last = std::numeric_limits<double>::quiet_NaN();
            int lastId = -1;
            for (int r = 0; r < n; ++r) {
                const double v = col[size_t(r)];
                // Empty numbers stay out of the hash, since NaN never equals itself and each one
                // would become a new value. They are marked -1 until the ranks are known.
                if (std::isnan(v)) {
                    anyEmpty = true;
                    list.valueOfRecord[size_t(r)] = -1;
                    continue;
                }
                // Source columns often hold runs of one value; a run costs a single hash lookup.
                if (lastId >= 0 && v == last) {
                    list.valueOfRecord[size_t(r)] = lastId;
                    continue;
                }
                // Negative zero is turned into plain zero, so the group shows the same number
                // whichever of the two came first.
                const auto [it, inserted] = ids.try_emplace(v == 0 ? 0.0 : v, int(distinct.size()));
                if (inserted)
                    distinct.push_back(v == 0 ? 0.0 : v);
                last = v;
                lastId = it->second;
                list.valueOfRecord[size_t(r)] = lastId;
            }
            std::vector<int> order(distinct.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&distinct](int a, int b) {
                return distinct[size_t(a)] < distinct[size_t(b)];
            });
            // With an empty value present, the numbers start at id 1. For 5, NaN, 2, 5 the
            // distinct list is 5, 2, the values become NaN, 2, 5 and the records get 2, 0, 1, 2.
            const int shift = anyEmpty ? 1 : 0;
            std::vector<int> rank(distinct.size());
            if (anyEmpty)
                list.numberOfValue.push_back(std::numeric_limits<double>::quiet_NaN());
            for (size_t i = 0; i < order.size(); ++i) {
                rank[size_t(order[i])] = int(i) + shift;
                list.numberOfValue.push_back(distinct[size_t(order[i])]);
            }
            for (int r = 0; r < n; ++r) {
                int &v = list.valueOfRecord[size_t(r)];
                v = v < 0 ? 0 : rank[size_t(v)];
            }
        }
        list.hidden.assign(size_t(list.size()), 0);
        d->valuesOfField[size_t(pos)] = int(d->values.size());
        // The list has to be stored and registered before the hidden flags are set, because
        // valueOf() reads it through valuesOfField.
        d->values.push_back(std::move(list));
        if (!f.hiddenValues.isEmpty()) {
            ValueList &l = d->values.back();
            for (int v = 0; v < l.size(); ++v)
                l.hidden[size_t(v)] = f.hiddenValues.contains(valueKey(valueOf(pos, v), f.kind));
        }
    }

    // the value filters
    std::vector<char> passes(size_t(n), 1);
    // A record is left out as soon as one row, column or filter field hides its value. Lists with
    // nothing hidden are skipped to spare a pass over the records.
    for (const ValueList &list : d->values) {
        if (std::find(list.hidden.begin(), list.hidden.end(), 1) == list.hidden.end())
            continue;
        for (int r = 0; r < n; ++r) {
            if (list.hidden[size_t(list.valueOfRecord[size_t(r)])])
                passes[size_t(r)] = 0;
        }
    }

    // the groups of both axes
    auto group = [&](Axis axis, const std::vector<int> &fields, std::vector<int> &leafOf) {
        std::vector<GroupNode> &nodes = d->nodes[int(axis)];
        leafOf.assign(size_t(n), -1);
        std::vector<const std::vector<int> *> valueOf;
        for (const int pos : fields)
            valueOf.push_back(&d->values[size_t(d->valuesOfField[size_t(pos)])].valueOfRecord);
        std::unordered_map<std::uint64_t, int> child;
        // The path of the previous record. Value ids are never negative, so -1 makes the first
        // record miss at each level.
        std::vector<int> lastValue(fields.size(), -1), lastNode(fields.size(), -1);
        for (int r = 0; r < n; ++r) {
            if (!passes[size_t(r)])
                continue;
            int node = 0;
            bool same = true;
            for (size_t k = 0; k < fields.size(); ++k) {
                const int v = (*valueOf[k])[size_t(r)];
                if (same && v == lastValue[k]) {
                    node = lastNode[k];
                    continue;
                }
                // Once one level differs, the deeper ones must be looked up even if their values
                // match, because their parent is another node. Going from (A, x) to (B, x) has to
                // create a new x below B.
                same = false;
                // The map key joins parent and value, so equal values under different parents are
                // separate groups. The new id is the position the node takes when it is pushed
                // just below.
                const auto [it, inserted] = child.try_emplace(pairKey(node, v), int(nodes.size()));
                if (inserted) {
                    GroupNode g;
                    g.parent = node;
                    g.depth = int(k) + 1;
                    g.value = v;
                    nodes[size_t(node)].children.push_back(it->second);
                    nodes.push_back(std::move(g));
                }
                node = it->second;
                lastValue[k] = v;
                lastNode[k] = node;
            }
            leafOf[size_t(r)] = node;
            ++nodes[size_t(node)].records;
        }
        // the records of the groups above the leaves (children come after their parents)
        for (size_t i = nodes.size(); i-- > 1;) {
            if (!nodes[i].children.empty())
                continue;
            const int count = nodes[i].records;
            for (int p = nodes[i].parent; p >= 0; p = nodes[size_t(p)].parent)
                nodes[size_t(p)].records += count;
        }
    };
    group(Axis::Row, m_rowFields, d->rowLeafOfRecord);
    group(Axis::Column, m_columnFields, d->columnLeafOfRecord);

    // the leaf cells and the cell of every record
    const std::vector<GroupNode> &rows = d->nodes[0];
    const std::vector<GroupNode> &cols = d->nodes[1];
    d->cellOfRecord.assign(size_t(n), -1);
    d->denseColumns = cols.size();
    // Both sizes are at least 1 because of the roots, so a table that fits is never empty and
    // findCell() can tell by that which storage is in use.
    if (rows.size() * cols.size() <= kDenseCells)
        d->dense.assign(rows.size() * cols.size(), -1);
    {
        int lastRow = -1, lastColumn = -1, lastCell = -1;
        for (int r = 0; r < n; ++r) {
            if (!passes[size_t(r)])
                continue;
            const int rl = d->rowLeafOfRecord[size_t(r)];
            const int cl = d->columnLeafOfRecord[size_t(r)];
            // Neighbouring records often share a cell, so the last pair is kept to save the
            // lookup.
            if (rl != lastRow || cl != lastColumn) {
                const size_t before = d->cellRowNode.size();
                lastCell = d->cellFor(rl, cl);
                // A grown cell list means the pair is new. Total cells are made only later, so
                // whatever is created here is a leaf.
                if (d->cellRowNode.size() != before)
                    d->leafCells.push_back(lastCell);
                lastRow = rl;
                lastColumn = cl;
            }
            d->cellOfRecord[size_t(r)] = lastCell;
            ++d->cellRecords[size_t(lastCell)];
        }
    }

    // the total cells every leaf cell adds into: every pair of its row and column ancestors
    const size_t leafCount = d->leafCells.size();
    // The total cells of leaf i are the entries from ancestorStart[i] up to ancestorStart[i + 1].
    // Storing them once spares the lookups when several data fields add up their totals.
    std::vector<int> ancestorStart(leafCount + 1, 0), ancestorCells;
    {
        std::vector<int> rowChain, columnChain;
        for (size_t i = 0; i < leafCount; ++i) {
            const int leaf = d->leafCells[i];
            rowChain.clear();
            columnChain.clear();
            // The chain starts with the leaf's own node. With two row fields and one column field
            // it has 3 and 2 nodes, so 6 pairs: the leaf itself and 5 totals.
            for (int p = d->cellRowNode[size_t(leaf)]; p >= 0; p = rows[size_t(p)].parent)
                rowChain.push_back(p);
            for (int p = d->cellColumnNode[size_t(leaf)]; p >= 0; p = cols[size_t(p)].parent)
                columnChain.push_back(p);
            for (const int rn : rowChain) {
                for (const int cn : columnChain) {
                    const int cell = d->cellFor(rn, cn);
                    // The leaf already has its own figures; adding it to itself would double them.
                    if (cell == leaf)
                        continue;
                    ancestorCells.push_back(cell);
                    d->cellRecords[size_t(cell)] += d->cellRecords[size_t(leaf)];
                }
            }
            ancestorStart[i + 1] = int(ancestorCells.size());
        }
    }

    // one pass over the records into the leaf cells, field by field, then the totals at every
    // level from the leaf cells
    const int dataCount = d->dataCount;
    // Read only now, since the loop above still created cells, and this number is the stride for
    // aggregates and custom values.
    const size_t cells = d->cellRowNode.size();
    d->aggregates.assign(cells * size_t(dataCount), Aggregate{});
    const int *cellOf = d->cellOfRecord.data();
    for (int k = 0; k < dataCount; ++k) {
        const int pos = m_dataFields[size_t(k)];
        const PivotField &f = m_fields[size_t(pos)];
        if (f.summary == Summary::Custom)
            continue;
        Aggregate *agg = d->aggregates.data() + size_t(k) * cells;
        // Texts are only counted, and empty ones are not.
        if (f.kind == Kind::Text) {
            const int *ids = texts(pos).ids.data();
            for (int r = 0; r < n; ++r) {
                if (cellOf[r] >= 0 && ids[r] >= 0)
                    ++agg[cellOf[r]].count;
            }
        } else if (f.summary == Summary::Max || f.summary == Summary::Min) {
            const double *col = numbers(pos).data();
            for (int r = 0; r < n; ++r) {
                if (cellOf[r] >= 0 && !std::isnan(col[r]))
                    agg[cellOf[r]].add(col[r]);
            }
        } else {
            // sums, counts and averages need no extremes
            const double *col = numbers(pos).data();
            for (int r = 0; r < n; ++r) {
                if (cellOf[r] >= 0 && !std::isnan(col[r])) {
                    agg[cellOf[r]].sum += col[r];
                    ++agg[cellOf[r]].count;
                }
            }
        }
        // Totals are made from leaf cells alone, so no total is fed from another total and no
        // record enters one twice.
        for (size_t i = 0; i < leafCount; ++i) {
            const Aggregate &leaf = agg[d->leafCells[i]];
            for (int a = ancestorStart[i]; a < ancestorStart[i + 1]; ++a)
                agg[ancestorCells[size_t(a)]].add(leaf);
        }
    }
    // Must be sized before relayout(), which may call value() on a custom field to sort by it.
    d->custom.assign(d->aggregates.size(), CellValue{});
    d->customDone.assign(d->aggregates.size(), 0);
    m_built = true;
    relayout();
}

// Redoes the order of the groups and the visible lines from the existing tree, without touching
// records or cells. Enough after a change of expansion, sorting or totals; a change of areas or
// hidden values needs build().
void PivotEngine::relayout()
{
    for (int a = 0; a < 2; ++a) {
        const Axis axis = Axis(a);
        std::vector<GroupNode> &nodes = d->nodes[a];
        // the order of the child groups
        for (size_t i = 0; i < nodes.size(); ++i) {
            std::vector<int> &children = nodes[i].children;
            if (children.size() < 2)
                continue;
            // Children of one node share a depth and so a field, which makes the first child
            // enough to find the settings.
            const PivotField &f = m_fields[size_t(nodeField(axis, children.front()))];
            const bool descending = f.sortOrder == SortOrder::Descending;
            // Sorting by a summary works only if that field was in the data area at the last
            // build(); otherwise the groups fall back to their own values.
            const bool bySummary = f.sortByField >= 0 && size_t(f.sortByField) < d->dataOrder.size()
                                   && d->dataOrder[size_t(f.sortByField)] >= 0;
            if (bySummary) {
                std::vector<std::pair<double, int>> keys;
                keys.reserve(children.size());
                for (const int c : children) {
                    // Groups are compared by their total over the other axis, whose root is node
                    // 0. Computing the keys up front keeps value(), and any custom summary behind
                    // it, out of the comparison.
                    const CellValue v = axis == Axis::Row ? value(c, 0, f.sortByField)
                                                          : value(0, c, f.sortByField);
                    // A group without a value counts as the smallest: first when ascending, last
                    // when descending.
                    keys.emplace_back(v ? *v : -std::numeric_limits<double>::infinity(), c);
                }
                std::stable_sort(keys.begin(), keys.end(), [&](const auto &x, const auto &y) {
                    if (x.first != y.first)
                        return descending ? x.first > y.first : x.first < y.first;
                    // Ties go by the group's own value, ascending even in a descending sort.
                    return nodes[size_t(x.second)].value < nodes[size_t(y.second)].value;
                });
                for (size_t k = 0; k < keys.size(); ++k)
                    children[k] = keys[k].second;
            } else {
                std::sort(children.begin(), children.end(), [&](int x, int y) {
                    const int vx = nodes[size_t(x)].value, vy = nodes[size_t(y)].value;
                    return descending ? vx > vy : vx < vy;
                });
            }
        }
        // the lines
        std::vector<Line> &lines = d->lines[a];
        lines.clear();
        // Walks the tree depth first. An open group has no line of its own, only its children and
        // then its total; a closed or innermost one is a single line. With A open over x and y,
        // and B closed, the lines are x, y, A total, B, grand total.
        auto emit = [&](auto &&self, int id) -> void {
            const GroupNode &g = nodes[size_t(id)];
            if (g.children.empty() || !isExpanded(axis, id)) {
                lines.push_back(Line{id, g.depth, LineKind::Group});
                return;
            }
            for (const int c : g.children)
                self(self, c);
            if (m_showTotals)
                lines.push_back(Line{id, g.depth, LineKind::Total});
        };
        for (const int c : nodes[0].children)
            emit(emit, c);
        // An axis without groups still gets the grand total line, even with totals switched off,
        // so that it has a line for its cells.
        if (m_showTotals || nodes[0].children.empty())
            lines.push_back(Line{0, 0, LineKind::GrandTotal});
    }
}

// Lines and nodes --------------------------------------------------------------------------------

int PivotEngine::lineCount(Axis axis) const
{
    return int(d->lines[int(axis)].size());
}

// The index is not checked. The reference lasts until the next relayout(), which refills the list.
const Line &PivotEngine::line(Axis axis, int i) const
{
    return d->lines[int(axis)][size_t(i)];
}

int PivotEngine::nodeCount(Axis axis) const
{
    return int(d->nodes[int(axis)].size());
}

const GroupNode &PivotEngine::node(Axis axis, int id) const
{
    return d->nodes[int(axis)][size_t(id)];
}

// Depth 1 belongs to the first field of the axis. The root, at depth 0, has no field and gives -1,
// which callers use to recognise it.
int PivotEngine::nodeField(Axis axis, int id) const
{
    const int depth = node(axis, id).depth;
    const std::vector<int> &fields = axis == Axis::Row ? m_rowFields : m_columnFields;
    return depth >= 1 && size_t(depth) <= fields.size() ? fields[size_t(depth - 1)] : -1;
}

GroupValue PivotEngine::nodeValue(Axis axis, int id) const
{
    const int pos = nodeField(axis, id);
    return pos < 0 ? GroupValue{} : valueOf(pos, node(axis, id).value);
}

QString PivotEngine::nodeText(Axis axis, int id) const
{
    const int pos = nodeField(axis, id);
    if (pos < 0)
        return QString::fromUtf16(grandTotalText());
    const PivotField &f = m_fields[size_t(pos)];
    const GroupValue v = nodeValue(axis, id);
    QString text;
    if (!v.empty)
        text = f.kind == Kind::Text ? v.text : formatNumber(v.number, f.displayFormat, f.kind);
    // The field's own function also runs for an empty value, with an empty text, so it can give
    // that group a caption.
    return f.groupText ? f.groupText(v, text) : text;
}

// Lists the nodes from the outermost group down to id. The root is left out, so its path is empty.
std::vector<int> PivotEngine::nodePath(Axis axis, int id) const
{
    std::vector<int> path;
    for (int p = id; p > 0; p = node(axis, p).parent)
        path.push_back(p);
    std::reverse(path.begin(), path.end());
    return path;
}

QStringList PivotEngine::lineTexts(Axis axis, int i) const
{
    const Line &l = line(axis, i);
    if (l.kind == LineKind::GrandTotal)
        return {QString::fromUtf16(grandTotalText())};
    QStringList texts;
    for (const int p : nodePath(axis, l.node))
        texts << nodeText(axis, p);
    if (l.kind == LineKind::Total)
        texts.back() += u' ' + QString::fromUtf16(grandTotalText());
    return texts;
}

bool PivotEngine::lineExpandable(Axis axis, int i) const
{
    const Line &l = line(axis, i);
    return l.kind != LineKind::GrandTotal && !node(axis, l.node).children.empty();
}

// Cells ------------------------------------------------------------------------------------------

CellValue PivotEngine::value(int rowNode, int columnNode, int field) const
{
    if (field < 0 || size_t(field) >= d->dataOrder.size() || d->dataOrder[size_t(field)] < 0)
        return {};
    const int k = d->dataOrder[size_t(field)];
    const PivotField &f = m_fields[size_t(field)];
    const int cell = d->findCell(rowNode, columnNode);
    if (f.summary == Summary::Custom) {
        if (!f.custom)
            return {};
        // A pair without records has no slot, so the function is called afresh each time. It is
        // still called, because its result may depend on more than the records.
        if (cell < 0)
            return f.custom(CellContext(*this, field, rowNode, columnNode));
        const size_t slot = size_t(k) * d->cellRowNode.size() + size_t(cell);
        if (!d->customDone[slot]) {
            d->custom[slot] = f.custom(CellContext(*this, field, rowNode, columnNode));
            d->customDone[slot] = 1;
        }
        return d->custom[slot];
    }
    if (cell < 0)
        return {};
    const Aggregate &a = d->aggregates[size_t(k) * d->cellRowNode.size() + size_t(cell)];
    switch (f.summary) {
    case Summary::Count:
        // A cell whose values are all empty counts 0, while a pair without any records returned no
        // value above.
        return double(a.count);
    case Summary::Sum:
        return a.count ? CellValue(a.sum) : CellValue();
    case Summary::Max:
        return a.count ? CellValue(a.max) : CellValue();
    case Summary::Min:
        return a.count ? CellValue(a.min) : CellValue();
    case Summary::Average:
        return a.count ? CellValue(a.sum / a.count) : CellValue();
    case Summary::Custom:
        break;
    }
    return {};
}

QString PivotEngine::text(int rowNode, int columnNode, int field) const
{
    if (field < 0 || field >= fieldCount())
        return {};
    const PivotField &f = m_fields[size_t(field)];
    const CellValue v = value(rowNode, columnNode, field);
    QString formatted;
    if (v) {
        // The figure's kind can differ from the field's: a count is whole even over prices, and an
        // average of whole numbers such as 1 and 2 is 1.5 and needs decimals.
        const Kind kind = f.summary == Summary::Count                                ? Kind::Integer
                          : f.summary == Summary::Average && f.kind == Kind::Integer ? Kind::Real
                                                                                     : f.kind;
        formatted = formatNumber(*v, f.displayFormat, kind == Kind::Text ? Kind::Real : kind);
    }
    // Called for cells without a value as well, so the function can fill them.
    return f.cellText ? f.cellText(v, formatted) : formatted;
}

// Counts the records that fall into the cell, including those whose data values are empty, so it
// can exceed a Count summary of the same cell.
int PivotEngine::recordCount(int rowNode, int columnNode) const
{
    const int cell = d->findCell(rowNode, columnNode);
    return cell < 0 ? 0 : d->cellRecords[size_t(cell)];
}

// Returns the records of a leaf or total cell in source order. The first call after a build
// indexes all cells at once; later calls only join ready lists. Records the filters left out are
// in none of them.
std::vector<int> PivotEngine::records(int rowNode, int columnNode) const
{
    const int cell = d->findCell(rowNode, columnNode);
    if (cell < 0)
        return {};
    Impl &m = *d;
    if (!m.haveCellRecords) {
        // the records of each leaf cell by counting, so each list keeps the source order
        const size_t cells = m.cellRowNode.size();
        m.leafSlotOfCell.assign(cells, -1);
        for (size_t i = 0; i < m.leafCells.size(); ++i)
            m.leafSlotOfCell[size_t(m.leafCells[i])] = int(i);
        // Counts are stored one place to the right, so the running sum turns them into starts. For
        // records in slots 0, 1, 0 it goes from 0, 2, 1 to 0, 2, 3, and the records are laid out
        // as 0, 2, 1.
        m.leafStart.assign(m.leafCells.size() + 1, 0);
        for (const int c : m.cellOfRecord) {
            if (c >= 0)
                ++m.leafStart[size_t(m.leafSlotOfCell[size_t(c)]) + 1];
        }
        std::partial_sum(m.leafStart.begin(), m.leafStart.end(), m.leafStart.begin());
        m.leafRecords.assign(size_t(m.leafStart.back()), 0);
        // A moving copy of the starts; leafStart itself is still needed to find where each list
        // begins and ends.
        std::vector<int> fill(m.leafStart.begin(), m.leafStart.end() - 1);
        for (size_t r = 0; r < m.cellOfRecord.size(); ++r) {
            const int c = m.cellOfRecord[r];
            if (c >= 0)
                m.leafRecords[size_t(fill[size_t(m.leafSlotOfCell[size_t(c)])]++)] = int(r);
        }
        // the leaf cells under every cell
        std::vector<std::vector<int>> under(cells);
        const auto &rows = m.nodes[0];
        const auto &cols = m.nodes[1];
        for (const int leaf : m.leafCells) {
            for (int rn = m.cellRowNode[size_t(leaf)]; rn >= 0; rn = rows[size_t(rn)].parent) {
                for (int cn = m.cellColumnNode[size_t(leaf)]; cn >= 0; cn = cols[size_t(cn)].parent)
                    under[size_t(m.findCell(rn, cn))].push_back(leaf);
            }
        }
        m.underStart.assign(cells + 1, 0);
        for (size_t c = 0; c < cells; ++c)
            m.underStart[c + 1] = m.underStart[c] + int(under[c].size());
        m.underCells.clear();
        m.underCells.reserve(size_t(m.underStart.back()));
        for (const auto &u : under)
            m.underCells.insert(m.underCells.end(), u.begin(), u.end());
        m.haveCellRecords = true;
    }
    std::vector<int> out;
    out.reserve(size_t(m.cellRecords[size_t(cell)]));
    for (int i = m.underStart[size_t(cell)]; i < m.underStart[size_t(cell) + 1]; ++i) {
        const int slot = m.leafSlotOfCell[size_t(m.underCells[size_t(i)])];
        out.insert(out.end(), m.leafRecords.begin() + m.leafStart[size_t(slot)],
                   m.leafRecords.begin() + m.leafStart[size_t(slot) + 1]);
    }
    // A single list is already in source order; several joined ones are not.
    if (m.underStart[size_t(cell) + 1] - m.underStart[size_t(cell)] > 1)
        std::sort(out.begin(), out.end());
    return out;
}

// Expansion and sorting --------------------------------------------------------------------------

namespace {
// Names a group by the values on its path instead of its node id, so the key still fits after a
// rebuild has renumbered the nodes. The whole path is needed to tell equal values under different
// parents apart.
QString nodePathKey(const PivotEngine &e, Axis axis, int id)
{
    QStringList keys;
    for (const int p : e.nodePath(axis, id))
        keys << valueKey(e.nodeValue(axis, p), e.field(e.nodeField(axis, p)).kind);
    return pathKey(keys);
}
} // namespace

bool PivotEngine::isExpanded(Axis axis, int id) const
{
    const int pos = nodeField(axis, id);
    if (pos < 0)
        return true;
    const PivotField &f = m_fields[size_t(pos)];
    // Without exceptions the path key need not be built, which spares relayout() that work for
    // each group.
    if (f.toggledValues.isEmpty())
        return f.expanded;
    // The set holds the exceptions to the field's default, so a group found in it has the opposite
    // state. With expanded true, a listed group is closed.
    return f.expanded != f.toggledValues.contains(nodePathKey(*this, axis, id));
}

void PivotEngine::setShowTotals(bool show)
{
    if (m_showTotals == show)
        return;
    m_showTotals = show;
    // Before a build there are no groups to lay out; the setting is picked up when build() calls
    // relayout().
    if (m_built)
        relayout();
}

void PivotEngine::setExpanded(Axis axis, int id, bool expanded)
{
    const int pos = nodeField(axis, id);
    if (pos < 0 || isExpanded(axis, id) == expanded)
        return;
    PivotField &f = m_fields[size_t(pos)];
    const QString key = nodePathKey(*this, axis, id);
    // The state is known to differ from the wanted one, so flipping the key's membership is right
    // whatever the field's default is.
    if (f.toggledValues.contains(key))
        f.toggledValues.remove(key);
    else
        f.toggledValues.insert(key);
    relayout();
}

void PivotEngine::setFieldExpanded(int pos, bool expanded)
{
    if (pos < 0 || pos >= fieldCount())
        return;
    m_fields[size_t(pos)].expanded = expanded;
    // Old exceptions would now mean the reverse of what they did, so they go when the default is
    // set.
    m_fields[size_t(pos)].toggledValues.clear();
    relayout();
}

void PivotEngine::expandAll()
{
    for (PivotField &f : m_fields) {
        f.expanded = true;
        f.toggledValues.clear();
    }
    relayout();
}

// Sorts the row groups by a data field and turns the direction round on each call. The first row
// field decides the new direction and the others follow, so all levels agree even if they differed
// before.
void PivotEngine::sortRowFieldsBy(int dataField)
{
    const std::vector<int> rowsShown = areaFields(Area::Row);
    if (rowsShown.empty())
        return;
    const SortOrder order = m_fields[size_t(rowsShown.front())].sortOrder == SortOrder::Descending
                                    ? SortOrder::Ascending
                                    : SortOrder::Descending;
    for (const int pos : rowsShown) {
        m_fields[size_t(pos)].sortOrder = order;
        m_fields[size_t(pos)].sortByField = dataField;
    }
    relayout();
}

} // namespace velmo::pivot
