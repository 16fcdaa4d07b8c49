// The fuel invoice CSV import: a fuel card's statement of 20,000 transactions of 200 vehicles
// (12 fields a row: date, time, vehicle name, station, litres, cost, currency, odometer, full
// tank), read, counted ("Zdekodowane:" / "Niezdekodowane:") and imported into an empty invoice
// table, against reading and splitting the same file alone, in one run. Both sides hold the split
// rows until the next file and free the previous file's rows first (free_rows_ms is that part of
// the import; read_ms, counts_ms and import_ms the others). A tenth of the rows name an unknown
// vehicle, and some moments repeat within a vehicle.
#include "CpuRatio.h"

#include "core/Cp1250.h"
#include "core/TextLines.h"
#include "costs/FakturyTankowan_ImportCSVLogika.h"
#include "tables/BXML_FakturyTank.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

constexpr int kFakImpBenchVehicles = 200;
constexpr int kFakImpBenchRows = 20000;

void BM_FakturyTankowanImportCsvVsReadAndSplit(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    const QString plik = folder + QStringLiteral("karta.csv");
    std::vector<TFakturyTankowan_ImportCSVLogika::TPojazd> pojazdy;
    for (int i = 0; i < kFakImpBenchVehicles; ++i)
        pojazdy.push_back({100001 + i, QStringLiteral("Ciągnik GS %1").arg(10000 + i)});
    {
        QString tekst
                = QStringLiteral("Nr karty;Data;Godzina;Pojazd;Stacja;Produkt;Ilość [l];"
                                 "Cena jedn.;Wartość brutto;Waluta;Przebieg [km];Do pełna\r\n");
        for (int i = 0; i < kFakImpBenchRows; ++i) {
            const int v = (i * 7919) % kFakImpBenchVehicles;
            const int dzien = 1 + (i / kFakImpBenchVehicles) % 28;
            // every 50th row at noon sharp: moments that repeat within a vehicle and day, moved
            // apart by the import
            const bool poludnie = i % 50 == 0;
            const int minuta = poludnie ? 720 : 1 + (i * 37) % 1439;
            const QString pojazd = i % 10 == 7 ? QStringLiteral("Nieznany %1").arg(i)
                                               : pojazdy[std::size_t(v)].Nazwa;
            const int litry = 3000 + (i * 131) % 40000; // hundredths
            const std::int64_t koszt = std::int64_t(litry) * 649 / 100;
            tekst += QStringLiteral("7083 0041 %1;%2.02.2026;%3:%4:%5;%6;Orlen Stacja nr %7;ON;"
                                    "%8,%9;6,49;%10 %11,%12;%13;%14;%15\r\n")
                             .arg(100001 + v)
                             .arg(dzien, 2, 10, QChar(u'0'))
                             .arg(minuta / 60, 2, 10, QChar(u'0'))
                             .arg(minuta % 60, 2, 10, QChar(u'0'))
                             .arg(poludnie ? 0 : i % 60, 2, 10, QChar(u'0'))
                             .arg(pojazd)
                             .arg(i % 900)
                             .arg(litry / 100)
                             .arg(litry % 100, 2, 10, QChar(u'0'))
                             .arg(koszt / 100000)
                             .arg((koszt / 100) % 1000, 3, 10, QChar(u'0'))
                             .arg(koszt % 100, 2, 10, QChar(u'0'))
                             .arg(i % 9 == 4 ? QStringLiteral("EUR") : QStringLiteral("PLN"))
                             .arg(120000 + i * 3)
                             .arg(i % 4 == 1 ? QStringLiteral("NIE") : QStringLiteral("TAK"));
        }
        QFile f(plik);
        if (!f.open(QIODevice::WriteOnly) || f.write(velmo::toCp1250(tekst)) < 0) {
            state.SkipWithError("the statement could not be written");
            return;
        }
    }

    TMapowanieFakturCSV m;
    m.cbData = m.cbCzas = m.cbNazwa = m.cbLitry = m.cbPrzebieg = m.cbAdres = m.cbDoPelna = m.cbKoszt
            = m.cbWaluta = true;
    m.eKData = QStringLiteral("2");
    m.eFData = QStringLiteral("dd.mm.rrrr");
    m.eKCzas = QStringLiteral("3");
    m.eFCzas = QStringLiteral("hh:mm:ss");
    m.eKNazwa = QStringLiteral("4");
    m.eKAdres = QStringLiteral("5");
    m.eKLitry = QStringLiteral("7");
    m.eKKoszt = QStringLiteral("9");
    m.eKWaluta = QStringLiteral("10");
    m.eKPrzebieg = QStringLiteral("11");
    m.eKDoPelna = QStringLiteral("12");
    m.eFDoPelna = QStringLiteral("TAK");
    m.eWierszPocz = QStringLiteral("2");

    TFakturyTankowan_ImportCSVLogika logika;
    logika.UstawPojazdy(pojazdy);
    bool ok = true;
    int decoded = 0, undecoded = 0, imported = 0;
    // the parts of the measured work: reading, counting, importing
    double zwolnienie = 0, czytanie = 0, liczenie = 0, import = 0;
    std::vector<QStringList> wiersze;
    velmo::bench::ratio(
            state,
            [&] {
                const double tz = velmo::bench::cpuSeconds();
                logika.UstawWiersze({}); // the previous file's rows
                const double t0 = velmo::bench::cpuSeconds();
                zwolnienie += t0 - tz;
                QString blad;
                ok = logika.WczytajPlik(plik, m.eSeparator, blad) && ok;
                const double t1 = velmo::bench::cpuSeconds();
                const auto [dobre, zle] = logika.PoliczZdekodowane(m);
                decoded = dobre;
                undecoded = zle;
                const double t2 = velmo::bench::cpuSeconds();
                TOBXML_FakTank tabela(nullptr, folder);
                imported = logika.Importuj(m, tabela);
                benchmark::DoNotOptimize(tabela.Rekordy.data());
                czytanie += t1 - t0;
                liczenie += t2 - t1;
                import += velmo::bench::cpuSeconds() - t2;
            },
            [&] {
                // the rows held as the import holds them, the previous file's freed first
                wiersze.clear();
                QStringList linie;
                ok = velmo::czytajLinieCsv(plik, linie) && ok;
                wiersze.reserve(std::size_t(linie.size()));
                for (const QString &l : linie)
                    wiersze.push_back(TFakturyTankowan_ImportCSVLogika::Podziel(l, m.eSeparator));
                benchmark::DoNotOptimize(wiersze.data());
            });
    if (!ok || decoded != kFakImpBenchRows - kFakImpBenchRows / 10 || imported != decoded)
        state.SkipWithError("the import did not take every known vehicle's row");
    const double it = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["free_rows_ms"] = 1000 * zwolnienie / it;
    state.counters["read_ms"] = 1000 * czytanie / it;
    state.counters["counts_ms"] = 1000 * liczenie / it;
    state.counters["import_ms"] = 1000 * import / it;
    state.counters["rows"] = double(kFakImpBenchRows);
    state.counters["decoded"] = double(decoded);
    state.counters["undecoded"] = double(undecoded);
    state.counters["imported"] = double(imported);
}
BENCHMARK(BM_FakturyTankowanImportCsvVsReadAndSplit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
