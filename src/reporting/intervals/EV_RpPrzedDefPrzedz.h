#pragma once

#include "tables/BXML_EVPrzedzialy.h"

#include <QString>

#include <array>

// The editor "Definicja przedziałów" without its controls: its own definitions table, the
// current definition, the state of "Zastosuj" and what the buttons do to the table. The window
// reads its fields into `TPola` and shows what `Pola` gives.
class TEV_RpPrzedDefPrzedzLogika
{
public:
    // the name and number edits, the "LUB" buttons of conditions 2 and 3 of each group and the
    // four switches, as the window holds them
    struct TPola
    {
        QString nazwa;
        std::array<QString, 5> liczby; // MT, XT, MK, XK, MO
        std::array<bool, 4> lub{};     // start 2, start 3, end 2, end 3
        bool ASL = false, KBP = false, SPJ = false, SKJ = false;
    };

    explicit TEV_RpPrzedDefPrzedzLogika(const QString &folder = QString());

    TOBXML_EVPrzedz Tabela;
    TRekDefPrzedzialu *Biezaca = nullptr;
    bool Zastosuj = false; // "Zastosuj" enabled

    // The fields of a definition; empty fields (all texts empty) without one.
    static TPola Pola(const TRekDefPrzedzialu *d);
    // The fields into the current definition, field by field where they differ (a name cut to
    // 40, unreadable numbers 0); any change enables "Zastosuj". True when the name changed.
    bool ZapiszZmiany(const TPola &p);

    enum class Dodanie { Dodano, Istnieje, Pusta };
    // A new definition of that name at the end of the list, made current; "Zastosuj" stays.
    Dodanie Dodaj(const QString &nazwa);
    // Removes the definition at the position; no current definition afterwards.
    bool Usun(int pozycja);
    // Saves the table; false when the write failed ("Zastosuj" stays enabled then).
    bool ZastosujZmiany();
    // Replaces every definition (and the stored table) with those of the template; false when
    // it could not be read.
    bool OdczytajSzablon(const QString &sciezkaErp);

    int Pozycja(const TRekDefPrzedzialu *d) const;
};
