/*
 * Lays expanded pivots out on pages once, in the constructor, and draws those pages from the
 * stored layout. The constructor scales the columns to the page, packs the data columns into bands
 * that fit beside the row headers and cuts the lines into runs that fit below the column headers;
 * a page is one band with one run. paint walks the pages in that order and hands each to
 * paintPage, which only looks sizes up and moves no column to another band.
 */
#include "reporting/ui/pivot/PivotPages.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmo::pivot {

namespace {

const QColor kGridLine(150, 150, 150);
const QColor kHeaderBackground(226, 230, 238);
const QColor kTotalBackground(242, 244, 248);
const QColor kGrandTotalBackground(232, 236, 244);

int rounded(double v)
{
    return int(std::lround(v));
}

} // namespace

PivotPages::PivotPages(std::vector<ExpandedPivot> pivots, const wydruk::UkladStrony &page,
                       const QFont &font, QPaintDevice *device)
    : m_pivots(std::move(pivots))
    , m_page(page)
    , m_font(font)
    , m_device(device)
{
    // Measured for the target device, so heights are in its units. With k = 4 the padding is 8,
    // and a font 50 high gives lines of 66.
    const QFontMetrics m(m_font, m_device);
    m_padding = std::max(1, rounded(2 * m_page.k));
    m_lineHeight = m.height() + 2 * m_padding;
    const QRect area = m_page.obszarDanych();
    for (std::size_t pv = 0; pv < m_pivots.size(); ++pv) {
        const ExpandedPivot &x = m_pivots[pv];
        Layout l;
        for (int w : x.widths)
            l.widths.push_back(std::max(1, rounded(w * m_page.k)));
        // row headers wider than half the page shrink to that half, so that data columns fit
        int headerWidth = 0;
        for (int c = 0; c < x.rowHeaderColumns && c < int(l.widths.size()); ++c)
            headerWidth += l.widths[std::size_t(c)];
        if (headerWidth > area.width() / 2 && headerWidth > 0) {
            // In an area 1000 wide, two row header columns of 400 exceed the half of 500 and
            // shrink by 0.625 to 250 each. The sum is taken again from the rounded widths, because
            // the room for data columns depends on it.
            const double scale = double(area.width() / 2) / headerWidth;
            headerWidth = 0;
            for (int c = 0; c < x.rowHeaderColumns && c < int(l.widths.size()); ++c) {
                int &w = l.widths[std::size_t(c)];
                w = std::max(1, int(std::floor(w * scale)));
                headerWidth += w;
            }
        }
        const int room = std::max(1, area.width() - headerWidth);
        const int dataColumns = x.columnCount() - x.rowHeaderColumns;
        // Fills each band greedily. With a room of 500 and columns of 200, 200, 200 and 700 the
        // bands are {0, 1}, {2} and {3}, the last cut to 500. An empty band takes its first column
        // unconditionally, so c advances in each round and the loop ends.
        for (int c = 0; c < dataColumns;) {
            std::vector<int> band;
            int used = 0;
            while (c < dataColumns) {
                const int w = l.widths[std::size_t(x.rowHeaderColumns + c)];
                if (!band.empty() && used + w > room)
                    break;
                // a column wider than the whole room gets it to itself
                l.widths[std::size_t(x.rowHeaderColumns + c)] = std::min(w, room);
                used += std::min(w, room);
                band.push_back(c++);
            }
            l.bands.push_back(std::move(band));
        }
        // A pivot without data columns still needs one band, or it would get no page for its row
        // headers.
        if (l.bands.empty())
            l.bands.emplace_back();
        const int headerHeight = x.headerRows * m_lineHeight;
        // At least one line a page, even when the headers fill the height; with 0 the loop below
        // would not advance. A height of 1000, lines of 66 and two header rows give 868 / 66 = 13
        // lines, so 30 lines split into 0-12, 13-25 and 26-29.
        const int perPage = std::max(1, (area.height() - headerHeight) / m_lineHeight);
        const int lines = int(x.lines.size());
        for (std::size_t b = 0; b < l.bands.size(); ++b) {
            if (lines == 0)
                m_pages.push_back({pv, b, 0, -1});
            for (int first = 0; first < lines; first += perPage)
                m_pages.push_back({pv, b, first, std::min(lines, first + perPage) - 1});
        }
        // One layout per pivot in the same order: paintPage uses one index for both m_pivots and
        // m_layouts.
        m_layouts.push_back(std::move(l));
    }
}

// The painter must already stand on a fresh page, since newPage is called between pages and not
// before the first. When it returns false the remaining pages are left out. Any of the three
// functions may be empty and is then skipped.
void PivotPages::paint(QPainter &p, const std::function<bool()> &newPage,
                       const wydruk::UkladWydruku::Naglowek &header,
                       const wydruk::UkladWydruku::Stopka &footer) const
{
    const int count = pageCount();
    for (int s = 0; s < count; ++s) {
        if (s > 0 && newPage && !newPage())
            return;
        if (header)
            header(p, s + 1, m_page.obszarNaglowka());
        paintPage(p, m_pages[std::size_t(s)]);
        if (footer)
            footer(p, s + 1, count, m_page.obszarStopki());
    }
}

void PivotPages::paintPage(QPainter &p, const Page &page) const
{
    const ExpandedPivot &x = m_pivots[page.pivot];
    const Layout &l = m_layouts[page.pivot];
    const std::vector<int> &band = l.bands[page.band];
    const QRect area = m_page.obszarDanych();
    const int rhc = x.rowHeaderColumns;
    QFont plain = m_font, bold = m_font;
    bold.setBold(true);
    const QFontMetrics plainMetrics(plain, p.device()), boldMetrics(bold, p.device());
    const QPen grid(kGridLine, std::max(1.0, m_page.k * 0.5));

    // the x of every printed column: the row header columns, then the band's data columns
    std::vector<int> rowHeaderX{area.left()};
    // rowHeaderX and bandX hold one entry more than their columns, so column c runs from entry c
    // to entry c + 1.
    for (int c = 0; c < rhc; ++c)
        rowHeaderX.push_back(rowHeaderX.back() + l.widths[std::size_t(c)]);
    const int dataLeft = rowHeaderX.back();
    std::vector<int> bandX{dataLeft};
    for (int c : band)
        bandX.push_back(bandX.back() + l.widths[std::size_t(rhc + c)]);
    // The band's columns are consecutive, so its ends describe it. The empty band's 0 and -1 make
    // first > last for every data header cell below, which skips them all.
    const int bandFirst = band.empty() ? 0 : band.front();
    const int bandLast = band.empty() ? -1 : band.back();

    // Draws one cell: background, grid, then the caption. The grid pen is set anew each time
    // because drawing a caption leaves the pen black. Long captions are elided with the metrics of
    // the font they are drawn in.
    auto cell = [&](const QRect &r, const QColor &background, const QString &text,
                    Qt::Alignment align, bool strong) {
        p.fillRect(r, background);
        p.setPen(grid);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        if (text.isEmpty())
            return;
        const QFontMetrics &m = strong ? boldMetrics : plainMetrics;
        p.setFont(strong ? bold : plain);
        p.setPen(Qt::black);
        const QRect inner = r.adjusted(m_padding * 2, m_padding, -m_padding * 2, -m_padding);
        // a merged cell keeps its caption on its first line
        const QRect first(inner.left(), inner.top(), inner.width(),
                          std::min(inner.height(), m_lineHeight - 2 * m_padding));
        const QRect place = (align & Qt::AlignHCenter) ? inner : first;
        p.drawText(place, int(align | Qt::AlignVCenter | Qt::TextSingleLine),
                   m.elidedText(text, Qt::ElideRight, inner.width()));
    };

    // the header: the corner, then the column cells cut to the band
    const int top = area.top();
    for (const ExpandedPivot::HeaderCell &h : x.header) {
        const int y0 = top + h.row * m_lineHeight;
        const int y1 = top + (h.lastRow + 1) * m_lineHeight;
        if (h.column < rhc) {
            const int last = std::min(h.lastColumn, rhc - 1);
            const bool lowest = h.row == x.headerRows - 1;
            cell(QRect(rowHeaderX[std::size_t(h.column)], y0,
                       rowHeaderX[std::size_t(last) + 1] - rowHeaderX[std::size_t(h.column)],
                       y1 - y0),
                 kHeaderBackground, h.text,
                 lowest ? Qt::AlignLeft : (Qt::AlignRight | Qt::AlignVCenter), lowest);
            continue;
        }
        // Cuts a merged cell to this band. A cell over data columns 2 to 7 in a band of 4 to 9
        // becomes 4 to 7 and runs from bandX[0] to bandX[4]; its caption is drawn again on the
        // pages of each band it touches.
        const int first = std::max(h.column - rhc, bandFirst);
        const int last = std::min(h.lastColumn - rhc, bandLast);
        if (first > last)
            continue;
        const int x0 = bandX[std::size_t(first - bandFirst)];
        const int x1 = bandX[std::size_t(last - bandFirst) + 1];
        cell(QRect(x0, y0, x1 - x0, y1 - y0), kHeaderBackground, h.text,
             h.dataCaption ? Qt::AlignHCenter : Qt::AlignLeft, false);
    }

    // the lines
    const int bodyTop = top + x.headerRows * m_lineHeight;
    for (int i = page.firstLine; i <= page.lastLine; ++i) {
        const ExpandedPivot::Line &line = x.lines[std::size_t(i)];
        const int y = bodyTop + (i - page.firstLine) * m_lineHeight;
        const bool lineTotal = line.kind != LineKind::Group;
        for (int c = 0; c < int(band.size()); ++c) {
            const int d = band[std::size_t(c)];
            const LineKind ck = x.columnKinds[std::size_t(d)];
            // A grand total on either axis wins over a plain total, and both are drawn bold.
            const bool grand = line.kind == LineKind::GrandTotal || ck == LineKind::GrandTotal;
            const bool total = grand || lineTotal || ck == LineKind::Total;
            cell(QRect(bandX[std::size_t(c)], y, bandX[std::size_t(c) + 1] - bandX[std::size_t(c)],
                       m_lineHeight),
                 grand ? kGrandTotalBackground : (total ? kTotalBackground : Qt::white),
                 line.texts[d], Qt::AlignRight, total);
        }
    }
    // the row header cells: a group's cell reaches down over its lines on this page
    for (int level = 0; level < rhc; ++level) {
        for (int i = page.firstLine; i <= page.lastLine;) {
            const ExpandedPivot::Line &line = x.lines[std::size_t(i)];
            // This level is covered by the cell at spanFrom, drawn in an earlier round of the
            // level loop.
            if (level > line.spanFrom) {
                ++i;
                continue;
            }
            int end = i;
            while (end + 1 <= page.lastLine) {
                const ExpandedPivot::Line &next = x.lines[std::size_t(end + 1)];
                if (next.groupStarts[std::size_t(level)] || level > next.spanFrom)
                    break;
                ++end;
            }
            // a group going on from the page before shows its caption again
            QString text = line.headerTexts[level];
            if (!line.groupStarts[std::size_t(level)])
                for (int b = i - 1; b >= 0; --b)
                    if (x.lines[std::size_t(b)].groupStarts[std::size_t(level)]) {
                        text = x.lines[std::size_t(b)].headerTexts[level];
                        break;
                    }
            // With three row header columns, a line whose spanFrom is 0 has one cell over columns
            // 0 to 2.
            const int lastLevel = level == line.spanFrom ? rhc - 1 : level;
            const QRect r(rowHeaderX[std::size_t(level)],
                          bodyTop + (i - page.firstLine) * m_lineHeight,
                          rowHeaderX[std::size_t(lastLevel) + 1] - rowHeaderX[std::size_t(level)],
                          (end - i + 1) * m_lineHeight);
            cell(r, kHeaderBackground, text, Qt::AlignLeft, line.kind != LineKind::Group);
            i = end + 1;
        }
    }
}

} // namespace velmo::pivot
