/*
 * Declares what each driver-card EF keeps once it is read. The reader's kCardClasses table picks a
 * class by FID, so a new class here also needs a row there. TCardBlock::Read takes the type byte
 * and the length, limits the stream to the data and calls the ReadData override; afterwards it
 * moves to the end of the data itself and looks for a signature. An override therefore reads only
 * its own layout, from the first data byte, and leaves framing and signature alone. Until ReadData
 * runs, the fields hold their defaults, with byte fields at full width and zero-filled.
 */
#pragma once
// The elementary files (EFs) of a driver card download, one class per FID, each read by the
// card framing of TCardBlock. The activity EF unrolls its cyclic buffer of daily records into a
// list of days, oldest first.
#include "tacho/ddd_reader.h"
#include "tacho/ddd_types.h"

class TCardICCBlock : public TCardBlock
{
public:
    quint8 ClockStop = 0;
    TExtendedSerialNumber CardExtendedSerialNumber;
    QByteArray CardApprovalNumber = QByteArray(8, '\0');
    quint8 CardPersonaliserID = 0;
    QByteArray EmbedderIcAssemblerId = QByteArray(5, '\0');
    quint16 IcIdentifier = 0;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardChipBlock : public TCardBlock
{
public:
    quint32 IcSerialNumber = 0;
    quint32 IcManufacturingReferences = 0;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// The reader hands a block nothing but the stream, so the counts kept here are not passed on to
// the event, vehicle or place EFs that follow.
class TCardAppIdBlock : public TCardBlock
{
public:
    quint8 TypeOfTachographCardId = 0;
    QByteArray CardStructureVersion = QByteArray(2, '\0');
    quint8 EventsPerTypeCount = 0;
    quint8 FaultsPerTypeCount = 0;
    quint16 ActivityStructlength = 0;
    quint16 VehicleRecordCount = 0;
    quint8 CardPlaceRecordCount = 0;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// Every slot of every event type, in file order, empty ones included.
class TCardEventBlock : public TCardBlock
{
public:
    TDataBlockList Records{TDataBlockList::ClassOf<TCardEventRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// Faults use the same record class as events, so a change to TCardEventRecord affects both EFs,
// FIDs 0x0502 and 0x0503.
class TCardFaultBlock : public TCardBlock
{
public:
    TDataBlockList Records{TDataBlockList::ClassOf<TCardEventRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardDriverActivityBlock : public TCardBlock
{
public:
    quint16 OldestDayRecordPointer = 0;
    quint16 NewestRecordPointer = 0;
    // From the oldest day up to, not including, the record at NewestRecordPointer.
    TDataBlockList DailyRecords{TDataBlockList::ClassOf<TCardActivityDailyRecord>()};

    int DayCount() const { return DailyRecords.Count(); }
    // Index 0 is the oldest day and DayCount() - 1 the last one held. The class named in Item must
    // stay the one given to ClassOf for DailyRecords.
    TCardActivityDailyRecord &Day(int index)
    {
        return DailyRecords.Item<TCardActivityDailyRecord>(index);
    }
    const TCardActivityDailyRecord &Day(int index) const
    {
        return DailyRecords.Item<TCardActivityDailyRecord>(index);
    }

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;

private:
    void ReadDays(TDDDStream &days);
};

// Since the records are not reordered, the last entry of the list need not be the newest; a caller
// that wants the newest has to consult the pointer.
class TCardVechiclesUsedBlock : public TCardBlock
{
public:
    quint16 VehiclePointerNewestRecord = 0; // held, not used to reorder
    TDataBlockList Records{TDataBlockList::ClassOf<TCardVehicleRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardPlaceDailyWorkPeriodBlock : public TCardBlock
{
public:
    quint8 PlacePointerNewestRecord = 0; // held, not used to reorder
    TDataBlockList Records{TDataBlockList::ClassOf<TPlaceRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardCurrentUseBlock : public TCardBlock
{
public:
    TDateTime SessionOpenTime = 0;
    TVehicleRegistration SessionOpenVehicle;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardControlActivityBlock : public TCardBlock
{
public:
    // A set of flags rather than a number: ddd::ControlTypeText gives the texts for bits 7 to 4.
    quint8 ControlType = 0;
    TDateTime ControlTime = 0;
    TFullCardNumber ControlCardNumber;
    TVehicleRegistration ControlVehicleRegistration;
    TTimeSpan ControlDownloadPeriod;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardLastDownLoadBlock : public TCardBlock
{
public:
    TDateTime LastCardDownload = 0;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// Not a block of its own: it has no FID or framing, and its bytes count towards the Length of the
// identification EF that contains it.
struct TCardHolderData
{
    QByteArray Name = QByteArray(72, '\0'); // surname and first names, 36 bytes each
    // Two decimal digits per byte, so the year 1985 is the bytes 0x19 0x85. It is not a TDateTime
    // like the issue and expiry dates below.
    quint32 BirthDate = 0;                  // BCD year, month, day
    QByteArray Preflanguage = QByteArray(2, '\0');
};

class TCardIdentificationBlock : public TCardBlock
{
public:
    quint8 FCardIssuingMemberState = 0;
    QByteArray FCardNumber = QByteArray(16, '\0');
    QByteArray FCardIssuingAuthorityName = QByteArray(36, '\0');
    TDateTime FCardIssueDate = 0;
    TDateTime FCardValidityBegin = 0;
    TDateTime FCardExpiryDate = 0;
    TCardHolderData FCardHolderData;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardLicenceInfoBlock : public TCardBlock
{
public:
    QByteArray DrivingLicenceIssuingAuthority = QByteArray(36, '\0');
    quint8 DrivingLicenceIssuingNation = 0;
    QByteArray DrivingLicenceNumber = QByteArray(16, '\0');

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardSpecificConditionsBlock : public TCardBlock
{
public:
    TDataBlockList Records{TDataBlockList::ClassOf<TSpecificConditionRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TCardCertificateBlock : public TCardBlock
{
public:
    TEncryptedCertificate Certificate;

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// Shares the layout, ReadData and Dump of the card certificate and differs only in its name; a
// change to the base class changes FID 0xC108 as well as 0xC100.
class TCardMemberStateCertificateBlock : public TCardCertificateBlock
{
public:
    QString Name() const override;
};
