#include "platform/ui/Shots.h"
#include "reporting/ui/vehicleoperation/RaportEksploatacji.h"

#include "core/ZdarzenieStare.h"
#include "events/DostepBDZ.h"

#include <QLineEdit>

namespace velmo {

namespace {

constexpr double kDzien = 46090;

// A delivery day: parked at the base, out to a customer, a refuel on the way back, a second tour
// with a stretch over the limit, parked again; one event a minute.
std::vector<TRekZdarzenieStare> dzien()
{
    std::vector<TRekZdarzenieStare> z;
    std::int32_t metry = 254000;
    double paliwo = 62;
    int minuta = 5 * 60 + 50;
    const auto dodaj = [&](int n, bool zaplon, int v) {
        for (int i = 0; i < n; ++i) {
            TRekZdarzenieStare r;
            r.UstawCzas(kDzien + minuta++ / 1440.0);
            r.UstawStanJazdy(1);
            r.UstawStan2(1);
            r.UstawSzerokoscDDMM(5146);
            r.UstawDlugoscDDMM(1927);
            metry += v * 1000 / 60;
            if (v > 0)
                paliwo -= 0.006 * v / 6;
            r.UstawWejscia(zaplon ? 1 : 0);
            r.UstawPredkosc(std::uint8_t(v));
            r.UstawPaliwoBDZ(paliwo);
            r.UstawDS1(metry);
            r.UstawDS2(metry);
            r.UstawDS3(metry);
            z.push_back(r);
        }
    };
    dodaj(15, false, 0);
    dodaj(3, true, 0);
    dodaj(42, true, 68);
    dodaj(35, false, 0); // the customer
    dodaj(28, true, 74);
    dodaj(6, false, 0);
    paliwo += 48; // the refuel, marked by the device
    dodaj(14, false, 0);
    z[z.size() - 14].UstawSP1(1);
    dodaj(30, true, 64);
    dodaj(4, true, 96); // over the limit
    dodaj(22, true, 70);
    dodaj(50, false, 0);
    dodaj(25, true, 58);
    dodaj(20, false, 0);
    return z;
}

TORaportEksploatacji *okno(bool szczegoly)
{
    auto *w = new TORaportEksploatacji();
    TRaportEksploatacji &r = w->Raport();
    r.DekodujAdresy = nullptr;
    r.IdPojazdu = 1;
    r.Parametry.UstawDomyslne();
    r.Parametry.MinCzasPrzekroczenia = 60;
    // the widths a user left in the parameter file: the kinds and the times whole
    r.Parametry.Szerokosci[0] = 120;
    r.Parametry.Szerokosci[2] = 110;
    r.Parametry.Zapisz();
    w->ePojazdNazwa->setText(QStringLiteral("EL 4512K"));
    w->UstawOkres(kDzien, kDzien + 1439.0 / 1440);
    r.Od = kDzien;
    r.Do = kDzien + 1439.0 / 1440;
    r.Dostep().Zdarzenia = dzien();
    r.UstawNazwyStanowWybranych();
    r.WyznaczDetektory();
    r.Oblicz();
    r.WypelnijPodsumowanie();
    r.WybierzPodsumowanie(QString());
    w->OdswiezWiersze(3);
    w->OdswiezPodsumowanie();
    w->PokazStrone(szczegoly);
    w->resize(1280, 640);
    return w;
}

} // namespace

void registerOneVehicleReportShots()
{
    registerShot(QStringLiteral("TORaportEksploatacji"), [] { return okno(false); });
    registerShot(QStringLiteral("TORaportEksploatacji_Szczegoly"), [] { return okno(true); });
}

} // namespace velmo
