// The time scroll bar as the route animation docks it, offscreen: the change notification, the
// mouse rules and what the painting puts where.
#include "core/DateTime.h"
#include "shell/ui/NW_Suwak.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace {

constexpr double kGodzina = 1.0 / 24.0;

TDateTime o(int h, int m = 0, int s = 0)
{
    TDateTime d = 0;
    velmo::tryEncodeDate(2024, 5, 14, d);
    return d + h * kGodzina + m / 1440.0 + s / 86400.0;
}

// The control 650 x 40 over 08:00 .. 20:00 with a window of 4 hours, loaded the way the owner
// loads a period, counting its notifications and where it sends the cursor.
struct Bar
{
    Bar()
    {
        host.resize(650, 40);
        bar = new TONW_TimeScrollBar(&host);
        bar->Inicjuj();
        bar->setGeometry(0, 0, 650, 40);
        bar->OnZmiana = [this](TONW_TimeScrollBar *sender) {
            EXPECT_EQ(sender, bar);
            ++zmiany;
        };
        bar->PrzesunKursor = [this](const QPoint &p) {
            kursor.push_back(bar->mapFromGlobal(p));
        };
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        bar->MinCzas = o(8);
        bar->MaksCzas = o(20);
        bar->UstawOkno(4);
        bar->ObliczKrok();
        bar->UstawPozycje(bar->MinCzas);
        zmiany = 0;
    }
    QWidget host;
    TONW_TimeScrollBar *bar = nullptr;
    int zmiany = 0;
    std::vector<QPoint> kursor;
};

TEST(TimeBarControl, EveryMoveNotifiesOnce)
{
    Bar b;
    ASSERT_EQ(b.bar->SzerokoscSkali, 600);
    b.bar->UstawPozycje(o(9));
    EXPECT_EQ(b.zmiany, 1);
    // a time outside the view moves the view and still notifies once
    b.bar->UstawPozycje(o(15));
    EXPECT_EQ(b.zmiany, 2);
    EXPECT_NEAR(b.bar->WidokOd, o(13), 1e-9);
    EXPECT_NEAR(b.bar->WidokDo, o(17), 1e-9);
    EXPECT_TRUE(b.kursor.empty()) << "the cursor follows the marker only during a drag";
}

TEST(TimeBarControl, ClickBesideTheMarkerJumpsClickOnItDoesNothing)
{
    Bar b;
    const int x0 = b.bar->PozycjaX;
    ASSERT_EQ(x0, 25);
    // on the marker: a drag starts and ends, nothing moves
    QTest::mouseClick(b.bar, Qt::LeftButton, {}, QPoint(x0 + 10, 30));
    EXPECT_EQ(b.bar->PozycjaX, x0);
    EXPECT_EQ(b.zmiany, 0);
    EXPECT_FALSE(b.bar->Przeciaganie);
    // beside it: the time under the mouse, 150 px of 600 into 08:00 .. 12:00
    QTest::mouseClick(b.bar, Qt::LeftButton, {}, QPoint(175, 30));
    EXPECT_EQ(b.zmiany, 1);
    EXPECT_NEAR(b.bar->PozycjaCzasu, o(9), 1e-9);
    EXPECT_EQ(b.bar->PozycjaX, 175);
    // another button does nothing
    QTest::mouseClick(b.bar, Qt::RightButton, {}, QPoint(400, 30));
    EXPECT_EQ(b.zmiany, 1);
}

TEST(TimeBarControl, DraggingPastTheEndMovesTheViewAndTheCursor)
{
    Bar b;
    QTest::mousePress(b.bar, Qt::LeftButton, {}, QPoint(30, 30));
    ASSERT_TRUE(b.bar->Przeciaganie);
    QTest::mouseMove(b.bar, QPoint(300, 30));
    EXPECT_EQ(b.zmiany, 1);
    EXPECT_NEAR(b.bar->PozycjaCzasu, o(9, 50), 1e-9);
    EXPECT_NEAR(b.bar->WidokOd, o(8), 1e-9) << "inside the view: it stays";
    EXPECT_TRUE(b.kursor.empty());
    // past the end of the scale: 624 of 600 px is 12:09:36, beyond the view, which centres on
    // it; the marker comes to the middle and the cursor is put on it
    QTest::mouseMove(b.bar, QPoint(649, 30));
    EXPECT_EQ(b.zmiany, 2);
    EXPECT_NEAR(b.bar->PozycjaCzasu, o(12, 9, 36), 1e-9);
    EXPECT_NEAR(b.bar->WidokOd, o(10, 9, 36), 1e-9);
    EXPECT_NEAR(b.bar->WidokDo, o(14, 9, 36), 1e-9);
    EXPECT_EQ(b.bar->PozycjaX, 325);
    ASSERT_EQ(b.kursor.size(), 1u);
    EXPECT_EQ(b.kursor[0], QPoint(325, 20));
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, QPoint(325, 30));
    EXPECT_FALSE(b.bar->Przeciaganie);
    EXPECT_NEAR(b.bar->PozycjaCzasu, o(12, 9, 36), 1e-9) << "the release of a drag is no click";
    EXPECT_EQ(b.zmiany, 2);
}

TEST(TimeBarControl, PaintsTheBandTheTicksAndTheMarker)
{
    Bar b;
    b.bar->MinCzas = o(22) - 1;
    b.bar->MaksCzas = o(10);
    b.bar->UstawOkno(12);
    b.bar->ObliczKrok();
    b.bar->UstawPozycje(o(4));
    const QImage img = b.bar->grab().toImage();
    ASSERT_EQ(b.bar->Bufor().size(), QSize(650, 40));
    EXPECT_EQ(img.pixelColor(3, 3), QColor(196, 196, 196)) << "the grey band at the top";
    EXPECT_EQ(img.pixelColor(3, 30), QColor(Qt::white)) << "the white client";
    // the day change at midnight, 2 of 12 hours in: a red line through the band and at the foot
    EXPECT_EQ(img.pixelColor(125, 2), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(125, 38), QColor(255, 0, 0));
    // a black tick mark at 06:00 (x = 25 + 8/12 of 600), outside the marker
    EXPECT_EQ(img.pixelColor(425, 18), QColor(Qt::black));
    // the marker at 04:00, framed in red
    const int x = b.bar->PozycjaX;
    EXPECT_EQ(x, 325);
    EXPECT_EQ(img.pixelColor(x - 25, 30), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(x + 24, 30), QColor(255, 0, 0));
}

} // namespace
