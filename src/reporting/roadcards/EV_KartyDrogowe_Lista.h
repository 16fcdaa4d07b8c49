#pragma once

#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class TDrukPDFRdzen;

// The card list of the road-card window without its widgets: the 19 logical columns with their
// captions and cells, the column order of "evkdcolkol.cfg" and the chooser of
// "WyswKolEVKartyD.cfg", the rows shown (folding and the anomaly filter), the totals page and the
// list's PDF and CSV. The grid, the PDF writer and the CSV writer all read the one cell function
// here, so the three show the same texts.
namespace EV_KartyDrogowe {

// The logical columns, in their numbering of the order file and the chooser file.
enum Kolumna : int {
    KolLp = 0,
    KolNrKarty,
    KolKierowca,
    KolPojazd,
    KolStart,
    KolKoniec,
    KolDystans,
    KolLicznikPoczatkowy,
    KolLicznikKoncowy,
    KolPaliwoCAN,
    KolSrednieZuzycieCAN,
    KolKraj,
    KolZagranica,
    KolPustobiegi,
    KolZaladowane,
    KolTankowaniaGPS,
    KolTankowaniaFaktury,
    KolStylJazdy,
    KolInneKoszty,
};
inline constexpr int kKolumnListy = 19;
inline constexpr int kPozycjiListy = 20; // one position more than columns, never filled
inline constexpr int kStalychKolumn = 4; // "Lp" .. "Pojazd" cannot be unchecked
inline constexpr char kPlikKolejnosci[] = "evkdcolkol.cfg";
inline constexpr char kPlikWyboru[] = "WyswKolEVKartyD.cfg";
inline constexpr int kWierszePodsumowania = 9;

// The colours of the list (RGB as TColor).
inline constexpr velmo::TColor kTloNaglowkaListy = velmo::kolorRGB(242, 0, 71);
inline constexpr velmo::TColor kGradientNaglowkaGora = velmo::kolorRGB(199, 0, 66);
inline constexpr velmo::TColor kTloKarty = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kTloAnomalii = velmo::kolorRGB(255, 0, 0);
inline constexpr velmo::TColor kTekstAnomalii = velmo::kolorRGB(255, 255, 0);
inline constexpr velmo::TColor kTloWpisu = velmo::kolorRGB(250, 249, 246);
inline constexpr int kRozmiarCzcionki = 10;
inline constexpr int kWysokoscNaglowka = 40, kWysokoscKarty = 32, kWysokoscWpisu = 16;

// A column's caption: '|' starts its second header line. The chooser's text has a blank there.
QString NaglowekKolumny(int kolumna);
QString NazwaKolumnyWyboru(int kolumna);

// The used other-cost slots with an amount above 0, in slot order, as "120.50PLN; 35.50EUR".
QString TekstKosztow(const TKoszty &koszty);

// One cell of a logical column: `wiersz` nullptr gives the header cell. Outside 0..18 the cell
// of column 0.
void TekstKomorki(const TRekEkran *wiersz, int kolumna, TKomorkaDruku &k);
// One cell of the totals page (columns 0 captions, 1 values; rows 0..8).
void TekstPodsumowania(const TSumy &sumy, int kolumna, int wiersz, TKomorkaDruku &k);
// The height of a grid row (0 the header) by the kind of its row.
int WysokoscWiersza(const TRekEkran *wiersz);

// The order list of the card list: 19 ids over 20 positions, 19 lines in the file.
velmo::ColumnOrderSpec SpecKolejnosciKolumn();
// A chooser over the 19 captions with the first four fixed, read from its file.
void WypelnijWyborKolumn(velmo::ColumnChoice &wybor);

class TListaKart
{
public:
    TListaKart();

    TStan Stan;
    velmo::ColumnOrder Kolejnosc;
    velmo::ColumnChoice Wybor;
    // What the rebuilds show of the communicator rows: the entries of "Wyróżniane dane RQ" with
    // their checks (a row's name decided by the first entry equal to it, ignoring case, as the
    // computation decides it), or without entries the checked names; the anomaly filter.
    QStringList Wyroznione;
    QStringList WpisyRQ;
    std::vector<bool> ZaznaczoneRQ;
    bool TylkoAnomalie = false;
    void UstawWyroznione(const velmo::RoadCardOptions &opcje);

    // --- columns
    // The default order, then the file's accepted lines (0..18, each once, at most 19), the
    // missing columns appended.
    void WczytajKolejnoscKolumn();
    // The 19 positions written through a temporary file; false (the previous file kept) when the
    // file could not be written.
    bool ZapiszKolejnoscKolumn() const;
    // The chooser read from its file; the order compacted to the checked columns. The number of
    // columns shown.
    int UstalWidoczneKolumny();
    // The missing columns appended, then UstalWidoczneKolumny (after the chooser or a template).
    int PrzywrocKolumny();
    // A column dragged from display position `z` to `na`, then the order written. False when
    // nothing moved (a position outside the shown columns); `zapisano` false when the file could
    // not be written (the previous file stays, the move stands).
    bool PrzesunKolumne(int z, int na, bool *zapisano = nullptr);
    int LiczbaKolumn() const { return Kolejnosc.LiczbaKolumn(); }
    // The display position's logical column (a position outside 0..19 or unused gives 0).
    int KolumnaNaPozycji(int pozycja) const;

    // --- rows (grid row 0 the header, row r >= 1 the shown row r - 1)
    int LiczbaWierszy() const { return int(Stan.Widoczne.size()); }
    const TRekEkran *Wiersz(int wierszSiatki) const;
    // The cell function of the list over display columns: grid, PDF and CSV.
    void Komorka(int kolumnaWysw, int wiersz, TKomorkaDruku &k) const;
    TFunkcjaKomorki FunkcjaKomorki() const;
    int Wysokosc(int wierszSiatki) const
    {
        return WysokoscWiersza(wierszSiatki ? Wiersz(wierszSiatki) : nullptr);
    }

    // The rows shown from every row by the fold marks, the names and the anomaly filter; the
    // snapshot follows the rows now shown, so the filter holds across folds, "Opcje" and
    // templates and switching it off again shows the rows as they are folded now.
    void Przebuduj();
    void UstawTylkoAnomalie(bool tylko);
    // A double click on the first column of a card row switches its fold mark and rebuilds;
    // false for any other row.
    bool PrzelaczZwiniecie(int wierszSiatki);
    // Every card's fold mark from "Domyślnie rozwiń wiersze", then the rebuild.
    void UstawZwiniecieKart(bool rozwin);

    // Each displayed column as wide as its widest cell line plus 10 (the header's lines bold when
    // the bold grid titles are on); the widths are kept per logical column in the order.
    std::vector<int> DopasujKolumny(const QFont &czcionka, bool tytulyPogrubione);

    // --- outputs of the shown rows and displayed columns, header included
    void UstawTabele(TDrukPDFRdzen &w) const;
    // "Karty drogowe" as PDF: `plik` empty asks for the name (nothing written without one).
    WynikEksportu EksportPDF(const QString &plik = QString()) const;
    WynikEksportu EksportCSV(const QString &plik = QString()) const;
};

} // namespace EV_KartyDrogowe
