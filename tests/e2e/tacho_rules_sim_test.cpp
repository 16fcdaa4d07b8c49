// The driving and rest rules against the simulation: the hurried driver's device events and his
// card download give exactly the breaches his plans make (fleetsim's own record of them), and the
// fleet's other truck drivers, who keep the rules, give none.
#include "core/Zdarzenie.h"
#include "events/EVObliczeniaLista.h"
#include "tacho/AnalizaCzasPracyKierowcy.h"
#include "tacho/DDD_CzasPracy.h"
#include "tacho/RulesEngine.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"

#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/TachoFile.h"
#include "fleetsim/TachoFileSim.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace {

using fleetsim::FleetModel;
using fleetsim::PlannedBreach;

constexpr double kSecond = 1.0 / 86400;

AnalizaCzasPracyKierowcy::ListaZdarzen eventsOf(const FleetModel &fleet, int vi, int first,
                                                int last)
{
    std::vector<fleetsim::EventRecord> records;
    fleet.events(vi, first, last + 1 - kSecond / 2, last + 2, records);
    AnalizaCzasPracyKierowcy::ListaZdarzen out(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto bytes = fleetsim::encodeEventRecord(records[i]);
        std::memcpy(out[i].bajty.data(), bytes.data(), bytes.size());
    }
    // as the reports prepare them: the tachograph word moves into its own field
    EVObliczenia::OznaczZmianyIdentyfikatorow(out);
    return out;
}

std::vector<TViolationRecord> breachesOf(const TViolationList &rows)
{
    std::vector<TViolationRecord> out;
    for (const TViolationRecord &r : rows)
        if (!r.isTotalRow())
            out.push_back(r);
    return out;
}

// The difference text of a planned breach, as the rules word it.
QString differenceOf(const PlannedBreach &b, bool cards)
{
    switch (b.kind) {
    case 0:
        return QString::fromUtf8("Za krótko o ")
               + SecondsToText(Limits::kReducedDailyRest - b.value);
    case 1:
        return QString::fromUtf8("Za długo o ")
               + SecondsToText(b.value - Limits::kExtendedDailyDriving);
    case 3:
        return QString::fromUtf8("Za długo o ")
               + SecondsToText(b.value - Limits::kContinuousDriving);
    default:
        return cards ? QString::fromUtf8("Za długo o 0h0m0s") : QString();
    }
}

// The days of a card download, read back by the reader (which keeps them: the days stay in it).
DDD_CzasPracy::ListaDni cardDaysOf(const fleetsim::TachoDriverCard &card, TDDDReader &reader)
{
    const std::string file = fleetsim::tachoDriverCardFile(card);
    DDD_CzasPracy::ListaDni days;
    if (!reader.LoadFromBytes(QByteArray(file.data(), qsizetype(file.size()))))
        return days;
    for (int i = 0; i < reader.Count(); ++i)
        if (const auto *a = dynamic_cast<const TCardDriverActivityBlock *>(reader.Blocks(i)))
            for (int d = 0; d < a->DayCount(); ++d)
                days.push_back(&a->Day(d));
    return days;
}

struct Hurried
{
    int vehicle = -1;
    std::int32_t driver = 0;
    int first = 0, last = 0;
    std::vector<PlannedBreach> planned;
};

// The hurried driver and nine weeks from a Monday that hold each of his four kinds of breach.
const Hurried &hurried(const FleetModel &fleet)
{
    static const Hurried h = [&fleet] {
        Hurried out;
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            if (v.hurried) {
                out.vehicle = v.index;
                out.driver = v.drivers.front().id;
            }
        int monday = int(fleetsim::dateTimeFrom(2026, 3, 2));
        for (int week = 0; out.vehicle >= 0 && week < 8; ++week, monday += 7) {
            const auto planned = fleet.plannedBreaches(out.vehicle, monday, monday + 62);
            std::set<int> kinds;
            for (const PlannedBreach &b : planned)
                kinds.insert(b.kind);
            if (kinds == std::set<int>{0, 1, 3, 10}) {
                out.first = monday;
                out.last = monday + 62;
                out.planned = planned;
                break;
            }
        }
        return out;
    }();
    return h;
}

FleetModel &fleet()
{
    static FleetModel f(7, 40);
    return f;
}

TEST(TachoRulesSim, TheHurriedDriversEventsGiveHisPlannedBreachesAndNoOthers)
{
    const Hurried &h = hurried(fleet());
    ASSERT_GE(h.vehicle, 0);
    auto events = eventsOf(fleet(), h.vehicle, h.first, h.last);
    TViolationList rows;
    TSummaryList summary;
    AnalizaCzasPracyKierowcy::AnalyseDriver(events, false, h.driver, rows, summary);
    const std::vector<TViolationRecord> got = breachesOf(rows);
    ASSERT_EQ(got.size(), h.planned.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const PlannedBreach &want = h.planned[i];
        SCOPED_TRACE(testing::Message() << "breach " << i << " kind " << want.kind);
        EXPECT_EQ(got[i].Kind, want.kind);
        EXPECT_NEAR(got[i].Time, want.time, 0.5 * kSecond);
        EXPECT_EQ(got[i].Difference, differenceOf(want, false));
        EXPECT_EQ(got[i].DriverId, h.driver);
    }
}

// The hurried driver's card download of the same days: the card keeps whole UTC minutes, so the
// moments are the planned ones in UTC, cut to the minute, and a duration may differ by the
// minutes its changes were cut to.
TEST(TachoRulesSim, HisCardDownloadOfTheSameDaysGivesTheSameBreachesInUtc)
{
    const Hurried &h = hurried(fleet());
    ASSERT_GE(h.vehicle, 0);
    const int firstUtc = h.first - 1, lastUtc = h.last + 1;
    const auto card = fleetsim::simulatedDriverCard(fleet(), h.vehicle, 0, firstUtc, lastUtc);
    ASSERT_TRUE(card);
    TDDDReader reader;
    const DDD_CzasPracy::ListaDni days = cardDaysOf(*card, reader);
    ASSERT_GE(days.size(), std::size_t(h.last - h.first + 1)) << "every day of the period";
    DDD_CzasPracy::TDDDViolationList rows;
    TSummaryList summary;
    DDD_CzasPracy::Analyse(days, rows, summary);
    std::vector<TDDDViolationRecord> got;
    for (const TDDDViolationRecord &r : rows)
        if (!r.Description.isEmpty())
            got.push_back(r);
    ASSERT_EQ(got.size(), h.planned.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const PlannedBreach &want = h.planned[i];
        SCOPED_TRACE(testing::Message() << "breach " << i << " kind " << want.kind);
        EXPECT_EQ(got[i].Kind, want.kind);
        const double utc = fleetsim::utcFromPolishTime(want.time);
        const double minute = std::floor(utc * 1440 + 1e-6) / 1440;
        EXPECT_NEAR(got[i].Time, minute, 0.5 * kSecond);
        if (want.kind == 10) {
            EXPECT_EQ(got[i].Difference, differenceOf(want, true));
            continue;
        }
        // the value, read back from the difference text, within the minutes the card cuts
        const QString text = got[i].Difference;
        const QString expected = differenceOf(want, true);
        EXPECT_EQ(text.left(11), expected.left(11));
        const QStringList parts
                = text.mid(11).split(QRegularExpression("[hms]"), Qt::SkipEmptyParts);
        ASSERT_EQ(parts.size(), 3);
        const std::int64_t seconds
                = parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
        const std::int64_t wantSeconds = want.kind == 0 ? Limits::kReducedDailyRest - want.value
                                         : want.kind == 1
                                                 ? want.value - Limits::kExtendedDailyDriving
                                                 : want.value - Limits::kContinuousDriving;
        EXPECT_NEAR(double(seconds), double(wantSeconds), 6 * 60.0) << text.toStdString();
    }
}

// Every other truck driver of the fleet keeps the rules over the same weeks, by his events and,
// for a crew's drivers, by their cards too.
TEST(TachoRulesSim, DriversWhoKeepTheRulesGiveNoBreach)
{
    const Hurried &h = hurried(fleet());
    ASSERT_GE(h.vehicle, 0);
    int drivers = 0;
    bool crewCards = false;
    for (const fleetsim::VehicleSpec &v : fleet().vehicles()) {
        if (v.kind != fleetsim::VehicleKind::Truck || v.hurried)
            continue;
        SCOPED_TRACE(testing::Message() << "vehicle " << v.index);
        auto events = eventsOf(fleet(), v.index, h.first, h.last);
        for (const fleetsim::DriverSpec &d : v.drivers) {
            TViolationList rows;
            TSummaryList summary;
            auto copy = events;
            AnalizaCzasPracyKierowcy::AnalyseDriver(copy, false, d.id, rows, summary);
            EXPECT_TRUE(breachesOf(rows).empty())
                    << "driver " << d.id << ": "
                    << breachesOf(rows).front().Description.toStdString() << " "
                    << breachesOf(rows).front().Difference.toStdString();
            EXPECT_GT(summary.size(), 60u) << "his days were analysed";
            ++drivers;
        }
        if (v.drivers.size() == 2 && !crewCards) {
            crewCards = true;
            for (int slot = 0; slot < 2; ++slot) {
                const auto card
                        = fleetsim::simulatedDriverCard(fleet(), v.index, slot, h.first, h.last);
                ASSERT_TRUE(card);
                TDDDReader reader;
                const DDD_CzasPracy::ListaDni days = cardDaysOf(*card, reader);
                ASSERT_FALSE(days.empty());
                DDD_CzasPracy::TDDDViolationList rows;
                TSummaryList summary;
                DDD_CzasPracy::Analyse(days, rows, summary);
                ASSERT_EQ(rows.size(), 1u) << "only the total row, slot " << slot << ": "
                                           << rows.front().Description.toStdString();
            }
        }
    }
    EXPECT_GT(drivers, 15);
    EXPECT_TRUE(crewCards);
}

} // namespace
