// Decoding a 100 MB binary event stream (the inflated size) into 528-byte records, against the
// least any decoder must do: zlib's own inflate of the same stream plus a copy of every record
// into a list. Both run in the same process on the same bytes; BM_EventStreamRatio reports the
// ratio of the two measured side by side.
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"
#include "server/XMLDataRAW.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace {

struct Stream
{
    std::string packed;
    std::size_t inflated = 0;
    std::size_t records = 0;
};

// The simulated fleet's own records, day after day, until 100 MB of stream.
const Stream &stream100MB()
{
    static const Stream s = [] {
        Stream out;
        fleetsim::FleetModel fleet(1, 20);
        fleetsim::Deflater z(1); // as the server packs its answers
        std::string chunk;
        std::vector<fleetsim::EventRecord> ev;
        for (int day = fleetsim::FleetModel::kStartDay; out.inflated < (100u << 20); ++day) {
            for (int v = 0; v < 20 && out.inflated < (100u << 20); ++v) {
                ev.clear();
                fleet.events(v, day, day + 1 - fleetsim::kSecond / 2, day + 2, ev);
                chunk.clear();
                fleetsim::appendEventStream(chunk, ev);
                z.add(chunk);
                out.inflated += chunk.size();
                out.records += ev.size();
            }
        }
        out.packed = z.finish();
        return out;
    }();
    return s;
}

// Inflate in 256 KiB steps into one buffer, then copy each length-prefixed record out.
void baseline(const Stream &s, std::vector<std::uint8_t> &buffer, std::vector<TRekZdarzenie> &out)
{
    buffer.resize(s.inflated);
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(s.packed.data()));
    z.avail_in = static_cast<uInt>(s.packed.size());
    std::size_t used = 0;
    while (used < buffer.size()) {
        const std::size_t step = std::min<std::size_t>(262144, buffer.size() - used);
        z.next_out = buffer.data() + used;
        z.avail_out = static_cast<uInt>(step);
        const int ret = inflate(&z, Z_NO_FLUSH);
        used += step - z.avail_out;
        if (ret != Z_OK)
            break;
    }
    inflateEnd(&z);
    out.clear();
    for (std::size_t pos = 0; pos + 4 <= used;) {
        std::int32_t len;
        std::memcpy(&len, buffer.data() + pos, 4);
        pos += 4;
        TRekZdarzenie &r = out.emplace_back();
        std::memcpy(r.bajty.data(), buffer.data() + pos, static_cast<std::size_t>(len));
        pos += static_cast<std::size_t>(len);
    }
}

void BM_DecodeEventStream(benchmark::State &state)
{
    const Stream &s = stream100MB();
    std::vector<TRekZdarzenie> records;
    for (auto _ : state) {
        records.clear();
        const auto r = TOXMLDataRAW::DekodujStrumien(s.packed, records);
        if (r != TOXMLDataRAW::Dekodowanie::OK || records.size() != s.records)
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.inflated));
    state.counters["records"] = static_cast<double>(s.records);
}
BENCHMARK(BM_DecodeEventStream)->Unit(benchmark::kMillisecond);

void BM_InflateAndCopyBaseline(benchmark::State &state)
{
    const Stream &s = stream100MB();
    std::vector<std::uint8_t> buffer;
    std::vector<TRekZdarzenie> records;
    for (auto _ : state) {
        baseline(s, buffer, records);
        if (records.size() != s.records)
            state.SkipWithError("baseline failed");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.inflated));
}
BENCHMARK(BM_InflateAndCopyBaseline)->Unit(benchmark::kMillisecond);

// Both, alternating within each iteration, so that the ratio is taken under the same conditions.
void BM_EventStreamRatio(benchmark::State &state)
{
    const Stream &s = stream100MB();
    std::vector<std::uint8_t> buffer;
    std::vector<TRekZdarzenie> a, b;
    double decode = 0, base = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = clock::now();
        a.clear();
        TOXMLDataRAW::DekodujStrumien(s.packed, a);
        const auto t1 = clock::now();
        baseline(s, buffer, b);
        const auto t2 = clock::now();
        decode += std::chrono::duration<double>(t1 - t0).count();
        base += std::chrono::duration<double>(t2 - t1).count();
        if (a != b)
            state.SkipWithError("the two disagree");
    }
    state.counters["ratio"] = base > 0 ? decode / base : 0;
}
BENCHMARK(BM_EventStreamRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
