// "Stan floty", the older fleet state window: its two tabs, the grid over the display lines,
// the sort from a heading line and the auto-trails box kept in its file.
#include "reporting/ui/ReportGridView.h"
#include "support/TestSupport.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/SledzenieTabela.h"

#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <map>

TEST(SledzenieTabelaOkno, TabsGridAndTheAutoTrailsFile)
{
    velmo::test::TempProgramFolder dir;
    {
        TOSledzenieTabela w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stan floty"));
        auto *strony = w.findChild<QTabWidget *>();
        ASSERT_NE(strony, nullptr);
        ASSERT_EQ(strony->count(), 2);
        EXPECT_EQ(strony->tabText(0), QStringLiteral("Pojazdy"));
        EXPECT_EQ(strony->tabText(1), QStringLiteral("Kierowcy"));
        auto *m = w.Siatka()->table()->model();
        ASSERT_GE(m->rowCount(), 1) << "the column heading line is always there";
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("Pojazd"));
        w.findChild<QCheckBox *>(QStringLiteral("cbAutoSlady"))->setChecked(true);
    }
    EXPECT_EQ(dir.read(QStringLiteral("opcjeekrsledztab.bic")), QByteArray("\x01\x00", 2))
            << "the box is written when the window goes";
    TOSledzenieTabela ponownie;
    EXPECT_TRUE(ponownie.findChild<QCheckBox *>(QStringLiteral("cbAutoSlady"))->isChecked());
}

TEST(SledzenieTabelaOkno, VehicleMenuHandsTheVehicleOnAndKeepsMissingWindowsDisabled)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w;
    auto &p = TONW_StanFloty::Polecenia();
    const auto zapas = p.pokazNaMapie;
    std::int32_t pokazany = 0;
    p.pokazNaMapie = [&pokazany](std::int32_t id) { pokazany = id; };
    QMenu *m = w.MenuPojazdu(42);
    std::map<QString, QAction *> pozycje;
    for (QAction *a : m->actions())
        pozycje[a->text()] = a;
    ASSERT_TRUE(pozycje.count(QStringLiteral("Pokaż pojazd na mapie")));
    pozycje[QStringLiteral("Pokaż pojazd na mapie")]->trigger();
    EXPECT_EQ(pokazany, 42);
    for (const char *zablokowana : {"Raport eksploatacji", "Raport przejazdów", "Wyslij SMS",
                                    "Komunikacja RQ1"}) {
        ASSERT_TRUE(pozycje.count(QString::fromUtf8(zablokowana))) << zablokowana;
        EXPECT_FALSE(pozycje[QString::fromUtf8(zablokowana)]->isEnabled()) << zablokowana;
    }
    p.pokazNaMapie = zapas;
}
