// "Zaufane okresy zdarzeń" through its window: the picker's count, the operation from the radio
// buttons, the polled job, the check table's cells and its choice handed back.
#include "fleet/ui/ZaufaneOkresy.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using velmo::test::ScopedScriptedUi;

// Clicks through the window's handlers with the server, the vehicle picker and the table dialog
// replaced by lambdas. The choice of vehicles lives in w.Logika.Wybrane: the picker fills it, the
// job and the check use it, and the table dialog can narrow it. The timer is checked but never
// waited for, as the test calls its handler itself.
TEST(ZaufaneOkresyGui, JobAndCheckThroughTheWindow)
{
    ScopedScriptedUi ui;
    TOTrustedRAWMagane w;
    int tryb = -1;
    // One reading for each tick: 1 is plain progress and 9999 means the job has ended. takeFirst
    // needs a value left, so the handler may run only twice.
    QList<int> postepy{1, 9999};
    w.Logika.Serwer.ZlecTrustedRAW = [&](const QList<std::int32_t> &, int t, TDateTime, TDateTime) {
        tryb = t;
        return QByteArray("TR5");
    };
    w.Logika.Serwer.PostepWyznaczania = [&](const QByteArray &) {
        return postepy.takeFirst();
    };
    w.Logika.Serwer.SkanujTrustedRAW = [](TDateTime, TDateTime) {
        // Each entry holds vehicle, day as yymmdd and mark. In the table A becomes Arch and U
        // becomes Tmp.
        return QByteArray("<TR>7;250302;A</TR>\r\n<TR>8;250303;U</TR>\r\n");
    };
    w.Logika.NazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("Auto %1").arg(id);
    };
    w.Logika.KategoriaPojazdu = [](std::int32_t) {
        return QString();
    };
    w.WybierzPojazdy = [](const std::vector<std::int32_t> &) {
        return std::optional<std::vector<std::int32_t>>({7, 8});
    };
    w.Button1Click();
    EXPECT_EQ(w.Button1->text(), "Wybrano: 2");
    w.eOdD->UstawDate(velmo::fromQDate(QDate(2025, 3, 1)));
    w.eDoD->UstawDate(velmo::fromQDate(QDate(2025, 3, 3)));
    w.rbPrzywroc->setChecked(true);
    w.Button2Click();
    // The radio button for restoring maps to operation 2.
    EXPECT_EQ(tryb, 2);
    EXPECT_FALSE(w.Button2->isEnabled());
    EXPECT_EQ(w.Button2->text(), "...");
    EXPECT_EQ(w.Timer1.interval(), 5000);
    EXPECT_TRUE(w.Timer1.isActive());
    w.Timer1Timer();
    EXPECT_EQ(w.pb->value(), 1);
    w.Timer1Timer();
    EXPECT_EQ(w.Button2->text(), "Wykonano");
    EXPECT_TRUE(w.Button2->isEnabled());
    // The closing 9999 is not shown as a value; the bar is simply filled to its maximum.
    EXPECT_EQ(w.pb->value(), w.pb->maximum());
    EXPECT_FALSE(w.Timer1.isActive());

    QStringList komorki;
    w.PokazTabele = [&](TOTrustedRAWManage_TabCheck &t) {
        EXPECT_EQ(t.windowTitle(), "Okresy zaufane");
        EXPECT_EQ(t.Ekran->columnCount(), 5);
        EXPECT_EQ(t.Ekran->columnWidth(0), 120);
        for (int r = 0; r < t.Ekran->rowCount(); ++r)
            for (int c = 0; c < t.Ekran->columnCount(); ++c)
                komorki.append(t.Ekran->item(r, c) ? t.Ekran->item(r, c)->text() : QString());
        // the header row and the first data row selected: only that vehicle comes back
        t.Ekran->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
        // The range covers rows 0 and 1 and just two columns, yet the row alone decides which
        // vehicle is taken, and the header gives none.
        t.Button2Click();
    };
    w.Button3Click();
    // Three rows of five cells. The empty second cell is the category, which the lambda leaves
    // blank, while a day without an entry shows a single space.
    EXPECT_EQ(komorki, (QStringList{"Pojazd", "Kategoria1", "03-01", "03-02", "03-03", "Auto 7", "",
                                    " ", "Arch", " ", "Auto 8", "", " ", " ", "Tmp"}));
    EXPECT_EQ(w.Logika.Wybrane, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(w.Button1->text(), "Wybrano: 1");

    // "Zamknij" keeps the choice
    w.PokazTabele = [](TOTrustedRAWManage_TabCheck &t) {
        t.Button3Click();
    };
    w.Button3Click();
    EXPECT_EQ(w.Logika.Wybrane, (std::vector<std::int32_t>{7}));
}

TEST(ZaufaneOkresyGui, MadeByTheCommandsFactory)
{
    // The factory finds windows by name, so the registration has to come before the window is
    // asked for.
    velmo::registerTrustedPeriodsWindow();
    std::unique_ptr<QWidget> w(
            velmo::createCommandWindow(QStringLiteral("TOTrustedRAWMagane"), nullptr));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Zaufane okresy zdarzeń");
}
