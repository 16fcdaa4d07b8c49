#pragma once

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TKorytarzeEDLogika;
struct TPunktTrasy;

// Route planning on the main map window: the start, end and intermediate points put on the map
// from its context menu, the road route through them computed by the fleet server with its
// length, the planned route or the vehicle's own track kept as a corridor, and the saved routes
// (a named vehicle and period) loaded and deleted. The points and the route line are the drawing's
// (TOMXGlowneMapaRysowanie), so the picture always shows what this class holds. The window routes
// its menu items and buttons here; tests drive it directly.
class TOMXGlowneMapaPlanowanie
{
public:
    // A point of the context menu lies under the cursor when it is less than this many pixels
    // away in both directions.
    static constexpr int kTrafienie = 10;

    struct Uslugi
    {
        // the road route through the points (200 when every piece was computed); the server's
        // by default
        std::function<int(std::vector<TPunktTrasy> &, bool)> wyznaczTrase;
        // the map drawn again (with a new image)
        std::function<void(bool nowaMapa)> rysujMape;
        // feature 64 (corridors); the program's switches by default
        std::function<bool()> korytarzeDozwolone;
        // the text prompt: caption, text, length limit; nothing when cancelled
        std::function<std::optional<QString>(const QString &, const QString &, int)> zapytajTekst;
        // A corridor editor made for one save and freed afterwards: `zapis` runs on its logic and
        // says whether the editor is then shown modally.
        std::function<void(const std::function<bool(TKorytarzeEDLogika &)> &zapis)> edytorKorytarzy;
        // the saved-route base: a route's name, vehicle and period; its deletion (the single-item
        // picker's and the vehicle base's by default)
        std::function<bool(std::int32_t id, QString &nazwa, std::int32_t &idPojazdu, TDateTime &od,
                           TDateTime &do_)>
                czytajTrase;
        std::function<void(std::int32_t id)> usunTrase;
    };

    TOMXGlowneMapaPlanowanie(TOMXGlowneMapaDane &dane, TOMXGlowneMapaRysowanie &rys);
    Uslugi uslugi;

    int WskazanyPunktPosredni = -1;
    QString TekstDystansu = QStringLiteral("0km"); // lTrasaDystans

    // PopupMenu2Popup: the intermediate point under the cursor (the last of them) and the
    // caption of the eighth item.
    QString PopupMenu2Popup(QPoint kursor);
    // The menu's route items at the pixel where the menu was opened.
    void Pocztektrasy1Click(QPoint klik);
    void Koniectrasy1Click(QPoint klik);
    void Punktporednitrasy1Click(QPoint klik);
    void Usutras1Click();
    // "Przelicz trasę": false when the server could not compute the route (the user was told,
    // no route line is drawn, the planned points stay).
    bool Przelicztras1Click();
    // "Zapisz jako korytarz": true when a corridor was stored.
    bool Zapiszjakokorytarz1Click();
    // "Zapisz trasę pojazdu jako korytarz" for the period: true when a corridor was stored.
    bool Zapisztraspojazdujakokorytarz1Click(TDateTime od, TDateTime do_);

    // The track points of the period (their first event's time within it, ends included) as
    // corridor points, in track order.
    std::vector<velmo::MicroPoint> SladOkresu(TDateTime od, TDateTime do_) const;
    // The length of a line of (longitude, latitude) points, km, and its label ("143km").
    static double DlugoscKm(const std::vector<std::pair<double, double>> &linia);
    static QString TekstDlugosci(const std::vector<std::pair<double, double>> &linia);

    // --- saved routes ---
    // The saved route of the id into the window's fields: the vehicle (serial number, axle-load
    // flag, information fields, name) and the period; false (nothing changed) for an unknown id.
    bool WczytajZapisanaTrase(std::int32_t id);
    // "Usuń trasę" of the tool bar: with a saved route loaded and the question answered yes, the
    // route is deleted and the window forgets it; true when deleted.
    bool bUsunClick();
    // The window's vehicle chosen anew (0: none, after a cancelled picker): the saved route is
    // forgotten.
    void UstawPojazdZWyboru(std::int32_t id);

private:
    std::pair<double, double> geo(QPoint piksel) const;
    TOMXGlowneMapaDane &m_dane;
    TOMXGlowneMapaRysowanie &m_rys;
};
