/*
 * Bills the simulated refuels and keeps the bills in an account's invoice table. simulatedInvoices
 * turns the refuels of FleetModel::truth into InvoiceTruth values, some deliberately off in time
 * or litres, and adds canister purchases; refuelInvoices turns these into StoredRecord field lines
 * and appends the dispenser deliveries. addRefuelInvoices then stores the records whose names are
 * new, giving them ids and a change stamp, and fillExportedInvoices later writes counter and level
 * readings into chosen stored records. The draws depend on the fleet seed, serial number and
 * refuel time, so asking again for a period yields the same invoices and the name check can drop
 * them.
 */
#include "fleetsim/Invoices.h"

#include "fleetsim/Countries.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace fleetsim {

namespace {

// Salts of the invoices' draws, apart from the simulation's own.
constexpr std::uint64_t kSaltEarly = 0x1A7E, kSaltCanister = 0xCA15;
// About one refuel in twelve is billed early, one in fourteen has a canister invoice after it.
constexpr double kEarlyShare = 1.0 / 12, kCanisterShare = 1.0 / 14;
// A canister invoice needs this much time free of refuels around it, so that no report pairs it.
constexpr double kCanisterClearDays = 6.0 / 24;

// A repeatable draw from 0 up to but not including 1: the top 53 bits of the hash divided by 2^53,
// which a double holds exactly. The time enters as whole seconds, so tiny floating-point
// differences do not change the outcome.
double drawOf(const FleetModel &fleet, std::int32_t sn, double time, std::uint64_t salt)
{
    const std::uint64_t h
            = simulationHash(fleet.seed(), static_cast<std::uint64_t>(sn),
                             static_cast<std::uint64_t>(std::llround(time * 86400.0)), salt);
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

// A moment of a day as the day plus whole seconds, the way every event time is composed.
double atSecondOfDay(int day, std::int64_t second)
{
    return day + static_cast<double>(second) * kSecond;
}

// Undoes atSecondOfDay; rounding matters because a second is not an exact fraction of a day in
// binary.
std::int64_t secondOfDay(double time)
{
    return std::llround((time - dayNumber(time)) * 86400.0);
}

// Rounds instead of truncating: 0.29 * 100 is slightly below 29 in a double and would otherwise
// become 28.
std::int64_t hundredthsOf(double litres)
{
    return std::llround(litres * 100);
}

// The cost in hundredths of the billed litres (whole hundredths) at a price a litre.
std::int64_t costOf(double litres, std::int64_t price)
{
    // For example, 50.5 litres at a price of 650 give 5050 * 650 / 100 = 32825. The product is
    // formed in integers, so rounding happens once, at the end.
    return std::llround(static_cast<double>(hundredthsOf(litres) * price) / 100.0);
}

std::string field(const char *tag, const std::string &value)
{
    return std::string("\t<") + tag + ">" + value + "</" + tag + ">";
}

// Whether the vehicle stood abroad at the refuel: the country its event there names. Only a day
// with a tour abroad can have one, so only those days are generated.
bool refuelAbroad(const FleetModel &fleet, int vi, int day, const DayTruth &plan,
                  const RefuelTruth &r)
{
    if (plan.abroadTown.empty() && !plan.weekendTour)
        return false;
    for (const EventRecord &e : fleet.day(vi, day)->events)
        if ((e.Flagi1 & flag1::Refuel) && std::fabs(e.Czas - r.time) < kSecond / 2)
            return e.CKR != 0 && e.CKR != kPolandCountry;
    // A refuel with no matching event counts as one in Poland, as does an event with country 0.
    return false;
}

InvoiceTruth invoiceOfRefuel(const FleetModel &fleet, const VehicleSpec &v, const RefuelTruth &r,
                             bool abroad)
{
    InvoiceTruth inv;
    inv.vehicleIndex = v.index;
    inv.sn = v.sn;
    inv.time = r.time;
    const std::int64_t sec = secondOfDay(r.time);
    // The margin keeps the earlier time on the same day, at least a minute past midnight. If
    // kInvoiceEarlyMinutes were 90, a refuel at 01:31:00 would be the first that could move, to
    // 00:01:00.
    if (sec >= kInvoiceEarlyMinutes * 60 + 60
        && drawOf(fleet, v.sn, r.time, kSaltEarly) < kEarlyShare) {
        inv.time = atSecondOfDay(dayNumber(r.time), sec - kInvoiceEarlyMinutes * 60);
        inv.timeDiffers = true;
    }
    inv.litres = invoicedLitres(r);
    // Compared in hundredths because that is the precision recordOf writes; a smaller difference
    // would not show on the invoice.
    inv.litresDiffer = hundredthsOf(inv.litres) != hundredthsOf(r.litres);
    inv.full = r.full;
    inv.abroad = abroad;
    inv.currency = abroad ? "EUR" : "PLN";
    inv.costHundredths = costOf(inv.litres, abroad ? kPriceEur : kPricePln);
    // Integer division drops the metres: 123999 m is billed as 123 km.
    inv.odometerKm = r.odometerM / 1000;
    // Other vehicles keep the defaults of these two fields; fillExportedInvoices skips such
    // vehicles too.
    if (v.fuelCounter) {
        inv.counterTenths = std::llround(r.counterL * 10);
        inv.levelTenths = std::llround(r.levelAfterL * 10);
    }
    inv.refuel = r;
    return inv;
}

// Leaves xid and xdata alone, since addRefuelInvoices assigns them on storing. I_L and I_LS are
// whole litres and a plain count of hundredths without padding: 45.07 litres become 45 and 7.
StoredRecord recordOf(const InvoiceTruth &inv)
{
    StoredRecord rec;
    rec.sn = inv.sn;
    rec.data = inv.time;
    rec.name = invoiceName(inv.sn, inv.time);
    const std::int64_t hundredths = hundredthsOf(inv.litres);
    rec.lines = {
            field("SN", std::to_string(inv.sn)),
            field("DATA", tableDate(inv.time)),
            field("NAZWA", rec.name),
            field("D_ZD", tableDate(inv.time)),
            field("I_L", std::to_string(hundredths / 100)),
            field("I_LS", std::to_string(hundredths % 100)),
            field("I_LKM", std::to_string(inv.odometerKm)),
            field("I_LPL", std::to_string(inv.counterTenths)),
            field("I_PPL", std::to_string(inv.levelTenths)),
            field("S_ADR", ""),
            field("S_INF", ""),
            field("I_KST", std::to_string(inv.costHundredths)),
            field("S_WAL", inv.currency),
            field("S_PAL", "ON"),
            field("I_TKP", inv.full ? "1" : "0"),
    };
    return rec;
}

// Replaces (or adds) the field line of `tag`; true when its value changed.
bool setField(StoredRecord &r, const char *tag, const std::string &value)
{
    for (std::string &l : r.lines) {
        std::string t;
        std::string_view v;
        if (!fieldOf(l, t, v) || t != tag)
            continue;
        if (v == value)
            return false;
        // Keeps whatever stood before the tag, so a rewritten line has the same indentation.
        const std::string indent = l.substr(0, l.find('<'));
        l = indent + "<" + tag + ">" + value + "</" + tag + ">";
        return true;
    }
    r.lines.push_back(field(tag, value));
    return true;
}

} // namespace

// Refuels on even day numbers are billed with the extra litres, those on odd days exactly. The
// choice needs no draw, so it can be worked out from the refuel's time alone.
double invoicedLitres(const RefuelTruth &r)
{
    return dayNumber(r.time) % 2 == 0 ? r.litres + kInvoiceExtraLitres : r.litres;
}

// Serves as the identity of an invoice: addRefuelInvoices treats two records with equal names as
// the same one.
std::string invoiceName(std::int32_t sn, double time)
{
    return std::to_string(sn) + ";" + tableDate(time);
}

// Results come vehicle by vehicle in the order given, sorted by time within each vehicle but not
// across them. Both ends of the window are included, and nothing later than `now` appears.
std::vector<InvoiceTruth> simulatedInvoices(const FleetModel &fleet,
                                            const std::vector<int> &vehicles, double from,
                                            double to, double now)
{
    std::vector<InvoiceTruth> out;
    const double last = std::min(to, now);
    if (last < from)
        return out;
    // an early invoice or a canister one lies within a day of its refuel
    const int d0 = std::max(dayNumber(from) - 1, FleetModel::kStartDay);
    const int d1 = dayNumber(last) + 1;
    for (int vi : vehicles) {
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
        std::vector<InvoiceTruth> mine;
        std::vector<double> refuelTimes;
        std::vector<std::pair<int, RefuelTruth>> refuels;
        // Reads one day more on each side than is billed: a refuel on day d1 can bring a canister
        // invoice on d1 + 1, and the check for nearby refuels needs that day's times.
        for (int d = std::max(d0 - 1, FleetModel::kStartDay); d <= d1 + 1; ++d) {
            const DayTruth t = fleet.truth(vi, d);
            for (const RefuelTruth &r : t.refuels) {
                // Kept even when the refuel is still ahead of `now`, so that a canister invoice
                // does not vanish once the clock reaches a refuel near it.
                refuelTimes.push_back(r.time);
                // An early invoice therefore shows up only after its refuel has happened, though
                // it bears an earlier time.
                if (d >= d0 && d <= d1 && r.time <= now)
                    refuels.emplace_back(d, r);
            }
        }
        for (const auto &[d, r] : refuels) {
            const DayTruth t = fleet.truth(vi, d);
            mine.push_back(invoiceOfRefuel(fleet, v, r, refuelAbroad(fleet, vi, d, t, r)));
            if (drawOf(fleet, v.sn, r.time, kSaltCanister) >= kCanisterShare)
                continue;
            // fuel into a canister the next morning, with no refuel near it
            InvoiceTruth c;
            c.vehicleIndex = vi;
            c.sn = v.sn;
            c.time = atSecondOfDay(d + 1, (kCanisterHour * 60 + kCanisterMinute) * 60);
            const bool clear = std::none_of(refuelTimes.begin(), refuelTimes.end(), [&](double x) {
                return std::fabs(x - c.time) < kCanisterClearDays;
            });
            if (!clear || c.time > now)
                continue;
            c.litres = kCanisterLitres;
            c.full = false;
            c.currency = "PLN";
            c.costHundredths = costOf(c.litres, kPricePln);
            // The reading at the end of the refuel's day stands in for the next morning's.
            c.odometerKm = fleet.truth(vi, d).odometerEndM / 1000;
            // No refuel stands behind these litres, so they count as differing.
            c.litresDiffer = true;
            mine.push_back(std::move(c));
        }
        // Needed because early and canister invoices can fall out of the order in which the
        // refuels were walked.
        std::stable_sort(
                mine.begin(), mine.end(),
                [](const InvoiceTruth &a, const InvoiceTruth &b) { return a.time < b.time; });
        // Filters by the invoice's own time, not the refuel's, as the two can lie on different
        // sides of the window's edge.
        for (InvoiceTruth &inv : mine)
            if (inv.time >= from && inv.time <= last)
                out.push_back(std::move(inv));
    }
    return out;
}

std::vector<StoredRecord> refuelInvoices(const FleetModel &fleet, const std::vector<int> &vehicles,
                                         double from, double to, double now)
{
    std::vector<StoredRecord> out;
    for (const InvoiceTruth &inv : simulatedInvoices(fleet, vehicles, from, to, now))
        out.push_back(recordOf(inv));
    // and the deliveries into the fuel dispensers' tanks (Dispensers.h)
    for (StoredRecord &r : dispenserInvoices(fleet, vehicles, from, to, now))
        out.push_back(std::move(r));
    return out;
}

// Can be called repeatedly with overlapping periods: known names are skipped, and if nothing is
// new the table's stamp stays untouched and the result is false.
bool addRefuelInvoices(AccountTables &t, std::vector<StoredRecord> invoices, double now)
{
    auto &records = t.kinds[kInvoiceKind];
    std::set<std::string> held;
    for (const auto &[id, r] : records)
        held.insert(r.name);
    bool added = false;
    double stamp = 0;
    for (StoredRecord &r : invoices) {
        // Inserting while testing also catches a name that occurs twice within the batch.
        if (!held.insert(r.name).second)
            continue;
        // Bumped once, at the first new record, so that all the records of one call share a stamp.
        if (!added)
            stamp = TableStore::bump(t, kInvoiceKind, now);
        added = true;
        r.xid = t.nextId++;
        r.xdata = stamp;
        // std::move is only a cast here, so the key is read before the assignment empties the
        // record.
        records[r.xid] = std::move(r);
    }
    return added;
}

// Looks for the refuel nearest to each chosen record and copies its counter and level, in tenths,
// into the record. Unknown ids, vehicles outside the list and vehicles without a fuel counter are
// passed over.
bool fillExportedInvoices(AccountTables &t, const FleetModel &fleet,
                          const std::vector<int> &vehicles, const std::set<std::int32_t> &xids,
                          double now)
{
    auto k = t.kinds.find(kInvoiceKind);
    if (k == t.kinds.end())
        return false;
    std::vector<StoredRecord *> changed;
    for (std::int32_t xid : xids) {
        auto it = k->second.find(xid);
        if (it == k->second.end())
            continue;
        StoredRecord &r = it->second;
        const VehicleSpec *v = fleet.bySn(r.sn);
        if (!v || !v->fuelCounter
            || std::find(vehicles.begin(), vehicles.end(), v->index) == vehicles.end())
            continue;
        const RefuelTruth *best = nullptr;
        std::vector<RefuelTruth> near;
        for (int d = std::max(dayNumber(r.data) - 1, FleetModel::kStartDay);
             d <= dayNumber(r.data) + 1; ++d)
            for (const RefuelTruth &rf : fleet.truth(v->index, d).refuels)
                if (rf.time <= now)
                    near.push_back(rf);
        // Runs after `near` is complete, because `best` points into it and a later push_back could
        // move the elements. A refuel up to one day away qualifies: for a record at 100.5, refuels
        // at 100.2 and 101.4 are 0.3 and 0.9 away, and the first wins. On a tie the earlier one
        // found stays.
        for (const RefuelTruth &rf : near)
            if (std::fabs(rf.time - r.data) <= 1.0
                && (!best || std::fabs(rf.time - r.data) < std::fabs(best->time - r.data)))
                best = &rf;
        if (!best)
            continue;
        // Both calls are made before the test; joined by || directly, a changed counter would keep
        // the level from being written.
        const bool a = setField(r, "I_LPL", std::to_string(std::llround(best->counterL * 10)));
        const bool b = setField(r, "I_PPL", std::to_string(std::llround(best->levelAfterL * 10)));
        if (a || b)
            changed.push_back(&r);
    }
    if (changed.empty())
        return false;
    // Reached only when a value really changed, so a second identical call leaves the stamps as
    // they are.
    const double stamp = TableStore::bump(t, kInvoiceKind, now);
    for (StoredRecord *r : changed)
        r->xdata = stamp;
    return true;
}

} // namespace fleetsim
