// Direct printing of report tables as ruled text: to a PDF-format printer read back, and on a
// recording device for the positions of texts and frames (device pixels of the printer).
#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Prints tables with TODrukowanieTekstowe and inspects the result, either as text read back from a
// PDF or as drawing operations on a recording device. The fixture publishes its TODrukara through
// the global ODrukara and gives the scripted UI a PDF printer. A test fills the table, calls
// Rozpocznij, sets the title and period texts and then calls Drukuj, which also ends the document.
// The recording tests replace the printer with UstawUrzadzenie before they begin.
struct Drukowanie
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TODrukara drukara;
    TODrukowanieTekstowe druk;
    QPrinter printer{QPrinter::HighResolution};
    QString plik;

    Drukowanie()
    {
        ODrukara = &drukara;
        plik = dir.file(QStringLiteral("wydruk.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(plik);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(300);
        ui->setPrinter(&printer);
    }
    // The global points at a member, so it is cleared before that member is destroyed.
    ~Drukowanie() { ODrukara = nullptr; }

    // a heading row and n data rows of `cols` columns
    void tabela(int cols, int rows, const QString &tekst = QStringLiteral("wartość"))
    {
        // Rows are appended, so a second call on the same fixture would otherwise add to the
        // previous table.
        druk.Wyczysc();
        QStringList naglowki;
        for (int c = 0; c < cols; ++c)
            naglowki << QStringLiteral("Kolumna%1").arg(c);
        druk.DodajWiersz(naglowki);
        for (int r = 1; r <= rows; ++r) {
            QStringList w;
            // Cells are named column.row, with columns from 0 and rows from 1: the last cell of a
            // 3 by 4 table is "wartość 2.4".
            for (int c = 0; c < cols; ++c)
                w << QStringLiteral("%1 %2.%3").arg(tekst).arg(c).arg(r);
            druk.DodajWiersz(w);
        }
    }
};

} // namespace

TEST(TextPrinting, AFittingTableHasNoNumberColumnAndThePeriodLineNeedsBothTexts)
{
    Drukowanie d;
    d.tabela(3, 4);
    d.ui->queuePrinterChoice(true);
    // With false the printer dialog is asked, which needs the answer queued above; with true it is
    // skipped.
    ASSERT_TRUE(d.druk.Rozpocznij(false));
    d.druk.Tytul = QStringLiteral("WX 1234A: Raport przejazdów");
    d.druk.OkresOd = QStringLiteral("2024-05-01 00:00");
    d.druk.OkresDo = QStringLiteral("2024-05-31 23:59");
    d.druk.Drukuj();
    EXPECT_FALSE(d.drukara.Rozpoczety());
    PdfContents c = readPdf(d.plik);
    ASSERT_EQ(c.pageCount, 1);
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("WX 1234A: Raport przejazdów")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Okres: 2024-05-01 00:00 2024-05-31 23:59")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("wartość 2.4")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("- 1 -")));
    EXPECT_FALSE(c.pageHas(0, QStringLiteral("Nr")));

    // the second document of a batch: no dialog, the same printer; one period text is not enough
    d.ui->clear();
    d.tabela(3, 2);
    ASSERT_TRUE(d.druk.Rozpocznij(true));
    // The title and the start of the period are still set from the first document. Clearing the
    // end is enough to drop the whole period line.
    d.druk.OkresDo.clear();
    d.druk.Drukuj();
    // The recorded calls were cleared before this document, so an empty list means that no dialog
    // was shown for it.
    EXPECT_TRUE(d.ui->callsOf(QStringLiteral("printer")).isEmpty());
    c = readPdf(d.plik);
    ASSERT_EQ(c.pageCount, 1);
    EXPECT_FALSE(c.pageHas(0, QStringLiteral("Okres:")));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("WX 1234A: Raport przejazdów")));
}

TEST(TextPrinting, TwoGroupsPutTheNumberColumnOnEveryGroupAndPageBreaksRepeatTheHeading)
{
    Drukowanie d;
    // Fourteen columns of long text are too wide for one sheet, and 80 rows are too many for one
    // page. The table splits both ways: at least two groups of at least two pages each, hence the
    // minimum of four.
    d.tabela(14, 80, QStringLiteral("dość długa wartość"));
    ASSERT_TRUE(d.druk.Rozpocznij(true));
    d.druk.Tytul = QStringLiteral("Raport");
    d.druk.Drukuj();
    const PdfContents c = readPdf(d.plik);
    ASSERT_GE(c.pageCount, 4);
    // every page starts with the heading of its group, the number column among it
    int pagesOfLastColumn = 0;
    for (int p = 0; p < c.pageCount; ++p) {
        EXPECT_TRUE(c.pageHas(p, QStringLiteral("Nr"))) << p;
        EXPECT_TRUE(c.pageHas(p, QStringLiteral("- %1 -").arg(p + 1))) << p;
        // Column 13 belongs to the last group, so its heading appears only on the pages of that
        // group.
        if (c.pageHas(p, QStringLiteral("Kolumna13")))
            ++pagesOfLastColumn;
    }
    EXPECT_GE(pagesOfLastColumn, 2) << "the heading is repeated after a page break";
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Kolumna0")));
    EXPECT_FALSE(c.pageHas(0, QStringLiteral("Kolumna13")));
    // The final page ends with row 80, whose number stands in the number column.
    EXPECT_TRUE(c.pageHas(c.pageCount - 1, QStringLiteral("80")));
}

TEST(TextPrinting, AFourWordHeadingPrintsThreeLinesAndColumnsHaveTheirWidthRules)
{
    Drukowanie d;
    // an A4 sheet at 600 dpi, recorded
    RecordingPaintDevice rec(QSize(4960, 7016), 600);
    int stron = 1;
    // The callback stands in for a new printer page. Returning true lets printing go on, and stron
    // stays 1 if the table fits on one sheet.
    d.drukara.UstawUrzadzenie(&rec, [&] {
        ++rec.page;
        ++stron;
        return true;
    });
    d.druk.Wyczysc();
    d.druk.DodajWiersz(QStringList{QStringLiteral("Czas jazdy w nocy"), QStringLiteral("Km"),
                                   QStringLiteral("Uwagi")});
    // Only row 2 has a long remark. Column 2 must widen for it, while columns 0 and 1 hold short
    // values.
    for (int r = 1; r <= 3; ++r)
        d.druk.DodajWiersz(
                QStringList{QStringLiteral("1:0%1").arg(r), QStringLiteral("1"),
                            r == 2 ? QStringLiteral("bardzo długa uwaga kierowcy") : QString()});
    ASSERT_TRUE(d.druk.Rozpocznij(true));
    d.druk.Tytul = QStringLiteral("Tytuł");
    d.druk.Drukuj();
    ASSERT_EQ(stron, 1);

    const int W = 4960, H = 7016, M = H;
    // The line height is 7016 x 0.0125 = 87.7, rounded to 88, and the side margin is 4960 x 0.025
    // = 124.
    const int L = qRound(M * 0.0125);
    const int S = qRound(0.025 * W);
    EXPECT_EQ(d.druk.S, S);
    // headings do not widen columns; short columns get at least 0.0375 W
    EXPECT_EQ(d.druk.Szerokosci[1], qRound(W * 0.0375));
    EXPECT_GT(d.druk.Szerokosci[2], qRound(W * 0.0375));
    // The number already stands at the next page, so 2 means that the footer of page 1 was
    // printed.
    EXPECT_EQ(d.drukara.NumerStrony, 2) << "one footer printed";

    const QStringList t = rec.texts();
    // The heading is split at spaces, each word keeps the space after it, and one word goes on a
    // line. After three lines the rest is dropped, so "nocy" is missing.
    EXPECT_TRUE(t.contains(QStringLiteral("Czas ")));
    EXPECT_TRUE(t.contains(QStringLiteral("jazdy ")));
    EXPECT_TRUE(t.contains(QStringLiteral("w ")));
    EXPECT_FALSE(t.join(u' ').contains(QStringLiteral("nocy")));
    EXPECT_FALSE(t.contains(QStringLiteral("Nr")));
    EXPECT_TRUE(t.contains(QStringLiteral("- 1 -")));

    // the three heading lines stand L apart; each is cut to its column (a clip from x + 10)
    const DrawOp *l1 = rec.findText(QStringLiteral("Czas "));
    const DrawOp *l2 = rec.findText(QStringLiteral("jazdy "));
    const DrawOp *l3 = rec.findText(QStringLiteral("w "));
    ASSERT_TRUE(l1 && l2 && l3);
    // Each baseline is rounded separately, so the expected distance is a difference of rounded
    // values. With L = 88 the offsets are 59, 147 and 235, a distance of 88 both times.
    EXPECT_EQ(l2->baseline.y() - l1->baseline.y(),
              qRound(L * (2 - 1.0 / 3)) - qRound(L * (1 - 1.0 / 3)));
    EXPECT_EQ(l3->baseline.y() - l2->baseline.y(),
              qRound(L * (3 - 1.0 / 3)) - qRound(L * (2 - 1.0 / 3)));
    EXPECT_EQ(l1->clip.width(), d.druk.Szerokosci[0]);
    EXPECT_EQ(l1->clip.left(), l1->baseline.x());
    // the group is centred between the side margins
    const int group = d.druk.Szerokosci[0] + d.druk.Szerokosci[1] + d.druk.Szerokosci[2];
    // The free space between the margins is halved. A group 1000 wide would start at 124 + (4960 -
    // 248 - 1000) / 2 = 1980.
    const int x0 = S + (W - 2 * S - group) / 2;
    EXPECT_EQ(l1->baseline.x(), x0 + 10);

    // frames: the heading cell of column 0 with its thick top and left edges (five lines each),
    // the last data row with a thick bottom edge
    int topLines = 0, leftLines = 0, bottomLines = 0, rightLines = 0;
    const std::vector<DrawOp> lines = rec.of(DrawOp::Line);
    // The start values are extremes, so the first rectangle replaces both. Afterwards they hold
    // the top of the heading and the bottom of the last row.
    double headingTop = 1e9, lastBottom = 0;
    for (const DrawOp &op : rec.of(DrawOp::Rect)) {
        headingTop = std::min(headingTop, op.rect.top());
        lastBottom = std::max(lastBottom, op.rect.bottom());
    }
    // The thick edges are separate one-pixel lines next to the cell rectangles. The top ones lie
    // inside the heading cell, the left, right and bottom ones outside. The top count is limited
    // to lines starting at x0, which is one cell, while the bottom count has no x condition and
    // takes in three.
    for (const DrawOp &op : lines) {
        const QLineF &ln = op.line;
        if (ln.y1() == ln.y2() && ln.y1() > headingTop && ln.y1() <= headingTop + 5
            && ln.x1() == x0)
            ++topLines;
        if (ln.x1() == ln.x2() && ln.x1() < x0 && ln.x1() >= x0 - 5 && ln.y1() == headingTop)
            ++leftLines;
        if (ln.x1() == ln.x2() && ln.x1() > x0 + group && ln.x1() <= x0 + group + 5
            && ln.y1() == headingTop)
            ++rightLines;
        if (ln.y1() == ln.y2() && ln.y1() > lastBottom && ln.y1() <= lastBottom + 6)
            ++bottomLines;
    }
    EXPECT_EQ(topLines, 5);
    EXPECT_EQ(leftLines, 5);
    EXPECT_EQ(rightLines, 5);
    EXPECT_EQ(bottomLines, 5 * 3) << "under each of the three cells of the last row";
}

TEST(TextPrinting, ACancelledDialogOrAHeadingAlonePrintsNothing)
{
    Drukowanie d;
    d.tabela(2, 3);
    EXPECT_FALSE(d.druk.Rozpocznij(false)) << "no answer queued: the dialog was cancelled";
    EXPECT_FALSE(d.drukara.Rozpoczety());

    RecordingPaintDevice rec(QSize(4960, 7016), 600);
    d.drukara.UstawUrzadzenie(&rec, [] { return true; });
    // No data rows, so the table consists of its heading alone. Rozpocznij still succeeds, and
    // Drukuj has to end the document even though it draws nothing.
    d.tabela(2, 0);
    ASSERT_TRUE(d.druk.Rozpocznij(true));
    d.druk.Tytul = QStringLiteral("Pusto");
    d.druk.Drukuj();
    EXPECT_TRUE(rec.ops.empty());
    EXPECT_FALSE(d.drukara.Rozpoczety()) << "the document begun is ended";
}
