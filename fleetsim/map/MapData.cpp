/*
 * Reads the whole file into a string, indexes its sections by tag and decodes each one into a
 * MapData through a bounds-checked Reader. The order of decoding matters: strings come before the
 * records that view them, and points before the lines and rings whose ranges are checked against
 * them. Structural damage such as a count too large for its section mostly ends the load with
 * nullptr, while single line or ring records with bad ranges are dropped. Missing sections leave
 * their fields at the defaults, except that points and the full set of bands are required.
 */
#include "fleetsim/map/MapData.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace fleetsim::map {

namespace {

// Little-endian cursor over one range of the file, so a bad count cannot read into the next
// section. Errors stick: after one failed read all later ones yield 0 or copy nothing, so callers
// can read several fields and check once. It refers to the string without owning it, and from must
// not exceed to.
class Reader
{
public:
    Reader(const std::string &bytes, std::size_t from, std::size_t to)
        : m_b(bytes)
        , m_pos(from)
        , m_end(to)
    {}
    bool ok() const { return m_ok; }
    // Compares with the bytes left instead of adding to m_pos, which could overflow. It is false
    // after an earlier failure, even for n = 0.
    bool has(std::size_t n) const { return m_ok && m_end - m_pos >= n; }
    std::uint8_t u8()
    {
        if (!has(1)) {
            m_ok = false;
            return 0;
        }
        return static_cast<std::uint8_t>(m_b[m_pos++]);
    }
    std::uint16_t u16()
    {
        // The low byte is read in its own statement because the operands of | have no fixed
        // evaluation order. Bytes 34 12 (hex) give 0x1234.
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    void bytes(void *to, std::size_t n)
    {
        if (!has(n)) {
            m_ok = false;
            return;
        }
        std::memcpy(to, m_b.data() + m_pos, n);
        m_pos += n;
    }

private:
    const std::string &m_b;
    std::size_t m_pos, m_end;
    bool m_ok = true;
};

} // namespace

std::shared_ptr<const MapData> MapData::load(const std::string &file, std::string *error)
{
    auto fail = [&](const std::string &why) -> std::shared_ptr<const MapData> {
        if (error)
            *error = why;
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail("cannot read the map data " + file);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 12 bytes are the 8 of the magic plus the section count.
    if (in.bad() || bytes.size() < 12 || std::memcmp(bytes.data(), mapdata::kMagic, 8) != 0)
        return fail("not a map data file: " + file);
    auto d = std::shared_ptr<MapData>(new MapData);
    Reader head(bytes, 8, bytes.size());
    const std::uint32_t count = head.u32();
    std::size_t pos = 12;
    struct Section
    {
        std::uint32_t tag;
        std::size_t from, to;
    };
    std::vector<Section> sections;
    for (std::uint32_t i = 0; i < count; ++i) {
        Reader r(bytes, pos, bytes.size());
        const std::uint32_t t = r.u32(), n = r.u32();
        // ok() proves that the 8 header bytes exist, so the subtraction cannot wrap. A huge
        // section count ends here too, at the first header past the end of the file.
        if (!r.ok() || bytes.size() - pos - 8 < n)
            return fail("damaged map data file: " + file);
        sections.push_back({t, pos + 8, pos + 8 + n});
        pos += 8 + n;
    }
    // The first section with a tag wins; repeated and unknown ones are ignored.
    auto find = [&](std::uint32_t t) -> const Section * {
        for (const Section &s : sections)
            if (s.tag == t)
                return &s;
        return nullptr;
    };
    // strings first: the records point into them
    if (const Section *s = find(mapdata::kStrings)) {
        Reader r(bytes, s->from, s->to);
        const std::uint32_t n = r.u32();
        if (!r.has(n))
            return fail("damaged map data strings");
        // A copy, because bytes is gone after load() while the views made by str() live on in the
        // records. m_strings must not change from here on.
        d->m_strings = bytes.substr(s->from + 4, n);
    }
    // Text outside the string block becomes an empty view. With 10 bytes, offset 8 and length 3
    // fail because only 2 are left.
    auto str = [&](std::uint32_t at, std::uint32_t n) -> std::string_view {
        if (at > d->m_strings.size() || n > d->m_strings.size() - at)
            return {};
        return std::string_view(d->m_strings).substr(at, n);
    };
    if (const Section *s = find(mapdata::kBox)) {
        Reader r(bytes, s->from, s->to);
        d->minLon = r.i32() / 1e6;
        d->minLat = r.i32() / 1e6;
        d->maxLon = r.i32() / 1e6;
        d->maxLat = r.i32() / 1e6;
    }
    if (const Section *s = find(mapdata::kPoints)) {
        Reader r(bytes, s->from, s->to);
        const std::uint32_t n = r.u32();
        // Checked before resizing, so a damaged count cannot trigger a huge allocation. The
        // product is widened first: in 32 bits, 0x20000000 x 8 would wrap to 0.
        if (!r.has(std::size_t(n) * 8))
            return fail("damaged map data points");
        d->points.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            d->points[i].lon = r.i32();
            d->points[i].lat = r.i32();
        }
    }
    const std::size_t nPoints = d->points.size();
    // Written without first + n, which could wrap. With 100 points, first 90 allows n up to 10.
    auto rangeOk = [&](std::uint32_t first, std::uint32_t n) {
        return first <= nPoints && n <= nPoints - first;
    };
    if (const Section *s = find(mapdata::kLines)) {
        Reader r(bytes, s->from, s->to);
        const std::uint32_t n = r.u32();
        if (!r.has(std::size_t(n) * mapdata::kLineBytes))
            return fail("damaged map data lines");
        d->lines.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            // Fields are read one at a time in file order, so neither struct padding nor the byte
            // order of the host matters.
            mapdata::Line l;
            l.kind = static_cast<mapdata::LineKind>(r.u8());
            l.band = r.u8();
            l.level = r.u8();
            l.reserved = r.u8();
            l.first = r.u32();
            l.count = r.u32();
            l.minLon = r.i32();
            l.minLat = r.i32();
            l.maxLon = r.i32();
            l.maxLat = r.i32();
            if (rangeOk(l.first, l.count) && l.band < mapdata::kBands)
                d->lines.push_back(l);
        }
    }
    if (const Section *s = find(mapdata::kCells)) {
        Reader r(bytes, s->from, s->to);
        const std::uint32_t nBands = r.u32();
        for (std::uint32_t b = 0; b < nBands && b < mapdata::kBands && r.ok(); ++b) {
            MapCellBand band;
            band.grid.cellMicro = r.i32();
            band.grid.cols = r.i32();
            band.grid.rows = r.i32();
            band.grid.originLon = r.i32();
            band.grid.originLat = r.i32();
            band.grid.reserved = r.i32();
            if (band.grid.cols <= 0 || band.grid.rows <= 0 || band.grid.cols > 10000
                || band.grid.rows > 10000 || band.grid.cellMicro <= 0)
                return fail("damaged map data cells");
            const std::size_t cells = std::size_t(band.grid.cols) * std::size_t(band.grid.rows);
            band.state.resize(cells);
            // If the state bytes are cut short, the reader stays failed and the has() check below
            // rejects the band, even with a ring count of 0.
            r.bytes(band.state.data(), cells);
            const std::uint32_t n = r.u32();
            if (!r.has(std::size_t(n) * mapdata::kRingBytes))
                return fail("damaged map data cells");
            std::vector<mapdata::Ring> rings(n);
            for (auto &ring : rings) {
                ring.cell = r.u32();
                ring.first = r.u32();
                ring.count = r.u32();
            }
            // grouped by cell, in file order within a cell
            band.ringStart.assign(cells + 1, 0);
            // Counting sort. Rings of cells 2, 0, 2 in a grid of 3 cells give counts 0 1 0 2,
            // summed to starts 0 1 1 3; cell c then owns rings from ringStart[c] up to, but not
            // including, ringStart[c + 1].
            for (const auto &ring : rings)
                if (ring.cell < cells && rangeOk(ring.first, ring.count))
                    ++band.ringStart[ring.cell + 1];
            for (std::size_t c = 0; c < cells; ++c)
                band.ringStart[c + 1] += band.ringStart[c];
            band.rings.resize(band.ringStart[cells]);
            std::vector<std::uint32_t> fill(band.ringStart.begin(), band.ringStart.end() - 1);
            // This filter must match the one in the counting pass, or rings would land in slots of
            // other cells.
            for (const auto &ring : rings)
                if (ring.cell < cells && rangeOk(ring.first, ring.count))
                    band.rings[fill[ring.cell]++] = ring;
            d->bands.push_back(std::move(band));
        }
        if (!r.ok())
            return fail("damaged map data cells");
    }
    if (const Section *s = find(mapdata::kPlaces)) {
        Reader r(bytes, s->from, s->to);
        const std::uint32_t n = r.u32();
        if (!r.has(std::size_t(n) * mapdata::kPlaceBytes))
            return fail("damaged map data places");
        d->places.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            MapPlace p{};
            p.lon = r.i32() / 1e6;
            p.lat = r.i32() / 1e6;
            r.bytes(p.country, 2);
            p.country[2] = 0;
            const std::uint16_t nameLength = r.u16();
            const std::uint32_t name = r.u32();
            const std::uint32_t a1 = r.u32();
            const std::uint16_t a1Length = r.u16();
            const std::uint16_t a2Length = r.u16();
            const std::uint32_t a2 = r.u32();
            // Skips the reserved field, so that the next record starts at the right byte.
            r.u32();
            p.name = str(name, nameLength);
            p.admin1 = str(a1, a1Length);
            p.admin2 = str(a2, a2Length);
            // Drops places whose name is empty or out of range; a bad admin text only leaves that
            // view empty.
            if (!p.name.empty())
                d->places.push_back(p);
        }
    }
    if (const Section *s = find(mapdata::kCountries)) {
        Reader r(bytes, s->from, s->to);
        const std::uint32_t n = r.u32();
        // A cut-off section keeps its complete records instead of failing the load.
        for (std::uint32_t i = 0; i < n && r.has(mapdata::kCountryBytes); ++i) {
            MapCountry c{};
            const std::uint32_t name = r.u32();
            const std::uint16_t len = r.u16();
            c.isoNumeric = r.u16();
            c.labelLon = r.i32() / 1e6;
            c.labelLat = r.i32() / 1e6;
            r.u32();
            c.name = str(name, len);
            d->countries.push_back(c);
        }
    }
    // Both admin levels share this layout of 4 + 2 + 4 + 2 = 12 bytes per record.
    auto admins = [&](std::uint32_t t, auto &out) {
        if (const Section *s = find(t)) {
            Reader r(bytes, s->from, s->to);
            const std::uint32_t n = r.u32();
            for (std::uint32_t i = 0; i < n && r.has(12); ++i) {
                const std::uint32_t code = r.u32();
                const std::uint16_t codeLength = r.u16();
                const std::uint32_t name = r.u32();
                const std::uint16_t nameLength = r.u16();
                out.push_back({str(code, codeLength), str(name, nameLength)});
            }
        }
    };
    admins(mapdata::kAdmin1, d->admin1);
    admins(mapdata::kAdmin2, d->admin2);
    // Bands are stored in file order, so with all of them present the band number of each kept
    // line is a valid index into bands.
    if (d->bands.size() != mapdata::kBands || d->points.empty())
        return fail("incomplete map data file: " + file);
    return d;
}

} // namespace fleetsim::map
