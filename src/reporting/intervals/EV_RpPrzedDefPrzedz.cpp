/*
 * Holds the working state of the interval definition editor: a loaded table, a pointer to the
 * definition being edited and the flag that enables applying. Pola turns a definition into display
 * fields and ZapiszZmiany writes back the fields that differ. Those edits stay in memory until
 * ZastosujZmiany saves the table. Biezaca points at a record of the table, so the operations that
 * take records out also reset it.
 */
#include "reporting/intervals/EV_RpPrzedDefPrzedz.h"

#include "reporting/intervals/EV_RPrzedz_Opisy.h"

namespace {

// conditions 2 and 3 of the start group, then of the end group
constexpr std::size_t kWarunkiLaczone[4] = {1, 2, 4, 5};

} // namespace

TEV_RpPrzedDefPrzedzLogika::TEV_RpPrzedDefPrzedzLogika(const QString &folder)
    : Tabela(nullptr, folder)
{
    Tabela.WczytajDefinicje();
}

TEV_RpPrzedDefPrzedzLogika::TPola TEV_RpPrzedDefPrzedzLogika::Pola(const TRekDefPrzedzialu *d)
{
    TPola p;
    if (!d)
        return p;
    p.nazwa = d->NZ;
    const std::int32_t liczby[5] = {d->MT, d->XT, d->MK, d->XK, d->MO};
    for (std::size_t i = 0; i < 5; ++i)
        p.liczby[i] = QString::number(liczby[i]);
    for (std::size_t i = 0; i < 4; ++i)
        p.lub[i] = d->Warunki[kWarunkiLaczone[i]].IL == 1;
    p.ASL = d->ASL;
    p.KBP = d->KBP;
    p.SPJ = d->SPJ;
    p.SKJ = d->SKJ;
    return p;
}

bool TEV_RpPrzedDefPrzedzLogika::ZapiszZmiany(const TPola &p)
{
    TRekDefPrzedzialu *d = Biezaca;
    // With no current definition nothing is written, and the result is the same false as for an
    // unchanged name.
    if (!d)
        return false;
    bool nazwa = false;
    if (p.nazwa != d->NZ) {
        d->NZ = p.nazwa.left(TOBXML_EVPrzedz::kTekst);
        nazwa = true;
        Zastosuj = true;
    }
    std::int32_t *liczby[5] = {&d->MT, &d->XT, &d->MK, &d->XK, &d->MO};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int32_t v = EV_RPrzedz::LiczbaParametru(p.liczby[i]);
        if (*liczby[i] != v) {
            *liczby[i] = v;
            Zastosuj = true;
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        std::int32_t &il = d->Warunki[kWarunkiLaczone[i]].IL;
        // "I" checked matches IL 0 only; any other IL is set from the buttons
        if ((il == 0) == p.lub[i]) {
            // IL 0 with the button on becomes 1, and a nonzero IL with the button off becomes 0.
            // The other two pairs leave both the value and the flag alone.
            il = p.lub[i] ? 1 : 0;
            Zastosuj = true;
        }
    }
    for (auto [pole, stan] : {std::pair{&d->ASL, p.ASL}, std::pair{&d->KBP, p.KBP},
                              std::pair{&d->SPJ, p.SPJ}, std::pair{&d->SKJ, p.SKJ}}) {
        if (*pole != stan) {
            *pole = stan;
            Zastosuj = true;
        }
    }
    return nazwa;
}

TEV_RpPrzedDefPrzedzLogika::Dodanie TEV_RpPrzedDefPrzedzLogika::Dodaj(const QString &nazwa)
{
    if (nazwa.isEmpty())
        return Dodanie::Pusta;
    if (Tabela.ZnajdzNazwe(nazwa))
        return Dodanie::Istnieje;
    auto r = Tabela.NowyRekord();
    r->NZ = nazwa.left(TOBXML_EVPrzedz::kTekst);
    Biezaca = Tabela.Dodaj(std::move(r));
    return Dodanie::Dodano;
}

bool TEV_RpPrzedDefPrzedzLogika::Usun(int pozycja)
{
    if (pozycja < 0 || pozycja >= Tabela.LiczbaRekordow())
        return false;
    Tabela.Wyjmij(pozycja);
    // The removed record may have been the current one, so the pointer is dropped whichever
    // position was given.
    Biezaca = nullptr;
    Zastosuj = true;
    return true;
}

bool TEV_RpPrzedDefPrzedzLogika::ZastosujZmiany()
{
    // The flag is cleared after a successful write only, which lets the user try again after a
    // failure.
    if (!Tabela.Zapisz())
        return false;
    Zastosuj = false;
    return true;
}

bool TEV_RpPrzedDefPrzedzLogika::OdczytajSzablon(const QString &sciezkaErp)
{
    // Reset before loading, since the load replaces the records; after a failed load there is no
    // current definition either.
    Biezaca = nullptr;
    if (!SzablonyPrzedzialow::Wczytaj(Tabela, sciezkaErp))
        return false;
    return Tabela.Zapisz();
}

int TEV_RpPrzedDefPrzedzLogika::Pozycja(const TRekDefPrzedzialu *d) const
{
    return d ? Tabela.PozycjaRekordu(d) : -1;
}
