/*
 * Implements the desktop side of GlobalStateShell with Qt widgets. The object supplies the
 * incomplete-cache question for as long as it lives and owns the notification-area icon and its
 * menu. The start window and the main window are reached through global pointers, which are tested
 * before use because either window may be absent.
 */
#include "shell/ui/OglownyShell.h"

#include "core/OglownyPomoce.h"
#include "core/ui/OglownyPytanieCache.h"

#include "shell/ui/OGlowneVL.h"
#include "shell/ui/OknoPoczatkuLogowanie.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

QtGlobalStateShell::QtGlobalStateShell()
{
    velmo::setIncompleteCacheQuestion(&TOPytanieNiekompletnyCache::Zapytaj);
}

QtGlobalStateShell::~QtGlobalStateShell()
{
    velmo::setIncompleteCacheQuestion({});
    removeTrayIcon();
    // the start window belongs to the global state's run; one still open at the end goes with it
    if (OOknoPoczatkuLogowanie)
        delete OOknoPoczatkuLogowanie.data();
}

void QtGlobalStateShell::installTrayIcon(const QString &tip, std::function<void()> onShowDownload,
                                         std::function<void()> onQuit)
{
    // Clearing the old pair first lets a second install replace the icon; overwriting the
    // QPointers would leave the earlier icon and menu alive.
    removeTrayIcon();
    m_menu = new QMenu();
    m_menu->addAction(QStringLiteral("Pokaż okno pobierania"), m_menu, std::move(onShowDownload));
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Zakończ"), m_menu, std::move(onQuit));
    m_tray = new QSystemTrayIcon(QApplication::windowIcon());
    m_tray->setToolTip(tip);
    // the menu opens on the right button only; a left click does nothing
    m_tray->setContextMenu(m_menu);
    m_tray->show();
}

void QtGlobalStateShell::removeTrayIcon()
{
    if (m_tray) {
        m_tray->hide();
        delete m_tray.data();
    }
    // QSystemTrayIcon does not own its context menu, so the menu is deleted separately. Both
    // QPointers become null on deletion, which makes a repeated call harmless.
    if (m_menu)
        delete m_menu.data();
}

void QtGlobalStateShell::hideMainWindowFromTaskbar()
{
    if (OOGlowneVL)
        OOGlowneVL->setWindowFlag(Qt::Tool, true);
}

void QtGlobalStateShell::showStartWindow()
{
    if (!OOknoPoczatkuLogowanie)
        OOknoPoczatkuLogowanie = new TOOknoPoczatkuLogowanie();
    OOknoPoczatkuLogowanie->WczytajReklame();
    OOknoPoczatkuLogowanie->Pokaz();
}

void QtGlobalStateShell::flashTaskbar()
{
    if (OOGlowneVL)
        QApplication::alert(OOGlowneVL, 0);
}
