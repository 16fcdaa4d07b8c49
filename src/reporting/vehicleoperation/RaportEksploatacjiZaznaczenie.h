#pragma once

#include "core/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TRekWierszEksploatacji;

// A period that may lack its start or its end (a row without the event that would give it).
struct TOkresEksploatacji
{
    std::optional<TDateTime> Od, Do;
    bool Pelny() const { return Od.has_value() && Do.has_value(); }
};

// The row table's selection of the one-vehicle operation report and the periods it hands to
// other windows. Rows are counted as the table counts them: 1 is the first report row; -1 is no
// row, and 0 (after "Odznacz wszystko") stands for the first row as a first and for the last row
// as a last.
class TZaznaczenieEksploatacji
{
public:
    using Wiersze = std::vector<std::unique_ptr<TRekWierszEksploatacji>>;
    enum class Mysz { Gora, Dol, Ruch };

    int Kotwica = -1, Pierwszy = -1, Ostatni = -1;
    int Biezacy = -1; // the table's current row
    Mysz StanMyszy = Mysz::Gora;
    bool Oczekujace = false; // a new range waits for its first cell

    // A vehicle or a route chosen, or a new computation.
    void Resetuj();
    // A button pressed over a data row: the anchor and the current row.
    void MyszWDol(int wiersz);
    // A cell selected (by the press or by dragging over rows); true when the marked rows changed.
    bool WyborKomorki(int wiersz);
    void MyszWGore();
    // "Zaznacz wszystko": rows 1 .. (table rows - 1), the table holding a header row.
    void ZaznaczWszystko(int wierszyTabeli);
    void OdznaczWszystko();
    bool Istnieje() const { return Pierwszy != -1 && Ostatni != -1; }
    // Whether a row is drawn shaded: between the first and the last, either order, both included.
    bool Zaznaczony(int wiersz) const;

    // The start and the end of one row: kinds 1..3 from their start event (the end only when the
    // row has both), kinds 5..9 at their end event, the summary row from its start when it has
    // an end event.
    static std::optional<TDateTime> PoczatekWiersza(const TRekWierszEksploatacji &w);
    static std::optional<TDateTime> KoniecWiersza(const TRekWierszEksploatacji &w);

    // The period of the selection: with one row in the list the period of the date and time
    // controls, else from the start of the earlier selected row to the end of the later one.
    // `brakJakoKrance`: -1 counts like 0 (the first and the last row), as "Zapisz nową trasę"
    // takes it; otherwise no selection gives no period.
    TOkresEksploatacji Okres(const Wiersze &w, const TOkresEksploatacji &kontrolki,
                             bool brakJakoKrance = false) const;
    // The period handed to another window from the row table: when the current row is no row of
    // the list or is the summary row every row is selected first (`wierszyTabeli` as the table
    // has them); nothing without a selection or without both ends; widened by
    // Robocze::PoszerzZakresCzasu.
    std::optional<std::pair<TDateTime, TDateTime>>
    OkresPrzekazania(const Wiersze &w, int wierszyTabeli, const TOkresEksploatacji &kontrolki);
};
