#pragma once

#include <QString>

#include <vector>

// The commands of the main window's menus and toolbars as data: where each stands, the feature
// switch that shows it, the feature it checks again when run, and what it opens. The window
// (src/shell/ui/OGlowneVL.*) builds its menus and buttons from this table and opens the windows
// through the window factories registered by class name; a command whose window does not exist in
// the program yet is shown and disabled.
namespace velmo {

enum class SposobOtwarcia {
    Okno,     // created on first use, kept, shown and brought to the front on every use
    Modalnie, // created, shown modally, freed
    Gotowe,   // a window created at start: shown
    Wlasne,   // the main window's own action (named by `klasa`)
};

enum class WarunekPolecenia {
    Brak,      // the feature alone
    Ukryte,    // hidden and disabled outright
    SerweEdit, // shown only when "serweedit.txt" lies beside the program
};

struct TPolecenie
{
    QString id;      // unique: "<menu>.<item>"
    // 0 "Plik", 1 "Edycja", 2 "Podgląd", 3 "Raporty", 4 "Zaawansowane"; -1 a tool button's own
    int menu = 0;
    QString podpis;  // the menu item's caption
    int funkcja = 0; // the feature that shows it; 0 = always
    bool edycja = true; // false: "never" in this build
    int sprawdza = 0;   // the feature the command checks again when run; 0 = none
    QString klasa;      // the window class, or the name of the main window's own action
    SposobOtwarcia sposob = SposobOtwarcia::Okno;
    WarunekPolecenia warunek = WarunekPolecenia::Brak;
};

// The top-level captions, the blanks included ("    Plik    " ... "Funkcjonalność").
const QStringList &MenuGlowne();
const std::vector<TPolecenie> &TabelaPolecen();
const TPolecenie *ZnajdzPolecenie(const QString &id);

// Whether a menu item is shown: its condition, its edition flag, and the feature through
// `aktywna` (the feature switches; tests pass their own); `serweEdit` says whether
// "serweedit.txt" exists.
template<class Gate>
bool PolecenieWidoczne(const TPolecenie &p, Gate aktywna, bool serweEdit)
{
    switch (p.warunek) {
    case WarunekPolecenia::Ukryte:
        return false;
    case WarunekPolecenia::SerweEdit:
        return serweEdit;
    case WarunekPolecenia::Brak:
        break;
    }
    if (!p.edycja)
        return false;
    return p.funkcja == 0 || aktywna(p.funkcja);
}

// The vehicle list of the "Pojazdy" command with "TylkoZD.txt": serial, id, client number and name
// separated by ";" with a final ";", only serial numbers above 39999 and names not beginning with
// "*", sorted as text.
struct TPojazdListy
{
    int sn = 0;
    int id = 0;
    QString nazwa;
};
QStringList ListaPojazdowZD(const std::vector<TPojazdListy> &pojazdy, int klu);

} // namespace velmo
