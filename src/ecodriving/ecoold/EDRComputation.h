#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "ecodriving/ecoold/EDRGrade.h"
#include "ecodriving/ecoold/EDRRecord.h"
#include "events/CacheDanychB.h"
#include "tables/SpecialDayRows.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace EV_Odczyt {
class TIndeksCacheE;
}
class TStyleCalculator;

// The computation of the older eco-driving report: the cached events of each chosen vehicle turned
// into statistics rows (one per day, driver, period name and country) and their grade rows. Nothing
// here shows a window or asks the server: a vehicle is computed from values prepared beforehand
// on the GUI thread, so that several vehicles can be computed at once on the fleet runner.
namespace EDRComputation {

using EventList = std::vector<TRekZdarzenie>;

// What a vehicle's computation takes of the vehicle base.
struct TEDRVehicle
{
    std::int32_t id = 0;
    std::int32_t SN = 0;
    std::int32_t typeCode = 0; // TP1
    QString name;
    std::uint16_t ksy12Low = 0; // fuel norm in tenths of a litre per 100 km
    TOCacheDanychB::OpisyWejsc inputs = TOCacheDanychB::DomyslneOpisyWejsc();
};
// The vehicle's values from the name caches (the global one for nullptr).
TEDRVehicle VehicleFromCache(TOCacheDanychB *names, std::int32_t vehicleId);

// What every vehicle's computation shares.
struct TEDRSettings
{
    TDateTime from = 0, to = 0;
    // the general report options' counter source: 1 GPS, 3 analogue tachograph, otherwise the
    // vehicle odometer
    int counterSource = 2;
    std::vector<glowny::TDzienSpecjalny> specialDays;
    // the measures' maxima are read from it when grading; never changed by the computation
    const TStyleCalculator *calculator = nullptr;
};

// The distance counter of an event chosen by the counter source.
std::int32_t Counter(const TRekZdarzenie &e, int counterSource);

// The measuring context of one vehicle's events.
struct TEDRContext
{
    const EventList *events = nullptr;
    const TEDRVehicle *vehicle = nullptr;
    const TEDRSettings *settings = nullptr;
};

// Count, whole seconds and distance of a named input over a run.
struct TNamedInputMeasure
{
    std::int32_t count = 0;
    std::int32_t seconds = 0;
    std::int32_t distance = 0;
};

// The nine input names the report counts.
inline constexpr const char *kNamedInputs[9]
        = {"Agres hamowanie",  "Agres przyspieszanie", "Agresywny gaz",
           "Pedał w podłodze", "Zbyt niski bieg",      "Zbyt wysoki bieg",
           "Jazda pod górę",   "Jazda w dół",          "ABS"};

// A duration in days as the report counts it: the hours, minutes and seconds of its time of day
// (whole days drop out).
std::int32_t DurationSeconds(TDateTime span);

// The statistics of the events first..last (indexes into the context's list).
TEDRRecord MeasureRun(const TEDRContext &c, std::size_t first, std::size_t last);
// The input of the vehicle described so (first or second description, exact) over first..last;
// zeros when the vehicle has no such input.
TNamedInputMeasure MeasureNamedInput(const TEDRContext &c, const QString &name, std::size_t first,
                                     std::size_t last);
// Counts into rates and shares, the mean engine load and the average speed.
void NormaliseRow(TEDRRecord &row);

// The row of driver, period name and country over the events i..q: the sum of its runs,
// normalised. The driver's name is left empty: it is named on the calling thread (NameDrivers).
TEDRRecord ComputeRow(const TEDRContext &c, std::size_t i, std::size_t q, const QByteArray &period,
                      std::uint8_t country, std::int32_t driver);
// The grades 0..10 of a row against the calculator's maxima.
TEDRGrade GradeRow(const TEDRRecord &row, const TStyleCalculator &calculator,
                   std::uint16_t ksy12Low);

// The rows and grades of a run, in the same order (grade n belongs to row n); `drivers` holds
// each row's driver id until the rows are named.
struct TEDRResult
{
    std::vector<TEDRRecord> rows;
    std::vector<TEDRGrade> grades;
    std::vector<std::int32_t> drivers;
    void append(TEDRResult &&other);
};

// Every driver × period name × country combination of the day dayStart..dayEnd, in the order of
// first appearance, also those that never occur together.
void ComputeDay(const TEDRContext &c, TDateTime dayStart, TDateTime dayEnd, TEDRResult &out);
// Every calendar day of the period over an event list already read and prepared.
TEDRResult ComputeVehicle(const EventList &events, const TEDRVehicle &vehicle,
                          const TEDRSettings &settings);
// The vehicle's cached days of the period (plain files), identifier changes, special days and,
// with a start above 0, the period's boundaries.
void ReadVehicleEvents(const EV_Odczyt::TIndeksCacheE &index, const TEDRVehicle &vehicle,
                       const TEDRSettings &settings, EventList &events);

// Gives each row its driver's name: "Brak kierowcy" for an id of 0 or less, otherwise the namer's
// (without one, the card name of the name caches) (calling thread).
using DriverNamer = std::function<QString(std::int32_t vehicleId, std::int32_t driverId)>;
void NameDrivers(TEDRResult &r, const TEDRVehicle &vehicle, const DriverNamer &namer);

struct TEDRFleetParameters
{
    int threads = 0; // 0: the machine's, 1: serial on the calling thread
    std::function<bool()> cancel;
    std::function<void(int done)> progress;
};
// Rows and grades of all vehicles in the order of the choice, each grade's total computed with
// the calculator's ComputeScore. The vehicles are computed on the fleet runner; the result equals
// the serial computation.
TEDRResult ComputeReport(const std::vector<TEDRVehicle> &vehicles,
                         const EV_Odczyt::TIndeksCacheE &index, const TEDRSettings &settings,
                         const DriverNamer &namer, const TEDRFleetParameters &p = {});

// --- cell rules: a table cell covering one or more rows
struct TCellRow
{
    double value = 0;
    double distance = 0;    // the row's "Dystans"
    double drivingTime = 0; // the row's "Czas jazdy"
};
// Σ(distance × value) ÷ Σ distance in single precision; 0 when Σ distance <= 0.
double CellDistanceWeighted(const std::vector<TCellRow> &rows);
// Σ(time × value) ÷ Σ time in double precision; 0 when Σ time <= 0.
double CellTimeWeighted(const std::vector<TCellRow> &rows);
// km ÷ h of the rows; 0 when Σ time <= 0.
double CellAverageSpeed(const std::vector<TCellRow> &rows);
// Σ(value × time) ÷ Σ time; 0 when Σ time <= 0.
double CellEngineLoad(const std::vector<TCellRow> &rows);
// A share in percent carried as a running whole number of seconds (metres) rounded after each row.
double CellPercentByTime(const std::vector<TCellRow> &rows);
double CellPercentByDistance(const std::vector<TCellRow> &rows);
// The mean fuel-norm points of the cell's vehicles with a distance, from their distance-weighted
// CAN consumption.
double CellFuelGrade(const std::vector<const TEDRGrade *> &grades,
                     const TStyleCalculator &calculator);
// Measures 0..19 time-weighted (single precision), 20 by CellFuelGrade, and their weighted total
// over the enabled measures; 0 when the weights add up to 0 or less.
double CellScore(const std::vector<const TEDRGrade *> &grades, const TStyleCalculator &calculator);

} // namespace EDRComputation
