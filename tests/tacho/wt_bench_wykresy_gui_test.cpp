// The day charts with their blocks in one item per chart (the newer working-time window's way)
// against the same charts with an area series per block: the same pictures before and after a
// zoom, a scroll and a refill in new colours; each block's outline at its points' places; the
// hidden line the zoom and the hover go by.
#include "WykresyCzPTestowe.h"
#include "shell/ui/ChartPanel.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAreaSeries>
#include <QLineSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace wtbenchwykresytest {

namespace W = WykresyCzP_DDD;
using R = TWykresyCzP_DDD::TRysowanie;

namespace {

using wykresyczptestowe::dzien;
using wykresyczptestowe::h;
using wykresyczptestowe::kolory;

// Four days in a scroll box of 900 x 700, drawn one way: a day of six blocks with a block of a
// minute, a day of one block, a day without changes and a day ending in driving at 24:00.
struct Strona
{
    explicit Strona(R rysowanie)
    {
        box.resize(900, 700);
        wykresy = new TWykresyCzP_DDD(&box, rysowanie);
        wykresy->UstawLegende(W::Legenda(kolory(0)));
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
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
    const std::vector<std::vector<std::pair<int, int>>> dni = {
            {{0, 0}, {h(5), 2}, {h(6), 3}, {h(6, 1), 1}, {h(10, 45), 3}, {h(15), 0}},
            {{0, 0}},
            {},
            {{0, 0}, {h(20), 3}},
    };
};

// The number of pixels that differ between the two pictures (all of them when the sizes do).
qsizetype roznica(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return qsizetype(a.width()) * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype n = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            n += x.pixel(c, r) != y.pixel(c, r);
    return n;
}

void porownajObrazy(Strona &serie, Strona &wielokaty, const char *kiedy)
{
    SCOPED_TRACE(kiedy);
    QCoreApplication::processEvents();
    ASSERT_EQ(serie.wykresy->LiczbaDni(), wielokaty.wykresy->LiczbaDni());
    for (int i = 0; i < serie.wykresy->LiczbaDni(); ++i) {
        SCOPED_TRACE(i);
        const QImage a = serie.wykresy->Wykres(i)->grab().toImage();
        const QImage b = wielokaty.wykresy->Wykres(i)->grab().toImage();
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(roznica(a, b), 0);
    }
}

} // namespace

TEST(WtBenchWykresyGui, TheBlockItemDrawsWhatTheAreasDrew)
{
    Strona serie(R::Serie);
    Strona wielokaty(R::Wielokaty);
    ASSERT_EQ(serie.wykresy->Rysowanie(), R::Serie);
    ASSERT_EQ(wielokaty.wykresy->Rysowanie(), R::Wielokaty);
    EXPECT_EQ(serie.wykresy->Bloki(0), nullptr);
    porownajObrazy(serie, wielokaty, "filled");

    // zoomed by the chart menu around 00:00, then scrolled to the drives
    for (Strona *s : {&serie, &wielokaty}) {
        s->wykresy->PrzygotujMenu(s->wykresy->Wykres(0));
        s->wykresy->Zoom2Mit->trigger();
        s->wykresy->PrzygotujMenu(s->wykresy->Wykres(3));
        s->wykresy->Zoom4Mit->trigger();
        s->wykresy->Panel(3)->Suwak->setValue(s->wykresy->Panel(3)->Suwak->maximum());
    }
    EXPECT_NEAR(wielokaty.wykresy->Wykres(0)->ZakresOsiDo(), 0.5, 1e-9);
    EXPECT_NEAR(wielokaty.wykresy->Wykres(3)->ZakresOsiDo(), 1, 1e-9);
    EXPECT_NEAR(wielokaty.wykresy->Wykres(3)->ZakresOsiOd(), 0.75, 1e-3);
    porownajObrazy(serie, wielokaty, "zoomed");

    // the same charts refilled in new colours, the zoom reset first
    for (Strona *s : {&serie, &wielokaty}) {
        for (int i : {0, 3}) {
            s->wykresy->PrzygotujMenu(s->wykresy->Wykres(i));
            s->wykresy->ResetZoomMit->trigger();
        }
        s->wykresy->UstawLegende(W::Legenda(kolory(200)));
        s->wypelnij(true);
    }
    porownajObrazy(serie, wielokaty, "refilled");

    // a wider box: the panels follow it, and the blocks the plot
    for (Strona *s : {&serie, &wielokaty})
        for (int i = 0; i < s->wykresy->LiczbaDni(); ++i)
            s->wykresy->Panel(i)->resize(1100, 300);
    porownajObrazy(serie, wielokaty, "resized");

    // the hover goes by the same places
    for (int i = 0; i < 4; ++i)
        for (qsizetype p = 0; p < qsizetype(serie.wykresy->Punkty(i).size()); ++p) {
            const QPointF a = serie.wykresy->PolozeniePunktu(serie.wykresy->Wykres(i), p);
            const QPointF b = wielokaty.wykresy->PolozeniePunktu(wielokaty.wykresy->Wykres(i), p);
            EXPECT_NEAR(a.x(), b.x(), 1e-9) << i << " " << p;
            EXPECT_NEAR(a.y(), b.y(), 1e-9) << i << " " << p;
        }
}

TEST(WtBenchWykresyGui, OneOutlinePerBlockAtItsPointsAndAHiddenLineThroughThem)
{
    Strona s(R::Wielokaty);
    const qsizetype bloki[] = {6, 1, 0, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TVelmoChart *w = s.wykresy->Wykres(i);
        TBlokiWykresu *b = s.wykresy->Bloki(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parentItem(), w->chart());
        const auto &punkty = s.wykresy->Punkty(i);
        ASSERT_EQ(qsizetype(b->Bloki().size()), bloki[i]);
        ASSERT_EQ(W::LiczbaBlokow(punkty), bloki[i]);
        const QList<QAbstractSeries *> serie = w->chart()->series();
        if (bloki[i] == 0) {
            // a day without blocks has nothing to zoom, as without areas
            EXPECT_TRUE(serie.isEmpty());
            continue;
        }
        ASSERT_EQ(serie.size(), 1);
        auto *linia = qobject_cast<QLineSeries *>(serie.first());
        ASSERT_NE(linia, nullptr);
        EXPECT_FALSE(linia->isVisible());
        EXPECT_EQ(w->PierwszaSeria(), linia);
        ASSERT_EQ(linia->count(), qsizetype(punkty.size()));
        const double dol = w->chart()->plotArea().bottom();
        for (qsizetype k = 0; k < bloki[i]; ++k) {
            SCOPED_TRACE(k);
            const W::TPunkt &p = punkty[std::size_t(2 * k)];
            const W::TPunkt &q = punkty[std::size_t(2 * k + 1)];
            EXPECT_EQ(linia->at(2 * k), QPointF(p.X(), p.Wysokosc));
            EXPECT_EQ(linia->at(2 * k + 1), QPointF(q.X(), q.Wysokosc));
            EXPECT_EQ(b->Bloki()[std::size_t(k)].Kolor, velmo::toQColor(p.Kolor));
            const QPolygonF o = b->mapToParent(b->Obrys(k));
            ASSERT_EQ(o.size(), 4);
            const QPointF a = s.wykresy->PolozeniePunktu(w, 2 * k);
            const QPointF z = s.wykresy->PolozeniePunktu(w, 2 * k + 1);
            EXPECT_NEAR(o[0].x(), a.x(), 1e-9);
            EXPECT_NEAR(o[0].y(), a.y(), 1e-9);
            EXPECT_NEAR(o[1].x(), z.x(), 1e-9);
            EXPECT_NEAR(o[1].y(), z.y(), 1e-9);
            EXPECT_EQ(o[2], QPointF(o[1].x(), dol));
            EXPECT_EQ(o[3], QPointF(o[0].x(), dol));
        }
    }
    // the last day's drive reaches the plot's right edge at 24:00
    const QPolygonF jazda = s.wykresy->Bloki(3)->Obrys(1);
    EXPECT_NEAR(jazda[1].x(), s.wykresy->Wykres(3)->chart()->plotArea().width(), 1e-9);
    EXPECT_EQ(s.wykresy->Bloki(3)->boundingRect().size(),
              s.wykresy->Wykres(3)->chart()->plotArea().size());

    // a refill in new colours keeps the item and gives the chart a new line
    TBlokiWykresu *przed = s.wykresy->Bloki(0);
    s.wykresy->UstawLegende(W::Legenda(kolory(200)));
    s.wypelnij(true);
    EXPECT_EQ(s.wykresy->Bloki(0), przed);
    EXPECT_EQ(s.wykresy->Bloki(0)->Bloki()[0].Kolor.green(), 200);
    EXPECT_EQ(s.wykresy->Wykres(0)->chart()->series().size(), 1);
    // a new "Wyznacz" removes the charts with their items
    s.wykresy->Wyczysc();
    EXPECT_EQ(s.wykresy->Bloki(0), nullptr);

    // the hover and the click in the block item's chart: the drive's annotation
    s.wypelnij(false);
    QCoreApplication::processEvents();
    TVelmoChart *w = s.wykresy->Wykres(0);
    s.wykresy->ShowAnnotation(w, 3);
    EXPECT_TRUE(w->Dymek->Aktywny());
    EXPECT_EQ(w->Dymek->PunktWskaznika(), s.wykresy->PolozeniePunktu(w, 3));
    // a quarter into the first drive, under its top: its start is the nearer point
    const QPointF a = s.wykresy->PolozeniePunktu(w, 2), z = s.wykresy->PolozeniePunktu(w, 3);
    const QPoint wBloku = w->mapFromScene(w->chart()->mapToScene(a + (z - a) / 4 + QPointF(0, 20)));
    s.wykresy->ShowAnnotation(w, 0);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, wBloku);
    EXPECT_EQ(w->Dymek->PunktWskaznika(), s.wykresy->PolozeniePunktu(w, 2));
}

} // namespace wtbenchwykresytest
