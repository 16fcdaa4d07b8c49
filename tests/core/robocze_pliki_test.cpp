#include "core/RoboczePliki.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

void setAge(const QString &path, qint64 seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                              QFileDevice::FileModificationTime));
}

// A file dated at a given local time.
void setTime(const QString &path, const QDateTime &time)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(RoboczePliki, PurgeByAgeInDays)
{
    velmo::test::awayFromMidnight();
    TempProgramFolder dir;
    const QDate today = QDate::currentDate();
    const struct
    {
        const char *name;
        QDateTime time;
    } files[] = {
            {"dzis_rano.bin", QDateTime(today, QTime(0, 0, 1))},
            {"wczoraj_wieczor.bin", QDateTime(today.addDays(-1), QTime(23, 59, 0))},
            {"trzy_dni.bin", QDateTime(today.addDays(-3), QTime(12, 0, 0))},
            {"cztery_dni.bin", QDateTime(today.addDays(-4), QTime(12, 0, 0))},
            {"jutro.bin", QDateTime(today.addDays(1), QTime(12, 0, 0))},
            {".ukryty", QDateTime(today.addDays(-30), QTime(12, 0, 0))},
    };
    for (const auto &f : files) {
        dir.write(QStringLiteral("CacheE/") + QLatin1String(f.name), "x");
        setTime(dir.file(QStringLiteral("CacheE/") + QLatin1String(f.name)), f.time);
    }
    // a read-only old file goes too; a fresh subfolder goes whatever its age
    QFile::setPermissions(dir.file("CacheE/cztery_dni.bin"), QFile::ReadOwner);
    dir.write("CacheE/sub/nowy.bin", "x");
    ASSERT_TRUE(QDir().mkpath(dir.file("CacheE/pusty")));

    Robocze::UsunStarszeNizDni(dir.file("CacheE/"), 3);
    EXPECT_EQ(namesIn(dir.file("CacheE")),
              (QStringList{"dzis_rano.bin", "jutro.bin", "trzy_dni.bin", "wczoraj_wieczor.bin"}));

    // n = 0: yesterday and earlier go, today's and the future stay
    Robocze::UsunStarszeNizDni(dir.file("CacheE"), 0);
    EXPECT_EQ(namesIn(dir.file("CacheE")), (QStringList{"dzis_rano.bin", "jutro.bin"}));
}

TEST(RoboczePliki, PurgeByAgeInMinutesAndByName)
{
    TempProgramFolder dir;
    dir.write("c/stary.bin", "x");
    dir.write("c/swiezy.bin", "x");
    dir.write("c/przyszly.bin", "x");
    setAge(dir.file("c/stary.bin"), 11 * 60);
    setAge(dir.file("c/swiezy.bin"), 9 * 60);
    setAge(dir.file("c/przyszly.bin"), -3600);
    Robocze::UsunStarszeNizMinut(dir.file("c/"), 10);
    EXPECT_EQ(namesIn(dir.file("c")), (QStringList{"przyszly.bin", "swiezy.bin"}));

    dir.write("d/240301_a.c02", "x");
    dir.write("d/240302_A.c02", "x");
    dir.write("d/inne.txt", "x");
    dir.write("d/sub/240301.c02", "x");
    Robocze::UsunPlikiZListy(dir.file("d"), {QStringLiteral("_a."), QStringLiteral("nne")});
    EXPECT_EQ(namesIn(dir.file("d")), (QStringList{"240302_A.c02"}));
}

TEST(RoboczePliki, PurgesNeverFollowALinkOutOfTheFolder)
{
    TempProgramFolder dir;
    dir.write("outside/keep.txt", "x");
    setAge(dir.file("outside/keep.txt"), 400 * 86400);
    ASSERT_TRUE(QDir().mkpath(dir.file("cache")));
    ASSERT_TRUE(QFile::link(dir.file("outside"), dir.file("cache/link")));
    Robocze::UsunZawartoscKatalogu(dir.file("cache/"));
    EXPECT_TRUE(namesIn(dir.file("cache")).isEmpty());
    EXPECT_TRUE(dir.exists("outside/keep.txt"));
    EXPECT_TRUE(QDir(dir.file("cache")).exists()); // the folder itself stays
}

TEST(RoboczePliki, DateOfTheLastFileOfAMask)
{
    TempProgramFolder dir;
    EXPECT_EQ(Robocze::DataPlikuMaski(dir.file("x/*.c02")), 0);
    dir.write("x/a.c02", "x");
    dir.write("x/b.c02", "x");
    dir.write("x/bez_kropki", "x");
    ASSERT_TRUE(QDir().mkpath(dir.file("x/z.c02")));
    const QDateTime tb(QDate(2024, 3, 5), QTime(14, 7, 9));
    setTime(dir.file("x/a.c02"), QDateTime(QDate(2024, 1, 1), QTime(1, 0, 0)));
    setTime(dir.file("x/b.c02"), tb);
    setTime(dir.file("x/bez_kropki"), QDateTime(QDate(2024, 6, 1), QTime(1, 0, 0)));
    EXPECT_DOUBLE_EQ(Robocze::DataPlikuMaski(dir.file("x/*.c02")), velmo::fromQDateTime(tb));
    // the Windows "*.*" matches a name without a dot as well
    EXPECT_DOUBLE_EQ(Robocze::DataPlikuMaski(dir.file("x/*.*")),
                     velmo::fromQDateTime(QDateTime(QDate(2024, 6, 1), QTime(1, 0, 0))));
}

TEST(RoboczePliki, CopyFilesAndFolders)
{
    TempProgramFolder dir;
    dir.write("a/pusty.bin", "");
    EXPECT_TRUE(Robocze::KopiujPlik(dir.file("a/pusty.bin"), dir.file("a/kopia.bin")));
    EXPECT_TRUE(dir.exists("a/kopia.bin"));
    EXPECT_EQ(QFileInfo(dir.file("a/kopia.bin")).size(), 0);

    QByteArray big(3 * 16000 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    dir.write("a/duzy.bin", big);
    EXPECT_TRUE(Robocze::KopiujPlik(dir.file("a/duzy.bin"), dir.file("a/kopia.bin")));
    EXPECT_EQ(dir.read("a/kopia.bin"), big);

    // a source that cannot be read leaves the former target as it was
    EXPECT_FALSE(Robocze::KopiujPlik(dir.file("a/brak.bin"), dir.file("a/kopia.bin")));
    ASSERT_TRUE(QDir().mkpath(dir.file("a/folder")));
    EXPECT_FALSE(Robocze::KopiujPlik(dir.file("a/folder"), dir.file("a/kopia.bin")));
    EXPECT_EQ(dir.read("a/kopia.bin"), big);
    EXPECT_FALSE(Robocze::KopiujPlik(dir.file("a/duzy.bin"), dir.file("a/folder")));

    dir.write("src/r1.pdf", "1");
    dir.write("src/r2.csv", "2");
    dir.write("src/sub.pdf/r3.pdf", "3");
    dir.write("src/inne/r4.pdf", "4");
    Robocze::KopiujKatalog(dir.file("src/"), QStringLiteral("*.pdf"), dir.file("dst/nowy/"));
    EXPECT_EQ(namesIn(dir.file("dst/nowy")), (QStringList{"r1.pdf", "sub.pdf"}));
    EXPECT_EQ(dir.read("dst/nowy/sub.pdf/r3.pdf"), QByteArray("3"));
    // nothing matches: no target folder
    Robocze::KopiujKatalog(dir.file("src/"), QStringLiteral("*.xls"), dir.file("dst2/"));
    EXPECT_FALSE(dir.exists("dst2"));
}

TEST(RoboczePliki, BlockFiles)
{
    TempProgramFolder dir;
    Robocze::TOPlikiRW f;
    Robocze::PlikRWInit(f);
    EXPECT_FALSE(f.Uchwyt);
    EXPECT_FALSE(Robocze::PlikRWOtworzOdczyt(f, dir.file("brak.bin")));
    EXPECT_EQ(f.Rozmiar, 0);

    // writing from the start of a longer file leaves its old bytes behind what is written
    dir.write("b.bin", "0123456789");
    ASSERT_TRUE(Robocze::PlikRWOtworzZapis(f, dir.file("b.bin"), true));
    EXPECT_EQ(f.Rozmiar, 10);
    EXPECT_TRUE(Robocze::PlikRWZapisz(f, "ab", 2));
    ASSERT_TRUE(Robocze::PlikRWUstawPozycje(f, 6));
    EXPECT_TRUE(Robocze::PlikRWZapisz(f, "X", 1));
    Robocze::PlikRWZamknij(f);
    EXPECT_EQ(dir.read("b.bin"), QByteArray("ab2345X789"));

    // without the flag at the end; missing folders and the file are created
    ASSERT_TRUE(Robocze::PlikRWOtworzZapis(f, dir.file("nowe/pod/c.bin"), false));
    EXPECT_TRUE(Robocze::PlikRWZapisz(f, "12", 2));
    ASSERT_TRUE(Robocze::PlikRWOtworzZapis(f, dir.file("nowe/pod/c.bin"), false)); // closes first
    EXPECT_TRUE(Robocze::PlikRWZapisz(f, "34", 2));
    Robocze::PlikRWZamknijJesliOtwarty(f);
    Robocze::PlikRWZamknijJesliOtwarty(f);
    EXPECT_EQ(dir.read("nowe/pod/c.bin"), QByteArray("1234"));
    EXPECT_EQ(Robocze::RozmiarPliku(dir.file("nowe/pod/c.bin")), 4);
    EXPECT_EQ(Robocze::RozmiarPliku(dir.file("brak.bin")), 0);

    ASSERT_TRUE(Robocze::PlikRWOtworzOdczyt(f, dir.file("b.bin")));
    EXPECT_EQ(f.Nazwa, dir.file("b.bin"));
    char buf[4] = {};
    ASSERT_TRUE(Robocze::PlikRWUstawPozycje(f, 6));
    EXPECT_TRUE(Robocze::PlikRWCzytaj(f, buf, 4));
    EXPECT_EQ(QByteArray(buf, 4), QByteArray("X789"));
    EXPECT_FALSE(Robocze::PlikRWCzytaj(f, buf, 1)); // at the end
    EXPECT_FALSE(dir.exists("errorWriteFile.txt"));
    Robocze::PlikRWZamknij(f);
    EXPECT_FALSE(f.Uchwyt);

    // a write that fails (a full disk) leaves its trace: a blank and the error's text
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(Robocze::PlikRWOtworzZapis(f, QStringLiteral("/dev/full"), true));
    EXPECT_FALSE(Robocze::PlikRWZapisz(f, "z", 1));
    EXPECT_EQ(dir.read("errorWriteFile.txt"), QByteArray(" No space left on device\r\n"));
}

TEST(RoboczePliki, FileNameCharacters)
{
    struct Case
    {
        const char *text;
        bool dot, backslash;
        const char *result;
    };
    const Case cases[] = {
            {"Raport dzienny: 2024/03", false, false, "Raportdzienny202403"},
            {"Zażółć_gęślą-jaźń.pdf", false, false, "Za_gl-japdf"},
            {"Zażółć_gęślą-jaźń.pdf", true, false, "Za_gl-ja.pdf"},
            {"..\\raporty\\a.txt", true, true, "..\\raporty\\a.txt"},
            {"..\\raporty\\a.txt", false, true, "\\raporty\\atxt"},
            {"", true, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Robocze::TylkoZnakiNazwyPliku(QString::fromUtf8(c.text), c.dot, c.backslash),
                  QString::fromUtf8(c.result))
                << c.text;
}

TEST(RoboczePliki, TextLinesAreAppended)
{
    TempProgramFolder dir;
    Robocze::DopiszLinie(QStringLiteral("pierwsza"), dir.file("log.txt"));
    Robocze::DopiszLinieZFlaga(QStringLiteral("łódź"), dir.file("log.txt"));
    EXPECT_EQ(dir.read("log.txt"), QByteArray("pierwsza\r\n\xB3\xF3\x64\x9F\r\n"));
    Robocze::DopiszLinie(QStringLiteral("lost"), dir.file("no/such/folder/log.txt")); // no error
}

TEST(RoboczePliki, ProgramsStartWithoutAShell)
{
    TempProgramFolder dir;
    // the quoted word reaches the program as one argument, shell characters and all
    const QString target = dir.file("a b;c $(x)");
    EXPECT_EQ(Robocze::Uruchom(QStringLiteral("touch \"%1\"").arg(target), 2000), 1);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(dir.exists("a"));
    EXPECT_EQ(Robocze::Uruchom(dir.file("nie_ma_takiego_programu"), 0), 0);
    EXPECT_EQ(Robocze::Uruchom(QString(), 0), 0);
}

TEST(RoboczePliki, DocumentsOpenThroughTheDesktop)
{
    ScopedScriptedUi ui;
    ui->setOpenResult(true);
    EXPECT_TRUE(Robocze::OtworzPlik(QStringLiteral("  /tmp/raport dzienny.pdf \t")));
    ui->setOpenResult(false);
    EXPECT_FALSE(Robocze::OtworzPlik(QStringLiteral("https://example.pl/")));
    const auto opens = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(opens.size(), 2);
    EXPECT_EQ(opens[0].text, QStringLiteral("/tmp/raport dzienny.pdf"));

    bool cookies = false;
    int calls = 0;
    Robocze::WyczyscCacheInternetu(true); // nothing installed: nothing happens
    velmo::setWebCacheCleaner([&](bool c) {
        cookies = c;
        ++calls;
    });
    Robocze::WyczyscCacheInternetu(true);
    velmo::setWebCacheCleaner(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cookies);
}

// A whole-file write that fails part way (the disk full while the buffered rest goes out) says
// why, keeps the previous file as it was and leaves no temporary file beside it.
TEST(RoboczePliki, AFailedWholeFileWriteKeepsThePreviousFile)
{
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("stan.cfg"));
    ASSERT_TRUE(Robocze::ZapiszPlikCaly(plik, "poprzedni"));
    QString blad;
    bool ok = true;
    {
        velmo::test::ScopedFileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        ok = Robocze::ZapiszPlikCaly(plik, QByteArray(1000, 'n'), &blad);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("stan.cfg")), "poprzedni");
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("stan.cfg*")}, QDir::Files),
              QStringList{QStringLiteral("stan.cfg")});
}
