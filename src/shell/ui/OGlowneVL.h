#pragma once

#include "core/StartupSequence.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;

// The main window: a strip across the top of the screen's work area; the application's main form,
// whose closing ends the program.
class TOOGlowneVL : public QMainWindow, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOOGlowneVL(QWidget *parent = nullptr);
    ~TOOGlowneVL() override;

    // FormCreate: refuses a second copy in the same folder before anything else is set up.
    void creationHandler() override;

    // The single-instance test and the stamp.
    static bool DzialaInnaKopia();
    static void ZapiszZnacznikUr();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void Timer1Timer();
    void Porzadki();
    bool FormCloseQuery();

    QTimer m_timer1;
    int m_licznikTykniec = 0;
    int m_licznikPorzadkow = 0;
    bool m_pierwszePokazanie = true;
    QLabel *m_status = nullptr;
};

extern TOOGlowneVL *OOGlowneVL;
