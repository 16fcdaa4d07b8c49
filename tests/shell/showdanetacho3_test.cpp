// The raw tachograph viewer's logic: the search of the answer's records, the lines as a
// two-column grid, and what a failure leaves.
#include "shell/ShowDaneTacho3.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

namespace {

// One fixed moment for both the records and the viewer's clock, so no result depends on the real
// time.
constexpr TDateTime kNow = 46091.5;

// Lays out a 104-byte record with the driver at 0, the vehicle's serial number at 4 and the time
// at 8. The card and the hex text follow, each behind its length byte, at 16 and 33.
QByteArray record(std::int32_t driver, std::int32_t sn, TDateTime time, const QByteArray &card)
{
    PomoceEV::TRekDaneTacho3 r;
    r.zapisz(0, driver);
    r.zapisz(4, sn);
    r.zapisz(8, time);
    r.bajty[16] = std::uint8_t(card.size());
    std::copy(card.begin(), card.end(), r.bajty.begin() + 17);
    // 60 minutes of driving left, nothing else reported
    const QByteArray hex = "4E3C00" + QByteArray("FF").repeated(25);
    r.bajty[33] = std::uint8_t(hex.size());
    std::copy(hex.begin(), hex.end(), r.bajty.begin() + 34);
    return QByteArray(reinterpret_cast<const char *>(r.bajty.data()), 104);
}

} // namespace

TEST(RawTachoViewer, TheFirstRecordOfThisDriverInThisVehicle)
{
    const QByteArray answer = record(7, 100002, kNow, "A") // the right driver, another vehicle
                              + record(8, 100001, kNow, "B") + record(7, 100001, kNow, "C")
                              + record(7, 100001, kNow, "D");
    // Both numbers must match in the same block: the first block fails on the vehicle, the second
    // on the driver. "C" and "D" both fit, and the earlier one wins.
    auto found = velmo::RawTachoViewer::findRecord(answer, 7, 100001);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->NumerKarty(), "C");
    EXPECT_FALSE(velmo::RawTachoViewer::findRecord(answer, 9, 100001).has_value());
    // a short block ends the search
    const QByteArray cut = record(8, 100001, kNow, "B") + record(7, 100001, kNow, "C").left(103);
    EXPECT_FALSE(velmo::RawTachoViewer::findRecord(cut, 7, 100001).has_value());
    EXPECT_FALSE(velmo::RawTachoViewer::findRecord({}, 7, 100001).has_value());
}

TEST(RawTachoViewer, TheShowingAsksOnceAndFillsTheGrid)
{
    velmo::RawTachoViewer viewer;
    // Watches the model through each refill below and reports broken signals or indexes. Declared
    // after the viewer, it is destroyed first.
    QAbstractItemModelTester tester(&viewer.model());
    // The sender captures status and body by reference, so later steps change the answer just by
    // assigning to them.
    int status = 200;
    // The record is ten minutes old, yet the expected driving time below stays at the reported 1h
    // 0m.
    QByteArray body = record(7, 0, kNow - 10.0 / 1440, "PL1");
    QList<QList<QByteArray>> sent;
    viewer.setSender([&](const QList<QByteArray> &lines, QIODevice &answer, bool inflate) {
        sent.append(lines);
        EXPECT_TRUE(inflate);
        answer.write(body);
        return status;
    });
    viewer.setClock([] { return kNow; });
    viewer.IdPojazdu = 1; // no name caches here: serial number 0
    viewer.IdKierowcy = 7;
    viewer.FormShow();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], QList<QByteArray>{"<ROZKAZ>GetRAWDaneTacho3</ROZKAZ>"});
    const QStringList lines = {QStringLiteral("Karta kierowcy;PL1;"),
                               QString::fromUtf8("Pozostały czas jazdy;1h 0m;")};
    EXPECT_EQ(viewer.lines(), lines);
    ASSERT_EQ(viewer.model().rowCount(), 2);
    ASSERT_EQ(viewer.model().columnCount(), 2);
    EXPECT_EQ(viewer.model().index(0, 0).data().toString(), QStringLiteral("Karta kierowcy"));
    EXPECT_EQ(viewer.model().index(0, 1).data().toString(), QStringLiteral("PL1"));
    EXPECT_EQ(viewer.model().index(1, 1).data().toString(), QStringLiteral("1h 0m"));

    // whatever fails leaves the grid empty
    status = 201;
    // The showing before left two rows, so zero rows proves that the old lines are cleared and not
    // merely that nothing was added. The body is still valid here; only the status differs.
    viewer.FormShow();
    EXPECT_EQ(viewer.model().rowCount(), 0);
    status = 200;
    // A good status with a record of driver 6 while the viewer asks for 7: nothing is found, so
    // nothing is shown.
    body = record(6, 0, kNow, "PL1");
    viewer.FormShow();
    EXPECT_EQ(viewer.model().rowCount(), 0);
    viewer.setSender([](const QList<QByteArray> &, QIODevice &, bool) -> int {
        throw std::runtime_error("no connection");
    });
    // The exception has to stop inside FormShow; if it came out, the test would fail here.
    viewer.FormShow();
    EXPECT_EQ(viewer.model().rowCount(), 0);
}

TEST(RawTachoViewer, TheColumnsOfALine)
{
    using M = velmo::RawTachoLinesModel;
    // Opis is the text before the first ";" and Wartosc the text between the first and the second.
    // A missing second field gives an empty string, as for "a".
    EXPECT_EQ(M::column(QStringLiteral("a;b;c"), M::Opis), QStringLiteral("a"));
    EXPECT_EQ(M::column(QStringLiteral("a;b;c"), M::Wartosc), QStringLiteral("b"));
    EXPECT_EQ(M::column(QStringLiteral("a;b"), M::Wartosc), QStringLiteral("b"));
    EXPECT_EQ(M::column(QStringLiteral("a"), M::Wartosc), QString());
    EXPECT_EQ(M::column(QStringLiteral("a"), M::Opis), QStringLiteral("a"));
    EXPECT_EQ(M::column(QStringLiteral(";;"), M::Wartosc), QString());
}
