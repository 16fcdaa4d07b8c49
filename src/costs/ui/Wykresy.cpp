/*
 * Loads the records of one vehicle for a chosen period and shows them in a new tab, with a table
 * and a route summary beside a chart of up to three series. The window checks the choices, fetches
 * the records and gives them to a page, which keeps them for its table and chart. The chart scales
 * its series into bands of one hidden 0 to 1 axis, and overlay items paint the real scales, the
 * cursor and the route markers. Moving the mouse sets PierwszyPoKursorze, the record index that
 * chart clicks and the route menu then use. Series have to be added before UstawOsie, since the
 * bands depend on their number.
 */
#include "costs/ui/Wykresy.h"

#include "agriculture/ui/Qarn_cxDM.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/TColor.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/output/DaneDostawcy.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/NWPomocniczeSrv.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/Skorki.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

// The one window of this kind. The factory in registerChartsWindow sets it and the destructor
// clears it, so a later command builds a new window instead of using a dead pointer.
TOLM_Wykresy *OLM_Wykresy = nullptr;

namespace {

// Colours here carry red in the lowest byte: 0x0000FF is red and 0x800000 is navy blue. Passing
// such a number straight to QColor would swap red and blue.
QColor lmwKolor(std::uint32_t kolor)
{
    return velmo::toQColor(static_cast<velmo::TColor>(kolor));
}

// The label of a value of a band's axis.
QString lmwEtykieta(double v)
{
    // From 100 up, and for whole numbers, the decimals are dropped: 99.5 stays "99.5", 100.4
    // becomes "100" and 7 becomes "7".
    return std::fabs(v) >= 100 || v == std::floor(v) ? QString::number(std::llround(v))
                                                     : QString::number(v, 'f', 1);
}

// A number with thousands separators and two decimals, as the readouts show it.
QString lmwLiczba(double v)
{
    // Polish formatting uses a decimal comma, so 12345.6 reads "12 345,60". KursorZmieniony cuts
    // its old readout at the first comma, which works because the comma after the caption comes
    // before the one in the number.
    QLocale l(QLocale::Polish);
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l.toString(v, 'f', 2);
}

// The strip under the chart, shared by the slider and the series boxes. The tool bar height below
// also serves as the chart's top margin, so that the plot starts under the bar.
constexpr int kLmwWysokoscPaska = 45;
constexpr int kLmwWysokoscNarzedzi = 30;

// The records table of a tab: its records, read where they are (they never change).
class TModelRekordowLMW : public QAbstractTableModel
{
public:
    // Keeps a reference, so the list has to outlive the model. No change signals are sent, so the
    // list must also keep its length while a view is attached.
    TModelRekordowLMW(const LMWykresy::TRekordy &r, QObject *parent)
        : QAbstractTableModel(parent)
        , m_r(r)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        // A valid parent means a cell, and cells of a flat table have no children.
        return p.isValid() ? 0 : int(m_r.size());
    }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : int(LMWykresy::KolumnyTabeli().size());
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Rows beyond the list give an empty value instead of reading past its end.
        if (!i.isValid() || std::size_t(i.row()) >= m_r.size())
            return {};
        const auto &rek = m_r[std::size_t(i.row())];
        // The first column shows the state as a background colour with a tooltip. Other roles end
        // here empty, so no text is drawn over the colour.
        if (i.column() == 0) {
            if (role == Qt::BackgroundRole)
                return lmwKolor(LMWykresy::KolorStanu(rek));
            if (role == Qt::ToolTipRole)
                return LMWykresy::PodpowiedzStanu(rek);
            return {};
        }
        if (role == Qt::DisplayRole)
            return LMWykresy::TekstKomorki(m_r, std::size_t(i.row()), i.column());
        // Column 1, the time, keeps the default alignment; the columns after it are aligned to the
        // right.
        if (role == Qt::TextAlignmentRole && i.column() > 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // Captions come from the same KolumnyTabeli list as the column count and the widths, so a
        // column is added in one place. Row headers and other roles go to the base class.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0
            && s < int(LMWykresy::KolumnyTabeli().size()))
            return QString::fromUtf8(LMWykresy::KolumnyTabeli()[std::size_t(s)].podpis);
        return QAbstractTableModel::headerData(s, o, role);
    }

private:
    const LMWykresy::TRekordy &m_r;
};

} // namespace

namespace LMWykresy {

// --- the chart panel
// -------------------------------------------------------------------------------

TATChartPanel::TATChartPanel(QWidget *owner)
    : TOChartPanel(owner, BezBudowania{})
{
    // The base is constructed with the BezBudowania tag and Inicjuj is called from here. A virtual
    // call made while the base is still being constructed would not reach the overrides of this
    // class.
    Inicjuj();
    Wykres->BezLimituZoomu = true;
    QChart *c = Wykres->chart();
    // The axis covers fractions of the plot height, not values. Its labels and lines are switched
    // off because the overlay draws a scale in real units for each series.
    Wykres->OsLewa()->setRange(0, 1);
    Wykres->OsLewa()->setLabelsVisible(false);
    Wykres->OsLewa()->setGridLineVisible(false);
    Wykres->OsLewa()->setLineVisible(false);
    Wykres->OsLewa()->setTickCount(2);
    c->setBackgroundRoundness(0);
    QFont f = c->titleFont();
    f.setPointSize(12);
    f.setBold(true);
    c->setTitleFont(f);
    c->setTitleBrush(QColor(255, 0, 0));
    m_nakladka = new TNakladkaWykresow(*this, false);
    Wykres->scene()->addItem(m_nakladka);
    m_nakladka->setZValue(50);
    // the band tool's stripes under the series: a child of the chart between its plot area's
    // background and its grid
    m_tlo = new TNakladkaWykresow(*this, true);
    m_tlo->setParentItem(c);
    m_tlo->setZValue(1.5);
    // The overlays work out their positions while painting, from the plot area and the bottom
    // axis. A change of either needs a repaint, or the lines would stay at their old places.
    connect(c, &QChart::plotAreaChanged, m_nakladka, [this] { odswiezNakladki(); });
    connect(Wykres->OsDolna(), &QValueAxis::rangeChanged, this, [this] { odswiezNakladki(); });
    Wykres->viewport()->installEventFilter(this);
    // Without tracking, the viewport would report moves just while a button is held, and the
    // cursor has to follow a free mouse.
    Wykres->viewport()->setMouseTracking(true);
    Wykres->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Wykres, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (OnMenu)
            OnMenu(p);
    });
}

// update() merely schedules a repaint, so several calls in a row cost little. Both overlay items
// must already exist.
void TATChartPanel::odswiezNakladki()
{
    m_nakladka->update();
    m_tlo->update();
}

// Pasek has no layout of its own. DodajPoleSerii and UlozPanel place its boxes by coordinates.
void TATChartPanel::TworzPanelPrzyciskow()
{
    TOChartPanel::TworzPanelPrzyciskow();
    PanelPrzyciskow->setFixedWidth(28);
    Pasek = new QWidget(this);
    Pasek->setObjectName(QStringLiteral("PasekSerii"));
}

void TATChartPanel::TworzPrzyciski()
{
    TOChartPanel::TworzPrzyciski();
    // the tool bar's own zoom commands take the place of the base's buttons
    PrzyciskPowieksz->hide();
    PrzyciskPomniejsz->hide();
    PanelPrzyciskow->hide();
    PasekNarzedzi = new QToolBar(Wykres);
    PasekNarzedzi->setObjectName(QStringLiteral("PasekNarzedziWykresu"));
    PasekNarzedzi->setIconSize(QSize(16, 16));
    PasekNarzedzi->setFixedHeight(kLmwWysokoscNarzedzi);
    PasekNarzedzi->addAction(IkonaPrzycisku(QStringLiteral("zoom_in.bmp")),
                             QStringLiteral("Powiększ"), this, [this] { PowiekszClick(); });
    PasekNarzedzi->addAction(IkonaPrzycisku(QStringLiteral("zoom_out.bmp")),
                             QStringLiteral("Pomniejsz"), this, [this] {
                                 // Steps back through the zoom history while there is any, and
                                 // zooms out by the plain command after that.
                                 if (Wykres->MoznaCofnacZoom())
                                     Wykres->CofnijZoom();
                                 else
                                     PomniejszClick();
                             });
    PasekNarzedzi->addSeparator();
    WspolnaOs = new QCheckBox(QStringLiteral("Wspólna oś Y"), PasekNarzedzi);
    WspolnaOs->setObjectName(QStringLiteral("WspolnaOsY"));
    PasekNarzedzi->addWidget(WspolnaOs);
    // clicked, unlike toggled, is sent for the user's own clicks and not for setChecked(), so code
    // that sets the box has to call WspolnaOsY itself.
    connect(WspolnaOs, &QCheckBox::clicked, this, [this] { WspolnaOsY(); });
}

// The box at position i controls series i. DodajSerie calls this before it stores the series, so
// the handler takes the index by value and checks it against Serie when it runs. setChecked(true)
// comes before connect and therefore triggers nothing.
QCheckBox *TATChartPanel::DodajPoleSerii(const QString &podpis, std::uint32_t kolor)
{
    auto *c = new QCheckBox(podpis, Pasek);
    // A third of the strip less 20 pixels, at least 60. On a strip 900 pixels wide a box gets 280
    // pixels and the second one starts at 285. UlozPanel repeats this sum after a resize, so the
    // two must agree.
    const int szer = std::max(60, Pasek->width() / 3 - 20);
    c->setGeometry(int(PolaSerii.size()) * szer + 5, 0, szer, Pasek->height());
    QFont f = c->font();
    f.setBold(true);
    f.setPointSize(10);
    c->setFont(f);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, lmwKolor(kolor));
    c->setPalette(p);
    c->setChecked(true);
    c->setObjectName(QStringLiteral("PoleSerii%1").arg(PolaSerii.size()));
    const std::size_t i = PolaSerii.size();
    connect(c, &QCheckBox::toggled, this, [this, i](bool on) {
        if (i < Serie.size() && Serie[i].rysowana)
            Serie[i].rysowana->setVisible(on);
        odswiezNakladki();
    });
    PolaSerii.push_back(c);
    c->show();
    return c;
}

// Refills the drawn points from the raw values in s.x and s.y. Those are never overwritten here,
// so the bands can change any number of times without loss of precision. The cast relies on
// DodajSerie storing a TSeriaWykresu in s.seria.
void TATChartPanel::przeskaluj(TSeriaPanelu &s)
{
    auto *seria = static_cast<TSeriaWykresu *>(s.seria);
    QList<QPointF> punkty;
    punkty.reserve(qsizetype(s.x.size()));
    for (std::size_t i = 0; i < s.x.size(); ++i)
        punkty.append(QPointF(s.x[i], WPasmie(s.y[i], s.zakres, s.pasmo)));
    seria->UstawDane(std::move(punkty));
    if (auto *a = qobject_cast<QAreaSeries *>(s.rysowana)) {
        // A band is given in percent from the top of the plot, while the axis grows from the
        // bottom. A band ending at 50 percent therefore has its base at 0.5. The base is flat, so
        // the first and last x are enough.
        const double dol = 1.0 - s.pasmo.do_ / 100.0;
        QLineSeries *d = a->lowerSeries();
        d->clear();
        if (!s.x.empty()) {
            d->append(s.x.front(), dol);
            d->append(s.x.back(), dol);
        }
    }
}

// Works out the value range and creates the chart objects, but puts no points in them. These
// arrive through UstawOsie, once the number of series and so the bands are known.
void TATChartPanel::DodajSerie(TSeriaPanelu s)
{
    // An empty series takes 0 as both its smallest and largest value, since there is no element to
    // dereference.
    s.maksY = s.y.empty() ? 0 : *std::max_element(s.y.begin(), s.y.end());
    const double minY = s.y.empty() ? 0 : *std::min_element(s.y.begin(), s.y.end());
    s.zakres = ZakresOsi(minY, s.maksY);
    auto *gora = new TSeriaWykresu(Wykres->chart());
    gora->setColor(lmwKolor(s.kolor));
    s.seria = gora;
    if (s.linia) {
        Wykres->DodajSerie(gora);
        s.rysowana = gora;
    } else {
        // An area needs an upper and a lower line. s.seria stays the upper line that receives the
        // data, while s.rysowana is the object that the series box shows or hides.
        auto *dol = new QLineSeries(Wykres->chart());
        auto *obszar = new QAreaSeries(gora, dol);
        QColor k = lmwKolor(s.kolor);
        obszar->setPen(QPen(k, 1));
        obszar->setBrush(k);
        Wykres->DodajSerieObszaru(obszar);
        s.rysowana = obszar;
    }
    // Has to come before the push_back below, which moves s away together with its caption.
    DodajPoleSerii(s.podpis, s.kolor);
    Serie.push_back(std::move(s));
}

// Sets the chart margins from the width of the largest label of a series. With labels 30 pixels
// wide, two series on a common axis give 41 on the left and 40 on the right, and three give 86 on
// the left. With separate bands the widest label decides: 30 + 5 + 6 = 41.
void TATChartPanel::miejsceEtykiet()
{
    const QFontMetrics fm(font());
    const auto szer = [&](const TSeriaPanelu &s) {
        return fm.horizontalAdvance(lmwEtykieta(s.zakres.max));
    };
    m_miejsceLewe = 40;
    m_miejscePrawe = 10;
    if (Serie.empty())
        return;
    const bool wspolna = WspolnaOs->isChecked() && Serie.size() >= 2;
    m_miejsceLewe = szer(Serie[0]) + 5;
    if (wspolna) {
        m_miejscePrawe = szer(Serie[1]) + 10;
        if (Serie.size() == 3)
            m_miejsceLewe = szer(Serie[2]) + szer(Serie[0]) + 20;
    } else {
        for (std::size_t i = 1; i < Serie.size(); ++i)
            m_miejsceLewe = std::max(m_miejsceLewe, szer(Serie[i]) + 5);
    }
    m_miejsceLewe += 6;
}

// Brings the chart in line with the current series and the state of WspolnaOs: bands first, then
// the points scaled into them, then margins and overlays. Call it again after adding a series,
// since the bands of the earlier ones may change too.
void TATChartPanel::UstawOsie()
{
    const bool wspolna = WspolnaOs->isChecked();
    // The last argument is true just when the common axis has been switched off since the previous
    // change. m_byloWspolne still holds the earlier state at this point.
    const auto pasma = PasmaSerii(int(Serie.size()), wspolna, !wspolna && m_byloWspolne);
    for (std::size_t i = 0; i < Serie.size() && i < pasma.size(); ++i) {
        Serie[i].pasmo = pasma[i];
        przeskaluj(Serie[i]);
    }
    KursorSerii2 = !wspolna && Serie.size() >= 2;
    KursorSerii3 = !wspolna && Serie.size() >= 3;
    miejsceEtykiet();
    Wykres->chart()->setMargins(QMargins(m_miejsceLewe, kLmwWysokoscNarzedzi, m_miejscePrawe, 4));
    odswiezNakladki();
}

// A single series has nothing to share. m_byloWspolne is updated after UstawOsie, because
// UstawOsie compares it with the new state of the box.
void TATChartPanel::WspolnaOsY()
{
    if (Serie.size() < 2)
        return;
    UstawOsie();
    m_byloWspolne = WspolnaOs->isChecked();
}

// Places the children by hand. In a panel 600 pixels high the chart gets 555; a slider 17 pixels
// high takes the top of the remaining 45 and the series boxes get the last 28. The lower limit of
// 0 avoids negative heights in a very small panel.
void TATChartPanel::UlozPanel()
{
    const int w = width(), h = height();
    const int wysWykresu = std::max(0, h - kLmwWysokoscPaska);
    Wykres->setGeometry(0, 0, w, wysWykresu);
    const int suwak = Suwak ? Suwak->sizeHint().height() : 0;
    if (Suwak)
        Suwak->setGeometry(0, wysWykresu, w, suwak);
    Pasek->setGeometry(0, wysWykresu + suwak, w, std::max(0, kLmwWysokoscPaska - suwak));
    const int szer = std::max(60, w / 3 - 20);
    for (std::size_t i = 0; i < PolaSerii.size(); ++i)
        PolaSerii[i]->setGeometry(int(i) * szer + 5, 0, szer, Pasek->height());
    // The tool bar is a child of Wykres, so its position counts from the corner of the chart.
    if (PasekNarzedzi)
        PasekNarzedzi->setGeometry(0, 0, w, kLmwWysokoscNarzedzi);
    odswiezNakladki();
}

void TATChartPanel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    UlozPanel();
}

// Maps a time to a horizontal position in the plot. For a range of 10 to 20 and a plot 200 wide
// starting at 50, the time 12.5 gives 100. An empty range gives the left edge and avoids a
// division by zero. Times outside the range give positions outside the plot, so callers check for
// that themselves.
double TATChartPanel::XEkranowe(double x) const
{
    const QRectF pa = Wykres->chart()->plotArea();
    const double od = Wykres->ZakresOsiOd(), do_ = Wykres->ZakresOsiDo();
    if (do_ <= od)
        return pa.left();
    return pa.left() + (x - od) / (do_ - od) * pa.width();
}

// The reverse of XEkranowe: in the same plot, position 100 gives 12.5. A plot without width gives
// the start of the range.
double TATChartPanel::CzasZX(double xe) const
{
    const QRectF pa = Wykres->chart()->plotArea();
    const double od = Wykres->ZakresOsiOd(), do_ = Wykres->ZakresOsiDo();
    if (pa.width() <= 0)
        return od;
    return od + (xe - pa.left()) / pa.width() * (do_ - od);
}

// Besides returning the value, this passes PierwszyPoKursorze on to be set to the record after the
// time t. Calls for display therefore have to restore it or finish with series 0. An unknown or
// empty series gives 0 and leaves the index alone.
double TATChartPanel::WartoscWCzasie(int seria, double t)
{
    if (seria < 0 || std::size_t(seria) >= Serie.size())
        return 0;
    const TSeriaPanelu &s = Serie[std::size_t(seria)];
    if (s.x.empty())
        return 0;
    // the displayed points: those of the bottom axis's range, one either side
    const double od = Wykres->ZakresOsiOd(), do_ = Wykres->ZakresOsiDo();
    // Both searches need the times in ascending order. For times 1, 3, 5, 7 and a range of 2 to 6
    // they give the indexes 1 and 2.
    int pierwszy = int(std::lower_bound(s.x.begin(), s.x.end(), od) - s.x.begin());
    int ostatni = int(std::upper_bound(s.x.begin(), s.x.end(), do_) - s.x.begin()) - 1;
    // With no point inside the range the two results cross or leave the list. For the same times,
    // a range of 3.5 to 4.5 gives 2 and 1, which becomes 2 and 2; a range of 8 to 9 gives 4 and 3,
    // which becomes 3 and 3.
    pierwszy = std::clamp(pierwszy, 0, int(s.x.size()) - 1);
    ostatni = std::clamp(ostatni, pierwszy, int(s.x.size()) - 1);
    return LMWykresy::WartoscWCzasie(s.x, s.y, pierwszy, ostatni, t, PierwszyPoKursorze);
}

// Moves the cursor to a time and rewrites the readouts in the series boxes. It serves both the
// mouse and a click in the table, and does not itself report a click, so the two cannot call each
// other in a loop.
void TATChartPanel::KursorZmieniony(double czas)
{
    CzasKursora = czas;
    Wykres->chart()->setTitle(QString());
    Wykres->chart()->setTitle(TytulTekst);
    for (std::size_t i = 0; i < Serie.size() && i < PolaSerii.size(); ++i) {
        QString t = PolaSerii[i]->text();
        // Whatever follows the first comma is the previous readout. Cutting it off keeps the text
        // from growing with every move, and it means that a series caption must not contain a
        // comma.
        const int przecinek = t.indexOf(QLatin1Char(','));
        if (przecinek >= 0)
            t = t.left(przecinek);
        const double v = WartoscWCzasie(int(i), czas);
        PolaSerii[i]->setText(t + QStringLiteral(",   ")
                              + QString::fromLatin1(Robocze::DataCzasTekst(czas))
                              + QStringLiteral("  =  ") + lmwLiczba(v) + QStringLiteral("\r\n"));
    }
    // the first record after the cursor is that of series 0
    if (!Serie.empty())
        WartoscWCzasie(0, czas);
    odswiezNakladki();
}

// Markers are numbered 1 and 2 and stored at 0 and 1; other numbers are ignored. An index of -1
// removes the marker, as painting skips negative indexes.
void TATChartPanel::UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor)
{
    if (numer < 1 || numer > 2)
        return;
    Znaczniki[std::size_t(numer - 1)] = {indeks, kolor};
    odswiezNakladki();
}

// Watches the viewport without consuming events, so zooming and dragging in the base class go on
// working.
bool TATChartPanel::eventFilter(QObject *o, QEvent *e)
{
    if (o == Wykres->viewport()) {
        if (e->type() == QEvent::MouseMove) {
            const auto *m = static_cast<QMouseEvent *>(e);
            const QPointF s = Wykres->mapToScene(m->position().toPoint());
            // Outside the plot the cursor keeps its last place, so leaving the chart for the table
            // or the menu does not lose the chosen record.
            if (Wykres->chart()->plotArea().contains(s) && !Serie.empty())
                KursorZmieniony(CzasZX(s.x()));
        } else if (e->type() == QEvent::MouseButtonPress) {
            const auto *m = static_cast<QMouseEvent *>(e);
            // The press itself does not move the cursor. OnKlik uses the record index left by the
            // last mouse move.
            if (m->button() == Qt::LeftButton && OnKlik)
                OnKlik();
        }
    }
    return TOChartPanel::eventFilter(o, e);
}

// --- the overlay ---------------------------------------------------------------------------------

TNakladkaWykresow::TNakladkaWykresow(TATChartPanel &panel, bool tlo)
    : m_panel(panel)
    , m_tlo(tlo)
{
    // Refusing the buttons lets presses through to whatever lies under the overlay, which covers
    // the whole chart.
    setAcceptedMouseButtons(Qt::NoButton);
}

// Covers the whole chart, not just the plot, because the scales and their labels are drawn in the
// margins.
QRectF TNakladkaWykresow::boundingRect() const
{
    return m_panel.Wykres->chart()->rect();
}

// One class paints two layers: with m_tlo set it draws the band stripes and returns, otherwise the
// scales, point colours, cursor and markers. Nothing is drawn for a plot without size.
void TNakladkaWykresow::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    TATChartPanel &c = m_panel;
    const QRectF pa = c.Wykres->chart()->plotArea();
    if (pa.width() <= 0 || pa.height() <= 0)
        return;
    // These lists tell where markers and cursor squares were drawn in the last pass. They are
    // emptied ahead of the split into layers and filled by the upper layer, which the z values 1.5
    // and 50 place after the background.
    c.NarysowaneZnaczniki.clear();
    c.NarysowaneKwadraty.clear();
    // Turns a fraction counted from the bottom into a screen position that grows downwards: with
    // the bottom at 400 and a height of 300, 0.25 gives 325.
    const auto yEkranowe = [&](double frakcja) {
        return pa.bottom() - frakcja * pa.height();
    };
    if (m_tlo) {
        // the band tool: the bands of the series (each once), 50 % transparent, grey and white
        // in turn
        if (!c.PasmaTla)
            return;
        // n counts the stripes drawn rather than the series, so the colours still alternate when a
        // repeated band is skipped.
        int n = 0;
        for (std::size_t i = 0; i < c.Serie.size(); ++i) {
            const TPasmo &b = c.Serie[i].pasmo;
            bool juz = false;
            for (std::size_t j = 0; j < i; ++j)
                juz = juz || (c.Serie[j].pasmo.od == b.od && c.Serie[j].pasmo.do_ == b.do_);
            if (juz)
                continue;
            const QRectF r(pa.left(), pa.top() + b.od / 100 * pa.height(), pa.width(),
                           (b.do_ - b.od) / 100 * pa.height());
            p->fillRect(r, n++ % 2 == 0 ? QColor(234, 234, 234, 128) : QColor(255, 255, 255, 128));
        }
        return;
    }
    p->save();
    // each band's axis, its labels in the series' colour
    const QFontMetrics fm(c.font());
    p->setFont(c.font());
    for (std::size_t i = 0; i < c.Serie.size(); ++i) {
        const TSeriaPanelu &s = c.Serie[i];
        const bool wspolna = c.WspolnaOs->isChecked() && c.Serie.size() >= 2;
        double xOsi = pa.left();
        bool prawa = s.pasmo.prawa;
        // With three series on a common axis the third scale stands to the left of the first,
        // clear of its labels. miejsceEtykiet reserves the room for this; a change of the distance
        // here has to be made there as well.
        if (wspolna && c.Serie.size() == 3 && i == 2)
            xOsi = pa.left() - fm.horizontalAdvance(lmwEtykieta(c.Serie[0].zakres.max)) - 10;
        if (prawa)
            xOsi = pa.right();
        const QColor k = lmwKolor(s.kolor);
        p->setPen(QPen(k, 1));
        const double gora = pa.top() + s.pasmo.od / 100 * pa.height();
        const double dol = pa.top() + s.pasmo.do_ / 100 * pa.height();
        p->drawLine(QPointF(xOsi, gora), QPointF(xOsi, dol));
        // A step for about every 40 pixels: a band 130 pixels high gets 3 steps and so 4 labels.
        // At least one step remains, so the smallest and largest values are labelled even in a low
        // band.
        const int kroki = std::max(1, int((dol - gora) / 40));
        for (int t = 0; t <= kroki; ++t) {
            const double v = s.zakres.min + (s.zakres.max - s.zakres.min) * t / kroki;
            const double y = dol - (dol - gora) * t / kroki;
            const QString tekst = lmwEtykieta(v);
            p->drawLine(QPointF(xOsi - 3, y), QPointF(xOsi + 3, y));
            const double w = fm.horizontalAdvance(tekst);
            // Labels of a right-hand scale start just beyond its tick marks; those of a left-hand
            // scale end just before them.
            const double xt = prawa ? xOsi + 5 : xOsi - 5 - w;
            p->drawText(QPointF(xt, y + fm.ascent() / 2.0 - 1), tekst);
        }
    }
    // the fuel points in their own colours (standing and switched off)
    const double od = c.Wykres->ZakresOsiOd(), do_ = c.Wykres->ZakresOsiDo();
    for (std::size_t i = 0; i < c.Serie.size(); ++i) {
        const TSeriaPanelu &s = c.Serie[i];
        // Series without point colours have nothing to add here. The state of the box has to be
        // checked as well, because hiding a series does not hide what the overlay paints.
        if (s.koloryPunktow.empty() || (i < c.PolaSerii.size() && !c.PolaSerii[i]->isChecked()))
            continue;
        const double dol = yEkranowe(1.0 - s.pasmo.do_ / 100.0);
        // Far below any position, so the first point is drawn. After that, points closer than one
        // pixel to the last one drawn are skipped, which keeps long lists quick to paint.
        double ostatniPiksel = -1e9;
        for (std::size_t j = 0; j < s.x.size(); ++j) {
            // Points in the ordinary colour of the series are passed over before the pixel test,
            // so they cannot crowd out a specially coloured neighbour.
            if (s.x[j] < od || s.x[j] > do_ || s.koloryPunktow[j] == s.kolor)
                continue;
            const double xe = c.XEkranowe(s.x[j]);
            if (xe - ostatniPiksel < 1)
                continue;
            ostatniPiksel = xe;
            const double ye = yEkranowe(WPasmie(s.y[j], s.zakres, s.pasmo));
            const QColor k = lmwKolor(s.koloryPunktow[j]);
            if (s.linia) {
                p->setPen(QPen(k, 1));
                p->drawEllipse(QPointF(xe, ye), 1.5, 1.5);
            } else {
                // the area up to the next point in the point's colour
                const double xn = j + 1 < s.x.size() ? c.XEkranowe(s.x[j + 1]) : xe + 1;
                // The width is kept between 1 and 40 pixels: close points stay visible, and a long
                // gap between records is not painted over in full. The last point has no successor
                // and gets one pixel.
                p->fillRect(QRectF(xe, ye, std::clamp(xn - xe, 1.0, 40.0), dol - ye), k);
            }
        }
    }
    // Set after the scales, which lie outside the plot. The spare 6 pixels leave room for a cursor
    // square at the edge, which reaches 5 pixels from its centre.
    p->setClipRect(pa.adjusted(-6, -6, 6, 6));
    // the cursor: a red square on each series and a red line
    if (c.CzasKursora >= 0 && !c.Serie.empty()) {
        const double xe = c.XEkranowe(c.CzasKursora);
        if (xe >= pa.left() && xe <= pa.right()) {
            p->setPen(QPen(QColor(255, 0, 0), 2));
            p->drawLine(QPointF(xe, pa.top()), QPointF(xe, pa.bottom()));
            // Reading the values below changes PierwszyPoKursorze. It is put back afterwards, or a
            // mere repaint could change the record that a click or the route menu refers to.
            const int zachowany = c.PierwszyPoKursorze;
            for (std::size_t i = 0; i < c.Serie.size(); ++i) {
                const TSeriaPanelu &s = c.Serie[i];
                const double v = c.WartoscWCzasie(int(i), c.CzasKursora);
                const QPointF srodek(xe, yEkranowe(WPasmie(v, s.zakres, s.pasmo)));
                p->fillRect(QRectF(srodek.x() - 5, srodek.y() - 5, 10, 10), QColor(255, 0, 0));
                c.NarysowaneKwadraty.push_back(srodek);
            }
            c.PierwszyPoKursorze = zachowany;
        }
    }
    // the route markers at series 0's x of their records, inside the plot only
    if (!c.Serie.empty()) {
        for (const auto &z : c.Znaczniki) {
            // Markers store a record index. It can be used on series 0 directly because
            // CreateMultiChart gives a series one point for each record.
            if (z.indeks < 0 || std::size_t(z.indeks) >= c.Serie[0].x.size())
                continue;
            const double xe = c.XEkranowe(c.Serie[0].x[std::size_t(z.indeks)]);
            if (xe < pa.left() || xe > pa.right())
                continue;
            p->setPen(QPen(lmwKolor(z.kolor), 4));
            p->drawLine(QPointF(xe, pa.top()), QPointF(xe, pa.bottom()));
            c.NarysowaneZnaczniki.push_back(xe);
        }
    }
    p->restore();
}

// --- the records table and the route summary
// ---------------------------------------------------------

TLMTablePanel::TLMTablePanel(QWidget *owner, const TRekordy &rekordy)
    : QWidget(owner)
    , m_rekordy(rekordy)
{
    setObjectName(QStringLiteral("TLMTablePanel"));
    Geokoder = GeokoderGlowny();
    // The defaults have to be in place before TworzInfoTrasy, which already calls Teraz().
    // CreateMultiChart later puts the window's own functions here.
    Teraz = [] {
        return velmo::now();
    };
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FcxMainSplitter = new QSplitter(Qt::Vertical, this);
    FcxMainSplitter->setObjectName(QStringLiteral("FcxMainSplitter"));
    FcxMainSplitter->setHandleWidth(8);
    l->addWidget(FcxMainSplitter);
    // Both widgets join the splitter in the order of their creation, table above summary.
    // TworzPodzial comes last because its two sizes follow that order.
    TworzTabeleZdarzen();
    TworzInfoTrasy();
    TworzPodzial();
}

TLMTablePanel::~TLMTablePanel()
{
    // Separates the view from the model first. The view is destroyed later with the other children
    // and must not ask a model that may already be gone.
    FEventsGridTableView->setModel(nullptr);
}

void TLMTablePanel::TworzPodzial()
{
    FcxMainSplitter->setChildrenCollapsible(false);
    ulozPodzial();
}

void TLMTablePanel::ulozPodzial()
{
    // the records grid as high as the panel less 388 pixels, the summary under it
    const int h = std::max(300, height());
    // In a panel 800 pixels high the table gets 412 and the summary 380; the 8 pixels of the
    // splitter handle make up the rest. In a low panel the table still asks for 100.
    FcxMainSplitter->setSizes({std::max(100, h - 388), 380});
}

void TLMTablePanel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The split is set once, when the panel first gets a real height. Later resizes leave it
    // alone, so a handle moved by the user stays where it was put.
    if (!m_ulozony && height() > 400) {
        m_ulozony = true;
        ulozPodzial();
    }
}

void TLMTablePanel::TworzTabeleZdarzen()
{
    FEventsGridTableView = new QTableView(FcxMainSplitter);
    FEventsGridTableView->setObjectName(QStringLiteral("FEventsGridTableView"));
    // The model gets the panel's own record reference, not a copy, so the table and the summary
    // speak of the same list.
    m_model = new TModelRekordowLMW(m_rekordy, this);
    FEventsGridTableView->setModel(m_model);
    FEventsGridTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FEventsGridTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FEventsGridTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    FEventsGridTableView->verticalHeader()->hide();
    FEventsGridTableView->verticalHeader()->setDefaultSectionSize(20);
    // Sorting would break the link between the table and the chart, since a row number is used
    // directly as a record index in both directions.
    FEventsGridTableView->setSortingEnabled(false);
    QHeaderView *h = FEventsGridTableView->horizontalHeader();
    h->setMinimumSectionSize(21);
    const auto &k = KolumnyTabeli();
    for (int c = 0; c < int(k.size()); ++c) {
        // the time column at least as wide as its text
        const int tekst = c == 1 ? FEventsGridTableView->fontMetrics().horizontalAdvance(
                                           QStringLiteral("2026-11-02 10:54:30"))
                                           + 12
                                 : 0;
        h->resizeSection(c, std::max(k[std::size_t(c)].szerokosc, tekst));
        FEventsGridTableView->setColumnHidden(c, k[std::size_t(c)].ukryta);
    }
    connect(FEventsGridTableView, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (OnKlikTabeli)
            OnKlikTabeli(i.row());
    });
}

// Builds the tree from the rows of WierszePodsumowania. A negative tag starts a category, and the
// rows after it become its children, so the list has to begin with a category. The other tags are
// stored beside the value column, and OdswiezInfoTrasy uses them to find the text.
void TLMTablePanel::TworzInfoTrasy()
{
    FRouteInfoVVGrid = new QTreeWidget(FcxMainSplitter);
    FRouteInfoVVGrid->setObjectName(QStringLiteral("FRouteInfoVVGrid"));
    FRouteInfoVVGrid->setColumnCount(2);
    FRouteInfoVVGrid->setHeaderHidden(true);
    FRouteInfoVVGrid->setRootIsDecorated(true);
    FRouteInfoVVGrid->setIndentation(12);
    FRouteInfoVVGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTreeWidgetItem *kategoria = nullptr;
    for (const TWierszPodsumowania &w : WierszePodsumowania()) {
        if (w.tag < 0) {
            kategoria = new QTreeWidgetItem(FRouteInfoVVGrid, {QString::fromUtf8(w.podpis)});
            QFont f = kategoria->font(0);
            f.setBold(true);
            kategoria->setFont(0, f);
            kategoria->setFirstColumnSpanned(true);
            kategoria->setBackground(0, QColor(228, 232, 240));
            continue;
        }
        auto *it = new QTreeWidgetItem(kategoria, {QString::fromUtf8(w.podpis)});
        it->setData(1, Qt::UserRole, w.tag);
    }
    FRouteInfoVVGrid->expandAll();
    FRouteInfoVVGrid->setColumnWidth(0, 130);
    // A first summary for a range that holds no records. CreateMultiChart replaces it through
    // PrzeliczTrase with the range of the page.
    Zrodlo.Ustaw(GetRouteInfo(m_rekordy, 0, -1, Geokoder, Teraz()));
    OdswiezInfoTrasy();
}

// Replaces the texts of the value column and keeps the items, so categories folded by the user
// stay folded. Zrodlo has to be set beforehand.
void TLMTablePanel::OdswiezInfoTrasy()
{
    for (int k = 0; k < FRouteInfoVVGrid->topLevelItemCount(); ++k) {
        QTreeWidgetItem *kat = FRouteInfoVVGrid->topLevelItem(k);
        for (int i = 0; i < kat->childCount(); ++i) {
            QTreeWidgetItem *it = kat->child(i);
            it->setText(1, Zrodlo.Tekst(it->data(1, Qt::UserRole).toInt()));
        }
    }
}

// --- a tab
// ------------------------------------------------------------------------------------------

TNW_ChartPage::TNW_ChartPage(QTabWidget *kontrolka, int id, TRekordy rekordy)
    : TNW_ReportPage(kontrolka, id)
    , m_rekordy(std::move(rekordy))
{
    Geokoder = GeokoderGlowny();
    Teraz = [] {
        return velmo::now();
    };
    // The route starts out reaching to the last record. An empty list gives -1.
    Koniec = int(m_rekordy.size()) - 1;
}

// The base call creates the sheet that UtworzPanele asks for through Arkusz().
void TNW_ChartPage::UtworzArkusz()
{
    TNW_ReportPage::UtworzArkusz();
    UtworzPanele();
}

// Puts the table and the chart side by side and links them with callbacks: a click on the chart
// selects a row, a click on a row moves the chart cursor. Selecting a row from code does not send
// the table's clicked signal, so the two do not set each other off.
void TNW_ChartPage::UtworzPanele()
{
    QWidget *a = Arkusz();
    auto *l = new QHBoxLayout(a);
    l->setContentsMargins(0, 0, 0, 0);
    FMainPageSplitter = new QSplitter(Qt::Horizontal, a);
    FMainPageSplitter->setObjectName(QStringLiteral("FMainPageSplitter"));
    FMainPageSplitter->setHandleWidth(10);
    l->addWidget(FMainPageSplitter);
    Tabela = new TLMTablePanel(FMainPageSplitter, m_rekordy);
    Panel = new TATChartPanel(FMainPageSplitter);
    Panel->setObjectName(QStringLiteral("TATChartPanel"));
    FMainPageSplitter->addWidget(Tabela);
    FMainPageSplitter->addWidget(Panel);
    // The chart takes the extra width when the window grows, while the table keeps its own.
    FMainPageSplitter->setStretchFactor(1, 1);
    FMainPageSplitter->setSizes({300, 900});
    Panel->OnKlik = [this] {
        KlikWykresu();
    };
    Tabela->OnKlikTabeli = [this](int w) {
        KlikTabeli(w);
    };
    Menu = new QMenu(Panel);
    Menu->addAction(QStringLiteral("Ustaw Początek Trasy"), [this] { UstawPoczatekTrasy(); });
    Menu->addAction(QStringLiteral("Ustaw Koniec Trasy"), [this] { UstawKoniecTrasy(); });
    Menu->addAction(QStringLiteral("Usuń zaznaczenie"), [this] { UsunZaznaczenie(); });
    Menu->addSeparator();
    Menu->addAction(QStringLiteral("Usuń zoom"), [this] { UsunZoom(); });
    // The position arrives in the coordinates of Wykres and is mapped from there to the screen.
    // popup() returns at once and the chosen action runs later.
    Panel->OnMenu = [this](const QPoint &p) {
        PozycjaMenu = p;
        Menu->popup(Panel->Wykres->mapToGlobal(p));
    };
    UstawZnacznik(1, -1, 0);
    UstawZnacznik(2, -1, 0);
}

void TNW_ChartPage::UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor)
{
    Panel->UstawZnacznik(numer, indeks, kolor);
    Panel->Wykres->viewport()->update();
}

// The source is set before the texts are refreshed, since the tree reads its values from Zrodlo.
void TNW_ChartPage::PrzeliczTrase()
{
    Tabela->Zrodlo.Ustaw(LMWykresy::GetRouteInfo(m_rekordy, Poczatek, Koniec, Geokoder, Teraz()));
    Tabela->OdswiezInfoTrasy();
}

// Takes the record at the chart cursor as the start. With 500 records, an end at 499 and the
// cursor at 120, the summary covers 120 to 499. If the start is not below the end, the message
// appears and the old summary stays, but the new start and its green marker are kept, so choosing
// a matching end completes the route.
void TNW_ChartPage::UstawPoczatekTrasy()
{
    Poczatek = Panel->PierwszyPoKursorze;
    if (Poczatek < Koniec)
        PrzeliczTrase();
    else
        velmo::ui().showMessage(
                QStringLiteral("Błedny zakres trasy, proszę wybrać początek a pózniej koniec"),
                kTytul);
    UstawZnacznik(1, Poczatek, 0x008000);
}

// The counterpart for the end of the route, with the same rule that the start has to be smaller.
// The marker is blue, as the highest byte of the number is the blue one.
void TNW_ChartPage::UstawKoniecTrasy()
{
    Koniec = Panel->PierwszyPoKursorze;
    if (Poczatek < Koniec)
        PrzeliczTrase();
    else
        velmo::ui().showMessage(
                QStringLiteral("Błedny zakres trasy, proszę wybrać początek a pózniej koniec"),
                kTytul);
    UstawZnacznik(2, Koniec, 0xFF0000);
}

// Removes both markers and widens the route to the full list again. The limits are set before
// PrzeliczTrase, which reads them.
void TNW_ChartPage::UsunZaznaczenie()
{
    UstawZnacznik(1, -1, 0);
    UstawZnacznik(2, -1, 0);
    Poczatek = 0;
    Koniec = int(m_rekordy.size()) - 1;
    PrzeliczTrase();
}

void TNW_ChartPage::KlikWykresu()
{
    const int w = Panel->PierwszyPoKursorze;
    // The cursor index may lie outside the list, for instance while no record has been picked yet.
    if (w < 0 || w >= int(m_rekordy.size()))
        return;
    QTableView *t = Tabela->FEventsGridTableView;
    // Column 1 holds the time; column 0 carries just a colour. The row number equals the record
    // index because the table is not sorted.
    const QModelIndex i = t->model()->index(w, 1);
    t->setCurrentIndex(i);
    t->scrollTo(i);
}

void TNW_ChartPage::KlikTabeli(int wiersz)
{
    if (Panel->Serie.empty() || wiersz < 0 || std::size_t(wiersz) >= Panel->Serie[0].x.size())
        return;
    // The x values of series 0 are the record times, so the row number leads straight to the time
    // for the cursor. The repaint that follows is immediate, not scheduled.
    Panel->KursorZmieniony(Panel->Serie[0].x[std::size_t(wiersz)]);
    Panel->Wykres->viewport()->repaint();
}

void TNW_ChartPage::UsunZoom()
{
    Panel->Wykres->UstawPoziomZoomu(0, 0);
}

} // namespace LMWykresy

// --- the window
// --------------------------------------------------------------------------------------

using namespace LMWykresy;

// Builds the controls and then fills in function members for choosing a vehicle, looking it up,
// fetching records and telling the time. The rest of the window goes through these members, so
// replacing them changes the source of the data without touching the handlers.
TOLM_Wykresy::TOLM_Wykresy(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LM_Wykresy"));
    setWindowTitle(kTytul);

    auto *gora = new QGridLayout;
    gora->setContentsMargins(6, 4, 6, 4);
    gora->setHorizontalSpacing(6);
    gora->setVerticalSpacing(3);

    auto *pojazd = new QHBoxLayout;
    pojazd->setSpacing(2);
    NazwaPojazduEdit = new QLineEdit(QStringLiteral("Wybierz Pojazd"), this);
    NazwaPojazduEdit->setObjectName(QStringLiteral("NazwaPojazduEdit"));
    NazwaPojazduEdit->setReadOnly(true);
    NazwaPojazduEdit->setCursor(Qt::PointingHandCursor);
    NazwaPojazduEdit->setMinimumWidth(180);
    // The read-only field works as a button: eventFilter catches the press and opens the vehicle
    // choice.
    NazwaPojazduEdit->installEventFilter(this);
    pojazd->addWidget(NazwaPojazduEdit);
    WyborPojazduButton = new QToolButton(this);
    WyborPojazduButton->setObjectName(QStringLiteral("WyborPojazduButton"));
    WyborPojazduButton->setText(QStringLiteral("..."));
    connect(WyborPojazduButton, &QToolButton::clicked, this,
            &TOLM_Wykresy::WyborPojazduButtonClick);
    pojazd->addWidget(WyborPojazduButton);
    gora->addLayout(pojazd, 0, 0, 1, 2);

    auto *okres = new QHBoxLayout;
    okres->setSpacing(4);
    okres->addWidget(new QLabel(QStringLiteral("Od:"), this));
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    okres->addWidget(eOdD);
    eOdT = new TWprowadzCzas(this);
    eOdT->setObjectName(QStringLiteral("eOdT"));
    okres->addWidget(eOdT);
    okres->addWidget(new QLabel(QStringLiteral("Do:"), this));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    okres->addWidget(eDoD);
    eDoT = new TWprowadzCzas(this);
    eDoT->setObjectName(QStringLiteral("eDoT"));
    okres->addWidget(eDoT);
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);
    cxbbKopiujWstawDaty = new QToolButton(this);
    cxbbKopiujWstawDaty->setObjectName(QStringLiteral("cxbbKopiujWstawDaty"));
    cxbbKopiujWstawDaty->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    cxbbKopiujWstawDaty->setText(QStringLiteral("⇅"));
    connect(cxbbKopiujWstawDaty, &QToolButton::clicked, this,
            &TOLM_Wykresy::bbKopiujWstawDatyClick);
    okres->addWidget(cxbbKopiujWstawDaty);
    okres->addStretch(1);
    gora->addLayout(okres, 1, 0, 1, 2);
    MenuOkresu = new QMenu(this);
    MenuOkresu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                          &TOLM_Wykresy::CopyDatePeriodMitClick);
    MenuOkresu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                          &TOLM_Wykresy::PasteDatePeriodBtnClick);

    NazwaWykresuEdit = new QLineEdit(QStringLiteral("Nazwa Wykresu"), this);
    NazwaWykresuEdit->setObjectName(QStringLiteral("NazwaWykresuEdit"));
    gora->addWidget(NazwaWykresuEdit, 2, 0, 1, 2);

    // the three rows of choices
    auto *wiersze = new QGridLayout;
    wiersze->setHorizontalSpacing(6);
    wiersze->setVerticalSpacing(3);
    const std::uint32_t kolory[3] = {0x808000, 0x0000FF, 0xCC6600}; // teal, red, hot light
    // Starting positions in the data lists. The value -1 leaves the third row without a choice, so
    // its list shows the placeholder text although its box is checked.
    const int pozycje[3] = {0, 1, -1};
    const char *style[3] = {"Słupkowy", "Liniowy", "Liniowy"};
    for (int r = 0; r < 3; ++r) {
        WykresCheckBox[std::size_t(r)] = new QCheckBox(QStringLiteral("Dane %1").arg(r + 1), this);
        WykresCheckBox[std::size_t(r)]->setObjectName(
                QStringLiteral("Wykres%1CheckBox").arg(r + 1));
        WykresCheckBox[std::size_t(r)]->setChecked(true);
        WykresComboBox[std::size_t(r)] = new QComboBox(this);
        WykresComboBox[std::size_t(r)]->setObjectName(
                QStringLiteral("Wykres%1ComboBox").arg(r + 1));
        FillComboDate(WykresComboBox[std::size_t(r)]);
        WykresComboBox[std::size_t(r)]->setCurrentIndex(pozycje[r]);
        WykresComboBox[std::size_t(r)]->setMinimumWidth(200);
        StylComboBox[std::size_t(r)] = new QComboBox(this);
        StylComboBox[std::size_t(r)]->setObjectName(QStringLiteral("Styl%1ComboBox").arg(r + 1));
        FillComboStyle(StylComboBox[std::size_t(r)]);
        // For a list that cannot be edited this selects the entry with the same text, so the words
        // in style have to match those added by FillComboStyle.
        StylComboBox[std::size_t(r)]->setCurrentText(QString::fromUtf8(style[r]));
        WykresColorComboBox[std::size_t(r)] = new QComboBox(this);
        WykresColorComboBox[std::size_t(r)]->setObjectName(
                QStringLiteral("Wykres%1ColorComboBox").arg(r + 1));
        FillComboColor(WykresColorComboBox[std::size_t(r)], kolory[r]);
        wiersze->addWidget(WykresCheckBox[std::size_t(r)], r, 0);
        wiersze->addWidget(WykresComboBox[std::size_t(r)], r, 1);
        wiersze->addWidget(StylComboBox[std::size_t(r)], r, 2);
        wiersze->addWidget(WykresColorComboBox[std::size_t(r)], r, 3);
    }
    gora->addLayout(wiersze, 0, 2, 3, 1);

    auto *przyciski = new QVBoxLayout;
    WczytajButton = new QPushButton(QStringLiteral("Wyznacz"), this);
    WczytajButton->setObjectName(QStringLiteral("WczytajButton"));
    WczytajButton->setMinimumHeight(40);
    WczytajButton->setMinimumWidth(100);
    connect(WczytajButton, &QPushButton::clicked, this, &TOLM_Wykresy::WczytajButtonClick);
    przyciski->addWidget(WczytajButton);
    ExportPDFBtn = new QToolButton(this);
    ExportPDFBtn->setObjectName(QStringLiteral("ExportPDFBtn"));
    ExportPDFBtn->setToolTip(QStringLiteral("Eksport do PDF"));
    ExportPDFBtn->setText(QStringLiteral("PDF"));
    ExportPDFBtn->setMinimumWidth(100);
    connect(ExportPDFBtn, &QToolButton::clicked, this, &TOLM_Wykresy::ExportPDFBtnClick);
    przyciski->addWidget(ExportPDFBtn);
    przyciski->addStretch(1);
    WydrukBezpBtn = new QPushButton(QStringLiteral("Wydruk bezpośredni"), this);
    WydrukBezpBtn->setObjectName(QStringLiteral("WydrukBezpBtn"));
    WydrukBezpBtn->hide();
    connect(WydrukBezpBtn, &QPushButton::clicked, this, &TOLM_Wykresy::ExportPDFBtnClick);
    OptionsBitBtn = new QPushButton(QStringLiteral("Opcje"), this);
    OptionsBitBtn->setObjectName(QStringLiteral("OptionsBitBtn"));
    OptionsBitBtn->hide();
    gora->addLayout(przyciski, 0, 4, 3, 1);
    gora->setColumnStretch(3, 1);

    ChartsPageControl = new QTabWidget(this);
    ChartsPageControl->setObjectName(QStringLiteral("ChartsPageControl"));
    ChartsPageControl->setTabsClosable(true);
    ChartsPageControl->setUsesScrollButtons(true);
    ChartsPageControl->setDocumentMode(false);
    // The manager is created further down. The handler looks it up when a tab is closed, so
    // connecting already here does no harm.
    connect(ChartsPageControl, &QTabWidget::tabCloseRequested, this,
            [this](int i) { Menedzer->UsunStrone(i); });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addLayout(gora);
    l->addWidget(ChartsPageControl, 1);

    Menedzer = std::make_unique<TNW_ReportPageManager>(ChartsPageControl);

    // Gives -1 when there is no choice window. WyborPojazduButtonClick accepts just ids above 0,
    // so the current vehicle then stays.
    WybierzPojazd = [] {
        if (!OWyborPojazdow2)
            return std::int32_t(-1);
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    // The member with the trailing underscore is the lookup function; the one without it holds the
    // number of the chosen vehicle. Without the cache the lookup gives 0.
    SNPojazdu_ = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    IdPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : -1;
    };
    Pobierz = [](std::int32_t id, TDateTime od, TDateTime do_, TRekordy &lista) {
        return NWPomocniczeSrv::PobierzZdarzeniaBin7(id, od, do_, lista);
    };
    Teraz = [] {
        return velmo::now();
    };
    Geokoder = GeokoderGlowny();

    // the period: Monday of this week 00:00 .. today 23:59
    eOdD->UstawDate(std::floor(PomoceEV::PoczatekTygodnia()));
    eOdT->UstawCzas(0);
    eDoD->UstawDate(std::floor(PomoceEV::Teraz()));
    // Times are fractions of a day: 23 * 60 + 59 = 1439 minutes, divided by 1440.
    eDoT->UstawCzas((23 * 60 + 59) / 1440.0);
    resize(1300, 760);
}

TOLM_Wykresy::~TOLM_Wykresy()
{
    // The pages go first, while the tab widget and the other members still exist.
    Menedzer.reset();
    if (OLM_Wykresy == this)
        OLM_Wykresy = nullptr;
}

// The index of an entry is the position number that InitChartInfo and SprawdzWyznacz receive, so
// the entries must be added in order and without gaps.
void TOLM_Wykresy::FillComboDate(QComboBox *c)
{
    c->clear();
    for (int i = 0; i < kLiczbaPozycji; ++i)
        c->addItem(TekstPozycji(i));
    c->setPlaceholderText(QStringLiteral("Dane Wykresu"));
    c->setCurrentIndex(-1);
}

// InitChartInfo passes the chosen text itself on as the style. A change of wording therefore also
// touches the constructor's defaults and whatever compares styl.
void TOLM_Wykresy::FillComboStyle(QComboBox *c)
{
    c->clear();
    c->addItem(QStringLiteral("Liniowy"));
    c->addItem(QStringLiteral("Słupkowy"));
    c->setCurrentIndex(0);
}

// Stores the colour number with each entry, and InitChartInfo reads it back from there. The
// starting colour is looked up by that number; one that is not in the table selects the first
// entry.
void TOLM_Wykresy::FillComboColor(QComboBox *c, std::uint32_t kolor)
{
    struct K
    {
        const char *nazwa;
        std::uint32_t kolor;
    };
    static const K kolory[] = {
            {"Morski", 0x808000},       {"Czerwony", 0x0000FF},  {"Niebieski", 0xCC6600},
            {"Zielony", 0x008000},      {"Granatowy", 0x800000}, {"Fioletowy", 0x800080},
            {"Pomarańczowy", 0x0080FF}, {"Oliwkowy", 0x008080},  {"Czarny", 0x000000},
            {"Szary", 0x808080},
    };
    c->clear();
    for (const K &k : kolory) {
        QPixmap px(14, 14);
        px.fill(lmwKolor(k.kolor));
        c->addItem(QIcon(px), QString::fromUtf8(k.nazwa), k.kolor);
    }
    const int i = c->findData(kolor);
    c->setCurrentIndex(i >= 0 ? i : 0);
}

void TOLM_Wykresy::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TOLM_Wykresy::closeEvent(QCloseEvent *e)
{
    FormClose();
    e->accept();
}

void TOLM_Wykresy::FormShow()
{
    velmo::placeUnderMainWindow(this);
    // Entered on the window bar when shown and taken off it by FormClose when closed.
    velmo::registerOnWindowBar(this, QStringLiteral("Wykresy "), false, kRodzajOkna);
}

void TOLM_Wykresy::FormClose()
{
    velmo::unregisterFromWindowBar(this);
}

bool TOLM_Wykresy::eventFilter(QObject *o, QEvent *e)
{
    if (o == NazwaPojazduEdit && e->type() == QEvent::MouseButtonPress) {
        NazwaPojazduEditClick();
        // Swallows the press, so the field does not also start a text selection.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Sets id, SNPojazdu and the visible name together. PobierzListeRekordow works from SNPojazdu and
// the check before it from IdPojazdu, so the two have to describe the same vehicle.
void TOLM_Wykresy::UstawPojazd(std::int32_t id)
{
    IdPojazdu = id;
    SNPojazdu = SNPojazdu_(id);
    NazwaPojazduEdit->setText(NazwaPojazdu(id));
}

void TOLM_Wykresy::WyborPojazduButtonClick()
{
    const std::int32_t id = WybierzPojazd();
    if (id > 0)
        UstawPojazd(id);
}

void TOLM_Wykresy::bbKopiujWstawDatyClick()
{
    MenuOkresu->popup(QCursor::pos());
}

// Reads the typed texts, and the result may be empty. Callers have to handle that case, which
// WczytajButtonClick does by using 0.
std::optional<TDateTime> TOLM_Wykresy::Od()
{
    return CzasZTekstow(eOdD->PobierzDateTekst(), eOdT->PobierzCzasTekst());
}

std::optional<TDateTime> TOLM_Wykresy::Do()
{
    return CzasZTekstow(eDoD->PobierzDateTekst(), eDoT->PobierzCzasTekst());
}

void TOLM_Wykresy::CopyDatePeriodMitClick()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    // The date is a whole number of days and the time a fraction of one, so their sum is the full
    // moment.
    s.Od = eOdD->PobierzDate() + eOdT->PobierzCzas();
    s.Do = eDoD->PobierzDate() + eDoT->PobierzCzas();
    s.NazwaPojazdu = NazwaPojazduEdit->text();
    s.IdPojazdu = IdPojazdu;
    oglowny->KopiujOkres(s);
}

void TOLM_Wykresy::PasteDatePeriodBtnClick()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    // The window's own vehicle goes in with the request, and WstawOkres writes the stored period
    // into the same structure.
    s.IdPojazdu = IdPojazdu;
    s.NazwaPojazdu = NazwaPojazduEdit->text();
    const Toglowny::TWstawienie w = oglowny->WstawOkres(s);
    if (!w.okres)
        return;
    // Splits a moment into its day and its time: 45000.75 gives day 45000 and 0.75, which is
    // 18:00.
    eOdD->UstawDate(std::floor(s.Od));
    eOdT->UstawCzas(s.Od - std::floor(s.Od));
    eDoD->UstawDate(std::floor(s.Do));
    eDoT->UstawCzas(s.Do - std::floor(s.Do));
    // The vehicle changes just when the answer says so. The structure carries no SNPojazdu, so
    // that is looked up again to stay in step with the id.
    if (w.pojazd) {
        IdPojazdu = s.IdPojazdu;
        SNPojazdu = SNPojazdu_(s.IdPojazdu);
        NazwaPojazduEdit->setText(s.NazwaPojazdu);
    }
}

// Gathers the three rows and leaves the work to the free function, which receives Info to fill.
// The qualifier is needed because this method hides the function of the same name. The result
// holds a code for each row.
std::array<int, 3> TOLM_Wykresy::InitChartInfo()
{
    std::array<TWierszWyboru, 3> w;
    for (std::size_t r = 0; r < 3; ++r) {
        w[r].zaznaczony = WykresCheckBox[r]->isChecked();
        w[r].pozycja = WykresComboBox[r]->currentIndex();
        w[r].kolor = WykresColorComboBox[r]->currentData().toUInt();
        w[r].styl = StylComboBox[r]->currentText();
    }
    return LMWykresy::InitChartInfo(Info, w);
}

// The list is emptied first, so an incomplete period or a fetch without results leaves it empty.
// WczytajButtonClick then reports that there is no data, and does not draw the previous records
// again.
void TOLM_Wykresy::PobierzListeRekordow()
{
    Rekordy.clear();
    const auto od = Od(), do_ = Do();
    if (!od || !do_)
        return;
    // only the number of records received counts, not the status
    (void)Pobierz(IdPojazduZSN(SNPojazdu), *od, *do_, Rekordy);
}

// Checks the choices, fetches the records and opens a tab for them. A failed check ends before the
// fetch and leaves the last records in place.
void TOLM_Wykresy::WczytajButtonClick()
{
    std::array<TWierszWyboru, 3> w;
    for (std::size_t r = 0; r < 3; ++r) {
        w[r].zaznaczony = WykresCheckBox[r]->isChecked();
        w[r].pozycja = WykresComboBox[r]->currentIndex();
    }
    // A date or time that cannot be read counts as 0 and is passed to SprawdzWyznacz along with
    // the other choices.
    const TDateTime od = Od().value_or(0), do_ = Do().value_or(0);
    if (const auto m = SprawdzWyznacz(IdPojazdu, od, do_, w)) {
        velmo::ui().showMessage(*m, kTytul);
        return;
    }
    velmo::ui().setBusyCursor(true);
    PobierzListeRekordow();
    IdOstatniegoPojazdu = IdPojazdu;
    if (!Rekordy.empty()) {
        // Has to run before CreateMultiChart, which reads captions, colours and styles from Info.
        const auto kody = InitChartInfo();
        CreateMultiChart(NazwaWykresuEdit->text(), kody);
        // The new page stands last among the tabs and is brought to the front.
        ChartsPageControl->setCurrentIndex(ChartsPageControl->count() - 1);
        NazwaWykresuEdit->setText(QStringLiteral("Nazwa Wykresu"));
    } else {
        // The busy cursor is switched off before the message, so the user does not face it while
        // the message waits for an answer.
        velmo::ui().setBusyCursor(false);
        velmo::ui().showMessage(QStringLiteral("Brak danych do Wyświetlenia"), kTytul);
        return;
    }
    velmo::ui().setBusyCursor(false);
}

// Opens a page for the fetched records and fills its chart. The order matters: the page and its
// functions, then the series, the time range, the bands, and at the end a cleared zoom history and
// the layout.
void TOLM_Wykresy::CreateMultiChart(const QString &nazwa, const std::array<int, 3> &kody)
{
    auto *strona = Menedzer->DodajStrone<TNW_ChartPage>(nazwa, kody[0], Rekordy);
    // The page and its table have built themselves with the default functions. Both get those of
    // the window, and PrzeliczTrase then replaces the first summary using them.
    strona->Geokoder = Geokoder;
    strona->Teraz = Teraz;
    strona->Tabela->Geokoder = Geokoder;
    strona->Tabela->Teraz = Teraz;
    strona->PrzeliczTrase();
    TATChartPanel *p = strona->Panel;
    // Reads the list kept by the page, so the points match the records that its table shows.
    const TRekordy &r = strona->Rekordy();
    for (int kod : KodySerii(Info, kody)) {
        const TChartInfo &e = Info[std::size_t(kod)];
        TSeriaPanelu s;
        s.podpis = e.Podpis;
        s.kolor = e.Kolor;
        s.linia = e.StylLinii == 1;
        s.kod = kod;
        // One point for each record and in the same order. Table clicks, chart clicks and route
        // markers use one index for both, so no record may be left out here.
        s.x.resize(r.size());
        s.y.resize(r.size());
        // Just this code gets a colour for each point. The empty list of the other series tells
        // the overlay to skip them.
        if (kod == kKodPaliwa)
            s.koloryPunktow.resize(r.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            s.x[i] = r[i].Czas();
            s.y[i] = PobierzYLiczba(r, kod, i);
            if (kod == kKodPaliwa)
                s.koloryPunktow[i] = KolorPunktuPaliwa(r[i], e.Kolor);
        }
        p->DodajSerie(std::move(s));
    }
    const TDateTime od = Od().value_or(0), do_ = Do().value_or(0);
    // The range covers at least one minute, which is 1/1440 of a day. Equal or reversed limits
    // would otherwise leave the axis without a length to divide by.
    p->Wykres->UstawZakres(od, std::max(do_, od + 1.0 / 1440));
    p->Wykres->OsDolna()->UstawPrzyrost(1.0 / 1440);
    // Called once the series are complete, since their number decides how the plot is divided.
    p->UstawOsie();
    p->TytulTekst = NazwaPojazduEdit->text();
    p->Wykres->chart()->setTitle(p->TytulTekst);
    // Setting the range may leave a step in the zoom history. Clearing it makes the chosen period
    // the state from which zooming starts.
    p->Wykres->ZerujHistorieZoom();
    p->UlozPanel();
}

// Works on the records the window fetched last, whichever tab is in front.
TRouteInfo TOLM_Wykresy::GetRouteInfo(int pierwszy, int ostatni) const
{
    return LMWykresy::GetRouteInfo(Rekordy, pierwszy, ostatni, Geokoder, Teraz());
}

TNW_ChartPage *TOLM_Wykresy::AktywnaStrona() const
{
    // The cast holds because CreateMultiChart, where the pages are added, creates no other type.
    // LinieNaglowka allows for a null result.
    return static_cast<TNW_ChartPage *>(Menedzer->AktywnaStrona());
}

// The vehicle comes from the chart in the active tab, while the period is read from the window's
// fields at the time of the call. Without a tab the vehicle stays blank.
QStringList TOLM_Wykresy::LinieNaglowka()
{
    const TNW_ChartPage *s = AktywnaStrona();
    const QString pojazd = s && s->Panel ? s->Panel->TytulTekst : QString();
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"), QStringLiteral("Raport - Wykresy"),
            QStringLiteral("Pojazd: ") + pojazd,
            QStringLiteral("Okres: ") + eOdD->PobierzDateTekst() + QStringLiteral(" , ")
                    + eOdT->PobierzCzasTekst() + QStringLiteral(" - ") + eDoD->PobierzDateTekst()
                    + QStringLiteral(" , ") + eDoT->PobierzCzasTekst()};
}

QImage TOLM_Wykresy::ObrazZakladek() const
{
    // the tab area as drawn, 8 pixels wider and 5 higher as the screen copy took it
    const QPixmap px = ChartsPageControl->grab();
    QImage obraz(px.width() + 8, px.height() + 5, QImage::Format_RGB32);
    // A new image has undefined pixels. The fill gives the window colour to the strip that the
    // copy does not cover: 1000 x 600 pixels become 1008 x 605.
    obraz.fill(palette().color(QPalette::Window));
    QPainter p(&obraz);
    p.drawPixmap(0, 0, px);
    return obraz;
}

// Copies the tab area into a picture and hands it to the report composer. The label is declared
// before the job, so it is destroyed after it; the job holds just a plain pointer to the label.
void TOLM_Wykresy::ExportPDFBtnClick()
{
    // the shared bar style takes the content colour of the skin in use
    if (OQarn_cxDM && velmo::skorki::wlaczone())
        OQarn_cxDM->UstawTloStylu(QStringLiteral("cxBelkaSkin"),
                                  QApplication::palette().color(QPalette::Base));
    FlagaPDF = true;
    // the picture of the tab area on a landscape page of the report composer, its header lines
    // on page 1; the picture and the header lines go with the job, whatever its outcome
    auto obraz = std::make_unique<QLabel>();
    obraz->setPixmap(QPixmap::fromImage(ObrazZakladek()));
    TOQarn_WydrukExportPDF w;
    w.Poziomo = true;
    w.Kompozycja = {obraz.get()};
    w.Kontrolka = obraz.get();
    w.Tytuly = LinieNaglowka();
    w.MarginesDolnyPion = MarginesDolnyPion;
    w.MarginesDolnyPoz = MarginesDolnyPoz;
    w.TrybPodgladu = FlagaPDF ? 0 : 1;
    // the picture 1027 pixels wide and as high as the printable width less 70 pixels
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // The long side of A4 less both side margins, which are given in thousandths of a millimetre.
    // With margins of 10000, 297 - 20 = 277 mm make 1046 pixels at 96 to the inch, and the picture
    // becomes 976 high. The limit of 1 below keeps the height positive.
    const double szerokoscMm = std::max(a4.width(), a4.height())
                               - 2 * TOQarn_WydrukExportPDF::kMarginesBoczny / 1000.0;
    const int szerokoscPx = int(std::floor(szerokoscMm / 25.4 * 96.0));
    w.RozmiarObrazu = QSize(1027, std::max(1, szerokoscPx - 70));
    // A function set in Podglad takes over the finished job; otherwise the job shows its own
    // preview.
    if (Podglad)
        Podglad(w);
    else
        w.Podglad();
    MarginesGorny = w.MarginesGorny;
}

namespace velmo {

// Registers a factory that keeps one window. The owner counts just when the window is created;
// later calls return the existing one until its destructor clears the pointer.
void registerChartsWindow()
{
    registerCommandWindow(QStringLiteral("TOLM_Wykresy"), [](QWidget *owner) -> QWidget * {
        if (!OLM_Wykresy)
            OLM_Wykresy = new TOLM_Wykresy(owner);
        return OLM_Wykresy;
    });
}

} // namespace velmo
