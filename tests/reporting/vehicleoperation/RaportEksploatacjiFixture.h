#pragma once

// Older events for the operation report's tests: one event a minute from a fixed day, with the
// ignition, the speed, the fuel level and a distance counter as each case needs them.
#include "core/ZdarzenieStare.h"

#include <cstdint>
#include <vector>

namespace velmo::test {

struct ZdarzenieEksploatacji
{
    bool zaplon = false;
    int predkosc = 0;
    double paliwo = 50;
    std::int32_t metry = 0;
    std::int32_t wejscia = -1; // the whole input word when >= 0 (the ignition flag then unused)
    std::uint8_t wyjscia = 0;
};

inline constexpr double kDzienEksploatacji = 46091;

inline TRekZdarzenieStare zdarzenieEksploatacji(int minuta, const ZdarzenieEksploatacji &d)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kDzienEksploatacji + minuta / 1440.0);
    r.UstawStanJazdy(1);
    r.UstawStan2(1);
    r.UstawSzerokoscDDMM(5210);
    r.UstawDlugoscDDMM(1630);
    r.UstawWejscia(d.wejscia >= 0 ? d.wejscia : (d.zaplon ? 1 : 0));
    r.UstawWyjscia(d.wyjscia);
    r.UstawPredkosc(std::uint8_t(d.predkosc));
    r.UstawPaliwoBDZ(d.paliwo);
    r.UstawDS1(d.metry);
    r.UstawDS2(d.metry);
    r.UstawDS3(d.metry);
    return r;
}

// n events a minute apart, all alike
inline std::vector<TRekZdarzenieStare> zdarzeniaEksploatacji(int n, const ZdarzenieEksploatacji &d)
{
    std::vector<TRekZdarzenieStare> z;
    for (int i = 0; i < n; ++i)
        z.push_back(zdarzenieEksploatacji(i, d));
    return z;
}

} // namespace velmo::test
