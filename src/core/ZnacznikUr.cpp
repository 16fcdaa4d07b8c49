#include "core/ZnacznikUr.h"

#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace velmo::ur {

namespace {
using Record = std::array<char, kRecordSize>;
std::mutex g_ownMutex;
std::optional<Record> g_own; // the record this copy wrote last
} // namespace

QString path() { return programPath(QStringLiteral("ur.bin")); }

std::int64_t stampDistanceSeconds(TDateTime stamp, TDateTime now)
{
    const double span = std::fabs(now - stamp);
    if (!(span <= 2.0)) // also a NaN read from a damaged file
        return 86400;
    // whole milliseconds first, as every date-time split does, so 90 s never reads as 89.999
    return roundHalfEvenToInt64(span * static_cast<double>(kMsPerDay)) / 1000;
}

bool otherCopyRunning(const QStringList &parameters, TDateTime now)
{
    if (parameterContains(parameters, u"DDD"))
        return false;
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    char rec[kRecordSize];
    if (f.read(rec, kRecordSize) != kRecordSize)
        return false;
    const auto flag = qFromLittleEndian<std::int32_t>(rec);
    const auto bits = qFromLittleEndian<std::uint64_t>(rec + 8);
    double stamp = 0;
    std::memcpy(&stamp, &bits, sizeof stamp);
    return flag == 1 && stampDistanceSeconds(stamp, now) < kBlockSeconds;
}

bool writeStamp(TDateTime now)
{
    Record rec{};
    qToLittleEndian<std::int32_t>(1, rec.data());
    std::uint64_t bits = 0;
    std::memcpy(&bits, &now, sizeof bits);
    qToLittleEndian<std::uint64_t>(bits, rec.data() + 8);
    std::lock_guard lock(g_ownMutex);
    QFile f(path());
    // open for writing at the start without truncating: the record always has the same size
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // even a write that failed half-way may have left this copy's bytes in the file
    g_own = rec;
    return f.write(rec.data(), kRecordSize) == kRecordSize && f.flush();
}

bool remove()
{
    std::lock_guard lock(g_ownMutex);
    if (!g_own)
        return false;
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    Record rec{};
    const bool own = f.read(rec.data(), kRecordSize) == kRecordSize && rec == *g_own;
    f.close();
    if (!own)
        return false;
    g_own.reset();
    return QFile::remove(path());
}

void forgetOwnStamp()
{
    std::lock_guard lock(g_ownMutex);
    g_own.reset();
}

QString refusalText()
{
    return QStringLiteral("Tylko jedna aplikacja może być uruchomiona z danego folderu.\r"
                          "W celu uruchomienia wielu terminali jednocześnie, należy utworzyć kopie "
                          "całych folderów.");
}

} // namespace velmo::ur
