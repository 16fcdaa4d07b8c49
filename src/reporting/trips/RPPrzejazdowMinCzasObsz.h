#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct TRekObszar;

// The minimum stay of every area for the older trips report, kept in "ObszaryMinCzasPobytu.cfg"
// (cp1250 lines "key;;minutes;;id;;") and held while the program runs in the prepared areas'
// minimum-stay field (`Typ1`, minutes, -1 no minimum). An area's key is its name, a blank, its
// text 1, a blank, its text 2, cut to 100 characters.
namespace RPPrzejazdowMinCzasObsz {

using Obszary = std::vector<std::unique_ptr<TRekObszar>>;

QString Plik(); // "<program folder>ObszaryMinCzasPobytu.cfg"
QString Klucz(const TRekObszar &o);
// Every area's minimum becomes 5 minutes, then the file's lines set the areas of their keys
// (all areas of one key share its value); a line without two ";;" is skipped, unreadable
// minutes give -1, a key of no area is ignored.
void Wczytaj(Obszary &obszary, const QString &plik = QString());
// One line per area in the areas' order; false when the file was not written.
bool Zapisz(const Obszary &obszary, const QString &plik = QString());

} // namespace RPPrzejazdowMinCzasObsz
