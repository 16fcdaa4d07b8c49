#pragma once

#include "core/DateTime.h"
#include "reporting/mainmap/MXGlowneMapa.h"

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QString>

#include <cstdint>
#include <vector>

// What the position balloon of the main map window shows for a track point: the time and main
// readings of the point's first event, its icons and the stop that begins right after it.
struct TTrescDymka
{
    TDateTime Czas = 0; // kept for the click, which selects the grid row of this time
    QString Data;       // lData
    QString Predkosc, Paliwo, RPM, Temp, Napiecie, IlSat;
    QString Postoj, PostCzas; // both empty without a stop
    bool BlokIkon = false;    // the event has an icon block (else the picture is left as it was)
    std::vector<std::int32_t> Ikony; // icon ids up to the first empty entry, at most 16
};

namespace MXGlowne_Dymek {
// The balloon's geometry: the body with the tail on its right edge, pointing up and right.
inline constexpr int kSzerokosc = 295, kWysokosc = 128;
inline constexpr int kSzerokoscOgona = 50, kWysokoscOgona = 25, kPodstawaOgona = 25;
inline constexpr int kSzerokoscOkna = kSzerokosc + kSzerokoscOgona; // 345
inline constexpr int kWysokoscOkna = kWysokosc + kWysokoscOgona;    // 153
// The stop window: a stop counts when it begins less than this many whole minutes later...
inline constexpr int kMinutyPostoju = 5;
// ... and less than this many metres away.
inline constexpr int kMetryPostoju = 1000;

// The window's region (filled by the winding rule).
QPolygon Region();
// The outline painted over it: width and line, in painting order.
struct TLiniaObrysu
{
    int grubosc = 1;
    QLine linia;
};
std::vector<TLiniaObrysu> Obrys();
// The balloon's top-left corner for a cursor: the tail's tip lies at the cursor (no adjustment
// near the screen's edges).
QPoint Polozenie(QPoint kursor);
// The first track point in list order that begins not before the event's time, less than
// `minuty` whole minutes after it, is a stop and whose first event lies less than 1000 m from the
// event; -1 when none.
int NajblizszyPostoj(const TOMXGlowneMapaDane &dane, const TRekZdarzenieStare &zdarzenie,
                     int minuty = kMinutyPostoju);
// The contents for a track point (index of ListaPunktowTrasy).
TTrescDymka Tresc(const TOMXGlowneMapaDane &dane, int punkt);
// The voltage text: integer part, ".", tenths and "V".
QString TekstNapiecia(double v);
} // namespace MXGlowne_Dymek
