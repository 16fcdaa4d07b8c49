// The operation report's outputs of the details page.
// - CSV of 100,000 detail rows (21 columns) through the report's CSV output, against asking the
//   same plain cells and writing their texts to a file as they are. Target: within 2.
// - PDF of a vehicle-month (6,000 rows) with the rich cells and column groups, against the PDF
//   writer drawing the same cells' first texts as a plain table. Target: within 3.
// Both go to files of a temporary folder, in the unattended mode (no dialog, nothing opened).
#include "Application.h"
#include "CpuRatio.h"

#include "core/Oglowny.h"
#include "reporting/operation/EV_ROgol_Eksport.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/output/DrukPDF_NW.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

namespace K = RodzajWiersza;
namespace S = EV_ROgol_Szczegoly;
namespace X = EV_ROgol_Eksport;

// Generates detail rows in memory and runs them through the report's CSV and PDF outputs, each
// measured beside a simple writer fed by the same rows. Wiersze owns the rows and offers them
// through zrodlo() as a table of callbacks, where row 0 is the header and data rows start at 1.
// The export calls take no path: it is set in PlikEksportuAuto before the measurement and cleared
// after it. Rows, source and temporary folder are built ahead of the timed passes and must outlive
// them.
constexpr int kKolumny = 21;

struct Wiersze
{
    explicit Wiersze(int n)
    {
        const int kinds[] = {K::Jazda,          K::Postoj,         K::Tankowanie, K::BrakDanych,
                             K::WjazdDoObszaru, K::WejscieAktywne, K::Kodowane,   K::Pomiar};
        rows.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            auto w = std::make_unique<TRekWierszSzczegolow>();
            w->Rodzaj = kinds[i % 8];
            w->Czas = 45000 + i / 200.0;
            // A row starts every 7.2 minutes and lasts 3.6, so rows never overlap. With 6,000 rows
            // the last one ends just before 45030, the Do that zrodlo() sets.
            w->CzasKonca = w->Czas + 1 / 400.0;
            w->UstawDystans2(12000 + i);
            w->UstawVSrednia(40 + i % 30);
            w->UstawVMax(80 + i % 20);
            w->UstawNazwaObszaru(QStringLiteral("Baza Łódź"));
            w->UstawTekstWejscia(QStringLiteral("Pompa"));
            w->UstawNazwaZdarzenia(QStringLiteral("Alarm"));
            w->UstawTekstZdarzenia(QStringLiteral("Drzwi otwarte"));
            w->UstawObszarWMocy(1, {12, velmo::kolorRGB(40, 50, 60)});
            w->Lokalizacja = QStringLiteral("Łódź, Piotrkowska %1").arg(i % 200);
            rows.push_back(std::move(w));
        }
        // Every row, the first included, points to the first row, which is of kind Jazda. The rows
        // are held by pointer, so these addresses stay valid if the vector itself is moved.
        for (auto &w : rows)
            w->WierszJazdy = rows.front().get();
        k.Nazwy = &names;
    }
    const TRekWierszSzczegolow *wiersz(int r) const
    {
        // Table rows count from 1: r = 1 gives rows[0] and r = n gives rows[n - 1]. The header row
        // 0 and anything past the end give null.
        return r >= 1 && r <= int(rows.size()) ? rows[size_t(r - 1)].get() : nullptr;
    }
    X::TZrodlo zrodlo() const
    {
        X::TZrodlo z;
        z.Pojazd = QStringLiteral("WX 1234A");
        z.Od = 45000;
        z.Do = 45030;
        // The callbacks capture this, so the source must not be used after its Wiersze is gone.
        // The arguments are ignored: any page or kind gets the same table.
        z.Tabela = [this](int, X::Rodzaj, bool) {
            X::TTabela t;
            t.Kolumny = kKolumny;
            t.N = int(rows.size());
            t.Komorka = [this](int c, int r, TKomorkaDruku &out) {
                out = S::TekstSzczegolow(c, wiersz(r), r == 0, k);
            };
            // Same row mapping as the plain callback, but it fills the rich cell; the header is
            // again a null row with the flag set.
            t.KomorkaZaawansowana = [this](int c, int r, TRekDrukZaawWysw &out) {
                S::KomorkaSzczegolow(c, wiersz(r), r == 0, k, 100, out);
            };
            return t;
        };
        return z;
    }
    std::vector<std::unique_ptr<TRekWierszSzczegolow>> rows;
    NazwyWierszySzczegolow names;
    S::TKontekstKomorek k;
};

void BM_DetailsCsvRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    Toglowny g;
    // The folder and its files are deleted when this goes out of scope, so the size of the export
    // has to be read before the function ends.
    QTemporaryDir dir;
    const Wiersze w(100000);
    const X::TZrodlo z = w.zrodlo();
    const QString plik = dir.filePath(QStringLiteral("szczegoly.csv"));
    const QString surowy = dir.filePath(QStringLiteral("surowy.txt"));
    g.PlikEksportuAuto = plik;
    velmo::bench::ratio(
            state, [&] { X::Csv(X::StronaSzczegoly, 0, z); },
            [&] {
                // Opening for writing only truncates the file, so every pass starts from an empty
                // one.
                QFile f(surowy);
                if (!f.open(QIODevice::WriteOnly))
                    return;
                const X::TTabela t = z.Tabela(X::StronaSzczegoly, X::Rodzaj::Strony, true);
                QByteArray linia;
                // The bound is inclusive because of the header: 100,000 data rows make 100,001
                // lines.
                for (int r = 0; r <= t.N; ++r) {
                    linia.clear();
                    for (int c = 0; c < t.Kolumny; ++c) {
                        TKomorkaDruku k;
                        t.Komorka(c, r, k);
                        linia += k.Tekst.toUtf8();
                        // The separator follows the last cell too, and texts go in without
                        // quoting, which keeps this side to bare conversion and writing.
                        linia += ';';
                    }
                    linia += "\r\n";
                    f.write(linia);
                }
            });
    g.PlikEksportuAuto.clear();
    state.counters["bytes"] = double(QFile(plik).size());
}
// A fixed count of three passes, instead of letting the library choose one from the running time.
BENCHMARK(BM_DetailsCsvRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DetailsPdfRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    Toglowny g;
    g.UstawOpcjeZaawDomyslne();
    QTemporaryDir dir;
    const Wiersze w(6000);
    const X::TZrodlo z = w.zrodlo();
    const QString plik = dir.filePath(QStringLiteral("szczegoly.pdf"));
    const QString prosty = dir.filePath(QStringLiteral("prosty.pdf"));
    g.PlikEksportuAuto = plik;
    velmo::bench::ratio(
            state, [&] { X::Pdf(X::StronaSzczegoly, 0, z); },
            [&] {
                TODrukPDF_NW pdf;
                // The cell callback below holds this table by reference, so it has to stay alive
                // until the table is drawn.
                const X::TTabela t = z.Tabela(X::StronaSzczegoly, X::Rodzaj::Strony, false);
                pdf.LiczbaKolumn = t.Kolumny;
                pdf.OstatniWiersz = t.N;
                // the same cells' texts, plainly
                pdf.Komorka = [&t](int c, int r, TKomorkaDruku &k) {
                    TRekDrukZaawWysw zaaw;
                    // The rich cell is built in full here as well, though only its first text is
                    // kept, so the cost of building cells falls on both sides.
                    t.KomorkaZaawansowana(c, r, zaaw);
                    k.Tekst = zaaw.Teksty[0].Tekst;
                };
                if (!pdf.OtworzPlik(prosty))
                    return;
                pdf.UstawStronePozioma(150);
                int y = -1;
                pdf.DrukujTabele(y, false);
                pdf.ZapiszIZamknij();
            });
    g.PlikEksportuAuto.clear();
}
BENCHMARK(BM_DetailsPdfRatio)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
