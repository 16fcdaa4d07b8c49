// The machine-operation report over the first simulated farm machine, each against a baseline in
// the same run ("ratio" is the counter to watch):
// - the whole run of a month from a warm day cache (reading with the farm passes, the report rows,
//   the rows of the period, the daily, sums, field-visit, period and messenger pages, the
//   driver's page and the texts of the five pages) against reading its day files alone
//   (BM_EksploatacjaMaszynMiesiacRatio, target within 4x);
// - the report rows of a machine-season against one pass over its events reading every field of
//   each event that a row takes or its kinds are told by (BM_EksploatacjaMaszynWierszeSezonuRatio,
//   target within 2x: the closing searches are linear).
#include "CpuRatio.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoKierowca.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoTeksty.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "events/ObliczPodsumowanie.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

using Z = TRekZdarzenie;

// Both spans start on the same first day in emBenchZdarzenia, so the month's events come from the
// opening weeks of the season.
constexpr int kEmBenchDniSezonu = 183;
constexpr int kEmBenchDniMiesiaca = 31;

// Takes the first vehicle of kind Farm in the fleet's own order and stops there. index goes to the
// simulator's calls, while sn names the day files and is what they are read back by. With no such
// vehicle, index stays -1 and sn 0.
struct EmBenchMaszyna
{
    fleetsim::FleetModel fleet{1, 4, true};
    int index = -1;
    std::int32_t sn = 0;
    EmBenchMaszyna()
    {
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            if (v.kind == fleetsim::VehicleKind::Farm) {
                index = v.index;
                sn = v.sn;
                break;
            }
    }
};

const EmBenchMaszyna &emBenchMaszyna()
{
    // Built on first use and then shared, so the events, the file names and the reading refer to
    // one machine.
    static const EmBenchMaszyna m;
    return m;
}

// The machine's events from mid-March over `dni` days.
std::vector<Z> emBenchZdarzenia(int dni)
{
    const EmBenchMaszyna &m = emBenchMaszyna();
    std::vector<fleetsim::EventRecord> ev;
    // emBenchCache works out the same first day for its file loop; the two expressions have to
    // change together, or files would be written for days without generated events.
    const int first = fleetsim::FleetModel::kStartDay + 74;
    // The range stops half a second before the midnight that ends the last day, so an event
    // stamped exactly on that midnight belongs to the next day and stays out.
    m.fleet.events(m.index, first, first + dni - fleetsim::kSecond / 2, first + dni + 5, ev);
    std::vector<Z> out(ev.size());
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const auto b = fleetsim::encodeEventRecord(ev[i]);
        // The record is copied as raw bytes in its encoded form. The length comes from the encoded
        // side, so bajty has to be at least that long.
        std::memcpy(out[i].bajty.data(), b.data(), b.size());
    }
    return out;
}

const std::vector<Z> &emBenchSezon()
{
    // The first call pays for the simulation. The season benchmark makes that call before its
    // ratio starts, which keeps the cost out of the figures.
    static const std::vector<Z> z = emBenchZdarzenia(kEmBenchDniSezonu);
    return z;
}

// A month of the machine in day files of a cache folder, with two days on each side.
struct EmBenchCache
{
    // Removes the folder with its files when destroyed. As part of the static in emBenchCache it
    // lasts until the program ends, so the files stay in place for each iteration.
    QTemporaryDir dir;
    QString folder;
    // First and last day of the reported month, both inclusive. They are not the limits of the
    // files, which reach two days further on either side.
    std::int64_t pierwszy = 0, ostatni = 0;
};

const EmBenchCache &emBenchCache()
{
    static const EmBenchCache c = [] {
        EmBenchCache out;
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        const std::vector<Z> z = emBenchZdarzenia(kEmBenchDniMiesiaca + 4);
        std::map<std::int64_t, std::vector<Z>> dni;
        // The whole part of an event's time is its day number: a time of d0 + 1.25 goes to day d0
        // + 1. Appending keeps the events of a day in the order they were generated.
        for (const Z &r : z)
            dni[std::int64_t(std::floor(r.Czas()))].push_back(r);
        const std::int64_t d0 = fleetsim::FleetModel::kStartDay + 74;
        // Goes over the calendar days and not over the map's keys, so a day without events is not
        // skipped: dni[d] creates an empty list and it is passed on with size 0.
        for (std::int64_t d = d0; d < d0 + kEmBenchDniMiesiaca + 4; ++d) {
            const std::vector<Z> &w = dni[d];
            EV_Odczyt::ZapiszPlikDnia(out.folder
                                              + EV_Odczyt::NazwaPlikuDnia(emBenchMaszyna().sn, d),
                                      w.data(), w.size());
        }
        out.pierwszy = d0 + 2;
        // The -1 makes the last day inclusive. With 31 days the month is d0 + 2 to d0 + 32, and
        // the files cover d0 to d0 + 34, which leaves d0 + 33 and d0 + 34 as the two days after
        // it.
        out.ostatni = d0 + 2 + kEmBenchDniMiesiaca - 1;
        return out;
    }();
    return c;
}

velmo::FarmReportOptions emBenchOpcje()
{
    velmo::FarmReportOptions o;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o.Rekord);
    return o;
}

// The report's passes of one run over the month, as the window runs them.
struct EmBenchRaport
{
    // The options, the reader and the result lists are members, so they outlive a run and the next
    // run works on the same objects. The benchmark also takes its row and day counts from them
    // after the timing.
    velmo::FarmReportOptions opcje = emBenchOpcje();
    TOEV_Odczyt odczyt;
    Qarn_ROgRol_Odczyt::TStanyOdczytuPojazdow stany;
    TWierszeSzczegolow wiersze;
    EV_ROgol_Dzienne::ListaDni dni;
    EV_ROgol_Sumy::ListaGrup sumy;
    Qarn_ROgRol_Strony::ListaPobytow pobyty;
    EV_ROgol_Komunikaty::ListaStanow komunikaty;
    TGRekEV_PodsumowanieOgolne podsumowanie;
    Qarn_EVObliczenia::ListaPodsumowan okresy;
    QStringList linie;
    // run() adds no entries to this list, to przyrzady or to faktury; it only passes their
    // addresses to the passes.
    Qarn_EVObliczenia::ListaWejsc wejscia;
    Qarn_EVObliczenia::ListaPrzyrzadow przyrzady;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;

    explicit EmBenchRaport(const EmBenchCache &c) { odczyt.ustawFolder(c.folder); }

    // Returns a total drawn from the texts, the visible rows and the field visits, so the caller
    // has one value that depends on the results and can be kept from being optimised away.
    std::size_t run(const EmBenchCache &c)
    {
        const TRekOpcjeRolnictwo &o = opcje.Rekord;
        const std::int32_t sn = emBenchMaszyna().sn;
        // The period runs from midnight of the first day to 23:59:59 of the last, since 86399 /
        // 86400 is a day less one second.
        const TDateTime od = double(c.pierwszy), doKonca = double(c.ostatni) + 86399.0 / 86400;
        Qarn_ROgRol_Odczyt::TParametryOdczytu par;
        par.IdPojazdu = 1;
        par.Od = od;
        par.Do = doKonca;
        // Answers with the machine's number whatever id is asked for, so the id 1 used in this run
        // need not match the fleet's own id.
        par.SNPojazdu = [sn](std::int32_t) {
            return sn;
        };
        // Special days are not marked in this run: the callback is there to be called but leaves
        // the events as they are.
        par.OznaczDniSpecjalne = [](std::int32_t, Qarn_ROgRol_Odczyt::ListaZdarzen &) {
        };
        Qarn_ROgRol_Odczyt::WczytajZdarzenia(odczyt, stany, opcje, par);
        // A reference to the reader's own list, not a copy. The reading has to come first, because
        // the rows, the calculations and the page steps below all start from these events.
        std::vector<Z> &z = odczyt.Zdarzenia;
        Qarn_ROgRol_Wiersze::TKontekst ctx;
        ctx.Opcje = &o;
        ctx.IdPojazdu = 1;
        ctx.SN = sn;
        Qarn_ROgRol_Wiersze::ZbudujListeSzczegolow(wiersze, z, ctx);
        // The rows are built from the whole reading, extra days included, and only then narrowed
        // to the period. Here and in the later calls the end is passed before the start; both have
        // the same type, so the compiler would not notice a swap.
        Qarn_ROgRol_Wiersze::SzczegolyWOkresie(wiersze, doKonca, od);
        int pierwszy = -1, ostatni = -1;
        Qarn_ROgRol_Strony::WyznaczZakresWierszy(wiersze.Widoczne, doKonca, od, pierwszy, ostatni);

        const EVObliczenia::TObliczeniaZdarzen bound(z, EVObliczenia::TUstawieniaPojazdu{});
        Qarn_ROgRol_Strony::TUstawieniaPodsumowan u;
        u.Wejscia = &wejscia;
        u.Przyrzady = &przyrzady;
        u.Przelaczniki = Qarn_ROgRol_Strony::PrzelacznikiZOpcji(o);
        u.TP1 = 14;
        u.Zrodlo = o.zrodloLicznika();
        // One calculator serves the sums, the daily and the messenger steps, so those pages work
        // with the same settings and counter source.
        const auto oblicz = Qarn_ROgRol_Strony::Oblicznik(bound, u);
        Qarn_ROgRol_Kierowca::TWynikOkresu wynik;
        // Assigning a step runs nothing; the steps are handed to PrzeliczStrony further down. They
        // capture locals of this function by reference, so they must not be kept after run()
        // returns.
        Qarn_ROgRol_Strony::TKrokiStron kroki;
        kroki.Pobyty = [&] {
            Qarn_ROgRol_Strony::TParametryPobytow p;
            // Uses the counter function of the detail rows with the same options, so visits and
            // rows read an event's counter in the same way.
            p.Licznik = [&o](const Z &r) {
                return Qarn_ROgRol_Wiersze::LicznikZdarzenia(r, o);
            };
            p.SN = sn;
            Qarn_ROgRol_Strony::WyznaczPobytyWObszarach(z, doKonca, od, p, pobyty);
        };
        kroki.Okresy = [&] {
            // This step is given podsumowanie and okresy to fill, which the driver's page and the
            // period texts read later.
            Qarn_ROgRol_Kierowca::TParametryOkresu p;
            p.Faktury = &faktury;
            wynik = Qarn_ROgRol_Kierowca::PodsumujOkres(bound, u, p, podsumowanie, okresy, doKonca,
                                                        od);
        };
        kroki.Sumy = [&] {
            EV_ROgol_Sumy::TGrupowanie g;
            // Sums are grouped by area; the other grouping fields keep their defaults.
            g.Obszary = true;
            Qarn_ROgRol_Strony::WyznaczSumy(z, doKonca, od, g, oblicz, {}, sumy);
        };
        kroki.Dzienne = [&] {
            Qarn_ROgRol_Strony::WyznaczDzienne(z, doKonca, od, oblicz, dni);
        };
        kroki.Komunikator = [&] {
            Qarn_ROgRol_Kierowca::PodsumowanieKomunikatora(
                    z, doKonca, od, [](std::int32_t) { return QString(); }, oblicz, komunikaty);
        };
        Qarn_ROgRol_Strony::PrzeliczStrony(
                pierwszy, ostatni, int(wiersze.Widoczne.size()), kroki, [] { return false; },
                [] {});
        Qarn_ROgRol_Kierowca::TDaneKierowcy d;
        d.NazwaPojazdu = QStringLiteral("Ciągnik");
        d.Od = od;
        d.Do = doKonca;
        d.Podsumowanie = &podsumowanie;
        d.Okresy = &okresy;
        d.Faktury = &faktury;
        d.Wiersze = &wiersze;
        d.Zdarzenia = &z;
        Qarn_ROgRol_Kierowca::LinieDlaKierowcy(d, o, linie);

        // the texts of the five pages, as the window fills its lists
        Qarn_ROgRol_Teksty::TKontekst k;
        k.T14 = true;
        std::size_t n = 0;
        Qarn_ROgRol_Teksty::TWiersz w;
        // Each of these loops has no count of its own and ends when the row function returns false
        // for an index. w is reused from row to row, and only the number of its texts is added up.
        for (int i = 0; Qarn_ROgRol_Teksty::WierszDzienny(dni, i, k, w); ++i)
            n += std::size_t(w.Teksty.size());
        for (int i = 0; Qarn_ROgRol_Teksty::WierszOkresowy(okresy, podsumowanie, i, k, w); ++i)
            n += std::size_t(w.Teksty.size());
        for (int i = 0; Qarn_ROgRol_Teksty::WierszSumy(sumy, i, k, w); ++i)
            n += std::size_t(w.Teksty.size());
        QString styl;
        for (int i = 0; Qarn_ROgRol_Teksty::WierszDlaKierowcy(linie, i, w, styl); ++i)
            n += std::size_t(w.Teksty.size());
        for (int i = 0; Qarn_ROgRol_Teksty::WierszKomunikatora(komunikaty, i, k, w); ++i)
            n += std::size_t(w.Teksty.size());
        // Detail rows and field visits are counted without making texts for them here.
        return n + wiersze.Widoczne.size() + pobyty.size();
    }
};

// Reads the month with two days on each side, which is exactly the span of the files written by
// emBenchCache.
std::size_t emBenchOdczytPlikow(const EmBenchCache &c, TOEV_Odczyt &odczyt)
{
    odczyt.WczytajZCache(emBenchMaszyna().sn, c.pierwszy - 2, c.ostatni + 2);
    return odczyt.Zdarzenia.size();
}

void BM_EksploatacjaMaszynMiesiacRatio(benchmark::State &state)
{
    const EmBenchCache &c = emBenchCache();
    EmBenchRaport r(c);
    // The baseline has its own reader, so its list stays apart from the one the report's passes
    // work on.
    TOEV_Odczyt baza;
    baza.ustawFolder(c.folder);
    // one pass of each side first: the first allocations and the file cache warm
    r.run(c);
    emBenchOdczytPlikow(c, baza);
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(r.run(c)); },
            [&] { benchmark::DoNotOptimize(emBenchOdczytPlikow(c, baza)); });
    state.counters["events"] = double(baza.Zdarzenia.size());
    state.counters["rows"] = double(r.wiersze.Widoczne.size());
    state.counters["days"] = double(r.dni.size());
}
// The fixed count keeps the number of runs the same from one machine to another, instead of
// letting the library choose it by elapsed time.
BENCHMARK(BM_EksploatacjaMaszynMiesiacRatio)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_EksploatacjaMaszynWierszeSezonuRatio(benchmark::State &state)
{
    const std::vector<Z> &z = emBenchSezon();
    const velmo::FarmReportOptions opcje = emBenchOpcje();
    Qarn_ROgRol_Wiersze::TKontekst ctx;
    // ctx keeps a pointer into opcje, so opcje has to live as long as the rows are being built.
    ctx.Opcje = &opcje.Rekord;
    ctx.IdPojazdu = 1;
    ctx.SN = emBenchMaszyna().sn;
    TWierszeSzczegolow wiersze;
    velmo::bench::ratio(
            state,
            [&] {
                // Only the building is timed, with no narrowing to a period, so the counts are
                // taken from the whole list and not from the visible rows.
                Qarn_ROgRol_Wiersze::ZbudujListeSzczegolow(wiersze, z, ctx);
                benchmark::DoNotOptimize(wiersze.liczba());
            },
            [&] {
                // every event once with its fields: the ones a row takes from its event and the
                // ones the row kinds are told by
                double t = 0;
                // The sums mean nothing in themselves. Fractional and whole-number fields go into
                // separate totals, and both totals are handed to DoNotOptimize so that the reads
                // cannot be dropped.
                std::int64_t s = 0;
                for (const Z &r : z) {
                    t += r.Czas() + r.Dlugosc() + r.Szerokosc() + r.Paliwo() + r.ZmianaPaliwa()
                         + r.NapiecieVM() + r.NapiecieVR();
                    s += std::int64_t(r.Flagi1() ^ r.Flagi2() ^ r.Flagi3()) + r.SU() + r.Wejscia()
                         + r.Wyjscia() + r.Predkosc() + r.SkokLicznika() + r.SkokLicznikaPaliwa()
                         + r.LicznikPaliwa() + r.Obroty() + r.Temperatura1() + r.Temperatura2()
                         + r.Temperatura3() + r.Temperatura4() + r.Temperatura5()
                         + r.Temperatura6() + r.Licznik1() + r.Licznik2() + r.Licznik3()
                         + r.KodZdarzenia() + r.IdSpecjalny() + r.IdKorytarza()
                         + r.DystansNaMagnesie() + r.CzasNaMagnesie() + r.PrzyrostLicznika(1)
                         + r.PrzyrostLicznika(2) + r.PrzyrostLicznika(3) + r.PrzeciazenieA()
                         + r.PrzeciazenieB() + r.KlasyPrzeciazen() + r.Motogodziny() + r.CKR()
                         + r.PrzedzialPredkosci() + r.TankowanieAdBlue();
                    // These accessors are numbered from 1: four areas with their ids, then six
                    // components.
                    for (int k = 1; k <= 4; ++k)
                        s += r.Obszar(k) + r.Id(k);
                    for (int k = 1; k <= 6; ++k)
                        s += r.Komponent(k);
                }
                benchmark::DoNotOptimize(t);
                benchmark::DoNotOptimize(s);
            });
    state.counters["events"] = double(z.size());
    state.counters["rows"] = double(wiersze.liczba());
}
BENCHMARK(BM_EksploatacjaMaszynWierszeSezonuRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
