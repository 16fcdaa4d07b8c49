// The summary page of the operation report: its grids show the report's rows of the summary
// chosen in the period list, which shows only when the stretch met advanced periods.
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/output/ReportGridView.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTableView>

#include <algorithm>

namespace {

constexpr double kMin = 1.0 / 1440;

QString cell(velmo::ReportGridView *g, int row, int column)
{
    return g->table()->model()->index(row, column).data().toString();
}

} // namespace

TEST(OperationSummaryPage, GridsFollowThePeriodChosen)
{
    velmo::test::TempProgramFolder folder;
    EV_RaportOgolny::TRaport raport;
    EVObliczenia::ZerujPodsumowanie(raport.Podsumowanie);
    raport.Podsumowanie.UstawDystans(84'300);
    raport.Podsumowanie.UstawCzasJazdy(95 * kMin);
    auto okres = std::make_unique<TRekEV_PodsumowanieOgolne>();
    EVObliczenia::ZerujPodsumowanie(*okres);
    okres->UstawNazwaGrupy("Trasa: Centrum");
    okres->UstawDystans(21'000);
    raport.PodsumowaniaOkresow.push_back(std::move(okres));
    for (int j = 1; j <= 12; ++j)
        raport.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::LiniaIn1 + j - 1, j == 1);
    raport.BudujWierszePodsumowania();
    raport.BudujWierszeWejsc();

    TStronaPodsumowania page(raport);
    page.Pokaz(true);
    EXPECT_EQ(page.ePodsOg()->table()->model()->rowCount(), 0) << "nothing before a run";
    EXPECT_FALSE(page.eOkrZ()->isVisibleTo(&page));

    page.Pokaz(false);
    const std::vector<std::pair<QString, QString>> rows = page.WierszeWidoczne();
    const auto distance = std::find_if(rows.begin(), rows.end(), [](const auto &r) {
        return r.first == QStringLiteral("Przejechany dystans");
    });
    ASSERT_NE(distance, rows.end());
    EXPECT_EQ(distance->second, QStringLiteral("84.3km   "));
    // separators are rows of the grid, without text
    const int n = page.ePodsOg()->table()->model()->rowCount();
    EXPECT_EQ(n, raport.WierszePodsumowania.Liczba);
    EXPECT_GT(n, static_cast<int>(rows.size()));

    // the period list: "Całość" and the period, its name on two lines
    ASSERT_TRUE(page.eOkrZ()->isVisibleTo(&page));
    ASSERT_EQ(page.eOkrZ()->table()->model()->rowCount(), 2);
    EXPECT_EQ(cell(page.eOkrZ(), 0, 0), QStringLiteral("Całość"));
    EXPECT_EQ(cell(page.eOkrZ(), 1, 0), QStringLiteral("Trasa|Centrum"));
    page.WybierzOkres(2);
    EXPECT_EQ(page.WybranyOkres(), 2);
    const auto d2 = page.WierszeWidoczne();
    EXPECT_TRUE(std::any_of(d2.begin(), d2.end(),
                            [](const auto &r) { return r.second == QStringLiteral("21km   "); }));
    page.WybierzOkres(5); // no such row: the choice stays
    EXPECT_EQ(page.WybranyOkres(), 2);

    // the input grid: input 1 on its default name
    ASSERT_EQ(page.ePodsOgWe()->table()->model()->rowCount(), 1);
    EXPECT_EQ(page.ePodsOgWe()->table()->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Ilość"));

    // the column chooser asks first whether the report may change
    page.CzyMoznaZmieniac = [] {
        return false;
    };
    EXPECT_FALSE(page.WyborKolumnClick());
}
