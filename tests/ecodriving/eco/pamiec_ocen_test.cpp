// The score memory of the eco-driving report: which periods write and read which month, the row
// keys, the two modes, the file's lines and a write that fails.
#include "ecodriving/eco/PamiecOcenEco.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::eco;

namespace {

// Each test gets its own temporary program folder in dir, and the tested functions build their
// paths under PamiecOcenEco/ inside it. The tests write a month with ZapiszPamiecOceny, look at
// the raw bytes through dir and read the month back with WczytajPoprzedniaOcene. The write failure
// hook is set through a free function and not held by the fixture, so it has to be cleared after a
// test.
class PamiecOcen : public ::testing::Test
{
protected:
    // Runs even when an ASSERT has ended the test early, so a hook that makes writes fail can't
    // reach the next test.
    void TearDown() override { ustawAwarieZapisuPamieci({}); }
    // The points are 0 to 8 and then -1, all different, so a line written or read out of order
    // shows up in a comparison.
    static TOcenaPamieci ocena(double total)
    {
        TOcenaPamieci o;
        o.Ocena = total;
        for (int i = 0; i < 10; ++i)
            o.Punkty[size_t(i)] = i;
        o.Punkty[9] = -1;
        return o;
    }
    test::TempProgramFolder dir;
};

} // namespace

TEST_F(PamiecOcen, OnlyAWholeCalendarMonthHasAKey)
{
    struct Case
    {
        QDate od, do_;
        const char *key;
    };
    // Both ends must belong to the same month: 1 January to 29 February starts and ends on month
    // boundaries and still gives an empty key.
    const Case cases[] = {
            {{2024, 2, 1}, {2024, 2, 29}, "2024_02"},
            {{2024, 2, 1}, {2024, 2, 28}, ""}, // February 2024 has 29 days
            {{2023, 2, 1}, {2023, 2, 28}, "2023_02"},
            {{2024, 3, 5}, {2024, 3, 20}, ""},
            {{2024, 12, 1}, {2024, 12, 31}, "2024_12"},
            {{2024, 1, 1}, {2024, 2, 29}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KluczMiesiaca(c.od, c.do_), QString::fromLatin1(c.key))
                << c.od.toString().toStdString();
}

TEST_F(PamiecOcen, RowKeysKeepLettersDigitsDashAndUnderscore)
{
    // Polish letters become their base letters, while spaces, dots, colons and slashes drop out.
    // Two names can therefore share a key, as "Bus 12" and "Bus12" do.
    const std::pair<const char16_t *, const char16_t *> cases[] = {{u"Bus 12", u"Bus12"},
                                                                   {u"Bus-12", u"Bus-12"},
                                                                   {u"Bus12", u"Bus12"},
                                                                   {u"Łódź_ż.1\\/", u"Lodz_z1"},
                                                                   {u"Śląsk: ĘĆŃ", u"SlaskECN"}};
    for (auto [name, key] : cases)
        EXPECT_EQ(KluczWiersza(QString::fromUtf16(name)), QString::fromUtf16(key));
    // The flag picks the letter in the middle of the name: false gives P, true gives K, so the two
    // modes can't overwrite each other.
    EXPECT_EQ(PlikPamieciOcen(QStringLiteral("2024_03"), false, QStringLiteral("Bus 12")),
              dir.path() + QStringLiteral("PamiecOcenEco/2024_03_P_Bus12.txt"));
    EXPECT_EQ(PlikPamieciOcen(QStringLiteral("2024_03"), true, QStringLiteral("Bus 12")),
              dir.path() + QStringLiteral("PamiecOcenEco/2024_03_K_Bus12.txt"));
}

TEST_F(PamiecOcen, AMonthIsWrittenAndReadByThePeriodsAfterIt)
{
    const QString name = QStringLiteral("Bus 12");
    // This has to come before the successful write below, because it checks that a skipped period
    // leaves no file at all.
    EXPECT_EQ(ZapiszPamiecOceny({2024, 2, 1}, {2024, 2, 28}, false, name, ocena(5)),
              WynikZapisuPamieci::Pominiety);
    EXPECT_FALSE(dir.exists(QStringLiteral("PamiecOcenEco/2024_02_P_Bus12.txt")));
    // The score is stored in rounded thousandths: 7.4567 becomes 7457 and reads back as 7.457. The
    // ten points follow, one to a line.
    ASSERT_EQ(ZapiszPamiecOceny({2024, 2, 1}, {2024, 2, 29}, false, name, ocena(7.4567)),
              WynikZapisuPamieci::Zapisany);
    EXPECT_EQ(dir.read(QStringLiteral("PamiecOcenEco/2024_02_P_Bus12.txt")),
              QByteArray("7457\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n-1\r\n"));

    // any period from March reads February, whole month or not
    const TOcenaPamieci back = WczytajPoprzedniaOcene({2024, 3, 5}, false, name);
    EXPECT_DOUBLE_EQ(back.Ocena, 7.457);
    // The score passed here plays no part; ocena(0) only supplies the same ten points.
    EXPECT_EQ(back.Punkty, ocena(0).Punkty);
    // "Bus12" shares the file, "Bus-12" has its own; driver mode reads its own files
    EXPECT_DOUBLE_EQ(WczytajPoprzedniaOcene({2024, 3, 1}, false, QStringLiteral("Bus12")).Ocena,
                     7.457);
    EXPECT_EQ(WczytajPoprzedniaOcene({2024, 3, 1}, false, QStringLiteral("Bus-12")).Ocena,
              kBrakPoprzedniej);
    // Checked before the K file is written, while only the P file of that month exists.
    EXPECT_EQ(WczytajPoprzedniaOcene({2024, 3, 1}, true, name).Ocena, kBrakPoprzedniej);
    // A total of -1 goes through the same scaling, is stored as -1000 and comes back as -1.
    ASSERT_EQ(ZapiszPamiecOceny({2024, 2, 1}, {2024, 2, 29}, true, name, ocena(-1)),
              WynikZapisuPamieci::Zapisany);
    EXPECT_EQ(dir.read(QStringLiteral("PamiecOcenEco/2024_02_K_Bus12.txt")).left(7),
              QByteArray("-1000\r\n"));
    EXPECT_EQ(WczytajPoprzedniaOcene({2024, 3, 1}, true, name).Ocena, -1);

    // January reads December of the year before
    ASSERT_EQ(ZapiszPamiecOceny({2023, 12, 1}, {2023, 12, 31}, false, name, ocena(3)),
              WynikZapisuPamieci::Zapisany);
    EXPECT_EQ(WczytajPoprzedniaOcene({2024, 1, 1}, false, name).Ocena, 3);
}

TEST_F(PamiecOcen, MalformedAndMissingLinesReadAsZeroAndMinusOne)
{
    // Three lines only: a score that is no number, a good first point and a bad second one. The
    // other eight points have no line.
    ASSERT_TRUE(dir.write(QStringLiteral("PamiecOcenEco/2024_04_P_Van.txt"), "x\r\n5\r\ny\r\n"));
    const TOcenaPamieci o = WczytajPoprzedniaOcene({2024, 5, 10}, false, QStringLiteral("Van"));
    // An unreadable score gives 0, while an unreadable or absent point gives -1, so a missing
    // point can't pass for one of 0.
    EXPECT_EQ(o.Ocena, 0);
    EXPECT_EQ(o.Punkty[0], 5);
    EXPECT_EQ(o.Punkty[1], -1);
    EXPECT_EQ(o.Punkty[9], -1);
}

TEST_F(PamiecOcen, AFailedWriteLeavesThePreviousFileWhole)
{
    const QString name = QStringLiteral("Bus 7");
    // A good write comes first, so that the failing one has a file it could damage.
    ASSERT_EQ(ZapiszPamiecOceny({2024, 2, 1}, {2024, 2, 29}, false, name, ocena(8)),
              WynikZapisuPamieci::Zapisany);
    const QByteArray before = dir.read(QStringLiteral("PamiecOcenEco/2024_02_P_Bus7.txt"));
    // Returning true makes the write fail; the hook stays set until TearDown.
    ustawAwarieZapisuPamieci([] { return true; });
    EXPECT_EQ(ZapiszPamiecOceny({2024, 2, 1}, {2024, 2, 29}, false, name, ocena(2)),
              WynikZapisuPamieci::Blad);
    EXPECT_EQ(dir.read(QStringLiteral("PamiecOcenEco/2024_02_P_Bus7.txt")), before);
    EXPECT_TRUE(dir.read(QStringLiteral("errors.txt")).contains("2024_02_P_Bus7.txt"));
    // The one file left is the February file written before the failure.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("PamiecOcenEco")).entryList(QDir::Files).size(), 1)
            << "no temporary file is left";
}
