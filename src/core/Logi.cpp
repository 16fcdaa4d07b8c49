#include "core/Logi.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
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

} // namespace velmo

void TraceAutoRP(const QString &text)
{
    velmo::DopiszDoPliku(velmo::logTimeText() + QStringLiteral(": ") + text,
                         velmo::programPath(QStringLiteral("TraceAutoRP.txt")));
}
