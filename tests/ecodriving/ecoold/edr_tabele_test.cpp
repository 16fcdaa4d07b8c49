// The older eco-driving report's tables without their window: the display rules, the fields of
// both tables with their summaries over a built pivot, the grade columns that follow the
// calculator, the speed-class captions and the scale file.
#include "core/PlikIni.h"
#include "ecodriving/ecoold/EDRTabele.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "reporting/pivot/PivotEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace velmo::pivot;
namespace EdrTab = EDRTabele;

namespace {

// Sets just the fields the aggregation tests need; the speed classes and the rest keep the
// defaults of TEDRRecord, and a test that needs them fills them in afterwards.
TEDRRecord edrTabRow(const char *vehicle, std::int32_t sn, std::int32_t metres,
                     std::int32_t seconds, double overSpeedPer100km)
{
    TEDRRecord r;
    r.SN = sn;
    r.vehicleName = QString::fromUtf8(vehicle);
    r.distance = metres;
    r.drivingTime = seconds;
    r.overSpeedPer100km = overSpeedPer100km;
    return r;
}

// The text of a data field in the grand total, or in the line of a vehicle.
QString edrTabCell(const PivotEngine &e, int field, const QString &vehicle = {})
{
    int node = 0;
    if (!vehicle.isEmpty()) {
        node = -1;
        for (const int child : e.node(Axis::Row, 0).children)
            if (e.nodeText(Axis::Row, child) == vehicle)
                node = child;
        if (node < 0)
            return QStringLiteral("<none>");
    }
    return e.text(node, 0, field);
}

} // namespace

TEST(EdrTabele, TheDisplayRulesOfTheReport)
{
    TStyleCalculator calc;
    // 3725 s is 62 x 60 + 5, or 1 h, 2 min and 5 s. Hours don't roll over into days (90061 s is
    // 25h1m1s), and a time of zero or less takes the hour form even in minutes mode. CountText
    // turns a rate per 100 km back into a count: 4 over 250 km gives 10, and 100 / 4 gives the
    // 25.0 km between events. 2.5 over 1.8 km is 0.045, shown as 0. The class in ScoreText comes
    // from the unrounded score, so 4.19 prints as 4.2 yet stays "Zły".
    const struct
    {
        QString got, expected;
    } cases[] = {
            {EdrTab::TimeText(3725, true), QStringLiteral("62m5s")},
            {EdrTab::TimeText(3725, false), QStringLiteral("1h2m5s")},
            {EdrTab::TimeText(0, false), QStringLiteral("0h0m0s")},
            {EdrTab::TimeText(-5, true), QStringLiteral("0h0m0s")},
            {EdrTab::TimeText(90061, false), QStringLiteral("25h1m1s")},
            {EdrTab::DistanceText(1950), QStringLiteral("2 km")},
            {EdrTab::DistanceText(1850), QStringLiteral("1.9 km")},
            {EdrTab::DistanceText(0), QStringLiteral("0 km")},
            {EdrTab::CountText(2.5, 1800), QStringLiteral("0 (1 co 40.0 km)")},
            {EdrTab::CountText(0, 1800), QStringLiteral("0")},
            {EdrTab::CountText(4, 250000), QStringLiteral("10 (1 co 25.0 km)")},
            {EdrTab::PercentText(57.9), QStringLiteral("57%")},
            {EdrTab::SpeedText(61.24), QStringLiteral("61.2 km/h")},
            {EdrTab::ScoreText(calc, 8.1), QStringLiteral("Dobry (8.1)")},
            {EdrTab::ScoreText(calc, 4.19), QStringLiteral("Zły (4.2)")},
            {EdrTab::ScoreText(calc, 4.2), QStringLiteral("Normalny (4.2)")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(EdrTabele, TheReportTableStartsWithTheVehicleRowsAndTenDataFieldsInTheirOrder)
{
    // The tables structure holds plain pointers to the source and the calculator, so both are
    // declared ahead of the engine and outlive it.
    TEDR_DataSource report;
    TStyleCalculator calc;
    EdrTab::TEDRTables t;
    t.report = &report;
    t.calculator = &calc;
    PivotEngine e;
    e.setSource(&report);
    EdrTab::BuildReportFields(e, t);
    ASSERT_EQ(e.fieldCount(), EdrTab::kReportFields);
    EXPECT_EQ(e.areaFields(Area::Row), std::vector<int>{EdrTab::rPojazd});
    // The order of display differs from the order of the field numbers: 9 and 10 come after 13.
    // The list is compared as a sequence, so moving a field fails here too.
    EXPECT_EQ(e.areaFields(Area::Data), (std::vector<int>{6, 7, 8, 11, 12, 13, 9, 10, 21, 22}));
    // Captions are checked at literal positions, because the field numbers are used as indexes; a
    // field inserted in the middle would shift the ones after it.
    EXPECT_EQ(e.field(25).caption, QStringLiteral("Za niski bieg - czas"));
    EXPECT_EQ(e.field(30).caption, QStringLiteral("Za wysoki bieg - czas (%)"));
    EXPECT_EQ(e.field(48).caption, QStringLiteral("V maks. - dystans (%)"));
    EXPECT_EQ(e.field(50).caption, QStringLiteral("Dyst. przekr. RPM"));
    for (int i = 0; i < e.fieldCount(); ++i)
        EXPECT_EQ(e.field(i).minWidth, 75) << i;
}

TEST(EdrTabele, CellsOfTheReportFollowTheirRulesInTheVehicleLinesAndTheTotal)
{
    TEDR_DataSource report;
    TStyleCalculator calc;
    EdrTab::TEDRTables t;
    t.report = &report;
    t.calculator = &calc;
    std::vector<TEDRRecord> rows;
    // A: 2.5 per 100 km over 1800 m; B: the same rate over 250 km (no distance shared by value)
    rows.push_back(edrTabRow("A", 1, 1800, 3725, 2.5));
    rows.push_back(edrTabRow("B", 2, 250000, 10800, 2.5));
    // A row without distance but with a rate of 9.0. Weighted by distance it adds nothing, so B
    // stays at 2.5 over 250 km: 6.25, shown as 6. A plain mean of the two rows would give 5.75 and
    // another count.
    rows.push_back(edrTabRow("B", 2, 0, 0, 9.0));
    rows[0].speedClasses[0].time = 3725;
    rows[0].speedClasses[0].timePercent = 100;
    rows[1].speedClasses[0].time = 5400;
    rows[1].speedClasses[0].timePercent = 50;
    report.SetRows(rows);
    PivotEngine e;
    e.setSource(&report);
    EdrTab::BuildReportFields(e, t);
    // Shown before build(), so that the cells read below are computed together with the starting
    // fields.
    e.setFieldVisible(EdrTab::rDystans, true);
    e.setFieldVisible(EdrTab::rCzasJazdy, true);
    e.setFieldVisible(EdrTab::rKlasyV + 1, true); // "V p. 1 - czas (%)"
    e.build();

    EXPECT_EQ(edrTabCell(e, EdrTab::rPrzekrV, QStringLiteral("A")),
              QStringLiteral("0 (1 co 40.0 km)"));
    EXPECT_EQ(edrTabCell(e, EdrTab::rPrzekrV, QStringLiteral("B")),
              QStringLiteral("6 (1 co 40.0 km)"));
    // weighted by distance: 2.5 over 251.8 km
    EXPECT_EQ(edrTabCell(e, EdrTab::rPrzekrV), QStringLiteral("6 (1 co 40.0 km)"));
    EXPECT_EQ(edrTabCell(e, EdrTab::rDystans, QStringLiteral("A")), QStringLiteral("1.8 km"));
    // 1.8 + 250 + 0 km. The average speed checked further down divides this sum by the summed
    // time: 251.8 km over 14525 s (4.035 h) is 62.4 km/h.
    EXPECT_EQ(edrTabCell(e, EdrTab::rDystans), QStringLiteral("251.8 km"));
    EXPECT_EQ(edrTabCell(e, EdrTab::rCzasJazdy, QStringLiteral("A")), QStringLiteral("1h2m5s"));
    // 3725 + 10800 = 14525 s, which is 4 h and 125 s.
    EXPECT_EQ(edrTabCell(e, EdrTab::rCzasJazdy), QStringLiteral("4h2m5s"));
    // 3725 + 5400 of 14525 s
    EXPECT_EQ(edrTabCell(e, EdrTab::rKlasyV + 1), QStringLiteral("63%"));
    // km / h of the rows
    EXPECT_EQ(edrTabCell(e, EdrTab::rVSr), QStringLiteral("62.4 km/h"));

    // There is no build() after the switch: the text is made when the cell is read, with the
    // calculator's current settings, so a change of the time format needs no new computation.
    calc.SetTimeInMinutes(true);
    EXPECT_EQ(edrTabCell(e, EdrTab::rCzasJazdy, QStringLiteral("A")), QStringLiteral("62m5s"));
}

TEST(EdrTabele, ThePointsTableScoresItsCellsAndShowsTheColumnsOfTheEnabledMeasures)
{
    TEDRGrade_DataSource points;
    TStyleCalculator calc;
    EdrTab::TEDRTables t;
    t.points = &points;
    t.calculator = &calc;
    std::vector<TEDRGrade> grades(2);
    grades[0].SN = 7;
    grades[0].vehicleName = QStringLiteral("A");
    grades[0].drivingTime = 100;
    grades[0].distance = 1000;
    // The copy keeps the serial number, name and distance, so both rows belong to one vehicle and
    // differ in driving time and grade.
    grades[1] = grades[0];
    grades[1].drivingTime = 300;
    // measure 0 graded 10 in the shorter row, 2 in the longer one
    grades[0].lowGearTime = 10;
    grades[1].lowGearTime = 2;
    // These scores are computed while all 21 measures are still enabled. The score cell expected
    // at the end counts measure 0 alone, so it must follow the calculator's later settings and not
    // these stored values.
    for (TEDRGrade &g : grades)
        calc.ComputeScore(g);
    points.SetRows(grades);
    // One entry for each row, duplicates included.
    EXPECT_EQ(points.SNList(), (QStringList{QStringLiteral("7"), QStringLiteral("7")}));

    PivotEngine e;
    e.setSource(&points);
    EdrTab::BuildPointsFields(e, t);
    ASSERT_EQ(e.fieldCount(), EdrTab::kPointsFields);
    EXPECT_EQ(e.areaFields(Area::Data), std::vector<int>{EdrTab::pWynik});
    // The two mappings must be inverses for each of the 21 measures. They aren't a fixed offset:
    // measures 12 and 13 land on fields 18 and 17, in swapped order.
    for (int m = 0; m < 21; ++m)
        EXPECT_EQ(EdrTab::MeasureOfPointsField(EdrTab::PointsFieldOfMeasure(m)), m) << m;
    EXPECT_EQ(EdrTab::PointsFieldOfMeasure(12), 18);
    EXPECT_EQ(EdrTab::PointsFieldOfMeasure(13), 17);

    // only measure 0 counts: its grade weighted by driving time, (100 x 10 + 300 x 2) / 400
    for (int m = 1; m < 21; ++m) {
        // The record is a copy, so a change reaches the calculator only through SetScoreRecord.
        TScoreRecord r = calc.GetScoreRecord(m);
        r.enabled = false;
        calc.SetScoreRecord(m, r);
    }
    calc.SetShowFuelCan(true);
    // The result tells whether the visible columns changed: true the first time, when the grade
    // and the CAN consumption join "Wynik", and false when the same settings are applied again.
    EXPECT_TRUE(EdrTab::ApplyGradeColumns(e, calc));
    EXPECT_EQ(e.areaFields(Area::Data), (std::vector<int>{EdrTab::pWynik, EdrTab::pPierwszaOcena,
                                                          EdrTab::pSrednieZuzycieCAN}));
    EXPECT_FALSE(EdrTab::ApplyGradeColumns(e, calc));
    e.build();
    // The mean of 4.0 lies below the threshold of 4.2, hence "Zły". Without the weighting by
    // driving time it would be 6.0, in the middle class.
    EXPECT_EQ(e.text(0, 0, EdrTab::pWynik), QStringLiteral("Zły (4.0)"));
    EXPECT_EQ(e.text(0, 0, EdrTab::pPierwszaOcena), QStringLiteral("4.0"));
}

TEST(EdrTabele, SpeedClassCaptionsComeFromTheVehiclesThreeSpeeds)
{
    TStyleCalculator calc;
    EdrTab::TEDRTables t;
    t.calculator = &calc;
    // Neither engine gets a source or a build: captions belong to the field definitions and can be
    // changed before there are any rows.
    PivotEngine report, points;
    EdrTab::BuildReportFields(report, t);
    EdrTab::BuildPointsFields(points, t);
    EXPECT_EQ(report.field(EdrTab::rKlasyV).caption, QStringLiteral("V p. 1 - czas"));
    EXPECT_EQ(points.field(EdrTab::pKlasyV).caption, QStringLiteral("p. v 1: czas"));

    // Three speeds make four classes in the report, with four fields each (time, time %, distance,
    // distance %) from field 33, so field 44 is the last one of the third class. The points table
    // has three classes with two fields each from field 19, so field 23 is the time of the third.
    EdrTab::SetSpeedClassCaptions(report, points, {50, 70, 90});
    const struct
    {
        const PivotEngine &e;
        int field;
        const char *caption;
    } cases[] = {
            {report, 33, "V < 50km/h czas"},        {report, 34, "V < 50km/h czas (%)"},
            {report, 39, "V: 50 - 70km/h dystans"}, {report, 44, "V: 70  - 90km/h dystans (%)"},
            {report, 45, "V > 90km/h czas"},        {points, 19, "V < 50km/h czas"},
            {points, 22, "V: 50 - 70km/h dystans"}, {points, 23, "V: 70  - 90km/h czas"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.e.field(c.field).caption, QString::fromUtf8(c.caption)) << c.field;
    // the layouts keep the built-in names
    EXPECT_EQ(report.field(33).name(), QStringLiteral("V p. 1 - czas"));
}

TEST(EdrTabele, TheScaleIsWrittenWhenMissingAndReadWithEitherSeparator)
{
    velmo::test::TempProgramFolder dir;
    const QString file = dir.file(QStringLiteral("skala.ini"));
    EdrTab::TEDRScale s;
    // Values other than the default, to show that a missing file resets them to 10 besides being
    // created.
    s.values.fill(3);
    ASSERT_TRUE(EdrTab::ReadOrWriteScale(file, s));
    for (double v : s.values)
        EXPECT_EQ(v, 10);
    velmo::TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(file));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("Skala"), QStringLiteral("CzasMaxRPM"), {}),
              QStringLiteral("10"));

    ASSERT_TRUE(dir.write(QStringLiteral("skala.ini"),
                          "[Inne]\r\nx=1\r\n[Skala]\r\nPrzyspieszenia=2.5\r\nHamowania=1,5\r\n"));
    ASSERT_TRUE(EdrTab::ReadOrWriteScale(file, s));
    EXPECT_EQ(s.values[0], 2.5);
    EXPECT_EQ(s.values[1], 1.5);
    EXPECT_EQ(s.values[9], 10); // missing
    // An existing file is only read. The foreign section still stands first, so the file wasn't
    // written over with the default scale.
    EXPECT_TRUE(dir.read(QStringLiteral("skala.ini")).startsWith("[Inne]"));
}
