// The 528-byte event record: every field sits at its offset, little-endian, and touches nothing else.
#include "core/Zdarzenie.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Writes a field through its setter on a zeroed record and returns the bytes that changed.
struct FieldCase
{
    // Printed with each failed check, since all the cases share one loop.
    const char *name;
    // Position of the field's first byte in the record, which must also be the lowest byte that
    // changes.
    std::size_t offset;
    // Width in bytes. The last changed byte may be at most offset + size - 1, so Czas at 8 with
    // size 8 must end by byte 15.
    std::size_t size;
    std::function<void(TRekZdarzenie &)> set;
    // Reads through the matching getter and compares with the value that set wrote, so a setter
    // and a getter that disagree on offset, width or sign are caught.
    std::function<bool(const TRekZdarzenie &)> readsBack;
};

// Finds written bytes by looking for non-zero ones, so it needs a record that started as zeros,
// and a byte written as 0 does not show. The offsets come out in ascending order, which lets the
// caller use front() and back() as the limits of the change.
std::vector<std::size_t> changedBytes(const TRekZdarzenie &r)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < TRekZdarzenie::kRozmiar; ++i)
        if (r.bajty[i] != 0)
            out.push_back(i);
    return out;
}

} // namespace

TEST(EventRecord, EveryFieldAtItsOffset)
{
    using R = TRekZdarzenie;
    // values whose every byte is non-zero, so each byte of the field shows up
    const std::int32_t i32 = 0x11223344;
    // Negative, so the sign bit in the highest byte is covered as well. The getters must return
    // exactly this double, because the checks use == without a tolerance.
    const double f64 = -1234.5678901234; // no zero byte in its image
    // The lambdas hold i32 and f64 by reference, so the table must not outlive this function.
    // Numbered accessors count from 1 and are tested at their first and last index: Id(1) is at 52
    // and Id(4) at 52 + 3 * 4 = 64, Komponent(6) at 496 + 5 * 4 = 516. The values 0x81020304 and
    // 0xABCD have the top bit set to show that those fields read back unsigned, while -2, -300 and
    // -5 check that the narrow signed fields keep their sign.
    const FieldCase cases[] = {
        {"SN", 0, 4, [&](R &r) { r.UstawSN(i32); }, [&](const R &r) { return r.SN() == i32; }},
        {"Czas", 8, 8, [&](R &r) { r.UstawCzas(f64); }, [&](const R &r) { return r.Czas() == f64; }},
        {"CzasOd", 16, 8, [&](R &r) { r.UstawCzasOd(f64); }, [&](const R &r) { return r.CzasOd() == f64; }},
        {"CzasDo", 24, 8, [&](R &r) { r.UstawCzasDo(f64); }, [&](const R &r) { return r.CzasDo() == f64; }},
        {"Dlugosc", 32, 8, [&](R &r) { r.UstawDlugosc(f64); }, [&](const R &r) { return r.Dlugosc() == f64; }},
        {"Szerokosc", 40, 8, [&](R &r) { r.UstawSzerokosc(f64); }, [&](const R &r) { return r.Szerokosc() == f64; }},
        {"Kurs", 48, 4, [&](R &r) { r.UstawKurs(i32); }, [&](const R &r) { return r.Kurs() == i32; }},
        {"Id1", 52, 4, [&](R &r) { r.UstawId(1, i32); }, [&](const R &r) { return r.Id(1) == i32; }},
        {"Id4", 64, 4, [&](R &r) { r.UstawId(4, i32); }, [&](const R &r) { return r.Id(4) == i32; }},
        {"SU", 68, 4, [&](R &r) { r.UstawSU(i32); }, [&](const R &r) { return r.SU() == i32; }},
        {"Wejscia", 72, 4, [&](R &r) { r.UstawWejscia(0x81020304u); }, [&](const R &r) { return r.Wejscia() == 0x81020304u; }},
        {"Wyjscia", 76, 4, [&](R &r) { r.UstawWyjscia(0x81020304u); }, [&](const R &r) { return r.Wyjscia() == 0x81020304u; }},
        {"Obszar1", 80, 4, [&](R &r) { r.UstawObszar(1, i32); }, [&](const R &r) { return r.Obszar(1) == i32; }},
        {"Obszar4", 92, 4, [&](R &r) { r.UstawObszar(4, i32); }, [&](const R &r) { return r.Obszar(4) == i32; }},
        {"KolorNapisuOkresu", 140, 4, [&](R &r) { r.UstawKolorNapisuOkresu(i32); }, [&](const R &r) { return r.KolorNapisuOkresu() == i32; }},
        {"KolorOkresu", 144, 4, [&](R &r) { r.UstawKolorOkresu(i32); }, [&](const R &r) { return r.KolorOkresu() == i32; }},
        {"VMin", 148, 4, [&](R &r) { r.UstawVMin(i32); }, [&](const R &r) { return r.VMin() == i32; }},
        {"VMax", 152, 4, [&](R &r) { r.UstawVMax(i32); }, [&](const R &r) { return r.VMax() == i32; }},
        {"ObrotyMax", 156, 4, [&](R &r) { r.UstawObrotyMax(i32); }, [&](const R &r) { return r.ObrotyMax() == i32; }},
        {"SumaZZ", 160, 4, [&](R &r) { r.UstawSumaZZ(i32); }, [&](const R &r) { return r.SumaZZ() == i32; }},
        {"GPS", 164, 4, [&](R &r) { r.UstawGPS(i32); }, [&](const R &r) { return r.GPS() == i32; }},
        {"Predkosc", 168, 4, [&](R &r) { r.UstawPredkosc(i32); }, [&](const R &r) { return r.Predkosc() == i32; }},
        {"Paliwo", 176, 8, [&](R &r) { r.UstawPaliwo(f64); }, [&](const R &r) { return r.Paliwo() == f64; }},
        {"ZmianaPaliwa", 184, 8, [&](R &r) { r.UstawZmianaPaliwa(f64); }, [&](const R &r) { return r.ZmianaPaliwa() == f64; }},
        {"NapiecieVM", 192, 8, [&](R &r) { r.UstawNapiecieVM(f64); }, [&](const R &r) { return r.NapiecieVM() == f64; }},
        {"NapiecieVR", 200, 8, [&](R &r) { r.UstawNapiecieVR(f64); }, [&](const R &r) { return r.NapiecieVR() == f64; }},
        {"Obroty", 208, 4, [&](R &r) { r.UstawObroty(i32); }, [&](const R &r) { return r.Obroty() == i32; }},
        {"Temperatura1", 212, 4, [&](R &r) { r.UstawTemperatura1(i32); }, [&](const R &r) { return r.Temperatura1() == i32; }},
        {"Temperatura2", 216, 4, [&](R &r) { r.UstawTemperatura2(i32); }, [&](const R &r) { return r.Temperatura2() == i32; }},
        {"Licznik1", 220, 4, [&](R &r) { r.UstawLicznik1(i32); }, [&](const R &r) { return r.Licznik1() == i32; }},
        {"Licznik2", 224, 4, [&](R &r) { r.UstawLicznik2(i32); }, [&](const R &r) { return r.Licznik2() == i32; }},
        {"Licznik3", 228, 4, [&](R &r) { r.UstawLicznik3(i32); }, [&](const R &r) { return r.Licznik3() == i32; }},
        {"LicznikPaliwa", 232, 4, [&](R &r) { r.UstawLicznikPaliwa(i32); }, [&](const R &r) { return r.LicznikPaliwa() == i32; }},
        {"Flagi1", 236, 4, [&](R &r) { r.UstawFlagi1(0x81020304u); }, [&](const R &r) { return r.Flagi1() == 0x81020304u; }},
        {"Flagi2", 240, 4, [&](R &r) { r.UstawFlagi2(0x81020304u); }, [&](const R &r) { return r.Flagi2() == 0x81020304u; }},
        {"Flagi3", 244, 4, [&](R &r) { r.UstawFlagi3(0x81020304u); }, [&](const R &r) { return r.Flagi3() == 0x81020304u; }},
        {"Flagi4", 248, 4, [&](R &r) { r.UstawFlagi4(0x81020304u); }, [&](const R &r) { return r.Flagi4() == 0x81020304u; }},
        {"Flagi5", 252, 4, [&](R &r) { r.UstawFlagi5(0x81020304u); }, [&](const R &r) { return r.Flagi5() == 0x81020304u; }},
        {"KodZdarzenia", 260, 4, [&](R &r) { r.UstawKodZdarzenia(i32); }, [&](const R &r) { return r.KodZdarzenia() == i32; }},
        {"IdKorytarza", 264, 4, [&](R &r) { r.UstawIdKorytarza(i32); }, [&](const R &r) { return r.IdKorytarza() == i32; }},
        {"PrzyrostLicznika1", 276, 4, [&](R &r) { r.UstawPrzyrostLicznika(1, i32); }, [&](const R &r) { return r.PrzyrostLicznika(1) == i32; }},
        {"PrzyrostLicznika3", 284, 4, [&](R &r) { r.UstawPrzyrostLicznika(3, i32); }, [&](const R &r) { return r.PrzyrostLicznika(3) == i32; }},
        {"SkokLicznika", 288, 4, [&](R &r) { r.UstawSkokLicznika(i32); }, [&](const R &r) { return r.SkokLicznika() == i32; }},
        {"SkokLicznikaPaliwa", 292, 4, [&](R &r) { r.UstawSkokLicznikaPaliwa(i32); }, [&](const R &r) { return r.SkokLicznikaPaliwa() == i32; }},
        {"DystansNaMagnesie", 296, 4, [&](R &r) { r.UstawDystansNaMagnesie(i32); }, [&](const R &r) { return r.DystansNaMagnesie() == i32; }},
        {"CzasNaMagnesie", 300, 4, [&](R &r) { r.UstawCzasNaMagnesie(i32); }, [&](const R &r) { return r.CzasNaMagnesie() == i32; }},
        {"IdSpecjalny", 468, 4, [&](R &r) { r.UstawIdSpecjalny(i32); }, [&](const R &r) { return r.IdSpecjalny() == i32; }},
        {"KodCzynnosci", 472, 4, [&](R &r) { r.UstawKodCzynnosci(i32); }, [&](const R &r) { return r.KodCzynnosci() == i32; }},
        {"Motogodziny", 476, 4, [&](R &r) { r.UstawMotogodziny(i32); }, [&](const R &r) { return r.Motogodziny() == i32; }},
        {"PrzeciazenieA", 480, 2, [&](R &r) { r.UstawPrzeciazenieA(-2); }, [&](const R &r) { return r.PrzeciazenieA() == -2; }},
        {"PrzeciazenieB", 482, 2, [&](R &r) { r.UstawPrzeciazenieB(-2); }, [&](const R &r) { return r.PrzeciazenieB() == -2; }},
        {"KlasyPrzeciazen", 484, 4, [&](R &r) { r.UstawKlasyPrzeciazen(i32); }, [&](const R &r) { return r.KlasyPrzeciazen() == i32; }},
        {"OBE", 488, 1, [&](R &r) { r.UstawOBE(200); }, [&](const R &r) { return r.OBE() == 200; }},
        {"CKR", 489, 1, [&](R &r) { r.UstawCKR(7); }, [&](const R &r) { return r.CKR() == 7; }},
        {"PrzedzialPredkosci", 490, 1, [&](R &r) { r.UstawPrzedzialPredkosci(3); }, [&](const R &r) { return r.PrzedzialPredkosci() == 3; }},
        {"KategoriaB", 491, 1, [&](R &r) { r.UstawKategoriaB(5); }, [&](const R &r) { return r.KategoriaB() == 5; }},
        {"Licznik492", 492, 2, [&](R &r) { r.UstawLicznik492(0xABCD); }, [&](const R &r) { return r.Licznik492() == 0xABCD; }},
        {"Licznik494", 494, 2, [&](R &r) { r.UstawLicznik494(0xABCD); }, [&](const R &r) { return r.Licznik494() == 0xABCD; }},
        {"Komponent1", 496, 4, [&](R &r) { r.UstawKomponent(1, i32); }, [&](const R &r) { return r.Komponent(1) == i32; }},
        {"Komponent6", 516, 4, [&](R &r) { r.UstawKomponent(6, i32); }, [&](const R &r) { return r.Komponent(6) == i32; }},
        {"PoziomAdBlue", 520, 2, [&](R &r) { r.UstawPoziomAdBlue(-300); }, [&](const R &r) { return r.PoziomAdBlue() == -300; }},
        {"TankowanieAdBlue", 522, 2, [&](R &r) { r.UstawTankowanieAdBlue(-300); }, [&](const R &r) { return r.TankowanieAdBlue() == -300; }},
        {"Temperatura3", 524, 1, [&](R &r) { r.UstawTemperatura3(-5); }, [&](const R &r) { return r.Temperatura3() == -5; }},
        {"Temperatura6", 527, 1, [&](R &r) { r.UstawTemperatura6(-5); }, [&](const R &r) { return r.Temperatura6() == -5; }},
    };
    for (const FieldCase &c : cases) {
        // A new record for each case: with a shared one, the bytes left by earlier setters would
        // be counted as changes of this field.
        TRekZdarzenie r;
        c.set(r);
        const auto changed = changedBytes(r);
        // ASSERT and not EXPECT, because front() and back() on an empty vector are undefined. A
        // setter that writes nothing therefore ends the whole test, and the cases after it do not
        // run.
        ASSERT_FALSE(changed.empty()) << c.name;
        EXPECT_EQ(changed.front(), c.offset) << c.name;
        // Together with the check of the lowest byte this keeps every changed byte inside the
        // field, so a setter that spills into a neighbour fails here.
        EXPECT_LE(changed.back(), c.offset + c.size - 1) << c.name;
        EXPECT_TRUE(c.readsBack(r)) << c.name;
    }
}

TEST(EventRecord, LittleEndianImageOfANumber)
{
    TRekZdarzenie r;
    // Each byte of the number is different, so a swapped order cannot pass: the lowest byte 04
    // goes to offset 0 and the highest, 01, to offset 3.
    r.UstawSN(0x01020304);
    EXPECT_EQ(r.bajty[0], 0x04);
    EXPECT_EQ(r.bajty[3], 0x01);
    r.UstawCzas(1.0); // 0x3FF0000000000000
    // Czas takes bytes 8 to 15, so the sign and exponent bytes 3F F0 of 1.0 end up last, at 15 and
    // 14, and the zero low byte comes first, at 8.
    EXPECT_EQ(r.bajty[15], 0x3F);
    EXPECT_EQ(r.bajty[14], 0xF0);
    EXPECT_EQ(r.bajty[8], 0x00);
}

TEST(EventRecord, ShortStringsAreCutToTheirCapacity)
{
    TRekZdarzenie r;
    r.UstawNazwaOkresu(QByteArray(50, 'x'));
    // The field is a length byte at 96 followed by up to 40 characters at 97 to 136. The 50
    // characters given are cut to 40, and the length byte holds the cut length, not the requested
    // one.
    EXPECT_EQ(r.bajty[96], 40);
    EXPECT_EQ(r.NazwaOkresu(), QByteArray(40, 'x'));
    // 96 + 1 + 40 = 137 is the first byte past the text, where the 41st character would land if
    // the cut were missing.
    EXPECT_EQ(r.bajty[137], 0) << "the gap after the string stays zero";
    r.UstawNazwaOkresu("Niezdefiniowany");
    EXPECT_EQ(r.NazwaOkresu(), QByteArray("Niezdefiniowany"));
    // The new name has 15 characters and fills 97 to 111, so 112 is the first byte that still held
    // an 'x' from the longer name. Leftovers would not show through the getter, but they would
    // make records with equal content differ byte by byte.
    EXPECT_EQ(r.bajty[96 + 1 + 15], 0) << "the rest of an overwritten string is cleared";
    r.UstawTekstZdarzenia(QByteArray(200, 'y'));
    // Same layout with a capacity of 160: length at 304, text at 305 to 464, and 465 is the first
    // byte outside.
    EXPECT_EQ(r.bajty[304], 160);
    EXPECT_EQ(r.TekstZdarzenia().size(), 160);
    EXPECT_EQ(r.bajty[465], 0);
    // a damaged length byte never reads past the field
    r.bajty[96] = 250;
    // The getter limits the stored length of 250 to the capacity of 40 instead of believing it;
    // otherwise it would return bytes of the fields that follow.
    EXPECT_EQ(r.NazwaOkresu().size(), 40);
}

TEST(EventRecord, FlagsAndDay)
{
    TRekZdarzenie r;
    r.UstawFlage1(TRekZdarzenie::F1_Jazda, true);
    // The second flag is set on top of the first, so the setter has to change its own bit and keep
    // the others. Both bits together give 0x20002.
    r.UstawFlage1(TRekZdarzenie::F1_Kraj, true);
    EXPECT_EQ(r.Flagi1(), (1u << 1) | (1u << 17));
    EXPECT_TRUE(r.Flaga1(TRekZdarzenie::F1_Jazda));
    // Passing false clears the bit; the same setter serves both directions.
    r.UstawFlage1(TRekZdarzenie::F1_Jazda, false);
    EXPECT_FALSE(r.Flaga1(TRekZdarzenie::F1_Jazda));
    // Inputs are numbered from 1, so input n is bit n - 1: 0b101 means inputs 1 and 3 are on and
    // input 2 is off.
    r.UstawWejscia(0b101);
    EXPECT_TRUE(r.Wejscie(1));
    EXPECT_FALSE(r.Wejscie(2));
    EXPECT_TRUE(r.Wejscie(3));
    // 23:59:59 belongs to its own day, 00:00:00 to the new one
    r.UstawCzas(45000.0 + 86399.0 / 86400.0);
    // The time is about 45000.99999, and the day is its whole part. Rounding to the nearest number
    // would already give 45001 and move the last second into the next day.
    EXPECT_EQ(r.Dzien(), 45000);
    r.UstawCzas(45001.0);
    EXPECT_EQ(r.Dzien(), 45001);
}
