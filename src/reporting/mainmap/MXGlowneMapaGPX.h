#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;
class TOMXGlowneMapaDane;

// The GPX 1.1 export of the main map window's period: load and unload waypoints from the
// activities recorded with the events (the names listed in "EksportGPX.cfg"), then the route
// with one point per position.
namespace MXGlowneMapaGPX {

inline constexpr char kPlikUstawien[] = "EksportGPX.cfg";

struct TUstawienia
{
    bool TylkoPierwszaAktywnosc = false;
    QStringList Zaladunki, Rozladunki;
};
// The settings file's text (cp1250): lines key = "value", keys found anywhere in a line whatever
// their letter case; the value between the line's first two double quotes.
TUstawienia CzytajUstawienia(const QByteArray &tekst);
// The file of the program folder; a missing one gives no names and the option off.
TUstawienia WczytajUstawienia();

// A coordinate as a plain decimal: the shortest general form of up to 15 significant digits,
// never with an exponent, '.' as the separator.
QByteArray Liczba(double v);
void DopiszLiczbe(QByteArray &out, double v);
// The event's stored local time as the UTC "yyyy-mm-ddThh:mm:ssZ" of the standard.
QByteArray CzasUTC(TDateTime lokalny);
// Text escaped for XML content and attribute values.
QByteArray Xml(const QString &tekst);
// The activity names of an event's activity block, in order, up to its first empty entry.
QStringList Aktywnosci(const TRekZdarzenieStare &r);

// The town and street of a position for a waypoint's description (the local address store).
using TAdres = std::function<QString(double dl, double szer)>;

// The file's bytes for the events of the period (in time order). CR LF line ends, UTF-8.
QByteArray Gpx(const std::vector<const TRekZdarzenieStare *> &zdarzenia, const TUstawienia &u,
               const TAdres &adres);
// The events of the window's positions lying within a period (both ends included).
std::vector<const TRekZdarzenieStare *> ZdarzeniaOkresu(const TOMXGlowneMapaDane &d, TDateTime od,
                                                        TDateTime do_);
// The export into a file (replaced whole, or left as it was on a failed write): empty on success,
// else the error's text.
QString Zapisz(const QString &plik, const QByteArray &gpx);

} // namespace MXGlowneMapaGPX
