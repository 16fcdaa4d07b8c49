#pragma once

#include <QtGlobal>

#include <atomic>
#include <optional>

class TPasekTransmisji;
struct TPostepTransmisji;

namespace velmo {

// The progress of the transfer under way as the transfer modules report it: a bar and the
// caller's pair follow each direction of the exchange (the upload of a request, the download of
// its answer), and every report of moving bytes restarts the stall watchdog's count.
class TransferProgress
{
public:
    TPasekTransmisji *bar = nullptr;   // GUI thread only
    TPostepTransmisji *pair = nullptr; // any thread

    // A report of the HTTP client; `stall` is the watchdog's counter (left at -1 once dropped).
    void report(qint64 done, qint64 total, bool upload, std::atomic<int> &stall);
    // Ends the direction under way, if any: the bar is hidden, the pair's count becomes -1.
    void finish();

private:
    void end();
    std::optional<bool> m_direction; // true = upload
};

// Sets the stall counter to 0 unless the watchdog has dropped the request (-1).
void restartStallCount(std::atomic<int> &stall);
// One tick of a stall watchdog: true when this tick passed the limit (the counter is then -1);
// nothing happens once it is -1.
bool stallTick(std::atomic<int> &stall, int limit);

} // namespace velmo
