#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace velmo {
class GradientPanel;
}

// The older bar window of long operations (created at start, about sixty callers): a borderless
// window on top, 442 x 60, that disables the main window while it is shown. Nothing of it appears
// in the unattended "AutoRaporty" mode. Callers never close it: Ukryj lets it close itself at the
// next tick of its closing timer.
class TOPasekPostepu : public QWidget
{
    Q_OBJECT
public:
    explicit TOPasekPostepu(QWidget *parent = nullptr);
    ~TOPasekPostepu() override;

    // n > 0: a bar from 0 to n; n = 0: an endless bar that wanders over 0..20.
    void Pokaz(const QString &tekst, int n, const QString &tekst2 = QString());
    void Krok(int n);
    void Ukryj();

    QProgressBar *pb1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTimer Timer1;
    QTimer TiControlClose;

    bool DoZamkniecia = true;
    bool Nieokreslony = false;
    // Escape while the window has the focus; callers that can cancel clear it before they start.
    bool Przerwano = false;

    void Timer1Timer();
    void TiControlCloseTimer();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void handleEvents();
    void enableMainWindow(bool enabled);

    velmo::GradientPanel *m_tlo = nullptr;
};

extern TOPasekPostepu *OPasekPostepu;
