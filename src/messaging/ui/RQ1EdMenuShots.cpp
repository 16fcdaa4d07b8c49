/*
 * Registers four named screenshot scenes, one for the menu editor window and three for its row
 * dialogs. Each scene is a lambda that builds its widget, shows it and returns the raw pointer.
 * The editor's scene also loads a fixed list of menu rows and runs the window's own row-count,
 * check and page-numbering methods over it, while a dialog needs just a type byte.
 */
#include "messaging/ui/RQ1EdMenuShots.h"

#include "messaging/ui/RQ1EdMenu.h"
#include "platform/ui/Shots.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace velmo {

namespace {

// Rows without an action or a parent leave both at 0, so wiersz(0, 0, "") gives a wholly blank
// row.
TRekWierszMenuRQ1 wiersz(std::uint16_t id, std::uint8_t typ, const char *tekst,
                         std::int32_t akcja = 0, std::uint16_t rodzic = 0)
{
    TRekWierszMenuRQ1 w;
    w.ID = id;
    w.Typ = typ;
    w.Tekst = tekst;
    w.Akcja = akcja;
    w.Rodzic = rodzic;
    return w;
}

// A haulier's menu: the main screen over two pages, the orders with a row typed out of order,
// the stops; the messages through the terminal's own screens and a service jump to no row.
std::vector<TRekWierszMenuRQ1> przykladoweMenu()
{
    // Order matters here, as the scene selects a row by its position: inserting one above ID 204
    // shifts the selection.
    return {wiersz(100, 0x11, "Menu kierowcy"),
            wiersz(101, 2, "Zlecenia", 200),
            wiersz(102, 2, "Postoje", 300),
            wiersz(103, 2, "Komunikaty", 65502),
            wiersz(104, 2, "Nowa wiadomosc", 65503),
            wiersz(105, 2, "Serwis", 400),
            wiersz(106, 0x41, "Pilne: dzwon do bazy"),
            wiersz(199, 1, "Wersja 2.1"),
            wiersz(0, 0, ""),
            wiersz(200, 0x11, "Zlecenie", 0, 100),
            wiersz(201, 3, "Rozpoczete", 301, 100),
            wiersz(202, 3, "Zakonczone", 301, 100),
            wiersz(204, 4, "Liczba palet", 302, 100),
            wiersz(203, 5, "Numer WZ", 303, 100),
            wiersz(205, 0x14, "PIN odbiorcy", 304, 100),
            wiersz(299, 2, "Powrot", 100, 100),
            wiersz(0, 0, ""),
            wiersz(300, 0x11, "Postoj", 0, 100),
            wiersz(301, 3, "Przerwa", 401, 100),
            wiersz(302, 3, "Awaria", 401, 100),
            wiersz(303, 3, "Korek", 401, 100),
            wiersz(304, 0x23, "Zaladunek", 401, 100),
            wiersz(305, 3, "Rozladunek", 401, 100),
            wiersz(306, 4, "Stan licznika", 402, 100)};
}

} // namespace

void registerRQ1EdMenuShots()
{
    registerShot(QStringLiteral("TORQ1EDMenu"), [] {
        auto *w = new TORQ1EDMenu();
        w->resize(900, 640);
        w->show(); // showing starts empty; the menu then comes as if read from a file
        w->Menu.Wiersze = przykladoweMenu();
        // The rows were assigned directly to the list, so the grid must be resized before an index
        // into it is asked for.
        w->UstawLiczbeWierszy();
        w->Sprawdz();
        w->NumerujStrony();
        // Counting from 0, row 12 is ID 204, which stands before 203; with too few rows the index
        // would be invalid and nothing selected.
        w->Ekran->setCurrentIndex(w->Model->index(12, TORQ1EDMenu::kTekst));
        w->bZastosuj->setEnabled(true);
        return w;
    });
    registerShot(QStringLiteral("TOEDMenuTypWiersza"), [] {
        auto *d = new TOEDMenuTypWiersza(0x13);
        d->show();
        return d;
    });
    registerShot(QStringLiteral("TOEDMenuParamWiersz"), [] {
        auto *d = new TOEDMenuParamWiersz(0x41);
        d->show();
        return d;
    });
    registerShot(QStringLiteral("TOEDMenuParamWierszaED"), [] {
        // 0x14 is kind 4 with bit 4 set, the bit that the dialog's box controls.
        auto *d = new TOEDMenuParamWierszaED(0x14);
        d->show();
        return d;
    });
}

} // namespace velmo
