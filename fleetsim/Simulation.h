#pragma once
// The simulated demo fleet. Everything is a pure function of (seed, vehicle, day): the same seed
// and day always give the same events, whenever and in whatever order they are asked for.
// Counters (odometer, fuel) run continuously from the fleet's start day, so any span of days adds
// up. The ground truth of each vehicle-day (drives, stops, distances, driving time) is exposed so
// that tests can derive the rows a report must show without trusting the client.

#include "fleetsim/CodeReadings.h"
#include "fleetsim/EventRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fleetsim {

// Farm: a farm machine of the simulated farms (Farm.h), only with the farm switch on. Dispenser:
// the fleet's own fuel dispenser (Dispensers.h), only with the dispensers switch on.
enum class VehicleKind { Truck, Van, Car, Farm, Dispenser };

// How a driver drives: how hard he accelerates and brakes, how often he floors the throttle,
// speeds and revs high, how much he uses the cruise control. Drawn for each driver from the seed
// (FleetModel::drivingStyle); a test sets it (FleetModel::setDrivingStyle).
enum class DrivingStyle { Calm, Normal, Aggressive };

struct DriverSpec
{
    std::int32_t id = 0; // identifier the device reports (Id1/Id2) and the number in NAZWY
    std::string name;    // UTF-8 "Imię Nazwisko"
    std::string card;    // tachograph card number
    std::string phone;   // simulatedPhone of his vehicle and his place in its list
};

// Switches a test turns on for one vehicle (FleetModel::setTestSwitches) where the pages need
// what the simulation does not drive by itself; each is made from the day's own truth.
struct TestSwitches
{
    // At every customer stop the terminal reports the goods handed over: an event of code
    // kCountedEventCode whose text holds the number of pallets in brackets.
    bool countedEvents = false;
    // On a working day without a night tour, 20 minutes after the last switching off the driver
    // switches the ignition on again and the device loses its data at once, for 40 minutes; it
    // reports again with the ignition off, the switching off lost in the gap.
    bool ignitionGaps = false;
    // On a working day the odometer signal is lost over the first half of the day's first drive:
    // those events carry the loss mark (Flagi1 bit 28) and the metres driven since the previous
    // event in DystansNaMagnesie, and the odometer counts none of them for the rest of the day
    // (the next day starts from the continuous counter again).
    bool odometerLoss = false;
    // The device is silent on these days (day numbers): it sends no events and no daily sum.
    std::vector<int> silentDays;
    // From this day on (a day number; -1 never) every counter of the events (Licznik1..3) stands
    // odometerJumpM further on, as after a device exchanged between two road cards: the jump lies
    // between the last event before that day and the first of it.
    int odometerJumpDay = -1;
    std::int64_t odometerJumpM = 25000;
    // The vehicle carries a code reader: a reading at every customer stop (CodeReadings.h).
    bool codeReadings = false;
};

// The inputs of the eco-driving figures on the vehicles fitted with them (VehicleSpec), their
// lines named in the signal definitions: the foot brake, the throttle floored, the cruise control
// (switched on over the long road legs) and the ABS (on the hard brakings).
inline constexpr int kFootBrakeInput = 5, kThrottleInput = 6, kCruiseInput = 7, kAbsInput = 8;
inline constexpr char kFootBrakeName[] = "Hamulec nożny";  // UTF-8
inline constexpr char kThrottleName[] = "Pedał w podłodze"; // UTF-8
inline constexpr char kCruiseName[] = "Tempomat";
inline constexpr char kAbsName[] = "ABS";

inline constexpr std::int32_t kCountedEventCode = 4107;
// The code of the terminal message a driver sends on arriving at a customer.
inline constexpr std::int32_t kArrivalMessageCode = 101;
// The status changes the terminal trucks' drivers send from the cab (coded events of their own
// code, each with the driver's terminal message of the same text at the same moment).
inline constexpr std::int32_t kStatusMessageCode = 102;
inline constexpr char kStatusLoading[] = "Załadunek";      // before leaving the start place
inline constexpr char kStatusUnloading[] = "Rozładunek";   // at each customer
inline constexpr char kStatusBreak[] = "Przerwa";          // a break on the road
inline constexpr char kStatusEndOfWork[] = "Koniec pracy"; // the day's last stop
// The activities a truck's driver reports at the loading stops of a day with a place abroad
// (coded events of this code, in DayTruth::activities): kStatusLoading at the start place before
// he leaves and kStatusUnloading at each customer and at a weekend tour's night stop abroad (a
// truck without a terminal: a terminal truck's status changes say them already), and
// kActivityWash at the day's last stop when the day ends at home (every truck).
inline constexpr std::int32_t kActivityCode = 106;
inline constexpr char kActivityName[] = "Czynność kierowcy"; // UTF-8
inline constexpr char kActivityWash[] = "Myjnia";
// The road card the driver of a vehicle with a terminal opens and closes from the cab: "Start"
// at the working day's first switching on (the event of the ignition), "Koniec" at its last
// switching off; and the load he reports: "Załadowany" at the start place before he leaves,
// "Rozładowany" at the day's last customer, so the way back is driven empty. Coded events of
// their own codes, named by display groups of the vehicle list.
inline constexpr std::int32_t kCardStateCode = 103;
inline constexpr char kCardStateName[] = "Stan karty";
inline constexpr char kCardStart[] = "Start";
inline constexpr char kCardEnd[] = "Koniec";
inline constexpr std::int32_t kLoadStateCode = 104;
inline constexpr char kLoadStateName[] = "Status pojazdu";
inline constexpr char kLoaded[] = "Załadowany";    // UTF-8
inline constexpr char kUnloaded[] = "Rozładowany"; // UTF-8
// The drive's purpose the driver of a vehicle with a terminal sets from the cab as he sets off
// (VehicleSpec::driveStatus): a coded event of its own code on the drive-begin event
// (DriveTruth::business).
inline constexpr std::int32_t kDriveStatusCode = 105;
inline constexpr char kDriveStatusName[] = "Status jazdy";
inline constexpr char kDrivePrivate[] = "PRYWATNA";
inline constexpr char kDriveBusiness[] = "SŁUŻBOWA"; // UTF-8

// The fleet's own areas, which the simulation marks its events with: the zone of every fleet
// town (townZoneRadiusKm around its centre) and the depot of every home town (this radius around
// the home depot of its vehicles).
std::int32_t simulationZoneAreaId(int town);
std::int32_t simulationDepotAreaId(int town);
inline constexpr double kSimulationDepotRadiusM = 700;

// The telephone numbers of the fleet, as the client writes them ("48" and nine digits, a Polish
// mobile number): of the vehicle's driver `driver` (0, 1), or with -1 the SIM of the vehicle's
// own telephone. Drawn from the seed; no two of a fleet are the same.
std::string simulatedPhone(std::uint32_t seed, int vehicleIndex, int driver);
// The simulation's deterministic hash, for the parts of the emulator that draw from the seed.
std::uint64_t simulationHash(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0,
                             std::uint64_t d = 0);

// The heater's and the generator's fuel rates in KSY10 (tenths of a litre an hour, bytes 3 and 1):
// these plus a little by the truck's number.
inline constexpr std::int32_t kWebastoRateBase = 4, kGeneratorRateBase = 12;

struct VehicleSpec
{
    int index = 0;
    std::int32_t id = 0; // vehicle id
    std::int32_t sn = 0; // device serial number
    VehicleKind kind = VehicleKind::Van;
    // descriptor texts (UTF-8)
    std::string code, name, make, model, type, colour, plate, category, branch;
    int engineType = 1;
    int homeTown = 0;
    double depotLat = 0, depotLon = 0, depotOffsetKm = 0;
    double tankLitres = 0, litresPer100km = 0;
    double baseSpeedKmh = 0; // average speed of a plain leg
    bool temperature1 = false, temperature2 = false;
    int setpoint1 = 0, setpoint2 = 0;
    bool doorInput = false; // the cargo door on input 2: vans and trucks
    // Some trucks: a parking heater on input 3 ("WEBASTO on"), warming the cab before the day's
    // first drive, and a power generator on input 4 ("AGREGAT on"), run during a customer stop.
    bool webasto = false, generator = false;
    // Trucks: the AdBlue tank (litres, 0 none), filled up at every refuel and used at a twentieth
    // of the fuel; the axle-load sensors of the tractor and its three-axle trailer (KST6 bit 11
    // in the vehicle list) and the accelerometer.
    int adBlueTankL = 0;
    double adBlueLitresPer100km = 0;
    bool axleLoads = false, accelerometer = false;
    // A refrigerated body's further sensors: thermometers 3 and 4 at the cooling unit's supply
    // and return air, 5 and 6 at the front and at the door of the body, and the engine's
    // temperature.
    bool bodyThermometers = false;
    double voltageOn = 0, voltageOff = 0;
    std::vector<DriverSpec> drivers; // first = the driver, second = co-driver of some trucks
    std::string phone;               // the vehicle's own telephone (simulatedPhone)
    std::int64_t odometerAtStartM = 0;
    double fuelAtStartL = 0; // fuel counter at the fleet's start day
    std::int32_t ksy10 = 0, kkm = 0;
    // The device reports its fuel-use counter in the current state (LPL) and the vehicle list
    // says so (KSY31): the client estimates the tank from the invoices of its refuels.
    bool fuelCounter = false;
    // Traits of a few vehicles: halts inside their drives (a short standstill with the engine
    // running, marked as a drive state of its own), fuel losses at night (the fleet's first van),
    // messages sent from the terminal at customers, a trailer changed every week (the fleet's
    // first truck; the trailer is the fitted component).
    bool halts = false, fuelLosses = false, terminal = false, trailerChanges = false;
    // The fleet's hurried driver (its first truck with one driver): he breaks chosen driving and
    // rest rules on chosen days of an eight-week round (FleetModel::plannedBreaches), and keeps
    // them on every other day, as every other driver does.
    bool hurried = false;
    // The relief driver: the driver of the truck with `relievesTruck` set (the fleet's first truck
    // with one driver after the hurried driver's) drives the truck of that index (the next such
    // truck) on every Friday (FleetModel::isReliefDay), while his own truck stands; the relieved
    // truck's driver has those days off, and `relievedBy` there holds the relief driver's truck.
    // -1 on every other vehicle.
    int relievesTruck = -1, relievedBy = -1;
    // Input 4 tells business from private driving (the fleet's first van without a terminal):
    // the driver sets the switch as he sets off, active on a business drive (DayTruth::drivingUse).
    bool businessInput = false;
    // The vehicles with a terminal beyond the fleet's first six (the 8th, 11th, 14th...) tell each
    // drive's purpose from the cab: the "Status jazdy" at its start (kDriveStatusCode). The first
    // terminals stay as they were, whose messages alone carry the business word the trips report
    // looks for. Every other of them (the 8th, 14th, 20th...) has a business-drive switch on input
    // kBusinessDriveInput ("Jazda służbowa") too, active from the start to the end of each business
    // drive (DriveTruth::business): status, input and activities tell the same drives.
    bool driveStatus = false, businessDriveInput = false;
    // The eco-driving inputs fitted (kFootBrakeInput...): every truck and van has the four, a car
    // the foot brake and the cruise control.
    bool footBrake = false, throttle = false, cruise = false, abs = false;
    TestSwitches tests; // all off unless a test turns them on
};

enum class StopKind { Customer, Break, Refuel };

struct DriveTruth
{
    double start = 0, end = 0; // date-times of the drive-begin and stop-begin events
    std::int64_t distanceM = 0;
    // The drive's purpose (isBusinessDrive): what the driver reports in his activity and in the
    // "Status jazdy" at its start (VehicleSpec::driveStatus), and what the business-drive input
    // shows on the vehicles fitted with it.
    bool business = false;
};

// The drive k of a day (from 0) is a business drive unless (day + k) is a multiple of 3.
inline bool isBusinessDrive(int dayNumber, std::size_t k)
{
    return (dayNumber + static_cast<long long>(k)) % 3 != 0;
}

struct StopTruth
{
    double start = 0, end = 0; // from a stop-begin event to the next drive-begin event
    double lat = 0, lon = 0;
    StopKind kind = StopKind::Customer;
    int town = -1; // the fleet town it is in (-1 abroad)
};

// An auxiliary input switched on and off (both are events of the day).
struct InputOnTruth
{
    double start = 0, end = 0;
};

struct GapTruth
{
    double start = 0, end = 0; // no device data between these
};

struct RefuelTruth
{
    double time = 0;
    double litres = 0;
    std::int64_t odometerM = 0;
    double counterL = 0;    // the fuel-use counter at the refuel
    double levelAfterL = 0; // the tank level right after it
    // The tank filled up (else a top-up, which stopped short of it; the next refuel fills it).
    bool full = true;
};

// A crossing of the home border on a tour abroad: the event there marks the border (Flagi1 bit
// 16), the country state (bit 17 clear abroad) and the country change (Flagi3 bit 1, CKR).
struct BorderTruth
{
    double time = 0;
    bool leaving = false; // out of the home country
    std::string country;  // ISO 3166 alpha-2 of the country entered ("PL" on the way back)
    std::uint8_t ckr = 0; // its number in the country table (36 = Poland)
};

struct CountryChangeTruth
{
    double time = 0;
    std::uint8_t ckr = 0;
};

// An alarm the simulation marked: from its first event to the event that ends it (the same
// event when nothing ends it, the last report with the door open for a warm body), with the
// value at its first event (the highest of a speeding; of a revving, the highest of the episode).
struct AlarmTruth
{
    double start = 0, end = 0;
    int value = 0; // km/h, rpm or degrees
};

// The limits a vehicle is measured against (the settings the server gives for it while nobody
// saved others).
// A jolt the accelerometer reported (Flagi1 bit 30): the readings along and across the vehicle in
// units of 16 mG (PrzeciazenieA, PrzeciazenieB) and their strengths 0 none, 1 weak, 2 medium,
// 3 strong (bits 0..1 and 2..3 of KlasyPrzeciazen).
struct ImpactTruth
{
    double time = 0;
    int longitudinal = 0, lateral = 0;
    int longitudinalStrength = 0, lateralStrength = 0;
};

// A halt inside a drive: from the event where the vehicle stands still with the engine running
// (the drive-state event with Flagi3 bit 6) to the event where it drives on (a plain drive-state
// event). The drive it lies in stays one drive of `DayTruth::drives`.
struct HaltTruth
{
    double start = 0, end = 0;
};

// Fuel drained from a parked vehicle (Flagi1 bit 4, the litres in ZmianaPaliwa); the level stays
// lower by them until the next refuel, which fills the tank up again.
struct FuelLossTruth
{
    double time = 0;
    double litres = 0;
    double levelAfterL = 0;
};

// A message the driver sent from the terminal (Flagi1 bit 26). Some arrival messages hold the
// business keyword: the drive that ended there was a business drive.
inline constexpr char kBusinessMessageText[]
        = "Jestem na miejscu u klienta, wyjazd służbowy"; // UTF-8
struct MessageTruth
{
    double time = 0;
    std::int32_t code = 0;
    std::string text;      // UTF-8
    bool business = false; // the text holds the business keyword
};

// A change of the fitted components (Flagi3 bit 4): the ids now fitted.
struct ComponentTruth
{
    double time = 0;
    std::vector<std::int32_t> ids;
};

// An event of a counted code (TestSwitches::countedEvents): its text carries `number` in brackets.
struct CountedEventTruth
{
    double time = 0;
    std::int32_t code = 0;
    int number = 0;
    std::string text; // UTF-8
};

// An AdBlue refill of a truck (at its refuels).
struct AdBlueTruth
{
    double time = 0;
    int litres = 0;
};

// The cargo a truck carries from a moment on, in kilograms (0: an empty run): the one for the
// next working day's customer, loaded at the customer of the working day before. It changes when
// the door closes at the day's customer.
struct CargoTruth
{
    double time = 0;
    int kg = 0;
};

// A run of input 4 on a van that tells business from private driving (VehicleSpec::
// businessInput): active (business) from the start of a business drive to the start of the next
// drive, inactive from midnight to the day's first drive and from the start of a private drive on.
// On a weekday the day's last drive is private (the driver's errand on the way back), and on a day
// of an odd number its second drive too; every drive of a Saturday is private.
inline constexpr char kBusinessDrivingName[] = "Jazda służbowa"; // UTF-8, input 4 active
inline constexpr char kPrivateDrivingName[] = "Jazda prywatna";  // input 4 inactive
// The business-drive switch of the vehicles with a terminal that have one (VehicleSpec::
// businessDriveInput), named kBusinessDrivingName in both its states.
inline constexpr int kBusinessDriveInput = 9;
struct DrivingUseTruth
{
    double start = 0, end = 0;
    bool business = false;
    bool operator==(const DrivingUseTruth &) const = default;
};

// A stretch of a day one driver of a crew is at the wheel: from `start` (the event that begins
// it) up to and including `end` (the day's last switching off).
struct WheelTurn
{
    double start = 0, end = 0;
    std::int32_t driver = 0;
    bool operator==(const WheelTurn &) const = default;
};

struct VehicleLimits
{
    int maxKmh = 0, maxRpm = 0;
    int maxTemperature = 0; // of a refrigerated body: its set point plus the allowed rise
    // The engine-speed thresholds the vehicle list gives (OBRSZ, KSY38): up to idleRpm the engine
    // idles (class 1 of KategoriaB), up to lowRpm it runs low (2), up to highRpm in its optimal
    // range (3), above it high (4), and from maxRpm on in the alarm range (5).
    int idleRpm = 0, lowRpm = 0, highRpm = 0;
};

// The eco-driving figures of a vehicle (or of one driver) over a stretch of its events, as the
// simulation made them: each interval between two events counted with the drive state, the inputs,
// the speed band and the engine-speed class in force at its first event, and with the driver at
// the wheel there (driverAtWheel).
struct EcoTruth
{
    double drivingDays = 0;          // the driving time (days, as the events' times subtract)
    std::int64_t drivingSeconds = 0; // the same in whole seconds of the intervals
    std::int64_t distanceM = 0;      // odometer (Licznik2) of the intervals
    std::int64_t accelerationSeconds = 0, brakingSeconds = 0; // Licznik492, Licznik494
    // the foot brake's and the ABS's time on (days), and their presses
    double footBrakeDays = 0, absDays = 0;
    int footBrakePresses = 0, absPresses = 0;
    // the throttle floored: its presses (of 1 to 12 s; those up to 5 s are short), their seconds
    // and the distance driven meanwhile
    int throttleShortPresses = 0, throttleLongPresses = 0;
    std::int64_t throttleShortSeconds = 0, throttleLongSeconds = 0, throttleDistanceM = 0;
    // the cruise control on: its time (days) and its distance (the engine above idle)
    double cruiseDays = 0;
    std::int64_t cruiseDistanceM = 0;
    // the driving seconds in each speed band (0 below KSY7 ... 3 above the limit), and their metres
    std::array<std::int64_t, 4> bandSeconds{}, bandMetres{};
    int maxSpeedKmh = 0; // the highest of Predkosc and VMax over the events
    // the driving seconds in each engine-speed class (index 1..5; 0: the engine off)
    std::array<std::int64_t, 6> rpmClassSeconds{};
    // idling: from an engine-speed class mark with the engine at idle speed to the next mark
    double idleDays = 0;
    // the ignition on (days) and standing with it on (ignition less driving, trucks and vans)
    double ignitionDays = 0;
    double fuelUsedL = 0; // the fuel-use counter (LicznikPaliwa) of the intervals
    EcoTruth &operator+=(const EcoTruth &o);
};

// One drive of a generated day as the driving-style rides report it: its times and distance, the
// highest speed and engine speed of its events, the driving seconds in each engine-speed class
// (index 1..5) and their sum (the time with engine-speed data), and its counted events. A driving
// interval with braking (Licznik494) is one braking: aggressive when its braking seconds reach
// kAggressiveSecondsPerMinute per minute of the interval, normal otherwise; the accelerations
// (Licznik492) likewise. Speed exceedances are the speed alarms begun in the drive, brake uses and
// ABS activations the foot brake's and the ABS's runs begun in it.
inline constexpr int kAggressiveSecondsPerMinute = 10;
struct RideTruth
{
    double start = 0, end = 0;
    std::int64_t distanceM = 0;
    int maxSpeedKmh = 0, maxRpm = 0;
    std::array<std::int64_t, 6> rpmClassSeconds{};
    std::int64_t rpmDataSeconds = 0;
    int speedings = 0, brakeUses = 0, absActivations = 0;
    int normalBrakings = 0, aggressiveBrakings = 0;
    int normalAccelerations = 0, aggressiveAccelerations = 0;
};

// A load report of the day's plan (kLoadStateCode): when, which, and the odometer there.
struct LoadStateTruth
{
    double time = 0;
    bool loaded = false;
    std::int64_t odometerM = 0;
};

// One road card as the simulation drove it (FleetModel::roadCards): from the "Start" to the
// "Koniec" of a working day of a vehicle with a terminal (past midnight on a tour through the
// night), the counters at both (Licznik2, with a test's odometer jump), the distance, its loaded
// and empty parts (loaded until a "Rozładowany", and before any report), the drivers whose cards
// were in, and the refuels.
struct RoadCardTruth
{
    int day = 0;
    double start = 0, end = 0;
    std::int64_t counterStartM = 0, counterEndM = 0, distanceM = 0, loadedM = 0, emptyM = 0;
    std::vector<std::int32_t> drivers;
    std::vector<RefuelTruth> refuels;
};

// One work session of a farm machine (Farm.h): one implement working one field, from the first
// event inside the field with it to the last. `implement` is the farm model's implement number,
// -1 for an input pattern that no virtual input defines. The distance sums the GPS distances
// between the session's events; the covered area is the implement's true width times the length
// of the passes worked (the headland turns excluded); engine minutes and CAN litres are the
// differences of the counters (Motogodziny, LicznikPaliwa / 10) between its first and last event.
struct WorkSessionTruth
{
    std::int32_t fieldId = 0; // the field's server area id
    int implement = -1;
    double start = 0, end = 0;
    double distanceM = 0, coveredM2 = 0;
    int engineMinutes = 0;
    double canLitres = 0;
};

struct DayTruth
{
    int day = 0;
    bool working = false;
    std::vector<DriveTruth> drives;
    std::vector<StopTruth> stops; // between consecutive drives of the day
    std::vector<GapTruth> gaps;
    std::vector<RefuelTruth> refuels;
    std::int64_t odometerStartM = 0, odometerEndM = 0, distanceM = 0;
    std::int64_t drivingSeconds = 0;
    double fuelLevelStartL = 0, fuelLevelEndL = 0, fuelUsedL = 0;
    int ignitionOnCount = 0;
    double firstIgnition = 0, lastIgnitionOff = 0; // 0 on a day without work
    // A truck's tour through the night: the day's last drive runs past midnight, and the day's
    // plan (drives, odometer, ignition) ends on the next day, whose own plan starts after it.
    bool night = false;
    // A tour abroad: the town beyond the border the day's stop is in ("" at home); on a day a
    // weekend tour stands abroad, the town it stands at.
    std::string abroadTown;
    // A day of a truck's weekend tour: Friday out to a town abroad (the night there), Saturday on
    // to a town of a second foreign country, Sunday standing there, Monday back home (or the
    // next working day: until then it stands abroad, and those days are the tour's too).
    bool weekendTour = false;
    // A truck's cargo: from the day's start, and its change at the day's customer.
    std::vector<CargoTruth> cargo;
    // The load reports of a vehicle with a terminal (in time order).
    std::vector<LoadStateTruth> loadStates;
    // Only in the truth of a generated day (FleetModel::day), from its events: the border
    // crossings, the alarms, and the time and distance of the driving in each speed band (the
    // band that the events state, from the band's event to the next event).
    std::vector<BorderTruth> borders;
    // Every change of the country the events name (Flagi3 bit 1): the home border's crossings
    // and those between two countries abroad, with the country entered (CKR).
    std::vector<CountryChangeTruth> countryChanges;
    std::vector<AlarmTruth> speedAlarms, rpmAlarms, temperatureAlarms;
    std::vector<ImpactTruth> impacts;
    // The halts and fuel losses of the day's plan; from the events: the measurement points
    // (Flagi1 bit 21), the terminal messages, the component changes and the AdBlue refills.
    std::vector<HaltTruth> halts;
    std::vector<FuelLossTruth> fuelLosses;
    std::vector<double> measurements;
    std::vector<MessageTruth> messages;
    // Only in the truth of a generated day: the driver's coded activities (kActivityCode).
    std::vector<MessageTruth> activities;
    std::vector<ComponentTruth> componentChanges;
    std::vector<AdBlueTruth> adBlueRefuels;
    std::array<std::int64_t, 4> bandSeconds{}, bandMetres{};
    // Of the vehicle's test switches (only in the truth of a generated day, like the marks above;
    // the plan's truth and the server's day sums know nothing of them): the counted events and
    // the start of the data gap begun with the ignition on after the last switching off (0: none;
    // the gap is in `gaps` and its switching on in `ignitionOnCount` too, while `lastIgnitionOff`
    // stays the last switching off the device reported and `figures` counts none of it).
    std::vector<CountedEventTruth> countedEvents;
    // the tags scanned at the customer stops (TestSwitches::codeReadings), in time order
    std::vector<CodeReadingTruth> codeReadings;
    double ignitionGap = 0;
    // the metres driven with the odometer signal lost (TestSwitches::odometerLoss)
    std::int64_t odometerLossM = 0;
    // Only in the truth of a generated day, on the fleet's one counter restart
    // (FleetModel::counterRestart): the moment of the first event whose odometer counter started
    // again from 0 (it carries Flagi1 bit 22), and the metres driven since the event before it,
    // which the counter never shows. 0 on every other day.
    double counterRestart = 0;
    std::int64_t counterRestartLostM = 0;
    // Only in the truth of a generated day, on the days of the fleet's CAN counter jump
    // (FleetModel::canJump): the moment of the event carrying the jump (Flagi1 bit 23) and the
    // tenths of a litre the counter jumped there (negative on the next day's jump back).
    double canJump = 0;
    std::int32_t canJumpTenths = 0;
    // Who drives the vehicle this day: the ids of the driver and the co-driver whose cards go in
    // (0: none). The vehicle's own drivers, but the relief driver on a truck he relieves.
    std::int32_t driver = 0, coDriver = 0;
    // The co-driver's turns at the wheel (a truck with two drivers): from the end of the day's
    // first break on the road (of its middle stop on a day without one) to the day's last
    // switching off, the stretch a tour through the night carries past midnight. The generated
    // day's truth holds the turns of the plans its events come from. The cards stay in their
    // slots (DayTruth::driver, coDriver and the tachograph word); driverAtWheel tells whose
    // driving an event's interval is.
    std::vector<WheelTurn> coDriverTurns;
    // A van with business and private driving on input 4: the runs of the input over the whole
    // day, from midnight to midnight (empty for other vehicles).
    std::vector<DrivingUseTruth> drivingUse;
    // Only in the truth of a generated day: the parking heater's and the generator's runs.
    std::vector<InputOnTruth> webastoOn, generatorOn;
    // Only in the truth of a generated day: the eco-driving inputs' runs, the day's eco-driving
    // figures and those of each driver at the wheel (driverAtWheel; in the order met).
    std::vector<InputOnTruth> footBrakeOn, throttleOn, cruiseOn, absOn;
    EcoTruth eco;
    std::vector<std::pair<std::int32_t, EcoTruth>> ecoByDriver;
    // Only in the truth of a generated day: one ride per drive (RideTruth).
    std::vector<RideTruth> rides;
    // A farm machine's work sessions of the day, in time order (empty for other vehicles).
    std::vector<WorkSessionTruth> workSessions;
};

// The driver at the wheel at an event of the day whose truth is `t` (the interval from it to the
// next event is his driving): the co-driver (Id[1]) within one of his turns, otherwise the driver
// logged in (Id[0]); 0 when none is. The eco-driving figures and the daily sums per driver go by
// it.
std::int32_t driverAtWheel(const DayTruth &t, const EventRecord &e);

// What the simulation drove between two moments, clipped exactly to them.
struct PeriodFigures
{
    std::int64_t distanceM = 0;
    double drivingSeconds = 0, ignitionSeconds = 0, abroadSeconds = 0;
};

// The drive state in force after each event of a day (stated by the last event that states it).
std::vector<bool> driveStateAfter(const std::vector<EventRecord> &events);

struct VehicleDay
{
    DayTruth truth;
    std::vector<EventRecord> events; // the whole day in time order
};

// What a driver's tachograph counts of his driving up to a moment, from the simulated day plans:
// the driving of the day, of the week (from Monday 00:00) and of this and the previous week, and
// the driving since the last stop of 45 minutes or more (the day's first drive follows the
// night's rest).
struct DrivingTally
{
    std::int64_t todaySeconds = 0;
    std::int64_t weekSeconds = 0;
    std::int64_t twoWeeksSeconds = 0;
    std::int64_t sinceBreakSeconds = 0;
};

class FarmModel;
class DispenserModel;
struct DayPlan;  // internal
struct DayRules; // internal

// A breach of the driving and rest rules the hurried driver's plans make on purpose, as the rules
// attribute it: continuous driving of 4 h 50 min (kind 3, at the start of that driving, value its
// seconds), over 10 hours of daily driving (kind 1, at the end of the day's last drive, value the
// day's driving), a daily rest of 8 hours (kind 0, at the rest's start, value its seconds), and a
// weekly rest of 30 hours that is never made up (kind 10, at the end of the last drive of the
// third week after it, value 0).
struct PlannedBreach
{
    int kind = 0;
    double time = 0; // local date-time
    std::int64_t value = 0;
    bool operator==(const PlannedBreach &) const = default;
};

// A driver's activity at a moment and its start.
struct DriverActivity
{
    int activity = 0;
    double since = 0;
};

// The seconds of a driver's activities over a period.
struct ActivitySeconds
{
    std::int64_t rest = 0, availability = 0, work = 0, driving = 0;
    std::int64_t total() const { return rest + availability + work + driving; }
};

// One change of a truck's tachograph activities, the timeline behind the tachograph word of its
// events: the driver's activity (0 rest, 2 work, 3 driving) while his card is in, the co-driver
// (of a truck with two) available (1) beside him.
struct ActivityChange
{
    double time = 0;
    int activity1 = 0;
    bool driverOn = false;
    bool coDriverOn = false;
    // the ids of the drivers whose cards are in (0 while a slot is empty): the day's driver
    // (DayTruth::driver), the relief driver on a truck he relieves
    std::int32_t driver = 0, coDriver = 0;
    bool operator==(const ActivityChange &) const = default;
};

// A driver's last card insertion into a vehicle up to a moment: the first switching on of the
// last day he drove it; `slot` 1 for the driver, 2 for the co-driver. `last` is the end of that
// day's stint (its last switching off, past midnight on a tour through the night; at most the
// moment asked for).
struct CardInsertion
{
    std::int32_t driver = 0;
    int slot = 1;
    double time = 0;
    double last = 0;
    bool operator==(const CardInsertion &) const = default;
};

// The moment a card sighting (KTCH) is dated with: the last insertion, or the midnight that
// begins the driver's last day in the vehicle when his stint ran on past midnight, so that the
// line's date is always the last day he was in it (a report from that day on still finds the
// vehicle).
double sightingMoment(const CardInsertion &c);
// How far back (days) the card sightings of GetKierTacho and of the vehicle list look.
inline constexpr int kCardSightingDays = 62;

// One vehicle day of one driver: from his card's insertion at the day's first switching on to the
// last switching off (past midnight on a tour through the night).
struct DriverStint
{
    int vehicleIndex = 0;
    int day = 0;
    double from = 0, to = 0;
    bool operator==(const DriverStint &) const = default;
};

// A stretch of a driver's time in one country, as the events of the vehicles he drove name it
// (CKR): from the event that entered the country (the first event of his first stint asked for)
// to the event that entered the next one (the last event of his last stint). Between his stints
// (the truck parked, nobody driving) the stay goes on in the country the truck stands in. The
// vehicles are those whose events of his stints lie in it (indexes, in the order met).
struct CountryStay
{
    std::uint8_t country = 0;
    double entry = 0, exit = 0;
    std::vector<int> vehicles;
};

// What one driver did on one day of the simulation (his stint begun that day, past midnight on a
// tour through the night): the vehicle, its distance over the stint, his driving at the wheel
// (driverAtWheel) and the part of it on a Saturday or Sunday, what the tachograph word's slot of
// his card says over the stint (any state but rest, and driving: the driver's slot 1 has his
// activity, a co-driver's slot 2 says available), and the coded activities of his loading stops
// (DayTruth::activities) and the terminal's status changes (kStatusMessageCode).
struct DriverDayTruth
{
    int day = 0;
    int vehicleIndex = 0;
    double from = 0, to = 0;
    std::int64_t distanceM = 0;
    std::int64_t drivingSeconds = 0, weekendDrivingSeconds = 0;
    std::int64_t tachoWorkSeconds = 0, tachoDrivingSeconds = 0;
    std::vector<MessageTruth> activities;
};

// A device's answer to a command sent to it as an SMS, waiting to be fetched by the SMS relay.
struct DeviceReply
{
    std::int32_t sn = 0;
    int kind = 0; // the command kind the device confirms (28 position, 37 positions, ...)
    double time = 0;
    std::int32_t valueInt = 0;
    std::string valueText; // cp1250
};

// A message a terminal in a vehicle sent to the dispatchers (returned with the current events).
struct TerminalMessage
{
    std::int32_t vehicleId = 0;
    std::int32_t id = 0; // the display group of the message
    int wk = 4;
    double time = 0;
    std::string text; // cp1250
};

class FleetModel
{
public:
    // 2024-01-01: the devices were fitted on this day; earlier days have no events.
    static constexpr int kStartDay = 45292;
    static constexpr int kMaxVehicles = 10000;

    // `farm`: the simulated farms' machines (Farm.h) follow the fleet's vehicles in the list, at
    // the indexes from `vehicles` on; the fleet's own vehicles, days and counters stay the same.
    // `dispensers`: the fleet's own fuel dispensers (Dispensers.h) follow them all.
    FleetModel(std::uint32_t seed, int vehicles, bool farm = false, bool dispensers = false);
    ~FleetModel();
    FleetModel(const FleetModel &) = delete;
    FleetModel &operator=(const FleetModel &) = delete;

    std::uint32_t seed() const { return m_seed; }
    // The simulated farms (nullptr with the farm switch off).
    const FarmModel *farm() const { return m_farm.get(); }
    // The fuel dispensers (nullptr with the dispensers switch off) and the dispenser number of a
    // vehicle index (-1 for any other vehicle).
    const DispenserModel *dispensers() const { return m_dispensers.get(); }
    int dispenserNumber(int vehicleIndex) const
    {
        return m_firstDispenser >= 0 && vehicleIndex >= m_firstDispenser
                       ? vehicleIndex - m_firstDispenser
                       : -1;
    }
    const std::vector<VehicleSpec> &vehicles() const { return m_vehicles; }
    const VehicleSpec *bySn(std::int32_t sn) const;
    const VehicleSpec *byId(std::int32_t id) const;
    // Turns a vehicle's test switches on or off; the days generated before are made anew.
    void setTestSwitches(int vehicleIndex, const TestSwitches &switches);
    // A driver's driving style: drawn from the seed unless a test set it (setDrivingStyle, which
    // makes the days generated before anew).
    DrivingStyle drivingStyle(std::int32_t driverId) const;
    void setDrivingStyle(std::int32_t driverId, DrivingStyle style);
    // The eco-driving figures of the generated days from first to last (DayTruth::eco): of a
    // vehicle, of a driver on every vehicle he drove, or of a driver on one vehicle.
    EcoTruth ecoTruth(int vehicleIndex, int firstDay, int lastDay) const;
    EcoTruth ecoTruthOfDriver(std::int32_t driverId, int firstDay, int lastDay,
                              int vehicleIndex = -1) const;

    // The fleet's one restart of a truck's odometer counter (Licznik2): in the middle of the
    // first drive of a seeded working day of the relief driver's own truck (the fleet's first
    // truck without one), the counter starts again from 0 and runs on from there to the day's
    // end; the next day starts from the continuous counter again. vehicleIndex -1 when the fleet
    // has no truck.
    struct CounterRestart
    {
        int vehicleIndex = -1;
        int day = 0;
    };
    CounterRestart counterRestart() const { return m_counterRestart; }
    // The fleet's one jump of the CAN fuel counter: on that day of the first truck with a fuel
    // counter, from the first event past the middle of the day's first drive the counter reads
    // kCanJumpTenths more (that event carries Flagi1 bit 23), and the next day's first event
    // reads right again (bit 23 too). -1 when the fleet has no such truck.
    CounterRestart canJump() const { return m_canJump; }
    static constexpr std::int32_t kCanJumpTenths = 65536;
    // A driver of the fleet who drives nothing: the drivers' list names him with the fleet's
    // first vehicle (his assignment), but no plan gives him a day, so no event carries his id.
    const DriverSpec &reserveDriver() const { return m_reserveDriver; }
    static constexpr std::int32_t kReserveDriverId = 19001;

    // The whole simulated day (cached, generated on first use).
    std::shared_ptr<const VehicleDay> day(int vehicleIndex, int dayNumber) const;
    DayTruth truth(int vehicleIndex, int dayNumber) const;
    // The road cards begun on the days fromDay..toDay (none for a vehicle without a terminal).
    std::vector<RoadCardTruth> roadCards(int vehicleIndex, int fromDay, int toDay) const;

    // Events with from <= Czas <= to and Czas <= now, appended in time order.
    void events(int vehicleIndex, double from, double to, double now,
                std::vector<EventRecord> &out) const;
    // The last event at or before `now` (the vehicle's current state); nullopt before the start.
    std::optional<EventRecord> currentEvent(int vehicleIndex, double now) const;
    // The driver logged in at that moment (nullptr when none).
    const DriverSpec *driverAt(int vehicleIndex, double when) const;
    // The driver of that id (nullptr when none drives in the fleet).
    const DriverSpec *driverById(std::int32_t driverId) const;
    // The driving of the vehicle's driver of the moment up to it: the day's on this vehicle, the
    // weeks' on whichever truck he drove (the relief driver's on both of his).
    DrivingTally drivingTally(int vehicleIndex, double when) const;

    // The relief driver's days: every Friday, when the fleet has his two trucks (below).
    bool isReliefDay(int dayNumber) const;
    // The relief driver's own truck and the truck he relieves (-1 when the fleet has none).
    int reliefDriverTruck() const { return m_reliefDriverTruck; }
    int relievedTruck() const { return m_relievedTruck; }
    // The fleet's first truck with two drivers, whose crew takes turns at the wheel
    // (DayTruth::coDriverTurns); -1 when the fleet has none.
    int crewTruck() const;
    // The id of the vehicle's driver and co-driver of a day (0 when none): DayTruth::driver.
    std::pair<std::int32_t, std::int32_t> crewOfDay(int vehicleIndex, int dayNumber) const;
    // The activity changes of a driver's day: those of the vehicle he drove that day (his own, or
    // the truck he relieves), empty on a day off; a tour through the night carries them past
    // midnight, as activityTimeline does.
    std::vector<ActivityChange> activityTimelineOfDriver(std::int32_t driverId,
                                                         int dayNumber) const;
    // Which vehicle the driver drove when: his vehicle days from first to last, in time order
    // (a co-driver's are his crew truck's).
    std::vector<DriverStint> driverStints(std::int32_t driverId, int firstDay, int lastDay) const;
    // The driver's country stays over his stints begun on the days first..last (CountryStay).
    std::vector<CountryStay> countryStays(std::int32_t driverId, int firstDay, int lastDay) const;
    // The driver's days first..last that he drove (DriverDayTruth), in time order.
    std::vector<DriverDayTruth> driverDays(std::int32_t driverId, int firstDay, int lastDay) const;
    // The drivers who put their cards into the vehicle on the `days` days up to the moment, each
    // with his last insertion there: its own drivers first, in their order, then the relief
    // driver on a truck he relieves.
    std::vector<CardInsertion> lastCardInsertions(int vehicleIndex, double now,
                                                  int days = 14) const;
    // The runs of input 4 of a van with business and private driving between two moments,
    // clipped to them, the runs of consecutive days joined (empty for other vehicles).
    std::vector<DrivingUseTruth> drivingUse(int vehicleIndex, double from, double to) const;
    // The activity changes of a truck's day plan, in time order (empty for other kinds); a tour
    // through the night carries its changes past midnight.
    std::vector<ActivityChange> activityTimeline(int vehicleIndex, int dayNumber) const;
    // The breaches the hurried driver's plans make on the days from first to last, as the days'
    // data shows them (none for another vehicle), in time order: the short daily rest with the
    // next day's start, kind 10 with its weekly rest of 30 hours and the Monday after it.
    std::vector<PlannedBreach> plannedBreaches(int vehicleIndex, int firstDay, int lastDay) const;
    // A driver's working day between two moments, in seconds of each activity, from the same day
    // plans: a truck's as its tachograph records them, a van's driver (who has no card) read the
    // same way from his van's plan. Rest is the time without another activity, so the parts add
    // up to the period.
    ActivitySeconds driverActivitySeconds(int vehicleIndex, double from, double to) const;
    // The driver's activity at the moment (0 rest, 2 work, 3 driving), read as above, and since
    // when it lasts.
    DriverActivity driverActivityAt(int vehicleIndex, double when) const;

    // Odometer (metres) at the start of a day, continuous from the fleet's start.
    std::int64_t odometerAtDayStart(int vehicleIndex, int dayNumber) const;
    // The distance, driving, ignition and abroad time of the plans between two moments (a tour
    // through the night counts on both days).
    PeriodFigures figures(int vehicleIndex, double from, double to) const;
    static VehicleLimits limits(const VehicleSpec &v);

    // Replies of the devices to SMS commands: each is delivered once, to the first login that
    // sees its vehicle and asks.
    void queueDeviceReply(DeviceReply reply);
    std::vector<DeviceReply> takeDeviceReplies(const std::function<bool(std::int32_t sn)> &sees);
    // Messages of the terminals, oldest first (at most the last 1000 are kept).
    void addTerminalMessage(TerminalMessage message);
    std::vector<TerminalMessage> terminalMessages() const;

private:
    std::shared_ptr<const DayPlan> plan(int vehicleIndex, int dayNumber) const;
    // What the day before and the hurried driver's plans ask of a truck's day.
    DayRules dayRules(int vehicleIndex, int dayNumber) const;
    // Where a day's work starts and ends (seconds of the day; the end may lie past midnight), and
    // whether the hurried driver's short daily rest follows it: what the next day's plan needs of
    // it, kept apart from the plans so that a plan made again finds them without its day before.
    struct DayEdges
    {
        bool working = false;
        int start = 0, end = 0;
        bool shortRestAfter = false;
    };
    DayEdges dayEdges(int vehicleIndex, int dayNumber) const;
    std::shared_ptr<const VehicleDay> generate(int vehicleIndex, int dayNumber) const;
    // The activity changes of a day plan for any vehicle kind (activityTimeline: trucks only).
    std::vector<ActivityChange> activityChanges(int vehicleIndex, int dayNumber) const;
    // Those of the days around a period, as one timeline.
    std::vector<ActivityChange> driverTimeline(int vehicleIndex, double from, double to) const;

    // The vehicle whose driver (and co-driver) drive the vehicle that day: itself, or the relief
    // driver's truck on the truck he relieves.
    int crewHome(int vehicleIndex, int dayNumber) const;
    // The vehicle the driver of vehicle `home` drives that day, -1 when he is off.
    int vehicleDrivenBy(int home, int dayNumber) const;

    std::uint32_t m_seed;
    std::vector<VehicleSpec> m_vehicles;
    std::unique_ptr<FarmModel> m_farm;
    int m_firstFarmMachine = -1; // the index of the first farm machine (-1: none)
    bool isFarmMachine(int vi) const
    {
        return m_firstFarmMachine >= 0 && vi >= m_firstFarmMachine
               && (m_firstDispenser < 0 || vi < m_firstDispenser);
    }
    std::unique_ptr<DispenserModel> m_dispensers;
    int m_firstDispenser = -1; // the index of the first dispenser (-1: none)
    std::map<std::int32_t, int> m_bySn, m_byId;
    std::map<std::int32_t, int> m_byDriver; // driver id -> his own vehicle
    int m_reliefDriverTruck = -1, m_relievedTruck = -1;
    CounterRestart m_counterRestart;
    CounterRestart m_canJump;
    DriverSpec m_reserveDriver;

    mutable std::mutex m_mutex;
    std::map<std::int32_t, DrivingStyle> m_styles; // set by tests, under m_mutex
    struct DayKey
    {
        int vehicle, day;
        bool operator==(const DayKey &o) const = default;
    };
    struct DayKeyHash
    {
        std::size_t operator()(const DayKey &k) const
        {
            return std::hash<std::uint64_t>{}(
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.vehicle)) << 32)
                    | static_cast<std::uint32_t>(k.day));
        }
    };
    // generated days, least recently used first in m_dayOrder (hashed: thousands of days are
    // kept, and a walk down a tree of them misses the cache at every step)
    mutable std::list<DayKey> m_dayOrder;
    mutable std::unordered_map<
            DayKey, std::pair<std::shared_ptr<const VehicleDay>, std::list<DayKey>::iterator>,
            DayKeyHash>
            m_days;
    mutable std::size_t m_cachedEvents = 0;
    mutable std::unordered_map<DayKey, std::pair<std::shared_ptr<const DayPlan>, std::uint64_t>,
                               DayKeyHash>
            m_plans;
    mutable std::uint64_t m_useCounter = 0;
    mutable std::unordered_map<DayKey, DayEdges, DayKeyHash> m_edges; // under m_mutex
    mutable std::mutex m_anchorMutex; // apart, so that filling anchors never holds up cache hits
    mutable std::vector<std::vector<std::int64_t>> m_odometerAnchors; // per vehicle, every 32 days
    // per vehicle: the distance of the last days whose itinerary was made (day % 8 -> day, metres),
    // so that the odometer of the next day sums what the days before it already drove
    mutable std::vector<std::array<std::pair<int, std::int64_t>, 8>> m_dayDistances;
    std::int64_t dayDistance(int vehicleIndex, int dayNumber) const; // under m_anchorMutex
    void keepDayDistance(int vehicleIndex, int dayNumber, std::int64_t metres) const;
    mutable std::mutex m_deviceMutex; // the devices' replies and the terminals' messages
    std::vector<DeviceReply> m_deviceReplies;
    std::vector<TerminalMessage> m_terminalMessages;
};

} // namespace fleetsim
