// The per-diem report window "Diety" through its handlers, over a small hand-made journey: the
// download "Wyznacz" asks for and the controls around it, the pivot, "Chronologia" and the details
// page it fills, a target country changing exactly its route, an option change valuing the rows
// again, and the PDF and spreadsheet files of a details page read back.
#include "costs/ui/RaportDiet.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/Zdarzenie.h"
#include "costs/Diety.h"
#include "costs/DietyMobilne.h"
#include "costs/DietyTrasy.h"
#include "costs/ui/DietyOpcje.h"
#include "costs/ui/DietyStronaSzczegolow.h"
#include "costs/ui/DietySzczegolyStrony.h"
#include "platform/ScriptedUiServices.h"
#include "platform/UiServices.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/pivot/PivotXlsxReadBack.h"
#include "reporting/ui/output/NW_ReportPage.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/pivot/PivotView.h"
#include "shell/ui/OGlowneVL.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace velmo;

// Driver 17 is the identifier that rdtEv writes into each event and that compute() and the page
// lookups use, so both sides must keep the same number.
constexpr std::int32_t kRdtDriver = 17;
// The numbers go into the events as country codes; the tests expect them back as "Polska",
// "Niemcy" and "Francja" in CountryName and as TargetCountry.
constexpr int kRdtPL = 36, kRdtDE = 13, kRdtFR = 5;

// March 2024: the 4th is a Monday.
TDateTime rdtAt(int day, int h, int m = 0)
{
    // Year and month are fixed, so `day` must be a day of March. The result of the encoding is not
    // checked, so pass only valid days and times. Seconds are left out: a caller who needs
    // 23:59:59 adds 59.0 / 86400 himself.
    TDateTime t = 0;
    tryEncodeDateTime({2024, 3, day, h, m, 0, 0}, t);
    return t;
}

// The identifier goes into slot 1 and is the same for every event, so stays differ only by
// vehicle, time and country. The country is narrowed to one byte, which holds 0 to 255.
TRekZdarzenie rdtEv(std::int32_t sn, TDateTime t, int country)
{
    TRekZdarzenie e;
    e.UstawSN(sn);
    e.UstawCzas(t);
    e.UstawCKR(static_cast<std::uint8_t>(country));
    e.UstawId(1, kRdtDriver);
    return e;
}

// The window over fake caches: driver 17 drove vehicle 5 (SN 105) this week and vehicle 6 (SN
// 106) only before it; two tours abroad, Germany and France, then Germany alone.
struct RdtHarness
{
    // The folders and the scripted services are declared before `w`. Members are destroyed in
    // reverse order, so they outlive the window that uses them.
    test::TempProgramFolder dir;
    QTemporaryDir tables;
    ScriptedUiServices ui;
    // Eight events make six stays, because an event in the same country as the one before opens
    // nothing new: Poland, Germany and France from the 4th, 5th, then Poland from the 6th 12:00
    // (18:00 adds nothing), Germany from the 7th and Poland from the 8th (the 9th adds nothing).
    // Changing a time or country here shifts the row indexes and counts that the tests expect.
    std::vector<TRekZdarzenie> events{
            rdtEv(105, rdtAt(4, 6), kRdtPL),   rdtEv(105, rdtAt(4, 14), kRdtDE),
            rdtEv(105, rdtAt(5, 9), kRdtFR),   rdtEv(105, rdtAt(6, 12), kRdtPL),
            rdtEv(105, rdtAt(6, 18), kRdtPL),  rdtEv(105, rdtAt(7, 8), kRdtDE),
            rdtEv(105, rdtAt(8, 20), kRdtPL),  rdtEv(105, rdtAt(9, 10), kRdtPL),
    };
    // The arguments of one call to the download service, kept so that a test can compare them
    // afterwards.
    struct Download
    {
        QByteArray vehicles;
        std::int32_t firstDay = 0, lastDay = 0;
        bool recalculate = false;
    };
    std::vector<Download> downloads;
    // The callback of the latest download. The window stays busy until a test calls it, which lets
    // the waiting state be examined.
    std::function<void()> pending;
    QList<QByteArray> mobileRequest;
    std::unique_ptr<TORaportDiet> w;

    // The lambdas below capture `this`, so the harness must stay where it was built. The
    // unique_ptr member and the declared destructor already prevent copying and moving.
    RdtHarness()
    {
        setUi(&ui);
        TORaportDiet::Uslugi u;
        u.Download = [this](const QByteArray &v, std::int32_t a, std::int32_t b, bool r,
                            std::function<void()> done) {
            downloads.push_back({v, a, b, r});
            pending = std::move(done);
        };
        u.DriverName = [](std::int32_t) { return QStringLiteral("Kowalski Jan"); };
        u.DriverVehicleSNs = [](std::int32_t) { return std::vector<std::int32_t>{105}; };
        TDriverJourneyServices s;
        // The dates decide which vehicle counts for the period set below, which starts on
        // 2024-03-04: vehicle 5 with 2024-03-09 qualifies, vehicle 6 with 2024-03-01 does not.
        // VehicleSN then turns 5 into 105, the only number for which ReadDays has events.
        s.DriverVehicles = [](std::int32_t, std::vector<TOCacheDanychB::TPozycjaKTCH> &l) {
            l.push_back({5, QStringLiteral("2024-03-09")});
            l.push_back({6, QStringLiteral("2024-03-01")});
        };
        s.VehicleSN = [](std::int32_t id) { return 100 + id; };
        s.VehicleNameOfSN = [](std::int32_t sn) { return QStringLiteral("WX %1").arg(sn); };
        s.DriverName = [](std::int32_t) { return QStringLiteral("Kowalski Jan"); };
        // The requested day range is ignored: SN 105 gets a copy of the whole journey, another
        // number an empty list. Events outside the period would therefore reach the window too.
        s.ReadDays = [this](std::int32_t sn, std::int64_t, std::int64_t) {
            return sn == 105 ? events : std::vector<TRekZdarzenie>{};
        };
        TMobileAppServices m;
        // Keeps only the latest request and leaves the answer list untouched, so no mobile
        // activities come back.
        m.SendCommand = [this](const QList<QByteArray> &lines, QList<QByteArray> &) {
            mobileRequest = lines;
            return 0;
        };
        m.DriverNameOfXid = [](std::int32_t) { return QString(); };
        w = std::make_unique<TORaportDiet>(nullptr, std::move(u), std::move(s), std::move(m),
                                           tables.path());
        // rdtAt stops at minutes, so the last 59 seconds are added to end the period at 23:59:59
        // on the 10th.
        w->UstawOkres(rdtAt(4, 0), rdtAt(10, 23, 59) + 59.0 / 86400);
        TODietyOpcje &o = w->Opcje();
        // With the country list off, the amounts abroad follow the single average rate: the
        // options test raises 40 to 80 and expects them doubled. The target country test switches
        // the list back on before computing.
        o.Przelaczniki.value(QStringLiteral("CountryListChk"))->setChecked(false);
        o.Pola.value(QStringLiteral("AvgRateEdit"))->setText(QStringLiteral("40"));
        w->resize(1000, 600);
        w->show();
        QApplication::processEvents();
    }
    ~RdtHarness()
    {
        // The window has to go while the scripted services are still installed. Left to the member
        // destruction, it would be destroyed only after setUi(nullptr), since that runs after this
        // body.
        w.reset();
        setUi(nullptr);
    }

    // "Wyznacz" with the download answered at once.
    void compute()
    {
        w->UstawKierowcow({kRdtDriver});
        w->bSumyDzienneClick();
        // A failed ASSERT leaves only this function, not the test that called it, so the test
        // would go on with an empty report.
        ASSERT_TRUE(pending);
        // The callback is taken out and `pending` cleared before the call. A download started from
        // inside the callback would then be kept, and the member no longer holds an already used
        // callback.
        auto done = std::move(pending);
        pending = nullptr;
        done();
    }

    // Makes current the pivot cell of the first data column whose rows are the stays of one
    // route and country.
    bool focusCell(std::int32_t route, const QString &country)
    {
        pivot::PivotModel *m = w->ModelPrzestawny();
        // Column 0 is scanned from the top and the first match wins. A total row combines the
        // records below it, so the driver's row, with six stays in three countries, fails the
        // test, while the Germany row under route 0 passes.
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, 0);
            const pivot::PivotModel::CellRef c = m->cellAt(i);
            const std::vector<int> recs = w->Silnik().records(c.rowNode, c.columnNode);
            // Starting from "not empty" keeps a cell without records from matching, since the loop
            // would have nothing to reject.
            bool all = !recs.empty();
            for (int rec : recs) {
                const TRateRecord *row = w->Stawki().Rate(rec);
                all = all && row->RouteNo == route && row->CountryName == country;
            }
            if (all) {
                w->RatesPivotGrid->setCurrentIndex(i);
                return true;
            }
        }
        // Without a match the current cell stays as it was, so callers assert the result before
        // they use a menu handler that works on the current cell.
        return false;
    }

    // The amounts come in row order. Comparing two snapshots by index relies on a new valuation
    // keeping the number and order of the rows.
    std::vector<double> timeTotals() const
    {
        std::vector<double> out;
        for (int i = 0; i < w->Stawki().Count(); ++i)
            out.push_back(w->Stawki().Rate(i)->TimeTotal);
        return out;
    }
};

} // namespace

TEST(RaportDiet, WyznaczDownloadsTheBoundVehiclesAndFillsEveryPage)
{
    RdtHarness h;
    registerPerDiemReportWindow();
    EXPECT_TRUE(commandWindowRegistered(QStringLiteral("TORaportDiet")));
    EXPECT_EQ(h.w->windowTitle(), QStringLiteral("Diety"));
    EXPECT_EQ(h.w->ePojazd->text(), QStringLiteral("Wybierz kierowców"));

    h.w->UstawKierowcow({kRdtDriver});
    EXPECT_EQ(h.w->ePojazd->text(), QStringLiteral("Wybrano: 1"));
    // Both vehicles are bound here, the old one included; the choice by date shows only in the
    // download request below.
    EXPECT_EQ(h.w->Powiazania().size(), 2u);
    h.w->cbPrzelicz->setChecked(true);
    h.w->bSumyDzienneClick();
    ASSERT_EQ(h.downloads.size(), 1u);
    // only the vehicle bound on or after the start, two days before the start to the end
    EXPECT_EQ(h.downloads[0].vehicles, QByteArray("105"));
    // Flooring drops the time of day. The 4th is day 45355, so the request starts at 45353, the
    // 2nd, and ends at 45361, the 10th.
    EXPECT_EQ(h.downloads[0].firstDay, std::int32_t(std::floor(rdtAt(4, 0))) - 2);
    EXPECT_EQ(h.downloads[0].lastDay, std::int32_t(std::floor(rdtAt(10, 0))));
    EXPECT_TRUE(h.downloads[0].recalculate);
    // The tick has gone out with this request and is cleared, so the next computation does not
    // recalculate unless it is set again.
    EXPECT_FALSE(h.w->cbPrzelicz->isChecked());
    // no second computation while the first waits
    EXPECT_TRUE(h.w->Zajety());
    EXPECT_FALSE(h.w->bSumyDzienne->isEnabled());
    // Calling the handler directly goes round the disabled button, so this checks the guard in the
    // handler itself.
    h.w->bSumyDzienneClick();
    EXPECT_EQ(h.downloads.size(), 1u);
    // the mobile activities only when asked for
    EXPECT_TRUE(h.mobileRequest.isEmpty());

    h.pending();
    EXPECT_FALSE(h.w->Zajety());
    EXPECT_TRUE(h.w->cbPrzelicz->isEnabled());
    EXPECT_EQ(h.ui.callsOf(QStringLiteral("progressStep")).size(), 1); // one step per driver

    QStringList countries;
    QSet<int> routes;
    for (int i = 0; i < h.w->Stawki().Count(); ++i) {
        countries << h.w->Stawki().Rate(i)->CountryName;
        routes.insert(h.w->Stawki().Rate(i)->RouteNo);
    }
    EXPECT_EQ(countries, (QStringList{"Polska", "Niemcy", "Francja", "Polska", "Niemcy", "Polska"}));
    EXPECT_EQ(routes.size(), 3); // out and back twice, then the last stay at home
    EXPECT_EQ(h.w->Chronologia().Count(), h.w->Stawki().Count());
    EXPECT_TRUE(h.w->TimeGrid->groupColumnIds() == std::vector<int>{TTimeDataSource::cKierowca});
    // the pivot shows the driver, his routes and countries
    EXPECT_GT(h.w->ModelPrzestawny()->rowCount(), 6);
    EXPECT_EQ(h.w->Silnik().rowFields().size(), 3u);
    // and his details page follows the fixed tabs
    TDetailsReportPage *p = h.w->StronySzczegolow().Page(kRdtDriver);
    ASSERT_NE(p, nullptr);
    // Three fixed tabs come first, so the page of the only driver is the fourth, at index 3. The
    // later tests select it by that index.
    EXPECT_EQ(h.w->ReportPageControl->count(), 4);
    EXPECT_EQ(h.w->ReportPageControl->tabText(3), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(p->DataSource()->Count(), 6);

    // a page closes, the fixed first tab never
    h.w->ReportPageControl->tabCloseRequested(0);
    EXPECT_EQ(h.w->ReportPageControl->count(), 4);
    h.w->ReportPageControl->tabCloseRequested(3);
    EXPECT_EQ(h.w->ReportPageControl->count(), 3);
    EXPECT_EQ(h.w->StronySzczegolow().Page(kRdtDriver), nullptr);

    // "Szczegóły kierowcy" brings it back
    ASSERT_TRUE(h.focusCell(0, QStringLiteral("Niemcy")));
    h.w->DriverDetailsMitClick();
    ASSERT_NE(h.w->StronySzczegolow().Page(kRdtDriver), nullptr);
    EXPECT_EQ(h.w->ReportPageControl->currentIndex(), 3);
}

TEST(RaportDiet, MobileActivitiesAreAskedOnlyWithTheOptionAndADriver)
{
    RdtHarness h;
    h.w->Opcje().Przelaczniki.value(QStringLiteral("mobileAppInfoChk"))->setChecked(true);
    h.w->bSumyDzienneClick(); // no driver chosen: nothing asked, the callback empty
    EXPECT_TRUE(h.mobileRequest.isEmpty());
    ASSERT_TRUE(h.pending);
    EXPECT_EQ(h.downloads.back().vehicles, QByteArray());
    // Even with no vehicles the download is asked for, and the window is free again only after its
    // callback has run.
    h.pending();
    EXPECT_EQ(h.w->Stawki().Count(), 0);
    EXPECT_FALSE(h.w->Zajety());
    h.compute();
    ASSERT_FALSE(h.mobileRequest.isEmpty());
    EXPECT_TRUE(h.mobileRequest.front().contains("GetAktywnoscKierowcow"));
}

TEST(RaportDiet, TargetCountryChangesExactlyThatRoute)
{
    RdtHarness h;
    // Set before computing so that countries have rates of their own; with one average rate a
    // target country could leave the amounts as they were.
    h.w->Opcje().Przelaczniki.value(QStringLiteral("CountryListChk"))->setChecked(true);
    h.compute();
    const std::vector<double> before = h.timeTotals();
    ASSERT_TRUE(h.focusCell(0, QStringLiteral("Francja")));
    h.w->TargetCountryMitClick();
    const int at = h.w->Trasy().Find(0, kRdtDriver);
    ASSERT_GE(at, 0);
    EXPECT_EQ(h.w->Trasy().Item(at).TargetCountry, kRdtFR);
    // -1 means that the route has no target country. Route 1 must keep it when route 0 gets
    // France.
    EXPECT_EQ(h.w->Trasy().Item(h.w->Trasy().Find(1, kRdtDriver)).TargetCountry, -1);
    const std::vector<double> after = h.timeTotals();
    bool route0Changed = false;
    for (int i = 0; i < h.w->Stawki().Count(); ++i) {
        const TRateRecord *r = h.w->Stawki().Rate(i);
        // Rows on route 1 and rows in Poland must not move. Of the six rows these are 0, 3, 4 and
        // 5, which leaves Germany (1) and France (2) of route 0, where at least one amount has to
        // differ.
        if (r->RouteNo == 1 || r->CountryNo == kRdtPL)
            EXPECT_DOUBLE_EQ(after[size_t(i)], before[size_t(i)]) << i;
        else
            route0Changed = route0Changed || after[size_t(i)] != before[size_t(i)];
    }
    EXPECT_TRUE(route0Changed);

    // the target country's cells are bold, the others not
    pivot::PivotModel *m = h.w->ModelPrzestawny();
    const pivot::PivotModel::CellRef target = m->cellAt(h.w->RatesPivotGrid->currentIndex());
    EXPECT_TRUE(m->cellStyle(target).bold);
    ASSERT_TRUE(h.focusCell(0, QStringLiteral("Niemcy")));
    EXPECT_FALSE(m->cellStyle(m->cellAt(h.w->RatesPivotGrid->currentIndex())).bold);

    // "Każdy kraj osobno" puts every country of the route back
    h.w->NoTargetCountryMitClick();
    EXPECT_EQ(h.w->Trasy().Item(at).TargetCountry, -1);
    const std::vector<double> again = h.timeTotals();
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_NEAR(again[i], before[i], 1e-9) << i;
}

TEST(RaportDiet, ConfirmedOptionsValueTheRowsAgainAndKeepTheTargets)
{
    RdtHarness h;
    h.compute();
    ASSERT_TRUE(h.focusCell(1, QStringLiteral("Niemcy")));
    h.w->TargetCountryMitClick();
    const std::vector<double> before = h.timeTotals();
    h.w->Opcje().Pola.value(QStringLiteral("AvgRateEdit"))->setText(QStringLiteral("80"));
    h.w->Opcje().Przelaczniki.value(QStringLiteral("WeekendChk"))->setChecked(true);
    // Replaces the modal options window by its result, so the handler goes straight on as if it
    // had been confirmed.
    h.w->PokazOpcje = [] { return int(QDialog::Accepted); };
    h.w->OpcjeBtnClick();
    const std::vector<double> after = h.timeTotals();
    for (int i = 0; i < h.w->Stawki().Count(); ++i) {
        if (h.w->Stawki().Rate(i)->CountryNo == kRdtPL)
            continue;
        // The rate goes from 40 to 80, so the amounts abroad double. The factor stays exactly 2
        // although the weekend option is switched on too, because the stays abroad run from Monday
        // to Wednesday and from Thursday to Friday; the weekend is spent in Poland, whose rows are
        // skipped.
        EXPECT_NEAR(after[size_t(i)], 2 * before[size_t(i)], 1e-6) << i;
    }
    EXPECT_EQ(h.w->Trasy().Item(h.w->Trasy().Find(1, kRdtDriver)).TargetCountry, kRdtDE);
    EXPECT_FALSE(h.ui.callsOf(QStringLiteral("progressShow")).isEmpty());
    EXPECT_EQ(h.ui.callsOf(QStringLiteral("progressShow")).back().text,
              QStringLiteral("Przeliczam raport"));
    // the weekend field shown with its option
    EXPECT_TRUE(h.w->Silnik().field(TRateDataSource::fDodatekWeekendowy).visible);

    // a cancelled options window changes nothing
    h.w->Opcje().Pola.value(QStringLiteral("AvgRateEdit"))->setText(QStringLiteral("20"));
    h.w->PokazOpcje = [] { return int(QDialog::Rejected); };
    h.w->OpcjeBtnClick();
    // Compared without tolerance: after a rejected window the amounts must be the very same
    // numbers, although the edit field already reads 20.
    EXPECT_EQ(h.timeTotals(), after);
}

TEST(RaportDiet, DetailsPagePdfHoldsHeaderRowsAndEveryMemoLine)
{
    RdtHarness h;
    test::installLogos(h.dir.path());
    h.w->Opcje().Przelaczniki.value(QStringLiteral("PrcNightRateChk"))->setChecked(true);
    h.w->Opcje().Pola.value(QStringLiteral("PrcNightRateEdit"))->setText(QStringLiteral("25"));
    // With the update switched off the memo has to say that the rates were set by hand, which is
    // checked below.
    h.w->Opcje().Przelaczniki.value(QStringLiteral("UpdateCurrenciesChk"))->setChecked(false);
    h.compute();
    // The export works on the page that is current, so the driver's tab is selected before the
    // button is used.
    h.w->ReportPageControl->setCurrentIndex(3);
    const QString file = h.dir.path() + QStringLiteral("/szczegoly.pdf");
    // The answer to the save dialog must be queued before the click that opens it.
    h.ui.queueSaveFile(file);
    ASSERT_TRUE(h.w->PdfBtnClick());
    const test::PdfContents pdf = test::readPdf(file);
    ASSERT_TRUE(pdf.loaded);
    const QString glyphs = pdf.pageGlyphs.join(QString());
    const QString text = pdf.pageTexts.join(QLatin1Char('\n'));
    // The glyph text is searched without blanks, so they are removed from the wanted text as well:
    // "Podpis ...." is looked for as "Podpis....". Spacing is therefore not proved here; the memo
    // comparison at the end does that.
    auto has = [&glyphs](const QString &s) {
        QString g = s;
        g.remove(QLatin1Char(' '));
        return glyphs.contains(g);
    };
    EXPECT_TRUE(has(QStringLiteral("Wygenerowany przez: GPS VELMO")));
    EXPECT_TRUE(has(QStringLiteral("Raport diet dla: KOWALSKI JAN")));
    EXPECT_TRUE(has(QStringLiteral("Okres: od 2024-03-04 00:00 do 2024-03-10 23:59")));
    for (const char16_t *c : {u"Niemcy", u"Francja", u"Polska"})
        EXPECT_TRUE(has(QString::fromUtf16(c))) << QString::fromUtf16(c).toStdString();
    EXPECT_TRUE(has(QStringLiteral("Dodatek noclegowy: 25%")));
    EXPECT_TRUE(has(QStringLiteral("Kursy walut:")));
    EXPECT_TRUE(has(h.w->Opcje().CurrencyText(1)));
    EXPECT_TRUE(has(h.w->Opcje().CurrencyText(7)));
    EXPECT_TRUE(has(QStringLiteral("Kursy walut ustawione ręcznie.")));
    // A shorter run of dots is also found inside a longer one, so finding 104 proves only "at
    // least". The failed search for 105 fixes the exact number; 81 and 82 below do the same.
    EXPECT_TRUE(has(QStringLiteral("Podpis ") + QString(104, u'.')));
    EXPECT_FALSE(has(QStringLiteral("Podpis ") + QString(105, u'.')));
    EXPECT_TRUE(has(QStringLiteral("Kwituję odbiór różnicy kwoty ") + QString(81, u'.')));
    EXPECT_FALSE(has(QStringLiteral("kwoty ") + QString(82, u'.')));
    // the memo in the window holds the lines exactly, blanks included
    const QStringList memo = h.w->DetailsMemo->toPlainText().split(QLatin1Char('\n'));
    // Guards the access to the third line from the end, which would be out of range in a shorter
    // memo.
    ASSERT_GE(memo.size(), 3);
    EXPECT_EQ(memo.at(memo.size() - 3), QString(96, u' ') + "Podpis " + QString(104, u'.'));
    EXPECT_EQ(memo.at(memo.size() - 2), QString());
    EXPECT_EQ(memo.back(),
              QString(96, u' ') + QStringLiteral("Kwituję odbiór różnicy kwoty ")
                      + QString(81, u'.'));
    EXPECT_FALSE(text.isEmpty());
}

TEST(RaportDiet, DetailsPageWorkbookHoldsTitlePeriodAndCurrencyRows)
{
    RdtHarness h;
    h.w->Opcje().Przelaczniki.value(QStringLiteral("PrcNightRateChk"))->setChecked(true);
    h.w->Opcje().Pola.value(QStringLiteral("PrcNightRateEdit"))->setText(QStringLiteral("25"));
    h.compute();
    h.w->ReportPageControl->setCurrentIndex(3);
    const QString file = h.dir.path() + QStringLiteral("/szczegoly.xlsx");
    h.ui.queueSaveFile(file);
    ASSERT_TRUE(h.w->xlsBtnClick());
    const test::XlsxWorkbook x = test::readXlsxBack(file);
    ASSERT_TRUE(x.error.isEmpty()) << x.error.toStdString();
    EXPECT_EQ(x.value("A1").toString(), QStringLiteral("Raport diet"));
    EXPECT_EQ(x.value("B1").toString(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(x.value("A2").toString(), QStringLiteral("Okres"));
    EXPECT_EQ(x.value("B2").toString(), QStringLiteral("2024-03-04"));
    EXPECT_EQ(x.value("C2").toString(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(x.value("A4").toString(), QStringLiteral("Kraj"));
    // the stays with their entry as text, then the currency row and the lodging line
    EXPECT_EQ(x.value("A5").toString(), QStringLiteral("Polska"));
    // Only the beginning is compared, so the cell may carry more text after the minutes.
    EXPECT_TRUE(x.value("B5").toString().startsWith(QStringLiteral("2024-03-04 06:00")));
    const int rows = h.w->StronySzczegolow().Page(kRdtDriver)->DataSource()->Count();
    // Row 4 holds the headings and the stays follow from row 5. With 6 stays they end in row 10,
    // the currencies stand in row 12 and the lodging line in row 13.
    const QString currency = QStringLiteral("A%1").arg(4 + rows + 2);
    EXPECT_EQ(x.value(currency).toString(), h.w->Opcje().CurrencyText(1));
    EXPECT_EQ(x.value(QStringLiteral("G%1").arg(4 + rows + 2)).toString(),
              h.w->Opcje().CurrencyText(7));
    EXPECT_EQ(x.value(QStringLiteral("A%1").arg(4 + rows + 3)).toString(),
              QStringLiteral("Dodatek noclegowy: 25%"));

    // a file that cannot be written: the message and its caption
    h.ui.queueSaveFile(h.dir.path() + QStringLiteral("/brak/nie/ma.xlsx"));
    EXPECT_FALSE(h.w->xlsBtnClick());
    ASSERT_FALSE(h.ui.messages().isEmpty());
    EXPECT_TRUE(h.ui.messages().back().startsWith(QStringLiteral("Błąd zapisu pliku.")));
}

TEST(RaportDiet, PeriodCopiedAndPastedThroughTheSharedClipboard)
{
    RdtHarness h;
    Toglowny g;
    Toglowny *const previous = oglowny;
    // The global points to a local object from here on. Use no ASSERT before it is restored: an
    // early return would leave it pointing to a destroyed object.
    oglowny = &g;
    h.w->UstawOkres(rdtAt(4, 6, 30), rdtAt(8, 18));
    h.w->Kopiujprzedziadat1Click();
    EXPECT_NEAR(g.SchowekOkresu().Od, rdtAt(4, 6, 30), 1e-6);
    EXPECT_EQ(g.SchowekOkresu().IdPojazdu, -1);
    // A different period is set in between, so the final comparison can succeed only if pasting
    // really brings the copied one back.
    h.w->UstawOkres(rdtAt(1, 0), rdtAt(2, 0));
    h.w->Wstawprzedziadat1Click();
    oglowny = previous;
    // The tolerance of 1e-6 day is less than a tenth of a second.
    EXPECT_NEAR(h.w->Poczatek(), rdtAt(4, 6, 30), 1e-6);
    EXPECT_NEAR(h.w->Koniec(), rdtAt(8, 18), 1e-6);
}

TEST(RaportDiet, LayoutWrittenToRaportIniWhenTheWindowGoes)
{
    RdtHarness h;
    // The path is taken while the window still exists, because the window supplies it.
    const QString ini = h.w->FolderRaportu() + QStringLiteral("raport.ini");
    EXPECT_FALSE(QFileInfo::exists(ini));
    // The layout is written as the window is destroyed. The harness destructor resets the same
    // pointer again, which does nothing once it is null.
    h.w.reset();
    EXPECT_TRUE(QFileInfo::exists(ini));
}
