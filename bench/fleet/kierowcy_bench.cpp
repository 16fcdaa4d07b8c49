// The drivers editor over 50,000 drivers: opening it (the table loaded with its repair, merged with
// the server's tachograph-card drivers and sorted) against loading the table alone, and the CSV
// description import of 5,000 lines against normalising the drivers' names once, each in one run.
// A tenth of the drivers are written without a server id (the repair numbers them), a tenth of
// the card drivers are new to the table and a tenth of the CSV lines name nobody.
#include "CpuRatio.h"

#include "fleet/EdycjaKierowcowLogika.h"
#include "tables/BXML_Kierowcy.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kKierowcyBenchDrivers = 50000;
constexpr int kKierowcyBenchCardDrivers = 5000;
constexpr int kKierowcyBenchCsvLines = 5000;

const QStringList &kierowcyBenchImiona()
{
    static const QStringList l{QStringLiteral("Jan"),    QStringLiteral("Anna"),
                               QStringLiteral("Piotr"),  QStringLiteral("Katarzyna"),
                               QStringLiteral("Tomasz"), QStringLiteral("Małgorzata"),
                               QStringLiteral("Paweł"),  QStringLiteral("Zofia")};
    return l;
}

QString kierowcyBenchNazwisko(int i)
{
    return QStringLiteral("Wiśniewski%1").arg(i / 2);
}

// The drivers table of the benchmarks written into `folder`; false when it could not be.
bool kierowcyBenchZapiszTabele(const QString &folder)
{
    TOBXML_Kierowcy k(nullptr, folder);
    const QStringList &imiona = kierowcyBenchImiona();
    for (int i = 0; i < kKierowcyBenchDrivers; ++i) {
        auto r = k.NowyRekord();
        r->I_ID = 100 + i * 3;
        r->XID = i % 10 == 4 ? 0 : i + 1;
        r->S_NZ = imiona[i % imiona.size()];
        r->S_NW = kierowcyBenchNazwisko(i);
        r->S_OP[0] = QStringLiteral("Oddział %1").arg(i % 40);
        k.Dodaj(std::move(r));
    }
    k.Sortuj();
    return k.Zapisz();
}

// The server's card drivers: nine in ten of them known to the table by identifier.
std::vector<TKierowcaTacho> kierowcyBenchKarty()
{
    std::vector<TKierowcaTacho> l;
    l.reserve(kKierowcyBenchCardDrivers);
    for (int i = 0; i < kKierowcyBenchCardDrivers; ++i) {
        const int d = (i * 7919) % kKierowcyBenchDrivers;
        TKierowcaTacho t;
        t.Id = i % 10 == 6 ? 1000000 + i : 100 + d * 3;
        t.Nazwa = QStringLiteral("Karta%1 Kierowca%1 T").arg(i);
        t.Data = 45000 + i % 300;
        l.push_back(t);
    }
    return l;
}

void BM_KierowcyEdytorOtwarcieVsWczytanie(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    if (!kierowcyBenchZapiszTabele(folder)) {
        state.SkipWithError("the drivers table could not be written");
        return;
    }
    const std::vector<TKierowcaTacho> karty = kierowcyBenchKarty();
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho([&karty] { return karty; });
    int otwartych = 0, wczytanych = 0;
    velmo::bench::ratio(
            state,
            [&] {
                TEdycjaKierowcowLogika e(folder);
                e.Pokaz();
                otwartych = e.LiczbaKierowcow();
                benchmark::DoNotOptimize(e.Kierowca(0));
            },
            [&] {
                TOBXML_Kierowcy t(nullptr, folder);
                t.Wczytaj();
                wczytanych = t.LiczbaRekordow();
                benchmark::DoNotOptimize(t.Rekordy.data());
            });
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho({});
    if (wczytanych != kKierowcyBenchDrivers
        || otwartych != kKierowcyBenchDrivers + kKierowcyBenchCardDrivers / 10)
        state.SkipWithError("the editor did not show every driver");
    state.counters["drivers"] = double(otwartych);
    state.counters["loaded"] = double(wczytanych);
}
BENCHMARK(BM_KierowcyEdytorOtwarcieVsWczytanie)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A few hundred lines, short words and words several names contain among them, imported and
// compared with what a scan of the table in order gives each line: the first driver whose first
// name contains one of the line's words and whose surname contains one of them.
bool kierowcyBenchTakJakPrzegladanie(TEdycjaKierowcowLogika &e)
{
    const QStringList &imiona = kierowcyBenchImiona();
    QStringList linie;
    for (int i = 0; i < 300; ++i) {
        const int d = (i * 104729) % kKierowcyBenchDrivers;
        QString klucz;
        switch (i % 6) {
        case 0:
            klucz = imiona[d % imiona.size()] + u' ' + kierowcyBenchNazwisko(d);
            break;
        case 1:
            klucz = QStringLiteral("wisniewski%1 %2").arg(d % 97).arg(imiona[i % imiona.size()]);
            break;
        case 2:
            klucz = QStringLiteral("AN ki%1").arg(i % 10);
            break;
        case 3:
            klucz = QStringLiteral("zof Ś%1").arg(d % 50);
            break;
        case 4:
            klucz = QStringLiteral("PAWEL x Z");
            break;
        default:
            klucz = QStringLiteral("Nikt%1 Nigdzie").arg(i);
            break;
        }
        linie << klucz + QStringLiteral(";Sprawdzenie %1").arg(i);
    }
    std::vector<QString> oczekiwane;
    for (const auto &r : e.Tabela().Rekordy)
        oczekiwane.push_back(r->S_OP[2]);
    for (int i = 0; i < linie.size(); ++i) {
        const QString klucz = linie[i].left(linie[i].indexOf(u';'));
        std::vector<QByteArray> slowa;
        for (const QString &s : klucz.split(u' ', Qt::SkipEmptyParts))
            slowa.push_back(TEdycjaKierowcowLogika::NormalizujNazwe(s));
        auto zawiera = [&slowa](const QByteArray &pole) {
            for (const QByteArray &s : slowa)
                if (pole.contains(s))
                    return true;
            return false;
        };
        const auto &rek = e.Tabela().Rekordy;
        for (size_t p = 0; p < rek.size(); ++p) {
            if (zawiera(TEdycjaKierowcowLogika::NormalizujNazwe(rek[p]->S_NZ))
                && zawiera(TEdycjaKierowcowLogika::NormalizujNazwe(rek[p]->S_NW))) {
                oczekiwane[p] = QStringLiteral("Sprawdzenie %1").arg(i);
                break;
            }
        }
    }
    e.ImportujOpisy(linie);
    for (size_t p = 0; p < oczekiwane.size(); ++p)
        if (e.Tabela().Rekordy[p]->S_OP[2] != oczekiwane[p])
            return false;
    return true;
}

void BM_KierowcyImportOpisowCsvVsNormalizacja(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    if (!kierowcyBenchZapiszTabele(folder)) {
        state.SkipWithError("the drivers table could not be written");
        return;
    }
    TEdycjaKierowcowLogika e(folder);
    e.Pokaz();
    const QStringList &imiona = kierowcyBenchImiona();
    QStringList linie;
    linie.reserve(kKierowcyBenchCsvLines);
    for (int i = 0; i < kKierowcyBenchCsvLines; ++i) {
        const int d = (i * 7919) % kKierowcyBenchDrivers;
        // the file writes the names as people type them: the Polish letters plain, any case
        const QString nazwisko = i % 10 == 7 ? QStringLiteral("Nieznany%1").arg(i)
                                             : QStringLiteral("wisniewski%1").arg(d / 2);
        linie.append(QStringLiteral("\"%1 %2\";\"Kurs ADR %3\"")
                             .arg(imiona[d % imiona.size()], nazwisko)
                             .arg(i % 90));
    }
    if (!kierowcyBenchTakJakPrzegladanie(e)) {
        state.SkipWithError("the import matched other drivers than the scan in table order");
        return;
    }

    // the import ends in saving the table; the save is timed again on its own right after and
    // counted apart (ratio without it, ratio_with_save with it)
    TEdycjaKierowcowLogika::TWynikCSV w;
    double a = 0, b = 0, z = 0;
    bool zapisano = true;
    for (auto _ : state) {
        const double t0 = velmo::bench::cpuSeconds();
        w = e.ImportujOpisy(linie);
        benchmark::DoNotOptimize(w.Zaimportowanych);
        const double t1 = velmo::bench::cpuSeconds();
        zapisano = e.Tabela().ZapiszBezZastepczych() && zapisano;
        const double t2 = velmo::bench::cpuSeconds();
        qsizetype n = 0;
        for (const auto &r : e.Tabela().Rekordy)
            n += TEdycjaKierowcowLogika::NormalizujNazwe(r->S_NZ).size()
                 + TEdycjaKierowcowLogika::NormalizujNazwe(r->S_NW).size();
        benchmark::DoNotOptimize(n);
        const double t3 = velmo::bench::cpuSeconds();
        a += (t1 - t0) - (t2 - t1);
        z += t2 - t1;
        b += t3 - t2;
    }
    velmo::bench::ratioWithSave(state, a, b, z);
    if (!w.Zapisano || !zapisano
        || w.Zaimportowanych != kKierowcyBenchCsvLines - kKierowcyBenchCsvLines / 10)
        state.SkipWithError("the import did not take every known driver");
    state.counters["imported"] = double(w.Zaimportowanych);
}
BENCHMARK(BM_KierowcyImportOpisowCsvVsNormalizacja)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
