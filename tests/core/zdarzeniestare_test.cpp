// The 336-byte older event record: fields at their offsets, the former pointers always zero, the
// attached blocks deep-copied; the light record's conversion and the packed analog block.
#include "core/ZdarzenieStare.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using R = TRekZdarzenieStare;

// Lists the non-zero bytes in ascending order. It stands for "changed" only when the record was
// all zeros before the setter ran.
std::vector<std::size_t> changedBytes(const R &r)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < R::kRozmiar; ++i)
        if (r.bajty[i] != 0)
            out.push_back(i);
    return out;
}

// Builds the expected list of consecutive offsets, for example range(26, 2) gives 26 and 27, in
// the same order as changedBytes so that the two vectors can be compared directly.
std::vector<std::size_t> range(std::size_t from, std::size_t size)
{
    std::vector<std::size_t> v;
    for (std::size_t i = 0; i < size; ++i)
        v.push_back(from + i);
    return v;
}

struct FieldCase
{
    const char *name;
    // The size is the exact number of bytes the test value must leave non-zero, because the whole
    // list of changed bytes is compared. A test value with a zero byte inside would fail even with
    // a correct setter.
    std::size_t offset, size;
    std::function<void(R &)> set;
    std::function<bool(const R &)> readsBack;
};

} // namespace

TEST(OlderEventRecord, EveryFieldAtItsOffset)
{
    const double f64 = -1234.5678901234;
    const std::int32_t i32 = 0x11223344;
    // Separate value for the two-byte fields: both of its bytes are non-zero, and it fits without
    // being cut.
    const std::int16_t i16 = 0x1122;
    // Two sizes need care. NazwaZBloku is a length byte plus text, so "abc" changes 1 + 3 = 4
    // bytes, which is less than the field can hold. ZIM is a three-byte number at 293 to 295,
    // directly before WersjaUrz at 296, so a four-byte write would be noticed. The lambdas refer
    // to the local constants, so the table is usable only inside this function.
    const FieldCase cases[] = {
            {"Czas", 0, 8, [&](R &r) { r.UstawCzas(f64); }, [&](const R &r) { return r.Czas() == f64; }},
            {"Czas2", 8, 8, [&](R &r) { r.UstawCzas2(f64); }, [&](const R &r) { return r.Czas2() == f64; }},
            {"IdZdarzenia", 16, 4, [&](R &r) { r.UstawIdZdarzenia(i32); }, [&](const R &r) { return r.IdZdarzenia() == i32; }},
            {"SN", 20, 4, [&](R &r) { r.UstawSN(i32); }, [&](const R &r) { return r.SN() == i32; }},
            {"StanJazdy", 24, 1, [&](R &r) { r.UstawStanJazdy(7); }, [&](const R &r) { return r.StanJazdy() == 7; }},
            {"SzerokoscDDMM", 26, 2, [&](R &r) { r.UstawSzerokoscDDMM(i16); }, [&](const R &r) { return r.SzerokoscDDMM() == i16; }},
            {"SzerokoscUlamek", 28, 2, [&](R &r) { r.UstawSzerokoscUlamek(i16); }, [&](const R &r) { return r.SzerokoscUlamek() == i16; }},
            {"DlugoscDDMM", 30, 2, [&](R &r) { r.UstawDlugoscDDMM(i16); }, [&](const R &r) { return r.DlugoscDDMM() == i16; }},
            {"DlugoscUlamek", 32, 2, [&](R &r) { r.UstawDlugoscUlamek(i16); }, [&](const R &r) { return r.DlugoscUlamek() == i16; }},
            {"Kurs", 34, 2, [&](R &r) { r.UstawKurs(i16); }, [&](const R &r) { return r.Kurs() == i16; }},
            {"Predkosc", 36, 1, [&](R &r) { r.UstawPredkosc(200); }, [&](const R &r) { return r.Predkosc() == 200; }},
            {"Stan", 37, 1, [&](R &r) { r.UstawStan(3); }, [&](const R &r) { return r.Stan() == 3; }},
            {"Stan3", 38, 1, [&](R &r) { r.UstawStan3(3); }, [&](const R &r) { return r.Stan3() == 3; }},
            {"Stan2", 39, 1, [&](R &r) { r.UstawStan2(3); }, [&](const R &r) { return r.Stan2() == 3; }},
            {"RodzajZdarzenia", 40, 1, [&](R &r) { r.UstawRodzajZdarzenia(4); }, [&](const R &r) { return r.RodzajZdarzenia() == 4; }},
            {"Stan4", 41, 1, [&](R &r) { r.UstawStan4(9); }, [&](const R &r) { return r.Stan4() == 9; }},
            {"Wejscia", 44, 4, [&](R &r) { r.UstawWejscia(i32); }, [&](const R &r) { return r.Wejscia() == i32; }},
            {"Wyjscia", 48, 1, [&](R &r) { r.UstawWyjscia(5); }, [&](const R &r) { return r.Wyjscia() == 5; }},
            {"AK", 52, 4, [&](R &r) { r.UstawAK(i32); }, [&](const R &r) { return r.AK() == i32; }},
            {"Stan5", 56, 1, [&](R &r) { r.UstawStan5(8); }, [&](const R &r) { return r.Stan5() == 8; }},
            {"IDD", 60, 4, [&](R &r) { r.UstawIDD(i32); }, [&](const R &r) { return r.IDD() == i32; }},
            {"LL", 104, 4, [&](R &r) { r.UstawLL(i32); }, [&](const R &r) { return r.LL() == i32; }},
            {"NapiecieVM", 108, 1, [&](R &r) { r.UstawNapiecieVM(150); }, [&](const R &r) { return r.NapiecieVM() == 150; }},
            {"NapiecieVR", 109, 1, [&](R &r) { r.UstawNapiecieVR(15); }, [&](const R &r) { return r.NapiecieVR() == 15; }},
            {"Wartosc180", 180, 4, [&](R &r) { r.UstawWartosc180(i32); }, [&](const R &r) { return r.Wartosc180() == i32; }},
            {"Wartosc188", 188, 4, [&](R &r) { r.UstawWartosc188(i32); }, [&](const R &r) { return r.Wartosc188() == i32; }},
            {"Wartosc192", 192, 4, [&](R &r) { r.UstawWartosc192(i32); }, [&](const R &r) { return r.Wartosc192() == i32; }},
            {"Paliwo1", 200, 8, [&](R &r) { r.UstawPaliwo1(f64); }, [&](const R &r) { return r.Paliwo1() == f64; }},
            {"Paliwo2", 208, 8, [&](R &r) { r.UstawPaliwo2(f64); }, [&](const R &r) { return r.Paliwo2() == f64; }},
            {"PaliwoBDZ", 216, 8, [&](R &r) { r.UstawPaliwoBDZ(f64); }, [&](const R &r) { return r.PaliwoBDZ() == f64; }},
            {"SP1", 232, 1, [&](R &r) { r.UstawSP1(1); }, [&](const R &r) { return r.SP1() == 1; }},
            {"SP2", 233, 1, [&](R &r) { r.UstawSP2(1); }, [&](const R &r) { return r.SP2() == 1; }},
            {"LPI", 236, 4, [&](R &r) { r.UstawLPI(i32); }, [&](const R &r) { return r.LPI() == i32; }},
            {"LPL", 240, 8, [&](R &r) { r.UstawLPL(f64); }, [&](const R &r) { return r.LPL() == f64; }},
            {"ZZS", 248, 1, [&](R &r) { r.UstawZZS(1); }, [&](const R &r) { return r.ZZS() == 1; }},
            {"OBR", 252, 4, [&](R &r) { r.UstawOBR(i32); }, [&](const R &r) { return r.OBR() == i32; }},
            {"TAC", 256, 4, [&](R &r) { r.UstawTAC(i32); }, [&](const R &r) { return r.TAC() == i32; }},
            {"DS1", 260, 4, [&](R &r) { r.UstawDS1(i32); }, [&](const R &r) { return r.DS1() == i32; }},
            {"DS2", 264, 4, [&](R &r) { r.UstawDS2(i32); }, [&](const R &r) { return r.DS2() == i32; }},
            {"DS3", 268, 4, [&](R &r) { r.UstawDS3(i32); }, [&](const R &r) { return r.DS3() == i32; }},
            {"NazwaZBloku", 272, 4, [&](R &r) { r.UstawNazweZBloku("abc"); }, [&](const R &r) { return r.NazwaZBloku() == "abc"; }},
            {"ZIM", 293, 3, [&](R &r) { r.UstawZIM(0x112233); }, [&](const R &r) { return r.ZIM() == 0x112233u; }},
            {"WersjaUrz", 296, 1, [&](R &r) { r.UstawWersjaUrz(100); }, [&](const R &r) { return r.WersjaUrz() == 100; }},
            {"Stan6", 297, 1, [&](R &r) { r.UstawStan6(2); }, [&](const R &r) { return r.Stan6() == 2; }},
            {"CzasOdbioru", 304, 8, [&](R &r) { r.UstawCzasOdbioru(f64); }, [&](const R &r) { return r.CzasOdbioru() == f64; }},
            {"OP", 312, 2, [&](R &r) { r.UstawOP(i16); }, [&](const R &r) { return r.OP() == i16; }},
    };
    for (const FieldCase &c : cases) {
        // Starts from zeros again, since changedBytes cannot tell this setter's bytes from those
        // of an earlier case.
        R r;
        c.set(r);
        // Full equality also catches a gap in the middle of a field, not only a write outside it.
        EXPECT_EQ(changedBytes(r), range(c.offset, c.size)) << c.name;
        EXPECT_TRUE(c.readsBack(r)) << c.name;
    }
}

TEST(OlderEventRecord, NumbersAreLittleEndianAndTheNameIsCut)
{
    R r;
    r.UstawWejscia(0x01020304);
    EXPECT_EQ(r.bajty[44], 0x04);
    EXPECT_EQ(r.bajty[47], 0x01);
    r.UstawNazweZBloku("123456789012345678901234");
    // The 24 characters are cut to 20. With the length at 272 the text takes 273 to 292, and 293
    // already belongs to ZIM.
    EXPECT_EQ(r.bajty[272], 20);
    EXPECT_EQ(r.NazwaZBloku(), "12345678901234567890");
    EXPECT_EQ(r.bajty[293], 0) << "the name never runs into ZIM";
}

TEST(OlderEventRecord, AnImageFromOutsideCarriesNoPointerAndCopiesOwnTheirBlocks)
{
    std::array<std::uint8_t, 336> bytes;
    // A non-zero filler makes every byte that the load clears stand out from the bytes it copies.
    bytes.fill(0xAB);
    R r;
    // Attached before the load so that its removal can be seen: a block from the previous contents
    // must not stay with a new image.
    r.BlokStanow.emplace().fill(1);
    r.WczytajObraz(bytes);
    // The two four-byte slots at 184 and 320 are cleared although the image had 0xAB there,
    // because an address stored by another process means nothing here.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.bajty[184 + i], 0);
        EXPECT_EQ(r.bajty[320 + i], 0);
    }
    // The neighbour just before the first slot keeps its value, so the clearing starts exactly at
    // 184.
    EXPECT_EQ(r.bajty[183], 0xAB);
    EXPECT_FALSE(r.BlokStanow);
    EXPECT_EQ(r.Obraz().size(), 336);

    // a short image is zero-filled
    R s;
    // Only bytes 0 to 9 come from the span. Byte 10 is the first one past it and must be 0, not
    // something read beyond the given data.
    s.WczytajObraz(std::span<const std::uint8_t>(bytes.data(), 10));
    EXPECT_EQ(s.bajty[9], 0xAB);
    EXPECT_EQ(s.bajty[10], 0);

    // copies share no block: changing (or freeing) the source's block leaves the copy's alone
    R a;
    a.BlokDanych.emplace().fill(7);
    R b = a;
    // The source block is first changed and then released; the copy must still hold 7 after both,
    // which a shared block would not.
    a.BlokDanych->fill(9);
    a.BlokDanych.reset();
    // ASSERT, because the next line dereferences the block.
    ASSERT_TRUE(b.BlokDanych);
    EXPECT_EQ((*b.BlokDanych)[100], 7);

    b.UstawSN(5);
    // Zeruj and Resetuj differ in what happens to the attached blocks: the first leaves them in
    // place, the second releases them too.
    b.Zeruj();
    EXPECT_TRUE(b.BlokDanych) << "zeroing keeps the blocks";
    b.Resetuj();
    EXPECT_FALSE(b.BlokDanych);
}

TEST(OlderEventRecord, LightRecordConversion)
{
    TRekZdarzenieLite l;
    l.UstawId(77);
    l.UstawCzas(45500.25);
    // The four positions go, in index order, to SzerokoscDDMM, SzerokoscUlamek, DlugoscDDMM and
    // DlugoscUlamek. The last one is negative to check that the sign survives.
    l.UstawPozycje(0, 5230);
    l.UstawPozycje(1, 1234);
    l.UstawPozycje(2, 2101);
    l.UstawPozycje(3, -5);
    l.UstawPredkosc(88);
    // The inputs have 16 bits here but 32 in the full record. With the top bit set, a signed
    // widening would turn 0x8001 into 0xFFFF8001, which the comparison after the conversion would
    // reject.
    l.UstawWejscia(0x8001);
    // Bit 0 becomes StanJazdy = 1, and the bits above it, 101, become Stan2 = 5.
    l.UstawFlagi(0b1011); // driving, Stan2 bits 101
    l.UstawLL(123456);
    EXPECT_EQ(l.bajty[26], 0x01);
    EXPECT_EQ(l.bajty[27], 0x80);

    R r;
    r.UstawOBR(5); // reset first
    // Together with OBR this is old content that the light record knows nothing about. The
    // conversion has to drop both, or data of an earlier event would mix with the new one.
    r.BlokStanow.emplace();
    PomoceEV::KonwertujRekordLite(l, r);
    EXPECT_EQ(r.IdZdarzenia(), 77);
    EXPECT_EQ(r.Czas(), 45500.25);
    // The light record has one time, and it fills both time fields.
    EXPECT_EQ(r.Czas2(), 45500.25);
    EXPECT_EQ(r.SzerokoscDDMM(), 5230);
    EXPECT_EQ(r.SzerokoscUlamek(), 1234);
    EXPECT_EQ(r.DlugoscDDMM(), 2101);
    EXPECT_EQ(r.DlugoscUlamek(), -5);
    EXPECT_EQ(r.Predkosc(), 88);
    EXPECT_EQ(r.Wejscia(), 0x8001);
    EXPECT_EQ(r.StanJazdy(), 1);
    EXPECT_EQ(r.Stan2(), 5);
    EXPECT_EQ(r.LL(), 123456);
    EXPECT_EQ(r.OBR(), 0);
    EXPECT_FALSE(r.BlokStanow);

    // and back: the light record of the record is the one it came from; what the light record has
    // no room for stays behind
    r.UstawWejscia(0x30001);
    // Only the low three bits of 0xFD, 101, fit into the light flags, so they come out as 0b1011
    // again. The inputs 0x30001 are likewise cut to their low 16 bits, 0x0001.
    r.UstawStan2(0xFD);
    r.UstawKurs(90);
    TRekZdarzenieLite back;
    // Stands for old contents of the target, so that a field the conversion forgets to write does
    // not pass as correct by being zero.
    back.bajty.fill(0xEE);
    PomoceEV::NaLite(r, back);
    // The source record is adjusted to the one value that is expected to differ after the round
    // trip; Kurs has no counterpart and must leave no trace.
    l.UstawWejscia(0x0001);
    EXPECT_EQ(back, l);

    const std::vector<TRekZdarzenieLite> tail = {l, back};
    EXPECT_EQ(PomoceEV::CzasPierwszegoRekordu(tail), 45500.25);
    // An empty list is allowed and gives 0 instead of reading a first element that does not exist.
    EXPECT_EQ(PomoceEV::CzasPierwszegoRekordu({}), 0);
}

TEST(OlderEventRecord, TenBitGroupsOfFortyBits)
{
    // 1, 2, 3 and 1023 packed least significant bit first
    const std::array<std::uint8_t, 5> bytes = {0x01, 0x08, 0x30, 0xC0, 0xFF};
    // Each group takes the low bits left in one byte and its high bits from the next. The first is
    // 0x01 plus the low two bits of 0x08, giving 1; the second is 0x08 >> 2 = 2; the third is 0x30
    // >> 4 = 3; the last is 0xC0 >> 6 = 3 plus 0xFF << 2 = 1020, giving 1023.
    EXPECT_EQ(PomoceEV::Rozbij10Bitowe(bytes), (std::array<std::uint16_t, 4>{1, 2, 3, 1023}));
    const std::array<std::uint8_t, 5> ones = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // With all bits set, a missing mask would let bits of the neighbouring group through and give
    // more than 1023.
    EXPECT_EQ(PomoceEV::Rozbij10Bitowe(ones),
              (std::array<std::uint16_t, 4>{1023, 1023, 1023, 1023}));
}

TEST(OlderEventRecord, PackedAnalogBlock)
{
    struct Case
    {
        const char *name;
        std::array<std::uint8_t, 14> packed;
        std::function<void(const R &)> check;
    };
    // Bytes 0 to 6 have no fixed meaning: the flags starting at byte 7 say which values are
    // present, and these follow one another without gaps. Bytes 9 and 10 hold T2 and LST, byte 11
    // goes to SS2, and bytes 12 and 13 hold R. Numbers of several bytes come most significant
    // first, the opposite of the record itself.
    const Case cases[] = {
            {"only flag 0: A1 from bytes 0..1, nothing else from 0..6",
             {1, 2, 3, 4, 5, 6, 7, 0x01, 0, 0, 0, 0, 0, 0},
             [](const R &r) {
                 // Bytes 1 and 2 read as 1 * 256 + 2 = 258; the other order would give 513.
                 EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetA1), 258);
                 EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetA2), 0);
                 EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetC1), 0);
                 // The flag byte itself is also kept in the record, at 112.
                 EXPECT_EQ(r.u8(112), 0x01);
             }},
            {"flags 0, 2 and 3: C1 from 2..4, C2 skipped at position 5",
             {1, 2, 0xA, 0xB, 0xC, 0xD, 0xE, 0x0D, 0, 0, 0, 0, 0, 0},
             [](const R &r) {
                 EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetA1), 258);
                 // A1 uses positions 0 and 1, so C1 starts at 2 and takes three bytes. That leaves
                 // only 5 and 6 before the flag byte at 7, and C2 stays 0 although its flag is
                 // set.
                 EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetC1), 0x0A0B0C);
                 EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetC2), 0);
             }},
            {"T1 above 85 wraps, T2 above 130 wraps, 130 stays",
             {100, 0, 0, 0, 0, 0, 0, 0x80, 0, 200, 9, 0, 0x01, 0x02},
             [](const R &r) {
                 // The two temperatures wrap differently. T1 of 100 is above 85 and loses 128,
                 // giving -28. T2 of 200 is above 130 and loses 255, giving -55, where a plain
                 // signed byte would give -56.
                 EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetT1), 100 - 128);
                 EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetT2), -55);
                 EXPECT_EQ(r.u8(R::kOffsetLST), 9);
                 // Without the 0x08 mark in byte 11, R is stored as read: 0x0102 = 258.
                 EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetR), 258);
             }},
            {"T2 of 130",
             {0, 0, 0, 0, 0, 0, 0, 0, 0, 130, 0, 0, 0, 0},
             [](const R &r) { EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetT2), 130); }},
            {"S signed, then the two small values by flags 15 and 16",
             {0xFF, 0xFE, 5, 6, 0, 0, 0, 0x40, 0x81, 0, 0, 0, 0, 0},
             [](const R &r) {
                 // S takes two bytes, and 0xFFFE must read as -2, not 65534. The small values
                 // follow at positions 2 and 3, and the first goes to the higher offset, 153, the
                 // second to 152.
                 EXPECT_EQ(r.czytaj<std::int16_t>(R::kOffsetS), -2);
                 EXPECT_EQ(r.u8(R::kOffsetMala153), 5);
                 EXPECT_EQ(r.u8(R::kOffsetMala152), 6);
             }},
            {"a resistance: R converted and limited to 1023",
             {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x03, 0xE8},
             [](const R &r) {
                 // R = 1000: h = 3230, 3230000 / 1770 = 1824 -> 1023
                 EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetR), 1023);
                 // With this mark R is converted: h is R * 3.23, and the result is h * 1000 /
                 // (5000 - h), limited to 1023. Once h reaches 5000 the divisor is zero or
                 // negative, as with 0xFFFF in the next case, and the limit is used without
                 // dividing.
                 EXPECT_EQ(r.u8(R::kOffsetSS2), 0x08);
             }},
            {"a resistance reading that would divide by zero or less",
             {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0xFF, 0xFF},
             [](const R &r) { EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetR), 1023); }},
            {"a small resistance",
             {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x00, 100},
             [](const R &r) {
                 // h = 323, 323000 / 4677 = 69
                 EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetR), 69);
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        R r;
        // every decoded field is zeroed first
        std::fill_n(r.bajty.begin() + 110, 72, std::uint8_t(0x55));
        // The 0x55 pattern covers bytes 110 to 181, which is wider than the analog area. A value
        // absent from the packet must therefore be cleared by the decoder, and the zeros expected
        // in the checks are real results, not leftovers of a new record.
        PomoceEV::DekodujAnalogi(c.packed, r);
        c.check(r);
        EXPECT_EQ(r.u8(176), 0);
        EXPECT_EQ(r.u8(111), 0x55) << "nothing outside the analog area";
        // Byte 180 starts Wartosc180, which is not part of the analog data. With 111 on the other
        // side it marks the limits that the clearing must respect.
        EXPECT_EQ(r.u8(180), 0x55);
    }
}
