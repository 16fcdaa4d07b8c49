#pragma once

#include "server/DostepXML.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The trying-port window of the login with port rotation: borderless, on top, centred on the
// screen; its bar counts the seconds of the attempt under way.
class TODX_InitWielodostep : public QWidget, public TODostepXML::OknoRotacji
{
    Q_OBJECT
public:
    explicit TODX_InitWielodostep(QWidget *parent = nullptr);
    ~TODX_InitWielodostep() override;

    // The port of the attempt now starting; the bar starts again at 0.
    void PokazPort(int port) override;

    QLabel *Label1 = nullptr;
    QLabel *lPort = nullptr;
    QProgressBar *pb1 = nullptr;
    QTimer Timer1;

    void Timer1Timer();
};
