#include "core/Cp1250.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velmo;

TEST(Cp1250, EveryByteRoundTrips)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = cp1250::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1250::fromUnicode(text), all);
    // the five undefined bytes map to the control characters of the same number
    for (int b : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(text[b].unicode(), b);
}

TEST(Cp1250, PolishLettersAndSigns)
{
    struct Case
    {
        const char16_t *text;
        const char *bytes;
    } cases[] = {
        {u"ąćęłńóśźż", "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
        {u"ĄĆĘŁŃÓŚŹŻ", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
        {u"€ – „x”", "\x80 \x96 \x84x\x94"},
        {u"Zażółć gęślą jaźń", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
    };
    for (const Case &c : cases) {
        const QString s = QString::fromUtf16(c.text);
        EXPECT_EQ(cp1250::fromUnicode(s), QByteArray(c.bytes)) << s.toStdString();
        EXPECT_EQ(cp1250::toUnicode(QByteArray(c.bytes)), s);
    }
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeOneQuestionMark)
{
    EXPECT_EQ(cp1250::fromUnicode(u"a\u00E6b"), QByteArray("a?b"));     // æ has no byte
    EXPECT_EQ(cp1250::fromUnicode(u"x\u4E2Dy"), QByteArray("x?y"));     // CJK
    EXPECT_EQ(cp1250::fromUnicode(QString::fromUtf8("\xF0\x9F\x9A\x9A")), QByteArray("?")); // one emoji
    EXPECT_FALSE(cp1250::canEncode(0x00E6));
    EXPECT_TRUE(cp1250::canEncode(0x0142));
    EXPECT_TRUE(cp1250::canEncode(0));
}

// The conversion into a buffer widens ASCII by blocks and the last bytes by a block that may lie
// over those before: every length up to three blocks, all ASCII and with one letter of the upper
// half at each place, gives each byte's own character and writes nothing behind the text.
TEST(Cp1250, TheBufferConversionOfEveryLengthAndPlaceOfALetter)
{
    for (int n = 0; n <= 48; ++n) {
        for (int gdzie = -1; gdzie < n; ++gdzie) {
            QByteArray b(n, Qt::Uninitialized);
            for (int i = 0; i < n; ++i)
                b[i] = char('a' + (i * 7) % 26);
            if (gdzie >= 0)
                b[gdzie] = '\xB9';
            std::vector<char16_t> w(std::size_t(n) + 4, u'#');
            cp1250::toUnicode(b.constData(), n, w.data());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(w[std::size_t(i)], cp1250::toUnicode(std::uint8_t(b[i])))
                        << n << ' ' << gdzie << ' ' << i;
            for (std::size_t i = std::size_t(n); i < w.size(); ++i)
                ASSERT_EQ(w[i], u'#') << n << ' ' << gdzie;
        }
    }
}
