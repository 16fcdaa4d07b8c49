// The wrapping text routines of owner-drawn report grids: measured height, drawn lines, the
// centred bold header.
#include "reporting/output/Pomocnicze.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// Compares what the text routines in pomocnicze measure with what they actually draw. The drawing
// goes to a RecordingPaintDevice, whose recorded operations are filtered down to the texts and
// then checked for position, font and wording. Measuring and painting share one font sized in
// pixels, because a point size would depend on the resolution of the device.
QFont gridFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    return f;
}

// Keeps the drawing order, so index 0 is the first line drawn.
std::vector<DrawOp> texts(const RecordingPaintDevice &dev)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : dev.ops)
        if (op.kind == DrawOp::Text)
            out.push_back(op);
    return out;
}

} // namespace

TEST(ReportColumnsText, HeightsOfWrappedTexts)
{
    const QFontMetrics fm(gridFont());
    const int h = fm.height();
    // Blank text has height 0, not the 24 of a single line.
    EXPECT_EQ(pomocnicze::WysokoscTekstu(fm, QStringLiteral("   "), 200), 0);
    EXPECT_EQ(pomocnicze::WysokoscTekstu(fm, QString(), 200), 0);
    EXPECT_EQ(pomocnicze::WysokoscTekstu(fm, QStringLiteral("jedno"), 200), 24);
    // a single word wider than the cell stays one line
    EXPECT_EQ(pomocnicze::WysokoscTekstu(fm, QString(60, QLatin1Char('W')), 50), 24);
    const QString three = QStringLiteral("aaaa bbbb cccc");
    const int word = fm.horizontalAdvance(QStringLiteral("aaaa"));
    // Ten pixels of the width are not available to text, so just one word fits per line. The first
    // line counts 24 and each further one adds the font height.
    EXPECT_EQ(pomocnicze::WysokoscTekstu(fm, three, word + 10), 2 * h + 24);
}

TEST(ReportColumnsText, MeasureAgreesWithTheDrawingNearTheLimit)
{
    const QFont font = gridFont();
    const QFontMetrics fm(font);
    const QString text = QStringLiteral("Rozładunek u klienta w Poznaniu");
    // the cell is just wide enough for the whole text at the full width, but not at width - 10
    const int cell = fm.horizontalAdvance(text) + 5;
    RecordingPaintDevice dev;
    {
        // The inner block ends the painter before the recorded operations are read.
        QPainter p(&dev);
        p.setFont(font);
        pomocnicze::RysujTekstZawiniety(p, QRect(100, 40, cell, 100), text);
    }
    const std::vector<DrawOp> lines = texts(dev);
    // Must stop the test on failure, because lines[1] is read below.
    ASSERT_GE(lines.size(), 2u);
    // Measuring against the full cell width would give one line and 24, while the drawing wraps.
    EXPECT_EQ(pomocnicze::WysokoscTekstu(fm, text, cell), int(lines.size() - 1) * fm.height() + 24);
    EXPECT_DOUBLE_EQ(lines[0].x(), 105);
    EXPECT_NEAR(lines[0].top, 45, 1);
    EXPECT_NEAR(lines[1].top - lines[0].top, fm.height(), 1);
    QStringList joined;
    for (const DrawOp &op : lines)
        joined << op.text;
    // Joining with single blanks restores the text, so wrapping loses no word and splits none.
    EXPECT_EQ(joined.join(QLatin1Char(' ')), text);
}

TEST(ReportColumnsText, BlanksDrawNothingAndHeaderIsCentredBold)
{
    RecordingPaintDevice dev;
    {
        QPainter p(&dev);
        p.setFont(gridFont());
        pomocnicze::RysujTekstZawiniety(p, QRect(0, 0, 100, 30), QStringLiteral("  "));
        pomocnicze::RysujNaglowek(p, QRect(10, 20, 200, 24), QStringLiteral("Pojazd"));
        // The header's bold font must not stay set on the caller's painter.
        EXPECT_FALSE(p.font().bold());
    }
    const std::vector<DrawOp> lines = texts(dev);
    // One recorded text in total means that the blank string drew nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].font.bold());
    QFont bold = gridFont();
    bold.setBold(true);
    const int w = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Pojazd"));
    // The width has to be taken in bold, as drawn; a width of 40 would put the text at 10 + 80 =
    // 90.
    EXPECT_NEAR(lines[0].x(), 10 + (200 - w) / 2, 1);
    EXPECT_NEAR(lines[0].top, 25, 1);
}
