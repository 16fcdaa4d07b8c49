/*
 * Shows a track point's data in a balloon-shaped window and reports presses on it. UstawTresc
 * stores the event time and fills the labels, then PokazPrzy places the window and shows it. A
 * press on the window or on one of its children passes the stored time to klikniety. The window's
 * mask and its painting both start from MXGlowne_Dymek::Region() and shift by kCien, so a change
 * to one needs the same change in the other.
 */
#include "reporting/ui/mainmap/MXGlowne_Dymek.h"

#include "core/TColor.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {
// Fills both the balloon's body and the icon picture, which has no transparency, so the picture
// blends in.
const QColor kTlo(254, 254, 242);

QLabel *etykieta(QWidget *rodzic, const char *nazwa, const QString &tekst, QRect r,
                 bool gruba = false)
{
    auto *l = new QLabel(tekst, rodzic);
    if (nazwa)
        l->setObjectName(QString::fromLatin1(nazwa));
    l->setGeometry(r);
    QFont f = l->font();
    f.setPointSize(8);
    f.setBold(gruba);
    l->setFont(f);
    return l;
}
} // namespace

TOMXGlowne_Dymek::TOMXGlowne_Dymek(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("MXGlowne_Dymek"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(false);
    // The extra kCien on each axis leaves room for the shadow, which would otherwise be cut off at
    // the right and bottom edges.
    setFixedSize(MXGlowne_Dymek::kSzerokoscOkna + kCien, MXGlowne_Dymek::kWysokoscOkna + kCien);

    lData = etykieta(this, "lData", QString(), QRect(8, 32, 140, 16), true);
    m_ikony = QImage(140, 22, QImage::Format_RGB32);
    m_ikony.fill(kTlo);
    Im1 = new QLabel(this);
    Im1->setObjectName(QStringLiteral("Im1"));
    Im1->setGeometry(150, 30, 140, 22);
    Im1->setPixmap(QPixmap::fromImage(m_ikony));

    pDane = new QWidget(this);
    pDane->setObjectName(QStringLiteral("pDane"));
    pDane->setGeometry(4, 55, 288, 94);
    const char *const podpisy[6] = {"Prędkość:",    "Poziom paliwa:", "Obroty silnika:",
                                    "Temperatura:", "Napięcie:",      "Ilość satelit:"};
    const char *const nazwy[6] = {"lPredkosc", "lPaliwo", "lRPM", "lTemp", "lNapiecie", "lIlSat"};
    // The three arrays run in parallel: one index gives a row's caption, object name and field.
    // Rows are 15 pixels apart, so the last one, i = 5, starts at 77 and ends at 92, inside
    // pDane's height of 94.
    QLabel **wartosci[6] = {&lPredkosc, &lPaliwo, &lRPM, &lTemp, &lNapiecie, &lIlSat};
    for (int i = 0; i < 6; ++i) {
        etykieta(pDane, nullptr, QString::fromUtf8(podpisy[i]), QRect(4, 2 + 15 * i, 92, 15));
        *wartosci[i] = etykieta(pDane, nazwy[i], QString(), QRect(98, 2 + 15 * i, 90, 15), true);
    }
    lPostoj = etykieta(pDane, "lPostoj", QString(), QRect(190, 2, 96, 15), true);
    lPostoj->setStyleSheet(QStringLiteral("color: rgb(176, 0, 52);"));
    lPostCzas = etykieta(pDane, "lPostCzas", QString(), QRect(190, 17, 96, 15));
    // a press anywhere on the balloon counts as a press on it
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    ksztalt();
}

void TOMXGlowne_Dymek::ksztalt()
{
    // the shape and its shadow: the same polygon a few pixels right and down
    QRegion r(MXGlowne_Dymek::Region(), Qt::WindingFill);
    setMask(r.united(r.translated(kCien, kCien)));
}

void TOMXGlowne_Dymek::UstawTresc(const TTrescDymka &t)
{
    m_czas = t.Czas;
    lData->setText(t.Data);
    if (t.BlokIkon) {
        m_ikony.fill(kTlo);
        QPainter p(&m_ikony);
        int x = 1;
        // x moves on even when no image is found, so a missing icon leaves a gap instead of
        // shifting the rest: index 2 is drawn at 1 + 2 * 21 = 43 in either case.
        for (std::size_t i = 0; i < t.Ikony.size() && i < 16; ++i, x += 21) {
            const QImage ikona
                    = OZarzadzanieIkonami ? OZarzadzanieIkonami->Ikona(t.Ikony[i]) : QImage();
            if (!ikona.isNull())
                p.drawImage(QRect(x, 1, 20, 20), ikona);
        }
        p.end();
        // Im1 shows a pixmap made from m_ikony, not m_ikony itself, so new icons appear only once
        // a fresh pixmap is set.
        Im1->setPixmap(QPixmap::fromImage(m_ikony));
    }
    lPredkosc->setText(t.Predkosc);
    lPaliwo->setText(t.Paliwo);
    lRPM->setText(t.RPM);
    lTemp->setText(t.Temp);
    lNapiecie->setText(t.Napiecie);
    lIlSat->setText(t.IlSat);
    lPostoj->setText(t.Postoj);
    lPostCzas->setText(t.PostCzas);
}

void TOMXGlowne_Dymek::PokazPrzy(QPoint kursor)
{
    ksztalt();
    move(MXGlowne_Dymek::Polozenie(kursor));
    show();
    // Showing a window that is already visible does not repaint it, so the repaint is asked for
    // here.
    update();
}

void TOMXGlowne_Dymek::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPolygon ksztalt = MXGlowne_Dymek::Region();
    // Painted from the back forwards, each layer covering part of the one before: the light shadow
    // shifted by 4, the darker one by 2, then the body. The outline comes last, or the body's fill
    // would hide its inner half.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 196, 190));
    p.drawPolygon(ksztalt.translated(kCien, kCien), Qt::WindingFill);
    p.setBrush(QColor(150, 150, 146));
    p.drawPolygon(ksztalt.translated(kCien / 2, kCien / 2), Qt::WindingFill);
    p.setBrush(kTlo);
    p.drawPolygon(ksztalt, Qt::WindingFill);
    // RysujObrys
    for (const MXGlowne_Dymek::TLiniaObrysu &l : MXGlowne_Dymek::Obrys()) {
        p.setPen(QPen(Qt::black, l.grubosc, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(l.linia);
    }
}

void TOMXGlowne_Dymek::mousePressEvent(QMouseEvent *)
{
    if (klikniety)
        klikniety(m_czas);
}

// Returning true keeps the press from travelling on to a parent, where klikniety would be called
// again for the same press. The filter is installed at the end of the constructor, so a child
// added later needs its own.
bool TOMXGlowne_Dymek::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && klikniety) {
        klikniety(m_czas);
        return true;
    }
    return QWidget::eventFilter(o, e);
}
