// The record text of the local tables: how a field line is split, where blocks begin and end,
// and the exact bytes the writer produces.
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "tables/OgolnaBazaXML.h"
#include "tables/TekstRekordu.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace velmo;

TEST(RecordText, FieldLinesSplitLikeTheTagTextReader)
{
    // the in-place reader must agree with ObslXML::RozbierzLinie on every line
    const char *lines[] = {
            "\t<SN>15</SN>",
            "<SN></SN>",
            "\t<NAZWA>a<b>c</NAZWA>",
            "\t<NAZWA>x</NAZWA></NAZWA>", // the first closing tag ends the value
            "\t<NAZWA>x</NAZW>",           // no closing tag of the same name
            "no tag at all",
            "\t<OPEN>",
            ">wrong<order</>",
            "<A>1</A><B>2</B>",
            "<X>v</X >",
            "\t<S_OP1>\xB3\xF3\x64\xBC</S_OP1>",
            "<></>",
    };
    for (const char *l : lines) {
        QByteArray tag, value;
        QByteArrayView t, v;
        const bool expected = ObslXML::RozbierzLinie(l, tag, value);
        ASSERT_EQ(poleLinii(l, t, v), expected) << l;
        if (expected) {
            EXPECT_EQ(t, tag) << l;
            EXPECT_EQ(v, value) << l;
        }
    }
}

TEST(RecordText, BlocksBeginAndEndOnlyOnTheirOwnLines)
{
    const QByteArray text = "junk before\r\n"
                            "<POJAZD>\r\n\t<SN>1</SN>\r\n</POJAZD>\r\n"
                            "<POJAZD>\r\n\t<SN>2</SN>\r\n"         // restarted by the next opening
                            "  <POJAZD>  \r\n\t<SN>3</SN>\r\n\t</POJAZD>\r\n"
                            "<POJAZD>\r\n\t<NAZWA></POJAZD><POJAZD></NAZWA>\r\n\t<SN>4</SN>\r\n</POJAZD>\r\n"
                            "<POJAZDY>\r\n\t<SN>9</SN>\r\n</POJAZDY>\r\n"
                            "<POJAZD>\r\n\t<SN>5</SN>\r\n"; // never closed: dropped
    const std::vector<QByteArrayView> lines = linieTekstu(text);
    std::vector<QByteArray> found;
    dlaBlokow(lines, "POJAZD", [&](LinieBloku b) {
        QByteArray joined;
        for (QByteArrayView l : b)
            joined += l.toByteArray() + '|';
        found.push_back(joined);
    });
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], "<POJAZD>|\t<SN>1</SN>|</POJAZD>|");
    EXPECT_EQ(found[1], "  <POJAZD>  |\t<SN>3</SN>|\t</POJAZD>|");
    // a value holding the table's own tags neither ends nor restarts its block
    EXPECT_EQ(found[2], "<POJAZD>|\t<NAZWA></POJAZD><POJAZD></NAZWA>|\t<SN>4</SN>|</POJAZD>|");
}

TEST(RecordText, LinesEndAtCrLfLfOrCr)
{
    const std::vector<QByteArrayView> l = linieTekstu("a\r\nb\nc\rd\r\n\r\ne");
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[3], "d");
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], "e");
    EXPECT_TRUE(linieTekstu("").empty());
    EXPECT_EQ(linieTekstu("x\r\n").size(), 1u);

    // the reader looks at eight bytes at a time: breaks at every place within and across them,
    // against the rule taken byte by byte
    std::mt19937 rng(7);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\t', char(0x8D), char(0x0A ^ 0x80)};
    for (int round = 0; round < 2000; ++round) {
        QByteArray text;
        const int n = int(rng() % 40);
        for (int i = 0; i < n; ++i)
            text.append(alphabet[rng() % (rng() % 3 ? 2 : sizeof alphabet)]);
        std::vector<QByteArray> expected;
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n')
                continue;
            expected.push_back(text.sliced(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < text.size())
            expected.push_back(text.sliced(start));
        const std::vector<QByteArrayView> got = linieTekstu(text);
        ASSERT_EQ(got.size(), expected.size()) << text.toHex().constData();
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << text.toHex().constData() << " line " << i;
    }
}

TEST(RecordText, NumbersAndDatesWrittenInPlaceAsTheirTexts)
{
    // each field line is written in one piece: the same bytes as its parts written one by one
    const std::int64_t numbers[] = {0,
                                    -1,
                                    7,
                                    2147483647,
                                    -2147483648LL,
                                    std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t v : numbers) {
        TekstRekordu out;
        out.liczba("N", v, 0);
        out.para("P", v, ',', v / -3, 2);
        EXPECT_EQ(out.tekst(), "<N>" + QByteArray::number(v) + "</N>\r\n\t\t<P>"
                                       + QByteArray::number(v) + ',' + QByteArray::number(v / -3)
                                       + "</P>\r\n")
                << v;
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> any(1.2e-5, 999999.0);
    std::vector<TDateTime> dates{1.156e-5, 45351.5, 2.0 - 1e-9, 999999.0, 0, -1, 1e-6, 1e6};
    for (int i = 0; i < 500; ++i)
        dates.push_back(any(rng));
    for (TDateTime d : dates) {
        TekstRekordu out;
        out.data("D", d);
        const bool shown = d >= 1.156e-5 && d <= 999999.0;
        const QByteArray text
                = shown ? Robocze::DataTekst(d) + ' ' + Robocze::CzasTekst(d) : QByteArray();
        EXPECT_EQ(out.tekst(), "\t<D>" + text + "</D>\r\n") << d;
        EXPECT_EQ(tekstDaty(d), text) << d;
    }
}

TEST(RecordText, WriterProducesTheFileForm)
{
    TRekNaglowekXML h;
    h.SN = -7;
    h.DATA = 45351.5; // 2024-02-29 12:00:00
    h.XDATA = 0;      // no date: an empty value
    h.XID = 12;
    h.XMODDATA = -1;
    h.NAZWA = QStringLiteral("Łódź\r\nbis"); // line breaks dropped, 8-bit text kept
    TekstRekordu out;
    out.otwarcie("PROBA");
    zapiszNaglowek(out, h);
    out.tekstKodowany("OP", QStringLiteral("a\r\nb"), 255);
    out.rzeczywista("X1", 52.2440219876);
    out.rzeczywista("Y1", 0);
    out.rzeczywista("X2", -0.5);
    out.zamkniecie("PROBA");
    EXPECT_EQ(out.tekst(), QByteArray("<PROBA>\r\n"
                                      "\t<SN>-7</SN>\r\n"
                                      "\t<DATA>2024-02-29 12:00:00</DATA>\r\n"
                                      "\t<XDATA></XDATA>\r\n"
                                      "\t<XID>12</XID>\r\n"
                                      "\t<XMODDATA></XMODDATA>\r\n"
                                      "\t<NAZWA>\xA3\xF3\x64\x9F" "bis</NAZWA>\r\n"
                                      "\t<OP>a&@&!b</OP>\r\n"
                                      "\t<X1>52.244022</X1>\r\n"
                                      "\t<Y1>0</Y1>\r\n"
                                      "\t<X2>-0.5</X2>\r\n"
                                      "</PROBA>\r\n"));
}

TEST(RecordText, FieldValuesReadWithTheirRules)
{
    EXPECT_EQ(liczbaPola("-12"), -12);
    EXPECT_EQ(liczbaPola(" 7"), 7);
    EXPECT_EQ(liczbaPola("12a"), 0);
    EXPECT_EQ(liczbaPola(""), 0);
    EXPECT_EQ(liczbaPola("x", 65131), 65131);
    EXPECT_EQ(dataPola(""), -1);
    EXPECT_EQ(dataPola("2024-13-01 00:00:00"), 0);
    EXPECT_DOUBLE_EQ(dataPola("2024-02-29 12:00:00"), 45351.5);
    EXPECT_EQ(tekstPola("abcdef", 4), QStringLiteral("abcd"));
    EXPECT_EQ(tekstPola("\xB3\xF3\x64\x9F", 40), QStringLiteral("łódź"));
    // line breaks decoded before the cut, so an escape never counts twice
    EXPECT_EQ(tekstKodowanyPola("ab&!cd", 4), QStringLiteral("ab\ncd").left(4));
    EXPECT_DOUBLE_EQ(rzeczywistaPola("14,5"), 14.5);
    EXPECT_DOUBLE_EQ(rzeczywistaPola(""), 0);
    // capacities count bytes of the code page
    EXPECT_EQ(bajtyPola(QStringLiteral("zażółć"), 3), QByteArray("za\xBF"));
}
