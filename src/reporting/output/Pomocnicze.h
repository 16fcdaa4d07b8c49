#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QFontMetrics;
class QPainter;
class QRect;

// The column layout of an owner-drawn report grid: which columns are shown, in which order, which
// way each was last sorted, and the small binary file beside the executable that keeps the order
// across restarts (signed 32-bit little-endian integers, the real indices in display order, no
// header). Unlike ColumnOrder's text files, this one is a plain record list.
using TStringArray = QStringList;

struct TColumnInfo
{
    QString Nazwa;
    std::uint8_t Widoczna = 1;   // 1 = shown
    std::uint8_t Sortowanie = 1; // flipped by the report on each sort of the column
};

class TReportColumns
{
public:
    // The columns in the order added: a column's place here is its real index.
    std::vector<TColumnInfo> Kolumny;
    // The real indices in display order, one entry per column.
    std::vector<std::int32_t> Kolejnosc;
    // Relative to the program folder; empty: no file.
    QString PlikKolejnosci;

    void DodajKolumne(const QString &nazwa, bool widoczna);
    int LiczbaKolumn() const { return static_cast<int>(Kolumny.size()); }
    int LiczbaWidocznych() const;
    // The real index of the n-th visible column in display order (n from 0); -1 when there are not
    // that many visible columns.
    int KolumnaRzeczywista(int n) const;
    bool KierunekSortowania(int real) const;
    void UstawKierunekSortowania(int real, bool value);
    bool Widoczna(int real) const;
    void UstawWidocznosc(int real, bool value);
    // A grid's column move between visible positions: the entry moves in the display order and
    // the entries between shift by one toward the gap. False (nothing moves) for a position that
    // is not a visible one.
    bool PrzesunKolumne(int z, int na);
    // Reads the order file when the name is set and the file exists: whole 4-byte records from the
    // start, at most one per entry; entries beyond the file keep their values. The result is taken
    // only when it is a permutation of the real indices (a file of another program version or a
    // damaged one leaves the order as it was). True when the file was taken.
    bool WczytajKolejnosc();
    // Writes every entry as one 4-byte record through a temporary file; false (logged, the old
    // file kept) when that failed. Without a file name nothing is written and the result is true.
    bool ZapiszKolejnosc() const;

private:
    // The display-order position of the n-th visible column; -1 when none.
    int pozycjaWidocznej(int n) const;
};

// The plain text routines of the report grids. The wrapping routines trim the text, split it at
// single blanks and fill each line with as many words as fit in the wrap width.
namespace pomocnicze {

// The pieces between the separators, empty ones included: n separators give n + 1 pieces.
TStringArray PodzielTekst(QChar separator, const QString &text);
// The lines of the trimmed text wrapped at the width (empty for a text of blanks).
QStringList ZawinTekst(const QFontMetrics &fm, const QString &text, int width);
// The height of the text as RysujTekstZawiniety draws it in a cell of the given width: wrapped at
// the drawing width (width − 10), the heights of all lines but the last plus 24, so one line
// measures 24 and a text of blanks 0. Measuring at the drawing width keeps a text near the limit
// from getting a row one line short.
int WysokoscTekstu(const QFontMetrics &fm, const QString &text, int width);
// The header text bold, centred horizontally, 5 pixels below the cell's top; the painter's font
// is set back afterwards.
void RysujNaglowek(QPainter &p, const QRect &cell, const QString &text);
// The text wrapped at the cell width − 10, the lines from (left + 5, top + 5) downward.
void RysujTekstZawiniety(QPainter &p, const QRect &cell, const QString &text);

} // namespace pomocnicze
