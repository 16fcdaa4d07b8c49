#include "core/ui/GradientPanel.h"

#include <QPainter>

namespace velmo {

GradientPanel::GradientPanel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientPanel::setColours(TColor begin, TColor end)
{
    m_begin = begin;
    m_end = end;
    update();
}

void GradientPanel::setKind(int kind)
{
    m_kind = kind;
    update();
}

void GradientPanel::setFrameColour(TColor colour)
{
    m_frame = colour;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PomoceVL::RysujGradient(p, rect(), m_begin, m_end, m_kind);
    if (m_frame >= 0) {
        p.setPen(toQColor(m_frame));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace velmo
