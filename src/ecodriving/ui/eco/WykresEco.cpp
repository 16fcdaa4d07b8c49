#include "ecodriving/ui/eco/WykresEco.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadialGradient>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPolowaSlupkaEco = 0.4; // a bar is 0.8 of a position wide

// The bars of a chart in their colours, from 0 to each value, clipped to the plot area; the bar
// lines white where the bars are wide enough to show them.
class WarstwaSlupkowEco : public QGraphicsItem
{
public:
    WarstwaSlupkowEco(QChart *wykres, QAbstractSeries *odniesienie, const TSeriaEco *punkty)
        : QGraphicsItem(wykres)
        , m_wykres(wykres)
        , m_odniesienie(odniesienie)
        , m_punkty(punkty)
    {
        // over the grid and the axes, under the series drawn after it
        setZValue(3.5);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return m_wykres->plotArea(); }
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF pole = m_wykres->plotArea();
        p->save();
        p->setClipRect(pole);
        for (const TPunktSeriiEco &s : *m_punkty) {
            const QPointF a = m_wykres->mapToPosition(QPointF(s.X - kPolowaSlupkaEco, s.Y),
                                                      m_odniesienie);
            const QPointF b = m_wykres->mapToPosition(QPointF(s.X + kPolowaSlupkaEco, 0),
                                                      m_odniesienie);
            const QRectF r = QRectF(a, b).normalized();
            p->setPen(r.width() >= 4 ? QPen(Qt::white, 1) : QPen(Qt::NoPen));
            p->setBrush(s.Kolor.isValid() ? s.Kolor : QColor(0, 128, 0));
            p->drawRect(r);
        }
        p->restore();
    }
    void odswiez()
    {
        prepareGeometryChange();
        update();
    }

private:
    QChart *m_wykres;
    QAbstractSeries *m_odniesienie;
    const TSeriaEco *m_punkty;
};

// The red downward triangle of the histograms' marker series, 7 pixels.
QImage trojkatWDolEco()
{
    QImage im(7, 7, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    const QPointF w[3] = {{0, 0}, {7, 0}, {3.5, 7}};
    p.drawPolygon(w, 3);
    return im;
}

QColor kolorPunktuEco(const TPunktSeriiEco &p, const QColor &domyslny)
{
    return p.Kolor.isValid() ? p.Kolor : domyslny;
}

// "#%" of the logic's charts: the value rounded to a whole number followed by "%".
QString formatOsiEco(const QString &format)
{
    if (format == QLatin1String("#%"))
        return QStringLiteral("%.0f%%");
    return format.isEmpty() ? QStringLiteral("%g") : format;
}

// A step of 1, 2 or 5 times a power of ten giving about `podzialy` intervals over the range; at
// least `najmniejszy` (whole percents are never split).
double krokOsiEco(double zakres, int podzialy, double najmniejszy)
{
    if (!(zakres > 0))
        return std::max(najmniejszy, 1.0);
    const double surowy = zakres / podzialy;
    const double potega = std::pow(10.0, std::floor(std::log10(surowy)));
    double krok = potega * 10;
    for (const double m : {1.0, 2.0, 5.0})
        if (surowy <= m * potega) {
            krok = m * potega;
            break;
        }
    return std::max(krok, najmniejszy);
}

} // namespace

WykresEco::WykresEco(QWidget *parent)
    : QChartView(parent)
{
    auto *c = new QChart;
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(false);
    c->setBackgroundRoundness(1);
    c->setDropShadowEnabled(false);
    c->legend()->hide();
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setMargins(QMargins(4, 2, 4, 2));
    // the view's own first chart is only let go by setChart, not freed
    QChart *pierwszy = chart();
    setChart(c);
    delete pierwszy;
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::white);
    // no panning, zooming or rubber band: the chart is read, not explored
    setRubberBand(QChartView::NoRubberBand);
    setDragMode(QGraphicsView::NoDrag);
    // a bar's name and value under the mouse
    viewport()->setMouseTracking(true);
}

WykresEco::~WykresEco() = default;

void WykresEco::Pokaz(const TWykresEco &wykres)
{
    if (m_pokazano && m_zrodlo == &wykres && m_wersja == wykres.Wersja)
        return;
    m_zrodlo = &wykres;
    m_wersja = wykres.Wersja;
    m_pokazano = true;
    zbuduj();
}

void WykresEco::Odswiez()
{
    if (m_zrodlo)
        Pokaz(*m_zrodlo);
}

void WykresEco::Odlacz()
{
    m_zrodlo = nullptr;
    m_pokazano = false;
    usunWarstwe();
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
}

void WykresEco::usunWarstwe()
{
    if (m_warstwa)
        disconnect(chart(), &QChart::plotAreaChanged, this, nullptr);
    delete m_warstwa;
    m_warstwa = nullptr;
    m_odniesienie = nullptr;
    m_slupki.clear();
}

QImage WykresEco::Obraz()
{
    return grab().toImage();
}

void WykresEco::KliknijSlupek(int indeks)
{
    if (indeks < 0 || indeks >= int(m_slupki.size()))
        return;
    TRekWybPojazd *w = m_slupki[std::size_t(indeks)].Wiersz;
    if (NaKlikniecieSlupka)
        NaKlikniecieSlupka(indeks, w);
    Q_EMIT KliknietoSlupek(indeks, w);
}

void WykresEco::zbuduj()
{
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    usunWarstwe();
    const TWykresEco &w = *m_zrodlo;

    c->setTitle(w.Tytul);
    QFont ft = font();
    ft.setPointSize(m_rozmiarTytulu);
    ft.setBold(true);
    c->setTitleFont(ft);
    c->setTitleBrush(Qt::black);

    const bool kolowy = std::find(w.Rodzaje.begin(), w.Rodzaje.end(), TRodzajSeriiEco::Kolowy)
                        != w.Rodzaje.end();
    if (kolowy) {
        for (std::size_t i = 0; i < w.Rodzaje.size() && i < w.Serie.size(); ++i)
            if (w.Rodzaje[i] == TRodzajSeriiEco::Kolowy)
                dodajKolowy(w.Serie[i]);
        return;
    }

    auto *osX = new QValueAxis;
    auto *osY = new QValueAxis;
    QFont fo = font();
    fo.setPixelSize(11);
    for (QValueAxis *a : {osX, osY}) {
        a->setLabelsFont(fo);
        a->setGridLineColor(QColor(225, 225, 225));
        a->setLinePenColor(QColor(128, 128, 128));
    }
    osX->setLabelFormat(QStringLiteral("%d"));
    osY->setLabelFormat(formatOsiEco(w.FormatOsi));
    c->addAxis(osX, Qt::AlignBottom);
    c->addAxis(osY, Qt::AlignLeft);

    // the x range covers every point of every series, the bars with half a bar on each side
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    bool jest = false;
    for (std::size_t i = 0; i < w.Rodzaje.size() && i < w.Serie.size(); ++i) {
        const bool slupki = w.Rodzaje[i] == TRodzajSeriiEco::Slupki;
        for (const TPunktSeriiEco &p : w.Serie[i]) {
            const double lo = slupki ? p.X - 0.5 : p.X, hi = slupki ? p.X + 0.5 : p.X;
            const double y0 = std::min(0.0, p.Y), y1 = std::max(0.0, p.Y);
            if (!jest) {
                xMin = lo, xMax = hi, yMin = y0, yMax = y1;
                jest = true;
            } else {
                xMin = std::min(xMin, lo), xMax = std::max(xMax, hi);
                yMin = std::min(yMin, y0), yMax = std::max(yMax, y1);
            }
        }
    }
    if (w.StalaOsX) {
        xMin = w.OsXOd;
        xMax = w.OsXDo;
    }
    if (xMax <= xMin)
        xMax = xMin + 1;
    osX->setRange(xMin, xMax);
    // labels on whole positions, at most about twelve of them
    osX->setTickType(QValueAxis::TicksDynamic);
    osX->setTickAnchor(0);
    osX->setTickInterval(krokOsiEco(xMax - xMin, 12, 1));
    if (w.StalyZakres) {
        yMin = w.OsOd;
        yMax = w.OsDo;
    }
    if (yMax <= yMin) // a range of no width (no value) still draws an axis
        yMax = yMin + 1;
    osY->setRange(yMin, yMax);
    osY->setTickType(QValueAxis::TicksDynamic);
    osY->setTickAnchor(0);
    osY->setTickInterval(krokOsiEco(yMax - yMin, 6, w.FormatOsi == QLatin1String("#%") ? 1 : 0));

    for (std::size_t i = 0; i < w.Rodzaje.size() && i < w.Serie.size(); ++i) {
        switch (w.Rodzaje[i]) {
        case TRodzajSeriiEco::Slupki:
            if (m_slupki.empty())
                dodajSlupki(w.Serie[i], osX, osY);
            break;
        case TRodzajSeriiEco::Kolowy:
            break;
        default:
            dodajLinie(w.Serie[i], w.Rodzaje[i], osX, osY);
            break;
        }
    }
}

void WykresEco::dodajSlupki(const TSeriaEco &seria, QValueAxis *osX, QValueAxis *osY)
{
    m_slupki = seria;
    // The bars are painted by a layer of their own over the grid and under the lines: Qt's bar
    // series has one colour per set, and a set per colour would make colours x bars items. An
    // empty series on the two axes gives the layer and the clicks the value coordinates.
    auto *odniesienie = new QLineSeries;
    odniesienie->setPen(Qt::NoPen);
    chart()->addSeries(odniesienie);
    odniesienie->attachAxis(osX);
    odniesienie->attachAxis(osY);
    m_odniesienie = odniesienie;
    auto *warstwa = new WarstwaSlupkowEco(chart(), odniesienie, &m_slupki);
    m_warstwa = warstwa;
    connect(chart(), &QChart::plotAreaChanged, this, [warstwa] { warstwa->odswiez(); });
}

int WykresEco::slupekPod(const QPoint &pozycja) const
{
    if (!m_odniesienie || m_slupki.empty())
        return -1;
    const QPointF wWykresie = chart()->mapFromScene(mapToScene(pozycja));
    if (!chart()->plotArea().contains(wWykresie))
        return -1;
    const QPointF v = chart()->mapToValue(wWykresie, m_odniesienie);
    for (std::size_t i = 0; i < m_slupki.size(); ++i) {
        const TPunktSeriiEco &p = m_slupki[i];
        if (std::abs(v.x() - p.X) <= kPolowaSlupkaEco && v.y() >= std::min(0.0, p.Y)
            && v.y() <= std::max(0.0, p.Y))
            return int(i);
    }
    return -1;
}

void WykresEco::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int i = slupekPod(event->position().toPoint());
        if (i >= 0)
            KliknijSlupek(i);
    }
    QChartView::mousePressEvent(event);
}

void WykresEco::mouseMoveEvent(QMouseEvent *event)
{
    const int i = slupekPod(event->position().toPoint());
    if (i >= 0) {
        const TPunktSeriiEco &p = m_slupki[std::size_t(i)];
        setToolTip(QString(p.Etykieta + QStringLiteral(": ") + QString::number(p.Y, 'f', 2)).toHtmlEscaped());
    } else {
        setToolTip(QString());
    }
    QChartView::mouseMoveEvent(event);
}

void WykresEco::dodajLinie(const TSeriaEco &seria, TRodzajSeriiEco rodzaj, QValueAxis *osX,
                           QValueAxis *osY)
{
    if (seria.empty())
        return;
    const QColor kolor = kolorPunktuEco(seria.front(), QColor(0, 0, 255));
    QAbstractSeries *dodana = nullptr;
    if (rodzaj == TRodzajSeriiEco::Znaczniki) {
        auto *s = new QScatterSeries;
        static const QImage trojkat = trojkatWDolEco();
        s->setLightMarker(trojkat);
        s->setMarkerSize(7);
        s->setPen(Qt::NoPen);
        for (const TPunktSeriiEco &p : seria)
            s->append(p.X, p.Y);
        dodana = s;
    } else {
        auto *linia = new QLineSeries;
        for (const TPunktSeriiEco &p : seria)
            linia->append(p.X, p.Y);
        if (rodzaj == TRodzajSeriiEco::Powierzchnia) {
            auto *a = new QAreaSeries(linia);
            linia->setParent(a); // the area series does not own its line
            QLinearGradient g(QPointF(0, 0), QPointF(0, 1));
            g.setCoordinateMode(QGradient::ObjectBoundingMode);
            g.setColorAt(0, kolor);
            g.setColorAt(1, Qt::white);
            a->setBrush(g);
            a->setPen(Qt::NoPen);
            dodana = a;
        } else {
            QPen pen(kolor, rodzaj == TRodzajSeriiEco::Linia ? 2 : 1);
            if (rodzaj == TRodzajSeriiEco::LiniaKropkowana)
                pen.setStyle(Qt::DotLine);
            linia->setPen(pen);
            dodana = linia;
        }
    }
    chart()->addSeries(dodana);
    dodana->attachAxis(osX);
    dodana->attachAxis(osY);
}

void WykresEco::dodajKolowy(const TSeriaEco &seria)
{
    auto *s = new QPieSeries;
    s->setPieSize(0.8);
    QPieSlice *najwiekszy = nullptr;
    for (const TPunktSeriiEco &p : seria) {
        if (p.Y <= 0)
            continue;
        // the chart takes a slice's label as rich text: escaped, "<2km" or a name stays as written
        auto *sl = new QPieSlice(p.Etykieta.toHtmlEscaped(), p.Y);
        const QColor kolor = kolorPunktuEco(p, QColor(0, 0, 255));
        // the slice's colour lightening towards the centre, as the report's pies are shaded
        QRadialGradient g(QPointF(0.5, 0.5), 0.5);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, kolor.lighter(150));
        g.setColorAt(1, kolor);
        sl->setBrush(g);
        sl->setBorderColor(Qt::white);
        sl->setLabelVisible(m_etykietyKolowego);
        s->append(sl);
        if (!najwiekszy || p.Y > najwiekszy->value())
            najwiekszy = sl;
    }
    if (najwiekszy && m_wysuniecie > 0) {
        najwiekszy->setExploded(true);
        najwiekszy->setExplodeDistanceFactor(m_wysuniecie / 100.0);
    }
    chart()->addSeries(s);
}
