#include "core/Cp1250.h"
#include "core/RoboczePaczka.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QMap>

#include <gtest/gtest.h>

using namespace Robocze;
using velmo::test::TempProgramFolder;

namespace {

QByteArray header(QByteArrayView name, std::int32_t size, int nameLength = -1)
{
    QByteArray h(72, '\0');
    h[0] = static_cast<char>(nameLength >= 0 ? nameLength : name.size());
    for (qsizetype i = 0; i < name.size() && i < 64; ++i)
        h[1 + i] = name[i];
    const auto u = static_cast<std::uint32_t>(size);
    for (int k = 0; k < 4; ++k)
        h[68 + k] = static_cast<char>(u >> (8 * k));
    return h;
}

QByteArray endMarker()
{
    return header("!%Koniec!", 0);
}

// Every file below the folder with its content; folders as "name/" with no content.
QMap<QString, QByteArray> tree(const QString &root)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = QDir(root).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir()) {
            r.insert(rel + QLatin1Char('/'), {});
        } else {
            QFile f(it.filePath());
            f.open(QIODevice::ReadOnly);
            r.insert(rel, f.readAll());
        }
    }
    return r;
}

} // namespace

TEST(RoboczePaczka, EmptyFolderIsAHeaderAndAnEndMarker)
{
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("X"));
    QByteArray stream = "prefix";
    ASSERT_TRUE(SpakujKatalogDoStrumienia(folder.file("X/"), stream));
    EXPECT_EQ(stream, "prefix" + header("X", -1) + endMarker()); // appended, 144 bytes
    // the same without the trailing separator, and written as a file
    QByteArray again;
    ASSERT_TRUE(SpakujKatalogDoStrumienia(folder.file("X"), again));
    EXPECT_EQ(again.size(), 144);
    ASSERT_TRUE(SpakujKatalogDoPliku(folder.file("X/"), folder.file("defautorp.xtr")));
    EXPECT_EQ(folder.read("defautorp.xtr"), again);

    QByteArray none;
    EXPECT_TRUE(SpakujKatalogDoStrumienia("/", none)); // no last component: nothing written
    EXPECT_TRUE(none.isEmpty());
    QString error;
    EXPECT_FALSE(SpakujKatalogDoStrumienia(folder.file("missing/"), none, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RoboczePaczka, FilesAndSubfoldersInOrder)
{
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("R/b"));
    ASSERT_TRUE(folder.write("R/a.txt", "0123456789"));
    QByteArray stream;
    ASSERT_TRUE(SpakujKatalogDoStrumienia(folder.file("R/"), stream));
    ASSERT_EQ(stream.size(), 5 * 72 + 10);
    EXPECT_EQ(stream, header("R", -1) + header("a.txt", 10) + "0123456789" + header("b", -1)
                              + endMarker() + endMarker());

    // a long name is stored cut to its first 64 bytes
    const QString longName = QString(70, QLatin1Char('n'));
    ASSERT_TRUE(folder.write("L/" + longName, "x"));
    QByteArray l;
    ASSERT_TRUE(SpakujKatalogDoStrumienia(folder.file("L/"), l));
    EXPECT_EQ(l.mid(72, 72), header(QByteArray(64, 'n'), 1));
}

TEST(RoboczePaczka, ReadingEntriesOneByOne)
{
    const QByteArray archive
            = header("R", -1) + header("a.txt", 3) + "abc" + header("e", 0) + endMarker();
    QBuffer in;
    in.setData(archive);
    in.open(QIODevice::ReadOnly);
    QByteArray content = "stale", name;
    EXPECT_FALSE(CzytajWpisPaczki(in, content, name)); // a folder header
    EXPECT_EQ(name, "R");
    EXPECT_TRUE(CzytajWpisPaczki(in, content, name));
    EXPECT_EQ(name, "a.txt");
    EXPECT_EQ(content, "abc");
    EXPECT_TRUE(CzytajWpisPaczki(in, content, name));
    EXPECT_EQ(name, "e");
    EXPECT_EQ(content, "");
    EXPECT_TRUE(CzytajWpisPaczki(in, content, name));
    EXPECT_EQ(name, "!%Koniec!");
    EXPECT_TRUE(content.isEmpty());
    EXPECT_FALSE(CzytajWpisPaczki(in, content, name)); // the end of the data

    // entries that are damaged or would reach outside their folder
    const QByteArray bad[] = {
            header("a.txt", 10) + "short", // ends inside the content
            header("a.txt", 3).left(40),   // ends inside the header
            header("../evil", 1) + "x",
            header("a/b", 1) + "x",
            header("a\\b", 1) + "x",
            header("..", 1) + "x",
            header("", 1) + "x",
            header(".", 1) + "x",
            header(QByteArray("a\0b", 3), 1) + "x",
            header("a", -5),
            header("a", 2000000000) + "x", // oversized
            header("a", 1, 65) + "x",      // name length beyond 64
    };
    for (const QByteArray &b : bad) {
        QBuffer buf;
        buf.setData(b);
        buf.open(QIODevice::ReadOnly);
        EXPECT_FALSE(CzytajWpisPaczki(buf, content, name)) << b.toHex().left(40).data();
    }

    QBuffer src;
    src.setData("0123456789");
    src.open(QIODevice::ReadOnly);
    src.seek(4);
    QByteArray mem = "ab";
    EXPECT_TRUE(DopiszStrumien(mem, src));
    EXPECT_EQ(mem, "ab456789");
}

TEST(RoboczePaczka, NestedFoldersUnpackToTheSameTree)
{
    TempProgramFolder folder;
    QDir root(folder.path());
    ASSERT_TRUE(root.mkpath("src/Raport/sub/deeper"));
    ASSERT_TRUE(root.mkpath("src/Raport/pusty"));
    ASSERT_TRUE(folder.write("src/Raport/opcje.cfg", "a = \"TAK\"\r\n"));
    ASSERT_TRUE(folder.write("src/Raport/.ukryty", "h"));
    ASSERT_TRUE(folder.write("src/Raport/sub/dane.bin", QByteArray("\x00\x01\xFF\x00", 4)));
    ASSERT_TRUE(folder.write("src/Raport/sub/deeper/pusty.txt", ""));
    ASSERT_TRUE(folder.write(QStringLiteral("src/Raport/sub/zażółć.txt"), "pl"));
    ASSERT_TRUE(SpakujKatalogDoPliku(folder.file("src/Raport/"), folder.file("r.xtr")));
    // the Polish name is stored in code page 1250
    EXPECT_TRUE(folder.read("r.xtr").contains(velmo::toCp1250(u"zażółć.txt")));

    ASSERT_TRUE(root.mkdir("dst"));
    QFile archive(folder.file("r.xtr"));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    QString error;
    ASSERT_TRUE(velmo::unpackReportArchive(archive, folder.file("dst"), &error))
            << error.toStdString();
    EXPECT_EQ(tree(folder.file("dst/Raport")), tree(folder.file("src/Raport")));
    EXPECT_EQ(tree(folder.file("dst/Raport")).size(), 8);
}

TEST(RoboczePaczka, UnpackingRefusesWhatWouldLeaveTheFolder)
{
    TempProgramFolder folder;
    QDir(folder.path()).mkdir("dst");
    const QByteArray archives[] = {
            header("R", -1) + header("../evil", 4) + "evil" + endMarker(),
            header("R", -1) + header("..", -1) + header("evil", 4) + "evil" + endMarker()
                    + endMarker(),
            header("..", -1) + header("evil", 4) + "evil" + endMarker(),
            header("evil", 4) + "evil",               // no folder around it
            header("R", -1) + header("ok", 2) + "ok", // ends before its end marker
    };
    for (const QByteArray &a : archives) {
        QBuffer in;
        in.setData(a);
        in.open(QIODevice::ReadOnly);
        QString error;
        EXPECT_FALSE(velmo::unpackReportArchive(in, folder.file("dst"), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(folder.exists("evil"));
    EXPECT_FALSE(folder.exists("dst/evil"));
}
