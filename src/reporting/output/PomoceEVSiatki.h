#pragma once

#include "core/TColor.h"
#include "reporting/output/KomorkaDruku.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPainter;

// Cell helpers of the report grids that draw their own cells: a cell holds up to four text lines
// separated by "|", or a described cell of up to three texts with their own font and place. These
// fit column widths to such contents (with QFontMetrics, no widget needed), draw one to three
// lines in a cell and keep column widths by the ids of a column order list.
namespace PomoceEV {

// Makes a cell of three texts, none of them placed yet (their offsets the default place).
void InicjujTrzyOpisy(::TRekDrukZaawWysw &komorka);
// Up to four parts at "|"; a fourth "|" and what follows are dropped. The number of parts, 1..4.
int PodzielNaCzteryLinie(const QString &tekst, std::array<QString, 4> &czesci);
// The longest line of a text of several lines (the first of equal length).
QString NajdluzszaLinia(const QString &tekst);

// The font of a size code: pixel height round(size x 96 / 72) (sizes outside 1..50 count as 10),
// bold as asked, "Small Fonts" for size code 6.
QFont CzcionkaRozmiaru(const QFont &podstawa, int rozmiar, bool pogrubiona);

// What a grid asks of its cells: the text of (column, row) and its font size code.
using TekstKomorki = std::function<void(int kolumna, int wiersz, QString &tekst, int &rozmiar)>;
using OpisKomorki = std::function<void(int kolumna, int wiersz, ::TRekDrukZaawWysw &komorka)>;

struct Siatka
{
    int kolumny = 0;
    int wiersze = 0;
    int szerokosc = 0;             // the grid's client width
    QFont czcionka;                // the grid's font
    bool tytulyPogrubione = false; // the first row bold (the bold titles option)
};

// Each column as wide as its widest part (the longest line of a cell split at "|") plus 10, at
// least 20; a valid stretch column then takes the room the others leave less 20 unless it is wider
// already.
std::vector<int> DopasujSzerokosciKolumn(const Siatka &siatka, int kolumnaRozciagana,
                                         const TekstKomorki &komorka);
// The same for described cells: each text in use measured in its own font plus its x offset.
std::vector<int> DopasujSzerokosciKolumnOpisanych(const Siatka &siatka, int kolumnaRozciagana,
                                                  const OpisKomorki &komorka);
// For each position of the order list until -1 or `liczba`: the width of that position stored
// at the index the list names.
void ZapiszSzerokosciKolumn(std::span<const int> kolejnosc, std::span<const int> szerokosciSiatki,
                            int liczba, std::span<int> szerokosci);

// Where the helpers below put their lines (top left of each line's box), for a text box size.
// Centring uses half the free room, rounded down, never below 0.
QPoint PozycjaTekstu(const QRect &komorka, QSize tekst, int wyrownanie);
std::vector<QPoint> PozycjeDwochLinii(const QRect &komorka, QSize pierwsza, int x,
                                      std::optional<QSize> druga);
std::vector<QPoint> PozycjeTrzechLinii(const QRect &komorka, QSize pierwsza,
                                       std::optional<QSize> druga, std::optional<QSize> trzecia);
// The lines of a header cell spread evenly over its height: the free height (never below 0)
// parted into one more gap than there are lines, each line centred horizontally.
std::vector<QPoint> PozycjeLiniiNaglowka(const QRect &komorka, std::span<const QSize> linie);

// One line centred vertically: alignment 2 centred, 3 right with a margin of 1 pixel, otherwise
// left with 1 pixel.
void RysujTekstKomorki(QPainter &p, const QRect &komorka, const QString &tekst, int wyrownanie);
// One or two lines as a vertically centred block; each at the x offset, or centred when the
// offset is negative.
void RysujTekstKomorki2(QPainter &p, const QRect &komorka, const QString &pierwsza, int x,
                        const std::optional<QString> &druga);
// One line centred; two a centred block; with a third the block stands with a third of the free
// height above it. Every line centred horizontally.
void RysujTrzyLinie(QPainter &p, const QRect &komorka, const QString &pierwsza,
                    const std::optional<QString> &druga, const std::optional<QString> &trzecia);
// A header cell split by PodzielNaCzteryLinie: its first `liczba` parts, at most three, drawn as
// lines spread evenly over the cell (PozycjeLiniiNaglowka).
void RysujNaglowekKomorki(QPainter &p, const QRect &komorka, const std::array<QString, 4> &czesci,
                          int liczba);

} // namespace PomoceEV
