/*
 * Edits the sub-licence entries of an order or a route in place through Wpisy, so a change is in
 * the record at once. The account's list is held by reference and the records by pointer, and all
 * of them must outlive this object. Grid rows count from 1 below the header, which is why entries
 * are reached with wiersz - 1.
 */
#include "planning/Zlec24_EdSubl.h"

#include <algorithm>

TZlec24EdSublLogika::TZlec24EdSublLogika(const std::vector<TRekSublicencja> &lista,
                                         TRekBXML_Zlec24_Zlec *zlecenie,
                                         TRekBXML_Zlec24_Trasa *trasa)
    : Lista(lista)
    , Trasa(trasa)
{
    // An order takes precedence; a route given with it then serves only for the end areas.
    if (zlecenie)
        Wpisy = &zlecenie->Sublicencje;
    else if (trasa)
        Wpisy = &trasa->Sublicencje;
}

QString TZlec24EdSublLogika::NazwaWyswietlana(const std::vector<TRekSublicencja> &lista,
                                              std::int32_t id)
{
    for (const TRekSublicencja &s : lista)
        if (s.ID == id)
            return s.OP.isEmpty() ? s.NAZWA : s.OP;
    return {};
}

int TZlec24EdSublLogika::LiczbaWierszy() const
{
    const int n = Wpisy ? int(Wpisy->size()) : 0;
    // With no entries a blank data row remains, for which TekstKomorki gives an empty text and
    // MoznaUsunac says false.
    return std::max(n + 1, 2);
}

QString TZlec24EdSublLogika::TekstKomorki(int wiersz, int kolumna) const
{
    if (wiersz == 0)
        return kolumna == 0 ? QStringLiteral("Sublicencja") : QStringLiteral("Obszar końcowy");
    if (!Wpisy || wiersz < 1 || wiersz > int(Wpisy->size()))
        return {};
    const TRekSublicencjaTrasy &w = (*Wpisy)[std::size_t(wiersz - 1)];
    return kolumna == 0 ? NazwaWyswietlana(Lista, w.I_SA) : w.S_SB;
}

QStringList TZlec24EdSublLogika::NazwySublicencji() const
{
    QStringList n;
    n.reserve(qsizetype(Lista.size()));
    // No record is skipped, even one with an empty name, because Dodaj uses the chosen position as
    // an index into Lista.
    for (const TRekSublicencja &s : Lista)
        n << NazwaWyswietlana(Lista, s.ID);
    return n;
}

QStringList TZlec24EdSublLogika::ObszaryKoncowe() const
{
    QStringList n;
    if (!Trasa)
        return n;
    for (const TRekPunktTrasyZlec24 &p : Trasa->Punkty)
        if (!n.contains(p.S_PA))
            n << p.S_PA;
    return n;
}

bool TZlec24EdSublLogika::Dodaj(int pozycja, const QString &obszar)
{
    if (!Wpisy || pozycja < 0 || pozycja >= int(Lista.size()))
        return false;
    const std::int32_t id = Lista[std::size_t(pozycja)].ID;
    // An id may be listed once, whatever its end area.
    for (const TRekSublicencjaTrasy &w : *Wpisy)
        if (w.I_SA == id)
            return false;
    Wpisy->push_back(TRekSublicencjaTrasy{id, obszar.left(kNazwaObszaru)});
    return true;
}

bool TZlec24EdSublLogika::MoznaUsunac(int wiersz) const
{
    return Wpisy && wiersz >= 1 && wiersz <= int(Wpisy->size());
}

void TZlec24EdSublLogika::Usun(int wiersz)
{
    // The row is checked first, as erasing outside the vector is undefined; a header or blank row
    // is ignored.
    if (MoznaUsunac(wiersz))
        Wpisy->erase(Wpisy->begin() + (wiersz - 1));
}
