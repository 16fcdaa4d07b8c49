#pragma once

#include "core/StartupSequence.h"
#include "reporting/detail/RPSzczegMapkaMC.h"

#include <QWidget>

class QCheckBox;
class QTimer;
class QToolButton;

// "Mapa": the small map the detailed report docks beside itself, showing the route around the
// report's selected row and the vehicle there. Made at start (`ORPSzczegMapkaMC`); the report
// hands it its rows (`Logika().Zrodlo`), sets the selected row and the centring countdown, and
// shows, moves or closes it.
class TORPSzczegMapkaMC : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TORPSzczegMapkaMC(QWidget *parent = nullptr);
    ~TORPSzczegMapkaMC() override;

    TRPSzczegMapkaMC &Logika() { return m_logika; }
    // The owner's selection: the row index in its list; the map centres on it at the next ticks.
    void UstawWiersz(int wiersz);
    void Timer1Timer();

    QWidget *Im1 = nullptr;
    QToolButton *SpeedButton6 = nullptr; // zoom level - 1
    QToolButton *SpeedButton7 = nullptr; // zoom level + 1
    QCheckBox *cbObsz = nullptr;
    QTimer *Timer1 = nullptr;

    // The vehicle marker, centred on the marker's pixel.
    static const QImage &ObrazPojazdu();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void uklad();
    TRPSzczegMapkaMC m_logika;
};

extern TORPSzczegMapkaMC *ORPSzczegMapkaMC;
