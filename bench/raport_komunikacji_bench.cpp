// The communication report's computation for 50 vehicles over a month: each vehicle's events
// read from a warm day cache, identifiers marked, boundaries inserted, the month's messages read
// and merged with the status changes, the status periods with their figures, summaries and
// headings. Against reading the same day files alone with TOEV_Odczyt::WczytajZCache, in the same
// run (CpuRatio.h). The address of a status position comes from a stand-in: the address store's
// own cost is measured by its benchmarks.
#include "CpuRatio.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "messaging/EV_RaportKomunikacji.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds a month of day files and one prepared server answer, then times the whole report against
// bare reading of the same files. The data is made once, on the first call of data(), and shared
// by later calls. The report reaches the outside world only through the callbacks given to it
// here, so messages and addresses come from memory while the events come from disk. Both legs read
// through the same reader and cover the same 31 days.
constexpr int kVehicles = 50;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 300;
constexpr int kMessagesPerDay = 8;

std::int32_t snOf(int v)
{
    return 70000 + v;
}

// The temporary directory is removed from disk when its object goes, so it is kept beside the path
// that points into it.
struct Data
{
    QTemporaryDir dir;
    QString folder;
    QByteArray answer; // the month's messages of all vehicles, as the server answers
};

const Data &data()
{
    // A static local is filled on the first call only, so repeated runs of the benchmark do not
    // write the files again, and the writing stays outside the timed legs.
    static const Data d = [] {
        Data out;
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        const char *texts[] = {"Załadunek", "Rozładunek", "Przerwa", "Koniec pracy"};
        std::vector<TRekZdarzenie> day;
        for (int v = 0; v < kVehicles; ++v) {
            // Both counters live outside the day loop, so they keep rising across midnight through
            // the whole month.
            std::int32_t odo = 100000 + v * 1000;
            std::int32_t fuel = 50000;
            for (std::int64_t dn = kFirst; dn < kFirst + kDays; ++dn) {
                day.clear();
                for (int i = 0; i < kPerDay; ++i) {
                    TRekZdarzenie r;
                    r.UstawSN(snOf(v));
                    r.UstawCzas(double(dn) + (i + 0.5) / kPerDay);
                    r.UstawDlugosc(17.0 + i * 1e-4);
                    r.UstawSzerokosc(52.0 + i * 1e-4);
                    // Blocks of 20 events alternate: 0 to 19 drive, 20 to 39 stand. With 15 blocks
                    // a day, each day starts and ends driving.
                    const bool driving = (i / 20) % 2 == 0;
                    if (driving) {
                        odo += 400;
                        fuel += 1;
                    }
                    r.UstawLicznik1(odo);
                    r.UstawLicznikPaliwa(fuel);
                    r.UstawPredkosc(driving ? 60 + i % 30 : 0);
                    r.UstawObroty(driving ? 1200 + i % 500 : 0);
                    std::uint32_t f = (driving ? 1u << TRekZdarzenie::F1_Jazda : 0)
                                      | (1u << TRekZdarzenie::F1_StanJazdy);
                    // One status falls in the middle of each block, 15 a day: code 101 while
                    // driving (i = 10), 102 while standing (i = 30). The text moves on with the
                    // block and the day: on day 46000 these two take texts 0 and 1, a day later
                    // texts 1 and 2.
                    if (i % 20 == 10) {
                        f |= 1u << TRekZdarzenie::F1_Kodowane;
                        r.UstawKodZdarzenia(i % 40 == 10 ? 101 : 102);
                        r.UstawTekstZdarzenia(
                                velmo::toCp1250(QString::fromUtf8(texts[(i / 20 + int(dn)) % 4])));
                    }
                    if (i % 97 == 0)
                        f |= 1u << TRekZdarzenie::F1_PrzekroczeniePredkosci;
                    // The word is set whole, so it has to come after the conditions that add bits
                    // to it.
                    r.UstawFlagi1(f);
                    day.push_back(r);
                }
                EV_Odczyt::ZapiszPlikDnia(out.folder + EV_Odczyt::NazwaPlikuDnia(snOf(v), dn),
                                          day.data(), day.size());
                for (int m = 0; m < kMessagesPerDay; ++m) {
                    // Messages lie 37/320 of a day apart, from 00:22:30 for m = 0 to 19:48 for m =
                    // 7, so all eight stay within their day and in rising order.
                    const TDateTime cz = double(dn) + (m * 37 + 5) / (kMessagesPerDay * 40.0);
                    out.answer += "<RQK>\r\n\t<SN>" + QByteArray::number(snOf(v))
                                  + "</SN>\r\n\t<CZ>" + Robocze::DataCzasTekstXML(cz)
                                  + "</CZ>\r\n\t<CM>" + Robocze::DataCzasTekstXML(cz)
                                  + "</CM>\r\n\t<ID>" + QByteArray::number(m % 2)
                                  + "</ID>\r\n\t<TR>Zlecenie#Dyspozytor|Proszę o potwierdzenie "
                                    "rozładunku|dziękuję</TR>\r\n</RQK>\r\n";
                }
            }
        }
        return out;
    }();
    return d;
}

void BM_RaportKomunikacji_MonthOf50VehiclesRatio(benchmark::State &state)
{
    const Data &d = data();
    TOEV_Odczyt reader;
    reader.ustawFolder(d.folder);
    std::vector<std::int32_t> sns;
    for (int v = 0; v < kVehicles; ++v)
        sns.push_back(snOf(v));
    // The callbacks hold references to the reader and the data, which therefore must outlive the
    // report.
    TRaportKomunikacji::TUslugi u;
    // Gives the full answer of 12,400 messages whatever range is asked for, with 200 as the
    // success status.
    u.odbierz = [&](TDateTime, TDateTime, QByteArray &text) {
        text = d.answer;
        return 200;
    };
    u.nazwaPojazdu = [](std::int32_t sn) {
        return QStringLiteral("Pojazd %1").arg(sn);
    };
    u.nazwaZdarzenia = [](std::int32_t code) {
        return QStringLiteral("Zdarzenie %1").arg(code);
    };
    u.adres = [](double, double) {
        return QStringLiteral("Polska, Poznań, Główna");
    };
    // The swap hands the events over without copying them; the reader is left with the former
    // contents of the list.
    u.zdarzenia = [&](std::int32_t sn, std::int64_t first, std::int64_t last,
                      std::vector<TRekZdarzenie> &list) {
        reader.WczytajZCache(sn, first, last);
        list.swap(reader.Zdarzenia);
    };
    TRaportKomunikacji report(u);
    // The end is one second before midnight closing day 46030, the same last day the baseline
    // reads.
    const TDateTime s = double(kFirst), e = double(kFirst + kDays) - 1.0 / 86400;
    std::size_t rows = 0, periods = 0;
    // one warm-up of each so that both read warm files
    report.Wyznacz(sns, s, e);
    velmo::bench::ratio(
            state,
            [&] {
                report.Wyznacz(sns, s, e);
                rows = report.Wiersze.size();
                periods = report.Okresy.size();
            },
            [&] {
                std::size_t n = 0;
                // A pass reads 50 * 31 * 300 = 465,000 events; their sum is used so that the
                // reading cannot be dropped as having no effect.
                for (std::int32_t sn : sns) {
                    reader.WczytajZCache(sn, kFirst, kFirst + kDays - 1);
                    n += reader.Zdarzenia.size();
                }
                benchmark::DoNotOptimize(n);
            });
    state.counters["rows"] = double(rows);
    state.counters["periods"] = double(periods);
}
BENCHMARK(BM_RaportKomunikacji_MonthOf50VehiclesRatio)->Unit(benchmark::kMillisecond);

} // namespace
