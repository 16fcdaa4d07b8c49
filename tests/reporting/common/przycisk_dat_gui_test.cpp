// The queued reports' "Daty" button: its two menu entries run the window's copy and paste of the
// period, and a busy window keeps the menu shut.
#include "reporting/ui/common/PolaOkresu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

TEST(PrzyciskDatOkresu, EntriesRunTheirActionsAndABusyWindowKeepsTheMenuShut)
{
    QWidget okno;
    int kopie = 0, wstawienia = 0;
    bool wolny = false;
    QPushButton *b = PrzyciskDatOkresu(
            &okno, [&] { ++kopie; }, [&] { ++wstawienia; }, [&] { return wolny; });
    EXPECT_EQ(b->objectName(), QStringLiteral("bbKopiujWstawDaty"));
    EXPECT_EQ(b->text(), QStringLiteral("Daty"));
    QMenu *menu = b->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    b->click();
    EXPECT_FALSE(menu->isVisible()) << "busy: no menu";
    wolny = true;
    b->click();
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    for (QAction *a : menu->actions())
        a->trigger();
    EXPECT_EQ(kopie, 1);
    EXPECT_EQ(wstawienia, 1);
    QStringList nazwy;
    for (QAction *a : menu->actions())
        nazwy << a->objectName();
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("Kopiujprzedziadat1"),
                                  QStringLiteral("Wstawprzedziadat1")}));
}
