#pragma once

#include "core/PomoceVL.h"
#include "core/TColor.h"

#include <QWidget>

namespace velmo {

// A panel painted with a two-colour gradient (the program's gradient painting, so that panels,
// grid cells and menus share one look). Child controls sit on top of it.
class GradientPanel : public QWidget
{
    Q_OBJECT
public:
    explicit GradientPanel(QWidget *parent = nullptr);

    void setColours(TColor begin, TColor end);
    TColor beginColour() const { return m_begin; }
    TColor endColour() const { return m_end; }
    // PomoceVL::GradientOdLewej, GradientOdGory or GradientUkosny; top to bottom by default.
    void setKind(int kind);
    int kind() const { return m_kind; }
    // A one-pixel frame in the given colour along the edges (borderless windows use it).
    void setFrameColour(TColor colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_begin = kolorRGB(255, 251, 245);
    TColor m_end = kolorRGB(209, 228, 248);
    int m_kind = PomoceVL::GradientOdGory;
    TColor m_frame = -1;
};

} // namespace velmo
