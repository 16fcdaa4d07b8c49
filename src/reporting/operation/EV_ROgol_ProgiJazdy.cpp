#include "reporting/operation/EV_ROgol_ProgiJazdy.h"

#include "core/RoboczeDaty.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <cmath>

namespace EV_ROgol_ProgiJazdy {

std::vector<TRekProgJazdy> Wyznacz(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime od,
                                   TDateTime do_, const TProgi &progi)
{
    std::vector<TRekProgJazdy> out;
    const std::size_t n = zdarzenia.size();
    if (n < 2)
        return out;
    const auto jazda = [&](std::size_t k) { return zdarzenia[k].Flaga1(TRekZdarzenie::F1_Jazda); };
    // for each event the next event with the driving flag, where its stop ends (the list's last
    // when none follows), computed once from the end so that every stop event asks in O(1). The
    // stop is measured to the drive that ends it, not to its own last report: a device that
    // reports a long standstill by one event would otherwise never make a break.
    std::vector<std::size_t> koniecPostoju(n, n - 1);
    for (std::size_t k = n - 1; k-- > 0;)
        koniecPostoju[k] = jazda(k + 1) ? k + 1 : koniecPostoju[k + 1];
    TDateTime d = 0;
    int a = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const TDateTime t = zdarzenia[k].Czas();
        if (t < od)
            continue;
        if (t > do_)
            break;
        if (jazda(k)) {
            d += zdarzenia[k + 1].Czas() - t;
            const std::int64_t m = Robocze::RoznicaMinut(d);
            if (m <= progi.T2) {
                if (m > progi.T1 && a == 0) {
                    out.push_back({1, k, d, {}});
                    a = 1;
                }
            } else if (a != 2) {
                out.push_back({2, k, d, {}});
                a = 2;
            }
            continue;
        }
        const std::int64_t l = Robocze::RoznicaMinut(zdarzenia[koniecPostoju[k]].Czas() - t);
        if (a == 0) {
            if (l >= progi.B1)
                d = 0;
        } else if (l >= progi.B2) {
            out.push_back({0, k, d, {}});
            d = 0;
            a = 0;
        }
    }
    return out;
}

void Lokalizuj(std::vector<TRekProgJazdy> &progi, const std::vector<TRekZdarzenie> &zdarzenia,
               const TWierszeSzczegolow &wiersze)
{
    const auto &w = wiersze.Wiersze;
    std::size_t kursor = 0;
    for (TRekProgJazdy &p : progi) {
        if (p.Zdarzenie >= zdarzenia.size())
            continue;
        const TDateTime x = zdarzenia[p.Zdarzenie].Czas();
        for (std::size_t i = kursor; i < w.size(); ++i) {
            const TDateTime t = w[i]->Czas;
            if (t < x)
                continue;
            std::size_t wziety = i;
            // the row before it when it is strictly nearer; at equal distance the later row
            if (t > x && i > 0 && std::fabs(x - w[i - 1]->Czas) < std::fabs(t - x))
                wziety = i - 1;
            kursor = wziety;
            p.Lokalizacja = w[wziety]->Lokalizacja.left(200);
            break;
        }
    }
}

} // namespace EV_ROgol_ProgiJazdy
