#pragma once

#include "platform/UiServices.h"

#include <QPointer>

class QProgressDialog;

namespace velmo {

// The desktop implementation of the user-interface service.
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
    QString chooseFolder(const QString &title, const QString &start) override;
    bool openDocument(const QString &pathOrUrl) override;
    void setBusyCursor(bool busy) override;

    // Message texts keep their CR line breaks in files and logs; a label wants LF.
    static QString displayText(const QString &text);

private:
    QPointer<QProgressDialog> m_progress;
    int m_progressValue = 0;
    bool m_cursorSet = false;
};

} // namespace velmo
