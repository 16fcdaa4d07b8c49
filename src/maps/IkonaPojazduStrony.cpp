/*
 * Turns a vehicle icon text into a PNG registered for the web pages. The symbol is drawn on a
 * white square, the white joined to the border is cleared by a flood fill, and the result is
 * registered under the name cut from the text.
 */
#include "maps/IkonaPojazduStrony.h"

#include "core/RoboczeBitmapy.h"
#include "maps/ZasobyStron.h"

#include <QBuffer>
#include <QImage>
#include <QPoint>

#include <vector>

namespace velmo::web {

bool RejestrujIkonePojazdu(const QString &tekst, std::int32_t slowo1, std::int32_t slowo2)
{
    if (!tekst.startsWith(QLatin1String("src=gfx/")))
        return false;
    // The name keeps everything after the prefix, colours included:
    // "src=gfx/pojazdy/a.png&fcolor=1" gives "pojazdy/a.png&fcolor=1", so each colouring is
    // registered separately.
    const QString nazwa = tekst.mid(8); // after "src=gfx/"
    if (ObrazZarejestrowany(nazwa))
        return true;
    // drawn on white, as every symbol of the program is; the white around it is made transparent
    // for the map, but not white inside it (a white symbol on its shade stays white)
    QImage obraz(40, 40, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    Robocze::RysujIkonePojazduKod(slowo1, slowo2, obraz, QPoint(20, 20));
    QImage przezroczysty = obraz.convertToFormat(QImage::Format_ARGB32);
    const int sz = przezroczysty.width(), wy = przezroczysty.height();
    // Matches pure white only, so blended edge pixels stop the fill. A cleared pixel no longer
    // matches, which is what makes the loop end.
    const auto bialy = [&](int x, int y) {
        return (przezroczysty.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu
               && qAlpha(przezroczysty.pixel(x, y)) != 0;
    };
    std::vector<QPoint> doWypelnienia;
    for (int x = 0; x < sz; ++x)
        doWypelnienia.insert(doWypelnienia.end(), {QPoint(x, 0), QPoint(x, wy - 1)});
    for (int y = 0; y < wy; ++y)
        doWypelnienia.insert(doWypelnienia.end(), {QPoint(0, y), QPoint(sz - 1, y)});
    while (!doWypelnienia.empty()) {
        const QPoint q = doWypelnienia.back();
        doWypelnienia.pop_back();
        // The bounds are tested before `bialy` reads the pixel, since neighbours are pushed
        // unchecked.
        if (q.x() < 0 || q.y() < 0 || q.x() >= sz || q.y() >= wy || !bialy(q.x(), q.y()))
            continue;
        przezroczysty.setPixel(q, 0);
        // Four neighbours, no diagonals: the fill cannot slip through a one-pixel outline that
        // touches only at corners.
        doWypelnienia.insert(doWypelnienia.end(),
                             {QPoint(q.x() + 1, q.y()), QPoint(q.x() - 1, q.y()),
                              QPoint(q.x(), q.y() + 1), QPoint(q.x(), q.y() - 1)});
    }
    QByteArray png;
    QBuffer b(&png);
    if (!b.open(QIODevice::WriteOnly) || !przezroczysty.save(&b, "PNG") || png.isEmpty())
        return false;
    return RejestrujObraz(nazwa, png, "image/png");
}

} // namespace velmo::web
