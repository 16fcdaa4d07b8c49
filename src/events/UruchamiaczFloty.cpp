#include "events/UruchamiaczFloty.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace UruchamiaczFloty {

int LiczbaWatkow(int limit)
{
    int n = std::max(1, QThread::idealThreadCount());
    if (limit > 0)
        n = std::min(n, limit);
    return n;
}

namespace {

int serial(const TParametry &p)
{
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int done = 0;
    for (int i = 0; i < p.Liczba; ++i) {
        if (p.Przerwij && p.Przerwij())
            break;
        if (p.Praca)
            p.Praca(i);
        if (p.Wstaw)
            p.Wstaw(i);
        ++done;
        if (p.Postep && clock::now() - last >= std::chrono::milliseconds(p.OdstepMs)) {
            p.Postep(done);
            last = clock::now();
        }
    }
    if (p.Postep)
        p.Postep(done);
    return done;
}

} // namespace

int Uruchom(const TParametry &p)
{
    if (p.Liczba <= 0) {
        if (p.Postep)
            p.Postep(0);
        return 0;
    }
    const int watki = std::min(p.Liczba, p.Watki > 0 ? p.Watki : LiczbaWatkow());
    if (watki <= 1)
        return serial(p);

    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> finished; // guarded by m
    int running = watki;       // guarded by m

    std::vector<std::thread> pool;
    pool.reserve(std::size_t(watki));
    for (int t = 0; t < watki; ++t)
        pool.emplace_back([&] {
            for (;;) {
                if (stop.load())
                    break;
                const int i = next.fetch_add(1);
                if (i >= p.Liczba)
                    break;
                if (p.Praca)
                    p.Praca(i);
                {
                    std::lock_guard lock(m);
                    finished.push_back(i);
                }
                cv.notify_one();
            }
            {
                std::lock_guard lock(m);
                --running;
            }
            cv.notify_one();
        });

    int done = 0;
    std::vector<int> batch;
    for (;;) {
        bool all;
        {
            std::unique_lock lock(m);
            cv.wait_for(lock, std::chrono::milliseconds(p.OdstepMs), [&] { return running == 0; });
            batch.swap(finished);
            all = running == 0;
        }
        // results go in by position, whatever order the workers finished in
        std::sort(batch.begin(), batch.end());
        for (const int i : batch)
            if (p.Wstaw)
                p.Wstaw(i);
        done += int(batch.size());
        batch.clear();
        if (all)
            break;
        if (p.Postep)
            p.Postep(done);
        if (!stop.load() && p.Przerwij && p.Przerwij())
            stop.store(true);
    }
    for (std::thread &t : pool)
        t.join();
    if (p.Postep)
        p.Postep(done);
    return done;
}

} // namespace UruchamiaczFloty
