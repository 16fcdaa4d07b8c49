// The components preview's refresh of 10,000 components from 10,000 states (lookup by kind,
// code and group, the state copied, the place cut) against the 10,000 lookups alone.
#include "CpuRatio.h"

#include "core/PoleLE.h"

#include "fleet/KomponentyLogika.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Writes a components table to a temporary folder, loads it into the preview, builds one matching
// state per loaded entry, then times refresh and bare lookups side by side over those same states.
constexpr int kKompBenchN = 10000;

void BM_KomponentyPodglad_Odswiez(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    {
        TOBXML_Komponenty t(nullptr, folder);
        for (int i = 0; i < kKompBenchN; ++i) {
            auto r = t.NowyRekord();
            // 7919 shares no factor with 10000, so the names are all different but out of order: i
            // = 1 gives 07919, i = 2 gives 05838.
            r->NAZWA = QStringLiteral("Komponent %1")
                               .arg((i * 7919) % kKompBenchN, 5, 10, QChar(u'0'));
            r->XID = i + 1;
            r->I_RD = i % 3;
            // The unsigned product wraps without overflow, and an odd multiplier keeps the low 24
            // bits distinct for every i here.
            r->I_ID = (i * 2654435761u) & 0xFFFFFF;
            r->I_GR = 4;
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        t.ZapiszZIndeksem();
    }
    TKomponentyPodgladLogika p(folder);
    // Must run before the states are built, since they take kind, code and group from the loaded
    // entries.
    p.OdswiezZBazy();
    std::vector<std::array<std::uint8_t, 48>> states;
    states.reserve(kKompBenchN);
    for (const auto &e : p.Wpisy)
        states.push_back(StanKomponentu::Zbuduj(e->Komponent.I_RD, e->Komponent.I_ID,
                                                e->Komponent.I_GR, 101, 46000.0, 19.45, 51.76));
    double time = 46000.0;
    p.Stany = [&](std::vector<std::array<std::uint8_t, 48>> &out) {
        // every state newer than the last refresh: each entry is copied and its place set
        time += 0.001;
        for (auto &s : states)
            velmo::le::zapisz(s.data() + 24, time);
        out = states;
    };
    const QString place = QStringLiteral("Polska, łódzkie, Łódź, Łódź, Aleja Włókniarzy");
    // A fixed answer whatever the position, so no geocoding enters the timing.
    p.Miejsce = [&](double, double) {
        return place;
    };
    std::size_t found = 0;
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(p.OdswiezStany()); },
            [&] {
                // Copied because the refresh side also receives its states as a copy.
                std::vector<std::array<std::uint8_t, 48>> copy = states;
                for (const auto &s : copy)
                    found += p.Szukaj(s[0], StanKomponentu::Kod(s), StanKomponentu::Grupa(s))
                             != nullptr;
                benchmark::DoNotOptimize(found);
            });
}
BENCHMARK(BM_KomponentyPodglad_Odswiez)->Unit(benchmark::kMillisecond);

} // namespace
