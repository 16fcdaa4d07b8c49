// The telemetry-on-map window over a detailed report: a range dragged with the mouse and how the
// grid paints it, the filter buttons and "Każde zdarzenie" handed to the report, "Opcje" and the
// animation box, recalculation through the report's "Wyznacz", and the main window's report
// windows hidden while it is open.
#include "core/RoboczeGeometria.h"
#include "reporting/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RPTOpcje.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/detail/RaportTelemetrMapa.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

constexpr double kMinuta = 1.0 / 1440;
const double kStart = 46090.25; // 2026-03-09 06:00

TRekZdarzenieStare rekord(int minuta, int sp = 0)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + minuta * kMinuta);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52.1234 + minuta * 0.001, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19.3, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawStanJazdy(1);
    r.UstawStan2(1);
    r.UstawWejscia(1);
    r.UstawPredkosc(50);
    r.UstawPaliwoBDZ(80 - minuta * 0.1);
    if (sp == 1)
        r.UstawSP1(1);
    return r;
}

struct Okna
{
    Okna()
    {
        raport = std::make_unique<TORaportSzczegolowy>();
        raport->Komunikat = [](const QString &, const QString &) {
        };
        TORaportSzczegolowyLogika &l = raport->Logika();
        l.UstawOkres(kStart - 0.25, kStart + 0.5);
        for (int i = 0; i < 40; ++i)
            l.Czytnik().Zdarzenia.push_back(rekord(i, i == 2 ? 1 : 0));
        l.Dane().Zdarzenia = &l.Czytnik().Zdarzenia;
        l.Dane().ScalajCzuwanie = false;
        l.Dane().PrzygotujZdarzenia();
        raport->Opcje->cbKazdeZdarzenie->setChecked(false);
        raport->XPSpeedButton5Click(0);
        TORaportTelemetrMapaLogika::TUslugi u;
        u.transportPlus = [] {
            return false;
        };
        u.czekaj = [](int) {
        };
        okno = std::make_unique<TORaportTelemetrMapa>(nullptr, u);
    }
    QColor kolorWiersza(int wiersz)
    {
        QTableView *t = okno->Ekran->table();
        const QRect r = t->visualRect(t->model()->index(wiersz - 1, 2));
        return t->viewport()->grab().toImage().pixelColor(r.center()
                                                          + QPoint(r.width() / 2 - 3, 0));
    }
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TORaportSzczegolowy> raport;
    std::unique_ptr<TORaportTelemetrMapa> okno;
};

} // namespace

TEST(RaportTelemetrMapaOkno, ARangeDraggedUpwardsIsPaintedAndGivesThePeriod)
{
    Okna o;
    o.okno->Otworz(*o.raport, false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(o.okno->Ekran->isVisible());
    EXPECT_FALSE(o.okno->EkranZdarz->isVisible());
    TORaportTelemetrMapaLogika &l = o.okno->Logika();
    ASSERT_EQ(l.LiczbaPozycji(), 40);
    // the period covers every row
    EXPECT_EQ(l.ZakresPozycji, (std::array<int, 2>{1, 40}));
    l.ZakresPozycji = {-1, -1};
    o.okno->OdswiezSiatki();

    QTableView *t = o.okno->Ekran->table();
    const auto srodek = [t](int wiersz) {
        return t->visualRect(t->model()->index(wiersz - 1, 0)).center();
    };
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, srodek(9));
    for (int w = 8; w >= 4; --w) {
        QMouseEvent ruch(QEvent::MouseMove, srodek(w), t->viewport()->mapToGlobal(srodek(w)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t->viewport(), &ruch);
    }
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, srodek(4));
    EXPECT_EQ(l.ZakresPozycji, (std::array<int, 2>{9, 4}));
    EXPECT_EQ(t->currentIndex().row(), 3);
    const auto okres = l.OkresZaznaczenia();
    ASSERT_TRUE(okres);
    EXPECT_DOUBLE_EQ(okres->first, kStart + 3 * kMinuta);
    EXPECT_DOUBLE_EQ(okres->second, kStart + 8 * kMinuta); // "Filtr 0": no minutes added

    // rows of the range in the range colour, the refuel row and the plain ones in theirs
    EXPECT_EQ(o.kolorWiersza(6), QColor(180, 180, 255));
    EXPECT_EQ(o.kolorWiersza(3), QColor(100, 100, 255));
    EXPECT_EQ(o.kolorWiersza(12), QColor(240, 240, 255));
}

TEST(RaportTelemetrMapaOkno, FiltersAndEveryEventGoToTheReport)
{
    Okna o;
    o.okno->Otworz(*o.raport, false);
    o.okno->Filtry[3]->click();
    EXPECT_EQ(o.raport->MinutyFiltra(), 20);
    EXPECT_TRUE(o.raport->Filtry[3]->isChecked());
    o.okno->cbKazdeZdarzenie->click();
    EXPECT_TRUE(o.raport->Opcje->cbKazdeZdarzenie->isChecked());
    EXPECT_TRUE(o.okno->EkranZdarz->isVisible());
    EXPECT_TRUE(o.okno->Logika().ZdarzeniaWidoczne);
    // the events grid's menu commands work on it now
    TORaportTelemetrMapaLogika &l = o.okno->Logika();
    l.WierszZdarzenia = 5;
    o.okno->PoczatekClick();
    EXPECT_EQ(l.ZakresZdarzen[0], 5);
    EXPECT_EQ(o.okno->eOdT->text(), QStringLiteral("06:04"));
}

TEST(RaportTelemetrMapaOkno, RecalculatingRunsTheReportForTheWindowsPeriod)
{
    Okna o;
    o.okno->Otworz(*o.raport, false);
    // the report has no vehicle: its "Wyznacz" reads nothing and the lists are emptied
    o.raport->Logika().IdTrasy = 7;
    o.okno->eOdD->setText(QStringLiteral("26-03-08"));
    o.okno->eOdT->setText(QStringLiteral("10:00"));
    o.okno->SpeedButton2Click();
    EXPECT_EQ(o.raport->Logika().IdTrasy, -1);
    EXPECT_EQ(o.raport->eOdD->text(), QStringLiteral("26-03-08"));
    EXPECT_EQ(o.raport->eOdT->text(), QStringLiteral("10:00"));
    EXPECT_EQ(o.raport->Logika().Okres.DataOd, QStringLiteral("26-03-08"));
}

TEST(RaportTelemetrMapaOkno, OptionsRewriteTheFileAndTheDoubleClickOptionDrivesTheAnimationBox)
{
    Okna o;
    o.okno->Otworz(*o.raport, false);
    // "Anuluj" still writes RTM.bic with the options as they are
    o.okno->OdpowiedzOpcji = [](TORPTOpcje &) {
        return false;
    };
    o.okno->Button2->click();
    EXPECT_EQ(o.dir.read("RTM.bic"), QByteArray(6, '\1'));
    // without a route sent the box stays off and disabled, whatever the option
    o.okno->OdpowiedzOpcji = [](TORPTOpcje &d) {
        d.rbDwuklikMax->setChecked(true);
        return true;
    };
    o.okno->Button2->click();
    EXPECT_EQ(o.dir.read("RTM.bic"), QByteArray("\1\1\1\1\1\0", 6));
    EXPECT_FALSE(o.okno->cbAnimacja->isChecked());
    EXPECT_FALSE(o.okno->cbAnimacja->isEnabled());
    EXPECT_FALSE(o.okno->SpeedButton8->isEnabled());
}

TEST(RaportTelemetrMapaOkno, TheMainWindowsReportWindowsAreHiddenWhileItIsOpen)
{
    Okna o;
    auto main = std::make_unique<TOOGlowneVL>();
    main->creationHandler();
    main->BezLogowania();
    main->PokazJakPoStarcie();
    main->show();
    auto *inny = new QWidget(nullptr, Qt::Window);
    main->DodajPrzyciskOkna(inny, QStringLiteral("Przejazdy"), false, 14);
    inny->show();
    o.okno->Otworz(*o.raport, false);
    EXPECT_FALSE(inny->isVisible());
    // under the main window at the screen's left edge
    EXPECT_EQ(o.okno->frameGeometry().left(), 0);
    EXPECT_GE(o.okno->frameGeometry().top(), main->frameGeometry().bottom() + 1);
    o.okno->close();
    EXPECT_TRUE(inny->isVisible());
    // ended by Escape (no close event) they come back as well
    o.okno->Otworz(*o.raport, false);
    EXPECT_FALSE(inny->isVisible());
    QTest::keyClick(o.okno.get(), Qt::Key_Escape);
    EXPECT_FALSE(o.okno->isVisible());
    EXPECT_TRUE(inny->isVisible());
    main->UsunPrzyciskOkna(inny);
    delete inny;
}
