#pragma once

#include "core/TColor.h"
#include "ecodriving/ecoold/EDRGrade.h"

#include <QString>

#include <array>

// One scored measure of the older eco-driving report.
struct TScoreRecord
{
    int id = 0;         // index in the default table; a record read from a file carries 0
    QString key;        // the entry name in the settings file, never changed
    QString name;       // display name
    double maximum = 0; // the value at which the measure's points fall to 0
    bool enabled = false;
    double weight = 0;
};

// One score class: its description and colours (0x00BBGGRR).
struct TRangeRecord
{
    QString description;
    velmo::TColor background = 0;
    velmo::TColor text = 0;
};

// Points 0..10 of a value against the maximum at which the points reach 0. A maximum of 0 (only
// an edited settings file holds one) would divide by zero: such a measure scores 0.
double GradePoints(double value, double maximum);

// The scoring settings of the older eco-driving report and their use: 21 weighted measures, the
// two thresholds that split a total of 0..10 into "Zły", "Normalny" and "Dobry", the fuel-norm
// scoring, four display switches and the names of the two table layout files; read and written as
// one ini file (the report's "opcje.ini" or a template).
class TStyleCalculator
{
public:
    static constexpr int kScoreCount = 21;
    static constexpr int kFuelMeasure = 20; // graded by FuelNormPoints, not against its maximum
    enum Class { Bad = 0, Normal = 1, Good = 2 };

    TStyleCalculator();

    void SetDefaults();
    void ResetScoreRecords();
    // The default table's row of a measure (index 0..20).
    static TScoreRecord DefaultScoreRecord(int index);

    // Does nothing when the file does not exist or cannot be read.
    void LoadFromFile(const QString &fileName);
    // Sets the layout file names from the file name, then writes every setting into the file,
    // keeping the other sections and keys it holds; false when the file could not be written (an
    // existing file that cannot be read is left alone, so that none of its entries is lost).
    bool SaveToFile(const QString &fileName);
    void SetTableFileNames(const QString &fileName);

    static int ScoreCount() { return kScoreCount; }
    TScoreRecord GetScoreRecord(int index) const;
    void SetScoreRecord(int index, const TScoreRecord &record);
    TRangeRecord GetRange(int classIndex) const;
    void SetRange(int classIndex, const TRangeRecord &range);

    int ClassOfScore(double score) const;
    TRangeRecord RangeOfScore(double score) const;
    static double GradeValue(const TEDRGrade &grade, int index);
    void ComputeScore(TEDRGrade &grade) const;
    float FuelNormPoints(float norm, float consumption) const;

    // thresholds
    double GoodThreshold() const { return m_goodThreshold; }
    double BadThreshold() const { return m_badThreshold; }
    void SetGoodThreshold(double v) { m_goodThreshold = v; }
    void SetBadThreshold(double v) { m_badThreshold = v; }

    // fuel-norm parameters ("Paliwo"); only T, P, G and Z take part in the scoring
    float FuelNorm() const { return m_fuelNorm; }                 // "NormaZuz"
    float Tolerance() const { return m_tolerance; }               // T "NormZuzTolerancja"
    float NormPoints() const { return m_normPoints; }             // P "NormaPunktyZuz"
    float GoodMargin() const { return m_goodMargin; }             // G "DobreZuz"
    float GoodMarginPoints() const { return m_goodMarginPoints; } // "DobreZuzPunkty"
    float BadMargin() const { return m_badMargin; }               // Z "ZleZuz"
    float BadMarginPoints() const { return m_badMarginPoints; }   // "ZleZuzPunkty"
    float VeryBadMargin() const { return m_veryBadMargin; }       // "BardzoZleZuz"
    float VeryBadMarginPoints() const { return m_veryBadPoints; } // "BardzoZleZuzPunkty"
    void SetTolerance(float v) { m_tolerance = v; }
    void SetNormPoints(float v) { m_normPoints = v; }
    void SetGoodMargin(float v) { m_goodMargin = v; }
    void SetBadMargin(float v) { m_badMargin = v; }

    // switches ("Ogolne")
    bool ShowFuel() const { return m_showFuel; }                 // "PokazPaliwo"
    bool ShowFuelCan() const { return m_showFuelCan; }           // "PokazPaliwoCAN"
    bool ShowColumnTotals() const { return m_showColumnTotals; } // "PokazPodsumowanieKolumn"
    bool TimeInMinutes() const { return m_timeInMinutes; }       // "CzasWMinutach"
    void SetShowFuel(bool v) { m_showFuel = v; }
    void SetShowFuelCan(bool v) { m_showFuelCan = v; }
    void SetShowColumnTotals(bool v) { m_showColumnTotals = v; }
    void SetTimeInMinutes(bool v) { m_timeInMinutes = v; }

    // layout files ("Tabele")
    QString ReportTableFile() const { return m_reportTableFile; }
    QString PointsTableFile() const { return m_pointsTableFile; }

private:
    float m_fuelNorm = 0;
    float m_tolerance = 0;
    float m_normPoints = 0;
    float m_goodMargin = 0;
    float m_goodMarginPoints = 0;
    float m_badMargin = 0;
    float m_badMarginPoints = 0;
    float m_veryBadMargin = 0;
    float m_veryBadPoints = 0;
    std::array<TScoreRecord, kScoreCount> m_scores;
    double m_goodThreshold = 0;
    double m_badThreshold = 0;
    bool m_showFuel = false;
    bool m_showFuelCan = false;
    bool m_showColumnTotals = false;
    bool m_timeInMinutes = false;
    QString m_reportTableFile;
    QString m_pointsTableFile;
    std::array<TRangeRecord, 3> m_ranges;
};
