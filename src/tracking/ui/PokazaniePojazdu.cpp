/*
 * Chooses between two window kinds, has the registry open one, and sets the vehicle on it only if
 * dynamic_cast finds the expected type; a null result ends the call quietly.
 */
#include "tracking/ui/PokazaniePojazdu.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/NW_OknoSledzenia.h"
#include "tracking/ui/SledzenieMapaWew.h"

namespace velmo::sledzenie {

void PokazPojazdWOknieSledzenia(std::int32_t id)
{
    if (!OZarzadzanieSledzeniem)
        return;
    // oglowny is tested before its options are read; without it the position view is chosen.
    const bool nowe = glowny::ZezwolenieOknaNW() && oglowny && oglowny->Config2Cfg.cbGoogleNW;
    if (nowe) {
        if (auto *w
            = dynamic_cast<TONW_OknoSledzenia *>(OZarzadzanieSledzeniem->NoweOknoSledzenia())) {
            w->Logika().DodajPojazd(id);
            w->Logika().ZaznaczPojazd(id);
        }
    } else if (auto *w
               = dynamic_cast<TOSledzenieMapaWew *>(OZarzadzanieSledzeniem->NowyPodgladPozycji())) {
        w->WybierzPojazd(id);
        w->UstawSledzonyPojazd(id);
    }
}

} // namespace velmo::sledzenie
