#pragma once

#include "events/Progress2.h"

#include <QWidget>

class QProgressBar;

// The small busy window: 404 x 29, borderless, centred, on top, half transparent on a teal ground,
// a three-colour bar and a running picture drawn over its middle.
class TOProgress2Okno : public QWidget, public WidokProgress2
{
    Q_OBJECT
public:
    explicit TOProgress2Okno(QWidget *parent = nullptr);

    void pokazOkno() override;
    void zamknijOkno() override;
    void ustawPasek(int minimum, int maximum, int position) override;
    void rysujKlatke(int frame) override;

    QProgressBar *pg = nullptr;
    int klatka() const { return m_klatka; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Animacja;
    Animacja *m_animacja = nullptr;
    int m_klatka = 0;
};

void zainstalujOknoProgress2(TOProgress2 &logika);
