/*
 * Follows the mouse over the row table to keep a range of selected rows, and turns that range into
 * a period of time for other windows. A press stores the anchor, the cell selections that follow
 * stretch the range from it, and the release ends the stretching. The ends are kept in the order
 * they were dragged, so every reader sorts them first. Okres then takes the start of the upper row
 * and the end of the lower one.
 */
#include "reporting/vehicleoperation/RaportEksploatacjiZaznaczenie.h"

#include "core/RoboczeDaty.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include <algorithm>

using R = TRaportEksploatacji;

void TZaznaczenieEksploatacji::Resetuj()
{
    // Biezacy and StanMyszy are kept: only the range and its anchor are dropped.
    Kotwica = Pierwszy = Ostatni = -1;
    Oczekujace = false;
}

void TZaznaczenieEksploatacji::MyszWDol(int wiersz)
{
    Kotwica = wiersz;
    Biezacy = wiersz;
    StanMyszy = Mysz::Dol;
}

// The first call after a press only arms a new range, so a plain click leaves the old selection
// alone. Press on row 3 and drag to 5: the call for 3 returns false, the call for 5 sets 3..5 and
// returns true. Dragging on to row 2 gives 3..2.
bool TZaznaczenieEksploatacji::WyborKomorki(int wiersz)
{
    Biezacy = wiersz;
    switch (StanMyszy) {
    case Mysz::Gora:
        return false;
    case Mysz::Dol:
        StanMyszy = Mysz::Ruch;
        Oczekujace = true;
        return false;
    case Mysz::Ruch:
        break;
    }
    // Kept for the comparison at the end, which spares the caller a redraw when the same cell is
    // reported again.
    const int p = Pierwszy, o = Ostatni;
    if (Oczekujace) {
        Pierwszy = Kotwica;
        Oczekujace = false;
    }
    Ostatni = wiersz;
    return p != Pierwszy || o != Ostatni;
}

void TZaznaczenieEksploatacji::MyszWGore()
{
    StanMyszy = Mysz::Gora;
}

void TZaznaczenieEksploatacji::ZaznaczWszystko(int wierszyTabeli)
{
    Pierwszy = 1;
    Ostatni = wierszyTabeli - 1;
}

void TZaznaczenieEksploatacji::OdznaczWszystko()
{
    Pierwszy = 0;
    Ostatni = 0;
}

bool TZaznaczenieEksploatacji::Zaznaczony(int wiersz) const
{
    // After OdznaczWszystko both ends are 0, so no data row is shaded, although Okres reads the
    // same state as the whole list.
    if (Pierwszy < 0 || Ostatni < 0)
        return false;
    return wiersz >= std::min(Pierwszy, Ostatni) && wiersz <= std::max(Pierwszy, Ostatni);
}

// The comparisons depend on the order of the row kinds; a kind outside the three groups has no
// start.
std::optional<TDateTime> TZaznaczenieEksploatacji::PoczatekWiersza(const TRekWierszEksploatacji &w)
{
    if (w.Rodzaj >= R::Mieszany && w.Rodzaj <= R::Postoj) {
        if (w.ZdarzenieStart)
            return w.ZdarzenieStart->Czas();
    } else if (w.Rodzaj >= R::Tankowanie && w.Rodzaj <= R::ZaplonWyl) {
        if (w.ZdarzenieKoniec)
            return w.ZdarzenieKoniec->Czas();
    } else if (w.Rodzaj == R::Suma) {
        if (w.ZdarzenieKoniec && w.ZdarzenieStart)
            return w.ZdarzenieStart->Czas();
    }
    return std::nullopt;
}

std::optional<TDateTime> TZaznaczenieEksploatacji::KoniecWiersza(const TRekWierszEksploatacji &w)
{
    if (w.Rodzaj >= R::Mieszany && w.Rodzaj <= R::Postoj) {
        if (w.ZdarzenieStart && w.ZdarzenieKoniec)
            return w.ZdarzenieKoniec->Czas();
    } else if (w.Rodzaj >= R::Tankowanie && w.Rodzaj <= R::Suma) {
        if (w.ZdarzenieKoniec)
            return w.ZdarzenieKoniec->Czas();
    }
    return std::nullopt;
}

TOkresEksploatacji TZaznaczenieEksploatacji::Okres(const Wiersze &w,
                                                   const TOkresEksploatacji &kontrolki,
                                                   bool brakJakoKrance) const
{
    const int n = int(w.size());
    int p = Pierwszy, o = Ostatni;
    // Comes before the one-row case, so without a selection even a single-row list gives no period
    // unless brakJakoKrance is set.
    if (!brakJakoKrance && (p == -1 || o == -1))
        return {};
    if (p <= 0)
        p = 1;
    if (o <= 0)
        o = n;
    if (n == 1)
        return kontrolki;
    TOkresEksploatacji wynik;
    // With four rows and a selection dragged from 3 to 2, Od is the start of row 2 and Do the end
    // of row 3. Each end is checked by itself, so one may be missing while the other is set.
    const int od = std::min(p, o), doW = std::max(p, o);
    // a row beyond the list (the table keeps empty rows below a short one) gives no end
    if (od >= 1 && od <= n)
        wynik.Od = PoczatekWiersza(*w[std::size_t(od - 1)]);
    if (doW >= 1 && doW <= n)
        wynik.Do = KoniecWiersza(*w[std::size_t(doW - 1)]);
    return wynik;
}

std::optional<std::pair<TDateTime, TDateTime>>
TZaznaczenieEksploatacji::OkresPrzekazania(const Wiersze &w, int wierszyTabeli,
                                           const TOkresEksploatacji &kontrolki)
{
    const int n = int(w.size());
    // The range tests must stand first, as they guard the index into the list. Selecting
    // everything here changes the stored selection and not just this result.
    if (Biezacy < 1 || Biezacy > n || w[std::size_t(Biezacy - 1)]->Rodzaj == R::Suma)
        ZaznaczWszystko(wierszyTabeli);
    if (!Istnieje())
        return std::nullopt;
    const TOkresEksploatacji okres = Okres(w, kontrolki);
    if (!okres.Pelny())
        return std::nullopt;
    // Copied out because the widening works on the two variables in place.
    TDateTime od = *okres.Od, do_ = *okres.Do;
    Robocze::PoszerzZakresCzasu(od, do_);
    return std::make_pair(od, do_);
}
