/*
 * Prints text, pictures and page numbers through one QPainter that is active from RozpocznijWydruk
 * to ZakonczWydruk; outside that span the drawing calls do nothing. The caller draws at a position
 * it passes, advances Y with NowaLinia, asks KoniecStrony and then calls StopkaINowaStrona, since
 * no page breaks by itself. L is the caller's to set: changing the font leaves it as it was.
 */
#include "reporting/output/Drukara.h"

#include "core/DateTime.h"
#include "platform/UiServices.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <cmath>

using namespace velmo;

TODrukara *ODrukara = nullptr;

TODrukara::TODrukara(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TODrukara"));
    m_font = QFont(QStringLiteral("Arial"));
}

TODrukara::~TODrukara()
{
    if (m_plotno.isActive())
        m_plotno.end();
    if (ODrukara == this)
        ODrukara = nullptr;
}

bool TODrukara::WybierzDrukarke()
{
    return ui().choosePrinter();
}

QPaintDevice *TODrukara::urzadzenie() const
{
    if (m_urzadzenie)
        return m_urzadzenie;
    return ui().printer();
}

// The device is not owned and must outlive the printing. Call this between documents: an open one
// keeps painting on its old device, while the new page callback applies at once.
void TODrukara::UstawUrzadzenie(QPaintDevice *urzadzenie, std::function<bool()> nowaStrona)
{
    m_urzadzenie = urzadzenie;
    m_nowaStrona = std::move(nowaStrona);
}

bool TODrukara::RozpocznijWydruk()
{
    if (m_rozpoczety)
        return true;
    QPaintDevice *dev = urzadzenie();
    if (!dev)
        return false;
    MarginesGorny = 10;
    W = dev->width();
    H = dev->height();
    NumerStrony = 1;
    Y = 10;
    if (!m_plotno.begin(dev))
        return false;
    m_plotno.setBrush(Qt::NoBrush);
    m_plotno.setPen(Qt::black);
    RozdzielczoscX = dev->logicalDpiX();
    RozdzielczoscY = dev->logicalDpiY();
    // Set before the font call, because UstawCzcionke and wlaczCzcionke use the flag to decide
    // whether to measure on and write to the painter. A height left from an earlier document is
    // applied again here.
    m_rozpoczety = true;
    if (WysokoscCzcionki > 0)
        UstawCzcionke(WysokoscCzcionki);
    return true;
}

void TODrukara::ZakonczWydruk()
{
    if (m_plotno.isActive())
        m_plotno.end();
    m_rozpoczety = false;
}

void TODrukara::UstawCzcionke(int wysokosc)
{
    WysokoscCzcionki = wysokosc;
    QPaintDevice *dev = m_rozpoczety ? m_plotno.device() : urzadzenie();
    // The height is the text cell's (ascent and descent), as a printer font is asked for by its
    // cell; Qt sizes a font by its em, so the em is found from the font's own proportions.
    QFont ref(QStringLiteral("Arial"));
    // A large reference size keeps rounding out of the proportion. If ascent plus descent came to
    // 1150, a cell height of 23 would give an em of 23 * 1000 / 1150 = 20.
    ref.setPixelSize(1000);
    const QFontMetricsF m = dev ? QFontMetricsF(ref, dev) : QFontMetricsF(ref);
    const double komorka = m.ascent() + m.descent();
    const double em = komorka > 0 ? std::abs(wysokosc) * 1000.0 / komorka : std::abs(wysokosc);
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPixelSize(std::max(1, roundHalfEvenToInt(em)));
    wlaczCzcionke();
}

void TODrukara::wlaczCzcionke()
{
    if (m_rozpoczety)
        m_plotno.setFont(m_font);
}

int TODrukara::SzerokoscTekstu(const QString &tekst) const
{
    QPaintDevice *dev = m_rozpoczety ? m_plotno.device() : urzadzenie();
    const QFontMetrics m = dev ? QFontMetrics(m_font, dev) : QFontMetrics(m_font);
    return m.horizontalAdvance(tekst);
}

void TODrukara::Tekst(int x, int y, const QString &tekst)
{
    if (!m_rozpoczety || tekst.isEmpty())
        return;
    const QFontMetrics m(m_font, m_plotno.device());
    // With font height 20, L 25 and y 100, the box runs from 106 to 131 and the baseline lies one
    // descent above 131.
    const int gora = y + roundHalfEvenToInt(0.3 * std::abs(WysokoscCzcionki));
    // the text's cell stands on the box's bottom
    m_plotno.drawText(QPointF(x, gora + L - m.descent()), tekst);
}

void TODrukara::TekstWSzerokosci(int x, int y, const QString &tekst, int szerokosc)
{
    if (!m_rozpoczety || tekst.isEmpty() || szerokosc <= 0)
        return;
    const QFontMetrics m(m_font, m_plotno.device());
    const int gora = y + roundHalfEvenToInt(0.3 * std::abs(WysokoscCzcionki));
    // Saving and restoring keeps the clip from cutting later drawing. The clip is L high, so it
    // also trims vertically.
    m_plotno.save();
    m_plotno.setClipRect(QRect(x, gora, szerokosc, L));
    m_plotno.drawText(QPointF(x, gora + L - m.descent()), tekst);
    m_plotno.restore();
}

int TODrukara::NowaLinia(double czynnik)
{
    // Halves go to the even number: with L 25, a factor of 0.5 steps 12 and 1.5 steps 38.
    const int krok = roundHalfEvenToInt(czynnik * L);
    Y += krok;
    return krok;
}

bool TODrukara::KoniecStrony() const
{
    // a fixed count of pixels: the printed margin depends on the printer's resolution
    return Y > H - 500;
}

void TODrukara::StopkaINowaStrona(bool nowaStrona)
{
    if (!m_rozpoczety)
        return;
    const QPen pioro = m_plotno.pen();
    // UstawCzcionke overwrites WysokoscCzcionki, so the caller's height is kept here and set again
    // after the footer.
    const int wysokosc = WysokoscCzcionki;
    m_plotno.setBrush(Qt::white);
    m_plotno.setPen(Qt::black);
    UstawCzcionke(roundHalfEvenToInt(H * 0.01));
    const QString t = QStringLiteral("- ") + QString::number(NumerStrony) + QStringLiteral(" -");
    Tekst((W - SzerokoscTekstu(t)) / 2, H - roundHalfEvenToInt(H * 0.015), t);
    ++NumerStrony;
    if (nowaStrona) {
        if (m_nowaStrona)
            m_nowaStrona();
        else if (auto *paged = dynamic_cast<QPagedPaintDevice *>(m_plotno.device()))
            paged->newPage();
        // Y returns to the top only with a new page, whereas the page number has grown either way.
        Y = MarginesGorny;
    }
    m_plotno.setBrush(Qt::NoBrush);
    UstawCzcionke(wysokosc);
    m_plotno.setPen(pioro);
}

void TODrukara::RysujBitmape(const QImage &bitmapa, int x, int y)
{
    if (!m_rozpoczety || bitmapa.isNull())
        return;
    m_plotno.drawImage(QPoint(x, y), bitmapa);
}
