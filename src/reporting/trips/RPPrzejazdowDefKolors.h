#pragma once

#include "core/TColor.h"

#include <QByteArray>
#include <QString>

#include <array>

// The background colours of the older trips report's row kinds, the only record of
// "RPPrzejKolors.bic": eight 32-bit Windows colour values.
struct TRekKoloryRPPrzejazdow
{
    static constexpr int kLiczba = 8;
    static constexpr int kRozmiar = kLiczba * 4;
    enum : int { Jazda, Postoj, Zatrzymanie, Obszar, Ulica, Tankowanie, Ubytek, PobytWObszarze };
    std::array<velmo::TColor, kLiczba> Kolory = Domyslne();

    static std::array<velmo::TColor, kLiczba> Domyslne();
    // The slot of a row kind (1, 5 drive; 2, 6 stop; 12, 16 halt; 3, 4 area; 20 street;
    // 101 refuelling; 102 loss; 152 area visit); -1 for another kind.
    static int Slot(int rodzajWiersza);
    static QString Plik(); // "<program folder>RPPrzejKolors.bic"
    // Defaults, then the file's record; a missing or damaged file gives the defaults.
    void Wczytaj();
    // False (after a beep) when the file was not written (it stays as it was; the colours stay in
    // use).
    bool Zapisz() const;
    QByteArray Bajty() const;
};
