#pragma once

#include "platform/ScriptedUiServices.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace velmo::test {

// A fresh program folder for one test: VELMO_DIR points at it while the object lives, and the
// per-user key of protected settings (VELMO_KEY_DIR) lives in its "keys" folder, never in the
// home folder of whoever runs the tests.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const; // with a trailing '/'
    QString file(const QString &relative) const;
    bool write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
    QByteArray m_previousKeyDir;
    bool m_hadPreviousKeyDir = false;
};

// Installs a scripted user-interface service for the lifetime of the object.
class ScopedScriptedUi
{
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScriptedUiServices &operator*() { return m_ui; }
    ScriptedUiServices *operator->() { return &m_ui; }

private:
    ScriptedUiServices m_ui;
};

// The environment of the program started as a process by a test: the given program folder, the
// offscreen platform and, unless interactive, messages on stderr instead of modal boxes.
QProcessEnvironment programEnvironment(const QString &folder, bool interactive = false);

// Polls a condition every 20 ms for at most `ms`; its last value.
bool waitFor(const std::function<bool()> &condition, int ms);
// The same while handling this thread's events (queued callbacks, timers, network replies).
bool waitPumping(const std::function<bool()> &condition, int ms);

// For tests that read today's date more than once: when the next local midnight is nearer than
// `marginSec`, sleeps until just after it, so the whole test runs on one day.
void awayFromMidnight(int marginSec = 120);

} // namespace velmo::test
