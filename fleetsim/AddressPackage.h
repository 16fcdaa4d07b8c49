#pragma once
// The address package of the emulated world: the files of the client's local address store
// (reverse geocoding, name lists, postal codes), written for a box from the road network, the
// fleet's towns and their streets and, when given, the places of the map data file. Poland goes
// into the coarse and fine cells; the neighbouring countries into point data of their own. The
// countries count as the events' CKR does (Countries.h): the client names an event's country from
// this package's list. Everything is derived deterministically, so two runs give the same bytes.

#include <string>

namespace fleetsim {
namespace map {
class MapData;
}

struct AddressBox
{
    double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
};

// The box of Poland with a margin into its neighbours.
AddressBox polandAddressBox();

// Writes the package into `folder` (created when missing); false with a reason when a file
// cannot be written. `mapData` may be null: then only the fleet's towns and the towns abroad of
// the road network name the cells.
bool writeAddressPackage(const std::string &folder, const AddressBox &box,
                         const map::MapData *mapData, std::string *error);

// The postal code the package gives a street of a fleet town ("31-042"): one of its town's own
// codes, stable for the town and the street.
std::string addressPostalCode(int town, int streetIndex);

} // namespace fleetsim
