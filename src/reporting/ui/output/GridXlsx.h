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

    // A header of several rows whose cells may span rows and columns (merged in the workbook);
    // when it holds any cell it stands in place of the bands and the captions (a pivot's row
    // field captions beside its levels of column groups over the data fields' captions).
    struct HeaderCell
    {
        QString text;
        int row = 0, column = 0;
        int lastRow = 0, lastColumn = 0; // inclusive
    };
    std::vector<HeaderCell> header;
    int headerRows = 0;
    // The body cells written as numbers, by row (parallel to `rows`, may be shorter): the column,
    // the value and its number format (an index into `numberFormats`, -1 the general one). A
    // cell with a number is written as that number, the others as their texts.
    struct Number
    {
        int column = 0;
        double value = 0;
        int format = -1;
    };
    std::vector<std::vector<Number>> numbers;
    QStringList numberFormats;  // in the workbook's own notation ("0.00", "0\" L\"")
    std::vector<bool> boldRows; // body rows written in bold (totals); may be shorter than `rows`
    // Rows of texts written above the header (a title block) and below the body (notes), each
    // cell a text; the header and the body move down under the rows above.
    std::vector<QStringList> rowsBefore;
    std::vector<QStringList> rowsAfter;
};
GridSheet gridSheet(const ReportGridView &grid, const std::vector<GridBand> &bands = {});

// Writes the sheet as an XLSX workbook (through a temporary file, so that a failed export leaves
// an earlier file as it was); false with the writer's reason.
bool writeXlsx(const GridSheet &sheet, const QString &path, QString *error = nullptr);

} // namespace velmo
