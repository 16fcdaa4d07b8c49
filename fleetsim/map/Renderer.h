#pragma once
// Draws the stand-in's map: tiles in spherical Mercator and vector pictures in a linear frame, in a
// calm road-map style (land, sea, coast, dashed borders, rivers by level, built-up areas, roads by
// class with casings and names, streets at town zooms, Polish labels with halos sized by
// importance). Labels are placed per zoom for the whole region, never per tile, so that
// neighbouring tiles show the same labels and none is cut at a tile's edge.

#include "fleetsim/Roads.h"
#include "fleetsim/map/MapData.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace fleetsim::map {

double worldX(double lon, int zoom);
double worldY(double lat, int zoom);
double lonOfWorldX(double x, int zoom);
double latOfWorldY(double y, int zoom);

// Where a picture's pixels lie. Painter coordinates: a point at x lies in pixel floor(x).
struct View
{
    bool mercator = true;
    int zoom = 0; // tile zoom (Mercator) or the tile zoom whose scale and labels a picture uses
    double x0 = 0, y0 = 0; // Mercator: world pixel of the picture's top-left corner
    double lon0 = 0, lat0 = 0, dLon = 0, dLat = 0; // linear: pixel (0, 0)'s centre, degrees/pixel
    int width = 0, height = 0;
    double minLon = 0, maxLon = 0, minLat = 0, maxLat = 0; // what the picture covers

    QPointF px(double lon, double lat) const;
    double degPerPx() const; // degrees of longitude per pixel
    static View tile(int zoom, int column, int row);
    // A vector picture of a level: pixel ((W-1)/2, (H-1)/2) at the centre, the scale of tile zoom
    // level + 2 in longitude, latitude by the cosine of the centre's latitude.
    static View picture(double lon, double lat, int level, int width, int height);
};

// The colours of the style (tests check a pixel's class by them).
namespace style {
inline const QColor kSea{0xAA, 0xD3, 0xDF};
inline const QColor kLand{0xF2, 0xEF, 0xE9};
inline const QColor kBuiltUp{0xE3, 0xDD, 0xD4};
inline const QColor kMotorway{0xE8, 0x92, 0xA2};
inline const QColor kMotorwayCasing{0xC2, 0x4E, 0x6B};
inline const QColor kExpressway{0xF9, 0xB2, 0x9C};
inline const QColor kExpresswayCasing{0xC8, 0x4E, 0x2F};
inline const QColor kNational{0xFC, 0xD6, 0xA4};
inline const QColor kNationalCasing{0xA0, 0x6B, 0x00};
inline const QColor kStreet{0xFF, 0xFF, 0xFF};
inline const QColor kStreetCasing{0xC8, 0xBF, 0xB2};
// Is the colour one a road or street is painted with (fill or casing)?
bool isRoadColour(QRgb rgb);
} // namespace style

class Renderer
{
public:
    Renderer(std::shared_ptr<const MapData> data, const RoadNetwork &roads);

    QImage tile(int zoom, int column, int row) const;
    QImage picture(double lon, double lat, int level, int width, int height) const;
    void draw(QImage &image, const View &view) const;

    struct Label
    {
        enum Kind { Country, Sea, Town, Place, Shield, Street };
        Kind kind = Town;
        QString text;
        double lon = 0, lat = 0; // the anchor
        QPointF offset;          // of the text's baseline start from the anchor's pixel
        QRectF box;              // world pixels at the label zoom, halo included
        double angle = 0;        // degrees, streets only
        int pixelSize = 11;
        bool bold = false, italic = false, dot = false;
        int roadClass = 0;
    };
    // The labels placed at a zoom whose boxes touch the world-pixel rectangle.
    std::vector<const Label *> labelsIn(int zoom, const QRectF &worldRect) const;

private:
    struct Town
    {
        QString name;
        double lon = 0, lat = 0;
        int weight = 0;
        int fleetTown = -1;
        double radiusKm = 0;
        std::vector<GeoPoint> builtUp;
    };
    struct RoadLine
    {
        int edge = 0;
        RoadClass cls = RoadClass::National;
        double minLon = 0, maxLon = 0, minLat = 0, maxLat = 0;
    };
    struct LabelSet
    {
        std::vector<Label> labels;
        double cell = 512;
        std::map<std::pair<int, int>, std::vector<int>> grid;
    };

    void drawLand(class QPainter &p, const View &v, int band) const;
    void drawLines(QPainter &p, const View &v, int band) const;
    void drawBuiltUp(QPainter &p, const View &v) const;
    void drawRoads(QPainter &p, const View &v) const;
    void drawStreets(QPainter &p, const View &v) const;
    void drawLabels(QPainter &p, const View &v) const;
    const LabelSet &labels(int zoom) const;
    std::unique_ptr<LabelSet> placeLabels(int zoom) const;

    std::shared_ptr<const MapData> m_data;
    const RoadNetwork &m_roads;
    std::vector<Town> m_towns; // fleet towns, then foreign towns
    std::vector<RoadLine> m_roadLines;
    std::vector<int> m_streets; // street edges
    std::vector<int> m_places;  // GeoNames places not standing for one of m_towns
    mutable std::mutex m_labelMutex;
    mutable std::map<int, std::unique_ptr<LabelSet>> m_labelSets;
};

} // namespace fleetsim::map
