// The tachograph control record (every field at its offset, the data text and its length) and
// the exact request texts of DDDReadCTRL and DDDWriteCTRL; the reading of an answer body.
#include "server/SterowanieDDD.h"

#include "server/RozkazXML.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t le32(const QByteArray &b, int at)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return u;
}

} // namespace

TEST(ControlRecord, EveryFieldStandsAtItsOffset)
{
    struct Field
    {
        const char *name;
        std::size_t offset;
        void (TRekSterowanieDDD::*set)(std::int32_t);
        std::int32_t (TRekSterowanieDDD::*get)() const;
    };
    const Field fields[] = {
            {"SN", 0, &TRekSterowanieDDD::UstawSN, &TRekSterowanieDDD::SN},
            {"TYP", 16, &TRekSterowanieDDD::UstawTYP, &TRekSterowanieDDD::TYP},
            {"TRANS", 20, &TRekSterowanieDDD::UstawTRANS, &TRekSterowanieDDD::TRANS},
            {"KOD", 24, &TRekSterowanieDDD::UstawKOD, &TRekSterowanieDDD::KOD},
            {"IL", 540, &TRekSterowanieDDD::UstawIL, &TRekSterowanieDDD::IL},
    };
    for (const Field &f : fields) {
        for (const std::int32_t v : {0x11223344, -2, 0}) {
            TRekSterowanieDDD r;
            (r.*f.set)(v);
            const QByteArray b = r.doBajtow();
            ASSERT_EQ(b.size(), 544);
            EXPECT_EQ(le32(b, int(f.offset)), std::uint32_t(v)) << f.name;
            // nothing else moved
            QByteArray rest = b;
            rest.replace(int(f.offset), 4, QByteArray(4, '\0'));
            EXPECT_EQ(rest, QByteArray(544, '\0')) << f.name;
            EXPECT_EQ((TRekSterowanieDDD::zBajtow(b).*f.get)(), v) << f.name;
        }
    }
    TRekSterowanieDDD r;
    r.UstawSN(0x01020304);
    EXPECT_EQ(r.bajty[0], 0x04) << "little-endian";
    EXPECT_EQ(r.bajty[3], 0x01);
}

TEST(ControlRecord, DataTextAndItsLength)
{
    TRekSterowanieDDD r;
    r.UstawDane("abc");
    EXPECT_EQ(r.IL(), 3);
    EXPECT_EQ(r.Dane(), QByteArray("abc"));
    EXPECT_EQ(r.doBajtow().mid(28, 4), QByteArray("abc\0", 4));

    // a longer text is cut at 512 bytes; a shorter one leaves the bytes behind it as they were
    r.UstawDane(QByteArray(600, 'x'));
    EXPECT_EQ(r.IL(), 512);
    EXPECT_EQ(r.Dane(), QByteArray(512, 'x'));
    r.UstawDane("yz");
    EXPECT_EQ(r.Dane(), QByteArray("yz"));
    EXPECT_EQ(r.bajty[28 + 2], 'x');

    // a server's length outside the block reads no byte beyond it
    r.UstawIL(100000);
    EXPECT_EQ(r.DlugoscDanych(), 512);
    EXPECT_EQ(r.Dane().size(), 512);
    r.UstawIL(-5);
    EXPECT_EQ(r.DlugoscDanych(), 0);
    EXPECT_TRUE(r.Dane().isEmpty());

    // the 12 bytes after SN travel as they stand
    QByteArray raw(544, '\0');
    raw[4] = 'R';
    raw[15] = 'S';
    EXPECT_EQ(TRekSterowanieDDD::zBajtow(raw).doBajtow(), raw);
}

TEST(ControlRecord, WriteSendsTheWholeBlockAsUpperCaseHex)
{
    TRekSterowanieDDD r;
    r.UstawSN(123456);
    r.UstawTYP(TRekSterowanieDDD::TypStart);
    r.UstawTRANS(7);
    r.UstawKOD(-1);
    r.bajty[28 + 5] = 0xAB; // beyond IL: sent all the same
    r.UstawDane(QByteArray("\x00\x0A\xFF", 3));
    const QByteArray hex = SterowanieDDD::HexBloku(r);
    ASSERT_EQ(hex.size(), 1024);
    EXPECT_TRUE(hex.startsWith("000AFF0000AB00"));
    EXPECT_EQ(hex.mid(14), QByteArray(1010, '0'));

    const QByteArray text = SterowanieDDD::RozkazZapisu("S1", r).tekst();
    EXPECT_EQ(text, "\r\n<IDSESJI>S1</IDSESJI>\r\n<ROZKAZ>DDDWriteCTRL</ROZKAZ>\r\n<SN>123456</SN>"
                    "\r\n<TYP>2</TYP>\r\n<TRANS>7</TRANS>\r\n<KOD>-1</KOD>\r\n<IL>3</IL>\r\n<HEX>"
                            + hex + "</HEX>");

    // the length the server is told never reaches past the block
    r.UstawIL(9999);
    EXPECT_TRUE(SterowanieDDD::RozkazZapisu("S1", r).tekst().contains("<IL>512</IL>"));
    r.UstawIL(-3);
    EXPECT_TRUE(SterowanieDDD::RozkazZapisu("S1", r).tekst().contains("<IL>0</IL>"));
}

TEST(ControlRecord, ReadRequestAndAnswer)
{
    EXPECT_EQ(SterowanieDDD::RozkazOdczytu("S1", "", 0).tekst(),
              "\r\n<IDSESJI>S1</IDSESJI>\r\n<ROZKAZ>DDDReadCTRL</ROZKAZ>\r\n<SN></SN>");
    EXPECT_EQ(SterowanieDDD::RozkazOdczytu("S1", "77", 101).tekst(),
              "\r\n<IDSESJI>S1</IDSESJI>\r\n<ROZKAZ>DDDReadCTRL</ROZKAZ>\r\n<SN>77</SN>\r\n"
              "<FKAS>101</FKAS>");
    EXPECT_TRUE(SterowanieDDD::RozkazOdczytu("S1", "1</SN>", 0).tekst().isEmpty()) << "refused";

    // 1100 bytes: two records, the last 12 bytes ignored; appended behind what the list held
    QByteArray body(1100, '\0');
    body[0] = 1;
    body[544] = 2;
    body[544 + 16] = 102;
    std::vector<TRekSterowanieDDD> list(1);
    SterowanieDDD::CzytajRekordy(body, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].SN(), 1);
    EXPECT_EQ(list[2].SN(), 2);
    EXPECT_EQ(list[2].TYP(), 102);
    SterowanieDDD::CzytajRekordy(QByteArray(543, '\1'), list);
    EXPECT_EQ(list.size(), 3u);

    EXPECT_EQ(SterowanieDDD::PlikiZListy({"<DOK>1_2_M_x.ddd</DOK>", "<X>1</X>", "<DOK>b</DOK>"}),
              (QList<QByteArray>{"1_2_M_x.ddd", "b"}));
}
