#include "reporting/ui/detail/RaportSzczegolowyShots.h"

#include "core/RoboczeGeometria.h"
#include "events/DostepBDZ.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QValueAxis>

#include <cmath>

namespace velmo {

namespace {

// Day number in the TDateTime scale, where 1.0 is a whole day; a record's time is this plus its
// minute times kMinuta, so minute 360 gives 06:00.
constexpr double kDzien = 46090; // 2026-03-09
constexpr double kMinuta = 1.0 / 1440;

// A working day of one van: standby at night, two drives with a stop between them, a refuel in
// the stop, a short silence of the device at noon.
std::vector<TRekZdarzenieStare> dzien()
{
    // Records are appended in time order. Fuel and position are running values which dodaj
    // captures by reference, so each loop changes them before adding its record. Fuel goes 62,
    // then 53 after 200 morning minutes, 101 after the refuel and 90 at the end of the afternoon.
    std::vector<TRekZdarzenieStare> lista;
    double paliwo = 62;
    double szer = 52.2297, dl = 21.0122;
    const auto dodaj = [&](double minuta, int rodzaj, int predkosc, bool zaplon, int obroty,
                           int sp = 0) {
        TRekZdarzenieStare r;
        r.UstawCzas(kDzien + minuta * kMinuta);
        int dd = 0, fr = 0;
        Robocze::StopnieNaDDMM(szer, dd, fr);
        r.UstawSzerokoscDDMM(std::int16_t(dd));
        r.UstawSzerokoscUlamek(std::int16_t(fr));
        Robocze::StopnieNaDDMM(dl, dd, fr);
        r.UstawDlugoscDDMM(std::int16_t(dd));
        r.UstawDlugoscUlamek(std::int16_t(fr));
        r.UstawStanJazdy(1);
        r.UstawStan2(std::uint8_t(rodzaj));
        r.UstawWejscia(zaplon ? 1 : 0);
        r.UstawPredkosc(std::uint8_t(predkosc));
        r.UstawOBR(obroty);
        r.zapisz(TRekZdarzenieStare::kOffsetT1, std::int32_t(4 + std::lround(minuta / 90)));
        r.setU8(TRekZdarzenieStare::kOffsetLST, std::uint8_t(zaplon ? 9 + int(minuta) % 4 : 7));
        r.UstawNapiecieVM(std::uint8_t(zaplon ? 97 : 88));
        r.UstawPaliwoBDZ(paliwo);
        if (sp == 1)
            r.UstawSP1(1);
        lista.push_back(r);
    };
    for (int m = 0; m < 360; m += 30) // the night's standby
        dodaj(m, 2, 0, false, 0);
    for (int m = 360; m < 560; ++m) { // the morning drive
        // Every 17th minute brakes by 35, so the sum can fall to about -10; the clamp to 0 below
        // keeps the unsigned speed byte from wrapping.
        const int v = int(55 + 30 * std::sin(m / 9.0) + (m % 17 == 0 ? -35 : 0));
        paliwo -= 0.045;
        szer += 0.0006;
        dodaj(m, 1, std::max(0, v), true, 900 + 18 * std::max(0, v));
    }
    for (int m = 560; m < 640; m += 4) { // the stop, the refuel in it
        if (m == 600)
            paliwo += 48;
        // Ignition is on at minutes 576, 600 and 624 of the stop; minute 600 also carries the
        // refuel and the SP1 mark.
        dodaj(m, 1, 0, m % 24 == 0, m % 24 == 0 ? 780 : 0, m == 600 ? 1 : 0);
    }
    for (int m = 680; m < 900; ++m) { // after a silence of forty minutes, the afternoon drive
        const int v = int(62 + 25 * std::sin(m / 13.0));
        paliwo -= 0.05;
        dl += 0.0008;
        dodaj(m, 1, std::max(0, v), true, 950 + 16 * std::max(0, v));
    }
    for (int m = 900; m < 1440; m += 30)
        dodaj(m, 2, 0, false, 0);
    return lista;
}

TORaportSzczegolowy *okno(bool kazdeZdarzenie, bool kalibracja)
{
    auto *w = new TORaportSzczegolowy();
    w->Opcje->cbKazdeZdarzenie->setChecked(kazdeZdarzenie);
    w->Opcje->cbFiltrEkran->setChecked(!kalibracja);
    TORaportSzczegolowyLogika &l = w->Logika();
    l.pojazdy.nazwa = [](std::int32_t) {
        return QStringLiteral("Dostawczy 03 (WX 4711A)");
    };
    l.pojazdy.sn = [](std::int32_t) {
        return 40311;
    };
    l.pojazdy.polaInfo = [](std::int32_t) {
        return std::array<std::uint8_t, 4>{};
    };
    l.IdPojazdu = 3;
    w->UstawPojazd();
    l.UstawOkres(kDzien + 6.0 / 24, kDzien + 15.0 / 24);
    l.Czytnik().Zdarzenia = dzien();
    // Dane keeps a pointer to the reader's list, so the list is filled first and
    // PrzygotujZdarzenia runs after both.
    l.Dane().Zdarzenia = &l.Czytnik().Zdarzenia;
    l.Dane().ScalajCzuwanie = true;
    l.Dane().PrzygotujZdarzenia();
    w->resize(1280, 720);
    w->show();
    w->XPSpeedButton5Click(kalibracja ? 0 : 1);
    w->cbKazdeZdarzenieClick();
    const int n = int(l.Dane().Pozycje.size());
    if (kalibracja) {
        // Kanaly counts from 0 while channels count from 1, so this presses channel 3's tool. The
        // two readings lie 50 rows apart: with 440 positions, rows 180 and 230.
        w->Kanaly[2].Narzedzie->click();
        w->WybierzPozycje(n / 2 - 40);
        w->sbRozClick(true);
        w->WybierzPozycje(n / 2 + 10);
        w->sbRozClick(false);
    } else {
        // the speed threshold drawn, the cursor on a row of the morning drive
        w->Kanaly[1].Narzedzie->click();
        l.Wykresy().PredkoscMaks = 80;
        w->WybierzPozycje(n / 3);
    }
    // the period's fields as the user would read them
    w->eOdD->setText(l.Okres.DataOd);
    w->eOdT->setText(l.Okres.CzasOd);
    w->eDoD->setText(l.Okres.DataDo);
    w->eDoT->setText(l.Okres.CzasDo);
    return w;
}

} // namespace

void registerDetailReportShots()
{
    // Each lambda builds a new window when it is called.
    registerShot(QStringLiteral("TORaportSzczegolowy"), [] { return okno(false, false); });
    registerShot(QStringLiteral("TORaportSzczegolowy_Zdarzenia"), [] { return okno(true, false); });
    registerShot(QStringLiteral("TORaportSzczegolowy_Kalibracja"),
                 [] { return okno(false, true); });
}

} // namespace velmo
