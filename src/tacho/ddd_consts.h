#pragma once
// The code tables of the tachograph reader: coded values of a tachograph file as the English
// texts the block and record descriptions show. Each maps an 8-bit code to its text; codes
// outside a table get the table's own text for them, never an empty answer by accident.
#include <QString>

#include <cstdint>

namespace ddd {

// NationNumeric: the member states and other nations of the regulation's table.
QString NationName(std::uint8_t code);
// EventFaultType: the group (upper four bits) and the detail within it (lower four bits).
QString EventFaultGroupName(std::uint8_t type);
QString EventFaultDetailName(std::uint8_t type);
// EventFaultRecordPurpose.
QString RecordPurposeName(std::uint8_t code);
QString SpecificConditionName(std::uint8_t code);
QString CalibrationPurposeName(std::uint8_t code);
// ControlType: the texts of its set bits 7..4, joined in that order.
QString ControlTypeText(std::uint8_t bits);
QString EquipmentTypeName(std::uint8_t code);
// EntryTypeDailyWorkPeriod.
QString EntryTypeName(std::uint8_t code);
// RegionNumeric (the regions of Spain).
QString RegionName(std::uint8_t code);
QString ManufacturerName(std::uint8_t code);
// The working type of an activity change (0 break/rest .. 5 short break).
QString ActivityName(int activityType);

} // namespace ddd
