// The main map window's balloon and route planning as the window shows them: the balloon of a
// simulated day's track point with its tail at the cursor, a press on it selecting that time's
// grid row, a point without an icon block leaving the picture as it was; the route items of the
// map's menu, the length label, the new saved route's dialog and a cancelled vehicle picker.
#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "fleetsim/Simulation.h"
#include "maps/MapaWektorowa.h"
#include "reporting/mainmap/MainMapGuiSupport.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "reporting/ui/mainmap/MXGlowne_Dymek.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace {

class MapaPlanowanie : public velmo::test::MainMapGuiTest
{
protected:
    void SetUp() override
    {
        MainMapGuiTest::SetUp();
        okno->UstawWidok(52.0, 19.0, 10);
    }
    // this window's cases keep every point of the day in the driving state
    void dzien() { zaladujDzienSymulacji(true); }
};

} // namespace

TEST_F(MapaPlanowanie, TheBalloonAtTheCursorSelectsItsTimesRow)
{
    dzien();
    TOMXGlowneMapaDane &d = okno->Dane();
    ASSERT_GT(d.ListaPunktowTrasy.size(), 20u);
    const int punkt = int(d.ListaPunktowTrasy.size() / 2);
    TOMXGlowne_Dymek *b = okno->Dymek();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(b->windowFlags() & Qt::Tool);
    EXPECT_TRUE(b->windowFlags() & Qt::FramelessWindowHint);

    // a point with an icon block paints the picture, one without leaves it as it was
    TRekZdarzenieStare &r = d.Czytnik.Zdarzenia[std::size_t(
            d.ListaPunktowTrasy[std::size_t(punkt)].PierwszeZdarzenie)];
    r.BlokStanow = TBlokStanow{};
    const qint64 przed = b->Im1->pixmap().cacheKey();
    okno->PokazDymek(punkt, QPoint(700, 400));
    const qint64 zIkonami = b->Im1->pixmap().cacheKey();
    EXPECT_NE(zIkonami, przed);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->pos(), QPoint(700 - 345, 400));
    EXPECT_EQ(b->lData->text(), QString::fromLatin1(Robocze::DataCzasTekst(r.Czas())));
    EXPECT_EQ(b->lPredkosc->text(), QString::number(r.Predkosc()) + QStringLiteral("km/h"));
    r.BlokStanow.reset();
    okno->PokazDymek(punkt, QPoint(700, 400));
    EXPECT_EQ(b->Im1->pixmap().cacheKey(), zIkonami);

    // the rested track point of the map shows it, and 51 moves over the map close it
    b->hide();
    okno->Interakcja().okno.pokazDymek(punkt);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(okno->Interakcja().LicznikRuchowDymka, 0);
    for (int i = 0; i < 51; ++i)
        okno->Interakcja().Im1MouseMove(100 + i % 2, 100);
    EXPECT_FALSE(b->isVisible());
    okno->PokazDymek(punkt, QPoint(700, 400));

    // a press on a label of the balloon selects the first row not before its time
    QTest::mousePress(b->lPaliwo, Qt::LeftButton);
    const int wiersz = okno->WybranyWiersz();
    ASSERT_GE(wiersz, 0);
    EXPECT_GE(d.ListaWierszy[std::size_t(wiersz)].Czas, b->Czas());
    if (wiersz > 0) {
        EXPECT_LT(d.ListaWierszy[std::size_t(wiersz - 1)].Czas, b->Czas());
    }
}

TEST_F(MapaPlanowanie, TheMapsMenuCarriesTheRouteItemsAndTheLengthLabel)
{
    QMenu *m = okno->MenuMapy();
    QStringList teksty;
    for (QAction *a : m->actions())
        if (!a->isSeparator())
            teksty << a->text();
    for (const char *t :
         {"Początek trasy", "Koniec trasy", "Punkt pośredni trasy", "Przelicz trasę", "Usuń trasę",
          "Zapisz jako korytarz", "Zapisz trasę pojazdu jako korytarz"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;
    ASSERT_GT(m->actions().size(), 7);
    EXPECT_EQ(m->actions()[7], okno->PozycjaPunktuPosredniego());
    // the eighth item's caption follows the point under the cursor
    TOMXGlowneMapaRysowanie &rys = okno->Rysowanie();
    const QPoint c(300, 200);
    rys.PunktyPosrednie = {{okno->Mapa()->XNaDlugosc(c.x()), okno->Mapa()->YNaSzerokosc(c.y())}};
    QCursor::setPos(okno->PoleMapy()->mapToGlobal(c + QPoint(3, 3)));
    okno->PopupMenu2Popup();
    if (okno->PoleMapy()->mapFromGlobal(QCursor::pos()) == c + QPoint(3, 3)) {
        EXPECT_EQ(okno->PozycjaPunktuPosredniego()->text(), QStringLiteral("Usuń punkt pośredni"));
    }
    EXPECT_EQ(okno->Interakcja().OdliczanieDymka, 0);

    // a start alone shows its length label at 0km
    okno->Interakcja().OstatnieKlikniecie = QPoint(200, 300);
    for (QAction *a : m->actions())
        if (a->objectName() == QStringLiteral("Pocztektrasy1"))
            a->trigger();
    EXPECT_NE(rys.PoczatekTrasy.first, 0);
    EXPECT_TRUE(okno->EtykietaDystansu()->isVisible());
    EXPECT_EQ(okno->EtykietaDystansu()->text(), QStringLiteral("0km"));
    for (QAction *a : m->actions())
        if (a->objectName() == QStringLiteral("Usutras1"))
            a->trigger();
    EXPECT_FALSE(okno->EtykietaDystansu()->isVisible());
}

TEST_F(MapaPlanowanie, ANewSavedRouteTakesTheBoxesAndACancelledPickerLeavesNoVehicle)
{
    okno->UstawOkres(46000.25, 46000.75);
    QString pojazd;
    QDate od, do_;
    okno->PokazDialog = [&](QDialog &dlg) {
        auto *t = qobject_cast<TODodanieTrasy *>(&dlg);
        ASSERT_NE(t, nullptr);
        od = t->dOd->date();
        do_ = t->dDo->date();
    };
    okno->SpeedButton5Click();
    EXPECT_EQ(od, QDate(2025, 12, 9));
    EXPECT_EQ(do_, QDate(2025, 12, 9));

    okno->Dane().IdPojazdu = 5;
    okno->Dane().IdZapisanejTrasy = 4;
    okno->WybierzPojazd = [] {
        return std::int32_t(0);
    };
    okno->ePojazdNazwaClick();
    EXPECT_EQ(okno->Dane().IdPojazdu, 0);
    EXPECT_EQ(okno->Dane().IdZapisanejTrasy, -1);
    EXPECT_EQ(okno->findChild<QComboBox *>(QStringLiteral("ePojazdNazwa"))->currentIndex(), 0);
}

TEST_F(MapaPlanowanie, TheRouteDataGoIntoAnArchiveAndComeBackFromIt)
{
    dzien();
    TOMXGlowneMapaDane &d = okno->Dane();
    const std::size_t n = d.Czytnik.Zdarzenia.size();
    ASSERT_GT(n, 100u);
    const double czas = d.Czytnik.Zdarzenia[n / 2].Czas();
    const QString plik = dir.path() + QStringLiteral("dzien.biz");
    ui->queueSaveFile(plik);
    okno->XPSpeedButton18Click();
    EXPECT_TRUE(ui->messages().isEmpty());
    ASSERT_TRUE(QFile::exists(dir.path() + QStringLiteral("dzien_v01.biz")));

    // read back for the same period instead of from the event data
    d.Czytnik.Zdarzenia.clear();
    okno->UstawOkres(d.Od, d.Do);
    ui->queueOpenFile(dir.path() + QStringLiteral("dzien_v01.biz"));
    okno->XPSpeedButton19Click();
    EXPECT_FALSE(d.TrybArchiwum);
    ASSERT_EQ(d.Czytnik.Zdarzenia.size(), n);
    EXPECT_DOUBLE_EQ(d.Czytnik.Zdarzenia[n / 2].Czas(), czas);
    EXPECT_FALSE(d.ListaPunktowTrasy.empty());

    // an archive that cannot be written is told
    ui->queueSaveFile(dir.path() + QStringLiteral("brak/folder/x.biz"));
    okno->XPSpeedButton18Click();
    EXPECT_EQ(ui->messages().size(), 1);
}
