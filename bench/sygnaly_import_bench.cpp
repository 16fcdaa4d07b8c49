// The background import of every vehicle's signal definitions at 10,000 vehicles (the server's
// one answer split by vehicle, 12 inputs each) into an empty signal table: vehicle by vehicle, as
// the import did it (the whole table sorted after each vehicle), and all at once, each against
// reading the same records as one answer and sorting them once.
#include "CpuRatio.h"

#include "tables/BXML_SygnalyPoj.h"

#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

constexpr int kVehicles = 10000;
constexpr int kInputs = 12;

struct Answers
{
    QTemporaryDir dir;
    std::vector<std::pair<std::int32_t, QByteArray>> perVehicle;
    QByteArray whole;
    Answers()
    {
        qputenv("VELMO_DIR", dir.path().toLocal8Bit());
        // the server's order: vehicle by vehicle, the inputs from the last
        for (int v = 0; v < kVehicles; ++v) {
            const std::int32_t sn = 100001 + (v * 7919) % kVehicles;
            QByteArray blocks;
            for (int i = kInputs; i >= 1; --i)
                blocks += "<SYGNAL>\r\n<SN>" + QByteArray::number(sn)
                          + "</SN>\r\n<RJ>1</RJ>\r\n<IDN>" + QByteArray::number(i)
                          + "</IDN>\r\n<O0>0</O0>\r\n<O1>0</O1>\r\n<OS>0</OS>\r\n<N0>Wył</N0>\r\n"
                            "<N1>Zał</N1>\r\n<NS></NS>\r\n<I0>0</I0>\r\n<I1>0</I1>\r\n<IS>0</"
                            "IS>\r\n"
                            "<A0>0</A0>\r\n<A1>0</A1>\r\n<AS>0</AS>\r\n</SYGNAL>\r\n";
            perVehicle.emplace_back(sn, blocks);
            whole += blocks;
        }
    }
};

void BM_ImportSygnalow(benchmark::State &state)
{
    static Answers a;
    const bool oneByOne = state.range(0) == 1;
    int records = 0;
    velmo::bench::ratio(
            state,
            [&] {
                TOBXML_SygnalyPoj t;
                if (oneByOne) {
                    for (const auto &[sn, blocks] : a.perVehicle)
                        t.ZastapZOdpowiedzi(sn, blocks, false);
                } else {
                    t.ZastapZOdpowiedzi(a.perVehicle, false);
                }
                records = t.LiczbaRekordow();
            },
            [&] {
                TOBXML_SygnalyPoj t;
                t.ZastapZOdpowiedzi(1, a.whole, false);
                benchmark::DoNotOptimize(t.LiczbaRekordow());
            });
    state.counters["records"] = records;
}
// 1: vehicle by vehicle (the former import), 0: all at once
BENCHMARK(BM_ImportSygnalow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
