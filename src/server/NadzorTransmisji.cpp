#include "server/NadzorTransmisji.h"

#include "server/XMLDataRAW.h"

#include <algorithm>
#include <climits>

namespace velmo {

void restartStallCount(std::atomic<int> &stall)
{
    int v = stall.load();
    while (v > 0 && !stall.compare_exchange_weak(v, 0)) {
    }
}

bool stallTick(std::atomic<int> &stall, int limit)
{
    int v = stall.load();
    if (v < 0)
        return false;
    if (v + 1 <= limit) {
        stall.compare_exchange_strong(v, v + 1);
        return false;
    }
    stall = -1;
    return true;
}

void TransferProgress::report(qint64 done, qint64 total, bool upload, std::atomic<int> &stall)
{
    // Qt closes a request with an empty upload report, which announces and moves nothing
    if (done == 0 && total == 0)
        return;
    if (!m_direction || *m_direction != upload) {
        if (m_direction)
            end();
        m_direction = upload;
        if (bar)
            bar->Pasek2Start(std::max<qint64>(total, 0));
        if (pair) {
            pair->rozmiar = static_cast<std::int32_t>(std::clamp<qint64>(total, 0, INT32_MAX));
            pair->przeslano = 0;
        }
    }
    if (bar)
        bar->Pasek2Pozycja(done);
    if (pair)
        pair->przeslano = static_cast<std::int32_t>(std::clamp<qint64>(done, 0, INT32_MAX));
    restartStallCount(stall);
}

void TransferProgress::finish()
{
    if (!m_direction)
        return;
    end();
    m_direction.reset();
}

void TransferProgress::end()
{
    if (bar)
        bar->Pasek2Ukryj();
    if (pair)
        pair->przeslano = -1;
}

} // namespace velmo
