#include "events/UsuwanieDniCache.h"

#include "core/RoboczeDaty.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace velmo {

int usunDniZCacheE(std::int32_t sn, std::int64_t fromDay, std::int64_t toDay)
{
    if (toDay < fromDay)
        return 0;
    const QDir dir(programPath(QStringLiteral("CacheE")));
    const QString prefix = QString::number(sn) + u'_';
    int deleted = 0;
    // one listing of the vehicle's files, not one look-up per day
    const QStringList files = dir.entryList({prefix + QStringLiteral("*.c02")}, QDir::Files);
    for (const QString &name : files) {
        // "<SN>_<yymmdd>.c02" or "<SN>_<yymmdd>_<yymmdd>.c02"
        const QString rest = name.mid(prefix.size());
        if (rest.size() != 10 && rest.size() != 17)
            continue;
        const TDateTime day = Robocze::TekstRRMMDDNaDate(rest.left(6).toLatin1());
        if (day <= 0)
            continue;
        const std::int64_t d = dayNumber(day);
        if (d >= fromDay && d <= toDay && QFile::remove(dir.filePath(name)))
            ++deleted;
    }
    return deleted;
}

} // namespace velmo
