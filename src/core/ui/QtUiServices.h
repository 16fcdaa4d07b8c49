#pragma once

#include "platform/UiServices.h"

#include <memory>

class QPrinter;
class TOPasekPostepu;

namespace velmo {

// The desktop implementation of the user-interface service: the program's own message boxes, the
// PIN prompt, the login dialog and the older bar window.
class QtUiServices : public UiServices
{
public:
    QtUiServices();
    ~QtUiServices() override;

    void showMessage(const QString &text, const QString &caption, MessageKind kind) override;
    bool askYesNo(const QString &question, const QString &caption) override;
    std::optional<QString> askPin() override;
    std::optional<LoginAnswer> askLogin(const QString &login) override;
    void progressShow(const QString &label, int steps) override;
    void progressStep(int n) override;
    void progressHide() override;
    QString chooseFolder(const QString &title, const QString &start, bool allowNewFolder) override;
    QString chooseOpenFile(const QString &title, const QString &filter) override;
    QString chooseSaveFile(const QString &title, const QString &filter,
                           const QString &defaultSuffix) override;
    bool openDocument(const QString &pathOrUrl) override;
    bool choosePrinter() override;
    QPagedPaintDevice *printer() override;
    void setBusyCursor(bool busy) override;
    void beep() override;

    // Message texts keep their CR line breaks in files and logs; a label wants LF.
    static QString displayText(const QString &text);

private:
    // The bar window of the start-up list, or one of our own where the program has none (tests).
    TOPasekPostepu *progressWindow();

    std::unique_ptr<TOPasekPostepu> m_ownProgress;
    // one printer for the whole run, so that the one chosen in the dialog stays chosen
    std::unique_ptr<QPrinter> m_printer;
    bool m_cursorSet = false;
};

} // namespace velmo
