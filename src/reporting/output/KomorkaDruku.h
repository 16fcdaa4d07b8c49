#pragma once

#include "core/TColor.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The cell function of a report window: for a column and a row it gives the cell's text, its
// font size in points, its background and its text colour; row 0 holds the column headings,
// rows 1.. the data. A window writes one such function and hands it unchanged to its grid (the
// model below, shown by ReportGridView), to the PDF writer, to the CSV writer and to the text
// printer, so that all of them show the same cells.
//
// The function gets a cell with the usual preset (8 points, white, black) and overwrites what it
// wants. It is asked for the same cell more than once and answers the same each time.
struct TKomorkaDruku
{
    QString Tekst;
    std::int32_t Rozmiar = 8;
    velmo::TColor Tlo = velmo::kKolorBialy;
    velmo::TColor Kolor = velmo::kKolorCzarny;
};
using TFunkcjaKomorki = std::function<void(int kolumna, int wiersz, TKomorkaDruku &komorka)>;

// One cell of a rich table, as the report grids that draw their own cells and the PDF writer
// take it: up to three positioned texts and up to five coloured bars standing on the cell's
// bottom edge.
struct TRekDrukZaawWysw
{
    static constexpr std::int32_t kBrak = -10; // an offset that is not set: the default place

    struct Tekst
    {
        std::int32_t X = 0; // kBrak: at the cell's left edge
        std::int32_t Y = 0;
        velmo::TColor Kolor = velmo::kKolorCzarny;
        std::int32_t Rozmiar = 8; // font size code
        QString Tekst;
        std::int32_t Rezerwa = 0; // not read by the writer
        bool Pogrubiony = false;  // measured and drawn bold by the grids
    };
    struct Pasek
    {
        velmo::TColor Kolor = velmo::kKolorCzarny;
        std::int32_t Lewa = 0, Gora = 0, Prawa = 0, Dol = 0; // left/right from the cell's left edge
    };

    std::int32_t WysokoscPusta = 0;    // the cell's height when none of its texts is non-empty
    std::int32_t SzerokoscKolumny = 0; // the width wanted for the cell's column
    std::int32_t LiczbaTekstow = 0;    // 0..3 of Teksty are drawn
    std::array<Tekst, 3> Teksty;
    velmo::TColor Tlo = velmo::kKolorBialy;
    std::int32_t LiczbaPaskow = 0; // 0..5 of Paski are drawn
    std::array<Pasek, 5> Paski;
};
using TFunkcjaKomorkiZaaw = std::function<void(int kolumna, int wiersz, TRekDrukZaawWysw &komorka)>;
