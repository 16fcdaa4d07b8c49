// The SMS contact panel's commands that open modal dialogs, each answered the way a dispatcher
// would: the template buttons ("Wybierz", "Zapisz" with its name prompt and the warning of a name
// in use, "Usuń" with the confirmation), the driver and vehicle pickers, and the window brought
// back from the window bar when an alert comes while it is minimised.
#include "KsiazkaSMSTestSupport.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "shell/WhenModal.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/BXML_SzablonySMS.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using velmo::test::TempProgramFolder;

namespace {

class SmsPanelDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(velmo::test::zapiszKsiazkeSMS(QStringLiteral("700 111 222")));
        u.uruchomWatek = false;
        u.odbierzSMS = [](TDateTime, QByteArray &t) {
            t.clear();
            return 200;
        };
        u.pobierzZleceniaSMS = [](TDateTime, QByteArray &t) {
            t.clear();
            return 200;
        };
        panel = std::make_unique<TOKomSMS_Panel>(nullptr, u);
        panel->OdtworzDzwiek = [](const QString &) {
        };
        panel->UwagaPrzycisku = [](bool) {
        };
        panel->show();
    }
    void TearDown() override { panel.reset(); }

    // The templates as the table folder holds them: name and text.
    std::vector<std::pair<QString, QString>> templates() const
    {
        TOBXML_SzabSMS t;
        t.Wczytaj();
        std::vector<std::pair<QString, QString>> r;
        for (const auto &s : t.Rekordy)
            r.emplace_back(s->NZ, s->TR);
        return r;
    }
    void addTemplate(const QString &name, const QString &text)
    {
        TOBXML_SzabSMS t;
        t.Wczytaj();
        auto r = std::make_unique<TRekBXML_SzabSMS>();
        t.InicjujRekord(*r);
        r->NZ = name;
        r->TR = text;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    // "Zapisz" with the name prompt answered: the name typed and OK, or cancelled (nullopt).
    // The prompt's caption and its starting text and length limit are kept.
    void saveAs(const std::optional<QString> &name)
    {
        velmo::test::whenModalOpens<TOWprowadzTekst>([this, name](TOWprowadzTekst *d) {
            prompt = {d->windowTitle(), d->Edit1->text(), d->Edit1->maxLength()};
            if (!name) {
                QTest::mouseClick(d->bAnul, Qt::LeftButton);
                return;
            }
            QTest::keyClicks(d->Edit1, *name);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        panel->Button5->click();
    }

    struct Prompt
    {
        QString caption, text;
        int maxLength = 0;
    };
    TempProgramFolder dir;
    Toglowny g;
    TKomSMS_PanelDane::TUslugi u; // a poll answers nothing, the sender is not started
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOKomSMS_Panel> panel;
    Prompt prompt;
};

} // namespace

TEST_F(SmsPanelDialogs, SavingATemplateAsksForANameAndRefusesOneInUse)
{
    // nothing to save: no prompt (an opened one would never be answered)
    panel->Button5->click();
    EXPECT_TRUE(templates().empty());

    panel->mTresc->setPlainText(QStringLiteral("Proszę o kontakt"));
    saveAs(QStringLiteral("Kontakt"));
    EXPECT_EQ(prompt.caption, QStringLiteral("Podaj nazwę szablonu"));
    EXPECT_EQ(prompt.text, QString()) << "the entry starts empty";
    EXPECT_EQ(prompt.maxLength, 40);
    EXPECT_EQ(templates(),
              (std::vector<std::pair<QString, QString>>{
                      {QStringLiteral("Kontakt"), QStringLiteral("Proszę o kontakt")}}));
    EXPECT_EQ(panel->SzablonBiezacy, QStringLiteral("Kontakt"));
    EXPECT_TRUE(panel->Button6->isEnabled());

    // the same name again: the warning, nothing saved; names differ by case
    panel->mTresc->setPlainText(QStringLiteral("Inny tekst"));
    EXPECT_FALSE(panel->Button6->isEnabled()) << "a changed text is no longer the template";
    saveAs(QStringLiteral("Kontakt"));
    ASSERT_EQ(ui->callsOf(QStringLiteral("message")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().text,
              QStringLiteral("Szablon o takiej nazwie już istnieje"));
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(templates().size(), 1u);
    EXPECT_TRUE(panel->SzablonBiezacy.isEmpty());
    saveAs(QStringLiteral("kontakt"));
    EXPECT_EQ(templates().size(), 2u);

    // cancelled: nothing saved
    panel->mTresc->setPlainText(QStringLiteral("Trzeci"));
    saveAs(std::nullopt);
    EXPECT_EQ(templates().size(), 2u);
    EXPECT_FALSE(panel->Button6->isEnabled());
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).size(), 1);
}

TEST_F(SmsPanelDialogs, APickedTemplateFillsTheBoxWholeAndUsunRemovesItAfterTheQuestion)
{
    const QString dlugi = QString(600, u'x');
    addTemplate(QStringLiteral("Krótki"), QStringLiteral("Jestem w drodze"));
    addTemplate(QStringLiteral("Długi"), dlugi);
    QStringList offered;
    velmo::test::whenModalOpens<TOWyborZListy>([&offered](TOWyborZListy *d) {
        for (int i = 0; i < d->ListBox1->count(); ++i)
            offered.append(d->ListBox1->item(i)->text());
        d->ListBox1->setCurrentRow(int(offered.indexOf(QStringLiteral("Długi"))));
        QTest::mouseClick(d->bOK, Qt::LeftButton);
    });
    panel->Button4->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Długi"), QStringLiteral("Krótki")}))
            << "the table's order: by name";
    EXPECT_EQ(panel->mTresc->toPlainText(), dlugi) << "a template is put in whole";
    EXPECT_EQ(panel->Label4->text(), QStringLiteral("0"));
    EXPECT_EQ(panel->SzablonBiezacy, QStringLiteral("Długi"));
    EXPECT_TRUE(panel->Button6->isEnabled());
    EXPECT_EQ(panel->LicznikPisania, 90) << "the picked text is protected like a typed one";

    // a cancelled choice changes nothing
    velmo::test::whenModalOpens<TOWyborZListy>(
            [](TOWyborZListy *d) { QTest::mouseClick(d->bAnuluj, Qt::LeftButton); });
    panel->Button4->click();
    EXPECT_EQ(panel->SzablonBiezacy, QStringLiteral("Długi"));
    EXPECT_EQ(panel->mTresc->toPlainText(), dlugi);

    // "Usuń": the default question; No keeps the template, Yes removes it
    ui->queueYesNo(false);
    panel->Button6->click();
    ASSERT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(templates().size(), 2u);
    EXPECT_TRUE(panel->Button6->isEnabled());
    ui->queueYesNo(true);
    panel->Button6->click();
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 2);
    // both asked the confirmation's own default question (the language text "Potwierdz")
    ui->queueYesNo(false);
    Robocze::Potwierdz();
    const auto pytania = ui->callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(pytania.size(), 3);
    EXPECT_EQ(pytania[0].text, pytania[2].text);
    EXPECT_EQ(pytania[1].text, pytania[2].text);
    EXPECT_EQ(templates(), (std::vector<std::pair<QString, QString>>{
                                   {QStringLiteral("Krótki"), QStringLiteral("Jestem w drodze")}}));
    EXPECT_TRUE(panel->SzablonBiezacy.isEmpty());
    EXPECT_FALSE(panel->Button6->isEnabled());
    EXPECT_EQ(panel->mTresc->toPlainText(), dlugi) << "the message itself stays";
}

// The two pickers, chosen and cancelled: the picked entry's own telephone goes into the number
// field unchanged, its name from the phone book beside it, and no lookup follows.
TEST_F(SmsPanelDialogs, ThePickersPutTheChosenTelephoneAndNameInTheFields)
{
    TOWyborZBazyXMLPojedynczy kierowcy;
    TOWyborPojazdow2 pojazdy;
    TOWyborPojazdow2 *const przedPojazdy = OWyborPojazdow2;
    TOWyborZBazyXMLPojedynczy *const przedKierowcy = OWyborZBazyXMLPojedynczy;
    OWyborPojazdow2 = &pojazdy;
    OWyborZBazyXMLPojedynczy = &kierowcy;
    pojazdy.Dane.pojazdy = [] {
        std::vector<velmo::TDanePojazdu> v;
        for (int sn : {7, 9}) {
            velmo::TDanePojazdu d;
            d.Id = sn + 100;
            d.SN = sn;
            d.Nazwa = QStringLiteral("Auto %1").arg(sn);
            v.push_back(d);
        }
        return v;
    };
    pojazdy.Dane.nazwaKategorii = [](std::int32_t) {
        return QString();
    };

    struct Case
    {
        const char *name;
        QToolButton *TOKomSMS_Panel::*button;
        bool choose;
        QString number, contact;
    };
    const Case cases[] = {
            {"driver chosen", &TOKomSMS_Panel::SpeedButton1, true, QStringLiteral("601 234 567"),
             QStringLiteral("Jan Kowalski")},
            {"driver cancelled", &TOKomSMS_Panel::SpeedButton1, false, QStringLiteral("500"),
             QStringLiteral("wpisany")},
            {"vehicle chosen", &TOKomSMS_Panel::SpeedButton2, true, QStringLiteral("700 111 222"),
             QStringLiteral("WX 1234A")},
            {"vehicle cancelled", &TOKomSMS_Panel::SpeedButton2, false, QStringLiteral("500"),
             QStringLiteral("wpisany")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel->eNrTel->setText(QStringLiteral("500"));
        panel->eNazwa->setText(QStringLiteral("wpisany"));
        panel->LicznikNumeru = 0;
        panel->Label2->clear();
        if (c.button == &TOKomSMS_Panel::SpeedButton1)
            velmo::test::whenModalOpens<TOWyborZBazyXMLPojedynczy>(
                    [choose = c.choose](TOWyborZBazyXMLPojedynczy *d) {
                        if (!choose) {
                            QTest::mouseClick(d->Button2, Qt::LeftButton);
                            return;
                        }
                        ASSERT_EQ(d->Ekran->model()->rowCount(), 1);
                        d->Ekran->setCurrentIndex(d->Ekran->model()->index(0, 0));
                        QTest::mouseClick(d->Button1, Qt::LeftButton);
                    });
        else
            velmo::test::whenModalOpens<TOWyborPojazdow2>([choose = c.choose](TOWyborPojazdow2 *d) {
                if (!choose) {
                    QTest::mouseClick(d->bAnuluj, Qt::LeftButton);
                    return;
                }
                // the first row: vehicle 7, the one with a telephone
                const QPoint p = d->Ekran->visualRect(d->Model->index(0, 1)).center();
                QTest::mouseDClick(d->Ekran->viewport(), Qt::LeftButton, {}, p);
            });
        (panel.get()->*c.button)->click();
        EXPECT_EQ(panel->eNrTel->text(), c.number);
        EXPECT_EQ(panel->eNazwa->text(), c.contact);
        EXPECT_EQ(panel->LicznikNumeru, 0) << "no lookup follows the pick";
        for (int i = 0; i < 4; ++i)
            panel->Timer1Timer();
        EXPECT_EQ(panel->eNrTel->text(), c.number) << "the number stays as picked";
        EXPECT_TRUE(panel->Label2->text().isEmpty());
    }
    OWyborPojazdow2 = przedPojazdy;
    OWyborZBazyXMLPojedynczy = przedKierowcy;
}

// An alert brings back a minimised panel, and the program's main window when that is minimised
// too; without an alert a minimised window stays so.
TEST_F(SmsPanelDialogs, AnAlertRestoresTheMinimisedWindow)
{
    QWidget glowne;
    glowne.show();
    auto p = std::make_unique<TOKomSMS_Panel>(&glowne, u);
    p->OdtworzDzwiek = [](const QString &) {
    };
    p->UwagaPrzycisku = [](bool) {
    };
    p->show();
    p->showMinimized();
    glowne.showMinimized();
    p->Timer1Timer();
    EXPECT_TRUE(p->isMinimized()) << "no alert";
    EXPECT_TRUE(glowne.isMinimized());
    p->Dane->Alarm = true;
    p->Timer1Timer();
    EXPECT_FALSE(p->isMinimized());
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(glowne.isMinimized()) << "the program comes back with its panel";
    p.reset();
}
