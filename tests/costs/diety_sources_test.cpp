// The per-diem data sources: the rate rows with their drivers' names and weekend supplements, the
// cells each source answers by its grid's identifiers, the minutes' text, the route list, the
// sources as item models, and the pivot over the rate source.
#include "costs/Diety.h"
#include "reporting/pivot/PivotEngine.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>

using namespace velmo;

namespace {

// Returned as an owning pointer because AddRate takes the record over. Tests that need more fields
// set them before the move, or afterwards through the source's Rate.
std::unique_ptr<TRateRecord> dsRate(int driver, const QString &name, const QString &country,
                                    double timeTotal = 0)
{
    auto r = std::make_unique<TRateRecord>();
    r->DriverId = driver;
    r->DriverName = name;
    r->CountryName = country;
    r->TimeTotal = timeTotal;
    return r;
}

// Distance is in metres, and work and driving minutes are separate values so that the drive-only
// option has something to switch between. The pension defaults to 0, unlike the totals, which each
// caller gives.
TDetailRec dsStay(const QString &country, int metres, int work, int drive, double total,
                  double pension = 0)
{
    TDetailRec d;
    d.DriverId = 17;
    d.DriverName = QStringLiteral("Kowalski Jan");
    d.CountryName = country;
    d.Distance = metres;
    d.WorkMinutes = work;
    d.DriveMinutes = drive;
    d.RowTotal = total;
    d.PensionCharges = pension;
    return d;
}

} // namespace

TEST(DietyRateSource, DriverNamesSortedWithoutCaseAndWithoutDuplicates)
{
    TRateDataSource s;
    // The names arrive unsorted and with three spellings of one driver. "Ćwik" has to land between
    // "Cichy" and "Kowalski"; a comparison by character codes would put it last, since Ć lies
    // beyond the basic Latin letters. The driver id is 1 throughout, so the names alone decide
    // what counts as a duplicate.
    for (const char *n : {"Nowak Anna", "Kowalski Jan", "kowalski jan", "Ćwik Ewa", "KOWALSKI JAN",
                          "Adamski Piotr", "Cichy Adam"})
        s.AddRate(dsRate(1, QString::fromUtf8(n), QStringLiteral("Niemcy")));
    s.AddRate(nullptr); // ignored
    EXPECT_EQ(s.Count(), 7);
    // one entry for the three spellings of one name, the first spelling kept; Polish order
    EXPECT_EQ(s.DriverNames(),
              (QStringList{QStringLiteral("Adamski Piotr"), QStringLiteral("Cichy Adam"),
                           QStringLiteral("Ćwik Ewa"), QStringLiteral("Kowalski Jan"),
                           QStringLiteral("Nowak Anna")}));
    // Seven rates give five names, so DriverCount counts the distinct names and Count the records.
    EXPECT_EQ(s.DriverCount(), 5);
    // The index is a position in the sorted name list, not a rate row. The lookup ignores case but
    // needs the whole name: "Kowalski" alone finds nothing and gives -1, as does an empty name.
    EXPECT_EQ(s.DriverIndex(QStringLiteral("kOWALSKI jAN")), 3);
    EXPECT_EQ(s.DriverIndex(QStringLiteral("ćwik ewa")), 2);
    EXPECT_EQ(s.DriverIndex(QStringLiteral("Kowalski")), -1);
    EXPECT_EQ(s.DriverIndex(QString()), -1);
}

TEST(DietyRateSource, WeekendSumsAndTheTwoClears)
{
    TRateDataSource s;
    s.AddRate(dsRate(5, QStringLiteral("Nowak Anna"), QStringLiteral("Francja")));
    EXPECT_EQ(s.WeekendSum(5), 0.0); // no weekend records at all
    // Two drivers share day 46100, so the sum has to go by driver and not by day. For driver 5 it
    // is 120.0 + 0.0 + 35.5 = 155.5, and driver 7 keeps 80.0.
    s.AddWeekend({5, 46100, 0.5, 120.0});
    s.AddWeekend({7, 46100, 0.4, 80.0});
    s.AddWeekend({5, 46101, 0.2, 0.0});
    s.AddWeekend({5, 46107, 0.6, 35.5});
    EXPECT_DOUBLE_EQ(s.WeekendSum(5), 155.5);
    EXPECT_DOUBLE_EQ(s.WeekendSum(7), 80.0);
    EXPECT_EQ(s.WeekendSum(9), 0.0); // a driver without weekend records

    // Drops the supplements and leaves the rates and the driver names in place, so weekends can be
    // loaded anew without touching the rows.
    s.ClearWeekends();
    EXPECT_EQ(s.WeekendCount(), 0);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.DriverCount(), 1);
    s.AddWeekend({5, 46100, 0.5, 120.0});
    // The full clear takes rates, names and weekends together. A weekend is added just before it,
    // since otherwise the zero sum below would prove nothing.
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.DriverCount(), 0);
    EXPECT_EQ(s.WeekendSum(5), 0.0);
}

TEST(DietyRateSource, CellsByPivotFieldIndex)
{
    TRateDataSource s;
    // Most fields get values of their own so that a cell wired to a neighbouring field shows up as
    // a wrong number.
    auto r = dsRate(3, QStringLiteral("Nowak Anna"), QStringLiteral("Belgia"), 210.5);
    r->Day = 46085;
    r->Distance = 123456;
    r->ForeignKmBonus = 1.5;
    r->NightRideBonus = 2.5;
    r->Pension = 3000;
    r->Charges = 120;
    r->WeekendShare = 0.4;
    r->ActivityCount = 3;
    r->ActivityAmount = 120;
    r->Duration = 1.25;
    r->PlTotal = 45;
    r->RouteText = QStringLiteral("Trasa 2026-03-02");
    r->ExtCosts = 77.7;
    // The record now belongs to the source and r is empty, so the fields have to be set before
    // this line.
    s.AddRate(std::move(r));

    using F = TRateDataSource;
    // Two fields, fDietaDystans and fDystans, read the same Distance, so both expect 123456. The
    // distance stays in metres here; nothing is formatted for display.
    const std::pair<int, QVariant> cases[] = {
            {F::fKierowca, QStringLiteral("Nowak Anna")},
            {F::fKraj, QStringLiteral("Belgia")},
            {F::fData, 46085.0},
            {F::fDietaCzas, 210.5},
            {F::fDietaDystans, 123456},
            {F::fDietaDystZagranica, 1.5},
            {F::fJazdaNocna, 2.5},
            {F::fPensja, 3000.0},
            {F::fObciazenia, 120.0},
            {F::fDodatekWeekendowy, 0.4},
            {F::fLiczbaCzynnosci, 3},
            {F::fKwotaZaCzynnosci, 120.0},
            {F::fDystans, 123456},
            {F::fCzas, 1.25},
            {F::fDietaPolska, 45.0},
            {F::fTrasa, QStringLiteral("Trasa 2026-03-02")},
            {F::fKosztyZagr, 77.7},
            {F::fSuma, QVariant()}, // the pivot's own summary
    };
    // Each field is read twice, through Value and as a model cell under the raw-value role. The
    // field number serves as the column number in the second read, so the two orders must stay the
    // same.
    for (const auto &[field, expected] : cases) {
        EXPECT_EQ(s.Value(0, field), expected) << F::FieldCaption(field).toStdString();
        EXPECT_EQ(s.index(0, field).data(velmo::grid::RawValueRole), expected) << field;
    }
    EXPECT_EQ(s.FieldCaption(F::fObciazenia), QStringLiteral("Obciążenia"));
    EXPECT_EQ(s.headerData(F::fSuma, Qt::Horizontal).toString(), QStringLiteral("Suma (PLN)"));
    // A row past the end, a negative row and the field number after the last of the eighteen give
    // an invalid variant instead of reading out of bounds.
    EXPECT_FALSE(s.Value(1, F::fKierowca).isValid());
    EXPECT_FALSE(s.Value(-1, F::fKierowca).isValid());
    EXPECT_FALSE(s.Value(0, 18).isValid());
}

TEST(DietyRateSource, RatesOfADriverInRowOrder)
{
    TRateDataSource s;
    s.AddRate(dsRate(1, QStringLiteral("A"), QStringLiteral("Niemcy")));
    s.AddRate(dsRate(2, QStringLiteral("B"), QStringLiteral("Niemcy")));
    s.AddRate(dsRate(1, QStringLiteral("A"), QStringLiteral("Francja")));
    // The list starts with a record of driver 2. RatesOfDriver must leave it at the front and add
    // rows 0 and 2 behind it, so callers who want a fresh list have to clear it themselves.
    std::vector<TRateRecord *> list{s.Rate(1)}; // appended to what the list holds
    RatesOfDriver(s, 1, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], s.Rate(0));
    EXPECT_EQ(list[2], s.Rate(2));
    std::vector<TRateRecord *> none;
    RatesOfDriver(s, 9, none);
    EXPECT_TRUE(none.empty());
}

TEST(DietyFormatMinutes, HoursAndTwoDigitMinutes)
{
    // Minutes are padded to two digits and hours are not. Hours run on past a day: 1501 = 25 * 60
    // + 1 gives "25h01m". Zero reads "0h00m" here, whereas the details grid shows "0m" for it.
    const std::pair<int, const char *> cases[] = {
            {65, "1h05m"}, {125, "2h05m"},  {0, "0h00m"},
            {59, "0h59m"}, {600, "10h00m"}, {1501, "25h01m"},
    };
    for (const auto &[minutes, text] : cases)
        EXPECT_EQ(FormatMinutes(minutes), QString::fromLatin1(text)) << minutes;
}

TEST(DietyTimeSource, CellsOfRecordsItDoesNotOwn)
{
    // The rate source owns the record and the time source holds a bare pointer to it, so the rate
    // source is declared first and destroyed last.
    TRateDataSource rates;
    auto r = dsRate(4, QStringLiteral("Nowak Anna"), QStringLiteral("Austria"));
    r->StartTime = 46085.25;
    r->EndTime = 46086.5;
    r->Coeff = 1.33;
    r->Vehicles = QStringLiteral("WZ 1234A WZ 77B ");
    rates.AddRate(std::move(r));
    TTimeDataSource t;
    t.Add(rates.Rate(0));
    // A null record is skipped, which is why the count below is 1.
    t.Add(nullptr);
    ASSERT_EQ(t.Count(), 1);
    const std::pair<int, QVariant> cases[] = {
            {TTimeDataSource::cKierowca, QStringLiteral("Nowak Anna")},
            {TTimeDataSource::cKraj, QStringLiteral("Austria")},
            {TTimeDataSource::cWjazd, 46085.25},
            {TTimeDataSource::cWyjazd, 46086.5},
            {TTimeDataSource::cSkladowa, 1.33},
            {TTimeDataSource::cPojazdy, QStringLiteral("WZ 1234A WZ 77B ")},
    };
    for (const auto &[column, expected] : cases)
        EXPECT_EQ(t.Value(0, column), expected) << column;
    // Times are day numbers whose fraction is the part of the day: .25 of 24 hours is 06:00. The
    // display role gives this text, while Value above returns the bare number.
    EXPECT_EQ(t.index(0, TTimeDataSource::cWjazd).data().toString(),
              QStringLiteral("2026-03-04 06:00:00"));
    EXPECT_EQ(t.headerData(TTimeDataSource::cSkladowa, Qt::Horizontal).toString(),
              QStringLiteral("Składowa diety"));
    t.Clear(); // frees nothing: the rate source still holds its record
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(rates.Rate(0)->DriverName, QStringLiteral("Nowak Anna"));
}

TEST(DietyDetailsSource, CellsByIdentifierAndTheDriveOnlyOption)
{
    TDetailsDataSource s;
    // The pension of 2850 is set on purpose. The costs cell is still expected to be 0.0, because
    // that part does not belong to a single row and is added in the page's footer.
    TDetailRec d = dsStay(QStringLiteral("Niemcy"), 15400, 300, 240, 512.3, 2850);
    d.CountryNo = 14;
    d.EntryTime = 46085.5;
    d.ExitTime = 46086.25;
    d.StayMinutes = 1080;
    d.AllowanceTotal = 420.1;
    d.NightRate = 52.2;
    d.ExtCosts = 40.0;
    d.Note = QStringLiteral("uwaga");
    s.Add(d);
    using D = TDetailsDataSource;
    // Cells are asked for by identifier, not by column position, and the identifiers have gaps: 6
    // and 7 stand for no cell and give an invalid variant. Work and stay minutes have separate
    // identifiers, so 300 and 1080 must not be mixed up.
    const std::pair<int, QVariant> cases[] = {
            {D::iDriverId, 17},
            {D::iDriverName, QStringLiteral("Kowalski Jan")},
            {D::iCountryNo, 14},
            {D::iCountryName, QStringLiteral("Niemcy")},
            {D::iEntryTime, 46085.5},
            {D::iExitTime, 46086.25},
            {6, QVariant()},
            {7, QVariant()},
            {D::iMinutes, 300},
            {D::iStayMinutes, 1080},
            {D::iAllowances, 420.1},
            {D::iExtCosts, 40.0},
            {D::iDistance, 15400},
            {D::iCosts, 0.0},
            {D::iTotal, 512.3},
            {D::iNight, 52.2},
            {D::iNote, QStringLiteral("uwaga")},
    };
    for (const auto &[ident, expected] : cases)
        EXPECT_EQ(s.Value(0, ident), expected) << ident;
    EXPECT_FALSE(s.Value(1, D::iCountryName).isValid()); // a row outside the list

    // "Tylko jazda" is read each time the cell is
    bool driveOnly = true;
    // The source keeps the function, not its result. The lambda captures the local by reference,
    // so changing the variable is enough for the next read to switch between 240 driving and 300
    // work minutes, with no call to the source in between.
    s.SetDriveOnlyOption([&driveOnly] { return driveOnly; });
    EXPECT_EQ(s.Value(0, D::iMinutes), 240);
    driveOnly = false;
    EXPECT_EQ(s.Value(0, D::iMinutes), 300);
}

TEST(DietyDetailsSource, ShownTextsOfTheCells)
{
    TDetailsDataSource s;
    // Values chosen at the edges of the formatting: 12999 m is cut to 12km and not rounded to 13,
    // while 1234.567 is rounded to 1234.57. The second stay has a negative distance, no minutes
    // and no entry time.
    s.Add(dsStay(QStringLiteral("Francja"), 12999, 65, 0, 1234.567));
    s.Add(dsStay(QStringLiteral("Niemcy"), -500, 0, 0, 0));
    // Add took the record by its fields, so a later change goes through Detail, which gives access
    // to the stored row. The .5 is noon.
    s.Detail(0)->EntryTime = 46085.5;
    using D = TDetailsDataSource;
    struct Case
    {
        int row, ident;
        const char *text;
    };
    const Case cases[] = {
            {0, D::iDistance, "12km"},
            {1, D::iDistance, "0km"}, // a negative distance is 0
            {0, D::iMinutes, "1h05m"},
            {1, D::iMinutes, "0m"},
            {0, D::iEntryTime, "2026-03-04 12:00:00"},
            {1, D::iEntryTime, ""}, // no time
            {0, D::iTotal, "1234.57"},
            {1, D::iTotal, "0.00"},
            {0, D::iCosts, "0.00"},
            {0, D::iCountryName, "Francja"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s.displayText(c.row, c.ident), QString::fromLatin1(c.text))
                << c.row << " " << c.ident;
}

TEST(DietyRouteList, FindAndSetTarget)
{
    // The first two numbers form the key together. The entries overlap in one half or the other,
    // (1, 17), (2, 17) and (1, 18), so a search comparing just one of them would stop at the wrong
    // entry.
    TRouteInfoList l;
    l.Add(1, 17, -1);
    l.Add(2, 17, 14);
    l.Add(1, 18, -1);
    EXPECT_EQ(l.Count(), 3);
    // Find returns a position in the list, here the third entry, and -1 when no pair matches.
    EXPECT_EQ(l.Find(1, 18), 2);
    EXPECT_EQ(l.Find(3, 17), -1);
    l.SetTarget(1, 17, 18);
    EXPECT_EQ(l.Item(0).TargetCountry, 18);
    l.SetTarget(9, 17, 18); // none: nothing changes
    EXPECT_EQ(l.Item(1).TargetCountry, 14);
    EXPECT_EQ(l.Item(2).TargetCountry, -1);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(DietySources, EverySourcePassesTheModelTesterThroughItsChanges)
{
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    TRateDataSource rates;
    TTimeDataSource times;
    TDetailsDataSource details;
    // In fatal mode the tester ends the run at the first broken rule of the item model, so the
    // calls below are checks even where no expectation follows. The testers are declared after the
    // sources and therefore go before them.
    QAbstractItemModelTester t1(&rates, Mode::Fatal);
    QAbstractItemModelTester t2(&times, Mode::Fatal);
    QAbstractItemModelTester t3(&details, Mode::Fatal);
    for (int i = 0; i < 3; ++i) {
        rates.AddRate(dsRate(i, QStringLiteral("Kierowca %1").arg(i), QStringLiteral("Niemcy")));
        times.Add(rates.Rate(i));
        details.Add(dsStay(i == 1 ? QStringLiteral("Francja") : QStringLiteral("Niemcy"), 1000 * i,
                           10 * i, 5 * i, i));
    }
    // Writing through the pointer tells no view about it, so DataChanged has to follow the change.
    rates.Rate(1)->TimeTotal = 99;
    rates.DataChanged();
    times.DataChanged();
    details.Detail(2)->RowTotal = 7;
    details.DataChanged();
    details.SetDriveOnlyOption([] { return true; });
    details.SetCaption(TDetailsDataSource::iNight, QStringLiteral("Nocleg (25%)"));
    EXPECT_EQ(details.headerData(details.columnOf(TDetailsDataSource::iNight), Qt::Horizontal)
                      .toString(),
              QStringLiteral("Nocleg (25%)"));
    EXPECT_EQ(rates.rowCount(QModelIndex()), 3);
    EXPECT_EQ(details.rowCount(QModelIndex()), 3);
    // The time source points into the rate source's records, so it is emptied before they are
    // freed.
    times.Clear();
    rates.Clear();
    details.Clear();
    EXPECT_EQ(details.rowCount(QModelIndex()), 0);
}

TEST(DietyRateSource, APivotOverTwoDriversReadsTheSource)
{
    TRateDataSource s;
    s.AddRate(dsRate(1, QStringLiteral("Nowak Anna"), QStringLiteral("Niemcy"), 100));
    s.AddRate(dsRate(2, QStringLiteral("Kowalski Jan"), QStringLiteral("Francja"), 40));
    s.AddRate(dsRate(1, QStringLiteral("Nowak Anna"), QStringLiteral("Francja"), 25.5));
    // Distances are set for the two rates of Nowak Anna alone, so the other driver's cell shows
    // what the sum is without any: 0.0.
    s.Rate(0)->Distance = 1200000;
    s.Rate(2)->Distance = 300000;

    using namespace velmo::pivot;
    PivotEngine e;
    e.setSource(&s);
    PivotField driver;
    driver.index = TRateDataSource::fKierowca;
    driver.caption = TRateDataSource::FieldCaption(driver.index);
    driver.kind = Kind::Text;
    driver.area = Area::Row;
    e.addField(driver);
    PivotField time;
    time.index = TRateDataSource::fDietaCzas;
    time.caption = TRateDataSource::FieldCaption(time.index);
    time.kind = Kind::Real;
    time.area = Area::Data;
    // The number returned by addField is what value expects later, not the field index of the
    // source.
    const int timeField = e.addField(time);
    // Copied from the time field to inherit the data area; areaIndex 1 places it as the second
    // data field.
    PivotField distance = time;
    distance.index = TRateDataSource::fDystans;
    distance.caption = TRateDataSource::FieldCaption(distance.index);
    distance.kind = Kind::Integer;
    distance.areaIndex = 1;
    const int distanceField = e.addField(distance);
    // The engine computes its lines and sums here, so the source and the fields have to be in
    // place before and the results are read after.
    e.build();

    // "Kowalski Jan", "Nowak Anna", then "Suma"
    ASSERT_EQ(e.lineCount(Axis::Row), 3);
    const int column = e.line(Axis::Column, 0).node;
    const auto cell = [&](int line, int field) {
        return e.value(e.line(Axis::Row, line).node, column, field);
    };
    EXPECT_EQ(e.lineTexts(Axis::Row, 0), QStringList{QStringLiteral("Kowalski Jan")});
    // Nowak Anna has two rates, 100 + 25.5 = 125.5, and the closing line adds Kowalski's 40 to
    // reach 165.5. Her distances make 1200000 + 300000 = 1500000 m.
    EXPECT_EQ(*cell(0, timeField), 40.0);
    EXPECT_EQ(*cell(1, timeField), 125.5);
    EXPECT_EQ(*cell(2, timeField), 165.5);
    EXPECT_EQ(*cell(1, distanceField), 1500000.0);
    EXPECT_EQ(*cell(0, distanceField), 0.0);
}
