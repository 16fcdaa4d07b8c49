// The pivot's two ways to its rows against the emulator over loopback: the daily sums downloaded
// on queue 1 carry every figure the pivot reads, each driver of a day with a sum of his own
// events; rows computed from the downloaded events give per vehicle and day the distance and
// driving time of the daily-sum rows within one sampling interval.
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/IndeksCacheE.h"
#include "events/PomoceEV.h"
#include "fleetsim/Simulation.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/EV_RStatNowy_Zdarzenia.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace Z = EV_RStatNowy_Zdarzenia;

// Checks the rows of the pivot's data source against the simulated fleet, whose events and drivers
// are known exactly. SetUp fills the global drivers table from the fleet and joins the serial
// numbers into the list that the downloads take. One test recomputes each daily sum from the raw
// events and compares the sum and its row. The other builds rows from the sums and from the
// downloaded events, adds both up per vehicle and day and compares the totals. Downloads must
// finish before the local cache is read.
class PivotZrodloE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    // The last check of the second test, more than 5 * 5 driven days, counts on this number of
    // vehicles.
    int liczbaPojazdow() const override { return 5; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a server that may not have started.
        if (HasFatalFailure())
            return;
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            for (const fleetsim::DriverSpec &k : v.drivers) {
                // A driver listed with more than one vehicle goes into the table once.
                if (glowny::TabelaKierowcow->KierowcaWgId(k.id))
                    continue;
                auto r = glowny::TabelaKierowcow->NowyRekord();
                r->I_ID = k.id;
                r->XID = k.id;
                // "Jan Nowak" gives "Jan" and "Nowak"; value() returns an empty string for a
                // missing part, where an index would run past the list.
                const QStringList n = QString::fromStdString(k.name).split(u' ');
                r->S_NZ = n.value(0);
                r->S_NW = n.value(1);
                glowny::TabelaKierowcow->Dodaj(std::move(r));
            }
        glowny::TabelaKierowcow->Sortuj();
        names = std::make_unique<TOCacheDanychB>();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(v.sn);
    }
    void TearDown() override
    {
        names.reset();
        glowny::TabelaKierowcow.reset();
        RaportEmulatoraTest::TearDown();
    }

    // The daily sums of the days with their per-driver sums, downloaded and read back.
    std::vector<TRekSumaDzienna2> dailySums(int first, int last)
    {
        bool done = false;
        // The download starts two days before the first day wanted, while the read below returns
        // only first to last.
        queue->DodajZadanieSum(
                false, true, sns, first - 2, last, 0, 0, 0, false, [&] { done = true; },
                QStringLiteral("Tabele przestawne"), 1);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));
        std::vector<TRekSumaDzienna2> sums;
        TOEventyToLocalCache::WczytajSumyDzienne(sns, sums, first, last, false, true, false);
        return sums;
    }

    const fleetsim::VehicleSpec &vehicleOf(std::int32_t sn) { return *server->fleet().bySn(sn); }

    QByteArray sns;
    std::unique_ptr<TOCacheDanychB> names;
};

// The events of a vehicle-day as the emulator sends them.
const std::vector<fleetsim::EventRecord> &eventsOf(const fleetsim::FleetModel &f, int vi, int day)
{
    return f.day(vi, day)->events;
}

} // namespace

TEST_F(PivotZrodloE2e, DailySumsCarryThePivotFiguresAndEachDriversOwnSum)
{
    // Fourteen whole days, the last of them the day before kDzien.
    const int first = kDzien - 14, last = kDzien - 1;
    const std::vector<TRekSumaDzienna2> sums = dailySums(first, last);
    ASSERT_FALSE(sums.empty());
    const fleetsim::FleetModel &fleet = server->fleet();
    int driverSums = 0, wholeSums = 0, alarmDays = 0;
    for (const TRekSumaDzienna2 &s : sums) {
        ASSERT_GE(s.Dzien(), first);
        ASSERT_LE(s.Dzien(), last);
        const fleetsim::VehicleSpec &v = vehicleOf(s.SN());
        const auto day = fleet.day(v.index, s.Dzien());
        const auto &ev = day->events;
        ASSERT_FALSE(ev.empty());
        const TRekEV_PodsumowanieOgolne &p = s.Podsumowanie;
        // Used as a filter only for a driver's sum; a sum of the group "ALL" takes in every
        // interval whoever drives.
        const std::int32_t driver = PomoceEV::Wartosc32ZPolowek(p, 1);
        // the figures of the events the sum covers, interval by interval
        bool driving = false, oneCountry = true;
        // Times are kept in days, like the events' Czas, and distances in the units of the
        // Licznik2 counter.
        double home = 0, abroad = 0, drive = 0;
        std::int32_t metres = 0, speedAlarms = 0, temperature = 0;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            // a driver's sum: the intervals from his events at the wheel
            if (i > 0
                && (p.NazwaGrupy() == "ALL"
                    || fleetsim::driverAtWheel(day->truth, ev[i - 1]) == driver)) {
                // An interval belongs to the country flag of the event that opens it, so the flag
                // is read from event i - 1.
                const double span = ev[i].Czas - ev[i - 1].Czas;
                (ev[i - 1].Flagi1 & fleetsim::flag1::HomeCountry ? home : abroad) += span;
                metres += ev[i].Licznik2 - ev[i - 1].Licznik2;
                // driving still holds the state after event i - 1, because it is updated only at
                // the end of the loop body. An interval that ends with the event stating a stop
                // therefore still counts as driving.
                if (driving) {
                    drive += span;
                    // The alarm is read from the event that closes the interval, and it counts
                    // only when that interval was driven.
                    speedAlarms += (ev[i].Flagi1 & fleetsim::flag1::SpeedAlarm) ? 1 : 0;
                }
            }
            // An event with several of the four bits set counts once. The first event counts too,
            // although no interval ends at it.
            if (p.NazwaGrupy() == "ALL")
                temperature += (ev[i].Flagi1 & ((1u << 7) | (1u << 8) | (1u << 9) | (1u << 10)))
                                       ? 1
                                       : 0;
            // An event that states nothing about driving leaves the state as it was. This runs for
            // the events of every driver, so a driver's sum starts from the right state when he
            // takes the wheel in mid-day.
            if (ev[i].Flagi1 & fleetsim::flag1::DriveStated)
                driving = ev[i].Flagi1 & fleetsim::flag1::Driving;
            oneCountry = oneCountry && ev[i].CKR == ev.front().CKR;
        }
        EXPECT_EQ(p.Dystans(), metres) << s.SN() << " " << s.Dzien() << " " << driver;
        // The tolerance is in days: 1e-9 of a day is under 0.1 ms, room for rounding in the
        // additions only.
        EXPECT_NEAR(p.CzasJazdy(), drive, 1e-9);
        EXPECT_NEAR(p.CzasWKraju(), home, 1e-9);
        EXPECT_NEAR(p.CzasZaGranica(), abroad, 1e-9);
        EXPECT_EQ(p.LiczbaAlarmowPredkosci(), speedAlarms);
        EXPECT_LE(p.DystansWKraju(), p.Dystans());
        alarmDays += speedAlarms > 0;

        // the row the pivot makes of it: names, country and the derived splits
        TEVSummaryDataSource source(names.get());
        const TDaySummaryExt &r = source.DodajWierszSumy(p, s.SN(), s.Dzien());
        EXPECT_EQ(r.Pojazd, QString::fromStdString(v.name));
        EXPECT_EQ(r.DystansZagranica, p.Dystans() - p.DystansWKraju());
        // The row holds seconds where the sum holds days, so the expected value goes through the
        // same conversion.
        EXPECT_EQ(r.CzasKraj, EV_DataSource::SekundyCzasu(home));
        if (p.NazwaGrupy() == "ALL") {
            ++wholeSums;
            EXPECT_EQ(r.Okres, QStringLiteral("Całość"));
            EXPECT_EQ(r.Kierowca, QStringLiteral("Brak kierowcy"));
            EXPECT_EQ(r.AlarmyTemp, temperature);
            // One event with another country code is enough to lose the country name for the whole
            // day.
            EXPECT_EQ(r.Kraj, oneCountry ? EV_DataSource::NazwaKraju(ev.front().CKR)
                                         : QStringLiteral("Brak pozycjonowania"));
        } else {
            ++driverSums;
            // a crew may drive another vehicle of the fleet than its own
            const fleetsim::DriverSpec *k = nullptr;
            for (const fleetsim::VehicleSpec &owner : fleet.vehicles())
                for (const fleetsim::DriverSpec &d : owner.drivers)
                    if (d.id == driver)
                        k = &d;
            ASSERT_NE(k, nullptr) << "a driver of the fleet: " << driver;
            const QStringList parts = QString::fromStdString(k->name).split(u' ');
            // Looks for both parts separately, so the order of first name and surname in the row
            // does not matter.
            EXPECT_TRUE(r.Kierowca.contains(parts.value(0)) && r.Kierowca.contains(parts.value(1)))
                    << "the name through the drivers table: " << r.Kierowca.toStdString();
        }
    }
    // These three keep the test from passing on data without a driver's sum, a whole sum or a
    // speed alarm. alarmDays goes up once per sum, so one day can add to it more than once.
    EXPECT_GT(driverSums, 0);
    EXPECT_GT(wholeSums, 0);
    EXPECT_GT(alarmDays, 0);
}

TEST_F(PivotZrodloE2e, RowsFromEventsGiveTheDailySumsDistanceAndDrivingTime)
{
    const int first = kDzien - 14, last = kDzien - 1;
    using Key = std::pair<std::int32_t, std::int64_t>;
    struct Totals
    {
        // Integers, as the rows hold whole metres and seconds; rows counts how many were added.
        std::int64_t metres = 0, seconds = 0;
        int rows = 0;
    };
    // the daily-sum path: a vehicle-day's group sums, or its whole sum when it has none and it is
    // the day's last sum
    std::map<Key, Totals> sumPath;
    {
        const std::vector<TRekSumaDzienna2> sums = dailySums(first, last);
        TEVSummaryDataSource source(names.get());
        // Tells whether the current vehicle-day has already given a group row. It is reset when
        // the vehicle or the day changes, which relies on the sums of one vehicle-day standing
        // next to each other.
        bool groupRows = false;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            const TRekSumaDzienna2 &s = sums[i];
            if (i == 0 || s.SN() != sums[i - 1].SN() || s.Dzien() != sums[i - 1].Dzien())
                groupRows = false;
            const bool lastOfGroup = i + 1 == sums.size() || sums[i + 1].SN() != s.SN()
                                     || sums[i + 1].Dzien() != s.Dzien();
            if (s.Podsumowanie.NazwaGrupy() != "ALL") {
                source.DodajWierszSumy(s.Podsumowanie, s.SN(), s.Dzien());
                groupRows = true;
            } else if (!groupRows && lastOfGroup) {
                // With the sums ALL, A, B the whole sum is not the last and is skipped; with A, B,
                // ALL groupRows skips it; a lone ALL is taken. Adding it beside A and B would
                // count the day's distance twice.
                source.DodajWierszSumy(s.Podsumowanie, s.SN(), s.Dzien());
            }
        }
        for (int i = 0; i < source.LiczbaWierszy(); ++i) {
            const TDaySummaryExt &r = source.Wiersz(i);
            Totals &t = sumPath[{r.SN, std::int64_t(r.Dzien)}];
            t.metres += r.Dystans;
            t.seconds += r.CzasJazdy;
            ++t.rows;
        }
    }
    ASSERT_FALSE(sumPath.empty());

    // the event path: the events downloaded for the first day - 2 .. the last day, the rows of
    // every driver, label and country of each day
    bool done = false;
    Z::ZlecPobranie(*queue, sns, first, last, false, [&] { done = true; });
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));
    // Proves that the events were really asked from the server, so the second path does not rest
    // on the sums alone.
    ASSERT_FALSE(server->log().entriesFor("PrzeslijEventy2").empty());
    Z::TUstawienia u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.OpcjeROgol.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, 2); // the odometer the sums count
    u.PierwszyDzien = first;
    u.OstatniDzien = last;
    std::vector<Z::TZadanie> jobs;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        Z::TZadanie z;
        z.SN = v.sn;
        jobs.push_back(z);
    }
    TOEV_Odczyt reader;
    // Read only after the download has ended, so that the index covers the files it wrote.
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    TEVSummaryDataSource events(names.get());
    Z::TParametry p;
    p.Watki = 3;
    EXPECT_GT(Z::ObliczZeZdarzen(events, jobs, index, u, p), 0);
    std::map<Key, Totals> eventPath;
    for (int i = 0; i < events.LiczbaWierszy(); ++i) {
        const TDaySummaryExt &r = events.Wiersz(i);
        // The two paths may split a day into different numbers of rows, so only the totals per
        // vehicle and day are compared.
        Totals &t = eventPath[{r.SN, std::int64_t(r.Dzien)}];
        t.metres += r.Dystans;
        t.seconds += r.CzasJazdy;
        ++t.rows;
    }

    // equal within one sampling interval of the day's events
    int compared = 0, driven = 0;
    for (const auto &[key, sum] : sumPath) {
        const fleetsim::VehicleSpec &v = vehicleOf(key.first);
        const auto &ev = eventsOf(server->fleet(), v.index, int(key.second));
        std::int64_t stepM = 0, stepS = 0;
        for (std::size_t i = 1; i < ev.size(); ++i) {
            // The day's largest step becomes the tolerance: if its longest gap between events is
            // one minute, stepS is llround(1.0 / 1440 * 86400) = 60 seconds. A day with fewer than
            // two events leaves both at zero and asks for equality.
            stepM = std::max<std::int64_t>(stepM, std::abs(ev[i].Licznik2 - ev[i - 1].Licznik2));
            stepS = std::max<std::int64_t>(stepS,
                                           std::llround((ev[i].Czas - ev[i - 1].Czas) * 86400));
        }
        const auto it = eventPath.find(key);
        ASSERT_NE(it, eventPath.end()) << key.first << " " << key.second;
        EXPECT_NEAR(double(it->second.metres), double(sum.metres), double(stepM))
                << key.first << " " << key.second;
        EXPECT_NEAR(double(it->second.seconds), double(sum.seconds), double(stepS))
                << key.first << " " << key.second;
        ++compared;
        driven += sum.metres > 0;
    }
    // Each key of sumPath was found in eventPath above, so equal counts mean that both hold the
    // same vehicle-days.
    EXPECT_EQ(compared, int(eventPath.size())) << "no vehicle-day on one path only";
    // Of at most 70 vehicle-days, more than 25 must have a distance; days standing still would
    // agree trivially.
    EXPECT_GT(driven, 5 * 5);
}
