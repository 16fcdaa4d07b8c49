#include "shell/ZnacznikUr.h"

#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace velmo::ur {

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
    char rec[kRecordSize] = {};
    qToLittleEndian<std::int32_t>(1, rec);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &now, sizeof bits);
    qToLittleEndian<std::uint64_t>(bits, rec + 8);
    QFile f(path());
    // open for writing at the start without truncating: the record always has the same size
    if (!f.open(QIODevice::ReadWrite))
        return false;
    return f.write(rec, kRecordSize) == kRecordSize && f.flush();
}

void remove() { QFile::remove(path()); }

QString refusalText()
{
    return QStringLiteral("Tylko jedna aplikacja może być uruchomiona z danego folderu.\r"
                          "W celu uruchomienia wielu terminali jednocześnie, należy utworzyć kopie "
                          "całych folderów.");
}

} // namespace velmo::ur
