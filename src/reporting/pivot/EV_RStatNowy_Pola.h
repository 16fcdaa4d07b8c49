#pragma once

#include "reporting/pivot/PivotField.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TEVSummaryDataSource;
struct TRekSumaDzienna2;

namespace velmo::pivot {
class PivotEngine;
}

// The logic of the pivot tables window ("Tabele przestawne"): its 49 fields with their areas,
// formats, summaries and start places, the texts of durations and distances, the custom summaries,
// the rows built from daily sums and the invoice litres spread over them.
namespace EV_RStatNowy {

// The texts of a duration in seconds (empty counts as 0): "0s" for 0, otherwise "Nd" when the
// whole days N are above 0, followed by the hours, minutes and seconds ("1d1h1m1s", "0h0m59s").
QString TekstCzasu(const velmo::pivot::CellValue &sekundy);
// The text of a distance in metres (empty counts as 0): kilometres in single precision, "%d km"
// within 0.1 of an integer, otherwise "%.1f km" ("1 km" for 1049 m, "1.3 km" for 1260 m).
QString TekstKm(const velmo::pivot::CellValue &metry);

// Clears the engine and creates the window's 49 fields in item order (a field's position is its
// item number): every field in the data area with minimum width 75, then the start places ("Pojazd"
// and "Kraj" in the rows, ten data fields, "Data" counted in the data area after them).
void UtworzPola(velmo::pivot::PivotEngine &engine);

// Rows from daily sums in list order: a sum named after a group gives a row and marks its
// vehicle-day; a whole-vehicle sum ("ALL") gives a row only when it is the last sum of a
// vehicle-day that has no group row. `krok` is called once per daily sum (the wait window's bar).
void DodajWierszeSum(TEVSummaryDataSource &zrodlo, const std::vector<TRekSumaDzienna2> &sumy,
                     const std::function<void()> &krok = {});

// One invoice as the spreading needs it.
struct TFakturaDnia
{
    std::int32_t SN = 0;
    double Data = 0; // TDateTime
    double Litry = 0;
};

// Invoice litres: for every day from dzienOd to dzienDo (day numbers), the first row of each
// vehicle on that day (in data-source order) gets the litres of that vehicle's invoices of that
// day in `ZatankowanoFV`; the vehicle's later rows of the day keep 0.
void RozdzielFaktury(TEVSummaryDataSource &zrodlo, const std::vector<TFakturaDnia> &faktury,
                     std::int32_t dzienOd, std::int32_t dzienDo);

} // namespace EV_RStatNowy
