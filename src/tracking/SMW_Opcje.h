#pragma once

#include "core/TColor.h"

#include <QString>

#include <array>
#include <cstdint>

// The options of the vector-map tracking window. "SMW.bic": one 24-byte record of the window's
// own settings; "opcjeekrsledzmapawew.bic": one 73-byte record of what its map shows and of its
// two check lists (the web-map window reads the same form). Both little-endian, beside the program.
struct TRekSMW
{
    static constexpr int kRozmiar = 24;
    std::int32_t CzasWaznosciRQ = 60; // minutes
    velmo::TColor WyswTlo = velmo::kolorRGB(0, 8, 148);
    velmo::TColor WyswNapis = velmo::kKolorBialy;
    velmo::TColor WybrTlo = velmo::kolorRGB(214, 0, 0);
    velmo::TColor WybrNapis = velmo::kKolorBialy;
    bool CzasPracy24h = true;
    bool LicznikKm = true;
    std::array<std::uint8_t, 2> Wolne{}; // kept as read

    QByteArray Obraz() const;
    // The defaults when the file is missing, unreadable or short.
    static TRekSMW Wczytaj();
    // Through a temporary file; false (logged, a beep) when it failed.
    bool Zapisz() const;
};

struct TRekOpcjeMapySMW
{
    static constexpr int kRozmiar = 73;
    bool Obszary = false, Stale = false, Strefy = false, DanePojazdow = true, NazwyObszarow = false,
         DaneRQ = true, Notatki = false, DaneTacho = true, Rejestracja = false;
    QString OdSkali = QStringLiteral("8"); // at most 20 characters are stored
    bool DrogiPlatne = false, Korytarze = false;
    std::array<bool, 21> OpcjeWOknie{}; // 13 items used
    std::array<bool, 20> Kolumny{};     // 16 items used

    TRekOpcjeMapySMW();
    QByteArray Obraz() const;
    static TRekOpcjeMapySMW ZObrazu(const QByteArray &b);
    static TRekOpcjeMapySMW Wczytaj();
    bool Zapisz() const;
};
