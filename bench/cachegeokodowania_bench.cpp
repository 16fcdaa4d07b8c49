// The geocoding cache: 100,000 lookups against a plain hash-map lookup of the same keys, and
// reading a file of 100,000 entries against splitting its lines and fields alone.
#include "maps/CacheGeokodowania.h"

#include "CpuRatio.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// Measures a lookup in the geocoding cache and the loading of its file. Plik writes one cache file
// into a temporary folder on first use, and each benchmark then opens that file through cache
// objects of its own. Positions and addresses are both computed from the index i, so the file, the
// list of positions and the comparison map agree without being stored together. The writing of the
// file stays outside both measurements.
constexpr int kWpisy = 100000;
// Writer and readers get the same fixed moment, so nothing the cache derives from the time depends
// on the day of the run.
constexpr TDateTime kTeraz = 46100.5;

struct Pozycja
{
    // Latitude, then longitude, in degrees; pozycje() fills them by position in braces, so the
    // order matters.
    double szer, dl;
};

// Lays the entries on a grid of 400 latitudes by 250 longitudes, so no two positions are equal: i
// = 401 gives 49.0137 and 14.2311.
std::vector<Pozycja> pozycje()
{
    std::vector<Pozycja> p;
    p.reserve(kWpisy);
    for (int i = 0; i < kWpisy; ++i)
        p.push_back({49.0 + (i % 400) * 0.0137, 14.2 + (i / 400) * 0.0311});
    return p;
}

TRekAdresPozycji adres(int i)
{
    TRekAdresPozycji a;
    a.Kraj = QStringLiteral("Polska");
    a.Wojewodztwo = QStringLiteral("mazowieckie");
    a.Powiat = QStringLiteral("powiat %1").arg(i % 300);
    a.Miasto = QStringLiteral("Miejscowość %1").arg(i % 5000);
    // Padded to three digits, so i = 7 gives "00 007".
    a.KodPocztowy = QStringLiteral("00 %1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    a.Ulica = QStringLiteral("Ulica Długa %1").arg(i);
    a.PelnyAdres = QStringLiteral("PL ") + a.Miasto + QStringLiteral(", ") + a.Ulica;
    return a;
}

struct Plik
{
    // Must stay declared before nazwa, whose initialiser reads its path. The folder is deleted
    // with this object.
    QTemporaryDir dir;
    QString nazwa;
    std::vector<Pozycja> p = pozycje();
    Plik()
        : nazwa(dir.path() + QStringLiteral("/cachegeo1.txt"))
    {
        TOCacheGeokodowania c(nullptr, nazwa);
        c.UstawZegar([] { return kTeraz; }, [] { return std::int64_t(0); });
        for (int i = 0; i < kWpisy; ++i)
            c.Dodaj(adres(i), p[std::size_t(i)].szer, p[std::size_t(i)].dl);
        // Has to follow the last Dodaj: the benchmarks see only what has reached the file.
        c.Zatwierdz(true);
    }
};

Plik &plik()
{
    static Plik p;
    return p;
}

// Target: within 2x of a hash-map lookup of the same keys.
void BM_GeocodingCacheLookup100kVsHashMap(benchmark::State &state)
{
    Plik &f = plik();
    TOCacheGeokodowania c(nullptr, f.nazwa);
    c.UstawZegar([] { return kTeraz; }, [] { return std::int64_t(0); });
    c.Wczytaj();
    std::unordered_map<std::uint64_t, TRekAdresPozycji> mapa;
    std::vector<std::uint64_t> klucze;
    for (int i = 0; i < kWpisy; ++i) {
        const Pozycja &p = f.p[std::size_t(i)];
        // Longitude key in the upper 32 bits, latitude key in the lower. The casts to 32 bits
        // unsigned come first so that a negative latitude key cannot spread its sign over the
        // upper half.
        const std::uint64_t k
                = (std::uint64_t(std::uint32_t(TOCacheGeokodowania::Klucz1(p.dl))) << 32)
                  | std::uint32_t(TOCacheGeokodowania::Klucz2(p.szer));
        klucze.push_back(k);
        mapa.emplace(k, adres(i));
    }
    std::size_t trafione = 0;
    velmo::bench::ratio(
            state,
            [&] {
                TRekAdresPozycji a;
                for (const Pozycja &p : f.p)
                    trafione += c.Szukaj(a, p.szer, p.dl);
                benchmark::DoNotOptimize(a);
            },
            [&] {
                TRekAdresPozycji a;
                for (std::uint64_t k : klucze) {
                    const auto it = mapa.find(k);
                    if (it != mapa.end()) {
                        // The whole record is copied out, so the map side also delivers an address
                        // and not just a hit.
                        a = it->second;
                        ++trafione;
                    }
                }
                benchmark::DoNotOptimize(a);
            });
    // Both sides add their hits to the same counter: 200,000 for each iteration. A single miss on
    // either side breaks the equality.
    if (trafione != std::size_t(2 * kWpisy) * state.iterations())
        state.SkipWithError("a position was not found");
}
BENCHMARK(BM_GeocodingCacheLookup100kVsHashMap)->Unit(benchmark::kMillisecond)->MinTime(2);

// Target: within 2x of splitting the file's lines and fields.
void BM_GeocodingCacheLoad100kVsSplit(benchmark::State &state)
{
    Plik &f = plik();
    velmo::bench::ratio(
            state,
            [&] {
                // A new object for each run, so every load starts from an empty cache.
                TOCacheGeokodowania c(nullptr, f.nazwa);
                c.UstawZegar([] { return kTeraz; }, [] { return std::int64_t(0); });
                c.Wczytaj();
                benchmark::DoNotOptimize(c.Liczba());
            },
            [&] {
                QFile plik(f.nazwa);
                if (!plik.open(QIODevice::ReadOnly))
                    std::abort();
                const QByteArray dane = plik.readAll();
                std::vector<QByteArrayView> pola;
                qsizetype poczatek = 0;
                while (poczatek < dane.size()) {
                    qsizetype koniec = dane.indexOf('\n', poczatek);
                    if (koniec < 0)
                        koniec = dane.size();
                    // A view into dane, not a copy; the fields cut from it are views too and are
                    // valid only while dane lives.
                    const QByteArrayView linia(dane.constData() + poczatek, koniec - poczatek);
                    pola.clear();
                    // Only fields closed by '^' are taken: "a^b^" gives a and b, while text after
                    // the last '^' is left out.
                    for (qsizetype p = 0, d; (d = linia.indexOf('^', p)) >= 0; p = d + 1)
                        pola.push_back(linia.sliced(p, d - p));
                    benchmark::DoNotOptimize(pola.data());
                    poczatek = koniec + 1;
                }
            });
}
BENCHMARK(BM_GeocodingCacheLoad100kVsSplit)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
