/*
 * Turns a QImage into a single-image GIF in memory by reading the pixels twice. The first pass
 * counts the colours in a ColourTable; the counts pick the palette, and the palette positions are
 * stored back in the same table. The second pass looks up each pixel there, fills in missing
 * positions on demand and hands the rows to giflib, whose output comes back through writeTo into a
 * string. The first pass must have entered all colours before the second starts, because the
 * second writes through references into the table.
 */
#include "fleetsim/map/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fleetsim::map {

namespace {

// Open addressing over RGB values: the colours of one picture and how often each occurs.
class ColourTable
{
public:
    // The capacity is a power of two, so that m_mask can stand in for a modulo, and at least twice
    // the expected number: 4096 gives 8192 slots, which first grow at the 4097th colour.
    explicit ColourTable(std::size_t expected)
    {
        std::size_t n = 1024;
        while (n < expected * 2)
            n <<= 1;
        m_keys.assign(n, kEmpty);
        m_counts.assign(n, 0);
        m_index.assign(n, -1);
        m_mask = n - 1;
    }
    // Finds the slot of a colour, entering it with count 0 and index -1 when absent. The table
    // stays at most half full, so probing always meets the key or an empty slot.
    std::size_t slot(std::uint32_t rgb)
    {
        std::size_t h = (rgb * 2654435761u) & m_mask;
        while (m_keys[h] != kEmpty && m_keys[h] != rgb)
            h = (h + 1) & m_mask;
        if (m_keys[h] == kEmpty) {
            m_keys[h] = rgb;
            ++m_size;
            if (m_size * 2 > m_keys.size())
                grow();
            // grow() may have moved the new key, so its slot is looked up again; the key exists
            // now, so this recurses only once.
            return slot(rgb);
        }
        return h;
    }
    void add(std::uint32_t rgb) { ++m_counts[slot(rgb)]; }
    std::size_t size() const { return m_size; }
    template<class F>
    void each(F f) const
    {
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i] != kEmpty)
                f(m_keys[i], m_counts[i]);
    }
    // -1 means that no palette position is known yet. The reference holds only until an insertion
    // makes the table grow.
    int &index(std::uint32_t rgb) { return m_index[slot(rgb)]; }

private:
    // Colours are masked to 24 bits before they get here, so none can equal this marker.
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    void grow()
    {
        std::vector<std::uint32_t> keys = std::move(m_keys), counts = std::move(m_counts);
        std::vector<int> index = std::move(m_index);
        const std::size_t n = keys.size() * 2;
        m_keys.assign(n, kEmpty);
        m_counts.assign(n, 0);
        m_index.assign(n, -1);
        m_mask = n - 1;
        m_size = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty) {
                std::size_t h = (keys[i] * 2654435761u) & m_mask;
                while (m_keys[h] != kEmpty)
                    h = (h + 1) & m_mask;
                m_keys[h] = keys[i];
                m_counts[h] = counts[i];
                m_index[h] = index[i];
                ++m_size;
            }
    }
    std::vector<std::uint32_t> m_keys, m_counts;
    std::vector<int> m_index;
    std::size_t m_mask = 0, m_size = 0;
};

int writeTo(GifFileType *gif, const GifByteType *data, int length)
{
    auto *out = static_cast<std::string *>(gif->UserData);
    out->append(reinterpret_cast<const char *>(data), static_cast<std::size_t>(length));
    return length;
}

} // namespace

std::string encodeGif(const QImage &source, int rotation)
{
    const QImage image = source.format() == QImage::Format_RGB32
                                 ? source
                                 : source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0)
        return {};
    ColourTable colours(4096);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            colours.add(line[x] & 0xFFFFFFu);
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> byCount; // count, rgb
    byCount.reserve(colours.size());
    colours.each([&](std::uint32_t rgb, std::uint32_t n) { byCount.push_back({n, rgb}); });
    // the most frequent first; equal counts by colour, so that a picture always gets one palette
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const std::size_t used = std::min<std::size_t>(256, byCount.size());
    std::vector<std::uint32_t> palette(used);
    for (std::size_t i = 0; i < used; ++i)
        palette[i] = byCount[i].second;
    // Rotating before the positions are stored keeps pixels and palette in step. With 4 colours,
    // rotation 5 becomes 1 and a b c d turns into b c d a.
    if (rotation != 0 && used > 1)
        std::rotate(palette.begin(), palette.begin() + (rotation % static_cast<int>(used)),
                    palette.end());
    for (std::size_t i = 0; i < used; ++i)
        colours.index(palette[i]) = static_cast<int>(i);
    // Weighted squared distance, with green counting most. It is at most 9 x 255 x 255 = 585225,
    // so the first entry always beats the start value; on a tie the lower position wins.
    auto nearest = [&](std::uint32_t rgb) {
        const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
        int best = 0, bestD = 1 << 30;
        for (std::size_t i = 0; i < used; ++i) {
            const int dr = r - int(palette[i] >> 16 & 255), dg = g - int(palette[i] >> 8 & 255),
                      db = b - int(palette[i] & 255);
            const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
            if (d < bestD) {
                bestD = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    };
    // A GIF colour table has a power-of-two size: 5 colours need 3 bits, and the 3 spare entries
    // become black. A single colour still takes 1 bit.
    int bits = 1;
    while ((1u << bits) < used)
        ++bits;
    ColorMapObject *map = GifMakeMapObject(1 << bits, nullptr);
    if (!map)
        return {};
    for (int i = 0; i < (1 << bits); ++i) {
        const std::uint32_t rgb
                = static_cast<std::size_t>(i) < used ? palette[static_cast<std::size_t>(i)] : 0;
        map->Colors[i].Red = GifByteType(rgb >> 16 & 255);
        map->Colors[i].Green = GifByteType(rgb >> 8 & 255);
        map->Colors[i].Blue = GifByteType(rgb & 255);
    }
    std::string out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, writeTo, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return {};
    }
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, w, h, bits, 0, nullptr) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, w, h, false, map) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(w));
    for (int y = 0; ok && y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t rgb = line[x] & 0xFFFFFFu;
            // Writing through the reference caches the answer, so the palette search runs once per
            // distinct colour, not once per pixel.
            int &idx = colours.index(rgb);
            if (idx < 0)
                idx = nearest(rgb);
            row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(idx);
        }
        ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
    // Closing is needed after a failed row too, as it releases gif. It also writes the trailer, so
    // the string is complete only after this call.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    return ok ? out : std::string();
}

} // namespace fleetsim::map
