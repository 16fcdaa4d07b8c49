#pragma once

#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The one source of every cell of the trips report: the grid shows it, and the outputs and the
// previews read the same texts and colours.
namespace EV_PrzejazdyKomorki {

inline constexpr int kLiczbaKolumn = 22;

// The logical columns.
enum Kolumna : int {
    Opis = 0,
    Poczatek = 1,
    Koniec = 2,
    Czas = 3,
    LicznikKm = 4,
    Dystans = 5,
    Paliwo = 6,
    Wejscia = 7,
    Temp1 = 8,
    Temp2 = 9,
    Napiecie = 10,
    Uwagi = 11,
    Pozycja = 12,
    Kierowca = 13,
    PaliwoCan = 14,
    Motogodziny = 15,
    DoPrzegladu = 16,
    Lp = 17,
    Temp3 = 18,
    Temp4 = 19,
    Temp5 = 20,
    Temp6 = 21,
};

struct TOpisKolumny
{
    const char *tytul;
    int szerokosc;
    int pozycjaWyboru; // the item of the column chooser, -1 for none
};
const std::array<TOpisKolumny, kLiczbaKolumn> &Kolumny();
// The default order of the grid's positions.
const std::array<int, kLiczbaKolumn> &KolejnoscDomyslna();

inline constexpr char kPlikKolejnosci[] = "evrprzejkolejkol.cfg";
inline constexpr char kPlikWyboruKolumn[] = "WyswKolEVPrzej.cfg";
// The column chooser's 21 items in item order (every column but "Opis"), then its file read.
void PrzygotujWyborKolumn(velmo::ColumnChoice &wybor);
inline constexpr char kPlikSzerokosci[] = "evprzej_szerkol.cfg";
// The grid's order list: 22 ids in 23 places, the file written as 22 lines (-1 for the empty
// tail), completed with the ids it lacks.
velmo::ColumnOrderSpec KolejnoscKolumn();
// The widths by id from their file, one line each; a missing file, a missing line or one that
// is no positive number gives that column's default.
std::vector<int> CzytajSzerokosci();
// The 22 widths by id; false (the file as it was) when it could not be written.
bool ZapiszSzerokosci(const std::vector<int> &szerokosci);

struct TKontekst
{
    bool CaleKm = true;
    int ZrodloLicznika = 2;
    bool RowniezLinieOff = false;
    std::int32_t InterwalPrzegladu = 0; // the vehicle's service interval (0 = none)
    std::int32_t KorektaPrzegladu = 0;
    // the name of a communicator message's code
    std::function<QString(std::int32_t)> NazwaZdarzenia;
};

struct TKomorka
{
    QString Tekst;
    int RozmiarCzcionki = 10;
    std::int32_t Tlo = velmo::kKolorBialy;
    std::int32_t KolorTekstu = velmo::kKolorCzarny;
};

// The cell of a logical column: the title row for `w` null, else the row's text and colours.
TKomorka TekstKomorki(int kolumna, const TRekEkran *w, const TKontekst &k);

} // namespace EV_PrzejazdyKomorki
