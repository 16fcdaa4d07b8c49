// The corridor synchronisation window's logic: the byte order of the names, the colours, the
// marking rules of mouse and keys, the export groups with the shortfall warning, the import's
// failure shown, and the deletion (server ids in groups, every marked corridor removed here).
#include "maps/Korytarze_Synchro.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using S = TKorytarzeSynchroLogika;

namespace {

// Fixture that replaces everything outside the window's logic: scripted UI services stand for the
// dialogs, and three lambdas for export, import and server deletion. The lambdas record what they
// are given and answer from zlaGrupa, nieusuniete and statusImportu, whose initial values mean
// full success, so a test sets only the failure it needs.
class CorridorSync : public test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        tabela = std::make_unique<TOBXML_Korytarze>();
    }
    // The services object is a member of the fixture, so the global pointer to it has to be
    // dropped before the fixture goes.
    void TearDown() override { setUi(nullptr); }
    // Adds a record whose XMODDATA is 99 or 101 around a fixed XDATA of 100; the later stamp is
    // what makes a corridor count as changed here. The table takes ownership, and the returned
    // pointer only refers to the record inside it.
    TRekBXML_Korytarz *dodaj(std::int32_t id, const QString &nazwa, bool zmieniony = false)
    {
        auto r = tabela->NowyRekord();
        r->XID = id;
        r->NAZWA = nazwa;
        r->XDATA = 100;
        r->XMODDATA = zmieniony ? 101 : 99;
        return tabela->Dodaj(std::move(r));
    }
    // The lambdas capture the fixture and not its values, so a test may change the answers after
    // calling this and the next service call sees them.
    S logika()
    {
        S::TUslugi u;
        u.eksportuj = [this](const std::vector<TRekBXML_Korytarz *> &g) {
            grupy.push_back(int(g.size()));
            // The group is pushed before the comparison, so zlaGrupa counts from 1 and its default
            // 0 matches no group.
            return grupy.size() == size_t(zlaGrupa) ? 500 : 200;
        };
        u.importuj = [this] { return statusImportu; };
        u.usun = [this](const std::vector<TRekBXML_Korytarz *> &l) {
            for (auto *r : l)
                usuwane.push_back(r->XID);
            // Answers with the number deleted: two ids with nieusuniete = 1 give 1.
            return int(l.size()) - nieusuniete;
        };
        return S(*tabela, u);
    }
    ScriptedUiServices ui;
    std::unique_ptr<TOBXML_Korytarze> tabela;
    std::vector<int> grupy;
    std::vector<std::int32_t> usuwane;
    int zlaGrupa = 0, nieusuniete = 0, statusImportu = 200;
};

TEST_F(CorridorSync, ListByNameBytesWithColours)
{
    dodaj(5, QStringLiteral("beta"));
    dodaj(-1, QStringLiteral("Żuraw"));
    dodaj(7, QStringLiteral("Alfa"), true);
    dodaj(8, QStringLiteral("alfa"));
    S s = logika();
    s.Pokaz();
    QStringList nazwy;
    for (int w = 0; w < s.LiczbaWierszy(); ++w)
        nazwy << s.TekstKomorki(w);
    // Row 0 is the heading. Capitals precede small letters in byte order, so "Alfa" comes before
    // "alfa", and the non-ASCII first letter of "Żuraw" puts it last.
    EXPECT_EQ(nazwy, QStringList({"Nazwa", "Alfa", "alfa", "beta", "Żuraw"}));
    EXPECT_EQ(s.TloWiersza(1), kolorRGB(224, 252, 252)); // changed here
    EXPECT_EQ(s.TloWiersza(2), kolorRGB(255, 251, 240));
    // "Żuraw" has the id -1; a negative id marks a corridor that exists only here and gives it the
    // same colour as a changed one.
    EXPECT_EQ(s.TloWiersza(4), kolorRGB(224, 252, 252)); // local only
    s.ZaznaczNiezsynchronizowane();
    // The two are "Alfa", changed here, and "Żuraw", local only.
    EXPECT_EQ(s.LiczbaZaznaczonych(), 2);
    // A marked row is darkened to 85 percent in integer arithmetic, so 224 becomes 190 and 252
    // becomes 214.
    EXPECT_EQ(s.TloWiersza(1), kolorRGB(224 * 85 / 100, 252 * 85 / 100, 252 * 85 / 100));
    // Showing the list again drops the marks, so marks have to be set after Pokaz().
    s.Pokaz();
    EXPECT_EQ(s.LiczbaZaznaczonych(), 0);
}

TEST_F(CorridorSync, MarkingByMouseAndKeys)
{
    for (int i = 0; i < 5; ++i)
        dodaj(i + 1, QStringLiteral("K%1").arg(i));
    S s = logika();
    s.Pokaz();
    int wybrany = 0;
    // Plays the part of the grid: when the logic asks for a row to be selected, the selection
    // event comes back into WyborWiersza() at once, within the same call.
    s.wybierz = [&](int w) {
        wybrany = w;
        s.WyborWiersza(w);
    };
    // One character for each corridor from row 1 on, "x" for marked, so the position in the string
    // is the row number less one.
    auto znaki = [&] {
        QString t;
        for (int w = 1; w < s.LiczbaWierszy(); ++w)
            t += s.Wiersz(w)->Zaznaczony ? QLatin1Char('x') : QLatin1Char('.');
        return t;
    };
    // the first right-button press selects without toggling
    s.MyszWcisnieta(true, 2);
    EXPECT_EQ(wybrany, 2);
    EXPECT_EQ(znaki(), QStringLiteral("....."));
    // a click selects its row without toggling; dragging toggles each further row once
    s.MyszWcisnieta(false, 1);
    s.WyborWiersza(1);
    EXPECT_EQ(znaki(), QStringLiteral("....."));
    s.WyborWiersza(2);
    // The repeated selection of row 2 must change nothing; a second toggle would clear the mark
    // just set.
    s.WyborWiersza(2);
    s.WyborWiersza(3);
    EXPECT_EQ(znaki(), QStringLiteral(".xx.."));
    // a mouse release does not end marking: the arrow key's move toggles; its release ends it
    s.WyborWiersza(4);
    EXPECT_EQ(znaki(), QStringLiteral(".xxx."));
    s.KlawiszZwolniony();
    s.WyborWiersza(5);
    EXPECT_EQ(znaki(), QStringLiteral(".xxx."));
    // Marking has already ended here, yet a double click still toggles its row.
    s.DwuKlik(5);
    EXPECT_EQ(znaki(), QStringLiteral(".xxxx"));
}

TEST_F(CorridorSync, ExportGoesInGroupsOf34)
{
    struct Case
    {
        int zaznaczone;
        std::vector<int> grupy;
        // Progress steps are the marked count divided by 34 without the remainder: 35 gives 1
        // although two groups go out, and 70 gives 2 for three groups.
        int kroki;
        // Number of the group that fails, counted from 1, with 0 for none. It must name a full
        // group, because the expected result below subtracts 34.
        int zla;
        QStringList komunikaty;
    } cases[] = {
            {0, {}, 0, 0, {}},
            {34, {34}, 1, 0, {}},
            {35, {34, 1}, 1, 0, {}},
            {70, {34, 34, 2}, 2, 2, {QStringLiteral("Nie wyeksportowano wszystkich korytarzy: 36/70")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zaznaczone);
        tabela->UsunWszystkie();
        // There are more records than any case marks, so a group that took in unmarked corridors
        // would show in the sizes.
        for (int i = 0; i < 80; ++i)
            dodaj(-1 - i, QStringLiteral("K%1").arg(i));
        S s = logika();
        s.Pokaz();
        for (int i = 0; i < c.zaznaczone; ++i)
            tabela->Rekord(i)->Zaznaczony = 1;
        // The failing group is found by the length of this list, so sizes left from the previous
        // case would shift it.
        grupy.clear();
        ui.clear();
        zlaGrupa = c.zla;
        // With 70 marked and group 2 failing, 70 - 34 = 36 are exported: the last group of 2 is
        // still sent after the failure.
        EXPECT_EQ(s.Eksportuj(), c.zaznaczone - (c.zla ? 34 : 0));
        EXPECT_EQ(grupy, c.grupy);
        EXPECT_EQ(ui.callsOf(QStringLiteral("progressShow")).front().caption, QString::number(c.kroki));
        EXPECT_EQ(ui.callsOf(QStringLiteral("progressHide")).size(), 1);
        EXPECT_EQ(ui.messages(), c.komunikaty);
        // The marks are cleared after a failed group too.
        EXPECT_EQ(s.LiczbaZaznaczonych(), 0);
    }
}

TEST_F(CorridorSync, ImportFailureIsShownAndTheListRebuilt)
{
    dodaj(1, QStringLiteral("B"));
    S s = logika();
    s.Pokaz();
    s.ZaznaczWszystkie(true);
    // Added after the list was shown, so "A" can reach row 1 only if the import rebuilds the list,
    // even when it fails.
    dodaj(2, QStringLiteral("A"));
    statusImportu = 404;
    s.Importuj();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Błąd importu: 404")});
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressHide")).size(), 1);
    EXPECT_EQ(s.TekstKomorki(1), QStringLiteral("A"));
    EXPECT_EQ(s.LiczbaZaznaczonych(), 0);
    ui.clear();
    statusImportu = 200;
    s.Importuj();
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CorridorSync, DeleteRemovesEveryMarkedCorridorHere)
{
    dodaj(3, QStringLiteral("serwer 1"))->Zaznaczony = 0;
    dodaj(4, QStringLiteral("serwer 2"));
    dodaj(-2, QStringLiteral("lokalny"));
    dodaj(9, QStringLiteral("zostaje"));
    S s = logika();
    s.Pokaz();
    for (const auto &r : tabela->Rekordy)
        r->Zaznaczony = r->NAZWA != QStringLiteral("zostaje");
    // The answer "no" to the question must leave all four records in place.
    ui.queueYesNo(false);
    s.Usun();
    EXPECT_EQ(tabela->LiczbaRekordow(), 4);
    // The refused deletion was made with three corridors marked, so they are cleared before a
    // single local one is marked.
    s.ZaznaczWszystkie(false);
    // only local corridors marked: no server call
    tabela->Rekord(tabela->IndeksNazwy(QStringLiteral("lokalny")))->Zaznaczony = 1;
    ui.queueYesNo(true);
    s.Usun();
    EXPECT_TRUE(usuwane.empty());
    EXPECT_EQ(tabela->LiczbaRekordow(), 3);
    // the server deletes one of two: the warning, and both go here
    for (const auto &r : tabela->Rekordy)
        r->Zaznaczony = r->NAZWA != QStringLiteral("zostaje");
    nieusuniete = 1;
    ui.queueYesNo(true);
    s.Usun();
    // Only the ids known to the server are sent, although the local-only case above was deleted as
    // well.
    EXPECT_EQ(usuwane, (std::vector<std::int32_t>{3, 4}));
    // The numbers are deleted and sent: 2 - 1 = 1 of 2.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Nie usunięto wszystkich korytarzy: 1/2")});
    ASSERT_EQ(tabela->LiczbaRekordow(), 1);
    EXPECT_EQ(s.TekstKomorki(1), QStringLiteral("zostaje"));
    // A second table read from the folder shows that the deletion reached the file and not just
    // the table in memory.
    TOBXML_Korytarze plik;
    plik.WczytajZProstokatami();
    EXPECT_EQ(plik.LiczbaRekordow(), 1);
}

} // namespace
