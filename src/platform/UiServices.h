#pragma once

#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace velmo {

// Plain: a box without an icon (the deferred message of the utilities).
enum class MessageKind { Warning, Information, Error, Plain };

struct LoginAnswer
{
    QString login;
    QString password;
};

// Everything that logic asks of the user or the desktop goes through this interface, so that logic
// never includes a widget and runs headless in tests. The program installs the Qt implementation;
// tests install the scripted one (ScriptedUiServices) and read back what was asked.
class UiServices
{
public:
    virtual ~UiServices() = default;

    // A message box with one button; returns when the user has closed it.
    virtual void showMessage(const QString &text, const QString &caption,
                             MessageKind kind = MessageKind::Warning) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString &question, const QString &caption) = 0;
    // The PIN prompt: the typed text when confirmed with Enter, nothing on Escape or close.
    virtual std::optional<QString> askPin() = 0;
    // The login dialog, pre-filled with a login: what was typed, however the window was closed;
    // nothing from an implementation that cannot ask (headless, the unattended mode).
    virtual std::optional<LoginAnswer> askLogin(const QString &login) = 0;

    // The step window of long operations: shown with a label and a number of steps (0 = endless
    // bar), advanced, hidden. Window messages are handled on every step.
    virtual void progressShow(const QString &label, int steps) = 0;
    virtual void progressStep(int n) = 0;
    virtual void progressHide() = 0;

    // Folder choice; an empty text when cancelled. Without allowNewFolder the dialog offers no way
    // to make a new folder.
    virtual QString chooseFolder(const QString &title, const QString &start, bool allowNewFolder) = 0;
    // The save dialog: the chosen file name, the default suffix added when the typed name has
    // none; an empty text when cancelled. The filter is in Qt's form ("Plik PDF (*.pdf)").
    virtual QString chooseSaveFile(const QString &title, const QString &filter,
                                   const QString &defaultSuffix)
            = 0;
    // The open dialog of an existing file: its name, an empty text when cancelled (and from an
    // implementation that cannot ask).
    virtual QString chooseOpenFile(const QString &title, const QString &filter)
    {
        (void)title;
        (void)filter;
        return {};
    }
    // Opens a file or web address in the desktop's default program; false when that failed.
    virtual bool openDocument(const QString &pathOrUrl) = 0;
    // The printer setup dialog over the program's printer; false when cancelled. The printer
    // chosen stays the program's printer for later documents.
    virtual bool choosePrinter() = 0;
    // The program's printer: the one last chosen, else the desktop's default; nullptr where there
    // is none (headless runs, the unattended mode).
    virtual QPagedPaintDevice *printer() = 0;
    // The busy cursor around a long step.
    virtual void setBusyCursor(bool busy) = 0;
    // The short system beep that tells of a failure nobody is asked about.
    virtual void beep() {}
};

// The installed implementation. In the unattended "AutoRaporty" mode (setUiSilent(true)) the
// returned object shows nothing: messages and progress are dropped, questions answer Yes, prompts
// are cancelled, nothing is opened. Before anything is installed a headless implementation writes
// messages to stderr and cancels every question.
UiServices &ui();

// Installs an implementation (not owned; nullptr restores the headless default).
void setUi(UiServices *services);
// The installed implementation itself, bypassing the silent mode.
UiServices &uiDirect();

void setUiSilent(bool silent);
bool uiSilent();

// Writes messages to stderr and answers every question with its cancel value.
class HeadlessUiServices : public UiServices
{
public:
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
    bool openDocument(const QString &pathOrUrl) override;
    bool choosePrinter() override;
    QPagedPaintDevice *printer() override;
    void setBusyCursor(bool busy) override;
};

} // namespace velmo
