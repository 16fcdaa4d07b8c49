#pragma once

#include "tables/BXML_EcodrivOpcje.h"

#include <array>

// The points of the eco-driving parameters and the weighted total of a vehicle or a driver.
namespace velmo::eco {

inline constexpr int kLiczbaParametrow = 10;
inline constexpr double kBrakDanych = -1000; // a parameter's value without data
inline constexpr int kMinimumDomyslne = 4;

// Points 0..10 of a value against a triple's "% [0]" (p) and "% [10]" (k): clamped to the range
// between them, linear between, rounded halves to even in extended precision. Equal points score
// as the scale 1 to 100, the rule the dialog applies to every profile template.
int PunktyParametru(double x, double p, double k);

// The total score of ten values with their triples: the weighted mean of the points of the values
// that have data (not -1000), -1 when the weights sum to 0 or fewer than `minimum` values had
// data. `punkty` (when given) gets each parameter's points, -1 for one without data.
double OcenaWazona(const std::array<double, kLiczbaParametrow> &wartosci,
                   const std::array<TTrojkaEco, kLiczbaParametrow> &trojki, int minimum,
                   std::array<int, kLiczbaParametrow> *punkty = nullptr);

} // namespace velmo::eco
