/*
 * Packs a vehicle's simulated readings into the numbered items of a device's data area, and a
 * driver's remaining driving time into a tacho record. DataItemArea appends items as identifier
 * plus value, with sizes taken from the catalogue and the used length kept in its first byte.
 * eventDataItems chooses items by the vehicle's kind and equipment, and rawPositionDataItems
 * extends that same area with load, pedal and fuel figures. The tacho item is built separately,
 * byte by byte, because its values are stored low byte first.
 */
#include "fleetsim/DataItems.h"

#include "fleetsim/Bytes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fleetsim {

namespace {

// The sizes of the catalogue, identifier 1 first.
constexpr std::array<std::uint8_t, 89> kSizes = {
        1, 2, 3, 4, 1, 2, 1, 1, 1,  1,  1, 1,  1, 2, 2,  2,  2,   2, 4, 4, 4, 2, 2,
        2, 2, 2, 2, 2, 2, 2, 1, 1,  2,  2, 2,  2, 6, 4,  5,  1,   1, 1, 1, 4, 4, 4,
        4, 4, 4, 4, 4, 1, 3, 1, 1,  6,  2, 21, 2, 3, 3,  3,  1,   2, 2, 2, 6, 6, 2,
        4, 1, 4, 4, 8, 3, 4, 6, 27, 27, 2, 1,  8, 8, 29, 29, 130, 8, 2, 3,
};

bool newerThermometerGroup(std::int32_t sn)
{
    return sn == 20003 || (sn >= 40000 && sn <= 49999) || (sn >= 60000 && sn <= 79999)
           || (sn >= 90001 && sn <= 99999) || (sn >= 110001 && sn <= 199998);
}

char hexDigit(int v)
{
    return "0123456789ABCDEF"[v & 15];
}

} // namespace

int dataItemSize(int id)
{
    // Size 0 means an unknown identifier, which add uses to refuse it.
    return id >= 1 && id <= 89 ? kSizes[static_cast<std::size_t>(id - 1)] : 0;
}

DataItemArea::DataItemArea()
    : m_bytes(kSize, '\0')
{
    // An empty area already counts the bytes before the first item as used, so add can take its
    // write position straight from here.
    m_bytes[0] = static_cast<char>(kFirstItem);
}

bool DataItemArea::add(int id, std::uint64_t value)
{
    const int size = dataItemSize(id);
    const std::size_t at = used();
    // the used length is one byte and must stay below 170
    if (size == 0 || at + 1 + static_cast<std::size_t>(size) > kSize)
        return false;
    m_bytes[at] = static_cast<char>(id);
    for (int i = 0; i < size; ++i) {
        // the bytes of the longer items lie above the 64 bits of the value: zero
        const int shift = 8 * (size - 1 - i);
        m_bytes[at + 1 + static_cast<std::size_t>(i)]
                = static_cast<char>(shift < 64 ? (value >> shift) & 0xFF : 0);
    }
    m_bytes[0] = static_cast<char>(at + 1 + static_cast<std::size_t>(size));
    return true;
}

std::string DataItemArea::hex() const
{
    std::string out;
    out.reserve(2 * used());
    for (std::size_t i = 0; i < used(); ++i) {
        const auto b = static_cast<unsigned char>(m_bytes[i]);
        out += hexDigit(b >> 4);
        out += hexDigit(b);
    }
    return out;
}

std::uint8_t supplyVoltageByte(double volts)
{
    const long tenths = std::lround(volts * 10);
    // Tenths of a volt less 84: 24.0 V gives 156. Readings of 10.0 V and less stay at 16, those of
    // 33.9 V and more at 255.
    return static_cast<std::uint8_t>(std::clamp<long>(tenths - 84, 16, 255));
}

std::uint8_t thermometerByte(std::int32_t sn, int celsius)
{
    // The serial number picks the encoding, so a reader must use the same ranges. Here negatives
    // are two's complement: -5 becomes 251.
    if (newerThermometerGroup(sn))
        return static_cast<std::uint8_t>(std::clamp(celsius, -127, 127) & 0xFF);
    // The older form puts negatives at 128 + t: -5 becomes 123. The limits keep both halves apart:
    // 0 to 72 are plain degrees, 73 to 127 stand for -55 to -1.
    celsius = std::clamp(celsius, -55, 72);
    return static_cast<std::uint8_t>(celsius < 0 ? celsius + 128 : celsius);
}

std::int64_t engineSeconds(const VehicleSpec &v, const EventRecord &e)
{
    // a farm machine's device counts its engine's minutes itself (Farm.h)
    if (v.kind == VehicleKind::Farm)
        return static_cast<std::int64_t>(e.Motogodziny) * 60;
    // Metres driven at the base speed, plus a fifth: 60,000 m at 60 km/h is one hour, so 4320
    // seconds. The base speed must not be zero for vehicles that get here.
    const double hoursDriven = static_cast<double>(e.Licznik2) / 1000.0 / v.baseSpeedKmh;
    return std::llround(hoursDriven * 1.2 * 3600.0);
}

std::int32_t engineMinutes(const VehicleSpec &v, const EventRecord &e)
{
    return static_cast<std::int32_t>(engineSeconds(v, e) / 60);
}

DataItemArea eventDataItems(const VehicleSpec &v, const EventRecord &e)
{
    DataItemArea a;
    // operator 260 01, GSM level 25 of 31, the voltage, 10 satellites, the firmware
    const std::uint64_t base = (std::uint64_t(26001) << 32) | (std::uint64_t(25) << 24)
                               | (std::uint64_t(supplyVoltageByte(e.NapiecieVM)) << 16)
                               | (std::uint64_t(10) << 8) | std::uint64_t(kDataItemFirmware);
    // Item 56 has six bytes: the operator fills the upper two and the other four values take one
    // byte each.
    a.add(56, base);
    a.add(38, static_cast<std::uint64_t>(engineSeconds(v, e)));
    // The second driver is sent only along with a first. Trucks use four-byte items; other
    // vehicles have a single two-byte item, which keeps the low 16 bits of the identifier.
    if (e.Id[0] > 0) {
        if (v.kind == VehicleKind::Truck) {
            a.add(72, static_cast<std::uint32_t>(e.Id[0]));
            if (e.Id[1] > 0)
                a.add(73, static_cast<std::uint32_t>(e.Id[1]));
        } else {
            a.add(35, static_cast<std::uint16_t>(e.Id[0]));
        }
    }
    if (v.temperature1)
        a.add(9, thermometerByte(v.sn, e.Temperatura1));
    if (v.temperature2)
        a.add(10, thermometerByte(v.sn, e.Temperatura2));
    if (v.bodyThermometers) {
        a.add(11, thermometerByte(v.sn, e.Temperatura3));
        a.add(12, thermometerByte(v.sn, e.Temperatura4));
        a.add(13, thermometerByte(v.sn, e.readings.engineCelsius));
        a.add(54, thermometerByte(v.sn, e.Temperatura5));
        a.add(55, thermometerByte(v.sn, e.Temperatura6));
    }
    // the AdBlue level in litres: the vehicle list names no tank size (KSY31 byte 2) that would
    // make it a percentage
    if (v.adBlueTankL > 0)
        a.add(42, static_cast<std::uint64_t>(std::clamp<int>(e.PoziomAdBlue, 0, 255)));
    if (v.axleLoads) {
        std::uint64_t loads = 0;
        // Each step shifts the earlier loads up by one byte, so they leave in array order.
        for (const std::uint8_t b : e.readings.axleLoads)
            loads = (loads << 8) | b;
        a.add(39, loads);
    }
    if (v.accelerometer) {
        const auto &g = e.readings.acceleration;
        a.add(75, (std::uint64_t(g[0]) << 16) | (std::uint64_t(g[1]) << 8) | g[2]);
    }
    return a;
}

int engineLoadPercent(const EventRecord &e)
{
    if ((e.Wejscia & 1) == 0)
        return 0;
    // With input bit 0 set, 80 km/h gives 70 percent and standing still gives 12; from 140 km/h
    // the cap of 100 holds.
    return e.Predkosc > 0 ? std::min(100, 30 + e.Predkosc / 2) : 12;
}

int pedalPercent(const EventRecord &e)
{
    if ((e.Wejscia & 1) == 0 || e.Predkosc <= 0)
        return 0;
    // Multiplying before dividing keeps the whole-number result exact enough: 60 km/h gives 50
    // percent.
    return std::min(100, 10 + e.Predkosc * 2 / 3);
}

int analogueFuelReading(const VehicleSpec &v, const EventRecord &e, int input)
{
    const double level = std::max(0.0, e.Paliwo);
    // 300 litres in a 400-litre tank give 300 on input 1, 75 on input 2 and 767 on input 3. A tank
    // of unknown size counts as empty for the last two.
    const double share = v.tankLitres > 0 ? std::clamp(level / v.tankLitres, 0.0, 1.0) : 0.0;
    switch (input) {
    case 1:
        return static_cast<int>(std::lround(level));
    case 2:
        return static_cast<int>(std::lround(share * 100));
    case 3:
        return static_cast<int>(std::lround(share * 1023));
    default:
        return 0;
    }
}

DataItemArea rawPositionDataItems(const VehicleSpec &v, const EventRecord &e)
{
    DataItemArea a = eventDataItems(v, e);
    a.add(40, static_cast<std::uint64_t>(engineLoadPercent(e)));
    a.add(41, static_cast<std::uint64_t>(pedalPercent(e)));
    // A negative counter is raised to 0, since the cast to unsigned would make it a huge number.
    a.add(19, static_cast<std::uint64_t>(std::max(0, e.LicznikPaliwa / 10)));
    // Inputs 1 to 3 land in items 14 to 16.
    for (int input = 1; input <= 3; ++input)
        a.add(13 + input, static_cast<std::uint64_t>(analogueFuelReading(v, e, input)));
    return a;
}

std::string remainingTimeItem(const DrivingTally &t)
{
    // One identifier byte and the 27 bytes of item 78. Fields not filled below stay all ones.
    std::string b(28, '\xFF');
    b[0] = 78;
    auto minutesLeft = [](std::int64_t limitMinutes, std::int64_t seconds) {
        // Time overrun shows as 0, and the top is 0xFFFE so that a real value never looks like an
        // unfilled field.
        return std::clamp<std::int64_t>(limitMinutes - seconds / 60, 0, 0xFFFE);
    };
    auto put16 = [&](std::size_t at, std::int64_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    put16(1, minutesLeft(9 * 60, t.todaySeconds));
    put16(5, minutesLeft(56 * 60, t.weekSeconds));
    put16(13, minutesLeft(90 * 60, t.twoWeeksSeconds));
    // After two hours without a break, 270 minutes less 120 leave 150.
    put16(15, minutesLeft(4 * 60 + 30, t.sinceBreakSeconds));
    b[27] = 9;
    return b;
}

std::string rawTachoRecord(const VehicleSpec &v, const DriverSpec &d, const DrivingTally &t,
                           double time)
{
    std::string hex;
    for (unsigned char c : remainingTimeItem(t)) {
        hex += hexDigit(c >> 4);
        hex += hexDigit(c);
    }
    RecordWriter r(104);
    r.le32(0, d.id).le32(4, v.sn).f64(8, time);
    // The item's 28 bytes become 56 hex digits, within the 70 allowed here.
    r.shortString(16, d.card, 16).shortString(33, hex, 70);
    return r.bytes();
}

} // namespace fleetsim
