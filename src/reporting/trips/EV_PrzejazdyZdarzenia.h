#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <cstdint>
#include <functional>
#include <vector>

class TOEV_Odczyt;

// The rework of one vehicle's cached events before the trips rows are built from their flags:
// drives and stops shorter than the user's minimums are absorbed into their neighbours, short area
// stays are removed and short area exits bridged, boundary events are put at the period's ends,
// and a drive or stop running over midnight is cut at the first event after midnight.
namespace EV_PrzejazdyZdarzenia {

using ListaZdarzen = std::vector<TRekZdarzenie>;

struct TOpcjePrzygotowania
{
    int JazdaMinV = 0;          // "Pomijaj jazdy krótsze niż:" (minutes, 0 = off)
    int PostojMinV = 0;         // "Pomijaj postoje krótsze niż:" (minutes, 0 = off)
    bool MinTObs = false;       // "Uwzględnij minimalne czasy pobytów w obszarach"
    // the minimum stay of an area in minutes (0 = none); asked only with MinTObs
    std::function<int(std::int32_t)> MinCzasObszaru;
    int MinCzasOpuszczenia = 0; // "Pomiń opuszczenie obszaru jeśli krótsze niż:" (minutes)
    std::int32_t SN = 0;        // the vehicle, for its virtual inputs
    bool WejsciaWirtualne = true; // the virtual-input pass (off where a test has no tables)
};

// Events that open a drive (bits 0 and 1) or a stop (bit 0 alone).
bool PoczatekJazdy(const TRekZdarzenie &r);
bool PoczatekPostoju(const TRekZdarzenie &r);

// Steps after the read, on the list in place: the identifier and virtual-input passes, short
// drives, short stops, minimum area stays, short area exits, and the boundary events at `start`
// and `end` when the start is above 0.
void Przygotuj(ListaZdarzen &list, const TOpcjePrzygotowania &opcje, TDateTime start,
               TDateTime end);

// The cached days of the vehicle from `margin` days before the from date to `margin` days after
// the to date into the reader's list, then Przygotuj on it.
void WczytajZdarzenia(TOEV_Odczyt &reader, int margin, TDateTime start, TDateTime end,
                      const TOpcjePrzygotowania &opcje);

// The midnight cut: an event within the first 30 minutes after midnight, the first of its day,
// inside a segment that began longer ago than the time since midnight, becomes a boundary of the
// other kind, and a copy one second later (its flag words cleared) starts the segment's kind again.
void PodzielOPolnocy(ListaZdarzen &list);

// The single passes, for the tests.
void PomijajKrotkieJazdy(ListaZdarzen &list, int minutes);
void PomijajKrotkiePostoje(ListaZdarzen &list, int minutes);
void MinimalneCzasyPobytow(ListaZdarzen &list, const std::function<int(std::int32_t)> &minimum);
void PomijajKrotkieOpuszczenia(ListaZdarzen &list, int minutes);

} // namespace EV_PrzejazdyZdarzenia
