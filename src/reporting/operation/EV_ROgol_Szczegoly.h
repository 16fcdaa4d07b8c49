#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/GridModel.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The details page of the operation report: the 21 columns of the detail grid (their ids are the
// column kinds the order file "evrpogolkolejkol.cfg" lists), which report option shows each, and
// the text and colours of every cell. A cell's lines are separated by "|" (the report cell
// delegate draws them one under another).
namespace EV_ROgol_Szczegoly {

enum Kolumna : int {
    Czas = 0,
    TrybJazdy = 1,
    Obszar = 2,
    Identyfikacja = 3,
    Okres = 4,
    Zdarzenie = 5,
    Stan = 6,
    Paliwo = 7,
    Licznik = 8,
    Temp1 = 9,
    Temp2 = 10,
    Napiecie = 11,
    Pozycja = 12,
    LiczPal = 13,
    Motogodziny = 14,
    Predkosc = 15,
    Obroty = 16,
    Temp3 = 17, // 17..20: temperatures 3..6
    Temp6 = 20,
    LiczbaKolumn = 21
};

inline constexpr velmo::TColor kTloDomyslne = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kTloPomiarow = velmo::kolorRGB(240, 251, 255);

// The header in the grid and in text output ("Predkosc", "RPM").
QString Naglowek(int kolumna);
QString NaglowekTekstowy(int kolumna);
// Shown when its report option is on; "Czas", "Motogodziny", "Prędkość" and "Obroty" always.
bool KolumnaWlaczona(int kolumna, const TRekOpcjeROgol &opcje);

// What the cells read besides the row.
struct TKontekstKomorek
{
    int ZrodloLicznika = 2;
    bool LicznikNiepelny = false; // some counter of the run is not a whole kilometre
    TDateTime KoniecOkresu = 0;   // the end date and time of the window
    std::int32_t IdPojazdu = -1;
    NazwyWierszySzczegolow *Nazwy = nullptr; // the name caches when none
    // The country of a country-change row by its code (the address store's table); none: empty.
    std::function<QString(int kod)> NazwaKraju;
    double PojemnoscAdBlue = 0; // the vehicle's AdBlue tank, litres (0: the amount as reported)
};

struct TKomorka
{
    QString Tekst; // lines separated by "|"
    velmo::TColor Tlo = kTloDomyslne;
    velmo::TColor Napis = velmo::kKolorCzarny;
};

TKomorka Komorka(int kolumna, const TRekWierszSzczegolow &w, const TKontekstKomorek &k);
// The first line of the event column: what the search list offers and the search compares.
QString TekstZdarzenia(const TRekWierszSzczegolow &w, const TKontekstKomorek &k);

// The rich cell of the grid and of the PDF output: up to three texts with their own place
// (-10, -10: the default place, drawn at (1, 6)), size and colour, a background and up to five
// bars. `w` is the row of a data cell, nullptr for the header row and for a row past the list
// (which keeps the default cell); `naglowek` tells the two apart.
inline constexpr velmo::TColor kTloNaglowka = velmo::kolorRGB(242, 0, 71);
inline constexpr velmo::TColor kTloNaglowkaDol = velmo::kolorRGB(199, 0, 66);
inline constexpr int kWysokoscWiersza = 25;
inline constexpr int kWysokoscNaglowka = 23;
void KomorkaSzczegolow(int kolumna, const TRekWierszSzczegolow *w, bool naglowek,
                       const TKontekstKomorek &k, int szerokosc, TRekDrukZaawWysw &c);

// The plain cell of CSV and direct print: its own texts per kind and the text output's headers
// (size 10 for the header, the grid's colours).
TKomorkaDruku TekstSzczegolow(int kolumna, const TRekWierszSzczegolow *w, bool naglowek,
                              const TKontekstKomorek &k);

// The text of one tachograph driver slot (1 or 2) of a packed state word.
QString StanKierowcyTekst(std::uint32_t slowo, int slot);

// The colours of the day column's gradient by the row's weekday, darkened for a selected row.
std::pair<velmo::TColor, velmo::TColor> GradientDnia(TDateTime t, bool zaznaczony);

// The detail grid over the visible rows (not owned). Cells are computed when painted; every cell
// has its own colours.
class TModelSzczegolow : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    explicit TModelSzczegolow(QObject *parent = nullptr);

    void setRows(std::vector<const TRekWierszSzczegolow *> rows, const TKontekstKomorek &k);
    void clear() { setRows({}, m_kontekst); }
    // The rows keep their objects, their texts changed (addresses came).
    void odswiez();
    const std::vector<const TRekWierszSzczegolow *> &rows() const { return m_rows; }
    const TKontekstKomorek &kontekst() const { return m_kontekst; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    int linesPerRow() const override { return 2; }

private:
    std::vector<const TRekWierszSzczegolow *> m_rows;
    TKontekstKomorek m_kontekst;
};

} // namespace EV_ROgol_Szczegoly
