#pragma once
// Tachograph download files as the first-generation equipment writes them: driver-card downloads
// (one elementary file after another: FID, type, length, data, and the signature record of the
// signed ones) and vehicle-unit downloads (0x76, the TREP, the data in that TREP's layout, a
// 128-byte signature). Written from the download layouts alone, so that the client's reader is
// tested against files it had no hand in; the signatures and certificates are filler bytes, since
// nothing on either side verifies them. All numbers are big-endian, all times TimeReal (seconds
// since 1970-01-01 00:00 UTC).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

// --- bytes -------------------------------------------------------------------------------------

// Appends the standard's data types to a byte string.
class TachoBytes
{
public:
    TachoBytes &u8(unsigned v);
    TachoBytes &u16(unsigned v);
    TachoBytes &u24(std::uint32_t v);
    TachoBytes &u32(std::uint32_t v);
    TachoBytes &timeReal(std::uint32_t secondsSince1970) { return u32(secondsSince1970); }
    TachoBytes &odometer(std::uint32_t km) { return u24(km); } // OdometerShort, 3 bytes
    // `value` as 2 × `bytes` BCD digits, the highest first (digits beyond the width are dropped).
    TachoBytes &bcd(std::uint32_t value, std::size_t bytes);
    // Bytes as they are, cut or padded with spaces to `width`.
    TachoBytes &text(std::string_view bytes, std::size_t width);
    // A name or address: the code-page byte (2, ISO 8859-2), then the UTF-8 text in that code page
    // (a character it lacks becomes '?'), padded with spaces to `width` bytes in all.
    TachoBytes &nameText(std::string_view utf8, std::size_t width);
    TachoBytes &raw(std::string_view bytes);
    // Exactly `width` bytes: `bytes` cut or padded with zero bytes.
    TachoBytes &fixed(std::string_view bytes, std::size_t width);
    TachoBytes &zeros(std::size_t n);

    const std::string &data() const { return m_data; }
    std::string take() { return std::move(m_data); }
    std::size_t size() const { return m_data.size(); }

private:
    std::string m_data;
};

// UTF-8 to ISO 8859-2, the code page the Polish names are written in ('?' for what it lacks).
std::string toLatin2(std::string_view utf8);

// The TimeReal of a UTC civil time.
std::uint32_t tachoTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Filler bytes that stand for a signature or a certificate: the same (seed, tag) give the same.
std::string tachoFiller(std::uint32_t seed, std::uint32_t tag, std::size_t size);

// --- shared records ----------------------------------------------------------------------------

inline constexpr std::uint8_t kNationPoland = 0x28;

struct TachoRegistration // VehicleRegistrationIdentification, 15 bytes
{
    std::uint8_t nation = kNationPoland;
    std::string number; // UTF-8; code-page byte + 13 bytes in the file
};

struct TachoCardNumber // FullCardNumber, 18 bytes
{
    std::uint8_t cardType = 1; // 1 driver card, 2 workshop, 3 control, 4 company
    std::uint8_t nation = kNationPoland;
    std::string number; // 16 bytes
};

struct TachoSerial // ExtendedSerialNumber, 8 bytes
{
    std::uint32_t serial = 0;
    int month = 1, year = 24; // BCD month, BCD two-digit year
    std::uint8_t equipmentType = 0;
    std::uint8_t manufacturer = 0;
};

// One 2-byte activity change.
struct TachoActivityChange
{
    int minute = 0;   // of the day, UTC, 0..1439
    int activity = 0; // 0 break/rest, 1 availability, 2 work, 3 driving
    int slot = 0;     // 0 driver, 1 co-driver
    // bit 6: crew (not single) while the card is in; the following activity entered by hand
    // while it is out
    bool crew = false;
    bool cardIn = true;
    bool operator==(const TachoActivityChange &) const = default;
};
// The two bytes of a change.
std::array<std::uint8_t, 2> tachoActivityBytes(const TachoActivityChange &c);

struct TachoPlace // PlaceRecord, 10 bytes
{
    std::uint32_t time = 0;
    std::uint8_t entryType = 0; // 0 begin, 1 end of a daily work period
    std::uint8_t country = kNationPoland;
    std::uint8_t region = 0;
    std::uint32_t odometerKm = 0;
};

struct TachoSpecificCondition // 5 bytes; type 0 is an empty slot
{
    std::uint32_t time = 0;
    std::uint8_t type = 0;
};

struct TachoControl // a control activity, 46 bytes on the card, 31 in the vehicle unit
{
    std::uint8_t type = 0; // bit 7 card downloaded, 6 VU downloaded, 5 printing, 4 display
    std::uint32_t time = 0;
    TachoCardNumber card{3, kNationPoland, {}};
    TachoRegistration vehicle; // the card's record only
    std::uint32_t periodBegin = 0, periodEnd = 0;
};

// --- driver card -------------------------------------------------------------------------------

// One elementary file as it goes into a card download: its FID, the type byte (0 data and
// 1 signature in the first generation; 2 and 3 in the later one), its data.
struct TachoEf
{
    std::uint16_t fid = 0;
    std::uint8_t type = 0;
    std::string data;
};
// FID, type, 16-bit length, data of each (data beyond 65535 bytes is cut).
std::string tachoCardFile(const std::vector<TachoEf> &efs);

struct TachoCardDay // one daily record of the activity EF
{
    std::uint32_t date = 0;            // TimeReal of 00:00 UTC of the day
    std::uint32_t presenceCounter = 0; // 4 BCD digits
    std::uint32_t distanceKm = 0;
    std::vector<TachoActivityChange> changes;
};
// Bytes of a daily record: previous record length, record length (the 12 header bytes
// included), date, BCD presence counter, distance, the changes.
std::string tachoCardDayRecord(const TachoCardDay &day, std::size_t previousLength);

// The cyclic buffer of the activity EF.
struct TachoActivityBuffer
{
    std::uint16_t oldest = 0, newest = 0; // offsets from the buffer's first byte
    std::string bytes;                    // the whole buffer
    std::size_t daysWritten = 0;          // the newest days that fitted
};
// The days (oldest first; the last one is the current day, which the newest-record pointer points
// at) laid one after another from `oldestOffset` on, running over the end of the buffer to its
// start as a card's buffer does; a record may straddle the end. Days that do not fit are dropped
// from the oldest on, as a card overwrites them.
TachoActivityBuffer tachoActivityBuffer(const std::vector<TachoCardDay> &days,
                                        std::size_t bufferSize, std::size_t oldestOffset);

struct TachoEventSlot // CardEventRecord / CardFaultRecord, 24 bytes; type 0 is an empty slot
{
    std::uint8_t type = 0;
    std::uint32_t begin = 0, end = 0;
    TachoRegistration vehicle;
};

struct TachoVehicleUse // CardVehicleRecord, 31 bytes
{
    std::uint32_t odometerBeginKm = 0, odometerEndKm = 0;
    std::uint32_t firstUse = 0, lastUse = 0;
    TachoRegistration vehicle;
    std::uint32_t vuDataBlockCounter = 0; // 4 BCD digits
};

struct TachoDriverCard
{
    std::uint32_t seed = 1; // of the filler bytes (signatures, certificates, chip numbers)

    // ICC and IC identification
    std::uint8_t clockStop = 0x03;
    TachoSerial cardSerial{0, 1, 24, 1, 0x89};
    std::string approvalNumber = "e1-0001"; // 8 bytes
    std::uint8_t personaliser = 0x89;
    std::uint32_t icSerial = 0, icManufacturingReferences = 0;

    // application identification: the sizes of the EFs below
    std::uint16_t structureVersion = 0x0100;
    int eventTypes = 6, eventsPerType = 12;
    int faultTypes = 2, faultsPerType = 24;
    std::size_t activityBufferSize = 13776;
    int vehicleRecords = 84;
    int placeRecords = 112;
    int specificConditionRecords = 56;

    // identification and licence
    std::uint8_t issuingNation = kNationPoland;
    std::string cardNumber; // 16 bytes
    std::string issuingAuthority = "Polska Wytwórnia Papierów Wartościowych";
    std::uint32_t issueDate = 0, validityBegin = 0, expiryDate = 0;
    std::string surname, firstNames; // UTF-8
    int birthYear = 1980, birthMonth = 1, birthDay = 1;
    std::string preferredLanguage = "pl";
    std::string licenceAuthority = "Starosta";
    std::uint8_t licenceNation = kNationPoland;
    std::string licenceNumber; // 16 bytes

    // the records; slots beyond those given are written empty (zero bytes)
    std::vector<TachoEventSlot> events; // eventTypes × eventsPerType slots, type by type
    std::vector<TachoEventSlot> faults; // faultTypes × faultsPerType slots
    std::vector<TachoCardDay> days;     // oldest first, the current day last
    std::size_t oldestDayOffset = 0;    // where the oldest day starts in the buffer
    std::uint16_t vehiclePointerNewest = 0;
    std::vector<TachoVehicleUse> vehicles; // vehicleRecords slots
    std::uint8_t placePointerNewest = 0;
    std::vector<TachoPlace> places;                         // placeRecords slots
    std::vector<TachoSpecificCondition> specificConditions; // specificConditionRecords slots

    std::uint32_t sessionOpenTime = 0; // current usage
    TachoRegistration sessionVehicle;
    TachoControl lastControl;
    std::uint32_t lastDownload = 0;

    bool signatures = true; // signature records after the signed EFs
};

// The EFs of a driver card download in the order a card gives them: ICC, IC, application
// identification, card certificate, CA certificate, identification, last download, licence,
// events, faults, activity, vehicles, places, current usage, control activity, specific
// conditions; each signed EF followed by its signature record (type 1, 128 bytes) when the card
// asks for signatures. The certificates, ICC and IC are never signed.
std::vector<TachoEf> tachoDriverCardEfs(const TachoDriverCard &card);
std::string tachoDriverCardFile(const TachoDriverCard &card);
// A later-generation card's download: the first-generation EFs as above, then EFs under the same
// FIDs with the later generation's type bytes: 2 for the data, 3 for a signature of
// `signatureLength` bytes.
std::string tachoLaterGenerationCardFile(const TachoDriverCard &card,
                                         std::size_t signatureLength = 64);

// --- vehicle unit ------------------------------------------------------------------------------

struct TachoVuBlock
{
    std::uint8_t trep = 0;
    std::string data;
    std::string signature; // 128 bytes (cut or padded with zero bytes)
};
// 0x76, TREP, data, signature of each.
std::string tachoVuFile(const std::vector<TachoVuBlock> &blocks);

struct TachoCompanyLock // 98 bytes
{
    std::uint32_t lockIn = 0, lockOut = 0;
    std::string companyName, companyAddress; // UTF-8
    TachoCardNumber companyCard{4, kNationPoland, {}};
};

struct TachoVuOverview
{
    std::string memberStateCertificate, vuCertificate; // 194 bytes each
    std::string vin;                                   // 17 bytes
    TachoRegistration vehicle;
    std::uint32_t currentTime = 0;
    std::uint32_t downloadableBegin = 0, downloadableEnd = 0;
    std::uint8_t cardSlotsStatus = 0; // high nibble co-driver, low nibble driver: card type
    std::uint32_t downloadingTime = 0;
    TachoCardNumber downloadCard{4, kNationPoland, {}};
    std::string companyOrWorkshopName; // UTF-8
    std::vector<TachoCompanyLock> companyLocks;
    std::vector<TachoControl> controls;
};

struct TachoCardSession // VuCardIWRecord, 129 bytes
{
    std::string surname, firstNames; // UTF-8
    TachoCardNumber card;
    std::uint32_t expiry = 0;
    std::uint32_t insertion = 0, withdrawal = 0; // withdrawal 0: still inserted
    std::uint32_t odometerInsertionKm = 0, odometerWithdrawalKm = 0;
    std::uint8_t slot = 0;
    TachoRegistration previousVehicle;
    std::uint32_t previousWithdrawal = 0;
    std::uint8_t manualInput = 0;
};

struct TachoVuPlace // 28 bytes
{
    TachoCardNumber card;
    TachoPlace place;
};

struct TachoVuDay // the data of one TREP 0x02 block
{
    std::uint32_t date = 0; // TimeReal of 00:00 UTC
    std::uint32_t odometerMidnightKm = 0;
    std::vector<TachoCardSession> sessions;
    std::vector<TachoActivityChange> changes;
    std::vector<TachoVuPlace> places;
    std::vector<TachoSpecificCondition> specificConditions;
};

struct TachoCardSlots // 72 bytes
{
    TachoCardNumber driverBegin, coDriverBegin, driverEnd, coDriverEnd;
};

struct TachoVuFault // 82 bytes; an event record adds the similar events' number (83)
{
    std::uint8_t type = 0, purpose = 0;
    std::uint32_t begin = 0, end = 0;
    TachoCardSlots cards;
    std::uint8_t similarEvents = 0;
};

struct TachoOverSpeed // 31 bytes
{
    std::uint8_t type = 0x07, purpose = 0;
    std::uint32_t begin = 0, end = 0;
    std::uint8_t maxKmh = 0, averageKmh = 0;
    TachoCardNumber driverCard;
    std::uint8_t similarEvents = 0;
};

struct TachoTimeAdjustment // 98 bytes
{
    std::uint32_t oldTime = 0, newTime = 0;
    std::string workshopName, workshopAddress;
    TachoCardNumber workshopCard{2, kNationPoland, {}};
};

struct TachoVuEventsFaults // the data of the TREP 0x03 block
{
    std::vector<TachoVuFault> faults, events;
    std::uint32_t lastOverspeedControl = 0, firstOverspeedSince = 0;
    std::uint8_t overspeedsSince = 0;
    std::vector<TachoOverSpeed> overspeeds;
    std::vector<TachoTimeAdjustment> timeAdjustments;
};

struct TachoSpeedMinute // 64 bytes
{
    std::uint32_t begin = 0;
    std::array<std::uint8_t, 60> kmh{};
};

struct TachoCalibration // 167 bytes
{
    std::uint8_t purpose = 3;
    std::string workshopName, workshopAddress;
    TachoCardNumber workshopCard{2, kNationPoland, {}};
    std::uint32_t workshopCardExpiry = 0;
    std::string vin;
    TachoRegistration vehicle;
    std::uint16_t w = 8000, k = 8000, tyreCircumference = 3250; // imp/km, imp/km, 1/8 mm
    std::string tyreSize = "315/70 R22.5";
    std::uint8_t authorisedKmh = 90;
    std::uint32_t oldOdometerKm = 0, newOdometerKm = 0;
    std::uint32_t oldTime = 0, newTime = 0, nextCalibration = 0;
};

struct TachoVuTechnical // the data of the TREP 0x05 block
{
    std::string manufacturerName, manufacturerAddress; // UTF-8
    std::string partNumber = "1381.1051200";           // 16 bytes
    TachoSerial vuSerial{0, 1, 24, 6, 0xA1};
    std::string softwareVersion = "0105";
    std::uint32_t softwareInstallation = 0, manufacturing = 0;
    std::string vuApprovalNumber = "e1-84";
    TachoSerial sensorSerial{0, 1, 24, 7, 0xA1};
    std::string sensorApprovalNumber = "e1-85";
    std::uint32_t sensorPairingFirst = 0;
    std::vector<TachoCalibration> calibrations;
};

struct TachoVehicleUnit
{
    std::uint32_t seed = 1; // of the signatures
    TachoVuOverview overview;
    std::vector<TachoVuDay> days; // one 0x02 block each, in this order
    TachoVuEventsFaults eventsFaults;
    std::vector<TachoSpeedMinute> speeds;
    TachoVuTechnical technical;
};

// The data of each TREP's block. A list longer than its count can say (255 or 65535 records) is
// cut to what the count holds.
std::string tachoVuOverviewData(const TachoVuOverview &o);
std::string tachoVuActivitiesData(const TachoVuDay &d);
std::string tachoVuEventsFaultsData(const TachoVuEventsFaults &e);
std::string tachoVuDetailedSpeedData(const std::vector<TachoSpeedMinute> &minutes);
std::string tachoVuTechnicalData(const TachoVuTechnical &t);

// A 58-byte record of the blocks 0x11 and 0x13.
struct TachoBlock11Record
{
    TachoCardNumber card;
    std::uint32_t begin = 0, end = 0;
    std::uint16_t value = 0;
    std::string data; // 30 bytes
};
// 0x11: 15 header bytes; 0x13: 30; then a 16-bit byte count and the records.
std::string tachoVuBlock11Data(std::string_view header15,
                               const std::vector<TachoBlock11Record> &records);
std::string tachoVuBlock13Data(std::string_view header30,
                               const std::vector<TachoBlock11Record> &records);
std::string tachoVuBlock14Data(std::uint16_t value);

// The blocks of a download: the overview, one activities block per day, events and faults,
// detailed speed, and the technical data last, each with its signature as the equipment writes
// it (a reader takes the technical data as the end of the file and the signature bytes with it).
std::vector<TachoVuBlock> tachoVehicleUnitBlocks(const TachoVehicleUnit &vu);
std::string tachoVehicleUnitFile(const TachoVehicleUnit &vu);

} // namespace fleetsim
