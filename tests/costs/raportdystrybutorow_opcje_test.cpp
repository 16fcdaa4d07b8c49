// The fuel dispenser report's options record "evrpdystopcje.bin": its 68 bytes, the defaults of a
// missing or short file, the price as typed, the weekday highlight, and a failed save.
#include "costs/RaportDystrybutorowOpcje.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using velmo::test::TempProgramFolder;

// Differs from the defaults in the highlighted days, Monday's colour, the price and the odometer
// switch, so a record reset to its defaults cannot be mistaken for this one.
TRekEVRpDystOpcje rdoInne()
{
    TRekEVRpDystOpcje o;
    o.WyrDni = {true, false, false, false, false, true, true};
    o.KoloryDni[0] = 0x123456;
    o.Cena = 615;
    o.LKMSystem = false;
    return o;
}

} // namespace

// Seven weekdays take 8 bytes each, a flag and then a colour, which makes 56; three 4-byte numbers
// follow, giving 68.
TEST(RaportDystrybutorowOpcje, TheRecordIsSixtyEightLittleEndianBytesAndReadsBack)
{
    TempProgramFolder dir;
    const QByteArray d = TRekEVRpDystOpcje{}.Bajty();
    ASSERT_EQ(d.size(), 68);
    // Monday RGB(30,144,255) and Sunday RGB(255,0,0) at their offsets, nothing highlighted
    EXPECT_EQ(d.mid(0, 8), QByteArray::fromHex("000000001e90ff00"));
    EXPECT_EQ(d.mid(48, 8), QByteArray::fromHex("00000000ff000000"));
    EXPECT_EQ(d.mid(56, 12), QByteArray::fromHex("4b020000a086010001000000")); // 587, 100000, on

    const TRekEVRpDystOpcje o = rdoInne();
    // The flag 1 comes first, then 0x123456 with its lowest byte in front: 56 34 12 00.
    EXPECT_EQ(o.Bajty().mid(0, 8), QByteArray::fromHex("0100000056341200"));
    // Byte 64 begins the last number, the odometer switch, here off.
    EXPECT_EQ(o.Bajty()[64], 0);
    ASSERT_TRUE(o.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("evrpdystopcje.bin")), o.Bajty());
    TRekEVRpDystOpcje wczytane;
    EXPECT_TRUE(wczytane.Wczytaj());
    EXPECT_EQ(wczytane, o);
}

TEST(RaportDystrybutorowOpcje, AMissingOrShortFileGivesTheDefaults)
{
    // -1 stands for no file, 0 for an empty one and 67 for one byte too few.
    for (const int dlugosc : {-1, 0, 67}) {
        TempProgramFolder dir;
        if (dlugosc >= 0) {
            ASSERT_TRUE(dir.write(QStringLiteral("evrpdystopcje.bin"),
                                  rdoInne().Bajty().left(dlugosc)));
        }
        // Starts from other values, so the check proves that a failed read sets the defaults and
        // does not just leave the record alone.
        TRekEVRpDystOpcje o = rdoInne();
        EXPECT_FALSE(o.Wczytaj()) << dlugosc;
        EXPECT_EQ(o, TRekEVRpDystOpcje{}) << dlugosc;
    }
}

// Both decimal signs are accepted and other text gives 0. Exact halves go to the even neighbour:
// 612.5 becomes 612 and 637.5 becomes 638.
TEST(RaportDystrybutorowOpcje, ThePriceAsTypedAndShown)
{
    const struct
    {
        const char16_t *tekst;
        std::int32_t cena;
    } przypadki[] = {{u"6,15", 615}, {u"6.15", 615}, {u"5.87", 587}, {u"abc", 0},
                     {u"", 0},       {u"4", 400},    {u"6,125", 612}, {u"6,375", 638}};
    for (const auto &p : przypadki)
        EXPECT_EQ(TRekEVRpDystOpcje::CenaZTekstu(QString::fromUtf16(p.tekst)), p.cena)
                << QString::fromUtf16(p.tekst).toStdString();
    EXPECT_EQ(TRekEVRpDystOpcje::TekstCeny(615), QStringLiteral("6.15"));
    EXPECT_EQ(TRekEVRpDystOpcje::TekstCeny(0), QStringLiteral("0.00"));

    TRekEVRpDystOpcje o;
    o.Cena = 0; // letters typed: every cost 0
    EXPECT_EQ(o.Koszt(15), 0);
    o.Cena = 587;
    EXPECT_EQ(o.Koszt(15), 880); // 15 * 587 / 10 = 880.5, truncated
}

TEST(RaportDystrybutorowOpcje, OnlyAHighlightedWeekdayGivesItsColour)
{
    TRekEVRpDystOpcje o;
    const double niedziela = 46145.5; // 2026-05-03 12:00, a Sunday
    // Weekdays count from Monday at 0 to Sunday at 6, and the day after Sunday wraps to 0.
    EXPECT_EQ(TRekEVRpDystOpcje::DzienTygodnia(niedziela), 6);
    EXPECT_EQ(TRekEVRpDystOpcje::DzienTygodnia(niedziela + 1), 0);
    // -1 means no colour of its own. 0 could not serve for that, since it is a valid colour,
    // black.
    EXPECT_EQ(o.KolorDnia(niedziela), -1);
    o.WyrDni[6] = true;
    EXPECT_EQ(o.KolorDnia(niedziela), velmo::kolorRGB(255, 0, 0));
    EXPECT_EQ(o.KolorDnia(niedziela - 1), -1);
}

TEST(RaportDystrybutorowOpcje, AFailedSaveKeepsThePreviousFileWhole)
{
    TempProgramFolder dir;
    const TRekEVRpDystOpcje stare;
    ASSERT_TRUE(stare.Zapisz());
    const QByteArray staryPlik = dir.read(QStringLiteral("evrpdystopcje.bin"));
    QString blad;
    bool zapisany = true;
    {
        // The limit lets 30 of the 68 bytes through, so the write breaks off partway. A save
        // straight into the old file would leave it damaged, which the last comparison would show.
        velmo::test::ScopedFileSizeLimit ograniczenie(30);
        ASSERT_TRUE(ograniczenie.active());
        // The result is kept and checked after the block, once the limit is lifted.
        zapisany = rdoInne().Zapisz(&blad);
    }
    EXPECT_FALSE(zapisany);
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("evrpdystopcje.bin")), staryPlik);
}
