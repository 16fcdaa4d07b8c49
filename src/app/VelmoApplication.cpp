/*
 * Turns SIGTERM and SIGINT into ordinary event-loop work and stops exceptions before they reach
 * Qt's dispatcher. The handler writes one byte to a socket pair, the notifier on the other end
 * wakes the loop, and onSignal closes the main window there. Without a main window it asks the
 * start-up sequence to terminate, or failing that quits the loop.
 */
#include "app/VelmoApplication.h"

#include "core/StartupSequence.h"
#include "platform/Exceptions.h"
#include "platform/QtTranslations.h"
#include "shell/ui/OGlowneVL.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmo {

namespace {
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed, so no Qt
// call belongs here.
void signalHandler(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}
} // namespace

VelmoApplication::VelmoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // the standard dialogs and menus speak the program's language
    zainstalujPolskieTlumaczeniaQt(*this);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) == 0) {
        m_signalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signalNotifier, &QSocketNotifier::activated, this, &VelmoApplication::onSignal);
        struct sigaction sa {};
        sa.sa_handler = signalHandler;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
    }
}

// The default dispositions return before the descriptors close, so a late signal does not write to
// a closed one.
VelmoApplication::~VelmoApplication()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    for (int &fd : g_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void VelmoApplication::onSignal()
{
    char buf[16];
    // Takes up to 16 waiting bytes at once, so signals that pile up cause one close.
    [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], buf, sizeof buf);
    if (OOGlowneVL) {
        OOGlowneVL->close(); // the orderly way: FormCloseQuery, then the end of the loop
        return;
    }
    if (auto *seq = StartupSequence::instance())
        seq->requestTerminate(0);
    else
        quit();
}

bool VelmoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUnhandledException(QStringLiteral("event handler"), std::current_exception());
    }
    return false;
}

} // namespace velmo
