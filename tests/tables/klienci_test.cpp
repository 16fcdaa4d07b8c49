// The clients table: the record text in its order with the eleven locations, the reading rules
// (every block a record, "," in coordinates), the description's line breaks, the local ids and
// a save and load of the file.
#include "support/TestSupport.h"
#include "tables/BXML_Klienci.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Checks the client record as text in memory with TekstRekordu and RekordZTekstu, then as a file
// with Zapisz and Wczytaj. The fixture adds nothing to its base and only groups the tests. Local
// ids depend on the records already in the table, so a record has to be added before the next one
// is made.
class Klienci : public velmo::test::TableFolderTest
{
};

} // namespace

TEST_F(Klienci, TextFormInOrderAndItsRoundTrip)
{
    TOBXML_Klienci t;
    auto r = t.NowyRekord();
    EXPECT_EQ(r->SN, 10001);
    EXPECT_EQ(r->XID, -1);
    EXPECT_EQ(r->XDATA, 0);
    EXPECT_EQ(r->XMODDATA, r->DATA);
    r->NAZWA = QStringLiteral("Zakład Łódź");
    r->S_NRT = QStringLiteral("+48 605 123 456");
    r->S_OP = QStringLiteral("pierwsza\r\ndruga\nżółć");
    r->L[0].S_KR = QStringLiteral("Polska");
    r->L[0].S_MI = QStringLiteral("Łódź");
    // The coordinates carry more digits than the text keeps. Eight significant digits are written,
    // so 51.759248123 becomes 51.759248, and a very small value appears in exponent form.
    r->L[0].F_LA = 51.759248123;
    r->L[0].F_LO = 19.4559833;
    r->L[10].S_MI = QStringLiteral("Kraków");
    r->L[10].F_LA = -0.000012345678;
    const QByteArray text = t.TekstRekordu(*r);
    const QList<QByteArray> lines = text.split('\n');
    // Eight leading fields, nine tags for each of the eleven locations, and the opening and
    // closing lines: 109 at the least.
    ASSERT_GE(lines.size(), 8 + 11 * 9 + 2);
    EXPECT_EQ(lines[0], "<KLIENT>\r");
    // the header, phone and description, then nine tags per location, its number after the prefix
    const std::vector<QByteArray> order
            = {"SN", "DATA", "XDATA", "XID", "XMODDATA", "NAZWA", "S_NRT", "S_OP"};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_TRUE(lines[qsizetype(i) + 1].startsWith(QByteArray("\t<" + order[i] + ">")))
                << lines[qsizetype(i) + 1].constData();
    EXPECT_EQ(lines[9], "\t<S_KR0>Polska</S_KR0>\r");
    EXPECT_EQ(lines[16], "\t<F_LA0>51.759248</F_LA0>\r");
    EXPECT_EQ(lines[17], "\t<F_LO0>19.455983</F_LO0>\r");
    EXPECT_EQ(lines[9 + 90], "\t<S_KR10></S_KR10>\r");
    EXPECT_EQ(lines[9 + 97], "\t<F_LA10>-1.2345678e-05</F_LA10>\r");
    // A carriage return is written as &@ and a line feed as &!, so a lone line feed stays distinct
    // from the pair and both come back as they were.
    EXPECT_TRUE(text.contains("<S_OP>pierwsza&@&!druga&!"));
    EXPECT_TRUE(text.contains("<XDATA></XDATA>"));

    const auto back = t.RekordZTekstu(text);
    ASSERT_TRUE(back);
    // The texts are compared, not the coordinates, because the digits cut while writing cannot
    // come back.
    EXPECT_EQ(t.TekstRekordu(*back), text);
    EXPECT_EQ(back->S_OP, r->S_OP);
    EXPECT_EQ(back->L[10].S_MI, QStringLiteral("Kraków"));
}

TEST_F(Klienci, ReadingRules)
{
    TOBXML_Klienci t;
    struct Case
    {
        const char *what;
        QByteArray block;
        double la0, lo3;
        std::int32_t xid;
        QString city3;
    };
    // A block without an XID, or with one that does not read, gives 0 and not the -1 of a new
    // record. Tags such as S_MI11 and S_MIA must not end up in one of the eleven locations.
    const std::vector<Case> cases = {
            {"comma decimals",
             "<KLIENT>\r\n\t<F_LA0>50,25</F_LA0>\r\n\t<F_LO3>19,5</F_LO3>\r\n</KLIENT>\r\n", 50.25,
             19.5, 0, QString()},
            {"unreadable numbers",
             "<KLIENT>\r\n\t<XID>x1</XID>\r\n\t<F_LA0>abc</F_LA0>\r\n</KLIENT>\r\n", 0, 0, 0,
             QString()},
            {"an empty block is a record", "<KLIENT>\r\n</KLIENT>\r\n", 0, 0, 0, QString()},
            {"unknown tags and numbers past 10 ignored",
             "<KLIENT>\r\n\t<XID>17</XID>\r\n\t<S_MI3>Radom</S_MI3>\r\n\t<S_MI11>X</S_MI11>\r\n\t"
             "<S_MIA>Y</S_MIA>\r\n\t<INNE>1</INNE>\r\n</KLIENT>\r\n",
             0, 0, 17, QStringLiteral("Radom")},
            {"texts cut to their capacity",
             "<KLIENT>\r\n\t<S_MI3>" + QByteArray(50, 'a') + "</S_MI3>\r\n</KLIENT>\r\n", 0, 0, 0,
             QString(40, u'a')},
    };
    for (const Case &c : cases) {
        const auto r = t.RekordZTekstu(c.block);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->L[0].F_LA, c.la0) << c.what;
        EXPECT_EQ(r->L[3].F_LO, c.lo3) << c.what;
        EXPECT_EQ(r->XID, c.xid) << c.what;
        EXPECT_EQ(r->L[3].S_MI, c.city3) << c.what;
    }
}

TEST_F(Klienci, LocalIdsAndTheFileKeepsLineBreaks)
{
    {
        TOBXML_Klienci t;
        // NowyRekord takes an id one below the least in the table, giving -1, -2 and -3. Adding
        // each record before making the next is what moves the number on.
        for (int i = 0; i < 3; ++i) {
            auto r = t.NowyRekord();
            r->NAZWA = QStringLiteral("Klient %1").arg(i);
            r->S_OP = QStringLiteral("a\r\nb");
            t.Dodaj(std::move(r));
            t.Sortuj();
        }
        EXPECT_EQ(t.Rekord(0)->XID, -3);
        EXPECT_EQ(t.Rekord(2)->XID, -1);
        // With -1 turned into 40 the ids are -3, -2 and 40, so the next is -4. A count of local
        // records would give -3, which is taken.
        t.Rekord(2)->XID = 40; // one of them on the server: the next local id still below the least
        EXPECT_EQ(t.NastepnyLokalnyId(), -4);
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_Klienci t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_EQ(t.Rekord(2)->XID, 40);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.Rekord(i)->S_OP, QStringLiteral("a\r\nb"));
    // The new table works out the same next id from the loaded records alone.
    EXPECT_EQ(t.NastepnyLokalnyId(), -4);
}
