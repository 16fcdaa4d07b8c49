// The download console's jobs: (a) one timer event over 2,000 jobs of which none may start (their
// vehicles' states are an hour old), against one pass that reads every job's fields; (b) loading
// and saving a jobs file of 2,000 records with its check value, against reading and writing the
// same bytes (through a temporary file, as the jobs file is written).
#include "CpuRatio.h"

#include "core/RoboczePliki.h"
#include "tacho/RamkiDDD.h"
#include "tacho/ZadaniaDDD.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kZadania = 2000;
constexpr TDateTime kTeraz = 46091.5;
constexpr TDateTime kSek = 1.0 / 86400;

// A job list as the console holds it after some weeks: every kind, vehicle and card jobs, some
// with drivers, some finished, some paused, all of vehicles last heard of an hour ago.
void wypelnij(TKonsolaDDD &k)
{
    for (int i = 0; i < kZadania; ++i) {
        auto z = std::make_unique<TRekZadanieDDD>();
        z->IdPojazdu = 1000 + i / 2;
        z->SN = 100000 + i / 2;
        z->NazwaPojazdu = QStringLiteral("WX %1 Ciągnik siodłowy").arg(1000 + i / 2);
        z->Rodzaj = 1 + i % 5;
        z->Maska = i % 3 == 0 ? RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1
                                                       | RamkiDDD::BitKartaSlot2)
                              : RamkiDDD::MaskaZadania(0x1F);
        z->Dni = 28;
        z->LimitProb = 3;
        z->CzasStanu = kTeraz - 3600 * kSek;
        z->Stacyjka = i % 2 == 0;
        z->IdKier1 = i % 4 == 0 ? 5000 + i : 0;
        z->Kier1 = z->IdKier1 ? QStringLiteral("Kowalski Jan %1").arg(i) : QString();
        z->PamKier1 = z->Kier1;
        for (int d = 0; d < 20; ++d)
            z->Kierowcy[static_cast<std::size_t>(d)] = 5000 + i + d;
        z->OstatniePobranie = i % 7 == 0 ? 0 : kTeraz - (i % 40);
        z->Przerwa = i % 11 == 0 ? 3000 : 0;
        z->Faza = i % 13 == 0 ? 2 : 0;
        z->Wynik = i % 13 == 0 ? 1 : 0;
        z->PlikSerwera = i % 13 == 0 ? QStringLiteral("%1_M_20260310_1200.DDD").arg(i) : QString();
        z->Kolejnosc = i % 17;
        z->Utworzone = kTeraz - 30 + i * kSek;
        k.Zadania().dodaj(std::move(z));
    }
    k.BudujIndeks();
}

TUslugiKonsoliDDD uslugi(const QString &folder)
{
    TUslugiKonsoliDDD u;
    u.Teraz = [] {
        return kTeraz;
    };
    u.FolderTabel = folder;
    u.FolderProgramu = folder;
    return u;
}

// The baseline: every field of every job read once (the texts by their length).
std::int64_t czytajPola(const TKonsolaDDD &k)
{
    std::int64_t s = 0;
    double t = 0;
    for (int i = 0; i < k.LiczbaZadan(); ++i) {
        const TRekZadanieDDD &z = *k.Zadanie(i);
        s += z.IdPojazdu + z.SN + z.NazwaPojazdu.size() + z.Stacyjka + z.IdKier1 + z.IdKier2
             + z.Kier1.size() + z.Kier2.size() + z.PamKier1.size() + z.PamKier2.size()
             + z.Transmisja + z.Kod + z.PlikSerwera.size() + z.Maska + z.Rodzaj + z.Dni
             + z.LimitProb + z.TylkoStacyjkaWl + z.TylkoZKierowca + z.TylkoStacyjkaWyl + z.Protokol
             + z.WszyscyKierowcy + z.Aktywne + z.Proby + z.Przerwa + z.Faza + z.Bezczynnosc
             + z.Wynik + z.Licznik + z.KierowcaKarty.size() + z.Kolejnosc;
        t += z.CzasStanu + z.OstPobrKier1 + z.OstPobrKier2 + z.OkresOd + z.OkresDo
             + z.OstatniePobranie + z.Utworzone;
    }
    return s + static_cast<std::int64_t>(t);
}

void BM_ZadaniaDDD_TimerEventOverIdleJobs(benchmark::State &state)
{
    QTemporaryDir dir;
    TKonsolaDDD k(uslugi(dir.path() + QLatin1Char('/')));
    wypelnij(k);
    velmo::bench::ratio(
            state,
            [&] {
                k.Timer1Timer();
                benchmark::DoNotOptimize(k.Tik());
            },
            [&] { benchmark::DoNotOptimize(czytajPola(k)); });
    int aktywne = 0;
    for (int i = 0; i < k.LiczbaZadan(); ++i)
        aktywne += k.Zadanie(i)->Aktywne;
    state.counters["started"] = aktywne; // none may
    state.counters["jobs"] = k.LiczbaZadan();
}
BENCHMARK(BM_ZadaniaDDD_TimerEventOverIdleJobs)->Unit(benchmark::kMicrosecond);

void BM_ZadaniaDDD_LoadAndSaveOfTheJobsFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TKonsolaDDD k(uslugi(folder));
    wypelnij(k);
    if (!k.ZapiszZadania()) {
        state.SkipWithError("the jobs file could not be written");
        return;
    }
    const QString kopia = folder + QStringLiteral("kopia.bin");
    double a = 0, b = 0, wczytanie = 0;
    for (auto _ : state) {
        k.Zadania().oproznij();
        const double t0 = velmo::bench::cpuSeconds();
        k.WczytajZadania();
        const double tw = velmo::bench::cpuSeconds();
        const bool zapisane = k.ZapiszZadania();
        const double t1 = velmo::bench::cpuSeconds();
        wczytanie += tw - t0;
        QByteArray bajty;
        {
            QFile f(k.PlikZadan());
            if (f.open(QIODevice::ReadOnly))
                bajty = f.readAll();
        }
        // written the way the jobs file is (a temporary file renamed over the old one), so that
        // the ratio shows what the records and their check value cost beyond the disk's share
        benchmark::DoNotOptimize(Robocze::ZapiszPlikCaly(kopia, bajty));
        const double t2 = velmo::bench::cpuSeconds();
        a += t1 - t0;
        b += t2 - t1;
        if (!zapisane || k.LiczbaZadan() != kZadania) {
            state.SkipWithError("the jobs did not survive the round trip");
            return;
        }
    }
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["measured_ms"] = 1000 * a / double(state.iterations());
    state.counters["baseline_ms"] = 1000 * b / double(state.iterations());
    state.counters["load_ms"] = 1000 * wczytanie / double(state.iterations());
    state.counters["save_ms"] = 1000 * (a - wczytanie) / double(state.iterations());
    state.counters["file_kB"] = double(QFile(k.PlikZadan()).size()) / 1024;
}
BENCHMARK(BM_ZadaniaDDD_LoadAndSaveOfTheJobsFile)->Unit(benchmark::kMillisecond);

} // namespace
