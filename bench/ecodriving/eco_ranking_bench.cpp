// The eco-driving report's callback for 500 vehicles over one month of cached daily sums (the
// joining, the eco-driving pass, scoring, ranking, the trip-class lists and the row-list lines)
// against joining the same cached sums alone, both in the same iteration (ratio counter of
// BM_EcoCallbackRatio; the target is a ratio within 3).
#include "CpuRatio.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/EV_Odczyt.h"
#include "server/ZrodloPojazdow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// FlotaEco sets up a complete environment in a temporary directory: the vehicle source, the name
// cache and one file of sums per vehicle and day. It then selects all the vehicles, rebuilds the
// rows and requests the period, which leaves dane ready for the callback. The benchmark constructs
// this once, untimed, and runs PoPobraniuSum and WczytajSumy on the same object in turn. The
// vehicle source is global to the process, so the destructor takes it out again.
constexpr int kPojazdyEco = 500;
// One minute as a fraction of a day, the unit of TDateTime: 90 minutes are 0.0625.
constexpr double kMinutaEco = 1.0 / 1440;

// One vehicle-day of whole-vehicle sums with every figure the pass reads varying by vehicle.
TRekSumaDzienna2 sumaDniaEco(std::int32_t sn, std::int64_t day, int i)
{
    TRekSumaDzienna2 r;
    r.UstawSN(sn);
    r.UstawDzien(std::int32_t(day));
    TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
    s.UstawNazwaGrupy("ALL");
    // Stays between 80 and 379 and moves by one from day to day, wrapping at 300; most figures
    // below are multiples of it.
    const int km = 80 + (i * 37 + int(day)) % 300;
    s.UstawDystans(km * 1000);
    // 1.2 minutes per kilometre is an average of 50 km/h, so 100 km take 120 minutes.
    s.UstawCzasJazdy(km * 1.2 * kMinutaEco);
    s.UstawProcentDanych(60 + i % 41);
    s.UstawMinutyOkresu(1440);
    s.UstawMaxPredkosc(70 + i % 40);
    s.UstawSumaLicznik492(km * 3);
    s.UstawSumaLicznik494(km * 2);
    s.UstawZuzycieLicznik(km * 0.3);
    s.UstawCzasJalowy((5 + i % 20) * kMinutaEco);
    s.UstawPedalKrotkoCzas(km);
    for (int b = 0; b < 4; ++b)
        s.UstawCzasWPrzedziale(b, km * (4 - b));
    for (int k = 1; k <= 5; ++k)
        s.UstawCzasWKategorii(k, km * (k == 3 ? 10 : 2));
    for (int k = 1; k <= 5; ++k) {
        TKlasaJazd c;
        // At least 1, so no trip class is empty.
        c.Liczba = std::int16_t(1 + (i + k) % 4);
        c.Dystans = km * 200 * k;
        c.Czas = km * 10 * k;
        s.UstawKlasaJazd(k, c);
    }
    return r;
}

struct FlotaEco
{
    QTemporaryDir dir;
    std::unique_ptr<Toglowny> g;
    std::unique_ptr<TOCacheDanychB> names;
    TRaportEcoDriving3Dane dane;
    OcenaEco::TUstawieniaOceny ocena;

    FlotaEco()
    {
        // Set before Toglowny and the cache are created, so that everything built below already
        // finds the temporary directory in it.
        qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
        g = std::make_unique<Toglowny>();
        std::vector<velmo::TDanePojazdu> pojazdy;
        for (int i = 1; i <= kPojazdyEco; ++i) {
            velmo::TDanePojazdu d;
            d.Id = i;
            // The day files below are named and filled with this same 10000 + i, while the
            // selection uses the plain i; the two must stay in step.
            d.SN = 10000 + i;
            d.Nazwa = QStringLiteral("Pojazd %1").arg(i);
            d.TP1 = i % 3 == 0 ? 12 : 11;
            d.KSY12 = 250;
            d.KSY7 = 50;
            // Two values packed into one number, 72 in the low byte and 90 in the next: 72 + 90 *
            // 256 = 23112.
            d.KSY32 = 72 | (90 << 8);
            d.KSY34 = 1;
            pojazdy.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(pojazdy));
        names = std::make_unique<TOCacheDanychB>();
        dane.CacheDanych = names.get();
        dane.Krok = [] {};
        const TDateTime od = velmo::fromQDate(QDate(2024, 3, 1));
        const TDateTime do_ = velmo::fromQDate(QDate(2024, 3, 31));
        const QString folder = EventyToLocalCache::FolderRodzaju(2);
        QDir().mkpath(folder);
        for (int i = 1; i <= kPojazdyEco; ++i) {
            // Both end days are included, so there are 31 files per vehicle and 15,500 in all.
            for (std::int64_t d = velmo::dayNumber(od); d <= velmo::dayNumber(do_); ++d) {
                QFile f(folder + EV_Odczyt::NazwaPlikuDnia(10000 + i, d));
                if (f.open(QIODevice::WriteOnly))
                    f.write(sumaDniaEco(10000 + i, d, i).bajty());
            }
            dane.WyborPojazdow.push_back(i);
        }
        dane.OdbudujWiersze();
        dane.ZadanieSum(od, do_, false, false);
        ocena.Minimum = 4;
        // The same triples come back whatever the arguments, so the thresholds do not vary between
        // vehicles.
        ocena.Trojki = [](int, bool) {
            OcenaEco::TTrojki t;
            for (TTrojkaEco &x : t)
                x = {1.0, 100, 0};
            return t;
        };
    }
    ~FlotaEco()
    {
        // The rows go first, then the cache that dane.CacheDanych points to, and last the global
        // source, so that later benchmarks do not see this fleet.
        dane.Wiersze.clear();
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
};

void BM_EcoCallbackRatio(benchmark::State &state)
{
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps referring to argc and argv, so they must live as long as it does.
        // The object is left in place for the rest of the process, and the check above lets others
        // reuse it.
        static int argc = 1;
        static char name[] = "velmo_bench";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    FlotaEco flota;
    std::size_t rankingu = 0;
    velmo::bench::ratio(
            state,
            [&] {
                flota.dane.PoPobraniuSum({}, flota.ocena);
                rankingu = flota.dane.ListaRankingu.size();
            },
            [&] {
                auto sumy = flota.dane.WczytajSumy(false);
                benchmark::DoNotOptimize(sumy.data());
            });
    state.counters["ranked"] = double(rankingu);
}

} // namespace

BENCHMARK(BM_EcoCallbackRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
