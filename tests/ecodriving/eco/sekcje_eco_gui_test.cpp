// The parameter sections on the eco report's details page offscreen: each section's controls at
// its places, the bars drawn at their places in their colours and redrawn only when the chart
// changed, a click on a bar handing back the section and the bar's row, the controls dropped with
// their sections; the chart view's pie and line kinds.
#include "core/Oglowny.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class SekcjeEcoOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = std::make_unique<TOEV_RaportEcoDriving3>();
        TRaportEcoDriving3Dane &d = w->Dane();
        d.Krok = [] {};
        const struct
        {
            const char *nazwa;
            double p1, p3;
        } rows[] = {{"Bus 1", 105, 70}, {"Bus 2", 95, 90}, {"Bus 3", 100, 80}};
        for (const auto &x : rows) {
            auto r = std::make_unique<TRekWybPojazd>();
            r->Nazwa = QString::fromUtf8(x.nazwa);
            r->ProcentDanych = 100;
            r->Parametr(1) = {x.p1, x.p1, 100, -1};
            r->Parametr(3) = {x.p3, x.p3, 100, -1};
            d.Wiersze.push_back(std::move(r));
        }
        // as the run does it: the heading, then parameters 1, 3 and 4 (4 without any value)
        d.UtworzObrazNaglowka();
        for (const int k : {1, 3, 4})
            d.WypelnijSekcjeParametru(k);
        w->PokazSekcje();
    }
    void TearDown() override { w.reset(); }

    void pokaz()
    {
        w->pg1->setCurrentIndex(1);
        w->resize(1738, 925);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
    }
    // Where a value of a chart view lies in the view.
    static QPoint wWidoku(WykresEco *h, QPointF wartosc)
    {
        QChart *c = h->chart();
        return h->mapFromScene(c->mapToScene(c->mapToPosition(wartosc, c->series().value(0))));
    }
    // The colours drawn half way up each bar at the whole positions 1..n (from `dol`, the
    // visible foot of the bars, to the value).
    static std::vector<QColor> koloryNaSlupkach(WykresEco *h, const std::vector<double> &wartosci,
                                                double dol)
    {
        const QImage im = h->grab().toImage();
        std::vector<QColor> kolory;
        for (std::size_t i = 0; i < wartosci.size(); ++i)
            kolory.push_back(
                    im.pixelColor(wWidoku(h, QPointF(double(i + 1), (dol + wartosci[i]) / 2))));
        return kolory;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOEV_RaportEcoDriving3> w;
};

} // namespace

TEST_F(SekcjeEcoOkno, ControlsAtTheSectionsPlaces)
{
    QWidget *strona = w->sb1->widget();
    ASSERT_EQ(w->KontrolkiSekcji.size(), 3u);
    ASSERT_NE(w->ImNaglowek, nullptr);
    EXPECT_EQ(w->ImNaglowek->geometry(), QRect(700, 5, 650, 32));
    struct Case
    {
        int k, top, separator;
        bool pie;
    };
    const Case cases[] = {{1, 42, 782, false}, {3, 792, 1062, true}, {4, 1072, 1342, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.k);
        const TOEV_RaportEcoDriving3::TKontrolkiSekcji *k = w->KontrolkiSekcjiParametru(c.k);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Histogram->parentWidget(), strona);
        EXPECT_EQ(k->Histogram->geometry(), QRect(5, c.top, 821, 271));
        EXPECT_EQ(k->PrzyciskPomocy->geometry(), QRect(802, c.top + 10, 24, 24));
        EXPECT_EQ(k->PrzyciskPomocy->text(), "?");
        EXPECT_EQ(k->Obraz->geometry(), QRect(830, c.top + 20, 450, 260));
        EXPECT_EQ(k->Separator->geometry(), QRect(1, c.separator, 1800, 3));
        EXPECT_EQ(k->WykresKolowy != nullptr, c.pie);
        if (c.pie) {
            EXPECT_EQ(k->WykresKolowy->geometry(), QRect(1290, c.top + 30, 200, 200));
        }
        EXPECT_EQ(k->Histogram->chart()->title(), w->Dane().SekcjaParametru(c.k).Histogram.Tytul);
    }
    // the page reaches the next free top
    EXPECT_GE(strona->height(), w->Dane().NastepnaPozycja);
    EXPECT_EQ(w->Dane().NastepnaPozycja, 1352);
}

TEST_F(SekcjeEcoOkno, BarsShownInTheirColoursAndRefreshedByVersion)
{
    pokaz();
    WykresEco *h1 = w->KontrolkiSekcjiParametru(1)->Histogram;
    WykresEco *h3 = w->KontrolkiSekcjiParametru(3)->Histogram;
    const QColor green(0, 128, 0), red(255, 0, 0);
    // each bar at its place in its colour (the axes from 94.5 and from 69)
    EXPECT_EQ(koloryNaSlupkach(h1, {95, 100, 105}, 94.5), (std::vector<QColor>{green, green, red}));
    EXPECT_EQ(koloryNaSlupkach(h3, {90, 80, 70}, 69),
              (std::vector<QColor>{QColor(0, 255, 0), QColor(127, 128, 0), QColor(255, 0, 0)}));
    // above a bar's value and between the bars: the white page
    const QImage im3 = h3->grab().toImage();
    EXPECT_EQ(im3.pixelColor(wWidoku(h3, QPointF(3.2, 77))), QColor(Qt::white));
    EXPECT_EQ(im3.pixelColor(wWidoku(h3, QPointF(1.5, 69.5))), QColor(Qt::white));
    // parameter 1's norm line is blue over the bars at 100
    const QImage im1 = h1->grab().toImage();
    EXPECT_EQ(im1.pixelColor(wWidoku(h1, QPointF(0.2, 100))).blue(), 255);
    EXPECT_EQ(im1.pixelColor(wWidoku(h1, QPointF(3, 100))).blue(), 255);

    // the same version is not rebuilt; a changed chart is
    QAbstractSeries *before = h3->chart()->series().value(0);
    w->PokazSekcje();
    EXPECT_EQ(h3->chart()->series().value(0), before);
    TSekcjaParametru &s3 = w->Dane().SekcjaParametru(3);
    s3.Histogram.Serie[0][0].Kolor = QColor(0, 204, 0); // the highlighted bar darkened
    ++s3.Histogram.Wersja;
    w->PokazSekcje();
    QApplication::processEvents();
    EXPECT_EQ(koloryNaSlupkach(h3, {90}, 69)[0], QColor(0, 204, 0));

    // emptied between runs: no bars (the left axis as it was, the bottom one from 0 to 1)
    w->WyczyscWyniki(true);
    QApplication::processEvents();
    const QImage pusty = h3->grab().toImage();
    EXPECT_EQ(pusty.pixelColor(wWidoku(h3, QPointF(0.6, 72))), QColor(Qt::white));
    EXPECT_EQ(w->KontrolkiSekcji.size(), 3u) << "the sections and their controls stay";
}

TEST_F(SekcjeEcoOkno, AClickOnABarHandsBackItsRow)
{
    std::vector<std::pair<int, int>> clicks; // (parameter, index)
    w->NaKlikniecieSlupka = [&](TSekcjaParametru &s, int i) { clicks.emplace_back(s.IdParametru, i); };
    TRekWybPojazd *signalled = nullptr;
    WykresEco *h3 = w->KontrolkiSekcjiParametru(3)->Histogram;
    QObject::connect(h3, &WykresEco::KliknietoSlupek,
                     [&](int, TRekWybPojazd *r) { signalled = r; });
    pokaz();

    // the middle of the second bar (80 on an axis from 69 to 91)
    QTest::mouseClick(h3->viewport(), Qt::LeftButton, {}, wWidoku(h3, QPointF(2, 75)));
    ASSERT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(signalled, w->Dane().SekcjaParametru(3).Pojazdy[1]);
    EXPECT_EQ(signalled->Nazwa, "Bus 3");

    // between the bars and above one: nothing
    QTest::mouseClick(h3->viewport(), Qt::LeftButton, {}, wWidoku(h3, QPointF(2.5, 72)));
    QTest::mouseClick(h3->viewport(), Qt::LeftButton, {}, wWidoku(h3, QPointF(3.2, 77)));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SekcjeEcoOkno, ControlsGoWithTheirSections)
{
    TRaportEcoDriving3Dane &d = w->Dane();
    // the page rebuilt: the sections freed and the next top back at 5
    d.Sekcje.clear();
    d.NastepnaPozycja = 5;
    w->PokazSekcje();
    EXPECT_TRUE(w->KontrolkiSekcji.empty());
    d.WypelnijSekcjeParametru(3);
    w->PokazSekcje();
    ASSERT_EQ(w->KontrolkiSekcji.size(), 1u);
    EXPECT_EQ(w->KontrolkiSekcji[0].Histogram->geometry().top(), 5);
    EXPECT_EQ(w->KontrolkiSekcji[0].Histogram->PokazanaWersja(),
              d.SekcjaParametru(3).Histogram.Wersja);
}

// The pie style: one slice per point with a value, the biggest moved out, labels hidden.
TEST(WykresEcoKolowy, SlicesInOrderAndTheBiggestOut)
{
    TWykresEco k;
    k.Rodzaje = {TRodzajSeriiEco::Kolowy};
    k.Serie = {{{0, 2, "a", Qt::red, nullptr},
                {1, 0, "none", Qt::blue, nullptr},
                {2, 5, "<2km & b", Qt::green, nullptr}}};
    WykresEco v;
    v.UstawWysuniecieKolowego(5);
    v.Pokaz(k);
    auto *pie = qobject_cast<QPieSeries *>(v.chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[0]->label(), "a");
    // the chart reads a label as rich text: written escaped, "<2km" shows as it stands
    EXPECT_EQ(pie->slices()[1]->label(), "&lt;2km &amp; b");
    EXPECT_FALSE(pie->slices()[0]->isExploded());
    EXPECT_TRUE(pie->slices()[1]->isExploded());
    EXPECT_DOUBLE_EQ(pie->slices()[1]->explodeDistanceFactor(), 0.05);
    EXPECT_FALSE(pie->slices()[1]->isLabelVisible());
    EXPECT_FALSE(v.Obraz().isNull());
}

// The line kinds: dotted and solid lines, the red triangles as points, the filled step line.
TEST(WykresEcoLinie, EachKindItsSeries)
{
    struct Case
    {
        TRodzajSeriiEco kind;
        QAbstractSeries::SeriesType type;
        Qt::PenStyle pen;
    };
    const Case cases[] = {
            {TRodzajSeriiEco::LiniaKropkowana, QAbstractSeries::SeriesTypeLine, Qt::DotLine},
            {TRodzajSeriiEco::Linia, QAbstractSeries::SeriesTypeLine, Qt::SolidLine},
            {TRodzajSeriiEco::Znaczniki, QAbstractSeries::SeriesTypeScatter, Qt::NoPen},
            {TRodzajSeriiEco::Powierzchnia, QAbstractSeries::SeriesTypeArea, Qt::NoPen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TWykresEco k;
        k.Rodzaje = {c.kind, TRodzajSeriiEco::Linia};
        k.Serie = {{{1, 10, {}, {}, nullptr}, {2, 10, {}, {}, nullptr}, {2, 20, {}, {}, nullptr}},
                   {}};
        WykresEco v;
        v.Pokaz(k);
        // an empty series adds nothing
        ASSERT_EQ(v.chart()->series().size(), 1);
        QAbstractSeries *s = v.chart()->series()[0];
        EXPECT_EQ(s->type(), c.type);
        if (auto *line = qobject_cast<QLineSeries *>(s)) {
            EXPECT_EQ(line->pen().style(), c.pen);
            EXPECT_EQ(line->count(), 3);
        }
        if (auto *area = qobject_cast<QAreaSeries *>(s)) {
            EXPECT_EQ(area->pen().style(), Qt::NoPen);
            EXPECT_EQ(area->upperSeries()->count(), 3) << "the steps as given";
        }
    }
}
