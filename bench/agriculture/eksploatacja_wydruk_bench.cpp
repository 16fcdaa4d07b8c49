// The machine-operation report's outputs against the work they cannot avoid, each in one run:
// the CSV of a season's "Dzienne" (210 days) against producing the same cell texts alone; the
// print preparation of a season's "Obszary" (500 stays: the rows into the list, the composition,
// the printed items) against producing their cell texts alone; the location completion of 10,000
// rows through the local address store against the store's lookups alone.
#include "Application.h"
#include "CpuRatio.h"
#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoEksport.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoLokalizacje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoTeksty.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWydruk.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/Roads.h"
#include "maps/CacheGeo.h"
#include "reporting/ui/output/ReportGridView.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace D = EV_ROgol_Dzienne;
namespace T = Qarn_ROgRol_Teksty;

// Builds `dni` consecutive day rows whose figures depend on the index alone, so each call gives
// the same list. For d = 8 the day is 46014, work starts at 46014.31 and stops at 46014.61. The
// latest start is 0.36 into a day, so the stop stays inside the same day.
D::ListaDni ekWydrukSezon(int dni)
{
    D::ListaDni out;
    for (int d = 0; d < dni; ++d) {
        auto r = std::make_unique<D::TRekPodsDzien>();
        r->Rodzaj = D::Dzien;
        r->NumerDnia = 46006 + d;
        r->PracaStart = r->NumerDnia + 0.3 + (d % 7) * 0.01;
        r->PracaStop = r->PracaStart + 0.3;
        r->Dyspozycyjnosc = 0.3;
        TGRekEV_PodsumowanieOgolne s;
        Qarn_EVObliczenia::ZerujPodsumowanie(s);
        s.UstawDystans(20000 + d * 37);
        s.UstawZuzyciePoziom(30 + d % 11);
        s.UstawSrednieZuzyciePoziom(12.5);
        r->Podsumowanie = s;
        out.push_back(std::move(r));
    }
    return out;
}

void BM_Eksploatacja_CsvDziennychSezonu(benchmark::State &state)
{
    const D::ListaDni dni = ekWydrukSezon(210);
    // One context serves the row callback and the unit switch below. Both lambdas hold it by
    // reference, so a change of `BezJednostek` made through the switch is seen by the next row
    // produced. A copy in either lambda would break that link.
    T::TKontekst k;
    k.T14 = true;
    k.Cena = 650;
    Qarn_ROgRol_Eksport::TZrodloCsv z;
    z.Pojazd = QStringLiteral("Ciągnik 1");
    z.Dzienne.Kolumny = T::kTekstyDzienne;
    for (int c = 0; c < T::kTekstyDzienne; ++c)
        z.Dzienne.Pasma << QStringLiteral("Kolumna %1").arg(c);
    z.Dzienne.Wiersz = [&](int i, QStringList &t) {
        T::TWiersz w;
        // False means there is no row `i`: `t` is left as it was and the false is passed on. The
        // baseline loop below ends on the same result.
        if (!T::WierszDzienny(dni, i, k, w))
            return false;
        t = w.Teksty;
        return true;
    };
    z.PrzelacznikJednostek = [&k](bool b) { k.BezJednostek = b; };
    velmo::bench::ratio(
            state,
            [&] {
                benchmark::DoNotOptimize(Qarn_ROgRol_Eksport::TekstPliku(
                        Qarn_ROgRol_Eksport::LinieCsv(Qarn_ROgRol_Eksport::Strona::Dzienne, z)));
            },
            [&] {
                // The baseline works on its own copy with units off, so its texts do not depend on
                // the state in which the measured side left `k.BezJednostek`.
                T::TKontekst bez = k;
                bez.BezJednostek = true;
                T::TWiersz w;
                for (int i = 0; T::WierszDzienny(dni, i, bez, w); ++i)
                    benchmark::DoNotOptimize(w.Teksty);
            });
}
BENCHMARK(BM_Eksploatacja_CsvDziennychSezonu)->Unit(benchmark::kMillisecond);

// The cell texts of 500 stays of the fields page: each field's header, then its visits.
std::vector<TRekWierszaListy> ekWydrukPobyty()
{
    // Ten visits make one field, so 500 rows give 50 fields, and only the first row of a field
    // carries its name. Row 23 has an empty name, visit number 4, the time 46006 + 8.51 and a
    // duration of 0.07 + 0.10 = 0.17. The fifth text is left empty.
    std::vector<TRekWierszaListy> out;
    for (int i = 0; i < 500; ++i) {
        TRekWierszaListy r;
        const double czas = 46006 + i * 0.37;
        r.Teksty << (i % 10 == 0 ? QStringLiteral("Pole %1").arg(i / 10) : QString())
                 << QString::number(i % 10 + 1)
                 << velmo::fromCp1250(Robocze::DataCzasTekst(czas))
                 << velmo::fromCp1250(Robocze::CzasTrwaniaTekst(0.07 + (i % 13) * 0.01))
                 << QString();
        out.push_back(std::move(r));
    }
    return out;
}

void BM_Eksploatacja_WydrukObszarowSezonu(benchmark::State &state)
{
    // This must come before the window is constructed. On false the helper has already marked the
    // run as skipped, so returning is enough.
    if (!velmo::bench::application(state, true))
        return;
    TOQarn_EV_RaportOgRolnictwo okno;
    okno.resize(1200, 700);
    using L = TOQarn_EV_RaportOgRolnictwo;
    Qarn_ROgRol_Wydruk::TZrodloWydruku z;
    z.StronaRaportu = Qarn_ROgRol_Wydruk::Strona::Obszary;
    z.Listy = {okno.Siatka(L::ObszaryLista)};
    z.Pojazd = QStringLiteral("Ciągnik 1");
    std::size_t elementy = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // The rows are produced anew inside the measured side, the same work as the whole
                // baseline. The ratio therefore starts from about 1, and what lies above it is the
                // list, the composition and the printed items.
                okno.Model(L::ObszaryLista)->setRows(ekWydrukPobyty());
                auto d = Qarn_ROgRol_Wydruk::Przygotuj(z);
                // A preparation that gives nothing counts as 0 items, so the `items` counter shows
                // whether anything was really composed. It holds the last iteration's figure, not
                // a sum.
                elementy = d ? d->W.PrzygotujElementy(false, 700).size() : 0;
            },
            [&] { benchmark::DoNotOptimize(ekWydrukPobyty()); });
    state.counters["items"] = double(elementy);
}
BENCHMARK(BM_Eksploatacja_WydrukObszarowSezonu)->Unit(benchmark::kMillisecond);

constexpr double kEkW = 19.0, kEkS = 51.5, kEkE = 20.0, kEkN = 52.1;
constexpr std::size_t kEkWiersze = 10000;

void BM_Eksploatacja_LokalizacjeZMagazynu(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/CacheGeo/");
    std::string error;
    fleetsim::writeAddressPackage(folder.toStdString(), {kEkW, kEkS, kEkE, kEkN}, nullptr, &error);
    std::vector<Qarn_ROgRol_Lokalizacje::TPozycja> wiersze;
    const auto &net = fleetsim::RoadNetwork::instance();
    for (const auto &e : net.edges())
        for (double s = 0; s < e.length() && wiersze.size() < kEkWiersze; s += 53) {
            const fleetsim::GeoPoint p = e.at(s);
            // Only positions strictly inside the box written to the package are kept. Rows are a
            // 1440th of a day apart, so row 1440 falls on 46007. Latitude goes before longitude
            // here, while the store's lookup takes longitude first.
            if (p.lon > kEkW && p.lon < kEkE && p.lat > kEkS && p.lat < kEkN)
                wiersze.push_back({46006 + double(wiersze.size()) / 1440.0, p.lat, p.lon, 1});
        }
    if (wiersze.size() < kEkWiersze) {
        state.SkipWithError("the package's box holds too few road positions");
        return;
    }
    // Declared after the temporary folder, so the store is destroyed before the folder is removed.
    // The lookup lambda keeps a reference to it, and both sides of the ratio use this one warmed
    // store.
    TOCacheGeo magazyn(folder);
    Qarn_ROgRol_Lokalizacje::TZrodla zrodla;
    zrodla.Lokalny = [&magazyn](double dl, double sz) {
        return magazyn.AdresZWspolrzednych(dl, sz);
    };
    const std::atomic<bool> stop{false};
    // warm: the first lookups load the relation lists and the cells
    for (const auto &w : wiersze)
        benchmark::DoNotOptimize(magazyn.AdresZWspolrzednych(w.Dlugosc, w.Szerokosc));
    std::size_t znalezione = 0;
    velmo::bench::ratio(
            state,
            [&] {
                const auto t = Qarn_ROgRol_Lokalizacje::UzupelnijLokalizacje(wiersze, zrodla, true,
                                                                              stop);
                // Reset in every iteration, so `found` is the count of one completion instead of a
                // total. A missing result and an empty address both count as not found.
                znalezione = 0;
                for (const auto &x : t)
                    znalezione += x && !x->isEmpty();
            },
            [&] {
                for (const auto &w : wiersze)
                    benchmark::DoNotOptimize(magazyn.AdresZWspolrzednych(w.Dlugosc, w.Szerokosc));
            });
    state.counters["found"] = double(znalezione);
}
BENCHMARK(BM_Eksploatacja_LokalizacjeZMagazynu)->Unit(benchmark::kMillisecond);

} // namespace
