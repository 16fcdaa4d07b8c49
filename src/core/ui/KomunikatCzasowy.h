#pragma once

#include "core/PomoceVL.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmo {
class GradientPanel;
}

// The timed message (created at start): a borderless window on top, 414 x 127, with two centred
// lines and a button; shown without blocking by TOPomoceVL::PokazKomunikatCzasowy, it closes itself
// when its countdown of seconds runs out (after about s + 1 seconds) or at the button.
class TOKomunikatCzasowy : public QWidget, public PomoceVL::OknoKomunikatuCzasowego
{
    Q_OBJECT
public:
    explicit TOKomunikatCzasowy(QWidget *parent = nullptr);
    ~TOKomunikatCzasowy() override;

    void PokazKomunikat(const QString &linia1, const QString &linia2, velmo::TColor kolor,
                        int sekundy, const QString &przycisk) override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer Timer1;

    int sekundy() const { return m_sekundy; }
    int licznik() const { return m_licznik; }
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreLabels();

    velmo::GradientPanel *m_tlo = nullptr;
    int m_sekundy = 0;
    int m_licznik = 0;
};

extern TOKomunikatCzasowy *OKomunikatCzasowy;
