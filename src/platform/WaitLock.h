#pragma once

#include <condition_variable>
#include <mutex>

namespace velmo {

// A lock shared by the GUI thread and worker threads, in the manner of an auto-reset event that
// starts signalled: a successful wait takes it (the event resets), set() gives it back. It has no
// owner: any thread may give it back, and a thread that waits for a lock it already holds simply
// times out.
//
// A wait on the GUI thread keeps handling events in short slices, so windows repaint and timers fire
// while it waits; the handlers run then may wait for other locks (nested waits end first). A wait
// on the GUI thread is never unbounded: a time-out of -1 there is capped at kGuiWaitCapMs, since a
// re-entrant handler waiting for a lock held further up its own stack could otherwise never return.
class WaitLock
{
public:
    static constexpr int kInfinite = -1;
    static constexpr int kGuiWaitCapMs = 10000;
    static constexpr int kGuiSliceMs = 10;
    static constexpr int kMinRemainingMs = 5;

    WaitLock() = default;
    WaitLock(const WaitLock &) = delete;
    WaitLock &operator=(const WaitLock &) = delete;

    // True when the lock was obtained within the time-out (milliseconds; -1 = no limit off the GUI
    // thread). A time-out of 0 takes the lock only when it is free, after handling pending events
    // once on the GUI thread.
    bool wait(int timeoutMs);
    // Gives the lock back (sets the event).
    void set();
    // Marks the lock taken without waiting (resets the event).
    void reset();
    // True when the lock is free at this moment (for tests and diagnostics).
    bool isFree() const;
    // Takes the lock only when it is free, without waiting and without handling any event: for a
    // GUI-thread taker whose only possible holder is its own caller further up the stack.
    bool tryTake();

private:
    bool waitWorker(int timeoutMs);
    bool waitGui(int timeoutMs);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_signalled = true;
};

// Takes a WaitLock for a scope and gives it back at the end, also on an early return or an error.
class WaitLockGuard
{
public:
    WaitLockGuard(WaitLock &lock, int timeoutMs) : m_lock(lock), m_owned(lock.wait(timeoutMs)) {}
    ~WaitLockGuard()
    {
        if (m_owned)
            m_lock.set();
    }
    WaitLockGuard(const WaitLockGuard &) = delete;
    WaitLockGuard &operator=(const WaitLockGuard &) = delete;
    explicit operator bool() const { return m_owned; }

private:
    WaitLock &m_lock;
    bool m_owned;
};

// True on the thread of the application object (the GUI thread).
bool onGuiThread();

} // namespace velmo
