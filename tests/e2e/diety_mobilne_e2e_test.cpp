// The per-diem's mobile-application source against the emulator: the activities that three
// drivers reported over a few days are downloaded with GetAktywnoscKierowcow (an unknown driver
// asked for as 0), listed with their drivers' names in the simulation's order, times and texts,
// named countries numbered by their place among the 72 names, merged into a driver's event list,
// and kept when a later request fails.
#include "costs/DietyMobilne.h"

#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Activities.h"
#include "maps/NazwyKrajow.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace velmo;

constexpr double kDmeSecond = 1.0 / 86400.0;
constexpr std::int32_t kDmeUnknownDriver = 999999;

class DietyMobilneE2e : public test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        if (HasFatalFailure())
            return;
        // the account's drivers table: the device's driver number is the server id
        TOBXML_Kierowcy t;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(t.PlikXML).path()));
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            for (const fleetsim::DriverSpec &k : v.drivers) {
                if (t.KierowcaWgId(k.id))
                    continue;
                auto r = t.NowyRekord();
                r->I_ID = k.id;
                r->XID = k.id;
                const QString name = QString::fromStdString(k.name);
                r->S_NZ = name.section(u' ', 0, 0);
                r->S_NW = name.section(u' ', 1);
                names[k.id] = name;
                t.Dodaj(std::move(r));
                t.Sortuj();
                if (chosen.size() < 3)
                    chosen.push_back(k.id);
            }
        }
        ASSERT_EQ(chosen.size(), 3u);
        ASSERT_TRUE(t.Zapisz());
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        glowny::TabelaKierowcow->WczytajINapraw();
        cache = std::make_unique<TOCacheDanychB>();
    }
    void TearDown() override
    {
        cache.reset();
        glowny::TabelaKierowcow.reset();
        LoggedInServerTest::TearDown();
    }

    // What the simulation's drivers reported between the two moments, in time order.
    std::vector<fleetsim::ActivityTruth> truth(double from, double to)
    {
        const std::set<std::int32_t> asked(chosen.begin(), chosen.end());
        std::vector<fleetsim::ActivityTruth> all;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            for (fleetsim::ActivityTruth &a :
                 fleetsim::driverActivities(server->fleet(), v.index, from, to, kNow))
                if (asked.count(a.driver))
                    all.push_back(std::move(a));
        std::stable_sort(all.begin(), all.end(),
                         [](const auto &a, const auto &b) { return a.time < b.time; });
        return all;
    }

    std::vector<std::int32_t> chosen;
    std::map<std::int32_t, QString> names;
    std::unique_ptr<TOCacheDanychB> cache;
};

TEST_F(DietyMobilneE2e, TheDriversReportsOfAFewDaysAreListedAsTheSimulationMadeThem)
{
    const double from = kDay - 4;
    const double to = kDay - 1 + 86399 * kDmeSecond;
    TMobileAppDataSource src;
    std::vector<std::int32_t> asked = chosen;
    asked.insert(asked.begin() + 1, kDmeUnknownDriver);
    ASSERT_EQ(src.Download(asked, from, to), 0);

    // the request: the server ids in the drivers' order, 0 for the one the table lacks
    const auto requests = server->log().entriesFor("GetAktywnoscKierowcow");
    ASSERT_EQ(requests.size(), 1u);
    std::vector<std::pair<std::string, std::string>> params;
    for (const auto &tag : requests[0].tags)
        if (tag.first == "XID" || tag.first == "OKRESOD" || tag.first == "OKRESDO"
            || tag.first == "TYP")
            params.push_back(tag);
    const std::string ids = std::to_string(chosen[0]) + ",0," + std::to_string(chosen[1]) + ","
                            + std::to_string(chosen[2]);
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"XID", ids},
                                                                        {"OKRESOD", "260306000000"},
                                                                        {"OKRESDO", "260309235959"},
                                                                        {"TYP", "10"}}));

    const std::vector<fleetsim::ActivityTruth> expected = truth(from, to);
    ASSERT_GT(expected.size(), 3u);
    ASSERT_EQ(src.Count(), int(expected.size()));
    std::set<std::int32_t> reporting;
    for (int i = 0; i < src.Count(); ++i) {
        SCOPED_TRACE("activity " + std::to_string(i));
        const TMobileAppInfo &a = src.Activity(i);
        const fleetsim::ActivityTruth &t = expected[std::size_t(i)];
        EXPECT_EQ(a.Xid, t.driver);
        EXPECT_NEAR(a.Time, t.time, 0.5 * kDmeSecond);
        EXPECT_EQ(a.ActivityText, QString::fromStdString(t.text));
        EXPECT_EQ(a.DriverName, names[t.driver]);
        // a named country is numbered by its place among the 72 names; no name, no number
        if (a.CountryText.isEmpty()) {
            EXPECT_EQ(a.CountryNo, 0);
        } else {
            ASSERT_GT(a.CountryNo, 0) << a.CountryText.toStdString();
            EXPECT_EQ(NazwyKrajow::Nazwa(a.CountryNo), a.CountryText);
        }
        reporting.insert(a.Xid);
        // the page's cells and the listing's line of the activity
        EXPECT_EQ(src.data(src.index(i, TMobileAppDataSource::ColActivity)).toString(),
                  a.ActivityText);
        EXPECT_EQ(src.ListingText().split(QStringLiteral("\r\n")).value(i),
                  TMobileAppDataSource::ActivityText(a));
    }
    EXPECT_GE(reporting.size(), 2u);

    // a driver's event list gets one extra event per activity of his, in time order
    std::vector<TRekZdarzenie> events;
    src.MergeIntoEvents(chosen[0], events);
    const auto own = std::count_if(expected.begin(), expected.end(),
                                   [&](const auto &t) { return t.driver == chosen[0]; });
    ASSERT_EQ(events.size(), std::size_t(own));
    for (std::size_t k = 0; k < events.size(); ++k) {
        EXPECT_EQ(events[k].SN(), kMobileActivityEventSN);
        EXPECT_EQ(events[k].Id(1), chosen[0]);
        if (k > 0) {
            EXPECT_GE(events[k].Czas(), events[k - 1].Czas());
        }
    }

    // a failed request keeps what the last one brought
    const std::vector<TMobileAppInfo> before = src.Activities();
    server->answerStatus("GetAktywnoscKierowcow", 500);
    EXPECT_NE(src.Download(chosen, kDay - 1, kDay), 0);
    EXPECT_EQ(src.Activities(), before);
}

} // namespace
