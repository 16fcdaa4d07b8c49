// The settings dialogs of a refrigerated trailer's vehicle: the door alarm after 60 hours on input
// "5", a service every 30000 km with the impact sensor at its defaults, the driver's address, and
// the device settings with the body's six thermometers named.
#include "fleet/ui/UstawieniaPojazduShots.h"

#include "fleet/ui/AdresEmail.h"
#include "fleet/ui/AlarmDrzwi.h"
#include "fleet/ui/ParametryPojazdu.h"
#include "fleet/ui/UstawieniaPojazdu.h"
#include "platform/ui/Shots.h"

#include <QCheckBox>
#include <QLineEdit>

namespace velmo {

// Each function builds a new dialog without a parent when it is called and returns it filled.
// Replacements for the services go in before UstawSN, because DefParams1 reads through them during
// that call.
void registerVehicleSettingsShots()
{
    registerShot(QStringLiteral("TONaczepaAlarmBrakuZmianDrzwi"), [] {
        auto *d = new TONaczepaAlarmBrakuZmianDrzwi;
        // The input goes in the upper 16 bits and the hours in the lower ones: (4 << 16) | 60 is
        // 262204. The input counts from 0, so 4 is the one shown as "5".
        d->Przygotuj(100004, (4 << 16) | 60);
        return d;
    });
    registerShot(QStringLiteral("TOEdycjaPojazdu_DefParams2"), [] {
        auto *d = new TOEdycjaPojazdu_DefParams2;
        d->prawoEdycji = [] {
            return true;
        };
        d->UstawSN(100004);
        // Set after UstawSN, so these texts replace whatever it put into the fields.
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
        // Gives the same address for any vehicle, so the shot does not depend on stored data.
        d->pobierz = [](std::int32_t) {
            return QStringLiteral("j.kowalski@transpol-kutno.pl");
        };
        d->UstawSN(100004);
        return d;
    });
    registerShot(QStringLiteral("TOEdycjaPojazdu_DefParams1"), [] {
        auto *d = new TOEdycjaPojazdu_DefParams1;
        // Only the right and the three reads are replaced. The save functions keep their defaults,
        // which is enough while no button is pressed.
        auto &u = d->uslugi;
        u.prawoEdycji = [] {
            return true;
        };
        // 12500 << 8 is 3200000, which leaves the lowest byte of KS21 at 0.
        u.pobierzUstawienia = [](std::int32_t, QByteArray &odpowiedz) {
            // 0.0125 L per pulse: 12500 in bytes 1..3
            odpowiedz = "<MAXV>90</MAXV>\r\n<MAXRPM>2400</MAXRPM>\r\n<MAXTEMP>8</MAXTEMP>\r\n"
                        "<MINTEMP>-25</MINTEMP>\r\n<RPMJAL>700</RPMJAL>\r\n<RPML>1000</RPML>\r\n"
                        "<RPMH>1700</RPMH>\r\n<KS21>"
                        + QByteArray::number(12500 << 8) + "</KS21>";
            return 200;
        };
        // Six non-empty names with status 200 enable all six thermometer rows.
        u.nazwyTermometrow = [](std::int32_t, QStringList &nazwy) {
            nazwy = {QStringLiteral("Chłodnia"), QStringLiteral("Kabina"),
                     QStringLiteral("Nawiew agregatu"), QStringLiteral("Powrót agregatu"),
                     QStringLiteral("Przód komory"), QStringLiteral("Drzwi komory")};
            return 200;
        };
        u.pobierzZakresy = [](std::int32_t, velmo::flota::TZakresyTermometrow &z) {
            // Pairs of minimum and maximum in the order of the names: the first row gets -22 and
            // -18, the second 15 and 28.
            z = {-22, -18, 15, 28, -25, -15, -22, -12, -22, -16, -22, -10};
            return 200;
        };
        d->UstawSN(100004);
        return d;
    });
}

} // namespace velmo
