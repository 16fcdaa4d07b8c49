// The read-only ini scanner against the ini reader's own answers: sections, keys and values of a
// table of texts with odd line ends, spaces, twins, missing parts and code page 1250 bytes; the
// number reading; and the two byte rules (spaces and case) against Qt's rules for each character.
#include "core/Cp1250.h"
#include "core/IniScanner.h"
#include "core/PlikIni.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct IniScanSection
{
    QByteArray name;
    std::vector<std::pair<QByteArray, QByteArray>> entries; // as the reader keeps them
};

struct IniScanCase
{
    const char *what;
    QByteArray text;
    std::vector<IniScanSection> expected;
};

// What TPlikIni writes for the expected content: it pins the entries, their order and that
// there are no others.
QByteArray iniScanWritten(const std::vector<IniScanSection> &sections)
{
    QByteArray t;
    for (const IniScanSection &s : sections) {
        t += '[' + s.name + "]\r\n";
        for (const auto &[k, v] : s.entries)
            t += k + '=' + v + "\r\n";
        t += "\r\n";
    }
    return t;
}

QByteArray iniScanSwapCase(QByteArray b)
{
    for (char &c : b) {
        const QChar q(velmo::cp1250::toUnicode(std::uint8_t(c)));
        const QChar s = q.isUpper() ? q.toLower() : q.toUpper();
        if (velmo::cp1250::canEncode(s.unicode()))
            c = char(velmo::cp1250::fromUnicode(s.unicode()));
    }
    return b;
}

std::vector<IniScanCase> iniScanCases()
{
    return {
            {"CR LF", "[MAIN]\r\nA=1\r\nB=x y\r\n", {{"MAIN", {{"A", "1"}, {"B", "x y"}}}}},
            {"LF and a lone CR, no end after the last line",
             "[A]\nk=1\rl=2\n\n[B]\r\r\nm=3",
             {{"A", {{"k", "1"}, {"l", "2"}}}, {"B", {{"m", "3"}}}}},
            {"spaces and tabs around lines, names, '=' and values",
             "  [ S ]  \r\n\t key \t=  value with  spaces \t\r\n",
             {{"S", {{"key", "value with  spaces"}}}}},
            {"twin keys in another case: the first counts",
             "[S]\r\nKey=1\r\nKEY=2\r\nkey=3\r\n",
             {{"S", {{"Key", "1"}}}}},
            {"a second section of a name continues the first",
             "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nX=9\r\nz=3\r\n",
             {{"A", {{"x", "1"}, {"z", "3"}}}, {"B", {{"y", "2"}}}}},
            {"keys before any section, comments, lines without a key",
             "x=0\r\n;[C]\r\n[S]\r\n;k=1\r\nnoeq\r\n=v\r\n  = w\r\nk=\r\n",
             {{"S", {{"k", ""}}}}},
            {"empty values and '=' inside values",
             "[S]\r\na=\r\nb==x\r\nc=a=b\r\nd= \r\n",
             {{"S", {{"a", ""}, {"b", "=x"}, {"c", "a=b"}, {"d", ""}}}}},
            {"an empty section name, a bracket line that is no section",
             "[]\r\na=1\r\n[\r\nb=2\r\n[A]x\r\n[A]=3\r\n",
             {{"", {{"a", "1"}, {"b", "2"}, {"[A]", "3"}}}}},
            {"code page 1250 letters in names and values, the no-break space trimmed",
             "[\xA3\xD3"
             "D\x8F]\r\nUlica=\xAF\xF3\xB3\xE6\r\n\xA0v\xA0=\xA0 x\xA0\r\n"
             "[\xB3\xF3"
             "d\x9F]\r\nulica=2\r\n",
             {{"\xA3\xD3"
               "D\x8F",
               {{"Ulica", "\xAF\xF3\xB3\xE6"}, {"v", "x"}}}}},
            {"bytes the code page leaves undefined and a NUL stay in a value",
             QByteArray("[S]\r\nk=a\x81\x98\0b\r\n", 14),
             {{"S", {{"k", QByteArray("a\x81\x98\0b", 5)}}}}},
            {"nothing at all", "", {}},
            {"only line ends and spaces", "\r\n \n\t\r", {}},
    };
}

TEST(IniScanner, ReadsTheTableOfTextsAsTheIniReaderDoes)
{
    for (const IniScanCase &c : iniScanCases()) {
        SCOPED_TRACE(c.what);
        velmo::TPlikIni ini;
        ini.UstawTekstCp1250(c.text);
        const velmo::IniScanner scan(c.text);
        EXPECT_EQ(ini.TekstCp1250(), iniScanWritten(c.expected));
        ASSERT_EQ(scan.sectionCount(), qsizetype(c.expected.size()));
        ASSERT_EQ(ini.Sekcje().size(), qsizetype(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const IniScanSection &s = c.expected[i];
            EXPECT_EQ(scan.sectionName(qsizetype(i)), s.name);
            EXPECT_EQ(ini.Sekcje()[qsizetype(i)], velmo::fromCp1250(s.name));
            for (const QByteArray &name : {s.name, iniScanSwapCase(s.name)}) {
                EXPECT_EQ(scan.findSection(name), qsizetype(i)) << name.toHex().constData();
                for (const auto &[k, v] : s.entries)
                    for (const QByteArray &key : {k, iniScanSwapCase(k)}) {
                        const QString viaIni
                                = ini.CzytajTekst(velmo::fromCp1250(name), velmo::fromCp1250(key),
                                                  QStringLiteral("-"));
                        EXPECT_EQ(viaIni, velmo::fromCp1250(v)) << key.constData();
                        EXPECT_EQ(scan.text(qsizetype(i), key, QStringLiteral("-")), viaIni);
                    }
            }
            EXPECT_EQ(scan.text(qsizetype(i), "missing", QStringLiteral("-")), u"-");
        }
        EXPECT_EQ(scan.findSection("missing"), -1);
        EXPECT_EQ(scan.text(-1, "k", QStringLiteral("-")), u"-");
        EXPECT_EQ(scan.number(-1, "k", 7), 7);
    }
}

TEST(IniScanner, ReadsWholeNumbersAsTheIniReaderDoes)
{
    const std::vector<std::pair<QByteArray, int>> values = {
            {"12", 12},
            {"+5", 5},
            {"-7", -7},
            {"007", 7},
            {"2147483647", INT_MAX},
            {"-2147483648", INT_MIN},
            {"2147483648", 99},
            {"1.5", 99},
            {"1,5", 99},
            {"", 99},
            {"x1", 99},
            {"0x10", 99},
            {"1 2", 99},
            {"\xB9", 99},
            {"--1", 99},
    };
    QByteArray text = "[S]\r\n";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += 'k' + QByteArray::number(qsizetype(i)) + '=' + values[i].first + "\r\n";
    velmo::TPlikIni ini;
    ini.UstawTekstCp1250(text);
    const velmo::IniScanner scan(text);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QByteArray key = 'k' + QByteArray::number(qsizetype(i));
        SCOPED_TRACE(values[i].first.constData());
        EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("S"), QString::fromLatin1(key), 99),
                  values[i].second);
        EXPECT_EQ(scan.number(0, key, 99), values[i].second);
    }
}

// Every byte trims, and every pair of bytes matches as a name, as the characters do in a QString.
TEST(IniScanner, SpacesAndCaseOfEveryByteFollowTheCharacters)
{
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        const QByteArray text
                = "[S]\r\nk=" + QByteArray(1, char(b)) + "v" + QByteArray(1, char(b)) + "\r\n";
        const QString c = velmo::fromCp1250(QByteArray(1, char(b)));
        const QString want = QString(c + u'v' + c).trimmed();
        EXPECT_EQ(velmo::IniScanner(text).text(0, "k"), want) << b;
    }
    int matches = 0;
    for (int a = 1; a < 256; ++a)
        for (int b = 1; b < 256; ++b) {
            const QByteArray x(1, char(a)), y(1, char(b));
            const bool same
                    = velmo::fromCp1250(x).compare(velmo::fromCp1250(y), Qt::CaseInsensitive) == 0;
            ASSERT_EQ(velmo::IniScanner::sameName(x, y), same) << a << ' ' << b;
            matches += same && a != b;
        }
    EXPECT_GT(matches, 2 * 26); // the ASCII letters and the Polish ones at least
}

} // namespace
