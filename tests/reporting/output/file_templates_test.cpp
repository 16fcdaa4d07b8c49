// Option templates kept as whole files: the predefined and the user's index.
#include "reporting/output/SzablonyOpcjiExt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using velmo::FileOptionTemplates;
using velmo::test::TempProgramFolder;

namespace {

// The driving-style report's use: "ini", its own folder, the predefined "style_jazdy".
class FileTemplates : public ::testing::Test
{
protected:
    // Runs before each test on a fresh fixture, so no test sees another's files. Only the
    // predefined folder and its index are made on disk; the user's folder stays a mere path, and
    // the test of a missing index depends on that.
    void SetUp() override
    {
        QDir().mkpath(dir.file(QStringLiteral("szablony/style_jazdy")));
        // The predefined index starts with the entry count, then gives two lines per entry, the
        // shown name and the file name. The user's index differs: it has the last number given out
        // on a first line of its own, before the count.
        dir.write(QStringLiteral("szablony/style_jazdy/szablony.txt"),
                  "2\r\nStandard\r\nstandard.ini\r\nEko\r\neko.ini\r\n");
        user = dir.file(QStringLiteral("StyleJazdy"));
    }
    // Extension, folders and mode are all set before Wczytaj, which reads the indexes. The ASSERT
    // leaves only this helper when it fails; the calling test runs on.
    void open(FileOptionTemplates &t, int mode) const
    {
        t.UstawRozszerzenie(QStringLiteral("ini"));
        t.UstawKatalog(user);
        t.UstawKatalogPredefiniowanych(QStringLiteral("style_jazdy"));
        t.Tryb = mode;
        ASSERT_TRUE(t.Wczytaj());
    }

    TempProgramFolder dir;
    QString user;
};

} // namespace

TEST_F(FileTemplates, AMissingUserIndexIsCreatedAndNewEntriesStayWhateverTheResult)
{
    {
        FileOptionTemplates t;
        open(t, 1);
        EXPECT_EQ(dir.read(QStringLiteral("StyleJazdy/szablony.txt")), QByteArray("0\r\n0\r\n"));
        EXPECT_TRUE(QDir(user + QStringLiteral("/szablony")).exists());
        EXPECT_EQ(t.Nazwy(), QStringList({QStringLiteral("Standard"), QStringLiteral("Eko")}));
        // The result is a position in the joined list, predefined entries first: they hold 0 and
        // 1, so the first own entry is 2. Its file number comes from the index instead, 0 + 1 = 1.
        EXPECT_EQ(t.Nowy(QStringLiteral("Mój styl")), 2);
        EXPECT_EQ(t.PlikSzablonu(2), user + QStringLiteral("/szablony/szablon_1.ini"));
        // the window closed with "Anuluj": the index is written all the same
        ASSERT_TRUE(t.ZapiszIndeks());
    }
    // The name is stored in a single-byte encoding, with "ó" as the byte F3. The escape ends there
    // because "j" is not a hex digit.
    EXPECT_EQ(dir.read(QStringLiteral("StyleJazdy/szablony.txt")),
              QByteArray("1\r\n1\r\nM\xF3j styl\r\nszablon_1.ini\r\n"));
    EXPECT_FALSE(dir.exists(QStringLiteral("StyleJazdy/szablony/szablon_1.ini"))); // the caller's
    FileOptionTemplates again;
    open(again, 0);
    EXPECT_EQ(again.Nazwy().last(), QStringLiteral("Mój styl"));
    EXPECT_EQ(again.Nowy(QStringLiteral("w trybie odczytu")), -1); // "Nowy" only in mode 1
}

TEST_F(FileTemplates, RemovingHidesTheEntryKeepsTheFileAndNeverReusesTheNumber)
{
    dir.write(QStringLiteral("StyleJazdy/szablony.txt"),
              "7\r\n2\r\nZima\r\nszablon_6.ini\r\nLato\r\nszablon_7.ini\r\n");
    QDir().mkpath(user + QStringLiteral("/szablony"));
    dir.write(QStringLiteral("StyleJazdy/szablony/szablon_7.ini"), "[styl]\r\n");
    {
        FileOptionTemplates t;
        open(t, 1);
        ASSERT_EQ(t.Liczba(), 4);
        // The later position goes first. Removing 0 before it would move "Lato" from 3 to 2, and
        // this call would miss it.
        ASSERT_TRUE(t.Usun(3)); // "Lato"
        ASSERT_TRUE(t.Usun(0)); // the predefined "Standard": hidden for this showing only
        EXPECT_EQ(t.Nazwy(), QStringList({QStringLiteral("Eko"), QStringLiteral("Zima")}));
        EXPECT_EQ(t.PlikSzablonu(0), dir.file(QStringLiteral("szablony/style_jazdy/eko.ini")));
        // Eko and Zima are left, so the new entry is at 2. Its number follows the stored 7, not
        // the highest one still listed (6), which gives szablon_8.
        EXPECT_EQ(t.Nowy(QStringLiteral("Wiosna")), 2);
        EXPECT_EQ(t.PlikSzablonu(2), user + QStringLiteral("/szablony/szablon_8.ini"));
        // Only positions 0 to 2 exist now, so the call is refused and the list stays as it was.
        EXPECT_FALSE(t.Usun(5));
        ASSERT_TRUE(t.ZapiszIndeks());
    }
    EXPECT_TRUE(dir.exists(QStringLiteral("StyleJazdy/szablony/szablon_7.ini")));
    EXPECT_EQ(dir.read(QStringLiteral("StyleJazdy/szablony.txt")),
              QByteArray("8\r\n2\r\nZima\r\nszablon_6.ini\r\nWiosna\r\nszablon_8.ini\r\n"));
    EXPECT_EQ(dir.read(QStringLiteral("szablony/style_jazdy/szablony.txt")),
              QByteArray("2\r\nStandard\r\nstandard.ini\r\nEko\r\neko.ini\r\n")); // never written
    FileOptionTemplates again;
    open(again, 1);
    EXPECT_EQ(again.Nazwy(), QStringList({QStringLiteral("Standard"), QStringLiteral("Eko"),
                                          QStringLiteral("Zima"), QStringLiteral("Wiosna")}));
}

TEST_F(FileTemplates, InSaveModeAPredefinedEntryGivesItsPathInThePredefinedFolder)
{
    FileOptionTemplates t;
    open(t, 1);
    EXPECT_TRUE(t.CzyPredefiniowany(1));
    EXPECT_EQ(t.PlikSzablonu(1), dir.file(QStringLiteral("szablony/style_jazdy/eko.ini")));
    EXPECT_TRUE(t.PlikSzablonu(-1).isEmpty());
    // The user's index is empty here, so 2 is the first position past the two predefined entries.
    EXPECT_TRUE(t.PlikSzablonu(2).isEmpty());

    // no predefined templates at all
    FileOptionTemplates own;
    // The user's folder already holds the empty index created by open() above, so the count of 0
    // covers both sources.
    own.UstawKatalog(user);
    own.UstawKatalogPredefiniowanych(QString());
    ASSERT_TRUE(own.Wczytaj());
    EXPECT_EQ(own.Liczba(), 0);
}

TEST_F(FileTemplates, AFileNameOfTheIndexNeverLeadsOutOfItsFolder)
{
    dir.write(QStringLiteral("StyleJazdy/szablony.txt"),
              "3\r\n3\r\nA\r\n../../config.cfg\r\nB\r\n/etc/passwd\r\nC\r\nszablon_3.ini\r\n");
    FileOptionTemplates t;
    open(t, 0);
    // Entries whose file name has a folder part still count and keep their positions: 2 predefined
    // + 3 own = 5. Only their path comes back empty.
    ASSERT_EQ(t.Liczba(), 5);
    EXPECT_TRUE(t.PlikSzablonu(2).isEmpty());
    EXPECT_TRUE(t.PlikSzablonu(3).isEmpty());
    EXPECT_EQ(t.PlikSzablonu(4), user + QStringLiteral("/szablony/szablon_3.ini"));
    // an index shorter than its count gives what it holds
    dir.write(QStringLiteral("StyleJazdy/szablony.txt"), "2\r\n5\r\nD\r\nszablon_1.ini\r\nE\r\n");
    ASSERT_TRUE(t.Wczytaj());
    // The index promises five entries but holds one full pair: 2 predefined + "D" = 3. "E" has no
    // file line and is dropped, while the last number is still taken from the first line.
    EXPECT_EQ(t.Liczba(), 3);
    EXPECT_EQ(t.OstatniNumer(), 2);
}
