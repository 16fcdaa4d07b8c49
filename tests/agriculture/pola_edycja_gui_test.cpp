// "Rolnictwo - edycja obszarów" and "Synchronizacja obszarów": the rows and their kinds, a field
// added, drawn (taken back only on "OK") and saved with its cut-outs, the stay times, deleting
// on the server last id first, an import with a damaged block, and the synchronisation window's
// kinds and choice.
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "agriculture/ui/Qarn_ObszarySynchronizacja.h"
#include "agriculture/ui/Qarn_RolnEdycjaObszarow.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "maps/MapaWektorowa.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/ui/editors/EdObs_ListaAdr.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The fixture saves four areas to disk and opens the editor over them: field 1 with one cut-out
// (record 2), field 3 without cut-outs, and the ordinary area 4. The tests change state through
// the window and then read the table file again, so what they check is what was really stored.
class FieldsEditor : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        // The table's folder hangs on the process-wide g, so it is set and created before the
        // table below is saved and before the window reads it.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        // Questions and messages go to the scripted services from here on. A test queues its
        // answers before the call that asks, so no dialog blocks the run.
        velmo::setUi(&ui);
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        TOBXML_Obszary t;
        // L1 holds the kind of an area. Bit 0 means it is on the server and bit 1 that it changed
        // since, so 1 shows as "Serwerowy", 3 as not synchronised and 0 as local.
        dodaj(t, 1, "Łąka", PolaObszarow::R1Pola(QStringLiteral("A"), 1), 1, 11);
        // A cut-out is a record of its own, tied to its field by name: "A|1" is the first cut-out
        // of the field with key "A", whose R1 gives the count 1.
        dodaj(t, 2, "A|1", QLatin1String(PolaObszarow::kZnacznikWycinka), 1, 12);
        dodaj(t, 3, "Pole", PolaObszarow::R1Pola(QStringLiteral("B"), 0), 3, 13);
        dodaj(t, 4, "Zwykły", QString(), 1, 14);
        ASSERT_TRUE(t.ZapiszZUnikalnymiNazwami());
        registerRolnEdycjaObszarow();
        // The window is created from its class name. The static_cast is not checked at run time,
        // so the name in the string and the type in the cast must stay the same class.
        okno.reset(static_cast<TOQarn_RolnEdycjaObszarow *>(
                velmo::createCommandWindow(QStringLiteral("TOQarn_RolnEdycjaObszarow"), nullptr)));
        ASSERT_NE(okno, nullptr);
        okno->show();
    }
    void TearDown() override
    {
        // The window goes first, while the map source and the scripted services it was opened with
        // are still in place. If SetUp stopped early, okno is null and the reset does nothing.
        okno.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
        velmo::setUi(nullptr);
    }
    // This is static and takes the table as an argument because SetUp fills a local table that
    // exists just long enough to be saved.
    static void dodaj(TOBXML_Obszary &t, std::int32_t id, const char *nz, const QString &r1, std::int32_t l1,
                      std::int32_t idsrv)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = QString::fromUtf8(nz);
        r->R1 = r1;
        r->L1 = l1;
        r->IDSRV = idsrv;
        // Points are in millionths of a degree, longitude first. The id shifts the triangle, so
        // area 1 starts at 19001000 and area 3 at 19003000, and no two areas have the same
        // vertices.
        r->WW = {{19000000 + id * 1000, 52000000}, {19000900 + id * 1000, 52000000}, {19000900 + id * 1000, 52000900}};
        t.Dodaj(std::move(r));
    }
    // Column 1 is the name and column 5 the kind. The cell must exist, as item() returns null for
    // an empty one and the result is used unchecked.
    QString komorka(int w, int k) const { return okno->tvObszary->item(w, k)->text(); }

    velmo::ScriptedUiServices ui;
    // Members are destroyed in reverse order, so keeping okno after ui means the window can't
    // outlive the services, even without TearDown.
    std::unique_ptr<TOQarn_RolnEdycjaObszarow> okno;
};

} // namespace

TEST_F(FieldsEditor, RowsKindsTimesAndAddingAField)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Rolnictwo - edycja obszarów"));
    // Four records give two rows: the cut-out and the ordinary area are left out.
    ASSERT_EQ(okno->tvObszary->rowCount(), 2) << "fields only";
    EXPECT_EQ(okno->tvObszary->horizontalHeaderItem(2)->text(), QStringLiteral("Katergoria 1"));
    EXPECT_EQ(komorka(0, 1), QStringLiteral("Łąka"));
    EXPECT_EQ(komorka(0, 5), QStringLiteral("Serwerowy"));
    EXPECT_EQ(komorka(1, 5), QStringLiteral("Serwerowy - niezsynchronizowany"));
    EXPECT_EQ(okno->BiezaceId, 1);

    okno->teT1->setText(QStringLiteral("1:5"));
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to run the
    // code that tidies the typed time.
    Q_EMIT okno->teT1->editingFinished();
    EXPECT_EQ(okno->teT1->text(), QStringLiteral("01:05"));
    // Text that is no time becomes the blank mask and is stored as -1, which keeps it apart from
    // midnight, stored as 0.
    okno->teT2->setText(QStringLiteral("xx"));
    Q_EMIT okno->teT2->editingFinished();
    EXPECT_EQ(okno->teT2->text(), QStringLiteral("  :  "));
    okno->ZapiszJesliZmieniony();
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    t.Sortuj();
    // "1:5" is one hour and five minutes: 1 * 60 + 5 = 65.
    EXPECT_EQ(t.ObszarWgId(1)->T1, 65);
    EXPECT_EQ(t.ObszarWgId(1)->T2, -1);
    EXPECT_EQ(t.ObszarWgId(1)->L1, 3) << "a server field saved is marked changed";

    // The static prompt is replaced, so Dodaj() gets its name without opening a dialog. The lambda
    // captures nothing and thus refers to none of this test's locals.
    TOQarn_RolnEdycjaObszarow::Zapytaj = [](QWidget *, const QString &p) -> std::optional<QString> {
        EXPECT_EQ(p, QStringLiteral("Podaj nazwę obszaru"));
        return QStringLiteral("Nowe pole");
    };
    ASSERT_TRUE(okno->Dodaj());
    EXPECT_EQ(okno->tvObszary->rowCount(), 3);
    EXPECT_EQ(okno->ebObszarEdit->text(), QStringLiteral("Nowe pole"));
    // The new field becomes the current row. It has never been sent, so its kind is local.
    EXPECT_EQ(komorka(okno->tvObszary->currentRow(), 5), QStringLiteral("Lokalny"));
}

TEST_F(FieldsEditor, DrawingIsTakenBackOnlyOnOkAndSavesTheCutOuts)
{
    // Moving the current cell is what selects a field: BiezaceId follows from 1 to 3.
    okno->tvObszary->setCurrentCell(1, 1); // "Pole", no cut-outs
    ASSERT_EQ(okno->BiezaceId, 3);
    const std::vector<velmo::MicroPoint> pole{{19100000, 52100000}, {19101000, 52100000}, {19101000, 52101000}};
    const std::vector<velmo::MicroPoint> wycinek{{19100100, 52100100}, {19100200, 52100100}, {19100200, 52100200}};
    // The hook below captures this by reference, so one hook plays "Anuluj" first and "OK" after
    // the flag is flipped.
    bool ok = false;
    // The hook stands in for running the dialog. It changes the drawing logic as a user would and
    // then sets Wynik, where 1 accepts and 0 cancels.
    TOQarn_RolnEdycjaObszarow::PokazRysunek = [&](TOQarn_DefinicjaObszaruVuzIvivor &d) {
        EXPECT_EQ(d.Logika.Obrysy.size(), 1u);
        EXPECT_EQ(d.Logika.KolorPola, PolaObszarow::KLNaArgb(0));
        d.Logika.UstawObrysy({pole, wycinek});
        // Nothing is painted in this test, so the flag that the screen outlines were built is set
        // by hand.
        d.Logika.ZbudowanoEkran = true;
        d.Logika.Zoom = 17;
        d.Wynik = ok ? 1 : 0;
    };
    okno->RysujNaMapie();
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    // The drawing was changed in the cancelled dialog too, yet the file still has its four records
    // and no cut-out.
    EXPECT_EQ(t.Rekordy.size(), 4u) << "Anuluj takes nothing back";
    ok = true;
    okno->RysujNaMapie();
    EXPECT_EQ(okno->Zoom, 17);
    ASSERT_TRUE(t.Wczytaj());
    t.Sortuj();
    ASSERT_EQ(t.Rekordy.size(), 5u);
    // The last part of R1 is the number of cut-outs, now 1 instead of 0. The field had none
    // before, so it keeps its key "B".
    EXPECT_EQ(t.ObszarWgId(3)->R1, QStringLiteral("_rol_lvl0|B|1"));
    EXPECT_EQ(t.ObszarWgId(3)->WW, pole);
    // The cut-out is a new record with the next id, 4 + 1 = 5, and its name is built from the
    // field's key and its number.
    EXPECT_EQ(t.ObszarWgId(5)->NZ, QStringLiteral("B|1"));
    EXPECT_EQ(t.ObszarWgId(5)->WW, wycinek);
    // The hook is static and outlives the test, while the lambda above refers to locals of this
    // function. It is therefore replaced by one that runs the real dialog.
    TOQarn_RolnEdycjaObszarow::PokazRysunek = [](TOQarn_DefinicjaObszaruVuzIvivor &d) { d.exec(); };
}

TEST_F(FieldsEditor, DeletingOnTheServerAndImportingWithADamagedBlock)
{
    std::vector<std::int32_t> usuniete;
    int status = 500;
    // The status is captured by reference, so the same hook refuses with 500 first and accepts
    // with 200 later. The ids are kept in the order they were asked for.
    TOQarn_RolnEdycjaObszarow::UsunZSerwera = [&](std::int32_t id) {
        usuniete.push_back(id);
        return status;
    };
    // Two yes answers are queued for each call of Usun().
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    EXPECT_FALSE(okno->Usun());
    EXPECT_TRUE(ui.messages().contains(
            QStringLiteral("Wystąpił problem z usunięciem obszaru z serwera.\nNie można kontynuować operacji")));
    // A refusal by the server leaves the rows alone, so the local table does not lose a field that
    // the server still has.
    EXPECT_EQ(okno->tvObszary->rowCount(), 2);
    status = 200;
    // Ids recorded by the refused attempt are dropped, or they would stand before the ones
    // compared below.
    usuniete.clear();
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    EXPECT_TRUE(okno->Usun());
    // These are server ids, not local ones: 12 is the cut-out (record 2) and 11 its field (record
    // 1). The cut-out goes first.
    EXPECT_EQ(usuniete, (std::vector<std::int32_t>{12, 11}));
    EXPECT_EQ(okno->tvObszary->rowCount(), 1);

    TOQarn_RolnEdycjaObszarow::PobierzObszary = []() -> std::optional<QList<QByteArray>> {
        // Of the three blocks the first updates local field 3 through its IDSRV 13, the second has
        // an id that is no number and is skipped, and the third has no R1, so it is an ordinary
        // area. One bad block does not stop the import.
        return QList<QByteArray>{"<OBSZAR>", "\t<ID>13</ID>", "\t<IDSRV>13</IDSRV>", "\t<NZ>Pole z serwera</NZ>",
                                 "\t<R1>_rol_lvl0|B|0</R1>", "</OBSZAR>", "<OBSZAR>", "\t<ID>zz</ID>",
                                 "\t<R1>_rol_lvl0|C|0</R1>", "</OBSZAR>", "<OBSZAR>", "\t<ID>14</ID>",
                                 "\t<IDSRV>14</IDSRV>", "\t<NZ>Zwykły z serwera</NZ>", "</OBSZAR>"};
    };
    ui.queueYesNo(true);
    EXPECT_TRUE(okno->Importuj());
    // Records 1 and 2 were deleted above, so the one row left is field 3 with the server's name.
    // It was updated, not added a second time.
    ASSERT_EQ(okno->tvObszary->rowCount(), 1);
    EXPECT_EQ(komorka(0, 1), QStringLiteral("Pole z serwera"));
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    t.Sortuj();
    ASSERT_NE(t.ObszarWgId(4), nullptr);
    EXPECT_EQ(t.ObszarWgId(4)->NZ, QStringLiteral("Zwykły")) << "the ordinary area is not taken in";
    EXPECT_EQ(t.ObszarWgId(4)->IDSRV, 14);

    // This is an answer with no lines in it, not an absent answer, which would be std::nullopt.
    // Importuj() returns false for it and keeps the table.
    TOQarn_RolnEdycjaObszarow::PobierzObszary = []() -> std::optional<QList<QByteArray>> { return QList<QByteArray>{}; };
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    EXPECT_FALSE(okno->Importuj());
    EXPECT_EQ(okno->tvObszary->rowCount(), 1) << "an empty answer changes nothing";
}

TEST_F(FieldsEditor, SynchronisationWindowShowsFieldsWithTheirKinds)
{
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    TRekListaPol lista;
    // The services are left empty, as this test only looks at the rows and the selection and sends
    // nothing.
    TOQarn_ObszarySynchronizacja s(t, lista, {});
    s.show();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Synchronizacja obszarów"));
    ASSERT_EQ(s.tvObszarySync->rowCount(), 2);
    EXPECT_EQ(s.tvObszarySync->item(1, 4)->text(), QStringLiteral("Niezsynchronizowany"));
    EXPECT_EQ(s.tvObszarySync->item(1, 0)->background().color(), QColor(187, 255, 192));
    // The button picks the rows whose L1 is 3, here just field 3 in row 1. Wybrane has one flag
    // per row and must agree with the selection shown by the table.
    s.btZaznaczNiezs->click();
    EXPECT_EQ(s.tvObszarySync->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(s.Logika->Wybrane, (std::vector<bool>{false, true}));
}

TEST_F(FieldsEditor, RenamingTheIconAndGivingIconOrColourToOthers)
{
    // The hooks are copied before they are replaced and put back when the scope ends, also when an
    // ASSERT returns early. The replacements refer to locals here, so they must not stay
    // installed.
    const auto hooks = qScopeGuard([z = TOQarn_RolnEdycjaObszarow::Zapytaj,
                                    i = TOQarn_RolnEdycjaObszarow::WybierzIkone,
                                    o = TOQarn_RolnEdycjaObszarow::WybierzObszary] {
        TOQarn_RolnEdycjaObszarow::Zapytaj = z;
        TOQarn_RolnEdycjaObszarow::WybierzIkone = i;
        TOQarn_RolnEdycjaObszarow::WybierzObszary = o;
    });
    // The table is read from disk at each call and dies with it, so the record is returned by
    // value. An unknown id gives an empty record, which then fails the caller's comparison instead
    // of crashing. EXPECT is used because ASSERT can't return from a function with a result.
    auto zapisana = [](std::int32_t id) {
        TOBXML_Obszary t;
        EXPECT_TRUE(t.Wczytaj());
        t.Sortuj();
        const TRekObszary *r = t.ObszarWgId(id);
        return r ? *r : TRekObszary{};
    };
    // "Zmień nazwę" from the row's popup: "Anuluj" changes nothing, "OK" renames and reloads
    EXPECT_EQ(okno->PopupObszary->actions().value(0)->text(), QStringLiteral("Zmień nazwę"));
    // An empty optional is what the prompt gives for "Anuluj"; setting a text later turns the same
    // hook into "OK".
    std::optional<QString> odpowiedz;
    TOQarn_RolnEdycjaObszarow::Zapytaj = [&](QWidget *, const QString &p) {
        EXPECT_EQ(p, QStringLiteral("Podaj nową nazwę obszaru"));
        return odpowiedz;
    };
    EXPECT_FALSE(okno->ZmienNazwe());
    EXPECT_EQ(zapisana(1).NZ, QStringLiteral("Łąka"));
    odpowiedz = QStringLiteral("Zielona łąka");
    okno->dxObszZmienNazwe->trigger();
    EXPECT_EQ(zapisana(1).NZ, QStringLiteral("Zielona łąka"));
    EXPECT_EQ(okno->BiezaceId, 1);
    EXPECT_EQ(okno->ebObszarEdit->text(), QStringLiteral("Zielona łąka"));
    EXPECT_EQ(komorka(okno->tvObszary->currentRow(), 1), QStringLiteral("Zielona łąka"));

    // "Zmień ikonę": nothing picked keeps the icon; a pick is saved with the field
    int ikona = -1;
    TOQarn_RolnEdycjaObszarow::WybierzIkone = [&](QWidget *) {
        return ikona;
    };
    EXPECT_FALSE(okno->ZmienIkone());
    // A picker left with -1 must not mark the field as changed, or the next save would write it
    // for nothing.
    EXPECT_FALSE(okno->CzyZmieniony());
    ikona = 7;
    okno->btnZmienIkone->click();
    EXPECT_TRUE(okno->CzyZmieniony());
    // Column 0 carries the icon number in its UserRole data, and it is updated at once, before the
    // field is saved.
    EXPECT_EQ(okno->tvObszary->item(okno->tvObszary->currentRow(), 0)->data(Qt::UserRole).toInt(),
              7);
    okno->ZapiszJesliZmieniony();
    EXPECT_EQ(zapisana(1).IK, 7);

    // "Przypisz innym": the chosen areas but the current field take its colour or icon; those on
    // the server are marked changed; a picker not confirmed changes nothing
    bool potwierdzono = false;
    TOQarn_RolnEdycjaObszarow::WybierzObszary = [&](std::vector<std::int32_t> &w) {
        // The list is filled even when the picker is not confirmed, so the first call shows that
        // the return value decides and not the list.
        w = {1, 3, 4};
        return potwierdzono;
    };
    // The value does not fit a signed 32-bit number, and KL is one. It is stored as -2147483393,
    // which is why the checks below cast before comparing.
    okno->ZmienKolor(0x800000FF);
    EXPECT_FALSE(okno->PrzypiszInnym(false));
    EXPECT_EQ(zapisana(3).KL, 0);
    potwierdzono = true;
    okno->btnKolorPrzypiszInnym->click();
    EXPECT_EQ(zapisana(3).KL, std::int32_t(0x800000FF));
    EXPECT_EQ(zapisana(4).KL, std::int32_t(0x800000FF)) << "any kind of area the picker gives";
    EXPECT_EQ(zapisana(4).L1, 3) << "on the server: marked changed";
    EXPECT_EQ(zapisana(3).L1, 3);
    EXPECT_EQ(zapisana(1).KL, 0) << "the current field takes its own change when it is saved";
    // This second assignment is what writes the current field's pending colour: its KL was still 0
    // in the file after the colour button, and is set after this click.
    okno->btnIkonaPrzypiszInnym->click();
    EXPECT_EQ(zapisana(3).IK, 7);
    EXPECT_EQ(zapisana(4).IK, 7);
    EXPECT_EQ(okno->BiezaceId, 1) << "the reload keeps the field in view";
    EXPECT_EQ(zapisana(1).KL, std::int32_t(0x800000FF))
            << "a changed field is saved before the reload";
}

TEST_F(FieldsEditor, ValidityDateAddressesAndTheLoginsCategoryList)
{
    const auto hook = qScopeGuard([a = TOQarn_RolnEdycjaObszarow::PokazListeAdresow] {
        TOQarn_RolnEdycjaObszarow::PokazListeAdresow = a;
    });
    auto zapisana = [](std::int32_t id) {
        TOBXML_Obszary t;
        EXPECT_TRUE(t.Wczytaj());
        t.Sortuj();
        const TRekObszary *r = t.ObszarWgId(id);
        return r ? *r : TRekObszary{};
    };
    // the validity date: a date is a change and is stored; a blank date stores 0
    okno->eDo->UstawDate(46100);
    EXPECT_TRUE(okno->CzyZmieniony());
    okno->ZapiszJesliZmieniony();
    EXPECT_EQ(zapisana(1).DW, 46100);
    // The reload fills the box from the stored record again, so the date is checked on its way
    // back as well.
    okno->PelnePrzeladowanie();
    EXPECT_EQ(okno->eDo->PobierzDate(), 46100);
    okno->eDo->UstawDateTekst(QString());
    EXPECT_TRUE(okno->CzyZmieniony());
    okno->ZapiszJesliZmieniony();
    EXPECT_LE(zapisana(1).DW, 0) << "no date (the table file reads it back as -1)";
    // The blank date is no longer a pending change after the save, although it may be stored as 0
    // and read back as -1.
    EXPECT_FALSE(okno->CzyZmieniony());

    // the address list: its button only with the box ticked; the dialog's list is stored and the
    // box follows whether it holds any address
    EXPECT_FALSE(okno->cbUstalAdresy->isChecked());
    EXPECT_FALSE(okno->btn_Lokalizacja->isEnabled());
    okno->cbUstalAdresy->setChecked(true);
    ASSERT_TRUE(okno->btn_Lokalizacja->isEnabled());
    // The hook edits the dialog's list instead of running the dialog. The five texts go from the
    // country down, so the town is text 3 and the last one is blank.
    TOQarn_RolnEdycjaObszarow::PokazListeAdresow = [](TOEdObs_ListaAdr &d) {
        d.Logika.DodajWpis(QStringLiteral("Polska"), QStringLiteral("mazowieckie"),
                           QStringLiteral("radomski"), QStringLiteral("Radom"), QString());
    };
    okno->btn_Lokalizacja->click();
    EXPECT_TRUE(okno->cbUstalAdresy->isChecked());
    okno->ZapiszJesliZmieniony();
    ASSERT_EQ(zapisana(1).WA.size(), 1u);
    EXPECT_EQ(zapisana(1).WA[0].texts[3], QByteArray("Radom"));
    // Emptying the list has to undo both effects of adding to it: the tick goes, and the button is
    // disabled with it.
    TOQarn_RolnEdycjaObszarow::PokazListeAdresow = [](TOEdObs_ListaAdr &d) {
        d.Logika.Lista().clear();
    };
    okno->btn_Lokalizacja->click();
    EXPECT_FALSE(okno->cbUstalAdresy->isChecked());
    EXPECT_FALSE(okno->btn_Lokalizacja->isEnabled());

    // the login's category-3 names are the box's only items
    EXPECT_TRUE(okno->cbKat3->isEditable());
    // With no names in g.ListaK3 the box takes free text; with names it becomes a closed list. The
    // list is read at a full reload, so changing it alone does nothing to an open window.
    g.ListaK3 = {QStringLiteral("Pszenica"), QStringLiteral("Rzepak")};
    okno->PelnePrzeladowanie();
    EXPECT_FALSE(okno->cbKat3->isEditable());
    ASSERT_EQ(okno->cbKat3->count(), 2);
    EXPECT_EQ(okno->cbKat3->itemText(1), QStringLiteral("Rzepak"));
    okno->cbKat3->setCurrentIndex(1);
    okno->ZapiszJesliZmieniony();
    EXPECT_EQ(zapisana(1).K3, QStringLiteral("Rzepak"));
    // g is shared by the whole process, so the names are removed before other tests open the
    // window.
    g.ListaK3.clear();
}

TEST_F(FieldsEditor, TheFilterRowTheWheelAndTheRowUnderThePointer)
{
    // a typed name filters at once: the rows whose name ends with it, case aside
    struct Przypadek
    {
        const char *filtr;
        std::vector<bool> widoczne; // "Łąka", "Pole"
    };
    // "Ł" hides both rows because "Łąka" starts with it but does not end with it, while "ł*" lets
    // anything follow. A question mark stands for one character, so "?ole" finds "Pole".
    for (const Przypadek &c : {Przypadek{"", {true, true}}, Przypadek{"ąka", {true, false}},
                               Przypadek{"ŁĄKA", {true, false}}, Przypadek{"Ł", {false, false}},
                               Przypadek{"ł*", {true, false}}, Przypadek{"?ole", {false, true}}}) {
        okno->Filtry[0]->setText(QString::fromUtf8(c.filtr));
        for (int w = 0; w < 2; ++w)
            EXPECT_EQ(!okno->tvObszary->isRowHidden(w), c.widoczne[std::size_t(w)])
                    << c.filtr << " row " << w;
    }
    // Row 0 has the focus and does not end with "ole". The current field must move to a visible
    // row, or edits would go to a field the user can't see.
    okno->Filtry[0]->setText(QStringLiteral("ole"));
    EXPECT_EQ(okno->BiezaceId, 3) << "the focus leaves a row filtered out";
    okno->Filtry[0]->clear();
    // Clearing the filter does not by itself promise the first row, so the focus is set back for
    // the checks that follow.
    okno->tvObszary->setCurrentCell(0, 1);
    okno->Filtry[1]->setText(QStringLiteral("x"));
    EXPECT_TRUE(okno->tvObszary->isRowHidden(0)) << "a category filter (both fields have none)";
    okno->PelnePrzeladowanie();
    EXPECT_TRUE(okno->Filtry[1]->text().isEmpty()) << "a full reload clears the filters";
    EXPECT_FALSE(okno->tvObszary->isRowHidden(0));

    // the wheel moves the focus one row, never above the first
    QWidget *vp = okno->tvObszary->viewport();
    auto kolko = [vp](int delta) {
        // An angle of 120 is one notch of a common wheel. Positive turns away from the user and
        // moves up, negative moves down.
        QWheelEvent e(QPointF(10, 10), vp->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    ASSERT_EQ(okno->tvObszary->currentRow(), 0);
    kolko(120);
    EXPECT_EQ(okno->tvObszary->currentRow(), 0);
    kolko(-120);
    EXPECT_EQ(okno->tvObszary->currentRow(), 1);
    EXPECT_EQ(okno->BiezaceId, 3);

    // the spin button counts the rows from the last; typing searches the clicked column
    okno->seWiersz->setValue(1);
    EXPECT_EQ(okno->tvObszary->currentRow(), 0);
    okno->seWiersz->setValue(0);
    EXPECT_EQ(okno->tvObszary->currentRow(), 1);
    // The search compares from the start of the text, unlike the filter: "Łą" finds "Łąka" here
    // but would hide it if typed as a filter.
    okno->tvObszary->keyboardSearch(QStringLiteral("Łą"));
    EXPECT_EQ(okno->tvObszary->currentRow(), 0);
    EXPECT_EQ(okno->BiezaceId, 1);

    // the pointer lights up the row under it
    const int y = okno->tvObszary->rowViewportPosition(1) + 5;
    QMouseEvent ruch(QEvent::MouseMove, QPointF(30, y), vp->mapToGlobal(QPointF(30, y)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &ruch);
    EXPECT_EQ(okno->tvObszary->item(1, 1)->background().color(), QColor(255, 235, 183));
    EXPECT_EQ(okno->tvObszary->item(0, 1)->background().style(), Qt::NoBrush);
}

TEST_F(FieldsEditor, DeletingAllReloadsTheProgramsSharedAreaTable)
{
    // The shared table is emptied first, so a table found afterwards must have been loaded by
    // UsunWszystkie().
    glowny::TabelaObszarow.reset();
    ui.queueYesNo(true);
    ASSERT_TRUE(okno->UsunWszystkie());
    ASSERT_TRUE(glowny::TabelaObszarow);
    // The two fields and the cut-out are gone; the ordinary area is not a field and stays.
    ASSERT_EQ(glowny::TabelaObszarow->Rekordy.size(), 1u);
    EXPECT_EQ(glowny::TabelaObszarow->Rekordy[0]->NZ, QStringLiteral("Zwykły"));
    glowny::TabelaObszarow.reset();
}

TEST_F(FieldsEditor, TheAppearanceNoticeReappliesTheHeadingFontAndTheCellAlignment)
{
    TOQarn_cxDM dm;
    // The notice carries no values, so the settings are changed in g before it is sent.
    g.Config2Cfg.TytulyBold = true;
    g.OpcjeZaaw.setJust(3);
    Q_EMIT velmo::AppearanceNotifier::instance()->appearanceChanged();
    EXPECT_TRUE(okno->tvObszary->horizontalHeader()->font().bold());
    // The alignment also holds the vertical flags, so they are masked off before comparing.
    // Setting 3 gives right and 1, tested below, gives left.
    EXPECT_EQ(okno->tvObszary->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    g.Config2Cfg.TytulyBold = false;
    g.OpcjeZaaw.setJust(1);
    Q_EMIT velmo::AppearanceNotifier::instance()->appearanceChanged();
    EXPECT_FALSE(okno->tvObszary->horizontalHeader()->font().bold());
    EXPECT_EQ(okno->tvObszary->item(1, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}
