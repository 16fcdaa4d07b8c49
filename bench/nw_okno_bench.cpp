// One current-events answer for 10,000 vehicles applied to the web-map tracking window: decoded
// into the relay, every changed state handed to the window's records, the grid model told of its
// changed rows, and the refresh tick's update pass built as one script text. Against decoding and
// applying the answer alone, both in the same iteration. Two answers a minute apart alternate, so
// that every iteration brings changes.
#include "CpuRatio.h"
#include "CurrentEventsAnswers.h"

#include "maps/KontenerNagrywajacy.h"
#include "tracking/NW_OknoSledzenia.h"
#include "tracking/NW_SiatkaPojazdow.h"

namespace {

using velmo::bench::Answers;
using velmo::bench::Relay;
using velmo::bench::answers;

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
    for (const auto &v : a.ids)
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
