// The service schedule table: its record text, the description's stored pieces, the parsing
// rules of its numbers, the local identifiers and the order.
#include "core/ObslXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_GrafikPoj.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TableFolderTest;

namespace {

// Builds schedule entries in memory or from hand-written XML and compares what the table writes
// with what a second table reads back. The helpers form two paths: add and textOf go from a record
// to its lines, block and fromText from text to records. Both end at the same GrafikPoj.xml in the
// test's folder, so a later save or write replaces an earlier one.
class ScheduleTable : public TableFolderTest
{
protected:
    TRekBXML_GrafikPoj *add(TOBXML_GrafikPoj &t, std::int32_t sn, TDateTime when,
                            const QString &opis = {})
    {
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = when;
        r->S_AK = opis;
        // The identifier is asked for before the record joins the table, so it depends on the
        // earlier entries alone. The pointer returned by Dodaj points to a record the table now
        // owns; it must not outlive the table.
        r->XID = t.NowyIdLokalnyWpisu();
        return t.Dodaj(std::move(r));
    }
    // The table read from a file of this text.
    std::unique_ptr<TOBXML_GrafikPoj> fromText(const QByteArray &text)
    {
        // This has to be the very path the table builds for itself, since Wczytaj is given no file
        // name.
        EXPECT_TRUE(dir.write(QStringLiteral("BazyXML/demo/GrafikPoj.xml"), text));
        auto t = std::make_unique<TOBXML_GrafikPoj>();
        EXPECT_TRUE(t->Wczytaj());
        return t;
    }
    static QByteArray textOf(const TOBXML_GrafikPoj &t, const TRekBXML_GrafikPoj &r)
    {
        QList<QByteArray> lines;
        t.RekordDoTekstu(r, lines);
        return lines.join("\r\n");
    }
    // Supplies a valid SN and DATA, as a block with SN 0 or a repeated DATA line is dropped at
    // loading. Two blocks made here share SN 100001 and both are kept.
    static QByteArray block(const QList<QByteArray> &fields)
    {
        QByteArray b = "<GRAFIKP>\r\n\t<SN>100001</SN>\r\n\t<DATA>2026-03-04 08:00:00</DATA>\r\n";
        for (const QByteArray &f : fields)
            b += f + "\r\n";
        return b + "</GRAFIKP>\r\n";
    }
};

} // namespace

TEST_F(ScheduleTable, EveryFieldIsWrittenInItsOrderAndReadBack)
{
    TOBXML_GrafikPoj t;
    EXPECT_EQ(t.PlikXML.section(u'/', -1), QStringLiteral("GrafikPoj.xml"));
    EXPECT_EQ(t.Znacznik, QByteArray("GRAFIKP"));
    EXPECT_EQ(t.TypTabeli, 5);
    TRekBXML_GrafikPoj *r = add(t, 100001, 46085.5, QStringLiteral("Wymiana oleju\r\ni filtrów"));
    // NowyRekord fills in the currency and the change stamp; the test relies on PLN being there
    // before it sets EUR.
    EXPECT_EQ(r->S_KT, QStringLiteral("PLN"));
    EXPECT_GT(r->XMODDATA, 0);
    r->NAZWA = QStringLiteral("2026-03-04 12:00;Wymiana oleju");
    r->I_LK = 120000;
    r->S_ML = QStringLiteral("serwis@firma.pl");
    r->S_ST = QStringLiteral("+48600100200");
    r->I_PT = 48;
    r->I_PL = 500;
    r->S_IF = QStringLiteral("Warsztat przy Łódzkiej");
    r->S_KU = QStringLiteral("1 234,56");
    r->S_KT = QStringLiteral("EUR");
    r->I_DS = 1;
    r->I_DM = 2;
    r->I_SW = 1;
    r->I_GC = 3;
    // Two numbers packed into one: 6 in the upper 16 bits and 2 in the lower. The sum, 393218,
    // would not survive a field of 16 bits.
    r->I_PC = 6 * 65536 + 2;
    r->I_MTH = 4100;
    r->I_PM = 20;
    r->I_CT = 90;
    r->S_ET = QStringLiteral("Przegląd");
    // A copy by value, since r points into the table and would follow a change made by the save.
    const TRekBXML_GrafikPoj saved = *r;

    const QByteArray text = textOf(t, *r);
    const QByteArray order[] = {"<GRAFIKP>", "<SN>", "<DATA>", "<XDATA>", "<XID>", "<XMODDATA>",
                                "<NAZWA>", "<S_AK0>", "<I_LK>", "<I_SW>", "<S_ML>", "<S_ST>",
                                "<S_IF>", "<S_KU>", "<S_KT>", "<I_PT>", "<I_PL>", "<I_DS>",
                                "<I_DM>", "<I_CT>", "<I_MTH>", "<I_PM>", "<I_PC>", "<S_ET>",
                                "<I_GC>", "</GRAFIKP>"};
    // The opening tag stands at index 0, so the search starts from -1. A missing tag also gives
    // -1, which is never greater than the last position, so one check covers both absence and
    // wrong order.
    qsizetype at = -1;
    for (const QByteArray &tag : order) {
        const qsizetype next = text.indexOf(tag);
        EXPECT_GT(next, at) << tag.constData();
        at = next;
    }
    // A carriage return is stored as "&@" and a line feed as "&!", so a line break takes four
    // bytes. The compared text stops before "ó", so it does not depend on how that letter is
    // encoded.
    EXPECT_TRUE(text.contains("\t<S_AK0>Wymiana oleju&@&!i filtr"));
    EXPECT_FALSE(text.contains("<S_AK1>")); // one piece for a short description

    ASSERT_TRUE(t.Zapisz());
    TOBXML_GrafikPoj back;
    ASSERT_TRUE(back.Wczytaj());
    ASSERT_EQ(back.LiczbaRekordow(), 1);
    const TRekBXML_GrafikPoj &b = *back.Rekord(0);
    EXPECT_EQ(b.S_AK, saved.S_AK);
    EXPECT_EQ(b.NAZWA, saved.NAZWA);
    EXPECT_EQ(b.XID, saved.XID);
    for (auto pole : {&TRekBXML_GrafikPoj::I_LK, &TRekBXML_GrafikPoj::I_PT,
                      &TRekBXML_GrafikPoj::I_PL, &TRekBXML_GrafikPoj::I_DS,
                      &TRekBXML_GrafikPoj::I_DM, &TRekBXML_GrafikPoj::I_SW,
                      &TRekBXML_GrafikPoj::I_GC, &TRekBXML_GrafikPoj::I_PC,
                      &TRekBXML_GrafikPoj::I_MTH, &TRekBXML_GrafikPoj::I_PM,
                      &TRekBXML_GrafikPoj::I_CT})
        EXPECT_EQ(b.*pole, saved.*pole);
    for (auto pole : {&TRekBXML_GrafikPoj::S_ML, &TRekBXML_GrafikPoj::S_ST,
                      &TRekBXML_GrafikPoj::S_IF, &TRekBXML_GrafikPoj::S_KU,
                      &TRekBXML_GrafikPoj::S_KT, &TRekBXML_GrafikPoj::S_ET})
        EXPECT_EQ(b.*pole, saved.*pole);
}

TEST_F(ScheduleTable, TheDescriptionIsStoredInPiecesCutAt256EncodedBytesNeverInsideAPair)
{
    struct Case
    {
        const char *what;
        QString opis;
        int pieces;
        QString readBack; // what a load gives (the description is kept to 250 on reading)
    };
    // 64 encoded bytes fill one piece exactly, and no empty second piece may follow.
    const QString a64 = QString(64, u'a');
    // 255 letters and then a line feed, stored as a pair on bytes 256 and 257. A plain cut at 256
    // would leave a lone "&", so the whole pair goes and 255 bytes remain: three pieces of 64 and
    // one of 63.
    const QString cutPair = QString(255, u'b') + QStringLiteral("\nxyz"); // "&" would be byte 256
    // In the third case the 64th byte is the "&" of a pair whose other half opens the next piece,
    // so pieces have to be joined before they are decoded. In the last, 200 line feeds make 400
    // bytes, cut to 256; reading keeps 250 of these, which is 125 line feeds. The limit on reading
    // thus counts encoded bytes, not characters.
    const Case cases[] = {
            {"empty: no line", {}, 0, {}},
            {"exactly one piece", a64, 1, a64},
            {"a pair across two pieces", QString(63, u'c') + u'\n' + QString(10, u'd'), 2,
             QString(63, u'c') + u'\n' + QString(10, u'd')},
            {"over 256 encoded: four pieces, the pair not split", cutPair, 4, QString(250, u'b')},
            {"line breaks over the limit", QString(200, u'\n'), 4, QString(125, u'\n')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray stored = TOBXML_GrafikPoj::OpisDoZapisu(c.opis);
        EXPECT_LE(stored.size(), 256);
        // never a lone "&" at the end: every "&" of the stored form is a whole pair
        EXPECT_FALSE(stored.endsWith('&'));
        TOBXML_GrafikPoj t;
        add(t, 100001, 46085, c.opis);
        const QByteArray text = textOf(t, *t.Rekord(0));
        // Four tags are the most there can be, as 256 bytes divide into four pieces of 64.
        // Checking all four also shows that no piece is written beyond the expected ones.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(text.contains(QByteArray("<S_AK" + QByteArray::number(i) + ">")), i < c.pieces) << i;
        ASSERT_TRUE(t.Zapisz());
        TOBXML_GrafikPoj back;
        ASSERT_TRUE(back.Wczytaj());
        ASSERT_EQ(back.LiczbaRekordow(), 1);
        EXPECT_EQ(back.Rekord(0)->S_AK, c.readBack);
    }
    // the cut left out the pair whose "&" would have been the 256th byte
    EXPECT_EQ(TOBXML_GrafikPoj::OpisDoZapisu(cutPair), QByteArray(255, 'b'));
}

TEST_F(ScheduleTable, ParsingJoinsDescriptionTagsAndReadsNumbersByTheirRules)
{
    const QByteArray text
            = block({"\t<S_AK1>druga </S_AK1>", "\t<S_AK0>pierwsza</S_AK0>", "\t<S_AKX>!</S_AKX>",
                     "\t<I_LK>12x</I_LK>", "\t<I_CT></I_CT>", "\t<S_KT>PLN-EUR</S_KT>"})
              + block({"\t<I_LK>5</I_LK>"})
              // SN 0, and a block with two DATA lines, are dropped
              + "<GRAFIKP>\r\n\t<SN>0</SN>\r\n\t<DATA>2026-03-04 08:00:00</DATA>\r\n</GRAFIKP>\r\n"
              + "<GRAFIKP>\r\n\t<SN>7</SN>\r\n\t<DATA>2026-03-04 08:00:00</DATA>\r\n"
                "\t<DATA>2026-03-05 08:00:00</DATA>\r\n</GRAFIKP>\r\n";
    auto t = fromText(text);
    ASSERT_EQ(t->LiczbaRekordow(), 2);
    const TRekBXML_GrafikPoj &first = *t->Rekord(0);
    // Every line whose tag begins with S_AK is appended as it comes; the digit is not used for
    // sorting, and S_AKX shows that it need not be a digit.
    EXPECT_EQ(first.S_AK, QStringLiteral("druga pierwsza!")); // in the order of the lines
    // "12x" is not read as 12: a number with trailing text counts as unreadable.
    EXPECT_EQ(first.I_LK, 0);                                 // unreadable
    EXPECT_EQ(first.I_CT, 30);                                // unreadable length: 30 minutes
    EXPECT_EQ(first.S_KT, QStringLiteral("PLN-EU"));          // cut to 6
    const TRekBXML_GrafikPoj &second = *t->Rekord(1);
    EXPECT_EQ(second.I_CT, 0); // no line at all: 0 (shown as one hour)
    EXPECT_EQ(second.I_LK, 5);
    EXPECT_EQ(second.S_KT, QStringLiteral("PLN")); // the default of a fresh entry

    // an entry of SN 0 is written but not read back
    TOBXML_GrafikPoj w;
    // The zero entry goes first, so the one that is read back must have been found after a dropped
    // block.
    add(w, 0, 46085);
    add(w, 100002, 46086);
    EXPECT_TRUE(textOf(w, *w.Rekord(0)).contains("<SN>0</SN>"));
    ASSERT_TRUE(w.Zapisz());
    TOBXML_GrafikPoj back;
    ASSERT_TRUE(back.Wczytaj());
    ASSERT_EQ(back.LiczbaRekordow(), 1);
    EXPECT_EQ(back.Rekord(0)->SN, 100002);
}

TEST_F(ScheduleTable, LocalIdentifiersAndTheOrderBySnThenDate)
{
    TOBXML_GrafikPoj t;
    EXPECT_EQ(t.NowyIdLokalnyWpisu(), -1);
    // add has already given the entry a local identifier; it is replaced here to play a record
    // known to the server.
    add(t, 3, 46090)->XID = 17;
    EXPECT_EQ(t.NowyIdLokalnyWpisu(), -1); // a server identifier does not count
    add(t, 1, 46095)->XID = -1;
    add(t, 1, 46080)->XID = -4;
    // The next identifier is one below the lowest in use: -4 gives -5. The gap at -2 and -3 is not
    // filled.
    EXPECT_EQ(t.NowyIdLokalnyWpisu(), -5);
    t.Sortuj();
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    // The two entries of SN 1 come first, the earlier date 46080 ahead of 46095. SN 3 is dated
    // 46090, between them, and still comes last, so SN outranks the date.
    EXPECT_EQ(t.Rekord(0)->XID, -4);
    EXPECT_EQ(t.Rekord(1)->XID, -1);
    EXPECT_EQ(t.Rekord(2)->XID, 17);
}
