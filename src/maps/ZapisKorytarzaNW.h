#pragma once

#include "core/RoboczeGeometria.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The web-map corridor editor as the windows that hand it corridors reach it: a window below it
// in the include order (the route animation, the maps) cannot include it, so the editor installs
// these two routines when the program has it. Left empty, the callers store through the vector
// map's corridor editor instead.
namespace velmo::mapy {

struct ZapisKorytarzaNW
{
    // A new corridor from a route drawn on a page: start, end, intermediate points, the route's
    // points, the indexes where its stages begin, the proposed name. The editor stores it and,
    // when stored, is shown with it; true when it was stored.
    std::function<bool(const velmo::GeoPoint &start, const velmo::GeoPoint &koniec,
                       const std::vector<velmo::GeoPoint> &posrednie,
                       const std::vector<velmo::GeoPoint> &trasa,
                       const std::vector<std::int32_t> &poczatkiEtapow, const QString &nazwa)>
            zapiszNowy;
    // A corridor from a track (millionths of a degree, longitude first) under the name; when
    // stored the editor is closed if it was shown and shown again. True when stored.
    std::function<bool(const std::vector<velmo::MicroPoint> &slad, const QString &nazwa)>
            zapiszZTrasy;
};

// The program's one set (empty until the web editor installs it).
ZapisKorytarzaNW &zapisKorytarzaNW();

} // namespace velmo::mapy
