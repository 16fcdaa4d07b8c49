#pragma once

#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "reporting/intervals/EV_RPrzedz_Wykrywanie.h"

#include <functional>
#include <vector>

// The addresses of the interval ends ("Wyznacz lokalizację pozycji"): the start and end
// locations of every row replaced by address texts, from the first source that applies.
namespace EV_RPrzedz {

enum class ZrodloAdresow {
    MagazynLokalny,    // the local geocoding store is switched on
    SerwerMapy,        // the advanced options decode addresses on the map server
    ProgramZewnetrzny, // otherwise the outside map program
};
// By the program's advanced options (the map server without the global state).
ZrodloAdresow ZrodloAdresowLokalizacji();

// How each source is asked; the program's own by default (`UslugiDomyslne`).
struct TUslugiAdresow
{
    // the local store: the address of a position (longitude, latitude)
    std::function<TRekAdresPozycji(double dlugosc, double szerokosc)> Magazyn;
    // the map server: the list decoded in place (a temporary map-server client, in packs when
    // the tiled server is on); its result code, 0 when done
    std::function<int(std::vector<TRekZapytanieAdresu> &)> SerwerMapy;
    // the outside program: false when it is not available (nothing filled then)
    std::function<bool(std::vector<TRekZadanieAdresu> &)> ProgramZewnetrzny;
};
TUslugiAdresow UslugiDomyslne();

enum class WynikLokalizacji {
    Wyznaczono,
    BrakProgramuZewnetrznego, // the outside map program is not there: the locations stay
};

// Every row's start and end location from the source, under the waiting window "Trwa
// komunikacja z serwerem mapy..." (hidden at the end however the lookup ends). Two requests a
// row (start event, then end event); a location whose answer carries no address stays as it
// was (a lookup that failed changes nothing). The map server's and the outside program's addresses
// read "full line (region)" at home and "country: full line" abroad.
WynikLokalizacji WyznaczLokalizacje(ListaPrzedzialow &rows, ZrodloAdresow zrodlo,
                                    const TUslugiAdresow &uslugi);

} // namespace EV_RPrzedz
