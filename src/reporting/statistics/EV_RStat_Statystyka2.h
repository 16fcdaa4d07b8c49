#pragma once

#include "reporting/output/KomorkaDruku.h"
#include "reporting/statistics/EV_RStat_Obliczenia.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The sheet "Statystyka 2": the vehicles put in blocks by the set of their special-day groups,
// every statistic once for the whole period ("Całość") and once per group, each block closed by
// its subtotal row "Podsumowanie".
namespace EV_RStat_Statystyka2 {

using EV_RStat_Obliczenia::ListaWierszy;
using EV_RStat_Obliczenia::TRekEkran;

enum Rodzaj : std::uint8_t { Pojazd = 0, Naglowek = 1, Tytul = 2, Suma = 3 };

// One column of the sheet: the summary it shows (-1 the whole period, i the i-th group) and the
// statistic's column id.
struct TWpisKolumny
{
    int Grupa = -1;
    int Kolumna = 0;
    friend bool operator==(const TWpisKolumny &, const TWpisKolumny &) = default;
};
inline constexpr int kMaksKolumn = 400;

struct TRekEkranStat2
{
    Rodzaj R = Pojazd;
    const TRekEkran *Wiersz = nullptr; // the vehicle, or the first vehicle of the block
    QString Podpis;                    // the group names joined, in sorted order
    std::vector<TWpisKolumny> Mapa;
    // a subtotal: the first vehicle's settings with the block's summed summaries (one per group
    // of that vehicle and the whole period)
    std::unique_ptr<TRekEkran> Sumy;
};
using TArkusz = std::vector<std::unique_ptr<TRekEkranStat2>>;

// Whether the statistic of a column id takes part (shown by the chooser, not one of the ten
// excluded ids).
bool KolumnaArkusza(int id, const std::function<bool(int id)> &pokazana);

// The vehicles' group lists sorted by name (stable; their CO2 figures move with them), then the
// sheet built from the rows in the order they were added.
void Buduj(TArkusz &arkusz, ListaWierszy &wiersze, const std::function<bool(int id)> &pokazana);

// The sheet's cell: grid row 0 is the sheet's title row (its first row), grid row r its row r.
// Columns follow the first row's map.
struct TKontekst
{
    bool BezJednostek = false;
    EV_RStat_Obliczenia::TKontekstKomorek Komorki;
};
void Komorka(const TArkusz &arkusz, int kolumna, int wiersz, const TKontekst &k, TKomorkaDruku &c);
int LiczbaKolumn(const TArkusz &arkusz);

} // namespace EV_RStat_Statystyka2
