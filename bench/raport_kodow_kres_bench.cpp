// The RFID report's processing of 100 vehicles over a month: each vehicle's day files read as the
// report reads them, the four passes of the event list and every code reading looked up in a
// register of 100,000 codes, against reading the same day files alone, in one run.
#include "CpuRatio.h"

#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "fleet/RaportKodowKresLogika.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace {

// Measures what the code report adds on top of plain file reading. The setup writes 3,000 day
// files and a sorted register into a temporary folder and counts the code readings as it goes.
// Both timed legs then walk the same vehicles and days, one through the report and one through a
// bare reader. The checks after the timing compare rows and events with the counts from the setup,
// so a run that found no data ends as an error rather than as a good ratio.
constexpr int kRkbPojazdy = 100;
constexpr std::int64_t kRkbPierwszy = 45717; // 2025-03-01
constexpr int kRkbDni = 30;
constexpr int kRkbNaDzien = 100;
constexpr int kRkbKodow = 100000;

// Pads the number to six digits, so codes are equally long up to 999,999: 155 gives
// E2004700000155. Readings and register entries both take their text from here, which is what lets
// them match.
QString rkbKod(int i)
{
    return QStringLiteral("E2004700%1").arg(i, 6, 10, QLatin1Char('0'));
}

void BM_RaportKodowKresVsReadingTheDays(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    const QString folder = dir.path() + QStringLiteral("/CacheE/");
    QDir().mkpath(folder);
    QDir().mkpath(dir.path() + QStringLiteral("/BazyXML"));

    // the day files: a day's reports with a code reading every tenth event, one in four of the
    // codes not in the register
    std::vector<TRekZdarzenie> dzien(kRkbNaDzien);
    // Ends at 100 vehicles * 30 days * 10 readings = 30,000, the row count the report must reach.
    std::int64_t odczytow = 0;
    for (int p = 0; p < kRkbPojazdy; ++p) {
        const std::int32_t sn = 80000 + p;
        for (int d = 0; d < kRkbDni; ++d) {
            for (int i = 0; i < kRkbNaDzien; ++i) {
                TRekZdarzenie &r = dzien[std::size_t(i)];
                // The buffer is reused for every file; without this reset a record would carry
                // over the fields of the day before.
                r = TRekZdarzenie();
                r.UstawSN(sn);
                r.UstawCzas(double(kRkbPierwszy + d) + (i + 0.5) / kRkbNaDzien);
                r.UstawLicznik2(100000 + 900 * (d * kRkbNaDzien + i));
                if (i % 10 == 5) {
                    r.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
                    r.UstawKodZdarzenia(RaportKodowKres::kKodKreskowy);
                    // The modulus is 133,333 while the register holds numbers below 100,000.
                    // Vehicle 0 at event 5 gives 155 on day 0, which is registered, and 104,884 on
                    // day 1, which is not.
                    const int k = (p * 7919 + d * 104729 + i * 31) % (kRkbKodow * 4 / 3);
                    r.UstawTekstZdarzenia(rkbKod(k).toLatin1());
                    ++odczytow;
                }
            }
            if (!EV_Odczyt::ZapiszPlikDnia(folder + EV_Odczyt::NazwaPlikuDnia(sn, kRkbPierwszy + d),
                                           dzien.data(), dzien.size())) {
                state.SkipWithError("the day files could not be written");
                return;
            }
        }
    }
    {
        TOBXML_EwidencjaKodow t;
        for (int i = 0; i < kRkbKodow; ++i) {
            auto r = t.NowyRekord();
            r->NAZWA = rkbKod(i);
            r->S_MI = QStringLiteral("Łódź");
            r->S_KL = QStringLiteral("Klient %1").arg(i % 500);
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        if (!t.Zapisz()) {
            state.SkipWithError("the register could not be written");
            return;
        }
    }

    RaportKodowKres::TRaportKodowKres raport;
    raport.Od = double(kRkbPierwszy);
    raport.Do = double(kRkbPierwszy + kRkbDni - 1);
    for (int p = 0; p < kRkbPojazdy; ++p)
        raport.Pojazdy.push_back({p + 1, 80000 + p, QStringLiteral("Pojazd %1").arg(p + 1)});
    // Each leg has a reader of its own, so neither works on events left by the other.
    TOEV_Odczyt czytnik;
    TOEV_Odczyt bazowy;
    std::size_t zdarzen = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // The legs run many times; rows kept from an earlier pass would break the final
                // count.
                raport.WyczyscWiersze();
                czytnik.OdpowiedzCache = 2; // the report reads the cache without asking
                for (const RaportKodowKres::TPojazdRFID &p : raport.Pojazdy)
                    raport.PrzetworzPojazd(czytnik, p);
                raport.Sortuj();
                benchmark::DoNotOptimize(raport.Wiersze.data());
            },
            [&] {
                zdarzen = 0;
                for (const RaportKodowKres::TPojazdRFID &p : raport.Pojazdy) {
                    bazowy.WczytajZCache(p.SN, kRkbPierwszy, kRkbPierwszy + kRkbDni - 1);
                    zdarzen += bazowy.Zdarzenia.size();
                    benchmark::DoNotOptimize(bazowy.Zdarzenia.data());
                }
            });
    std::size_t polaczone = 0;
    for (const RaportKodowKres::TRekWierszRFID &w : raport.Wiersze)
        polaczone += w.Wpis.has_value();
    // One pass must read 100 * 30 * 100 = 300,000 events. Linked rows need only be above zero, as
    // part of the codes is unregistered on purpose.
    if (std::int64_t(raport.Wiersze.size()) != odczytow
        || zdarzen != std::size_t(kRkbPojazdy) * kRkbDni * kRkbNaDzien || polaczone == 0)
        state.SkipWithError("the report did not find every reading");
    state.counters["events"] = double(zdarzen);
    state.counters["rows"] = double(raport.Wiersze.size());
    state.counters["linked"] = double(polaczone);
    state.counters["register"] = double(raport.Indeks().rozmiar());
}
BENCHMARK(BM_RaportKodowKresVsReadingTheDays)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
