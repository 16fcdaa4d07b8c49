#pragma once
// The fuel invoices of the simulated refuels, as a fleet's office enters them from its fuel
// cards: one per refuel of every vehicle, with a few that differ from the refuel the device
// detected (more litres, an earlier time, no refuel at all). The invoices of a vehicle with a
// fuel-use counter hold the counter at the refuel (I_LPL) and the level after it (I_PPL) in tenths
// of a litre, so that the client's estimate of the tank from the counter equals the simulated
// tank; the server fills those two into the invoices a client exports as well.

#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fleetsim {

// The table kind of the fuel invoices.
inline constexpr std::int32_t kInvoiceKind = 1;

// What the invoice of a refuel bills: the refuelled litres, except for the refuels on even day
// numbers, whose invoices bill kInvoiceExtraLitres more (above the client's default tolerance of
// 10 L), so that the trips report has differences to show.
inline constexpr double kInvoiceExtraLitres = 14;
double invoicedLitres(const RefuelTruth &r);

// The prices, per litre in hundredths: at home in PLN, abroad in EUR.
inline constexpr std::int64_t kPricePln = 649, kPriceEur = 159;
// An invoice whose card clock differs from the device's is dated this much before the refuel
// (within the reports' pairing tolerance of an hour).
inline constexpr int kInvoiceEarlyMinutes = 40;
// An invoice without a detected refuel (fuel bought into a canister) bills this, on the morning
// after the refuel it follows, at kCanisterHour:kCanisterMinute.
inline constexpr double kCanisterLitres = 20;
inline constexpr int kCanisterHour = 6, kCanisterMinute = 15;

// One simulated invoice, the ground truth of the record the server stores.
struct InvoiceTruth
{
    int vehicleIndex = 0;
    std::int32_t sn = 0;
    double time = 0;   // DATA (and D_ZD)
    double litres = 0; // billed
    bool full = true;  // I_TKP 1: to a full tank; 0 a top-up
    bool abroad = false;
    std::string currency; // "PLN" or "EUR"
    std::int64_t costHundredths = 0;
    std::int64_t odometerKm = 0;
    // I_LPL / I_PPL in tenths of a litre, 0 without a counter (or without a refuel)
    std::int64_t counterTenths = 0, levelTenths = 0;
    // the refuel billed; none for an invoice without a detected refuel
    std::optional<RefuelTruth> refuel;
    bool litresDiffer = false, timeDiffers = false;
};

// The record name of an invoice: "SN;yyyy-mm-dd hh:mm:ss".
std::string invoiceName(std::int32_t sn, double time);

// The invoices dated from <= time <= min(to, now) of the given vehicles (indexes), of refuels not
// after `now`, in vehicle and time order.
std::vector<InvoiceTruth> simulatedInvoices(const FleetModel &fleet,
                                            const std::vector<int> &vehicles, double from,
                                            double to, double now);

// The same as the records the server stores; xid and xdata are left 0.
std::vector<StoredRecord> refuelInvoices(const FleetModel &fleet, const std::vector<int> &vehicles,
                                         double from, double to, double now);

// Adds the invoices that the account's table does not hold yet (by name: the serial number and
// the refuel time), each with a new identifier and one new stamp of the kind (moved to `now`).
// True when it added any.
bool addRefuelInvoices(AccountTables &t, std::vector<StoredRecord> invoices, double now);

// The server's part in the invoices a client exported (ids `xids` of kind 1): each one of a
// vehicle (of `vehicles`) with a fuel-use counter gets I_LPL / I_PPL of that vehicle's refuel
// nearest in time (within a day, not after `now`); the changed ones get a new stamp of the kind,
// later than the export's, so that the client's next pull brings them. True when any changed.
bool fillExportedInvoices(AccountTables &t, const FleetModel &fleet,
                          const std::vector<int> &vehicles, const std::set<std::int32_t> &xids,
                          double now);

} // namespace fleetsim
