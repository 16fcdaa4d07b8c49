#pragma once

#include <QApplication>

class QSocketNotifier;

namespace velmo {

// The application object: every exception that escapes an event handler reaches the program's
// handler here instead of ending the process; SIGTERM and SIGINT close the main window the orderly
// way (so the single-instance stamp is removed and the objects are destroyed in order).
class VelmoApplication : public QApplication
{
    Q_OBJECT
public:
    VelmoApplication(int &argc, char **argv);
    ~VelmoApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void onSignal();

    QSocketNotifier *m_signalNotifier = nullptr;
};

} // namespace velmo
