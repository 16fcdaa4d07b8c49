#pragma once

#include "core/TColor.h"
#include "ecodriving/style/ObslRaportEVStyliJazdy.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDrukPDFRdzen;
enum class WynikEksportu;

// The columns of the driving-style report's details grid, their texts and colours, the order the
// user keeps in a file, the sorting of the rows and the texts of the summary grid. The window's
// grids, its PDF, its direct print and its CSV all take their cells from here, so that each shows
// the same.
namespace KolumnySJ {

inline constexpr int kLiczbaKolumn = 38;  // logical columns 1..38
inline constexpr int kLiczbaPozycji = 39; // display positions 0..38 of the order
inline constexpr char kPlikKolejnosci[] = "evrstylekolejkolsj.cfg";
inline constexpr char kPlikWyboru[] = "WyswKolEVRStyle.cfg";
inline constexpr int kSzerokoscPoczatkowa = 100;

// The logical columns; their numbers are what the order file and the column chooser store.
enum Kolumna : int {
    Brak = 0, // an unused display position: shows nothing
    Poczatek = 1,
    Czas = 2,
    Dystans = 3,
    ObrotyAlarmowe = 4, // 4..8: the five engine-speed classes
    ObrotyJalowe = 8,
    Przekroczenia = 9,
    Zdarzenie1 = 10, // 10..13: the scoring module's event rows 1..4
    Zdarzenie4 = 13,
    SkadDokad = 14,
    PunktyAlarmowe = 15, // 15..20: PAL, PWS, POP, PNS, PJL, PV
    PunktyMaxV = 20,
    PunktyZdarzenia1 = 21, // 21..24: PE1..PE4
    PunktyZdarzenia4 = 24,
    Suma = 25,
    Styl = 26,
    GlownyCzynnik = 27,
    PredkoscSrednia = 28,
    SrednieZuzycie = 29,
    SrednieZuzycieCAN = 30,
    Norma = 31,
    Ekonomika = 32,
    PredkoscMaksymalna = 33,
    LimitPredkosci = 34,
    ProgJalowych = 35,
    ProgDolny = 36,
    ProgGorny = 37,
    ProgAlarmowy = 38,
};

// The header colours A..E.
inline constexpr velmo::TColor kNaglowekA = velmo::kolorRGB(242, 0, 71);
inline constexpr velmo::TColor kNaglowekB = velmo::kolorRGB(242, 71, 0);
inline constexpr velmo::TColor kNaglowekC = velmo::kolorRGB(220, 0, 80);
inline constexpr velmo::TColor kNaglowekD = velmo::kolorRGB(71, 0, 242);
inline constexpr velmo::TColor kNaglowekE = velmo::kolorRGB(80, 220, 0);
// The data rows.
inline constexpr velmo::TColor kTloWiersza = velmo::kolorRGB(255, 251, 250);
inline constexpr velmo::TColor kTloNaglowkaPojazdu = velmo::kolorRGB(158, 4, 0);
inline constexpr velmo::TColor kTloDniaPnSrPt = velmo::kolorRGB(255, 254, 253);
inline constexpr velmo::TColor kTloDniaWtCzSo = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kTloNiedzieli = velmo::kolorRGB(255, 239, 238);
// The summary grid.
inline constexpr velmo::TColor kTloEtykiety = velmo::kolorRGB(205, 223, 252);
inline constexpr int kWierszePodsumowania = 19; // one vehicle: the header and rows 1..18

// The header colour of a column 1..38 (black for any other number).
velmo::TColor KolorNaglowka(int kolumna);

// The default order: 1, 2, 3, 33, 28, 4..13, 15..27, 29..32, 34..38, 14; position 38 unused.
const std::array<int, kLiczbaKolumn> &DomyslnaKolejnosc();
// The order's description for velmo::ColumnOrder (the file, 39 positions, 38 lines, the widths).
velmo::ColumnOrderSpec SpecyfikacjaKolejnosci();

} // namespace KolumnySJ

// One entry of the style tally of several vehicles: a style name, how many vehicles' summaries
// have it, its colour.
struct TPozycjaStyluSJ
{
    QString Nazwa;
    std::int32_t Liczba = 0;
    velmo::TColor Kolor = velmo::kKolorBialy;
};

// How the details grid's rows were last sorted by a header: the key (a column number; initially
// the vehicle name's column 1) and the direction. Kept for the life of the program and shared by
// every instance of the report window.
struct TStanSortowaniaSJ
{
    int Klucz = KolumnySJ::Poczatek;
    bool Malejaco = true;
};
TStanSortowaniaSJ &StanSortowaniaSJ();

// The columns, order, sorting and cell texts of one report window over its rows (not owned).
class TKolumnyStyliJazdy
{
public:
    using TWiersze = std::vector<std::unique_ptr<TRekRpEVStylJazdy>>;
    using TWierszeZdarzen = std::array<TOObslRaportEVStyliJazdy::TWierszZdarzen, 4>;

    // What the window knows of the run that the texts depend on.
    struct TKontekst
    {
        int LiczbaPojazdow = 0;       // chosen vehicles
        bool SzczegolyWielu = false;  // cbSzczegWielePoj
        bool SrednieZuzycie = false;  // cbSredZuz
        TWierszeZdarzen Zdarzenia{};  // the scoring module's event rows (kinds and captions)
    };

    TKolumnyStyliJazdy();

    TKontekst Kontekst;

    // The report rows, the one vehicle's summary row and the style tally (not owned; null: none).
    // The rows are shown in an order of this object's (see SortujDomyslnie); each change of the
    // rows must be followed by UstawWiersze again before they are drawn.
    void UstawWiersze(const TWiersze *wiersze);
    void UstawPodsumowanie(const TRekRpEVStylJazdy *podsumowanie) { m_podsumowanie = podsumowanie; }
    void UstawStyle(const std::vector<TPozycjaStyluSJ> *style) { m_style = style; }

    // --- the columns ---
    // The header of a logical column, "|" separating its lines (the event captions, or
    // "Definiowalne1".. when a caption is empty).
    QString Naglowek(int kolumna) const;
    // The cell of a logical column for a row: text, background and text colour (8 points).
    void Komorka(int kolumna, const TRekRpEVStylJazdy &wiersz, TKomorkaDruku &k) const;
    // The cell function of the details grid and its outputs: display column -> logical column
    // through the order (an unused position shows nothing); row 0 the headers (the header colour,
    // white text), rows 1.. the rows in their shown order (past the last: an empty row).
    void TekstKomorki(int kolumnaEkranu, int wiersz, TKomorkaDruku &k) const;
    TFunkcjaKomorki FunkcjaKomorki() const;
    // Data rows of the grid: the rows, at least 1 (an empty grid keeps one empty row).
    int LiczbaWierszy() const;
    // The row shown at a data row 1.. (null past the end).
    const TRekRpEVStylJazdy *Wiersz(int wiersz) const;

    // --- the order ---
    velmo::ColumnOrder &Kolejnosc() { return m_kolejnosc; }
    const velmo::ColumnOrder &Kolejnosc() const { return m_kolejnosc; }
    // The default order, then the file's numbers (1..38 only), the missing columns appended.
    void WczytajKolejnosc();
    // The column chooser's items: the 38 headers in number order, "|" as a blank, none fixed;
    // then its file read.
    velmo::ColumnChoice &Wybor() { return m_wybor; }
    void PrzygotujWybor();
    // Whether a logical column is shown: checked in the chooser; 29 and 30 only with more than
    // one vehicle and the average consumption asked for.
    bool CzyWidoczna(int kolumna) const;
    // The layout step: missing columns appended, only the shown ones kept in their order; the
    // number of display columns.
    int UlozKolumny();
    int LiczbaKolumn() const { return m_liczbaKolumn; }
    // The user dragged the column at display position z to position na: the order changes and
    // its file is rewritten. False when a position is outside the shown columns or the file could
    // not be written.
    bool PrzesunKolumne(int z, int na);

    // --- sorting ---
    // After every run: by vehicle name, then heading, rides, summary, rides by their start.
    void SortujDomyslnie();
    // A header double-click: the column's key (the same key again flips the direction, a new key
    // sorts ascending first), equal keys by vehicle name in the same direction. False (nothing
    // changes) for the columns that do not sort (27, 31, 32, unused positions).
    bool SortujWgKolumny(int kolumnaEkranu);

    // --- the summary grid ---
    // One vehicle: 19 rows ("Parametr", "Wartość" and rows 1..18 of the summary row); several
    // vehicles: the tally ("Styl", "Ilość") and one row per entry.
    int WierszePodsumowania() const;
    void TekstPodsumowania(int kolumna, int wiersz, TKomorkaDruku &k) const;
    TFunkcjaKomorki FunkcjaPodsumowania() const;

    // --- the outputs ---
    // The writer's table: the shown columns, rows 0..LiczbaWierszy(), this cell function (the
    // headings' lines parted by a blank instead of "|", which the writers would drop).
    void UstawTabele(TDrukPDFRdzen &druk) const;
    // "Eksport do PDF" (plik empty: the save dialog) and "Wydruk bezpośredni" (plik given);
    // titles "Raport stylu jazdy" and "Pojazd: " + the vehicle field's text.
    WynikEksportu EksportujPDF(TDrukPDFRdzen &druk, const QString &tekstPojazdu,
                               const QString &plik = QString()) const;
    // "Eksport do Excel (CSV)": the title line is the vehicle text, " Raport stylu jazdy dla
    // pojazdu:" and the vehicle text again.
    WynikEksportu EksportujCSV(TDrukPDFRdzen &druk, const QString &tekstPojazdu) const;
    static QStringList TytulyPDF(const QString &tekstPojazdu);
    static QString TytulCSV(const QString &tekstPojazdu);

private:
    const TWiersze *m_wiersze = nullptr;
    const TRekRpEVStylJazdy *m_podsumowanie = nullptr;
    const std::vector<TPozycjaStyluSJ> *m_style = nullptr;
    std::vector<int> m_widok; // indexes into *m_wiersze, in shown order
    velmo::ColumnOrder m_kolejnosc;
    velmo::ColumnChoice m_wybor;
    int m_liczbaKolumn = 0;
};
