// The time axis as a control, driven offscreen: the range checks and their message, the scale on
// narrow and wide controls, the day change across the new year as drawn, items over both ends, the
// hover box and the click.
#include "core/DateTime.h"
#include "planning/ui/LM_TimeAxis.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using velmo::TimeAxisScale;
using velmo::TLM_TimeAxis;

namespace {

TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    TDateTime t = 0;
    EXPECT_TRUE(velmo::tryEncodeDateTime({y, mo, d, h, mi, 0, 0}, t));
    return t;
}

// A panel of the given size holding the axis; the clock stands far before every range so that
// no passed-time mark covers what the tests look at.
struct Axis
{
    std::unique_ptr<QWidget> panel = std::make_unique<QWidget>();
    TLM_TimeAxis *axis = nullptr;

    Axis(int w, int h = 120)
    {
        axis = new TLM_TimeAxis(panel.get());
        axis->SetClock([] { return 1.0; });
        panel->resize(w, h);
        panel->show();
        QApplication::processEvents();
    }
    QRgb pixel(int x, int y) const { return axis->Buffer().pixel(x, y); }
    void move(int x, int y)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), axis->mapToGlobal(QPointF(x, y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(axis, &e);
    }
    void press(int x, int y, Qt::MouseButton b = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), axis->mapToGlobal(QPointF(x, y)), b,
                      b, Qt::NoModifier);
        QApplication::sendEvent(axis, &e);
    }
};

bool red(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

bool itemColour(QRgb c)
{
    return c == qRgb(148, 0, 211) || c == qRgb(128, 0, 128);
}

} // namespace

TEST(OsCzasuKontrolka, RangeChecksAndTheirMessage)
{
    velmo::test::ScopedScriptedUi ui;
    Axis a(400);
    const TDateTime d = at(2026, 3, 10);
    a.axis->SetRange(d, d + 1);
    a.axis->SetRange(d + 2, d + 2); // equal: nothing, no message
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(a.axis->Scale().RangeStart, d);
    EXPECT_EQ(a.axis->Scale().RangeEnd, d + 1);

    a.axis->SetRange(d + 1, d); // reversed
    ASSERT_EQ(ui->calls().size(), 1);
    EXPECT_EQ(ui->calls()[0].kind, QStringLiteral("message"));
    EXPECT_EQ(ui->calls()[0].text, QStringLiteral("Bledny Zakres Dat"));
    EXPECT_EQ(ui->calls()[0].caption, QStringLiteral("Komunikat"));
    EXPECT_EQ(a.axis->Scale().RangeEnd, d + 1);

    a.axis->AddItem(QStringLiteral("x"), d + 0.5, d + 0.25);
    EXPECT_EQ(ui->messages().size(), 2);
    a.axis->AddItem(QStringLiteral("x"), d + 0.5, d + 0.5);
    EXPECT_EQ(ui->messages().size(), 2);
    EXPECT_TRUE(a.axis->Items().empty());
}

TEST(OsCzasuKontrolka, ScaleOnNarrowAndWideControls)
{
    velmo::test::ScopedScriptedUi ui;
    const TDateTime d = at(2026, 3, 10);
    Axis wide(400);
    wide.axis->SetRange(d, d + 1);
    EXPECT_EQ(wide.axis->Scale().DrawWidth, 400);
    EXPECT_EQ(wide.axis->Scale().TickStep, 140);

    wide.panel->resize(39, 120);
    QApplication::processEvents();
    EXPECT_EQ(wide.axis->Scale().DrawWidth, 39);
    EXPECT_EQ(wide.axis->Scale().TickStep, 140);

    Axis narrow(39);
    const int before = narrow.axis->Scale().TickStep;
    narrow.axis->SetRange(d, d + 3);
    EXPECT_EQ(narrow.axis->Scale().TickStep, before);
}

TEST(OsCzasuKontrolka, NewYearDrawsItsDayChange)
{
    velmo::test::ScopedScriptedUi ui;
    Axis a(400);
    const int h = a.axis->height();
    a.axis->SetRange(at(2026, 12, 31), at(2027, 1, 1, 23, 59));
    ASSERT_EQ(a.axis->Scale().DayCount, 1);
    // the red boundary runs through both grey bands at the middle
    const int x = a.axis->Scale().TimeToX(at(2027, 1, 1), a.axis->width());
    EXPECT_NEAR(x, 200, 1);
    EXPECT_TRUE(red(a.pixel(x, h - 58)));
    EXPECT_TRUE(red(a.pixel(x, h - 5)));
    EXPECT_EQ(a.pixel(x - 3, h - 5), qRgb(196, 196, 196));
}

TEST(OsCzasuKontrolka, ItemsOverBothEndsAreNotDrawn)
{
    velmo::test::ScopedScriptedUi ui;
    Axis a(400);
    const TDateTime d = at(2026, 3, 10);
    a.axis->SetRange(d, d + 1);
    a.axis->AddItem(QStringLiteral("całość"), d - 1, d + 2);
    for (int x : {10, 200, 390})
        EXPECT_FALSE(itemColour(a.pixel(x, 20))) << x;
    a.axis->AddItem(QStringLiteral("rano"), d + 0.25, d + 0.5);
    EXPECT_TRUE(itemColour(a.pixel(150, 20)));
    EXPECT_FALSE(itemColour(a.pixel(250, 20)));
    EXPECT_EQ(a.axis->Items().size(), 2u);
}

TEST(OsCzasuKontrolka, HoverShowsTheBoxAndClickRaisesTheIndex)
{
    velmo::test::ScopedScriptedUi ui;
    Axis a(400);
    const TDateTime d = at(2026, 3, 10);
    a.axis->SetRange(d, d + 1);
    a.axis->AddItem(QStringLiteral("Załadunek: Poznań"), d + 0.25, d + 0.375); // 100 .. 150
    a.axis->AddItem(QStringLiteral("Rozładunek: Łódź"), d + 0.75, d + 0.875);  // 300 .. 350
    QSignalSpy clicks(a.axis, &TLM_TimeAxis::OnItemClick);

    a.move(50, 20); // over no item
    EXPECT_FALSE(a.axis->HintShown());
    a.move(125, 20);
    EXPECT_TRUE(a.axis->HintShown());
    // the box: black border at the item's start, white inside, over the item's band
    EXPECT_EQ(a.pixel(100, 20), qRgb(0, 0, 0));
    EXPECT_EQ(a.pixel(103, 38), qRgb(255, 255, 255));
    a.move(140, 20); // still within the item: the box stays
    EXPECT_TRUE(a.axis->HintShown());
    a.move(200, 20); // left the item's period
    EXPECT_FALSE(a.axis->HintShown());
    EXPECT_TRUE(itemColour(a.pixel(103, 38)));

    a.move(325, 20); // right half: the box ends at the item's end
    EXPECT_TRUE(a.axis->HintShown());
    EXPECT_EQ(a.pixel(349, 20), qRgb(0, 0, 0));
    a.move(325, a.axis->height() - 30); // into the tick row: the box goes
    EXPECT_FALSE(a.axis->HintShown());

    a.press(325, 20, Qt::RightButton);
    a.press(325, a.axis->height() - 30);
    a.press(200, 20);
    EXPECT_EQ(clicks.count(), 0);
    a.press(325, 20);
    a.press(110, 20);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][1].toInt(), 1);
    EXPECT_EQ(clicks[1][1].toInt(), 0);
    EXPECT_EQ(clicks[0][0].value<QObject *>(), a.axis);
}
