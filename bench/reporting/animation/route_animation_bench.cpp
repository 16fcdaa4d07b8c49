// Preparing a vehicle-week of route positions for the animation page (decoding the stream of
// position records, thinning, converting into older records and writing every call text) against
// decoding the same stream alone. Both in the same run on the same bytes; the target is a ratio
// of at most 3. The stream is measured as it arrives (packed, inflated by the client) and, more
// strictly, already inflated.
#include "CpuRatio.h"

#include "core/PozycjaRAW.h"
#include "core/RoboczeKompresja.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Bytes.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/TrasaAnimacji.h"
#include "server/CzytnikRekordow.h"
#include "server/XMLDataRAW.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Tydzien
{
    std::string stream;
    QByteArray packed;
    double od = 0, do_ = 0;
    std::size_t records = 0;
};

const Tydzien &tydzien()
{
    static const Tydzien t = [] {
        Tydzien out;
        fleetsim::FleetModel fleet(1, 4);
        const fleetsim::VehicleSpec &v = fleet.vehicles()[0];
        out.od = fleetsim::FleetModel::kStartDay;
        out.do_ = out.od + 7 - fleetsim::kSecond;
        std::vector<fleetsim::EventRecord> ev;
        fleet.events(0, out.od, out.do_, out.do_ + 1, ev);
        for (const auto &e : ev)
            fleetsim::appendLengthPrefixed(out.stream, fleetsim::routePositionRecord(v, e));
        out.records = ev.size();
        const std::string p = fleetsim::deflateBytes(out.stream, 1); // as the server packs it
        out.packed = QByteArray(p.data(), qsizetype(p.size()));
        return out;
    }();
    return t;
}

std::vector<TBlokRAW<TRekPozycjiRAW::kRozmiar>> dekoduj(const std::string &s)
{
    std::vector<TBlokRAW<TRekPozycjiRAW::kRozmiar>> raw;
    velmo::rekordy::CzytnikLP<TBlokRAW<TRekPozycjiRAW::kRozmiar>> reader(raw);
    reader.feed(reinterpret_cast<const std::uint8_t *>(s.data()), s.size());
    reader.finish();
    return raw;
}

std::string rozpakuj(const QByteArray &packed)
{
    QByteArray out;
    Robocze::DekompresujStrumien(packed, out);
    return out.toStdString();
}

void BM_RouteAnimationWeekRatio(benchmark::State &state)
{
    const bool packed = state.range(0) != 0;
    const Tydzien &t = tydzien();
    std::size_t texts = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // as the client reads the stream: straight into the position records
                std::vector<TRekPozycjiRAW> lista;
                const std::string s = packed ? rozpakuj(t.packed) : t.stream;
                velmo::rekordy::CzytnikLP<TRekPozycjiRAW> reader(lista);
                reader.feed(reinterpret_cast<const std::uint8_t *>(s.data()), s.size());
                reader.finish();
                TRAWDataSource src;
                src.PobierzPozycje = nullptr;
                src.KolejkujPobranie = nullptr;
                src.DodajPozycje(lista, TRAWDataSource::OdstepPrzerzedzenia(t.od, t.do_));
                const QStringList calls = TrasaAnimacji::TekstyTrasy(src);
                texts = std::size_t(calls.size());
                benchmark::DoNotOptimize(calls.constData());
            },
            [&] {
                const auto raw = dekoduj(packed ? rozpakuj(t.packed) : t.stream);
                benchmark::DoNotOptimize(raw.data());
            });
    state.counters["records"] = double(t.records);
    state.counters["texts"] = double(texts);
}
BENCHMARK(BM_RouteAnimationWeekRatio)
        ->ArgName("packed")
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);

} // namespace

namespace {

// The two parts of the preparation on their own, to see where the time goes: converting the
// decoded records (thinning included) and writing the call texts of a converted week.
void BM_RouteAnimationWeekParts(benchmark::State &state)
{
    const Tydzien &t = tydzien();
    std::vector<TRekPozycjiRAW> lista;
    velmo::rekordy::CzytnikLP<TRekPozycjiRAW> reader(lista);
    reader.feed(reinterpret_cast<const std::uint8_t *>(t.stream.data()), t.stream.size());
    reader.finish();
    const int odstep = TRAWDataSource::OdstepPrzerzedzenia(t.od, t.do_);
    TRAWDataSource gotowe;
    gotowe.PobierzPozycje = nullptr;
    gotowe.KolejkujPobranie = nullptr;
    gotowe.DodajPozycje(lista, odstep);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            TRAWDataSource src;
            src.PobierzPozycje = nullptr;
            src.KolejkujPobranie = nullptr;
            src.DodajPozycje(lista, odstep);
            benchmark::DoNotOptimize(&src);
        } else {
            const QStringList calls = TrasaAnimacji::TekstyTrasy(gotowe);
            benchmark::DoNotOptimize(calls.constData());
        }
    }
}
BENCHMARK(BM_RouteAnimationWeekParts)
        ->ArgName("texts")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);

} // namespace
