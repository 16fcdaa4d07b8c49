#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmo {

class ReportGridView;

// A caption over neighbouring columns of a grid (by column id, first and last inclusive).
struct GridBand
{
    QString caption;
    int firstId = 0, lastId = 0;
};

// What a spreadsheet export of a grid holds: the band captions over the shown columns (one row,
// only with bands), the column captions, then the rows as the view shows them (order, filter and
// shown columns), each cell its displayed text.
struct GridSheet
{
    struct Band
    {
        QString caption;
        int firstColumn = 0, lastColumn = 0; // positions among the shown columns
    };
    std::vector<Band> bands;
    QStringList captions;
    std::vector<QStringList> rows;
    std::vector<int> widths; // in pixels, of the shown columns
};
GridSheet gridSheet(const ReportGridView &grid, const std::vector<GridBand> &bands = {});

// Writes the sheet as an XLSX workbook (through a temporary file, so that a failed export leaves
// an earlier file as it was); false with the writer's reason.
bool writeXlsx(const GridSheet &sheet, const QString &path, QString *error = nullptr);

} // namespace velmo
