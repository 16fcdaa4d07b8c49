#pragma once

#include "core/DateTime.h"

#include <QString>

#include <vector>

// One command of the device relay's log that the report lists.
struct TRekWyslanySMS
{
    TDateTime Czas = 0;
    QString Pojazd; // the serial number as written
    QString Tresc;  // the command text
};

namespace RaportWyslanychSMS {

// The relay's log beside the executable, where TOTransmisjaDev writes it.
QString PlikLogu();

// The lines "date time^SN^command^" of `plik` whose time lies from the midnight of `od` to the
// midnight that ends `do_`, both included, in the order of the file. A line without "^" or with
// an unreadable time is skipped. False, and `wiersze` untouched, when the file does not exist.
bool Czytaj(const QString &plik, TDateTime od, TDateTime do_, std::vector<TRekWyslanySMS> &wiersze);

} // namespace RaportWyslanychSMS
