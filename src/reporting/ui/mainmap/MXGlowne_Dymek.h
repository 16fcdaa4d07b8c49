#pragma once

#include "reporting/mainmap/MXGlowne_Dymek.h"

#include <QWidget>

#include <functional>

class QLabel;

// The position balloon of the main map window: a borderless tool window shaped as a body with a
// tail pointing at the cursor, the time and readings of a track point's first event, its icons
// and the stop that begins right after it. A press anywhere on it hands its event time back to
// the map window, which selects that grid row. Made with the map window and kept.
class TOMXGlowne_Dymek : public QWidget
{
    Q_OBJECT
public:
    // The drop shadow is painted by the window itself this far right and down of the shape.
    static constexpr int kCien = 4;

    explicit TOMXGlowne_Dymek(QWidget *parent = nullptr);

    // Fills the labels and the icon picture (UstawWartosci, UstawPostoj); the picture keeps what
    // it showed for an event without an icon block.
    void UstawTresc(const TTrescDymka &t);
    // PokazDymek's placing and showing: the tail's tip at the screen point.
    void PokazPrzy(QPoint kursor);
    TDateTime Czas() const { return m_czas; }
    std::function<void(TDateTime czas)> klikniety;

    QLabel *lData = nullptr, *Im1 = nullptr;
    QWidget *pDane = nullptr;
    QLabel *lPredkosc = nullptr, *lPaliwo = nullptr, *lRPM = nullptr, *lTemp = nullptr,
           *lNapiecie = nullptr, *lIlSat = nullptr, *lPostoj = nullptr, *lPostCzas = nullptr;
    // The picture of Im1 (tests read it).
    const QImage &ObrazIkon() const { return m_ikony; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ksztalt();
    TDateTime m_czas = 0;
    QImage m_ikony;
};
