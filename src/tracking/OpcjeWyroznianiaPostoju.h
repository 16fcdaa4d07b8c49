#pragma once

#include "core/TColor.h"

#include <QString>

#include <array>
#include <cstdint>

// The colours that mark how long a vehicle has been standing: "OpcjeWP.cfg" beside the program,
// 22 lines of one decimal value each.
struct TOpcjeWyroznianiaPostoju
{
    // the classes, in the file's order of the colours
    enum Klasa { kBrakPostoju = 0, kP1, kP2, kP3, kP4, kBrakZgloszen, kLiczbaKlas };

    std::int32_t Symbol = -1; // the preview symbol, -1 none
    std::array<velmo::TColor, kLiczbaKlas> Cien{
            velmo::kolorRGB(5, 198, 69),  velmo::kolorRGB(207, 237, 4), velmo::kolorRGB(5, 178, 198),
            velmo::kolorRGB(46, 5, 198),  velmo::kolorRGB(198, 5, 5),   velmo::kolorRGB(207, 209, 217)};
    std::array<velmo::TColor, kLiczbaKlas> KolorSymbolu{
            velmo::kolorRGB(255, 255, 0), velmo::kKolorBialy, velmo::kKolorBialy,
            velmo::kKolorBialy,           velmo::kKolorBialy, velmo::kKolorCzarny};
    // lines 14 to 19: nothing here sets them, they go back as read
    std::array<std::int32_t, 6> Zachowane{};
    std::int32_t T1 = 20, T2 = 270, T3 = 510; // minutes

    static QString SciezkaPliku();
    void Czytaj();
    bool Zapisz() const;
    // The class of a vehicle whose last data are `minutyOdDanych` old and whose current stop
    // lasts `minutyPostoju`.
    Klasa KlasaPojazdu(std::int32_t minutyOdDanych, std::int32_t minutyPostoju) const;
};
