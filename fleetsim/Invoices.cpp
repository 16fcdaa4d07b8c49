#include "fleetsim/Invoices.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace fleetsim {

namespace {

std::string field(const char *tag, const std::string &value)
{
    return std::string("\t<") + tag + ">" + value + "</" + tag + ">";
}

StoredRecord invoiceOf(const VehicleSpec &v, const RefuelTruth &r)
{
    StoredRecord rec;
    rec.sn = v.sn;
    rec.data = r.time;
    rec.name = std::to_string(v.sn) + ";" + tableDate(r.time);
    const auto tenths = [](double litres) {
        return std::to_string(std::llround(litres * 10));
    };
    const double litres = invoicedLitres(r);
    const auto hundredths = static_cast<std::int64_t>(std::llround(litres * 100));
    rec.lines = {
            field("SN", std::to_string(v.sn)),
            field("DATA", tableDate(r.time)),
            field("NAZWA", rec.name),
            field("D_ZD", tableDate(r.time)),
            field("I_L", std::to_string(hundredths / 100)),
            field("I_LS", std::to_string(hundredths % 100)),
            field("I_LKM", std::to_string(r.odometerM / 1000)),
            field("I_LPL", tenths(r.counterL)),
            field("I_PPL", tenths(r.levelAfterL)),
            field("S_ADR", ""),
            field("S_INF", ""),
            // 6.49 PLN a litre
            field("I_KST", std::to_string(std::llround(litres * 649))),
            field("S_WAL", "PLN"),
            field("S_PAL", "ON"),
            field("I_TKP", "1"), // to a full tank
    };
    return rec;
}

} // namespace

double invoicedLitres(const RefuelTruth &r)
{
    return dayNumber(r.time) % 2 == 0 ? r.litres + kInvoiceExtraLitres : r.litres;
}

std::vector<StoredRecord> refuelInvoices(const FleetModel &fleet, const std::vector<int> &vehicles,
                                         double from, double to, double now)
{
    std::vector<StoredRecord> out;
    const double last = std::min(to, now);
    if (last < from)
        return out;
    const int d0 = std::max(dayNumber(from), FleetModel::kStartDay);
    const int d1 = dayNumber(last);
    for (int vi : vehicles) {
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
        if (!v.fuelCounter)
            continue;
        for (int d = d0; d <= d1; ++d)
            for (const RefuelTruth &r : fleet.truth(vi, d).refuels)
                if (r.time >= from && r.time <= last)
                    out.push_back(invoiceOf(v, r));
    }
    return out;
}

bool addRefuelInvoices(AccountTables &t, std::vector<StoredRecord> invoices, double now)
{
    auto &records = t.kinds[kInvoiceKind];
    std::set<std::string> held;
    for (const auto &[id, r] : records)
        held.insert(r.name);
    bool added = false;
    double stamp = 0;
    for (StoredRecord &r : invoices) {
        if (!held.insert(r.name).second)
            continue;
        if (!added)
            stamp = TableStore::bump(t, kInvoiceKind, now);
        added = true;
        r.xid = t.nextId++;
        r.xdata = stamp;
        records[r.xid] = std::move(r);
    }
    return added;
}

} // namespace fleetsim
