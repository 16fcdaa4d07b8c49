#include "fleetsim/TachoFile.h"

#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>

namespace fleetsim {

// --- bytes -------------------------------------------------------------------------------------

TachoBytes &TachoBytes::u8(unsigned v)
{
    m_data.push_back(static_cast<char>(v & 0xFF));
    return *this;
}

TachoBytes &TachoBytes::u16(unsigned v)
{
    return u8(v >> 8).u8(v);
}

TachoBytes &TachoBytes::u24(std::uint32_t v)
{
    return u8(v >> 16).u8(v >> 8).u8(v);
}

TachoBytes &TachoBytes::u32(std::uint32_t v)
{
    return u8(v >> 24).u8(v >> 16).u8(v >> 8).u8(v);
}

TachoBytes &TachoBytes::bcd(std::uint32_t value, std::size_t bytes)
{
    std::string out(bytes, '\0');
    for (std::size_t i = bytes; i-- > 0;) {
        const unsigned low = value % 10;
        value /= 10;
        const unsigned high = value % 10;
        value /= 10;
        out[i] = static_cast<char>(high << 4 | low);
    }
    m_data += out;
    return *this;
}

TachoBytes &TachoBytes::text(std::string_view bytes, std::size_t width)
{
    const std::size_t n = std::min(bytes.size(), width);
    m_data.append(bytes.substr(0, n));
    m_data.append(width - n, ' ');
    return *this;
}

TachoBytes &TachoBytes::nameText(std::string_view utf8, std::size_t width)
{
    if (width == 0)
        return *this;
    u8(0x02);
    return text(toLatin2(utf8), width - 1);
}

TachoBytes &TachoBytes::raw(std::string_view bytes)
{
    m_data.append(bytes);
    return *this;
}

TachoBytes &TachoBytes::fixed(std::string_view bytes, std::size_t width)
{
    const std::size_t n = std::min(bytes.size(), width);
    m_data.append(bytes.substr(0, n));
    m_data.append(width - n, '\0');
    return *this;
}

TachoBytes &TachoBytes::zeros(std::size_t n)
{
    m_data.append(n, '\0');
    return *this;
}

std::string toLatin2(std::string_view utf8)
{
    // The two code pages agree from 0xC0 up and on most letters below; these are the places
    // where code page 1250 keeps a letter that ISO 8859-2 holds elsewhere.
    static constexpr std::pair<unsigned char, unsigned char> kMoved[]
            = {{0x8A, 0xA9}, {0x8C, 0xA6}, {0x8D, 0xAB}, {0x8E, 0xAE}, {0x8F, 0xAC},
               {0x9A, 0xB9}, {0x9C, 0xB6}, {0x9D, 0xBB}, {0x9E, 0xBE}, {0x9F, 0xBC},
               {0xA1, 0xB7}, {0xA5, 0xA1}, {0xB9, 0xB1}, {0xBC, 0xA5}, {0xBE, 0xB5}};
    // and what ISO 8859-2 has no place for at all
    static constexpr unsigned char kMissing[]
            = {0xA6, 0xA9, 0xAB, 0xAC, 0xAE, 0xB1, 0xB5, 0xB6, 0xB7, 0xBB};
    std::string s = toCp1250(utf8);
    for (char &ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 || c >= 0xC0)
            continue;
        auto moved = std::find_if(std::begin(kMoved), std::end(kMoved),
                                  [c](const auto &m) { return m.first == c; });
        if (moved != std::end(kMoved))
            ch = static_cast<char>(moved->second);
        else if (c < 0xA0
                 || std::find(std::begin(kMissing), std::end(kMissing), c) != std::end(kMissing))
            ch = '?';
    }
    return s;
}

std::uint32_t tachoTime(int year, int month, int day, int hour, int minute, int second)
{
    // the simulation's own civil date, as seconds from 1970-01-01 (day 25569)
    const double days = dateTimeFrom(year, month, day, hour, minute, second) - 25569.0;
    return static_cast<std::uint32_t>(std::llround(days * 86400.0));
}

std::string tachoFiller(std::uint32_t seed, std::uint32_t tag, std::size_t size)
{
    std::string out(size, '\0');
    std::uint64_t x = (std::uint64_t(seed) << 32 | tag) ^ 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < size; ++i) {
        if (i % 8 == 0) {
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            x = z ^ (z >> 31);
        }
        out[i] = static_cast<char>((x >> (8 * (i % 8))) & 0xFF);
    }
    return out;
}

// --- shared records ----------------------------------------------------------------------------

namespace {

void putRegistration(TachoBytes &b, const TachoRegistration &r)
{
    b.u8(r.nation).nameText(r.number, 14);
}

void putCardNumber(TachoBytes &b, const TachoCardNumber &c)
{
    b.u8(c.cardType).u8(c.nation).text(c.number, 16);
}

void putSerial(TachoBytes &b, const TachoSerial &s)
{
    b.u32(s.serial).bcd(std::uint32_t(s.month), 1).bcd(std::uint32_t(s.year), 1);
    b.u8(s.equipmentType).u8(s.manufacturer);
}

void putPlace(TachoBytes &b, const TachoPlace &p)
{
    b.timeReal(p.time).u8(p.entryType).u8(p.country).u8(p.region).odometer(p.odometerKm);
}

void putChange(TachoBytes &b, const TachoActivityChange &c)
{
    const auto bytes = tachoActivityBytes(c);
    b.u8(bytes[0]).u8(bytes[1]);
}

// A certificate as the equipment stores it: 128 bytes of signature, 58 of the rest of the key
// and the reference of the authority that certified it.
std::string tachoCertificate(std::uint32_t seed, std::uint32_t tag)
{
    TachoBytes b;
    b.raw(tachoFiller(seed, tag, 186));
    b.u8(kNationPoland).text("PL", 3).u8(tag & 0xFF).u16(0xFFFF).u8(0x01);
    return b.take();
}

} // namespace

std::array<std::uint8_t, 2> tachoActivityBytes(const TachoActivityChange &c)
{
    const unsigned minute = static_cast<unsigned>(std::clamp(c.minute, 0, 0x7FF));
    const unsigned b0 = (c.slot ? 0x80u : 0u) | (c.crew ? 0x40u : 0u) | (c.cardIn ? 0u : 0x20u)
                        | (static_cast<unsigned>(c.activity & 3) << 3) | (minute >> 8);
    return {static_cast<std::uint8_t>(b0), static_cast<std::uint8_t>(minute & 0xFF)};
}

// --- driver card -------------------------------------------------------------------------------

std::string tachoCardFile(const std::vector<TachoEf> &efs)
{
    TachoBytes b;
    for (const TachoEf &ef : efs) {
        // the length is 16 bits: longer data is cut rather than framed wrong
        const std::string_view data = std::string_view(ef.data).substr(0, 0xFFFF);
        b.u16(ef.fid).u8(ef.type).u16(static_cast<unsigned>(data.size())).raw(data);
    }
    return b.take();
}

std::string tachoCardDayRecord(const TachoCardDay &day, std::size_t previousLength)
{
    TachoBytes b;
    b.u16(static_cast<unsigned>(previousLength));
    b.u16(static_cast<unsigned>(12 + 2 * day.changes.size()));
    b.timeReal(day.date).bcd(day.presenceCounter, 2).u16(day.distanceKm);
    for (const TachoActivityChange &c : day.changes)
        putChange(b, c);
    return b.take();
}

TachoActivityBuffer tachoActivityBuffer(const std::vector<TachoCardDay> &days,
                                        std::size_t bufferSize, std::size_t oldestOffset)
{
    TachoActivityBuffer out;
    out.bytes.assign(bufferSize, '\0');
    const std::size_t start = bufferSize ? oldestOffset % bufferSize : 0;
    out.oldest = out.newest = static_cast<std::uint16_t>(start);
    // the newest days that fit, as a card keeps them
    std::size_t first = days.size(), total = 0;
    while (first > 0 && total + 12 + 2 * days[first - 1].changes.size() <= bufferSize) {
        --first;
        total += 12 + 2 * days[first].changes.size();
    }
    std::size_t at = start, previous = 0;
    for (std::size_t i = first; i < days.size(); ++i) {
        const std::string record = tachoCardDayRecord(days[i], previous);
        out.newest = static_cast<std::uint16_t>(at);
        for (char ch : record) {
            out.bytes[at] = ch;
            at = (at + 1) % bufferSize;
        }
        previous = record.size();
    }
    out.daysWritten = days.size() - first;
    return out;
}

namespace {

std::string eventSlots(const std::vector<TachoEventSlot> &given, int slots)
{
    TachoBytes b;
    for (int i = 0; i < slots; ++i) {
        if (std::size_t(i) >= given.size()) {
            b.zeros(24);
            continue;
        }
        const TachoEventSlot &e = given[std::size_t(i)];
        b.u8(e.type).timeReal(e.begin).timeReal(e.end);
        putRegistration(b, e.vehicle);
    }
    return b.take();
}

// The first-generation EFs; `signedEf` tells which take a signature record.
struct CardEf
{
    std::uint16_t fid;
    bool signedEf;
    std::string data;
};

std::vector<CardEf> cardEfData(const TachoDriverCard &c)
{
    std::vector<CardEf> efs;
    {
        TachoBytes b;
        b.u8(c.clockStop);
        putSerial(b, c.cardSerial);
        b.text(c.approvalNumber, 8).u8(c.personaliser).raw(tachoFiller(c.seed, 0x0002, 5));
        b.u16(0x0001);
        efs.push_back({0x0002, false, b.take()});
    }
    {
        TachoBytes b;
        b.u32(c.icSerial).u32(c.icManufacturingReferences);
        efs.push_back({0x0005, false, b.take()});
    }
    {
        TachoBytes b;
        b.u8(0x01).u16(c.structureVersion).u8(unsigned(c.eventsPerType));
        b.u8(unsigned(c.faultsPerType)).u16(unsigned(c.activityBufferSize));
        b.u16(unsigned(c.vehicleRecords)).u8(unsigned(c.placeRecords));
        efs.push_back({0x0501, true, b.take()});
    }
    efs.push_back({0xC100, false, tachoCertificate(c.seed, 0xC100)});
    efs.push_back({0xC108, false, tachoCertificate(c.seed, 0xC108)});
    {
        TachoBytes b;
        b.u8(c.issuingNation).text(c.cardNumber, 16).nameText(c.issuingAuthority, 36);
        b.timeReal(c.issueDate).timeReal(c.validityBegin).timeReal(c.expiryDate);
        b.nameText(c.surname, 36).nameText(c.firstNames, 36);
        b.bcd(std::uint32_t(c.birthYear), 2).bcd(std::uint32_t(c.birthMonth), 1);
        b.bcd(std::uint32_t(c.birthDay), 1).text(c.preferredLanguage, 2);
        efs.push_back({0x0520, true, b.take()});
    }
    {
        TachoBytes b;
        b.timeReal(c.lastDownload);
        efs.push_back({0x050E, true, b.take()});
    }
    {
        TachoBytes b;
        b.nameText(c.licenceAuthority, 36).u8(c.licenceNation).text(c.licenceNumber, 16);
        efs.push_back({0x0521, true, b.take()});
    }
    efs.push_back({0x0502, true, eventSlots(c.events, c.eventTypes * c.eventsPerType)});
    efs.push_back({0x0503, true, eventSlots(c.faults, c.faultTypes * c.faultsPerType)});
    {
        // the pointers and the EF's length are 16 bits
        const std::size_t size = std::min<std::size_t>(c.activityBufferSize, 0xFFFF - 4);
        const TachoActivityBuffer buffer = tachoActivityBuffer(c.days, size, c.oldestDayOffset);
        TachoBytes b;
        b.u16(buffer.oldest).u16(buffer.newest).raw(buffer.bytes);
        efs.push_back({0x0504, true, b.take()});
    }
    {
        TachoBytes b;
        b.u16(c.vehiclePointerNewest);
        for (int i = 0; i < c.vehicleRecords; ++i) {
            if (std::size_t(i) >= c.vehicles.size()) {
                b.zeros(31);
                continue;
            }
            const TachoVehicleUse &v = c.vehicles[std::size_t(i)];
            b.odometer(v.odometerBeginKm).odometer(v.odometerEndKm);
            b.timeReal(v.firstUse).timeReal(v.lastUse);
            putRegistration(b, v.vehicle);
            b.bcd(v.vuDataBlockCounter, 2);
        }
        efs.push_back({0x0505, true, b.take()});
    }
    {
        TachoBytes b;
        b.u8(c.placePointerNewest);
        for (int i = 0; i < c.placeRecords; ++i) {
            if (std::size_t(i) < c.places.size())
                putPlace(b, c.places[std::size_t(i)]);
            else
                b.zeros(10);
        }
        efs.push_back({0x0506, true, b.take()});
    }
    {
        TachoBytes b;
        b.timeReal(c.sessionOpenTime);
        putRegistration(b, c.sessionVehicle);
        efs.push_back({0x0507, true, b.take()});
    }
    {
        TachoBytes b;
        b.u8(c.lastControl.type).timeReal(c.lastControl.time);
        putCardNumber(b, c.lastControl.card);
        putRegistration(b, c.lastControl.vehicle);
        b.timeReal(c.lastControl.periodBegin).timeReal(c.lastControl.periodEnd);
        efs.push_back({0x0508, true, b.take()});
    }
    {
        TachoBytes b;
        for (int i = 0; i < c.specificConditionRecords; ++i) {
            if (std::size_t(i) < c.specificConditions.size())
                b.timeReal(c.specificConditions[std::size_t(i)].time)
                        .u8(c.specificConditions[std::size_t(i)].type);
            else
                b.zeros(5);
        }
        efs.push_back({0x0522, true, b.take()});
    }
    return efs;
}

} // namespace

std::vector<TachoEf> tachoDriverCardEfs(const TachoDriverCard &card)
{
    std::vector<TachoEf> out;
    for (CardEf &ef : cardEfData(card)) {
        const bool sign = ef.signedEf && card.signatures;
        out.push_back({ef.fid, 0, std::move(ef.data)});
        if (sign)
            out.push_back({ef.fid, 1, tachoFiller(card.seed, 0x10000u | ef.fid, 128)});
    }
    return out;
}

std::string tachoDriverCardFile(const TachoDriverCard &card)
{
    return tachoCardFile(tachoDriverCardEfs(card));
}

std::string tachoLaterGenerationCardFile(const TachoDriverCard &card, std::size_t signatureLength)
{
    std::vector<TachoEf> efs = tachoDriverCardEfs(card);
    // the later generation's files follow under the same FIDs with their own type bytes; their
    // contents are not the first generation's layouts, so filler stands for them
    for (CardEf &ef : cardEfData(card)) {
        efs.push_back({ef.fid, 2, tachoFiller(card.seed, 0x20000u | ef.fid, ef.data.size() + 7)});
        if (ef.signedEf)
            efs.push_back({ef.fid, 3, tachoFiller(card.seed, 0x30000u | ef.fid, signatureLength)});
    }
    return tachoCardFile(efs);
}

// --- vehicle unit ------------------------------------------------------------------------------

std::string tachoVuFile(const std::vector<TachoVuBlock> &blocks)
{
    TachoBytes b;
    for (const TachoVuBlock &block : blocks)
        b.u8(0x76).u8(block.trep).raw(block.data).fixed(block.signature, 128);
    return b.take();
}

std::string tachoVuOverviewData(const TachoVuOverview &o)
{
    TachoBytes b;
    b.fixed(o.memberStateCertificate, 194).fixed(o.vuCertificate, 194).text(o.vin, 17);
    putRegistration(b, o.vehicle);
    b.timeReal(o.currentTime).timeReal(o.downloadableBegin).timeReal(o.downloadableEnd);
    b.u8(o.cardSlotsStatus).timeReal(o.downloadingTime);
    putCardNumber(b, o.downloadCard);
    b.nameText(o.companyOrWorkshopName, 36);
    b.u8(static_cast<unsigned>(std::min<std::size_t>(o.companyLocks.size(), 0xFF)));
    for (std::size_t i = 0; i < o.companyLocks.size() && i < 0xFF; ++i) {
        const TachoCompanyLock &l = o.companyLocks[i];
        b.timeReal(l.lockIn).timeReal(l.lockOut).nameText(l.companyName, 36);
        b.nameText(l.companyAddress, 36);
        putCardNumber(b, l.companyCard);
    }
    b.u8(static_cast<unsigned>(std::min<std::size_t>(o.controls.size(), 0xFF)));
    for (std::size_t i = 0; i < o.controls.size() && i < 0xFF; ++i) {
        const TachoControl &c = o.controls[i];
        b.u8(c.type).timeReal(c.time);
        putCardNumber(b, c.card);
        b.timeReal(c.periodBegin).timeReal(c.periodEnd);
    }
    return b.take();
}

std::string tachoVuActivitiesData(const TachoVuDay &d)
{
    TachoBytes b;
    b.timeReal(d.date).odometer(d.odometerMidnightKm);
    const std::size_t sessions = std::min<std::size_t>(d.sessions.size(), 0xFFFF);
    b.u16(unsigned(sessions));
    for (std::size_t i = 0; i < sessions; ++i) {
        const TachoCardSession &s = d.sessions[i];
        b.nameText(s.surname, 36).nameText(s.firstNames, 36);
        putCardNumber(b, s.card);
        b.timeReal(s.expiry).timeReal(s.insertion).odometer(s.odometerInsertionKm).u8(s.slot);
        b.timeReal(s.withdrawal).odometer(s.odometerWithdrawalKm);
        putRegistration(b, s.previousVehicle);
        b.timeReal(s.previousWithdrawal).u8(s.manualInput);
    }
    const std::size_t changes = std::min<std::size_t>(d.changes.size(), 0xFFFF);
    b.u16(unsigned(changes));
    for (std::size_t i = 0; i < changes; ++i)
        putChange(b, d.changes[i]);
    const std::size_t places = std::min<std::size_t>(d.places.size(), 0xFF);
    b.u8(unsigned(places));
    for (std::size_t i = 0; i < places; ++i) {
        putCardNumber(b, d.places[i].card);
        putPlace(b, d.places[i].place);
    }
    const std::size_t conditions = std::min<std::size_t>(d.specificConditions.size(), 0xFFFF);
    b.u16(unsigned(conditions));
    for (std::size_t i = 0; i < conditions; ++i)
        b.timeReal(d.specificConditions[i].time).u8(d.specificConditions[i].type);
    return b.take();
}

namespace {
void putFault(TachoBytes &b, const TachoVuFault &f)
{
    b.u8(f.type).u8(f.purpose).timeReal(f.begin).timeReal(f.end);
    putCardNumber(b, f.cards.driverBegin);
    putCardNumber(b, f.cards.coDriverBegin);
    putCardNumber(b, f.cards.driverEnd);
    putCardNumber(b, f.cards.coDriverEnd);
}

unsigned count8(std::size_t n)
{
    return static_cast<unsigned>(std::min<std::size_t>(n, 0xFF));
}
} // namespace

std::string tachoVuEventsFaultsData(const TachoVuEventsFaults &e)
{
    TachoBytes b;
    b.u8(count8(e.faults.size()));
    for (std::size_t i = 0; i < count8(e.faults.size()); ++i)
        putFault(b, e.faults[i]);
    b.u8(count8(e.events.size()));
    for (std::size_t i = 0; i < count8(e.events.size()); ++i) {
        putFault(b, e.events[i]);
        b.u8(e.events[i].similarEvents);
    }
    b.timeReal(e.lastOverspeedControl).timeReal(e.firstOverspeedSince).u8(e.overspeedsSince);
    b.u8(count8(e.overspeeds.size()));
    for (std::size_t i = 0; i < count8(e.overspeeds.size()); ++i) {
        const TachoOverSpeed &o = e.overspeeds[i];
        b.u8(o.type).u8(o.purpose).timeReal(o.begin).timeReal(o.end).u8(o.maxKmh);
        b.u8(o.averageKmh);
        putCardNumber(b, o.driverCard);
        b.u8(o.similarEvents);
    }
    b.u8(count8(e.timeAdjustments.size()));
    for (std::size_t i = 0; i < count8(e.timeAdjustments.size()); ++i) {
        const TachoTimeAdjustment &t = e.timeAdjustments[i];
        b.timeReal(t.oldTime).timeReal(t.newTime).nameText(t.workshopName, 36);
        b.nameText(t.workshopAddress, 36);
        putCardNumber(b, t.workshopCard);
    }
    return b.take();
}

std::string tachoVuDetailedSpeedData(const std::vector<TachoSpeedMinute> &minutes)
{
    TachoBytes b;
    const std::size_t n = std::min<std::size_t>(minutes.size(), 0xFFFF);
    b.u16(unsigned(n));
    for (std::size_t i = 0; i < n; ++i) {
        b.timeReal(minutes[i].begin);
        for (std::uint8_t v : minutes[i].kmh)
            b.u8(v);
    }
    return b.take();
}

std::string tachoVuTechnicalData(const TachoVuTechnical &t)
{
    TachoBytes b;
    b.nameText(t.manufacturerName, 36).nameText(t.manufacturerAddress, 36).text(t.partNumber, 16);
    putSerial(b, t.vuSerial);
    b.text(t.softwareVersion, 4).timeReal(t.softwareInstallation).timeReal(t.manufacturing);
    b.text(t.vuApprovalNumber, 8);
    putSerial(b, t.sensorSerial);
    b.text(t.sensorApprovalNumber, 8).timeReal(t.sensorPairingFirst);
    b.u8(count8(t.calibrations.size()));
    for (std::size_t i = 0; i < count8(t.calibrations.size()); ++i) {
        const TachoCalibration &c = t.calibrations[i];
        b.u8(c.purpose).nameText(c.workshopName, 36).nameText(c.workshopAddress, 36);
        putCardNumber(b, c.workshopCard);
        b.timeReal(c.workshopCardExpiry).text(c.vin, 17);
        putRegistration(b, c.vehicle);
        b.u16(c.w).u16(c.k).u16(c.tyreCircumference).text(c.tyreSize, 15).u8(c.authorisedKmh);
        b.odometer(c.oldOdometerKm).odometer(c.newOdometerKm);
        b.timeReal(c.oldTime).timeReal(c.newTime).timeReal(c.nextCalibration);
    }
    return b.take();
}

namespace {
std::string block11Data(std::string_view header, std::size_t headerSize,
                        const std::vector<TachoBlock11Record> &records)
{
    TachoBytes b;
    b.fixed(header, headerSize);
    const std::size_t n = std::min<std::size_t>(records.size(), 0xFFFF / 58);
    b.u16(unsigned(n * 58));
    for (std::size_t i = 0; i < n; ++i) {
        putCardNumber(b, records[i].card);
        b.timeReal(records[i].begin).timeReal(records[i].end).u16(records[i].value);
        b.fixed(records[i].data, 30);
    }
    return b.take();
}
} // namespace

std::string tachoVuBlock11Data(std::string_view header15,
                               const std::vector<TachoBlock11Record> &records)
{
    return block11Data(header15, 15, records);
}

std::string tachoVuBlock13Data(std::string_view header30,
                               const std::vector<TachoBlock11Record> &records)
{
    return block11Data(header30, 30, records);
}

std::string tachoVuBlock14Data(std::uint16_t value)
{
    TachoBytes b;
    b.u16(value);
    return b.take();
}

std::vector<TachoVuBlock> tachoVehicleUnitBlocks(const TachoVehicleUnit &vu)
{
    std::vector<TachoVuBlock> blocks;
    auto add = [&](std::uint8_t trep, std::string data) {
        const auto tag = static_cast<std::uint32_t>(trep << 16 | blocks.size());
        blocks.push_back({trep, std::move(data), tachoFiller(vu.seed, tag, 128)});
    };
    TachoVuOverview overview = vu.overview;
    if (overview.memberStateCertificate.empty())
        overview.memberStateCertificate = tachoCertificate(vu.seed, 0x76C1);
    if (overview.vuCertificate.empty())
        overview.vuCertificate = tachoCertificate(vu.seed, 0x76C2);
    add(0x01, tachoVuOverviewData(overview));
    for (const TachoVuDay &d : vu.days)
        add(0x02, tachoVuActivitiesData(d));
    add(0x03, tachoVuEventsFaultsData(vu.eventsFaults));
    add(0x04, tachoVuDetailedSpeedData(vu.speeds));
    add(0x05, tachoVuTechnicalData(vu.technical));
    return blocks;
}

std::string tachoVehicleUnitFile(const TachoVehicleUnit &vu)
{
    return tachoVuFile(tachoVehicleUnitBlocks(vu));
}

} // namespace fleetsim
