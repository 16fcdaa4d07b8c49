/*
 * Keeps the map's symbols by id and passes them to the page as script calls. Symbols added before
 * the page has loaded are only stored, then sent together at its first load; later ones go out at
 * once.
 */
#include "maps/MapaIkonki.h"

#include "maps/SkryptStrony.h"

void TMapaIkonkiLista::UsunSymbole()
{
    m_symbole.oproznij();
}

QString TMapaIkonkiLista::SkryptSymbolu(const TRekPunktMapyIkonki &s)
{
    using namespace velmo::web;
    return QStringLiteral("dodajSymbol2(") + QString::number(s.Id) + QStringLiteral(",\"")
           + TekstJS(s.Nazwa) + QStringLiteral("\",") + LiczbaOgolna(s.Szerokosc) + u','
           + LiczbaOgolna(s.Dlugosc) + u')';
}

void TMapaIkonkiLista::DodajSymbol(std::int32_t id, const QString &nazwa, double szer, double dl)
{
    TRekPunktMapyIkonki *s = Robocze::IndeksSzukaj(m_symbole.indeks(), id);
    if (!s) {
        s = m_symbole.utworz();
        // The id must be set before buduj(), since it is the key of the index.
        s->Id = id;
        m_symbole.buduj();
    }
    s->Nazwa = nazwa;
    s->Szerokosc = szer;
    s->Dlugosc = dl;
    if (m_zaladowana)
        m_wykonaj(SkryptSymbolu(*s));
}

void TMapaIkonkiLista::WyslijSymbole()
{
    for (const auto &s : m_symbole.lista())
        m_wykonaj(SkryptSymbolu(*s));
}

void TMapaIkonkiLista::StronaZaladowana()
{
    if (m_zaladowana)
        return;
    m_zaladowana = true;
    WyslijSymbole();
}
