// Text event blocks into the two binary records: ZDARZENIE into the 336-byte older record (both
// device variants, the AX step, the DDMM packing), EV into the 528-byte record, the P7 block, and
// the compressed files of the older transfer.
#include "core/DateTime.h"
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"
#include "server/KodDekodXML.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using R = TRekZdarzenieStare;

QList<QByteArray> block(const char *name, std::initializer_list<QByteArray> fields)
{
    QList<QByteArray> l{QByteArray("<") + name + ">"};
    for (const QByteArray &f : fields)
        l.append("\t" + f);
    l.append(QByteArray("</") + name + ">");
    return l;
}

QByteArray field(const char *tag, const QByteArray &value)
{
    return QByteArray("<") + tag + ">" + value + "</" + tag + ">";
}

R older(std::initializer_list<QByteArray> fields, TTekstyZdarzenia *texts = nullptr)
{
    R r;
    KodDekodXML::DekodujZdarzenie(block("ZDARZENIE", fields), r, texts);
    return r;
}

TRekZdarzenie ev(std::initializer_list<QByteArray> fields)
{
    TRekZdarzenie r;
    r.bajty.fill(0xEE); // zero-filled first
    KodDekodXML::DekodujEV(block("EV", fields), r);
    return r;
}

} // namespace

TEST(ZdarzenieDecoding, PlainFieldsOfBothVariants)
{
    TTekstyZdarzenia t;
    const R r = older({field("CZ", "260310143005"), field("ID", "17"), field("SN", "20123"),
                       field("KR", "-45"), field("VV", "300"), field("IN", "65537"),
                       field("OU", "258"), field("AK", "9"), field("IDD", "44"), field("LL", "123"),
                       field("VM", "150"), field("VR", "15"), field("TM1", "-18"),
                       field("TM2", "4"), field("LST", "7"), field("SS2", "8"),
                       field("PAL1", "123"), field("PAL2", "-5"), field("PAL", "700"),
                       field("LPI", "55"), field("LPL", "12"), field("ZZS", "1"),
                       field("OBR", "1500"), field("TAC", "-1"), field("DS1", "1"),
                       field("DS2", "2"), field("DS3", "3"), field("ZIM", "16909060"),
                       field("OP", "70000"), field("VMV", "138"), field("VRV", "41"),
                       field("KIER", "12"), field("XYZ", "5"), "not a field line"},
                      &t);
    EXPECT_DOUBLE_EQ(r.Czas(), velmo::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5))));
    EXPECT_EQ(r.IdZdarzenia(), 17);
    EXPECT_EQ(r.SN(), 20123);
    EXPECT_EQ(r.Kurs(), -45);
    EXPECT_EQ(r.Predkosc(), 300 & 0xFF);
    EXPECT_EQ(r.Wejscia(), 65537);
    EXPECT_EQ(r.Wyjscia(), 2);
    EXPECT_EQ(r.AK(), 9);
    EXPECT_EQ(r.IDD(), 44);
    EXPECT_EQ(r.LL(), 123);
    EXPECT_EQ(r.NapiecieVM(), 150);
    EXPECT_EQ(r.NapiecieVR(), 15);
    EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetT1), -18);
    EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetT2), 4);
    EXPECT_EQ(r.u8(R::kOffsetLST), 7);
    EXPECT_EQ(r.u8(R::kOffsetSS2), 8);
    EXPECT_DOUBLE_EQ(r.Paliwo1(), 12.3);
    EXPECT_DOUBLE_EQ(r.Paliwo2(), -0.5);
    EXPECT_DOUBLE_EQ(r.PaliwoBDZ(), 70.0);
    EXPECT_EQ(r.LPI(), 55);
    EXPECT_DOUBLE_EQ(r.LPL(), 1.2);
    EXPECT_EQ(r.ZZS(), 1);
    EXPECT_EQ(r.OBR(), 1500);
    EXPECT_EQ(r.TAC(), -1);
    EXPECT_EQ(r.DS1(), 1);
    EXPECT_EQ(r.DS3(), 3);
    EXPECT_EQ(r.ZIM(), 0x020304u) << "bits 0..23 only";
    EXPECT_EQ(r.u8(296), 0) << "ZIM does not run into the version";
    EXPECT_EQ(r.OP(), static_cast<std::int16_t>(70000));
    EXPECT_EQ(t.VMV, "138");
    EXPECT_EQ(t.VRV, "41");
    EXPECT_EQ(t.KIER, "12");
}

TEST(ZdarzenieDecoding, DefaultsOfUnreadableAndMissingValues)
{
    const R r = older({field("ID", "x"), field("SN", ""), field("KR", "1.5"), field("CZ", "")});
    EXPECT_EQ(r.IdZdarzenia(), -1);
    EXPECT_EQ(r.SN(), -1);
    EXPECT_EQ(r.Kurs(), 0);
    EXPECT_EQ(r.Czas(), -1) << "an empty protocol date";
    const R none = older({field("KR", "5")});
    EXPECT_EQ(none.IdZdarzenia(), 0) << "a tag that does not occur stays as reset";
    EXPECT_EQ(none.SN(), 0);
}

TEST(ZdarzenieDecoding, PositionsArePackedAsDevicesReportThem)
{
    struct Case
    {
        const char *degrees;
        int whole, fraction;
    } cases[] = {{"52.5", 5230, 0}, {"-0.5", -30, 0}, {"21.25", 2115, 0}, {"52,123456", 5207, 4073}};
    for (const Case &c : cases) {
        const R r = older({field("LA", c.degrees), field("LO", c.degrees)});
        EXPECT_EQ(r.SzerokoscDDMM(), c.whole) << c.degrees;
        EXPECT_EQ(r.SzerokoscUlamek(), c.fraction) << c.degrees;
        EXPECT_EQ(r.DlugoscDDMM(), c.whole) << c.degrees;
        EXPECT_EQ(r.DlugoscUlamek(), c.fraction) << c.degrees;
    }
}

TEST(ZdarzenieDecoding, VersionChoosesTheVariant)
{
    EXPECT_EQ(KodDekodXML::WersjaZdarzenia(KodDekodXML::linie(block("Z", {field("VZ", "100"), field("VZ", "5")}))), 100);
    EXPECT_EQ(KodDekodXML::WersjaZdarzenia(KodDekodXML::linie(block("Z", {field("KR", "1")}))), 0);

    const R b = older({field("VZ", "100"), field("PO", QByteArray::number(0xD702))});
    EXPECT_EQ(b.u8(176), 100);
    EXPECT_EQ(b.WersjaUrz(), 100);
    EXPECT_EQ(b.Stan(), 0x02);
    EXPECT_EQ(b.Stan2(), 0x07) << "bits 8..10 of PO";
    EXPECT_EQ(b.Stan3(), 0x06) << "bit 2 from PO bit 12, bit 1 from PO bit 15";
    EXPECT_EQ(b.u8(R::kOffsetSS2), 0x04) << "bit 2 from PO bit 15";
    EXPECT_EQ(b.Stan6(), 0x02) << "bit 1 from PO bit 14";
    EXPECT_EQ(b.StanJazdy(), 1) << "bit 1 of Stan";

    for (const char *v : {"30", "161", ""}) {
        const R a = v[0] ? older({field("VZ", v), field("PO", QByteArray::number(0xD702))})
                         : older({field("PO", QByteArray::number(0xD702))});
        EXPECT_EQ(a.u8(176), 0) << v;
        EXPECT_EQ(a.Stan2(), 0xD7) << v;
        EXPECT_EQ(a.Stan3(), 0) << v;
        EXPECT_EQ(a.Stan6(), 0) << v;
    }
    // tags of the newer devices only
    const R a = older({field("VZ", "30"), field("LE7", "5"), field("TR1", "6"), field("TR2", "7")});
    EXPECT_EQ(a.czytaj<std::int32_t>(120), 0);
    EXPECT_EQ(a.czytaj<std::int32_t>(148), 0);
    EXPECT_EQ(a.czytaj<std::int32_t>(172), 0);
    const R b2 = older({field("VZ", "40"), field("LE9", "5"), field("LE10", "6"), field("TR1", "7"),
                        field("TR2", "8")});
    EXPECT_EQ(b2.czytaj<std::int32_t>(136), 5);
    EXPECT_EQ(b2.czytaj<std::int32_t>(140), 6);
    EXPECT_EQ(b2.czytaj<std::int32_t>(148), 7);
    EXPECT_EQ(b2.czytaj<std::int32_t>(172), 8);
}

TEST(ZdarzenieDecoding, SpAndTheFlagBytes)
{
    const R two = older({field("SP", "2")});
    EXPECT_EQ(two.SP1(), 0);
    EXPECT_EQ(two.SP2(), 1);
    const R one = older({field("SP", "1")});
    EXPECT_EQ(one.SP1(), 1);
    EXPECT_EQ(one.SP2(), 0);
    const R zzs = older({field("ZZS", "2")});
    EXPECT_EQ(zzs.ZZS(), 0);
}

TEST(ZdarzenieDecoding, AxStepOfOlderDevices)
{
    // AX3's high byte is the packed block's first flag byte: flag 0 takes A1 from AX2's bytes 0, 1
    const R r = older({field("VZ", "30"), field("AX1", QByteArray::number(0x00C3B2A1)),
                       field("AX2", QByteArray::number(0x04030201)),
                       field("AX3", QByteArray::number(0x01070605)),
                       field("AX4", QByteArray::number(0x0C0B0A09))});
    const std::uint8_t packed[14] = {1, 2, 3, 4, 5, 6, 7, 1, 9, 10, 11, 12, 0xB2, 0xC3};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(r.u8(88 + i), packed[i]) << i;
    EXPECT_EQ(r.Stan5(), 0xA1);
    EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetA1), 0x0102) << "decoded into the analog area";
    EXPECT_EQ(r.u8(R::kOffsetLST), 11);
    EXPECT_EQ(r.u8(R::kOffsetSS2), 12);

    // AX1 twice and AX4 missing still counts four: the last values are used
    const R twice = older({field("AX1", "1"), field("AX1", "258"), field("AX2", "3"), field("AX3", "4")});
    EXPECT_EQ(twice.Stan5(), 2);
    EXPECT_EQ(twice.u8(100), 1);
    EXPECT_EQ(twice.u8(88), 3);

    // three or five AX lines leave the extended data as reset
    for (const R &x : {older({field("AX1", "1"), field("AX2", "3"), field("AX3", "4")}),
                       older({field("AX1", "1"), field("AX2", "3"), field("AX3", "4"),
                              field("AX4", "5"), field("AX4", "6")})}) {
        for (int i = 88; i < 180; ++i)
            EXPECT_EQ(x.u8(i), 0) << i;
        EXPECT_EQ(x.Stan5(), 0);
    }
}

TEST(ZdarzenieDecoding, AxStepOfNewerDevices)
{
    // the 40-bit value: AX1 in bytes 0..3, AX2's low byte as byte 4
    const std::uint32_t ax1 = (0x155u) | (0x2AAu << 10) | (0x3FFu << 20) | (0x3u << 30);
    const std::uint32_t ax2 = 0x3C << 0 | 0x99 << 8 | 0x12 << 16 | 0x34 << 24; // groups: 30..39 = 0xF3
    const R r = older({field("VZ", "100"), field("AX1", QByteArray::number(static_cast<std::int32_t>(ax1))),
                       field("AX2", QByteArray::number(ax2)),
                       field("AX3", QByteArray::number(0x44332211)),
                       field("AX4", QByteArray::number(0x08070605))});
    EXPECT_EQ(r.czytaj<std::uint16_t>(162), 0x155);
    EXPECT_EQ(r.czytaj<std::uint16_t>(114), 0x2AA);
    EXPECT_EQ(r.czytaj<std::uint16_t>(116), 0x3FF);
    EXPECT_EQ(r.czytaj<std::uint16_t>(164), (0x3u | (0x3Cu << 2)) & 0x3FF);
    EXPECT_EQ(r.u8(160), 0x99);
    EXPECT_EQ(r.czytaj<std::int32_t>(120), 0x12 * 256 + 0x34);
    EXPECT_EQ(r.czytaj<std::int32_t>(124), 0x12 * 256 + 0x34);
    EXPECT_EQ(r.u8(128), 0x22);
    EXPECT_EQ(r.u8(129), 0x11);
    EXPECT_EQ(r.u8(168), 0x44);
    EXPECT_EQ(r.u8(169), 0x33);
    EXPECT_EQ(r.czytaj<std::int32_t>(132), r.czytaj<std::int32_t>(128));
    EXPECT_EQ(r.u8(144), 0x06);
    EXPECT_EQ(r.u8(145), 0x05);
    EXPECT_EQ(r.u8(166), 0x08);
    EXPECT_EQ(r.u8(167), 0x07);
    for (int i = 88; i < 102; ++i)
        EXPECT_EQ(r.u8(i), 0) << "no packed block on newer devices";

    // with an LE tag the counters come from the tags and AX3 leaves 128, 129 alone
    const R le = older({field("VZ", "100"), field("LE7", "777"), field("AX1", "0"), field("AX2", "0"),
                        field("AX3", QByteArray::number(0x44332211)), field("AX4", "0")});
    EXPECT_EQ(le.czytaj<std::int32_t>(120), 777);
    EXPECT_EQ(le.czytaj<std::int32_t>(124), 777);
    EXPECT_EQ(le.u8(128), 0);
    EXPECT_EQ(le.u8(129), 0);
    EXPECT_EQ(le.u8(168), 0x44);

    // 132 takes 120 as it stands when LE8 is read; without an AX step it stays so
    const R before = older({field("VZ", "100"), field("LE8", "5"), field("LE7", "9")});
    const R after = older({field("VZ", "100"), field("LE7", "9"), field("LE8", "5")});
    EXPECT_EQ(before.czytaj<std::int32_t>(132), 0);
    EXPECT_EQ(after.czytaj<std::int32_t>(132), 9);
    EXPECT_EQ(after.czytaj<std::int32_t>(128), 5);
}

TEST(ZdarzenieDecoding, TheRecordIsResetButKeepsItsBlocks)
{
    R r;
    r.UstawOBR(99);
    r.BlokDanych.emplace().fill(3);
    r.BlokStanow.emplace().fill(4);
    KodDekodXML::DekodujZdarzenie(block("ZDARZENIE", {field("SN", "5")}), r);
    EXPECT_EQ(r.OBR(), 0);
    EXPECT_EQ(r.SN(), 5);
    ASSERT_TRUE(r.BlokDanych && r.BlokStanow);
    EXPECT_EQ((*r.BlokDanych)[0], 3);

    R fromText;
    KodDekodXML::DekodujZdarzenieTekst("\r\n<ZDARZENIE>\r\n<SN>7</SN>\n<VV>8</VV>\r<KR>9</KR>",
                                       fromText);
    EXPECT_EQ(fromText.SN(), 7);
    EXPECT_EQ(fromText.Predkosc(), 8);
    EXPECT_EQ(fromText.Kurs(), 9);
}

TEST(EvDecoding, EveryFieldAtItsOffset)
{
    const TRekZdarzenie r = ev(
            {field("SN", "20001"), field("CZ", "260310080000"), field("TWO", "260310070000"),
             field("TWD", "260310090000"), field("LO", "21,012345"), field("LA", "52.229676"),
             field("KR", "270"), field("ID1", "1"), field("ID2", "2"), field("ID3", "3"),
             field("ID4", "-2147483648"), field("SU", "5"), field("IN", "-1"), field("OU", "6"),
             field("OB1", "11"), field("OB4", "14"), field("OKR", QByteArray(50, 'x')),
             field("OKN", "255"), field("OKT", "65280"), field("VMIN", "1"), field("VMAX", "99"),
             field("RMAX", "3000"), field("ZZ", "4"), field("GPS", "9"), field("VV", "88"),
             field("PAL", "123.4"), field("SKP", "-5.5"), field("VM", "27.85"), field("VR", "4.1"),
             field("RPM", "1500"), field("T1", "-20"), field("T2", "5"), field("D1", "1000"),
             field("D2", "2000"), field("D3", "3000"), field("LP", "4000"), field("TG1", "-2147483646"),
             field("TG2", "7"), field("TG5", "9"), field("KEID", "65131"), field("IDKR", "-100001"),
             field("KET", "Zdarzenie ąę"), field("MTH", "1234"), field("UA2", "-300"),
             field("UA3", "70000"), field("DD1", "33"), field("OBE", "257"), field("CKR", "48"),
             field("PVS", "3"), field("T3", "-5"), field("T4", "6"), field("T5", "7"),
             field("T6", "-128")});
    EXPECT_EQ(r.SN(), 20001);
    EXPECT_DOUBLE_EQ(r.Czas(), 46091 + 8 / 24.0);
    EXPECT_DOUBLE_EQ(r.CzasOd(), 46091 + 7 / 24.0);
    EXPECT_DOUBLE_EQ(r.CzasDo(), 46091 + 9 / 24.0);
    EXPECT_EQ(r.Dlugosc(), 21.012345);
    EXPECT_EQ(r.Szerokosc(), 52.229676);
    EXPECT_EQ(r.Kurs(), 270);
    EXPECT_EQ(r.Id(1), 1);
    EXPECT_EQ(r.Id(3), 3);
    EXPECT_EQ(r.Id(4), INT32_MIN);
    EXPECT_EQ(r.SU(), 5);
    EXPECT_EQ(r.Wejscia(), 0xFFFFFFFFu);
    EXPECT_EQ(r.Wyjscia(), 6u);
    EXPECT_EQ(r.Obszar(1), 11);
    EXPECT_EQ(r.Obszar(2), 0);
    EXPECT_EQ(r.Obszar(4), 14);
    EXPECT_EQ(r.NazwaOkresu(), QByteArray(40, 'x'));
    EXPECT_EQ(r.bajty[96], 40);
    EXPECT_EQ(r.bajty[137], 0) << "the gap after the period name stays zero";
    EXPECT_EQ(r.KolorNapisuOkresu(), 255);
    EXPECT_EQ(r.KolorOkresu(), 65280);
    EXPECT_EQ(r.VMin(), 1);
    EXPECT_EQ(r.VMax(), 99);
    EXPECT_EQ(r.ObrotyMax(), 3000);
    EXPECT_EQ(r.SumaZZ(), 4);
    EXPECT_EQ(r.GPS(), 9);
    EXPECT_EQ(r.Predkosc(), 88);
    EXPECT_EQ(r.bajty[172], 0);
    EXPECT_EQ(r.Paliwo(), 123.4);
    EXPECT_EQ(r.ZmianaPaliwa(), -5.5);
    EXPECT_EQ(r.NapiecieVM(), 27.85);
    EXPECT_EQ(r.NapiecieVR(), 4.1);
    EXPECT_EQ(r.Obroty(), 1500);
    EXPECT_EQ(r.Temperatura1(), -20);
    EXPECT_EQ(r.Temperatura2(), 5);
    EXPECT_EQ(r.Licznik1(), 1000);
    EXPECT_EQ(r.Licznik3(), 3000);
    EXPECT_EQ(r.LicznikPaliwa(), 4000);
    EXPECT_EQ(r.Flagi1(), 0x80000002u);
    EXPECT_EQ(r.Flagi2(), 7u);
    EXPECT_EQ(r.Flagi3(), 0u);
    EXPECT_EQ(r.Flagi5(), 9u);
    EXPECT_EQ(r.KodZdarzenia(), 65131);
    EXPECT_EQ(r.IdKorytarza(), -100001);
    EXPECT_EQ(r.TekstZdarzenia(), QByteArray("Zdarzenie ąę"));
    EXPECT_EQ(r.Motogodziny(), 1234);
    EXPECT_EQ(r.PrzeciazenieA(), -300);
    EXPECT_EQ(r.PrzeciazenieB(), static_cast<std::int16_t>(70000));
    EXPECT_EQ(r.KlasyPrzeciazen(), 33);
    EXPECT_EQ(r.OBE(), 1);
    EXPECT_EQ(r.CKR(), 48);
    EXPECT_EQ(r.PrzedzialPredkosci(), 3);
    EXPECT_EQ(r.bajty[491], 0);
    EXPECT_EQ(r.Temperatura3(), -5);
    EXPECT_EQ(r.Temperatura4(), 6);
    EXPECT_EQ(r.Temperatura5(), 7);
    EXPECT_EQ(r.Temperatura6(), -128);
    // bytes no tag fills stay zero
    for (std::size_t i : {4u, 256u, 268u, 276u, 468u, 496u, 520u})
        EXPECT_EQ(r.bajty[i], 0) << i;
}

TEST(EvDecoding, DefaultsAndCuts)
{
    EXPECT_EQ(ev({field("OKT", "")}).KolorOkresu(), 16777215);
    EXPECT_EQ(ev({field("OKT", "abc")}).KolorOkresu(), 16777215);
    EXPECT_EQ(ev({field("KR", "1")}).KolorOkresu(), 0) << "no OKT line: as zero-filled";
    EXPECT_EQ(ev({field("SN", "?")}).SN(), -1);
    EXPECT_EQ(ev({field("KR", "1")}).SN(), 0);
    EXPECT_EQ(ev({field("PAL", "")}).Paliwo(), 0);
    EXPECT_EQ(ev({field("PAL", "12x")}).Paliwo(), 12) << "the leading digits";
    const TRekZdarzenie k = ev({field("KET", QByteArray(200, 'k'))});
    EXPECT_EQ(k.TekstZdarzenia().size(), 160);
    EXPECT_EQ(k.bajty[465], 0);
}

TEST(P7Decoding, ThreeLinesMakeABlock)
{
    TBlokDanych b;
    b.fill(0x77);
    const QList<QByteArray> lines = {field("P7CZ", "260310101010"), field("P7HEX", "0A0bFF"),
                                     field("P7CP", "260310101011"), field("VV", "5")};
    EXPECT_TRUE(KodDekodXML::DekodujP7(KodDekodXML::linie(lines), b));
    EXPECT_DOUBLE_EQ(velmo::le::read<double>(b.data() + 8),
                     46091 + (10 * 3600 + 10 * 60 + 10) / 86400.0);
    EXPECT_DOUBLE_EQ(velmo::le::read<double>(b.data() + 185),
                     46091 + (10 * 3600 + 10 * 60 + 11) / 86400.0);
    EXPECT_EQ(b[16], 0x0A);
    EXPECT_EQ(b[17], 0x0B);
    EXPECT_EQ(b[18], 0xFF);
    EXPECT_EQ(b[19], 0);
    EXPECT_EQ(b[184], 0);
    EXPECT_EQ(b[0], 0x77) << "bytes outside the three fields are not touched";
    EXPECT_EQ(b[193], 0x77);

    // the hex text is cut to the 168 bytes of the area
    b.fill(0x77);
    const QList<QByteArray> tooLong = {field("P7HEX", QByteArray(400, 'F')), field("P7CZ", "")};
    EXPECT_FALSE(KodDekodXML::DekodujP7(KodDekodXML::linie(tooLong), b));
    EXPECT_EQ(b[16 + 167], 0xFF);
    EXPECT_EQ(b[16 + 168], 0);
    EXPECT_EQ(b[185], 0x77);
}

TEST(OlderTransferFiles, EventsWithStatesAndNames)
{
    velmo::test::TempProgramFolder dir;
    QByteArray text;
    auto add = [&](const QList<QByteArray> &lines) {
        for (const QByteArray &l : lines)
            text += "\r\n" + l;
    };
    add({"<NAZWY>"});
    add(block("NAZWA", {field("NR", "5"), field("SS", "Zapłon włączony i bardzo długi")}));
    add(block("NAZWA", {field("NR", "-1"), field("SS", "pominięta")}));
    add(block("NAZWA", {field("NR", "x"), field("SS", "pominięta")}));
    add(block("NAZWA", {field("NR", "2"), field("SS", "Drzwi")}));
    add({"</NAZWY>"});
    // no states; one state; two states with event lines after them that are not read
    add(block("ZDARZENIE", {field("SN", "1"), field("VZ", "30"), field("VMV", "138"),
                            field("VRV", "41"), field("KIER", "7")}));
    QList<QByteArray> one = block("ZDARZENIE", {field("SN", "2"), field("VZ", "100"), field("VM", "150"),
                                                field("VR", "10")});
    one.insert(one.size() - 1, "<STAN>");
    one.insert(one.size() - 1, field("I", "1"));
    one.insert(one.size() - 1, field("S", "1"));
    one.insert(one.size() - 1, field("M", "1"));
    one.insert(one.size() - 1, field("P", "-1"));
    one.insert(one.size() - 1, "</STAN>");
    one.insert(one.size() - 1, field("KR", "9"));
    add(one);
    add({"<ZDARZENIE>", field("SN", "3"), "<STAN>", field("N", "5"), field("B", "x"), "</STAN>",
         field("KR", "4"), "<STAN>", field("N", "2"), field("P", "300"), "</STAN>",
         field("VV", "99"), "</ZDARZENIE>"});
    ASSERT_TRUE(dir.write("zd.bin", Robocze::KompresujStrumien(text)));

    std::vector<TRekZdarzenieZeStanami> entries(3);
    TRekListaIndeks<TRekNazwaXML> names;
    names.utworz(TRekNazwaXML{99, "stara"});
    ASSERT_TRUE(KodDekodXML::WczytajPlikZdarzen(dir.file("zd.bin"), entries, names));

    ASSERT_EQ(names.liczba(), 2);
    EXPECT_TRUE(names.indeks().posortowany);
    ASSERT_TRUE(Robocze::IndeksSzukaj(names.indeks(), 5));
    EXPECT_EQ(Robocze::IndeksSzukaj(names.indeks(), 5)->Nazwa,
              QByteArray("Zapłon włączony i bardzo długi").left(20));
    EXPECT_EQ(Robocze::IndeksSzukaj(names.indeks(), 2)->Nazwa, "Drzwi");
    EXPECT_FALSE(Robocze::IndeksSzukaj(names.indeks(), 99));

    ASSERT_EQ(entries.size(), 3u);
    const TRekZdarzenieZeStanami &a = entries[0];
    EXPECT_EQ(a.Zdarzenie.SN(), 1);
    EXPECT_TRUE(a.Stany.empty());
    EXPECT_DOUBLE_EQ(a.NapiecieGlowne, 13.8);
    EXPECT_DOUBLE_EQ(a.NapiecieRezerwowe, 4.1);
    EXPECT_EQ(a.Kierowca, 7);

    const TRekZdarzenieZeStanami &b = entries[1];
    EXPECT_EQ(b.Zdarzenie.Kurs(), 9) << "with one state every line of the block is the event's";
    ASSERT_EQ(b.Stany.size(), 1u);
    EXPECT_EQ(b.Stany[0], (TRekStanUrzadzenia{1, 1, -1, -1, true, 255}));
    // a newer device: the voltages from the raw bytes
    EXPECT_NEAR(b.NapiecieGlowne, ((((150 & 127) * 3) >> 1) + 40) * 0.142 + 0.4, 1e-9);
    EXPECT_NEAR(b.NapiecieRezerwowe, ((((10 & 127) * 3) >> 1) + 40) * 0.142 + 0.4, 1e-9);

    const TRekZdarzenieZeStanami &c = entries[2];
    ASSERT_EQ(c.Stany.size(), 2u);
    EXPECT_EQ(c.Stany[0].N, 5);
    EXPECT_EQ(c.Stany[0].B, -1);
    EXPECT_EQ(c.Stany[1].P, 300 & 0xFF);
    EXPECT_EQ(c.Zdarzenie.Kurs(), 4) << "the line after the first state still counts";
    EXPECT_EQ(c.Zdarzenie.Predkosc(), 0) << "lines after the second state do not";
    EXPECT_EQ(c.Zdarzenie.u8(272), 0);
}

TEST(OlderTransferFiles, EvAndLineFilesAndTheirFailures)
{
    velmo::test::TempProgramFolder dir;
    QByteArray text;
    for (int i = 1; i <= 3; ++i)
        for (const QByteArray &l : block("EV", {field("SN", QByteArray::number(i)), field("OKT", "")}))
            text += "\r\n" + l;
    ASSERT_TRUE(dir.write("ev.bin", Robocze::KompresujStrumien(text)));
    std::vector<TRekZdarzenie> records(5);
    ASSERT_TRUE(KodDekodXML::WczytajPlikEV(dir.file("ev.bin"), records));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].SN(), 3);
    EXPECT_EQ(records[0].KolorOkresu(), 16777215);

    QList<QByteArray> lines{"old"};
    ASSERT_TRUE(KodDekodXML::WczytajPlikLinii(dir.file("ev.bin"), lines));
    EXPECT_EQ(lines, velmo::splitLines(text));

    // a missing file is no error; one that does not inflate (or is cut short) is
    EXPECT_TRUE(KodDekodXML::WczytajPlikEV(dir.file("none.bin"), records));
    EXPECT_TRUE(records.empty());
    ASSERT_TRUE(dir.write("bad.bin", "not zlib at all"));
    const QByteArray packed = Robocze::KompresujStrumien(text);
    ASSERT_TRUE(dir.write("cut.bin", packed.left(packed.size() / 2)));
    for (const char *name : {"bad.bin", "cut.bin"}) {
        records.resize(2);
        lines = {"x"};
        std::vector<TRekZdarzenieZeStanami> entries(1);
        TRekListaIndeks<TRekNazwaXML> names;
        names.utworz(TRekNazwaXML{1, "x"});
        EXPECT_FALSE(KodDekodXML::WczytajPlikEV(dir.file(name), records)) << name;
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(KodDekodXML::WczytajPlikLinii(dir.file(name), lines)) << name;
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_FALSE(KodDekodXML::WczytajPlikZdarzen(dir.file(name), entries, names)) << name;
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(names.liczba(), 0);
    }
}

TEST(OlderTransferFiles, IndentedLines)
{
    QByteArray t = "<SUBLICENCJA>";
    KodDekodXML::DopiszWciecie(1, t, "<ID>5</ID>");
    KodDekodXML::DopiszWciecie(0, t, "</SUBLICENCJA>");
    EXPECT_EQ(t, "<SUBLICENCJA>\r\n <ID>5</ID>\r\n</SUBLICENCJA>");
}
