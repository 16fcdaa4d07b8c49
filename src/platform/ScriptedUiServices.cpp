/*
 * Stands in for dialogs, progress display and document opening: each request is noted in a call
 * list, and questions are answered from queues filled beforehand, first in, first out. One mutex
 * guards the list, the queues and the fixed results. record() takes that mutex itself and
 * std::mutex cannot be locked twice by one thread, so the methods that use it call it before
 * taking their own lock.
 */
#include "platform/ScriptedUiServices.h"

namespace velmo {

void ScriptedUiServices::queueYesNo(bool answer)
{
    std::lock_guard lock(m_mutex);
    m_yesNo.push_back(answer);
}

// A queued nullopt answers like an empty queue, but uses up one entry, so a cancelled prompt can
// be scripted between two typed ones.
void ScriptedUiServices::queuePin(std::optional<QString> typed)
{
    std::lock_guard lock(m_mutex);
    m_pins.push_back(std::move(typed));
}

void ScriptedUiServices::queueLogin(std::optional<LoginAnswer> answer)
{
    std::lock_guard lock(m_mutex);
    m_logins.push_back(std::move(answer));
}

void ScriptedUiServices::queueFolder(const QString &folder)
{
    std::lock_guard lock(m_mutex);
    m_folders.push_back(folder);
}

void ScriptedUiServices::queueSaveFile(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_saveFiles.push_back(path);
}

void ScriptedUiServices::queueOpenFile(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_openFiles.push_back(path);
}

// Only the pointer is kept, so the printer must outlive its use through printer().
void ScriptedUiServices::setPrinter(QPagedPaintDevice *printer)
{
    std::lock_guard lock(m_mutex);
    m_printer = printer;
}

void ScriptedUiServices::queuePrinterChoice(bool confirmed)
{
    std::lock_guard lock(m_mutex);
    m_printerChoices.push_back(confirmed);
}

// Unlike the queues this is a standing result, used for each openDocument() until it is set again.
void ScriptedUiServices::setOpenResult(bool ok)
{
    std::lock_guard lock(m_mutex);
    m_openResult = ok;
}

// Gives a copy made under the lock, so the caller can walk it while other threads go on recording.
QList<ScriptedUiServices::Call> ScriptedUiServices::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

QList<ScriptedUiServices::Call> ScriptedUiServices::callsOf(const QString &kind) const
{
    std::lock_guard lock(m_mutex);
    QList<Call> out;
    for (const Call &c : m_calls)
        if (c.kind == kind)
            out.append(c);
    return out;
}

// Takes no lock here because callsOf() does; locking around it would deadlock.
QStringList ScriptedUiServices::messages() const
{
    QStringList out;
    for (const Call &c : callsOf(QStringLiteral("message")))
        out.append(c.text);
    return out;
}

// Forgets the recorded calls only; queued answers, the printer and the open result stay.
void ScriptedUiServices::clear()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void ScriptedUiServices::record(const QString &kind, const QString &text, const QString &caption)
{
    std::lock_guard lock(m_mutex);
    // The message kind and the folder flag are mere fillers here; showMessage() and chooseFolder()
    // append their own entries because they have real values for them.
    m_calls.append(Call{kind, text, caption, MessageKind::Warning, false});
}

void ScriptedUiServices::showMessage(const QString &text, const QString &caption, MessageKind kind)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(Call{QStringLiteral("message"), text, caption, kind, false});
}

bool ScriptedUiServices::askYesNo(const QString &question, const QString &caption)
{
    record(QStringLiteral("yesno"), question, caption);
    std::lock_guard lock(m_mutex);
    // The question is recorded by now, so a test can find one it had no answer for.
    if (m_yesNo.empty())
        return false;
    const bool a = m_yesNo.front();
    m_yesNo.pop_front();
    return a;
}

std::optional<QString> ScriptedUiServices::askPin()
{
    record(QStringLiteral("pin"), {});
    std::lock_guard lock(m_mutex);
    if (m_pins.empty())
        return std::nullopt;
    // Taken out before the pop, because pop_front() returns nothing and destroys the entry.
    auto a = m_pins.front();
    m_pins.pop_front();
    return a;
}

std::optional<LoginAnswer> ScriptedUiServices::askLogin(const QString &login)
{
    record(QStringLiteral("login"), login);
    std::lock_guard lock(m_mutex);
    if (m_logins.empty())
        return std::nullopt;
    auto a = m_logins.front();
    m_logins.pop_front();
    return a;
}

void ScriptedUiServices::progressShow(const QString &label, int steps)
{
    // The step count travels as text in the caption: 12 steps are recorded as "12".
    record(QStringLiteral("progressShow"), label, QString::number(steps));
}

void ScriptedUiServices::progressStep(int n)
{
    record(QStringLiteral("progressStep"), QString::number(n));
}

void ScriptedUiServices::progressHide() { record(QStringLiteral("progressHide"), {}); }

QString ScriptedUiServices::chooseFolder(const QString &title, const QString &start, bool allowNewFolder)
{
    std::lock_guard lock(m_mutex);
    // Appends directly, as the lock is already held and record() would take it again.
    m_calls.append(Call{QStringLiteral("folder"), title, start, MessageKind::Warning, allowNewFolder});
    if (m_folders.empty())
        return {};
    QString f = m_folders.front();
    m_folders.pop_front();
    return f;
}

QString ScriptedUiServices::chooseSaveFile(const QString &title, const QString &filter,
                                           const QString &defaultSuffix)
{
    record(QStringLiteral("save"), title, filter);
    std::lock_guard lock(m_mutex);
    if (m_saveFiles.empty())
        return {};
    QString f = m_saveFiles.front();
    m_saveFiles.pop_front();
    // Only the part after the last slash is searched for a dot. With the suffix "pdf",
    // "/tmp/v1.2/raport" becomes "/tmp/v1.2/raport.pdf", while "/tmp/raport.txt" stays as it is.
    // An empty path stays empty, so a cancelled dialog is not turned into ".pdf".
    if (!f.isEmpty() && !defaultSuffix.isEmpty() && !f.section(u'/', -1).contains(u'.'))
        f += u'.' + defaultSuffix;
    return f;
}

QString ScriptedUiServices::chooseOpenFile(const QString &title, const QString &filter)
{
    record(QStringLiteral("openFile"), title, filter);
    std::lock_guard lock(m_mutex);
    if (m_openFiles.empty())
        return {};
    QString f = m_openFiles.front();
    m_openFiles.pop_front();
    return f;
}

bool ScriptedUiServices::choosePrinter()
{
    record(QStringLiteral("printer"), {});
    std::lock_guard lock(m_mutex);
    if (m_printerChoices.empty())
        return false;
    // Only the dialog's answer; it neither sets nor checks the device that printer() returns.
    const bool a = m_printerChoices.front();
    m_printerChoices.pop_front();
    return a;
}

QPagedPaintDevice *ScriptedUiServices::printer()
{
    std::lock_guard lock(m_mutex);
    return m_printer;
}

bool ScriptedUiServices::openDocument(const QString &pathOrUrl)
{
    // Nothing is opened; the path is recorded and the preset result returned.
    record(QStringLiteral("open"), pathOrUrl);
    std::lock_guard lock(m_mutex);
    return m_openResult;
}

void ScriptedUiServices::setBusyCursor(bool busy)
{
    record(QStringLiteral("cursor"), busy ? QStringLiteral("1") : QStringLiteral("0"));
}

void ScriptedUiServices::beep()
{
    record(QStringLiteral("beep"), {});
}

} // namespace velmo
