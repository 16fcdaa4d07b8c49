#pragma once

#include "reporting/pivot/PivotEngine.h"
#include "reporting/ui/output/GridXlsx.h"

#include <QString>
#include <QStringList>

#include <vector>

// The pivot with every group expanded, as plain cells: what the spreadsheet export and the
// printed pages hold. The view's own expansion is put back afterwards.
namespace velmo::pivot {

struct ExpandedPivot
{
    // A header cell over `row`..`lastRow` and `column`..`lastColumn` (inclusive), in columns
    // that count the row header columns first.
    struct HeaderCell
    {
        QString text;
        int row = 0, column = 0, lastRow = 0, lastColumn = 0;
        bool dataCaption = false;
    };
    // One line: the row header texts (one per row header column; empty where the group of the
    // line above goes on), where each group begins (a new cell at that level), the column from
    // which the line's last caption reaches to the last row header column, and the data cells.
    struct Line
    {
        QStringList headerTexts;
        std::vector<char> groupStarts;
        int spanFrom = 0;
        LineKind kind = LineKind::Group;
        QStringList texts;
        std::vector<CellValue> values;
    };

    int rowHeaderColumns = 1;
    int headerRows = 1;
    std::vector<HeaderCell> header;
    std::vector<int> widths;           // every column, row header columns first (pixels)
    std::vector<int> dataFields;       // of every data column: the data field's position (-1 none)
    std::vector<LineKind> columnKinds; // of every data column
    std::vector<Line> lines;

    int columnCount() const { return int(widths.size()); }
};

// Expands every group of a built engine, reads the pivot and puts the expansion back as it was.
// The export needs no texts of the cells it writes as numbers: `allTexts` false leaves them
// empty (cells of fields with a text callback keep theirs).
ExpandedPivot expandedPivot(PivotEngine &engine, bool allTexts = true);

// A display format in the workbook's notation, where it maps: "0", "0.00" and formats with a
// quoted unit as they are; a format whose decimals are all optional ("0.#") has none there, so
// it becomes the general format with the value rounded to those decimals (`decimals`, -1 when
// the value is kept). Empty: the general format.
QString workbookFormat(const QString &displayFormat, int *decimals = nullptr);

// The sheet of the expanded pivot: the merged header, the row header texts, numbers with their
// formats (cells with a text callback as their texts), totals in bold.
GridSheet pivotSheet(const ExpandedPivot &pivot, const PivotEngine &engine);

// Writes the expanded pivot as an XLSX workbook; false with the reason.
bool exportPivotXlsx(PivotEngine &engine, const QString &path, QString *error = nullptr);

} // namespace velmo::pivot
