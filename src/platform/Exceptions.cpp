#include "platform/Exceptions.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace velmo {

namespace {
std::mutex g_mutex;
UnhandledExceptionHandler g_handler;
} // namespace

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

QString describeException(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("(no exception)");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("nieznany wyjątek");
    }
}

void reportUnhandledException(const QString &where, std::exception_ptr error)
{
    const QString what = describeException(error);
    UnhandledExceptionHandler handler;
    {
        std::lock_guard lock(g_mutex);
        handler = g_handler;
    }
    if (handler) {
        try {
            handler(where, what);
            return;
        } catch (...) {
            // a failing handler must not take the program down with a second exception
        }
    }
    std::fprintf(stderr, "unhandled exception in %s: %s\n", where.toUtf8().constData(),
                 what.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace velmo
