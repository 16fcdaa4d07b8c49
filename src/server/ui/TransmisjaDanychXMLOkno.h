#pragma once

#include "server/TransmisjaDanychXML.h"

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The older transfer window: borderless, centred, 444 x 70, a status line, the count of readiness
// questions, a bar and "Anuluj". It only draws what the logic tells it; "Anuluj" is the logic's
// Button2Click. Escape and the window manager cannot close it: the run closes it.
class TOTransmisjaDanychXMLOkno : public QWidget, public WidokTransmisjiDanych
{
    Q_OBJECT
public:
    explicit TOTransmisjaDanychXMLOkno(TOTransmisjaDanychXML *logika, QWidget *parent = nullptr);

    void pokazOkno() override;
    void zamknijOkno() override;
    void ustawTekst(const QString &tekst) override;
    void ustawLicznik(const QString &tekst) override;
    void ustawPostep(int pozycja) override;

    QFrame *MainPanel = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QProgressBar *pg1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_zamykanie = false;
};

// Every older transfer started from now on shows this window.
void zainstalujOknoTransmisjiDanych();
