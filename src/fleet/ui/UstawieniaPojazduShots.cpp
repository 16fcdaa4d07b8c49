// The settings dialogs of a refrigerated trailer's vehicle: the door alarm after 60 hours on input
// "5", a service every 30000 km with the impact sensor at its defaults, and the driver's address.
#include "fleet/ui/UstawieniaPojazduShots.h"

#include "fleet/ui/AdresEmail.h"
#include "fleet/ui/AlarmDrzwi.h"
#include "fleet/ui/ParametryPojazdu.h"
#include "platform/ui/Shots.h"

#include <QCheckBox>
#include <QLineEdit>

namespace velmo {

void registerVehicleSettingsShots()
{
    registerShot(QStringLiteral("TONaczepaAlarmBrakuZmianDrzwi"), [] {
        auto *d = new TONaczepaAlarmBrakuZmianDrzwi;
        d->Przygotuj(100004, (4 << 16) | 60);
        return d;
    });
    registerShot(QStringLiteral("TOEdycjaPojazdu_DefParams2"), [] {
        auto *d = new TOEdycjaPojazdu_DefParams2;
        d->prawoEdycji = [] {
            return true;
        };
        d->UstawSN(100004);
        d->ePrzeglad->setText(QStringLiteral("30000"));
        d->eKorekta->setText(QStringLiteral("1000"));
        d->eSlaby->setText(QStringLiteral("0.80"));
        d->eSredni->setText(QStringLiteral("1.60"));
        d->eSilny->setText(QStringLiteral("2.40"));
        d->cbOsANA2->setChecked(true);
        return d;
    });
    registerShot(QStringLiteral("TOEdycjaPojazdu_eMail"), [] {
        auto *d = new TOEdycjaPojazdu_eMail;
        d->prawoEdycji = [] {
            return true;
        };
        d->pobierz = [](std::int32_t) {
            return QStringLiteral("j.kowalski@transpol-kutno.pl");
        };
        d->UstawSN(100004);
        return d;
    });
}

} // namespace velmo
