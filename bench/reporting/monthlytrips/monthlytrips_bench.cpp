// The monthly trips' computation for 50 vehicles over 31 days from a warm day cache, in each of
// its five modes (mode 4 with the drivers' activities already in memory), against reading the
// same day files alone, both on the calling thread in one run.
#include "CpuRatio.h"
#include "core/Cp1250.h"
#include "events/IndeksCacheE.h"
#include "reporting/monthlytrips/EV_RaportMiesieczny_Obliczenia.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace EV_RaportMiesieczny;

// Writes a synthetic fleet's day files once, then times TObliczenie on them in each mode against
// CzytajDniKoncowe over the same days. rmbDay makes the records, RmbCache stores them in a
// temporary folder and loads the index, and rmbCache shares that cache between runs.
// PrzygotujZadania turns the vehicles, settings and in-memory services into jobs before timing
// starts. The constants tie the parts together: files, activities, settings and baseline all take
// their days from kRmbFirst and kRmbDays, so a change there moves them as one.
constexpr int kRmbFleet = 50;
constexpr std::int64_t kRmbFirst = 46054;
constexpr int kRmbDays = 31;
constexpr int kRmbPerDay = 144; // an event every ten minutes
constexpr std::int32_t kRmbStatus = 105;

// odo and fuel are read and updated in place, so calling this for consecutive days of one vehicle
// gives counters that continue over midnight.
std::vector<TRekZdarzenie> rmbDay(std::int32_t sn, std::int64_t d, std::int32_t &odo, double &fuel)
{
    static const QByteArray names[] = {velmo::toCp1250(u"Praca"), velmo::toCp1250(u"Dojazd"),
                                       velmo::toCp1250(u"Prywatnie")};
    std::vector<TRekZdarzenie> out(static_cast<std::size_t>(kRmbPerDay));
    for (int i = 0; i < kRmbPerDay; ++i) {
        TRekZdarzenie &r = out[std::size_t(i)];
        r.UstawSN(sn);
        // Events sit in the middle of their ten-minute slots: i = 0 is 00:05 and i = 143 is 23:55,
        // so none falls on a day boundary.
        r.UstawCzas(double(d) + (i + 0.5) / kRmbPerDay);
        // eight drives a day of nine records each
        const int phase = i % 18;
        // Driving starts at slot 36 and alternates nine slots on, nine off: the first drive is i =
        // 36 to 44, from 06:05 to 07:25.
        const bool driving = i >= 36 && i < 36 + 8 * 18 && phase < 9;
        r.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
        if (driving) {
            odo += 1500;
            fuel -= 0.12;
        }
        // The level jumps to 400 as soon as it drops under 40, so no stored value is below 40.
        if (fuel < 40)
            fuel = 400;
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawLicznik3(odo);
        r.UstawPaliwo(fuel);
        r.UstawLicznikPaliwa(odo / 100);
        // The period name changes every 24 slots (four hours) regardless of the drives, so a drive
        // can span two periods: the one at i = 90 to 98 changes name at 96.
        r.UstawNazwaOkresu(names[(i / 24) % 3]);
        r.UstawKolorOkresu(0x00FF00);
        // The input is off in every third drive, the same ones whose status text below is
        // PRYWATNA: i = 54 gives 3 % 3 = 0.
        r.UstawWejscia(driving && (i / 18) % 3 != 0 ? 1u : 0u);
        r.UstawId(1, 70 + sn % 5);
        if (driving && phase == 0) {
            r.UstawKodZdarzenia(kRmbStatus);
            r.UstawTekstZdarzenia((i / 18) % 3 == 0 ? "PRYWATNA" : "SLUZBOWA");
        }
    }
    return out;
}

// The day files must exist before the index is loaded from their folder. dir is declared before
// index, so the folder is removed only after the index is destroyed.
struct RmbCache
{
    QTemporaryDir dir;
    std::unique_ptr<EV_Odczyt::TIndeksCacheE> index;
    std::vector<TVehicleRec> vehicles;

    RmbCache()
    {
        for (int v = 0; v < kRmbFleet; ++v) {
            const std::int32_t sn = 70001 + v;
            std::int32_t odo = 1000000 + v * 1000;
            double fuel = 300;
            for (std::int64_t d = kRmbFirst; d < kRmbFirst + kRmbDays; ++d) {
                const std::vector<TRekZdarzenie> r = rmbDay(sn, d, odo, fuel);
                EV_Odczyt::ZapiszPlikDnia(dir.path() + "/" + EV_Odczyt::NazwaPlikuDnia(sn, d),
                                          r.data(), r.size());
            }
            vehicles.push_back({v + 1, sn, QStringLiteral("Pojazd %1").arg(v + 1), 11});
        }
        index = std::make_unique<EV_Odczyt::TIndeksCacheE>(
                EV_Odczyt::TIndeksCacheE::Wczytaj(dir.path()));
    }
};

RmbCache &rmbCache()
{
    // Built on the first call and kept until the program ends, so the modes share one set of 50 *
    // 31 = 1550 day files.
    static RmbCache c;
    return c;
}

// Two activities a day of each driver, answered from memory.
TUslugiAktywnosci rmbServer()
{
    TUslugiAktywnosci s;
    s.NazwaKierowcyPojazdu = [](std::int32_t, std::int32_t id) {
        return QStringLiteral("Kierowca %1").arg(id);
    };
    s.IdKierowcyWgNazwyWysw = [](const QString &) { return std::optional<std::int32_t>(7); };
    // The requested interval is ignored: each call appends the whole span, 31 * 2 = 62 activities
    // of five lines each, and returns 0.
    s.PobierzAktywnosci = [](const QByteArray &, TDateTime, TDateTime, QList<QByteArray> &lines) {
        for (std::int64_t d = kRmbFirst; d < kRmbFirst + kRmbDays; ++d) {
            const QByteArray day
                    = QDate(1899, 12, 30).addDays(d).toString(QStringLiteral("yyMMdd")).toLatin1();
            for (const char *hm : {"083000", "133000"}) {
                lines << "<AKTK>" << "<XID>1</XID>" << "<DATA>" + day + hm + "</DATA>"
                      << "<AKTYW>Wyjazd do klienta</AKTYW>" << "</AKTK>";
            }
        }
        return 0;
    };
    // The text is upper-cased first, so "Wyjazd do klienta" matches KLIENT and each activity
    // served here passes this test.
    s.CzynnoscWyrJazd = [](const QString &t) { return t.toUpper().contains(u"KLIENT"); };
    s.CzynnoscJazdaPrywatna = [](const QString &) { return false; };
    return s;
}

void BM_MonthlyTripsVsCacheRead(benchmark::State &state)
{
    RmbCache &c = rmbCache();
    const int mode = int(state.range(0));
    TUstawienia u;
    u.Od = double(kRmbFirst);
    // The end is 23:59:59 of the last day, so that day is included in full.
    u.Do = double(kRmbFirst + kRmbDays - 1) + 86399.0 / 86400.0;
    u.Tryb = mode;
    u.KodyStatusu = {kRmbStatus};
    // Both special days fall inside the span, and 70003 is the SN of the third vehicle in the
    // fleet.
    u.DniSpecjalne = {{1, double(kRmbFirst + 10), 2, 0, 0xFFFF, QStringLiteral("Święto"),
                       QStringLiteral("Firmowe")},
                      {70003, double(kRmbFirst + 20), 1, 0, 0xFF, QStringLiteral("Urlop"),
                       QStringLiteral("Kierowcy")}};
    const TUslugiAktywnosci server = rmbServer();
    u.Uslugi = server;
    // the activities asked for beforehand, as on the GUI thread before the computation
    const std::vector<TZadanie> jobs = PrzygotujZadania(c.vehicles, *c.index, u, nullptr, &server);
    std::size_t records = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // A new object on each pass, so no results carry over from the pass before.
                TObliczenie o;
                o.Oblicz(*c.index, jobs, u);
                benchmark::DoNotOptimize(o.Podsumowanie.back().Sums[0].Distance);
            },
            [&] {
                std::vector<TRekZdarzenie> list;
                // Reset on each pass, so the counter reports one read of the fleet and not a sum
                // over iterations.
                records = 0;
                for (const TVehicleRec &v : c.vehicles) {
                    list.clear();
                    EV_Odczyt::CzytajDniKoncowe(*c.index, v.SN, kRmbFirst,
                                                kRmbFirst + kRmbDays - 1, list);
                    records += list.size();
                }
                benchmark::DoNotOptimize(records);
            });
    state.counters["records"] = double(records);
}
// DenseRange includes both ends, so the modes run are 0 to 4.
BENCHMARK(BM_MonthlyTripsVsCacheRead)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
