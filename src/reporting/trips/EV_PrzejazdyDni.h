#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/trips/EV_Przej_OpcjeKol.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include <QString>

#include <cstdint>
#include <vector>

// Rows of the trips report that no event flag makes: the day rows ("Nowy dzień" before each day,
// "Podsumowanie dnia" after it with the day's drive time and distance) and the fuel invoices,
// checked against the detected refuellings.
namespace EV_PrzejazdyDni {

using TFaktura = EV_PrzejazdyWiersze::TFaktura;

// The litres tolerance and the window in minutes of the vehicle's KSY11 word: the low byte and
// the second byte times 5 when either is set, else 10 L and 60 minutes.
struct TTolerancja
{
    int Litry = 10;
    int Minuty = 60;
};
TTolerancja Tolerancja(std::int32_t ksy11);

inline constexpr velmo::TColor kCzerwony = velmo::kolorRGB(255, 0, 0);
inline constexpr velmo::TColor kNiebieski = velmo::kolorRGB(0, 0, 255);

// The invoices dated within [od, doKonca] as rows among the others (before the first row that
// starts later), then each refuelling paired with the nearer of the invoice rows just before and
// after it (the earlier on a tie) when it lies less than the window away: more litres invoiced
// than the tolerance colours both rows red, fewer blue, with the signed difference in the
// invoice's name.
void FakturyTankowan(ListaWierszy &rows, const std::vector<TFaktura> &faktury, TDateTime od,
                     TDateTime doKonca, std::int32_t ksy11, const TRekKoloryPrzej &kolory);

// The day rows for the days from the from date to the to date (both whole days), with the day's
// totals of the drives between a day's two rows; the distance by the counter source.
void SumyDzienne(ListaWierszy &rows, TDateTime odDnia, TDateTime doDnia,
                 const TRekKoloryPrzej &kolory, int zrodloLicznika);

// What a day summary row keeps: the drive distance in metres and the drive time.
std::int64_t DystansDnia(const TRekEkran &w);
TDateTime CzasJazdyDnia(const TRekEkran &w);

} // namespace EV_PrzejazdyDni
