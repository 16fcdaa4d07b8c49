// The drivers' details pages of the per-diem report: a page per driver under the driver's id with
// the formatted name, reused and refilled by a second request, made with what the options show,
// and "Szczegóły kierowcy" filling the page after the driver's download and showing it.
#include "costs/ui/DietySzczegolyStrony.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/Diety.h"
#include "costs/DietyReguly.h"
#include "costs/DietySzczegoly.h"
#include "costs/ui/DietyStronaSzczegolow.h"
#include "reporting/ui/output/NW_ReportPage.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMap>
#include <QSet>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace velmo;

// Page key and event driver id in these tests; the tests that need a second driver use this value
// plus one.
constexpr int kDspDriver = 17;

// Options held in memory. Tests change Texts and Checked after the pages exist, so one fixture can
// show both what is read live and what has to be applied.
class DspFakeOptions : public TDietyOptions
{
public:
    QMap<QString, QString> Texts{{QStringLiteral("PrcNightRateEdit"), QStringLiteral("25")}};
    QSet<QString> Checked{QStringLiteral("TimeBaseChk"), QStringLiteral("PrcNightRateChk")};

    QString OptionText(const QString &controlName) const override
    {
        // A name missing from Texts gives an empty string, just as a name missing from Checked
        // counts as switched off.
        return Texts.value(controlName);
    }
    bool OptionChecked(const QString &controlName) const override
    {
        return Checked.contains(controlName);
    }
    double ExchangeRate(const QString &) const override { return 1.0; }
    const TRate *CountryRate(const QString &) const override { return nullptr; }
};

TDateTime dspAt(int day, int h)
{
    TDateTime t = 0;
    tryEncodeDateTime({2024, 3, day, h, 0, 0, 0}, t);
    return t;
}

// The event always carries kDspDriver's id, even when a test fills another driver's page with it;
// the page's key comes from the id passed to FillDriverDetails. No counter is set, so these tests
// say nothing about distances.
TRekZdarzenie dspEvent(TDateTime t, int country)
{
    TRekZdarzenie e;
    e.UstawSN(100);
    e.UstawCzas(t);
    e.UstawCKR(static_cast<std::uint8_t>(country));
    e.UstawId(1, kDspDriver);
    return e;
}

// The report window's pieces: the page control with its fixed "Raport" tab and the manager.
struct DspReport
{
    // Member order matters: the rules take the options, the details take the rules and the rates,
    // and the pages take the manager and the details. Destruction runs in reverse, so the pages go
    // first and the tab widget last.
    QTabWidget tabs;
    std::unique_ptr<TNW_ReportPageManager> manager;
    DspFakeOptions options;
    TRateDataSource rates;
    TPerDiemRules rules{&options};
    TDriverDetails details{&options, rules, rates};
    std::unique_ptr<TDriverDetailsPages> pages;

    DspReport()
    {
        // This tab stays in every count, so one driver page makes tabs.count() 2 while the manager
        // reports 1.
        tabs.addTab(new QWidget, QStringLiteral("Raport"));
        manager = std::make_unique<TNW_ReportPageManager>(&tabs);
        pages = std::make_unique<TDriverDetailsPages>(*manager, details, &options);
        // The two raw names exercise both formatting cases: a trailing " T" that is dropped, and
        // two parts written together that are split.
        pages->SetDriverNames([](std::int32_t id) {
            return id == kDspDriver ? QStringLiteral("Kowalski Jan T") : QStringLiteral("JanNowak");
        });
        // TDateTime counts in days, so 1439 minutes / 1440 puts the end at 23:59 on 10 March.
        details.SetPeriod(dspAt(4, 0), dspAt(10, 0) + (23 * 60 + 59) / 1440.0);
        tabs.resize(900, 400);
        tabs.show();
        QApplication::processEvents();
    }
};

QStringList dspCountries(const TDetailsReportPage &p)
{
    QStringList out;
    for (int i = 0; i < p.DataSource()->Count(); ++i)
        out << p.DataSource()->Detail(i)->CountryName;
    return out;
}

} // namespace

TEST(DietySzczegolyStrony, SecondRequestReusesThePage)
{
    test::TempProgramFolder dir;
    DspReport r;
    // Each event is in a different country, so each opens a stay: three events give three rows.
    std::vector<TRekZdarzenie> first{dspEvent(dspAt(4, 6), 36), dspEvent(dspAt(4, 14), 13),
                                     dspEvent(dspAt(5, 9), 5)};
    TDetailsReportPage *p = r.pages->FillDriverDetails(kDspDriver, first);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Key(), kDspDriver);
    EXPECT_EQ(r.pages->Page(kDspDriver), p);
    EXPECT_EQ(r.tabs.tabText(p->IndeksArkusza()), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(dspCountries(*p), (QStringList{"Polska", "Niemcy", "Francja"}));
    EXPECT_EQ(p->DataSource()->Detail(0)->DriverName, QStringLiteral("Kowalski Jan"));

    // Both events are in one country, so a refill has to leave a single row; any row kept from the
    // first request would show up in the list.
    std::vector<TRekZdarzenie> second{dspEvent(dspAt(6, 6), 24), dspEvent(dspAt(6, 9), 24)};
    EXPECT_EQ(r.pages->FillDriverDetails(kDspDriver, second), p);
    EXPECT_EQ(r.manager->LiczbaStron(), 1);
    EXPECT_EQ(r.tabs.count(), 2);
    EXPECT_EQ(dspCountries(*p), (QStringList{"Czechy"}));
    // The grid must still be bound to the refilled source, or it would go on showing other rows.
    EXPECT_EQ(p->Siatka()->model(), p->DataSource());

    // another driver gets a page of his own
    TDetailsReportPage *other = r.pages->FillDriverDetails(kDspDriver + 1, second);
    EXPECT_NE(other, p);
    EXPECT_EQ(r.tabs.tabText(other->IndeksArkusza()), QStringLiteral("Jan Nowak"));
    EXPECT_EQ(r.manager->LiczbaStron(), 2);
}

TEST(DietySzczegolyStrony, NewPageShowsWhatTheOptionsSay)
{
    test::TempProgramFolder dir;
    DspReport r;
    std::vector<TRekZdarzenie> none;
    TDetailsReportPage *p = r.pages->FillDriverDetails(kDspDriver, none);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->DataSource()->Count(), 0); // a driver without events: a page without rows
    ReportGridView *g = p->Siatka();
    EXPECT_FALSE(g->isColumnShown(TDetailsDataSource::iExtCosts));
    EXPECT_TRUE(g->isColumnShown(TDetailsDataSource::iNight));
    // The percentage in the title comes from the text of PrcNightRateEdit, 25 in the fixture.
    EXPECT_EQ(p->DataSource()->headerData(p->DataSource()->columnOf(TDetailsDataSource::iNight),
                                          Qt::Horizontal),
              QStringLiteral("Nocleg (25%)"));
    EXPECT_FALSE(p->DataSource()->DriveOnly());
    r.options.Checked.insert(QStringLiteral("ExtCostOnlyRidesChk"));
    EXPECT_TRUE(p->DataSource()->DriveOnly()); // read live

    r.options.Checked.insert(QStringLiteral("ExtCostsChk"));
    r.options.Checked.insert(QStringLiteral("ExtCostsOnlyGermanyChk"));
    // Unlike DriveOnly, the column's visibility and the country filter are checked only after the
    // options have been applied to the page.
    r.pages->ApplyOptions(*p);
    EXPECT_TRUE(g->isColumnShown(TDetailsDataSource::iExtCosts));
    EXPECT_EQ(p->FilteredCountry(), QStringLiteral("Niemcy"));
}

TEST(DietySzczegolyStrony, DriverDetailsOnRequestFillAndShowThePage)
{
    test::TempProgramFolder dir;
    DspReport r;
    // With no vehicles the download completes at once, so the loader has already run and the page
    // is filled when ShowDriverDetails returns; the checks below rely on that.
    r.pages->SetDriverVehicles([](std::int32_t) { return std::vector<std::int32_t>{}; });
    std::int32_t asked = 0;
    r.pages->ShowDriverDetails(
            kDspDriver, dspAt(5, 15), dspAt(7, 8),
            [&asked](std::int32_t driverId, std::vector<TRekZdarzenie> &events) {
                asked = driverId;
                events = {dspEvent(dspAt(5, 6), 36), dspEvent(dspAt(6, 14), 13)};
            },
            nullptr);
    EXPECT_EQ(asked, kDspDriver);
    // the period of the request: the start date to the end date 23:59
    EXPECT_EQ(r.details.PeriodStart(), dspAt(5, 0));
    // One whole minute from the period's end to midnight of 8 March means the end is 23:59 on the
    // 7th, although the request said 08:00. Comparing in minutes avoids testing a day fraction for
    // exact equality.
    EXPECT_EQ(TPerDiemRules::WholeMinutes(r.details.PeriodEnd(), dspAt(8, 0)), 1);
    TDetailsReportPage *p = r.pages->Page(kDspDriver);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dspCountries(*p), (QStringList{"Polska", "Niemcy"}));
    EXPECT_EQ(r.tabs.currentIndex(), p->IndeksArkusza());
}

TEST(DietySzczegolyStrony, ConfirmedOptionsValueEveryPageAgain)
{
    test::TempProgramFolder dir;
    DspReport r;
    std::vector<TRekZdarzenie> e{dspEvent(dspAt(4, 6), 36), dspEvent(dspAt(4, 14), 13)};
    TDetailsReportPage *a = r.pages->FillDriverDetails(kDspDriver, e);
    TDetailsReportPage *b = r.pages->FillDriverDetails(kDspDriver + 1, e);
    // PensionChk is still off, so the part is zero until the options change below.
    EXPECT_EQ(a->DataSource()->Detail(0)->PensionCharges, 0.0);

    r.options.Checked.insert(QStringLiteral("PensionChk"));
    r.options.Texts[QStringLiteral("PensionEdit")] = QStringLiteral("2850");
    // No events are passed: the rows already on the pages are valued again, not rebuilt.
    r.pages->CalculateAllPages();
    for (TDetailsReportPage *p : {a, b})
        for (int i = 0; i < p->DataSource()->Count(); ++i)
            EXPECT_DOUBLE_EQ(p->DataSource()->Detail(i)->PensionCharges, 2850.0) << p->Key();
    // the page's footer counts the part once
    EXPECT_EQ(a->Siatka()->footer()->text(a->DataSource()->columnOf(TDetailsDataSource::iTotal)),
              QStringLiteral("2850.00"));
}
