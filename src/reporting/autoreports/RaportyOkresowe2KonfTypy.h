#pragma once

// The headless rules of the automatic-report configuration window: the types it offers, the types
// its name dialog offers for the kind a report window hands over, the reduction of a definition's
// name to file-name characters, and the checks of "Zastosuj".
#include <QString>
#include <QStringList>

#include <cstddef>

namespace RaportyOkresowe2Konf {

// The thirteen types of "Raport:", in their order; the first eight are the operation report's.
const QStringList &TypyRaportow();
inline constexpr int kLiczbaTypowEksploatacji = 8;

// The types of the name dialog for a kind: the eight operation-report types for any kind that
// begins "Eksploatacja ", the one type for "Przejazdy", "Przedzialy", "Wizyty", "Statystyka1" and
// "Dystrybutor", nothing for any other kind (the run cannot make "Tabele przestawne",
// "EcoDriving" or "Raport czasu pracy").
QStringList TypyDlaRodzaju(const QString &rodzaj);

// The name as a folder name: Polish letters by their base letters, then only A-Z, a-z, 0-9, "-"
// and "_" kept ("Raport ąę 1/2" gives "Raportae12").
QString NazwaDefinicji(const QString &tekst);

// The first failed check of "Zastosuj" ("Brak nazwy raportu", "Brak wybranych pojazdów",
// "Brak adresów"), empty when all pass.
QString BladDefinicji(const QString &nazwa, std::size_t liczbaPodmiotow, std::size_t liczbaAdresow);

} // namespace RaportyOkresowe2Konf
