// "Wybór obszarów" offscreen: the grid over the logic, the special-choice buttons, a header press,
// the kind box and the category box filtering at once, the chosen rows' colours, drag toggling by
// mouse over the grid, "OK" in multiple choice and Enter in a single pick.
#include "platform/ScriptedUiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Gives each test a table of five areas on disk and a new picker window. The window is not
// prepared here: a test first sets the fields of Logika, then calls Przygotuj and show.
class PickerWindow : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        // Messages go to ui_, where a test can read them, instead of opening a box that would wait
        // for a user.
        setUi(&ui_);
        TOBXML_Obszary t;
        for (auto [id, name, k1, zone] :
             {std::tuple{1, "Alfa", "Klient", false}, {2, "Beta", "", true},
              {3, "Gamma", "Klient", false}, {4, "Delta", "Baza", false},
              {5, "Epsilon", "", false}}) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = id;
            // The server id differs from the local one, so a test can tell which of them the
            // window returns: Beta is 2 here and 102 on the server.
            r->IDSRV = id + 100;
            r->L1 = 1;
            r->NZ = QString::fromUtf8(name);
            r->K1 = QString::fromUtf8(k1);
            r->B1 = zone ? 1 : 0;
            r->WW = {{19000000, 52000000}, {19100000, 52100000}, {19200000, 52000000}};
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.Zapisz());
        w = std::make_unique<TOWyborObszarow>();
        w->resize(900, 400);
    }
    void TearDown() override
    {
        // The window goes first, while the services it may call are still set; only then is the
        // pointer to ui_ withdrawn.
        w.reset();
        setUi(nullptr);
    }
    QString cell(int row, int col) const
    {
        return w->ModelEkranu->index(row, col).data().toString();
    }
    QPoint rowCentre(int row) const
    {
        // visualRect gives viewport coordinates, so mouse events using this point must be sent to
        // the viewport, not to the table. The row is the one on screen after sorting and
        // filtering.
        QTableView *t = w->Ekran->table();
        return t->visualRect(t->model()->index(row, 1)).center();
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOWyborObszarow> w;
};

TEST_F(PickerWindow, FiltersSortsAndChoosesByDragging)
{
    w->Logika.Tryb = 'W';
    w->Logika.PokazWyboryWyjatkowe = false;
    // Chosen areas are given by local ID, so 1 is Alfa.
    w->Logika.Wybrane = {1};
    w->Przygotuj();
    w->show();
    // The rows need their final places on screen before the drag below can aim at them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_FALSE(w->Button3->isVisible());
    EXPECT_FALSE(w->Button6->isVisible());
    ASSERT_EQ(w->ModelEkranu->rowCount(), 5);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Alfa"));
    // The category shared by Alfa and Gamma is listed once, and the empty ones of Beta and Epsilon
    // are not listed.
    EXPECT_EQ(w->cbKat1->count(), 2); // "Baza", "Klient"

    // the kind column: the zone first
    w->ModelEkranu->sort(TWyborObszarowLogika::KolRodzaj);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Beta"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Strefa"));
    w->ModelEkranu->sort(TWyborObszarowLogika::KolNazwa);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Alfa"));
    // Komorka counts rows from 1 while the model index counts from 0, so Alfa is row 1 here and
    // row 0 in cell().
    EXPECT_EQ(w->ModelEkranu->Komorka(1, 1).Tlo, kolorRGB(150, 150, 200)); // Alfa chosen

    // dragging from row 3 to 5 (Delta, Epsilon, Gamma) toggles rows 4 and 5
    QTableView *t = w->Ekran->table();
    QWidget *vp = t->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, rowCentre(2));
    for (int r : {2, 3, 4}) {
        // Built by hand so that it reports the left button as held down during the move. The first
        // move stays on the pressed row, which must not toggle it.
        QMouseEvent move(QEvent::MouseMove, rowCentre(r), vp->mapToGlobal(rowCentre(r)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, rowCentre(4));
    EXPECT_FALSE(w->Logika.CzyZaznaczony(4)); // Delta, where the drag began
    EXPECT_TRUE(w->Logika.CzyZaznaczony(5));
    EXPECT_TRUE(w->Logika.CzyZaznaczony(3));

    // the kind box filters at once; the hidden areas keep their marks
    w->cbObszar->setChecked(false);
    EXPECT_EQ(w->ModelEkranu->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Beta"));
    w->cbObszar->setChecked(true);
    // The category is matched without regard to case: "klient" leaves Alfa and Gamma.
    w->cbKat1->setEditText(QStringLiteral("klient"));
    EXPECT_EQ(w->ModelEkranu->rowCount(), 2);
    w->Button1->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(w->Logika.Wynik, 1);
    // Epsilon is hidden by the category filter but was marked by the drag, so it is still
    // returned. The ids come in ascending order, although the drag reached 5 before 3.
    EXPECT_EQ(w->Logika.Wybrane, (std::vector<std::int32_t>{1, 3, 5}));
}

TEST_F(PickerWindow, SinglePickWithSpecialChoices)
{
    w->Logika.Tryb = 'P';
    w->Logika.RodzajObszarow = 1;
    w->Logika.PokazWyboryWyjatkowe = true;
    w->Przygotuj();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(w->Button3->isVisible());
    EXPECT_TRUE(w->Button6->isEnabled());
    w->Button6->click(); // no category: warned, kept open
    EXPECT_EQ(ui_.messages(), (QStringList{QStringLiteral("Proszę wybrać kategorie")}));
    EXPECT_TRUE(w->isVisible());
    QTableView *t = w->Ekran->table();
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Down);
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    // In a single pick Wynik carries the server id of the area, whereas multiple choice sets it to
    // 1 and returns the ids in Wybrane.
    EXPECT_EQ(w->Logika.Wynik, 102); // Beta's server id
    EXPECT_EQ(w->Logika.WynikNazwa, QStringLiteral("Beta"));

    // The same window is used again after closing; the special choice must replace both the number
    // and the name left by Beta.
    w->Przygotuj();
    w->show();
    w->Button5->click();
    // The result is negative, so it cannot be confused with the server ids of this table, 101 to
    // 105.
    EXPECT_EQ(w->Logika.Wynik, -100102);
    EXPECT_EQ(w->Logika.WynikNazwa, QStringLiteral("Poza jakimkolwiek obszarem"));
}

} // namespace
