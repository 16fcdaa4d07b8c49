// "Lista adresów obszaru" and "Wybór lokalizacji" offscreen over a small address store, and the
// area editor's "Ustal adresy należące do obszaru" opening the list on its working addresses.
#include "core/Cp1250.h"
#include "maps/CacheGeo.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/editors/CacheGeoWyborAdresu.h"
#include "reporting/ui/editors/EdObs_ListaAdr.h"
#include "reporting/ui/editors/EdycjaObszarowOkno.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/MagazynAdresowFixture.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using velmo::test::MagazynAdresowFixture;
using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

QStringList pozycje(const QComboBox *cb)
{
    // Texts are kept in the box's own order, so a comparison with the result checks order as well
    // as content.
    QStringList l;
    for (int i = 0; i < cb->count(); ++i)
        l.append(cb->itemText(i));
    return l;
}

// A box's text typed, then the timer's ticks that run the refresh.
void wpisz(TOCacheGeoWyborAdresu &w, QComboBox *cb, const QString &tekst)
{
    // The box must be editable, because Qt ignores setEditText on one that is not. The ticks are
    // called by hand, so the dependent lists are refreshed without waiting for real time to pass.
    cb->setEditText(tekst);
    w.Timer1Timer();
    w.Timer1Timer();
}

QString komorka(const TOEdObs_ListaAdr &okno, int kolumna, int wiersz)
{
    // Column comes before row. Row 0 holds the headings, so entry i of the list stands in row i +
    // 1: the third county, entry 2, is read from row 3.
    return okno.ModelEkranu->Komorka(kolumna, wiersz).Tekst;
}

} // namespace

// The three showings of the chooser share one list and one store, so each count builds on the
// last: three county entries, a fourth for one town, nothing from the cancelled showing, then one
// left after three are removed.
TEST(AddressListWindow, CountiesChosenTogetherBecomeEntriesAndSelectedRowsAreRemoved)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    MagazynAdresowFixture paczka;
    TOCacheGeo magazyn(paczka.folder);
    // The window works on this vector itself, so changes appear here as soon as a button's click
    // returns. It must therefore outlive the window.
    std::vector<Robocze::FiveTextRecord> lista;
    TOEdObs_ListaAdr okno(lista);
    okno.Magazyn = &magazyn;
    okno.show();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Lista adresów obszaru"));
    EXPECT_EQ(okno.ModelEkranu->LiczbaWierszy(), 1) << "one empty row";
    EXPECT_EQ(komorka(okno, 1, 0), QStringLiteral("Województwo"));

    QStringList pokazanePowiaty;
    // Runs inside the click on Button3, so what it captures must still exist then. The button it
    // presses decides the outcome: Button1 adds entries, Button2 adds none.
    okno.PokazWybor = [&](TOCacheGeoWyborAdresu &w) {
        w.show();
        EXPECT_EQ(pozycje(w.cbKraj),
                  (QStringList{QStringLiteral("Niemcy"), QStringLiteral("Polska")}));
        wpisz(w, w.cbKraj, QStringLiteral("Polska"));
        EXPECT_EQ(pozycje(w.cbWojewodztwo).size(), 2);
        wpisz(w, w.cbWojewodztwo, QStringLiteral("mazowieckie"));
        EXPECT_EQ(w.cbKraj->currentText(), QStringLiteral("Polska"));
        w.WybierzWiele = [&](const QStringList &p, const QStringList &z) {
            pokazanePowiaty = p;
            EXPECT_TRUE(z.isEmpty());
            // Handing back the offered list unchanged chooses every county in it, here three.
            return std::optional<QStringList>(p);
        };
        w.SpeedButton1->click();
        // One box cannot show three names, so it holds a marker instead. The entries still come
        // from the chosen counties, one for each, with the town left empty.
        EXPECT_EQ(w.cbPowiat->currentText(), QStringLiteral(">Wybrano wiele<"));
        w.Timer1Timer();
        w.Timer1Timer();
        EXPECT_EQ(w.cbMiasto->count(), 0) << "several counties: no town list";
        w.Button1->click();
        EXPECT_FALSE(w.isVisible());
    };
    okno.Button3->click();
    EXPECT_EQ(pokazanePowiaty.size(), 3);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(komorka(okno, 2, 3), QStringLiteral("warszawski zachodni"));
    EXPECT_TRUE(komorka(okno, 3, 3).isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("wyboradrobskraj.txt")), QByteArray("Polska\r\n"));

    // the next showing starts with that country; a town typed, and an entry of one place
    okno.PokazWybor = [&](TOCacheGeoWyborAdresu &w) {
        w.show();
        EXPECT_EQ(w.cbKraj->currentText(), QStringLiteral("Polska"));
        w.Timer1Timer();
        w.Timer1Timer();
        // No province has been typed in this showing, and the box holds four counties against the
        // three offered under mazowieckie alone.
        EXPECT_EQ(pozycje(w.cbPowiat).size(), 4);
        wpisz(w, w.cbWojewodztwo, QStringLiteral("małopolskie"));
        wpisz(w, w.cbPowiat, QStringLiteral("krakowski"));
        EXPECT_EQ(pozycje(w.cbMiasto), QStringList{QStringLiteral("Kraków")});
        w.cbMiasto->setCurrentIndex(0);
        w.Button1->click();
    };
    okno.Button3->click();
    // a cancelled chooser adds nothing
    okno.PokazWybor = [](TOCacheGeoWyborAdresu &w) {
        w.Button2->click();
    };
    okno.Button3->click();
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_EQ(komorka(okno, 3, 4), QStringLiteral("Kraków"));
    EXPECT_EQ(okno.ModelEkranu->LiczbaWierszy(), 4);

    // grid rows 2 to 4 selected and the question answered Yes: exactly those go
    QTableView *t = okno.Ekran->table();
    // A row left selected from before would widen the range, as removal runs from the top selected
    // row to the bottom one.
    t->clearSelection();
    // The view's model counts from 0 without the heading row, so its rows 1 to 3 are grid rows 2
    // to 4 and entries 1 to 3 of the list. Entry 0, piaseczyński, stays.
    for (int r = 1; r <= 3; ++r)
        t->selectionModel()->select(t->model()->index(r, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(okno.ZaznaczoneWiersze(), std::make_pair(2, 4));
    // The answer has to be queued first, because the question is asked during the click.
    ui->queueYesNo(true);
    okno.Button4->click();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(komorka(okno, 2, 1), QStringLiteral("piaseczyński"));
}

// "Usuń" removes the rows from the top selected one to the bottom one: a Ctrl click must not leave
// a row unselected inside that range, or an entry the user never selected would be removed
TEST(AddressListWindow, RemovalAfterACtrlClickTakesOnlySelectedEntries)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::vector<Robocze::FiveTextRecord> lista;
    TOEdObs_ListaAdr okno(lista);
    for (const char *miasto : {"Płock", "Radom", "Ełk", "Kutno"})
        okno.Logika.DodajWpis(QStringLiteral("Polska"), QString(), QString(),
                              QString::fromUtf8(miasto), QString());
    okno.show();
    okno.FormShow();
    QTableView *t = okno.Ekran->table();
    const auto srodek = [&](int r) {
        // visualRect gives viewport coordinates, which is why the clicks go to the viewport and
        // not to the table.
        return t->visualRect(t->model()->index(r, 1)).center();
    };
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, srodek(0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, srodek(2));
    // The selection is read from the view before the removal changes the rows, so the test does
    // not depend on how the view treats a Ctrl click. If rows 0 and 2 were selected without row 1,
    // removing 0 to 2 would also take Radom and the final comparison would fail.
    QStringList wybrane, pozostale;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        (t->selectionModel()->isRowSelected(r) ? wybrane : pozostale)
                << t->model()->index(r, 3).data().toString();
    // With nothing selected and nothing removed, the comparison below would pass without testing
    // anything.
    ASSERT_FALSE(wybrane.isEmpty());
    ui->queueYesNo(true);
    okno.Button4->click();
    QStringList zostalo;
    for (const Robocze::FiveTextRecord &r : lista)
        zostalo << velmo::fromCp1250(r.texts[3]);
    // Order counts too: the remaining entries must keep their sequence.
    EXPECT_EQ(zostalo, pozostale) << "selected: " << wybrane.join(u',').toStdString();
}

namespace {

// Saves one area, ID 1 with a single address, so that the test can open an editor on it and later
// read the result back from disk.
class AddressAreaEditor : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
        auto r = std::make_unique<TRekObszary>();
        r->ID = 1;
        r->NZ = QStringLiteral("Region");
        Robocze::FiveTextRecord a;
        a.texts[0] = "Polska";
        a.texts[1] = "mazowieckie";
        r->WA = {a};
        m->TabelaObszarow->Dodaj(std::move(r));
        ASSERT_TRUE(m->Zapisz());
    }
    void TearDown() override
    {
        // The editor goes while the scripted services are still installed. Their pointer is then
        // cleared before ui_ is destroyed, and the shared area table is dropped so that it does
        // not reach the next test.
        m.reset();
        velmo::setUi(nullptr);
        glowny::TabelaObszarow.reset();
    }
    velmo::ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m;
};

} // namespace

TEST_F(AddressAreaEditor, TheAddressButtonOpensTheListOnTheWorkingAddresses)
{
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    w.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w.Logika.BiezacyId(), 1);
    ASSERT_TRUE(w.cbAdr->isChecked());
    // Clicking a disabled button does nothing in Qt, so the test stops here if the button is not
    // ready.
    ASSERT_TRUE(w.Button12->isEnabled());
    // Counts the showings, since the checks inside the callback would be skipped silently if it
    // never ran.
    int pokazano = 0;
    w.PokazListeAdresow = [&](TOEdObs_ListaAdr &l) {
        ++pokazano;
        EXPECT_EQ(l.ModelEkranu->Komorka(1, 1).Tekst, QStringLiteral("mazowieckie"));
        l.Logika.DodajWpis(QStringLiteral("Polska"), QStringLiteral("małopolskie"), {}, {}, {});
    };
    w.Button12->click();
    EXPECT_EQ(pokazano, 1);
    EXPECT_TRUE(w.Logika.ZmianaAdresow);
    // The added entry reaches the editor's working copy at once, next to the saved one, before
    // anything is closed.
    ASSERT_EQ(w.Logika.Robocza.WA.size(), 2u);
    EXPECT_TRUE(w.Button12->isEnabled());
    w.bZamknij->click();
    // A fresh table loaded after closing proves that the second address was written to disk and
    // not just held in the editor's memory.
    TOBXML_Obszary t;
    t.WczytajZProstokatami();
    ASSERT_EQ(t.ObszarWgId(1)->WA.size(), 2u);
    EXPECT_EQ(velmo::fromCp1250(t.ObszarWgId(1)->WA[1].texts[1]), QStringLiteral("małopolskie"));
}
