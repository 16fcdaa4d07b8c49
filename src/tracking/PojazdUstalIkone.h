#pragma once

#include "core/TColor.h"

#include <QList>

#include <cstdint>

class TOListaIkon;

// The logic of the vehicle symbol dialog: the look (shade colour, symbol number, symbol colour)
// in and out as the two coded symbol words.
struct TPojazdUstalIkoneLogika
{
    std::int32_t Slowo1 = 0, Slowo2 = 0; // in before showing, out after "OK"
    bool Zaakceptowane = false;
    velmo::TColor Cien = 255;
    velmo::TColor KolorSymbolu = velmo::kKolorBialy;
    std::int32_t Numer = -1;

    // FormShow: the words unpacked, the accepted flag cleared.
    void Pokaz();
    void OK();          // packs the look into the words and accepts
    void Zapamietaj();  // the look into the program's symbol clipboard
    void Przywroc();    // the clipboard's look
    // The numbers 0..9999 the icon list holds a picture for, in increasing order.
    static QList<int> Symbole(const TOListaIkon *lista);
};
