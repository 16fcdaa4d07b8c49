#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The decoders of the streets along a vehicle's route: the program's vector map (the map server's
// route addresses) and the outside map program. They belong to the map layer and are installed
// by it when it exists; until then none is installed and the commands that need one are offered
// disabled.
namespace velmo {

// One decoded point of a route.
struct TPrzejazdUlica
{
    TDateTime Czas = 0;
    QString Kraj;        // the country
    QString CzescMiasta; // the town part (region) of the address
    QString PelnyAdres;  // the full address line
};

// Where the addresses come from: the advanced option of address decoding.
enum class ZrodloAdresowTrasy { MapaWektorowa, ProgramMapyZewnetrznej };

class DekoderTrasy
{
public:
    virtual ~DekoderTrasy() = default;
    // The streets passed along the vehicle's events (time order), in time order.
    virtual std::vector<TPrzejazdUlica> DekodujTrase(std::int32_t idPojazdu,
                                                     const std::vector<TRekZdarzenieStare> &zdarzenia)
            = 0;
};

// Installs the decoder of a source (nullptr removes it). GUI thread.
void ustawDekoderTrasy(ZrodloAdresowTrasy zrodlo, std::shared_ptr<DekoderTrasy> dekoder);
// The installed decoder, nullptr when none.
std::shared_ptr<DekoderTrasy> dekoderTrasy(ZrodloAdresowTrasy zrodlo);

} // namespace velmo
