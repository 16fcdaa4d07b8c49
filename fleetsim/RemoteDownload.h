#pragma once
// What a finished remote download leaves on the server: the file the tachograph file writer makes
// from the simulation for the vehicle, the request mask and the period of a start, at the start's
// moment. The same (vehicle, mask, period, moment) always give the same name and bytes, so the
// tests derive the file a download must yield from here.
//
// - A mask with the card bits and none of the vehicle unit's (slot 1 before slot 2, as the
//   client's card jobs ask with one of them alone) is the download of the card in that slot at
//   the moment (CardSlots.h: the truck's driver in slot 1 while his card
//   is in, its co-driver in slot 2), made as a weekly card download (CardHistory.h) is: the
//   complete days of the kCardHistoryDays before the download day, and the download day itself
//   as the card's current day. The period does not matter: a card is downloaded whole.
// - Otherwise (any of bits 0..4: a vehicle job, whatever its card bits say) the vehicle unit's
//   blocks of the mask's bits 0..4 (TREP 01..05), in the order the
//   unit gives them, over the complete UTC days of the period that the unit holds: from the
//   fleet's start day, at most ddd::kHeldDays back, up to the day before the download ("complete"
//   days: the download day is still being written). A period's counts name calendar dates (the
//   client counts its local date-times as if they were UTC); "everything" is every day held. The
//   detailed speed holds the last two of those days, as a unit keeps only the last day of driving
//   or so; the overview's download time is the moment's.
// - The moment is the start's (local date-time), taken to its whole minute of UTC: the date and
//   time in the name (the tachograph's clock), yyyymmdd_hhmm.
// A vehicle without a tachograph, a slot without a card, a period without a held day, a mask
// asking for nothing: no file, the code the exchange ends with.

#include "fleetsim/TachoFileSim.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class FleetModel;

// The card slot a request mask asks for (0 slot 1, 1 slot 2), -1 for the vehicle unit.
int requestedCardSlot(std::int32_t mask);

struct RemoteDownload
{
    // 0: the file below; otherwise the code the exchange ends with (ddd::CodeNoTachograph,
    // ddd::CodeNoData for a slot without a card, a period without a held day, nothing asked)
    std::int32_t kod = 0;
    int vehicleIndex = 0;
    int slot = -1;             // -1 the vehicle unit; 0 the card in slot 1, 1 in slot 2
    std::int32_t driverId = 0; // the card's driver
    int downloadDay = 0, downloadMinute = 0; // UTC
    // The complete UTC days the file holds: a vehicle unit's activities, a card's days before
    // its current day (the download day).
    int firstDay = 0, lastDay = 0;
    std::string name; // cp1250
    std::string bytes;
};

// `makeFile` false: only what the download holds and its code, no name and no bytes (what the
// start of an exchange checks).
RemoteDownload remoteDownload(const FleetModel &fleet, int vehicleIndex, std::int32_t mask,
                              std::string_view period, double now, bool makeFile = true);

// The days a reader lists from the file: a vehicle unit's activities (tachoVuDays), a card's
// complete days (tachoCardDays). Empty for no file.
std::vector<TachoDayTruth> remoteDownloadDays(const FleetModel &fleet, const RemoteDownload &d);

} // namespace fleetsim
