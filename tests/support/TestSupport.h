#pragma once

#include "platform/ScriptedUiServices.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace velmo::test {

// A fresh program folder for one test: VELMO_DIR points at it while the object lives.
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

} // namespace velmo::test
