#pragma once

#include "core/DateTime.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The start of an unattended periodic-report run: the parameters of "AutoRP.cfg" and the report's
// folder are read by Toglowny::CzytajAutoRP and Toglowny::CzytajKatalogAutoRaportu (Oglowny.h).
namespace velmo {

// A date and time in the form the program writes them, "yyyy-mm-dd hh:mm:ss" (also without the
// seconds or without the time, and with one-digit parts); nothing for any other text.
std::optional<TDateTime> czytajDateCzasPlatformy(QByteArrayView text);

// The error text of a date that does not read, as the unattended run's log shows it.
QString bladDatyCzasu(QByteArrayView text);

// True for a name that stays one folder name when put into a path: not empty, not "." or "..",
// without separators, drive colons or control characters.
bool jednaNazwaKatalogu(const QString &nazwa);

} // namespace velmo
