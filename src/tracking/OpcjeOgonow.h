#pragma once

#include "core/TColor.h"

#include <QString>

#include <cstdint>

// The trails behind the vehicles of the vector-map tracking windows: "OpcjeOg.cfg" beside the
// program, eight lines of one decimal value each.
struct TOpcjeOgonow
{
    std::int32_t Dlugosc = 240;     // minutes, 1..1440
    std::int32_t Przezroczystosc = 33; // percent, 1..100
    velmo::TColor KolorInnych = velmo::kolorRGB(0, 128, 0);
    velmo::TColor KolorWybranego = velmo::kolorRGB(255, 0, 0);
    std::int32_t Grubosc = 10; // pixels, 1..30
    bool PostojeBrak = true;    // "Nie pokazuj"
    bool PostojeWybranego = false; // "Tylko wybranego"
    bool PostojeWszystkich = false; // "Wszystkich"

    static QString SciezkaPliku();
    // Starts from the current values: an unreadable number keeps its value, a radio line is
    // whether it is exactly "1", and a line missing at the end reads as empty.
    void Czytaj();
    // Every value on its own line through a temporary file; false (logged) when it failed.
    bool Zapisz() const;
    // "lD": the length as days, hours and minutes.
    static QString OpisDlugosci(std::int32_t minuty);
};
