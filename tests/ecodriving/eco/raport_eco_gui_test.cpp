// The eco-driving report window offscreen: its controls and period, the two checks of "Wyznacz",
// the request in each mode, the mode switched while the sums download (the callback computes the
// mode requested), the buttons blocked meanwhile, the grid and the two row lists after the run,
// the registration and the main window's hook, the first rows shown on both pages at the run's end.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/PanelPodsumowaniaEco.h"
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

class RaportEcoOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<velmo::TDanePojazdu> list;
        for (int i = 1; i <= 3; ++i) {
            velmo::TDanePojazdu d;
            d.Id = i;
            d.SN = 100 + i;
            d.Nazwa = QStringLiteral("Bus %1").arg(i);
            d.TP1 = 12;
            d.KSY12 = 300;
            d.KSY7 = 50;
            d.KSY32 = 72 | (90 << 8);
            d.KSY34 = 1;
            list.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(list));
        names = std::make_unique<TOCacheDanychB>();
        OCacheDanychB = names.get();
        w = std::make_unique<TOEV_RaportEcoDriving3>();
        w->Dane().Krok = [] {};
        w->Komunikat = [this](const QString &t, const QString &c) { komunikaty << c + ": " + t; };
        w->KolejkujSumy = [this](const TZadanieSumEco &z, std::function<void()> gotowe) {
            zadania.push_back(z);
            czeka = std::move(gotowe);
        };
        w->eOdD->UstawDate(velmo::fromQDate(QDate(2024, 3, 1)));
        w->eDoD->UstawDate(velmo::fromQDate(QDate(2024, 3, 3)));
    }
    void TearDown() override
    {
        w.reset();
        OCacheDanychB = nullptr;
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    void zapiszSumy()
    {
        const std::int64_t d0 = velmo::dayNumber(velmo::fromQDate(QDate(2024, 3, 1)));
        for (int i = 1; i <= 3; ++i)
            for (std::int64_t d = d0; d < d0 + 3; ++d) {
                TRekSumaDzienna2 r;
                r.UstawSN(100 + i);
                r.UstawDzien(std::int32_t(d));
                auto &s = r.Podsumowanie;
                s.UstawNazwaGrupy("ALL");
                s.UstawDystans(100000);
                s.UstawCzasJazdy(100.0 / 1440 + 1e-9);
                s.UstawProcentDanych(100);
                s.UstawMinutyOkresu(1440);
                s.UstawMaxPredkosc(80 + 10 * i);
                s.UstawSumaLicznik492(200 * i);
                s.UstawSumaLicznik494(200 * i);
                s.UstawSredniaPredkosc(60);
                ASSERT_TRUE(dir.write(QStringLiteral("CacheSD/") + EV_Odczyt::NazwaPlikuDnia(100 + i, d),
                                      r.bajty()));
            }
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_RaportEcoDriving3> w;
    QStringList komunikaty;
    std::vector<TZadanieSumEco> zadania;
    std::function<void()> czeka;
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

TEST_F(RaportEcoOkno, TheRunShowsItsFirstRowsOnBothPages)
{
    zapiszSumy();
    TRaportEcoDriving3Dane &d = w->Dane();
    d.WyborPojazdow = {1, 2, 3};
    w->bSzybkoClick();
    ASSERT_TRUE(czeka);
    czeka();
    ASSERT_FALSE(d.ListaRankingu.empty());
    TRekWybPojazd *pierwszy = d.ListaRankingu.front();
    EXPECT_EQ(d.PojazdPodsumowania, pierwszy);
    EXPECT_FALSE(d.ImPodsPoj.isNull());
    EXPECT_EQ(w->lbPojPods->currentItem()->text(0), pierwszy->Nazwa);
    ASSERT_EQ(d.chPods.Serie[3].size(), 1u);
    EXPECT_EQ(d.chPods.Serie[3][0].X, 1);
    EXPECT_EQ(d.chPods.OsXDo, double(d.ListaRankingu.size()));
    // the details page shows the first line of its list
    ASSERT_NE(d.PokazanyPojazd, nullptr);
    EXPECT_EQ(d.PokazanyPojazd->Nazwa, w->lbPoj->topLevelItem(0)->text(0));
    // the panel's points are the row's
    const PanelPodsumowaniaEco::TZawartoscPanelu z
            = PanelPodsumowaniaEco::Zawartosc(*pierwszy, d.Wiersze, d.SredniaGrupy);
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        EXPECT_EQ(z.Parametry[std::size_t(k - 1)].Wiersza, pierwszy->Parametr(k).Punkty) << k;
    EXPECT_EQ(z.Ocena.TekstWiersza, OcenaEco::TekstOceny(pierwszy->Ocena));
}
