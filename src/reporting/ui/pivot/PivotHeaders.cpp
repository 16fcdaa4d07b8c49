/*
 * Turns one line of a pivot axis into the header cells it takes up, and works out the number and
 * the widths of header rows and columns. headerLine fills the keys that HeaderLine::startsCell
 * compares, so neighbouring lines merge at a level exactly when their keys there are equal and not
 * kSpannedLevel. Each result is read from the engine at the call; nothing is kept between calls.
 */
#include "reporting/ui/pivot/PivotHeaders.h"

#include <algorithm>

namespace velmo::pivot {

namespace {
constexpr int kDefaultWidth = 100;
}

HeaderLine headerLine(const PivotEngine &engine, Axis axis, int line, int levels)
{
    HeaderLine h;
    const Line &l = engine.line(axis, line);
    h.kind = l.kind;
    h.texts = engine.lineTexts(axis, line);
    h.nodes = engine.nodePath(axis, l.node);
    h.keys.assign(std::size_t(std::max(levels, 1)), kSpannedLevel);
    if (l.kind == LineKind::GrandTotal || h.nodes.empty()) {
        h.spanFrom = 0;
        // -1 belongs to the grand total. A total of node n gets -(n + 2) below, so node 0 gives -2
        // and does not meet it.
        h.keys[0] = -1;
        h.nodes.clear();
        if (h.texts.isEmpty())
            h.texts << QString::fromUtf16(grandTotalText());
        return h;
    }
    const int depth = std::min<int>(int(h.nodes.size()), levels);
    // A path of two nodes in three levels has depth 2 and spanFrom 1: its second cell reaches over
    // the third level, whose key stays kSpannedLevel.
    h.spanFrom = std::max(0, depth - 1);
    for (int level = 0; level < depth; ++level)
        h.keys[std::size_t(level)] = h.nodes[std::size_t(level)];
    // a total line's own caption is a cell apart from its group's
    if (l.kind == LineKind::Total && depth > 0)
        h.keys[std::size_t(depth - 1)] = -(h.nodes[std::size_t(depth - 1)] + 2);
    return h;
}

int rowHeaderColumns(const PivotEngine &engine)
{
    return std::max<int>(1, int(engine.rowFields().size()));
}

int columnLevels(const PivotEngine &engine)
{
    if (!engine.columnFields().empty())
        return int(engine.columnFields().size());
    return engine.dataFields().empty() ? 1 : 0;
}

int headerLevels(const PivotEngine &engine)
{
    return std::max(1, columnLevels(engine) + (engine.dataFields().empty() ? 0 : 1));
}

int rowHeaderWidth(const PivotEngine &engine, int rowHeaderColumn)
{
    if (rowHeaderColumn < 0 || rowHeaderColumn >= int(engine.rowFields().size()))
        return kDefaultWidth + 20;
    const PivotField &f = engine.field(engine.rowFields()[std::size_t(rowHeaderColumn)]);
    return std::max({f.width, f.minWidth, 8});
}

int dataColumnWidth(const PivotEngine &engine, int dataIndex)
{
    const auto &data = engine.dataFields();
    if (dataIndex < 0 || dataIndex >= int(data.size()))
        return kDefaultWidth;
    const PivotField &f = engine.field(data[std::size_t(dataIndex)]);
    return std::max({f.width, f.minWidth, 8});
}

} // namespace velmo::pivot
