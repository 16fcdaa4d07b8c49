/*
 * Draws time charts that can be zoomed by buttons or mouse, undone step by step and scrolled. The
 * series keep their full data; just before a paint the chart has them choose the points to draw
 * for the current range and plot width. Button clicks pass through UstawPoziomZoomu, which raises
 * ZoomProgramu so that the panel's Zoom handler can tell them from mouse zooms. The time axis and
 * the scroll bar follow each other, with a flag that stops the echo.
 */
#include "shell/ui/ChartPanel.h"

#include "core/Logi.h"
#include "platform/ProgramFolder.h"

#include <QAreaSeries>
#include <QFile>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The scroll bar counts the full range in this many steps.
constexpr int kKrokiSuwaka = 10000;
// Labels of the time axis keep at least this far apart (an "hh:mm" is some 35 pixels).
constexpr double kOdstepEtykiet = 64;

} // namespace

// --- TSeriaWykresu -------------------------------------------------------------------------------

TSeriaWykresu::TSeriaWykresu(QObject *parent)
    : QLineSeries(parent)
{}

// Whether x never falls is worked out once here, because OdswiezRysowane may thin out the points
// only of a series in ascending order.
void TSeriaWykresu::UstawDane(QList<QPointF> punkty)
{
    m_dane = std::move(punkty);
    m_rosnace = ChartPanel::XRosnace(m_dane);
    m_nieaktualna = true;
    m_calosc = false;
    // the old drawn points go at once: a zoom before the next paint then has nothing stale to
    // lay out
    if (count() > 0)
        clear();
    // the chart works the drawn points out when it paints next
    if (QChart *c = chart()) {
        if (c->scene()) {
            for (QGraphicsView *v : c->scene()->views())
                v->viewport()->update();
        }
    }
}

void TSeriaWykresu::DodajDane(double x, double y)
{
    // Comparing with the last point is enough to keep the flag right. Once an x goes back the flag
    // stays false until UstawDane brings new data.
    if (!m_dane.isEmpty() && x < m_dane.last().x())
        m_rosnace = false;
    m_dane.append(QPointF(x, y));
    m_nieaktualna = true;
    m_calosc = false;
    if (QChart *c = chart(); c && c->scene()) {
        for (QGraphicsView *v : c->scene()->views())
            v->viewport()->update();
    }
}

void TSeriaWykresu::OdswiezRysowane(double min, double max, int kolumny)
{
    // Up to four points per pixel column the series is drawn whole: with 800 columns that means up
    // to 3200 points. Data out of order is drawn whole whatever its size.
    const bool wszystkie = !m_rosnace || m_dane.size() <= 4 * qsizetype(std::max(kolumny, 1));
    if (!m_nieaktualna) {
        // a series drawn whole does not change with the view; a reduced one only with it
        if (wszystkie && m_calosc)
            return;
        if (!wszystkie && !m_calosc && min == m_min && max == m_max && kolumny == m_kolumny)
            return;
    }
    m_nieaktualna = false;
    m_min = min;
    m_max = max;
    m_kolumny = kolumny;
    m_calosc = wszystkie;
    replace(wszystkie ? m_dane
                      : ChartPanel::PunktyDoRysowania(m_dane, m_rosnace, min, max, kolumny));
}

// --- TOsCzasu ------------------------------------------------------------------------------------

TOsCzasu::TOsCzasu(QChart *chart, QObject *parent)
    : QCategoryAxis(parent)
    , m_chart(chart)
    , m_przyrost(1.0 / 24.0)
    , m_etykieta(ChartPanel::EtykietaCzasu)
{
    // Puts each label at its tick's value; the default would centre it in the interval between two
    // ticks.
    setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    connect(this, &QValueAxis::rangeChanged, this, &TOsCzasu::Odswiez);
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF &obszar) {
        // only a new width changes the ticks
        if (std::fabs(obszar.width() - m_szerokosc) >= 1)
            Odswiez();
    });
}

void TOsCzasu::UstawPrzyrost(double przyrost)
{
    // The axis counts in days, so 1/24 is one hour; it replaces a zero, negative or NaN increment.
    m_przyrost = przyrost > 0 ? przyrost : 1.0 / 24.0;
    Odswiez();
}

void TOsCzasu::UstawEtykiety(std::function<QString(double, double)> etykieta)
{
    m_etykieta = etykieta ? std::move(etykieta) : ChartPanel::EtykietaCzasu;
    // Forgetting the old labels makes Odswiez see a difference and rebuild the categories.
    m_etykiety.clear();
    Odswiez();
}

// Works out ticks and labels for the current range and width, and touches the axis only when they
// differ from the last ones. The flag drops a call that arrives from a signal while the categories
// are being changed.
void TOsCzasu::Odswiez()
{
    if (m_odswiezanie)
        return;
    m_odswiezanie = true;
    const double od = min(), do_ = max();
    m_szerokosc = m_chart->plotArea().width();
    // before the first layout the plot has no width; a usual one stands in
    const double szerokosc = m_szerokosc >= 50 ? m_szerokosc : 600;
    const double krok = ChartPanel::KrokPodzialki(m_przyrost, do_ - od, szerokosc, kOdstepEtykiet);
    std::vector<double> podzialka = ChartPanel::Podzialka(od, do_, krok);
    QStringList etykiety;
    etykiety.reserve(qsizetype(podzialka.size()));
    for (const double t : podzialka) {
        // the axis wants every label once; a repeated text gets invisible spaces behind it
        QString e = m_etykieta(t, krok);
        while (etykiety.contains(e))
            e.append(QChar(0x200B));
        etykiety.append(e);
    }
    if (podzialka != m_podzialka || etykiety != m_etykiety) {
        for (const QString &e : categoriesLabels())
            remove(e);
        // The first category needs a start below its own tick. With ticks at 0.25 and 0.5 and a
        // step of 0.25 the axis starts at 0.
        setStartValue(podzialka.empty() ? od : podzialka.front() - krok);
        for (size_t i = 0; i < podzialka.size(); ++i)
            append(etykiety[qsizetype(i)], podzialka[i]);
        m_podzialka = std::move(podzialka);
        m_etykiety = std::move(etykiety);
    }
    m_odswiezanie = false;
}

// --- TDymek, TNapis ------------------------------------------------------------------------------

TDymek::TDymek(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setZValue(20);
    setVisible(false);
    // the callout's point is kept in the chart: a move changes the outline
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    setPos(50, 10);
}

void TDymek::UstawTekst(const QString &tekst)
{
    // The frame may be measured from the text, so the scene has to hear of the change while
    // boundingRect still gives the old area.
    prepareGeometryChange();
    m_tekst = tekst;
    update();
}

void TDymek::UstawRozmiar(int szerokosc, int wysokosc)
{
    prepareGeometryChange();
    // A zero in either dimension makes the size empty, and Ramka then measures the text instead.
    m_rozmiar = QSize(std::max(szerokosc, 0), std::max(wysokosc, 0));
    update();
}

void TDymek::PokazWskaznik(QPointF punkt)
{
    prepareGeometryChange();
    m_wskaznik = true;
    m_punkt = punkt;
    update();
}

void TDymek::UkryjWskaznik()
{
    prepareGeometryChange();
    m_wskaznik = false;
    update();
}

QVariant TDymek::itemChange(GraphicsItemChange zmiana, const QVariant &wartosc)
{
    // This notice comes before the item moves. The pointed-at place stays fixed in the chart, so a
    // move changes the outline in the item's own coordinates and not just its position.
    if (zmiana == ItemPositionChange && m_wskaznik)
        prepareGeometryChange();
    return QGraphicsItem::itemChange(zmiana, wartosc);
}

QRectF TDymek::Ramka() const
{
    if (!m_rozmiar.isEmpty())
        return QRectF(QPointF(0, 0), QSizeF(m_rozmiar));
    const QFontMetrics fm(m_font);
    const QStringList linie = m_tekst.split(u'\n');
    int szer = 0;
    for (const QString &l : linie)
        szer = std::max(szer, fm.horizontalAdvance(l));
    // The extra 12 and 8 are the margins of 6 and 4 on both sides that paint takes off again. Two
    // lines of height 15 give a frame 38 high.
    return QRectF(0, 0, szer + 12, fm.height() * linie.size() + 8);
}

QPainterPath TDymek::Obrys() const
{
    // Half a pixel inwards keeps a one-pixel outline within the frame and on whole pixels.
    const QRectF r = Ramka().adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath obrys;
    obrys.addRect(r);
    const QPointF q = m_punkt - pos();
    if (!m_wskaznik || r.contains(q))
        return obrys;
    // a wedge from the edge facing the point, its base kept inside that edge
    constexpr qreal kPolowaPodstawy = 6;
    QPointF a, b;
    // A point above or below the frame uses the top or bottom edge, even when it also lies to one
    // side; the side edges serve points level with the frame. For a frame 100 wide and a point at
    // x = 200, the middle of the base is clamped to 93.5 and the base runs from 87.5 to 99.5.
    if (q.y() < r.top() || q.y() > r.bottom()) {
        const qreal y = q.y() < r.top() ? r.top() : r.bottom();
        const qreal m = std::min(kPolowaPodstawy, r.width() / 2);
        const qreal x = std::clamp(q.x(), r.left() + m, r.right() - m);
        a = QPointF(x - m, y);
        b = QPointF(x + m, y);
    } else {
        const qreal x = q.x() < r.left() ? r.left() : r.right();
        const qreal m = std::min(kPolowaPodstawy, r.height() / 2);
        const qreal y = std::clamp(q.y(), r.top() + m, r.bottom() - m);
        a = QPointF(x, y - m);
        b = QPointF(x, y + m);
    }
    QPainterPath klin;
    klin.moveTo(a);
    klin.lineTo(q);
    klin.lineTo(b);
    klin.closeSubpath();
    // Uniting the two shapes removes the edge they share, so frame and wedge get one continuous
    // outline.
    return obrys.united(klin).simplified();
}

// Covers the frame and the tip of the wedge, with one pixel more for the pen. It has to hold
// whatever paint draws, or traces would stay behind when the callout moves.
QRectF TDymek::boundingRect() const
{
    QRectF r = Ramka();
    if (m_wskaznik)
        // (a rectangle of no size would be left out of the union)
        r = r.united(QRectF(m_punkt - pos() - QPointF(1, 1), QSizeF(2, 2)));
    return r.adjusted(-1, -1, 1, 1);
}

void TDymek::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r = Ramka();
    painter->setPen(QColor(120, 120, 120));
    painter->setBrush(QColor(255, 255, 240));
    if (m_wskaznik) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawPath(Obrys());
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter->drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->setFont(m_font);
    painter->setPen(Qt::black);
    // Text in a measured frame starts at the top left, while a frame of set size has it centred.
    const Qt::Alignment wyrownanie
            = m_rozmiar.isEmpty() ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter;
    painter->drawText(r.adjusted(6, 4, -6, -4), wyrownanie, m_tekst);
}

TNapis::TNapis(QGraphicsItem *parent)
    : QGraphicsTextItem(parent)
{
    setZValue(10);
    // Centring takes effect only when the text item has a width to centre within.
    setTextWidth(kSzerokosc);
    QTextOption o = document()->defaultTextOption();
    o.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(o);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

// A fixed box replaces the one computed from the text, so longer text does not enlarge the item;
// paint clips to the same box to keep to it.
QRectF TNapis::boundingRect() const
{
    return QRectF(0, 0, kSzerokosc, kWysokosc);
}

void TNapis::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // transparent and without a frame: only the text, kept inside the box
    painter->save();
    painter->setClipRect(boundingRect());
    QGraphicsTextItem::paint(painter, option, widget);
    painter->restore();
}

// --- TVelmoChart ---------------------------------------------------------------------------------

TVelmoChart::TVelmoChart(QWidget *owner)
    : QChartView(owner)
{
    QChart *c = chart();
    c->setBackgroundRoundness(0);
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setMargins(QMargins(0, 8, 0, 4));
    c->setBackgroundBrush(Qt::white);
    c->setAnimationOptions(QChart::NoAnimation);
    setRenderHint(QPainter::Antialiasing, false);

    m_osLewa = new QValueAxis(c);
    m_osDolna = new TOsCzasu(c, c);
    for (QAbstractAxis *os :
         {static_cast<QAbstractAxis *>(m_osLewa), static_cast<QAbstractAxis *>(m_osDolna)}) {
        os->setGridLineColor(QColor(225, 225, 225));
        os->setLinePenColor(QColor(128, 128, 128));
        os->setLabelsColor(QColor(40, 40, 40));
        QFont f = os->labelsFont();
        f.setPixelSize(11);
        os->setLabelsFont(f);
    }
    c->addAxis(m_osDolna, Qt::AlignBottom);
    c->addAxis(m_osLewa, Qt::AlignLeft);
    // One unit of the axis is a day, so 0 to 1 is a full day.
    m_osDolna->setRange(0, 1);

    Historia = TZoomHistory();
    TworzDymek();
    BezLimituZoomu = false;
    MaksPoziomZoomu = 3;
    PoziomZoomu = 0;

    connect(m_osDolna, &QValueAxis::rangeChanged, this, [this] { AktualizujSuwak(); });
}

TVelmoChart::~TVelmoChart() = default;

void TVelmoChart::TworzDymek()
{
    Dymek = new TDymek(chart());
    Dymek->UstawPolozenie(50, 10);
    Dymek->UstawAktywny(false);
}

void TVelmoChart::DodajSerie(QXYSeries *seria)
{
    // The series has to belong to the chart before an axis can be attached to it, hence this
    // order.
    chart()->addSeries(seria);
    seria->attachAxis(m_osDolna);
    seria->attachAxis(m_osLewa);
}

void TVelmoChart::DodajSerieObszaru(QAreaSeries *seria)
{
    chart()->addSeries(seria);
    seria->attachAxis(m_osDolna);
    seria->attachAxis(m_osLewa);
}

QXYSeries *TVelmoChart::PierwszaSeria() const
{
    const QList<QAbstractSeries *> serie = chart()->series();
    if (serie.isEmpty())
        return nullptr;
    // an area stands for its upper line
    if (auto *a = qobject_cast<QAreaSeries *>(serie.first()))
        return a->upperSeries();
    return qobject_cast<QXYSeries *>(serie.first());
}

qsizetype TVelmoChart::LiczbaPunktowPierwszejSerii() const
{
    const QXYSeries *s = PierwszaSeria();
    if (!s)
        return 0;
    // Counts the full data and not the drawn points, which may be a reduced selection. XPunktu
    // follows the same rule, so an index means the same point at any zoom.
    if (const auto *w = qobject_cast<const TSeriaWykresu *>(s))
        return w->LiczbaDanych();
    return s->count();
}

double TVelmoChart::XPunktu(qsizetype indeks) const
{
    const QXYSeries *s = PierwszaSeria();
    const qsizetype n = LiczbaPunktowPierwszejSerii();
    if (!s || n == 0)
        return 0;
    // An index outside the data falls to the nearest end: with 5 points, 9 becomes 4 and -1
    // becomes 0.
    indeks = std::clamp<qsizetype>(indeks, 0, n - 1);
    if (const auto *w = qobject_cast<const TSeriaWykresu *>(s))
        return w->Dane()[indeks].x();
    return s->at(indeks).x();
}

double TVelmoChart::ZakresOsiOd() const
{
    return m_osDolna->min();
}

double TVelmoChart::ZakresOsiDo() const
{
    return m_osDolna->max();
}

double TVelmoChart::PelnyZakresOd() const
{
    // While the chart is zoomed its axis shows just the window, so the full range comes from the
    // copy that zapamietajPelny made.
    return chart()->isZoomed() ? m_pelnyOd : ZakresOsiOd();
}

double TVelmoChart::PelnyZakresDo() const
{
    return chart()->isZoomed() ? m_pelnyDo : ZakresOsiDo();
}

void TVelmoChart::zapamietajPelny()
{
    // the chart keeps the range it returns to from its first zoom on; so does the scroll bar
    if (!chart()->isZoomed()) {
        m_pelnyOd = ZakresOsiOd();
        m_pelnyDo = ZakresOsiDo();
    }
}

void TVelmoChart::cofnijZoomWykresu()
{
    if (chart()->isZoomed())
        chart()->zoomReset();
}

void TVelmoChart::zoomDoProstokata(const QRectF &prostokat)
{
    // The full range must be stored before zoomIn, because afterwards the chart counts as zoomed
    // and the axis already shows the window.
    zapamietajPelny();
    chart()->zoomIn(prostokat);
    Q_EMIT Zoom();
}

// Turns the window of a zoom level around the given point into a rectangle in chart pixels. It
// takes the full height of the plot, so the value axis keeps its range. The window is computed
// from the range on the axis now, which is why UstawPoziomZoomu undoes the old zoom first.
QRectF TVelmoChart::ObliczProstokatZoomu(std::int32_t poziom, std::int32_t indeks) const
{
    QXYSeries *s = PierwszaSeria();
    if (!s)
        return {};
    const ChartPanel::TOkno okno
            = ChartPanel::OknoPoziomu(poziom, XPunktu(indeks), ZakresOsiOd(), ZakresOsiDo());
    const QRectF obszar = chart()->plotArea();
    // an area's upper line is not on the chart itself: map through the area
    QAbstractSeries *naWykresie = chart()->series().first();
    const double lewa = chart()->mapToPosition(QPointF(okno.Od, 0), naWykresie).x();
    const double prawa = chart()->mapToPosition(QPointF(okno.Do, 0), naWykresie).x();
    return QRectF(QPointF(lewa, obszar.top()), QPointF(prawa, obszar.bottom()));
}

// Goes to a numbered level, with 0 for the unzoomed chart. Levels above 0 are reached from the
// full range and not from the current window, and the step left behind goes into the history. On
// an early return the level stays as it was, so callers read PoziomZoomu afterwards.
void TVelmoChart::UstawPoziomZoomu(std::int32_t poziom, std::int32_t indeks)
{
    if (poziom < 0 || !PierwszaSeria())
        return;
    // an empty first series has no point to centre on: the chart stays as it is
    if (LiczbaPunktowPierwszejSerii() == 0)
        return;
    if (poziom > 0) {
        // A chart not laid out yet has no plot to zoom in; and an unlimited chart zoomed so far
        // in that its window is a millionth of a pixel would lose the range to rounding.
        const double pelny = PelnyZakresDo() - PelnyZakresOd();
        const ChartPanel::TOkno okno = ChartPanel::OknoPoziomu(poziom, XPunktu(indeks),
                                                               PelnyZakresOd(), PelnyZakresDo());
        // Width of the new window in pixels at the present scale: a quarter of the full range on
        // an 800 pixel plot gives 200. The negated test below also turns away NaN.
        const double px = pelny > 0 ? (okno.Do - okno.Od) / pelny * chart()->plotArea().width() : 0;
        if (!(px > 1e-6))
            return;
    }
    TraceDebug(QStringLiteral("Zoom level: %1 old zoom level: %2 ").arg(poziom).arg(PoziomZoomu));
    ZoomProgramu = true;
    if (poziom == 0) {
        cofnijZoomWykresu();
        Historia.Wyczysc();
        AktualizujSuwak();
        ZoomProgramu = false;
    } else {
        // Has to come before the zoom is undone, while the axis still shows the range being left.
        // Going from level 0 with the range 0 to 1 stores level 0, 0 and 1.
        Historia.Dodaj(PoziomZoomu, ZakresOsiOd(), ZakresOsiDo());
        cofnijZoomWykresu();
        TraceDebug(QStringLiteral("level: %1").arg(poziom));
        zoomDoProstokata(ObliczProstokatZoomu(poziom, indeks));
    }
    PoziomZoomu = poziom;
    // The panel's handler has normally lowered the flag already; this covers a chart whose Zoom
    // signal nobody handles.
    ZoomProgramu = false;
    ZapamietajZakres();
}

// Takes one step from the history and restores its range and level. No Zoom signal is sent, so
// undoing adds no step of its own.
void TVelmoChart::CofnijZoom()
{
    if (Historia.Liczba() == 0)
        return;
    const TKrokZoomu krok = Historia.Zdejmij();
    // Level 0 is the chart without zoom: its undo-zoom. Any other step's range is set directly,
    // which keeps the range the chart had before its first zoom and to which a later reset
    // returns (an undo-zoom first would make the step's range the new "unzoomed" one).
    if (krok.Poziom == 0)
        cofnijZoomWykresu();
    if (ZakresOsiOd() != krok.Min || ZakresOsiDo() != krok.Max)
        m_osDolna->setRange(krok.Min, krok.Max);
    TraceDebug(
            QStringLiteral("undo zoom %1, %2").arg(krok.Min, 0, 'f', 4).arg(krok.Max, 0, 'f', 4));
    AktualizujSuwak();
    PoziomZoomu = krok.Poziom;
}

void TVelmoChart::ZerujHistorieZoom()
{
    Historia.Wyczysc();
    ZapamietajZakres();
}

// A window drawn with the mouse has no numbered level, so -1 stands for it. The range to return to
// comes from the caller, because the axis already shows the new window when the Zoom signal
// arrives.
void TVelmoChart::ZapiszZoomMyszy(double min, double max)
{
    Historia.Dodaj(-1, min, max);
    PoziomZoomu = -1;
}

void TVelmoChart::ZapamietajZakres()
{
    ZakresMin = ZakresOsiOd();
    ZakresMax = ZakresOsiDo();
}

TNapis *TVelmoChart::DodajNapis(const QString &tekst)
{
    auto *n = new TNapis(chart());
    n->setHtml(tekst);
    // Centred for the width the view has at this moment. The chart owns the item; Napis points
    // just to the latest one, and earlier ones stay on the chart.
    n->setPos((width() - TNapis::kSzerokosc) / 2, 20);
    Napis = n;
    return n;
}

void TVelmoChart::UstawZakres(double min, double max)
{
    // The zoom goes first, since a later reset would otherwise bring back the range from before
    // it. Limits given in reverse are swapped: 0.75 and 0.25 become 0.25 to 0.75.
    cofnijZoomWykresu();
    if (max < min)
        std::swap(min, max);
    m_osDolna->setRange(min, max);
    PoziomZoomu = 0;
    ZerujHistorieZoom();
    AktualizujSuwak();
}

void TVelmoChart::UstawSuwak(QScrollBar *suwak)
{
    Suwak = suwak;
    if (!suwak)
        return;
    suwak->setOrientation(Qt::Horizontal);
    connect(suwak, &QScrollBar::valueChanged, this, &TVelmoChart::suwakPrzesuniety);
    AktualizujSuwak();
}

void TVelmoChart::AktualizujSuwak()
{
    if (!Suwak || m_suwakUstawiany)
        return;
    // Setting the range and value makes the bar emit valueChanged. Without the flag
    // suwakPrzesuniety would write the position, rounded to bar steps, back to the axis.
    m_suwakUstawiany = true;
    const double od = PelnyZakresOd(), pelny = PelnyZakresDo() - od;
    const double widok = ZakresOsiDo() - ZakresOsiOd();
    // The small tolerance lets a window that equals the full range but for rounding count as full.
    // An empty range also ends here, before the divisions below.
    if (!(pelny > 0) || widok >= pelny * (1 - 1e-9)) {
        Suwak->setRange(0, 0);
        Suwak->setPageStep(kKrokiSuwaka);
        Suwak->setValue(0);
        Suwak->setEnabled(false);
    } else {
        // With a full range of 0 to 1 and 0.25 to 0.5 shown, the page is 2500, the bar runs from 0
        // to 7500, its value is 2500 and its single step 250.
        const int strona = std::max(1, int(std::lround(widok / pelny * kKrokiSuwaka)));
        Suwak->setRange(0, kKrokiSuwaka - strona);
        Suwak->setPageStep(strona);
        Suwak->setSingleStep(std::max(1, strona / 10));
        Suwak->setValue(int(std::lround((ZakresOsiOd() - od) / pelny * kKrokiSuwaka)));
        Suwak->setEnabled(true);
    }
    m_suwakUstawiany = false;
}

void TVelmoChart::suwakPrzesuniety(int wartosc)
{
    if (m_suwakUstawiany || !chart()->isZoomed())
        return;
    // scrolling keeps the width shown and never leaves the full range
    const double od = PelnyZakresOd(), do_ = PelnyZakresDo();
    const double widok = ZakresOsiDo() - ZakresOsiOd();
    double nowyOd = od + double(wartosc) / kKrokiSuwaka * (do_ - od);
    // Rounding the page can put the end of the bar slightly too far. For a window of one third the
    // page is 3333 and the last value 6667, so the start 0.6667 is drawn back to two thirds.
    nowyOd = std::clamp(nowyOd, od, do_ - widok);
    m_suwakUstawiany = true;
    m_osDolna->setRange(nowyOd, nowyOd + widok);
    m_suwakUstawiany = false;
}

void TVelmoChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // the right button opens the owners' menus; it does not zoom out
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const double od = ZakresOsiOd(), do_ = ZakresOsiDo();
    // Must precede the base class call, which may zoom the chart. The ranges before and after are
    // then compared, so a plain click that changes nothing sends no signal.
    zapamietajPelny();
    QChartView::mouseReleaseEvent(event);
    if (ZakresOsiOd() != od || ZakresOsiDo() != do_)
        Q_EMIT Zoom();
}

// Takes one column per pixel of plot width, and at least one before the first layout. For an area
// series the upper line is refreshed, as it is not in the chart's own list.
void TVelmoChart::odswiezRysowane()
{
    const int kolumny = std::max(1, int(chart()->plotArea().width()));
    for (QAbstractSeries *s : chart()->series()) {
        if (auto *w = qobject_cast<TSeriaWykresu *>(s))
            w->OdswiezRysowane(ZakresOsiOd(), ZakresOsiDo(), kolumny);
        else if (auto *a = qobject_cast<QAreaSeries *>(s))
            if (auto *g = qobject_cast<TSeriaWykresu *>(a->upperSeries()))
                g->OdswiezRysowane(ZakresOsiOd(), ZakresOsiDo(), kolumny);
    }
}

void TVelmoChart::paintEvent(QPaintEvent *event)
{
    // The points have to be replaced before the base class paints the scene. Since the setters
    // only mark data as stale, several changes between two paints cost one pass.
    odswiezRysowane();
    QChartView::paintEvent(event);
}

// --- TOChartPanel --------------------------------------------------------------------------------

TOChartPanel::TOChartPanel(QWidget *owner)
    : QWidget(owner)
{
    Inicjuj();
}

// Builds no child widgets, so a derived panel can create its own set; that is why the layout code
// tests the pointers.
TOChartPanel::TOChartPanel(QWidget *owner, BezBudowania)
    : QWidget(owner)
{}

TOChartPanel::~TOChartPanel() = default;

// The buttons are created as children of the strip, so the strip has to exist before them.
void TOChartPanel::Inicjuj()
{
    setContentsMargins(0, 0, 0, 0);
    TworzWykres();
    TworzPanelPrzyciskow();
    TworzPrzyciski();
}

void TOChartPanel::TworzWykres()
{
    Wykres = new TVelmoChart(this);
    Wykres->setObjectName(QStringLiteral("Wykres"));
    Suwak = new QScrollBar(Qt::Horizontal, this);
    Suwak->setObjectName(QStringLiteral("Suwak"));
    QChart *c = Wykres->chart();
    Wykres->OsLewa()->setRange(0, 50);
    Wykres->OsLewa()->setTickCount(6); // every 10
    Wykres->OsDolna()->setRange(0, 1440.0 / 1440.0);
    Wykres->OsDolna()->UstawPrzyrost(1.0 / 24.0);
    c->legend()->hide();
    Wykres->setRubberBand(QChartView::HorizontalRubberBand);
    // The chart view creates its rubber band in setRubberBand, so the search for it can succeed
    // only after that call.
    if (auto *gumka = Wykres->findChild<QRubberBand *>()) {
        QPalette p = gumka->palette();
        p.setColor(QPalette::Highlight, QColor(0, 0, 128));
        p.setColor(QPalette::Base, QColor(0, 0, 128));
        gumka->setPalette(p);
    }
    connect(Wykres, &TVelmoChart::Zoom, this, &TOChartPanel::WykresZoom);
    Wykres->UstawSuwak(Suwak);
    // Gives the first mouse zoom a range to record, here 0 to 1.
    Wykres->ZapamietajZakres();
}

void TOChartPanel::TworzPanelPrzyciskow()
{
    PanelPrzyciskow = new QWidget(this);
    PanelPrzyciskow->setObjectName(QStringLiteral("PanelPrzyciskow"));
    PanelPrzyciskow->setGeometry(0, 0, kSzerokoscPrzyciskow, height());
}

QIcon TOChartPanel::IkonaPrzycisku(const QString &plik)
{
    // A picture in the program folder takes precedence over the built-in resource of the same
    // name. If neither loads, the button gets an empty icon.
    QImage obraz(velmo::programPath(plik));
    if (obraz.isNull())
        obraz.load(QStringLiteral(":/") + plik);
    if (obraz.isNull())
        return {};
    // a glyph's bottom left pixel gives its transparent colour
    obraz = obraz.convertToFormat(QImage::Format_ARGB32);
    const QRgb przezroczysty = obraz.pixel(0, obraz.height() - 1);
    for (int y = 0; y < obraz.height(); ++y) {
        auto *linia = reinterpret_cast<QRgb *>(obraz.scanLine(y));
        for (int x = 0; x < obraz.width(); ++x) {
            if (linia[x] == przezroczysty)
                linia[x] = qRgba(0, 0, 0, 0);
        }
    }
    const QPixmap p = QPixmap::fromImage(obraz);
    return QIcon(p);
}

void TOChartPanel::TworzPrzyciski()
{
    const auto przycisk = [this](const QString &nazwa, const QString &podpowiedz,
                                 const QString &plik, int gora) {
        auto *b = new QToolButton(PanelPrzyciskow);
        b->setObjectName(nazwa);
        b->setToolTip(podpowiedz);
        b->setIcon(IkonaPrzycisku(plik));
        b->setIconSize(QSize(16, 16));
        b->setAutoRaise(true);
        b->setGeometry(0, gora, kSzerokoscPrzyciskow, kSzerokoscPrzyciskow);
        return b;
    };
    PrzyciskPowieksz
            = przycisk(QStringLiteral("PrzyciskPowieksz"), QStringLiteral("Powiększ wykres"),
                       QStringLiteral("gfx/przyciski/powieksz.bmp"), 0);
    PrzyciskPomniejsz
            = przycisk(QStringLiteral("PrzyciskPomniejsz"), QStringLiteral("Pomniejsz wykres"),
                       QStringLiteral("gfx/przyciski/pomniejsz.bmp"), kSzerokoscPrzyciskow);
    // The chart starts at level 0, where there is nothing to zoom out of.
    PrzyciskPomniejsz->setEnabled(false);
    connect(PrzyciskPowieksz, &QToolButton::clicked, this, &TOChartPanel::PowiekszClick);
    connect(PrzyciskPomniejsz, &QToolButton::clicked, this, &TOChartPanel::PomniejszClick);
}

void TOChartPanel::UlozElementy()
{
    // Until this flag is set resize events leave the children where they are, so a panel still
    // being built is not laid out.
    m_ulozone = true;
    ZmianaRozmiaru();
}

void TOChartPanel::ZmianaRozmiaru()
{
    const int przyciski = PanelPrzyciskow ? PanelPrzyciskow->width() : 0;
    // The limits at zero keep sizes from going negative when the panel is smaller than the button
    // strip or the scroll bar.
    const int szer = std::max(0, width() - przyciski);
    const int wys = std::max(0, height() - kWysokoscSuwaka);
    if (Wykres)
        Wykres->setGeometry(0, 0, szer, wys);
    if (Suwak)
        Suwak->setGeometry(0, wys, szer, kWysokoscSuwaka);
    if (PanelPrzyciskow)
        PanelPrzyciskow->setGeometry(szer, 0, przyciski, height());
}

void TOChartPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_ulozone)
        ZmianaRozmiaru();
}

void TOChartPanel::UstawPozycje(std::int32_t indeks)
{
    const bool seria = Wykres && Wykres->PierwszaSeria();
    const qsizetype n = seria ? Wykres->LiczbaPunktowPierwszejSerii() : 0;
    // The count is capped before the cast, so a very long series cannot overflow 32 bits.
    Pozycja = ChartPanel::OgraniczPozycje(
            indeks, seria, static_cast<std::int32_t>(std::min<qsizetype>(n, INT32_MAX)));
}

void TOChartPanel::PowiekszClick()
{
    const std::int32_t poziom = ChartPanel::PoziomPowiekszenia(
            Wykres->PoziomZoomu, Wykres->BezLimituZoomu, Wykres->MaksPoziomZoomu);
    Wykres->UstawPoziomZoomu(poziom, Pozycja);
    // a derived panel with buttons of its own may have neither
    if (PrzyciskPowieksz && !Wykres->BezLimituZoomu
        && Wykres->PoziomZoomu == Wykres->MaksPoziomZoomu)
        PrzyciskPowieksz->setEnabled(false);
    if (PrzyciskPomniejsz)
        PrzyciskPomniejsz->setEnabled(true);
}

void TOChartPanel::PomniejszClick()
{
    const std::int32_t poziom = ChartPanel::PoziomPomniejszenia(Wykres->PoziomZoomu);
    // A negative result means there is no lower level to go to, so chart and buttons stay as they
    // are.
    if (poziom < 0)
        return;
    Wykres->UstawPoziomZoomu(poziom, Pozycja);
    if (PrzyciskPomniejsz && Wykres->PoziomZoomu == 0)
        PrzyciskPomniejsz->setEnabled(false);
    if (PrzyciskPowieksz)
        PrzyciskPowieksz->setEnabled(true);
}

void TOChartPanel::WykresZoom()
{
    // The flag serves for one signal: lowering it here makes the next Zoom count as a mouse zoom
    // unless UstawPoziomZoomu raises it again.
    if (Wykres->ZoomProgramu)
        Wykres->ZoomProgramu = false;
    else
        Wykres->ZapiszZoomMyszy(Wykres->ZakresMin, Wykres->ZakresMax);
    Wykres->AktualizujSuwak();
}
