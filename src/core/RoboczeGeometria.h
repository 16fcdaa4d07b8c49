#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>

#include <cstdint>
#include <span>
#include <vector>

class QPainter;

namespace velmo {

// A position in degrees (negative west and south). Named fields, so that latitude and longitude
// cannot change places on the way into a distance.
struct GeoPoint
{
    double lat = 0;
    double lon = 0;
    friend bool operator==(const GeoPoint &, const GeoPoint &) = default;
};

// A position in millionths of a degree: x the longitude, y the latitude (the outlines of areas
// and corridors).
struct MicroPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const MicroPoint &, const MicroPoint &) = default;
};

// A position as the devices report it: for each coordinate a DDMM word (degrees * 100 + whole
// minutes) and a fraction word (1/10000 minute), both signed 16-bit and both negative west or
// south.
struct DevicePosition
{
    int lonDDMM = 0;
    int lonFrac = 0;
    int latDDMM = 0;
    int latFrac = 0;
};

} // namespace velmo

// Conversions between degrees, device words and micro-degrees; distances; the point-in-polygon
// test of areas; screen directions of route arrows; the built-in outline of Poland.
namespace Robocze {

constexpr double kPromienZiemiKm = 6367.0;

// Degrees and device words ----------------------------------------------------------------------

// "5230.4073": degrees (two digits at least), minutes (two), "." and four decimals of the
// minutes, cut (not rounded); "-" in front for a negative value.
QByteArray StopnieNaTekstDDMM(double degrees);
// A DDMM text to the two words; a leading "-" makes both negative.
void TekstDDMMNaSlowa(QByteArrayView text, int &ddmm, int &fraction);
void StopnieNaDDMM(double degrees, int &ddmm, int &fraction);
QByteArray DDMMNaTekst(int ddmm, int fraction);
// Drops a leading "-" and turns the hemisphere letter E into W or N into S.
QByteArray MinusNaPolkule(QByteArrayView text, char &hemisphere);
// A fraction of 10000 or more carries into the minutes and 60 minutes into the degrees.
double DDMMNaStopnie(int ddmm, int fraction);
// 1/10000 degree without sign; the DDMM word taken modulo 10300, the minutes rounded half up.
int DDMMNa10000(int ddmm, int fraction);
int StopnieNa10000(double degrees);
velmo::MicroPoint PunktNaMikrostopnie(const velmo::GeoPoint &p);
velmo::GeoPoint PunktZMikrostopni(const velmo::MicroPoint &p);
velmo::GeoPoint PozycjaNaStopnie(const velmo::DevicePosition &p); // both coordinates

// Distances and moves ---------------------------------------------------------------------------

// Great-circle distance in km (haversine, radius 6367 km); 0 for antipodes and on any error.
double OdlegloscKm(const velmo::GeoPoint &a, const velmo::GeoPoint &b);
// Whole metres between two device positions; 0 when any of the eight words is 0 (unknown).
std::int64_t OdlegloscMetry(const velmo::DevicePosition &a, const velmo::DevicePosition &b);
// The longitude moved east (west when negative) and the latitude moved north by km.
double PrzesunDlugosc(const velmo::GeoPoint &p, double km);
double PrzesunSzerokosc(const velmo::GeoPoint &p, double km);

// Polygons of integer points --------------------------------------------------------------------

// Even-odd rule with the closing edge; false for fewer than 2 points. On the boundary of a square
// the sides of larger x and of smaller y count as inside.
bool PunktWWielokacie(std::int32_t x, std::int32_t y, std::span<const velmo::MicroPoint> points);
bool KrawedzPrzecina(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1,
                     std::int32_t x2, std::int32_t y2);
// The crossings of row y with the polygon's edges (closing edge included), exactly as the even-odd
// test counts them: PunktWWielokacie(x, y) holds when an odd number of them is >= x. Fills a whole
// row in one pass over the edges instead of one pass per point. Unsorted; none for fewer than 2
// points.
void PrzecieciaWiersza(std::int32_t y, std::span<const velmo::MicroPoint> points,
                       std::vector<std::int64_t> &out);
// Smallest and largest x and y; min and max untouched for fewer than 2 points.
void ProstokatOtaczajacy(std::span<const velmo::MicroPoint> points, velmo::MicroPoint &min,
                         velmo::MicroPoint &max);
velmo::MicroPoint SrodekWielokata(std::span<const velmo::MicroPoint> points);
// Removes every point equal in micro-degrees to the last point kept before it.
void UsunPowtorzonePunkty(std::vector<velmo::GeoPoint> &points);
// Whether a device position lies inside the built-in outline of Poland.
bool CzyPunktWObrysie1(const velmo::DevicePosition &p);
// The 42 points of that outline.
std::span<const velmo::MicroPoint> Obrys1();

// Screen directions and route arrows ------------------------------------------------------------

// Direction of a screen vector (y down) in whole degrees: 0 up, 90 right; -1 for (0, 0).
int KierunekWektora(int dx, int dy);
int KierunekCo45(int degrees); // to the nearest of 0, 45, ..., 315
// "gfx/StrzalkiTrasy/st01_045.png", relative to the program folder.
QByteArray PlikStrzalkiTrasy(int style, int direction);
// Draws that picture with its top-left corner at the point; nothing when the file is missing.
void RysujStrzalkeTrasy(QPainter &painter, const QPoint &at, int style, int direction);

} // namespace Robocze
