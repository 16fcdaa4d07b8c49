/*
 * Shows the progress of a recalculation and offers to cancel it. The panel creates the logic
 * object and registers itself as its view; progress then comes in through the view interface,
 * where ustawPasek hands the numbers to the bar, and the cancel button goes the other way, to
 * Anuluj of the logic. The bar stores its last range and position and paints from them alone.
 */
#include "shell/ui/PasekPrzeliczenia.h"

#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "core/ui/GradientPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

QColor kolor(int r, int g, int b)
{
    return QColor(r, g, b);
}

} // namespace

TPasekTrzyKolory::TPasekTrzyKolory(QWidget *parent)
    : QWidget(parent)
{
    // Qt does not clear the background of such a widget, so paintEvent has to cover every pixel;
    // its first fillRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPasekTrzyKolory::ustaw(int minimum, int maksimum, int pozycja)
{
    m_min = minimum;
    m_max = maksimum;
    m_poz = pozycja;
    // Only schedules a repaint, so several quick changes of position may be drawn as one.
    update();
}

void TPasekTrzyKolory::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, kolor(238, 242, 246));
    p.setPen(kolor(0, 96, 96));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the -1 on both.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const int span = std::max(1, m_max - m_min);
    // An empty or reversed range, such as the initial 0 to 0, gives no fill, and std::clamp is
    // reached only with ordered bounds. At 278 pixels the inside is 276 wide, so position 50 of 0
    // to 200 fills 69.
    const int filled = m_max > m_min
                               ? int(double(inner.width()) * double(std::clamp(m_poz, m_min, m_max) - m_min)
                                     / double(span))
                               : 0;
    // the colour of each third of the bar, so that the fill shows how far the job has come
    const QColor kolory[3] = {kolor(0, 128, 128), kolor(255, 212, 0), kolor(220, 40, 30)};
    // Each third is cut off where the fill ends. With 276 pixels inside and 138 filled, the first
    // third gets its full 92, the second 46 and the last is skipped.
    for (int third = 0; third < 3; ++third) {
        const int a = inner.left() + inner.width() * third / 3;
        const int b = inner.left() + inner.width() * (third + 1) / 3;
        const int end = std::min(b, inner.left() + filled);
        if (end > a)
            p.fillRect(QRect(a, inner.top(), end - a, inner.height()), kolory[third]);
    }
}

TOPasekPrzeliczenia::TOPasekPrzeliczenia(QWidget *owner)
    : QWidget(owner)
    , m_logika(new TPrzeliczenieNaSerwerze(this))
{
    setObjectName(QStringLiteral("PasekPrzeliczenia"));
    setFixedSize(386, 41);
    m_tlo = new velmo::GradientPanel(this);
    m_tlo->setGeometry(0, 0, 386, 41);
    m_tlo->setColours(velmo::kolorRGB(166, 202, 240), velmo::kolorRGB(0, 128, 128));
    m_tlo->setKind(PomoceVL::GradientOdGory);
    m_tlo->setFrameColour(velmo::kolorRGB(0, 96, 96));
    m_etykieta = new QLabel(QStringLiteral("Trwa przeliczanie danych na serwerze"), m_tlo);
    m_etykieta->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_etykieta->move(10, 5);
    m_etykieta->adjustSize();
    m_pasek = new TPasekTrzyKolory(m_tlo);
    m_pasek->setGeometry(10, 25, 278, 9);
    m_anuluj = new QPushButton(QStringLiteral("Anuluj"), m_tlo);
    m_anuluj->setGeometry(298, 8, 78, 25);
    connect(m_anuluj, &QPushButton::clicked, this, [this] { m_logika->Anuluj(); });
    // Attached once the children exist, since ustawPasek uses m_pasek without a check.
    m_logika->ustawWidok(this);
    m_logika->ustawNadawce(this);
    // An explicit hide() keeps the panel hidden when its parent window is shown; pokazNaSrodku
    // brings it up.
    hide();
}

TOPasekPrzeliczenia::~TOPasekPrzeliczenia()
{
    // The view part of this object ends with the destructor, so the logic must not keep a pointer
    // to it.
    m_logika->ustawWidok(nullptr);
}

void TOPasekPrzeliczenia::pokazNaSrodku()
{
    // over the middle of the window it stands on (the whole screen when it has none)
    const QWidget *w = parentWidget();
    // The place is worked out at each call, in the parent's coordinates: a 1280 x 768 parent gives
    // (447, 363). A later resize of the parent does not move the panel.
    const QSize area = w ? w->size() : QSize(1024, 768);
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
    raise();
    show();
}

void TOPasekPrzeliczenia::ustawPasek(int minimum, int maksimum, int pozycja)
{
    m_pasek->ustaw(minimum, maksimum, pozycja);
}
