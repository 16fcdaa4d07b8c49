#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace velmo {

// Runs a function on the thread of `context` and waits for it: directly when the caller already is
// on that thread (tests drive the worker loops from the GUI thread), otherwise as a blocking queued
// call. Whoever stops the calling worker must join it while handling events (joinPumping), or a
// worker blocked here would never end.
template<class F>
void runOnThreadOf(QObject *context, F &&f)
{
    if (!context || QThread::currentThread() == context->thread()) {
        std::forward<F>(f)();
        return;
    }
    QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

// Waits for a thread to end, handling the events of the calling (GUI) thread meanwhile, so that a
// worker waiting for a blocking call on this thread can finish it and see its stop flag.
inline void joinPumping(QThread &thread)
{
    while (!thread.wait(10)) {
        if (qApp && QThread::currentThread() == qApp->thread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
}

} // namespace velmo
