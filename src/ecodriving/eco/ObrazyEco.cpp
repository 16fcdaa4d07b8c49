#include "ecodriving/eco/ObrazyEco.h"

#include <QPainter>
#include <QPolygonF>

namespace {

enum class KierunekStrzalkiEco { Gora, Prawo, Dol, Lewo };

// A filled arrow with a darker edge, its point in the given direction, in a square of 16 pixels.
QImage strzalkaTrenduEco(KierunekStrzalkiEco kierunek, QColor kolor)
{
    QImage obraz(16, 16, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // pointing up; the other directions are this shape turned about the centre
    const QPolygonF ksztalt{{8, 1.5},    {14.5, 8}, {10.5, 8}, {10.5, 14.5},
                            {5.5, 14.5}, {5.5, 8},  {1.5, 8}};
    p.translate(8, 8);
    p.rotate(kierunek == KierunekStrzalkiEco::Prawo  ? 90
             : kierunek == KierunekStrzalkiEco::Dol  ? 180
             : kierunek == KierunekStrzalkiEco::Lewo ? 270
                                                     : 0);
    p.translate(-8, -8);
    p.setPen(QPen(kolor.darker(150), 1));
    p.setBrush(kolor);
    p.drawPolygon(ksztalt);
    return obraz;
}

QImage strzalkaKartyEco()
{
    QImage obraz(12, 11, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    // no smoothing: the edge pixels must be the arrow's colour or white, which is left out
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygon{{0, 5}, {6, 0}, {6, 3}, {11, 3}, {11, 7}, {6, 7}, {6, 10}});
    return obraz;
}

QImage strzalkaWDolEco()
{
    QImage obraz(11, 9, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    // pixel by pixel, symmetric about the middle column: the shaft 3 wide in the rows 0 to 2, the
    // head from the full width in row 3 to the single tip pixel in row 8
    const QRgb kolor = qRgb(40, 40, 40);
    for (int y = 0; y < 9; ++y) {
        const int pol = y < 3 ? 1 : 8 - y;
        for (int x = 5 - pol; x <= 5 + pol; ++x)
            obraz.setPixel(x, y, kolor);
    }
    return obraz;
}

} // namespace

namespace ObrazyEco {

const QImage &ImEcoLepszy()
{
    static const QImage obraz = strzalkaTrenduEco(KierunekStrzalkiEco::Gora, QColor(0, 176, 0));
    return obraz;
}

const QImage &ImEcoBezZmian()
{
    static const QImage obraz = strzalkaTrenduEco(KierunekStrzalkiEco::Prawo, QColor(0, 120, 215));
    return obraz;
}

const QImage &ImEcoGorszy()
{
    static const QImage obraz = strzalkaTrenduEco(KierunekStrzalkiEco::Dol, QColor(222, 0, 0));
    return obraz;
}

const QImage &ImStrzalka()
{
    static const QImage obraz = strzalkaKartyEco();
    return obraz;
}

const QImage &ImStrzalkaD()
{
    static const QImage obraz = strzalkaWDolEco();
    return obraz;
}

const QImage &ObrazTrendu(double poprzednia, double ocena)
{
    if (ocena > poprzednia)
        return ImEcoLepszy();
    if (ocena < poprzednia)
        return ImEcoGorszy();
    return ImEcoBezZmian();
}

} // namespace ObrazyEco
