// "Konfiguracja raportów okresowych" created directly over a table folder of its own: the editors
// without and with a set, the permission of the send, new and deleted sets, the rows' colours, the
// vehicle choice, the addresses with their suggestions and the footer.
#include "core/Oglowny.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf_TrescDlaKierowcy.h"
#include "reporting/ui/periodicsets/WProwadzTekstCB.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace velmo::raportyokresowe {
namespace {

// Exercises the window of the periodic report sets against a real table file in a temporary
// folder. A test first writes its sets through a TOBXML_OpcjeExpImp, then okno opens the window
// that loads them, the test clicks or answers a hook, and plik reads the file again with a new
// table. The sets have to be saved before the window opens, since the window loads the file
// itself. Account, permissions and vehicle source are process-wide values which SetUp puts in
// place before any window exists.
constexpr std::int32_t kGuiKonto = 321;

class RaportyOkresoweKonfTest : public ::testing::Test
{
protected:
    // The account and permissions are remembered before they are overwritten, so TearDown can
    // restore them. Bit 8 is set because the send button depends on it, and serial numbers 5001 to
    // 5003 stand apart from ids 1 to 3.
    void SetUp() override
    {
        m_konto = glowny::NumerKlienta;
        m_zez = glowny::ZezwoleniaListy;
        glowny::NumerKlienta = kGuiKonto;
        glowny::ZezwoleniaListy = 1 << 8;
        folder = dir.path() + QStringLiteral("BazyXML/");
        std::vector<velmo::TDanePojazdu> v(3);
        for (int i = 0; i < 3; ++i) {
            v[size_t(i)].Id = i + 1;
            v[size_t(i)].SN = 5001 + i;
            v[size_t(i)].Nazwa = QStringLiteral("Auto %1").arg(i + 1);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
    }
    void TearDown() override
    {
        velmo::ustawZrodloPojazdow(nullptr);
        glowny::NumerKlienta = m_konto;
        glowny::ZezwoleniaListy = m_zez;
    }
    // Sets written before the window opens.
    TRekBXML_OpcjeExpImp *zestaw(TOBXML_OpcjeExpImp &t, const QString &nazwa,
                                 std::int32_t konto = kGuiKonto)
    {
        // The record belongs to the table t, so the pointer is used while t lives. The tests call
        // Zapisz afterwards to bring the change into the file.
        return t.ZnajdzLubDodaj(nazwa, konto);
    }
    std::unique_ptr<TORaportyOkresoweKonf> okno()
    {
        auto w = std::make_unique<TORaportyOkresoweKonf>(nullptr, folder);
        // Called by hand, so the sets are loaded and the editors filled without putting the window
        // on the screen.
        w->FormShow();
        return w;
    }
    // What the file holds now.
    std::unique_ptr<TOBXML_OpcjeExpImp> plik()
    {
        // A new table on each call: the values come from the disk and not from the memory of the
        // window under test.
        auto t = std::make_unique<TOBXML_OpcjeExpImp>(nullptr, folder);
        t->Wczytaj();
        return t;
    }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    QString folder;

private:
    std::int32_t m_konto = 0, m_zez = 0;
};

TEST_F(RaportyOkresoweKonfTest, WithoutASetTheDefaultsAndANewSetStored)
{
    auto w = okno();
    EXPECT_EQ(w->Ekran->count(), 0);
    // With no set there is no chosen record, so the editors show defaults of their own and stay
    // disabled. Code that reads Wybrany has to allow for null.
    EXPECT_EQ(w->Zestawy().Wybrany, nullptr);
    EXPECT_TRUE(w->rbDzien->isChecked());
    EXPECT_TRUE(w->cbDni[0]->isChecked());
    EXPECT_FALSE(w->cbDni[1]->isChecked());
    EXPECT_TRUE(w->rbOstatniTydzien->isChecked());
    EXPECT_TRUE(w->rbRazNaMiesiac->isChecked());
    EXPECT_EQ(w->eOpozWys->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->cbPDF->isChecked());
    EXPECT_FALSE(w->cbCSV->isChecked());
    // The casts give the list one element type; pointers to different widget classes would not
    // deduce to a common one.
    for (QWidget *c : {static_cast<QWidget *>(w->Button1), static_cast<QWidget *>(w->cbRaporty[0]),
                       static_cast<QWidget *>(w->gbOkres), static_cast<QWidget *>(w->cbPDF),
                       static_cast<QWidget *>(w->eAdresy), static_cast<QWidget *>(w->Button6),
                       static_cast<QWidget *>(w->eNazwa)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    w->Button2->click();
    ASSERT_EQ(w->Ekran->count(), 1);
    EXPECT_EQ(w->Ekran->item(0)->text(), QStringLiteral("RaportyOkresowe_001"));
    ASSERT_NE(w->Zestawy().Wybrany, nullptr);
    EXPECT_TRUE(w->gbOkres->isEnabled());
    w->eNazwaRP->setText(QStringLiteral("Tygodniowy"));
    // Choosing the monthly mode swaps what can be edited: the frequency buttons become available
    // and the day boxes are disabled.
    w->rbMies->click();
    EXPECT_TRUE(w->rbRazNaTydzien->isEnabled());
    EXPECT_FALSE(w->cbDni[0]->isEnabled());
    w->rbRazNaTydzien->setChecked(true);
    w->eOpozWys->setText(QStringLiteral("3"));
    w->cbRaporty[10]->setChecked(true);
    w->cbCSV->setChecked(true);
    w->eNazwa->setText(QStringLiteral("Przejazdy tygodnia"));
    w->bZast->click();

    auto t = plik();
    const TRekBXML_OpcjeExpImp *z
            = t->ZnajdzOpcje(QStringLiteral("RaportyOkresowe_001"), kGuiKonto);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->S_PS, QStringLiteral("Tygodniowy"));
    // The position of a report box is its bit: box 10 gives 1 << 10 = 1024.
    EXPECT_EQ(z->I[0], 1 << 10);
    // a new record starts with every value 0: no day, "Ostatnia doba", no format
    EXPECT_EQ(z->I[2], 1 | 1024);
    // CSV alone gives 2. PDF was ticked as a default without a set, but the new record with its
    // zeros cleared it when it was chosen.
    EXPECT_EQ(z->I[3], 2);
    EXPECT_EQ(z->I[4], 3);
    EXPECT_EQ(z->S[4], QStringLiteral("Przejazdy tygodnia"));
}

TEST_F(RaportyOkresoweKonfTest, TheSendNeedsBit8OfThePermissions)
{
    // The four values are 0, 256, 4097 and 4352. Just 256 and 4352 contain bit 8, so other bits
    // neither grant the send nor take it away.
    for (const std::int32_t zez : {0, 1 << 8, (1 << 12) | 1, (1 << 8) | (1 << 12)}) {
        // Set before the window is built, because the button is checked without FormShow: the
        // permission has already been applied when the constructor returns.
        glowny::ZezwoleniaListy = zez;
        TORaportyOkresoweKonf w(nullptr, folder);
        EXPECT_EQ(w.Button4->isEnabled(), bool(zez & 256)) << zez;
        EXPECT_TRUE(w.Button2->isEnabled());
    }
}

TEST_F(RaportyOkresoweKonfTest, BothFrequencyBitsShowOnceAMonth)
{
    {
        TOBXML_OpcjeExpImp t(nullptr, folder);
        // The value is 1 + 512 + 1024 = 1537: the monthly mode with both frequency bits at once.
        // The window has to settle on one button, and once a month wins over the weekly 1024.
        zestaw(t, QStringLiteral("RaportyOkresowe_002"))->I[2] = 1 | 512 | 1024;
        t.Zapisz();
    }
    auto w = okno();
    ASSERT_NE(w->Zestawy().Wybrany, nullptr);
    EXPECT_TRUE(w->rbMies->isChecked());
    EXPECT_TRUE(w->rbRazNaMiesiac->isChecked());
    EXPECT_FALSE(w->rbRazNaTydzien->isChecked());
    EXPECT_TRUE(w->eOpozWys->isEnabled());
    EXPECT_FALSE(w->rbOstatniaDoba->isEnabled());
}

TEST_F(RaportyOkresoweKonfTest, DeletingTheChosenSetWritesNothingIntoIt)
{
    {
        TOBXML_OpcjeExpImp t(nullptr, folder);
        // The numbers 001 and 003 leave a gap, so row 1 of the list is not set number 1 or 2; a
        // row must be mapped to its record through the list.
        zestaw(t, QStringLiteral("RaportyOkresowe_001"))->S_PS = QStringLiteral("pierwszy");
        zestaw(t, QStringLiteral("RaportyOkresowe_003"))->S_PS = QStringLiteral("trzeci");
        t.Zapisz();
    }
    auto w = okno();
    ASSERT_EQ(w->Ekran->count(), 2);
    w->Ekran->setCurrentRow(1);
    EXPECT_EQ(w->eNazwaRP->text(), QStringLiteral("trzeci"));
    // An edit that has not been applied. On deletion the selection moves to the remaining set, and
    // the typed text must not be written into that one or into the deleted one.
    w->eNazwaRP->setText(QStringLiteral("zmieniony"));
    ui->queueYesNo(true);
    w->Button3->click();
    ASSERT_EQ(w->Ekran->count(), 1);
    EXPECT_EQ(w->Ekran->currentRow(), 0);
    EXPECT_EQ(w->eNazwaRP->text(), QStringLiteral("pierwszy"));
    auto t = plik();
    EXPECT_FALSE(t->ZnajdzOpcje(QStringLiteral("RaportyOkresowe_003"), kGuiKonto));
    EXPECT_EQ(t->ZnajdzOpcje(QStringLiteral("RaportyOkresowe_001"), kGuiKonto)->S_PS,
              QStringLiteral("pierwszy"));
    // Looks at the whole table and not at one name, so the text is also found if it landed in an
    // unexpected record.
    for (const auto &r : t->Rekordy)
        EXPECT_NE(r->S_PS, QStringLiteral("zmieniony"));

    // "Nie": nothing happens
    ui->queueYesNo(false);
    w->Button3->click();
    EXPECT_EQ(w->Ekran->count(), 1);
}

TEST_F(RaportyOkresoweKonfTest, RowsInTheColoursOfTheirSynchronisation)
{
    struct Stan
    {
        std::int32_t xid;
        double xdata, xmod;
    };
    // One case without a positive XID, then the three relations of XDATA to XMODDATA: later,
    // earlier and equal.
    const Stan stany[]
            = {{-1, 0, 46000}, {10, 46001, 46000}, {11, 46000, 46001}, {12, 46000, 46000}};
    {
        TOBXML_OpcjeExpImp t(nullptr, folder);
        int n = 0;
        for (const Stan &s : stany) {
            // The names run from 001 to 004 in the order of the cases, which gives four separate
            // records and so four rows to compare.
            TRekBXML_OpcjeExpImp *r = zestaw(t, QStringLiteral("RaportyOkresowe_00%1").arg(++n));
            r->XID = s.xid;
            r->XDATA = s.xdata;
            r->XMODDATA = s.xmod;
        }
        t.Zapisz();
    }
    auto w = okno();
    // The rows need a laid out, visible list before they have rectangles and can be painted.
    w->resize(900, 600);
    w->show();
    ASSERT_EQ(w->Ekran->count(), 4);
    // The viewport is grabbed and not the whole list, because visualItemRect answers in viewport
    // coordinates; a frame would shift the pixels.
    const QImage obraz = w->Ekran->viewport()->grab().toImage();
    for (int i = 0; i < 4; ++i) {
        const QRect r = w->Ekran->visualItemRect(w->Ekran->item(i));
        // Close to the right edge at half height the row shows its background, away from the short
        // name at the left.
        const QColor c = obraz.pixelColor(r.right() - 4, r.center().y());
        // The expected colour comes from KolorSynchronizacji, so this checks that a row is painted
        // with the colour of its own record and does not fix the colours themselves.
        EXPECT_EQ(c, velmo::toQColor(KolorSynchronizacji(*w->Zestawy().Lista()[size_t(i)]))) << i;
    }
    w->close();
}

TEST_F(RaportyOkresoweKonfTest, ChosenVehiclesStoredAtOnceAndWhatWasTypedKept)
{
    auto w = okno();
    w->Button2->click();
    std::vector<std::int32_t> oznaczone;
    w->WybierzPojazdy = [&](const std::vector<std::int32_t> &ids) {
        oznaczone = ids;
        // Id 99 belongs to no vehicle and is left out without a message. The others are stored as
        // serial numbers in the order chosen, so 3, 1 becomes "5003,5001".
        return std::optional<std::vector<std::int32_t>>({3, 1, 99});
    };
    // Typed but not applied: storing the vehicles at once must not reload the editors and lose
    // this text.
    w->eNazwaRP->setText(QStringLiteral("w trakcie"));
    w->Button1->click();
    EXPECT_TRUE(oznaczone.empty());
    EXPECT_EQ(w->Zestawy().Wybrany->S[5], QStringLiteral("5003,5001"));
    ASSERT_EQ(w->ePojazdy->count(), 2);
    EXPECT_EQ(w->ePojazdy->item(0)->text(), QStringLiteral("Auto 3"));
    EXPECT_EQ(w->eNazwaRP->text(), QStringLiteral("w trakcie"));

    // opened again with the set's vehicles marked; a cancelled choice changes nothing
    w->WybierzPojazdy = [&](const std::vector<std::int32_t> &ids) {
        oznaczone = ids;
        return std::optional<std::vector<std::int32_t>>();
    };
    w->Button1->click();
    // The stored serial numbers are turned back into ids for the picker, in the same order.
    EXPECT_EQ(oznaczone, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(w->Zestawy().Wybrany->S[5], QStringLiteral("5003,5001"));
    // an empty confirmed choice: every vehicle
    w->WybierzPojazdy = [](const std::vector<std::int32_t> &) {
        return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{});
    };
    w->Button1->click();
    EXPECT_TRUE(w->Zestawy().Wybrany->S[5].isEmpty());
    EXPECT_EQ(w->ePojazdy->count(), 0);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(RaportyOkresoweKonfTest, AddressesSuggestedOnceSortedAndThoseThatDoNotFitTold)
{
    {
        TOBXML_OpcjeExpImp t(nullptr, folder);
        zestaw(t, QStringLiteral("RaportyOkresowe_001"))->S[0]
                = QStringLiteral("zenon@x.pl;Anna@x.pl");
        zestaw(t, QStringLiteral("RaportyOkresowe_002"), 999)->S[0]
                = QStringLiteral("anna@x.pl;zenon@x.pl;;bartek@x.pl");
        zestaw(t, QStringLiteral("RaportyOkresowe_003"))->S[0] = QStringLiteral("Anna@x.pl");
        t.Zapisz();
    }
    auto w = okno();
    QStringList podane;
    QString podpis;
    w->PokazDialogAdresu = [&](TOWProwadzTekstCB &d) {
        podpis = d.windowTitle();
        podane.clear();
        for (int i = 0; i < d.Edit1->count(); ++i)
            podane.push_back(d.Edit1->itemText(i));
        d.Edit1->setEditText(QStringLiteral("nowy@x.pl"));
        d.Wynik = 1;
    };
    w->Button6->click();
    EXPECT_EQ(podpis, QStringLiteral("Podaj adres"));
    // The zenon address occurs in two sets and is suggested once, and the empty part between two
    // semicolons is skipped. "Anna" and "anna" stay separate because letter case counts.
    EXPECT_EQ(podane, (QStringList{QStringLiteral("Anna@x.pl"), QStringLiteral("anna@x.pl"),
                                   QStringLiteral("bartek@x.pl"), QStringLiteral("zenon@x.pl")}));
    // Two addresses came from the first set, which is the one chosen on opening, and the accepted
    // one is added at the end.
    ASSERT_EQ(w->eAdresy->count(), 3);
    EXPECT_EQ(w->eAdresy->item(2)->text(), QStringLiteral("nowy@x.pl"));
    w->PokazDialogAdresu = [](TOWProwadzTekstCB &d) {
        d.Edit1->setEditText(QStringLiteral("anulowany@x.pl"));
    };
    w->Button6->click();
    EXPECT_EQ(w->eAdresy->count(), 3);

    // 300 characters of addresses: those beyond 256 are named and leave the list
    const QString dlugi = QString(120, u'q') + QStringLiteral("@x.pl");
    w->eAdresy->addItem(dlugi);
    // With one separator between addresses the first three take 10 + 1 + 9 + 1 + 9 = 30
    // characters, the fourth brings 156 and this one would bring 283, over the limit of 256.
    w->eAdresy->addItem(QStringLiteral("r") + dlugi);
    w->bZast->click();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].contains(QStringLiteral("r") + dlugi));
    // The refused address contains the accepted one as its ending, so a plain search would find
    // it. The line break in front limits the search to a line that begins with the accepted
    // address.
    EXPECT_FALSE(ui->messages()[0].contains(u'\n' + dlugi));
    EXPECT_EQ(w->eAdresy->count(), 4);
    auto t = plik();
    EXPECT_EQ(RozbierzAdresy(*t->ZnajdzOpcje(QStringLiteral("RaportyOkresowe_001"), kGuiKonto)),
              (QStringList{QStringLiteral("zenon@x.pl"), QStringLiteral("Anna@x.pl"),
                           QStringLiteral("nowy@x.pl"), dlugi}));
    // The refused address has left the list, so the second press has nothing to report.
    w->bZast->click();
    EXPECT_EQ(ui->messages().size(), 1); // told once

    // "Usuń" after Yes: the selected address
    w->eAdresy->setCurrentRow(0);
    ui->queueYesNo(true);
    w->Button8->click();
    EXPECT_EQ(w->eAdresy->item(0)->text(), QStringLiteral("Anna@x.pl"));
}

TEST_F(RaportyOkresoweKonfTest, FooterOf600CharactersKeeps512AndTellsIt)
{
    {
        TOBXML_OpcjeExpImp t(nullptr, folder);
        // The set has no footer record yet, so the dialog must open with an empty text.
        zestaw(t, QStringLiteral("RaportyOkresowe_007"));
        t.Zapisz();
    }
    auto w = okno();
    QString pokazany;
    QString podpis;
    w->PokazDialogStopki = [&](TORaportyOkresoweKonf_TrescDlaKierowcy &d) {
        podpis = d.windowTitle();
        pokazany = d.Tresc();
        // The text has 8 + 592 = 600 characters. It is read back as 8 + 503 = 511, so 89 of the
        // letters are cut from the end.
        d.Memo1->setPlainText(QStringLiteral("Linia 1\n") + QString(592, u'z'));
        d.Wynik = 1;
    };
    w->Button5->click();
    EXPECT_EQ(podpis, QStringLiteral("Treść na dole dokumentu"));
    EXPECT_TRUE(pokazany.isEmpty());
    ASSERT_EQ(ui->messages().size(), 1);
    auto t = plik();
    const TRekBXML_OpcjeExpImp *p
            = t->ZnajdzOpcje(QStringLiteral("RaportyOkr_Par1_007"), kGuiKonto);
    ASSERT_TRUE(p);
    EXPECT_EQ(TrescStopki(*p), QStringLiteral("Linia 1\n") + QString(503, u'z'));

    // shown again decoded; "Anuluj" keeps it
    w->PokazDialogStopki = [&](TORaportyOkresoweKonf_TrescDlaKierowcy &d) {
        pokazany = d.Tresc();
        d.Memo1->setPlainText(QStringLiteral("inny"));
    };
    w->Button5->click();
    EXPECT_EQ(pokazany, QStringLiteral("Linia 1\n") + QString(503, u'z'));
    // The table returned by plik is a temporary that lives to the end of this statement, long
    // enough for the record to be read.
    EXPECT_EQ(TrescStopki(*plik()->ZnajdzOpcje(QStringLiteral("RaportyOkr_Par1_007"), kGuiKonto)),
              pokazany);
}

TEST(TOWProwadzTekstCBTest, ResultOnlyAfterOk)
{
    TOWProwadzTekstCB d;
    // A stale acceptance is planted first, so the zero after show proves that opening the dialog
    // clears it. Without that a dialog used twice could report the previous OK.
    d.Wynik = 1;
    d.show();
    EXPECT_EQ(d.Wynik, 0);
    d.Edit1->setEditText(QStringLiteral("x@y.pl"));
    d.bOK->click();
    EXPECT_EQ(d.Wynik, 1);
    EXPECT_EQ(d.Tekst(), QStringLiteral("x@y.pl"));
    d.show();
    // The second show already reset the 1 left by OK, and cancelling keeps it at zero while hiding
    // the dialog.
    d.bAnuluj->click();
    EXPECT_EQ(d.Wynik, 0);
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace velmo::raportyokresowe
