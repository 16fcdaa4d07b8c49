#pragma once
// Polish towns the demo fleet drives between (real coordinates), with a rough population weight
// and the district prefix their registration plates start with.

#include <span>

namespace fleetsim {

struct Town
{
    const char *name; // UTF-8
    double lat, lon;  // degrees
    int weight;       // thousands of inhabitants, roughly
    const char *plate;
};

std::span<const Town> towns();
// Great-circle distance between two towns of the table, km (a precomputed table).
double townDistanceKm(int a, int b);
// Radius of a town's zone, km: the simulated town reaches this far from its centre.
double townZoneRadiusKm(int town);
// Great-circle distance between two points, km.
double greatCircleKm(double lat1, double lon1, double lat2, double lon2);

} // namespace fleetsim
