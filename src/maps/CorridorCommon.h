#pragma once
// What the corridor editors share: the vector editor, the web map editor and the corridor made
// from addresses fill a corridor's points, store the table and ask the server for a road route
// the same way.

#include "core/RoboczeGeometria.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TPunktTrasy;
struct TRekBXML_Korytarz;
class TOBXML_Korytarze;

namespace korytarze {

std::vector<velmo::MicroPoint> naMikro(const std::vector<velmo::GeoPoint> &l);

// The corridor's start, end, waypoints and route (in microdegrees), and its route's section
// marks when given.
void UstawPunkty(TRekBXML_Korytarz &r, const velmo::GeoPoint &start, const velmo::GeoPoint &koniec,
                 const std::vector<velmo::GeoPoint> &posrednie,
                 const std::vector<velmo::GeoPoint> &trasa,
                 const std::vector<std::int32_t> *odcinki = nullptr);

// The table written without repeated points. A table that was not written is never reported as
// stored: the user is told why when a corridor is too long for its tags, else that the file could
// not be written; false then.
bool ZapiszTabele(TOBXML_Korytarze &tabela);

// The road route from `start` through the waypoints to `koniec`, under the busy cursor, through
// `wyznacz` when given, else the server access; the status (200 when whole) and in `trasa` what
// was calculated, which on a failure may be a part.
int WyznaczTrase(const velmo::GeoPoint &start, const std::vector<velmo::GeoPoint> &posrednie,
                 const velmo::GeoPoint &koniec, bool dokladnie,
                 const std::function<int(std::vector<TPunktTrasy> &, bool)> &wyznacz,
                 std::vector<velmo::GeoPoint> &trasa);

// A route that kept only what the server managed to calculate: the user must know it is partial.
void KomunikatTrasyCzesciowej(int status);

} // namespace korytarze
