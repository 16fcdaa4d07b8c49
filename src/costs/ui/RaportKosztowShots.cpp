// The cost report as a fleet office would see it: a delivery van's month of fuel invoices with the
// refuellings its device detected, weekends highlighted, and three vehicles' costs; and its
// options with weekends highlighted in its own colour and a tighter pairing window.
#include "costs/ui/RaportKosztowShots.h"

#include "core/TColor.h"
#include "costs/CacheLicznikiPoj.h"
#include "costs/RaportPaliwowyLogika.h"
#include "costs/ui/RaportPaliwowy.h"
#include "costs/ui/RpPal_Opcje.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace raport_kosztow_shots {

QWidget *opcje()
{
    auto *d = new TORpPal_Opcje;
    // Called before the controls are changed, so that whatever it puts into them cannot replace
    // the sample values below.
    d->FormShow();
    d->cbWyrDni[5]->setChecked(true);
    d->cbWyrDni[6]->setChecked(true);
    d->eMinCzasPowTank->setText(QStringLiteral("120"));
    d->cbPodsAllKosztUsl->setChecked(false);
    return d;
}

constexpr double kDzien = 46143; // 2026-05-01, a Friday
// An hour as a fraction of a day, for adding to day numbers.
constexpr double kGodz = 1.0 / 24;

// Names the three sample vehicles; 9 has no case of its own and falls to the default, as any
// unknown id would.
QString nazwa(std::int32_t id)
{
    switch (id) {
    case 7:
        return QStringLiteral("WX 4512K Sprinter");
    case 8:
        return QStringLiteral("WPI 20733 Actros");
    default:
        return QStringLiteral("WN 7781C Ducato");
    }
}

// Adds one fuel invoice. The cost is a whole number, as in 39680 for 62 litres, which is 640 a
// litre.
void faktura(TORaportPaliwowy &w, double czas, std::int32_t litry, std::int32_t koszt,
             std::int32_t sn, std::uint8_t pelny = 1, const char *waluta = "PLN")
{
    // The table makes the record and gets it back by move, so f must not be used after Dodaj.
    auto f = w.Faktury().NowyRekord();
    f->SN = sn;
    f->DATA = czas;
    f->I_L = litry;
    f->I_TKP = pelny;
    f->I_KST = koszt;
    f->S_WAL = QString::fromLatin1(waluta);
    w.Faktury().Dodaj(std::move(f));
}

// Writes one odometer entry for a vehicle and moment. The entry's four fields are all assigned, so
// leaving out the last argument sets the refuelled amount to 0 and doesn't keep an older one.
void licznik(TORaportPaliwowy &w, std::int32_t id, double czas, std::int32_t metry,
             std::int32_t can, std::int32_t zatankowano = 0)
{
    TRekLicznikPoj *e = w.Cache().ZnajdzLubDodaj(id, czas);
    e->Licznik = metry;
    e->LicznikCAN = can;
    e->Zatankowano = zatankowano;
    e->Oczekuje = 0;
}

// Adds one service cost. Unlike the invoices, the amount is text with a decimal comma, such as
// "1234,50"; the description is read as UTF-8 because it holds Polish letters.
void usluga(TORaportPaliwowy &w, double czas, const char *koszt, std::int32_t sn, const char *opis,
            const char *waluta = "PLN")
{
    auto g = w.Grafik().NowyRekord();
    g->SN = sn;
    g->DATA = czas;
    g->S_KU = QString::fromUtf8(koszt);
    g->S_KT = QString::fromLatin1(waluta);
    g->I_SW = 1;
    g->S_AK = QString::fromUtf8(opis);
    w.Grafik().Dodaj(std::move(g));
}

// Prepares the report window with invented data. The replaced functions and the options come
// first, then the invoices, odometers and services, then Oblicz(), and the grids are refreshed
// last, so new sample data belongs before Oblicz().
TORaportPaliwowy *okno(int strona)
{
    auto *w = new TORaportPaliwowy;
    w->resize(1280, 560);
    TRaportPaliwowyLogika &l = w->Logika();
    l.WczytujTabele = false;
    l.NazwaPojazdu = nazwa;
    // In this sample a vehicle's SN is its id times 100, so 700 / 100 gives vehicle 7. SNPojazdu
    // below does the reverse, and the two must agree.
    l.NazwaPojazduZSN = [](std::int32_t sn) {
        return nazwa(sn / 100);
    };
    l.IdPojazduZSN = [](std::int32_t sn) {
        return sn / 100;
    };
    // An empty function stands in here, so calling it adds nothing to the sample data.
    l.Uzupelnij = [](const QString &, std::int64_t, std::int64_t) {
    };
    w->SNPojazdu = [](std::int32_t id) {
        return id * 100;
    };
    w->NormaPojazdu = [](std::int32_t) {
        return 110;
    }; // 11.0 L/100 km
    w->UstawOkres(kDzien, kDzien + 30);
    w->UstawPojazd(7, nazwa(7));
    l.Opcje.WyrDni[5] = true; // Saturdays highlighted
    l.Opcje.WyrDni[6] = true;
    l.Opcje.KolorWyr = velmo::kolorRGB(250, 196, 110);

    // the van: full tanks every few days, one invoice far from what the device measured
    struct Tank
    {
        // The moment is counted in days from the start of the month: 0.35 is 08:24 on the first.
        // The distance is in kilometres since the first refuelling, and the last number is the
        // amount the device measured.
        double dzien;
        std::int32_t litry, koszt, km, system;
    };
    // The third entry is the one that differs: 71 litres on the invoice against 52 measured. In
    // the others the two are 1 to 2 litres apart.
    const Tank tanki[] = {{0.35, 62, 39680, 0, 61},     {4.45, 58, 37120, 520, 57},
                          {8.6, 71, 45440, 1110, 52},   {12.4, 55, 35200, 1620, 56},
                          {15.5, 66, 42240, 2180, 65},  {19.3, 60, 38400, 2600, 59},
                          {23.45, 69, 44160, 3190, 68}, {27.6, 57, 36480, 3700, 56}};
    // In metres, so the van starts the month at 184250 km.
    const std::int32_t start = 184250000;
    for (const Tank &t : tanki) {
        const double czas = kDzien + t.dzien;
        faktura(*w, czas, t.litry, t.koszt, 700);
        // Kilometres become metres for the odometer. The CAN counter is worked out in whole
        // numbers: 520 km gives 520 * 108 / 100 = 561, so 5120561.
        licznik(*w, 7, czas, start + t.km * 1000, 5120000 + t.km * 108 / 100);
        // the device's refuelling a few minutes before the receipt
        licznik(*w, 7, czas - 7.0 / 1440, start + t.km * 1000, 5120000 + t.km * 108 / 100,
                t.system);
    }
    usluga(*w, kDzien + 9 + 11 * kGodz, "1234,50", 700, "Przegląd okresowy");
    // The reading fits between its neighbours: day 9 falls after the refuelling at 1110 km and
    // before the one at 1620 km, so 1150 km keeps the odometer rising.
    licznik(*w, 7, kDzien + 9 + 11 * kGodz, start + 1150000, 0);
    usluga(*w, kDzien + 21 + 14 * kGodz, "380,00", 700, "Wymiana klocków hamulcowych");
    licznik(*w, 7, kDzien + 21 + 14 * kGodz, start + 2950000, 0);
    // two more vehicles for the cost pages
    for (int i = 0; i < 4; ++i) {
        // Gives days 2, 9, 16 and 23 after the first, at 10:00. Vehicle 9 follows 0.2 of a day
        // later, which is 4 hours 48 minutes; the third invoice of vehicle 8 is in euros.
        const double czas = kDzien + 2 + i * 7 + 10 * kGodz;
        faktura(*w, czas, 380 + i * 12, 239400 + i * 7600, 800, 1, i == 2 ? "EUR" : "PLN");
        licznik(*w, 8, czas, 612400000 + i * 1650000, 0);
        faktura(*w, czas + 0.2, 48 + i, 30720 + i * 640, 900);
        licznik(*w, 9, czas + 0.2, 98100000 + i * 480000, 0);
    }
    usluga(*w, kDzien + 12 + 9 * kGodz, "2860,00", 800, "Wymiana opon");
    licznik(*w, 8, kDzien + 12 + 9 * kGodz, 614100000, 0);
    usluga(*w, kDzien + 17 + 9 * kGodz, "145,50", 800, "Myjnia", "EUR");
    licznik(*w, 8, kDzien + 17 + 9 * kGodz, 615200000, 0);
    // The vehicles are given twice, by id and by SN; both lists have to name the same three.
    l.ListaPojazdow = QStringLiteral("7,8,9");
    l.ZbiorSN = {700, 800, 900};
    l.Oblicz();
    // Only the first summary row of kind 2 is opened, before the grids are refreshed below.
    if (strona == 2)
        for (std::size_t i = 0; i < l.Podsumowania().size(); ++i)
            if (l.Podsumowania()[i]->Rodzaj == 2) {
                l.OtworzWiersz(int(i));
                break;
            }
    w->OdswiezSiatki();
    // Page 0 stays on the window's initial tab. Pages 1 and 2 are the inner tabs 0 and 1 of the
    // second outer tab.
    if (strona > 0) {
        w->PageControl1->setCurrentIndex(1);
        w->PageControl2->setCurrentIndex(strona - 1);
    }
    return w;
}

// The dialog edits a ColumnChoice that lives inside the report window, so that window has to
// outlive the dialog's use of it. As a child it is deleted by the base class destructor, after the
// dialog's own has finished. Qt::Window keeps it a separate window instead of a part of the
// dialog.
QWidget *kolumny()
{
    auto *w = new TORaportPaliwowy;
    velmo::ColumnChoice &c = w->Wybor(TORaportPaliwowy::ZP);
    auto *d = new TOWyborWyswKolumn(nullptr, &c);
    // the dialog keeps the choice it edits: the window goes with it
    w->setParent(d, Qt::Window);
    c.Ustaw(9, false);
    c.Ustaw(10, false);
    return d;
}

} // namespace raport_kosztow_shots

// The numbers given to okno() choose the page, so one window class yields three shots.
void registerCostReportShots()
{
    registerShot(QStringLiteral("TORpPal_Opcje"), [] { return raport_kosztow_shots::opcje(); });
    registerShot(QStringLiteral("TORaportPaliwowy"), [] { return raport_kosztow_shots::okno(0); });
    registerShot(QStringLiteral("TORaportPaliwowy_Szczegoly"),
                 [] { return raport_kosztow_shots::okno(1); });
    registerShot(QStringLiteral("TORaportPaliwowy_Podsumowanie"),
                 [] { return raport_kosztow_shots::okno(2); });
    registerShot(QStringLiteral("TORaportPaliwowy_Kolumny"),
                 [] { return raport_kosztow_shots::kolumny(); });
}

} // namespace velmo
