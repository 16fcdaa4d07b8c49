#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace velmo::test {

TempProgramFolder::TempProgramFolder()
{
    m_hadPrevious = qEnvironmentVariableIsSet("VELMO_DIR");
    m_previous = qgetenv("VELMO_DIR");
    qputenv("VELMO_DIR", m_dir.path().toLocal8Bit());
    m_hadPreviousKeyDir = qEnvironmentVariableIsSet("VELMO_KEY_DIR");
    m_previousKeyDir = qgetenv("VELMO_KEY_DIR");
    qputenv("VELMO_KEY_DIR", (m_dir.path() + QStringLiteral("/keys")).toLocal8Bit());
}

TempProgramFolder::~TempProgramFolder()
{
    if (m_hadPrevious)
        qputenv("VELMO_DIR", m_previous);
    else
        qunsetenv("VELMO_DIR");
    if (m_hadPreviousKeyDir)
        qputenv("VELMO_KEY_DIR", m_previousKeyDir);
    else
        qunsetenv("VELMO_KEY_DIR");
}

QString TempProgramFolder::path() const { return m_dir.path() + u'/'; }

QString TempProgramFolder::file(const QString &relative) const { return path() + relative; }

bool TempProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray TempProgramFolder::read(const QString &relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TempProgramFolder::exists(const QString &relative) const { return QFileInfo::exists(file(relative)); }

ScopedScriptedUi::ScopedScriptedUi() { setUi(&m_ui); }
ScopedScriptedUi::~ScopedScriptedUi()
{
    setUi(nullptr);
    setUiSilent(false);
}

QProcessEnvironment programEnvironment(const QString &folder, bool interactive)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMO_DIR"), folder);
    env.insert(QStringLiteral("VELMO_KEY_DIR"), folder + QStringLiteral("/keys"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (interactive)
        env.remove(QStringLiteral("VELMO_NONINTERACTIVE"));
    else
        env.insert(QStringLiteral("VELMO_NONINTERACTIVE"), QStringLiteral("1"));
    return env;
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

bool waitPumping(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return condition();
}

void awayFromMidnight(int marginSec)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 left = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
    if (left >= 0 && left < marginSec * 1000LL)
        QThread::msleep(static_cast<unsigned long>(left + 1000));
}

} // namespace velmo::test
