#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace velmo::sledzenie {

// One vehicle of the nearest-vehicles list, as the calling tracking window fills it.
struct TRekNajblizszyPojazd
{
    std::int32_t Id = 0;
    QByteArray Nazwa;       // at most 40 characters
    double Szerokosc = 0;   // degrees; 0 when the vehicle has no position
    double Dlugosc = 0;
    TDateTime Czas = 0;     // the state's time; after Przelicz its age (now minus that time)
    QByteArray Adres;       // at most 200 characters, empty when none
    std::int32_t Dystans = 0;    // metres to the reference point
    std::int32_t IndeksAdresu = -1; // position in the address request, -1 when not asked
};

// The computation of "Lista najbliższych pojazdów": distances to a point, ages, the stale ones
// dropped, nearest first, and the far stragglers behind a close group dropped.
class TNajblizszePojazdy
{
public:
    double PunktSzerokosc = 0;
    double PunktDlugosc = 0;
    std::vector<TRekNajblizszyPojazd> Pozycje;

    void Wyczysc() { Pozycje.clear(); }
    // Distance (great circle, whole metres), age, the entries older than 90 whole minutes
    // dropped, the sort by distance, and, with at least 3 left, every entry from position
    // round(0.6 x count) (half to even) on that lies beyond 10 x the nearest distance dropped.
    void Przelicz(TDateTime teraz);

    // The two lines of a cell: column 0 the name over the address, column 1 the whole
    // kilometres + "km" over the age as a duration.
    static QString GornaLinia(const TRekNajblizszyPojazd &p, int kolumna);
    static QString DolnaLinia(const TRekNajblizszyPojazd &p, int kolumna);
    // The entries that get an address: both coordinates not 0.
    static bool MaPozycje(const TRekNajblizszyPojazd &p)
    {
        return p.Szerokosc != 0 && p.Dlugosc != 0;
    }
};

// round(x) with halves to the even neighbour, as the list's cut position is taken.
std::int64_t ZaokraglijDoParzystej(double x);

} // namespace velmo::sledzenie
