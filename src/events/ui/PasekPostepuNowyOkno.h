#pragma once

#include "events/PasekPostepuNowy.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmo {
class GradientPanel;
}

// The window of the shared progress bar: borderless, always on top, 441 x 71, centred on the
// screen. The panel, the information line and both bars drag the window (it has no caption).
class TOProgressBarOkno : public QWidget, public WidokPaskaPostepu
{
    Q_OBJECT
public:
    // `logika` gets the cancel button's presses; nullptr for a window that only shows.
    explicit TOProgressBarOkno(TOProgressBar *logika, QWidget *parent = nullptr);

    void pokazOkno() override;
    void ukryjOkno() override;
    void ustawPasek(double percent) override;
    void ustawOpis(const QString &text) override;
    void ustawPasek2(bool visible, qint64 maximum, qint64 position) override;
    void ustawAnuluj(bool visible) override;

    velmo::GradientPanel *MainPanel = nullptr;
    QProgressBar *cxProgressBar = nullptr;
    QProgressBar *cxProgressBar1 = nullptr;
    QLabel *cxInfoLabel = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOProgressBar *m_logika;
    QPoint m_przeciaganie;
    bool m_przeciaga = false;
};

// Attaches the program's window to the shared progress logic.
void zainstalujOknoPaskaPostepu(TOProgressBar &logika);
