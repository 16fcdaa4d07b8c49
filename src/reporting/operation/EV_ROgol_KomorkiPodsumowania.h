#pragma once

#include "events/CacheDanychB.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <array>
#include <cstdint>

class TOCacheDanychB;

// The texts of the operation report's summary page: the caption and the value of each row kind
// of the summary grid, and the four cells of each row of the input grid, read from the summary
// of the period chosen on the page.
namespace EV_ROgol_KomorkiPodsumowania {

// The vehicle's settings that the page's figures use, read from the names cache at each run.
struct TUstawieniaPojazduRaportu
{
    std::int32_t TP1 = 0;            // vehicle type; 14 = a work machine (work time, per hour)
    std::int32_t KSY2 = 0;           // bit 8: work at standstill; bit 10: no fuel-probe figures
    std::int32_t StawkaWebasto = 0;  // parking heater, tenths of a litre per hour (KSY10 top byte)
    std::int32_t StawkaAgregatu = 0; // generator, tenths of a litre per hour (KSY10 second byte)
    std::int32_t Norma = 0;          // tenths of a litre per 100 km (per hour for type 14)
    std::int32_t EmisjaCO2 = 0;      // grams per km
    std::int32_t ZbiornikAdBlue = 0; // AdBlue tank size (KSY31 third byte)
    std::array<std::int32_t, 3> ProgiPredkosci{}; // speed-band limits, km/h (KSY7, KSY32 bytes)
    std::int32_t StawkaAgregatuNiskie = 0;  // generator low rpm, hundredths of a litre per hour
    std::int32_t StawkaAgregatuWysokie = 0; // generator high rpm

    bool MaszynaRobocza() const { return TP1 == 14; }
    // KSY12 as the summary rows read it: the norm in the low 16 bits, CO2 in the high ones.
    std::int32_t KSY12() const;
    // The settings of a vehicle id (an unknown vehicle or no cache: every value 0).
    static TUstawieniaPojazduRaportu Odczytaj(TOCacheDanychB *names, std::int32_t id);
};

// A 12-bit field split over a word: bits 0..7 (or 8..15 for the second) with bits 16..19 (or
// 20..23) above them, the way the device packs two rates into one setting word.
std::int32_t PoleBitowe12(std::int32_t word, int which);

// What the cells read besides the summary.
struct TKontekstKomorek
{
    // The summary of the period chosen on the page; nullptr shows empty values.
    const TRekEV_PodsumowanieOgolne *Podsumowanie = nullptr;
    // The whole-period summary: the captions of the defined events come from it.
    const TRekEV_PodsumowanieOgolne *PodsumowanieCalosci = nullptr;
    TUstawieniaPojazduRaportu Pojazd;
    EV_ROgol_Podsumowanie::TDostepneDane Dane;
    const TOCacheDanychB::OpisyWejsc *Opisy = nullptr; // the default names when not given
    std::int32_t CenaPaliwa = 500; // hundredths of the currency per litre ("Koszt paliwa:")
    std::int32_t MaxV = 0;         // the vehicle's alarm limits from the server, 0 unknown
    std::int32_t MaxRPM = 0;
    int NumerWebasto = 0; // input lines 1..32, 0 none
    int NumerAgregat = 0;
    int LiniaAgregatNiskie = 0, LiniaAgregatWysokie = 0, LiniaAgregatNizsze = 0;
    int LiczbaProgowJazdy = 0; // drive-time threshold alerts of the chosen period
    bool EksportCSV = false;   // units are left out
};

// The lines named "Agregat Niskie rpm", "Agregat Wysokie rpm" and "Agregat Niższe rpm" (0 none).
void UstawLinieAgregatu(TKontekstKomorek &ctx, const TOCacheDanychB::OpisyWejsc &opisy);

// The summary grid: the caption (column 0) and the value (column 1) of a row kind; kind 0 (a
// separator) and unknown kinds are empty.
QString NazwaRodzaju(std::int32_t kind, const TKontekstKomorek &ctx);
QString WartoscRodzaju(std::int32_t kind, const TKontekstKomorek &ctx);

// The input grid: the header of a column (0..3) and the cell of a row kind (L: line L on,
// 100 + L: line L off).
QString NaglowekWejsc(int column, const TKontekstKomorek &ctx);
QString KomorkaWejsc(int column, std::int32_t kind, const TKontekstKomorek &ctx);

// The name of line L as the input grid shows it (the on name for L, the off name for 100 + L).
QString NazwaLinii(std::int32_t kind, const TKontekstKomorek &ctx);

// A value with its unit, the unit left out while exporting.
QString JednostkaTekstu(const QString &unit, const TKontekstKomorek &ctx);

// The whole cells of the two grids as the outputs take them (font size 10): row 0 the headings
// in white on the report's red, rows 1.. the row kinds `rodzaj` in the grids' colours, the
// values empty while `brakDanych` (no computed report). `zagranica` marks the value cells of grid
// rows 3, 5, 15 and 16: the figures came partly from data sent from abroad.
void KomorkaDrukuPodsumowania(int kolumna, int wiersz, std::int32_t rodzaj,
                              const TKontekstKomorek &ctx, bool brakDanych, bool zagranica,
                              TKomorkaDruku &k);
void KomorkaDrukuWejsc(int kolumna, int wiersz, std::int32_t rodzaj, const TKontekstKomorek &ctx,
                       bool brakDanych, TKomorkaDruku &k);

} // namespace EV_ROgol_KomorkiPodsumowania
