/*
 * Defines the fields of two pivot tables, one over statistics rows and one over grade rows, and
 * how their cells are summarised and written. The Build functions turn the constant definition
 * tables into engine fields through edrField, while the data sources deliver the columns by the
 * same field index, so definition order, index constants and the number and text switches must
 * agree. A count cell takes two steps that share a TCountDistances: the summary registers the
 * cell's distance under its value, and the text function later looks it up by that value. Captions
 * and visible grade columns are adjusted after the fields are built. The ten scale values in the
 * ini file are handled separately.
 */
#include "ecodriving/ecoold/EDRTabele.h"

#include "core/DateTime.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "ecodriving/ecoold/EDRComputation.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "reporting/pivot/PivotEngine.h"

#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace velmo::pivot;

namespace {

// How a field's cells are summarised.
enum class EdrRule {
    // Used for the text and date fields, whose values cannot be added or averaged.
    Count,
    Sum,
    Max,
    // Combined with EdrShow::Count this rule also registers the cell's distance, because the cell
    // text needs it to get from a rate back to a count.
    DistanceWeighted,
    TimeWeighted,
    AverageSpeed,
    EngineLoad,
    // The two percent rules work from each row's seconds or metres as weights, since shares of
    // rows of different length cannot simply be added or averaged.
    PercentByTime,
    PercentByDistance,
    FuelGrade,
    Score,
};

// How a field's cells are shown.
enum class EdrShow { Plain, Time, Count, Distance, Percent, Speed, Mask, Score };

// One line of a definition table. It holds no index: the line's position, plus an offset for the
// groups and the tail, becomes the field index, so inserting or moving a line shifts the meaning
// of the fields after it.
struct EdrFieldDef
{
    const char *caption;
    Kind kind;
    EdrRule rule;
    EdrShow show;
    const char *mask; // with EdrShow::Mask: the display format
};

const char *const kEdrMaskKmh = "0.#\" km/h\"";
const char *const kEdrMaskL = "0.#\" L\"";
const char *const kEdrMaskL100 = "0.#\" L/100km\"";
const char *const kEdrMaskGrade = "0.0";

// "Raport" fields 0..24 and 49..50; 25..48 are the six groups of four.
const EdrFieldDef kEdrReportHead[25] = {
        {"Pojazd", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Typ pojazdu", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Data", Kind::DateTime, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Kierowca", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Kraj", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Okres", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Liczba przekr. V", Kind::Integer, EdrRule::DistanceWeighted, EdrShow::Count, nullptr},
        {"Liczba przekr. RPM", Kind::Integer, EdrRule::DistanceWeighted, EdrShow::Count, nullptr},
        {"Czas przekr. RPM", Kind::Integer, EdrRule::Sum, EdrShow::Time, nullptr},
        {"Liczba agres. przyspieszeń", Kind::Integer, EdrRule::DistanceWeighted, EdrShow::Count,
         nullptr},
        {"Liczba agres. hamowań", Kind::Integer, EdrRule::DistanceWeighted, EdrShow::Count,
         nullptr},
        {"V śr.", Kind::Integer, EdrRule::AverageSpeed, EdrShow::Speed, nullptr},
        {"V maks.", Kind::Integer, EdrRule::Max, EdrShow::Mask, kEdrMaskKmh},
        {"RPM maks.", Kind::Integer, EdrRule::Max, EdrShow::Plain, nullptr},
        {"Obciążenie silnika", Kind::Real, EdrRule::EngineLoad, EdrShow::Plain, nullptr},
        {"Zużycie paliwa", Kind::Real, EdrRule::Sum, EdrShow::Mask, kEdrMaskL},
        {"Średnie zużycie paliwa", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskL100},
        {"Zużycie paliwa (CAN)", Kind::Real, EdrRule::Sum, EdrShow::Mask, kEdrMaskL},
        {"Średnie zużycie paliwa (CAN)", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskL100},
        {"Dystans", Kind::Integer, EdrRule::Sum, EdrShow::Distance, nullptr},
        {"Czas jazdy", Kind::Integer, EdrRule::Sum, EdrShow::Time, nullptr},
        {"Agresywny pedał gazu", Kind::Integer, EdrRule::DistanceWeighted, EdrShow::Count, nullptr},
        {"Pedał gazu w podłodze", Kind::Integer, EdrRule::DistanceWeighted, EdrShow::Count,
         nullptr},
        {"Jazda pod górę", Kind::Integer, EdrRule::Sum, EdrShow::Time, nullptr},
        {"Jazda w dół", Kind::Integer, EdrRule::Sum, EdrShow::Time, nullptr},
};
const EdrFieldDef kEdrReportTail[2] = {
        {"Abs", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Count, nullptr},
        {"Dyst. przekr. RPM", Kind::Integer, EdrRule::Sum, EdrShow::Distance, nullptr},
};
// The order is that of edrGroupRecord: low gear, high gear, then the four speed classes.
// SetSpeedClassCaptions replaces the captions of the last four groups, but these names stay in the
// fields' unique names.
const char *const kEdrGroupNames[6]
        = {"Za niski bieg", "Za wysoki bieg", "V p. 1", "V p. 2", "V p. 3", "V maks."};
// The order must match the remainder switch in edrReportNumber: time, time share, distance,
// distance share. Each part is appended to a group name to form the caption.
const EdrFieldDef kEdrGroupParts[4] = {
        {" - czas", Kind::Integer, EdrRule::Sum, EdrShow::Time, nullptr},
        {" - czas (%)", Kind::Integer, EdrRule::PercentByTime, EdrShow::Percent, nullptr},
        {" - dystans", Kind::Integer, EdrRule::Sum, EdrShow::Distance, nullptr},
        {" - dystans (%)", Kind::Integer, EdrRule::PercentByDistance, EdrShow::Percent, nullptr},
};
// The report's data fields shown at the start, in their order (order 2 is not given).
const struct
{
    // The field index and its position in the data area. Fields not listed here stay hidden when
    // the report is built, except the vehicle, which becomes the row field.
    int field, order;
} kEdrReportShown[10]
        = {{6, 0}, {7, 1}, {8, 3}, {11, 4}, {12, 5}, {13, 6}, {9, 7}, {10, 8}, {21, 9}, {22, 10}};

const EdrFieldDef kEdrPoints[EDRTabele::kPointsFields] = {
        {"Pojazd", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Kierowca", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Kraj", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Okres", Kind::Text, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Data", Kind::DateTime, EdrRule::Count, EdrShow::Plain, nullptr},
        {"Za niski bieg: czas", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Za wysoki bieg: czas", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Czas przekr. V", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Czas przekr. RPM", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Liczba przekr. V", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Liczba przekr. RPM", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Liczba agres. przyspieszeń", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskGrade},
        {"Liczba agres. hamowań", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskGrade},
        {"Agresywny pedał gazu", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskGrade},
        {"Pedał gazu w podłodze", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskGrade},
        {"Dystans przekr. V", Kind::Integer, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Dystans przekr. RPM", Kind::Integer, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Za wysoki bieg: dystans", Kind::Integer, EdrRule::TimeWeighted, EdrShow::Mask,
         kEdrMaskGrade},
        {"Za niski bieg: dystans", Kind::Integer, EdrRule::TimeWeighted, EdrShow::Mask,
         kEdrMaskGrade},
        {"p. v 1: czas", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"p. v 1: dystans", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"p. v 2: czas", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"p. v 2: dystans", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"p. v 3: czas", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"p. v 3: dystans", Kind::Real, EdrRule::TimeWeighted, EdrShow::Mask, kEdrMaskGrade},
        {"Ocena paliwa", Kind::Real, EdrRule::FuelGrade, EdrShow::Mask, kEdrMaskGrade},
        {"V śr.", Kind::Real, EdrRule::AverageSpeed, EdrShow::Plain, nullptr},
        {"V maks.", Kind::Real, EdrRule::Max, EdrShow::Plain, nullptr},
        {"Obciążenie silnika", Kind::Real, EdrRule::EngineLoad, EdrShow::Plain, nullptr},
        {"Abs", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Count, nullptr},
        {"Wynik", Kind::Real, EdrRule::Score, EdrShow::Score, nullptr},
        {"Czas jazdy", Kind::Integer, EdrRule::Sum, EdrShow::Time, nullptr},
        {"Dystans", Kind::Integer, EdrRule::Sum, EdrShow::Distance, nullptr},
        {"Średnie zużycie paliwa", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskL100},
        {"Średnie zużycie paliwa (CAN)", Kind::Real, EdrRule::DistanceWeighted, EdrShow::Mask,
         kEdrMaskL100},
};

// The measure graded by points fields 5..25.
const int kEdrMeasureOfPoints[21]
        = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 15, 16, 17, 18, 19, 20};

// Groups 2 to 5 map to speedClasses[0] to [3]. The group must lie in 0..5, as the array index is
// not checked. The result refers into the row and is valid only as long as the row is.
const TEDRClassRecord &edrGroupRecord(const TEDRRecord &r, int group)
{
    switch (group) {
    case 0:
        return r.lowGear;
    case 1:
        return r.highGear;
    default:
        return r.speedClasses[std::size_t(group - 2)];
    }
}

// Value of one numeric field of a statistics row. The group fields are resolved by arithmetic, the
// others by the switch; a text field gives the empty number.
double edrReportNumber(const TEDRRecord &r, int f)
{
    using namespace EDRTabele;
    if (f >= rGrupy && f < rAbs) {
        // With the groups starting at 25, field 34 is offset 9: 9 / 4 = 2 selects the first speed
        // class and 9 % 4 = 1 its time share.
        const TEDRClassRecord &c = edrGroupRecord(r, (f - rGrupy) / 4);
        switch ((f - rGrupy) % 4) {
        case 0:
            return c.time;
        case 1:
            return c.timePercent;
        case 2:
            return c.distance;
        default:
            return c.distancePercent;
        }
    }
    switch (f) {
    case rData:
        // The date travels as a plain number; the groupText function set in edrField formats it.
        return r.date;
    case rPrzekrV:
        return r.overSpeedPer100km;
    case rPrzekrRPM:
        return r.overRpmPer100km;
    case rCzasPrzekrRPM:
        return r.overRpmTime;
    case rPrzyspieszenia:
        return r.accelerationsPer100km;
    case rHamowania:
        return r.brakingsPer100km;
    case rVSr:
        // This is in metres per hour, while SpeedText expects km/h. The column's summary therefore
        // takes its figure from the rows' distance and driving time, not from this value.
        return r.averageSpeed;
    case rVMaks:
        return r.maximumSpeed;
    case rRPMMaks:
        return r.maximumRpm;
    case rObciazenie:
        return r.engineLoad;
    case rZuzycie:
        return r.levelFuelUsed;
    case rSrednieZuzycie:
        return r.levelAverageConsumption;
    case rZuzycieCAN:
        return r.canFuelUsed;
    case rSrednieZuzycieCAN:
        return r.canAverageConsumption;
    case rDystans:
        return r.distance;
    case rCzasJazdy:
        return r.drivingTime;
    case rAgresywnyGaz:
        return r.acceleratorPresses;
    case rGazWPodlodze:
        return r.acceleratorFloored;
    case rPodGore:
        return r.uphillTime;
    case rWDol:
        return r.downhillTime;
    case rAbs:
        return r.absPer100km;
    case rDystPrzekrRPM:
        return r.overRpmDistance;
    default:
        return emptyNumber();
    }
}

// Text of one field of a statistics row; numeric fields give an empty string. The type name is
// derived from the code here and is not stored in the row.
QString edrReportText(const TEDRRecord &r, int f)
{
    using namespace EDRTabele;
    switch (f) {
    case rPojazd:
        return r.vehicleName;
    case rTyp:
        return EDRTypeName(r.typeCode);
    case rKierowca:
        return r.driverName;
    case rKraj:
        return r.countryName;
    case rOkres:
        return r.periodName;
    default:
        return {};
    }
}

// Value of one numeric field of a grade row. Graded measures are read through the calculator's
// numbering, so they need no case in the switch below.
double edrPointsNumber(const TEDRGrade &g, int f)
{
    using namespace EDRTabele;
    // Negative for fields outside the graded range, which then fall through to the switch.
    const int measure = MeasureOfPointsField(f);
    if (measure >= 0)
        return TStyleCalculator::GradeValue(g, measure);
    switch (f) {
    case pData:
        return g.date;
    case pVSr:
        return g.averageSpeed;
    case pVMaks:
        return g.maximumSpeed;
    case pObciazenie:
        return g.engineLoad;
    case pAbs:
        return g.absPer100km;
    case pWynik:
        return g.score;
    case pCzasJazdy:
        return g.drivingTime;
    case pDystans:
        return g.distance;
    case pSrednieZuzycie:
        return g.levelAverageConsumption;
    case pSrednieZuzycieCAN:
        return g.canAverageConsumption;
    default:
        return emptyNumber();
    }
}

QString edrPointsText(const TEDRGrade &g, int f)
{
    using namespace EDRTabele;
    switch (f) {
    case pPojazd:
        return g.vehicleName;
    case pKierowca:
        return g.driverName;
    case pKraj:
        return g.countryName;
    case pOkres:
        return g.periodName;
    default:
        return {};
    }
}

// An empty value counts as 0 in the weighted rules, but the row's distance and time still add to
// the weights.
double edrNumberOr0(double v)
{
    return isEmptyNumber(v) ? 0.0 : v;
}

// The cell's rows as the weighted rules take them.
std::vector<EDRComputation::TCellRow> edrCellRows(const CellContext &c, int distanceField,
                                                  int timeField)
{
    // One entry per record of the cell: the value of the field being summarised together with the
    // two possible weights. Each rule picks the weight it needs.
    std::vector<EDRComputation::TCellRow> rows;
    rows.reserve(c.records().size());
    for (const int rec : c.records())
        rows.push_back({edrNumberOr0(c.number(c.field(), rec)),
                        edrNumberOr0(c.number(distanceField, rec)),
                        edrNumberOr0(c.number(timeField, rec))});
    return rows;
}

// A field of one of the tables from its definition, with its summary and display rule.
PivotField edrField(int index, const QString &caption, const EdrFieldDef &d,
                    const EDRTabele::TEDRTables &t, bool pointsTable)
{
    using namespace EDRComputation;
    PivotField f;
    f.index = index;
    f.uniqueName = caption; // the layouts keep the built-in caption when a class is renamed
    f.caption = caption;
    f.kind = d.kind;
    f.area = Area::Data;
    // Puts the field behind the ones the Build functions place at 0..10, while keeping the
    // definition order among the rest.
    f.areaIndex = 100 + index;
    // Every field starts hidden in the data area; the Build functions then choose what is shown
    // and which field forms the rows.
    f.visible = false;
    f.minWidth = 75;
    f.width = 100;
    if (d.kind == Kind::Text)
        f.width = 170; // vehicle and driver names
    // Groups by date are labelled with the day only; an empty group gets an empty label.
    if (d.kind == Kind::DateTime)
        f.groupText = [](const GroupValue &v, const QString &) {
            return v.empty ? QString()
                           : velmo::toQDateTime(v.number).toString(QStringLiteral("yyyy-MM-dd"));
        };
    // Distance and driving time sit at different indexes in the two tables, and the weighted rules
    // read them by index.
    const int distanceField = pointsTable ? int(EDRTabele::pDystans) : int(EDRTabele::rDystans);
    const int timeField = pointsTable ? int(EDRTabele::pCzasJazdy) : int(EDRTabele::rCzasJazdy);
    // The shared pointer is copied into both the summary and the text function, so they work on
    // the same register and keep it alive after this call. Each table has its own register.
    const std::shared_ptr<EDRTabele::TCountDistances> counts
            = pointsTable ? t.pointsCounts : t.reportCounts;
    // These two are captured as plain pointers, so the calculator and the points source must
    // outlive the fields built here. Either may be null.
    const TStyleCalculator *calc = t.calculator;
    const TEDRGrade_DataSource *grades = t.points;

    // Refers to the local field and is only called within this function. The rule itself is moved
    // into the field, so rules must capture by value whatever they use later.
    auto custom = [&f](std::function<double(const CellContext &)> rule) {
        f.summary = Summary::Custom;
        f.custom = [rule = std::move(rule)](const CellContext &c) -> CellValue {
            return rule(c);
        };
    };
    // The fuel grade and the score need whole grade rows, not one column. Record numbers are used
    // as row numbers of the points source, which works because the source delivers its columns in
    // row order.
    auto gradeRows = [grades](const CellContext &c) {
        std::vector<const TEDRGrade *> rows;
        if (!grades)
            return rows;
        for (const int rec : c.records())
            if (rec >= 0 && rec < grades->rowCount())
                rows.push_back(&grades->Row(rec));
        return rows;
    };
    switch (d.rule) {
    case EdrRule::Count:
        f.summary = Summary::Count;
        break;
    case EdrRule::Sum:
        f.summary = Summary::Sum;
        break;
    case EdrRule::Max:
        f.summary = Summary::Max;
        break;
    case EdrRule::DistanceWeighted:
        if (d.show == EdrShow::Count)
            custom([=](const CellContext &c) {
                // The text function receives only the cell's value, so the distance is stored
                // under it here. Register may return a slightly larger value, and that returned
                // value must become the cell's value.
                return counts->Register(
                        CellDistanceWeighted(edrCellRows(c, distanceField, timeField)),
                        c.sum(distanceField));
            });
        else
            custom([=](const CellContext &c) {
                return CellDistanceWeighted(edrCellRows(c, distanceField, timeField));
            });
        break;
    case EdrRule::TimeWeighted:
        custom([=](const CellContext &c) {
            return CellTimeWeighted(edrCellRows(c, distanceField, timeField));
        });
        break;
    case EdrRule::AverageSpeed:
        custom([=](const CellContext &c) {
            return CellAverageSpeed(edrCellRows(c, distanceField, timeField));
        });
        break;
    case EdrRule::EngineLoad:
        custom([=](const CellContext &c) {
            return CellEngineLoad(edrCellRows(c, distanceField, timeField));
        });
        break;
    case EdrRule::PercentByTime:
        custom([=](const CellContext &c) {
            return CellPercentByTime(edrCellRows(c, distanceField, timeField));
        });
        break;
    case EdrRule::PercentByDistance:
        custom([=](const CellContext &c) {
            return CellPercentByDistance(edrCellRows(c, distanceField, timeField));
        });
        break;
    case EdrRule::FuelGrade:
        custom([=](const CellContext &c) {
            // Without a calculator there are no maxima or weights to grade by, so the cell is 0.
            return calc ? CellFuelGrade(gradeRows(c), *calc) : 0.0;
        });
        break;
    case EdrRule::Score:
        custom([=](const CellContext &c) { return calc ? CellScore(gradeRows(c), *calc) : 0.0; });
        break;
    }

    switch (d.show) {
    case EdrShow::Plain:
        break;
    case EdrShow::Mask:
        // Definitions with EdrShow::Mask must supply a mask; the others leave it null.
        f.displayFormat = QString::fromUtf8(d.mask);
        break;
    case EdrShow::Time:
        f.cellText = [calc](const CellValue &v, const QString &) {
            // The minutes option is read each time a text is made, so a changed setting needs no
            // rebuilt field. Without a calculator the hours form is used.
            return EDRTabele::TimeText(v.value_or(0), calc && calc->TimeInMinutes());
        };
        break;
    case EdrShow::Count:
        f.width = 135; // "12 (1 co 28.6 km)"
        f.cellText = [counts](const CellValue &v, const QString &) {
            const double r = v.value_or(0);
            // The value must arrive here exactly as Register returned it; a rounded one would not
            // be found.
            return EDRTabele::CountText(r, counts->Distance(r));
        };
        break;
    case EdrShow::Distance:
        f.cellText = [](const CellValue &v, const QString &) {
            return EDRTabele::DistanceText(v.value_or(0));
        };
        break;
    case EdrShow::Percent:
        f.cellText = [](const CellValue &v, const QString &) {
            return EDRTabele::PercentText(v.value_or(0));
        };
        break;
    case EdrShow::Speed:
        f.cellText = [](const CellValue &v, const QString &) {
            return EDRTabele::SpeedText(v.value_or(0));
        };
        break;
    case EdrShow::Score:
        f.width = 120; // "Normalny (7.8)"
        f.cellText = [calc](const CellValue &v, const QString &) {
            return calc ? EDRTabele::ScoreText(*calc, v.value_or(0)) : QString();
        };
        break;
    }
    return f;
}

// With limits 50, 70 and 90 the classes 0 to 3 read "V < 50km/h", "V: 50 - 70km/h", "V: 70  -
// 90km/h" and "V > 90km/h".
QString edrSpeedLabel(int cls, const EDRTabele::TSpeedLimits &s)
{
    switch (cls) {
    case 0:
        return QStringLiteral("V < %1km/h").arg(s.first);
    case 1:
        return QStringLiteral("V: %1 - %2km/h").arg(s.first).arg(s.second);
    case 2:
        return QStringLiteral("V: %1  - %2km/h").arg(s.second).arg(s.limit);
    default:
        return QStringLiteral("V > %1km/h").arg(s.limit);
    }
}

} // namespace

// --- the sources

void TEDR_DataSource::fetchNumbers(int index, std::vector<double> &out) const
{
    // Entry i belongs to row i, so the engine's record numbers are row numbers.
    out.resize(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        out[i] = edrReportNumber(m_rows[i], index);
}

void TEDR_DataSource::fetchTexts(int index, TextColumn &out) const
{
    // Emptied first, since the loop appends one text per row and the column must end up as long as
    // the row list.
    out.clear();
    TextInterner in(out);
    for (const TEDRRecord &r : m_rows)
        in.append(edrReportText(r, index));
}

// One serial number per grade row in row order, so a vehicle with several rows appears several
// times.
QStringList TEDRGrade_DataSource::SNList() const
{
    QStringList l;
    l.reserve(int(m_rows.size()));
    for (const TEDRGrade &g : m_rows)
        l << QString::number(g.SN);
    return l;
}

void TEDRGrade_DataSource::fetchNumbers(int index, std::vector<double> &out) const
{
    // Row order matters here beyond the column itself: the fuel grade and score rules use the
    // record numbers to fetch the rows directly.
    out.resize(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        out[i] = edrPointsNumber(m_rows[i], index);
}

void TEDRGrade_DataSource::fetchTexts(int index, TextColumn &out) const
{
    out.clear();
    TextInterner in(out);
    for (const TEDRGrade &g : m_rows)
        in.append(edrPointsText(g, index));
}

namespace EDRTabele {

// --- the display rules

QString TimeText(double seconds, bool minutesOnly)
{
    // Fractions of a second are dropped. 3725 seconds give "1h2m5s", or "62m5s" with minutesOnly,
    // where the minutes run on past 60.
    const std::int64_t s = std::int64_t(seconds);
    // Zero and negative times use the hours form even with minutesOnly.
    if (s <= 0)
        return QStringLiteral("0h0m0s");
    if (minutesOnly)
        return QStringLiteral("%1m%2s").arg(s / 60).arg(s % 60);
    return QStringLiteral("%1h%2m%3s").arg(s / 3600).arg((s / 60) % 60).arg(s % 60);
}

QString CountText(double per100km, double metres)
{
    // Also keeps the division by the rate below from dividing by zero.
    if (per100km == 0)
        return QStringLiteral("0");
    // Only whole kilometres count, so 343900 m is taken as 343. The count is then rounded half to
    // even: 2.5 becomes 2.
    const std::int64_t km = std::int64_t(metres) / 1000;
    const std::int64_t count = velmo::roundHalfEvenToInt64(double(km) * per100km / 100.0);
    // "%.1f" with '.' whatever the locale
    return QStringLiteral("%1 (1 co %2 km)").arg(count).arg(100.0 / per100km, 0, 'f', 1);
}

QString DistanceText(double metres)
{
    // Distances less than 0.1 km from a whole kilometre lose their decimal: 12050 m and 11950 m
    // both read "12 km", while 12300 m reads "12.3 km".
    const float v = float(metres) / 1000.0f;
    const float whole = std::nearbyint(v);
    if (std::fabs(v - whole) < 0.1f)
        return QStringLiteral("%1 km").arg(std::int64_t(whole));
    return QStringLiteral("%1 km").arg(double(v), 0, 'f', 1);
}

QString PercentText(double value)
{
    // The fraction is cut off, not rounded: 12.9 shows as "12%".
    return QStringLiteral("%1%").arg(std::int64_t(value));
}

QString SpeedText(double kmh)
{
    return QStringLiteral("%1 km/h").arg(kmh, 0, 'f', 1);
}

QString ScoreText(const TStyleCalculator &calculator, double score)
{
    // The range is chosen by the unrounded score, so 7.96 is shown as 8.0 but described by the
    // range that holds 7.96.
    return QStringLiteral("%1 (%2)")
            .arg(calculator.RangeOfScore(score).description)
            .arg(score, 0, 'f', 1);
}

// --- the fields

int MeasureOfPointsField(int field)
{
    if (field < pPierwszaOcena || field > pOcenaPaliwa)
        return -1;
    // The numbering is not a plain offset: field 17, the high-gear distance, is measure 13, and
    // field 18, the low-gear distance, is measure 12.
    return kEdrMeasureOfPoints[field - pPierwszaOcena];
}

// Inverse of MeasureOfPointsField, found by searching the table; -1 for an unlisted measure.
// ApplyGradeColumns uses the result as a field index without testing it, so every measure it asks
// for must be in the table.
int PointsFieldOfMeasure(int measure)
{
    for (int i = 0; i < 21; ++i)
        if (kEdrMeasureOfPoints[i] == measure)
            return pPierwszaOcena + i;
    return -1;
}

// Stores a cell's distance under its rate and returns the value the cell has to carry. Two cells
// may share a rate but not a distance; the later one then moves to the next larger double, a
// difference far too small to show. After 3.5 with 343000 m, a cell of 3.5 with 100000 m gets the
// double just above 3.5.
double TCountDistances::Register(double value, double metres)
{
    if (value == 0)
        return value; // "0" whatever the distance
    // Bounds the search when many cells share one rate with different distances.
    for (int step = 0; step < 64; ++step) {
        quint64 bits = 0;
        // The bit pattern is the key, so neighbouring doubles stay distinct and the lookup
        // involves no tolerance.
        std::memcpy(&bits, &value, sizeof bits);
        const auto it = m_metres.constFind(bits);
        if (it == m_metres.constEnd()) {
            m_metres.insert(bits, metres);
            return value;
        }
        // The same rate and distance share one entry, so summarising a cell again returns the same
        // value and adds nothing.
        if (*it == metres)
            return value;
        value = std::nextafter(value, std::numeric_limits<double>::infinity());
    }
    return value;
}

// The distance stored for exactly this value, or 0 when none was registered.
double TCountDistances::Distance(double value) const
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return m_metres.value(bits, 0.0);
}

void BuildReportFields(PivotEngine &engine, const TEDRTables &t)
{
    // Starts from an empty engine, so a repeated call replaces the fields and discards captions
    // and visibility set since.
    engine.clearFields();
    for (int i = 0; i < 25; ++i)
        engine.addField(edrField(i, QString::fromUtf8(kEdrReportHead[i].caption), kEdrReportHead[i],
                                 t, false));
    // Fills the indexes between head and tail: group 2, part 1 becomes rGrupy + 9, the index
    // edrReportNumber takes apart again.
    for (int g = 0; g < 6; ++g)
        for (int p = 0; p < 4; ++p)
            engine.addField(edrField(rGrupy + g * 4 + p,
                                     QString::fromUtf8(kEdrGroupNames[g])
                                             + QString::fromUtf8(kEdrGroupParts[p].caption),
                                     kEdrGroupParts[p], t, false));
    for (int i = 0; i < 2; ++i)
        engine.addField(edrField(rAbs + i, QString::fromUtf8(kEdrReportTail[i].caption),
                                 kEdrReportTail[i], t, false));
    // The vehicle is the one field taken out of the data area; with no other row field, the table
    // starts with one line per vehicle.
    PivotField &vehicle = engine.field(rPojazd);
    vehicle.area = Area::Row;
    vehicle.areaIndex = 0;
    vehicle.visible = true;
    for (const auto &s : kEdrReportShown) {
        engine.field(s.field).visible = true;
        engine.field(s.field).areaIndex = s.order;
    }
}

void BuildPointsFields(PivotEngine &engine, const TEDRTables &t)
{
    engine.clearFields();
    for (int i = 0; i < kPointsFields; ++i)
        engine.addField(
                edrField(i, QString::fromUtf8(kEdrPoints[i].caption), kEdrPoints[i], t, true));
    PivotField &vehicle = engine.field(pPojazd);
    vehicle.area = Area::Row;
    vehicle.areaIndex = 0;
    vehicle.visible = true;
    // The total score is the only data column shown at first; the enabled measures are added by
    // ApplyGradeColumns.
    engine.field(pWynik).visible = true;
    engine.field(pWynik).areaIndex = 0;
    // hidden still, at the end of the data area
    if (t.calculator && t.calculator->ShowFuel())
        engine.field(pSrednieZuzycie).areaIndex = 1000;
    if (t.calculator && t.calculator->ShowFuelCan())
        engine.field(pSrednieZuzycieCAN).areaIndex = 1001;
}

// Renames the speed class columns of both tables after the current limits. Only captions change,
// so the unique names stay stable. Both engines must already have their fields.
void SetSpeedClassCaptions(PivotEngine &report, PivotEngine &points, const TSpeedLimits &speeds)
{
    for (int cls = 0; cls < 4; ++cls) {
        const QString label = edrSpeedLabel(cls, speeds);
        const char *const parts[4] = {" czas", " czas (%)", " dystans", " dystans (%)"};
        for (int p = 0; p < 4; ++p)
            report.field(rKlasyV + cls * 4 + p).caption = label + QString::fromLatin1(parts[p]);
        // The points table has time and distance columns for the first three classes only; driving
        // above the limit is graded in its own "przekr. V" columns, whose captions stay as they
        // are.
        if (cls < 3) {
            points.field(pKlasyV + cls * 2).caption = label + QStringLiteral(" czas");
            points.field(pKlasyV + cls * 2 + 1).caption = label + QStringLiteral(" dystans");
        }
    }
}

// Brings the visible grade columns in line with the calculator's settings and tells whether
// anything changed. Columns already in the wanted state are not touched, so their position is
// kept.
bool ApplyGradeColumns(PivotEngine &points, const TStyleCalculator &calculator)
{
    bool changed = false;
    auto show = [&](int field, bool on) {
        // A column to be shown must also be in the data area; one that is visible in another area
        // is moved back.
        if (points.field(field).visible == on && (!on || points.field(field).area == Area::Data))
            return;
        if (on) {
            // shown again: the last data field
            points.field(field).visible = false;
            points.moveField(field, Area::Data, points.fieldCount());
        } else {
            points.setFieldVisible(field, false);
        }
        changed = true;
    };
    for (int m = 0; m < TStyleCalculator::ScoreCount(); ++m)
        show(PointsFieldOfMeasure(m), calculator.GetScoreRecord(m).enabled);
    // The two consumption columns are not graded measures, so they follow the calculator's fuel
    // options instead of an enabled flag.
    show(pSrednieZuzycie, calculator.ShowFuel());
    show(pSrednieZuzycieCAN, calculator.ShowFuelCan());
    return changed;
}

// --- "skala.ini"

const char *const kScaleKeys[kScaleCount] = {
        "Przyspieszenia",     "Hamowania", "Przekroczenia_V", "Przekroczenia_RPM", "AgrPedalGazu",
        "PedalGazuWPodlodze", "NiskiBieg", "WysokiBieg",      "CzasMaxV",          "CzasMaxRPM"};

// Fills the scale from the "Skala" section, or sets every value to 10 and writes the section when
// it is absent. False means that an existing file could not be read, in which case the scale is
// left unchanged, or that saving failed, in which case it already holds the defaults.
bool ReadOrWriteScale(const QString &file, TEDRScale &scale)
{
    const QString section = QStringLiteral("Skala");
    velmo::TPlikIni ini;
    const bool read = ini.Czytaj(file);
    // A file that reads well but lacks the section goes on to the defaults below, which are added
    // to the content already loaded.
    if (read && ini.Sekcje().contains(section, Qt::CaseInsensitive)) {
        for (int i = 0; i < kScaleCount; ++i) {
            const QString text
                    = ini.CzytajTekst(section, QString::fromLatin1(kScaleKeys[i]), QString());
            bool ok = false;
            // Accepts a decimal comma as well as a point, so "7,5" reads as 7.5. A missing key
            // gives an empty text, which fails to convert and yields 10.
            const double v = QString(text).replace(u',', u'.').toDouble(&ok);
            scale.values[std::size_t(i)] = ok ? v : 10.0;
        }
        return true;
    }
    // an existing file that cannot be read keeps its other sections: it is not rewritten
    if (!read && QFileInfo::exists(file))
        return false;
    for (int i = 0; i < kScaleCount; ++i) {
        scale.values[std::size_t(i)] = 10.0;
        ini.PiszTekst(section, QString::fromLatin1(kScaleKeys[i]),
                      QString::number(scale.values[std::size_t(i)], 'g', 15));
    }
    return ini.Zapisz(file);
}

// The heading lines for printing: the generator, the table's title and the period, whose two dates
// are joined by a hyphen without spaces.
QStringList PrintTitles(bool pointsTable, TDateTime from, TDateTime to)
{
    return {QStringLiteral("Wygenerowany przez: XML"),
            pointsTable ? QStringLiteral("Ecodriving - punktacja")
                        : QStringLiteral("Ecodriving - raport"),
            QString(QStringLiteral("Okres: ") + QString::fromLatin1(Robocze::DataTekst2(from))
                    + QLatin1Char('-') + QString::fromLatin1(Robocze::DataTekst2(to)))};
}

} // namespace EDRTabele
