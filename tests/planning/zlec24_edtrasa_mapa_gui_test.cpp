// The route editor's map view offscreen, on a tiled view without a map server (missing tiles are
// placeholders, the frame is exact): the zoom limits, the slider's countdown, the measure's text,
// the hover label of an intermediate point, points without an area, the menu's rules, the map
// errors and the overlays.
#include "maps/MapaWektorowa.h"
#include "planning/Zlec24_EdTrasa.h"
#include "planning/Zlec24_EdTrasaMapa.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class Zlec24EdTrasaMapaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        z.przegladarka = false;
        velmo::mapy::ustawZrodlo(z);
        for (auto [nazwa, dl, sz] : {std::tuple{"Poznań", 16.97, 52.40},
                                     {"Brak", 0.0, 0.0},
                                     std::tuple{"Swarzędz", 17.03, 52.41}}) {
            TRekPunktTrasyZlec24 p;
            p.S_PA = QString::fromUtf8(nazwa);
            p.SrodekDl = dl;
            p.SrodekSz = sz;
            trasa.Punkty.push_back(p);
        }
        mapa.okno.pokazEtykiete = [this](const QString &t, QPoint p) {
            etykiety << t;
            polozenie = p;
        };
        mapa.okno.tekstOdleglosci = [this](const QString &t) {
            odleglosc = t;
        };
        mapa.okno.zwolnijPomiar = [this] {
            ++zwolnienia;
        };
        mapa.UstawRozmiar(640, 480);
        mapa.SrodekSzer = 52.40;
        mapa.SrodekDl = 17.0;
        mapa.Poziom = 11;
        mapa.PokazObszary = false;
        mapa.PobierzMapeWidoku();
        ASSERT_EQ(mapa.LiczbaPobran, 1);
    }
    void TearDown() override { velmo::mapy::ustawZrodlo(std::nullopt); }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    TRekBXML_Zlec24_Trasa trasa;
    TZlec24EdTrasaLogika logika{trasa};
    TZlec24EdTrasaMapa mapa{logika};
    QStringList etykiety;
    QPoint polozenie;
    QString odleglosc;
    int zwolnienia = 0;
};

TEST_F(Zlec24EdTrasaMapaTest, ZoomLimitsAndTheSlider)
{
    mapa.Poziom = 1;
    mapa.SkalaMinus();
    EXPECT_EQ(mapa.Poziom, 1);
    mapa.Poziom = 14;
    mapa.SkalaPlus();
    EXPECT_EQ(mapa.Poziom, 14);
    EXPECT_EQ(mapa.LiczbaPobran, 1); // neither fetched
    mapa.SkalaMinus();
    EXPECT_EQ(mapa.Poziom, 13);
    EXPECT_EQ(mapa.LiczbaPobran, 2);

    // the slider acts after two ticks of 300 ms, its value cut to 14
    mapa.ZmianaPaska();
    mapa.TiSkalaTick(20);
    EXPECT_EQ(mapa.Poziom, 13);
    mapa.TiSkalaTick(20);
    EXPECT_EQ(mapa.Poziom, 14);
    EXPECT_EQ(mapa.LiczbaPobran, 3);
    mapa.TiSkalaTick(3); // no change pending
    EXPECT_EQ(mapa.Poziom, 14);

    // tiles still awaited for the view before do not keep the new level from being set
    mapa.OczekiwanieKafli = 2;
    const double lewa = mapa.Silnik().XNaDlugosc(0);
    mapa.SkalaMinus();
    EXPECT_NE(mapa.Silnik().XNaDlugosc(0), lewa);
}

TEST_F(Zlec24EdTrasaMapaTest, MeasuredLengthTexts)
{
    EXPECT_EQ(TZlec24EdTrasaMapa::TekstPomiaru(0.8), QStringLiteral("800m"));
    EXPECT_EQ(TZlec24EdTrasaMapa::TekstPomiaru(12.3456), QStringLiteral("12.35km"));

    mapa.UstawPomiar(true);
    mapa.MouseDown(Qt::LeftButton, {100, 100});
    mapa.MouseMove({300, 100});
    const double pierwszy = mapa.DlugoscPomiaruKm();
    EXPECT_GT(pierwszy, 1.0);
    EXPECT_EQ(odleglosc, TZlec24EdTrasaMapa::TekstPomiaru(pierwszy));
    mapa.MouseDown(Qt::LeftButton, {300, 100}); // the rubber band's end becomes a point
    mapa.MouseMove({300, 300});
    EXPECT_EQ(mapa.LiczbaPomiarow, 2);
    EXPECT_GT(mapa.DlugoscPomiaruKm(), pierwszy);
    EXPECT_NE(mapa.Obraz(), mapa.Rysunek); // the rubber band is drawn inverted over the map
    mapa.MouseDown(Qt::RightButton, {300, 300});
    EXPECT_FALSE(mapa.PomiarTrwa);
    EXPECT_FALSE(mapa.Pomiar);
    EXPECT_EQ(odleglosc, QStringLiteral("Odległość"));
    EXPECT_EQ(zwolnienia, 1);
    EXPECT_EQ(mapa.Obraz(), mapa.Rysunek);
}

TEST_F(Zlec24EdTrasaMapaTest, HoverOverAnIntermediatePointAndTheMenu)
{
    ASSERT_TRUE(logika.DodajPosredni(2, 17.0, 52.40));
    mapa.RysujWarstwy();
    const QPoint q = mapa.NaPiksel(17.0, 52.40);
    mapa.MouseMove(q + QPoint(6, -5));
    mapa.Timer1Tick();
    EXPECT_TRUE(etykiety.isEmpty()); // one tick is not enough
    mapa.Timer1Tick();
    ASSERT_EQ(etykiety, QStringList{QStringLiteral("PPosr")});
    EXPECT_EQ(polozenie, q + QPoint(6, -25));
    mapa.Timer1Tick();
    EXPECT_EQ(etykiety.size(), 1);

    mapa.PrzygotujMenu(q);
    EXPECT_TRUE(mapa.Menu.Tworz);
    EXPECT_FALSE(mapa.Menu.DodajObszar);
    EXPECT_TRUE(mapa.Menu.UsunPosredni);
    EXPECT_EQ(logika.UsuwanyPunkt, 2);
    EXPECT_EQ(logika.UsuwanyNumer, 1);
    EXPECT_EQ(mapa.PosredniPunkt, -1); // the hover result is taken by the menu

    // far from it nothing is found, and the menu offers to add one
    mapa.MouseMove(q + QPoint(40, 40));
    mapa.Timer1Tick();
    mapa.Timer1Tick();
    EXPECT_EQ(etykiety.size(), 1);
    mapa.PrzygotujMenu(q + QPoint(40, 40));
    EXPECT_FALSE(mapa.Menu.UsunPosredni);
    EXPECT_EQ(logika.UsuwanyPunkt, -1);
}

TEST_F(Zlec24EdTrasaMapaTest, TheMenuInViewMode)
{
    logika.Tryb = QLatin1Char('P');
    mapa.PrzygotujMenu({10, 10});
    EXPECT_FALSE(mapa.Menu.Tworz);
    EXPECT_FALSE(mapa.Menu.DodajObszar);
}

TEST_F(Zlec24EdTrasaMapaTest, APointWithoutAreaIsNeitherDrawnNorFitted)
{
    mapa.RysujWarstwy();
    EXPECT_EQ(mapa.Narysowane, (std::vector<int>{0, 2}));
    mapa.Wybrany = 1; // no label for it either
    const QImage bez = mapa.Rysunek;
    mapa.RysujWarstwy();
    EXPECT_EQ(mapa.Rysunek, bez);

    mapa.PokazCalaTrase();
    EXPECT_NEAR(mapa.SrodekDl, (16.97 + 17.03) / 2, 1e-9);
    EXPECT_NEAR(mapa.SrodekSzer, (52.40 + 52.41) / 2, 1e-9);
    EXPECT_EQ(mapa.Narysowane, (std::vector<int>{0, 2}));

    // no point with a centre: nothing happens
    for (auto &p : trasa.Punkty)
        p.SrodekDl = p.SrodekSz = 0;
    const int pobrania = mapa.LiczbaPobran;
    mapa.PokazCalaTrase();
    EXPECT_EQ(mapa.LiczbaPobran, pobrania);
}

TEST_F(Zlec24EdTrasaMapaTest, TheSelectedPointsLabelAndTheRoadRoute)
{
    trasa.Punkty[2].I_PE = 12;
    trasa.Punkty[2].S_PF = QStringLiteral("rampa 3");
    trasa.Punkty[2].D_PB = 0.5;
    trasa.Punkty[2].I_PD = true;
    EXPECT_EQ(TZlec24EdTrasaMapa::LinieEtykiety(trasa.Punkty[2]),
              (QStringList{QStringLiteral("Swarzędz  (12km)"), QStringLiteral("rampa 3"),
                           QStringLiteral("12:00 - -:-"), QStringLiteral("STOP usługi")}));
    EXPECT_EQ(TZlec24EdTrasaMapa::LinieEtykiety(trasa.Punkty[0]),
              QStringList{QStringLiteral("Poznań")});

    mapa.Wybrany = 2;
    mapa.RysujWarstwy();
    const QPoint q = mapa.NaPiksel(17.03, 52.41);
    // the label's cream box lies under the point, around the text
    EXPECT_EQ(mapa.Rysunek.pixelColor(q + QPoint(0, -32)), QColor(249, 243, 217));

    // the road route blended in red with 60 % of the map kept
    logika.TrasaDrogowa = {{16.95, 52.40}, {17.05, 52.40}};
    mapa.Wybrany = -1;
    mapa.RysujWarstwy();
    const QPoint s = mapa.NaPiksel(17.0, 52.40);
    const QColor przed = mapa.Tlo.pixelColor(s.x(), s.y() + 3);
    const QColor po = mapa.Rysunek.pixelColor(s.x(), s.y() + 3);
    EXPECT_EQ(po.red(), (60 * przed.red() + 40 * 255) / 100);
    EXPECT_EQ(po.green(), 60 * przed.green() / 100);
}

TEST_F(Zlec24EdTrasaMapaTest, MapErrorsAreToldOnceAndABusyEngineSilently)
{
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = false;
    z.przegladarka = true; // no browser map here: the picture cannot be had
    velmo::mapy::ustawZrodlo(z);
    const QImage przed = mapa.Tlo;
    mapa.PobierzMapeWidoku();
    ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("Map error:10")});
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Warning"));
    EXPECT_FALSE(mapa.Zajety);
    EXPECT_EQ(mapa.Tlo, przed);
    mapa.Silnik().zajety = true;
    mapa.PobierzMapeWidoku();
    EXPECT_EQ(ui->messages().size(), 1);
    mapa.Silnik().zajety = false;
}

TEST_F(Zlec24EdTrasaMapaTest, PanningMovesTheCentreAndReloadsAfterTwoTicks)
{
    const double dl = mapa.SrodekDl, sz = mapa.SrodekSzer;
    const double dlNa = mapa.Silnik().XNaDlugosc(300), dlZ = mapa.Silnik().XNaDlugosc(400);
    mapa.MouseDown(Qt::LeftButton, {400, 240});
    EXPECT_TRUE(mapa.Zajety);
    mapa.MouseMove({300, 240});
    EXPECT_EQ(mapa.Obraz().pixelColor(639, 10), QColor(Qt::white)); // the uncovered strip
    mapa.MouseUp(Qt::LeftButton, {300, 240});
    EXPECT_FALSE(mapa.Zajety);
    EXPECT_NEAR(mapa.SrodekDl, dl + dlZ - dlNa, 1e-9);
    EXPECT_NEAR(mapa.SrodekSzer, sz, 1e-9);
    EXPECT_EQ(mapa.OdliczanieMapy, 2);
    const int pobrania = mapa.LiczbaPobran;
    mapa.Timer1Tick();
    EXPECT_EQ(mapa.LiczbaPobran, pobrania);
    mapa.Timer1Tick();
    EXPECT_EQ(mapa.LiczbaPobran, pobrania + 1);

    // the right button opens the menu and drags nothing
    mapa.MouseDown(Qt::RightButton, {10, 10});
    EXPECT_FALSE(mapa.Zajety);
    EXPECT_FALSE(mapa.Wleczenie);
}

TEST_F(Zlec24EdTrasaMapaTest, ANewAreaFromTheMenusPosition)
{
    std::vector<double> rogi;
    mapa.okno.nowyObszar = [&](double s1, double d1, double s2, double d2) {
        rogi = {s1, d1, s2, d2};
    };
    mapa.PrzygotujMenu({300, 200});
    mapa.TworzObszar();
    mapa.MouseMove({200, 260});
    EXPECT_NE(mapa.Obraz(), mapa.Rysunek);
    mapa.MouseDown(Qt::LeftButton, {200, 260});
    ASSERT_EQ(rogi.size(), 4u);
    // the smaller latitude and longitude first, as the area table keeps its boxes
    EXPECT_DOUBLE_EQ(rogi[0], mapa.Silnik().YNaSzerokosc(260));
    EXPECT_DOUBLE_EQ(rogi[1], mapa.Silnik().XNaDlugosc(200));
    EXPECT_DOUBLE_EQ(rogi[2], mapa.Silnik().YNaSzerokosc(200));
    EXPECT_DOUBLE_EQ(rogi[3], mapa.Silnik().XNaDlugosc(300));
    EXPECT_FALSE(mapa.TrybObszaru);
    EXPECT_EQ(mapa.OdliczanieMapy, 2);

    // any other button cancels the drawing
    rogi.clear();
    mapa.TworzObszar();
    mapa.MouseDown(Qt::RightButton, {250, 250});
    EXPECT_TRUE(rogi.empty());
    EXPECT_FALSE(mapa.TrybObszaru);
}

} // namespace
