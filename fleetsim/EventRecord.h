#pragma once
// The 528-byte device event record as the fleet server sends it: the binary form (length-prefixed
// records in a zlib stream) and the text form ("EV" blocks). Both are written from the field table
// by hand; fields that only the client fills on reading (counter increments, the special id) stay
// zero here.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fleetsim {

inline constexpr std::size_t kEventRecordSize = 528;

// Bits of Flagi1.
namespace flag1 {
inline constexpr std::uint32_t DriveStated = 1u << 0;
inline constexpr std::uint32_t Driving = 1u << 1;
inline constexpr std::uint32_t IdChange = 1u << 2;
inline constexpr std::uint32_t Refuel = 1u << 3;
inline constexpr std::uint32_t Drain = 1u << 4;
inline constexpr std::uint32_t GapBegin = 1u << 5;
inline constexpr std::uint32_t GapEnd = 1u << 6; // with GapBegin
inline constexpr std::uint32_t Temp1High = 1u << 7;
inline constexpr std::uint32_t Temp1Low = 1u << 8;
inline constexpr std::uint32_t RpmAlarm = 1u << 11; // engine speed above the limit from here
inline constexpr std::uint32_t AreaChange = 1u << 14;
inline constexpr std::uint32_t SpeedAlarm = 1u << 15;
inline constexpr std::uint32_t Border = 1u << 16; // border crossing: bit 17 states the country
inline constexpr std::uint32_t HomeCountry = 1u << 17;
inline constexpr std::uint32_t Measurement = 1u << 21; // a measurement point (also ends open rows)
inline constexpr std::uint32_t CounterRestart = 1u << 22; // the odometer counter started again
inline constexpr std::uint32_t FuelCounterJump = 1u << 23; // LicznikPaliwa jumped into this event
inline constexpr std::uint32_t Periodic = 1u << 24;
inline constexpr std::uint32_t RpmClass = 1u << 25;
inline constexpr std::uint32_t Coded = 1u << 26; // a terminal message: KodZdarzenia, TekstZdarzenia
inline constexpr std::uint32_t OdometerLost = 1u << 28; // DystansNaMagnesie holds the metres
inline constexpr std::uint32_t Corridor = 1u << 29;     // the corridor or toll road changed
inline constexpr std::uint32_t Impact = 1u << 30; // an acceleration reading over its threshold
} // namespace flag1

// Bits of Flagi3.
namespace flag3 {
inline constexpr std::uint32_t RpmNormal = 1u << 0;     // engine speed back within the limit
inline constexpr std::uint32_t CountryChange = 1u << 1; // CKR holds the country entered
inline constexpr std::uint32_t SpeedBand = 1u << 2;     // PrzedzialPredkosci changes here
inline constexpr std::uint32_t RpmCategory = 1u << 3;   // KategoriaB changes here
inline constexpr std::uint32_t Components = 1u << 4;    // Komponent lists the fitted components
inline constexpr std::uint32_t AdBlueRefuel = 1u << 5;  // TankowanieAdBlue holds the amount
inline constexpr std::uint32_t Halt = 1u << 6;          // the drive state starting here is a halt
} // namespace flag3

struct EventRecord
{
    std::int32_t SN = 0;
    double Czas = 0, CzasOd = 0, CzasDo = 0;
    double Dlugosc = 0, Szerokosc = 0; // degrees
    std::int32_t Kurs = 0;
    std::array<std::int32_t, 4> Id{};
    std::int32_t SU = 0;
    std::int32_t Wejscia = 0, Wyjscia = 0;
    std::array<std::int32_t, 4> Obszar{};
    std::string NazwaOkresu; // cp1250, at most 40 bytes are written
    std::int32_t KolorNapisuOkresu = 0;
    std::int32_t KolorOkresu = 0;
    std::int32_t VMin = 0, VMax = 0, ObrotyMax = 0, SumaZZ = 0, GPS = 0, Predkosc = 0;
    double Paliwo = 0, ZmianaPaliwa = 0, NapiecieVM = 0, NapiecieVR = 0;
    std::int32_t Obroty = 0, Temperatura1 = 0, Temperatura2 = 0;
    std::int32_t Licznik1 = 0, Licznik2 = 0, Licznik3 = 0, LicznikPaliwa = 0;
    std::uint32_t Flagi1 = 0, Flagi2 = 0, Flagi3 = 0, Flagi4 = 0, Flagi5 = 0;
    std::int32_t KodZdarzenia = 0, IdKorytarza = 0;
    std::int32_t DystansNaMagnesie = 0; // metres driven with the odometer signal lost
    std::string TekstZdarzenia;         // cp1250, at most 160 bytes are written
    std::int32_t Motogodziny = 0;
    std::int16_t PrzeciazenieA = 0, PrzeciazenieB = 0;
    std::int32_t KlasyPrzeciazen = 0;
    std::uint8_t OBE = 0, CKR = 0, PrzedzialPredkosci = 0, KategoriaB = 0;
    std::uint16_t Licznik492 = 0, Licznik494 = 0;
    std::array<std::int32_t, 6> Komponent{};
    std::int16_t PoziomAdBlue = 0, TankowanieAdBlue = 0;
    std::int8_t Temperatura3 = 0, Temperatura4 = 0, Temperatura5 = 0, Temperatura6 = 0;

    // What the device measures that the 528 bytes have no place for: it travels only in the data
    // items of its current state and of its raw positions. Never written by the encoders below.
    struct Readings
    {
        int engineCelsius = 0;                      // item 13
        std::array<std::uint8_t, 5> axleLoads{};    // item 39: hundreds of kilograms, front first
        std::array<std::uint8_t, 3> acceleration{}; // item 75: along, across, up; units of 16 mG
    } readings;
};

// Writes the 528 bytes of the record (little-endian, gaps zero).
void encodeEventRecord(const EventRecord &r, unsigned char *out);
std::array<unsigned char, kEventRecordSize> encodeEventRecord(const EventRecord &r);

// The inflated body of a record stream: for each record its length (int32 LE) and its bytes.
std::string encodeEventStream(std::span<const EventRecord> records);
void appendEventStream(std::string &out, std::span<const EventRecord> records);

// One "EV" block (cp1250 tag text, CR LF before every line).
std::string evBlock(const EventRecord &r);

} // namespace fleetsim
