#include "platform/InstallationId.h"

#include "platform/ZapisPliku.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

namespace velmo {

namespace {

QByteArray readFirstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine().trimmed();
}

QByteArray machineId()
{
    for (const char *p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QByteArray id = readFirstLine(QString::fromLatin1(p));
        if (!id.isEmpty())
            return id;
    }
    // no machine id: a random one kept in the user's settings folder
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + QStringLiteral("/velmo");
    const QString path = dir + QStringLiteral("/installation-id");
    QByteArray id = readFirstLine(path);
    if (id.isEmpty()) {
        id = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        QDir().mkpath(dir);
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(id + '\n');
            velmo::zatwierdzPlik(f);
        }
    }
    return id;
}

} // namespace

QByteArray installationId()
{
    static const QByteArray id = [] {
        const QByteArray digest = QCryptographicHash::hash(QByteArray("velmo-installation:" + machineId()),
                                                           QCryptographicHash::Sha256);
        std::int32_t v = 0;
        std::memcpy(&v, digest.constData(), sizeof v);
        return QByteArray::number(v);
    }();
    return id;
}

} // namespace velmo
