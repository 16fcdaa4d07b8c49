/*
 * Blends, rescales and recolours pictures pixel by pixel for the vehicle icons, shadows and colour
 * samples. The bitmap routines bring their pictures to 32 bits per pixel before touching scan
 * lines, because the pixel helpers index a row as QRgb. Colours are unpacked into integer triples,
 * combined there without limits, and clamped when a pixel is written back. Centred drawing goes
 * through one clipping loop that calls a small function for each visible pixel. The icon source
 * and the shadow picture are shared state behind a mutex and have to be installed before vehicle
 * icons show anything.
 */
#include "core/RoboczeBitmapy.h"

#include "core/RoboczeUrzadzenia.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace Robocze {

namespace {

int clamp255(int v)
{
    return std::clamp(v, 0, 255);
}

// The pixel routines read and write rows of QRgb.
QImage asRgb32(const QImage &img)
{
    // Both formats store one QRgb per pixel, so either passes through as a cheap shared copy;
    // converting ARGB32 as well would gain nothing.
    if (img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32)
        return img;
    return img.convertToFormat(QImage::Format_RGB32);
}
// In-place counterpart for targets: the caller's own image changes format, so pointers to its scan
// lines must be taken after this call.
void makeRgb32(QImage &img)
{
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img.convertTo(QImage::Format_RGB32);
}

TColor pixelColour(const QRgb *line, int i)
{
    return velmo::fromQRgb(line[i]);
}

// Top-left corner of a w x h picture centred at the point.
QPoint centredAt(QPoint p, int w, int h)
{
    // Integer halves put the spare pixel of an odd size to the right and below: a picture 40 or 41
    // wide centred at 20 starts at 0 in both cases.
    return {p.x() - w / 2, p.y() - h / 2};
}

// Calls f(source line, x, target line, tx, y) for every pixel of the source, placed with its
// top-left corner at `at`, that falls inside the target; the rest is skipped.
template<class F>
void forEachPlaced(const QImage &src, QImage &target, QPoint at, F &&f)
{
    for (int y = 0; y < src.height(); ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= target.height())
            continue;
        const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        // scanLine detaches the target from any image sharing its data before the first write, so
        // a source sharing that data keeps its pixels.
        auto *t = reinterpret_cast<QRgb *>(target.scanLine(ty));
        for (int x = 0; x < src.width(); ++x) {
            const int tx = at.x() + x;
            // tx is checked for each pixel because a picture may hang over the left and right
            // edges at once.
            if (tx >= 0 && tx < target.width())
                f(s, x, t, tx, y);
        }
    }
}

// Guards the two variables below; hold it only to copy or replace them, never while drawing.
std::mutex g_iconsMutex;
std::function<QImage(int)> g_iconPicture;
QImage g_shadowPicture;

} // namespace

TRekRGB KolorNaRGB(TColor kolor)
{
    return {velmo::kolorR(kolor), velmo::kolorG(kolor), velmo::kolorB(kolor)};
}

TColor RGBNaKolor(const TRekRGB &rgb)
{
    return velmo::kolorRGB(clamp255(rgb.R), clamp255(rgb.G), clamp255(rgb.B));
}

TColor RozjasnijKolor(TColor kolor, int ile)
{
    // Only the upper limit is applied, hence the need for an amount of 0 or more. A component of
    // 250 raised by 20 stops at 255.
    const TRekRGB c = KolorNaRGB(kolor);
    return velmo::kolorRGB(std::min(c.R + ile, 255), std::min(c.G + ile, 255),
                           std::min(c.B + ile, 255));
}

TColor SkalujKolor(TColor kolor, int procent)
{
    // Multiplying before dividing keeps the precision: 255 at 50 percent gives 12750 / 100 = 127,
    // and 200 at 150 percent gives 300, capped to 255.
    const TRekRGB c = KolorNaRGB(kolor);
    return velmo::kolorRGB(std::min(c.R * procent / 100, 255), std::min(c.G * procent / 100, 255),
                           std::min(c.B * procent / 100, 255));
}

QString KolorNaHex(TColor kolor)
{
    // The mask drops the top byte, so the text never grows beyond six digits; the padding keeps
    // leading zeros.
    return QStringLiteral("%1")
            .arg(static_cast<std::uint32_t>(kolor) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
            .toUpper();
}

TColor HexNaKolor(const QString &tekst)
{
    // Value of one digit, or -1 for a position past the end or another character, so short texts
    // need no separate length check.
    auto digit = [&tekst](qsizetype i) -> int {
        if (i >= tekst.size())
            return -1;
        const char16_t c = tekst[i].unicode();
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        return -1;
    };
    std::uint32_t v = 0;
    for (int pair = 0; pair < 3; ++pair) {
        const int hi = digit(pair * 2);
        const int lo = digit(pair * 2 + 1);
        // One bad digit zeroes its whole byte but the shift still happens, so later pairs keep
        // their place. "FF" alone becomes 0xFF0000, which is full blue, and "0000FF" becomes 255,
        // full red. Characters after the sixth are ignored.
        v = (v << 8) | (hi >= 0 && lo >= 0 ? static_cast<std::uint32_t>(hi * 16 + lo) : 0u);
    }
    return static_cast<TColor>(v);
}

TRekRGB PikselCzytaj(const QRgb *linia, int i)
{
    return KolorNaRGB(pixelColour(linia, i));
}
TRekRGB PikselCzytaj2(const QRgb *linia, int i)
{
    return PikselCzytaj(linia, i);
}

void PikselZapisz(QRgb *linia, int i, const TRekRGB &rgb)
{
    // Clamping here lets callers pass raw sums; qRgb also sets the alpha byte to 255, so a written
    // pixel is opaque.
    linia[i] = qRgb(clamp255(rgb.R), clamp255(rgb.G), clamp255(rgb.B));
}
void PikselZapisz2(QRgb *linia, int i, const TRekRGB &rgb)
{
    PikselZapisz(linia, i, rgb);
}

// Results may leave 0..255 on purpose: weighted sums are built from these three helpers and
// divided at the end.
TRekRGB RGBMnoz(const TRekRGB &rgb, int n)
{
    return {rgb.R * n, rgb.G * n, rgb.B * n};
}
TRekRGB RGBDziel(const TRekRGB &rgb, int n)
{
    // Truncates toward zero; n must not be 0.
    return {rgb.R / n, rgb.G / n, rgb.B / n};
}
TRekRGB RGBDodaj(const TRekRGB &a, const TRekRGB &b)
{
    return {a.R + b.R, a.G + b.G, a.B + b.B};
}

namespace {
// The source rows (or columns) covered by target row r with a step of s hundredths: the first
// one with its weight and, when the span reaches into a second one, that one with its weight. A
// second row whose weight is 0 covers nothing and is left out, so that a copy at the same size
// reproduces every pixel.
struct Span
{
    int first, firstWeight;
    int second, secondWeight; // second < 0: one row only
};
// With s = 150, row 0 spans 0..150 and yields row 0 with weight 100 and row 1 with weight 50. With
// s = 50, row 1 spans 50..100, ends exactly on a boundary and yields row 0 alone.
Span spanOf(int r, int s, int last)
{
    const int a = r * s;
    const int b = (r + 1) * s;
    const int first = std::min(a / 100, last);
    // The last target row can end exactly at the source height, one past the last index; the limit
    // keeps the index inside the picture.
    const int second = std::min(b / 100, last);
    if (first == second || b % 100 == 0)
        return {first, s, -1, 0};
    return {first, 100 - a % 100, second, b % 100};
}
} // namespace

// Casts scan lines to QRgb, so the source must already be in a 32-bit format; SkalujBitmape sees
// to that. A missing second row or column selects one of the simpler cases, which also keeps the
// index -1 from being read.
TRekRGB SkalujPiksel(const QImage &zrodlo, int tx, int ty, int sx, int sy)
{
    const Span rows = spanOf(ty, sy, zrodlo.height() - 1);
    const Span cols = spanOf(tx, sx, zrodlo.width() - 1);
    auto px = [&zrodlo](int x, int y) {
        return PikselCzytaj(reinterpret_cast<const QRgb *>(zrodlo.constScanLine(y)), x);
    };
    if (rows.second < 0 && cols.second < 0)
        return px(cols.first, rows.first);
    if (rows.second < 0) {
        const TRekRGB sum = RGBDodaj(RGBMnoz(px(cols.first, rows.first), cols.firstWeight),
                                     RGBMnoz(px(cols.second, rows.first), cols.secondWeight));
        return RGBDziel(sum, cols.firstWeight + cols.secondWeight);
    }
    if (cols.second < 0) {
        const TRekRGB sum = RGBDodaj(RGBMnoz(px(cols.first, rows.first), rows.firstWeight),
                                     RGBMnoz(px(cols.first, rows.second), rows.secondWeight));
        return RGBDziel(sum, rows.firstWeight + rows.secondWeight);
    }
    // Each corner weighs its row weight plus its column weight. Weights 100 and 50 in both
    // directions give 200, 150, 150 and 100, together 600, which is the divisor 2 * (100 + 50 +
    // 100 + 50), so an area of one colour keeps it.
    TRekRGB sum;
    sum = RGBDodaj(sum, RGBMnoz(px(cols.first, rows.first), rows.firstWeight + cols.firstWeight));
    sum = RGBDodaj(sum, RGBMnoz(px(cols.second, rows.first), rows.firstWeight + cols.secondWeight));
    sum = RGBDodaj(sum, RGBMnoz(px(cols.first, rows.second), rows.secondWeight + cols.firstWeight));
    sum = RGBDodaj(sum,
                   RGBMnoz(px(cols.second, rows.second), rows.secondWeight + cols.secondWeight));
    return RGBDziel(
            sum, 2 * (rows.firstWeight + rows.secondWeight + cols.firstWeight + cols.secondWeight));
}

void SkalujBitmape(const QImage &zrodlo, QImage &cel)
{
    if (zrodlo.isNull() || cel.isNull())
        return;
    const QImage src = asRgb32(zrodlo);
    makeRgb32(cel);
    // Source hundredths per target pixel, rounded down: 300 pixels into 200 give 150. Rounding
    // down keeps the last span from running past the source. The null check above also rules out
    // division by zero.
    const int sx = src.width() * 100 / cel.width();
    const int sy = src.height() * 100 / cel.height();
    for (int y = 0; y < cel.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(cel.scanLine(y));
        for (int x = 0; x < cel.width(); ++x)
            PikselZapisz(line, x, SkalujPiksel(src, x, y, sx, sy));
    }
}

void NalozBitmape(const QImage &naklad, QImage &baza, TColor przezroczysty, int procent)
{
    const QImage over = asRgb32(naklad);
    makeRgb32(baza);
    // Both pictures are aligned at their top-left corners and only the common area is blended.
    const int w = std::min(over.width(), baza.width());
    const int h = std::min(over.height(), baza.height());
    for (int y = 0; y < h; ++y) {
        const auto *o = reinterpret_cast<const QRgb *>(over.constScanLine(y));
        auto *b = reinterpret_cast<QRgb *>(baza.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (przezroczysty >= 0 && pixelColour(o, x) == przezroczysty)
                continue;
            // The percentage is the share of the base: 100 leaves it as it is, 0 copies the
            // overlay. A base of 200 under an overlay of 100 at 30 percent gives (6000 + 7000) /
            // 100 = 130.
            const TRekRGB mix = RGBDziel(RGBDodaj(RGBMnoz(PikselCzytaj(b, x), procent),
                                                  RGBMnoz(PikselCzytaj(o, x), 100 - procent)),
                                         100);
            PikselZapisz(b, x, mix);
        }
    }
}

void NalozIkoneKolorem(const QImage &ikona, QImage &cel, TColor kolor, QPoint punkt)
{
    const QImage icon = asRgb32(ikona);
    makeRgb32(cel);
    const QRgb paint = velmo::toQRgb(kolor);
    forEachPlaced(icon, cel, centredAt(punkt, icon.width(), icon.height()),
                  [paint](const QRgb *s, int x, QRgb *t, int tx, int) {
                      // The icon serves as a mask: only exact white is left out, and a nearly
                      // white pixel is painted in full colour.
                      if (pixelColour(s, x) != velmo::kKolorBialy)
                          t[tx] = paint;
                  });
}

void NalozCien(const QImage &cien, QImage &cel, TColor odcien, int procent, QPoint punkt)
{
    const QImage shadow = asRgb32(cien);
    makeRgb32(cel);
    const TRekRGB shade = KolorNaRGB(odcien);
    forEachPlaced(shadow, cel, centredAt(punkt, shadow.width(), shadow.height()),
                  [&shade, procent](const QRgb *s, int x, QRgb *t, int tx, int) {
                      const TRekRGB p = PikselCzytaj(s, x);
                      if (p.R == 255 && p.G == 255 && p.B == 255)
                          return;
                      if (p.R > 32 || p.G > 32 || p.B > 32) {
                          // Light pixels replace the target without reading it: a pixel of 90 with
                          // a shade of 30 gives (90 + 60) / 3 = 50.
                          PikselZapisz(t, tx, RGBDziel(RGBDodaj(p, RGBMnoz(shade, 2)), 3));
                      } else {
                          // The red component softens the shadow. At 35 percent a red of 10 gives
                          // 55, so a target of 200 becomes 110. The clamp keeps the target from
                          // being brightened or turned negative.
                          const int q = std::clamp(procent + 2 * p.R, 0, 100);
                          PikselZapisz(t, tx, RGBDziel(RGBMnoz(PikselCzytaj(t, tx), q), 100));
                      }
                  });
}

void UstawObrazyIkonPojazdow(std::function<QImage(int numer)> ikona, QImage cien)
{
    // Both are replaced under one lock, so a drawing thread gets a matching pair.
    std::lock_guard lock(g_iconsMutex);
    g_iconPicture = std::move(ikona);
    g_shadowPicture = std::move(cien);
}

void RysujIkonePojazdu(int numer, QImage &cel, TColor odcien, TColor kolorIkony, QPoint punkt)
{
    std::function<QImage(int)> iconOf;
    QImage shadow;
    {
        // Copies are taken and the lock released before the callback runs; the mutex is not
        // recursive, so a callback that installed new pictures under the lock would deadlock.
        std::lock_guard lock(g_iconsMutex);
        iconOf = g_iconPicture;
        shadow = g_shadowPicture;
    }
    // The mask ignores the top byte when testing for white. The shadow goes first so that the icon
    // lies over it.
    if ((static_cast<std::uint32_t>(odcien) & 0xFFFFFFu) != velmo::kKolorBialy && !shadow.isNull())
        NalozCien(shadow, cel, odcien, 35, punkt);
    if (iconOf) {
        const QImage icon = iconOf(numer);
        if (!icon.isNull())
            NalozIkoneKolorem(icon, cel, kolorIkony, QPoint(punkt.x() - 2, punkt.y()));
    }
}

void RysujIkonePojazduKod(std::int32_t slowo1, std::int32_t slowo2, QImage &cel, QPoint punkt)
{
    std::uint32_t shade = 0, colour = 0;
    std::int32_t number = -1;
    Robocze::IkonaPojazduDekoduj(slowo1, slowo2, shade, colour, number);
    RysujIkonePojazdu(number, cel, static_cast<TColor>(shade), static_cast<TColor>(colour), punkt);
}

void RysujIkonePojazduNaPlotnie(std::int32_t slowo1, std::int32_t slowo2, QImage &plotno,
                                QPoint punkt)
{
    makeRgb32(plotno);
    const QRect square(punkt.x() - 20, punkt.y() - 20, 40, 40);
    // copy returns a full 40 x 40 image even when the square reaches over the canvas edge, so (20,
    // 20) in it is the requested point. Drawing there crops anything larger than the square.
    QImage work = plotno.copy(square).convertToFormat(QImage::Format_RGB32);
    RysujIkonePojazduKod(slowo1, slowo2, work, QPoint(20, 20));
    // back into the canvas; whatever of the square lies outside it is dropped
    const QRect inside = square.intersected(plotno.rect());
    // For point (5, 5) the square starts at -15, so canvas pixel 0 is read from work pixel 15. A
    // square wholly outside gives an empty rectangle and the loops do not run.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(work.constScanLine(y - square.top()));
        auto *t = reinterpret_cast<QRgb *>(plotno.scanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            t[x] = s[x - square.left()];
    }
}

// The result is the share of the target that remains, so a larger number means a fainter shadow.
// The outermost test comes first, so a pixel matching several cases gets the faintest value.
int CienProcentKrawedzi(int x, int y, int ostatniaKolumna, int ostatniWiersz, int procent)
{
    if (x == ostatniaKolumna || y == ostatniWiersz)
        return 95;
    if (x == ostatniaKolumna - 1 || y == ostatniWiersz - 1)
        return 85;
    if (x == ostatniaKolumna - 2 || y == ostatniWiersz - 2)
        return 75;
    return procent;
}

void RysujBitmapeZCieniem(const QImage &bitmapa, QImage &cel, TColor przezroczysty, QPoint punkt,
                          int procent)
{
    const QImage bmp = asRgb32(bitmapa);
    makeRgb32(cel);
    const QPoint at = centredAt(punkt, bmp.width(), bmp.height());
    auto drawn = [&](const QRgb *line, int x) {
        return przezroczysty < 0 || pixelColour(line, x) != przezroczysty;
    };
    // At 100 percent or more the shadow is skipped along with the search for its bounds. If
    // nothing is drawn the bounds stay -1, but then no shadow pixel uses them.
    if (procent < 100) {
        // the shape's last column and row: the bounding box of its drawn pixels
        int lastCol = -1, lastRow = -1;
        for (int y = 0; y < bmp.height(); ++y) {
            const auto *s = reinterpret_cast<const QRgb *>(bmp.constScanLine(y));
            for (int x = 0; x < bmp.width(); ++x) {
                if (drawn(s, x)) {
                    lastCol = std::max(lastCol, x);
                    lastRow = std::max(lastRow, y);
                }
            }
        }
        // Runs before the bitmap itself, which then covers the overlap. Fading follows the
        // bounding box and not the outline, so inner edges get the plain percentage.
        forEachPlaced(bmp, cel, at + QPoint(4, 4),
                      [&](const QRgb *s, int x, QRgb *t, int tx, int y) {
                          if (!drawn(s, x))
                              return;
                          const int q = CienProcentKrawedzi(x, y, lastCol, lastRow, procent);
                          PikselZapisz(t, tx, RGBDziel(RGBMnoz(PikselCzytaj(t, tx), q), 100));
                      });
    }
    // Pixels are copied unblended, with alpha forced to opaque whatever the source held.
    forEachPlaced(bmp, cel, at, [&](const QRgb *s, int x, QRgb *t, int tx, int) {
        if (drawn(s, x))
            t[tx] = s[x] | 0xFF000000u;
    });
}

void ProbkaKoloru(QImage &obraz, TColor kolor)
{
    // A null image has no pixel for the border loops to set.
    if (obraz.isNull())
        return;
    makeRgb32(obraz);
    obraz.fill(velmo::toQRgb(kolor));
    const QRgb black = qRgb(0, 0, 0);
    for (int x = 0; x < obraz.width(); ++x) {
        obraz.setPixel(x, 0, black);
        obraz.setPixel(x, obraz.height() - 1, black);
    }
    for (int y = 0; y < obraz.height(); ++y) {
        obraz.setPixel(0, y, black);
        obraz.setPixel(obraz.width() - 1, y, black);
    }
}

void RysujObrazGfx(QImage &obraz, const QString &plik, int x, int y)
{
    const QString path = velmo::programPath(QStringLiteral("gfx/") + plik);
    QImage picture;
    // The checks run left to right, so loading is tried only for an existing file; each failure
    // leaves the image unchanged and silent.
    if (obraz.isNull() || !QFile::exists(path) || !picture.load(path, "PNG"))
        return;
    QPainter p(&obraz);
    p.drawImage(QPoint(x, y), picture);
}

} // namespace Robocze
