#pragma once

#include "core/ListaIndeks.h"

#include <QString>

#include <cstdint>
#include <functional>

// The symbol map: named points shown as labelled symbols on the provider's symbol page. This is
// the list and what it sends to the page; the window TOMapaIkonki gives it the page.

// One symbol, keyed by its id.
struct TRekPunktMapyIkonki
{
    std::int32_t Id = 0;
    QString Nazwa;
    double Szerokosc = 0;
    double Dlugosc = 0;
};
inline std::int32_t indexKey(const TRekPunktMapyIkonki &r)
{
    return r.Id;
}

class TMapaIkonkiLista
{
public:
    // Runs a script text in the page (errors swallowed by the runner).
    using Wykonaj = std::function<void(const QString &)>;
    explicit TMapaIkonkiLista(Wykonaj wykonaj) : m_wykonaj(std::move(wykonaj)) {}

    // Every symbol gone.
    void UsunSymbole();
    // Updates the symbol with that id or adds it; when the page has loaded, the page is told at
    // once.
    void DodajSymbol(std::int32_t id, const QString &nazwa, double szer, double dl);
    // Tells the page every symbol, in list order.
    void WyslijSymbole();
    // The page has loaded for the first time: from now on symbols go to it at once, and all
    // known so far are sent now. Later loads change nothing.
    void StronaZaladowana();
    bool Zaladowana() const { return m_zaladowana; }

    const TRekListaIndeks<TRekPunktMapyIkonki> &Symbole() const { return m_symbole; }

    // "dodajSymbol2(id,"name",lat,lon)" with the name as string content and the coordinates in
    // the general format with '.'.
    static QString SkryptSymbolu(const TRekPunktMapyIkonki &s);

private:
    Wykonaj m_wykonaj;
    TRekListaIndeks<TRekPunktMapyIkonki> m_symbole;
    bool m_zaladowana = false;
};
