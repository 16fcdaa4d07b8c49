#pragma once

#include "core/TColor.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

// Pixel routines of the utilities: colour arithmetic, colour texts, resampling, blending and the
// vehicle icons with their soft shadow. Bitmaps are QImage in Format_RGB32 (other formats are
// converted on entry); a scan line is then a row of QRgb. Colours are the program's TColor (red in
// the lowest byte); the conversion to and from QRgb is the one of core/TColor.h.
namespace Robocze {

using velmo::TColor;

struct TRekRGB
{
    std::int32_t R = 0;
    std::int32_t G = 0;
    std::int32_t B = 0;
    friend bool operator==(const TRekRGB &, const TRekRGB &) = default;
};

// --- colours -------------------------------------------------------------------------------------
TRekRGB KolorNaRGB(TColor kolor);
TColor RGBNaKolor(const TRekRGB &rgb); // components capped to 0..255
// Each component increased by the amount (0 or more), capped at 255.
TColor RozjasnijKolor(TColor kolor, int ile);
// Each component times percent / 100 (integer division), capped at 255.
TColor SkalujKolor(TColor kolor, int procent);
// The low 24 bits as six upper-case hexadecimal digits, most significant first (red is "0000FF").
QString KolorNaHex(TColor kolor);
// The reverse: three pairs of hexadecimal digits, the first pair the most significant; a pair that
// is missing or not hexadecimal gives 0 for its byte.
TColor HexNaKolor(const QString &tekst);

// --- pixels of a scan line -----------------------------------------------------------------------
TRekRGB PikselCzytaj(const QRgb *linia, int i);
TRekRGB PikselCzytaj2(const QRgb *linia, int i);
// Writes pixel i, each component limited to 0..255.
void PikselZapisz(QRgb *linia, int i, const TRekRGB &rgb);
void PikselZapisz2(QRgb *linia, int i, const TRekRGB &rgb);
TRekRGB RGBMnoz(const TRekRGB &rgb, int n);
TRekRGB RGBDziel(const TRekRGB &rgb, int n);
TRekRGB RGBDodaj(const TRekRGB &a, const TRekRGB &b);

// --- bitmaps -------------------------------------------------------------------------------------
// Resamples the source into the target's size by area averaging in hundredths of a pixel.
void SkalujBitmape(const QImage &zrodlo, QImage &cel);
// One target pixel (tx, ty) of that resampling, with the steps sx, sy in hundredths.
TRekRGB SkalujPiksel(const QImage &zrodlo, int tx, int ty, int sx, int sy);
// base = (p x base + (100 - p) x overlay) / 100 for every overlay pixel that is not the transparent
// colour (a negative transparent colour draws every pixel).
void NalozBitmape(const QImage &naklad, QImage &baza, TColor przezroczysty, int procent);
// Every non-white pixel of the icon painted in one colour, the icon centred at the point.
void NalozIkoneKolorem(const QImage &ikona, QImage &cel, TColor kolor, QPoint punkt);
// The shadow picture centred at the point: white skipped, light pixels (a component above 32)
// become (pixel + 2 x shade) / 3, dark ones darken the target to (percent + 2 x red) % of itself.
void NalozCien(const QImage &cien, QImage &cel, TColor odcien, int procent, QPoint punkt);

// The pictures of the vehicle icons: the icon list's bitmap of a number (its default picture for an
// unknown number) and the shadow picture of the global state. Installed by their owners.
void UstawObrazyIkonPojazdow(std::function<QImage(int numer)> ikona, QImage cien);
// A vehicle icon: the shadow (unless the shade is white) at 35 %, then the icon in its colour,
// centred 2 pixels to the left of the point.
void RysujIkonePojazdu(int numer, QImage &cel, TColor odcien, TColor kolorIkony, QPoint punkt);
// The same from the two words of a stored icon setting.
void RysujIkonePojazduKod(std::int32_t slowo1, std::int32_t slowo2, QImage &cel, QPoint punkt);
// The 40 x 40 square of the canvas around the point, the coded icon drawn at its centre; only the
// part inside the canvas changes.
void RysujIkonePojazduNaPlotnie(std::int32_t slowo1, std::int32_t slowo2, QImage &plotno,
                                QPoint punkt);
// The bitmap centred at the point without its transparent pixels; with a percent below 100 first a
// drop shadow 4 pixels to the right and below, fading towards the shape's right and bottom edges.
void RysujBitmapeZCieniem(const QImage &bitmapa, QImage &cel, TColor przezroczysty, QPoint punkt,
                          int procent);
// The shadow strength of one pixel: 95 in the shape's last column or row, 85 in the one before, 75
// in the third from last, otherwise the given percent.
int CienProcentKrawedzi(int x, int y, int ostatniaKolumna, int ostatniWiersz, int procent);

// --- colour samples and pictures of the program folder
// --------------------------------------------- The image filled with the colour and framed in
// black along its edges.
void ProbkaKoloru(QImage &obraz, TColor kolor);
// Draws "<program folder>gfx/<file>" (a PNG) with its top-left corner at (x, y) when it exists.
void RysujObrazGfx(QImage &obraz, const QString &plik, int x, int y);

} // namespace Robocze
