#pragma once

// Marking rows by dragging over a list with the button held, as the area lists do it: the press
// starts the drag, every row entered afterwards is toggled once while the pointer stays on it,
// except the row where the drag began (its own press toggles nothing), and the release ends it.
struct TPrzelaczanieWleczeniem
{
    int OstatniWiersz = -1;
    int WierszStartowy = -1;
    bool MyszWcisnieta = false;
    bool Przelaczony = false;

    void Wcisnieta(int wiersz)
    {
        OstatniWiersz = -1;
        MyszWcisnieta = true;
        WierszStartowy = wiersz;
    }
    void Zwolniona() { MyszWcisnieta = false; }
    // The pointer is on a row: true when that row is to be toggled now.
    bool Wejscie(int wiersz)
    {
        if (!MyszWcisnieta || wiersz == OstatniWiersz)
            return false;
        OstatniWiersz = wiersz;
        Przelaczony = false;
        if (wiersz == WierszStartowy) {
            WierszStartowy = -1;
            return false;
        }
        Przelaczony = true;
        return true;
    }
};
