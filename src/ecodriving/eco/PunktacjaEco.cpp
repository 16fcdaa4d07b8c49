/*
 * Turns measured values into points from 0 to 10 and averages them by weight. OcenaWazona gets
 * each value's points from PunktyParametru and leaves values without data out of both sums.
 */
#include "ecodriving/eco/PunktacjaEco.h"

#include <algorithm>
#include <cmath>

namespace velmo::eco {

int PunktyParametru(double x, double p, double k)
{
    long double lp = p, lk = k, lx = x;
    if (lp == lk) {
        lp = 1;
        lk = 100;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode
    if (lp > lk) {
        lx = std::clamp(lx, lk, lp);
        // A falling scale, where less is better: p = 60, k = 20 and x = 35 give 10 - round(3.75) =
        // 6.
        return int(10 - std::nearbyint((lx - lk) * 10 / (lp - lk)));
    }
    lx = std::clamp(lx, lp, lk);
    return int(std::nearbyint((lx - lp) * 10 / (lk - lp)));
}

double OcenaWazona(const std::array<double, kLiczbaParametrow> &wartosci,
                   const std::array<TTrojkaEco, kLiczbaParametrow> &trojki, int minimum,
                   std::array<int, kLiczbaParametrow> *punkty)
{
    long double suma = 0, wagi = 0;
    int zDanymi = 0;
    for (size_t i = 0; i < wartosci.size(); ++i) {
        int pkt = -1;
        if (wartosci[i] != kBrakDanych) {
            ++zDanymi;
            pkt = PunktyParametru(wartosci[i], trojki[i].P, trojki[i].K);
            wagi += trojki[i].W;
            suma += pkt * static_cast<long double>(trojki[i].W);
        }
        if (punkty)
            (*punkty)[i] = pkt;
    }
    // Also keeps the division below from a weight sum of zero.
    if (!(wagi > 0) || zDanymi < minimum)
        return -1;
    return double(suma / wagi);
}

} // namespace velmo::eco
