// The start-up's registration of "Ovrum - zlecenia", which "Raporty.ZleceniaOvrum" opens: made once
// and kept, though no menu shows the command.
#include "app/Startup.h"
#include "core/Oglowny.h"
#include "core/StartupSequence.h"
#include "planning/ui/Ovrum_Zlec1.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

TEST(OvrumZlec1Wiring, TheCommandsWindowIsMadeOnceAndKept)
{
    // The folder is declared first and okno last, so at the end of the test the window is
    // destroyed before the sequence, the global state and the folder.
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.KatalogBaz = dir.path();
    velmo::StartupSequence sequence;
    velmo::registerStartupObjects(sequence);
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TOOvrum_Zlec1")));
    std::unique_ptr<QWidget> okno(
            velmo::createCommandWindow(QStringLiteral("TOOvrum_Zlec1"), nullptr));
    auto *w = qobject_cast<TOOvrum_Zlec1 *>(okno.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ovrum - zlecenia"));
    // The second call must hand back the very object okno already owns, so its result is only
    // compared here: a second owner would delete the window twice.
    EXPECT_EQ(velmo::createCommandWindow(QStringLiteral("TOOvrum_Zlec1"), nullptr), w);
    EXPECT_EQ(w->Logika.Tabela.LiczbaRekordow(), 0);
}
