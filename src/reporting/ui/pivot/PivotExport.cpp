/*
 * Turns a live pivot engine into plain cells, those into a sheet and the sheet into an XLSX
 * workbook. The first step opens every group on the engine itself, copies headers, widths and
 * values, and restores the fields' expansion before it returns. The sheet step works from that
 * copy and asks the engine only about fields, by the positions stored in the copy. Both steps must
 * therefore get the same engine, with its fields unchanged in between.
 */
#include "reporting/ui/pivot/PivotExport.h"

#include "reporting/ui/pivot/PivotHeaders.h"

#include <QHash>

#include <cmath>

namespace velmo::pivot {

ExpandedPivot expandedPivot(PivotEngine &engine, bool allTexts)
{
    ExpandedPivot x;
    if (!engine.isBuilt())
        return x;
    // the expansion lives in the fields: kept, opened for the reading, put back
    struct Kept
    {
        bool expanded;
        QSet<QString> toggled;
    };
    // One entry per field, in field position order. The restoring loop pairs entries with fields
    // by index, so the field list must not change between the two.
    std::vector<Kept> kept;
    kept.reserve(std::size_t(engine.fieldCount()));
    for (const PivotField &f : engine.fields())
        kept.push_back({f.expanded, f.toggledValues});
    // Has to come after the copies are taken and before any line is counted or read: the line
    // numbers below are those of the fully expanded layout.
    engine.expandAll();

    const int rhc = rowHeaderColumns(engine);
    const int levels = columnLevels(engine);
    const auto &data = engine.dataFields();
    // At least 1, so that the divisions by perLine below are defined and a pivot without data
    // fields still gets one blank column per column line.
    const int perLine = std::max<int>(1, int(data.size()));
    const int columnLines = engine.lineCount(Axis::Column);
    const int dataColumns = columnLines * perLine;
    x.rowHeaderColumns = rhc;
    x.headerRows = headerLevels(engine);

    for (int c = 0; c < rhc; ++c)
        x.widths.push_back(rowHeaderWidth(engine, c));
    for (int c = 0; c < dataColumns; ++c) {
        x.widths.push_back(dataColumnWidth(engine, c % perLine));
        x.dataFields.push_back(data.empty() ? -1 : data[std::size_t(c % perLine)]);
        // without column fields the one column line holds the data, printed as plain cells
        x.columnKinds.push_back(engine.columnFields().empty()
                                        ? LineKind::Group
                                        : engine.line(Axis::Column, c / perLine).kind);
    }

    // the corner: the column fields' captions on their levels, the row fields' under them
    for (int level = 0; level < x.headerRows - 1; ++level) {
        const QString t = level < int(engine.columnFields().size())
                                  ? engine.field(engine.columnFields()[std::size_t(level)]).caption
                                  : QString();
        // One cell across the row header columns, added with an empty text when the level has no
        // column field, so the corner has no gap.
        x.header.push_back({t, level, 0, level, rhc - 1, false});
    }
    for (int c = 0; c < rhc; ++c) {
        const QString t = c < int(engine.rowFields().size())
                                  ? engine.field(engine.rowFields()[std::size_t(c)]).caption
                                  : QString();
        x.header.push_back({t, x.headerRows - 1, c, x.headerRows - 1, c, false});
    }
    // the column groups, level by level, one cell per run of columns of the same group
    std::vector<HeaderLine> columns;
    columns.reserve(std::size_t(columnLines));
    for (int l = 0; l < columnLines; ++l)
        columns.push_back(headerLine(engine, Axis::Column, l, std::max(levels, 1)));
    for (int level = 0; level < levels; ++level) {
        for (int l = 0; l < columnLines;) {
            const HeaderLine &h = columns[std::size_t(l)];
            const int key = h.keys[std::size_t(level)];
            // A spanned level is covered by the cell of a level above, whose last row reaches down
            // over it, so no cell is made here.
            if (key == kSpannedLevel) {
                ++l;
                continue;
            }
            int end = l;
            while (end + 1 < columnLines
                   && columns[std::size_t(end + 1)].keys[std::size_t(level)] == key)
                ++end;
            const int lastRow = level == h.spanFrom ? levels - 1 : level;
            x.header.push_back({level < h.texts.size() ? h.texts[level] : QString(), level,
                                rhc + l * perLine, lastRow, rhc + (end + 1) * perLine - 1, false});
            l = end + 1;
        }
    }
    if (!data.empty())
        for (int c = 0; c < dataColumns; ++c)
            x.header.push_back({engine.field(data[std::size_t(c % perLine)]).caption, levels,
                                rhc + c, levels, rhc + c, true});

    // the lines
    const int rowLines = engine.lineCount(Axis::Row);
    x.lines.reserve(std::size_t(rowLines));
    HeaderLine before;
    for (int r = 0; r < rowLines; ++r) {
        HeaderLine h = headerLine(engine, Axis::Row, r, rhc);
        ExpandedPivot::Line line;
        line.kind = h.kind;
        line.spanFrom = h.spanFrom;
        line.groupStarts.assign(std::size_t(rhc), 0);
        for (int c = 0; c < rhc; ++c) {
            // The first line has none above it to compare with, hence the null. A continued group
            // still adds an empty text, so headerTexts keeps one entry per row header column.
            const bool starts = h.startsCell(r > 0 ? &before : nullptr, c);
            line.groupStarts[std::size_t(c)] = starts ? 1 : 0;
            line.headerTexts << (starts && c < h.texts.size() ? h.texts[c] : QString());
        }
        const int rowNode = engine.line(Axis::Row, r).node;
        line.values.reserve(std::size_t(dataColumns));
        for (int c = 0; c < dataColumns; ++c) {
            const int columnNode = engine.line(Axis::Column, c / perLine).node;
            const int field = data.empty() ? -1 : data[std::size_t(c % perLine)];
            // Without data fields both lists still get an entry, so they stay as long as
            // dataFields, which pivotSheet reads with the same index.
            if (field < 0) {
                line.values.emplace_back();
                line.texts << QString();
                continue;
            }
            line.values.push_back(engine.value(rowNode, columnNode, field));
            line.texts << (allTexts || engine.field(field).cellText
                                   ? engine.text(rowNode, columnNode, field)
                                   : QString());
        }
        x.lines.push_back(std::move(line));
        before = std::move(h);
    }

    // A return added between expandAll and this loop would leave the user's pivot fully open.
    for (std::size_t f = 0; f < kept.size(); ++f) {
        PivotField &field = engine.field(int(f));
        field.expanded = kept[f].expanded;
        field.toggledValues = std::move(kept[f].toggled);
    }
    // Has to follow the restored flags, so that the engine's lines match them again.
    engine.relayout();
    return x;
}

// Splits the format into the text before the first run of digit characters, the run itself and the
// rest. For 0.# "l" the run is 0.# and its fraction #, so decimals becomes 1 and the result is
// General "l". For 0.0# the fraction holds a 0, and the format is returned unchanged.
QString workbookFormat(const QString &displayFormat, int *decimals)
{
    if (decimals)
        *decimals = -1;
    if (displayFormat.isEmpty())
        return QStringLiteral("General");
    // the digits outside the quoted literals decide
    QString digits, before, after;
    bool quoted = false, inDigits = false, past = false;
    for (QChar ch : displayFormat) {
        // The quote mark itself lands in before or after, so a quoted unit keeps its quotes. A 0
        // or a comma inside quotes does not count as a digit.
        if (ch == u'"')
            quoted = !quoted;
        const bool digit = !quoted && (ch == u'0' || ch == u'#' || ch == u'.' || ch == u',');
        if (digit && !past) {
            inDigits = true;
            digits += ch;
            continue;
        }
        if (inDigits)
            past = true;
        (past ? after : before) += ch;
    }
    const qsizetype point = digits.indexOf(u'.');
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (!fraction.isEmpty() && !fraction.contains(u'0')) {
        // only optional decimals: the workbook would show a bare point on whole numbers
        if (decimals)
            *decimals = int(fraction.size());
        return before + QStringLiteral("General") + after;
    }
    return displayFormat;
}

GridSheet pivotSheet(const ExpandedPivot &x, const PivotEngine &engine)
{
    GridSheet s;
    s.headerRows = x.headerRows;
    s.widths = x.widths;
    for (const ExpandedPivot::HeaderCell &h : x.header)
        s.header.push_back({h.text, h.row, h.column, h.lastRow, h.lastColumn});
    // the workbook format of every data field, made once
    QHash<int, std::pair<int, int>> formats; // field -> format index, decimals
    // Fields whose formats come out equal share one index, but the rounding is kept per field: 0.#
    // and 0.## both become General, yet round to 1 and 2 decimals.
    auto formatOf = [&](int field) -> std::pair<int, int> {
        const auto it = formats.constFind(field);
        if (it != formats.constEnd())
            return *it;
        int decimals = -1;
        const QString f = workbookFormat(engine.field(field).displayFormat, &decimals);
        int index = int(s.numberFormats.indexOf(f));
        if (index < 0) {
            index = int(s.numberFormats.size());
            s.numberFormats << f;
        }
        return *formats.insert(field, {index, decimals});
    };
    const int rhc = x.rowHeaderColumns;
    s.rows.reserve(x.lines.size());
    s.numbers.reserve(x.lines.size());
    s.boldRows.reserve(x.lines.size());
    for (const ExpandedPivot::Line &line : x.lines) {
        QStringList cells = line.headerTexts;
        cells += line.texts;
        std::vector<GridSheet::Number> numbers;
        for (int c = 0; c < int(line.values.size()); ++c) {
            const int field = x.dataFields[std::size_t(c)];
            const CellValue &v = line.values[std::size_t(c)];
            // a field that writes its own texts (durations and the like) is written as text
            if (field < 0 || !v || engine.field(field).cellText)
                continue;
            const auto [format, decimals] = formatOf(field);
            double value = *v;
            // Halves round away from zero: 12.345 with one decimal is scaled to 123.45, rounded to
            // 123 and stored as 12.3. With -1 the full value is kept.
            if (decimals >= 0) {
                const double scale = std::pow(10.0, decimals);
                value = std::round(value * scale) / scale;
            }
            numbers.push_back({rhc + c, value, format});
        }
        bool total = line.kind != LineKind::Group;
        s.rows.push_back(std::move(cells));
        s.numbers.push_back(std::move(numbers));
        s.boldRows.push_back(total);
    }
    return s;
}

bool exportPivotXlsx(PivotEngine &engine, const QString &path, QString *error)
{
    // a pivot never built has no lines: an empty workbook would read as an export done
    if (!engine.isBuilt()) {
        if (error)
            *error = QStringLiteral("tabela przestawna nie jest wyznaczona");
        return false;
    }
    // The number cells come without texts; pivotSheet fills them from the values, and a cell
    // without a value stays blank.
    const ExpandedPivot x = expandedPivot(engine, false);
    return writeXlsx(pivotSheet(x, engine), path, error);
}

} // namespace velmo::pivot
