// The SMS contact panel's window over served poll answers and an unstarted sender: the lookup's
// four ticks, "Wyślij", the tree after showing and a later reply's mark, the alert's sound every
// six ticks, the protection of a text being written, "GPS" without a position, reopening.
#include "KsiazkaSMSTestSupport.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// Drives one panel by hand over a contact book written in SetUp. Lambdas stand in for the panel's
// clock and its two polls, and they read the fixture's now and received, so a test changes the
// time or the next reply by assigning those fields. Text goes into the public controls, ticks come
// from direct calls of Timer1Timer, and the tree, labels, sounds and button mark are read back.
// The sender stays unstarted, so a queued message can still be counted.
constexpr TDateTime kNow = 46384 + 10.0 / 24;

class SmsPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(velmo::test::zapiszKsiazkeSMS(QStringLiteral("601234567")));
        TKomSMS_PanelDane::TUslugi u;
        u.uruchomWatek = false;
        u.teraz = [this] {
            return now;
        };
        // Each answer is served once: received is emptied after the copy, so the next poll gets an
        // empty text with status 200 and not the same reply again.
        u.odbierzSMS = [this](TDateTime, QByteArray &t) {
            t = received;
            received.clear();
            return 200;
        };
        u.pobierzZleceniaSMS = [](TDateTime, QByteArray &t) {
            t.clear();
            return 200;
        };
        panel = std::make_unique<TOKomSMS_Panel>(nullptr, u);
        panel->OdtworzDzwiek = [this](const QString &f) {
            sounds.push_back(f);
        };
        panel->UwagaPrzycisku = [this](bool on) {
            mark = on;
        };
    }
    // Calls the timer's handler directly, without waiting for the event loop, so a test advances
    // by an exact number of ticks.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            panel->Timer1Timer();
    }

    // First member, so the folder exists before the panel is made and is still there when the
    // panel is destroyed.
    TempProgramFolder dir;
    Toglowny g;
    TDateTime now = kNow;
    QByteArray received;
    std::vector<QString> sounds;
    bool mark = false;
    // Declared last and therefore destroyed first, while now, received, sounds and mark, which its
    // lambdas reach through this, still exist.
    std::unique_ptr<TOKomSMS_Panel> panel;
};

} // namespace

TEST_F(SmsPanel, ATypedNumberIsLookedUpAfterFourTicksAndTheDriverWins)
{
    panel->show();
    panel->eNrTel->setText(QStringLiteral("601 234 567"));
    QStringList dots;
    for (int i = 0; i < 4; ++i) {
        panel->Timer1Timer();
        dots.append(panel->Label2->text());
    }
    // The label loses one dot a tick and is empty at the fourth, the tick at which the lookup runs
    // and rewrites the number in its normalised form.
    EXPECT_EQ(dots, (QStringList{QStringLiteral(". . ."), QStringLiteral(". ."),
                                 QStringLiteral("."), QString()}));
    EXPECT_EQ(panel->eNrTel->text(), QStringLiteral("48601234567"));
    EXPECT_EQ(panel->eNazwa->text(), QStringLiteral("Jan Kowalski"));
    // an unknown number is its own name
    panel->eNrTel->setText(QStringLiteral("700 000 000"));
    ticks(4);
    EXPECT_EQ(panel->eNazwa->text(), QStringLiteral("48700000000"));
}

TEST_F(SmsPanel, WyslijQueuesAndAReplyMarksTheCollapsedContactAndSoundsEverySixTicks)
{
    // a history, so that the showing's fill is the first one and later messages are new
    now = kNow - 0.01;
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("wczoraj"));
    // Back to the test's present: the message just recorded was made with the clock 0.01 of a day,
    // or 14.4 minutes, earlier.
    now = kNow;
    panel->show();
    ASSERT_EQ(panel->tv->topLevelItemCount(), 1);
    EXPECT_EQ(panel->tv->topLevelItem(0)->text(0), QStringLiteral("Jan Kowalski"));
    panel->eNrTel->setText(QStringLiteral("601 234 567"));
    panel->mTresc->setPlainText(QStringLiteral("Proszę [pilnie] o kontakt"));
    panel->Button3->click();
    // No thread takes the message out, so the queue still holds it. The click also normalises the
    // number at once, without the four ticks.
    EXPECT_EQ(panel->Dane->Watek->DlugoscKolejki(), 1);
    EXPECT_EQ(panel->eNrTel->text(), QStringLiteral("48601234567"));
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("Proszę [pilnie] o kontakt"));
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("pierwsza"));
    ASSERT_EQ(panel->tv->topLevelItemCount(), 1);
    EXPECT_EQ(panel->tv->topLevelItem(0)->text(0), QStringLiteral("Jan Kowalski[+]"))
            << "the recorded send came after the first fill";

    // a reply at the next poll
    panel->tv->topLevelItem(0)->setText(0, QStringLiteral("Jan Kowalski"));
    // The mark is taken off in the tree's data as well as in the widget, so the mark checked below
    // can come only from the reply.
    panel->Drzewo.wezly[0].tekst = QStringLiteral("Jan Kowalski");
    received = "<ODP>\r\n<NR>48601234567</NR>\r\n<TR>Jade</TR>\r\n<CZ>"
               + Robocze::DataCzasTekstXML(kNow - 0.001) + "</CZ>\r\n</ODP>\r\n";
    // Sets the counter to its full period so that the very next tick polls, without ticking
    // through the whole wait.
    panel->Dane->LicznikOdpytania = TKomSMS_PanelDane::kOkresOdpytania;
    panel->Timer1Timer();
    EXPECT_EQ(panel->tv->topLevelItem(0)->text(0), QStringLiteral("Jan Kowalski[+]"));
    EXPECT_EQ(panel->Dane->ListaOdebranych.size(), 1u);
    EXPECT_TRUE(panel->Dane->Alarm);
    EXPECT_TRUE(mark);
    // The tick that polled counts as the alert's first, so these eleven bring it to twelve: sounds
    // at six and twelve.
    ticks(11);
    EXPECT_EQ(sounds,
              (std::vector<QString>{QStringLiteral("alarm.wav"), QStringLiteral("alarm.wav")}))
            << "the sixth and the twelfth tick of the alert";
    panel->WyczyscAlarm();
    EXPECT_FALSE(mark);
    // Twelve more ticks would have sounded twice had the alert gone on; the count stays at 2.
    ticks(12);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(SmsPanel, ATextBeingWrittenIsKeptAndGpsWithoutAPositionChangesNothing)
{
    panel->show();
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("wyslana"));
    panel->eNrTel->setText(QStringLiteral("48601234567"));
    ticks(4);
    panel->LicznikPisania = 90; // a key was pressed in the message box
    panel->mTresc->setPlainText(QStringLiteral("pisze"));
    // Set again after the text is placed, so the refresh below runs with the count at 90 whatever
    // placing the text did to it.
    panel->LicznikPisania = 90;
    panel->OdswiezRozmowe();
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("pisze"));
    panel->Button8Click();
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("pisze"));
    g.SchowekSzerokosc = 52.25;
    g.SchowekDlugosc = 21.0;
    panel->Button8Click();
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("pisze52.25,21"));
    // "pisze" is 5 characters and "52.25,21" is 8, so 13 are used and 467 are left.
    EXPECT_EQ(panel->Label4->text(), QString::number(480 - 13));
}

TEST_F(SmsPanel, ReopeningEmptiesTheTreeAndFillsItAgainWithoutMarks)
{
    now = kNow - 0.01;
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("wczoraj"));
    now = kNow;
    panel->show();
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("a"));
    ASSERT_EQ(panel->tv->topLevelItemCount(), 1);
    EXPECT_EQ(panel->tv->topLevelItem(0)->text(0), QStringLiteral("Jan Kowalski[+]"));
    panel->close();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->Timer1.isActive());
    EXPECT_TRUE(dir.exists(QStringLiteral("KomSMSRozm.cfg")));
    // Both messages are history by now, so the new fill shows the name without the "[+]" that "a"
    // gave it before closing.
    panel->show();
    ASSERT_EQ(panel->tv->topLevelItemCount(), 1);
    EXPECT_EQ(panel->tv->topLevelItem(0)->text(0), QStringLiteral("Jan Kowalski"));
    EXPECT_TRUE(panel->Timer1.isActive());
    EXPECT_TRUE(panel->Button9->isEnabled()) << "the SMS report";
    EXPECT_TRUE(panel->Button10->isEnabled()) << "the group send";
}

// A contact's messages become rows only when its node opens, and follow later messages from then
// on; a closed node shows its arrow all the same.
TEST_F(SmsPanel, AContactsMessagesBecomeRowsWhenItsNodeOpens)
{
    now = kNow - 0.02;
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("pierwsza"));
    now = kNow - 0.01;
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("druga"));
    now = kNow;
    panel->show();
    ASSERT_EQ(panel->tv->topLevelItemCount(), 1);
    QTreeWidgetItem *node = panel->tv->topLevelItem(0);
    // A closed node has no child items, and Qt by default draws the arrow only for an item with
    // children; the ShowIndicator policy checked next keeps it visible.
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    node->setExpanded(true);
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_TRUE(node->child(0)->text(0).startsWith(QStringLiteral(">>> [")));
    // (the first fill puts each message first, taking the newest first: the oldest ends on top)
    EXPECT_TRUE(node->child(0)->text(0).endsWith(QStringLiteral("] pierwsza")))
            << node->child(0)->text(0).toStdString();
    // a later message comes into the open node's rows
    panel->ZapiszWyslanyDlaTestu(QStringLiteral("48601234567"), QStringLiteral("trzecia"));
    ASSERT_EQ(node->childCount(), 3);
    // Later messages go on top of the filled rows, so the order is now trzecia, pierwsza, druga.
    EXPECT_TRUE(node->child(0)->text(0).endsWith(QStringLiteral("] trzecia")));
}
