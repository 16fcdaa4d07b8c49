#pragma once

#include <QString>

// Log files beside the program: one appended line per event, the date and time first. Appends from
// several threads never interleave inside a line (one lock, one write per line), and a line that
// cannot be written is dropped without an error. Logs are for support staff; nothing reads them
// back, and no secret (password, credential line) is ever handed to a writer.
namespace velmo {

// The time text that starts a log line: "yyyy-mm-dd hh:mm:ss" of the present local time.
QString logTimeText();

// Appends a line and a line end (CR LF) to a file, creating it when missing. False when the line
// could not be written (callers of the log writers ignore it).
bool DopiszDoPliku(const QString &line, const QString &path);

// Appends "time: text" to a file of the program folder; the common form of most logs.
void appendTimedLine(const QString &fileName, const QString &text);

} // namespace velmo

// The writers of the global state (Toglowny.TraceBledow and its siblings). They are free functions
// so that code running before or after the global state exists may call them too. None raises.

// "errors.txt": time, ": ", text (the exception handler's record of the first exception).
void TraceBledow(const QString &text);
// "TraceAutoRP.txt": time, ": ", text (the unattended run).
void TraceAutoRP(const QString &text);
// "TraceAutoImp.txt": time, ": ", text (the background import; called from its thread).
void TraceAutoImp(const QString &text);
// "TraceMail.txt": time, ": ", text (the e-mail sender of periodic reports).
void TraceMail(const QString &text);
// "TraceDDD.txt": time, " ERROR: ", text for an error line, else time, ": ", text.
void TraceDDD(const QString &text, bool blad);
// "sledzenie_errors.txt": time, ": ", text.
void TraceBledySledzenia(const QString &text);
// "Trace_NW_OknoSledzenia.txt" while glowny::TraceNWOkno is on and "Trace_NW_AnimacjaTrasy.txt"
// while glowny::TraceNWAnimacja is on: time, ": ", text in each.
void TraceOknaNW(const QString &text);
// "dbgTransDDD.txt": the text as given, no time.
void TraceDbgTransDDD(const QString &text);
// "dbgTransEV.txt": time, one blank, text.
void TraceDbgTransEV(const QString &text);

// Trace hooks that callers may go on calling; they have no effect and no file.
template <class... Args>
inline void TraceDebug(const Args &...)
{}
template <class... Args>
inline void TraceKarty(const Args &...)
{}
template <class... Args>
inline void TraceWyjatku(const Args &...)
{}
template <class... Args>
inline void TraceImportu(const Args &...)
{}
template <class... Args>
inline void TraceDbg2(const Args &...)
{}
template <class... Args>
inline void TraceListyPojazdow(const Args &...)
{}
