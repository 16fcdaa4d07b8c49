#pragma once

#include "core/TColor.h"
#include "reporting/detail/RaportSzczegolowyDane.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

// How the detailed report's two grids show their rows, and which rows a selection moves to:
// headless, so that the window only paints what these give and the rules are tested here.

struct TKomorkaSzczeg
{
    TColor Tlo = velmo::kKolorBialy;
    TColor Czcionka = velmo::kKolorCzarny;
    int Punkty = 6;
    QString Tekst;
};

// The global texts of the grids.
struct TTekstySiatek
{
    QString Czuwanie = QStringLiteral("Czuwanie"); // "StanCzuwania"
    QString SkrAkt, SkrCzuw, SkrSMS;
};

namespace RaportSzczegolowySiatki {

inline constexpr TColor kTloNaglowka = velmo::kolorRGB(199, 0, 66);
inline constexpr TColor kTloCzuwania = velmo::kolorRGB(59, 128, 171);
inline constexpr TColor kZolty = velmo::kolorRGB(255, 255, 0);

// "yy-mm-dd hh:mm" of a time, built by hand: a month's chart has a hundred thousand points
// to label.
QString DataCzas(double czas);

// A header cell of either grid.
TKomorkaSzczeg Naglowek(const QString &tytul);
// Column 0..3 of a position row; `wOkresie` when its time lies inside the entered period.
TKomorkaSzczeg KomorkaPozycji(const TRekPozycjaSzcz &p, int kolumna, bool zaznaczony,
                              bool wOkresie, const TTekstySiatek &t);
// Column 0, 2 or 3 of an event row (column 1 holds the state icons). `wartosci` are the texts of
// the vehicle's first two information fields for the record.
TKomorkaSzczeg KomorkaZdarzenia(const TRekZdarzenieStare &r, bool czuwanie, bool przerwa,
                                int znacznik, int kolumna, bool zaznaczony, bool wOkresie,
                                const TTekstySiatek &t, const QString &wartosc1 = {},
                                const QString &wartosc2 = {});
// The kind prefix of column 0 of an event row.
QString PrefiksRodzaju(int rodzaj, const TTekstySiatek &t);

// The value panel of a positions row: the date label and the eight channels' values in their
// order (engine speed, speed, fuel, temperature, DS3, voltage, satellites, module temperature);
// nothing for a row past the list.
struct TPanelWartosci
{
    QString Data;
    std::array<QString, 8> Wartosci;
};
std::optional<TPanelWartosci> PokazInfo(const TORaportSzczegolowyDane &d, int wiersz);
// The fixed unit labels beside the values.
inline const std::array<QString, 8> kJednostki = {
        QStringLiteral("RPM"), QStringLiteral("km/h"), QStringLiteral("L"), QStringLiteral("C"),
        QStringLiteral("o"),   QStringLiteral("V"),    QStringLiteral("C"), QStringLiteral("o")};

// The events grid's row after a click on positions row `wiersz`: the row of the last event the
// position holds; -1 past the list.
int WierszZdarzeniaPozycji(const TORaportSzczegolowyDane &d, int wiersz);
// The positions grid's row of events row `wiersz`; -1 past the list.
int WierszPozycjiZdarzenia(const TORaportSzczegolowyDane &d, int wiersz);

} // namespace RaportSzczegolowySiatki

// The current row of a grid and the rule its handlers rely on: setting a different row runs the
// click, setting the row it already has runs nothing. Kept explicit rather than left to what a
// view's signals happen to do.
class TWierszSiatki
{
public:
    std::function<void()> Klik;
    int Wiersz() const { return m_wiersz; }
    void Ustaw(int wiersz)
    {
        if (wiersz == m_wiersz)
            return;
        m_wiersz = wiersz;
        if (Klik)
            Klik();
    }

private:
    int m_wiersz = 1;
};

// The two grids' selection with the synchronisation between them.
class TSynchronizacjaSiatek
{
public:
    explicit TSynchronizacjaSiatek(TORaportSzczegolowyDane &dane);
    TWierszSiatki Pozycje, Zdarzenia;
    bool Uzbrojona = false; // a key or mouse press on the events grid arms it
    bool Blokada = false;   // set while the events grid moves the positions grid
    // Run after a positions click (charts, value panel, preview); tests count it.
    std::function<void(int wiersz)> PoKliknieciuPozycji;

private:
    TORaportSzczegolowyDane &m_dane;
    void klikPozycji();
    void klikZdarzenia();
};
