/*
 * Keeps one shared decoder per address source in a two-slot array; an install overwrites the slot
 * and a lookup shares ownership of what it holds.
 */
#include "maps/DekoderyTras.h"

#include <array>

namespace velmo {

namespace {
std::array<std::shared_ptr<DekoderTrasy>, 2> g_dekodery;

std::size_t indeks(ZrodloAdresowTrasy z)
{
    return z == ZrodloAdresowTrasy::MapaWektorowa ? 0 : 1;
}
} // namespace

void ustawDekoderTrasy(ZrodloAdresowTrasy zrodlo, std::shared_ptr<DekoderTrasy> dekoder)
{
    g_dekodery[indeks(zrodlo)] = std::move(dekoder);
}

std::shared_ptr<DekoderTrasy> dekoderTrasy(ZrodloAdresowTrasy zrodlo)
{
    return g_dekodery[indeks(zrodlo)];
}

} // namespace velmo
