// Custom summaries of the pivot's users, written here as fixtures of the engine: the daily-sum
// pivot "Tabele przestawne" (averages, positive-only sums, AdBlue), the per-diem pivot "Diety"
// (each driver once per cell, nothing below the first level, distance floored per driver) and
// the fields-and-machines pivot (whole-period totals by level, areas once per field name,
// percentages rounded after each addition, values per hectare only beside their distance).
#include "reporting/pivot/PivotEngine.h"

#include "PivotTestSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace velmo::pivot;
using namespace velmo::pivot::test;

namespace {

// Turns UTF-8 literals into QString, so Polish letters in captions and records survive.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Finds the row line by its header texts and reads it at column node 0. These pivots have no
// column fields, so that node covers all records of the line. A path that matches no line is
// reported as a test failure and gives an empty value.
CellValue nodeValue(const PivotEngine &e, const QStringList &row, int field)
{
    const int line = rowLineOf(e, row);
    if (line < 0) {
        ADD_FAILURE() << "no line " << row.join('/').toStdString();
        return {};
    }
    return e.value(e.line(Axis::Row, line).node, 0, field);
}

// "Tabele przestawne" ---------------------------------------------------------------------------

enum DailyItem {
    // The values are positions in a record's row of cells. The gaps stay empty cells, and
    // DailyItems is the length of the row.
    Vehicle = 0,
    DrivingTime = 12,
    Distance = 15,
    FuelCan = 18,
    Fuel = 19,
    IdleFuel = 40,
    AdBlue = 46,
    DailyItems = 49
};

// Takes field numbers as returned by addField, not item numbers. The sums are divided, not the
// daily speeds averaged: 50 km in 1 h and 30 km in 0.5 h give 80 / 1.5 = 53.3, where the mean of
// 50 and 60 would be 55.
CustomSummary averageSpeed(int distance, int drivingTime)
{
    return [=](const CellContext &c) -> CellValue {
        const double hours = c.sum(drivingTime) / 3600;
        return hours == 0 ? 0 : c.sum(distance) / 1000 / hours;
    };
}

// Fuel per 100 km, with distance stored in metres: 12 over 80000 m is 12 / 80 * 100 = 15. A cell
// without distance gives 0, which avoids dividing by zero.
CustomSummary averageUse(int fuel, int distance)
{
    return [=](const CellContext &c) -> CellValue {
        const double km = c.sum(distance) / 1000;
        return km == 0 ? 0 : c.sum(fuel) / km * 100;
    };
}

// The sign is tested record by record, so -1 and 4 give 4 and not 3. This is why it walks the
// records and cannot use c.sum().
CustomSummary positiveSum(int field)
{
    return [=](const CellContext &c) -> CellValue {
        double total = 0;
        for (const int r : c.records()) {
            const double v = c.number(field, r);
            if (!isEmptyNumber(v) && v > 0)
                total += v;
        }
        return total;
    };
}

// Here the sign is tested on the finished sum, unlike positiveSum: -2 and 1 add up to -1 and give
// 0, where adding only positive records would give 1.
CustomSummary adBlueUse(int field)
{
    return [=](const CellContext &c) -> CellValue {
        const double total = c.sum(field);
        return total > 0 ? total : 0;
    };
}

TEST(PivotDailySums, CustomSummariesOverTheCellsRecords)
{
    struct Rec
    {
        // The initialisers below fill these by position, so the order matters: metres, seconds,
        // then the four amounts.
        double distance, drivingTime, fuel, fuelCan, idle, adBlue;
    };
    struct Case
    {
        const char *name;
        std::vector<Rec> records;
        double speed, use, useCan, idle, adBlue;
    };
    // The third case has 2 km and 2 of fuel, hence 100 per 100 km, but no driving time, hence
    // speed 0. The last one drives 1 km in 36 s, which is 0.01 h, hence 100.
    const Case cases[] = {
            {"two days",
             {{50000, 3600, 8, 7, 2, 3}, {30000, 1800, 4, 5, 3, 1}},
             80.0 / 1.5,
             15,
             15,
             5,
             4},
            {"no driving time, no distance", {{0, 0, 3, 2, 1, 2}}, 0, 0, 0, 1, 2},
            {"negative values",
             {{1000, 0, 1, 1, -1, -2}, {1000, 0, 1, 1, 4, 1}},
             0,
             100,
             100,
             4,
             0},
            {"AdBlue exactly 0", {{1000, 36, 0, 0, 0, 2}, {0, 0, 0, 0, 0, -2}}, 100, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSource source;
        for (const Rec &r : c.records) {
            // Starts with empty cells, so items the case does not set count as missing and not as
            // 0.
            std::vector<TestValue> row(DailyItems);
            row[Vehicle] = s("WA 1");
            row[DrivingTime] = r.drivingTime;
            row[Distance] = r.distance;
            row[Fuel] = r.fuel;
            row[FuelCan] = r.fuelCan;
            row[IdleFuel] = r.idle;
            row[AdBlue] = r.adBlue;
            source.records.push_back(row);
        }
        PivotEngine e;
        e.setSource(&source);
        e.addField(textField(Vehicle, "Pojazd", Area::Row, 0));
        const int drive = e.addField(
                numberField(DrivingTime, "Czas jazdy", Area::Data, 0, Summary::Sum, Kind::Integer));
        const int dist = e.addField(numberField(Distance, "Dystans", Area::Data, 1));
        const int fuel = e.addField(numberField(Fuel, "Zużycie paliwa", Area::Data, 2));
        const int fuelCan = e.addField(numberField(FuelCan, "Zużycie paliwa (CAN)", Area::Data, 3));
        // the custom fields read the columns of the fields above (shown or not)
        auto custom = [&](const char *caption, CustomSummary f, int place) {
            // The item number 0 has no effect on the results: the functions used here read other
            // fields by the numbers they captured and do not ask for their own field.
            PivotField field = numberField(0, s(caption), Area::Data, place, Summary::Custom);
            field.custom = std::move(f);
            return e.addField(field);
        };
        const int speed = custom("V średnia", averageSpeed(dist, drive), 4);
        const int use = custom("Średnie zużycie", averageUse(fuel, dist), 5);
        const int useCan = custom("Średnie zużycie (CAN)", averageUse(fuelCan, dist), 6);
        const int idleRaw = e.addField(numberField(IdleFuel, "idle", Area::Data, 7));
        // The raw column is hidden, yet the custom function can still read it. It has to be added
        // first, because positiveSum needs its field number.
        e.field(idleRaw).visible = false;
        const int idle = custom("Jałowe - zużycie", positiveSum(idleRaw), 8);
        const int adRaw = e.addField(numberField(AdBlue, "adblue", Area::Data, 9));
        e.field(adRaw).visible = false;
        const int ad = custom("AdBlue - zużycie", adBlueUse(adRaw), 10);
        e.build();
        // There is a single vehicle, so its line and the grand total cover the same records and
        // must agree.
        for (const QStringList &line : {QStringList{"WA 1"}, QStringList{"Suma"}}) {
            EXPECT_NEAR(*nodeValue(e, line, speed), c.speed, 1e-9);
            EXPECT_NEAR(*nodeValue(e, line, use), c.use, 1e-9);
            EXPECT_NEAR(*nodeValue(e, line, useCan), c.useCan, 1e-9);
            EXPECT_EQ(nodeValue(e, line, idle), c.idle);
            EXPECT_EQ(nodeValue(e, line, ad), c.adBlue);
        }
    }
}

// Counts the calls of the custom function to show that building computes nothing, and that a
// second request for the same cell uses the kept value.
TEST(PivotDailySums, ACustomValueIsComputedOnceUntilTheNextBuild)
{
    TestSource source;
    source.records = {{s("A"), 1.0}, {s("A"), 2.0}, {s("B"), 4.0}};
    PivotEngine e;
    e.setSource(&source);
    e.addField(textField(0, "Pojazd", Area::Row, 0));
    int calls = 0;
    PivotField f = numberField(1, "Suma własna", Area::Data, 0, Summary::Custom);
    f.custom = [&calls](const CellContext &c) -> CellValue {
        ++calls;
        // c.field() is the field being computed, so this adds up its own column: 1 + 2 + 4 = 7 in
        // the grand total.
        return c.sum(c.field());
    };
    const int own = e.addField(f);
    e.build();
    EXPECT_EQ(calls, 0) << "computed when asked for";
    EXPECT_EQ(nodeValue(e, {"Suma"}, own), 7);
    EXPECT_EQ(nodeValue(e, {"Suma"}, own), 7);
    EXPECT_EQ(calls, 1);
    e.build();
    EXPECT_EQ(nodeValue(e, {"A"}, own), 3);
    EXPECT_EQ(calls, 2);
}

// "Diety" ---------------------------------------------------------------------------------------

enum DietItem { Driver, Route, Country, Pension, DriverDistance };

// The pension once per driver of the cell, nothing below the driver's own line.
CustomSummary pensionOfDrivers(int driver, int pension)
{
    // The pension is repeated on every record of a driver, so a plain sum would count Nowak's 1000
    // three times. Depth 0 is the grand total and depth 1 the driver's line; deeper lines give 0,
    // not an empty value.
    return [=](const CellContext &c) -> CellValue {
        if (c.rowDepth() > 1)
            return 0;
        std::set<int> seen;
        double total = 0;
        for (const int r : c.records()) {
            // insert() reports true only for an id not seen before, so the first record of each
            // driver supplies the amount. Equal texts share an id within a column.
            if (seen.insert(c.textId(driver, r)).second)
                total += c.number(pension, r);
        }
        return total;
    };
}

// Each driver's distance in the cell, floored to whole km, valued at 10 a km.
CustomSummary distanceBonus(int driver, int distance)
{
    // Metres are gathered per driver before flooring. Nowak's R1 has 600 + 700 = 1300 m, hence 1
    // km and 10, though each of its two country lines floors to 0. A total therefore cannot be
    // made by adding up the lines below it.
    return [=](const CellContext &c) -> CellValue {
        std::map<int, double> metres;
        for (const int r : c.records())
            metres[c.textId(driver, r)] += c.number(distance, r);
        double total = 0;
        for (const auto &[id, m] : metres)
            total += 10 * std::floor(m / 1000);
        return total;
    };
}

TEST(PivotPerDiem, DriversOnceACellNothingBelowTheFirstLevelDistanceFlooredPerDriver)
{
    TestSource source;
    // The arguments follow the order of DietItem, which gives each value its item number.
    auto rec = [&](const char *d, const char *r, const char *c, double pension, double m) {
        source.records.push_back({s(d), s(r), s(c), pension, m});
    };
    rec("Nowak", "R1", "Polska", 1000, 600);
    rec("Nowak", "R1", "Niemcy", 1000, 700);
    rec("Nowak", "R2", "Niemcy", 1000, 500);
    rec("Adamski", "R1", "Czechy", 800, 2500);
    PivotEngine e;
    e.setSource(&source);
    const int driver = e.addField(textField(Driver, "Kierowca", Area::Row, 0));
    e.addField(textField(Route, "Trasa", Area::Row, 1));
    e.addField(textField(Country, "Kraj", Area::Row, 2));
    const int pensionRaw = e.addField(numberField(Pension, "p", Area::Data, 0));
    const int distRaw = e.addField(numberField(DriverDistance, "d", Area::Data, 0));
    e.field(pensionRaw).visible = false;
    e.field(distRaw).visible = false;
    PivotField pension = numberField(Pension, "Pensja", Area::Data, 0, Summary::Custom);
    // Reads the hidden raw field, not the column of the field it is set on, so pensionRaw must
    // already have its number.
    pension.custom = pensionOfDrivers(driver, pensionRaw);
    const int pen = e.addField(pension);
    PivotField bonus
            = numberField(DriverDistance, "Dieta (dystans)", Area::Data, 1, Summary::Custom);
    bonus.custom = distanceBonus(driver, distRaw);
    const int dist = e.addField(bonus);
    e.build();
    struct Case
    {
        QStringList line;
        double pension, bonus;
    };
    const Case cases[] = {
            {{"Suma"}, 1800, 30}, // 1.8 km floored to 1, 2.5 km to 2; not 4.3 km floored to 4
            {{"Nowak Suma"}, 1000, 10},
            {{"Nowak", "R1 Suma"}, 0, 10},
            {{"Nowak", "R1", "Polska"}, 0, 0},
            {{"Nowak", "R2", "Niemcy"}, 0, 0},
            {{"Adamski Suma"}, 800, 20},
            {{"Adamski", "R1", "Czechy"}, 0, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.join('/').toStdString());
        // A 0 expected here means a value that equals 0; an empty cell would not match it.
        EXPECT_EQ(nodeValue(e, c.line, pen), c.pension);
        EXPECT_EQ(nodeValue(e, c.line, dist), c.bonus);
    }
}

// Fields and machines ---------------------------------------------------------------------------

enum FieldItem { Machine, FieldName, Driven, ImplementArea, GrossArea, Done, WholeUse };

// The vehicle's whole-period figure (every row of a vehicle carries it): by the level of the
// cell's row group and the place of the vehicle among the row fields.
CustomSummary wholePeriod(int vehicle, int field)
{
    // Each record carries the vehicle's whole figure, so records are never added, only compared:
    // P1 has three records of 100 and its line shows 100. Adding is right only across different
    // vehicles, and the branches below find the lines whose children are vehicles.
    return [=](const CellContext &c) -> CellValue {
        // The row fields are looked up at each call, so the same function follows a vehicle that
        // is moved or hidden after it was set.
        const auto &rows = c.rowFields();
        const auto at = std::find(rows.begin(), rows.end(), vehicle);
        const bool vehicleFirst = !rows.empty() && rows.front() == vehicle;
        auto sumChildren = [&] {
            double t = 0;
            for (int i = 0; i < c.rowChildCount(); ++i)
                t += c.rowChildValue(i).value_or(0);
            return CellValue(t);
        };
        // With the vehicle first, the grand total's children are the vehicles: 100 + 50 = 150.
        if (c.rowDepth() == 0 && vehicleFirst)
            return sumChildren();
        // With the vehicle second, a first-level line has vehicles as children: F1 holds P1 and
        // P2, so 100 + 50 = 150.
        if (c.rowDepth() == 1 && at != rows.end() && !vehicleFirst)
            return sumChildren();
        // Otherwise the grand total takes the largest child value, not the largest record. With
        // the vehicle second the children are F1 = 150 and F2 = 100, so it shows 150, while the
        // records reach only 100. The sum branch above must come first, since it also applies at
        // depth 0.
        if (c.rowDepth() == 0 && c.rowChildCount() > 0) {
            double m = 0;
            for (int i = 0; i < c.rowChildCount(); ++i)
                m = std::max(m, c.rowChildValue(i).value_or(0));
            return m;
        }
        // Starts empty so that a cell without records stays empty; the very low fallback lets the
        // first record win, even a negative one.
        CellValue m;
        for (const int r : c.records())
            m = std::max(m.value_or(-1e300), c.number(field, r));
        return m;
    };
}

// A field's area once per field name: the first row of each name in the cell.
CustomSummary areaOncePerName(int name, int area)
{
    // Names are told apart by text id alone, whatever the vehicle. F1 appears under P1 and P2, yet
    // the grand total counts its 20 once.
    return [=](const CellContext &c) -> CellValue {
        std::set<int> seen;
        double total = 0;
        for (const int r : c.records()) {
            if (seen.insert(c.textId(name, r)).second)
                total += c.number(area, r);
        }
        return total;
    };
}

// Per cent done: rounded to whole (halves to even) after each addition, at most 100.
CustomSummary percentDone(int field)
{
    // An empty cell gives no value, not 0. std::nearbyint follows the current rounding mode, by
    // default halves to even; std::round would turn 20.5 into 21 and 51.5 into 52, against the 50
    // expected for P1 and F1. The cap comes after the loop.
    return [=](const CellContext &c) -> CellValue {
        if (c.records().empty())
            return {};
        double total = 0;
        for (const int r : c.records())
            total = std::nearbyint(total + c.number(field, r));
        return std::min(total, 100.0);
    };
}

// Distance per hectare of the implement's area, only while the distance stands in the data area.
CustomSummary distancePerHectare(int distance, int area)
{
    // The test is on the distance's place in the layout, not on whether its numbers can be read:
    // outside the data area the result is empty, while a small area gives 0. The limit is strict,
    // so an area of exactly 100 also gives 0.
    return [=](const CellContext &c) -> CellValue {
        if (!c.inDataArea(distance))
            return {};
        const double a = c.sum(area);
        return a != 0 && a > 100 ? c.sum(distance) / a : 0;
    };
}

// Four records shared by the tests below. The int members hold field numbers returned by addField:
// the source columns first, then the custom fields computed from them.
struct MachinesPivot
{
    TestSource source;
    PivotEngine e;
    int vehicle, name, driven, implement, gross, done, whole;
    int ownWhole, ownArea, ownDone, perHa;

    MachinesPivot()
    {
        // The arguments follow the order of FieldItem: distance, implement area, gross area, per
        // cent done, whole-period use.
        auto rec = [&](const char *v, const char *f, double d, double a, double g, double p,
                       double w) {
            source.records.push_back({s(v), s(f), d, a, g, p, w});
        };
        rec("P1", "F1", 10, 60, 20, 20.5, 100);
        rec("P1", "F1", 5, 50, 20, 30.5, 100);
        rec("P1", "F2", 8, 30, 5, 60.4, 100);
        rec("P2", "F1", 2, 20, 20, 50, 50);
        e.setSource(&source);
        vehicle = e.addField(textField(Machine, "Pojazd", Area::Row, 0));
        name = e.addField(textField(FieldName, "Obszar", Area::Row, 1));
        driven = e.addField(numberField(Driven, "Przejechany dyst.", Area::Data, 0));
        implement = e.addField(numberField(ImplementArea, "Pow. (szer. przyrz..)", Area::Data, 1));
        gross = e.addField(numberField(GrossArea, "g", Area::Data, 2));
        done = e.addField(numberField(Done, "p", Area::Data, 3));
        whole = e.addField(numberField(WholeUse, "w", Area::Data, 4));
        for (const int hidden : {gross, done, whole})
            e.field(hidden).visible = false;
        // The custom fields come after the raw ones because the functions capture the raw fields'
        // numbers when they are made.
        auto custom = [&](const char *caption, CustomSummary f, int place) {
            PivotField field = numberField(0, s(caption), Area::Data, place, Summary::Custom);
            field.custom = std::move(f);
            return e.addField(field);
        };
        ownWhole = custom("Zużycie całkowite", wholePeriod(vehicle, whole), 5);
        ownArea = custom("Pow. obszaru (bez wykl.)", areaOncePerName(name, gross), 6);
        ownDone = custom("% wykonania (bez wykl.)", percentDone(done), 7);
        perHa = custom("Dystans na 1ha", distancePerHectare(driven, implement), 8);
        e.build();
    }

    // Sets the row fields to exactly the given ones, in that order. Both are hidden first so that
    // one left out stays out; moveField then puts the named ones in place, and the build makes the
    // new lines.
    void rows(std::vector<int> fields)
    {
        e.setFieldVisible(vehicle, false);
        e.setFieldVisible(name, false);
        for (size_t i = 0; i < fields.size(); ++i)
            e.moveField(fields[i], Area::Row, int(i));
        e.build();
    }
};

TEST(PivotFieldsMachines, WholePeriodTotalsByLevelAndThePlaceOfTheVehicle)
{
    struct Case
    {
        const char *name;
        std::vector<int> rows; // 0 vehicle, 1 field name
        QStringList line;
        double expected;
    };
    const Case cases[] = {
            {"grand total, vehicle first: the vehicles' own totals added", {0, 1}, {"Suma"}, 150},
            {"a vehicle's line: its largest row value", {0, 1}, {"P1 Suma"}, 100},
            {"a first-level line, vehicle second: its vehicles added", {1, 0}, {"F1 Suma"}, 150},
            {"the same with one vehicle", {1, 0}, {"F2 Suma"}, 100},
            {"grand total, vehicle second: the largest child total", {1, 0}, {"Suma"}, 150},
            {"grand total without the vehicle: the largest child total", {1}, {"Suma"}, 100},
            {"any other cell: its largest row value", {1, 0}, {"F1", "P2"}, 50},
            {"a field's line without the vehicle", {1}, {"F1"}, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new pivot per case, so the row order set by one does not carry over.
        MachinesPivot p;
        std::vector<int> rows;
        for (const int r : c.rows)
            rows.push_back(r == 0 ? p.vehicle : p.name);
        p.rows(rows);
        EXPECT_EQ(nodeValue(p.e, c.line, p.ownWhole), c.expected);
    }
}

TEST(PivotFieldsMachines, AreasOncePerNameAndPercentagesRoundedAfterEachAddition)
{
    MachinesPivot p;
    struct Case
    {
        QStringList line;
        double area, done;
    };
    // The areas do not add up over the vehicles: P1 has 25 and P2 has 20, yet the total is 25, as
    // F1 is common to both.
    const Case cases[] = {
            {{"Suma"}, 25, 100},    // F1 once (20) and F2 (5); 161.4 capped at 100
            {{"P1 Suma"}, 25, 100}, // 20, 50 (not 51), 110 capped
            {{"P1", "F1"}, 20, 50}, // 20.5 -> 20, 20 + 30.5 -> 50 (halves to even)
            {{"P2", "F1"}, 20, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.join('/').toStdString());
        EXPECT_EQ(nodeValue(p.e, c.line, p.ownArea), c.area);
        EXPECT_EQ(nodeValue(p.e, c.line, p.ownDone), c.done);
    }
}

TEST(PivotFieldsMachines, DistancePerHectareOnlyWhileTheDistanceIsInTheDataArea)
{
    MachinesPivot p;
    // P1 drives 10 + 5 + 8 = 23 over 60 + 50 + 30 = 140. P2 adds 2 and 20, which makes 25 over 160
    // in the grand total.
    EXPECT_NEAR(*nodeValue(p.e, {"P1 Suma"}, p.perHa), 23.0 / 140, 1e-12);
    EXPECT_EQ(nodeValue(p.e, {"P2 Suma"}, p.perHa), 0) << "an implement area of 100 ha or less";
    EXPECT_NEAR(*nodeValue(p.e, {"Suma"}, p.perHa), 25.0 / 160, 1e-12);
    // Moving the distance to the filter leaves its data in the source; only its place changes, and
    // that alone must empty the cell and its text.
    p.e.moveField(p.driven, Area::Filter, 0);
    p.e.build();
    EXPECT_FALSE(nodeValue(p.e, {"P1 Suma"}, p.perHa));
    EXPECT_EQ(p.e.text(0, 0, p.perHa), QString());
    // Hides the field and then moves it back to the data area, after which the value must return
    // with the next build.
    p.e.setFieldVisible(p.driven, false);
    p.e.moveField(p.driven, Area::Data, 0);
    p.e.build();
    EXPECT_TRUE(nodeValue(p.e, {"P1 Suma"}, p.perHa));
}

} // namespace
