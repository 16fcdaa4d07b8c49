#include "ecodriving/ui/rpmstyle/StylObrotowShots.h"

#include "core/PomoceVL.h"
#include "ecodriving/ui/rpmstyle/KonfiguracjaAnalizyObr.h"
#include "platform/ui/Shots.h"

namespace velmo {

void registerEngineSpeedStyleShots()
{
    // the dialog as the report's options button opens it: the report's texts, the stored classes
    registerShot(QStringLiteral("TOKonfiguracjaAnalizyObr"), [] {
        auto *d = new TOKonfiguracjaAnalizyObr;
        PomoceVL::Slownik s;
        PomoceVL::SlownikWczytaj(s, QStringLiteral("RaportStyli.txt"));
        d->UstawNazwyDomyslne(s);
        d->UstawTeksty(s);
        d->Konfiguracja.Wczytaj();
        d->Pokaz();
        return static_cast<QWidget *>(d);
    });
}

} // namespace velmo
