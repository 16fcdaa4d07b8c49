#pragma once

#include "core/DateTime.h"
#include "reporting/pivot/PivotField.h"
#include "reporting/pivot/PivotSource.h"

#include <QString>

#include <vector>

namespace velmo::pivot {
class PivotEngine;
}

// One pivot row of the fields-and-machines summary: a stay of a vehicle on a field with one
// implement whose coverage figures were computed.
struct TRekPokryciePol
{
    QString Pojazd, Przyrzad, Kierowca, Obszar;
    TDateTime Start = 0, Koniec = 0, Czas = 0; // Czas: the duration in days
    double StanLicznika = 0;                   // whole km at the entry
    double Dyst = 0, DystNa1ha = 0;            // km
    double ZuzycieCAN = 0, ZuzycieCANNa1ha = 0, Zuzycie = 0, ZuzycieNa1ha = 0;
    double CalkowiteCAN = 0, Calkowite = 0; // the vehicle's over the whole period
    double PozaCAN = 0, Poza = 0, PracaPoza = 0; // always 0 in a row
    double PowBrutto = 0, PowNetto = 0, PowPrzyrz = 0; // ha
    double PrBezWykl = 0, PrZWykl = 0;                 // %
    double Motogodziny = 0;
    double Efektywnosc = 0;
    double KosztZuzycie = 0, KosztZuzycieCAN = 0, KosztPoza = 0, KosztPozaCAN = 0;
};

// The rows behind the pivot `cxMaszynyRolnicze`; the column index is the field's number.
class TMaszynyRoln_DataSource : public velmo::pivot::PivotSource
{
public:
    void Dodaj(const TRekPokryciePol &wiersz) { m_wiersze.push_back(wiersz); }
    void Wyczysc() { m_wiersze.clear(); }
    const TRekPokryciePol &Wiersz(int i) const { return m_wiersze[size_t(i)]; }
    int Liczba() const { return int(m_wiersze.size()); }
    void Rezerwuj(int n) { m_wiersze.reserve(size_t(n)); }

    int rowCount() const override { return Liczba(); }
    // A field number outside 0..29 gives 0 for every row.
    void fetchNumbers(int index, std::vector<double> &out) const override;
    void fetchTexts(int index, velmo::pivot::TextColumn &out) const override;

private:
    std::vector<TRekPokryciePol> m_wiersze;
};

namespace Qarn_EV_RolnZestawieniePivot {

// The 30 fields in their order; a field's number is its position in the engine.
enum Pole : int {
    PojazdField,
    WejscieField,
    ObszarField,
    WjazdField,
    WyjazdField,
    CzasField,
    StanLicznikaField,
    DystansField,
    DystansNa1haField,
    ZuzyciePaliwaCANField,
    SpalanieCANna1HaField,
    MotogodzinyField,
    PowierzchniaObszaruBezWyklField,
    PowierzchniaObszaruZWyklField,
    PowierzchniaSzerPrzyrzField,
    PrWykonaniaBezWyklField,
    PrWykonaniaZWyklField,
    EfektywnoscField,
    KierowcaField,
    ZuzyciePaliwaField,
    Spalaniena1HaField,
    PracaPozaObszarami,
    ZuzycieCalkowiteCANField,
    ZuzycieCalkowiteField,
    ZuzyciePozaObszCanField,
    ZuzyciePozaObszField,
    KosztPaliwaCANField,
    KosztPaliwaField,
    KosztPaliwaCANPozaField,
    KosztPaliwaPozaField,
    LiczbaPol
};

// How the numbers are shown: "Wyłącz symbole jednostek" and "Przecinek jako separator
// dziesiętny" of the options.
struct Wyswietlanie
{
    bool bezJednostek = false;
    bool przecinek = false;
};

// The unit of a field as its format shows it (" km", " PLN", ...; empty for none or when units
// are off; " PLN" stays).
QString Jednostka(int pole, bool bezJednostek);
// "0.00" followed by the unit as a quoted literal; empty for the fields without a display format
// ("Przyrząd", "Kierowca", "Wjazd", "Wyjazd").
QString FormatPola(int pole, bool bezJednostek);

// Clears the engine and creates the 30 fields with captions, layout names, kinds, formats, texts
// and own totals; the start layout rows "Pojazd", "Przyrząd", "Obszar" and a few data fields.
// `wyswietlanie` is read at every text (the options change it between runs).
void UtworzPola(velmo::pivot::PivotEngine &engine, const Wyswietlanie *wyswietlanie);
// The display formats of every field for the units on or off.
void UstawFormaty(velmo::pivot::PivotEngine &engine, bool bezJednostek);
// The cell texts: "Czas" always as a duration; with the comma option every formatted field but
// "Stan licznika" through FormatujWartosc (without it the display formats write the same texts
// and the spreadsheet export keeps numbers).
void UstawTeksty(velmo::pivot::PivotEngine &engine, const Wyswietlanie *wyswietlanie);
// A cell's text: an empty value keeps the text the pivot gave; otherwise the value in the
// field's format with ',' or '.'. "Czas" as a duration text.
QString FormatujWartosc(int pole, const velmo::pivot::CellValue &wartosc, const QString &tekst,
                        const Wyswietlanie &wyswietlanie);

// The own totals, by field (for tests and the benchmark): empty std::function for the fields
// the pivot sums itself.
velmo::pivot::CustomSummary WlasnaSuma(int pole);

} // namespace Qarn_EV_RolnZestawieniePivot
