/*
 * Gives customer stops a code reading by marking an event the day already has, so no event is
 * added and the order by time is kept. The code is drawn by a hash: the same seed, vehicle index
 * and stop time pick the same tag on each run. Each reading is also written to the day's truth.
 */
#include "fleetsim/CodeReadings.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fleetsim {

namespace {

std::uint64_t codeReadingsMix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

const std::vector<std::string> &codeTags()
{
    // Built once, on the first call. The hash picks by position, so adding, removing or reordering
    // tags changes the codes drawn for an existing seed.
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> t;
        for (int i = 1; i <= 12; ++i) {
            char b[32];
            // i = 1 gives E20047001037 and i = 12 gives E20047001444.
            std::snprintf(b, sizeof b, "E2004700%04d", 1000 + i * 37);
            t.emplace_back(b);
        }
        // longer than the 20 characters a report row keeps of an unregistered code
        t.emplace_back("PALETA-EUR-0000000000004711");
        t.emplace_back("SSCC-00590123450000000017");
        // the same letters in another case: different codes
        t.emplace_back("abc-rampa-1");
        t.emplace_back("ABC-RAMPA-1");
        t.emplace_back("Magazyn-B");
        t.emplace_back("MAGAZYN-B");
        return t;
    }();
    return tags;
}

void addCodeReadings(std::uint32_t seed, const VehicleSpec &v, DayTruth &t,
                     std::vector<EventRecord> &ev)
{
    const std::vector<std::string> &tags = codeTags();
    for (std::size_t s = 0; s < t.stops.size(); ++s) {
        const StopTruth &st = t.stops[s];
        if (st.kind != StopKind::Customer)
            continue;
        // The binary search needs ev in ascending Czas; the small allowance keeps an event stamped
        // at the stop's start from being missed through rounding.
        auto it = std::lower_bound(ev.begin(), ev.end(), st.start - 0.1 * kSecond,
                                   [](const EventRecord &e, double x) { return e.Czas < x; });
        while (it != ev.end() && it->Czas < st.end && (it->Flagi1 & flag1::Coded))
            ++it;
        // A stop with no uncoded event before its end gets neither a reading nor a truth entry.
        if (it == ev.end() || it->Czas >= st.end)
            continue;
        const std::uint64_t h
                = codeReadingsMix((std::uint64_t(seed) << 32) ^ (std::uint64_t(v.index) << 20)
                                  ^ std::uint64_t(std::llround(st.start * 86400.0)));
        const std::string &code = tags[std::size_t(h % tags.size())];
        it->Flagi1 |= flag1::Coded;
        it->KodZdarzenia = kCodeReadingKind;
        it->TekstZdarzenia = code; // ASCII: the same bytes in cp1250
        t.codeReadings.push_back({it->Czas, code, int(s)});
    }
}

} // namespace fleetsim
