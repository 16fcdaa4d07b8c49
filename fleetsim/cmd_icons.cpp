// Bitmap: the vehicle icon of a number, a 20 x 20 picture of 24 bits per pixel in the BMP form.
#include "fleetsim/Backend.h"

#include <cstdint>
#include <string>

namespace fleetsim {

namespace {

void putLe(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct Rgb
{
    std::uint8_t r, g, b;
};

// The same number always gives the same picture: a lorry whose body colour comes from the number.
Rgb pixel(int number, int x, int y)
{
    const Rgb background{255, 255, 255};
    const Rgb body{static_cast<std::uint8_t>(60 + (number * 53) % 180),
                   static_cast<std::uint8_t>(60 + (number * 97) % 180),
                   static_cast<std::uint8_t>(60 + (number * 31) % 180)};
    const Rgb cab{40, 70, 130};
    const Rgb wheel{30, 30, 30};
    auto inDisc = [&](int cx, int cy) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 4;
    };
    if (inDisc(5, 15) || inDisc(14, 15))
        return wheel;
    if (x >= 2 && x <= 12 && y >= 5 && y <= 13)
        return body;
    if (x >= 13 && x <= 17 && y >= 8 && y <= 13)
        return cab;
    return background;
}

} // namespace

// A whole BMP file: the file header, the 40-byte information header, rows from the bottom up.
std::string iconBitmap(int number)
{
    constexpr int kSize = 20;
    constexpr int kRowBytes = kSize * 3; // 60, already a multiple of four
    constexpr int kPixels = kRowBytes * kSize;
    std::string out;
    out.reserve(54 + kPixels);
    out += "BM";
    putLe(out, 54 + kPixels, 4);
    putLe(out, 0, 4);
    putLe(out, 54, 4);
    putLe(out, 40, 4);
    putLe(out, kSize, 4);
    putLe(out, kSize, 4);
    putLe(out, 1, 2);
    putLe(out, 24, 2);
    putLe(out, 0, 4); // no compression
    putLe(out, kPixels, 4);
    putLe(out, 2835, 4); // 72 dpi
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            const Rgb p = pixel(number, x, y);
            out.push_back(static_cast<char>(p.b));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.r));
        }
    }
    return out;
}

void registerIconCommands(CommandTable &table)
{
    table.add("Bitmap", [](CommandContext &ctx) {
        const std::int32_t number = ctx.requiredInt("NUMER");
        // server icons are numbered below 50000; the user's own never come from the server
        if (number <= 0 || number >= 50000)
            return Answer::error(status::BadParameter, "Nieznany numer ikony");
        Answer a;
        a.body = iconBitmap(number);
        a.note = "ikona " + std::to_string(number);
        return a;
    });
}

} // namespace fleetsim
