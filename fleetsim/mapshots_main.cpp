// Pictures of the map server stand-in for the shots folder: Poland at level 4, the busiest fleet
// town at level 11 (both as the vector pictures MapByPoint answers) and a view stitched from the
// GIF tiles GetTiledMC2ALL gives, as a map window shows them.
#include "fleetsim/MapService.h"
#include "fleetsim/Towns.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

QImage gif(const std::string &b)
{
    // The length is passed explicitly because GIF data can contain zero bytes, which would end a
    // plain C string early. Data that can't be decoded gives a null image.
    return QImage::fromData(QByteArray(b.data(), static_cast<qsizetype>(b.size())), "GIF");
}

QImage picture(fleetsim::MapService &m, double lon, double lat, int level, int w, int h)
{
    const std::string q
            = "<QUERY TYPE=\"MapByPoint\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\"  "
              "MIME_TYPE=\"image/gif\" ANTIALIASING=\"Yes\">\r\n\t<MID_POINT>\r\n\t\t<LON>"
              + std::to_string(lon) + "</LON>\r\n\t\t<LAT>" + std::to_string(lat)
              + "</LAT>\r\n\t</MID_POINT>\r\n\t<ZOOM>" + std::to_string(level)
              + "</ZOOM>\r\n\t<WIDTH>" + std::to_string(w) + "</WIDTH>\r\n\t<HEIGHT>"
              + std::to_string(h) + "</HEIGHT>\r\n</QUERY>\r\n";
    const std::string body = m.query(q, true, false).body;
    // The reply carries the picture as base64 text inside a CDATA section. If either marker is
    // absent the result is a null image, which save() reports as a failure.
    const auto a = body.find("![CDATA["), b = body.find("]]></MAP>");
    if (a == std::string::npos || b == std::string::npos)
        return {};
    // The 8 is the length of "![CDATA[", so the slice starts right after the marker and stops just
    // before b.
    const QByteArray raw = QByteArray::fromBase64(
            QByteArray(body.data() + a + 8, static_cast<qsizetype>(b - a - 8)));
    return QImage::fromData(raw, "GIF");
}

bool save(const QImage &img, const QString &file)
{
    if (img.isNull() || !img.save(file)) {
        std::fprintf(stderr, "mapshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    fleetsim::prepareMapRendering(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/shots");
    auto map = fleetsim::makeMapService({});
    int failures = 0;
    // A failed save adds one and the run goes on, so one bad picture does not stop the later ones;
    // the count only decides the exit code.
    failures += !save(picture(*map, 19.2, 52.0, 4, 900, 760),
                      out + QStringLiteral("/mapserver-polska-l4.png"));
    const auto all = fleetsim::towns();
    std::size_t busiest = 0;
    // The strict comparison keeps the earliest town when weights are equal.
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i].weight > all[busiest].weight)
            busiest = i;
    failures += !save(picture(*map, all[busiest].lon, all[busiest].lat, 11, 900, 700),
                      out + QStringLiteral("/mapserver-miasto-l11.png"));
    // 4 x 3 tiles of zoom 12 round the busiest town's centre, stitched
    const int z = 12;
    const double n = std::ldexp(1.0, z);
    // Fractional tile column: longitude 21 gives 201 / 360 * 4096, about 2286.93, so the town lies
    // in column 2286.
    const double x = (all[busiest].lon + 180) / 360 * n;
    const double l = all[busiest].lat * M_PI / 180;
    // Spherical Mercator row, counted from the north: latitude 0 gives log(1) = 0 and so n / 2 =
    // 2048.
    const double y = (1 - std::log(std::tan(l) + 1 / std::cos(l)) / M_PI) / 2 * n;
    // The town's own tile becomes the third of four columns and the middle one of three rows.
    // Column 2286 gives c0 = 2284, covering 2284 to 2287.
    const int c0 = static_cast<int>(x) - 2, r0 = static_cast<int>(y) - 1;
    QImage stitched(4 * 256, 3 * 256, QImage::Format_RGB32);
    QPainter p(&stitched);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawImage(c * 256, r * 256, gif(map->tile({c0 + c, r0 + r, z})));
    // Painting must be finished before the image is saved.
    p.end();
    failures += !save(stitched, out + QStringLiteral("/mapserver-kafelki-z12.png"));
    return failures ? 1 : 0;
}
