#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The program's handler of every exception that escapes a window's event handling, a creation
// handler from the global state on, or a worker thread (installed with
// velmo::setUnhandledExceptionHandler at start). Its state is the shared glowny::ZatrzymanieTrwa,
// glowny::OstatniWyjatek and glowny::LicznikWyjatkow.
//
// The first exception writes "errors.txt", warns "Błąd połączenia. Aplikacja zostanie zamknięta",
// deletes "ur.bin" and ends the program the orderly way; exceptions that come while the warning is
// open re-enter the handler, and more than five of them in quick succession (less than 5000 ms
// apart) end the process at once. Every exception that does not end the process at once is written
// to "excpt.log". Both endings are failures and exit with code 1.
namespace velmo {

inline constexpr int kExceptionExitCode = 1;

// What the handler does to the world, replaceable for tests. An empty member keeps the default:
// tick = tickMs(); terminate = the start-up sequence's orderly ending (requestTerminate);
// halt = the immediate ending (StartupSequence::endNow, which destroys the objects created so far).
// A halt function of a test may return; the handler then stops as if the process had ended.
struct ExceptionHandlerActions
{
    std::function<std::uint32_t()> tick;
    std::function<void(int code)> terminate;
    std::function<void(int code)> halt;
};

void setExceptionHandlerActions(ExceptionHandlerActions actions);

// The handler for one exception with its message; runs on the GUI thread.
void ObslugaWyjatku(const QString &message);

// The function to install with setUnhandledExceptionHandler: called on any thread, it hands the
// exception to the GUI thread (queued) unless it already runs there.
void handleUnhandledException(const QString &where, const QString &what);

// "excpt.log": time, two blanks, the message.
void TraceWyjatkuAplikacji(const QString &message);

} // namespace velmo
