// The score calculator of the older eco-driving report: the default measures, the weighted total
// and the classes, the fuel-norm points, and the settings file as read and written.
#include "core/Cp1250.h"
#include "core/PlikIni.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmo;

namespace {

// Writes a settings file in code page 1250, converted from the UTF-8 literal so that Polish
// letters can be used in the tests, and returns its full path.
QString ecoOldIni(const test::TempProgramFolder &dir, const QString &name, const char *text)
{
    EXPECT_TRUE(dir.write(name, toCp1250(QString::fromUtf8(text))));
    return dir.file(name);
}

} // namespace

TEST(StyleCalculator, DefaultsHoldTheTableAndTheClasses)
{
    const TStyleCalculator c;
    ASSERT_EQ(TStyleCalculator::ScoreCount(), 21);
    struct Row
    {
        int index;
        const char *key;
        const char *name;
        double maximum;
    };
    // Samples from across the table, including its first and last entries. The id must equal the
    // position, because the grades are looked up by that number.
    const Row rows[] = {{0, "NiskiBiegCzas", "Czas na zbyt niskim biegu", 25},
                        {4, "MaxVLiczba", "Liczba przekr. V maks.", 20},
                        {7, "HamLiczba", "Liczba agres. hamowań", 20},
                        {8, "AGPLiczba", "L. agr. nacisków p. gazu", 25},
                        {11, "MaxRPMDyst", "Dystans na przekr. maks. RPM", 25},
                        {17, "PZV2Dyst", "Dystans w drugim przedziale V", 25},
                        {19, "PV3Dyst", "Dystans w trzecim przedziale V", 25},
                        {20, "ZuzyciePaliwa", "Ocena zużycia paliwa", 25}};
    for (const Row &r : rows) {
        const TScoreRecord m = c.GetScoreRecord(r.index);
        EXPECT_EQ(m.id, r.index);
        EXPECT_EQ(m.key, QString::fromLatin1(r.key));
        EXPECT_EQ(m.name, QString::fromUtf8(r.name));
        EXPECT_EQ(m.maximum, r.maximum);
        EXPECT_TRUE(m.enabled);
        EXPECT_EQ(m.weight, 1.0);
    }
    EXPECT_EQ(c.BadThreshold(), 4.2);
    EXPECT_EQ(c.GoodThreshold(), 8.1);
    EXPECT_EQ(c.GetRange(0).description, QStringLiteral("Zły"));
    EXPECT_EQ(c.GetRange(0).background, 255);
    EXPECT_EQ(c.GetRange(1).background, 16776960);
    EXPECT_EQ(c.GetRange(2).background, 32768);
    EXPECT_EQ(c.GetRange(2).text, 0);
    // The fuel settings are floats and the thresholds above are doubles. 8.1 has a different value
    // in each type, so these are compared as floats.
    EXPECT_FLOAT_EQ(c.NormPoints(), 8.1f);
    EXPECT_FLOAT_EQ(c.Tolerance(), 0.25f);
    EXPECT_FALSE(c.ShowColumnTotals());
}

TEST(StyleCalculator, ClassBoundariesBelongToTheUpperClass)
{
    const TStyleCalculator c;
    // Each threshold opens the class above it: class 0 lies below 4.2, class 1 runs from 4.2 to
    // just under 8.1, and class 2 starts at 8.1. A negative score still falls into class 0, so
    // there is a class for it.
    const std::pair<double, int> cases[]
            = {{0, 0}, {4.19, 0}, {4.2, 1}, {8.09, 1}, {8.1, 2}, {10, 2}, {-1, 0}};
    for (auto [score, cls] : cases) {
        EXPECT_EQ(c.ClassOfScore(score), cls) << score;
        EXPECT_EQ(c.RangeOfScore(score).description, c.GetRange(cls).description);
    }
}

TEST(StyleCalculator, GradeValueTakesTheFieldOfEachMeasure)
{
    // every field gets its own value; each measure must find the statistic the table names
    TEDRGrade g;
    // The position in this array is the number of the measure. Times and distances aren't grouped
    // evenly: the gear distances stand at 12 and 13, far from the gear times at 0 and 1.
    double TEDRGrade::*fields[21]
            = {&TEDRGrade::lowGearTime,        &TEDRGrade::highGearTime,
               &TEDRGrade::overSpeedTime,      &TEDRGrade::overRpmTime,
               &TEDRGrade::overSpeedCount,     &TEDRGrade::overRpmCount,
               &TEDRGrade::accelerations,      &TEDRGrade::brakings,
               &TEDRGrade::acceleratorPresses, &TEDRGrade::acceleratorFloored,
               &TEDRGrade::overSpeedDistance,  &TEDRGrade::overRpmDistance,
               &TEDRGrade::lowGearDistance,    &TEDRGrade::highGearDistance,
               &TEDRGrade::speedClass1Time,    &TEDRGrade::speedClass1Distance,
               &TEDRGrade::speedClass2Time,    &TEDRGrade::speedClass2Distance,
               &TEDRGrade::speedClass3Time,    &TEDRGrade::speedClass3Distance,
               &TEDRGrade::fuelGrade};
    for (int i = 0; i < 21; ++i)
        g.*fields[i] = 100 + i;
    // These two fields are not measures. Their values lie outside 100 to 120, so a lookup that
    // strayed to them would show.
    g.score = 77;
    g.engineLoad = 78;
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(TStyleCalculator::GradeValue(g, i), 100 + i) << i;
    // Numbers just outside the table on either side give 0 instead of reading a field.
    EXPECT_EQ(TStyleCalculator::GradeValue(g, -1), 0);
    EXPECT_EQ(TStyleCalculator::GradeValue(g, 21), 0);
}

TEST(StyleCalculator, ScoreIsTheWeightedMeanOfTheEnabledMeasures)
{
    TStyleCalculator c;
    TEDRGrade g;
    g.lowGearTime = 10;
    g.highGearTime = 4;
    g.fuelGrade = 7; // measure 20 counts its fuel grade as it is
    // Leaves measures 0, 1 and 20 enabled.
    for (int i = 2; i < 20; ++i) {
        TScoreRecord m = c.GetScoreRecord(i);
        m.enabled = false;
        c.SetScoreRecord(i, m);
    }
    TScoreRecord m0 = c.GetScoreRecord(0);
    m0.weight = 2;
    c.SetScoreRecord(0, m0);
    c.ComputeScore(g);
    // The weights are 2, 1 and 1, so the score is 31 / 4 = 7.75. Disabled measures count neither
    // in the sum nor in the weights.
    EXPECT_DOUBLE_EQ(g.score, (2 * 10 + 4 + 7) / 4.0);

    // weights adding up to 0 leave the sum undivided
    TScoreRecord m1 = c.GetScoreRecord(1);
    m1.weight = -2;
    c.SetScoreRecord(1, m1);
    TScoreRecord m20 = c.GetScoreRecord(20);
    m20.weight = 0;
    // The weights are now 2, -2 and 0, which add up to 0. A division is impossible, and the bare
    // sum 20 - 8 + 0 = 12 is the score.
    c.SetScoreRecord(20, m20);
    c.ComputeScore(g);
    EXPECT_DOUBLE_EQ(g.score, 2 * 10 - 2 * 4);

    for (int i = 0; i < 21; ++i) {
        TScoreRecord m = c.GetScoreRecord(i);
        m.enabled = false;
        c.SetScoreRecord(i, m);
    }
    // With nothing enabled both sums are 0 and the score is 0, replacing the 12 from the step
    // before.
    c.ComputeScore(g);
    EXPECT_EQ(g.score, 0);
}

TEST(StyleCalculator, GradePointsFallLinearlyToTheMaximum)
{
    // 10 points at zero, falling evenly to 0 at the maximum: 10 of 25 leaves 10 x (1 - 0.4) = 6,
    // and 5 of 20 leaves 7.5. Values outside that range are held at 10 or 0. The last two cases
    // keep a maximum of 0 from being used as a divisor.
    const std::tuple<double, double, double> cases[] = {
            {0, 25, 10},  {10, 25, 6},  {25, 25, 0}, {40, 25, 0},
            {-5, 25, 10}, {5, 20, 7.5}, {3, 0, 0},   {0, 0, 0}, // a maximum of 0 scores 0
    };
    for (auto [value, maximum, points] : cases)
        EXPECT_DOUBLE_EQ(GradePoints(value, maximum), points) << value << " / " << maximum;
}

TEST(StyleCalculator, FuelNormPointsAgainstANormOf30)
{
    TStyleCalculator c; // T 0.25, P 8.1, G 1, Z 1: lo 28.75, hi 31.25
    struct Case
    {
        float consumption;
        float points;
    };
    // the consumption is rounded to one decimal place first, halves to even: 30.75 is scored as
    // 30.8, 31.25 as 31.2 and 28.75 as 28.8
    const Case cases[] = {
            {30.2f, 8.1f},    {29.75f, 8.1f},   {30.25f, 8.1f},   {29.0f, 9.525f}, {30.75f, 3.645f},
            {31.25f, 0.405f}, {28.75f, 9.905f}, {30.74f, 4.455f}, {31.3f, 0},      {40.0f, 0},
            {28.7f, 10},      {20.0f, 10},      {29.96f, 8.1f}, // 30.0
    };
    for (const Case &k : cases)
        EXPECT_NEAR(c.FuelNormPoints(30, k.consumption), k.points, 1e-4) << k.consumption;

    // margins of 0: the sloped parts have no width
    c.SetGoodMargin(0);
    c.SetBadMargin(0);
    EXPECT_EQ(c.FuelNormPoints(30, 29.7f), 10);
    EXPECT_EQ(c.FuelNormPoints(30, 30.3f), 0);
    // a norm below the margins: lo is raised to 0
    c.SetGoodMargin(5);
    // 2 - 0.25 - 5 would be -3.25. With the lower end at 0 the slope is 1.75 wide, so a
    // consumption of 0.8 gives 10 - 0.8 x 1.9 / 1.75, about 9.13.
    EXPECT_NEAR(c.FuelNormPoints(2, 0.0f), 10.0f, 1e-4);
    EXPECT_NEAR(c.FuelNormPoints(2, 0.8f), 10 + 0.8f * (8.1f - 10) / 1.75f, 1e-4);
    // points within the tolerance above 10 are clamped
    c.SetNormPoints(12);
    EXPECT_EQ(c.FuelNormPoints(30, 30), 10);
}

TEST(StyleCalculator, MeasureCountOfTheFileLimitsWhatIsRead)
{
    test::TempProgramFolder dir;
    // The count of 5 lets the reader see measures 0 to 4 only. The entries for measures 19 and 20
    // are there to show that they are ignored.
    const QString f5 = ecoOldIni(dir, QStringLiteral("five.ini"),
                                 "[Ogolne]\r\nLiczbaWag=5\r\n"
                                 "[WSPOLCZYNNIKI]\r\nNiskiBiegCzas=1\r\nPV3Dyst=1\r\n"
                                 "[WAGI]\r\nNiskiBiegCzas=2.5\r\nZuzyciePaliwa=3\r\n");
    TStyleCalculator c;
    TScoreRecord m20 = c.GetScoreRecord(20);
    m20.weight = 0.7;
    // A weight that is neither the default nor the file's 3, so it shows that the load left
    // measure 20 alone.
    c.SetScoreRecord(20, m20);
    c.LoadFromFile(f5);
    EXPECT_TRUE(c.GetScoreRecord(0).enabled);
    EXPECT_EQ(c.GetScoreRecord(0).weight, 2.5);
    EXPECT_EQ(c.GetScoreRecord(0).id, 0);
    EXPECT_EQ(c.GetScoreRecord(0).maximum, 10); // the read default, not the table's 25
    for (int i = 1; i < 5; ++i) {
        // Within the count, a measure without an entry is switched off, and its id reads 0
        // whatever its position. The name falls back to the built-in one.
        EXPECT_FALSE(c.GetScoreRecord(i).enabled) << i;
        EXPECT_EQ(c.GetScoreRecord(i).id, 0);
        EXPECT_EQ(c.GetScoreRecord(i).name, TStyleCalculator::DefaultScoreRecord(i).name);
    }
    // Beyond the count, the records keep what they held before the load.
    for (int i = 5; i < 21; ++i) {
        EXPECT_TRUE(c.GetScoreRecord(i).enabled) << i;
        EXPECT_EQ(c.GetScoreRecord(i).id, i);
        EXPECT_EQ(c.GetScoreRecord(i).maximum, TStyleCalculator::DefaultScoreRecord(i).maximum);
    }
    EXPECT_EQ(c.GetScoreRecord(20).weight, 0.7);

    // A count above 21 must be held to the size of the table. The odd spelling of sections and
    // keys shows that letter case doesn't matter when reading.
    const QString f40 = ecoOldIni(dir, QStringLiteral("forty.ini"),
                                  "[Ogolne]\r\nLiczbaWag=40\r\n"
                                  "[WSPOLCZYNNIKI]\r\npv3dyst=1\r\n"
                                  "[waGI]\r\nZUZYCIEPALIWA=3\r\n");
    TStyleCalculator d;
    d.LoadFromFile(f40);
    // Only measure 19 has an entry that enables it, and the others read as off.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(d.GetScoreRecord(i).enabled, i == 19) << i;
    EXPECT_EQ(d.GetScoreRecord(20).weight, 3);
    // The key keeps its built-in spelling, not the capitals found in the file.
    EXPECT_EQ(d.GetScoreRecord(20).key, QStringLiteral("ZuzyciePaliwa"));
}

TEST(StyleCalculator, ReadDefaultsOfAFileWithoutTheirEntries)
{
    test::TempProgramFolder dir;
    // no "WSPOLCZYNNIKI": every measure is switched off; fuel points follow the thresholds read
    const QString f = ecoOldIni(dir, QStringLiteral("bare.ini"),
                                "[Progi]\r\nZly=3,5\r\nDobry=7.25\r\n"
                                "[Paliwo]\r\nNormZuzTolerancja=abc\r\n"
                                "[Ogolne]\r\nPokazPaliwo=tak\r\nCzasWMinutach=2\r\n");
    TStyleCalculator c;
    c.LoadFromFile(f);
    for (int i = 0; i < 21; ++i) {
        EXPECT_FALSE(c.GetScoreRecord(i).enabled) << i;
        EXPECT_EQ(c.GetScoreRecord(i).weight, 1);
        EXPECT_EQ(c.GetScoreRecord(i).maximum, 10);
    }
    EXPECT_EQ(c.BadThreshold(), 3.5);
    EXPECT_EQ(c.GoodThreshold(), 7.25);
    // The norm points take "Dobry" and the bad-margin points take "Zly" when they have no entries,
    // so the thresholds have to be read before the fuel section.
    EXPECT_FLOAT_EQ(c.NormPoints(), 7.25f);
    EXPECT_FLOAT_EQ(c.BadMarginPoints(), 3.5f);
    EXPECT_FLOAT_EQ(c.Tolerance(), 0.25f);
    EXPECT_FLOAT_EQ(c.FuelNorm(), 5);
    EXPECT_FLOAT_EQ(c.GoodMarginPoints(), 10);
    EXPECT_FLOAT_EQ(c.VeryBadMargin(), 2);
    EXPECT_FLOAT_EQ(c.VeryBadMarginPoints(), 0);
    EXPECT_FALSE(c.ShowFuel()); // not a number: the default
    EXPECT_TRUE(c.TimeInMinutes());
    // The default for a missing entry is true, while a new calculator starts with false. A file
    // written by SaveToFile holds the entry, so the two differ only for files without it.
    EXPECT_TRUE(c.ShowColumnTotals());
    EXPECT_EQ(c.GetRange(0).description, QStringLiteral("Zły"));
    EXPECT_EQ(c.GetRange(1).background, 16776960);
    EXPECT_TRUE(c.ReportTableFile().isEmpty());

    // a missing file changes nothing
    TStyleCalculator d;
    // Neither the starting 4.2 nor a value from a file, so it shows that loading a missing file
    // leaves the settings as they are.
    d.SetBadThreshold(1);
    d.LoadFromFile(dir.file(QStringLiteral("none.ini")));
    EXPECT_EQ(d.BadThreshold(), 1);
    EXPECT_TRUE(d.GetScoreRecord(3).enabled);
}

TEST(StyleCalculator, SavingNamesTheLayoutFilesAndWritesWidenedReals)
{
    test::TempProgramFolder dir;
    const QString y = dir.file(QStringLiteral("y.ini"));
    TStyleCalculator c;
    ASSERT_TRUE(c.SaveToFile(y));
    // Saving also sets the two layout paths: the same folder, with a prefix before the settings
    // file's own name.
    EXPECT_EQ(c.ReportTableFile(), dir.path() + QStringLiteral("ReportGrid_y.ini"));
    EXPECT_EQ(c.PointsTableFile(), dir.path() + QStringLiteral("PointsGrid_y.ini"));

    TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(y));
    // The "?" marks an entry that isn't there, which keeps it apart from one that is present but
    // empty.
    auto v = [&](const char *s, const QString &k) {
        return ini.CzytajTekst(QString::fromLatin1(s), k, QStringLiteral("?"));
    };
    EXPECT_EQ(v("Tabele", QStringLiteral("Raport")), c.ReportTableFile());
    EXPECT_EQ(v("Tabele", QStringLiteral("Punktacja")), c.PointsTableFile());
    EXPECT_EQ(v("Ogolne", QStringLiteral("LiczbaWag")), QStringLiteral("21"));
    EXPECT_EQ(v("Ogolne", QStringLiteral("PokazPaliwo")), QStringLiteral("0"));
    EXPECT_EQ(v("WSPOLCZYNNIKI", QStringLiteral("PZV2Dyst")), QStringLiteral("1"));
    EXPECT_EQ(v("NAZWY", QStringLiteral("HamLiczba")), QStringLiteral("Liczba agres. hamowań"));
    EXPECT_EQ(v("WAGI", QStringLiteral("PV1Czas")), QStringLiteral("1"));
    EXPECT_EQ(v("MAKS_WARTOSCI", QStringLiteral("MaxVLiczba")), QStringLiteral("20"));
    EXPECT_EQ(v("Progi", QStringLiteral("Zly")), QStringLiteral("4.2"));
    EXPECT_EQ(v("Progi", QStringLiteral("Dobry")), QStringLiteral("8.1"));
    EXPECT_EQ(v("Opisy", QStringLiteral("Zly")), QStringLiteral("Zły"));
    EXPECT_EQ(v("KolorTlo", QStringLiteral("Normalny")), QStringLiteral("16776960"));
    // A float widened to double and written with 15 significant digits: 8.1f becomes
    // 8.10000038146973. The threshold above is a double and prints as 8.1, and 0.25 is exact in
    // both types.
    EXPECT_EQ(v("Paliwo", QStringLiteral("NormaPunktyZuz")), QStringLiteral("8.10000038146973"));
    EXPECT_EQ(v("Paliwo", QStringLiteral("NormZuzTolerancja")), QStringLiteral("0.25"));
    EXPECT_EQ(v("Paliwo", QStringLiteral("BardzoZleZuzPunkty")), QStringLiteral("0"));
    // Compared as a list, so the order in which the sections are written counts too.
    EXPECT_EQ(ini.Sekcje(),
              QStringList({"Ogolne", "WSPOLCZYNNIKI", "NAZWY", "WAGI", "MAKS_WARTOSCI", "Progi",
                           "Opisy", "KolorTlo", "KolorNapis", "Tabele", "Paliwo"}));
}

TEST(StyleCalculator, RoundTripKeepsOtherEntriesAndEveryValue)
{
    test::TempProgramFolder dir;
    // A file that already holds a foreign section and the program's own section in another
    // spelling, with a key of the user's inside it. Saving has to merge into this file, not
    // replace it.
    const QString f = ecoOldIni(dir, QStringLiteral("opcje.ini"),
                                "[Inne]\r\nKlucz=wartość\r\n"
                                "[ogolne]\r\nWlasny=5\r\npokazpaliwo=0\r\n");
    TStyleCalculator c;
    c.SetShowFuel(true);
    c.SetTimeInMinutes(true);
    c.SetBadThreshold(3.3);
    c.SetGoodThreshold(7.7);
    // Fractions that binary can't hold exactly, such as 0.4f, are compared with == after the
    // reload. The written digits must be enough to give back the same float.
    c.SetTolerance(0.4f);
    c.SetNormPoints(6.5f);
    c.SetGoodMargin(1.5f);
    c.SetBadMargin(2.25f);
    c.SetRange(1, {QStringLiteral("Średni"), kolorRGB(1, 2, 3), kolorRGB(200, 100, 50)});
    TScoreRecord m = c.GetScoreRecord(17);
    m.enabled = false;
    m.weight = 1.35;
    m.maximum = 12.5;
    // Letters outside ASCII, to show that the encoding survives both writing and reading.
    m.name = QStringLiteral("Dystans ąę");
    c.SetScoreRecord(17, m);
    ASSERT_TRUE(c.SaveToFile(f));

    TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(f));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("Inne"), QStringLiteral("Klucz"), {}),
              QStringLiteral("wartość"));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("Ogolne"), QStringLiteral("Wlasny"), {}),
              QStringLiteral("5"));
    // The entry "pokazpaliwo=0" is overwritten in place although its case differs.
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("Ogolne"), QStringLiteral("PokazPaliwo"), {}),
              QStringLiteral("1"));
    const QStringList sekcje = ini.Sekcje();
    // Exactly one section of that name in any spelling: a second one would leave two sets of the
    // same keys in the file.
    EXPECT_EQ(std::count_if(sekcje.begin(), sekcje.end(),
                            [](const QString &s) {
                                return s.compare(QStringLiteral("ogolne"), Qt::CaseInsensitive)
                                       == 0;
                            }),
              1);

    TStyleCalculator d;
    d.LoadFromFile(f);
    EXPECT_TRUE(d.ShowFuel());
    EXPECT_TRUE(d.TimeInMinutes());
    EXPECT_FALSE(d.ShowColumnTotals());
    EXPECT_EQ(d.BadThreshold(), 3.3);
    EXPECT_EQ(d.GoodThreshold(), 7.7);
    EXPECT_EQ(d.Tolerance(), 0.4f);
    EXPECT_EQ(d.NormPoints(), 6.5f);
    EXPECT_EQ(d.GoodMargin(), 1.5f);
    EXPECT_EQ(d.BadMargin(), 2.25f);
    EXPECT_EQ(d.BadMarginPoints(), 0); // written as held, not re-derived from the threshold
    EXPECT_EQ(d.GetRange(1).description, QStringLiteral("Średni"));
    EXPECT_EQ(d.GetRange(1).background, kolorRGB(1, 2, 3));
    EXPECT_EQ(d.GetRange(1).text, kolorRGB(200, 100, 50));
    const TScoreRecord r = d.GetScoreRecord(17);
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ(r.weight, 1.35);
    EXPECT_EQ(r.maximum, 12.5);
    EXPECT_EQ(r.name, QStringLiteral("Dystans ąę"));
    // The layout path set while saving is stored in the file as well, so a fresh calculator gets
    // it from there.
    EXPECT_EQ(d.ReportTableFile(), dir.path() + QStringLiteral("ReportGrid_opcje.ini"));
}

TEST(StyleCalculator, AnUnwritableFileIsReported)
{
    test::TempProgramFolder dir;
    TStyleCalculator c;
    // The parent folders don't exist and saving doesn't create them. The failure comes back as
    // false, so a caller can tell that nothing was stored.
    EXPECT_FALSE(c.SaveToFile(dir.file(QStringLiteral("missing/folder/opcje.ini"))));
}
