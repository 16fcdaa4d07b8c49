#pragma once

#include <QByteArray>
#include <QString>

// Option files ("*.bic") hold exactly one fixed-size record and nothing else.
namespace velmo {

// The first `size` bytes of the file; false when it is missing, unreadable or shorter.
bool readRecordFile(const QString &path, int size, QByteArray &record);
// Replaces the file with the bytes through a temporary name; false when that failed (the
// previous file stays).
bool writeRecordFile(const QString &path, const QByteArray &bytes);

} // namespace velmo
