// The window of the working-time report from card files offscreen: fleetsim's card files served
// through an injected fetch fill the grids and the charts, a period without card days removes
// the charts, a click in "Podstawa" without its tariff picture hides the hint; the bar and the
// pages kept in place on resizing, the status and the refused "Wyznacz" while the files are
// fetched, the driver chosen in the picker, the colour options refilling the charts and the
// limit rows, and a page's PDF read back.
#include "core/Oglowny.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/WhenModal.h"
#include "shell/ui/ChartPanel.h"
#include "shell/ui/MalaOkna.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tacho/ui/ListaKierowcow_ddd.h"
#include "tacho/ui/RaportCzP_DDD_Opcje.h"
#include "tacho/ui/RaportCzasuPracy_ddd.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace {

// Runs the report window on simulated card files. SetUp gives the window the file names and a
// fetch that serves their bytes from memory, then selects a driver and a week, so a test can start
// with calcBtnClick(). Each fetch also records what the window shows at that moment, and messages
// are collected in a vector for the tests to check.
class RaportCzpDddGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed moment instead of the current time keeps the simulated files, and so the days
        // and breaches in them, the same on every run.
        const double now = fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0);
        const auto files = fleetsim::cardHistory(fleet, {0, 1, 2, 3}, now, {});
        // A fatal failure in SetUp makes gtest skip the test body, so the tests do not go on with
        // a list that is too short to index.
        ASSERT_GE(files.size(), 3u);
        QList<QByteArray> names;
        for (const auto &f : files) {
            const QByteArray name = QByteArray::fromStdString(f.name);
            names.push_back(name);
            // The fetch below looks files up by the same name the window gets in its list, so both
            // must come from one value.
            bytes[name] = QByteArray::fromStdString(fleetsim::cardHistoryBytes(fleet, f));
        }
        w.Pliki().SetFileNames(names);
        // Collecting the texts lets a test check their wording and order, and lets a run that must
        // stay silent be checked by an empty vector.
        w.Pokaz = [this](const TKomunikatCzP_DDD &k) {
            messages.push_back(k.Tekst);
        };
        // the window's own progress stays: each fetch records what the window shows meanwhile
        w.Logika().UstawPobieranie([this](const QByteArray &plik, QByteArray &dane) {
            // Stands in for the download and answers with HTTP-like codes: 200 with the data, 404
            // for an unknown name. The state is recorded before duringFetch runs, so the vectors
            // hold what the window had set up itself and not what the hook did to it.
            ++fetches;
            statuses.push_back(w.statusLbl->text());
            calcEnabled.push_back(w.calcBtn->isEnabled());
            chartsDuringFetch.push_back(w.Wykresy->LiczbaDni());
            // The hook runs inside the window's own call, before the fetch returns, which lets a
            // test act while a calculation is still in progress.
            if (duringFetch)
                duringFetch();
            const auto it = bytes.find(plik);
            if (it == bytes.end())
                return 404;
            dane = it->second;
            return 200;
        });
        // the first driver's second file: the week before it
        const TDDDFileRecord &rec = w.Pliki().Files()[1];
        ASSERT_EQ(rec.Kind, TDDDFileRecord::KindCard);
        w.driverTbx->setText(rec.DriverName);
        // Dates count in days, so the period runs from seven days before the file's date to half a
        // day before it (-1 + 0.5).
        w.dateFrom->setDateTime(velmo::toQDateTime(rec.Date - 7));
        w.dateTo->setDateTime(velmo::toQDateTime(rec.Date - 1 + 0.5));
        w.resize(1000, 640);
        // The window has to be shown, since isVisible() of a child is false while its window is
        // hidden.
        w.show();
    }

    int rows(velmo::ReportGridView *g) const { return g->table()->model()->rowCount(); }

    // the colours file and the PDF settings of a fresh program folder
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    fleetsim::FleetModel fleet{7, 4};
    std::map<QByteArray, QByteArray> bytes;
    // Members are built in this order and destroyed in reverse, so the window comes up after the
    // fresh program folder and g exist and is gone before they are.
    TORaportCzasuPracy_ddd w;
    std::vector<QString> messages;
    // This vector and the next two get one entry per fetch, so index i in each belongs to the same
    // fetch. A test that looks at a second run must clear them together with the counter.
    std::vector<QString> statuses;
    std::vector<bool> calcEnabled;
    std::vector<int> chartsDuringFetch;
    // Empty by default, and then the fetch skips it.
    std::function<void()> duringFetch;
    int fetches = 0;
};

TEST_F(RaportCzpDddGui, WyznaczFillsTheGridsAndTheCharts)
{
    w.calcBtnClick();
    // The streamed part is evaluated only if the expectation fails, that is when there is a
    // message, so front() is not called on an empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    ASSERT_GT(fetches, 0);
    ASSERT_EQ(int(statuses.size()), fetches);
    const int days = int(w.Logika().Dni().size());
    ASSERT_GE(days, 5) << "a week of card days";
    EXPECT_EQ(rows(w.SummaryGrid), days);
    EXPECT_EQ(rows(w.detailsGrid), int(w.Logika().Szczegoly().size()));
    // A day is made up of several activities, so the details must have more rows than there are
    // days; equal numbers would mean one row per day.
    EXPECT_GT(rows(w.detailsGrid), days);
    EXPECT_EQ(rows(w.PodsGrid), int(w.Logika().PodsumowaniaLimitow().size()));
    EXPECT_EQ(w.Wykresy->LiczbaDni(), days);
    EXPECT_EQ(w.SummaryGrid->table()->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("Dystans"));

    // every page change gives the grid equal columns
    w.RaportTab->setCurrentIndex(1);
    // The widths are compared with column 0 and not with a number, so the check does not depend on
    // the size of the window.
    QTableView *t = w.SummaryGrid->table();
    for (int c = 1; c < t->model()->columnCount(); ++c)
        EXPECT_EQ(t->columnWidth(c), t->columnWidth(0)) << c;
}

TEST_F(RaportCzpDddGui, APeriodWithoutCardDaysRemovesTheChartsAndKeepsTheGrids)
{
    w.calcBtnClick();
    // The first run fills the grids, so the unchanged row count below shows that the old rows were
    // kept, not that there were none before.
    const int before = rows(w.SummaryGrid);
    ASSERT_GT(w.Wykresy->LiczbaDni(), 0);
    // the files of the period, but every day of them before the start (the day before the
    // newest file's download is the last the file holds)
    const TDDDFileRecord &rec = w.Pliki().Files()[1];
    // 0.01 of a day is a little over 14 minutes, so the whole period lies shortly after the file's
    // date.
    w.dateFrom->setDateTime(velmo::toQDateTime(rec.Date + 0.01));
    w.dateTo->setDateTime(velmo::toQDateTime(rec.Date + 0.02));
    w.calcBtnClick();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), QStringLiteral("Brak danych"));
    EXPECT_EQ(w.Wykresy->LiczbaDni(), 0);
    EXPECT_EQ(rows(w.SummaryGrid), before);
}

TEST_F(RaportCzpDddGui, NoDriverIsRefusedBeforeAnyFetch)
{
    w.driverTbx->clear();
    // After clear() the box still returns a prompt and not an empty string, and "Wyznacz" must
    // count that as no driver chosen.
    EXPECT_EQ(w.driverTbx->text(), QString::fromUtf8("Wybierz kierowcę"));
    w.calcBtnClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Nie wybrano kierowcy"));
    EXPECT_EQ(fetches, 0);
}

TEST_F(RaportCzpDddGui, TheTariffHintShowsItsPictureAndHidesWithoutOne)
{
    w.calcBtnClick();
    const auto &v = w.Logika().Wykroczenia();
    int withPicture = 0;
    // The comparison adds 1 for each breach of a kind that has a picture and 0 for the others;
    // kind 2 is one without.
    for (const auto &r : v)
        withPicture += r.Kind == 0 || r.Kind == 1 || r.Kind == 3 || r.Kind == 4 || r.Kind == 5;
    ASSERT_GT(withPicture, 0) << "the fleet's planned breaches";
    QTemporaryDir dir;
    // Small bitmaps of a known size stand for the tariff pictures, so the hint's image size can
    // show that the file was loaded from this folder.
    for (const char *n : {"43", "41", "42", "45", "44"}) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::yellow);
        ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("Taryfikator_%1.bmp").arg(n)), "BMP"));
    }
    // Grid rows count from 1 because row 0 is the heading, while the records count from 0: a click
    // in row 1 belongs to v[0].
    const auto hasPicture = [&](int row) {
        const int k = v[std::size_t(row - 1)].Kind;
        return k == 0 || k == 1 || k == 3 || k == 4 || k == 5;
    };
    // The second pass repeats the same clicks with a folder that does not exist, so rows that
    // showed a picture before must now leave the hint hidden.
    for (const bool present : {true, false}) {
        w.FolderTaryfikatora = present ? dir.path() + QLatin1Char('/')
                                       : QStringLiteral("/nonexistent/gfx/tacho/");
        for (int r = 1; r <= int(v.size()); ++r) {
            // Hidden first, so a hint that is visible afterwards was opened by this click and not
            // left over from the row before.
            w.Hint->hide();
            w.WykrGridKlik(4, r);
            EXPECT_EQ(w.Hint->isVisible(), present && hasPicture(r)) << r << " " << present;
            if (w.Hint->isVisible()) {
                EXPECT_EQ(w.Hint->rozmiarObrazu(), QSize(40, 30));
            }
            // Shown by hand, because some rows leave the hint hidden and the click in column 0
            // would then have nothing to hide.
            w.Hint->show();
            w.WykrGridKlik(0, r); // another column hides it
            EXPECT_FALSE(w.Hint->isVisible()) << r;
        }
    }
    // the heading row and past the last row: nothing changes
    w.Hint->show();
    // Rows without a record must be turned away before the list is indexed: row 0 would give index
    // -1 and the row after the last would read past the end.
    w.WykrGridKlik(4, 0);
    w.WykrGridKlik(4, int(v.size()) + 1);
    EXPECT_TRUE(w.Hint->isVisible());
}

TEST_F(RaportCzpDddGui, ResizingKeepsWyznaczFiveFromTheRightAndThePagesUnderTheBar)
{
    // The sizes grow and then shrink in height and width, so a layout that only follows one
    // direction is caught.
    for (const QSize size : {QSize(1000, 640), QSize(1400, 900), QSize(1180, 520)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        w.resize(size);
        // Layout work may be waiting in the event queue; the positions are read only after it has
        // been handled.
        QApplication::processEvents();
        const int width = w.width(), height = w.height();
        // The top 30 pixels belong to the bar and the pages take the rest: at 1000 x 640 they are
        // 1000 wide and 610 high.
        EXPECT_EQ(w.RaportTab->geometry(), QRect(0, 30, width, height - 30));
        // The button's own position is relative to its parent, so it is mapped to the window
        // before it is compared with the window's width. At a width of 1000 its right edge lies at
        // 995.
        const QRect calc(w.calcBtn->mapTo(&w, QPoint(0, 0)), w.calcBtn->size());
        EXPECT_EQ(calc.x() + calc.width(), width - 5);
        // the columns fitted again to the grid's parent
        QTableView *t = w.detailsGrid->table();
        // Whole-number division: a parent 980 wide gives columns of 980 / 5 - 10 = 186.
        EXPECT_EQ(t->columnWidth(0), w.detailsGrid->parentWidget()->width() / 5 - 10);
    }
}

TEST_F(RaportCzpDddGui, WhileFetchingTheStatusSaysWhichFileAndWyznaczIsRefused)
{
    // ten days: two of the driver's files
    w.dateFrom->setDateTime(w.dateFrom->dateTime().addDays(-3));
    const QString driver = w.driverTbx->text();
    TDDDFiles chosen;
    // The same selection the window relies on supplies the expected files, so their number and
    // order need not be written into the test.
    w.Pliki().SelectFiles(driver, chosen, velmo::fromQDateTime(w.dateFrom->dateTime()),
                          velmo::fromQDateTime(w.dateTo->dateTime()));
    // With a single file the counter in the status could not be seen to advance.
    ASSERT_GE(chosen.size(), 2u);
    w.calcBtnClick();
    ASSERT_GT(w.Wykresy->LiczbaDni(), 0);
    const std::size_t days = w.Logika().Dni().size();

    // a second run: a click on "Wyznacz" at every fetch changes nothing
    statuses.clear();
    // The records of the first run must go, because the comparisons below expect exactly one entry
    // for each chosen file.
    calcEnabled.clear();
    chartsDuringFetch.clear();
    fetches = 0;
    // -1 tells a hook that never ran from one whose clicks were refused: only a call of the hook
    // can raise it to 0.
    int refusedFetches = -1;
    duringFetch = [&] {
        const int before = fetches;
        // Two ways in: the direct call goes past the disabled button, so the handler has to refuse
        // by itself, while the mouse click tests the button's state. A nested run would raise
        // fetches, and the largest rise is kept.
        w.calcBtnClick();
        QTest::mouseClick(w.calcBtn, Qt::LeftButton);
        refusedFetches = std::max(refusedFetches, fetches - before);
    };
    w.calcBtnClick();
    // The hook holds references to local variables of this test, so it is dropped as soon as the
    // run it was meant for is over.
    duringFetch = nullptr;
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(refusedFetches, 0);
    ASSERT_EQ(fetches, int(chosen.size()));
    std::vector<QString> want;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        want.push_back(QStringLiteral("Pobieranie pliku %1 z %2: %3")
                               .arg(i + 1)
                               .arg(chosen.size())
                               .arg(QString::fromLatin1(chosen[i].FileName)));
    EXPECT_EQ(statuses, want);
    EXPECT_EQ(calcEnabled, std::vector<bool>(chosen.size(), false));
    // the last run's charts are gone as soon as its days are
    EXPECT_EQ(chartsDuringFetch, std::vector<int>(chosen.size(), 0));
    // the run ends as the first one did
    EXPECT_TRUE(w.calcBtn->isEnabled());
    EXPECT_TRUE(w.statusLbl->text().isEmpty());
    EXPECT_EQ(w.Logika().Dni().size(), days);
    EXPECT_EQ(w.Wykresy->LiczbaDni(), int(days));
}

TEST_F(RaportCzpDddGui, AClickInTheDriverPickerPutsTheDriverIntoTheDriverBox)
{
    QStringList drivers;
    w.Pliki().GetDrivers(drivers);
    ASSERT_GE(drivers.size(), 2);
    // A driver other than the current one, since picking the same one would leave the text
    // unchanged and prove nothing.
    const QString other = drivers[0] == w.driverTbx->text() ? drivers[1] : drivers[0];
    QStringList shown;
    // The handler has to be registered before the click, because the modal picker blocks the click
    // until it is closed.
    velmo::test::whenModalOpens<TOListaKierowcow_ddd>([&](TOListaKierowcow_ddd *p) {
        for (int i = 0; i < p->driverLbx->count(); ++i)
            shown.push_back(p->driverLbx->item(i)->text());
        const auto found = p->driverLbx->findItems(other, Qt::MatchExactly);
        // If the driver is not listed exactly once nothing is clicked; the dialog is then rejected
        // below and the test fails on the box's text.
        if (found.size() == 1) {
            const QRect r = p->driverLbx->visualItemRect(found.front());
            QTest::mouseClick(p->driverLbx->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseClick(p->okBtn, Qt::LeftButton);
        }
        // A dialog left open would block the test for good, so it is closed even when the clicks
        // above did not do it.
        if (p->isVisible())
            p->reject();
    });
    QTest::mouseClick(w.driverTbx, Qt::LeftButton);
    EXPECT_EQ(shown, drivers);
    EXPECT_EQ(w.driverTbx->text(), other);

    // "Anuluj" keeps the box as it is
    velmo::test::whenModalOpens<TOListaKierowcow_ddd>([](TOListaKierowcow_ddd *p) {
        p->driverLbx->setCurrentRow(0);
        QTest::mouseClick(p->cancelBtn, Qt::LeftButton);
        if (p->isVisible())
            p->reject();
    });
    // The first picker was opened by a click in the box, this one by the button beside it; both
    // lead to the same dialog.
    QTest::mouseClick(w.driverBtn, Qt::LeftButton);
    EXPECT_EQ(w.driverTbx->text(), other);
}

TEST_F(RaportCzpDddGui, NewColoursRefillTheExistingChartsAndTheLimitRows)
{
    w.calcBtnClick();
    const int days = w.Wykresy->LiczbaDni();
    ASSERT_GT(days, 0);
    // The panel pointers are kept so the test can tell charts refilled in place from charts that
    // were deleted and built again.
    std::vector<TOChartPanel *> panels;
    for (int i = 0; i < days; ++i)
        panels.push_back(w.Wykresy->Panel(i));
    std::set<int> kinds;
    for (const TLimitSummaryRecord &l : w.Logika().PodsumowaniaLimitow())
        kinds.insert(l.Kind);
    ASSERT_FALSE(kinds.empty());

    // every entry gets a colour of its own, text and background
    const auto background = [](int e) {
        // Each entry e gets its own colours, so a mix-up of entries or of text and background
        // shows: entry 3 has the background RGB(13, 103, 197) and the text RGB(197, 13, 103).
        return velmo::kolorRGB(10 + e, 100 + e, 200 - e);
    };
    const auto text = [](int e) {
        return velmo::kolorRGB(200 - e, 10 + e, 100 + e);
    };
    velmo::test::whenModalOpens<TORaportCzP_DDD_Opcje>([&](TORaportCzP_DDD_Opcje *o) {
        for (int e = 0; e < TKoloryCzP_DDD::kLiczba; ++e) {
            // Takes the place of the colour dialog and must be set before each Pick call. e is
            // captured by value so that the function returns the colour of its own entry.
            o->WybierzKolor = [&, e](velmo::TColor) {
                return background(e);
            };
            o->PickBackground(e);
            // Entries without a text swatch have only a background to choose.
            if (o->SwatchTekstu[std::size_t(e)]) {
                o->WybierzKolor = [&, e](velmo::TColor) {
                    return text(e);
                };
                o->PickTextColour(e);
            }
        }
        QTest::mouseClick(o->OkBtn, Qt::LeftButton);
        if (o->isVisible())
            o->reject();
    });
    QTest::mouseClick(w.ColorOptsBtn, Qt::LeftButton);
    ASSERT_EQ(w.Opcje->Kolory.Para(TKoloryCzP_DDD::Jazda).Tlo, background(TKoloryCzP_DDD::Jazda));

    // the same panels, their blocks drawn again in the legend's new colours
    ASSERT_EQ(w.Wykresy->LiczbaDni(), days);
    const QColor jazda = velmo::toQColor(background(TKoloryCzP_DDD::Jazda));
    int drives = 0;
    for (int i = 0; i < days; ++i) {
        SCOPED_TRACE(testing::Message() << "day " << i);
        EXPECT_EQ(w.Wykresy->Panel(i), panels[std::size_t(i)]);
        const auto &points = w.Wykresy->Punkty(i);
        const QList<QAbstractSeries *> series = w.Wykresy->Wykres(i)->chart()->series();
        // Each drawn block has two points in the list, so series k belongs to point 2 * k. The
        // count is checked first because the loop relies on it for its index.
        ASSERT_EQ(qsizetype(points.size()), 2 * series.size());
        for (qsizetype k = 0; k < series.size(); ++k) {
            const auto &p = points[std::size_t(2 * k)];
            const auto *area = qobject_cast<QAreaSeries *>(series[k]);
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->brush().color(), velmo::toQColor(p.Kolor));
            // Blocks of height 40 are the driving ones. They are compared with the chosen colour
            // itself, since the check above would also pass if points and series had both kept the
            // old colour.
            if (p.Wysokosc == 40) {
                ++drives;
                EXPECT_EQ(area->brush().color(), jazda);
            }
        }
    }
    // Without at least one driving block the colour check inside the loop would never have run.
    EXPECT_GT(drives, 0);

    // the limit summary rows in the colours of their kind
    QAbstractItemModel *m = w.PodsGrid->table()->model();
    const auto &limits = w.Logika().PodsumowaniaLimitow();
    ASSERT_EQ(m->rowCount(), int(limits.size()));
    for (int r = 0; r < m->rowCount(); ++r) {
        const int kind = limits[std::size_t(r)].Kind;
        // Only kinds 0 to 4 have a colour entry that follows JazdaCiagla; for others the index
        // below would point to an unrelated entry or past the table.
        if (kind < 0 || kind > 4)
            continue;
        // The kind is an offset from the first limit entry: kind 0 uses JazdaCiagla itself and
        // kind 2 the second entry after it.
        const int e = TKoloryCzP_DDD::JazdaCiagla + kind;
        for (int c = 0; c < m->columnCount(); ++c) {
            EXPECT_EQ(m->data(m->index(r, c), Qt::BackgroundRole).value<QColor>(),
                      velmo::toQColor(background(e)))
                    << r << " " << c;
            EXPECT_EQ(m->data(m->index(r, c), Qt::ForegroundRole).value<QColor>(),
                      velmo::toQColor(text(e)))
                    << r << " " << c;
        }
    }
}

TEST_F(RaportCzpDddGui, APageExportedToPdfHoldsItsTitleHeadingsAndCells)
{
    w.calcBtnClick();
    ASSERT_TRUE(messages.empty());
    struct Case
    {
        int page, subPage;
        velmo::ReportGridView *grid;
    };
    // One grid directly on a page and one on a sub-page of the limits, so the export has to find
    // the visible grid at both levels.
    for (const Case &c : {Case{0, 0, w.detailsGrid}, Case{3, 1, w.PodsGrid}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << "/" << c.subPage);
        w.RaportTab->setCurrentIndex(c.page);
        w.LimitsTab->setCurrentIndex(c.subPage);
        // The path is preset, and it differs for each page (strona0.pdf, strona3.pdf), so the
        // second export cannot pass on the file of the first.
        g.PlikEksportuAuto = dir.file(QStringLiteral("strona%1.pdf").arg(c.page));
        // Cleared so that the comparison below sees exactly the one message of this export.
        messages.clear();
        QTest::mouseClick(w.savePdfBtn, Qt::LeftButton);
        EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8("Eksport zakończony.")});
        const velmo::test::PdfContents pdf = velmo::test::readPdf(g.PlikEksportuAuto);
        ASSERT_TRUE(pdf.loaded);
        // The pages are joined because a long grid can run over several of them. White space is
        // removed from the text searched for, so "Raport czasu pracy" is looked up as
        // "Raportczasupracy" and a space or line wrap in a cell does not matter.
        const QString all = pdf.pageGlyphs.join(QString());
        const auto has = [&all](QString t) {
            t.remove(QRegularExpression(QStringLiteral("\\s")));
            return all.contains(t);
        };
        EXPECT_TRUE(
                has(QString::fromUtf8("Raport czasu pracy dla kierowcy: ") + w.driverTbx->text()));
        QAbstractItemModel *m = c.grid->table()->model();
        ASSERT_GT(m->rowCount(), 0);
        for (int col = 0; col < m->columnCount(); ++col) {
            const QString heading = m->headerData(col, Qt::Horizontal).toString();
            EXPECT_TRUE(has(heading)) << heading.toStdString();
            // The first and the last row are enough to show that the export starts at the top and
            // reaches the end of the grid.
            for (const int r : {0, m->rowCount() - 1}) {
                const QString cell = m->data(m->index(r, col)).toString();
                EXPECT_TRUE(has(cell)) << r << " " << col << " " << cell.toStdString();
            }
        }
    }
}

} // namespace
