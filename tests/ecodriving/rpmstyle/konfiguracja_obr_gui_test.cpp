// "Opcje raportu stylu jazdy" offscreen: opened without a file it shows the defaults, "OK" stores
// what the edits hold (a letter in a threshold as its fall-back), "Anuluj" keeps the file, and the
// report's texts replace the caption, the labels and the buttons.
#include "ecodriving/ui/rpmstyle/KonfiguracjaAnalizyObr.h"
#include "core/PomoceVL.h"

#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

PomoceVL::Slownik kaoSlownik()
{
    PomoceVL::Slownik s;
    PomoceVL::SlownikZTekstu(s, "op1tyt=\"Klasy stylu\"\nop1st1=\"Ostry\"\nop1st2=\"Zywy\"\n"
                                "op1st3=\"Oszczedny\"\nop1st4=\"Zwykly\"\nop1lab1=\"Wys.\"\n"
                                "op1lab2=\"....\"\nop1lab3=\"Nis.\"\nop1but1=\"Tak\"\n"
                                "op1but2=\"Nie\"\n");
    return s;
}

} // namespace

TEST(KonfiguracjaObrGuiTest, OkStoresTheEditsAndCancelKeepsTheFile)
{
    TempProgramFolder dir;
    TOKonfiguracjaAnalizyObr d;
    d.UstawNazwyDomyslne(kaoSlownik());
    d.show();
    EXPECT_EQ(d.eWar1->text(), QStringLiteral("35"));
    EXPECT_EQ(d.eWar2->text(), QStringLiteral("15"));
    EXPECT_EQ(d.eWar3->text(), QStringLiteral("35"));
    // class 3's name under the low threshold's right side, class 4's between the two
    EXPECT_EQ(d.eWar3S->text(), QStringLiteral("Zwykly"));
    EXPECT_EQ(d.eWar4S->text(), QStringLiteral("Oszczedny"));
    EXPECT_LT(d.eWar4S->x(), d.eWar3S->x());
    EXPECT_FALSE(d.e100->isEnabled());

    d.eWar2->setText(QStringLiteral("a"));
    d.eWar1S->setText(QStringLiteral("Sportowy"));
    d.bOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.eWar2->text(), QStringLiteral("10")); // shown as taken
    const QByteArray zapisany = dir.read(QStringLiteral("KonfR3.bic"));
    ASSERT_EQ(zapisany.size(), 112);

    d.show();
    EXPECT_EQ(d.eWar2->text(), QStringLiteral("10"));
    EXPECT_EQ(d.eWar1S->text(), QStringLiteral("Sportowy"));
    d.eWar1->setText(QStringLiteral("80"));
    d.bAnuluj->click();
    EXPECT_EQ(dir.read(QStringLiteral("KonfR3.bic")), zapisany);
    d.show();
    EXPECT_EQ(d.eWar1->text(), QStringLiteral("35"));
    d.close();
}

TEST(KonfiguracjaObrGuiTest, TheReportsTextsReplaceCaptionLabelsAndButtons)
{
    TempProgramFolder dir;
    TOKonfiguracjaAnalizyObr d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Opcje raportu stylu jazdy"));
    d.UstawTeksty(kaoSlownik());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Klasy stylu"));
    EXPECT_EQ(d.lWysokie1->text(), QStringLiteral("Wys."));
    EXPECT_EQ(d.lWysokie2->text(), QStringLiteral("Wys."));
    EXPECT_EQ(d.lKropki->text(), QStringLiteral("...."));
    EXPECT_EQ(d.lNiskie->text(), QStringLiteral("Nis."));
    EXPECT_EQ(d.bOK->text(), QStringLiteral("Tak"));
    EXPECT_EQ(d.bAnuluj->text(), QStringLiteral("Nie"));
}
