// The main map window: its layout (the map left and wide, the chart pages under it, the grid and
// the parameter panel on the right), the grid and the panel following the loaded lists and the
// selected row, the period buttons regrouping the rows, the refused period, and the options file
// written when the window goes.
#include "core/RoboczeGeometria.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/ChartPanel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>

namespace {

constexpr double kMinuta = 1.0 / 1440;

TRekZdarzenieStare rek(double minuty, double metry, int predkosc)
{
    TRekZdarzenieStare r;
    r.UstawCzas(46083.25 + minuty * kMinuta);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52.0 + metry / 111195.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(21.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawStan2(1);
    r.UstawStanJazdy(1);
    r.UstawWejscia(1);
    r.UstawPaliwoBDZ(100 - minuty / 10);
    return r;
}

QRect wOknie(QWidget *w, QWidget *okno)
{
    return QRect(w->mapTo(okno, QPoint(0, 0)), w->size());
}

} // namespace

TEST(MapaGlownaOkno, LayoutGridPanelAndPeriodButtons)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    {
        TOMXGlowneMapa okno;
        EXPECT_EQ(okno.windowTitle(), QStringLiteral("Trasy pojazdów na mapie"));
        okno.resize(1280, 860);
        okno.show();
        QApplication::processEvents();
        const QRect mapa = wOknie(okno.PoleMapy(), &okno);
        const QRect siatka = wOknie(okno.Siatka(), &okno);
        const QRect parametry = wOknie(okno.Parametry(), &okno);
        auto *strony = okno.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        ASSERT_NE(strony, nullptr);
        const QRect wykresy = wOknie(strony, &okno);
        EXPECT_GT(mapa.width(), okno.width() / 2);
        EXPECT_LT(mapa.right(), siatka.left());
        EXPECT_LT(siatka.bottom(), parametry.top());
        EXPECT_LT(mapa.bottom(), wykresy.top());
        EXPECT_LT(wykresy.right(), siatka.left());
        ASSERT_EQ(strony->count(), 4);
        EXPECT_EQ(strony->tabText(0), QStringLiteral("Wykres 1"));
        EXPECT_EQ(strony->tabText(2), QStringLiteral("Wykres 3"));
        EXPECT_EQ(strony->tabText(3), QStringLiteral("Lokalizacja adresu"));

        // a period read by hand: 40 minutes of driving
        TOMXGlowneMapaDane &d = okno.Dane();
        d.Od = 46083.25;
        d.Do = 46083.75;
        for (int i = 0; i < 40; ++i)
            d.Czytnik.Zdarzenia.push_back(rek(i, i * 800.0, 50));
        d.PrzygotujDane();
        okno.PokazDane();
        const QAbstractItemModel *m = okno.Siatka()->table()->model();
        EXPECT_EQ(m->rowCount(), 40);
        EXPECT_TRUE(m->data(m->index(3, 0)).toString().startsWith(QStringLiteral("26-03-02 06:03")));
        okno.WybierzWiersz(3);
        ASSERT_FALSE(d.ListaParametrow.empty());
        const QAbstractItemModel *p = okno.Parametry()->table()->model();
        EXPECT_EQ(p->rowCount(), int(d.ListaParametrow.size()));
        EXPECT_EQ(p->data(p->index(1, 0)).toString(), QStringLiteral("Prędkość"));
        EXPECT_EQ(p->data(p->index(1, 1)).toString(), QStringLiteral("50"));
        // the chart series plot the rows; the fuel axis starts at 0 whatever the lowest level
        EXPECT_GT(okno.Wykres(2)->Wykres->LiczbaPunktowPierwszejSerii(), 0);
        EXPECT_EQ(okno.Wykres(0)->Wykres->OsLewa()->min(), 0);
        EXPECT_GT(okno.Wykres(0)->Wykres->OsLewa()->max(), 100);
        EXPECT_LT(okno.Wykres(0)->Wykres->OsLewa()->max(), 110);

        // "5": rows of five minutes
        auto *piec = okno.findChild<QAbstractButton *>(QStringLiteral("XPSpeedButton7"));
        ASSERT_NE(piec, nullptr);
        piec->click();
        EXPECT_EQ(d.Opcje.TrybOkresu, 2);
        EXPECT_EQ(m->rowCount(), int(d.ListaWierszy.size()));
        EXPECT_LT(d.ListaWierszy.size(), 12u);

        // a period that does not increase is refused with its message
        okno.UstawOkres(46083.5, 46083.5);
        auto *wyznacz = okno.findChild<QAbstractButton *>(QStringLiteral("bWyznacz"));
        ASSERT_NE(wyznacz, nullptr);
        wyznacz->click();
        ASSERT_FALSE(ui->messages().isEmpty());
        EXPECT_EQ(ui->messages().back(), QStringLiteral("Ńiepoprawny zakres dat"));
        EXPECT_EQ(m->rowCount(), int(d.ListaWierszy.size())) << "nothing was loaded";
    }
    // the window's options go to their file when it is destroyed
    EXPECT_EQ(dir.read(QStringLiteral("opcjeekrrpmapywew.bic")).size(), 56);
    EXPECT_EQ(dir.read(QStringLiteral("opcjeekrrpmapywew.bic")).at(12), 2);
}
