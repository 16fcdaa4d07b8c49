// The farm edition's two table passes that every farm report run makes, each against the plain
// table work it stands on, in one run:
// - the rebuild and save of the implements of 500 vehicles with 40 components and 1,000 virtual
//   inputs (21,000 rows) against writing the same rows through the table alone;
// - the field list with its areas over 5,000 area records (1,000 fields with two cut-outs each
//   and 2,000 plain areas, 24 vertices each) against loading the area table.
#include "CpuRatio.h"

#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/Funkcje.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

// The implement table is expected to hold one row per virtual input and one per vehicle and
// component pair: 1000 + 500 * 40 = 21,000.
constexpr int kFarmPojazdy = 500;
constexpr int kFarmKomponenty = 40;
constexpr int kFarmWejscia = 1000;

void BM_FarmImplementsRebuildVsTableWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    TOWarstwaBaz baza;
    std::vector<TRekPojazdSerwera> poj(kFarmPojazdy);
    for (int i = 0; i < kFarmPojazdy; ++i) {
        poj[size_t(i)].ID = i + 1;
        poj[size_t(i)].SN = 10000 + i;
        poj[size_t(i)].Nazwa = "Ciagnik " + QByteArray::number(i + 1);
    }
    baza.ZbudujBaze(poj, {}, false);
    TOBXML_WejsciaWirtualne wejscia(nullptr, folder);
    for (int i = 0; i < kFarmWejscia; ++i) {
        auto r = wejscia.NowyRekord();
        // The serial numbers wrap after 500, so each vehicle gets two inputs, a sprayer from the
        // first half and a seeder from the second. Input 503 belongs to serial 10003 and has the
        // line bit 1 << 7. Since 500 % 8 is 4, a vehicle's two inputs never share a bit, and the
        // mask 0xFF covers all eight.
        r->SN = 10000 + i % kFarmPojazdy;
        r->NAZWA = (i < kFarmPojazdy ? QStringLiteral("Opryskiwacz ") : QStringLiteral("Siewnik "))
                   + QString::number(i);
        r->I_LI = 1 << (i % 8);
        r->I_MA = 0xFF;
        wejscia.Dodaj(std::move(r));
    }
    TOBXML_Komponenty komponenty(nullptr, folder);
    for (int i = 0; i < kFarmKomponenty; ++i) {
        auto r = komponenty.NowyRekord();
        r->I_ID = 5000 + i;
        r->I_RD = 2;
        r->I_TP = 1;
        r->NAZWA = QStringLiteral("Brona %1").arg(i + 1);
        komponenty.Dodaj(std::move(r));
    }
    const QString log = folder + QStringLiteral("log/");
    TOQarn_BXML_KompRolnicze przyrzady(nullptr, folder);
    // the first rebuild makes every row; the timed ones find them, as a report run does, with
    // some widths set by the user
    Qarn_Funkcje::OdbudujKomponentyRolnicze(wejscia, przyrzady, &komponenty, log, &baza);
    // Every seventh row gets a width between 300 and 1199: row 7 gets 307 and row 903 gets 303.
    // This has to precede the copying below, so that both tables are written with the same widths.
    for (int i = 0; i < przyrzady.LiczbaRekordow(); i += 7)
        przyrzady.Rekord(i)->szerokosc = 300 + i % 900;
    if (przyrzady.LiczbaRekordow() != kFarmWejscia + kFarmPojazdy * kFarmKomponenty) {
        state.SkipWithError("the rebuild did not make every row");
        return;
    }
    // the same rows in a table of their own, written alone
    TOQarn_BXML_KompRolnicze kopia(nullptr, folder);
    // Both tables live in the same folder, so the copy needs a file name of its own; otherwise the
    // two saves would write over each other's file.
    kopia.ustawNazwePliku(QStringLiteral("BazaKomp_kopia.xml"));
    // Each row is cloned, so the tables share no records and the rebuilds in the measured side
    // cannot change what the baseline writes.
    for (const auto &r : przyrzady.Rekordy)
        kopia.Dodaj(std::make_unique<TRekKompRolniczy>(*r));

    bool ok = true;
    velmo::bench::ratio(
            state,
            [&] {
                Qarn_Funkcje::OdbudujKomponentyRolnicze(wejscia, przyrzady, &komponenty, log,
                                                        &baza);
                // The save stands to the left of `&&`, so it runs even after an earlier failure,
                // and one failure keeps `ok` false to the end. With the operands swapped, a
                // failure would turn the later baselines into no work at all.
                benchmark::DoNotOptimize(przyrzady.Rekordy.data());
            },
            [&] { ok = kopia.Zapisz() && ok; });
    // Equal counts after the timing show that the repeated rebuilds found their existing rows and
    // neither added nor dropped one.
    if (!ok || przyrzady.LiczbaRekordow() != kopia.LiczbaRekordow())
        state.SkipWithError("a save failed or the rows differ");
    state.counters["rows"] = double(przyrzady.LiczbaRekordow());
}
BENCHMARK(BM_FarmImplementsRebuildVsTableWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each field brings two cut-outs, so the table has 3 * 1000 + 2000 = 5,000 records.
constexpr int kFarmPola = 1000;
constexpr int kFarmZwykle = 2000;
constexpr int kFarmWierzcholki = 24;

// A 24-vertex outline around (x, y) degrees, r degrees across in latitude, slightly uneven.
std::vector<velmo::MicroPoint> farmObrys(double x, double y, double r, std::mt19937 &los)
{
    std::uniform_real_distribution<double> nier(0.85, 1.0);
    std::vector<velmo::MicroPoint> ww;
    ww.reserve(kFarmWierzcholki);
    for (int k = 0; k < kFarmWierzcholki; ++k) {
        // The angle only grows, 15 degrees a step, so the uneven outline never crosses itself.
        // Longitudes are stretched by 1.6 and both coordinates are stored in millionths of a
        // degree. Around (20, 52) with d = 0.0036 the first vertex is (20005760, 52000000).
        const double kat = 2 * M_PI * k / kFarmWierzcholki;
        const double d = r * nier(los);
        ww.push_back({std::int32_t(std::lround((x + d * 1.6 * std::cos(kat)) * 1e6)),
                      std::int32_t(std::lround((y + d * std::sin(kat)) * 1e6))});
    }
    return ww;
}

void BM_FarmFieldListVsAreaLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    {
        // The writing table lives in this block only, so it is gone before `tabela` loads the same
        // folder. The fixed seed repeats the same random sequence in every run.
        TOBXML_Obszary t(nullptr, folder);
        std::mt19937 los(1150);
        std::uniform_real_distribution<double> dl(14.5, 23.8), szer(49.2, 54.5);
        std::int32_t id = 0;
        for (int i = 0; i < kFarmPola; ++i) {
            // The key is "2603" and the index padded to 11 digits: field 7 has 260300000000007.
            // The cut-outs are initialised with the same key, which is what ties them to their
            // field.
            const QString klucz = QStringLiteral("2603%1").arg(i, 11, 10, QLatin1Char('0'));
            const double x = dl(los), y = szer(los);
            auto pole = std::make_unique<TRekObszary>();
            t.InicjujPole(*pole, QStringLiteral("Pole %1").arg(i + 1), klucz);
            // IDs run on through all three kinds of record. Field i = 4 gets 13 and its cut-outs
            // 14 and 15; the plain areas take 3001 to 5000.
            pole->ID = ++id;
            pole->R1 = PolaObszarow::R1Pola(klucz, 2);
            pole->KL = PolaObszarow::ArgbNaKL(0xa000ff50u);
            pole->WW = farmObrys(x, y, 0.004, los);
            t.Dodaj(std::move(pole));
            for (int n = 1; n <= 2; ++n) {
                auto w = std::make_unique<TRekObszary>();
                t.InicjujWycinek(*w, klucz, n);
                w->ID = ++id;
                // The cut-outs sit 0.002 degrees to either side of the centre and reach at most
                // 0.00096 in longitude. They thus stay apart from each other and inside the field,
                // whose vertices lie at least 0.85 of its radius out, and the net area stays
                // positive.
                w->WW = farmObrys(x + (n == 1 ? -0.002 : 0.002), y, 0.0006, los);
                t.Dodaj(std::move(w));
            }
        }
        for (int i = 0; i < kFarmZwykle; ++i) {
            auto o = std::make_unique<TRekObszary>();
            o->ID = ++id;
            o->NZ = QStringLiteral("Obszar %1").arg(i + 1);
            o->WW = farmObrys(dl(los), szer(los), 0.01, los);
            t.Dodaj(std::move(o));
        }
        t.Sortuj();
        if (!t.Zapisz()) {
            state.SkipWithError("the area table could not be written");
            return;
        }
    }
    TOBXML_Obszary tabela(nullptr, folder);
    // `ratio` runs the measured side first, so the table has to be loaded once before the first
    // iteration. Every later list is built from what the previous baseline loaded.
    bool ok = tabela.Wczytaj();
    TRekListaPol lista;
    velmo::bench::ratio(
            state,
            [&] {
                ok = tabela.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata)
                     && ok;
                benchmark::DoNotOptimize(lista.Pola.data());
            },
            [&] { ok = tabela.Wczytaj() && ok; });
    // The order of these tests matters: `front()` is reached only once the list is known to hold
    // 1,000 fields. The record count of 5,000 also shows that repeated loads replace the rows
    // instead of adding to them, and the empty orphan list that every cut-out found its field.
    if (!ok || tabela.LiczbaRekordow() != 3 * kFarmPola + kFarmZwykle
        || lista.Pola.size() != size_t(kFarmPola) || !lista.Osierocone.isEmpty()
        || lista.Pola.front()->Wycinki.size() != 2 || lista.Pola.front()->PowierzchniaNetto <= 0)
        state.SkipWithError("the table or the field list is not what was written");
    state.counters["fields"] = double(lista.Pola.size());
}
BENCHMARK(BM_FarmFieldListVsAreaLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
