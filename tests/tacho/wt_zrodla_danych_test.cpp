// The grid sources of the newer working-time report: each source's values by value number (a
// number it does not know gives no value), the cell texts the views show through them, the
// clearing and refilling after a run, and every source under QAbstractItemModelTester.
#include "core/DateTime.h"
#include "tacho/CzasPracy_ZrodlaDanych.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDateTime>

#include <set>

namespace {

using namespace CzasPracy_ZrodlaDanych;

TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// A drive with every kind of cell in it. The fuel figures carry more decimals than the cells show,
// and two of them are chosen to come out blank.
TWT_DetailRecord jazda()
{
    TWT_DetailRecord r;
    r.VehicleSerial = 1001;
    r.VehicleName = QStringLiteral("WA 1234");
    r.Activity = QStringLiteral("Jazda");
    r.Day = at(2026, 3, 4);
    r.Start = at(2026, 3, 4, 6, 13, 0);
    r.End = at(2026, 3, 4, 8, 0, 30);
    // Derived from the two times, so it must agree with them: 06:13:00 to 08:00:30 is 1h47m30s,
    // the text expected under number 6.
    r.Duration = r.End - r.Start;
    r.Distance = 152999;
    r.HomeAbroad = QStringLiteral("Kraj");
    r.MaxSpeed = 88;
    r.AverageSpeed = 64;
    r.SpeedEvents = 2;
    r.FuelStart = 300.04;
    r.FuelEnd = 260.0;
    r.FuelUsed = 40.04;
    r.AverageFuelUse = 26.17;
    // Zero and the not-computed -1 both have to show as empty cells, under numbers 16 and 17.
    r.Refuelled = 0;
    r.FuelLost = -1;
    r.CanFuelStart = 1000.5;
    r.CanFuelEnd = 1040.5;
    r.CanFuelUsed = 40;
    r.CanAverage = 26.1;
    r.MaxEngineSpeed = 1800;
    r.EngineSpeedEvents = 1;
    return r;
}

// The text a source's view shows for a value number in row 0.
QString text(const TWT_DataSourceBase &m, int numer)
{
    // Callers name a value by its number, and columnOf turns that into the position in the view. A
    // number without a column gives -1, which returns a marker text, so a missing column cannot
    // pass for a cell that is rightly blank.
    const int col = m.columnOf(numer);
    if (col < 0)
        return QStringLiteral("<no column>");
    return m.data(m.index(0, col)).toString();
}

TEST(WtOknoZrodla, DetailsValuesAndTexts)
{
    TWTDetails_DataSource m;
    // Attached before the first record, so it follows each later change of the model. In Fatal
    // mode a broken model rule aborts the run instead of only being logged.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.ClearRecords();
    // Records() hands out the storage itself, so adding to it tells the views nothing. The row
    // count follows only after DataChanged().
    m.Records().push_back(jazda());
    EXPECT_EQ(m.rowCount(), 0) << "rows appear only when the source is told";
    m.DataChanged();
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.columnCount(), 20);

    // Covers all 20 columns in view order. Numbers 0 and 11 are left out because they have no
    // column and are read through rawValue below.
    struct
    {
        int numer;
        const char *shown;
    } cases[] = {
            {3, "2026-03-04"}, {1, "WA 1234"},       {2, "Jazda"},    {4, "06:13:00"},
            {5, "08:00:30"},   {6, "1h47m30s"},      {7, "152 km"},   {8, "Kraj"},
            {9, "88 km/h"},    {10, "64 km/h"},      {12, "300.0 L"}, {13, "260.0 L"},
            {14, "40.0 L"},    {15, "26.2 L/100km"}, {16, ""},        {17, ""},
            {18, "1000.5 L"},  {19, "1040.5 L"},     {20, "40.0 L"},  {21, "26.1 L/100km"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(m, c.numer), u8(c.shown)) << "number " << c.numer;

    // the numbers without a column still have values; unknown numbers have none
    EXPECT_EQ(m.rawValue(0, 0).toInt(), 1001);
    EXPECT_EQ(m.rawValue(0, 11).toInt(), 2);
    // 22 is included although the summary source knows it as its title: value numbers belong to
    // one source and are not shared between them.
    for (int unknown : {22, 23, -1, 100})
        EXPECT_FALSE(m.rawValue(0, unknown).isValid()) << unknown;
    EXPECT_FALSE(m.rawValue(1, 1).isValid()) << "past the last row";
}

// Only the activity, the day and the times are set, so the other cells show what an untouched
// record gives. They must be blank, except the distance, which reads 0 km because a zero distance
// is still written out.
TEST(WtOknoZrodla, BreakRowShowsOnlyItsTimes)
{
    TWTDetails_DataSource m;
    TWT_DetailRecord p;
    p.Activity = QStringLiteral("Przerwa");
    p.Day = at(2026, 3, 4);
    p.Start = at(2026, 3, 4, 8, 0, 30);
    p.End = at(2026, 3, 4, 8, 30, 30);
    p.Duration = p.End - p.Start;
    m.Records().push_back(p);
    m.DataChanged();
    for (int numer : {1, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
        EXPECT_EQ(text(m, numer), QString()) << numer;
    EXPECT_EQ(text(m, 7), u8("0 km"));
    EXPECT_EQ(text(m, 6), u8("0h30m0s"));
    EXPECT_EQ(text(m, 2), u8("Przerwa"));
}

TEST(WtOknoZrodla, SummaryHomeAbroadAndTitles)
{
    TWTSummary_DataSource m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TWT_SummaryRecord r;
    r.Title = u8("Tydzień 23");
    r.Kind = 2;
    r.WeekNumber = 23;
    // Durations here are fractions of a day, so 26.0 / 24 must read 26h0m0s and not wrap to 2
    // hours.
    r.Drive = 26.0 / 24;
    r.Work = 0;
    // Not computed, yet a duration cell shows 0h0m0s for it and does not go blank.
    r.Rest = -1;
    r.Availability = 0.5 / 24;
    r.Distance = 999;
    r.HomeDistance = 152999;
    // 2 h 5 min 9 s is 7509 seconds, divided by 86400 to give a fraction of a day. Number 11 joins
    // it with the home distance as 152 km/2h5m9s.
    r.HomeTime = (2 * 3600 + 5 * 60 + 9) / 86400.0;
    r.AbroadDistance = 0;
    r.AbroadTime = 0;
    r.MaxSpeed = 0;
    r.AverageSpeed = 71;
    r.SpeedEvents = 4;
    r.MaxEngineSpeed = 2100;
    r.EngineSpeedEvents = 3;
    m.Records().push_back(r);
    m.DataChanged();
    struct
    {
        int numer;
        const char *shown;
    } cases[] = {
            {22, "Tydzień 23"},    {3, "26h0m0s"},      {5, "0h0m0s"},
            {4, "0h0m0s"},         {6, "0h30m0s"},      {8, "0 km"},
            {11, "152 km/2h5m9s"}, {12, "0 km/0h0m0s"}, {13, ""},
            {14, "71 km/h"},       {15, "4"},           {16, ""},
            {20, "2100"},          {21, "3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(m, c.numer), u8(c.shown)) << "number " << c.numer;
    // rawValue skips the cell formatting: number 9 gives the home distance as 152999 metres, while
    // the cell under number 11 shows it cut to 152 km.
    EXPECT_EQ(m.rawValue(0, 0).toInt(), 2);
    EXPECT_EQ(m.rawValue(0, 2).toInt(), 23);
    EXPECT_EQ(m.rawValue(0, 9).toInt(), 152999);
    EXPECT_FALSE(m.rawValue(0, 23).isValid());
    EXPECT_EQ(m.Record(0).Title, u8("Tydzień 23"));
}

// Four sources are alive together, each with its own tester, so a slip in one is caught while the
// others are being filled.
TEST(WtOknoZrodla, LimitsViolationsAndGroupRows)
{
    TWTLimit_DataSource limity;
    // The constructor flag chooses the column set: true adds the driver's name under number 5,
    // giving six columns instead of five.
    TWTLimitErr_DataSource wykroczenia(false), grupowe(true);
    TWTMultiSummary_DataSource wiersze;
    QAbstractItemModelTester t1(&limity, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t2(&wykroczenia,
                                QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t3(&grupowe, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t4(&wiersze, QAbstractItemModelTester::FailureReportingMode::Fatal);

    TWT_LimitRecord l;
    l.LimitKind = 2;
    l.Day = at(2026, 3, 4);
    l.Start = at(2026, 3, 4, 6, 0, 0);
    l.End = at(2026, 3, 4, 15, 30, 0);
    // This duration arrives as finished text, so the source passes it on unchanged instead of
    // formatting a number.
    l.DurationText = QStringLiteral("9h30m0s");
    l.Name = u8("Dzienny czas jazdy");
    l.Description = QStringLiteral("OK");
    limity.Records().push_back(l);
    limity.DataChanged();
    EXPECT_EQ(text(limity, 0), u8("2026-03-04"));
    EXPECT_EQ(text(limity, 1), u8("2026-03-04 06:00:00"));
    EXPECT_EQ(text(limity, 2), u8("2026-03-04 15:30:00"));
    EXPECT_EQ(text(limity, 3), u8("Dzienny czas jazdy"));
    EXPECT_EQ(text(limity, 4), u8("9h30m0s"));
    EXPECT_EQ(text(limity, 5), u8("OK"));
    EXPECT_EQ(limity.rawValue(0, 6).toInt(), 2);
    EXPECT_FALSE(limity.rawValue(0, 7).isValid());

    TWT_LimitErrRecord w;
    w.DriverId = 30;
    w.DriverName = u8("Kowalski Jan");
    w.Day = at(2026, 3, 4, 11, 20, 0);
    w.Description = u8("Zbyt dlugi czas jazdy");
    w.Details = QStringLiteral("Za długo o 0h20m0s");
    w.Paragraph = QStringLiteral("art. 7");
    w.Penalty = 250;
    // The same record goes into both variants, which must agree on the columns they share. The
    // loop takes pointers because the sources are QObjects and cannot be copied.
    for (TWTLimitErr_DataSource *m : {&wykroczenia, &grupowe}) {
        m->Records().push_back(w);
        m->DataChanged();
        EXPECT_EQ(text(*m, 0), u8("2026-03-04")) << "the day column shows the date only";
        EXPECT_EQ(text(*m, 1), u8("Zbyt dlugi czas jazdy"));
        EXPECT_EQ(text(*m, 4), u8("250"));
        EXPECT_EQ(text(*m, 3), u8("art. 7"));
        // The driver's id stays reachable through the record in both variants, even though the
        // individual one has no driver column.
        EXPECT_EQ(m->Record(0).DriverId, 30);
    }
    EXPECT_EQ(wykroczenia.columnOf(5), -1) << "the individual page has no driver column";
    EXPECT_EQ(text(grupowe, 5), u8("Kowalski Jan"));
    EXPECT_EQ(grupowe.columnCount(), 6);
    EXPECT_EQ(wykroczenia.columnCount(), 5);

    TWT_MultiSummaryRecord g;
    g.Title = QStringLiteral("2026-03-04");
    g.Kind = 1;
    g.WeekNumber = 10;
    g.DriverName = u8("Kowalski Jan");
    // The trailing space is deliberate test data: the cell must show the list exactly as stored,
    // without trimming.
    g.Vehicles = QStringLiteral("WA 1234 WB 777 ");
    g.DayDate = at(2026, 3, 4);
    // A time of day with no date part: 6.0 / 24 reads 06:00:00 and 18.5 / 24 reads 18:30:00. The
    // work time below has the same unit but is shown as a length, 12h30m0s.
    g.WorkStart = 6.0 / 24;
    g.WorkEnd = 18.5 / 24;
    g.WorkTime = 12.5 / 24;
    g.LongRests = 1;
    // Rest and drive are whole seconds here, unlike the work time and the summary record's
    // durations, which are fractions of a day. 41400 gives 11h30m0s, and 90061 gives 25h1m1s, past
    // a day without wrapping.
    g.Rest = 41400;
    g.Drive = 90061;
    g.Distance = 999;
    g.RCD = QStringLiteral("RCD-7");
    g.DriverId = 30;
    wiersze.Records().push_back(g);
    wiersze.DataChanged();
    struct
    {
        int numer;
        const char *shown;
    } cases[] = {{3, "Kowalski Jan"}, {12, "RCD-7"},   {4, "WA 1234 WB 777 "},
                 {13, "2026-03-04"},  {5, "06:00:00"}, {6, "18:30:00"},
                 {7, "12h30m0s"},     {10, "1"},       {8, "25h1m1s"},
                 {9, "11h30m0s"},     {11, "0 km"}};
    for (const auto &c : cases)
        EXPECT_EQ(text(wiersze, c.numer), u8(c.shown)) << "number " << c.numer;
    EXPECT_EQ(wiersze.rawValue(0, 0).toInt(), 1);
    EXPECT_EQ(wiersze.rawValue(0, 1).toInt(), 10);
    // Compared exactly, which holds only if the source hands back the stored date value without
    // converting it.
    EXPECT_EQ(wiersze.rawValue(0, 2).toDouble(), at(2026, 3, 4));
    EXPECT_FALSE(wiersze.rawValue(0, 14).isValid());
}

TEST(WtOknoZrodla, ClearAndRefillAfterARun)
{
    TWTDetails_DataSource m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int i = 0; i < 3; ++i)
        m.Records().push_back(jazda());
    m.DataChanged();
    ASSERT_EQ(m.rowCount(), 3);
    // Unlike adding records, clearing takes effect at once: the row count drops to 0 with no
    // DataChanged() call, so no view keeps rows whose records are gone.
    m.ClearRecords();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_TRUE(m.Records().empty());
    m.Records().push_back(jazda());
    m.DataChanged();
    EXPECT_EQ(m.rowCount(), 1);
    // The grid is read-only, so the cells must not offer editing.
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
}

TEST(WtOknoZrodla, ViewColumnsAreTheTablesOfTheWindow)
{
    struct
    {
        const TKolumnyWidoku &kolumny;
        int count;
        const char *first;
        int firstNumber;
    } views[] = {
            {KolumnySzczegolow(), 20, "colDetData", 3},
            {KolumnyPodsumowania(), 17, "colSumTitle", 22},
            {KolumnyLimitow(), 6, "colLimitData", 0},
            {KolumnyWykroczen(), 5, "colLimitErrDay", 0},
            {KolumnyWykroczenGrupowych(), 6, "colMultiLimitErrDriver", 5},
            {KolumnyPodsumowaniaGrupowego(), 11, "colMultiSummaryDriver", 3},
    };
    for (const auto &v : views) {
        // Stops the test on a wrong count, so front() below is not called on an empty table.
        ASSERT_EQ(int(v.kolumny.size()), v.count) << v.first;
        EXPECT_EQ(v.kolumny.front().Nazwa, QString::fromLatin1(v.first));
        EXPECT_EQ(v.kolumny.front().Numer, v.firstNumber) << v.first;
        // insert() reports false in its second member for a number already present. Numbers must
        // be unique within a view, since columnOf has to lead from a number to one column.
        std::set<int> numbers;
        for (const TKolumnaWidoku &k : v.kolumny)
            EXPECT_TRUE(numbers.insert(k.Numer).second) << v.first << " repeats " << k.Numer;
    }
    // the two columns with a minimum below their width
    EXPECT_EQ(KolumnyWykroczenGrupowych().front().MinSzerokosc, 150);
    // The index 7 is the position in the table, not a value number, so reordering the columns
    // means changing these three lines.
    EXPECT_EQ(KolumnyPodsumowaniaGrupowego()[7].Szerokosc, 60);
    EXPECT_EQ(KolumnyPodsumowaniaGrupowego()[7].MinSzerokosc, 40);
    EXPECT_EQ(KolumnyPodsumowaniaGrupowego()[7].Naglowek, u8("L. odp. dłuższych niż 1h"));
}

} // namespace
