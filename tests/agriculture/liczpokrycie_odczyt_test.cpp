// The reading of coverage answers over byte views gives what the general rules give: the numbers
// as the text-to-number rule reads them (every "," as ".", blanks trimmed, 0 when unreadable),
// and the WYNIK blocks as the line-list block walker and the field-line splitter find them.
#include "agriculture/Funkcje.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "core/ObslXML.h"

#include <gtest/gtest.h>

#include <QList>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <tuple>
#include <vector>

namespace {

using LpoBlok = std::tuple<int, double, double>;

// The bits of a double, so that 0 and -0 and every rounding difference tell apart.
std::uint64_t lpoBity(double v)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The blocks as the line list, the block walker and the field-line splitter give them.
std::vector<LpoBlok> lpoBlokiWzorcowe(const QByteArray &odpowiedz)
{
    QList<QByteArray> linie = odpowiedz.split('\n');
    for (QByteArray &l : linie)
        if (l.endsWith('\r'))
            l.chop(1);
    std::vector<LpoBlok> wynik;
    int start = 0, zamkniecie = 0;
    QList<QByteArray> b;
    while (start < linie.size() && ObslXML::NastepnyBlok(linie, "WYNIK", b, start, zamkniecie)) {
        start = zamkniecie + 1;
        int nr = -1;
        double g = 0, d = 0;
        for (const QByteArray &l : b) {
            QByteArray tag, wartosc;
            if (!ObslXML::RozbierzLinie(l, tag, wartosc))
                continue;
            if (tag == "NR") {
                bool ok = false;
                nr = wartosc.trimmed().toInt(&ok);
                if (!ok)
                    nr = -1;
            } else if (tag == "GrObsPokr") {
                g = Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(wartosc));
            } else if (tag == "Dyst") {
                d = Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(wartosc));
            }
        }
        wynik.emplace_back(nr, g, d);
    }
    return wynik;
}

std::vector<LpoBlok> lpoBloki(const QByteArray &odpowiedz)
{
    std::vector<LpoBlok> wynik;
    Qarn_LiczPokrycie::BlokiWyniku(odpowiedz, [&](int nr, double g, double d) {
        wynik.emplace_back(nr, g, d);
    });
    return wynik;
}

} // namespace

TEST(LiczPokrycieOdczyt, NumbersReadAsTheGeneralRuleReadsThem)
{
    std::vector<QByteArray> teksty = {
            "12345.678", "0", "-0", "-0.0", "0.000", "007.50", "1,5", "-2,25", "0.000001",
            "123456789012345678901234567890.5", "9007199254740993",
            "0.1000000000000000055511151231257827",
            "2.2250738585072011e-308", "1e5", "1E-3", " 1.5", "1.5 ", "\t2", "+1.5", "1.", ".5",
            "1.2.3", "1,2,3", "1,2.3", "-", "--1", "", "abc", "\xa0" "1", "1\xa0", "inf", "nan",
            "0x10", "1 000", "12345678901234567890123456789012345678901234567890",
            "1234567890123456789012345678901234567890", "-123456789012345678901234567890123456789"};
    // the forms the server writes: three and six decimals, either separator
    std::mt19937 los(124);
    std::uniform_real_distribution<double> rozklad(0, 2e6);
    for (int i = 0; i < 2000; ++i) {
        char buf[64];
        const double v = rozklad(los) * (i % 7 == 0 ? -1 : 1) / (i % 3 == 0 ? 1000 : 1);
        std::snprintf(buf, sizeof buf, i % 2 ? "%.3f" : "%.6f", v);
        QByteArray t(buf);
        if (i % 5 == 0)
            t.replace('.', ',');
        teksty.push_back(t);
        std::snprintf(buf, sizeof buf, "%.17g", v);
        teksty.push_back(buf);
    }
    for (const QByteArray &t : teksty) {
        const double ogolna = Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(t));
        EXPECT_EQ(lpoBity(Qarn_LiczPokrycie::LiczbaZKropka(t)), lpoBity(ogolna)) << t.toStdString();
    }
}

TEST(LiczPokrycieOdczyt, BlocksFoundAsTheLineWalkerFindsThem)
{
    const char *const odpowiedzi[] = {
            // the server's form, CR LF and LF only
            "<WYNIK>\r\n<NR>1</NR>\r\n<GrObsPokr>1234.500</GrObsPokr>\r\n<Dyst>2.500000</Dyst>\r\n"
            "</WYNIK>\r\n<WYNIK>\r\n<NR>2</NR>\r\n<GrObsPokr>0,000</GrObsPokr>\r\n<Dyst>0,1</Dyst>"
            "\r\n</WYNIK>\r\n",
            "<WYNIK>\n<NR>3</NR>\n<Dyst>7</Dyst>\n</WYNIK>",
            // an opening line restarts the block; a line with both tags opens
            "<WYNIK>\n<NR>1</NR>\n<WYNIK>\n<NR>2</NR>\n</WYNIK>\n",
            "<WYNIK></WYNIK>\n<NR>4</NR>\n</WYNIK>\n",
            "<WYNIK><NR>5</NR>\n<Dyst>1</Dyst></WYNIK>\n",
            // unfinished at the end, lines outside blocks, empty lines, a stray CR
            "<NR>9</NR>\n\n<WYNIK>\n<NR>6</NR>\n</WYNIK>\n<WYNIK>\n<NR>7</NR>\n",
            "x\r\r\n<WYNIK>\r\n<NR>8</NR>\r\r\n</WYNIK>\r\n",
            // values: blanks, signs, other forms, a closing tag inside, an empty tag
            "<WYNIK>\n<NR> 2 </NR>\n<GrObsPokr> 1.5 </GrObsPokr>\n</WYNIK>\n",
            "<WYNIK>\n<NR>+3</NR>\n<Dyst>+2</Dyst>\n</WYNIK>\n<WYNIK>\n<NR>-1</NR>\n</WYNIK>\n",
            "<WYNIK>\n<NR>0x1</NR>\n<NR>12345678901</NR>\n<NR>0007</NR>\n</WYNIK>\n",
            "<WYNIK>\n<Dyst>1</x></Dyst>\n<GrObsPokr>2</GrObsPokr></GrObsPokr>\n<>5</>\n</WYNIK>\n",
            "<WYNIK>\n<NR>1</NR\n<Dyst>1\n> <NR>2</NR>\n<NR>3</NR><NR>4</NR>\n</WYNIK>\n",
            "<WYNIK>\n  <NR>5</NR>  \n\t<Dyst>3,25</Dyst>\n</ WYNIK>\n</WYNIK>\n",
            "", "\n", "</WYNIK>\n<WYNIK>",
    };
    for (const char *o : odpowiedzi) {
        const QByteArray a(o);
        const std::vector<LpoBlok> wzor = lpoBlokiWzorcowe(a), wynik = lpoBloki(a);
        ASSERT_EQ(wynik.size(), wzor.size()) << o;
        for (std::size_t i = 0; i < wzor.size(); ++i) {
            EXPECT_EQ(std::get<0>(wynik[i]), std::get<0>(wzor[i])) << o;
            EXPECT_EQ(lpoBity(std::get<1>(wynik[i])), lpoBity(std::get<1>(wzor[i]))) << o;
            EXPECT_EQ(lpoBity(std::get<2>(wynik[i])), lpoBity(std::get<2>(wzor[i]))) << o;
        }
    }
}
