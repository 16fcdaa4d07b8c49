#pragma once

#include <QString>

// The two extra options of the web-map tracking window: "MapaWQ.cfg" beside the program, two
// lines of the form key = "TAK" / "NIE".
struct TMapaWQOpcje
{
    bool GrupujPojazdy = false;                // stored only
    bool NieWybierajWszystkichPojazdow = false; // no vehicle is chosen at the first filling

    static QString SciezkaPliku();
    // Both off, then the file: a line with "GrupujPojazdy" sets the first, else a line with
    // "NieWybierajWszystkichPojazdow" the second (keys and values in any case). A missing or
    // unreadable file leaves both off.
    void Czytaj();
    // The two lines anew; false (logged, beeped) when the file could not be written.
    bool Zapisz() const;
};
