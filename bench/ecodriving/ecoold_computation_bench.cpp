// The older eco-driving report's computation for 20 vehicles over one month from a warm day
// cache (read, prepared, every driver × period × country row measured and graded), against
// reading the same day files alone, both on the calling thread in one run.
#include "CpuRatio.h"
#include "core/Cp1250.h"
#include "ecodriving/ecoold/EDRComputation.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "events/IndeksCacheE.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Day files for a small fleet are generated once, on the first call of eobCache(), and indexed
// from the same folder. EobCache carries each vehicle's odometer and fuel from day to day through
// eobDay, so the month reads as one continuous history. The benchmark then times ComputeReport
// against CzytajDniKoncowe over the same index, vehicles and days. Both take their records through
// that index, so it has to be loaded after the last file is written.
constexpr int kEobFleet = 20;
constexpr std::int64_t kEobFirst = 46054; // 2026-02-01
constexpr int kEobDays = 31;
constexpr int kEobPerDay = 288; // an event every five minutes

// A working day: eight drives of twelve records, two drivers taking turns, speeds and engine
// speeds through the classes, a trip abroad on some days, two period names.
std::vector<TRekZdarzenie> eobDay(std::int32_t sn, std::int64_t d, std::int32_t &odo, double &fuel)
{
    static const QByteArray names[] = {velmo::toCp1250(u"Praca"), velmo::toCp1250(u"Dojazd")};
    std::vector<TRekZdarzenie> out(static_cast<std::size_t>(kEobPerDay));
    for (int i = 0; i < kEobPerDay; ++i) {
        TRekZdarzenie &r = out[std::size_t(i)];
        r.UstawSN(sn);
        // The half step puts each event in the middle of its five minutes, the first at 00:02:30,
        // so none falls on midnight.
        r.UstawCzas(double(d) + (i + 0.5) / kEobPerDay);
        const int phase = i % 24;
        // Slot 72 is 06:00 and the last cycle ends at 22:00. Each cycle of 24 slots is one hour of
        // driving and one hour standing; 72 is a multiple of 24, so the first drive starts at
        // phase 0.
        const bool driving = i >= 72 && i < 72 + 8 * 24 && phase < 12;
        r.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
        const int v = driving ? 30 + (i * 7) % 70 : 0;
        r.UstawPredkosc(v);
        r.UstawObroty(driving ? 900 + (i * 37) % 2600 : 0);
        // Driving speeds run from 30 to 93, so v / 25 gives 1 to 3: 44 falls into 1 and 93 into 3.
        // Standing records get 255.
        r.UstawPrzedzialPredkosci(driving ? std::uint8_t(v / 25 % 4) : 255);
        r.UstawKategoriaB(driving ? std::uint8_t(1 + i % 5) : 0);
        if (driving) {
            // odo and fuel are references, so the changes last into the next day: 96 driving
            // records add 192,000 and use 14.4 of fuel.
            odo += 2000;
            fuel -= 0.15;
        }
        // Starting from 300, the level first drops below 40 on the nineteenth day and jumps to
        // 400, like a refuelling.
        if (fuel < 40)
            fuel = 400;
        r.UstawLicznik1(odo);
        r.UstawPaliwo(fuel);
        // 96 slots are eight hours, so the names alternate by thirds of the day: the first, the
        // second, then the first again.
        r.UstawNazwaOkresu(names[(i / 96) % 2]);
        r.UstawCKR((d % 5 == 0 && i > 150) ? 2 : 36);
        // The driver changes at slot 150, 12:30, in the middle of the drive that covers slots 144
        // to 155.
        r.UstawId(1, i < 150 ? 70 + sn % 5 : 80 + sn % 3);
    }
    return out;
}

struct EobCache
{
    QTemporaryDir dir;
    std::unique_ptr<EV_Odczyt::TIndeksCacheE> index;
    std::vector<EDRComputation::TEDRVehicle> vehicles;

    EobCache()
    {
        for (int v = 0; v < kEobFleet; ++v) {
            const std::int32_t sn = 81001 + v;
            std::int32_t odo = 2000000 + v * 1000;
            double fuel = 300;
            for (std::int64_t d = kEobFirst; d < kEobFirst + kEobDays; ++d) {
                const std::vector<TRekZdarzenie> r = eobDay(sn, d, odo, fuel);
                EV_Odczyt::ZapiszPlikDnia(dir.path() + "/" + EV_Odczyt::NazwaPlikuDnia(sn, d),
                                          r.data(), r.size());
            }
            EDRComputation::TEDRVehicle p;
            p.id = v + 1;
            p.SN = sn;
            p.typeCode = v % 3 == 0 ? 12 : 11;
            p.name = QStringLiteral("Pojazd %1").arg(v + 1);
            p.ksy12Low = 95;
            vehicles.push_back(p);
        }
        // Loaded only now because the index is read from the folder, which must already hold all
        // the day files.
        index = std::make_unique<EV_Odczyt::TIndeksCacheE>(
                EV_Odczyt::TIndeksCacheE::Wczytaj(dir.path()));
    }
};

EobCache &eobCache()
{
    static EobCache c;
    return c;
}

void BM_OlderEcoComputationMonthRatio(benchmark::State &state)
{
    EobCache &c = eobCache();
    TStyleCalculator calculator;
    EDRComputation::TEDRSettings s;
    s.from = double(kEobFirst);
    // The end is the last second of the last day, 23:59:59, so the period covers the same 31 days
    // as the baseline's inclusive day range.
    s.to = double(kEobFirst + kEobDays - 1) + 86399.0 / 86400.0;
    s.calculator = &calculator;
    EDRComputation::TEDRFleetParameters p;
    p.threads = 1; // serial: the same thread as the reading it is compared with
    const auto namer = [](std::int32_t, std::int32_t id) { return QStringLiteral("K%1").arg(id); };
    std::size_t rows = 0, records = 0;
    velmo::bench::ratio(
            state,
            [&] {
                const EDRComputation::TEDRResult r
                        = EDRComputation::ComputeReport(c.vehicles, *c.index, s, namer, p);
                rows = r.rows.size();
                benchmark::DoNotOptimize(r.grades.data());
            },
            [&] {
                std::vector<TRekZdarzenie> list;
                // Reset on each run, so the counter shows one pass: 20 vehicles * 31 days * 288
                // events = 178,560 when everything is read back.
                records = 0;
                for (const EDRComputation::TEDRVehicle &v : c.vehicles) {
                    list.clear();
                    EV_Odczyt::CzytajDniKoncowe(*c.index, v.SN, kEobFirst,
                                                kEobFirst + kEobDays - 1, list);
                    records += list.size();
                }
                benchmark::DoNotOptimize(list.data());
            });
    state.counters["rows"] = double(rows);
    state.counters["records"] = double(records);
}
BENCHMARK(BM_OlderEcoComputationMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
