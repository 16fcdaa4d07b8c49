/*
 * Holds the decoded contents of a downloaded vehicle unit, one class for each kind of block. The
 * fields are public and start as zero bytes, zeros or empty lists, so a block has fields of the
 * right width even before it is read. TVUBlock supplies the common framing, while the classes with
 * data fill their own fields in ReadData. Where a block departs from that framing, it overrides a
 * hook: KeepSignedData moves the signed range, HasSignatureRecord drops the signature.
 */
#pragma once
// The blocks of a vehicle-unit download, one class per TREP, each read by the unit framing of
// TVUBlock (data, signed bytes kept, 128-byte signature).
#include "tacho/ddd_reader.h"
#include "tacho/ddd_types.h"

class TVUOverviewBlock : public TVUBlock
{
public:
    // Both certificates stand ahead of the signed range, which is why this class alone here
    // overrides KeepSignedData.
    TEncryptedCertificate MemberStateCertificate;
    TEncryptedCertificate VuCertificate;
    // Kept as raw bytes of a fixed width, here 17, not as a decoded string; an unread block shows
    // 17 zero bytes, not an empty array. The other QByteArray fields of these classes follow the
    // same rule.
    QByteArray VehicleIdentificationNumber = QByteArray(17, '\0');
    TVehicleRegistration VehicleRegistration;
    TDateTime CurrentDateTime = 0;
    TTimeSpan DownloadablePeriod;
    quint8 CardSlotsStatus = 0;
    TDateTime DownloadingTime = 0;
    TFullCardNumber DownloadCardNumber;
    QByteArray CompanyOrWorkshopName = QByteArray(36, '\0');
    // The record class is stated only in this initializer, not in the member's type, so it has to
    // match the records that ReadData puts in.
    TDataBlockList CompanyLocks{TDataBlockList::ClassOf<TVUCompanyLockRecord>()};
    TDataBlockList ControlActivities{TDataBlockList::ClassOf<TVuControlActivityRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
    // The signature covers the data after the two certificates.
    void KeepSignedData(qint64 start, TDDDStream &stream) override;
};

// One day of the unit's activities.
class TVUActivitesBlock : public TVUBlock
{
public:
    TDateTime DownloadedDay = 0;
    TOdometerValue OdometerValueMidnight;
    TDataBlockList CardIWRecords{TDataBlockList::ClassOf<TVUCardIWRecord>()};
    // As read: Duration 0, ActivityType the activity code.
    TDataBlockList ActivityChanges{TDataBlockList::ClassOf<TActivityInfo>()};
    TDataBlockList PlaceRecords{TDataBlockList::ClassOf<TVuPlaceDailyWorkPeriodRecord>()};
    TDataBlockList SpecificConditions{TDataBlockList::ClassOf<TSpecificConditionRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TVUEventsFaultsBlock : public TVUBlock
{
public:
    TDataBlockList Faults{TDataBlockList::ClassOf<TVuFaultRecord>()};
    TDataBlockList Events{TDataBlockList::ClassOf<TVuEventRecord>()};
    TDateTime LastOverspeedControlTime = 0;
    TDateTime FirstOverspeedSince = 0;
    // A single byte, so the count cannot go above 255.
    quint8 NumberOfOverspeedSince = 0;
    TDataBlockList OverSpeedingEvents{TDataBlockList::ClassOf<TVUOverSpeedRecord>()};
    TDataBlockList TimeAdjustments{TDataBlockList::ClassOf<TVUTimeAdjustmentRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

class TVUDetailedSpeedBlock : public TVUBlock
{
public:
    TDataBlockList SpeedBlocks{TDataBlockList::ClassOf<TDetailedSpeedRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// Always the last block of a file: its data runs to the end of the file.
class TVUtechnicalBlock : public TVUBlock
{
public:
    QByteArray VuManufacturerName = QByteArray(36, '\0');
    QByteArray VuManufacturerAddress = QByteArray(36, '\0');
    QByteArray VuPartNumber = QByteArray(16, '\0');
    TExtendedSerialNumber VuSerialNumber;
    QByteArray VuSoftwareVersion = QByteArray(4, '\0');
    TDateTime VuSoftwareInstallationDate = 0;
    TDateTime VuManufacturingDate = 0;
    QByteArray VuApprovalNumber = QByteArray(8, '\0');
    TExtendedSerialNumber SensorSerialNumber;
    QByteArray SensorApprovalNumber = QByteArray(8, '\0');
    TDateTime SensorPairingDateFirst = 0;
    TDataBlockList Calibrations{TDataBlockList::ClassOf<TCalibrationRecord>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;

protected:
    // The block's data already takes everything up to the end of the file, which leaves no bytes
    // for a signature after it.
    bool HasSignatureRecord() const override { return false; }
};

// Card data through the unit: no data of its own, the next 128 bytes are its signature.
class TVUcardDataBlock : public TVUBlock
{
public:
    // Reading and listing stay those of TVUBlock, since there are no fields to fill or show.
    QString Name() const override;
};

class TVUBlock11Block : public TVUBlock
{
public:
    QByteArray Header = QByteArray(15, '\0');
    TDataBlockList Records{TDataBlockList::ClassOf<TBlock11Record>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// Uses the record class of TVUBlock11Block behind a header of 30 bytes instead of 15, so a change
// to TBlock11Record affects both blocks.
class TVUBlock13Block : public TVUBlock
{
public:
    QByteArray Header = QByteArray(30, '\0');
    TDataBlockList Records{TDataBlockList::ClassOf<TBlock11Record>()};

    QString Name() const override;
    void Dump(QStringList &lines) const override;
    void ReadData(TDDDStream &stream) override;
};

// Has no Dump of its own, so Value does not reach the listing through this class.
class TVUBlock14Block : public TVUBlock
{
public:
    quint16 Value = 0;

    QString Name() const override;
    void ReadData(TDDDStream &stream) override;
};
