// "Opcje" of the messaging panels: the controls from the file, the point field held within its
// range on leaving it, "OK" writing the file and "Anuluj" reading it again.
#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// Presses buttons of the options dialog by object name, which must be that of an existing button
// since findChild gives null otherwise, and compares the controls with "KomSMSPanel.cfg" in a
// temporary folder. The dialog fills its controls from the file when made, "Button1" stores them,
// and "Button2" or reject() reads the file again. Two dialogs share nothing but that file. Wynik
// is 1 after storing and 0 again at the next showing.
void click(TOKomSMSPanel_Opcje &w, const char *button)
{
    w.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

} // namespace

TEST(MessagingOptionsDialog, WithoutAFileTheDefaultsAreShown)
{
    TempProgramFolder dir;
    TOKomSMSPanel_Opcje w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Opcje"));
    EXPECT_FALSE(w.cbNaWierzchu->isChecked());
    EXPECT_FALSE(w.cbNaWierzchu->isEnabled());
    EXPECT_TRUE(w.cbPowiadONowych->isChecked());
    EXPECT_EQ(w.eMaxPktKorytarz->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.cbEnterWysyla->isChecked());
    EXPECT_TRUE(w.cbAutoPoj->isChecked());
    EXPECT_FALSE(w.cbTrasaBin->isChecked());
    EXPECT_FALSE(w.cbTrasaPTV->isChecked());
    EXPECT_EQ(w.eHistoriaKonwersacji->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Wynik, 0);
}

TEST(MessagingOptionsDialog, LeavingThePointFieldHoldsItWithinItsRange)
{
    TempProgramFolder dir;
    TOKomSMSPanel_Opcje w;
    // Too large a number drops to 1500, a negative or unreadable one becomes 0, and "0750" is
    // rewritten as 750.
    for (const auto &[typed, shown] :
         {std::pair{"2000", "1500"}, {"-5", "0"}, {"abc", "0"}, {"0750", "750"}}) {
        SCOPED_TRACE(typed);
        w.eMaxPktKorytarz->setText(QString::fromLatin1(typed));
        // QLineEdit does not emit this signal for setText, so leaving the field has to be
        // imitated.
        Q_EMIT w.eMaxPktKorytarz->editingFinished();
        EXPECT_EQ(w.eMaxPktKorytarz->text(), QString::fromLatin1(shown));
    }
}

TEST(MessagingOptionsDialog, OkWritesTheControlsAndSetsTheResult)
{
    TempProgramFolder dir;
    // The file must be there before the dialog is made, as the first check comes before any
    // showing.
    ASSERT_TRUE(dir.write(QStringLiteral("KomSMSPanel.cfg"), "cbNaWierzchu = \"TAK\"\r\n"));
    TOKomSMSPanel_Opcje w;
    // shown disabled, but what the file holds
    EXPECT_TRUE(w.cbNaWierzchu->isChecked());
    w.show();
    w.cbTrasaBin->setChecked(true);
    // The test emits no editingFinished this time, so the 1500 in the file shows that "OK" applies
    // the limit too.
    w.eMaxPktKorytarz->setText(QStringLiteral("2000"));
    w.eHistoriaKonwersacji->setText(QStringLiteral("pół roku"));
    click(w, "Button1");
    EXPECT_EQ(w.Wynik, 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The file held one line and now holds all eight; the months that did not read are stored as
    // 3, and the disabled box keeps its "TAK".
    EXPECT_EQ(dir.read(QStringLiteral("KomSMSPanel.cfg")),
              QByteArray("cbNaWierzchu = \"TAK\"\r\n"
                         "cbPowiadONowych = \"TAK\"\r\n"
                         "eMaxPktKorytarz = \"1500\"\r\n"
                         "cbEnterWysyla = \"NIE\"\r\n"
                         "cbAutoPoj = \"TAK\"\r\n"
                         "cbTrasaBin = \"TAK\"\r\n"
                         "cbTrasaPTV = \"NIE\"\r\n"
                         "eHistoriaKonwersacji = \"3\"\r\n"));
    // the panels read the controls: they show what was stored
    EXPECT_EQ(w.eMaxPktKorytarz->text(), QStringLiteral("1500"));
    EXPECT_EQ(w.eHistoriaKonwersacji->text(), QStringLiteral("3"));
    w.show();
    EXPECT_EQ(w.Wynik, 0);
}

TEST(MessagingOptionsDialog, CancelRestoresWhatTheFileHoldsNow)
{
    TempProgramFolder dir;
    TOKomSMSPanel_Opcje w;
    // the other panel's dialog stores its choice meanwhile
    TOKomSMSPanel_Opcje other;
    other.cbEnterWysyla->setChecked(true);
    other.eHistoriaKonwersacji->setText(QStringLiteral("12"));
    // Stored after w was made, so w's controls still show the old choice until it reads the file
    // again.
    click(other, "Button1");

    w.show();
    w.cbPowiadONowych->setChecked(false);
    w.cbTrasaPTV->setChecked(true);
    w.eMaxPktKorytarz->setText(QStringLiteral("99"));
    click(w, "Button2");
    EXPECT_EQ(w.Wynik, 0);
    EXPECT_TRUE(w.cbPowiadONowych->isChecked());
    EXPECT_FALSE(w.cbTrasaPTV->isChecked());
    EXPECT_EQ(w.eMaxPktKorytarz->text(), QStringLiteral("0"));
    // This tick and the 12 months were not set in w: they come from the file as the other dialog
    // left it, so cancelling does more than put back the values w started with.
    EXPECT_TRUE(w.cbEnterWysyla->isChecked());
    EXPECT_EQ(w.eHistoriaKonwersacji->text(), QStringLiteral("12"));

    // closing by Escape is the same
    w.show();
    w.cbEnterWysyla->setChecked(false);
    // QDialog calls reject() for the Escape key, so the call stands for the key press.
    w.reject();
    EXPECT_TRUE(w.cbEnterWysyla->isChecked());
}
