// The virtual inputs of a vehicle without widgets: a new input, "Zastosuj" with the kind names,
// the copy to other vehicles, the export (the delete by the SN list with 1, slices of 101), the
// import restoring every record on failure, and the archive of older names.
#include "core/Oglowny.h"
#include "fleet/WejsciaWirtualneLogika.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>

namespace {

using TRekWWTest = TRekBXML_WejscieWirtualne;

// Drives TWejsciaWirtualneLogika over a temporary base folder, with lambdas in place of the
// dialogs and the server. A test usually adds records straight to the table with wejscie, saves
// and loads them with wczytaj, then calls an operation and checks the table, the list and the
// texts gathered in komunikaty. The lambdas hand their results back through fixture fields: wybor
// is what the vehicle picker returns and oznaczone is what it was offered. Loading a vehicle also
// puts three kind records with SN 1 into the table, so record counts and server keys include them.
struct WejsciaWirtualne : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    QString katalog;
    std::unique_ptr<TWejsciaWirtualneLogika> l;
    std::vector<std::pair<QString, QString>> komunikaty;
    std::optional<std::vector<std::int32_t>> wybor;
    std::vector<std::int32_t> oznaczone;

    void SetUp() override
    {
        katalog = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(katalog));
        g.KatalogBaz = katalog;
        oglowny = &g;
        l = nowaLogika();
    }
    // The global pointer leads to g, a member destroyed with the fixture after this call, so it
    // has to be cleared here or it would dangle into the next test.
    void TearDown() override { oglowny = nullptr; }

    // A second logic made here works on the same folder, so it sees just what the first one saved
    // to disk. By default each server call answers 200; a test replaces the one it wants to watch
    // or make fail.
    std::unique_ptr<TWejsciaWirtualneLogika> nowaLogika()
    {
        auto n = std::make_unique<TWejsciaWirtualneLogika>(katalog);
        n->Komunikat = [this](const QString &t, const QString &c) { komunikaty.emplace_back(t, c); };
        // An empty wybor stands for a picker closed without a choice, and that is the state each
        // test starts with.
        n->WybierzPojazdy = [this](const std::vector<std::int32_t> &o) {
            oznaczone = o;
            return wybor;
        };
        // Four is the size of the whole base, which the import test matches by choosing four
        // vehicles.
        n->LiczbaPojazdowBazy = [] { return 4; };
        n->UsunNaSerwerze = [](const QString &) { return 200; };
        n->WyslijPorcje = [](const std::vector<TRekWWTest *> &) { return 200; };
        n->PobierzZSerwera = [](const QString &) { return 200; };
        return n;
    }
    // An input of a vehicle straight into the table.
    TRekWWTest *wejscie(std::int32_t sn, const QString &nazwa, std::int32_t li = 1)
    {
        auto r = l->Tabela->NowyRekord();
        r->SN = sn;
        r->NAZWA = nazwa;
        r->I_LI = li;
        // The count is read before the record is added, so on an empty table the first input gets
        // DATA 46000 and XID 100, the second 46001 and 101. These ids are positive, which sets
        // them apart from the negative ones given to inputs and copies made locally.
        r->DATA = 46000 + l->Tabela->LiczbaRekordow();
        r->XID = 100 + l->Tabela->LiczbaRekordow();
        return l->Tabela->Dodaj(std::move(r));
    }
    // Kind records are left out and the names sorted, so the expected lists depend neither on SN 1
    // nor on the order of the table.
    std::vector<QString> nazwyPojazdu(std::int32_t sn) const
    {
        std::vector<QString> n;
        for (const auto &r : l->Tabela->Rekordy)
            if (r->SN == sn && !TOBXML_WejsciaWirtualne::CzyProgramowy(*r))
                n.push_back(r->NAZWA);
        std::sort(n.begin(), n.end());
        return n;
    }
    // The records as the file holds them, in no particular order.
    std::multiset<QByteArray> tekstTabeli() const
    {
        // A multiset ignores order but still counts duplicates, so a record lost, doubled or
        // changed in a field the text carries makes two snapshots differ.
        std::multiset<QByteArray> all;
        for (const auto &r : l->Tabela->Rekordy) {
            QList<QByteArray> lines;
            l->Tabela->RekordDoTekstu(*r, lines);
            all.insert(lines.join('\n'));
        }
        return all;
    }
    // The records added so far saved, then the window's loading for the vehicle.
    void wczytaj(std::int32_t sn)
    {
        l->Tabela->Sortuj();
        // A fatal assertion in a helper returns from the helper alone: if saving fails, nothing is
        // loaded and the calling test carries on.
        ASSERT_TRUE(l->Tabela->Zapisz());
        l->Wczytaj(sn);
    }
};

TEST_F(WejsciaWirtualne, ANewInputExpectsInput1OnWithAnEmptyMaskAndIsSelected)
{
    l->Wczytaj(500);
    EXPECT_TRUE(l->Lista.empty());
    EXPECT_EQ(l->Wybrany, nullptr);
    // The name has 50 characters, and the record must hold exactly kNazwa of them.
    const TRekWWTest *r = l->Dodaj(QStringLiteral("Drzwi ładowni otwarte i bardzo długa nazwa wejścia"),
                                   65132);
    ASSERT_NE(r, nullptr);
    // Bit 0 of I_LI is input 1, so the value 1 expects that input on, while a zero I_MA leaves the
    // whole mask unticked.
    EXPECT_EQ(r->I_LI, 1);
    EXPECT_EQ(r->I_MA, 0);
    EXPECT_EQ(r->SN, 500);
    EXPECT_EQ(r->I_RD, 65132);
    EXPECT_EQ(r->NAZWA.size(), TOBXML_WejsciaWirtualne::kNazwa);
    EXPECT_LT(r->XID, 0);
    EXPECT_FALSE(TOBXML_WejsciaWirtualne::CzyProgramowy(*r));
    EXPECT_EQ(l->Wybrany, r);
    ASSERT_EQ(l->Lista.size(), 1u);
    // a second one gets the next local id
    const TRekWWTest *r2 = l->Dodaj(QStringLiteral("Winda"), 65131);
    // Local ids count downwards, so two new inputs never share one: after -1 would come -2.
    EXPECT_EQ(r2->XID, r->XID - 1);
}

TEST_F(WejsciaWirtualne, TheBoxesGoToThePreviousRecordBeforeTheSelectionChanges)
{
    wejscie(500, QStringLiteral("B"));
    wejscie(500, QStringLiteral("A"));
    wczytaj(500);
    ASSERT_EQ(l->Lista.size(), 2u);
    EXPECT_EQ(l->Wybrany->NAZWA, QStringLiteral("A")); // sorted by name
    // The pair is what the boxes would show: the first number goes to I_LI, the second to I_MA.
    // Wybierz has to read it while A is still selected, otherwise A's ticks would land in B.
    l->Pola = [] { return std::make_pair(0x5, 0x7); };
    l->Wybierz(1);
    EXPECT_EQ(l->Lista[0]->I_LI, 0x5);
    EXPECT_EQ(l->Lista[0]->I_MA, 0x7);
    // a removed record is not stored into
    l->Pola = [] { return std::make_pair(0xFF, 0xFF); };
    TRekWWTest *usuwany = l->Wybrany;
    l->Usun();
    // The old pointer serves only as a key for the lookup, and -1 says that the table no longer
    // holds the record. The selection then falls back to A, the one input left.
    EXPECT_EQ(l->Tabela->PozycjaRekordu(usuwany), -1);
    EXPECT_EQ(l->Wybrany, l->Lista[0]);
    EXPECT_EQ(l->Lista.size(), 1u);
}

TEST_F(WejsciaWirtualne, ApplyNamesTheKindsSavesTheTableAndMovesTheStamp)
{
    l->Wczytaj(500);
    EXPECT_EQ(l->NazwyRodzajow[0], QStringLiteral("WeWirt1"));
    l->Dodaj(QStringLiteral("Chłodnia"), 65133);
    l->NazwyRodzajow = {QStringLiteral("Ładownia"), QStringLiteral("Chłodzenie"), QStringLiteral("Silnik")};
    // The stamp is compared just for being different, as its actual value means nothing to this
    // test.
    const std::int32_t przed = g.ZnacznikWejscWirtualnych;
    ASSERT_TRUE(l->Zastosuj());
    EXPECT_NE(g.ZnacznikWejscWirtualnych, przed);
    // The lookup counts kinds from 1 and NazwyRodzajow from 0, so kind 2 is the element at index
    // 1.
    EXPECT_EQ(g.NazwaWejsciaWirtualnego(2), QStringLiteral("Chłodzenie"));

    // A fresh logic has nothing in memory from the first, so the names and the input it shows must
    // have come from the saved file.
    auto druga = nowaLogika();
    druga->Wczytaj(500);
    EXPECT_EQ(druga->NazwyRodzajow[2], QStringLiteral("Silnik"));
    ASSERT_EQ(druga->Lista.size(), 1u);
    EXPECT_EQ(druga->Lista[0]->NAZWA, QStringLiteral("Chłodnia"));
    int rodzaje = 0;
    for (const auto &r : druga->Tabela->Rekordy)
        if (TOBXML_WejsciaWirtualne::CzyProgramowy(*r)) {
            ++rodzaje;
            EXPECT_EQ(r->SN, 1);
        }
    // The kinds stay at three records after being renamed and saved, all under SN 1 and not under
    // the vehicle's own number.
    EXPECT_EQ(rodzaje, 3);
}

TEST_F(WejsciaWirtualne, CopyReplacesAllInputsOfTheOtherVehicles)
{
    wejscie(500, QStringLiteral("Drzwi"), 4);
    wejscie(500, QStringLiteral("Winda"), 8);
    wejscie(600, QStringLiteral("Tylko w 600"));
    wejscie(700, QStringLiteral("Zostaje"));
    wczytaj(500);
    // Only 600 counts as a target. The source vehicle 500 is skipped, and so are 0 and -3, which
    // are not valid vehicle numbers; hence the result 1.
    EXPECT_EQ(l->PrzypiszInnym({500, 600, 0, -3}), 1);
    EXPECT_EQ(nazwyPojazdu(600), (std::vector<QString>{QStringLiteral("Drzwi"), QStringLiteral("Winda")}));
    EXPECT_EQ(nazwyPojazdu(700), (std::vector<QString>{QStringLiteral("Zostaje")}));
    EXPECT_EQ(nazwyPojazdu(500), (std::vector<QString>{QStringLiteral("Drzwi"), QStringLiteral("Winda")}));
    // insert reports false for a value already present, so this catches a copy that kept the XID
    // of its source. The copies must also have negative ids, like any input made locally.
    std::set<std::int32_t> idy;
    for (const auto &r : l->Tabela->Rekordy) {
        EXPECT_TRUE(idy.insert(r->XID).second) << "XID " << r->XID;
        if (r->SN == 600) {
            EXPECT_LT(r->XID, 0);
            // The expected state has to travel with its own name: 4 with Drzwi and 8 with Winda.
            EXPECT_EQ(r->I_LI, r->NAZWA == QStringLiteral("Drzwi") ? 4 : 8);
        }
    }
}

TEST_F(WejsciaWirtualne, ExportDeletesByTheSnListWith1AndSendsTheVehiclesAndTheKinds)
{
    wejscie(500, QStringLiteral("A"));
    wejscie(600, QStringLiteral("B"));
    wejscie(700, QStringLiteral("C"));
    wejscie(800, QStringLiteral("Nie wysyłany"));
    wczytaj(500);
    wybor = std::vector<std::int32_t>{500, 600, 700};
    QString klucz;
    // The pointers are read after Eksportuj returns, which relies on the table still owning the
    // records it sent.
    std::vector<TRekWWTest *> wyslane;
    l->UsunNaSerwerze = [&](const QString &k) {
        klucz = k;
        return 200;
    };
    l->WyslijPorcje = [&](const std::vector<TRekWWTest *> &p) {
        wyslane.insert(wyslane.end(), p.begin(), p.end());
        return 200;
    };
    EXPECT_TRUE(l->Eksportuj());
    // The picker is offered every vehicle that has inputs, 800 too, although the choice then
    // leaves it out.
    EXPECT_EQ(oznaczone, (std::vector<std::int32_t>{500, 600, 700, 800}));
    // The closing 1 is the SN of the kind records. They are sent again with each export, so the
    // old ones must be deleted with the vehicles' inputs or they would pile up on the server.
    EXPECT_EQ(klucz, QStringLiteral("500,600,700,1"));
    std::multiset<std::int32_t> sns;
    for (const TRekWWTest *r : wyslane) {
        sns.insert(r->SN);
        if (r->SN == 1) {
            EXPECT_TRUE(TOBXML_WejsciaWirtualne::CzyProgramowy(*r));
        }
    }
    EXPECT_EQ(sns, (std::multiset<std::int32_t>{1, 1, 1, 500, 600, 700}));
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0], std::make_pair(QStringLiteral("Eksport wykonany pomyślnie"),
                                            QStringLiteral("Wykonano")));
}

// With 247 inputs and 3 kinds there are 250 records, sent as 101 + 101 + 48. A failed slice does
// not stop the ones after it, but it changes the final message. A refused delete does stop the
// export: no slice goes out, and the message carries the status.
TEST_F(WejsciaWirtualne, ExportSendsSlicesOf101AndReportsFailures)
{
    struct Przypadek
    {
        int usun;            // the delete's status
        int nieudanaPorcja;  // the slice answered with 500, -1 none
        std::vector<std::size_t> porcje;
        QString komunikat;
    };
    const Przypadek przypadki[] = {
            {200, -1, {101, 101, 48}, QStringLiteral("Eksport wykonany pomyślnie")},
            {200, 1, {101, 101, 48}, QStringLiteral("Wystąpił błąd")},
            {403, -1, {}, QStringLiteral("Wystąpił błąd usuwania: 403")},
    };
    for (int i = 0; i < 247; ++i)
        wejscie(500, QStringLiteral("We %1").arg(i, 3, 10, QLatin1Char('0')));
    wczytaj(500); // + the three kind records: 250
    wybor = std::vector<std::int32_t>{500};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.komunikat.toStdString());
        komunikaty.clear();
        std::vector<std::size_t> porcje;
        std::vector<std::pair<int, int>> postep;
        // The callbacks are set again in each round because they capture that round's locals by
        // reference.
        l->UsunNaSerwerze = [&](const QString &) { return p.usun; };
        l->WyslijPorcje = [&](const std::vector<TRekWWTest *> &r) {
            porcje.push_back(r.size());
            // The size is read after push_back, so size - 1 is the zero-based number of this
            // slice. The cast to int keeps the comparison signed; with -1 no slice matches and all
            // are answered with 200.
            return int(porcje.size()) - 1 == p.nieudanaPorcja ? 500 : 200;
        };
        l->Postep = [&](int a, int b) { postep.emplace_back(a, b); };
        l->Eksportuj();
        EXPECT_EQ(porcje, p.porcje);
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].first, p.komunikat);
        EXPECT_EQ(komunikaty[0].second,
                  p.komunikat.startsWith(QStringLiteral("Eksport")) ? QStringLiteral("Wykonano")
                                                                    : QStringLiteral("Uwaga"));
        if (!p.porcje.empty()) {
            // Progress counts slices, not records, and reaches 3 of 3 even when the second slice
            // failed.
            EXPECT_EQ(postep.back(), std::make_pair(3, 3));
        }
    }
}

TEST_F(WejsciaWirtualne, ANothingChosenExportSendsNothing)
{
    wejscie(500, QStringLiteral("A"));
    wczytaj(500);
    bool usunieto = false;
    l->UsunNaSerwerze = [&](const QString &) {
        usunieto = true;
        return 200;
    };
    wybor.reset();
    // An export without a choice ends before the delete, and silently: it returns false and shows
    // no message.
    EXPECT_FALSE(l->Eksportuj());
    EXPECT_FALSE(usunieto);
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(WejsciaWirtualne, AFailedImportRestoresEveryRecord)
{
    wejscie(500, QStringLiteral("A"), 3);
    wejscie(600, QStringLiteral("B"), 5);
    wejscie(700, QStringLiteral("C"), 9);
    // Vehicle 600 is both loaded and imported, so its list and selection point at records the
    // import removes and must be rebuilt after the failure.
    wczytaj(600);
    // Taken as text and by value, since pointers could not show what the records held before the
    // import.
    const std::multiset<QByteArray> przed = tekstTabeli();
    const std::int32_t stempel = g.ZnacznikWejscWirtualnych;
    wybor = std::vector<std::int32_t>{600, 700};
    QString filtr;
    l->PobierzZSerwera = [&](const QString &f) {
        filtr = f;
        // what the import removed locally is gone when the server is asked
        EXPECT_TRUE(nazwyPojazdu(600).empty());
        EXPECT_EQ(nazwyPojazdu(500).size(), 1u);
        return 503;
    };
    EXPECT_EQ(l->Importuj(), 503);
    // The filter has the same form as the export's delete key: the chosen numbers, then 1 for the
    // kinds.
    EXPECT_EQ(filtr, QStringLiteral("600,700,1"));
    EXPECT_EQ(tekstTabeli(), przed);
    // The stamp moves only when an import succeeds; after the 503 it must still have its old
    // value.
    EXPECT_EQ(g.ZnacznikWejscWirtualnych, stempel);
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0], std::make_pair(QStringLiteral("Wystąpił błąd: 503"), QStringLiteral("Uwaga")));
    ASSERT_EQ(l->Lista.size(), 1u);
    EXPECT_EQ(l->Wybrany, l->Lista[0]);
    EXPECT_EQ(l->Wybrany->NAZWA, QStringLiteral("B"));

    // every vehicle of the base chosen: the import goes without a filter
    wybor = std::vector<std::int32_t>{500, 600, 700, 800};
    l->PobierzZSerwera = [&](const QString &f) {
        filtr = f;
        // With the whole base chosen the table is emptied completely, kind records and all, before
        // the server is asked.
        EXPECT_EQ(l->Tabela->LiczbaRekordow(), 0);
        return 200;
    };
    EXPECT_EQ(l->Importuj(), 200);
    EXPECT_TRUE(filtr.isEmpty());
    EXPECT_NE(g.ZnacznikWejscWirtualnych, stempel);
    // the kind records are made again
    EXPECT_EQ(l->Tabela->LiczbaRekordow(), 3);
}

TEST_F(WejsciaWirtualne, TheArchiveKeepsFourSlotsByDescendingDate)
{
    // The archive functions are static and work on a bare record, so this one never enters a
    // table.
    TRekWWTest r;
    r.NAZWA = QStringLiteral("Nowa");
    r.I_KN = 255;
    r.I_KT = 65280;
    r.I_IK = 7;
    const TDateTime dzis = 46100.5;
    // Fills all four slots, from Stara 1 on 46090 down to Stara 4 on 46060, ten days apart.
    for (int n = 0; n < 4; ++n)
        r.Sloty[size_t(n)] = {46090 - 10 * n, QStringLiteral("Stara %1").arg(n + 1), 0, 0, 0};
    int pytania = 0;
    auto nie = [&] {
        ++pytania;
        return false;
    };
    auto tak = [&] {
        ++pytania;
        return true;
    };
    // Accepts the offered date unchanged, so the new slot is dated with dzis.
    auto data = [](TDateTime preset) { return preset; };

    // full: No leaves it as it was
    EXPECT_FALSE(TWejsciaWirtualneLogika::DodajDoArchiwum(r, nie, data, dzis));
    EXPECT_EQ(pytania, 1);
    EXPECT_EQ(r.Sloty[3].S_A, QStringLiteral("Stara 4"));
    // Yes drops slot 4's name
    EXPECT_TRUE(TWejsciaWirtualneLogika::DodajDoArchiwum(r, tak, data, dzis));
    // Slots keep whole days: the fraction of 46100.5 is cut off. I_KN, I_KT and I_IK are archived
    // with the name, as I_B, I_C and I_D.
    EXPECT_EQ(r.Sloty[0].I_A, 46100);
    EXPECT_EQ(r.Sloty[0].S_A, QStringLiteral("Nowa"));
    EXPECT_EQ(r.Sloty[0].I_B, 255);
    EXPECT_EQ(r.Sloty[0].I_C, 65280);
    EXPECT_EQ(r.Sloty[0].I_D, 7);
    EXPECT_EQ(r.Sloty[3].S_A, QStringLiteral("Stara 3"));
    // slot 1 holds the current name: nothing, without asking
    pytania = 0;
    EXPECT_FALSE(TWejsciaWirtualneLogika::DodajDoArchiwum(r, tak, data, dzis));
    EXPECT_EQ(pytania, 0);

    // a date earlier than the others goes last; a freed slot goes after the used ones
    TWejsciaWirtualneLogika::UsunSlot(r, 1);
    // Removing slot 1 closes the gap: Nowa, Stara 2 and Stara 3 move together and the last slot
    // becomes empty, with date 0.
    EXPECT_EQ(TWejsciaWirtualneLogika::LiczbaSlotow(r), 3);
    EXPECT_EQ(r.Sloty[3].I_A, 0);
    r.NAZWA = QStringLiteral("Jeszcze inna");
    // The answer is No, yet the name is added: with a slot free the question is not asked. The
    // date 46000.9 is cut to 46000, not rounded up.
    EXPECT_TRUE(TWejsciaWirtualneLogika::DodajDoArchiwum(r, nie, [](TDateTime) { return 46000.9; }, dzis));
    EXPECT_EQ(pytania, 0);
    EXPECT_EQ(r.Sloty[3].S_A, QStringLiteral("Jeszcze inna"));
    EXPECT_EQ(r.Sloty[3].I_A, 46000);
    // a new date moves the slot; the same day or an empty slot changes nothing
    EXPECT_TRUE(TWejsciaWirtualneLogika::ZmienDateSlotu(r, 3, 46200));
    EXPECT_EQ(r.Sloty[0].S_A, QStringLiteral("Jeszcze inna"));
    // 46200.7 is still day 46200, so nothing changes and the result is false.
    EXPECT_FALSE(TWejsciaWirtualneLogika::ZmienDateSlotu(r, 0, 46200.7));
}

} // namespace
