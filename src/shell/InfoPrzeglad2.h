#pragma once

#include "core/DateTime.h"

#include <QString>

#include <cstdint>

// "przeglady2.txt" beside the executable: one line per postponed service reminder, "<vehicle
// id>;<stored amount>;<day of writing>" (the day a whole day number). The reminder window writes
// it; the tracking manager prunes it and asks it before showing the next reminder.
namespace przeglady2 {

QString SciezkaPliku();

// What the reminder window stores when it closes: with "Odłóż za:" the remaining amount minus the
// postponement (10 when the edit does not read as a number), 0 when negative; with "Nie
// przypominaj o tym terminie" 0.
std::int32_t WartoscDoZapisu(std::int32_t pozostalo, bool odloz, const QString &edycja);

// Removes every line of the vehicle (a line without ";" counts as vehicle 0) and appends the
// vehicle's new line; false when the file could not be written (the old file then stays).
bool ZapiszOdlozenie(std::int32_t idPojazdu, std::int32_t wartosc, TDateTime dzis);

// The tracking manager at its creation: keeps only the lines with two ";" written from 31 days
// before today up to today; false when the file could not be read or rewritten (it then stays as
// it was; the failure is logged).
bool PrzytnijDo31Dni(TDateTime dzis);

// The tracking manager before a reminder: true when a line of the vehicle (with two ";") holds it
// back. A stored 0 ("do not remind", or postponed past the due point) holds it back whatever
// remains; a stored amount above 0 holds it back until the remaining amount falls below it. A
// file that cannot be read holds nothing back (logged).
bool CzyWstrzymane(std::int32_t idPojazdu, std::int32_t pozostalo);

} // namespace przeglady2

// The logic of the reminder window: its three fields and what its controls show and do.
struct TInfoPrzeglad2Logika
{
    std::int32_t idPojazdu = 0;
    std::int32_t pozostalo = 0;
    bool mth = false; // engine hours, else kilometres
    QString nazwa;    // the vehicle's name when the opener has it; else the name caches give it

    QString Jednostka() const; // "mth" or "km"
    QString Termin() const;    // "<amount> mth" or "<amount> km"
    QString NazwaPojazdu() const;
    // "Zamknij": records the choice; false when the file could not be written.
    bool Zamknij(bool odloz, const QString &edycja, TDateTime dzis = velmo::today()) const;
};
