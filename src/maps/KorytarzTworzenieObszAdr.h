#pragma once

#include "core/RoboczeGeometria.h"
#include "tables/BXML_Adresy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct TPunktTrasy;
struct TRekAdresPozycji;

// One entry of "Tworzenie korytarza": a defined area (its rectangle's centre) or a saved address
// (its point once geocoded).
struct TRekObszAdr
{
    QString Tekst;      // "Obszar: " + name (48), or "Adres: " + name (47)
    std::int32_t Rodzaj = 0; // 0 area, 1 address
    double Dlugosc = 0, Szerokosc = 0;
    TRekAdres Adres;    // an address's record
};

// The behaviour of "Tworzenie korytarza": the available areas and saved addresses, the chosen
// ones in the user's order, and OK: the addresses geocoded, the start, end and intermediate
// points, and the road route through them from the fleet server. It stores nothing; the caller
// hands the results to a corridor editor's save. The window holds the two lists and the buttons.
class TKorytarzTworzenieObszAdrLogika
{
public:
    struct TUslugi
    {
        // forward geocoding of an address: 0 and the point when found (a temporary map engine
        // when unset)
        std::function<int(const TRekAdresPozycji &, double &szer, double &dl)> geokoduj;
        // the road route through the points (200 when all of it was calculated; the server
        // access when unset)
        std::function<int(std::vector<TPunktTrasy> &, bool dokladnie)> wyznaczTrase;
    };

    TUslugi uslugi;

    // the entries, and the two lists by their texts: LSrc sorted, LDst in the user's order
    std::vector<TRekObszAdr> Wpisy;
    QStringList Dostepne, Wybrane;

    // the results after OK
    velmo::GeoPoint Start, Koniec;
    std::vector<velmo::GeoPoint> Posrednie, Trasa;
    int OK = 0;

    // FormShow: the entries of the area table and the saved-address table of the table folder.
    void WypelnijListe();
    // ">" and a double click in LSrc: the available entry at `i` to the end of the chosen ones;
    // "<" and a double click in LDst: the chosen entry back to its sorted place. The position
    // the moved entry now has in its new list, -1 when nothing moved.
    int Dodaj(int i);
    int Cofnij(int i);
    // The arrows: the chosen entry changes places with the one above or below; the position it
    // now has (the selection follows it), or `i` when it cannot move.
    int WGore(int i);
    int WDol(int i);
    // "OK": true when the window closes (OK = 1); false keeps it open (fewer than two chosen, or
    // an address that could not be geocoded, told to the user).
    bool Zatwierdz();

private:
    int wstawPosortowane(const QString &tekst);
};
