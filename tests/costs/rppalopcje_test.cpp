// The cost report's options record "RpPalOpcje.bin": its 60 bytes, the defaults of a missing or
// short file, and a save that fails halfway leaving the previous file whole.
#include "costs/RpPalOpcje.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using velmo::test::TempProgramFolder;

// Differs from the defaults in all three colours and numbers and in flags of each group, so a
// field that is skipped or wrongly reset shows up in a comparison.
TRekRpPalOpcje rpoInne()
{
    TRekRpPalOpcje o;
    o.WyrDni = {true, false, true, false, false, false, true};
    o.KolorWyr = 0x123456;
    o.WyrP = true;
    o.WyrP1[4] = true;
    o.WyrP2[0] = true;
    o.KolorPary = 0x00AA00;
    o.WyrPSwieta = true;
    o.KolorSwieta = 0x00FFEE;
    o.KolZuzCan = false;
    o.KolTankSys = false;
    o.PodsPojKosztUsl = false;
    o.PodsAllKoszt = false;
    o.MinCzasPowTank = 95;
    // A negative number checks the sign: -3 is stored as fd ff ff ff.
    o.MaxLPowTank = -3;
    o.PrcWyr = 15;
    return o;
}

} // namespace

TEST(RpPalOpcje, TheRecordIsSixtyLittleEndianBytesAndReadsBack)
{
    TempProgramFolder dir;
    const TRekRpPalOpcje domyslne;
    // the defaults written by hand at their offsets
    QByteArray oczekiwane(60, '\0');
    oczekiwane[8] = char(255);                                // red
    // The colour starts at byte 28, low byte first. 32768 is 0x8000, so byte 28 stays zero and
    // byte 29 holds 0x80.
    oczekiwane[29] = char(0x80);                              // 32768, green
    oczekiwane[36] = char(0xFF), oczekiwane[37] = char(0xFF); // 65535, yellow
    for (int i = 40; i <= 45; ++i)
        oczekiwane[i] = 1;
    oczekiwane[48] = char(180);
    oczekiwane[52] = 10;
    EXPECT_EQ(domyslne.Bajty(), oczekiwane);

    const TRekRpPalOpcje o = rpoInne();
    const QByteArray b = o.Bajty();
    ASSERT_EQ(b.size(), 60);
    // Seven day flags, then one zero byte that brings the colour to offset 8.
    EXPECT_EQ(b.mid(0, 8), QByteArray::fromHex("0100010000000100"));
    EXPECT_EQ(b.mid(8, 4), QByteArray::fromHex("56341200"));
    // Byte 12 is WyrP, 13 to 19 are WyrP1 and 20 to 26 are WyrP2. WyrP1[4] therefore lands at 17
    // and WyrP2[0] at 20, and byte 27 is filler.
    EXPECT_EQ(b.mid(12, 16), QByteArray::fromHex("01000000000100000100000000000000"));
    EXPECT_EQ(b.mid(52, 4), QByteArray::fromHex("fdffffff"));
    ASSERT_TRUE(o.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("RpPalOpcje.bin")), b);
    TRekRpPalOpcje wczytane;
    EXPECT_TRUE(wczytane.Wczytaj());
    EXPECT_EQ(wczytane, o);
}

TEST(RpPalOpcje, AMissingOrShortFileGivesTheDefaults)
{
    const struct
    {
        const char *opis;
        bool plik;
        // 59 is the longest length that is still too short, one byte below the full record.
        int dlugosc;
    } przypadki[] = {{"missing", false, 0}, {"empty", true, 0}, {"59 bytes", true, 59}};
    for (const auto &p : przypadki) {
        TempProgramFolder dir;
        if (p.plik) {
            ASSERT_TRUE(
                    dir.write(QStringLiteral("RpPalOpcje.bin"), rpoInne().Bajty().left(p.dlugosc)));
        }
        // Filled with other values first, so the defaults found afterwards can only come from the
        // failed load.
        TRekRpPalOpcje o = rpoInne();
        EXPECT_FALSE(o.Wczytaj()) << p.opis;
        EXPECT_EQ(o, TRekRpPalOpcje{}) << p.opis;
    }
}

TEST(RpPalOpcje, AFailedSaveKeepsThePreviousFileWhole)
{
    TempProgramFolder dir;
    const TRekRpPalOpcje stare;
    ASSERT_TRUE(stare.Zapisz());
    const QByteArray staryPlik = dir.read(QStringLiteral("RpPalOpcje.bin"));
    // The limits stop the write before its first byte, in the middle and just before its last
    // byte.
    for (const rlim_t limit : {rlim_t(0), rlim_t(20), rlim_t(59)}) {
        // Starts as true, so only a save that really reports failure passes the check.
        bool zapisany = true;
        QString blad;
        {
            velmo::test::ScopedFileSizeLimit ograniczenie(limit);
            ASSERT_TRUE(ograniczenie.active());
            zapisany = rpoInne().Zapisz(&blad);
        }
        EXPECT_FALSE(zapisany) << limit;
        EXPECT_FALSE(blad.isEmpty()) << limit;
        EXPECT_EQ(dir.read(QStringLiteral("RpPalOpcje.bin")), staryPlik) << limit;
        // The pattern would also match a temporary file with the same beginning of its name left
        // beside the real one.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("RpPalOpcje*")}, QDir::Files),
                  QStringList{QStringLiteral("RpPalOpcje.bin")})
                << limit;
    }
    TRekRpPalOpcje o;
    EXPECT_TRUE(o.Wczytaj());
    EXPECT_EQ(o, stare);
}
