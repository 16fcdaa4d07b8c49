// "Opcje raportu komunikacji": the file read at creation (written when missing), "OK" writing the
// choice, "Anuluj" putting the kept one back.
#include "messaging/ui/EV_RapKom_Opcje.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

TEST(RapKomOpcje, ReadWrittenAndCancelled)
{
    velmo::test::TempProgramFolder dir;
    {
        TOEV_RapKomunikacji_Opcje d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Opcje raportu komunikacji"));
        EXPECT_TRUE(d.rgWyswietlaj[0]->isChecked());
        EXPECT_EQ(dir.read(QStringLiteral("ev_rap_kom.bic")), QByteArray(4, '\0'));
        d.rgWyswietlaj[2]->setChecked(true);
        d.bOK->click();
        EXPECT_EQ(d.Wyswietlaj(), 2);
        EXPECT_EQ(dir.read(QStringLiteral("ev_rap_kom.bic")), QByteArray("\x02\0\0\0", 4));
        d.rgWyswietlaj[1]->setChecked(true);
        d.bAnuluj->click();
        EXPECT_TRUE(d.rgWyswietlaj[2]->isChecked());
        EXPECT_EQ(d.Wyswietlaj(), 2);
    }
    TOEV_RapKomunikacji_Opcje again;
    EXPECT_TRUE(again.rgWyswietlaj[2]->isChecked());
}
