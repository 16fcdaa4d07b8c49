// A cell function shown by the shared grid offscreen: the red header, the sort by a press on a
// heading, the selection in the cells' own colours, fitted columns with a stretch column.
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include <algorithm>

namespace {

using velmo::kolorRGB;

constexpr velmo::TColor kCiemny = kolorRGB(199, 0, 66);
constexpr velmo::TColor kJasny = kolorRGB(242, 0, 71);
constexpr velmo::TColor kTlo = kolorRGB(255, 251, 240);

// The callbacks given to the model capture this, so a Siatka must stay where it was built and not
// be copied or moved. wiersze is declared before view, so it is ready when the constructor body
// runs and is destroyed after the view.
struct Siatka
{
    Siatka()
    {
        model = new velmo::grid::TModelFunkcjiKomorek(&view);
        // The row count leaves out the heading: three data rows here, while the function is asked
        // for rows 0 to 3.
        model->Ustaw(3, int(wiersze.size()), [this](int c, int r, TKomorkaDruku &k) {
            k.Rozmiar = 10;
            static const QString naglowki[]
                    = {QStringLiteral("Strefa"), QStringLiteral("Pojazd"), QStringLiteral("Uwagi")};
            if (r == 0) {
                k.Tekst = naglowki[c];
                return;
            }
            // Row 0 was the heading, so data row r is element r - 1 of the vector.
            const auto &w = wiersze[size_t(r - 1)];
            // Column 2 has no text in the data rows, which lets the selection test sample plain
            // background at the centre of its cells.
            k.Tekst = c == 0 ? w.first : c == 1 ? w.second : QString();
            k.Tlo = kTlo;
        });
        model->UstawSortowanie([this](int c, Qt::SortOrder o) {
            std::sort(wiersze.begin(), wiersze.end(), [&](const auto &a, const auto &b) {
                const QString &x = c == 0 ? a.first : a.second, &y = c == 0 ? b.first : b.second;
                // Descending swaps the operands instead of negating the result: equal keys must
                // compare false both ways, or std::sort has undefined behaviour.
                return o == Qt::AscendingOrder ? x < y : y < x;
            });
        });
        view.setModel(model);
        view.setHeaderGradient(kJasny, kCiemny);
        view.setSelectionShade(85);
        view.resize(600, 240);
        view.show();
        // Tests read pixels and section positions, so the window has to be exposed first. EXPECT
        // is used because the ASSERT macros return from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QHeaderView *header() const { return view.table()->horizontalHeader(); }
    QImage headerImage() const { return header()->grab().toImage(); }

    std::vector<std::pair<QString, QString>> wiersze = {
            {QStringLiteral("Baza Łódź"), QStringLiteral("WE 1234A")},
            {QStringLiteral("Magazyn"), QStringLiteral("EL 2F")},
            {QStringLiteral("Centrum"), QStringLiteral("KR 77")},
    };
    velmo::ReportGridView view;
    velmo::grid::TModelFunkcjiKomorek *model = nullptr;
};

TEST(CellFunctionGrid, RedGradientHeaderWithWhiteHeadings)
{
    Siatka s;
    const QImage img = s.headerImage();
    const int x = s.header()->sectionViewportPosition(2) + 4; // an empty stretch of "Uwagi"
    // One pixel in from the top and bottom edges, so the colours are close to the gradient's ends
    // but not equal to them; hence the tolerance of 4 below.
    const QColor gora = img.pixelColor(x, 1), dol = img.pixelColor(x, img.height() - 2);
    // from 242 at the top to 199 at the bottom, green 0
    EXPECT_NEAR(gora.red(), 242, 4);
    EXPECT_NEAR(dol.red(), 199, 4);
    // Both ends of the gradient have green 0, so every blend between them has it too and no
    // tolerance is needed.
    EXPECT_EQ(gora.green(), 0);
    EXPECT_GT(gora.red(), dol.red());
    // the heading's text is white
    const int s0 = s.header()->sectionViewportPosition(0), w0 = s.header()->sectionSize(0);
    bool bialy = false;
    // Looks for one pixel of exact white, since the smoothed edges of letters are only mixtures.
    // Both loops stop at the first hit.
    for (int px = s0; px < s0 + w0 && !bialy; ++px)
        for (int py = 0; py < img.height() && !bialy; ++py)
            bialy = img.pixelColor(px, py) == QColor(Qt::white);
    EXPECT_TRUE(bialy);
}

TEST(CellFunctionGrid, PressOnAHeadingSortsTheWindowsRowsAndBoldsIt)
{
    Siatka s;
    auto *h = static_cast<velmo::ReportHeaderView *>(s.header());
    EXPECT_FALSE(h->isBold(0));
    // The centre of the section is pressed, away from its borders, where a press would start
    // resizing the column instead.
    const QRect sekcja(h->sectionViewportPosition(1), 0, h->sectionSize(1), h->height());
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, sekcja.center());
    EXPECT_EQ(s.model->KolumnaSortowania(), 1);
    // The vector itself has been reordered, to EL 2F, KR 77, WE 1234A.
    EXPECT_EQ(s.wiersze.front().second, QStringLiteral("EL 2F"));
    // the grid reads the rows in the window's new order (the proxy does not reorder them)
    EXPECT_EQ(s.view.table()->model()->index(0, 1).data().toString(), QStringLiteral("EL 2F"));
    EXPECT_EQ(s.view.table()->model()->index(2, 1).data().toString(), QStringLiteral("WE 1234A"));
    EXPECT_TRUE(h->isBold(1));
    EXPECT_FALSE(h->isBold(0));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, sekcja.center());
    EXPECT_EQ(s.view.table()->model()->index(0, 1).data().toString(), QStringLiteral("WE 1234A"))
            << "a second press reverses the order";

    // bold titles asked by the settings make every heading bold
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.Config2Cfg.TytulyBold = true;
    // Column 0 was not bold a moment ago and nothing was pressed on it since, so the header
    // consults the settings at the time of the call.
    EXPECT_TRUE(h->isBold(0));
    // Cleared while g still exists. The grid s was declared earlier and is destroyed after g, so
    // it must not find the settings through this pointer.
    oglowny = nullptr;
}

TEST(CellFunctionGrid, SelectionShadesTheCellsOwnBackground)
{
    Siatka s;
    s.view.table()->selectRow(1);
    QCoreApplication::processEvents();
    const QImage img = s.view.table()->viewport()->grab().toImage();
    // visualRect gives viewport coordinates, which is why the viewport is grabbed and not the
    // whole table.
    const QRect zaznaczony = s.view.table()->visualRect(s.view.table()->model()->index(1, 2));
    const QRect zwykly = s.view.table()->visualRect(s.view.table()->model()->index(0, 2));
    // The expected colour is made from the cell's own background with the same 85 that the
    // constructor passed to setSelectionShade; the two numbers must change together.
    EXPECT_EQ(img.pixelColor(zaznaczony.center()), velmo::toQColor(Robocze::SkalujKolor(kTlo, 85)));
    EXPECT_EQ(img.pixelColor(zwykly.center()), velmo::toQColor(kTlo));
}

TEST(CellFunctionGrid, ColumnsFittedWithOneStretchColumn)
{
    Siatka s;
    s.view.fitColumns(2);
    QHeaderView *h = s.header();
    const int inne = h->sectionSize(0) + h->sectionSize(1);
    // The stretch column takes what the others leave, less 20 pixels: with a viewport of 580 and
    // 160 for the other two it would be 400.
    EXPECT_EQ(h->sectionSize(2), s.view.table()->viewport()->width() - inne - 20);
    // the fitted columns hold their widest text in the cells' own 10-point font
    QFont f = s.view.table()->font();
    // 10 points at 96 dpi are 10 * 96 / 72 = 13.3, so 13 pixels.
    f.setPixelSize(13);
    EXPECT_GE(h->sectionSize(0),
              QFontMetrics(f).horizontalAdvance(QStringLiteral("Baza Łódź")) + 10);
}

} // namespace
