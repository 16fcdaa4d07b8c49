// Print preview and PDF export of report grids: the pages on a recording device (device pixels of
// a 300 dpi A4 sheet) and a real file read back.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "reporting/output/DaneDostawcy.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::grid;
using namespace velmo::test;

namespace {

// Checks printed report pages by drawing them into a recorder that keeps texts, lines, images and
// rectangles by page, then comparing their positions; the PDF export and the preview dialog are
// tried as well. Wydruk ties a model, a grid and the printing object together in a temporary
// program folder, and its narysuj drives the drawing and returns the page count. Lengths come in
// two units, thousandths of a millimetre for margins and 96 dpi screen pixels for column widths
// and logos, and both are brought to 300 dpi before they are compared.
struct Row
{
    QString vehicle;
    qlonglong metres = 0;
    qlonglong seconds = 0;
};

enum { kVehicle, kDistance, kTime };

// Row i holds i + 1 thousand metres and i + 1 minutes, so the sums are known for a given count:
// 200 rows add up to 20100 km.
std::unique_ptr<RowTableModel<Row>> model(int rows)
{
    using M = RowTableModel<Row>;
    std::vector<M::Column> c = {
            {ColumnSpec{kVehicle, QStringLiteral("Pojazd"), Qt::AlignLeft | Qt::AlignVCenter, 140},
             [](const Row &r) {
                 return r.vehicle;
             }},
            {ColumnSpec{kDistance, QStringLiteral("Dystans|[km]"), Qt::AlignRight, 80, true,
                        ValueKind::DistanceMetres, 0, Aggregate::Sum},
             [](const Row &r) {
                 return r.metres;
             }},
            {ColumnSpec{kTime, QStringLiteral("Czas jazdy"), Qt::AlignRight, 80, true,
                        ValueKind::DurationSeconds, 0, Aggregate::Sum},
             [](const Row &r) {
                 return r.seconds;
             }},
    };
    auto m = std::make_unique<M>(std::move(c));
    std::vector<Row> rs;
    for (int i = 0; i < rows; ++i)
        rs.push_back({QStringLiteral("Pojazd %1").arg(i + 1), 1000LL * (i + 1), 60LL * (i + 1)});
    m->setRows(std::move(rs));
    return m;
}

// Member order counts. Members are destroyed from the last up, so the printing object goes before
// the grid it points to, the grid before its model, and the folder with the logos last of all.
struct Wydruk
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::unique_ptr<RowTableModel<Row>> m;
    ReportGridView grid;
    TOQarn_WydrukExportPDF w;

    explicit Wydruk(int rows, int width)
        : m(model(rows))
    {
        // The logos are in the folder before KatalogProgramu points the printing object to it.
        // Kompozycja lists what may be printed and Kontrolka picks the kind, so both name the grid
        // here.
        installLogos(dir.path());
        grid.setModel(m.get());
        grid.applyLayout();
        grid.resize(width, 400);
        w.KatalogProgramu = dir.path();
        w.Kompozycja = {&grid};
        w.Kontrolka = &grid;
        w.Tytuly = {QStringLiteral("Wygenerowany przez: XML"), QStringLiteral("Raport paliwa"),
                    QStringLiteral("Okres: 2024-05-01 - 2024-05-31")};
    }

    // A4 portrait at 300 dpi
    int narysuj(RecordingPaintDevice &rec, bool podglad)
    {
        QPainter p(&rec);
        // The callback runs at a page break: raising rec.page files what is drawn next under the
        // new page, and true reports that page as begun. The size is 210 x 297 mm at 300 dpi.
        const int n = w.Rysuj(
                p,
                [&rec] {
                    ++rec.page;
                    return true;
                },
                podglad, QSize(2480, 3508), 300);
        p.end();
        return n;
    }
};

// The outlines of the cells (the fills of the page header and of the cells have no pen).
std::vector<DrawOp> cellFrames(const RecordingPaintDevice &rec, int page)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : rec.of(DrawOp::Rect, page))
        if (op.pen.isValid())
            out.push_back(op);
    return out;
}

// Converts thousandths of a millimetre to whole 300 dpi pixels: 10000 is 10 mm, 118.1 pixels, so
// 118.
int px(double thousandthsMm)
{
    return qRound(thousandthsMm / 1000.0 / 25.4 * 300);
}

} // namespace

TEST(GridPrint, PageOneCarriesTheTitlesAndEveryPageTheLogosTheRuleAndTheFooter)
{
    Wydruk t(200, 400);
    RecordingPaintDevice rec(QSize(2480, 3508), 300);
    const int stron = t.narysuj(rec, false);
    ASSERT_GE(stron, 2);
    const QString data = fromCp1250(Robocze::DataTekst(today()));
    EXPECT_TRUE(rec.findText(QStringLiteral("Wygenerowany przez: XML"), 0));
    EXPECT_TRUE(rec.findText(QStringLiteral("Raport paliwa"), 0));
    EXPECT_TRUE(rec.findText(data, 0));
    EXPECT_TRUE(rec.findText(QStringLiteral("Raport paliwa"), 0)->font.bold());
    for (int p = 0; p < stron; ++p) {
        EXPECT_EQ(rec.of(DrawOp::Image, p).size(), 2u) << p;
        EXPECT_EQ(rec.of(DrawOp::Line, p).size(), 1u) << "the rule, page " << p;
        // The footer names the total on page 1 already, so the pages have to be counted before the
        // first is drawn. Just the start of the text is compared, which lets more follow it.
        const QString footer = QStringLiteral("- %1/%2 -").arg(p + 1).arg(stron);
        bool found = false;
        for (const QString &text : rec.texts(p))
            found = found || text.startsWith(footer);
        EXPECT_TRUE(found) << footer.toStdString();
        if (p > 0) {
            EXPECT_FALSE(rec.findText(QStringLiteral("Raport paliwa"), p)) << p;
            EXPECT_FALSE(rec.findText(data, p)) << p;
        }
    }
    // the rule of page 2 stands right under the logos; the rows start at the top margin measured
    // for page 1, the same on every page
    const double k = 300.0 / 96;
    const QImage logo(t.dir.file(QStringLiteral("gfx/logo/Velmo7.jpg")));
    const int area = px(6400);
    EXPECT_EQ(rec.of(DrawOp::Line, 1)[0].line.y1(),
              area + qRound(logo.height() / 2.0 * k) + qRound(15 * k));
    // Page 1 has the titles above its rule, which pushes the rule lower.
    EXPECT_GT(rec.of(DrawOp::Line, 0)[0].line.y1(), rec.of(DrawOp::Line, 1)[0].line.y1());
    // MarginesGorny is in thousandths of a millimetre. The 200 added under the rule are 0.2 mm,
    // about 2.4 pixels; the bound of 0.3 mm, 3.5 pixels, leaves room for rounding.
    const int top = px(t.w.MarginesGorny);
    EXPECT_GT(top, rec.of(DrawOp::Line, 0)[0].line.y1());
    EXPECT_LT(top, rec.of(DrawOp::Line, 0)[0].line.y1() + 0.3 * 300 / 25.4) << "+200 thousandths";
    for (int p = 0; p < stron; ++p) {
        // Finds the topmost frame on the page. With no frame the start value 1e9 stays and the
        // comparison fails, so a page without cells is caught.
        double first = 1e9;
        for (const DrawOp &op : cellFrames(rec, p))
            first = std::min(first, op.rect.top());
        EXPECT_EQ(first, top) << p;
    }
    // the column headings stand on every page, the footer of sums closes the export
    EXPECT_TRUE(rec.findText(QStringLiteral("Pojazd"), stron - 1));
    EXPECT_TRUE(rec.findText(QStringLiteral("[km]"), 0));
    EXPECT_TRUE(rec.findText(
            aggregateText(t.m->columns()[1], aggregate(*t.grid.proxy(), 1, Aggregate::Sum)),
            stron - 1));
    // the footer notice under every page
    EXPECT_TRUE(rec.texts(0).join(u'\n').contains(TDaneDostawcy().Stopka1));

    // the preview leaves the footer of sums out
    RecordingPaintDevice prev(QSize(2480, 3508), 300);
    t.narysuj(prev, true);
    EXPECT_FALSE(prev.findText(
            aggregateText(t.m->columns()[1], aggregate(*t.grid.proxy(), 1, Aggregate::Sum))));
}

TEST(GridPrint, ANarrowGridPrintsAtItsOnScreenWidthAndAWiderOneShrinksToThePage)
{
    const double k = 300.0 / 96;
    const int printable = 2480 - 2 * px(10000);
    // Headings are the highest framed cells, so the frames that share the smallest top are kept,
    // in the order drawn; index c below relies on that order to match a column.
    auto headingCells = [](const RecordingPaintDevice &rec) {
        double top = 1e9;
        for (const DrawOp &op : cellFrames(rec, 0))
            top = std::min(top, op.rect.top());
        std::vector<DrawOp> out;
        for (const DrawOp &op : cellFrames(rec, 0))
            if (op.rect.top() == top)
                out.push_back(op);
        return out;
    };
    {
        Wydruk t(5, 400);
        RecordingPaintDevice rec(QSize(2480, 3508), 300);
        ASSERT_EQ(t.narysuj(rec, false), 1);
        const auto cells = headingCells(rec);
        ASSERT_EQ(cells.size(), 3u);
        // Widths are rounded column by column: 80 screen pixels become 250.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(cells[c].rect.width(), qRound(t.grid.table()->columnWidth(c) * k)) << c;
        EXPECT_EQ(cells[0].rect.left(), px(10000));
    }
    {
        // a grid wider on screen than the printable width (in screen pixels) is fitted to it
        Wydruk t(5, 1200);
        // Set after the constructor, whose applyLayout has run by then. 900 screen pixels are
        // 2812.5 on the device, more than the 2244 between the margins, so this column alone
        // forces the shrink.
        t.grid.table()->setColumnWidth(0, 900);
        RecordingPaintDevice rec(QSize(2480, 3508), 300);
        ASSERT_EQ(t.narysuj(rec, false), 1);
        const auto cells = headingCells(rec);
        ASSERT_EQ(cells.size(), 3u);
        double sum = 0;
        for (const DrawOp &c : cells)
            sum += c.rect.width();
        // The fitted widths are whole pixels and must still fill the printable width exactly, with
        // no gap or overrun from rounding.
        EXPECT_EQ(sum, printable);
        EXPECT_LT(cells[0].rect.width(), 900 * k);
    }
}

TEST(GridPrint, OnlyItemsOfTheControlsKindPrintAndATreeModelPrintsThroughTheSamePath)
{
    Wydruk t(5, 400);
    QTreeView tree;
    QStandardItemModel items;
    items.setHorizontalHeaderLabels({QStringLiteral("Kierowca"), QStringLiteral("Dni")});
    // appendRow hands the items to the model, or to the parent item, which deletes them; the bare
    // new needs no delete.
    auto *parent = new QStandardItem(QStringLiteral("Kowalski Jan"));
    parent->appendRow({new QStandardItem(QStringLiteral("2024-05-02")),
                       new QStandardItem(QStringLiteral("1"))});
    items.appendRow({parent, new QStandardItem(QStringLiteral("3"))});
    items.appendRow({new QStandardItem(QStringLiteral("Nowak Anna")),
                     new QStandardItem(QStringLiteral("2"))});
    tree.setModel(&items);
    tree.resize(300, 200);

    // the control printed is a tree list but the composition holds a grid: nothing
    t.w.Kontrolka = &tree;
    RecordingPaintDevice rec(QSize(2480, 3508), 300);
    // Kontrolka decides the kind and the grid in Kompozycja is no tree, so nothing is left to
    // print. Each way out has to say so quietly: 0 pages, false with neither file nor message, and
    // a null preview.
    EXPECT_EQ(t.narysuj(rec, false), 0);
    EXPECT_TRUE(rec.ops.empty());
    const QString plik = t.dir.file(QStringLiteral("nic.pdf"));
    EXPECT_FALSE(t.w.EksportujPDF(plik));
    EXPECT_FALSE(QFile::exists(plik));
    EXPECT_TRUE(t.ui->messages().isEmpty());
    EXPECT_EQ(t.w.UtworzPodglad(), nullptr);

    // a tree list in its composition: its rows depth-first, the child indented, no headings
    t.w.Kompozycja = {&tree};
    RecordingPaintDevice tr(QSize(2480, 3508), 300);
    ASSERT_EQ(t.narysuj(tr, false), 1);
    const DrawOp *a = tr.findText(QStringLiteral("Kowalski Jan"));
    const DrawOp *b = tr.findText(QStringLiteral("2024-05-02"));
    const DrawOp *c = tr.findText(QStringLiteral("Nowak Anna"));
    // findText gives a null pointer for a missing text, so the test has to stop here before the
    // baselines are read.
    ASSERT_TRUE(a && b && c);
    EXPECT_LT(a->baseline.y(), b->baseline.y());
    EXPECT_LT(b->baseline.y(), c->baseline.y());
    EXPECT_GT(b->baseline.x(), a->baseline.x());
    EXPECT_FALSE(tr.findText(QStringLiteral("Kierowca")));
}

TEST(GridPrint, TheExportWritesAPdfAndAFileThatCannotBeWrittenShowsTheMessage)
{
    Wydruk t(120, 400);
    t.w.Poziomo = true;
    const QString plik = t.dir.file(QStringLiteral("raport.pdf"));
    ASSERT_TRUE(t.w.EksportujPDF(plik));
    const PdfContents c = readPdf(plik);
    ASSERT_GE(c.pageCount, 2);
    // PDF pages are measured in points, 72 to the inch: A4 on its side, 297 x 210 mm, is 841.9 x
    // 595.3.
    EXPECT_NEAR(c.pageSizes[0].width(), 842, 1);
    EXPECT_NEAR(c.pageSizes[0].height(), 595, 1);
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Raport paliwa")));
    EXPECT_FALSE(c.pageHas(1, QStringLiteral("Raport paliwa")));
    EXPECT_TRUE(c.pageHas(1, QStringLiteral("- 2/%1 -").arg(c.pageCount)));
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Pojazd 1")));
    // Names with a leading dot are hidden on Unix, so without QDir::Hidden a leftover would go
    // unnoticed.
    EXPECT_TRUE(QDir(t.dir.path())
                        .entryList(QDir::Hidden | QDir::Files)
                        .filter(QStringLiteral(".raport"))
                        .isEmpty())
            << "no temporary file left";

    EXPECT_FALSE(t.w.EksportujPDF(t.dir.file(QStringLiteral("brak/raport.pdf"))));
    // One recorded call in all also shows that the successful export above put up no message.
    ASSERT_EQ(t.ui->calls().size(), 1);
    EXPECT_EQ(t.ui->calls()[0].text,
              QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest "
                             "używany przez inną aplikację"));
    EXPECT_EQ(t.ui->calls()[0].caption, QStringLiteral("Błąd zapisu pliku"));
}

TEST(GridPrint, ThePreviewOffersTheCommandsOfItsMode)
{
    Wydruk t(10, 400);
    // QAction::isVisible tells the action's own setting, so the dialog need not be on screen.
    // Separators and actions without text are left out.
    auto visible = [](QPrintPreviewDialog *d) {
        QStringList out;
        for (QAction *a : d->findChild<QToolBar *>()->actions())
            if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty())
                out << a->text();
        return out;
    };
    // The test owns the dialog it gets. Its commands are listed before TrybPodgladu changes, and
    // mode 1 is checked on a second dialog built after the change.
    std::unique_ptr<QPrintPreviewDialog> d0(t.w.UtworzPodglad());
    ASSERT_TRUE(d0);
    const QStringList m0 = visible(d0.get());
    EXPECT_TRUE(m0.contains(QStringLiteral("Drukuj")));
    EXPECT_TRUE(m0.contains(QStringLiteral("Następna strona")));
    EXPECT_FALSE(m0.contains(QStringLiteral("Ustawienia strony")));
    t.w.TrybPodgladu = 1;
    std::unique_ptr<QPrintPreviewDialog> d1(t.w.UtworzPodglad());
    const QStringList m1 = visible(d1.get());
    EXPECT_TRUE(m1.contains(QStringLiteral("Ustawienia strony")));
    EXPECT_TRUE(m1.contains(QStringLiteral("Poziomo")));
    EXPECT_GT(m1.size(), m0.size());
}
