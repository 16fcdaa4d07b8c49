// "Podgląd zleceń" as the dispatcher sees it: its columns under their bands, the popup, the days
// back kept in its options file, the selected order's stages on the time axis, and a refresh that
// cannot start while one runs.
#include "orders/NW_SynchroFiles.h"
#include "planning/PodgladZlecenDokument.h"
#include "planning/ui/LM_TimeAxis.h"
#include "planning/ui/NW_ZleceniaPodglad.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"
#include "tracking/ui/NW_StanFloty.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class OknoPodgladuZlecen : public ::testing::Test
{
protected:
    using Dok = velmo::test::podglad::Dok;
    static constexpr TDateTime kDzisOkna = 46385; // 2026-12-29

    static void przygotuj(TONW_ZleceniaPodglad &w)
    {
        w.Logika().Dzis = [] {
            return kDzisOkna;
        };
        w.Logika().PojazdWBazie = [](std::int32_t) {
            return true;
        };
        w.Logika().Nazwy = {};
    }

    velmo::test::TempProgramFolder folder;
};

TEST_F(OknoPodgladuZlecen, ColumnsBandsAndThePopup)
{
    TONW_ZleceniaPodglad w;
    QTableView *t = w.Siatka->table();
    ASSERT_EQ(t->model()->columnCount(), 17);
    const std::vector<std::pair<QString, int>> expected{
            {"Numer", 80},  {"Nazwa", 100}, {"Kierowca", 120}, {"Pojazd", 120},
            {"Status", 80}, {"Postęp", 50}, {"Czas", 120},     {"Etap", 80},
            {"Status", 80}, {"Adres", 250}, {"Akcja", 150},    {"Załączniki", 200},
            {"Treść", 200}, {"Czas", 120},  {"Czas", 200},     {"Dystans", 120},
            {"Status", 120}};
    for (int v = 0; v < 17; ++v) {
        const int c = t->horizontalHeader()->logicalIndex(v);
        EXPECT_EQ(t->model()->headerData(c, Qt::Horizontal).toString(),
                  expected[std::size_t(v)].first)
                << v;
        EXPECT_EQ(t->columnWidth(c), expected[std::size_t(v)].second) << v;
    }
    // four bands over the columns; "Dane" is neither shown nor offered
    std::vector<QString> pasma;
    for (const auto &p : w.PasmaSiatki->Pasma())
        pasma.push_back(p.Nazwa);
    EXPECT_EQ(pasma, (std::vector<QString>{"Zlecenie", "Etap", "Wiadomość", "ETA"}));
    // the popup holds only "Pokaż na mapie"; "Okno komunikacji" is an action outside it
    ASSERT_EQ(w.Popup->actions().size(), 1);
    EXPECT_EQ(w.Popup->actions()[0]->text(), QStringLiteral("Pokaż na mapie"));
    EXPECT_EQ(w.aOknoKomunikacji->text(), QStringLiteral("Okno komunikacji"));
    EXPECT_FALSE(w.Popup->actions().contains(w.aOknoKomunikacji));
    EXPECT_EQ(w.PanelOsi->minimumHeight(), 105);

    std::vector<std::int32_t> shown;
    w.PokazNaMapie = [&](std::int32_t id) {
        shown.push_back(id);
    };
    w.UstawPojazdMenu(-1);
    w.PokazNaMapieClick();
    w.UstawPojazdMenu(7);
    w.PokazNaMapieClick();
    EXPECT_EQ(shown, std::vector<std::int32_t>{7});
}

TEST_F(OknoPodgladuZlecen, DaysBackComeFromTheOptionsAndAreKeptOnClosing)
{
    ASSERT_TRUE(folder.write(QStringLiteral("Podglad/Zlecenia/opcje.ini"),
                             "[OPCJE]\r\nDniWstecz=5\r\n"));
    {
        TONW_ZleceniaPodglad w;
        EXPECT_EQ(w.seDniWstecz->minimum(), 0);
        EXPECT_EQ(w.seDniWstecz->maximum(), 7);
        EXPECT_EQ(w.seDniWstecz->value(), 5);
        EXPECT_FALSE(w.Logika().ZmianaDni());
        w.show();
        w.seDniWstecz->setValue(1);
        EXPECT_TRUE(w.Logika().ZmianaDni());
        w.hide();
    }
    EXPECT_TRUE(folder.read(QStringLiteral("Podglad/Zlecenia/opcje.ini")).contains("DniWstecz=1"));
    EXPECT_TRUE(folder.exists(QStringLiteral("Podglad/Zlecenia/grid.ini")));
    TONW_ZleceniaPodglad again;
    EXPECT_EQ(again.seDniWstecz->value(), 1);
}

TEST_F(OknoPodgladuZlecen, TheSelectedOrdersStagesOnTheTimeAxis)
{
    TONW_ZleceniaPodglad w;
    przygotuj(w);
    Dok d;
    w.Getter().Stream
            = velmo::test::podglad::strumien({{"7-12.xml", velmo::test::podglad::xml(d)}});
    w.Logika().Zajety = true;
    w.LoadComplete();
    EXPECT_FALSE(w.Logika().Zajety);
    ASSERT_EQ(w.Model().rowCount(), 1);
    EXPECT_TRUE(w.Os->Items().empty());
    w.Siatka->table()->setCurrentIndex(w.Siatka->table()->model()->index(0, 0));
    ASSERT_EQ(w.Os->Items().size(), 2u);
    EXPECT_EQ(w.Os->Items()[0].Text, QStringLiteral("Załadunek: Łódź, Piotrkowska 1"));
    EXPECT_DOUBLE_EQ(w.Os->Scale().RangeStart, kDzisOkna);
    // the same order stays selected through the next refresh
    w.LoadComplete();
    EXPECT_EQ(w.BiezacyWiersz(), 0);
    EXPECT_EQ(w.Os->Items().size(), 2u);
}

TEST_F(OknoPodgladuZlecen, ASecondRefreshCannotStartWhileOneRuns)
{
    TONW_ZleceniaPodglad w;
    przygotuj(w);
    w.Odswiez();
    ASSERT_TRUE(w.Logika().Zajety);
    EXPECT_TRUE(w.lOdswiez->isVisibleTo(&w));
    EXPECT_TRUE(w.lOdswiez->text().startsWith(QStringLiteral("Odświeżam dane ")));
    // a second one would start the label again
    w.lOdswiez->setText(QStringLiteral("w toku"));
    w.Odswiez();
    EXPECT_EQ(w.lOdswiez->text(), QStringLiteral("w toku"));
    // without a server every day fails; the end still comes and clears the busy flag
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !w.Logika().Zajety; }, 30000));
    EXPECT_FALSE(w.lOdswiez->isVisibleTo(&w));
    EXPECT_TRUE(w.Logika().Lista().empty());
}

} // namespace
