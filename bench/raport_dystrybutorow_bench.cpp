// The fuel dispenser report over one dispenser's month from the day cache (the two margin days on
// each side included): 24 fuelings a day by twelve drivers into forty vehicles, the pump counter
// rising through each, the dispenser's status events every quarter of an hour between them; no
// server (its commands fail at once and leave their values), against reading the same day files
// alone with a reader of the same kind, in one run.
#include "CpuRatio.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/RaportDystrybutorowLogika.h"
#include "events/EV_Odczyt.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

using namespace RaportDystrybutorow;

constexpr std::int32_t kRdbSN = 77001;
constexpr std::int32_t kRdbId = 501;
constexpr std::int64_t kRdbStart = 46143; // 2026-05-01
constexpr std::int64_t kRdbEnd = kRdbStart + 30;
constexpr std::int64_t kRdbFirstFile = kRdbStart - 2;
constexpr std::int64_t kRdbLastFile = kRdbEnd + 2;
constexpr int kRdbFuelingsPerDay = 24;
constexpr int kRdbStatusPerDay = 96;
constexpr double kRdbMin = 1.0 / (24 * 60);

std::vector<TRekZdarzenie> rdbEvents()
{
    std::vector<TRekZdarzenie> list;
    std::int32_t counter = 1'000'000;
    for (std::int64_t d = kRdbFirstFile; d <= kRdbLastFile; ++d) {
        for (int s = 0; s < kRdbStatusPerDay; ++s) {
            const double t = double(d) + s / double(kRdbStatusPerDay);
            TRekZdarzenie r;
            r.UstawSN(kRdbSN);
            r.UstawCzas(t);
            r.UstawLicznikPaliwa(counter);
            list.push_back(r);
            // a fueling every hour at :05, its key held over four events
            if (s % (kRdbStatusPerDay / kRdbFuelingsPerDay) == 0) {
                const int n = int((d * kRdbFuelingsPerDay + s) % 12);
                for (int e = 0; e < 5; ++e) {
                    TRekZdarzenie f;
                    f.UstawSN(kRdbSN);
                    f.UstawCzas(t + (5 + e) * kRdbMin);
                    if (e < 4)
                        f.UstawId(1, 3000 + n);
                    counter += e < 4 ? 60 + n * 7 : 0;
                    f.UstawLicznikPaliwa(counter);
                    list.push_back(f);
                }
            }
        }
    }
    return list;
}

void BM_RaportDystrybutorowMonthVsReadingTheDays(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    {
        TOEV_Odczyt writer;
        if (!writer.ZapiszDoCache(kRdbSN, rdbEvents(), kRdbFirstFile, kRdbLastFile)) {
            state.SkipWithError("the day files could not be written");
            return;
        }
    }
    TRaportDystrybutorow report;
    report.Dystrybutory = {{kRdbId, kRdbSN, QStringLiteral("Zbiornik baza"), 20000}};
    report.Poczatek = double(kRdbStart);
    report.Koniec = double(kRdbEnd) + 86399.0 / 86400;
    report.Baza = [] {
        std::vector<TPojazdBazy> b;
        for (int v = 0; v < 40; ++v)
            b.push_back({v + 1, 60001 + v, QStringLiteral("WX %1").arg(1000 + v), 0, 0, 0});
        b.push_back({kRdbId, kRdbSN, QStringLiteral("Zbiornik baza"), 0, kTP1Dystrybutora, 20000});
        return b;
    };
    report.WejsciaWirtualne = [](std::int32_t, std::vector<TRekZdarzenie> &) {
    };
    report.Nazwy.Kierowca = [](std::int32_t id) {
        return QStringLiteral("Kierowca %1").arg(id);
    };
    report.Nazwy.Zdarzenie = [](std::int32_t) {
        return QString();
    };
    report.Wyslij = [](const QList<QByteArray> &, QList<QByteArray> &) {
        return 1;
    };
    report.Uwaga = [](std::int32_t, TDateTime, std::int32_t) {
        return TRaportDystrybutorow::TUwaga{};
    };
    report.Teraz = [] {
        return TDateTime(kRdbEnd + 40);
    };
    report.FolderFaktur = dir.path() + QStringLiteral("/");

    std::size_t read = 0;
    velmo::bench::ratio(
            state,
            [&] {
                report.PoPobraniu();
                benchmark::DoNotOptimize(report.Wiersze().data());
            },
            [&] {
                // a reader of its own, as the report's reading makes one per dispenser
                TOEV_Odczyt reader;
                reader.WczytajZCache(kRdbSN, kRdbFirstFile, kRdbLastFile);
                read = reader.Zdarzenia.size();
                benchmark::DoNotOptimize(reader.Zdarzenia.data());
            });
    const std::size_t fuelings = std::size_t(kRdbEnd - kRdbStart + 1) * kRdbFuelingsPerDay;
    if (read == 0 || report.Wiersze().size() != fuelings || report.Kierowcy().empty())
        state.SkipWithError("the day files were not read or the fuelings are not all there");
    state.counters["events_read"] = double(read);
    state.counters["rows"] = double(report.Wiersze().size());
}
BENCHMARK(BM_RaportDystrybutorowMonthVsReadingTheDays)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
