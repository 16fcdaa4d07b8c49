#pragma once

#include "reporting/output/PdfSurface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::test {

// What a painter did on a recording device, in the device's coordinates.
struct DrawOp
{
    enum Kind { Text, Rect, Line, Image };
    Kind kind = Text;
    int page = 0;
    // Text: the text, its font, the pen colour, the baseline point and the top of the text
    // (baseline less the font's ascent on the device).
    QString text;
    QFont font;
    QPointF baseline;
    double top = 0;
    // Rect: the rectangle as given to the painter, the pen and the fill (invalid: none).
    // Line: from, to. Image: the target rectangle and the picture's size.
    QRectF rect;
    QLineF line;
    QColor pen;
    QColor fill;
    QSize imageSize;
    QRectF clip; // the clip rectangle in force (empty: none)

    double x() const { return kind == Text ? baseline.x() : rect.x(); }
};

// A paint device whose paint engine records every text, rectangle, line and picture with its
// position instead of drawing it, at 96 dots per inch, as the PDF writers draw.
class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(QSize size = {100000, 100000}, int dpi = 96);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    void setSize(QSize size) { m_size = size; }

    std::vector<DrawOp> ops;
    int page = 0; // the page the next operations belong to
    // The pages a RecordingSurface made, with their sizes in points as they were when each page
    // came into being; whether that surface's document was finished.
    std::vector<QSize> pages;
    bool finished = false;

    // The operations of one page, of one kind.
    std::vector<DrawOp> of(DrawOp::Kind kind, int page = -1) const;
    // The texts drawn (on one page, or all), in order.
    QStringList texts(int page = -1) const;
    // The first text op with exactly that text, or nullptr.
    const DrawOp *findText(const QString &text, int page = -1) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_engine;
    QSize m_size;
    int m_dpi;
};

// A PdfSurface over a recording device that the test keeps (the writer owns and frees the
// surface): pages are numbered from 0 in the device's ops and their sizes kept in its `pages`.
class RecordingSurface : public PdfSurface
{
public:
    explicit RecordingSurface(std::shared_ptr<RecordingPaintDevice> device);
    ~RecordingSurface() override;

    QPaintDevice *device() override { return m_device.get(); }
    void begin(QSize points) override;
    void newPage(QSize points) override;
    void resizePage(QSize points) override;
    QPainter *painter() override;
    bool finish(QString *error) override;

private:
    void materialise();

    std::shared_ptr<RecordingPaintDevice> m_device;
    QPainter m_painter;
    QSize m_pending;
    bool m_begun = false;
    bool m_materialised = false;
};

// What a PDF file holds, read back with Qt Pdf.
struct PdfContents
{
    bool loaded = false;
    int pageCount = 0;
    std::vector<QSizeF> pageSizes; // points
    QStringList pageTexts;
    // The texts without any white space: the text extraction guesses line breaks from the glyph
    // positions, and in the rows of a table it may break between every two letters.
    QStringList pageGlyphs;
    bool pageHas(int page, const QString &text) const;
};
PdfContents readPdf(const QString &path);

// Copies the shipped logos (build folder gfx/logo/) into the program folder of the test.
void installLogos(const QString &programFolder);

} // namespace velmo::test
