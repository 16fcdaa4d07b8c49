/*
 * Reads a fixed-size record from a file and passes whole-file writes on to
 * Robocze::ZapiszPlikCaly.
 */
#include "reporting/output/RecordFiles.h"

#include "core/RoboczePliki.h"

#include <QFile>

namespace velmo {

bool readRecordFile(const QString &path, int size, QByteArray &record)
{
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    record = f.read(size);
    // A longer file passes; after a short read, record still holds the partial bytes.
    return record.size() == size;
}

bool writeRecordFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return Robocze::ZapiszPlikCaly(path, bytes, error);
}

} // namespace velmo
