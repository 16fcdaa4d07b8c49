#include "tacho/ddd_vu.h"

#include "tacho/ddd_consts.h"

namespace {

// the two certificates ahead of the overview's signed data
constexpr qint64 kOverviewCertificates = 2 * 194;

} // namespace

QString TVUOverviewBlock::Name() const
{
    return QStringLiteral("Overview");
}

void TVUOverviewBlock::ReadData(TDDDStream &stream)
{
    MemberStateCertificate.Read(stream);
    VuCertificate.Read(stream);
    stream.ReadField(VehicleIdentificationNumber, 17);
    VehicleRegistration.Read(stream);
    CurrentDateTime = stream.ReadTimeReal();
    DownloadablePeriod.Read(stream);
    CardSlotsStatus = stream.ReadByte();
    DownloadingTime = stream.ReadTimeReal();
    DownloadCardNumber.Read(stream);
    stream.ReadField(CompanyOrWorkshopName, 36);
    CompanyLocks.ReadCount(stream, stream.ReadByte());
    ControlActivities.ReadCount(stream, stream.ReadByte());
}

void TVUOverviewBlock::KeepSignedData(qint64 start, TDDDStream &stream)
{
    TVUBlock::KeepSignedData(start + kOverviewCertificates, stream);
}

void TVUOverviewBlock::Dump(QStringList &lines) const
{
    lines << Name();
    MemberStateCertificate.Dump(lines);
    VuCertificate.Dump(lines);
    lines << QStringLiteral("Vehicle Identification Number: ")
                     + ddd::Text(VehicleIdentificationNumber)
          << QStringLiteral("Registration: ") + VehicleRegistration.AsText();
    VehicleRegistration.Dump(lines);
    lines << QStringLiteral("Current Time: ") + ddd::DateTimeText(CurrentDateTime)
          << QStringLiteral("Downloadable period: ") + DownloadablePeriod.AsText()
          << QStringLiteral("Card Slot Status: ") + QString::number(CardSlotsStatus)
          << QStringLiteral("Download Time: ") + ddd::DateTimeText(DownloadingTime)
          << QStringLiteral("Card Number: ") + DownloadCardNumber.AsText();
    DownloadCardNumber.Dump(lines);
    lines << QStringLiteral("Company or workshop name: ") + ddd::Text(CompanyOrWorkshopName)
          << QStringLiteral("Company Locks:");
    CompanyLocks.Dump(lines);
    lines << QStringLiteral("ControlActivities:");
    ControlActivities.Dump(lines);
}

QString TVUActivitesBlock::Name() const
{
    return QStringLiteral("Activities");
}

void TVUActivitesBlock::ReadData(TDDDStream &stream)
{
    DownloadedDay = stream.ReadTimeReal();
    OdometerValueMidnight.Read(stream);
    CardIWRecords.ReadCount(stream, stream.ReadWord());
    ActivityChanges.ReadCount(stream, stream.ReadWord());
    PlaceRecords.ReadCount(stream, stream.ReadByte());
    SpecificConditions.ReadCount(stream, stream.ReadWord());
}

void TVUActivitesBlock::Dump(QStringList &lines) const
{
    lines << Name() << QStringLiteral("Time: ") + ddd::DateTimeText(DownloadedDay)
          << QStringLiteral("Value At Midnight: ") + OdometerValueMidnight.AsText();
    CardIWRecords.Dump(lines);
    ActivityChanges.Dump(lines);
    PlaceRecords.Dump(lines);
    SpecificConditions.Dump(lines);
}

QString TVUEventsFaultsBlock::Name() const
{
    return QStringLiteral("VU Events Faults");
}

void TVUEventsFaultsBlock::ReadData(TDDDStream &stream)
{
    Faults.ReadCount(stream, stream.ReadByte());
    Events.ReadCount(stream, stream.ReadByte());
    LastOverspeedControlTime = stream.ReadTimeReal();
    FirstOverspeedSince = stream.ReadTimeReal();
    NumberOfOverspeedSince = stream.ReadByte();
    OverSpeedingEvents.ReadCount(stream, stream.ReadByte());
    TimeAdjustments.ReadCount(stream, stream.ReadByte());
}

void TVUEventsFaultsBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("Last Overspeed Control Date: ")
                     + ddd::DateTimeText(LastOverspeedControlTime)
          << QStringLiteral("Overspeed Since Count: ") + QString::number(NumberOfOverspeedSince);
    Faults.Dump(lines);
    Events.Dump(lines);
    OverSpeedingEvents.Dump(lines);
    TimeAdjustments.Dump(lines);
}

QString TVUDetailedSpeedBlock::Name() const
{
    return QStringLiteral("Detailed Speed");
}

void TVUDetailedSpeedBlock::ReadData(TDDDStream &stream)
{
    SpeedBlocks.ReadCount(stream, stream.ReadWord());
}

void TVUDetailedSpeedBlock::Dump(QStringList &lines) const
{
    lines << Name();
    SpeedBlocks.Dump(lines);
}

QString TVUtechnicalBlock::Name() const
{
    return QStringLiteral("Technical info:");
}

void TVUtechnicalBlock::ReadData(TDDDStream &stream)
{
    stream.ReadField(VuManufacturerName, 36);
    stream.ReadField(VuManufacturerAddress, 36);
    stream.ReadField(VuPartNumber, 16);
    VuSerialNumber.Read(stream);
    stream.ReadField(VuSoftwareVersion, 4);
    VuSoftwareInstallationDate = stream.ReadTimeReal();
    VuManufacturingDate = stream.ReadTimeReal();
    stream.ReadField(VuApprovalNumber, 8);
    SensorSerialNumber.Read(stream);
    stream.ReadField(SensorApprovalNumber, 8);
    SensorPairingDateFirst = stream.ReadTimeReal();
    Calibrations.ReadCount(stream, stream.ReadByte());
    // the rest of the file belongs to this block (its signature among it): nothing after it
    // is read as another block
    stream.SetPosition(stream.Size());
}

void TVUtechnicalBlock::Dump(QStringList &lines) const
{
    lines << Name() << QStringLiteral("Manufacturer Name: ") + ddd::Text(VuManufacturerName)
          << QStringLiteral("Manufacturer Address: ") + ddd::Text(VuManufacturerAddress)
          << QStringLiteral("Part Number: ") + ddd::Text(VuPartNumber)
          << QStringLiteral("Software version: ") + ddd::Text(VuSoftwareVersion)
          << QStringLiteral("Software installation date: ")
                     + ddd::DateTimeText(VuSoftwareInstallationDate)
          << QStringLiteral("Manufacturing Date: ") + ddd::DateTimeText(VuManufacturingDate)
          << QStringLiteral("Approval Number: ") + ddd::Text(VuApprovalNumber)
          << QStringLiteral("Sensor Card Number: ") + SensorSerialNumber.AsText()
          << QStringLiteral("Sensor Approval Number: ") + ddd::Text(SensorApprovalNumber)
          << QStringLiteral("Sensor Pairing Date First: ")
                     + ddd::DateTimeText(SensorPairingDateFirst);
    Calibrations.Dump(lines);
}

QString TVUcardDataBlock::Name() const
{
    return QStringLiteral("VU BLock");
}

QString TVUBlock11Block::Name() const
{
    return QStringLiteral("Block 0x11");
}

void TVUBlock11Block::ReadData(TDDDStream &stream)
{
    stream.ReadField(Header, 15);
    Records.ReadSized(stream);
}

void TVUBlock11Block::Dump(QStringList &lines) const
{
    lines << Name();
    Records.Dump(lines);
}

QString TVUBlock13Block::Name() const
{
    return QStringLiteral("Block 13");
}

void TVUBlock13Block::ReadData(TDDDStream &stream)
{
    stream.ReadField(Header, 30);
    Records.ReadSized(stream);
}

void TVUBlock13Block::Dump(QStringList &lines) const
{
    lines << Name();
    Records.Dump(lines);
}

QString TVUBlock14Block::Name() const
{
    return QStringLiteral("VU block 0x14");
}

void TVUBlock14Block::ReadData(TDDDStream &stream)
{
    Value = stream.ReadWord();
}
