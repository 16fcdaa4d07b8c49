// The drivers' charges table: its record text in the one order, what a block reads back, the
// monthly sum, the export that sends nothing unchanged, and the name pass of the export answer
// that never gives one server id to two records.
#include "TablesTestSupport.h"

#include "core/DateTime.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Checks the charges table through two helpers. charge() puts a ready record into a table, while
// readBlock() parses loose tag lines into a record that never enters the table. Each test makes
// its own table, so records pass from one table to another only through the file, as in the save
// and load test. The sending tests put prepared answers into a fake exchange before calling
// WyslijNaSerwer.
class KosztyTable : public TableFolderTest
{
protected:
    // Takes the amount in grosze, so 1250 means 12.50. The record is moved into the table, and the
    // returned pointer lets a test change fields such as XID afterwards without owning the record.
    static TRekKierowcyKoszty *charge(TOBXML_KierowcyKoszty &t, std::int32_t driver,
                                      std::int32_t grosze, int month, int year)
    {
        auto r = t.NowyRekord();
        r->I_KID = driver;
        r->I_KW = grosze;
        r->I_MI = month;
        r->I_RK = year;
        return t.Dodaj(std::move(r));
    }
    // The views point into the bytes held by the line list and own nothing, so the list has to
    // live until the parse is done. The caller owns the returned record.
    static std::unique_ptr<TRekKierowcyKoszty> readBlock(const TOBXML_KierowcyKoszty &t,
                                                         const QList<QByteArray> &fields)
    {
        const QList<QByteArray> lines = blockLines("KIEROWCA_KOSZT", fields);
        const std::vector<QByteArrayView> views = widokiLinii(lines);
        return t.TekstDoRekordu(views);
    }
};

TEST_F(KosztyTable, RecordTextInItsOrderReadsBackEqualAndTheNameIsNeverKept)
{
    TOBXML_KierowcyKoszty t;
    auto r = t.NowyRekord();
    EXPECT_EQ(r->SN, 10001);
    EXPECT_EQ(r->XID, 0);
    EXPECT_EQ(r->XDATA, 0);
    EXPECT_GT(r->DATA, 0);
    EXPECT_EQ(r->XMODDATA, r->DATA);
    // Dates are day counts with the time as a fraction: 45366.5 is noon on 2024-03-15, and .25 and
    // .75 are 06:00 and 18:00. These are whole seconds, so the text form loses nothing and the
    // values can be compared exactly after reading back.
    r->DATA = 45366.5;
    r->XDATA = 45367.25;
    r->XMODDATA = 45368.75;
    r->XID = 77;
    // A name is set on purpose: only then does the empty NAZWA tag show that the writer leaves it
    // out.
    r->NAZWA = QStringLiteral("ignorowana");
    r->I_KID = 12;
    r->I_KW = -1250;
    r->S_TM = QStringLiteral("Mandat za prędkość");
    r->S_UW = QStringLiteral("Żółta kartka");
    r->S_OB = QStringLiteral("Łódź");
    r->I_MI = 3;
    r->I_RK = 2024;
    const QByteArray text = t.RekordDoTekstu(*r);
    // The lines are views into the text above and are parsed again further down, so that text must
    // not change or go away before then.
    const std::vector<QByteArrayView> lines = linieTekstu(text);
    std::vector<QByteArray> tags;
    // Lines that hold no field, such as the opening tag of the block, are passed over. The list
    // then holds the field tags alone, and comparing it whole also catches a missing, doubled or
    // additional tag.
    for (QByteArrayView l : lines) {
        QByteArrayView tag, value;
        if (poleLinii(l, tag, value))
            tags.push_back(tag.toByteArray());
    }
    const std::vector<QByteArray> order = {"SN",    "DATA", "XDATA", "XID",  "XMODDATA",
                                           "NAZWA", "I_KID", "I_KW", "S_TM", "S_UW",
                                           "S_OB",  "I_MI", "I_RK"};
    EXPECT_EQ(tags, order);
    EXPECT_EQ(lines.front(), QByteArrayView("<KIEROWCA_KOSZT>"));
    EXPECT_TRUE(text.contains("\t<NAZWA></NAZWA>"));
    EXPECT_TRUE(text.contains("\t<DATA>2024-03-15 12:00:00</DATA>"));

    const auto back = t.TekstDoRekordu(lines);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SN, 10001);
    EXPECT_EQ(back->DATA, r->DATA);
    EXPECT_EQ(back->XDATA, r->XDATA);
    EXPECT_EQ(back->XMODDATA, r->XMODDATA);
    EXPECT_EQ(back->XID, 77);
    EXPECT_TRUE(back->NAZWA.isEmpty());
    EXPECT_EQ(back->I_KID, 12);
    EXPECT_EQ(back->I_KW, -1250);
    EXPECT_EQ(back->S_TM, r->S_TM);
    EXPECT_EQ(back->S_UW, r->S_UW);
    EXPECT_EQ(back->S_OB, r->S_OB);
    EXPECT_EQ(back->I_MI, 3);
    EXPECT_EQ(back->I_RK, 2024);

    // a name that came in a file is not read either
    const auto named = readBlock(t, {fieldLine("NAZWA", "Kowalski"), fieldLine("I_KW", "5")});
    EXPECT_TRUE(named->NAZWA.isEmpty());
    EXPECT_EQ(named->I_KW, 5);
}

TEST_F(KosztyTable, FieldsThatDoNotReadAndTextsTooLong)
{
    TOBXML_KierowcyKoszty t;
    // A month or year that is present but unreadable becomes today's, while an absent tag keeps
    // the 0 of the new record. An unreadable amount becomes 0, not a default taken from elsewhere.
    const QDate today = QDate::currentDate();
    // Each text is longer than its field holds: 80 and 70 characters against 64, and 40 against
    // 32.
    const QByteArray topic80(80, 'T'), notes70(70, 'U'), party40(40, 'O');
    struct Case
    {
        const char *what;
        QList<QByteArray> fields;
        std::int32_t month, year, amount;
        int topic, notes, party;
    } cases[] = {
            {"month not a number", {fieldLine("I_MI", "marzec"), fieldLine("I_RK", "2024")},
             today.month(), 2024, 0, 0, 0, 0},
            {"year not a number", {fieldLine("I_MI", "4"), fieldLine("I_RK", "")}, 4, today.year(),
             0, 0, 0, 0},
            {"neither tag: the new record's 0", {fieldLine("I_KW", "x")}, 0, 0, 0, 0, 0, 0},
            {"texts cut to 64, 64 and 32",
             {fieldLine("S_TM", topic80), fieldLine("S_UW", notes70), fieldLine("S_OB", party40),
              fieldLine("I_KW", "1999")},
             0, 0, 1999, 64, 64, 32},
    };
    // Each case states all six results, so a field missing from its block is checked for its
    // default too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = readBlock(t, c.fields);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->I_MI, c.month);
        EXPECT_EQ(r->I_RK, c.year);
        EXPECT_EQ(r->I_KW, c.amount);
        EXPECT_EQ(r->S_TM.size(), c.topic);
        EXPECT_EQ(r->S_UW.size(), c.notes);
        EXPECT_EQ(r->S_OB.size(), c.party);
    }
    EXPECT_EQ(readBlock(t, {fieldLine("S_TM", topic80)})->S_TM,
              QString::fromLatin1(topic80.left(64)));
}

TEST_F(KosztyTable, MonthlySumOfOneDriverInSinglePrecision)
{
    TOBXML_KierowcyKoszty t;
    charge(t, 7, 1250, 3, 2024);
    charge(t, 7, 725, 3, 2024);
    charge(t, 8, 10000, 3, 2024); // another driver
    charge(t, 7, 500, 3, 2023);   // another year
    // SumaMiesiaca takes a date and uses the month and year it falls in. The first of March and
    // 23:45 on the 31st must therefore give the same sum, and the first of April a different one.
    TDateTime march1 = 0, march31 = 0, april = 0;
    ASSERT_TRUE(tryEncodeDate(2024, 3, 1, march1));
    ASSERT_TRUE(tryEncodeDate(2024, 3, 31, march31));
    ASSERT_TRUE(tryEncodeDate(2024, 4, 1, april));
    // 1250 + 725 = 1975 grosze, which gives 19.75. The 10000 of driver 8 and the 500 from 2023
    // stay out.
    const float sum = t.SumaMiesiaca(7, march1);
    // Fixes the result type at compile time, since a double would pass the comparisons below as
    // well. 19.75 has an exact binary form, so comparing for equality is sound here.
    static_assert(std::is_same_v<decltype(t.SumaMiesiaca(7, march1)), float>);
    EXPECT_EQ(sum, 19.75f);
    EXPECT_EQ(t.SumaMiesiaca(7, march31 + 0.99), 19.75f);
    EXPECT_EQ(t.SumaMiesiaca(7, april), 0.0f);
    EXPECT_EQ(t.SumaMiesiaca(9, march1), 0.0f);
}

TEST_F(KosztyTable, RecordsKeepTheirOrderThroughSaveAndLoad)
{
    {
        TOBXML_KierowcyKoszty t;
        // The drivers go in as 3, 1, 2, neither rising nor falling, so a sort by driver in either
        // direction would show after the reload.
        charge(t, 3, 300, 1, 2024);
        charge(t, 1, 100, 1, 2024);
        charge(t, 2, 200, 1, 2024);
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    // A second table, made after the first is gone, can get its records only from the file.
    TOBXML_KierowcyKoszty t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_EQ(t.Rekord(0)->I_KID, 3);
    EXPECT_EQ(t.Rekord(1)->I_KID, 1);
    EXPECT_EQ(t.Rekord(2)->I_KID, 2);
}

TEST_F(KosztyTable, ImportedRecordsEachGetTheirOwnLocalId)
{
    TOBXML_KierowcyKoszty t;
    // The next local id is one below the least id present. With -4 and 15 in the table that is -5,
    // and the positive id has no influence.
    charge(t, 1, 100, 1, 2024)->XID = -4;
    charge(t, 1, 100, 1, 2024)->XID = 15;
    std::vector<std::unique_ptr<TRekKierowcyKoszty>> imported;
    for (int i = 0; i < 3; ++i)
        imported.push_back(t.NowyRekord());
    // The imported records get their ids one after another in list order: -5, -6, -7. Giving all
    // three the same next id would leave them impossible to tell apart when the server answers by
    // identifier.
    t.DopiszImportowane(std::move(imported));
    ASSERT_EQ(t.LiczbaRekordow(), 5);
    EXPECT_EQ(t.Rekord(2)->XID, -5);
    EXPECT_EQ(t.Rekord(3)->XID, -6);
    EXPECT_EQ(t.Rekord(4)->XID, -7);
    EXPECT_EQ(t.NowyIdLokalny(), -8);
}

TEST_F(KosztyTable, NothingChangedNothingSentUnlessForced)
{
    FakeExchange fx;
    TOBXML_KierowcyKoszty t;
    TRekKierowcyKoszty *r = charge(t, 1, 100, 1, 2024);
    r->XID = 5;
    // Equal server and modification times, together with a server id, make the record count as
    // unchanged. The call then returns 1 and nothing reaches the exchange.
    r->XDATA = r->XMODDATA = 45000;
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 1);
    EXPECT_EQ(t.WyslijNaSerwer(nullptr, false), 1);
    EXPECT_TRUE(fx.exported.isEmpty());
    // The answer is queued only now, just before the forced call. An R line holds the name, the
    // server's id and the id that was sent, separated by semicolons.
    fx.exports.push_back({200, "<XDATA>2024-03-15 12:00:00</XDATA>\r\n<R>;5;5</R>\r\n"});
    EXPECT_EQ(t.WyslijNaSerwer(nullptr, true), 200);
    EXPECT_EQ(fx.exported.size(), 1);
}

// The name pass of the export answer, for every synchronised table: a record the identifier
// pass did not match takes the identifier of a line of its name that no record took, and an
// empty name takes none.
TEST_F(KosztyTable, TheAnswersNamePassGivesEachLineToOneRecord)
{
    // The ids -9 and -8 in the answers belong to no record sent, so those lines can be matched by
    // name alone. Only the last case has a line, sent id -1, that the identifier pass takes first.
    struct Case
    {
        const char *what;
        std::vector<QString> names; // the records sent
        std::vector<std::int32_t> sentIds;
        QByteArray answer; // R lines
        std::vector<std::int32_t> ids;
    } cases[] = {
            {"empty names match nothing", {QString(), QString()}, {0, 0},
             "<R>;11;-9</R>\r\n<R>;12;-8</R>\r\n", {0, 0}},
            {"two records of one name take two lines", {QStringLiteral("A"), QStringLiteral("A")},
             {0, 0}, "<R>A;21;-9</R>\r\n<R>A;22;-8</R>\r\n", {21, 22}},
            {"one line of a name goes to one record", {QStringLiteral("B"), QStringLiteral("B")},
             {0, 0}, "<R>B;31;-9</R>\r\n", {31, 0}},
            {"a line taken by its identifier is not handed out again",
             {QStringLiteral("C"), QStringLiteral("C")}, {-1, 0}, "<R>C;41;-1</R>\r\n", {41, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new exchange and a new table for each case keep queued answers and records from
        // leaking into the next one.
        FakeExchange fx;
        TabelaProba t(g.KatalogBaz);
        // The modification time makes the records count as changed, so the unforced call below
        // sends them and returns 200.
        for (size_t i = 0; i < c.names.size(); ++i)
            t.dodaj(int(i) + 1, c.names[i], c.sentIds[i])->XMODDATA = 45000;
        fx.exports.push_back({200, "<XDATA>2024-03-15 12:00:00</XDATA>\r\n" + c.answer});
        ASSERT_EQ(t.WyslijNaSerwer(nullptr), 200);
        std::vector<std::int32_t> ids;
        // The ids are collected in list order, because the expected result says which of two
        // records with one name gets the line: with a single line for B the first gets 31 and the
        // second keeps 0.
        for (const auto &r : t.Rekordy)
            ids.push_back(r->XID);
        EXPECT_EQ(ids, c.ids);
    }
}

} // namespace
