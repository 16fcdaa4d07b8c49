// The report option dialogs offscreen: what "OK", "Anuluj", the close box and "Domyślne" leave
// in the files and in the caller's data; the minimum stay editor; the template window.
#include "reporting/ui/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"
#include "reporting/ui/trips/EV_Przej_OpcjeKol.h"
#include "shell/WhenModal.h"
#include "shell/ui/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

// One dialog object is run twice, so the second run starts from what the first one stored. The
// first ends with "OK", the second with the close box, and the checks after each exec() show what
// the same object holds once the window is gone.
TEST(OperationReportOptionsDialog, OnlyOkKeepsTheChangesAndEveryCloseReloads)
{
    TempProgramFolder dir;
    TOEV_ROgol_Opcje d;
    // The folder is new and holds no option file, so these values are the defaults. bUstal is off
    // because cbMinTObs1, the switch it belongs to, is off.
    EXPECT_EQ(d.Pola.value(QStringLiteral("eNiedopOkrMaxRozb"))->text(), QStringLiteral("10"));
    EXPECT_TRUE(d.Radia.value(QStringLiteral("rbOdplatnoscPozostale"))->isChecked());
    EXPECT_FALSE(d.bUstal->isEnabled());

    // The callback has to be registered before exec(), which blocks until the window closes;
    // nothing after exec() could click in it.
    whenModalOpens<TOEV_ROgol_Opcje>([](TOEV_ROgol_Opcje *w) {
        EXPECT_EQ(w->Zaakceptowano(), 0);
        w->Przelaczniki.value(QStringLiteral("cbMinTObs1"))->setChecked(true);
        EXPECT_TRUE(w->bUstal->isEnabled());
        // A text that is no number, to see what "OK" makes of it. The field reads 120 afterwards,
        // and the dialog is still accepted.
        w->Pola.value(QStringLiteral("eJazdaProg1"))->setText(QStringLiteral("abc"));
        w->Radia.value(QStringLiteral("rbLKM3"))->setChecked(true);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano(), 1);
    EXPECT_EQ(d.Pola.value(QStringLiteral("eJazdaProg1"))->text(), QStringLiteral("120"));
    EXPECT_EQ(d.ZrodloLicznika(), 3);
    EXPECT_TRUE(d.Rekord().przelacznik(TRekOpcjeROgol::MinTObs1));
    // The record is written as it stands, 108 bytes, the size the option export also reads and
    // writes for this report.
    EXPECT_EQ(dir.read(QStringLiteral("evrogol.bic")).size(), 108);

    // bOdznacz unchecks the boxes, and with cbMinTObs1 gone bUstal goes off too, without a click
    // on that box itself.
    whenModalOpens<TOEV_ROgol_Opcje>([](TOEV_ROgol_Opcje *w) {
        QTest::mouseClick(w->bOdznacz, Qt::LeftButton);
        EXPECT_FALSE(w->Przelaczniki.value(QStringLiteral("cbJazda"))->isChecked());
        EXPECT_FALSE(w->Przelaczniki.value(QStringLiteral("cbMinTObs1"))->isChecked());
        EXPECT_FALSE(w->bUstal->isEnabled());
        w->close(); // the close box: nothing is kept
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano(), 0);
    // Both boxes were unchecked in the window and are checked again here, so closing reloads the
    // editors. cbMinTObs1 is on only because the first run saved it; by default it was off.
    EXPECT_TRUE(d.Przelaczniki.value(QStringLiteral("cbJazda"))->isChecked());
    EXPECT_TRUE(d.Przelaczniki.value(QStringLiteral("cbMinTObs1"))->isChecked());
}

// Two windows are involved: the stay editor hands its minutes to the options in memory, and the
// options dialog's own "OK" puts them into the file. Between the two steps the file must not exist
// yet.
TEST(OperationReportOptionsDialog, UstalMergesIntoTheListThatOnlyOkSaves)
{
    TempProgramFolder dir;
    // The area source is set for the whole process and not for one dialog, so it has to be in
    // place before the editor opens and is emptied at the end of the test; otherwise later tests
    // would get these two areas.
    velmo::setAreaSource([] {
        return std::vector<velmo::AreaName>{{11, QStringLiteral("Baza")},
                                            {12, QStringLiteral("Klient")}};
    });
    TOEV_ROgol_Opcje d;
    whenModalOpens<TOEV_ROgol_Opcje_MinTObs>([](TOEV_ROgol_Opcje_MinTObs *w) {
        ASSERT_EQ(w->Lista.Liczba(), 2);
        // The function takes the place of the time question, so no further modal window opens. It
        // is given the cell's current text, which for an area without a minimum is the blank mask
        // of spaces around a colon.
        w->zapytajOCzas = [](const QString &current, const QPoint &) -> std::optional<QString> {
            EXPECT_EQ(current, QStringLiteral("   :  "));
            // A comma parts hours and minutes as a colon does: 1 * 60 + 30 gives the 90 minutes
            // checked below.
            return QStringLiteral("1,30");
        };
        // Return asks for the time of the current row, so row 1 ("Klient") is made current first.
        w->Ekran->setCurrentIndex(w->Ekran->model()->index(1, 0));
        QTest::keyClick(w->Ekran, Qt::Key_Return);
        EXPECT_EQ(w->Lista.Pozycja(1).Minuty, 90);
        // With both rows selected the typed 0:20 goes to each of them and replaces the 90 just
        // entered in row 1.
        w->Ekran->selectAll();
        w->Edit1->setText(QStringLiteral("0:20"));
        QTest::mouseClick(w->bDlaWybranych, Qt::LeftButton);
        EXPECT_EQ(w->Lista.Pozycja(0).Minuty, 20);
        EXPECT_EQ(w->Lista.Pozycja(1).Minuty, 20);
        QTest::mouseClick(w->bOdznacz, Qt::LeftButton);
        w->Edit1->setText(QStringLiteral("5"));
        QTest::mouseClick(w->bDlaWybranych, Qt::LeftButton); // no row: nothing changes
        EXPECT_EQ(w->Lista.Pozycja(0).Minuty, 20);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    // The call returns only after the editor's "OK" above; by then the two minima are in d.Opcje,
    // and the file is still missing.
    d.EdytujMinCzasy();
    EXPECT_EQ(d.Opcje.MinCzasy.liczba(), 2);
    EXPECT_FALSE(dir.exists(QStringLiteral("evrogol_obst.bic")));
    whenModalOpens<TOEV_ROgol_Opcje>(
            [](TOEV_ROgol_Opcje *w) { QTest::mouseClick(w->bOK, Qt::LeftButton); });
    d.exec();
    // A line holds the area's id and its minutes, each ended by a semicolon, with CRLF after it:
    // area 11 with 20 minutes gives "11;20;".
    EXPECT_EQ(dir.read(QStringLiteral("evrogol_obst.bic")), QByteArray("11;20;\r\n12;20;\r\n"));
    velmo::setAreaSource({});
}

// The dialog edits the caller's table through a pointer. "Anuluj" reads the stored colours back
// into that table, while the close box leaves the table as edited; neither of them writes the
// file.
TEST(RowColourDialog, DefaultsCancelOkAndTheCloseBox)
{
    TempProgramFolder dir;
    TRekKoloryROgol table;
    TOEV_ROgol_OpcjeKol d;
    // Tabela must point to a table before anything is loaded, saved or shown. The table is
    // declared ahead of the dialog and so outlives it.
    d.Tabela = &table;
    d.Wczytaj();
    // A colour that differs from the default is saved first, so that the cancelled run below can
    // tell the stored colours from the defaults.
    table.pary[1].tlo = velmo::kolorRGB(9, 9, 9);
    ASSERT_TRUE(d.Zapisz());

    whenModalOpens<TOEV_ROgol_OpcjeKol>([](TOEV_ROgol_OpcjeKol *w) {
        EXPECT_EQ(w->Pola[1]->palette().color(QPalette::Base), QColor(9, 9, 9));
        QTest::mouseClick(w->bDomyslne, Qt::LeftButton);
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(table.pary[1].tlo, velmo::kolorRGB(9, 9, 9)); // the stored colours are back

    whenModalOpens<TOEV_ROgol_OpcjeKol>([](TOEV_ROgol_OpcjeKol *w) {
        // The function takes the place of the colour window and returns the same colour for any
        // call; an optional with a value means that a colour was picked.
        w->wybierzKolor = [](velmo::TColor) {
            return std::optional<velmo::TColor>(0x123456);
        };
        // The flag chooses the half of the pair: with true the pick goes into napis of pair 4, as
        // the check after exec() shows.
        w->WybierzKolor(4, true);
        w->close();
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano, 0);
    EXPECT_EQ(table.pary[4].napis, 0x123456); // kept in the caller's table, not saved
    // A second record is read from the file itself, because the dialog's table already holds the
    // pick and could not show whether it was saved.
    TRekKoloryROgol stored;
    EV_ROgol_OpcjeKol::Wczytaj(stored);
    EXPECT_EQ(stored.pary[4].napis, 0);

    // The table still holds the unsaved pick in pair 4 when this run starts. The defaults replace
    // it, and "OK" then writes the whole table, so the file ends equal to a fresh set of defaults.
    whenModalOpens<TOEV_ROgol_OpcjeKol>([](TOEV_ROgol_OpcjeKol *w) {
        QTest::mouseClick(w->bDomyslne, Qt::LeftButton);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano, 1);
    EV_ROgol_OpcjeKol::Wczytaj(stored);
    TRekKoloryROgol defaults;
    EV_ROgol_OpcjeKol::KoloryDomyslne(defaults);
    EXPECT_EQ(stored, defaults);
}

// The trips report's colours: the older 168-byte file keeps the last three pairs' defaults, the
// defaults leave the text colour of "Pojazd" as it is, a short file gives the defaults, and
// "Domyślne" then "Anuluj" leaves file and table as they were.
TEST(TripsRowColours, OlderFileDefaultsAndCancel)
{
    TempProgramFolder dir;
    TRekKoloryPrzej t;
    // The value is set before Domyslne so that a write to this one field would show; the
    // background of the same pair does get its default.
    t.pary[TRekKoloryPrzej::Pojazd].napis = 0x0A0B0C;
    EV_Przej_OpcjeKol::Domyslne(t);
    EXPECT_EQ(t.pary[TRekKoloryPrzej::Pojazd].napis, 0x0A0B0C);
    EXPECT_EQ(t.pary[TRekKoloryPrzej::Pojazd].tlo, velmo::kolorRGB(0, 64, 128));
    EXPECT_EQ(t.pary[TRekKoloryPrzej::MaxTemp].napis, velmo::kolorRGB(255, 255, 128));
    EXPECT_EQ(t.pary[12].tlo, velmo::kolorRGB(206, 209, 242));

    // Every pair gets the same two values, the background first and the text colour second, so a
    // loaded pair is told from a default one at a glance.
    TRekKoloryPrzej stary;
    for (auto &p : stary.pary)
        p = {0x111111, 0x222222};
    // Cutting the full image at 168 bytes drops just the last three pairs: Pojazd, Komponent and
    // Faktura. The loader accepts this length and fills those three with defaults.
    ASSERT_TRUE(dir.write(QStringLiteral("evrprzejkol.bic"), stary.bajty().left(168)));
    TRekKoloryPrzej w;
    EV_Przej_OpcjeKol::Wczytaj(w);
    EXPECT_EQ(w.pary[TRekKoloryPrzej::PomiarOkresowy].tlo, 0x111111);
    EXPECT_EQ(w.pary[TRekKoloryPrzej::RQ1Info].napis, 0x222222);
    EXPECT_EQ(w.pary[TRekKoloryPrzej::Pojazd].tlo, velmo::kolorRGB(0, 64, 128));
    EXPECT_EQ(w.pary[TRekKoloryPrzej::Komponent].tlo, velmo::kolorRGB(64, 0, 128));
    EXPECT_EQ(w.pary[TRekKoloryPrzej::Faktura].napis, velmo::kolorRGB(255, 255, 0));

    // With 100 bytes the file is shorter than even the older form, so none of its bytes are used.
    // The record still holds the older file's colours at this point, and the load has to replace
    // them all.
    ASSERT_TRUE(dir.write(QStringLiteral("evrprzejkol.bic"), QByteArray(100, '\x05')));
    EV_Przej_OpcjeKol::Wczytaj(w);
    TRekKoloryPrzej d;
    EV_Przej_OpcjeKol::Domyslne(d);
    EXPECT_EQ(w, d);

    // The full file is written before the dialog runs, as both the first swatch and the table
    // after "Anuluj" are compared with it.
    ASSERT_TRUE(dir.write(QStringLiteral("evrprzejkol.bic"), stary.bajty()));
    TRekKoloryPrzej tabela;
    TOEV_Przej_OpcjeKol okno;
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Opcje kolorow"));
    okno.Tabela = &tabela;
    // Pola is indexed by the number of the pair and has null where no editor exists, so code that
    // walks it must test each entry.
    EXPECT_EQ(okno.Pola[12], nullptr); // the two pairs without an editor
    EXPECT_EQ(okno.Pola[16], nullptr);
    whenModalOpens<TOEV_Przej_OpcjeKol>([](TOEV_Przej_OpcjeKol *o) {
        EXPECT_EQ(o->Pola[0]->palette().color(QPalette::Base), QColor(0x11, 0x11, 0x11));
        QTest::mouseClick(o->bDomyslne, Qt::LeftButton);
        // The defaults show in the swatch at once, before any "OK", yet the table and the file
        // below are still the older colours after "Anuluj".
        EXPECT_EQ(o->Pola[0]->palette().color(QPalette::Base), QColor(252, 251, 176));
        QTest::mouseClick(o->bAnuluj, Qt::LeftButton);
    });
    okno.exec();
    EXPECT_EQ(okno.Zaakceptowano, 0);
    EXPECT_EQ(tabela, stary);
    EXPECT_EQ(dir.read(QStringLiteral("evrprzejkol.bic")), stary.bajty());
}

// Three window objects are used one after another: the first creates a template and fills it, the
// second reads it back, the third is cancelled. Choosing a template comes before setting or
// reading its values.
TEST(OptionTemplateWindow, CreatesAndPicksTemplatesOfOneId)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    {
        // This puts a template under id 5. The windows below ask for id 2, so it must not turn up
        // in their lists.
        TOSzablonyOpcji setup;
        setup.Tabela.Wczytaj();
        setup.NowySzablon(5, QStringLiteral("statystyki"));
    }
    TOSzablonyOpcji w;
    // The function answers the name question that bNowy asks; without it the click would need a
    // second window.
    w.zapytajONazwe = [] {
        return std::optional<QString>(QStringLiteral("Nowy wzór"));
    };
    whenModalOpens<TOSzablonyOpcji>([](TOSzablonyOpcji *s) {
        EXPECT_TRUE(s->bNowy->isEnabled());
        EXPECT_EQ(s->ListBox1->count(), 0); // the other id's template is not listed
        QTest::mouseClick(s->bNowy, Qt::LeftButton);
        ASSERT_EQ(s->ListBox1->count(), 1);
        EXPECT_EQ(s->ListBox1->currentItem()->text(), QStringLiteral("Nowy wzór"));
        QTest::mouseClick(s->bOK, Qt::LeftButton);
    });
    // The order matters: the choice tells which template is written, UstawTekst sets its values,
    // and ZapiszSzablon stores them.
    ASSERT_TRUE(w.WybierzSzablonDoZapisu(2));
    w.UstawTekst(QStringLiteral("eKosztPaliwa"), QStringLiteral("5.40"));
    ASSERT_TRUE(w.ZapiszSzablon());

    // A new object, so the price read at the end cannot come from fields left in w.
    TOSzablonyOpcji r;
    whenModalOpens<TOSzablonyOpcji>([](TOSzablonyOpcji *s) {
        EXPECT_FALSE(s->bNowy->isEnabled()); // read mode
        // In read mode the test selects the row itself; in write mode the new template had become
        // the current one on its own.
        s->ListBox1->setCurrentRow(0);
        QTest::mouseClick(s->bOK, Qt::LeftButton);
    });
    ASSERT_TRUE(r.WybierzSzablonDoOdczytu(2));
    // The name was stored as "eKosztPaliwa" and is asked for in lower case: the look-up ignores
    // case.
    EXPECT_EQ(r.PobierzTekst(QStringLiteral("ekosztpaliwa")), QStringLiteral("5.40"));

    TOSzablonyOpcji cancelled;
    whenModalOpens<TOSzablonyOpcji>(
            [](TOSzablonyOpcji *s) { QTest::mouseClick(s->bAnuluj, Qt::LeftButton); });
    // False tells the caller that no template was chosen, so there are no values to take over.
    EXPECT_FALSE(cancelled.WybierzSzablonDoOdczytu(2));
}

#include "reporting/ui/output/RPObszarowConfDruk.h"

// The print choice: both bytes set start both boxes checked and the first click leaves one of them
// (a click unchecks the clicked box; checking a box unchecks the other); "Anuluj" keeps the file;
// "O&K" writes the two flags and 25 zeros.
TEST(PrintChoiceDialog, ExclusiveBoxesAndTheRecord)
{
    TempProgramFolder dir;
    // The record has 27 bytes: one flag for each of the two boxes at 0 and 1, then the 25 reserved
    // ones.
    QByteArray oba(27, '\0');
    oba[0] = 1;
    oba[1] = 1;
    oba[5] = 'x'; // reserved: ignored when read, zero when written
    ASSERT_TRUE(dir.write(QStringLiteral("KonfWydruku2.bic"), oba));
    TOParametryWydrukuRaportu d;
    EXPECT_TRUE(d.cbDrukKolorowy->isChecked());
    EXPECT_TRUE(d.cbDrukKolAnomalie->isChecked());
    d.cbDrukKolAnomalie->click();
    EXPECT_TRUE(d.cbDrukKolorowy->isChecked());
    EXPECT_FALSE(d.cbDrukKolAnomalie->isChecked());
    whenModalOpens<TOParametryWydrukuRaportu>([](TOParametryWydrukuRaportu *w) {
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano, 0);
    // The comparison covers all bytes, so the two flags and the 'x' at byte 5 are still there:
    // "Anuluj" writes nothing, not even a tidied record.
    EXPECT_EQ(dir.read(QStringLiteral("KonfWydruku2.bic")), oba);

    // The cancelled run left the boxes as they were, colour on and anomalies off. Had they been
    // read from the file again, both would be on and this click would uncheck the box instead.
    d.cbDrukKolAnomalie->click(); // checked: the other goes off
    EXPECT_FALSE(d.cbDrukKolorowy->isChecked());
    EXPECT_TRUE(d.cbDrukKolAnomalie->isChecked());
    whenModalOpens<TOParametryWydrukuRaportu>([](TOParametryWydrukuRaportu *w) {
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano, 1);
    // Only byte 1 is set: the first flag went off with its box, and the 'x' at byte 5 has become
    // zero.
    QByteArray oczekiwany(27, '\0');
    oczekiwany[1] = 1;
    EXPECT_EQ(dir.read(QStringLiteral("KonfWydruku2.bic")), oczekiwany);
    // Kolor() is true although the first flag is 0; the anomalies flag alone is enough for it.
    EXPECT_TRUE(d.Opcje.Kolor());
}

#include "reporting/ui/output/OknoParKolorow.h"
#include "reporting/ui/trips/RPPrzejazdowDefKolors.h"

// The older trips report's colours: a 32-byte file of one colour for every slot, a swatch's pick
// kept until "OK", "Domyślne" writing at once so that a following "Anuluj" still leaves the
// defaults in the file, the row kinds' slots.
TEST(OlderTripsColours, FileSwatchesDefaultsAndCancel)
{
    TempProgramFolder dir;
    // Eight slots of four bytes, lowest byte first: 11 22 33 00 reads as 0x332211.
    QByteArray jeden;
    for (int i = 0; i < 8; ++i)
        jeden += QByteArray("\x11\x22\x33\x00", 4);
    ASSERT_TRUE(dir.write(QStringLiteral("RPPrzejKolors.bic"), jeden));
    TORPPrzejazdowDefKolors d;
    // All slots hold one colour, so the loop shows that each of these kinds has a slot, not which
    // one. Kind 7 below has none and gives -1, which must not be used as an index.
    for (int rodzaj : {1, 5, 2, 6, 12, 16, 3, 4, 20, 101, 102, 152})
        EXPECT_EQ(d.Rekord.Kolory[std::size_t(TRekKoloryRPPrzejazdow::Slot(rodzaj))], 0x332211) << rodzaj;
    EXPECT_EQ(TRekKoloryRPPrzejazdow::Slot(7), -1);

    d.WybierzKolor = [](velmo::TColor) { return std::optional<velmo::TColor>(0x0000FF); };
    // The pick goes into the swatch only; the record takes it over when Button1Click, the "OK",
    // runs and writes the file.
    d.SwatchClick(TRekKoloryRPPrzejazdow::Tankowanie);
    EXPECT_EQ(d.KolorSwatcha(TRekKoloryRPPrzejazdow::Tankowanie), 0x0000FF);
    EXPECT_EQ(d.Rekord.Kolory[TRekKoloryRPPrzejazdow::Tankowanie], 0x332211); // not before "OK"
    d.Button1Click();
    EXPECT_EQ(d.Rekord.Kolory[TRekKoloryRPPrzejazdow::Tankowanie], 0x0000FF);
    // Tankowanie is slot 5, so its four bytes start at 5 * 4 = 20; 0x0000FF is stored as FF 00 00
    // 00.
    EXPECT_EQ(dir.read(QStringLiteral("RPPrzejKolors.bic")).mid(20, 4), QByteArray("\xFF\x00\x00\x00", 4));

    whenModalOpens<TORPPrzejazdowDefKolors>([](TORPPrzejazdowDefKolors *w) {
        QTest::mouseClick(w->bDomysl, Qt::LeftButton);
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    });
    d.exec();
    TRekKoloryRPPrzejazdow r;
    r.Wczytaj();
    EXPECT_EQ(r.Kolory, TRekKoloryRPPrzejazdow::Domyslne());
    // a damaged (short) file gives the defaults
    ASSERT_TRUE(dir.write(QStringLiteral("RPPrzejKolors.bic"), jeden.left(31)));
    // At 31 bytes the file is one short of 32; it is dropped as a whole, although seven of its
    // slots are complete.
    r.Wczytaj();
    EXPECT_EQ(r.Kolory, TRekKoloryRPPrzejazdow::Domyslne());
}

#include "reporting/ui/trips/RPPostojowOpcje.h"

// The older trips report's options: a 27-byte file is damaged (defaults written back as 28
// bytes); "OK" stores the hidden minimum as 5, "Anuluj" still takes the typed values and keeps
// it; unreadable numbers become 5; "Z różnych źródeł " stores "Jednolity" 0.
TEST(OlderTripsOptions, DamagedFileOkAndCancel)
{
    TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("rpprzejazdow.bic"), QByteArray(27, '\x07')));
    TRekOpcjeRPPrzejazdow r;
    r.Wczytaj();
    EXPECT_EQ(r.ProgPredkosci, 5);
    // Loading has a side effect here: a file of the wrong length is replaced on disk by the
    // defaults.
    EXPECT_EQ(dir.read(QStringLiteral("rpprzejazdow.bic")), TRekOpcjeRPPrzejazdow{}.Bajty());
    ASSERT_EQ(TRekOpcjeRPPrzejazdow{}.Bajty().size(), 28);

    // The value differs from the 5 that "OK" stores, so the checks can tell which way the dialog
    // was left.
    r.MinCzasGrupy = 9;
    // The callback gets the dialog and drives it directly. Edytuj changes r itself, so the caller
    // sees the typed values even after reject().
    TORPPostojowOpcje::Edytuj(r, nullptr, [](TORPPostojowOpcje &d) {
        d.Edit1->setText(QStringLiteral("12"));
        d.Edit3->setText(QStringLiteral("x"));
        d.rbDystans2->setChecked(true);
        d.RadioButton3->setChecked(true);
        d.reject(); // "Anuluj"
    });
    EXPECT_EQ(r.ProgPredkosci, 12);
    EXPECT_EQ(r.MinCzasPostoju, 5);
    EXPECT_EQ(r.MinCzasGrupy, 9);
    EXPECT_FALSE(r.Jednolity);
    EXPECT_EQ(r.ZrodloDystansu, 3);
    // The dialog is filled from r, so the 12 typed in the cancelled round is still there and
    // reaches the file with this "OK".
    TORPPostojowOpcje::Edytuj(r, nullptr, [](TORPPostojowOpcje &d) { d.bOKClick(); });
    EXPECT_EQ(r.MinCzasGrupy, 5);
    TRekOpcjeRPPrzejazdow zPliku;
    zPliku.Wczytaj();
    EXPECT_EQ(zPliku.ProgPredkosci, 12);
    EXPECT_EQ(zPliku.MinCzasGrupy, 5);
    EXPECT_FALSE(zPliku.Jednolity);
}

#include "maps/Obsl_Obszary.h"
#include "reporting/ui/trips/RPPrzejazdowMinCzasObsz.h"

// The older trips report's minimum stays: the grid shows the file's values as hours and minutes
// with the fixed places in their own colour; a typed cell and "Dla wszystkich:" go into the
// areas (unreadable text -1); "Anuluj" leaves the file as it was with the typed values still in
// the areas; "OK" writes them.
TEST(OlderTripsMinimumStays, GridEditsAllAreasAndOkWritesTheFile)
{
    TempProgramFolder dir;
    // The vector owns the areas, and the dialog edits them in place; the checks on Typ1 below read
    // the same objects.
    RPPrzejazdowMinCzasObsz::Obszary obszary;
    auto dodaj = [&](int id, const char *nazwa) {
        auto o = std::make_unique<TRekObszar>();
        o->Id = id;
        o->Nazwa = QString::fromUtf8(nazwa);
        obszary.push_back(std::move(o));
    };
    dodaj(1, "Baza");
    dodaj(2, "Klient");
    dodaj(500001, "Parking");
    // A line holds the name with two trailing spaces, the minutes and the id, parted by double
    // semicolons. 90 shows as 1:30 and -1 as the blank mask; "Klient" has no line and so gets five
    // minutes.
    const QByteArray plik = "Baza  ;;90;;1;;\r\nParking  ;;-1;;500001;;\r\n";
    ASSERT_TRUE(dir.write(QStringLiteral("ObszaryMinCzasPobytu.cfg"), plik));

    EXPECT_FALSE(TORPPrzejazdowMinCzasObsz::Edytuj(obszary, nullptr, [](TORPPrzejazdowMinCzasObsz &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Obszary - czasy przebywania"));
        QAbstractItemModel *m = d.Ekran->model();
        ASSERT_EQ(m->rowCount(), 3);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Obszar"));
        EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Baza  "));
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("1:30"));
        EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("0:05")); // not in the file
        EXPECT_EQ(m->index(2, 1).data().toString(), QStringLiteral("   :  "));
        EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 251, 240));
        EXPECT_EQ(m->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(240, 251, 255));
        EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
        // A point works as the separator too: 2 * 60 + 15 = 135, which goes into the area's Typ1
        // at once and not first on "OK".
        EXPECT_TRUE(m->setData(m->index(1, 1), QStringLiteral("2.15")));
        EXPECT_TRUE(m->setData(m->index(0, 1), QStringLiteral("x")));
        QTest::mouseClick(d.bAnuluj, Qt::LeftButton);
    }));
    EXPECT_EQ(obszary[0]->Typ1, -1);
    EXPECT_EQ(obszary[1]->Typ1, 135);
    EXPECT_EQ(dir.read(QStringLiteral("ObszaryMinCzasPobytu.cfg")), plik);

    EXPECT_TRUE(TORPPrzejazdowMinCzasObsz::Edytuj(obszary, nullptr, [](TORPPrzejazdowMinCzasObsz &d) {
        // One text for all areas, the fixed place included: 0,45 gives 45 minutes in each, over
        // the -1 and the 135 left by the cancelled round.
        d.Edit1->setText(QStringLiteral("0,45"));
        QTest::mouseClick(d.bDlaWszystkich, Qt::LeftButton);
        EXPECT_EQ(d.Ekran->model()->index(2, 1).data().toString(), QStringLiteral("0:45"));
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    }));
    // The file is written anew from the areas in their order, so "Klient", which had no line
    // before, now has one.
    EXPECT_EQ(dir.read(QStringLiteral("ObszaryMinCzasPobytu.cfg")),
              QByteArray("Baza  ;;45;;1;;\r\nKlient  ;;45;;2;;\r\nParking  ;;45;;500001;;\r\n"));
}
