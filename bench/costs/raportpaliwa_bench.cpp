// The fuel report between invoices over 200 vehicles and a month from a warm day cache (the 30
// days before the month and the days after it included, an event every half hour, refuels every
// four days with their invoices, a heater on every third vehicle), against reading the same
// vehicles' day files alone with the same reader, in one run.
#include "CpuRatio.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/RaportPaliwaLogika.h"
#include "events/EV_Odczyt.h"
#include "tables/BXML_FakturyTank.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

using namespace velmo;

constexpr int kRpbVehicles = 200;
constexpr int kRpbPerDay = 48; // one event every half hour
constexpr std::int32_t kRpbFirstSN = 71001;
constexpr std::int64_t kRpbToday = 46340;              // 2026-11-14
constexpr std::int64_t kRpbStart = kRpbToday - 40;     // the month's first day
constexpr std::int64_t kRpbEnd = kRpbStart + 29;       // its last, ten days ago
constexpr std::int64_t kRpbFirstFile = kRpbStart - 30; // the reading's first day
constexpr std::int64_t kRpbLastFile = kRpbEnd + 5;

// The day files and the invoices of one vehicle: driving 6:00-18:00, 30 L per 100 km, a refuel
// every fourth morning at 8:00 with its invoice at 7:50, the heater at night on every third one.
bool rpbWriteVehicle(TOEV_Odczyt &writer, TOBXML_FakTank &invoices, int v)
{
    const std::int32_t sn = kRpbFirstSN + v;
    std::vector<TRekZdarzenie> list;
    const int days = int(kRpbLastFile - kRpbFirstFile + 1);
    list.reserve(std::size_t(days) * kRpbPerDay);
    std::int32_t odometer = 100'000'000 + v * 100'000;
    std::int32_t counter = 2'000'000;
    double fuel = 400;
    for (int d = 0; d < days; ++d) {
        const bool refuelDay = (d + v) % 4 == 0;
        for (int i = 0; i < kRpbPerDay; ++i) {
            const int h = i / 2;
            TRekZdarzenie r;
            r.UstawSN(sn);
            r.UstawCzas(double(kRpbFirstFile + d) + i / double(kRpbPerDay));
            const bool driving = h >= 6 && h < 18;
            std::uint32_t flags = driving ? (1u << TRekZdarzenie::F1_Jazda) : 0u;
            if (refuelDay && i == 16) {
                const double litres = 560 - fuel;
                fuel = 560;
                r.UstawZmianaPaliwa(litres);
                flags |= 1u << TRekZdarzenie::F1_Tankowanie;
                auto inv = invoices.NowyRekord();
                inv->SN = sn;
                inv->DATA = r.Czas() - 10.0 / 1440;
                inv->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, inv->DATA);
                TOBXML_FakTank::UstawLitry(*inv, litres);
                invoices.Rekordy.push_back(std::move(inv));
            }
            if (driving) {
                odometer += 38'000;
                counter += 114;
                fuel -= 11.4;
            }
            r.UstawFlagi1(flags);
            r.UstawLicznik2(odometer);
            r.UstawLicznikPaliwa(counter);
            r.UstawPaliwo(fuel);
            r.UstawWejscia(v % 3 == 0 && (h >= 20 || h < 5) ? 1u << 2 : 0u);
            list.push_back(r);
        }
    }
    return writer.ZapiszDoCache(sn, list, kRpbFirstFile, kRpbLastFile);
}

void BM_RaportPaliwaFleetMonthVsReadingTheDays(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    {
        TOEV_Odczyt writer;
        TOBXML_FakTank invoices;
        for (int v = 0; v < kRpbVehicles; ++v)
            if (!rpbWriteVehicle(writer, invoices, v)) {
                state.SkipWithError("the day files could not be written");
                return;
            }
        invoices.Sortuj();
        if (!invoices.Zapisz()) {
            state.SkipWithError("the invoice table could not be written");
            return;
        }
    }

    RaportPaliwa::TReportDataSource rows;
    RaportPaliwa::TFuelReport report(&rows);
    std::vector<std::int32_t> ids;
    for (int v = 0; v < kRpbVehicles; ++v)
        ids.push_back(v + 1);
    report.UstawPojazdy(ids);
    report.SNPojazdu = [](std::int32_t id) {
        return kRpbFirstSN + id - 1;
    };
    report.NazwaPojazduZSN = [](std::int32_t sn) {
        return QStringLiteral("WX %1").arg(sn);
    };
    report.Odbiorniki = [](std::int32_t id) {
        RaportPaliwa::TFuelReport::TOdbiorniki o;
        o.LiniaWebasto = (id - 1) % 3 == 0 ? 3 : 0;
        o.StawkaWebasto = 22;
        return o;
    };
    report.Dzis = [] {
        return TDateTime(kRpbToday);
    };
    report.S = TDateTime(kRpbStart);
    report.E = TDateTime(kRpbEnd) + 86399.0 / 86400;
    const RaportPaliwa::TDniRaportu days
            = RaportPaliwa::DniRaportu(report.S, report.E, report.Dzis());

    std::size_t read = 0;
    TOEV_Odczyt reader;
    velmo::bench::ratio(
            state,
            [&] {
                // the run's callback: the invoice table read again, every vehicle computed
                report.PoPobraniu();
                benchmark::DoNotOptimize(rows.rowCount());
            },
            [&] {
                read = 0;
                for (int v = 0; v < kRpbVehicles; ++v) {
                    reader.WczytajZCache(kRpbFirstSN + v, days.OdczytOd, days.OdczytDo);
                    read += reader.Zdarzenia.size();
                    benchmark::DoNotOptimize(reader.Zdarzenia.data());
                }
            });
    const std::size_t expected = std::size_t(kRpbVehicles)
                                 * std::size_t(kRpbLastFile - kRpbFirstFile + 1) * kRpbPerDay;
    if (read != expected || rows.rowCount() != kRpbVehicles || rows.Wiersze()[0].DystansOkresu <= 0
        || rows.Wiersze()[0].StatusFaktur < 2)
        state.SkipWithError("the day files were not read or the rows are not filled");
    state.counters["events_read"] = double(read);
    state.counters["rows"] = double(rows.rowCount());
}
BENCHMARK(BM_RaportPaliwaFleetMonthVsReadingTheDays)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
