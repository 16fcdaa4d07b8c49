#pragma once

#include "maps/CacheGeo.h"

#include <QString>

#include <functional>
#include <optional>

class TOMapaWektorowa;

// The address search windows as the map engine reaches them: the windows live above the engine
// and are installed by the start-up. Without an installation a search finds nothing.
namespace velmo::mapy {

// The pick routine a non-modal search window calls with its result record.
using WyborAdresu = std::function<void(const TRekAdresPozycji &)>;

struct OknaSzukaniaAdresu
{
    // A search window of its own, shown modally for one search with the engine as its map
    // engine; the result record when "Szukaj" closed it, nothing when it was closed otherwise.
    // `starsze`: the first (older) dialog, whose towns and streets come from the map server.
    std::function<std::optional<TRekAdresPozycji>(bool starsze, TOMapaWektorowa &silnik)> modalnie;
    // The main window's shared non-modal window, shown, with this engine and pick routine.
    std::function<bool(bool starsze, TOMapaWektorowa &silnik, WyborAdresu wybor)> niemodalnie;
    // The shared text prompt: the caption, the longest text; the text when confirmed.
    std::function<std::optional<QString>(const QString &podpis, int maxDlugosc)> wprowadzTekst;
};

OknaSzukaniaAdresu &oknaSzukaniaAdresu();

} // namespace velmo::mapy
