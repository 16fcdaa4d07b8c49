/*
 * Appends time-stamped messages to a log file and keeps its own failures from the caller; the
 * exception overload only converts the text and passes it on.
 */
#include "agriculture/ExcLog.h"

#include "core/Cp1250.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace Qarn_ExcLog {

void ZapiszWyjatek(const QString &folder, const QString &plik, const QString &komunikat) noexcept
{
    try {
        if (!folder.isEmpty() && !plik.isEmpty() && !QDir().mkpath(folder))
            return;
        // The two texts are joined as they are, so the folder must end with a separator.
        QFile f(folder + plik);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QString tekst =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                + QStringLiteral(" > ") + komunikat;
        QByteArray wpis = velmo::toCp1250(tekst);
        wpis.append("\r\n\r\n");
        f.write(wpis);
    } catch (...) {
        // the log never fails towards its caller
    }
}

void ZapiszWyjatek(const QString &folder, const QString &plik, const std::exception &e) noexcept
{
    try {
        // The conversion allocates memory and may throw, hence a try block here too.
        ZapiszWyjatek(folder, plik, QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
}

} // namespace Qarn_ExcLog
