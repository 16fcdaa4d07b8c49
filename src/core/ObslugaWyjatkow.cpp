#include "core/ObslugaWyjatkow.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/StartupSequence.h"
#include "core/ZnacznikUr.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace velmo {

namespace {

std::mutex g_actionsMutex;
ExceptionHandlerActions g_actions;

ExceptionHandlerActions actions()
{
    std::lock_guard lock(g_actionsMutex);
    return g_actions;
}

std::uint32_t tickNow(const ExceptionHandlerActions &a)
{
    return a.tick ? a.tick() : tickMs();
}

void terminateApp(const ExceptionHandlerActions &a)
{
    if (a.terminate) {
        a.terminate(kExceptionExitCode);
    } else if (auto *seq = StartupSequence::instance()) {
        seq->requestTerminate(kExceptionExitCode);
    } else {
        QCoreApplication::exit(kExceptionExitCode);
    }
}

void haltApp(const ExceptionHandlerActions &a)
{
    if (a.halt) {
        a.halt(kExceptionExitCode);
        return;
    }
    if (auto *seq = StartupSequence::instance())
        seq->endNow(kExceptionExitCode);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kExceptionExitCode);
}

bool unattended()
{
    // before the global state exists the mode can only be read off the parameters
    if (oglowny)
        return oglowny->TrybAutoRaporty;
    return parameterContains(startParameters(), u"AutoRaporty");
}

// The absolute distance of two 32-bit ticks, taken as plain numbers (a wrap
// of the tick counter between two exceptions therefore reads as a long pause).
std::int64_t tickDistance(std::uint32_t a, std::uint32_t b)
{
    const std::int64_t d = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
    return d < 0 ? -d : d;
}

} // namespace

void setExceptionHandlerActions(ExceptionHandlerActions a)
{
    std::lock_guard lock(g_actionsMutex);
    g_actions = std::move(a);
}

void TraceWyjatkuAplikacji(const QString &message)
{
    DopiszDoPliku(logTimeText() + QStringLiteral("  ") + message,
                  programPath(QStringLiteral("excpt.log")));
}

void ObslugaWyjatku(const QString &message)
{
    using namespace glowny;
    const ExceptionHandlerActions a = actions();
    if (!ZatrzymanieTrwa) {
        const std::uint32_t now = tickNow(a);
        if (tickDistance(OstatniWyjatek, now) >= 5000)
            LicznikWyjatkow = 0;
        else
            ++LicznikWyjatkow;
        OstatniWyjatek = now;

        if (LicznikWyjatkow > 5) {
            ZatrzymanieTrwa = true;
            haltApp(a);
            return;
        }
        if (unattended()) {
            TraceAutoRP(QStringLiteral("Except. HALT! ") + message);
            ZatrzymanieTrwa = true;
            terminateApp(a);
        }
        TraceBledow(message);
        // a modal box: exceptions raised while it is open come back into this handler
        Robocze::Komunikat(QStringLiteral("Błąd połączenia. Aplikacja zostanie zamknięta"),
                           QStringLiteral("Uwaga"));
        ur::remove();
        ZatrzymanieTrwa = true;
        terminateApp(a);
    }
    TraceWyjatkuAplikacji(message);
}

void handleUnhandledException(const QString &where, const QString &what)
{
    Q_UNUSED(where)
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
                app, [what] { ObslugaWyjatku(what); }, Qt::QueuedConnection);
        return;
    }
    ObslugaWyjatku(what);
}

} // namespace velmo
