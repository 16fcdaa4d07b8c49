/*
 * Builds two sample windows holding a time axis and registers each under a name, with a callback
 * that creates the window on demand. A callback sets the axis clock, range and stages, then shows
 * the window and runs the event loop a few rounds before returning it. The clock is a fixed time
 * instead of the current one, so the passed part of the axis is the same in each run.
 */
#include "planning/ui/LM_TimeAxisShots.h"

#include "core/DateTime.h"
#include "planning/ui/LM_TimeAxis.h"
#include "platform/ui/Shots.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace velmo {

namespace {

TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    TDateTime t = 0;
    tryEncodeDateTime({y, mo, d, h, mi, 0, 0}, t);
    return t;
}

// The panel the order windows place the axis on, framed by the window around it.
QWidget *panel(TLM_TimeAxis *&axis, int w, int h)
{
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("Oś czasu"));
    auto *l = new QVBoxLayout(window);
    l->setContentsMargins(8, 8, 8, 8);
    auto *holder = new QWidget(window);
    l->addWidget(holder);
    axis = new TLM_TimeAxis(holder);
    window->resize(w, h);
    return window;
}

// A stage as the order editor adds it: its arrival with the tolerance on both sides.
void stage(TLM_TimeAxis *axis, const char *text, TDateTime arrival, int toleranceMinutes)
{
    // A TDateTime counts days and a day has 1440 minutes: a stage at 07:30 with 60 minutes spans
    // 06:30 to 08:30.
    const double t = toleranceMinutes / 1440.0;
    axis->AddItem(QString::fromUtf8(text), arrival - t, arrival + t);
}

void hover(TLM_TimeAxis *axis, int x, int y)
{
    const QPointF p(x, y);
    QMouseEvent e(QEvent::MouseMove, p, axis->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(axis, &e);
}

void settle(QWidget *w)
{
    w->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

void registerTimeAxisShots()
{
    registerShot(QStringLiteral("TLM_TimeAxis"), [] {
        TLM_TimeAxis *axis = nullptr;
        QWidget *w = panel(axis, 860, 170);
        const TDateTime d = at(2026, 3, 10);
        axis->SetClock([d] { return d + (15 * 60 + 20) / 1440.0; });
        // Two whole days less one second, so the range ends at 23:59:59 of the second day and does
        // not touch a third.
        axis->SetRange(d, d + 2 - 1.0 / 86400);
        stage(axis, "Załadunek: Poznań, ul. Głogowska 218", d + 7.5 / 24, 60);
        stage(axis, "Rozładunek: Łódź, ul. Piotrkowska 12", d + 14.0 / 24, 90);
        stage(axis, "Rozładunek: Warszawa, al. Jerozolimskie 179", d + 1 + 9.0 / 24, 45);
        settle(w);
        // Read after settle, since the axis width is final once the shown window has been laid
        // out. The point is 14:00, the middle of the second stage (12:30 to 15:30).
        const int x = axis->Scale().TimeToX(d + 14.0 / 24, axis->width());
        hover(axis, x, 30);
        return w;
    });
    registerShot(QStringLiteral("TLM_TimeAxis_NowyRok"), [] {
        TLM_TimeAxis *axis = nullptr;
        QWidget *w = panel(axis, 860, 170);
        const TDateTime d = at(2026, 12, 31);
        axis->SetClock([d] { return d + 16.0 / 24; });
        axis->SetRange(d, d + 2 - 1.0 / 86400);
        stage(axis, "Załadunek: Gdańsk, ul. Kołobrzeska 41", d + 11.0 / 24, 30);
        stage(axis, "Rozładunek: Bydgoszcz, ul. Fordońska 199", d + 1 + 10.0 / 24, 60);
        settle(w);
        return w;
    });
}

} // namespace velmo
