#pragma once

#include "core/DateTime.h"
#include "server/DostepXML.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/PodgladPojazdu.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmo::sledzenie {

class TMapaSMWLogika;

// A vehicle is asked to report in by SMS when its last state is more than 300 seconds old (one
// from the future counts too) or its device is in the SMS mode.
bool WymagaZadaniaPozycji(const TRekPodgladuPojazdu &p, TDateTime teraz);

// The show-on-map request for a vehicle, with the period to calculate (none: only shown for the
// vehicle); the request itself opens the route animation or the main map window.
void PokazRaportMapyPojazdu(std::int32_t id, std::optional<TOkresRaportu> okres);

// The three vehicle reports of the tracking windows' menus.
enum class RaportPojazdu { OdPoczatkuTygodnia, Ostatnie24h, Dzis };
// "Pokaż raport dla tego pojazdu": Monday of this week at the time of day to now; "Raport za
// ostatnie 24 godziny": the whole hour of the moment 24 hours ago to now; "Raport za dziś":
// today 00:00 to now.
TOkresRaportu OkresRaportuPojazdu(RaportPojazdu r, TDateTime teraz);

// The map menu's state when it opens over a point: the vehicle items, the route items' captions
// and the two hand-overs to the terminal panel.
struct TStanMenuMapy
{
    bool pojazd = false;          // items 0 to 5: a vehicle under the mouse
    bool trasaOdPojazdu = false;  // item 6: with a vehicle and a route end
    int wskazanyPunkt = -1;       // the intermediate point within 10 px, -1 none
    QString punktPosredni;        // item 20
    QString przelicz;             // item 21
    bool wyslijTrase = false;     // item 24
    bool wyslijPunkt = false;     // item 25
};
// `piksel` gives the pixel of a route point on the current view.
TStanMenuMapy StanMenuMapy(bool pojazdPodMysza, const TMapaSMWLogika &mapa, QPoint mysz,
                           const std::function<QPoint(const TPunktTrasy &)> &piksel, bool panelRQ);

// The terminal message panel's entries of the window ("Komunikacja RQ1", items 24 and 25): the
// panel shown and, for a vehicle with a serial number above 0, made its target; then the planned
// route (start, end, the route's points and the intermediate points) or the point written into the
// message. Without a vehicle the panel keeps the target it has.
void PokazPanelRQ(IPanelKomunikacjiRQ &panel, std::int32_t sn);
void WyslijTraseDoPanelu(IPanelKomunikacjiRQ &panel, std::int32_t sn, const TMapaSMWLogika &mapa);
void WyslijPunktDoPanelu(IPanelKomunikacjiRQ &panel, std::int32_t sn, const TPunktTrasy &punkt);

// Item 20: the point appended to the intermediate points, or the pointed one removed.
void PunktPosredni(TMapaSMWLogika &mapa, int wskazany, const TPunktTrasy &punkt);
// Item 21 with a pointed point: it swaps places with the point at `miejsce` (1-based); false when
// there are fewer than two intermediate points or the place is not one of them.
bool ZamienPunktPosredni(TMapaSMWLogika &mapa, int wskazany, int miejsce);
// Item 22: start, end, intermediate points and the route emptied.
void UsunTrase(TMapaSMWLogika &mapa);
// Item 13: the public web map's search page of a point ("<host>/maps?q=lat,lon", '.' decimals).
QString AdresMapyPublicznej(const QString &host, double szer, double dl);

// "Pokaż wszystkie pojazdy": the box of every tracked position (records without one skipped);
// none when no record has a position.
struct TObszarPojazdow
{
    double dl1 = 0, sz1 = 0, dl2 = 0, sz2 = 0;
};
std::optional<TObszarPojazdow> ObszarPojazdow(const std::vector<const TRekPodgladuPojazdu *> &rekordy);
// The zoom after a step, within 2 .. 15.
int SkalaPoKroku(int skala, int krok);
// The zoom step that fits the box into a view spanning `widokDl` degrees of longitude and
// `widokSz` of latitude (each step halves both spans): the largest step at which the box, with
// `margines` of its size added on every side, fits the view's width and its height alike. 0 for a
// box without extent (one vehicle) or a view without a size.
int KrokDopasowania(double widokDl, double widokSz, const TObszarPojazdow &obszar,
                    double margines = 0.1);

// The window's layout rules. The client area is never smaller than 400 x 200.
inline constexpr QSize kNajmniejszyKlient{400, 200};
// Where the controls over the map go (`mapa` in the map panel's coordinates): "sbD" at the map's
// right edge, just below the map while the bar below it is shown, else 41 pixels above the map's
// bottom; the zoom panel 25 pixels left of the map's right edge; "sbL" 1 pixel right of the
// map's left edge.
struct TUkladNaMapie
{
    QPoint sbD, panelSkali, sbL;
};
TUkladNaMapie UkladNaMapie(const QRect &mapa, bool ukladPaneli, QSize sbD);

} // namespace velmo::sledzenie
