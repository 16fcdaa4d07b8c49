// The company-card model: the authentication script's answers (deterministic, the seed's own),
// the status words of commands out of place, and the files behind READ BINARY.
#include "fleetsim/CompanyCard.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace fleetsim;

namespace {

// Sends raw command bytes to the card model and checks the answers, each being data followed by a
// two-byte status word, high byte first; an answer too short for one reads as 0. The card
// remembers the selected application and file, the key and the last challenge, so the order of
// commands decides the result. The tests replay the whole authentication script on cards of two
// seeds, run short command sequences on fresh cards, and compare answers with the files
// themselves.
std::uint16_t sw(const CardBytes &a)
{
    return a.size() < 2 ? 0 : std::uint16_t((a[a.size() - 2] << 8) | a.back());
}

// Selects a file by its identifier, high byte first: 0x1234 goes out as 12 34 after a length of 2.
CardBytes selectId(std::uint16_t id)
{
    return {0x00, 0xA4, 0x02, 0x0C, 0x02, std::uint8_t(id >> 8), std::uint8_t(id)};
}

// The length byte is fixed at 6, so it agrees with the data only while kApplicationName has six
// bytes.
CardBytes selectApplication()
{
    CardBytes c{0x00, 0xA4, 0x04, 0x0C, 0x06};
    c.insert(c.end(), CompanyCard::kApplicationName.begin(), CompanyCard::kApplicationName.end());
    return c;
}

// The length 0x0A covers the tag 0x83, its own length 8 and the eight bytes of the key reference:
// 1 + 1 + 8 = 10.
const CardBytes kKey{0x00, 0x22, 0xC1, 0xB6, 0x0A, 0x83, 0x08, 1, 2, 3, 4, 5, 6, 7, 8};
// No data follows; the last byte is the number of challenge bytes asked for.
const CardBytes kChallenge{0x00, 0x84, 0x00, 0x00, 0x08};

// Filler of the right length, 0x80 = 128 bytes after the five-byte header. The card answers it
// with SwOk once key and challenge are in place.
CardBytes externalAuthenticate()
{
    CardBytes c{0x00, 0x82, 0x00, 0x00, 0x80};
    c.resize(5 + 128, 0x5A);
    return c;
}

// Sixteen data bytes, the given one and fifteen of 0x33, then 0x80 for the 128 bytes expected
// back. The resize must come before that last byte is added. Varying the first byte gives a
// different input to sign.
CardBytes internalAuthenticate(std::uint8_t first)
{
    CardBytes c{0x00, 0x88, 0x00, 0x00, 0x10, first};
    c.resize(5 + 16, 0x33);
    c.push_back(0x80);
    return c;
}

} // namespace

TEST(CompanyCard, TheScriptPassesOnlyWithTheExpectedCard)
{
    EXPECT_EQ(CompanyCard::atr(), (CardBytes{0x3B, 0x80, 0x80, 0x01, 0x01}));

    const AuthenticationScript script;
    ASSERT_GE(script.size(), 8u);
    // the answers' sizes: data and the two status bytes, never beyond what a reader returns
    const std::size_t dataSizes[] = {0, 25, 0, 0, 194, 0, 194, 0, 128, 8, 0};
    // Stops the test before the loop could index past the table when the script gains a step.
    ASSERT_EQ(script.size(), std::size(dataSizes));

    // Both cards get every command in step, since a later answer depends on the earlier ones.
    CompanyCard same(CompanyCard::kDemoSeed), other(CompanyCard::kDemoSeed + 1);
    // The script's size stands for no mismatch yet, so only the first differing step is recorded.
    std::size_t firstMismatch = script.size();
    for (std::size_t i = 0; i < script.size(); ++i) {
        const CardBytes a = same.answer(script.command(i));
        EXPECT_EQ(sw(a), CompanyCard::SwOk) << i;
        EXPECT_EQ(a.size(), dataSizes[i] + 2) << i;
        EXPECT_LE(a.size(), 261u) << i;
        EXPECT_TRUE(script.expected(i, a)) << i;
        EXPECT_EQ(script.expectedAnswer(i), a) << i;
        const CardBytes b = other.answer(script.command(i));
        EXPECT_EQ(sw(b), CompanyCard::SwOk) << "another card runs the script too " << i;
        if (!script.expected(i, b) && firstMismatch == script.size())
            firstMismatch = i;
    }
    // Step 0 returns only a status word, the same from both cards. Step 1 returns 25 bytes of a
    // file that depends on the seed.
    EXPECT_EQ(firstMismatch, 1u) << "its first file read gives it away";
    // The index is one past the last step, so even a plain 90 00 must be refused.
    EXPECT_FALSE(script.expected(script.size(), {0x90, 0x00})) << "no step past the script";
    EXPECT_FALSE(script.expected(0, {})) << "an empty answer";

    // the challenge and the signature are the other card's own, not just its files
    const AuthenticationScript otherScript(CompanyCard::kDemoSeed + 1);
    // Step 8 is the 128-byte signature and step 9 the 8-byte challenge, as the sizes above show.
    for (std::size_t step : {8u, 9u})
        EXPECT_NE(script.expectedAnswer(step), otherScript.expectedAnswer(step)) << step;

    // a reset starts the card afresh: the same answers again
    same.reset();
    for (std::size_t i = 0; i < script.size(); ++i)
        EXPECT_TRUE(script.expected(i, same.answer(script.command(i)))) << i;
}

TEST(CompanyCard, CommandsOutOfPlaceGetTheirStatusWords)
{
    struct Case
    {
        const char *what;
        std::vector<CardBytes> commands; // the last one's answer is checked
        std::uint16_t sw;
        // Counts the data alone; the status word's two bytes are added in the comparison.
        std::size_t dataSize;
    };
    // Reads 0x19 = 25 bytes from offset 0, exactly the length of file 0x0002.
    const CardBytes read25{0x00, 0xB0, 0x00, 0x00, 0x19};
    // The read cases turn on that length of 25. Asking for 0x20 = 32 gives the 25 there are with
    // SwEndOfFile; five from offset 0x14 = 20 end exactly at the last byte and are SwOk; offset
    // 0x19 = 25 leaves nothing to read and is SwWrongP1P2. Selecting an application also drops the
    // selected file, and a successful external authentication uses up its challenge.
    const Case cases[] = {
            {"too short", {{0x00, 0xA4, 0x02}}, CompanyCard::SwWrongLength, 0},
            {"Lc past the command",
             {{0x00, 0xA4, 0x02, 0x0C, 0x05, 0x00}},
             CompanyCard::SwWrongLength,
             0},
            {"another class",
             {{0x80, 0xA4, 0x02, 0x0C, 0x02, 0x00, 0x02}},
             CompanyCard::SwClaNotSupported,
             0},
            {"unknown instruction",
             {{0x00, 0xCA, 0x00, 0x00, 0x00}},
             CompanyCard::SwInsNotSupported,
             0},
            {"no file selected", {read25}, CompanyCard::SwNoCurrentEf, 0},
            {"unknown file", {selectId(0x1234)}, CompanyCard::SwFileNotFound, 0},
            {"application file from the master file",
             {selectId(0xC100)},
             CompanyCard::SwFileNotFound,
             0},
            {"master file's file from the application",
             {selectApplication(), selectId(0x0002)},
             CompanyCard::SwFileNotFound,
             0},
            {"back to the master file",
             {selectApplication(), {0x00, 0xA4, 0x00, 0x0C, 0x02, 0x3F, 0x00}, selectId(0x0002)},
             CompanyCard::SwOk,
             0},
            {"another application",
             {{0x00, 0xA4, 0x04, 0x0C, 0x02, 0xFF, 0x00}},
             CompanyCard::SwFileNotFound,
             0},
            {"a selection drops the file",
             {selectId(0x0002), selectApplication(), read25},
             CompanyCard::SwNoCurrentEf,
             0},
            {"whole file", {selectId(0x0002), read25}, CompanyCard::SwOk, 25},
            {"more than the file holds",
             {selectId(0x0002), {0x00, 0xB0, 0x00, 0x00, 0x20}},
             CompanyCard::SwEndOfFile,
             25},
            {"Le 0 asks for 256",
             {selectId(0x0005), {0x00, 0xB0, 0x00, 0x00, 0x00}},
             CompanyCard::SwEndOfFile,
             8},
            {"the tail from an offset",
             {selectId(0x0002), {0x00, 0xB0, 0x00, 0x14, 0x05}},
             CompanyCard::SwOk,
             5},
            {"offset at the end",
             {selectId(0x0002), {0x00, 0xB0, 0x00, 0x19, 0x01}},
             CompanyCard::SwWrongP1P2,
             0},
            {"read with data",
             {selectId(0x0002), {0x00, 0xB0, 0x00, 0x00, 0x01, 0x00}},
             CompanyCard::SwWrongLength,
             0},
            {"challenge of 4 bytes",
             {{0x00, 0x84, 0x00, 0x00, 0x04}},
             CompanyCard::SwWrongLength,
             0},
            {"internal before the key",
             {internalAuthenticate(1)},
             CompanyCard::SwConditionsNotMet,
             0},
            {"key of a wrong form",
             {{0x00, 0x22, 0xC1, 0xB6, 0x03, 0x84, 0x01, 0x00}},
             CompanyCard::SwWrongData,
             0},
            {"external without a challenge",
             {kKey, externalAuthenticate()},
             CompanyCard::SwConditionsNotMet,
             0},
            {"external before the key",
             {kChallenge, externalAuthenticate()},
             CompanyCard::SwConditionsNotMet,
             0},
            {"external", {kKey, kChallenge, externalAuthenticate()}, CompanyCard::SwOk, 0},
            {"a challenge serves once",
             {kKey, kChallenge, externalAuthenticate(), externalAuthenticate()},
             CompanyCard::SwConditionsNotMet,
             0},
    };
    for (const Case &c : cases) {
        // A fresh card for each case, so no selection, key or challenge carries over from the row
        // before.
        CompanyCard card;
        CardBytes a;
        // Only the last answer is kept; a preparing command that failed shows up through its
        // effect on that one.
        for (const CardBytes &cmd : c.commands)
            a = card.answer(cmd);
        EXPECT_EQ(sw(a), c.sw) << c.what;
        EXPECT_EQ(a.size(), c.dataSize + 2) << c.what;
    }
}

TEST(CompanyCard, AnswersFollowTheCardsFilesAndTheChallenge)
{
    CompanyCard card;
    card.answer(selectId(0x0002));
    CardBytes a = card.answer({0x00, 0xB0, 0x00, 0x14, 0x05});
    const CardBytes icc = card.file(CompanyCard::FileIcc);
    ASSERT_EQ(icc.size(), 25u);
    // Offset 0x14 = 20 with five bytes is the tail of the 25-byte file; the two status bytes are
    // cut off before comparing.
    EXPECT_EQ(CardBytes(a.begin(), a.end() - 2), CardBytes(icc.begin() + 20, icc.end()));
    // An unknown identifier yields empty bytes from file(), whereas selecting one gets a status
    // word.
    EXPECT_TRUE(card.file(0x7777).empty());
    EXPECT_NE(CompanyCard(1).file(CompanyCard::FileCardCertificate),
              CompanyCard(2).file(CompanyCard::FileCardCertificate));
    EXPECT_EQ(card.file(CompanyCard::FileApplication)[0], 0x04) << "a company card";

    // every challenge is new; the signature depends on what the vehicle unit sent
    const CardBytes c1 = card.answer(kChallenge), c2 = card.answer(kChallenge);
    EXPECT_NE(c1, c2);
    // The key has to be set first: without it both answers below would be the same
    // SwConditionsNotMet, and the comparison for difference would fail.
    card.answer(kKey);
    EXPECT_NE(card.answer(internalAuthenticate(1)), card.answer(internalAuthenticate(2)));
    // Unlike the challenge, the signature does not change from call to call: equal input gives
    // equal bytes, and the key stays set throughout.
    EXPECT_EQ(card.answer(internalAuthenticate(1)), card.answer(internalAuthenticate(1)));
}
