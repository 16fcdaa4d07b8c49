// "Raport czasu pracy (identyfikacja)" through its handlers over hand-made daily sums: the
// previous calendar month as its period, the vehicle choice, the download "Wyznacz" asks for and
// the pivot it fills, and the PDF and spreadsheet files read back.
#include "costs/ui/RaportCzasuPracyId.h"

#include "core/DateTime.h"
#include "events/PodsumowanieOgolne.h"
#include "events/PomoceEV.h"
#include "platform/ScriptedUiServices.h"
#include "platform/UiServices.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/pivot/PivotView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace velmo;
using RcpgF = TDXGridDataSource_RekEkran;

constexpr std::int32_t kRcpgDay = 45352; // 2024-03-01
constexpr double kRcpgH = 1.0 / 24;

// Builds one daily sum for a vehicle. The times are given in hours of the day, so 23.5 means
// 23:30.
TRekSumaDzienna2 rcpgSum(std::int32_t sn, std::int32_t day, std::int32_t id, double fromH,
                         double toH, std::int32_t metres)
{
    TRekSumaDzienna2 s;
    s.UstawSN(sn);
    s.UstawDzien(day);
    s.Podsumowanie.UstawPoczatek(day + fromH * kRcpgH);
    s.Podsumowanie.UstawKoniec(day + toH * kRcpgH);
    // Half of the span, so it differs from the working time: from 6 to 18 the driving time is 6
    // hours and the span 12.
    s.Podsumowanie.UstawCzasJazdy((toH - fromH) / 2 * kRcpgH);
    s.Podsumowanie.UstawDystans(metres);
    // The driver's id goes into value 1 of the summary, where the report finds it; 0 means that
    // the sum belongs to no identified driver.
    PomoceEV::ZapiszWartosc32(s.Podsumowanie, 1, id);
    return s;
}

// Opens the report window with every outside service replaced by a function that records its call
// and answers from the members here, which the tests change between clicks.
struct RcpgHarness
{
    test::TempProgramFolder dir;
    ScriptedUiServices ui;
    struct Download
    {
        QByteArray vehicles;
        std::int32_t firstDay = 0, lastDay = 0;
        bool recalculate = false;
    };
    std::vector<Download> downloads;
    std::vector<std::pair<std::int32_t, std::int32_t>> reads;
    // The completion callback of the last download. The test calls it when the download is to end,
    // so the time in between can be examined.
    std::function<void()> pending;
    // Without a value the picker counts as cancelled, which is not the same as an empty choice.
    std::optional<std::vector<std::int32_t>> pickerAnswer;
    std::vector<std::int32_t> pickerGot;
    // The first sum, with driver 0, is vehicle 105's whole day: 151500 + 148500 = 300000 metres.
    // The report must leave it out, or the distance would count twice, so four sums give three
    // rows.
    std::vector<TRekSumaDzienna2> sums{
            rcpgSum(105, kRcpgDay, 0, 6, 18, 300000),
            rcpgSum(105, kRcpgDay, 11, 6, 12, 151500),
            rcpgSum(105, kRcpgDay, 12, 12, 18, 148500),
            rcpgSum(106, kRcpgDay + 1, 11, 7, 23.5, 402500),
    };
    std::unique_ptr<TOEV_RaportDallas2> w;

    RcpgHarness()
    {
        // Installed before the window is created, so that anything it asks from then on reaches
        // the scripted services.
        setUi(&ui);
        TOEV_RaportDallas2::Uslugi u;
        u.Download = [this](const QByteArray &v, std::int32_t a, std::int32_t b, bool r,
                            std::function<void()> done) {
            downloads.push_back({v, a, b, r});
            pending = std::move(done);
        };
        // Gives back the same sums whatever the vehicles and days; only the days asked for are
        // recorded.
        u.ReadSums = [this](const QByteArray &, std::int32_t a, std::int32_t b,
                            std::vector<TRekSumaDzienna2> &out) {
            reads.emplace_back(a, b);
            out = sums;
        };
        u.ChooseVehicles = [this](const std::vector<std::int32_t> &current) {
            pickerGot = current;
            return pickerAnswer;
        };
        // This and VehicleIdOfSN undo each other: vehicle 5 has number 105, and 105 leads back to
        // "WX 5".
        u.VehicleSN = [](std::int32_t id) {
            return 100 + id;
        };
        u.Names.VehicleIdOfSN = [](std::int32_t sn) {
            return sn - 100;
        };
        u.Names.VehicleName = [](std::int32_t id) {
            return QStringLiteral("WX %1").arg(id);
        };
        u.Names.DriverName = [](std::int32_t, std::int32_t d) {
            return d == 11 ? QStringLiteral("Nowak Jan") : QStringLiteral("Zając Ewa");
        };
        w = std::make_unique<TOEV_RaportDallas2>(nullptr, std::move(u));
        w->resize(1000, 600);
        w->show();
        QApplication::processEvents();
    }
    ~RcpgHarness()
    {
        // Destroyed here and not with the other members, since that would come after
        // setUi(nullptr) and leave the window closing without its services.
        w.reset();
        setUi(nullptr);
    }

    // The vehicles chosen, March 2024, "Wyznacz" with the download answered.
    void compute()
    {
        pickerAnswer = std::vector<std::int32_t>{5, 6};
        w->ePojazdyClick();
        // 45352 + 30 is 31 March, so the period is the whole month with both ends included.
        w->UstawOkres(kRcpgDay, kRcpgDay + 30);
        w->bWyznaczClick();
        // Fatal, as calling an empty std::function would throw.
        ASSERT_TRUE(pending);
        // Taken out before the call, so the callback is not overwritten while it runs should it
        // start another download.
        auto done = std::move(pending);
        done();
    }
};

TEST(RaportCzasuPracyIdOkno, StartsOnThePreviousCalendarMonthWithThePivotFields)
{
    RcpgHarness h;
    const TDateTime now = velmo::now();
    const DateTimeParts p = decodeDateTime(now);
    // January goes back to December of the year before: 2025-01 gives 2024-12. For any other month
    // the year stays, so 2024-03 gives 2024-02 with its 29 days.
    const int year = p.month == 1 ? p.year - 1 : p.year, month = p.month == 1 ? 12 : p.month - 1;
    TDateTime first = 0, last = 0;
    ASSERT_TRUE(tryEncodeDate(year, month, 1, first));
    ASSERT_TRUE(tryEncodeDate(year, month, daysInMonth(year, month), last));
    EXPECT_EQ(h.w->PierwszaData(), first);
    EXPECT_EQ(h.w->OstatniaData(), last);
    EXPECT_EQ(h.w->windowTitle(), QStringLiteral("Raport czasu pracy (identyfikacja)"));
    EXPECT_EQ(h.w->ePojazdy->text(), QStringLiteral("Wybierz pojazdy"));
    EXPECT_EQ(h.w->PageControl->count(), 1);
    EXPECT_EQ(h.w->PageControl->tabText(0), QStringLiteral("Szczegóły"));
    const pivot::PivotEngine &e = h.w->Silnik();
    // The order matters, not only the set: it is the nesting of the rows, with days under each
    // driver and vehicles under each day.
    EXPECT_EQ(e.areaFields(pivot::Area::Row),
              (std::vector<int>{RcpgF::pKierowca, RcpgF::pDzien, RcpgF::pPojazd}));
    EXPECT_EQ(e.areaFields(pivot::Area::Data),
              (std::vector<int>{RcpgF::pZalogowanie, RcpgF::pWylogowanie, RcpgF::pDystans,
                                RcpgF::pCzasPracy}));
    EXPECT_TRUE(e.areaFields(pivot::Area::Column).empty());
}

TEST(RaportCzasuPracyIdOkno, WyznaczWithoutVehiclesDoesNothingACancelledPickerKeepsTheChoice)
{
    RcpgHarness h;
    h.w->bWyznaczClick();
    EXPECT_TRUE(h.downloads.empty());
    h.pickerAnswer = std::vector<std::int32_t>{5};
    h.w->ePojazdyClick();
    EXPECT_EQ(h.w->ePojazdy->text(), QStringLiteral("Ilość wybranych: 1"));
    // The picker now answers as cancelled. It is still offered the current choice, and that choice
    // has to survive.
    h.pickerAnswer.reset();
    h.w->ePojazdyClick();
    EXPECT_EQ(h.pickerGot, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(h.w->Pojazdy(), (std::vector<std::int32_t>{5}));
}

TEST(RaportCzasuPracyIdOkno, WyznaczDownloadsTheDaysAndFillsThePivot)
{
    RcpgHarness h;
    h.w->cbPrzelicz->setChecked(true);
    h.pickerAnswer = std::vector<std::int32_t>{5, 6};
    h.w->ePojazdyClick();
    EXPECT_EQ(h.w->ePojazdy->text(), QStringLiteral("Ilość wybranych: 2"));
    h.w->UstawOkres(kRcpgDay, kRcpgDay + 30);
    h.w->bWyznaczClick();
    ASSERT_EQ(h.downloads.size(), 1u);
    // The server is asked by vehicle numbers and not by ids: 5 and 6 become 105 and 106, joined
    // with a comma.
    EXPECT_EQ(h.downloads[0].vehicles, QByteArray("105,106"));
    EXPECT_EQ(h.downloads[0].firstDay, kRcpgDay);
    EXPECT_EQ(h.downloads[0].lastDay, kRcpgDay + 30);
    EXPECT_TRUE(h.downloads[0].recalculate);
    // The request to recalculate holds for one download; the box clears itself once it has been
    // passed on.
    EXPECT_FALSE(h.w->cbPrzelicz->isChecked());
    // a second press waits for the download
    EXPECT_TRUE(h.w->Zajety());
    // The window is busy until the callback runs, so this click must add no second download.
    h.w->bWyznaczClick();
    EXPECT_EQ(h.downloads.size(), 1u);
    auto done = std::move(h.pending);
    done();
    EXPECT_FALSE(h.w->Zajety());
    ASSERT_EQ(h.reads.size(), 1u);
    EXPECT_EQ(h.reads[0], std::make_pair(kRcpgDay, kRcpgDay + 30));
    // Fatal, since the cell checks below mean little with the wrong number of rows.
    ASSERT_EQ(h.w->Wiersze().Count(), 3);
    // the grid shows every row's driver, day and vehicle with their figures
    pivot::PivotModel &m = *h.w->ModelPrzestawny();
    QStringList cells;
    for (int r = 0; r < m.rowCount(); ++r) {
        // The row header carries the driver, day and vehicle, which are not among the data cells,
        // so its whole path is added to the searched text.
        cells << m.headerData(r, Qt::Vertical, pivot::PivotModel::HeaderPathRole)
                         .toStringList()
                         .join(u'|');
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.data(m.index(r, c)).toString();
    }
    // The distances end exactly on half a kilometre and go to the even neighbour: 151.5 becomes
    // 152, 148.5 becomes 148 and 402.5 becomes 402. Rounding halves up would give 149 and 403.
    for (const char *t :
         {"Nowak Jan", "Zając Ewa", "2024-03-01", "2024-03-02", "WX 5", "WX 6", "06:00:00",
          "12:00:00", "18:00:00", "23:30:00", "152 km", "148 km", "402 km"})
        EXPECT_TRUE(cells.join(u'\n').contains(QString::fromUtf8(t))) << t;
    // a new choice empties the rows
    h.pickerAnswer = std::vector<std::int32_t>{6};
    // Rows computed for the old vehicles would not match the new choice, so they go at once,
    // before the next "Wyznacz".
    h.w->ePojazdyClick();
    EXPECT_EQ(h.w->Wiersze().Count(), 0);
}

TEST(RaportCzasuPracyIdOkno, PdfHoldsTheThreeHeaderLinesAndTheRows)
{
    RcpgHarness h;
    // Put in place before the report is printed, so that the page can draw them.
    test::installLogos(h.dir.path());
    h.compute();
    const QString file = h.dir.path() + QStringLiteral("raport.pdf");
    h.ui.queueSaveFile(file);
    ASSERT_TRUE(h.w->PdfBtnClick());
    const test::PdfContents pdf = test::readPdf(file);
    ASSERT_TRUE(pdf.loaded);
    const QString glyphs = pdf.pageGlyphs.join(QString());
    // Compares without blanks, since the text gathered from the page's glyphs cannot be relied on
    // to hold them.
    auto has = [&glyphs](QString s) {
        s.remove(u' ');
        return glyphs.contains(s);
    };
    for (const char *t :
         {"Wygenerowany przez: XML", "Raport czasu pracy (identyfikacja)",
          "Okres: 2024-03-01-2024-03-31", "Nowak Jan", "Zając Ewa", "WX 6", "Zalogowanie",
          "Wylogowanie", "Dystans", "Czas pracy", "23:30:00", "402 km"})
        EXPECT_TRUE(has(QString::fromUtf8(t))) << t;
    // the preview prints the same job
    TOQarn_WydrukExportPDF *shown = nullptr;
    QStringList titles;
    // Takes the place of the preview window. The titles are copied inside the call because the
    // print object may be gone afterwards; its address is later only compared with null.
    h.w->PokazPodglad = [&](TOQarn_WydrukExportPDF &w) {
        shown = &w;
        titles = w.Tytuly;
    };
    h.w->PrintBtnClick();
    EXPECT_NE(shown, nullptr);
    // The period is the third header line. value(2) gives an empty text if there are fewer, so the
    // check fails instead of reading past the end.
    EXPECT_EQ(titles.value(2), QStringLiteral("Okres: 2024-03-01-2024-03-31"));
}

TEST(RaportCzasuPracyIdOkno, SpreadsheetIsWrittenAndAFailedWriteIsReported)
{
    RcpgHarness h;
    h.compute();
    const QString file = h.dir.path() + QStringLiteral("raport.xlsx");
    h.ui.queueSaveFile(file);
    ASSERT_TRUE(h.w->xlsBtnClick());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK"); // a zip container
    // The folders in this path do not exist, so the file cannot be created and the handler has to
    // return false and show the error.
    h.ui.queueSaveFile(h.dir.path() + QStringLiteral("brak/folderu/raport.xlsx"));
    EXPECT_FALSE(h.w->xlsBtnClick());
    EXPECT_TRUE(h.ui.messages().join(u'\n').contains(QStringLiteral("Błąd zapisu pliku")));
}

} // namespace

namespace {

// The command's factory makes one window and hands the same one out again.
TEST(RaportCzasuPracyIdOkno, TheCommandsFactoryKeepsOneWindow)
{
    test::TempProgramFolder dir;
    // The factory has to be registered under the class name before a window can be created by that
    // name.
    velmo::registerWorkTimeIdReportWindow();
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TOEV_RaportDallas2")));
    QWidget owner;
    QWidget *a = velmo::createCommandWindow(QStringLiteral("TOEV_RaportDallas2"), &owner);
    ASSERT_NE(qobject_cast<TOEV_RaportDallas2 *>(a), nullptr);
    // The second call returns the same pointer and not just another window of the same class.
    EXPECT_EQ(velmo::createCommandWindow(QStringLiteral("TOEV_RaportDallas2"), &owner), a);
    // The owner is the Qt parent, so it deletes the window when it goes out of scope; the test
    // must not delete it itself.
    EXPECT_EQ(a->parentWidget(), &owner);
}

} // namespace
