// The chart panel with zoom history driven through its real chart offscreen: the two buttons,
// the levels, the history and its undo, the user's rubber band, the scroll bar and the panel's
// creation defaults.
#include "shell/ui/ChartPanel.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

#include <functional>

namespace {

constexpr double kGodzina = 1.0 / 24.0;

// A panel of 800 x 300 in a window, with one series of a point every 10 minutes over one day
// (x = 0 .. 1) unless the case says otherwise.
struct Panel
{
    explicit Panel(bool zSeria = true, int punkty = 145)
    {
        host.resize(824, 300);
        panel = new TOChartPanel(&host);
        panel->setGeometry(0, 0, 824, 300);
        panel->UlozElementy();
        if (zSeria) {
            seria = new TSeriaWykresu();
            QList<QPointF> p;
            for (int i = 0; i < punkty; ++i)
                p.append(QPointF(i / double(std::max(punkty - 1, 1)), 25 + (i % 7)));
            seria->UstawDane(p);
            panel->Wykres->DodajSerie(seria);
        }
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        QCoreApplication::processEvents();
    }
    TVelmoChart *w() const { return panel->Wykres; }
    double od() const { return w()->ZakresOsiOd(); }
    double do_() const { return w()->ZakresOsiDo(); }
    void powieksz() { panel->PrzyciskPowieksz->click(); }
    void pomniejsz() { panel->PrzyciskPomniejsz->click(); }
    // The user drags a rubber band over the plot from one fraction of its width to another.
    void gumka(double a, double b)
    {
        const QRectF obszar = w()->chart()->plotArea();
        const int y = int(obszar.center().y());
        const QPoint p1(int(obszar.left() + a * obszar.width()), y);
        const QPoint p2(int(obszar.left() + b * obszar.width()), y);
        QTest::mousePress(w()->viewport(), Qt::LeftButton, {}, p1);
        QTest::mouseMove(w()->viewport(), (p1 + p2) / 2);
        QTest::mouseMove(w()->viewport(), p2);
        QTest::mouseRelease(w()->viewport(), Qt::LeftButton, {}, p2);
    }

    QWidget host;
    TOChartPanel *panel = nullptr;
    TSeriaWykresu *seria = nullptr;
};

constexpr double kTol = 1e-7; // of a day: well under a tenth of a second

TEST(ChartPanel, CreationDefaults)
{
    Panel p(false);
    TVelmoChart *w = p.w();
    EXPECT_EQ(w->OsLewa()->min(), 0);
    EXPECT_EQ(w->OsLewa()->max(), 50);
    EXPECT_EQ(p.od(), 0);
    EXPECT_EQ(p.do_(), 1);
    EXPECT_DOUBLE_EQ(w->OsDolna()->Przyrost(), kGodzina);
    EXPECT_FALSE(w->chart()->legend()->isVisible());
    EXPECT_EQ(w->rubberBand(), QChartView::HorizontalRubberBand);
    EXPECT_EQ(w->PoziomZoomu, 0);
    EXPECT_EQ(w->MaksPoziomZoomu, 3);
    EXPECT_FALSE(w->BezLimituZoomu);
    EXPECT_FALSE(w->MoznaCofnacZoom());
    EXPECT_EQ(w->Historia.Pojemnosc(), 10);
    EXPECT_EQ(w->Suwak, p.panel->Suwak);
    // the hover box exists, inactive, at (50, 10); no caption yet
    ASSERT_NE(w->Dymek, nullptr);
    EXPECT_FALSE(w->Dymek->Aktywny());
    EXPECT_EQ(w->Dymek->pos(), QPointF(50, 10));
    EXPECT_EQ(w->Napis, nullptr);
    // the buttons: zoom-in enabled, zoom-out disabled, 24 x 24 at the right, with their hints
    EXPECT_TRUE(p.panel->PrzyciskPowieksz->isEnabled());
    EXPECT_FALSE(p.panel->PrzyciskPomniejsz->isEnabled());
    EXPECT_EQ(p.panel->PrzyciskPowieksz->toolTip(), QStringLiteral("Powiększ wykres"));
    EXPECT_EQ(p.panel->PrzyciskPomniejsz->toolTip(), QStringLiteral("Pomniejsz wykres"));
    EXPECT_FALSE(p.panel->PrzyciskPowieksz->icon().isNull()) << "the glyph beside the program";
    EXPECT_EQ(p.panel->PrzyciskPomniejsz->geometry(), QRect(0, 24, 24, 24));
    // the layout: the chart leaves the button column and the scroll bar's 24 pixels
    EXPECT_EQ(w->geometry(), QRect(0, 0, 800, 276));
    EXPECT_EQ(p.panel->Suwak->geometry(), QRect(0, 276, 800, 24));
    EXPECT_EQ(p.panel->PanelPrzyciskow->geometry(), QRect(800, 0, 24, 300));
    p.panel->resize(624, 200);
    EXPECT_EQ(w->geometry(), QRect(0, 0, 600, 176));
    EXPECT_EQ(p.panel->PanelPrzyciskow->geometry(), QRect(600, 0, 24, 200));
}

// The zoom cases as one table: each starts from a fresh panel and checks what it ends with.
TEST(ChartPanel, ZoomCases)
{
    struct Case
    {
        const char *nazwa;
        std::function<void(Panel &)> kroki;
        std::function<void(Panel &)> sprawdz;
    };
    const Case cases[] = {
            {"zoom-in from level 0 on the first point of a one-day range shows 0 .. 12 h",
             [](Panel &p) { p.powieksz(); },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 1);
                 EXPECT_NEAR(p.od(), 0, kTol);
                 EXPECT_NEAR(p.do_(), 12 * kGodzina, kTol);
                 EXPECT_TRUE(p.panel->PrzyciskPomniejsz->isEnabled());
                 EXPECT_TRUE(p.w()->MoznaCofnacZoom());
                 EXPECT_NEAR(p.w()->ZakresMax, 0.5, kTol) << "the range of the program's zoom";
             }},
            {"repeated zoom-in stops at level 3 and disables its button",
             [](Panel &p) {
                 p.panel->UstawPozycje(72); // noon
                 for (int i = 0; i < 5; ++i)
                     p.powieksz();
             },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 3);
                 EXPECT_FALSE(p.panel->PrzyciskPowieksz->isEnabled());
                 EXPECT_NEAR(p.od(), 0.5 - 1.0 / 16, kTol);
                 EXPECT_NEAR(p.do_(), 0.5 + 1.0 / 16, kTol);
             }},
            {"one zoom-out from level 3 shows level 2 and enables zoom-in",
             [](Panel &p) {
                 p.panel->UstawPozycje(72);
                 for (int i = 0; i < 3; ++i)
                     p.powieksz();
                 p.pomniejsz();
             },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 2);
                 EXPECT_TRUE(p.panel->PrzyciskPowieksz->isEnabled());
                 EXPECT_TRUE(p.panel->PrzyciskPomniejsz->isEnabled());
                 EXPECT_NEAR(p.do_() - p.od(), 0.25, kTol);
                 EXPECT_NEAR(p.od(), 0.375, kTol);
             }},
            {"zooming out to level 0 resets, empties the history and disables zoom-out",
             [](Panel &p) {
                 p.powieksz();
                 p.powieksz();
                 p.pomniejsz();
                 p.pomniejsz();
             },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 0);
                 EXPECT_EQ(p.od(), 0);
                 EXPECT_EQ(p.do_(), 1);
                 EXPECT_FALSE(p.w()->MoznaCofnacZoom());
                 EXPECT_FALSE(p.w()->chart()->isZoomed());
                 EXPECT_FALSE(p.panel->PrzyciskPomniejsz->isEnabled());
             }},
            {"without the limit every zoom-in halves the window and the button stays enabled",
             [](Panel &p) {
                 p.w()->BezLimituZoomu = true;
                 p.panel->UstawPozycje(72);
                 for (int i = 0; i < 6; ++i)
                     p.powieksz();
             },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 6);
                 EXPECT_TRUE(p.panel->PrzyciskPowieksz->isEnabled());
                 EXPECT_NEAR(p.do_() - p.od(), 1.0 / 64, kTol);
                 EXPECT_NEAR((p.od() + p.do_()) / 2, 0.5, kTol);
             }},
            {"after a mouse zoom zoom-out does nothing and zoom-in goes to level 1",
             [](Panel &p) {
                 p.powieksz(); // level 1: 0 .. 12 h, remembered
                 p.gumka(0.25, 0.75);
                 ASSERT_EQ(p.w()->PoziomZoomu, -1);
                 const double od = p.od(), do_ = p.do_();
                 EXPECT_NEAR(od, 3 * kGodzina, 1e-3);
                 EXPECT_NEAR(do_, 9 * kGodzina, 1e-3);
                 p.pomniejsz();
                 EXPECT_EQ(p.w()->PoziomZoomu, -1);
                 EXPECT_EQ(p.od(), od);
                 EXPECT_EQ(p.do_(), do_);
                 // the mouse zoom pushed the remembered range (level 1's) with level -1
                 ASSERT_EQ(p.w()->Historia.Liczba(), 2);
                 EXPECT_EQ(p.w()->Historia.Krok(1).Poziom, -1);
                 EXPECT_NEAR(p.w()->Historia.Krok(1).Max, 0.5, kTol);
                 p.powieksz();
             },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 1);
                 EXPECT_NEAR(p.od(), 0, kTol);
                 EXPECT_NEAR(p.do_(), 0.5, kTol) << "level 1 of the full range again";
             }},
            {"undoing a mouse zoom returns to the range of the last program zoom",
             [](Panel &p) {
                 p.powieksz();
                 p.gumka(0.25, 0.75);
                 p.w()->CofnijZoom();
             },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, -1);
                 EXPECT_NEAR(p.od(), 0, kTol);
                 EXPECT_NEAR(p.do_(), 0.5, kTol);
                 // and the chart still returns to the whole day on a reset
                 p.w()->UstawPoziomZoomu(0, 0);
                 EXPECT_EQ(p.od(), 0);
                 EXPECT_EQ(p.do_(), 1);
             }},
            {"undo on an empty history changes nothing", [](Panel &p) { p.w()->CofnijZoom(); },
             [](Panel &p) {
                 EXPECT_FALSE(p.w()->MoznaCofnacZoom());
                 EXPECT_EQ(p.w()->PoziomZoomu, 0);
                 EXPECT_EQ(p.od(), 0);
                 EXPECT_EQ(p.do_(), 1);
             }},
            {"eleven zoom steps grow the history to 20 and undo walks back every one",
             [](Panel &p) {
                 p.w()->BezLimituZoomu = true;
                 p.panel->UstawPozycje(72);
                 for (int i = 0; i < 11; ++i)
                     p.w()->UstawPoziomZoomu(i + 1, 72);
             },
             [](Panel &p) {
                 TVelmoChart *w = p.w();
                 ASSERT_EQ(w->Historia.Liczba(), 11);
                 EXPECT_EQ(w->Historia.Pojemnosc(), 20);
                 for (int i = 10; i >= 0; --i) {
                     w->CofnijZoom();
                     EXPECT_EQ(w->PoziomZoomu, i) << i;
                     if (i > 0) {
                         EXPECT_NEAR(p.do_() - p.od(), std::ldexp(1.0, -i), kTol) << i;
                     }
                 }
                 EXPECT_EQ(p.od(), 0);
                 EXPECT_EQ(p.do_(), 1);
                 EXPECT_FALSE(w->chart()->isZoomed()) << "back to level 0: no zoom at all";
                 EXPECT_EQ(w->Historia.Pojemnosc(), 20);
             }},
            {"a zoom set from elsewhere leaves the buttons as they were",
             [](Panel &p) { p.w()->UstawPoziomZoomu(3, 0); },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 3);
                 EXPECT_TRUE(p.panel->PrzyciskPowieksz->isEnabled());
                 EXPECT_FALSE(p.panel->PrzyciskPomniejsz->isEnabled());
             }},
            {"level -1 asked by the program changes nothing",
             [](Panel &p) { p.w()->UstawPoziomZoomu(-1, 0); },
             [](Panel &p) {
                 EXPECT_EQ(p.w()->PoziomZoomu, 0);
                 EXPECT_FALSE(p.w()->MoznaCofnacZoom());
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        Panel p;
        c.kroki(p);
        c.sprawdz(p);
    }
}

TEST(ChartPanel, ZoomWithoutPointsChangesNothing)
{
    for (const bool zSeria : {false, true}) {
        SCOPED_TRACE(zSeria ? "an empty first series" : "no series");
        Panel p(zSeria, 0);
        p.powieksz();
        p.w()->UstawPoziomZoomu(2, 0);
        EXPECT_EQ(p.w()->PoziomZoomu, 0);
        EXPECT_EQ(p.od(), 0);
        EXPECT_EQ(p.do_(), 1);
        EXPECT_FALSE(p.w()->MoznaCofnacZoom());
    }
}

TEST(ChartPanel, PositionIsClampedToTheFirstSeries)
{
    Panel p;
    struct Case
    {
        int indeks, pozycja;
    } const cases[] = {{-5, 0}, {10, 10}, {144, 144}, {145, 144}, {100000, 144}};
    for (const Case &c : cases) {
        p.panel->UstawPozycje(c.indeks);
        EXPECT_EQ(p.panel->Pozycja, c.pozycja) << c.indeks;
    }
    Panel bez(false);
    bez.panel->UstawPozycje(12);
    EXPECT_EQ(bez.panel->Pozycja, 0);
}

TEST(ChartPanel, ScrollBarFollowsTheBottomAxis)
{
    Panel p;
    QScrollBar *s = p.panel->Suwak;
    EXPECT_FALSE(s->isEnabled()) << "nothing to scroll without a zoom";
    p.panel->UstawPozycje(72);
    p.powieksz(); // 6 .. 18 h
    ASSERT_TRUE(s->isEnabled());
    EXPECT_EQ(s->pageStep(), 5000);
    EXPECT_EQ(s->value(), 2500);
    // scrolling moves the window and keeps its width, inside the day
    s->setValue(s->maximum());
    EXPECT_NEAR(p.od(), 0.5, kTol);
    EXPECT_NEAR(p.do_(), 1, kTol);
    // the level stays and a reset still returns to the whole day
    EXPECT_EQ(p.w()->PoziomZoomu, 1);
    p.pomniejsz();
    EXPECT_EQ(p.od(), 0);
    EXPECT_EQ(p.do_(), 1);
    EXPECT_FALSE(s->isEnabled());
}

TEST(ChartPanel, CaptionBoxAndNewPeriod)
{
    Panel p;
    TNapis *n = p.w()->DodajNapis(QStringLiteral("<b>Prędkość</b> [km/h]"));
    EXPECT_EQ(p.w()->Napis, n);
    EXPECT_EQ(n->pos(), QPointF((800 - 400) / 2, 20));
    EXPECT_EQ(n->boundingRect(), QRectF(0, 0, 400, 30));
    EXPECT_TRUE(n->toHtml().contains(QStringLiteral("Prędkość")));
    TNapis *drugi = p.w()->DodajNapis(QStringLiteral("drugi"));
    EXPECT_EQ(p.w()->Napis, drugi) << "the chart keeps the last box only";

    // new data over a new period while zoomed: no zoom, level 0, and a reset stays there
    p.powieksz();
    p.w()->UstawZakres(10, 12);
    EXPECT_EQ(p.w()->PoziomZoomu, 0);
    EXPECT_FALSE(p.w()->MoznaCofnacZoom());
    p.w()->UstawPoziomZoomu(0, 0);
    EXPECT_EQ(p.od(), 10);
    EXPECT_EQ(p.do_(), 12);
}

TEST(ChartPanel, LongSeriesDrawsOnlyWhatThePixelsShow)
{
    Panel p(true, 40000);
    ASSERT_EQ(p.seria->LiczbaDanych(), 40000);
    // the drawn points are worked out when the chart paints
    p.w()->grab();
    const qsizetype calosc = p.seria->count();
    EXPECT_LE(calosc, 4 * 800 + 2);
    EXPECT_GT(calosc, 100);
    p.panel->UstawPozycje(20000);
    p.powieksz();
    EXPECT_NEAR(p.do_() - p.od(), 0.5, kTol) << "the zoom centres on the series' own point";
    p.w()->grab();
    for (const QPointF &pt : p.seria->points())
        ASSERT_TRUE(pt.x() >= p.od() - 1e-3 && pt.x() <= p.do_() + 1e-3);
}

} // namespace

namespace {

// A panel of a window that builds its own button column (the route animation's, the vehicle data
// chart's): its builders run in place of the panel's, after the chart.
class PanelZKolumna : public TOChartPanel
{
public:
    explicit PanelZKolumna(QWidget *owner)
        : TOChartPanel(owner, BezBudowania{})
    {
        Inicjuj();
    }
    std::vector<std::string> kolejnosc;

protected:
    void TworzWykres() override
    {
        TOChartPanel::TworzWykres();
        kolejnosc.push_back("wykres");
    }
    void TworzPanelPrzyciskow() override
    {
        kolejnosc.push_back(Wykres ? "panel po wykresie" : "panel przed wykresem");
        PanelPrzyciskow = new QWidget(this);
        PanelPrzyciskow->setGeometry(0, 0, 120, 10);
    }
    void TworzPrzyciski() override
    {
        kolejnosc.push_back("przyciski");
        auto *pole = new QToolButton(PanelPrzyciskow);
        pole->setObjectName(QStringLiteral("PolePredkosc"));
    }
};

TEST(ChartPanel, ADerivedPanelBuildsItsOwnButtonColumn)
{
    QWidget host;
    host.resize(700, 250);
    PanelZKolumna p(&host);
    p.setGeometry(0, 0, 700, 250);
    p.UlozElementy();
    EXPECT_EQ(p.kolejnosc,
              (std::vector<std::string>{"wykres", "panel po wykresie", "przyciski"}));
    EXPECT_EQ(p.PrzyciskPowieksz, nullptr);
    EXPECT_NE(p.PanelPrzyciskow->findChild<QToolButton *>(QStringLiteral("PolePredkosc")), nullptr);
    // the layout leaves the derived column its width
    EXPECT_EQ(p.Wykres->geometry(), QRect(0, 0, 580, 226));
    EXPECT_EQ(p.PanelPrzyciskow->geometry(), QRect(580, 0, 120, 250));
}

} // namespace
