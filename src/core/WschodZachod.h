#pragma once

namespace velmo::WschodZachod {

// Times of one day at one place, in hours of universal time (may lie outside 0..24 far from
// Greenwich). In polar day or night the sun never crosses the horizon: sunrise and sunset are
// NaN then, and noon is still given.
struct Wynik
{
    double zachod = 0;   // sunset
    double poludnie = 0; // solar noon
    double wschod = 0;   // sunrise
};

// b - a * Int(b / a), with truncation toward zero
double Reszta(double b, double a);
double ArcSin(double x);
double ArcCos(double x); // in 0..pi

// Low-precision solar position formula; longitude and latitude in degrees, east and north positive.
Wynik WschodIZachod(int rok, int miesiac, int dzien, double dlugosc, double szerokosc);

} // namespace velmo::WschodZachod
