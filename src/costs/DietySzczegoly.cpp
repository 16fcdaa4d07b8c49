/*
 * Turns one driver's event list into valued rows, one per stay in a country. FillDetails drives
 * the path: it empties the row source, cuts and measures the stays, stores them, then values the
 * stored rows against the driver's per-diem records. The period has to be set first, since it
 * decides which events open and close rows. Cutting also marks the driver's states in the event
 * list, and the working-time measurement relies on those marks. A separate part works out which
 * vehicles and days must be downloaded before such a list can be gathered.
 */
#include "costs/DietySzczegoly.h"

#include "costs/Diety.h"
#include "costs/DietyReguly.h"
#include "costs/Milog.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "maps/NazwyKrajow.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace velmo {

namespace {

constexpr std::int32_t kDszSeparator = -1;
// The day fraction of 23:59, the end of the report's last day.
constexpr TDateTime kDszLastMinute = (23 * 60 + 59) / 1440.0;

const TRekZdarzenie &dszAt(std::span<const TRekZdarzenie> events, int i)
{
    return events[static_cast<std::size_t>(i)];
}

// Only A-Z and the nine listed Polish letters count, so a capital of another alphabet does not
// split a name.
bool dszCapital(QChar c)
{
    static const QString kPolishCapitals = QStringLiteral("ĄĆĘŁŃÓŚŹŻ");
    return (c >= u'A' && c <= u'Z') || kPolishCapitals.contains(c);
}

// Saturates instead of wrapping: a sum above the 32-bit range becomes the largest value, not a
// negative one.
std::int32_t dszClampInt32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// --- the driver's name ---------------------------------------------------------------------------

QString FormatDetailsDriverName(const QString &name)
{
    QString s = name.trimmed();
    // the names the vehicle bindings give end in " T"; a surname ending in T keeps its letters
    if (s.endsWith(QLatin1String(" T")))
        s = s.left(s.size() - 2).trimmed();
    // The search starts at the second character, as the first capital opens the name, and it ends
    // at the first blank or capital found. "JKowalski" therefore stays whole: K follows a capital,
    // and nothing after it is looked at.
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u' ')
            break;
        if (dszCapital(c)) {
            // only where a small letter ends the first part: a name in capitals is left whole
            if (s.at(i - 1).isLower())
                s.insert(i, u' ');
            break;
        }
    }
    return s;
}

// --- the download of one driver's details --------------------------------------------------------

TDriverDetailsDownload TDriverDetailsDownload::Of(const std::vector<std::int32_t> &vehicleSNs,
                                                  TDateTime startDate, TDateTime endDate)
{
    TDriverDetailsDownload d;
    std::vector<std::int32_t> seen;
    for (std::int32_t sn : vehicleSNs) {
        if (sn == 0 || std::find(seen.begin(), seen.end(), sn) != seen.end())
            continue;
        seen.push_back(sn);
        // The comma goes before every number but the first, so zeros and repeats that were skipped
        // leave no empty places in the list.
        if (!d.Vehicles.isEmpty())
            d.Vehicles += ',';
        d.Vehicles += QByteArray::number(sn);
    }
    d.FirstDay = static_cast<std::int32_t>(dayNumber(startDate));
    d.LastDay = static_cast<std::int32_t>(dayNumber(endDate));
    d.Start = static_cast<TDateTime>(d.FirstDay);
    d.End = static_cast<TDateTime>(d.LastDay) + kDszLastMinute;
    return d;
}

std::vector<std::int32_t> TDriverDetailsDownload::BoundVehicles(std::int32_t driverId)
{
    std::vector<std::int32_t> sns;
    if (!OCacheDanychB)
        return sns;
    // every binding, whatever its date: the events are filtered by date when they are gathered
    std::vector<TOCacheDanychB::TPozycjaKTCH> bindings;
    OCacheDanychB->PozycjeKTCH(driverId, bindings);
    // One entry per binding, so a vehicle bound twice appears twice here; Of drops the repeats and
    // the zeros.
    for (const TOCacheDanychB::TPozycjaKTCH &b : bindings)
        sns.push_back(OCacheDanychB->SNPojazdu(b.IdPojazdu));
    return sns;
}

void TDriverDetailsDownload::Queue(TOEventyToLocalCache *queue, std::function<void()> done) const
{
    // With nothing to download the callback still has to run, or the caller would wait for details
    // that never come. It runs inside this call, before Queue returns.
    if (!queue || Vehicles.isEmpty()) {
        if (done)
            done();
        return;
    }
    queue->DodajZadanie(Vehicles, FirstDay, LastDay, Start, End, 0, false, std::move(done),
                        Caption(), 1);
}

// --- rows ----------------------------------------------------------------------------------------

TDriverDetails::TDriverDetails(const TDietyOptions *options, const TPerDiemRules &rules,
                               const TRateDataSource &rates, TMilogManager *milog)
    : FOptions(options)
    , FRules(rules)
    , FRates(rates)
    , FMilog(milog)
{}

// Until this is called both limits are 0, and any event later than day 0 lies after the end, so no
// rows are built.
void TDriverDetails::SetPeriod(TDateTime start, TDateTime end)
{
    FStart = start;
    FEnd = end;
}

// Without options every box reads as unchecked, which switches off each allowance that depends on
// one.
bool TDriverDetails::Checked(const char *controlName) const
{
    return FOptions && FOptions->OptionChecked(QLatin1String(controlName));
}

double TDriverDetails::Number(const char *controlName) const
{
    return FOptions ? FOptions->OptionNumber(QLatin1String(controlName)) : 0;
}

void TDriverDetails::BuildDetailRows(std::int32_t driverId, const QString &name,
                                     std::span<TRekZdarzenie> events, std::vector<TDetailRec> &out)
{
    const int n = static_cast<int>(events.size());
    int f = 0;
    while (f < n && dszAt(events, f).Czas() < FStart)
        ++f;
    int l = n - 1;
    while (l >= f && dszAt(events, l).Czas() > FEnd)
        --l;
    // Covers an empty list and a period that falls between two events: with event 3 before the
    // start and event 4 after the end, f is 4 and l is 3. Returning here also keeps the reads of
    // event f below within the list.
    if (f >= n || l < f)
        return;
    // the driver's states, once for the whole list; every row's working time reads them
    TWorkIntervals::MarkDriverStates(events, driverId);

    // the first event of each stay: the period's first, then each change of country inside it
    std::vector<int> starts{f};
    std::int32_t country = dszAt(events, f).CKR();
    // Each event is compared with the country of the current stay, not with all earlier ones, so a
    // return opens a new row: countries A, A, B, A from index 0 give starts 0, 2 and 3.
    for (int i = f + 1; i <= l; ++i) {
        if (dszAt(events, i).CKR() != country) {
            starts.push_back(i);
            country = dszAt(events, i).CKR();
        }
    }

    const bool addGaps = Checked("AddDistLossChk");
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const bool last = k + 1 == starts.size();
        const int s = starts[k];
        // The range includes the next stay's first event, so the counter step across the change
        // belongs to the row being left. With counters 1000 and 5000 in one country, then 9000 and
        // 12000 in the next, the rows get 8000 and 3000 metres.
        const int e = last ? n - 1 : starts[k + 1];
        TDetailRec row;
        row.DriverId = driverId;
        row.DriverName = name;
        row.CountryNo = dszAt(events, s).CKR();
        row.CountryName = NazwyKrajow::Nazwa(row.CountryNo);
        // Entry and exit are copied from the events unrounded, just as the driver journeys copy
        // StartTime and EndTime. The valuation pairs rows by exact equality, so rounding either
        // side would lose the match.
        row.EntryTime = dszAt(events, s).Czas();
        row.ExitTime = dszAt(events, last ? l : e).Czas();
        row.StayMinutes = dszClampInt32(std::max<std::int64_t>(
                0, TPerDiemRules::WholeMinutes(row.EntryTime, row.ExitTime)));
        row.Distance = DetailDistance(events, s, e, addGaps);
        WorkAndDrive(events, s, e, row);
        out.push_back(std::move(row));
    }
}

std::int32_t TDriverDetails::DetailDistance(std::span<const TRekZdarzenie> events, int s, int e,
                                            bool addGaps)
{
    const int n = static_cast<int>(events.size());
    s = std::max(0, s);
    e = std::min(n - 1, e);
    std::int64_t metres = 0;
    // the last event of the running vehicle run; none before the range's first vehicle event and
    // after a separator or a mobile activity
    const TRekZdarzenie *prev = nullptr;
    for (int i = s; i <= e; ++i) {
        const TRekZdarzenie &ev = dszAt(events, i);
        const std::int32_t sn = ev.SN();
        if (sn < 0) {
            // A separator copies the vehicle's event where the driver's presence ends: the step
            // into it is the run's last. A mobile activity has no counter of a vehicle.
            if (sn == kDszSeparator && prev && !ev.Flaga1(TRekZdarzenie::F1_SkokLicznika))
                metres += std::int64_t(ev.Licznik2()) - std::int64_t(prev->Licznik2());
            prev = nullptr;
            continue;
        }
        // Counters of different vehicles are never subtracted: 100 and 600 in one vehicle, then
        // 2000 and 2500 in another, give 500 + 500 metres.
        if (prev && prev->SN() == sn && !ev.Flaga1(TRekZdarzenie::F1_SkokLicznika))
            metres += std::int64_t(ev.Licznik2()) - std::int64_t(prev->Licznik2());
        // the copies in the separators are not counted twice
        if (addGaps && ev.Flaga1(TRekZdarzenie::F1_Magnes))
            metres += ev.DystansNaMagnesie();
        prev = &ev;
    }
    // A counter that falls without the jump flag lowers the sum, so the total can be negative
    // before this limit.
    return dszClampInt32(std::max<std::int64_t>(0, metres));
}

void TDriverDetails::WorkAndDrive(std::span<const TRekZdarzenie> events, int s, int e,
                                  TDetailRec &row)
{
    // from the states marked once for the driver's list (BuildDetailRows)
    const TDateTime periodEnd = static_cast<TDateTime>(dayNumber(FEnd)) + kDszLastMinute;
    // periodEnd is 23:59 of the day FEnd falls on, whatever time FEnd carries: 45000.5 gives 45000
    // + 1439/1440.
    const TWorkIntervals::WorkAndDrive wd = FWork.WorkAndDriveOfMarked(events, periodEnd, s, e);
    row.WorkMinutes = dszClampInt32(wd.WorkMinutes);
    row.DriveMinutes = dszClampInt32(wd.DriveMinutes);
}

// --- amounts -------------------------------------------------------------------------------------

double TDriverDetails::PensionCharges(std::int32_t driverId) const
{
    // The result may be negative: with only a fixed charge of 500 switched on it is -500.
    double part = 0;
    if (Checked("PensionChk"))
        part += Number("PensionEdit");
    if (Checked("ConstChargeChk"))
        part -= Number("ConstChargeEdit");
    if (FCharges && Checked("ImportChargesChk"))
        part += FCharges->SumaMiesiaca(driverId, FStart);
    return part;
}

double TDriverDetails::DistanceSupplement(std::int64_t a, std::int64_t b, std::int32_t kind) const
{
    // The kind is used as an index into the tiers, so this check must come before the access.
    if (kind < 0 || kind > 2)
        return 0;
    const TPerDiemSupplementParams::Tier &t = FRules.SupplementParams().Tiers[kind];
    const std::int64_t threshold = t.Threshold;
    if (threshold < a)
        return t.High * static_cast<double>(b);
    if (a + b < threshold)
        return t.Low * static_cast<double>(b);
    // The stretch crosses the threshold: with a threshold of 1000, a = 800 and b = 500, 300 km are
    // paid at High and 200 km at Low. At a = 1000 the Low part is zero, so this formula also
    // serves the exact edge.
    return t.High * static_cast<double>(a + b - threshold)
           + t.Low * static_cast<double>(threshold - a);
}

void TDriverDetails::CalculateDetailAmounts(std::int32_t driverId,
                                            std::span<TDetailRec *const> rows) const
{
    std::vector<TRateRecord *> candidates;
    RatesOfDriver(FRates, driverId, candidates);

    const double part = PensionCharges(driverId);
    const bool timeBase = Checked("TimeBaseChk");
    const bool activities = Checked("ActivitiesChk");
    const bool nightRide = Checked("NightRideChk");
    const bool timeInPl = Checked("timeInPLChk");
    const bool nightInPl = Checked("NightInPLChk");
    const bool weekend = Checked("WeekendChk");
    const bool dist = Checked("DistChk");
    const bool extCosts = Checked("ExtCostsChk");
    const double weekendValue = FRules.SupplementParams().WeekendValue;

    std::int64_t running = 0; // metres of the rows matched so far
    for (TDetailRec *row : rows) {
        if (!row)
            continue;
        row->PensionCharges = part;
        row->TimeRate = 0;
        row->NightRate = 0;
        row->AllowanceTotal = 0;

        const auto match
                = std::find_if(candidates.begin(), candidates.end(), [row](const TRateRecord *r) {
                      return r->CountryNo == row->CountryNo && r->StartTime == row->EntryTime
                             && r->EndTime == row->ExitTime;
                  });
        if (match != candidates.end()) {
            const TRateRecord &m = **match;
            // Only the pointer leaves the local list, so m stays valid and the rate source is
            // unchanged. Removing it stops a second row with the same country and times from
            // taking the same record.
            candidates.erase(match);
            row->TimeRate = m.TimeRate;
            row->NightRate = m.NightRate;
            double total = 0;
            if (timeBase)
                total += m.TimeRate;
            if (activities)
                total += m.ActivityAmount;
            if (nightRide)
                total += m.NightRideBonus;
            if (timeInPl) {
                total += m.PlRate;
                // The domestic lodging counts only together with the domestic per diem; its own
                // option has no effect while timeInPLChk is off.
                if (nightInPl)
                    total += m.PlNight;
            }
            // The weekend amount is flat: WeekendShare only decides whether it is paid, not how
            // much.
            if (weekend && m.WeekendFlag && m.WeekendShare >= TPerDiemRules::kThirdCoeff)
                total += weekendValue;
            if (dist)
                total += DistanceSupplement(running / 1000, m.Distance / 1000, m.DriverKind);
            // Added after the supplement, so a row starts from the kilometres before it. Metres
            // are summed before the division: two rows of 1500 m put the next one at 3 km. The
            // distance is the rate record's, not the one measured for the details row.
            running += m.Distance;
            row->AllowanceTotal = total;
        }

        row->ExtraAmount = 0;
        row->ExtraText.clear();
        row->ExtCosts = FMilog && extCosts ? FMilog->CalculateDetail(*row) : 0;
        // PensionCharges stays out of the total, because the same driver-wide part stands in every
        // row and would be added once per row.
        row->RowTotal = row->AllowanceTotal + row->NightRate + row->ExtCosts;
    }
}

void TDriverDetails::CalculateDetailAmounts(std::int32_t driverId, TDetailsDataSource &rows) const
{
    std::vector<TDetailRec *> list;
    list.reserve(static_cast<std::size_t>(rows.Count()));
    // The source's order is kept, since the distance supplement depends on which rows come before.
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back(rows.Detail(i));
    CalculateDetailAmounts(driverId, list);
}

void TDriverDetails::FillDetails(std::int32_t driverId, const QString &name,
                                 std::span<TRekZdarzenie> events, TDetailsDataSource &rows)
{
    rows.Clear();
    std::vector<TDetailRec> stays;
    BuildDetailRows(driverId, name, events, stays);
    for (const TDetailRec &stay : stays)
        rows.Add(stay);
    // Valuing follows the adding because the amounts are written through the source's own records;
    // the local stays remain unvalued.
    CalculateDetailAmounts(driverId, rows);
}

} // namespace velmo
