/*
 * Answers questions about a vehicle from the recent positions held by the device relay, without
 * storing anything itself. Both functions give no value when there is no relay object or no entry
 * for the vehicle.
 */
#include "tracking/CzasyRuchu.h"

#include "events/PomoceEVPomiary.h"
#include "server/TransmisjaDev.h"

namespace velmo::sledzenie {

std::optional<TCzasyRuchu> CzasyRuchuZPrzekaznika(std::int32_t pojazd, bool ostatnie24h)
{
    const TStanPojazdu *w = OTransmisjaDev ? OTransmisjaDev->StanPojazdu(pojazd) : nullptr;
    if (!w || w->OgonPozycji.empty())
        return std::nullopt;
    // the whole tail is the last hours of its length; otherwise the walk stops at midnight
    const PomoceEV::TPomiaryOgona m = PomoceEV::PomiaryOgona(w->OgonPozycji, ostatnie24h);
    // Filled by position, so the order must follow the struct's fields: total and current driving,
    // then total and current stop.
    return TCzasyRuchu{m.Zaplon, m.ZaplonBiezacy, m.SumaPostojow, m.Postoj};
}

std::optional<TDateTime> CzasPoprawnejPozycjiZPrzekaznika(std::int32_t pojazd)
{
    const TStanPojazdu *w = OTransmisjaDev ? OTransmisjaDev->StanPojazdu(pojazd) : nullptr;
    if (!w)
        return std::nullopt;
    // Unlike above, a known vehicle without positions gives 0 and not an empty result.
    if (w->OgonPozycji.empty())
        return TDateTime(0);
    const PomoceEV::TOknoPomiarow okno = PomoceEV::OknoPomiarow(true);
    // Counted from the newest position, not from the clock; hours are divided by 24 because dates
    // count in days.
    const TDateTime granica = w->OgonPozycji.back().Czas() - okno.DlugoscOgona / 24.0;
    for (auto it = w->OgonPozycji.rbegin(); it != w->OgonPozycji.rend(); ++it) {
        // The tail runs from oldest to newest, so everything further back is older still.
        if (it->Czas() < granica)
            break;
        if (it->PozycjaPoprawna())
            return it->Czas();
    }
    return TDateTime(0);
}

} // namespace velmo::sledzenie
