#include "core/RoboczeKompresja.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

#include <zlib.h>

#include <unistd.h>

using namespace Robocze;
using velmo::test::TempProgramFolder;

namespace {

QByteArray tagText(qsizetype size)
{
    QByteArray t;
    for (int i = 0; t.size() < size; ++i)
        t.append("<POJAZD>\r\n\t<SN>" + QByteArray::number(i) + "</SN>\r\n\t<NAZWA>Bus "
                 + QByteArray::number(i * 7) + "</NAZWA>\r\n</POJAZD>\r\n");
    t.truncate(size);
    return t;
}

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char &c : b)
        c = static_cast<char>(gen());
    return b;
}

// Runs a routine of two devices from a buffer holding the input into an empty buffer.
template<class Fn>
std::pair<bool, QByteArray> throughDevices(Fn fn, const QByteArray &input)
{
    QBuffer in, out;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::ReadWrite);
    const bool ok = fn(in, out);
    return {ok, out.data()};
}

bool compressDevices(QIODevice &in, QIODevice &out)
{
    return KompresujStrumien(in, out);
}

bool inflateDevices(QIODevice &in, QIODevice &out)
{
    return DekompresujStrumien(in, out);
}

} // namespace

TEST(RoboczeKompresja, StreamsRoundTripAtLevelOne)
{
    for (const QByteArray &data :
         {QByteArray(), QByteArray("x"), tagText(700000), randomBytes(600000, 1)}) {
        const QByteArray z = KompresujStrumien(data);
        ASSERT_GE(z.size(), 2);
        EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x78); // zlib header, deflate 32K window
        EXPECT_EQ(static_cast<unsigned char>(z[1]), 0x01); // level 1
        QByteArray back = "stale";
        EXPECT_TRUE(DekompresujStrumien(z, back));
        EXPECT_EQ(back, data);

        // the same through devices, and readable by zlib itself
        EXPECT_EQ(throughDevices(compressDevices, data), std::make_pair(true, z));
        uLongf len = static_cast<uLongf>(data.size());
        QByteArray check(data.size() + 1, '\0');
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(check.data()), &len,
                             reinterpret_cast<const Bytef *>(z.data()),
                             static_cast<uLong>(z.size())),
                  Z_OK);
        EXPECT_EQ(check.left(static_cast<qsizetype>(len)), data);
        EXPECT_EQ(throughDevices(inflateDevices, z), std::make_pair(true, data));
    }
}

TEST(RoboczeKompresja, EmptyTruncatedAndDamagedStreams)
{
    QByteArray out = "stale";
    EXPECT_TRUE(DekompresujStrumien(QByteArray(), out)); // an empty source is an empty stream
    EXPECT_TRUE(out.isEmpty());

    const QByteArray data = tagText(2 * 1024 * 1024);
    const QByteArray z = KompresujStrumien(data);
    for (const qsizetype cut : {z.size() / 2, z.size() - 1, qsizetype(1)}) {
        const QByteArray truncated = z.left(cut);
        EXPECT_FALSE(DekompresujStrumien(truncated, out)) << cut;
        EXPECT_TRUE(data.startsWith(out)) << cut; // the good beginning stays
        const auto [ok, partial] = throughDevices(inflateDevices, truncated);
        EXPECT_FALSE(ok) << cut;
        EXPECT_TRUE(data.startsWith(partial)) << cut;
    }
    EXPECT_FALSE(DekompresujStrumien(z.left(z.size() / 2), out));
    EXPECT_GT(out.size(), 0);

    QByteArray damaged = z;
    damaged[damaged.size() / 3] = static_cast<char>(damaged[damaged.size() / 3] ^ 0x55);
    EXPECT_FALSE(DekompresujStrumien(damaged, out));
    QByteArray badSum = z;
    badSum[badSum.size() - 1] = static_cast<char>(badSum[badSum.size() - 1] ^ 1);
    EXPECT_FALSE(DekompresujStrumien(badSum, out));
    EXPECT_EQ(out, data); // all inflated, only the checksum is wrong
    EXPECT_FALSE(DekompresujStrumien(QByteArray("not zlib at all"), out));

    // a stream that inflates beyond the limit fails instead of taking the memory it asks for
    const QByteArray zeros(4 * 1024 * 1024, '\0');
    const QByteArray bomb = KompresujStrumien(zeros);
    EXPECT_FALSE(DekompresujStrumien(bomb, out, 1024 * 1024));
    EXPECT_LE(out.size(), 1024 * 1024 + 256 * 1024);
    EXPECT_TRUE(DekompresujStrumien(bomb, out, zeros.size())) << "the limit itself is allowed";
    EXPECT_EQ(out, zeros);

    // a target that shares its bytes with another array leaves the other one alone
    QByteArray target = data;
    const QByteArray other = target;
    EXPECT_TRUE(DekompresujStrumien(KompresujStrumien("abc"), target));
    EXPECT_EQ(target, "abc");
    EXPECT_EQ(other, data);
}

TEST(RoboczeKompresja, Files)
{
    TempProgramFolder folder;
    const QByteArray data = tagText(900000);
    ASSERT_TRUE(folder.write("a.txt", data));
    QString error;
    ASSERT_TRUE(KompresujPlik(folder.file("a.txt"), folder.file("a.z"), &error))
            << error.toStdString();
    EXPECT_EQ(folder.read("a.z"), KompresujStrumien(data));
    ASSERT_TRUE(DekompresujPlik(folder.file("a.z"), folder.file("b.txt"), &error));
    EXPECT_EQ(folder.read("b.txt"), data);
    // an existing target is replaced
    ASSERT_TRUE(folder.write("c.z", "old old old"));
    ASSERT_TRUE(KompresujPlik(folder.file("a.txt"), folder.file("c.z")));
    EXPECT_EQ(folder.read("c.z"), folder.read("a.z"));

    // a source that cannot be opened or read is an error, and no empty stream appears
    EXPECT_FALSE(KompresujPlik(folder.file("missing.txt"), folder.file("m.z"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(folder.exists("m.z"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("dir"));
    EXPECT_FALSE(KompresujPlik(folder.file("dir"), folder.file("d.z")));
    EXPECT_FALSE(folder.exists("d.z"));

    // a damaged file leaves a target that holds the good beginning
    const QByteArray z = folder.read("a.z");
    ASSERT_TRUE(folder.write("cut.z", z.left(z.size() / 2)));
    EXPECT_FALSE(DekompresujPlik(folder.file("cut.z"), folder.file("cut.txt"), &error));
    const QByteArray partial = folder.read("cut.txt");
    EXPECT_GT(partial.size(), 0);
    EXPECT_TRUE(data.startsWith(partial));
    EXPECT_FALSE(DekompresujPlik(folder.file("missing.z"), folder.file("x.txt")));
}

TEST(RoboczeKompresja, OpeningWithRetries)
{
    TempProgramFolder folder;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(OtworzPlikPonawiaj(folder.file("missing"), 'O'), -2); // at once, no waiting
    EXPECT_LT(timer.elapsed(), 1000) << "retrying would take about two seconds";

    ASSERT_TRUE(folder.write("f.txt", "abc"));
    const int exclusive = OtworzPlikPonawiaj(folder.file("f.txt"), 'X');
    ASSERT_GE(exclusive, 0);
    // a second writer or exclusive opener waits its attempts out and fails
    EXPECT_EQ(OtworzPlikPonawiaj(folder.file("f.txt"), 'A', 3, 1), -1);
    EXPECT_EQ(OtworzPlikPonawiaj(folder.file("f.txt"), 'W', 3, 1), -1);
    // shared readers are not held up
    const int reader = OtworzPlikPonawiaj(folder.file("f.txt"), 'O', 3, 1);
    EXPECT_GE(reader, 0);
    ZamknijPlik(reader);
    ZamknijPlik(exclusive);

    const int append = OtworzPlikPonawiaj(folder.file("f.txt"), 'Z');
    ASSERT_GE(append, 0);
    ASSERT_EQ(::write(append, "def", 3), 3);
    ZamknijPlik(append);
    EXPECT_EQ(folder.read("f.txt"), "abcdef");
    const int start = OtworzPlikPonawiaj(folder.file("f.txt"), 'A');
    ASSERT_GE(start, 0);
    ASSERT_EQ(::write(start, "X", 1), 1);
    ZamknijPlik(start);
    EXPECT_EQ(folder.read("f.txt"), "Xbcdef");

    EXPECT_TRUE(UtworzPustyPlik(folder.file("f.txt")));
    EXPECT_EQ(folder.read("f.txt"), "");
    EXPECT_TRUE(UtworzPustyPlik(folder.file("new.txt")));
    EXPECT_TRUE(folder.exists("new.txt"));
}

TEST(RoboczeKompresja, ZeroFreeAndBase64Texts)
{
    EXPECT_EQ(StrumienNaTekstBezZer(QByteArray("\x00\x01\x02\xFF", 4)),
              QByteArray("\x01\x01\x01\x02\x02\xFF", 6));
    const QByteArray all = [] {
        QByteArray b(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            b[i] = static_cast<char>(i);
        return b;
    }();
    EXPECT_FALSE(StrumienNaTekstBezZer(all).contains('\0'));
    EXPECT_EQ(StrumienNaTekstBezZer(all).size(), 258);

    const struct
    {
        QByteArray data;
        const char *text;
    } vectors[] = {
            {"abc", "AwAAYWJj"},      {"", "AAAA"}, {"a", "AQAAYQAA"}, {"ab", "AgAAYWIA"},
            {"abcd", "BAAAYWJjZAAA"},
    };
    for (const auto &v : vectors) {
        EXPECT_EQ(StrumienNaBase64(v.data), QByteArray(v.text)) << v.text;
        QByteArray back = "stale";
        EXPECT_TRUE(Base64NaStrumien(v.text, back)) << v.text;
        EXPECT_EQ(back, v.data) << v.text;
    }
    for (qsizetype n = 0; n < 300; n += 7) {
        const QByteArray data = randomBytes(n, static_cast<unsigned>(n));
        const auto text = StrumienNaBase64(data);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->size(), 4 + 4 * ((n + 2) / 3));
        QByteArray back;
        EXPECT_TRUE(Base64NaStrumien(*text, back));
        EXPECT_EQ(back, data);
    }
    // the 3-byte size prefix cannot hold 16 MiB: refused instead of wrapping to 0
    EXPECT_TRUE(StrumienNaBase64(QByteArray((1 << 24) - 1, 'x')).has_value());
    EXPECT_FALSE(StrumienNaBase64(QByteArray(1 << 24, 'x')).has_value());
    // a text shorter than its size says
    QByteArray back;
    EXPECT_FALSE(Base64NaStrumien("BAAAYWJj", back));
    EXPECT_EQ(back, "abc");
    EXPECT_FALSE(Base64NaStrumien("AA", back));

    EXPECT_EQ(Base64Wartosc('A'), 0);
    EXPECT_EQ(Base64Wartosc('/'), 63);
    EXPECT_EQ(Base64Wartosc('='), 1);
    EXPECT_EQ(Base64Wartosc('\xB9'), 1);
}

TEST(RoboczeKompresja, HexTexts)
{
    std::uint8_t b = 7;
    EXPECT_TRUE(HexNaBajt("ff", 1, b));
    EXPECT_EQ(b, 255);
    EXPECT_TRUE(HexNaBajt("x0Ay", 2, b));
    EXPECT_EQ(b, 10);
    b = 7;
    EXPECT_FALSE(HexNaBajt("G1", 1, b));
    EXPECT_EQ(b, 7);
    EXPECT_FALSE(HexNaBajt("A", 1, b));
    EXPECT_FALSE(HexNaBajt("AB", 0, b));
    EXPECT_EQ(HexBajtLubZero("G1", 1), 0);
    EXPECT_EQ(HexBajtZTekstu("1f", 1), 31);

    std::uint8_t buf[4] = {9, 9, 9, 9};
    EXPECT_EQ(HexNaBufor("0A1", buf), 1);
    EXPECT_EQ((std::vector<int>{buf[0], buf[1], buf[2], buf[3]}), (std::vector<int>{10, 0, 0, 0}));
    std::uint8_t two[2];
    EXPECT_EQ(HexNaBufor("0102ZZ04", two), 2); // no room for more
    EXPECT_EQ(HexNaBufor("01ZZ", buf), 2);
    EXPECT_EQ(buf[1], 0); // an invalid pair leaves its byte 0

    QByteArray out;
    EXPECT_EQ(HexTekstNaBufor("00FFzz1", out), 3);
    EXPECT_EQ(out, QByteArray("\x00\xFF\x00", 3));
    EXPECT_EQ(BuforNaHex(QByteArray("\x00\xAB\x7f", 3)), "00AB7F");
    EXPECT_EQ(BajtyNaHexZSeparatorem(QByteArray("\x0A\xFF", 2), ';'), "0A;FF;");
    EXPECT_EQ(TekstNaHexZeSpacjami("AZ"), " 41 5A");
    std::uint8_t small[2];
    EXPECT_EQ(TekstDoBufora("abc", small), 2);
    EXPECT_EQ(small[1], 'b');
}
