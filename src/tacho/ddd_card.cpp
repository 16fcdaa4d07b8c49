#include "tacho/ddd_card.h"

#include "tacho/ddd_consts.h"

namespace {

QString hex(unsigned value)
{
    return QString::asprintf("%X", value);
}

} // namespace

QString TCardICCBlock::Name() const
{
    return QStringLiteral("Card ICC identification");
}

void TCardICCBlock::ReadData(TDDDStream &stream)
{
    ClockStop = stream.ReadByte();
    CardExtendedSerialNumber.Read(stream);
    stream.ReadField(CardApprovalNumber, 8);
    CardPersonaliserID = stream.ReadByte();
    stream.ReadField(EmbedderIcAssemblerId, 5);
    IcIdentifier = stream.ReadWord();
}

void TCardICCBlock::Dump(QStringList &lines) const
{
    lines << Name() << QStringLiteral("ClockStop: ") + QString::number(ClockStop);
    CardExtendedSerialNumber.Dump(lines);
    lines << QStringLiteral("Card Approval Number: ") + ddd::HexBytesText(CardApprovalNumber)
          << QStringLiteral("Card Personaliser ID: ") + hex(CardPersonaliserID)
          << QStringLiteral("EmbedderIcAssembler ID: ") + ddd::HexBytesText(EmbedderIcAssemblerId)
          << QStringLiteral("IC Identifier: ") + hex(IcIdentifier >> 8) + QLatin1Char(' ')
                     + hex(IcIdentifier & 0xFF);
}

QString TCardChipBlock::Name() const
{
    return QStringLiteral("Card Chip Identification");
}

void TCardChipBlock::ReadData(TDDDStream &stream)
{
    IcSerialNumber = stream.ReadDWord();
    IcManufacturingReferences = stream.ReadDWord();
}

void TCardChipBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("IC Serial Number: ") + QString::asprintf("%.2X", IcSerialNumber)
          << QStringLiteral("IC Manufacturing reference: ")
                     + QString::asprintf("%.2X", IcManufacturingReferences);
}

QString TCardAppIdBlock::Name() const
{
    return QStringLiteral("Application Identification");
}

void TCardAppIdBlock::ReadData(TDDDStream &stream)
{
    TypeOfTachographCardId = stream.ReadByte();
    stream.ReadField(CardStructureVersion, 2);
    EventsPerTypeCount = stream.ReadByte();
    FaultsPerTypeCount = stream.ReadByte();
    ActivityStructlength = stream.ReadWord();
    VehicleRecordCount = stream.ReadWord();
    CardPlaceRecordCount = stream.ReadByte();
}

void TCardAppIdBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("Type of tachograf card: ")
                     + ddd::EquipmentTypeName(TypeOfTachographCardId)
          << QStringLiteral("Card Structure version: ") + hex(quint8(CardStructureVersion[1]))
                     + QLatin1Char(' ') + hex(quint8(CardStructureVersion[0]))
          << QStringLiteral("EventsPerTypeCount: ") + QString::number(EventsPerTypeCount)
          << QStringLiteral("FaultsPerTypeCount: ") + QString::number(FaultsPerTypeCount)
          << QStringLiteral("ActivityStructlength: ") + QString::number(ActivityStructlength)
          << QStringLiteral("VehicleRecordCount: ") + QString::number(VehicleRecordCount)
          << QStringLiteral("CardPlaceRecordCount: ") + QString::number(CardPlaceRecordCount);
}

QString TCardEventBlock::Name() const
{
    return QStringLiteral("Events Data");
}

void TCardEventBlock::ReadData(TDDDStream &stream)
{
    Records.ReadBytes(stream, Length);
}

void TCardEventBlock::Dump(QStringList &lines) const
{
    lines << Name();
    Records.Dump(lines);
}

QString TCardFaultBlock::Name() const
{
    return QStringLiteral("Faults Data");
}

void TCardFaultBlock::ReadData(TDDDStream &stream)
{
    Records.ReadBytes(stream, Length);
}

void TCardFaultBlock::Dump(QStringList &lines) const
{
    lines << Name();
    Records.Dump(lines);
}

QString TCardDriverActivityBlock::Name() const
{
    return QStringLiteral("Driver Activity Data");
}

void TCardDriverActivityBlock::ReadData(TDDDStream &stream)
{
    OldestDayRecordPointer = stream.ReadWord();
    NewestRecordPointer = stream.ReadWord();
    const qint64 buffer = stream.Position();
    const qint64 size = qint64(Length) - 4;
    const qint64 oldest = OldestDayRecordPointer;
    const qint64 newest = NewestRecordPointer;
    // Pointers outside the buffer point at no day.
    if (size > 0 && oldest < size && newest < size) {
        if (oldest > newest) {
            // Wrapped: the tail from the oldest day and the head up to the newest, joined, so
            // that the day running over the end of the buffer is read whole.
            QByteArray joined = stream.Bytes(buffer + oldest, buffer + size);
            joined += stream.Bytes(buffer, buffer + newest);
            TDDDStream days(joined);
            ReadDays(days);
        } else {
            const TDDDStream::Limit outer = stream.PushLimit(buffer + newest);
            stream.SetPosition(buffer + oldest);
            ReadDays(stream);
            stream.PopLimit(outer);
        }
    }
    stream.SetPosition(buffer + size);
}

void TCardDriverActivityBlock::ReadDays(TDDDStream &days)
{
    // Each day is read by its own length, which must hold its header and stay within the days
    // of the buffer; the first one that does not ends the list (the record at the newest
    // pointer lies beyond, never listed).
    while (days.BytesLeft() >= 12) {
        const qint64 start = days.Position();
        const int length = (days.PeekByte(start + 2) << 8) | days.PeekByte(start + 3);
        if (length < 12 || length > days.BytesLeft())
            break;
        DailyRecords.Add()->Read(days);
        days.SetPosition(start + length);
    }
}

void TCardDriverActivityBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("Newest record: ") + QString::number(NewestRecordPointer)
                     + QStringLiteral(", Oldest record: ")
                     + QString::number(OldestDayRecordPointer);
    DailyRecords.Dump(lines);
}

QString TCardVechiclesUsedBlock::Name() const
{
    return QStringLiteral("Vehicles Used");
}

void TCardVechiclesUsedBlock::ReadData(TDDDStream &stream)
{
    VehiclePointerNewestRecord = stream.ReadWord();
    Records.ReadBytes(stream, Length - 2);
}

void TCardVechiclesUsedBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("VehicleNewestRecordPointer: ")
                     + QString::number(VehiclePointerNewestRecord);
    Records.Dump(lines);
}

QString TCardPlaceDailyWorkPeriodBlock::Name() const
{
    return QStringLiteral("Places");
}

void TCardPlaceDailyWorkPeriodBlock::ReadData(TDDDStream &stream)
{
    PlacePointerNewestRecord = stream.ReadByte();
    Records.ReadBytes(stream, Length - 1);
}

void TCardPlaceDailyWorkPeriodBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("PlacePointerNeweestRecord: ")
                     + QString::number(PlacePointerNewestRecord)
          << QStringLiteral("Record count: ") + QString::number(Records.Count());
    Records.Dump(lines);
}

QString TCardCurrentUseBlock::Name() const
{
    return QStringLiteral("Current Usage");
}

void TCardCurrentUseBlock::ReadData(TDDDStream &stream)
{
    SessionOpenTime = stream.ReadTimeReal();
    SessionOpenVehicle.Read(stream);
}

void TCardCurrentUseBlock::Dump(QStringList &lines) const
{
    lines << Name() << QStringLiteral("Session Open Time: ") + ddd::DateTimeText(SessionOpenTime)
          << QStringLiteral("Registration: ") + SessionOpenVehicle.AsText();
    SessionOpenVehicle.Dump(lines);
}

QString TCardControlActivityBlock::Name() const
{
    return QStringLiteral("Control Activity Data");
}

void TCardControlActivityBlock::ReadData(TDDDStream &stream)
{
    ControlType = stream.ReadByte();
    ControlTime = stream.ReadTimeReal();
    ControlCardNumber.Read(stream);
    ControlVehicleRegistration.Read(stream);
    ControlDownloadPeriod.Read(stream);
}

void TCardControlActivityBlock::Dump(QStringList &lines) const
{
    lines << Name() << QStringLiteral("Control Type: ") + ddd::ControlTypeText(ControlType)
          << QStringLiteral("Control Time: ") + ddd::DateTimeText(ControlTime)
          << QStringLiteral("Control Card Number: ") + ControlCardNumber.AsText();
    ControlCardNumber.Dump(lines);
    lines << QStringLiteral("Control Vehicle Registration: ") + ControlVehicleRegistration.AsText();
    ControlVehicleRegistration.Dump(lines);
    lines << QStringLiteral("Control Download Period: ") + ControlDownloadPeriod.AsText();
}

QString TCardLastDownLoadBlock::Name() const
{
    return QStringLiteral("Last Card Download");
}

void TCardLastDownLoadBlock::ReadData(TDDDStream &stream)
{
    LastCardDownload = stream.ReadTimeReal();
}

void TCardLastDownLoadBlock::Dump(QStringList &lines) const
{
    lines << Name() << QStringLiteral("Last download time: ") + ddd::DateTimeText(LastCardDownload);
}

QString TCardIdentificationBlock::Name() const
{
    return QStringLiteral("Card identification and card holder identification");
}

void TCardIdentificationBlock::ReadData(TDDDStream &stream)
{
    FCardIssuingMemberState = stream.ReadByte();
    stream.ReadField(FCardNumber, 16);
    stream.ReadField(FCardIssuingAuthorityName, 36);
    FCardIssueDate = stream.ReadTimeReal();
    FCardValidityBegin = stream.ReadTimeReal();
    FCardExpiryDate = stream.ReadTimeReal();
    stream.ReadField(FCardHolderData.Name, 72);
    FCardHolderData.BirthDate = stream.ReadDWord();
    stream.ReadField(FCardHolderData.Preflanguage, 2);
}

void TCardIdentificationBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("CardIssuingMemberState: ") + ddd::NationName(FCardIssuingMemberState)
          << QStringLiteral("Card Number: ") + ddd::Text(FCardNumber)
          << QStringLiteral("FCardIssuingAuthorityName: ") + ddd::Text(FCardIssuingAuthorityName)
          << QStringLiteral("FCardIssueDate: ") + ddd::DateTimeText(FCardIssueDate)
          << QStringLiteral("FCardValidityBegin: ") + ddd::DateTimeText(FCardValidityBegin)
          << QStringLiteral("FCardExpiryDate: ") + ddd::DateTimeText(FCardExpiryDate)
          << QStringLiteral("FCardHolderData.Name: ") + ddd::Text(FCardHolderData.Name)
          << QStringLiteral("CardHolderData.BirthDate: ")
                     + ddd::DatefText(FCardHolderData.BirthDate)
          << QStringLiteral("FCardHolderData.Preflanguage: ")
                     + ddd::Text(FCardHolderData.Preflanguage);
}

QString TCardLicenceInfoBlock::Name() const
{
    return QStringLiteral("Card Licence");
}

void TCardLicenceInfoBlock::ReadData(TDDDStream &stream)
{
    stream.ReadField(DrivingLicenceIssuingAuthority, 36);
    DrivingLicenceIssuingNation = stream.ReadByte();
    stream.ReadField(DrivingLicenceNumber, 16);
}

void TCardLicenceInfoBlock::Dump(QStringList &lines) const
{
    lines << Name()
          << QStringLiteral("Issuing authority: ") + ddd::Text(DrivingLicenceIssuingAuthority)
          << QStringLiteral("Issuing Nation: ") + ddd::NationName(DrivingLicenceIssuingNation)
          << QStringLiteral("Licence Number: ") + ddd::Text(DrivingLicenceNumber);
}

QString TCardSpecificConditionsBlock::Name() const
{
    return QStringLiteral("Specific Conditions");
}

void TCardSpecificConditionsBlock::ReadData(TDDDStream &stream)
{
    Records.ReadBytes(stream, Length);
}

void TCardSpecificConditionsBlock::Dump(QStringList &lines) const
{
    lines << Name();
    Records.Dump(lines);
}

QString TCardCertificateBlock::Name() const
{
    return QStringLiteral("Card Certificate");
}

void TCardCertificateBlock::ReadData(TDDDStream &stream)
{
    Certificate.Read(stream);
}

void TCardCertificateBlock::Dump(QStringList &lines) const
{
    lines << Name();
    Certificate.Dump(lines);
}

QString TCardMemberStateCertificateBlock::Name() const
{
    return QStringLiteral("CA Certificate");
}
