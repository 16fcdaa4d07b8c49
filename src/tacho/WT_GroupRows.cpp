/*
 * Reduces one driver's time-ordered event records to report rows, a day at a time, and later adds
 * the week sums. WT_AddDriverRows runs once per driver: it writes activity codes into the records,
 * cuts them into windows of one calendar day and has dayRow turn each window into a row.
 * WT_AddWeekRows runs once, after the last driver, because it recognises a week by rows standing
 * next to each other. A week number of -1 passes from the first step to the second as the mark of
 * a driver without data.
 */
#include "tacho/WT_GroupRows.h"

#include "core/RoboczeDaty.h"
#include "events/PomoceEVTacho.h"
#include "tacho/EV_CzasPracyRekordy.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kRest = 0, kWork = 2, kDrive = 3, kUnknown = 5;

struct Run
{
    std::int32_t Code = 0;
    TDateTime Start = 0, End = 0;
    std::int64_t Seconds() const { return Robocze::RoznicaSekund(false, End - Start); }
};

TDateTime timeOfDay(TDateTime t)
{
    return t - std::floor(t);
}

std::int32_t clampSeconds(std::int64_t s)
{
    // Negative sums become 0 and sums beyond the 32-bit range stop at INT32_MAX, so a row's figure
    // never wraps around.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(s, 0, INT32_MAX));
}

bool isSeparator(const TRekZdarzenie &r)
{
    return r.SN() == czas_pracy::kSeparator;
}

} // namespace

std::int32_t WT_GroupActivityCode(const TRekZdarzenie &r, std::int32_t driverId)
{
    const int slot = r.Id(1) == driverId ? 1 : 2;
    return PomoceEV::StanTachografuKierowcy(static_cast<std::uint32_t>(r.IdSpecjalny()), slot)
            .Czynnosc;
}

namespace {

// The day row of the window [first, last] of the records.
TWT_MultiSummaryRecord dayRow(const std::vector<TRekZdarzenie> &ev, std::size_t first,
                              std::size_t last, std::int64_t day, const TWT_GroupDriver &driver,
                              const std::function<QString(std::int32_t)> &vehicleName)
{
    TWT_MultiSummaryRecord row;
    row.Kind = TWT_MultiSummaryRecord::Day;
    row.DayDate = static_cast<double>(day);
    row.WeekNumber = Robocze::TydzienRoku(row.DayDate);
    row.DriverName = driver.DriverName;
    row.RCD = driver.RCD;
    row.DriverId = driver.DriverId;
    std::vector<std::int32_t> seen;
    for (std::size_t i = first; i <= last; ++i) {
        const std::int32_t sn = ev[i].SN();
        if (isSeparator(ev[i]) || std::find(seen.begin(), seen.end(), sn) != seen.end())
            continue;
        seen.push_back(sn);
        row.Vehicles += vehicleName(sn) + QLatin1Char(' ');
    }
    // A single record cannot bound any activity, so the whole day counts as rest and the other
    // figures keep their defaults.
    if (first == last) {
        row.Rest = 86400;
        return row;
    }

    // The odometer: a record of another vehicle or one whose counter restarted starts anew.
    std::int64_t distance = 0;
    const TRekZdarzenie *base = nullptr;
    for (std::size_t i = first; i <= last; ++i) {
        const TRekZdarzenie &r = ev[i];
        if (isSeparator(r))
            continue;
        // The base moves on even when nothing is added. Readings 1000, 1040, then 5 flagged as
        // restarted, then 25 give 40 + 0 + 20 = 60. Separators are passed over, so the distance
        // across one still counts for the same vehicle.
        if (base && base->SN() == r.SN() && !r.Flaga1(TRekZdarzenie::F1_SkokLicznika))
            distance += std::int64_t(r.Licznik2()) - std::int64_t(base->Licznik2());
        base = &r;
    }

    // The activity runs; an unknown code continues the open run.
    std::vector<Run> runs;
    bool open = false;
    Run cur;
    for (std::size_t i = first; i <= last; ++i) {
        const TRekZdarzenie &r = ev[i];
        const std::int32_t code = isSeparator(r) ? kRest : r.KodCzynnosci();
        if (code == kUnknown)
            continue;
        // Drive at 08:00, unknown at 08:30, drive at 09:00 and rest at 10:00 make one drive run
        // from 08:00 to 10:00, closed by the rest record.
        if (!open || code != cur.Code) {
            if (open) {
                cur.End = r.Czas();
                runs.push_back(cur);
            }
            cur = Run{code, r.Czas(), r.Czas()};
            open = true;
        }
    }
    const TRekZdarzenie &lastRec = ev[last];
    const std::int32_t lastCode = isSeparator(lastRec) ? kRest : lastRec.KodCzynnosci();
    if (open && lastCode == cur.Code) {
        cur.End = lastRec.Czas();
        runs.push_back(cur);
    }
    runs.push_back(Run{kRest, lastRec.Czas(), czas_pracy::KoniecDoby(lastRec.Czas())});

    // Any code but rest opens the working span, availability included.
    const auto firstWork
            = std::find_if(runs.begin(), runs.end(), [](const Run &x) { return x.Code != kRest; });
    if (firstWork == runs.end()) {
        row.Rest = 86400;
        return row;
    }
    const auto lastWork = std::find_if(runs.rbegin(), runs.rend(),
                                       [](const Run &x) { return x.Code != kRest; });
    std::int64_t drive = 0;
    // base() of the reverse iterator points one past the last working run, so the loop covers that
    // run and leaves out the rests before and after the span.
    for (auto it = firstWork; it != lastWork.base(); ++it) {
        const std::int64_t s = it->Seconds();
        // Work shorter than a minute counts as driving. Drive of 7200 s, work of 40 s, rest of
        // 4200 s and work of 600 s give Drive 7240 and one long rest.
        if (it->Code == kDrive || (it->Code == kWork && s < 60))
            drive += s;
        else if (it->Code == kRest && s >= 3600)
            ++row.LongRests;
    }
    row.Drive = clampSeconds(drive);
    row.Distance
            = static_cast<std::int32_t>(std::clamp<std::int64_t>(distance, INT32_MIN, INT32_MAX));
    row.WorkStart = timeOfDay(firstWork->Start);
    row.WorkEnd = timeOfDay(lastWork->End);
    // The span includes the rests inside it. From 06:00 to 14:30 it is 30600 s, which leaves 86400
    // - 30600 = 55800 s of Rest.
    row.WorkTime = row.WorkEnd - row.WorkStart;
    row.Rest = clampSeconds(86400 - Robocze::RoznicaSekund(true, row.WorkTime));
    return row;
}

} // namespace

void WT_AddDriverRows(TWT_MultiSummaryList &rows, std::vector<TRekZdarzenie> &events,
                      const TWT_GroupDriver &driver, TDateTime dateFrom, TDateTime dateTo,
                      const std::function<QString(std::int32_t)> &vehicleName)
{
    if (events.size() <= 2) {
        TWT_MultiSummaryRecord row;
        row.Kind = TWT_MultiSummaryRecord::NoData;
        row.WeekNumber = -1;
        row.DriverName = driver.DriverName;
        row.RCD = driver.RCD;
        row.DriverId = driver.DriverId;
        rows.push_back(std::move(row));
        return;
    }
    // dayRow reads the stored codes, so they must be written before the first window is built.
    // Index 0 is the driver's marker and stays untouched.
    for (std::size_t i = 1; i < events.size(); ++i)
        events[i].UstawKodCzynnosci(WT_GroupActivityCode(events[i], driver.DriverId));

    // One walk: the records are in time order, so each day's window follows the one before.
    const std::int64_t dayFrom = velmo::dayNumber(dateFrom);
    const std::int64_t dayTo = velmo::dayNumber(dateTo);
    std::size_t pos = 1;
    for (std::int64_t d = dayFrom; d <= dayTo; ++d) {
        const TDateTime start = static_cast<double>(d);
        const TDateTime end = static_cast<double>(d + 1);
        while (pos < events.size() && !(events[pos].Czas() >= start))
            ++pos;
        std::size_t stop = pos;
        while (stop < events.size() && events[stop].Czas() < end)
            ++stop;
        // Windows are half-open, so a record at midnight belongs to the day it begins. A day
        // without records gets no row.
        if (stop > pos)
            rows.push_back(dayRow(events, pos, stop - 1, d, driver, vehicleName));
        pos = stop;
    }
}

void WT_AddWeekRows(TWT_MultiSummaryList &rows)
{
    TWT_MultiSummaryList noData;
    // Walking backwards keeps the indices still to be visited valid while entries are erased.
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].WeekNumber == -1) {
            noData.push_back(std::move(rows[i]));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        }
    TWT_MultiSummaryList out;
    // At worst each day is a week of its own, which doubles the rows.
    out.reserve(rows.size() * 2 + noData.size());
    for (std::size_t i = 0; i < rows.size();) {
        const TWT_MultiSummaryRecord &head = rows[i];
        TWT_MultiSummaryRecord week;
        week.Kind = TWT_MultiSummaryRecord::Week;
        week.WeekNumber = head.WeekNumber;
        week.DriverName = head.DriverName;
        week.DriverId = head.DriverId;
        week.RCD = head.RCD;
        std::size_t j = i;
        std::int64_t drive = 0, distance = 0, rest = 0;
        // The rows must still stand grouped by driver and in day order. head refers into rows, so
        // the days are moved out only after the comparisons and sums are done.
        for (; j < rows.size() && rows[j].WeekNumber == head.WeekNumber
               && rows[j].DriverId == head.DriverId;
             ++j) {
            week.WorkTime += rows[j].WorkTime;
            week.LongRests += rows[j].LongRests;
            drive += rows[j].Drive;
            distance += rows[j].Distance;
            rest += rows[j].Rest;
        }
        week.Drive = clampSeconds(drive);
        week.Rest = clampSeconds(rest);
        week.Distance = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(distance, INT32_MIN, INT32_MAX));
        for (; i < j; ++i)
            out.push_back(std::move(rows[i]));
        out.push_back(std::move(week));
    }
    for (TWT_MultiSummaryRecord &r : noData)
        out.push_back(std::move(r));
    rows = std::move(out);
}
