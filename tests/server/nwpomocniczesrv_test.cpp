// The readers of the request builders' packed record streams.
#include "server/NWPomocniczeSrv.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

void put32(QByteArray &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A record of `len` bytes counting up from `first`.
QByteArray body(int len, int first = 1)
{
    QByteArray b;
    for (int i = 0; i < len; ++i)
        b.append(char((first + i) & 0xFF));
    return b;
}

} // namespace

TEST(PackedRecords, DailySumsFillTheThirdBlockOnlyAsFarAsSentAndSkipASurplus)
{
    QByteArray data;
    put32(data, 1300);
    data += body(1300);
    put32(data, 1600);
    data += body(1600, 7);
    put32(data, 1520);
    data += body(1520, 3);
    std::vector<TRekSumaDzienna3> list;
    NWPomocniczeSrv::CzytajSumyDzienne3(data, list);
    ASSERT_EQ(list.size(), 3u);
    // 116 bytes of the 336-byte block, the other 220 zero
    EXPECT_EQ(list[0].bajty[1299], std::uint8_t(1300 & 0xFF));
    EXPECT_EQ(list[0].bajty[1300], 0);
    EXPECT_EQ(list[0].bajty[1519], 0);
    // the 80 bytes after the record are skipped: the next record reads from its own start
    EXPECT_EQ(list[1].bajty[0], 7);
    EXPECT_EQ(list[2].bajty[0], 3);

    // a length below 1184 ends the list; a record cut by the stream's end is dropped
    for (int len : {1183, 0, -1}) {
        QByteArray d;
        put32(d, std::uint32_t(len));
        d += body(1520);
        std::vector<TRekSumaDzienna3> l;
        NWPomocniczeSrv::CzytajSumyDzienne3(d, l);
        EXPECT_TRUE(l.empty()) << len;
    }
    QByteArray cut;
    put32(cut, 1520);
    cut += body(1520);
    put32(cut, 1520);
    cut += body(100);
    std::vector<TRekSumaDzienna3> l;
    NWPomocniczeSrv::CzytajSumyDzienne3(cut, l);
    EXPECT_EQ(l.size(), 1u);
}

TEST(PackedRecords, EcoStatisticsSplitByTheKindInTheLengthsTopByte)
{
    QByteArray data;
    put32(data, (1u << 24) | 16);
    data += body(16);
    put32(data, 300); // kind 0, longer than 282: cut, the rest skipped
    data += body(300, 9);
    put32(data, (2u << 24) | 900);
    data += body(900, 5);
    std::vector<TRekEcoStat> first;
    std::vector<TRekEcoStatKrotki> second;
    NWPomocniczeSrv::CzytajEcoStat(data, first, second);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].bajty[15], 16);
    EXPECT_EQ(first[0].bajty[16], 0);
    EXPECT_EQ(first[0].bajty[871], 0);
    EXPECT_EQ(second[0].bajty[0], 9);
    EXPECT_EQ(first[1].bajty[0], 5);
}

TEST(PackedRecords, InflationRefusesDamagedCutAndOversizedStreams)
{
    const QByteArray plain(100000, 'x');
    QByteArray z(int(compressBound(uLong(plain.size()))), '\0');
    uLongf n = uLongf(z.size());
    ASSERT_EQ(compress(reinterpret_cast<Bytef *>(z.data()), &n,
                       reinterpret_cast<const Bytef *>(plain.data()), uLong(plain.size())),
              Z_OK);
    z.resize(qsizetype(n));
    QByteArray out;
    ASSERT_TRUE(NWPomocniczeSrv::Rozpakuj(z, out));
    EXPECT_EQ(out, plain);
    EXPECT_FALSE(NWPomocniczeSrv::Rozpakuj(z.left(z.size() / 2), out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(NWPomocniczeSrv::Rozpakuj("not zlib at all", out));
    EXPECT_FALSE(NWPomocniczeSrv::Rozpakuj(z, out, 50000));
    EXPECT_TRUE(NWPomocniczeSrv::Rozpakuj({}, out));
}
