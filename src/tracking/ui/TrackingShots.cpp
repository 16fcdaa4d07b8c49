#include "tracking/ui/TrackingShots.h"

#include "platform/ui/Shots.h"
#include "tracking/ui/OpcjeOgonow.h"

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
}

} // namespace velmo
