#include "reporting/episodes/Obsl_PrzekroczeniaPredkosci.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds from a to b (rounded, so that the double days of two times a whole number of
// seconds apart never give one second less); a span over two days or a negative one counts as a
// day.
long long sekundy(double a, double b)
{
    const long long s = std::llround((b - a) * 86400.0);
    return s < 0 || s > 2 * 86400 ? 86400 : s;
}

} // namespace

TOObsl_PrzekroczeniaPredkosci::TOObsl_PrzekroczeniaPredkosci(QObject *parent)
    : QObject(parent)
{
}

void TOObsl_PrzekroczeniaPredkosci::WyznaczPrzekroczenia()
{
    WyczyscPrzekroczenia();
    if (!Pozycje || Pozycje->size() < 2)
        return;
    bool ponad = false;
    for (std::size_t i = 0; i < Pozycje->size(); ++i) {
        const TRekZdarzenieStare &p = (*Pozycje)[i];
        // the device state 2: recorded in standby
        const int nadwyzka = p.Stan2() == 2 ? 0 : std::max(0, int(p.Predkosc()) - LimitPredkosci);
        const bool teraz = nadwyzka > 0;
        if (teraz != ponad) {
            Przekroczenia.push_back({&p, static_cast<std::int32_t>(i), nadwyzka});
            ponad = teraz;
        } else if (teraz) {
            Przekroczenia.back().Przekroczenie = std::max(Przekroczenia.back().Przekroczenie, nadwyzka);
        }
    }
    if (MinCzasSekund <= 0)
        return;
    bool usunieto = true;
    while (usunieto) {
        usunieto = false;
        std::size_t i = 0;
        while (i + 1 < Przekroczenia.size()) {
            const TRekPrzekroczenie &a = Przekroczenia[i];
            const TRekPrzekroczenie &b = Przekroczenia[i + 1];
            if (a.Przekroczenie > 0
                && sekundy(a.Pozycja->Czas(), b.Pozycja->Czas()) < MinCzasSekund) {
                Przekroczenia.erase(Przekroczenia.begin() + std::ptrdiff_t(i),
                                    Przekroczenia.begin() + std::ptrdiff_t(i) + 2);
                usunieto = true;
            } else {
                ++i;
            }
        }
    }
}
