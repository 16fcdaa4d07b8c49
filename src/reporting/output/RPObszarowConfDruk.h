#pragma once

#include <QByteArray>
#include <QString>

// The print choice of the text-printed report tables, kept in "KonfWydruku2.bic": one 27-byte
// record, "Druk w kolorze" and "Drukuj w kolorze jedynie anomalie" (0 or 1) and 25 reserved bytes
// written as zeros.
struct TRekOpcjeWydruku
{
    static constexpr int kRozmiar = 27;
    bool DrukKolorowy = false;
    bool DrukKolAnomalie = false;

    static QString Plik();
    // A missing file leaves both off; a failed or short read sets both off too.
    void Wczytaj();
    // False (after a beep) when the file was not written; it stays as it was.
    bool Zapisz() const;
    // The report prints in colour when either is on.
    bool Kolor() const { return DrukKolorowy || DrukKolAnomalie; }
};
