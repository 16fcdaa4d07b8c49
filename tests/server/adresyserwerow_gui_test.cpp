// The windows of the server access offscreen: the dialog "Adresy serwerów", the template chooser
// and the trying-port window.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "server/AdresySerwerow.h"
#include "server/ui/AdresySerwerowOkno.h"
#include "server/ui/DX_InitWielodostep.h"
#include "server/ui/WyborSzablonuAS.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Three different servers with plain codes and a port range: the set that must open the dialog in
// code mode with the box for the same servers unticked.
TRekSzablonAS codeTemplate()
{
    TRekSzablonAS t;
    t.Nazwa = "Centrala";
    t.AdresDanych = "http://flota:8090";
    t.KodDanych = "KOD-1";
    t.PortOd = 8090;
    t.PortDo = 8095;
    t.AdresSMS = "http://sms:8100";
    t.KodSMS = "KOD-2";
    t.AdresMap = "http://mapy:9070";
    t.KodMap = "KOD-3";
    return t;
}

// One server for all three uses, with login and password between tags. Such a line opens the
// dialog in login mode, and the equal addresses and codes tick the box. The name has a Polish
// letter, so it must be given in the file's encoding.
TRekSzablonAS loginTemplate()
{
    TRekSzablonAS t;
    t.Nazwa = velmo::toCp1250(u"Oddział");
    t.AdresDanych = "http://oddzial:8090";
    t.KodDanych = "<LG>jan</LG><HS>tajne</HS>";
    t.AdresSMS = t.AdresDanych;
    t.KodSMS = t.KodDanych;
    t.AdresMap = t.AdresDanych;
    t.KodMap = t.KodDanych;
    return t;
}

// Each test starts with a file of two templates whose first line names "Centrala". The dialog
// works on the fixture's adresy, while stored() goes back to the file, so a test can tell what was
// saved from what is only shown.
class AddressDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
                AdresySerwerow::ZapiszSzablony({"Centrala", {codeTemplate(), loginTemplate()}}));
        adresy.WczytajSzablony();
    }
    // Opens the dialog for the set as activated.
    std::unique_ptr<TOAdresySerwerowOkno> open(const TZestawSerwerow &activated)
    {
        // Set before the dialog exists, since it looks for the template equal to this set when it
        // opens.
        adresy.Aktywowany = activated;
        auto d = std::make_unique<TOAdresySerwerowOkno>(adresy);
        // Stands in for the window that asks for a name. It notes each title and answers with
        // typed as it is at that moment.
        d->UstawZapytanie([this](const QString &title, int maxLength) {
            prompts.append(title);
            // The same 40 characters to which a name is cut when the template file is read.
            EXPECT_EQ(maxLength, 40);
            return typed;
        });
        // A widget of a window that is not shown reports isVisible() as false, so the checks of
        // visible fields need the dialog on screen.
        d->show();
        return d;
    }
    void select(TOAdresySerwerowOkno &d, const QString &name)
    {
        // Changing the index and running the handler are separate steps here, so the test does not
        // depend on which signal of the combo box the handler hangs on.
        d.cbSzab->setCurrentIndex(d.cbSzab->findText(name));
        d.cbSzabChange();
    }
    TRekSzablonAS stored(const QByteArray &name)
    {
        // Reads the file again first, which also replaces adresy.Szablony; checks of that list
        // after a call see the file's state.
        adresy.WczytajSzablony();
        const int i = adresy.ZnajdzSzablon(name);
        // A name that is not found gives an empty record, so an empty Nazwa in a test means that
        // the template is not there.
        return i >= 0 ? adresy.Szablony[i] : TRekSzablonAS{};
    }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Toglowny g;
    TOAdresySerwerow adresy;
    QStringList prompts;
    // No value stands for a cancelled question, an empty string for one confirmed without a name.
    std::optional<QString> typed;
};

} // namespace

TEST_F(AddressDialog, ShowingSelectsTheTemplateAsActivatedAndItsWayOfAuthentication)
{
    // The file's first line says "Centrala", yet "Oddział" has to be selected: a template equal to
    // the activated set goes before the name in the file.
    auto d = open(loginTemplate());
    EXPECT_EQ(d->cbSzab->currentText(), QStringLiteral("Oddział"));
    EXPECT_TRUE(d->TrybLoginHaslo());
    EXPECT_EQ(d->eLogin->text(), QStringLiteral("jan"));
    EXPECT_EQ(d->eHaslo->text(), QStringLiteral("tajne"));
    EXPECT_EQ(d->eHaslo->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(d->eLogin->isVisible());
    EXPECT_FALSE(d->Edit2->isVisible());
    EXPECT_FALSE(d->Edit3->isVisible()) << "no SMS group in login mode";
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Dostęp do serwera XML:"));
    // The button names the way it would switch to, not the one in use.
    EXPECT_EQ(d->Button6->text(), QStringLiteral("Kod uwierzytelnienia"));

    select(*d, QStringLiteral("Centrala"));
    EXPECT_FALSE(d->TrybLoginHaslo());
    EXPECT_EQ(d->Edit3->text(), QStringLiteral("http://sms:8100"));
    EXPECT_EQ(d->eSAltDo->text(), QStringLiteral("8095"));
    EXPECT_FALSE(d->CheckBox1->isChecked()) << "the SMS server is another one";
    EXPECT_TRUE(d->Edit3->isEnabled());
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Serwer XML dostępu do danych pojazdów:"));
    d->CheckBox1->setChecked(true);
    EXPECT_FALSE(d->Edit3->isEnabled()) << "the same as the first: nothing to edit";
    EXPECT_TRUE(d->Edit1->isEnabled());
    // Ticking the box locks the SMS fields but does not overwrite them, so the values are still
    // those of the template with its own SMS server. The cast leaves out what a template adds to
    // the plain set.
    EXPECT_EQ(d->Wartosci(), static_cast<TZestawSerwerow>(codeTemplate()));
}

TEST_F(AddressDialog, WithoutAMatchingTemplateNothingIsSelectedAndTheEditsWaitForAName)
{
    TZestawSerwerow other = codeTemplate();
    // One changed address is enough for no template to match, and then the name on the file's
    // first line decides.
    other.AdresDanych = "http://inny:1";
    auto d = open(other);
    EXPECT_EQ(d->cbSzab->currentText(), QStringLiteral("Centrala")) << "line 1 of the file";
    // With that first line empty there is nothing left to select. The second dialog must read the
    // file by itself, as adresy is not reloaded here.
    ASSERT_TRUE(AdresySerwerow::ZapiszSzablony({"", adresy.Szablony}));
    auto e = open(other);
    EXPECT_EQ(e->cbSzab->currentIndex(), -1);
    // The fields still show the activated set, although they are locked until a template has a
    // name.
    EXPECT_EQ(e->Edit1->text(), QStringLiteral("http://inny:1"));
    EXPECT_FALSE(e->CheckBox1->isChecked());
    EXPECT_FALSE(e->Edit1->isEnabled());
    EXPECT_FALSE(e->Edit3->isEnabled());
    // Without a selected name there is no template to write to, so saving ends in a message.
    e->bZapiszClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Nie wprowadzono nazwy szablonu")});
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).first().caption, QStringLiteral("Uwaga"));
}

TEST_F(AddressDialog, SavingInLoginModeKeepsTheAuthenticationLineAsItIs)
{
    auto d = open(loginTemplate());
    d->Edit1->setText(QStringLiteral("http://oddzial:9000"));
    // Typed but not to be saved: this button stores the credential line as it was loaded, and the
    // login and password are put together only on OK.
    d->eLogin->setText(QStringLiteral("ktos"));
    d->eSAltOd->setText(QStringLiteral("abc"));
    d->bZapiszClick();
    const TRekSzablonAS t = stored(velmo::toCp1250(u"Oddział"));
    EXPECT_EQ(t.AdresDanych, QByteArray("http://oddzial:9000"));
    EXPECT_EQ(t.KodDanych, QByteArray("<LG>jan</LG><HS>tajne</HS>")) << "only OK composes it";
    EXPECT_EQ(t.PortOd, 0) << "an unreadable port is 0";
    EXPECT_EQ(d->cbSzab->currentText(), QStringLiteral("Oddział"));
    // In the file the credential line is protected, so the password cannot be found there as text.
    EXPECT_FALSE(dir.read(QStringLiteral("SzablonyAS.cfg")).contains("tajne"));
}

TEST_F(AddressDialog, NewAndDeleteTemplates)
{
    auto d = open(codeTemplate());
    // Three answers in turn: cancelled, confirmed empty, and a real name. Only the third may add a
    // template.
    typed = std::nullopt;
    d->bNowyClick();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Podaj nazwę szablonu")});
    typed = QString();
    d->bNowyClick();
    // The size on the next line is read after this call has loaded the file again, so it counts
    // the stored templates.
    EXPECT_EQ(stored("").Nazwa, QByteArray());
    EXPECT_EQ(adresy.Szablony.size(), 2) << "cancelled or empty: nothing";
    typed = QStringLiteral("Zapasowy");
    // A new template takes the values standing in the fields, not those of the template selected
    // before.
    d->Edit1->setText(QStringLiteral("http://zapas:8090"));
    d->bNowyClick();
    EXPECT_EQ(stored("Zapasowy").AdresDanych, QByteArray("http://zapas:8090"));
    EXPECT_EQ(d->cbSzab->currentText(), QStringLiteral("Zapasowy"));
    EXPECT_EQ(d->cbSzab->count(), 3);

    // The answer must wait in the queue before the click, because the question is asked inside it.
    // No keeps the template, Yes removes it.
    ui->queueYesNo(false);
    d->bUsunClick();
    EXPECT_EQ(stored("Zapasowy").Nazwa, QByteArray("Zapasowy"));
    ui->queueYesNo(true);
    d->bUsunClick();
    EXPECT_EQ(stored("Zapasowy").Nazwa, QByteArray());
    // After a deletion no other template is selected in its place.
    EXPECT_EQ(d->cbSzab->currentIndex(), -1);
    EXPECT_EQ(d->cbSzab->count(), 2);
}

TEST_F(AddressDialog, OkInLoginModeComposesTheLineCopiesItAndAsksToUpdateTheTemplate)
{
    // The second line is 1, meaning that the chooser is skipped at the start. Confirming the
    // dialog has to set it back to 0.
    ASSERT_TRUE(dir.write(QStringLiteral("AktSzablon.cfg"), velmo::toCp1250(u"Oddział\r\n1\r\n")));
    auto d = open(loginTemplate());
    d->eLogin->setText(QStringLiteral("nowy"));
    d->eHaslo->setText(QStringLiteral("h2"));
    // Yes to the question whether the template is to be changed along with the active set.
    ui->queueYesNo(true);
    d->Button1Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const QByteArray line = "<LG>nowy</LG><HS>h2</HS>";
    EXPECT_EQ(adresy.Aktywny.KodDanych, line);
    // The box is ticked for this template, so the newly composed line is copied to the SMS server
    // too.
    EXPECT_EQ(adresy.Aktywny.KodSMS, line);
    EXPECT_EQ(adresy.Aktywny.AdresMap, QByteArray("http://oddzial:8090"));
    EXPECT_EQ(stored(velmo::toCp1250(u"Oddział")).KodDanych, line);
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).first().text,
              QStringLiteral("Czy uaktualnić również szablon?"));
    EXPECT_EQ(dir.read(QStringLiteral("AktSzablon.cfg")), velmo::toCp1250(u"Oddział\r\n0\r\n"));

    // answered No: the active set changes, the template does not
    auto e = open(codeTemplate());
    // Opened for separate servers, so the new address must stay with the first one and leave the
    // SMS address alone.
    e->Edit1->setText(QStringLiteral("http://tymczasowy:8090"));
    ui->queueYesNo(false);
    e->Button1Click();
    EXPECT_EQ(adresy.Aktywny.AdresDanych, QByteArray("http://tymczasowy:8090"));
    EXPECT_EQ(adresy.Aktywny.AdresSMS, QByteArray("http://sms:8100")) << "not the same servers";
    EXPECT_EQ(stored("Centrala").AdresDanych, QByteArray("http://flota:8090"));
}

TEST_F(AddressDialog, SwitchingTheWayOfAuthenticationEmptiesTheCredentials)
{
    auto d = open(codeTemplate());
    d->Button6Click();
    EXPECT_TRUE(d->TrybLoginHaslo());
    // All five fields, those of both ways, are emptied, so nothing typed for one way is carried
    // into the other.
    for (QLineEdit *e : {d->Edit2, d->Edit4, d->Edit6, d->eLogin, d->eHaslo})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->Edit3->text(), QStringLiteral("http://sms:8100")) << "addresses stay";
    // Something to lose on the way back: the switch has to clear the fields in this direction as
    // well.
    d->eLogin->setText(QStringLiteral("x"));
    d->Button6Click();
    EXPECT_FALSE(d->TrybLoginHaslo());
    EXPECT_TRUE(d->eLogin->text().isEmpty());
    EXPECT_TRUE(d->Edit3->isVisible());
    EXPECT_EQ(d->Button6->text(), QStringLiteral("Login, hasło"));
}

TEST_F(AddressDialog, TextsFromTheLanguageFileAndTheRemoteHelpButton)
{
    // Written before the dialog opens. Each line holds a key and a quoted text in the file's
    // encoding; a widget whose key is absent keeps its built-in text.
    ASSERT_TRUE(dir.write(QStringLiteral("lang/AdresySerwerow.txt"),
                          velmo::toCp1250(u"TytulOkna=\"Serwery floty\"\r\nlab2=\"Adres "
                                          u"serwera:\"\r\nbut2=\"Zamknij\"\r\n")));
    auto d = open(codeTemplate());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Serwery floty"));
    EXPECT_EQ(d->Label2->text(), QStringLiteral("Adres serwera:"));
    EXPECT_EQ(d->Button2->text(), QStringLiteral("Zamknij"));
    EXPECT_EQ(d->Label3->text(), QStringLiteral("Kod uwierzytelniania"))
            << "a missing key keeps its text";
    EXPECT_FALSE(d->bPolacz->isVisible()) << "no remote-help program beside the executable";

    const QString program = dir.file(QStringLiteral("pomoc"));
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // The file alone is not enough, it has to be executable for the program to count as present.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    adresy.UstawSciezkePomocy(program);
    // A second dialog, opened after the path is set, is the one that must show the button.
    auto e = open(codeTemplate());
    EXPECT_TRUE(e->bPolacz->isVisible());
    EXPECT_FALSE(e->obrazPomocy->isVisible()) << "no picture in gfx/";
}

TEST(TemplateChooser, ClicksCopyTheNameOkAndDoubleClicksAccept)
{
    TOWyborSzablonuAS w;
    w.UstawNazwy({QStringLiteral("Zapas"), QStringLiteral("Centrala")});
    w.show();
    // The click below is aimed at an item's rectangle, so the window has to be laid out and on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.ListBox1->item(0)->text(), QStringLiteral("Centrala")) << "sorted";
    EXPECT_FALSE(w.CheckBox1->isChecked());
    QListWidgetItem *zapas = w.ListBox1->item(1);
    // Mouse events of a list belong to its viewport, and visualItemRect gives the rectangle in the
    // viewport's coordinates.
    QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {},
                      w.ListBox1->visualItemRect(zapas).center());
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Zapas"));
    // A single click only copies the name; accepting takes the button or a double click.
    EXPECT_FALSE(w.Zaakceptowano);
    w.Button1->click();
    EXPECT_TRUE(w.Zaakceptowano);
    EXPECT_FALSE(w.isVisible());

    w.show();
    EXPECT_FALSE(w.Zaakceptowano) << "cleared when shown";
    Q_EMIT w.ListBox1->itemDoubleClicked(w.ListBox1->item(0));
    EXPECT_TRUE(w.Zaakceptowano);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Centrala"));

    // a double click in a filled name closes without accepting
    w.show();
    // The field still holds "Centrala" from the double click in the list, so this one closes the
    // window.
    QTest::mouseDClick(w.Edit1, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Zaakceptowano);
    w.Edit1->clear();
    w.show();
    QTest::mouseDClick(w.Edit1, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "empty: it stays";
}

TEST(TryingPortWindow, ShowsThePortAndCountsTheSecondsOfTheAttempt)
{
    TODX_InitWielodostep w;
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    w.PokazPort(8092);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lPort->text(), QStringLiteral("8092"));
    // The timer's slot is called by hand, so the test does not wait for real ticks; 120 calls go
    // past the bar's maximum.
    for (int i = 0; i < 120; ++i)
        w.Timer1Timer();
    EXPECT_EQ(w.pb1->value(), 100) << "stops at its maximum";
    // Another port is another attempt, so the bar starts from the beginning.
    w.PokazPort(8093);
    EXPECT_EQ(w.pb1->value(), 0);
    EXPECT_EQ(w.lPort->text(), QStringLiteral("8093"));
}
