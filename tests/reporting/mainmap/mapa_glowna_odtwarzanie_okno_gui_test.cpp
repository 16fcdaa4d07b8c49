// The main map window's replay controls over a simulated day: the buttons drive the replay and
// its timer, the grid follows the vehicle, a chart click selects its row and the replay time, the
// chart navigation buttons move the axes, a slot label's double click recolours the slot, and sbD
// hides and shows the chart pages.
#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeGeometria.h"
#include "fleetsim/Simulation.h"
#include "maps/MapaWektorowa.h"
#include "reporting/mainmap/MXGlowneMapaOdtwarzanie.h"
#include "reporting/mainmap/MainMapGuiSupport.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "shell/ui/ChartPanel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QChart>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>

#include <cmath>

namespace {

constexpr double kSekunda = 1.0 / 86400;

class MapaOdtwarzanieOkno : public velmo::test::MainMapGuiTest
{
protected:
    void SetUp() override
    {
        MainMapGuiTest::SetUp();
        if (zaladujDzienSymulacji())
            okno->WidokNaTrase();
    }
};

TEST_F(MapaOdtwarzanieOkno, ButtonsDriveTheReplayAndTheGridFollows)
{
    TOMXGlowneMapaDane &d = okno->Dane();
    TOMXGlowneMapaOdtwarzanie &o = okno->Odtwarzanie();
    ASSERT_GT(d.ListaWierszy.size(), 200u);
    // a moving row in the middle of the day
    int start = int(d.ListaWierszy.size()) / 2;
    while (start + 1 < int(d.ListaWierszy.size()) && d.ListaWierszy[std::size_t(start)].Wartosci.Predkosc < 20)
        ++start;
    okno->WybierzWiersz(start);
    okno->PrzyciskOdtwarzania(2)->click();
    EXPECT_TRUE(o.AnimacjaTrwa());
    EXPECT_TRUE(okno->ZegarOdtwarzania()->isActive());
    EXPECT_EQ(okno->ZegarOdtwarzania()->interval(), 100);
    EXPECT_DOUBLE_EQ(o.CzasAnimacji(), d.ListaWierszy[std::size_t(start)].Czas);
    for (int i = 0; i < 3; ++i)
        okno->PrzyciskOdtwarzania(5)->click();
    EXPECT_EQ(o.KrokAnimacji, 8);
    for (int i = 0; i < 60; ++i)
        o.TiAnimTimer();
    EXPECT_NEAR((o.CzasAnimacji() - d.ListaWierszy[std::size_t(start)].Czas) / kSekunda, 480, 1e-3);
    // the grid shows the row of the replay time
    const int w = okno->WybranyWiersz();
    ASSERT_GE(w, 0);
    EXPECT_LE(d.ListaWierszy[std::size_t(w)].Czas, o.CzasAnimacji());
    EXPECT_GT(w, start);
    ASSERT_EQ(o.Narysowane().size(), 1u);
    EXPECT_TRUE(okno->PoleMapy()->rect().contains(o.Narysowane()[0].piksel));
    // pause stands still; stop ends the timer
    okno->PrzyciskOdtwarzania(1)->click();
    const double t = o.CzasAnimacji();
    o.TiAnimTimer();
    EXPECT_DOUBLE_EQ(o.CzasAnimacji(), t);
    okno->PrzyciskOdtwarzania(3)->click();
    EXPECT_FALSE(o.AnimacjaTrwa());
    EXPECT_FALSE(okno->ZegarOdtwarzania()->isActive());
    // closing the window ends a running replay
    okno->PrzyciskOdtwarzania(0)->click();
    EXPECT_TRUE(okno->ZegarOdtwarzania()->isActive());
    okno->close();
    EXPECT_FALSE(o.AnimacjaTrwa());
    EXPECT_FALSE(okno->ZegarOdtwarzania()->isActive());
}

TEST_F(MapaOdtwarzanieOkno, ChartClickNavigationColourAndPages)
{
    TOMXGlowneMapaDane &d = okno->Dane();
    const int n = int(d.ListaWierszy.size());
    TVelmoChart *w = okno->Wykres(0)->Wykres;
    okno->UstawZakladkeWykresow(0);
    w->OsDolna()->setRange(100, 200);
    QApplication::processEvents();
    const QRect plot =
        w->mapFromScene(w->chart()->mapToScene(w->chart()->plotArea())).boundingRect();
    // the middle of the plot is row 150: selected, its time the replay time
    okno->KlikniecieWykresuX(0, plot.left() + plot.width() / 2);
    EXPECT_NEAR(okno->WybranyWiersz(), 150, 1);
    EXPECT_DOUBLE_EQ(okno->Odtwarzanie().CzasAnimacji(),
                     d.ListaWierszy[std::size_t(okno->WybranyWiersz())].Czas);
    // the plot's left edge is the axis minimum
    okno->KlikniecieWykresuX(0, plot.left());
    EXPECT_EQ(okno->WybranyWiersz(), 100);

    // a double click on the chart: one second later the map is centred on the clicked row and
    // follows the rows again
    okno->findChild<QCheckBox *>(QStringLiteral("cbPokazPoz"))->setChecked(false);
    const QPoint srodek(plot.left() + plot.width() / 2, plot.top() + plot.height() / 2);
    const QPoint wPolu = w->viewport()->mapFrom(w, srodek);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, wPolu); // the press chooses the row
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, wPolu);
    EXPECT_EQ(okno->Interakcja().OdliczanieDwukliku, 2);
    const int pobrania = okno->Rysowanie().PobraniaMapy;
    okno->Interakcja().Uplyw(1000);
    EXPECT_TRUE(okno->findChild<QCheckBox *>(QStringLiteral("cbPokazPoz"))->isChecked());
    EXPECT_GT(okno->Rysowanie().PobraniaMapy, pobrania);
    const int r = okno->WybranyWiersz();
    EXPECT_NEAR(r, 150, 1);
    const std::int32_t e = d.ListaPozycji[std::size_t(d.ListaWierszy[std::size_t(r)].PierwszeZdarzenie)].Zdarzenie;
    EXPECT_NEAR(okno->Rysowanie().SrodekSzer, d.Szerokosc(e), 1e-9);
    EXPECT_NEAR(okno->Rysowanie().SrodekDl, d.Dlugosc(e), 1e-9);

    // up and down by a fifth of the range, the vertical zoom by a fifth
    w->OsLewa()->setRange(0, 100);
    okno->sbUClick(0, 1);
    EXPECT_DOUBLE_EQ(w->OsLewa()->min(), 20);
    EXPECT_DOUBLE_EQ(w->OsLewa()->max(), 120);
    okno->ZoomPionowyClick(0, -1);
    EXPECT_DOUBLE_EQ(w->OsLewa()->max(), 100);
    // wider: a tenth each side, centred on the row, on all three charts
    okno->WybierzWiersz(150);
    w->OsDolna()->setRange(100, 200);
    okno->ZoomPoziomyClick(1);
    EXPECT_DOUBLE_EQ(w->OsDolna()->min(), 151 - 60);
    EXPECT_DOUBLE_EQ(okno->Wykres(2)->Wykres->OsDolna()->max(), 151 + 60);
    ASSERT_LT(151 + 60, n);

    // a slot label's double click: the chosen colour is the slot's and the label's
    okno->WybierzKolor = [](QColor &c) {
        c = QColor(10, 200, 30);
        return true;
    };
    QTest::mouseDClick(okno->EtykietaSlotu(4), Qt::LeftButton);
    EXPECT_EQ(velmo::toQColor(d.KoloryTelemetrii.Kolory[3]), QColor(10, 200, 30));
    EXPECT_TRUE(okno->EtykietaSlotu(4)->styleSheet().contains(QStringLiteral("#0ac81e")));

    // sbD hides the chart pages and their scroll bar, and shows them again
    auto *sbD = okno->findChild<QToolButton *>(QStringLiteral("sbD"));
    ASSERT_NE(sbD, nullptr);
    sbD->click();
    EXPECT_FALSE(okno->StronyWykresow());
    EXPECT_TRUE(okno->PasekWykresow()->isHidden());
    EXPECT_EQ(sbD->arrowType(), Qt::UpArrow);
    sbD->click();
    EXPECT_TRUE(okno->StronyWykresow());
    EXPECT_FALSE(okno->PasekWykresow()->isHidden());
}

} // namespace
