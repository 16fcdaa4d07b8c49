// One current-events answer of the emulator for 10,000 vehicles, decoded and handed to the
// current-state store, against merely splitting the same answer into lines. Both run in the same
// process on the same bytes; BM_PollingRatio reports the ratio of the two measured side by side.
#include "core/TextLines.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/StanyPojazdow.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr int kVehicles = 10000;

struct Answer
{
    QByteArray body;
    std::vector<std::pair<std::int32_t, std::int32_t>> vehicles; // id, SN
    double now = 0;
};

const Answer &answer10k()
{
    static const Answer a = [] {
        Answer out;
        QTemporaryDir dir;
        fleetsim::Options o;
        o.vehicles = kVehicles;
        o.dataDir = dir.path().toStdString();
        out.now = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
        const double now = out.now;
        o.clock = [now] { return now; };
        fleetsim::Backend backend(o);
        backend.init();
        const fleetsim::Answer login = backend.process(
                "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo</HASLO>");
        const std::string session(fleetsim::tagValue(login.body, "IDSESJI").value_or(""));
        const fleetsim::Answer events = backend.process(
                "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>PrzeslijAktualneZdarzenia</ROZKAZ>"
                + "\r\n<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>"
                + "\r\n<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>\r\n<POMIARY07></POMIARY07>");
        out.body = QByteArray::fromStdString(events.body);
        for (const fleetsim::VehicleSpec &v : backend.fleet().vehicles())
            out.vehicles.emplace_back(v.id, v.sn);
        return out;
    }();
    return a;
}

void BM_PollingRatio(benchmark::State &state)
{
    const Answer &a = answer10k();
    TStanyPojazdow store;
    store.UstawWejsciaWirtualne(std::make_shared<TOBXML_WejsciaWirtualne>());
    store.ZbudujStany(a.vehicles);
    TOdpowiedzZdarzen decoded;
    double apply = 0, split = 0, decode = 0;
    std::size_t states = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = clock::now();
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body, a.now, a.now, decoded);
        const auto td = clock::now();
        OdswiezanieBiezacych::Przekaz(decoded, store);
        const QList<std::int32_t> changed = store.ZbierzZmiany();
        const auto t1 = clock::now();
        {
            // the lines are made and let go, as the decoder makes and lets go of what it reads
            const QList<QByteArray> lines = velmo::splitLines(a.body);
            benchmark::DoNotOptimize(lines.size());
        }
        const auto t2 = clock::now();
        benchmark::DoNotOptimize(changed.size());
        apply += std::chrono::duration<double>(t1 - t0).count();
        decode += std::chrono::duration<double>(td - t0).count();
        split += std::chrono::duration<double>(t2 - t1).count();
        states = decoded.Stany.size();
    }
    if (states != a.vehicles.size())
        state.SkipWithError("not every vehicle had a state");
    state.counters["vehicles"] = double(states);
    state.counters["answer_MB"] = double(a.body.size()) / (1 << 20);
    state.counters["decode_apply_ms"] = apply * 1000 / double(state.iterations());
    state.counters["decode_ms"] = decode * 1000 / double(state.iterations());
    state.counters["split_ms"] = split * 1000 / double(state.iterations());
    state.counters["ratio"] = split > 0 ? apply / split : 0;
}
BENCHMARK(BM_PollingRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
