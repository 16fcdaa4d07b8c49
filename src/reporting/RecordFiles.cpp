#include "reporting/RecordFiles.h"

#include <QFile>
#include <QSaveFile>

namespace velmo {

bool readRecordFile(const QString &path, int size, QByteArray &record)
{
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    record = f.read(size);
    return record.size() == size;
}

bool writeRecordFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

} // namespace velmo
