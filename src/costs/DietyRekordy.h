#pragma once

// Record types of the per-diem settlement, shared by its data sources, its computation, the
// minimum-wage costs and the options window. Times are date-time values in days (TDateTime);
// amounts are in PLN unless a field says otherwise.

#include "core/DateTime.h"

#include <QString>

#include <cstdint>

namespace velmo {

// One country of the per-diem table (diety.ini).
struct TRate
{
    QString Code;              // key in diety.ini, two capital letters in the built-in table
    QString Name;              // Polish name shown and matched, e.g. "Niemcy"
    std::int32_t DailyRate = 0;    // full foreign per-diem of one day, in Currency
    std::int32_t LodgingLimit = 0; // lodging limit of one night, in Currency
    QString Currency;          // "EUR", "USD", "DKK", ...
};

// One billable activity ("czynność"). A new row has an empty name and the amount 40.0.
struct TActivity
{
    QString Name;
    double Amount = 40.0;
};

// One computed per-diem row of one driver: a stay in one country within one route. The driver
// journeys fill the identity and measured fields, the per-diem rules the value fields, the
// minimum-wage providers ExtCosts. Zero-filled on creation.
struct TRateRecord
{
    std::int32_t DriverId = 0;
    std::int32_t DriverKind = 0; // 0 driver, 1 trainee, 2 second trainee
    QString DriverName;          // "Kierowca": surname, a blank, first name
    TDateTime Day = 0;           // "Data": calendar day of the row's start
    double Duration = 0;         // "Czas": end minus start, in days
    std::int32_t NightRideMinutes = 0;
    std::int32_t NightMinutes = 0; // driving inside the night period of the row
    std::int32_t CountryNo = 0;
    std::uint8_t Abroad = 0;       // 1 when CountryNo is not 36 (Polska)
    QString CountryName;           // "Kraj"
    std::int32_t Distance = 0;     // metres driven inside the row
    double TimeRate = 0;           // per diem for the time abroad
    double NightRate = 0;          // lodging allowance abroad
    double TimeTotal = 0;          // TimeRate + NightRate: "Dieta (czas)"
    double ForeignKmBonus = 0;     // "Dieta (dyst. zagranica)"
    double NightRideBonus = 0;     // "Jazda nocna"
    double PlRate = 0;             // domestic per diem
    double PlNight = 0;            // domestic lodging lump sums
    double PlTotal = 0;            // "Dieta - Polska"
    double Pension = 0;            // "Pensja"
    double Charges = 0;            // "Obciążenia"
    std::uint8_t NightRideFlag = 0;
    std::uint8_t WeekendFlag = 0;
    double WeekendShare = 0;       // "Dodatek weekendowy"
    std::int32_t ActivityCount = 0; // "Liczba czynności"
    double ActivityAmount = 0;      // "Kwota za czynności"
    double ExtCosts = 0;            // "Koszty zagr.": foreign minimum-wage cost
    std::int32_t WorkMinutes = 0;
    std::int32_t DriveMinutes = 0;
    std::int32_t RouteNo = 0;
    QString RouteText;              // "Trasa ..."
    TDateTime RouteStart = 0;
    TDateTime StartTime = 0;        // "Wjazd"
    TDateTime EndTime = 0;          // "Wyjazd"
    QString Vehicles;               // vehicle names, each followed by a blank
    double Coeff = 0;               // "Składowa diety": sum of part-day coefficients
    std::int32_t FirstEvent = 0;    // index range of the row's events in the driver's list
    std::int32_t LastEvent = 0;
};

// One stay of a driver in one country: a row of the driver details page.
struct TDetailRec
{
    std::int32_t DriverId = 0;
    QString DriverName;          // as the page caption shows it
    std::int32_t CountryNo = 0;
    QString CountryName;
    TDateTime EntryTime = 0;
    TDateTime ExitTime = 0;
    std::int32_t WorkMinutes = 0;
    std::int32_t DriveMinutes = 0;
    std::int32_t StayMinutes = 0; // minutes from entry to exit
    double TimeRate = 0;          // per diem for time, from the matching rate row
    double AllowanceTotal = 0;    // allowances total
    double NightRate = 0;         // lodging allowance
    double ExtCosts = 0;          // foreign minimum-wage cost
    double ExtraAmount = 0;       // cleared when the cost is computed
    QString ExtraText;            // cleared when the cost is computed
    std::int32_t Distance = 0;    // metres
    double PensionCharges = 0;    // pension-and-charges part, equal in every row of one driver
    double RowTotal = 0;
    QString Note;                 // cleared when the row is built
};

// Weekend driving of one driver on one day.
struct TWeekendRec
{
    std::int32_t DriverId = 0;
    TDateTime Day = 0;      // date part only
    double DriveTime = 0;   // driving time on the weekend day, in days
    double Amount = 0;      // 0 when DriveTime is 0.33 of a day or less
};

// Target country of one route of one driver; -1 counts every country separately.
struct TRouteInfoEntry
{
    std::int32_t RouteNo = 0;
    std::int32_t DriverId = 0;
    std::int32_t TargetCountry = -1;
};

} // namespace velmo
