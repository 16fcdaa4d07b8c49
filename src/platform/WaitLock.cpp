/*
 * Builds an auto-reset event from a mutex, a condition variable and one flag, where true means
 * free. wait() chooses by thread: a worker blocks on the condition variable, while the GUI thread
 * alternates event handling with short waits. Whichever path finds the flag true clears it under
 * the mutex, so one set() lets one waiter through.
 */
#include "platform/WaitLock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace velmo {

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object each thread counts as a worker, so a time-out of -1 is then
    // not capped.
    return app && QThread::currentThread() == app->thread();
}

bool WaitLock::tryTake()
{
    std::lock_guard lock(m_mutex);
    if (!m_signalled)
        return false;
    m_signalled = false;
    return true;
}

void WaitLock::set()
{
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    // Waking one waiter is enough, as only one can take the flag; a second set() before a take
    // adds nothing.
    m_cv.notify_one();
}

void WaitLock::reset()
{
    std::lock_guard lock(m_mutex);
    m_signalled = false;
}

bool WaitLock::isFree() const
{
    std::lock_guard lock(m_mutex);
    return m_signalled;
}

bool WaitLock::wait(int timeoutMs)
{
    if (onGuiThread())
        return waitGui(timeoutMs);
    return waitWorker(timeoutMs);
}

bool WaitLock::waitWorker(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    auto ready = [this] { return m_signalled; };
    if (timeoutMs < 0) {
        m_cv.wait(lock, ready);
    } else if (!m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        return false;
    }
    m_signalled = false;
    return true;
}

bool WaitLock::waitGui(int timeoutMs)
{
    using clock = std::chrono::steady_clock;
    if (timeoutMs < 0) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            qWarning("WaitLock: unbounded wait on the GUI thread capped at %d ms", kGuiWaitCapMs);
        }
        timeoutMs = kGuiWaitCapMs;
    }
    // A lock that is already free is taken before any event runs, sparing the caller needless
    // re-entry.
    if (tryTake())
        return true;
    const auto start = clock::now();
    for (;;) {
        // Let the GUI thread do its work: repaint, timers, posted calls from workers.
        QCoreApplication::processEvents(QEventLoop::AllEvents, kGuiSliceMs);
        if (tryTake())
            return true;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start)
                                 .count();
        if (elapsed >= timeoutMs)
            return false;
        const int remaining = std::max<int>(kMinRemainingMs, timeoutMs - static_cast<int>(elapsed));
        // Locked only after events were handled, so a handler can call set() or tryTake() on this
        // lock without deadlock.
        std::unique_lock lock(m_mutex);
        if (m_cv.wait_for(lock, std::chrono::milliseconds(std::min(remaining, kGuiSliceMs)),
                          [this] { return m_signalled; })) {
            m_signalled = false;
            return true;
        }
    }
}

} // namespace velmo
