// The route plan calendar's and the realisation report's windows: the calendar's month caption,
// week labels and panel, marks and assignment by the mouse on a week grid, "Zamknij" saving and
// "Anuluj" not; the report's vehicle choice, a computation of a vehicle without a plan and the
// CSV export of the grid, and a CSV write that fails.
#include "core/DateTime.h"
#include "planning/ui/PlanyTras_Kalendarz.h"
#include "planning/ui/PlanyTras_Raport.h"
#include "platform/ScriptedUiServices.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/TablesTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture whose folder starts with one saved plan, "Poranna" with XID 5. The scripted user
// interface is installed globally, so the windows' messages land in ui and can be compared.
class PlanyTrasOknaKalendarza : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::setUi(&ui);
        TOBXML_PlanyTras t;
        auto p = t.NowyRekord();
        p->NAZWA = QStringLiteral("Poranna");
        p->XID = 5;
        t.Dodaj(std::move(p));
        ASSERT_TRUE(t.Zapisz());
    }
    // The global pointer refers to a member of this fixture, so it is cleared before that member
    // is destroyed.
    void TearDown() override { velmo::setUi(nullptr); }

    // Counts the entries through a freshly read table, so the result is what reached the disk and
    // not what the window still holds in memory.
    int entries()
    {
        TOBXML_KalendTras t;
        EXPECT_TRUE(t.Wczytaj());
        return int(t.Rekordy.size());
    }
    // the centre of a day's plan cell on its week grid
    static QPoint planCell(const TSiatkaTygodniaKal &g, int row)
    {
        // Column 1 holds the plan, and rows count from Monday as 0, so row 1 is Tuesday and row 2
        // Wednesday.
        return g.ProstokatKomorki(1, row).center();
    }

    velmo::ScriptedUiServices ui;
};

TEST_F(PlanyTrasOknaKalendarza, MouseMarksAndAssignsAndCloseSavesWhileCancelDoesNot)
{
    // Cancel goes first because both passes share one folder: an entry saved by the close pass
    // would still be there when the cancel pass expects none.
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close);
        TOPlanyTras_Kalendarz w;
        // The fixed clock makes the window open on October 2024, on which the caption, the week
        // label and the cell positions below depend.
        w.Logika.Haki.teraz = [] {
            return velmo::fromQDate(QDate(2024, 10, 15));
        };
        int listShown = 0;
        // The result is an index into the offered lines, so 0 picks "Poranna" and the day must end
        // up with plan 5.
        w.Logika.Haki.wybierzZListy = [&](const QStringList &lines) {
            ++listShown;
            EXPECT_EQ(lines, QStringList{QStringLiteral("Poranna")});
            return 0;
        };
        w.show();
        w.Przygotuj();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Kalendarz planów tras"));
        EXPECT_FALSE(w.Panel1->isEnabled());
        // The vehicle is chosen on the logic directly, so the window has to be told to refresh
        // before its panel and labels can follow.
        w.Logika.WybranoPojazd(1, 1001, QStringLiteral("Auto"));
        w.Odswiez();
        EXPECT_TRUE(w.Panel1->isEnabled());
        EXPECT_EQ(w.ePojazdNazwa->text(), QStringLiteral("Auto"));
        EXPECT_EQ(w.Label6->text(), QStringLiteral("Październik 2024"));
        EXPECT_EQ(w.lT[0]->text(), QStringLiteral("Tydzień 40"));

        // October 2024 starts on a Tuesday: the 15th is Tuesday of row 3
        TSiatkaTygodniaKal &g = *w.dgT[2];
        QTest::mousePress(&g, Qt::LeftButton, {}, planCell(g, 1));
        QTest::mouseMove(&g, planCell(g, 1) + QPoint(0, 2)); // within 3 pixels: nothing
        EXPECT_FALSE(w.Logika.Schowek[1].Zaznaczony);
        QTest::mouseMove(&g, planCell(g, 1) + QPoint(0, 5));
        QTest::mouseMove(&g, planCell(g, 2));
        QTest::mouseRelease(&g, Qt::LeftButton, {}, planCell(g, 2));
        EXPECT_TRUE(w.Logika.Schowek[1].Zaznaczony);
        EXPECT_TRUE(w.Logika.Schowek[2].Zaznaczony);
        // Tuesday and Wednesday are both marked by now, yet the double click gives a plan to the
        // clicked day alone, hence the single entry expected after closing.
        QTest::mouseDClick(&g, Qt::LeftButton, {}, planCell(g, 1));
        EXPECT_EQ(listShown, 1);
        EXPECT_EQ(w.Logika.Dzien(15)->Plany[0].IdPlanu, 5);

        if (close)
            w.Button3->click();
        else
            w.Button4->click();
        EXPECT_EQ(entries(), close ? 1 : 0);
    }
}

TEST_F(PlanyTrasOknaKalendarza, ReportOfAVehicleWithoutAPlanAndItsCsv)
{
    TOPlanyTras_Raport w;
    w.FolderZdarzen = dir.path() + QStringLiteral("CacheE/");
    w.SNPojazdu = [](std::int32_t id) {
        return id + 1000;
    };
    std::vector<std::int32_t> offered;
    // The callback receives the previous choice. The second click below must therefore offer
    // vehicle 1, the one returned by the first.
    w.WybierzPojazdy = [&](const std::vector<std::int32_t> &before) {
        offered = before;
        return std::vector<std::int32_t>{1};
    };
    w.Logika.Haki.nazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("Auto");
    };
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Plany tras"));
    w.Edit1Click();
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Ilość wybranych: 1"));
    EXPECT_EQ(w.Logika.ListaSN(), QStringLiteral("1001"));
    w.Edit1Click();
    EXPECT_EQ(offered, std::vector<std::int32_t>{1});

    w.eOdD->UstawDate(velmo::fromQDate(QDate(2024, 10, 14)));
    w.eDoD->UstawDate(velmo::fromQDate(QDate(2024, 10, 14)));
    w.bWyznaczClick();
    ASSERT_EQ(w.Ekran->model()->rowCount(), 1);
    EXPECT_EQ(w.Ekran->model()->headerData(0, Qt::Horizontal), QStringLiteral("Pojazd"));
    // The date shown for a missing plan is the current day, not the 14th of October set as the
    // period.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(w.Ekran->model()->index(0, 0).data().toString(),
              QStringLiteral("Auto    0/0\nBRAK (%1)").arg(today));

    const QString csv = dir.path() + QStringLiteral("plany.csv");
    ASSERT_TRUE(w.EksportCSV(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), w.Logika.CSVProsty() ? 2 : 2 + 4);
    EXPECT_TRUE(ui.messages().isEmpty());

    // The folder does not exist, so the file cannot be created. The export must return false and
    // name the file in one message.
    EXPECT_FALSE(w.EksportCSV(dir.path() + QStringLiteral("no/such/folder/plany.csv")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains(QStringLiteral("plany.csv")));

    // the download mode: without a download queue the computation follows at once
    const bool noCache = g.OpcjeZaaw.BrakCacheEV();
    EXPECT_EQ(w.bSzybko->isVisible(), noCache);
    EXPECT_EQ(w.bWyznacz->isVisible(), !noCache);
    w.cbPrzelicz->setChecked(true);
    // A marker no computation would produce: finding "BRAK" in its place proves that the row was
    // computed again.
    w.Logika.Wiersze[0]->NazwaPlanu = QStringLiteral("przed obliczeniem");
    w.bSzybkoClick();
    EXPECT_FALSE(w.cbPrzelicz->isEnabled());
    EXPECT_FALSE(w.cbPrzelicz->isChecked());
    // The check box is cleared and disabled while the computation runs. Its being enabled again is
    // the sign of the end, so the rows are read only after that.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.cbPrzelicz->isEnabled(); }, 5000));
    ASSERT_EQ(w.Logika.Wiersze.size(), 1u);
    EXPECT_EQ(w.Logika.Wiersze[0]->NazwaPlanu, QStringLiteral("BRAK"));

    // the row's route without a vector map: the user is told
    if (velmo::CzyFunkcjaAktywna(12)) {
        ui.clear();
        // The action works on the grid's current row, so one is selected before it is triggered.
        w.Ekran->setCurrentIndex(w.Ekran->model()->index(0, 0));
        w.Pokacatraspojazdu1->trigger();
        EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Brak zdefiniowanej mapy wektorowej")});
    }
}

} // namespace
