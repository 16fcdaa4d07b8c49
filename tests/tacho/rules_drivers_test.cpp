// The entry points over device events: one driver with its summary rows and total, and the list of
// driver groups of a vehicle with the names shown once and the total at the end.
#include "RulesPlan.h"
#include "core/Cp1250.h"
#include "support/TestSupport.h"
#include "tacho/AnalizaCzasPracyKierowcy.h"

#include <gtest/gtest.h>

namespace {

using namespace rulestest;
namespace AK = AnalizaCzasPracyKierowcy;

// The record holds only the moment an activity begins, with no length of its own. How long a drive
// lasts therefore follows from the next record of the driver, and so appendDay puts a rest after
// every drive.
TRekZdarzenie event(std::int32_t driver, TDateTime time, int activity)
{
    TRekZdarzenie r;
    r.UstawSN(1234);
    r.UstawCzas(time);
    r.UstawId(1, driver);
    // The activity goes into bits 16 to 23, below the 1 set at bit 24: activity 3 would give
    // 0x01030000. A value above 255 would spill into that upper byte. Shifting as unsigned keeps
    // the sign bit out of it until the final cast.
    r.UstawIdSpecjalny(std::int32_t((1u << 24) | (std::uint32_t(activity) << 16)));
    return r;
}

// A header opens a driver's block: records that follow belong to this driver until the next
// header. The name is stored as Cp1250 bytes, while the tests expect it back as Unicode.
TRekZdarzenie header(std::int32_t driver, const char16_t *name)
{
    TRekZdarzenie r;
    r.UstawSN(AK::kNaglowekKierowcy);
    r.UstawId(1, driver);
    r.UstawNazwaOkresu(velmo::toCp1250(QStringView(name)));
    return r;
}

// `overs` drives of 4h31 on 1 January, each followed by 45 minutes of rest.
void appendDay(AK::ListaZdarzen &list, std::int32_t driver, int overs, int day = 1)
{
    // One drive and its break take 16260 + 2700 = 18960 s, or 5h16m, so with two drives the second
    // starts at 11:16:00 and ends at 15:47:00.
    TDateTime t = at(1, day, 6);
    for (int i = 0; i < overs; ++i) {
        list.push_back(event(driver, t, D));
        t += 16260 / 86400.0;
        list.push_back(event(driver, t, R));
        t += 2700 / 86400.0;
    }
    // With `overs` 0 this is the driver's only record: a day of rest without a drive. Otherwise it
    // continues the last 45 minutes of rest, so both records form one rest.
    list.push_back(event(driver, t, R));
}

class RulesDrivers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The price list has to be in place before a test body runs, as the entry points take no
        // table of fines. A failed assertion here ends the test before its body.
        ASSERT_TRUE(m_folder.write(QStringLiteral("kary.cfg"), "3;s;0;0;100;Art. 3\n"));
    }
    velmo::test::TempProgramFolder m_folder;
};

TEST_F(RulesDrivers, OneDriver)
{
    AK::ListaZdarzen list;
    appendDay(list, 42, 2);
    TViolationList violations;
    TSummaryList summary;
    AK::AnalyseDriver(list, false, 42, violations, summary);
    ASSERT_EQ(violations.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(violations[i].Kind, 3);
        EXPECT_EQ(violations[i].DriverId, 42);
        EXPECT_TRUE(violations[i].DriverName.isEmpty());
        EXPECT_EQ(violations[i].Fine, 100);
        EXPECT_EQ(violations[i].FineText, QStringLiteral("Art. 3"));
    }
    // The excess is 16260 - 16200 = 60 s, and the row is dated by the start of the second drive.
    EXPECT_EQ(violationTexts(violations)[1], "3;Za długo o 0h1m0s;01-01 11:16:00");
    EXPECT_TRUE(violations[2].isTotalRow());
    EXPECT_EQ(violations[2].Fine, 200);
    // two drives; the rest after them (8h12m59s to 23:59:59) is a first part and closes no day
    EXPECT_EQ(summaryTexts(summary),
              (std::vector<std::string>{
                      "Jazda ciagła;Jazda zbyt długa;4h31m0s;01-01 06:00:00;01-01 10:31:00",
                      "Jazda ciagła;Jazda zbyt długa;4h31m0s;01-01 11:16:00;01-01 15:47:00"}));
}

TEST_F(RulesDrivers, NoDataStillGivesTheTotal)
{
    AK::ListaZdarzen list;
    TViolationList violations;
    TSummaryList summary;
    AK::AnalyseDriver(list, false, 42, violations, summary);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_TRUE(violations[0].isTotalRow());
    EXPECT_EQ(violations[0].Fine, 0);
    EXPECT_TRUE(summary.empty());
}

TEST_F(RulesDrivers, ThreeDriversThenTheList)
{
    AK::ListaZdarzen list;
    list.push_back(event(9, at(1, 1, 5), D)); // before any header: no one's events
    list.push_back(header(11, u"Kowalski Jan"));
    appendDay(list, 11, 2);
    list.push_back(header(12, u"Wiśniewski Piotr"));
    appendDay(list, 12, 0);
    list.push_back(header(13, u"Nowak Anna"));
    appendDay(list, 13, 1);

    // The list starts with a row from elsewhere to show that AnalyseDrivers appends: 1 + 3 rows
    // make 4, and no total is added yet.
    TViolationList violations;
    TViolationRecord earlier;
    earlier.Description = QStringLiteral("earlier");
    earlier.DriverName = QStringLiteral("Nowak Anna");
    earlier.Fine = 7;
    violations.push_back(earlier);
    AK::AnalyseDrivers(list, false, violations);
    ASSERT_EQ(violations.size(), 4u);
    const std::pair<int, const char *> expected[]
            = {{11, "Kowalski Jan"}, {11, "Kowalski Jan"}, {13, "Nowak Anna"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(violations[i + 1].Kind, 3);
        EXPECT_EQ(violations[i + 1].DriverId, expected[i].first);
        EXPECT_EQ(violations[i + 1].DriverName, QString::fromUtf8(expected[i].second));
        EXPECT_FALSE(violations[i + 1].isTotalRow());
    }

    // A name is blanked only when the row above has the same one, so the second "Nowak Anna" stays
    // visible although row 0 has it too.
    AK::FinishDriverList(violations);
    ASSERT_EQ(violations.size(), 5u);
    const char *names[] = {"Nowak Anna", "Kowalski Jan", "", "Nowak Anna", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(violations[i].DriverName, QString::fromUtf8(names[i])) << i;
    EXPECT_TRUE(violations[4].isTotalRow());
    EXPECT_EQ(violations[4].Kind, 5);
    // The total takes in the earlier row as well: 7 + 3 * 100.
    EXPECT_EQ(violations[4].Fine, 307);
}

TEST_F(RulesDrivers, FewerThanThreeRecordsGiveNothing)
{
    AK::ListaZdarzen list{header(11, u"Kowalski Jan"), event(11, at(1, 1, 6), D)};
    list.push_back(event(11, at(1, 1, 10, 31), R));
    // Header and drive alone: nothing ends the drive, and the list is under the minimum of three
    // records.
    AK::ListaZdarzen two(list.begin(), list.begin() + 2);
    TViolationList violations;
    AK::AnalyseDrivers(two, false, violations);
    EXPECT_TRUE(violations.empty());
    // three are enough: the drive of 4h31 is over the limit
    AK::AnalyseDrivers(list, false, violations);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].DriverId, 11);
}

} // namespace
