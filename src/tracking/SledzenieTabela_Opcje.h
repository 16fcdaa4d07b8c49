#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The two options of the fleet state table: the period its tail values and route reports cover,
// and the category group it groups the vehicles by. Kept in "SlTabOp.cfg" beside the program: the
// first line "doba" or "24h", the second the index of the category list 0..3.
struct TSledzenieTabelaOpcje
{
    bool Ostatnie24h = false;       // "Ostatnie 24h"; otherwise "Od początku doby"
    std::int32_t IndeksKategorii = 0; // -1 when no entry of "1".."4" is selected

    static QString SciezkaPliku();
    // Defaults first; line 1 exactly "doba" gives the since-midnight mode, any other text the
    // last hours; line 2 an integer (0 when not a number), one outside 0..3 selecting nothing.
    // A file that cannot be read leaves the defaults.
    void Wczytaj();
    // The same from the file's bytes (tests).
    void WczytajTresc(const QByteArray &tresc);
    // Line 2 is the index with nothing selected written as 0 and above 3 as 3. False (logged) when
    // the file could not be written.
    bool Zapisz() const;
    QByteArray Tresc() const;
    // The category group 1..4 the table groups by: no selection counts as group 1.
    std::int32_t GrupaKategorii() const;
};
