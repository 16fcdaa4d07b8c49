// The code register's table: the file form with the street in two pieces, every block read back,
// the look-ups by exact code, the local ids and the two checks of the register's dialogs.
#include "tables/BXML_EwidencjaKodow.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

class EwidKodTabela : public velmo::test::TableFolderTest
{
protected:
    TRekBXML_EwidencjaKodow *kod(TOBXML_EwidencjaKodow &t, const QString &k)
    {
        auto r = t.NowyRekord();
        r->NAZWA = k;
        return t.Dodaj(std::move(r));
    }
    static QList<QByteArray> linie(const TOBXML_EwidencjaKodow &t, const TRekBXML_EwidencjaKodow &r)
    {
        QList<QByteArray> l;
        t.RekordDoTekstu(r, l);
        return l;
    }
};

} // namespace

TEST_F(EwidKodTabela, StaysLocalUnderItsCatalogueEntry)
{
    TOBXML_EwidencjaKodow t;
    EXPECT_EQ(t.Znacznik, "EWIDKOD");
    EXPECT_EQ(t.TypTabeli, 16);
    EXPECT_TRUE(t.PlikXML.endsWith(QStringLiteral("/EwidencjaKodow.xml")));
    // the base's server operations answer 0 at once and send nothing
    EXPECT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 0);
}

TEST_F(EwidKodTabela, ARecordIsWrittenInTheRegistersTagOrderWithBothStreetPieces)
{
    TOBXML_EwidencjaKodow t;
    TRekBXML_EwidencjaKodow *r = kod(t, QStringLiteral("TAG-1"));
    r->S_MI = QStringLiteral("Łódź");
    r->S_ND = QStringLiteral("12a");
    const QList<QByteArray> l = linie(t, *r);
    const char *tags[] = {"SN",   "DATA", "XDATA", "XID",   "XMODDATA", "NAZWA", "S_MI",  "S_ND",
                          "S_KL", "S_UW", "S_KT1", "S_KT2", "S_KT3",    "S_KT4", "S_UL1", "S_UL2"};
    ASSERT_EQ(l.size(), 2 + 16);
    EXPECT_EQ(l.front(), "<EWIDKOD>");
    EXPECT_EQ(l.back(), "</EWIDKOD>");
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(l[1 + i].startsWith(QByteArray("\t<" + QByteArray(tags[i]) + ">")))
                << l[1 + i].constData();
    EXPECT_EQ(l[4], "\t<XID>-1</XID>");
    EXPECT_EQ(l[3], "\t<XDATA></XDATA>");
    EXPECT_EQ(l[15], "\t<S_UL1></S_UL1>"); // empty, still written
    EXPECT_EQ(l[16], "\t<S_UL2></S_UL2>");
}

TEST_F(EwidKodTabela, ALongStreetIsStoredAs64And36AndReadBackWhole)
{
    QString ulica;
    for (int i = 0; i < 100; ++i)
        ulica += QChar(u'a' + i % 26);
    ulica[70] = QChar(u'ż');
    {
        TOBXML_EwidencjaKodow t;
        kod(t, QStringLiteral("K1"))->S_UL = ulica;
        const QList<QByteArray> l = linie(t, *t.Rekord(0));
        EXPECT_EQ(l[15], "\t<S_UL1>" + bajtyPola(ulica.left(64), 64) + "</S_UL1>");
        EXPECT_EQ(l[16], "\t<S_UL2>" + bajtyPola(ulica.mid(64), 64) + "</S_UL2>");
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_EwidencjaKodow t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_EQ(t.Rekord(0)->S_UL, ulica);
}

TEST_F(EwidKodTabela, EveryBlockGivesARecordWithTheFilesIdAndCutTexts)
{
    TOBXML_EwidencjaKodow t;
    const QByteArray text = "<EWIDKOD>\r\n\t<XID>-7</XID>\r\n\t<NAZWA>B2</NAZWA>\r\n"
                            "\t<S_MIASTO>Opole</S_MIASTO>\r\n\t<S_UL2>Dluga</S_UL2>\r\n"
                            "\t<S_UL1>ul. </S_UL1>\r\n\t<S_ND>12345678901234</S_ND>\r\n"
                            "\t<S_XX>ignored</S_XX>\r\n</EWIDKOD>\r\n"
                            "<EWIDKOD>\r\n</EWIDKOD>\r\n";
    const std::vector<QByteArrayView> lines = linieTekstu(text);
    std::vector<std::unique_ptr<TRekBXML_EwidencjaKodow>> got;
    dlaBlokow(lines, "EWIDKOD", [&](LinieBloku b) { got.push_back(t.TekstDoRekordu(b)); });
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0] && got[1]); // an empty block is a record too
    EXPECT_EQ(got[0]->XID, -7);
    EXPECT_EQ(got[0]->NAZWA, QStringLiteral("B2"));
    EXPECT_EQ(got[0]->S_MI, QStringLiteral("Opole"));     // any tag beginning with S_MI
    EXPECT_EQ(got[0]->S_UL, QStringLiteral("ul. Dluga")); // S_UL1 goes in front, S_UL2 behind
    EXPECT_EQ(got[0]->S_ND, QStringLiteral("1234567890"));
    EXPECT_EQ(got[1]->XID, -1); // the id given at creation stays without one in the file
    EXPECT_TRUE(got[1]->NAZWA.isEmpty());
}

TEST_F(EwidKodTabela, CodesAreFoundExactlyAndSortedByTheirBytes)
{
    TOBXML_EwidencjaKodow t;
    for (const char *k : {"b", "A1 ", "a1", "A1", "B"})
        kod(t, QString::fromLatin1(k));
    t.Sortuj();
    QStringList order;
    for (const auto &r : t.Rekordy)
        order << r->NAZWA;
    EXPECT_EQ(order, (QStringList{"A1", "A1 ", "B", "a1", "b"}));
    EXPECT_EQ(t.ZnajdzKod(QStringLiteral("A1")), 0);
    EXPECT_EQ(t.ZnajdzKod(QStringLiteral("A1"), 0), -1); // the one skipped
    EXPECT_EQ(t.ZnajdzKod(QStringLiteral("a1")), 3);     // case counts
    EXPECT_EQ(t.ZnajdzKod(QStringLiteral("A1 ")), 1);    // blanks count
    EXPECT_EQ(t.ZnajdzKod(QStringLiteral("C")), -1);

    TIndeksKodow idx(t);
    EXPECT_EQ(idx.znajdz(QStringLiteral("a1")), t.Rekord(3));
    EXPECT_EQ(idx.znajdz(QStringLiteral("A1 ")), t.Rekord(1));
    EXPECT_EQ(idx.znajdz(QStringLiteral("x")), nullptr);
}

TEST_F(EwidKodTabela, TheIndexGivesTheFirstRecordInTableOrderLikeZnajdzKod)
{
    TOBXML_EwidencjaKodow t;
    TRekBXML_EwidencjaKodow *first = kod(t, QStringLiteral("D"));
    kod(t, QStringLiteral("D"));
    TIndeksKodow idx(t);
    EXPECT_EQ(idx.znajdz(QStringLiteral("D")), first);
    EXPECT_EQ(t.Rekord(t.ZnajdzKod(QStringLiteral("D"))), first);
}

TEST_F(EwidKodTabela, NewLocalIdsGoBelowTheSmallest)
{
    TOBXML_EwidencjaKodow t;
    EXPECT_EQ(t.NowyIdLokalny(), -1);
    kod(t, QStringLiteral("a"))->XID = 5;
    EXPECT_EQ(t.NowyIdLokalny(), -1);
    kod(t, QStringLiteral("b"))->XID = -4;
    EXPECT_EQ(t.NowyIdLokalny(), -5);
    auto r = t.NowyRekord();
    EXPECT_EQ(r->XID, -5);
    EXPECT_EQ(r->XDATA, 0);
    EXPECT_GT(r->XMODDATA, 0);
}

TEST_F(EwidKodTabela, TheDialogChecksTrimTrailingBlanksOnly)
{
    TOBXML_EwidencjaKodow t;
    kod(t, QStringLiteral("A1"));
    kod(t, QStringLiteral("Z9 "));
    struct Case
    {
        const char *kod;
        int pomin;
        const char *blad;
    } cases[] = {
            {"A1", -1, "Taki kod już istnieje."},
            {"A1 ", -1, "Taki kod już istnieje."},
            {"A1", 0, ""}, // the record being changed keeps its own code
            {"a1", -1, ""},
            {"Z9", -1, ""}, // a code stored with a trailing blank is not the trimmed text
            {"   ", -1, "Należy podać kod"},
            {"", -1, "Należy podać kod"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BladKodu(t, QString::fromUtf8(c.kod), c.pomin), QString::fromUtf8(c.blad))
                << c.kod;
}
