#pragma once

#include <QByteArray>
#include <QList>

namespace velmo {

// Splits file text into lines the way a text list loads a file: a line ends at CR LF, LF or CR; a
// line end after the last line does not start another (empty) line.
QList<QByteArray> splitLines(const QByteArray &text);

// Joins lines with CR LF after each, the form every text file of the program is written in.
QByteArray joinLinesCrLf(const QList<QByteArray> &lines);

} // namespace velmo
