// "Parametry współpracy z mapą": the controls show the options (the second radio button the
// opposite of the first), "Ok" takes them and "Anuluj" leaves them, both rewrite "RTM.bic", and
// the animation box follows a changed double-click option.
#include "reporting/ui/detail/RPTOpcje.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

TEST(OknoOpcjiRTM, OkTakesTheControlsAnulujRewritesTheOldOptions)
{
    velmo::test::TempProgramFolder f;
    TRekOpcjeRTM o;
    o.Wczytaj();
    o.ustawPrzelacznik(TRekOpcjeRTM::EtykietyAlarmow, false);
    std::vector<bool> animacja;
    const auto box = [&](bool on) {
        animacja.push_back(on);
    };

    // "Anuluj" after changing controls: the file holds the options as they were
    TORPTOpcje::Opcje(nullptr, o, box, [](TORPTOpcje &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Parametry współpracy z mapą"));
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_FALSE(d.CheckBox5->isChecked());
        EXPECT_TRUE(d.rbDwuklikIkona->isChecked());
        EXPECT_FALSE(d.rbDwuklikMax->isChecked());
        d.CheckBox1->setChecked(false);
        d.rbDwuklikMax->setChecked(true);
        return false;
    });
    QFile p(f.path() + QStringLiteral("RTM.bic"));
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(p.readAll(), QByteArray("\1\1\0\1\1\1", 6));
    p.close();
    EXPECT_TRUE(animacja.empty());

    // "Ok": every box to its option, the double click off unchecks the animation box
    TORPTOpcje::Opcje(nullptr, o, box, [](TORPTOpcje &d) {
        d.CheckBox2->setChecked(false);
        d.CheckBox3->setChecked(false);
        d.CheckBox4->setChecked(false);
        d.CheckBox5->setChecked(true);
        d.rbDwuklikMax->setChecked(true);
        return true;
    });
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(p.readAll(), QByteArray("\1\0\1\0\0\0", 6));
    ASSERT_EQ(animacja.size(), 1u);
    EXPECT_FALSE(animacja[0]);
    TRekOpcjeRTM z;
    z.Wczytaj();
    EXPECT_EQ(z, o);
}
