#pragma once
// The two grids of the working-time report from device events without their widgets: "Ekran"
// (page "Szczegóły", one row per activity interval) and "EkranP" (page "Podsumowanie", one row
// per summary row). Each grid has a fixed catalogue of column kinds (the summary adds one kind
// 1000 + i per mode of the run's mode list); the user picks the shown kinds in a column chooser
// and moves columns, and the order is kept in a file of the program folder. One cell function
// per grid (TekstKomorki, TekstKomorkiP) gives text, size and colours of any (position, row),
// row 0 the headings; the grids, the PDF and CSV exports and the text printing all call it.
//
// The window owns one TKolumnyCzasuPracy: at creation Inicjuj (choosers, orders, filters), after
// each run UstawDane and PoWyznaczeniu (new modes appended), then the models from UstawModel and
// the fitted widths from DopasujSzerokosci; a moved column goes to PrzesunKolumne.
#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tacho/EV_CzasPracyRekordy.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmo::grid {
class TModelFunkcjiKomorek;
}

namespace czas_pracy {

// Column kinds of the details grid.
enum KolumnaSzczegolow : int {
    KSTyp = 0,
    KSPojazd,
    KSTrybPracy,
    KSKraj,
    KSPoczatek,
    KSKoniec,
    KSCzas,
    KSDystans,
    KSPaliwoPocz,
    KSPaliwoKon,
    KSZuzycie,
    KSSrednieZuzycie,
    KSVMax,
    KSVSrednia,
    KSIlPrzekrV,
    KSObrotyMax,
    KSIlPrzekrObr,
    KSZuzycieCan,
    KSSrednieZuzycieCan,
};
inline constexpr int kLiczbaKolumnSzczegolow = 19;

// Column kinds of the summary grid; mode column i is kind kPierwszaKolumnaTrybu + i.
enum KolumnaPodsumowania : int {
    KPTyp = 0,
    KPJazda,
    KPPrzerwa,
    KPPraca,
    KPDyspozycyjnosc,
    KPOdpoczynek,
    KPRazem,
    KPStosunekJP,
    KPKraj,
    KPZagranica,
    KPJazdaDobowa,
    KPIloscPojazdow,
    KPDystans,
    KPZuzycie,
    KPSrednieZuzycie,
    KPVMax,
    KPVSrednia,
    KPIlPrzekrV,
    KPObrotyMax,
    KPIlPrzekrObr,
    KPZuzycieCan,
    KPSrednieZuzycieCan,
};
inline constexpr int kLiczbaKolumnPodsumowania = 22;
inline constexpr int kPierwszaKolumnaTrybu = 1000;
inline constexpr int kSzerokoscKolumnyTrybu = 110;

// The order files and the chooser files of the program folder.
inline constexpr char kPlikKolejnosci[] = "evrpczaspkolejkol.cfg";
inline constexpr char kPlikKolejnosciP[] = "evrpczaspkolejkolp.cfg";
inline constexpr char kPlikWyboru[] = "WyswKolEVRpCzasP.cfg";
inline constexpr char kPlikWyboruP[] = "WyswKolEVRpCzasPP.cfg";
// The summary chooser's one entry for every mode column.
QString TytulTrybow(); // "Tryby pracy"

// A column kind of a catalogue: its caption (UTF-8, before Robocze::TekstUI) and default width.
struct TRodzajKolumny
{
    const char *Tytul;
    int Szerokosc;
};
const std::vector<TRodzajKolumny> &KatalogSzczegolow();   // kinds 0..18
const std::vector<TRodzajKolumny> &KatalogPodsumowania(); // kinds 0..21

// The order lists: files, kinds, defaults, places and lines written.
velmo::ColumnOrderSpec KolejnoscSzczegolowSpec();   // 19 kinds, 20 places, 19 lines
velmo::ColumnOrderSpec KolejnoscPodsumowaniaSpec(); // 22 kinds (+ modes), 43 places, 42 lines

// The interval kind's name of "Typ": 1 "Przerwa", 2 "Jazda służbowa" (distinction on) or
// "Jazda", 3 "Jazda prywatna" (distinction on) or "Jazda", 4 "Odpoczynek", 5 "Dyspozycja",
// 6 "Praca"; empty for any other kind.
QString NazwaRodzajuOdcinka(int rodzaj, bool rozrozniaj);

// The index into Dystanse of a distance source (1 GPS, 2 odometer, 3 tachograph; any other value
// counts as 2).
int IndeksDystansu(int zrodlo);

// The duration text of both grids: with "Czas jako godziny (bez dni)" the whole minutes of the
// span as hours ":" two-digit minutes (27:05 for 1 day 3 h 5 min), otherwise
// Robocze::CzasTrwaniaTekst.
QString TekstCzasu(TDateTime span, bool godziny);

// How a cell is drawn beyond filling its background: a vertical gradient (Od at the top, Do at
// the bottom) with the text split at " \ " into parts drawn at the given x offsets (2 pixels below
// the cell's top); or, without a gradient, filled with the background and drawn with the program's
// cell alignment.
struct TRysowanieKomorki
{
    bool Gradient = false;
    velmo::TColor Od = 0, Do = 0;
    int XPierwszej = 1; // the first part (or the whole text)
    int XDrugiej = -1;  // the part after " \ "; -1: the text is not split
    friend bool operator==(const TRysowanieKomorki &, const TRysowanieKomorki &) = default;
};
inline constexpr char kSeparatorDnia[] = " \\ ";

// One grid's columns: the kinds' captions and widths, the order list with its file, the chooser
// and the kinds shown.
class TKolumnySiatkiCzP
{
public:
    enum class Siatka { Szczegoly, Podsumowanie };
    explicit TKolumnySiatkiCzP(Siatka siatka);

    Siatka Rodzaj() const { return m_siatka; }
    // The summary's mode list (the mode columns follow it; the details ignore it).
    void UstawTryby(const QStringList &tryby);
    const QStringList &Tryby() const { return m_tryby; }

    // The chooser's entries (captions of kinds 1.. and, in the summary, "Tryby pracy") and its
    // file read.
    void WypelnijWybor();
    // The default order, the file's kinds (skipping lines that are no integers, kinds out of
    // range, repeats and -1; at most 19 or 42), then the missing kinds.
    void WczytajKolejnosc();
    // The missing kinds appended in ascending order (summary: 0..21, then the modes).
    void UzupelnijKolejnosc();
    // Only the shown kinds in their order; the number of grid columns.
    int FiltrujKolumny();
    // The order list and the chooser after the chooser's OK: missing kinds appended, filtered.
    int PoWyborze();
    // The user moved the column at position `z` to `na`: the kind moves, the order file is
    // rewritten. False when the positions are not shown ones or the file was not written.
    bool PrzesunKolumne(int z, int na);

    bool CzyWidoczna(int rodzaj) const;
    int LiczbaKolumn() const { return m_kolejnosc.LiczbaKolumn(); }
    // The kind at a grid position; -1 beyond the shown columns.
    int RodzajNaPozycji(int pozycja) const;
    // The caption of a kind (mode columns: the mode text); empty for an unknown kind.
    QString Tytul(int rodzaj) const;
    // Widths by kind (mode columns always 110) and the grid's widths by position.
    int Szerokosc(int rodzaj) const { return m_kolejnosc.Szerokosc(rodzaj); }
    std::vector<int> SzerokosciKolumn() const;
    // Fits the shown columns to their cells (widest part plus 10, nothing stretched), then the
    // fixed widths (summary "Typ" 140, details "Początek" and "Koniec" 125), and stores each shown
    // kind's width; the widths by position. `wiersze` counts the heading row.
    std::vector<int> DopasujSzerokosci(const TFunkcjaKomorki &funkcja, int wiersze,
                                       const QFont &czcionka, bool tytulyPogrubione);

    velmo::ColumnOrder &Kolejnosc() { return m_kolejnosc; }
    const velmo::ColumnOrder &Kolejnosc() const { return m_kolejnosc; }
    velmo::ColumnChoice &Wybor() { return m_wybor; }
    const velmo::ColumnChoice &Wybor() const { return m_wybor; }

private:
    std::vector<int> rodzajeTrybow() const;

    Siatka m_siatka;
    QStringList m_tryby;
    velmo::ColumnOrder m_kolejnosc;
    velmo::ColumnChoice m_wybor;
};

// Both grids with their data: the cell functions and how their cells are drawn.
class TKolumnyCzasuPracy
{
public:
    using Siatka = TKolumnySiatkiCzP::Siatka;

    TKolumnyCzasuPracy();

    TKolumnySiatkiCzP Szczegoly{Siatka::Szczegoly};
    TKolumnySiatkiCzP Podsumowanie{Siatka::Podsumowanie};
    TKolumnySiatkiCzP &Kolumny(Siatka s)
    {
        return s == Siatka::Szczegoly ? Szczegoly : Podsumowanie;
    }
    const TKolumnySiatkiCzP &Kolumny(Siatka s) const
    {
        return s == Siatka::Szczegoly ? Szczegoly : Podsumowanie;
    }

    // The window's creation: the choosers filled and read, the orders read and filtered (first
    // the details, then the summary).
    void Inicjuj();
    // The lists the cells read (not owned: the window's, which outlive the functions) and the
    // summary's mode list, which changes the summary's mode columns.
    void UstawDane(const TListaOdcinkow *odcinki, const TListaPodsumowan *podsumowania,
                   const QStringList &tryby);
    // After a run: the missing kinds (new modes among them) appended and both orders filtered.
    void PoWyznaczeniu();
    // The options the cells read: the business/private distinction and "Czas jako godziny (bez
    // dni)"; the run's distance source (1, 2, 3; another value counts as 2).
    void UstawOpcje(const TRekOpcjeRTar &opcje) { m_opcje = opcje; }
    void UstawZrodloDystansu(int zrodlo) { m_zrodlo = zrodlo; }
    const TRekOpcjeRTar &Opcje() const { return m_opcje; }

    QString TekstCzasu(TDateTime span) const;

    int LiczbaWierszy(Siatka s) const;
    // (position, row) of the details and the summary; row 0 the headings. A row beyond the list
    // or a position beyond the shown columns leaves the cell as given; "??" when a cell's text
    // cannot be made (a mode column the row has no accumulator for, a row of an unknown kind).
    void TekstKomorki(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void TekstKomorkiP(int kolumna, int wiersz, TKomorkaDruku &k) const;
    // The grid's cell function; it reads this object, which must outlive it.
    TFunkcjaKomorki FunkcjaKomorki(Siatka s) const;
    // A grid's model: the shown columns, the rows and the cell function.
    void UstawModel(Siatka s, velmo::grid::TModelFunkcjiKomorek &model) const;
    // How a data cell is drawn (the headings are drawn alike on every grid).
    TRysowanieKomorki Rysowanie(Siatka s, int kolumna, int wiersz) const;

private:
    const TListaOdcinkow *m_odcinki = nullptr;
    const TListaPodsumowan *m_podsumowania = nullptr;
    TRekOpcjeRTar m_opcje;
    int m_zrodlo = 2;
};

} // namespace czas_pracy
