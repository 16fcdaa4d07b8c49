#pragma once

#include <QFont>
#include <QImage>
#include <QModelIndex>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QPaintDevice;
class QPainter;

// The printed pages of report grids, headless: what the grid print and PDF export of the report
// windows put on paper, laid out from models and the columns the windows show. Every length is
// in device pixels of the page; k is the device's resolution over the screen's (96 per inch), by
// which the on-screen sizes are scaled.
namespace velmo::wydruk {

// The model role that marks a row of a tree holding the captions of its level's columns (the
// heading of a master-detail grid's detail rows): true on such a row.
inline constexpr int kRolaWierszaPodpisow = Qt::UserRole + 64;

// A column as the grid shows it.
struct KolumnaWydruku
{
    int kolumna = 0;   // the model's column
    QString naglowek;  // "|" separates its lines
    int szerokosc = 0; // on screen, pixels
    Qt::Alignment wyrownanie = Qt::AlignLeft;
    QString stopka; // the footer figure of the column; empty: none
};

// One item of a composition, prepared for printing: rows in the order the window shows them (a
// tree depth-first, its children indented).
struct ElementWydruku
{
    const QAbstractItemModel *model = nullptr;
    std::vector<KolumnaWydruku> kolumny;
    bool naglowki = true;
    bool stopki = true;
    // the columns shrink (or grow) to the printable width instead of spreading over further pages
    bool automatycznaSzerokosc = false;
    // with automatycznaSzerokosc, a font shrinks by the columns' scale too (not below 6 points)
    bool czcionkaZSzerokoscia = false;
    QFont czcionka;
    // a tree: its rows depth-first, children indented; a row that holds its level's captions
    // (kRolaWierszaPodpisow) prints as a heading and stands again on top of a page that goes on
    // with the rows under it
    bool drzewo = false;
    // a text item (a memo under a grid): these lines one under another at the item's font, in
    // one column across the printable width, without borders, headings or footers; no model
    QStringList linieTekstu;
    bool tekst = false;
    // an image item (a picture of the window): drawn across the printable width at the size
    // given in screen pixels (none: its own), cut into slices where a page ends; no model
    QImage obraz;
    QSize rozmiarObrazu;
};

// The page in device pixels (the whole sheet; the painter's origin is its top-left corner) and
// its margins.
struct UkladStrony
{
    QSize strona;
    double k = 1;
    int lewy = 0, prawy = 0, gorny = 0, dolny = 0;
    int polozenieNaglowka = 0; // the header area's top
    int polozenieStopki = 0;   // the footer area's bottom, from the sheet's bottom

    QRect obszarDanych() const
    {
        return QRect(lewy, gorny, strona.width() - lewy - prawy, strona.height() - gorny - dolny);
    }
    QRect obszarNaglowka() const
    {
        return QRect(lewy, polozenieNaglowka, strona.width() - lewy - prawy,
                     gorny - polozenieNaglowka);
    }
    QRect obszarStopki() const
    {
        return QRect(lewy, strona.height() - dolny, strona.width() - lewy - prawy,
                     dolny - polozenieStopki);
    }
};

// The header block of every page: both logos at half size, on page 1 the title lines (the first
// with today's date on its right, the others bold), a rule under the block.
struct BlokNaglowka
{
    QImage logoLewe, logoPrawe;
    QStringList tytuly;
    QString data; // today's date as printed
    QFont czcionka = QFont(QStringLiteral("Arial"), 10);

    // Lays the block out in the area (drawing it when a painter is given) and answers where the
    // block ends; `strona` from 1.
    int uloz(QPainter *p, QPaintDevice *urzadzenie, const QRect &obszar, double k,
             int strona) const;
    // Draws the whole header of a page: the white area, both logos, the block, the rule.
    void rysuj(QPainter &p, const QRect &obszar, double k, int strona) const;
};

// The top margin that leaves room for page 1's header block, in thousandths of a millimetre:
// the header's position rounded up to a tenth of a millimetre, plus the block's height, plus 200.
int zmierzonyMarginesGorny(const BlokNaglowka &blok, QPaintDevice *urzadzenie, double dpi,
                           int polozenieNaglowka001mm, const QRect &obszarNaSzerokosc, double k);

// The footer of every page: "- n/N -", a line break and the notice, bold, 6 points, centred.
void rysujStopke(QPainter &p, const QRect &obszar, int strona, int stron, const QString &notka);

// The pages of a composition: laid out once (so that the page count is known to the footers),
// then painted.
class UkladWydruku
{
public:
    UkladWydruku(std::vector<ElementWydruku> elementy, UkladStrony strona,
                 QPaintDevice *urzadzenie);

    int liczbaStron() const { return static_cast<int>(m_strony.size()); }
    const UkladStrony &strona() const { return m_strona; }
    // The printed widths of an item's columns (after any shrinking), by item.
    const std::vector<int> &szerokosci(size_t element) const { return m_szerokosci[element]; }

    using Naglowek = std::function<void(QPainter &, int strona, const QRect &obszar)>;
    using Stopka = std::function<void(QPainter &, int strona, int stron, const QRect &obszar)>;
    // Paints every page; `nowaStrona` is called between pages (false stops).
    void rysuj(QPainter &p, const std::function<bool()> &nowaStrona, const Naglowek &naglowek,
               const Stopka &stopka) const;

private:
    struct Wiersz
    {
        QModelIndex indeks; // of the first column; invalid for the heading or the footer row
        int poziom = 0;
        bool naglowek = false;  // a tree's row of its level's captions
        int naglowekBloku = -1; // the row of the captions of the rows under the same parent
    };
    enum class Rodzaj { Naglowek, Dane, Stopka };
    struct Blok // one row placed on a page
    {
        size_t element = 0;
        size_t pas = 0;
        Rodzaj rodzaj = Rodzaj::Dane;
        int wiersz = 0;
        int y = 0;
    };
    struct Element
    {
        std::vector<Wiersz> wiersze;
        std::vector<std::vector<int>> pasy; // the columns (item column positions) of each band
        int wysokoscWiersza = 0;
        int wysokoscNaglowka = 0;
        bool stopka = false;
    };

    void rysujWiersz(QPainter &p, const Blok &b) const;

    std::vector<ElementWydruku> m_elementy;
    std::vector<Element> m_uklad;
    std::vector<std::vector<int>> m_szerokosci;
    std::vector<std::vector<Blok>> m_strony;
    UkladStrony m_strona;
    QPaintDevice *m_urzadzenie;
};

} // namespace velmo::wydruk
