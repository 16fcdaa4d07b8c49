/*
 * Draws a time axis with its items into an off-screen image and answers the mouse over it. Changes
 * to the range, items, clock or size lead to Paint, which redraws all layers and asks Qt for a
 * repaint; paintEvent then copies the image. Scale_ converts between times and pixels, so its
 * width must follow the control's. The hover box is drawn straight into the same image, so
 * removing it takes a full Paint, and HintShown_ tells whether the image contains one.
 */
#include "planning/ui/LM_TimeAxis.h"

#include "core/Cp1250.h"
#include "platform/UiServices.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

const QColor kGrey(196, 196, 196);
const QColor kItemPen(148, 0, 211);
const QColor kItemBrush(128, 0, 128);
const QColor kPassed(0, 0, 255);

QFont rowFont(const QFont &base)
{
    QFont f(base);
    f.setPixelSize(11);
    return f;
}

QFont hintFont(const QFont &base)
{
    QFont f(base);
    f.setPointSize(10);
    return f;
}

// Text centred over x1 .. x2 with its top at y.
void centred(QPainter &p, int x1, int x2, int y, const QString &text)
{
    // With x1 0, x2 100 and a text 40 wide, the text starts at 30.
    const int w = p.fontMetrics().horizontalAdvance(text);
    const int h = p.fontMetrics().height();
    p.drawText(QRect((x1 + x2 - w) / 2, y, w + 1, h), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

TLM_TimeAxis::TLM_TimeAxis(QWidget *owner)
    : QWidget(owner)
    , Clock_([] { return velmo::now(); })
{
    // The image covers the whole control, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking Qt reports moves only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    if (owner) {
        // fills the panel
        QLayout *l = owner->layout();
        if (!l) {
            l = new QVBoxLayout(owner);
            l->setContentsMargins(0, 0, 0, 0);
        }
        l->addWidget(this);
    }
    // The scale needs its width before the first Paint, which converts times to pixels.
    Scale_.SetWidth(width());
    Buffer_ = QImage(size(), QImage::Format_RGB32);
    Paint();
}

void TLM_TimeAxis::SetClock(std::function<TDateTime()> clock)
{
    Clock_ = std::move(clock);
    Paint();
}

void TLM_TimeAxis::ShowRangeError()
{
    ui().showMessage(QStringLiteral("Bledny Zakres Dat"), QStringLiteral("Komunikat"),
                     MessageKind::Plain);
}

void TLM_TimeAxis::SetRange(TDateTime start, TDateTime end)
{
    if (end < start) {
        ShowRangeError();
        return;
    }
    if (Scale_.SetRange(start, end))
        Paint();
}

void TLM_TimeAxis::AddItem(const QString &text, TDateTime start, TDateTime end)
{
    if (end < start) {
        ShowRangeError();
        return;
    }
    // An item of zero length is dropped without a message; the reversed one was reported above.
    if (!(end > start))
        return;
    Items_.push_back({start, end, text});
    Paint();
}

void TLM_TimeAxis::ClearItems()
{
    // The old bands stay in the picture until the next Paint. AddItem paints by itself, but
    // clearing alone needs a Paint from the caller.
    Items_.clear();
}

void TLM_TimeAxis::Paint()
{
    // The redraw wipes the hover box out of the image, so the flag must fall with it.
    HintShown_ = false;
    if (Buffer_.size() != size())
        Buffer_ = QImage(size(), QImage::Format_RGB32);
    // A control with no width or height has a null image, which a painter cannot open.
    if (Buffer_.isNull()) {
        update();
        return;
    }
    QPainter p(&Buffer_);
    // The order sets what lies on top: the passed-time mark is drawn last, over the items.
    DrawBackground(p);
    DrawDays(p);
    DrawTicks(p);
    DrawItems(p);
    DrawPassed(p);
    p.end();
    update();
}

void TLM_TimeAxis::DrawBackground(QPainter &p)
{
    p.setPen(kGrey);
    p.setBrush(Qt::white);
    p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

void TLM_TimeAxis::DrawDays(QPainter &p)
{
    const int h = height();
    const int w = width();
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawRect(QRect(0, TimeAxisScale::DayBandTop(h), w, 15));
    p.drawRect(QRect(0, TimeAxisScale::DateBandTop(h), w, 15));
    p.setBrush(Qt::NoBrush);
    p.setFont(rowFont(font()));
    p.setPen(Qt::red);
    const auto texts = [&](TDateTime day, int x1, int x2) {
        centred(p, x1, x2, TimeAxisScale::DayBandTop(h), fromCp1250(TimeAxisDayName(day)));
        centred(p, x1, x2, TimeAxisScale::DateTextTop(h), fromCp1250(TimeAxisDateText(day)));
    };
    // Each boundary closes the day before it. With one boundary at 200 and a drawing width of 400,
    // the first day is centred over 0 to 200 and the second, after the loop, over 200 to 400.
    int prev = 0;
    TDateTime day = std::floor(Scale_.RangeStart);
    for (TDateTime b : Scale_.DayBoundaries()) {
        const int x = Scale_.TimeToX(b, w);
        texts(day, prev, x);
        p.drawLine(x, TimeAxisScale::DayBandTop(h), x, h);
        prev = x;
        day = b;
    }
    if (prev < Scale_.DrawWidth)
        texts(day, prev, Scale_.DrawWidth);
}

void TLM_TimeAxis::DrawTicks(QPainter &p)
{
    const int h = height();
    const int w = width();
    p.setFont(rowFont(font()));
    p.setPen(Qt::black);
    // Far enough left that the first label always passes the gap test.
    int lastRight = -100;
    for (TDateTime t : Scale_.Ticks()) {
        const int x = Scale_.TimeToX(t, w);
        // centred on its tick, but kept whole inside the control at both ends; a label that
        // would run into the one before it is left out (its tick stays)
        const QString label = fromCp1250(TimeAxisHourText(t));
        const int lw = p.fontMetrics().horizontalAdvance(label);
        // In a control 400 wide, a label of 30 moves from -15 to 2 at the left end and from 385 to
        // 368 at the right. The inner max keeps the upper limit from falling below 2, which
        // std::clamp requires.
        const int left = std::clamp(x - lw / 2, 2, std::max(2, w - lw - 2));
        // At least 4 pixels must separate labels: after one that spans 2 to 32, the next may start
        // at 36.
        if (left >= lastRight + 4) {
            p.drawText(
                    QRect(left, TimeAxisScale::HourLabelTop(h), lw + 1, p.fontMetrics().height()),
                    Qt::AlignLeft | Qt::AlignTop, label);
            lastRight = left + lw;
        }
        p.drawLine(x, h - 50, x, h - 40);
        p.drawLine(x, h - 25, x, h - 15);
    }
}

void TLM_TimeAxis::DrawItems(QPainter &p)
{
    const int bottom = TimeAxisScale::ItemsBottom(height());
    QPen pen(kItemPen);
    pen.setWidth(3);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(kItemBrush);
    for (const TItemRec &item : Items_) {
        const TimeAxisScale::Span s = Scale_.ItemSpan(item.Start, item.End, width());
        if (!s.drawn)
            continue;
        // The two-point QRect includes both corners, hence the minus one. The max keeps a band
        // whose ends share a pixel from turning inside out.
        p.drawRect(QRect(QPoint(s.x1, 1), QPoint(std::max(s.x1, s.x2 - 1), bottom - 1)));
    }
}

void TLM_TimeAxis::DrawPassed(QPainter &p)
{
    // SetClock accepts an empty function, in which case the present moment is used. A negative
    // result draws no mark.
    const int right = Scale_.PassedRight(Clock_ ? Clock_() : velmo::now(), width());
    if (right >= 0) {
        QPen pen(kPassed);
        pen.setWidth(2);
        p.setPen(pen);
        // The diagonal pattern leaves gaps, so items beneath the mark stay visible.
        p.setBrush(QBrush(kPassed, Qt::BDiagPattern));
        p.drawRect(QRect(QPoint(0, 1), QPoint(std::max(0, right - 1),
                                              TimeAxisScale::PassedBottom(height()) - 1)));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
}

void TLM_TimeAxis::DrawHint(const TItemRec &item, int mouseX)
{
    if (Buffer_.isNull())
        return;
    QPainter p(&Buffer_);
    p.setFont(hintFont(font()));
    const QString line2 = fromCp1250(TimeAxisHintPeriod(item.Start, item.End));
    const QFontMetrics fm = p.fontMetrics();
    // The wider line sets the box, with 10 pixels on each side: lines of 80 and 120 give 140.
    const int boxWidth
            = std::max(fm.horizontalAdvance(item.Text), fm.horizontalAdvance(line2)) + 20;
    const int left = Scale_.HintLeft(item.Start, item.End, boxWidth, mouseX, width());
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(QRect(left, 0, boxWidth - 1, 40));
    p.drawText(QRect(left + 10, 5, boxWidth - 10, fm.height()), Qt::AlignLeft | Qt::AlignTop,
               item.Text);
    p.drawText(QRect(left + 10, 20, boxWidth - 10, fm.height()), Qt::AlignLeft | Qt::AlignTop,
               line2);
}

void TLM_TimeAxis::paintEvent(QPaintEvent *)
{
    // An image of the wrong size is redrawn before it is copied.
    if (Buffer_.size() != size())
        Paint();
    QPainter p(this);
    p.drawImage(0, 0, Buffer_);
}

void TLM_TimeAxis::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The scale takes the new width first, or Paint would place everything by the old one.
    Scale_.SetWidth(width());
    Buffer_ = QImage(size(), QImage::Format_RGB32);
    Paint();
}

void TLM_TimeAxis::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int bottom = TimeAxisScale::ItemsBottom(height());
    if (pos.x() < 0 || pos.x() > width() - 1 || pos.y() < 0 || pos.y() > bottom) {
        if (HintShown_)
            Paint(); // the box disappears
        return;
    }
    CursorTime_ = Scale_.XToTime(pos.x());
    if (HintShown_) {
        // The box stays while the cursor's time is within the hovered item. Leaving it only
        // removes the box; another item's box waits for the next move.
        if (CursorTime_ < HoverStart_ || CursorTime_ > HoverEnd_)
            Paint();
        return;
    }
    for (const TItemRec &item : Items_) {
        // The ends are excluded, so at the exact moment where one item ends and the next starts
        // neither matches. Among overlapping items the last match sets the hover limits.
        if (item.Start < CursorTime_ && CursorTime_ < item.End) {
            HoverStart_ = item.Start;
            HoverEnd_ = item.End;
            HintShown_ = true;
            DrawHint(item, pos.x());
        }
    }
    if (HintShown_)
        update();
}

void TLM_TimeAxis::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (HintShown_)
        Paint();
}

void TLM_TimeAxis::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (pos.y() < 1 || pos.y() > TimeAxisScale::ItemsBottom(height()))
        return;
    CursorTime_ = Scale_.XToTime(pos.x());
    // The signal goes out for each item under the cursor, overlapping ones included. The size is
    // read again on each pass, so a directly connected slot that clears the items ends the loop.
    for (int i = 0; i < int(Items_.size()); ++i)
        if (Items_[std::size_t(i)].Start < CursorTime_ && CursorTime_ < Items_[std::size_t(i)].End)
            Q_EMIT OnItemClick(this, i);
}

} // namespace velmo
