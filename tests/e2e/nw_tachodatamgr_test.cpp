// The drivers' tachograph data over loopback: every vehicle and day of the period in CacheDT, the
// records those of the simulation's activity timeline even when the emulator interleaves its
// groups, and a second request within 8 minutes sending nothing.
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "server/AdresySesji.h"
#include "tracking/NW_TachoDataMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>

using velmo::test::LoggedInServerTest;

namespace {

class NWTachoDataMgr : public LoggedInServerTest
{
};

} // namespace

TEST_F(NWTachoDataMgr, TheWholePeriodIsCachedPerVehicleAndDay)
{
    server->backend().setTachoGroupsInterleaved(true);
    const int monday = kDay - (fleetsim::dayOfWeekMonday1(kDay) - 1);
    const double od = monday - 7, do_ = kNow;
    QByteArray lista;
    std::vector<std::int32_t> sn;
    for (const auto &v : server->fleet().vehicles()) {
        lista += QByteArray::number(v.sn) + ',';
        sn.push_back(v.sn);
    }
    TNW_TachoDataMgr mgr;
    QList<int> paczki;
    bool koniec = false;
    mgr.RequestData(lista, [&](int n) { paczki << n; }, [&] { koniec = true; }, do_, od);
    QElapsedTimer t;
    t.start();
    while (!koniec && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(koniec);
    EXPECT_EQ(paczki, QList<int>{1});
    EXPECT_EQ(seen("GetTachoDaneKierowcow"), 1u);
    EXPECT_EQ(lastTag("GetTachoDaneKierowcow", "SN"), lista.chopped(1).toStdString());

    const int dni = int(std::floor(do_)) - int(od) + 1;
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("CacheDT")).entryList(QDir::Files).size(),
              qsizetype(sn.size()) * dni);

    // what the cache holds of each vehicle is its timeline over the period, in time order
    for (const auto &v : server->fleet().vehicles()) {
        SCOPED_TRACE(v.sn);
        mgr.ReadCache(QByteArray::number(v.sn), do_, od);
        std::vector<fleetsim::ActivityChange> oczekiwane;
        for (int d = int(od) - 1; d <= int(do_); ++d)
            for (const auto &c : server->fleet().activityTimeline(v.index, d))
                if (c.time >= od && c.time <= do_
                    && (oczekiwane.empty() || c.time > oczekiwane.back().time))
                    oczekiwane.push_back(c);
        ASSERT_EQ(mgr.Rekordy().size(), oczekiwane.size());
        for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
            const TTachoActivityRecord &r = mgr.Rekordy()[i];
            EXPECT_DOUBLE_EQ(r.Czas(), oczekiwane[i].time);
            EXPECT_EQ(r.SN(), v.sn);
            EXPECT_EQ(r.Kod1(), oczekiwane[i].activity1);
            // the driver of the day: the relief driver on a truck he relieves
            EXPECT_EQ(r.Kierowca1(), oczekiwane[i].driverOn ? oczekiwane[i].driver : 0);
        }
        if (v.kind == fleetsim::VehicleKind::Truck) {
            EXPECT_FALSE(oczekiwane.empty());
        }
    }

    // within 8 minutes everything is fresh: nothing is sent, the end comes at once
    bool drugi = false;
    mgr.RequestData(lista, {}, [&] { drugi = true; }, do_, od);
    EXPECT_TRUE(drugi);
    EXPECT_EQ(seen("GetTachoDaneKierowcow"), 1u);
}

// An answer the emulator holds: the request's watchdog gives up at its 78th idle tick, drops the
// connection and reports the watchdog; the warning is handed on once (never in the unattended
// mode) and no day file is written.
TEST_F(NWTachoDataMgr, AHeldAnswerIsDroppedByTheWatchdog)
{
    const int monday = kDay - (fleetsim::dayOfWeekMonday1(kDay) - 1);
    const std::int32_t sn = server->fleet().vehicles().front().sn;
    for (const bool bezobslugowy : {false, true}) {
        SCOPED_TRACE(bezobslugowy);
        server->stallAnswer("GetTachoDaneKierowcow");
        velmo::test::ReleaseHeldAnswers zwolnij(*server);
        int ostrzezenia = 0;
        TONW_XMLDataTachoRAW::TUslugi u;
        u.adres = velmo::sesja::adresXML();
        u.idSesji = velmo::sesja::idSesji();
        u.trybBezobslugowy = [bezobslugowy] { return bezobslugowy; };
        u.ostrzezenie = [&] { ++ostrzezenia; };
        u.okresWatchdogaMs = 2;
        TONW_XMLDataTachoRAW dane(dir.path(), u);
        std::vector<TTachoActivityRecord> rekordy;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(dane.GetTachoData(QByteArray::number(sn), rekordy, kNow, monday - 7), WynikTacho::Watchdog);
        EXPECT_LT(t.elapsed(), 20000) << "given up long before the answer is released";
        EXPECT_GE(t.elapsed(), 78 * 2);
        EXPECT_EQ(server->stalledNow(), 1) << "the emulator still holds the answer";
        EXPECT_EQ(ostrzezenia, bezobslugowy ? 0 : 1);
        EXPECT_TRUE(rekordy.empty());
        EXPECT_TRUE(QDir(dir.path() + QStringLiteral("CacheDT")).entryList(QDir::Files).isEmpty());
    }
}
