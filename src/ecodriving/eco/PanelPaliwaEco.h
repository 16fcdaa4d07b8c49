#pragma once

#include "ecodriving/eco/SekcjaParametru.h"
#include "events/PodsumowanieOgolne.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class TRaportEcoDriving3Dane;

// The fuel panel in the lower part of parameter 1's section of the "Szczegóły" page: the row's
// fuel figures, its refuellings with the consumption between them (or a driver's vehicles) in a
// picture, and the step chart of that consumption.
namespace PanelPaliwaEco {

inline const QColor kKolorEtykiety{49, 117, 201};
inline const QColor kKolorLinii{51, 204, 54};
inline const QColor kKolorCieniowania{236, 250, 235};
inline const QColor kKremowy{255, 251, 240};

// The fuel figures of a row. A vehicle's used fuel and average consumption come both from the
// fuel counter when it counted any fuel, else both from the level probe; a driver's are the sums
// over his vehicles (each by that rule), the average over their summed distance.
struct TFiguryPaliwa
{
    double Zuzyte = 0;  // litres
    double Srednie = 0; // L/100km
    double PaliwoPoczatek = 0, PaliwoKoniec = 0; // the probe's level, litres (vehicles)
    double Zatankowano = 0;                      // litres put in (vehicles)
};
TFiguryPaliwa FiguryPaliwa(const TRekWybPojazd &r);
// The fuel used of one vehicle's summary, and its consumption: the counter's when above 0, else
// the probe's.
double PaliwoPojazdu(const TRekEV_PodsumowanieOgolne &s);
double ZuzyciePojazdu(const TRekEV_PodsumowanieOgolne &s);

// The amount of a refuelling in litres: tenths of a litre in 16 bits without a sign.
double LitryTankowania(const TWpisTankowania &t);
// The odometer of refuelling i less that of refuelling i - 1, in metres; 0 for i = 0.
std::int64_t DystansMiedzyTankowaniami(const std::vector<TWpisTankowania> &lista, int i);
// L/100km since the refuelling before: for i = 0 the row's probe average `sredniaSondy`; else the
// amount of refuelling i over the distance since the one before, 0 when that distance is not
// above 0.
double ZuzycieMiedzyTankowaniami(const std::vector<TWpisTankowania> &lista, int i,
                                 double sredniaSondy);

// A label in 14 points bold blue at (x, y), the value in 19 points black at (xWartosci, y - 4)
// and the unit in 14 points 10 pixels after the value, at y + 1.
void RysujOpisWartosci(QPainter &p, int x, int y, const QString &etykieta,
                       const QString &wartosc, const QString &jednostka, int xWartosci);

// The refuellings from y: the header with its two rules, a row every 20 pixels (odd rows
// shaded), then the sum line, whose consumption weighs each row by its whole kilometres.
void RysujTabeleTankowan(QPainter &p, int y, const std::vector<TWpisTankowania> &lista,
                         double sredniaSondy);
// A driver's vehicles from y: the header cells on the header colour, a row every 19 pixels.
void RysujTabelePojazdowKierowcy(QPainter &p, const TRekWybPojazd &kierowca, int y,
                                 const QColor &kolorNaglowka);

// What the panel reads beside the row: the run's settings and the vehicle's norm.
struct TUstawieniaPaliwa
{
    bool Parametr1 = true;  // parameter 1 is analysed
    bool Faktury = false;   // the run took the fuel from the invoices
    bool Kierowcy = false;  // the run analysed drivers
    // The low 16 bits of the vehicle's KSY12: its norm in tenths of L/100km (0: none).
    std::function<std::uint16_t(std::int32_t idPojazdu)> Norma;
    QColor KolorNaglowka{240, 240, 240};
};

// The step chart of the consumption between the refuellings: a step from each refuelling to the
// next, labelled with its consumption; the bottom axis fixed to 1..n + 1 for a vehicle with a
// norm whose odometers are all known, automatic without a norm; the left axis from the smallest
// to the largest consumption, 10 beyond each. Hidden with the invoices' fuel in vehicle mode.
void RysujWykresZuzycia(TPanelPaliwaEco &panel, const TRekWybPojazd &r,
                        const TUstawieniaPaliwa &u);
// The panel for the row: the picture white, the texts, then a driver's vehicles (the chart
// emptied) or a vehicle's refuellings and the chart (emptied when there are none).
void RysujPanelPaliwa(QPainter &p, TPanelPaliwaEco &panel, const TRekWybPojazd &r,
                      const TUstawieniaPaliwa &u);

// The panel's settings from the report's data.
TUstawieniaPaliwa UstawieniaPaliwa(TRaportEcoDriving3Dane &d);
// The same into the panel's picture.
void RysujPanelPaliwa(TRaportEcoDriving3Dane &d, const TRekWybPojazd &r);
// Shows the row's fuel when parameter 1 is analysed and its section is there: the picture and
// the chart made on first use at the section's fuel area, then the panel drawn.
void PokazPaliwo(TRaportEcoDriving3Dane &d, const TRekWybPojazd &r);
// The panel of a row with too little data: the picture white, the chart empty (when they exist).
void WyczyscPanelPaliwa(TPanelPaliwaEco &panel);

} // namespace PanelPaliwaEco
