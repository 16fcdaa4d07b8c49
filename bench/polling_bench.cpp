// One current-events answer of the emulator for 10,000 vehicles, decoded and handed to the
// current-state store, against merely splitting the same answer into lines. Both run in the same
// process on the same bytes; BM_PollingRatio reports the ratio of the two measured side by side.
#include "core/TextLines.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/StanyPojazdow.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <unordered_map>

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

// A live window that keeps its own copy of every state it is handed, as the tracking windows do.
class CopyingWindow : public QObject, public velmo::sledzenie::OknoSledzenia
{
public:
    explicit CopyingWindow(std::size_t n) { copies.reserve(n); }
    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &stan) override { copies[id] = stan.Stan; }
    void Pokaz() override {}
    std::unordered_map<std::int32_t, TRekZdarzenieStare> copies;
};

// The same answer decoded and applied to a fresh store (every vehicle changed), then each changed
// vehicle delivered through the live window registry to three windows that copy its state; the
// ratio is the whole against decoding and applying alone, measured in the same iterations.
void BM_RegistryDeliveryRatio(benchmark::State &state)
{
    const Answer &a = answer10k();
    for (int kind : {2, 3, 4})
        TOZarzadzanieSledzeniem::UstawFabryke(kind, [n = a.vehicles.size()] {
            return new CopyingWindow(n);
        });
    TOZarzadzanieSledzeniem::TUslugi u;
    u.funkcjaAktywna = [](int) { return true; };
    u.pojazdyBazy = [] { return std::vector<velmo::sledzenie::TPojazdPrzegladu>{}; };
    TOZarzadzanieSledzeniem registry(u, nullptr);
    std::vector<velmo::sledzenie::OknoSledzenia *> windows;
    for (int kind : {2, 3, 4})
        windows.push_back(registry.Otworz(kind));
    TOdpowiedzZdarzen decoded;
    double apply = 0, deliver = 0;
    std::size_t delivered = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        TStanyPojazdow store;
        store.UstawWejsciaWirtualne(std::make_shared<TOBXML_WejsciaWirtualne>());
        store.ZbudujStany(a.vehicles);
        state.ResumeTiming();
        const auto t0 = clock::now();
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body, a.now, a.now, decoded);
        OdswiezanieBiezacych::Przekaz(decoded, store);
        const QList<std::int32_t> changed = store.ZbierzZmiany();
        const auto t1 = clock::now();
        for (std::int32_t id : changed)
            if (const TStanPojazdu *e = store.StanPojazdu(id))
                registry.NowyStanPojazdu(id, *e);
        const auto t2 = clock::now();
        apply += std::chrono::duration<double>(t1 - t0).count();
        deliver += std::chrono::duration<double>(t2 - t1).count();
        delivered = changed.size();
    }
    if (delivered != a.vehicles.size())
        state.SkipWithError("not every vehicle was delivered");
    for (auto *w : windows)
        if (static_cast<CopyingWindow *>(w)->copies.size() != a.vehicles.size())
            state.SkipWithError("a window missed vehicles");
    state.counters["vehicles"] = double(delivered);
    state.counters["decode_apply_ms"] = apply * 1000 / double(state.iterations());
    state.counters["deliver_ms"] = deliver * 1000 / double(state.iterations());
    state.counters["ratio"] = apply > 0 ? (apply + deliver) / apply : 0;
    for (int kind : {2, 3, 4})
        TOZarzadzanieSledzeniem::UstawFabryke(kind, {});
}
BENCHMARK(BM_RegistryDeliveryRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
