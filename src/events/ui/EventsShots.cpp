#include "events/ui/EventsShots.h"

#include "events/ui/PasekPostepuNowyOkno.h"
#include "events/ui/Progress2Okno.h"
#include "events/ui/ZapytNieaktCache.h"
#include "platform/ui/Shots.h"

namespace velmo {

void registerEventsShots()
{
    registerShot(QStringLiteral("TOProgressBar"), [] {
        auto *w = new TOProgressBarOkno(nullptr);
        w->ustawPasek(42);
        w->ustawPasek2(true, 1000, 650);
        w->ustawOpis(QStringLiteral("Trwa pobieranie metadanych..."));
        w->ustawAnuluj(true);
        return w;
    });
    registerShot(QStringLiteral("TOProgress2"), [] {
        auto *w = new TOProgress2Okno();
        w->ustawPasek(0, 100, 60);
        w->rysujKlatke(1);
        return w;
    });
    registerShot(QStringLiteral("TOZapytNieaktCache"), [] {
        auto *w = new TOZapytNieaktCache();
        return w;
    });
}

} // namespace velmo
