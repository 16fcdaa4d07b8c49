#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The wait for a server job: one progress request per tick of a window timer (2000 ms unless set)
// until the server reports 9999. A failed request (not an answer of 0) is counted; with a failure
// limit set, the wait ends once the consecutive failures span that long. GUI thread.
class JobPoller : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 2000;
    static constexpr int kDone = 9999;
    static constexpr int kMinuteMs = 60000;

    // One progress request: 0 and the job's state in `progress`, or the failure's status.
    using Probe = std::function<int(int &progress)>;

    explicit JobPoller(QObject *parent = nullptr);

    std::function<void(int progress)> onProgress; // every answer but 9999
    std::function<void()> onDone;                 // 9999
    std::function<void(int status)> onGiveUp;     // the failures reached the limit

    void start(Probe probe);
    void stop();
    bool running() const { return m_running; }
    // The request of one tick (the timer calls it; tests may too).
    void poll();

    void setInterval(int ms) { m_periodMs = ms; }
    int interval() const { return m_periodMs; }
    // 0: no limit. Counted in polls of the nominal interval, so a fake timer sees the same.
    void setFailureLimit(int ms) { m_failureLimitMs = ms; }
    int failureLimit() const { return m_failureLimitMs; }
    int failures() const { return m_failures; }
    QTimer &timer() { return m_timer; }

private:
    QTimer m_timer;
    Probe m_probe;
    bool m_running = false;
    int m_periodMs = kPeriodMs;
    int m_failureLimitMs = 0;
    int m_failures = 0;
};
