#pragma once

#include "core/Oglowny.h"

#include <QPointer>

class QMenu;
class QSystemTrayIcon;

// The desktop side of the global state: notification-area icon, start window, taskbar flash.
class QtGlobalStateShell : public GlobalStateShell
{
public:
    QtGlobalStateShell();
    ~QtGlobalStateShell() override;

    void installTrayIcon(const QString &tip, std::function<void()> onShowDownload,
                         std::function<void()> onQuit) override;
    void removeTrayIcon() override;
    void hideMainWindowFromTaskbar() override;
    void showStartWindow() override;
    void flashTaskbar() override;

private:
    QPointer<QSystemTrayIcon> m_tray;
    QPointer<QMenu> m_menu;
};
