// The drivers table: its record and reject rule, the protected password, placeholders, the
// repairs at loading, the merge of tachograph-card drivers and its exchange choices.
#include "core/Cp1250.h"
#include "platform/SecretStore.h"
#include "server/DostepXML.h"
#include "server/TableSources.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

// Exercises the drivers table from its XML text up to the merges with card drivers and the server.
// Tests either add records and save them, or write blocks by hand, and then load a second table to
// see what really reached the file. I_ID is the driver's own identifier and XID the one of the
// exchange; most repair rules decide between records that share one of the two. Lookups by I_ID or
// name work only on a sorted table, so several tests sort before they look.
class Drivers : public velmo::test::TableFolderTest
{
protected:
    // The XID is passed in, not generated, so a test can set up clashes and missing identifiers.
    // The returned pointer belongs to the table.
    TRekKierowcy *add(TOBXML_Kierowcy &t, std::int32_t id, const QString &name, std::int32_t xid)
    {
        auto r = t.NowyRekord();
        r->I_ID = id;
        r->S_NZ = name;
        r->XID = xid;
        return t.Dodaj(std::move(r));
    }
    static QByteArray block(const QByteArray &fields)
    {
        return "<KIEROWCA>\r\n" + fields + "</KIEROWCA>\r\n";
    }
    // The least a block needs to be accepted, with extra for additions. S_OP2 is empty on purpose:
    // a required tag has to be present but may have no text.
    static QByteArray fullFields(std::int32_t id, const QByteArray &extra = {})
    {
        return "\t<I_ID>" + QByteArray::number(id)
               + "</I_ID>\r\n\t<S_NZ>Jan</S_NZ>\r\n\t<S_OP1>a</S_OP1>\r\n\t<S_OP2></S_OP2>\r\n"
                 "\t<S_OP3>c</S_OP3>\r\n\t<S_OP4>d</S_OP4>\r\n\t<S_OP5>e</S_OP5>\r\n"
               + extra;
    }
    // Lists the identifiers in the table's current order, so one comparison checks both which
    // records are left and how they are sorted.
    std::vector<std::int32_t> ids(const TOBXML_Kierowcy &t)
    {
        std::vector<std::int32_t> v;
        for (const auto &r : t.Rekordy)
            v.push_back(r->I_ID);
        return v;
    }

};

} // namespace

TEST_F(Drivers, RoundTripWithCapacitiesAndDefaults)
{
    {
        // The first table lives in a block of its own, so all that is checked below must have come
        // from the file.
        TOBXML_Kierowcy t;
        // The name is exactly 40 characters long, so it comes back whole.
        TRekKierowcy *r = add(t, 17, QStringLiteral("Zdzisław-Bolesław-Przemysław-Krzysztofek"), 4);
        r->S_NW = QStringLiteral("Wąsowski");
        r->S_T1 = QStringLiteral("+48 600 100 200 300 400");
        r->S_OP[2] = QStringLiteral("trzecia linia");
        r->D_AO = 45000;
        r->I_TI = 1;
        r->I_TK = 3;
        r->S_LG = QStringLiteral("jan.k");
        r->S_HS = QStringLiteral("hasło-ąę");
        r->I_KK1 = 1250;
        r->I_KK3 = -5;
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_Kierowcy t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    const TRekKierowcy &r = *t.Rekord(0);
    EXPECT_EQ(r.I_ID, 17);
    // SN was never set by this test: it comes from the table, not from I_ID.
    EXPECT_EQ(r.SN, 10001);
    EXPECT_EQ(r.S_NZ, QStringLiteral("Zdzisław-Bolesław-Przemysław-Krzysztofek").left(40));
    EXPECT_EQ(r.NAZWA, QString()); // the header's name is not read back
    // Cut to 20 characters, which leaves the blank after "300" at the end; the cut text is not
    // trimmed.
    EXPECT_EQ(r.S_T1, QStringLiteral("+48 600 100 200 300 "));
    EXPECT_EQ(r.S_NW, QStringLiteral("Wąsowski"));
    EXPECT_EQ(r.S_OP[2], QStringLiteral("trzecia linia"));
    EXPECT_EQ(r.D_AO, 45000);
    // D_AD was not set, and an unset date reads back as -1, not 0.
    EXPECT_EQ(r.D_AD, -1);
    EXPECT_EQ(r.I_TI, 1);
    EXPECT_EQ(r.I_TK, 3);
    EXPECT_EQ(r.S_HS, QStringLiteral("hasło-ąę"));
    EXPECT_EQ(r.I_KK1, 1250);
    EXPECT_EQ(r.I_KK3, -5);
    EXPECT_EQ(r.XID, 4);
}

TEST_F(Drivers, PasswordsAreProtectedInTheFileAndClearOnTheWire)
{
    TOBXML_Kierowcy t;
    TRekKierowcy *r = add(t, 1, QStringLiteral("Jan"), 0);
    r->S_HS = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345"); // the full 32 bytes
    ASSERT_TRUE(t.Zapisz());
    QByteArray text;
    {
        QList<QByteArray> lines;
        // The same record gives two texts: for the file the password is protected, for the server
        // it is clear. A caller that passes the wrong target would write a readable password to
        // disk or send one the server cannot use.
        t.RekordDoTekstu(*r, lines, CelTekstu::Plik);
        text = lines.join('\n');
    }
    EXPECT_FALSE(text.contains("abcdefghij"));
    EXPECT_TRUE(text.contains("<S_HS>{velmo-dp1}"));
    QList<QByteArray> wire;
    t.RekordDoTekstu(*r, wire, CelTekstu::Serwer);
    EXPECT_TRUE(wire.contains("\t<S_HS>abcdefghijklmnopqrstuvwxyz012345</S_HS>"));

    TOBXML_Kierowcy back;
    ASSERT_TRUE(back.Wczytaj());
    // unprotected before the cut: the long protected form still gives the whole password
    EXPECT_EQ(back.Rekord(0)->S_HS, QStringLiteral("abcdefghijklmnopqrstuvwxyz012345"));

    // a clear value of an older file reads as itself; a protected one that does not decrypt (the
    // file of another user) becomes an empty password
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/Kierowcy.xml"),
                          block(fullFields(2, "\t<S_HS>jawne</S_HS>\r\n"))
                                  + block(fullFields(3, "\t<S_HS>{velmo-dp1}AAAAbbbbCCCCdddd</S_HS>\r\n"))));
    // The earlier save left a binary copy beside the XML. It is removed so that the load has to
    // read the text just written by hand.
    QFile::remove(g.KatalogBaz + QStringLiteral("Kierowcy.bin"));
    TOBXML_Kierowcy old;
    ASSERT_TRUE(old.Wczytaj());
    // A password that cannot be decrypted costs only the password: the driver stays in the table.
    ASSERT_EQ(old.LiczbaRekordow(), 2);
    EXPECT_EQ(old.Rekord(0)->S_HS, QStringLiteral("jawne"));
    EXPECT_EQ(old.Rekord(1)->S_HS, QString());
}

TEST_F(Drivers, BlocksNeedTheIdentifierTheFirstNameAndAllFiveDescriptionLines)
{
    // The counted tags have to appear once each. Leaving S_OP3 out and giving S_NZ twice both
    // reject the block, while an S_OP6 or an unknown tag is passed over without being counted.
    const struct
    {
        QByteArray fields;
        bool accepted;
    } cases[] = {
            {fullFields(5), true},
            {fullFields(0), false},             // no positive identifier
            {fullFields(5, "\t<S_NZ>Jan</S_NZ>\r\n"), false}, // a counted tag twice
            {"\t<I_ID>5</I_ID>\r\n\t<S_NZ>Jan</S_NZ>\r\n\t<S_OP1>a</S_OP1>\r\n\t<S_OP2>b</S_OP2>\r\n"
             "\t<S_OP4>d</S_OP4>\r\n\t<S_OP5>e</S_OP5>\r\n",
             false}, // S_OP3 missing
            {"\t<ID>6</ID>\r\n\t<NZ>Stary</NZ>\r\n\t<OP1></OP1>\r\n\t<OP2></OP2>\r\n\t<OP3></OP3>\r\n"
             "\t<OP4></OP4>\r\n\t<S_OP5></S_OP5>\r\n\t<T1>123</T1>\r\n",
             true}, // the older bare tags
            {fullFields(7, "\t<S_OP6>x</S_OP6>\r\n\t<UNKNOWN>1</UNKNOWN>\r\n"), true},
    };
    for (const auto &c : cases) {
        TOBXML_Kierowcy t;
        // Splitting at the line feed leaves a carriage return on each line and an empty piece at
        // the end; the loop below removes both, as TekstDoRekordu is given bare lines.
        const QList<QByteArray> lines = QByteArray(block(c.fields)).split('\n');
        QList<QByteArray> trimmed;
        for (QByteArray l : lines)
            if (!l.isEmpty())
                trimmed.append(l.chopped(l.endsWith('\r') ? 1 : 0));
        // A rejected block gives a null pointer, so the checks that follow test r before they use
        // it.
        const auto r = t.TekstDoRekordu(trimmed);
        EXPECT_EQ(r != nullptr, c.accepted) << c.fields.toStdString();
        // Identifier 6 occurs only in the case with the older tags, which fill the same fields as
        // the new ones.
        if (r && r->I_ID == 6) {
            EXPECT_EQ(r->S_NZ, QStringLiteral("Stary"));
            EXPECT_EQ(r->NAZWA, QStringLiteral("Stary")); // NZ sets the header's name too
            EXPECT_EQ(r->S_T1, QStringLiteral("123"));
        }
    }
}

TEST_F(Drivers, PlaceholdersAreDroppedAndNeverWritten)
{
    const struct
    {
        const char *name;
        bool placeholder;
    } cases[] = {{"Kierowca:123", true}, {"Kierowca:", true},      {"Kierowca: 12", false},
                 {"Kierowca:12a", false}, {"kierowca:12", false}, {"Jan Kierowca:1", false}};
    for (const auto &c : cases) {
        TRekKierowcy r;
        r.S_NZ = QString::fromUtf8(c.name);
        // A placeholder is "Kierowca:" at the very start, in this case of letters, followed by
        // digits or by nothing. A blank or a letter after the colon makes it a real name.
        EXPECT_EQ(TOBXML_Kierowcy::CzyZastepczy(r), c.placeholder) << c.name;
    }
    {
        TOBXML_Kierowcy t;
        add(t, 1, QStringLiteral("Jan"), 5);
        add(t, 2, QStringLiteral("Kierowca:2"), 0);
        // Leaves the placeholders out of the file but not out of the table, so a list on screen
        // would not lose its rows by saving.
        ASSERT_TRUE(t.ZapiszBezZastepczych());
        EXPECT_EQ(t.LiczbaRekordow(), 2); // kept in memory, in their place
        EXPECT_EQ(t.Rekord(1)->S_NZ, QStringLiteral("Kierowca:2"));
        ASSERT_TRUE(t.Zapisz()); // the plain save writes them
    }
    TOBXML_Kierowcy t;
    // The plain save just before has put "Kierowca:2" into the file, so it is this load that drops
    // it.
    ASSERT_TRUE(t.WczytajINapraw());
    EXPECT_EQ(ids(t), (std::vector<std::int32_t>{1}));
}

TEST_F(Drivers, RepairsAtLoading)
{
    {
        // Ten records are written and six should remain. One Cezary, the Darek with XID 10,
        // "Kierowca: x" and "Kierowca:9" go.
        TOBXML_Kierowcy t;
        add(t, 1, QStringLiteral("Adam"), 40);
        add(t, 2, QStringLiteral("Bogdan"), 40);   // shares XID 40 with Adam
        add(t, 3, QStringLiteral("Cezary"), 7);
        add(t, 3, QStringLiteral("Cezary"), 7);    // an exact duplicate
        add(t, 5, QStringLiteral("Darek"), 10);
        add(t, 5, QStringLiteral("Darek"), 20);    // same identifier: the larger XID stays
        add(t, 6, QStringLiteral("Kierowca: x"), 30);
        // Edward has the smaller XID, 25 against 30, and still stays: the name is judged before
        // the identifiers are compared.
        add(t, 6, QStringLiteral("Edward"), 25);   // a real name wins over a placeholder-like one
        add(t, 8, QStringLiteral("Feliks"), 0);    // gets a local identifier
        add(t, 9, QStringLiteral("Kierowca:9"), 0);
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_Kierowcy t;
    ASSERT_TRUE(t.WczytajINapraw());
    // Needed before the lookups below, which find nothing in an unsorted table.
    t.Sortuj();
    EXPECT_EQ(ids(t), (std::vector<std::int32_t>{1, 2, 3, 5, 6, 8}));
    // Adam and Bogdan are different drivers, so neither is dropped. As it cannot be told whose XID
    // 40 is, both lose it and get local identifiers of their own; Adam's stamp is back at 0.
    EXPECT_LT(t.KierowcaWgId(1)->XID, 0);
    EXPECT_LT(t.KierowcaWgId(2)->XID, 0);
    EXPECT_NE(t.KierowcaWgId(1)->XID, t.KierowcaWgId(2)->XID);
    EXPECT_EQ(t.KierowcaWgId(1)->XDATA, 0);
    EXPECT_EQ(t.KierowcaWgId(3)->XID, 7);
    EXPECT_EQ(t.KierowcaWgId(5)->XID, 20);
    EXPECT_EQ(t.KierowcaWgId(6)->S_NZ, QStringLiteral("Edward"));
    EXPECT_LT(t.KierowcaWgId(8)->XID, 0);
    std::set<std::int32_t> locals;
    for (const auto &r : t.Rekordy)
        if (r->XID < 0)
            locals.insert(r->XID);
    // The three are Adam, Bogdan and Feliks. A set drops repeated values, so a shared identifier
    // would make it smaller.
    EXPECT_EQ(locals.size(), 3u); // every local identifier is new and unique
    // the repairs were saved
    TOBXML_Kierowcy again;
    // A plain load makes no repairs, so six records here mean that the file itself was corrected.
    ASSERT_TRUE(again.Wczytaj());
    EXPECT_EQ(again.LiczbaRekordow(), 6);
}

TEST_F(Drivers, LookupsNeedASortedIndex)
{
    TOBXML_Kierowcy t;
    add(t, 30, QStringLiteral("C"), 1);
    add(t, 10, QStringLiteral("A"), 2);
    // The driver is in the table, yet the answer is null: a caller may not read null as "no such
    // driver" unless the table is sorted.
    EXPECT_EQ(t.KierowcaWgId(10), nullptr); // not sorted since the change
    t.Sortuj();
    ASSERT_NE(t.KierowcaWgId(10), nullptr);
    EXPECT_EQ(t.KierowcaWgId(10)->S_NZ, QStringLiteral("A"));
    EXPECT_EQ(t.KierowcaWgId(11), nullptr);
    EXPECT_EQ(t.KierowcaWgNazwy(QStringLiteral("C"))->I_ID, 30);
    add(t, 20, QStringLiteral("B"), 3);
    // One added record makes the index unusable again, even for drivers that were found a moment
    // ago.
    EXPECT_EQ(t.KierowcaWgId(10), nullptr);
}

TEST_F(Drivers, NameSplittingAndTheTachographCardMerge)
{
    const struct
    {
        // A closing " T" is dropped and the rest is split at the blank. With "J K" the last letter
        // is not T, so it stays as the surname. A leading blank prevents the split, and the whole
        // text is kept as the first name.
        const char *full, *first, *second;
    } cases[] = {{"Jan Kowalski T", "Jan", "Kowalski"}, {"Jan", "Jan", ""},
                 {" Jan Kowalski", " Jan Kowalski", ""}, {"J K", "J", "K"}};
    for (const auto &c : cases) {
        const auto [a, b] = TOBXML_Kierowcy::PodzielNazwe(QString::fromUtf8(c.full));
        EXPECT_EQ(a, QString::fromUtf8(c.first)) << c.full;
        EXPECT_EQ(b, QString::fromUtf8(c.second)) << c.full;
    }
    TOBXML_Kierowcy t;
    add(t, 7, QStringLiteral("Kierowca:7"), 3)->OstatniaAktywnosc = 45010;
    add(t, 8, QStringLiteral("Marek"), 4)->OstatniaAktywnosc = 45020;
    // The source is set on the class, not on one table, so it is cleared right after the merge;
    // otherwise it would still be there for later tests.
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho([] {
        return std::vector<TKierowcaTacho>{{7, QStringLiteral("Piotr Nowak T"), 45015},
                                           {8, QStringLiteral("Marek Zając T"), 45001},
                                           {12, QStringLiteral("Ewa Lis T"), 45002},
                                           {12, QStringLiteral("Ewa Lis T"), 45005}};
    });
    // The test sorts neither before nor after this call, so the merge has to make the index usable
    // for itself and leave it so for the lookups below.
    t.UzupelnijZSerwera();
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho({});
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    // A placeholder gets the card's text as it stands, with the " T"; a new driver, such as 12
    // below, has it split into first name and surname.
    EXPECT_EQ(t.KierowcaWgId(7)->S_NZ, QStringLiteral("Piotr Nowak T"));
    // The later activity wins: 45015 replaces 45010 here, while Marek's own 45020 is not lowered
    // to the card's 45001.
    EXPECT_EQ(t.KierowcaWgId(7)->OstatniaAktywnosc, 45015);
    EXPECT_EQ(t.KierowcaWgId(8)->S_NZ, QStringLiteral("Marek")); // a real name stays
    EXPECT_EQ(t.KierowcaWgId(8)->OstatniaAktywnosc, 45020);
    const TRekKierowcy *added = t.KierowcaWgId(12);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->S_NZ, QStringLiteral("Ewa"));
    EXPECT_EQ(added->S_NW, QStringLiteral("Lis"));
    EXPECT_EQ(added->I_TI, 1);
    EXPECT_EQ(added->XID, -1);
    // Driver 12 is listed twice. The second entry has to find the record added by the first, which
    // then moves from 45002 to 45005.
    EXPECT_EQ(added->OstatniaAktywnosc, 45005);
}

TEST_F(Drivers, ANewCardDriverListedFirstLeavesTheKnownOnesFound)
{
    // adding a driver must not leave the lookups of the drivers after it blind: each known one
    // is merged, none is added a second time
    TOBXML_Kierowcy t;
    add(t, 7, QStringLiteral("Kierowca:7"), 3)->OstatniaAktywnosc = 45010;
    add(t, 8, QStringLiteral("Kierowca:8"), 4)->OstatniaAktywnosc = 45010;
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho([] {
        // The new driver 12 comes first, so its record is added before 7 and 8 are looked up. As
        // an addition spoils the index, a merge that did not allow for this would add them again
        // and end with more than three records.
        return std::vector<TKierowcaTacho>{{12, QStringLiteral("Ewa Lis T"), 45002},
                                           {7, QStringLiteral("Piotr Nowak T"), 45015},
                                           {8, QStringLiteral("Marek Zając T"), 45016},
                                           {12, QStringLiteral("Ewa Lis T"), 45005}};
    });
    t.UzupelnijZSerwera();
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho({});
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_EQ(t.KierowcaWgId(7)->S_NZ, QStringLiteral("Piotr Nowak T"));
    EXPECT_EQ(t.KierowcaWgId(8)->OstatniaAktywnosc, 45016);
    ASSERT_NE(t.KierowcaWgId(12), nullptr);
    EXPECT_EQ(t.KierowcaWgId(12)->OstatniaAktywnosc, 45005);
}

TEST_F(Drivers, TheVehicleListsNamesAreMergedThroughTheInstalledSource)
{
    // Not handed to anything, yet the installed function finds the list in it, so it has to be
    // alive while UzupelnijZSerwera runs.
    TODostepXML dx;
    TWpisKTCH k;
    k.IdKierowcy = 77;
    k.Nazwa = QStringLiteral("Anna Maj");
    k.Data = 45003;
    dx.NazwyKTCH = {k};
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho(&velmo::kierowcyTachoListyPojazdow);
    TOBXML_Kierowcy t;
    t.UzupelnijZSerwera();
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho({});
    ASSERT_NE(t.KierowcaWgId(77), nullptr);
    // This name has no closing " T" and is split all the same.
    EXPECT_EQ(t.KierowcaWgId(77)->S_NZ, QStringLiteral("Anna"));
    EXPECT_EQ(t.KierowcaWgId(77)->S_NW, QStringLiteral("Maj"));
    EXPECT_EQ(t.KierowcaWgId(77)->OstatniaAktywnosc, 45003);
}

TEST_F(Drivers, SortsByNameSurnameAndIdentifier)
{
    TOBXML_Kierowcy t;
    add(t, 3, QStringLiteral("Łukasz"), 1)->S_NW = QStringLiteral("B");
    add(t, 1, QStringLiteral("Adam"), 2)->S_NW = QStringLiteral("Z");
    add(t, 2, QStringLiteral("Adam"), 3)->S_NW = QStringLiteral("A");
    t.SortujWgNazwy(); // byte order: "Ł" (0xA3) after "A"
    // The two Adams are ordered by surname, so 2 with "A" comes before 1 with "Z", and Łukasz is
    // last.
    EXPECT_EQ(ids(t), (std::vector<std::int32_t>{2, 1, 3}));
    t.SortujWgNazwiska();
    // By surname the order is A, B, Z, whatever the first names are.
    EXPECT_EQ(ids(t), (std::vector<std::int32_t>{2, 3, 1}));
    t.SortujWgId();
    EXPECT_EQ(ids(t), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(Drivers, ExchangeChoices)
{
    velmo::test::FakeExchange fake;
    TOBXML_Kierowcy t;
    TRekKierowcy *a = add(t, 1, QStringLiteral("Jan"), 5);
    // Equal stamps mean that nothing has changed since the last exchange, so no request is made
    // and the answer is 1.
    a->XDATA = a->XMODDATA = 45000;
    EXPECT_EQ(t.WyslijZmiany(nullptr, false), 1); // nothing changed here
    EXPECT_TRUE(fake.exported.isEmpty());

    // the server's placeholders are never taken; duplicates of an identifier are removed after
    const QByteArray fields = "\r\n\t<I_ID>1</I_ID>\r\n\t<S_NZ>Jan z serwera</S_NZ>\r\n\t<S_OP1></S_OP1>"
                              "\r\n\t<S_OP2></S_OP2>\r\n\t<S_OP3></S_OP3>\r\n\t<S_OP4></S_OP4>"
                              "\r\n\t<S_OP5></S_OP5>";
    QByteArray placeholder = fields;
    // The closing "<" keeps the replacement to the identifier field with the value 1. The record
    // becomes driver 4 with a matching placeholder name.
    placeholder.replace("<I_ID>1<", "<I_ID>4<").replace("Jan z serwera", "Kierowca:4");
    QByteArray other = fields;
    other.replace("Jan z serwera", "Drugi Jan");
    // The first copy meets the local record by XID 5. The second, 60, is a placeholder and is
    // skipped. The third has the same I_ID 1 under XID 61, so for a moment there are two records
    // of driver 1, of which the one with 61 stays.
    fake.fetches.push_back({200, velmo::test::rk(10001, "", 5, "2023-03-15 12:00:00", "", fields.constData())
                                 + velmo::test::rk(10001, "", 60, "2023-03-15 12:00:00", "", placeholder.constData())
                                 + velmo::test::rk(10001, "", 61, "2023-03-15 12:00:00", "", other.constData())});
    ASSERT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 200);
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_EQ(t.Rekord(0)->S_NZ, QStringLiteral("Drugi Jan")); // the larger XID of identifier 1
    EXPECT_EQ(t.Rekord(0)->XID, 61);
    // The test never saves the table, so finding the single record in the file shows that the
    // import saved its result.
    TOBXML_Kierowcy saved;
    ASSERT_TRUE(saved.Wczytaj());
    EXPECT_EQ(saved.LiczbaRekordow(), 1);
}
