/*
 * Lays the map's tool buttons over the widget Pole, passes that widget's mouse, wheel and menu
 * events to m_logika, and paints the pictures m_logika holds. The constructor makes the controls
 * and gives the logic its callbacks for size, repaint and button state. Pole has to be set before
 * Osadz, which hooks the event filter and starts the timer. From then on input runs from the
 * filter or a button into the logic, and the logic answers through the callbacks.
 */
#include "maps/ui/MapaWektorowa_Mapa.h"

#include "maps/ui/MWMOpcjeObs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

// Draws a 16 by 16 icon by name on a transparent ground; a name not listed gives an empty icon.
QIcon glifMapy(const char *rodzaj)
{
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor niebieski(31, 78, 145);
    p.setPen(QPen(niebieski, 1.6));
    // Held as a QByteArray so that == compares the text; on plain char pointers it would compare
    // addresses.
    const QByteArray r(rodzaj);
    if (r == "plus" || r == "minus") {
        p.setPen(QPen(niebieski, 2.2));
        p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
        if (r == "plus")
            p.drawLine(QPointF(8, 3.5), QPointF(8, 12.5));
    } else if (r == "calosc") {
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.drawRect(QRectF(5.5, 5.5, 5, 5));
    } else if (r == "zaznaczenie") {
        p.setPen(QPen(niebieski, 1.2, Qt::DashLine));
        p.drawRect(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(niebieski, 1.8));
        p.drawEllipse(QPointF(9, 9), 3.2, 3.2);
        p.drawLine(QPointF(11.4, 11.4), QPointF(14.5, 14.5));
    } else if (r == "prostokat") {
        p.setBrush(QColor(120, 170, 230, 120));
        p.drawRect(QRectF(2.5, 4.5, 11, 8));
    } else if (r == "wielokat") {
        QPainterPath w;
        w.moveTo(2.5, 12.5);
        w.lineTo(4, 4);
        w.lineTo(9, 7);
        w.lineTo(13.5, 2.5);
        w.lineTo(12.5, 13);
        w.closeSubpath();
        p.drawPath(w);
        p.setBrush(QColor(31, 78, 145));
        for (const QPointF &q : {QPointF(2.5, 12.5), QPointF(4, 4), QPointF(9, 7), QPointF(13.5, 2.5)})
            p.drawEllipse(q, 1.3, 1.3);
    } else if (r == "obszary") {
        QPainterPath w;
        w.moveTo(2.5, 11);
        w.lineTo(6, 3);
        w.lineTo(13.5, 5);
        w.lineTo(12, 13);
        w.closeSubpath();
        p.setBrush(QColor(120, 170, 230, 120));
        p.drawPath(w);
    } else if (r == "adres") {
        p.setPen(QPen(niebieski, 1.8));
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    }
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    return QIcon(px);
}

namespace {

constexpr int kBok = 20; // the buttons' side

QToolButton *przycisk(QWidget *host, const char *nazwa, const QString &podpowiedz)
{
    auto *b = new QToolButton(host);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(podpowiedz);
    b->setFixedSize(kBok, kBok);
    b->setAutoRaise(false);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TOMapaWektorowa_Mapa::TOMapaWektorowa_Mapa(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    setObjectName(QStringLiteral("OMapaWektorowa_Mapa"));
    SBSel = przycisk(host, "SBSel", QStringLiteral("Pokaż zaznaczenie"));
    SBSel->setIcon(glifMapy("zaznaczenie"));
    SBSel->setCheckable(true);
    sbSkalaMinus = przycisk(host, "sbSkalaMinus", QStringLiteral("Pomniejsz"));
    sbSkalaMinus->setIcon(glifMapy("minus"));
    sbSkalaPlus = przycisk(host, "sbSkalaPlus", QStringLiteral("Powiększ"));
    sbSkalaPlus->setIcon(glifMapy("plus"));
    sbPokAll = przycisk(host, "sbPokAll", QStringLiteral("Pokaż całość"));
    sbPokAll->setIcon(glifMapy("calosc"));
    sbMC = przycisk(host, "sbMC", QStringLiteral("VuzIvivor"));
    sbMC->setText(QStringLiteral("V"));
    sbGG = przycisk(host, "sbGG", QStringLiteral("Mapy Google"));
    sbGG->setText(QStringLiteral("M"));
    sbGS = przycisk(host, "sbGS", QStringLiteral("Widok satelity"));
    sbGS->setText(QStringLiteral("S"));
    // one group that may also have every button up
    for (QToolButton *b : {sbMC, sbGG, sbGS}) {
        b->setCheckable(true);
        QFont f = b->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 0.85);
        b->setFont(f);
    }
    sbObs = przycisk(host, "sbObs", QStringLiteral("Opcje wyświetlania obszarów"));
    sbObs->setIcon(glifMapy("obszary"));
    sbAdr = przycisk(host, "sbAdr", QStringLiteral("Szukaj adresu"));
    sbAdr->setIcon(glifMapy("adres"));
    sbSkala = new QSlider(Qt::Vertical, host);
    sbSkala->setObjectName(QStringLiteral("sbSkala"));
    sbSkala->setRange(TMapaWektorowa_MapaLogika::kMinPoziom, TMapaWektorowa_MapaLogika::kMaxPoziom);
    // A vertical slider has its minimum at the bottom; inverted, the lowest level is at the top,
    // on the side of the minus button.
    sbSkala->setInvertedAppearance(true);
    sbSkala->setFixedSize(kBok, 110);
    sbSkala->setFocusPolicy(Qt::NoFocus);
    TiSkala = new QTimer(this);
    TiSkala->setObjectName(QStringLiteral("TiSkala"));
    PopupMenu1 = new QMenu(host);
    QAction *wrzobszar1 = PopupMenu1->addAction(QStringLiteral("Twórz obszar"));
    wrzobszar1->setObjectName(QStringLiteral("wrzobszar1"));

    connect(sbSkalaMinus, &QToolButton::clicked, this, [this] { m_logika.SkalaMinus(); });
    connect(sbSkalaPlus, &QToolButton::clicked, this, [this] { m_logika.SkalaPlus(); });
    connect(sbSkala, &QSlider::valueChanged, this, [this] { m_logika.ZmianaPaska(); });
    // toggled answers to changes from code as well as clicks, which is why zwolnijZaznaczenie has
    // to block it.
    connect(SBSel, &QToolButton::toggled, this, [this](bool d) {
        m_logika.UstawZaznaczanie(d);
        if (Pole)
            Pole->update();
    });
    connect(sbPokAll, &QToolButton::clicked, this, [this] { m_logika.PokazCalosc(); });
    connect(wrzobszar1, &QAction::triggered, this, [this] { m_logika.TworzObszar(); });
    // Ties a button to a source number and a satellite flag. clicked is not sent by setChecked, so
    // the loop cannot set off the other buttons' handlers. A click on the button that is already
    // down would let it up; the loop presses it again, so the source in use stays marked. The
    // values are captured by copy because the handler outlives this call.
    const auto zrodlo = [this](QToolButton *b, int z, int sat) {
        connect(b, &QToolButton::clicked, this, [this, b, z, sat] {
            for (QToolButton *inny : {sbMC, sbGG, sbGS})
                inny->setChecked(inny == b);
            m_logika.ZrodloMapy(z, sat);
            OdswiezPrzyciski();
        });
    };
    zrodlo(sbMC, 2, 0);
    zrodlo(sbGG, 3, 0);
    zrodlo(sbGS, 3, 1);
    connect(sbObs, &QToolButton::clicked, this, [this] { sbObsClick(); });
    connect(sbAdr, &QToolButton::clicked, this, [this] { m_logika.SzukajAdresu(); });
    connect(TiSkala, &QTimer::timeout, this, [this] { TiSkalaTimer(); });

    auto &o = m_logika.okno;
    o.rozmiarPola = [this] { return Pole ? Pole->size() : QSize(400, 300); };
    o.odswiezPole = [this] {
        if (Pole)
            Pole->update();
    };
    o.ustawPasek = [this](int poziom) {
        // a move by the program: the bar's own signal reaches the logic with the buttons off
        sbSkala->setValue(poziom);
    };
    o.wlaczZoom = [this](bool w) {
        sbSkalaMinus->setEnabled(w);
        sbSkalaPlus->setEnabled(w);
        sbSkala->setEnabled(w);
    };
    o.ulozPrzyciski = [this] { UlozPrzyciski(); };
    o.odswiezPrzyciski = [this] { OdswiezPrzyciski(); };
    o.zwolnijZaznaczenie = [this] {
        // The logic itself asks for this release; unblocked, the button would call
        // UstawZaznaczanie(false) back into it.
        const QSignalBlocker b(SBSel);
        SBSel->setChecked(false);
    };
    // Called last, when the controls and the callbacks it may use are in place.
    m_logika.Utworz();
}

TOMapaWektorowa_Mapa::~TOMapaWektorowa_Mapa()
{
    // Pole has to be null or still alive at this point, since the filter is taken off through it.
    if (Pole)
        Pole->removeEventFilter(this);
    m_logika.PrzywrocZrodloMapy();
}

void TOMapaWektorowa_Mapa::Osadz()
{
    if (!Pole)
        return;
    // The logic is set up before the filter goes in, so no event of Pole is passed to it earlier.
    // A repeated call does no harm to the filter: Qt keeps one entry per filter object.
    m_logika.Osadz();
    Pole->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the cursor and position
    // would not follow a free pointer.
    Pole->setMouseTracking(true);
    Pole->setContextMenuPolicy(Qt::DefaultContextMenu);
    UlozPrzyciski();
    TiSkala->start(300);
}

// Stacks the controls down the right edge of Pole. It runs at Osadz, at each resize of Pole and
// when the logic asks.
void TOMapaWektorowa_Mapa::UlozPrzyciski()
{
    if (!Pole)
        return;
    // Pole and the buttons may have different parents, so both origins are taken in window
    // coordinates and subtracted: Pole at (110, 50) and the buttons' parent at (10, 20) give (100,
    // 30). mapTo needs that window to be an ancestor of both.
    const QPoint lg = Pole->parentWidget() && sbPokAll->parentWidget()
                              ? Pole->mapTo(sbPokAll->window(), QPoint(0, 0))
                                        - sbPokAll->parentWidget()->mapTo(sbPokAll->window(), QPoint(0, 0))
                              : Pole->pos();
    // With that origin, a Pole 600 wide and a button 20 wide, x is 100 + 600 - 20 - 3 = 677.
    const int x = lg.x() + Pole->width() - sbPokAll->width() - 3;
    int y = lg.y() + 5;
    sbPokAll->move(x, y);
    for (QWidget *w : {static_cast<QWidget *>(SBSel), static_cast<QWidget *>(sbSkalaMinus),
                       static_cast<QWidget *>(sbSkalaPlus), static_cast<QWidget *>(sbSkala)}) {
        // One button side of 20 and a gap of 1. From y 35 the four go to 56, 77, 98 and 119.
        y += 21;
        w->move(x, y);
    }
    // The slider is taller than a button, so the column goes on from its real lower edge: 119 +
    // 110 + 3 = 232.
    y = sbSkala->y() + sbSkala->height() + 3;
    sbMC->move(x, y);
    sbGG->move(x, y += 21);
    sbGS->move(x, y += 21);
    sbObs->move(x, y += 23);
    sbAdr->move(x, y += 21);
    for (QWidget *w : {static_cast<QWidget *>(sbPokAll), static_cast<QWidget *>(SBSel),
                       static_cast<QWidget *>(sbSkalaMinus), static_cast<QWidget *>(sbSkalaPlus),
                       static_cast<QWidget *>(sbSkala), static_cast<QWidget *>(sbMC),
                       static_cast<QWidget *>(sbGG), static_cast<QWidget *>(sbGS),
                       static_cast<QWidget *>(sbObs), static_cast<QWidget *>(sbAdr)}) {
        // Raised so that Pole does not cover them where they share a parent; show is needed
        // because a child made after its parent was shown stays hidden.
        w->raise();
        w->show();
    }
}

void TOMapaWektorowa_Mapa::OdswiezPrzyciski()
{
    // Asked anew at each refresh, so the button follows a change in availability.
    sbAdr->setEnabled(TMapaWektorowa_MapaLogika::AdresDostepny());
    for (QToolButton *b : {SBSel, sbSkalaMinus, sbSkalaPlus, sbPokAll, sbMC, sbGG, sbGS, sbObs, sbAdr})
        b->update();
    sbSkala->update();
}

void TOMapaWektorowa_Mapa::TiSkalaTimer()
{
    // A hidden form skips the tick; with no Forma set the tick goes on.
    if (Forma && !Forma->isVisible())
        return;
    m_logika.Tick(sbSkala->value());
}

void TOMapaWektorowa_Mapa::sbObsClick()
{
    TOMWMOpcjeObs d(m_host);
    d.cbObszary->setChecked(m_logika.PokazObszary);
    d.cbStrefy->setChecked(m_logika.PokazStrefy);
    d.cbObszaryS->setChecked(m_logika.PokazStale);
    d.cbObszaryClick();
    d.Obszary = &m_logika.Obszary();
    // The size has to be settled before the move, which uses the width: a button at x 700 and a
    // dialog 160 wide give x 620, centred on the button's left edge and just below it.
    d.adjustSize();
    const QPoint g = sbObs->mapToGlobal(QPoint(0, 0));
    d.move(g.x() - d.width() / 2, g.y() + 21);
    // A set PokazOpcjeObszarow shows the dialog in place of exec. It has to return with the boxes
    // in their final state, as they are read straight after; how the dialog was closed is not
    // looked at.
    if (PokazOpcjeObszarow)
        PokazOpcjeObszarow(d);
    else
        d.exec();
    m_logika.PokazObszary = d.cbObszary->isChecked();
    m_logika.PokazStrefy = d.cbStrefy->isChecked();
    m_logika.PokazStale = d.cbObszaryS->isChecked();
    m_logika.PoZmianieOpcjiObszarow();
}

// Called from the Paint event of Pole, the time when a QPainter may be opened on a widget.
void TOMapaWektorowa_Mapa::maluj()
{
    QPainter p(Pole);
    if (m_logika.Wleczenie()) {
        // While dragging, the clean picture is drawn shifted and the uncovered part has to be
        // filled: an offset of (30, 0) leaves columns 0 to 29 white.
        p.fillRect(Pole->rect(), Qt::white);
        p.drawImage(m_logika.PrzesuniecieWleczenia(), m_logika.CzystaMapa);
    } else {
        p.drawImage(0, 0, m_logika.Bitmapa);
    }
    const QRect r = m_logika.RamkaNaPolu();
    if (!r.isNull()) {
        // the selection shows in both light and dark map parts
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(r);
    }
}

// Returning true keeps an event from Pole: that holds for paint, wheel and context menu, which are
// dealt with here in full. Mouse and resize events return false, so the widget still gets them.
bool TOMapaWektorowa_Mapa::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt != Pole)
        return QObject::eventFilter(obiekt, zdarzenie);
    switch (zdarzenie->type()) {
    case QEvent::Paint:
        maluj();
        return true;
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(zdarzenie);
        // Read before MapaMouseDown, which may end the drawing mode. Each press sets the flag
        // anew, so an old cancel does not block a later menu.
        m_anulowanoObszar = m_logika.TrybObszaru && e->button() != Qt::LeftButton;
        MapaMouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
        return false;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(zdarzenie);
        if (!m_logika.Zaznaczanie())
            Pole->setCursor(Qt::OpenHandCursor);
        MapaMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(zdarzenie);
        MapaMouseUp(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
        return false;
    }
    case QEvent::Wheel: {
        auto *e = static_cast<QWheelEvent *>(zdarzenie);
        const QPoint p = e->position().toPoint();
        // A negative delta such as -120, the wheel turned towards the user, gives U; anything
        // else, zero included, gives D.
        ObslugaKolka(e->angleDelta().y() < 0 ? u'U' : u'D', p.x(), p.y());
        return true;
    }
    case QEvent::ContextMenu: {
        // a right click that ended an area drawing opens no menu
        if (m_anulowanoObszar) {
            // Used up by one menu request.
            m_anulowanoObszar = false;
            return true;
        }
        PopupMenu1->popup(static_cast<QContextMenuEvent *>(zdarzenie)->globalPos());
        return true;
    }
    case QEvent::Resize:
        // Pole already has its new size when the event arrives, so the column lands on the new
        // right edge.
        UlozPrzyciski();
        return false;
    default:
        return false;
    }
}
