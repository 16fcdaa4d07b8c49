/*
 * Registers two sample windows by name, the interpretation editor and its highlights dialog, and
 * fills them with fixed data. Each lambda creates its dialog on the heap, shows it and returns the
 * raw pointer, keeping no hold on it. In both, the selection is made after show(), because showing
 * a dialog resets it.
 */
#include "messaging/ui/RQ1EdInterpShots.h"

#include "messaging/ui/RQ1EdInterp.h"
#include "messaging/ui/RQ1EdInterp_EdAlarms.h"
#include "platform/ui/Shots.h"

#include <QPushButton>
#include <QTableView>

namespace velmo {

namespace {

// A haulier's menu read back: a delivery with its pallets, a breakdown, refuelling.
TInterpretacjaRQ1 przykladowaInterpretacja()
{
    using namespace RQ1Interp;
    TInterpretacjaRQ1 t;
    TRekInformacjaRQ1 dostawa = NowaInformacja(QStringLiteral("Dostawa u klienta"));
    dostawa.Komplet = 1;
    dostawa.CzasKompletacji = 120;
    dostawa.Wykorzystanie = kRaportEksploatacji | kKomunikator | kStatusZlecenia;
    dostawa.Akcje = {{301, kTekst, QStringLiteral("Numer dokumentu WZ"), QStringLiteral("NRWZ")},
                     {302, kInt, QStringLiteral("Liczba palet"), QStringLiteral("PALETY")},
                     {303, kInt, QStringLiteral("Palety zwrotne"), QStringLiteral("ZWROT")},
                     {310, kTekst, QStringLiteral("Uwagi odbiorcy"), QStringLiteral("UWAGI")}};
    t.Informacje.push_back(dostawa);
    TRekInformacjaRQ1 awaria = NowaInformacja(QStringLiteral("Awaria pojazdu"));
    awaria.Wykorzystanie = kKomunikator | kPodgladBiezacy;
    awaria.Akcje = {{401, kTekst, QStringLiteral("Rodzaj awarii"), QStringLiteral("AWARIA")}};
    awaria.Wyroznienia = {{QStringLiteral("opona"), kolorRGB(255, 230, 160), 0, kPogrubiony}};
    t.Informacje.push_back(awaria);
    TRekInformacjaRQ1 tankowanie = NowaInformacja(QStringLiteral("Tankowanie"));
    tankowanie.Wykorzystanie = kRaportEksploatacji;
    tankowanie.CzasKompletacji = 300;
    tankowanie.Akcje = {{501, kInt, QStringLiteral("Litry"), QStringLiteral("LITRY")},
                        {502, kInt, QStringLiteral("Stan licznika"), QStringLiteral("KM")}};
    t.Informacje.push_back(tankowanie);
    t.Informacje.push_back(NowaInformacja(QStringLiteral("Przerwa w pracy")));
    return t;
}

} // namespace

void registerRQ1EdInterpShots()
{
    registerShot(QStringLiteral("TORQ1EdInterp"), [] {
        auto *w = new TORQ1EdInterp();
        // Ascending and distinct, as the setter asks. 304, 402 and 601 belong to no action of the
        // sample, so the menu has fields that the interpretation leaves unused.
        w->UstawPolaMenu({301, 302, 303, 304, 310, 401, 402, 501, 502, 601});
        w->show(); // showing starts empty; the interpretation then comes as if read from a file
        w->Dane = przykladowaInterpretacja();
        // Dane was replaced directly, behind the model's back; without this reset the grid would
        // keep the row count of the empty list.
        w->ModelInfo->Przelicz();
        w->WybierzInformacje(0);
        // Row 1 is action 302, "Liczba palet"; the row exists only because the information
        // selected above has four actions.
        w->eAkcje->selectRow(1);
        w->bZastosuj->setEnabled(true);
        return w;
    });
    registerShot(QStringLiteral("TORQ1EdInterp_EdAlarms"), [] {
        using namespace RQ1Interp;
        std::vector<TRekWyroznienieRQ1> lista{
                {QStringLiteral("Awaria"), kolorRGB(255, 90, 90), kolorRGB(255, 255, 255),
                 kPogrubiony | kDuzeLitery | kSygnal},
                {QStringLiteral("Opona"), kolorRGB(255, 230, 160), 0, kPogrubiony},
                {QStringLiteral("Holowanie"), kolorRGB(200, 220, 255), kolorRGB(0, 0, 140),
                 kMigajacy},
                {QStringLiteral("Serwis"), kolorRGB(241, 242, 195), 0, 0}};
        auto *d = new TORQ1EdInterp_EdAlarms(QStringLiteral("Awaria pojazdu"), lista);
        d->show();
        // Showing selects the last keyword, "Serwis". Moving to row 0 fires currentRowChanged, so
        // the swatches and boxes change to "Awaria" as well.
        d->Ekran->selectRow(0);
        return d;
    });
}

} // namespace velmo
