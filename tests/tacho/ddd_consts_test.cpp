// The code tables of the tachograph reader: the texts a coded value of a file is shown with.
#include "tacho/ddd_consts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table test: a function, a code to pass to it and the text expected back. The
// functions share one signature, which lets a single loop check tables that are otherwise
// unrelated.
struct Case
{
    // Goes into the failure message only, since a std::function cannot say which function it
    // holds.
    const char *table;
    std::function<QString(std::uint8_t)> name;
    std::uint8_t code;
    // Read as UTF-8 when compared, because some names have accented letters, such as the region
    // for 0x01.
    const char *text;
};

// Rather than listing whole tables, the rows sit largely at the edges of ranges, where a table
// that is one entry off would show: 0x36 is the last named nation and 0x37 the first reserved one,
// 0xFC the last reserved and 0xFD a named one again.
TEST(CodeTables, GiveTheTextOfTheCode)
{
    // Codes without a name often give a text with the number in decimal: nation 0x37 reads "55 -
    // reserved for future use" and region 0x12 "Unknown region: 18". Others give a fixed "RFU" or
    // an empty text, so the fallback differs from table to table. The control text adds a comma
    // and a space after each set bit, the last one included: 0xC0 has bits 7 and 6 and ends in ",
    // ", while the low four bits of 0x0F add nothing.
    const Case cases[] = {
            // the nations: the table's ends, the names it pins, the reserved and the outer codes
            Case{"nation", ddd::NationName, 0x00, "No information available"},
            Case{"nation", ddd::NationName, 0x01, "Austria"},
            Case{"nation", ddd::NationName, 0x02, "Albania"},
            Case{"nation", ddd::NationName, 0x14, "Faeroe Islands"},
            Case{"nation", ddd::NationName, 0x23, "Republic of Moldova"},
            Case{"nation", ddd::NationName, 0x24, "Macedonia"},
            Case{"nation", ddd::NationName, 0x28, "Poland"},
            Case{"nation", ddd::NationName, 0x32, "Vatican City"},
            Case{"nation", ddd::NationName, 0x33, "Yugoslavia"},
            Case{"nation", ddd::NationName, 0x34, "Montenegro"},
            Case{"nation", ddd::NationName, 0x35, "Serbia"},
            Case{"nation", ddd::NationName, 0x36, "Uzbekistan"},
            Case{"nation", ddd::NationName, 0x37, "55 - reserved for future use"},
            Case{"nation", ddd::NationName, 0xFC, "252 - reserved for future use"},
            Case{"nation", ddd::NationName, 0xFD, "European Community"},
            Case{"nation", ddd::NationName, 0xFE, "Europe, but not EC and not registered"},
            Case{"nation", ddd::NationName, 0xFF, "outside of Europe, not registered"},
            // event and fault types: group and detail
            Case{"group", ddd::EventFaultGroupName, 0x07, "General event"},
            Case{"group", ddd::EventFaultGroupName, 0x40, "card fault"},
            Case{"group", ddd::EventFaultGroupName, 0x41, "card fault"},
            Case{"group", ddd::EventFaultGroupName, 0x55, "RFU groups"},
            Case{"group", ddd::EventFaultGroupName, 0x7F, "RFU groups"},
            Case{"group", ddd::EventFaultGroupName, 0x85, "Manufacturer specific"},
            Case{"detail", ddd::EventFaultDetailName, 0x00, "No farther details"},
            Case{"detail", ddd::EventFaultDetailName, 0x09, "Motion data error"},
            Case{"detail", ddd::EventFaultDetailName, 0x0A, "RFU"},
            Case{"detail", ddd::EventFaultDetailName, 0x18, "Hardware sabotage"},
            Case{"detail", ddd::EventFaultDetailName, 0x19, "RFU"},
            Case{"detail", ddd::EventFaultDetailName, 0x25, "Hardware sabotage"},
            Case{"detail", ddd::EventFaultDetailName, 0x35, "Sensor fault"},
            Case{"detail", ddd::EventFaultDetailName, 0x36, "RFU"},
            Case{"detail", ddd::EventFaultDetailName, 0x40, "No further details"},
            Case{"detail", ddd::EventFaultDetailName, 0x41, "RFU"},
            Case{"detail", ddd::EventFaultDetailName, 0x55, ""},
            Case{"detail", ddd::EventFaultDetailName, 0x85, ""},
            Case{"purpose", ddd::RecordPurposeName, 0x07, "an active/on-going event or fault"},
            Case{"purpose", ddd::RecordPurposeName, 0x08, "RFU"},
            Case{"purpose", ddd::RecordPurposeName, 0x7F, "RFU"},
            Case{"purpose", ddd::RecordPurposeName, 0x80, "Manufacturer specific"},
            Case{"condition", ddd::SpecificConditionName, 0, "RFU"},
            Case{"condition", ddd::SpecificConditionName, 3, "Ferry/Train crossing"},
            Case{"condition", ddd::SpecificConditionName, 4, "RFU"},
            Case{"calibration", ddd::CalibrationPurposeName, 4, "periodic inspection"},
            Case{"calibration", ddd::CalibrationPurposeName, 5, "Not specified"},
            // the control type's bits, joined from bit 7 down
            Case{"control", ddd::ControlTypeText, 0xC0, "card downloaded, VU downloaded, "},
            Case{"control", ddd::ControlTypeText, 0x30, "printing done, display used, "},
            Case{"control", ddd::ControlTypeText, 0x0F, ""},
            Case{"equipment", ddd::EquipmentTypeName, 1, "Driver Card"},
            Case{"equipment", ddd::EquipmentTypeName, 7, "Motion Sensor"},
            Case{"equipment", ddd::EquipmentTypeName, 8, "RFU 8"},
            Case{"entry", ddd::EntryTypeName, 5, "End, related time assumed by VU"},
            Case{"entry", ddd::EntryTypeName, 6, "Not specified: 6"},
            Case{"region", ddd::RegionName, 0x01, "Andalucía"},
            Case{"region", ddd::RegionName, 0x11, "País Vasco"},
            Case{"region", ddd::RegionName, 0x12, "Unknown region: 18"},
            Case{"manufacturer", ddd::ManufacturerName, 0x00, "No information available"},
            Case{"manufacturer", ddd::ManufacturerName, 0x11,
                 "Unknown Manufacturer 17 or equipment not type approved"},
            Case{"manufacturer", ddd::ManufacturerName, 0x89,
                 "Polska Wytwórnia Papierów Wartosciowych S.A. - PWPW S.A."},
            Case{"manufacturer", ddd::ManufacturerName, 0xD8,
                 "Union of Chambers and Commodity Exchanges of Turkey - TOBB"},
            Case{"manufacturer", ddd::ManufacturerName, 0xFF,
                 "Unknown Manufacturer 255 or equipment not type approved"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all the wrong rows. The code
    // is cast to int because an 8-bit value would be printed as a character.
    for (const Case &c : cases)
        EXPECT_EQ(c.name(c.code), QString::fromUtf8(c.text)) << c.table << " " << int(c.code);
}

// Covers the nations the table above leaves out. It does not check the names themselves, just that
// a code does not fall through to an empty or reserved text.
TEST(CodeTables, EveryNationBelowTheReservedRangeHasAName)
{
    // 0x36 is included and is the last code before the reserved range, which makes 55 codes. A
    // nation added at 0x37 would need a new limit here and a change to the row that expects 0x37
    // to be reserved.
    for (int code = 0; code <= 0x36; ++code) {
        const QString name = ddd::NationName(std::uint8_t(code));
        EXPECT_FALSE(name.isEmpty()) << code;
        EXPECT_FALSE(name.contains(QStringLiteral("reserved"))) << code;
    }
}

// ActivityName is called with a plain int, so values on both sides of its range can be tried,
// unlike with the 8-bit codes above.
TEST(CodeTables, TheActivityNames)
{
    // The position is the activity value, so the order matters: 3 is driving. The first four
    // values fit the two activity bits of a recorded change; 4 and 5 do not, so they cannot come
    // straight from that field.
    const char *names[] = {"break/rest", "available", "work", "driving", "unknown", "short break"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ddd::ActivityName(i), QString::fromUtf8(names[i]));
    // One step past either end gives an empty text, not a fallback with the number as some other
    // tables do. The negative value matters because an index check on the upper end alone would
    // let it through.
    EXPECT_EQ(ddd::ActivityName(6), QString());
    EXPECT_EQ(ddd::ActivityName(-1), QString());
}

} // namespace
