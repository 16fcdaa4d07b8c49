// The vehicle editor of a refrigerated van (its symbol, norm, alarms on inputs 2 and 5, the
// description of input 3 chosen) and the list window during a download for three vehicles.
#include "fleet/ui/EdycjaPojazduShots.h"

#include "core/Cp1250.h"
#include "core/RoboczeUrzadzenia.h"
#include "fleet/ui/EdycjaPojazdu.h"
#include "fleet/ui/ListboxView.h"
#include "fleet/ui/PoleIdentyfikatora.h"
#include "platform/ui/Shots.h"
#include "server/WarstwaBaz.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace velmo {

namespace {

TOWarstwaBaz &epShotBaza()
{
    static TOWarstwaBaz baza;
    static bool zbudowana = false;
    if (!zbudowana) {
        TRekPojazdSerwera d;
        d.ID = 4;
        d.SN = 100004;
        d.Nazwa = toCp1250(u"Chłodnia WGM 4471");
        d.Marka = "Iveco";
        d.Kolor = toCp1250(u"Biały");
        d.Rejestracja = "WGM 4471";
        d.Kategorie = {toCp1250(u"Chłodnie"), toCp1250(u"Oddział Kutno"), "", ""};
        d.KSY12 = (162 << 16) | 118;
        d.KSY31 = 120;
        Robocze::IkonaPojazduKoduj(0x00A0FF, 0xFFFFFF, 2, d.IKHI, d.IKLO);
        baza.ZbudujBaze({d}, {}, false);
        zbudowana = true;
    }
    return baza;
}

} // namespace

void registerVehicleEditorShots()
{
    registerShot(QStringLiteral("TOEdycjaPojazdu"), [] {
        if (!OWarstwaBaz)
            OWarstwaBaz = &epShotBaza();
        auto *d = new TOEdycjaPojazdu;
        d->prawoEdycji = [] { return true; };
        d->Przygotuj(100004);
        d->eNrTelKier->setText(QStringLiteral("600 412 733"));
        d->eIdentyfikator->setText(QStringLiteral("4660"));
        d->cbAl[1]->setChecked(true);
        d->cbAl[4]->setChecked(true);
        d->ListBox1->blockSignals(true);
        d->ListBox1->setCurrentRow(1);
        d->ListBox1->blockSignals(false);
        d->Edit1->setText(QStringLiteral("Drzwi ładowni otwarte"));
        d->Edit2->setText(QStringLiteral("Drzwi ładowni zamknięte"));
        return d;
    });
    registerShot(QStringLiteral("TOListboxView"), [] {
        auto *v = new TOListboxView;
        v->setWindowTitle(QStringLiteral("Pobieranie opisów wejść"));
        for (const char *n : {"Chłodnia WGM 4471", "Ciągnik WX 1002", "Bus EKU 20871"})
            v->DodajIZaznacz(QString::fromUtf8(n));
        return v;
    });
}

} // namespace velmo
