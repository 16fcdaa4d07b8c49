#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// The toolbars of the main window as data: the 53 graphic buttons (in the order of the layout file
// "guzikipoz.cfg": 24 of the report toolbar, 9 of the preview toolbar, 20 of the edit toolbar) and
// the classic buttons, each with its feature and the command it runs (an id of the command table).
namespace velmo {

struct TGuzikGraficzny
{
    const char *nazwa;  // the button's name, "tbTrasy"
    int pasek;          // 1 ToolBar1 "Podgląd", 2 ToolBar2 "Raporty", 3 ToolBar3 "Edycja"
    const char *obraz;  // the picture's name in "gfx/menu/"
    int funkcja;
    bool edycja;        // false: "never" in this build
    const char *polecenie;
    int rodzajPostepu;  // the window kind whose computation gauge the button carries; 0 none
};

inline constexpr int kLiczbaGuzikow = 53;
const std::array<TGuzikGraficzny, kLiczbaGuzikow> &GuzikiGraficzne();

struct TGuzikKlasyczny
{
    QString podpis; // empty: a separator
    int funkcja;
    const char *polecenie;
    const char *ikona; // the resource picture
};
// "Wizualizacja" (XPToolBar1) and "Edycja" (XPToolBar2).
const std::vector<TGuzikKlasyczny> &GuzikiWizualizacji();
const std::vector<TGuzikKlasyczny> &GuzikiEdycji();

// Reading "guzikipoz.cfg": one position per button in table order; a line that is not a number,
// a negative one and a missing one give 9999.
std::array<int, kLiczbaGuzikow> CzytajPozycjeGuzikow(const QByteArray &bytes);
// The order of one toolbar's buttons (indexes of the table): a selection sort on the positions,
// the first found of equal positions first.
std::vector<int> KolejnoscPaska(const std::array<int, kLiczbaGuzikow> &pozycje, int pasek);
// The file's text: each button's left, -10 for a button that is not on its toolbar (left < 0).
QByteArray TekstUkladu(const std::array<int, kLiczbaGuzikow> &lewe);
bool ZapiszUklad(const std::array<int, kLiczbaGuzikow> &lewe);
QString SciezkaUkladu();

inline constexpr int kKrokGuzikow = 87;

} // namespace velmo
