#include "tracking/ui/TrackingShots.h"

#include "platform/ui/Shots.h"
#include "tracking/ui/OpcjeOgonow.h"
#include "tracking/ui/OpcjeWyroznianiaPostoju.h"
#include "tracking/ui/PojazdUstalIkone.h"
#include "tracking/ui/SMW_Opcje.h"
#include "core/RoboczeUrzadzenia.h"

namespace velmo {

void registerTrackingShots()
{
    registerShot(QStringLiteral("TOOpcjeOgonow"), [] {
        auto *w = new TOOpcjeOgonow();
        w->Opcje.Dlugosc = 390;
        w->Opcje.PostojeBrak = false;
        w->Opcje.PostojeWybranego = true;
        return w;
    });
    registerShot(QStringLiteral("TOOpcjeWyroznianiaPostoju"),
                 [] { return new TOOpcjeWyroznianiaPostoju(); });
    registerShot(QStringLiteral("TOSMW_Opcje"), [] { return new TOSMW_Opcje(); });
    registerShot(QStringLiteral("TOPojazdUstalIkone"), [] {
        auto *w = new TOPojazdUstalIkone();
        Robocze::IkonaPojazduKoduj(velmo::kolorRGB(5, 178, 198), velmo::kKolorBialy, 1,
                                   w->Logika.Slowo1, w->Logika.Slowo2);
        return w;
    });
}

} // namespace velmo
