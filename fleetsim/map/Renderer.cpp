/*
 * Draws the map into images, as Web Mercator tiles or as free pictures with even degree steps,
 * from land data, roads, towns and places. The constructor prepares what does not depend on the
 * view, and a View then turns degrees into pixels for each drawing pass. draw paints in layers:
 * sea, land, built-up areas, water and borders, streets, roads, labels. Labels are placed once per
 * zoom for the whole world and cached under a mutex, so neighbouring tiles agree on names that
 * cross their edge.
 */
#include "fleetsim/map/Renderer.h"

#include "fleetsim/Towns.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace fleetsim::map {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The latitude at which the Mercator world becomes a square: it maps to y = 0 at the top, and its
// negative to the bottom edge.
constexpr double kMaxLat = 85.0511287798;

const QColor kCoast{0x8C, 0xB6, 0xCE};
const QColor kBorder{0x9E, 0x86, 0xA8};
const QColor kRiver{0x9A, 0xC4, 0xDE};
const QColor kTownText{0x33, 0x33, 0x33};
const QColor kPlaceText{0x55, 0x55, 0x55};
const QColor kCountryText{0x8A, 0x76, 0x92};
const QColor kSeaText{0x5D, 0x8A, 0xA8};
const QColor kStreetText{0x60, 0x5A, 0x52};
const QColor kHalo{0xFF, 0xFF, 0xFF};

// The countries' names as the map shows them (the data holds the English ones).
const std::unordered_map<std::string_view, const char *> &polishCountryNames()
{
    // Both English forms of one country are listed where the data may use either, as with Czechia.
    // A country missing here gets no label at all.
    static const std::unordered_map<std::string_view, const char *> t = {
            {"Poland", "POLSKA"},
            {"Germany", "NIEMCY"},
            {"Czechia", "CZECHY"},
            {"Czech Rep.", "CZECHY"},
            {"Slovakia", "SŁOWACJA"},
            {"Ukraine", "UKRAINA"},
            {"Belarus", "BIAŁORUŚ"},
            {"Lithuania", "LITWA"},
            {"Latvia", "ŁOTWA"},
            {"Russia", "ROSJA"},
            {"Denmark", "DANIA"},
            {"Sweden", "SZWECJA"},
            {"Austria", "AUSTRIA"},
            {"Hungary", "WĘGRY"},
            {"Romania", "RUMUNIA"},
            {"Estonia", "ESTONIA"},
            {"Netherlands", "HOLANDIA"},
            {"Belgium", "BELGIA"},
            {"France", "FRANCJA"},
            {"Switzerland", "SZWAJCARIA"},
            {"Italy", "WŁOCHY"},
            {"Slovenia", "SŁOWENIA"},
            {"Croatia", "CHORWACJA"},
            {"Moldova", "MOŁDAWIA"},
            {"Finland", "FINLANDIA"},
            {"Norway", "NORWEGIA"},
            {"Serbia", "SERBIA"},
            {"Luxembourg", "LUKSEMBURG"},
            {"Bosnia and Herz.", "BOŚNIA I HERCEGOWINA"},
            {"United Kingdom", "WIELKA BRYTANIA"},
            {"Bulgaria", "BUŁGARIA"},
    };
    return t;
}

// Sized in pixels, so labels do not depend on the screen's resolution setting. placeLabels and
// drawLabels must ask for the same font, or the reserved boxes would not fit the drawn text.
QFont font(int pixelSize, bool bold, bool italic)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The fonts' measures, shared by the label passes of every zoom (measuring is the costly part).
struct Metrics
{
    // To be held by the caller of the method below for as long as it may add entries; placeLabels
    // holds it for its whole run.
    std::mutex mutex;
    std::map<std::tuple<int, bool, bool>, std::unique_ptr<QFontMetricsF>> fm;
    // Builds the measures of a font at first use. It does not lock by itself.
    const QFontMetricsF &of(int px, bool bold, bool italic)
    {
        auto &m = fm[{px, bold, italic}];
        if (!m)
            m = std::make_unique<QFontMetricsF>(font(px, bold, italic));
        return *m;
    }
};
Metrics &metrics()
{
    static Metrics m;
    return m;
}

// The splitmix64 step: neighbouring inputs give unrelated outputs, the same input gives the same
// one, and unsigned overflow is part of the method.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The data stores millionths of a degree: 52230000 becomes 52.23.
double micro(std::int32_t v)
{
    return v / 1e6;
}

// Masks the alpha byte away, so only red, green and blue are compared.
bool sameColour(QRgb a, const QColor &c)
{
    return (a & 0xFFFFFF) == (c.rgb() & 0xFFFFFF);
}

} // namespace

// Compares exactly, so a pixel blended by antialiasing does not count as road.
bool style::isRoadColour(QRgb rgb)
{
    for (const QColor *c : {&kMotorway, &kMotorwayCasing, &kExpressway, &kExpresswayCasing,
                            &kNational, &kNationalCasing, &kStreet, &kStreetCasing})
        if (sameColour(rgb, *c))
            return true;
    return false;
}

// Pixels from the world's left edge, where the world is 256 * 2^zoom wide: longitude 0 lies at 128
// for zoom 0 and at 256 for zoom 1.
double worldX(double lon, int zoom)
{
    return (lon + 180.0) / 360.0 * 256.0 * std::ldexp(1.0, zoom);
}

// Pixels from the top, growing southwards; the equator lies at 128 for zoom 0. The clamp keeps the
// tangent and the logarithm finite near the poles.
double worldY(double lat, int zoom)
{
    const double l = std::clamp(lat, -kMaxLat, kMaxLat) * kPi / 180;
    return (1 - std::log(std::tan(l) + 1 / std::cos(l)) / kPi) / 2 * 256.0 * std::ldexp(1.0, zoom);
}

double lonOfWorldX(double x, int zoom)
{
    return x / (256.0 * std::ldexp(1.0, zoom)) * 360.0 - 180.0;
}

// The inverse of worldY: y = 0 gives n = pi and so about 85.05 degrees, and the middle of the
// world gives 0.
double latOfWorldY(double y, int zoom)
{
    const double n = kPi - 2 * kPi * y / (256.0 * std::ldexp(1.0, zoom));
    return 180.0 / kPi * std::atan(std::sinh(n));
}

// For a plain picture lon0 and lat0 are the centre of the first pixel, and the added 0.5 puts that
// centre at (0.5, 0.5), as the painter counts. Mercator views measure from the tile's corner and
// need no shift.
QPointF View::px(double lon, double lat) const
{
    if (mercator)
        return {worldX(lon, zoom) - x0, worldY(lat, zoom) - y0};
    return {(lon - lon0) / dLon + 0.5, (lat0 - lat) / dLat + 0.5};
}

// Degrees of longitude a pixel, for both kinds of view. It serves to choose the data's detail and
// to size the margins round the view.
double View::degPerPx() const
{
    return mercator ? 360.0 / (256.0 * std::ldexp(1.0, zoom)) : dLon;
}

// The column and row are not checked here; MapServer tests them before it asks. The top edge is
// the northern one, because world y grows southwards.
View View::tile(int zoom, int column, int row)
{
    View v;
    v.mercator = true;
    v.zoom = zoom;
    v.width = v.height = 256;
    v.x0 = column * 256.0;
    v.y0 = row * 256.0;
    v.minLon = lonOfWorldX(v.x0, zoom);
    v.maxLon = lonOfWorldX(v.x0 + 256, zoom);
    v.maxLat = latOfWorldY(v.y0, zoom);
    v.minLat = latOfWorldY(v.y0 + 256, zoom);
    return v;
}

// A picture with constant degree steps, so that a pixel converts to a position with one
// multiplication. Level 10 is drawn with the widths and labels of zoom 12.
View View::picture(double lon, double lat, int level, int width, int height)
{
    View v;
    v.mercator = false;
    v.zoom = std::clamp(level + 2, 0, 20);
    v.width = width;
    v.height = height;
    v.dLon = 360.0 / (256.0 * std::ldexp(1.0, v.zoom));
    // A degree of longitude shrinks with the cosine of the latitude; scaling the latitude step the
    // same way gives equal distances across and down at the centre. The clamp at 80 degrees keeps
    // the step away from zero.
    v.dLat = v.dLon * std::cos(std::clamp(lat, -80.0, 80.0) * kPi / 180);
    // The asked position falls in the middle of the pixel centres: with a width of 256 the first
    // centre lies 127.5 steps to its left.
    v.lon0 = lon - (width - 1) / 2.0 * v.dLon;
    v.lat0 = lat + (height - 1) / 2.0 * v.dLat;
    // The bounds reach one step beyond the outermost pixel centres, so what touches the edge
    // pixels is not skipped.
    v.minLon = v.lon0 - v.dLon;
    v.maxLon = v.lon0 + width * v.dLon;
    v.maxLat = v.lat0 + v.dLat;
    v.minLat = v.lat0 - height * v.dLat;
    return v;
}

// Prepares the towns with their outlines, the sorted roads, the street list and the places outside
// towns. The towns must come first, because the places are tested against them.
Renderer::Renderer(std::shared_ptr<const MapData> data, const RoadNetwork &roads)
    : m_data(std::move(data))
    , m_roads(roads)
{
    const auto all = towns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Town t;
        t.name = QString::fromUtf8(all[i].name);
        t.lon = all[i].lon;
        t.lat = all[i].lat;
        t.weight = all[i].weight;
        // The index in the towns list; drawStreets matches it with the town number stored in a
        // street.
        t.fleetTown = static_cast<int>(i);
        t.radiusKm = RoadNetwork::townRadiusKm(static_cast<int>(i));
        m_towns.push_back(std::move(t));
    }
    for (const ForeignTown &f : RoadNetwork::foreignTowns()) {
        Town t;
        t.name = QString::fromUtf8(f.name);
        t.lon = f.lon;
        t.lat = f.lat;
        t.weight = f.weight;
        // A weight of 64 gives 2 + 8 / 4 = 4 km.
        t.radiusKm = 2.0 + std::sqrt(static_cast<double>(f.weight)) / 4.0;
        m_towns.push_back(std::move(t));
    }
    // built-up areas: a lobed outline round the centre, the same for every picture
    for (std::size_t i = 0; i < m_towns.size(); ++i) {
        Town &t = m_towns[i];
        // The hash depends only on the town's index, so each tile draws the same outline; a change
        // in the order of the towns would reshape them. Two groups of 16 bits give the phases of
        // the waves.
        const std::uint64_t h = mix(0xB0117ull + i);
        const double p1 = (h & 0xFFFF) / 65536.0 * 2 * kPi,
                     p2 = ((h >> 16) & 0xFFFF) / 65536.0 * 2 * kPi;
        // Needed because a degree of longitude is shorter than one of latitude by this factor;
        // without it the outlines would come out too narrow.
        const double c = std::cos(t.lat * kPi / 180);
        for (int k = 0; k < 36; ++k) {
            const double a = k * 2 * kPi / 36;
            // The two waves move the radius between 1.04 and 1.36 times the town's own.
            // drawBuiltUp relies on this when it skips towns within 1.45 radii.
            const double r
                    = t.radiusKm * (1.2 + 0.1 * std::sin(3 * a + p1) + 0.06 * std::sin(5 * a + p2));
            // 111.2 km make one degree of latitude. The point takes its latitude first.
            t.builtUp.push_back(
                    {t.lat + r / 111.2 * std::sin(a), t.lon + r / (111.2 * c) * std::cos(a)});
        }
    }
    const auto &edges = m_roads.edges();
    for (std::size_t e = 0; e < edges.size(); ++e) {
        // Streets are kept as bare indices; drawStreets filters them by town and by their end
        // points, so they need no box here.
        if (edges[e].cls == RoadClass::Street) {
            m_streets.push_back(static_cast<int>(e));
            continue;
        }
        RoadLine l;
        l.edge = static_cast<int>(e);
        l.cls = edges[e].cls;
        // An inside-out box, so that the first point sets all four sides.
        l.minLon = l.minLat = 1e9;
        l.maxLon = l.maxLat = -1e9;
        for (const GeoPoint &p : edges[e].points) {
            l.minLon = std::min(l.minLon, p.lon);
            l.maxLon = std::max(l.maxLon, p.lon);
            l.minLat = std::min(l.minLat, p.lat);
            l.maxLat = std::max(l.maxLat, p.lat);
        }
        m_roadLines.push_back(l);
    }
    // motorways drawn last, over the rest
    std::stable_sort(m_roadLines.begin(), m_roadLines.end(),
                     [](const RoadLine &a, const RoadLine &b) { return a.cls > b.cls; });
    // GeoNames places: those inside one of our towns are that town
    if (m_data) {
        for (std::size_t i = 0; i < m_data->places.size(); ++i) {
            const MapPlace &p = m_data->places[i];
            // The latitude test is cheap and spares most places the great-circle distance. A place
            // inside a town would put a second name beside the town's own.
            bool inside = false;
            for (const Town &t : m_towns)
                if (std::abs(p.lat - t.lat) < 0.3
                    && greatCircleKm(p.lat, p.lon, t.lat, t.lon) < t.radiusKm * 1.1) {
                    inside = true;
                    break;
                }
            if (!inside)
                m_places.push_back(static_cast<int>(i));
        }
    }
}

QImage Renderer::tile(int zoom, int column, int row) const
{
    QImage img(256, 256, QImage::Format_RGB32);
    draw(img, View::tile(zoom, column, row));
    return img;
}

QImage Renderer::picture(double lon, double lat, int level, int width, int height) const
{
    // At least one pixel each way, because QPainter cannot paint on an image without any.
    QImage img(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    draw(img, View::picture(lon, lat, level, width, height));
    return img;
}

void Renderer::draw(QImage &image, const View &v) const
{
    image.fill(style::kSea);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Takes the last band whose tolerance is at most 0.6 of a pixel, so the simplified outlines do
    // not show. At zoom 8 a pixel is about 0.0055 degrees and the limit about 0.0033. Band 0
    // serves when none fits.
    int band = 0;
    for (int b = 0; b < mapdata::kBands; ++b)
        if (mapdata::kBandTolerance[b] <= 0.6 * v.degPerPx())
            band = b;
    if (m_data)
        drawLand(p, v, band);
    else
        p.fillRect(QRect(0, 0, image.width(), image.height()), style::kLand);
    // rivers run through the towns: built-up areas lie under them
    drawBuiltUp(p, v);
    if (m_data)
        drawLines(p, v, band);
    drawStreets(p, v);
    drawRoads(p, v);
    drawLabels(p, v);
}

// Collects the land of the visible grid cells in one path and fills it once, over the sea already
// painted.
void Renderer::drawLand(QPainter &p, const View &v, int band) const
{
    if (band >= static_cast<int>(m_data->bands.size()))
        return;
    const MapCellBand &b = m_data->bands[static_cast<std::size_t>(band)];
    const double cell = micro(b.grid.cellMicro), ox = micro(b.grid.originLon),
                 oy = micro(b.grid.originLat);
    // The cells that the view touches, cut to the grid. With cells of 1 degree from 10 on, a left
    // edge at 12.4 starts in column 2. A view beside the grid gives an empty range and draws
    // nothing.
    const int c0 = std::max(0, static_cast<int>(std::floor((v.minLon - ox) / cell)));
    const int c1 = std::min(b.grid.cols - 1, static_cast<int>(std::floor((v.maxLon - ox) / cell)));
    const int r0 = std::max(0, static_cast<int>(std::floor((v.minLat - oy) / cell)));
    const int r1 = std::min(b.grid.rows - 1, static_cast<int>(std::floor((v.maxLat - oy) / cell)));
    QPainterPath land;
    // The enlarged cells overlap; under the default odd-even rule the overlaps would turn back
    // into sea.
    land.setFillRule(Qt::WindingFill);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            // Cells are stored row by row. Rows count northwards, so row r + 1 gives the upper
            // edge on the image.
            const std::size_t idx = static_cast<std::size_t>(r * b.grid.cols + c);
            const auto state = static_cast<mapdata::CellState>(b.state[idx]);
            if (state == mapdata::CellState::Land) {
                // a whole cell: a little larger, so that no hairline of sea shows between cells
                const QPointF a = v.px(ox + c * cell, oy + (r + 1) * cell);
                const QPointF z = v.px(ox + (c + 1) * cell, oy + r * cell);
                land.addRect(QRectF(a, z).adjusted(-0.02, -0.02, 0.02, 0.02));
            } else if (state == mapdata::CellState::Partial) {
                // The rings of cell idx run from ringStart[idx] up to but not including
                // ringStart[idx + 1], so the array needs one entry more than there are cells.
                for (std::uint32_t k = b.ringStart[idx]; k < b.ringStart[idx + 1]; ++k) {
                    const mapdata::Ring &ring = b.rings[k];
                    QPolygonF poly;
                    poly.reserve(static_cast<int>(ring.count));
                    for (std::uint32_t i = 0; i < ring.count; ++i) {
                        const MicroPoint &pt = m_data->points[ring.first + i];
                        poly << v.px(micro(pt.lon), micro(pt.lat));
                    }
                    land.addPolygon(poly);
                    land.closeSubpath();
                }
            }
        }
    p.fillPath(land, style::kLand);
}

void Renderer::drawLines(QPainter &p, const View &v, int band) const
{
    const int z = v.zoom;
    // The highest river level still drawn: at zoom 6 it is 2, so levels 1 and 2 show and smaller
    // rivers wait for a closer view.
    const int riverLevel = z <= 5 ? 1 : z <= 7 ? 2 : z <= 9 ? 3 : 4;
    // The lines' boxes are in millionths of a degree; converting the view once spares converting
    // each line.
    const double mLon0 = v.minLon * 1e6, mLon1 = v.maxLon * 1e6, mLat0 = v.minLat * 1e6,
                 mLat1 = v.maxLat * 1e6;
    auto path = [&](const mapdata::Line &l) {
        QPolygonF poly;
        poly.reserve(static_cast<int>(l.count));
        for (std::uint32_t i = 0; i < l.count; ++i) {
            const MicroPoint &pt = m_data->points[l.first + i];
            poly << v.px(micro(pt.lon), micro(pt.lat));
        }
        return poly;
    };
    // The band must match, not just the box, because the same river or coast would otherwise be
    // drawn again at another detail.
    auto visible = [&](const mapdata::Line &l) {
        return l.band == band && l.maxLon >= mLon0 && l.minLon <= mLon1 && l.maxLat >= mLat0
               && l.minLat <= mLat1;
    };
    // rivers, the largest widest
    for (const mapdata::Line &l : m_data->lines) {
        if (l.kind != mapdata::LineKind::River || l.level > riverLevel || !visible(l))
            continue;
        // Both zoom factors apply from zoom 12 on: a river of level 1 is then 1.4 * 1.6 * 1.6,
        // about 3.6 pixels wide.
        const double w = (l.level <= 1   ? 1.4
                          : l.level == 2 ? 1.0
                                         : 0.7)
                         * (z >= 9 ? 1.6 : 1.0) * (z >= 12 ? 1.6 : 1.0);
        p.setPen(QPen(kRiver, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(path(l));
    }
    p.setPen(QPen(kCoast, z >= 9 ? 1.2 : 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const mapdata::Line &l : m_data->lines)
        if (l.kind == mapdata::LineKind::Coast && visible(l))
            p.drawPolyline(path(l));
    // borders: a soft band under a dashed line
    for (const mapdata::Line &l : m_data->lines) {
        if (l.kind != mapdata::LineKind::Border || !visible(l))
            continue;
        // Converted once and used for both strokes.
        const QPolygonF poly = path(l);
        if (z >= 6) {
            QColor soft = kBorder;
            soft.setAlpha(60);
            p.setPen(QPen(soft, z >= 9 ? 6 : 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(poly);
        }
        QPen pen(kBorder, z >= 9 ? 1.4 : 1.0, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        // Dash lengths count in pen widths: at 1.4 pixels a dash is 7 and a gap 4.2 pixels long.
        pen.setDashPattern({5, 3});
        // the dashes run on across tiles: their pattern starts at the world's origin
        pen.setDashOffset(0);
        p.setPen(pen);
        p.drawPolyline(poly);
    }
}

void Renderer::drawBuiltUp(QPainter &p, const View &v) const
{
    // On smaller scales the dots of the labels stand for the towns.
    if (v.zoom < 7)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(style::kBuiltUp);
    for (const Town &t : m_towns) {
        // The reach in degrees of longitude, a little over the widest lobe of 1.36 radii. It also
        // serves for latitude, where it is more than enough.
        const double rDeg = t.radiusKm * 1.45 / 111.2 / std::cos(t.lat * kPi / 180);
        if (t.lon + rDeg < v.minLon || t.lon - rDeg > v.maxLon || t.lat + rDeg < v.minLat
            || t.lat - rDeg > v.maxLat)
            continue;
        QPolygonF poly;
        for (const GeoPoint &g : t.builtUp)
            poly << v.px(g.lon, g.lat);
        p.drawPolygon(poly);
    }
    // Left set, the brush would fill closed shapes that later passes mean only to outline.
    p.setBrush(Qt::NoBrush);
}

namespace {

// Converts a road to pixels and thins it. The distance is taken from the last point kept, so short
// steps add up: points 0.4 pixels apart along an axis keep every third. The first and last point
// stay, so roads still meet at their ends.
QPolygonF edgePolygon(const RoadEdge &e, const View &v)
{
    QPolygonF poly;
    poly.reserve(static_cast<int>(e.points.size()));
    QPointF last;
    for (std::size_t i = 0; i < e.points.size(); ++i) {
        const QPointF q = v.px(e.points[i].lon, e.points[i].lat);
        // points closer than a pixel add nothing but work
        if (i > 0 && i + 1 < e.points.size()
            && std::abs(q.x() - last.x()) + std::abs(q.y() - last.y()) < 1.0)
            continue;
        poly << q;
        last = q;
    }
    return poly;
}

// Widths of a road's fill (casing: +2 px) by class and zoom.
double roadWidth(RoadClass c, int z)
{
    // The class scales the width that the zoom gives: a national road at zoom 10 is 0.7 * 3.6 =
    // 2.52 pixels.
    const double base = c == RoadClass::Motorway ? 1.0 : c == RoadClass::Expressway ? 0.9 : 0.7;
    const double byZoom = z <= 5    ? 1.3
                          : z <= 7  ? 2.0
                          : z <= 9  ? 2.8
                          : z <= 11 ? 3.6
                          : z <= 13 ? 5.0
                                    : 7.0;
    return base * byZoom;
}

// National roads appear at zoom 6, the two larger classes at zoom 4; below that the map shows no
// roads.
int roadMinZoom(RoadClass c)
{
    return c == RoadClass::National ? 6 : 4;
}

} // namespace

void Renderer::drawRoads(QPainter &p, const View &v) const
{
    const int z = v.zoom;
    // A stroke is wider than its line, so a road just outside the view can still reach into it.
    // Without the margin it would be cut off at a tile's edge.
    const double marginDeg = 0.02 + 8 * v.degPerPx();
    // The converted lines are kept for two passes. All casings are drawn before the first fill, so
    // the casing of one road does not cut across another where they meet.
    std::vector<std::pair<const RoadLine *, QPolygonF>> lines;
    for (const RoadLine &l : m_roadLines) {
        if (z < roadMinZoom(l.cls) || l.maxLon < v.minLon - marginDeg
            || l.minLon > v.maxLon + marginDeg || l.maxLat < v.minLat - marginDeg
            || l.minLat > v.maxLat + marginDeg)
            continue;
        lines.push_back({&l, edgePolygon(m_roads.edges()[static_cast<std::size_t>(l.edge)], v)});
    }
    auto colours = [](RoadClass c) {
        switch (c) {
        case RoadClass::Motorway:
            return std::make_pair(style::kMotorway, style::kMotorwayCasing);
        case RoadClass::Expressway:
            return std::make_pair(style::kExpressway, style::kExpresswayCasing);
        default:
            return std::make_pair(style::kNational, style::kNationalCasing);
        }
    };
    // Below zoom 7 the lines are too thin for an edge, and the main roads take their casing's
    // colour instead.
    const bool casings = z >= 7;
    // a casing of a pixel and a half each side, so that its own colour survives antialiasing
    // and the palette of a busy tile
    if (casings)
        for (const auto &[l, poly] : lines) {
            p.setPen(QPen(colours(l->cls).second, roadWidth(l->cls, z) + 3, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(poly);
        }
    for (const auto &[l, poly] : lines) {
        // small scales: main roads in their strong colour, national roads as quiet thin lines
        QColor c = casings ? colours(l->cls).first : colours(l->cls).second;
        double w = roadWidth(l->cls, z);
        // Both colour and width are replaced, so national roads stay behind the main ones on small
        // scales.
        if (!casings && l->cls == RoadClass::National) {
            c = QColor(0xD6, 0xB0, 0x6E);
            w = 0.8;
        }
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(poly);
    }
}

// Gathers the visible streets of all towns in view and then strokes them together, first the
// casings and then the fills, so that crossings stay open.
void Renderer::drawStreets(QPainter &p, const View &v) const
{
    const int z = v.zoom;
    if (z < 12)
        return;
    const double w = z <= 12 ? 0.9 : z == 13 ? 2.2 : z == 14 ? 4.0 : z == 15 ? 6.5 : 10.0;
    const double margin = 0.002 + 8 * v.degPerPx();
    std::vector<QLineF> segs;
    for (const Town &t : m_towns) {
        // Streets are looked up by the number of a fleet town; a town with a negative one has none
        // to match.
        if (t.fleetTown < 0)
            continue;
        // Skipping a town here spares the walk over the whole street list, which is made once for
        // each town in view.
        const double rDeg = t.radiusKm * 1.2 / 111.2 / std::cos(t.lat * kPi / 180);
        if (t.lon + rDeg < v.minLon || t.lon - rDeg > v.maxLon || t.lat + rDeg < v.minLat
            || t.lat - rDeg > v.maxLat)
            continue;
        for (int e : m_streets) {
            const RoadEdge &ed = m_roads.edges()[static_cast<std::size_t>(e)];
            if (ed.town != t.fleetTown)
                continue;
            // A street is drawn as one straight segment from its first to its last point, so it
            // must hold at least one.
            const GeoPoint &a = ed.points.front(), &b = ed.points.back();
            if (std::max(a.lon, b.lon) < v.minLon - margin
                || std::min(a.lon, b.lon) > v.maxLon + margin
                || std::max(a.lat, b.lat) < v.minLat - margin
                || std::min(a.lat, b.lat) > v.maxLat + margin)
                continue;
            segs.push_back(QLineF(v.px(a.lon, a.lat), v.px(b.lon, b.lat)));
        }
    }
    // at the town's overview the streets are a quiet texture without casings
    if (z >= 13) {
        // At zoom 14 a street of 4 pixels gets a casing 6 pixels wide, which shows as one pixel on
        // each side.
        p.setPen(QPen(style::kStreetCasing, w + (z >= 14 ? 2 : 1.5), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawLines(segs.data(), static_cast<int>(segs.size()));
    }
    p.setPen(QPen(style::kStreet, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLines(segs.data(), static_cast<int>(segs.size()));
}

// Places the labels of a zoom at the first request and keeps them. The lock is held during the
// placing, so other threads wait instead of repeating it. A filled slot is not replaced, so the
// reference stays valid after the lock is gone.
const Renderer::LabelSet &Renderer::labels(int zoom) const
{
    std::lock_guard lock(m_labelMutex);
    auto &slot = m_labelSets[zoom];
    if (!slot)
        slot = placeLabels(zoom);
    return *slot;
}

// Builds the candidates for the whole world in world pixels, most important first, then keeps
// those that find room. Doing this tile by tile would let one tile show a name that its neighbour
// drops.
std::unique_ptr<Renderer::LabelSet> Renderer::placeLabels(int z) const
{
    auto set = std::make_unique<LabelSet>();
    // Side of the search grid's cells in world pixels; the grid limits the overlap test to labels
    // nearby.
    set->cell = 512;
    // Taken while labels already holds m_labelMutex. Code that needs both must take them in this
    // order to avoid a deadlock.
    std::lock_guard mlock(metrics().mutex);
    // candidates in order of priority; each is kept when its box meets none kept before
    std::vector<Label> cand;
    // Measures a label and sets two things: the offset from its anchor to the start of the
    // baseline, used for drawing, and the box in world pixels, used for the overlap test.
    auto add = [&](Label l) {
        const QFontMetricsF &fm = metrics().of(l.pixelSize, l.bold, l.italic);
        const double w = fm.horizontalAdvance(l.text), a = fm.ascent(), d = fm.descent();
        const double wx = worldX(l.lon, z), wy = worldY(l.lat, z);
        if (l.kind == Label::Street) {
            // a rotated name: its box is the rotated text's bounding box
            QRectF r(-w / 2 - 2, -a / 2 - 2, w + 4, a + d + 4);
            // The rectangle is turned round the anchor first and moved to its world position
            // after; the other order would swing it round the world's origin.
            QTransform t;
            t.rotate(l.angle);
            const QRectF b = t.mapRect(r);
            l.offset = QPointF(-w / 2, a / 2 - d / 2);
            l.box = b.translated(wx, wy);
        } else if (l.dot) {
            l.offset = QPointF(5, a / 2 - d / 2);
            // The text starts 5 pixels right of the anchor. The box starts 4 pixels left of it, to
            // cover the dot as well, and ends 3 pixels past the text.
            l.box = QRectF(wx - 4, wy - a / 2 - 3, w + 12, a + d + 6);
        } else {
            // Centres the text on its anchor. With ascent 12 and descent 3 the baseline lies 4.5
            // below, so the text reaches from -7.5 to 7.5.
            l.offset = QPointF(-w / 2, a / 2 - d / 2);
            l.box = QRectF(wx - w / 2 - 3, wy - a / 2 - 3, w + 6, a + d + 6);
        }
        cand.push_back(std::move(l));
    };
    // countries and the sea
    if (z <= 7 && m_data)
        for (const MapCountry &c : m_data->countries) {
            auto it = polishCountryNames().find(c.name);
            if (it == polishCountryNames().end())
                continue;
            Label l;
            l.kind = Label::Country;
            l.text = QString::fromUtf8(it->second);
            l.lon = c.labelLon;
            l.lat = c.labelLat;
            // A fixed position takes the place of the one in the data.
            if (c.name == std::string_view("Poland")) {
                l.lon = 19.3;
                l.lat = 52.55;
            }
            l.pixelSize = z <= 5 ? 12 : 14;
            l.bold = true;
            add(std::move(l));
        }
    // Needs no map data, so the name appears even when the land is plain.
    if (z >= 4 && z <= 9) {
        Label l;
        l.kind = Label::Sea;
        l.text = QStringLiteral("Morze Bałtyckie");
        l.lon = 17.6;
        l.lat = 55.25;
        l.pixelSize = 12;
        l.italic = true;
        add(std::move(l));
    }
    // towns by weight
    std::vector<int> order(m_towns.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Sorts indices and leaves m_towns as it is. The stable sort keeps towns of equal weight in
    // list order, so the same names win each time.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m_towns[a].weight > m_towns[b].weight; });
    // The smaller the scale, the heavier a town must be: at zoom 6 only weights from 70 on are
    // named, and from zoom 8 on there is no limit.
    const int minWeight = z <= 4 ? 350 : z == 5 ? 150 : z == 6 ? 70 : z == 7 ? 30 : 0;
    for (int i : order) {
        const Town &t = m_towns[static_cast<std::size_t>(i)];
        if (t.weight < minWeight)
            continue;
        Label l;
        l.kind = Label::Town;
        l.text = t.name;
        l.lon = t.lon;
        l.lat = t.lat;
        // A step of 0 to 3 by weight that enlarges the name, and counts twice from zoom 11. Weight
        // 200 gives 2: 11 + 2 = 13 pixels at zoom 8, and 13 + 2 + 2 = 17 at zoom 11.
        const int big = t.weight >= 500 ? 3 : t.weight >= 150 ? 2 : t.weight >= 60 ? 1 : 0;
        l.pixelSize = (z <= 6 ? 10 : z <= 9 ? 11 : 13) + big + (z >= 11 ? big : 0);
        l.bold = big >= 1 || z >= 11;
        l.dot = z <= 9;
        add(std::move(l));
    }
    // road numbers: one per edge, more on long ones
    for (const RoadLine &rl : m_roadLines) {
        if (z < (rl.cls == RoadClass::National ? 9 : 6))
            continue;
        const RoadEdge &e = m_roads.edges()[static_cast<std::size_t>(rl.edge)];
        // The edge's length on the map. 156543 is the metres a pixel at the equator for zoom 0,
        // scaled to latitude 52. At zoom 9 a pixel is about 188 m, so 200 km make about 1063
        // pixels and get two numbers. Below 80 pixels an edge gets none.
        const double pxLen
                = e.length() / (156543.0 * std::cos(52 * kPi / 180) / std::ldexp(1.0, z));
        const int n = std::max(1, static_cast<int>(pxLen / 500));
        if (pxLen < 80)
            continue;
        for (int k = 0; k < n; ++k) {
            // Spreads the numbers evenly: one sits in the middle, two at a quarter and three
            // quarters of the length.
            const GeoPoint at = e.at((k + 0.5) / n * e.length());
            Label l;
            l.kind = Label::Shield;
            l.text = QString::fromUtf8(e.name.c_str());
            l.lon = at.lon;
            l.lat = at.lat;
            l.pixelSize = 10;
            l.bold = true;
            // Kept as a plain number; drawLabels compares it with 0, 1 and 2 to pick the plate's
            // colours.
            l.roadClass = static_cast<int>(rl.cls);
            add(std::move(l));
        }
    }
    // other places of the data
    if (z >= 9 && m_data)
        for (int i : m_places) {
            const MapPlace &pl = m_data->places[static_cast<std::size_t>(i)];
            // The length of 2 is given because the code is read as two characters, not as a
            // terminated string. Places outside Poland wait for zoom 11.
            if (z < 11 && std::string_view(pl.country, 2) != "PL")
                continue;
            Label l;
            l.kind = Label::Place;
            l.text = QString::fromUtf8(pl.name.data(), static_cast<int>(pl.name.size()));
            l.lon = pl.lon;
            l.lat = pl.lat;
            l.pixelSize = z >= 12 ? 11 : 10;
            l.dot = z <= 12;
            add(std::move(l));
        }
    // street names at town zooms
    if (z >= 15)
        for (int ei : m_streets) {
            const RoadEdge &e = m_roads.edges()[static_cast<std::size_t>(ei)];
            const GeoPoint &a = e.points.front(), &b = e.points.back();
            const double dx = worldX(b.lon, z) - worldX(a.lon, z),
                         dy = worldY(b.lat, z) - worldY(a.lat, z);
            // World y grows downwards, as the painter's does, so the angle can be used for
            // rotating unchanged. The two steps after it keep names from standing on their heads:
            // 135 degrees becomes -45.
            double ang = std::atan2(dy, dx) * 180 / kPi;
            if (ang > 90)
                ang -= 180;
            if (ang < -90)
                ang += 180;
            const QFontMetricsF &fm = metrics().of(10, false, false);
            const QString text = QString::fromUtf8(e.name.c_str());
            // A name must fit along its street with 16 pixels to spare, otherwise the street stays
            // unnamed at this zoom.
            if (fm.horizontalAdvance(text) + 16 > std::hypot(dx, dy))
                continue;
            Label l;
            l.kind = Label::Street;
            l.text = text;
            l.lon = (a.lon + b.lon) / 2;
            l.lat = (a.lat + b.lat) / 2;
            l.angle = ang;
            l.pixelSize = 10;
            add(std::move(l));
        }
    // the greedy pass
    auto cellsOf = [&](const QRectF &r, auto f) {
        // floor, not a plain cast, so that negative coordinates land in the right cell. A box from
        // 500 to 530 covers columns 0 and 1.
        const int c0 = static_cast<int>(std::floor(r.left() / set->cell)),
                  c1 = static_cast<int>(std::floor(r.right() / set->cell));
        const int r0 = static_cast<int>(std::floor(r.top() / set->cell)),
                  r1 = static_cast<int>(std::floor(r.bottom() / set->cell));
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                f(std::make_pair(x, y));
    };
    // A candidate is dropped when its box meets one already kept, so the order in which they were
    // added decides: countries and the sea, towns by weight, road numbers, places, streets.
    for (Label &l : cand) {
        bool free = true;
        cellsOf(l.box, [&](const std::pair<int, int> &c) {
            if (!free)
                return;
            auto it = set->grid.find(c);
            if (it == set->grid.end())
                return;
            for (int k : it->second)
                if (set->labels[static_cast<std::size_t>(k)].box.intersects(l.box)) {
                    free = false;
                    return;
                }
        });
        if (!free)
            continue;
        // The id is the label's coming index in the list, so it must be read before the push. The
        // label is entered in each cell that its box touches, so a later overlap is found from
        // either side.
        const int id = static_cast<int>(set->labels.size());
        cellsOf(l.box, [&](const std::pair<int, int> &c) { set->grid[c].push_back(id); });
        set->labels.push_back(std::move(l));
    }
    return set;
}

// Finds the labels whose box meets the rectangle, given in world pixels. The pointers lead into
// the cached set, which is not changed once placed.
std::vector<const Renderer::Label *> Renderer::labelsIn(int zoom, const QRectF &r) const
{
    const LabelSet &set = labels(zoom);
    std::vector<int> ids;
    const int c0 = static_cast<int>(std::floor(r.left() / set.cell)),
              c1 = static_cast<int>(std::floor(r.right() / set.cell));
    const int r0 = static_cast<int>(std::floor(r.top() / set.cell)),
              r1 = static_cast<int>(std::floor(r.bottom() / set.cell));
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) {
            auto it = set.grid.find({x, y});
            if (it != set.grid.end())
                ids.insert(ids.end(), it->second.begin(), it->second.end());
        }
    // A label that spans cells is found more than once. Sorting lets unique drop the repeats, and
    // it also restores the order of priority for drawing.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<const Label *> out;
    for (int id : ids)
        if (set.labels[static_cast<std::size_t>(id)].box.intersects(r))
            out.push_back(&set.labels[static_cast<std::size_t>(id)]);
    return out;
}

void Renderer::drawLabels(QPainter &p, const View &v) const
{
    const int z = v.zoom;
    // Labels are stored in world pixels, so the view is expressed in them for the search, even for
    // a picture that is not Mercator. The anchor is then drawn through v.px, which suits either
    // kind.
    QRectF world;
    if (v.mercator) {
        world = QRectF(v.x0, v.y0, v.width, v.height);
    } else {
        world = QRectF(QPointF(worldX(v.minLon, z), worldY(v.maxLat, z)),
                       QPointF(worldX(v.maxLon, z), worldY(v.minLat, z)));
    }
    const auto labels = labelsIn(z, world.adjusted(-2, -2, 2, 2));
    for (const Label *l : labels) {
        const QPointF at = v.px(l->lon, l->lat);
        const QFont f = font(l->pixelSize, l->bold, l->italic);
        if (l->kind == Label::Shield) {
            // Measured with an object of its own, so drawing does not wait for the mutex of the
            // shared measures.
            const QFontMetricsF fm(f);
            const double w = fm.horizontalAdvance(l->text);
            // The same padding round the text as in placeLabels sideways, and less in height, so
            // the plate stays inside its reserved box.
            const QRectF r(at.x() - w / 2 - 3, at.y() - fm.ascent() / 2 - 2, w + 6,
                           fm.ascent() + 4);
            const QColor fill = l->roadClass == 0   ? style::kMotorwayCasing
                                : l->roadClass == 1 ? style::kExpresswayCasing
                                                    : QColor(0xFF, 0xFF, 0xFF);
            p.setPen(
                    QPen(l->roadClass == 2 ? style::kNationalCasing : QColor(0xFF, 0xFF, 0xFF), 1));
            p.setBrush(fill);
            p.drawRoundedRect(r, 2, 2);
            p.setBrush(Qt::NoBrush);
            p.setFont(f);
            p.setPen(l->roadClass == 2 ? QColor(0x33, 0x33, 0x33) : QColor(0xFF, 0xFF, 0xFF));
            p.drawText(QPointF(at.x() - w / 2, at.y() + fm.ascent() / 2 - 1), l->text);
            continue;
        }
        QColor colour = kTownText;
        switch (l->kind) {
        case Label::Country:
            colour = kCountryText;
            break;
        case Label::Sea:
            colour = kSeaText;
            break;
        case Label::Place:
            colour = kPlaceText;
            break;
        case Label::Street:
            colour = kStreetText;
            break;
        default:
            break;
        }
        // The painter is moved to the anchor, and turned for street names; restore takes both
        // back, since the next label starts from image coordinates.
        p.save();
        p.translate(at);
        if (l->kind == Label::Street)
            p.rotate(l->angle);
        if (l->dot) {
            p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1));
            p.setBrush(l->kind == Label::Town ? QColor(0x44, 0x44, 0x44)
                                              : QColor(0x77, 0x77, 0x77));
            const double r = l->kind == Label::Town ? 3.0 : 2.2;
            p.drawEllipse(QPointF(0, 0), r, r);
            p.setBrush(Qt::NoBrush);
        }
        // Text as a path can be both stroked and filled. The halo goes first and the fill over it,
        // so half of the 3.2 pixel pen, 1.6, stays visible round the letters.
        QPainterPath text;
        text.addText(l->offset, f, l->text);
        // The sea's name is left without a halo.
        if (l->kind != Label::Sea) {
            p.strokePath(text, QPen(kHalo, l->kind == Label::Country ? 3 : 3.2, Qt::SolidLine,
                                    Qt::RoundCap, Qt::RoundJoin));
        }
        p.fillPath(text, colour);
        p.restore();
    }
}

} // namespace fleetsim::map
