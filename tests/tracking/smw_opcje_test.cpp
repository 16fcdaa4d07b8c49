// The tracking window's option records: SMW.bic (24 bytes) and opcjeekrsledzmapawew.bic (73
// bytes), byte-exact, with missing, short and damaged files.
#include "support/TestSupport.h"
#include "tracking/SMW_Opcje.h"

#include <QtEndian>

#include <gtest/gtest.h>

// Three passes share one temporary program folder: defaults while no SMW.bic exists, a hand-made
// record read and saved back unchanged, then a truncated one. The order matters, because the first
// read must come before anything is written.
TEST(SMWbic, DefaultsExactBytesAndShortFiles)
{
    velmo::test::TempProgramFolder dir;
    const TRekSMW d = TRekSMW::Wczytaj();
    EXPECT_EQ(d.CzasWaznosciRQ, 60);
    EXPECT_TRUE(d.CzasPracy24h);
    EXPECT_TRUE(d.LicznikKm);
    ASSERT_TRUE(d.Zapisz());
    // 60; RGB(0,8,148); white; RGB(214,0,0); white; 1; 1; 0 0
    EXPECT_EQ(dir.read(QStringLiteral("SMW.bic")),
              QByteArray::fromHex("3c000000" "00089400" "ffffff00" "d6000000" "ffffff00" "0101" "0000"));

    // Every field differs from its default, so a value that was not really read would show. The
    // first four bytes are little-endian: 0f000000 is 15.
    const QByteArray zapisany = QByteArray::fromHex("0f000000" "01020300" "04050600" "07080900"
                                                    "0a0b0c00" "0000" "abcd");
    ASSERT_TRUE(dir.write(QStringLiteral("SMW.bic"), zapisany));
    const TRekSMW r = TRekSMW::Wczytaj();
    EXPECT_EQ(r.CzasWaznosciRQ, 15);
    // Colours keep red in the low byte, so the bytes 0a 0b 0c 00 read as 0x0c0b0a.
    EXPECT_EQ(r.WybrNapis, 0x0c0b0a);
    EXPECT_FALSE(r.CzasPracy24h);
    EXPECT_FALSE(r.LicznikKm);
    ASSERT_TRUE(r.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("SMW.bic")), zapisany) << "the spare bytes as read";

    // 23 bytes is one short of the full record, the closest length that must be refused.
    ASSERT_TRUE(dir.write(QStringLiteral("SMW.bic"), zapisany.left(23)));
    EXPECT_EQ(TRekSMW::Wczytaj().Obraz(), TRekSMW{}.Obraz()) << "a short file gives the defaults";
}

TEST(OpcjeMapySMWbic, DefaultsExactBytesTheScaleTextAndLongerFiles)
{
    velmo::test::TempProgramFolder dir;
    const TRekOpcjeMapySMW d = TRekOpcjeMapySMW::Wczytaj();
    ASSERT_TRUE(d.Zapisz());
    QByteArray oczekiwane(73, '\0');
    oczekiwane[3] = oczekiwane[5] = oczekiwane[7] = 1; // vehicle data, RQ data, tachograph data
    // Byte 9 holds the text length and the characters start at byte 10, so the default scale text
    // is "8".
    oczekiwane[9] = 1;
    oczekiwane[10] = '8';
    oczekiwane[32 + 6] = oczekiwane[32 + 11] = oczekiwane[32 + 12] = 1;
    EXPECT_EQ(dir.read(QStringLiteral("opcjeekrsledzmapawew.bic")), oczekiwane);

    struct Przypadek
    {
        const char *opis;
        QString skala;
        QString poOdczycie;
    } const przypadki[] = {
            {"empty", QString(), QString()},
            {"cut to 20", QStringLiteral("123456789012345678901234"), QStringLiteral("12345678901234567890")},
            {"Polish letters one byte each", QStringLiteral("źdźbło"), QStringLiteral("źdźbło")},
    };
    for (const Przypadek &p : przypadki) {
        TRekOpcjeMapySMW o;
        o.OdSkali = p.skala;
        // These flags are set beside the text to show that even an overlong scale leaves them
        // intact.
        o.Kolumny[15] = true;
        o.Korytarze = true;
        ASSERT_TRUE(o.Zapisz());
        const TRekOpcjeMapySMW r = TRekOpcjeMapySMW::Wczytaj();
        EXPECT_EQ(r.OdSkali, p.poOdczycie) << p.opis;
        EXPECT_TRUE(r.Kolumny[15]);
        EXPECT_TRUE(r.Korytarze);
        // In the cut case o still holds 24 characters, so equal images mean the cut is made while
        // the image is built.
        EXPECT_EQ(r.Obraz(), o.Obraz()) << p.opis;
    }

    // a longer file is read without error; a damaged length byte stays inside the field
    QByteArray lang = oczekiwane + QByteArray(10, '\x01');
    // A length of 200 exceeds the 20-character field at bytes 10 to 29 and must be limited to 20.
    lang[9] = char(200);
    lang[30] = 1;
    ASSERT_TRUE(dir.write(QStringLiteral("opcjeekrsledzmapawew.bic"), lang));
    const TRekOpcjeMapySMW r = TRekOpcjeMapySMW::Wczytaj();
    EXPECT_TRUE(r.DrogiPlatne);
    EXPECT_EQ(r.OdSkali.size(), 20);
    // a short file: the defaults
    ASSERT_TRUE(dir.write(QStringLiteral("opcjeekrsledzmapawew.bic"), lang.left(72)));
    // Bytes 9 and 30 of the short file differ from the defaults, so a match proves that nothing
    // was partly loaded.
    EXPECT_EQ(TRekOpcjeMapySMW::Wczytaj().Obraz(), oczekiwane);
}
