#pragma once

#include "ecodriving/eco/RekWybPojazd.h"
#include "ecodriving/eco/SekcjaParametru.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class TRaportEcoDriving3Dane;

// The three speed limits of a vehicle in km/h, lowest first: the top of the lowest band (KSY7),
// the top of the second band (byte 0 of KSY32) and the vehicle's speed limit (byte 1 of KSY32),
// which parameter 6 measures against.
struct TLimityPredkosciEco
{
    std::int32_t L1 = 0, L2 = 0, L3 = 0;
};

// The number 1..32 of a vehicle's input of that name; 0 or -1 when it has none.
using TNumerWejsciaEco = std::function<int(const QString &nazwa, std::int32_t idPojazdu)>;

// What the parameter tables need beyond the shown row. A hook left empty gives 0 (no norm, no
// limits, no input).
struct TKontekstTabelEco
{
    // Every analysed row: the engine group of parameter 1 is taken from all of them.
    const ListaWierszyEco *Wiersze = nullptr;
    // The low 16 bits of the vehicle's KSY12: the fuel norm in tenths of L/100km.
    std::function<std::uint16_t(std::int32_t idPojazdu)> Norma;
    std::function<TLimityPredkosciEco(std::int32_t idPojazdu)> Limity;
    TNumerWejsciaEco NumerWejscia;
    QColor KolorNaglowka{240, 240, 240};
};

namespace TabeleEco {

// The hooks filled from the report's data and its names cache; the rows are the data's rows. The
// hooks refer to the data, which must outlive them.
TKontekstTabelEco KontekstTabelEco(TRaportEcoDriving3Dane &dane);

// Paints the table of the section's parameter for the shown row into the section's picture at
// (1, 110) and, for parameters 2, 3, 5, 7 and 8, fills the section's pie with the row's figures
// (the pie is emptied first, so a row without a table leaves no slices of the previous row).
// The first speed band's seconds of the rows involved are written back into their summaries and
// the consumption of the engine group's rows into their ZuzycieGrupowe. A driver row's figures
// are the sums over its vehicle rows. Nothing else may paint on `s.Obraz` during the call: the
// variant with a painter serves a caller that paints the rest of the picture itself.
void RysujTabeleParametru(TSekcjaParametru &s, TRekWybPojazd &wiersz, const TKontekstTabelEco &k);
void RysujTabeleParametru(QPainter &p, TSekcjaParametru &s, TRekWybPojazd &wiersz,
                          const TKontekstTabelEco &k);

// A cell of the tables: a rectangle 1 pixel short of (x, y, width, height), so that neighbours
// placed width - 1 and height - 1 apart share their edge, and the text centred in it.
void RysujKomorke(QPainter &p, int x, int y, int szerokosc, const QString &tekst,
                  const QColor &kolorPiora, const QColor &kolorWypelnienia,
                  const QColor &kolorTekstu, int wysokosc = 20);

// The order of the engine group: ascending consumption as the comparison last stored it.
bool PorownajZuzycie(const TRekWybPojazd &a, const TRekWybPojazd &b);

// --- the figures of a vehicle row (its summary), shared with the CSV export ---
// Drive seconds: 60 x the whole minutes of the drive time less the deducted time (when the drive
// time is the larger).
double SekundyJazdyEco(const TRekEV_PodsumowanieOgolne &s);

struct TRozkladHamowania
{
    double Dystans = 0, Hamowanie = 0, HamulecGlowny = 0; // metres
};
struct TRozkladPlynnosci
{
    double Dystans = 0, Przyspieszanie = 0, Hamowanie = 0;
};
struct TRozkladGazu
{
    double Dystans = 0, Krotko = 0, Dlugo = 0; // metres
    double LiczbaKrotko = 0, LiczbaDlugo = 0;  // presses under 5 s, of at least 5 s
};
struct TDaneTempomatu
{
    double Dystans = 0, Tempomat = 0;
};
struct TRozkladPredkosci
{
    double Dystans = 0;
    double Pasma[4] = {0, 0, 0, 0}; // metres in the four speed bands, lowest first
};

// Only with an input named "Hamulec nożny" and drive seconds; all 0 otherwise.
TRozkladHamowania RozkladHamowania(const TRekWybPojazd &r, const TNumerWejsciaEco &numerWejscia);
TRozkladPlynnosci RozkladPlynnosci(const TRekWybPojazd &r);
TRozkladGazu RozkladGazu(const TRekWybPojazd &r);
// Only with an input named "Tempomat"; all 0 otherwise.
TDaneTempomatu DaneTempomatu(const TRekWybPojazd &r, const TNumerWejsciaEco &numerWejscia);
// Writes the first band's seconds (the drive seconds less the other three, at least 0) back into
// the row's summary before sharing the distance out.
TRozkladPredkosci RozkladPredkosci(TRekWybPojazd &r);

} // namespace TabeleEco
