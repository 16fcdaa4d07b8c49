#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/intervals/EV_RPrzedz_Wykrywanie.h"
#include "reporting/intervals/EV_RpPrzedzOpcje.h"

#include <QString>

class QPainter;
class QRect;

#include <cstdint>
#include <memory>
#include <vector>

// The page "Podsumowanie" of the interval report: the interval rows summed per definition over
// the whole period, every ISO week and every day, the lines of its grid and their cells.
namespace EV_RPrzedz {

// The sums of one definition within a group.
struct TAkumulatorPrzedzialow
{
    const TRekDefPrzedzialu *Definicja = nullptr;
    std::int32_t Liczba = 0;
    // -1 none yet, the kind of every row, or -2 when the rows' kinds differ
    std::int32_t RodzajPojazdu = -1;
    TRekEV_PodsumowanieOgolne Podsumowanie;
    double SrednieZuzycie = 0, SrednieZuzycieCAN = 0;
    std::int32_t SredniaPredkosc = 0; // whole km/h
};

enum RodzajGrupy : std::int32_t { kCalosc = 0, kDzien = 1, kTydzien = 7 };

struct TGrupaOkresu
{
    std::int32_t Rodzaj = kCalosc;
    // day numbers: a week runs from its Monday up to, not including, the Monday after it
    std::int32_t PierwszyDzien = 0, KoniecDnia = 0;
    std::int32_t Tydzien = 0;
    std::vector<std::unique_ptr<TAkumulatorPrzedzialow>> Sumy;
    velmo::TColor Tlo = 0, Tekst = 0;
};

enum RodzajLinii : std::int32_t {
    kLiniaSum = 0,
    kLiniaDnia = 6,
    kLiniaTygodnia = 7,
    kLiniaCalosci = 8,
};

struct TLiniaPodsumowania
{
    std::int32_t Rodzaj = kLiniaSum;
    const TAkumulatorPrzedzialow *Akumulator = nullptr;
    std::int32_t Dzien = 0; // the group's first day (day and week headings)
    int Indeks = 0;         // of the accumulator within its group
    velmo::TColor Tlo = 0, Tekst = 0;
};

struct TKomorkaPodsumowania
{
    QString Tekst;
    int Rozmiar = 10;
    velmo::TColor Tlo = 0, Czcionka = 0;
};

inline constexpr int kKolumnyPodsumowania = 14;
// The heading of logical column 0..13.
QString NaglowekKolumnyPodsumowania(int kolumna);

// Adds a row into an accumulator, and the averages of a finished one.
void DodajDoAkumulatora(TAkumulatorPrzedzialow &a, const TRekPrzedzial &p);
void ZakonczAkumulator(TAkumulatorPrzedzialow &a);

class TPodsumowanieOkresow
{
public:
    TPodsumowanieOkresow();

    std::vector<std::unique_ptr<TGrupaOkresu>> Grupy;
    std::vector<TLiniaPodsumowania> Linie;
    // physical column -> logical column
    std::vector<int> Kolejnosc;

    // The groups and their sums from the rows, for the period of the given days.
    void ObliczPodsumowanieOkresow(const ListaPrzedzialow &rows, TDateTime pierwszyDzien,
                                   TDateTime ostatniDzien);
    // The lines and the visible columns by the options "Czas trwania, czas jazdy", "Dystans" and
    // "Paliwo".
    void BudujWierszePodsumowania(const TRekOpcjePrzedz &opcje);
    void WyczyscOkresy();
    void WyczyscPodsumowanie();

    int LiczbaKolumn() const { return int(Kolejnosc.size()); }
    // The lines and the heading row; 1 without lines.
    int LiczbaWierszy() const { return Linie.empty() ? 1 : int(Linie.size()) + 1; }
    // The cell of physical column c and row r; throws std::out_of_range for a column outside the
    // grid (the grid then draws "error").
    TKomorkaPodsumowania TekstKomorkiPodsumowania(int c, int r) const;
    // The column at position f taken out and put in at position t.
    void PrzesunKolumne(int f, int t);
    // Paints the cell of physical column c and row r: the heading row bold (when the program's
    // option says so) on its red gradient, centred and white; the first two columns of the other
    // rows on gradients of their background, the rest plain; a cell whose text fails shows
    // "error".
    void RysujKomorke(QPainter &p, const QRect &rect, int c, int r) const;
};

} // namespace EV_RPrzedz
