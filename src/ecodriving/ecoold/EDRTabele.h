#pragma once

#include "ecodriving/ecoold/EDRGrade.h"
#include "ecodriving/ecoold/EDRRecord.h"
#include "reporting/pivot/PivotSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TStyleCalculator;

namespace velmo::pivot {
class PivotEngine;
}

// The two pivot tables of the older eco-driving report without their window: the data sources
// over the statistics rows and the grade rows, every field of "Raport" and "Punktacja" with its
// summary and display rule, the speed-class captions, the grade columns that follow the
// calculator's measures and the scale file "skala.ini".
//
// Every text here names its decimal separator ('.'): nothing reads or changes a process-wide one.

// The statistics rows as a pivot source (it owns copies of the rows).
class TEDR_DataSource : public velmo::pivot::PivotSource
{
public:
    void SetRows(std::vector<TEDRRecord> rows) { m_rows = std::move(rows); }
    void Clear() { m_rows.clear(); }
    const std::vector<TEDRRecord> &Rows() const { return m_rows; }
    const TEDRRecord &Row(int i) const { return m_rows[std::size_t(i)]; }
    std::int32_t SN(int i) const { return m_rows[std::size_t(i)].SN; }

    int rowCount() const override { return int(m_rows.size()); }
    void fetchNumbers(int index, std::vector<double> &out) const override;
    void fetchTexts(int index, velmo::pivot::TextColumn &out) const override;

private:
    std::vector<TEDRRecord> m_rows;
};

// The grade rows as a pivot source (it owns copies of the rows).
class TEDRGrade_DataSource : public velmo::pivot::PivotSource
{
public:
    void SetRows(std::vector<TEDRGrade> rows) { m_rows = std::move(rows); }
    void Clear() { m_rows.clear(); }
    const std::vector<TEDRGrade> &Rows() const { return m_rows; }
    std::vector<TEDRGrade> &Rows() { return m_rows; }
    const TEDRGrade &Row(int i) const { return m_rows[std::size_t(i)]; }
    std::int32_t SN(int i) const { return m_rows[std::size_t(i)].SN; }
    // The rows' serial numbers as texts, one per row in row order (repeats kept).
    QStringList SNList() const;

    int rowCount() const override { return int(m_rows.size()); }
    void fetchNumbers(int index, std::vector<double> &out) const override;
    void fetchTexts(int index, velmo::pivot::TextColumn &out) const override;

private:
    std::vector<TEDRGrade> m_rows;
};

namespace EDRTabele {

// --- the display rules
// Seconds (empty counts 0): "0h0m0s" for 0 or less, "%dm%ds" with minutes only, else "%dh%dm%ds".
QString TimeText(double seconds, bool minutesOnly);
// A rate per 100 km over a distance in metres: "0" for a rate of 0, else the count over the whole
// kilometres and one in how many km: "0 (1 co 40.0 km)".
QString CountText(double per100km, double metres);
// Metres as km: "2 km" when within 0.1 of a whole number, else "1.9 km".
QString DistanceText(double metres);
QString PercentText(double value); // "%d%%" of the whole value
QString SpeedText(double kmh);     // "%.1f km/h"
// "%s (%.1f)": the description of the score's class and the score.
QString ScoreText(const TStyleCalculator &calculator, double score);

// --- the fields
inline constexpr int kReportFields = 51;
inline constexpr int kPointsFields = 35;

enum ReportField {
    rPojazd = 0,
    rTyp = 1,
    rData = 2,
    rKierowca = 3,
    rKraj = 4,
    rOkres = 5,
    rPrzekrV = 6,
    rPrzekrRPM = 7,
    rCzasPrzekrRPM = 8,
    rPrzyspieszenia = 9,
    rHamowania = 10,
    rVSr = 11,
    rVMaks = 12,
    rRPMMaks = 13,
    rObciazenie = 14,
    rZuzycie = 15,
    rSrednieZuzycie = 16,
    rZuzycieCAN = 17,
    rSrednieZuzycieCAN = 18,
    rDystans = 19,
    rCzasJazdy = 20,
    rAgresywnyGaz = 21,
    rGazWPodlodze = 22,
    rPodGore = 23,
    rWDol = 24,
    rGrupy = 25,  // 25..48: the low gear, the high gear, the speed classes 1..4, four each
    rKlasyV = 33, // the first field of speed class 1
    rAbs = 49,
    rDystPrzekrRPM = 50,
};

enum PointsField {
    pPojazd = 0,
    pKierowca = 1,
    pKraj = 2,
    pOkres = 3,
    pData = 4,
    pPierwszaOcena = 5, // 5..25: the grades of the measures
    pKlasyV = 19,       // 19..24: time and distance of speed classes 1..3
    pOcenaPaliwa = 25,
    pVSr = 26,
    pVMaks = 27,
    pObciazenie = 28,
    pAbs = 29,
    pWynik = 30,
    pCzasJazdy = 31,
    pDystans = 32,
    pSrednieZuzycie = 33,
    pSrednieZuzycieCAN = 34,
};

// The measure (0..20) that a points field 5..25 grades; -1 for any other field.
int MeasureOfPointsField(int field);
// The points field that shows a measure's grade.
int PointsFieldOfMeasure(int measure);

// The distance of each count cell, which its text needs and its value does not carry: the
// summary keeps it by the value it gives (a value given already with another distance is moved
// by the smallest step, so that each value names one distance).
class TCountDistances
{
public:
    double Register(double value, double metres);
    double Distance(double value) const;
    void Clear() { m_metres.clear(); }

private:
    QHash<quint64, double> m_metres;
};

// What the fields' rules read while the tables live: the sources, the calculator and the count
// cells' distances of each table.
struct TEDRTables
{
    const TEDR_DataSource *report = nullptr;
    const TEDRGrade_DataSource *points = nullptr;
    const TStyleCalculator *calculator = nullptr;
    std::shared_ptr<TCountDistances> reportCounts = std::make_shared<TCountDistances>();
    std::shared_ptr<TCountDistances> pointsCounts = std::make_shared<TCountDistances>();
};

// The 51 fields of "Raport": all in the data area and hidden, "Pojazd" shown in the row area and
// ten shown data fields in their order.
void BuildReportFields(velmo::pivot::PivotEngine &engine, const TEDRTables &t);
// The 35 fields of "Punktacja": "Pojazd" in the row area and "Wynik" the first data field shown;
// the two consumption fields go hidden to the end of the data area when their switches are on.
void BuildPointsFields(velmo::pivot::PivotEngine &engine, const TEDRTables &t);

// The built-in captions of the four speed classes' labels.
struct TSpeedLimits
{
    int first = 0, second = 0, limit = 0;
};
// The captions of report fields 33..48 and points fields 19..24 from the vehicle's three speeds.
void SetSpeedClassCaptions(velmo::pivot::PivotEngine &report, velmo::pivot::PivotEngine &points,
                           const TSpeedLimits &speeds);
// Each grade column shown when its measure counts, each consumption column when its switch is
// on; a column shown again goes last among the data fields. True when anything changed.
bool ApplyGradeColumns(velmo::pivot::PivotEngine &points, const TStyleCalculator &calculator);

// --- "skala.ini": section "Skala", ten reals
inline constexpr int kScaleCount = 10;
extern const char *const kScaleKeys[kScaleCount];
struct TEDRScale
{
    std::array<double, kScaleCount> values{10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
};
// Reads the section when the file holds it ("." or ","); otherwise writes the ten values with
// "." (false when that write failed).
bool ReadOrWriteScale(const QString &file, TEDRScale &scale);

// The three header lines of the printed table: "Wygenerowany przez: XML", "Ecodriving - raport"
// (or "- punktacja") and "Okres: " + first day + "-" + last day.
QStringList PrintTitles(bool pointsTable, TDateTime from, TDateTime to);

} // namespace EDRTabele
