#pragma once
// The fleet's own fuel dispensers (a tank with a pump in a yard, switch Options::dispensers): one
// or two, each registered like a vehicle (TP1 15, its capacity in KSY31's low word), after the
// fleet's vehicles and the farm machines. The fleet's vehicles take fuel there in the mornings
// and afternoons: the driver holds his key at the dispenser for the whole fueling, some present
// the vehicle's key beside it, the others key in the vehicle ("Pojazd" or "nr_rejestracyjny")
// and mostly the odometer ("STAN LICZNIKA" "[km]"). The pump counter (LP, tenths of a litre)
// runs on from the fleet's start day; deliveries fill the tank up (I_TKP 1) or, after it ran dry,
// fill it from empty (I_TKP 2), each billed by an invoice of the dispenser's SN. Everything is a
// pure function of (seed, dispenser, day); the ground truth (DispenserTruth) tells each fueling's
// driver, vehicle, litres, odometer and time, the deliveries and the tank level over time.

#include "fleetsim/Simulation.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fleetsim {

class CommandTable;
struct StoredRecord;

// The dispensers' vehicle ids and serial numbers (apart from the fleet's and the farms').
inline constexpr std::int32_t kDispenserFirstId = 16001;
inline constexpr std::int32_t kDispenserFirstSn = 196001;
// TP1 of a dispenser in the vehicle list.
inline constexpr std::int32_t kDispenserTp1 = 15;
// A fleet of at least this many vehicles has two dispensers, a smaller one one.
inline constexpr int kTwoDispensersFrom = 12;
// The capacities of the first and the second dispenser, litres.
inline constexpr std::int32_t kDispenserCapacityL[2] = {10000, 5000};
// The codes of the keypad items (coded events, Flagi1 bit 26) and their names, the display groups
// of the vehicle list (KTM) the client names the items by.
inline constexpr std::int32_t kKeypadVehicleCode = 110;
inline constexpr std::int32_t kKeypadPlateCode = 111;
inline constexpr std::int32_t kKeypadOdometerCode = 112;
inline constexpr char kKeypadVehicleName[] = "Pojazd";
inline constexpr char kKeypadPlateName[] = "nr_rejestracyjny";
inline constexpr char kKeypadOdometerName[] = "STAN LICZNIKA";
// The vehicle keys (I_IT of the vehicle descriptions, kind 14): every third fleet vehicle
// (index % 3 == 0) has kVehicleKeyBase + its index; the others none.
inline constexpr std::int32_t kVehicleKeyBase = 880000;
std::int32_t vehicleKeyOf(const VehicleSpec &v);
// The price of the delivered fuel, hundredths of a złoty per litre.
inline constexpr std::int64_t kDeliveryPricePln = 559;
// A delivery comes at this hour of the day after the morning's fuelings once the tank fell below
// kDeliveryBelowShare of its capacity at the day's start.
inline constexpr int kDeliveryHour = 10;
inline constexpr double kDeliveryBelowShare = 0.2;
// A delivery into an empty tank brings this share of the capacity.
inline constexpr double kFromEmptyShare = 0.8;

// How the fuelled vehicle is told at the dispenser.
enum class KeypadVehicle
{
    Name,         // "Pojazd": the vehicle's name as typed
    Plate,        // "nr_rejestracyjny": its registration
    NameAndPlate, // "Pojazd", then "nr_rejestracyjny" (the later item counts)
    Key,          // the vehicle's key beside the driver's, nothing keyed in
};

struct DispenserFuelingTruth
{
    int dispenser = 0;    // the dispenser's vehicle index
    int vehicleIndex = 0; // the fuelled vehicle
    std::int32_t driverKey = 0;
    std::int32_t vehicleKey = 0; // presented beside the driver's key (KeypadVehicle::Key), else 0
    KeypadVehicle how = KeypadVehicle::Name;
    // The text of the item that names the vehicle as keyed in (UTF-8, as typed; the client
    // upper-cases it), empty for KeypadVehicle::Key.
    std::string keyedVehicle;
    double start = 0; // the event the driver's key appears at
    double end = 0;   // the event that closes it: the key gone, or the next driver's key
    // The next fueling starts at this one's end: its driver's key closes this one.
    bool closedByNext = false;
    std::int32_t tenths = 0; // litres pumped, tenths
    std::int32_t counterStart = 0, counterEnd = 0; // LP at start and end
    // The pump counter started again from 0 as the pump started (the dispenser's one restart):
    // counterEnd is the amount, lower than counterStart.
    bool counterReset = false;
    std::int64_t odometerKm = 0; // the vehicle's odometer at the start (the simulation's)
    bool odometerKeyed = false;  // "STAN LICZNIKA" "[km]" keyed in
    std::int32_t levelAfter = 0; // the tank after it, tenths
};

struct DispenserDeliveryTruth
{
    int dispenser = 0;
    double time = 0;
    std::int32_t tenths = 0;
    bool full = true; // I_TKP 1 (up to the capacity); else 2 (into an empty tank)
    std::int32_t levelAfter = 0;
    std::int64_t costHundredths = 0; // PLN at kDeliveryPricePln
};

// One moment of the tank: the level (tenths) from `time` on.
struct TankLevel
{
    double time = 0;
    std::int32_t tenths = 0;
};

struct DispenserTruth
{
    std::vector<DispenserFuelingTruth> fuelings;   // in time order
    std::vector<DispenserDeliveryTruth> deliveries; // in time order
    std::vector<TankLevel> levels; // the level before the period, then after each change
};

class DispenserModel
{
public:
    // The dispensers take the vehicle indexes from `firstIndex` on; `fleet` are the fleet's own
    // vehicles (not the farm machines), which fuel there.
    DispenserModel(std::uint32_t seed, const std::vector<VehicleSpec> &fleet, int firstIndex);
    ~DispenserModel();
    DispenserModel(const DispenserModel &) = delete;
    DispenserModel &operator=(const DispenserModel &) = delete;

    const std::vector<VehicleSpec> &dispensers() const { return m_dispensers; }
    std::int32_t capacityL(int dispenser) const; // by the dispenser's number (0, 1)
    // The day of the pump counter's one restart (in February 2026 or so): at the first fueling
    // on or after it the counter starts again from 0.
    int counterResetDay(int dispenser) const;

    // The fuelings and deliveries of the days first..last of dispenser k (its number), with the
    // tank levels; the odometers from the fleet's own days.
    DispenserTruth truth(const FleetModel &fleet, int k, int firstDay, int lastDay) const;
    // The tank level (tenths) at a moment.
    std::int32_t levelAt(int k, double when) const;
    // The dispenser's whole day: its events, the truth of a day without drives.
    std::shared_ptr<VehicleDay> generate(const FleetModel &fleet, int k, int day) const;

    struct DayState; // internal
    struct Planned;  // internal

private:
    // The plan of a day (fuelings without odometers, deliveries) from the state at its start.
    void planDay(int k, int day, const DayState &start, std::vector<Planned> &fuelings,
                 std::vector<DispenserDeliveryTruth> &deliveries, DayState &end) const;
    DayState stateAt(int k, int day) const; // at the day's start

    std::uint32_t m_seed;
    std::vector<VehicleSpec> m_fleet; // the fleet's own vehicles (specs copied)
    std::vector<VehicleSpec> m_dispensers;
    mutable std::mutex m_mutex;
    mutable std::vector<std::vector<DayState>> m_states; // per dispenser, from the start day
};

// The odometer of a fleet vehicle at a moment in km, as its events tell it (the last event at or
// before it that day, else the day's start).
std::int64_t vehicleOdometerKmAt(const FleetModel &fleet, int vehicleIndex, double when);

// The delivery invoices of the dispensers among `vehicles` (indexes), dated from..min(to, now), as
// the records the server stores (xid and xdata 0).
std::vector<StoredRecord> dispenserInvoices(const FleetModel &fleet,
                                            const std::vector<int> &vehicles, double from,
                                            double to, double now);

// DystrybGetTank, GetKilometry2, PobierzAktPaliwoDystrybutora.
void registerDispenserCommands(CommandTable &table);

} // namespace fleetsim
