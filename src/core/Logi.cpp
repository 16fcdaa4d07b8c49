#include "core/Logi.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace velmo {

namespace {
std::mutex g_logMutex;
}

QString logTimeText()
{
    const DateTimeParts p = decodeDateTime(now());
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                             p.second);
}

bool DopiszDoPliku(const QString &line, const QString &path)
{
    QByteArray bytes = toCp1250(line);
    bytes.append("\r\n", 2);
    std::lock_guard lock(g_logMutex);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                          0644);
    if (fd < 0)
        return false;
    // O_APPEND with a single write keeps a line whole even against another process appending
    const ssize_t n = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    const bool closed = ::close(fd) == 0;
    return n == bytes.size() && closed;
}

void appendTimedLine(const QString &fileName, const QString &text)
{
    DopiszDoPliku(logTimeText() + QStringLiteral(": ") + text, programPath(fileName));
}

} // namespace velmo

void TraceBledow(const QString &text) { velmo::appendTimedLine(QStringLiteral("errors.txt"), text); }

void TraceAutoRP(const QString &text) { velmo::appendTimedLine(QStringLiteral("TraceAutoRP.txt"), text); }

void TraceAutoImp(const QString &text) { velmo::appendTimedLine(QStringLiteral("TraceAutoImp.txt"), text); }

void TraceMail(const QString &text) { velmo::appendTimedLine(QStringLiteral("TraceMail.txt"), text); }

void TraceDDD(const QString &text, bool blad)
{
    const QString sep = blad ? QStringLiteral(" ERROR: ") : QStringLiteral(": ");
    velmo::DopiszDoPliku(velmo::logTimeText() + sep + text, velmo::programPath(QStringLiteral("TraceDDD.txt")));
}

void TraceBledySledzenia(const QString &text)
{
    velmo::appendTimedLine(QStringLiteral("sledzenie_errors.txt"), text);
}

void TraceOknaNW(const QString &text)
{
    if (glowny::TraceNWOkno)
        velmo::appendTimedLine(QStringLiteral("Trace_NW_OknoSledzenia.txt"), text);
    if (glowny::TraceNWAnimacja)
        velmo::appendTimedLine(QStringLiteral("Trace_NW_AnimacjaTrasy.txt"), text);
}

void TraceDbgTransDDD(const QString &text)
{
    velmo::DopiszDoPliku(text, velmo::programPath(QStringLiteral("dbgTransDDD.txt")));
}

void TraceDbgTransEV(const QString &text)
{
    velmo::DopiszDoPliku(velmo::logTimeText() + u' ' + text,
                         velmo::programPath(QStringLiteral("dbgTransEV.txt")));
}
