#pragma once

#include <QString>

#include <exception>

// The exception log each farm window keeps in its own "log" folder ("Excn.log"): an exception
// caught inside a farm computation is written there and nothing is shown to the user.
namespace Qarn_ExcLog {

// Appends "yyyy-mm-dd hh:mm:ss > message", CR LF, and an empty line to folder + file name. The
// folder (with its parents) is created when both texts are given; an empty folder leaves the
// bare file name. Every failure is swallowed: the caller never sees an error from the log.
void ZapiszWyjatek(const QString &folder, const QString &plik, const QString &komunikat) noexcept;
void ZapiszWyjatek(const QString &folder, const QString &plik, const std::exception &e) noexcept;

} // namespace Qarn_ExcLog
