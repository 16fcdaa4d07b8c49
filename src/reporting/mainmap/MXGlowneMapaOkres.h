#pragma once

#include "core/DateTime.h"
#include "reporting/mainmap/MXGlowneMapa.h"

#include <QImage>
#include <QString>

#include <optional>
#include <utility>

class TODrukara;

// The main map window's commands on its period and selection: the period from grid rows, the
// whole period, and the printing of the map or the window with its heading.
namespace MXGlowneMapaOkres {

// The date box's "yy-mm-dd" and the time box's "hh:mm" of a moment.
struct TTekstyChwili
{
    QString data, czas;
};
TTekstyChwili TekstyChwili(TDateTime t);

// "Początek okresu" / "Koniec okresu": the time of a grid row (0-based, of ListaWierszy). In "Zd"
// the row's position's event time; grouped, the row's own time, and a loaded saved route is
// forgotten. None for a row beyond the list.
std::optional<TDateTime> CzasWierszaOkresu(TOMXGlowneMapaDane &d, int wiersz);
// "Zaznacz wszystko": the first and the last position's event times; none without positions.
std::optional<std::pair<TDateTime, TDateTime>> CalyOkres(const TOMXGlowneMapaDane &d);
// The times of the first and the last position with the ignition on, 0 when none.
std::pair<TDateTime, TDateTime> CzasPracy(const TOMXGlowneMapaDane &d);

// What the heading of a print shows.
struct TNaglowekWydruku
{
    QString NazwaPojazdu;
    TDateTime PierwszaPraca = 0, OstatniaPraca = 0;
    TDateTime Od = 0, Do = 0;
    // the earliest and the latest drawn track times: no period or vehicle lines while one is 0
    TDateTime NajwczesniejszyCzas = 0, NajpozniejszyCzas = 0;
    QString Rejestracja, Marka, Kolor;
};
// The heading lines on the printer from its current line: the map print (`mapa`) or the window
// print.
void DrukujNaglowek(TODrukara &d, const TNaglowekWydruku &n, bool mapa);
// The picture fitted under the heading, proportions kept, centred across the page.
QRect ProstokatObrazu(const TODrukara &d, QSize obraz);
void DrukujObraz(TODrukara &d, const QImage &obraz);
// The lines as printed, for the window's callers and the tests: title, then the rest in order.
QStringList LinieNaglowka(const TNaglowekWydruku &n, bool mapa);

} // namespace MXGlowneMapaOkres
