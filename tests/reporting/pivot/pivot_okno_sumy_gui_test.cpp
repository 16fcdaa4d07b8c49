// "Wyznacz" of the pivot tables window from daily sums: the queued request, the rows of group and
// whole-vehicle sums, the invoice litres on each vehicle-day's first row, exactly the chosen days
// read, the controls off while computing, a cancelled recalculation back to idle.
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"

#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/PasekPrzeliczenia.h"

#include "../../support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace DS = EV_DataSource;

namespace {

constexpr std::int32_t kDzien = 46000; // the first chosen day
constexpr std::int32_t kSN1 = 5101, kSN2 = 5102;

class PivotOknoSumy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto source = std::make_shared<velmo::ListaPojazdowZrodlo>();
        for (const auto &[id, sn, nazwa] :
             {std::tuple{1, kSN1, "Ciągnik 1"}, std::tuple{2, kSN2, "Ciągnik 2"}}) {
            velmo::TDanePojazdu v;
            v.Id = id;
            v.SN = sn;
            v.Nazwa = QString::fromUtf8(nazwa);
            source->m_pojazdy.push_back(v);
        }
        velmo::ustawZrodloPojazdow(source);
        cache = std::make_unique<TOCacheDanychB>();
        okno = std::make_unique<TOEV_RaportStatystycznyNowy>();
        okno->UstawOkres(kDzien, kDzien + 1);
        okno->UstawPojazdy({1, 2});
        okno->KolejkujSumy = [this](const TRekPobrEV &z) {
            zadania.push_back(z);
        };
        okno->Faktury = [this](const std::vector<std::int32_t> &, TDateTime, TDateTime) {
            return faktury;
        };
    }
    void TearDown() override
    {
        okno.reset();
        cache.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    // A cached day file of daily sums: one sum per group name ("ALL" the whole vehicle's).
    void zapiszDzien(std::int32_t sn, std::int32_t dzien,
                     const std::vector<std::pair<const char *, std::int32_t>> &grupy)
    {
        const QString folder = EventyToLocalCache::FolderRodzaju(3);
        QDir().mkpath(folder);
        QByteArray bajty;
        for (const auto &[nazwa, metry] : grupy) {
            TRekSumaDzienna2 r;
            EVObliczenia::ZerujPodsumowanie(r.Podsumowanie);
            r.UstawSN(sn);
            r.UstawDzien(dzien);
            r.Podsumowanie.UstawNazwaGrupy(nazwa);
            r.Podsumowanie.UstawDystans(metry);
            bajty += r.bajty();
        }
        QFile f(folder + EV_Odczyt::NazwaPlikuDnia(sn, dzien));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bajty);
    }
    // "Wyznacz" and the queue's callback.
    void wyznacz()
    {
        okno->bSumyDzienne()->click();
        ASSERT_FALSE(zadania.empty());
        zadania.back().PoZakonczeniu();
    }
    QStringList wiersze() const
    {
        QStringList l;
        for (int i = 0; i < okno->Zrodlo().LiczbaWierszy(); ++i) {
            const TDaySummaryExt &w = okno->Zrodlo().Wiersz(i);
            l << QStringLiteral("%1 %2 %3 %4")
                            .arg(w.SN)
                            .arg(std::int64_t(w.Dzien) - kDzien)
                            .arg(w.Okres)
                            .arg(w.ZatankowanoFV);
        }
        return l;
    }
    bool sterowanieWlaczone() const
    {
        return okno->ePojazd()->isEnabled() && okno->bSumyDzienne()->isEnabled()
               && okno->bSzybko()->isEnabled() && okno->Wolny();
    }

    velmo::test::TempProgramFolder dir;
    std::unique_ptr<TOCacheDanychB> cache;
    std::unique_ptr<TOEV_RaportStatystycznyNowy> okno;
    std::vector<TRekPobrEV> zadania;
    std::vector<TOEV_RaportStatystycznyNowy::Faktura> faktury;
};

TEST_F(PivotOknoSumy, TheRequestOnQueueOneFromTwoDaysBeforeWithTheControlsOffUntilTheCallback)
{
    okno->cbPrzelicz()->setChecked(true);
    okno->bSumyDzienne()->click();
    ASSERT_EQ(zadania.size(), 1u);
    const TRekPobrEV &z = zadania[0];
    EXPECT_EQ(z.Kolejka, 1);
    EXPECT_EQ(z.Opis, QStringLiteral("Tabele przestawne"));
    EXPECT_EQ(z.Pojazdy, QByteArray("5101,5102"));
    EXPECT_EQ(z.DzienOd, kDzien - 2);
    EXPECT_EQ(z.DzienDo, kDzien + 1);
    EXPECT_TRUE(z.Przelicz);
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    // while the download runs nothing can be started and the columns button does nothing
    EXPECT_FALSE(okno->ePojazd()->isEnabled());
    EXPECT_FALSE(okno->bSumyDzienne()->isEnabled());
    EXPECT_FALSE(okno->Wolny());
    EXPECT_FALSE(okno->Zakonczono);
    okno->bKolumnyClick();
    EXPECT_FALSE(okno->WyborPol()->isVisible());
    zadania[0].PoZakonczeniu();
    EXPECT_TRUE(sterowanieWlaczone());
    EXPECT_TRUE(okno->Zakonczono);
}

TEST_F(PivotOknoSumy, GroupSumsHideTheWholeVehicleSumAndOnlyTheChosenDaysAreRead)
{
    zapiszDzien(kSN1, kDzien, {{"ALL", 9000}, {"Kierowca A", 4000}});
    zapiszDzien(kSN1, kDzien + 1, {{"ALL", 7000}});
    zapiszDzien(kSN2, kDzien, {{"Kierowca B", 3000}, {"ALL", 3000}});
    // cached, but after the period: not the report's
    zapiszDzien(kSN1, kDzien + 2, {{"ALL", 5000}});
    wyznacz();
    EXPECT_EQ(wiersze(),
              (QStringList{"5101 0 Kierowca A 0", "5101 1 Całość 0", "5102 0 Kierowca B 0"}));
    EXPECT_EQ(okno->Silnik().text(0, 0, DS::pDystans), QStringLiteral("14 km"));
}

TEST_F(PivotOknoSumy, InvoiceLitresGoToTheFirstRowOfTheVehicleAndDay)
{
    zapiszDzien(kSN1, kDzien, {{"Kierowca A", 1000}, {"Kierowca B", 2000}});
    zapiszDzien(kSN2, kDzien + 1, {{"ALL", 1000}});
    faktury = {{kSN1, kDzien + 0.4, 50.25},
               {kSN2, kDzien + 0.5, 10.0}, // another day than the vehicle's row
               {kSN2, kDzien + 1.25, 20.5},
               {kSN2, kDzien + 1.75, 4.0}};
    wyznacz();
    EXPECT_EQ(wiersze(), (QStringList{"5101 0 Kierowca A 50.25", "5101 0 Kierowca B 0",
                                      "5102 1 Całość 24.5"}));
}

TEST_F(PivotOknoSumy, NoVehiclesEndsAtOnceAndKeepsThePreviousRows)
{
    zapiszDzien(kSN1, kDzien, {{"ALL", 1000}});
    wyznacz();
    ASSERT_EQ(okno->Zrodlo().LiczbaWierszy(), 1);
    okno->UstawPojazdy({});
    wyznacz();
    EXPECT_EQ(okno->Zrodlo().LiczbaWierszy(), 1);
    EXPECT_TRUE(sterowanieWlaczone());
}

TEST_F(PivotOknoSumy, ARecalculationTheServerRefusesOrTheUserCancelsLeavesTheWindowUsable)
{
    zapiszDzien(kSN1, kDzien, {{"ALL", 1000}});
    // "Przelicz" checked at the callback: the recalculation instead of the rows; without a
    // server that takes the job no hook ever comes, so the window must not wait for one
    okno->bSumyDzienne()->click();
    okno->cbPrzelicz()->setChecked(true);
    zadania.back().PoZakonczeniu();
    EXPECT_TRUE(sterowanieWlaczone());
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    EXPECT_EQ(okno->Zrodlo().LiczbaWierszy(), 0);

    // the panel's cancel hook: idle again, nothing computed
    okno->bSumyDzienne()->click();
    EXPECT_FALSE(okno->Wolny());
    okno->cbPrzelicz()->setChecked(true);
    okno->PasekPrzeliczenia()->Logika().NaAnuluj(okno->PasekPrzeliczenia());
    EXPECT_TRUE(sterowanieWlaczone());
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    EXPECT_TRUE(okno->Zakonczono);
    EXPECT_EQ(okno->Zrodlo().LiczbaWierszy(), 0);

    // the completion hook computes again from the daily sums
    okno->bSumyDzienne()->click();
    okno->cbPrzelicz()->setChecked(true);
    zadania.back().PoZakonczeniu(); // the recalculation (refused here) sets the daily-sum mode
    okno->bSumyDzienne()->click();
    okno->PasekPrzeliczenia()->Logika().NaKoniec(okno->PasekPrzeliczenia());
    EXPECT_EQ(okno->Zrodlo().LiczbaWierszy(), 1);
    EXPECT_TRUE(sterowanieWlaczone());
}

} // namespace
