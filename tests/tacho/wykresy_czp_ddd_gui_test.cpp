// The day charts of the report from card files drawn offscreen: the panels' places, a series per
// block, the refill in new colours on the same charts, the annotation with its callout at the
// point, the chart menu's zoom and the wheel over the scroll box.
#include "WykresyCzPTestowe.h"
#include "shell/ui/ChartPanel.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAreaSeries>
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace wykresyczpguitest {

namespace W = WykresyCzP_DDD;

namespace {

using wykresyczptestowe::dzien;
using wykresyczptestowe::h;
using wykresyczptestowe::kolory;

// Three days in a scroll box of 900 x 500: the edge day (three blocks), a day of six blocks and
// a day of one.
struct Strona
{
    Strona()
    {
        box.resize(900, 500);
        wykresy = new TWykresyCzP_DDD(&box);
        wykresy->UstawLegende(W::Legenda(kolory(0)));
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        // the client width when the charts are placed (before the vertical scroll bar shows)
        szerokosc = box.viewport()->width();
        wypelnij(false);
        QCoreApplication::processEvents();
    }
    void wypelnij(bool reuse)
    {
        for (int i = 0; i < int(dni.size()); ++i)
            wykresy->FillDayChart(i, dzien(11 + i), W::Zmiany(dni[std::size_t(i)]),
                                  {h(4), h(1), h(19), 0}, reuse);
    }
    QScrollArea box;
    TWykresyCzP_DDD *wykresy = nullptr;
    int szerokosc = 0;
    const std::vector<std::vector<std::pair<int, int>>> dni = {
            {{0, 0}, {h(6), 3}, {h(8), 3}, {h(10), 0}},
            {{0, 0}, {h(5), 2}, {h(6), 3}, {h(10), 5}, {h(10, 45), 3}, {h(15), 1}},
            {{0, 0}},
    };
};

} // namespace

TEST(WykresyCzPDDDGui, PanelsTitlesCaptionsAndASeriesPerBlock)
{
    Strona s;
    ASSERT_EQ(s.wykresy->LiczbaDni(), 3);
    const int bloki[] = {3, 6, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TOChartPanel *p = s.wykresy->Panel(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->geometry(), QRect(50, i * 310, s.szerokosc - 100, 300));
        EXPECT_EQ(p->Wykres->chart()->series().size(), bloki[i]);
        EXPECT_EQ(s.wykresy->Tytul(i)->text(), QStringLiteral("2024-03-%1").arg(11 + i));
        EXPECT_EQ(s.wykresy->Tytul(i)->pos(), QPointF(20, 18));
        ASSERT_NE(p->Wykres->Napis, nullptr);
        EXPECT_TRUE(p->Wykres->Napis->toPlainText().startsWith(QStringLiteral("Jazda: 04:00")));
    }
    // the edge day's middle block: driving from 06:00 to 10:00 at height 40
    auto *jazda = qobject_cast<QAreaSeries *>(s.wykresy->Wykres(0)->chart()->series()[1]);
    ASSERT_NE(jazda, nullptr);
    EXPECT_EQ(jazda->upperSeries()->points(), (QList<QPointF>{{6.0 / 24, 40}, {10.0 / 24, 40}}));
    EXPECT_EQ(jazda->brush().color(), velmo::toQColor(velmo::kolorRGB(40, 0, 0)));
    // the scroll box holds all three; its vertical scroll bar brings no horizontal one
    EXPECT_EQ(s.box.widget()->height(), 920);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.box.verticalScrollBar()->isVisible());
    EXPECT_EQ(s.box.horizontalScrollBar()->maximum(), 0);
    // the time axis reads times of day
    EXPECT_TRUE(
            s.wykresy->Wykres(0)->OsDolna()->categoriesLabels().contains(QStringLiteral("12:00")));
}

TEST(WykresyCzPDDDGui, NewColoursRefillTheSameCharts)
{
    Strona s;
    std::vector<TVelmoChart *> wykresy;
    for (int i = 0; i < 3; ++i)
        wykresy.push_back(s.wykresy->Wykres(i));
    s.wykresy->ShowAnnotation(wykresy[0], 2);

    s.wykresy->UstawLegende(W::Legenda(kolory(200)));
    s.wykresy->FillDayChart(7, dzien(1), {}, {}, true); // no panel there: nothing
    s.wypelnij(true);
    ASSERT_EQ(s.wykresy->LiczbaDni(), 3);
    const int bloki[] = {3, 6, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.wykresy->Wykres(i), wykresy[std::size_t(i)]);
        const QList<QAbstractSeries *> serie = wykresy[std::size_t(i)]->chart()->series();
        ASSERT_EQ(serie.size(), bloki[i]);
        for (qsizetype k = 0; k < serie.size(); ++k)
            EXPECT_EQ(qobject_cast<QAreaSeries *>(serie[k])->brush().color(),
                      velmo::toQColor(s.wykresy->Punkty(i)[std::size_t(2 * k)].Kolor));
        EXPECT_EQ(qobject_cast<QAreaSeries *>(serie[0])->brush().color().green(), 200);
    }
    // the old annotation went with the old colours
    EXPECT_FALSE(wykresy[0]->Dymek->Aktywny());
}

TEST(WykresyCzPDDDGui, AnnotationCalloutReachesThePoint)
{
    Strona s;
    TVelmoChart *w = s.wykresy->Wykres(0);
    const QPointF punkt = s.wykresy->PolozeniePunktu(w, 3); // the end of the drive
    const QPointF poczatek = s.wykresy->PolozeniePunktu(w, 2);
    s.wykresy->ShowAnnotation(w, 3);
    TDymek *d = w->Dymek;
    EXPECT_TRUE(d->Aktywny());
    EXPECT_EQ(d->Tekst(), QStringLiteral("Jazda: 04:00"));
    EXPECT_TRUE(d->WskaznikWidoczny());
    EXPECT_EQ(d->PunktWskaznika(), punkt);
    // the box centred over the block at top 150, 24 high
    const QRectF ramka = d->mapRectToParent(d->Ramka());
    EXPECT_EQ(ramka.top(), 150);
    EXPECT_EQ(ramka.height(), 24);
    EXPECT_NEAR(ramka.center().x(), (punkt.x() + poczatek.x()) / 2, 1.5);
    // the outline drawn reaches from the box to the point
    EXPECT_TRUE(d->mapToParent(d->Obrys())
                        .boundingRect()
                        .adjusted(-0.5, -0.5, 0.5, 0.5)
                        .contains(punkt));
    EXPECT_TRUE(d->mapRectToParent(d->boundingRect()).contains(punkt));
    EXPECT_LT(punkt.y(), ramka.top()); // the drive stands above the box: a pointer is drawn
    // moving the box keeps the pointer on the point
    d->UstawPolozenie(10, 150);
    EXPECT_TRUE(d->mapToParent(d->Obrys())
                        .boundingRect()
                        .adjusted(-0.5, -0.5, 0.5, 0.5)
                        .contains(punkt));

    // a mouse move shows the nearest point's block; not with the left button held
    const QPoint przy = w->mapFromScene(
            w->chart()->mapToScene(s.wykresy->PolozeniePunktu(w, 0) + QPointF(3, 2)));
    QTest::mouseMove(w->viewport(), przy);
    EXPECT_EQ(d->Tekst(), QStringLiteral("Odpoczynek: 06:00"));
    EXPECT_EQ(d->PunktWskaznika(), s.wykresy->PolozeniePunktu(w, 0));

    // a click inside the drive shows the drive, whatever point the mouse came near
    const QPointF srodek = (poczatek + punkt) / 2 + QPointF(0, 40);
    const QPoint wJezdzie = w->mapFromScene(w->chart()->mapToScene(srodek));
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, wJezdzie);
    EXPECT_EQ(d->Tekst(), QStringLiteral("Jazda: 04:00"));

    // a hover box without a callout is drawn as before
    d->UkryjWskaznik();
    EXPECT_EQ(d->boundingRect(), d->Ramka().adjusted(-1, -1, 1, 1));
}

TEST(WykresyCzPDDDGui, ChartMenuZoomsTheRememberedChart)
{
    Strona s;
    TVelmoChart *w = s.wykresy->Wykres(1);
    s.wykresy->PrzygotujMenu(w);
    EXPECT_EQ(s.wykresy->ZapamietanyWykres(), w);
    EXPECT_FALSE(s.wykresy->BackZoomMit->isEnabled());
    QStringList teksty;
    for (QAction *a : s.wykresy->chartMenu->actions())
        teksty << a->text();
    EXPECT_EQ(teksty, (QStringList{QStringLiteral("Zoom x2"), QStringLiteral("Zoom x4"),
                                   QStringLiteral("Zoom x8"), QStringLiteral("Cofnij"),
                                   QStringLiteral("Resetuj")}));

    struct
    {
        QAction *akcja;
        double szerokosc;
    } const poziomy[] = {
            {s.wykresy->Zoom2Mit, 0.5}, {s.wykresy->Zoom4Mit, 0.25}, {s.wykresy->Zoom8Mit, 0.125}};
    for (const auto &p : poziomy) {
        p.akcja->trigger();
        EXPECT_NEAR(w->ZakresOsiDo() - w->ZakresOsiOd(), p.szerokosc, 1e-9);
        EXPECT_NEAR(w->ZakresOsiOd(), 0, 1e-9); // around position 0 (00:00)
    }
    // the other charts keep their day
    EXPECT_NEAR(s.wykresy->Wykres(0)->ZakresOsiDo() - s.wykresy->Wykres(0)->ZakresOsiOd(), 1, 1e-9);
    s.wykresy->PrzygotujMenu(w);
    EXPECT_TRUE(s.wykresy->BackZoomMit->isEnabled());
    s.wykresy->BackZoomMit->trigger();
    EXPECT_NEAR(w->ZakresOsiDo() - w->ZakresOsiOd(), 0.25, 1e-9);
    s.wykresy->ResetZoomMit->trigger();
    EXPECT_NEAR(w->ZakresOsiDo() - w->ZakresOsiOd(), 1, 1e-9);
    EXPECT_FALSE(w->MoznaCofnacZoom());

    // a new "Wyznacz" forgets the remembered chart: the menu then does nothing
    s.wykresy->Wyczysc();
    EXPECT_EQ(s.wykresy->ZapamietanyWykres(), nullptr);
    s.wykresy->Zoom2Mit->trigger();
    EXPECT_EQ(s.wykresy->LiczbaDni(), 0);
}

TEST(WykresyCzPDDDGui, WheelScrollsTheBoxByDeltaOverFifteen)
{
    Strona s;
    QScrollBar *v = s.box.verticalScrollBar();
    v->setValue(200);
    const QPoint srodek = s.box.viewport()->rect().center();
    QWheelEvent w(srodek, s.box.viewport()->mapToGlobal(srodek), QPoint(), QPoint(0, 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(s.box.viewport(), &w);
    EXPECT_EQ(v->value(), 192);
    // over a chart too
    TVelmoChart *wykres = s.wykresy->Wykres(0);
    QWheelEvent w2(QPointF(10, 10), wykres->viewport()->mapToGlobal(QPoint(10, 10)), QPoint(),
                   QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(wykres->viewport(), &w2);
    EXPECT_EQ(v->value(), 208);
}

} // namespace wykresyczpguitest
