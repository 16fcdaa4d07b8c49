#pragma once
// The fuel invoices of the simulated refuels: one per refuel of a vehicle with a fuel-use
// counter, holding the counter at the refuel (I_LPL) and the level after it (I_PPL) in tenths of
// a litre, so that the client's estimate of the tank from the counter equals the simulated tank.

#include "fleetsim/Tables.h"

#include <vector>

namespace fleetsim {

class FleetModel;

// The table kind of the fuel invoices.
inline constexpr std::int32_t kInvoiceKind = 1;

struct RefuelTruth;

// What the invoice of a refuel bills: the refuelled litres, except for the refuels on even day
// numbers, whose invoices bill kInvoiceExtraLitres more (above the client's default tolerance of
// 10 L), so that the trips report has differences to show.
inline constexpr double kInvoiceExtraLitres = 14;
double invoicedLitres(const RefuelTruth &r);

// The invoices of the refuels at from <= time <= min(to, now) of the given vehicles (indexes),
// in vehicle and time order; xid and xdata are left 0.
std::vector<StoredRecord> refuelInvoices(const FleetModel &fleet, const std::vector<int> &vehicles,
                                         double from, double to, double now);

// Adds the invoices that the account's table does not hold yet (by name: the serial number and
// the refuel time), each with a new identifier and one new stamp of the kind (moved to `now`).
// True when it added any.
bool addRefuelInvoices(AccountTables &t, std::vector<StoredRecord> invoices, double now);

} // namespace fleetsim
