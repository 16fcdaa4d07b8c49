/*
 * Turns what a report grid shows into plain sheet data, then writes such data as an XLSX workbook
 * through libxlsxwriter. gridSheet reads the grid's model for captions and texts and its proxy for
 * the row order; writeXlsx knows nothing of the grid, so a caller may fill or extend the sheet by
 * hand between the two. One running row counter places the blocks from top to bottom: rows before,
 * header, body, rows after. The workbook goes to a temporary file that takes the target's name
 * only after it has closed without error.
 */
#include "reporting/ui/output/GridXlsx.h"

#include "reporting/ui/output/ReportGridView.h"

#include <QFile>

#include <algorithm>

#include <xlsxwriter.h>

namespace velmo {

// A grid without a model gives an empty sheet. Columns follow the order of the visible ids, and
// that position is the column number used in bands, widths and cells alike.
GridSheet gridSheet(const ReportGridView &grid, const std::vector<GridBand> &bands)
{
    GridSheet s;
    const grid::ReportTableModel *model = grid.model();
    if (!model)
        return s;
    const std::vector<int> ids = grid.visibleColumnIds();
    for (int id : ids) {
        const grid::ColumnSpec *c = model->columnSpec(id);
        // An id without a column spec still adds an empty caption, and below it a width of 80, so
        // that captions, widths and cells stay aligned by position.
        s.captions << (c ? QString(c->caption).replace(u'|', u' ') : QString());
        const int col = model->columnOf(id);
        s.widths.push_back(col >= 0 ? grid.table()->columnWidth(col) : 80);
    }
    for (const GridBand &b : bands) {
        // A band is given by ids but stored by position: with visible ids 1, 3, 4, 7 a band over
        // ids 3 to 5 gets positions 1 to 2. When none of its columns is shown, first stays -1 and
        // the band is dropped.
        int first = -1, last = -1;
        for (int i = 0; i < int(ids.size()); ++i)
            if (ids[std::size_t(i)] >= b.firstId && ids[std::size_t(i)] <= b.lastId) {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (first >= 0)
            s.bands.push_back({b.caption, first, last});
    }
    const auto *proxy = grid.proxy();
    for (int r = 0; r < proxy->rowCount(); ++r) {
        // The proxy holds the sorted and filtered view, while displayText wants a row of the
        // source model, so each view row is mapped back first.
        const int row = proxy->mapToSource(proxy->index(r, 0)).row();
        QStringList cells;
        for (int id : ids)
            cells << model->displayText(row, id);
        s.rows.push_back(cells);
    }
    return s;
}

bool writeXlsx(const GridSheet &sheet, const QString &path, QString *error)
{
    // The temporary file sits beside the target, so the final rename stays within one directory. A
    // leftover of the same name is deleted first.
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    const QByteArray name = QFile::encodeName(temp);
    lxw_workbook *wb = workbook_new(name.constData());
    if (!wb) {
        if (error)
            *error = QStringLiteral("nie można utworzyć pliku %1").arg(path);
        return false;
    }
    // The workbook owns the worksheet and the formats; workbook_close frees them all, so nothing
    // is released separately here.
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *band = workbook_add_format(wb);
    format_set_bold(band);
    format_set_align(band, LXW_ALIGN_CENTER);
    lxw_row_t row = 0;
    QByteArray plain;
    // Empty cells are skipped but keep their column, and the row advances even for an empty list,
    // which therefore leaves a blank line.
    auto writeTexts = [&](const QStringList &cells) {
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty()) {
                plain = cells[c].toUtf8();
                worksheet_write_string(ws, row, lxw_col_t(c), plain.constData(), nullptr);
            }
        ++row;
    };
    for (const QStringList &cells : sheet.rowsBefore)
        writeTexts(cells);
    if (!sheet.header.empty()) {
        lxw_format *head = workbook_add_format(wb);
        format_set_bold(head);
        format_set_align(head, LXW_ALIGN_CENTER);
        format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(head);
        for (const GridSheet::HeaderCell &h : sheet.header) {
            const QByteArray t = h.text.toUtf8();
            const lxw_row_t r = row + lxw_row_t(h.row);
            // The library refuses to merge a single cell, so a cell spanning nothing is written
            // directly. A last row or column smaller than the first counts as no span in that
            // direction.
            if (h.lastRow <= h.row && h.lastColumn <= h.column)
                worksheet_write_string(ws, r, lxw_col_t(h.column), t.constData(), head);
            else
                worksheet_merge_range(
                        ws, r, lxw_col_t(h.column), row + lxw_row_t(std::max(h.row, h.lastRow)),
                        lxw_col_t(std::max(h.column, h.lastColumn)), t.constData(), head);
        }
        // The header may reach past the captions: with 3 captions and a header cell ending in
        // column 4, 5 columns get a width.
        int columns = sheet.captions.size();
        for (const GridSheet::HeaderCell &h : sheet.header)
            columns = std::max(columns, std::max(h.column, h.lastColumn) + 1);
        for (int c = 0; c < columns; ++c) {
            const int px = std::size_t(c) < sheet.widths.size() ? sheet.widths[std::size_t(c)] : 80;
            // Pixels become character widths at 7 pixels each, with a floor of 6: 80 pixels give
            // about 11.4, while 35 would give 5 and is raised to 6.
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(6.0, px / 7.0), nullptr);
        }
        // headerRows has to cover the deepest header cell, otherwise the body would start inside
        // the header. Left at 0, it still counts as one row.
        row += lxw_row_t(std::max(1, sheet.headerRows));
    } else {
        if (!sheet.bands.empty()) {
            for (const GridSheet::Band &b : sheet.bands) {
                const QByteArray t = b.caption.toUtf8();
                // A band over one column is written as a plain cell, as a merge needs at least
                // two.
                if (b.firstColumn == b.lastColumn)
                    worksheet_write_string(ws, row, lxw_col_t(b.firstColumn), t.constData(), band);
                else
                    worksheet_merge_range(ws, row, lxw_col_t(b.firstColumn), row,
                                          lxw_col_t(b.lastColumn), t.constData(), band);
            }
            ++row;
        }
        for (int c = 0; c < sheet.captions.size(); ++c) {
            const QByteArray t = sheet.captions[c].toUtf8();
            worksheet_write_string(ws, row, lxw_col_t(c), t.constData(), bold);
            const int px = std::size_t(c) < sheet.widths.size() ? sheet.widths[std::size_t(c)] : 80;
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(6.0, px / 7.0), nullptr);
        }
        ++row;
    }
    // every number format twice, plain and bold, made once
    std::vector<lxw_format *> plainNumber, boldNumber;
    // Both lists grow together, so a Number's format index picks the same notation in either of
    // them.
    for (const QString &f : sheet.numberFormats) {
        const QByteArray t = f.toUtf8();
        lxw_format *pf = workbook_add_format(wb);
        format_set_num_format(pf, t.constData());
        lxw_format *bf = workbook_add_format(wb);
        format_set_num_format(bf, t.constData());
        format_set_bold(bf);
        plainNumber.push_back(pf);
        boldNumber.push_back(bf);
    }
    std::vector<char> isNumber;
    QByteArray text;
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const QStringList &cells = sheet.rows[r];
        // boldRows and numbers may be shorter than rows; a row past their end is plain and all
        // text.
        const bool strong = r < sheet.boldRows.size() && sheet.boldRows[r];
        isNumber.assign(std::size_t(cells.size()), 0);
        if (r < sheet.numbers.size())
            for (const GridSheet::Number &n : sheet.numbers[r]) {
                if (n.column < 0)
                    continue;
                // A format index outside the list, such as -1, falls back to the general format,
                // or to plain bold in a bold row.
                lxw_format *f = strong ? bold : nullptr;
                if (n.format >= 0 && std::size_t(n.format) < plainNumber.size())
                    f = strong ? boldNumber[std::size_t(n.format)]
                               : plainNumber[std::size_t(n.format)];
                worksheet_write_number(ws, row, lxw_col_t(n.column), n.value, f);
                // Marks the column so that the text loop below does not overwrite the number with
                // its displayed text. A number beyond the row's texts is written too, but has no
                // text to suppress.
                if (n.column < cells.size())
                    isNumber[std::size_t(n.column)] = 1;
            }
        for (int c = 0; c < cells.size(); ++c)
            if (!isNumber[std::size_t(c)] && !cells[c].isEmpty()) {
                text = cells[c].toUtf8();
                worksheet_write_string(ws, row, lxw_col_t(c), text.constData(),
                                       strong ? bold : nullptr);
            }
        ++row;
    }
    for (const QStringList &cells : sheet.rowsAfter)
        writeTexts(cells);
    // The file is assembled on closing, so errors in writing it show up here. The workbook is
    // freed even on failure and must not be used afterwards.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        QFile::remove(temp);
        if (error)
            *error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    // QFile::rename does not overwrite, so the earlier file has to go first. If it cannot be
    // removed, it stays and the new one is discarded.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(temp);
        if (error)
            *error = QStringLiteral("nie można zastąpić pliku %1").arg(path);
        return false;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        if (error)
            *error = QStringLiteral("nie można zapisać pliku %1").arg(path);
        return false;
    }
    return true;
}

} // namespace velmo
