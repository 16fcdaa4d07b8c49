#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>

// The score memory of the eco-driving report: one small text file per row and calendar month in
// "PamiecOcenEco/" of the program folder, "<yyyy_mm>_<P|K>_<key>.txt" (P vehicles, K drivers), so
// that a later report can show how a row's score moved since the month before.
namespace velmo::eco {

// What one file holds: the total (-1 for a row not classified) and the points of parameters 1..10
// (-1 for a parameter without points).
struct TOcenaPamieci
{
    double Ocena = -1;
    std::array<int, 10> Punkty{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

inline constexpr double kBrakPoprzedniej = -1000; // no file for the month before

QString KatalogPamieciOcen(); // "<program folder>PamiecOcenEco/"
// "yyyy_mm" of the period when it runs from the first to the last day of one month, else "".
QString KluczMiesiaca(QDate od, QDate do_);
// The row key: the name without Polish letters, then only A-Z, a-z, 0-9, "-" and "_".
QString KluczWiersza(const QString &nazwa);
// The file of a month key, the mode and a row name.
QString PlikPamieciOcen(const QString &kluczMiesiaca, bool kierowcy, const QString &nazwa);

enum class WynikZapisuPamieci { Pominiety, Zapisany, Blad };
// Writes the row's file for the period's month when the period is one whole month. The file is
// replaced as a whole through a temporary file; a failure is logged and leaves the previous file.
WynikZapisuPamieci ZapiszPamiecOceny(QDate od, QDate do_, bool kierowcy, const QString &nazwa,
                                     const TOcenaPamieci &ocena);
// The memory of the month before the period's first month: the total (kBrakPoprzedniej when there
// is no file) and the points (-1 for a line missing or not a number).
TOcenaPamieci WczytajPoprzedniaOcene(QDate od, bool kierowcy, const QString &nazwa);

// Tests: a function asked once the temporary file is written; true makes the write fail there.
void ustawAwarieZapisuPamieci(std::function<bool()> awaria);

} // namespace velmo::eco
