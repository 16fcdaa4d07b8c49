// The colour file of the working-time report from card files.
#include "support/TestSupport.h"
#include "tacho/RaportCzP_DDD_Opcje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The colour file: the defaults written at once without one, whole records of a short file, and a
// file that cannot be written.
TEST(WorkingTimeColours, FileRecords)
{
    velmo::test::TempProgramFolder dir;
    const QString file = QStringLiteral("rapczaspracyddd.bic");
    TKoloryCzP_DDD k;
    k.Wczytaj();
    EXPECT_EQ(k.Biezace, TKoloryCzP_DDD::Domyslne());
    const QByteArray written = dir.read(file);
    ASSERT_EQ(written.size(), 80);
    // entry 0: black text, RGB(255, 0, 0); entry 6: RGB(208, 147, 243); entry 9: RGB(215, 243, 147)
    EXPECT_EQ(written.mid(0, 8), QByteArray("\x00\x00\x00\x00\xFF\x00\x00\x00", 8));
    EXPECT_EQ(written.mid(48, 8), QByteArray("\x00\x00\x00\x00\xD0\x93\xF3\x00", 8));
    EXPECT_EQ(written.mid(72, 8), QByteArray("\x00\x00\x00\x00\xD7\xF3\x93\x00", 8));
    const velmo::TColor defaults[10] = {0x0000FF, 0x808080, 0x008000, 0x00FFFF, 0x000080,
                                        0xF0FBFF, 0xF393D0, 0xB3EBF9, 0xEDA089, 0x93F3D7};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(k.Para(i), (TParaKolorowCzP_DDD{0, defaults[i]})) << i;

    // two whole records and part of a third
    QByteArray shortFile("\x01\x02\x03\x00\x04\x05\x06\x00"
                         "\x11\x12\x13\x00\x14\x15\x16\x00"
                         "\x21\x22\x23",
                         19);
    ASSERT_TRUE(dir.write(file, shortFile));
    k.Wczytaj();
    EXPECT_EQ(k.Para(0), (TParaKolorowCzP_DDD{0x030201, 0x060504}));
    EXPECT_EQ(k.Para(1), (TParaKolorowCzP_DDD{0x131211, 0x161514}));
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(k.Para(i), TParaKolorowCzP_DDD{}) << i;
    EXPECT_EQ(dir.read(file), shortFile) << "a file that exists is not rewritten on reading";
    EXPECT_EQ(k.Para(10), TParaKolorowCzP_DDD{});
    EXPECT_EQ(k.Para(-1), TParaKolorowCzP_DDD{});

    // a longer file: its first ten records
    ASSERT_TRUE(dir.write(file, TKoloryCzP_DDD::Bajty(TKoloryCzP_DDD::Domyslne()) + "tail"));
    k.Wczytaj();
    EXPECT_EQ(k.Biezace, TKoloryCzP_DDD::Domyslne());

    // the file cannot be replaced (a folder of that name): the colours stay, the error log says so
    QFile::remove(dir.file(file));
    ASSERT_TRUE(QDir(dir.path()).mkdir(file));
    k.Biezace[3].Tlo = 0x123456;
    EXPECT_FALSE(k.Zapisz());
    EXPECT_EQ(k.Biezace[3].Tlo, 0x123456);
    EXPECT_TRUE(QFileInfo(dir.file(file)).isDir());
    EXPECT_TRUE(dir.read(QStringLiteral("errors.txt")).contains("rapczaspracyddd.bic"));
}

} // namespace
