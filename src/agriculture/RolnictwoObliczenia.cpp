#include "agriculture/RolnictwoObliczenia.h"

#include <cmath>

namespace Qarn_RolnictwoObliczenia {

namespace {
// Metres per degree of latitude and degrees to radians, both in extended precision: the areas
// shown and sent to the server are those of this exact computation.
constexpr long double kQarnMetryNaStopien = 111133.14198903813808L;
constexpr long double kQarnRadianyNaStopien = 0.017453292519943295769236907684886L;

struct QarnRzut
{
    long double x, y;
};

QarnRzut qarnRzutuj(const velmo::MicroPoint &p)
{
    const long double dl = static_cast<long double>(p.x) / 1000000.0L;
    const long double sz = static_cast<long double>(p.y) / 1000000.0L;
    return {dl * kQarnMetryNaStopien * cosl(sz * kQarnRadianyNaStopien), sz * kQarnMetryNaStopien};
}
} // namespace

double PowierzchniaWielokata(const std::vector<velmo::MicroPoint> *wierzcholki)
{
    if (!wierzcholki || wierzcholki->size() < 3)
        return 0;
    const std::vector<velmo::MicroPoint> &w = *wierzcholki;
    double suma = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const QarnRzut a = qarnRzutuj(w[i]);
        const QarnRzut b = qarnRzutuj(w[(i + 1) % w.size()]);
        suma += static_cast<double>(a.x * b.y - b.x * a.y);
    }
    return std::fabs(suma / 2);
}

double SekundyNaMinuty(std::int32_t sekundy)
{
    return static_cast<double>(sekundy / 60) + static_cast<double>(sekundy % 60) / 60.0;
}

} // namespace Qarn_RolnictwoObliczenia
