#pragma once

// The code readings of the vehicles fitted with an RFID or bar-code reader: at every customer
// stop the driver scans the tag of the place (or of the goods handed over), and the device
// reports it as a coded event (Flagi1 bit 26) of identifier kind kCodeReadingKind with the code
// in its text. The codes come from a fixed tag set: some of them longer than 20 characters, some
// differing from another only in letter case, so that the client's register and report meet both.

#include <cstdint>
#include <string>
#include <vector>

namespace fleetsim {

struct DayTruth;
struct EventRecord;
struct VehicleSpec;

inline constexpr std::int32_t kCodeReadingKind = 65121;

// One reading of the day: when, which code (ASCII) and at which customer stop of the day's
// truth (an index into DayTruth::stops).
struct CodeReadingTruth
{
    double time = 0;
    std::string code;
    int stop = -1;
};

// The tag set the readers meet.
const std::vector<std::string> &codeTags();

// Marks one event of every customer stop of the day as the stop's reading: the stop's first
// event not coded already, the tag chosen from the seed, the vehicle and the stop's time.
void addCodeReadings(std::uint32_t seed, const VehicleSpec &v, DayTruth &t,
                     std::vector<EventRecord> &ev);

} // namespace fleetsim
