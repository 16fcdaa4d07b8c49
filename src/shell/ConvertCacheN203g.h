#pragma once

#include <QString>

#include <functional>

// The map-image cache of old program versions: tiles lying flat in the tile folder as "*.gif",
// whose names hold the zoom level in characters 1-2, the column in 4-10 and the row in 12-18,
// converted into the grouped layout of PomoceEV::NazwaPlikuKafla or deleted.
namespace ConvertCacheN203g {

// The three numbers of an old tile name; false when any of them does not read.
bool ParsujNazwe(const QString &nazwa, int &zoom, int &x, int &y);

struct TPostep
{
    // the count so far while counting (every 100th file); the window shows it in its caption
    std::function<void(int licznik)> liczenie;
    // the bar: its maximum once counted, then each position
    std::function<void(int maksimum)> start;
    std::function<void(int pozycja)> krok;
    // window messages are handled: every 100th counted file and at bar positions ending in 5
    std::function<void()> komunikaty;
};

// Mode "K": every parsed tile moves to its grouped path (a target that exists is never
// overwritten: the tile stays); the bar advances for each parsed tile, moved or not, and not for
// a name that does not parse. Mode "U": every tile is deleted. Returns the number of tiles found.
int Wykonaj(QChar tryb, const QString &katalogKafli, const TPostep &postep = {});

} // namespace ConvertCacheN203g
