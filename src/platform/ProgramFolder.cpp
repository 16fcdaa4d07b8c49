/*
 * Finds the program's folder from the environment or from the running executable and builds paths
 * inside it, with a closing slash on each folder.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <climits>

namespace velmo {

namespace {
QString withSlash(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
} // namespace

QString executableFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // When the link cannot be read, the current directory stands in.
    if (n <= 0)
        return withSlash(QDir::currentPath());
    buf[n] = '\0';
    return withSlash(QFileInfo(QString::fromLocal8Bit(buf, n)).absolutePath());
}

QString programFolder()
{
    const QString dir = qEnvironmentVariable("VELMO_DIR");
    if (!dir.isEmpty())
        return withSlash(QDir(dir).absolutePath());
    return executableFolder();
}

QString programPath(const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    // Leading slashes go because the folder already ends in one: "\lang\a.txt" becomes
    // "lang/a.txt".
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    return programFolder() + rel;
}

} // namespace velmo
