// The orders report's two readings over 90 days of 200 three-stage orders each (the order files of
// "Zlecenia" and the result files of "ZleceniaRaporty", as the folder downloads hand them over),
// against walking the two streams' entries alone; and, as the floor under them, the same files
// only loaded into the core's ini reader.
#include "CpuRatio.h"
#include "core/PlikIni.h"
#include "orders/NW_RaportZlecenDane.h"
#include "server/XMLDataBin.h"

#include <benchmark/benchmark.h>

namespace {

void dopiszWpisRaportBench(QByteArray &stream, const QByteArray &name, const QByteArray &data)
{
    QByteArray head(72, '\0');
    head[0] = char(name.size());
    head.replace(1, name.size(), name);
    const auto size = quint32(data.size());
    for (int i = 0; i < 4; ++i)
        head[68 + i] = char((size >> (8 * i)) & 0xFF);
    stream += head + data;
}

// A status value with a data-item block holding the fuel (19) and distance (21) counters.
QByteArray wartoscRaportBench(const QByteArray &czas, quint32 paliwo, quint32 metry)
{
    QByteArray blok(16, '\0');
    blok[0] = char(26);
    blok += char(19);
    for (int i = 3; i >= 0; --i)
        blok += char((paliwo >> (8 * i)) & 0xFF);
    blok += char(21);
    for (int i = 3; i >= 0; --i)
        blok += char((metry >> (8 * i)) & 0xFF);
    return czas + ';' + czas + ";52,229676;21,012229;54;" + blok.toHex().toUpper();
}

struct StrumienieRaportBench
{
    QByteArray zlecenia, wyniki;
    QList<QByteArray> lista;
    int pliki = 0;
};

// Every vehicle known, with one vehicle's and one driver's name for all.
NW_RaportZlecenDane::TZrodla zrodlaRaportBench()
{
    return {[](std::int32_t) { return true; },
            [](std::int32_t) { return QStringLiteral("WA 1234"); },
            [](std::int32_t) { return QStringLiteral("Jan Nowak"); }};
}

StrumienieRaportBench strumienieRaportBench(int dni, int naDzien)
{
    StrumienieRaportBench s;
    for (int d = 0; d < dni; ++d) {
        const int dzien = 46023 + d; // from 2026-01-01
        const QByteArray folder = QByteArray::number(260101 + d % 28 + (d / 28) * 100);
        for (int n = 1; n <= naDzien; ++n) {
            const int pojazd = 1 + n % 300;
            const QByteArray nazwa
                    = QByteArray::number(pojazd) + '-' + QByteArray::number(n) + ".ini";
            QByteArray ini
                    = "[MAIN]\r\nRoute=1\r\nDriverId=3\r\nVehicleId=" + QByteArray::number(pojazd)
                      + "\r\nTrailerId=0\r\nDate=" + QByteArray::number(dzien)
                      + ".25\r\nName=Dostawa " + QByteArray::number(n)
                      + "\r\nCommisionNo=" + QByteArray::number(n).rightJustified(4, '0') + '/'
                      + folder + "\r\nSentToRQ=1\r\nRouteDistance=240\r\nRouteTime=300\r\n";
            QByteArray wynik = "[MAIN]\r\nCommId=" + QByteArray::number(pojazd) + '-' + folder + '-'
                               + QByteArray::number(n) + "\r\n";
            for (int e = 1; e <= 3; ++e) {
                const QByteArray sekcja = "[ETAP" + QByteArray::number(e) + "]\r\n";
                ini += sekcja + "Name=Etap " + QByteArray::number(e) + "\r\nIntName=ZALADUNEK\r\n"
                       + "Title=Temat\r\nAddress=Warszawa, Marszalkowska " + QByteArray::number(e)
                       + "\r\nLat=52.229676\r\nLon=21.012229\r\nNumber=" + QByteArray::number(e)
                       + "\r\nArrival=" + QByteArray::number(dzien) + ".5\r\nTolerance=0.01\r\n";
                const QByteArray czas = folder + QByteArray::number(10 + e) + "0000";
                const QByteArray v = wartoscRaportBench(czas, quint32(1000 + 100 * e),
                                                        quint32(50000 + 40000 * e));
                wynik += sekcja + "Start=" + v + "\r\nArrival=" + v + "\r\nEnd=" + v
                         + "\r\nActArrival=" + v + "\r\n";
            }
            dopiszWpisRaportBench(s.zlecenia, nazwa, ini);
            dopiszWpisRaportBench(s.wyniki, nazwa, wynik);
            s.lista << "ZleceniaRaporty\\" + folder + ';' + nazwa;
            ++s.pliki;
        }
    }
    return s;
}

// The baseline of the benchmarks below: walking the two streams' entries alone.
void przejdzStrumienieRaportBench(const StrumienieRaportBench &s)
{
    std::vector<TPlikPaczki> a, b;
    TOXMLDataBin::CzytajPaczkePlikow(s.zlecenia, a);
    TOXMLDataBin::CzytajPaczkePlikow(s.wyniki, b);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
}

void BM_RaportZlecen_ReadOrdersAndResultsAgainstWalkingTheStreams(benchmark::State &state)
{
    const StrumienieRaportBench s = strumienieRaportBench(90, 200);
    std::size_t orders = 0;
    int results = 0;
    velmo::bench::ratio(
            state,
            [&] {
                TRaportZlecenDane dane(zrodlaRaportBench());
                dane.CzytajZlecenia(s.zlecenia);
                results = dane.CzytajWyniki(s.wyniki, s.lista).przeczytane;
                orders = dane.Zlecenia().size();
                benchmark::DoNotOptimize(orders);
            },
            [&] { przejdzStrumienieRaportBench(s); });
    state.counters["orders"] = double(orders);
    state.counters["results"] = double(results);
    state.counters["streams_MB"] = double(s.zlecenia.size() + s.wyniki.size()) / 1e6;
}
BENCHMARK(BM_RaportZlecen_ReadOrdersAndResultsAgainstWalkingTheStreams)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

// The floor under the readings: the same files only loaded into the core's ini reader.
void BM_RaportZlecen_IniLoadOnlyAgainstWalkingTheStreams(benchmark::State &state)
{
    const StrumienieRaportBench s = strumienieRaportBench(90, 200);
    velmo::bench::ratio(
            state,
            [&] {
                std::vector<TPlikPaczki> a, b;
                TOXMLDataBin::CzytajPaczkePlikow(s.zlecenia, a);
                TOXMLDataBin::CzytajPaczkePlikow(s.wyniki, b);
                qsizetype sekcje = 0;
                for (const auto *pliki : {&a, &b})
                    for (const TPlikPaczki &p : *pliki) {
                        velmo::TPlikIni ini;
                        ini.UstawTekstCp1250(p.dane);
                        sekcje += ini.Sekcje().size();
                    }
                benchmark::DoNotOptimize(sekcje);
            },
            [&] { przejdzStrumienieRaportBench(s); });
}
BENCHMARK(BM_RaportZlecen_IniLoadOnlyAgainstWalkingTheStreams)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

} // namespace

namespace {

// Where the reading's time goes: each step of the measured work above timed on its own (the
// walk and pairing that start each reading, the two readings, freeing the rows), in milliseconds
// of CPU an iteration beside the baseline's walk.
void BM_RaportZlecen_DiagnosticSteps(benchmark::State &state)
{
    const StrumienieRaportBench s = strumienieRaportBench(90, 200);
    double walkOrders = 0, readOrders = 0, walkResults = 0, readResults = 0, freeRows = 0,
           baseline = 0;
    for (auto _ : state) {
        double t = velmo::bench::cpuSeconds();
        const auto krok = [&t](double &suma) {
            const double teraz = velmo::bench::cpuSeconds();
            suma += teraz - t;
            t = teraz;
        };
        {
            TRaportZlecenDane dane(zrodlaRaportBench());
            dane.Rozpocznij(TRaportZlecenDane::Rodzaj::Zlecenia, s.zlecenia);
            krok(walkOrders);
            dane.CzytajDalej(INT_MAX);
            krok(readOrders);
            dane.Rozpocznij(TRaportZlecenDane::Rodzaj::Wyniki, s.wyniki, s.lista);
            krok(walkResults);
            dane.CzytajDalej(INT_MAX);
            krok(readResults);
            benchmark::DoNotOptimize(dane.Zlecenia().data());
        }
        krok(freeRows);
        std::vector<TPlikPaczki> a, b;
        TOXMLDataBin::CzytajPaczkePlikow(s.zlecenia, a);
        TOXMLDataBin::CzytajPaczkePlikow(s.wyniki, b);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
        a.clear();
        b.clear();
        krok(baseline);
    }
    const double it = 1000.0 / double(state.iterations());
    state.counters["walk_orders_ms"] = walkOrders * it;
    state.counters["read_orders_ms"] = readOrders * it;
    state.counters["walk_results_ms"] = walkResults * it;
    state.counters["read_results_ms"] = readResults * it;
    state.counters["free_rows_ms"] = freeRows * it;
    state.counters["baseline_ms"] = baseline * it;
}
BENCHMARK(BM_RaportZlecen_DiagnosticSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// The floor the rows themselves set: rows of the same shape as the reading's (the same number
// of stages, every text of the same length, made and freed anew), against the same walk. What
// the reading spends beyond this goes into finding and checking the values.
void BM_RaportZlecen_RowsOnlyAgainstWalkingTheStreams(benchmark::State &state)
{
    const StrumienieRaportBench s = strumienieRaportBench(90, 200);
    // the lengths of the rows' texts in the order below (-1 for a null text), then the rows freed
    std::vector<qsizetype> dlugosci;
    std::vector<std::size_t> etapy;
    {
        TRaportZlecenDane dane(zrodlaRaportBench());
        dane.CzytajZlecenia(s.zlecenia);
        dane.CzytajWyniki(s.wyniki, s.lista);
        const auto dlugosc = [&](const QString &t) {
            dlugosci.push_back(t.isNull() ? -1 : t.size());
        };
        for (const TCommisionRec &c : dane.Zlecenia()) {
            etapy.push_back(c.Stages.size());
            for (const QString *t : {&c.OrderKey, &c.CommisionNo, &c.SortKey})
                dlugosc(*t);
            for (const TCommisonStageRec &e : c.Stages)
                for (const QString *t :
                     {&e.Address, &e.Name, &e.StartText, &e.ArrivalText, &e.EndText})
                    dlugosc(*t);
        }
    }
    const QString zrodlo(4096, u'x');
    velmo::bench::ratio(
            state,
            [&] {
                std::vector<TCommisionRec> rows;
                rows.reserve(etapy.size());
                std::size_t i = 0;
                const auto tekst = [&](QString &t) {
                    const qsizetype n = dlugosci[i++];
                    if (n >= 0)
                        t = QString(zrodlo.constData(), std::min<qsizetype>(n, zrodlo.size()));
                };
                for (const std::size_t n : etapy) {
                    TCommisionRec c;
                    for (QString *t : {&c.OrderKey, &c.CommisionNo, &c.SortKey})
                        tekst(*t);
                    c.Stages.reserve(n);
                    for (std::size_t k = 0; k < n; ++k) {
                        TCommisonStageRec e;
                        for (QString *t :
                             {&e.Address, &e.Name, &e.StartText, &e.ArrivalText, &e.EndText})
                            tekst(*t);
                        c.Stages.push_back(std::move(e));
                    }
                    rows.push_back(std::move(c));
                }
                benchmark::DoNotOptimize(rows.data());
            },
            [&] { przejdzStrumienieRaportBench(s); });
}
BENCHMARK(BM_RaportZlecen_RowsOnlyAgainstWalkingTheStreams)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

} // namespace
