#include "core/ObslXML.h"
#include "core/TextLines.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace ObslXML;

namespace {
QList<QByteArray> lines(std::initializer_list<const char *> l)
{
    QList<QByteArray> r;
    for (const char *s : l)
        r.append(QByteArray(s));
    return r;
}
} // namespace

TEST(ObslXML, BuildingLines)
{
    QByteArray text;
    DodajLinie(text, "<ROZKAZ>Logowanie</ROZKAZ>");
    EXPECT_EQ(text, "\r\n<ROZKAZ>Logowanie</ROZKAZ>");
    DodajLinie(text, "<SN>1</SN>");
    EXPECT_EQ(text, "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n<SN>1</SN>");

    EXPECT_EQ(LiniaZnacznika(1, "SN", "15"), "\t<SN>15</SN>");
    EXPECT_EQ(LiniaZnacznika(0, "SN", ""), "<SN></SN>");
    EXPECT_EQ(LiniaZnacznika(-3, "SN", "a<b>&\"c\""), "<SN>a<b>&\"c\"</SN>"); // never escaped
    EXPECT_EQ(ZnacznikOtwarcia(2, "POJAZD"), "\t\t<POJAZD>");
    EXPECT_EQ(ZnacznikZamkniecia(0, "POJAZD"), "</POJAZD>");
}

TEST(ObslXML, SessionIdReplacement)
{
    QByteArray text = "\r\n<IDSESJI>old</IDSESJI>\r\n<ROZKAZ>X</ROZKAZ>";
    PodmienIdSesji(text, "new42");
    EXPECT_EQ(text, "\r\n<IDSESJI>new42</IDSESJI>\r\n<ROZKAZ>X</ROZKAZ>");
    QByteArray without = "\r\n<ROZKAZ>X</ROZKAZ>";
    PodmienIdSesji(without, "new");
    EXPECT_EQ(without, "\r\n<ROZKAZ>X</ROZKAZ>");
    QByteArray open = "<IDSESJI>x";
    PodmienIdSesji(open, "new");
    EXPECT_EQ(open, "<IDSESJI>x");
}

TEST(ObslXML, SingleValueSearch)
{
    const struct
    {
        const char *text, *name;
        bool found;
        const char *value;
    } cases[] = {
            {"<SNPOJAZD>7</SNPOJAZD>", "SN", false, "untouched"},
            {"<SN>7</SN>", "sn", false, "untouched"}, // case-sensitive
            {"<X> a </X>", "X", true, " a "},
            {"<X></X>", "X", true, ""},
            {"<X>a<X>b</X></X>", "X", true, "a<X>b"}, // first opening, first closing
            {"</X>junk<X>v", "X", true, ""},          // closing before opening
            {"<X>v", "X", false, "untouched"},
            {"v</X>", "X", false, "untouched"},
            {"<A>1</A>\r\n<X>line\r\nbreak</X>", "X", true, "line\r\nbreak"},
            {"<<X>>v</X>", "X", true, ">v"},
            {"<X>a<b>&amp;</X>", "X", true, "a<b>&amp;"},
    };
    for (const auto &c : cases) {
        QByteArray value = "untouched";
        EXPECT_EQ(WartoscZnacznika(c.text, c.name, value), c.found) << c.text;
        EXPECT_EQ(value, QByteArray(c.value)) << c.text;
    }
    // a value holding its own closing tag is cut there
    QByteArray v;
    ASSERT_TRUE(WartoscZnacznika(LiniaZnacznika(0, "N", "a</N>b"), "N", v));
    EXPECT_EQ(v, "a");
}

TEST(ObslXML, AttributesElementsAndLines)
{
    QByteArray v = "untouched";
    EXPECT_TRUE(
            WartoscZnacznikaAtr("<r><status code=\"1\">OK</status></r>", "status code=\"1\"", v));
    EXPECT_EQ(v, "OK");
    v = "untouched";
    // the closing tag is searched only behind the opening one
    EXPECT_FALSE(WartoscZnacznikaAtr("</status><status a=\"1\">OK", "status a=\"1\"", v));
    EXPECT_EQ(v, "untouched");
    EXPECT_FALSE(WartoscZnacznikaAtr("<status>OK</status>", "status a", v));

    qsizetype start = -1, length = -1;
    ASSERT_TRUE(ZnajdzElement("ab<A>v</A>cd", "A", start, length));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(length, 8);
    EXPECT_FALSE(ZnajdzElement("</A><A>", "A", start, length));
    EXPECT_FALSE(ZnajdzElement("<A>v", "A", start, length));

    const struct
    {
        const char *line;
        bool result;
        const char *tag, *value;
    } parse[] = {
            {"\t<NAZWA>Bus 1</NAZWA>", true, "NAZWA", "Bus 1"},
            {"   <NAZWA></NAZWA>", true, "NAZWA", ""},
            {"<POJAZD>", false, "POJAZD", "-"}, // tag written even when false
            {"</POJAZD>", false, "/POJAZD", "-"},
            {"", false, "-", "-"},
            {"no tags", false, "-", "-"},
            {"<A>x</B>", false, "A", "-"},
            {"<A>x</A>tail</A>", true, "A", "x"},
    };
    for (const auto &c : parse) {
        QByteArray tag = "-", value = "-";
        EXPECT_EQ(RozbierzLinie(c.line, tag, value), c.result) << c.line;
        EXPECT_EQ(tag, QByteArray(c.tag)) << c.line;
        EXPECT_EQ(value, QByteArray(c.value)) << c.line;
    }

    EXPECT_EQ(TekstWCudzyslowie("key = \"value\" x"), "value");
    EXPECT_EQ(TekstWCudzyslowie("key = \"value"), "");
    EXPECT_EQ(TekstWCudzyslowie("key = \"\""), "");
    EXPECT_EQ(TekstWCudzyslowie("a\"b\"c\"d\""), "b");

    QByteArray login, password;
    EXPECT_TRUE(RozbierzLoginHaslo("<LG>jan</LG><HS>tajne</HS>", login, password));
    EXPECT_EQ(login, "jan");
    EXPECT_EQ(password, "tajne");
    password = "untouched";
    EXPECT_FALSE(RozbierzLoginHaslo("<HS>x</HS>", login, password));
    EXPECT_EQ(password, "untouched");
    EXPECT_FALSE(RozbierzLoginHaslo("<LG>a</LG>", login, password));
}

TEST(ObslXML, WalkingALineList)
{
    const QList<QByteArray> answer = lines(
            {"<ODP>", "\t<SN>1</SN>", "\t<NR>5</NR>", "\t<SN>2</SN>", "</SN><SN>", "</ODP>"});
    EXPECT_EQ(IndeksLiniiZnacznika(answer, "SN", 0), 1);
    EXPECT_EQ(IndeksLiniiZnacznika(answer, "SN", 2), 3);
    EXPECT_EQ(IndeksLiniiZnacznika(answer, "SN", 4), 4); // both tags, any order
    EXPECT_EQ(IndeksLiniiZnacznika(answer, "SN", 5), -1);
    EXPECT_EQ(IndeksLiniiZnacznika(answer, "SN", 99), -1);
    EXPECT_EQ(IndeksLiniiZnacznika(answer, "ODP", 0), -1); // never on one line

    QByteArray v = "x";
    WartoscZListy(answer, "NR", v);
    EXPECT_EQ(v, "5");
    WartoscZListy(answer, "BRAK", v);
    EXPECT_EQ(v, "");

    // a repeated field read by stepping past the line found
    int index = 0;
    QList<QByteArray> values;
    while (WartoscZListyOd(answer, "SN", index, v)) {
        values.append(v);
        ++index;
    }
    EXPECT_EQ(values, lines({"1", "2", ""}));
    index = 5;
    EXPECT_FALSE(WartoscZListyOd(answer, "SN", index, v));
    EXPECT_EQ(index, 5);
}

TEST(ObslXML, BlocksAreFoundLineByLine)
{
    const QList<QByteArray> l = lines({"<A>", "x", "<A>", "y", "</A>", "z", "</A>"});
    QList<QByteArray> block;
    int closing = -1;
    ASSERT_TRUE(NastepnyBlok(l, "A", block, 0, closing));
    EXPECT_EQ(block, lines({"<A>", "y", "</A>"})); // a second opening restarts
    EXPECT_EQ(closing, 4);
    closing = -7;
    EXPECT_FALSE(NastepnyBlok(l, "A", block, 5, closing));
    EXPECT_EQ(closing, -7);
    EXPECT_TRUE(block.isEmpty());

    // a one-line element opens a block that runs to the next closing line
    const QList<QByteArray> one = lines({"<A>v</A>", "w", "</A>", "<A>", "unfinished"});
    ASSERT_TRUE(NastepnyBlok(one, "A", block, 0, closing));
    EXPECT_EQ(block, lines({"<A>v</A>", "w", "</A>"}));
    EXPECT_FALSE(NastepnyBlok(one, "A", block, closing + 1, closing));
    EXPECT_EQ(block, lines({"<A>", "unfinished"}));

    // the same rules without copying: line ranges
    int first = -1, last = -1;
    ASSERT_TRUE(velmo::nextBlockRange(l, "A", 0, first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    last = -7;
    EXPECT_FALSE(velmo::nextBlockRange(one, "A", 3, first, last));
    EXPECT_EQ(first, 3); // the unfinished block's opening line
    EXPECT_EQ(last, -7);
    EXPECT_FALSE(velmo::nextBlockRange(l, "A", 5, first, last));
    EXPECT_EQ(first, -1);

    // every block of a list, walked as callers do
    const QList<QByteArray> many = lines(
            {"<L>", "<P>", "<N>1</N>", "</P>", "<PX>", "</PX>", "<P>", "<N>2</N>", "</P>", "</L>"});
    QList<QByteArray> seen;
    for (int start = 0; NastepnyBlok(many, "P", block, start, closing); start = closing + 1) {
        QByteArray n;
        ASSERT_EQ(block.size(), 3);
        WartoscZnacznika(block[1], "N", n);
        seen.append(n);
    }
    EXPECT_EQ(seen, lines({"1", "2"}));
}

TEST(ObslXML, BlocksFromAFile)
{
    // lines end in CR LF, LF or a lone CR; a CR that ends a read block is paired with the LF
    // that begins the next
    QByteArray text = "junk\r\n</R>\r\n<R>\r\n<A>1</A>\n</R>\r<R>\r\n";
    text.append(QByteArray(64 * 1024 - text.size() - 1, 'p'));
    text.append("\r\n<A>2</A>\r\n</R>\r\n<R>\r\n<A>3</A>");
    QBuffer buffer(&text);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    velmo::LineReader reader(buffer);
    QList<QByteArray> block = lines({"stale"});
    ASSERT_TRUE(CzytajBlokZPliku(reader, "R", block));
    EXPECT_EQ(block, lines({"<R>", "<A>1</A>", "</R>"}));
    ASSERT_TRUE(CzytajBlokZPliku(reader, "R", block));
    ASSERT_EQ(block.size(), 4);
    EXPECT_EQ(block[2], "<A>2</A>"); // no empty line from the CR LF split between two reads
    EXPECT_FALSE(CzytajBlokZPliku(reader, "R", block));
    EXPECT_EQ(block, lines({"<R>", "<A>3</A>"}));
    EXPECT_FALSE(reader.hasError());
}

TEST(ObslXML, OtherHelpers)
{
    QList<QByteArray> pieces;
    PodzielNaCzesci("0123456789", 4, 16, pieces);
    EXPECT_EQ(pieces, lines({"0123", "4567", "89"}));
    PodzielNaCzesci("0123456789", 4, 2, pieces);
    EXPECT_EQ(pieces, lines({"0123", "4567"}));
    PodzielNaCzesci("0123456789", 4, 0, pieces);
    EXPECT_EQ(pieces, lines({"0123"})); // a non-empty text always gives one piece
    PodzielNaCzesci("", 4, 16, pieces);
    EXPECT_TRUE(pieces.isEmpty());

    EXPECT_EQ(KodujKonceLinii("a\r\nb"), "a&@&!b");
    EXPECT_EQ(DekodujKonceLinii("a&@&!b"), "a\r\nb");
    EXPECT_EQ(DekodujKonceLinii("x&!y"), "x\ny"); // an "&!" of the encoded text comes back as LF
    EXPECT_EQ(DekodujKonceLinii("a&b&"), "a&b&");
    EXPECT_EQ(DekodujKonceLinii("&&!"), "&\n");
    const QByteArray free = "Linia 1\r\nLinia 2 & <b>\n";
    EXPECT_EQ(DekodujKonceLinii(KodujKonceLinii(free)), free);

    EXPECT_EQ(PozycjaZnakuOdKonca(';', 1, "a;b;c"), 4);
    EXPECT_EQ(PozycjaZnakuOdKonca(';', 2, "a;b;c"), 2);
    EXPECT_EQ(PozycjaZnakuOdKonca(';', 3, "a;b;c"), 0);

    const struct
    {
        const char *text;
        int last, beforeLast;
    } numbers[] = {
            {"12;34;-5x", -5, 34}, {"12;34", 34, 0}, {"1;abc", 0, 0},
            {"3-4", 0, 0},         {"1;3-4", 0, 0},  {"12;34;56", 56, 34},
            {"1;2", 2, 0},         {";", 0, 0},      {"a;99999999999", 0, 0},
    };
    for (const auto &c : numbers) {
        EXPECT_EQ(LiczbaPoOstatnimSredniku(c.text), c.last) << c.text;
        EXPECT_EQ(LiczbaPoPrzedostatnimSredniku(c.text), c.beforeLast) << c.text;
    }
}
