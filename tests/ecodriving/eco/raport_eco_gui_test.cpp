// The eco-driving report window offscreen: its controls and period, the two checks of "Wyznacz",
// the request in each mode, the mode switched while the sums download (the callback computes the
// mode requested), the buttons blocked meanwhile, the grid and the two row lists after the run,
// the registration and the main window's hook.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "ecodriving/eco/ZrodloRankinguEco.h"
#include "ecodriving/ui/eco/EV_EcoDriv3_Opcje.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/EV_Odczyt.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/MainWindowHooks.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RaportEcoOknoFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class RaportEcoOkno : public RaportEcoOknoFixture
{
};

} // namespace

TEST_F(RaportEcoOkno, ControlsPeriodAndRegistration)
{
    EXPECT_EQ(w->windowTitle(), "Ecodriving");
    EXPECT_EQ(w->ePojazd->text(), "Wybierz pojazdy");
    EXPECT_EQ(w->pg1->count(), 3);
    EXPECT_EQ(w->pg1->tabText(2), "Ranking");
    EXPECT_EQ(w->bSzybko->text(), "Wyznacz");
    EXPECT_EQ(w->cbKierowcy->text(), "Analizuj kierowców");
    EXPECT_EQ(w->ZrodloRankingu->columnCount(), 16);
    EXPECT_EQ(w->eOdD->RodzajDaty, 'p');
    EXPECT_TRUE(QDir(dir.path() + "PamiecOcenEco").exists());
    QAbstractItemModelTester tester(w->ZrodloRankingu,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);

    velmo::mainWindowHooks().ecoDrivingBecameActive();
    EXPECT_EQ(w->LicznikOdswiezania, 2);
    velmo::registerEcoDrivingReportWindow();
    EXPECT_TRUE(velmo::commandWindowRegistered("TOEV_RaportEcoDriving3"));

    // the picker: the choice makes the rows; cancelling keeps them
    w->WybierzPojazdy = [](const std::vector<std::int32_t> &) {
        return std::optional<std::vector<std::int32_t>>({2, 1});
    };
    w->ePojazdClick();
    EXPECT_EQ(w->ePojazd->text(), "Ilość wybranych: 2");
    std::vector<std::int32_t> preselected;
    w->WybierzPojazdy = [&](const std::vector<std::int32_t> &l) {
        preselected = l;
        return std::optional<std::vector<std::int32_t>>();
    };
    w->ePojazdClick();
    EXPECT_EQ(preselected, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(w->Dane().Wiersze.size(), 2u);
}

TEST_F(RaportEcoOkno, TheChecksOfWyznacz)
{
    // no vehicles: nothing requested, nothing shown
    w->bSzybkoClick();
    EXPECT_TRUE(zadania.empty());
    EXPECT_TRUE(komunikaty.isEmpty());

    w->Dane().WyborPojazdow = {1};
    w->Dane().WybraneParametry = {true, true, true, false, false, false, false, false, false, false};
    w->bSzybkoClick();
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_EQ(komunikaty[0], "Uwaga: Wybrano mniej parametrów niż minimalny próg klasyfikacji. "
                             "Proszę poprawić.");
    EXPECT_TRUE(zadania.empty());
}

TEST_F(RaportEcoOkno, TheRunComputesTheModeRequested)
{
    zapiszSumy();
    w->Dane().WyborPojazdow = {1, 2, 3};
    w->cbPrzelicz->setChecked(true);
    w->bSzybkoClick();
    ASSERT_EQ(zadania.size(), 1u);
    EXPECT_FALSE(zadania[0].Grupowe);
    EXPECT_TRUE(zadania[0].Calkowite);
    EXPECT_TRUE(zadania[0].Przelicz);
    EXPECT_FALSE(w->cbPrzelicz->isChecked());
    EXPECT_FALSE(w->bSzybko->isEnabled());
    EXPECT_FALSE(w->cbPrzelicz->isEnabled());
    // the switch flipped during the download: the vehicle sums give the vehicle run
    w->cbKierowcy->setChecked(true);
    w->bSzybkoClick(); // blocked until the callback has run
    ASSERT_EQ(zadania.size(), 1u);
    ASSERT_TRUE(czeka);
    czeka();
    EXPECT_TRUE(w->bSzybko->isEnabled());
    EXPECT_EQ(w->Dane().NazwaGrupy, "pojazdów");
    EXPECT_EQ(w->ZrodloRankingu->headerData(1, Qt::Horizontal).toString(), "Nazwa");
    EXPECT_EQ(w->lbPoj->headerItem()->text(0), "Pojazd");
    ASSERT_EQ(w->ZrodloRankingu->rowCount(), 3);
    EXPECT_EQ(w->lbPoj->topLevelItemCount(), 3);
    EXPECT_EQ(w->lbPojPods->topLevelItemCount(), 3);
    // the smoothest, slowest vehicle first
    EXPECT_EQ(w->ZrodloRankingu->data(w->ZrodloRankingu->index(0, 1)).toString(), "Bus 1");
    EXPECT_EQ(w->ZrodloRankingu->data(w->ZrodloRankingu->index(0, 0)).toString(), "1");
    const QString p = w->ZrodloRankingu->data(w->ZrodloRankingu->index(0, 6)).toString();
    EXPECT_EQ(p.size(), 2) << "smoothness points as ' 7' or '10'";

    // the next request asks the per-driver sums, and the captions follow
    w->bSzybkoClick();
    ASSERT_EQ(zadania.size(), 2u);
    EXPECT_TRUE(zadania[1].Grupowe);
    czeka();
    EXPECT_EQ(w->Dane().NazwaGrupy, "kierowców");
    EXPECT_EQ(w->ZrodloRankingu->headerData(1, Qt::Horizontal).toString(), "Kierowca");
    EXPECT_EQ(w->ZrodloRankingu->headerData(2, Qt::Horizontal).toString(), "Opis1");
    EXPECT_EQ(w->lbPoj->headerItem()->text(0), "Kierowca");
}
