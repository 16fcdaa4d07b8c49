// The working-time report by identification over 500 vehicle-months of cached per-driver daily
// sums (reading them, the rows with their names and carry-overs, the pivot built) against reading
// the same sums alone, both in the same iteration (ratio counter of BM_WorkTimeIdReportRatio; the
// target is a ratio within 2).
#include "CpuRatio.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "costs/RaportCzasuPracyIdLogika.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "reporting/pivot/PivotEngine.h"
#include "server/ZrodloPojazdow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fills a temporary cache with daily sums for a fleet, then times the report against the reading
// it starts with. The fleet object sets the program folder, installs the vehicle source and writes
// the files, so it has to exist before the names are taken and must outlive the timed loop. Each
// run reads the sums, turns them into rows and rebuilds the pivot over them, while the other side
// stops after the same read.
constexpr int kRcpbPojazdy = 500;
constexpr double kRcpbGodz = 1.0 / 24;

// od and do_ are hours of the day, turned into fractions of a day; 24 gives day + 1, the next
// midnight. Driving time is 60% of the span, so 6 to 19 makes 7.8 hours. Driver 0 stands for the
// whole vehicle and is stored under the group "ALL".
TRekSumaDzienna2 rcpbSuma(std::int32_t sn, std::int32_t day, std::int32_t driver, double od,
                          double do_, std::int32_t metres)
{
    TRekSumaDzienna2 r;
    r.UstawSN(sn);
    r.UstawDzien(day);
    r.Podsumowanie.UstawNazwaGrupy(driver ? QByteArray::number(driver) : QByteArray("ALL"));
    r.Podsumowanie.UstawPoczatek(day + od * kRcpbGodz);
    r.Podsumowanie.UstawKoniec(day + do_ * kRcpbGodz);
    r.Podsumowanie.UstawCzasJazdy((do_ - od) * 0.6 * kRcpbGodz);
    r.Podsumowanie.UstawDystans(metres);
    PomoceEV::ZapiszWartosc32(r.Podsumowanie, 1, driver);
    return r;
}

// A month of 500 vehicles: each day the whole vehicle's sum and two drivers taking turns, the
// second driving past midnight every seventh day.
struct RcpbFlota
{
    // Declared first and so destroyed last: the folder outlasts the objects below that are created
    // while it is the program folder.
    QTemporaryDir dir;
    std::unique_ptr<Toglowny> g;
    std::unique_ptr<TOCacheDanychB> names;
    QByteArray sns;
    std::int32_t first = 0, last = 0;

    RcpbFlota()
    {
        qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
        g = std::make_unique<Toglowny>();
        std::vector<velmo::TDanePojazdu> pojazdy;
        for (int i = 1; i <= kRcpbPojazdy; ++i) {
            velmo::TDanePojazdu d;
            d.Id = i;
            d.SN = 10000 + i;
            d.Nazwa = QStringLiteral("Pojazd %1").arg(i);
            pojazdy.push_back(d);
            // Builds the comma-separated list of serial numbers that both timed reads take, with
            // no comma before the first.
            sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(d.SN);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(pojazdy));
        // Created only once the vehicle source is installed; the destructor undoes the two in the
        // opposite order.
        names = std::make_unique<TOCacheDanychB>();
        first = std::int32_t(velmo::fromQDate(QDate(2024, 3, 1)));
        last = std::int32_t(velmo::fromQDate(QDate(2024, 3, 31)));
        const QString folder = EventyToLocalCache::FolderRodzaju(3);
        QDir().mkpath(folder);
        for (int i = 1; i <= kRcpbPojazdy; ++i)
            for (std::int32_t d = first; d <= last; ++d) {
                const std::int32_t sn = 10000 + i;
                // Adding the vehicle number spreads the long days, so about a seventh of the fleet
                // has one on any date.
                const bool night = (d + i) % 7 == 0;
                QByteArray bytes = rcpbSuma(sn, d, 0, 6, night ? 24 : 19, 500000).bajty();
                // The two drivers' parts add up to the whole vehicle's sum: the spans meet at 12.5
                // and the distances, 260000 + i and 240000 - i, make 500000. Numbers 20000 + 2i
                // and 20001 + 2i give each vehicle its own pair, 20002 and 20003 for the first.
                bytes += rcpbSuma(sn, d, 20000 + 2 * i, 6, 12.5, 260000 + i).bajty();
                bytes += rcpbSuma(sn, d, 20001 + 2 * i, 12.5, night ? 24 : 19, 240000 - i).bajty();
                QFile f(folder + EV_Odczyt::NazwaPlikuDnia(sn, d));
                if (f.open(QIODevice::WriteOnly))
                    f.write(bytes);
            }
    }
    ~RcpbFlota()
    {
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
};

void BM_WorkTimeIdReportRatio(benchmark::State &state)
{
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, which
        // is past the end of this function, so all three are static.
        static int argc = 1;
        static char name[] = "velmo_bench";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    RcpbFlota flota;
    const velmo::TWorkTimeIdNames names = velmo::TWorkTimeIdNames::Program();
    velmo::TDXGridDataSource_RekEkran rows;
    velmo::pivot::PivotEngine engine;
    // The engine is given the address of rows, which is declared before it and so destroyed after
    // it. Source and fields are set once, and each run only refills the rows and builds again.
    engine.setSource(&rows);
    velmo::BuildWorkTimeIdPivotFields(engine);
    velmo::bench::ratio(
            state,
            [&] {
                // Local to the run on both sides, so allocating and freeing the sums counts
                // equally in each.
                std::vector<TRekSumaDzienna2> sums;
                TOEventyToLocalCache::WczytajSumyDzienne(flota.sns, sums, flota.first, flota.last,
                                                         false, true, false);
                velmo::ObliczRaportCzasuPracyId(sums, rows, names);
                engine.build();
            },
            [&] {
                std::vector<TRekSumaDzienna2> sums;
                // The arguments must match those of the measured side, or the ratio would compare
                // different reads.
                TOEventyToLocalCache::WczytajSumyDzienne(flota.sns, sums, flota.first, flota.last,
                                                         false, true, false);
                benchmark::DoNotOptimize(sums.data());
            });
    state.counters["rows"] = double(rows.Count());
}

} // namespace

BENCHMARK(BM_WorkTimeIdReportRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
