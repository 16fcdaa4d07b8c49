#include "shell/ui/NW_Suwak.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kSzary(196, 196, 196);
const QColor kCzerwony(255, 0, 0);

QFont czcionkaPikseli(const QFont &podstawa, int piksele)
{
    QFont f = podstawa;
    f.setPixelSize(piksele);
    return f;
}

} // namespace

TONW_TimeScrollBar::TONW_TimeScrollBar(QWidget *owner)
    : QWidget(owner)
{
    UstawDomyslne();
    // opaque: every pixel comes from the off-screen picture, nothing is erased first
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_bufor = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    PrzesunKursor = [](const QPoint &p) {
        QCursor::setPos(p);
    };
}

TONW_TimeScrollBar::~TONW_TimeScrollBar() = default;

void TONW_TimeScrollBar::Inicjuj()
{
    setFont(czcionkaPikseli(font(), 8));
    Uchwyt.setTop(16);
    Uchwyt.setBottom(39);
    m_zainicjowany = true;
    ZmienRozmiar(width(), height());
    UstawOkno(12);
}

void TONW_TimeScrollBar::UstawPozycje(TDateTime czas)
{
    const bool przesuniety = UstawPozycjeCzasu(czas);
    if (przesuniety && Przeciaganie && PrzesunKursor)
        PrzesunKursor(mapToGlobal(QPoint(PozycjaX, height() / 2)));
    repaint();
    if (OnZmiana)
        OnZmiana(this);
}

void TONW_TimeScrollBar::ZmianaRozmiaru()
{
    if (m_bufor.size() != size())
        m_bufor = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    ZmienRozmiar(width(), height());
}

void TONW_TimeScrollBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zainicjowany)
        ZmianaRozmiaru();
    else
        ZmienRozmiar(width(), height());
}

void TONW_TimeScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && Uchwyt.contains(event->position().toPoint()))
        Przeciaganie = true;
}

void TONW_TimeScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (Przeciaganie)
        UstawPozycje(XNaCzas(event->position().toPoint().x()));
}

void TONW_TimeScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // the click comes first: beside the marker it jumps there; on the marker (a drag under way)
    // it changes nothing
    const QPoint p = event->position().toPoint();
    if (rect().contains(p) && !Przeciaganie)
        UstawPozycje(XNaCzas(p.x()));
    Przeciaganie = false;
}

void TONW_TimeScrollBar::paintEvent(QPaintEvent *)
{
    if (m_bufor.size() != size())
        m_bufor = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    {
        QPainter b(&m_bufor);
        Rysuj(b);
    }
    QPainter p(this);
    p.drawImage(0, 0, m_bufor);
}

void TONW_TimeScrollBar::Rysuj(QPainter &p) const
{
    const int w = width(), h = height();
    // 1. the client white
    // (pen and brush of one colour: a fill of the rectangle)
    p.fillRect(QRect(0, 0, w, h), Qt::white);

    // 2. the ticks with their times
    const QFont maly = czcionkaPikseli(font(), 6);
    p.setFont(maly);
    const QFontMetrics fmMaly(maly);
    p.setPen(Qt::black);
    const int gora = 16 + (h - (fmMaly.height() + 16)) / 2;
    for (const TZnacznik &z : Znaczniki()) {
        const int tw = fmMaly.horizontalAdvance(z.tekst);
        p.drawText(QRect(z.x - tw / 2, gora, tw + 1, fmMaly.height()), Qt::AlignLeft | Qt::AlignTop,
                   z.tekst);
        p.drawLine(z.x, 16, z.x, 20);
        p.drawLine(z.x, h, z.x, h - 4);
    }

    // 3. the band at the top
    p.fillRect(QRect(0, 0, w, 16), kSzary);

    // 4. the day changes and the dates between them (the dates in the control's own 8-pixel font,
    // which the band has room for)
    p.setPen(kCzerwony);
    p.setFont(font());
    for (const int x : ZmianyDni()) {
        p.drawLine(x, 0, x, 20);
        p.drawLine(x, h, x, h - 4);
    }
    const QFontMetrics fmDni(p.font());
    for (const TEtykietaDnia &d : EtykietyDni()) {
        const int tw = fmDni.horizontalAdvance(d.tekst);
        const int x = (d.odX + d.doX) / 2 - tw / 2;
        p.drawText(QRect(x, (16 - fmDni.height()) / 2, tw + 1, fmDni.height()),
                   Qt::AlignLeft | Qt::AlignTop, d.tekst);
    }

    // 5. the marker of the current time
    QFont duzy = font();
    duzy.setPixelSize(16); // 12 points at 96 dpi
    p.setFont(duzy);
    const QFontMetrics fmDuzy(duzy);
    p.setBrush(Qt::white);
    p.setPen(kCzerwony);
    // a stroked QRect covers one pixel more than the rectangle: the frame's last pixels are
    // those of Uchwyt
    p.drawRect(Uchwyt.adjusted(0, 0, -1, -1));
    const QString czas = TekstCzasu(PozycjaCzasu);
    const int tw = fmDuzy.horizontalAdvance(czas);
    const int gora2 = 16 + (h - (fmDuzy.height() + 16)) / 2;
    p.drawText(QRect(PozycjaX - tw / 2, gora2, tw + 1, fmDuzy.height()),
               Qt::AlignLeft | Qt::AlignTop, czas);
    p.drawLine(PozycjaX, 16, PozycjaX, 20);
    p.drawLine(PozycjaX, h, PozycjaX, h - 4);
}
