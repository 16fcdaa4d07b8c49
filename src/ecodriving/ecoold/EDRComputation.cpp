/*
 * Turns the recorded events of vehicles into driving-style rows, grades and scores. ComputeReport
 * gives each vehicle a job that reads its events and walks the days of the period. ComputeDay
 * makes one row per combination of driver, period name and country, and ComputeRow adds up the
 * unbroken runs measured by MeasureRun before it normalises the sums. The rows, grades and driver
 * ids of a result are parallel lists joined by index, so they must grow together. Driver names are
 * filled in per vehicle, and scores come last, on the merged result. The cell functions then
 * condense several rows or grades into one figure.
 */
#include "ecodriving/ecoold/EDRComputation.h"

#include "core/Cp1250.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "events/EVObliczeniaLista.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "maps/NazwyKrajow.h"

#include <algorithm>
#include <cmath>
#include <memory>

// A code without a name here gives a null string, not an error.
QString EDRTypeName(std::int32_t typeCode)
{
    switch (typeCode) {
    case 11:
        return QStringLiteral("osobowy");
    case 12:
        return QStringLiteral("ciężarowy");
    case 14:
        return QStringLiteral("maszyna");
    case 15:
        return QStringLiteral("dystrybutor");
    default:
        return {};
    }
}

namespace EDRComputation {

namespace {

using R = TRekZdarzenie;

// Speed classes are numbered 0..3. NormaliseRow and GradeRow treat the last one, 3, as driving
// over the speed limit.
constexpr int kEdrClassCount = 4;

// The bit must lie in 0..31, since a wider shift of a 32-bit word is undefined.
bool edrBit(std::uint32_t word, int bit)
{
    return (word >> bit) & 1u;
}

// Whole seconds from a to b (truncated, after rounding the span to milliseconds).
std::int32_t edrWholeSeconds(TDateTime a, TDateTime b)
{
    // Times are fractions of a day, so a span of 2 s may come out as 1999.9999 ms. Rounding to
    // milliseconds first keeps the division from turning it into 1 s.
    return std::int32_t(velmo::roundHalfEvenToInt64((b - a) * double(velmo::kMsPerDay)) / 1000);
}

std::int32_t edrRound(double v)
{
    return velmo::roundHalfEvenToInt(v);
}

bool edrValidClass(std::uint8_t k)
{
    // the device sends 0..3 or 255; any other byte counts as no class rather than indexing past
    // the four records
    return k < kEdrClassCount;
}

// Only the raw sums are added. The percentages and the rate per 100 m are derived later from the
// totals by edrNormaliseClass, as they cannot be summed.
void edrAddClass(TEDRClassRecord &to, const TEDRClassRecord &from)
{
    to.entries += from.entries;
    to.time += from.time;
    to.distance += from.distance;
}

// T is the row's driving time in seconds and D its distance in metres. 900 s of 3600 s give 25 %,
// and 3 entries in 1200 m give 0.25 per 100 m. A share is capped at 100, because class time also
// covers stretches that are not counted as driving and so may exceed T. A zero total gives 0
// instead of a division.
void edrNormaliseClass(TEDRClassRecord &c, std::int32_t T, std::int32_t D)
{
    c.timePercent = T > 0 ? std::min(edrRound(double(c.time) * 100.0 / T), 100) : 0;
    c.distancePercent = D > 0 ? std::min(edrRound(double(c.distance) * 100.0 / D), 100) : 0;
    c.entriesPer100m = D > 0 ? double(c.entries) * 100.0 / D : 0;
}

// The sums of one run added into the row.
void edrAddRun(TEDRRecord &row, const TEDRRecord &run)
{
    row.overSpeedCount += run.overSpeedCount;
    row.overRpmCount += run.overRpmCount;
    row.overSpeedTime += run.overSpeedTime;
    row.overRpmTime += run.overRpmTime;
    for (int k = 0; k < kEdrClassCount; ++k)
        edrAddClass(row.speedClasses[std::size_t(k)], run.speedClasses[std::size_t(k)]);
    row.overRpmDistance += run.overRpmDistance;
    row.accelerations += run.accelerations;
    row.brakings += run.brakings;
    // Peaks are the only fields not summed: the row keeps the highest value of its runs.
    row.maximumSpeed = std::max(row.maximumSpeed, run.maximumSpeed);
    row.maximumRpm = std::max(row.maximumRpm, run.maximumRpm);
    // Still load multiplied by seconds at this stage, which is why it can be added. NormaliseRow
    // divides it by the driving time once the runs are in.
    row.engineLoad += run.engineLoad;
    row.lowGearTime += run.lowGearTime;
    row.highGearTime += run.highGearTime;
    edrAddClass(row.lowGear, run.lowGear);
    edrAddClass(row.highGear, run.highGear);
    row.levelFuelUsed += run.levelFuelUsed;
    row.canFuelUsed += run.canFuelUsed;
    row.distance += run.distance;
    row.drivingTime += run.drivingTime;
    row.runLength += run.runLength;
    row.acceleratorPresses += run.acceleratorPresses;
    row.acceleratorFloored += run.acceleratorFloored;
    row.uphillTime += run.uphillTime;
    row.downhillTime += run.downhillTime;
    row.absCount += run.absCount;
}

// Keeps the order of first appearance, which ComputeDay passes on to the order of its rows.
template<class T>
void edrAppendUnique(std::vector<T> &list, const T &v)
{
    if (std::find(list.begin(), list.end(), v) == list.end())
        list.push_back(v);
}

// The event's period name as its record holds it, without a copy (valid while the record lives).
QByteArrayView edrNazwaOkresu(const TRekZdarzenie &z)
{
    // The name is stored as a length byte followed by its characters: a length of 5 means the
    // bytes o + 1 to o + 5. The cap at 40 bounds the view whatever the length byte says.
    const std::size_t o = TRekZdarzenie::kOffsetNazwaOkresu;
    const int n = std::min<int>(z.bajty[o], 40);
    return QByteArrayView(reinterpret_cast<const char *>(z.bajty.data() + o + 1), n);
}

} // namespace

// Without a cache argument the global one is used; when that is missing too, the vehicle comes
// back with its id alone.
TEDRVehicle VehicleFromCache(TOCacheDanychB *names, std::int32_t vehicleId)
{
    TEDRVehicle v;
    v.id = vehicleId;
    if (!names)
        names = OCacheDanychB;
    if (!names)
        return v;
    v.SN = names->SNPojazdu(vehicleId);
    v.typeCode = names->PojazdTP1(vehicleId);
    // The name is looked up by serial number, so SN has to be filled in before this call.
    v.name = names->NazwaPojazduZSN(v.SN);
    v.ksy12Low = names->PojazdKSY12Nisko(vehicleId);
    v.inputs = names->OpisyWejscPojazdu(vehicleId);
    return v;
}

// A source other than 1 or 3 falls back to the second counter.
std::int32_t Counter(const TRekZdarzenie &e, int counterSource)
{
    switch (counterSource) {
    case 1:
        return e.Licznik1();
    case 3:
        return e.Licznik3();
    default:
        return e.Licznik2();
    }
}

// Drops the fraction of a second, so callers add up the spans first and convert once: two spans of
// 1.6 s give 3 s together but 2 s when converted one by one.
std::int32_t DurationSeconds(TDateTime span)
{
    return velmo::msOfDay(span) / 1000;
}

// Measures the events first..last, both included, in one pass, and returns raw sums for edrAddRun.
// What an event reports holds until the next one, so each interval is credited to the state before
// the current event. The caller must pass first <= last, both within the list.
TEDRRecord MeasureRun(const TEDRContext &c, std::size_t first, std::size_t last)
{
    const EventList &ev = *c.events;
    const int src = c.settings->counterSource;
    const auto counter = [src](const R &e) {
        return Counter(e, src);
    };
    const R &f = ev[first];
    const R &l = ev[last];

    TEDRRecord r;
    // The counter difference is only the base; distances reported by F1_Magnes events are added in
    // the loop.
    r.distance = counter(l) - counter(f);
    r.runLength = edrWholeSeconds(f.Czas(), l.Czas());
    r.canFuelUsed = double(l.LicznikPaliwa() - f.LicznikPaliwa()) / 10.0;
    // Start level minus end level, corrected in the loop for refuelling and losses. With 50 at the
    // start, 30 refuelled and 60 at the end, the use is 50 - 60 + 30 = 20.
    r.levelFuelUsed = f.Paliwo() - l.Paliwo();
    bool driving = f.Flaga1(R::F1_Jazda);
    std::uint8_t k = f.PrzedzialPredkosci();
    std::size_t classStart = first;
    // On the first pass prev equals j, so the intervals are zero and nothing before the run is
    // counted.
    std::size_t prev = first;

    TDateTime rpmTime = 0, drivingTime = 0;
    std::array<TDateTime, kEdrClassCount> classTime{};
    // Zero means that no stretch of excessive revs is open. F1_Obroty opens one, F3_ObrotyWNormie
    // closes it, and one still open after the loop is closed at the last event.
    TDateTime rpmStartTime = 0;
    std::int32_t rpmStartDistance = 0;

    for (std::size_t j = first; j <= last; ++j) {
        const R &e = ev[j];
        const R &p = ev[prev];
        const std::uint32_t f1 = e.Flagi1(), f3 = e.Flagi3();
        if (edrBit(f1, R::F1_PrzekroczeniePredkosci))
            ++r.overSpeedCount;
        if (edrBit(f1, R::F1_Obroty)) {
            ++r.overRpmCount;
            rpmStartTime = e.Czas();
            rpmStartDistance = counter(e);
        }
        if (edrBit(f3, R::F3_ObrotyWNormie)) {
            if (rpmStartTime > 0) {
                rpmTime += e.Czas() - rpmStartTime;
                rpmStartTime = 0;
            }
            if (rpmStartDistance > 0) {
                r.overRpmDistance += counter(e) - rpmStartDistance;
                rpmStartDistance = 0;
            }
        }
        if (edrBit(f1, R::F1_Tankowanie))
            r.levelFuelUsed += e.ZmianaPaliwa();
        if (edrBit(f1, R::F1_Ubytek))
            r.levelFuelUsed -= e.ZmianaPaliwa();
        r.maximumRpm = std::max(r.maximumRpm, e.ObrotyMax());
        r.maximumSpeed = std::max(r.maximumSpeed, double(e.VMax()));
        // Must come before the driving state is updated below, as the time since the previous
        // event belongs to the old state.
        if (driving)
            drivingTime += e.Czas() - p.Czas();
        // the event's new driving state applies whether or not the vehicle was driving, so that
        // a drive that starts within the run is counted from there on
        if (edrBit(f1, R::F1_StanJazdy))
            driving = edrBit(f1, R::F1_Jazda);
        // Weights the load by the seconds it lasted, taking it from the previous event because
        // that reading held over the interval.
        r.engineLoad += double(p.OBE()) * edrWholeSeconds(p.Czas(), e.Czas());
        // A class is credited when it is left. If class 1 began at counter 1000 and an event at
        // 1400 reports class 2, class 1 gains 400 and one entry, and class 2 starts at 1400. An
        // event that repeats the current class changes nothing.
        if (edrBit(f3, R::F3_PrzedzialPredkosci) && e.PrzedzialPredkosci() != k) {
            if (edrValidClass(k)) {
                const R &s = ev[classStart];
                TEDRClassRecord &cls = r.speedClasses[k];
                classTime[k] += e.Czas() - s.Czas();
                cls.distance += counter(e) - counter(s);
                ++cls.entries;
            }
            k = e.PrzedzialPredkosci();
            classStart = j;
        }
        // Stands after the class change, so the extra distance goes to the class that holds from
        // this event on. It is added to both the run and the class, which keeps the class shares
        // in line with the total.
        if (edrBit(f1, R::F1_Magnes)) {
            r.distance += e.DystansNaMagnesie();
            if (edrValidClass(k))
                r.speedClasses[k].distance += e.DystansNaMagnesie();
        }
        prev = j;
    }
    if (rpmStartTime > 0)
        rpmTime += l.Czas() - rpmStartTime;
    if (rpmStartDistance > 0)
        r.overRpmDistance += counter(l) - rpmStartDistance;
    // The class still open at the end gets its time and distance up to the last event, but no
    // entry, since entries are counted on leaving.
    if (edrValidClass(k)) {
        const R &s = ev[classStart];
        classTime[k] += l.Czas() - s.Czas();
        r.speedClasses[k].distance += counter(l) - counter(s);
    }

    // Spans were gathered as fractions of a day and are cut to whole seconds only here, so the
    // truncation happens once per sum.
    r.overRpmTime = DurationSeconds(rpmTime);
    r.drivingTime = DurationSeconds(drivingTime);
    for (int n = 0; n < kEdrClassCount; ++n)
        r.speedClasses[std::size_t(n)].time = DurationSeconds(classTime[std::size_t(n)]);

    const auto input = [&](const char *name) {
        return MeasureNamedInput(c, QString::fromUtf8(name), first, last);
    };
    // The position in kNamedInputs decides which field is filled, so that table and these lines
    // must change together. An input the vehicle does not have gives zeros.
    r.brakings = input(kNamedInputs[0]).count;
    r.accelerations = input(kNamedInputs[1]).count;
    r.acceleratorPresses = input(kNamedInputs[2]).count;
    r.acceleratorFloored = input(kNamedInputs[3]).count;
    const TNamedInputMeasure low = input(kNamedInputs[4]);
    r.lowGearTime = low.seconds;
    r.lowGear.time = low.seconds;
    r.lowGear.entries = low.count;
    r.lowGear.distance = low.distance;
    const TNamedInputMeasure high = input(kNamedInputs[5]);
    r.highGearTime = high.seconds;
    r.highGear.time = high.seconds;
    r.highGear.entries = high.count;
    r.highGear.distance = high.distance;
    r.uphillTime = input(kNamedInputs[6]).seconds;
    r.downhillTime = input(kNamedInputs[7]).seconds;
    r.absCount = input(kNamedInputs[8]).count;
    return r;
}

// Finds the input by either of its names, the first match winning, and uses its index as the bit
// number in the event words. The vehicle's input list must therefore keep the order of the bits.
// An unknown name returns a zero measure.
TNamedInputMeasure MeasureNamedInput(const TEDRContext &c, const QString &name, std::size_t first,
                                     std::size_t last)
{
    TNamedInputMeasure m;
    int n = -1;
    const auto &inputs = c.vehicle->inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i].Nazwa2 == name || inputs[i].Nazwa == name) {
            n = int(i);
            break;
        }
    if (n < 0)
        return m;
    const EventList &ev = *c.events;
    const int src = c.settings->counterSource;
    TDateTime time = 0;
    // Starts one past the first event because each step looks back at its predecessor. An input
    // already on at the first event adds time and distance from there, but no count.
    for (std::size_t j = first + 1; j <= last; ++j) {
        const R &e = ev[j];
        const R &p = ev[j - 1];
        // Counting needs both the bit in Flagi2 and the input being on. An input switched on at 10
        // s and off at 25 s gives a count of 1 and 15 s.
        if (edrBit(e.Flagi2(), n) && edrBit(e.Wejscia(), n))
            ++m.count;
        if (edrBit(p.Wejscia(), n)) {
            time += e.Czas() - p.Czas();
            m.distance += Counter(e, src) - Counter(p, src);
        }
    }
    m.seconds = DurationSeconds(time);
    return m;
}

// Call once per row, after all runs are added. The load and the two accelerator fields are
// overwritten in place, so a second call would scale them again.
void NormaliseRow(TEDRRecord &r)
{
    const std::int32_t D = r.distance, T = r.drivingTime;
    if (D > 0) {
        const double km = D / 1000.0;
        const auto per100 = [km](double count) {
            // 4 brakings in 50,000 m are 4 / 50 * 100 = 8 per 100 km.
            return count / km * 100.0;
        };
        r.overSpeedPer100km = per100(r.overSpeedCount);
        r.overRpmPer100km = per100(r.overRpmCount);
        r.accelerationsPer100km = per100(r.accelerations);
        r.brakingsPer100km = per100(r.brakings);
        // These two have no separate rate field: from here on they hold rates per 100 km instead
        // of counts.
        r.acceleratorPresses = per100(r.acceleratorPresses);
        r.acceleratorFloored = per100(r.acceleratorFloored);
        r.absPer100km = per100(r.absCount);
        r.levelAverageConsumption = r.levelFuelUsed / km * 100.0;
        r.canAverageConsumption = r.canFuelUsed / km * 100.0;
    } else {
        r.overSpeedPer100km = r.overRpmPer100km = 0;
        r.accelerationsPer100km = r.brakingsPer100km = 0;
        r.acceleratorPresses = r.acceleratorFloored = 0;
        r.absPer100km = 0;
        r.levelAverageConsumption = r.canAverageConsumption = 0;
    }
    if (T > 0) {
        // A load of 50 for 600 s and 80 for 300 s sums to 54,000, which over 900 s of driving
        // gives 60.
        r.engineLoad = edrRound(r.engineLoad / T);
        r.averageSpeed = double(D) / T * 3600.0;
    } else {
        r.engineLoad = 0;
        r.averageSpeed = 0;
    }
    for (auto &cls : r.speedClasses)
        edrNormaliseClass(cls, T, D);
    edrNormaliseClass(r.lowGear, T, D);
    edrNormaliseClass(r.highGear, T, D);
    // MeasureRun leaves this field at its default, so the time over the limit is taken from the
    // top speed class. GradeRow relies on it, so it must be set before grading.
    r.overSpeedTime = r.speedClasses[3].time;
}

// Builds the row of one combination from the events i..q, both included. Events of the combination
// need not be adjacent: each unbroken stretch is measured separately and added. The row's date is
// the day of event i, whether or not that event belongs to the combination.
TEDRRecord ComputeRow(const TEDRContext &c, std::size_t i, std::size_t q, const QByteArray &period,
                      std::uint8_t country, std::int32_t driver)
{
    const EventList &ev = *c.events;
    const TEDRVehicle &v = *c.vehicle;
    TEDRRecord row;
    row.SN = v.SN;
    row.typeCode = v.typeCode;
    row.date = TDateTime(ev[i].Dzien());
    row.vehicleName = v.name;
    row.periodName = velmo::fromCp1250(period);
    row.countryName = NazwyKrajow::Nazwa(country);

    const auto matches = [&](const R &e) {
        // The period name is compared as raw bytes; only the row's own copy is converted to text.
        return e.CKR() == country && e.Id(1) == driver
               && edrNazwaOkresu(e) == QByteArrayView(period);
    };
    bool inRun = false;
    std::size_t runStart = 0;
    for (std::size_t j = i; j <= q; ++j) {
        const bool m = matches(ev[j]);
        if (!inRun) {
            if (m) {
                inRun = true;
                runStart = j;
            }
        } else if (!m) {
            // The run ends at the first event that no longer matches, because the last matching
            // state lasts until then. For events A A B A, the combination A gives the runs 0..2
            // and 3..3.
            edrAddRun(row, MeasureRun(c, runStart, j));
            inRun = false;
        }
    }
    // A run still open has no later event to close it, so it ends at q itself.
    if (inRun)
        edrAddRun(row, MeasureRun(c, runStart, q));
    NormaliseRow(row);
    return row;
}

// Expects a row already normalised by NormaliseRow. Each value is graded against the maximum of
// its measure, and the measure numbers must match the ones the calculator uses for its score
// records.
TEDRGrade GradeRow(const TEDRRecord &r, const TStyleCalculator &calc, std::uint16_t ksy12Low)
{
    const auto grade = [&calc](double value, int measure) {
        return GradePoints(value, calc.GetScoreRecord(measure).maximum);
    };
    TEDRGrade g;
    g.SN = r.SN;
    g.vehicleName = r.vehicleName;
    g.driverName = r.driverName;
    g.countryName = r.countryName;
    g.periodName = r.periodName;
    g.date = r.date;
    g.drivingTime = r.drivingTime;
    g.distance = r.distance;
    const double T = r.drivingTime, D = r.distance;
    // Without driving time the time grades keep their defaults, and the same holds for the
    // distance grades without distance.
    if (T > 0) {
        g.lowGearTime = grade(r.lowGearTime * 100.0 / T, 0);
        g.highGearTime = grade(r.highGearTime * 100.0 / T, 1);
        g.overSpeedTime = grade(r.overSpeedTime * 100.0 / T, 2);
        g.overRpmTime = grade(r.overRpmTime * 100.0 / T, 3);
        g.speedClass1Time = grade(r.speedClasses[0].timePercent, 14);
        g.speedClass2Time = grade(r.speedClasses[1].timePercent, 16);
        g.speedClass3Time = grade(r.speedClasses[2].timePercent, 18);
    }
    if (D > 0) {
        g.lowGearDistance = grade(r.lowGear.distancePercent, 12);
        g.highGearDistance = grade(r.highGear.distancePercent, 13);
        g.overRpmDistance = grade(r.overRpmDistance, 11);
        g.overSpeedDistance = grade(r.speedClasses[3].distancePercent, 10);
        g.speedClass1Distance = grade(r.speedClasses[0].distancePercent, 15);
        g.speedClass2Distance = grade(r.speedClasses[1].distancePercent, 17);
        g.speedClass3Distance = grade(r.speedClasses[2].distancePercent, 19);
    }
    // These need no guard, as NormaliseRow has already set the rates to 0 for a row without
    // distance.
    g.overSpeedCount = grade(r.overSpeedPer100km, 4);
    g.overRpmCount = grade(r.overRpmPer100km, 5);
    g.accelerations = grade(r.accelerationsPer100km, 6);
    g.brakings = grade(r.brakingsPer100km, 7);
    g.acceleratorPresses = grade(r.acceleratorPresses, 8);
    g.acceleratorFloored = grade(r.acceleratorFloored, 9);
    g.levelFuelUsed = r.levelFuelUsed;
    g.levelAverageConsumption = r.levelAverageConsumption;
    g.canFuelUsed = r.canFuelUsed;
    g.canAverageConsumption = r.canAverageConsumption;
    g.absPer100km = r.absPer100km;
    g.averageSpeed = r.averageSpeed;
    g.maximumSpeed = r.maximumSpeed;
    g.engineLoad = r.engineLoad;
    // The norm is held in tenths: 285 becomes 28.5.
    g.fuelNorm = ksy12Low / 10.0;
    return g;
}

// The three lists are extended together, so that index n still means the same row, grade and
// driver after the merge. The rows and grades of o are moved out and should not be read
// afterwards.
void TEDRResult::append(TEDRResult &&o)
{
    rows.insert(rows.end(), std::make_move_iterator(o.rows.begin()),
                std::make_move_iterator(o.rows.end()));
    grades.insert(grades.end(), std::make_move_iterator(o.grades.begin()),
                  std::make_move_iterator(o.grades.end()));
    drivers.insert(drivers.end(), o.drivers.begin(), o.drivers.end());
}

void ComputeDay(const TEDRContext &c, TDateTime dayStart, TDateTime dayEnd, TEDRResult &out)
{
    const EventList &ev = *c.events;
    const std::size_t n = ev.size();
    if (n == 0)
        return;
    const auto before = [](TDateTime t) {
        return [t](const R &e) {
            return e.Czas() < t;
        };
    };
    // the list is in time order: the counts of events earlier than a time are partition points
    const std::size_t i = std::size_t(std::partition_point(ev.begin(), ev.end(), before(dayStart))
                                      - ev.begin());
    // q is the first event at or after the end of the day, kept in the range so that the day's
    // last interval has an event to close it. Past the end of the list it falls back to the last
    // event.
    std::size_t q
            = std::size_t(std::partition_point(ev.begin(), ev.end(), before(dayEnd)) - ev.begin());
    if (q >= n)
        q = n - 1;
    // a day without events of its own gives no rows: otherwise the first event of a later day
    // alone would make a range and repeat that day's combinations with zeros
    if (q < i || ev[i].Czas() > dayEnd)
        return;
    std::vector<std::int32_t> drivers;
    std::vector<QByteArray> periods;
    std::vector<std::uint8_t> countries;
    for (std::size_t j = i; j <= q; ++j) {
        edrAppendUnique(drivers, ev[j].Id(1));
        // compared in place: a copy of every event's name would cost more than the day's rows
        const QByteArrayView nazwa = edrNazwaOkresu(ev[j]);
        if (std::none_of(periods.begin(), periods.end(),
                         [nazwa](const QByteArray &p) { return QByteArrayView(p) == nazwa; }))
            periods.push_back(nazwa.toByteArray());
        edrAppendUnique(countries, ev[j].CKR());
    }
    // Every combination gets a row, even one that never occurs together: 2 drivers, 1 period and 3
    // countries give 6 rows, and those without matching events hold zeros.
    for (const std::int32_t d : drivers)
        for (const QByteArray &p : periods)
            for (const std::uint8_t k : countries) {
                TEDRRecord row = ComputeRow(c, i, q, p, k, d);
                // Graded before the row is moved into the result. One element goes into each of
                // the three lists, which keeps them aligned.
                out.grades.push_back(GradeRow(row, *c.settings->calculator, c.vehicle->ksy12Low));
                out.rows.push_back(std::move(row));
                out.drivers.push_back(d);
            }
}

// Calls ComputeDay for each calendar day from the first to the last, both included. The time of
// day in the settings plays no part here, since both limits are cut to day numbers.
TEDRResult ComputeVehicle(const EventList &events, const TEDRVehicle &vehicle,
                          const TEDRSettings &settings)
{
    TEDRResult r;
    const TEDRContext c{&events, &vehicle, &settings};
    const std::int64_t firstDay = velmo::dayNumber(settings.from);
    const std::int64_t lastDay = velmo::dayNumber(settings.to);
    constexpr TDateTime kLastSecond = 86399.0 / 86400.0; // 23:59:59.000
    for (std::int64_t d = firstDay; d <= lastDay; ++d)
        ComputeDay(c, TDateTime(d), TDateTime(d) + kLastSecond, r);
    return r;
}

// Replaces the content of events. The marking steps work on the list just read, so the reading has
// to come first.
void ReadVehicleEvents(const EV_Odczyt::TIndeksCacheE &index, const TEDRVehicle &vehicle,
                       const TEDRSettings &settings, EventList &events)
{
    events.clear();
    // the period's days: a day's range may end only with an event of the period
    const std::int64_t first = velmo::dayNumber(settings.from);
    const std::int64_t last = velmo::dayNumber(settings.to);
    EV_Odczyt::CzytajDniKoncowe(index, vehicle.SN, first, last, events);
    EVObliczenia::OznaczZmianyIdentyfikatorow(events);
    glowny::OznaczDni(settings.specialDays, vehicle.SN, events);
    // The borders of the period are inserted only when a start is set.
    if (settings.from > 0)
        EVObliczenia::WstawGraniceOkresu(events, settings.from, settings.to);
}

// An id of 0 or below, or a missing one, means no driver. Otherwise the given namer goes first and
// the global cache second; with neither, the name stays empty.
void NameDrivers(TEDRResult &r, const TEDRVehicle &vehicle, const DriverNamer &namer)
{
    for (std::size_t n = 0; n < r.rows.size(); ++n) {
        const std::int32_t d = n < r.drivers.size() ? r.drivers[n] : 0;
        QString name;
        if (d <= 0)
            name = QStringLiteral("Brak kierowcy");
        else if (namer)
            name = namer(vehicle.id, d);
        else if (OCacheDanychB)
            name = OCacheDanychB->NazwaKTCH(vehicle.id, d);
        r.rows[n].driverName = name;
        if (n < r.grades.size())
            r.grades[n].driverName = name;
    }
}

// Returns the rows in the order of the vehicles, whatever order the jobs finish in.
TEDRResult ComputeReport(const std::vector<TEDRVehicle> &vehicles,
                         const EV_Odczyt::TIndeksCacheE &index, const TEDRSettings &settings,
                         const DriverNamer &namer, const TEDRFleetParameters &p)
{
    // One slot per vehicle: each job writes only its own element and the vector is never resized,
    // so the jobs need no lock.
    std::vector<std::unique_ptr<TEDRResult>> slots(vehicles.size());
    UruchamiaczFloty::TParametry r;
    r.Liczba = int(vehicles.size());
    r.Watki = p.threads;
    r.Przerwij = p.cancel;
    r.Postep = p.progress;
    r.Praca = [&](int i) {
        EventList events;
        const TEDRVehicle &v = vehicles[std::size_t(i)];
        ReadVehicleEvents(index, v, settings, events);
        slots[std::size_t(i)] = std::make_unique<TEDRResult>(ComputeVehicle(events, v, settings));
    };
    // names come from the caches, which only the calling thread reads
    r.Wstaw = [&](int i) {
        if (slots[std::size_t(i)])
            NameDrivers(*slots[std::size_t(i)], vehicles[std::size_t(i)], namer);
    };
    UruchamiaczFloty::Uruchom(r);

    TEDRResult all;
    // A slot is still null when its job has not run, and that vehicle is left out.
    for (auto &s : slots)
        if (s)
            all.append(std::move(*s));
    // Scores are worked out on the merged grades, once the fleet run is over.
    if (settings.calculator)
        for (TEDRGrade &g : all.grades)
            settings.calculator->ComputeScore(g);
    return all;
}

// --- cell rules

double CellDistanceWeighted(const std::vector<TCellRow> &rows)
{
    // The sums are kept in single precision, so switching to double could change the last digits
    // of the result. 10 km at 5 and 30 km at 7 give 260 / 40 = 6.5, and rows without distance give
    // 0.
    float sum = 0, weights = 0;
    for (const TCellRow &r : rows) {
        sum += float(r.distance) * float(r.value);
        weights += float(r.distance);
    }
    return weights > 0 ? double(sum / weights) : 0.0;
}

double CellTimeWeighted(const std::vector<TCellRow> &rows)
{
    double sum = 0, weights = 0;
    for (const TCellRow &r : rows) {
        sum += r.drivingTime * r.value;
        weights += r.drivingTime;
    }
    return weights > 0 ? sum / weights : 0.0;
}

double CellAverageSpeed(const std::vector<TCellRow> &rows)
{
    // Divides total distance by total time instead of averaging the rows' speeds: 100 km in 1 h
    // and 20 km in 0.5 h give 80 km/h, not 70. The value field of the rows is not used.
    double distance = 0, time = 0;
    for (const TCellRow &r : rows) {
        distance += r.distance;
        time += r.drivingTime;
    }
    return time > 0 ? (distance / 1000.0) / (time / 3600.0) : 0.0;
}

double CellEngineLoad(const std::vector<TCellRow> &rows)
{
    return CellTimeWeighted(rows);
}

namespace {

// Turns each percentage back into an amount of the chosen weight and takes the share of the total.
// 25 % of 3600 s and 50 % of 1800 s are 1800 s of 5400 s, so 33 %.
double edrCellPercent(const std::vector<TCellRow> &rows, double TCellRow::*weight)
{
    double a = 0, total = 0;
    for (const TCellRow &r : rows) {
        // The running sum is rounded after every row, not once at the end, so the order of the
        // rows can affect the result.
        a = velmo::roundHalfEven(a + r.value * (r.*weight) / 100.0);
        total += r.*weight;
    }
    return total > 0 ? velmo::roundHalfEven(a * 100.0 / total) : 0.0;
}

} // namespace

double CellPercentByTime(const std::vector<TCellRow> &rows)
{
    return edrCellPercent(rows, &TCellRow::drivingTime);
}

double CellPercentByDistance(const std::vector<TCellRow> &rows)
{
    return edrCellPercent(rows, &TCellRow::distance);
}

// Groups the grades by vehicle, weights consumption by distance within each, and averages the
// vehicles' points equally, however far each one drove. 100 km at 20 and 300 km at 28 make 10,400
// / 400 = 26 for that vehicle.
double CellFuelGrade(const std::vector<const TEDRGrade *> &grades, const TStyleCalculator &calc)
{
    struct Vehicle
    {
        std::int32_t SN;
        double km = 0, weighted = 0, norm = 0;
    };
    std::vector<Vehicle> vehicles; // in order of first appearance
    for (const TEDRGrade *g : grades) {
        auto it = std::find_if(vehicles.begin(), vehicles.end(),
                               [g](const Vehicle &v) { return v.SN == g->SN; });
        if (it == vehicles.end()) {
            // The norm is taken from the vehicle's first grade; later grades add only distance and
            // consumption.
            vehicles.push_back({g->SN, 0, 0, g->fuelNorm});
            it = std::prev(vehicles.end());
        }
        const double km = g->distance / 1000.0;
        it->km += km;
        it->weighted += km * g->canAverageConsumption;
    }
    double sum = 0;
    int counted = 0;
    for (const Vehicle &v : vehicles) {
        // A vehicle without distance has no average consumption, so it is neither divided nor
        // counted.
        if (!(v.km > 0))
            continue;
        sum += calc.FuelNormPoints(float(v.norm), float(v.weighted / v.km));
        ++counted;
    }
    return counted > 0 ? sum / counted : 0.0;
}

// Combines the grades in two steps: a mean per measure weighted by driving time, then a mean over
// the enabled measures by their weights. Grades of 8 and 5 with weights 2 and 1 give 21 / 3 = 7.
double CellScore(const std::vector<const TEDRGrade *> &grades, const TStyleCalculator &calc)
{
    float time = 0;
    // Holds every measure except fuel, so kFuelMeasure must be the last index, kScoreCount - 1.
    std::array<float, TStyleCalculator::kScoreCount - 1> sums{};
    for (const TEDRGrade *g : grades) {
        time += float(g->drivingTime);
        for (int m = 0; m < TStyleCalculator::kFuelMeasure; ++m)
            sums[std::size_t(m)]
                    += float(g->drivingTime) * float(TStyleCalculator::GradeValue(*g, m));
    }
    double sum = 0, weights = 0;
    for (int m = 0; m < TStyleCalculator::kScoreCount; ++m) {
        const TScoreRecord rec = calc.GetScoreRecord(m);
        if (!rec.enabled)
            continue;
        // Fuel is judged per vehicle against its norm, so it is computed from the grades directly
        // and not from the time-weighted sums.
        const double grade = m == TStyleCalculator::kFuelMeasure
                                     ? CellFuelGrade(grades, calc)
                                     : (time > 0 ? double(sums[std::size_t(m)] / time) : 0.0);
        sum += rec.weight * grade;
        weights += rec.weight;
    }
    return weights > 0 ? sum / weights : 0.0;
}

} // namespace EDRComputation
