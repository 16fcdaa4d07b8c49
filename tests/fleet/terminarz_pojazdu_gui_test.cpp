// "Terminarz pojazdu" and "Termin dla pojazdu" offscreen: "Dodaj" without a vehicle, the dialog's
// checks and its three history files with the predefined descriptions, the grid's cells and
// colours, a local-only "Usuń" and the reminder module's reload flag after every change.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "fleet/ui/PowiadomienieTerminarza.h"
#include "fleet/ui/TerminarzPojazdu.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace velmo::terminarz;

namespace {

// The result of the encoding is not checked, so callers must pass dates and times that exist.
TDateTime tgDzien(int y, int m, int d, int h = 0, int min = 0)
{
    TDateTime t = 0;
    velmo::tryEncodeDateTime({y, m, d, h, min, 0, 0}, t);
    return t;
}

// Returns the items in the order of the list, so a comparison also checks the sorting.
QStringList tgElementy(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

class TerminarzOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The windows and tables below are made without a path, so the folder has to be set here,
        // before the first of them is built.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        // createCommandWindow finds the window by the name registered here.
        velmo::registerServiceScheduleWindow();
    }
    // The window with vehicle SN 5 and the range March..June 2024.
    void przygotuj(TOGrafikPojED &w)
    {
        // The fields of the logic are set directly, past the date controls, so nothing is filtered
        // anew until WypelnijListe is called at the end.
        w.Logika.SN = 5;
        w.Logika.NazwaPojazdu = QStringLiteral("WX 1234");
        w.Logika.Od = tgDzien(2024, 3, 1);
        w.Logika.Do = tgDzien(2024, 6, 1);
        w.WypelnijListe();
    }
    // Leaves the time blank, so entries made with it alone fall at 00:00 of the given day.
    static void wpisz(TOGrafikPojDod &d, const QString &opis, const QString &data)
    {
        d.eAkcja->setEditText(opis);
        d.eData->UstawDateTekst(data);
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
};

} // namespace

TEST_F(TerminarzOkno, WithoutAVehicleTheListIsEmptyAndDodajIsRefused)
{
    TOGrafikPojED w;
    bool pokazany = false;
    // Stands in for showing the dialog, so nothing waits for a user. The assignment both notes the
    // call and returns true, as if OK had been pressed.
    w.PokazDialog = [&](TOGrafikPojDod &) {
        return pokazany = true;
    };
    EXPECT_TRUE(w.Logika.Lista().empty());
    EXPECT_EQ(w.Siatka()->Model()->LiczbaWierszy(), 1); // the header and one empty row
    w.bDodajClick();
    EXPECT_FALSE(pokazany);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazd")});
    EXPECT_EQ(w.Logika.Tabela().LiczbaRekordow(), 0);
    // The refusal above is still recorded; without clearing it the check for no calls at all would
    // fail.
    ui->clear();
    w.bImportClick(); // nothing without a vehicle, not even the question
    EXPECT_TRUE(ui->calls().isEmpty());
    // the default range: first days of the months 180 days around today
    TDateTime od = 0, do_ = 0;
    // The expected range is worked out from today's date by the same function, so the test holds
    // on whatever day it runs.
    DomyslnyOkres(velmo::today(), od, do_);
    EXPECT_EQ(w.eOd->PobierzDate(), od);
    EXPECT_EQ(w.eDo->PobierzDate(), do_);
}

TEST_F(TerminarzOkno, TheDialogChecksAndKeepsItsHistoryFiles)
{
    // The files must be there before the dialog opens, since it fills its lists from them.
    dir.write(QStringLiteral("gpojnrtel.txt"), "+48 600 000 001\r\n");
    // \xb9 is the letter ą in code page 1250. The literal is split after it because the following
    // d is a hexadecimal digit and would be read as part of the escape.
    dir.write(QStringLiteral("TerminarzPojazdu.txt"), "Wymiana oleju\r\nprzegl\xb9"
                                                      "d\r\n");
    TOGrafikPojED w;
    przygotuj(w);
    int otwarcia = 0;
    // Plays the user within one opening of the dialog: OK is pressed three times, and the first
    // two attempts are refused and leave the result false.
    w.PokazDialog = [&](TOGrafikPojDod &d) {
        ++otwarcia;
        // The predefined descriptions join the list sorted without regard to case, so "przegląd"
        // comes before "Wymiana oleju" although a small p follows a capital W in the character
        // codes.
        EXPECT_EQ(tgElementy(d.eAkcja), (QStringList{"przegląd", "Wymiana oleju"}));
        EXPECT_EQ(d.eKosztR->currentText(), QStringLiteral("PLN"));
        d.bOKClick(); // empty
        EXPECT_FALSE(d.Wynik());
        d.eAkcja->setEditText(QStringLiteral("Przegląd"));
        d.bOKClick(); // no date
        EXPECT_FALSE(d.Wynik());
        d.eData->UstawDateTekst(QStringLiteral("24-05-20"));
        d.eCzasPowiad->setText(QStringLiteral("24"));
        d.cbPowiadSMS->setChecked(true);
        d.eSMSTel->setEditText(QStringLiteral("+48 600 000 001")); // listed already
        d.eMail->setEditText(QStringLiteral("serwis@firma.pl"));
        d.bOKClick();
        EXPECT_TRUE(d.Wynik());
        return d.Wynik();
    };
    w.bDodajClick();
    EXPECT_EQ(otwarcia, 1);
    // One message for each refused attempt; the description is checked before the date.
    EXPECT_EQ(ui->messages(),
              (QStringList{"Proszę wprowadzić opis akcji", "Proszę wprowadzić datę akcji"}));
    ASSERT_EQ(w.Logika.Lista().size(), 1u);
    const TRekBXML_GrafikPoj &r = *w.Logika.Lista()[0];
    EXPECT_EQ(r.DATA, tgDzien(2024, 5, 20)); // the blank time counts 00:00
    // The SMS box is ticked and the box for an SMS already sent is not, which gives 1.
    EXPECT_EQ(r.I_DS, 1);
    EXPECT_EQ(r.SN, 5);
    // "Przegląd" equals "przegląd" in upper case: the action list keeps one
    EXPECT_EQ(dir.read(QStringLiteral("gpojakcja.txt")), QByteArray("przegl\xb9"
                                                                    "d\r\nWymiana oleju\r\n"));
    // The number was in the file already, so it still holds one line; the mail address below is
    // new and starts its file.
    EXPECT_EQ(dir.read(QStringLiteral("gpojnrtel.txt")), QByteArray("+48 600 000 001\r\n"));
    EXPECT_EQ(dir.read(QStringLiteral("gpojmail.txt")), QByteArray("serwis@firma.pl\r\n"));
}

TEST_F(TerminarzOkno, CellsColoursAndAChangeThroughTheDialog)
{
    TOGrafikPojED w;
    przygotuj(w);
    w.PokazDialog = [](TOGrafikPojDod &d) {
        wpisz(d, QStringLiteral("Hamulce"), QStringLiteral("24-04-02"));
        d.eCzas->UstawCzasTekst(QStringLiteral("09:30"));
        d.eLicznikPowiad->setText(QStringLiteral("500"));
        d.cbPowiadMail->setChecked(true);
        d.cbPowiadomionoMail->setChecked(true);
        d.bOKClick();
        return d.Wynik();
    };
    w.bDodajClick();
    ASSERT_EQ(w.Logika.Lista().size(), 1u);
    // One cell object serves all the calls, each of them overwriting what is compared next.
    TKomorkaDruku k;
    w.Druk_PodajText_Ekran(0, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Termin"));
    EXPECT_EQ(k.Kolor, velmo::kKolorBialy);
    w.Druk_PodajText_Ekran(0, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("24-04-02 09:30"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(224, 252, 252)); // local only
    EXPECT_EQ(k.Rozmiar, 10);
    w.Druk_PodajText_Ekran(kKolumnaPowiadomienia, 1, k);
    // No hours were given, so that part is empty. The counter follows, then three spaces and the
    // letters: no S, as no SMS was asked for, and P for the mail.
    EXPECT_EQ(k.Tekst, QStringLiteral(" / 500km   P"));

    // The model counts data rows from 0, while the drawing function has the header in row 0, so
    // this is the entry drawn as row 1. bZmienClick works on the current row.
    w.Siatka()->setCurrentIndex(w.Siatka()->Model()->index(0, 0));
    // The second dialog first checks what was loaded from the record, then changes only the state
    // of execution.
    w.PokazDialog = [](TOGrafikPojDod &d) {
        EXPECT_EQ(d.eAkcja->currentText(), QStringLiteral("Hamulce"));
        EXPECT_EQ(d.eCzasPowiad->text(), QString()); // 0 stays empty
        EXPECT_TRUE(d.cbPowiadomionoMail->isChecked());
        d.cbWykonano->setChecked(true);
        d.bOKClick();
        return d.Wynik();
    };
    w.bZmienClick();
    w.Druk_PodajText_Ekran(5, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Wykonano"));
}

TEST_F(TerminarzOkno, UsunOfALocalEntryAsksOnlyTheConfirmationAndEveryChangeFlagsTheReminders)
{
    // Declared before the window, so it exists during each change and outlives the window that
    // sets its flag.
    TOGrafikPojPowiad powiadomienia;
    TOGrafikPojED w;
    przygotuj(w);
    w.PokazDialog = [](TOGrafikPojDod &d) {
        wpisz(d, QStringLiteral("Opony"), QStringLiteral("24-04-02"));
        d.bOKClick();
        return d.Wynik();
    };
    // Lowered before each action, so that a raised flag can only come from the click that follows.
    powiadomienia.Logika.DoPrzeladowania = false;
    w.bDodajClick();
    EXPECT_TRUE(powiadomienia.Logika.DoPrzeladowania);
    powiadomienia.Logika.DoPrzeladowania = false;
    w.Siatka()->setCurrentIndex(w.Siatka()->Model()->index(0, 0));
    // The answer has to be queued first, because the click asks its question and needs the reply
    // before it returns.
    ui->queueYesNo(true);
    w.bUsunClick();
    const auto pytania = ui->callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(pytania.size(), 1); // the confirmation, no server question
    EXPECT_TRUE(w.Logika.Lista().empty());
    EXPECT_EQ(w.Logika.Tabela().LiczbaRekordow(), 0);
    EXPECT_TRUE(powiadomienia.Logika.DoPrzeladowania);
}

TEST_F(TerminarzOkno, TheCommandMakesOneWindowAndPrzeladujReadsTheFile)
{
    QWidget *a = velmo::createCommandWindow(QStringLiteral("TOGrafikPojED"), nullptr);
    QWidget *b = velmo::createCommandWindow(QStringLiteral("TOGrafikPojED"), nullptr);
    ASSERT_NE(a, nullptr);
    // The second command returns the window that is already open instead of making another.
    EXPECT_EQ(a, b);
    auto *w = qobject_cast<TOGrafikPojED *>(a);
    ASSERT_NE(w, nullptr);
    przygotuj(*w);
    {
        // A table of its own writes the file while the window keeps its earlier contents in
        // memory. The entry has the window's vehicle and a date within March to June, so the
        // filter will let it through.
        TOBXML_GrafikPoj t;
        auto r = t.NowyRekord();
        r->SN = 5;
        r->XID = 12;
        r->DATA = tgDzien(2024, 4, 1);
        r->S_AK = QStringLiteral("z pliku");
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    EXPECT_TRUE(w->Logika.Lista().empty());
    w->Przeladuj();
    ASSERT_EQ(w->Logika.Lista().size(), 1u);
    EXPECT_EQ(w->Logika.Lista()[0]->S_AK, QStringLiteral("z pliku"));
    delete w;
    // Destroying the window must clear the global pointer, otherwise the next command would reach
    // for a deleted window.
    EXPECT_EQ(OGrafikPojED, nullptr);
}
