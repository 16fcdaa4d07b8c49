#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One control unit found: the customer database it came from and its four columns, kept apart
// so that a value holding "; " cannot shift the fields that follow it.
struct TRekCentralka
{
    std::int32_t Baza = -1;
    QString SN, Nazwa, Kod, Telefon;
    // "S<n>; SN; name; code; phone", the list's line
    QString Linia() const;
};

namespace WyszCentralke {

// The statement for one serial number; nullopt when the text is not a whole number (nothing is
// then sent).
std::optional<QByteArray> ZapytanieSN(const QString &tekst);
// The statement for the names holding the text anywhere, the text as a quoted value.
QByteArray ZapytanieNazwa(const QString &tekst);
// The statement to every customer database through the multi-base service (whose sender
// TOXMLDataBin::UstawWysylaczMultiBase installs); no rows when it failed.
std::vector<TRekCentralka> Szukaj(const QByteArray &zapytanie);

} // namespace WyszCentralke
