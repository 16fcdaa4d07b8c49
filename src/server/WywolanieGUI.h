#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace velmo {

// Runs a function on the thread of `context` and waits for it: directly when the caller already is
// on that thread (tests drive the worker loops from the GUI thread), otherwise as a blocking queued
// call. Whoever stops the calling worker must join it with joinPumping(thread, context), or a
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

// Waits for a thread to end, serving meanwhile only the calls the worker queued on `context` (the
// object its runOnThreadOf calls name) and on the server access (a worker's re-login after status
// 201 waits for it), so that a worker waiting for one can finish it and see its stop flag. Nothing
// else is dispatched: a stop can come from a destructor during the program's ending, where other
// posted events (a window's first showing, a modal question) must not run.
void joinPumping(QThread &thread, QObject *context);

} // namespace velmo
