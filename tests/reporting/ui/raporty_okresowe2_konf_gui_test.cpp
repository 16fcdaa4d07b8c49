// "Konfiguracja raportów okresowych" of one automatic report, created directly: the kinds that
// open it, the subjects taken from the report, the name reduction, the addresses, the footer, and
// "Zastosuj" with its checks, its messages and the option files a kept folder holds.
#include "reporting/autoreports/RaportyOkresowe2KonfTypy.h"
#include "reporting/ui/autoreports/RaportyOkresowe2Konf.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf_TrescDlaKierowcy.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Exercises the configuration window of one automatic report with its dialogs and services
// replaced by lambdas. The fixture's otworz sets the two show hooks, lets NowyZRaportu run through
// them, then installs the services that "Zastosuj" calls. The tests call the button handlers
// directly and compare the widgets, the messages gathered by ui and the files under dir. What the
// lambdas see goes into fixture fields, because much of it, such as opis.txt, no longer exists
// once the handler returns.
QStringList rok2Lista(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

class RaportyOkresowe2KonfGui : public ::testing::Test
{
protected:
    // Ids 1 to 3 go with serial numbers 7001 to 7003, so a test can tell which of the two a value
    // is: 7003 must come out as Id 3 and "Auto 3".
    void SetUp() override
    {
        std::vector<velmo::TDanePojazdu> v(3);
        for (int i = 0; i < 3; ++i) {
            v[size_t(i)].Id = i + 1;
            v[size_t(i)].SN = 7001 + i;
            v[size_t(i)].Nazwa = QStringLiteral("Auto %1").arg(i + 1);
        }
        // The vehicle source is shared by the whole process. The old one is read before it is
        // replaced, so that TearDown can put it back for the tests that follow.
        m_zrodlo = velmo::zrodloPojazdow();
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
    }
    void TearDown() override { velmo::ustawZrodloPojazdow(m_zrodlo); }

    // The window as a report opens it: the name dialog answered with `nazwa` for `rodzaj`.
    std::unique_ptr<TORaportyOkresowe2Konf> otworz(const QString &rodzaj, const QStringList &sn,
                                                   const QString &nazwa = QStringLiteral("R1"),
                                                   bool *pokazane = nullptr)
    {
        auto w = std::make_unique<TORaportyOkresowe2Konf>();
        // Has to be set before NowyZRaportu, which calls it in the middle of its work. It captures
        // nazwa by value because the lambda stays in the window after otworz has returned.
        w->PokazDialogNowy = [this, nazwa](TORaportyOkresowe_Nowy &d) {
            ++dialogi;
            // Cleared on each call, so the list holds the types offered by the latest dialog and
            // not a sum of several.
            typyDialogu.clear();
            for (int i = 0; i < d.cbTyp->count(); ++i)
                typyDialogu << d.cbTyp->itemText(i);
            d.Edit1->setText(nazwa);
            d.bOkClick();
        };
        // Running FormShow by hand gives the window the work it does on show, such as reducing the
        // name, without a modal loop that would stop the test.
        w->PokazOkno = [this](TORaportyOkresowe2Konf &o) {
            ++pokazania;
            o.FormShow();
        };
        const bool ok = w->NowyZRaportu(rodzaj, sn);
        if (pokazane)
            *pokazane = ok;
        // The services are needed from the first "Zastosuj" on, so they can follow NowyZRaportu.
        // The HS part of this text is what the upload test finds again as Haslo in opis.txt.
        w->Uslugi.KodDanych = [] { return QByteArray("<LG>demo</LG><HS>tajne</HS>"); };
        w->Uslugi.ZapiszOpcje = [this](const QString &, const QString &folder) {
            ++kopieOpcji;
            // The file name is appended directly, so folder must end with a separator. The text
            // "nowe" marks a fresh copy, which the kept-folder test tells from its own "wlasne";
            // comparing with 4 makes a short write count as a failure.
            QFile f(folder + QStringLiteral("opcje.bic"));
            return f.open(QIODevice::WriteOnly) && f.write("nowe") == 4;
        };
        // The raw pointer is taken because w itself is moved out by the return. The window stays
        // at the same heap address, so o remains valid for as long as the window lives.
        w->Uslugi.Wyslij = [this, o = w.get()](QByteArrayView, const QByteArray &n) {
            wyslane << QString::fromLatin1(n);
            // Sampled during the upload, since the button is enabled again by the time
            // Button2Click returns.
            przyciskWlaczony = o->Button2->isEnabled();
            QFile f(dir.file(QStringLiteral("TempAutoRP/") + QString::fromLatin1(n)
                             + QStringLiteral("/opis.txt")));
            // The description is deleted before the handler ends, so its content has to be caught
            // here. A file that cannot be opened gives an empty array, and the contains checks
            // then fail.
            opisPrzyWysylce = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            // Read through this at the moment of the call, so a test can change the answer between
            // two presses on the same window.
            return status;
        };
        return w;
    }
    // A window ready to apply: a vehicle and an address.
    std::unique_ptr<TORaportyOkresowe2Konf> gotowe(const QString &nazwa = QStringLiteral("R1"))
    {
        auto w = otworz(QStringLiteral("Przejazdy"), {QStringLiteral("7001")}, nazwa);
        // Put straight into the list, so preparing the window does not depend on the address
        // prompt, which has a test of its own.
        w->eAdresy->addItem(QStringLiteral("biuro@firma.pl"));
        return w;
    }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::shared_ptr<velmo::ZrodloPojazdow> m_zrodlo;
    int dialogi = 0, pokazania = 0, kopieOpcji = 0, status = 200;
    QStringList typyDialogu, wyslane;
    QByteArray opisPrzyWysylce;
    // Starts as true, so a later false proves that the upload ran and found the button disabled.
    bool przyciskWlaczony = true;
};

TEST_F(RaportyOkresowe2KonfGui, OnlyTheKindsTheRunCanMakeOpenTheWindow)
{
    for (const char *k : {"Tabele przestawne", "EcoDriving", "Raport czasu pracy"}) {
        // Starts with the opposite of the expected value; the check would fail if otworz did not
        // write the result.
        bool pokazane = true;
        otworz(QString::fromUtf8(k), {QStringLiteral("7001")}, QStringLiteral("R"), &pokazane);
        EXPECT_FALSE(pokazane) << k;
    }
    EXPECT_EQ(dialogi, 0) << "the name dialog is not shown for a kind without types";
    EXPECT_EQ(pokazania, 0);

    bool pokazane = false;
    auto w = otworz(QStringLiteral("Eksploatacja Ecodriving"), {QStringLiteral("7002")},
                    QStringLiteral("R"), &pokazane);
    EXPECT_TRUE(pokazane);
    // The dialog offers the first eight entries of TypyRaportow for this kind, in the same order,
    // and the chosen kind is then locked in cbRaport.
    EXPECT_EQ(typyDialogu, RaportyOkresowe2Konf::TypyRaportow().mid(0, 8));
    EXPECT_EQ(w->cbRaport->currentText(), QStringLiteral("Eksploatacja Ecodriving"));
    EXPECT_FALSE(w->cbRaport->isEnabled());
    EXPECT_EQ(pokazania, 1);
}

TEST_F(RaportyOkresowe2KonfGui, TheNameDialogNeedsANameAndCancelShowsNothing)
{
    // The dialog is used here without the window, to show that UstawTypy alone decides the list
    // from Rodzaj: one type for "Wizyty".
    TORaportyOkresowe_Nowy d;
    d.Rodzaj = QStringLiteral("Wizyty");
    ASSERT_TRUE(d.UstawTypy());
    EXPECT_EQ(d.cbTyp->count(), 1);
    d.bOkClick();
    EXPECT_EQ(d.Wynik, 0) << "OK without a name does not close the dialog";
    d.Rodzaj = QStringLiteral("Inny");
    // An unknown kind also empties the list, so the entry left from "Wizyty" cannot be picked by
    // mistake.
    EXPECT_FALSE(d.UstawTypy());
    EXPECT_EQ(d.cbTyp->count(), 0);

    TORaportyOkresowe2Konf w;
    w.PokazDialogNowy = [](TORaportyOkresowe_Nowy &n) { n.bAnulClick(); };
    int pokazane = 0;
    w.PokazOkno = [&](TORaportyOkresowe2Konf &) { ++pokazane; };
    EXPECT_FALSE(w.NowyZRaportu(QStringLiteral("Przejazdy"), {QStringLiteral("7001")}));
    EXPECT_EQ(pokazane, 0);
    // 7001 is a known vehicle, so the empty list shows that a cancelled name dialog leaves no
    // subjects behind.
    EXPECT_TRUE(w.Podmioty.empty());
}

TEST_F(RaportyOkresowe2KonfGui, SubjectsComeFromKnownSerialNumbersInTheirOrder)
{
    // Of the four serial numbers 999 belongs to no vehicle and "x" is no number; both are dropped
    // without stopping the rest. 7003 and 7001 stay in the order given, so the ids are 3, 1 and
    // not sorted.
    auto w = otworz(QStringLiteral("Przejazdy"),
                    {QStringLiteral("7003"), QStringLiteral("999"), QStringLiteral("x"),
                     QStringLiteral("7001")});
    ASSERT_EQ(w->Podmioty.size(), 2u);
    EXPECT_EQ(w->Podmioty[0].Id, 3);
    EXPECT_EQ(w->Podmioty[1].Id, 1);
    EXPECT_EQ(w->Podmioty[0].Drugi, 88);
    EXPECT_EQ(rok2Lista(w->ePojazdy), (QStringList{QStringLiteral("Auto 3"), QStringLiteral("Auto 1")}));

    // "Wybierz": the picker starts from the subjects; its choice replaces them, a cancel keeps them
    std::vector<std::int32_t> podane;
    // The picker works on ids, not serial numbers. A filled optional is a confirmed choice and an
    // empty one a cancel, which is how the two cases below differ.
    w->WyborPojazdow = [&](const std::vector<std::int32_t> &ids) {
        podane = ids;
        return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{2});
    };
    w->Button1Click();
    EXPECT_EQ(podane, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(rok2Lista(w->ePojazdy), QStringList{QStringLiteral("Auto 2")});
    w->WyborPojazdow = [](const std::vector<std::int32_t> &) {
        return std::optional<std::vector<std::int32_t>>();
    };
    w->Button1Click();
    EXPECT_EQ(rok2Lista(w->ePojazdy), QStringList{QStringLiteral("Auto 2")});
}

TEST_F(RaportyOkresowe2KonfGui, TheNameIsReducedOnShowAndWhenTheFieldIsLeft)
{
    // Spaces and the slash go, and Polish letters lose their marks: "Raport ąę 1/2" becomes
    // "Raportae12".
    auto w = otworz(QStringLiteral("Przejazdy"), {}, QStringLiteral("Raport ąę 1/2"));
    EXPECT_EQ(w->eNazwaRP->text(), QStringLiteral("Raportae12"));
    w->eNazwaRP->setText(QStringLiteral("Łódź 3"));
    // The event is sent directly, so the test does not depend on the window really having the
    // keyboard focus. sendEvent returns after delivery, so the text can be checked at once.
    QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w->eNazwaRP, &wyjscie);
    EXPECT_EQ(w->eNazwaRP->text(), QStringLiteral("Lodz3"));
}

TEST_F(RaportyOkresowe2KonfGui, AddressesAreAddedOnceAndRemovedOnConfirmation)
{
    auto w = otworz(QStringLiteral("Przejazdy"), {});
    for (const char *a : {"a@b.pl", "a@b.pl", "", "A@b.pl"}) {
        w->PodajAdres = [a](QWidget *) { return std::optional<QString>(QString::fromUtf8(a)); };
        w->Button6Click();
    }
    w->PodajAdres = [](QWidget *) { return std::optional<QString>(); };
    w->Button6Click();
    EXPECT_EQ(rok2Lista(w->eAdresy), (QStringList{QStringLiteral("a@b.pl"), QStringLiteral("A@b.pl")}));

    w->eAdresy->setCurrentRow(0);
    // The answer is queued before the press, because the question is asked inside Button8Click.
    ui->queueYesNo(false);
    w->Button8Click();
    EXPECT_EQ(w->eAdresy->count(), 2);
    ui->queueYesNo(true);
    w->Button8Click();
    EXPECT_EQ(rok2Lista(w->eAdresy), QStringList{QStringLiteral("A@b.pl")});
}

TEST_F(RaportyOkresowe2KonfGui, TheFooterIsEditedInTheSetsWindowsDialog)
{
    auto w = otworz(QStringLiteral("Przejazdy"), {});
    // The lines are joined with line breaks for the dialog and split at them again on acceptance,
    // so one list entry is one line of the footer.
    w->TrescNaKoncu = {QStringLiteral("Linia 1"), QStringLiteral("Linia 2")};
    QString widziana;
    w->PokazDialogStopki = [&](TORaportyOkresoweKonf_TrescDlaKierowcy &d) {
        widziana = d.Tresc();
        d.Memo1->setPlainText(QStringLiteral("Nowa\nstopka"));
        // "Anuluj" leaves the flag cleared
    };
    w->Button5Click();
    EXPECT_EQ(widziana, QStringLiteral("Linia 1\nLinia 2"));
    EXPECT_EQ(w->TrescNaKoncu.size(), 2);
    w->PokazDialogStopki = [](TORaportyOkresoweKonf_TrescDlaKierowcy &d) {
        d.Memo1->setPlainText(QStringLiteral("Nowa\nstopka"));
        // Wynik is what accepts the text; the same edit without it, above, was dropped.
        d.Wynik = 1;
    };
    w->Button5Click();
    EXPECT_EQ(w->TrescNaKoncu, (QStringList{QStringLiteral("Nowa"), QStringLiteral("stopka")}));
}

TEST_F(RaportyOkresowe2KonfGui, ApplyChecksInOrderAndKeepsTheWindowOpen)
{
    // nothing of this name is left for a folder
    auto w = otworz(QStringLiteral("Przejazdy"), {}, QStringLiteral(" /.:"));
    w->Button2Click();
    w->eNazwaRP->setText(QStringLiteral("R1"));
    w->Button2Click();
    // The subject and its row are added together, keeping the list of ids and the visible list in
    // step as the picker does.
    w->Podmioty.push_back({1, 88});
    w->ePojazdy->addItem(QStringLiteral("Auto 1"));
    w->Button2Click();
    EXPECT_EQ(ui->messages(),
              (QStringList{QStringLiteral("Brak nazwy raportu"),
                           QStringLiteral("Brak wybranych pojazdów"),
                           QStringLiteral("Brak adresów")}));
    for (const auto &c : ui->callsOf(QStringLiteral("message")))
        EXPECT_EQ(c.caption, QStringLiteral("Uwaga"));
    EXPECT_TRUE(wyslane.isEmpty());
    EXPECT_NE(w->result(), int(QDialog::Accepted));
    // The working folder is created after the checks, so a refused press leaves nothing on the
    // disk.
    EXPECT_FALSE(dir.exists(QStringLiteral("TempAutoRP")));
}

TEST_F(RaportyOkresowe2KonfGui, ApplyUploadsAndTellsARefusal)
{
    auto w = gotowe();
    // Any answer other than the 200 used for success would do; this one has to reappear in the
    // message.
    status = 255;
    w->Button2Click();
    EXPECT_TRUE(w->cbPDF->isChecked()) << "with no format chosen PDF is";
    EXPECT_TRUE(opisPrzyWysylce.contains("Dokumenty = \"PDF\"")) << opisPrzyWysylce.constData();
    EXPECT_TRUE(opisPrzyWysylce.contains("Haslo = \"tajne\""));
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Wystąpił błąd: 255")});
    EXPECT_NE(w->result(), int(QDialog::Accepted));
    EXPECT_FALSE(przyciskWlaczony) << "no second press while the upload runs";
    EXPECT_TRUE(w->Button2->isEnabled());
    // the folder stays without its opis.txt, and the pack is gone
    EXPECT_TRUE(dir.exists(QStringLiteral("TempAutoRP/R1/pojazdy.txt")));
    EXPECT_FALSE(dir.exists(QStringLiteral("TempAutoRP/R1/opis.txt")));
    EXPECT_FALSE(dir.exists(QStringLiteral("defautorp.xtr")));

    // Without this the message of the refused upload would still be counted against the successful
    // one.
    ui->clear();
    status = 200;
    w->cbCSV->setChecked(true);
    // The first press ticked PDF by itself and the box stayed ticked, so it is cleared here to
    // leave CSV alone.
    w->cbPDF->setChecked(false);
    w->Button2Click();
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_FALSE(w->cbPDF->isChecked());
    EXPECT_TRUE(opisPrzyWysylce.contains("Dokumenty = \"CSV\""));
    // The refused attempt counts as well: both presses reached the service under the same report
    // name.
    EXPECT_EQ(wyslane, (QStringList{QStringLiteral("R1"), QStringLiteral("R1")}));
    EXPECT_FALSE(dir.exists(QStringLiteral("TempAutoRP/R1/opis.txt")));
}

TEST_F(RaportyOkresowe2KonfGui, AKeptFolderHoldsItsOwnOptionFilesAndNothingFromTheCurrentFolder)
{
    auto w = gotowe();
    w->Button2Click();
    ASSERT_EQ(kopieOpcji, 1);
    // Different content from what ZapiszOpcje writes, so a repeated copy would show in the text as
    // well as in the counter.
    ASSERT_TRUE(dir.write(QStringLiteral("TempAutoRP/R1/opcje.bic"), "wlasne"));
    ASSERT_TRUE(dir.write(QStringLiteral("TempAutoRP/Inny/opcje.bic"), "inne"));

    // A stray .bic file in the current folder would turn up in the report's folder if the option
    // files were looked up by a relative path.
    QTemporaryDir biezacy;
    QFile obcy(biezacy.path() + QStringLiteral("/obcy.bic"));
    ASSERT_TRUE(obcy.open(QIODevice::WriteOnly));
    obcy.close();
    const QString poprzedni = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(biezacy.path()));
    w->cbNieAktualizujKonfRap->setChecked(true);
    w->Button2Click();
    // The current folder belongs to the whole process. It is restored before the checks and before
    // biezacy is destroyed, as some systems refuse to delete a folder in use.
    QDir::setCurrent(poprzedni);

    EXPECT_EQ(kopieOpcji, 1) << "the report's settings are not copied again";
    EXPECT_EQ(dir.read(QStringLiteral("TempAutoRP/R1/opcje.bic")), "wlasne");
    EXPECT_EQ(dir.read(QStringLiteral("TempAutoRP/Inny/opcje.bic")), "inne");
    EXPECT_FALSE(dir.exists(QStringLiteral("TempAutoRP/R1/obcy.bic")));

    // without the box the working folder starts again from nothing
    w->cbNieAktualizujKonfRap->setChecked(false);
    w->Button2Click();
    EXPECT_EQ(kopieOpcji, 2);
    EXPECT_EQ(dir.read(QStringLiteral("TempAutoRP/R1/opcje.bic")), "nowe");
    // The whole TempAutoRP is cleared, not just R1, so the folder of the other report goes too.
    EXPECT_FALSE(dir.exists(QStringLiteral("TempAutoRP/Inny")));
}

} // namespace
