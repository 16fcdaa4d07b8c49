// The sent-SMS report's reading of the relay's log: the from-day's midnight to the midnight that
// ends the to-day, both counted; lines without "^" or with an unreadable time skipped; several
// months in file order; no file.
#include "core/Cp1250.h"
#include "messaging/RaportWyslanychSMS.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr TDateTime kOd = 46357;   // 2026-12-01
constexpr TDateTime kDo = 46385.3; // 2026-12-29 (the day counts whole)

QStringList opis(const std::vector<TRekWyslanySMS> &w)
{
    QStringList out;
    for (const auto &r : w)
        out << r.Pojazd + QLatin1Char('|') + r.Tresc;
    return out;
}

} // namespace

TEST(SmsWyslane, CountedLinesFromTheFirstMidnightToTheMidnightEndingTheLastDay)
{
    velmo::test::TempProgramFolder dir;
    const QByteArray log = velmo::toCp1250(
            QStringLiteral("2026-12-29 23:59:00^1001^*STAN#^\r\n"
                           "2026-12-30 00:00:00^1002^*RESET#^\r\n"
                           "2026-12-30 00:00:01^1003^za pozno^\r\n"
                           "bez daszka w ogole\r\n"
                           "2026-13-40 10:00:00^1004^zla data^\r\n"
                           "2026-12-01 00:00:00^1005^*PIERWSZA#^\r\n"
                           "2026-11-30 23:59:59^1006^przed^\r\n"
                           "2026-12-15 08:00:00^1007^bez trzeciego\r\n"
                           "2026-12-10 08:00:00^1008^wcześniej, niżej w pliku^\n"));
    ASSERT_TRUE(dir.write(QStringLiteral("logwyss.log"), log));
    std::vector<TRekWyslanySMS> w{TRekWyslanySMS{}};
    ASSERT_TRUE(
            RaportWyslanychSMS::Czytaj(dir.path() + QStringLiteral("logwyss.log"), kOd, kDo, w));
    // rows in the file's order, not by time; the cp1250 text read as such
    EXPECT_EQ(opis(w), (QStringList{"1001|*STAN#", "1002|*RESET#", "1005|*PIERWSZA#", "1007|",
                                    QStringLiteral("1008|wcześniej, niżej w pliku")}));
    EXPECT_DOUBLE_EQ(w[1].Czas, 46386);
}

TEST(SmsWyslane, NoFileLeavesTheRowsAsTheyWere)
{
    velmo::test::TempProgramFolder dir;
    std::vector<TRekWyslanySMS> w{TRekWyslanySMS{1, QStringLiteral("7"), QStringLiteral("x")}};
    EXPECT_FALSE(
            RaportWyslanychSMS::Czytaj(dir.path() + QStringLiteral("logwyss.log"), kOd, kDo, w));
    EXPECT_EQ(w.size(), 1u);
}
