// The interval report's engine: ten definitions (drive and stop durations among them) detected
// over a vehicle-month against one summary pass of the engine over the same events, and the rows
// of 100 vehicle-months computed on the fleet runner against the same run on one thread.
#include "CpuRatio.h"

#include "events/IndeksCacheE.h"
#include "events/ObliczPodsumowanie.h"
#include "events/UruchamiaczFloty.h"
#include "reporting/intervals/EV_RPrzedz_Obliczenia.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>

using namespace EV_RPrzedz;

namespace {

// Times are days with a fraction, so a minute is 1/1440. The 31 days run from 1 April through 1
// May.
constexpr double kFirstDay = 46113; // 2026-04-01
constexpr int kDays = 31;

// Makes names from the ids alone, so no database is read during the timing. The texts matter where
// a definition compares them, as with the category "Klient".
class BenchNames : public TNazwy
{
public:
    QString NazwaObszaru(std::int32_t id) override { return QStringLiteral("Obszar %1").arg(id); }
    QString NazwaKorytarza(std::int32_t id) override { return QString::number(id); }
    bool KategorieObszaru(std::int32_t id, std::array<QString, 3> &out) override
    {
        // Odd areas get "Klient" as their second category. Of the areas month() uses, 1 and 3 have
        // it and 2 and 4 don't, so the category definition meets both cases.
        out = {QStringLiteral("Baza"), id % 2 ? QStringLiteral("Klient") : QString(), QString()};
        return true;
    }
    QString NazwaKierowcyPojazdu(std::int32_t, std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1").arg(id);
    }
    QString NazwaZdarzenia(std::int32_t kod) override { return QStringLiteral("Kod %1").arg(kod); }
};

// A working month: each day six drives of 40 minutes with an event a minute, stops of 20 minutes
// with an event every 5, a night event every half hour; areas at the stops, a driver by day.
std::vector<TRekZdarzenie> month(std::int32_t sn, int v)
{
    // Events are appended in rising time: the night from 0:00:30, six trips from 7:00 to 13:00,
    // then half hours to 23:30. That is 7 + 264 + 22 = 293 a day and 9,083 a month. The fleet
    // benchmark relies on this order when it cuts the list into days.
    std::vector<TRekZdarzenie> list;
    std::int32_t odo = 100000 * (v + 1);
    auto add = [&](double t, bool drive, bool stated, std::int32_t area, bool corridor = false) {
        TRekZdarzenie r;
        r.UstawSN(sn);
        r.UstawCzas(t);
        std::uint32_t f = (1u << 17) | (stated ? 1u : 0u) | (drive ? 2u : 0u);
        // The size is read before the record is appended, so the flag here and the 55.0 below fall
        // on the same events: numbers 0, 97, 194 and so on, 94 in a month.
        if (list.size() % 97 == 0)
            f |= 1u << 3;
        r.UstawFlagi1(f);
        r.UstawZmianaPaliwa(list.size() % 97 == 0 ? 55.0 : 0.0);
        // The counter grows only on driving events, by 900 to 960 depending on the vehicle. For
        // vehicle 0 a drive of 40 events adds 36,000.
        odo += drive ? 900 + v % 7 * 10 : 0;
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawPredkosc(drive ? 50 + int(list.size() % 40) : 0);
        r.UstawObszar(1, area);
        r.UstawWejscia(drive ? 1u : 0u);
        r.UstawId(1, drive ? 10 + v % 3 : 0);
        r.UstawIdKorytarza(corridor ? 7 : 0);
        list.push_back(r);
    };
    for (int d = 0; d < kDays; ++d) {
        const double day = kFirstDay + d;
        for (int h = 0; h < 7; ++h)
            add(day + h / 24.0 + 0.5 / 1440, false, h == 0, 1);
        double t = day + 7.0 / 24;
        for (int trip = 0; trip < 6; ++trip) {
            // Only the third trip, from 9:00 to 9:40, is in corridor 7, the one the corridor
            // definition asks for.
            for (int m = 0; m < 40; ++m)
                add(t + m / 1440.0, true, true, 0, trip == 2);
            t += 40 / 1440.0;
            // Events at minutes 0, 5, 10 and 15, of which just the first has the stated bit. The
            // areas go 2, 3, 4, 2, 3, 4 over the day, so area 3 is visited twice.
            for (int m = 0; m < 20; m += 5)
                add(t + m / 1440.0, false, m == 0, 2 + trip % 3);
            t += 20 / 1440.0;
        }
        for (double h = 13; h < 24; h += 0.5)
            add(day + h / 24.0, false, false, 1);
    }
    return list;
}

TOBXML_EVPrzedz &definitions()
{
    static TOBXML_EVPrzedz t(nullptr, QDir::tempPath());
    // Both benchmarks share this one table. Without the early return the second call would add the
    // ten definitions again.
    if (t.LiczbaRekordow() > 0)
        return t;
    // Fills the first start and first end condition of a new record; ss goes to both ends.
    auto add = [&](const char *name, std::int32_t s1, std::int32_t sid, std::int32_t e1,
                   std::int32_t eid, const char *ss = "") {
        auto r = t.NowyRekord();
        r->NZ = QString::fromUtf8(name);
        r->Poczatek(1).TP = s1;
        r->Poczatek(1).ID = sid;
        r->Poczatek(1).SS = QString::fromUtf8(ss);
        r->Koniec(1).TP = e1;
        r->Koniec(1).ID = eid;
        r->Koniec(1).SS = QString::fromUtf8(ss); // the input, driver or category of both ends
        t.Dodaj(std::move(r));
    };
    // The number after the type depends on the type: minutes for a drive or stop, an id for an
    // area or corridor. Areas 1 and 3 and corridor 7 are those month() puts into the events, so
    // the two functions must change together.
    add("Jazda > 10 min", kJazda, 10, kPostoj, 0);
    add("Postój > 15 min", kPostoj, 15, kJazda, 0);
    add("Jazda 5-30", kJazda, 5, kPostoj, 0, "30"); // ended by a stop under 30 minutes
    add("Wyjazd z bazy", kWyjscieZObszaru, 1, kWejscieWObszar, 1);
    add("Pobyt u klienta", kWejscieWObszar, 3, kWyjscieZObszaru, 3);
    add("Tankowanie", kTankowanie, 20, kJazda, 0);
    add("Wejście", kWlaczenieWejscia, 0, kWylaczenieWejscia, 0, "Zapłon");
    add("Korytarz", kPobytWKorytarzu, 7, kBrakPobytuWKorytarzu, 7);
    add("Kierowca", kZalogowanie, 0, kWylogowanie, 0, "Dowolny");
    add("Kategoria", kWejscieWKategorie, 2, kWyjscieZKategorii, 2, "Klient");
    return t;
}

TZadaniePojazdu job(std::int32_t sn, int v)
{
    TZadaniePojazdu z;
    z.IdPojazdu = v + 1;
    z.SN = sn;
    z.TP1 = 2;
    // Names the first input as the "Wejście" definition spells it; month() sets input bit 0 while
    // driving.
    z.OpisyWejsc[0].Nazwa = QStringLiteral("Zapłon");
    return z;
}

void BM_PrzedzialyMiesiacaDoPodsumowania(benchmark::State &state)
{
    std::vector<TRekZdarzenie> list = month(5001, 0);
    const TZadaniePojazdu z = job(5001, 0);
    BenchNames names;
    const TOBXML_EVPrzedz &defs = definitions();
    EVObliczenia::TOpcjeObliczen opcje;
    std::size_t found = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // Building the elements and the drive and stop times is part of the measured work,
                // so it's repeated in each pass. The context below keeps only pointers to them, so
                // they must outlive the detection.
                const ListaElementow el = BudujElementy(list, z, names);
                const TCzasyJazdPostojow czasy(el);
                TKontekstWykrywania k;
                k.Elementy = &el;
                k.Faktury = &z.Faktury;
                k.Czasy = &czasy;
                k.Od = kFirstDay;
                k.Do = KoniecOkresu(kFirstDay + kDays - 1);
                k.Nazwy = &names;
                std::vector<const TRekDefPrzedzialu *> wybrane;
                for (const auto &d : defs.Rekordy)
                    wybrane.push_back(d.get());
                std::vector<std::vector<TWykrytyPrzedzial>> wykryte;
                WykryjPrzedzialy(wybrane, k, wykryte);
                // Reset in each pass, so the "intervals" counter shows one pass and not the sum of
                // them all.
                found = 0;
                for (const auto &w : wykryte)
                    found += w.size();
                benchmark::DoNotOptimize(found);
            },
            [&] {
                TRekEV_PodsumowanieOgolne s;
                EVObliczenia::ZerujPodsumowanie(s);
                // The index range includes its last element, hence size minus 1.
                EVObliczenia::ObliczPodsumowanie(list, 0, int(list.size()) - 1, z.Ustawienia,
                                                 kFirstDay, kFirstDay + kDays, opcje, s);
                benchmark::DoNotOptimize(s);
            });
    state.counters["events"] = double(list.size());
    state.counters["intervals"] = double(found);
}
BENCHMARK(BM_PrzedzialyMiesiacaDoPodsumowania)->Unit(benchmark::kMillisecond)->MinTime(2);

// 100 vehicles x 31 days in the day cache: the whole computation (reading, detection, merge,
// sums) on the fleet runner against one thread; wall-clock times.
void BM_PrzedzialyFlotyRownolegle(benchmark::State &state)
{
    // Static, so the day files and jobs are made once and stay for further calls of this function;
    // the check for empty jobs guards the writing.
    static QTemporaryDir dir;
    static const QString folder = dir.path() + QStringLiteral("/CacheE/");
    constexpr int kVehicles = 100;
    static std::vector<TZadaniePojazdu> jobs;
    if (jobs.empty()) {
        QDir().mkpath(folder);
        for (int v = 0; v < kVehicles; ++v) {
            const std::int32_t sn = 6000 + v;
            const std::vector<TRekZdarzenie> list = month(sn, v);
            std::size_t i = 0;
            for (int d = 0; d < kDays; ++d) {
                const std::size_t start = i;
                // i moves on through the whole month without going back. Day 0 takes events 0 to
                // 292, day 1 starts at 293. An event out of time order would land in the wrong
                // day's file.
                while (i < list.size() && list[i].Czas() < kFirstDay + d + 1)
                    ++i;
                EV_Odczyt::ZapiszPlikDnia(
                        folder + EV_Odczyt::NazwaPlikuDnia(sn, std::int64_t(kFirstDay) + d),
                        list.data() + start, i - start);
            }
            jobs.push_back(job(sn, v));
        }
    }
    // Read after the files are written, since it is built from the folder's contents.
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(folder);
    TUstawieniaObliczen u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.PierwszyDzien = kFirstDay;
    u.OstatniDzien = kFirstDay + kDays - 1;
    // A callback that does nothing, so the events stay as they were read.
    u.WejsciaWirtualne = [](std::int32_t, ListaZdarzen &) {
    };
    BenchNames names;
    const TOBXML_EVPrzedz &defs = definitions();
    double parallel = 0, serial = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        using clock = std::chrono::steady_clock;
        TObliczeniaPrzedzialow::TParametry p;
        // 0 leaves the thread count to the fleet runner; the second run sets 1.
        p.Watki = 0;
        // one run's events at a time: a hundred vehicle-months of events are half a gigabyte
        std::size_t parallelRows = 0;
        const auto t0 = clock::now();
        {
            // The inner block ends before t1, so the time to free the results counts, here and in
            // the serial run alike, and the first set is gone before the second is computed.
            TObliczeniaPrzedzialow a;
            a.Oblicz(jobs, indeks, defs, {}, u, names, p);
            parallelRows = a.Przedzialy.size();
        }
        const auto t1 = clock::now();
        p.Watki = 1;
        {
            TObliczeniaPrzedzialow b;
            b.Oblicz(jobs, indeks, defs, {}, u, names, p);
            rows = b.Przedzialy.size();
        }
        const auto t2 = clock::now();
        parallel += std::chrono::duration<double>(t1 - t0).count();
        serial += std::chrono::duration<double>(t2 - t1).count();
        // Compares the number of rows only, not their contents.
        if (rows != parallelRows)
            state.SkipWithError("parallel and serial rows differ");
    }
    const double it = double(state.iterations());
    // Below 1 the fleet runner is faster: 400 ms against 1,600 ms gives 0.25.
    state.counters["ratio"] = serial > 0 ? parallel / serial : 0;
    state.counters["parallel_ms"] = 1000 * parallel / it;
    state.counters["serial_ms"] = 1000 * serial / it;
    state.counters["threads"] = UruchamiaczFloty::LiczbaWatkow();
    state.counters["rows"] = double(rows);
}
// Real time, because the processor time of several threads adds up and would hide the gain. Each
// of the two iterations computes the whole fleet twice, once per mode.
BENCHMARK(BM_PrzedzialyFlotyRownolegle)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();

} // namespace
