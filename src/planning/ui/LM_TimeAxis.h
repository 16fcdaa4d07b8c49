#pragma once

#include "core/DateTime.h"
#include "planning/TimeAxisScale.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace velmo {

// A period of time drawn as a horizontal axis: day names and dates in grey bands at the bottom,
// hour ticks between them, a hatched mark over the time already passed, and items as coloured
// bands above. Hovering an item shows a box with its text and period; clicking it raises
// OnItemClick with the item's index. Everything is drawn into an off-screen picture of the
// control's size, which is then copied to the screen.
class TLM_TimeAxis : public QWidget
{
    Q_OBJECT

public:
    struct TItemRec
    {
        TDateTime Start = 0;
        TDateTime End = 0;
        QString Text;
    };

    // The control fills the owner panel; its range is today .. tomorrow.
    explicit TLM_TimeAxis(QWidget *owner);

    // "Bledny Zakres Dat" for an end before the start; equal ends change nothing.
    void SetRange(TDateTime start, TDateTime end);
    void AddItem(const QString &text, TDateTime start, TDateTime end);
    void ClearItems(); // no redraw

    const std::vector<TItemRec> &Items() const { return Items_; }
    const TimeAxisScale &Scale() const { return Scale_; }
    const QImage &Buffer() const { return Buffer_; }
    bool HintShown() const { return HintShown_; }
    TDateTime CursorTime() const { return CursorTime_; }

    // The clock of the passed-time mark (the present moment unless set).
    void SetClock(std::function<TDateTime()> clock);

    // Draws the whole control into the buffer and shows it (the hover box disappears).
    void Paint();

Q_SIGNALS:
    void OnItemClick(QObject *sender, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void DrawBackground(QPainter &p);
    void DrawDays(QPainter &p);
    void DrawTicks(QPainter &p);
    void DrawItems(QPainter &p);
    void DrawPassed(QPainter &p);
    void DrawHint(const TItemRec &item, int mouseX);
    void ShowRangeError();

    std::vector<TItemRec> Items_;
    QImage Buffer_;
    bool HintShown_ = false;
    TimeAxisScale Scale_;
    TDateTime CursorTime_ = 0;
    TDateTime HoverStart_ = 0;
    TDateTime HoverEnd_ = 0;
    std::function<TDateTime()> Clock_;
};

} // namespace velmo
