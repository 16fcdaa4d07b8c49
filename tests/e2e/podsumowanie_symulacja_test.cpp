// The summary computation over simulated days: the figures that add up (distance, driving time,
// the fuel counter, time at home and abroad) give the same total whether a period is computed
// whole or day by day, for random vehicles and spans.
#include "events/ObliczPodsumowanie.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

std::vector<TRekZdarzenie> zdarzenia(const fleetsim::FleetModel &fleet, int vehicle, int firstDay,
                                     int lastDay)
{
    std::vector<fleetsim::EventRecord> ev;
    fleet.events(vehicle, firstDay, lastDay + 1 - fleetsim::kSecond / 2, lastDay + 2, ev);
    std::vector<TRekZdarzenie> out(ev.size());
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const auto b = fleetsim::encodeEventRecord(ev[i]);
        std::memcpy(out[i].bajty.data(), b.data(), b.size());
    }
    return out;
}

} // namespace

TEST(PodsumowanieSymulacji, DaysAddUpToTheWholePeriod)
{
    const fleetsim::FleetModel fleet(3, 8);
    std::mt19937 rng(11);
    std::int64_t driven = 0;
    for (int round = 0; round < 12; ++round) {
        const int vehicle = int(rng() % 8);
        const int first = fleetsim::FleetModel::kStartDay + 5 + int(rng() % 300);
        const int last = first + 1 + int(rng() % 9);
        std::vector<TRekZdarzenie> events = zdarzenia(fleet, vehicle, first, last);
        ASSERT_GT(events.size(), 10u);
        const EVObliczenia::TObliczeniaZdarzen engine(events, EVObliczenia::TUstawieniaPojazdu{});
        EVObliczenia::TOpcjeObliczen o;
        o.ZostawSkokiLicznika = true;

        TRekEV_PodsumowanieOgolne whole;
        EVObliczenia::ZerujPodsumowanie(whole);
        engine.ObliczPodsumowanie(0, int(events.size()) - 1, 0, 0, o, whole);

        // each day from its first event to the next day's first event
        std::vector<int> starts;
        for (int d = first; d <= last; ++d) {
            const auto [a, b] = engine.zakres(d, d + 1 - 1e-9);
            if (a >= 0)
                starts.push_back(a);
        }
        starts.push_back(int(events.size()) - 1);
        std::int64_t distance = 0;
        double driving = 0, fuel = 0, home = 0, abroad = 0;
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            if (starts[k] >= starts[k + 1])
                continue;
            TRekEV_PodsumowanieOgolne day;
            EVObliczenia::ZerujPodsumowanie(day);
            engine.ObliczPodsumowanie(starts[k], starts[k + 1], 0, 0, o, day);
            distance += day.Dystans();
            driving += day.CzasJazdy();
            fuel += day.ZuzycieLicznik();
            home += day.CzasWKraju();
            abroad += day.CzasZaGranica();
        }
        SCOPED_TRACE(::testing::Message() << "vehicle " << vehicle << ", days " << first << ".." << last);
        driven += whole.Dystans();
        EXPECT_EQ(distance, whole.Dystans());
        EXPECT_NEAR(driving, whole.CzasJazdy(), 1e-8);
        EXPECT_NEAR(fuel, whole.ZuzycieLicznik(), 1e-6);
        EXPECT_NEAR(home, whole.CzasWKraju(), 1e-8);
        EXPECT_NEAR(abroad, whole.CzasZaGranica(), 1e-8);
        // and the drive classes hold the whole distance
        std::int64_t classes = 0;
        for (int c = 1; c <= 5; ++c)
            classes += whole.KlasaJazd(c).Dystans;
        EXPECT_EQ(classes, whole.Dystans());
    }
    EXPECT_GT(driven, 0) << "the spans held some driving";
}
