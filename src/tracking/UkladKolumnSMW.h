#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// The vehicle list of the vector-map tracking window: which of its 19 column kinds (0..18) are
// shown, in which order and how wide, and the small files beside the program that keep them
// between runs. Every window of the class shares the files; the last one to save wins.
namespace ukladsmw {

constexpr int kRodzaje = 19;
using Kolejnosc = std::array<std::int32_t, 20>; // kind per grid position, -1 ends the used part
using Szerokosci = std::array<std::int32_t, 20>; // width per kind

// 0, 1, 2, 3, 17, 4 .. 15, then 16 when the edition test with mask 9 passes, then 18.
Kolejnosc DomyslnaKolejnosc(bool edycja9);
// The widths before any file is read: each kind's texts fit its width.
Szerokosci DomyslneSzerokosci();
// The order file's lines over the default order: non-numbers, kinds outside 0..18 and repeats are
// skipped; then every kind missing anywhere is appended in increasing order.
Kolejnosc KolejnoscZLinii(const QList<QByteArray> &linie, bool edycja9);
// The default order, then "smwewkolejk.cfg" when it exists.
Kolejnosc UstawKolejnoscKolumn(bool edycja9);
// Only the shown kinds, in their order (kinds 0, 1, 2 always shown); the rest become -1.
Kolejnosc WidoczneKolumny(const Kolejnosc &k, const std::array<bool, 16> &cbKolumny1);
int LiczbaKolumn(const Kolejnosc &k);
// The kind at a grid position; 0 outside 0..18 or at -1.
std::int32_t IdKolumny(const Kolejnosc &k, int pozycja);
// "smwewkolejs.cfg" over the widths: at most 19 lines, a non-number 50, clamped to 50..500.
void WczytajSzerokosci(Szerokosci &s);
// The order and the widths files; false (logged, a beep) when a write failed.
bool ZapiszKolumny(const Kolejnosc &k, const Szerokosci &s);

// The list panel and the first three grid columns: "SzerKolSMW.cfg" (named values "SzerWierszy",
// "kolumna0".."kolumna2") and "smwpanels.cfg" (the panel width, then the bar-below-the-map flag).
struct TUkladPaneli
{
    std::int32_t SzerokoscPanelu = 0;
    std::int32_t SzerokoscListy = 0; // remembered, restored when the panel was collapsed
    std::array<std::int32_t, 3> Kolumny{};
    bool UkladPaneli = false;
};
// Starts from the current values (the window's own widths).
void WczytajUklad(TUkladPaneli &u);
// A panel narrower than 10 pixels saves the remembered width instead.
bool ZapiszUklad(const TUkladPaneli &u);

// The kind of each item of the options' column list "cbKolumny1".
constexpr std::array<std::int32_t, 16> kRodzajPozycji{3, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};

} // namespace ukladsmw
