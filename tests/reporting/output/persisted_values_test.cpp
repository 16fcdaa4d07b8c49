// Named values kept in "name = "value"" files.
#include "reporting/output/PamiecZmiennych.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using velmo::test::TempProgramFolder;

// Pins the file format of TOPamiecZmiennych by working on real files in a TempProgramFolder.
// Wczytaj turns the lines into entries, the Pobierz calls look a name up or hand back the caller's
// default, the Ustaw calls change entries in memory, and Zapisz writes them out again. Zapisz
// takes no file name, so Wczytaj has to come first, even when the file does not exist yet.
// Expected files are compared as raw bytes, which fixes quoting, line ends and the one-byte
// encoding of Polish letters.
TEST(PersistedValues, TheLineRulesOfTheFile)
{
    TempProgramFolder dir;
    // The last line ends in a bare "\n" while the others use "\r\n", so both endings are read
    // here.
    dir.write(QStringLiteral("w.cfx"), "Abc = \"5\"\r\n"
                                       "pusta = \"\"\r\n"
                                       "cytat = \"ab\"cd\"\r\n"
                                       "x=y = \"v\"\r\n"
                                       "liczba = \"12a\"\r\n"
                                       "tak = \"yes\"\r\n"
                                       "jeden = \"1\"\r\n"
                                       "   obok   = \" w srodku \"\r\n"
                                       "\tz_tab = \"t\"\r\n"
                                       "bez rownosci \"q\"\r\n"
                                       "bez cudzyslowu = 7\r\n"
                                       "abc = \"drugi\"\r\n"
                                       "= \"bez nazwy\"\r\n"
                                       "polskie = \"\xB9\xE6\xEA\"\n");
    TOPamiecZmiennych p;
    ASSERT_TRUE(p.Wczytaj(QStringLiteral("w.cfx")));
    const struct
    {
        const char *name;
        const char *text; // nullptr: absent
    } cases[] = {
            {"abc", "5"},                               // case of names; the first of two wins
            {"ABC", "5"},       {"pusta", nullptr},     // an empty value is not read back
            {"cytat", "ab"},                            // cut at the inner quote
            {"x", "v"},                                 // the name is cut at the first "="
            {"x=y", nullptr},   {"obok", " w srodku "}, // blanks around the name go, inside the
                                                        // quotes they stay
            {"\tz_tab", "t"},                           // only blanks are trimmed
            {"z_tab", nullptr}, {"bez rownosci", nullptr}, {"bez cudzyslowu", nullptr},
            {"", nullptr},      {"polskie", "ąćę"},
    };
    for (const auto &c : cases) {
        // The default is a text that no entry holds, so an absent name cannot be confused with a
        // value that was found.
        const QString got = p.PobierzTekst(QString::fromUtf8(c.name), QStringLiteral("<brak>"));
        EXPECT_EQ(got, c.text ? QString::fromUtf8(c.text) : QStringLiteral("<brak>")) << c.name;
    }
    EXPECT_EQ(p.PobierzLiczbe(QStringLiteral("abc"), -1), 5);
    EXPECT_EQ(p.PobierzLiczbe(QStringLiteral("liczba"), -1), -1); // "12a"
    EXPECT_EQ(p.PobierzLiczbe(QStringLiteral("brak"), 9), 9);
    // Each default is the opposite of the expected result where the name exists, so a lookup that
    // wrongly fell back to it would fail. For "brak" the default itself is the answer.
    EXPECT_FALSE(p.PobierzLogiczna(QStringLiteral("tak"), true)); // only "1" is true
    EXPECT_TRUE(p.PobierzLogiczna(QStringLiteral("jeden"), false));
    EXPECT_TRUE(p.PobierzLogiczna(QStringLiteral("brak"), true));
    // The listing shows "Abc" and "abc" side by side, although a lookup by either spelling reaches
    // only the first.
    EXPECT_EQ(p.Nazwy()
                      .filter(QRegularExpression(QStringLiteral("^abc$"),
                                                 QRegularExpression::CaseInsensitiveOption))
                      .size(),
              2); // both kept

    // setting replaces the first entry of the name, whatever its case, and keeps its spelling
    p.UstawLiczbe(QStringLiteral("ABC"), 7);
    // A name not yet in the list goes to the end, and true is stored as "1".
    p.UstawLogiczna(QStringLiteral("nowa"), true);
    ASSERT_TRUE(p.Zapisz());
    const QByteArray text = dir.read(QStringLiteral("w.cfx"));
    // Loading and saving does not reproduce the input: "pusta" is gone because its empty value was
    // never read, "cytat" stays cut to "ab", and "x=y" comes back as "x".
    EXPECT_TRUE(text.startsWith("Abc = \"7\"\r\ncytat = \"ab\"\r\nx = \"v\"\r\n"))
            << text.constData();
    // The leading line break makes this match a whole line, showing that the second entry kept its
    // own value when the first became 7.
    EXPECT_TRUE(text.contains("\r\nabc = \"drugi\"\r\n"));
    // This line came in with "\n" alone and leaves with "\r\n", its three letters as the same
    // single bytes.
    EXPECT_TRUE(text.contains("polskie = \"\xB9\xE6\xEA\"\r\n"));
    EXPECT_TRUE(text.endsWith("nowa = \"1\"\r\n"));
}

TEST(PersistedValues, OneInstanceWritesAnotherReadsBack)
{
    TempProgramFolder dir;
    TOPamiecZmiennych a;
    EXPECT_TRUE(a.Wczytaj(QStringLiteral("rcp.cfx"))); // missing: no entries, no error
    EXPECT_TRUE(a.Nazwy().isEmpty());
    a.UstawTekst(QStringLiteral("pierwsza"), QStringLiteral("tekst z odstępem"));
    // An empty value is written as a normal line but skipped when read, so it does not survive the
    // round trip; the second instance below shows that.
    a.UstawTekst(QStringLiteral("pusta"), QString());
    a.UstawLiczbe(QStringLiteral("liczba"), -42);
    a.UstawLogiczna(QStringLiteral("flaga"), false);
    ASSERT_TRUE(a.Zapisz());
    // The letter ę is the single byte EA. The hex escape ends there only because "p" is not a hex
    // digit; a following letter from a to f would be swallowed into it.
    EXPECT_EQ(
            dir.read(QStringLiteral("rcp.cfx")),
            QByteArray("pierwsza = \"tekst z odst\xEApem\"\r\npusta = \"\"\r\nliczba = \"-42\"\r\n"
                       "flaga = \"0\"\r\n"));

    TOPamiecZmiennych b;
    ASSERT_TRUE(b.Wczytaj(QStringLiteral("rcp.cfx")));
    // Names come back in the order in which they were set, without "pusta".
    EXPECT_EQ(b.Nazwy(), QStringList({QStringLiteral("pierwsza"), QStringLiteral("liczba"),
                                      QStringLiteral("flaga")}));
    EXPECT_EQ(b.PobierzTekst(QStringLiteral("pierwsza"), QString()),
              QStringLiteral("tekst z odstępem"));
    EXPECT_EQ(b.PobierzLiczbe(QStringLiteral("liczba"), 0), -42);
    EXPECT_FALSE(b.PobierzLogiczna(QStringLiteral("flaga"), true));
    EXPECT_EQ(b.PobierzTekst(QStringLiteral("pusta"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(PersistedValues, FailuresReachTheCaller)
{
    TempProgramFolder dir;
    // a folder where the file should be: neither read nor written, and the caller is told
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("zly.cfx"))));
    TOPamiecZmiennych p;
    QString why;
    EXPECT_FALSE(p.Wczytaj(QStringLiteral("zly.cfx"), &why));
    EXPECT_FALSE(why.isEmpty());
    p.UstawTekst(QStringLiteral("a"), QStringLiteral("b"));
    // Saving still targets the name from the failed load, and reports failure through its return
    // value.
    EXPECT_FALSE(p.Zapisz());
    // The folder must still be there: a failed save may not replace it with a file.
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("zly.cfx"))).isDir());
}
