// The day-by-day download of order files over loopback: each day folder of the period is listed
// and fetched once, the steps come per day and the end always, and a day whose download failed
// or whose pack is damaged adds nothing while the days around it stay.
#include "e2e/ServerE2eSupport.h"
#include "orders/NW_SynchroFiles.h"
#include "server/XMLDataBin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

class NwSynchro : public velmo::test::LoggedInServerTest
{
protected:
    // "ZleceniaPodglad\yymmdd" of a day relative to the fixture's day
    static std::string dayFolder(int offset)
    {
        return TNW_SynchroThread::FolderDnia("ZleceniaPodglad", kDay + offset).toStdString();
    }
    void place(int offset, const std::string &name, const std::string &data)
    {
        ASSERT_TRUE(server->backend().placeStoreFile("demo", dayFolder(offset), name, data));
    }
    // Runs one job to its end; false when OnFinished did not come in time.
    bool run(TDateTime from, TDateTime to)
    {
        steps.clear();
        finished = 0;
        if (!getter.Start(
                    "ZleceniaPodglad", from, to, [this](int n) { steps.push_back(n); },
                    [this] { ++finished; }))
            return false;
        return velmo::test::waitPumping([this] { return finished > 0; }, 30000);
    }
    // (name, bytes) of every entry of the collected stream, which must read whole
    std::vector<std::pair<std::string, std::string>> entries() const
    {
        std::vector<TPlikPaczki> files;
        EXPECT_TRUE(TOXMLDataBin::CzytajPaczkePlikow(getter.Stream, files));
        std::vector<std::pair<std::string, std::string>> r;
        for (const auto &f : files)
            r.emplace_back(f.nazwa.toStdString(), f.dane.toStdString());
        return r;
    }

    TNW_SynchroFileGetter getter;
    std::vector<int> steps;
    int finished = 0;
};

TEST_F(NwSynchro, DayFoldersAreNamedByTheirDate)
{
    EXPECT_EQ(dayFolder(0), "ZleceniaPodglad\\260310");
    EXPECT_EQ(dayFolder(22), "ZleceniaPodglad\\260401");
}

TEST_F(NwSynchro, OneDayGivesOneStepThenTheEnd)
{
    place(0, "a.xml", "<A/>");
    place(0, "b.xml", "<BB/>");
    place(1, "c.xml", "next day");
    // times of day are cut to the day
    ASSERT_TRUE(run(kDay + 0.75, kDay + 0.25));
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(finished, 1);
    const std::vector<std::pair<std::string, std::string>> expected{{"a.xml", "<A/>"},
                                                                    {"b.xml", "<BB/>"}};
    EXPECT_EQ(entries(), expected);
    const QByteArray nz = TNW_SynchroThread::FolderDnia("ZleceniaPodglad", kDay);
    EXPECT_EQ(getter.Files, (QList<QByteArray>{nz + ";a.xml", nz + ";b.xml"}));
    EXPECT_EQ(seen("SynchroPLK_ListFile"), 1u);
    EXPECT_EQ(seen("SynchroPLK_RecvMultiFile"), 1u);
}

TEST_F(NwSynchro, AReversedRangeOnlyEnds)
{
    place(0, "a.xml", "<A/>");
    ASSERT_TRUE(run(kDay + 1, kDay));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(getter.Stream.isEmpty());
    EXPECT_TRUE(getter.Files.isEmpty());
    EXPECT_EQ(seen("SynchroPLK_ListFile"), 0u);
}

TEST_F(NwSynchro, AnEmptyDayStepsAndAddsNothing)
{
    place(0, "a.xml", "first");
    place(2, "c.xml", "third");
    ASSERT_TRUE(run(kDay, kDay + 2));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(finished, 1);
    const std::vector<std::pair<std::string, std::string>> expected{{"a.xml", "first"},
                                                                    {"c.xml", "third"}};
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(getter.Files.size(), 2);
    EXPECT_EQ(seen("SynchroPLK_ListFile"), 3u);
    EXPECT_EQ(seen("SynchroPLK_RecvMultiFile"), 2u); // none for the empty day
}

// The middle day's download goes wrong; the first and the last day stay whole and in order.
TEST_F(NwSynchro, AFailedOrDamagedDayContributesNothing)
{
    struct Case
    {
        const char *name;
        fleetsim::FaultKind kind;
        int status;
    };
    const Case cases[] = {
            {"refused", fleetsim::FaultKind::Status, 500},
            {"damaged pack", fleetsim::FaultKind::TruncateBody, 0},
            {"dropped mid answer", fleetsim::FaultKind::DropMidAnswer, 0},
    };
    place(0, "a.xml", "first day");
    place(1, "b.xml", std::string(300, 'b'));
    place(2, "c.xml", "third day");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        fleetsim::Fault f;
        f.kind = c.kind;
        f.command = "SynchroPLK_RecvMultiFile";
        f.status = c.status;
        f.skip = 1;
        server->addFault(f);
        ASSERT_TRUE(run(kDay, kDay + 2));
        EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(finished, 1);
        const std::vector<std::pair<std::string, std::string>> expected{{"a.xml", "first day"},
                                                                        {"c.xml", "third day"}};
        EXPECT_EQ(entries(), expected);
        EXPECT_EQ(getter.Files,
                  (QList<QByteArray>{
                          TNW_SynchroThread::FolderDnia("ZleceniaPodglad", kDay) + ";a.xml",
                          TNW_SynchroThread::FolderDnia("ZleceniaPodglad", kDay + 2) + ";c.xml"}));
    }
}

TEST_F(NwSynchro, ASecondJobWaitsForTheEndOfTheFirst)
{
    place(0, "a.xml", "x");
    steps.clear();
    ASSERT_TRUE(getter.Start("ZleceniaPodglad", kDay, kDay, nullptr, [this] { ++finished; }));
    EXPECT_FALSE(getter.Start("ZleceniaPodglad", kDay, kDay, nullptr, nullptr));
    ASSERT_TRUE(velmo::test::waitPumping([this] { return finished > 0; }, 30000));
    EXPECT_FALSE(getter.Pracuje());
    // the finished worker frees itself: the next job starts at once
    ASSERT_TRUE(run(kDay, kDay));
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(NwSynchro, AGetterDestroyedDuringAJobStopsItsWorkerAndCallsNothing)
{
    place(0, "a.xml", "x");
    server->delayAnswer("SynchroPLK_ListFile", std::chrono::milliseconds(300), -1);
    auto g = std::make_unique<TNW_SynchroFileGetter>();
    int calls = 0;
    ASSERT_TRUE(g->Start(
            "ZleceniaPodglad", kDay, kDay + 9, [&calls](int) { ++calls; }, [&calls] { ++calls; }));
    g.reset(); // waits for the day under way, no further day is asked for
    EXPECT_EQ(calls, 0);
    EXPECT_LE(seen("SynchroPLK_ListFile"), 1u);
}

} // namespace
