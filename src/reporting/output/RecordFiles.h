#pragma once

#include <QByteArray>
#include <QString>

// Option files ("*.bic") hold exactly one fixed-size record and nothing else; the small text
// files of the reports (column orders and choices, exports) are written the same way.
namespace velmo {

// The first `size` bytes of the file; false when it is missing, unreadable or shorter.
bool readRecordFile(const QString &path, int size, QByteArray &record);
// Replaces the file with the bytes through a temporary name; false when that failed (the
// previous file stays; `error`, when given, says why).
bool writeRecordFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace velmo
