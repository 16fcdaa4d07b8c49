// The checksums and bit fields, and the terminal menu image with its character code and the word
// wrap of the terminal's display.
#include "events/PomoceEVMenuTerminala.h"
#include "events/PomoceEVSumyKontrolne.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

// The span only points into the array and copies nothing, so the array must outlive it; the tests
// pass named arrays for that reason.
std::span<const std::uint8_t> bytesOf(const QByteArray &a)
{
    // The cast is needed because QByteArray holds char, while the checksum routines take unsigned
    // bytes.
    return {reinterpret_cast<const std::uint8_t *>(a.constData()), std::size_t(a.size())};
}

// Spaced capitals make a failed comparison print as readable pairs, such as 4A A5 00.
QByteArray hex(const QByteArray &a)
{
    return a.toHex(' ').toUpper();
}

} // namespace

TEST(Checksums, ModbusCrcDallasCrcAndBitFields)
{
    // These nine digits are the customary check input for CRC routines, and 0x4B37 is the
    // published Modbus result. The last index is inclusive, so 0 to 8 covers all nine bytes.
    const QByteArray nine("123456789");
    EXPECT_EQ(PomoceEV::CRC16(bytesOf(nine), 0, 8), 0x4B37);
    EXPECT_EQ(PomoceEV::CRC16(bytesOf(nine), 5, 4), 0xFFFF) << "an empty range";
    EXPECT_EQ(PomoceEV::CRC16({}, 0, -1), 0xFFFF);
    // Bytes 0 to 3 only. Feeding this value on with bytes 4 to 8 must equal one pass over the
    // whole, and an empty continuation must hand it back unchanged.
    const std::uint16_t head = PomoceEV::CRC16(bytesOf(nine), 0, 3);
    EXPECT_EQ(PomoceEV::CRC16Dalej(head, bytesOf(nine), 4, 8), 0x4B37) << "continued = whole";
    EXPECT_EQ(PomoceEV::CRC16Dalej(head, bytesOf(nine), 4, 3), head);
    EXPECT_EQ(PomoceEV::CRC16(bytesOf(nine), 0, 200), 0x4B37) << "a range past the bytes is cut";

    // The running value is passed by reference and starts at 0; each call folds in one byte, so
    // the order of the bytes matters.
    std::uint8_t crc = 0;
    for (std::uint8_t b : {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00})
        PomoceEV::CRC8Dallas(b, crc);
    EXPECT_EQ(crc, 0xA2) << "the eighth byte of the 1-Wire ROM code";
    PomoceEV::CRC8Dallas(0xA2, crc);
    EXPECT_EQ(crc, 0) << "a code with its CRC checks to 0";

    // The 12-bit values are not contiguous. Bits 16 to 19 are the top digit of the first value,
    // above the lowest byte, and bits 20 to 23 the top digit of the second, above the next byte.
    // In 0xA7FEDCBA that gives E with BA and F with DC; the 7 and the A are the two remaining
    // digits.
    const PomoceEV::TPolaBitowe p = PomoceEV::RozbijPolaBitowe(0x00321234u, 0xA7FEDCBAu);
    EXPECT_EQ(p.Wartosc1A, 0x234);
    EXPECT_EQ(p.Wartosc2A, 0x312);
    EXPECT_EQ(p.CzworkaA, 0x0);
    EXPECT_EQ(p.NajwyzszaA, 0x0);
    EXPECT_EQ(p.Wartosc1B, 0xEBA);
    EXPECT_EQ(p.Wartosc2B, 0xFDC);
    EXPECT_EQ(p.CzworkaB, 0x7);
    EXPECT_EQ(PomoceEV::RozbijPolaBitowe(0x9B000000u, 0).NajwyzszaA, 0x9);
    EXPECT_EQ(PomoceEV::RozbijPolaBitowe(0x9B000000u, 0).CzworkaA, 0xB);

    EXPECT_EQ(PomoceEV::NajstarszyBajt(0xA1B2C3D4u), 0xA1);
    // Bit 15 becomes the low bit of the result and bit 16 the high one. The last check sets every
    // other bit and still expects 0.
    EXPECT_EQ(PomoceEV::DwaBityFlag(1u << 15), 1);
    EXPECT_EQ(PomoceEV::DwaBityFlag(1u << 16), 2);
    EXPECT_EQ(PomoceEV::DwaBityFlag(~((1u << 15) | (1u << 16))), 0);
}

TEST(TerminalMenu, CharacterCodeAndPackedTexts)
{
    // Codes run up to 60 and so fit in six bits. Capitals share the code of their small letter,
    // and an unknown character gets the code of a space, so neither can be recovered when reading
    // back.
    EXPECT_EQ(PomoceEV::KodZnakuTerminala(' '), 0);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('1'), 1);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('a'), 10);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('u'), 30);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('w'), 31) << "w before v";
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('v'), 32);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('Z'), 35);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('0'), 36);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('!'), 37);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('\\'), 60);
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('\xB9'), 0) << "a letter with a diacritic (ą)";
    EXPECT_EQ(PomoceEV::KodZnakuTerminala('~'), 0);
    // and back: every code of the alphabet to its character, 61 to 63 as spaces
    for (char c : QByteArray(" 123456789abcdefghijklmnopqrstuwvxyz0!@#%,.<>()[]-+=/?$&^*:;\\"))
        EXPECT_EQ(PomoceEV::ZnakKoduTerminala(PomoceEV::KodZnakuTerminala(c)), c) << c;
    for (std::uint8_t kod : {61, 62, 63, 64, 255})
        EXPECT_EQ(PomoceEV::ZnakKoduTerminala(kod), ' ') << int(kod);

    struct Case
    {
        const char *name;
        QByteArray text;
        // The limit counts characters, not packed bytes.
        int max;
        QByteArray packed;
    };
    // Six bits per character, the first in the lowest bits. For "Ala" the codes 10, 21, 10 give 10
    // + 21 * 64 + 10 * 4096 = 0xA54A, stored low byte first in three bytes because 18 bits need a
    // third. With a maximum of 2 only 0x054A is left.
    const Case cases[] = {
            {"Ala", "Ala", 20, QByteArray::fromHex("4AA500")},
            {"capitals are lowered", "ALA", 20, QByteArray::fromHex("4AA500")},
            {"ą packs as a space", "\xB9", 20, QByteArray::fromHex("00")},
            {"empty", "", 20, {}},
            {"up to the zero character", QByteArray("Ala\0kot", 7), 20,
             QByteArray::fromHex("4AA500")},
            {"at most the maximum", "Ala", 2, QByteArray::fromHex("4A05")},
            {"one character", "1", 20, QByteArray::fromHex("01")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(PomoceEV::SpakujTekstTerminala(c.text, c.max)), hex(c.packed)) << c.name;
    // Twenty characters of six bits are 120 bits, which is 15 bytes. Asking for 40 does not raise
    // the limit of 20.
    EXPECT_EQ(PomoceEV::SpakujTekstTerminala(QByteArray(25, 'b')).size(), 15) << "20 of 25";
    EXPECT_EQ(PomoceEV::SpakujTekstTerminala(QByteArray(25, 'b'), 40),
              PomoceEV::SpakujTekstTerminala(QByteArray(20, 'b')));
}

TEST(TerminalMenu, ItemsByKindAndTheImage)
{
    // The distinct digits in the numbers show the byte order: identifier, parent and action all go
    // out low byte first.
    PomoceEV::TPozycjaMenuTerminala item;
    item.Id = 0x1234;
    item.Rodzic = 0x0102;
    item.Akcja = 0xA1B2C3D4u;
    item.Tekst = "Ala";

    // The leading 09 counts the whole item including itself: 1 + 2 identifier + 1 type + 2 parent
    // + 3 text.
    item.Typ = 0x31; // kind 1 with high bits that travel unchanged
    EXPECT_EQ(hex(PomoceEV::KodujPozycjeMenu(item)), "09 34 12 31 02 01 4A A5 00");
    item.Typ = 0x02;
    // Kind 2 puts the four action bytes between parent and text, which raises the length to 13.
    EXPECT_EQ(hex(PomoceEV::KodujPozycjeMenu(item)), "0D 34 12 02 02 01 D4 C3 B2 A1 4A A5 00");
    item.Typ = 0x03;
    EXPECT_EQ(PomoceEV::KodujPozycjeMenu(item).size(), 13);
    for (std::uint8_t kind : {0x04, 0x05}) {
        item.Typ = kind;
        item.Tekst = QByteArray(20, 'x');
        const QByteArray b = PomoceEV::KodujPozycjeMenu(item);
        EXPECT_EQ(b.size(), 10) << "no text for kind " << int(kind);
        EXPECT_EQ(b[0], 10);
    }
    // Only the low four bits choose the kind, so 0xF0 counts as kind 0 and yields nothing.
    for (std::uint8_t kind : {0x00, 0x06, 0x0F, 0xF0}) {
        item.Typ = kind;
        EXPECT_TRUE(PomoceEV::KodujPozycjeMenu(item).isEmpty()) << int(kind);
    }

    // one empty kind-1 item: 08 00, 06, identifier, type, parent, then the CRC of those 8 bytes
    PomoceEV::TPozycjaMenuTerminala opis;
    opis.Id = 5;
    opis.Typ = 1;
    opis.Rodzic = 0;
    // The leading length covers itself and the items but not the CRC: 2 + 6 = 8, in an image of 10
    // bytes.
    const QByteArray image = PomoceEV::ObrazMenuTerminala({opis});
    const QByteArray body = QByteArray::fromHex("0800060500010000");
    ASSERT_EQ(image.size(), 10);
    EXPECT_EQ(hex(image.left(8)), hex(body));
    const std::uint16_t crc = PomoceEV::CRC16(bytesOf(body), 0, 7);
    EXPECT_EQ(std::uint8_t(image[8]), crc & 0xFF) << "low byte first";
    EXPECT_EQ(std::uint8_t(image[9]), crc >> 8);
    EXPECT_TRUE(PomoceEV::CzyBrakMenu(image)) << "a length of 9 or less is no menu";

    // With no items the length word counts just its own two bytes, and the CRC still follows.
    const QByteArray none = PomoceEV::ObrazMenuTerminala({});
    EXPECT_EQ(hex(none.left(2)), "02 00");
    EXPECT_EQ(none.size(), 4);
    EXPECT_TRUE(PomoceEV::CzyBrakMenu(none));

    // unknown kinds are left out; the rest in list order
    PomoceEV::TPozycjaMenuTerminala unknown = opis;
    unknown.Typ = 7;
    PomoceEV::TPozycjaMenuTerminala liczba = opis;
    liczba.Typ = 4;
    liczba.Id = 6;
    const QByteArray two = PomoceEV::ObrazMenuTerminala({opis, unknown, liczba});
    ASSERT_EQ(two.size(), 2 + 6 + 10 + 2);
    // 2 + 6 + 10. The second item starts at byte 8, straight after the first, so the unknown one
    // leaves no gap.
    EXPECT_EQ(two[0], 18);
    EXPECT_EQ(two[2], 6);
    EXPECT_EQ(two[8], 10);
    EXPECT_FALSE(PomoceEV::CzyBrakMenu(two));
    // The casts keep a byte of 0x80 or more from being sign-extended and spoiling the combined
    // value.
    EXPECT_EQ(PomoceEV::CRC16(bytesOf(two), 0, 17),
              std::uint8_t(two[18]) | std::uint8_t(two[19]) << 8);
}

TEST(TerminalMenu, TheDisplayWrap)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        int max;
        // The routine returns this count, while the list it fills has always max entries, the
        // unused ones empty.
        int used;
        QList<QByteArray> lines; // the used ones
    };
    const QByteArray a20(20, 'a'), b20(20, 'b'), d24(24, 'd');
    // A line holds 20 characters. After "ccccc " 14 places are free, so 24 letters split into 14
    // and 10. After 17 letters and a space two are free: a word of three moves on, one of four is
    // split.
    const Case cases[] = {
            {"three short words make one line of 11", "Ala ma kota", 3, 1, {"ala ma kota"}},
            {"double spaces only separate", "Ala  ma  kota  ", 3, 1, {"ala ma kota"}},
            {"a 45-character word: 20, 20, 5",
             QByteArray(45, 'x'),
             3,
             3,
             {QByteArray(20, 'x'), QByteArray(20, 'x'), QByteArray(5, 'x')}},
            {"the maximum reached",
             QByteArray(45, 'x'),
             2,
             2,
             {QByteArray(20, 'x'), QByteArray(20, 'x')}},
            {"a long word split where two places are free",
             "ccccc " + d24,
             3,
             2,
             {"ccccc " + QByteArray(14, 'd'), QByteArray(10, 'd')}},
            {"but not on the third line of a screen",
             a20 + ' ' + b20 + " ccccc " + d24,
             6,
             5,
             {a20, b20, "ccccc", QByteArray(20, 'd'), QByteArray(4, 'd')}},
            {"a short word moves on whole",
             "abcdefghijklmnopq rst",
             3,
             2,
             {"abcdefghijklmnopq", "rst"}},
            {"but a longer one is split",
             "abcdefghijklmnopq rstu",
             3,
             2,
             {"abcdefghijklmnopq rs", "tu"}},
            {"line breaks and Polish letters (cp1250)",
             "Za\xBF\xF3\xB3\xE6\r\ng\xEA\x9Cl\xB9",
             3,
             1,
             {"zazolc gesla"}},
            {"nothing but blanks", "   \r\n  ", 3, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> lines;
        EXPECT_EQ(PomoceEV::PodzielNaLinieTerminala(c.text, lines, c.max), c.used);
        // Must stop the test on a mismatch, since the loop below indexes up to max.
        ASSERT_EQ(lines.size(), c.max);
        for (int i = 0; i < c.max; ++i)
            EXPECT_EQ(lines[i], i < c.lines.size() ? c.lines[i] : QByteArray()) << i;
    }
}
