// The SMS history and the SMS templates: which blocks make a record, the order of the records,
// the line breaks of the texts and the files of the two message tables.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "tables/BXML_SMSy.h"
#include "tables/BXML_SzablonySMS.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TableFolderTest;

namespace {

using Lines = QList<QByteArray>;
using velmo::test::blockLines;
using velmo::test::fieldLine;

// Expected times are converted from text like the ones in the blocks, so they can be compared for
// exact equality.
TDateTime at(const char *text)
{
    return Robocze::TekstNaDataCzas(text);
}

// The table's text as stored in its .bin.
QByteArray binText(const TOOgolnaBazaXML &t)
{
    // A file that cannot be opened gives an empty text, which makes the comparison in the test
    // fail instead of passing unnoticed.
    QFile f(t.PlikBin());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray text;
    Robocze::DekompresujStrumien(f.readAll(), text);
    return text;
}

} // namespace

using SmsTable = TableFolderTest;

// Number and text must be there exactly once but may be empty, while an empty time refuses the
// block. Lines that are no known field are passed over, and the order of the fields does not
// matter.
TEST_F(SmsTable, BlocksMakeAMessageOnlyWithATimeANumberAndAText)
{
    const QByteArray dt = fieldLine("DT", "2026-03-10 08:15:00");
    const QByteArray nr = fieldLine("NR", "48601234567");
    const QByteArray tr = fieldLine("TR", "Jestem na miejscu");
    struct Case
    {
        const char *what;
        Lines fields;
        bool accepted;
        // Used only for accepted rows. A row that leaves it out expects the usual 08:15.
        const char *time = "2026-03-10 08:15:00";
    };
    // A bad time can end in two ways: month 13 refuses the block, but parts that are no numbers
    // are accepted and give the start of the year 2000.
    const Case cases[] = {
            {"the whole block", {dt, nr, tr}, true},
            {"fields in another order, lines that are no fields",
             {"x", tr, fieldLine("ZZ", "1"), nr, dt},
             true},
            {"an empty time", {fieldLine("DT", ""), nr, tr}, false},
            {"month 13", {fieldLine("DT", "2026-13-10 08:15:00"), nr, tr}, false},
            {"no time line", {nr, tr}, false},
            {"time parts that are no numbers",
             {fieldLine("DT", "abcd-ef-gh ij:kl:mn"), nr, tr},
             true,
             "2000-01-01 00:00:00"},
            {"no number line", {dt, tr}, false},
            {"the number twice", {dt, nr, nr, tr}, false},
            {"the number twice for a missing text", {dt, nr, nr}, false},
            {"the text twice for a missing number", {dt, tr, tr}, false},
            {"an empty number", {dt, fieldLine("NR", ""), tr}, true},
            {"an empty text", {dt, nr, fieldLine("TR", "")}, true},
    };
    // One table reads the cases one after another, so whatever it counts for a block must start
    // afresh with the next.
    TOBXML_SMS t;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<TRekBXML_SMS> r = t.TekstDoRekordu(blockLines("SMS", c.fields));
        // Ends the whole test at the first wrong case, so the rows after it are not tried.
        ASSERT_EQ(r != nullptr, c.accepted);
        if (r) {
            EXPECT_EQ(r->DT, at(c.time));
        }
    }
}

// Numbers are limited to 20 characters and template names to 40, and longer values are cut rather
// than refused. The number here has 24 digits and loses its last four, while a text of 5000
// characters stays whole in both tables.
TEST_F(SmsTable, ValuesAreCutToTheirCapacitiesAndTextsKeepTheirLength)
{
    TOBXML_SMS t;
    const QByteArray text(5000, 'a');
    const auto r = t.TekstDoRekordu(blockLines("SMS", {fieldLine("DT", "2026-03-10 08:15:00"),
                                                       fieldLine("NR", "486012345678901234567890"),
                                                       fieldLine("TR", text)}));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->NR, QStringLiteral("48601234567890123456"));
    EXPECT_EQ(r->TR.size(), 5000);

    TOBXML_SzabSMS s;
    const auto z = s.TekstDoRekordu(
            blockLines("SZSMS", {fieldLine("NZ", QByteArray(45, 'N')),
                                 fieldLine("NR", QByteArray(25, '5')), fieldLine("TR", text)}));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->NZ.size(), 40);
    EXPECT_EQ(z->NR.size(), 20);
    EXPECT_EQ(z->TR.size(), 5000);
}

// A line break inside a text would split its field line, so CR is stored as "&@" and LF as "&!".
// The sample has a CR LF pair, a lone LF and plain ampersands, which must stay as they are.
TEST_F(SmsTable, TextsWithLineBreaksStayOnOneFileLineAndComeBackWhole)
{
    const QString text = QStringLiteral("Dzień dobry,\r\nproszę o kontakt.\nZ & bez &x");
    {
        TOBXML_SMS t;
        // Chooses the file the table works with. The name belongs to this one object, so the
        // second table below has to be given it again before it loads.
        t.UstawPlik(QStringLiteral("SMSWys.xml"));
        auto r = std::make_unique<TRekBXML_SMS>();
        r->DT = at("2026-03-10 08:15:00");
        r->NR = QStringLiteral("48601234567");
        r->TR = text;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
        // Compares the unpacked bytes, which fixes the tab before each field, the CR LF after each
        // line and the code page of the text.
        EXPECT_EQ(
                binText(t),
                "<SMS>\r\n\t<DT>2026-03-10 08:15:00</DT>\r\n\t<NR>48601234567</NR>\r\n\t<TR>"
                        + toCp1250(QStringLiteral("Dzień dobry,&@&!proszę o kontakt.&!Z & bez &x"))
                        + "</TR>\r\n</SMS>\r\n");
    }
    TOBXML_SMS t;
    t.UstawPlik(QStringLiteral("SMSWys.xml"));
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_EQ(t.Rekord(0)->TR, text);
}

// The TR values name the expected places, and the file has them in another order. At 08:00 the
// number "48" comes first, then "Ś" and "ą" by their code-page bytes; sorting by Unicode would
// swap those two.
TEST_F(SmsTable, MessagesSortByTimeThenByTheNumbersBytes)
{
    // "Ś" is 0x8C and "ą" 0xB9 in the file's code page, the other way round in Unicode
    const QByteArray text = toCp1250(QStringLiteral(
            "<SMS>\r\n\t<DT>2026-03-10 "
            "09:00:00</DT>\r\n\t<NR>486</NR>\r\n\t<TR>c</TR>\r\n</SMS>\r\n"
            "<SMS>\r\n\t<DT>2026-03-10 08:00:00</DT>\r\n\t<NR>ą</NR>\r\n\t<TR>b</TR>\r\n</SMS>\r\n"
            "<SMS>\r\n\t<DT>2026-03-10 08:00:00</DT>\r\n\t<NR>Ś</NR>\r\n\t<TR>a</TR>\r\n</SMS>\r\n"
            "<SMS>\r\n\t<DT>2026-03-10 08:00:00</DT>\r\n\t<NR>48</NR>\r\n\t<TR>1</TR>\r\n</SMS>\r\n"
            "<SMS>\r\n\t<DT>2026-03-10 "
            "08:00:00</DT>\r\n\t<NR>48</NR>\r\n\t<TR>2</TR>\r\n</SMS>\r\n"));
    // Only the .xml is put in place, so the table has to load without a .bin beside it.
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/SMSOdb.xml"), text));
    TOBXML_SMS t;
    t.UstawPlik(QStringLiteral("SMSOdb.xml"));
    ASSERT_TRUE(t.Wczytaj());
    QStringList order;
    for (const auto &r : t.Rekordy)
        order << r->TR;
    // equal time and number: the order of the file
    EXPECT_EQ(order, QStringList({"1", "2", "a", "b", "c"}));
    // Records 2 and 3 have the same time, so the number decides: 0x8C is below 0xB9. Asking both
    // ways round shows that the comparison is a strict "less than".
    EXPECT_TRUE(TOBXML_SMS::Porownaj(*t.Rekord(2), *t.Rekord(3)));
    EXPECT_FALSE(TOBXML_SMS::Porownaj(*t.Rekord(3), *t.Rekord(2)));
}

TEST_F(SmsTable, SentAndReceivedLiveInTheirOwnFilesAndAppendedMessagesLoadWithTheStoredOnes)
{
    // Returns the message by value because it is used in two ways: Dodaj takes ownership of a copy
    // on the heap, DopiszRekord is given the record itself.
    const auto message = [](const char *time, const char *text) {
        TRekBXML_SMS r;
        r.DT = at(time);
        r.NR = QStringLiteral("48601234567");
        r.TR = QString::fromLatin1(text);
        return r;
    };
    {
        TOBXML_SMS wys;
        wys.UstawPlik(QStringLiteral("SMSWys.xml"));
        // Nothing has been saved yet, and loading must still succeed and leave a table that can be
        // filled.
        ASSERT_TRUE(wys.Wczytaj());
        wys.Dodaj(std::make_unique<TRekBXML_SMS>(message("2026-03-10 08:00:00", "pierwszy")));
        ASSERT_TRUE(wys.Zapisz());
        // Comes after the save, so this message is not in what Zapisz wrote. The load further down
        // must bring back both.
        ASSERT_TRUE(wys.DopiszRekord(message("2026-03-10 09:00:00", "dopisany")));
        TOBXML_SMS odb;
        odb.UstawPlik(QStringLiteral("SMSOdb.xml"));
        // This table was neither loaded nor saved before: appending alone has to be enough to
        // create its file.
        ASSERT_TRUE(odb.DopiszRekord(message("2026-03-10 08:30:00", "odebrany")));
    }
    EXPECT_TRUE(dir.exists(QStringLiteral("BazyXML/demo/SMSWys.bin")));
    EXPECT_TRUE(dir.exists(QStringLiteral("BazyXML/demo/SMSWys.xml")));
    // No file may appear under SMSy, which shows that saving and appending both keep to the name
    // set with UstawPlik.
    EXPECT_FALSE(dir.exists(QStringLiteral("BazyXML/demo/SMSy.xml")));
    EXPECT_FALSE(dir.exists(QStringLiteral("BazyXML/demo/SMSy.bin")));

    TOBXML_SMS wys;
    wys.UstawPlik(QStringLiteral("SMSWys.xml"));
    ASSERT_TRUE(wys.Wczytaj());
    ASSERT_EQ(wys.LiczbaRekordow(), 2);
    EXPECT_EQ(wys.Rekord(0)->TR, QStringLiteral("pierwszy"));
    EXPECT_EQ(wys.Rekord(1)->TR, QStringLiteral("dopisany"));
    TOBXML_SMS odb;
    odb.UstawPlik(QStringLiteral("SMSOdb.xml"));
    ASSERT_TRUE(odb.Wczytaj());
    // One record only: the two messages sent at 08:00 and 09:00 have not found their way into the
    // received ones.
    ASSERT_EQ(odb.LiczbaRekordow(), 1);
    EXPECT_EQ(odb.Rekord(0)->TR, QStringLiteral("odebrany"));
}

using SmsTemplates = TableFolderTest;

// A missing line refuses the block, an empty one does not. The doubled name keeps the count at
// three lines, so each of the fields has to be checked for itself.
TEST_F(SmsTemplates, BlocksNeedEachOfTheirThreeLinesOnce)
{
    const QByteArray nz = fieldLine("NZ", "Spóźnienie");
    const QByteArray nr = fieldLine("NR", "");
    const QByteArray tr = fieldLine("TR", "Proszę o informację");
    struct Case
    {
        const char *what;
        Lines fields;
        bool accepted;
    };
    const Case cases[] = {
            {"the whole block with an empty number", {nz, nr, tr}, true},
            {"an empty name", {fieldLine("NZ", ""), nr, tr}, true},
            {"no name", {nr, tr}, false},
            {"the name twice for a missing number", {nz, nz, tr}, false},
            {"the text twice", {nz, nr, tr, tr}, false},
            {"no text", {nz, nr}, false},
    };
    TOBXML_SzabSMS t;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(t.TekstDoRekordu(blockLines("SZSMS", c.fields)) != nullptr, c.accepted);
    }
}

TEST_F(SmsTemplates, SavedTemplatesLoadAgainSortedByTheirNamesBytes)
{
    // InicjujRekord goes first so that it cannot overwrite the name and the text. NR is left as it
    // was initialised and is expected back empty.
    const auto add = [](TOBXML_SzabSMS &t, const QString &name, const QString &text) {
        auto r = std::make_unique<TRekBXML_SzabSMS>();
        t.InicjujRekord(*r);
        r->NZ = name;
        r->TR = text;
        t.Dodaj(std::move(r));
    };
    {
        TOBXML_SzabSMS t;
        add(t, QStringLiteral("awaria"), QStringLiteral("Awaria pojazdu,\r\nczekam na pomoc"));
        add(t, QStringLiteral("Zjazd"), QStringLiteral("Proszę zjechać do bazy"));
        add(t, QStringLiteral("Śniadanie"), QStringLiteral("Przerwa 30 min"));
        add(t, QStringLiteral("Awaria"), QStringLiteral("duża litera"));
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_SzabSMS t;
    ASSERT_TRUE(t.Wczytaj());
    QStringList names;
    for (const auto &r : t.Rekordy) {
        names << r->NZ;
        EXPECT_TRUE(r->NR.isEmpty());
    }
    // capitals before small letters, "Ś" (0x8C) after every ASCII letter
    EXPECT_EQ(names, QStringList({"Awaria", "Zjazd", "awaria", QStringLiteral("Śniadanie")}));
    // Place 2 belongs to the small-letter "awaria". Its text with the line break tells it apart
    // from "Awaria" at place 0.
    EXPECT_EQ(t.Rekord(2)->TR, QStringLiteral("Awaria pojazdu,\r\nczekam na pomoc"));
}

TEST_F(SmsTemplates, FindingATemplateTakesTheExactNameInListOrder)
{
    TOBXML_SzabSMS t;
    // "awaria" is there twice, at 1 and at 3, and the first of them has to be found.
    for (const char *name : {"Zjazd", "awaria", "Awaria", "awaria"}) {
        auto r = std::make_unique<TRekBXML_SzabSMS>();
        r->NZ = QString::fromLatin1(name);
        t.Dodaj(std::move(r));
    }
    // the list is not sorted: the search does not need it
    EXPECT_EQ(t.ZnajdzSzablon(QStringLiteral("awaria")), 1);
    EXPECT_EQ(t.ZnajdzSzablon(QStringLiteral("Awaria")), 2);
    EXPECT_EQ(t.ZnajdzSzablon(QStringLiteral("AWARIA")), -1);
    // The trailing space counts as part of the name; nothing is trimmed before comparing.
    EXPECT_EQ(t.ZnajdzSzablon(QStringLiteral("Zjazd ")), -1);
    // No template here has an empty name, so an empty search finds nothing rather than the first
    // entry.
    EXPECT_EQ(t.ZnajdzSzablon(QString()), -1);
}
