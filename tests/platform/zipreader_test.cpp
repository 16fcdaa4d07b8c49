#include "platform/ZipReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>

#include <zlib.h>

using velmo::ZipReader;

namespace {

// A hand-made archive: each entry stored or deflated, with the CRC and the declared sizes
// overridable, so that the reader meets what a damaged or hostile package holds.
struct ZrtEntry
{
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    qint64 crcOverride = -1;
    qint64 sizeOverride = -1; // the declared uncompressed size
};

void zrtPut16(QByteArray &b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void zrtPut32(QByteArray &b, quint32 v)
{
    zrtPut16(b, v & 0xffff);
    zrtPut16(b, v >> 16);
}

QByteArray zrtRawDeflate(const QByteArray &in)
{
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(in.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

QByteArray zrtArchive(const QList<ZrtEntry> &entries)
{
    QByteArray body, dir;
    for (const ZrtEntry &e : entries) {
        const QByteArray packed = e.deflate ? zrtRawDeflate(e.data) : e.data;
        const quint32 crc = e.crcOverride >= 0
                                ? quint32(e.crcOverride)
                                : quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()),
                                                uInt(e.data.size())));
        const quint32 size = e.sizeOverride >= 0 ? quint32(e.sizeOverride) : quint32(e.data.size());
        const quint32 offset = quint32(body.size());
        auto header = [&](QByteArray &b, bool central) {
            zrtPut32(b, central ? 0x02014b50 : 0x04034b50);
            if (central)
                zrtPut16(b, 20);            // made by
            zrtPut16(b, 20);                // needed
            zrtPut16(b, 0);                 // flags
            zrtPut16(b, e.deflate ? 8 : 0); // method
            zrtPut16(b, 0);                 // time
            zrtPut16(b, 0x21);              // date 1980-01-01
            zrtPut32(b, crc);
            zrtPut32(b, quint32(packed.size()));
            zrtPut32(b, size);
            zrtPut16(b, quint32(e.name.size()));
            zrtPut16(b, 0); // extra
            if (central) {
                zrtPut16(b, 0); // comment
                zrtPut16(b, 0); // disk
                zrtPut16(b, 0); // internal attributes
                zrtPut32(b, 0); // external attributes
                zrtPut32(b, offset);
            }
            b.append(e.name);
        };
        header(body, false);
        body.append(packed);
        header(dir, true);
    }
    QByteArray out = body + dir;
    zrtPut32(out, 0x06054b50);
    zrtPut16(out, 0);
    zrtPut16(out, 0);
    zrtPut16(out, quint32(entries.size()));
    zrtPut16(out, quint32(entries.size()));
    zrtPut32(out, quint32(dir.size()));
    zrtPut32(out, quint32(body.size()));
    zrtPut16(out, 0);
    return out;
}

QByteArray zrtProtocolText()
{
    QByteArray t = "id=1\r\nrodzaj=0\r\nzdajacy:1=Jan Kowalski\r\n";
    for (int i = 0; i < 200; ++i)
        t += "pole" + QByteArray::number(i) + "=wartosc " + QByteArray::number(i * 7) + "\r\n";
    return t;
}

QByteArray zrtPackage()
{
    return zrtArchive({{"protokolzdawczy", zrtProtocolText(), true},
                       {"podpis1.jpg", QByteArray(300, '\xd8'), false},
                       {"zdjecie 1.jpg", QByteArray(2000, 'x'), true}});
}

} // namespace

TEST(ZipReader, ReadsStoredAndDeflatedEntriesFromMemoryAndFromAFile)
{
    velmo::test::TempProgramFolder folder;
    const QByteArray package = zrtPackage();
    ASSERT_TRUE(folder.write("p.zip", package));

    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        ZipReader zip;
        ASSERT_TRUE(fromFile ? zip.openFile(folder.file("p.zip")) : zip.openMemory(package))
            << zip.lastError().toStdString();
        EXPECT_EQ(zip.entryCount(), 3);
        EXPECT_EQ(zip.entryNames(),
                  (QList<QByteArray>{"protokolzdawczy", "podpis1.jpg", "zdjecie 1.jpg"}));
        EXPECT_EQ(zip.indexOf("zdjecie 1.jpg"), 2);
        EXPECT_EQ(zip.indexOf("Protokolzdawczy"), -1) << "names compare exactly, with case";
        const auto text = zip.extract(0, 1 << 20);
        ASSERT_TRUE(text.ok()) << text.message.toStdString();
        EXPECT_EQ(text.data, zrtProtocolText());
        const auto stored = zip.extract(1, 300);
        ASSERT_TRUE(stored.ok()) << "an entry exactly at the bound is read";
        EXPECT_EQ(stored.data, QByteArray(300, '\xd8'));
        EXPECT_EQ(zip.extract(3, 100).error, ZipReader::Error::NoEntry);
        EXPECT_EQ(zip.extract(-1, 100).error, ZipReader::Error::NoEntry);
        zip.close();
        EXPECT_FALSE(zip.isOpen());
        EXPECT_EQ(zip.extract(0, 100).error, ZipReader::Error::NotOpen);
    }
}

TEST(ZipReader, HostileNamesAreListedAndFoundAsRawBytes)
{
    const QList<QByteArray> names = {"../x", "/etc/passwd", "a\\..\\b", "C:evil", "\xb9\xe6.jpg"};
    QList<ZrtEntry> entries;
    for (const QByteArray &n : names)
        entries.append({n, "dane " + n, false});
    ZipReader zip;
    ASSERT_TRUE(zip.openMemory(zrtArchive(entries)));
    EXPECT_EQ(zip.entryNames(), names) << "cp1250 bytes stay as they are";
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(zip.indexOf(names[i]), i);
        const auto e = zip.extract(i, 100);
        ASSERT_TRUE(e.ok());
        EXPECT_EQ(e.data, "dane " + names[i]);
    }
}

TEST(ZipReader, DamagedArchivesAndEntriesGiveResults)
{
    const QByteArray good = zrtPackage();
    struct Case
    {
        const char *what;
        QByteArray archive;
        bool opens;
        ZipReader::Error entryError; // of entry 0 with a bound of 1 MiB
        qint64 bound = 1 << 20;
    };
    const QList<Case> cases = {
        {"truncated in the middle", good.left(good.size() / 2), false, ZipReader::Error::None},
        {"directory cut off", good.left(good.size() - 10), false, ZipReader::Error::None},
        {"empty buffer", QByteArray(), false, ZipReader::Error::None},
        {"not a zip", QByteArray("protokolzdawczy=1\r\n"), false, ZipReader::Error::None},
        {"bad crc, stored", zrtArchive({{"a", "abcdefghij", false, 0x12345678}}), true,
         ZipReader::Error::Read},
        {"bad crc, deflated", zrtArchive({{"a", QByteArray(5000, 'q'), true, 0x1}}), true,
         ZipReader::Error::Read},
        {"declared size far above the data",
         zrtArchive({{"a", "abcdefghij", false, -1, 50'000'000}}), true, ZipReader::Error::TooLarge},
        {"declared size above the data, within the bound",
         zrtArchive({{"a", "abcdefghij", true, -1, 5000}}), true, ZipReader::Error::Read},
        {"declared size below the data", zrtArchive({{"a", QByteArray(5000, 'q'), true, -1, 10}}),
         true, ZipReader::Error::Read},
        {"entry above the bound", zrtArchive({{"a", QByteArray(101, 'q'), false}}), true,
         ZipReader::Error::TooLarge, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZipReader zip;
        const bool opened = zip.openMemory(c.archive);
        EXPECT_EQ(opened, c.opens);
        if (!opened) {
            EXPECT_FALSE(zip.lastError().isEmpty());
            EXPECT_EQ(zip.entryCount(), 0);
            EXPECT_EQ(zip.extract(0, 10).error, ZipReader::Error::NotOpen);
            continue;
        }
        const auto e = zip.extract(0, c.bound);
        EXPECT_EQ(e.error, c.entryError) << e.message.toStdString();
        EXPECT_TRUE(e.data.isEmpty()) << "a failed read hands out no data";
    }
}

TEST(ZipReader, AnArchiveWithoutEntriesOpensEmpty)
{
    ZipReader zip;
    ASSERT_TRUE(zip.openMemory(zrtArchive({})));
    EXPECT_EQ(zip.entryCount(), 0);
    EXPECT_TRUE(zip.entryNames().isEmpty());
    EXPECT_EQ(zip.indexOf("protokolzdawczy"), -1);
}

// A bounded, seeded run of random damage over a package: every archive either opens or is
// refused, every entry either reads or gives an error, and nothing reads past its bound.
TEST(ZipReader, SeededMutationsNeverCrashTheReader)
{
    const QByteArray package = zrtPackage();
    std::mt19937 rng(128);
    int opened = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray m = package;
        const int edits = 1 + int(rng() % 6);
        for (int k = 0; k < edits; ++k) {
            const int pos = int(rng() % quint32(m.size()));
            switch (rng() % 4) {
            case 0: m[pos] = char(rng()); break;
            case 1: m[pos] = char(m[pos] ^ (1 << (rng() % 8))); break;
            case 2: m.remove(pos, 1 + int(rng() % 8)); break;
            default: m.insert(pos, QByteArray(1 + int(rng() % 8), char(rng()))); break;
            }
            if (m.isEmpty())
                m = package;
        }
        ZipReader zip;
        if (!zip.openMemory(m))
            continue;
        ++opened;
        for (int i = 0; i < zip.entryCount(); ++i) {
            (void)zip.entryName(i);
            const auto e = zip.extract(i, 64 * 1024);
            if (e.ok()) {
                EXPECT_LE(e.data.size(), 64 * 1024);
            }
        }
    }
    EXPECT_GT(opened, 0) << "some mutations leave the archive readable";
}
