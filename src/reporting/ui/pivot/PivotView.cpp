/*
 * Draws a pivot table in a scroll area and turns mouse and keyboard input into selection, column
 * resizing and the opening or closing of groups. Geometry starts in relayout, which derives the
 * line height and a running sum of column widths from the fonts and the model; painting, hit
 * testing and scrolling all read those. Texts, header lines and glyph runs are kept between
 * paints, so a change to the model, a font or a width has to pass through relayout or
 * forgetPaintedTexts before the next paint. Vertical scrolling counts whole lines while horizontal
 * scrolling counts pixels, which is why the two directions are computed differently throughout.
 * paintEvent draws the cells first, then both header bands, then the corner, and hitTest repeats
 * the same arithmetic backwards to find what lies under the pointer.
 */
#include "reporting/ui/pivot/PivotView.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>

namespace velmo::pivot {

namespace {

// The key a header line carries at a level that is covered by the cell begun at its spanFrom
// level. Painting skips such a level and hit testing goes back to spanFrom.
constexpr int kSpanned = kSpannedLevel;

const QColor kGrid(208, 212, 220);
const QColor kHeaderTop(250, 251, 253);
const QColor kHeaderFill(236, 239, 245);
const QColor kHeaderText(30, 36, 52);
// Used where exactly a subtotal line is involved on either axis; a grand total on either axis
// takes the next colour instead, even where it crosses a subtotal.
const QColor kTotalBackground(242, 245, 250);
const QColor kGrandTotalBackground(229, 235, 245);
const QColor kBoxLine(120, 128, 146);

// Kept free on both sides of a text, so a cell 100 pixels wide leaves 92 for its text. The tooltip
// test uses the same sum to decide whether a text was cut.
constexpr int kPadding = 4;
// Pixels on either side of a border that still grab it: with a border at pixel 99, positions 96 to
// 102 start a resize.
constexpr int kResizeGrip = 3;
constexpr int kDefaultWidth = 100;

} // namespace

// The data cells' texts are short numbers with their units, drawn by the thousand at every
// scroll: the glyph and the advance of each character are looked up once and the texts drawn as
// glyph runs, without shaping every text again. A text with a character the font does not have
// (or outside the basic plane) is drawn the ordinary way.
struct PivotView::GlyphCache
{
    explicit GlyphCache(const QFont &font)
        : raw(QRawFont::fromFont(font))
    {
        const QFontMetrics fm(font);
        ascent = fm.ascent();
        height = fm.height();
    }

    struct Glyph
    {
        // Zero stands for a character without a usable glyph, which makes layout refuse the whole
        // text.
        quint32 index = 0;
        qreal advance = 0;
        // Tells a character not yet looked up from one that was looked up and not found, as both
        // have index 0.
        bool known = false;
    };

    // The result may refer into the hash, so it holds only until the next call, which can add an
    // entry and move the others. layout reads it within one turn of its loop.
    const Glyph &glyph(char16_t ch)
    {
        Glyph &g = ch < 256 ? latin[ch] : other[ch];
        // Marked as known before the lookup, so a character the font lacks is searched for once
        // and not at every text that contains it.
        if (!g.known) {
            g.known = true;
            const QList<quint32> ids = raw.glyphIndexesForString(QString(QChar(ch)));
            // Only a one-to-one mapping from character to glyph is accepted, because layout places
            // one glyph per character.
            if (ids.size() == 1 && ids[0] != 0) {
                g.index = ids[0];
                // whole-pixel advances, as hinted text has them: the glyphs then land on whole
                // pixels and each is drawn from one cached mask
                const QList<QPointF> a = raw.advancesForGlyphIndexes(ids);
                g.advance = a.isEmpty() ? 0 : std::round(a[0].x());
            }
        }
        return g;
    }

    // The run of a text and its width; false when the text must be drawn the ordinary way.
    bool layout(const QString &text, QGlyphRun &run, qreal &width)
    {
        // Each glyph starts where the advances before it end: advances of 7, 7 and 4 give
        // positions 0, 7 and 14 and a width of 18. run and width are written only on success, so a
        // refused text leaves them as they were.
        if (!raw.isValid())
            return false;
        QList<quint32> ids(text.size());
        QList<QPointF> positions(text.size());
        qreal x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i].unicode();
            // Half of a surrogate pair means nothing by itself, and the glyph tables are keyed by
            // single 16-bit units.
            if (QChar::isSurrogate(ch))
                return false;
            const Glyph &g = glyph(ch);
            if (g.index == 0)
                return false;
            ids[i] = g.index;
            positions[i] = QPointF(x, 0);
            x += g.advance;
        }
        run.setRawFont(raw);
        run.setGlyphIndexes(ids);
        run.setPositions(positions);
        width = x;
        return true;
    }

    // The header captions repeat on every paint: their runs are kept by text.
    struct Laid
    {
        QGlyphRun run;
        qreal width = 0;
        bool ok = false;
        // the text cut to a width and shaped, by width
        struct Cut
        {
            QString text;
            std::shared_ptr<const QTextLayout> shaped; // none when drawText must draw it
        };
        // Keyed by the width in pixels that the text was cut to.
        QHash<int, Cut> cuts;
    };
    // The reference holds until the next call, which may insert an entry or empty the hash. Texts
    // that layout refused are kept as well, with ok false, so the refusal is not worked out again
    // and their cuts have a place to live.
    Laid &laidOut(const QString &text)
    {
        auto it = texts.find(text);
        if (it == texts.end()) {
            // Keeps the hash bounded by dropping everything at once. The iterator is dead after
            // the clear, but it is assigned afresh from the insert below.
            if (texts.size() > 4096)
                texts.clear();
            Laid l;
            l.ok = layout(text, l.run, l.width);
            it = texts.insert(text, std::move(l));
        }
        return *it;
    }

    QRawFont raw;
    int ascent = 0, height = 0;
    // Characters below 256 are found by plain indexing; the rest go through the hash.
    Glyph latin[256];
    QHash<char16_t, Glyph> other;
    QHash<QString, Laid> texts;
};

// Slot 0 holds the normal weight and slot 1 the bold one, each built at first use. relayout
// empties both, so a changed widget font is picked up at the next paint.
PivotView::GlyphCache &PivotView::glyphs(bool bold) const
{
    std::unique_ptr<GlyphCache> &g = m_glyphs[bold ? 1 : 0];
    if (!g) {
        QFont f = font();
        f.setBold(bold);
        g = std::make_unique<GlyphCache>(f);
    }
    return *g;
}

// A header font that is bold by itself stays bold even where the caller asks for the normal
// weight.
QFont PivotView::headerPaintFont(bool bold) const
{
    QFont f = headerFont();
    f.setBold(bold || (m_headerFont && m_headerFont->bold()));
    return f;
}

PivotView::GlyphCache &PivotView::headerGlyphs(bool bold) const
{
    // Without a header font of their own the headers share the glyph tables of the data cells.
    if (!m_headerFont)
        return glyphs(bold);
    const QFont f = headerPaintFont(bold);
    // The slot follows the weight the font ended up with, not the argument: with a bold header
    // font both requests give the same font and so share slot 1.
    std::unique_ptr<GlyphCache> &g = m_headerGlyphs[f.bold() ? 1 : 0];
    if (!g)
        g = std::make_unique<GlyphCache>(f);
    return *g;
}

void PivotView::setHeaderFont(const QFont &font)
{
    m_headerFont = font;
    relayout();
}

PivotView::PivotView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before a paint, so paintEvent must cover every pixel
    // itself. Its first fill with the base colour does that.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::StyledPanel);
    // One step is one line, since the vertical scroll bar's value is the number of the top line.
    verticalScrollBar()->setSingleStep(1);
    relayout();
}

PivotView::~PivotView() = default;

void PivotView::setModel(PivotModel *model)
{
    if (m_model == model)
        return;
    // The old model's signals are cut before the pointer changes, or it would go on triggering
    // layouts of a view that shows another model.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_currentRow = m_currentColumn = -1;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, &PivotView::relayout);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, &PivotView::relayout);
        // Changed data or captions leave the column widths and the line height alone, so dropping
        // the kept texts and repainting is enough here, whereas a reset or a layout change needs
        // the full relayout.
        connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
            forgetPaintedTexts();
            viewport()->update();
        });
        connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] {
            forgetPaintedTexts();
            viewport()->update();
        });
        connect(m_model, &QObject::destroyed, this, &PivotView::relayout);
    }
    relayout();
}

void PivotView::setCellStyle(PivotModel::StyleFunction style)
{
    if (m_model) {
        m_model->setCellStyle(std::move(style));
        // The kept cells remember which weight they were laid out for, and the style can change
        // it.
        forgetPaintedTexts();
        viewport()->update();
    }
}

QModelIndex PivotView::currentIndex() const
{
    if (!m_model || m_currentRow < 0 || m_currentColumn < 0)
        return {};
    return m_model->index(m_currentRow, m_currentColumn);
}

// An index that is invalid or belongs to another model clears the selection. Row and column are
// set together, so either both are -1 or both name a cell. Setting the cell that is already
// current does nothing: no scrolling and no signal.
void PivotView::setCurrentIndex(const QModelIndex &index)
{
    int row = -1, column = -1;
    if (m_model && index.isValid() && index.model() == m_model) {
        row = index.row();
        column = index.column();
    }
    if (row == m_currentRow && column == m_currentColumn)
        return;
    m_currentRow = row;
    m_currentColumn = column;
    // Scrolling comes before the signal, so a listener that asks for the cell's rectangle gets its
    // place after the scroll.
    if (row >= 0)
        scrollTo(index);
    viewport()->update();
    Q_EMIT currentChanged(currentIndex());
}

// ---- geometry

int PivotView::rowHeaderColumns() const
{
    return m_model ? pivot::rowHeaderColumns(m_model->engine()) : 1;
}

int PivotView::columnLevels() const
{
    return m_model ? pivot::columnLevels(m_model->engine()) : 1;
}

bool PivotView::hasDataCaptionLevel() const
{
    return m_model && !m_model->engine().dataFields().empty();
}

int PivotView::headerLevels() const
{
    return m_model ? pivot::headerLevels(m_model->engine()) : 1;
}

int PivotView::rowHeaderWidth(int rowHeaderColumn) const
{
    return m_model ? pivot::rowHeaderWidth(m_model->engine(), rowHeaderColumn) : kDefaultWidth;
}

int PivotView::rowHeaderTotalWidth() const
{
    int w = 0;
    for (int c = 0; c < rowHeaderColumns(); ++c)
        w += rowHeaderWidth(c);
    return w;
}

int PivotView::columnWidth(int column) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return 0;
    // Widths belong to data fields, not to single columns: with two data fields per line, columns
    // 0, 2 and 4 all have the width of the first field.
    return dataColumnWidth(m_model->engine(), column % m_model->dataFieldsPerLine());
}

// Stores the width in the data field behind the column, so every column showing that field changes
// with it. The width never falls below the field's minWidth, and without data fields there is
// nowhere to store it and nothing happens.
void PivotView::setColumnWidth(int column, int width)
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return;
    PivotEngine &e = m_model->engine();
    const auto &data = e.dataFields();
    if (data.empty())
        return;
    PivotField &f = e.field(data[std::size_t(column % int(data.size()))]);
    f.width = std::max(width, f.minWidth);
    relayout();
}

// The left edge of a column in content pixels, before scrolling. One past the last column is a
// valid argument and gives the full content width, which paintColumnHeaders relies on for the
// right edge of a run; anything larger is held at that value.
int PivotView::columnX(int column) const
{
    if (column < 0 || m_columnStarts.empty())
        return 0;
    return m_columnStarts[std::size_t(std::min<int>(column, int(m_columnStarts.size()) - 1))];
}

int PivotView::columnAtX(int contentX) const
{
    if (m_columnStarts.size() < 2 || contentX < 0 || contentX >= m_columnStarts.back())
        return -1;
    // Finds the first start beyond the position and steps back one. With starts 0, 100, 180 and
    // 300, position 150 finds 180 at index 2 and gives column 1; position 100 also gives column 1,
    // as a start belongs to its own column.
    const auto it = std::upper_bound(m_columnStarts.begin(), m_columnStarts.end(), contentX);
    return int(it - m_columnStarts.begin()) - 1;
}

// Rebuilds everything derived from the fonts and the model: line height, glyph tables, kept texts,
// column starts and scroll ranges. The order matters, because the scroll ranges need the new line
// height and column starts. It copes with having no model, which then counts as no rows and no
// columns.
void PivotView::relayout()
{
    const QFontMetrics fm(font());
    m_lineHeight = fm.height() + 6;
    // The bold variant is measured because total captions are drawn bold and must fit the same
    // line.
    if (m_headerFont)
        m_lineHeight = std::max(m_lineHeight, QFontMetrics(headerPaintFont(true)).height() + 6);
    m_glyphs[0].reset();
    m_glyphs[1].reset();
    m_headerGlyphs[0].reset();
    m_headerGlyphs[1].reset();
    forgetPaintedTexts();
    // Holds one entry more than there are columns: entry c is the left edge of column c and the
    // last entry is the whole width. Widths 100, 80 and 120 give 0, 100, 180, 300.
    m_columnStarts.assign(1, 0);
    const int columns = m_model ? m_model->columnCount() : 0;
    m_columnStarts.reserve(std::size_t(columns) + 1);
    for (int c = 0; c < columns; ++c)
        m_columnStarts.push_back(m_columnStarts.back() + columnWidth(c));
    const int rows = m_model ? m_model->rowCount() : 0;
    // A current cell that the new shape no longer contains is cleared. One that still fits keeps
    // its row and column numbers, whatever they now show.
    const bool lost = m_currentRow >= 0 && (m_currentRow >= rows || m_currentColumn >= columns);
    if (lost)
        m_currentRow = m_currentColumn = -1;
    updateScrollBars();
    viewport()->update();
    // Sent last, when the starts and scroll bars match the new shape, so a listener may call back
    // into the view.
    if (lost)
        Q_EMIT currentChanged({});
}

void PivotView::updateScrollBars()
{
    const int rows = m_model ? m_model->rowCount() : 0;
    const int bodyHeight = std::max(0, viewport()->height() - headerHeight());
    // Only whole lines count here: a body 105 pixels high with lines of 20 holds 5. With 50 rows
    // the top line can then go up to 45, which brings the last row fully into sight.
    const int fullLines = std::max(1, bodyHeight / std::max(1, m_lineHeight));
    verticalScrollBar()->setRange(0, std::max(0, rows - fullLines));
    verticalScrollBar()->setPageStep(fullLines);
    const int bodyWidth = std::max(0, viewport()->width() - dataLeft());
    const int contentWidth = m_columnStarts.empty() ? 0 : m_columnStarts.back();
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - bodyWidth));
    horizontalScrollBar()->setPageStep(std::max(1, bodyWidth));
    horizontalScrollBar()->setSingleStep(20);
}

int PivotView::firstVisibleLine() const
{
    const int rows = m_model ? m_model->rowCount() : 0;
    // The scroll bar value is the line at the top of the body; -1 means there are no rows.
    return rows > 0 ? std::min(verticalScrollBar()->value(), rows - 1) : -1;
}

int PivotView::lastVisibleLine() const
{
    const int first = firstVisibleLine();
    if (first < 0)
        return -1;
    const int bodyHeight = viewport()->height() - headerHeight();
    if (bodyHeight <= 0)
        return -1;
    // Rounded up so that a line cut by the bottom edge is painted too: 105 pixels with lines of 20
    // give 6 lines, where updateScrollBars counts 5.
    const int shown = (bodyHeight + m_lineHeight - 1) / m_lineHeight;
    return std::min(m_model->rowCount() - 1, first + shown - 1);
}

int PivotView::firstVisibleColumn() const
{
    // When the row headers fill the whole width no data column is in sight, and -1 makes
    // paintEvent leave out cells and column headers.
    if (viewport()->width() <= dataLeft())
        return -1;
    return columnAtX(horizontalScrollBar()->value());
}

int PivotView::lastVisibleColumn() const
{
    const int first = firstVisibleColumn();
    if (first < 0)
        return -1;
    const int right = horizontalScrollBar()->value() + viewport()->width() - dataLeft() - 1;
    const int last = columnAtX(right);
    // The right edge of the view can lie beyond the content. The last column is then the answer,
    // and its number is two less than the number of starts because of the extra final entry.
    return last < 0 ? int(m_columnStarts.size()) - 2 : last;
}

// The rectangle in viewport coordinates, or an empty one when no part of it falls inside the
// viewport. Rows above the top line are refused outright, as their computed place would lie in the
// header band.
QRect PivotView::cellRect(int row, int column) const
{
    const int first = firstVisibleLine();
    if (!m_model || first < 0 || row < first || column < 0 || column >= m_model->columnCount())
        return {};
    const int y = headerHeight() + (row - first) * m_lineHeight;
    const int x = dataLeft() + columnX(column) - horizontalScrollBar()->value();
    const QRect r(x, y, columnWidth(column), m_lineHeight);
    return r.intersects(viewport()->rect()) ? r : QRect();
}

// The rectangle of one column at one level. It doesn't take merging into account: a caption that
// spans several columns or levels is painted larger than this.
QRect PivotView::columnHeaderRect(int column, int level) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount() || level < 0
        || level >= headerLevels())
        return {};
    const int x = dataLeft() + columnX(column) - horizontalScrollBar()->value();
    const QRect r(x, level * m_lineHeight, columnWidth(column), m_lineHeight);
    return r.intersects(viewport()->rect()) ? r : QRect();
}

QRect PivotView::rowHeaderRect(int row, int rowHeaderColumn) const
{
    const int first = firstVisibleLine();
    if (!m_model || first < 0 || row < first || rowHeaderColumn < 0
        || rowHeaderColumn >= rowHeaderColumns())
        return {};
    int x = 0;
    for (int c = 0; c < rowHeaderColumn; ++c)
        x += rowHeaderWidth(c);
    const QRect r(x, headerHeight() + (row - first) * m_lineHeight, rowHeaderWidth(rowHeaderColumn),
                  m_lineHeight);
    return r.intersects(viewport()->rect()) ? r : QRect();
}

QModelIndex PivotView::indexAt(const QPoint &pos) const
{
    const Hit h = hitTest(pos);
    if (h.kind != HitKind::Cell)
        return {};
    return m_model->index(h.row, h.column);
}

void PivotView::scrollTo(const QModelIndex &index)
{
    if (!m_model || !index.isValid())
        return;
    const int bodyHeight = std::max(m_lineHeight, viewport()->height() - headerHeight());
    // Counts whole lines, so a row cut by the bottom edge is scrolled fully into view.
    const int fullLines = std::max(1, bodyHeight / m_lineHeight);
    QScrollBar *v = verticalScrollBar();
    if (index.row() < v->value())
        v->setValue(index.row());
    else if (index.row() >= v->value() + fullLines)
        v->setValue(index.row() - fullLines + 1);
    QScrollBar *h = horizontalScrollBar();
    const int left = columnX(index.column()), right = left + columnWidth(index.column());
    const int bodyWidth = std::max(1, viewport()->width() - dataLeft());
    // The same for pixels, except that a column wider than the body shows its left edge: with a
    // body of 300 and a column from 250 to 700, the smaller of 250 and 400 is taken.
    if (left < h->value())
        h->setValue(left);
    else if (right > h->value() + bodyWidth)
        h->setValue(std::min(left, right - bodyWidth));
}

// ---- header lines

HeaderLine PivotView::headerLine(Axis axis, int line, int levels) const
{
    return pivot::headerLine(m_model->engine(), axis, line, levels);
}

// Header lines are kept by line number alone, so levels has to stay the same for an axis until
// forgetPaintedTexts empties the container. The header painters collect pointers to several
// entries while later calls still add more, so the container must not move its elements when it
// grows.
const HeaderLine &PivotView::paintedHeaderLine(Axis axis, int line, int levels) const
{
    auto &kept = m_paintedHeaderLines[axis == Axis::Row ? 0 : 1];
    auto it = kept.find(line);
    if (it == kept.end()) {
        it = kept.emplace(line, headerLine(axis, line, levels)).first;
    }
    return it->second;
}

// Drops the cell texts with their layouts and the header lines of both axes. A kept cell layout
// fits only the column width and font it was made for, and neither is checked later, so a change
// of either must end up here.
void PivotView::forgetPaintedTexts()
{
    m_paintedCells.clear();
    m_paintedHeaderLines[0].clear();
    m_paintedHeaderLines[1].clear();
}

// ---- texts shaped once

std::shared_ptr<const QTextLayout> shapeLine(const QString &text, const QFont &font,
                                             const QPaintDevice *device,
                                             Qt::LayoutDirection direction)
{
    // An empty result tells the caller to fall back to drawText, which takes the texts and
    // directions this shortcut does not handle.
    if (text.isEmpty() || direction != Qt::LeftToRight || text.front().isSpace()
        || text.back().isSpace())
        return {};
    // drawText turns line breaks and tabs into spaces and reads U+009C as a variant mark
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x9c)
            return {};
    // as drawText shapes it: one line of unbounded width, left to right, the font at the
    // device's resolution
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    QTextOption option;
    option.setTextDirection(direction);
    layout->setTextOption(option);
    // QTextLayout normally throws away most of its shaping at endLayout. Caching keeps it, which
    // is what makes a kept layout cheap to draw again.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    if (layout->lineCount() != 1)
        return {};
    return layout;
}

void drawShapedAt(QPainter &p, const QTextLayout &layout, const QPointF &baseline)
{
    const QTextLine line = layout.lineAt(0);
    // QTextLine draws from the top of the line while the caller gives a baseline, so the ascent is
    // taken off.
    line.draw(&p, QPointF(baseline.x(), baseline.y() - line.ascent()));
}

void drawShapedIn(QPainter &p, const QTextLayout &layout, const QRect &rect, Qt::Alignment align)
{
    // the line centred on the rectangle's height and placed across its width as drawText places
    // one line, clipped to the rectangle when it does not fit
    const QTextLine line = layout.lineAt(0);
    const QRectF r(rect);
    const qreal height = line.ascent() + line.descent();
    // Two widths are used on purpose: the advance places the text, and the natural width decides
    // whether it spills over and needs the clip. In a rectangle 100 wide, an advance of 60 starts
    // at 40 when aligned right and at 20 when centred.
    const qreal width = line.naturalTextWidth(), advance = line.horizontalAdvance();
    const qreal yoff = (r.height() - height) / 2;
    qreal xoff = 0, boundsOff = 0;
    if (align & Qt::AlignRight) {
        boundsOff = r.width() - width;
        xoff = r.width() - advance;
    } else if (align & Qt::AlignHCenter) {
        boundsOff = (r.width() - width) / 2;
        xoff = (r.width() - advance) / 2;
    }
    const bool clip = !r.contains(QRectF(r.x() + boundsOff, r.y() + yoff, width, height));
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    line.draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    if (clip)
        p.restore();
}

// ---- painting

void PivotView::paintHeaderCell(QPainter &p, const QRect &r, const QString &text, bool box,
                                bool expanded, Qt::Alignment align, bool bold) const
{
    // a flat fill with a light top edge: a gradient per header cell costs more than the cell's
    // text when thousands of them scroll by
    p.fillRect(r, kHeaderFill);
    p.setPen(kHeaderTop);
    p.drawLine(r.topLeft(), r.topRight());
    p.setPen(kGrid);
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    QRect inner = r.adjusted(kPadding, 0, -kPadding, 0);
    if (box) {
        // The box comes from boxRect, which hitTest also uses, so what is drawn and what reacts to
        // a click agree. A closed group gets the vertical stroke that turns the minus into a plus.
        const QRect b = boxRect(r);
        p.setPen(kBoxLine);
        p.setBrush(Qt::white);
        p.drawRect(b.adjusted(0, 0, -1, -1));
        const int cy = b.center().y(), cx = b.center().x();
        p.drawLine(b.left() + 2, cy, b.right() - 2, cy);
        if (!expanded)
            p.drawLine(cx, b.top() + 2, cx, b.bottom() - 2);
        p.setBrush(Qt::NoBrush);
        // The text moves to the right of the box, which also leaves it less width before it is
        // cut.
        inner.setLeft(b.right() + kPadding);
    }
    if (text.isEmpty() || inner.width() <= 0)
        return;
    p.setPen(kHeaderText);
    // AlignTop: a caption taller than its line (a merged cell) keeps its text on the first line
    const QRect line(inner.left(), inner.top(), inner.width(),
                     std::min(inner.height(), m_lineHeight));
    const QRect place = (align & Qt::AlignTop) ? line : inner;
    const Qt::Alignment flags = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    GlyphCache &g = headerGlyphs(bold);
    GlyphCache::Laid &laid = g.laidOut(text);
    // A caption that fits is drawn from its kept glyph run; otherwise the cut text below is used.
    if (laid.ok && laid.width <= place.width()) {
        qreal x = place.left();
        if (align & Qt::AlignHCenter)
            x += (place.width() - laid.width) / 2;
        else if (align & Qt::AlignRight)
            x = place.right() + 1 - laid.width;
        // Centres the font's height and goes down by the ascent: a line of 22, a font height of 16
        // and an ascent of 13 put the baseline at 3 + 13 = 16.
        const int baseline = place.top() + (place.height() - g.height) / 2 + g.ascent;
        p.drawGlyphRun(QPointF(std::round(x), baseline), laid.run);
        return;
    }
    // a caption cut to its cell: cut and shaped once for its width
    const QFont f = headerPaintFont(bold);
    auto cut = laid.cuts.find(place.width());
    if (cut == laid.cuts.end()) {
        // Widths can pile up: a column caption cut by the left edge of the view gets a new width
        // at each horizontal scroll position.
        if (laid.cuts.size() > 64)
            laid.cuts.clear();
        GlyphCache::Laid::Cut fresh;
        fresh.text = QFontMetrics(f).elidedText(text, Qt::ElideRight, place.width());
        fresh.shaped = shapeLine(fresh.text, f, viewport(), layoutDirection());
        cut = laid.cuts.insert(place.width(), std::move(fresh));
    }
    if (cut->shaped) {
        drawShapedIn(p, *cut->shaped, place, flags);
        return;
    }
    p.setFont(f);
    p.drawText(place, int(flags | Qt::TextSingleLine), cut->text);
}

// Uses only the cell's left, top and height, never its width. The height is limited to one line,
// so a merged cell has its box beside the caption on its first line. With lines of 22 the box is
// 11 wide and starts 5 below the top.
QRect PivotView::boxRect(const QRect &cell) const
{
    const int s = std::min(11, m_lineHeight - 6);
    const int top = cell.top() + (std::min(cell.height(), m_lineHeight) - s) / 2;
    return QRect(cell.left() + kPadding, top, s, s);
}

// The last header level carries the row fields' captions side by side; the levels above it are
// single cells as wide as all row headers. A level or column without a field is painted empty, so
// the whole corner gets covered.
void PivotView::paintCorner(QPainter &p) const
{
    const int w = rowHeaderTotalWidth();
    const int levels = headerLevels();
    const PivotEngine *e = m_model ? &m_model->engine() : nullptr;
    // the column fields' captions on their levels, the row fields' under them
    for (int level = 0; level < levels - 1; ++level) {
        QString t;
        if (e && level < int(e->columnFields().size()))
            t = e->field(e->columnFields()[std::size_t(level)]).caption;
        paintHeaderCell(p, QRect(0, level * m_lineHeight, w, m_lineHeight), t, false, false,
                        Qt::AlignRight | Qt::AlignVCenter, false);
    }
    int x = 0;
    for (int c = 0; c < rowHeaderColumns(); ++c) {
        QString t;
        if (e && c < int(e->rowFields().size()))
            t = e->field(e->rowFields()[std::size_t(c)]).caption;
        const int cw = rowHeaderWidth(c);
        paintHeaderCell(p, QRect(x, (levels - 1) * m_lineHeight, cw, m_lineHeight), t, false, false,
                        Qt::AlignLeft | Qt::AlignVCenter, true);
        x += cw;
    }
}

void PivotView::paintColumnHeaders(QPainter &p, int firstColumn, int lastColumn) const
{
    const PivotEngine &e = m_model->engine();
    const int levels = columnLevels();
    const int offset = horizontalScrollBar()->value();
    const int left = dataLeft();
    const int perLine = m_model->dataFieldsPerLine();
    // the header lines of the column lines in sight, each asked for once
    const int firstLine = firstColumn / perLine, lastLine = lastColumn / perLine;
    std::vector<const HeaderLine *> lines;
    lines.reserve(std::size_t(lastLine - firstLine + 1));
    for (int l = firstLine; l <= lastLine; ++l)
        lines.push_back(&paintedHeaderLine(Axis::Column, l, levels));
    auto lineOf = [&](int column) -> const HeaderLine & {
        return *lines[std::size_t(column / perLine - firstLine)];
    };
    for (int level = 0; level < levels; ++level) {
        for (int c = firstColumn; c <= lastColumn;) {
            const HeaderLine &h = lineOf(c);
            const int key = h.keys[std::size_t(level)];
            if (key == kSpanned) {
                ++c;
                continue;
            }
            // the run of columns in sight that share this cell
            int end = c;
            // Neighbouring columns with the same key at this level are one cell. The text, node
            // and kind are taken from the first column of the run.
            while (end + 1 <= lastColumn && lineOf(end + 1).keys[std::size_t(level)] == key)
                ++end;
            const int x0 = left + columnX(c) - offset;
            const int x1 = left + columnX(end + 1) - offset;
            // The level where the span begins reaches down to the last one: with three levels and
            // spanFrom 1, the cell at level 1 is two lines high and the spanned level 2 was
            // skipped above.
            const int bottomLevel = level == h.spanFrom ? levels - 1 : level;
            const QRect r(x0, level * m_lineHeight, x1 - x0,
                          (bottomLevel - level + 1) * m_lineHeight);
            const QString text = level < h.texts.size() ? h.texts[level] : QString();
            bool box = false, expanded = false;
            // A box appears only for a node with children, and never on the last level, which has
            // nothing below it to open. toggleColumnGroup applies the same conditions.
            if (key >= 0 && level < levels - 1 && level < int(h.nodes.size())) {
                const int node = h.nodes[std::size_t(level)];
                box = !e.node(Axis::Column, node).children.empty();
                expanded = box && e.isExpanded(Axis::Column, node);
            }
            // a run cut by the left edge keeps its caption in sight
            QRect shown = r;
            if (shown.left() < left)
                shown.setLeft(left);
            p.save();
            p.setClipRect(
                    r.intersected(QRect(left, 0, viewport()->width() - left, headerHeight())));
            // Painted twice: first the whole run for its fill and lines, then the part in sight
            // with the caption and box. The clip keeps both within the header band, right of the
            // row headers.
            paintHeaderCell(p, r, QString(), false, false, Qt::AlignLeft, false);
            paintHeaderCell(p, shown, text, box, expanded, Qt::AlignLeft | Qt::AlignTop,
                            h.kind != LineKind::Group);
            p.restore();
            c = end + 1;
        }
    }
    if (!hasDataCaptionLevel())
        return;
    // The data captions have a line of their own under the column levels, with one cell per column
    // and no merging.
    const int y = levels * m_lineHeight;
    const auto &data = e.dataFields();
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const int x0 = left + columnX(c) - offset;
        const PivotField &f = e.field(data[std::size_t(c % perLine)]);
        paintHeaderCell(p, QRect(x0, y, columnWidth(c), m_lineHeight), f.caption, false, false,
                        Qt::AlignHCenter | Qt::AlignVCenter, false);
    }
}

// Works as paintColumnHeaders does with the axes swapped: rows with equal keys merge downwards,
// and a span reaches right to the last header column. Because scrolling goes by whole lines and
// runs are built only from lines in sight, a group that began above the view has its caption on
// the first visible line without further work.
void PivotView::paintRowHeaders(QPainter &p, int firstLine, int lastLine) const
{
    const PivotEngine &e = m_model->engine();
    const int levels = rowHeaderColumns();
    std::vector<const HeaderLine *> lines;
    lines.reserve(std::size_t(lastLine - firstLine + 1));
    for (int l = firstLine; l <= lastLine; ++l)
        lines.push_back(&paintedHeaderLine(Axis::Row, l, levels));
    const int top = headerHeight();
    int x = 0;
    std::vector<int> xs;
    // One entry more than there are header columns, so that the right edge of the last one can be
    // read too.
    for (int c = 0; c <= levels; ++c) {
        xs.push_back(x);
        if (c < levels)
            x += rowHeaderWidth(c);
    }
    for (int level = 0; level < levels; ++level) {
        for (int i = 0; i < int(lines.size());) {
            const HeaderLine &h = *lines[std::size_t(i)];
            const int key = h.keys[std::size_t(level)];
            if (key == kSpanned) {
                ++i;
                continue;
            }
            int end = i;
            while (end + 1 < int(lines.size())
                   && lines[std::size_t(end + 1)]->keys[std::size_t(level)] == key)
                ++end;
            const int lastLevel = level == h.spanFrom ? levels - 1 : level;
            const QRect r(xs[std::size_t(level)], top + i * m_lineHeight,
                          xs[std::size_t(lastLevel) + 1] - xs[std::size_t(level)],
                          (end - i + 1) * m_lineHeight);
            const QString text = level < h.texts.size() ? h.texts[level] : QString();
            bool box = false, expanded = false;
            if (key >= 0 && level < levels - 1 && level < int(h.nodes.size())) {
                const int node = h.nodes[std::size_t(level)];
                box = !e.node(Axis::Row, node).children.empty();
                expanded = box && e.isExpanded(Axis::Row, node);
            }
            paintHeaderCell(p, r, text, box, expanded, Qt::AlignLeft | Qt::AlignTop,
                            h.kind != LineKind::Group);
            i = end + 1;
        }
    }
}

// Draws backgrounds and texts cell by cell, then the grid over them. Glyph runs are gathered in a
// batch and drawn later than the fills of the cells that follow; this works because a run is used
// only if it fits its own cell, so no later fill covers it.
void PivotView::paintCells(QPainter &p, int firstLine, int lastLine, int firstColumn,
                           int lastColumn) const
{
    const PivotEngine &e = m_model->engine();
    const int offset = horizontalScrollBar()->value();
    const int left = dataLeft(), top = headerHeight();
    const int perLine = m_model->dataFieldsPerLine();
    const QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    const QPalette &pal = palette();
    const bool focused = hasFocus();
    const bool styled = m_model->hasCellStyle();
    // the kinds of the column lines in sight, asked for once; without column fields the one
    // column line holds the data themselves, drawn as plain cells, not as the grand total
    const bool columnsGrouped = !e.columnFields().empty();
    std::vector<LineKind> columnKinds;
    for (int c = firstColumn; c <= lastColumn; ++c)
        columnKinds.push_back(columnsGrouped ? e.line(Axis::Column, c / perLine).kind
                                             : LineKind::Group);
    const QFont *current = nullptr;
    const QColor base = pal.color(QPalette::Base);
    const QColor textColour = pal.color(QPalette::Text);
    // Starts invalid, so the first text drawn differs from it and sets the painter's pen. From
    // then on it must mirror the painter's pen colour, or a needed change would be skipped.
    QColor pen;
    // the texts drawn as glyph runs go out as one run per font and colour, not one per cell
    QList<quint32> batchIds;
    QList<QPointF> batchPositions;
    const GlyphCache *batchFont = nullptr;
    QColor batchPen;
    // Draws the gathered glyphs with the font and colour they were gathered for. It has to run
    // before either changes and once more after the last row, or the remaining texts would not
    // appear.
    const auto flushRuns = [&] {
        if (batchIds.isEmpty())
            return;
        if (batchPen != pen) {
            p.setPen(batchPen);
            pen = batchPen;
        }
        QGlyphRun batch;
        batch.setRawFont(batchFont->raw);
        batch.setGlyphIndexes(batchIds);
        batch.setPositions(batchPositions);
        p.drawGlyphRun(QPointF(0, 0), batch);
        batchIds.clear();
        batchPositions.clear();
    };
    const int bottom = top + (lastLine - firstLine + 1) * m_lineHeight;
    for (int row = firstLine; row <= lastLine; ++row) {
        const LineKind rowKind = e.line(Axis::Row, row).kind;
        const int y = top + (row - firstLine) * m_lineHeight;
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int x = left + m_columnStarts[std::size_t(c)] - offset;
            const int w = m_columnStarts[std::size_t(c) + 1] - m_columnStarts[std::size_t(c)];
            const LineKind columnKind = columnKinds[std::size_t(c - firstColumn)];
            const bool grand
                    = rowKind == LineKind::GrandTotal || columnKind == LineKind::GrandTotal;
            // total includes the grand totals, so both kinds get bold text further down.
            const bool total = grand || rowKind == LineKind::Total || columnKind == LineKind::Total;
            const QModelIndex index = m_model->index(row, c);
            const bool selected = row == m_currentRow && c == m_currentColumn;
            QColor background = grand ? kGrandTotalBackground : (total ? kTotalBackground : base);
            QColor foreground = textColour;
            // the style callback once per cell, not once per role
            const CellStyle style
                    = styled ? m_model->cellStyle(m_model->cellAt(index)) : CellStyle();
            // The order of precedence is the line's own colour, then the style's, then the
            // selection's. An unset or invalid style colour leaves the one before it in place.
            if (style.background && style.background->isValid())
                background = *style.background;
            if (style.foreground && style.foreground->isValid())
                foreground = *style.foreground;
            if (selected) {
                const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
                background = pal.color(group, QPalette::Highlight);
                foreground = pal.color(group, QPalette::HighlightedText);
            }
            // the viewport is filled with the base colour already; the grid lines come after
            if (background != base)
                p.fillRect(QRect(x, y, w - 1, m_lineHeight - 1), background);
            // the cell's text and its layout as the last paint left them
            const quint64 key = (quint64(quint32(row)) << 32) | quint32(c);
            auto it = m_paintedCells.find(key);
            if (it == m_paintedCells.end()) {
                PaintedCell fresh;
                fresh.text = index.data(Qt::DisplayRole).toString();
                it = m_paintedCells.insert(key, std::move(fresh));
            }
            PaintedCell &cell = *it;
            if (cell.text.isEmpty())
                continue;
            const bool strong = style.bold || total;
            GlyphCache &g = glyphs(strong);
            // The style is asked at every paint, so a cell can change weight while its text is
            // still kept; it is then laid out again. A changed width needs no test here, as
            // relayout has emptied the hash.
            if (!cell.laidOut || cell.bold != strong) {
                cell.laidOut = true;
                cell.bold = strong;
                const int room = w - 2 * kPadding;
                qreal tw = 0;
                cell.asRun = g.layout(cell.text, cell.run, tw) && tw <= room;
                cell.shaped.reset();
                if (cell.asRun) {
                    cell.width = tw;
                    cell.shown.clear();
                } else {
                    cell.run = QGlyphRun();
                    const QFontMetrics fm(strong ? bold : plain);
                    cell.shown = cell.text;
                    tw = fm.horizontalAdvance(cell.text);
                    // Measured again after cutting, because the stored width is what places the
                    // text against the right edge.
                    if (tw > room) {
                        cell.shown = fm.elidedText(cell.text, Qt::ElideRight, room);
                        tw = fm.horizontalAdvance(cell.shown);
                    }
                    cell.width = tw;
                    cell.shaped = shapeLine(cell.shown, strong ? bold : plain, viewport(),
                                            layoutDirection());
                }
            }
            const int baseline = y + (m_lineHeight - g.height) / 2 + g.ascent;
            if (cell.asRun) {
                if (batchFont != &g || batchPen != foreground)
                    flushRuns();
                batchFont = &g;
                batchPen = foreground;
                // Numbers are aligned right: a cell at 200, 100 wide, with a text of 30 and
                // padding of 4 starts its text at 266. Rounding keeps the run's whole-pixel
                // advances on whole pixels.
                const QPointF origin(std::round(x + w - kPadding - cell.width), baseline);
                batchIds.append(cell.run.glyphIndexes());
                // Each run starts at zero, so the cell's origin is added here; the batch itself is
                // drawn from (0, 0).
                for (const QPointF &at : cell.run.positions())
                    batchPositions.append(at + origin);
                continue;
            }
            flushRuns();
            if (foreground != pen) {
                p.setPen(foreground);
                pen = foreground;
            }
            const QPointF at(x + w - kPadding - cell.width, baseline);
            if (cell.shaped) {
                drawShapedAt(p, *cell.shaped, at);
                continue;
            }
            const QFont &f = strong ? bold : plain;
            // Comparing addresses is enough, since both fonts live until the end of the function.
            // Shaped layouts carry their own font, so only this path has to set one.
            if (current != &f) {
                p.setFont(f);
                current = &f;
            }
            p.drawText(at, cell.shown);
        }
    }
    flushRuns();
    // the grid: one line under every line and one right of every column, as one-pixel fills (a
    // line down the whole view drawn with the pen goes span by span through the rasteriser)
    const int right = left + m_columnStarts[std::size_t(lastColumn) + 1] - offset;
    for (int row = firstLine; row <= lastLine; ++row) {
        const int y = top + (row - firstLine + 1) * m_lineHeight - 1;
        p.fillRect(QRect(left, y, right - left, 1), kGrid);
    }
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const int x = left + m_columnStarts[std::size_t(c) + 1] - offset - 1;
        p.fillRect(QRect(x, top, 1, bottom - top), kGrid);
    }
}

void PivotView::paintEvent(QPaintEvent *)
{
    // what the paints keep stays within a few screens of cells
    if (m_paintedCells.size() > 20000)
        m_paintedCells.clear();
    for (auto &kept : m_paintedHeaderLines)
        if (kept.size() > 8192)
            kept.clear();
    QPainter p(viewport());
    const QRect all = viewport()->rect();
    p.fillRect(all, palette().color(QPalette::Base));
    if (!m_model)
        return;
    const int firstLine = firstVisibleLine(), lastLine = lastVisibleLine();
    const int firstColumn = firstVisibleColumn(), lastColumn = lastVisibleColumn();
    const int left = dataLeft(), top = headerHeight();
    // Cells need both a visible line and a visible column, but each header band needs only its own
    // axis, so a pivot without rows still shows its column headers.
    if (firstLine >= 0 && lastLine >= firstLine && firstColumn >= 0 && lastColumn >= firstColumn) {
        p.save();
        // Partly scrolled cells start left of the body, and the clip stops them from running into
        // the row headers.
        p.setClipRect(QRect(left, top, all.width() - left, all.height() - top));
        paintCells(p, firstLine, lastLine, firstColumn, lastColumn);
        p.restore();
    }
    if (firstColumn >= 0 && lastColumn >= firstColumn) {
        p.save();
        p.setClipRect(QRect(left, 0, all.width() - left, top));
        paintColumnHeaders(p, firstColumn, lastColumn);
        p.restore();
    }
    if (firstLine >= 0 && lastLine >= firstLine) {
        p.save();
        p.setClipRect(QRect(0, top, left, all.height() - top));
        paintRowHeaders(p, firstLine, lastLine);
        p.restore();
    }
    // Drawn without a clip and before the two edge lines, which run across the whole view and must
    // stay on top.
    paintCorner(p);
    // the edges of the headers
    p.setPen(QColor(168, 176, 192));
    p.drawLine(0, top - 1, all.width(), top - 1);
    p.fillRect(QRect(left - 1, 0, 1, all.height() + 1), QColor(168, 176, 192));
}

void PivotView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The body's size decides both the ranges and the page steps; column widths and kept texts do
    // not depend on it.
    updateScrollBars();
}

void PivotView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

void PivotView::scrollContentsBy(int, int)
{
    // The headers stay in place along one direction while the body moves, so the whole viewport is
    // painted again rather than shifted.
    viewport()->update();
}

// ---- mouse and keys

PivotView::Hit PivotView::hitTest(const QPoint &pos) const
{
    Hit h;
    if (!m_model || !viewport()->rect().contains(pos))
        return h;
    const int left = dataLeft(), top = headerHeight();
    const int offset = horizontalScrollBar()->value();
    if (pos.y() < top) {
        h.level = pos.y() / m_lineHeight;
        if (pos.x() < left) {
            h.kind = HitKind::Corner;
            // Row header columns are resized only at their own captions on the last corner level.
            // The last of them can be grabbed only from its left side, as positions from left
            // onwards belong to the data columns.
            if (h.level == headerLevels() - 1) {
                int x = 0;
                for (int c = 0; c < rowHeaderColumns(); ++c) {
                    x += rowHeaderWidth(c);
                    if (std::abs(pos.x() - (x - 1)) <= kResizeGrip)
                        h.resizeRowHeader = c;
                }
            }
            return h;
        }
        const int contentX = pos.x() - left + offset;
        h.column = columnAtX(contentX);
        // the right border of a column, within the grip either side
        const int near = columnAtX(contentX - kResizeGrip);
        if (near >= 0 && std::abs(contentX - (columnX(near + 1) - 1)) <= kResizeGrip)
            h.resizeColumn = near;
        else if (h.column >= 0 && std::abs(contentX - (columnX(h.column + 1) - 1)) <= kResizeGrip)
            h.resizeColumn = h.column;
        // Tested after the borders, so the last column can still be grabbed just beyond its right
        // edge, where no column is hit.
        if (h.column < 0)
            return h;
        h.kind = HitKind::ColumnHeader;
        // The data captions' line lies beyond the column levels. A hit there keeps its raw level,
        // which mouseDoubleClickEvent compares with columnLevels().
        if (h.level < columnLevels()) {
            const HeaderLine line
                    = headerLine(Axis::Column, m_model->columnLine(h.column), columnLevels());
            // a caption reaching down several levels is hit on any of them
            int level = h.level;
            if (line.keys[std::size_t(level)] == kSpanned)
                level = line.spanFrom;
            h.level = level;
            // the box stands at the left of the cell's part in sight: no further back to look
            const int first = [&] {
                const int leftmost = std::max(0, firstVisibleColumn());
                int c = h.column;
                while (c > leftmost
                       && headerLine(Axis::Column, m_model->columnLine(c - 1), columnLevels())
                                          .keys[std::size_t(level)]
                                  == line.keys[std::size_t(level)])
                    --c;
                return c;
            }();
            // The painter moves the start of a cut run to the left edge in the same way. The width
            // of 100 has no effect, as boxRect does not read it.
            const int x0 = std::max(left, left + columnX(first) - offset);
            h.onBox = boxRect(QRect(x0, level * m_lineHeight, 100, m_lineHeight)).contains(pos);
        }
        return h;
    }
    const int line = firstVisibleLine() + (pos.y() - top) / m_lineHeight;
    // Also covers a pivot without rows: the first visible line is then -1 and the row count 0, so
    // every result fails one of the two tests.
    if (line < 0 || line >= m_model->rowCount())
        return h;
    h.row = line;
    if (pos.x() < left) {
        h.kind = HitKind::RowHeader;
        int x = 0;
        for (int c = 0; c < rowHeaderColumns(); ++c) {
            const int w = rowHeaderWidth(c);
            if (pos.x() < x + w) {
                h.level = c;
                break;
            }
            x += w;
        }
        const HeaderLine hl = headerLine(Axis::Row, line, rowHeaderColumns());
        // A caption that spreads over several header columns is hit on any of them and reported at
        // the level where it begins.
        if (hl.keys[std::size_t(h.level)] == kSpanned)
            h.level = hl.spanFrom;
        int x0 = 0;
        for (int c = 0; c < h.level; ++c)
            x0 += rowHeaderWidth(c);
        // the box stands on the first line of its group in sight
        int first = line;
        while (first > firstVisibleLine()
               && headerLine(Axis::Row, first - 1, rowHeaderColumns()).keys[std::size_t(h.level)]
                          == hl.keys[std::size_t(h.level)])
            --first;
        const QRect cell(x0, top + (first - firstVisibleLine()) * m_lineHeight, 100, m_lineHeight);
        h.onBox = boxRect(cell).contains(pos);
        return h;
    }
    h.column = columnAtX(pos.x() - left + offset);
    if (h.column >= 0)
        h.kind = HitKind::Cell;
    return h;
}

// Opens or closes the group shown at a row header and tells whether it did. Header columns out of
// range, the last one, negative keys and nodes without children are refused, so callers may pass
// on whatever hitTest returned.
bool PivotView::toggleRowGroup(int row, int rowHeaderColumn)
{
    if (!m_model || row < 0 || row >= m_model->rowCount() || rowHeaderColumn < 0
        || rowHeaderColumn >= rowHeaderColumns() - 1)
        return false;
    PivotEngine &e = m_model->engine();
    const HeaderLine h = headerLine(Axis::Row, row, rowHeaderColumns());
    if (h.keys[std::size_t(rowHeaderColumn)] < 0 || rowHeaderColumn >= int(h.nodes.size()))
        return false;
    const int node = h.nodes[std::size_t(rowHeaderColumn)];
    if (e.node(Axis::Row, node).children.empty())
        return false;
    // The engine's state changes first; refresh then brings the model in line with it. A node
    // number read before this should not be used afterwards.
    e.setExpanded(Axis::Row, node, !e.isExpanded(Axis::Row, node));
    m_model->refresh();
    return true;
}

// The counterpart of toggleRowGroup for columns. The column is first turned into its column line,
// since all data fields of one line share the same header.
bool PivotView::toggleColumnGroup(int column, int level)
{
    if (!m_model || column < 0 || column >= m_model->columnCount() || level < 0
        || level >= columnLevels() - 1)
        return false;
    PivotEngine &e = m_model->engine();
    const HeaderLine h = headerLine(Axis::Column, m_model->columnLine(column), columnLevels());
    if (h.keys[std::size_t(level)] < 0 || level >= int(h.nodes.size()))
        return false;
    const int node = h.nodes[std::size_t(level)];
    if (e.node(Axis::Column, node).children.empty())
        return false;
    e.setExpanded(Axis::Column, node, !e.isExpanded(Axis::Column, node));
    m_model->refresh();
    return true;
}

void PivotView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const Hit h = hitTest(pos);
    if (event->button() == Qt::LeftButton) {
        // A border wins over a box, and a box over anything else. hitTest sets at most one of the
        // two resize targets, because one belongs to the corner and the other to the column
        // headers.
        if (h.resizeColumn >= 0 || h.resizeRowHeader >= 0) {
            m_resizeColumn = h.resizeColumn;
            m_resizeRowHeader = h.resizeRowHeader;
            m_resizeOrigin = pos.x();
            m_resizeStartWidth = m_resizeColumn >= 0 ? columnWidth(m_resizeColumn)
                                                     : rowHeaderWidth(m_resizeRowHeader);
            return;
        }
        if (h.onBox) {
            if (h.kind == HitKind::RowHeader)
                toggleRowGroup(h.row, h.level);
            else if (h.kind == HitKind::ColumnHeader)
                toggleColumnGroup(h.column, h.level);
            // Returns even if the spot had no box to toggle; a press there does nothing else.
            return;
        }
    }
    // Not limited to the left button, so a right click also makes the cell under it current.
    if (h.kind == HitKind::Cell)
        setCurrentIndex(m_model->index(h.row, h.column));
    QAbstractScrollArea::mousePressEvent(event);
}

void PivotView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_resizeColumn >= 0 || m_resizeRowHeader >= 0) {
        // Always measured from the width and position at the press, so limits do not add up: from
        // 100 with the press at 240, moving to 150 asks for 10 and is held at the minimum, and
        // going on to 270 gives 130.
        const int width = m_resizeStartWidth + pos.x() - m_resizeOrigin;
        if (m_resizeColumn >= 0) {
            setColumnWidth(m_resizeColumn, width);
        } else if (m_model) {
            PivotEngine &e = m_model->engine();
            // A header column without a row field behind it has nowhere to store a width, so
            // dragging it changes nothing.
            if (m_resizeRowHeader < int(e.rowFields().size())) {
                PivotField &f = e.field(e.rowFields()[std::size_t(m_resizeRowHeader)]);
                f.width = std::max(width, f.minWidth);
                relayout();
            }
        }
        return;
    }
    const Hit h = hitTest(pos);
    viewport()->setCursor(h.resizeColumn >= 0 || h.resizeRowHeader >= 0 ? Qt::SplitHCursor
                                                                        : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PivotView::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends a drag; until then mouseMoveEvent treats every move as part of it, wherever the pointer
    // goes.
    m_resizeColumn = m_resizeRowHeader = -1;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PivotView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_model)
        return;
    const Hit h = hitTest(event->position().toPoint());
    // A double click on a border must not open the group whose caption happens to lie under it.
    if (h.resizeColumn >= 0 || h.resizeRowHeader >= 0)
        return;
    if (h.kind == HitKind::ColumnHeader && hasDataCaptionLevel() && h.level == columnLevels()) {
        const auto &data = m_model->engine().dataFields();
        // The remainder gives the data field: with three per line, column 7 belongs to field 1 of
        // the list.
        Q_EMIT dataFieldCaptionDoubleClicked(
                data[std::size_t(h.column % m_model->dataFieldsPerLine())]);
        return;
    }
    // a double click on a group's caption does what its box does
    if (h.kind == HitKind::RowHeader && !h.onBox)
        toggleRowGroup(h.row, h.level);
    else if (h.kind == HitKind::ColumnHeader && !h.onBox)
        toggleColumnGroup(h.column, h.level);
}

void PivotView::keyPressEvent(QKeyEvent *event)
{
    if (!m_model || m_model->rowCount() == 0 || m_model->columnCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Without a current cell the movement starts from row 0 and column 0. The arrow keys then
    // select that first cell instead of stepping away from it.
    int row = std::max(0, m_currentRow), column = std::max(0, m_currentColumn);
    const int rows = m_model->rowCount(), columns = m_model->columnCount();
    const int page = std::max(1, verticalScrollBar()->pageStep());
    switch (event->key()) {
    case Qt::Key_Up:
        row = m_currentRow < 0 ? 0 : row - 1;
        break;
    case Qt::Key_Down:
        row = m_currentRow < 0 ? 0 : row + 1;
        break;
    case Qt::Key_Left:
        column = m_currentColumn < 0 ? 0 : column - 1;
        break;
    case Qt::Key_Right:
        column = m_currentColumn < 0 ? 0 : column + 1;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        column = 0;
        if (event->modifiers() & Qt::ControlModifier)
            row = 0;
        break;
    case Qt::Key_End:
        column = columns - 1;
        if (event->modifiers() & Qt::ControlModifier)
            row = rows - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Clamping makes a move past an edge stop at it. If that is the current cell already,
    // setCurrentIndex returns without a signal.
    setCurrentIndex(
            m_model->index(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1)));
}

void PivotView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_model)
        return;
    QModelIndex cell;
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        // the scroll area hands the viewport's events on in the viewport's coordinates
        cell = indexAt(event->pos());
        if (cell.isValid())
            setCurrentIndex(cell);
    } else {
        // Opened from the keyboard, the menu belongs to the current cell and appears at its
        // centre. If that cell is out of sight, its rectangle is empty and the event's own
        // position is kept.
        cell = currentIndex();
        const QRect r = cell.isValid() ? cellRect(cell.row(), cell.column()) : QRect();
        if (!r.isEmpty())
            global = viewport()->mapToGlobal(r.center());
    }
    // Sent with an invalid index as well, when the click was not on a cell or no cell is current,
    // so listeners have to check it.
    Q_EMIT contextMenuRequested(cell, global);
}

bool PivotView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_model) {
        // a cut text in full
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex i = indexAt(help->pos());
        if (i.isValid()) {
            const QString t = i.data(Qt::DisplayRole).toString();
            if (QFontMetrics(font()).horizontalAdvance(t)
                > columnWidth(i.column()) - 2 * kPadding) {
                QToolTip::showText(help->globalPos(), t, viewport());
                return true;
            }
        }
        // Over a text that fits, or outside the cells, a tooltip still showing is taken away.
        // Returning true ends the handling here, so the base class does not see the event.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace velmo::pivot
