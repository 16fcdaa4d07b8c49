#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace velmo {

// Every route by which an exception can escape ends here: event handlers (the application's
// notify), the creation handlers of the start-up objects from the global state on, and the bodies
// of worker threads (runGuarded). The program's handler is installed once at start; until then, and
// in tests that install none, the exception is written to stderr.
//
// The handler may be called on any thread; it must hand work that touches windows to the GUI thread.
using UnhandledExceptionHandler = std::function<void(const QString &where, const QString &what)>;

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void reportUnhandledException(const QString &where, std::exception_ptr error);

// The message of an exception (the what() text, or a generic text for other thrown values).
QString describeException(std::exception_ptr error);

// Runs f and reports whatever it throws; nothing escapes (worker thread bodies, timer slots).
template <class F>
void runGuarded(const QString &where, F &&f) noexcept
{
    try {
        f();
    } catch (...) {
        reportUnhandledException(where, std::current_exception());
    }
}

} // namespace velmo
