// The import options dialog: it shows the file's values (the defaults without it), OK writes
// them, Anuluj leaves the file alone.
#include "support/TestSupport.h"
#include "tables/ExpImpXML.h"
#include "tables/ui/ExpImpXML_Opcje.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(ExpImpXMLOptionsDialog, ShowsTheFileAndWritesOnlyOnOk)
{
    velmo::test::TempProgramFolder dir;
    {
        TOExpImpXML_Opcje d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Opcje eksportu danych na serwer"));
        EXPECT_TRUE(d.rbAutoImport_ModSer->isChecked());
        EXPECT_FALSE(d.RadioButton2->isChecked());
        EXPECT_FALSE(d.rbAutoImport_ModLocal->isChecked());
        EXPECT_TRUE(d.RadioButton4->isChecked());
        d.RadioButton2->setChecked(true);
        d.Button2->click(); // Anuluj
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(dir.exists(QStringLiteral("ExpImpXML.cfg")));
    }
    {
        TOExpImpXML_Opcje d;
        d.RadioButton2->setChecked(true);
        d.rbAutoImport_ModLocal->setChecked(true);
        EXPECT_FALSE(d.rbAutoImport_ModSer->isChecked()); // the pair excludes each other
        d.Button1->click(); // OK
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(dir.read(QStringLiteral("ExpImpXML.cfg")),
              "AutoImport_ModSer = \"NIE\"\r\nAutoImport_ModLocal = \"TAK\"\r\n");
    TOExpImpXML_Opcje again;
    EXPECT_TRUE(again.RadioButton2->isChecked());
    EXPECT_TRUE(again.rbAutoImport_ModLocal->isChecked());
}
