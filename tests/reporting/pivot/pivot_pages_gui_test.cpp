// The pivot's printed pages through the report print and PDF export, read back with Qt Pdf: the
// title lines on page 1, the column headers and the row header columns on every page, the
// columns too wide for a page on further pages.
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/pivot/PivotPages.h"
#include "reporting/ui/pivot/PivotView.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tests/reporting/pivot/PivotTestPivot.h"

#include <QPainter>
#include <QPrintPreviewDialog>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::pivot;
using velmo::test::PivotTestPivot;

namespace {

// Holds all that a print of the pivot needs: the test data, the view on it, and the print job that
// points to the view. Because w keeps addresses of the member view, an object of this type must
// stay where it was built. The member order matters as well: the view uses the model in pv and is
// destroyed before it.
struct PrintedPivot
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    PivotTestPivot pv;
    PivotView view;
    TOQarn_WydrukExportPDF w;

    explicit PrintedPivot(int vehicles)
        : pv(PivotTestPivot::large(vehicles))
    {
        velmo::test::installLogos(dir.path());
        view.setModel(pv.model.get());
        view.resize(900, 500);
        w.KatalogProgramu = dir.path();
        // Landscape: the PDF test checks it by a page width of 842 points, the long side of A4.
        w.Poziomo = true;
        w.Kompozycja = {&view};
        w.Kontrolka = &view;
        w.Tytuly = {QStringLiteral("Wygenerowany przez: XML"), QStringLiteral("Tabele przestawne"),
                    QStringLiteral("Okres: 2026-01-01-2026-12-31")};
    }
};

} // namespace

TEST(PivotViewPdf, TheHeadersStandOnEveryPageAndWideColumnsGoOnFurtherPages)
{
    PrintedPivot t(40);
    EXPECT_EQ(TOQarn_WydrukExportPDF::Rodzaj(&t.view),
              TOQarn_WydrukExportPDF::RodzajKontrolki::SiatkaPrzestawna);
    // the view shows one vehicle collapsed; the pages hold every group
    t.view.toggleRowGroup(0, 0);
    // Taken after the collapse, so the equality after the export shows that printing expands a
    // copy and leaves the view alone.
    const int shown = t.pv.model->rowCount();
    const QString file = t.dir.file(QStringLiteral("pivot.pdf"));
    ASSERT_TRUE(t.w.EksportujPDF(file));
    EXPECT_EQ(t.pv.model->rowCount(), shown);
    const velmo::test::PdfContents c = velmo::test::readPdf(file);
    ASSERT_TRUE(c.loaded);
    ASSERT_GE(c.pageCount, 4);
    EXPECT_NEAR(c.pageSizes[0].width(), 842, 1);
    for (const char *title :
         {"Wygenerowany przez: XML", "Tabele przestawne", "Okres: 2026-01-01-2026-12-31"}) {
        EXPECT_TRUE(c.pageHas(0, QString::fromUtf8(title))) << title;
        // The title lines take room on the first page only.
        EXPECT_FALSE(c.pageHas(1, QString::fromUtf8(title))) << title;
    }
    // the months in Polish order: "Czerwiec" first, "Wrzesień" and the grand total last
    int withFirstMonth = 0, withLastMonth = 0, withBoth = 0;
    for (int p = 0; p < c.pageCount; ++p) {
        EXPECT_TRUE(c.pageHas(p, QStringLiteral("Pojazd"))) << "row header caption, page " << p;
        EXPECT_TRUE(c.pageHas(p, QStringLiteral("Miesiąc"))) << "column field caption, page " << p;
        EXPECT_TRUE(c.pageHas(p, QStringLiteral("Dystans"))) << "data caption, page " << p;
        // "WA 10" is the common start of the vehicle names, such as "WA 1000" and "WA 1002", so it
        // is found whichever vehicles a page holds.
        EXPECT_TRUE(c.pageHas(p, QStringLiteral("WA 10"))) << "row headers, page " << p;
        EXPECT_TRUE(c.pageHas(p, QStringLiteral("- %1/%2 -").arg(p + 1).arg(c.pageCount)));
        const bool first = c.pageHas(p, QStringLiteral("Czerwiec"));
        const bool last = c.pageHas(p, QStringLiteral("Wrzesień"));
        withFirstMonth += first;
        withLastMonth += last;
        withBoth += first && last;
    }
    EXPECT_GT(withFirstMonth, 0);
    EXPECT_GT(withLastMonth, 0);
    // Both counters above are positive and no page has both months, so the columns really were
    // split across pages.
    EXPECT_EQ(withBoth, 0) << "the first and the last months on pages of their own";
    EXPECT_TRUE(c.pageHas(c.pageCount - 1, QStringLiteral("Suma")));
    // the collapsed vehicle's countries are printed
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("WA 1000 Suma")));
}

TEST(PivotViewPdf, ThePagesCoverEveryLineAndColumnOnceAndAGroupCutByAPageKeepsItsCaption)
{
    PivotTestPivot pv(PivotTestPivot::large(30));
    wydruk::UkladStrony u;
    u.strona = QSize(3508, 2480); // A4 landscape at 300 dpi
    // Screen pixels become device pixels at 300/96 = 3.125, so a column of 90 px takes about 281
    // px on the page.
    u.k = 300.0 / 96;
    u.lewy = u.prawy = 118;
    u.gorny = 400;
    u.dolny = 180;
    velmo::test::RecordingPaintDevice rec(u.strona, 300);
    const ExpandedPivot x = expandedPivot(pv.engine);
    const PivotPages pages({x}, u, QFont(QStringLiteral("Arial"), 8), &rec);
    ASSERT_GT(pages.pageCount(), 2);
    const auto &bands = pages.bands(0);
    ASSERT_GE(bands.size(), 2u);
    // The counter runs on across the bands, so a skipped or repeated column breaks the comparison.
    // The row header columns belong to no band, which is why they are subtracted from the expected
    // total.
    int next = 0;
    for (const auto &band : bands)
        for (int c : band)
            EXPECT_EQ(c, next++) << "the bands take the columns in order";
    EXPECT_EQ(next, x.columnCount() - x.rowHeaderColumns);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        int line = 0;
        for (const PivotPages::Page &p : pages.pages())
            if (p.band == b) {
                EXPECT_EQ(p.firstLine, line);
                line = p.lastLine + 1;
            }
        EXPECT_EQ(line, int(x.lines.size())) << "band " << b;
    }

    QPainter p(&rec);
    pages.paint(p,
                [&rec] {
                    // The recorder is moved on by hand at each new page. Without this all texts
                    // would land on one page and the search by page below would mean nothing.
                    ++rec.page;
                    return true;
                },
                {}, {});
    p.end();
    // a page that starts inside a vehicle's group names the vehicle again
    for (int s = 1; s < pages.pageCount(); ++s) {
        const PivotPages::Page &pg = pages.pages()[std::size_t(s)];
        const ExpandedPivot::Line &first = x.lines[std::size_t(pg.firstLine)];
        // Pages that begin with a new vehicle or with a total line are skipped, since no group is
        // cut there.
        if (first.groupStarts[0] || first.kind != LineKind::Group)
            continue;
        QString vehicle;
        // Walks back from the page's first line to the line where the vehicle's group starts,
        // which holds its name.
        for (int l = pg.firstLine; l >= 0 && vehicle.isEmpty(); --l)
            if (x.lines[std::size_t(l)].groupStarts[0])
                vehicle = x.lines[std::size_t(l)].headerTexts[0];
        EXPECT_TRUE(rec.findText(vehicle, s)) << vehicle.toStdString() << " on page " << s;
    }
}

TEST(PivotViewPdf, ThePreviewTakesThePivotAndAViewWithoutABuiltPivotPrintsNothing)
{
    PrintedPivot t(3);
    std::unique_ptr<QPrintPreviewDialog> preview(t.w.UtworzPodglad());
    EXPECT_TRUE(preview) << "the preview of a pivot view";
    velmo::test::RecordingPaintDevice rec(QSize(3508, 2480), 300);
    QPainter p(&rec);
    // Three vehicles fit on one page in height, so the page count equals the number of column
    // bands: 26 columns split into 9, 9 and 8.
    EXPECT_EQ(t.w.Rysuj(
                      p, [] { return true; }, true, QSize(3508, 2480), 300),
              3)
            << "the 26 columns of 90 px in three bands of nine";
    p.end();
    EXPECT_TRUE(rec.findText(QStringLiteral("WA 1002 Suma")));

    // This view never gets a model, so there is no pivot to print. The preview is then null, and
    // the export returns false without creating a file.
    PivotView empty;
    t.w.Kompozycja = {&empty};
    t.w.Kontrolka = &empty;
    EXPECT_FALSE(t.w.UtworzPodglad());
    EXPECT_FALSE(t.w.EksportujPDF(t.dir.file(QStringLiteral("pusty.pdf"))));
    EXPECT_FALSE(t.dir.exists(QStringLiteral("pusty.pdf")));
}
