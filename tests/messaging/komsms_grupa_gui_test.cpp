// The windows behind the SMS panel's "Wyślij grupowo", "Raport" and "Centralka", over the panel
// with an unstarted sender: the group send feeding the panel every tick and closing after the
// last; the SMS report's cancelled PDF and its CSV; the control-unit search handing the chosen
// unit's own columns to the panel; the sent-SMS report without a log file.
#include "KsiazkaSMSTestSupport.h"
#include "core/Cp1250.h"
#include "core/ObslMultiBase.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "messaging/ui/KomSMS_MultiWys.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "messaging/ui/KomSMS_Raport.h"
#include "messaging/ui/MB_WyszCentralke.h"
#include "messaging/ui/RaportWyslanychSMS.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tables/BXML_SMSy.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

constexpr TDateTime kNow = 46385 + 10.0 / 24; // 2026-12-29 10:00

// Each test gets its own folder, scripted dialogs and a panel whose clock and services are
// replaced, so that nothing happens unless the test calls it.
class SmsGrupaOkna : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The address book must be on disk before the panel is created. The assertion ends the
        // set-up, and with it the test, if writing fails.
        ASSERT_TRUE(velmo::test::zapiszKsiazkeSMS(QStringLiteral("603 456 789")));
        TKomSMS_PanelDane::TUslugi u;
        // With no sending thread, queued messages stay in the queue and can be counted.
        u.uruchomWatek = false;
        u.teraz = [] {
            return kNow;
        };
        // One function serves both services: status 200 with an empty text, a successful answer
        // that brings nothing.
        u.odbierzSMS = u.pobierzZleceniaSMS = [](TDateTime, QByteArray &t) {
            t.clear();
            return 200;
        };
        panel = std::make_unique<TOKomSMS_Panel>(nullptr, u);
        panel->OdtworzDzwiek = [](const QString &) {
        };
        panel->UwagaPrzycisku = [](bool) {
        };
    }
    // The sender hook is static and a test may have set one that refers to its own local
    // variables, so it is cleared before the next test.
    void TearDown() override { TOObslMultiBase::UstawWysylacz({}); }

    // Members are destroyed in reverse order, so the panel goes first, while the folder and the
    // scripted dialogs it may use still exist. Keep the panel last.
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOKomSMS_Panel> panel;
};

} // namespace

TEST_F(SmsGrupaOkna, ThreeRecipientsGoThroughThePanelInTurnAndTheWindowCloses)
{
    panel->show();
    panel->mTresc->clear();
    panel->Button10Click();
    EXPECT_EQ(panel->MultiWys, nullptr) << "no text: only the warning";
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Proszę najpierw utworzyć komunikat do wysłania")});
    panel->mTresc->setPlainText(QStringLiteral("Zebranie kierowców o 15:00"));
    panel->Button10Click();
    TOKomSMS_MultiWys *w = panel->MultiWys;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // One number in three spellings: national with spaces, international with a plus sign, and
    // without spaces. Each must come out as 48 and nine digits, so the prefix is added where it is
    // missing and not doubled where it is present.
    for (const char *n : {"601 234 567", "+48 602 345 678", "603456789"}) {
        TRekOdbiorcaSMS r;
        r.Numer = QString::fromLatin1(n);
        r.Nazwa = QString::fromLatin1(n);
        ASSERT_TRUE(w->Dane.Dodaj(r));
    }
    // The recipients were added directly to the data, past the window's own controls, so the list
    // has to be refreshed by hand.
    w->OdswiezListe();
    w->Button1Click();
    EXPECT_TRUE(w->Timer1.isActive());
    EXPECT_EQ(w->Timer1.interval(), 500);
    // the ticks on the test's clock: one number each, into the panel's field
    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        // Calls the timer's handler directly instead of waiting 500 ms, so the result does not
        // depend on the machine's speed.
        w->Timer1Timer();
        numbers << panel->eNrTel->text();
        EXPECT_EQ(panel->LicznikNumeru, 0) << "no lookup follows the group send";
        EXPECT_EQ(w->Ekran->model()->index(i, 2).data().toString(), QStringLiteral("Wys"));
        // Still open after the third recipient: closing takes a tick of its own, the fourth.
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(numbers, (QStringList{"48601234567", "48602345678", "48603456789"}));
    // The queue label is refreshed by the panel's own timer, so its handler is called before
    // reading the label. The count is 3 because no thread takes messages away.
    panel->Timer1Timer();
    EXPECT_EQ(panel->lKolejka->text(), QStringLiteral("3"));
    w->Timer1Timer();
    EXPECT_FALSE(w->isVisible()) << "the tick after the last closes the window";
    EXPECT_FALSE(w->Timer1.isActive());
    // shown again it keeps its list, and the same window
    panel->Button10Click();
    EXPECT_EQ(panel->MultiWys, w);
    EXPECT_EQ(w->Ekran->model()->rowCount(), 3);
}

TEST_F(SmsGrupaOkna, TheReportsPdfCancelledWritesNothingAndItsCsvQuotesTheSeparator)
{
    TOBXML_SMS odb;
    odb.UstawPlik(QStringLiteral("SMSOdb.xml"));
    // 0.1 of a day before 10:00 is 07:36 the same day, inside the report's range. The stored
    // number has the 48 prefix while the report is given 601 234 567, so the two must be brought
    // to one form before they are compared.
    odb.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{kNow - 0.1, QStringLiteral("48601234567"),
                                                          QStringLiteral("Jestem; czekam")}));
    ASSERT_TRUE(odb.Zapisz());
    panel->eNrTel->setText(QStringLiteral("601 234 567"));
    // Stands in for showing the dialog modally, which would block the test. The panel has filled
    // the number by the time this runs.
    panel->PokazModalnie = [&](QDialog *okno) {
        auto *r = qobject_cast<TOKomSMS_Raport *>(okno);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->eNrTel->text(), QStringLiteral("601 234 567"));
    };
    panel->Button9Click();

    TOKomSMS_Raport r;
    r.eNrTel->setText(QStringLiteral("601 234 567"));
    r.eOdD->UstawDate(46384);
    r.eDoD->UstawDate(46385);
    r.bWyznaczClick();
    ASSERT_EQ(r.Ekran->model()->rowCount(), 1);
    EXPECT_EQ(r.Ekran->model()->index(0, 0).data().toString(), QStringLiteral("<-"));
    // The list of files is taken before and after, so a file written under any name in this folder
    // would be noticed. The empty name queued next is the user cancelling the save window.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    ui->queueSaveFile(QString());
    r.BitBtn2Click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before) << "nothing written";
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty()) << "nothing opened";
    ui->queueSaveFile(dir.path() + QStringLiteral("sms.csv"));
    r.BitBtn3Click();
    const QByteArray csv = dir.read(QStringLiteral("sms.csv"));
    // The text is quoted because it contains the separator. Each field, the last one included, is
    // followed by a semicolon, and the row ends in CR LF.
    EXPECT_EQ(csv, "<-;" + Robocze::DataCzasTekst(kNow - 0.1) + ";\"Jestem; czekam\";\r\n");
}

TEST_F(SmsGrupaOkna, TheChosenUnitsOwnColumnsReachThePanelWhenItsNameHoldsASemicolon)
{
    // Set before the panel is shown, since that decides whether the button is there. The flag is
    // global, so it is put back right after the checks, which do not end the test when they fail.
    glowny::TylkoWPX = true;
    panel->show();
    EXPECT_TRUE(panel->bCentralka->isVisible());
    EXPECT_TRUE(panel->bCentralka->isEnabled());
    glowny::TylkoWPX = false;
    QList<QByteArray> sent;
    // The reply is scripted line by line in CP1250, with a unit name that contains a semicolon.
    // The queries are kept in sent, so the test can also prove that nothing was asked.
    TOObslMultiBase::UstawWysylacz([&sent](const QList<QByteArray> &q) {
        sent.append(q);
        return QList<QByteArray>{
                "<R>",
                "<S>2</S>",
                "<C>990102</C>",
                "<C>" + velmo::toCp1250(QStringLiteral("Chłodnia; Gdańsk Port")) + "</C>",
                "<C>MZ-03</C>",
                "<C>48605110003</C>",
                "</R>"};
    });
    panel->mTresc->setPlainText(QStringLiteral("KOD#1#2#3"));
    // closing without a double click: the panel changes nothing
    panel->PokazModalnie = [&](QDialog *okno) {
        auto *s = qobject_cast<TOMB_WyszCentralke *>(okno);
        ASSERT_NE(s, nullptr);
        s->FormShow();
        s->eSN->setText(QStringLiteral("99x"));
        s->eSNKeyPress();
        EXPECT_TRUE(sent.isEmpty()) << "not a number: nothing sent";
        EXPECT_EQ(s->LEkran->count(), 0);
    };
    panel->eNrTel->setText(QStringLiteral("48601234567"));
    panel->bCentralkaClick();
    EXPECT_EQ(panel->eNrTel->text(), QStringLiteral("48601234567"));
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("KOD#1#2#3"));

    panel->PokazModalnie = [&](QDialog *okno) {
        auto *s = qobject_cast<TOMB_WyszCentralke *>(okno);
        s->FormShow();
        s->eNazwa->setText(QStringLiteral("Gdańsk"));
        s->eNazwaKeyPress();
        ASSERT_EQ(s->LEkran->count(), 1);
        // Columns are joined with the same "; " that occurs inside the name. Split again, this
        // line would have "Gdańsk Port" in the fourth place, where MZ-03 belongs, and MZ-03 in the
        // place of the phone number. The panel must therefore get the stored columns, not the
        // displayed text.
        EXPECT_EQ(s->LEkran->item(0)->text(),
                  QStringLiteral("S2; 990102; Chłodnia; Gdańsk Port; MZ-03; 48605110003"));
        s->LEkran->setCurrentRow(0);
        s->LEkranDblClick();
    };
    panel->bCentralkaClick();
    EXPECT_EQ(panel->eNrTel->text(), QStringLiteral("48605110003"));
    // The part before the first # is replaced by the unit's code and the rest stays, so KOD#1#2#3
    // becomes MZ-03#1#2#3.
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("MZ-03#1#2#3"));
}

TEST_F(SmsGrupaOkna, TheSentSmsReportWithoutALogEmptiesTheGridAndKeepsTheCount)
{
    TORaportWyslanychSMS r;
    r.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
    const velmo::DateTimeParts today = velmo::decodeDateTime(velmo::today());
    EXPECT_EQ(r.eOdD->PobierzDate(), velmo::daysFromCivil(today.year, today.month, 1))
            << "the first of the month";
    EXPECT_EQ(r.eDoD->PobierzDate(), velmo::today());
    ASSERT_TRUE(
            dir.write(QStringLiteral("logwyss.log"),
                      "2026-12-02 10:00:00^1001^*STAN#^\r\n2026-12-03 10:00:00^1002^*GPS#^\r\n"));
    // 46357 is 2026-12-01 and 46385 is 2026-12-29, so both log entries fall inside the range
    // whatever day the test is run.
    r.eOdD->UstawDate(46357);
    r.eDoD->UstawDate(46385);
    r.Button1Click();
    EXPECT_EQ(r.lSMS->text(), QStringLiteral("2"));
    EXPECT_EQ(r.Ekran->model()->rowCount(), 2);
    EXPECT_EQ(r.Ekran->model()->index(1, 0).data().toString(), QStringLiteral("2026-12-03"));
    EXPECT_EQ(r.Ekran->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Treść"));
    QFile::remove(r.PlikLogu);
    // With the file gone, the label and the grid part ways: the label keeps the 2 of the previous
    // run while the grid is emptied down to one blank row. A blank grid next to a count is thus
    // the expected state here.
    r.Button1Click();
    EXPECT_EQ(r.lSMS->text(), QStringLiteral("2")) << "the count as it was";
    EXPECT_EQ(r.Ekran->model()->rowCount(), 1) << "the heading and one empty row";
    EXPECT_TRUE(r.Ekran->model()->index(0, 1).data().toString().isEmpty());
}

// The PDF read back: the three title lines, the cells, a 200-character text cut to its first 160
// with its line break as blanks, in the PDF and in the CSV alike.
TEST_F(SmsGrupaOkna, TheReportsPdfAndCsvHoldTheTitlesAndTheCutText)
{
    // 100 letters a, the line break, KONIEC and 93 letters z make 200. The cut at 160 leaves 160 -
    // 100 - 1 - 6 = 53 letters z, the number used in the expected texts below.
    const QString dlugi
            = QString(100, QLatin1Char('a')) + QStringLiteral("\nKONIEC") + QString(93, 'z');
    ASSERT_EQ(dlugi.size(), 200);
    TOBXML_SMS wys;
    wys.UstawPlik(QStringLiteral("SMSWys.xml"));
    wys.Dodaj(std::make_unique<TRekBXML_SMS>(
            TRekBXML_SMS{kNow - 0.2, QStringLiteral("48601234567"), dlugi}));
    ASSERT_TRUE(wys.Zapisz());
    TOKomSMS_Raport r;
    r.eNrTel->setText(QStringLiteral("48601234567"));
    r.eOdD->UstawDate(46384);
    r.eDoD->UstawDate(46385);
    r.bWyznaczClick();
    ASSERT_EQ(r.Wiersze.size(), 1u);
    const QString cut = QString(100, 'a') + QStringLiteral(" KONIEC") + QString(53, 'z');
    EXPECT_EQ(r.Ekran->model()->index(0, 2).data().toString(), cut);
    ui->queueSaveFile(dir.path() + QStringLiteral("sms.pdf"));
    r.BitBtn2Click();
    const velmo::test::PdfContents pdf
            = velmo::test::readPdf(dir.path() + QStringLiteral("sms.pdf"));
    ASSERT_TRUE(pdf.loaded);
    const QString all = pdf.pageGlyphs.join(QString());
    for (const QString &t : QStringList{
                 QStringLiteral("Raport komunikacji SMS"), QStringLiteral("Telefon: 48601234567"),
                 QStringLiteral("Okres: 2026-12-28  -   2026-12-29"),
                 QString::fromLatin1(Robocze::DataCzasTekst(kNow - 0.2)),
                 QString(QString(100, 'a') + QStringLiteral("KONIEC") + QString(53, 'z'))}) {
        QString g = t;
        // Blanks are removed from the expected text because the glyphs read back are compared
        // without them. That is why the long text is given here with no blank before KONIEC.
        g.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(all.contains(g)) << t.toStdString();
    }
    // Exactly 53 letters z survive the cut, so a run of 54 would mean that text beyond the limit
    // was printed.
    EXPECT_FALSE(all.contains(QString(54, 'z'))) << "nothing past the 160th character";
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1) << "the PDF opened";
    ui->queueSaveFile(dir.path() + QStringLiteral("sms.csv"));
    r.BitBtn3Click();
    // No quotes this time: the line break has become a blank and the text holds no semicolon. The
    // arrow points the other way because the message comes from the sent list.
    EXPECT_EQ(dir.read(QStringLiteral("sms.csv")),
              "->;" + Robocze::DataCzasTekst(kNow - 0.2) + ";" + cut.toLatin1() + ";\r\n");
}
