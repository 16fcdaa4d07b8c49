#pragma once

#include "core/DateTime.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/statistics/EV_RStat_Obliczenia.h"
#include "reporting/statistics/EV_RStat_Opcje.h"
#include "reporting/statistics/EV_RStat_Statystyka2.h"

#include <array>
#include <functional>
#include <vector>

class TOOstatnieZgloszenia;
class TOBXML_FakTank;

// The statistics report without its window: the vehicle rows with their sorted index and grid
// rows, the column catalogue with the user's choice and order, the computation of a run on the
// fleet runner and what follows it (sorting, the grid rows, "Statystyka 2", the totals), the last
// contact of every vehicle, and the cells of the three pages.
namespace EV_RStat_Raport {

using namespace EV_RStat_Obliczenia;
// Named here as well, so that they stay this report's where another report's names of the same
// spelling are in reach (the interval report has its own run settings and jobs, the trips report
// its own rows).
using EV_RStat_Obliczenia::ListaWierszy;
using EV_RStat_Obliczenia::TRekEkran;
using EV_RStat_Obliczenia::TUstawieniaObliczen;
using EV_RStat_Obliczenia::TZadaniePojazdu;

inline constexpr char kPlikKolejnosci[] = "evrpstatkolejkol.cfg";
inline constexpr char kPlikWyboruKolumn[] = "WyswKolEVRpStat.cfg";
inline constexpr int kRodzajUwag = 3;
inline constexpr int kDlugoscUwagi = 100;

// The order file's list: 70 ids, 71 places, the default order of 64 columns, 70 lines written.
velmo::ColumnOrderSpec KolejnoscKolumn();
// The chooser's items: the names of the columns 1..69 (item n - 1 is column n; column 0 is
// always shown), then its file.
void PrzygotujWyborKolumn(velmo::ColumnChoice &wybor);

// A grid row: the vehicle's position in the rows and -1 for the vehicle, else its group's index.
struct TRekWierszStat
{
    int Pojazd = 0;
    int Grupa = -1;
    friend bool operator==(const TRekWierszStat &, const TRekWierszStat &) = default;
};

enum Strona { Statystyka = 0, Podsumowanie = 1, Statystyka2 = 2 };

class TRaport
{
public:
    TRaport();

    ListaWierszy Wiersze;               // in the order the vehicles were added
    std::vector<int> Indeks;            // positions into Wiersze, sorted
    std::vector<TRekWierszStat> Siatka; // the grid's data rows
    int KolumnaSortowania = 0;          // 0: by name
    bool Malejaco = false;
    TDateTime OkresOd = 0, OkresDo = 0; // of the last computation
    bool BezJednostek = false;          // while a CSV file is written
    velmo::StatisticsReportOptions Opcje;
    TRekOpcjeROgol OpcjeROgol;
    velmo::ColumnOrder Kolejnosc;
    velmo::ColumnChoice Wybor;
    TNazwyPrzedzialow Przedzialy;
    TPodsumowanie Sumy;
    EV_RStat_Statystyka2::TArkusz Arkusz2;

    // What a new row takes of the vehicle base (the name caches, the name of the vehicle source
    // where they have none).
    ZrodloDanychPojazdu DanePojazdu;
    // The vehicle's serial number (the name caches, else the vehicle source).
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<TDateTime()> Teraz;

    // The option files into the instance (evrstat.bic, evrogol.bic).
    void WczytajOpcje();

    // The list replaces the vehicles: existing rows stay, new ones are added, the others go; the
    // notes of kind 3 (cut to 100 characters), the index by name, the grid rows.
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    // One vehicle more (the route editor's hand-off): the index by name, the grid rows.
    void DodajJedenPojazd(std::int32_t id);
    void OpisyPrzedzialowV();
    std::vector<std::int32_t> IdPojazdow() const;

    // The index by the sort column and direction; then the grid rows.
    void SortujPojazdy();
    // A double click on a header: the same column turns the direction, another one sorts
    // ascending.
    void KliknietoNaglowek(int id);
    // One row per vehicle in sorted order, followed by its group rows while "Podsumowania
    // okresowe" is on.
    void BudujWiersze();
    bool PodsumowaniaOkresowe() const;
    // The grid's data rows (one empty row without vehicles).
    int LiczbaWierszySiatki() const { return std::max<int>(1, int(Siatka.size())); }

    // The column steps after the chooser or a template: the missing ids appended, the order
    // filtered by the choice; the grid's column count.
    int UlozKolumny();
    // Only the ids the chooser shows kept, in their order (the window's creation).
    int FiltrujKolejnosc();
    bool KolumnaPokazana(int id) const; // by the chooser (0 always)
    // Whether the last-contact columns 44, 45 or 52 are in the order.
    bool KolumnyKontaktu() const;
    bool KolumnaWKolejnosci(int id) const;
    // A dragged column: the order moved and written (70 lines); false when nothing moved or the
    // file could not be written.
    bool PrzesunKolumne(int z, int na);

    // --- a run
    // What every vehicle of a run shares: the period, the operation report's options, the special
    // days.
    TUstawieniaObliczen Ustawienia(TDateTime od, TDateTime doKonca) const;
    // One job per row with its invoices of the period (a null table: none).
    std::vector<TZadaniePojazdu> Zadania(const TUstawieniaObliczen &u,
                                         const TOBXML_FakTank *faktury) const;
    // The rows computed (the period kept), then Zakoncz. Returns the vehicles computed.
    int Oblicz(const TUstawieniaObliczen &u, const std::vector<TZadaniePojazdu> &zadania,
               const EV_Odczyt::TIndeksCacheE &indeks, const TParametryFloty &p);
    // The end of every run: the sorting, the grid rows, "Statystyka 2" and the totals.
    void Zakoncz();
    void BudujStatystyke2();
    void ObliczPodsumowanie();

    // The rows' last contact from the live states: the entries listed and refreshed, addresses
    // and area names while their columns are shown.
    void OdswiezOstatnieZgloszenia(TOOstatnieZgloszenia &z);
    void PrzyjmijZgloszenia(const TOOstatnieZgloszenia &z);

    // --- cells
    TKontekstKomorek Kontekst() const;
    // The main grid by display position; row 0 the headings.
    void Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void KomorkaPodsumowania(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void KomorkaStat2(int kolumna, int wiersz, TKomorkaDruku &k) const;
    int LiczbaKolumnStat2() const { return EV_RStat_Statystyka2::LiczbaKolumn(Arkusz2); }

    // The grid row's vehicle (nullptr outside the rows).
    TRekEkran *WierszSiatki(int wiersz);
    // A note stored into the row and into the notes (kind 3); false when the file was not
    // written.
    bool ZapiszUwage(TRekEkran &w, const QString &tekst, velmo::TColor napis, velmo::TColor tlo);

private:
    void sortujIndeks(int kolumna, bool malejaco);
};

} // namespace EV_RStat_Raport
