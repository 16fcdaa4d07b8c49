// The fleet server's way to the map server: the tunnel of map queries (TunelVuzIvivor) and the
// tile loader's one request for all missing tiles of a view (GetTiledMC2ALL), both answered by the
// emulator's map server stand-in in process, as the provider's fleet server forwards them.
#include "fleetsim/Backend.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <charconv>

namespace fleetsim {

namespace {

// The lines between the "<VUZIVIVOR>" line and the "</VUZIVIVOR>" line, as they were sent.
std::optional<std::string_view> innerQuery(std::string_view body)
{
    const std::string_view open = "<VUZIVIVOR>", close = "</VUZIVIVOR>";
    const std::size_t a = body.find(open);
    if (a == std::string_view::npos)
        return std::nullopt;
    std::size_t from = a + open.size();
    if (body.substr(from, 2) == "\r\n")
        from += 2;
    const std::size_t b = body.find(close, from);
    if (b == std::string_view::npos)
        return std::nullopt;
    return body.substr(from, b - from);
}

Answer tunnel(CommandContext &ctx)
{
    const auto q = innerQuery(ctx.request.body);
    if (!q || q->empty())
        throw BadRequest{"Brak zapytania między VUZIVIVOR"};
    const bool version2 = q->find("<MC_QUERY_NAME>") != std::string_view::npos;
    // the fleet server hands a query of the newer set to that map server only when told so
    if (q->find("<MC_QUERY_NAME>Degeocode</MC_QUERY_NAME>") != std::string_view::npos) {
        const auto typ = tagValue(ctx.request.body, "TYPMC");
        if (!typ || *typ != "MC2")
            throw BadRequest{"Degeocode bez TYPMC MC2"};
    }
    MapAnswer m = ctx.backend.map().query(*q, true, version2);
    Answer a;
    a.body = std::move(m.body);
    a.note = m.query + (m.note.empty() ? std::string() : " (" + m.note + ")");
    return a;
}

bool readInt(std::string_view s, int &v)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

Answer allTiles(CommandContext &ctx)
{
    std::vector<TileKey> tiles;
    for (std::string_view l : splitLines(ctx.request.body)) {
        std::string t;
        std::string_view value;
        if (!fieldOf(l, t, value) || t != "KF")
            continue;
        const auto s1 = value.find(';');
        const auto s2 = s1 == std::string_view::npos ? s1 : value.find(';', s1 + 1);
        TileKey k;
        if (s2 == std::string_view::npos || !readInt(value.substr(0, s1), k.column)
            || !readInt(value.substr(s1 + 1, s2 - s1 - 1), k.row)
            || !readInt(value.substr(s2 + 1), k.zoom) || k.zoom < 0 || k.zoom > 20 || k.column < 0
            || k.row < 0 || k.column >= (1 << k.zoom) || k.row >= (1 << k.zoom))
            throw BadRequest{"Niepoprawny kafelek w KF"};
        tiles.push_back(k);
    }
    if (tiles.size() > static_cast<std::size_t>(kMaxStreamTiles))
        throw BadRequest{"Za dużo kafelków w jednym zapytaniu"};
    Answer a;
    a.body = ctx.backend.map().tileStream(tiles);
    a.note = std::to_string(tiles.size()) + " kafelków";
    return a;
}

} // namespace

void registerMapCommands(CommandTable &table)
{
    table.add("TunelVuzIvivor", tunnel);
    table.add("GetTiledMC2ALL", allTiles);
}

} // namespace fleetsim
