// The group report's rows: per driver and day the working span, drive seconds, long rests, rest
// and odometer distance; the week rows; the drivers without data at the end.
#include "EvCzasPracyTestowe.h"
#include "core/RoboczeDaty.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"
#include "tacho/WT_GroupRows.h"

#include <gtest/gtest.h>

namespace {

using czptest::at;
using czptest::Ev;
using czptest::kKierowca;

// These numbers are what the tests put into the three-bit activity fields of the state word.
// WT_GroupActivityCode can also answer 4 and 5, which have no constant here.
constexpr int kRest = 0, kAvail = 1, kWork = 2, kDrive = 3;

// The driver's marker, then the records.
std::vector<TRekZdarzenie> withMarker(std::vector<TRekZdarzenie> records,
                                      std::int32_t id = kKierowca)
{
    // The marker has to carry the same id as the records that follow, so a test with another
    // driver passes its id both here and to ids().
    std::vector<TRekZdarzenie> out{czas_pracy::NaglowekKierowcy(id, QStringLiteral("K"))};
    out.insert(out.end(), records.begin(), records.end());
    return out;
}

// The rows of days d1..d2; with `filler` two more records on a later day keep the driver from
// counting as one without data.
TWT_MultiSummaryList rowsOf(std::vector<TRekZdarzenie> records, int d1 = 3, int d2 = 3,
                            bool filler = true)
{
    // The list arrives by value, so adding filler changes only this copy. With d2 = 3 the filler
    // falls on day 5 at 08:00 and 09:00, outside the days asked for, and so produces no row of its
    // own.
    TWT_MultiSummaryList rows;
    if (filler)
        for (int h : {8, 9})
            records.push_back(Ev(5, at(d2 + 2, h, 0)).r);
    std::vector<TRekZdarzenie> ev = withMarker(std::move(records));
    // The two bounds are whole days, both included: std::floor drops the time of day. The lambda
    // stands in for the vehicle lookup, so serial 5 is named "P5" and the expected vehicle texts
    // can be read straight from the serials.
    WT_AddDriverRows(rows, ev, {kKierowca, QStringLiteral("Kowalski"), QStringLiteral("RCD")},
                     std::floor(at(d1, 0, 0)), std::floor(at(d2, 0, 0)),
                     [](std::int32_t sn) { return QStringLiteral("P%1").arg(sn); });
    return rows;
}

// The text includes the seconds, for example "06:00:00". Callers test for a value above zero
// first, because a day without work keeps zero as its start and end.
QString hm(TDateTime t)
{
    return QString::fromLatin1(Robocze::CzasTekst(t));
}

TEST(WtGenGroupRows, TheActivityCodeBySlot)
{
    // the state word: the valid bit 24, slot 1's activity in bits 16-18, slot 2's in 19-21
    auto word = [](std::uint32_t a1, std::uint32_t a2, bool valid = true) {
        // For example, work in slot 1 and drive in slot 2 give 0x1000000 + 0x20000 + 0x180000 =
        // 0x11A0000. Without bit 24 the two activities are still in the word but must be ignored.
        return (valid ? 1u << 24 : 0u) | (a1 << 16) | (a2 << 19);
    };
    // The first two rows use the same word and differ only in where the driver's id stands, so
    // they prove that the slot follows the id. The last rows fix the folding of the field: 0 to 3
    // pass through, 4 and 5 give 4, 6 and 7 give 5. A word without the valid bit also gives 5.
    struct Case
    {
        std::int32_t id1, id2;
        std::uint32_t word;
        int code;
    } cases[] = {
            {kKierowca, 0, word(kWork, kDrive), kWork},
            {777, kKierowca, word(kWork, kDrive), kDrive},
            {777, 778, word(kWork, kAvail), kAvail}, // in neither word: slot 2
            {kKierowca, 0, word(kWork, 0, false), 5},
            {kKierowca, 0, word(kRest, 0), kRest},
            {kKierowca, 0, word(4, 0), 4},
            {kKierowca, 0, word(5, 0), 4},
            {kKierowca, 0, word(6, 0), 5},
            {kKierowca, 0, word(7, 0), 5},
    };
    for (const Case &c : cases) {
        const TRekZdarzenie r = Ev(5, at(3, 8, 0)).ids(c.id1, c.id2).slowo(c.word).r;
        EXPECT_EQ(WT_GroupActivityCode(r, kKierowca), c.code) << c.id1 << " " << c.word;
    }
}

TEST(WtGenGroupRows, DayRowEdgeCases)
{
    // An empty start or end means that the row holds no time there. Drive and rest are seconds,
    // distance is metres, and each vehicle name is followed by a space. Rest is the whole day less
    // the working span: 06:00 to 18:30 is 45000 s, which leaves 86400 - 45000 = 41400.
    struct Expect
    {
        const char *start, *end;
        int drive, rest, longRests, distance;
        const char *vehicles;
    };
    struct Case
    {
        const char *name;
        std::vector<TRekZdarzenie> records;
        Expect e;
    };
    // Boundary values come in pairs. Work of 40 s is added to the drive time while 60 s is not,
    // and a rest of 3600 s is long while 11:00:00 to 11:59:59, 3599 s, is not. Distance is summed
    // per vehicle and per counter run: 50 km + 20 km for two vehicles, and 20 km + 15 km around a
    // restart. In the last case the drive runs through the ignored 09:00 record to 09:30, 5400 s,
    // and the work after it has no closing record, so the span ends at 09:30.
    const Case cases[] = {
            {"only one separator",
             czptest::lista({Ev(5, at(3, 8, 0)).sep()}),
             {"", "", 0, 86400, 0, 0, ""}},
            {"all rest, the vehicle moved",
             czptest::lista({Ev(5, at(3, 8, 0)).czyn(kRest).km(10),
                             Ev(5, at(3, 9, 0)).czyn(kRest).km(30)}),
             {"", "", 0, 86400, 0, 0, "P5 "}},
            {"work 06:00 to 18:30",
             czptest::lista({Ev(5, at(3, 6, 0)).czyn(kWork), Ev(5, at(3, 12, 0)).czyn(kWork),
                             Ev(5, at(3, 18, 30)).czyn(kRest)}),
             {"06:00:00", "18:30:00", 0, 41400, 0, 0, "P5 "}},
            {"40 s of work counts as drive, 60 s does not",
             czptest::lista({Ev(5, at(3, 8, 0)).czyn(kDrive), Ev(5, at(3, 9, 0)).czyn(kWork),
                             Ev(5, at(3, 9, 0, 40)).czyn(kDrive), Ev(5, at(3, 10, 0)).czyn(kWork),
                             Ev(5, at(3, 10, 1)).czyn(kDrive), Ev(5, at(3, 11, 0)).czyn(kRest)}),
             {"08:00:00", "11:00:00", 3600 + 40 + 59 * 60 + 20 + 59 * 60, 86400 - 3 * 3600, 0, 0,
              "P5 "}},
            {"a rest of one hour inside the span is long; before and after it is not",
             czptest::lista({Ev(5, at(3, 5, 0)).czyn(kRest), Ev(5, at(3, 8, 0)).czyn(kDrive),
                             Ev(5, at(3, 9, 0)).czyn(kRest), Ev(5, at(3, 10, 0)).czyn(kDrive),
                             Ev(5, at(3, 11, 0)).czyn(kRest), Ev(5, at(3, 11, 59, 59)).czyn(kDrive),
                             Ev(5, at(3, 12, 30)).czyn(kRest), Ev(5, at(3, 20, 0)).czyn(kRest)}),
             {"08:00:00", "12:30:00", 3600 + 3600 + 1801, 86400 - 4 * 3600 - 1800, 1, 0, "P5 "}},
            {"two vehicles in a day: each one's own odometer changes",
             czptest::lista({Ev(5, at(3, 8, 0)).km(100), Ev(5, at(3, 9, 0)).km(150),
                             Ev(5, at(3, 9, 0)).sep(), Ev(6, at(3, 10, 0)).km(7000),
                             Ev(6, at(3, 11, 0)).km(7020),
                             Ev(6, at(3, 11, 0)).km(7020).czyn(kRest)}),
             {"08:00:00", "11:00:00", 2 * 3600, 86400 - 3 * 3600, 1, 70000, "P5 P6 "}},
            {"a restarted counter (flag bit 22) is a new base",
             czptest::lista({Ev(5, at(3, 8, 0)).km(500), Ev(5, at(3, 9, 0)).km(520),
                             Ev(5, at(3, 9, 30)).km(0).flaga(TRekZdarzenie::F1_SkokLicznika),
                             Ev(5, at(3, 10, 0)).km(15).czyn(kRest)}),
             {"08:00:00", "10:00:00", 2 * 3600, 86400 - 2 * 3600, 0, 35000, "P5 "}},
            {"a code-5 record changes nothing; a last one leaves the run unclosed",
             czptest::lista({Ev(5, at(3, 8, 0)).czyn(kDrive),
                             Ev(5, at(3, 9, 0)).slowo(czptest::slowoTacho(kWork) & ~(1u << 24)),
                             Ev(5, at(3, 9, 30)).czyn(kWork),
                             Ev(5, at(3, 10, 0)).slowo(czptest::slowoTacho(kRest) & ~(1u << 24))}),
             {"08:00:00", "09:30:00", 5400, 86400 - 5400, 0, 0, "P5 "}},
    };
    for (const Case &c : cases) {
        const TWT_MultiSummaryList rows = rowsOf(c.records);
        // This must stop the test when it fails, since rows[0] is read next. It also shows that
        // the filler days gave no extra row.
        ASSERT_EQ(rows.size(), 1u) << c.name;
        const TWT_MultiSummaryRecord &r = rows[0];
        EXPECT_EQ(r.Kind, 1) << c.name;
        EXPECT_EQ(r.WeekNumber, Robocze::TydzienRoku(at(3, 0, 0))) << c.name;
        EXPECT_EQ(r.DayDate, std::floor(at(3, 0, 0))) << c.name;
        EXPECT_EQ(r.RCD, QStringLiteral("RCD")) << c.name;
        // Zero is turned into an empty text here, so that a missing start cannot be mistaken for a
        // start at 00:00:00.
        EXPECT_EQ(r.WorkStart > 0 ? hm(r.WorkStart) : QString(), QString::fromLatin1(c.e.start))
                << c.name;
        EXPECT_EQ(r.WorkEnd > 0 ? hm(r.WorkEnd) : QString(), QString::fromLatin1(c.e.end))
                << c.name;
        // WorkTime is a fraction of a day, unlike Drive and Rest, which are compared as whole
        // seconds.
        EXPECT_NEAR(r.WorkTime, r.WorkEnd - r.WorkStart, 1e-12) << c.name;
        EXPECT_EQ(r.Drive, c.e.drive) << c.name;
        EXPECT_EQ(r.Rest, c.e.rest) << c.name;
        EXPECT_EQ(r.LongRests, c.e.longRests) << c.name;
        EXPECT_EQ(r.Distance, c.e.distance) << c.name;
        EXPECT_EQ(r.Vehicles, QString::fromLatin1(c.e.vehicles)) << c.name;
    }
}

TEST(WtGenGroupRows, DaysWithoutRecordsHaveNoRowAndAMarkerAloneIsNoData)
{
    // The filler is switched off because the driver already has three records. Day 2 lies before
    // the range, and days 3 and 5 are empty, so day 4 gives the only row.
    TWT_MultiSummaryList rows
            = rowsOf(czptest::lista({Ev(5, at(2, 8, 0)), Ev(5, at(4, 8, 0)), Ev(5, at(4, 9, 0))}),
                     3, 5, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].DayDate, std::floor(at(4, 0, 0)));
    // With n = 0 there is only the marker, with n = 1 one record on the requested day itself. Both
    // end in the row of kind 5, so a single record is not enough to count as data.
    for (std::size_t n : {0u, 1u}) {
        std::vector<TRekZdarzenie> recs;
        if (n)
            recs.push_back(Ev(5, at(3, 8, 0)).r);
        rows = rowsOf(recs, 3, 3, false);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Kind, 5);
        EXPECT_EQ(rows[0].WeekNumber, -1);
        EXPECT_EQ(rows[0].DriverName, QStringLiteral("Kowalski"));
    }
}

TEST(WtGenGroupRows, WeekRowsSumEachDriversWeekAndNoDataEndsTheListReversed)
{
    // The figures are the same for each day, so a week of two days must show exactly twice the
    // values. Vehicles and DayDate are filled on purpose: the week row has to leave them empty,
    // and a copied value would show.
    auto day = [](std::int32_t id, int week, int drive, int distance) {
        TWT_MultiSummaryRecord r;
        r.Kind = 1;
        r.DriverId = id;
        r.DriverName = QStringLiteral("K%1").arg(id);
        r.RCD = QStringLiteral("R%1").arg(id);
        r.WeekNumber = week;
        r.Drive = drive;
        r.Distance = distance;
        r.Rest = 1000;
        r.LongRests = 1;
        r.WorkTime = 0.25;
        r.Vehicles = QStringLiteral("P1 ");
        r.DayDate = 46000;
        return r;
    };
    auto none = [](std::int32_t id) {
        TWT_MultiSummaryRecord r;
        r.Kind = 5;
        r.WeekNumber = -1;
        r.DriverId = id;
        return r;
    };
    // The rows without data stand between the others, and drivers 20 and 5 both have week 12. A
    // week must therefore close on a change of driver as well as on a change of week number.
    TWT_MultiSummaryList rows{
            none(30), day(20, 11, 100, 5), day(20, 11, 200, 7), day(20, 12, 50, 1),
            none(10), day(5, 12, 9, 9)};
    WT_AddWeekRows(rows);
    std::vector<std::tuple<int, int, int>> got; // driver, kind, drive
    for (const TWT_MultiSummaryRecord &r : rows)
        got.emplace_back(r.DriverId, r.Kind, r.Drive);
    // Each week row follows its own days: 100 + 200 = 300 for week 11, then 50 for week 12. The
    // rows without data came in as 30, 10 and leave as 10, 30.
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, int>>{{20, 1, 100},
                                                           {20, 1, 200},
                                                           {20, 2, 300},
                                                           {20, 1, 50},
                                                           {20, 2, 50},
                                                           {5, 1, 9},
                                                           {5, 2, 9},
                                                           {10, 5, 0},
                                                           {30, 5, 0}}));
    // Index 2 is the first week row, driver 20 in week 11, made of two day rows: distance 5 + 7 =
    // 12 and rest 2 * 1000.
    const TWT_MultiSummaryRecord &w = rows[2];
    EXPECT_EQ(w.WeekNumber, 11);
    EXPECT_EQ(w.Distance, 12);
    EXPECT_EQ(w.Rest, 2000);
    EXPECT_EQ(w.LongRests, 2);
    EXPECT_DOUBLE_EQ(w.WorkTime, 0.5);
    EXPECT_EQ(w.DriverName, QStringLiteral("K20"));
    EXPECT_EQ(w.RCD, QStringLiteral("R20"));
    EXPECT_TRUE(w.Vehicles.isEmpty());
    EXPECT_EQ(w.DayDate, 0);
}

TEST(WtGenGroupRows, ASingleDayForTwoDriversGivesEachADayAndAWeekRow)
{
    TWT_MultiSummaryList rows;
    // The ids run downwards to show that drivers stay in the order of the calls and are not sorted
    // by id.
    for (std::int32_t id : {30, 10}) {
        std::vector<TRekZdarzenie> ev = withMarker(
                czptest::lista({Ev(5, at(3, 8, 0)).ids(id, 0), Ev(5, at(3, 9, 0)).ids(id, 0)}), id);
        // Each call appends to the same list, and the week rows are added once, after the last
        // driver. Both drivers work on the same day, so only the driver's id separates their
        // weeks.
        WT_AddDriverRows(rows, ev, {id, QString(), QString()}, std::floor(at(3, 0, 0)),
                         std::floor(at(3, 0, 0)), [](std::int32_t) { return QString(); });
    }
    WT_AddWeekRows(rows);
    std::vector<std::pair<int, int>> got;
    for (const TWT_MultiSummaryRecord &r : rows)
        got.emplace_back(r.DriverId, r.Kind);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{30, 1}, {30, 2}, {10, 1}, {10, 2}}));
}

} // namespace
