// The web map layer's traffic in a real page, each against a baseline measured side by side in
// the same run and the same engine:
// - BM_WebCallbacksRatio: 10,000 callbacks of a page through the program's `window.external`
//   (argument checks, the channel, the trace test, the code page conversion, the "@" split, the
//   event) against 10,000 calls of an empty slot with the same arguments over a bare web channel;
// - BM_WebScriptsRatio: 10,000 script texts formatted with an escaped text and run in batches of
//   1,000 against running the same texts joined into one script made beforehand.
// Traces are off, as they are for users.
#include "maps/SkryptStrony.h"
#include "tracking/NW_OknoSledzenia.h"
#include "maps/ui/NW_MapaGoogleWeb.h"
#include "maps/ui/SilnikStron.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <chrono>
#include <memory>

namespace {

constexpr int kCalls = 10000;
// kCalls has to stay a multiple of this. The timed loop in BM_WebScriptsRatio fills a batch up to
// start + kBatch without checking kCalls, so a batch of 3,000 would run 12,000 scripts and fail
// the count check there.
constexpr int kBatch = 1000;

// Runs the event loop until `done` holds, and gives false once more than `ms` milliseconds have
// passed. The condition is tested before the clock, so one that already holds succeeds without
// handling events. With an empty queue processEvents comes back at once, so this polls without
// sleeping and adds no fixed delay to the times measured around it.
bool pump(const std::function<bool()> &done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Loads the text and waits for loadFinished. A load that ends with ok == false leaves `loaded`
// false, so a failure is reported only when pump runs out of time.
bool loadHtml(QWebEngineView &view, const QString &html)
{
    bool loaded = false;
    // Connected before setHtml so that the signal can't be missed.
    auto c = QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    view.setHtml(html, QUrl(QStringLiteral("http://velmo.bench/")));
    const bool ok = pump([&] { return loaded; });
    // The lambda refers to the local `loaded`, so it must not outlive this call; a later load of
    // the same page would write through a dead reference.
    QObject::disconnect(c);
    return ok;
}

// The baseline's object: one empty slot.
class Pusty : public QObject
{
    Q_OBJECT
public:
    // Set to zero before each timed round and polled by pump to see when the last call has
    // arrived.
    int calls = 0;
public Q_SLOTS:
    void pusty(const QString &, int, const QString &) { ++calls; }
};

// %1 is the number of calls and %2 the function to call, so both sides run the same loop with the
// same arguments. The text holds letters outside ASCII and has to be read with fromUtf8. The
// closing 1 makes the script's value a plain number instead of the last call's result.
const char kCallbackLoop[] = "for (var i = 0; i < %1; ++i) %2('52.1,21.0,1;52.2,21.1,2@52.1,21.0;52.2,21.1',"
                             " 1, 'Trasa żółta'); 1";

void BM_WebCallbacksRatio(benchmark::State &state)
{
    QWebEngineView ours;
    ours.setAttribute(Qt::WA_DontShowOnScreen);
    ours.show();
    TExternalContainerWeb container(ours);
    int calls = 0;
    container.MapaGoogle().OnGetRoute = [&](const QByteArray &, const QByteArray &, int,
                                            const QByteArray &) { ++calls; };

    QWebEngineView bare;
    bare.setAttribute(Qt::WA_DontShowOnScreen);
    bare.show();
    auto *page = velmo::web::UstawStrone(bare);
    Pusty pusty;
    QWebChannel channel;
    channel.registerObject(QStringLiteral("pusty"), &pusty);
    page->setWebChannel(&channel);
    QFile js(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    js.open(QIODevice::ReadOnly);
    // The script runs at the creation of documents loaded after it is inserted, so this must come
    // before loadHtml. It goes into the main world because `window.pusty` has to be visible to the
    // page's own scripts, which the timed loop runs among.
    QWebEngineScript s;
    s.setSourceCode(QString::fromUtf8(js.readAll())
                    + QStringLiteral("\nnew QWebChannel(qt.webChannelTransport, function (c) {"
                                     " window.pusty = c.objects.pusty; });"));
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setWorldId(QWebEngineScript::MainWorld);
    page->scripts().insert(s);

    const QString html = QStringLiteral("<!DOCTYPE html><html><body></body></html>");
    if (!loadHtml(ours, html) || !loadHtml(bare, html)) {
        state.SkipWithError("the pages did not load");
        return;
    }
    container.PobierzOknoStrony();
    // The channel hands over its objects asynchronously, after the page has loaded. Calling
    // `pusty.pusty` before that would throw; `typeof` on a name not yet defined gives "undefined"
    // without an error, so it can be polled.
    pump([&] { return velmo::web::WartoscSkryptu(page, QStringLiteral("typeof pusty")).toString()
                      == QLatin1String("object"); });

    double shim = 0, base = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        calls = 0;
        const auto t0 = clock::now();
        // runJavaScript returns before the calls arrive. The time therefore runs until the handler
        // has counted the last of them, and includes their way back through the event loop.
        ours.page()->runJavaScript(QString::fromUtf8(kCallbackLoop).arg(kCalls).arg(QStringLiteral("external.GetRoute")));
        const bool a = pump([&] { return calls >= kCalls; });
        const auto t1 = clock::now();
        pusty.calls = 0;
        page->runJavaScript(QString::fromUtf8(kCallbackLoop).arg(kCalls).arg(QStringLiteral("pusty.pusty")));
        const bool b = pump([&] { return pusty.calls >= kCalls; });
        const auto t2 = clock::now();
        if (!a || !b) {
            state.SkipWithError("not every call arrived");
            return;
        }
        shim += std::chrono::duration<double>(t1 - t0).count();
        base += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    // The sums are seconds over all iterations: 1.5 s in 5 iterations is shown as 300 ms.
    state.counters["shim_ms"] = shim * 1000 / n;
    state.counters["bare_channel_ms"] = base * 1000 / n;
    state.counters["ratio"] = base > 0 ? shim / base : 0;
}
BENCHMARK(BM_WebCallbacksRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WebScriptsRatio(benchmark::State &state)
{
    QWebEngineView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    TExternalContainerWeb container(view);
    // `licznik` is a global of the page so that the scripts run later can read it and set it back
    // to zero.
    if (!loadHtml(view, QStringLiteral("<!DOCTYPE html><html><body><script>var licznik = 0;"
                                       "function z(i, s, a, b) { ++licznik; }</script></body></html>"))) {
        state.SkipWithError("the page did not load");
        return;
    }
    container.PobierzOknoStrony();
    // Quotes, a backslash and a line break give the escaping real work. A raw line break inside
    // the quoted argument would be a syntax error, and the script would not count.
    const QString name = QStringLiteral("Kowalski \"Szybki\" \\ Łódź\n");
    // Gives a different text for each i: at i = 5000 the coordinates are 52.05 and 20.95.
    auto text = [&](int i) {
        return velmo::web::FormatujSkrypt(u"z(%d, \"%s\", %.6f, %.6f)",
                                          {i, name, 52.0 + i * 1e-5, 21.0 - i * 1e-5});
    };
    QStringList all;
    for (int i = 0; i < kCalls; ++i)
        all.append(text(i));
    // The line break ends each call's statement, as the format has no semicolon.
    const QString joined = all.join(u'\n');

    double batches = 0, single = 0;
    using clock = std::chrono::steady_clock;
    QWebEnginePage *page = container.Strona();
    // one untimed round of each, so that neither side pays the engine's first compilation
    for (int start = 0; start < kCalls; start += kBatch)
        container.WykonajSkrypty(all.mid(start, kBatch));
    page->runJavaScript(joined);
    // The untimed rounds have raised the counter too.
    velmo::web::WartoscSkryptu(page, QStringLiteral("licznik = 0"));
    for (auto _ : state) {
        velmo::web::WartoscSkryptu(page, QStringLiteral("licznik = 0"));
        const auto t0 = clock::now();
        for (int start = 0; start < kCalls; start += kBatch) {
            // The texts are formatted inside the timed part on purpose; the joined script is ready
            // before the loop.
            QStringList batch;
            batch.reserve(kBatch);
            for (int i = start; i < start + kBatch; ++i)
                batch.append(text(i));
            container.WykonajSkrypty(batch);
        }
        // Reading the counter needs an answer from the page, so the clock stops after that answer
        // and not when the scripts were merely handed over.
        const int ran = velmo::web::WartoscSkryptu(page, QStringLiteral("licznik")).toInt();
        const auto t1 = clock::now();
        // Reset between the two clocks, so that the joined run is counted alone and the reset is
        // in neither time.
        velmo::web::WartoscSkryptu(page, QStringLiteral("licznik = 0"));
        const auto t2 = clock::now();
        page->runJavaScript(joined);
        const int ranJoined = velmo::web::WartoscSkryptu(page, QStringLiteral("licznik")).toInt();
        const auto t3 = clock::now();
        // An exact comparison catches scripts that failed as well as any that ran twice.
        if (ran != kCalls || ranJoined != kCalls) {
            state.SkipWithError("not every script ran");
            return;
        }
        batches += std::chrono::duration<double>(t1 - t0).count();
        single += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = double(state.iterations());
    state.counters["batches_ms"] = batches * 1000 / n;
    state.counters["joined_ms"] = single * 1000 / n;
    state.counters["ratio"] = single > 0 ? batches / single : 0;
}
BENCHMARK(BM_WebScriptsRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

// The tracking page: an update pass of 10,000 vehicles (every one moved, with its popup) run as
// the window runs it, against the page's own first add of the same vehicles.
void BM_TrackingPageUpdateRatio(benchmark::State &state)
{
    namespace nw = velmo::sledzenie::nw;
    QWebEngineView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(1000, 700);
    view.show();
    TExternalContainerWeb container(view);
    bool loaded = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    view.load(QUrl::fromLocalFile(QCoreApplication::applicationDirPath()
                                  + QStringLiteral("/../web/google/gm_sledzenie2_mod3.html")));
    if (!pump([&] { return loaded; })) {
        state.SkipWithError("the page did not load");
        return;
    }
    container.PobierzOknoStrony();
    container.WykonajSkrypt(nw::FullInitialize(52.0, 19.5, 6));
    QStringList adds, updates;
    for (int i = 0; i < kCalls; ++i) {
        // A grid of 100 by 100 places, latitude changing fastest: i = 250 gives 51.75 and 14.68.
        // The integer division i / 100 keeps the longitude the same for 100 vehicles in a row.
        const double lat = 49.5 + (i % 100) * 0.045, lng = 14.5 + (i / 100) * 0.09;
        adds << nw::VehicleAdd(i + 1, QStringLiteral("Pojazd %1").arg(i + 1), lat, lng,
                               QStringLiteral("src=gfx/pojazdy/1.png&fcolor=255&bcolor=0"),
                               QStringLiteral("WX %1").arg(i), 1 + i % 3, true);
        nw::TDanePopupu d;
        d.Nazwa = QStringLiteral("Pojazd %1").arg(i + 1);
        d.Parametry = QStringLiteral("54 km/h");
        // The target is worked out from the starting place, so the same list serves every
        // iteration: the reset and the new add put the vehicle back, and the update moves it by
        // 0.001 degree again.
        updates << nw::VehicleUpdate(i + 1, nw::PopupHtml(d), lat + 0.001, lng + 0.001,
                                     QStringLiteral("WX %1").arg(i), -1, 1, 1 + i % 3, true);
    }
    // One refresh closes each list, so both timed passes pay for exactly one.
    adds << QStringLiteral("vehicleComp.refresh()");
    updates << QStringLiteral("vehicleComp.refresh()");
    QWebEnginePage *page = container.Strona();
    // Run before the clock starts, so that each iteration adds to an empty page. The closing 1 is
    // the value handed back, in place of the new array.
    const QString reset = QStringLiteral(
        "vehicleComp.warstwa.clearLayers(); vehicleComp.pojazdy = {}; vehicleComp.nowe = []; 1");
    const QString count = QStringLiteral("Object.keys(vehicleComp.pojazdy).length");
    double add = 0, update = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        velmo::web::WartoscSkryptu(page, reset);
        const auto t0 = clock::now();
        container.WykonajSkrypty(adds);
        const int n = velmo::web::WartoscSkryptu(page, count, 60000).toInt();
        const auto t1 = clock::now();
        container.WykonajSkrypty(updates);
        // The count is not used here; asking for it makes the clock wait for the page's answer, as
        // in the add pass.
        velmo::web::WartoscSkryptu(page, count, 60000);
        const auto t2 = clock::now();
        if (n != kCalls) {
            state.SkipWithError("not every vehicle was added");
            return;
        }
        add += std::chrono::duration<double>(t1 - t0).count();
        update += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["add_ms"] = add * 1000 / n;
    state.counters["update_ms"] = update * 1000 / n;
    state.counters["ratio"] = add > 0 ? update / add : 0;
}
BENCHMARK(BM_TrackingPageUpdateRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

VELMO_OPCJE_ASAN_SILNIKA_STRON()

int main(int argc, char **argv)
{
    // QApplication picks its platform when it is constructed, so this has to be set first. A value
    // given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velmo::web::PrzygotujSilnikStron();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "web_bench.moc"
