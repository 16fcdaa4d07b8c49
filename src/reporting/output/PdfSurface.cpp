/*
 * Writes a PDF through Qt's PDF writer into a temporary file that replaces the target only on
 * success. Pages are created late: begin, newPage and resizePage record a pending size, and
 * materialise turns it into a real page once something is drawn, another page follows or the
 * document ends. A failure while creating a page is remembered in m_failed, after which painter
 * returns null and finish reports the error.
 */
#include "reporting/output/PdfSurface.h"

#include "core/Version.h"
#include "platform/ZapisPliku.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace velmo {

namespace {

QPageLayout layoutOf(QSize points)
{
    // ExactMatch: a size near a standard one must not snap to it, the writers compute their own
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

class PdfFileSurface final : public PdfSurface
{
public:
    explicit PdfFileSurface(const QString &path)
        : m_file(path)
    {}

    bool open(QString *error)
    {
        if (!m_file.open(QIODevice::WriteOnly)) {
            if (error)
                *error = m_file.errorString();
            return false;
        }
        m_writer = std::make_unique<QPdfWriter>(&m_file);
        m_writer->setResolution(kUnitsPerInch);
        m_writer->setCreator(kNazwaProgramu + u' ' + kWersja);
        // A starting layout of A4 size in points; materialise sets the pending size before the
        // first page begins. Only a document that was never begun keeps this one.
        m_writer->setPageLayout(layoutOf({595, 842}));
        return true;
    }

    ~PdfFileSurface() override
    {
        // an unfinished document leaves no file behind (QSaveFile drops its temporary file)
        if (m_painter.isActive())
            m_painter.end();
    }

    // Null before a successful open and again after finish, which releases the writer, so the
    // pointer must not be kept beyond that.
    QPaintDevice *device() override { return m_writer.get(); }

    void begin(QSize points) override
    {
        if (m_begun)
            return;
        m_begun = true;
        m_pending = points;
        m_materialised = false;
    }

    void newPage(QSize points) override
    {
        // Without an earlier begin this starts the first page, so no empty page appears in front
        // of it.
        if (!m_begun)
            return begin(points);
        materialise(); // a page added and left empty is still a page
        m_pending = points;
        m_materialised = false;
    }

    void resizePage(QSize points) override
    {
        if (m_begun && !m_materialised)
            m_pending = points;
    }

    QPainter *painter() override
    {
        if (!m_begun || m_failed)
            return nullptr;
        materialise();
        // Tested again because materialise may have just failed.
        return m_failed ? nullptr : &m_painter;
    }

    bool finish(QString *error) override
    {
        if (m_begun)
            materialise();
        // The painter has to end while the writer still exists; ending it completes the PDF data
        // that is then committed.
        if (m_painter.isActive())
            m_painter.end();
        if (m_failed) {
            if (error)
                *error = QStringLiteral("nie można utworzyć dokumentu PDF");
            m_file.cancelWriting();
            return false;
        }
        if (!m_begun) {
            // nothing was drawn: still a valid document of one A4 page
            QPainter p;
            // Beginning and ending a painter is enough to make the writer produce one blank page.
            if (!p.begin(m_writer.get())) {
                if (error)
                    *error = QStringLiteral("nie można utworzyć dokumentu PDF");
                m_file.cancelWriting();
                return false;
            }
            p.end();
        }
        m_writer.reset(); // flushes nothing more, but the device must not outlive its writer
        if (!velmo::zatwierdzPlik(m_file)) {
            if (error)
                *error = m_file.errorString();
            return false;
        }
        return true;
    }

private:
    void materialise()
    {
        if (m_materialised || m_failed)
            return;
        // The layout must be set before begin or newPage, since it applies to the page they start.
        // The first page comes with begin itself; calling newPage for it as well would leave a
        // blank page in front.
        m_writer->setPageLayout(layoutOf(m_pending));
        if (!m_painter.isActive()) {
            if (!m_painter.begin(m_writer.get())) {
                m_failed = true;
                return;
            }
        } else if (!m_writer->newPage()) {
            m_failed = true;
            return;
        }
        m_materialised = true;
    }

    // The order of these members matters: they are destroyed in reverse, so the painter goes
    // before the writer it paints on, and the writer before its file.
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    QSize m_pending{595, 842};
    bool m_begun = false;
    bool m_materialised = false;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<PdfSurface> openPdfFile(const QString &path, QString *error)
{
    auto surface = std::make_unique<PdfFileSurface>(path);
    if (!surface->open(error))
        return nullptr;
    return surface;
}

} // namespace velmo
