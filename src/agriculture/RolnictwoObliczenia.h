#pragma once

#include "core/RoboczeGeometria.h"

#include <cstdint>
#include <vector>

// The figures of the farm edition that need no table: the area of a field outline and minutes
// from seconds.
namespace Qarn_RolnictwoObliczenia {

// The area in square metres of an outline of vertices in microdegrees (x the longitude, y the
// latitude), closed implicitly. Each vertex is projected with the cosine of its own latitude in
// extended precision and the shoelace terms are summed in double; the orientation does not
// matter. No list, or fewer than 3 vertices, gives 0.
double PowierzchniaWielokata(const std::vector<velmo::MicroPoint> *wierzcholki);

// Whole minutes (truncated toward zero) plus the remainder, with the sign of the seconds, in
// sixtieths: -90 gives -1.5.
double SekundyNaMinuty(std::int32_t sekundy);

} // namespace Qarn_RolnictwoObliczenia
