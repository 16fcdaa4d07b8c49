#pragma once
// GIF pictures of the map server stand-in (Qt reads GIF but cannot write it): one local palette per
// picture with the picture's exact colours when they are 256 or fewer, otherwise the 256 most
// frequent ones with every other colour mapped to its nearest (no dithering: maps stay crisp).

#include <QImage>

#include <string>

namespace fleetsim::map {

// The GIF file of the picture; `rotation` shifts the palette's order (a different byte sequence of
// the same picture). Empty when giflib fails.
std::string encodeGif(const QImage &image, int rotation = 0);

} // namespace fleetsim::map
