#pragma once

#include "core/TColor.h"
#include "tracking/RekPojazdStanu.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace velmo::sledzenie {

// One display line of the older fleet state table's vehicle grid.
struct TRekWierszTabeli
{
    enum Rodzaj : std::int32_t { Kategoria = 1, Naglowek = 2, Pojazd = 3 };
    std::int32_t Rodzaj = Naglowek;
    QString NazwaKategorii;               // kind 1, up to 40 characters
    bool Motogodziny = false;             // kind 3: taken from the vehicle at the rebuild
    std::int32_t InterwalPrzegladu = 0;
    std::int32_t KorektaPrzegladu = 0;
    const TRekPojazdStanu *Wiersz = nullptr; // kind 3
};

struct TKomorkaTabeli
{
    QString Tekst;
    TColor Tlo = kolorRGB(240, 245, 252);
    TColor Kolor = kolorRGB(0, 0, 0);
    int Rozmiar = 8;
};

// The vehicle grid of the older fleet state table: its column order and visibility, the display
// lines grouped by category, the sort and the cell source shared by the grid and the exports.
class TSledzenieTabelaSiatka
{
public:
    static constexpr int kKolumn = 19;
    static constexpr int kSlotow = 20;

    explicit TSledzenieTabelaSiatka(TWierszePojazdowStanu &wiersze);

    static QString NaglowekKolumny(int id);
    static QString NazwaWWyborze(int id);
    static int DomyslnaSzerokosc(int id);

    // --- column order ---
    // The default order, without column 15 ("Komunikator").
    void DomyslnaKolejnosc();
    // The order file's contents replace the defaults: unreadable lines count as -1, ids outside
    // 0..18 are skipped, at most 19 are taken, then every id missing is appended in order.
    void WczytajKolejnosc(const QByteArray &tresc);
    // The first 19 slots, one per line (hidden columns as -1).
    QByteArray TrescKolejnosci() const;
    // After the column chooser was closed: the ids missing from the order are appended.
    void DopiszBrakujace();
    // The shown columns in order: 0 always, 8 never, the others as the chooser says.
    void UstawWidoczne(const std::array<bool, kKolumn> &wybrane);
    const std::vector<int> &Widoczne() const { return m_widoczne; }
    const std::array<int, kSlotow> &Kolejnosc() const { return m_kolejnosc; }
    // A column dragged from grid position 'z' to 'na' moves the same way in the order.
    void PrzesunKolumne(int z, int na);

    // --- rows and sort ---
    void UstawGrupeKategorii(int grupa) { m_grupa = grupa; } // 1..4
    QString KluczSortowania(const TRekPojazdStanu &w) const;
    void PrzebudujWiersze();
    const std::vector<TRekWierszTabeli> &Wiersze() const { return m_wyswietlane; }
    int KolumnaSortowania() const { return m_kolumnaSort; }
    bool Malejaco() const { return m_malejaco; }
    void UstawSortowanie(int kolumna, bool malejaco);
    // A double click on the grid cell (grid column, display row): on a column heading line it
    // sorts by that column (the same one reverses); anywhere else nothing happens. True when
    // the rows were rebuilt.
    bool PodwojneKlikniecie(int kolumna, int wiersz);

    // The cell at grid column and display row.
    TKomorkaTabeli WartoscKomorki(int kolumna, int wiersz) const;
    int LiczbaKolumn() const { return int(m_widoczne.size()); }
    int LiczbaWierszy() const { return int(m_wyswietlane.size()); }
    const TRekPojazdStanu *PojazdWiersza(int wiersz) const;

private:
    QString kategoria(const TRekPojazdStanu &w) const;

    TWierszePojazdowStanu &m_wiersze;
    std::array<int, kSlotow> m_kolejnosc{};
    std::array<bool, kKolumn> m_wybrane{};
    std::vector<int> m_widoczne;
    std::vector<TRekWierszTabeli> m_wyswietlane;
    int m_grupa = 1;
    int m_kolumnaSort = 0;
    bool m_malejaco = false;
};

} // namespace velmo::sledzenie
