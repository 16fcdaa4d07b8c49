// The start-up's registration of the sent-SMS report, which the main window's
// "Raporty.WyslaneSMS" opens modally, and of the control-unit search's sender.
#include "app/Startup.h"
#include "core/ObslMultiBase.h"
#include "core/Oglowny.h"
#include "core/StartupSequence.h"
#include "messaging/ui/RaportWyslanychSMS.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SmsWyslaneWiring, TheCommandsClassIsRegistered)
{
    // Declared before the global state, the folder outlives it and the window, whose log path is
    // checked below.
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.KatalogBaz = dir.path();
    velmo::StartupSequence sequence;
    velmo::registerStartupObjects(sequence);
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TORaportWyslanychSMS")));
    std::unique_ptr<QWidget> okno(
            velmo::createCommandWindow(QStringLiteral("TORaportWyslanychSMS"), nullptr));
    auto *w = qobject_cast<TORaportWyslanychSMS *>(okno.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Raport wysłanych SMS"));
    // Only the end of the path is compared, because the folder in front of it is a temporary one.
    EXPECT_TRUE(w->PlikLogu.endsWith(QStringLiteral("/logwyss.log")));
    // The sender is set through a static call, not on an object of this test, so it would outlast
    // them. An empty one replaces it before they go.
    TOObslMultiBase::UstawWysylacz({});
}
