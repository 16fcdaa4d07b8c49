// The two fleet state windows at 10,000 vehicles with their vehicle page shown and nothing new
// coming: a minute of the one-second timer with the window's events handled after each tick
// (what the program does while the user only looks at the page), against one full repaint of
// the same page. The figure of interest is how many repaints an idle minute costs. And the older
// table taking one current-events answer from the registry until it shows it (the tail tick 2 s
// later), against decoding and applying the answer alone.
#include "Application.h"
#include "CpuRatio.h"
#include "CurrentEventsAnswers.h"

#include "reporting/ui/output/ReportGridView.h"
#include "tracking/NW_StanFloty.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/SledzenieTabela.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace {

using velmo::bench::Answers;
using velmo::bench::answers;
using velmo::bench::Relay;

// The vehicle rows' services of both windows over the relay's states.
velmo::sledzenie::TWierszePojazdowStanu::TUslugi uslugiWierszy(const Answers &a, Relay &relay)
{
    velmo::sledzenie::TWierszePojazdowStanu::TUslugi w;
    w.nazwaKategorii = [](std::int32_t id) {
        return QStringLiteral("Kategoria %1").arg(id);
    };
    w.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
        return QStringLiteral("Kowalski Jan");
    };
    w.stanPojazdu = [&relay](std::int32_t id) -> const TStanPojazdu * {
        return relay.store.StanPojazdu(id);
    };
    w.wlaczOdpytywanie = [] {
    };
    w.baza = [] {
        return nullptr;
    };
    w.ogonyWczytane = [] {
        return true;
    };
    w.nazwyObszarow = [](double, double) {
        return QString();
    };
    w.adres = [](double, double) {
        return QStringLiteral("Poznań, Główna 1");
    };
    w.dekodowanieMapa = [] {
        return false;
    };
    w.teraz = [&a] {
        return a.now[0];
    };
    return w;
}

// An idle minute of a window's one-second timer, each tick's events handled, against one full
// repaint of its grid; the first 100 ticks fill what they fill once (locations, tails).
template<typename Tick>
void bezczynnaMinuta(benchmark::State &state, Tick tick, QTableView *siatka)
{
    for (int i = 0; i < 100; ++i) {
        tick();
        QApplication::processEvents();
    }
    velmo::bench::ratio(
            state,
            [&] {
                for (int i = 0; i < 60; ++i) {
                    tick();
                    QApplication::processEvents();
                }
            },
            [&] {
                siatka->viewport()->repaint();
                QApplication::processEvents();
            });
}

void BM_StanFlotyBezczynnaStronaPojazdow(benchmark::State &state)
{
    using namespace velmo::sledzenie;
    if (!velmo::bench::application(state, true))
        return;
    const Answers &a = answers();
    Relay relay(a);
    relay.apply(a);
    TStanFlotyLogika::TUslugi u;
    u.ostatniePomiary = [] {
        return std::vector<TBlokDanych>();
    };
    u.stanyKierowcow = [] {
        return std::vector<TRekSumaTacho>();
    };
    u.kierowcyWPojezdzie = [](std::int32_t) {
        return std::pair<std::int32_t, std::int32_t>{0, 0};
    };
    u.ogonyWczytane = [] {
        return true;
    };
    u.odswiezOgony = [] {
    };
    u.teraz = [&a] {
        return a.now[0];
    };
    const TWierszePojazdowStanu::TUslugi w = uslugiWierszy(a, relay);
    auto logika = std::make_unique<TStanFlotyLogika>(u, w);
    logika->FormCreate(a.vehicles);
    TONW_StanFloty okno(nullptr, std::move(logika));
    okno.resize(1400, 700);
    okno.show();
    okno.Strony()->setCurrentIndex(0);
    QApplication::processEvents();
    bezczynnaMinuta(
            state, [&] { okno.RefreshTimerTimer(); }, okno.SiatkaPojazdow()->table());
}
BENCHMARK(BM_StanFlotyBezczynnaStronaPojazdow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The older table in its default order (by category and name).
void BM_SledzenieTabelaBezczynnaStronaPojazdow(benchmark::State &state)
{
    using namespace velmo::sledzenie;
    if (!velmo::bench::application(state, true))
        return;
    const Answers &a = answers();
    Relay relay(a);
    relay.apply(a);
    const TWierszePojazdowStanu::TUslugi w = uslugiWierszy(a, relay);
    auto wiersze = std::make_unique<TWierszePojazdowStanu>(TWierszePojazdowStanu::Okno::Tabela, w);
    wiersze->UtworzWiersze(a.vehicles);
    TWierszePojazdowStanu *rows = wiersze.get();
    TOSledzenieTabela okno(nullptr, std::move(wiersze));
    okno.ogonyWczytane = [] {
        return true;
    };
    okno.odswiezOgony = [] {
    };
    okno.resize(1400, 700);
    okno.show();
    okno.Strony()->setCurrentIndex(0);
    rows->WypelnijZeStanow();
    QApplication::processEvents();
    bezczynnaMinuta(
            state, [&] { okno.TiRefreshTimer(); }, okno.Siatka()->table());
}
BENCHMARK(BM_SledzenieTabelaBezczynnaStronaPojazdow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SledzenieTabelaOdpowiedz(benchmark::State &state)
{
    using namespace velmo::sledzenie;
    if (!velmo::bench::application(state, true))
        return;
    const Answers &a = answers();
    Relay base(a), relay(a);
    TOZarzadzanieSledzeniem::TUslugi zu;
    zu.funkcjaAktywna = [](int) {
        return true;
    };
    TOZarzadzanieSledzeniem z(zu, nullptr);
    OZarzadzanieSledzeniem = &z;
    {
        const TWierszePojazdowStanu::TUslugi w = uslugiWierszy(a, relay);
        auto wiersze
                = std::make_unique<TWierszePojazdowStanu>(TWierszePojazdowStanu::Okno::Tabela, w);
        wiersze->UtworzWiersze(a.vehicles);
        TOSledzenieTabela okno(nullptr, std::move(wiersze));
        okno.ogonyWczytane = [] {
            return true;
        };
        okno.odswiezOgony = [] {
        };
        okno.resize(1400, 700);
        okno.show();
        okno.Strony()->setCurrentIndex(0);
        QApplication::processEvents();
        for (int i = 0; i < 20; ++i)
            okno.TiRefreshTimer();
        velmo::bench::ratio(
                state,
                [&] {
                    for (std::int32_t id : relay.apply(a))
                        if (const TStanPojazdu *s = relay.store.StanPojazdu(id))
                            z.NowyStanPojazdu(id, *s);
                    for (int i = 0; i < 2; ++i) {
                        okno.TiRefreshTimer();
                        QApplication::processEvents();
                    }
                },
                [&] { benchmark::DoNotOptimize(base.apply(a).size()); });
    }
    OZarzadzanieSledzeniem = nullptr;
}
BENCHMARK(BM_SledzenieTabelaOdpowiedz)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
