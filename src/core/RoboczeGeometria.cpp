/*
 * Turns positions between degrees, signed DDMM words and micro-degrees, and builds distances, area
 * tests and route arrows on those forms. Distances are worked out in degrees; polygon tests run on
 * integer micro-degrees with x as longitude and y as latitude, so device positions go through
 * degrees before an area test. The sign of a DDMM pair may sit in either word, and the readers of
 * the pair check both. Most functions keep no state; the arrow drawing shares a picture cache
 * guarded by a mutex.
 */
#include "core/RoboczeGeometria.h"

#include "core/DateTime.h"
#include "core/Numbers.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace Robocze {

using velmo::DevicePosition;
using velmo::GeoPoint;
using velmo::MicroPoint;

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// Slightly above 180/pi (57.29578). Directions are rounded to whole degrees after this factor, so
// another value can move results that lie near a half degree.
constexpr double kDegPerRad = 57.297; // the program's own constant for screen directions

// Needs a value above INT_MIN, whose negation does not fit in an int.
int iabs(int v)
{
    return v < 0 ? -v : v;
}

// The outline of Poland (longitude, latitude in micro-degrees) that tells positions in the
// country from positions abroad.
constexpr std::array<MicroPoint, 42> kObrys1 = {{
        {18878211, 55264327}, {14140430, 53950670}, {14369083, 53256864}, {14033351, 52846379},
        {14554028, 52314401}, {14683579, 51686118}, {14728524, 51499252}, {14979312, 51182163},
        {14828524, 50862387}, {15273021, 50878133}, {16174037, 50616790}, {16188982, 50426155},
        {16693817, 50087088}, {17032358, 50226876}, {16919234, 50422868}, {17854282, 49963760},
        {18067764, 49999499}, {18527523, 49873777}, {18958783, 49401929}, {19189343, 49407464},
        {19449791, 49574894}, {19762720, 49380398}, {19754181, 49203770}, {20082942, 49177136},
        {20430917, 49381800}, {20932598, 49289280}, {21337300, 49430832}, {22880795, 48994901},
        {22759111, 49198163}, {22712915, 49567991}, {23519906, 50222477}, {24001908, 50403794},
        {24153482, 50858605}, {23681681, 51323102}, {23560023, 51738922}, {23662921, 52075289},
        {23227437, 52257364}, {23949004, 52698136}, {23950600, 53122536}, {23473374, 54171011},
        {22791585, 54360129}, {19676883, 54466613},
}};

} // namespace

QByteArray StopnieNaTekstDDMM(double degrees)
{
    if (!std::isfinite(degrees))
        degrees = 0;
    const bool negative = degrees < 0;
    // in 1/10000 minute, cut; the 1e-9 absorbs the noise of values like 52.5083333...
    const double units = std::floor((std::fabs(degrees) + 1e-9) * 600000.0);
    // The cap keeps the cast to 64 bits defined for huge input. For 52.508333333 the total is
    // 31505000: 52 degrees, then 305000 / 10000 = 30 minutes, then 5000, which gives "5230.5000".
    const auto total = static_cast<std::int64_t>(std::min(units, 9.0e15));
    QByteArray r;
    if (negative)
        r.append('-');
    velmo::appendInt(r, total / 600000, 2);
    velmo::appendInt(r, total % 600000 / 10000, 2);
    r.append('.');
    velmo::appendInt(r, total % 10000, 4);
    return r;
}

// Both words start at 0, so an empty text or a part that does not parse leaves 0 there. Without a
// dot the whole text is the DDMM word; after a dot at most four digits are read. "-5230.4073"
// gives -5230 and -4073.
void TekstDDMMNaSlowa(QByteArrayView text, int &ddmm, int &fraction)
{
    ddmm = 0;
    fraction = 0;
    if (text.isEmpty())
        return;
    const bool negative = text.front() == '-';
    const QByteArrayView t = negative ? text.sliced(1) : text;
    const qsizetype dot = t.indexOf('.');
    ddmm = velmo::strToIntDef(dot < 0 ? t : t.first(dot), 0);
    if (dot >= 0)
        fraction = velmo::strToIntDef(
                t.sliced(dot + 1).first(std::min<qsizetype>(4, t.size() - dot - 1)), 0);
    if (negative) {
        ddmm = -iabs(ddmm);
        fraction = -iabs(fraction);
    }
}

void StopnieNaDDMM(double degrees, int &ddmm, int &fraction)
{
    // the words the text form gives (StopnieNaTekstDDMM read by TekstDDMMNaSlowa), worked out
    // without the text: a route of a week converts tens of thousands of positions
    if (!std::isfinite(degrees))
        degrees = 0;
    const bool negative = degrees < 0;
    const double units = std::floor((std::fabs(degrees) + 1e-9) * 600000.0);
    const auto total = static_cast<std::int64_t>(std::min(units, 9.0e15));
    // Degrees move up two decimal places to make room for the minutes: 52 degrees 30 minutes
    // becomes 5230.
    const std::int64_t whole = total / 600000 * 100 + total % 600000 / 10000;
    // the text's whole part does not read as a 32-bit number: 0, as the reader gives
    ddmm = whole > INT32_MAX ? 0 : static_cast<int>(whole);
    fraction = static_cast<int>(total % 10000);
    // Both words take the sign because one of them may be 0: -0.005 degrees is 0.3 minute, so ddmm
    // is 0 and the minus survives in the fraction, -3000.
    if (negative) {
        ddmm = -ddmm;
        fraction = -fraction;
    }
}

QByteArray DDMMNaTekst(int ddmm, int fraction)
{
    QByteArray r;
    // Either word can carry the sign, so (0, -3000) still gets its minus; the digits are then
    // written from absolute values.
    if (ddmm < 0 || fraction < 0)
        r.append('-');
    velmo::appendInt(r, iabs(ddmm));
    r.append('.');
    velmo::appendInt(r, iabs(fraction), 4);
    return r;
}

// Without a leading minus the text and the letter come back unchanged. With one, the minus goes
// even when the letter is neither E nor N, and that letter stays.
QByteArray MinusNaPolkule(QByteArrayView text, char &hemisphere)
{
    if (text.isEmpty() || text.front() != '-')
        return text.toByteArray();
    if (hemisphere == 'E')
        hemisphere = 'W';
    else if (hemisphere == 'N')
        hemisphere = 'S';
    return text.sliced(1).toByteArray();
}

// Works on absolute values and puts the sign back last, so that carries run the same way for both
// signs. 5259 with 12000 gives 60 minutes and 2000 left, which becomes 53 degrees and 0.2 minute,
// about 53.00333.
double DDMMNaStopnie(int ddmm, int fraction)
{
    const bool negative = ddmm < 0 || fraction < 0;
    const int d = iabs(ddmm);
    int f = iabs(fraction);
    int degrees = d / 100;
    int minutes = d % 100 + f / 10000;
    f %= 10000;
    degrees += minutes / 60;
    minutes %= 60;
    const double v = degrees + (minutes + f / 10000.0) / 60.0;
    return negative ? -v : v;
}

int DDMMNa10000(int ddmm, int fraction)
{
    const int d = iabs(ddmm) % 10300;
    const double minutes = d % 100 + iabs(fraction) / 10000.0;
    // Minutes become a share of 10000: for 5230 and 4073, 30.4073 / 60 gives 5068 and the result
    // is 525068. The cap stops minute parts of 60 to 99 at the next whole degree.
    const double part = std::min(std::floor(minutes / 60.0 * 10000.0 + 0.5), 10000.0);
    return d / 100 * 10000 + static_cast<int>(part);
}

int StopnieNa10000(double degrees)
{
    int ddmm = 0, fraction = 0;
    StopnieNaDDMM(degrees, ddmm, fraction);
    return DDMMNa10000(ddmm, fraction);
}

MicroPoint PunktNaMikrostopnie(const GeoPoint &p)
{
    // Longitude goes first here, while GeoPoint lists latitude first. The braces fill fields by
    // position, so the order must follow the target struct.
    return {velmo::roundHalfEvenToInt(p.lon * 1e6), velmo::roundHalfEvenToInt(p.lat * 1e6)};
}

GeoPoint PunktZMikrostopni(const MicroPoint &p)
{
    return {p.y / 1e6, p.x / 1e6};
}

GeoPoint PozycjaNaStopnie(const DevicePosition &p)
{
    return {DDMMNaStopnie(p.latDDMM, p.latFrac), DDMMNaStopnie(p.lonDDMM, p.lonFrac)};
}

// h is the haversine term, and 2 * atan(sqrt(h) / sqrt(1 - h)) turns it into the central angle.
// One degree of latitude comes out at about 111.125 km.
double OdlegloscKm(const GeoPoint &a, const GeoPoint &b)
{
    const double dLat = (b.lat - a.lat) * kRad;
    const double dLon = (b.lon - a.lon) * kRad;
    const double s1 = std::sin(dLat / 2), s2 = std::sin(dLon / 2);
    const double h = s1 * s1 + std::cos(a.lat * kRad) * std::cos(b.lat * kRad) * s2 * s2;
    // Written as a negated range so that NaN, which fails both comparisons, also leaves here. It
    // keeps 1 - h above zero for the division below.
    if (!(h >= 0 && h < 1))
        return 0; // antipodes (or a value that rounding pushed past them), not a number
    const double d = 2 * std::atan(std::sqrt(h) / std::sqrt(1 - h)) * kPromienZiemiKm;
    return std::isfinite(d) ? d : 0;
}

std::int64_t OdlegloscMetry(const DevicePosition &a, const DevicePosition &b)
{
    if (a.lonDDMM == 0 || a.lonFrac == 0 || a.latDDMM == 0 || a.latFrac == 0 || b.lonDDMM == 0
        || b.lonFrac == 0 || b.latDDMM == 0 || b.latFrac == 0)
        return 0;
    return velmo::roundHalfEvenToInt64(OdlegloscKm(PozycjaNaStopnie(a), PozycjaNaStopnie(b))
                                       * 1000);
}

// Measures how many km one degree of longitude spans at this latitude and scales by it, which
// suits short moves. At the equator 50 km is about 0.45 degree. A zero span leaves the longitude
// as it was.
double PrzesunDlugosc(const GeoPoint &p, double km)
{
    const double perDegree = OdlegloscKm(p, {p.lat, p.lon + 1});
    return perDegree > 0 ? p.lon + km / perDegree : p.lon;
}

double PrzesunSzerokosc(const GeoPoint &p, double km)
{
    const double perDegree = OdlegloscKm(p, {p.lat + 1, p.lon});
    return perDegree > 0 ? p.lat + km / perDegree : p.lat;
}

// Tells whether a ray from the point towards larger x meets the edge; PunktWWielokacie counts
// these hits.
bool KrawedzPrzecina(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1,
                     std::int32_t x2, std::int32_t y2)
{
    if (y1 == y2)
        return false;
    // Ordering the ends by y makes the rounded crossing the same whichever way the edge is drawn,
    // so two areas sharing an edge agree on it. The 64-bit values keep the differences from
    // overflowing.
    const bool firstLower = y1 < y2;
    const std::int64_t lx = firstLower ? x1 : x2, ly = firstLower ? y1 : y2;
    const std::int64_t ux = firstLower ? x2 : x1, uy = firstLower ? y2 : y1;
    // The lower end belongs to the edge and the upper one does not, so a vertex between two rising
    // edges is counted once, not twice.
    if (!(ly <= y && y < uy))
        return false;
    if (lx < x && ux < x)
        return false;
    if (lx >= x && ux >= x)
        return true;
    // Interpolates x at this row: for an edge from (0, 0) to (10, 10) and y = 5 the crossing is 5,
    // so x = 5 is hit and x = 6 is not.
    const double t = static_cast<double>(y - ly) / static_cast<double>(uy - ly);
    const std::int64_t crossing
            = lx + velmo::roundHalfEvenToInt64(t * static_cast<double>(ux - lx));
    return crossing >= x;
}

void PrzecieciaWiersza(std::int32_t y, std::span<const MicroPoint> points,
                       std::vector<std::int64_t> &out)
{
    out.clear();
    const size_t n = points.size();
    if (n < 2)
        return;
    for (size_t i = 0; i < n; ++i) {
        const MicroPoint &a = points[i];
        const MicroPoint &b = points[i + 1 < n ? i + 1 : 0];
        if (a.y == b.y)
            continue;
        const bool firstLower = a.y < b.y;
        const std::int64_t lx = firstLower ? a.x : b.x, ly = firstLower ? a.y : b.y;
        const std::int64_t ux = firstLower ? b.x : a.x, uy = firstLower ? b.y : a.y;
        if (!(ly <= y && y < uy))
            continue;
        // the same rounded crossing as KrawedzPrzecina; it lies between lx and ux, so "x <= it"
        // answers that test's two shortcuts as well
        const double t = static_cast<double>(y - ly) / static_cast<double>(uy - ly);
        // For the square (0,0), (10,0), (10,10), (0,10) and y = 5 this collects 10 and 0. One of
        // them is >= 5, so x = 5 is inside; both are >= 0, so x = 0 is outside. Any change to the
        // rounding must be made in KrawedzPrzecina too.
        out.push_back(lx + velmo::roundHalfEvenToInt64(t * static_cast<double>(ux - lx)));
    }
}

bool PunktWWielokacie(std::int32_t x, std::int32_t y, std::span<const MicroPoint> points)
{
    const size_t n = points.size();
    if (n < 2)
        return false;
    // Each crossing flips the answer, so an odd number means inside. The index wraps to 0 after
    // the last point, so the outline need not repeat its first point.
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const MicroPoint &a = points[i];
        const MicroPoint &b = points[i + 1 < n ? i + 1 : 0];
        if (KrawedzPrzecina(x, y, a.x, a.y, b.x, b.y))
            inside = !inside;
    }
    return inside;
}

void ProstokatOtaczajacy(std::span<const MicroPoint> points, MicroPoint &min, MicroPoint &max)
{
    if (points.size() < 2)
        return;
    min = max = points.front();
    for (const MicroPoint &p : points) {
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
    }
}

// The middle of the bounding box, not the centre of mass, so for a concave outline it may fall
// outside. With fewer than 2 points the box stays at its defaults and the result is (0, 0).
MicroPoint SrodekWielokata(std::span<const MicroPoint> points)
{
    MicroPoint min, max;
    ProstokatOtaczajacy(points, min, max);
    auto mid = [](std::int32_t lo, std::int32_t hi) {
        // The difference is taken in 64 bits because it can exceed 32. Halving cuts towards lo: 1
        // and 4 give 2.
        return static_cast<std::int32_t>(lo + (static_cast<std::int64_t>(hi) - lo) / 2);
    };
    return {mid(min.x, max.x), mid(min.y, max.y)};
}

// Compacts in place: kept never passes i, so no unread point is overwritten. Only neighbours are
// compared, so a route A, B, A keeps all three points.
void UsunPowtorzonePunkty(std::vector<GeoPoint> &points)
{
    if (points.empty())
        return;
    size_t kept = 0;
    MicroPoint last = PunktNaMikrostopnie(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        const MicroPoint m = PunktNaMikrostopnie(points[i]);
        if (m == last)
            continue;
        last = m;
        points[++kept] = points[i];
    }
    points.resize(kept + 1);
}

std::span<const MicroPoint> Obrys1()
{
    return kObrys1;
}

bool CzyPunktWObrysie1(const DevicePosition &p)
{
    const MicroPoint m = PunktNaMikrostopnie(PozycjaNaStopnie(p));
    return PunktWWielokacie(m.x, m.y, kObrys1);
}

// t is the angle from the horizontal, 0 to 90, and the signs of dx and dy choose the quadrant. (1,
// 0) gives 90 and (0, 1) gives 180. A vector just left of straight up, such as (-1, -1000), rounds
// to 360, which KierunekCo45 treats like 0.
int KierunekWektora(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return -1;
    const int t = velmo::roundHalfEvenToInt(std::atan2(std::fabs(double(dy)), std::fabs(double(dx)))
                                            * kDegPerRad);
    if (dx >= 0)
        return dy <= 0 ? 90 - t : 90 + t;
    return dy >= 0 ? 270 - t : 270 + t;
}

int KierunekCo45(int degrees)
{
    static constexpr struct
    {
        int from, to, direction;
    } kSectors[] = {{22, 66, 45},    {67, 111, 90},   {112, 156, 135}, {157, 201, 180},
                    {202, 246, 225}, {247, 291, 270}, {292, 338, 315}};
    // The sectors join without gaps for whole degrees. What they leave out, 0 to 21 and 339
    // upwards as well as the -1 of a zero vector, falls through to 0.
    for (const auto &s : kSectors) {
        if (degrees >= s.from && degrees <= s.to)
            return s.direction;
    }
    return 0;
}

QByteArray PlikStrzalkiTrasy(int style, int direction)
{
    QByteArray r("gfx/StrzalkiTrasy/st");
    velmo::appendInt(r, style, 2);
    r.append('_');
    // Snapping the direction limits each style to eight pictures: style 1 with direction 50 names
    // st01_045.png.
    velmo::appendInt(r, KierunekCo45(direction), 3);
    r.append(".png");
    return r;
}

void RysujStrzalkeTrasy(QPainter &painter, const QPoint &at, int style, int direction)
{
    // a route draws hundreds of arrows from a handful of pictures: keep the ones loaded
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    const QString path
            = velmo::programPath(QString::fromLatin1(PlikStrzalkiTrasy(style, direction)));
    QImage image;
    {
        // The lock covers the cache alone, not the loading. Two threads may load the same picture
        // at once, and the later insert just replaces an equal entry. Copying a QImage out shares
        // its pixels.
        QMutexLocker lock(&mutex);
        image = cache.value(path);
    }
    if (image.isNull()) {
        // A failed load is not remembered, so a picture that appears later is picked up by the
        // next call.
        if (!QFile::exists(path) || !image.load(path))
            return;
        QMutexLocker lock(&mutex);
        cache.insert(path, image);
    }
    painter.drawImage(at, image);
}

} // namespace Robocze
