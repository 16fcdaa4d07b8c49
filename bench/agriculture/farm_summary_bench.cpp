// The farm period summariser over a machine-season, each against a baseline in the same run:
// - the farm summary of six months of events against the shared summary engine over the same
//   bound list (BM_FarmSummarySeasonRatio, target within 3x), and the same per day of the
//   season (BM_FarmSummarySeasonDaysRatio): the report's way of calling it;
// - the implement periods of the season (virtual inputs and components) against one pass over
//   its events reading each event's time and flags (BM_FarmSummaryImplementPeriodsRatio, target
//   within 2x).
// The season is the first simulated farm machine's half-year from mid-March: its work days with
// implements on virtual inputs and RFID implements in the component slots, and its idle days.
#include "CpuRatio.h"
#include "agriculture/Qarn_EVObliczenia.h"
#include "core/Zdarzenie.h"
#include "events/ObliczPodsumowanie.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Z = TRekZdarzenie;

constexpr int kFarmSeasonDays = 183;

// The first farm machine of the simulated farms (its index in the fleet, its number among the
// machines).
struct FarmMachineBench
{
    fleetsim::FleetModel fleet{1, 4, true};
    int index = -1, machine = -1;
    FarmMachineBench()
    {
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            if (v.kind == fleetsim::VehicleKind::Farm) {
                index = v.index;
                machine = 0; // the machines are numbered from the first
                break;
            }
    }
};

const FarmMachineBench &farmMachine()
{
    static const FarmMachineBench m;
    return m;
}

std::vector<Z> &farmSeason()
{
    static std::vector<Z> events = [] {
        const FarmMachineBench &m = farmMachine();
        std::vector<fleetsim::EventRecord> ev;
        // mid-March to mid-September 2024: the working days of the season and its idle days
        const int first = fleetsim::FleetModel::kStartDay + 74;
        m.fleet.events(m.index, first, first + kFarmSeasonDays - fleetsim::kSecond / 2,
                       first + kFarmSeasonDays + 5, ev);
        std::vector<Z> out(ev.size());
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const auto b = fleetsim::encodeEventRecord(ev[i]);
            std::memcpy(out[i].bajty.data(), b.data(), b.size());
        }
        return out;
    }();
    return events;
}

// The machine's virtual inputs as the account holds them (its implements worked by an input),
// and the program-wide record that makes no line.
Qarn_EVObliczenia::ListaWejsc farmDefs()
{
    const FarmMachineBench &m = farmMachine();
    Qarn_EVObliczenia::ListaWejsc defs;
    for (const fleetsim::FarmImplement &im : m.fleet.farm()->implements()) {
        if (im.machine != m.machine || im.rfid)
            continue;
        defs.emplace_back();
        defs.back().XID = im.index + 1;
        defs.back().I_LI = im.inputs;
        defs.back().I_MA = fleetsim::kFarmInputMask;
    }
    defs.emplace_back();
    defs.back().I_KN = 1;
    return defs;
}

std::uint64_t farmOnePass(const std::vector<Z> &events)
{
    double t = 0;
    std::uint32_t f = 0;
    for (const Z &e : events) {
        t += e.Czas();
        f ^= e.Flagi1();
    }
    return std::uint64_t(t) ^ f;
}

// A fingerprint of implement periods: every field of each period and its summary's image, so
// that a change to the walk is seen to give the same periods (FNV-1a over the bytes).
struct FarmPeriodsFingerprint
{
    std::uint64_t h = 1469598103934665603ull;
    template<class T>
    void add(const T &v)
    {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes(b, sizeof(T));
    }
    void bytes(const void *p, std::size_t n)
    {
        const auto *c = static_cast<const unsigned char *>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ c[i]) * 1099511628211ull;
    }
    void text(const QString &s) { bytes(s.utf16(), std::size_t(s.size()) * 2); }
    void period(const TGRekKomponentRoln &p)
    {
        add(p.Id);
        text(p.Nazwa);
        add(p.Poczatek);
        add(p.Koniec);
        add(p.DystansGPS);
        add(p.Motogodziny);
        add(p.PierwszyIndeks);
        add(p.OstatniIndeks);
        add(p.IdKierowcy);
        add(p.Rodzaj);
        add(p.Numer);
        add(p.ZnacznikWejscia);
        add(p.Ruch);
        add(p.WejscieWirtualne.has_value());
        if (p.WejscieWirtualne) {
            add(p.WejscieWirtualne->XID);
            add(p.WejscieWirtualne->I_LI);
            add(p.WejscieWirtualne->I_MA);
            add(p.WejscieWirtualne->DATA);
            text(p.WejscieWirtualne->NAZWA);
        }
        add(bool(p.Podsumowanie));
        if (p.Podsumowanie) {
            bytes(p.Podsumowanie->obraz().data(), p.Podsumowanie->obraz().size());
            add(p.Podsumowanie->LinieWirt.size());
        }
    }
};

using velmo::bench::ratio;

void BM_FarmSummarySeasonRatio(benchmark::State &state)
{
    std::vector<Z> &events = farmSeason();
    const EVObliczenia::TObliczeniaZdarzen bound(events, EVObliczenia::TUstawieniaPojazdu{});
    const Qarn_EVObliczenia::ListaWejsc defs = farmDefs();
    const Qarn_EVObliczenia::ListaPrzyrzadow rows(2);
    const double from = events.front().Czas(), to = events.back().Czas();
    ratio(state,
          [&] {
              TGRekEV_PodsumowanieOgolne s;
              Qarn_EVObliczenia::PodsumowanieOkresu(&defs, &rows, bound, nullptr, {}, 14, 2, s, from, to);
              benchmark::DoNotOptimize(s.obraz().data());
          },
          [&] {
              TRekEV_PodsumowanieOgolne s;
              bound.PodsumowanieOkresu(from, to, {false, false, false, false, 14, 2}, s);
              benchmark::DoNotOptimize(s.obraz().data());
          });
    state.counters["events"] = double(events.size());
}
BENCHMARK(BM_FarmSummarySeasonRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_FarmSummarySeasonDaysRatio(benchmark::State &state)
{
    std::vector<Z> &events = farmSeason();
    const EVObliczenia::TObliczeniaZdarzen bound(events, EVObliczenia::TUstawieniaPojazdu{});
    const Qarn_EVObliczenia::ListaWejsc defs = farmDefs();
    const int firstDay = int(std::floor(events.front().Czas()));
    const int lastDay = int(std::floor(events.back().Czas()));
    ratio(state,
          [&] {
              TGRekEV_PodsumowanieOgolne s;
              for (int d = firstDay; d <= lastDay; ++d) {
                  Qarn_EVObliczenia::PodsumowanieOkresu(&defs, nullptr, bound, nullptr, {}, 14, 2, s, d,
                                                        d + 1 - 1e-9);
                  benchmark::DoNotOptimize(s.obraz().data());
              }
          },
          [&] {
              TRekEV_PodsumowanieOgolne s;
              for (int d = firstDay; d <= lastDay; ++d) {
                  bound.PodsumowanieOkresu(d, d + 1 - 1e-9, {false, false, false, false, 14, 2}, s);
                  benchmark::DoNotOptimize(s.obraz().data());
              }
          });
    state.counters["events"] = double(events.size());
}
BENCHMARK(BM_FarmSummarySeasonDaysRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

// The implement periods of the season with the given switches. Every period owns a summary of
// the shared record's size (7256 bytes), so the result's size is a counter of its own.
void farmPeriods(benchmark::State &state, bool virtualInputs, bool components)
{
    std::vector<Z> &events = farmSeason();
    const EVObliczenia::TObliczeniaZdarzen bound(events, EVObliczenia::TUstawieniaPojazdu{});
    const Qarn_EVObliczenia::ListaWejsc defs = farmDefs();
    const double from = events.front().Czas(), to = events.back().Czas();
    std::size_t periods = 0;
    ratio(state,
          [&] {
              Qarn_EVObliczenia::ListaOkresow result;
              Qarn_EVObliczenia::OkresyPrzyrzadow(virtualInputs, components, defs, nullptr, false, 14,
                                                  from, to, bound, result);
              periods = result.size();
              benchmark::DoNotOptimize(result.data());
          },
          [&] { benchmark::DoNotOptimize(farmOnePass(events)); });
    // the periods once more outside the timing, for the fingerprint in the label
    Qarn_EVObliczenia::ListaOkresow result;
    const auto [a, b] = Qarn_EVObliczenia::OkresyPrzyrzadow(virtualInputs, components, defs, nullptr,
                                                            false, 14, from, to, bound, result);
    FarmPeriodsFingerprint fp;
    fp.add(a);
    fp.add(b);
    for (const TGRekKomponentRoln &p : result)
        fp.period(p);
    char label[32];
    std::snprintf(label, sizeof label, "%016llx", static_cast<unsigned long long>(fp.h));
    state.SetLabel(label);
    state.counters["events"] = double(events.size());
    state.counters["periods"] = double(periods);
    state.counters["result_MB"] = double(periods) * sizeof(TGRekEV_PodsumowanieOgolne) / 1e6;
}

void BM_FarmSummaryImplementPeriodsRatio(benchmark::State &state)
{
    farmPeriods(state, true, true);
}
BENCHMARK(BM_FarmSummaryImplementPeriodsRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

// Only the component periods (the trailer's): few periods over the same events, so the figure
// is the walk's own cost rather than the result's memory.
void BM_FarmSummaryImplementPeriodsComponentsRatio(benchmark::State &state)
{
    farmPeriods(state, false, true);
}
BENCHMARK(BM_FarmSummaryImplementPeriodsComponentsRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
