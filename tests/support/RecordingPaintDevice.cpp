/*
 * Records painting as a list of operations that tests can search, instead of producing pixels. A
 * paint engine keeps the painter's current pen, brush, transform and clip, and stamps them with
 * the page number on each rectangle, line, text or image it receives. A surface on top hands out
 * one painter for all pages and adds a page to the device only when it is needed. Two helpers at
 * the end read PDF files back as text and put logo images into a program folder.
 */
#include "support/RecordingPaintDevice.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPaintEngineState>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextItem>
#include <QTransform>

namespace velmo::test {

namespace {

class RecordingEngine final : public QPaintEngine
{
public:
    // Claiming all features stops QPainter from working out transforms itself. Coordinates arrive
    // unmapped, so each drawing method has to apply m_transform.
    explicit RecordingEngine(RecordingPaintDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only the parts flagged as dirty are valid news; the others keep the value from an
        // earlier call.
        const auto dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            QPainter *p = painter();
            // A null rectangle stands for no clipping.
            m_clip = p && p->hasClipping() ? p->clipBoundingRect() : QRectF();
        }
    }

    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            DrawOp op = base(DrawOp::Rect);
            // Under a rotation this is the bounding box of the turned rectangle.
            op.rect = m_transform.mapRect(rects[i]);
            // An invalid colour means that no outline, or below no fill, was drawn.
            op.pen = m_pen.style() == Qt::NoPen ? QColor() : m_pen.color();
            op.fill = m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color();
            m_device->ops.push_back(op);
        }
    }
    void drawRects(const QRect *rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            // The integer overloads pass their shapes on one by one, so that recording happens in
            // one place only.
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawLines(const QLineF *lines, int n) override
    {
        for (int i = 0; i < n; ++i) {
            DrawOp op = base(DrawOp::Line);
            op.line = m_transform.map(lines[i]);
            op.pen = m_pen.color();
            m_device->ops.push_back(op);
        }
    }
    void drawLines(const QLine *lines, int n) override
    {
        for (int i = 0; i < n; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        DrawOp op = base(DrawOp::Text);
        op.text = ti.text();
        op.font = ti.font();
        op.baseline = m_transform.map(p);
        // The top edge is the baseline less the font's ascent at this device's resolution:
        // baseline 100 and ascent 12 give 88.
        op.top = op.baseline.y() - QFontMetrics(op.font, m_device).ascent();
        op.pen = m_pen.color();
        // text items of one drawText call that follow each other on the baseline are one text
        if (!m_device->ops.empty()) {
            DrawOp &last = m_device->ops.back();
            // Qt may split one string into several items. An item is joined when it has the same
            // page and baseline and starts where the last one ended: after an end at 40, a start
            // at 40.005 is joined and one at 45 is a new text. The joined text keeps the first
            // item's font, colour and position.
            if (last.kind == DrawOp::Text && last.page == op.page
                && last.baseline.y() == op.baseline.y() && m_lastTextEnd.has_value()
                && qAbs(*m_lastTextEnd - op.baseline.x()) < 0.01) {
                last.text += op.text;
                m_lastTextEnd = op.baseline.x() + ti.width();
                return;
            }
        }
        m_lastTextEnd = op.baseline.x() + ti.width();
        m_device->ops.push_back(op);
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        DrawOp op = base(DrawOp::Image);
        op.rect = m_transform.mapRect(r);
        op.imageSize = image.size();
        m_device->ops.push_back(op);
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &) override
    {
        DrawOp op = base(DrawOp::Image);
        op.rect = m_transform.mapRect(r);
        op.imageSize = pm.size();
        m_device->ops.push_back(op);
    }
    // Polygons and paths leave no operation, so a test cannot see shapes that reach the engine
    // this way.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}

private:
    DrawOp base(DrawOp::Kind kind)
    {
        // Anything drawn in between ends the run of text, so the next item starts a text of its
        // own.
        if (kind != DrawOp::Text)
            m_lastTextEnd.reset();
        DrawOp op;
        op.kind = kind;
        op.page = m_device->page;
        op.clip = m_clip;
        return op;
    }

    RecordingPaintDevice *m_device;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QRectF m_clip;
    std::optional<double> m_lastTextEnd;
};

} // namespace

RecordingPaintDevice::RecordingPaintDevice(QSize size, int dpi)
    : m_engine(std::make_unique<RecordingEngine>(this))
    , m_size(size)
    , m_dpi(dpi)
{}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // 25.4 mm to the inch in whole numbers, rounded down: 595 points at 72 dpi are 595 * 254 /
        // 720 = 209 mm.
        return m_size.width() * 254 / (10 * m_dpi);
    case PdmHeightMM:
        return m_size.height() * 254 / (10 * m_dpi);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this metric by the same scale, which gives a ratio of 1; the 0 at the end
        // would give a ratio of 0.
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

// A negative page number takes the operations of all pages, here and in the two searches below.
std::vector<DrawOp> RecordingPaintDevice::of(DrawOp::Kind kind, int p) const
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : ops)
        if (op.kind == kind && (p < 0 || op.page == p))
            out.push_back(op);
    return out;
}

QStringList RecordingPaintDevice::texts(int p) const
{
    QStringList out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Text && (p < 0 || op.page == p))
            out.append(op.text);
    return out;
}

// Gives the first operation whose whole text, after joining, equals the one sought, or null. The
// pointer goes into ops, so it holds only until ops changes.
const DrawOp *RecordingPaintDevice::findText(const QString &text, int p) const
{
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Text && op.text == text && (p < 0 || op.page == p))
            return &op;
    return nullptr;
}

// --- the surface ---------------------------------------------------------------------------------

RecordingSurface::RecordingSurface(std::shared_ptr<RecordingPaintDevice> device)
    : m_device(std::move(device))
{}

RecordingSurface::~RecordingSurface()
{
    // If finish was not called, the painter is still active and has to end while its device
    // exists.
    if (m_painter.isActive())
        m_painter.end();
}

void RecordingSurface::begin(QSize points)
{
    // Only the first begin counts. It just notes the size; the page itself is added by
    // materialise.
    if (m_begun)
        return;
    m_begun = true;
    m_pending = points;
}

void RecordingSurface::newPage(QSize points)
{
    if (!m_begun)
        return begin(points);
    // The page before is added even if nothing was drawn on it, so blank pages count: begin,
    // newPage and finish alone give two pages.
    materialise();
    m_pending = points;
    m_materialised = false;
}

void RecordingSurface::resizePage(QSize points)
{
    // The size can change only until the page's painter has been asked for; after that the call
    // has no effect.
    if (m_begun && !m_materialised)
        m_pending = points;
}

QPainter *RecordingSurface::painter()
{
    if (!m_begun)
        return nullptr;
    // Asking for the painter fixes the page. It is the same painter on every page, so pen, font
    // and transform carry over unless the caller resets them.
    materialise();
    return &m_painter;
}

bool RecordingSurface::finish(QString *)
{
    // The last page may still be pending here. If begin was never called, no page is added, yet
    // the device is marked finished.
    if (m_begun)
        materialise();
    if (m_painter.isActive())
        m_painter.end();
    m_device->finished = true;
    return true;
}

void RecordingSurface::materialise()
{
    if (m_materialised)
        return;
    // Pages count from 0: the number is taken before the size is added, so it is also the index
    // into pages.
    m_device->page = static_cast<int>(m_device->pages.size());
    m_device->pages.push_back(m_pending);
    if (!m_painter.isActive())
        m_painter.begin(m_device.get());
    m_materialised = true;
}

// --- reading PDF files back ----------------------------------------------------------------------

PdfContents readPdf(const QString &path)
{
    PdfContents c;
    QPdfDocument doc;
    // A file that cannot be opened gives a result with loaded left unset and no pages.
    if (doc.load(path) != QPdfDocument::Error::None)
        return c;
    c.loaded = true;
    c.pageCount = doc.pageCount();
    for (int i = 0; i < c.pageCount; ++i) {
        c.pageSizes.push_back(doc.pagePointSize(i));
        c.pageTexts.append(doc.getAllText(i).text());
        // Text read from a PDF can have other spaces and line breaks than the text drawn, so a
        // copy without white space is kept for pageHas, which strips the sought text in the same
        // way: "Total 12" is compared as "Total12".
        QString g = c.pageTexts.back();
        g.remove(QRegularExpression(QStringLiteral("\\s")));
        c.pageGlyphs.append(g);
    }
    return c;
}

bool PdfContents::pageHas(int page, const QString &text) const
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return page >= 0 && page < pageGlyphs.size() && pageGlyphs[page].contains(t);
}

void installLogos(const QString &programFolder)
{
    // The folder name must end with a separator, since the path is appended directly.
    QDir().mkpath(programFolder + QStringLiteral("gfx/logo"));
    for (const char *name : {"Marven.jpg", "Velmo7.jpg"}) {
        const QString from = QStringLiteral(VELMO_BUILD_DIR "/gfx/logo/") + QLatin1String(name);
        const QString to = programFolder + QStringLiteral("gfx/logo/") + QLatin1String(name);
        // QFile::copy does not overwrite, so an existing file has to go first.
        QFile::remove(to);
        QFile::copy(from, to);
    }
}

} // namespace velmo::test
