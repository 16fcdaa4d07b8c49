// The older eco-driving report's computation over small event fixtures: the rows of a day's
// combinations, the measuring of runs, normalisation, grading, the cell rules of the tables and
// the fleet runner's result against the serial one.
#include "core/DateTime.h"
#include "ecodriving/ecoold/EDRComputation.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "events/IndeksCacheE.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace EDRComputation;
using R = TRekZdarzenie;

namespace {

constexpr std::int64_t kEdrDay = 46000; // a day number well inside the range of the files
constexpr double kEdrHour = 1.0 / 24.0;

// One event of the fixtures: time, driver, period, country, counter (the vehicle odometer),
// driving state and the flag words.
struct EdrEv
{
    // May pass 24 to reach later days: 56 is 08:00 two days after the fixture day.
    double hours = 0; // since the fixture day's midnight
    std::int32_t driver = 0;
    const char *period = "";
    std::uint8_t country = 36;
    std::int32_t counter = 0;
    bool driving = true;
    std::uint32_t flags1 = 0;
    std::uint32_t flags3 = 0;
    // Used as a zero-based index, so 1 is the class the tests call class two; the default of 255
    // lies outside the four indexes 0 to 3.
    std::uint8_t speedClass = 255;
    // Bit n is the state of the vehicle's input n. The word of changes must have the same bit set
    // on each event where that state flips, so switching off is written as state 0 with change bit
    // 1.
    std::uint32_t inputs = 0;
    std::uint32_t inputChanges = 0;
    std::uint8_t load = 0;
};

R edrEvent(const EdrEv &s, std::int32_t sn = 7)
{
    R e;
    e.UstawSN(sn);
    e.UstawCzas(TDateTime(kEdrDay) + s.hours * kEdrHour);
    e.UstawId(1, s.driver);
    e.UstawNazwaOkresu(QByteArray(s.period));
    e.UstawCKR(s.country);
    e.UstawLicznik2(s.counter);
    // F1_StanJazdy is set on every fixture event and F1_Jazda only when driving. A parked event
    // therefore still carries a driving state instead of leaving it out.
    std::uint32_t f1 = s.flags1 | (1u << R::F1_StanJazdy);
    if (s.driving)
        f1 |= 1u << R::F1_Jazda;
    e.UstawFlagi1(f1);
    e.UstawFlagi3(s.flags3);
    e.UstawPrzedzialPredkosci(s.speedClass);
    e.UstawWejscia(s.inputs);
    e.UstawFlagi2(s.inputChanges);
    e.UstawOBE(s.load);
    return e;
}

// Keeps the order of the specs and does not sort, so they have to be written in ascending time.
// Fields only some tests need, such as fuel or the magnet distance, are set on the list afterwards
// by index.
EventList edrEvents(std::initializer_list<EdrEv> specs, std::int32_t sn = 7)
{
    EventList list;
    for (const EdrEv &s : specs)
        list.push_back(edrEvent(s, sn));
    return list;
}

// Bundles one vehicle, its settings, a calculator and the events that a test fills in. The
// settings and each context hold pointers to the fixture's own members, so a copied fixture would
// still point at the calculator of the first one, and a context must not outlive its fixture.
struct EdrFixture
{
    TStyleCalculator calculator;
    TEDRVehicle vehicle;
    TEDRSettings settings;
    EventList events;

    EdrFixture()
    {
        vehicle.id = 70;
        vehicle.SN = 7;
        vehicle.typeCode = 12;
        vehicle.name = QStringLiteral("WX 1234");
        vehicle.ksy12Low = 300;
        settings.from = TDateTime(kEdrDay);
        // Noon does not cut the day short: the whole-day test keeps this end and still expects
        // events up to 23:59:59 to count.
        settings.to = TDateTime(kEdrDay) + 0.5;
        settings.calculator = &calculator;
    }
    TEDRContext context() const { return {&events, &vehicle, &settings}; }
    // Measures all the events as one run, without splitting them by day, driver or period. Both
    // indexes are inclusive, so the list must hold at least one event before the call.
    TEDRRecord run() const { return MeasureRun(context(), 0, events.size() - 1); }
    // Goes through the full path of one vehicle: rows and grades first, then the names. The naming
    // step is needed because the tests compare driver names; the namer ignores its first argument,
    // so driver 2 becomes "K2".
    TEDRResult day() const
    {
        TEDRResult r = ComputeVehicle(events, vehicle, settings);
        NameDrivers(r, vehicle,
                    [](std::int32_t, std::int32_t d) { return QStringLiteral("K%1").arg(d); });
        return r;
    }
};

} // namespace

TEST(EDRComputation, TwoDriversInTwoPeriodsGiveFourRowsInOrderOfAppearance)
{
    EdrFixture f;
    f.events = edrEvents({{8, 1, "X", 36, 0},
                          {9, 1, "X", 36, 50000},
                          {10, 2, "Y", 36, 90000},
                          {11, 2, "Y", 36, 120000}});
    // Two drivers and two periods are crossed, so the pairs that never occurred, K1 with Y and K2
    // with X, still get rows, filled with zeros.
    const TEDRResult r = f.day();
    ASSERT_EQ(r.rows.size(), 4u);
    ASSERT_EQ(r.grades.size(), 4u);
    struct Expected
    {
        const char *driver, *period;
        std::int32_t distance, drivingTime;
    };
    // A's run ends at B's first event, which is its last event; B's run runs to the day's end
    const Expected expected[] = {{"K1", "X", 90000, 7200},
                                 {"K1", "Y", 0, 0},
                                 {"K2", "X", 0, 0},
                                 {"K2", "Y", 30000, 3600}};
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const TEDRRecord &row = r.rows[n];
        EXPECT_EQ(row.driverName, QString::fromUtf8(expected[n].driver));
        EXPECT_EQ(row.periodName, QString::fromUtf8(expected[n].period));
        EXPECT_EQ(row.countryName, QStringLiteral("Polska"));
        EXPECT_EQ(row.distance, expected[n].distance);
        EXPECT_EQ(row.drivingTime, expected[n].drivingTime);
        EXPECT_EQ(row.date, TDateTime(kEdrDay));
        EXPECT_EQ(row.SN, 7);
        EXPECT_EQ(row.vehicleName, QStringLiteral("WX 1234"));
        EXPECT_EQ(r.grades[n].driverName, row.driverName);
        EXPECT_EQ(r.grades[n].distance, row.distance);
        // The 300 in the vehicle's ksy12Low is in tenths and reaches the grade as 30.0.
        EXPECT_DOUBLE_EQ(r.grades[n].fuelNorm, 30.0);
    }
}

TEST(EDRComputation, DriverlessEventsAndUnknownCountriesAreNamed)
{
    EdrFixture f;
    f.events = edrEvents({{8, 0, "X", 200, 0}, {9, 0, "X", 200, 1000}});
    const TEDRResult r = f.day();
    ASSERT_EQ(r.rows.size(), 1u);
    // Driver 0 gets this fixed text and not the namer's "K0", while the unknown country 200 is
    // left as an empty name.
    EXPECT_EQ(r.rows[0].driverName, QStringLiteral("Brak kierowcy"));
    EXPECT_EQ(r.rows[0].countryName, QString());
}

TEST(EDRComputation, DaysWithoutEventsGiveNoRowsAndEachDayHasItsOwnRows)
{
    EdrFixture f;
    f.settings.to = TDateTime(kEdrDay) + 2.5; // three days; the middle one has no events
    f.events = edrEvents({{8, 1, "X", 36, 0},
                          {9, 1, "X", 36, 1000},
                          {56, 1, "X", 36, 2000},
                          {57, 1, "X", 36, 5000}});
    const TEDRResult r = f.day();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].date, TDateTime(kEdrDay));
    // the first day's range ends with the first event after it
    EXPECT_EQ(r.rows[0].distance, 2000);
    // The empty middle day is skipped, so the second row belongs to the third day. Nothing follows
    // its last event, so its range ends there: 5000 - 2000 = 3000.
    EXPECT_EQ(r.rows[1].date, TDateTime(kEdrDay + 2));
    EXPECT_EQ(r.rows[1].distance, 3000);
}

TEST(EDRComputation, AWholeDayInSpeedClassTwo)
{
    EdrFixture f;
    for (int h = 0; h < 24; ++h)
        f.events.push_back(edrEvent({double(h), 1, "X", 36, h * 50000, true, 0, 0, 1}));
    // The closing event stands one second before midnight, which keeps it in the same day and
    // makes the run 86399 s. A run of exactly 24 hours would count as 0, because durations drop
    // whole days. The counter ends at 24 × 50000 = 1200000.
    f.events.push_back(edrEvent({24.0 - 1.0 / 3600.0, 1, "X", 36, 1200000, true, 0, 0, 1}));
    const TEDRResult r = f.day();
    ASSERT_EQ(r.rows.size(), 1u);
    const TEDRRecord &row = r.rows[0];
    EXPECT_EQ(row.drivingTime, 86399);
    EXPECT_EQ(row.distance, 1200000);
    const TEDRClassRecord &c2 = row.speedClasses[1];
    EXPECT_EQ(c2.time, 86399);
    EXPECT_EQ(c2.distance, 1200000);
    EXPECT_EQ(c2.timePercent, 100);
    EXPECT_EQ(c2.distancePercent, 100);
    EXPECT_EQ(c2.entries, 0); // never left
    for (int k : {0, 2, 3})
        EXPECT_EQ(row.speedClasses[std::size_t(k)].time, 0) << k;
    EXPECT_EQ(r.grades[0].speedClass2Time, 0); // 100 % against a maximum of 25
}

TEST(EDRComputation, SpeedClassChangesSplitTimeAndDistanceAndGapsAddDistance)
{
    EdrFixture f;
    constexpr std::uint32_t kChange = 1u << R::F3_PrzedzialPredkosci;
    // Class index 0 holds from 8:00 to 9:00 and index 3 from 9:00 to 10:00. The event at 9:30
    // changes no class and is there only to carry the magnet gap.
    f.events = edrEvents({{8, 1, "X", 36, 0, true, 0, 0, 0},
                          {9, 1, "X", 36, 30000, true, 0, kChange, 3},
                          {9.5, 1, "X", 36, 70000, true, 1u << R::F1_Magnes, 0, 3},
                          {10, 1, "X", 36, 100000, true, 0, kChange, 0}});
    f.events[2].UstawDystansNaMagnesie(5000);
    const TEDRRecord r = f.run();
    EXPECT_EQ(r.speedClasses[0].time, 3600);
    EXPECT_EQ(r.speedClasses[0].distance, 30000);
    // The last event enters this class again, yet the count stays 1: an entry is counted when the
    // class is left, and the run ends before that.
    EXPECT_EQ(r.speedClasses[0].entries, 1);
    EXPECT_EQ(r.speedClasses[3].time, 3600);
    EXPECT_EQ(r.speedClasses[3].distance, 75000); // 70000 by the counter and the 5000 gap
    EXPECT_EQ(r.speedClasses[3].entries, 1);
    EXPECT_EQ(r.distance, 105000);
    // NormaliseRow changes the row it is given, so it works on a copy and the measured values stay
    // as they were.
    TEDRRecord n = r;
    NormaliseRow(n);
    EXPECT_EQ(n.overSpeedTime, 3600); // the time of class 4
    EXPECT_EQ(n.speedClasses[3].timePercent, 50);
}

TEST(EDRComputation, EngineSpeedExceedancesClosedAndStillOpenAtTheRunsEnd)
{
    // An exceedance opens with a bit in the first flag word and closes with a bit in the third. If
    // no closing bit comes, the run's last event closes it.
    constexpr std::uint32_t kStart = 1u << R::F1_Obroty;
    constexpr std::uint32_t kEnd = 1u << R::F3_ObrotyWNormie;
    struct Case
    {
        const char *what;
        std::uint32_t endFlags3;
        std::int32_t time, distance;
    };
    const Case cases[] = {{"closed at 10:05", kEnd, 300, 2000}, {"open at the end", 0, 600, 4000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EdrFixture f;
        // The event at 9:30 lies before the exceedance and must add nothing. Closing at 10:05
        // gives 300 s and 3000 - 1000 = 2000; staying open until 10:10 gives 600 s and 5000 - 1000
        // = 4000.
        f.events = edrEvents({{9.5, 1, "X", 36, 500},
                              {10, 1, "X", 36, 1000, true, kStart},
                              {10 + 5.0 / 60, 1, "X", 36, 3000, true, 0, c.endFlags3},
                              {10 + 10.0 / 60, 1, "X", 36, 5000}});
        const TEDRRecord r = f.run();
        EXPECT_EQ(r.overRpmCount, 1);
        EXPECT_EQ(r.overRpmTime, c.time);
        EXPECT_EQ(r.overRpmDistance, c.distance);
    }
}

TEST(EDRComputation, DrivingStateFuelAndEngineLoad)
{
    EdrFixture f;
    f.events = edrEvents({{8, 1, "X", 36, 0, false, 0, 0, 255, 0, 0, 40},
                          {9, 1, "X", 36, 0, true, 0, 0, 255, 0, 0, 80},
                          {10, 1, "X", 36, 50000, true, 1u << R::F1_Tankowanie},
                          {11, 1, "X", 36, 100000, false, 1u << R::F1_PrzekroczeniePredkosci}});
    f.events[0].UstawPaliwo(100);
    f.events[2].UstawZmianaPaliwa(60);
    f.events[3].UstawPaliwo(140);
    f.events[0].UstawLicznikPaliwa(1000);
    f.events[3].UstawLicznikPaliwa(1250);
    f.events[1].UstawVMax(92);
    f.events[2].UstawObrotyMax(2100);
    TEDRRecord r = f.run();
    // parked until 9:00, then driving until 11:00
    EXPECT_EQ(r.drivingTime, 7200);
    EXPECT_EQ(r.runLength, 10800);
    // Level at the start less level at the end plus the fuel added on the way: 20.
    EXPECT_DOUBLE_EQ(r.levelFuelUsed, 100 - 140 + 60);
    // The fuel counter runs in tenths: 1250 - 1000 = 250 gives 25.
    EXPECT_DOUBLE_EQ(r.canFuelUsed, 25);
    // The flag sits on the run's last event, so that event is still searched for exceedances
    // although no time or distance follows it.
    EXPECT_EQ(r.overSpeedCount, 1);
    EXPECT_DOUBLE_EQ(r.maximumSpeed, 92);
    EXPECT_EQ(r.maximumRpm, 2100);
    NormaliseRow(r);
    // The load of the parked hour goes into the sum, but that hour is not in the divisor: 432000 ÷
    // 7200 = 60.
    EXPECT_DOUBLE_EQ(r.engineLoad, 60); // (40 + 80) × 3600 s over 7200 s of driving
    // A row's average speed is in metres per hour, 100000 m over 2 h, unlike the cell rule below,
    // which works in kilometres per hour.
    EXPECT_DOUBLE_EQ(r.averageSpeed, 50000);
    EXPECT_DOUBLE_EQ(r.levelAverageConsumption, 20);
    EXPECT_DOUBLE_EQ(r.canAverageConsumption, 25);
    EXPECT_DOUBLE_EQ(r.overSpeedPer100km, 1);
}

TEST(EDRComputation, ARowWithoutDistanceOrWithoutDrivingTimeGivesZeros)
{
    EdrFixture f;
    // Score record 11 holds the maximum for the distance driven with engine speed exceeded.
    // Setting it to 4000 makes the last grades of this test come out as 10 - 10 × 1000 ÷ 4000 =
    // 7.5.
    f.calculator.SetScoreRecord(11, [&] {
        TScoreRecord m = f.calculator.GetScoreRecord(11);
        m.maximum = 4000;
        return m;
    }());
    // no distance: driving on the spot with a low gear; no driving time: pushed 2 km
    TEDRRecord still;
    still.drivingTime = 3600;
    still.lowGearTime = 360;
    still.overSpeedCount = 3;
    still.canFuelUsed = 5;
    still.levelFuelUsed = 4;
    still.engineLoad = 3600 * 30;
    still.lowGear.distance = 0;
    TEDRRecord parked;
    parked.distance = 2000;
    parked.overRpmDistance = 1000;
    parked.lowGear.distance = 500;
    parked.engineLoad = 1000;
    parked.speedClasses[0].time = 100;
    // Normalising has to come before grading, since the grade for exceedances is taken from the
    // rate per 100 km that this step works out.
    NormaliseRow(still);
    NormaliseRow(parked);

    // Three exceedances without any distance give a rate of 0 and not a division by zero, which
    // then earns the full 10 points.
    EXPECT_EQ(still.overSpeedPer100km, 0);
    EXPECT_EQ(still.canAverageConsumption, 0);
    EXPECT_EQ(still.levelAverageConsumption, 0);
    EXPECT_EQ(still.engineLoad, 30);
    const TEDRGrade gs = GradeRow(still, f.calculator, 0);
    EXPECT_DOUBLE_EQ(gs.lowGearTime, 6); // 10 % against 25
    EXPECT_EQ(gs.lowGearDistance, 0);    // distance grades stay 0
    EXPECT_EQ(gs.overRpmDistance, 0);
    EXPECT_EQ(gs.speedClass1Distance, 0);
    EXPECT_DOUBLE_EQ(gs.overSpeedCount, 10); // a rate of 0

    EXPECT_EQ(parked.engineLoad, 0);
    EXPECT_EQ(parked.averageSpeed, 0);
    EXPECT_EQ(parked.speedClasses[0].timePercent, 0);
    EXPECT_EQ(parked.lowGear.distancePercent, 25);
    const TEDRGrade gp = GradeRow(parked, f.calculator, 0);
    // This 0 comes from the missing driving time, whereas the 0 for the low gear distance below is
    // a computed grade: 10 - 10 × 25 ÷ 25.
    EXPECT_EQ(gp.lowGearTime, 0); // time grades stay 0
    EXPECT_EQ(gp.speedClass1Time, 0);
    EXPECT_DOUBLE_EQ(gp.lowGearDistance, 0);   // 25 % against 25
    EXPECT_DOUBLE_EQ(gp.overRpmDistance, 7.5); // metres against the maximum read now
    EXPECT_EQ(gp.engineLoad, 0);
}

TEST(EDRComputation, NamedInputsByEitherDescription)
{
    // Bit 5 has to match the index in vehicle.inputs, because the description stored at that index
    // decides what the bit means.
    constexpr std::uint32_t kBit = 1u << 5;
    struct Case
    {
        const char *what;
        const char *first, *second;
        std::int32_t abs;
    };
    // Either description is enough, and the comparison is case-sensitive: "abs" counts nothing.
    // Two of the four changes switch the input on, hence 2.
    const Case cases[] = {{"no input described ABS", "", "", 0},
                          {"first description", "ABS", "", 2},
                          {"second description", "", "ABS", 2},
                          {"another case", "abs", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EdrFixture f;
        f.vehicle.inputs[5].Nazwa = QString::fromUtf8(c.first);
        f.vehicle.inputs[5].Nazwa2 = QString::fromUtf8(c.second);
        // on at 9:00 (counted), off at 9:30, on at 10:00 (counted), off at 11:00
        f.events = edrEvents({{8, 1, "X", 36, 0},
                              {9, 1, "X", 36, 1000, true, 0, 0, 255, kBit, kBit},
                              {9.5, 1, "X", 36, 2000, true, 0, 0, 255, 0, kBit},
                              {10, 1, "X", 36, 3000, true, 0, 0, 255, kBit, kBit},
                              {11, 1, "X", 36, 7000, true, 0, 0, 255, 0, kBit}});
        const TEDRRecord r = f.run();
        EXPECT_EQ(r.absCount, c.abs);
    }
}

TEST(EDRComputation, WrongGearInputsFillTheirRecords)
{
    constexpr std::uint32_t kLow = 1u << 2;
    EdrFixture f;
    f.vehicle.inputs[2].Nazwa = QStringLiteral("Zbyt niski bieg");
    // The input is on from 9:00 to 9:30, which gives 1800 s and 4000 - 1000 = 3000 m. Against the
    // whole run of 7200 s and 10000 m that makes 25 % and 30 %.
    f.events = edrEvents({{8, 1, "X", 36, 0},
                          {9, 1, "X", 36, 1000, true, 0, 0, 255, kLow, kLow},
                          {9.5, 1, "X", 36, 4000, true, 0, 0, 255, 0, kLow},
                          {10, 1, "X", 36, 10000}});
    TEDRRecord r = f.run();
    EXPECT_EQ(r.lowGearTime, 1800);
    EXPECT_EQ(r.lowGear.time, 1800);
    EXPECT_EQ(r.lowGear.entries, 1);
    EXPECT_EQ(r.lowGear.distance, 3000);
    EXPECT_EQ(r.highGearTime, 0);
    NormaliseRow(r);
    EXPECT_EQ(r.lowGear.timePercent, 25);
    EXPECT_EQ(r.lowGear.distancePercent, 30);
}

TEST(EDRComputation, DurationsCountOnlyTheirTimeOfDay)
{
    // The argument is in days and only its fraction counts: 1.5 days gives half a day, 43200 s,
    // and 2.0 gives nothing.
    EXPECT_EQ(DurationSeconds(1.5), 43200);
    EXPECT_EQ(DurationSeconds(2.0), 0);
    EXPECT_EQ(DurationSeconds(90.0 / 86400), 90);
    EdrFixture f;
    f.events = edrEvents({{0, 1, "X", 36, 0}, {26, 1, "X", 36, 100000}});
    EXPECT_EQ(f.run().drivingTime, 7200); // 26 hours drop their whole day
}

TEST(EDRComputation, GradesUseTheUnroundedTimeSharesAndTheCalculatorsMaxima)
{
    EdrFixture f;
    TEDRRecord row;
    row.drivingTime = 3000;
    row.distance = 10000;
    row.lowGearTime = 100; // 3.33 % against 25: 8.666...
    row.overSpeedPer100km = 10;
    TEDRGrade g = GradeRow(row, f.calculator, 85);
    // The share stays at 3.33 %; the whole-number 3 % would give 8.8 instead of 8.67.
    EXPECT_DOUBLE_EQ(g.lowGearTime, 10 - 10 * (100 * 100.0 / 3000) / 25);
    EXPECT_DOUBLE_EQ(g.overSpeedCount, 5); // 10 against 20
    // The third argument of GradeRow is the fuel norm in tenths.
    EXPECT_DOUBLE_EQ(g.fuelNorm, 8.5);
    EXPECT_EQ(g.fuelGrade, 0);
    // Score record 4 holds the maximum for the speeding rate. Raising it from 20 to 40 moves the
    // grade from 5 to 10 - 10 × 10 ÷ 40 = 7.5, which shows that the maximum is read at each call.
    TScoreRecord m = f.calculator.GetScoreRecord(4);
    m.maximum = 40;
    f.calculator.SetScoreRecord(4, m);
    g = GradeRow(row, f.calculator, 85);
    EXPECT_DOUBLE_EQ(g.overSpeedCount, 7.5);
}

// --- cell rules

TEST(EDRComputation, CellRulesOnThreeRows)
{
    // value, distance, driving time
    const std::vector<TCellRow> rows = {{33, 7, 7}, {50, 3, 3}, {25, 10, 31}};
    const std::vector<TCellRow> none = {{33, 0, 0}, {50, 0, 0}};
    struct Case
    {
        const char *rule;
        double (*fn)(const std::vector<TCellRow> &);
        double expected;
    };
    const Case cases[] = {
            {"distance-weighted", CellDistanceWeighted, double(631.0f / 20.0f)},
            {"time-weighted", CellTimeWeighted, 1156.0 / 41.0},
            {"average speed", CellAverageSpeed, (20 / 1000.0) / (41 / 3600.0)},
            {"engine load", CellEngineLoad, 1156.0 / 41.0},
            // the running whole number: 2, round(3.5) = 4, round(11.75) = 12 → 1200 ÷ 41
            {"percent by time", CellPercentByTime, 29},
            // 2, 4, round(6.5) = 6 → 600 ÷ 20
            {"percent by distance", CellPercentByDistance, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_DOUBLE_EQ(c.fn(rows), c.expected);
        EXPECT_EQ(c.fn(none), 0);
        EXPECT_EQ(c.fn({}), 0);
    }
}

TEST(EDRComputation, CellFuelGradeIsTheMeanOfTheVehiclesCanPoints)
{
    const TStyleCalculator calc;
    const auto grade = [](std::int32_t sn, std::int32_t distance, double can, double level) {
        TEDRGrade g;
        g.SN = sn;
        g.distance = distance;
        g.canAverageConsumption = can;
        g.levelAverageConsumption = level;
        g.fuelNorm = 30;
        return g;
    };
    // vehicle 1: (10 × 29 + 30 × 31) ÷ 40 = 30.5 l; vehicle 2: 29 l; vehicle 3 drove nothing
    const TEDRGrade g[] = {grade(1, 10000, 29, 12), grade(2, 5000, 29, 40), grade(1, 30000, 31, 12),
                           grade(3, 0, 50, 50)};
    const std::vector<const TEDRGrade *> cell = {&g[0], &g[1], &g[2], &g[3]};
    const double expected
            = (double(calc.FuelNormPoints(30, 30.5f)) + double(calc.FuelNormPoints(30, 29))) / 2;
    // Checks the expected value itself against fixed numbers, since it comes from the same
    // calculator as the result. The mean is 7.8; counting vehicle 3 as a third vehicle with no
    // points would give 5.2.
    EXPECT_NEAR(expected, (6.075 + 9.525) / 2, 1e-4);
    EXPECT_DOUBLE_EQ(CellFuelGrade(cell, calc), expected);
    EXPECT_EQ(CellFuelGrade({&g[3]}, calc), 0);
    EXPECT_EQ(CellFuelGrade({}, calc), 0);
}

TEST(EDRComputation, CellScoreWeighsGradesByDrivingTime)
{
    TStyleCalculator calc;
    for (int m = 0; m < TStyleCalculator::kScoreCount; ++m) {
        TScoreRecord r = calc.GetScoreRecord(m);
        // Leaves only the low gear time (0) and the fuel grade (20) enabled, with weights 1 and 3.
        // The other records keep a weight of 1 but must not enter the divisor of 4.
        r.enabled = m == 0 || m == 20;
        r.weight = m == 20 ? 3 : 1;
        calc.SetScoreRecord(m, r);
    }
    const auto grade = [](std::int32_t time, double lowGear) {
        TEDRGrade g;
        g.SN = 1;
        g.drivingTime = time;
        g.distance = 10000;
        g.lowGearTime = lowGear;
        g.canAverageConsumption = 29;
        g.fuelNorm = 30;
        g.fuelGrade = 1; // never read: the cell computes its own fuel grade
        return g;
    };
    const TEDRGrade g[] = {grade(100, 10), grade(300, 2), grade(0, 7)};
    const std::vector<const TEDRGrade *> cell = {&g[0], &g[1], &g[2]};
    const double fuel = calc.FuelNormPoints(30, 29);
    // The low gear part is (100 × 10 + 300 × 2 + 0 × 7) ÷ 400 = 4, so the grade without driving
    // time has no say in it.
    EXPECT_NEAR(CellScore(cell, calc), (4 + 3 * fuel) / 4, 1e-5);

    for (int m : {0, 20}) {
        TScoreRecord r = calc.GetScoreRecord(m);
        r.weight = 0;
        calc.SetScoreRecord(m, r);
    }
    // With both enabled weights at 0 there is nothing to divide by, and the score is 0.
    EXPECT_EQ(CellScore(cell, calc), 0);
}

// --- the fleet runner

TEST(EDRComputation, FleetRunnerRowsEqualTheSerialRun)
{
    const velmo::test::TempProgramFolder dir;
    const QString folder = EV_Odczyt::FolderCacheE();
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<TEDRVehicle> vehicles;
    for (int v = 0; v < 5; ++v) {
        TEDRVehicle veh;
        veh.id = 100 + v;
        veh.SN = 500 + v;
        veh.name = QStringLiteral("P%1").arg(v);
        veh.ksy12Low = std::uint16_t(250 + v);
        vehicles.push_back(veh);
        for (std::int64_t d = 0; d < 3; ++d) {
            // Leaves out three of the fifteen vehicle-days: vehicle 1 on day 2, vehicle 2 on day 1
            // and vehicle 3 on day 0.
            if ((v + d) % 4 == 3)
                continue; // some vehicle-days without a file
            EventList list;
            for (int h = 6; h < 18; ++h) {
                // The driver changes at noon, the period is Y at every third hour, the country
                // changes at 9:00 and the vehicle stands at 10:00 and 15:00, so rows split in
                // several ways. The 500000 per day exceeds a day's span of 220000, which keeps the
                // counter rising from day to day.
                EdrEv s{double(h),
                        (h < 12 ? 1 : 2) + v,
                        h % 3 ? "X" : "Y",
                        std::uint8_t(36 + h / 9),
                        std::int32_t(d * 500000 + h * 20000 + v * 100),
                        h % 5 != 0};
                s.flags1 = h % 4 == 0 ? 1u << R::F1_PrzekroczeniePredkosci : 0;
                R e = edrEvent(s, veh.SN);
                // edrEvent places every event on the first day, so the time is moved on to agree
                // with the day in the file's name.
                e.UstawCzas(e.Czas() + double(d));
                list.push_back(e);
            }
            ASSERT_TRUE(EV_Odczyt::ZapiszPlikDnia(
                    folder + EV_Odczyt::NazwaPlikuDnia(veh.SN, kEdrDay + d), list.data(),
                    list.size()));
        }
    }
    // Read only after all the day files are written, so that the index can list them.
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(folder);
    TStyleCalculator calc;
    TEDRSettings settings;
    settings.from = TDateTime(kEdrDay);
    settings.to = TDateTime(kEdrDay + 2) + 0.75;
    settings.calculator = &calc;
    const DriverNamer namer = [](std::int32_t v, std::int32_t d) {
        return QStringLiteral("%1/%2").arg(v).arg(d);
    };
    // The two calls differ only in the first number of the last argument, 1 against 3; the result
    // must not depend on it.
    const TEDRResult serial = ComputeReport(vehicles, index, settings, namer, {1, {}, {}});
    const TEDRResult fleet = ComputeReport(vehicles, index, settings, namer, {3, {}, {}});
    ASSERT_GT(serial.rows.size(), 20u);
    // These sizes are asserted, not just expected, because the loop below indexes both results
    // with the same n.
    ASSERT_EQ(fleet.rows.size(), serial.rows.size());
    ASSERT_EQ(fleet.grades.size(), serial.grades.size());
    bool anyScore = false;
    for (std::size_t n = 0; n < serial.rows.size(); ++n) {
        SCOPED_TRACE(n);
        const TEDRRecord &a = serial.rows[n], &b = fleet.rows[n];
        EXPECT_EQ(a.SN, b.SN);
        EXPECT_EQ(a.date, b.date);
        EXPECT_EQ(a.driverName, b.driverName);
        EXPECT_EQ(a.periodName, b.periodName);
        EXPECT_EQ(a.countryName, b.countryName);
        EXPECT_EQ(a.distance, b.distance);
        EXPECT_EQ(a.drivingTime, b.drivingTime);
        EXPECT_EQ(a.overSpeedCount, b.overSpeedCount);
        // Compared exactly, without a tolerance: both ways of running must do the same arithmetic
        // in the same order.
        EXPECT_EQ(serial.grades[n].score, fleet.grades[n].score);
        anyScore = anyScore || serial.grades[n].score > 0;
        if (n > 0) {
            EXPECT_LE(serial.rows[n - 1].SN, a.SN); // the vehicles in the order of the choice
        }
    }
    // Without this, scores that were all 0 would pass the comparison above and prove nothing.
    EXPECT_TRUE(anyScore);
    // The namer's first argument is the vehicle's id, 100, and not its SN, 500.
    EXPECT_TRUE(serial.rows.front().driverName.startsWith(QStringLiteral("100/")));
}
