#include "costs/DietyTrasy.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "costs/Diety.h"
#include "costs/DietyMobilne.h"
#include "costs/DietyReguly.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "maps/NazwyKrajow.h"
#include "tables/BXML_Kierowcy.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace velmo {

namespace {

constexpr std::int32_t kDtSeparator = -1;
constexpr std::int32_t kDtPoland = 36;
constexpr int kDtFirstNameWidth = 41; // the first name and its blank
constexpr int kDtNameWidth = 81;

const TRekZdarzenie &dtAt(std::span<const TRekZdarzenie> events, int i)
{
    return events[static_cast<std::size_t>(i)];
}

bool dtWeekend(TDateTime t)
{
    const int d = dayOfWeek(t); // 1 Sunday .. 7 Saturday
    return d == 1 || d == 7;
}

// The metres driven over s..e: per vehicle run, separators passed over, the counter steps between
// events of one vehicle (a jump or restart into an event, bit 22, not counted) plus the distance
// an event without the odometer signal carries (bit 28); another vehicle or a mobile activity
// starts a new run.
std::int32_t dtDistance(std::span<const TRekZdarzenie> events, int s, int e)
{
    std::int64_t metres = 0;
    const TRekZdarzenie *prev = nullptr;
    for (int k = s; k <= e; ++k) {
        const TRekZdarzenie &ev = dtAt(events, k);
        if (ev.SN() == kDtSeparator)
            continue;
        if (prev && prev->SN() == ev.SN()) {
            if (!ev.Flaga1(TRekZdarzenie::F1_SkokLicznika))
                metres += std::int64_t(ev.Licznik2()) - std::int64_t(prev->Licznik2());
            if (ev.Flaga1(TRekZdarzenie::F1_Magnes))
                metres += ev.Licznik3();
        }
        prev = &ev;
    }
    return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(metres, 0, std::numeric_limits<std::int32_t>::max()));
}

// Whole minutes of driving inside the advanced period "NOC" over s..e: the time from each driving
// event of the period to the next event of the range.
std::int32_t dtNightMinutes(std::span<const TRekZdarzenie> events, int s, int e)
{
    std::int64_t ms = 0;
    for (int k = s; k < e; ++k) {
        const TRekZdarzenie &ev = dtAt(events, k);
        if (ev.Flaga1(TRekZdarzenie::F1_Jazda) && ev.NazwaOkresu() == "NOC")
            ms += roundHalfEvenToInt64((dtAt(events, k + 1).Czas() - ev.Czas())
                                       * double(kMsPerDay));
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, ms / 60'000));
}

} // namespace

// --- services ------------------------------------------------------------------------------------

TDriverJourneyServices TDriverJourneyServices::Program(TOEV_Odczyt &reader)
{
    TDriverJourneyServices s;
    s.DriverVehicles = [](std::int32_t driverId, std::vector<TOCacheDanychB::TPozycjaKTCH> &list) {
        if (OCacheDanychB)
            OCacheDanychB->PozycjeKTCH(driverId, list);
    };
    s.VehicleSN = [](std::int32_t vehicleId) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(vehicleId) : 0;
    };
    s.VehicleNameOfSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn)
                             : QStringLiteral("Brak:") + QString::number(sn);
    };
    s.DriverName = [](std::int32_t driverId) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(driverId) : QString::number(driverId);
    };
    s.ReadDays = czas_pracy::CzytnikCache(reader);
    return s;
}

// --- the computation -----------------------------------------------------------------------------

TDriverJourneys::TDriverJourneys(const TDietyOptions *options, TPerDiemRules &rules,
                                 TRateDataSource &rates, TTimeDataSource &times,
                                 TRouteInfoList &routes, TDriverJourneyServices services,
                                 const QString &tablesFolder)
    : FOptions(options)
    , FRules(rules)
    , FRates(rates)
    , FTimes(times)
    , FRoutes(routes)
    , FServices(std::move(services))
    , FDrivers(std::make_unique<TOBXML_Kierowcy>(nullptr, tablesFolder))
{}

TDriverJourneys::~TDriverJourneys() = default;

void TDriverJourneys::SetPeriod(TDateTime start, TDateTime end)
{
    FStart = start;
    FEnd = end;
}

void TDriverJourneys::DriverNameAndKind(std::int32_t driverId, QString &name,
                                        std::int32_t &kind) const
{
    if (const TRekKierowcy *r = FDrivers->KierowcaWgId(driverId)) {
        name = QString(r->S_NZ + u' ').left(kDtFirstNameWidth) + r->S_NW;
        name.truncate(kDtNameWidth);
        kind = r->I_TK;
        return;
    }
    // A driver chosen from the name cache whom the table does not hold (yet): the cache's name,
    // and the tiers of an ordinary driver.
    name = FServices.DriverName ? FServices.DriverName(driverId) : QString::number(driverId);
    kind = 0;
}

void TDriverJourneys::ComputeDrivers(const std::vector<std::int32_t> &driverIds,
                                     const std::function<void(int, int)> &step)
{
    FDrivers->WczytajINapraw();
    FDrivers->UzupelnijZSerwera();
    FTimes.Clear();
    FRates.Clear();
    FRoutes.Clear();
    if (FClearDetails)
        FClearDetails();

    const int total = static_cast<int>(driverIds.size());
    int done = 0;
    std::vector<TRekZdarzenie> events;
    for (std::int32_t driverId : driverIds) {
        QString name;
        std::int32_t kind = 0;
        DriverNameAndKind(driverId, name, kind);
        GatherDriverEvents(driverId, events, true);
        BuildRateRows(driverId, kind, events, name);
        BuildWeekendRecords(driverId, events);
        if (FFillDetails)
            FFillDetails(driverId, events);
        events.clear();
        events.shrink_to_fit();
        if (step)
            step(++done, total);
    }
    FRates.DataChanged();
    FTimes.DataChanged();
}

void TDriverJourneys::GatherDriverEvents(std::int32_t driverId, std::vector<TRekZdarzenie> &list,
                                         bool withMobileActivities)
{
    list.clear();
    std::vector<TOCacheDanychB::TPozycjaKTCH> bindings;
    if (FServices.DriverVehicles)
        FServices.DriverVehicles(driverId, bindings);
    // the vehicles the driver was bound to on or after the start's day
    const QString startDay = QString::fromLatin1(Robocze::DataTekst(FStart));
    std::erase_if(bindings,
                  [&](const TOCacheDanychB::TPozycjaKTCH &p) { return p.Data < startDay; });
    std::stable_sort(bindings.begin(), bindings.end(),
                     [](const auto &a, const auto &b) { return a.IdPojazdu < b.IdPojazdu; });

    const std::int64_t firstDay = dayNumber(FStart);
    const std::int64_t lastDay = dayNumber(FEnd);
    for (const TOCacheDanychB::TPozycjaKTCH &p : bindings) {
        if (!FServices.ReadDays)
            break;
        const std::int32_t sn = FServices.VehicleSN ? FServices.VehicleSN(p.IdPojazdu) : 0;
        std::vector<TRekZdarzenie> records = FServices.ReadDays(sn, firstDay, lastDay);
        if (records.empty())
            continue; // a vehicle without events in the period adds nothing
        EVObliczenia::OznaczZmianyIdentyfikatorow(records);
        czas_pracy::WybierzZdarzeniaKierowcy(list, records, driverId);
    }

    // Stable, so that a separator keeps its place beside the event of equal time it copies.
    std::stable_sort(list.begin(), list.end(), [](const TRekZdarzenie &a, const TRekZdarzenie &b) {
        return a.Czas() < b.Czas();
    });
    if (!list.empty() && list.front().SN() == kDtSeparator)
        list.erase(list.begin());

    if (withMobileActivities && FMobile && FOptions
        && FOptions->OptionChecked(QStringLiteral("mobileAppInfoChk")))
        FMobile->MergeIntoEvents(driverId, list);
}

void TDriverJourneys::BuildRateRows(std::int32_t driverId, std::int32_t kind,
                                    std::span<TRekZdarzenie> events, const QString &name)
{
    const int n = static_cast<int>(events.size());
    if (n < 2)
        return;
    // the driver's states, once for the whole list; every row's working time reads them
    TWorkIntervals::MarkDriverStates(events, driverId);
    // f: the first event of the period; l: the last one not after its end. When no event lies in
    // the period (the driver's last event before the start, or every event after the end) the
    // driver has no rows: the first row would otherwise start at an event that is not there.
    int f = 0;
    while (f < n && dtAt(events, f).Czas() < FStart)
        ++f;
    int l = n - 1;
    while (l >= 0 && dtAt(events, l).Czas() > FEnd)
        --l;
    if (f >= n || l < f)
        return;

    FDriverId = driverId;
    FDriverKind = kind;
    FDriverName = name;
    FRouteNo = 0;

    auto newRow = [&](int i) {
        auto row = std::make_unique<TRateRecord>();
        row->StartTime = dtAt(events, i).Czas();
        row->Day = static_cast<TDateTime>(dayNumber(row->StartTime));
        return row;
    };

    std::unique_ptr<TRateRecord> row = newRow(f);
    std::int32_t c = dtAt(events, f).CKR();
    bool abroad = c != kDtPoland;
    FRouteStart = dtAt(events, f).Czas();
    // The rows measure the events of the period only: the first row from the first event in it,
    // the last up to the last event not after its end.
    int s = f;
    bool closing = false;
    int b = FRates.Count() - 1;
    row->RouteStart = FRouteStart;

    for (int i = f; i <= l; ++i) {
        const TRekZdarzenie &ev = dtAt(events, i);
        const std::int32_t country = ev.CKR();
        if (country == c)
            continue;
        if (!abroad) {
            FRouteStart = ev.Czas();
            row->RouteStart = FRouteStart;
            abroad = true;
        } else if (country == kDtPoland) {
            closing = true;
            abroad = false;
        }
        row->EndTime = ev.Czas();
        row->CountryNo = c;
        // the event at i opens the next row: its activity is paid there
        CloseRow(std::move(row), events, s, i, false);
        if (closing) {
            FRoutes.Add(FRouteNo, driverId, -1);
            ++FRouteNo;
            RewriteRouteTexts(b + 1, ev.Czas());
            b = FRates.Count() - 1;
            closing = false;
        }
        row = newRow(i);
        row->RouteStart = FRouteStart;
        s = i;
        c = country;
    }
    FRoutes.Add(FRouteNo, driverId, -1);
    row->EndTime = dtAt(events, l).Czas();
    row->CountryNo = c;
    CloseRow(std::move(row), events, s, l, true);
    RewriteRouteTexts(b + 1, dtAt(events, l).Czas());
}

void TDriverJourneys::CloseRow(std::unique_ptr<TRateRecord> row, std::span<TRekZdarzenie> events,
                               int s, int e, bool countLastActivity)
{
    row->Distance = dtDistance(events, s, e);
    row->NightMinutes = dtNightMinutes(events, s, e);

    row->ActivityCount = 0;
    row->ActivityAmount = 0;
    const int lastActivity = countLastActivity ? e : e - 1;
    for (int k = s; k <= lastActivity; ++k) {
        const TRekZdarzenie &ev = dtAt(events, k);
        if (!ev.Flaga1(TRekZdarzenie::F1_Kodowane) || ev.KodZdarzenia() <= 0)
            continue;
        const double amount
                = FActivityAmount ? FActivityAmount(fromCp1250(ev.TekstZdarzenia())) : -1;
        if (amount <= 0)
            continue;
        ++row->ActivityCount;
        // a crew of two shares the activity
        row->ActivityAmount += ev.Id(1) >= 1 && ev.Id(2) >= 1 ? amount / 2 : amount;
    }

    row->RouteNo = FRouteNo;
    row->RouteText
            = QStringLiteral("Trasa ") + QString::fromLatin1(Robocze::DataCzasTekst(FRouteStart));
    row->CountryName = NazwyKrajow::Nazwa(row->CountryNo);
    row->DriverId = FDriverId;
    row->DriverKind = FDriverKind;
    row->DriverName = FDriverName;
    row->Duration = row->EndTime - row->StartTime;
    row->Abroad = row->CountryNo != kDtPoland ? 1 : 0;
    row->Vehicles = VehicleNames(events, s, e);
    row->Coeff = 0;
    row->FirstEvent = s;
    row->LastEvent = e;

    TRateRecord *r = row.get();
    FRates.AddRate(std::move(row));
    FTimes.Add(r);

    // Working and driving time, from the states marked once for the driver's list
    const TDateTime periodEnd = static_cast<TDateTime>(dayNumber(FEnd)) + (23 * 60 + 59) / 1440.0;
    const TWorkIntervals::WorkAndDrive wd = FWork.WorkAndDriveOfMarked(events, periodEnd, s, e);
    r->WorkMinutes = static_cast<std::int32_t>(wd.WorkMinutes);
    r->DriveMinutes = static_cast<std::int32_t>(wd.DriveMinutes);

    FRules.ValueNewRow(*r, events);
}

void TDriverJourneys::RewriteRouteTexts(int firstRow, TDateTime end)
{
    const int count = FRates.Count();
    if (firstRow < 0 || firstRow >= count)
        return;
    const TRateRecord *first = FRates.Rate(firstRow);
    const TDateTime start = first->CountryNo == kDtPoland ? first->EndTime : first->StartTime;
    const QString text
            = QStringLiteral("Trasa ") + QString::fromLatin1(Robocze::DataCzasTekstMin(start))
              + QStringLiteral(" - ") + QString::fromLatin1(Robocze::DataCzasTekstMin(end));
    for (int i = firstRow; i < count; ++i)
        FRates.Rate(i)->RouteText = text;
}

QString TDriverJourneys::VehicleNames(std::span<const TRekZdarzenie> events, int s, int e) const
{
    // Mobile activities are no vehicle: only the vehicles' own events name one.
    std::vector<std::int32_t> seen;
    QString names;
    for (int k = s; k <= e; ++k) {
        const std::int32_t sn = dtAt(events, k).SN();
        if (sn == kDtSeparator || sn == kMobileActivityEventSN)
            continue;
        if (std::find(seen.begin(), seen.end(), sn) != seen.end())
            continue;
        seen.push_back(sn);
        names += (FServices.VehicleNameOfSN ? FServices.VehicleNameOfSN(sn) : QString::number(sn))
                 + u' ';
    }
    return names;
}

void TDriverJourneys::BuildWeekendRecords(std::int32_t driverId,
                                          std::span<const TRekZdarzenie> events)
{
    const int n = static_cast<int>(events.size());
    int i = 0;
    while (i < n) {
        const TDateTime t = dtAt(events, i).Czas();
        if (!dtWeekend(t)) {
            ++i;
            continue;
        }
        const int a = i;
        const std::int64_t day = dayNumber(t);
        int k = a + 1;
        while (k < n && dtWeekend(dtAt(events, k).Czas())
               && dayNumber(dtAt(events, k).Czas()) == day)
            ++k;
        const int z = k < n ? k : n - 1;
        double driving = 0;
        for (int j = a; j < z; ++j)
            if (dtAt(events, j).Flaga1(TRekZdarzenie::F1_Jazda))
                driving += dtAt(events, j + 1).Czas() - dtAt(events, j).Czas();
        TWeekendRec rec;
        rec.DriverId = driverId;
        rec.Day = static_cast<TDateTime>(day);
        rec.DriveTime = driving;
        rec.Amount = FRules.WeekendAmount(driving);
        FRates.AddWeekend(rec);
        // the event that ended the run may open the next one (Saturday into Sunday)
        i = k;
    }
}

} // namespace velmo
