#pragma once

#include "shell/NW_Suwak.h"

#include <QImage>
#include <QWidget>

#include <functional>

// The time scroll bar of the route animation: a scale of a few hours of the animated period with
// the day changes and their dates, and a marker of the current time that the user drags or moves
// by clicking beside it. Every change of the current time reaches the owner through OnZmiana. The
// owner sets the period (MinCzas, MaksCzas) and the window length; the control keeps the view
// around the current time. Painted into an off-screen picture and copied in one step, opaque, so
// that repainting on every mouse move of a drag does not flicker.
class TONW_TimeScrollBar : public QWidget, public TNW_SkalaCzasu
{
    Q_OBJECT
public:
    // The owner becomes the parent.
    explicit TONW_TimeScrollBar(QWidget *owner);
    ~TONW_TimeScrollBar() override;

    // Right after creation: an 8-pixel font of its own, the marker 16 .. 40 high, a window of 12
    // hours.
    void Inicjuj();
    // Moves the current time: the view follows when the time leaves it, the marker stays under
    // the mouse during a drag, the control repaints at once and OnZmiana is raised.
    void UstawPozycje(TDateTime czas);

    // Raised after every change of the current time (sender: the control).
    std::function<void(TONW_TimeScrollBar *sender)> OnZmiana;
    // Puts the mouse cursor at a point of the screen; the platform may refuse, which changes
    // nothing else. Tests replace it to see where the cursor was sent.
    std::function<void(const QPoint &globalny)> PrzesunKursor;

    const QImage &Bufor() const { return m_bufor; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ZmianaRozmiaru();
    void Rysuj(QPainter &p) const;

    QImage m_bufor;
    bool m_zainicjowany = false;
};
