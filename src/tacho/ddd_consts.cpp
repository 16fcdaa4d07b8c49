/*
 * Turns the coded bytes of a tachograph file into display texts through constant tables and small
 * lookup functions that keep no state. In most tables the position of a text is its code, so
 * inserting or removing a line shifts the meaning of those after it. The manufacturer codes are
 * scattered and are stored as code and text pairs instead. Each lookup checks the range before
 * indexing and then picks its own answer for codes the table lacks. The texts are decoded as
 * UTF-8, so this source has to stay in that encoding for the accented names.
 */
#include "tacho/ddd_consts.h"

#include <array>
#include <utility>

namespace ddd {

namespace {

// NationNumeric 0x00..0x36, in the order of the regulation's table.
constexpr std::array<const char *, 0x37> kNations = {
        "No information available",
        "Austria",
        "Albania",
        "Andorra",
        "Armenia",
        "Azerbaijan",
        "Belgium",
        "Bulgaria",
        "Bosnia and Herzegovina",
        "Belarus",
        "Switzerland",
        "Cyprus",
        "Czech Republic",
        "Germany",
        "Denmark",
        "Spain",
        "Estonia",
        "France",
        "Finland",
        "Liechtenstein",
        "Faeroe Islands",
        "United Kingdom",
        "Georgia",
        "Greece",
        "Hungary",
        "Croatia",
        "Italy",
        "Ireland",
        "Iceland",
        "Kazakhstan",
        "Luxembourg",
        "Lithuania",
        "Latvia",
        "Malta",
        "Monaco",
        "Republic of Moldova",
        "Macedonia",
        "Norway",
        "Netherlands",
        "Portugal",
        "Poland",
        "Romania",
        "San Marino",
        "Russian Federation",
        "Sweden",
        "Slovakia",
        "Slovenia",
        "Turkmenistan",
        "Turkey",
        "Ukraine",
        "Vatican City",
        "Yugoslavia",
        "Montenegro",
        "Serbia",
        "Uzbekistan",
};

// Indexed by the low four bits of event types 0x00 to 0x09, so 0x07 is "Over speeding". The
// declared size must equal the number of texts: a larger one compiles, but leaves null pointers at
// the end that pass the range check and come out as empty strings.
constexpr std::array<const char *, 10> kGeneralEvents = {
        "No farther details",
        "Insertion of a non-valid card",
        "Card conflict",
        "Time overlap",
        "Driving without an appropriate card",
        "Card insertion while driving",
        "Last card session not correctly closed",
        "Over speeding",
        "Power supply interruption",
        "Motion data error",
};
// Details of types 0x10 to 0x18; 0x18 is "Hardware sabotage".
constexpr std::array<const char *, 9> kVuSecurity = {
        "No further details",
        "Motion sensor authentication failure",
        "Tachograph card authentication failure",
        "Unauthorised change of motion sensor",
        "Card data input integrity error",
        "Stored user data integrity error",
        "Internal data transfer error",
        "Unauthorised case opening",
        "Hardware sabotage",
};
// Details of types 0x20 to 0x25. Indexes run across each row and then down, so 3 is "Internal data
// transfer error".
constexpr std::array<const char *, 6> kSensorSecurity = {
        "No further details",           "Authentication failure",    "Stored data integrity error",
        "Internal data transfer error", "Unauthorised case opening", "Hardware sabotage",
};
// Details of types 0x30 to 0x35, also counted across the rows: 0x34 is "Downloading fault".
constexpr std::array<const char *, 6> kEquipmentFaults = {
        "No further details", "VU internal fault", "Printer fault",
        "Display fault",      "Downloading fault", "Sensor fault",
};

constexpr std::array<const char *, 8> kRecordPurposes = {
        "one of the 10 most recent (or last) events or faults",
        "the longest event for one of the last 10 days of occurrence",
        "one of the 5 longest events over the last 365 days",
        "the last event for one of the last 10 days of occurrence",
        "the most serious event for one of the last 10 days of occurrence",
        "one of the 5 most serious events over the last 365 days",
        "the first event or fault having occurred after the last calibration",
        "an active/on-going event or fault",
};

// Code 0 has a text of its own and so does not reach the "Not specified" answer, which starts at
// 5.
constexpr std::array<const char *, 5> kCalibrationPurposes = {
        "reserved value (should not appear)",
        "activation: recording of calibration parameters known, at the moment of the VU activation",
        "first installation: first calibration of the VU after its activation",
        "installation: first calibration of the VU in the current vehicle",
        "periodic inspection",
};

constexpr std::array<const char *, 8> kEquipmentTypes = {
        "Reserved",     "Driver Card",        "Workshop Card", "Control Card",
        "Company Card", "Manufacturing Card", "Vehicle Unit",  "Motion Sensor",
};

// Even codes begin a work period and odd codes end one; new entries should keep the pairs
// together.
constexpr std::array<const char *, 6> kEntryTypes = {
        "Begin, related time = card insertion time or time of entry",
        "End, related time = card withdrawal time or time of entry",
        "Begin, related time manually entered (start time)",
        "End, related time manually entered (end of work period)",
        "Begin, related time assumed by VU",
        "End, related time assumed by VU",
};

constexpr std::array<const char *, 0x12> kRegions = {
        "No information available",
        "Andalucía",
        "Aragón",
        "Asturias",
        "Cantabria",
        "Cataluna",
        "Castilla-León",
        "Castilla-La-Mancha",
        "Valencia",
        "Extremadura",
        "Galicia",
        "Baleares",
        "Canarias",
        "La Rioja",
        "Madrid",
        "Murcia",
        "Navarra",
        "País Vasco",
};

// Searched from the top by code, so the order does not affect the result unless a code appears
// twice, when the first entry wins.
constexpr std::array<std::pair<std::uint8_t, const char *>, 32> kManufacturers = {{
        {0x00, "No information available"},
        {0x01, "Reserved value"},
        {0x10, "Actia S.A."},
        {0x12, "Austria Card Plastikkarten und Ausweissysteme GmbH"},
        {0x13, "Agencija za komercijalnu djelatnost d.o.o (AKD)"},
        {0x20, "CETIS d.d."},
        {0x21, "certSIGN"},
        {0x22, "RUE Cryptotech"},
        {0x30, "Sdu Identification B.V. formerly Enschedé/Sdu B.V."},
        {0x32, "EFKON AG."},
        {0x38, "Fábrica Nacional de Moneda y Timbre"},
        {0x40, "Giesecke & Devrient GmbH"},
        {0x43, "Giesecke & Devrient GB Ltd."},
        {0x44, "Giesecke & Devrient sa/nv"},
        {0x48, "Hungarian Banknote Printing Co. Ltd."},
        {0x50, "Imprimerie Nationale"},
        {0x51, "Imprensa Nacional-Casa da Moeda, SA"},
        {0x52, "InfoCamere S.C.p.A"},
        {0x81, "Morpho e-documents formerly Sagem Orga and before that ORGA Kartensysteme GmbH"},
        {0x82, "ORGA Zelenograd ZAO"},
        {0x88, "Asseco Czech Republic a.s. formerly PVT a.s."},
        {0x89, "Polska Wytwórnia Papierów Wartosciowych S.A. - PWPW S.A."},
        {0xA1, "Continental Automotive GmbH formerly Siemens AG - Siemens VDO Automotive"},
        {0xA2, "Stoneridge Electronics AB"},
        {0xA3, "Gemalto formerly Schlumberger SEMA, Axalto"},
        {0xA4, "3M Security Printing and Systems Ltd."},
        {0xAB, "T-Systems International GmbH"},
        {0xAC, "Trüb AG"},
        {0xAD, "Trüb Baltic AS"},
        {0xAE, "TEMPEST a.s."},
        {0xAF, "Trueb - DEMAX PLC"},
        {0xD8, "Union of Chambers and Commodity Exchanges of Turkey - TOBB"},
}};

constexpr std::array<const char *, 6> kActivities = {
        "break/rest", "available", "work", "driving", "unknown", "short break",
};

// Bounds-checked lookup for the detail tables. N is deduced from the array, so tables of different
// lengths share it, and an index past the end gives an empty string for the caller to replace.
template<std::size_t N>
QString entry(const std::array<const char *, N> &table, std::size_t index)
{
    return index < N ? QString::fromUtf8(table[index]) : QString();
}

} // namespace

// The table covers 0x00 to 0x36 and the switch the three special codes at the top. What lies
// between is shown by its decimal number: 0x37 gives "55 - reserved for future use".
QString NationName(std::uint8_t code)
{
    if (code < kNations.size())
        return QString::fromUtf8(kNations[code]);
    switch (code) {
    case 0xFD:
        return QStringLiteral("European Community");
    case 0xFE:
        return QStringLiteral("Europe, but not EC and not registered");
    case 0xFF:
        return QStringLiteral("outside of Europe, not registered");
    default:
        return QStringLiteral("%1 - reserved for future use").arg(code);
    }
}

QString EventFaultGroupName(std::uint8_t type)
{
    // Tested before the switch because the upper half of the range belongs to manufacturers
    // whatever its upper four bits say. Only groups 0 to 7 get past this line, and 5 to 7 fall to
    // the default.
    if (type >= 0x80)
        return QStringLiteral("Manufacturer specific");
    switch (type >> 4) {
    case 0:
        return QStringLiteral("General event");
    case 1:
        return QStringLiteral("Vehicle unit related security breach attempt events");
    case 2:
        return QStringLiteral("Sensor related security breach attempt event");
    case 3:
        return QStringLiteral("Recording equipment fault");
    case 4:
        return QStringLiteral("card fault");
    default:
        return QStringLiteral("RFU groups");
    }
}

// The upper four bits choose the table and the lower four the entry. Type 0x34 gives group 3,
// entry 4, "Downloading fault"; 0x3A gives entry 10, past the six texts of that table, and so
// "RFU".
QString EventFaultDetailName(std::uint8_t type)
{
    const std::size_t n = type & 0x0F;
    // An empty string is the sign of a missing entry here, so a table text must not itself be
    // empty.
    const auto orRfu = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("RFU") : text;
    };
    switch (type >> 4) {
    case 0:
        return orRfu(entry(kGeneralEvents, n));
    case 1:
        return orRfu(entry(kVuSecurity, n));
    case 2:
        return orRfu(entry(kSensorSecurity, n));
    case 3:
        return orRfu(entry(kEquipmentFaults, n));
    case 4:
        // Group 4 defines only detail 0, so it needs no table.
        return n == 0 ? QStringLiteral("No further details") : QStringLiteral("RFU");
    default:
        return {}; // the groups from 5 on (and the manufacturers' codes) name no details
    }
}

QString RecordPurposeName(std::uint8_t code)
{
    if (code < kRecordPurposes.size())
        return QString::fromUtf8(kRecordPurposes[code]);
    // Codes 0x08 to 0x7F are "RFU"; from 0x80 on they are the manufacturer's.
    return code >= 0x80 ? QStringLiteral("Manufacturer specific") : QStringLiteral("RFU");
}

// Code 0 is not a defined condition and gets "RFU" like the codes above 3.
QString SpecificConditionName(std::uint8_t code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Out of scope - Begin");
    case 2:
        return QStringLiteral("Out of scope - End");
    case 3:
        return QStringLiteral("Ferry/Train crossing");
    default:
        return QStringLiteral("RFU");
    }
}

QString CalibrationPurposeName(std::uint8_t code)
{
    if (code < kCalibrationPurposes.size())
        return QString::fromUtf8(kCalibrationPurposes[code]);
    return QStringLiteral("Not specified");
}

// Several bits may be set at once, so the texts are appended rather than chosen. Each brings its
// own separator, so a non-empty result ends in ", ": 0xA0 gives "card downloaded, printing done,
// ". The low four bits are ignored, and with none of the upper four set the result is empty.
QString ControlTypeText(std::uint8_t bits)
{
    QString text;
    if (bits & 0x80)
        text += QStringLiteral("card downloaded, ");
    if (bits & 0x40)
        text += QStringLiteral("VU downloaded, ");
    if (bits & 0x20)
        text += QStringLiteral("printing done, ");
    if (bits & 0x10)
        text += QStringLiteral("display used, ");
    return text;
}

QString EquipmentTypeName(std::uint8_t code)
{
    if (code < kEquipmentTypes.size())
        return QString::fromUtf8(kEquipmentTypes[code]);
    // The code is kept in the text, so an undefined type can still be identified: 8 gives "RFU 8".
    return QStringLiteral("RFU %1").arg(code);
}

QString EntryTypeName(std::uint8_t code)
{
    if (code < kEntryTypes.size())
        return QString::fromUtf8(kEntryTypes[code]);
    return QStringLiteral("Not specified: %1").arg(code);
}

QString RegionName(std::uint8_t code)
{
    if (code < kRegions.size())
        return QString::fromUtf8(kRegions[code]);
    return QStringLiteral("Unknown region: %1").arg(code);
}

// A code without an entry is reported in decimal, so 0x11 appears as 17 while the table is written
// in hexadecimal.
QString ManufacturerName(std::uint8_t code)
{
    for (const auto &[c, name] : kManufacturers)
        if (c == code)
            return QString::fromUtf8(name);
    return QStringLiteral("Unknown Manufacturer %1 or equipment not type approved").arg(code);
}

// Takes an int, unlike the byte-coded lookups, so negative values are refused as well. Anything
// outside 0 to 5 gives an empty string instead of a fallback text, and a caller that needs visible
// output must supply its own.
QString ActivityName(int activityType)
{
    if (activityType >= 0 && std::size_t(activityType) < kActivities.size())
        return QString::fromUtf8(kActivities[std::size_t(activityType)]);
    return {};
}

} // namespace ddd
