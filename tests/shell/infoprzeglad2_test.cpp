// The service reminder's file: what a closing stores, one line per vehicle, the 31-day pruning
// and the hold-back test the tracking manager asks.
#include "shell/InfoPrzeglad2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Has a part of a day on purpose: the file must store the whole day, 46000.
constexpr TDateTime kDzis = 46000.4;
}

TEST(Przeglady2, PostponingStoresTheRemainderAndHoldsBackUntilItFallsBelow)
{
    velmo::test::TempProgramFolder dir;
    TInfoPrzeglad2Logika km{7, 100, false, {}};
    EXPECT_EQ(km.Termin(), QStringLiteral("100 km"));
    // With 100 left and 10 postponed, 100 - 10 = 90 is stored, in a line of vehicle, value and
    // day.
    ASSERT_TRUE(km.Zamknij(true, QStringLiteral("10"), kDzis));
    EXPECT_EQ(dir.read(QStringLiteral("przeglady2.txt")), QByteArray("7;90;46000\r\n"));
    EXPECT_TRUE(przeglady2::CzyWstrzymane(7, 95));
    EXPECT_TRUE(przeglady2::CzyWstrzymane(7, 90));
    // The reminder is held back down to and including 90; the first remainder below it, 89, lets
    // it through.
    EXPECT_FALSE(przeglady2::CzyWstrzymane(7, 89));
    EXPECT_FALSE(przeglady2::CzyWstrzymane(8, 95)) << "another vehicle";
}

TEST(Przeglady2, StoredZeroHoldsTheNextReminderBack)
{
    struct Przypadek
    {
        std::int32_t pozostalo;
        bool odloz;
        const char *edycja;
        std::int32_t zapisane;
    } const przypadki[] = {
            {5, true, "10", 0},    // postponed past the due point
            {50, false, "10", 0},  // "Nie przypominaj o tym terminie"
            {50, true, "abc", 40}, // unreadable edit: 10
            {50, true, " 20 ", 30},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(przeglady2::WartoscDoZapisu(p.pozostalo, p.odloz, QString::fromLatin1(p.edycja)),
                  p.zapisane)
                << p.pozostalo << " " << p.edycja;

    velmo::test::TempProgramFolder dir;
    TInfoPrzeglad2Logika mth{3, 5, true, {}};
    EXPECT_EQ(mth.Termin(), QStringLiteral("5 mth"));
    ASSERT_TRUE(mth.Zamknij(true, QStringLiteral("10"), kDzis));
    EXPECT_EQ(dir.read(QStringLiteral("przeglady2.txt")), QByteArray("3;0;46000\r\n"));
    // No remainder from 0 upwards is below the stored 0, so even 1000 is held back.
    for (int pozostalo : {5, 1, 0, 1000})
        EXPECT_TRUE(przeglady2::CzyWstrzymane(3, pozostalo)) << pozostalo;
}

TEST(Przeglady2, OneLinePerVehicleAndOldLinesPruned)
{
    velmo::test::TempProgramFolder dir;
    // Days 45968 and 45969 lie 32 and 31 days before the test's day, and 46001 is the day after
    // it, so the lines stand on both sides of the pruning limits.
    ASSERT_TRUE(dir.write(QStringLiteral("przeglady2.txt"),
                          "bez srednika\r\n4;10;45968\r\n5;20;45969\r\n6;30;46001\r\n"));
    // The line without a semicolon reads as vehicle 0, so storing for 0 replaces it instead of
    // leaving it behind.
    ASSERT_TRUE(przeglady2::ZapiszOdlozenie(0, 12, kDzis)) << "vehicle 0 takes the odd line";
    ASSERT_TRUE(przeglady2::ZapiszOdlozenie(4, 15, kDzis));
    // Storing removes the vehicle's earlier line and appends the new one at the end, so 4 moves
    // behind 0 and only the value 16 is left.
    ASSERT_TRUE(przeglady2::ZapiszOdlozenie(4, 16, kDzis));
    EXPECT_EQ(dir.read(QStringLiteral("przeglady2.txt")),
              QByteArray("5;20;45969\r\n6;30;46001\r\n0;12;46000\r\n4;16;46000\r\n"));

    ASSERT_TRUE(przeglady2::PrzytnijDo31Dni(kDzis));
    // 45969 is 31 days old and stays; the line dated tomorrow goes
    EXPECT_EQ(dir.read(QStringLiteral("przeglady2.txt")),
              QByteArray("5;20;45969\r\n0;12;46000\r\n4;16;46000\r\n"));
    // A day later the line of 45969 is 32 days old and goes, while those of 46000 are one day old
    // and stay.
    ASSERT_TRUE(przeglady2::PrzytnijDo31Dni(kDzis + 1));
    EXPECT_EQ(dir.read(QStringLiteral("przeglady2.txt")),
              QByteArray("0;12;46000\r\n4;16;46000\r\n"))
            << "a line 32 days old is pruned";
}
