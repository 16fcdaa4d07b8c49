#pragma once
// What newer devices report besides the fixed fields: the data-item area of the current events
// (P7HEX: a byte of the bytes in use, 15 bytes of the frame's head, then items of an identifier
// byte and its big-endian value bytes from offset 16), and the drivers' raw tachograph records
// (GetRAWDaneTacho3: 104 bytes with the hexadecimal text of the 27 remaining-time bytes). Written
// from the protocol's tables by the emulator itself.

#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fleetsim {

// The size of a data item's value, 0 for an identifier outside 1..89.
int dataItemSize(int id);

class DataItemArea
{
public:
    static constexpr std::size_t kSize = 169;
    static constexpr std::size_t kFirstItem = 16;

    DataItemArea();
    // Appends an item with the value in its catalogue size, most significant byte first; false
    // (and nothing written) for an unknown identifier or when the area is full.
    bool add(int id, std::uint64_t value);
    const std::string &bytes() const { return m_bytes; }
    std::size_t used() const { return static_cast<unsigned char>(m_bytes[0]); }
    // The bytes in use as upper-case hexadecimal digits.
    std::string hex() const;

private:
    std::string m_bytes;
};

// The version code item 56 carries: a firmware of the 80..160 range, whose voltage byte covers the
// 24 V trucks.
inline constexpr int kDataItemFirmware = 120;
// The raw voltage byte of item 56 for that firmware: tenths of a volt less 84, at least 16.
std::uint8_t supplyVoltageByte(double volts);
// A thermometer's raw byte: the newer device groups send two's complement, the others 73..127 for
// -55..-1 (a reading is kept within the range the form can carry).
std::uint8_t thermometerByte(std::int32_t sn, int celsius);
// The engine-hours counter in seconds: it follows the odometer at the vehicle's plain speed, with a
// fifth more for the engine running while standing.
std::int64_t engineSeconds(const VehicleSpec &v, const EventRecord &e);
// The same counter in whole minutes, as the newer devices' current events carry it.
std::int32_t engineMinutes(const VehicleSpec &v, const EventRecord &e);

// The data-item area of an event: 56 (operator, GSM level, supply voltage, satellites, firmware),
// 38 (engine hours), the driver (72 and 73 for trucks, 35 for the others, when logged in), the
// temperatures of refrigerated vehicles (9, 10, and 11, 12, 54, 55 with the engine's, 13), and a
// truck's AdBlue level (42), axle loads (39: a byte a axle, hundreds of kilograms) and
// accelerometer (75: a byte along, across and up, units of 16 mG).
DataItemArea eventDataItems(const VehicleSpec &v, const EventRecord &e);

// What a raw route position (GetZdarzeniaBin7) reports besides the items of the current events:
// the engine's load (40) and the accelerator pedal (41), the CAN fuel counter in whole litres
// (19) and the level probe's three analogue readings (14 its whole litres, 15 the level in
// percent of the tank, 16 the probe's raw 10-bit value), each worked out from the event of the
// same moment by the functions below. The engine's temperature (13) comes with the refrigerated
// bodies' thermometers, as in the current events.
DataItemArea rawPositionDataItems(const VehicleSpec &v, const EventRecord &e);
// The engine load in percent: 0 with the ignition off, 12 idling, 30 + half the speed driving.
int engineLoadPercent(const EventRecord &e);
// The accelerator pedal in percent: 0 standing, 10 + two thirds of the speed driving.
int pedalPercent(const EventRecord &e);
// The analogue readings of the level probe (input 1..3, as items 14..16).
int analogueFuelReading(const VehicleSpec &v, const EventRecord &e, int input);

// The 28 bytes of item 78 for a driver's driving so far (the identifier byte, then its 27 value
// bytes, 16-bit values low byte first): the remaining driving of the day (of 9 h), of the week (of
// 56 h) and of two weeks (of 90 h), the remaining time to the next break (of 4 h 30) and the
// longest daily driving (9 h); every other entry is not simulated (FFFF or FF).
std::string remainingTimeItem(const DrivingTally &t);
// One record of GetRAWDaneTacho3.
std::string rawTachoRecord(const VehicleSpec &v, const DriverSpec &d, const DrivingTally &t,
                           double time);

} // namespace fleetsim
