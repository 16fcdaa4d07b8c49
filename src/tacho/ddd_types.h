#pragma once
// The records of a tachograph file: the base of every record read inside a block, the list that
// reads and owns them, the small value types shared by card and unit blocks, the records of the
// driver-card EFs and of the vehicle-unit blocks, and the texts they are shown with.
#include "core/DateTime.h"
#include "tacho/ddd_stream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TDataBlockList;

class TDataBlock
{
public:
    TDataBlock() = default;
    TDataBlock(const TDataBlock &) = default;
    TDataBlock &operator=(const TDataBlock &) = default;
    virtual ~TDataBlock() = default;

    // The length of the record's fixed part.
    virtual int HeaderSize() const { return Size(); }
    // The record's encoded length in bytes.
    virtual int Size() const { return 0; }
    // The slot holds no entry.
    virtual bool IsEmpty() const { return false; }
    // A new, empty record of the same class.
    virtual std::unique_ptr<TDataBlock> Create() const = 0;
    virtual void Dump(QStringList &lines) const = 0;
    virtual void Read(TDDDStream &stream) = 0;
    // Copies the record into another record of its class; nothing by default.
    virtual void AssignTo(TDataBlock &) const {}
    virtual QString AsText() const = 0;

private:
    friend class TDataBlockList;
    // A list builds its items in storage of its own (one allocation for many records, which a
    // unit's 40,000 speed minutes need), through these.
    virtual TDataBlock *CreateAt(void *place) const = 0;
    virtual std::size_t ObjectSize() const = 0;
};

// The virtual constructor and the list's in-place constructor of a record class.
#define DDD_DATA_BLOCK(Class)                                                                      \
public:                                                                                            \
    std::unique_ptr<TDataBlock> Create() const override                                            \
    {                                                                                              \
        return std::make_unique<Class>();                                                          \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    TDataBlock *CreateAt(void *place) const override                                               \
    {                                                                                              \
        static_assert(alignof(Class) <= alignof(std::uint64_t), "list items are 8-byte aligned");  \
        return new (place) Class();                                                                \
    }                                                                                              \
    std::size_t ObjectSize() const override                                                        \
    {                                                                                              \
        return sizeof(Class);                                                                      \
    }                                                                                              \
                                                                                                   \
public:

// A record of plain fields copies itself whole into another of its class.
#define DDD_COPY_ASSIGN(Class)                                                                     \
    void AssignTo(TDataBlock &target) const override                                               \
    {                                                                                              \
        if (auto *same = dynamic_cast<Class *>(&target))                                           \
            *same = *this;                                                                         \
    }

class TDataBlockList
{
public:
    // `itemClass` is the record every item is made like (kept by reference: use ClassOf).
    explicit TDataBlockList(const TDataBlock &itemClass);
    ~TDataBlockList();
    TDataBlockList(const TDataBlockList &) = delete;
    TDataBlockList &operator=(const TDataBlockList &) = delete;

    // One empty record of a class, the ItemClass of its lists.
    template<class T>
    static const TDataBlock &ClassOf()
    {
        static const T prototype;
        return prototype;
    }

    const TDataBlock &ItemClass() const { return *m_itemClass; }
    int Count() const { return int(m_items.size()); }
    TDataBlock *Items(int index) const { return m_items[std::size_t(index)]; }
    template<class T>
    T &Item(int index) const
    {
        return *static_cast<T *>(m_items[std::size_t(index)]);
    }
    int CountNonEmpty() const;

    // Items until `byteCount` bytes of their sizes are used; the last one is read whole. Stops
    // at the end of the stream's data too.
    void ReadBytes(TDDDStream &stream, int byteCount);
    // A 16-bit byte count, then ReadBytes.
    void ReadSized(TDDDStream &stream);
    // `count` items, fewer when the data ends first.
    void ReadCount(TDDDStream &stream, int count);
    // Appends a copy of every item to `target` (not emptied first).
    void CopyTo(TDataBlockList &target) const;
    void Dump(QStringList &lines) const;

    // A new empty item made through ItemClass, appended.
    TDataBlock *Add();
    void Reserve(int count);
    void Clear();

private:
    void Grow(std::size_t count);

    const TDataBlock *m_itemClass;
    std::size_t m_objectSize;
    std::vector<TDataBlock *> m_items;
    std::vector<std::unique_ptr<std::uint64_t[]>> m_chunks;
    std::byte *m_free = nullptr;
    std::size_t m_freeCount = 0;
};

// --- shared value types -------------------------------------------------------------------

class TTimeSpan : public TDataBlock
{
    DDD_DATA_BLOCK(TTimeSpan)
public:
    TDateTime BeginTime = 0;
    TDateTime EndTime = 0;

    int Size() const override { return 8; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TTimeSpan)
};

class TOdometerValue : public TDataBlock
{
    DDD_DATA_BLOCK(TOdometerValue)
public:
    std::array<quint8, 3> Bytes{};

    // Kilometres, the first byte highest.
    int Value() const { return (Bytes[0] << 16) | (Bytes[1] << 8) | Bytes[2]; }
    int Size() const override { return 3; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TOdometerValue)
};

class TExtendedSerialNumber : public TDataBlock
{
    DDD_DATA_BLOCK(TExtendedSerialNumber)
public:
    quint32 SerialNumber = 0;
    quint16 MonthYear = 0; // BCD month, then BCD year
    quint8 EquipmentType = 0;
    quint8 ManufacturerCode = 0;

    int Size() const override { return 8; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TExtendedSerialNumber)
};

class TFullCardNumber : public TDataBlock
{
    DDD_DATA_BLOCK(TFullCardNumber)
public:
    quint8 CardType = 0;
    quint8 CardIssuingMemberState = 0;
    QByteArray CardNumber = QByteArray(16, '\0');

    int Size() const override { return 18; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TFullCardNumber)
};

class TVehicleRegistration : public TDataBlock
{
    DDD_DATA_BLOCK(TVehicleRegistration)
public:
    quint8 RegistrationNation = 0;
    QByteArray RegistrationNumber = QByteArray(14, '\0'); // the code-page byte first

    int Size() const override { return 15; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVehicleRegistration)
};

class TCertificateAuthority : public TDataBlock
{
    DDD_DATA_BLOCK(TCertificateAuthority)
public:
    quint8 NationNumeric = 0;
    QByteArray NationAlpha = QByteArray(3, '\0');
    quint8 KeySerialNumber = 0;
    QByteArray AdditionalInfo = QByteArray(2, '\0');
    quint8 CaIdentifier = 0;

    int Size() const override { return 8; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TCertificateAuthority)
};

// Held and described; neither decrypted nor verified.
class TEncryptedCertificate : public TDataBlock
{
    DDD_DATA_BLOCK(TEncryptedCertificate)
public:
    QByteArray Sign = QByteArray(128, '\0');
    QByteArray CnDash = QByteArray(58, '\0');
    TCertificateAuthority CertificationAuthority;

    int Size() const override { return 194; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TEncryptedCertificate)
};

// One activity change of a card day or of a unit day.
class TActivityInfo : public TDataBlock
{
    DDD_DATA_BLOCK(TActivityInfo)
public:
    int ActivityType = 0; // 0 break/rest, 1 available, 2 work, 3 driving, 4 unknown
    int Duration = 0;     // minutes; set only for card days
    int Slot = 0;         // 0 driver, 1 co-driver
    int DrivingStatus = 0;
    int CardNotInserted = 0;
    int Activity = 0;    // the activity code as read
    int StartMinute = 0; // minutes after 00:00 UTC of the day
    quint8 B0 = 0;
    quint8 B1 = 0;

    int Size() const override { return 2; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TActivityInfo)
};

// One day of a driver card's activity buffer.
class TCardActivityDailyRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TCardActivityDailyRecord)
public:
    TCardActivityDailyRecord();

    quint16 PreviousRecordLength = 0;
    quint16 RecordLength = 0; // the whole record, its 12 header bytes included
    TDateTime RecordDate = 0;
    quint16 DailyPresenceCounter = 0; // BCD as read
    quint16 DayDistance = 0;          // km
    TDataBlockList Activities;

    int ActivityCount() const { return Activities.Count(); }
    TActivityInfo &Activity(int index) { return Activities.Item<TActivityInfo>(index); }
    const TActivityInfo &Activity(int index) const { return Activities.Item<TActivityInfo>(index); }

    int HeaderSize() const override { return 12; }
    int Size() const override { return RecordLength; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    // The header fields but DailyPresenceCounter, and a copy of every change appended to the
    // target's list.
    void AssignTo(TDataBlock &target) const override;
    void ComputeDurations();
};

// An event or a fault of a card.
class TCardEventRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TCardEventRecord)
public:
    quint8 EventType = 0;
    TTimeSpan EventTime;
    TVehicleRegistration EventVehicleRegistration;

    int Size() const override { return 24; }
    bool IsEmpty() const override { return EventType == 0; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TCardEventRecord)
};

class TSpecificConditionRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TSpecificConditionRecord)
public:
    TDateTime EntryTime = 0;
    quint8 SpecificConditionType = 0;

    int Size() const override { return 5; }
    bool IsEmpty() const override { return SpecificConditionType == 0; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TSpecificConditionRecord)
};

class TCardVehicleRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TCardVehicleRecord)
public:
    TOdometerValue VehicleOdometerBegin;
    TOdometerValue VehicleOdometerEnd;
    TTimeSpan VehicleUse;
    TVehicleRegistration Registration;
    quint16 VuDataBlockCounter = 0; // BCD as read

    int Size() const override { return 31; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TCardVehicleRecord)
};

class TPlaceRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TPlaceRecord)
public:
    TDateTime EntryTime = 0;
    quint8 EntryTypeDailyWorkPeriod = 0;
    quint8 DailyWorkPeriodCountry = 0;
    quint8 DailyWorkPeriodRegion = 0;
    TOdometerValue VehicleOdometerValue;

    int Size() const override { return 10; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TPlaceRecord)
};

// --- vehicle-unit records -----------------------------------------------------------------

class TVUCompanyLockRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TVUCompanyLockRecord)
public:
    TTimeSpan LockTime;
    QByteArray CompanyName = QByteArray(36, '\0');
    QByteArray CompanyAddress = QByteArray(36, '\0');
    TFullCardNumber CompanyCardNumber;

    int Size() const override { return 98; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVUCompanyLockRecord)
};

class TVuControlActivityRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TVuControlActivityRecord)
public:
    quint8 ControlType = 0;
    TDateTime ControlTime = 0;
    TFullCardNumber ControlCardNumber;
    TTimeSpan DownloadPeriod;

    int Size() const override { return 31; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVuControlActivityRecord)
};

// One card insertion and withdrawal.
class TVUCardIWRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TVUCardIWRecord)
public:
    QByteArray CardHolderName = QByteArray(72, '\0');
    TFullCardNumber FullCardNumber;
    TDateTime CardExpiryDate = 0;
    TDateTime CardInsertionTime = 0;
    TOdometerValue OdometerAtInsertion;
    quint8 CardSlotNumber = 0;
    TDateTime CardWithdrawalTime = 0;
    TOdometerValue OdometerAtWithdrawal;
    TVehicleRegistration PreviousVehicleRegistration;
    TDateTime PreviousCardWithdrawalTime = 0;
    quint8 ManualInputFlag = 0;

    int Size() const override { return 129; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVUCardIWRecord)
};

class TVuPlaceDailyWorkPeriodRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TVuPlaceDailyWorkPeriodRecord)
public:
    TFullCardNumber FullCardNumber;
    TPlaceRecord PlaceRecord;

    int Size() const override { return 28; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVuPlaceDailyWorkPeriodRecord)
};

class TVUTimeAdjustmentRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TVUTimeAdjustmentRecord)
public:
    TDateTime OldTimeValue = 0;
    TDateTime NewTimeValue = 0;
    QByteArray WorkshopName = QByteArray(36, '\0');
    QByteArray WorkshopAddress = QByteArray(36, '\0');
    TFullCardNumber WorkshopCardNumber;

    int Size() const override { return 98; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVUTimeAdjustmentRecord)
};

class TCardSlots : public TDataBlock
{
    DDD_DATA_BLOCK(TCardSlots)
public:
    TFullCardNumber DriverSlotBegin;
    TFullCardNumber CoDriverSlotBegin;
    TFullCardNumber DriverSlotEnd;
    TFullCardNumber CoDriverSlotEnd;

    int Size() const override { return 72; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TCardSlots)
};

class TVuFaultRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TVuFaultRecord)
public:
    quint8 FaultType = 0; // the event type in an event record
    quint8 RecordPurpose = 0;
    TTimeSpan Time;
    TCardSlots CardSlots;

    int Size() const override { return 82; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVuFaultRecord)
};

class TVuEventRecord : public TVuFaultRecord
{
    DDD_DATA_BLOCK(TVuEventRecord)
public:
    quint8 SimilarEventsNumber = 0;

    int Size() const override { return 83; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVuEventRecord)
};

class TVUOverSpeedRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TVUOverSpeedRecord)
public:
    quint8 EventType = 0;
    quint8 RecordPurpose = 0;
    TTimeSpan Time;
    quint8 MaxSpeedValue = 0;     // km/h
    quint8 AverageSpeedValue = 0; // km/h
    TFullCardNumber DriverCardNumber;
    quint8 SimilarEventsNumber = 0;

    int Size() const override { return 31; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TVUOverSpeedRecord)
};

// One minute of detailed speed. The speeds live in the record itself: a 28-day download holds
// tens of thousands of these.
class TDetailedSpeedRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TDetailedSpeedRecord)
public:
    TDateTime BeginTime = 0;
    std::array<quint8, 60> SpeedsPerSecond{}; // km/h, one a second

    int Size() const override { return 64; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TDetailedSpeedRecord)
};

class TCalibrationRecord : public TDataBlock
{
    DDD_DATA_BLOCK(TCalibrationRecord)
public:
    quint8 CalibrationPurpose = 0;
    QByteArray WorkshopName = QByteArray(36, '\0');
    QByteArray WorkshopAddress = QByteArray(36, '\0');
    TFullCardNumber WorkshopCardNumber;
    TDateTime WorkshopCardExpiryDate = 0;
    QByteArray VehicleIdentificationNumber = QByteArray(17, '\0');
    TVehicleRegistration VehicleRegistration;
    quint16 VehicleCharacteristicConstant = 0;
    quint16 ConstantOfRecordingEquipment = 0;
    quint16 TyreCircumference = 0;
    QByteArray TyreSize = QByteArray(15, '\0');
    quint8 AuthorisedSpeed = 0;
    TOdometerValue OldOdometerValue;
    TOdometerValue NewOdometerValue;
    TDateTime OldTimeValue = 0;
    TDateTime NewTimeValue = 0;
    TDateTime NextCalibrationDate = 0;

    int Size() const override { return 167; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TCalibrationRecord)
};

class TBlock11Record : public TDataBlock
{
    DDD_DATA_BLOCK(TBlock11Record)
public:
    TFullCardNumber CardNumber;
    TTimeSpan Period;
    quint16 Value = 0;
    QByteArray Data = QByteArray(30, '\0');

    int Size() const override { return 58; }
    void Read(TDDDStream &stream) override;
    void Dump(QStringList &lines) const override;
    QString AsText() const override;
    DDD_COPY_ASSIGN(TBlock11Record)
};

// --- texts ----------------------------------------------------------------------------------
namespace ddd {

// Minutes as "hh:mm", hours not limited to 24 (6000 gives 100:00).
QString MinutesToText(int minutes);
// A BCD month/year word (month byte first) as "20yy-mm".
QString MonthYearText(quint16 monthYear);
// A BCD date (year bytes, month, day) as "yyyy-mm-dd".
QString DatefText(quint32 date);
// Every byte as two upper-case hexadecimal digits and a space.
QString HexBytesText(const QByteArray &bytes);
QString HexBytesText(const quint8 *bytes, int count);
// "yyyy-MM-dd HH:mm:ss", the date alone when the time is 00:00:00.
QString DateTimeText(TDateTime value);
// A fixed-width text as stored, through the code page.
QString Text(const QByteArray &bytes);

} // namespace ddd
