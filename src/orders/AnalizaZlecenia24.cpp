/*
 * Derives an order's progress from its points and stores it both in the analysis record and in the
 * points themselves. The next point is found first, then the target, and the two together decide
 * whether the order is carried out. Predicted times, delay and distances all branch on that
 * decision, so the steps depend on their order.
 */
#include "orders/AnalizaZlecenia24.h"

#include "core/RoboczeDaty.h"
#include "events/PomoceEV.h"

#include <algorithm>

namespace PomoceEV {

namespace {

constexpr double kMinuta = 1.0 / 1440;

// The server's minutes to arrival count only within two days; outside that they say nothing.
bool minutyWiarygodne(std::int32_t minutes)
{
    // Both ends are inclusive; 0 is refused like a negative value.
    return minutes >= 1 && minutes <= 2879;
}

} // namespace

void AnalizujStanZlecenia24(TRekXMLZlec24StanAkt &stan, TRekAnalizaZlecenia24 &a, TDateTime teraz)
{
    for (TPunktZlecenia24 &p : stan.Punkty) {
        p.ProcentWykonania = -1;
        p.CzasPrzewidywany = -1;
    }
    // The distances below are added up with +=, so a reused record would keep its old sums without
    // this reset.
    a = TRekAnalizaZlecenia24{};
    const int n = stan.LiczbaPunktow();
    a.LiczbaPunktow = n;
    if (n == 0)
        return;
    auto punkt = [&stan](int i) -> TPunktZlecenia24 & {
        return stan.Punkty[static_cast<std::size_t>(i)];
    };

    if (punkt(n - 1).PB > 0) {
        a.NastepnyPunkt = -1;
    } else {
        a.NastepnyPunkt = 0;
        for (int i = 0; i < n; ++i)
            if (!(punkt(i).PB > 0) && !punkt(i).OM) {
                a.NastepnyPunkt = i;
                break;
            }
    }
    const int next = a.NastepnyPunkt;
    a.CzasNastepnego = teraz;
    if (next >= 0 && minutyWiarygodne(punkt(next).TS))
        a.CzasNastepnego = teraz + punkt(next).TS * kMinuta;

    a.PunktDocelowy = n - 1;
    for (int i = 0; i < n; ++i)
        if (punkt(i).P1 & 1) {
            a.PunktDocelowy = i;
            break;
        }
    const int target = a.PunktDocelowy;
    // Passing the target is enough: target 2 with next 3 counts even if point 2 itself was
    // skipped.
    a.Zrealizowane = next == -1 || target < next;
    a.PlanowanyCzasCelu = punkt(target).TI;

    if (a.Zrealizowane) {
        a.PrzewidywanyCzasCelu = 0;
        // A target passed without its own PB takes that of the first later point having one; with
        // none, 0 stays and no delay is counted.
        for (int i = target; i < n; ++i)
            if (punkt(i).PB > 0) {
                a.PrzewidywanyCzasCelu = punkt(i).PB;
                break;
            }
    } else {
        TDateTime predicted = a.CzasNastepnego;
        punkt(next).CzasPrzewidywany = predicted;
        // the delay at the next point carries over to the planned times after it
        const TDateTime plannedNext = punkt(next).TI;
        // Only lateness carries over: planned 10:00 and predicted 10:20 turn a later 11:00 into
        // 11:20.
        const TDateTime delay
                = plannedNext > 0 && plannedNext < predicted ? predicted - plannedNext : 0;
        for (int i = next + 1; i <= target; ++i) {
            TPunktZlecenia24 &p = punkt(i);
            predicted = p.TI > 0 ? p.TI + delay : predicted + p.TS * kMinuta;
            p.CzasPrzewidywany = predicted;
        }
        a.PrzewidywanyCzasCelu = predicted;
    }

    if (a.PlanowanyCzasCelu > 0 && a.PlanowanyCzasCelu < a.PrzewidywanyCzasCelu)
        a.Spoznienie = Robocze::RoznicaMinut(a.PrzewidywanyCzasCelu - a.PlanowanyCzasCelu);

    if (!a.Zrealizowane)
        for (int i = next; i <= target; ++i) {
            // DP 40 with DS 10 gives 100 - 25 = 75; a DS above DP is capped and gives 0.
            TPunktZlecenia24 &p = punkt(i);
            a.DystansPozostaly += p.DS;
            if (p.DP > 0)
                p.ProcentWykonania = static_cast<std::int32_t>(
                        100 - std::min<std::int64_t>(100, std::int64_t(p.DS) * 100 / p.DP));
        }
    for (int i = 1; i <= target; ++i)
        a.DystansPlanowany += punkt(i).DP;
    // A plan below 1 counts as complete, which also keeps zero out of the division.
    a.ProcentWykonania = a.DystansPlanowany < 1
                                 ? 100
                                 : static_cast<std::int32_t>(
                                         std::int64_t(a.DystansPlanowany - a.DystansPozostaly) * 100
                                         / a.DystansPlanowany);
    // Indexes start at 0, so target 4 with next 2 reads as 2 of 5.
    a.PunktyWykonane = a.Zrealizowane ? target + 1 : next;
    a.PunktyDoCelu = target + 1;
}

void AnalizujStanZlecenia24(TRekXMLZlec24StanAkt &stan, TRekAnalizaZlecenia24 &analiza)
{
    AnalizujStanZlecenia24(stan, analiza, Teraz());
}

} // namespace PomoceEV
