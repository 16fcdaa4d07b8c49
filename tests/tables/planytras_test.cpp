// The route plan and calendar() tables: their blocks and how they read back, the calendar()'s key
// rule, local ids, and their exchange with the server (export with renumbering and stamps, the
// import with its switches and the calendar() following a plan matched by name, refresh, delete,
// the renumbering of plan ids in the calendar()) against a scripted exchange.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"
#include "tables/TablesTestSupport.h"
#include "tables/ZnanePojazdy.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::blockLines;
using velmo::test::FakeExchange;
using velmo::test::fieldLine;

namespace {

// Turns "yyyy-mm-dd hh:mm:ss" into the day number the records keep, so stamps can be compared as
// numbers. plan() does not pass it an empty text but sets 0 itself.
TDateTime stampOf(const char *text)
{
    return Robocze::TekstNaDataCzas(text);
}

// Holds one table of plans and one of entries over a fresh folder, with helpers that add records
// in a chosen state of synchronisation: a record counts as changed here when XMODDATA is later
// than XDATA.
class PlanyTrasTabela : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        // Must come first: it sets the folder that the two tables created next work in.
        TableFolderTest::SetUp();
        m_plans = std::make_unique<TOBXML_PlanyTras>();
        m_calendar = std::make_unique<TOBXML_KalendTras>();
        // Stands in for the vehicle base with two known numbers. An entry imported for another
        // number, such as 999999, is dropped.
        ustawCzyJestPojazdSN([](std::int32_t sn) { return sn == 100001 || sn == 100002; });
    }
    // The check is set through a free function and outlives the fixture, so it is emptied for the
    // tests that follow.
    void TearDown() override { ustawCzyJestPojazdSN({}); }

    // Without xdata the plan has XDATA 0 and so counts as changed here; equal texts for xdata and
    // xmod make an unchanged one. The table owns the record, and the pointer lets a test adjust it
    // further.
    TRekBXML_PlanTras *plan(TOBXML_PlanyTras &t, const QString &name, std::int32_t xid,
                            const char *xdata = "", const char *xmod = "2024-03-01 10:00:00")
    {
        auto r = t.NowyRekord();
        r->NAZWA = name;
        r->XID = xid;
        r->XDATA = *xdata ? stampOf(xdata) : 0;
        r->XMODDATA = stampOf(xmod);
        return t.Dodaj(std::move(r));
    }
    // changed puts XMODDATA one day after XDATA; otherwise both are equal and the entry has
    // nothing to send. p1 is the plan's id and may be negative for a local plan.
    TRekBXML_KalendTras *entry(TOBXML_KalendTras &t, std::int32_t sn, int day, std::int32_t p1,
                               std::int32_t xid, bool changed)
    {
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = fromQDate(QDate(2024, 3, day));
        // The name is built from the vehicle and the day padded to two digits: 100001 and 5 give
        // "100001;2024-03-05".
        r->NAZWA = QStringLiteral("%1;2024-03-%2").arg(sn).arg(day, 2, 10, QLatin1Char('0'));
        r->XID = xid;
        r->I_P1 = p1;
        r->XDATA = stampOf("2024-03-01 10:00:00");
        r->XMODDATA = changed ? stampOf("2024-03-02 10:00:00") : r->XDATA;
        return t.Dodaj(std::move(r));
    }
    // Both stamps are xdata, and I_KT is 255, unlike the colour of a new plan, so a test can tell
    // by the colour whose contents a plan holds. The bytes of name go in as given; converting
    // Polish letters is left to the caller.
    static QByteArray planBlock(const char *name, std::int32_t xid, const char *xdata,
                                const char *extra = "")
    {
        return "<RK>\r\n\t<SN>1</SN>\r\n\t<DATA>2024-02-01 08:00:00</DATA>\r\n\t<XDATA>"
               + QByteArray(xdata) + "</XDATA>\r\n\t<XID>" + QByteArray::number(xid)
               + "</XID>\r\n\t<XMODDATA>" + xdata + "</XMODDATA>\r\n\t<NAZWA>" + name
               + "</NAZWA>\r\n\t<I_KT>255</I_KT>\r\n" + extra + "</RK>\r\n";
    }

    // made after the table folder is set
    TOBXML_PlanyTras &plans() { return *m_plans; }
    TOBXML_KalendTras &calendar() { return *m_calendar; }
    std::unique_ptr<TOBXML_PlanyTras> m_plans;
    std::unique_ptr<TOBXML_KalendTras> m_calendar;
};

// Compares the whole block byte for byte, as the order of the fields is part of what is checked,
// then reads the same lines back.
TEST_F(PlanyTrasTabela, ThePlanBlockInFieldOrderAndBack)
{
    TRekBXML_PlanTras r;
    r.SN = 1;
    r.DATA = stampOf("2024-02-01 08:00:00");
    r.XDATA = stampOf("2024-02-02 09:00:00");
    r.XID = 17;
    r.XMODDATA = r.XDATA;
    r.NAZWA = QStringLiteral("Łódź – Kutno");
    // Red is the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121. Likewise pure red in I_KN is 255.
    r.I_KT = kolorRGB(1, 2, 3);
    r.I_KN = kolorRGB(255, 0, 0);
    r.I_KO = true;
    r.I_LD = 2;
    r.S_K1 = QStringLiteral("zapas");
    // The order of this initialiser differs from that of the block: 12 is I_D, the last member,
    // yet its line is written before the three texts.
    TRekBXML_Checkpoint c{
            501, -1, 450, 0, 15, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 12};
    r.Checkpointy = std::vector<TRekBXML_Checkpoint>{c};
    QList<QByteArray> lines;
    plans().RekordDoTekstu(r, lines);
    // The name is expected in Windows-1250: A3 F3 64 9F is "Łódź" and 96 is the dash.
    const QList<QByteArray> expected{
            "<PLANTRASY>",
            "\t<SN>1</SN>",
            "\t<DATA>2024-02-01 08:00:00</DATA>",
            "\t<XDATA>2024-02-02 09:00:00</XDATA>",
            "\t<XID>17</XID>",
            "\t<XMODDATA>2024-02-02 09:00:00</XMODDATA>",
            "\t<NAZWA>\xA3\xF3\x64\x9F \x96 Kutno</NAZWA>",
            "\t<I_KT>197121</I_KT>",
            "\t<I_KN>255</I_KN>",
            "\t<I_KO>1</I_KO>",
            "\t<I_LD>2</I_LD>",
            "\t<S_K1>zapas</S_K1>",
            "\t<I_O000>501</I_O000>",
            "\t<I_P000>-1</I_P000>",
            "\t<I_K000>450</I_K000>",
            "\t<I_S000>0</I_S000>",
            "\t<I_Z000>15</I_Z000>",
            "\t<I_D000>12</I_D000>",
            "\t<S_A000>a</S_A000>",
            "\t<S_B000>b</S_B000>",
            "\t<S_C000>c</S_C000>",
            "</PLANTRASY>",
    };
    EXPECT_EQ(lines, expected);
    const auto back = plans().TekstDoRekordu(lines);
    ASSERT_TRUE(back && back->Checkpointy);
    ASSERT_EQ(back->Checkpointy->size(), 1u);
    const TRekBXML_Checkpoint &b = back->Checkpointy->front();
    // std::tie compares the fields one by one, as the checkpoints are not compared whole.
    EXPECT_EQ(std::tie(b.I_O, b.I_P, b.I_K, b.I_S, b.I_Z, b.I_D),
              std::tie(c.I_O, c.I_P, c.I_K, c.I_S, c.I_Z, c.I_D));
    EXPECT_EQ(QStringList({b.S_A, b.S_B, b.S_C}), QStringList({"a", "b", "c"}));
    EXPECT_EQ(back->NAZWA, r.NAZWA);
    EXPECT_EQ(std::tie(back->I_KT, back->I_KN, back->I_KO, back->I_LD),
              std::tie(r.I_KT, r.I_KN, r.I_KO, r.I_LD));
    EXPECT_EQ(back->S_K1, r.S_K1);
}

TEST_F(PlanyTrasTabela, APlanWithoutCheckpointsWritesNoneAndReadsBackWithoutAList)
{
    auto r = plans().NowyRekord();
    r->NAZWA = QStringLiteral("pusty");
    QList<QByteArray> lines;
    plans().RekordDoTekstu(*r, lines);
    // Checkpoint tags end in a three-digit position, so a first checkpoint would show as "000>" in
    // its line.
    for (const QByteArray &l : lines)
        EXPECT_FALSE(l.contains("000>")) << l.toStdString();
    EXPECT_EQ(lines.size(), 13) << "opening, eleven fields, closing";
    const auto back = plans().TekstDoRekordu(lines);
    ASSERT_NE(back, nullptr);
    // No list is a state of its own, distinct from an empty list, and has to survive the round
    // trip.
    EXPECT_FALSE(back->Checkpointy.has_value());
}

// Checkpoint tags share the prefixes I_K and I_P with other tags, so the reader has to test for
// three digits and not just for the prefix.
TEST_F(PlanyTrasTabela, CheckpointLinesInAnyOrderAndTheTagsThatAreNoCheckpointFields)
{
    const auto r = plans().TekstDoRekordu(blockLines(
            "PLANTRASY",
            {fieldLine("NAZWA", "x"), fieldLine("I_O005", "55"),
             fieldLine("S_A005", toCp1250(QStringLiteral("piąty"))), fieldLine("I_O000", "10"),
             fieldLine("I_KT", "1"), fieldLine("I_KN", "2"), fieldLine("I_KO", "1"),
             fieldLine("I_Kx01", "9"), fieldLine("I_P-01", "9"), fieldLine("I_P002", "abc")}));
    ASSERT_TRUE(r && r->Checkpointy);
    const auto &list = *r->Checkpointy;
    // Size 6 is the highest position plus one. The later line for position 0 fills a checkpoint
    // that already exists and must not add another.
    ASSERT_EQ(list.size(), 6u) << "position 5 read first makes 0 to 4 empty checkpoints";
    EXPECT_EQ(list[0].I_O, 10);
    EXPECT_EQ(list[5].I_O, 55);
    EXPECT_EQ(list[5].S_A, QStringLiteral("piąty"));
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(list[size_t(i)].I_O, 0);
        EXPECT_EQ(list[size_t(i)].I_K, 0) << "I_KT, I_KN, I_KO and I_Kx01 are none of them";
        EXPECT_TRUE(list[size_t(i)].S_A.isEmpty());
    }
    // I_P002 does name position 2, so the field is set from "abc"; I_P-01 has no valid position
    // and is passed over.
    EXPECT_EQ(list[2].I_P, 0) << "an unreadable value gives 0";
    EXPECT_EQ(r->I_KT, 1);
    EXPECT_EQ(r->I_KN, 2);
    EXPECT_TRUE(r->I_KO);
}

TEST_F(PlanyTrasTabela, ColoursStampsAndLocalIdsOfNewAndReadPlans)
{
    const auto fresh = plans().NowyRekord();
    // 255 + 255 * 256 + 128 * 65536 = 8454143. This is the colour of a plan made here; one read
    // without I_KT gets white instead.
    EXPECT_EQ(fresh->I_KT, 8454143) << "RGB(255,255,128)";
    EXPECT_EQ(fresh->I_KN, 0);
    EXPECT_EQ(fresh->SN, 1);
    EXPECT_GT(fresh->XMODDATA, 0);

    // A block with a negative XID, no stamp from the server and no XMODDATA, the way a plan that
    // was never sent may look in a file.
    const auto read = plans().TekstDoRekordu(
            blockLines("PLANTRASY", {fieldLine("NAZWA", "lokalny"), fieldLine("XID", "-3"),
                                     fieldLine("XDATA", ""), fieldLine("I_KO", "2")}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->I_KT, 16777215) << "no I_KT: white";
    EXPECT_EQ(read->XDATA, -1) << "a local plan's empty XDATA";
    EXPECT_FALSE(read->I_KO) << "only \"1\" is true";
    EXPECT_GT(read->XMODDATA, read->XDATA) << "still modified locally";
    // After reading, a local plan must be in the same state as one just made, or it would be
    // treated differently once the program restarts.
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*read),
              TOOgolnaBazaXML::StanSynchronizacji(*fresh));

    // A new local id is one below the lowest in use, counted from 0: an empty table gives -1, and
    // ids 12 and -4 give -5.
    EXPECT_EQ(plans().NoweLokalneXID(), -1);
    plan(plans(), "a", 12);
    plan(plans(), "b", -4);
    EXPECT_EQ(plans().NoweLokalneXID(), -5);
    // Searching by name ignores case: "B" finds the plan "b" at index 1.
    EXPECT_EQ(plans().IndeksWgNazwy(QStringLiteral("B")), 1);
    EXPECT_EQ(plans().IndeksWgXID(12), 0);
    EXPECT_EQ(plans().IndeksWgXID(99), -1);
}

// The position in a tag has three digits, so a 1001st checkpoint would need position 1000, which
// the reader could not take back.
TEST_F(PlanyTrasTabela, APlanOfMoreCheckpointsThanThreeDigitsCanNumberIsNotSaved)
{
    TRekBXML_PlanTras *p = plan(plans(), "duży", -1);
    p->Checkpointy = std::vector<TRekBXML_Checkpoint>(1000);
    EXPECT_TRUE(plans().Zapisz()) << "1000 checkpoints: 000 to 999";
    p->Checkpointy->resize(1001);
    // The refusal has to come before the file is overwritten, since the table read next must still
    // find the earlier save.
    EXPECT_FALSE(plans().Zapisz());
    // A separate table shows what is in the file; plans() itself already holds 1001 checkpoints.
    TOBXML_PlanyTras file;
    ASSERT_TRUE(file.Wczytaj());
    ASSERT_EQ(file.LiczbaRekordow(), 1);
    EXPECT_EQ(file.Rekord(0)->Checkpointy->size(), 1000u) << "the good file stays";
}

// Names are compared by byte value, so "B" (0x42) precedes "b" (0x62) and "Ż", beyond ASCII,
// follows both.
TEST_F(PlanyTrasTabela, PlansAndEntriesSortBySnThenNameAsBytes)
{
    plan(plans(), QStringLiteral("b"), -1)->SN = 1;
    plan(plans(), QStringLiteral("Żar"), -2);
    plan(plans(), QStringLiteral("B"), -3);
    // Last in spite of its name: vehicle number 2 comes after 1, which the other three have.
    plan(plans(), QStringLiteral("a"), -4)->SN = 2;
    plans().Sortuj();
    QStringList names;
    for (const auto &r : plans().Rekordy)
        names << r->NAZWA;
    EXPECT_EQ(names, QStringList({"B", "b", "Żar", "a"}));
}

// A block is taken when SN, DATA and NAZWA each occur once with a usable value. The table of cases
// breaks one condition at a time.
TEST_F(PlanyTrasTabela, CalendarBlocksWithoutTheirKeysEachOnceAreDropped)
{
    const QByteArray sn = fieldLine("SN", "100001"),
                     data = fieldLine("DATA", "2024-03-05 00:00:00"),
                     name = fieldLine("NAZWA", "100001;2024-03-05");
    // what names the case in a failure message, and taken tells whether the block should give a
    // record or null.
    struct Case
    {
        const char *what;
        QList<QByteArray> fields;
        // The case with a repeated SN and no NAZWA has three key lines in all, so counting them
        // together would let it through. 1899-12-30 is day 0, the value of a date that is not set.
        bool taken;
    } cases[] = {
            {"complete", {sn, data, name, fieldLine("I_P1", "-2")}, true},
            {"two NAZWA lines", {sn, data, name, name}, false},
            {"SN 0", {fieldLine("SN", "0"), data, name}, false},
            {"repeated SN, no NAZWA", {sn, sn, data}, false},
            {"no DATA", {sn, name}, false},
            {"DATA of the zero date", {sn, fieldLine("DATA", "1899-12-30 00:00:00"), name}, false},
            {"empty DATA", {sn, fieldLine("DATA", ""), name}, false},
    };
    for (const Case &c : cases) {
        const auto r = calendar().TekstDoRekordu(blockLines("KALENDTRASY", c.fields));
        EXPECT_EQ(r != nullptr, c.taken) << c.what;
        if (r) {
            // A negative plan id is kept as it is: an entry may point to a plan the server does
            // not know yet.
            EXPECT_EQ(r->I_P1, -2);
        }
    }
}

TEST_F(PlanyTrasTabela, TheCalendarBlockAndItsNewEntries)
{
    TRekBXML_KalendTras *e = entry(calendar(), 100001, 5, -2, 0, true);
    e->I_P3 = 7;
    QList<QByteArray> lines;
    calendar().RekordDoTekstu(*e, lines);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "<KALENDTRASY>");
    EXPECT_EQ(lines[6], "\t<NAZWA>100001;2024-03-05</NAZWA>");
    EXPECT_EQ(lines.mid(7, 4), QList<QByteArray>({"\t<I_P1>-2</I_P1>", "\t<I_P2>0</I_P2>",
                                                  "\t<I_P3>7</I_P3>", "\t<I_P4>0</I_P4>"}));
    const auto fresh = calendar().NowyRekord();
    EXPECT_EQ(fresh->SN, 0);
    EXPECT_EQ(std::tie(fresh->I_P1, fresh->I_P2, fresh->I_P3, fresh->I_P4),
              std::make_tuple(0, 0, 0, 0));
    // The entry in the table has XID 0, which does not lower the result below -1; fresh was never
    // added to the table.
    EXPECT_EQ(calendar().NoweLokalneXID(), -1);
}

// The two tables choose differently what to send: entries are filtered by their stamps, plans are
// not.
TEST_F(PlanyTrasTabela, ExportingUnchangedEntriesSendsNothingWhilePlansAreSentInFull)
{
    FakeExchange fake;
    std::vector<TRekBXML_KalendTras *> entries{entry(calendar(), 100001, 5, 3, 40, false),
                                               entry(calendar(), 100001, 6, 3, 41, false)};
    // 1 is the status for nothing to send, both for a given list and for null, which means the
    // whole table. No reply is queued, as no request is expected.
    EXPECT_EQ(calendar().WyslijNaSerwer(&entries), 1);
    EXPECT_EQ(calendar().WyslijNaSerwer(nullptr), 1);
    EXPECT_TRUE(fake.exported.isEmpty());

    std::vector<TRekBXML_PlanTras *> same{
            plan(plans(), "a", 3, "2024-03-01 10:00:00", "2024-03-01 10:00:00")};
    // The reply holds the server's stamp and then a line for each record: its name, the id it has
    // now and the id it was sent with.
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>a;3;3</R>"});
    EXPECT_EQ(plans().WyslijNaSerwer(&same), 200);
    ASSERT_EQ(fake.exported.size(), 1);
    EXPECT_EQ(fake.exported[0].count("<RK>"), 1);
    // The reply carries 03-05, yet the plan stays at 03-01, unlike the changed entry below, which
    // takes the new stamp.
    EXPECT_EQ(same[0]->XDATA, stampOf("2024-03-01 10:00:00"))
            << "a plan that was not changed here keeps its stamps";

    // Makes the second entry later than its XDATA of 03-01, so that one of the two has something
    // to send.
    entries[1]->XMODDATA = stampOf("2024-03-04 10:00:00");
    // The name "x" belongs to no entry; the match is made by the sent id 41.
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>x;41;41</R>"});
    EXPECT_EQ(calendar().WyslijNaSerwer(&entries), 200);
    ASSERT_EQ(fake.exported.size(), 2);
    EXPECT_EQ(fake.exported[1].count("<RK>"), 1) << "only the entry changed here";
    EXPECT_EQ(entries[1]->XDATA, stampOf("2024-03-05 10:00:00"));
    // Both stamps are set equal, so the next export would find nothing to send for this entry.
    EXPECT_EQ(entries[1]->XMODDATA, entries[1]->XDATA);
}

TEST_F(PlanyTrasTabela, ExportRenumbersByTheIdsSentAndMovesThoseRecordsToTheEnd)
{
    FakeExchange fake;
    plan(plans(), "a", -1);
    plan(plans(), "b", 20, "2024-03-01 10:00:00", "2024-03-01 10:00:00");
    plan(plans(), "c", -2);
    // A reply without 200 must leave the ids and the order alone, so that the same export can be
    // repeated, as it is below.
    fake.exports.push_back({212, {}});
    EXPECT_EQ(plans().WyslijNaSerwer(nullptr), 212);
    EXPECT_EQ(plans().Rekord(0)->XID, -1) << "nothing changes after a refusal";

    // The lines come in another order than the table, c before a, with -2 and -1 as the sent ids.
    // Matching by place would swap 31 and 30.
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>c;31;-2</R>"
                                 "\r\n<R>a;30;-1</R>\r\n<R>b;20;20</R>"});
    EXPECT_EQ(plans().WyslijNaSerwer(nullptr), 200);
    QStringList order;
    for (const auto &r : plans().Rekordy)
        order << QStringLiteral("%1=%2").arg(r->NAZWA).arg(r->XID);
    // A record is moved to the end as its line is handled; with a line for each of the three, the
    // table ends in the order of the reply.
    EXPECT_EQ(order, QStringList({"c=31", "a=30", "b=20"})) << "in the order of the lines";
    // The new ids must reach the file as part of the export, since the test itself saves nothing.
    TOBXML_PlanyTras file;
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_GE(file.IndeksWgXID(31), 0) << "saved";
    EXPECT_EQ(file.Rekord(file.IndeksWgXID(30))->XDATA, stampOf("2024-03-05 10:00:00"));
}

// Both plans are sent with id 0, so the sent id cannot tell them apart and the name has to decide.
TEST_F(PlanyTrasTabela, ANameThatBeginsAnotherPlansNameStillGetsItsOwnId)
{
    FakeExchange fake;
    TRekBXML_PlanTras *longer = plan(plans(), "Trasa 12", 0);
    // Added after "Trasa 12" on purpose: a search by the beginning of the name would meet the
    // longer one first and give it 52.
    TRekBXML_PlanTras *shorter = plan(plans(), "Trasa 1", 0);
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>"
                                 "\r\n<R>Trasa 12;51;0</R>\r\n<R>Trasa 1;52;0</R>"});
    EXPECT_EQ(plans().WyslijNaSerwer(nullptr), 200);
    EXPECT_EQ(longer->XID, 51);
    EXPECT_EQ(shorter->XID, 52) << "matched by the whole name";
}

// Covers the four cases of an import: a plan unchanged here, one changed here, one absent from the
// reply and one that is new.
TEST_F(PlanyTrasTabela, ImportTakesServerPlansByTheSwitchesAndMarksThemOnTheServer)
{
    FakeExchange fake;
    TRekBXML_PlanTras *older
            = plan(plans(), "stary", 5, "2024-03-01 10:00:00", "2024-03-01 10:00:00");
    // XMODDATA of 03-09 is later than XDATA of 03-01, so this plan has changes the import could
    // destroy.
    TRekBXML_PlanTras *mine = plan(plans(), "mój", 6, "2024-03-01 10:00:00", "2024-03-09 10:00:00");
    TRekBXML_PlanTras *gone
            = plan(plans(), "usunięty", 7, "2024-03-01 10:00:00", "2024-03-01 10:00:00");
    // Three old checkpoints against one in the reply show that the list is replaced and not filled
    // in position by position.
    older->Checkpointy = std::vector<TRekBXML_Checkpoint>(3);
    fake.fetches.push_back(
            {200, toCp1250(QString::fromUtf8(
                          planBlock("stary", 5, "2024-03-05 10:00:00", "\t<I_O000>77</I_O000>\r\n")
                          + planBlock("mój", 6, "2024-03-05 10:00:00")
                          + planBlock("nowy", 9, "2024-03-05 10:00:00")))});
    EXPECT_EQ(plans().PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0), 200);
    ASSERT_EQ(fake.fetched.size(), 1);
    EXPECT_EQ(fake.fetched[0].sn, "1");
    EXPECT_EQ(fake.fetched[0].typ, 3);

    ASSERT_TRUE(older->Checkpointy);
    ASSERT_EQ(older->Checkpointy->size(), 1u) << "the server's checkpoints replace the old ones";
    EXPECT_EQ(older->Checkpointy->front().I_O, 77);
    EXPECT_EQ(older->XMODDATA, older->XDATA);
    EXPECT_TRUE(older->NaSerwerze);
    // The block has I_KT 255, so the colour of a new plan proves that the server's contents were
    // not taken.
    EXPECT_EQ(mine->I_KT, TOBXML_PlanyTras::kKolorNowego) << "changed here: kept by default";
    // The stamp is taken over even though the contents are kept; XMODDATA is left alone, so the
    // plan can still be sent.
    EXPECT_EQ(mine->XDATA, stampOf("2024-03-05 10:00:00"));
    EXPECT_TRUE(mine->NaSerwerze);
    // Being absent clears the flag. The plan itself stays in the table.
    EXPECT_FALSE(gone->NaSerwerze);
    const int added = plans().IndeksWgXID(9);
    ASSERT_GE(added, 0);
    EXPECT_TRUE(plans().Rekord(added)->NaSerwerze);
    EXPECT_EQ(plans().Rekord(added)->XMODDATA, plans().Rekord(added)->XDATA);

    // the second switch on: a plan changed here is overwritten too
    TOpcjeImportuXML o;
    o.AutoImport_ModLocal = true;
    // The switches reach the import through the saved options, so they have to be saved before it
    // runs.
    ASSERT_TRUE(o.zapisz());
    // Keeps the plan later than the server's 03-06, so that the switch alone decides the outcome.
    mine->XMODDATA = stampOf("2024-03-09 10:00:00");
    fake.fetches.push_back({200, planBlock("mój", 6, "2024-03-06 10:00:00")});
    EXPECT_EQ(plans().PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0), 200);
    // 255 comes from the block: this time the server's contents replaced the local ones.
    EXPECT_EQ(mine->I_KT, 255);
    fake.fetches.push_back({220, {}});
    EXPECT_EQ(plans().PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0), 220);
}

// A plan made here with id -1 turns out to be on the server as 88. Entries that point to -1 would
// lose their plan unless the import changes them too.
TEST_F(PlanyTrasTabela, AnImportMatchingALocalPlanByNameGivesTheCalendarTheServersId)
{
    FakeExchange fake;
    plan(plans(), "wspólny", -1);
    plan(plans(), "inny", -2);
    ASSERT_TRUE(plans().Zapisz());
    // The entries hold the local id in I_P1, in I_P2 beside another plan, and not at all, which
    // shows that the plan fields are looked at one by one.
    entry(calendar(), 100001, 5, -1, 0, false);
    entry(calendar(), 100002, 6, -2, 0, false)->I_P2 = -1;
    entry(calendar(), 100002, 7, -2, 0, false);
    // Saved because the result is checked in a table read from the file, not in calendar().
    ASSERT_TRUE(calendar().Zapisz());

    fake.fetches.push_back(
            {200, toCp1250(QString::fromUtf8(planBlock("wspólny", 88, "2024-03-05 10:00:00")))});
    EXPECT_EQ(plans().PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0), 200);
    EXPECT_EQ(plans().Rekord(plans().IndeksWgNazwy(QStringLiteral("wspólny")))->XID, 88);

    TOBXML_KalendTras file;
    ASSERT_TRUE(file.Wczytaj());
    ASSERT_EQ(file.LiczbaRekordow(), 3);
    const TDateTime before = stampOf("2024-03-01 10:00:00");
    EXPECT_EQ(file.Rekord(0)->I_P1, 88);
    // The stamp must move on, or the next export would skip the entry and the server would not
    // learn the new plan id.
    EXPECT_GT(file.Rekord(0)->XMODDATA, before) << "counts as changed here";
    EXPECT_EQ(file.Rekord(1)->I_P1, -2);
    EXPECT_EQ(file.Rekord(1)->I_P2, 88);
    EXPECT_EQ(file.Rekord(2)->I_P1, -2);
    EXPECT_EQ(file.Rekord(2)->XMODDATA, before) << "untouched entries keep their stamp";
}

TEST_F(PlanyTrasTabela, ACalendarImportDropsVehiclesOutsideTheBase)
{
    FakeExchange fake;
    auto block = [](std::int32_t sn, std::int32_t xid) {
        return velmo::test::rk(sn, QByteArray::number(sn).append(";2024-03-15").constData(), xid,
                               "2024-03-05 10:00:00", "2024-03-05 10:00:00",
                               "\r\n\t<I_P1>4</I_P1>");
    };
    // Both blocks differ in vehicle and id alone. 100001 is one of the numbers accepted in SetUp,
    // 999999 is not.
    fake.fetches.push_back({200, block(100001, 70) + block(999999, 71)});
    EXPECT_EQ(calendar().PobierzZmianyZSerwera(QString(), fromQDate(QDate(2024, 3, 1)),
                                               fromQDate(QDate(2024, 3, 31))),
              200);
    ASSERT_EQ(calendar().LiczbaRekordow(), 1);
    EXPECT_EQ(calendar().Rekord(0)->SN, 100001);
    EXPECT_EQ(calendar().Rekord(0)->I_P1, 4);
    ASSERT_EQ(fake.fetched.size(), 1);
    EXPECT_GT(fake.fetched[0].dod, 0) << "the date window is asked for";
}

TEST_F(PlanyTrasTabela, RefreshDeleteAndTheirFailures)
{
    FakeExchange fake;
    // Changed here on 03-03, after its XDATA. A refresh overwrites it all the same, without the
    // check an import makes.
    TRekBXML_PlanTras *p = plan(plans(), "a", 5, "2024-03-01 10:00:00", "2024-03-03 10:00:00");
    TRekBXML_PlanTras *local = plan(plans(), "b", -1);
    fake.fetches.push_back({200, planBlock("a z serwera", 5, "2024-03-05 10:00:00")});
    EXPECT_EQ(plans().OdswiezRekordZSerwera(*p), 200);
    EXPECT_EQ(fake.fetched.back().xid, "5");
    // One record is asked for by its id, so the vehicle is left empty.
    EXPECT_TRUE(fake.fetched.back().sn.isEmpty());
    EXPECT_EQ(p->NAZWA, QStringLiteral("a z serwera"));
    EXPECT_EQ(p->XMODDATA, p->XDATA);

    std::vector<TRekBXML_PlanTras *> onlyLocal{local};
    // A local plan has nothing to delete on the server, which counts as success, so the caller can
    // go on and remove it.
    EXPECT_EQ(plans().UsunNaSerwerze(onlyLocal), 200);
    EXPECT_TRUE(fake.deleted.isEmpty()) << "no request without a server id";
    std::vector<TRekBXML_PlanTras *> both{local, p};
    fake.deletions.push_back({200, {}});
    EXPECT_EQ(plans().UsunNaSerwerze(both), 200);
    // In a mixed list the local plan is left out of the request and the other one is sent by its
    // id.
    EXPECT_EQ(fake.deleted, QList<QByteArray>({"XID:5"}));
    // The one queued reply is used up, so the exchange answers 212, and that status is handed on
    // unchanged.
    EXPECT_EQ(plans().UsunNaSerwerze(both), 212) << "the exchange's status";
    EXPECT_EQ(plans().LiczbaRekordow(), 2) << "the caller removes the records";
}

// The plan id can stand in several of the fields I_P1 to I_P4 of one entry, and each occurrence
// has to change.
TEST_F(PlanyTrasTabela, RenumberingAPlanInTheCalendarStampsOnlyTheEntriesChanged)
{
    entry(calendar(), 100001, 5, -1, 10, false)->I_P4 = -1;
    entry(calendar(), 100001, 6, 3, 11, false);
    // No entry uses -7; false tells the caller that nothing was changed.
    EXPECT_FALSE(calendar().ZamienIdPlanu(-7, 30));
    EXPECT_TRUE(calendar().ZamienIdPlanu(-1, 30));
    const TRekBXML_KalendTras &a = *calendar().Rekord(0), &b = *calendar().Rekord(1);
    EXPECT_EQ(a.I_P1, 30);
    EXPECT_EQ(a.I_P4, 30);
    EXPECT_GT(a.XMODDATA, a.XDATA);
    // The second entry points to plan 3, so its stamps stay equal and it is not sent without need.
    EXPECT_EQ(b.XMODDATA, b.XDATA);

    // renumbered in the second of the last exchange: still later than the server's stamp
    TRekBXML_KalendTras *now = entry(calendar(), 100002, 7, 30, 12, false);
    // Both stamps are the current time, so stamping with the plain time again could give a value
    // equal to XDATA and hide the change.
    now->XDATA = now->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
    EXPECT_TRUE(calendar().ZamienIdPlanu(30, 31));
    EXPECT_GT(now->XMODDATA, now->XDATA);
}

} // namespace
