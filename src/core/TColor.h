#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

// The colour value that settings, records and the drawing routines keep: a 32-bit number whose
// lowest byte is red, then green, then blue (red + 256 x green + 65536 x blue). Qt's QRgb keeps
// blue in the lowest byte, so every crossing between the two goes through the conversions here and
// nowhere else. A negative value is no colour (for example "no transparent colour").
namespace velmo {

using TColor = std::int32_t;

constexpr TColor kolorRGB(int r, int g, int b)
{
    return static_cast<TColor>((static_cast<std::uint32_t>(r) & 0xFFu)
                               | ((static_cast<std::uint32_t>(g) & 0xFFu) << 8)
                               | ((static_cast<std::uint32_t>(b) & 0xFFu) << 16));
}
constexpr int kolorR(TColor c)
{
    return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu);
}
constexpr int kolorG(TColor c)
{
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFFu);
}
constexpr int kolorB(TColor c)
{
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFFu);
}

inline constexpr TColor kKolorBialy = 0xFFFFFF;
inline constexpr TColor kKolorCzarny = 0;

// Opaque QRgb of the low 24 bits; the reverse drops alpha.
constexpr QRgb toQRgb(TColor c)
{
    return qRgb(kolorR(c), kolorG(c), kolorB(c));
}
constexpr TColor fromQRgb(QRgb v)
{
    return kolorRGB(qRed(v), qGreen(v), qBlue(v));
}
inline QColor toQColor(TColor c)
{
    return QColor::fromRgb(toQRgb(c));
}
inline TColor fromQColor(const QColor &c)
{
    return fromQRgb(c.rgb());
}

} // namespace velmo
