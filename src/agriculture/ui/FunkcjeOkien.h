#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class QAction;
class QFont;
class QMenu;
class QTableView;
class QWheelEvent;
class QWidget;
struct TStylRolniczy;

// The farm windows' shared window routines: where a window reopens while the program runs, the
// popup menus filled from a named command group, and the caption double click that docks a
// window again.
namespace Qarn_Funkcje {

// A window's place, kept in memory between openings (never written): top, left, and the width
// and height in the right and bottom fields. All zeros: nothing saved yet.
struct TPolozenieOkna
{
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    std::int32_t Right = 0;  // the width
    std::int32_t Bottom = 0; // the height
    bool Puste() const { return Top == 0 && Left == 0 && Right == 0 && Bottom == 0; }
};

// Copies the window's current place into the record.
void ZapamietajPolozenie(const QWidget *okno, TPolozenieOkna &polozenie);
// Puts the window where the record says; an all-zero record docks it under the main window, as
// wide as the main window and down to the bottom of the screen's work area unless the window
// heights are kept, however little room remains there.
void UstawPolozenie(QWidget *okno, const TPolozenieOkna &polozenie);

// The window centred on the work area of its screen.
void PolozNaSrodkuEkranu(QWidget *okno);
// One row per notch of the wheel on the grid's viewport (the focus stays where it is).
void PrzewinKolkiem(QTableView *siatka, const QWheelEvent *zdarzenie);
// A style of the farm style module by name, or the given font alone when the module is not there.
TStylRolniczy StylLubDomyslny(const char *nazwa, const QFont &domyslna);
// The filter row's edits of a farm grid in the search bar's style ("cxWybPojazdowPasekSzukania").
void UstawStylFiltra(QWidget *siatka, const QFont &domyslna);

// Named command groups: each name with its actions in their order.
using TKategoriePolecen = std::vector<std::pair<QString, QList<QAction *>>>;
// Empties the menu and fills it with the actions of the group of exactly that name; a name
// that is not there leaves the menu empty.
void MenuZKategorii(QMenu *menu, const TKategoriePolecen &kategorie, const QString &nazwa);

// Docks the window under the main window again on a double click on its caption, where the
// platform delivers that click to the program (not under window managers that keep the title
// bar to themselves). Owned by the window.
// With `przelaczaj` the double click toggles instead: the first stores the window's current
// place and docks it, the next puts it back there; each showing starts over (the window is
// docked when shown, so the next double click stores and docks again).
class TDokowanieZBelki : public QObject
{
    Q_OBJECT
public:
    explicit TDokowanieZBelki(QWidget *okno, bool przelaczaj = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_okno;
    bool m_przelaczaj = false;
    bool m_zadokowane = false; // docked by the last double click, its place kept below
    TPolozenieOkna m_zapamietane;
};

} // namespace Qarn_Funkcje
