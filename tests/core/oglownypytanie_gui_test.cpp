// The incomplete-cache question: each button's answer, the default button and a closed window.
#include "core/Oglowny.h"
#include "core/ui/OglownyPytanieCache.h"
#include "shell/ui/OglownyShell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TEST(IncompleteCacheQuestion, ButtonsAnswerAndAnyOtherCloseUsesTheStoredData)
{
    struct Case
    {
        const char *press; // nullptr: the window is closed
        int answer;
    };
    for (const Case c :
         {Case{"BtnTak", 1}, Case{"BtnNieDzis", 2}, Case{"BtnNie", 0}, Case{nullptr, 0}}) {
        TOPytanieNiekompletnyCache dlg(QStringLiteral("Pojazd 7"));
        EXPECT_TRUE(dlg.Label1->text().startsWith(QStringLiteral("Pojazd 7\n")));
        EXPECT_TRUE(dlg.BtnNie->isDefault());
        QTimer::singleShot(0, &dlg, [&] {
            if (!c.press)
                dlg.reject();
            else if (QByteArrayView(c.press) == "BtnTak")
                dlg.BtnTak->click();
            else if (QByteArrayView(c.press) == "BtnNieDzis")
                dlg.BtnNieDzis->click();
            else
                dlg.BtnNie->click();
        });
        dlg.exec();
        EXPECT_EQ(dlg.Odpowiedz, c.answer) << (c.press ? c.press : "closed");
    }
}

TEST(IncompleteCacheQuestion, TheDesktopShellInstallsTheWindow)
{
    Toglowny g;
    EXPECT_EQ(g.ZapytajNiekompletnyCache(QStringLiteral("bez okna")), 0);
    QtGlobalStateShell shell;
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *q = qobject_cast<TOPytanieNiekompletnyCache *>(w))
                q->BtnTak->click();
    });
    EXPECT_EQ(g.ZapytajNiekompletnyCache(QStringLiteral("Pojazd 8")), 1);
}
