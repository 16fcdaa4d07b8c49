#pragma once

#include "reporting/pivot/PivotEngine.h"

#include <QStringList>

#include <climits>
#include <vector>

// How the lines of a pivot's axes become header cells, shared by the view, the export and the
// printed pages: a line has one cell per level (row header column or column header level), and
// neighbouring lines whose cells at a level stand for the same group share one merged cell.
namespace velmo::pivot {

// A level of a line that belongs to the cell of a level before it (a collapsed group's or a
// total's caption reaching to the last level): never merged with a neighbour.
constexpr int kSpannedLevel = INT_MIN;

struct HeaderLine
{
    QStringList texts;      // one per level from the first, as far as the line has them
    std::vector<int> keys;  // per level: equal keys of neighbouring lines are one cell
    std::vector<int> nodes; // the groups on the line's path, from depth 1
    LineKind kind = LineKind::Group;
    int spanFrom = 0; // the level whose cell reaches to the last level

    bool startsCell(const HeaderLine *before, int level) const
    {
        const int k = keys[std::size_t(level)];
        return k != kSpannedLevel && (!before || before->keys[std::size_t(level)] != k);
    }
};

// `levels` is the number of the axis's header levels.
HeaderLine headerLine(const PivotEngine &engine, Axis axis, int line, int levels);

// The row header columns (one per row field, at least one), the levels of column groups (one per
// column field; with none, no level unless there is no data field either) and all header rows
// (the column levels and, with data fields, their captions).
int rowHeaderColumns(const PivotEngine &engine);
int columnLevels(const PivotEngine &engine);
int headerLevels(const PivotEngine &engine);

// The widths of a row header column and of the data columns of a data field (by its index among
// the data fields), never below the fields' minimum widths.
int rowHeaderWidth(const PivotEngine &engine, int rowHeaderColumn);
int dataColumnWidth(const PivotEngine &engine, int dataIndex);

} // namespace velmo::pivot
