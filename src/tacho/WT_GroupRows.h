#pragma once
// The rows of the group working-time report ("Raport grupowy"): per driver and day of the period
// the start and end of work, the work time, the drive seconds, the rests of an hour or more inside
// the working span, the rest left of the day and the odometer distance; per driver and week the
// sums; one "no data" row per driver without records, all of them at the end.
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "tacho/WT_ReportRecords.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The driver's activity code of an event: slot 1 when the first identifier word holds the
// driver, else slot 2; 5 (unknown) without the state word's valid bit, else rest 0,
// availability 1, work 2, drive 3, 4 for the codes 4 and 5, 5 for 6 and 7.
std::int32_t WT_GroupActivityCode(const TRekZdarzenie &r, std::int32_t driverId);

struct TWT_GroupDriver
{
    std::int32_t DriverId = 0;
    QString DriverName;
    QString RCD;
};

// Appends one driver's rows. `events` holds the driver's marker first and then his collected
// records in time order (separators with SN -1 among them); each record's activity code is
// written into it. `vehicleName` names a serial.
void WT_AddDriverRows(TWT_MultiSummaryList &rows, std::vector<TRekZdarzenie> &events,
                      const TWT_GroupDriver &driver, TDateTime dateFrom, TDateTime dateTo,
                      const std::function<QString(std::int32_t sn)> &vehicleName);

// After the last driver: a week row after each run of one driver's days of one week, and the
// drivers without data moved to the end in reverse order.
void WT_AddWeekRows(TWT_MultiSummaryList &rows);
