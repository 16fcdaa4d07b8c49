// Reverse geocoding through the map server: reading a Degeocode answer of a full pack against one
// scan of its text for the item tags; taking cached positions out of a list and giving it back
// against the cache lookups alone; committing new answers to the cache file against writing
// their lines.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "maps/CacheGeokodowania.h"
#include "maps/MapaWektorowa.h"
#include "maps/ZapytaniaAdresow.h"

#include "CpuRatio.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kPaczka = 201;
constexpr int kPozycje = 10000;
constexpr TDateTime kTeraz = 46100.5;

TRekAdresPozycji adres(int i)
{
    TRekAdresPozycji a;
    a.Kraj = QStringLiteral("Polska");
    a.Wojewodztwo = QStringLiteral("mazowieckie");
    a.Powiat = QStringLiteral("Warszawa");
    a.Miasto = QStringLiteral("Miejscowość %1").arg(i % 500);
    a.Ulica = QStringLiteral("Ulica Długa %1").arg(i);
    a.PelnyAdres = QStringLiteral("PL ") + a.Miasto + QStringLiteral(", ") + a.Ulica;
    return a;
}

std::vector<TRekZapytanieAdresu> lista(int n)
{
    std::vector<TRekZapytanieAdresu> l(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        l[std::size_t(i)].Szerokosc = 50.0 + (i % 100) * 0.0137;
        l[std::size_t(i)].Dlugosc = 17.0 + (i / 100) * 0.0311;
    }
    return l;
}

// An answer as the map server gives it: one item per point with the area names and the named
// ways, UTF-8.
QByteArray odpowiedzDegeocode()
{
    QByteArray t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>0</RESULT>"
                   "<DegeocodeResult>";
    for (int i = 0; i < kPaczka; ++i) {
        t += "<ITEM><AreaName0>Polska</AreaName0><AreaName1>mazowieckie</AreaName1>"
             "<AreaName2>Warszawa</AreaName2><City><Name>"
             + QStringLiteral("Miejscowość %1").arg(i).toUtf8() + "</Name></City>";
        if (i % 3 == 0)
            t += "<Road><Name>A2</Name></Road><InternationalRoad><Name>E30</Name></InternationalRoad>";
        else
            t += "<Street><Name>" + QStringLiteral("Ulica Łąkowa %1").arg(i).toUtf8()
                 + "</Name></Street>";
        t += "</ITEM>";
    }
    return t + "</DegeocodeResult></RESPONSE>";
}

// Target: within 2x of one scan of the answer for its item tags.
void BM_DegeocodeAnswer201VsItemTagScan(benchmark::State &state)
{
    const QByteArray odp = odpowiedzDegeocode();
    std::vector<TRekZapytanieAdresu> l = lista(kPaczka);
    std::vector<TRekZapytanieAdresu *> wsk;
    for (auto &r : l)
        wsk.push_back(&r);
    std::size_t znalezione = 0;
    velmo::bench::ratio(
            state,
            [&] {
                velmo::mapy::adresy::CzytajDegeocode(odp, wsk, 0, kPaczka);
                benchmark::DoNotOptimize(l.back().Adres.Ulica.size());
            },
            [&] {
                // every tag of the text looked at once, the items counted
                const char *p = odp.constData(), *e = p + odp.size();
                std::size_t n = 0;
                while ((p = static_cast<const char *>(std::memchr(p, '<', std::size_t(e - p))))) {
                    if (e - p >= 7 && std::memcmp(p, "</ITEM>", 7) == 0)
                        ++n;
                    ++p;
                }
                znalezione = n;
                benchmark::DoNotOptimize(znalezione);
            });
    if (l.back().Adres.Miasto.isEmpty() || znalezione != kPaczka)
        state.SkipWithError("the answer was not read");
}
BENCHMARK(BM_DegeocodeAnswer201VsItemTagScan)->Unit(benchmark::kMicrosecond);

// Target: within 2x of the cache lookups alone (no quadratic list handling).
void BM_DecodeCachedList10kVsLookups(benchmark::State &state)
{
    QTemporaryDir dir;
    TOCacheGeokodowania cache(nullptr, dir.path() + QStringLiteral("/cachegeo1.txt"));
    cache.UstawZegar([] { return kTeraz; }, [] { return std::int64_t(0); });
    std::vector<TRekZapytanieAdresu> l = lista(kPozycje);
    for (int i = 0; i < kPozycje; ++i)
        cache.Dodaj(adres(i), l[std::size_t(i)].Szerokosc, l[std::size_t(i)].Dlugosc);
    cache.Zatwierdz(false);
    velmo::mapy::ZrodloMap z;
    z.adresSerweraMapy = QStringLiteral("http://127.0.0.1:1");
    z.przezSerwer = false;
    velmo::mapy::ustawZrodlo(z);
    TOMapaWektorowa silnik;
    silnik.UstawCacheGeokodowania(&cache);
    int wynik = 0;
    velmo::bench::ratio(
            state,
            [&] {
                wynik |= silnik.DekodujAdresyPaczkami(l);
                benchmark::DoNotOptimize(l.data());
            },
            [&] {
                for (TRekZapytanieAdresu &r : l)
                    wynik |= cache.Szukaj(r.Adres, r.Szerokosc, r.Dlugosc) ? 0 : 64;
                benchmark::DoNotOptimize(l.data());
            });
    velmo::mapy::ustawZrodlo(std::nullopt);
    if (wynik != 0 || l.size() != std::size_t(kPozycje) || l.back().Adres.Ulica.isEmpty())
        state.SkipWithError("the list was not answered from the cache");
}
BENCHMARK(BM_DecodeCachedList10kVsLookups)->Unit(benchmark::kMillisecond);

// Target: within 2x of writing the answers' lines to a file (both through a temporary file).
void BM_CommitNewAnswers10kVsWritingLines(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::vector<TRekZapytanieAdresu> l = lista(kPozycje);
    std::vector<TRekAdresPozycji> adresy;
    for (int i = 0; i < kPozycje; ++i)
        adresy.push_back(adres(i));
    int n = 0;
    bool ok = true;
    velmo::bench::ratio(
            state,
            [&] {
                TOCacheGeokodowania cache(nullptr, dir.path() + QStringLiteral("/c%1.txt").arg(n++));
                cache.UstawZegar([] { return kTeraz; }, [] { return std::int64_t(0); });
                for (int i = 0; i < kPozycje; ++i)
                    cache.Dodaj(adresy[std::size_t(i)], l[std::size_t(i)].Szerokosc,
                                l[std::size_t(i)].Dlugosc);
                cache.Zatwierdz(true);
                ok = ok && !cache.Zmieniony();
            },
            [&] {
                // the same fields, each line written as it is made
                QByteArray t;
                for (int i = 0; i < kPozycje; ++i) {
                    const TRekAdresPozycji &a = adresy[std::size_t(i)];
                    t += QByteArray::number(std::int64_t(l[std::size_t(i)].Dlugosc * 10000)) + '^'
                         + QByteArray::number(std::int64_t(l[std::size_t(i)].Szerokosc * 10000))
                         + '^' + Robocze::DataTekstRRMMDD(kTeraz) + '^';
                    for (const QString *f : {&a.Kraj, &a.Wojewodztwo, &a.Powiat, &a.Miasto,
                                             &a.KodPocztowy, &a.Ulica, &a.NumerDomu, &a.PelnyAdres})
                        t += velmo::toCp1250(*f) + '^';
                    t += "\r\n";
                }
                // written the way the cache writes its file: through a temporary file
                QSaveFile f(dir.path() + QStringLiteral("/linie.txt"));
                ok = ok && f.open(QIODevice::WriteOnly) && f.write(t) == t.size() && f.commit();
            });
    if (!ok)
        state.SkipWithError("a file was not written");
}
BENCHMARK(BM_CommitNewAnswers10kVsWritingLines)->Unit(benchmark::kMillisecond);

} // namespace
