// The field chooser: the hidden fields in Polish order, the moves a drop makes between and
// within the lists, the areas a field refuses, and one real drag offscreen.
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "support/TestSupport.h"
#include "tests/reporting/pivot/PivotTestPivot.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::pivot;
using velmo::test::PivotTestPivot;
using L = PivotFieldChooser::List;

namespace {

// Reads the item texts from top to bottom, so the tests check what the widget displays and not
// just what fieldsIn reports.
QStringList captionsIn(const PivotFieldChooser &c, L list)
{
    QStringList out;
    const QListWidget *w = c.listWidget(list);
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}

} // namespace

TEST(PivotViewChooser, TheListsShowTheAreasInTheirPlacesAndTheHiddenFieldsByName)
{
    PivotTestPivot pv(PivotTestPivot::small());
    // The captions are picked so that plain code point order would fail: it puts Zużycie before
    // Ładunek, since Ł lies beyond the ASCII letters. All four share the driver's item number
    // because only their captions matter here.
    for (const char *caption : {"Źródło", "Ładunek", "Auto", "Zużycie"}) {
        PivotField f;
        f.index = velmo::test::kFDriver;
        f.caption = QString::fromUtf8(caption);
        f.visible = false;
        pv.engine.addField(f);
    }
    // The fields went straight into the engine, so the model is rebuilt before the chooser reads
    // it.
    pv.model->rebuild();
    PivotFieldChooser c;
    c.setModel(pv.model.get());
    EXPECT_EQ(captionsIn(c, L::Hidden),
              (QStringList{QStringLiteral("Auto"), QStringLiteral("Kierowca"),
                           QStringLiteral("Ładunek"), QStringLiteral("Zużycie"),
                           QStringLiteral("Źródło")}))
            << "Polish order: Ł after L, Ź before Ż";
    EXPECT_EQ(captionsIn(c, L::Row),
              (QStringList{QStringLiteral("Pojazd"), QStringLiteral("Kraj")}));
    EXPECT_EQ(captionsIn(c, L::Column), QStringList{QStringLiteral("Miesiąc")});
    EXPECT_EQ(captionsIn(c, L::Data),
              (QStringList{QStringLiteral("Dystans"), QStringLiteral("Paliwo")}));
    EXPECT_TRUE(captionsIn(c, L::Filter).isEmpty());
}

// Each case makes one move on a new pivot and then compares all four area lists, so a field that
// is lost, doubled or left behind in its old list shows up.
TEST(PivotViewChooser, ADropPutsTheFieldWhereItFell)
{
    using velmo::test::kFCountry;
    using velmo::test::kFDistance;
    using velmo::test::kFDriver;
    using velmo::test::kFFuel;
    using velmo::test::kFMonth;
    using velmo::test::kFVehicle;
    struct Case
    {
        const char *name;
        int field;
        L to;
        // The place wanted in the target list, counted without the moved field. Dystans moved to
        // place 1 of the data ends after Paliwo. A place beyond the end means last: 9 in a list of
        // two rows puts the month third.
        int place;
        std::vector<int> rows, columns, data, filter;
        // Expected state of the driver field, which only the last case brings out of hiding.
        bool driverHidden;
    };
    const Case cases[] = {
            {"row to column, first",
             kFCountry,
             L::Column,
             0,
             {kFVehicle},
             {kFCountry, kFMonth},
             {kFDistance, kFFuel},
             {},
             true},
            {"column to row, last",
             kFMonth,
             L::Row,
             9,
             {kFVehicle, kFCountry, kFMonth},
             {},
             {kFDistance, kFFuel},
             {},
             true},
            {"within the rows",
             kFCountry,
             L::Row,
             0,
             {kFCountry, kFVehicle},
             {kFMonth},
             {kFDistance, kFFuel},
             {},
             true},
            {"within the data, down",
             kFDistance,
             L::Data,
             1,
             {kFVehicle, kFCountry},
             {kFMonth},
             {kFFuel, kFDistance},
             {},
             true},
            {"to the filter",
             kFVehicle,
             L::Filter,
             0,
             {kFCountry},
             {kFMonth},
             {kFDistance, kFFuel},
             {kFVehicle},
             true},
            {"hidden",
             kFFuel,
             L::Hidden,
             0,
             {kFVehicle, kFCountry},
             {kFMonth},
             {kFDistance},
             {},
             true},
            {"hidden to the rows",
             kFDriver,
             L::Row,
             1,
             {kFVehicle, kFDriver, kFCountry},
             {kFMonth},
             {kFDistance, kFFuel},
             {},
             false},
    };
    for (const Case &k : cases) {
        // A new fixture for each case keeps one move from changing the starting order of the next.
        PivotTestPivot pv(PivotTestPivot::small());
        PivotFieldChooser c;
        c.setModel(pv.model.get());
        // The spy is attached after setModel, so it counts only what moveField emits: exactly one
        // signal per move.
        QSignalSpy moved(&c, &PivotFieldChooser::fieldMoved);
        // An assertion and not an expectation, because the list checks below mean nothing if the
        // move was refused. A failure ends the whole test, including the remaining cases.
        ASSERT_TRUE(c.moveField(k.field, k.to, k.place)) << k.name;
        EXPECT_EQ(moved.size(), 1) << k.name;
        EXPECT_EQ(c.fieldsIn(L::Row), k.rows) << k.name;
        EXPECT_EQ(c.fieldsIn(L::Column), k.columns) << k.name;
        EXPECT_EQ(c.fieldsIn(L::Data), k.data) << k.name;
        EXPECT_EQ(c.fieldsIn(L::Filter), k.filter) << k.name;
        EXPECT_EQ(!pv.engine.field(kFDriver).visible, k.driverHidden) << k.name;
        // the lists follow and the pivot was built again
        EXPECT_EQ(c.listWidget(L::Row)->count(), int(k.rows.size())) << k.name;
        // Asks the engine itself, so a chooser that changed only its own lists would not pass.
        EXPECT_EQ(pv.engine.rowFields(), k.rows) << k.name;
    }
}

// Checks accepts() and moveField() separately: the first answers without changing anything, the
// second must return false and leave both the source and the target area as they were.
TEST(PivotViewChooser, AnAreaAFieldDoesNotAllowRefusesIt)
{
    PivotTestPivot pv(PivotTestPivot::small());
    // The permission is set on the engine's own field, through the reference field() returns,
    // before the chooser gets the model.
    pv.engine.field(velmo::test::kFDistance).allowedAreas = AllowData;
    pv.model->rebuild();
    PivotFieldChooser c;
    c.setModel(pv.model.get());
    EXPECT_FALSE(c.accepts(L::Row, velmo::test::kFDistance));
    EXPECT_TRUE(c.accepts(L::Hidden, velmo::test::kFDistance)) << "every field may be hidden";
    EXPECT_FALSE(c.moveField(velmo::test::kFDistance, L::Row, 0));
    EXPECT_EQ(c.fieldsIn(L::Data),
              (std::vector<int>{velmo::test::kFDistance, velmo::test::kFFuel}));
    EXPECT_EQ(pv.engine.rowFields(),
              (std::vector<int>{velmo::test::kFVehicle, velmo::test::kFCountry}));
}

// Covers the path from a drop position to a place in the list, which moveField called directly
// does not touch. The upper half of an item means before it, the lower half after it.
TEST(PivotViewChooser, AFieldDroppedOnAListGoesBeforeOrAfterTheItemItFellOn)
{
    // the offscreen platform runs no drag loop: the target list gets the events a drag over it
    // brings, with what the source list's drag carries
    struct Case
    {
        const char *name;
        int field;
        L to;
        int item;   // dropped on this item of the target list
        bool below; // on its lower half
        std::vector<int> rows, columns;
    };
    using velmo::test::kFCountry;
    using velmo::test::kFMonth;
    using velmo::test::kFVehicle;
    // The last two cases move a field within its own list. Pojazd dropped below Kraj leaves
    // position 0 and ends at 1, not 2, as its old place closes up. Kraj dropped on its own upper
    // half keeps the order unchanged.
    const Case cases[] = {
            {"on the upper half",
             kFCountry,
             L::Column,
             0,
             false,
             {kFVehicle},
             {kFCountry, kFMonth}},
            {"on the lower half", kFCountry, L::Column, 0, true, {kFVehicle}, {kFMonth, kFCountry}},
            {"within the list, below itself",
             kFVehicle,
             L::Row,
             1,
             true,
             {kFCountry, kFVehicle},
             {kFMonth}},
            {"within the list, on itself",
             kFCountry,
             L::Row,
             1,
             false,
             {kFVehicle, kFCountry},
             {kFMonth}},
    };
    for (const Case &k : cases) {
        PivotTestPivot pv(PivotTestPivot::small());
        PivotFieldChooser c;
        c.setModel(pv.model.get());
        c.resize(420, 360);
        // The widget is shown and its events are run so that the list has laid out its items; the
        // drop point below is taken from an item's rectangle.
        c.show();
        QApplication::processEvents();
        QListWidget *to = c.listWidget(k.to);
        const QRect r = to->visualItemRect(to->item(k.item));
        // One pixel inside the top or bottom edge, clearly within the chosen half. visualItemRect
        // gives viewport coordinates, which is why the events go to the viewport and not to the
        // list widget.
        const QPoint at(r.center().x(), k.below ? r.bottom() - 1 : r.top() + 1);
        // The events only point at the mime data and do not own it, so this pointer has to outlive
        // the drop.
        std::unique_ptr<QMimeData> mime(PivotFieldChooser::dragData(k.field, QString()));
        // The events come in the order of a real drag: enter, move, drop. They start out ignored,
        // so isAccepted() is true only if the list accepted them.
        QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted()) << k.name;
        QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &move);
        EXPECT_TRUE(move.isAccepted()) << k.name;
        QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &drop);
        // Lets posted events run before the lists are read.
        QApplication::processEvents();
        EXPECT_EQ(c.fieldsIn(L::Row), k.rows) << k.name;
        EXPECT_EQ(c.fieldsIn(L::Column), k.columns) << k.name;
    }
    // a list refuses a field its area does not allow
    PivotTestPivot pv(PivotTestPivot::small());
    pv.engine.field(velmo::test::kFDistance).allowedAreas = AllowData;
    PivotFieldChooser c;
    c.setModel(pv.model.get());
    std::unique_ptr<QMimeData> mime(
            PivotFieldChooser::dragData(velmo::test::kFDistance, QString()));
    // A refusal depends on the field and the list, not on an item, so a fixed point will do and
    // the chooser need not be shown.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(c.listWidget(L::Row)->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}
