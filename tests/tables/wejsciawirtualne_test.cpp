// Virtual inputs: the table with its older names and program-wide records, and the marking of
// virtual-input events in a vehicle's event list.
#include "support/TestSupport.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/ObslWeWirtual.h"
#include "tables/TablesTestSupport.h"
#include "tables/ZnanePojazdy.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TempProgramFolder;
using WW = TRekBXML_WejscieWirtualne;

namespace {

// Each test fills a table with add and checks it in memory, or saves it with Zapisz and lets a
// second object load it from the folder in g.KatalogBaz. A reader sees only what was saved, so the
// writing table sits in a block of its own that ends before the reader runs.
class VirtualInputs : public velmo::test::TableFolderTest
{
protected:
    // li is the value wanted under the mask ma, and kind is one of 65131, 65132 and 65133 unless a
    // test needs a bad one. The record moves into the table, and the returned pointer lets a test
    // set further fields before it calls Zapisz.
    WW *add(TOBXML_WejsciaWirtualne &t, std::int32_t sn, TDateTime data, const QString &name,
            std::int32_t li, std::int32_t ma, std::int32_t kind = 65131)
    {
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = data;
        r->NAZWA = name;
        r->I_LI = li;
        r->I_MA = ma;
        r->I_RD = kind;
        return t.Dodaj(std::move(r));
    }
};

// The fields written by hand at their offsets, little-endian.
TRekZdarzenie event(TDateTime time, std::uint32_t inputs, std::uint32_t tg1, std::uint32_t tg2)
{
    // The width of each argument decides how many bytes are written: eight for the time and four
    // for each of the others. Offsets 236, 240 and 244 hold the three reason words that powod
    // reads as 1, 2 and 3. The third is fixed at 5, so a copied event that still carried it would
    // show up.
    TRekZdarzenie e;
    qToLittleEndian(time, e.bajty.data() + 8);
    qToLittleEndian(inputs, e.bajty.data() + 72);
    qToLittleEndian(tg1, e.bajty.data() + 236);
    qToLittleEndian(tg2, e.bajty.data() + 240);
    qToLittleEndian(std::uint32_t(5), e.bajty.data() + 244);
    return e;
}

} // namespace

TEST_F(VirtualInputs, SlotsAreSortedAndNameTheirDays)
{
    TOBXML_WejsciaWirtualne t;
    // The slots arrive out of order as 5, 0, 9 and with a gap before I_A5. The value 99 would sort
    // to the front if it were taken, so finding 9 there shows that the I_A5 line is ignored.
    const auto r = t.TekstDoRekordu(QList<QByteArray>{
            "<WEWIRT>", "\t<SN>10</SN>", "\t<DATA>2023-03-15 12:00:00</DATA>", "\t<NAZWA>obecna</NAZWA>",
            "\t<I_A1>5</I_A1>", "\t<S_A1>pi\xB9ty</S_A1>", "\t<I_A2>0</I_A2>", "\t<S_A2>pusty</S_A2>",
            "\t<I_A3>9</I_A3>", "\t<S_A3>dziewi\xB9ty</S_A3>", "\t<I_B3>7</I_B3>", "\t<I_A5>99</I_A5>",
            "\t<I_RD>xyz</I_RD>", "</WEWIRT>"});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->I_RD, 65131); // unreadable kind
    // The text has no I_KT line, so this is the value a record holds when the field is absent.
    EXPECT_EQ(r->I_KT, 16777215);
    EXPECT_EQ(r->Sloty[0].I_A, 9);
    EXPECT_EQ(r->Sloty[0].I_B, 7); // a slot moves with all its fields
    EXPECT_EQ(r->Sloty[1].I_A, 5);
    EXPECT_EQ(r->Sloty[2].I_A, 0);
    // A slot's name holds up to the day in its I_A, and the slot with the nearest such day wins.
    // With slot days 9 and 5, day 7.5 is past 5 but not 9 and gives the first slot, day 3 gives
    // the second, and day 10 is past both and gives NAZWA.
    EXPECT_EQ(TOBXML_WejsciaWirtualne::NazwaNaDzien(*r, 7.5), QStringLiteral("dziewiąty"));
    EXPECT_EQ(TOBXML_WejsciaWirtualne::NazwaNaDzien(*r, 3), QStringLiteral("piąty"));
    EXPECT_EQ(TOBXML_WejsciaWirtualne::NazwaNaDzien(*r, 10), QStringLiteral("obecna"));
    // The index counts from 1, so Sloty[1] answers 2 and 0 is free to mean not found. A slot whose
    // day is 0 counts as empty even when it carries a name.
    EXPECT_EQ(TOBXML_WejsciaWirtualne::IndeksStarszejNazwy(*r, QStringLiteral("piąty")), 2);
    EXPECT_EQ(TOBXML_WejsciaWirtualne::IndeksStarszejNazwy(*r, QStringLiteral("pusty")), 0);
    // the writer stops at the first empty slot
    QList<QByteArray> lines;
    t.RekordDoTekstu(*r, lines);
    // Slots are written in their sorted places, so the one read as I_A1 goes out as I_A2.
    EXPECT_TRUE(lines.contains("\t<I_A2>5</I_A2>"));
    EXPECT_FALSE(lines.contains("\t<S_A3>pusty</S_A3>"));

    // one positive SN and one DATA line, exactly
    EXPECT_EQ(t.TekstDoRekordu(QList<QByteArray>{"<WEWIRT>", "\t<SN>10</SN>", "</WEWIRT>"}), nullptr);
    // Lines are counted, not values: two empty DATA lines are refused, while a single empty one
    // below is accepted.
    EXPECT_EQ(t.TekstDoRekordu(QList<QByteArray>{"<WEWIRT>", "\t<SN>10</SN>", "\t<DATA></DATA>",
                                                 "\t<DATA></DATA>", "</WEWIRT>"}),
              nullptr);
    EXPECT_NE(t.TekstDoRekordu(QList<QByteArray>{"<WEWIRT>", "\t<SN>10</SN>", "\t<DATA></DATA>", "</WEWIRT>"}),
              nullptr);
}

TEST_F(VirtualInputs, ProgramWideRecordsAreCreatedAndNameTheKinds)
{
    {
        TOBXML_WejsciaWirtualne t;
        add(t, 5, 45000, QStringLiteral("Drzwi"), 2, 2, 4711); // a kind outside the three
        // Vehicle number 1 together with I_KN 1 makes this a program-wide record, which names the
        // kind 65132 and not an input of some vehicle.
        WW *named = add(t, 1, 45000, QStringLiteral("Alarm drzwi"), 0, 0, 65132);
        named->I_KN = 1;
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_WejsciaWirtualne t;
    ASSERT_TRUE(t.WczytajZeSpecjalnymi());
    // Two records come from the file. Kinds 65131 and 65133 have no program-wide record there, so
    // one is created for each: 2 + 2 = 4.
    ASSERT_EQ(t.LiczbaRekordow(), 4);
    EXPECT_EQ(g.NazwyWejscWirtualnych[0], QStringLiteral("WeWirt1"));
    EXPECT_EQ(g.NazwyWejscWirtualnych[1], QStringLiteral("Alarm drzwi"));
    EXPECT_EQ(g.NazwyWejscWirtualnych[2], QStringLiteral("WeWirt3"));
    // The argument counts the kinds from 1, so 3 means 65133, whose name is at index 2 of the
    // global names. The negative XID marks a record with a local identifier.
    const WW *created = t.RekordSpecjalny(3);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->SN, 1);
    EXPECT_LT(created->XID, 0);
    // Asking for a kind outside 1 to 3 gives null and adds nothing, as the unchanged count shows.
    EXPECT_EQ(t.RekordSpecjalny(4), nullptr);
    EXPECT_EQ(t.LiczbaRekordow(), 4);
    for (const auto &r : t.Rekordy)
        if (!TOBXML_WejsciaWirtualne::CzyProgramowy(*r)) {
            // The saved kind 4711 is replaced by 65131 during the load. Program-wide records are
            // skipped because theirs may be any of the three.
            EXPECT_EQ(r->I_RD, 65131);
        }
    // kept in memory only: the file still has two
    TOBXML_WejsciaWirtualne plain;
    ASSERT_TRUE(plain.Wczytaj());
    EXPECT_EQ(plain.LiczbaRekordow(), 2);
}

TEST_F(VirtualInputs, ActivityTestsAndTheVehiclesRecords)
{
    WW v;
    EXPECT_TRUE(TOBXML_WejsciaWirtualne::CzyAktywne(0, v)); // mask 0: always
    v.I_MA = 3;
    v.I_LI = 1;
    // An input is active when the event's inputs under the mask I_MA equal I_LI. With mask 3 and
    // value 1, 0b01 gives 1 and matches, 0b11 gives 3 and does not, and 0b101 gives 1 again
    // because bit 2 lies outside the mask.
    EXPECT_TRUE(TOBXML_WejsciaWirtualne::CzyAktywne(0b01, v));
    EXPECT_FALSE(TOBXML_WejsciaWirtualne::CzyAktywne(0b11, v));
    EXPECT_TRUE(TOBXML_WejsciaWirtualne::CzyAktywne(0b101, v));

    TOBXML_WejsciaWirtualne t;
    add(t, 7, 45002, QStringLiteral("b"), 0, 0);
    add(t, 3, 45000, QStringLiteral("x"), 0, 0);
    add(t, 7, 45001, QStringLiteral("a"), 0, 0);
    EXPECT_EQ(t.PierwszyPojazduWIndeksie(7), -1); // not sorted
    t.Sortuj();
    // The result is a position in Indeks.elementy, not a record number for Rekord. -1 is returned
    // both for an index that is not sorted yet and for a vehicle without records, so Sortuj has to
    // come first.
    const int pos = t.PierwszyPojazduWIndeksie(7);
    ASSERT_GE(pos, 2);
    EXPECT_EQ(t.Indeks.elementy[size_t(pos)]->SN, 7);
    EXPECT_EQ(t.PierwszyPojazduWIndeksie(4), -1);
    std::vector<WW *> list{t.Rekord(2), t.Rekord(1)};
    TOBXML_WejsciaWirtualne::SortujWgNazwy(list);
    EXPECT_EQ(list[0]->NAZWA, QStringLiteral("a"));
    // Two of the three records belong to vehicle 7, so one is left. The argument -1 then removes
    // that one as well, although it belongs to vehicle 3.
    t.UsunPojazdu(7);
    EXPECT_EQ(t.LiczbaRekordow(), 1);
    t.UsunPojazdu(-1);
    EXPECT_EQ(t.LiczbaRekordow(), 0);
}

TEST_F(VirtualInputs, ImportKeepsOnlyKnownVehiclesAndTheProgramWideRecords)
{
    velmo::test::FakeExchange fake;
    // Only vehicle 100 counts as known here. The callback is set outside the fixture, so it is
    // emptied again after the import to keep it from filtering in later tests.
    velmo::ustawCzyJestPojazdSN([](std::int32_t sn) { return sn == 100; });
    TOBXML_WejsciaWirtualne t;
    // Vehicle 200 is dropped as unknown. Number 1 is not known to the callback either, but its
    // record stays because I_KN makes it program-wide.
    fake.fetches.push_back({200, velmo::test::rk(100, "znany", 5, "2023-03-15 12:00:00", "")
                                         + velmo::test::rk(200, "nieznany", 6, "2023-03-15 12:00:00", "")
                                         + velmo::test::rk(1, "Nazwa 1", 7, "2023-03-15 12:00:00", "",
                                                           "\r\n\t<I_KN>1</I_KN>")});
    ASSERT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 200);
    velmo::ustawCzyJestPojazdSN({});
    // the two known ones plus the program-wide records of the kinds the answer lacked
    EXPECT_EQ(t.LiczbaRekordow(), 4);
    EXPECT_EQ(g.NazwyWejscWirtualnych[0], QStringLiteral("Nazwa 1"));
    // a failed import still checks the kinds and names
    fake.fetches.push_back({212, {}});
    TOBXML_WejsciaWirtualne empty;
    EXPECT_EQ(empty.PobierzZmianyZSerwera({}, 0, 0), 212);
    // Nothing was imported, so the three records are the created ones, one for each kind.
    EXPECT_EQ(empty.LiczbaRekordow(), 3);
}

TEST_F(VirtualInputs, EventsAreMarkedWhereAnInputBecomesActive)
{
    {
        TOBXML_WejsciaWirtualne t;
        add(t, 50, 45000, QStringLiteral("Drzwi otwarte"), 0b10, 0b10, 65131);
        WW *second = add(t, 50, 45001, QStringLiteral("Chłodnia"), 0b100, 0b100, 65132);
        second->Sloty[0] = {45002, QStringLiteral("Stara nazwa"), 0, 0, 0}; // until day 45002
        // This input needs both bits: 0b010 alone leaves it inactive and 0b110 makes it active.
        add(t, 50, 45002, QStringLiteral("Oba"), 0b110, 0b110, 65133);
        add(t, 51, 45000, QStringLiteral("innego pojazdu"), 0, 0);
        ASSERT_TRUE(t.Zapisz());
    }
    // Each event is compared with the state before it, and only a change from inactive to active
    // marks it. Index 3 repeats 0b010 and gets nothing new. At index 4 the inputs go from 0b010 to
    // 0b110, so two inputs become active at once and a second event is needed to carry the second
    // name.
    std::vector<TRekZdarzenie> ev{
            event(45002.1, 0b000, 0, 1),
            event(45002.2, 0b010, 0, 1),     // Drzwi becomes active
            event(45002.3, 0b110, 0x10, 0),  // TG2 0: never examined
            event(45002.4, 0b010, 0, 1),
            event(45003.5, 0b110, 0, 1),     // Chłodnia and Oba: the event and one copy
            event(45003.6, 0b110, 0, 1),     // nothing new
    };
    TListaZdarzen list(ev);
    // The marker reads the table from the folder, so the block above must have saved it by now.
    TOObslWeWirtual marker(nullptr, g.KatalogBaz);
    marker.OznaczZdarzeniaWirtualne(50, list);
    // Six events and one inserted copy.
    ASSERT_EQ(list.liczba(), 7);
    const std::uint32_t bit = TOObslWeWirtual::kBitWirtualny;
    EXPECT_EQ(list.powod(0, 1), 0u);
    EXPECT_EQ(list.powod(1, 1), bit);
    EXPECT_EQ(list.kod(1), 65131);
    EXPECT_EQ(list.tekst(1), QByteArray("Drzwi otwarte"));
    // The event keeps its own reason unchanged, although its inputs 0b110 would have activated two
    // more inputs had it been examined.
    EXPECT_EQ(list.powod(2, 1), 0x10u);
    EXPECT_EQ(list.powod(4, 1), bit);
    EXPECT_EQ(list.kod(4), 65132);
    EXPECT_EQ(list.tekst(4), QByteArray("Ch\xB3odnia")); // day 45003 is after the old name's day
    // the copy right after it: only bit 26 among the reasons, the third input's name and code
    EXPECT_EQ(list.czas(5), 45003.5);
    EXPECT_EQ(list.powod(5, 1), bit);
    // The source event carried 1 and 5 in these two reasons, so the zeros show that the copy was
    // cleared and not just duplicated.
    EXPECT_EQ(list.powod(5, 2), 0u);
    EXPECT_EQ(list.powod(5, 3), 0u);
    EXPECT_EQ(list.kod(5), 65133);
    EXPECT_EQ(list.tekst(5), QByteArray("Oba"));
    // This is the last event, moved from index 5 to 6 by the inserted copy.
    EXPECT_EQ(list.powod(6, 1), 0u);

    // another vehicle's inputs do nothing here; the first event is never marked
    std::vector<TRekZdarzenie> first{event(45002.1, 0b010, 0, 1)};
    // The inputs match the mask of the first record, but there is no earlier event to show a
    // change.
    marker.OznaczZdarzeniaWirtualne(50, first);
    EXPECT_EQ(first[0].int32(236), 0);
    std::vector<TRekZdarzenie> other{event(45002.1, 0, 0, 1), event(45002.2, 0b010, 0, 1)};
    TListaZdarzen none(other);
    // The same step from 0 to 0b010 would mark an event of vehicle 50; vehicle 52 has no inputs in
    // the table.
    marker.OznaczZdarzeniaWirtualne(52, none);
    EXPECT_EQ(none.powod(1, 1), 0u);
}

TEST_F(VirtualInputs, TheMarkerReloadsWhenTheGlobalMarkerChanges)
{
    TOObslWeWirtual marker(nullptr, g.KatalogBaz);
    std::vector<TRekZdarzenie> ev{event(45002.1, 0, 0, 1), event(45002.2, 1, 0, 1)};
    TListaZdarzen list(ev);
    // This call makes the marker load its copy while the folder holds no inputs, which the later
    // calls rely on.
    marker.OznaczZdarzeniaWirtualne(60, list); // no inputs yet
    EXPECT_EQ(list.powod(1, 1), 0u);
    {
        TOBXML_WejsciaWirtualne t;
        add(t, 60, 45000, QStringLiteral("nowe"), 1, 1);
        ASSERT_TRUE(t.Zapisz());
    }
    marker.OznaczZdarzeniaWirtualne(60, list);
    EXPECT_EQ(list.powod(1, 1), 0u); // the loaded copy is still in use
    // Saving the file alone is not noticed. The marker loads again only once this global value
    // differs from the one it last saw, so code that changes the table has to change it too.
    g.ZnacznikWejscWirtualnych = g.ZnacznikWejscWirtualnych + 1;
    marker.OznaczZdarzeniaWirtualne(60, list);
    EXPECT_EQ(list.powod(1, 1), TOObslWeWirtual::kBitWirtualny);
}
