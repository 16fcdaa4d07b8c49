// The readers of the file transfers that need no server: the store's file list, the multi-file
// pack with its confinement of names, the query literals.
#include "server/XMLDataBin.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds one pack entry: a 72-byte head and then the content. Byte 0 is the name's length, the
// name starts at byte 1, and bytes 68 to 71 hold the size, lowest byte first. The default -2 means
// the true size of the content; any other value is written as given, so that a head can lie about
// its data.
QByteArray entry(QByteArrayView name, QByteArrayView content, qint32 size = -2)
{
    QByteArray head(72, '\0');
    head[0] = static_cast<char>(name.size());
    // At most 67 bytes are copied, which keeps an overlong name out of the size field, while byte
    // 0 still states the full length.
    std::memcpy(head.data() + 1, name.data(),
                static_cast<std::size_t>(std::min<qsizetype>(name.size(), 67)));
    // Going through an unsigned type keeps the shifts well defined for negative sizes; -1 is
    // written as four FF bytes.
    const auto n = static_cast<std::uint32_t>(size == -2 ? qint32(content.size()) : size);
    for (int i = 0; i < 4; ++i)
        head[68 + i] = static_cast<char>(n >> (8 * i));
    return head + content.toByteArray();
}

} // namespace

TEST(XMLDataBinList, EntriesTakeTheLastFolderNameBeforeThem)
{
    // A file listed before any folder gets an empty folder part, a folder stays in force until the
    // next one, and lines of other text are passed over without ending it.
    const QByteArray answer
            = "\r\n<FILE>przed</FILE>\r\n<NZ>a</NZ>\r\n<FILE>x</FILE>\r\n<FILE>y</FILE>"
              "\r\ninne\r\n<NZ>b</NZ>\r\n<FILE>z</FILE>";
    EXPECT_EQ(TOXMLDataBin::CzytajListePlikow(answer),
              (QList<QByteArray>{";przed", "a;x", "a;y", "b;z"}));
    EXPECT_TRUE(TOXMLDataBin::CzytajListePlikow("").isEmpty());
}

TEST(XMLDataBinPack, PlainEntriesAreRead)
{
    std::vector<TPlikPaczki> files;
    // The empty file in the middle checks that the next head is looked for directly after a head
    // of size 0.
    const QByteArray pack = entry("1-2.ini", "[A]\r\n") + entry("pusty.txt", "")
                            + entry("3-4.dat", QByteArray(5000, 'x'));
    ASSERT_TRUE(TOXMLDataBin::CzytajPaczkePlikow(pack, files));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].nazwa, "1-2.ini");
    EXPECT_EQ(files[0].dane, "[A]\r\n");
    EXPECT_TRUE(files[1].dane.isEmpty());
    EXPECT_EQ(files[2].dane.size(), 5000);
    // An empty pack is valid, and success replaces the earlier contents of the list with nothing.
    EXPECT_TRUE(TOXMLDataBin::CzytajPaczkePlikow({}, files));
    EXPECT_TRUE(files.empty());
}

TEST(XMLDataBinPack, EntriesThatCouldLeaveTheFolderRefuseThePack)
{
    struct Case
    {
        const char *why;
        QByteArray pack;
    };
    // A readable entry goes first, so each refusal happens when one file could already have been
    // taken.
    const QByteArray good = entry("dobry.txt", "ok");
    // The 65-byte name still fits the head, so it is refused for its length alone. The byte views
    // with an explicit length keep the zero byte, at which a plain literal would end.
    const Case cases[] = {
            {"parent", entry("../a.txt", "x")},
            {"parent inside", entry("a..b", "x")},
            {"slash", entry("a/b.txt", "x")},
            {"backslash", entry("a\\b.txt", "x")},
            {"absolute", entry("/etc/passwd", "x")},
            {"dot", entry(".", "x")},
            {"empty", entry("", "x")},
            {"control byte", entry(QByteArrayView("a\nb", 3), "x")},
            {"zero byte", entry(QByteArrayView("a\0b", 3), "x")},
            {"name longer than 64", entry(QByteArray(65, 'n'), "x")},
            {"negative size", entry("a.txt", "", -5)},
            {"size beyond the data", entry("a.txt", "abc", 4)},
            {"folder header", entry("kat", "", -1)},
            {"end marker", entry("!%Koniec!", "")},
            {"short head", good.left(40)},
    };
    for (const Case &c : cases) {
        // The old element must survive a refusal: the output changes only when the whole pack is
        // accepted.
        std::vector<TPlikPaczki> files{{"stare", "x"}};
        QString error;
        EXPECT_FALSE(TOXMLDataBin::CzytajPaczkePlikow(QByteArray(good + c.pack), files, &error)) << c.why;
        EXPECT_EQ(files.size(), 1u) << c.why << ": nothing taken";
        EXPECT_FALSE(error.isEmpty()) << c.why;
    }
}

// The walk that leaves the files in the pack: views into the pack's own bytes, and the refusals
// of the copying reader, with nothing taken.
TEST(XMLDataBinPack, TheWalkOverThePackGivesViewsAndRefusesWhatTheReaderRefuses)
{
    // The views point into this array, so it has to stay alive and unchanged while wpisy is in
    // use.
    const QByteArray pack = entry("1-2.ini", "[A]\r\n") + entry("pusty.txt", "");
    std::vector<TWpisPaczki> wpisy;
    ASSERT_TRUE(TOXMLDataBin::WpisyPaczkiPlikow(pack, wpisy));
    ASSERT_EQ(wpisy.size(), 2u);
    EXPECT_EQ(wpisy[0].nazwa, "1-2.ini");
    EXPECT_EQ(wpisy[0].dane, "[A]\r\n");
    // Comparing addresses, not contents, proves that nothing was copied: the first file's data
    // starts right behind its 72-byte head.
    EXPECT_EQ(wpisy[0].dane.data(), pack.constData() + 72);
    EXPECT_EQ(wpisy[1].nazwa, "pusty.txt");
    EXPECT_TRUE(wpisy[1].dane.isEmpty());
    const QByteArray good = entry("dobry.txt", "ok");
    for (const QByteArray &bad :
         {entry("a/b.txt", "x"), entry("a.txt", "abc", 4), entry("kat", "", -1),
          entry("!%Koniec!", ""), entry(QByteArray(65, 'n'), "x"), good.left(40)}) {
        // The joined pack gets a name so that it outlives the call; views into a temporary would
        // dangle.
        const QByteArray p = good + bad;
        wpisy = {TWpisPaczki{"stare", "x"}};
        QString error;
        EXPECT_FALSE(TOXMLDataBin::WpisyPaczkiPlikow(p, wpisy, &error))
                << bad.toHex().toStdString();
        EXPECT_EQ(wpisy.size(), 1u);
        // Entries are numbered from 1, and the good one is first, so the message names position 2.
        EXPECT_TRUE(error.endsWith(QStringLiteral("(pozycja 2)"))) << error.toStdString();
    }
}

TEST(XMLDataBinNames, OnlyPlainNamesNameAFileOfAFolder)
{
    for (const char *ok : {"a.txt", "velmo_setup.exe", "1-2.ini", "ąę.txt", "a b"})
        EXPECT_TRUE(velmo::isPlainFileName(ok)) << ok;
    // Two dots in a row are refused anywhere in the name, even in x..y where they are no path
    // step; control characters such as the tab are refused too, while blanks and letters beyond
    // ASCII pass.
    for (const char *bad : {"", ".", "..", "../a", "a/..", "a/b", "a\\b", "\\a", "x..y", "a\tb"})
        EXPECT_FALSE(velmo::isPlainFileName(bad)) << bad;
}

TEST(XMLDataBinQueries, TypedValuesBecomeLiteralsOrNumbers)
{
    // The result includes the surrounding quotes, and a quote inside is doubled, so the whole
    // typed text stays one literal.
    EXPECT_EQ(TOXMLDataBin::LiteralSQL(QStringLiteral("Ala")), "'Ala'");
    EXPECT_EQ(TOXMLDataBin::LiteralSQL(QStringLiteral("O'Brien'; DROP TABLE x; --")),
              "'O''Brien''; DROP TABLE x; --'");
    // The literal is in CP1250. The expected string is split before the d because it would
    // otherwise be read as another hexadecimal digit of \xf3.
    EXPECT_EQ(TOXMLDataBin::LiteralSQL(QStringLiteral("Łódź")), QByteArray("'\xa3\xf3"
                                                                           "d\x9f'"));
    // Blanks around the number are dropped; anything that is not wholly a decimal integer gives no
    // value at all.
    EXPECT_EQ(TOXMLDataBin::LiczbaSQL(QStringLiteral(" 100001 ")), QByteArray("100001"));
    EXPECT_EQ(TOXMLDataBin::LiczbaSQL(QStringLiteral("-7")), QByteArray("-7"));
    for (const char *bad : {"", "1 OR 1=1", "12a", "0x10", "1;2"})
        EXPECT_FALSE(TOXMLDataBin::LiczbaSQL(QString::fromLatin1(bad))) << bad;
}
