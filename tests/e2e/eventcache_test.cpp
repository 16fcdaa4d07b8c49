// The event reader against the emulator: the first read of a period asks the server for it and
// fills the day cache; a read of a fully cached period asks nothing; today's day is stamped.
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/FleetServer.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "e2e/ServerE2eSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

class EventCache : public ::testing::Test
{
protected:
    static constexpr int kDay = 46091; // 2026-03-10
    static constexpr double kNow = kDay + 15.5 / 24;

    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(3, 5, kNow));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        QDir().mkpath(EV_Odczyt::FolderCacheE());
        sn = server->fleet().vehicles()[0].sn;
    }
    void TearDown() override { server->stop(); }

    std::size_t requests() { return server->log().entriesFor("PrzeslijEventy2").size(); }
    void read(TOEV_Odczyt &reader, std::int64_t first, std::int64_t last)
    {
        reader.ustawZegar([] { return kNow; });
        reader.WczytajZCacheIScal(sn, first, last, false, false, false, false, 0, 0);
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::int32_t sn = 0;
};

} // namespace

TEST_F(EventCache, AFullyCachedPeriodMakesNoRequest)
{
    TOEV_Odczyt first;
    read(first, kDay - 4, kDay - 1);
    EXPECT_EQ(requests(), 1u);
    ASSERT_GT(first.Zdarzenia.size(), 100u);
    for (std::int64_t d = kDay - 4; d <= kDay - 1; ++d)
        EXPECT_TRUE(dir.exists(QStringLiteral("CacheE/") + EV_Odczyt::NazwaPlikuDnia(sn, d)));

    TOEV_Odczyt second;
    read(second, kDay - 4, kDay - 1);
    EXPECT_EQ(requests(), 1u) << "answered from the cache";
    EXPECT_TRUE(second.Zdarzenia == first.Zdarzenia);
}

TEST_F(EventCache, TodayIsFetchedAloneIntoAStampedFile)
{
    TOEV_Odczyt reader;
    read(reader, kDay - 2, kDay - 1);
    ASSERT_EQ(requests(), 1u);
    read(reader, kDay - 2, kDay);
    const auto posts = server->log().entriesFor("PrzeslijEventy2");
    ASSERT_EQ(posts.size(), 2u);
    std::string from;
    for (const auto &[t, v] : posts[1].tags)
        if (t == "OKRESOD")
            from = v;
    EXPECT_EQ(from.substr(0, 6), "260310") << "only today";
    EXPECT_TRUE(dir.exists(QStringLiteral("CacheE/") + EV_Odczyt::NazwaPlikuDnia(sn, kDay, kDay)));
    EXPECT_FALSE(dir.exists(QStringLiteral("CacheE/") + EV_Odczyt::NazwaPlikuDnia(sn, kDay)));
    read(reader, kDay - 2, kDay);
    EXPECT_EQ(requests(), 2u) << "the stamp is fresh today";
}
