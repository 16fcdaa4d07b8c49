// The service reminder window: what it shows, and "Zamknij" recording the choice and hiding it.
#include "shell/ui/InfoPrzeglad2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TEST(InfoPrzeglad2Window, ShowsTheVehicleAndRecordsTheChoiceOnClosing)
{
    velmo::test::TempProgramFolder dir;
    TOInfoPrzeglad2 w;
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.windowFlags() & Qt::Tool, Qt::Tool);
    // Filled in before show() because the labels are checked right after it: vehicle 12, 7 left,
    // counted in "mth" and not in kilometres.
    w.Logika = TInfoPrzeglad2Logika{12, 7, true, QStringLiteral("Ciągnik 5")};
    w.show();
    EXPECT_EQ(w.lPojazd->text(), QStringLiteral("Ciągnik 5"));
    EXPECT_EQ(w.lTermin->text(), QStringLiteral("7 mth"));
    EXPECT_EQ(w.lmth->text(), QStringLiteral("mth"));
    EXPECT_TRUE(w.rbOdloz->isChecked());
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("10"));
    w.rbNiePrzypominaj->setChecked(true);
    // An amount to postpone by has no meaning with this choice, so the edit is disabled.
    EXPECT_FALSE(w.Edit1->isEnabled());
    w.bZamknij->click();
    EXPECT_FALSE(w.isVisible());
    // Compared only up to the date, which depends on the day of the run. The stored value is 0 and
    // 7 is not below it, so the reminder is held back.
    EXPECT_TRUE(dir.read(QStringLiteral("przeglady2.txt")).startsWith("12;0;"));
    EXPECT_TRUE(przeglady2::CzyWstrzymane(12, 7));
}
