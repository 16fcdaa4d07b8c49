/*
 * Fills the tile folder with the map tiles around a point, fetched from an installed source
 * function. The source lives in a function-local static that starts empty, so ustawKafleZdjec has
 * to run before zapiszKafleZdjec writes anything.
 */
#include "maps/ui/KafleZdjec.h"

#include "events/PomoceEV.h"
#include "maps/KafleDysk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace velmo {

namespace {

std::function<QByteArray(int, int, int)> &zrodlo()
{
    static std::function<QByteArray(int, int, int)> kafel;
    return kafel;
}

} // namespace

void ustawKafleZdjec(std::function<QByteArray(int zoom, int x, int y)> kafel)
{
    zrodlo() = std::move(kafel);
}

void zapiszKafleZdjec(double szer, double dl, int zoom, int wierszy)
{
    if (!zrodlo())
        return;
    const double n = double(1 << zoom);
    const double rad = szer * M_PI / 180;
    // The usual web map tile grid: at zoom 10 there are 1024 columns, and longitude 21 gives 201 /
    // 360 * 1024 = 571.7, so column 571.
    const int sx = int((dl + 180) / 360 * n);
    const int sy = int((1 - std::asinh(std::tan(rad)) / M_PI) / 2 * n);
    const mapy::TCzytnikKafli czytnik(PomoceEV::KatalogKafli());
    for (int x = sx - 3; x <= sx + 3; ++x)
        for (int y = sy - wierszy; y <= sy + wierszy; ++y) {
            // A point near the grid's edge has neighbours outside it; they are skipped, not
            // wrapped round.
            if (x < 0 || y < 0 || x >= int(n) || y >= int(n) || czytnik.JestLuzny(zoom, x, y))
                continue;
            const QByteArray dane = zrodlo()(zoom, x, y);
            const QString plik = czytnik.PlikLuzny(zoom, x, y);
            QDir().mkpath(QFileInfo(plik).path());
            QFile f(plik);
            if (dane.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size())
                std::fprintf(stderr, "shots: no tile %d/%d/%d\n", zoom, x, y);
        }
}

} // namespace velmo
