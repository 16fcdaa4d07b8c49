// The cost pages "Koszty pojazdów" (the detail rows and the summaries) of 100 vehicles over a
// month from a warm day cache, as "Wyznacz" computes them once the download is done: the previous
// rows' odometer entries set waiting and filled from the vehicles' day files, the invoice and
// schedule tables read and every page computed; against reading the same vehicles' day files
// alone with the same reader, in one run.
#include "CpuRatio.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/CacheLicznikiPoj.h"
#include "costs/RaportPaliwowyLogika.h"
#include "events/EV_Odczyt.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

constexpr int kRpwbVehicles = 100;
constexpr int kRpwbPerDay = 48; // one event every half hour
constexpr std::int32_t kRpwbFirstSN = 72001;
constexpr std::int64_t kRpwbFirst = 46296;              // 2026-10-01, the month's first day
constexpr std::int64_t kRpwbLast = kRpwbFirst + 30;     // its last
constexpr std::int64_t kRpwbFirstFile = kRpwbFirst - 3; // the days the download brings
constexpr std::int64_t kRpwbLastFile = kRpwbLast + 2;

std::int32_t rpwbSN(std::int32_t id)
{
    return kRpwbFirstSN + id - 1;
}

// One vehicle: driving 6:00-18:00, a refuel every fourth morning at 8:00 that the device reports
// (TG1 bit 3 with its litres) and its full-tank invoice at 7:50, a done service every week.
bool rpwbWriteVehicle(TOEV_Odczyt &writer, TOBXML_FakTank &invoices, TOBXML_GrafikPoj &schedule,
                      int v)
{
    const std::int32_t sn = kRpwbFirstSN + v;
    std::vector<TRekZdarzenie> list;
    const int days = int(kRpwbLastFile - kRpwbFirstFile + 1);
    list.reserve(std::size_t(days) * kRpwbPerDay);
    std::int32_t odometer = 100'000'000 + v * 100'000;
    std::int32_t counter = 2'000'000;
    double fuel = 400;
    for (int d = 0; d < days; ++d) {
        const std::int64_t day = kRpwbFirstFile + d;
        const bool refuelDay = (d + v) % 4 == 0;
        for (int i = 0; i < kRpwbPerDay; ++i) {
            const int h = i / 2;
            TRekZdarzenie r;
            r.UstawSN(sn);
            r.UstawCzas(double(day) + i / double(kRpwbPerDay));
            const bool driving = h >= 6 && h < 18;
            std::uint32_t flags = driving ? (1u << TRekZdarzenie::F1_Jazda) : 0u;
            if (refuelDay && i == 16) {
                const double litres = 560 - fuel;
                fuel = 560;
                r.UstawZmianaPaliwa(litres);
                flags |= TOCacheLicznikiPoj::kBitTankowanie;
                auto inv = invoices.NowyRekord();
                inv->SN = sn;
                inv->DATA = r.Czas() - 10.0 / 1440;
                inv->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, inv->DATA);
                TOBXML_FakTank::UstawLitry(*inv, litres + (v % 5) - 2);
                inv->I_TKP = 1;
                inv->I_KST = std::int32_t(litres * 649);
                inv->S_WAL
                        = v % 10 == 0 && d % 8 == 0 ? QStringLiteral("EUR") : QStringLiteral("PLN");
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
            list.push_back(r);
        }
        if ((d + v) % 7 == 3) {
            auto s = schedule.NowyRekord();
            s->SN = sn;
            s->DATA = double(day) + 0.6;
            s->S_AK = QStringLiteral("Przegląd %1").arg(d);
            s->S_KU = d % 2 == 0 ? QStringLiteral("1.234,50") : QStringLiteral("350.00");
            s->I_SW = 1;
            schedule.Rekordy.push_back(std::move(s));
        }
    }
    return writer.ZapiszDoCache(sn, list, kRpwbFirstFile, kRpwbLastFile);
}

void BM_RaportPaliwowyCostPages100VehiclesMonthVsReadingTheDays(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    {
        TOEV_Odczyt writer;
        TOBXML_FakTank invoices;
        TOBXML_GrafikPoj schedule;
        for (int v = 0; v < kRpwbVehicles; ++v)
            if (!rpwbWriteVehicle(writer, invoices, schedule, v)) {
                state.SkipWithError("the day files could not be written");
                return;
            }
        invoices.Sortuj();
        schedule.Sortuj();
        if (!invoices.Zapisz() || !schedule.Zapisz()) {
            state.SkipWithError("the tables could not be written");
            return;
        }
    }

    TOBXML_FakTank invoices;
    TOBXML_GrafikPoj schedule;
    TOCacheLicznikiPoj cache;
    cache.SNPojazdu = rpwbSN;
    TRaportPaliwowyLogika report(invoices, schedule, cache);
    report.NazwaPojazduZSN = [](std::int32_t sn) {
        return QStringLiteral("WX %1").arg(sn);
    };
    report.IdPojazduZSN = [](std::int32_t sn) {
        return sn - kRpwbFirstSN + 1;
    };
    report.NazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("WX %1").arg(rpwbSN(id));
    };
    report.Pierwszy = TDateTime(kRpwbFirst);
    report.Ostatni = TDateTime(kRpwbLast);
    report.IdPojazdu = 1;
    report.SNPojazdu = rpwbSN(1);
    QStringList ids;
    for (std::int32_t id = 1; id <= kRpwbVehicles; ++id) {
        ids.push_back(QString::number(id));
        report.ZbiorSN.push_back(rpwbSN(id));
    }
    report.ListaPojazdow = ids.join(QLatin1Char(','));
    // the first computation makes the odometer entries and fills them: the cache is warm after it
    report.Oblicz();

    std::size_t read = 0;
    TOEV_Odczyt reader;
    velmo::bench::ratio(
            state,
            [&] {
                report.OznaczIUzupelnij();
                report.Oblicz();
                benchmark::DoNotOptimize(report.Podsumowania().data());
            },
            [&] {
                read = 0;
                for (std::int32_t id = 1; id <= kRpwbVehicles; ++id) {
                    reader.WczytajZCache(rpwbSN(id), kRpwbFirst - 2, kRpwbLast + 2);
                    read += reader.Zdarzenia.size();
                    benchmark::DoNotOptimize(reader.Zdarzenia.data());
                }
            });
    const std::size_t expected
            = std::size_t(kRpwbVehicles) * std::size_t(kRpwbLast - kRpwbFirst + 5) * kRpwbPerDay;
    bool distances = !report.Podsumowania().empty();
    for (const auto &p : report.Podsumowania())
        if (p->Rodzaj == 3 && p->Dystans <= 0)
            distances = false;
    if (read != expected || report.WierszeKP().empty() || !distances
        || cache.CzyOczekujace(report.ListaPojazdow, kRpwbFirst - 1, kRpwbLast + 1))
        state.SkipWithError("the day files were not read or the cost pages are not filled");
    state.counters["events_read"] = double(read);
    state.counters["detail_rows"] = double(report.WierszeKP().size());
    state.counters["summary_rows"] = double(report.Podsumowania().size());
}
BENCHMARK(BM_RaportPaliwowyCostPages100VehiclesMonthVsReadingTheDays)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);

} // namespace
