// "Parametry" of the fleet state table: the file in the controls, "OK" writing it, "Anuluj"
// leaving the previous options in force.
#include "support/TestSupport.h"
#include "tracking/ui/SledzenieTabela_Opcje.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(SledzenieTabelaOpcjeOkno, OkWritesAndCancelKeepsThePreviousOptions)
{
    velmo::test::TempProgramFolder dir;
    // The second line is outside the index range 0..3 on purpose, so that "nothing selected" can
    // be told apart from the first entry being selected.
    ASSERT_TRUE(dir.write(QStringLiteral("SlTabOp.cfg"), "doba\r\n7\r\n"));
    TOSledzenieTabela_Opcje w;
    EXPECT_TRUE(w.rbDoba->isChecked());
    EXPECT_EQ(w.eKatPodzialu->currentIndex(), -1) << "7 selects nothing";
    EXPECT_EQ(w.GrupaKategorii(), 1);
    EXPECT_FALSE(w.Ostatnie24h());

    w.show();
    w.rb24h->setChecked(true);
    w.eKatPodzialu->setCurrentIndex(2);
    EXPECT_TRUE(w.Ostatnie24h()) << "the table reads the controls directly";
    // Cancelling puts the controls back and leaves the file alone, so the 7 is still in it.
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(w.Ostatnie24h());
    EXPECT_EQ(w.eKatPodzialu->currentIndex(), -1);
    EXPECT_EQ(dir.read(QStringLiteral("SlTabOp.cfg")), QByteArray("doba\r\n7\r\n"));

    w.show();
    // OK writes the file even when nothing was changed. With no entry selected the index is -1,
    // which goes out as 0, so the 7 is lost here.
    w.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(dir.read(QStringLiteral("SlTabOp.cfg")), QByteArray("doba\r\n0\r\n"));
    w.show();
    w.rb24h->setChecked(true);
    w.eKatPodzialu->setCurrentIndex(3);
    w.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(dir.read(QStringLiteral("SlTabOp.cfg")), QByteArray("24h\r\n3\r\n"));
    EXPECT_TRUE(w.Ostatnie24h());
    // The group is the index plus one: index 3 gives group 4.
    EXPECT_EQ(w.GrupaKategorii(), 4);
}
