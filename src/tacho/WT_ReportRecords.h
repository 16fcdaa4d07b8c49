#pragma once
// The result records of the newer working-time report ("Czas pracy kierowców"): what the
// generator (WT_ReportGenerator) builds and what its conversion operations hand to the window's
// grid sources. The generator's own lists reuse the older report's records: an activity interval
// is a TRekEkranSzczeg, a summary row a TRekEkranPods.
#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "tacho/EV_CzasPracyRekordy.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// --- the generator's own records
// ------------------------------------------------------------------

// One activity interval of the individual report.
using TWT_IntervalRecord = TRekEkranSzczeg;
using TWT_IntervalList = std::vector<TWT_IntervalRecord>;
// One day, week, period or vehicle row of the individual report.
using TWT_SummaryRow = TRekEkranPods;
using TWT_SummaryRowList = std::vector<TWT_SummaryRow>;

// The six activity kinds of an interval or a chart point (the older report's kinds).
enum TWT_ActivityKind : std::int32_t {
    WT_Break = czas_pracy::OdcinekPrzerwa,               // 1: a gap of 2 minutes or more
    WT_Drive = czas_pracy::OdcinekJazda,                 // 2: (business) drive
    WT_PrivateDrive = czas_pracy::OdcinekJazdaPrywatna,  // 3
    WT_Rest = czas_pracy::OdcinekOdpoczynek,             // 4
    WT_Availability = czas_pracy::OdcinekDyspozycyjnosc, // 5
    WT_Work = czas_pracy::OdcinekPraca,                  // 6
};

// The names of the kinds, indexed by kind - 1. "Brak" is never shown: a break shows "Przerwa".
inline const std::array<QString, 6> kWT_ActivityNames = {
        QStringLiteral("Brak"),           QStringLiteral("Jazda służbowa"),
        QStringLiteral("Jazda prywatna"), QStringLiteral("Odpoczynek"),
        QStringLiteral("Dyspozycyjność"), QStringLiteral("Praca"),
};
inline const QString kWT_BreakName = QStringLiteral("Przerwa");
inline const QString kWT_DriveName = QStringLiteral("Jazda");

// The shown name of a kind: "Przerwa" for a break, "Jazda" for a drive when business and private
// drives are not told apart, else the table's name; empty outside 1..6.
QString WT_ActivityName(std::int32_t kind, bool businessPrivate);

// One chart point: one activity's minutes within one day.
struct TWT_ChartPoint
{
    TDateTime Day = 0;            // midnight
    std::int32_t Kind = 0;        // 2..6 (a break is drawn as rest)
    std::int32_t FirstMinute = 0; // 0..1439
    std::int32_t LastMinute = 0;  // 0..1439
    friend bool operator==(const TWT_ChartPoint &, const TWT_ChartPoint &) = default;
};
using TWT_ChartPointList = std::vector<TWT_ChartPoint>;

// One row of the group report ("Raport grupowy").
struct TWT_MultiSummaryRecord
{
    enum : std::int32_t { Day = 1, Week = 2, NoData = 5 };
    QString Title;               // set by MakeMultiSummaryRecord
    std::int32_t Kind = 0;       // 1 day, 2 week, 5 driver without data
    std::int32_t WeekNumber = 0; // ISO week 1..53; -1 for a driver without data
    QString DriverName;
    QString Vehicles;           // day rows: each vehicle's name followed by " "
    TDateTime DayDate = 0;      // day rows: the day at midnight
    TDateTime WorkStart = 0;    // time of day only
    TDateTime WorkEnd = 0;      // time of day only
    double WorkTime = 0;        // days: WorkEnd - WorkStart
    std::int32_t LongRests = 0; // rests of 3600 s or more inside the working span
    std::int32_t Rest = 0;      // seconds: 86400 - the seconds of the work time
    std::int32_t Drive = 0;     // seconds
    std::int32_t Distance = 0;  // metres, from counter 2 (the odometer)
    QString RCD;                // the driver's S_OP3
    std::int32_t DriverId = 0;
    friend bool operator==(const TWT_MultiSummaryRecord &, const TWT_MultiSummaryRecord &)
            = default;
};
using TWT_MultiSummaryList = std::vector<TWT_MultiSummaryRecord>;

// One entry of the driver list: the pair the multi-selection driver picker marks.
struct TWT_DriverEntry
{
    std::int32_t DriverId = 0;
    std::int32_t EntryKind = 0;
    friend bool operator==(const TWT_DriverEntry &, const TWT_DriverEntry &) = default;
};
using TWT_DriverList = std::vector<TWT_DriverEntry>;

// A vehicle of a driver: the vehicle id and the assignment date as "yyyy-mm-dd".
using TRekPojazdKierowcy = TOCacheDanychB::TPozycjaKTCH;
using TWT_VehicleList = std::vector<TRekPojazdKierowcy>;

// --- the report records the conversions make --------------------------------------------------

struct TWT_DetailRecord
{
    std::int32_t VehicleSerial = 0;
    QString VehicleName;
    QString Activity;
    TDateTime Day = 0; // date part of the start
    TDateTime Start = 0;
    TDateTime End = 0;
    double Duration = 0;       // days
    std::int32_t Distance = 0; // metres (counter 2)
    QString HomeAbroad;        // "Kraj" / "Zagranica"; empty for a break
    std::int32_t MaxSpeed = 0, AverageSpeed = 0, SpeedEvents = 0;
    double FuelStart = 0, FuelEnd = 0, FuelUsed = 0, Refuelled = 0, FuelLost = 0,
           AverageFuelUse = 0;
    double CanFuelStart = 0, CanFuelEnd = 0, CanFuelUsed = 0, CanAverage = 0;
    std::int32_t MaxEngineSpeed = 0, EngineSpeedEvents = 0;
    friend bool operator==(const TWT_DetailRecord &, const TWT_DetailRecord &) = default;
};

struct TWT_SummaryRecord
{
    QString Title;
    std::int32_t Kind = 0; // 1 day, 2 week, 3 period, 4 vehicle
    TDateTime Date = 0;
    std::int32_t WeekNumber = 0;
    double Drive = 0, Rest = 0, Work = 0, Availability = 0; // days
    std::int32_t VehicleCount = 0;
    std::int32_t Distance = 0, HomeDistance = 0, AbroadDistance = 0; // metres (counter 2)
    double HomeTime = 0, AbroadTime = 0;                             // days
    std::int32_t MaxSpeed = 0, AverageSpeed = 0, SpeedEvents = 0;
    double FuelUsed = 0, AverageFuelUse = 0, CanFuelUsed = 0, CanAverage = 0;
    std::int32_t MaxEngineSpeed = 0, EngineSpeedEvents = 0;
    friend bool operator==(const TWT_SummaryRecord &, const TWT_SummaryRecord &) = default;
};

struct TWT_LimitRecord
{
    std::int32_t LimitKind = 0;
    TDateTime Day = 0, Start = 0, End = 0;
    QString DurationText, Name, Description;
    friend bool operator==(const TWT_LimitRecord &, const TWT_LimitRecord &) = default;
};

struct TWT_LimitErrRecord
{
    std::int32_t DriverId = 0;
    QString DriverName;
    TDateTime Day = 0;
    QString Paragraph;
    std::int32_t ViolationKind = 0;
    QString Description, Details;
    std::int32_t Penalty = 0;
    friend bool operator==(const TWT_LimitErrRecord &, const TWT_LimitErrRecord &) = default;
};
