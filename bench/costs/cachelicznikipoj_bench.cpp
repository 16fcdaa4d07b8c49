// Filling the odometer cache for one vehicle-year of invoices (120 waiting entries, 365 day files
// of 300 events with a refuelling every third day, a drain a month and one counter restart, the
// file saved), against reading that year's day files once, in one run.
#include "CpuRatio.h"

#include "core/Zdarzenie.h"
#include "costs/CacheLicznikiPoj.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace {

// Compares TOCacheLicznikiPoj::Uzupelnij with a plain TOEV_Odczyt read of the same day files. The
// files are written first into a temporary folder named by VELMO_DIR, then the invoice entries are
// added to the cache, and only then does the timing start. Each timed fill sets the entries back
// to waiting, and the checks after it confirm that none still waits and that the reader saw each
// event.
constexpr std::int32_t kClpbPojazd = 7;
constexpr std::int32_t kClpbSN = 70007;
constexpr std::int64_t kClpbPierwszy = 45658; // 2025-01-01
constexpr int kClpbDni = 365;
constexpr int kClpbNaDzien = 300;
constexpr int kClpbFaktury = 120;

void BM_CacheLicznikiFillVsReadingTheYear(benchmark::State &state)
{
    QTemporaryDir dir;
    // Set before the cache and the reader are made, since neither is handed the folder. The
    // variable holds for the whole process.
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    const QString folder = dir.path() + QStringLiteral("/CacheE/");
    QDir().mkpath(folder);
    std::vector<TRekZdarzenie> dzien(kClpbNaDzien);
    std::int32_t licznik = 100000;
    std::int32_t paliwo = 5000;
    for (int d = 0; d < kClpbDni; ++d) {
        for (int i = 0; i < kClpbNaDzien; ++i) {
            TRekZdarzenie &r = dzien[static_cast<std::size_t>(i)];
            // The day's buffer is reused, so the record is cleared first; otherwise flags and fuel
            // changes of the previous day would remain.
            r = TRekZdarzenie();
            r.UstawSN(kClpbSN);
            // Events lie 288 seconds apart and the first is 144 seconds after midnight, so none
            // falls on a day boundary.
            r.UstawCzas(double(kClpbPierwszy + d) + (i + 0.5) / kClpbNaDzien);
            licznik += 1100;
            paliwo += 3;
            // Only the restart record reads 0; licznik itself runs on, so the next event continues
            // from the earlier total.
            r.UstawLicznik2(d == 200 && i == 150 ? 0 : licznik);
            r.UstawLicznikPaliwa(paliwo);
            std::uint32_t f = 0;
            if (d == 200 && i == 150)
                f |= TOCacheLicznikiPoj::kBitRestartLicznika;
            if (d % 3 == 0 && i == 100) {
                f |= TOCacheLicznikiPoj::kBitTankowanie;
                // Drain days 15, 45 and so on up to 345 are multiples of 3 as well, so each of
                // them also has a refuelling, at event 100.
                r.UstawZmianaPaliwa(350.4);
            } else if (d % 30 == 15 && i == 200) {
                f |= TOCacheLicznikiPoj::kBitSpust;
                r.UstawZmianaPaliwa(40);
            }
            r.UstawFlagi1(f);
        }
        if (!EV_Odczyt::ZapiszPlikDnia(
                    folder + EV_Odczyt::NazwaPlikuDnia(kClpbSN, kClpbPierwszy + d), dzien.data(),
                    dzien.size())) {
            state.SkipWithError("the day files could not be written");
            return;
        }
    }

    TOCacheLicznikiPoj cache;
    cache.SNPojazdu = [](std::int32_t) {
        return kClpbSN;
    };
    std::vector<TRekLicznikPoj *> faktury;
    // 0.004 of a day is about 346 seconds, so an invoice falls between events 101 and 102. Entries
    // cover days 0 to 357, every third one.
    for (int k = 0; k < kClpbFaktury; ++k) // the invoices: a few minutes after every refuelling
        faktury.push_back(cache.ZnajdzLubDodaj(
                kClpbPojazd, double(kClpbPierwszy + 3 * k) + 100.5 / kClpbNaDzien + 0.004));
    const QString pojazdy = QString::number(kClpbPojazd);
    const std::int64_t ostatni = kClpbPierwszy + kClpbDni - 1;
    TOEV_Odczyt czytnik;
    bool ok = true;
    std::size_t zdarzen = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // Without this the later runs would have nothing left to fill.
                for (TRekLicznikPoj *f : faktury)
                    f->Oczekuje = 1;
                // The call stands before && so that it still runs after an earlier failure, while
                // ok remains false.
                ok = cache.Uzupelnij(pojazdy, kClpbPierwszy, ostatni) && ok;
                benchmark::DoNotOptimize(cache.Liczba());
            },
            [&] {
                // One day more on either side than was written; no files exist there, so the count
                // expected below stays 365 times 300, or 109,500.
                czytnik.WczytajZCache(kClpbSN, kClpbPierwszy - 1, ostatni + 1);
                zdarzen = czytnik.Zdarzenia.size();
                benchmark::DoNotOptimize(czytnik.Zdarzenia.data());
            });
    std::vector<TRekLicznikPoj *> tankowania;
    cache.TankowaniaPojazdu(kClpbPojazd, tankowania);
    if (!ok || zdarzen != std::size_t(kClpbDni) * kClpbNaDzien
        || cache.CzyOczekujace(pojazdy, kClpbPierwszy, ostatni))
        state.SkipWithError("the cache was not filled and saved");
    state.counters["events"] = double(zdarzen);
    state.counters["entries"] = double(cache.Liczba());
    state.counters["refuels_and_drains"] = double(tankowania.size());
}
BENCHMARK(BM_CacheLicznikiFillVsReadingTheYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
