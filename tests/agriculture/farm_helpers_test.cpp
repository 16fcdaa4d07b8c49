// The farm helpers that need no window: field areas, minutes, the exception log, number text and
// the file test.
#include "agriculture/ExcLog.h"
#include "agriculture/Funkcje.h"
#include "agriculture/RolnictwoObliczenia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using velmo::MicroPoint;
using Qarn_RolnictwoObliczenia::PowierzchniaWielokata;

// Coordinates are millionths of a degree, longitude first, so a side of 1000 is 0.001°. The
// corners run counter-clockwise and the first one is not repeated at the end.
std::vector<MicroPoint> farmSquare(int x0, int y0, int side)
{
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

TEST(FarmArea, SquaresOnTheEquatorAndInPolandInBothOrientations)
{
    const std::vector<MicroPoint> equator = farmSquare(0, 0, 1000);
    const double a0 = PowierzchniaWielokata(&equator);
    EXPECT_NEAR(a0, 12350.575, 0.0005);

    const std::vector<MicroPoint> north = farmSquare(20000000, 50000000, 1000);
    const double a50 = PowierzchniaWielokata(&north);
    EXPECT_NEAR(a50, 7938.7, 0.05);
    // A degree of longitude shrinks with the cosine of the latitude, and cos 50° is about 0.643,
    // so the same square covers that share of its area on the equator.
    EXPECT_NEAR(a50 / a0, 0.643, 0.0005);

    // Reversing the corners flips the sign of a plain shoelace sum; equal results show that the
    // area does not depend on the direction of drawing.
    for (const auto &outline : {equator, north}) {
        std::vector<MicroPoint> reversed(outline.rbegin(), outline.rend());
        EXPECT_DOUBLE_EQ(PowierzchniaWielokata(&reversed), PowierzchniaWielokata(&outline));
    }
}

// A field near Warsaw: the figure of the extended-precision projection, which a computation in
// double alone misses by about 2e-4 m².
TEST(FarmArea, GoldenFieldNeedsTheExtendedProjection)
{
    const std::vector<MicroPoint> field = {{21012345, 52229876}, {21019876, 52230123},
                                           {21021001, 52224567}, {21013002, 52223111},
                                           {21010500, 52226789}};
    // The tolerance is about 200 times smaller than the error of plain double arithmetic, so
    // dropping the extended precision makes this fail.
    EXPECT_NEAR(PowierzchniaWielokata(&field), 422513.402026653, 1e-6);
}

// No points, one point, two points and a null pointer all give exactly 0, so a caller need not
// check an unfinished outline first.
TEST(FarmArea, FewerThanThreeVerticesGiveZero)
{
    const std::vector<std::vector<MicroPoint>> cases = {{}, {{1, 2}}, {{0, 0}, {1000, 1000}}};
    for (const auto &c : cases)
        EXPECT_EQ(PowierzchniaWielokata(&c), 0) << c.size();
    EXPECT_EQ(PowierzchniaWielokata(nullptr), 0);
}

// For -30 the whole minutes are 0 and cannot carry a sign, so the minus must survive in the
// remainder: 0 + -30/60 = -0.5.
TEST(FarmMinutes, RemainderKeepsTheSignOfTheSeconds)
{
    const struct
    {
        std::int32_t s;
        double min;
    } cases[] = {{-90, -1.5}, {59, 59.0 / 60.0}, {120, 2.0}, {-30, -0.5}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Qarn_RolnictwoObliczenia::SekundyNaMinuty(c.s), c.min) << c.s;
}

TEST(FarmExceptionLog, EntriesAreAppendedEachWithAnEmptyLine)
{
    QTemporaryDir dir;
    // None of these levels exists yet, so the log has to create the whole path. The closing slash
    // is needed because the file name is simply appended.
    const QString folder = dir.path() + QStringLiteral("/raporty/Roln_BazaKomponentow/log/");
    // The exception and the plain text go through different overloads into the same file; the
    // second call must add to the first entry, not replace it.
    Qarn_ExcLog::ZapiszWyjatek(folder, QStringLiteral("Excn.log"), std::runtime_error("pierwszy"));
    Qarn_ExcLog::ZapiszWyjatek(folder, QStringLiteral("Excn.log"), QStringLiteral("drugi"));
    QFile f(folder + QStringLiteral("Excn.log"));
    // Opened without text mode, so the CR characters stay in the data and can be checked.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines, each ended by CR LF
    // The message group takes no spaces, which is enough for the one-word messages above. Without
    // a match captured(1) is empty, so a wrong time format fails the comparison too.
    const QRegularExpression entry(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d > (\S+)\r$)"));
    EXPECT_EQ(entry.match(QString::fromLatin1(lines[0])).captured(1), QStringLiteral("pierwszy"));
    EXPECT_EQ(lines[1], "\r");
    EXPECT_EQ(entry.match(QString::fromLatin1(lines[2])).captured(1), QStringLiteral("drugi"));
    EXPECT_EQ(lines[3], "\r");
    EXPECT_TRUE(lines[4].isEmpty());
}

// An ordinary file stands where a folder would be needed, so the path cannot be created. The call
// has to return normally even then, since a failed log entry must not disturb its caller.
TEST(FarmExceptionLog, AFolderThatCannotBeMadeLosesTheEntryQuietly)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/plik"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.path() + QStringLiteral("/plik/log/");
    Qarn_ExcLog::ZapiszWyjatek(folder, QStringLiteral("Excn.log"), QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Excn.log")));
}

// The whole text must be one number: "12abc" gives 0 and not 12, and "1,2,3" gives 0 as well. A
// caller therefore cannot tell a typed 0 from unreadable text.
TEST(FarmNumberText, CommaOrPointAndNothingElse)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"abc", 0}, {"12abc", 0}, {"", 0},
                 {"-3,25", -3.25}, {"1,2,3", 0}, {"400", 400}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(c.text)), c.value)
                << c.text;
}

// Existence is all that is tested: a folder counts as well, so a true result does not mean that
// the path can be read as a file. An empty path gives false.
TEST(FarmFileTest, FilesAndFoldersExistMissingPathsDoNot)
{
    QTemporaryDir dir;
    QFile f(dir.path() + QStringLiteral("/a.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(Qarn_Funkcje::PlikIstnieje(f.fileName()));
    EXPECT_TRUE(Qarn_Funkcje::PlikIstnieje(dir.path()));
    EXPECT_FALSE(Qarn_Funkcje::PlikIstnieje(dir.path() + QStringLiteral("/brak.txt")));
    EXPECT_FALSE(Qarn_Funkcje::PlikIstnieje(QString()));
}

} // namespace
