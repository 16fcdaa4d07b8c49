// The working-time report by identification without its window: the rows made from hand-made
// per-driver daily sums (merging, the whole vehicle's sum skipped, the midnight carry-over and the
// identifier it is not carried for), the pivot's summaries and display texts, the print titles.
#include "costs/RaportCzasuPracyIdLogika.h"

#include "core/DateTime.h"
#include "events/PodsumowanieOgolne.h"
#include "events/PomoceEV.h"
#include "reporting/pivot/PivotEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace velmo;
using RcptF = TDXGridDataSource_RekEkran;

constexpr std::int32_t kRcptDay = 45352; // 2024-03-01
constexpr double kRcptH = 1.0 / 24;
constexpr double kRcptS = 1.0 / 86400;

// A per-driver daily sum of vehicle SN `sn` (id = sn - 100) on `day`.
TRekSumaDzienna2 rcptSum(std::int32_t sn, std::int32_t day, std::int32_t id, TDateTime from,
                         TDateTime to, double hoursWorked, std::int32_t metres)
{
    TRekSumaDzienna2 s;
    s.UstawSN(sn);
    s.UstawDzien(day);
    s.Podsumowanie.UstawPoczatek(from);
    s.Podsumowanie.UstawKoniec(to);
    s.Podsumowanie.UstawCzasJazdy(hoursWorked * kRcptH);
    s.Podsumowanie.UstawDystans(metres);
    PomoceEV::ZapiszWartosc32(s.Podsumowanie, 1, id);
    return s;
}

TWorkTimeIdNames rcptNames()
{
    TWorkTimeIdNames n;
    n.VehicleIdOfSN = [](std::int32_t sn) {
        return sn - 100;
    };
    n.VehicleName = [](std::int32_t id) {
        return QStringLiteral("WX %1").arg(id);
    };
    n.DriverName = [](std::int32_t, std::int32_t d) {
        return d == 7 ? QString(70, u'K') : QStringLiteral("Kierowca %1").arg(d);
    };
    return n;
}

std::vector<TRekEkranDallas> rcptRows(const std::vector<TRekSumaDzienna2> &sums)
{
    TDXGridDataSource_RekEkran rows;
    ObliczRaportCzasuPracyId(sums, rows, rcptNames());
    std::vector<TRekEkranDallas> out;
    for (int i = 0; i < rows.Count(); ++i)
        out.push_back(rows.Row(i));
    return out;
}

TEST(RaportCzasuPracyId, RowsPerVehicleDriverAndDayMergeTheirSums)
{
    const TDateTime d = kRcptDay;
    const std::vector<TRekEkranDallas> rows = rcptRows({
            rcptSum(105, kRcptDay, 0, d + 5 * kRcptH, d + 20 * kRcptH, 9, 300000), // whole vehicle
            rcptSum(105, kRcptDay, 11, d + 8 * kRcptH, d + 12 * kRcptH, 3, 150000),
            rcptSum(105, kRcptDay, 12, d + 12 * kRcptH, d + 20 * kRcptH, 5, 140000),
            rcptSum(105, kRcptDay, 11, d + 6 * kRcptH, d + 9 * kRcptH, 1.5, 10000),
            rcptSum(106, kRcptDay, 11, d + 21 * kRcptH, d + 22 * kRcptH, 0.5, 4000),
            rcptSum(105, kRcptDay + 1, 11, d + 1 + 7 * kRcptH, d + 1 + 9 * kRcptH, 2, 500),
    });
    ASSERT_EQ(rows.size(), 4u);
    // in the order made; one driver in two vehicles on a day gives two rows
    const struct
    {
        std::int32_t vehicle, id, day;
        double login, logout, hours;
        std::int32_t metres;
    } want[] = {
            {5, 11, kRcptDay, 6, 12, 4.5, 160000},
            {5, 12, kRcptDay, 12, 20, 5, 140000},
            {6, 11, kRcptDay, 21, 22, 0.5, 4000},
            {5, 11, kRcptDay + 1, 7, 9, 2, 500},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].IdPojazdu, want[i].vehicle);
        EXPECT_EQ(rows[i].Identyfikator, want[i].id);
        EXPECT_EQ(rows[i].Dzien, want[i].day);
        EXPECT_NEAR(rows[i].Zalogowanie, want[i].login * kRcptH, 1e-9);
        EXPECT_NEAR(rows[i].Wylogowanie, want[i].logout * kRcptH, 1e-9);
        EXPECT_NEAR(rows[i].CzasPracy, want[i].hours * kRcptH, 1e-9);
        EXPECT_EQ(rows[i].Dystans, want[i].metres);
    }
    EXPECT_EQ(rows[0].NazwaPojazdu, QStringLiteral("WX 5"));
    EXPECT_EQ(rows[0].NazwaKierowcy, QStringLiteral("Kierowca 11"));
}

TEST(RaportCzasuPracyId, ADayPastMidnightEndsAt235959AndTheNextStartsAtMidnight)
{
    const TDateTime d = kRcptDay;
    // driver 11 drives past midnight and on the next day later again; driver 12 past midnight
    // with no sum of his own on the next day; driver 13's high half reads negative
    const std::int32_t negative = -65536 + 13;
    const std::vector<TRekEkranDallas> rows = rcptRows({
            rcptSum(105, kRcptDay, 11, d + 18 * kRcptH, d + 1 + 2 * kRcptH, 6, 400000),
            rcptSum(105, kRcptDay + 1, 11, d + 1 + 9 * kRcptH, d + 1 + 11 * kRcptH, 2, 90000),
            rcptSum(106, kRcptDay, 12, d + 22 * kRcptH, d + 1 + 1 * kRcptH, 3, 200000),
            rcptSum(107, kRcptDay, negative, d + 20 * kRcptH, d + 1 + kRcptH, 4, 1000),
    });
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NEAR(rows[0].Wylogowanie, 1 - kRcptS, 1e-9); // 23:59:59
    // the next day's own sum keeps its log-out, the log-in becomes 00:00:00
    EXPECT_EQ(rows[1].Dzien, kRcptDay + 1);
    EXPECT_EQ(rows[1].Zalogowanie, 0);
    EXPECT_NEAR(rows[1].Wylogowanie, 11 * kRcptH, 1e-9);
    EXPECT_NEAR(rows[1].CzasPracy, 2 * kRcptH, 1e-9);
    EXPECT_NEAR(rows[2].Wylogowanie, 1 - kRcptS, 1e-9);
    EXPECT_EQ(rows[3].Identyfikator, negative);
    EXPECT_NEAR(rows[3].Wylogowanie, 1 - kRcptS, 1e-9);
    // the carried row made new: the log-in alone; none for the negative identifier
    EXPECT_EQ(rows[4].IdPojazdu, 6);
    EXPECT_EQ(rows[4].Identyfikator, 12);
    EXPECT_EQ(rows[4].Dzien, kRcptDay + 1);
    EXPECT_EQ(rows[4].Zalogowanie, 0);
    EXPECT_EQ(rows[4].Wylogowanie, -1);
    EXPECT_EQ(rows[4].CzasPracy, 0);
    EXPECT_EQ(rows[4].Dystans, 0);
}

TEST(RaportCzasuPracyId, NamesAreCutTo64Characters)
{
    const std::vector<TRekEkranDallas> rows
            = rcptRows({rcptSum(105, kRcptDay, 7, kRcptDay + 0.3, kRcptDay + 0.4, 1, 1)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].NazwaKierowcy, QString(64, u'K'));
}

TEST(RaportCzasuPracyId, DisplayTexts)
{
    const struct
    {
        pivot::CellValue metres;
        const char *text;
    } distances[] = {{1499, "1 km"}, {1500, "2 km"}, {2500, "2 km"},
                     {3500, "4 km"}, {0, "0 km"},    {std::nullopt, "-"}};
    for (const auto &c : distances)
        EXPECT_EQ(WorkTimeIdDistanceText(c.metres), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(WorkTimeIdTimeText(0.0), QStringLiteral("00:00:00"));
    EXPECT_EQ(WorkTimeIdTimeText(1 - kRcptS), QStringLiteral("23:59:59"));
    EXPECT_EQ(WorkTimeIdTimeText(std::nullopt), QStringLiteral("--"));
    EXPECT_EQ(WorkTimeIdDurationText(std::nullopt), QStringLiteral("--"));
    EXPECT_EQ(WorkTimeIdDurationText(0.0), QStringLiteral("--"));
    EXPECT_FALSE(WorkTimeIdDurationText(2.5 * kRcptH).contains(u'-'));
    pivot::GroupValue day;
    EXPECT_EQ(WorkTimeIdDayText(day), QStringLiteral("--"));
    day.empty = false;
    day.number = kRcptDay;
    EXPECT_EQ(WorkTimeIdDayText(day), QStringLiteral("2024-03-01"));
    EXPECT_EQ(WorkTimeIdPrintTitles(kRcptDay, kRcptDay + 30),
              (QStringList{QStringLiteral("Wygenerowany przez: XML"),
                           QStringLiteral("Raport czasu pracy (identyfikacja)"),
                           QStringLiteral("Okres: 2024-03-01-2024-03-31")}));
}

// The pivot over the rows: the earliest log-in, the latest log-out (a carried row's empty log-out
// left out), the sums, and a driver's total line over his days.
TEST(RaportCzasuPracyId, PivotSummariesOverTheRows)
{
    const TDateTime d = kRcptDay;
    TDXGridDataSource_RekEkran rows;
    ObliczRaportCzasuPracyId({rcptSum(105, kRcptDay, 11, d + 18 * kRcptH, d + 1 + kRcptH, 5, 1500),
                              rcptSum(106, kRcptDay, 11, d + 6 * kRcptH, d + 8 * kRcptH, 2, 1000)},
                             rows, rcptNames());
    pivot::PivotEngine e;
    e.setSource(&rows);
    BuildWorkTimeIdPivotFields(e);
    e.build();
    ASSERT_EQ(e.fieldCount(), RcptF::kLiczbaPol);
    EXPECT_EQ(e.rowFields(), (std::vector<int>{RcptF::pKierowca, RcptF::pDzien, RcptF::pPojazd}));
    EXPECT_EQ(e.dataFields(), (std::vector<int>{RcptF::pZalogowanie, RcptF::pWylogowanie,
                                                RcptF::pDystans, RcptF::pCzasPracy}));
    const QStringList captions{"Pojazd",      "Kierowca",    "Dzień",     "Dystans",
                               "Zalogowanie", "Wylogowanie", "Czas pracy"};
    for (int i = 0; i < e.fieldCount(); ++i) {
        EXPECT_EQ(e.field(i).caption, captions[i]);
        EXPECT_EQ(e.field(i).minWidth, 75);
        EXPECT_TRUE(e.field(i).visible);
    }
    // the driver's line (collapsed groups below it add up): node of depth 1
    int driverNode = -1;
    for (int n = 0; n < e.nodeCount(pivot::Axis::Row); ++n)
        if (e.node(pivot::Axis::Row, n).depth == 1)
            driverNode = n;
    ASSERT_GE(driverNode, 0);
    EXPECT_EQ(e.text(driverNode, 0, RcptF::pZalogowanie), QStringLiteral("00:00:00"));
    EXPECT_EQ(e.text(driverNode, 0, RcptF::pWylogowanie), QStringLiteral("23:59:59"));
    EXPECT_EQ(e.text(driverNode, 0, RcptF::pDystans), QStringLiteral("2 km"));
    EXPECT_EQ(e.text(driverNode, 0, RcptF::pCzasPracy), WorkTimeIdDurationText(7 * kRcptH));
    // the carried day alone: log-in 00:00:00, no log-out, no work time
    int carriedDay = -1;
    for (int n = 0; n < e.nodeCount(pivot::Axis::Row); ++n)
        if (e.node(pivot::Axis::Row, n).depth == 2
            && e.nodeValue(pivot::Axis::Row, n).number == kRcptDay + 1)
            carriedDay = n;
    ASSERT_GE(carriedDay, 0);
    EXPECT_EQ(e.nodeText(pivot::Axis::Row, carriedDay), QStringLiteral("2024-03-02"));
    EXPECT_EQ(e.text(carriedDay, 0, RcptF::pZalogowanie), QStringLiteral("00:00:00"));
    EXPECT_EQ(e.text(carriedDay, 0, RcptF::pWylogowanie), QStringLiteral("--"));
    EXPECT_EQ(e.text(carriedDay, 0, RcptF::pCzasPracy), QStringLiteral("--"));
    EXPECT_EQ(e.text(carriedDay, 0, RcptF::pDystans), QStringLiteral("0 km"));
}

} // namespace
