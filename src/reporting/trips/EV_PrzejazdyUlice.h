#pragma once

#include "core/DateTime.h"
#include "maps/DekoderyTras.h"
#include "reporting/trips/EV_Przej_OpcjeKol.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include <QString>

#include <cstdint>
#include <vector>

// The rows the trips report adds for a chosen stretch on request: the streets passed (kind 19)
// and the stays in local areas (kind 17). Each run first removes the rows of its kind that start
// within the stretch, so running it again over the same stretch replaces rather than duplicates.
namespace EV_PrzejazdyUlice {

// Removes the rows of the kind that start within [start, koniec], walking from the first row and
// stopping at the first one that starts after koniec.
void UsunWiersze(ListaWierszy &rows, std::int32_t rodzaj, TDateTime start, TDateTime koniec);

// The street rows of [start, koniec] replaced by the passages (in time order): each a row starting
// at its passage and ending at the next one (the last without an end), the location as the
// operation report writes it, the street colours, the vehicle's SN.
void WstawPrzejazdy(ListaWierszy &rows, const std::vector<velmo::TPrzejazdUlica> &przejazdy,
                    TDateTime start, TDateTime koniec, const TRekKoloryPrzej &kolory,
                    std::int32_t snPojazdu);

// One area change as the local-area rows need it.
struct TZmiana
{
    TDateTime Czas = 0;
    std::int32_t IdObszaru = 0; // 0: outside every area
    QString Nazwa, Tekst1, Tekst2;
    double Szerokosc = 0, Dlugosc = 0; // degrees
    std::int32_t MinPobyt = 0;         // minutes; 0 none
};

// The local-area rows of [start, koniec] replaced by the stays of the changes: one per change
// into an area, ending at the next change (the last without an end). With minPobyty a stay of
// whole minutes not above the area's minimum (when it has one) gives no row; the last change,
// whose stay has no end, always gives one.
void WstawObszaryLokalne(ListaWierszy &rows, const std::vector<TZmiana> &zmiany, TDateTime start,
                         TDateTime koniec, bool minPobyty, const TRekKoloryPrzej &kolory,
                         std::int32_t snPojazdu);

// The commands over the older event access: the vehicle's positions of [start, koniec], decoded
// by the address source's decoder (false without one: nothing changes) or run through the area
// change detector with the areas loaded again.
bool WyznaczUlice(ListaWierszy &rows, std::int32_t idPojazdu, std::int32_t snPojazdu,
                  TDateTime start, TDateTime koniec, const TRekKoloryPrzej &kolory);
void WyznaczObszaryLokalne(ListaWierszy &rows, std::int32_t idPojazdu, std::int32_t snPojazdu,
                           TDateTime start, TDateTime koniec, bool minPobyty,
                           const TRekKoloryPrzej &kolory);

} // namespace EV_PrzejazdyUlice
