/*
 * Keeps a growing list of named window makers and offers a bounded wait that pumps events.
 */
#include "platform/ui/Shots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace velmo {

namespace {
// Built on the first call, so a registration made during static initialisation finds a live list.
std::vector<Shot> &store()
{
    static std::vector<Shot> shots;
    return shots;
}
} // namespace

void registerShot(const QString &name, std::function<QWidget *()> make)
{
    store().push_back(Shot{name, std::move(make)});
}

const std::vector<Shot> &registeredShots() { return store(); }

void waitForShot(int ms, const std::function<bool()> &ready)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (ready && ready())
            return;
        QThread::msleep(10);
    }
}

} // namespace velmo
