// The area editor's file commands in the window offscreen: "Eksport" applies the typed change
// before writing, the Z key shows the listing in the developer memo, "Import CSV" shows the CSV
// import and closes the editor; and "Import obszarów z pliku CSV" itself: the sample line, the
// trial decodings, the fixed categories, the import from its controls.
#include "core/Cp1250.h"
#include "maps/EdycjaObszarow.h"
#include "maps/PlikObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/ui/editors/EdycjaObszarowOkno.h"
#include "reporting/ui/editors/EdycjaObszarowPlikiOkno.h"
#include "reporting/ui/editors/ObszaryImportCSV.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ui/TestMemo.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Drives the area editor and the CSV import window through their own controls, then reads the
// results back from disk or from a freshly loaded table. SetUp saves two areas to the test folder,
// because the import window works on the table file and not on the model given to the editor.
// Hooks set with ustawPokazMemo and ustawPokazImportuCSV receive the memo and import windows, so a
// test inspects them inside a callback. An answer for a file dialog has to be queued in ui_ before
// the click that asks for it.
class AreaFileWindows : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
        for (auto [id, name] : {std::pair{1, "Baza"}, {2, "Magazyn; rampa"}}) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = id;
            // The second name contains a semicolon on purpose: it is also the separator of the
            // listing checked below.
            r->NZ = QString::fromUtf8(name);
            r->X1 = 19.0;
            r->X2 = 19.5;
            r->Y1 = 52.0;
            r->Y2 = 52.25;
            m->TabelaObszarow->Dodaj(std::move(r));
        }
        ASSERT_TRUE(m->Zapisz());
    }
    void TearDown() override
    {
        // The hooks capture locals of the test body by reference, and those are gone by now, so
        // they are cleared before anything else runs.
        ustawPokazMemo({});
        ustawPokazImportuCSV({});
        m.reset();
        setUi(nullptr);
        // The area table is a global shared by the whole program; dropping it keeps these areas
        // out of the next test.
        glowny::TabelaObszarow.reset();
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m;
};

} // namespace

TEST_F(AreaFileWindows, ExportAppliesTheTypedNameAndTheZKeyListsTheAreas)
{
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.edNazwa->text(), QStringLiteral("Baza"));
    w.Logika.WybierzWiersz(1);
    w.Logika.ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    // The typed name is not confirmed by any button, so only the export itself can carry it into
    // the file.
    w.edNazwa->setText(QStringLiteral("Baza główna"));
    const QString plik = dir.path() + QStringLiteral("okno.oex");
    ui_.queueSaveFile(plik);
    w.bEksport->click();
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Parsing the file with PlikObszarow checks what was really written, not what the editor holds
    // in memory.
    const std::vector<TRekObszary> w2 = PlikObszarow::CzytajObraz(f.readAll());
    ASSERT_EQ(w2.size(), 2u);
    EXPECT_EQ(w2[0].NZ, QStringLiteral("Baza główna"));

    QStringList pokazane;
    ustawPokazMemo([&](TOTestMemo &memo) { pokazane = memo.Memo1->toPlainText().split(u'\n'); });
    QTest::keyClick(w.Ekran->table(), Qt::Key_Z, Qt::ShiftModifier);
    ASSERT_EQ(pokazane.size(), 2);
    // The last two fields are the middle of the box, longitude first: (19.0 + 19.5) / 2 = 19.25
    // and (52.0 + 52.25) / 2 = 52.125. The semicolon inside the name is listed as it is, without
    // quotes.
    EXPECT_EQ(pokazane[1], QStringLiteral("Magazyn; rampa;;;;;;;19.25;52.125"));
    w.reject();
}

TEST_F(AreaFileWindows, ImportCsvShowsTheImportAndThenClosesTheEditor)
{
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    // Counts the calls, since the expectations inside the callback would pass unnoticed if it
    // never ran.
    int pokazano = 0;
    ustawPokazImportuCSV([&](TOObszaryImportCSV &okno) {
        ++pokazano;
        EXPECT_EQ(okno.windowTitle(), QStringLiteral("Import obszarów z pliku CSV"));
        EXPECT_EQ(okno.Logika.TabelaObszarow->LiczbaRekordow(), 2) << "the editor's table file";
    });
    w.bImportCSV->click();
    EXPECT_EQ(pokazano, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AreaFileWindows, TheCsvWindowShowsItsSampleTrialDecodingsAndImportsFromItsControls)
{
    const QString plik = dir.path() + QStringLiteral("klienci.csv");
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written in CP1250, where the Polish letters are single bytes, so the names come out
        // right only if the window decodes that code page.
        f.write(toCp1250(QStringLiteral("Nazwa;Szer;Dł\r\n\"Sklep Żak\";51,5;19,25\r\n")));
    }
    TOObszaryImportCSV w;
    w.show();
    QApplication::processEvents();
    // the defaults of the window
    EXPECT_EQ(w.eWierszPocz->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.RadioButton2->isChecked());
    EXPECT_FALSE(w.RadioButton1->isChecked());
    EXPECT_EQ(w.eDzielnik->text(), QStringLiteral(";"));
    EXPECT_EQ(w.eTekst->text(), QStringLiteral("\""));
    EXPECT_EQ(w.edx->text(), QStringLiteral("200"));
    EXPECT_EQ(w.Kolumny[TOObszaryImportCSV::NrDomu]->text(), QStringLiteral("5"));

    ui_.queueOpenFile(plik);
    w.SpeedButton1->click();
    EXPECT_EQ(w.Edit1->text(), plik);
    EXPECT_EQ(w.eprzyk->text(), QStringLiteral("Nazwa;Szer;Dł"));
    // The new starting row reaches the sample line only after bUAkt is clicked; row 2 skips the
    // header.
    w.eWierszPocz->setText(QStringLiteral("2"));
    w.bUAkt->click();
    EXPECT_EQ(w.eprzyk->text(), QStringLiteral("\"Sklep Żak\";51,5;19,25"));
    // Column numbers count from 1: 2 picks "51,5" and 3 picks "19,25". The name column keeps its
    // default and still yields the first field, with the quotes removed.
    w.Kolumny[TOObszaryImportCSV::Lat]->setText(QStringLiteral("2"));
    w.Kolumny[TOObszaryImportCSV::Lon]->setText(QStringLiteral("3"));
    for (int i : {int(TOObszaryImportCSV::Nazwa), int(TOObszaryImportCSV::Lat),
                  int(TOObszaryImportCSV::Lon)})
        w.Proby[i]->click();
    EXPECT_EQ(w.Podglady[TOObszaryImportCSV::Nazwa]->text(), QStringLiteral("Sklep Żak"));
    EXPECT_EQ(w.Podglady[TOObszaryImportCSV::Lat]->text(), QStringLiteral("51,5"));
    EXPECT_EQ(w.Podglady[TOObszaryImportCSV::Lon]->text(), QStringLiteral("19,25"));

    // a fixed category: its column and trial button go, its text is the category
    w.cbKatStala[0]->click();
    EXPECT_FALSE(w.Kolumny[TOObszaryImportCSV::Kat1]->isEnabled());
    EXPECT_FALSE(w.Proby[TOObszaryImportCSV::Kat1]->isEnabled());
    w.Podglady[TOObszaryImportCSV::Kat1]->setText(QStringLiteral("Sklepy"));

    QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_FALSE(w.RadioButton2->isChecked());
    w.Button1->click();
    // The file has two lines, but the import starts at row 2, so one record is both the total and
    // the number imported.
    EXPECT_EQ(ui_.messages().last(), QStringLiteral("Zaimportowano: 1 z 1"));
    TOBXML_Obszary t;
    t.WczytajZProstokatami();
    // Two areas from SetUp plus the imported one, which gets the next free ID, 3.
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    const TRekObszary *a = t.ObszarWgId(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->NZ, QStringLiteral("Sklep Żak"));
    EXPECT_EQ(a->K1, QStringLiteral("Sklepy"));
    // The imported point is the middle of the stored box, so the latitude "51,5", read with its
    // decimal comma, is compared with the mean of Y1 and Y2.
    EXPECT_NEAR((a->Y1 + a->Y2) / 2, 51.5, 1e-6);
}
