// The road cards: the cards of 50 vehicles over 31 days from a warm day cache (one card each
// working day, the terminal's informations, status changes and a refuelling note) against
// reading the same day files alone, both on the calling thread in one run.
#include "CpuRatio.h"
#include "core/Cp1250.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace K = EV_KartyDrogowe;

// Generates synthetic day files once per process and times the card computation over them against
// a bare read of the same files. kdDzien makes up a vehicle's day, kdCache writes the days and
// then loads the index, and kdOdczyt walks the stored paths as the baseline. kdUstawienia and
// kdZrodla answer the computation's lookups from memory. Serial numbers, event codes and texts
// recur in several of these functions and have to stay in step.
constexpr int kKdPojazdy = 50;
constexpr std::int64_t kKdPierwszy = 46000;
constexpr std::int64_t kKdDni = 31;
constexpr int kKdNaDobe = 720; // an event every two minutes
constexpr std::int32_t kKdSN = 61000;
enum : std::int32_t { kKdKodKarty = 1, kKdKodStatusu = 2, kKdKodTankowania = 3 };

void kdInfo(TRekZdarzenie &r, std::int32_t kod, const char *tresc)
{
    r.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
    r.UstawKodZdarzenia(kod);
    r.UstawTekstZdarzenia(velmo::toCp1250(QString::fromUtf8(tresc)));
}

// licznik is carried in and out by reference, so a vehicle's days must be produced in ascending
// order for the counter to keep rising. A working day adds 10 driving half hours of 15 events at
// 1200, that is 180,000.
std::vector<TRekZdarzenie> kdDzien(std::int32_t sn, std::int64_t d, std::int32_t &licznik)
{
    std::vector<TRekZdarzenie> out(static_cast<std::size_t>(kKdNaDobe));
    // One day in seven is free, shifted by the serial number: for 61000, day 46000 gives 107000 %
    // 7 = 5, a working day, and day 46001 gives 6, a free one.
    const bool wolny = (d + sn) % 7 == 6;
    for (int i = 0; i < kKdNaDobe; ++i) {
        TRekZdarzenie &r = out[std::size_t(i)];
        r.UstawSN(sn);
        r.UstawCzas(double(d) + (i + 0.5) / kKdNaDobe);
        const int minuta = i * 2;
        const bool praca = !wolny && minuta >= 6 * 60 && minuta <= 16 * 60;
        // Work hours alternate between standing and driving in half hours: event 180 falls in
        // block 12 and stands, event 195 in block 13 and drives.
        const bool jazda = praca && (i / 15) % 2 == 1;
        std::uint32_t f = 1u << TRekZdarzenie::F1_Kraj;
        if (jazda)
            f |= 1u << TRekZdarzenie::F1_Jazda;
        if (i % 15 == 0)
            f |= 1u << TRekZdarzenie::F1_StanJazdy;
        r.UstawFlagi1(f);
        if (jazda)
            licznik += 1200;
        r.UstawLicznik1(licznik);
        r.UstawLicznik2(licznik);
        r.UstawLicznik3(licznik);
        r.UstawPaliwo(300 - i * 0.1);
        r.UstawGPS(80);
        r.UstawPredkosc(jazda ? 60 : 0);
        r.UstawWejscia(praca ? 1u : 0u);
        r.UstawDlugosc(17.0 + i * 1e-4);
        r.UstawSzerokosc(51.0 + i * 1e-4);
        if (praca)
            r.UstawId(1, 100 + (sn + int(d)) % 3);
        if (wolny)
            continue;
        // minuta takes even values, so these full hours are hit exactly, once a day. They all open
        // a standing half hour: 9:00 is event 270, block 18.
        if (minuta == 6 * 60)
            kdInfo(r, kKdKodKarty, "Start");
        else if (minuta == 16 * 60)
            kdInfo(r, kKdKodKarty, "Koniec");
        else if (minuta == 9 * 60 || minuta == 13 * 60)
            kdInfo(r, kKdKodStatusu, "Rozładowany");
        else if (minuta == 10 * 60 || minuta == 14 * 60)
            kdInfo(r, kKdKodStatusu, "Załadowany");
        else if (minuta == 12 * 60)
            kdInfo(r, kKdKodTankowania, "120|l");
    }
    return out;
}

// dir is declared first and so destroyed last, which removes the folder only after the index is
// gone.
struct TKdCache
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> pliki; // the days the computation reads, F - 2 .. L + 2
    std::unique_ptr<EV_Odczyt::TIndeksCacheE> indeks;
};

// Built on the first call and shared afterwards. The benchmark asks for it before its timing
// starts, so that writing 50 x 35 files is not measured.
const TKdCache &kdCache()
{
    static const TKdCache c = [] {
        TKdCache out;
        qputenv("VELMO_DIR", out.dir.path().toLocal8Bit());
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        for (int v = 0; v < kKdPojazdy; ++v) {
            std::int32_t licznik = 1000000 * v;
            // This makes 35 days a vehicle, 45998 to 46032. kdOdczyt counts on that number and on
            // the paths being listed vehicle by vehicle.
            for (std::int64_t d = kKdPierwszy - 2; d < kKdPierwszy + kKdDni + 2; ++d) {
                const std::vector<TRekZdarzenie> e = kdDzien(kKdSN + v, d, licznik);
                const QString path = out.folder + EV_Odczyt::NazwaPlikuDnia(kKdSN + v, d);
                EV_Odczyt::ZapiszPlikDnia(path, e.data(), e.size());
                out.pliki.push_back(path);
            }
        }
        // The index is loaded from the folder, so this has to follow the last file written.
        out.indeks = std::make_unique<EV_Odczyt::TIndeksCacheE>(
                EV_Odczyt::TIndeksCacheE::Wczytaj(out.folder));
        return out;
    }();
    return c;
}

K::TUstawienia kdUstawienia()
{
    K::TUstawienia u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.Od = double(kKdPierwszy);
    u.Do = double(kKdPierwszy + kKdDni - 1);
    // The pairs repeat the name NazwaKodu returns for a code and the text kdDzien stores with it.
    // A spelling changed in one place has to change in the others, or the generated events no
    // longer match.
    u.ParyStart = {{QStringLiteral("Stan karty"), QStringLiteral("Start")}};
    u.ParyKoniec = {{QStringLiteral("Stan karty"), QStringLiteral("Koniec")}};
    u.ParyZaladowany = {{QStringLiteral("Status pojazdu"), QStringLiteral("Załadowany")}};
    u.ParyRozladowany = {{QStringLiteral("Status pojazdu"), QStringLiteral("Rozładowany")}};
    u.ProgKm = 3;
    u.WyroznioneNazwy = {QStringLiteral("Tankowanie")};
    u.WejsciaWirtualne = [](std::int32_t, K::ListaZdarzen &) {};
    u.NazwaKodu = [](std::int32_t kod) {
        switch (kod) {
        case kKdKodKarty: return QStringLiteral("Stan karty");
        case kKdKodStatusu: return QStringLiteral("Status pojazdu");
        case kKdKodTankowania: return QStringLiteral("Tankowanie");
        default: return QStringLiteral("???");
        }
    };
    for (int v = 0; v < kKdPojazdy; ++v)
        u.Grafik.push_back({kKdSN + v, double(kKdPierwszy) + 3.5, QStringLiteral("120,50"),
                            QStringLiteral("PLN")});
    return u;
}

K::TZrodla kdZrodla()
{
    K::TZrodla z;
    // Reverses the numbering used for pojazdy in the benchmark: 61000 gives 1 and 61049 gives 50.
    z.IdPojazduZSN = [](std::int32_t sn) { return sn - kKdSN + 1; };
    z.NazwaPojazdu = [](std::int32_t id) { return QStringLiteral("Auto %1").arg(id); };
    z.PojazdTP1 = [](std::int32_t) { return 12; };
    z.NazwaKierowcy = [](std::int32_t, std::int32_t k) { return QStringLiteral("Kierowca %1").arg(k); };
    z.RozwinTresc = [](std::int32_t, const QByteArray &t) { return velmo::fromCp1250(t); };
    return z;
}

// The total is kept in n because lista is emptied at paths 0, 35, 70 and so on. clear() keeps the
// capacity, so later vehicles reuse the memory. A file that does not open is left out of the
// count.
std::size_t kdOdczyt()
{
    std::vector<TRekZdarzenie> lista;
    std::size_t n = 0;
    const std::vector<QString> &pliki = kdCache().pliki;
    for (std::size_t k = 0; k < pliki.size(); ++k) {
        // one vehicle's list at a time, as the computation holds it
        if (k % std::size_t(kKdDni + 4) == 0)
            lista.clear();
        QFile f(pliki[k]);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        const std::size_t ile = std::size_t(all.size()) / TRekZdarzenie::kRozmiar;
        const std::size_t at = lista.size();
        lista.resize(at + ile);
        std::memcpy(lista[at].bajty.data(), all.constData(), ile * TRekZdarzenie::kRozmiar);
        n += ile;
    }
    return n;
}

void BM_KartyDrogowe50Pojazdow31DniVsOdczytDni(benchmark::State &state)
{
    const TKdCache &c = kdCache();
    const K::TUstawienia u = kdUstawienia();
    const K::TZrodla z = kdZrodla();
    std::vector<K::TPojazd> pojazdy;
    for (int v = 0; v < kKdPojazdy; ++v)
        pojazdy.push_back({v + 1, kKdSN + v, QStringLiteral("Auto %1").arg(v + 1)});
    // One state serves all passes, so the counters below describe the last of them.
    K::TStan stan;
    K::TParametry p;
    p.Watki = 1; // the thread's CPU time sees the whole computation
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(K::WyznaczKarty(stan, pojazdy, *c.indeks, u, z, p)); },
            [] { benchmark::DoNotOptimize(kdOdczyt()); });
    state.counters["cards"] = stan.Sumy.Karty;
    state.counters["rows"] = double(stan.Wszystkie.size());
}
// several computations one after the other, as a user recomputes: the first of a process also
// faults in the memory of its cards, the later ones reuse what the previous one freed
BENCHMARK(BM_KartyDrogowe50Pojazdow31DniVsOdczytDni)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
