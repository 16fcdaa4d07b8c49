#pragma once

#include "core/RoboczeKomunikaty.h"

#include <QCoreApplication>
#include <QThread>

namespace velmo {

// The hourglass cursor while a transfer decodes its answer. The cursor is the GUI thread's: a
// transfer running in a worker thread queues the change there (never waits for it, so a GUI
// thread that waits for the worker cannot deadlock).
class KlepsydraGUI
{
public:
    KlepsydraGUI() { ustaw(true); }
    ~KlepsydraGUI() { ustaw(false); }
    KlepsydraGUI(const KlepsydraGUI &) = delete;
    KlepsydraGUI &operator=(const KlepsydraGUI &) = delete;

private:
    static void ustaw(bool busy)
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        auto change = [busy] {
            if (busy)
                Robocze::KursorCzekaj();
            else
                Robocze::KursorDomyslny();
        };
        if (QThread::currentThread() == app->thread())
            change();
        else
            QMetaObject::invokeMethod(app, change, Qt::QueuedConnection);
    }
};

} // namespace velmo
