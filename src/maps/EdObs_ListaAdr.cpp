/*
 * Edits the address entries of one area directly in the caller's vector, so changes need no
 * copying back and the vector must outlive this object. Texts are converted to CP1250 on the way
 * in and back to Unicode only when a cell is shown. Grid rows are one ahead of vector indexes
 * because of the header, and both the cell lookup and the removal make that shift.
 */
#include "maps/EdObs_ListaAdr.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/CacheGeoWyborAdresu.h"

#include <algorithm>

TEdObs_ListaAdrLogika::TEdObs_ListaAdrLogika(std::vector<Robocze::FiveTextRecord> &lista)
    : m_lista(lista)
{}

QString TEdObs_ListaAdrLogika::TekstKomorki(int kolumna, int wiersz) const
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return {};
    if (wiersz == 0) {
        static const char *const naglowki[LiczbaKolumn]
                = {"Kraj", "Województwo", "Powiat", "Miasto", "Ulica"};
        return QString::fromUtf8(naglowki[kolumna]);
    }
    if (wiersz < 1 || wiersz > int(m_lista.size()))
        return {};
    return velmo::fromCp1250(m_lista[std::size_t(wiersz - 1)].texts[kolumna]);
}

void TEdObs_ListaAdrLogika::DodajWpis(const QString &kraj, const QString &wojewodztwo,
                                      const QString &powiat, const QString &miasto,
                                      const QString &ulica)
{
    Robocze::FiveTextRecord r;
    // The cut comes after the conversion because the capacity limits the stored CP1250 bytes, one
    // per letter.
    const QString *czesci[LiczbaKolumn] = {&kraj, &wojewodztwo, &powiat, &miasto, &ulica};
    for (int i = 0; i < LiczbaKolumn; ++i)
        r.texts[i] = velmo::toCp1250(*czesci[i]).left(Robocze::FiveTextRecord::kCapacity[i]);
    m_lista.push_back(std::move(r));
}

int TEdObs_ListaAdrLogika::Dodaj(const TCacheGeoWyborAdresuLogika &w)
{
    if (w.Wynik != 1)
        return 0;
    const QString &wiele = TCacheGeoWyborAdresuLogika::WybranoWiele();
    // Many counties take precedence over the town box, so their entries have an empty town.
    if (w.Powiat == wiele) {
        for (const QString &p : w.WybranePowiaty)
            DodajWpis(w.Kraj, w.Wojewodztwo, p, QString(), QString());
        return int(w.WybranePowiaty.size());
    }
    if (w.Miasto == wiele) {
        for (const QString &m : w.WybraneMiasta)
            DodajWpis(w.Kraj, w.Wojewodztwo, w.Powiat, m, QString());
        return int(w.WybraneMiasta.size());
    }
    // the chooser has no street box: the street of an entry is always empty
    DodajWpis(w.Kraj, w.Wojewodztwo, w.Powiat, w.Miasto, QString());
    return 1;
}

int TEdObs_ListaAdrLogika::Usun(int od, int do_)
{
    if (!Robocze::Potwierdz())
        return 0;
    // With five entries, rows 0 to 3 become indexes 0 to 2 and three are removed; an empty list
    // gives 0 and -1, so nothing is.
    const int pierwszy = std::max(od, 1) - 1;
    const int ostatni = std::min(do_, int(m_lista.size())) - 1;
    if (pierwszy > ostatni)
        return 0;
    m_lista.erase(m_lista.begin() + pierwszy, m_lista.begin() + ostatni + 1);
    return ostatni - pierwszy + 1;
}
