#pragma once

#include "core/Cp1250.h"
#include "server/ListaPojazdow.h"
#include "server/ZrodloPojazdow.h"

namespace velmo {

// The fields that the server's vehicle descriptor and the vehicle base's record share, copied into
// the event data's view of a vehicle (texts from code page 1250). The id, the categories and what
// only the base keeps are the caller's.
template<class Rekord>
void kopiujWspolnePolaPojazdu(TDanePojazdu &v, const Rekord &r)
{
    v.SN = r.SN;
    v.Nazwa = fromCp1250(r.Nazwa);
    v.Rejestracja = fromCp1250(r.Rejestracja);
    v.Marka = fromCp1250(r.Marka);
    v.Model = fromCp1250(r.Model);
    v.Typ = fromCp1250(r.Typ);
    v.TypSilnika = r.TypSilnika;
    for (int k = TNazwyWejscUrz::kPierwsze; k <= TNazwyWejscUrz::kOstatnie; ++k)
        v.Alarmy[std::size_t(k - TNazwyWejscUrz::kPierwsze)] = fromCp1250(r.Konfiguracja.Nazwa(k));
    v.TP1 = r.TP1;
    v.KST6 = r.KST6;
    v.KST11 = r.KST11;
    v.KSY2 = r.KSY2;
    v.KSY7 = r.KSY7;
    v.KSY10 = r.KSY10;
    v.KSY11 = r.KSY11;
    v.KSY12 = r.KSY12;
    v.KSY21 = r.KSY21;
    v.KSY27 = r.KSY27;
    v.KSY30 = r.KSY30;
    v.KSY31 = r.KSY31;
    v.KSY32 = r.KSY32;
    v.KSY33 = r.KSY33;
    v.KSY34 = r.KSY34;
    v.KSY38 = r.KSY38;
    v.K3EX = r.K3EX;
    v.OBRSZ = r.OBRSZ;
    v.IKHI = r.IKHI;
    v.IKLO = r.IKLO;
}

} // namespace velmo
