// The emulator's weekly driver-card downloads through the client: listed by the server access,
// fetched with LOC 2 byte for byte, and read by the tachograph reader as the days of the driver's
// timeline that each file says it holds; the account's spoilt files as the reader takes them.
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "server/XMLDataBin.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"

#include "e2e/ServerE2eSupport.h"
#include "fleetsim/Accounts.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using fleetsim::CardFileFault;
using fleetsim::CardHistoryFile;

// The length is passed explicitly because the string may hold a binary file: a zero byte inside it
// must not end the copy.
QByteArray bytesOf(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Returns the first activity block found, or null if the reader has none. The pointer refers to a
// block held by the reader, so use it only while that reader exists.
const TCardDriverActivityBlock *activityOf(const TDDDReader &reader)
{
    for (int i = 0; i < reader.Count(); ++i)
        if (const auto *b = dynamic_cast<const TCardDriverActivityBlock *>(reader.Blocks(i)))
            return b;
    return nullptr;
}

// The days the reader lists equal the days the file says it holds, change by change.
void expectDaysOf(const TCardDriverActivityBlock &a,
                  const std::vector<fleetsim::TachoDayTruth> &truth)
{
    // The sizes are checked before the loops index truth. A fatal assertion in a helper leaves
    // only the helper, so the caller carries on after a mismatch.
    ASSERT_EQ(a.DayCount(), int(truth.size()));
    for (int d = 0; d < a.DayCount(); ++d) {
        const TCardActivityDailyRecord &day = a.Day(d);
        const fleetsim::TachoDayTruth &t = truth[std::size_t(d)];
        SCOPED_TRACE(testing::Message() << "day " << d);
        // The truth counts seconds from 1970-01-01, which is day 25569 in the reader's day
        // numbers. For 2026-03-10 that is 1773100800 / 86400 = 20522, and 20522 + 25569 = 46091,
        // the whole part of kNow.
        EXPECT_DOUBLE_EQ(day.RecordDate, 25569.0 + t.date / 86400.0);
        EXPECT_EQ(day.DayDistance, t.distanceKm);
        ASSERT_EQ(day.ActivityCount(), int(t.changes.size()));
        for (int c = 0; c < day.ActivityCount(); ++c) {
            EXPECT_EQ(day.Activity(c).StartMinute, t.changes[std::size_t(c)].minute) << c;
            EXPECT_EQ(day.Activity(c).Activity, t.changes[std::size_t(c)].activity) << c;
            EXPECT_EQ(day.Activity(c).Slot, t.changes[std::size_t(c)].slot) << c;
        }
    }
}

// The emulator's clock and the expected history both use kNow, so the two sides agree on which
// weekly files exist. SetUp must start the server before pointing dx at it, and log in before a
// test requests anything.
class CardHistoryE2e : public ::testing::Test
{
protected:
    static constexpr double kNow = 46091 + 15.5 / 24; // 2026-03-10 15:30
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(12, 9, kNow));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override { server->stop(); }

    // Returns a copy, so changing it does nothing on the server until it is passed to update().
    fleetsim::Account account() { return *server->backend().accounts().find("demo"); }
    // Reads the account afresh on each call, so switches stored with update() show in the next
    // result.
    std::vector<CardHistoryFile> history()
    {
        const fleetsim::Account a = account();
        return fleetsim::cardHistory(server->fleet(), server->backend().vehiclesOf(a), kNow,
                                     fleetsim::cardSwitchesOf(a));
    }
    // Finds the first truck with exactly this number of drivers. It returns -1 if there is none,
    // which callers must check before using it as an index.
    int truckWith(std::size_t drivers) const
    {
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck && v.drivers.size() == drivers)
                return v.index;
        return -1;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

TEST_F(CardHistoryE2e, TheClientListsFetchesAndReadsTheWeeklyCardFiles)
{
    QList<QByteArray> lines;
    ASSERT_EQ(SterowanieDDD::ListaPlikowDDD(dx, nullptr, lines), 200);
    const QList<QByteArray> listed = SterowanieDDD::PlikiZListy(lines);
    const std::vector<CardHistoryFile> files = history();
    // Names are compared by position, so the server must list the files in the order cardHistory
    // gives them. The equal sizes also keep the indexing below in range.
    ASSERT_EQ(listed.size(), qsizetype(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(listed[qsizetype(i)], bytesOf(files[i].name)) << i;

    // the single driver, the crew's driver and its co-driver: the first file (the fleet's first
    // days only), one of the middle and the newest
    TOXMLDataBin bin;
    // Each pair is the size of the truck's crew and the index of the driver within it, so the last
    // one is the co-driver of the same truck as the second.
    for (const auto &[drivers, driver] : {std::pair{1u, 0}, std::pair{2u, 0}, std::pair{2u, 1}}) {
        const int vi = truckWith(drivers);
        ASSERT_GE(vi, 0);
        const auto mine = fleetsim::driverCardHistory(server->fleet(), vi, driver, kNow);
        // More than three files keeps the picked indexes distinct: with four they are 0, 2 and 3.
        ASSERT_GT(mine.size(), 3u);
        for (std::size_t i : {std::size_t(0), mine.size() / 2, mine.size() - 1}) {
            const CardHistoryFile &f = mine[i];
            SCOPED_TRACE(f.name);
            QByteArray data;
            ASSERT_EQ(bin.PobierzPlik(bytesOf(f.name), 2, data), 200);
            // Comparing inside EXPECT_TRUE makes a failure print the size instead of two whole
            // binary files.
            EXPECT_TRUE(data == bytesOf(fleetsim::cardHistoryBytes(server->fleet(), f)))
                    << data.size();
            TDDDReader reader;
            ASSERT_TRUE(reader.LoadFromBytes(data));
            const TCardDriverActivityBlock *a = activityOf(reader);
            ASSERT_NE(a, nullptr);
            const auto truth = fleetsim::cardHistoryDays(server->fleet(), f);
            // Both ends of the period count: firstDay 10 and lastDay 16 give seven days.
            ASSERT_EQ(truth.size(), std::size_t(f.lastDay - f.firstDay + 1));
            expectDaysOf(*a, truth);
            // the timeline's own days: the history's days are the writer's days of that period
            const auto direct
                    = fleetsim::tachoCardDays(server->fleet(), vi, driver, f.firstDay, f.lastDay);
            // The file was checked against cardHistoryDays; this checks cardHistoryDays against
            // the timeline itself, so an error shared by the file and its stated days would still
            // show.
            ASSERT_EQ(direct.size(), truth.size());
            for (std::size_t d = 0; d < direct.size(); ++d)
                EXPECT_EQ(direct[d].changes, truth[d].changes) << d;
        }
    }
}

TEST_F(CardHistoryE2e, SpoiltFilesAreRefusedOrDoNotRead)
{
    fleetsim::Account a = account();
    a.cardRefusedStatus = 220;
    a.cardTruncated = true;
    a.cardLaterGeneration = true;
    // The switches were set on a copy; without this call the server would go on offering unspoilt
    // files.
    ASSERT_TRUE(server->backend().accounts().update(a));
    std::map<CardFileFault, CardHistoryFile> spoilt;
    // Keeps one file for each kind of fault; a later one replaces an earlier one of the same kind.
    for (const CardHistoryFile &f : history())
        if (f.fault != CardFileFault::None)
            spoilt[f.fault] = f;
    // All three faults must be present, since the lookups by fault below would otherwise create an
    // empty entry and request a file without a name.
    ASSERT_EQ(spoilt.size(), 3u);

    TOXMLDataBin bin;
    QByteArray data;
    // The client reports a refusal as WynikBin::Status and not as the number itself, so the 220 is
    // looked up in the last entry of the server's log.
    EXPECT_EQ(bin.PobierzPlik(bytesOf(spoilt[CardFileFault::Refused].name), 2, data),
              WynikBin::Status);
    EXPECT_EQ(server->log().entriesFor("BinTransPlikTemp").back().status, 220);
    for (CardFileFault fault : {CardFileFault::Truncated, CardFileFault::LaterGeneration}) {
        const CardHistoryFile &f = spoilt[fault];
        SCOPED_TRACE(f.name);
        // These two faults do not show in the transfer: the status is 200 and the bytes match.
        // Only the reader turns them down.
        ASSERT_EQ(bin.PobierzPlik(bytesOf(f.name), 2, data), 200);
        EXPECT_TRUE(data == bytesOf(fleetsim::cardHistoryBytes(server->fleet(), f))) << data.size();
        TDDDReader reader;
        EXPECT_FALSE(reader.LoadFromBytes(data));
        if (fault == CardFileFault::LaterGeneration) {
            // the first generation's activity EF was read before the later EFs ended the load
            const TCardDriverActivityBlock *act = activityOf(reader);
            // A load that returns false does not clear what was already read, so a failed reader
            // can still hold usable blocks.
            ASSERT_NE(act, nullptr);
            expectDaysOf(*act, fleetsim::cardHistoryDays(server->fleet(), f));
        }
    }
}

} // namespace
