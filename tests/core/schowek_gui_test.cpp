// The global state's way to the clipboard, with the program's clipboard there.
#include "core/Oglowny.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

TEST(GlobalStateClipboard, CoordinatesAndTextsReachTheSystemClipboard)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    ASSERT_TRUE(g.KopiujWspolrzedne(52.25, 21.0));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("52.25,21"));
    ASSERT_TRUE(g.KopiujTekst(QStringLiteral("Łódź, ul. Piotrkowska 12")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Łódź, ul. Piotrkowska 12"));
    EXPECT_EQ(g.TekstSchowka, QStringLiteral("Łódź, ul. Piotrkowska 12"));
}
