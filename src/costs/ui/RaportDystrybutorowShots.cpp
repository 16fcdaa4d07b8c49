// The fuel dispenser report as a haulier with its own tank in the yard would see it: a week of
// fuelings by four drivers into five vehicles with one delivery, Saturday and Sunday highlighted,
// an odometer taken from the system and one lower than the vehicle's previous reading, the hint
// over the odometer, and the two pages of drivers and vehicles with a detail open; and "Opcje".
#include "costs/ui/RaportDystrybutorowShots.h"

#include "core/TColor.h"
#include "costs/RaportDystrybutorowLogika.h"
#include "costs/RaportDystrybutorowOpcje.h"
#include "costs/ui/RaportDystrybutorow.h"
#include "costs/ui/RaportDystrybutorowOpcje.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace raport_dystrybutorow_shots {

using namespace RaportDystrybutorow;

// Changes the controls only and never presses "OK", so nothing is written to the options file.
// Indexes 5 and 6 are Saturday and Sunday; the settings not touched here stay as the constructor
// loaded them.
QWidget *opcje()
{
    auto *d = new TOEVRaportDystrybutorow_Opcje;
    d->eKosztPal->setText(QStringLiteral("6.15"));
    d->cb[5]->setChecked(true);
    d->cb[6]->setChecked(true);
    return d;
}

constexpr double kDzien = 46146; // 2026-05-04, a Monday
// Times are counted in days, so a minute is 1/1440 of one.
constexpr double kMin = 1.0 / (24 * 60);

// One fueling of the sample week, turned into a TRekEkran by wiersze(). The start is a day number
// with the time as its fraction, the length is in minutes, and an amount of 3120 means 312.0.
struct Tankowanie
{
    double czas;
    int minuty;
    std::int32_t kierowca;
    std::int32_t ilosc; // tenths
    const char *pojazd;
    std::int32_t licznik;
    bool zSystemu, nizszy;
    const char *uwaga;
};

// The sample uses ids 1 to 4; the default branch serves 4, and would give the same name to any
// other id.
QString kierowca(std::int32_t id)
{
    switch (id) {
    case 1:
        return QStringLiteral("Nowak Piotr");
    case 2:
        return QStringLiteral("Kowalski Jan");
    case 3:
        return QStringLiteral("Wiśniewska Anna");
    default:
        return QStringLiteral("Zieliński Marek");
    }
}

// Builds the rows in two passes: first the fuelings with the delivery put between them, then the
// tank level after each row. The table has to stay in time order, because both passes rely on it.
std::vector<TRekEkran> wiersze()
{
    // Hours are decimal: 6.25 / 24 is 06:15 and 15.5 / 24 is 15:30.
    const Tankowanie t[] = {
            {kDzien + 6.25 / 24, 4, 1, 3120, "WX 4512K Actros", 412310, false, false, ""},
            {kDzien + 7.10 / 24, 3, 2, 2475, "WPI 20733 Scania R450", 288004, false, false, ""},
            {kDzien + 1 + 6.40 / 24, 5, 3, 4010, "WN 7781C Volvo FH", 501122, true, false, ""},
            {kDzien + 1 + 15.5 / 24, 2, 4, 655, "WX 1180P Ducato", 88410, false, false,
             "Kanister do agregatu"},
            {kDzien + 2 + 6.05 / 24, 4, 1, 2890, "WX 4512K Actros", 413290, false, false, ""},
            {kDzien + 3 + 5.75 / 24, 4, 2, 3305, "WPI 20733 Scania R450", 287950, false, true,
             "Licznik do sprawdzenia"},
            {kDzien + 3 + 13.2 / 24, 3, 3, 1980, "WN 7781C Volvo FH", 501804, false, false, ""},
            {kDzien + 4 + 6.30 / 24, 5, 1, 3550, "WX 4512K Actros", 414480, false, false, ""},
            {kDzien + 5 + 8.15 / 24, 3, 4, 1240, "WX 1180P Ducato", 89650, false, false, ""},
            {kDzien + 6 + 9.40 / 24, 4, 2, 2710, "WPI 20733 Scania R450", 290010, false, false, ""},
    };
    std::vector<TRekEkran> w;
    bool dostarczono = false;
    for (const Tankowanie &x : t) {
        // The delivery goes in before the first fueling later than Wednesday noon, which is the
        // sixth entry, on Thursday morning. The flag keeps the later entries from adding it again.
        if (x.czas > kDzien + 2.5 && !dostarczono) {
            TRekEkran d;
            d.Rodzaj = kDostawa;
            d.Kolor = kKolorDostawy;
            d.Czas = kDzien + 2 + 11.0 / 24;
            d.Ilosc = 60000;
            d.StanZnany = true;
            d.NazwaDystrybutora = QStringLiteral("Zbiornik Piaseczno");
            w.push_back(d);
            dostarczono = true;
        }
        TRekEkran r;
        r.Czas = x.czas;
        r.ZdPoczatek.UstawCzas(x.czas);
        // The end adds the length and 17 seconds: a start at 06:15:00 with 4 minutes ends at
        // 06:19:17.
        r.ZdKoniec.UstawCzas(x.czas + x.minuty * kMin + 17.0 / 86400);
        r.IdKierowcy = x.kierowca;
        r.Kierowca = kierowca(x.kierowca);
        r.Ilosc = x.ilosc;
        r.Pojazd = QString::fromUtf8(x.pojazd);
        r.Licznik = x.licznik;
        r.LicznikZSystemu = x.zSystemu;
        r.LicznikNizszy = x.nizszy;
        r.Uwaga = QString::fromUtf8(x.uwaga);
        if (x.nizszy)
            r.KolorTlaUwagi = kolorRGB(255, 236, 179);
        // These two numbers match the single dispenser that okno() enters in its list; change them
        // together.
        r.SNDystrybutora = 9001;
        r.IdDystrybutora = 90;
        r.NazwaDystrybutora = QStringLiteral("Zbiornik Piaseczno");
        w.push_back(r);
    }
    // the levels after each row, from the known content before the week
    std::int32_t poziom = 41200;
    // Runs once the delivery is in place, since it raises every level after it. In tenths: 41200
    // less 3120 leaves 38080 after the first row; 28050 before the delivery becomes 88050 with its
    // 60000.
    for (TRekEkran &r : w) {
        poziom += r.Rodzaj == kDostawa ? r.Ilosc : -r.Ilosc;
        r.Stan = poziom;
    }
    return w;
}

// Fills the window by hand and opens one of its three pages. Options, dispenser and period are set
// before the rows, and the grids are refreshed once the rows are in.
QWidget *okno(int strona)
{
    auto *w = new TOEV_RaportDystrybutorow;
    TRekEVRpDystOpcje o = w->Logika().Opcje();
    o.WyrDni[5] = true;
    o.WyrDni[6] = true;
    w->Logika().UstawOpcje(o);
    w->Logika().Dystrybutory = {{90, 9001, QStringLiteral("Zbiornik Piaseczno"), 10000}};
    w->ePojazd->setText(QStringLiteral("Ilość wybranych: 1"));
    // The end is the last second of Sunday: day 6 plus 86399 of its 86400 seconds is 23:59:59.
    w->UstawOkres(kDzien, kDzien + 6 + 86399.0 / 86400);
    w->Logika().UstawWiersze(wiersze());
    w->OdswiezSiatki();
    w->resize(1180, 640);
    w->PageControl1->setCurrentIndex(strona);
    if (strona == 1) {
        // The click handler counts rows from 1, while selectRow counts from 0, so both lines mean
        // the first driver.
        w->EkranKierClick(1);
        w->Siatki(TOEV_RaportDystrybutorow::EkranKier)->table()->selectRow(0);
    } else if (strona == 2) {
        // The vehicle is looked up by name, so the shot doesn't depend on the order of the
        // vehicles page.
        const auto &p = w->Logika().Pojazdy();
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].Pojazd == QStringLiteral("WPI 20733 Scania R450")) {
                w->EkranPojClick(int(i) + 1);
                w->Siatki(TOEV_RaportDystrybutorow::EkranPoj)->table()->selectRow(int(i));
            }
    }
    // Shown before the hint is placed, because visualRect and mapToGlobal need the window's real
    // geometry.
    w->show();
    waitForShot(100);
    if (strona == 0) {
        // the hint over the system odometer of the third row
        QTableView *t = w->Siatki(TOEV_RaportDystrybutorow::Ekran)->table();
        // The odometer column's position is asked for instead of being written as a fixed number.
        // Model index 2 and the handler's row 3 are the same row, the Volvo whose odometer came
        // from the system.
        const int poz = w->Kolejnosc().PozycjaKolumny(TOEV_RaportDystrybutorow::kKolumnaLicznika);
        const QRect r = t->visualRect(t->model()->index(2, poz));
        const QPoint g = t->viewport()->mapToGlobal(r.center());
        w->EkranMouseMove(3, poz, g);
        w->Timer1Timer();
        w->Timer1Timer();
    }
    return w;
}

} // namespace raport_dystrybutorow_shots

// The same window is registered three times under separate names; the number given to okno() picks
// the page: 0 the fuelings, 1 the drivers, 2 the vehicles.
void registerDispenserReportShots()
{
    registerShot(QStringLiteral("TOEVRaportDystrybutorow_Opcje"),
                 [] { return raport_dystrybutorow_shots::opcje(); });
    registerShot(QStringLiteral("TOEV_RaportDystrybutorow"),
                 [] { return raport_dystrybutorow_shots::okno(0); });
    registerShot(QStringLiteral("TOEV_RaportDystrybutorow_Kierowcy"),
                 [] { return raport_dystrybutorow_shots::okno(1); });
    registerShot(QStringLiteral("TOEV_RaportDystrybutorow_Pojazdy"),
                 [] { return raport_dystrybutorow_shots::okno(2); });
}

} // namespace velmo
