// The newer working-time report's group run: 50 drivers over a month (Monday 2026-03-02 to Sunday
// 2026-04-05) from a warm day cache, through the generator's OnEventsReady (each driver's vehicles
// read, his runs collected and sorted by time, his day and week rows, the rules engine), against
// reading the same day files, per driver as the run reads them, with TOEV_Odczyt::WczytajZCache,
// in the same run.
//
// The day files: one truck per driver, an event every four minutes, day and night; the driver's id
// in the first identifier word and his activity in the tachograph state word while he works
// (Monday to Saturday, 06:00 to about 17:30, driving with stops, a break, unloading); the odometer
// running while he drives. The first five drivers take the truck of the next five on Fridays (two
// trucks each), and the last driver's truck is driven by someone else (a driver without events).
#include "CpuRatio.h"

#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "events/PomoceEVTacho.h"
#include "tacho/WT_ReportGenerator.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kFrom = 46083; // Monday 2026-03-02
constexpr std::int64_t kDays = 35;
constexpr std::int64_t kFirstFile = kFrom, kLastFile = kFrom + kDays - 1;
constexpr int kDrivers = 50;
constexpr int kPerDay = 360; // one event every four minutes
constexpr std::int32_t kFirstDriver = 5001;
constexpr std::int32_t kFirstSn = 81001;
constexpr std::int32_t kFirstVehicleId = 101;

std::int32_t driverId(int i)
{
    return kFirstDriver + i;
}

// The driver of truck `t` on day d: its own, the driver of truck t - 5 on Fridays for trucks 5..9,
// the stranger on the last truck; 0 on Sundays.
std::int32_t driverOfTruck(int t, std::int64_t d)
{
    const int dow = int((d - kFrom) % 7); // 0 Monday
    if (dow == 6)
        return 0;
    if (t == kDrivers - 1)
        return 9999;
    if (dow == 4 && t < 5)
        return 0; // his driver is on the other truck
    if (dow == 4 && t >= 5 && t < 10)
        return driverId(t - 5);
    return driverId(t);
}

int activityAt(int s)
{
    const int m = s / 60;
    if (m < 6 * 60 || m >= 17 * 60 + 30)
        return -1; // no card
    if (m < 6 * 60 + 20)
        return 2;
    if (m < 10 * 60 + 30)
        return m % 50 == 0 ? 2 : 3;
    if (m < 11 * 60 + 15)
        return 0;
    if (m < 12 * 60)
        return 2;
    if (m < 16 * 60 + 50)
        return m % 40 == 0 ? 2 : 3;
    return 2;
}

struct Month
{
    QTemporaryDir dir;
    QString folder;
    std::size_t records = 0;

    Month()
    {
        folder = dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(folder);
        std::vector<TRekZdarzenie> day;
        for (int t = 0; t < kDrivers; ++t) {
            std::int32_t odo = 100000000 + t * 1000000;
            for (std::int64_t d = kFirstFile; d <= kLastFile; ++d) {
                const std::int32_t driver = driverOfTruck(t, d);
                day.clear();
                for (int i = 0; i < kPerDay; ++i) {
                    const int s = i * 86400 / kPerDay + 7;
                    const int a = driver ? activityAt(s) : -1;
                    TRekZdarzenie r;
                    r.UstawSN(kFirstSn + t);
                    r.UstawCzas(double(d) + s / 86400.0);
                    r.UstawFlagi1(1u << TRekZdarzenie::F1_Kraj);
                    if (a >= 0) {
                        r.UstawId(1, driver);
                        PomoceEV::TStanSlotuTacho s1, s2;
                        s1.Karta = 1;
                        s1.Czynnosc = std::uint8_t(a);
                        r.UstawId(4, std::int32_t(PomoceEV::SpakujStanTachografu(s2, s1)));
                    }
                    if (a == 3)
                        odo += 4500;
                    r.UstawLicznik1(odo);
                    r.UstawLicznik2(odo);
                    r.UstawLicznik3(odo);
                    r.UstawWejscia(a >= 0 ? 1u : 0u);
                    day.push_back(r);
                }
                EV_Odczyt::ZapiszPlikDnia(folder + EV_Odczyt::NazwaPlikuDnia(kFirstSn + t, d),
                                          day.data(), day.size());
                records += day.size();
            }
        }
    }
};

const Month &month()
{
    static const Month m;
    return m;
}

class Names final : public czas_pracy::TNazwyZbierania
{
public:
    std::int32_t SNPojazdu(std::int32_t id) override { return kFirstSn + (id - kFirstVehicleId); }
    QString NazwaPojazdu(std::int32_t id) override { return QStringLiteral("Ciągnik %1").arg(id); }
    std::int32_t PojazdTP1(std::int32_t) override { return 12; }
    QString NazwaKierowcy(std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1").arg(id);
    }
    // his own truck, and the Friday truck for the first five, dated after the month so that
    // the run's date filter keeps them
    void PozycjeKTCH(std::int32_t id, TWT_VehicleList &list) override
    {
        const int i = id - kFirstDriver;
        list.push_back({kFirstVehicleId + i, QStringLiteral("2026-04-30")});
        if (i < 5)
            list.push_back({kFirstVehicleId + i + 5, QStringLiteral("2026-04-30")});
    }
};

class Descriptions final : public czas_pracy::TZrodloOpisowPojazdow
{
public:
    std::int32_t IdPojazduZSN(std::int32_t sn) override { return kFirstVehicleId + sn - kFirstSn; }
    std::int32_t PojazdTP1(std::int32_t) override { return 12; }
    QString NazwaPojazduZSN(std::int32_t sn) override
    {
        return QStringLiteral("Ciągnik %1").arg(sn);
    }
    QString OpisStanuWejsc(std::int32_t, std::uint16_t) override { return {}; }
};

class ImmediateQueue final : public czas_pracy::TKolejkaZdarzen
{
public:
    void DodajZadanie(const QByteArray &, std::int32_t, std::int32_t, TDateTime, TDateTime,
                      std::uint8_t, bool, std::function<void()> done, const QString &, int) override
    {
        done();
    }
};

void BM_WtGen_GroupOf50DriversOverAMonthFromWarmDayCache(benchmark::State &state)
{
    const Month &m = month();
    QTemporaryDir program;
    qputenv("VELMO_DIR", program.path().toLocal8Bit() + "/");
    Toglowny g;
    g.KatalogBaz = program.path() + QStringLiteral("/BazyXML/demo/");
    QDir().mkpath(g.KatalogBaz);

    TOEV_Odczyt days;
    days.ustawFolder(m.folder);
    TWT_Services services;
    services.Names = std::make_shared<Names>();
    services.Descriptions = std::make_shared<Descriptions>();
    services.Queue = std::make_shared<ImmediateQueue>();
    services.Reader = czas_pracy::CzytnikCache(days);
    services.WaitCursor = [](bool) {
    };
    TWT_ReportGeneratorEV gen(services);
    gen.GroupMode = 1;
    for (int i = 0; i < kDrivers; ++i)
        gen.Drivers().push_back({driverId(i), 1});
    gen.DateFrom = double(kFrom);
    gen.DateTo = double(kFrom + kDays - 1);
    gen.TimeTo = 86399.0 / 86400;
    gen.RefreshVehicles();

    TOEV_Odczyt alone;
    alone.ustawFolder(m.folder);
    std::size_t read = 0;
    const auto run = [&] {
        gen.OnEventsReady();
        benchmark::DoNotOptimize(gen.GroupRows.data());
    };
    // the baseline reads each driver's vehicles' days, as the run does
    const auto readAlone = [&] {
        read = 0;
        for (const TWT_DriverEntry &d : gen.Drivers()) {
            TWT_VehicleList vehicles;
            services.Names->PozycjeKTCH(d.DriverId, vehicles);
            for (const TRekPojazdKierowcy &v : vehicles) {
                alone.WczytajZCache(services.Names->SNPojazdu(v.IdPojazdu), kFirstFile, kLastFile);
                read += alone.Zdarzenia.size();
                benchmark::DoNotOptimize(alone.Zdarzenia.data());
            }
        }
    };
    run();
    readAlone();
    velmo::bench::ratio(state, run, readAlone);
    std::size_t dayRows = 0, weekRows = 0, noData = 0;
    for (const TWT_MultiSummaryRecord &r : gen.GroupRows) {
        dayRows += r.Kind == TWT_MultiSummaryRecord::Day;
        weekRows += r.Kind == TWT_MultiSummaryRecord::Week;
        noData += r.Kind == TWT_MultiSummaryRecord::NoData;
    }
    if (noData != 1 || dayRows < std::size_t(kDrivers - 1) * 25) {
        state.SkipWithError("the group run did not cover the drivers' month");
        return;
    }
    state.counters["drivers"] = kDrivers;
    state.counters["events_read"] = double(read);
    state.counters["day_rows"] = double(dayRows);
    state.counters["week_rows"] = double(weekRows);
    state.counters["violations"] = double(gen.Violations.size());
}
BENCHMARK(BM_WtGen_GroupOf50DriversOverAMonthFromWarmDayCache)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

} // namespace
