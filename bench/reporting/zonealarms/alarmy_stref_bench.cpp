// The zone alarm history report's pairing of 50,000 events of 100 vehicles into alarm rows,
// against reading those events from the server's answer, in the same run.
#include "CpuRatio.h"
#include "events/DostepBDZ.h"
#include "reporting/zonealarms/Strefy_RaportHist.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

constexpr int kVehicles = 100, kEvents = 50000;

// An answer as the emulator writes it: each vehicle's zones alternate starts and ends through the
// period, a few starts left without their end.
QByteArray answer()
{
    QByteArray a;
    a.reserve(kEvents * 160);
    for (int i = 0; i < kEvents; ++i) {
        const int vehicle = i % kVehicles;
        const int zone = (i / kVehicles) % 5;
        const bool start = (i / (kVehicles * 5)) % 2 == 0 || i % 97 == 0;
        const int minute = i / kVehicles;
        a += "\r\n<HALS>\r\n\t<SN>" + QByteArray::number(100001 + vehicle) + "</SN>\r\n\t<IS>"
             + QByteArray::number(1000 + vehicle * 5 + zone) + "</IS>\r\n\t<IO>"
             + QByteArray::number(40 + zone) + "</IO>\r\n\t<CZ>26"
             + QByteArray::number(1 + minute / 1440 / 28).rightJustified(2, '0')
             + QByteArray::number(1 + minute / 1440 % 28).rightJustified(2, '0')
             + QByteArray::number(minute % 1440 / 60).rightJustified(2, '0')
             + QByteArray::number(minute % 60).rightJustified(2, '0') + "00</CZ>\r\n\t<B1>"
             + QByteArray::number(start ? 2 : 0)
             + "</B1>\r\n\t<K1>255</K1>\r\n\t<K2>0</K2>\r\n\t<OP1>Magazyn: wjazd</OP1>\r\n\t<LON>"
               "19.456000</LON>\r\n\t<LAT>51.759000</LAT>\r\n</HALS>";
    }
    return a;
}

void BM_ZoneAlarms_PairingAgainstReadingTheAnswer(benchmark::State &state)
{
    const QByteArray text = answer();
    const auto id = [](std::int32_t sn) {
        return sn - 100000;
    };
    std::vector<TRekAlarmuStrefy> events;
    std::size_t rows = 0;
    velmo::bench::ratio(
            state,
            [&] {
                const auto r = Strefy_RaportHist::ParujZdarzenia(events);
                rows = r.size();
                benchmark::DoNotOptimize(r.data());
            },
            [&] {
                events.clear();
                DostepBDZ::CzytajAlarmyStref(text, id, events);
                benchmark::DoNotOptimize(events.data());
            });
    state.counters["events"] = double(events.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ZoneAlarms_PairingAgainstReadingTheAnswer)->Unit(benchmark::kMillisecond);

} // namespace
