// The page "Graficznie" of the working-time report from device events drawn offscreen: the
// stacked day charts and their areas, a colour change that writes "rcp.cfx" and draws the charts
// again, the height buttons, the zoom and the shared scroll bar, and the samples' pictures.
#include "core/DateTime.h"
#include "shell/ui/ChartPanel.h"
#include "support/TestSupport.h"
#include "tacho/EV_WykresyCzasuPracy.h"
#include "tacho/ui/EV_WykresyCzasuPracy.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace evczpwykresyguitest {

namespace W = EV_WykresyCzasuPracy;
using namespace czas_pracy;

namespace {

TDateTime czas(int dzien, int godz, int min)
{
    TDateTime d = 0;
    velmo::tryEncodeDate(2025, 3, 10, d);
    return d + dzien + (godz * 60 + min) / 1440.0;
}

TRekEkranSzczeg odcinek(std::int32_t rodzaj, TDateTime poczatek)
{
    TRekEkranSzczeg r;
    r.Rodzaj = rodzaj;
    r.Poczatek = r.Koniec = poczatek;
    return r;
}

// Three days: work and driving on Monday, driving 22:00-02:00 into Tuesday, a gap over Wednesday.
TListaOdcinkow trzyDni()
{
    return {odcinek(OdcinekPraca, czas(0, 6, 30)),      odcinek(OdcinekJazda, czas(0, 7, 0)),
            odcinek(OdcinekOdpoczynek, czas(0, 12, 0)), odcinek(OdcinekJazda, czas(0, 22, 0)),
            odcinek(OdcinekPrzerwa, czas(1, 2, 0)),     odcinek(OdcinekPraca, czas(2, 8, 0)),
            odcinek(OdcinekOdpoczynek, czas(2, 9, 0))};
}

std::vector<QColor> koloryObszarow(TVelmoChart *w)
{
    std::vector<QColor> k;
    for (QAbstractSeries *s : w->chart()->series())
        if (auto *a = qobject_cast<QAreaSeries *>(s))
            k.push_back(a->brush().color());
    return k;
}

struct Strona
{
    explicit Strona(const QByteArray &rcp = {})
    {
        if (!rcp.isEmpty()) {
            EXPECT_TRUE(folder.write(QStringLiteral("rcp.cfx"), rcp));
        }
        strona = std::make_unique<TEV_WykresyCzasuPracy>();
        strona->resize(1000, 640);
        strona->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(strona.get()));
        strona->RysujWykresy(trzyDni());
        QCoreApplication::processEvents();
    }
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<TEV_WykresyCzasuPracy> strona;
};

} // namespace

TEST(EvCzpWykresyGui, StackedDayChartsWithAnAreaPerRun)
{
    Strona s;
    TEV_WykresyCzasuPracy &p = *s.strona;
    ASSERT_EQ(p.LiczbaWykresow(), 3);
    const W::TUstawieniaWykresow u;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TVelmoChart *w = p.Wykres(i);
        EXPECT_EQ(w->geometry(), QRect(0, 100 * i, p.sb1->width() - 30, 100));
        EXPECT_FALSE(w->chart()->legend()->isVisible());
        EXPECT_FALSE(w->OsLewa()->isVisible());
        EXPECT_EQ(p.Zakres(i), (W::TZakres{0, 1440}));
    }
    EXPECT_EQ(p.Wykres(0)->chart()->title(), QStringLiteral("Pn 2025-03-10"));
    EXPECT_EQ(p.Wykres(2)->chart()->title(), QStringLiteral("Śr 2025-03-12"));
    // an area per activity run in its colour, gaps left out
    EXPECT_EQ(koloryObszarow(p.Wykres(0)),
              (std::vector<QColor>{velmo::toQColor(u.clPraca), velmo::toQColor(u.clJazda),
                                   velmo::toQColor(u.clOdpoczynek), velmo::toQColor(u.clJazda)}));
    EXPECT_EQ(koloryObszarow(p.Wykres(1)), (std::vector<QColor>{velmo::toQColor(u.clJazda)}));
    EXPECT_EQ(koloryObszarow(p.Wykres(2)), (std::vector<QColor>{velmo::toQColor(u.clPraca)}));
    // the scroll bar after drawing: at 0, a page of the whole day
    EXPECT_EQ(p.scrl->value(), 0);
    EXPECT_EQ(p.scrl->pageStep(), 1440);

    // the samples' labels
    EXPECT_EQ(p.lJazda->text(), QStringLiteral("Jazda"));
    EXPECT_EQ(p.lPraca->text(), QStringLiteral("Praca"));
    EXPECT_EQ(p.lDostepnosc->text(), QStringLiteral("Dyspozycyjność"));
    EXPECT_EQ(p.lOdpoczynek->text(), QStringLiteral("Odpoczynek"));

    // one interval draws nothing: the old charts go
    p.RysujWykresy({odcinek(OdcinekJazda, czas(0, 6, 30))});
    EXPECT_EQ(p.LiczbaWykresow(), 0);
    EXPECT_EQ(p.PierwszyWidoczny(), -1);
    p.sbRClick(); // nothing to zoom
    EXPECT_EQ(p.scrl->value(), 0);
}

TEST(EvCzpWykresyGui, AColourChangeIsWrittenAndRedrawn)
{
    Strona s;
    TEV_WykresyCzasuPracy &p = *s.strona;
    QColor pokazany;
    QColor wybrany = QColor(10, 200, 30);
    p.UstawWyborKoloru([&](const QColor &biezacy, QWidget *) {
        pokazany = biezacy;
        return wybrany;
    });
    QTest::mouseDClick(p.imPraca, Qt::LeftButton);
    EXPECT_EQ(pokazany, velmo::toQColor(W::TUstawieniaWykresow{}.clPraca));
    EXPECT_EQ(p.Ustawienia().clPraca, velmo::kolorRGB(10, 200, 30));
    EXPECT_TRUE(
            s.folder.read(QStringLiteral("rcp.cfx")).contains(QByteArray("clPraca = \"2017290\"")));
    ASSERT_EQ(p.LiczbaWykresow(), 3);
    EXPECT_EQ(koloryObszarow(p.Wykres(2)), (std::vector<QColor>{wybrany}));
    EXPECT_EQ(koloryObszarow(p.Wykres(0)).front(), wybrany);
    // the sample repainted inside its black frame
    const QImage probka = p.imPraca->pixmap().toImage();
    EXPECT_EQ(QColor(probka.pixel(probka.width() / 2, probka.height() - 3)), wybrany);
    EXPECT_EQ(QColor(probka.pixel(0, 0)), QColor(Qt::black));

    // a cancelled dialog changes nothing
    const QByteArray plik = s.folder.read(QStringLiteral("rcp.cfx"));
    wybrany = QColor();
    p.imJazdaDblClick();
    EXPECT_EQ(p.Ustawienia().clJazda, W::TUstawieniaWykresow{}.clJazda);
    EXPECT_EQ(s.folder.read(QStringLiteral("rcp.cfx")), plik);

    // private driving takes the rest colour's change
    p.RysujWykresy(
            {odcinek(OdcinekJazdaPrywatna, czas(0, 6, 0)), odcinek(OdcinekPraca, czas(0, 7, 0))});
    wybrany = QColor(0, 0, 200);
    p.imOdpoczynekDblClick();
    ASSERT_EQ(p.LiczbaWykresow(), 1);
    EXPECT_EQ(koloryObszarow(p.Wykres(0)), (std::vector<QColor>{wybrany}));
}

TEST(EvCzpWykresyGui, HeightButtons)
{
    struct
    {
        int przed;
        const char *przycisk;
        int po;
        bool zapisany;
    } const przypadki[] = {
            {40, "sbD", 40, false},
            {50, "sbD", 40, true},
            {100, "sbG", 110, true},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(std::string(c.przycisk) + std::to_string(c.przed));
        const QByteArray rcp = QByteArray("HChartKT = \"") + QByteArray::number(c.przed) + "\"\r\n";
        Strona s(rcp);
        TEV_WykresyCzasuPracy &p = *s.strona;
        ASSERT_EQ(p.Wykres(1)->y(), c.przed);
        QTest::mouseClick(p.findChild<QToolButton *>(QLatin1String(c.przycisk)), Qt::LeftButton);
        EXPECT_EQ(p.Ustawienia().HChartKT, c.po);
        ASSERT_EQ(p.LiczbaWykresow(), 3);
        EXPECT_EQ(p.Wykres(1)->y(), c.po);
        EXPECT_EQ(p.Wykres(2)->height(), c.po);
        const QByteArray zapis = QByteArray("HChartKT = \"") + QByteArray::number(c.po) + '"';
        EXPECT_TRUE(s.folder.read(QStringLiteral("rcp.cfx")).contains(zapis));
        EXPECT_EQ(s.folder.read(QStringLiteral("rcp.cfx")) != rcp, c.zapisany);
    }
}

TEST(EvCzpWykresyGui, ZoomAndTheSharedScrollBar)
{
    Strona s;
    TEV_WykresyCzasuPracy &p = *s.strona;
    const QRectF obszar = p.Wykres(0)->chart()->plotArea();
    ASSERT_GT(obszar.width(), 100);

    p.sbRClick();
    const W::TZakres z = W::ZakresPoZoomie(W::TZakres{}, obszar, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.Zakres(i).Min, z.Min, 1e-6);
        EXPECT_NEAR(p.Zakres(i).Max, z.Max, 1e-6);
    }
    EXPECT_EQ(p.scrl->value(), int(std::lround(z.Min)));
    EXPECT_EQ(p.scrl->pageStep(), int(std::lround(z.Szerokosc())));

    // the scroll bar moves every chart, keeping the width shown
    p.scrl->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int pozycja = p.scrl->value();
    EXPECT_GT(pozycja, int(std::lround(z.Min)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.Zakres(i).Min, pozycja, 1e-6);
        EXPECT_NEAR(p.Zakres(i).Szerokosc(), z.Szerokosc(), 1e-6);
    }
    p.scrl->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_NEAR(p.Zakres(2).Min, 0, 1e-6);

    // zooming out ends at the whole day
    p.sbLClick();
    p.sbLClick();
    p.sbLClick();
    EXPECT_EQ(p.Zakres(1), (W::TZakres{0, 1440}));
    EXPECT_EQ(p.scrl->value(), 0);
    EXPECT_EQ(p.scrl->pageStep(), 1440);

    // the first visible chart follows the vertical scrolling
    p.resize(1000, 250);
    QCoreApplication::processEvents();
    p.sb1->verticalScrollBar()->setValue(100);
    EXPECT_EQ(p.PierwszyWidoczny(), 1);
}

TEST(EvCzpWykresyGui, SamplesWithTheirPictures)
{
    velmo::test::TempProgramFolder folder;
    // a picture for driving only: red 8 x 8
    QImage obraz(8, 8, QImage::Format_RGB32);
    obraz.fill(QColor(255, 0, 0));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("gfx"))));
    ASSERT_TRUE(obraz.save(folder.file(QStringLiteral("gfx/tachojazda.png")), "PNG"));
    ASSERT_TRUE(folder.write(QStringLiteral("rcp.cfx"), "clJazda = \"65280\"\r\n"));
    TEV_WykresyCzasuPracy p;
    const QImage jazda = p.imJazda->pixmap().toImage();
    EXPECT_EQ(QColor(jazda.pixel(3, 3)), QColor(255, 0, 0));   // the picture at the top left
    EXPECT_EQ(QColor(jazda.pixel(20, 12)), QColor(0, 255, 0)); // the colour read from the file
    // a missing picture draws nothing: the frame and the colour only
    const QImage praca = p.imPraca->pixmap().toImage();
    EXPECT_EQ(QColor(praca.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(praca.pixel(3, 3)), velmo::toQColor(W::TUstawieniaWykresow{}.clPraca));
}

} // namespace evczpwykresyguitest
