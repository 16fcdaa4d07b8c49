#pragma once

#include "reporting/output/GridModel.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QAbstractItemModel;

// The grid layer's own writers: a grid as CSV, as plain text with aligned columns, and as the
// tab-separated text of the clipboard. Files are code page 1250 with CR LF, like every text file
// of the program; the number columns carry "." as decimal separator unless the options ask for
// ",". While a file is written, the duration texts take their clock form
// (Robocze::TrybEksportuTekstu).
namespace velmo::grid {

struct ExportColumn
{
    int column = 0;  // the column of the exported model
    QString caption; // the header text on one line
    bool numeric = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct ExportOptions
{
    char separator = ';';
    bool decimalPoint = true; // false: "," between the digits of the number columns
    bool header = true;
};
// The options that the settings ask for: the decimal separator of "config2.cfg" (cbCSVKropka).
ExportOptions csvOptionsFromSettings();

// The export columns of a report model for column ids in display order; ids the model lacks are
// skipped. The columns are those of `source`; pass a proxy of it as the exported model.
std::vector<ExportColumn> exportColumns(const ReportTableModel &source,
                                        const std::vector<int> &columnIds);

// Sets Robocze::TrybEksportuTekstu for its lifetime (and clears it after, whatever happens).
class ExportTextScope
{
public:
    ExportTextScope();
    ~ExportTextScope();
    ExportTextScope(const ExportTextScope &) = delete;
    ExportTextScope &operator=(const ExportTextScope &) = delete;

private:
    bool m_previous;
};

// One CSV field: quoted (quotes doubled) when it holds the separator, a quote, a line end or
// blanks at either end.
QByteArray csvField(const QString &text, char separator);
// Every row of the model in its order (a sorting proxy gives the view's order).
QByteArray csvText(const QAbstractItemModel &model, const std::vector<ExportColumn> &columns,
                   const ExportOptions &options = {});
// Columns as wide as their widest text plus two blanks, number columns aligned right, a rule of
// "-" under the header.
QByteArray plainText(const QAbstractItemModel &model, const std::vector<ExportColumn> &columns);
// The given rows (of the model) with their display texts, tab-separated, lines ended by LF, the
// header first; cells holding several lines ("|") keep them joined by blanks.
QString clipboardText(const QAbstractItemModel &model, const std::vector<int> &rows,
                      const std::vector<ExportColumn> &columns, bool header = true);

// Writes a whole export file through a temporary name; false with the reason when it failed (the
// previous file stays).
bool writeExportFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace velmo::grid
