// The PDF writers of report tables, on a recording device (positions in drawing units) and as
// real files read back; their CSV writer byte for byte.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/ui/output/DrukPDFKontrolka.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// A program folder with the logos and the global state holding the default options.
struct Otoczenie
{
    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // scripted UI and the global state and is still there while they are torn down.
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Toglowny g;
    Otoczenie()
    {
        // The options start from their defaults, so a test that needs landscape or no title page
        // changes just those two settings on g afterwards.
        g.UstawOpcjeZaawDomyslne();
        glowny::NazwaWPDF = QStringLiteral("XML"); // as the global state's creation sets it
        // The logos go into the temporary folder before a writer is made; the tests count two
        // images per page top and expect a drawn size of 100 x 18.
        installLogos(dir.path());
    }
};

// Metrics are taken against the device that records the drawing, because a point size becomes a
// different number of units at another resolution; screen metrics would give expected positions
// that do not match.
QFontMetrics metryka(QPaintDevice *dev, int size, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(size);
    f.setBold(bold);
    return QFontMetrics(f, dev);
}

// The advance width is what right-aligned and centred positions are computed from: a text ends at
// the right margin when it starts at W - szer - ml.
int szer(QPaintDevice *dev, const QString &t, int size, bool bold = false)
{
    return metryka(dev, size, bold).horizontalAdvance(t);
}

// Line height of the font, ascent plus descent. Row heights are built from it: one text line plus
// 2 in a plain table, with no addition in the rich table.
int wys(QPaintDevice *dev, int size, bool bold = false)
{
    return metryka(dev, size, bold).height();
}

// The fixture table: headings and four rows of three columns.
const QStringList kTabela[] = {
        {"Pojazd", "Dystans [km]", "Czas|jazdy"},    {"WX 1234A", "12.5", "1:05"},
        {"Ciężarówka Żuraw", "1024.75", "12:40"},    {"KR 77", "3", "0:10"},
        {"PO 5\r\nlinia druga dłuższa", "", "2:00"},
};

// Opens the writer on a recording instead of a file. The surface goes to the writer, but the
// device behind it is shared, so a test can still read the recording after ZapiszIZamknij. EXPECT
// is used because ASSERT would need a function returning void.
template<class Writer>
std::shared_ptr<RecordingPaintDevice> naNagraniu(Writer &pdf)
{
    auto rec = std::make_shared<RecordingPaintDevice>();
    EXPECT_TRUE(pdf.OtworzNaPowierzchni(std::make_unique<RecordingSurface>(rec)));
    return rec;
}

// Fills the writer's table fields without drawing. OstatniWiersz is the index of the last row, so
// 5 rows give 4. The callback captures size by value and stays valid after this function returns,
// which matters because the writers call it later, during page setup or printing.
template<class Writer>
void tabela(Writer &pdf, int rows = 5, int cols = 3, int size = 8)
{
    pdf.LiczbaKolumn = cols;
    pdf.OstatniWiersz = rows - 1;
    pdf.Komorka = [size](int c, int r, TKomorkaDruku &k) {
        // Rows beyond the fixture repeat it modulo 5, so row 7 takes the texts of row 2.
        const QStringList &row = kTabela[r % 5];
        // Repeated rows carry their number: row 5 column 0 is "Pojazd5", not "Pojazd". A search
        // for the bare heading therefore finds the real heading row alone, and cells that are
        // empty in row 4 are not empty in row 9.
        k.Tekst = r == 0 || r < 5 ? row.value(c % 3) : row.value(c % 3) + QString::number(r);
        k.Rozmiar = size;
        if (r == 0)
            k.Tlo = kolorRGB(200, 220, 255);
    };
}

// The rectangles of one page that stand at a given top (cells of one row), in x order.
std::vector<DrawOp> rzad(const RecordingPaintDevice &rec, int page, double top)
{
    // The exact comparison of doubles works because the positions are whole numbers. Callers pass
    // the row's top plus 1, since a cell's rectangle is drawn one unit right of and below its
    // nominal corner.
    std::vector<DrawOp> out;
    for (const DrawOp &op : rec.of(DrawOp::Rect, page))
        if (op.rect.y() == top)
            out.push_back(op);
    // Sorting by x makes index 0 the leftmost column whatever order the cells were drawn in.
    std::sort(out.begin(), out.end(), [](auto &a, auto &b) { return a.rect.x() < b.rect.x(); });
    return out;
}

} // namespace

// --- page top, title page and page header --------------------------------------------------------

TEST(PdfWriter, TitlePageLaysOutLogosGeneratorDateTitlesAndLetterheadThenStartsTheTablePage)
{
    // Works on two pages of one recording: page 0 is the title page, page 1 the first page of the
    // table. Page size comes first, because the margins and the positions checked here derive from
    // it.
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    ASSERT_EQ(pdf.W(), 793);
    ASSERT_EQ(pdf.H(), 1123);
    // Margins are percentages of the page with integer division: 4 % of 1123 is 44 and 10 % of 793
    // is 79.
    const int mt = 4 * 1123 / 100, ml = 10 * 793 / 100;
    EXPECT_EQ(pdf.MarginesGorny(), mt);
    EXPECT_EQ(pdf.MarginesLewy(), ml);
    pdf.StronaTytulowa({QStringLiteral("Raport przejazdów"),
                        QStringLiteral("Okres: 2024-05-01 - 2024-05-31")});
    QPaintDevice *dev = rec.get();

    // both logos at half size at the top margin, the right one ml from the right edge
    const auto loga = rec->of(DrawOp::Image, 0);
    // The count is asserted, not just expected, because the next lines index the vector.
    ASSERT_EQ(loga.size(), 2u);
    EXPECT_EQ(loga[0].rect, QRectF(ml, mt, 100, 18));
    // The right logo starts at 793 - 100 - 79 = 614, so its right edge lies on the right margin at
    // 714.
    EXPECT_EQ(loga[1].rect, QRectF(793 - 100 - ml, mt, 100, 18));

    const DrawOp *gen = rec->findText(QStringLiteral("Wygenerowany przez:   XML"), 0);
    ASSERT_TRUE(gen);
    EXPECT_EQ(gen->baseline.x(), ml);
    EXPECT_EQ(gen->top, mt + 50);
    EXPECT_EQ(gen->font.pointSize(), 12);
    EXPECT_FALSE(gen->font.bold());
    // The date helper returns Windows-1250 bytes, which must be decoded before they can be
    // compared with the recorded Unicode text.
    const QString data = fromCp1250(Robocze::DataTekst(today()));
    const DrawOp *d = rec->findText(data, 0);
    ASSERT_TRUE(d);
    // The date is right-aligned: its start is found by subtracting its own width at size 12 and
    // the margin from the page width.
    EXPECT_EQ(d->baseline.x(), 793 - szer(dev, data, 12) - ml);
    EXPECT_EQ(d->top, mt + 50);

    // Measured bold, because the titles are printed bold and their line height is the step between
    // them.
    const int h12 = wys(dev, 12, true);
    const DrawOp *t1 = rec->findText(QStringLiteral("Raport przejazdów"), 0);
    const DrawOp *t2 = rec->findText(QStringLiteral("Okres: 2024-05-01 - 2024-05-31"), 0);
    ASSERT_TRUE(t1 && t2);
    EXPECT_TRUE(t1->font.bold());
    EXPECT_EQ(t1->top, mt + 70);
    // Titles stack by one line height: the first at 44 + 70 = 114, the second at 114 + h12.
    EXPECT_EQ(t2->top, mt + 70 + h12);
    const auto linie = rec->of(DrawOp::Line, 0);
    ASSERT_EQ(linie.size(), 1u);
    // With two titles the rule falls at 44 + 68 + 2 * h12 + 2, which is 114 + 2 * h12, right where
    // a third title would begin. It runs from margin to margin.
    EXPECT_EQ(linie[0].line, QLineF(ml, mt + 68 + 2 * h12 + 2, 793 - ml, mt + 68 + 2 * h12 + 2));

    // the letterhead: rows r1..r3 12 apart ending at the bottom margin, texts 10 below each row,
    // the e-mail and web line in the pattern of the others (r3 + 10)
    const TDaneDostawcy dane;
    // With H = 1123 the rows are r3 = 1079, r2 = 1067 and r1 = 1055, so their texts start at 1089,
    // 1077 and 1065.
    const int r3 = 1123 - mt, r2 = r3 - 12, r1 = r3 - 24;
    // A missing text gives -1, which no expected position equals, so the check fails with a
    // readable value instead of dereferencing null.
    auto top = [&](const QString &t) {
        const DrawOp *op = rec->findText(t, 0);
        return op ? op->top : -1.0;
    };
    auto x = [&](const QString &t) {
        const DrawOp *op = rec->findText(t, 0);
        return op ? op->baseline.x() : -1.0;
    };
    EXPECT_EQ(top(dane.Firma), r1 + 10);
    EXPECT_EQ(x(dane.Firma), ml + 15);
    EXPECT_EQ(top(dane.Ulica), r2 + 10);
    EXPECT_EQ(top(dane.KodMiasto), r3 + 10);
    EXPECT_EQ(top(dane.Telefon), r1 + 10);
    // Right-hand texts end 20 inside the right margin, at 793 - 79 - 20 = 694; the free strip
    // takes the grey squares checked below.
    EXPECT_EQ(x(dane.Telefon), 793 - szer(dev, dane.Telefon, 10) - ml - 20);
    EXPECT_EQ(top(dane.Faks), r2 + 10);
    EXPECT_EQ(top(dane.Email), r3 + 10);
    EXPECT_EQ(x(dane.Email), 793 - szer(dev, dane.Email, 10) - ml - 20);
    EXPECT_EQ(top(dane.Www), r3 + 10);
    // The web address is centred on the page, between the left and the right text of the same row.
    EXPECT_EQ(x(dane.Www), (793 - szer(dev, dane.Www, 10)) / 2);
    const auto kwadraty = rec->of(DrawOp::Rect, 0);
    // Five squares, indexed in drawing order: two outlined ones at the left on rows r1 and r3,
    // then three filled grey ones at the right.
    ASSERT_EQ(kwadraty.size(), 5u);
    EXPECT_EQ(kwadraty[0].rect, QRectF(ml + 1, r1 + 1, 8, 8));
    // An invalid colour in the recording means that the square was drawn without a fill.
    EXPECT_FALSE(kwadraty[0].fill.isValid());
    EXPECT_EQ(kwadraty[1].rect, QRectF(ml + 1, r3 + 1, 8, 8));
    for (int i = 2; i < 5; ++i) {
        // The right squares start at 793 - 79 - 10 + 1 = 705, one unit inside their nominal corner
        // like the table cells.
        EXPECT_EQ(kwadraty[i].rect.x(), 793 - ml - 10 + 1);
        EXPECT_EQ(kwadraty[i].fill, QColor(120, 120, 120));
    }

    // the table starts on the next page with its page top; the title page carries no number
    int y = -1;
    // The table is set up only now because TODrukPDF does not need it for the page size;
    // TODrukPDF_NW measures the table during page setup and needs it earlier.
    tabela(pdf);
    // A y of -1 means that there is nothing above to continue from, so the table begins with a
    // page top and sets y itself.
    pdf.DrukujTabele(y, false);
    ASSERT_TRUE(pdf.ZapiszIZamknij());
    ASSERT_EQ(rec->pages.size(), 2u);
    // Shows that page 0 was really recorded, so the missing number in the next check is not due to
    // an empty page.
    EXPECT_TRUE(rec->of(DrawOp::Text, 0).size() > 0);
    EXPECT_FALSE(rec->findText(QStringLiteral("-1-"), 0));
    const DrawOp *nr = rec->findText(QStringLiteral("-1-"), 1);
    ASSERT_TRUE(nr);
    // The page number sits just below the bottom margin line: 1123 - 44 + 5 = 1084.
    EXPECT_EQ(nr->top, 1123 - mt + 5);
    EXPECT_EQ(nr->baseline.x(), (793 - szer(dev, QStringLiteral("-1-"), 6)) / 2);
    // The web address is printed in square brackets in the footer, which tells it apart from the
    // same address in the letterhead.
    const QString adres = u'[' + dane.Www + u']';
    const DrawOp *a = rec->findText(adres, 1);
    ASSERT_TRUE(a);
    // At 1074 the address stands ten units above the number, so it is the address that limits how
    // far down a table row may reach.
    EXPECT_EQ(a->top, 1123 - mt - 5);
    EXPECT_EQ(a->baseline.x(),
              793 - szer(dev, QStringLiteral("-1-"), 6) - szer(dev, adres, 6) - ml - 5);
    // the page top of the table page: logos and the rule 20 below the top margin
    EXPECT_EQ(rec->of(DrawOp::Image, 1).size(), 2u);
    const auto regula = rec->of(DrawOp::Line, 1);
    ASSERT_EQ(regula.size(), 1u);
    // The rule of the page top is at 44 + 20 = 64, well above the first row at 104.
    EXPECT_EQ(regula[0].line, QLineF(ml, mt + 20, 793 - ml, mt + 20));
    // the first row stands 60 below the top margin
    EXPECT_FALSE(rzad(*rec, 1, mt + 60 + 1).empty());
}

TEST(PdfWriter, PageHeaderPutsTheDateAndTitlesAtTheTopAndTheTableBelowItNumberedFromOne)
{
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    // The same 4 % and 10 % margins as in the title page test, written as numbers: 44 and 79.
    const int mt = 44, ml = 79;
    // The returned y is where the following table continues; it must be handed to DrukujTabele,
    // otherwise the table would not know how much of the page the header has taken.
    int y = pdf.NaglowekStrony(
            {QStringLiteral("Raport SMS"), QStringLiteral("Telefon: 600100200")});
    QPaintDevice *dev = rec.get();
    const int h12 = wys(dev, 12, true);
    // Both titles count: 44 + 68 + 2 * h12. This is 2 above the end of the title stack, which
    // begins at 44 + 70.
    EXPECT_EQ(y, mt + 68 + 2 * h12);
    const QString data = fromCp1250(Robocze::DataTekst(today()));
    const DrawOp *d = rec->findText(data);
    ASSERT_TRUE(d);
    // In the header the date stands 38 below the top margin, not 50 as on the title page.
    EXPECT_EQ(d->top, mt + 38);
    EXPECT_EQ(d->baseline.x(), 793 - szer(dev, data, 12) - ml);
    EXPECT_EQ(rec->findText(QStringLiteral("Raport SMS"))->top, mt + 70);
    EXPECT_FALSE(rec->findText(QStringLiteral("Wygenerowany przez:   XML")));

    tabela(pdf);
    // DrukujTabele takes y by reference and moves it to the end of the table, so the starting
    // value has to be kept for the check below.
    const int start = y;
    pdf.DrukujTabele(y, true);
    pdf.ZapiszIZamknij();
    ASSERT_EQ(rec->pages.size(), 1u);
    // no page top below a header: the table starts 20 below it
    EXPECT_FALSE(rzad(*rec, 0, start + 20 + 1).empty());
    EXPECT_EQ(rec->of(DrawOp::Image, 0).size(), 2u) << "the header's logos only";
    EXPECT_TRUE(rec->findText(QStringLiteral("-1-"), 0)) << "numbered from 1 below the header";
}

// --- the table -----------------------------------------------------------------------------------

TEST(PdfWriter, ColumnWidthsComeFromTheLongestLinePlusTenAndRowHeightsFromTheTallestText)
{
    // Follows column widths and row heights from the cell texts to the drawn rectangles. The
    // widths are a maximum over a column, the heights a maximum over a row, so one larger cell
    // changes both its column and its row.
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    tabela(pdf);
    // Replaces the callback set by tabela but keeps its five rows and three columns. No modulo is
    // needed, as r stays within 0 to 4.
    pdf.Komorka = [](int c, int r, TKomorkaDruku &k) {
        k.Tekst = kTabela[r].value(c);
        k.Rozmiar = r == 2 && c == 1 ? 10 : 8; // one larger cell makes its row taller
        if (r == 0)
            k.Tlo = kolorRGB(200, 220, 255);
    };
    int y = -1;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    QPaintDevice *dev = rec.get();
    const int mt = 44, ml = 79;

    // column 0: the longest line of "PO 5\r\nlinia druga dłuższa" is its second line
    const int w0
            = std::max({szer(dev, "Pojazd", 8), szer(dev, "WX 1234A", 8),
                        szer(dev, QStringLiteral("Ciężarówka Żuraw"), 8), szer(dev, "KR 77", 8),
                        szer(dev, QStringLiteral("linia druga dłuższa"), 8)})
              + 10;
    // The winner depends on the font: the heading is longer but measured at size 8, "1024.75" is
    // shorter but measured at size 10. Each text must be measured at its own cell's size.
    const int w1 = std::max({szer(dev, "Dystans [km]", 8), szer(dev, "1024.75", 10)}) + 10;
    // the '|' counts when measuring
    const int w2 = std::max({szer(dev, "Czas|jazdy", 8), szer(dev, "12:40", 8)}) + 10;
    // A row is one line of its tallest text plus 2. Row 2 uses h10 because of its single size 10
    // cell, though its other two cells are size 8.
    const int h8 = wys(dev, 8) + 2, h10 = wys(dev, 10) + 2;

    // Tops are running sums of the heights before them: row 3 is the first to include h10. Row 4
    // has an empty middle cell but keeps h8 because its neighbours hold text.
    const std::vector<int> tops = {mt + 60, mt + 60 + h8, mt + 60 + 2 * h8, mt + 60 + 2 * h8 + h10,
                                   mt + 60 + 3 * h8 + h10};
    for (size_t r = 0; r < tops.size(); ++r) {
        const auto cells = rzad(*rec, 0, tops[r] + 1);
        ASSERT_EQ(cells.size(), 3u) << "row " << r;
        // The rectangle is shifted by one unit but keeps the full width and height, so
        // neighbouring cells abut: the next one starts exactly w0 further right.
        EXPECT_EQ(cells[0].rect, QRectF(ml + 1, tops[r] + 1, w0, r == 2 ? h10 : h8));
        EXPECT_EQ(cells[1].rect.x(), ml + w0 + 1);
        EXPECT_EQ(cells[1].rect.width(), w1);
        EXPECT_EQ(cells[2].rect.x(), ml + w0 + w1 + 1);
        EXPECT_EQ(cells[2].rect.width(), w2);
        EXPECT_EQ(cells[0].pen, QColor(Qt::black));
    }
    EXPECT_EQ(rzad(*rec, 0, tops[0] + 1)[0].fill, QColor(200, 220, 255));
    EXPECT_EQ(rzad(*rec, 0, tops[1] + 1)[0].fill, QColor(Qt::white));
    // texts 2 right of the cell's left edge, at the row's top; '|' measured but not drawn
    const DrawOp *t = rec->findText(QStringLiteral("Czasjazdy"));
    ASSERT_TRUE(t);
    // Text starts 2 right of the nominal left edge, which is 1 right of the drawn rectangle, since
    // that is itself shifted by 1.
    EXPECT_EQ(t->baseline.x(), ml + w0 + w1 + 2);
    EXPECT_EQ(t->top, mt + 60);
    EXPECT_FALSE(rec->findText(QStringLiteral("Czas|jazdy")));
    EXPECT_TRUE(rec->findText(QStringLiteral("PO 5 linia druga dłuższa")))
            << "a text's line breaks print as blanks on its one line";
}

TEST(PdfWriter, ARowOfEmptyCellsIsTwoHighAndEightBecomesNine)
{
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    // find a size whose text height is 8 on this device, if the font has one
    int size8 = 0;
    // Line height depends on the installed font, so the size is searched for. If no size from 1 to
    // 8 gives a height of 8, size8 stays 0 and the last check is skipped.
    for (int s = 1; s <= 8 && !size8; ++s)
        if (wys(rec.get(), s) == 8)
            size8 = s;
    pdf.LiczbaKolumn = 2;
    pdf.OstatniWiersz = 2;
    pdf.Komorka = [size8](int c, int r, TKomorkaDruku &k) {
        // Both cells of row 1 are empty. One text in it would give the row a full line's height.
        k.Tekst = r == 1 ? QString() : QStringLiteral("x%1").arg(c);
        if (r == 2 && size8)
            k.Rozmiar = size8;
    };
    int y = -1;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    // No size is set for row 0, yet it is as high as a size 8 row, so 8 is the size a cell has
    // when the callback leaves it alone.
    const int top0 = 44 + 60, h8 = wys(rec.get(), 8) + 2;
    ASSERT_EQ(rzad(*rec, 0, top0 + 1).size(), 2u);
    const auto empty = rzad(*rec, 0, top0 + h8 + 1);
    ASSERT_EQ(empty.size(), 2u);
    // No text contributes a height of 0, and the usual addition of 2 is what remains.
    EXPECT_EQ(empty[0].rect.height(), 2);
    const auto third = rzad(*rec, 0, top0 + h8 + 2 + 1);
    ASSERT_EQ(third.size(), 2u);
    if (size8) {
        // A line height of 8 is raised to 9 before the addition, so the row is 11 high and not 10.
        EXPECT_EQ(third[0].rect.height(), 9 + 2);
    }
}

TEST(PdfWriter, ASecondColumnGroupContinuesOnThePageOnlyWhenTheWholeTableFitsTheSpaceUsed)
{
    Otoczenie o;
    // Twelve columns of a long text need two groups on A4.
    auto wide = [](int c, int r, TKomorkaDruku &k) {
        // Twelve such columns are wider than the 793 - 2 * 79 = 635 units between the margins, so
        // the columns are divided into groups printed one after the other.
        k.Tekst = r == 0 ? QStringLiteral("Kolumna %1").arg(c)
                         : QStringLiteral("wartość długa %1-%2").arg(c).arg(r);
    };
    QPaintDevice *dev = nullptr;
    {
        // 3 rows: the table (3 rows) is less high than the page top and the first group (60 + 3
        // rows), so the second group follows on the same page without a page top
        TODrukPDF pdf;
        auto rec = naNagraniu(pdf);
        dev = rec.get();
        pdf.UstawStronePionowa(100);
        pdf.LiczbaKolumn = 12;
        pdf.OstatniWiersz = 2;
        pdf.Komorka = wide;
        int y = -1;
        pdf.DrukujTabele(y, false);
        pdf.ZapiszIZamknij();
        ASSERT_EQ(rec->pages.size(), 1u);
        const int h = wys(dev, 8) + 2;
        // The page top and first group end at 44 + 60 + 3 * h; the second group starts 20 below
        // that.
        const int secondTop = 44 + 60 + 3 * h + 20;
        const auto cells = rzad(*rec, 0, secondTop + 1);
        ASSERT_FALSE(cells.empty()) << "the second group's heading 20 below the first group";
        // A continued group goes back to the left margin instead of carrying on to the right of
        // the first.
        EXPECT_EQ(cells[0].rect.x(), 79 + 1);
        EXPECT_TRUE(rec->findText(QStringLiteral("Kolumna 11"), 0));
        EXPECT_EQ(rec->of(DrawOp::Line, 0).size(), 1u) << "one page top only";
        // After the last group y is the bottom of its last row. The value also proves that there
        // were exactly two groups, as a third would have moved it further.
        EXPECT_EQ(y, secondTop + 3 * h);
    }
    {
        // a first group that broke across pages leaves less room used on its last page than the
        // table's height: the second group starts a page of its own, with its page top
        TODrukPDF pdf;
        auto rec = naNagraniu(pdf);
        pdf.UstawStronePionowa(100);
        pdf.LiczbaKolumn = 12;
        // 101 rows with the heading do not fit one page, so the first group runs over a page break
        // before the second begins.
        pdf.OstatniWiersz = 100;
        pdf.Komorka = wide;
        int y = -1;
        pdf.DrukujTabele(y, false);
        pdf.ZapiszIZamknij();
        // the second group's first column and the page it starts on
        int c2 = 1;
        // Headings of the first group all stand on page 0, so the first one not found there opens
        // the second group. This relies on findText matching whole texts: otherwise "Kolumna 1"
        // would also match "Kolumna 11".
        while (c2 < 12 && rec->findText(QStringLiteral("Kolumna %1").arg(c2), 0))
            ++c2;
        ASSERT_LT(c2, 12);
        const QString heading = QStringLiteral("Kolumna %1").arg(c2);
        int first = -1;
        for (size_t p = 0; p < rec->pages.size() && first < 0; ++p)
            if (rec->findText(heading, int(p)))
                first = int(p);
        // The first group fills at least pages 0 and 1, so the second cannot start before page 2.
        ASSERT_GE(first, 2);
        // The last row of the first group lies on the page directly before, so no blank page comes
        // between the groups.
        EXPECT_TRUE(rec->findText(QStringLiteral("wartość długa 0-100"), first - 1));
        const DrawOp *h = rec->findText(heading, first);
        EXPECT_EQ(h->top, 44 + 60) << "below the new page's top";
        EXPECT_EQ(rec->of(DrawOp::Line, first).size(), 1u);
        // Page numbers run on across column groups: the second group does not restart at 1, unlike
        // the groups of the rich table, which number their own pages.
        for (size_t p = 0; p < rec->pages.size(); ++p)
            EXPECT_TRUE(rec->findText(QStringLiteral("-%1-").arg(p + 1), int(p))) << p;
    }
}

// On every page of the recording that carries a footer: the cells (rectangles wider than the
// letterhead's squares) end above the footer's highest text, and the page is used down to the
// footer (the next row would not have fitted). Returns the number of cells drawn.
size_t sprawdzStopki(const RecordingPaintDevice &rec, int h, bool ostatniaPelna = false)
{
    // Without the brackets the search would also catch the letterhead's web line on a title page
    // and take it for a footer.
    const QString adres = u'[' + TDaneDostawcy().Www + u']';
    size_t komorek = 0;
    for (int p = 0; p < int(rec.pages.size()); ++p) {
        // The huge start value doubles as a mark for a page without a footer, such as a title
        // page.
        double stopka = 1e9;
        for (const DrawOp &op : rec.of(DrawOp::Text, p))
            if ((op.text.startsWith(u'-') && op.text.endsWith(u'-')) || op.text == adres)
                stopka = std::min(stopka, op.top);
        double dol = 0;
        // Letterhead squares are 8 wide and are left out; bars in rich cells are wider and are
        // counted with the cells.
        for (const DrawOp &op : rec.of(DrawOp::Rect, p))
            if (op.rect.width() > 8) {
                ++komorek;
                dol = std::max(dol, op.rect.bottom());
            }
        // Such pages are skipped for the position checks only; their cells have already been added
        // to the count.
        if (stopka == 1e9 || dol == 0)
            continue;
        EXPECT_LT(dol, stopka) << "page " << p;
        // The last page may end anywhere, so it is checked for being full only when the caller
        // says that it should be.
        if (p + 1 < int(rec.pages.size()) || ostatniaPelna) {
            // Taking a row height of 15 and a footer top of 1074 as an example, the lowest cell
            // must end at 1058 or lower down, but above 1074. A break one row too early leaves dol
            // at least a row higher and fails here. The extra 1 is tolerance.
            EXPECT_GE(dol + h + 1, stopka) << "page " << p << " ends early";
        }
    }
    return komorek;
}

TEST(PdfWriter, TablesBreakBeforeARowWouldReachTheFooterAndNumberThePages)
{
    Otoczenie o;
    // With the title page: the table pages are 1, 2, ...
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    // The title page is page 0 of the recording and carries no number, which is why the page index
    // and the printed number agree in the loop below.
    pdf.StronaTytulowa({QStringLiteral("Raport")});
    tabela(pdf, 150, 3);
    int y = -1;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    const int mt = 44;
    const int h = wys(rec.get(), 8) + 2;
    ASSERT_GE(rec->pages.size(), 4u);
    for (size_t p = 1; p < rec->pages.size(); ++p)
        EXPECT_TRUE(rec->findText(QStringLiteral("-%1-").arg(p), int(p))) << p;
    // every row of every page above the footer (its web address is its highest text), none lost
    EXPECT_EQ(sprawdzStopki(*rec, h), 150u * 3);
    const DrawOp *adres = rec->findText(u'[' + TDaneDostawcy().Www + u']', 1);
    ASSERT_TRUE(adres);
    EXPECT_EQ(adres->top, 1123 - mt - 5);
    // page 2 starts 60 below the top
    double highest = 1e9;
    // Taking 1 off each y undoes the shift of the drawn rectangle and gives the row's nominal top.
    for (const DrawOp &op : rec->of(DrawOp::Rect, 2))
        highest = std::min(highest, op.rect.y() - 1);
    EXPECT_EQ(highest, mt + 60);
    // the heading row is printed once per group, not after a page break
    EXPECT_FALSE(rec->findText(QStringLiteral("Pojazd"), 2));

    // Below a header with the numbered flag: that page is 1
    TODrukPDF pdf2;
    auto rec2 = naNagraniu(pdf2);
    pdf2.UstawStronePionowa(100);
    int y2 = pdf2.NaglowekStrony({QStringLiteral("Raport")});
    tabela(pdf2, 150, 3);
    // With the flag true the page holding the header gets number 1, so here the printed number is
    // the page index plus 1.
    pdf2.DrukujTabele(y2, true);
    pdf2.ZapiszIZamknij();
    ASSERT_GE(rec2->pages.size(), 2u);
    for (size_t p = 0; p < rec2->pages.size(); ++p)
        EXPECT_TRUE(rec2->findText(QStringLiteral("-%1-").arg(p + 1), int(p))) << p;
    EXPECT_EQ(sprawdzStopki(*rec2, h), 150u * 3);

    // The wrapped table and the operation report's writer, whose footer is the number alone
    TODrukPDF pdf3;
    auto rec3 = naNagraniu(pdf3);
    pdf3.UstawStronePozioma(100);
    int y3 = -1;
    tabela(pdf3, 200, 3);
    pdf3.DrukujTabeleZawijana(y3, false, 400);
    pdf3.ZapiszIZamknij();
    ASSERT_GE(rec3->pages.size(), 3u);
    // Rows of the wrapped table differ in height. The row that no longer fitted may have been two
    // lines high, so that much space may remain above the footer.
    EXPECT_EQ(sprawdzStopki(*rec3, 2 * wys(rec3.get(), 8) + 2), 200u * 3);
    TODrukPDF_NW nw;
    auto rec4 = naNagraniu(nw);
    nw.UstawStronePionowa(100);
    int y4 = -1;
    tabela(nw, 150, 3);
    nw.DrukujTabele(y4, false);
    nw.ZapiszIZamknij();
    ASSERT_GE(rec4->pages.size(), 3u);
    // This footer has no address line, so the number itself, which is lower on the page, is the
    // limit that the rows must keep to and fill up to.
    EXPECT_EQ(sprawdzStopki(*rec4, h), 150u * 3);
}

TEST(PdfWriter, RichTableRowsEndAboveTheFooterOnEveryPage)
{
    Otoczenie o;
    TODrukPDF_NW pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    pdf.LiczbaKolumn = 2;
    pdf.OstatniWiersz = 99;
    // a day page: rows of two text lines, a third of them with a bar
    pdf.KomorkaZaawansowana = [](int c, int r, TRekDrukZaawWysw &k) {
        k.SzerokoscKolumny = 200;
        k.LiczbaTekstow = 2;
        // Text fields are x, y, colour, size and text, with positions relative to the cell. The
        // second text lies 14 lower, which makes it the second line of the row.
        k.Teksty[0] = {-10, 0, kKolorCzarny, 8, QStringLiteral("%1/%2").arg(c).arg(r), 0};
        k.Teksty[1] = {2, 14, kKolorCzarny, 8, QStringLiteral("08:%1").arg(r % 60), 0};
        // Of the rows 0 to 99, 34 are divisible by 3; with two columns that makes 68 bars.
        if (r % 3 == 0) {
            k.LiczbaPaskow = 1;
            // Drawn 48 wide (60 - 10 - 2), the bar is wider than 8 and so is included by
            // sprawdzStopki.
            k.Paski[0] = {kolorRGB(0, 160, 0), 10, 0, 60, 20};
        }
    };
    int y = -1;
    pdf.DrukujTabeleZaawansowana(y);
    pdf.ZapiszIZamknij();
    ASSERT_GE(rec->pages.size(), 3u);
    // The rich table prints group and page. Two columns of 200 fit one group, so the first number
    // stays 1 while the second counts the pages.
    for (size_t p = 0; p < rec->pages.size(); ++p)
        EXPECT_TRUE(rec->findText(QStringLiteral("-1-%1-").arg(p + 1), int(p))) << p;
    // every cell of the hundred rows, and its bars, above the footer
    EXPECT_EQ(sprawdzStopki(*rec, 2 * wys(rec.get(), 8)), 100u * 2 + 34u * 2);
    // The last row was printed, so the table did not stop at the last page break.
    EXPECT_TRUE(rec->findText(QStringLiteral("0/99")));
}

TEST(PdfWriter, MonochromePrintsTheHeadingWhiteOnBlackAndTheRestBlackOnWhite)
{
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    pdf.Monochromatycznie = true;
    pdf.LiczbaKolumn = 2;
    pdf.OstatniWiersz = 2;
    // The callback asks for red and green on purpose: in monochrome mode neither colour may reach
    // the recording.
    pdf.Komorka = [](int c, int r, TKomorkaDruku &k) {
        k.Tekst = QStringLiteral("k%1w%2").arg(c).arg(r);
        k.Tlo = kolorRGB(255, 0, 0);
        k.Kolor = kolorRGB(0, 255, 0);
    };
    int y = -1;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    // The heading's rectangles are at y = 44 + 60 + 1 = 105; that position alone decides which
    // fill is expected.
    for (const DrawOp &op : rec->of(DrawOp::Rect, 0))
        EXPECT_EQ(op.fill, op.rect.y() == 44 + 60 + 1 ? QColor(Qt::black) : QColor(Qt::white));
    EXPECT_EQ(rec->findText(QStringLiteral("k0w0"))->pen, QColor(Qt::white));
    EXPECT_EQ(rec->findText(QStringLiteral("k1w2"))->pen, QColor(Qt::black));
}

TEST(PdfWriter, AColumnWiderThanThePageStandsAloneInItsGroupAndZeroColumnsPrintTopAndFooter)
{
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    pdf.LiczbaKolumn = 3;
    pdf.OstatniWiersz = 1;
    // 19 characters repeated 12 times, 228 in all, far wider than the 635 units between the
    // margins.
    const QString dlugi = QString(QStringLiteral("bardzo długi tekst ")).repeated(12);
    pdf.Komorka = [&](int c, int, TKomorkaDruku &k) {
        k.Tekst = c == 1 ? dlugi : QStringLiteral("krótki %1").arg(c);
    };
    int y = -1;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    // three groups: the short column, the long one alone (running past the margin), the last
    ASSERT_EQ(rec->pages.size(), 1u);
    std::vector<DrawOp> rects = rec->of(DrawOp::Rect, 0);
    // Three groups of one column and two rows give six rectangles, drawn group by group: indices 0
    // and 1 are the first column, 2 and 3 the long one, 4 and 5 the last.
    ASSERT_EQ(rects.size(), 6u);
    // The long column keeps its measured width and is neither cut nor wrapped; a group takes at
    // least one column even if that column does not fit.
    EXPECT_GT(rects[2].rect.width(), 793 - 2 * 79);
    EXPECT_EQ(rects[2].rect.x(), 79 + 1);
    EXPECT_GT(rects[4].rect.y(), rects[2].rect.y());

    TODrukPDF zero;
    auto rz = naNagraniu(zero);
    zero.UstawStronePionowa(100);
    // No cell callback is set here: without columns there is no cell to ask for, and the row count
    // has no effect.
    zero.LiczbaKolumn = 0;
    zero.OstatniWiersz = 5;
    int yz = -1;
    zero.DrukujTabele(yz, false);
    zero.ZapiszIZamknij();
    EXPECT_EQ(rz->of(DrawOp::Rect).size(), 0u);
    EXPECT_EQ(rz->of(DrawOp::Image).size(), 2u);
    EXPECT_EQ(rz->of(DrawOp::Line).size(), 1u);
    EXPECT_TRUE(rz->findText(QStringLiteral("-1-")));
}

TEST(PdfWriter, TheWrappedTableBreaksAtBlanksWithinTheWidthAndKeepsLongWordsWhole)
{
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    QPaintDevice *dev = rec.get();
    // The blanks at both ends must not show up in the printed lines or widen them.
    const QString tekst = QStringLiteral("  Ala ma kota a kot ma Alę  ");
    const QString slowo = QStringLiteral("Konstantynopolitańczykowianeczka");
    // The limit is exactly the width of the first expected line, so this also checks that a line
    // as wide as the maximum still fits.
    const int maks = szer(dev, QStringLiteral("Ala ma kota"), 8);
    pdf.LiczbaKolumn = 3;
    pdf.OstatniWiersz = 1;
    pdf.Komorka = [&](int c, int r, TKomorkaDruku &k) {
        if (r == 0)
            k.Tekst = QStringLiteral("A|B");
        else
            k.Tekst = c == 0 ? tekst : c == 1 ? slowo : QString();
    };
    int y = -1;
    pdf.DrukujTabeleZawijana(y, false, maks);
    pdf.ZapiszIZamknij();
    const int h = wys(dev, 8);
    const int top = 44 + 60;
    // the heading keeps its '|'; the wrapped row is as high as its three lines
    EXPECT_TRUE(rec->findText(QStringLiteral("A|B")));
    const auto row1 = rzad(*rec, 0, top + h + 2 + 1);
    ASSERT_EQ(row1.size(), 3u);
    EXPECT_EQ(row1[0].rect.width(), maks + 10);
    // "Ala ma kota", "a kot ma" and "Alę" make three lines; the addition of 2 comes once per row,
    // not once per line.
    EXPECT_EQ(row1[0].rect.height(), 3 * h + 2);
    EXPECT_EQ(row1[1].rect.width(), maks + 10) << "a long word's column is cut to the maximum";
    // The third column has no text below its heading, so its width comes from the heading,
    // measured with the '|' that this table also prints.
    EXPECT_EQ(row1[2].rect.width(), szer(dev, "A|B", 8) + 10);
    const QStringList texts = rec->texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Ala ma kota")));
    EXPECT_TRUE(texts.contains(QStringLiteral("a kot ma")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Alę")));
    EXPECT_TRUE(texts.contains(slowo)) << "a single word stays whole";
    const DrawOp *l2 = rec->findText(QStringLiteral("a kot ma"));
    // The heading takes h + 2, and the second line of the wrapped cell follows one line height
    // below the first.
    EXPECT_EQ(l2->top, top + h + 2 + h);
    EXPECT_EQ(l2->baseline.x(), 79 + 2);
}

// --- the rich table ------------------------------------------------------------------------------

TEST(PdfWriter, RichCellsTakeTheirEmptyHeightBarsStandOnTheBottomAndGroupsStartPages)
{
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePozioma(100);
    ASSERT_EQ(pdf.W(), 1123);
    pdf.LiczbaKolumn = 3;
    pdf.OstatniWiersz = 1;
    pdf.KomorkaZaawansowana = [](int c, int r, TRekDrukZaawWysw &k) {
        k.WysokoscPusta = r == 0 ? 30 : 10;
        // 200 + 200 + 800 is 1200, more than the whole page width of 1123, while the first two
        // columns need 400 and stay together.
        k.SzerokoscKolumny = c == 2 ? 800 : 200; // the third column needs a group of its own
        k.Tlo = kolorRGB(250, 250, 210);
        if (r == 1 && c == 0) {
            k.LiczbaTekstow = 2;
            k.Teksty[0] = {-10, 0, kKolorCzarny, 8, QStringLiteral("Trasa 1"), 0};
            k.Teksty[1] = {40, 15, kolorRGB(0, 0, 255), 10, QStringLiteral("08:00"), 0};
            k.LiczbaPaskow = 1;
            // The fields behave as left 10, right 60 and height 100, each extent reduced by 2 when
            // drawn: 48 wide and 98 high.
            k.Paski[0] = {kolorRGB(0, 160, 0), 10, 0, 60, 100}; // 98 high: taller than the row
        }
    };
    int y = -1;
    pdf.DrukujTabeleZaawansowana(y);
    pdf.ZapiszIZamknij();
    QPaintDevice *dev = rec.get();
    // In landscape the margins swap with the sides: 4 % of 793 is 31 and 10 % of 1123 is 112.
    const int mt = 4 * 793 / 100, ml = 10 * 1123 / 100;
    ASSERT_EQ(rec->pages.size(), 2u);
    // group 1 (two columns of 200) centred; no page top
    const int x0 = (1123 - 400) / 2;
    EXPECT_EQ(rec->of(DrawOp::Image).size(), 0u);
    // Without a page top the first row stands directly at the top margin, not 60 below it.
    const auto r0 = rzad(*rec, 0, mt + 1);
    ASSERT_EQ(r0.size(), 2u);
    EXPECT_EQ(r0[0].rect, QRectF(x0 + 1, mt + 1, 200, 30)) << "empty texts: the empty height";
    // The two texts' line heights are added up, at size 8 and at size 10. The empty height of 10
    // plays no part in this row because it has texts.
    const int h1 = wys(dev, 8) + wys(dev, 10);
    std::vector<DrawOp> r1;
    for (const DrawOp &op : rec->of(DrawOp::Rect, 0))
        if (op.rect.y() == mt + 30 + 1)
            r1.push_back(op);
    ASSERT_EQ(r1.size(), 2u);
    EXPECT_EQ(r1[0].rect.height(), h1) << "the bar does not change the row's height";
    // the bar: 98 high, standing on the cell's bottom
    const std::vector<DrawOp> rects = rec->of(DrawOp::Rect, 0);
    const DrawOp *bar = nullptr;
    for (const DrawOp &op : rects)
        if (op.fill == QColor(0, 160, 0))
            bar = &op;
    ASSERT_TRUE(bar);
    // The bar's bottom is 1 above the row's end at mt + 30 + h1. Its top is found by going up 98
    // from there, so a bar taller than the row reaches into the row above.
    EXPECT_EQ(bar->rect, QRectF(x0 + 10 + 1, mt + 30 + h1 - 98 - 1, 48, 98));
    const DrawOp *t0 = rec->findText(QStringLiteral("Trasa 1"));
    ASSERT_TRUE(t0);
    // An x of -10 is drawn 2 right of the cell's edge, whereas the 40 of the second text is used
    // as it is.
    EXPECT_EQ(t0->baseline.x(), x0 + 2);
    // Texts are raised by 2 from their given y; the second one shows the same, 15 - 2.
    EXPECT_EQ(t0->top, mt + 30 - 2);
    const DrawOp *t1 = rec->findText(QStringLiteral("08:00"));
    EXPECT_EQ(t1->baseline.x(), x0 + 40);
    EXPECT_EQ(t1->top, mt + 30 + 15 - 2);
    EXPECT_EQ(t1->pen, QColor(0, 0, 255));
    // footers: group 1 page 1 and group 2 page 1, with the web address on the same line
    const DrawOp *f1 = rec->findText(QStringLiteral("-1-1-"), 0);
    const DrawOp *f2 = rec->findText(QStringLiteral("-2-1-"), 1);
    ASSERT_TRUE(f1 && f2);
    // At 793 - 31 + 5 = 767 the number and the address share one line; in the plain table the
    // address is ten units higher.
    EXPECT_EQ(f2->top, 793 - mt + 5);
    EXPECT_EQ(f2->baseline.x(), (1123 - szer(dev, QStringLiteral("-2-1-"), 6)) / 2);
    const QString adres = u'[' + TDaneDostawcy().Www + u']';
    const DrawOp *a = rec->findText(adres, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->top, 793 - mt + 5);
    EXPECT_EQ(a->baseline.x(),
              1123 - szer(dev, QStringLiteral("-2-1-"), 6) - szer(dev, adres, 6) - ml - 5);
    // The second group is centred by its own width: (1123 - 800) / 2 = 161, plus 1 for the shift
    // of the rectangle.
    EXPECT_EQ(rzad(*rec, 1, mt + 1)[0].rect.x(), (1123 - 800) / 2 + 1);
}

TEST(PdfWriter, PicturesAndControlsArePlacedFromTheLeftOrFromTheRightEdgeAtTheirScale)
{
    Otoczenie o;
    TODrukPDF pdf;
    auto rec = naNagraniu(pdf);
    pdf.UstawStronePionowa(100);
    pdf.UstawStronePionowaSzer(500);
    // Setting the width alone derives the height from it, 705 for 500, and later pages get the
    // same size.
    EXPECT_EQ(pdf.RozmiarStrony(), QSize(500, 705));
    EXPECT_EQ(pdf.RozmiarKolejnychStron(), QSize(500, 705));
    // Page sizes are kept in points while positions are in drawing units, so the width must be
    // converted before it is used in an expected position.
    const int W = PdfSurface::units(500);
    // An odd width is chosen so that both scales give a half: 100.5 and 301.5.
    QImage obraz(201, 100, QImage::Format_RGB32);
    obraz.fill(Qt::red);
    pdf.RysujObraz(obraz, 30, 0.5, 200);
    // A negative x is the distance between the picture's right edge and the page's right edge, so
    // the scaled width has to be subtracted as well.
    pdf.RysujObraz(obraz, -30, 1.5, 300);
    pdf.RysujObraz(QImage(), 30, 1, 400); // no picture: nothing
    QLabel kontrolka(QStringLiteral("Wykres oceny jazdy"));
    kontrolka.resize(240, 80);
    RysujKontrolke(pdf, &kontrolka, 100, 0.5, 500);
    pdf.ZapiszIZamknij();
    ASSERT_EQ(rec->pages.size(), 1u);
    EXPECT_EQ(rec->pages[0], QSize(500, 705)) << "the page not yet drawn on takes the new size";
    const auto img = rec->of(DrawOp::Image);
    // The empty picture left no trace: two pictures and the control make three.
    ASSERT_EQ(img.size(), 3u);
    EXPECT_EQ(img[0].rect, QRectF(30, 200, 100, 50)) << "round half to even: 100.5 -> 100";
    // 301.5 rounds to the even 302, where the first picture's 100.5 went down to 100.
    EXPECT_EQ(img[1].rect, QRectF(W - 302 - 30, 300, 302, 150));
    EXPECT_EQ(img[2].rect, QRectF(100, 500, 120, 40));
    // The control is captured at its full 240 x 80 and scaled only on the page, so no detail is
    // lost beforehand.
    EXPECT_EQ(img[2].imageSize, QSize(240, 80));
}

// --- the operation report's writer ---------------------------------------------------------------

TEST(PdfWriterNW, PageSetupShrinksThePageToTheTableTwiceButNeverBelowA4)
{
    Otoczenie o;
    // a table of 60 % of the page width at P = 200 (1587 units): 10 % of free share per side
    auto komorki = [](int widthUnits, QPaintDevice *dev) {
        // one column per 100 units of text, padded to the width
        return [widthUnits, dev](int, int, TKomorkaDruku &k) {
            QString t = QStringLiteral("x");
            // Adds characters while one more still fits, so the column is at most widthUnits wide
            // and falls short by less than one character.
            while (szer(dev, t + u'x', 8) + 10 <= widthUnits)
                t += u'x';
            k.Tekst = t;
        };
    };
    {
        TODrukPDF_NW pdf;
        auto rec = naNagraniu(pdf);
        pdf.LiczbaKolumn = 4;
        pdf.OstatniWiersz = 0;
        // 1587 * 60 / 100 is 952, and a quarter of it is 238 units per column.
        pdf.Komorka = komorki(1587 * 60 / 100 / 4, rec.get());
        // Columns, rows and callback must be set before this call, because this writer measures
        // the table here to choose the page size.
        pdf.UstawStronePionowa(200);
        // Each step cuts to 90 % with integer division: 1190 to 1071 to 963, and 1684 to 1515 to
        // 1363.
        EXPECT_EQ(pdf.RozmiarStrony(),
                  QSize(1190 * 90 / 100 * 90 / 100, 1684 * 90 / 100 * 90 / 100));
        EXPECT_EQ(pdf.RozmiarKolejnychStron(), pdf.RozmiarStrony());
        int y = -1;
        pdf.DrukujTabele(y, false);
        // A page started by hand must take the reduced size too, not the size asked for at first.
        pdf.NowaStrona();
        pdf.ZapiszIZamknij();
        ASSERT_EQ(rec->pages.size(), 2u);
        EXPECT_EQ(rec->pages[0], QSize(963, 1363));
        EXPECT_EQ(rec->pages[1], QSize(963, 1363));
    }
    {
        // a narrow table at P = 100 would shrink below A4: the page stays A4, also in landscape
        TODrukPDF_NW pdf;
        auto rec = naNagraniu(pdf);
        pdf.LiczbaKolumn = 1;
        pdf.OstatniWiersz = 0;
        pdf.Komorka = komorki(100, rec.get());
        pdf.UstawStronePozioma(100);
        EXPECT_EQ(pdf.RozmiarStrony(), QSize(842, 595));
        pdf.ZapiszIZamknij();
    }
    {
        // a table filling the printable width leaves the page as it is
        TODrukPDF_NW pdf;
        auto rec = naNagraniu(pdf);
        pdf.LiczbaKolumn = 4;
        pdf.OstatniWiersz = 0;
        // Margins of 10 % on both sides leave 80 % of the width, which is 1269 units or 317 per
        // column, so there is no free share to remove.
        pdf.Komorka = komorki(1587 * 80 / 100 / 4, rec.get());
        pdf.UstawStronePionowa(200);
        EXPECT_EQ(pdf.RozmiarStrony(), QSize(1190, 1684));
        pdf.ZapiszIZamknij();
    }
}

TEST(PdfWriterNW, WholeTextsAreMeasuredTheTitlePageHasNoLetterheadAndFootersCarryTheNumberOnly)
{
    Otoczenie o;
    TODrukPDF_NW pdf;
    auto rec = naNagraniu(pdf);
    pdf.LiczbaKolumn = 1;
    pdf.OstatniWiersz = 1;
    // A line break and a '|' in one text, so that both replacements are checked together in the
    // measured width.
    const QString tekst = QStringLiteral("krótka\r\nlinia dużo dłuższa|x");
    pdf.Komorka = [&](int, int r, TKomorkaDruku &k) {
        k.Tekst = r == 0 ? QStringLiteral("Nagłówek") : tekst;
    };
    pdf.UstawStronePionowa(100);
    // This comes after page setup, which has already called the cell callback once to measure the
    // table.
    pdf.StronaTytulowa({QStringLiteral("Eksploatacja")});
    int y = -1;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    ASSERT_EQ(rec->pages.size(), 2u);
    EXPECT_FALSE(rec->findText(TDaneDostawcy().Firma)) << "no letterhead";
    // The small squares of the letterhead are gone as well, not just its texts.
    EXPECT_EQ(rec->of(DrawOp::Rect, 0).size(), 0u);
    QString bez = tekst;
    // Builds the text as it is printed: the '|' removed and the line break turned into one blank.
    // The width must come from this string, so here the '|' does not count, unlike in TODrukPDF.
    bez.remove(u'|');
    bez.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const auto cells = rzad(*rec, 1, 44 + 60 + 1);
    ASSERT_EQ(cells.size(), 1u);
    // measured whole as it is drawn, not by its longest line
    EXPECT_EQ(cells[0].rect.width(), szer(rec.get(), bez, 8) + 10);
    EXPECT_TRUE(rec->findText(bez, 1));
    EXPECT_TRUE(rec->findText(QStringLiteral("-1-"), 1));
    EXPECT_FALSE(rec->findText(u'[' + TDaneDostawcy().Www + u']'));
}

TEST(PdfWriterNW, TwoTablesJoinedByASpacingShareThePageAndTheSecondRestartsItsNumbers)
{
    Otoczenie o;
    TODrukPDF_NW pdf;
    auto rec = naNagraniu(pdf);
    // Set up before the page size, which this writer derives from the table.
    tabela(pdf, 5, 3);
    pdf.UstawStronePionowa(100);
    int y = -1;
    pdf.DrukujTabele(y, false);
    // y is now the bottom of the first table; the spacing is added to it and the second table
    // continues from there.
    const int poPierwszej = y;
    TODrukPDF_NW::DodajOdstep(y, 40);
    EXPECT_EQ(y, poPierwszej + 40);
    // the second table: more rows than fit the rest of the page
    pdf.LiczbaKolumn = 2;
    pdf.OstatniWiersz = 120;
    pdf.Komorka = [](int c, int r, TKomorkaDruku &k) {
        k.Tekst = r == 0 ? QStringLiteral("Druga %1").arg(c)
                         : QStringLiteral("d%1/%2").arg(c).arg(r);
    };
    // With y on a used page and the flag false, the table leaves that page's number to the table
    // before it and starts counting on the next page.
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    ASSERT_EQ(rec->pages.size(), 2u);
    const DrawOp *naglowek2 = rec->findText(QStringLiteral("Druga 0"), 0);
    ASSERT_TRUE(naglowek2);
    // The table adds its own 20 to the spacing of 40, so 60 units separate the two.
    EXPECT_EQ(naglowek2->top, poPierwszej + 40 + 20) << "the second table below the first";
    // page 0 carries the first table's number 1 only; the second table numbers its next page 1
    QStringList numery0, numery1;
    // None of the cell texts starts with '-', so this collects the footers alone.
    for (const QString &t : rec->texts(0))
        if (t.startsWith(u'-'))
            numery0 << t;
    for (const QString &t : rec->texts(1))
        if (t.startsWith(u'-'))
            numery1 << t;
    EXPECT_EQ(numery0, QStringList{QStringLiteral("-1-")});
    EXPECT_EQ(numery1, QStringList{QStringLiteral("-1-")});
}

// --- real files ----------------------------------------------------------------------------------

TEST(PdfFiles, EachWriterWritesADocumentQtPdfReadsBackWithItsPagesSizesAndTexts)
{
    Otoczenie o;
    {
        TODrukPDF pdf;
        const QString plik = o.dir.file(QStringLiteral("raport.pdf"));
        ASSERT_TRUE(pdf.OtworzPlik(plik));
        EXPECT_FALSE(QFile::exists(plik)) << "the file appears only when written whole";
        // 150 scales A4 to one and a half times its size; landscape gives 1263 x 892 points after
        // integer division.
        pdf.UstawStronePozioma(150);
        pdf.StronaTytulowa({QStringLiteral("Raport przejazdów"), QStringLiteral("Pojazd: Żuraw")});
        tabela(pdf, 200, 3);
        int y = -1;
        pdf.DrukujTabele(y, false);
        ASSERT_TRUE(pdf.ZapiszIZamknij());
        const PdfContents c = readPdf(plik);
        ASSERT_TRUE(c.loaded);
        ASSERT_GE(c.pageCount, 3);
        // The pages are checked one by one, since later pages are started by the table and not by
        // the page setup.
        for (const QSizeF &s : c.pageSizes)
            EXPECT_EQ(s, QSizeF(842 * 150 / 100, 595 * 150 / 100));
        EXPECT_TRUE(c.pageHas(0, QStringLiteral("Wygenerowany przez:")));
        EXPECT_TRUE(c.pageHas(0, QStringLiteral("Pojazd: Żuraw")));
        EXPECT_TRUE(c.pageHas(0, TDaneDostawcy().Firma));
        EXPECT_TRUE(c.pageHas(1, QStringLiteral("Ciężarówka Żuraw")));
        // The title page takes index 0 without a number, so page index 1 prints -1- and index 2
        // prints -2-.
        EXPECT_TRUE(c.pageHas(1, QStringLiteral("-1-")));
        EXPECT_TRUE(c.pageHas(2, QStringLiteral("-2-")));
    }
    {
        TODrukPDF_NW pdf;
        const QString plik = TODrukPDF_NW::PlikWydruku();
        EXPECT_EQ(plik, o.dir.file(QStringLiteral("wydruk.pdf")));
        ASSERT_TRUE(pdf.OtworzPlik(plik));
        tabela(pdf, 5, 3);
        // Asked for at 200, but the three short columns leave so much free width that the size is
        // reduced to the A4 limit.
        pdf.UstawStronePionowa(200);
        int y = pdf.NaglowekStrony({QStringLiteral("Eksploatacja")});
        pdf.DrukujTabele(y, true);
        TODrukPDF_NW::DodajOdstep(y, 40);
        // Prints the same table again from the y left by the first call; the flag is false because
        // the page already has its number.
        pdf.DrukujTabele(y, false);
        ASSERT_TRUE(pdf.ZapiszIZamknij());
        const PdfContents c = readPdf(plik);
        ASSERT_TRUE(c.loaded);
        ASSERT_EQ(c.pageCount, 1);
        EXPECT_EQ(c.pageSizes[0], QSizeF(595, 842)) << "a narrow table shrinks the page to A4";
        EXPECT_TRUE(c.pageHas(0, QStringLiteral("Eksploatacja")));
        // The heading is printed once per table, so two tables give two. The blank is left out
        // because the glyph text is compared without blanks.
        EXPECT_EQ(c.pageGlyphs[0].count(QStringLiteral("Dystans[km]")), 2);
    }
}

TEST(PdfFiles, AFileThatCannotBeCreatedFailsTheOpeningAndTheExportSaysSo)
{
    Otoczenie o;
    TODrukPDF pdf;
    // The parent folders do not exist, so opening reports the failure before anything is drawn.
    EXPECT_FALSE(pdf.OtworzPlik(o.dir.file(QStringLiteral("brak/folderu/raport.pdf"))));
    // Queues the answer that the next save dialog will give; the export then fails on a folder
    // that is not there.
    o.ui->queueSaveFile(o.dir.file(QStringLiteral("brak/raport.pdf")));
    tabela(pdf);
    EXPECT_EQ(pdf.Eksportuj({QStringLiteral("Raport")}, false), WynikEksportu::Blad);
    ASSERT_EQ(o.ui->messages().size(), 1);
    EXPECT_TRUE(o.ui->messages()[0].startsWith(QStringLiteral("Błąd zapisu pliku.")));
    // After a failure the export must not go on to open the file for the user.
    EXPECT_TRUE(o.ui->callsOf(QStringLiteral("open")).isEmpty());
}

TEST(PdfFiles, TheExportFollowsTheReportsCallingOrderWithTheSettingsAndTheUnattendedPath)
{
    Otoczenie o;
    {
        // a cancelled dialog ends it before anything is made
        TODrukPDF pdf;
        // No answer is queued for the save dialog, and the scripted UI then behaves like a user
        // who cancels.
        tabela(pdf);
        EXPECT_EQ(pdf.Eksportuj({QStringLiteral("Raport")}, false), WynikEksportu::Anulowany);
        ASSERT_EQ(o.ui->callsOf(QStringLiteral("save")).size(), 1);
        EXPECT_EQ(o.ui->callsOf(QStringLiteral("save"))[0].text,
                  QStringLiteral("Podaj nazwę pliku"));
        EXPECT_EQ(o.ui->callsOf(QStringLiteral("save"))[0].caption,
                  QStringLiteral("Plik PDF (*.pdf)"));
    }
    {
        // the chosen file, landscape without a title page (header, numbered from 1), opened after
        o.g.OpcjeZaaw.setEkspPDF1Poz(true);
        o.g.OpcjeZaaw.setEkspPDF1DrukTyt(false);
        // Forgets the calls of the cancelled run, so the counts below belong to this export alone.
        o.ui->clear();
        // The name has no extension; the export adds ".pdf", as the path checked below shows.
        o.ui->queueSaveFile(o.dir.file(QStringLiteral("wybrany")));
        TODrukPDF pdf;
        tabela(pdf);
        EXPECT_EQ(pdf.Eksportuj({QStringLiteral("Raport SMS")}, false), WynikEksportu::Zapisany);
        const QString plik = o.dir.file(QStringLiteral("wybrany.pdf"));
        const PdfContents c = readPdf(plik);
        ASSERT_EQ(c.pageCount, 1);
        EXPECT_EQ(c.pageSizes[0], QSizeF(842, 595));
        EXPECT_TRUE(c.pageHas(0, QStringLiteral("-1-")));
        // The generator line belongs to the title page, so its absence shows that the header was
        // used instead.
        EXPECT_FALSE(c.pageHas(0, QStringLiteral("Wygenerowany")));
        ASSERT_EQ(o.ui->callsOf(QStringLiteral("open")).size(), 1);
        EXPECT_EQ(o.ui->callsOf(QStringLiteral("open"))[0].text, plik);
    }
    {
        // the unattended run: its path, no dialog, no opening
        o.ui->clear();
        // A path set here replaces the dialog. It stays in the global state, so this case comes
        // last; earlier it would have kept the other two from showing their dialogs.
        o.g.PlikEksportuAuto = o.dir.file(QStringLiteral("auto.pdf"));
        TODrukPDF pdf;
        tabela(pdf);
        EXPECT_EQ(pdf.Eksportuj({QStringLiteral("Raport")}, false), WynikEksportu::Zapisany);
        EXPECT_TRUE(QFile::exists(o.g.PlikEksportuAuto));
        EXPECT_TRUE(o.ui->callsOf(QStringLiteral("save")).isEmpty());
        EXPECT_TRUE(o.ui->callsOf(QStringLiteral("open")).isEmpty());
    }
}

// --- CSV -----------------------------------------------------------------------------------------

TEST(PdfCsv, TheCsvKeepsTheTitleLineTheFinalSeparatorsAndTheDecimalsAndQuotesCellsThatNeedIt)
{
    Otoczenie o;
    // The CSV is written from the same table fields and callback, without a PDF being opened.
    TODrukPDF pdf;
    pdf.LiczbaKolumn = 3;
    pdf.OstatniWiersz = 2;
    pdf.TytulCSV = QStringLiteral("Raport paliwa");
    const QStringList tabelaCsv[] = {
            {"Pojazd", "Litry", "Uwagi"},
            {"Żuraw", "12,5", "tankowanie; pełny bak"},
            {"KR 7", "1.25", "powiedział \"stop\""},
    };
    bool trybWCzasie = false;
    pdf.Komorka = [&](int c, int r, TKomorkaDruku &k) {
        k.Tekst = tabelaCsv[r][c];
        // Reads the flag while a cell is being asked for, the one moment when it must be set: a
        // callback can use it to give a text meant for export.
        trybWCzasie = Robocze::TrybEksportuTekstu.load();
    };
    // Asks for decimal points: "12,5" becomes "12.5" and "1.25" stays as it is.
    o.g.Config2Cfg.cbCSVKropka = true;
    const QString plik = o.dir.file(QStringLiteral("paliwo.csv"));
    ASSERT_TRUE(pdf.ZapiszCSV(plik));
    EXPECT_TRUE(trybWCzasie);
    // The flag is shared program state; left set, it would affect later code that asks for texts.
    EXPECT_FALSE(Robocze::TrybEksportuTekstu.load());
    // Rows end with a separator and CRLF, the last one too. The title line is filled up to three
    // columns. A cell holding ';' is quoted, and one holding quotes is quoted with them doubled.
    QByteArray expected = toCp1250(QStringLiteral("Raport paliwa;;;\r\n"
                                                  "Pojazd;Litry;Uwagi;\r\n"
                                                  "Żuraw;12.5;\"tankowanie; pełny bak\";\r\n"
                                                  "KR 7;1.25;\"powiedział \"\"stop\"\"\";\r\n"));
    EXPECT_EQ(o.dir.read(QStringLiteral("paliwo.csv")), expected);

    // the comma setting turns the points between digits into commas
    o.g.Config2Cfg.cbCSVKropka = false;
    // An empty title leaves out the whole line instead of writing a row of bare separators.
    pdf.TytulCSV.clear();
    // Writes to the same path again, so the next comparison also shows that the old content was
    // replaced and not extended.
    ASSERT_TRUE(pdf.ZapiszCSV(plik));
    // Now "1.25" changes and "12,5" stays. The decimal comma needs no quotes because the separator
    // is a semicolon.
    EXPECT_EQ(o.dir.read(QStringLiteral("paliwo.csv")),
              toCp1250(QStringLiteral("Pojazd;Litry;Uwagi;\r\n"
                                      "Żuraw;12,5;\"tankowanie; pełny bak\";\r\n"
                                      "KR 7;1,25;\"powiedział \"\"stop\"\"\";\r\n")));

    // a file that cannot be written: false, the old file is kept, the flag cleared all the same
    EXPECT_FALSE(pdf.ZapiszCSV(o.dir.file(QStringLiteral("brak/paliwo.csv"))));
    EXPECT_FALSE(Robocze::TrybEksportuTekstu.load());
    o.ui->queueSaveFile(o.dir.file(QStringLiteral("brak/x.csv")));
    EXPECT_EQ(pdf.EksportujCSVDoPliku(), WynikEksportu::Blad);
    // The failed direct writing above showed no message; the one counted here comes from the
    // export with its dialog.
    EXPECT_EQ(o.ui->messages().size(), 1);
}
