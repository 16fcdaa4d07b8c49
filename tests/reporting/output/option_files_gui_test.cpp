// The option dialogs of the trips report and the small reports offscreen, the file template
// window and the note window: what each close leaves, the enabling rules, failed writes.
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"
#include "reporting/ui/routeplans/PlanyTrasRP_Opcje.h"
#include "reporting/ui/statistics/EV_RStat_Opcje.h"
#include "reporting/ui/trips/EV_Przej_Opcje.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "shell/WhenModal.h"
#include "shell/ui/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// Runs the option windows through their real modal loop: a callback armed with whenModalOpens
// clicks and checks while exec() blocks, and has to close the window so that exec() returns. The
// callback must therefore be armed before exec(). Afterwards the tests read the same dialog object
// again, because its controls and record after the close are what a report works with. Where files
// matter, a TempProgramFolder comes first, and a second opening or a second object then shows what
// reached the disk. Failed writes are provoked with a directory that bears the file's name.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(TripsOptionsDialog, AllAndNothingTheEnablingAndEveryCloseReloads)
{
    // Declared before the dialog, so the folder is in place before the dialog can read anything
    // and is destroyed after it.
    TempProgramFolder dir;
    TOEV_Przej_Opcje d;
    // isVisibleTo() asks whether the box would show if the dialog were open. isVisible() is false
    // for every child of a closed window and would prove nothing here.
    EXPECT_FALSE(d.Przelaczniki.value(s("cbScalajPostojeZatrzymania"))->isVisibleTo(&d));
    whenModalOpens<TOEV_Przej_Opcje>([](TOEV_Przej_Opcje *w) {
        EXPECT_EQ(w->Zaakceptowano(), 0);
        EXPECT_TRUE(w->bUstal->isEnabled()); // always
        // Both boxes get the state opposite to what a button would force: ticked before "nothing",
        // cleared before "all". That way the later checks can tell "left alone" from "set".
        w->Przelaczniki.value(s("cbBrakJazd"))->setChecked(true);
        w->Przelaczniki.value(s("cbSluzbPryw"))->setChecked(false);
        QTest::mouseClick(w->bNic, Qt::LeftButton);
        for (const char *n : {"cbJazdaPostoj", "cbAktKier", "cbLiniaIn7", "cbRq1Sluzb",
                              "cbScalajPostojeZatrzymania", "cbDniTygodnia"})
            EXPECT_FALSE(w->Przelaczniki.value(s(n))->isChecked()) << n;
        EXPECT_TRUE(w->Przelaczniki.value(s("cbBrakJazd"))->isChecked());
        EXPECT_TRUE(w->Przelaczniki.value(s("cbNd"))->isChecked()); // outside "Analizuj: "
        EXPECT_TRUE(w->Przelaczniki.value(s("cbAutoAdres"))->isChecked());
        // Clearing the boxes by button also runs the enabling rule: with cbJazdaPostoj off, the
        // boxes that depend on it are greyed.
        EXPECT_FALSE(w->Przelaczniki.value(s("cbZatrzymanie"))->isEnabled());
        EXPECT_FALSE(w->Przelaczniki.value(s("cbScalajPostojeZatrzymania"))->isEnabled());
        w->Przelaczniki.value(s("cbBrakJazd"))->setChecked(false);
        QTest::mouseClick(w->bWszystko, Qt::LeftButton);
        EXPECT_TRUE(w->Przelaczniki.value(s("cbFakTank"))->isChecked());
        EXPECT_TRUE(w->Przelaczniki.value(s("cbPomiaryOkresowe"))->isChecked());
        EXPECT_FALSE(w->Przelaczniki.value(s("cbBrakJazd"))->isChecked()); // left as it was
        EXPECT_FALSE(w->Przelaczniki.value(s("cbSluzbPryw"))->isChecked());
        EXPECT_TRUE(w->Przelaczniki.value(s("cbZatrzymanie"))->isEnabled());
        w->close(); // the close box: nothing is kept
    });
    d.exec();
    // No file was written, so the load after the close finds none and the defaults return:
    // cbFakTank, ticked by bWszystko, is off again and cbSluzbPryw is on again.
    EXPECT_FALSE(dir.exists(s("evrprzej.bic")));
    EXPECT_FALSE(d.Przelaczniki.value(s("cbFakTank"))->isChecked());
    EXPECT_TRUE(d.Przelaczniki.value(s("cbSluzbPryw"))->isChecked());

    whenModalOpens<TOEV_Przej_Opcje>([](TOEV_Przej_Opcje *w) {
        // "abc" is no number, so the save stores 500, and the load after the close puts 500 into
        // the field. The activity text below is free text and comes back as typed.
        w->Pola.value(s("eProgPromienia"))->setText(s("abc"));
        w->Pola.value(s("eOkresySPSluzb"))->setText(s("Start"));
        w->Radia.value(s("rbLKM1"))->setChecked(true);
        // Cleared alone this time, without bNic, so the greyed cbZatrzymanie after the close shows
        // that the enabling is worked out again from the loaded values.
        w->Przelaczniki.value(s("cbJazdaPostoj"))->setChecked(false);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano(), 1);
    EXPECT_EQ(d.Pola.value(s("eProgPromienia"))->text(), s("500"));
    EXPECT_EQ(d.Pola.value(s("eOkresySPSluzb"))->text(), s("Start"));
    // The dialog's accessor and its record must agree; rbLKM1 gives source 1, while the default is
    // 2.
    EXPECT_EQ(d.ZrodloLicznika(), 1);
    EXPECT_EQ(d.Rekord().zrodloLicznika(), 1);
    EXPECT_FALSE(d.Przelaczniki.value(s("cbZatrzymanie"))->isEnabled());
    EXPECT_EQ(dir.read(s("evrprzej.bic")).size(), 76);
}

TEST(TripsOptionsDialog, ATemplateWithSeveralVehiclesTicksItAgain)
{
    TempProgramFolder dir;
    TOEV_Przej_Opcje d;
    // Changes the controls alone. Nothing is saved to the option file, so the template is the one
    // place that remembers this tick.
    d.Przelaczniki.value(s("cbWielePojazdow"))->setChecked(true);
    d.Przelaczniki.value(s("cbPN"))->setChecked(false);
    velmo::OptionTemplates t;
    // Creates the template and makes it the current one. ZapiszDoSzablonu() writes into the
    // current template, so this has to come first.
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportPrzejazdow, s("kilka"));
    d.ZapiszDoSzablonu(t);
    // Goes back to the defaults in between; otherwise the tick checked after the template is
    // applied could simply be left over.
    d.Wczytaj();
    EXPECT_FALSE(d.Przelaczniki.value(s("cbWielePojazdow"))->isChecked());
    // The reload ticked cbPN again. Clearing it once more makes the controls differ from the
    // defaults, so day 1 staying off shows that a template is laid over the current controls and
    // not over fresh defaults.
    d.Przelaczniki.value(s("cbPN"))->setChecked(false);
    d.WczytajZSzablonu(t);
    EXPECT_TRUE(d.Przelaczniki.value(s("cbWielePojazdow"))->isChecked());
    EXPECT_TRUE(d.Rekord().przelacznik(TRekOpcjePrzej::WielePojazdow));
    EXPECT_FALSE(d.Rekord().dzienTygodnia(1)); // the day as the controls had it, not the template's
}

TEST(TripsOptionsDialog, MinimumStaysConfirmedInOneDialogAppearInTheOther)
{
    TempProgramFolder dir;
    // Both dialogs exist before anything is saved, so each starts with its own empty list. They
    // share entries through the file and not through memory.
    TOEV_ROgol_Opcje ogol;
    TOEV_Przej_Opcje przej;
    // The hook receives the dialog's own list and edits it in place, so the test needs no editing
    // window. The entry has 21 as its first number and 40 minutes.
    ogol.edytujMinCzasy = [](TRekListaIndeks<TRekMinCzasObszaru> &list) {
        list.utworz(TRekMinCzasObszaru{21, 40, QString()});
    };
    // Changes the list in memory; the OK click below is what writes it to disk.
    ogol.EdytujMinCzasy();
    whenModalOpens<TOEV_ROgol_Opcje>(
            [](TOEV_ROgol_Opcje *w) { QTest::mouseClick(w->bOK, Qt::LeftButton); });
    ogol.exec();
    // The other dialog loaded before the save and still holds its own, empty list.
    EXPECT_TRUE(przej.Opcje.MinCzasy.pusta());
    whenModalOpens<TOEV_Przej_Opcje>([](TOEV_Przej_Opcje *w) { w->close(); });
    przej.exec(); // the close loads again
    ASSERT_EQ(przej.Opcje.MinCzasy.liczba(), 1);
    EXPECT_EQ(przej.Opcje.MinCzasy[0]->Minuty, 40);

    // merged by "Ustal" and then cancelled: discarded
    przej.edytujMinCzasy = [](TRekListaIndeks<TRekMinCzasObszaru> &list) {
        // Empties the list in memory while the file still has the one entry, so the entry coming
        // back after the cancel must have been read from disk.
        list.oproznij();
    };
    przej.EdytujMinCzasy();
    whenModalOpens<TOEV_Przej_Opcje>(
            [](TOEV_Przej_Opcje *w) { QTest::mouseClick(w->bAnuluj, Qt::LeftButton); });
    przej.exec();
    EXPECT_EQ(przej.Opcje.MinCzasy.liczba(), 1);
}

TEST(TripsOptionsDialog, AFailedWriteIsToldAndTheDialogCloses)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // A directory with the file's name makes opening it for writing fail, without depending on
    // access rights.
    ASSERT_TRUE(QDir().mkpath(dir.file(s("evrprzej.bic"))));
    TOEV_Przej_Opcje d;
    whenModalOpens<TOEV_Przej_Opcje>(
            [](TOEV_Przej_Opcje *w) { QTest::mouseClick(w->bOK, Qt::LeftButton); });
    d.exec();
    // Exactly one message, naming the file. The failed write does not take back the acceptance
    // checked below.
    ASSERT_EQ(ui->callsOf(s("message")).size(), 1);
    EXPECT_TRUE(ui->callsOf(s("message")).first().text.contains(s("evrprzej.bic")));
    EXPECT_EQ(d.Zaakceptowano(), 1);
}

TEST(StatisticsOptionsDialog, TheCloseBoxKeepsTheBoxesAndAnulujRestoresAllFour)
{
    TempProgramFolder dir;
    TOEV_RStat_Opcje d;
    // Moves all four controls away from what the record holds (90, 3 and two cleared boxes), so
    // each one shows whether a close restored it.
    auto edit = [](TOEV_RStat_Opcje *w) {
        w->Pola.value(s("ePRC"))->setText(s("40"));
        w->Pola.value(s("ePrcErrorSpal"))->setText(s("9"));
        w->Przelaczniki.value(s("cbSumyKier"))->setChecked(true);
        w->Przelaczniki.value(s("cbWyswPodsOkr"))->setChecked(true);
    };
    whenModalOpens<TOEV_RStat_Opcje>([edit](TOEV_RStat_Opcje *w) {
        edit(w);
        // Unlike the trips dialog, this one does not load again on the close box: the ticks stay
        // in the controls while the record keeps its numbers.
        w->close();
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano(), 0);
    EXPECT_TRUE(d.Przelaczniki.value(s("cbSumyKier"))->isChecked()); // what the report reads
    EXPECT_TRUE(d.Przelaczniki.value(s("cbWyswPodsOkr"))->isChecked());
    EXPECT_EQ(d.Rekord().liczba(TRekOpcjeRStat::PRC), 90); // the values of the record stay
    EXPECT_EQ(d.Rekord().liczba(TRekOpcjeRStat::PrcErrorSpal), 3);

    // The boxes are still ticked from the previous close. Finding them cleared after the cancel
    // shows that they are restored from the record and not from their state at opening.
    whenModalOpens<TOEV_RStat_Opcje>([edit](TOEV_RStat_Opcje *w) {
        edit(w);
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    d.exec();
    EXPECT_FALSE(d.Przelaczniki.value(s("cbSumyKier"))->isChecked());
    EXPECT_FALSE(d.Przelaczniki.value(s("cbWyswPodsOkr"))->isChecked());
    EXPECT_EQ(d.Pola.value(s("ePRC"))->text(), s("90"));
    EXPECT_EQ(d.Pola.value(s("ePrcErrorSpal"))->text(), s("3"));

    whenModalOpens<TOEV_RStat_Opcje>([](TOEV_RStat_Opcje *w) {
        // Above the upper limit: 150 is stored as 100, and the field shows the limited value too.
        w->Pola.value(s("ePRC"))->setText(s("150"));
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano(), 1);
    EXPECT_EQ(d.Pola.value(s("ePRC"))->text(), s("100"));
    EXPECT_EQ(d.Rekord().liczba(TRekOpcjeRStat::PRC), 100);
}

TEST(SmallOptionDialogs, AreaVisitsReloadOnEveryCloseAndWorkingTimeEnablesInput4)
{
    TempProgramFolder dir;
    TOEV_RpOdwiedzinObs_Opcje a;
    whenModalOpens<TOEV_RpOdwiedzinObs_Opcje>([](TOEV_RpOdwiedzinObs_Opcje *w) {
        EXPECT_EQ(w->focusWidget(), w->Pola.value(s("eMinObsT")));
        // The value must reach the record after the close. Zapisz() of the options class leaves
        // its record as it was, so reading 30 below depends on the dialog loading again.
        w->Pola.value(s("eMinObsT"))->setText(s("30"));
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    a.exec();
    EXPECT_EQ(a.Rekord().liczba(TRekOpcjeOdwObs::MinObsT), 30);
    whenModalOpens<TOEV_RpOdwiedzinObs_Opcje>([](TOEV_RpOdwiedzinObs_Opcje *w) {
        // Cancel writes nothing, so the load after the close brings back 30 from the file and the
        // typed 99 is lost.
        w->Pola.value(s("eMinObsT"))->setText(s("99"));
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    a.exec();
    EXPECT_EQ(a.Pola.value(s("eMinObsT"))->text(), s("30"));

    TOEV_RTar_Opcje t;
    whenModalOpens<TOEV_RTar_Opcje>([](TOEV_RTar_Opcje *w) {
        EXPECT_FALSE(w->lWe4->isEnabled());
        EXPECT_FALSE(w->Radia.value(s("rbWe4SluzbStan2"))->isEnabled());
        // A real click and not setChecked(), which in Qt emits toggled() but not clicked(). The
        // click covers handlers connected to either signal.
        QTest::mouseClick(w->Przelaczniki.value(s("cbWe4SluzbPryw")), Qt::LeftButton);
        EXPECT_TRUE(w->lWe4->isEnabled());
        EXPECT_TRUE(w->Radia.value(s("rbWe4SluzbStan"))->isEnabled());
        w->Radia.value(s("rbWe4SluzbStan2"))->setChecked(true);
        // Not a number, so 5 is saved. This differs from the value without any file, which is 0.
        w->Pola.value(s("eMinT"))->setText(s("xx"));
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    t.exec();
    EXPECT_EQ(t.Zaakceptowano(), 1);
    EXPECT_EQ(t.Pola.value(s("eMinT"))->text(), s("5"));
    EXPECT_TRUE(t.Radia.value(s("rbWe4SluzbStan2"))->isChecked());
    // Saving also writes the list file. With an empty list it is still created, with no bytes in
    // it.
    EXPECT_TRUE(dir.exists(s("evrtar_pojmtd.bic")));
    EXPECT_TRUE(dir.read(s("evrtar_pojmtd.bic")).isEmpty());
    whenModalOpens<TOEV_RTar_Opcje>([](TOEV_RTar_Opcje *w) {
        EXPECT_TRUE(w->lWe4->isEnabled()); // from the saved box
        // Dropped by the close box: the dialog loads again and the saved file has this box
        // cleared.
        w->Przelaczniki.value(s("cbCzasGodz"))->setChecked(true);
        w->close();
    });
    t.exec();
    EXPECT_FALSE(t.Przelaczniki.value(s("cbCzasGodz"))->isChecked());
}

TEST(SmallOptionDialogs, RoutePlansEnableTheBoxesAndAFailedWriteOnlyBeeps)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // Four zero bytes are a valid file in which neither radio byte is set, so the dialog opens
    // with no radio button chosen.
    dir.write(s("PlanyTrasRP.bic"), QByteArray(4, '\0'));
    TOPlanyTrasRP_Opcje d;
    whenModalOpens<TOPlanyTrasRP_Opcje>([](TOPlanyTrasRP_Opcje *w) {
        EXPECT_FALSE(w->Radia.value(s("rbKolejnosc"))->isChecked());
        EXPECT_FALSE(w->Radia.value(s("rbBrakKolej"))->isChecked());
        EXPECT_FALSE(w->Przelaczniki.value(s("cbPrzejazdy"))->isEnabled());
        // The two boxes below can be used while rbBrakKolej is chosen; going to rbKolejnosc greys
        // them again.
        QTest::mouseClick(w->Radia.value(s("rbBrakKolej")), Qt::LeftButton);
        EXPECT_TRUE(w->Przelaczniki.value(s("cbPrzejazdy"))->isEnabled());
        EXPECT_TRUE(w->Przelaczniki.value(s("cbTylkoNiewykonane"))->isEnabled());
        w->Przelaczniki.value(s("cbPrzejazdy"))->setChecked(true);
        QTest::mouseClick(w->Radia.value(s("rbKolejnosc")), Qt::LeftButton);
        EXPECT_FALSE(w->Przelaczniki.value(s("cbPrzejazdy"))->isEnabled());
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano, 0);
    // Back to "neither chosen" although a button was clicked meanwhile. In an exclusive Qt group
    // setChecked(false) does not untick the chosen button, which makes this state easy to lose.
    EXPECT_FALSE(d.Radia.value(s("rbKolejnosc"))->isChecked()); // loaded again
    EXPECT_FALSE(d.Przelaczniki.value(s("cbPrzejazdy"))->isChecked());

    // The file has to go first, because mkpath() cannot create a directory where a file of that
    // name exists.
    QFile::remove(dir.file(s("PlanyTrasRP.bic")));
    ASSERT_TRUE(QDir().mkpath(dir.file(s("PlanyTrasRP.bic"))));
    whenModalOpens<TOPlanyTrasRP_Opcje>([](TOPlanyTrasRP_Opcje *w) {
        QTest::mouseClick(w->Radia.value(s("rbBrakKolej")), Qt::LeftButton);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano, 1);
    // One beep and no message window, unlike the trips dialog, which names the file. The choice
    // now exists in the controls alone.
    EXPECT_EQ(ui->callsOf(s("beep")).size(), 1);
    EXPECT_TRUE(ui->callsOf(s("message")).isEmpty());
    EXPECT_TRUE(d.Radia.value(s("rbBrakKolej"))->isChecked()); // the report reads the controls
}

TEST(SmallOptionDialogs, TheDetailedReportNeverShowsCheckBox1)
{
    TORaportSzczegolowy_Opcje d;
    EXPECT_TRUE(d.cbPominBlednePoz->isChecked());
    EXPECT_FALSE(d.cbDaneZCzuwania->isChecked());
    EXPECT_FALSE(d.cbKazdeZdarzenie->isChecked());
    EXPECT_TRUE(d.cbFiltrEkran->isChecked());
    whenModalOpens<TORaportSzczegolowy_Opcje>([](TORaportSzczegolowy_Opcje *w) {
        // The window is open at this point, so a false isVisible() means that the box itself is
        // hidden and not just its parent.
        EXPECT_FALSE(w->CheckBox1->isVisible());
        EXPECT_FALSE(w->CheckBox1->isEnabled());
        EXPECT_FALSE(w->CheckBox1->isChecked());
        w->cbKazdeZdarzenie->setChecked(true);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_TRUE(d.cbKazdeZdarzenie->isChecked()); // kept by the window itself
    EXPECT_FALSE(d.CheckBox1->isVisible());
    // findChild() searches by object name and gives a null pointer when nothing matches, so this
    // states that the window has no child button named bAnuluj.
    EXPECT_FALSE(d.findChild<QPushButton *>(s("bAnuluj")));
}

TEST(FileTemplateWindow, NewEntriesAndTheIndexWrittenWhenFreed)
{
    TempProgramFolder dir;
    const QString folder = dir.file(s("Rolnicze"));
    {
        // The inner block ends this object's life before the index is read, since the index is
        // written when the window is destroyed.
        TOSzablonyOpcjiExt w;
        w.UstawKatalog(folder);
        w.UstawRozszerzenie(s("txt"));
        w.UstawKatalogPredefiniowanych(QString());
        // Mode 1 allows new entries. The second window below leaves the mode alone and gets read
        // mode, where bNowy is disabled.
        w.Tryb = 1;
        // Supplies the name of the new entry in place of a question to the user.
        w.zapytajONazwe = [] {
            return std::optional<QString>(s("Żniwa"));
        };
        whenModalOpens<TOSzablonyOpcjiExt>([](TOSzablonyOpcjiExt *x) {
            EXPECT_TRUE(x->bNowy->isEnabled());
            QTest::mouseClick(x->bNowy, Qt::LeftButton);
            ASSERT_EQ(x->ListBox1->count(), 1);
            EXPECT_EQ(x->ListBox1->currentItem()->text(), s("Żniwa"));
            // Cancel sets Wynik to 0 but does not take back the new entry: it is still in the
            // index written afterwards.
            QTest::mouseClick(x->bAnuluj, Qt::LeftButton);
        });
        w.exec();
        EXPECT_EQ(w.Wynik, 0);
    }
    // Lines end with CR LF and the name is stored in Windows-1250, where Ż is the byte 0xAF. The
    // file name of the entry follows its name.
    EXPECT_EQ(dir.read(s("Rolnicze/szablony.txt")),
              QByteArray("1\r\n1\r\n\xAFniwa\r\nszablon_1.txt\r\n"));

    TOSzablonyOpcjiExt r;
    r.UstawKatalog(folder);
    whenModalOpens<TOSzablonyOpcjiExt>([](TOSzablonyOpcjiExt *x) {
        EXPECT_FALSE(x->bNowy->isEnabled()); // read mode
        // Called directly, because a click cannot reach the disabled button. The handler itself
        // must refuse in read mode, so the count stays 1.
        x->NowyClick();
        EXPECT_EQ(x->ListBox1->count(), 1);
        x->ListBox1->setCurrentRow(0);
        QTest::mouseClick(x->bOK, Qt::LeftButton);
    });
    r.exec();
    EXPECT_EQ(r.Wynik, 1);
    // The index lies in the folder itself, while the path of a chosen template goes through its
    // "szablony" subfolder.
    EXPECT_EQ(r.PlikWybranegoSzablonu(), folder + s("/szablony/szablon_1.txt"));
}

TEST(NoteWindow, OffersTheTextsOfTheKindTakesColoursAndEnterConfirms)
{
    TempProgramFolder dir;
    TOCacheUwag notes;
    // The first argument is the kind of report. Two notes have kind 2 and one has kind 4, so a
    // window set to kind 2 offers two texts and leaves out "inna".
    notes.ZapiszUwage(2, 1, 45000.5, 0, s("Rozładunek"), 0, 0);
    notes.ZapiszUwage(2, 1, 45000.6, 0, s("awaria"), 0, 0);
    notes.ZapiszUwage(4, 1, 45000.5, 0, s("inna"), 0, 0);
    TOWprowadzUwage w;
    w.RodzajRaportu = 2;
    // Set before the window opens; filling the list of offered texts must not replace it.
    w.UstawTekst(s("Moja"));
    // Takes the place of the colour window. It is handed the present background, white at first,
    // and its result becomes the new one.
    w.wybierzKolor = [](velmo::TColor current) {
        EXPECT_EQ(current, velmo::kKolorBialy);
        return std::optional<velmo::TColor>(velmo::kolorRGB(200, 10, 10));
    };
    whenModalOpens<TOWprowadzUwage>([](TOWprowadzUwage *x) {
        EXPECT_EQ(x->Wynik, 0);
        ASSERT_EQ(x->cbTekst->count(), 2);
        // "awaria" comes first although it was saved second and although capitals precede small
        // letters in plain code order.
        EXPECT_EQ(x->cbTekst->itemText(0), s("awaria"));
        EXPECT_EQ(x->cbTekst->itemText(1), s("Rozładunek"));
        EXPECT_EQ(x->cbTekst->currentText(), s("Moja"));
        // An editable combo box and its line edit share the keyboard focus, so either of them may
        // be reported.
        EXPECT_TRUE(x->focusWidget() == x->cbTekst || x->focusWidget() == x->cbTekst->lineEdit());
        QTest::mouseClick(x->shpKolorTla, Qt::LeftButton);
        // The background is shown in the edit field at once, before the note is confirmed.
        EXPECT_EQ(x->cbTekst->lineEdit()->palette().color(QPalette::Base), QColor(200, 10, 10));
        x->cbTekst->lineEdit()->setText(s("Uwaga do postoju"));
        QTest::keyClick(x->cbTekst->lineEdit(), Qt::Key_Return);
    });
    w.exec();
    EXPECT_EQ(w.Wynik, 1);
    EXPECT_EQ(w.Tekst(), s("Uwaga do postoju"));
    EXPECT_EQ(w.KolorTla, velmo::kolorRGB(200, 10, 10));
    // Choosing a background leaves the text colour alone.
    EXPECT_EQ(w.KolorNapisu, velmo::kKolorCzarny);

    whenModalOpens<TOWprowadzUwage>(
            [](TOWprowadzUwage *x) { QTest::keyClick(x->cbTekst->lineEdit(), Qt::Key_Escape); });
    // The same object is opened again: Escape must give 0 and not leave the 1 of the previous
    // confirmation.
    w.exec();
    EXPECT_EQ(w.Wynik, 0);
}
