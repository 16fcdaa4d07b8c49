// The driving-style report's scoring of several vehicles (PrzeliczWielePojazdow: runs of one
// vehicle, scoring, heading, ride and summary rows, the tally and the thresholds) for 200
// vehicles over one month, about 26,000 rides, against cutting the same downloaded bytes into
// records and per-vehicle runs alone, both in the same iteration (ratio counter of
// BM_StyleSeveralVehiclesRatio; the target is a ratio within 3).
//
// Both sides run once untimed before the timed iterations: the first run of each faults in the
// pages of its fresh memory (the rows' blocks, the vectors of records), which costs several times
// a steady run and, with only a few iterations, decided the ratio by how the system happened to
// hand out pages. Thirty iterations of a few milliseconds each keep one preempted or
// cache-starved iteration from moving the ratio much.
#include "CpuRatio.h"
#include "ecodriving/style/KolumnyStyliJazdy.h"
#include "ecodriving/style/RaportStyliJazdyDane.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kPojazdyStyl = 200;
constexpr int kDniStyl = 30;
constexpr int kJazdyDziennie = 5; // about 26,000 rides with the working days

class BenchStyleServer final : public TSerwerStyliJazdy
{
public:
    int PobierzJazdy(const QByteArray &, TDateTime, TDateTime, std::vector<TRekJazdaSJ> &) override
    {
        return 0;
    }
    int ZlecWTle(const QByteArray &, TDateTime, TDateTime, QByteArray &) override { return 0; }
    int PostepZadania(const QByteArray &, int &) override { return 0; }
    int PobierzWynikZadania(const QByteArray &, QByteArray &) override { return 0; }
    int PobierzZuzycie(const QByteArray &, TDateTime, TDateTime, std::vector<TZuzycie> &) override
    {
        return 0;
    }
};

class BenchStyleVehicles final : public TPojazdyStyliJazdy
{
public:
    QString Nazwa(std::int32_t id) override { return QStringLiteral("Pojazd %1").arg(id); }
    std::int32_t SN(std::int32_t id) override { return 10000 + id; }
    std::int32_t IdZSN(std::int32_t sn) override { return sn - 10000; }
    std::int32_t Norma(std::int32_t) override { return 250; }
};

void zapiszStyl32(QByteArray &b, qsizetype at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
}
void zapiszStyl64(QByteArray &b, qsizetype at, double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = char((u >> (8 * i)) & 0xFF);
}

// The downloaded bytes: per vehicle its parameters record, then the rides of its working days.
QByteArray pobraneStyle(std::size_t &rides)
{
    QByteArray all;
    rides = 0;
    for (int v = 1; v <= kPojazdyStyl; ++v) {
        QByteArray p(160, '\0');
        zapiszStyl32(p, 0, v);
        zapiszStyl32(p, 4, 200);
        zapiszStyl32(p, 120, 90);
        zapiszStyl32(p, 124, 2500);
        all += p;
        for (int d = 0; d < kDniStyl; ++d) {
            if ((d + v) % 7 >= 5 && v % 3 != 0)
                continue; // weekends off for most
            for (int k = 0; k < kJazdyDziennie + (v + d) % 2; ++k) {
                QByteArray r(160, '\0');
                const double start = 45352.0 + d + (6 + 3 * k) / 24.0;
                const int min = 20 + (v * 7 + d * 3 + k * 11) % 100;
                zapiszStyl32(r, 0, v);
                zapiszStyl32(r, 4, 1);
                zapiszStyl64(r, 8, start);
                zapiszStyl64(r, 16, start + min / 1440.0);
                zapiszStyl32(r, 56, min * (30 + v % 50) / 60);
                zapiszStyl64(r, 72, 60.0 * (v % 5));
                zapiszStyl64(r, 80, 60.0 * (k + 1));
                zapiszStyl64(r, 88, 60.0 * min * 0.6);
                zapiszStyl64(r, 96, 60.0 * min * 0.2);
                zapiszStyl64(r, 104, 60.0 * 2);
                zapiszStyl64(r, 112, 60.0 * min);
                zapiszStyl32(r, 120, (v + k) % 4);
                zapiszStyl32(r, 124, 3 + k);
                zapiszStyl32(r, 128, (v + d) % 3);
                zapiszStyl32(r, 132, 5 + k);
                zapiszStyl32(r, 136, (d + k) % 3);
                zapiszStyl32(r, 140, 4);
                all += r;
                ++rides;
            }
        }
    }
    return all;
}

// FNV-1a over the cells' texts and colours and the tally, as 16 hex digits.
std::string styleCellsHash(TRaportStyliJazdyDane &dane)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto dodaj = [&h](const void *p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h ^= static_cast<const unsigned char *>(p)[i];
            h *= 1099511628211ull;
        }
    };
    const auto tekst = [&](const QString &t) {
        dodaj(t.constData(), std::size_t(t.size()) * sizeof(QChar));
        dodaj("|", 1);
    };
    TKolumnyStyliJazdy kolumny;
    kolumny.Kontekst.LiczbaPojazdow = int(dane.Wybrane.size());
    kolumny.Kontekst.SzczegolyWielu = dane.Opcje.SzczegWielePoj;
    kolumny.Kontekst.SrednieZuzycie = dane.Opcje.SredZuz;
    kolumny.Kontekst.Zdarzenia = dane.Obsl().WierszeZdarzen;
    for (const auto &w : dane.Wiersze)
        for (int k = 1; k <= KolumnySJ::kLiczbaKolumn; ++k) {
            TKomorkaDruku c;
            kolumny.Komorka(k, *w, c);
            tekst(c.Tekst);
            dodaj(&c.Tlo, sizeof c.Tlo);
            dodaj(&c.Kolor, sizeof c.Kolor);
        }
    for (const TPozycjaStyluSJ &p : dane.Zestawienie) {
        tekst(p.Nazwa);
        dodaj(&p.Liczba, sizeof p.Liczba);
        dodaj(&p.Kolor, sizeof p.Kolor);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

void BM_StyleSeveralVehiclesRatio(benchmark::State &state)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "velmo_bench";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    BenchStyleServer server;
    BenchStyleVehicles vehicles;
    TRaportStyliJazdyDane dane(&server, &vehicles, dir.path() + "/");
    // two templates, half of the vehicles on each, city below 60 km/h
    for (std::int32_t id : {-1, -2}) {
        auto r = std::make_unique<TRekSzablonSJ>();
        dane.Szablony().NowyRekord(*r);
        r->XID = id;
        dane.Szablony().Dodaj(std::move(r));
    }
    dane.Szablony().Sortuj();
    for (int v = 1; v <= kPojazdyStyl; ++v) {
        dane.Szablony().PrzypiszSzablon(v, v % 2 ? -1 : -2, true);
        dane.Szablony().PrzypiszSzablon(v, v % 2 ? -2 : -1, false);
        dane.Szablony().UstawPredkoscGraniczna(v, 60);
        dane.Wybrane.push_back(v);
    }
    dane.Opcje.SzczegWielePoj = true;
    std::size_t rides = 0;
    const QByteArray bajty = pobraneStyle(rides);
    TOEVStyleJazdy_PobierzDane::PotnijRekordy(bajty, dane.DaneSerwera().Jazdy);
    std::size_t rows = 0;
    const auto measured = [&] {
        dane.PrzeliczWielePojazdow();
        rows = dane.Wiersze.size();
    };
    const auto baseline = [&] {
        // the baseline: the bytes cut into records, then into one vector per vehicle
        std::vector<TRekJazdaSJ> all;
        TOEVStyleJazdy_PobierzDane::PotnijRekordy(bajty, all);
        std::vector<std::vector<TRekJazdaSJ>> runs;
        for (std::size_t i = 0; i < all.size();) {
            std::size_t j = i + 1;
            while (j < all.size() && all[j].Pojazd == all[i].Pojazd)
                ++j;
            runs.emplace_back(all.begin() + std::ptrdiff_t(i), all.begin() + std::ptrdiff_t(j));
            i = j;
        }
        benchmark::DoNotOptimize(runs.data());
    };
    // the same warm-up for both sides
    measured();
    baseline();
    velmo::bench::ratio(state, measured, baseline);
    state.counters["rides"] = double(rides);
    state.counters["rows"] = double(rows);
    // what the report shows of the last run's rows, to compare between builds: every cell of
    // the 38 columns of every row (text and colours) and the style tally
    state.SetLabel("cells " + styleCellsHash(dane));
}

} // namespace

BENCHMARK(BM_StyleSeveralVehiclesRatio)->Unit(benchmark::kMillisecond)->Iterations(30);
