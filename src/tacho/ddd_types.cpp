/*
 * Turns the binary records of tachograph card and vehicle-unit data into fields, and the fields
 * into text. A record's Read takes its fields from the stream in stored order, Dump appends
 * labelled lines to a list and AsText gives a short form; larger records hand part of this work to
 * the smaller ones they contain. TDataBlockList keeps runs of such records in memory chunks of its
 * own and stops reading by a byte length or a count. No Read returns a failure: data that ends
 * early leaves zeros in the fields, and only the stream can note the overrun. Field order and
 * widths are the format itself, so changing one shifts everything read after it.
 */
#include "tacho/ddd_types.h"

#include "core/Cp1250.h"
#include "tacho/ddd_consts.h"

#include <algorithm>

namespace {

// The precision is a minimum of two digits: 5 gives "05", while a value above 0xFF would come out
// longer.
QString hex2(unsigned value)
{
    return QString::asprintf("%.2X", value);
}

// "group detail" of an event or fault type, as the dumps show it.
QString eventTypeLine(quint8 type)
{
    return ddd::EventFaultGroupName(type) + QLatin1Char(' ') + ddd::EventFaultDetailName(type);
}

// The dash form goes into the one-line AsText texts; the Dump methods use the spaced form of
// eventTypeLine.
QString eventTypeDash(quint8 type)
{
    return ddd::EventFaultGroupName(type) + QLatin1Char('-') + ddd::EventFaultDetailName(type);
}

} // namespace

// --- texts ----------------------------------------------------------------------------------
namespace ddd {

// Hours are not wrapped at 24, so the end of a day, 1440, shows as "24:00". Activity durations can
// be negative, and then both parts carry the sign: -90 gives "-01:-30".
QString MinutesToText(int minutes)
{
    return QString::asprintf("%.2d:%.2d", minutes / 60, minutes % 60);
}

// The value is binary-coded decimal with the month in the high byte and the year in the low one,
// so printing the bytes as hex gives the decimal digits: 0x0519 becomes "2019-05". The century is
// fixed at 20.
QString MonthYearText(quint16 monthYear)
{
    return QString::asprintf("20%.2X-%.2X", unsigned(monthYear & 0xFF), unsigned(monthYear >> 8));
}

// Four BCD bytes, century first, printed as hex for the same reason as in MonthYearText:
// 0x20190523 becomes "2019-05-23". The digits are not checked to form a real date.
QString DatefText(quint32 date)
{
    return QString::asprintf("%.2X%.2X-%.2X-%.2X", unsigned(date >> 24),
                             unsigned((date >> 16) & 0xFF), unsigned((date >> 8) & 0xFF),
                             unsigned(date & 0xFF));
}

// Each byte takes three characters, the last one a space, so the text ends in a space as well: the
// bytes 0A FF give "0A FF ". A count of zero gives an empty text.
QString HexBytesText(const quint8 *bytes, int count)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(count * 3);
    for (int i = 0; i < count; ++i) {
        // The bytes are unsigned, so the shift yields 0 to 15 and stays inside the digit table;
        // with a signed char, values from 0x80 up would index before it.
        text += QLatin1Char(digits[bytes[i] >> 4]);
        text += QLatin1Char(digits[bytes[i] & 0xF]);
        text += QLatin1Char(' ');
    }
    return text;
}

// The cast to quint8 matters because QByteArray hands out plain char, which may be signed.
QString HexBytesText(const QByteArray &bytes)
{
    return HexBytesText(reinterpret_cast<const quint8 *>(bytes.constData()), int(bytes.size()));
}

// A time of exactly midnight is shown as a date alone. A stored time of zero is 1970-01-01 00:00,
// so an unset field, or one zero-filled at the end of the data, reads "1970-01-01" and not blank.
QString DateTimeText(TDateTime value)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(value);
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        return QString::asprintf("%.4d-%.2d-%.2d", p.year, p.month, p.day);
    return QString::asprintf("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second);
}

// The whole field is passed on as stored. ReadField strips nothing, so a leading code-page byte
// and any fill at the end are still in the bytes at this point.
QString Text(const QByteArray &bytes)
{
    return velmo::fromCp1250(bytes);
}

} // namespace ddd

// --- the list -------------------------------------------------------------------------------

TDataBlockList::TDataBlockList(const TDataBlock &itemClass)
    : m_itemClass(&itemClass)
    , m_objectSize((itemClass.ObjectSize() + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t)
                   * sizeof(std::uint64_t))
{}

// Clear has to run here because the chunks are plain arrays of integers: freeing them would not
// run the destructors of the records built inside.
TDataBlockList::~TDataBlockList()
{
    Clear();
}

// Invalidates every item pointer handed out by Add. The list can be filled again afterwards.
void TDataBlockList::Clear()
{
    // The items were built in place in chunk memory, so they are destroyed by an explicit
    // destructor call and not by delete. This must come before the chunks are freed, or the
    // destructors would run on released memory.
    for (TDataBlock *item : m_items)
        item->~TDataBlock();
    m_items.clear();
    m_chunks.clear();
    // m_free pointed into a freed chunk; with the free count at zero the next Add has to call Grow
    // first.
    m_free = nullptr;
    m_freeCount = 0;
}

// Adds a chunk and makes it the current one. Older chunks stay where they are, so existing items
// never move and their pointers stay valid; slots still free in the previous chunk are no longer
// handed out.
void TDataBlockList::Grow(std::size_t count)
{
    count = std::max<std::size_t>(count, 4);
    // The object size was rounded up to a multiple of 8 in the constructor, so the division is
    // exact. An object of 42 bytes takes a 48-byte slot, or 6 units, and 10 of them need 60 units.
    const std::size_t units = count * (m_objectSize / sizeof(std::uint64_t));
    // The memory is left uninitialised, since a slot holds nothing until Add builds an item in it.
    // Using 64-bit units keeps the start of the chunk, and so every slot, aligned to them.
    m_chunks.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(units));
    m_free = reinterpret_cast<std::byte *>(m_chunks.back().get());
    m_freeCount = count;
}

// Makes room for `count` further items, beyond those already held, in one chunk. Negative counts
// are treated as zero. It is only a saving of allocations: Add grows by itself when the slots run
// out.
void TDataBlockList::Reserve(int count)
{
    const std::size_t wanted = std::size_t(std::max(count, 0));
    if (wanted > m_freeCount)
        Grow(wanted);
    m_items.reserve(m_items.size() + wanted);
}

// Builds a new item of the list's class in the next free slot and returns it. The list keeps
// ownership, and the pointer is valid until Clear or the end of the list.
TDataBlock *TDataBlockList::Add()
{
    // The new chunk is as large as the number of items already held, at least 8, so capacity about
    // doubles each time: 8, then 8 more, then 16, then 32.
    if (m_freeCount == 0)
        Grow(std::max<std::size_t>(m_items.size(), 8));
    // The list's sample object acts as the factory here. The list stores only its address, so the
    // sample must outlive the list.
    TDataBlock *item = m_itemClass->CreateAt(m_free);
    m_free += m_objectSize;
    --m_freeCount;
    m_items.push_back(item);
    return item;
}

// Empty records stay in the list and keep their index; they are left out only of this count and of
// Dump.
int TDataBlockList::CountNonEmpty() const
{
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [](const TDataBlock *item) { return !item->IsEmpty(); }));
}

// Reads records until `byteCount` bytes are used up or the readable data ends. The budget is
// tested only between records, so one that starts inside it is read whole: with 10 bytes and
// records of 4, three are read. Items are added to those already present.
void TDataBlockList::ReadBytes(TDDDStream &stream, int byteCount)
{
    if (byteCount <= 0)
        return;
    // Never more items than the data can hold, whatever the count says.
    const int itemSize = std::max(1, m_itemClass->HeaderSize());
    // Sizes the first chunk by what the stream can still give: a byte count of 1000 with 100 bytes
    // left and a 10-byte header reserves 11 slots. The floor of 1 on the header size above
    // prevents a division by zero.
    Reserve(int(std::min<qint64>(byteCount, stream.BytesLeft()) / itemSize) + 1);
    qint64 consumed = 0;
    // At least 1 is added to `consumed` in each round, so the loop ends even for a record that
    // reports size 0 and does not move the stream.
    while (consumed < byteCount && !stream.AtEnd()) {
        TDataBlock *item = Add();
        const qint64 start = stream.Position();
        item->Read(stream);
        // a record that claims no bytes still moves the count on by what it took
        consumed += std::max<qint64>(item->Size(), std::max<qint64>(1, stream.Position() - start));
    }
    // This is reached only when the data ran out first. The position is then at the readable end,
    // so asking for one more byte marks an overrun, except inside a pushed limit, where NoteShort
    // does nothing.
    if (consumed < byteCount)
        stream.NoteShort(1);
}

// The list is preceded by a 16-bit big-endian length in bytes, not a number of records; a length
// of zero leaves the list as it was.
void TDataBlockList::ReadSized(TDDDStream &stream)
{
    ReadBytes(stream, stream.ReadWord());
}

// Reads up to `count` records and stops early at the readable end. A record that begins before
// that end but is cut short by it stays in the list, its remaining bytes read as zeros.
void TDataBlockList::ReadCount(TDDDStream &stream, int count)
{
    if (count <= 0)
        return;
    const int itemSize = std::max(1, m_itemClass->HeaderSize());
    // A damaged count cannot force a huge allocation: a count of 500 with 100 bytes left and
    // 2-byte items reserves 51 slots.
    Reserve(int(std::min<qint64>(count, stream.BytesLeft() / itemSize + 1)));
    int i = 0;
    for (; i < count && !stream.AtEnd(); ++i)
        Add()->Read(stream);
    if (i < count)
        stream.NoteShort(1); // the count promised records the data does not hold
}

// Appends to the target without clearing it. What is carried over for each item is decided by that
// item's own AssignTo.
void TDataBlockList::CopyTo(TDataBlockList &target) const
{
    target.Reserve(Count());
    for (const TDataBlock *item : m_items)
        item->AssignTo(*target.Add());
}

// "No data" stands for a list without items; a list that holds nothing but empty records gives
// "Record count: 0" instead.
void TDataBlockList::Dump(QStringList &lines) const
{
    if (m_items.empty()) {
        lines << QStringLiteral("No data");
        return;
    }
    lines << QStringLiteral("Record count: ") + QString::number(CountNonEmpty());
    for (const TDataBlock *item : m_items)
        if (!item->IsEmpty())
            item->Dump(lines);
}

// --- shared value types -------------------------------------------------------------------

void TTimeSpan::Read(TDDDStream &stream)
{
    BeginTime = stream.ReadTimeReal();
    EndTime = stream.ReadTimeReal();
}

void TTimeSpan::Dump(QStringList &lines) const
{
    lines << AsText();
}

// Both ends go through DateTimeText, so an end that falls on midnight shows its date only.
QString TTimeSpan::AsText() const
{
    return QStringLiteral("Time: ") + ddd::DateTimeText(BeginTime) + QStringLiteral(" - ")
           + ddd::DateTimeText(EndTime);
}

// The three bytes are kept in stored order with no swap, unlike ReadWord and ReadDWord; the number
// is formed by Value() when it is needed.
void TOdometerValue::Read(TDDDStream &stream)
{
    stream.ReadRaw(Bytes.data(), 3);
}

void TOdometerValue::Dump(QStringList &lines) const
{
    lines << AsText();
}

QString TOdometerValue::AsText() const
{
    return QString::number(Value()) + QStringLiteral("km");
}

// Takes 8 bytes: 4, 2, 1 and 1. ReadWord puts the first stored byte of the date on top, which is
// where MonthYearText expects the month.
void TExtendedSerialNumber::Read(TDDDStream &stream)
{
    SerialNumber = stream.ReadDWord();
    MonthYear = stream.ReadWord();
    EquipmentType = stream.ReadByte();
    ManufacturerCode = stream.ReadByte();
}

void TExtendedSerialNumber::Dump(QStringList &lines) const
{
    // The + binds tighter than <<, so each label and its value form one list entry; the same holds
    // for the other Dump chains.
    lines << QStringLiteral("Extended Serial Number:")
          << QStringLiteral("  Serial Number: ") + QString::number(SerialNumber)
          << QStringLiteral("  Data: ") + ddd::MonthYearText(MonthYear)
          << QStringLiteral("  Equipment type: ") + ddd::EquipmentTypeName(EquipmentType)
          << QStringLiteral("  Manufacturer code: ") + ddd::ManufacturerName(ManufacturerCode);
}

QString TExtendedSerialNumber::AsText() const
{
    return QString::number(SerialNumber) + QLatin1Char(' ') + ddd::MonthYearText(MonthYear)
           + QLatin1Char(' ') + ddd::EquipmentTypeName(EquipmentType) + QLatin1Char(' ')
           + ddd::ManufacturerName(ManufacturerCode);
}

// Takes 18 bytes. The number is kept as 16 raw bytes and decoded only when text is asked for.
void TFullCardNumber::Read(TDDDStream &stream)
{
    CardType = stream.ReadByte();
    CardIssuingMemberState = stream.ReadByte();
    stream.ReadField(CardNumber, 16);
}

void TFullCardNumber::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Full Card Number: ") + AsText()
          << QStringLiteral("  Type: ") + ddd::EquipmentTypeName(CardType)
          << QStringLiteral("  Number: ") + ddd::Text(CardNumber)
          << QStringLiteral("  Member State: ") + ddd::NationName(CardIssuingMemberState);
}

QString TFullCardNumber::AsText() const
{
    return ddd::EquipmentTypeName(CardType) + QLatin1Char(' ') + ddd::Text(CardNumber)
           + QLatin1Char(' ') + ddd::NationName(CardIssuingMemberState);
}

// Takes 15 bytes: the nation, then 14 bytes of number in which any code-page byte and fill are
// kept.
void TVehicleRegistration::Read(TDDDStream &stream)
{
    RegistrationNation = stream.ReadByte();
    stream.ReadField(RegistrationNumber, 14);
}

void TVehicleRegistration::Dump(QStringList &lines) const
{
    lines << QStringLiteral("registration number ") + ddd::Text(RegistrationNumber)
                     + QStringLiteral(" (") + ddd::NationName(RegistrationNation)
                     + QStringLiteral("): ");
}

QString TVehicleRegistration::AsText() const
{
    return ddd::Text(RegistrationNumber) + QStringLiteral(" (")
           + ddd::NationName(RegistrationNation) + QLatin1Char(')');
}

// Takes 8 bytes: 1, 3, 1, 2 and 1.
void TCertificateAuthority::Read(TDDDStream &stream)
{
    NationNumeric = stream.ReadByte();
    stream.ReadField(NationAlpha, 3);
    KeySerialNumber = stream.ReadByte();
    stream.ReadField(AdditionalInfo, 2);
    CaIdentifier = stream.ReadByte();
}

void TCertificateAuthority::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Nation: ") + ddd::NationName(NationNumeric)
          << QStringLiteral("Nation Alpha: ") + ddd::Text(NationAlpha)
          << QStringLiteral("Key Serial Number: ") + hex2(KeySerialNumber)
          << QStringLiteral("Additional Info: ") + ddd::HexBytesText(AdditionalInfo)
          << QStringLiteral("CA Identifier: ") + hex2(CaIdentifier);
}

QString TCertificateAuthority::AsText() const
{
    return QStringLiteral("Certificate Authority: ") + ddd::NationName(NationNumeric)
           + QLatin1Char(' ') + ddd::Text(NationAlpha) + QLatin1Char(' ') + hex2(KeySerialNumber)
           + QLatin1Char(' ') + ddd::HexBytesText(AdditionalInfo) + QLatin1Char(' ')
           + hex2(CaIdentifier);
}

// Takes 194 bytes: 128 of signature, 58 more, and the 8 of the authority that closes the
// certificate. The parts are stored as they are; nothing is decrypted or verified here.
void TEncryptedCertificate::Read(TDDDStream &stream)
{
    stream.ReadField(Sign, 128);
    stream.ReadField(CnDash, 58);
    CertificationAuthority.Read(stream);
}

void TEncryptedCertificate::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Sign: ") + ddd::HexBytesText(Sign)
          << QStringLiteral("CNDash: ") + ddd::HexBytesText(CnDash);
    CertificationAuthority.Dump(lines);
}

QString TEncryptedCertificate::AsText() const
{
    return QStringLiteral("Card Certificate");
}

// --- activity -------------------------------------------------------------------------------

void TActivityInfo::Read(TDDDStream &stream)
{
    // A change is 16 bits: slot, driving status, card state, two bits of activity and eleven of
    // start minute. The bytes 0x19 0x2C give driver slot, status 0, card inserted, activity 3 and
    // minute 1 * 256 + 44 = 300, or 05:00. Eleven bits reach 2047, and the minute is not checked
    // against the day.
    B0 = stream.ReadByte();
    B1 = stream.ReadByte();
    Slot = (B0 >> 7) & 1;
    DrivingStatus = (B0 >> 6) & 1;
    CardNotInserted = (B0 >> 5) & 1;
    Activity = (B0 >> 3) & 3;
    StartMinute = (B0 & 7) * 256 + B1;
    // A single change does not know when it ends or whether its activity counts as unknown. These
    // two are starting values that the daily record's ComputeDurations completes once all changes
    // are read.
    ActivityType = Activity;
    Duration = 0;
}

void TActivityInfo::Dump(QStringList &lines) const
{
    lines << AsText();
}

QString TActivityInfo::AsText() const
{
    const QString slot = Slot ? QStringLiteral("Co-driver slot") : QStringLiteral("Driver slot");
    QString status;
    // The driving status bit has two meanings: with a card inserted it tells crew from single,
    // without one it tells whether the activity that follows was entered by hand.
    if (CardNotInserted)
        status = QStringLiteral("Card not inserted or withdrawn, ") + slot + QStringLiteral(", ")
                 + (DrivingStatus ? QStringLiteral("following activity manually entered")
                                  : QStringLiteral("following activity unknown"));
    else
        status = QStringLiteral("Card inserted, ") + slot + QStringLiteral(", ")
                 + (DrivingStatus ? QStringLiteral("crew") : QStringLiteral("single"));
    // The end shown is start plus duration, which is the start of the next change or 24:00; before
    // ComputeDurations has run, start and end are the same.
    return ddd::ActivityName(ActivityType) + QStringLiteral(", ") + ddd::MinutesToText(StartMinute)
           + QStringLiteral(" - ") + ddd::MinutesToText(StartMinute + Duration)
           + QStringLiteral(" (") + ddd::MinutesToText(Duration) + QStringLiteral("), ") + status;
}

TCardActivityDailyRecord::TCardActivityDailyRecord()
    : Activities(TDataBlockList::ClassOf<TActivityInfo>())
{}

// Reads a 12-byte header, then two bytes per change. Changes are added to those already in
// Activities, so the record is expected to be a fresh one.
void TCardActivityDailyRecord::Read(TDDDStream &stream)
{
    // Must be taken before the first field: the record length counts from here and includes the
    // header.
    const qint64 start = stream.Position();
    PreviousRecordLength = stream.ReadWord();
    RecordLength = stream.ReadWord();
    RecordDate = stream.ReadTimeReal();
    DailyPresenceCounter = stream.ReadWord();
    DayDistance = stream.ReadWord();
    // A record of 12 bytes or less holds no change (and so no durations); an odd byte at its
    // end is no change either. The record ends where its length says, within the data.
    if (RecordLength > 12) {
        // A length of 33 leaves 21 bytes, which make 10 changes. SetPosition then moves to start +
        // 33, past the odd byte; if the length reaches beyond the readable end, the position is
        // clamped to that end.
        Activities.ReadCount(stream, (RecordLength - 12) / 2);
        stream.SetPosition(start + RecordLength);
        ComputeDurations();
    }
}

// Each change lasts until the next one starts, the last until midnight: starts at 0, 300 and 720
// give 300, 420 and 720 minutes. All changes must be present first, as every duration but the last
// needs its successor.
void TCardActivityDailyRecord::ComputeDurations()
{
    const int n = Activities.Count();
    for (int i = 0; i < n; ++i) {
        TActivityInfo &change = Activity(i);
        int next = 1440; // the day ends at 24:00
        if (i + 1 < n) {
            // A following change at minute 0 is taken as the end of the day, so one that starts at
            // 600 lasts 840 minutes and not -600.
            next = Activity(i + 1).StartMinute;
            if (next == 0)
                next = 1440;
        }
        // not clamped: changes out of order give negative durations
        change.Duration = next - change.StartMinute;
        // With no card and nothing entered by hand the activity is unknown. Type 4 lies outside
        // the 0 to 3 that the two stored bits can hold, and Activity itself keeps the stored
        // value.
        if (change.CardNotInserted == 1 && change.DrivingStatus == 0)
            change.ActivityType = 4;
    }
}

void TCardActivityDailyRecord::AssignTo(TDataBlock &target) const
{
    // A target of another type is left untouched, with no error reported.
    auto *day = dynamic_cast<TCardActivityDailyRecord *>(&target);
    if (!day)
        return;
    day->RecordDate = RecordDate;
    day->RecordLength = RecordLength;
    day->PreviousRecordLength = PreviousRecordLength;
    day->DayDistance = DayDistance;
    // The changes are appended to the target's own, so it should be empty beforehand;
    // TDataBlockList::CopyTo passes in newly added items.
    Activities.CopyTo(day->Activities);
}

void TCardActivityDailyRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Date: ") + ddd::DateTimeText(RecordDate)
          << QStringLiteral("Distance: ") + QString::number(DayDistance) + QStringLiteral("km")
          << QStringLiteral("Presence Counter: ") + QString::number(DailyPresenceCounter)
          << QStringLiteral("Activity count: ") + QString::number(ActivityCount())
          << QStringLiteral("Record length: ") + QString::number(RecordLength)
          << QStringLiteral("Previous Record length: ") + QString::number(PreviousRecordLength);
    Activities.Dump(lines);
}

QString TCardActivityDailyRecord::AsText() const
{
    return QString::number(PreviousRecordLength) + QLatin1Char(' ') + QString::number(RecordLength)
           + QLatin1Char(' ') + QString::number(DailyPresenceCounter) + QLatin1Char(' ')
           + ddd::DateTimeText(RecordDate) + QLatin1Char(' ') + QString::number(DayDistance)
           + QStringLiteral("km");
}

// --- card records ---------------------------------------------------------------------------

void TCardEventRecord::Read(TDDDStream &stream)
{
    EventType = stream.ReadByte();
    EventTime.Read(stream);
    EventVehicleRegistration.Read(stream);
}

void TCardEventRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Event Type: ") + eventTypeLine(EventType);
    EventTime.Dump(lines);
    EventVehicleRegistration.Dump(lines);
}

QString TCardEventRecord::AsText() const
{
    return eventTypeDash(EventType) + QLatin1Char(' ') + EventTime.AsText() + QLatin1Char(' ')
           + EventVehicleRegistration.AsText();
}

// Takes 5 bytes, the time first and the type last.
void TSpecificConditionRecord::Read(TDDDStream &stream)
{
    EntryTime = stream.ReadTimeReal();
    SpecificConditionType = stream.ReadByte();
}

void TSpecificConditionRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Time: ") + ddd::DateTimeText(EntryTime)
          << QStringLiteral("Condition Type: ") + ddd::SpecificConditionName(SpecificConditionType);
}

QString TSpecificConditionRecord::AsText() const
{
    return QStringLiteral("Time: ") + ddd::DateTimeText(EntryTime)
           + QStringLiteral(", Condition Type: ")
           + ddd::SpecificConditionName(SpecificConditionType);
}

// Takes 31 bytes. Both odometer readings come first, before the time span they belong to.
void TCardVehicleRecord::Read(TDDDStream &stream)
{
    VehicleOdometerBegin.Read(stream);
    VehicleOdometerEnd.Read(stream);
    VehicleUse.Read(stream);
    Registration.Read(stream);
    VuDataBlockCounter = stream.ReadWord();
}

void TCardVehicleRecord::Dump(QStringList &lines) const
{
    lines << AsText() << QStringLiteral("  Odometer Start: ") + VehicleOdometerBegin.AsText()
          << QStringLiteral("  Odometer End: ") + VehicleOdometerEnd.AsText()
          << QStringLiteral("  Vehicle Use: ") + VehicleUse.AsText()
          << QStringLiteral("  Regstraction: ") + Registration.AsText()
          << QStringLiteral("  vuDataBLockCounter: ") + QString::number(VuDataBlockCounter);
}

QString TCardVehicleRecord::AsText() const
{
    // The distance is the difference of the two readings: 1000 at the start and 1250 at the end
    // show as "250km".
    return QString::number(VehicleOdometerEnd.Value() - VehicleOdometerBegin.Value())
           + QStringLiteral("km ") + Registration.AsText() + QLatin1Char(' ') + VehicleUse.AsText();
}

// Takes 10 bytes. The vehicle-unit record TVuPlaceDailyWorkPeriodRecord reads the same layout
// after a card number.
void TPlaceRecord::Read(TDDDStream &stream)
{
    EntryTime = stream.ReadTimeReal();
    EntryTypeDailyWorkPeriod = stream.ReadByte();
    DailyWorkPeriodCountry = stream.ReadByte();
    DailyWorkPeriodRegion = stream.ReadByte();
    VehicleOdometerValue.Read(stream);
}

void TPlaceRecord::Dump(QStringList &lines) const
{
    lines << AsText() << QStringLiteral("  ") + ddd::DateTimeText(EntryTime)
          << QStringLiteral("  ") + ddd::EntryTypeName(EntryTypeDailyWorkPeriod)
          << QStringLiteral("  ") + ddd::NationName(DailyWorkPeriodCountry)
          << QStringLiteral("  ") + ddd::RegionName(DailyWorkPeriodRegion)
          << QStringLiteral("  ") + VehicleOdometerValue.AsText();
}

QString TPlaceRecord::AsText() const
{
    return ddd::DateTimeText(EntryTime) + QLatin1Char(' ')
           + ddd::EntryTypeName(EntryTypeDailyWorkPeriod) + QLatin1Char(' ')
           + ddd::NationName(DailyWorkPeriodCountry) + QLatin1Char(' ')
           + ddd::RegionName(DailyWorkPeriodRegion) + QLatin1Char(' ')
           + VehicleOdometerValue.AsText();
}

// --- vehicle-unit records -------------------------------------------------------------------

void TVUCompanyLockRecord::Read(TDDDStream &stream)
{
    LockTime.Read(stream);
    stream.ReadField(CompanyName, 36);
    stream.ReadField(CompanyAddress, 36);
    CompanyCardNumber.Read(stream);
}

void TVUCompanyLockRecord::Dump(QStringList &lines) const
{
    lines << AsText() << QStringLiteral("Lock period: ") + LockTime.AsText()
          << QStringLiteral("Company Name: ") + ddd::Text(CompanyName)
          << QStringLiteral("Company Address: ") + ddd::Text(CompanyAddress)
          << QStringLiteral("Company Card: ") + CompanyCardNumber.AsText();
    // AsText above already shows the card on one line; this adds its parts on lines of their own.
    CompanyCardNumber.Dump(lines);
}

QString TVUCompanyLockRecord::AsText() const
{
    return LockTime.AsText() + QLatin1Char(' ') + ddd::Text(CompanyName) + QLatin1Char(' ')
           + ddd::Text(CompanyAddress) + QLatin1Char(' ') + CompanyCardNumber.AsText();
}

// Takes 31 bytes, with the control card between the control time and the downloaded period.
void TVuControlActivityRecord::Read(TDDDStream &stream)
{
    ControlType = stream.ReadByte();
    ControlTime = stream.ReadTimeReal();
    ControlCardNumber.Read(stream);
    DownloadPeriod.Read(stream);
}

void TVuControlActivityRecord::Dump(QStringList &lines) const
{
    lines << AsText() << QStringLiteral("Control type: ") + ddd::ControlTypeText(ControlType)
          << QStringLiteral("Control Time: ") + ddd::DateTimeText(ControlTime)
          << QStringLiteral("Download period: ") + DownloadPeriod.AsText()
          << QStringLiteral("Control Card Number: ") + ControlCardNumber.AsText();
}

QString TVuControlActivityRecord::AsText() const
{
    return ddd::ControlTypeText(ControlType) + QLatin1Char(' ') + ddd::DateTimeText(ControlTime)
           + QLatin1Char(' ') + DownloadPeriod.AsText() + QLatin1Char(' ')
           + ControlCardNumber.AsText();
}

// Takes 129 bytes. The holder's name is kept as one field of 72 bytes and is not split into parts.
void TVUCardIWRecord::Read(TDDDStream &stream)
{
    stream.ReadField(CardHolderName, 72);
    FullCardNumber.Read(stream);
    CardExpiryDate = stream.ReadTimeReal();
    CardInsertionTime = stream.ReadTimeReal();
    OdometerAtInsertion.Read(stream);
    CardSlotNumber = stream.ReadByte();
    CardWithdrawalTime = stream.ReadTimeReal();
    OdometerAtWithdrawal.Read(stream);
    PreviousVehicleRegistration.Read(stream);
    PreviousCardWithdrawalTime = stream.ReadTimeReal();
    ManualInputFlag = stream.ReadByte();
}

void TVUCardIWRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Card IW Record")
          << QStringLiteral("Card Holder Name: ") + ddd::Text(CardHolderName)
          << QStringLiteral("Card Number: ") + FullCardNumber.AsText();
    FullCardNumber.Dump(lines);
    // The chain is broken off before this because the card's own lines have to land between the
    // card number and the expiry date.
    lines << QStringLiteral("Card expiry date: ") + ddd::DateTimeText(CardExpiryDate)
          << QStringLiteral("Card Insertion time: ") + ddd::DateTimeText(CardInsertionTime)
          << QStringLiteral("Odometer value at insertion: ") + OdometerAtInsertion.AsText()
          << QStringLiteral("card Slot Number: ") + QString::number(CardSlotNumber)
          << QStringLiteral("Card Withdrawal Time: ") + ddd::DateTimeText(CardWithdrawalTime)
          << QStringLiteral("Previous Vehicle registraction: ")
                     + PreviousVehicleRegistration.AsText()
          << QStringLiteral("Previous Card Withdrawal Time: ")
                     + ddd::DateTimeText(PreviousCardWithdrawalTime)
          << QStringLiteral("Manual Input Flag: ") + QString::number(ManualInputFlag);
}

QString TVUCardIWRecord::AsText() const
{
    return QStringLiteral("Card IW Record");
}

// Takes 28 bytes: 18 of card number and 10 of place.
void TVuPlaceDailyWorkPeriodRecord::Read(TDDDStream &stream)
{
    FullCardNumber.Read(stream);
    PlaceRecord.Read(stream);
}

void TVuPlaceDailyWorkPeriodRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("VU Place Daily Work Period Record: ");
    FullCardNumber.Dump(lines);
    PlaceRecord.Dump(lines);
}

QString TVuPlaceDailyWorkPeriodRecord::AsText() const
{
    return FullCardNumber.AsText() + QLatin1Char(' ') + PlaceRecord.AsText();
}

// Takes 98 bytes, the old time ahead of the new one; both are stored times, and no difference is
// worked out.
void TVUTimeAdjustmentRecord::Read(TDDDStream &stream)
{
    OldTimeValue = stream.ReadTimeReal();
    NewTimeValue = stream.ReadTimeReal();
    stream.ReadField(WorkshopName, 36);
    stream.ReadField(WorkshopAddress, 36);
    WorkshopCardNumber.Read(stream);
}

void TVUTimeAdjustmentRecord::Dump(QStringList &lines) const
{
    lines << AsText() << QStringLiteral("Old time: ") + ddd::DateTimeText(OldTimeValue)
          << QStringLiteral("New time: ") + ddd::DateTimeText(NewTimeValue)
          << QStringLiteral("Workshop Name: ") + ddd::Text(WorkshopName)
          << QStringLiteral("Workshop Address: ") + ddd::Text(WorkshopAddress)
          << QStringLiteral("Workshop Card Number: ") + WorkshopCardNumber.AsText();
    WorkshopCardNumber.Dump(lines);
}

QString TVUTimeAdjustmentRecord::AsText() const
{
    return ddd::DateTimeText(OldTimeValue) + QLatin1Char(' ') + ddd::DateTimeText(NewTimeValue)
           + QLatin1Char(' ') + ddd::Text(WorkshopName) + QLatin1Char(' ')
           + ddd::Text(WorkshopAddress) + QLatin1Char(' ') + WorkshopCardNumber.AsText();
}

// Takes 72 bytes. Both slots at the beginning come before both at the end, so the order is not
// driver first and co-driver second.
void TCardSlots::Read(TDDDStream &stream)
{
    DriverSlotBegin.Read(stream);
    CoDriverSlotBegin.Read(stream);
    DriverSlotEnd.Read(stream);
    CoDriverSlotEnd.Read(stream);
}

void TCardSlots::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Card Slots: ") + AsText();
    // The table holds pointers, so no card is copied and all four go through the same loop. They
    // point at this object's members and are used only within the call.
    const std::pair<QString, const TFullCardNumber *> slots[] = {
            {QStringLiteral("Driver Slot Begin: "), &DriverSlotBegin},
            {QStringLiteral("CoDriver Slot Begin: "), &CoDriverSlotBegin},
            {QStringLiteral("Driver Slot End: "), &DriverSlotEnd},
            {QStringLiteral("CoDriver Slot End: "), &CoDriverSlotEnd},
    };
    for (const auto &[label, card] : slots) {
        lines << label + card->AsText();
        card->Dump(lines);
    }
}

QString TCardSlots::AsText() const
{
    return DriverSlotBegin.AsText() + QLatin1Char(' ') + CoDriverSlotBegin.AsText()
           + QLatin1Char(' ') + DriverSlotEnd.AsText() + QLatin1Char(' ')
           + CoDriverSlotEnd.AsText();
}

// Takes 82 bytes, 72 of them card numbers. TVuEventRecord builds on this layout, so a change here
// alters event records too.
void TVuFaultRecord::Read(TDDDStream &stream)
{
    FaultType = stream.ReadByte();
    RecordPurpose = stream.ReadByte();
    Time.Read(stream);
    CardSlots.Read(stream);
}

void TVuFaultRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Fault Event: ") + AsText()
          << QStringLiteral("Event Type: ") + eventTypeLine(FaultType)
          << QStringLiteral("Record Purpose: ") + ddd::RecordPurposeName(RecordPurpose)
          << QStringLiteral("Event Time: ") + Time.AsText()
          << QStringLiteral("Card Slots: ") + CardSlots.AsText();
    CardSlots.Dump(lines);
}

QString TVuFaultRecord::AsText() const
{
    return eventTypeDash(FaultType) + QLatin1Char(' ') + ddd::RecordPurposeName(RecordPurpose)
           + QLatin1Char(' ') + Time.AsText() + QLatin1Char(' ') + CardSlots.AsText();
}

void TVuEventRecord::Read(TDDDStream &stream)
{
    // An event is a fault record with one byte more, 83 in all. The base class is named in the
    // call because a plain Read would call this method again without end.
    TVuFaultRecord::Read(stream);
    SimilarEventsNumber = stream.ReadByte();
}

void TVuEventRecord::Dump(QStringList &lines) const
{
    // Named for the same reason as in Read; the extra line then follows all the card lines of the
    // base.
    TVuFaultRecord::Dump(lines);
    lines << QStringLiteral("Similar Events Number: ") + QString::number(SimilarEventsNumber);
}

QString TVuEventRecord::AsText() const
{
    return TVuFaultRecord::AsText() + QLatin1Char(' ') + QString::number(SimilarEventsNumber);
}

// Takes 31 bytes. Unlike the fault and event records it carries one card number and not four, with
// the speeds ahead of it.
void TVUOverSpeedRecord::Read(TDDDStream &stream)
{
    EventType = stream.ReadByte();
    RecordPurpose = stream.ReadByte();
    Time.Read(stream);
    MaxSpeedValue = stream.ReadByte();
    AverageSpeedValue = stream.ReadByte();
    DriverCardNumber.Read(stream);
    SimilarEventsNumber = stream.ReadByte();
}

void TVUOverSpeedRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Event Type: ") + eventTypeLine(EventType)
          << QStringLiteral("Event Record Purpose: ") + ddd::RecordPurposeName(RecordPurpose)
          << QStringLiteral("Event Time: ") + Time.AsText()
          << QStringLiteral("Max speed: ") + QString::number(MaxSpeedValue) + QStringLiteral("km/h")
          << QStringLiteral("Avg speed: ") + QString::number(AverageSpeedValue)
                     + QStringLiteral("km/h")
          << QStringLiteral("Driver Card: ") + DriverCardNumber.AsText();
    DriverCardNumber.Dump(lines);
    lines << QStringLiteral("Similar Events Count: ") + QString::number(SimilarEventsNumber);
}

QString TVUOverSpeedRecord::AsText() const
{
    return eventTypeDash(EventType) + QLatin1Char(' ') + ddd::RecordPurposeName(RecordPurpose)
           + QLatin1Char(' ') + Time.AsText() + QLatin1Char(' ') + QString::number(MaxSpeedValue)
           + QStringLiteral("km/h ") + QString::number(AverageSpeedValue) + QStringLiteral("km/h ")
           + DriverCardNumber.AsText() + QLatin1Char(' ') + QString::number(SimilarEventsNumber);
}

// Takes 64 bytes: the start time and 60 speeds of one byte each, so byte order plays no part and
// they are read in one go.
void TDetailedSpeedRecord::Read(TDDDStream &stream)
{
    BeginTime = stream.ReadTimeReal();
    stream.ReadRaw(SpeedsPerSecond.data(), 60);
}

void TDetailedSpeedRecord::Dump(QStringList &lines) const
{
    // All speeds go on one line, in decimal and including zeros, whereas AsText gives the same
    // bytes in hex.
    QString speeds = QStringLiteral("Speed: ");
    for (quint8 speed : SpeedsPerSecond)
        speeds += QString::number(speed) + QLatin1Char(' ');
    lines << QStringLiteral("Start Date: ") + ddd::DateTimeText(BeginTime) << speeds;
}

QString TDetailedSpeedRecord::AsText() const
{
    return ddd::DateTimeText(BeginTime) + QLatin1Char(' ')
           + ddd::HexBytesText(SpeedsPerSecond.data(), int(SpeedsPerSecond.size()));
}

// Takes 167 bytes in one run of fixed widths. Old and new values come in pairs, both odometers
// first and then both times.
void TCalibrationRecord::Read(TDDDStream &stream)
{
    CalibrationPurpose = stream.ReadByte();
    stream.ReadField(WorkshopName, 36);
    stream.ReadField(WorkshopAddress, 36);
    WorkshopCardNumber.Read(stream);
    WorkshopCardExpiryDate = stream.ReadTimeReal();
    stream.ReadField(VehicleIdentificationNumber, 17);
    VehicleRegistration.Read(stream);
    VehicleCharacteristicConstant = stream.ReadWord();
    ConstantOfRecordingEquipment = stream.ReadWord();
    TyreCircumference = stream.ReadWord();
    stream.ReadField(TyreSize, 15);
    AuthorisedSpeed = stream.ReadByte();
    OldOdometerValue.Read(stream);
    NewOdometerValue.Read(stream);
    OldTimeValue = stream.ReadTimeReal();
    NewTimeValue = stream.ReadTimeReal();
    NextCalibrationDate = stream.ReadTimeReal();
}

void TCalibrationRecord::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Calibration purpose: ")
                     + ddd::CalibrationPurposeName(CalibrationPurpose)
          << QStringLiteral("Workshop Name: ") + ddd::Text(WorkshopName)
          << QStringLiteral("Workshop Address: ") + ddd::Text(WorkshopAddress)
          << QStringLiteral("Workshop card number: ") + WorkshopCardNumber.AsText();
    WorkshopCardNumber.Dump(lines);
    lines << QStringLiteral("Card expiry date: ") + ddd::DateTimeText(WorkshopCardExpiryDate)
          << QStringLiteral("Vehicle identification number: ")
                     + ddd::Text(VehicleIdentificationNumber)
          << QStringLiteral("Vehicle identification registration: ") + VehicleRegistration.AsText();
    VehicleRegistration.Dump(lines);
    lines << QStringLiteral("VehicleCharacteristicConstant ")
                     + QString::number(VehicleCharacteristicConstant)
          << QStringLiteral("ConstantOfRecordingEquipment ")
                     + QString::number(ConstantOfRecordingEquipment)
          << QStringLiteral("TyreCircumference ") + QString::number(TyreCircumference)
          << QStringLiteral("Tyre size: ") + ddd::Text(TyreSize)
          << QStringLiteral("Authorised speed: ") + QString::number(AuthorisedSpeed)
          << QStringLiteral("Old odometer value: ") + OldOdometerValue.AsText()
          << QStringLiteral("New odometer value: ") + NewOdometerValue.AsText()
          << QStringLiteral("Old Time Value: ") + ddd::DateTimeText(OldTimeValue)
          << QStringLiteral("New time value: ") + ddd::DateTimeText(NewTimeValue)
          << QStringLiteral("Next Calibration Date: ") + ddd::DateTimeText(NextCalibrationDate);
}

QString TCalibrationRecord::AsText() const
{
    return ddd::CalibrationPurposeName(CalibrationPurpose) + QLatin1Char(' ')
           + ddd::DateTimeText(NextCalibrationDate);
}

// Takes 58 bytes: 18 of card number, 8 of period, a 2-byte value and 30 bytes kept raw.
void TBlock11Record::Read(TDDDStream &stream)
{
    CardNumber.Read(stream);
    Period.Read(stream);
    Value = stream.ReadWord();
    stream.ReadField(Data, 30);
}

void TBlock11Record::Dump(QStringList &lines) const
{
    lines << AsText();
}

// A fixed label with no field values, and Dump writes just this line, so the contents read above
// do not appear in either text.
QString TBlock11Record::AsText() const
{
    return QStringLiteral("Block 11 record");
}
