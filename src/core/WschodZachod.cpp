#include "core/WschodZachod.h"

#include <cmath>
#include <limits>

namespace velmo::WschodZachod {

namespace {
constexpr double kDoRad = 0.017453293;
constexpr double kDoStopni = 57.29577951;
constexpr double kPi = 3.1415926535897932385;
constexpr double kDwaPi = 6.28318530718;

double Int(double x)
{
    return std::trunc(x);
}
} // namespace

double Reszta(double b, double a)
{
    return b - a * Int(b / a);
}

double ArcSin(double x)
{
    return std::atan(x / std::sqrt(1 - x * x));
}

double ArcCos(double x)
{
    // arctan form folded into 0..pi; at the ends the square root is 0
    if (x >= 1)
        return 0;
    if (x <= -1)
        return kPi;
    return kPi / 2 - ArcSin(x);
}

Wynik WschodIZachod(int rok, int miesiac, int dzien, double dlugosc, double szerokosc)
{
    const double y = rok, m = miesiac, D = dzien;
    const double d
            = 367 * y - Int(7 * (y + Int((m + 9) / 12)) / 4) + Int(275 * m / 9) + D - 730531.5;
    const double t = d / 36525;
    const double L = Reszta(4.8949504201433 + 628.331969753199 * t, kDwaPi);
    const double G = Reszta(6.2400408 + 628.3019501 * t, kDwaPi);
    const double e = 0.409093 - 0.0002269 * t;
    const double C = 0.033423 * std::sin(G) + 0.00034907 * std::sin(2 * G);
    const double E = 0.0430398 * std::sin(2 * (L + C)) - 0.00092502 * std::sin(4 * (L + C)) - C;
    const double delta = ArcSin(std::sin(e) * std::sin(L + C));
    const double phi = szerokosc * kDoRad;
    const double lambda = dlugosc * kDoRad;
    const double cosH = (std::sin(-0.833 * kDoRad) - std::sin(phi) * std::sin(delta))
                        / (std::cos(phi) * std::cos(delta));

    Wynik w;
    w.poludnie = (kPi - (lambda + E)) * kDoStopni / 15;
    if (!(std::fabs(cosH) <= 1)) {
        // polar day or night: no crossing of the horizon that day
        w.wschod = w.zachod = std::numeric_limits<double>::quiet_NaN();
        return w;
    }
    const double H = ArcCos(cosH);
    w.wschod = (kPi - (H + lambda + E)) * kDoStopni / 15;
    w.zachod = (kPi - (-H + lambda + E)) * kDoStopni / 15;
    return w;
}

} // namespace velmo::WschodZachod
