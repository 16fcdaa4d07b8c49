/*
 * Supplies sample dialogs and a menu window filled with fixed data, so pictures of them need no
 * real vehicle, login or message. registerCoreShots hands a name and a lambda to registerShot for
 * each picture; the lambda creates a parentless widget, fills it and returns the pointer, which
 * nothing here keeps or deletes. The menu takes a longer path: drawnMenuShot builds a real one,
 * styles it with useDrawnMenus, grabs it into a pixmap and puts that picture under the menu bar.
 */
#include "core/ui/CoreShots.h"

#include "core/PomoceVL.h"
#include "core/ui/DrawnMenuStyle.h"
#include "core/ui/KomunikatCzasowy.h"
#include "core/ui/LoginHaslo.h"
#include "core/ui/OglownyPytanieCache.h"
#include "core/ui/PasekPostepu.h"
#include "core/ui/PotwPPI.h"
#include "platform/ui/Shots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

namespace velmo {

namespace {

// A window with a menu bar and one of its menus open, drawn the program's way, its second item
// under the mouse.
QWidget *drawnMenuShot()
{
    auto *w = new QWidget();
    w->setWindowTitle(QStringLiteral("Menu"));
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new QMenuBar(w);
    QMenu *raporty = bar->addMenu(QStringLiteral("&Raporty"));
    bar->addMenu(QStringLiteral("&Plik"));
    bar->addMenu(QStringLiteral("&Śledzenie"));
    bar->addMenu(QStringLiteral("&Opcje"));
    bar->addMenu(QStringLiteral("Pomo&c"));
    const QStyle *st = QApplication::style();
    raporty->addAction(st->standardIcon(QStyle::SP_FileDialogDetailedView),
                       QStringLiteral("Raport przejazdów"));
    QAction *selected = raporty->addAction(st->standardIcon(QStyle::SP_FileDialogContentsView),
                                           QStringLiteral("Raport eksploatacji"));
    raporty->addAction(QStringLiteral("Raporty statystyczne"));
    // A separator with a text reaches the branch of the drawn style that writes a hint at the
    // right end of the line; the plain separator further down shows the line alone.
    QAction *sep = raporty->addSeparator();
    sep->setText(QStringLiteral("Mapa"));
    QAction *map = raporty->addAction(QStringLiteral("Pokaż trasę na mapie"));
    map->setCheckable(true);
    map->setChecked(true);
    QMenu *exp = raporty->addMenu(QStringLiteral("Eksport"));
    exp->addAction(QStringLiteral("Arkusz XLSX"));
    raporty->addSeparator();
    QAction *off = raporty->addAction(QStringLiteral("Raport okresowy (brak uprawnień)"));
    off->setEnabled(false);
    raporty->addAction(QStringLiteral("Zamknij wszystkie raporty"))
            ->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // Comes after the menus are added: the call for a bar walks the menus present at that moment,
    // so a later one would keep the ordinary look.
    useDrawnMenus(bar);
    lay->addWidget(bar);

    // The menu is never popped up, so it is polished and sized by hand before the grab, and only
    // after the style is set, because the item sizes depend on it.
    raporty->ensurePolished();
    raporty->adjustSize();
    raporty->setActiveAction(selected);
    auto *area = new QWidget(w);
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, QColor(250, 250, 250));
    area->setPalette(pal);
    auto *dropDown = new QLabel(area);
    // An open menu is a window of its own and would be absent from a picture of w, hence the
    // pixmap in a label.
    dropDown->setPixmap(raporty->grab());
    dropDown->move(4, 0);
    dropDown->adjustSize();
    // With the picture 4 px from the left, the extra 60 leaves 56 px of background on its right;
    // 24 px stay free below.
    area->setMinimumSize(dropDown->width() + 60, dropDown->height() + 24);
    lay->addWidget(area, 1);
    w->resize(area->minimumWidth() + 40, area->minimumHeight() + bar->sizeHint().height());
    return w;
}

} // namespace

// The lambdas capture nothing, so they stay valid after this function returns.
void registerCoreShots()
{
    registerShot(QStringLiteral("TOPotwPPI"), [] {
        auto *w = new TOPotwPPI();
        w->Edit1->setText(QStringLiteral("1234"));
        return w;
    });
    registerShot(QStringLiteral("TOLoginHaslo"), [] {
        auto *w = new TOLoginHaslo();
        w->Edit1->setText(QStringLiteral("jkowalski"));
        w->Edit2->setText(QStringLiteral("tajnehaslo"));
        return w;
    });
    registerShot(QStringLiteral("TOKomunikatCzasowy"), [] {
        auto *w = new TOKomunikatCzasowy();
        w->PokazKomunikat(QStringLiteral("Komunikat został wysłany"),
                          QStringLiteral("Proszę oczekiwać na potwierdzenie z pojazdu"),
                          kolorRGB(0, 0, 0), 10, QStringLiteral("OK"));
        return w;
    });
    registerShot(QStringLiteral("TOKomunikatCzasowy_blad"), [] {
        auto *w = new TOKomunikatCzasowy();
        w->PokazKomunikat(QStringLiteral("Błąd łączności XML"),
                          QStringLiteral("Polecenie nie zostało wysłane"), kolorRGB(255, 0, 0), 10,
                          QStringLiteral("Zamknij"));
        return w;
    });
    registerShot(QStringLiteral("TOPasekPostepu"), [] {
        auto *w = new TOPasekPostepu();
        w->Pokaz(QStringLiteral("Odczyt cache"), 30, QStringLiteral("WX 12345 – 2024-03-05"));
        w->Krok(12);
        return w;
    });
    registerShot(QStringLiteral("DrawnMenu"), [] { return drawnMenuShot(); });
    registerShot(QStringLiteral("TOPytanieNiekompletnyCache"), [] {
        return new TOPytanieNiekompletnyCache(
                QStringLiteral("Pojazd WX 12345 (DAF XF), 2026-03-02 - 2026-03-08"));
    });
}

} // namespace velmo
