/*
 * Draws the charts of a computed route: sensor pages, grouped sensor pages and a page of input
 * lines, with position markers painted over the plots. TWykresyAnimacji reads positions from one
 * TRAWDataSource, turns them into point lists and feeds them to pages that are made on first need
 * and refilled on later computations. A page builds its panel of buttons and chart, then puts an
 * overlay on the chart that paints markers and coloured stretches and reports double clicks.
 * Series, check boxes and line rows are matched by index, so the order in which series are added
 * must not change.
 */
#include "reporting/ui/animation/WykresyAnimacji.h"

#include "events/CacheDanychB.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QAreaSeries>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using WykresyTrasy::Opisy;

// Red is taken from the lowest byte, green from the next and blue from the third: 0x0080FF gives
// red 255, green 128, blue 0. ZmienKolor() packs a chosen colour in the same order, so the two
// must change together.
QColor KolorQt(std::uint32_t k)
{
    return QColor(int(k & 0xFF), int((k >> 8) & 0xFF), int((k >> 16) & 0xFF));
}

// The light fill under a level's line.
static QColor JasnyKolor(std::uint32_t k)
{
    // An alpha of 70 out of 255 lets the grid and other lines show through the fill.
    QColor c = KolorQt(k);
    c.setAlpha(70);
    return c;
}

// --- TATChartPanel -------------------------------------------------------------------------------

namespace {
// The side of a square tool button in pixels; the button offsets and the narrow panel's width are
// multiples of it.
constexpr int kPrzycisk = 28;
}

// The base is constructed with the tag and Inicjuj() runs from this body, because a virtual call
// made while the base is still being constructed would not reach this class's overrides.
TATChartPanel::TATChartPanel(QWidget *owner)
    : TOChartPanel(owner, BezBudowania{})
{
    Inicjuj();
}

// For derived classes: nothing is initialised here, so the derived constructor has to call
// Inicjuj() itself, once its own overrides are in effect.
TATChartPanel::TATChartPanel(QWidget *owner, BezBudowaniaAT)
    : TOChartPanel(owner, BezBudowania{})
{}

void TATChartPanel::TworzPanelPrzyciskow()
{
    TOChartPanel::TworzPanelPrzyciskow();
    // The width is set after the base call, since the panel has to exist first; the height is kept
    // as it was.
    PanelPrzyciskow->resize(kPrzycisk, PanelPrzyciskow->height());
}

void TATChartPanel::TworzPrzyciski()
{
    TOChartPanel::TworzPrzyciski();
    const auto ustaw = [](QToolButton *b, const QString &plik, int gora) {
        b->setGeometry(0, gora, kPrzycisk, kPrzycisk);
        b->setIcon(IkonaPrzycisku(plik));
        b->setIconSize(QSize(20, 20));
    };
    // The three buttons are stacked from the top at 0, 28 and 56 pixels; UstawUklad() can put them
    // in a row later.
    ustaw(PrzyciskPowieksz, QStringLiteral("gfx/przyciski/on_zoom_plus.bmp"), 0);
    ustaw(PrzyciskPomniejsz, QStringLiteral("gfx/przyciski/on_zoom_minus.bmp"), kPrzycisk);
    PrzyciskPomniejsz->setEnabled(true);
    PrzyciskCofnij = new QToolButton(PanelPrzyciskow);
    PrzyciskCofnij->setObjectName(QStringLiteral("PrzyciskCofnij"));
    PrzyciskCofnij->setToolTip(QStringLiteral("Cofnij zoom"));
    PrzyciskCofnij->setAutoRaise(true);
    ustaw(PrzyciskCofnij, QStringLiteral("gfx/przyciski/on_zoom_back.bmp"), 2 * kPrzycisk);
    connect(PrzyciskCofnij, &QToolButton::clicked, this, &TATChartPanel::CofnijClick);
}

void TATChartPanel::CofnijClick()
{
    // At zoom level 0 there is no earlier range to go back to, so the click does nothing.
    if (Wykres && Wykres->PoziomZoomu != 0)
        Wykres->CofnijZoom();
}

// Mode 1 puts the buttons in a row at x = 0, 28 and 56 on a panel 100 pixels wide; another value
// stacks them on a panel one button wide. The mode is remembered because DodajPoleSerii() widens
// the panel in mode 1 alone.
void TATChartPanel::UstawUklad(int tryb)
{
    UkladPoziomy = std::uint8_t(tryb);
    const bool rzad = tryb == 1;
    PanelPrzyciskow->resize(rzad ? 100 : kPrzycisk, PanelPrzyciskow->height());
    const QToolButton *const kolejne[] = {PrzyciskPowieksz, PrzyciskPomniejsz, PrzyciskCofnij};
    for (int i = 0; i < 3; ++i)
        if (QToolButton *b = const_cast<QToolButton *>(kolejne[i]))
            b->move(rzad ? i * kPrzycisk : 0, rzad ? 0 : i * kPrzycisk);
    // The panel's width has changed, so the elements have to be laid out again.
    UlozElementy();
}

// The new box controls the series whose index equals the number of boxes made so far. Call it once
// per series, in the order the series are added, or a box will hide another line than its caption
// says.
QCheckBox *TATChartPanel::DodajPoleSerii(const QString &tytul)
{
    auto *c = new QCheckBox(tytul, PanelPrzyciskow);
    c->setObjectName(QStringLiteral("PoleSerii%1").arg(PolaSerii.size()));
    c->setChecked(true);
    c->setAttribute(Qt::WA_TranslucentBackground);
    const int h = c->sizeHint().height();
    // Boxes go one under another below a single row of buttons: with a box height of 20, the third
    // one (index 2) lies at 2 * 20 + 28 + 4 = 72.
    c->setGeometry(0, int(PolaSerii.size()) * h + kPrzycisk + 4, 150, h);
    // the 100-pixel panel of a group chart would cut its captions ("Temperatura 1" and
    // "Temperatura 2" read the same): it grows to the widest one
    const int szer = std::max(PanelPrzyciskow->width(), c->sizeHint().width() + 4);
    if (UkladPoziomy == 1 && szer > PanelPrzyciskow->width()) {
        PanelPrzyciskow->resize(szer, PanelPrzyciskow->height());
        UlozElementy();
    }
    // Taken before the push_back below, so it is this box's own index; the lambda keeps a copy of
    // it.
    const int indeks = int(PolaSerii.size());
    connect(c, &QCheckBox::toggled, this, [this, indeks](bool widoczna) {
        // The series is looked up at the moment of the click, so the box holds no pointer to it,
        // and an index without a series is ignored.
        const QList<QAbstractSeries *> serie = Wykres->chart()->series();
        if (indeks < serie.size())
            serie[indeks]->setVisible(widoczna);
    });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    c->show();
    PolaSerii.push_back(c);
    return c;
}

// --- the overlay -----------------------------------------------------------------------------------

TNakladkaWykresu::TNakladkaWykresu(TNW_ChartPage &strona, TVelmoChart &wykres)
    : QGraphicsObject(wykres.chart())
    , m_strona(strona)
    , m_wykres(wykres)
{
    // A high Z value keeps the markers above the chart's own items, which share the same parent.
    setZValue(1000);
    QChart *c = wykres.chart();
    // boundingRect() is the plot area itself, so the scene has to be told when that area moves or
    // changes size.
    connect(c, &QChart::plotAreaChanged, this, [this] {
        prepareGeometryChange();
        update();
    });
    // Zooming or scrolling changes the axis ranges without touching the plot area, yet it moves
    // the markers, so both axes ask for a repaint too.
    connect(wykres.OsDolna(), &QValueAxis::rangeChanged, this, [this] { update(); });
    connect(wykres.OsLewa(), &QValueAxis::rangeChanged, this, [this] { update(); });
    // Mouse events of a graphics view arrive at its viewport, so the filter is installed there and
    // not on the view.
    wykres.viewport()->installEventFilter(this);
}

QRectF TNakladkaWykresu::boundingRect() const
{
    return m_wykres.chart()->plotArea();
}

// Gives the horizontal position of point i in the chart's coordinates. The value 0 passed for y
// has no effect on the x taken from the result. Without a series there is nothing to map by and
// the result is 0.
double TNakladkaWykresu::XEkranowe(qsizetype i) const
{
    const QList<QAbstractSeries *> serie = m_wykres.chart()->series();
    if (serie.isEmpty())
        return 0;
    return m_wykres.chart()->mapToPosition(QPointF(m_wykres.XPunktu(i), 0), serie.first()).x();
}

void TNakladkaWykresu::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Holds the x positions of the markers drawn by the latest paint; clearing it before the early
    // return leaves it empty for a chart without points.
    Narysowane.clear();
    const qsizetype n = m_wykres.LiczbaPunktowPierwszejSerii();
    if (n == 0)
        return;
    QChart *c = m_wykres.chart();
    const QRectF plot = c->plotArea();
    QAbstractSeries *pierwsza = c->series().first();
    // the fuel chart's standing stretches: from a standing point to the next, under its value
    if (std::size_t(n) == m_strona.KoloryPunktow.size()) {
        // Reached when there is one colour per point. WykresCzujnika() fills the colours for the
        // fuel page and clears them for other sensors, so those pages skip this part.
        const auto *seria = qobject_cast<const TSeriaWykresu *>(m_wykres.PierwszaSeria());
        // Stretches in the series' own colour are skipped below, since the series already draws
        // them that way.
        const std::uint32_t wlasny = Opisy()[WykresyTrasy::kIdPaliwa].Kolor;
        if (seria && pierwsza->isVisible()) {
            p->save();
            p->setClipRect(plot);
            const QList<QPointF> &d = seria->Dane();
            const double od = m_wykres.ZakresOsiOd(), do_ = m_wykres.ZakresOsiDo();
            // The binary search needs the points in ascending x. It finds the first point inside
            // the visible range, and the step back adds the stretch that crosses the left edge:
            // with points at 1, 2, 3, 4 and a range from 2.5 it finds index 2 and starts at 1,
            // drawing 2 to 3. The clip cuts off what lies outside.
            auto i = std::lower_bound(d.begin(), d.end(), od,
                                      [](const QPointF &a, double x) { return a.x() < x; });
            qsizetype k = std::max<qsizetype>(0, (i - d.begin()) - 1);
            // A stretch needs its end point, hence k + 1 < n, and the loop ends at the first point
            // beyond the right edge, so a zoomed chart does not walk the rest of a long route.
            for (; k + 1 < n && d[k].x() <= do_; ++k) {
                const std::uint32_t kolor = m_strona.KoloryPunktow[std::size_t(k)];
                if (kolor == wlasny)
                    continue;
                const QPointF a = c->mapToPosition(d[k], pierwsza);
                const QPointF b = c->mapToPosition(d[k + 1], pierwsza);
                // The screen height of the value 0, the lower edge of the filled area.
                const QPointF zero = c->mapToPosition(QPointF(d[k].x(), 0), pierwsza);
                // the stretch as the series draws its own: the level a line, the area below it
                // light
                QPolygonF wielokat;
                wielokat << QPointF(a.x(), zero.y()) << a << b << QPointF(b.x(), zero.y());
                p->setPen(Qt::NoPen);
                p->setBrush(JasnyKolor(kolor));
                p->drawPolygon(wielokat);
                p->setPen(QPen(KolorQt(kolor), 2));
                p->drawLine(a, b);
            }
            p->restore();
        }
    }
    for (const TNW_ChartPage::Znacznik &z : m_strona.Znaczniki) {
        // An index below 0 or past the last point draws nothing, so a marker can be hidden by
        // giving it such an index.
        if (z.indeks < 0 || z.indeks >= n)
            continue;
        const double x = XEkranowe(z.indeks);
        // The clip was in force for the stretches alone, so a marker outside the zoomed range has
        // to be left out here or it would be drawn over the axis labels.
        if (x < plot.left() || x > plot.right())
            continue;
        QPen pen(KolorQt(z.kolor));
        pen.setWidth(4);
        p->setPen(pen);
        p->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        Narysowane.push_back(x);
    }
}

// A double click is handed on in scene coordinates and consumed. With no handler set, it goes on
// to the chart like other events.
bool TNakladkaWykresu::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick && m_strona.OnDblClick) {
        const auto *m = static_cast<QMouseEvent *>(e);
        m_strona.OnDblClick(m_strona, m_wykres.mapToScene(m->position().toPoint()));
        return true;
    }
    return QGraphicsObject::eventFilter(o, e);
}

// --- a chart page --------------------------------------------------------------------------------

void TNW_ChartPage::UtworzArkusz()
{
    TNW_ReportPage::UtworzArkusz();
    // Makes a repeated call harmless: a second panel, layout and overlay would otherwise be put on
    // the same sheet.
    if (Panel || !Arkusz())
        return;
    // Kept as a separate step so that a derived page can supply its own kind of panel; the code
    // below works with whichever was made.
    UtworzPanel();
    if (!Panel)
        return;
    auto *uklad = new QVBoxLayout(Arkusz());
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(Panel);
    Panel->UlozElementy();
    TVelmoChart *w = Panel->Wykres;
    // as many ticks on the left axis as its labels have room for: a chart a hundred pixels high
    // had its five labels cut to "..."
    QObject::connect(w->chart(), &QChart::plotAreaChanged, w, [w](const QRectF &obszar) {
        QValueAxis *os = w->OsLewa();
        const int n = WykresyTrasy::LiczbaPodzialek(obszar.height(),
                                                    QFontMetrics(os->labelsFont()).height());
        // A different number of ticks may change the labels and so the plot area, which would
        // bring the signal back here; setting it on a real difference alone lets this settle.
        if (os->tickCount() != n)
            os->setTickCount(n);
    });
    // The overlay is a child item of the chart, which therefore deletes it.
    Nakladka = new TNakladkaWykresu(*this, *w);
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [this](const QPoint &p) {
        if (OnMenu)
            OnMenu(*this, p);
    });
}

void TNW_ChartPage::UtworzPanel()
{
    Panel = new TATChartPanel(Arkusz());
    Panel->setObjectName(QStringLiteral("ChartPanel"));
}

// Markers are numbered 1 to 3 and kept in slots 0 to 2; other numbers are ignored. The value is
// stored even when there is no overlay to repaint.
void TNW_ChartPage::UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor)
{
    if (numer < 1 || numer > 3)
        return;
    Znaczniki[std::size_t(numer - 1)] = {indeks, kolor};
    if (Nakladka)
        Nakladka->update();
}

// --- the input lines ---------------------------------------------------------------------------

TLineInChartPanel::TLineInChartPanel(QWidget *owner)
    : TATChartPanel(owner, BezBudowaniaAT{})
{
    // The dialog is held as a replaceable function. A cancelled QColorDialog returns an invalid
    // colour, which becomes an empty result, and ZmienKolor() then leaves the line as it was.
    DialogKoloru = [this](const QColor &teraz) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(teraz, this);
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    Inicjuj();
}

void TLineInChartPanel::TworzPanelPrzyciskow()
{
    TATChartPanel::TworzPanelPrzyciskow();
    // Wide enough for a row of check box, list and colour field, which ends at 102 + 24 = 126
    // pixels.
    PanelPrzyciskow->resize(150, PanelPrzyciskow->height());
}

void TLineInChartPanel::TworzPrzyciski()
{
    TATChartPanel::TworzPrzyciski();
    // The base has stacked the buttons; here they go in one row 28 pixels high, because the line
    // rows start at 30.
    PrzyciskPowieksz->move(0, 0);
    PrzyciskPomniejsz->move(kPrzycisk, 0);
    PrzyciskCofnij->move(2 * kPrzycisk, 0);
}

void TLineInChartPanel::Przygotuj(int liczbaLinii, std::int32_t idPojazdu)
{
    // Without a cache the default input descriptions name the lists.
    PrzygotujZOpisow(liczbaLinii, OCacheDanychB ? OCacheDanychB->OpisyWejscPojazdu(idPojazdu)
                                                : TOCacheDanychB::DomyslneOpisyWejsc());
}

void TLineInChartPanel::PrzygotujZOpisow(int liczbaLinii, const TOCacheDanychB::OpisyWejsc &opisy)
{
    // the rows are made once, with the lists of the vehicle they were made for
    if (!Linie.empty())
        return;
    OpisyWejsc = opisy;
    const QStringList nazwy = WykresyTrasy::NazwyWejsc(opisy);
    for (int k = int(Linie.size()); k < liczbaLinii; ++k) {
        Linia l;
        // Row k starts at 30 + 30 * k, so the third row lies at 90.
        const int gora = 30 + 30 * k;
        l.widoczna = new QCheckBox(PanelPrzyciskow);
        l.widoczna->setObjectName(QStringLiteral("visible_%1").arg(k));
        l.widoczna->setChecked(true);
        l.widoczna->setAttribute(Qt::WA_TranslucentBackground);
        l.wejscie = new QComboBox(PanelPrzyciskow);
        l.wejscie->setObjectName(QStringLiteral("series_%1").arg(k));
        l.wejscie->addItems(nazwy);
        // Filling an empty list selects its first item. Clearing the selection here, before the
        // signal is connected, leaves the line unchosen and draws nothing yet.
        l.wejscie->setCurrentIndex(-1);
        l.wejscie->setGeometry(20, gora, 80, l.wejscie->sizeHint().height());
        // Centres the 16-pixel box on the list: for a list 24 pixels high it is moved down by 4.
        l.widoczna->setGeometry(4, gora + (l.wejscie->height() - 16) / 2, 16, 16);
        l.barwa = WykresyTrasy::KolorLinii(k);
        l.kolor = new QLabel(PanelPrzyciskow);
        l.kolor->setObjectName(QStringLiteral("color_%1").arg(k));
        l.kolor->setAutoFillBackground(true);
        l.kolor->setGeometry(102, gora, 24, l.wejscie->height());
        QPalette pal = l.kolor->palette();
        pal.setColor(QPalette::Window, KolorQt(l.barwa));
        pal.setColor(QPalette::WindowText, KolorQt(l.barwa));
        l.kolor->setPalette(pal);
        l.kolor->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal, so a press on the colour field is caught in eventFilter().
        l.kolor->installEventFilter(this);
        // The lambdas keep the index k and not a reference to the row, since Linie can move its
        // elements as it grows.
        connect(l.widoczna, &QCheckBox::toggled, this, [this, k](bool v) {
            const QList<QAbstractSeries *> serie = Wykres->chart()->series();
            if (k < serie.size())
                serie[k]->setVisible(v);
        });
        connect(l.wejscie, &QComboBox::currentIndexChanged, this, [this, k](int a) {
            // Index -1 means that no input is selected; what was drawn before is then left alone.
            if (a >= 0)
                RysujLinie(a, k, Linie[std::size_t(k)].barwa);
        });
        for (QWidget *w : {static_cast<QWidget *>(l.widoczna), static_cast<QWidget *>(l.wejscie),
                           static_cast<QWidget *>(l.kolor)})
            w->show();
        Linie.push_back(l);
    }
}

bool TLineInChartPanel::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress)
        for (std::size_t k = 0; k < Linie.size(); ++k)
            if (o == Linie[k].kolor) {
                ZmienKolor(int(k));
                return true;
            }
    return TATChartPanel::eventFilter(o, e);
}

void TLineInChartPanel::ZmienKolor(int k)
{
    if (k < 0 || k >= int(Linie.size()) || !DialogKoloru)
        return;
    Linia &l = Linie[std::size_t(k)];
    const std::optional<QColor> c = DialogKoloru(KolorQt(l.barwa));
    if (!c)
        return;
    // The inverse of KolorQt(): red 255, green 128, blue 0 is stored as 0x0080FF.
    l.barwa = std::uint32_t(c->red()) | (std::uint32_t(c->green()) << 8)
              | (std::uint32_t(c->blue()) << 16);
    const QList<QAbstractSeries *> serie = Wykres->chart()->series();
    // The series may not exist until an input is chosen. The colour is already kept in the row,
    // and RysujLinie() gets it from there later.
    if (k < serie.size())
        if (auto *x = qobject_cast<QXYSeries *>(serie[k]))
            x->setColor(*c);
    QPalette pal = l.kolor->palette();
    pal.setColor(QPalette::Window, *c);
    pal.setColor(QPalette::WindowText, *c);
    l.kolor->setPalette(pal);
}

// Fills the series at index linia with the points of one input and fits both axes. It serves a new
// choice in a list as well as the redrawing of old choices after a computation.
void TLineInChartPanel::RysujLinie(int wejscie, int linia, std::uint32_t kolor)
{
    // Every line keeps the series of its own index: a row chosen before the rows above it gets
    // empty series in their places, so that their lines never land in its series.
    while (Wykres->chart()->series().size() <= linia) {
        auto *s = new TSeriaWykresu(Wykres->chart());
        Wykres->DodajSerie(s);
    }
    auto *seria = qobject_cast<TSeriaWykresu *>(Wykres->chart()->series()[linia]);
    if (!seria)
        return;
    seria->setColor(KolorQt(kolor));
    Wykres->OsDolna()->UstawPrzyrost(1.0 / 1440);
    seria->UstawDane(Pozycje ? WykresyTrasy::PunktyLinii(*Pozycje, wejscie, linia)
                             : QList<QPointF>{});
    // the axis holds the highest line built, whichever was built last
    double maks = WykresyTrasy::MaksimumLinii(linia);
    // With inputs chosen in rows 0 and 2, redrawing row 0 still takes row 2's maximum into
    // account, so the higher line is not cut off.
    for (std::size_t k = 0; k < Linie.size(); ++k)
        if (Linie[k].wejscie->currentIndex() >= 0)
            maks = std::max(maks, WykresyTrasy::MaksimumLinii(int(k)));
    Wykres->OsLewa()->setRange(0, maks);
    // A box cleared before its series existed had nothing to hide, so its state is applied here.
    if (std::size_t(linia) < Linie.size())
        seria->setVisible(Linie[std::size_t(linia)].widoczna->isChecked());
    const int n = Pozycje ? Pozycje->Liczba() : 0;
    // The range runs from the first position to the last; the period in Od and Do stands in when
    // there are no positions.
    const double od = n > 0 ? Pozycje->Pozycja(0).Czas() : Od;
    const double do_ = n > 0 ? Pozycje->Pozycja(n - 1).Czas() : Do;
    if (Wykres->ZakresOsiOd() != od || Wykres->ZakresOsiDo() != do_)
        Wykres->UstawZakres(std::min(od, do_), od < do_ ? do_ : std::max(od, do_) + 1.0 / 1440);
}

// Redraws the rows that have a chosen input. Going through the existing series is enough, as
// RysujLinie() makes the series when an input is chosen.
void TLineInChartPanel::RysujWszystkie()
{
    const qsizetype n = Wykres->chart()->series().size();
    for (qsizetype i = 0; i < n && std::size_t(i) < Linie.size(); ++i) {
        const int a = Linie[std::size_t(i)].wejscie->currentIndex();
        if (a >= 0)
            RysujLinie(a, int(i), Linie[std::size_t(i)].barwa);
    }
}

// Empties the data but keeps the series, so that their indexes still match the rows.
void TLineInChartPanel::Wyczysc()
{
    for (QAbstractSeries *s : Wykres->chart()->series())
        if (auto *w = qobject_cast<TSeriaWykresu *>(s))
            w->WyczyscDane();
}

void TNW_LineInChartPage::UtworzPanel()
{
    Panel = new TLineInChartPanel(Arkusz());
    Panel->setObjectName(QStringLiteral("LineInChartPanel"));
}

// --- the pages -----------------------------------------------------------------------------------

TWykresyAnimacji::TWykresyAnimacji(QTabWidget *kontrolka, const TRAWDataSource &zrodlo)
    : m_menedzer(std::make_unique<TNW_ReportPageManager>(kontrolka))
    , m_zrodlo(zrodlo)
{}

TWykresyAnimacji::~TWykresyAnimacji() = default;

TNW_ChartPage *TWykresyAnimacji::Strona(int id) const
{
    // The cast gives null both for an id without a page and for a page of another kind; callers
    // take null as "not there".
    return dynamic_cast<TNW_ChartPage *>(m_menedzer->StronaOId(id));
}

TNW_ChartPage *TWykresyAnimacji::AktywnaStrona() const
{
    return dynamic_cast<TNW_ChartPage *>(m_menedzer->AktywnaStrona());
}

void TWykresyAnimacji::Wypelnij(double od, double do_)
{
    // Stored before the charts are filled, because zakresDolny() falls back on this period when
    // the source has no positions.
    m_od = od;
    m_do = do_;
    for (const WykresyTrasy::TStrona &s : WykresyTrasy::KolejnoscStron()) {
        // An entry without a group name is a single sensor and its first id is used; otherwise its
        // ids share one chart.
        if (s.grupa.isEmpty())
            WykresCzujnika(s.id.front());
        else
            WykresGrupy(s.grupa, s.id);
    }
}

void TWykresyAnimacji::WykresWejsc(std::int32_t idPojazdu, double od, double do_)
{
    auto *s = dynamic_cast<TNW_LineInChartPage *>(m_menedzer->StronaOId(WykresyTrasy::kStronaWejsc));
    if (s) {
        // The page and the inputs chosen on it survive a new computation: the old points are
        // dropped, the source and period are set, and the chosen lines are drawn again. The period
        // has to be set before the redraw, which may use it for the axis.
        s->PanelWejsc()->Wyczysc();
        s->PanelWejsc()->Pozycje = &m_zrodlo;
        s->PanelWejsc()->Od = od;
        s->PanelWejsc()->Do = do_;
        s->PanelWejsc()->RysujWszystkie();
    } else {
        s = nowaStrona<TNW_LineInChartPage>(QStringLiteral("Wejścia"), WykresyTrasy::kStronaWejsc);
        s->PanelWejsc()->Pozycje = &m_zrodlo;
        s->PanelWejsc()->Od = od;
        s->PanelWejsc()->Do = do_;
        // the lists are the first computation's vehicle's and stay so
        s->PanelWejsc()->Przygotuj(WykresyTrasy::kLiczbaLinii, idPojazdu);
    }
    // Done after the new range is in place, so that stepping back does not lead to a range of the
    // previous computation.
    s->Wykres()->ZerujHistorieZoom();
}

template<class Strona>
Strona *TWykresyAnimacji::nowaStrona(const QString &tytul, int id)
{
    auto *s = m_menedzer->DodajStrone<Strona>(tytul, id);
    // The page's callbacks read this object's OnMenu and OnDblClick when they fire, so handlers
    // assigned after the page was made work too. They capture this object, which must outlive
    // their use.
    s->OnMenu = [this](TNW_ChartPage &p, const QPoint &pt) {
        if (OnMenu)
            OnMenu(p, pt);
    };
    s->OnDblClick = [this](TNW_ChartPage &p, const QPointF &pt) {
        if (OnDblClick)
            OnDblClick(p, pt);
    };
    // the manager made its sheet and panel
    s->Wykres()->BezLimituZoomu = true;
    return s;
}

void TWykresyAnimacji::zakresDolny(TVelmoChart &w)
{
    // Positions come before the requested period: a day's request with driving from 8 to 10 shows
    // 8 to 10.
    const int n = m_zrodlo.Liczba();
    const double od = n > 0 ? m_zrodlo.Pozycja(0).Czas() : m_od;
    const double do_ = n > 0 ? m_zrodlo.Pozycja(n - 1).Czas() : m_do;
    // one position has a range of no length: the chart needs one to draw over
    w.UstawZakres(std::min(od, do_), od < do_ ? do_ : std::max(od, do_) + 1.0 / 1440);
    w.ZerujHistorieZoom();
}

namespace {

void zakresLewy(TVelmoChart &w, double lo, double hi, const TChartInfo &d)
{
    // A fixed axis keeps its range. The negated comparison also refuses the bounds of an empty
    // list, where lo is plus infinity and hi minus infinity.
    if (d.Staly || !(lo <= hi))
        return;
    const WykresyTrasy::TZakres z = WykresyTrasy::ZakresOsiLewej(lo, hi, d);
    w.OsLewa()->setRange(std::min(z.Min, z.Max), std::max(z.Min, z.Max));
}

std::pair<double, double> granice(const QList<QPointF> &p)
{
    // An empty list returns these starting values, which change nothing when merged with another
    // series' bounds in WykresGrupy() and are refused by zakresLewy().
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const QPointF &q : p) {
        lo = std::min(lo, q.y());
        hi = std::max(hi, q.y());
    }
    return {lo, hi};
}

} // namespace

// The id serves both as the index into the descriptions and as the page's id. The page and its
// series are made on the first call; later calls replace the points and ranges.
void TWykresyAnimacji::WykresCzujnika(int id)
{
    const TChartInfo &d = Opisy()[std::size_t(id)];
    if (!d.Wlaczony)
        return;
    TNW_ChartPage *s = Strona(id);
    TSeriaWykresu *seria = nullptr;
    if (!s) {
        s = nowaStrona<TNW_ChartPage>(d.Tytul, id);
        seria = new TSeriaWykresu(s->Wykres()->chart());
        seria->setColor(KolorQt(d.Kolor));
        if (d.Linia) {
            s->Wykres()->DodajSerie(seria);
        } else {
            // the level is its line; the area below it only lightly filled, so that it reads as
            // a level and not as a block of colour up to it
            auto *obszar = new QAreaSeries(seria);
            obszar->setPen(QPen(KolorQt(d.Kolor), 2));
            obszar->setBrush(JasnyKolor(d.Kolor));
            // The area is what the chart holds here, with the line as its upper edge. Later calls
            // fetch the line again through PierwszaSeria().
            s->Wykres()->DodajSerieObszaru(obszar);
        }
    } else {
        seria = qobject_cast<TSeriaWykresu *>(s->Wykres()->PierwszaSeria());
    }
    TVelmoChart &w = *s->Wykres();
    w.OsDolna()->UstawPrzyrost(1.0 / 1440);
    const QList<QPointF> punkty = WykresyTrasy::Punkty(m_zrodlo, id);
    // For other sensors the list stays empty, which keeps the overlay from painting stretches.
    s->KoloryPunktow.clear();
    if (id == WykresyTrasy::kIdPaliwa) {
        s->KoloryPunktow.reserve(std::size_t(punkty.size()));
        for (int i = 0; i < m_zrodlo.Liczba(); ++i) {
            const TRekZdarzenieStare &p = m_zrodlo.Pozycja(i);
            // One colour per position, in source order, so that colour k belongs to the stretch
            // starting at point k. It depends on the lowest input bit and the speed; the overlay
            // uses the list when its length equals the number of points.
            s->KoloryPunktow.push_back(WykresyTrasy::KolorPunktu(
                    id, (p.Wejscia() & 1) != 0, TRAWDataSource::PredkoscPozycji(p)));
        }
    }
    if (seria)
        seria->UstawDane(punkty);
    const auto [lo, hi] = granice(punkty);
    zakresLewy(w, lo, hi, d);
    zakresDolny(w);
}

void TWykresyAnimacji::WykresGrupy(const QString &tytul, const std::vector<int> &ids)
{
    // A group's page goes by the id of its first sensor, so the first id of a group must not
    // change between calls.
    TNW_ChartPage *s = Strona(ids.front());
    if (!s) {
        s = nowaStrona<TNW_ChartPage>(tytul, ids.front());
        // The row layout has to be set before the first series box is added, because the panel
        // widens for long captions in that mode alone.
        s->Panel->UstawUklad(1);
    }
    TVelmoChart &w = *s->Wykres();
    w.OsDolna()->UstawPrzyrost(1.0 / 1440);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const TChartInfo &d = Opisy()[std::size_t(ids[k])];
        const QList<QAbstractSeries *> serie = w.chart()->series();
        TSeriaWykresu *seria = nullptr;
        // Series k belongs to ids[k]. The first call adds the series and their boxes in this
        // order, and later calls find them by the same index.
        if (qsizetype(k) < serie.size()) {
            seria = qobject_cast<TSeriaWykresu *>(serie[qsizetype(k)]);
        } else {
            seria = new TSeriaWykresu(w.chart());
            seria->setColor(KolorQt(d.Kolor));
            w.DodajSerie(seria);
            s->Panel->DodajPoleSerii(d.Tytul);
        }
        const QList<QPointF> punkty = WykresyTrasy::Punkty(m_zrodlo, ids[k]);
        if (seria)
            seria->UstawDane(punkty);
        const auto [l, h] = granice(punkty);
        lo = std::min(lo, l);
        hi = std::max(hi, h);
        // The bounds grow from sensor to sensor: with values 2 to 8 and then -5 to 4, the axis is
        // fitted to 2 to 8 first and to -5 to 8 next. The last sensor without a fixed axis thus
        // decides the final range, by its own description.
        zakresLewy(w, lo, hi, d);
    }
    zakresDolny(w);
}

void TWykresyAnimacji::UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor)
{
    for (int i = 0; i < m_menedzer->LiczbaStron(); ++i)
        if (auto *s = dynamic_cast<TNW_ChartPage *>(m_menedzer->Strona(i))) {
            s->UstawZnacznik(numer, indeks, kolor);
            // Marker 3 also sets the panel's position; markers 1 and 2 are drawn and nothing more.
            if (numer == 3 && s->Panel)
                s->Panel->UstawPozycje(indeks);
        }
}

// Compares x positions on the screen, so x must be in the chart's coordinates as XEkranowe() gives
// them. Without an overlay or a chart the result is -1.
int TWykresyAnimacji::NajblizszyPunkt(const TNW_ChartPage &s, double x) const
{
    if (!s.Nakladka || !s.Wykres())
        return -1;
    const qsizetype n = s.Wykres()->LiczbaPunktowPierwszejSerii();
    std::vector<double> xs;
    xs.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        xs.push_back(s.Nakladka->XEkranowe(i));
    return WykresyTrasy::NajblizszyPunkt(xs, x);
}

int TWykresyAnimacji::PunktPodMysza(const TNW_ChartPage &s, const QPointF &punkt) const
{
    TVelmoChart *w = s.Wykres();
    if (!w || w->LiczbaPunktowPierwszejSerii() == 0)
        return -1;
    // Here the mouse point is turned into an axis value and compared with the points' own x
    // values, so no overlay is needed. The check above ensures that there is a first series to map
    // by; height plays no part in the choice.
    const double x = w->chart()->mapToValue(punkt, w->chart()->series().first()).x();
    const qsizetype n = w->LiczbaPunktowPierwszejSerii();
    std::vector<double> xs;
    xs.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        xs.push_back(w->XPunktu(i));
    return WykresyTrasy::NajblizszyPunkt(xs, x);
}
