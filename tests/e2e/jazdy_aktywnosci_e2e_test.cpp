// The monthly trips' mobile-application mode against the emulator: a week of one vehicle's events
// read through the event cache, its drivers' activities asked for with GetAktywnoscKierowcow, and
// every ride of every day business exactly when the simulation's drive was (its activity says so,
// or it follows a business ride after a stop of at most two minutes), with the day's business and
// private kilometres those of the simulation's drives; a failed request leaves every ride private
// and says so.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Activities.h"
#include "fleetsim/FleetServer.h"
#include "reporting/monthlytrips/EV_RaportMiesieczny_Jazdy.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMjeDay = 46091; // 2026-03-10, the emulator's today
constexpr double kMjeNow = kMjeDay + 15.5 / 24;
constexpr double kMjeSecond = 1.0 / 86400.0;

class JazdyAktywnosciE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(3, 5, kMjeNow));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        std::vector<velmo::TDanePojazdu> vehicles;
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            vehicles.push_back(d);
            // the account's drivers table: the device's number is the server id
            for (const fleetsim::DriverSpec &k : v.drivers) {
                if (glowny::TabelaKierowcow->KierowcaWgId(k.id))
                    continue;
                auto r = glowny::TabelaKierowcow->NowyRekord();
                r->I_ID = k.id;
                r->XID = k.id;
                const QStringList n = QString::fromStdString(k.name).split(u' ');
                r->S_NZ = n.value(0);
                r->S_NW = n.value(1);
                glowny::TabelaKierowcow->Dodaj(std::move(r));
            }
        }
        glowny::TabelaKierowcow->Sortuj();
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
        ASSERT_TRUE(dir.write(QStringLiteral("CzynKier_WyrJazd.cfg"),
                              QByteArray(fleetsim::kBusinessKeyword) + "\r\n"));
        cache = std::make_unique<TOCacheDanychB>();
    }
    void TearDown() override
    {
        cache.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        glowny::TabelaKierowcow.reset();
        server->stop();
    }

    // A vehicle with drivers and a week before today without a tour through the night, so that
    // every simulated drive is one ride of its day.
    void chooseWeek()
    {
        const fleetsim::FleetModel &fleet = server->fleet();
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            if (v.drivers.empty())
                continue;
            for (int end = kMjeDay - 1; end > kMjeDay - 40; --end) {
                bool ok = true;
                std::size_t drives = 0;
                for (int d = end - 7; d <= end && ok; ++d) {
                    ok = !fleet.day(v.index, d)->truth.night;
                    drives += d > end - 7 ? fleet.day(v.index, d)->truth.drives.size() : 0;
                }
                if (ok && drives >= 10) {
                    vi = v.index;
                    first = end - 6;
                    last = end;
                    return;
                }
            }
        }
    }

    // The week's events of the vehicle, as the report reads them from the cache.
    void readEvents()
    {
        TOEV_Odczyt reader;
        reader.ustawZegar([] { return kMjeNow; });
        reader.WczytajZCacheIScal(sn(), first, last, false, false, false, false, 0, 0);
        events = reader.Zdarzenia;
        ASSERT_GT(events.size(), 100u);
    }
    std::int32_t sn() const { return server->fleet().vehicles()[std::size_t(vi)].sn; }
    std::vector<TRekZdarzenie> dayRecords(int d) const
    {
        std::vector<TRekZdarzenie> r;
        for (const TRekZdarzenie &e : events)
            if (int(std::floor(e.Czas())) == d)
                r.push_back(e);
        return r;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOCacheDanychB> cache;
    int vi = -1, first = 0, last = 0;
    std::vector<TRekZdarzenie> events;
};

TEST_F(JazdyAktywnosciE2e, AWeekOfRidesIsBusinessExactlyAsTheSimulationDroveIt)
{
    chooseWeek();
    ASSERT_GE(vi, 0);
    readEvents();
    if (HasFatalFailure())
        return;
    const fleetsim::FleetModel &fleet = server->fleet();
    const TUslugiAktywnosci u = TUslugiAktywnosci::Programu();
    TDriverActivityMgr mgr(u);
    ASSERT_EQ(mgr.LoadActivities(events, last + 1, first), 0);
    // asked once, for the vehicle's drivers by their server ids
    const auto asked = server->log().entriesFor("GetAktywnoscKierowcow");
    ASSERT_EQ(asked.size(), 1u);
    QByteArrayList expectedIds;
    for (const fleetsim::DriverSpec &k : fleet.vehicles()[std::size_t(vi)].drivers)
        expectedIds << QByteArray::number(k.id);
    for (const QByteArray &id : expectedIds)
        EXPECT_TRUE(mgr.WyslaneId().split(',').contains(id)) << id.toStdString();
    // the activities the emulator keeps for the week
    const std::vector<fleetsim::ActivityTruth> truth
            = fleetsim::driverActivities(fleet, vi, first, last + 1, kMjeNow);
    ASSERT_EQ(mgr.Activities().size(), truth.size());

    TRideFinder finder;
    std::size_t business = 0, privat = 0, carried = 0;
    for (int d = first; d <= last; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        const std::vector<fleetsim::DriveTruth> &drives = fleet.day(vi, d)->truth.drives;
        const std::optional<TSumyAktywnosci> sums
                = DayByActivities(dayRecords(d), d, mgr, finder, QStringLiteral("2"), u);
        ASSERT_TRUE(sums);
        ASSERT_EQ(finder.RideCount(), int(drives.size()));
        // the simulation's drives: business when the driver reported a business activity in it,
        // or when it follows a business one after at most two minutes of stop
        std::vector<bool> expected(drives.size(), false);
        std::int64_t businessM = 0, privateM = 0;
        for (std::size_t k = 0; k < drives.size(); ++k) {
            const fleetsim::DriveTruth &dr = drives[k];
            const bool reported = std::any_of(truth.begin(), truth.end(), [&](const auto &a) {
                return a.driveStart == dr.start && a.business;
            });
            const bool follows
                    = k > 0 && expected[k - 1]
                      && std::llround((dr.start - drives[k - 1].end) / kMjeSecond) <= 120;
            expected[k] = reported || follows;
            carried += follows && !reported;
            (expected[k] ? businessM : privateM) += dr.distanceM;
            const TRideRec &r = finder.Ride(int(k));
            EXPECT_NEAR(r.Start, dr.start, 1.5 * kMjeSecond);
            EXPECT_NEAR(r.End, dr.end, 1.5 * kMjeSecond);
            EXPECT_EQ(r.Distance, dr.distanceM);
            EXPECT_EQ(r.Kind == TRideRec::Sluzbowa, expected[k]) << "drive " << k;
            ++(expected[k] ? business : privat);
        }
        EXPECT_EQ((*sums)[0].Distance, businessM + privateM);
        EXPECT_EQ((*sums)[1].Distance, privateM);
        EXPECT_EQ((*sums)[2].Distance, businessM);
    }
    EXPECT_GT(business, 0u);
    EXPECT_GT(privat, 0u);
    RecordProperty("carriedOver", int(carried));
}

TEST_F(JazdyAktywnosciE2e, AFailedRequestLeavesEveryRidePrivateAndSaysSo)
{
    chooseWeek();
    ASSERT_GE(vi, 0);
    readEvents();
    if (HasFatalFailure())
        return;
    server->answerStatus("GetAktywnoscKierowcow", 500);
    const TUslugiAktywnosci u = TUslugiAktywnosci::Programu();
    TDriverActivityMgr mgr(u);
    EXPECT_NE(mgr.LoadActivities(events, last + 1, first), 0);
    EXPECT_TRUE(mgr.Activities().empty());
    TRideFinder finder;
    for (int d = first; d <= last; ++d) {
        const std::optional<TSumyAktywnosci> sums
                = DayByActivities(dayRecords(d), d, mgr, finder, QStringLiteral("2"), u);
        ASSERT_TRUE(sums);
        EXPECT_EQ((*sums)[2].Distance, 0);
        EXPECT_EQ((*sums)[1].Distance, (*sums)[0].Distance);
    }
}

} // namespace
