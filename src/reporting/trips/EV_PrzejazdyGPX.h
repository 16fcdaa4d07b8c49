#pragma once

#include "reporting/trips/EV_PrzejazdyKomorki.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include <QByteArray>
#include <QString>

// The trips report's rows as a GPX 1.1 file of waypoints: one per row at its start position,
// except the day rows and the vehicle headings.
namespace EV_PrzejazdyGPX {

// A waypoint's name: the "Opis" text of the row, "Jazda" for every drive and nothing for a
// driver's activity.
QString Nazwa(const TRekEkran &w, const EV_PrzejazdyKomorki::TKontekst &k);

// The file's bytes: UTF-8, CR LF line ends, the times in UTC.
QByteArray Gpx(const ListaWierszy &rows, const EV_PrzejazdyKomorki::TKontekst &k);

// The file written whole (an existing one replaced only by a complete file): empty on success,
// else the error's text.
QString Zapisz(const QString &plik, const QByteArray &gpx);

} // namespace EV_PrzejazdyGPX
