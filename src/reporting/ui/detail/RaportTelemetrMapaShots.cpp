/*
 * Registers two named shots of the map window, one opened on the positions grid and one on the
 * events grid. Both go through okno, which builds a report by hand, fills it with the events made
 * by poranek, opens the window on it and marks a row and a range in the grid shown. The events are
 * computed from constants, so the pictures do not depend on today's date or on stored data.
 */
#include "reporting/ui/detail/RaportTelemetrMapaShots.h"

#include "core/RoboczeGeometria.h"
#include "platform/ui/Shots.h"
#include "reporting/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/detail/RaportTelemetrMapa.h"

#include <QCheckBox>

#include <cmath>

namespace velmo {

namespace {

constexpr double kDzien = 46090; // 2026-03-09
constexpr double kMinuta = 1.0 / 1440;

// A van's morning: standby at night, a drive with a refuel stop in it, standby again.
std::vector<TRekZdarzenieStare> poranek()
{
    std::vector<TRekZdarzenieStare> lista;
    double paliwo = 58, szer = 52.2297, dl = 21.0122;
    // Captures paliwo, szer and dl by reference, so the loops must change them before the call for
    // the new record to carry the new values.
    const auto dodaj = [&](double minuta, int rodzaj, int predkosc, int sp = 0) {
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
        r.UstawWejscia(predkosc > 0 ? 1 : 0);
        r.UstawPredkosc(std::uint8_t(predkosc));
        r.setU8(TRekZdarzenieStare::kOffsetLST, std::uint8_t(predkosc > 0 ? 9 : 7));
        r.UstawPaliwoBDZ(paliwo);
        if (sp == 1)
            r.UstawSP1(1);
        lista.push_back(r);
    };
    for (int m = 300; m < 360; m += 20)
        dodaj(m, 2, 0);
    for (int m = 360; m < 450; m += 2) {
        paliwo -= 0.09;
        szer += 0.0011;
        dl += 0.0004;
        dodaj(m, 1, int(48 + 20 * std::sin(m / 7.0)));
    }
    // Fuel stands at 53.95 here, 58 less 45 steps of 0.09; the jump makes it 93.95 in the stop
    // record at minute 452.
    paliwo += 40;
    dodaj(452, 1, 0, 1);
    for (int m = 456; m < 540; m += 2) {
        paliwo -= 0.09;
        dl += 0.0012;
        dodaj(m, 1, int(55 + 18 * std::sin(m / 5.0)));
    }
    return lista;
}

TORaportTelemetrMapa *okno(bool zdarzenia)
{
    auto *w = new TORaportTelemetrMapa();
    // the report the window shows, owned by it here
    auto *raport = new TORaportSzczegolowy(w);
    raport->setWindowFlags(Qt::Window);
    raport->Komunikat = [](const QString &, const QString &) {
    };
    TORaportSzczegolowyLogika &l = raport->Logika();
    l.pojazdy.nazwa = [](std::int32_t) {
        return QStringLiteral("Dostawczy 03 (WX 4711A)");
    };
    l.IdPojazdu = 3;
    raport->UstawPojazd();
    // 5:00 to 9:00 is minutes 300 to 540, which takes in the first event at 300 and the last at
    // 538.
    l.UstawOkres(kDzien + 5.0 / 24, kDzien + 9.0 / 24);
    l.Czytnik().Zdarzenia = poranek();
    // Dane() points at the reader's own list, so the list is filled in place first, and
    // PrzygotujZdarzenia comes after both the pointer and the merge setting.
    l.Dane().Zdarzenia = &l.Czytnik().Zdarzenia;
    l.Dane().ScalajCzuwanie = true;
    l.Dane().PrzygotujZdarzenia();
    raport->Opcje->cbKazdeZdarzenie->setChecked(zdarzenia);
    raport->XPSpeedButton5Click(zdarzenia ? 1 : 0);
    w->resize(300, 720);
    w->Otworz(*raport, false);
    TORaportTelemetrMapaLogika &t = w->Logika();
    if (zdarzenia) {
        t.WierszZdarzenia = 18;
        t.ZakresZdarzen = {12, 24};
    } else {
        t.WierszPozycji = 14;
        t.ZakresPozycji = {8, 19};
    }
    w->OdswiezSiatki();
    return w;
}

} // namespace

void registerTelemetryMapShots()
{
    registerShot(QStringLiteral("TORaportTelemetrMapa"), [] { return okno(false); });
    registerShot(QStringLiteral("TORaportTelemetrMapa_Zdarzenia"), [] { return okno(true); });
}

} // namespace velmo
