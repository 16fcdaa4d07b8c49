// The drawn pivot grid offscreen: its header levels, the lines in sight, the current cell, the
// double click on a data caption, expanding and collapsing, widths, the owner's menu and styles.
#include "reporting/ui/pivot/PivotView.h"
#include "support/TestSupport.h"
#include "tests/reporting/pivot/PivotTestPivot.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace velmo;
using namespace velmo::pivot;
using velmo::test::PivotTestPivot;

namespace {

struct ShownPivot
{
    // Declared before the view on purpose: members are destroyed in reverse order, so the view
    // goes first and never outlives the model it was given as a bare pointer.
    PivotTestPivot pv;
    PivotView view;

    explicit ShownPivot(const std::vector<velmo::test::PivotTestRecord> &records,
                        QSize size = {700, 300})
        : pv(records)
    {
        view.setModel(pv.model.get());
        view.resize(size);
        view.show();
        // Delivers the pending show, resize and layout events, so that the rectangles and scroll
        // ranges a test reads next are those of the final size.
        QApplication::processEvents();
    }
    // Mouse and context menu events go to the viewport, since the view's rectangles are in its
    // coordinates; key events go to the view itself.
    QWidget *vp() { return view.viewport(); }
    QPoint centre(const QRect &r) { return r.center(); }
};

// Finds the first line whose outermost row caption is the given text, or -1 when none has it.
// Callers check the result before using it as a line, and look it up again after a collapse
// because the lines are renumbered.
int lineNamed(const PivotModel &m, const QString &text)
{
    for (int r = 0; r < m.rowCount(); ++r) {
        const QStringList path
                = m.headerData(r, Qt::Vertical, PivotModel::HeaderPathRole).toStringList();
        if (!path.isEmpty() && path.first() == text)
            return r;
    }
    return -1;
}

} // namespace

// Levels are the column fields plus one for the data captions when a data field is visible. As
// made, the month and the captions give 2; with the country moved beside the month it is 3; with
// no column field only the captions remain, 1.
TEST(PivotView, TheHeaderHasALevelPerColumnFieldAndOneForTheDataCaptions)
{
    struct Case
    {
        const char *name;
        std::function<void(PivotEngine &)> arrange;
        int levels, rowHeaderColumns;
    };
    const Case cases[] = {
            {"as made", [](PivotEngine &) {}, 2, 2},
            {"a second column field",
             [](PivotEngine &e) { e.moveField(velmo::test::kFCountry, Area::Column, 1); }, 3, 1},
            {"no column field",
             [](PivotEngine &e) { e.moveField(velmo::test::kFMonth, Area::Row, 2); }, 1, 3},
            {"no data field",
             [](PivotEngine &e) {
                 e.setFieldVisible(velmo::test::kFDistance, false);
                 e.setFieldVisible(velmo::test::kFFuel, false);
             },
             1, 2},
            {"no row field",
             [](PivotEngine &e) {
                 // With both row fields hidden the row header still keeps one column, so the count
                 // goes from 2 to 1 and not to 0.
                 e.setFieldVisible(velmo::test::kFVehicle, false);
                 e.setFieldVisible(velmo::test::kFCountry, false);
             },
             2, 1},
    };
    for (const Case &c : cases) {
        // Each case starts from its own pivot, so one arrangement cannot leak into the next.
        ShownPivot s(PivotTestPivot::small());
        c.arrange(s.pv.engine);
        // The engine was changed behind the model's back; the rebuild brings the model, and
        // through it the view's levels and rectangles, up to date.
        s.pv.model->rebuild();
        EXPECT_EQ(s.view.headerLevels(), c.levels) << c.name;
        EXPECT_EQ(s.view.rowHeaderColumns(), c.rowHeaderColumns) << c.name;
        // the header's rows stand above the first line
        const QRect first = s.view.cellRect(0, 0);
        EXPECT_EQ(first.top(), c.levels * s.view.lineHeight()) << c.name;
        // Grabbing paints the grid once in each arrangement, so the ones without data, row or
        // column fields go through the drawing code too.
        EXPECT_FALSE(s.view.grab().isNull());
    }
}

// Guards the cost of a paint: with many lines, a view that asked for every cell would still look
// right but run slowly. The check therefore counts calls of a summary instead of comparing
// pictures.
TEST(PivotView, OnlyTheLinesAndCellsInSightAreAskedFor)
{
    ShownPivot s(PivotTestPivot::large(300), {600, 320});
    // a custom summary counts the cells the view asks for
    int asked = 0;
    PivotField counted;
    counted.index = velmo::test::kFDistance;
    counted.caption = QStringLiteral("Liczone");
    counted.kind = Kind::Real;
    counted.area = Area::Data;
    // Index 2 puts the field third, after the distance and the fuel, so each column group now has
    // three data columns and one in three calls the counting summary.
    counted.areaIndex = 2;
    counted.summary = Summary::Custom;
    counted.custom = [&asked](const CellContext &) -> CellValue {
        ++asked;
        return 1.0;
    };
    s.pv.engine.addField(counted);
    s.pv.model->rebuild();
    // Calls made while adding the field and rebuilding do not count; from here on only the paint
    // is measured.
    asked = 0;
    s.view.grab();
    const int first = s.view.firstVisibleLine(), last = s.view.lastVisibleLine();
    EXPECT_EQ(first, 0);
    const int body = s.vp()->height() - s.view.headerLevels() * s.view.lineHeight();
    // The division rounds up, so a line cut by the bottom edge counts as visible. With 20 pixel
    // lines and a body of 270, (270 + 19) / 20 is 14 and the last line is 13, of which only the
    // upper half shows.
    EXPECT_EQ(last, (body + s.view.lineHeight() - 1) / s.view.lineHeight() - 1);
    const int columns = s.view.lastVisibleColumn() - s.view.firstVisibleColumn() + 1;
    // Without this the upper bound below would also hold for a view that painted no cell at all.
    EXPECT_GT(asked, 0);
    // Of n neighbouring columns at most n / 3, rounded up, belong to the counting field: 7 columns
    // give (7 + 2) / 3 = 3. Each such cell may be asked for once per visible line, so a second
    // request for the same cell in one paint can break the bound.
    EXPECT_LE(asked, (last - first + 1) * ((columns + 2) / 3)) << "only cells in sight";
    // Makes sure the pivot is wider than the view; otherwise the horizontal limit would not be
    // tested.
    EXPECT_LT(s.view.lastVisibleColumn(), s.pv.model->columnCount() - 1);

    // At the far end of both bars the last line and column must be reachable, which fails if a
    // scroll range leaves out the headers' share of the viewport.
    s.view.verticalScrollBar()->setValue(s.view.verticalScrollBar()->maximum());
    s.view.horizontalScrollBar()->setValue(s.view.horizontalScrollBar()->maximum());
    s.view.grab();
    EXPECT_EQ(s.view.lastVisibleLine(), s.pv.model->rowCount() - 1);
    EXPECT_EQ(s.view.lastVisibleColumn(), s.pv.model->columnCount() - 1);
    EXPECT_GT(s.view.firstVisibleLine(), 0);
    const QRect lastCell
            = s.view.cellRect(s.pv.model->rowCount() - 1, s.pv.model->columnCount() - 1);
    EXPECT_FALSE(lastCell.isEmpty());
    EXPECT_LE(lastCell.right(), s.vp()->width()) << "the last column ends in sight";
}

TEST(PivotView, OneCellIsCurrentAndTheKeysMoveIt)
{
    ShownPivot s(PivotTestPivot::small());
    QSignalSpy changed(&s.view, &PivotView::currentChanged);
    QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.view.cellRect(1, 2).center());
    ASSERT_TRUE(s.view.currentIndex().isValid());
    EXPECT_EQ(s.view.currentIndex().row(), 1);
    EXPECT_EQ(s.view.currentIndex().column(), 2);
    // The click moved the current cell from nothing to one cell, and that is told exactly once.
    EXPECT_EQ(changed.size(), 1);
    QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.view.cellRect(0, 0).center());
    EXPECT_EQ(s.view.currentIndex(), s.pv.model->index(0, 0)) << "one cell at a time";
    // Starting from cell (0, 0), one step down and one to the right end at (1, 1).
    QTest::keyClick(&s.view, Qt::Key_Down);
    QTest::keyClick(&s.view, Qt::Key_Right);
    EXPECT_EQ(s.view.currentIndex(), s.pv.model->index(1, 1));
    // Ctrl+End goes to the last line and the last column together. The two checks that follow
    // depend on the current cell being on the last line.
    QTest::keyClick(&s.view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(s.view.currentIndex(),
              s.pv.model->index(s.pv.model->rowCount() - 1, s.pv.model->columnCount() - 1));
    // a click on a header leaves the current cell
    QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.view.columnHeaderRect(0, 1).center());
    EXPECT_EQ(s.view.currentIndex().row(), s.pv.model->rowCount() - 1);
    // a pivot built again with fewer lines drops a current cell beyond them
    s.pv.engine.setFieldVisible(velmo::test::kFCountry, false);
    // The current cell was on the last line, and hiding the country leaves fewer lines, so its row
    // no longer exists. The view must give up the index instead of keeping one outside the model.
    s.pv.model->rebuild();
    EXPECT_FALSE(s.view.currentIndex().isValid());
}

// The signal carries the field's index, not the column's. Columns alternate distance and fuel
// within a month, so column 1 reports the fuel and column 2, the first of the next month, the
// distance again.
TEST(PivotView, ADoubleClickOnADataCaptionTellsItsFieldAndOnAGroupNot)
{
    ShownPivot s(PivotTestPivot::small());
    QSignalSpy caption(&s.view, &PivotView::dataFieldCaptionDoubleClicked);
    // the data captions stand on the last header level; the fuel is the second of each month
    const int level = s.view.headerLevels() - 1;
    QTest::mouseDClick(s.vp(), Qt::LeftButton, {}, s.view.columnHeaderRect(1, level).center());
    ASSERT_EQ(caption.size(), 1);
    EXPECT_EQ(caption[0][0].toInt(), velmo::test::kFFuel);
    QTest::mouseDClick(s.vp(), Qt::LeftButton, {}, s.view.columnHeaderRect(2, level).center());
    ASSERT_EQ(caption.size(), 2);
    EXPECT_EQ(caption[1][0].toInt(), velmo::test::kFDistance);
    // the month above it, a row header and a cell are no data captions
    QTest::mouseDClick(s.vp(), Qt::LeftButton, {},
                       s.view.columnHeaderRect(2, 0).center() + QPoint(20, 0));
    QTest::mouseDClick(s.vp(), Qt::LeftButton, {}, s.view.rowHeaderRect(0, 1).center());
    QTest::mouseDClick(s.vp(), Qt::LeftButton, {}, s.view.cellRect(0, 0).center());
    // Still the two signals from the captions: none of the three double clicks above added one.
    EXPECT_EQ(caption.size(), 2);
}

TEST(PivotView, TheBoxOfAGroupCollapsesAndExpandsIt)
{
    ShownPivot s(PivotTestPivot::small());
    PivotModel &m = *s.pv.model;
    // Kept as the reference: collapsing must go below it and expanding must return to exactly this
    // number.
    const int lines = m.rowCount();
    const int wa = lineNamed(m, QStringLiteral("WA 1001"));
    ASSERT_GE(wa, 0);
    // The rectangle of a group covers all its lines, so the click point is taken half a line below
    // its top and not at its centre, which would miss the box when the group has several lines.
    const QRect cell = s.view.rowHeaderRect(wa, 0);
    // the box sits at the left of the group's caption on its first line
    const QPoint box(cell.left() + 9, cell.top() + s.view.lineHeight() / 2);
    QTest::mouseClick(s.vp(), Qt::LeftButton, {}, box);
    EXPECT_LT(m.rowCount(), lines) << "the group's lines shrink to one";
    const int collapsed = lineNamed(m, QStringLiteral("WA 1001"));
    ASSERT_GE(collapsed, 0);
    EXPECT_FALSE(m.headerData(collapsed, Qt::Vertical, PivotModel::ExpandedRole).toBool());
    // The same point works a second time because a collapsed group stays on its first line; only
    // the lines after it move up.
    QTest::mouseClick(s.vp(), Qt::LeftButton, {}, box);
    EXPECT_EQ(m.rowCount(), lines);
    // a group of the last row field has no box
    EXPECT_FALSE(s.view.toggleRowGroup(wa, 1));
    EXPECT_EQ(m.rowCount(), lines);
    // the column groups of the last column field neither
    EXPECT_FALSE(s.view.toggleColumnGroup(0, 0));

    // with the countries under the months, a month's box folds its countries into one column
    s.pv.engine.moveField(velmo::test::kFCountry, Area::Column, 1);
    m.rebuild();
    const int columns = m.columnCount();
    const QRect month = s.view.columnHeaderRect(0, 0);
    // Same offsets as for the row box: 9 pixels from the left edge and half a line down, on the
    // month's own level.
    const QPoint monthBox(month.left() + 9, month.top() + s.view.lineHeight() / 2);
    QTest::mouseClick(s.vp(), Qt::LeftButton, {}, monthBox);
    EXPECT_LT(m.columnCount(), columns);
    QTest::mouseClick(s.vp(), Qt::LeftButton, {}, monthBox);
    EXPECT_EQ(m.columnCount(), columns);
}

// Widths belong to the data field and not to the single column: setting or dragging one column
// changes each column of that field and is written back to the engine.
TEST(PivotView, ColumnsKeepTheirFieldsMinimumWidth)
{
    ShownPivot s(PivotTestPivot::small());
    // 10 is below the distance field's minimum, so the width stops at 60. Column 2 is the same
    // field in the next month and follows; column 1 is the fuel and keeps its 90.
    s.view.setColumnWidth(0, 10);
    EXPECT_EQ(s.view.columnWidth(0), 60);
    EXPECT_EQ(s.view.columnWidth(2), 60) << "every column of the field";
    EXPECT_EQ(s.view.columnWidth(1), 90);
    // dragging the border of a caption widens its field's columns
    const QRect r = s.view.columnHeaderRect(1, s.view.headerLevels() - 1);
    // The last pixel column inside the caption is where the drag takes hold. Moving 30 pixels from
    // there turns the fuel's 90 into 120.
    const QPoint border(r.right(), r.center().y());
    QTest::mousePress(s.vp(), Qt::LeftButton, {}, border);
    QTest::mouseMove(s.vp(), border + QPoint(30, 0));
    QTest::mouseRelease(s.vp(), Qt::LeftButton, {}, border + QPoint(30, 0));
    EXPECT_EQ(s.view.columnWidth(1), 120);
    EXPECT_EQ(s.pv.engine.field(velmo::test::kFFuel).width, 120) << "kept by the field";
}

TEST(PivotView, TheRightButtonMakesTheCellCurrentAndAsksTheOwnersMenu)
{
    ShownPivot s(PivotTestPivot::small());
    QSignalSpy menu(&s.view, &PivotView::contextMenuRequested);
    const QPoint at = s.view.cellRect(2, 3).center();
    // The event is built by hand and sent to the viewport, with the same point in local and global
    // coordinates, so the test does not depend on how a platform turns a right press into a menu
    // request.
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, s.vp()->mapToGlobal(at));
    QApplication::sendEvent(s.vp(), &e);
    ASSERT_EQ(menu.size(), 1);
    const QModelIndex cell = menu[0][0].value<QModelIndex>();
    EXPECT_EQ(cell.row(), 2);
    EXPECT_EQ(cell.column(), 3);
    // The owner's menu acts on the cell under the pointer, so that cell has to be current by the
    // time the signal has been handled.
    EXPECT_EQ(s.view.currentIndex(), cell);
    const QPoint header = s.view.rowHeaderRect(0, 0).center();
    QContextMenuEvent h(QContextMenuEvent::Mouse, header, s.vp()->mapToGlobal(header));
    QApplication::sendEvent(s.vp(), &h);
    ASSERT_EQ(menu.size(), 2);
    // The owner is asked over a header as well, but with an invalid index, so a receiver must test
    // the index before using it.
    EXPECT_FALSE(menu[1][0].value<QModelIndex>().isValid()) << "no cell over a header";
}

TEST(PivotView, TheStyleCallbackColoursItsCells)
{
    ShownPivot s(PivotTestPivot::small());
    s.view.setCellStyle([](const PivotModel::CellRef &c) {
        CellStyle st;
        if (c.rowLine == 0 && c.columnLine == 0)
            st.background = QColor(200, 30, 30);
        return st;
    });
    const QImage shot = s.vp()->grab().toImage();
    const QRect styled = s.view.cellRect(0, 1), plain = s.view.cellRect(1, 1);
    // Sampling 3 pixels in from the top left corner keeps clear of the grid lines and of the text,
    // which is drawn at the right of the cell.
    EXPECT_EQ(shot.pixelColor(styled.left() + 3, styled.top() + 3), QColor(200, 30, 30));
    EXPECT_NE(shot.pixelColor(plain.left() + 3, plain.top() + 3), QColor(200, 30, 30));
}

TEST(PivotView, ARepaintAfterAChangeShowsWhatAFreshViewShows)
{
    // the view keeps painted texts between paints: every change must show as a new view shows it
    struct Case
    {
        const char *name;
        std::function<void(ShownPivot &)> change;
    };
    const std::vector<Case> cases = {
            {"scrolled away and back",
             [](ShownPivot &s) {
                 // The grab between the two scrolls matters: it paints other lines and columns, so
                 // the texts kept from the first paint must still match their cells on return.
                 s.view.verticalScrollBar()->setValue(40);
                 s.view.horizontalScrollBar()->setValue(200);
                 s.view.grab();
                 s.view.verticalScrollBar()->setValue(0);
                 s.view.horizontalScrollBar()->setValue(0);
             }},
            {"a display format changed and rebuilt",
             [](ShownPivot &s) {
                 // The values stay the same and only their text changes, so a text kept by its
                 // value alone would show the old format.
                 s.pv.engine.field(3).displayFormat = QStringLiteral("0.00\" m\"");
                 s.pv.model->rebuild();
             }},
            {"a column narrowed to cut its texts",
             [](ShownPivot &s) {
                 s.view.setColumnWidth(0, 60);
             }},
            {"a group collapsed",
             [](ShownPivot &s) {
                 EXPECT_TRUE(s.view.toggleRowGroup(0, 0));
             }},
            {"a field moved to the columns",
             [](ShownPivot &s) {
                 // Goes through the model, unlike the format case above, and no rebuild is asked
                 // for here: the move itself must bring the view up to date.
                 EXPECT_TRUE(s.pv.model->moveField(1, Area::Column, 1));
             }},
            {"a style made the first cells bold",
             [](ShownPivot &s) {
                 s.view.setCellStyle([](const PivotModel::CellRef &c) {
                     CellStyle st;
                     st.bold = c.rowLine < 3;
                     return st;
                 });
             }},
    };
    for (const Case &c : cases) {
        ShownPivot s(PivotTestPivot::large(30), {600, 320});
        // The first paint fills the view's kept texts. Without it the change would meet an empty
        // store and a stale text could not show up.
        s.view.grab();
        c.change(s);
        const QImage after = s.view.grab().toImage();
        PivotView fresh;
        // Both views share one model, and column widths are stored in the engine's fields, so the
        // new view starts with the changed data and widths but with no kept texts.
        fresh.setModel(s.pv.model.get());
        fresh.resize(s.view.size());
        fresh.show();
        QApplication::processEvents();
        EXPECT_EQ(after, fresh.grab().toImage()) << c.name;
    }
}

TEST(PivotView, CutAndUncommonTextsArePaintedAsDrawTextPaintsThem)
{
    // Texts that do not fit their column, or hold characters outside the basic plane or missing
    // from the font, are shaped once and the kept layout drawn at each paint: their pixels must
    // be those of drawText at the same baseline, in plain cells and in bold totals.
    struct Case
    {
        const char *name;
        QString text;
        int width;
    };
    const std::vector<Case> cases = {
            {"a long number cut", QStringLiteral("123456789.25 km"), 60},
            {"Polish letters cut", QStringLiteral("Zażółć gęślą jaźń"), 70},
            {"kerning pairs cut", QStringLiteral("AVAWAY To Ty"), 60},
            {"outside the basic plane, fitting", QStringLiteral("\U0001D11E 12"), 120},
            {"a character from another script, fitting", QStringLiteral("12 \u4E2D"), 120},
            {"digits cut at the narrowest column", QStringLiteral("88888888.8"), 60},
    };
    for (const Case &c : cases) {
        ShownPivot s(PivotTestPivot::small(), {700, 300});
        // Replaces the text of every distance cell with the case's text, whatever its value. The
        // fuel columns keep their own and are skipped in the loop below.
        s.pv.engine.field(velmo::test::kFDistance).cellText = [&c](const CellValue &, const QString &) {
            return c.text;
        };
        s.pv.model->rebuild();
        s.view.setColumnWidth(0, c.width);
        const QImage shot = s.vp()->grab().toImage();
        // Starting from a copy of the shot means that headers, grid lines and skipped cells are
        // equal from the outset; a difference can only come from a cell redrawn here.
        QImage expected = shot;
        QPainter p(&expected);
        p.setPen(s.view.palette().color(QPalette::Text));
        int drawn = 0;
        for (int row = s.view.firstVisibleLine(); row <= s.view.lastVisibleLine(); ++row)
            for (int col = s.view.firstVisibleColumn(); col <= s.view.lastVisibleColumn(); ++col) {
                if (s.pv.model->data(s.pv.model->index(row, col)).toString() != c.text)
                    continue;
                // Cells reaching the right or bottom edge are left out, because they may be only
                // partly in the picture.
                const QRect r = s.view.cellRect(row, col);
                if (r.isEmpty() || r.right() >= s.vp()->width() || r.bottom() >= s.vp()->height())
                    continue;
                // totals are bold; the view's cells keep 4 pixels right of their text
                const bool bold = shot.pixelColor(r.left() + 1, r.top() + 1)
                                  != s.view.palette().color(QPalette::Base);
                QFont f = s.view.font();
                f.setBold(bold);
                const QFontMetrics fm(f);
                // 4 pixels stay free on each side, so a 60 pixel column leaves 52 for the text.
                // Anything wider is cut with an ellipsis to that room.
                const int room = r.width() - 8;
                QString shown = c.text;
                if (fm.horizontalAdvance(shown) > room)
                    shown = fm.elidedText(shown, Qt::ElideRight, room);
                // Wipes the view's text with the cell's own background before drawing it anew. The
                // last pixel column and row stay untouched, as the grid lines run there.
                p.fillRect(r.adjusted(0, 0, -1, -1), shot.pixelColor(r.left() + 1, r.top() + 1));
                p.setFont(f);
                const int baseline
                        = r.top() + (s.view.lineHeight() - fm.height()) / 2 + fm.ascent();
                // QRect::right() is the last pixel inside, hence the + 1. For a cell at x 100 and
                // 60 wide the edge is 160, less 4 is 156, and a text 52 wide starts at 104.
                p.drawText(QPointF(r.right() + 1 - 4 - fm.horizontalAdvance(shown), baseline),
                           shown);
                ++drawn;
            }
        p.end();
        // At least three cells must have been redrawn; with none the comparison would be between
        // two identical copies.
        EXPECT_GT(drawn, 2) << c.name;
        EXPECT_TRUE(shot == expected) << c.name << ": the pixels differ from drawText's";
    }
}

TEST(PivotView, AShapedLineDrawsTheSamePixelsAsDrawText)
{
    // the texts the view keeps shaped between paints: at a baseline and in a rectangle, in the
    // three alignments, fitting, overflowing its width and taller than its rectangle (clipped)
    const QStringList texts = {QStringLiteral("WA 10000"),
                               QStringLiteral("10117.7 …"),
                               QStringLiteral("Zażółć gęślą jaźń"),
                               QStringLiteral("AVAWAY To Ty"),
                               QStringLiteral("12 \u4E2D km"),
                               QStringLiteral("\U0001D11E 12"),
                               QStringLiteral("A&B")};
    QFont plain = QApplication::font(), bold = plain, large = plain;
    bold.setBold(true);
    large.setPointSize(plain.pointSize() + 5);
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The first rectangle has room for the texts, the second is only 37 pixels wide so that longer
    // ones overflow, and the third is 7 pixels high so that the glyphs are clipped above and
    // below.
    const QRect rects[] = {QRect(7, 5, 230, 22), QRect(7, 5, 37, 22), QRect(7, 9, 230, 7)};
    QWidget device;
    auto blank = [] {
        QImage i(250, 40, QImage::Format_ARGB32_Premultiplied);
        i.fill(QColor(250, 251, 253));
        return i;
    };
    int compared = 0;
    for (const QFont &font : {plain, bold, large})
        for (const QString &text : texts) {
            const auto shaped = shapeLine(text, font, &device, Qt::LeftToRight);
            // Stops the test here if no layout came back, since the result is dereferenced below.
            ASSERT_TRUE(shaped) << qPrintable(text);
            {
                QImage a = blank(), b = blank();
                QPainter pa(&a), pb(&b);
                pa.setPen(QColor(30, 36, 52));
                pb.setPen(QColor(30, 36, 52));
                // Only the drawText painter is given the font. The shaped line carries the font it
                // was made with and takes just the pen from its painter, so a caller must shape
                // again when the font changes.
                pa.setFont(font);
                pa.drawText(QPointF(9, 24), text);
                drawShapedAt(pb, *shaped, QPointF(9, 24));
                pa.end();
                pb.end();
                EXPECT_TRUE(a == b) << "at a baseline: " << qPrintable(text);
                ++compared;
            }
            for (const Qt::Alignment align : aligns)
                for (const QRect &r : rects) {
                    QImage a = blank(), b = blank();
                    QPainter pa(&a), pb(&b);
                    pa.setPen(QColor(30, 36, 52));
                    pb.setPen(QColor(30, 36, 52));
                    pa.setFont(font);
                    pa.drawText(r, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
                    // Only the horizontal alignment is passed; centring vertically in the
                    // rectangle and clipping to it are up to the function and must match the flags
                    // given to drawText.
                    drawShapedIn(pb, *shaped, r, align);
                    pa.end();
                    pb.end();
                    EXPECT_TRUE(a == b) << "in " << r.width() << "x" << r.height() << ", align "
                                        << int(align) << ": " << qPrintable(text);
                    ++compared;
                }
        }
    // Three fonts times seven texts, each compared once at a baseline and in three alignments by
    // three rectangles: 3 * 7 * (1 + 9) = 210. A text or rectangle added above must change this
    // number.
    EXPECT_EQ(compared, 3 * 7 * 10);
    // what drawText treats its own way stays with it
    for (const QString &odd : {QString(), QStringLiteral(" WA"), QStringLiteral("WA "),
                               QStringLiteral("a\tb"), QStringLiteral("a\nb")})
        EXPECT_FALSE(shapeLine(odd, plain, &device, Qt::LeftToRight)) << qPrintable(odd);
    EXPECT_FALSE(shapeLine(QStringLiteral("WA"), plain, &device, Qt::RightToLeft));
}
