// The working-time report from card files: "Wyznacz" over a truck driver's 52 weekly card files
// covering a year, from bytes already fetched (each file read from memory, the days gathered once
// per date, the rules' analysis, the four tables) and the day charts' series model (the changes
// and the points of every day), against loading the same 52 files with the reader alone.
#include "CpuRatio.h"

#include "tacho/DDDFileLister.h"
#include "tacho/RaportCzasuPracy_ddd.h"
#include "tacho/WykresyCzP_DDD.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_types.h"

#include "fleetsim/CardHistory.h"
#include "fleetsim/Simulation.h"

#include <benchmark/benchmark.h>

#include <QHash>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPliki = 52;

struct Rok
{
    TDDDFileLister lista; // every truck driver's card files of the fleet, as the server lists them
    QString kierowca;
    TDateTime od = 0, do_ = 0;
    std::vector<QByteArray> nazwy;       // the driver's 52 files, oldest first
    QHash<QByteArray, QByteArray> bajty; // their bytes by name
    std::vector<QByteArray> bajtyWKolei; // the same bytes in file order (the baseline)
    qint64 rozmiar = 0;

    Rok()
    {
        fleetsim::FleetModel fleet(7, 30);
        // the downloads of a little over a year from the fleet's start
        const double teraz = fleetsim::FleetModel::kStartDay + 400.5;
        std::vector<int> pojazdy;
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            pojazdy.push_back(v.index);
        QList<QByteArray> wszystkie;
        for (const fleetsim::CardHistoryFile &f :
             fleetsim::cardHistory(fleet, pojazdy, teraz, fleetsim::CardSwitches{}))
            wszystkie.push_back(QByteArray::fromStdString(f.name));
        lista.SetFileNames(wszystkie);

        int vi = -1;
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck) {
                vi = v.index;
                break;
            }
        const std::vector<fleetsim::CardHistoryFile> pliki
                = fleetsim::driverCardHistory(fleet, vi, 0, teraz);
        if (vi < 0 || pliki.size() < std::size_t(kPliki))
            std::abort();
        TDDDFileRecord r;
        if (!TDDDFileLister::ParseFileName(QByteArray::fromStdString(pliki.front().name), r))
            std::abort();
        kierowca = r.DriverName;
        // file k (downloaded on day D + 7k) holds the 28 days before its download: the period
        // from the week before the first download to the day before the 52nd takes 364 days and
        // selects exactly the 52 files
        od = pliki.front().downloadDay - fleetsim::kCardHistoryInterval;
        do_ = pliki[kPliki - 1].downloadDay - 1 + 86399.0 / 86400;
        for (int i = 0; i < kPliki; ++i) {
            const fleetsim::CardHistoryFile &f = pliki[std::size_t(i)];
            const QByteArray nazwa = QByteArray::fromStdString(f.name);
            const QByteArray b = QByteArray::fromStdString(fleetsim::cardHistoryBytes(fleet, f));
            nazwy.push_back(nazwa);
            bajty.insert(nazwa, b);
            bajtyWKolei.push_back(b);
            rozmiar += b.size();
        }
    }
};

const Rok &rok()
{
    static const Rok r;
    return r;
}

void BM_RaportCzpDdd_WyznaczOverAYearOfWeeklyCardFiles(benchmark::State &state)
{
    const Rok &r = rok();
    TRaportCzasuPracyDDDLogika raport;
    int komunikaty = 0;
    raport.UstawKomunikaty([&](const TKomunikatCzP_DDD &) { ++komunikaty; });
    raport.UstawPobieranie([&r](const QByteArray &plik, QByteArray &dane) {
        const auto it = r.bajty.constFind(plik);
        if (it == r.bajty.cend())
            return 404;
        dane = *it;
        return 200;
    });
    TKoloryCzP_DDD kolory;
    kolory.Biezace = TKoloryCzP_DDD::Domyslne();
    const WykresyCzP_DDD::TLegenda legenda = WykresyCzP_DDD::Legenda(kolory);

    TRaportCzasuPracyDDDLogika::Wynik wynik{};
    std::size_t punkty = 0;
    velmo::bench::ratio(
            state,
            [&] {
                wynik = raport.Wyznacz(r.lista, r.kierowca, r.od, r.do_);
                punkty = 0;
                for (const TCardActivityDailyRecord *d : raport.Dni()) {
                    const std::vector<WykresyCzP_DDD::TPunkt> p
                            = WykresyCzP_DDD::PunktyDnia(WykresyCzP_DDD::Zmiany(*d), legenda);
                    punkty += p.size();
                    benchmark::DoNotOptimize(p.data());
                }
            },
            [&] {
                for (const QByteArray &b : r.bajtyWKolei) {
                    TDDDReader czytnik;
                    if (!czytnik.LoadFromBytes(b))
                        std::abort();
                    benchmark::DoNotOptimize(czytnik.Count());
                }
            });
    if (wynik != TRaportCzasuPracyDDDLogika::Wynik::Policzony || komunikaty != 0
        || raport.Dni().size() != 364u) {
        state.SkipWithError("the year's report was not worked out from all its days");
        return;
    }
    state.counters["files"] = kPliki;
    state.counters["files_kB"] = double(r.rozmiar) / 1024;
    state.counters["days"] = double(raport.Dni().size());
    state.counters["details"] = double(raport.Szczegoly().size());
    state.counters["violations"] = double(raport.Wykroczenia().size());
    state.counters["limit_rows"] = double(raport.PodsumowaniaLimitow().size());
    state.counters["chart_points"] = double(punkty);
}
BENCHMARK(BM_RaportCzpDdd_WyznaczOverAYearOfWeeklyCardFiles)->Unit(benchmark::kMillisecond);

} // namespace
