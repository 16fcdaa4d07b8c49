// The picker window: typing filters, Enter moves to the grid and chooses, Escape cancels, and in
// several mode a drag over the rows marks them and "OK" returns them.
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` once the modal window is up, then lets ShowModal return.
std::int32_t showAnd(TOWyborZBazyXMLPojedynczy &w, std::function<void()> act)
{
    // ShowModal blocks, so the actions must be queued before it is called; the zero timer fires
    // once the window's own event loop runs. If they leave the window open, reject closes it, so a
    // failed step cannot hang the test.
    QTimer::singleShot(0, &w, [&w, act] {
        act();
        if (w.isVisible())
            w.reject();
    });
    return w.ShowModal();
}

void fill(TOWyborZBazyXMLPojedynczy &w)
{
    // Emptying first lets a test fill the same window again. The third name starts with a small
    // letter to show that the filter ignores case.
    w.model().wyczysc();
    w.model().dodaj(QStringLiteral("Kowalski Jan"), 11);
    w.model().dodaj(QStringLiteral("Nowak Anna"), 12);
    w.model().dodaj(QStringLiteral("kozłowski Piotr"), 13);
    w.model().dodaj(QStringLiteral("Zięba Ewa"), 14);
}

} // namespace

TEST(PickerWindow, TypingFiltersAndEnterChooses)
{
    velmo::test::TempProgramFolder dir;
    TOWyborZBazyXMLPojedynczy w;
    EXPECT_EQ(OWyborZBazyXMLPojedynczy, &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wybierz"));
    fill(w);
    const std::int32_t id = showAnd(w, [&] {
        EXPECT_FALSE(w.Button3->isEnabled());
        QTest::keyClicks(w.Edit1, QStringLiteral("KO"));
        // "KO" matches Kowalski and kozłowski, whose case differs.
        EXPECT_EQ(w.Ekran->model()->rowCount(), 2);
        // QApplication::focusWidget reports a widget only in the active window, so the window is
        // activated before the focus is checked.
        QApplication::setActiveWindow(&w);
        w.Edit1->setFocus();
        QTest::keyClick(w.Edit1, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w.Ekran);
        // Row 1 is counted among the filtered rows and is therefore kozłowski with 13; in the full
        // list it would be Nowak with 12.
        w.Ekran->setCurrentIndex(w.Ekran->model()->index(1, 0));
        QTest::keyClick(w.Ekran, Qt::Key_Return);
    });
    EXPECT_EQ(id, 13);
    EXPECT_EQ(w.WybranaNazwa(), QStringLiteral("kozłowski Piotr"));

    // the next showing starts unfiltered; Escape cancels
    const std::int32_t cancelled = showAnd(w, [&] {
        EXPECT_TRUE(w.Edit1->text().isEmpty());
        EXPECT_EQ(w.Ekran->model()->rowCount(), 4);
        QTest::keyClick(w.Ekran, Qt::Key_Escape);
    });
    EXPECT_EQ(cancelled, 0);
}

TEST(PickerWindow, SeveralModeDragMarksAndOkReturnsThem)
{
    velmo::test::TempProgramFolder dir;
    TOWyborZBazyXMLPojedynczy w;
    w.resize(460, 440);
    fill(w);
    w.UstawWieleZaznaczen(true);
    w.WyczyscZaznaczone();
    // Marked before the showing, this entry has to come back with the dragged ones.
    w.DodajZaznaczony(14);
    const std::int32_t result = showAnd(w, [&] {
        EXPECT_TRUE(w.Button3->isEnabled());
        QWidget *vp = w.Ekran->viewport();
        // Row positions are taken inside the action because they depend on the layout of the shown
        // window.
        const auto centre = [&](int row) {
            return QPoint(20, w.Ekran->rowViewportPosition(row) + w.Ekran->rowHeight(row) / 2);
        };
        QTest::mousePress(vp, Qt::LeftButton, {}, centre(0));
        // The move is built by hand so that it reports the left button as held. A move has no
        // button of its own, hence NoButton in the first place and LeftButton in the second.
        QMouseEvent move(QEvent::MouseMove, centre(1), vp->mapToGlobal(centre(1)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, centre(1));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
    });
    // In several mode the result is 1 for "OK", not an entry's id; the ids come from Zaznaczone.
    EXPECT_EQ(result, 1);
    // The drag turned on rows 0 and 1, which are 11 and 12, and 14 was marked beforehand. Row 2
    // was not crossed, so 13 is missing.
    EXPECT_EQ(w.Zaznaczone(), (std::vector<std::int32_t>{11, 12, 14}));
    EXPECT_FALSE(w.model().wieleZaznaczen()) << "several mode ends when the window closes";
}
