// One current-events answer for 10,000 vehicles applied to the web-map tracking window: decoded
// into the relay, every changed state handed to the window's records, the grid model told of its
// changed rows, and the refresh tick's update pass built as one script text. Against decoding and
// applying the answer alone, both in the same iteration. Two answers a minute apart alternate, so
// that every iteration brings changes.
#include "CpuRatio.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "maps/KontenerNagrywajacy.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/StanyPojazdow.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tracking/NW_OknoSledzenia.h"
#include "tracking/NW_SiatkaPojazdow.h"

#include <QTemporaryDir>

#include <atomic>

namespace {

constexpr int kVehicles = 10000;

struct Answers
{
    QByteArray body[2];
    double now[2] = {0, 0};
    std::vector<std::pair<std::int32_t, std::int32_t>> vehicles;
};

const Answers &answers()
{
    static const Answers a = [] {
        Answers out;
        QTemporaryDir dir;
        static std::atomic<double> clock{fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0)};
        fleetsim::Options o;
        o.vehicles = kVehicles;
        o.dataDir = dir.path().toStdString();
        o.clock = [] { return clock.load(); };
        fleetsim::Backend backend(o);
        backend.init();
        const fleetsim::Answer login = backend.process(
            "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo</HASLO>");
        const std::string session(fleetsim::tagValue(login.body, "IDSESJI").value_or(""));
        for (int i = 0; i < 2; ++i) {
            out.now[i] = clock.load();
            const fleetsim::Answer events = backend.process(
                "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>PrzeslijAktualneZdarzenia</ROZKAZ>"
                + "\r\n<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>"
                + "\r\n<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>\r\n<POMIARY07></POMIARY07>");
            out.body[i] = QByteArray::fromStdString(events.body);
            clock = clock.load() + 1.0 / 1440;
        }
        for (const fleetsim::VehicleSpec &v : backend.fleet().vehicles())
            out.vehicles.emplace_back(v.id, v.sn);
        return out;
    }();
    return a;
}

struct Relay
{
    TStanyPojazdow store;
    TOdpowiedzZdarzen decoded;
    int next = 0;
    explicit Relay(const Answers &a)
    {
        store.UstawWejsciaWirtualne(std::make_shared<TOBXML_WejsciaWirtualne>());
        store.ZbudujStany(a.vehicles);
    }
    QList<std::int32_t> apply(const Answers &a)
    {
        const int i = next;
        next = 1 - next;
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body[i], a.now[i], a.now[i], decoded);
        OdswiezanieBiezacych::Przekaz(decoded, store);
        return store.ZbierzZmiany();
    }
};

void BM_NWOknoOdpowiedz(benchmark::State &state)
{
    const Answers &a = answers();
    Relay base(a), win(a);
    TKontenerNagrywajacy page;
    using namespace velmo::sledzenie;
    TNW_OknoSledzeniaLogika::TUslugi u;
    u.teraz = [&a] { return a.now[1]; };
    u.stanPojazdu = [&win](std::int32_t id) -> const TStanPojazdu * {
        return win.store.StanPojazdu(id);
    };
    std::unique_ptr<TNWModelPojazdow> model;
    u.wierszeZmienione = [&model](int first, int last) {
        if (model)
            model->ZmienioneWiersze(first, last);
    };
    TNW_OknoSledzeniaLogika window(page, std::move(u));
    window.FormCreate(true, false);
    window.DocumentComplete();
    window.FPageReady = true;
    model = std::make_unique<TNWModelPojazdow>(window.FVehicles, TNWModelPojazdow::TUslugi{});
    base.apply(a);
    win.apply(a);
    std::vector<std::int32_t> ids;
    for (const auto &v : a.vehicles)
        ids.push_back(v.first);
    window.UstawPojazdy(ids);
    window.RefreshTimerTimer();
    std::size_t texts = 0, scriptSize = 0;
    velmo::bench::ratio(
        state,
        [&] {
            const QList<std::int32_t> changed = win.apply(a);
            for (std::int32_t id : changed)
                if (const TStanPojazdu *s = win.store.StanPojazdu(id))
                    window.NowyStanPojazdu(id, *s);
            page.WyczyscSkrypty();
            window.RefreshTimerTimer();
            const QString script = velmo::web::PolaczoneSkrypty(page.Skrypty());
            texts = std::size_t(page.Skrypty().size());
            scriptSize = std::size_t(script.size());
            benchmark::DoNotOptimize(script.size());
        },
        [&] { benchmark::DoNotOptimize(base.apply(a).size()); });
    state.counters["texts"] = double(texts);
    state.counters["script_MB"] = double(scriptSize) * 2 / (1 << 20);
}
BENCHMARK(BM_NWOknoOdpowiedz)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
