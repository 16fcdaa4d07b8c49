#pragma once

#include "tables/OgolnaBazaXML.h"
#include "tables/ZnanePojazdy.h"

#include <QByteArray>

#include <optional>

// The choices that several tables' imports share.
namespace velmo {

// The second key of tables matched by name: the name's bytes, none for a record without a name.
template<class T>
std::optional<QByteArray> niepustaNazwa(const T &r)
{
    if (r.NAZWA.isEmpty())
        return std::nullopt;
    return bajtyPola(r.NAZWA, kNazwaNaglowka);
}

// A server record is taken only for a vehicle of the vehicle base.
template<class T>
bool znanyPojazd(const T &r)
{
    return czyJestPojazdSN(r.SN);
}

} // namespace velmo
