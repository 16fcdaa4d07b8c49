// Tachograph and impact texts: the packed state word both ways, the card download errors, the
// dialogue's small pieces, the remaining times of a driver's raw record, the impact texts.
#include "events/PomoceEVTacho.h"

#include <gtest/gtest.h>

namespace {

using S = PomoceEV::TStanSlotuTacho;

// Bit 24 says that the word carries a state at all. Without it both slots read as {2, 5, 8},
// whatever the other bits hold.
constexpr std::uint32_t kValid = 1u << 24;

// A raw record of driver 20001 in vehicle 100001 with the given time, card and hex text.
PomoceEV::TRekDaneTacho3 record(TDateTime time, const QByteArray &card, const QByteArray &hex)
{
    // The layout by offset: driver at 0, vehicle at 4, time at 8, card length at 16 with its
    // characters from 17, hex length at 33 with its characters from 34. The copies check no
    // bounds, so a card may have at most 16 characters before it runs into the hex length.
    PomoceEV::TRekDaneTacho3 r;
    r.zapisz(0, std::int32_t(20001));
    r.zapisz(4, std::int32_t(100001));
    r.zapisz(8, time);
    r.bajty[16] = std::uint8_t(card.size());
    std::copy(card.begin(), card.end(), r.bajty.begin() + 17);
    r.bajty[33] = std::uint8_t(hex.size());
    std::copy(hex.begin(), hex.end(), r.bajty.begin() + 34);
    return r;
}

} // namespace

TEST(TachographTexts, TheStateWordOfTwoSlots)
{
    struct Case
    {
        const char *name;
        std::uint32_t word;
        int slot;
        // In the order card, activity, time band.
        S state;
        const char *text;
    };
    // Slot 1 has its byte in bits 0 to 7 and its activity in bits 16 to 18; slot 2 uses bits 8 to
    // 15 and 19 to 21. In a slot byte 0x10 means a card is in, 0x20 another card, and the low four
    // bits are the band: 0x13 is a card with band 3. Activity 5 and band 8 add no words to the
    // text.
    const Case cases[] = {
            {"without bit 24", 0x00FFFFFFu, 1, {2, 5, 8}, "- "},
            {"without bit 24, slot 2", 0x00FFFFFFu, 2, {2, 5, 8}, "- "},
            {"another slot", kValid | 0x13u, 3, {2, 5, 8}, "- "},
            {"slot byte 13 with driving",
             kValid | 0x13u | (3u << 16),
             1,
             {1, 3, 3},
             "Karta w slocie Jazda  <9h "},
            {"no card, rest, short", kValid, 1, {0, 0, 0}, "Brak karty Odpoczynek  Krótko "},
            {"bit 5 alone means another card",
             kValid | 0x20u | (1u << 16),
             1,
             {2, 1, 0},
             "- Dyspozycyjność  Krótko "},
            {"activities 4 and 5 fold to 4",
             kValid | 0x16u | (5u << 16),
             1,
             {1, 4, 6},
             "Karta w slocie Inne  >16h "},
            {"activities 6 and 7 fold to 5, bands 7..13 to 7",
             kValid | 0x1Du | (6u << 16),
             1,
             {1, 5, 7},
             "Karta w slocie  Inne "},
            {"bands 14 and 15 fold to 8",
             kValid | 0x1Eu | (2u << 16),
             1,
             {1, 2, 8},
             "Karta w slocie Praca "},
            {"slot 2 in its own bits",
             kValid | 0x1200u | (3u << 19) | 0x15u,
             2,
             {1, 3, 2},
             "Karta w slocie Jazda  >4.5h "},
            {"slot 2 with bit 13", kValid | 0x2400u | (7u << 19), 2, {2, 5, 4}, "-  >9h "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PomoceEV::StanTachografuKierowcy(c.word, c.slot), c.state);
        EXPECT_EQ(PomoceEV::OpisStanuTachografu(c.word, c.slot), QString::fromUtf8(c.text));
    }

    // packing: slot 2 first; out-of-range values to their "other" codes
    const std::uint32_t w = PomoceEV::SpakujStanTachografu(S{0, 0, 0}, S{1, 3, 3});
    // Slot 1 packs to 0xD3, which is 0xC0 plus 0x10 for the card and band 3; the empty slot 2 is a
    // bare 0xC0. Reading ignores these extra bits.
    EXPECT_EQ(w, 0x81C0C0D3u | (3u << 16));
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PomoceEV::StanTachografuKierowcy(w, 1), (S{1, 3, 3}));
    EXPECT_EQ(PomoceEV::StanTachografuKierowcy(w, 2), (S{0, 0, 0}));
    const std::uint32_t other = PomoceEV::SpakujStanTachografu(S{9, 6, 8}, S{3, 5, 12});
    EXPECT_EQ(other & 0xFFu, 0xEFu) << "card 2, band 15";
    EXPECT_EQ((other >> 8) & 0xFFu, 0xEFu) << "card 2, band 15";
    EXPECT_EQ((other >> 16) & 7u, 7u);
    EXPECT_EQ((other >> 19) & 7u, 7u);
    // The way back does not restore 9 and 6: card 9 was packed as 2 and activity 6 as 7, which
    // reads as 5.
    EXPECT_EQ(PomoceEV::StanTachografuKierowcy(other, 2), (S{2, 5, 8}));
}

TEST(TachographTexts, CardDownloadAndDialoguePieces)
{
    EXPECT_EQ(PomoceEV::TekstBleduPobraniaKarty(1), QStringLiteral("Brak danych do pobrania"));
    EXPECT_EQ(PomoceEV::TekstBleduPobraniaKarty(5),
              QString::fromUtf8("Brak inicjalizacji komunikacji z kartą"));
    EXPECT_EQ(PomoceEV::TekstBleduPobraniaKarty(12),
              QString::fromUtf8("Błąd komunikacji tacho<->karta"));
    EXPECT_EQ(PomoceEV::TekstBleduPobraniaKarty(16), QStringLiteral("GLOBAL TIMEOUT"));
    // Codes outside 1 to 16 have no text and come back as the plain number, negative ones
    // included.
    EXPECT_EQ(PomoceEV::TekstBleduPobraniaKarty(0), QStringLiteral("0"));
    EXPECT_EQ(PomoceEV::TekstBleduPobraniaKarty(17), QStringLiteral("17"));
    EXPECT_EQ(PomoceEV::TekstBleduPobraniaKarty(-3), QStringLiteral("-3"));

    EXPECT_EQ(PomoceEV::OsiemBajtowZnacznika(), QByteArray::fromHex("00000000FFFFFFFF"));
    // 1970-01-02 00:00 and 1970-01-01 00:00:01.6 (rounded up)
    const TDateTime day2 = 25570, second2 = 25569 + 1.6 / 86400;
    // The flag selects the byte order: 86400 is 0x00015180, sent as 80 51 01 00 when true and as
    // 00 01 51 80 when false. The start comes first, then the end.
    EXPECT_EQ(PomoceEV::OkresUnixNaBajty(true, day2, second2),
              QByteArray::fromHex("8051010002000000"));
    EXPECT_EQ(PomoceEV::OkresUnixNaBajty(false, day2, second2),
              QByteArray::fromHex("0001518000000002"));

    TRekSterowanieDDD r;
    PomoceEV::ZapiszTekstWRekordzie(QByteArray("\x01\xFC\x02\x10", 4), r);
    EXPECT_EQ(PomoceEV::CzytajTekstZRekordu(r), QByteArray("\x01\xFC\x02\x10", 4));
    EXPECT_EQ(r.IL(), 4);
    // The answer is recognised by 0xFC in the second byte, and its value is bit 0x10 of the
    // fourth. 0xEF has every bit but that one and gives 0; 255 stands for no such answer.
    EXPECT_EQ(PomoceEV::BitOdpowiedziFC(PomoceEV::CzytajTekstZRekordu(r)), 1);
    EXPECT_EQ(PomoceEV::BitOdpowiedziFC(QByteArray("\x01\xFC\x02\xEF", 4)), 0);
    EXPECT_EQ(PomoceEV::BitOdpowiedziFC(QByteArray("\x01\xFC\x02", 3)), 255) << "too short";
    EXPECT_EQ(PomoceEV::BitOdpowiedziFC(QByteArray("\x01\xFD\x02\x10", 4)), 255);

    bool bit = false;
    // The return value tells whether the record holds this answer, and the argument carries the
    // bit. The record still holds the FC text here, so it is refused.
    EXPECT_FALSE(PomoceEV::BitOdpowiedziF1(r, bit));
    // The bytes are set directly, past the text routine. 0xF1 at 29 and 3 at 31 identify the
    // answer; the bit is the lowest one of byte 34.
    r.bajty[29] = 0xF1;
    r.bajty[31] = 3;
    r.bajty[34] = 0x03;
    EXPECT_TRUE(PomoceEV::BitOdpowiedziF1(r, bit));
    EXPECT_TRUE(bit);
    // Still a valid answer, but with the lowest bit clear, so true is returned and the bit becomes
    // false.
    r.bajty[34] = 0x02;
    EXPECT_TRUE(PomoceEV::BitOdpowiedziF1(r, bit));
    EXPECT_FALSE(bit);
    r.bajty[31] = 4;
    EXPECT_FALSE(PomoceEV::BitOdpowiedziF1(r, bit));
}

TEST(TachographTexts, RemainingTimesOfFreshAndOldData)
{
    // byte 0 the item, then the 27 value bytes: 16-bit values low byte first
    QByteArray hex = "4E"   // 0: item 78
                     "0701" // 1: 263 minutes of driving left
                     "FFFF" // 3: not reported
                     "3C00" // 5: 60 minutes
                     "FFFF"
                     "FFFF"
                     "FFFF"
                     "0000" // 13: none left
                     "G101" // 15: a pair that is not hex reads as 0: 0x0100
                     "FFFF"
                     "FFFF"
                     "FFFF"
                     "FFFF"
                     "02"  // 25: a number
                     "FF"  // 26: not reported
                     "09"; // 27: hours
    const TDateTime now = 46091.5;
    // 0701 is read as 0x0107 = 263 minutes, or 4h 23m. A value of all F is left out, while 0000 is
    // a real value and prints as 0h 0m. In G101 only the bad pair turns to 0, leaving 0x0100 = 256
    // minutes, or 4h 16m.
    const QStringList fresh = {
            QStringLiteral("Karta kierowcy;PL00000000012345;"),
            QString::fromUtf8("Pozostały czas jazdy;4h 23m;"),
            QString::fromUtf8("Pozostały tygodniowy czas jazdy;1h 0m;"),
            QString::fromUtf8("Pozostały czas jazdy w okresie dwóch tygodni;0h 0m;"),
            QString::fromUtf8("Pozostały czas do następnej przerwy lub odpoczynku;4h 16m;"),
            QString::fromUtf8("Liczba wykorzystanych skróconych dziennych okresów odpoczynku;2;"),
            QString::fromUtf8("Maksymalny dzienny czas jazdy;9h;"),
    };
    struct Case
    {
        const char *name;
        double minutesOld;
        QByteArray card;
        QStringList lines;
    };
    // The times are shown only while the record is less than an hour old; the limit itself is
    // already too old. The card line does not depend on the age, only on there being a card
    // number.
    const Case cases[] = {
            {"59 minutes old", 59, "PL00000000012345", fresh},
            {"61 minutes old: the card line only", 61, "PL00000000012345", {fresh[0]}},
            {"exactly an hour old", 60, "PL00000000012345", {fresh[0]}},
            {"no card", 5, "", fresh.mid(1)},
            {"no card and old", 61, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        PomoceEV::PozostaleCzasyKierowcy(record(now - c.minutesOld / 1440, c.card, hex), lines,
                                         now);
        EXPECT_EQ(lines, c.lines);
    }

    // a text that ends early: the missing pairs read as 0 and are shown
    QStringList shortText;
    PomoceEV::PozostaleCzasyKierowcy(record(now, "", "4E"), shortText, now);
    // Twelve 16-bit values and three single bytes. As missing pairs read as 0 and not as FF, none
    // of them is left out. The check stops the test before index 14 is used.
    ASSERT_EQ(shortText.size(), 15);
    EXPECT_EQ(shortText[0], QString::fromUtf8("Pozostały czas jazdy;0h 0m;"));
    EXPECT_EQ(shortText[14], QString::fromUtf8("Maksymalny dzienny czas jazdy;0h;"));

    const PomoceEV::TRekDaneTacho3 r = record(now, "PL1", hex);
    EXPECT_EQ(r.IdKierowcy(), 20001);
    EXPECT_EQ(r.SN(), 100001);
    EXPECT_EQ(r.NumerKarty(), "PL1");
    EXPECT_EQ(r.TekstHex(), hex);
    // Going through the raw 104 bytes and back must give an equal record.
    EXPECT_EQ(PomoceEV::TRekDaneTacho3::zBajtow(
                      QByteArray(reinterpret_cast<const char *>(r.bajty.data()), 104)),
              r);
}

TEST(TachographTexts, Impacts)
{
    // One unit is 0.016 G and the sign is dropped: 100 * 0.016 = 1.60.
    EXPECT_EQ(PomoceEV::TekstPrzeciazenia(-100), QStringLiteral("1.60G"));
    EXPECT_EQ(PomoceEV::TekstPrzeciazenia(5), QStringLiteral("0.08G"));
    EXPECT_EQ(PomoceEV::TekstPrzeciazenia(0), QStringLiteral("0.00G"));
    EXPECT_EQ(PomoceEV::TekstPrzeciazenia(1000), QStringLiteral("16.00G"));

    struct Case
    {
        int classes, along, across, direction;
        const char *text;
    };
    // Classes packs two 2-bit values: 14 is binary 1110, so the class along is 2 and the class
    // across 3. Direction 1 picks the value along and 2 the one across, and the sign chooses front
    // or back, right or left. Class 0 or any direction but these two gives an empty text.
    const Case cases[] = {
            {14, 30, -40, 1, "Przód: średnie(0.48G)"},
            {14, 30, -40, 2, "Lewo: silne(0.64G)"},
            {14, -30, 40, 1, "Tył: średnie(0.48G)"},
            {14, -30, 40, 2, "Prawo: silne(0.64G)"},
            {1, 5, 0, 1, "Przód: słabe(0.08G)"},
            {1, 5, 0, 2, ""}, // class 0 across
            {0, 5, 5, 1, ""},
            {15, 5, 5, 3, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PomoceEV::OpisPrzeciazenia(c.classes, c.along, c.across, c.direction),
                  QString::fromUtf8(c.text))
                << c.classes << " " << c.direction;
}
