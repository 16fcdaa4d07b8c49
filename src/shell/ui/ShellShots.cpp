#include "shell/ui/ShellShots.h"

#include "platform/ui/Shots.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/OknoPoczatkuLogowanie.h"

namespace velmo {

void registerShellShots()
{
    registerShot(QStringLiteral("TOOGlowneVL"), [] {
        auto *w = new TOOGlowneVL();
        w->creationHandler();
        w->resize(1280, 168);
        return w;
    });
    registerShot(QStringLiteral("TOOknoPoczatkuLogowanie"), [] {
        auto *w = new TOOknoPoczatkuLogowanie();
        return w;
    });
}

} // namespace velmo
