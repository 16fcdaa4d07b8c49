#pragma once

#include "platform/UiServices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <mutex>
#include <optional>

namespace velmo {

// A user-interface service for tests: records every call in order and answers from queues of
// scripted answers. An empty queue gives the cancel value (No, no PIN, no login, no folder).
class ScriptedUiServices : public UiServices
{
public:
    struct Call
    {
        QString kind;    // "message", "yesno", "pin", "login", "progressShow", "progressStep",
                         // "progressHide", "folder", "save", "openFile", "open", "printer", "cursor",
                         // "beep"
        QString text;    // message text, question, label, path...
        QString caption; // caption, or the number of steps / the busy state / a save filter
        MessageKind messageKind = MessageKind::Warning; // of a "message"
        bool allowNewFolder = false;                    // of a "folder"
    };

    // scripted answers
    void queueYesNo(bool answer);
    void queuePin(std::optional<QString> typed);
    void queueLogin(std::optional<LoginAnswer> answer);
    void queueFolder(const QString &folder);
    void queueSaveFile(const QString &path); // an empty text answers as a cancelled dialog
    void queueOpenFile(const QString &path); // the same for the open dialog ("openFile")
    void setOpenResult(bool ok);
    // The printer that printer() answers (not owned; a PDF-format printer or writer in tests) and
    // the answers of the printer dialog (an empty queue: cancelled).
    void setPrinter(QPagedPaintDevice *printer);
    void queuePrinterChoice(bool confirmed);

    QList<Call> calls() const;
    QList<Call> callsOf(const QString &kind) const;
    QStringList messages() const; // texts of every message shown
    void clear();

    void showMessage(const QString &text, const QString &caption, MessageKind kind) override;
    bool askYesNo(const QString &question, const QString &caption) override;
    std::optional<QString> askPin() override;
    std::optional<LoginAnswer> askLogin(const QString &login) override;
    void progressShow(const QString &label, int steps) override;
    void progressStep(int n) override;
    void progressHide() override;
    QString chooseFolder(const QString &title, const QString &start, bool allowNewFolder) override;
    QString chooseSaveFile(const QString &title, const QString &filter,
                           const QString &defaultSuffix) override;
    QString chooseOpenFile(const QString &title, const QString &filter) override;
    bool openDocument(const QString &pathOrUrl) override;
    bool choosePrinter() override;
    QPagedPaintDevice *printer() override;
    void setBusyCursor(bool busy) override;
    void beep() override;

private:
    void record(const QString &kind, const QString &text, const QString &caption = {});

    mutable std::mutex m_mutex; // logic may call the service from worker threads
    QList<Call> m_calls;
    std::deque<bool> m_yesNo;
    std::deque<std::optional<QString>> m_pins;
    std::deque<std::optional<LoginAnswer>> m_logins;
    std::deque<QString> m_folders;
    std::deque<QString> m_saveFiles;
    std::deque<QString> m_openFiles;
    std::deque<bool> m_printerChoices;
    QPagedPaintDevice *m_printer = nullptr;
    bool m_openResult = true;
};

} // namespace velmo
