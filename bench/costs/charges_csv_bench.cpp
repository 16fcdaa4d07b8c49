// The drivers' charges CSV import: 20,000 rows matched against 10,000 drivers and appended to the
// charges table, against splitting the same rows and normalising their two names once, in one
// run. A tenth of the rows name their driver with Polish letters the table writes plainly (the
// second pass), a tenth name nobody.
#include "CpuRatio.h"

#include "core/TextLines.h"
#include "costs/ImportObciazenKierowcowLogika.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Measures Importuj on generated CSV lines. The drivers table is saved to a temporary folder, from
// which the importer and the charges table are then opened; the lines are handed over before
// timing starts. Row i leads to driver d by arithmetic alone, which fixes the share of plain,
// accented and unknown names. The baseline splits the same lines and normalises the first two
// fields without looking anyone up.
constexpr int kChargesDrivers = 10000;
constexpr int kChargesRows = 20000;

void BM_ChargesCsvImportVsSplitAndNormalise(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    const QStringList imiona{QStringLiteral("Jan"),    QStringLiteral("Anna"),
                             QStringLiteral("Piotr"),  QStringLiteral("Katarzyna"),
                             QStringLiteral("Tomasz"), QStringLiteral("Małgorzata")};
    {
        TOBXML_Kierowcy k(nullptr, folder);
        for (int i = 0; i < kChargesDrivers; ++i) {
            auto r = k.NowyRekord();
            r->I_ID = i + 1;
            r->XID = i + 1;
            r->S_NZ = imiona[i % imiona.size()];
            // Three neighbouring drivers share a surname but have different first names, so each
            // pair of names is unique and a surname alone does not identify a driver.
            r->S_NW = QStringLiteral("Zielinski%1").arg(i / 3);
            k.Dodaj(std::move(r));
        }
        k.Sortuj();
        if (!k.Zapisz()) {
            state.SkipWithError("the drivers table could not be written");
            return;
        }
    }
    QStringList linie;
    linie.reserve(kChargesRows);
    for (int i = 0; i < kChargesRows; ++i) {
        // 7919 shares no factor with 10,000, so the first 10,000 rows reach each driver once in
        // scattered order, and the second 10,000 repeat them.
        const int d = (i * 7919) % kChargesDrivers;
        QString nazwisko = QStringLiteral("Zielinski%1").arg(d / 3);
        if (i % 10 == 3)
            nazwisko = QStringLiteral("Zieliński%1").arg(d / 3);
        else if (i % 10 == 7)
            nazwisko = QStringLiteral("Nieznany%1").arg(i);
        // The third field is quoted and has doubled quotes inside, so splitting must handle both.
        // Row 4 gives Piotr;Zielinski558;"Mandat ""A4""";4,04;Dział floty;Trasa 4, with %3 filled
        // in twice by one arg call.
        linie.append(QStringLiteral("%1;%2;\"Mandat \"\"A%3\"\"\";%4,%5;Dział floty;Trasa %3")
                             .arg(imiona[d % imiona.size()], nazwisko)
                             .arg(i % 90)
                             .arg(i % 500)
                             .arg(i % 100, 2, 10, QLatin1Char('0')));
    }

    TImportObciazenKierowcow imp(folder);
    imp.UstawLinie(linie);
    imp.Aktualizuj(1);
    TImportObciazenKierowcow::TUstawienia u;
    u.Miesiac = 3;
    u.Rok = 2024;
    TOBXML_KierowcyKoszty tabela(nullptr, folder);
    bool ok = true;
    int matched = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // Emptied in each run, or rows would pile up and the final count would exceed
                // kChargesRows.
                tabela.UsunWszystkie();
                // Importuj comes before && so that it runs even when an earlier run has failed.
                ok = imp.Importuj(QStringLiteral("obciazenia.csv"), u, tabela)
                             == TImportObciazenKierowcow::TWynik::Zaimportowano
                     && ok;
                benchmark::DoNotOptimize(tabela.Rekordy.data());
            },
            [&] {
                qsizetype n = 0;
                for (const QString &l : linie) {
                    const QStringList pola = velmo::podzielLinieCsv(l, u';', u'"');
                    n += TImportObciazenKierowcow::Normalizuj(pola[0]).size()
                         + TImportObciazenKierowcow::Normalizuj(pola[1]).size();
                }
                benchmark::DoNotOptimize(n);
            });
    // Driver ids start at 1, so a positive I_KID marks a row with a driver. 2,000 of the rows
    // carry an unknown surname, which leaves 18,000 to match.
    for (const auto &r : tabela.Rekordy)
        matched += r->I_KID > 0;
    if (!ok || tabela.LiczbaRekordow() != kChargesRows)
        state.SkipWithError("the import did not take every row");
    state.counters["rows"] = double(tabela.LiczbaRekordow());
    state.counters["matched"] = double(matched);
}
BENCHMARK(BM_ChargesCsvImportVsSplitAndNormalise)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
