#pragma once

#include "maps/DekoderyTras.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QString>

#include <vector>

// The street passages of the operation report's detail rows: the streets a vehicle passed during
// the stretch of a row, decoded from its events of the stretch (read through the older event
// access) and inserted as rows of kind 201.
namespace EV_ROgol_Przejazdy {

inline constexpr int kDlugoscLokalizacji = 180;

// The address source of the advanced options (decoding by the vector map or by the outside map
// program).
velmo::ZrodloAdresowTrasy ZrodloAdresow();
// Whether the chosen source has a decoder installed (the command is offered disabled otherwise).
bool DekoderDostepny();

// The location text of a passage: the country, ": " and the full line outside Poland, the full
// line and the town part in brackets in it; at most 180 characters.
QString TekstLokalizacji(const velmo::TPrzejazdUlica &p);

// Inserts the results (in time order) into the detail rows: first the passage rows of
// [start, koniec] go, then each result becomes a copy of the last row not later than it (the first
// row when all are later) with kind 201, its time and location, placed before the first later
// row; once no row is later, it and the results after it are appended. The visible rows are left
// to the caller to choose again.
void WstawPrzejazdy(TWierszeSzczegolow &wiersze, const std::vector<velmo::TPrzejazdUlica> &wyniki,
                    TDateTime start, TDateTime koniec);

// The command: the vehicle's events of [start, koniec] through the older event access (variant
// "T", the RAW mode allowed), decoded by the chosen source's decoder, inserted. False (nothing
// changes) without a decoder.
bool WyznaczPrzejazdyUlicami(TWierszeSzczegolow &wiersze, std::int32_t idPojazdu,
                             TDateTime koniec, TDateTime start);

} // namespace EV_ROgol_Przejazdy
