// The older picker's windows: the pick list's "Wszystko" and result, the options' boxes.
#include "shell/ui/WyborPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

TEST(WyborZBazyWielu, AllSelectsEveryLineAndOkGivesTheirIds)
{
    velmo::test::TempProgramFolder dir;
    TOWyborZBazyWielu_X w;
    w.Wiersze = {{5, QStringLiteral("Jeden")}, {9, QStringLiteral("Dwa  ")}};
    // exec blocks until the window closes, so the checks and clicks are queued first and run once
    // its event loop starts. The click on sb1 comes last because it ends exec.
    QTimer::singleShot(0, &w, [&] {
        EXPECT_EQ(w.Wynik, -1);
        // The line's text loses the trailing spaces that the name has in Wiersze.
        EXPECT_EQ(w.ListBox1->item(1)->text(), QStringLiteral("Dwa"));
        w.sb3->click();
        w.sb1->click();
    });
    w.exec();
    EXPECT_EQ(w.Wynik, 1);
    EXPECT_EQ(w.Wynikowe, (std::vector<velmo::TRekWybranyPojazd>{{5, 0}, {9, 0}}));
    EXPECT_EQ(w.sb3->text(), QStringLiteral("Wszystko"));
}

TEST(WyborPojazdowOpcje, AFifthTickUnticksTheOldestBox)
{
    velmo::test::TempProgramFolder dir;
    TOWyborPojazdowOpcje o;
    o.Ustaw({1, 2, 3, 5});
    // Box i stands for column kind i + 1: the ticks start on boxes 0, 1, 2 and 4, and box 6 adds
    // kind 7.
    o.Pola[6]->click();
    EXPECT_FALSE(o.Pola[0]->isChecked());
    EXPECT_TRUE(o.Pola[6]->isChecked());
    EXPECT_EQ(o.Logika.Kolumny(), (std::array<std::int32_t, 4>{2, 3, 5, 7}));
}
