// "Ewidencja kodów" and its dialog "Ewidencja" offscreen: adding and changing with the two
// checks, the copy of the register reloaded before every change, the three-column sort, the
// column order kept across a restart, the last code deleted and the drop-downs of the dialog.
#include "core/Oglowny.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each test gets its own temporary program folder, scripted message boxes and globals, so nothing
// carries over between tests. The usual path is: store codes in the register's file, open the
// window, drive its handlers, then check the window's list and often the file again through a
// fresh register object.
class EwidencjaKodowOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder path is joined without a separator, so dir.path() has to end with a slash.
        // This must run before a test touches the register, since the files are to land in this
        // folder.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    // A code stored straight into the register's file (as another window would).
    void zapiszKody(const QStringList &kody)
    {
        // A separate register object loads the file before adding, so a second call keeps the
        // codes of the first. The result of Wczytaj is not checked, because the first call in a
        // test finds no file yet.
        TOBXML_EwidencjaKodow t;
        t.Wczytaj();
        for (const QString &k : kody) {
            auto r = t.NowyRekord();
            r->NAZWA = k;
            r->S_KL = QStringLiteral("Klient ") + k;
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        // A failed ASSERT leaves this helper alone and not the calling test, which runs on with
        // the failure recorded.
        ASSERT_TRUE(t.Zapisz());
    }
    // The dialog answered with "OK" after `wypelnij` typed into it.
    void odpowiedz(TOEwidencjaKodow &w, std::function<void(TOEwidencjaKodowEdit &)> wypelnij)
    {
        // The filler is captured by value because the window keeps this lambda after odpowiedz has
        // returned. Returning true stands for "OK", and the answer stays in force until the next
        // odpowiedz replaces it.
        w.PokazDialog = [wypelnij](TOEwidencjaKodowEdit &d) {
            wypelnij(d);
            return true;
        };
    }
    // Codes in the order the window shows them, read from its memory and not from the file.
    static QStringList kody(const TOEwidencjaKodow &w)
    {
        QStringList l;
        for (const TRekBXML_EwidencjaKodow *r : w.Lista())
            l << r->NAZWA;
        return l;
    }
    // Rows count from the header here: row 0 gives the column title and row 1 is the first code,
    // Lista()[0].
    static QString komorka(const TOEwidencjaKodow &w, int kolumna, int wiersz)
    {
        TKomorkaDruku k;
        w.PodajTekst(kolumna, wiersz, k);
        return k.Tekst;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
};

} // namespace

TEST_F(EwidencjaKodowOkno, AddingRefusesAnEmptyOrExistingTrimmedCode)
{
    // "Z9 " goes in with its trailing space because the register is written directly, past the
    // dialog that trims what is typed.
    zapiszKody({QStringLiteral("A1"), QStringLiteral("Z9 ")});
    TOEwidencjaKodow w;
    struct Case
    {
        const char *typed;
        const char *message; // empty: added
    } cases[] = {
            {"A1", "Taki kod już istnieje."},
            {"A1 ", "Taki kod już istnieje."},
            {"  ", "Należy podać kod"},
            {"a1", ""},
            {"Z9", ""}, // a stored "Z9 " is not found by the trimmed text
    };
    // Two codes are stored already. The count goes 2, 2, 2 over the refused cases, then 3 after
    // "a1" and 4 after "Z9".
    int liczba = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Earlier messages are dropped so that the comparison below sees this case's message and
        // no other.
        ui->clear();
        odpowiedz(w, [&](TOEwidencjaKodowEdit &d) { d.eKod->setText(QString::fromUtf8(c.typed)); });
        w.bDodajClick();
        if (*c.message) {
            EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)});
        } else {
            EXPECT_TRUE(ui->messages().isEmpty());
            ++liczba;
        }
        // Checked after refusals too, so a code that is reported but added anyway would be caught.
        EXPECT_EQ(int(w.Lista().size()), liczba);
    }
    TOBXML_EwidencjaKodow zapisana;
    // Read back by a new object to prove the additions reached the file: two stored codes plus
    // "a1" and "Z9" make four.
    ASSERT_TRUE(zapisana.Wczytaj());
    EXPECT_EQ(zapisana.LiczbaRekordow(), 4);
    EXPECT_GE(zapisana.ZnajdzKod(QStringLiteral("a1")), 0);
    // A code added through the window also gets a date, which the filler never set.
    EXPECT_GT(zapisana.Rekord(zapisana.ZnajdzKod(QStringLiteral("a1")))->DATA, 0);
}

TEST_F(EwidencjaKodowOkno, ChangingSkipsItselfAndKeepsItsIdAndDate)
{
    zapiszKody({QStringLiteral("A1"), QStringLiteral("B2")});
    TOEwidencjaKodow w;
    // The id is copied as a number, not kept through a record pointer, because the register is
    // reloaded before a change and the record may then be another object.
    const std::int32_t xid = w.Lista()[0]->XID;
    // The code field is left alone, so the dialog hands back the "A1" it was filled with and the
    // duplicate check meets the record being edited.
    odpowiedz(w, [](TOEwidencjaKodowEdit &d) { d.eMiasto->setEditText(QStringLiteral("Opole")); });
    w.Zmien(1); // "A1" stays "A1": not a duplicate of itself
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(w.Lista()[0]->S_MI, QStringLiteral("Opole"));
    EXPECT_EQ(w.Lista()[0]->XID, xid);
    // "B2" belongs to the other record, so the same check that let "A1" pass now has to refuse.
    odpowiedz(w, [](TOEwidencjaKodowEdit &d) { d.eKod->setText(QStringLiteral("B2")); });
    w.Zmien(1);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Taki kod już istnieje.")});
    EXPECT_EQ(kody(w), (QStringList{"A1", "B2"}));
}

TEST_F(EwidencjaKodowOkno, AChangeKeepsCodesAnotherWindowSavedMeanwhile)
{
    zapiszKody({QStringLiteral("A1")});
    // The window loads its copy here, while the file holds just "A1". Saving from that copy later
    // would lose the "R7" stored on the next line.
    TOEwidencjaKodow w;
    zapiszKody({QStringLiteral("R7")}); // the RFID report registers a code
    odpowiedz(w, [](TOEwidencjaKodowEdit &d) { d.eKod->setText(QStringLiteral("N3")); });
    w.bDodajClick();
    // "R7" appears in the list although this window never added it, and the new code is sorted
    // into place between the two others.
    EXPECT_EQ(kody(w), (QStringList{"A1", "N3", "R7"}));
    TOBXML_EwidencjaKodow zapisana;
    ASSERT_TRUE(zapisana.Wczytaj());
    EXPECT_EQ(zapisana.LiczbaRekordow(), 3);
}

TEST_F(EwidencjaKodowOkno, HeaderDoubleClicksShiftTheThreeSortColumns)
{
    TOEwidencjaKodow w;
    // The pointer is taken once and read again after each double click, so the window has to
    // update this array in place.
    const int *s = w.KolumnySortowania();
    EXPECT_EQ((std::vector<int>{s[0], s[1], s[2]}), (std::vector<int>{0, 1, 2}));
    // The clicked column moves to the front and the last one drops out: 0, 1, 2 becomes 3, 0, 1.
    w.NaglowekDblClick(3);
    EXPECT_EQ((std::vector<int>{s[0], s[1], s[2]}), (std::vector<int>{3, 0, 1}));
    EXPECT_FALSE(w.Malejaco());
    EXPECT_EQ(w.Siatka()->Naglowek()->Podkreslona(), 3);
    // A second double click on the leading column turns the direction round and leaves the order
    // of the keys.
    w.NaglowekDblClick(3);
    EXPECT_TRUE(w.Malejaco());
    // Another column leads again in ascending order: 3, 0, 1 becomes 1, 3, 0.
    w.NaglowekDblClick(1);
    EXPECT_EQ((std::vector<int>{s[0], s[1], s[2]}), (std::vector<int>{1, 3, 0}));
    EXPECT_FALSE(w.Malejaco());
}

TEST_F(EwidencjaKodowOkno, SortsByClientThenCodeInEitherDirection)
{
    TOBXML_EwidencjaKodow t;
    // Stored out of order and without Sortuj, so the order checked below comes from the window.
    // The first entry spells out std::pair so that the type of the braced ones after it can be
    // deduced.
    for (auto [kod, klient] : {std::pair{"C", "Beta"}, {"A", "Beta"}, {"B", "Alfa"}}) {
        auto r = t.NowyRekord();
        r->NAZWA = QString::fromLatin1(kod);
        r->S_KL = QString::fromLatin1(klient);
        t.Dodaj(std::move(r));
    }
    ASSERT_TRUE(t.Zapisz());
    TOEwidencjaKodow w;
    // The keys become 3, 0, 1: "Alfa" puts B first, then the two "Beta" rows follow by code as A,
    // C.
    w.NaglowekDblClick(3); // "Klient", then "Kod"
    EXPECT_EQ(kody(w), (QStringList{"B", "A", "C"}));
    // Descending applies to the code as well as the client, so the result is the exact reverse of
    // the list above.
    w.NaglowekDblClick(3);
    EXPECT_EQ(kody(w), (QStringList{"C", "A", "B"}));
}

TEST_F(EwidencjaKodowOkno, AColumnDraggedFirstStaysFirstAfterARestart)
{
    {
        // The inner block destroys this window before the file is read, so the order must be on
        // disk by then.
        TOEwidencjaKodow w;
        w.PrzesunKolumne(3, 0);
        EXPECT_EQ(komorka(w, 0, 0), QStringLiteral("Klient"));
    }
    QFile f(dir.path() + QStringLiteral("ewidencjakodowkolejkol.cfg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Trimming removes a closing line break, which would otherwise split off an empty tenth entry
    // beside the nine columns.
    const QList<QByteArray> linie = f.readAll().trimmed().split('\n');
    EXPECT_EQ(linie.size(), 9);
    // A new window stands for the restart. "Klient" comes first and "Kod", pushed one place right
    // by the move, comes second.
    TOEwidencjaKodow w;
    EXPECT_EQ(komorka(w, 0, 0), QStringLiteral("Klient"));
    EXPECT_EQ(komorka(w, 1, 0), QStringLiteral("Kod"));
    EXPECT_EQ(w.Siatka()->Model()->LiczbaKolumn(), 9);
}

TEST_F(EwidencjaKodowOkno, DeletingTheLastCodeLeavesTheHeaderAndOneEmptyRow)
{
    zapiszKody({QStringLiteral("A1")});
    TOEwidencjaKodow w;
    // Deleting works on the current row. The view's model does not count the header, so its row 0
    // is the row that komorka calls 1.
    w.Siatka()->setCurrentIndex(w.Siatka()->model()->index(0, 0));
    // The answer has to be queued before the click, because the question is asked inside
    // bUsunClick.
    ui->queueYesNo(true);
    w.bUsunClick();
    EXPECT_TRUE(w.Lista().empty());
    // With no codes the model still reports one row, so asking for its text must give an empty
    // string and not reach into the empty list.
    EXPECT_EQ(w.Siatka()->model()->rowCount(), 1);
    EXPECT_EQ(komorka(w, 0, 1), QString());
    EXPECT_EQ(komorka(w, 0, 0), QStringLiteral("Kod"));
    TOBXML_EwidencjaKodow zapisana;
    ASSERT_TRUE(zapisana.Wczytaj());
    EXPECT_EQ(zapisana.LiczbaRekordow(), 0);
}

TEST_F(EwidencjaKodowOkno, TheDialogsDropDownsAreSortedAndDistinct)
{
    TOBXML_EwidencjaKodow t;
    // Six cities come down to four: the second "Opole" is merged, the blank one is dropped, and
    // "opole" stays because case counts. The register is never saved, since the dialog takes its
    // lists from the object passed in.
    for (const char *m : {"Opole", "Gdańsk", "Opole", " ", "opole", "Bytom"}) {
        auto r = t.NowyRekord();
        r->S_MI = QString::fromUtf8(m);
        t.Dodaj(std::move(r));
    }
    TOEwidencjaKodowEdit d;
    d.WypelnijListy(t);
    QStringList l;
    for (int i = 0; i < d.eMiasto->count(); ++i)
        l << d.eMiasto->itemText(i);
    EXPECT_EQ(l, (QStringList{"Bytom", QString::fromUtf8("Gdańsk"), "Opole", "opole"}));
    // The records were given no client, and empty values make no entry.
    EXPECT_EQ(d.eKlient->count(), 0);
    EXPECT_EQ(d.eKod->maxLength(), 40);
}
