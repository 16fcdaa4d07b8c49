/*
 * Turns the rows of an item model into CSV, aligned plain text or clipboard text. exportColumns
 * first describes the wanted columns from the report model; the writers then read cells by those
 * column numbers from the model they are given, which may be a proxy with the same columns. The
 * two file writers read the export role inside an ExportTextScope and return bytes already in the
 * file's code page, while the clipboard writer reads the display role and returns a QString.
 * writeExportFile passes finished bytes on to the record file writer.
 */
#include "reporting/output/GridExport.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "reporting/output/RecordFiles.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace velmo::grid {

namespace {

// Decides which columns get the decimal separator of the options in CSV and right alignment in
// plain text.
bool numericKind(ValueKind k)
{
    switch (k) {
    case ValueKind::Integer:
    case ValueKind::Real:
    case ValueKind::Hundredths:
    case ValueKind::DistanceMetres:
        return true;
    default:
        return false;
    }
}

QString oneLine(QString text)
{
    // The bar divides the lines within a cell or caption. Each character is replaced by itself, so
    // a CR LF pair becomes two blanks.
    text.replace(u'|', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

QString exportText(const QAbstractItemModel &model, int row, int column)
{
    return model.index(row, column).data(ExportTextRole).toString();
}

void appendLine(QByteArray &out, const QString &line)
{
    out.append(toCp1250(line));
    out.append("\r\n");
}

} // namespace

ExportOptions csvOptionsFromSettings()
{
    ExportOptions o;
    // Without the main object the defaults stay, with "." as decimal separator.
    if (oglowny)
        o.decimalPoint = oglowny->Config2Cfg.cbCSVKropka;
    return o;
}

std::vector<ExportColumn> exportColumns(const ReportTableModel &source,
                                        const std::vector<int> &columnIds)
{
    std::vector<ExportColumn> out;
    out.reserve(columnIds.size());
    // The result keeps the order of the ids, and an id given twice yields two columns.
    for (int id : columnIds) {
        const int c = source.columnOf(id);
        if (c < 0)
            continue;
        const ColumnSpec &spec = source.columns()[static_cast<size_t>(c)];
        ExportColumn e;
        e.column = c;
        e.caption = oneLine(spec.caption);
        e.numeric = numericKind(spec.kind);
        // The vertical part is dropped, as the writers care only about left and right.
        e.alignment = spec.alignment & Qt::AlignHorizontal_Mask;
        out.push_back(e);
    }
    return out;
}

// Setting the flag and fetching its old value are one step. The old value is put back later, so
// scopes can nest: an inner one saves true and leaves true, and the outermost restores what was
// there before.
ExportTextScope::ExportTextScope()
    : m_previous(Robocze::TrybEksportuTekstu.exchange(true))
{}

ExportTextScope::~ExportTextScope()
{
    Robocze::TrybEksportuTekstu.store(m_previous);
}

QByteArray csvField(const QString &text, char separator)
{
    // Converted first, so the tests below look at the very bytes that get written.
    const QByteArray bytes = toCp1250(text);
    const bool quote = bytes.contains(separator) || bytes.contains('"') || bytes.contains('\n')
                       || bytes.contains('\r') || bytes.startsWith(' ') || bytes.endsWith(' ');
    if (!quote)
        return bytes;
    QByteArray out;
    out.reserve(bytes.size() + 2);
    // With ";" as separator the text a;"b" becomes "a;""b""". An empty text needs no quotes and
    // stays empty.
    out.append('"');
    for (char c : bytes) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
    return out;
}

QByteArray csvText(const QAbstractItemModel &model, const std::vector<ExportColumn> &columns,
                   const ExportOptions &options)
{
    // Must stand before the first cell is read, since the flag acts while the model builds its
    // texts.
    ExportTextScope scope;
    QByteArray out;
    // Header and data lines share this, so both get the same separators and line ends.
    auto writeRow = [&](auto cellText) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out.append(options.separator);
            out.append(cellText(columns[i]));
        }
        out.append("\r\n");
    };
    if (options.header)
        writeRow([&](const ExportColumn &c) { return csvField(c.caption, options.separator); });
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        writeRow([&](const ExportColumn &c) {
            // oneLine goes first, so a data cell that holds line ends still stays on one line of
            // the file.
            QByteArray field = csvField(oneLine(exportText(model, r, c.column)), options.separator);
            if (c.numeric)
                Robocze::ZamienSeparatorDziesietny(field, options.decimalPoint);
            return field;
        });
    }
    return out;
}

QByteArray plainText(const QAbstractItemModel &model, const std::vector<ExportColumn> &columns)
{
    ExportTextScope scope;
    const int rows = model.rowCount();
    // The texts of all rows are collected before anything is written, because the width of a
    // column is known only after its last cell.
    std::vector<std::vector<QString>> cells(static_cast<size_t>(rows));
    std::vector<qsizetype> widths(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        widths[i] = columns[i].caption.size();
    for (int r = 0; r < rows; ++r) {
        auto &line = cells[static_cast<size_t>(r)];
        line.reserve(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            line.push_back(oneLine(exportText(model, r, columns[i].column)));
            widths[i] = std::max(widths[i], line.back().size());
        }
    }
    auto format = [&](const std::vector<QString> &texts, bool header) {
        QString line;
        for (size_t i = 0; i < columns.size(); ++i) {
            // Captions stay on the left, even above columns whose data are aligned right.
            const bool right
                    = !header && (columns[i].numeric || (columns[i].alignment & Qt::AlignRight));
            const QString &t = texts[i];
            line += right ? t.rightJustified(widths[i]) : t.leftJustified(widths[i]);
            if (i + 1 < columns.size())
                line += QStringLiteral("  ");
        }
        // trailing blanks of the last column carry nothing
        while (line.endsWith(u' '))
            line.chop(1);
        return line;
    };
    QByteArray out;
    std::vector<QString> header;
    for (const ExportColumn &c : columns)
        header.push_back(c.caption);
    appendLine(out, format(header, true));
    // The rule is as long as a full line: widths 5, 8 and 3 with two gaps of two blanks give 20
    // dashes.
    qsizetype total = 0;
    for (size_t i = 0; i < columns.size(); ++i)
        total += widths[i] + (i + 1 < columns.size() ? 2 : 0);
    appendLine(out, QString(total, u'-'));
    for (const auto &line : cells)
        appendLine(out, format(line, false));
    return out;
}

QString clipboardText(const QAbstractItemModel &model, const std::vector<int> &rows,
                      const std::vector<ExportColumn> &columns, bool header)
{
    QString out;
    auto addLine = [&](auto cellText) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += u'\t';
            QString t = cellText(columns[i]);
            // A tab inside a cell would split it into two cells when pasted.
            t.replace(u'\t', u' ');
            out += t;
        }
        out += u'\n';
    };
    if (header)
        addLine([](const ExportColumn &c) { return c.caption; });
    // The row numbers belong to the model passed in, so for a proxy they are the proxy's rows, and
    // they are written in the order given.
    for (int r : rows) {
        addLine([&](const ExportColumn &c) {
            return oneLine(model.index(r, c.column).data(Qt::DisplayRole).toString());
        });
    }
    return out;
}

bool writeExportFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeRecordFile(path, bytes, error);
}

} // namespace velmo::grid
