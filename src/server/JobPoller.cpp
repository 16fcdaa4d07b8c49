#include "server/JobPoller.h"

JobPoller::JobPoller(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &JobPoller::poll);
}

void JobPoller::start(Probe probe)
{
    m_probe = std::move(probe);
    m_failures = 0;
    m_running = true;
    m_timer.start(m_periodMs);
}

void JobPoller::stop()
{
    m_running = false;
    m_timer.stop();
}

void JobPoller::poll()
{
    if (!m_running || !m_probe)
        return;
    int progress = 0;
    const int status = m_probe(progress);
    // a hook run while the request waited may have stopped the wait meanwhile
    if (!m_running)
        return;
    if (status != 0) {
        ++m_failures;
        // counted in polls of the interval, so that a fake timer measures the same minute
        if (m_failureLimitMs > 0
            && std::int64_t(m_failures) * std::max(m_periodMs, 1) >= m_failureLimitMs) {
            stop();
            if (onGiveUp)
                onGiveUp(status);
        }
        return;
    }
    m_failures = 0;
    if (progress == kDone) {
        stop();
        if (onDone)
            onDone();
        return;
    }
    if (onProgress)
        onProgress(progress);
}
