// The incomplete-cache question window: its caption, texts, the answers of its three buttons,
// the answer of a window closed otherwise, and the default focus.
#include "events/ui/ZapytNieaktCache.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(IncompleteCacheWindow, ButtonsAnswerAndClosingOtherwiseAnswersZero)
{
    struct Case
    {
        // A pointer to member lets the table name a button before there is a window; it is applied
        // to the new window of each pass.
        QPushButton *TOZapytNieaktCache::*button; // nullptr: closed otherwise
        int answer;
    };
    const Case cases[] = {{&TOZapytNieaktCache::BtnTak, 1},
                          {&TOZapytNieaktCache::BtnNie, 0},
                          {&TOZapytNieaktCache::BtnNieDzis, 2},
                          {nullptr, 0}};
    for (const Case &c : cases) {
        TOZapytNieaktCache w;
        w.ustawTekst(QStringLiteral("Pamięć podręczna może zawierać niekompletne dane."));
        // No button answers 7, so the 0 seen inside the window proves that showing it resets the
        // field.
        w.Odpowiedz = 7;
        // Queued before exec(), which blocks until the window closes; the callback runs in its
        // event loop. The references to w and c hold because exec() returns within the same pass.
        QTimer::singleShot(0, &w, [&w, &c] {
            EXPECT_EQ(w.Odpowiedz, 0) << "reset when shown";
            // hasFocus() needs an active window, which a headless run may not give, so the
            // window's own focus widget is accepted too.
            EXPECT_TRUE(w.BtnNie->hasFocus() || w.focusWidget() == w.BtnNie);
            if (c.button)
                (w.*c.button)->click();
            else
                w.reject();
        });
        w.exec();
        EXPECT_EQ(w.Odpowiedz, c.answer);
    }
    TOZapytNieaktCache w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("OZapytNieaktCache"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Część brakujących danych mogła zostać uzupełniona na serwerze."));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("Czy odpytać teraz serwer o brakujące dane?"));
    EXPECT_EQ(w.BtnNieDzis->text(), QStringLiteral("NIE - dziś nie pytaj więcej dla tego pojazdu i okresu"));
}
