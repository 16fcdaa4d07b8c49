#include "platform/WaitLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <thread>

using velmo::WaitLock;

TEST(WaitLock, FreshLockIsFreeAndASecondWaitTimesOut)
{
    WaitLock lock;
    EXPECT_TRUE(lock.isFree());
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(lock.wait(1000));
    EXPECT_LT(t.elapsed(), 900) << "a free lock is taken without waiting out the time-out";
    EXPECT_FALSE(lock.isFree());
    t.restart();
    EXPECT_FALSE(lock.wait(150));
    EXPECT_GE(t.elapsed(), 140);
    lock.set();
    EXPECT_TRUE(lock.wait(0));
    EXPECT_FALSE(lock.wait(0));
    lock.reset();
    EXPECT_FALSE(lock.isFree());
}

TEST(WaitLock, ReleaseFromAnotherThreadWakesAWorkerWaiter)
{
    WaitLock lock;
    ASSERT_TRUE(lock.wait(0));
    std::atomic<bool> got{false};
    std::thread waiter([&] { got = lock.wait(WaitLock::kInfinite); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(got.load());
    lock.set(); // any thread may give the lock back
    waiter.join();
    EXPECT_TRUE(got.load());
    EXPECT_FALSE(lock.isFree());
}

TEST(WaitLock, GuiThreadKeepsHandlingEventsWhileItWaits)
{
    ASSERT_TRUE(velmo::onGuiThread());
    WaitLock lock;
    ASSERT_TRUE(lock.wait(0));
    std::atomic<int> ticks{0};
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    // a worker gives the lock back once the timer has fired during the wait (a wait that
    // handles no events never sees a tick and times out)
    std::thread releaser([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (ticks < 5 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.set();
    });
    EXPECT_TRUE(lock.wait(5000));
    releaser.join();
    EXPECT_GE(ticks, 5);
}

TEST(WaitLock, GuiThreadWaitingForALockItHoldsTimesOutInsteadOfHanging)
{
    WaitLock lock;
    ASSERT_TRUE(lock.wait(1000));
    // a handler run during a nested wait tries to take the lock held further up: it must come back
    bool nestedResult = true;
    QTimer::singleShot(0, [&] { nestedResult = lock.wait(100); });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(lock.wait(400));
    EXPECT_FALSE(nestedResult);
    EXPECT_LT(t.elapsed(), 2000);
}

TEST(WaitLock, CallsPostedToTheGuiThreadRunDuringItsWait)
{
    // the pattern of a worker that hands a result to the GUI thread while the GUI thread waits for
    // a lock the worker holds: no deadlock
    WaitLock lock;
    std::atomic<bool> delivered{false};
    std::atomic<bool> taken{false};
    std::thread worker([&] {
        const bool got = lock.wait(1000);
        taken = true;
        ASSERT_TRUE(got);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { delivered = true; },
                                  Qt::BlockingQueuedConnection);
        lock.set();
    });
    while (!taken) // the worker holds the lock before the GUI thread asks for it
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(lock.wait(5000));
    worker.join();
    EXPECT_TRUE(delivered.load());
}

TEST(WaitLock, GuardGivesTheLockBackOnEveryWayOut)
{
    WaitLock lock;
    {
        velmo::WaitLockGuard g(lock, 100);
        ASSERT_TRUE(g);
        EXPECT_FALSE(lock.isFree());
        velmo::WaitLockGuard second(lock, 0);
        EXPECT_FALSE(second); // not taken, so not given back either
    }
    EXPECT_TRUE(lock.isFree());
}
