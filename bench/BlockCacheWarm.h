#pragma once

// One vehicle's days in the older-event block cache, read warm: the reports' benchmarks compare
// their work with reading the same blocks alone through the older event access.
#include "core/RoboczeGeometria.h"
#include "core/ZdarzenieStare.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "server/ZrodloPojazdow.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace velmo::bench {

// A program folder of its own (VELMO_DIR) with the cache's day-file folder in it, for the day
// files a benchmark writes once.
struct CacheFolder
{
    CacheFolder()
    {
        qputenv("VELMO_DIR", dir.path().toLocal8Bit());
        folder = dir.path() + QStringLiteral("/CacheZ/");
        QDir().mkpath(folder);
    }

    QTemporaryDir dir;
    QString folder;
};

// The record's position from degrees, as the device's DDMM and fraction fields hold it.
inline void ustawPolozenie(TRekZdarzenieStare &r, double szer, double dl)
{
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(dl, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
}

class WarmBlockCache
{
public:
    // The cache over `folder` (written beforehand), its clock after the last day, never asking
    // the server; the vehicle source and the name cache hold the one vehicle.
    WarmBlockCache(const QString &folder, std::int32_t id, std::int32_t sn, std::int64_t first,
                   std::int64_t days)
        : m_id(id)
        , m_first(first)
        , m_days(days)
    {
        velmo::TDanePojazdu v;
        v.Id = id;
        v.SN = sn;
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
        m_nazwy = std::make_unique<TOCacheDanychB>();
        cache.ustawFolder(folder);
        cache.ustawZegar([first, days] { return TDateTime(first + days + 5); });
        cache.ustawPobieranie([](auto &&...) { return false; }); // never asked: all cached
    }
    // The period's events read alone; their count.
    std::size_t CzytajSame()
    {
        TODostepBDZ access;
        access.ustawCache(&cache);
        access.IdPojazdu = m_id;
        access.Od = double(m_first);
        access.Do = double(m_first + m_days) - 1.0 / 86400;
        access.PobierzZdarzenia(1, false);
        return access.Zdarzenia.size();
    }

    TOCacheBDZ cache;

private:
    std::int32_t m_id;
    std::int64_t m_first, m_days;
    std::unique_ptr<TOCacheDanychB> m_nazwy;
};

// A report's work over the warm cache against reading the same events alone, side by side in
// every iteration (wall time); the counters: the ratio, the events read and what `report` gave.
template<class Report>
void ratioToReading(benchmark::State &state, WarmBlockCache &c, Report report)
{
    using Clock = std::chrono::steady_clock;
    double rep = 0, base = 0;
    std::size_t rows = 0, events = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(events = c.CzytajSame());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(rows = report(c.cache));
        const auto t2 = Clock::now();
        base += std::chrono::duration<double>(t1 - t0).count();
        rep += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = base > 0 ? rep / base : 0;
    state.counters["events"] = double(events);
    state.counters["rows"] = double(rows);
}

// The month benchmarks of the reports over the warm cache of `folder`: the report alone in every
// iteration, and the report against reading alone. One reading warms the cache first.
struct WarmMonth
{
    std::int32_t id, sn;
    std::int64_t first, days;
};

template<class Report>
void reportOverWarmCache(benchmark::State &state, const QString &folder, WarmMonth m,
                         Report report)
{
    WarmBlockCache c(folder, m.id, m.sn, m.first, m.days);
    c.CzytajSame(); // warm
    for (auto _ : state)
        benchmark::DoNotOptimize(report(c.cache));
}

template<class Report>
void reportRatioOverWarmCache(benchmark::State &state, const QString &folder, WarmMonth m,
                              Report report)
{
    WarmBlockCache c(folder, m.id, m.sn, m.first, m.days);
    c.CzytajSame(); // warm
    ratioToReading(state, c, report);
}

} // namespace velmo::bench
