#pragma once
// The phone book the SMS panel's window tests start from, in the table folder: the vehicle
// "WX 1234A" (SN 7) with the given telephone and the driver "Jan Kowalski" (5) on 601 234 567.
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <memory>

namespace velmo::test {

inline bool zapiszKsiazkeSMS(const QString &telefonPojazdu)
{
    TOBXML_Pojazdy p;
    auto v = std::make_unique<TRekPojazdy>();
    v->SN = 7;
    v->NAZWA = QStringLiteral("WX 1234A");
    v->TK1 = telefonPojazdu;
    p.Dodaj(std::move(v));
    TOBXML_Kierowcy k;
    auto d = k.NowyRekord();
    d->I_ID = 5;
    d->S_NZ = QStringLiteral("Jan Kowalski");
    d->S_T1 = QStringLiteral("601 234 567");
    k.Dodaj(std::move(d));
    return p.Zapisz() && k.Zapisz();
}

} // namespace velmo::test
