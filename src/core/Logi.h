#pragma once

#include <QString>

// Log files beside the program: one appended line per event, the date and time first. Appends from
// several threads never interleave inside a line (one lock, one write per line), and a line that
// cannot be written is dropped without an error.
namespace velmo {

// The time text that starts a log line: "yyyy-mm-dd hh:mm:ss" of the present local time.
QString logTimeText();

// Appends a line and a line end (CR LF) to a file, creating it when missing. False when the line
// could not be written (callers of the log writers ignore it).
bool DopiszDoPliku(const QString &line, const QString &path);

} // namespace velmo

// The unattended-run trace "TraceAutoRP.txt": time, ": ", text.
void TraceAutoRP(const QString &text);
