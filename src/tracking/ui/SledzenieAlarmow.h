#pragma once

#include "core/StartupSequence.h"
#include "tracking/SledzenieAlarmow.h"

#include <QTimer>
#include <QWidget>

class QTableView;

namespace velmo::sledzenie {
class TModelAlarmow;
}

// "Alarmy pojazdów": the lines of the vehicles' alarm inputs that went on, newest first, flashing
// red and sounding every 3 s until each is clicked. Made at start (`OSledzenieAlarmow`); the main
// window builds its watch list after the login and the live window registry hands it the states.
class TOSledzenieAlarmow : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 28;

    explicit TOSledzenieAlarmow(QWidget *parent = nullptr);
    ~TOSledzenieAlarmow() override;

    velmo::sledzenie::TSledzenieAlarmowLogika &Logika() { return m_logika; }
    // The watch list from the vehicle base (after the login).
    void WczytajPojazdy();
    void Timer1Timer();
    void Odswiez(); // the grid after the lines changed
    void EkranClick(int wiersz);    // a data row, 0-based
    void EkranDblClick(int wiersz); // the line's vehicle on a new tracking window

    QTableView *Ekran = nullptr;
    QTimer Timer1;
    // Tests replace what the window does with the world.
    std::function<void()> dzwiek;                      // "alarm.wav" queued
    std::function<void(std::int32_t id)> pokazPojazd;  // the vehicle on a tracking window

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void pokaz();
    velmo::sledzenie::TSledzenieAlarmowLogika m_logika;
    velmo::sledzenie::TModelAlarmow *m_model = nullptr;
};

extern TOSledzenieAlarmow *OSledzenieAlarmow;
