// The engine-speed style classes: the record byte for byte, the defaults of a missing or short
// file, the reserved bytes kept, the classification and the edits read back.
#include "ecodriving/rpmstyle/KonfiguracjaAnalizyObr.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QtEndian>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// Only the fall-back names are set here; the record itself is left alone, so each test calls
// Wczytaj() before it looks at Rekord.
KonfiguracjaStyluObr kaoTestowa()
{
    KonfiguracjaStyluObr k;
    k.NazwyDomyslne = {QStringLiteral("Agresywny"), QStringLiteral("Dynamiczny"),
                       QStringLiteral("Spokojny"), QStringLiteral("Ekonomiczny")};
    return k;
}

// The record written by hand: thresholds, names at their offsets, the reserved bytes.
QByteArray kaoRekord(std::int32_t p1, std::int32_t p2, std::int32_t pn,
                     const std::array<QByteArray, 4> &nazwy, char zarezerwowany)
{
    // Starting from zeros matters: the bytes behind a short name stay 0, and the byte-for-byte
    // comparisons cover them too.
    QByteArray b(112, '\0');
    qToLittleEndian<std::int32_t>(p1, b.data());
    qToLittleEndian<std::int32_t>(p2, b.data() + 88);
    qToLittleEndian<std::int32_t>(pn, b.data() + 92);
    // Each name takes 21 bytes, one for the length and 20 for text: 4 + 21 = 25, 46, 67, and 67 +
    // 21 = 88, where the second threshold starts. A longer name passed in would run into the next
    // field.
    const int offsets[4] = {4, 25, 46, 67};
    for (int i = 0; i < 4; ++i) {
        b[offsets[i]] = char(nazwy[std::size_t(i)].size());
        for (int j = 0; j < nazwy[std::size_t(i)].size(); ++j)
            b[offsets[i] + 1 + j] = nazwy[std::size_t(i)][j];
    }
    // Each reserved byte gets a different value, so a shifted or cleared block shows up in a
    // comparison. Even with zarezerwowany 0 the bytes are 96 to 111, not zero.
    for (int i = 96; i < 112; ++i)
        b[i] = char(zarezerwowany + i);
    return b;
}

} // namespace

TEST(KonfiguracjaObrTest, AMissingOrShortFileGivesTheDefaultsAndTheRecordIsWrittenByteForByte)
{
    TempProgramFolder dir;
    KonfiguracjaStyluObr k = kaoTestowa();
    k.Wczytaj();
    EXPECT_EQ(k.Rekord.Prog1(), 35);
    EXPECT_EQ(k.Rekord.Prog2(), 15);
    EXPECT_EQ(k.Rekord.ProgNiski(), 35);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(k.Rekord.Nazwa(c), k.NazwyDomyslne[std::size_t(c - 1)]);

    ASSERT_TRUE(k.Zapisz());
    // A record built from defaults has zeros in its reserved bytes, so the helper's pattern is
    // overwritten before comparing.
    EXPECT_EQ(dir.read(QStringLiteral("KonfR3.bic")),
              kaoRekord(35, 15, 35, {"Agresywny", "Dynamiczny", "Spokojny", "Ekonomiczny"}, 0)
                      .replace(96, 16, QByteArray(16, '\0')));

    // one byte short: unreadable, the defaults again
    dir.write(QStringLiteral("KonfR3.bic"), kaoRekord(50, 20, 10, {"a", "b", "c", "d"}, 1).left(111));
    // The 111 bytes still hold 50 and "c" complete, yet neither is taken: a short file is rejected
    // as a whole.
    k.Wczytaj();
    EXPECT_EQ(k.Rekord.Prog1(), 35);
    EXPECT_EQ(k.Rekord.Nazwa(3), QStringLiteral("Spokojny"));
}

TEST(KonfiguracjaObrTest, AStoredRecordIsReadAndWrittenBackWithItsReservedBytes)
{
    TempProgramFolder dir;
    // class 3's name at 46 and class 4's at 67; a Polish letter in code page 1250
    const QByteArray plik = kaoRekord(40, 20, 30, {"Ostry", "\xAF" "wawy", "Zwykly", "Oszczedny"}, 7);
    dir.write(QStringLiteral("KonfR3.bic"), plik);
    KonfiguracjaStyluObr k = kaoTestowa();
    k.Wczytaj();
    EXPECT_EQ(k.Rekord.Prog1(), 40);
    EXPECT_EQ(k.Rekord.ProgNiski(), 30);
    // The stored length counts bytes in the code page: 0xAF is the single byte for Ż, so this name
    // has length 5.
    EXPECT_EQ(k.Rekord.Nazwa(2), QString::fromUtf8("Żwawy"));
    EXPECT_EQ(k.Rekord.Nazwa(3), QStringLiteral("Zwykly"));
    EXPECT_EQ(k.Rekord.Nazwa(4), QStringLiteral("Oszczedny"));
    ASSERT_TRUE(k.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("KonfR3.bic")), plik);
}

TEST(KonfiguracjaObrTest, SharesAreClassifiedHighFirstThenLow)
{
    TempProgramFolder dir;
    KonfiguracjaStyluObr k = kaoTestowa();
    // No file was written, so the table below rests on the default thresholds 35, 15 and 35.
    k.Wczytaj();
    struct Przypadek
    {
        double niski, wysoki;
        int klasa;
        const char *nazwa;
    };
    // The pairs sit on the limits, which are inclusive. A low share of 50 with a high share of 34
    // is class 2, since the high share is tested first; 14.9 is not rounded up to 15, so the low
    // share decides there.
    const Przypadek przypadki[] = {
            {0, 35, 1, "Agresywny"},  {50, 34, 2, "Dynamiczny"}, {50, 15, 2, "Dynamiczny"},
            {34, 10, 4, "Ekonomiczny"}, {35, 10, 3, "Spokojny"},  {100, 14.9, 3, "Spokojny"},
    };
    for (const Przypadek &p : przypadki) {
        const auto c = k.Klasyfikuj(p.niski, p.wysoki);
        EXPECT_EQ(c.Klasa, p.klasa) << p.niski << " " << p.wysoki;
        EXPECT_EQ(c.Nazwa, QString::fromLatin1(p.nazwa)) << p.niski << " " << p.wysoki;
    }
}

TEST(KonfiguracjaObrTest, TheEditsAreTakenWithNamesCutAndUnreadableThresholdsReplaced)
{
    TempProgramFolder dir;
    KonfiguracjaStyluObr k = kaoTestowa();
    k.Wczytaj();
    velmo::OptionForm f;
    k.Pokaz(f);
    EXPECT_EQ(f.tekst(QStringLiteral("eWar1")), QStringLiteral("35"));
    EXPECT_EQ(f.tekst(QStringLiteral("eWar3S")), QStringLiteral("Spokojny"));
    EXPECT_EQ(f.tekst(QStringLiteral("eWar4S")), QStringLiteral("Ekonomiczny"));

    // The fall-backs 33, 10 and 33 differ from the defaults 35, 15 and 35, so the test can tell
    // them apart. "1a" gives 10, not its leading 1, and an empty edit counts as unreadable.
    f.teksty[QStringLiteral("eWar1")] = QStringLiteral("x");
    f.teksty[QStringLiteral("eWar2")] = QStringLiteral("1a");
    f.teksty[QStringLiteral("eWar3")] = QString();
    f.teksty[QStringLiteral("eWar2S")] = QStringLiteral("Bardzo dynamiczny styl jazdy");
    k.Pobierz(f);
    EXPECT_EQ(k.Rekord.Prog1(), 33);
    EXPECT_EQ(k.Rekord.Prog2(), 10);
    EXPECT_EQ(k.Rekord.ProgNiski(), 33);
    // Cut to the 20 characters that the name field holds.
    EXPECT_EQ(k.Rekord.Nazwa(2), QStringLiteral("Bardzo dynamiczny st"));
}

TEST(KonfiguracjaObrTest, AFailedSaveKeepsThePreviousFile)
{
    TempProgramFolder dir;
    KonfiguracjaStyluObr k = kaoTestowa();
    k.Wczytaj();
    ASSERT_TRUE(k.Zapisz());
    const QByteArray przed = dir.read(QStringLiteral("KonfR3.bic"));
    // The changed threshold makes the new record differ from the stored one, so an overwritten
    // file could not pass as the old one.
    k.Rekord.UstawProg1(60);
    QString blad;
    {
        // a full disk: no file may grow past 50 bytes
        velmo::test::ScopedFileSizeLimit pelnyDysk(50);
        // Without a working limit the save could succeed and the check below would say nothing
        // about a full disk; 50 bytes is less than the 112 of a record.
        ASSERT_TRUE(pelnyDysk.active());
        EXPECT_FALSE(k.Zapisz(&blad));
    }
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("KonfR3.bic")), przed);
}
