// "Parametry dodatkowe": the boxes hold the file from creation, "OK" writes, "Anuluj" restores.
#include "support/TestSupport.h"
#include "tracking/ui/MapaWQOpcje.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

// Walks one window through cancel, OK and cancel without a file, using the same object throughout,
// so each step starts from the boxes the previous one left. The buttons are found by object name:
// Button2 restores from MapaWQ.cfg and Button1 writes to it.
TEST(MapaWQOpcjeOkno, OkWritesAndCancelRestoresFromTheFile)
{
    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("MapaWQ.cfg"), "GrupujPojazdy = \"TAK\"\r\n"));
    TOMapaWQOpcje w;
    // Checked before show(): the constructor has already read the file.
    EXPECT_TRUE(w.cbGrupujPojazdy->isChecked());
    EXPECT_FALSE(w.cbNieWybierajWszystkichPojazdow->isChecked());
    w.show();
    w.cbGrupujPojazdy->setChecked(false);
    w.cbNieWybierajWszystkichPojazdow->setChecked(true);
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_TRUE(w.cbGrupujPojazdy->isChecked());
    EXPECT_FALSE(w.cbNieWybierajWszystkichPojazdow->isChecked());

    w.show();
    w.cbNieWybierajWszystkichPojazdow->setChecked(true);
    w.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    // OK writes both keys, including the one the file did not have.
    EXPECT_EQ(dir.read(QStringLiteral("MapaWQ.cfg")),
              QByteArray("GrupujPojazdy = \"TAK\"\r\nNieWybierajWszystkichPojazdow = \"TAK\"\r\n"));

    // without a file "Anuluj" leaves both off
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("MapaWQ.cfg"))));
    // Both boxes are still on from the OK step, so finding them off shows that a missing file
    // counts as two cleared flags.
    w.show();
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(w.cbGrupujPojazdy->isChecked());
    EXPECT_FALSE(w.cbNieWybierajWszystkichPojazdow->isChecked());
}
