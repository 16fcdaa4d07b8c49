// The readers of the map server's address answers over answers written by hand: which value of
// a chunk names the street, how records are numbered, and what is decoded.
#include "maps/ZapytaniaAdresow.h"

#include <gtest/gtest.h>

namespace {

using namespace velmo::mapy::adresy;

// The pointers lead into l itself, so l must outlive them and must not grow while a reader uses
// them.
std::vector<TRekZapytanieAdresu *> wskazniki(std::vector<TRekZapytanieAdresu> &l)
{
    std::vector<TRekZapytanieAdresu *> w;
    for (auto &r : l)
        w.push_back(&r);
    return w;
}

TEST(ZapytaniaAdresow, ADegeocodeChunkNamesTheStreetTheRoadInBracketsOrTheInternationalRoad)
{
    struct Przypadek
    {
        const char *chunk, *ulica;
    };
    // An empty Name does not count, so the second case falls through to the road, put in brackets,
    // and the third to the international road, left bare. Of two streets the first wins.
    const Przypadek przypadki[] = {
            {"<Street><Name>Lipowa</Name></Street><Road><Name>DK7</Name></Road>", "Lipowa"},
            {"<Street><Name></Name></Street><Road><Name>A2</Name></Road>", "(A2)"},
            {"<Road><Name></Name></Road><InternationalRoad><Name>E30</Name></InternationalRoad>", "E30"},
            {"<Street><Name>Pierwsza</Name></Street><Street><Name>Druga</Name></Street>", "Pierwsza"},
            {"<Street><Name>Ry&amp;by &#322;&#x105;ka</Name></Street>", "Ry&by łąka"},
            {"", ""},
    };
    QByteArray odp = "<RESPONSE><RESULT>0</RESULT>";
    for (const auto &p : przypadki)
        odp += QByteArray("<ITEM><AreaName0>Polska</AreaName0><AreaName1>mazowieckie</AreaName1>"
                          "<City><Name>Warszawa</Name></City>"
                          "<City><Name>Inne</Name></City>")
               + p.chunk + "</ITEM>";
    odp += "</RESPONSE>";
    // one record more than the answer has chunks, and one record before the pack
    std::vector<TRekZapytanieAdresu> l(std::size(przypadki) + 2);
    // The "x" marks a record as untouched: a record that gets a chunk has its NumerDomu emptied.
    for (auto &r : l)
        r.Adres.NumerDomu = "x";
    // With six cases the list has eight records and the call gets 1 and 7. Chunk i lands in record
    // i + 1, so records 0 and 7 must keep their mark.
    CzytajDegeocode(odp, wskazniki(l), 1, std::size(przypadki) + 1);
    EXPECT_EQ(l[0].Adres.NumerDomu, "x");
    for (std::size_t i = 0; i < std::size(przypadki); ++i) {
        const TRekAdresPozycji &a = l[i + 1].Adres;
        SCOPED_TRACE(przypadki[i].chunk);
        EXPECT_EQ(a.Kraj, "Polska");
        EXPECT_EQ(a.Wojewodztwo, "mazowieckie");
        EXPECT_TRUE(a.Powiat.isEmpty());
        // Each chunk also holds a second City, "Inne", so this shows that the first one is taken.
        EXPECT_EQ(a.Miasto, "Warszawa");
        EXPECT_EQ(a.Ulica, QString::fromUtf8(przypadki[i].ulica));
        EXPECT_TRUE(a.NumerDomu.isEmpty());
        // a position without a street leaves no separator after the town
        EXPECT_EQ(a.PelnyAdres, a.Ulica.isEmpty() ? QStringLiteral("PL Warszawa")
                                                  : QString("PL Warszawa, " + a.Ulica));
    }
    EXPECT_EQ(l.back().Adres.NumerDomu, "x");
}

// ID counts from 1 and decides the record, whatever the order in the answer: ID 2 fills l[1]. ID 9
// lies outside the three records and is dropped.
TEST(ZapytaniaAdresow, TextPointInfoFillsTheNumberedRecordsAndARoadGivesTheShortField)
{
    const QByteArray odp =
            "<RESPONSE>"
            "<ADDRESS ID=\"2\"><COUNTRY>Niemcy</COUNTRY><COUNTY>Brandenburgia</COUNTY>"
            "<ROAD>A12-Autobahn</ROAD><CITY>Słubice</CITY></ADDRESS>"
            "<ADDRESS ID=\"1\"><COUNTRY>POLSKA</COUNTRY><CITY>Łódź</CITY><STREET>Piotrkowska</STREET>"
            "<ROAD>DK1</ROAD></ADDRESS>"
            "<ADDRESS ID=\"9\"><COUNTRY>Polska</COUNTRY><CITY>Poza listą</CITY></ADDRESS>"
            "<ADDRESS ID=\"3\"><C>x</C></ADDRESS>"
            "</RESPONSE>";
    std::vector<TRekZapytanieAdresu> l(3);
    l[2].Adres.Miasto = "zostaje";
    CzytajTextPointInfo(odp, wskazniki(l));
    EXPECT_EQ(l[0].Adres.Ulica, "Piotrkowska");
    // With both a street and a road, the street goes to Ulica and the road to NumerDomu, but the
    // full address uses only the street.
    EXPECT_EQ(l[0].Adres.NumerDomu, "DK1");
    EXPECT_EQ(l[0].Adres.PelnyAdres, "PL Łódź, Piotrkowska");
    // Without a street the road serves both fields, cut from 12 characters to 10.
    EXPECT_EQ(l[1].Adres.Ulica, "A12-Autoba");
    EXPECT_EQ(l[1].Adres.NumerDomu, "A12-Autoba");
    EXPECT_EQ(l[1].Adres.Wojewodztwo, "Brandenburgia");
    // Only Poland, in whatever case it is spelled here, shortens to "PL"; another country stands
    // in full with a colon.
    EXPECT_EQ(l[1].Adres.PelnyAdres, "Niemcy: Słubice, A12-Autoba");
    // an element shorter than 40 characters is not read
    EXPECT_EQ(l[2].Adres.Miasto, "zostaje");
}

TEST(ZapytaniaAdresow, TypedTextIsEscapedAndNumbersNeverUseAnExponent)
{
    EXPECT_EQ(UtfXml(QStringLiteral("a & <b> \"c\"")), "a &amp; &lt;b&gt; \"c\"");
    // The limit of 10 counts the typed characters, before "&" grows into five.
    EXPECT_EQ(SurowyXml(QStringLiteral("12&3456789012"), 10), "12&amp;3456789");
    EXPECT_EQ(Liczba8(52.2297), "52.2297");
    // Eight significant digits are kept, the last one rounded.
    EXPECT_EQ(Liczba8(9.123456789), "9.1234568");
    EXPECT_EQ(Liczba8(0.00001), "0.00001");
    EXPECT_EQ(Liczba8(-0), "0");
    // References are decoded once: "&amp;amp;" gives "&amp;" and not a bare "&".
    EXPECT_EQ(ZUtf("&lt;&#x141;&gt;&amp;amp;"), QString::fromUtf8("<Ł>&amp;"));
}

} // namespace
