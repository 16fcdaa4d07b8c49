/*
 * Replaces a file in one step: the bytes go to a temporary neighbour, and only a completely
 * written one is renamed over the target.
 */
#include "events/PlikDniaCache.h"

#include "core/Logi.h"

#include <QDir>
#include <QRandomGenerator>

#include <cstdio>

namespace EV_Odczyt {

bool ZapiszPlikDniaCache(const QString &path, const char *data, qint64 bytes, const QString &cache,
                         const std::function<bool()> &awaria)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash + 1);
    QDir().mkpath(folder);
    // The same folder keeps the rename within one file system, and the random part keeps two
    // writers of one day apart.
    const QString tmp = folder + u'~' + path.mid(slash + 1) + u'.'
                        + QString::number(QRandomGenerator::global()->generate(), 16)
                        + QStringLiteral(".tmp");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        TraceBledow(cache + QStringLiteral(": nie można utworzyć ") + tmp);
        return false;
    }
    // flush hands Qt's buffer to the system, so a full disk can show up before the rename. Zero
    // bytes are valid and give an empty file, which CzytajPlikDniaCache accepts.
    if ((bytes > 0 && f.write(data, bytes) != bytes) || !f.flush()) {
        TraceBledow(cache + QStringLiteral(": błąd zapisu ") + tmp);
        f.close();
        f.remove();
        return false;
    }
    if (awaria && awaria()) {
        f.close();
        return false; // as after a crash: the temporary file stays, nothing is replaced
    }
    f.close();
    // rename(2) replaces the old file in one step
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        TraceBledow(cache + QStringLiteral(": nie można zapisać ") + path);
        QFile::remove(tmp);
        return false;
    }
    return true;
}

} // namespace EV_Odczyt
