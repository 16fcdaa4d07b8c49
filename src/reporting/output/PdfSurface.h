#pragma once

#include <QSize>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;

namespace velmo {

// The pages the PDF writers draw on. Page sizes are given in points; the painter draws in drawing
// units of 1/96 inch, so a page of w x h points is w*96/72 x h*96/72 units. A page comes into
// being when it is first drawn on (or when the next one is added), so that its size may still
// change until then: the writers shrink the first page to the table before they draw on it.
class PdfSurface
{
public:
    static constexpr int kUnitsPerInch = 96;

    virtual ~PdfSurface() = default;

    // The device texts are measured on: the same resolution as the painter's.
    virtual QPaintDevice *device() = 0;
    // The document and its first page. A second call starts nothing new.
    virtual void begin(QSize points) = 0;
    // Ends the current page and adds one of the given size.
    virtual void newPage(QSize points) = 0;
    // A new size for the current page while nothing is drawn on it; once it is drawn on, the
    // page keeps its size.
    virtual void resizePage(QSize points) = 0;
    // The painter of the current page; nullptr before begin or when the document failed.
    virtual QPainter *painter() = 0;
    // Ends the document and writes it out; false, with the reason, when that failed.
    virtual bool finish(QString *error) = 0;

    // The drawing-unit length of a length in points, rounded to the nearest unit.
    static int units(int points)
    {
        return points >= 0 ? (points * 4 + 1) / 3 : -((-points * 4 + 1) / 3);
    }
    static QSize units(QSize points) { return {units(points.width()), units(points.height())}; }
};

// A PDF file written through a temporary name: the file appears (or replaces the old one) only
// when the document is finished. Nullptr, with the reason, when the file cannot be created.
std::unique_ptr<PdfSurface> openPdfFile(const QString &path, QString *error = nullptr);

} // namespace velmo
