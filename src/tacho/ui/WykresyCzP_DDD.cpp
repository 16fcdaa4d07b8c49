/*
 * Turns a day's activity changes into model points and draws them as blocks on that day's chart
 * inside a scroll box. FillDayChart builds or reuses a panel, stores the points in m_dni and has
 * rysujBloki draw them; hover, click and annotation then read the same list, where points 2k and
 * 2k + 1 are block k. Mouse and wheel events arrive through eventFilter, while the menu acts on
 * the chart last stored in m_zapamietany. Places on screen are mapped through the chart's first
 * series, so one has to exist before a point can be placed.
 */
#include "tacho/ui/WykresyCzP_DDD.h"

#include "core/RoboczeDaty.h"
#include "shell/ui/ChartPanel.h"
#include "tacho/ddd_types.h"

#include <QAreaSeries>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace wczp = WykresyCzP_DDD;

namespace {

// The left axis: the highest block (driving, 40) just under the plot's top, its labels hidden
// (the heights only tell the activities apart).
constexpr double kWysokoscOsi = 42;

// An area series' z order: over the grid and the axes, under the captions and the hover box.
constexpr qreal kPoziomSerii = 4;

} // namespace

// --- TBlokiWykresu -------------------------------------------------------------------------------

TBlokiWykresu::TBlokiWykresu(QChart *wykres, QValueAxis *osX, QValueAxis *osY)
    : QGraphicsObject(wykres)
    , m_wykres(wykres)
    , m_osX(osX)
    , m_osY(osY)
{
    setZValue(kPoziomSerii);
    // The layout may set the plot area after this item is made, so its size is taken again at each
    // change; the direct call below covers a plot that is already laid out.
    connect(wykres, &QChart::plotAreaChanged, this, [this] { dopasuj(); });
    // a zoom or a scroll moves the blocks over the same plot
    connect(osX, &QValueAxis::rangeChanged, this, [this] { update(); });
    connect(osY, &QValueAxis::rangeChanged, this, [this] { update(); });
    dopasuj();
}

void TBlokiWykresu::UstawBloki(std::vector<TBlok> bloki)
{
    // Only the contents change here, not the item's bounds, so a repaint is enough.
    m_bloki = std::move(bloki);
    update();
}

void TBlokiWykresu::dopasuj()
{
    const QRectF obszar = m_wykres->plotArea();
    // Has to come before m_rozmiar changes: boundingRect() returns that size, and the scene must
    // learn of the old bounds first or it keeps a stale index and leaves traces on screen.
    prepareGeometryChange();
    m_rozmiar = obszar.size();
    // The item's origin sits at the plot's top left, which lets miejsce() count from 0, 0.
    setPos(obszar.topLeft());
}

QPointF TBlokiWykresu::miejsce(double x, double y) const
{
    // the chart's own mapping of a value into its plot
    const qreal rx = m_osX->max() - m_osX->min(), ry = m_osY->max() - m_osY->min();
    // An axis with an empty range gets the scale 0 instead of a division by zero. With a plot of
    // 800 x 420 and the ranges 0..1 and 0..42, the value (0.5, 21) lands at (400, 210); y is
    // subtracted from the height because screen y grows downwards.
    const qreal dx = rx > 0 ? m_rozmiar.width() / rx : 0;
    const qreal dy = ry > 0 ? m_rozmiar.height() / ry : 0;
    return QPointF((x - m_osX->min()) * dx, m_rozmiar.height() - (y - m_osY->min()) * dy);
}

QPolygonF TBlokiWykresu::Obrys(qsizetype k) const
{
    if (k < 0 || k >= qsizetype(m_bloki.size()))
        return {};
    const TBlok &b = m_bloki[std::size_t(k)];
    const QPointF a = miejsce(b.Od, b.Wysokosc);
    const QPointF z = miejsce(b.Do, b.Wysokosc);
    // The feet stand on the plot's bottom edge whatever the left axis shows, so a vertical zoom
    // does not lift them.
    const qreal dol = m_rozmiar.height();
    return QPolygonF({a, z, QPointF(z.x(), dol), QPointF(a.x(), dol)});
}

QRectF TBlokiWykresu::boundingRect() const
{
    // what lies outside the plot is clipped
    return QRectF(QPointF(0, 0), m_rozmiar);
}

void TBlokiWykresu::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Nothing can be drawn before the chart has given the plot a size.
    if (m_rozmiar.isEmpty())
        return;
    painter->save();
    painter->setClipRect(boundingRect());
    for (qsizetype k = 0; k < qsizetype(m_bloki.size()); ++k) {
        // Obrys() returns an empty polygon for an index out of range; the loop's bounds guarantee
        // the four corners read below.
        const QPolygonF o = Obrys(k);
        // drawn as the path an area series closes: along the top, then the feet
        QPainterPath sciezka(o[0]);
        sciezka.lineTo(o[1]);
        sciezka.lineTo(o[2]);
        sciezka.lineTo(o[3]);
        sciezka.closeSubpath();
        const QColor &kolor = m_bloki[std::size_t(k)].Kolor;
        // The same edge as the area series get in rysujBloki(): the two ways of drawing have to be
        // changed together to keep looking alike.
        painter->setPen(QPen(kolor.darker(140), 1));
        painter->setBrush(kolor);
        painter->drawPath(sciezka);
    }
    // Takes back the clip, pen and brush set above, so they do not leak into what is painted next.
    painter->restore();
}

// --- TWykresyCzP_DDD -----------------------------------------------------------------------------

TWykresyCzP_DDD::TWykresyCzP_DDD(QScrollArea *chartsPanel, TRysowanie rysowanie)
    : QObject(chartsPanel)
    , m_chartsPanel(chartsPanel)
    , m_rysowanie(rysowanie)
    , m_legenda(WykresyCzP_DDD::Legenda(TKoloryCzP_DDD{}))
{
    // The scroll box owns its widget, including one created here, and the day panels become that
    // widget's children.
    m_tresc = chartsPanel->widget();
    if (!m_tresc) {
        m_tresc = new QWidget();
        chartsPanel->setWidget(m_tresc);
    }
    // The viewport's filter serves the wheel and the resizing of the box; the charts' viewports
    // get the same filter in FillDayChart().
    chartsPanel->viewport()->installEventFilter(this);

    chartMenu = new QMenu(chartsPanel);
    Zoom2Mit = chartMenu->addAction(QStringLiteral("Zoom x2"));
    Zoom4Mit = chartMenu->addAction(QStringLiteral("Zoom x4"));
    Zoom8Mit = chartMenu->addAction(QStringLiteral("Zoom x8"));
    BackZoomMit = chartMenu->addAction(QStringLiteral("Cofnij"));
    ResetZoomMit = chartMenu->addAction(QStringLiteral("Resetuj"));
    // The argument is a zoom level and not a factor: levels 1, 2 and 3 stand for x2, x4 and x8,
    // and 0 resets.
    connect(Zoom2Mit, &QAction::triggered, this, [this] { zoom(1); });
    connect(Zoom4Mit, &QAction::triggered, this, [this] { zoom(2); });
    connect(Zoom8Mit, &QAction::triggered, this, [this] { zoom(3); });
    connect(ResetZoomMit, &QAction::triggered, this, [this] { zoom(0); });
    // m_zapamietany is cleared whenever its panel is deleted, so the null check is enough here.
    connect(BackZoomMit, &QAction::triggered, this, [this] {
        if (m_zapamietany)
            m_zapamietany->CofnijZoom();
    });
}

// The panels are not deleted here, they belong to m_tresc. The connections made with this object
// as their context and its event filter end with it.
TWykresyCzP_DDD::~TWykresyCzP_DDD() = default;

TOChartPanel *TWykresyCzP_DDD::Panel(int indeks) const
{
    // Also null for an index inside the list whose day was never filled. The other getters go
    // through this check before they index m_dni.
    return indeks >= 0 && indeks < LiczbaDni() ? m_dni[std::size_t(indeks)].panel : nullptr;
}

TVelmoChart *TWykresyCzP_DDD::Wykres(int indeks) const
{
    TOChartPanel *p = Panel(indeks);
    return p ? p->Wykres : nullptr;
}

const std::vector<wczp::TPunkt> &TWykresyCzP_DDD::Punkty(int indeks) const
{
    // A static empty list, so that the returned reference stays valid when there is no such day.
    static const std::vector<wczp::TPunkt> brak;
    return Panel(indeks) ? m_dni[std::size_t(indeks)].punkty : brak;
}

QGraphicsSimpleTextItem *TWykresyCzP_DDD::Tytul(int indeks) const
{
    return Panel(indeks) ? m_dni[std::size_t(indeks)].tytul : nullptr;
}

TBlokiWykresu *TWykresyCzP_DDD::Bloki(int indeks) const
{
    return Panel(indeks) ? m_dni[std::size_t(indeks)].bloki : nullptr;
}

TWykresyCzP_DDD::TDzien *TWykresyCzP_DDD::dzien(const TVelmoChart *wykres)
{
    // Charts are compared by address alone; a null chart would otherwise have to be told apart
    // from a day without a panel.
    if (!wykres)
        return nullptr;
    for (TDzien &d : m_dni)
        if (d.panel && d.panel->Wykres == wykres)
            return &d;
    return nullptr;
}

void TWykresyCzP_DDD::Wyczysc()
{
    for (TDzien &d : m_dni)
        delete d.panel;
    m_dni.clear();
    // The remembered chart went with its panel, and a menu action would otherwise reach a deleted
    // object.
    m_zapamietany = nullptr;
    dopasujTresc();
}

void TWykresyCzP_DDD::FillDayChart(int indeks, const TCardActivityDailyRecord &dzien,
                                   const TSumy &sumy, bool reuse)
{
    // Both overloads meet in the one below; this one only turns the card record into its date and
    // list of changes.
    FillDayChart(indeks, dzien.RecordDate, wczp::Zmiany(dzien), sumy, reuse);
}

void TWykresyCzP_DDD::FillDayChart(int indeks, TDateTime data,
                                   const std::vector<wczp::TZmiana> &zmiany, const TSumy &sumy,
                                   bool reuse)
{
    if (indeks < 0)
        return;
    // With reuse the date and the totals passed in are not read.
    if (reuse) {
        if (!Panel(indeks))
            return;
    } else {
        // Days may come in any order: filling index 3 first leaves entries 0 to 2 without panels.
        // The resize can move the entries, so the reference is taken after it.
        if (indeks >= LiczbaDni())
            m_dni.resize(std::size_t(indeks) + 1);
        TDzien &d = m_dni[std::size_t(indeks)];
        // Must happen before the delete below, while the old panel can still be asked for its
        // chart.
        if (d.panel && m_zapamietany == d.panel->Wykres)
            m_zapamietany = nullptr;
        delete d.panel; // a day filled twice without "Wyznacz" between gets a fresh panel
        // The old block item was a child of the deleted chart, so this pointer no longer leads
        // anywhere.
        d.bloki = nullptr;

        auto *panel = new TOChartPanel(m_tresc);
        // A viewport 900 wide gives a panel of 800, and day 2 starts at 620, 10 below the end of
        // day 1. The width is taken once: a later resize of the box does not change it.
        panel->setGeometry(kLewa, indeks * kOdstep,
                           std::max(m_chartsPanel->viewport()->width() - 2 * kLewa, 100),
                           kWysokosc);
        panel->UlozElementy();
        d.panel = panel;
        TVelmoChart *w = panel->Wykres;
        QChart *c = w->chart();
        // The top margin keeps a strip free above the plot, where the title is placed below.
        c->setMargins(QMargins(0, 38, 20, 2));
        w->OsLewa()->setRange(0, kWysokoscOsi);
        w->OsLewa()->setLabelsVisible(false);
        w->OsLewa()->setTickCount(2);
        // The bottom axis counts in fractions of a day, from 0 to 1.
        w->UstawZakres(0, 1);
        // times of day, the day's end as 24:00
        w->OsDolna()->UstawEtykiety([](double wartosc, double) {
            // Rounded, because a product such as 359.9999 would lose a minute if it were cut to an
            // integer; 0.25 of a day gives minute 360.
            return ddd::MinutesToText(int(std::lround(wartosc * wczp::kMinutDoby)));
        });

        d.tytul = new QGraphicsSimpleTextItem(c);
        QFont f = d.tytul->font();
        f.setBold(true);
        d.tytul->setFont(f);
        d.tytul->setBrush(Qt::black);
        d.tytul->setText(QString::fromLatin1(Robocze::DataTekst(data)));
        d.tytul->setPos(20, 18);
        // Above the blocks, which lie at kPoziomSerii.
        d.tytul->setZValue(10);
        w->DodajNapis(wczp::TekstSum(sumy.Jazda, sumy.Praca, sumy.Odpoczynek, sumy.Dostepnosc));
        if (m_rysowanie == TRysowanie::Wielokaty)
            d.bloki = new TBlokiWykresu(c, w->OsDolna(), w->OsLewa());

        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &gdzie) {
            // Comes before popup(), which returns at once: the actions run later and find their
            // chart in m_zapamietany.
            PrzygotujMenu(w);
            chartMenu->popup(w->mapToGlobal(gdzie));
        });
        // Without tracking, move events come only while a button is held, and the hover annotation
        // needs them without one.
        w->viewport()->setMouseTracking(true);
        // A graphics view receives its mouse events on the viewport, so that is what the filter
        // watches and compares with.
        w->viewport()->installEventFilter(this);
        panel->show();
    }
    TDzien &d = m_dni[std::size_t(indeks)];
    // The points are rebuilt before drawing, since rysujBloki() reads them from the day's entry.
    // The legend in force now decides the colours.
    d.punkty = wczp::PunktyDnia(zmiany, m_legenda);
    rysujBloki(d);
    dopasujTresc();
}

void TWykresyCzP_DDD::rysujBloki(TDzien &d)
{
    TVelmoChart *w = d.panel->Wykres;
    // The annotation may describe a block that is about to disappear, so it is hidden first.
    w->Dymek->UstawAktywny(false);
    w->Dymek->UkryjWskaznik();
    // The chart owns its series and deletes them here, which is why nothing keeps pointers to
    // them.
    w->chart()->removeAllSeries();
    if (d.bloki) {
        std::vector<TBlokiWykresu::TBlok> bloki;
        bloki.reserve(std::size_t(wczp::LiczbaBlokow(d.punkty)));
        QList<QPointF> punkty;
        punkty.reserve(qsizetype(d.punkty.size()));
        for (qsizetype k = 0; k < wczp::LiczbaBlokow(d.punkty); ++k) {
            const wczp::TPunkt &a = d.punkty[std::size_t(2 * k)];
            const wczp::TPunkt &b = d.punkty[std::size_t(2 * k + 1)];
            // Height and colour come from the block's first point; the second supplies its end.
            bloki.push_back({a.X(), b.X(), double(a.Wysokosc), velmo::toQColor(a.Kolor)});
            punkty << QPointF(a.X(), a.Wysokosc) << QPointF(b.X(), b.Wysokosc);
        }
        d.bloki->UstawBloki(std::move(bloki));
        // the hidden line the chart zooms and maps by; a day without blocks has none, like a
        // day without areas
        if (!punkty.isEmpty()) {
            // Without this line PolozeniePunktu() and klik() would have no series to map through,
            // and clicks and annotations would stop working.
            auto *nosna = new QLineSeries();
            nosna->replace(punkty);
            nosna->setVisible(false);
            w->DodajSerie(nosna);
        }
        return;
    }
    for (qsizetype k = 0; k < wczp::LiczbaBlokow(d.punkty); ++k) {
        const wczp::TPunkt &a = d.punkty[std::size_t(2 * k)];
        const wczp::TPunkt &b = d.punkty[std::size_t(2 * k + 1)];
        auto *gora = new QLineSeries();
        gora->append(a.X(), a.Wysokosc);
        gora->append(b.X(), b.Wysokosc);
        auto *blok = new QAreaSeries(gora);
        // An area series does not own its upper line; as its child the line is deleted together
        // with it.
        gora->setParent(blok);
        const QColor kolor = velmo::toQColor(a.Kolor);
        blok->setBrush(kolor);
        blok->setPen(QPen(kolor.darker(140), 1));
        w->DodajSerieObszaru(blok);
    }
}

QPointF TWykresyCzP_DDD::PolozeniePunktu(TVelmoChart *wykres, qsizetype punkt) const
{
    const TDzien *d = nullptr;
    for (const TDzien &z : m_dni)
        if (wykres && z.panel && z.panel->Wykres == wykres)
            d = &z;
    // Both a point and a series are needed for mapping; without them the result is 0, 0, which
    // callers can't tell from a real place.
    if (!d || punkt < 0 || punkt >= qsizetype(d->punkty.size())
        || wykres->chart()->series().isEmpty())
        return {};
    const wczp::TPunkt &p = d->punkty[std::size_t(punkt)];
    return wykres->chart()->mapToPosition(QPointF(p.X(), p.Wysokosc),
                                          wykres->chart()->series().first());
}

void TWykresyCzP_DDD::ShowAnnotation(TVelmoChart *wykres, qsizetype punkt)
{
    TDzien *d = dzien(wykres);
    if (!d || punkt < 0 || punkt >= qsizetype(d->punkty.size()))
        return;
    // Points 4 and 5 both lead to 4, the start of block 2, so the box is centred over the block
    // whichever end is shown.
    const qsizetype b = wczp::PoczatekBloku(punkt);
    if (b + 1 >= qsizetype(d->punkty.size()))
        return;
    const QString tekst = wczp::TekstAdnotacji(d->punkty, punkt, m_legenda);
    // measured in the font the box draws with
    const int szerokosc = QFontMetrics(QFont()).horizontalAdvance(tekst);
    const QRect r = wczp::ProstokatAdnotacji(int(std::lround(PolozeniePunktu(wykres, b).x())),
                                             int(std::lround(PolozeniePunktu(wykres, b + 1).x())),
                                             szerokosc);
    TDymek *dymek = wykres->Dymek;
    dymek->UstawTekst(tekst);
    dymek->UstawRozmiar(r.width(), r.height());
    dymek->UstawPolozenie(r.left(), r.top());
    dymek->UstawAktywny(true);
    // The callout goes to the point asked for, while the box above was placed from both ends of
    // the block.
    dymek->PokazWskaznik(PolozeniePunktu(wykres, punkt));
}

void TWykresyCzP_DDD::PokazNajblizszy(TVelmoChart *wykres, QPoint mysz)
{
    TDzien *d = dzien(wykres);
    if (!d || d->punkty.empty())
        return;
    // Distances are compared in screen places: in axis values, a day 1 wide and heights up to 42
    // would make the vertical distance outweigh the rest.
    std::vector<QPointF> ekranowe;
    ekranowe.reserve(d->punkty.size());
    for (qsizetype i = 0; i < qsizetype(d->punkty.size()); ++i)
        ekranowe.push_back(PolozeniePunktu(wykres, i));
    // From the viewport through the scene into the chart, the same coordinates PolozeniePunktu()
    // answers in.
    const QPointF m = wykres->chart()->mapFromScene(wykres->mapToScene(mysz));
    const qsizetype n = wczp::NajblizszyPunkt(ekranowe, m);
    if (n >= 0)
        ShowAnnotation(wykres, n);
}

void TWykresyCzP_DDD::klik(TDzien &d, QPoint mysz)
{
    TVelmoChart *w = d.panel->Wykres;
    if (w->chart()->series().isEmpty())
        return;
    // The mouse is turned into axis values, so the test against the blocks holds at any zoom.
    const QPointF v = w->chart()->mapToValue(w->chart()->mapFromScene(w->mapToScene(mysz)),
                                             w->chart()->series().first());
    for (qsizetype k = 0; k < wczp::LiczbaBlokow(d.punkty); ++k) {
        const wczp::TPunkt &a = d.punkty[std::size_t(2 * k)];
        const wczp::TPunkt &b = d.punkty[std::size_t(2 * k + 1)];
        // The bounds are inclusive, so on an edge shared by two blocks the earlier one is found
        // first and wins.
        if (v.x() >= a.X() && v.x() <= b.X() && v.y() >= 0 && v.y() <= a.Wysokosc) {
            // In a block from 0.25 to 0.5 a click at 0.3 is 0.05 from the start and 0.2 from the
            // end, so the start is shown; a tie goes to the start as well.
            ShowAnnotation(w, v.x() - a.X() <= b.X() - v.x() ? 2 * k : 2 * k + 1);
            return;
        }
    }
}

void TWykresyCzP_DDD::PrzygotujMenu(TVelmoChart *wykres)
{
    m_zapamietany = wykres;
    // A null chart is allowed and leaves the action disabled.
    BackZoomMit->setEnabled(wykres && wykres->MoznaCofnacZoom());
}

void TWykresyCzP_DDD::zoom(int poziom)
{
    // Acts only on a chart that still belongs to one of the days.
    if (m_zapamietany && dzien(m_zapamietany))
        m_zapamietany->UstawPoziomZoomu(poziom, 0);
}

void TWykresyCzP_DDD::dopasujTresc()
{
    int dol = 0, prawa = 0;
    for (const TDzien &d : m_dni)
        if (d.panel) {
            // QRect::bottom() is the last row inside, hence the + 1: a panel at 620 with height
            // 300 has its bottom at 919 and needs 920. With no panels the content's height becomes
            // 0.
            dol = std::max(dol, d.panel->geometry().bottom() + 1);
            prawa = std::max(prawa, d.panel->geometry().right() + 1);
        }
    m_tresc->resize(std::max(m_chartsPanel->viewport()->width(), prawa), dol);
}

bool TWykresyCzP_DDD::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::Wheel) {
        // over the scroll box or over one of its charts: the box scrolls
        auto *k = static_cast<QWheelEvent *>(zdarzenie);
        QScrollBar *s = m_chartsPanel->verticalScrollBar();
        s->setValue(wczp::PozycjaPoKolku(s->value(), k->angleDelta().y()));
        // The event ends here, so neither the chart nor the box handles the same turn of the wheel
        // a second time.
        return true;
    }
    if (zdarzenie->type() == QEvent::Resize && obiekt == m_chartsPanel->viewport())
        dopasujTresc(); // a vertical scroll bar showing adds no horizontal one
    // a click (a press and release without a drag: a drag is the chart's rubber band, which
    // keeps the press from the series) shows the annotation of the nearer point of the block
    // under the mouse
    if (zdarzenie->type() == QEvent::MouseButtonPress
        || zdarzenie->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(zdarzenie);
        // Press and release are compared by the sum of both shifts: 2 and 1 make 3, still a click,
        // while 2 and 2 make 4, already a drag.
        if (m->button() == Qt::LeftButton) {
            if (zdarzenie->type() == QEvent::MouseButtonPress)
                m_wcisniecie = m->position().toPoint();
            else if ((m->position().toPoint() - m_wcisniecie).manhattanLength() < 4)
                for (TDzien &d : m_dni)
                    if (d.panel && d.panel->Wykres->viewport() == obiekt) {
                        klik(d, m->position().toPoint());
                        break;
                    }
        }
    }
    if (zdarzenie->type() == QEvent::MouseMove) {
        // While the left button is held the user is dragging the rubber band, and the annotation
        // stays as it is.
        auto *m = static_cast<QMouseEvent *>(zdarzenie);
        if (!(m->buttons() & Qt::LeftButton))
            for (TDzien &d : m_dni)
                if (d.panel && d.panel->Wykres->viewport() == obiekt) {
                    PokazNajblizszy(d.panel->Wykres, m->position().toPoint());
                    break;
                }
    }
    // Mouse events are only observed: the base returns false, so they go on to the chart and its
    // own zooming.
    return QObject::eventFilter(obiekt, zdarzenie);
}
