/*
 * Turns the 21 partial grades of a driving row into one weighted score, sorts scores into three
 * classes, rates fuel consumption against a norm and keeps the settings behind this in an ini
 * file. A new calculator starts from built-in defaults; a load then replaces them from the file,
 * and the scoring methods use whatever the members hold at that moment. Measures are known by
 * position, so the built-in table, the record array and the switch that picks a grade must keep
 * one order. Saving merges the settings into the file already on disk.
 */
#include "ecodriving/ecoold/StyleJazdy.h"

#include "core/PlikIni.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// A row's index is the measure's number. A measure inserted in the middle would shift the later
// ones against GradeValue, so their weights would apply to other grades; a new one needs
// kScoreCount, this table and GradeValue changed together.
struct EcoOldMeasureRow
{
    // Names the measure's entry in four ini sections: switch, name, weight and maximum. After a
    // rename, values stored under the old key are no longer found and the load fallbacks apply.
    const char *key;
    const char *name; // UTF-8
    double maximum;
};

// The order is the order of the measures everywhere: in the file, the dialog and GradeValue.
constexpr EcoOldMeasureRow kEcoOldMeasures[TStyleCalculator::kScoreCount] = {
        {"NiskiBiegCzas", "Czas na zbyt niskim biegu", 25},
        {"WysokiBiegCzas", "Czas na zbyt wysokim biegu", 25},
        {"MaxVCzas", "Czas na przekr. V maks.", 25},
        {"MaxRPMCzas", "Czas przekr. maks. RPM", 25},
        {"MaxVLiczba", "Liczba przekr. V maks.", 20},
        {"MaxRPMLiczba", "Liczba przekr. maks. RPM", 20},
        {"PrzyspLiczba", "Liczba agres. przyspieszeń", 20},
        {"HamLiczba", "Liczba agres. hamowań", 20},
        {"AGPLiczba", "L. agr. nacisków p. gazu", 25},
        {"PGPLiczba", "L. p. gazu w podłodze", 25},
        {"MaxVDyst", "Dystans na przekr. V maks.", 25},
        {"MaxRPMDyst", "Dystans na przekr. maks. RPM", 25},
        {"NiskiBiegDyst", "Dystans na zbyt niskim biegu", 25},
        {"WysokiBiegDyst", "Dystans na zbyt wysokim biegu", 25},
        {"PV1Czas", "Czas w pierwszym przedziale V", 25},
        {"PV1Dyst", "Dystans w pierwszym przedziale V", 25},
        {"PV2Czas", "Czas w drugim przedziale V", 25},
        // the key with a Z is the one files have always carried
        {"PZV2Dyst", "Dystans w drugim przedziale V", 25},
        {"PV3Czas", "Czas w trzecim przedziale V", 25},
        {"PV3Dyst", "Dystans w trzecim przedziale V", 25},
        {"ZuzyciePaliwa", "Ocena zużycia paliwa", 25},
};

// the class keys of the file, without the Polish letter of the descriptions
const QString kEcoOldClassKeys[3]
        = {QStringLiteral("Zly"), QStringLiteral("Normalny"), QStringLiteral("Dobry")};

// Reals are read with '.' and, as every ini of the program, also with ','.
double ecoOldReadReal(const velmo::TPlikIni &ini, const QString &section, const QString &key,
                      double def)
{
    const QString text = ini.CzytajTekst(section, key, QString());
    if (text.isEmpty())
        return def;
    bool ok = false;
    // The replacement works on a copy because text is const: "0,25" becomes "0.25". A text with
    // both separators, such as "1.234,5", turns into "1.234.5", fails to parse and gives def.
    const double v = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? v : def;
}

// Stored as a whole number: 0 is false and any other value, such as 2 or -1, is true.
bool ecoOldReadBool(const velmo::TPlikIni &ini, const QString &section, const QString &key,
                    bool def)
{
    return ini.CzytajLiczbe(section, key, def ? 1 : 0) != 0;
}

// The general form with up to 15 significant digits, always with '.'.
void ecoOldWriteReal(velmo::TPlikIni &ini, const QString &section, const QString &key, double v)
{
    ini.PiszTekst(section, key, QString::number(v, 'g', 15));
}

void ecoOldWriteBool(velmo::TPlikIni &ini, const QString &section, const QString &key, bool v)
{
    ini.PiszLiczbe(section, key, v ? 1 : 0);
}

} // namespace

// Falls in a straight line from 10 points at 0 to none at the maximum: 5 of 25 gives 10 - 10 * 5 /
// 25 = 8, while 30 of 25 gives -2 and is raised to 0.
double GradePoints(double value, double maximum)
{
    // Avoids a division by zero; such a measure gets 0 points whatever its value.
    if (maximum == 0)
        return 0;
    return std::min(std::max(10.0 - 10.0 * value / maximum, 0.0), 10.0);
}

TStyleCalculator::TStyleCalculator()
{
    SetDefaults();
}

TScoreRecord TStyleCalculator::DefaultScoreRecord(int index)
{
    TScoreRecord r;
    if (index < 0 || index >= kScoreCount)
        return r;
    const EcoOldMeasureRow &m = kEcoOldMeasures[index];
    r.id = index;
    r.key = QString::fromLatin1(m.key);
    r.name = QString::fromUtf8(m.name);
    r.maximum = m.maximum;
    r.enabled = true;
    r.weight = 1.0;
    return r;
}

// Restores the measures alone; thresholds, ranges and fuel settings stay as they are.
void TStyleCalculator::ResetScoreRecords()
{
    for (int i = 0; i < kScoreCount; ++i)
        m_scores[std::size_t(i)] = DefaultScoreRecord(i);
}

void TStyleCalculator::SetDefaults()
{
    ResetScoreRecords();
    m_badThreshold = 4.2;
    m_goodThreshold = 8.1;
    m_ranges[Bad] = {QStringLiteral("Zły"), 255, velmo::kKolorCzarny};
    m_ranges[Normal] = {QStringLiteral("Normalny"), 16776960, velmo::kKolorCzarny};
    m_ranges[Good] = {QStringLiteral("Dobry"), 32768, velmo::kKolorCzarny};
    m_tolerance = 0.25f;
    m_goodMargin = 1.0f;
    m_badMargin = 1.0f;
    // Must follow the good threshold above: by default, consumption at the norm earns the points
    // at which the Good class begins.
    m_normPoints = float(m_goodThreshold);
    m_fuelNorm = 0;
    m_goodMarginPoints = 0;
    m_badMarginPoints = 0;
    m_veryBadMargin = 0;
    m_veryBadPoints = 0;
    m_showFuel = m_showFuelCan = m_showColumnTotals = m_timeInMinutes = false;
    m_reportTableFile.clear();
    m_pointsTableFile.clear();
}

TScoreRecord TStyleCalculator::GetScoreRecord(int index) const
{
    if (index < 0 || index >= kScoreCount)
        return {};
    return m_scores[std::size_t(index)];
}

// Replaces the whole record, key included, and the key decides where load and save look in the
// file. Start from a copy given by GetScoreRecord to keep it. An index out of range is ignored.
void TStyleCalculator::SetScoreRecord(int index, const TScoreRecord &record)
{
    if (index >= 0 && index < kScoreCount)
        m_scores[std::size_t(index)] = record;
}

TRangeRecord TStyleCalculator::GetRange(int classIndex) const
{
    if (classIndex < 0 || classIndex > 2)
        return {};
    return m_ranges[std::size_t(classIndex)];
}

void TStyleCalculator::SetRange(int classIndex, const TRangeRecord &range)
{
    if (classIndex >= 0 && classIndex <= 2)
        m_ranges[std::size_t(classIndex)] = range;
}

// The lower bound of each class belongs to it: with the defaults, 4.2 is Normal and 8.1 is Good.
// The bad threshold is tested first, so it wins if the two are ever set in reverse order.
int TStyleCalculator::ClassOfScore(double score) const
{
    if (score < m_badThreshold)
        return Bad;
    if (score >= m_goodThreshold)
        return Good;
    return Normal;
}

TRangeRecord TStyleCalculator::RangeOfScore(double score) const
{
    return m_ranges[std::size_t(ClassOfScore(score))];
}

// The case numbers are the row numbers of kEcoOldMeasures: 12 is "NiskiBiegDyst" there and the low
// gear distance here.
double TStyleCalculator::GradeValue(const TEDRGrade &g, int index)
{
    switch (index) {
    case 0:
        return g.lowGearTime;
    case 1:
        return g.highGearTime;
    case 2:
        return g.overSpeedTime;
    case 3:
        return g.overRpmTime;
    case 4:
        return g.overSpeedCount;
    case 5:
        return g.overRpmCount;
    case 6:
        return g.accelerations;
    case 7:
        return g.brakings;
    case 8:
        return g.acceleratorPresses;
    case 9:
        return g.acceleratorFloored;
    case 10:
        return g.overSpeedDistance;
    case 11:
        return g.overRpmDistance;
    case 12:
        return g.lowGearDistance;
    case 13:
        return g.highGearDistance;
    case 14:
        return g.speedClass1Time;
    case 15:
        return g.speedClass1Distance;
    case 16:
        return g.speedClass2Time;
    case 17:
        return g.speedClass2Distance;
    case 18:
        return g.speedClass3Time;
    case 19:
        return g.speedClass3Distance;
    case 20:
        return g.fuelGrade;
    default:
        return 0;
    }
}

// Weighted mean of the enabled measures, written to the row's score; the partial grades must be
// filled in before. Grades 8 and 4 with weights 1 and 3 give (8 + 12) / 4 = 5. With no measure
// enabled the score is 0.
void TStyleCalculator::ComputeScore(TEDRGrade &grade) const
{
    double sum = 0, weights = 0;
    for (int i = 0; i < kScoreCount; ++i) {
        const TScoreRecord &m = m_scores[std::size_t(i)];
        if (!m.enabled)
            continue;
        sum += m.weight * GradeValue(grade, i);
        weights += m.weight;
    }
    // weights that add up to 0 or less leave the sum undivided
    grade.score = weights > 0 ? sum / weights : sum;
}

float TStyleCalculator::FuelNormPoints(float norm, float consumption) const
{
    const float T = m_tolerance, P = m_normPoints, G = m_goodMargin, Z = m_badMargin;
    const float N = norm;
    // one decimal place, halves to even (the default rounding mode of nearbyint)
    const float U = std::nearbyint(consumption * 10.0f) / 10.0f;
    // Consumption cannot fall below 0, so for a small norm the slope is cut short: a norm of 1
    // would put its end at -0.25, and 10 points are then reached at 0.
    const float lo = std::max(N - T - G, 0.0f);
    const float hi = N + T + Z;
    float points;
    if (std::fabs(N - U) <= T) {
        points = P;
    } else if (U < N - T && U >= lo) {
        const float span = (N - T) - lo;
        points = span == 0.0f ? 10.0f : 10.0f + (U - lo) * (P - 10.0f) / span;
    } else if (U > N + T && U <= hi) {
        const float span = hi - (N + T);
        points = span == 0.0f ? P : P - P * (U - (N + T)) / span;
    } else {
        // Beyond both slopes: full points under lo, none over hi.
        points = U < lo ? 10.0f : 0.0f;
    }
    // P comes from the settings file and may lie outside 0..10, which would carry the plateau and
    // the slopes with it.
    return std::clamp(points, 0.0f, 10.0f);
}

// Puts both table files beside the settings file: "dane/styl.ini" gives "dane/ReportGrid_styl.ini"
// and "dane/PointsGrid_styl.ini".
void TStyleCalculator::SetTableFileNames(const QString &fileName)
{
    // Accepts either kind of slash. With neither, both searches give -1, cut becomes 0, the folder
    // is empty and the whole text is the name.
    const qsizetype cut = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1;
    const QString folder = fileName.left(cut);
    const QString name = fileName.mid(cut);
    m_reportTableFile = folder + QStringLiteral("ReportGrid_") + name;
    m_pointsTableFile = folder + QStringLiteral("PointsGrid_") + name;
}

// A missing or unreadable file leaves every setting unchanged. For a file that loads, some absent
// entries keep the current value (names, descriptions, colours), while others take the fixed
// fallbacks given here, which are not all those of SetDefaults: column totals are on, and a
// measure's maximum is 10.
void TStyleCalculator::LoadFromFile(const QString &fileName)
{
    velmo::TPlikIni ini;
    if (!QFileInfo::exists(fileName) || !ini.Czytaj(fileName))
        return;
    const QString ogolne = QStringLiteral("Ogolne");
    m_showFuel = ecoOldReadBool(ini, ogolne, QStringLiteral("PokazPaliwo"), false);
    m_showFuelCan = ecoOldReadBool(ini, ogolne, QStringLiteral("PokazPaliwoCAN"), false);
    m_showColumnTotals
            = ecoOldReadBool(ini, ogolne, QStringLiteral("PokazPodsumowanieKolumn"), true);
    m_timeInMinutes = ecoOldReadBool(ini, ogolne, QStringLiteral("CzasWMinutach"), false);
    // The upper bound keeps the loop inside m_scores. A smaller count, say 15, leaves measures
    // 15..20 as they were, and 0 or less leaves them all.
    const int count = std::min(ini.CzytajLiczbe(ogolne, QStringLiteral("LiczbaWag"), kScoreCount),
                               kScoreCount);
    for (int i = 0; i < count; ++i) {
        const TScoreRecord &cur = m_scores[std::size_t(i)];
        TScoreRecord r;
        r.id = 0;
        r.key = cur.key;
        // A measure without an entry here is switched off, although the built-in records have it
        // on.
        r.enabled = ecoOldReadBool(ini, QStringLiteral("WSPOLCZYNNIKI"), cur.key, false);
        r.name = ini.CzytajTekst(QStringLiteral("NAZWY"), cur.key, cur.name);
        r.maximum = ecoOldReadReal(ini, QStringLiteral("MAKS_WARTOSCI"), cur.key, 10);
        r.weight = ecoOldReadReal(ini, QStringLiteral("WAGI"), cur.key, 1);
        m_scores[std::size_t(i)] = r;
    }
    // Both thresholds must be read before the fuel section, where they serve as fallbacks: a file
    // with a good threshold of 7.5 and no "NormaPunktyZuz" gets 7.5 points at the norm.
    m_badThreshold = ecoOldReadReal(ini, QStringLiteral("Progi"), kEcoOldClassKeys[Bad], 4.2);
    m_goodThreshold = ecoOldReadReal(ini, QStringLiteral("Progi"), kEcoOldClassKeys[Good], 8.1);
    for (int c = 0; c < 3; ++c) {
        TRangeRecord &r = m_ranges[std::size_t(c)];
        const QString &k = kEcoOldClassKeys[c];
        r.description = ini.CzytajTekst(QStringLiteral("Opisy"), k, r.description);
    }
    for (int c = 0; c < 3; ++c) {
        TRangeRecord &r = m_ranges[std::size_t(c)];
        r.background
                = ini.CzytajLiczbe(QStringLiteral("KolorTlo"), kEcoOldClassKeys[c], r.background);
    }
    for (int c = 0; c < 3; ++c) {
        TRangeRecord &r = m_ranges[std::size_t(c)];
        r.text = ini.CzytajLiczbe(QStringLiteral("KolorNapis"), kEcoOldClassKeys[c], r.text);
    }
    // Absent entries clear the table names instead of keeping the earlier ones.
    m_reportTableFile = ini.CzytajTekst(QStringLiteral("Tabele"), QStringLiteral("Raport"), {});
    m_pointsTableFile = ini.CzytajTekst(QStringLiteral("Tabele"), QStringLiteral("Punktacja"), {});
    const QString paliwo = QStringLiteral("Paliwo");
    auto real = [&](const char *key, double def) {
        return float(ecoOldReadReal(ini, paliwo, QString::fromLatin1(key), def));
    };
    m_fuelNorm = real("NormaZuz", 5);
    m_normPoints = real("NormaPunktyZuz", m_goodThreshold);
    m_tolerance = real("NormZuzTolerancja", 0.25);
    m_goodMargin = real("DobreZuz", 1);
    m_goodMarginPoints = real("DobreZuzPunkty", 10);
    m_badMargin = real("ZleZuz", 1);
    m_badMarginPoints = real("ZleZuzPunkty", m_badThreshold);
    m_veryBadMargin = real("BardzoZleZuz", 2);
    m_veryBadPoints = real("BardzoZleZuzPunkty", 0);
}

// Returns false when the existing file cannot be read or the write fails. The table names in
// memory have already changed by then.
bool TStyleCalculator::SaveToFile(const QString &fileName)
{
    // Comes first so that the "Tabele" section written below names the tables of this file, not
    // those of the file loaded earlier.
    SetTableFileNames(fileName);
    velmo::TPlikIni ini;
    // the file is rewritten whole: an existing one that cannot be read would lose its other
    // sections, so it is not touched
    if (QFileInfo::exists(fileName) && !ini.Czytaj(fileName))
        return false;
    const QString ogolne = QStringLiteral("Ogolne");
    ini.PiszLiczbe(ogolne, QStringLiteral("LiczbaWag"), kScoreCount);
    ecoOldWriteBool(ini, ogolne, QStringLiteral("PokazPaliwo"), m_showFuel);
    ecoOldWriteBool(ini, ogolne, QStringLiteral("PokazPaliwoCAN"), m_showFuelCan);
    ecoOldWriteBool(ini, ogolne, QStringLiteral("PokazPodsumowanieKolumn"), m_showColumnTotals);
    ecoOldWriteBool(ini, ogolne, QStringLiteral("CzasWMinutach"), m_timeInMinutes);
    // Writes all records, disabled ones too, so that a switched-off measure keeps its weight and
    // maximum for later.
    for (const TScoreRecord &m : m_scores) {
        ecoOldWriteBool(ini, QStringLiteral("WSPOLCZYNNIKI"), m.key, m.enabled);
        ini.PiszTekst(QStringLiteral("NAZWY"), m.key, m.name);
        ecoOldWriteReal(ini, QStringLiteral("WAGI"), m.key, m.weight);
        ecoOldWriteReal(ini, QStringLiteral("MAKS_WARTOSCI"), m.key, m.maximum);
    }
    ecoOldWriteReal(ini, QStringLiteral("Progi"), kEcoOldClassKeys[Bad], m_badThreshold);
    ecoOldWriteReal(ini, QStringLiteral("Progi"), kEcoOldClassKeys[Good], m_goodThreshold);
    for (int c = 0; c < 3; ++c)
        ini.PiszTekst(QStringLiteral("Opisy"), kEcoOldClassKeys[c],
                      m_ranges[std::size_t(c)].description);
    for (int c = 0; c < 3; ++c)
        ini.PiszLiczbe(QStringLiteral("KolorTlo"), kEcoOldClassKeys[c],
                       m_ranges[std::size_t(c)].background);
    for (int c = 0; c < 3; ++c)
        ini.PiszLiczbe(QStringLiteral("KolorNapis"), kEcoOldClassKeys[c],
                       m_ranges[std::size_t(c)].text);
    ini.PiszTekst(QStringLiteral("Tabele"), QStringLiteral("Raport"), m_reportTableFile);
    ini.PiszTekst(QStringLiteral("Tabele"), QStringLiteral("Punktacja"), m_pointsTableFile);
    const QString paliwo = QStringLiteral("Paliwo");
    // single-precision values are widened first: 8.1 is written as 8.10000038146973
    auto real = [&](const char *key, float v) {
        ecoOldWriteReal(ini, paliwo, QString::fromLatin1(key), double(v));
    };
    real("NormaZuz", m_fuelNorm);
    real("NormaPunktyZuz", m_normPoints);
    real("NormZuzTolerancja", m_tolerance);
    real("DobreZuz", m_goodMargin);
    real("DobreZuzPunkty", m_goodMarginPoints);
    real("ZleZuz", m_badMargin);
    real("ZleZuzPunkty", m_badMarginPoints);
    real("BardzoZleZuz", m_veryBadMargin);
    real("BardzoZleZuzPunkty", m_veryBadPoints);
    return ini.Zapisz(fileName);
}
