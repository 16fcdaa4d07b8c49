// The older event access against the emulator: a vehicle's week through the older transfer's
// mode-0 blocks and through archive records, each read twice with nothing sent the second time;
// the counters across days against the simulation's own records; the RAW path's position hold on
// noisy standing positions; the incomplete-cache question with its three answers; the nearest two
// events; the zone alarm history; the .biz files.
#include "core/Oglowny.h"
#include "e2e/BlockCacheE2eSupport.h"
#include "events/DostepBDZ.h"
#include "events/ZapytanieNieaktCache.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/ServerState.h"
#include "maps/DekoderyTras.h"
#include "reporting/operation/EV_ROgol_Przejazdy.h"
#include "server/XMLDataRAW.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <array>
#include <set>

using R = TRekZdarzenieStare;

namespace {

// Reads vehicles' events through the older access object and compares them with what the
// simulation holds for the same vehicle and period. The fixture joins the access to the block
// cache, and the tests choose a transfer by setting flags in the global configuration before they
// read. Whether data came from the cache is judged by the server's request log, which must not
// grow. Forgetting the last reading sends the cache back to its files, and moving the clock on by
// whole days makes those files stale. Times are day numbers with fractions, so a second is
// 1/86400.
constexpr double kSecond = 1.0 / 86400;

// Pairs a reading through the access with the simulation's truth for the same stretch. Three
// identifiers are in play: the access takes a vehicle's id, the simulation its index, and the
// cache files carry its sn.
class DostepBDZTest : public velmo::test::BlockCacheServerTest
{
protected:
    // The base class goes first because it provides the cache handed over here. The access gets a
    // plain pointer; the fixture keeps the ownership.
    void SetUp() override
    {
        BlockCacheServerTest::SetUp();
        // the older transfer's path (the demo account itself takes the binary archive records)
        g.VerBinXML = 0;
        access.ustawCache(cache.get());
    }
    // One test installs a callback that captures its local variables by reference. It is removed
    // here because those variables are gone once the test body ends.
    void TearDown() override
    {
        velmo::ustawPytanieNieaktCache({});
        BlockCacheServerTest::TearDown();
    }
    // Counts requests of every kind, so an unchanged number means that nothing at all was sent.
    std::size_t requests() const { return server->log().entries().size(); }
    std::vector<fleetsim::EventRecord> truth(const fleetsim::VehicleSpec &v, double from, double to)
    {
        std::vector<fleetsim::EventRecord> out;
        server->fleet().events(v.index, from, to, kNow, out);
        return out;
    }
    // Sets the vehicle and period and fetches; the events end up in access.Zdarzenia and 0 means
    // success. With raw set, the call asks for the RAW path.
    int read(const fleetsim::VehicleSpec &v, double from, double to, bool raw = false)
    {
        access.IdPojazdu = v.id;
        access.Od = from;
        access.Do = to;
        return access.PobierzZdarzenia(1, raw);
    }
    // The four counters (DS1, DS2, DS3, LL) the access should give for the simulation's events:
    // each day's file continues the day before it (the cache's continuity rule).
    static std::vector<std::array<std::int32_t, 4>>
    continuous(const std::vector<fleetsim::EventRecord> &ev)
    {
        std::vector<std::array<std::int32_t, 4>> out;
        // Holds the offset added to the current day's raw counters. It is zero for the first day,
        // whose values pass unchanged.
        std::array<std::int32_t, 4> shift{};
        std::int64_t day = -1;
        for (const fleetsim::EventRecord &e : ev) {
            // The kilometre counter is cut to whole thousands before any shift, so it gets an
            // offset of its own and is not derived from the shifted second counter.
            const std::array<std::int32_t, 4> raw{e.Licznik1, e.Licznik2, e.Licznik3,
                                                  e.Licznik2 / 1000};
            const auto d = static_cast<std::int64_t>(std::floor(e.Czas));
            if (d != day && !out.empty()) {
                const auto &last = out.back();
                // At a day change the offset makes the first record repeat the last value given.
                // If a day ended at 500 and the next starts at a raw 20, the shift is 480, and a
                // later raw 35 gives 515. The last value already contains earlier shifts, so the
                // offset is replaced and not summed. After a record with all four counters at zero
                // the old offset stays.
                if (last != std::array<std::int32_t, 4>{})
                    for (int c = 0; c < 4; ++c)
                        shift[std::size_t(c)] = last[std::size_t(c)] - raw[std::size_t(c)];
            }
            day = d;
            std::array<std::int32_t, 4> v{};
            for (int c = 0; c < 4; ++c)
                v[std::size_t(c)] = raw[std::size_t(c)] + shift[std::size_t(c)];
            out.push_back(v);
        }
        return out;
    }
    // Checks the count before indexing, then time and counters record by record. A fatal assertion
    // leaves only this helper, and the calling test goes on.
    void expectTheSimulation(const fleetsim::VehicleSpec &v, double from, double to)
    {
        const auto ev = truth(v, from, to);
        ASSERT_FALSE(ev.empty());
        ASSERT_EQ(access.Zdarzenia.size(), ev.size());
        const auto counters = continuous(ev);
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const R &r = access.Zdarzenia[i];
            ASSERT_NEAR(r.Czas(), ev[i].Czas, 0.5 * kSecond) << i;
            const std::array<std::int32_t, 4> got{r.DS1(), r.DS2(), r.DS3(), r.LL()};
            ASSERT_EQ(got, counters[i]) << "record " << i << " at " << ev[i].Czas;
            EXPECT_TRUE(r.BlokStanow.has_value());
        }
    }
    // Lists the vehicle's variant T day files. QDir sorts by name by default, so tests can compare
    // the result with an ordered list.
    QStringList dayFiles(const fleetsim::VehicleSpec &v) const
    {
        return QDir(dir.path() + "CacheZ/")
                .entryList({QString::number(v.sn) + QStringLiteral("T_*.ch7")}, QDir::Files);
    }

    TODostepBDZ access;
};

TEST_F(DostepBDZTest, AWeekThroughTheOlderTransferIsDownloadedOnce)
{
    const auto &v = vehicle(0);
    // The end is the last second of the last day, 23:59:59, so the period covers seven whole days,
    // 3 to 9 March 2026.
    const double from = kDay - 7, to = kDay - 1 + 86399 * kSecond;
    ASSERT_EQ(read(v, from, to), 0);
    // one download of the whole week (the window logs in on its own first)
    EXPECT_EQ(server->log().entriesFor("TransPlikRozpocznij").size(), 1u);
    EXPECT_EQ(lastTag("PrzeslijArchiwalneZdarzenia", "SNPOJAZD"), std::to_string(v.sn));
    EXPECT_EQ(lastTag("PrzeslijArchiwalneZdarzenia", "OKRESOD"), "260303000000");
    EXPECT_EQ(lastTag("PrzeslijArchiwalneZdarzenia", "OKRESDO"), "260309235959");
    EXPECT_EQ(lastTag("PrzeslijArchiwalneZdarzenia", "POMINBLEDNEPOZ"), "") << "variant T";
    expectTheSimulation(v, from, to);
    // the blocks bring their states with the names the transfer sent
    const R &first = access.Zdarzenia.front();
    const TWpisStanuBDZ ignition = PomoceEV::CzytajWpisStanu(*first.BlokStanow, 1);
    EXPECT_EQ(ignition.Numer, 1);
    // The texts are Windows-1250 bytes. The letter c is written as \x63 because a plain c right
    // after \xb9 would be read as a further hex digit of that escape.
    EXPECT_EQ(ignition.Nazwa, (first.Wejscia() & 1) ? QByteArray("Zap\xb3on w\xb3\xb9\x63zony")
                                                    : QByteArray("Zap\xb3on wy\xb3\xb9\x63zony"));
    // with the report kinds in PO the analysis sees moving and standing records: days without
    // gaps are final
    const QStringList files = dayFiles(v);
    EXPECT_EQ(files.size(), 7);
    // A download day of 0 marks a final file. One is enough here, since a day with gaps may still
    // carry a stamp.
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const QString &f) {
        return CacheBDZ::CzytajNazwe(f)->DzienPobrania == 0;
    })) << files.join(' ').toStdString();

    // again, and again from the disk after the last reading is forgotten: nothing is sent
    const std::size_t sent = requests();
    ASSERT_EQ(read(v, from, to), 0);
    EXPECT_EQ(requests(), sent);
    // Without this the reading kept in memory could answer, and the files would not be tested.
    cache->Zapomnij();
    // The listing counter is static and shared, so only its growth is checked.
    const std::uint64_t listings = CacheBDZ::TIndeks::liczbaListowan();
    ASSERT_EQ(read(v, from, to), 0);
    EXPECT_EQ(requests(), sent);
    EXPECT_EQ(CacheBDZ::TIndeks::liczbaListowan(), listings + 1) << "one listing per reading";
    expectTheSimulation(v, from, to);
}

TEST_F(DostepBDZTest, AWeekThroughArchiveRecordsIsDownloadedOnce)
{
    // Overrides the 0 from SetUp and so selects the archive records; the log below confirms that
    // the older request was not sent.
    g.VerBinXML = 1;
    const auto &v = vehicle(1);
    const double from = kDay - 7, to = kDay - 1 + 86399 * kSecond;
    ASSERT_EQ(read(v, from, to), 0);
    ASSERT_EQ(server->log().entriesFor("PrzeslijArchBinZdarz").size(), 1u);
    EXPECT_EQ(server->log().entriesFor("PrzeslijArchiwalneZdarzenia").size(), 0u);
    EXPECT_EQ(lastTag("PrzeslijArchBinZdarz", "POMINBLEDNEPOZ"), "") << "variant T";
    expectTheSimulation(v, from, to);
    // the name of a RAW block is the driver's number
    const auto ev = truth(v, from, to);
    EXPECT_EQ(access.Zdarzenia.back().NazwaZBloku(), QByteArray::number(ev.back().Id[0]));

    const std::size_t sent = requests();
    // Starts six hours later, inside the week already fetched, so the stored blocks must be
    // enough.
    ASSERT_EQ(read(v, from + 0.25, to), 0);
    EXPECT_EQ(requests(), sent);
    EXPECT_LT(access.Zdarzenia.size(), ev.size()) << "only the blocks inside the period";
}

TEST_F(DostepBDZTest, TheRawPathHoldsTheLastAcceptedPositionOfAStandingVehicle)
{
    g.VerBinXML = 1;
    g.DaneRAW = 1;
    // Must be switched on before the first reading, otherwise there would be no wandering for the
    // hold to remove.
    server->backend().setParkedPositionNoise(true);
    const double from = kDay - 2, to = kDay - 1 + 86399 * kSecond;
    int vi = 0;
    // Looks for a vehicle that works on the first day of the period, because the last checks need
    // a drive that changes the position.
    while (vi < 5 && !server->fleet().day(vi, kDay - 2)->truth.working)
        ++vi;
    const auto &v = vehicle(vi);
    ASSERT_EQ(read(v, from, to, true), 0);
    EXPECT_EQ(server->log().entriesFor("TransLiteZdarzRAW2").size(), 1u);
    const auto ev = truth(v, from, to);
    ASSERT_EQ(access.Zdarzenia.size(), ev.size());

    // the same light records without the hold wander while the ignition is off
    TOXMLDataRAW raw;
    std::vector<R> noisy;
    ASSERT_EQ(raw.PobierzZdarzeniaLite(QByteArray::number(v.id), noisy, from, to), 0);
    ASSERT_EQ(noisy.size(), ev.size());
    auto position = [](const R &r) {
        return std::array<std::int16_t, 4>{r.SzerokoscDDMM(), r.SzerokoscUlamek(), r.DlugoscDDMM(),
                                           r.DlugoscUlamek()};
    };
    std::size_t standing = 0, wandering = 0;
    for (std::size_t i = 1; i < ev.size(); ++i) {
        // Both neighbours must have the ignition off. The first record after switching off may
        // still bring a new position, so that pair is not compared.
        if ((ev[i].Wejscia & 1) || (ev[i - 1].Wejscia & 1))
            continue;
        ++standing;
        EXPECT_EQ(position(access.Zdarzenia[i]), position(access.Zdarzenia[i - 1])) << i;
        wandering += position(noisy[i]) != position(noisy[i - 1]);
    }
    // Guards against a loop that compared next to nothing. The following check does the same for
    // the noise: with 40 standing pairs, more than 20 must differ in the unheld data.
    ASSERT_GT(standing, 10u);
    EXPECT_GT(wandering, standing / 2) << "the fixture is noisy";
    // a drive moves it again
    std::set<std::array<std::int16_t, 4>> distinct;
    for (const R &r : access.Zdarzenia)
        distinct.insert(position(r));
    EXPECT_GT(distinct.size(), 3u);
    for (const R &r : access.Zdarzenia)
        ASSERT_TRUE(r.BlokStanow.has_value());
}

TEST_F(DostepBDZTest, TheIncompleteCacheQuestionAndItsThreeAnswers)
{
    const auto &v = vehicle(3);
    server->backend().setParkedSilence(v.sn);
    const double from = kDay - 3, to = kDay - 2 + 86399 * kSecond;
    ASSERT_EQ(read(v, from, to), 0);
    // the parked silence after 01:00 stamps both days
    EXPECT_EQ(dayFiles(v), (QStringList{CacheBDZ::Nazwa({v.sn, 1, kDay - 3, kDay, -1}),
                                        CacheBDZ::Nazwa({v.sn, 1, kDay - 2, kDay, -1})}));
    // one download per fetch
    const std::size_t downloads = server->log().entriesFor("TransPlikRozpocznij").size();
    auto fetches = [&] {
        return server->log().entriesFor("TransPlikRozpocznij").size() - downloads;
    };

    // the next day they are stale
    now += 1;
    QStringList asked;
    int answer = velmo::UzyjZapamietanych;
    // Captures by reference: assigning answer later changes the reply without installing the
    // callback again, and asked collects each question.
    velmo::ustawPytanieNieaktCache([&](const QString &text) {
        asked << text;
        return answer;
    });
    cache->Zapomnij();
    ASSERT_EQ(read(v, from, to), 0);
    ASSERT_EQ(asked,
              QStringList{QStringLiteral("Pamięć podręczna może zawierać niekompletne dane.")});
    EXPECT_EQ(fetches(), 0u) << "the stored data";
    EXPECT_FALSE(access.Zdarzenia.empty());

    // This answer brings exactly one fetch, and both files take the new day as their stamp.
    answer = velmo::OdpytajSerwer;
    ASSERT_EQ(read(v, from, to), 0);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(fetches(), 1u) << "asked again, though the last reading covered the period";
    EXPECT_EQ(dayFiles(v), (QStringList{CacheBDZ::Nazwa({v.sn, 1, kDay - 3, kDay + 1, -1}),
                                        CacheBDZ::Nazwa({v.sn, 1, kDay - 2, kDay + 1, -1})}));

    // a day later again: "not today" renames the stamps and asks nothing more
    now += 1;
    // The files get today's stamp although nothing was fetched; the fetch count stays at 1.
    answer = velmo::NiePytajDzis;
    cache->Zapomnij();
    ASSERT_EQ(read(v, from, to), 0);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(fetches(), 1u);
    EXPECT_EQ(dayFiles(v), (QStringList{CacheBDZ::Nazwa({v.sn, 1, kDay - 3, kDay + 2, -1}),
                                        CacheBDZ::Nazwa({v.sn, 1, kDay - 2, kDay + 2, -1})}));
    // Even read afresh from the disk, the files now carry the current day, so they no longer count
    // as stale.
    cache->Zapomnij();
    ASSERT_EQ(read(v, from, to), 0);
    EXPECT_EQ(asked.size(), 3) << "no question for the rest of the day";
    EXPECT_EQ(fetches(), 1u);
}

TEST_F(DostepBDZTest, TheNearestTwoEvents)
{
    const auto &v = vehicle(0);
    // The times are 07:12 on one day and 14:24 on the next. The first record should be the last
    // event up to t1, the second the first event from t2 on.
    const double t1 = kDay - 2 + 0.3, t2 = kDay - 1 + 0.6;
    R a, b;
    // A value no real event has, so the later comparison proves that the call overwrote the
    // record.
    a.UstawLL(-5);
    ASSERT_TRUE(TODostepBDZ::PobierzDwaZdarzenia(v.id, a, b, t1, t2));
    EXPECT_EQ(lastTag("PodajNajblizszeZdarzeniaDoZakresu", "ID"), std::to_string(v.id));
    // The simulation is searched seven days to either side, which is ample to contain the
    // neighbouring event.
    const auto before = truth(v, t1 - 7, t1);
    const auto after = truth(v, t2, t2 + 7);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(a.Czas(), before.back().Czas, 0.5 * kSecond);
    EXPECT_NEAR(b.Czas(), after.front().Czas, 0.5 * kSecond);
    EXPECT_EQ(a.LL(), before.back().Licznik2 / 1000) << "whole kilometres";
    EXPECT_EQ(b.LL(), after.front().Licznik2 / 1000);
    EXPECT_FALSE(a.BlokStanow.has_value());
    EXPECT_EQ(a.LPI(), 0) << "no analog channel for the fuel";

    // an unknown vehicle: the server refuses, both records stay reset
    EXPECT_FALSE(TODostepBDZ::PobierzDwaZdarzenia(9999, a, b, t1, t2));
    // The first call left a real reading in this record, so a zero shows that the failed call
    // cleared it.
    EXPECT_EQ(a.LL(), 0);
}

TEST_F(DostepBDZTest, ZoneAlarmsOfAFilledList)
{
    const auto &v0 = vehicle(0), &v1 = vehicle(1), &v2 = vehicle(2);
    const std::string longText(300, 'x');
    // Of the five alarms only the first two should come back from the first query. The others fail
    // one condition each: no zone, a vehicle not asked for, and a time before the period.
    server->state().account("demo", [&](fleetsim::AccountState &st) {
        st.zoneAlarms.push_back(
                {v0.sn, 5, 2, kDay - 2 + 0.25, 1, 3, std::nullopt, "Wjazd do strefy", 21.01, 52.2});
        st.zoneAlarms.push_back({v1.sn, 6, 1, kDay - 2 + 0.5, 0, 4, 77, longText, 19.9, 50.1});
        st.zoneAlarms.push_back(
                {v1.sn, 0, 1, kDay - 2 + 0.6, 0, 0, std::nullopt, "bez strefy", 0, 0});
        st.zoneAlarms.push_back({v2.sn, 7, 1, kDay - 2 + 0.7, 0, 0, std::nullopt, "inny", 0, 0});
        st.zoneAlarms.push_back({v0.sn, 5, 2, kDay - 10, 1, 3, std::nullopt, "dawno", 0, 0});
        return 0;
    });
    access.Od = kDay - 3;
    access.Do = kDay;
    // Starts with three blank entries, so a count of two afterwards shows that the list is
    // replaced and not appended to.
    std::vector<TRekAlarmuStrefy> alarms(3);
    // an unknown id and ids of 0 or below are left out of the request
    ASSERT_TRUE(access.PobierzAlarmyStref(QStringLiteral("%1, 0,-4,9999,%2").arg(v0.id).arg(v1.id),
                                          alarms));
    // The caller passes ids, but the request carries the vehicles' sn values, without spaces and
    // in the order given.
    EXPECT_EQ(lastTag("PrzeslijHistoryczneAlarmyStref", "SN"),
              std::to_string(v0.sn) + "," + std::to_string(v1.sn));
    ASSERT_EQ(alarms.size(), 2u) << "the block without a zone is left out";
    EXPECT_EQ(alarms[0].IdPojazdu, v0.id);
    EXPECT_EQ(alarms[0].IS, 5);
    EXPECT_EQ(alarms[0].IO, 2);
    EXPECT_NEAR(alarms[0].Czas, kDay - 2 + 0.25, kSecond);
    EXPECT_EQ(alarms[0].K1, 3);
    EXPECT_EQ(alarms[0].K2, 16777215) << "the default without K2";
    EXPECT_EQ(alarms[0].OP1, QByteArray("Wjazd do strefy"));
    EXPECT_NEAR(alarms[0].LON, 21.01, 1e-6);
    EXPECT_NEAR(alarms[0].LAT, 52.2, 1e-6);
    EXPECT_EQ(alarms[1].IdPojazdu, v1.id);
    EXPECT_EQ(alarms[1].K2, 77);
    // The text was stored with 300 characters and is cut to 250.
    EXPECT_EQ(alarms[1].OP1.size(), 250);

    // only unknown vehicles: nothing is asked, rather than every vehicle's alarms
    const std::size_t sent = server->log().entriesFor("PrzeslijHistoryczneAlarmyStref").size();
    EXPECT_FALSE(access.PobierzAlarmyStref(QStringLiteral("9999,0"), alarms));
    // A query that is not sent still empties the list, so results of the previous one cannot be
    // mistaken for its own.
    EXPECT_TRUE(alarms.empty());
    EXPECT_EQ(server->log().entriesFor("PrzeslijHistoryczneAlarmyStref").size(), sent);
    // no ids: every vehicle
    ASSERT_TRUE(access.PobierzAlarmyStref(QString(), alarms));
    // Four of the five alarms lie in the period, and the one without a zone is dropped.
    EXPECT_EQ(alarms.size(), 3u);
}

TEST_F(DostepBDZTest, ABizFileRoundTripAndAnotherVersionRefused)
{
    const auto &v = vehicle(0);
    ASSERT_EQ(read(v, kDay - 2, kDay - 2 + 0.5), 0);
    // A copy, to compare with what another access object reads back. More than three records are
    // needed so that the cut to two further down really loses some.
    const std::vector<R> original = access.Zdarzenia;
    ASSERT_GT(original.size(), 3u);
    ASSERT_TRUE(QDir().mkpath(dir.path() + "my.files"));

    // the dialog's name, the rule on the file name only: the folder keeps its dot
    ui->queueSaveFile(dir.path() + "my.files/trasa.biz");
    ASSERT_EQ(access.ZapiszBiz(), DostepBDZ::WynikBiz::OK);
    const QString saved = dir.path() + "my.files/trasa_v01.biz";
    ASSERT_TRUE(QFile::exists(saved));
    // The file is just the records at 328 bytes each, with no header.
    EXPECT_EQ(QFile(saved).size(), qint64(original.size() * 328));
    ui->queueSaveFile(QString());
    EXPECT_EQ(access.ZapiszBiz(), DostepBDZ::WynikBiz::Anulowano);

    TODostepBDZ other;
    ui->queueOpenFile(saved);
    ASSERT_EQ(other.WczytajBiz(), DostepBDZ::WynikBiz::OK);
    ASSERT_EQ(other.Zdarzenia.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        const R &r = other.Zdarzenia[i];
        // Only the first 328 bytes of a record are stored. The rest comes back as zeros, and the
        // state block is not restored.
        EXPECT_TRUE(std::equal(r.bajty.begin(), r.bajty.begin() + 328, original[i].bajty.begin()))
                << i;
        EXPECT_TRUE(
                std::all_of(r.bajty.begin() + 328, r.bajty.end(), [](auto b) { return b == 0; }));
        EXPECT_FALSE(r.BlokStanow.has_value());
    }

    // version 02 is not read
    const QString v02 = dir.path() + "my.files/trasa_v02.biz";
    ASSERT_TRUE(QFile::copy(saved, v02));
    EXPECT_EQ(other.WczytajBiz(v02), DostepBDZ::WynikBiz::InnaWersja);
    EXPECT_TRUE(other.Zdarzenia.empty());

    // a torn file: the whole records before the tear stay, the result says so
    QFile f(saved);
    // 756 bytes hold two whole records and 100 bytes of a third. The two are kept although the
    // result reports a file error.
    ASSERT_TRUE(f.resize(328 * 2 + 100));
    EXPECT_EQ(other.WczytajBiz(saved), DostepBDZ::WynikBiz::BladPliku);
    EXPECT_EQ(other.Zdarzenia.size(), 2u);
    // The file name is cut at its first dot, so trasa.x.biz becomes trasa_v01.biz, while the dot
    // in the folder a.b is left alone.
    EXPECT_EQ(DostepBDZ::NazwaZapisuBiz(QStringLiteral("/a.b/trasa.x.biz")),
              QStringLiteral("/a.b/trasa_v01.biz"));
    EXPECT_EQ(DostepBDZ::NazwaZapisuBiz(QStringLiteral("/a.b/trasa")),
              QStringLiteral("/a.b/trasa_v01.biz"));
}

TEST_F(DostepBDZTest, StreetPassagesDecodeTheStretchReadThroughTheAccess)
{
    // a decoder that names a street at every fifth position it is given
    class Fake : public velmo::DekoderTrasy
    {
    public:
        // Records how many events the decoder was handed, to be compared with the simulation's
        // count for the stretch.
        std::size_t given = 0;
        std::vector<velmo::TPrzejazdUlica> DekodujTrase(std::int32_t,
                                                        const std::vector<R> &events) override
        {
            given = events.size();
            std::vector<velmo::TPrzejazdUlica> out;
            // Each passage takes the time of its event, which decides where it lands among the
            // existing rows.
            for (std::size_t i = 0; i < events.size(); i += 5)
                out.push_back({events[i].Czas(), QStringLiteral("Polska"),
                               QStringLiteral("Centrum"), QStringLiteral("ul. Testowa %1").arg(i)});
            return out;
        }
    };
    // The test keeps its own share, so the count can still be read after the decoder is
    // unregistered.
    auto fake = std::make_shared<Fake>();
    g.OpcjeZaaw.setAdrMC(true);
    g.VerBinXML = 1;
    g.DaneRAW = 1;
    velmo::ustawDekoderTrasy(velmo::ZrodloAdresowTrasy::MapaWektorowa, fake);
    const auto &v = vehicle(0);
    const double start = kDay - 2 + 0.25, end = kDay - 2 + 0.75;
    TWierszeSzczegolow rows;
    // Stops at 04:48, 12:00 and 19:12: before, within and after the stretch from 06:00 to 18:00,
    // so passages have to be sorted in between them.
    for (double t : {kDay - 2 + 0.2, kDay - 2 + 0.5, kDay - 2 + 0.8}) {
        auto r = std::make_unique<TRekWierszSzczegolow>();
        r->Rodzaj = RodzajWiersza::Postoj;
        r->Czas = t;
        rows.Wiersze.push_back(std::move(r));
    }
    // The end of the stretch is passed before its start.
    ASSERT_TRUE(EV_ROgol_Przejazdy::WyznaczPrzejazdyUlicami(rows, v.id, end, start));
    // The registration is global and would otherwise carry over into later tests.
    velmo::ustawDekoderTrasy(velmo::ZrodloAdresowTrasy::MapaWektorowa, nullptr);
    EXPECT_EQ(server->log().entriesFor("TransLiteZdarzRAW2").size(), 1u) << "the RAW path";
    const auto ev = truth(v, start, end);
    EXPECT_EQ(fake->given, ev.size());
    // Rounds up, since passages fall on events 0, 5, 10 and so on: 11 events give (11 + 4) / 5 =
    // 3.
    const std::size_t passages = (ev.size() + 4) / 5;
    ASSERT_EQ(rows.Wiersze.size(), 3 + passages);
    std::size_t found = 0;
    // Checks that the merged rows are in time order and counts the passages, so none was lost or
    // added.
    for (std::size_t i = 0; i < rows.Wiersze.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(rows.Wiersze[i - 1]->Czas, rows.Wiersze[i]->Czas) << i;
        }
        found += rows.Wiersze[i]->Rodzaj == RodzajWiersza::PrzejazdUlica;
    }
    EXPECT_EQ(found, passages);
    // Row 0 is the stop at 04:48, so the first passage follows it. The location shows the street
    // with the district in brackets.
    EXPECT_EQ(rows.Wiersze[1]->Lokalizacja, QStringLiteral("ul. Testowa 0 (Centrum)"));
}

} // namespace
