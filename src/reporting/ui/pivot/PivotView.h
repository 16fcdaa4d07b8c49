#pragma once

#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/pivot/PivotHeaders.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QModelIndex>
#include <QPointer>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace velmo::pivot {

// A text shaped once for one line, to be drawn at every paint with the pixels drawText gives it
// without shaping it again: none for an empty text, a text with control characters or
// surrounding spaces, or a right-to-left direction (drawText treats those its own way).
std::shared_ptr<const QTextLayout> shapeLine(const QString &text, const QFont &font,
                                             const QPaintDevice *device,
                                             Qt::LayoutDirection direction);
// What drawText(baseline, text) draws, from the shaped line of the text.
void drawShapedAt(QPainter &p, const QTextLayout &layout, const QPointF &baseline);
// What drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, text) draws, from the
// shaped line of the text (align: left, centred or right).
void drawShapedIn(QPainter &p, const QTextLayout &layout, const QRect &rect, Qt::Alignment align);

// A drawn pivot grid over a PivotModel: the row header columns (one per row field) on the left,
// the column headers in levels (one per column field, the data fields' captions at the bottom)
// on top, the data cells in between. Only the lines and columns in sight are asked for and
// painted, so a pivot of many thousand lines scrolls as fast as a small one.
//
// One data cell is current at a time (no focus rectangle); the group headers carry a box that
// expands or collapses their group; the borders of the captions in the header resize the
// columns, never below the fields' minimum widths. What a cell looks like beyond the defaults
// comes from the model's style callback (setCellStyle).
class PivotView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PivotView(QWidget *parent = nullptr);
    ~PivotView() override;

    void setModel(PivotModel *model);
    PivotModel *model() const { return m_model; }
    // The model's style callback, as a convenience for the view's owner.
    void setCellStyle(PivotModel::StyleFunction style);
    // The font of the headers (the corner, the column and row headers, the data fields'
    // captions); the view's own font until one is given. The totals and the row fields' captions
    // stay bold in either; a bold header font draws every caption bold.
    void setHeaderFont(const QFont &font);
    QFont headerFont() const { return m_headerFont.value_or(font()); }

    // The current data cell (invalid when none).
    QModelIndex currentIndex() const;
    void setCurrentIndex(const QModelIndex &index);

    // What the header holds: the number of its rows (levels) and of the row header columns.
    int headerLevels() const;
    int rowHeaderColumns() const;
    int lineHeight() const { return m_lineHeight; }
    // The model rows and columns in sight (first and last, -1 when none).
    int firstVisibleLine() const;
    int lastVisibleLine() const;
    int firstVisibleColumn() const;
    int lastVisibleColumn() const;
    // The width of a model column and of a row header column, in pixels.
    int columnWidth(int column) const;
    int rowHeaderWidth(int rowHeaderColumn) const;
    // Sets a column's width for its data field (every column of the field follows), at least
    // the field's minimum width.
    void setColumnWidth(int column, int width);

    // Places in the viewport, for tests and the window: a data cell, the caption of a column at
    // a header level, a line's row header cell at a level (empty rectangles when out of sight).
    QRect cellRect(int row, int column) const;
    QRect columnHeaderRect(int column, int level) const;
    QRect rowHeaderRect(int row, int rowHeaderColumn) const;
    QModelIndex indexAt(const QPoint &viewportPos) const;

    // Expands or collapses the group a row header or column header cell stands for (what a
    // click on its box does); false when the cell holds no group that can be.
    bool toggleRowGroup(int row, int rowHeaderColumn);
    bool toggleColumnGroup(int column, int level);

    void scrollTo(const QModelIndex &index);

Q_SIGNALS:
    void currentChanged(const QModelIndex &current);
    // A double click on the caption of a data field in the header (its position in the engine).
    void dataFieldCaptionDoubleClicked(int dataField);
    // A right click (or the menu key): the owner shows its own menu. The cell under the mouse is
    // made current first; `cell` is invalid over the headers.
    void contextMenuRequested(const QModelIndex &cell, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    HeaderLine headerLine(Axis axis, int line, int levels) const;
    // The same, kept between paints (scrolling and hovering repaint the same lines).
    const HeaderLine &paintedHeaderLine(Axis axis, int line, int levels) const;
    // Drops what the paints keep of the model's texts: after every change of the model, the
    // font or a width.
    void forgetPaintedTexts();

    void relayout();
    void updateScrollBars();
    int headerHeight() const { return headerLevels() * m_lineHeight; }
    int rowHeaderTotalWidth() const;
    int dataLeft() const { return rowHeaderTotalWidth(); }
    int columnX(int column) const; // in content coordinates (0 at the first data column)
    int columnAtX(int contentX) const;
    int columnLevels() const; // the levels of column fields (without the data captions)
    bool hasDataCaptionLevel() const;

    enum class HitKind { None, Cell, RowHeader, ColumnHeader, Corner };
    struct Hit
    {
        HitKind kind = HitKind::None;
        int row = -1, column = -1, level = -1;
        bool onBox = false;
        int resizeColumn = -1;    // a data column's right border in the header
        int resizeRowHeader = -1; // a row header column's right border in the header
    };
    Hit hitTest(const QPoint &pos) const;
    QRect boxRect(const QRect &cell) const;

    void paintCorner(QPainter &p) const;
    void paintColumnHeaders(QPainter &p, int firstColumn, int lastColumn) const;
    void paintRowHeaders(QPainter &p, int firstLine, int lastLine) const;
    void paintCells(QPainter &p, int firstLine, int lastLine, int firstColumn,
                    int lastColumn) const;
    void paintHeaderCell(QPainter &p, const QRect &r, const QString &text, bool box, bool expanded,
                         Qt::Alignment align, bool bold) const;

    struct GlyphCache;
    GlyphCache &glyphs(bool bold) const;
    // The header font at a caption's weight, and its glyphs.
    QFont headerPaintFont(bool bold) const;
    GlyphCache &headerGlyphs(bool bold) const;

    // A data cell's text as last painted: its text, and how it is drawn in its column at its
    // weight (a glyph run, or the text cut to the column and its width).
    struct PaintedCell
    {
        QString text;
        QString shown;
        QGlyphRun run;
        std::shared_ptr<const QTextLayout> shaped; // the cut or odd text, shaped once
        qreal width = 0;
        bool laidOut = false, bold = false, asRun = false;
    };

    QPointer<PivotModel> m_model;
    mutable std::unique_ptr<GlyphCache> m_glyphs[2];                     // plain, bold
    std::optional<QFont> m_headerFont;
    mutable std::unique_ptr<GlyphCache> m_headerGlyphs[2]; // of the header font: plain, bold
    mutable QHash<quint64, PaintedCell> m_paintedCells;                  // by row << 32 | column
    mutable std::unordered_map<int, HeaderLine> m_paintedHeaderLines[2]; // row, column axis
    std::vector<int> m_columnStarts; // prefix sums of the data columns' widths (size + 1)
    int m_lineHeight = 20;
    int m_currentRow = -1, m_currentColumn = -1;
    // a column border being dragged
    int m_resizeColumn = -1, m_resizeRowHeader = -1, m_resizeOrigin = 0, m_resizeStartWidth = 0;
};

} // namespace velmo::pivot
