#pragma once

#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The texts of the map server's address queries and the readers of their answers. The values
// inside the XML are UTF-8; a text the user typed is escaped ("&", "<", ">") before it goes into
// a query, so that a street such as "</STREET><CITY>x" stays a street, and the entities of an
// answer are decoded when it is read.
namespace velmo::mapy::adresy {

// "&" "<" ">" as entities.
QByteArray UtfXml(const QString &tekst);
// The bytes as stored (code page 1250), cut to `max` bytes, escaped the same way.
QByteArray SurowyXml(const QString &tekst, int max);
// An answer's value: UTF-8 with its entities decoded.
QString ZUtf(QByteArrayView wartosc);
// The general number format with 8 significant digits and '.', never an exponent.
QByteArray Liczba8(double v);

QByteArray ZapytanieTextGeocode(const TRekAdresPozycji &a);
QByteArray ZapytanieSzukajMiejscowosci(const TRekAdresPozycji &a);
QByteArray ZapytanieSzukajUlic(const TRekAdresPozycji &a);
// All the records in one query (their longitude and latitude), numbered from 1.
QByteArray ZapytanieTextPointInfo(const std::vector<TRekZapytanieAdresu *> &rekordy);
// The records [od, od + ile) of the list in one pack.
QByteArray ZapytanieDegeocode(const std::vector<TRekZapytanieAdresu *> &rekordy, std::size_t od,
                              std::size_t ile, const QByteArray &sesja);

// 0 and the point when the answer holds MAP_POINT "1" with LON and LAT; 1 otherwise (a LON found
// before a missing LAT is written already).
int CzytajTextGeocode(const QByteArray &odp, double &szer, double &dl);
// Towns of a TextSearch answer: one record per ADDRESS element holding COUNTY, DISTRICT and CITY.
void CzytajMiejscowosci(QByteArray odp, const QString &kraj, std::vector<TRekAdresPozycji> &lista);
// Streets of a TextSearch answer: the STREET of every ADDRESS element that has one.
void CzytajUlice(QByteArray odp, QStringList &lista);
// Fills the numbered records of a TextPointInfo answer.
void CzytajTextPointInfo(const QByteArray &odp, const std::vector<TRekZapytanieAdresu *> &rekordy);
// Fills the records [od, od + ile) from the chunks of a Degeocode answer, one per "</ITEM>".
void CzytajDegeocode(const QByteArray &odp, const std::vector<TRekZapytanieAdresu *> &rekordy,
                     std::size_t od, std::size_t ile);

// "PL town, street" for Poland, else "country: town, street"; cut to the field.
QString PelnaLinia(const QString &kraj, const QString &miasto, const QString &ulica);

// Every field of the address emptied.
void Wyczysc(TRekAdresPozycji &a);

} // namespace velmo::mapy::adresy
