// "KonfPoz.bic": the record as bytes, placing a window from a stored entry (centred without one,
// pulled back onto the screen, sizes outside 50..2000 ignored) and storing it (nothing near the
// bottom edge, no write when unchanged, a failed write tried again).
#include "support/TestSupport.h"
#include "tracking/TerminalPomoce.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The expected rectangles below are worked out from this 1920 x 1080 screen and the 800 x 600
// window. Centred they give x = (1920 - 800) / 2 = 560, while y = 220 lies 20 above the exact
// middle of 240.
const QSize kEkran(1920, 1080);
const QRect kProjekt(0, 0, 800, 600);

// Fields are packed as little-endian 32-bit words from offset 0, four to an entry, in the order
// top, left, height, width. What is left of the record is filled with zapas. There is no bounds
// check, so the fields must fit into kRozmiar bytes.
QByteArray rekord(std::initializer_list<std::int32_t> pola, char zapas = '\0')
{
    QByteArray b(TRekKonfPoz::kRozmiar, zapas);
    int i = 0;
    for (std::int32_t v : pola)
        qToLittleEndian<qint32>(v, b.data() + 4 * i++);
    return b;
}

} // namespace

TEST(KonfPoz, PlacingAWindowFromItsEntry)
{
    struct Przypadek
    {
        const char *opis;
        QByteArray plik; // empty: no file
        QRect oczekiwane;
    } const przypadki[] = {
            {"no file: centred, designed size", {}, QRect(560, 220, 800, 600)},
            {"a short file counts as none", rekord({0, 0, 0, 0, 10, 20, 300, 400}).left(155),
             QRect(560, 220, 800, 600)},
            {"no place in entry 1", rekord({0, 0, 0, 0, 5000, 20, 300, 400}), QRect(560, 220, 800, 600)},
            {"place and size", rekord({0, 0, 0, 0, 10, 20, 300, 400}), QRect(20, 10, 400, 300)},
            {"no size stored yet", rekord({0, 0, 0, 0, 10, 20, 5000, 400}), QRect(20, 10, 800, 600)},
            {"size never restored", rekord({0, 0, 0, 0, 10, 20, 5001, 400}), QRect(20, 10, 800, 600)},
            {"sizes of 50 and 2000 ignored", rekord({0, 0, 0, 0, 10, 20, 50, 2000}),
             QRect(20, 10, 800, 600)},
            {"sizes of 51 and 1999 used", rekord({0, 0, 0, 0, 10, 20, 51, 1999}),
             QRect(0, 10, 1999, 51)},
            {"a top below the screen is moved up", rekord({0, 0, 0, 0, 1000, 20, 5000, 0}),
             QRect(20, 430, 800, 600)},
            {"a bottom edge off the screen", rekord({0, 0, 0, 0, 900, 20, 5000, 0}),
             QRect(20, 440, 800, 600)},
            {"a right edge off the screen", rekord({0, 0, 0, 0, 10, 1500, 5000, 0}),
             QRect(1120, 10, 800, 600)},
            {"negative corner", rekord({0, 0, 0, 0, -30, -40, 5000, 0}), QRect(0, 0, 800, 600)},
    };
    for (const Przypadek &p : przypadki) {
        velmo::test::TempProgramFolder dir;
        // An empty array means that no file is written, which is a different start from a file
        // that is too short.
        if (!p.plik.isEmpty()) {
            ASSERT_TRUE(dir.write(QStringLiteral("KonfPoz.bic"), p.plik));
        }
        TOTerminalPomoce t;
        // The file has to be in place before this call, as a case's record reaches the module only
        // through the folder.
        t.DataModuleCreate();
        // A stored top of 1000 ends at 430 = 1080 - 600 - 50, but one of 900 at 440 = 1080 - 600 -
        // 40, so the two corrections leave different gaps. The 1999 wide window does not fit 1920,
        // and its left edge ends at 0 rather than at a negative value.
        EXPECT_EQ(t.UstawOkno(kProjekt, 1, kEkran), p.oczekiwane) << p.opis;
    }
}

TEST(KonfPoz, StoringWritesTheRecordOnlyWhenItChangedAndRetriesAFailedWrite)
{
    velmo::test::TempProgramFolder dir;
    // The entries differ in their height word: 5001 in entry 0 blocks storing a size, 5000 in
    // entry 1 allows it. The 'R' filler shows whether the bytes after the entries survive a write.
    ASSERT_TRUE(dir.write(QStringLiteral("KonfPoz.bic"), rekord({5000, 0, 5001, 0, 5000, 0, 5000, 0}, 'R')));
    TOTerminalPomoce t;
    int sygnaly = 0;
    t.Sygnal = [&sygnaly] { ++sygnaly; };
    t.DataModuleCreate();

    // entry 1: place and size, byte-exact; the reserved bytes as read; entry 0 keeps 5001
    ASSERT_TRUE(t.ZapiszOkno(QRect(20, 10, 400, 300), 1, kEkran));
    QByteArray oczekiwane = rekord({5000, 0, 5001, 0, 10, 20, 300, 400}, 'R');
    EXPECT_EQ(dir.read(QStringLiteral("KonfPoz.bic")), oczekiwane);
    ASSERT_TRUE(t.ZapiszOkno(QRect(7, 8, 640, 480), 0, kEkran));
    // Only top (offset 0) and left (offset 4) of entry 0 change; the height stays 5001 and the
    // width 0, although the window was 640 x 480.
    qToLittleEndian<qint32>(8, oczekiwane.data());
    qToLittleEndian<qint32>(7, oczekiwane.data() + 4);
    EXPECT_EQ(dir.read(QStringLiteral("KonfPoz.bic")), oczekiwane) << "5001: the size is not stored";

    // the same place again writes nothing
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("KonfPoz.bic"))));
    // With the file deleted first, a write would show by the file coming back. Skipping the write
    // still counts as success.
    ASSERT_TRUE(t.ZapiszOkno(QRect(20, 10, 400, 300), 1, kEkran));
    EXPECT_FALSE(dir.exists(QStringLiteral("KonfPoz.bic")));
    // a window within 100 pixels of the bottom edge stores nothing
    ASSERT_TRUE(t.ZapiszOkno(QRect(20, 981, 400, 300), 1, kEkran));
    EXPECT_FALSE(dir.exists(QStringLiteral("KonfPoz.bic")));
    // Top 981 is past 1080 - 100 = 980, so the record in memory keeps the earlier top as well.
    EXPECT_EQ(t.Rekord().Gora(1), 10);

    // a failed write beeps, is logged, and the next store tries again
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KonfPoz.bic")));
    // A directory with the file's name makes the write fail on the file system itself.
    EXPECT_FALSE(t.ZapiszOkno(QRect(30, 40, 400, 300), 1, kEkran));
    EXPECT_EQ(sygnaly, 1);
    EXPECT_TRUE(dir.read(QStringLiteral("errors.txt")).contains("KonfPoz.bic"));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("KonfPoz.bic")));
    // The rectangle is the one that just failed. It is written only if the failed attempt was not
    // remembered as stored.
    EXPECT_TRUE(t.ZapiszOkno(QRect(30, 40, 400, 300), 1, kEkran));
    const QByteArray zapisany = dir.read(QStringLiteral("KonfPoz.bic"));
    ASSERT_EQ(zapisany.size(), TRekKonfPoz::kRozmiar);
    // Offset 16 is the first word of entry 1 (four words of 4 bytes before it), its top; the left
    // edge follows at 20.
    EXPECT_EQ(qFromLittleEndian<qint32>(zapisany.constData() + 16), 40);
    EXPECT_EQ(qFromLittleEndian<qint32>(zapisany.constData() + 20), 30);
    EXPECT_EQ(sygnaly, 1);
}
