// The one-vehicle state window: a vehicle's state shown after a refresh, and new states followed
// only once the window is shown.
#include "support/TestSupport.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/ui/PojazdVL.h"

#include <gtest/gtest.h>

#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

TEST(PojazdVLOkno, ShowsTheStateAfterARefreshAndFollowsNewStatesOnceShown)
{
    velmo::test::TempProgramFolder dir;
    const TDateTime teraz = 46000.5;
    TStanPojazdu wpis;
    wpis.IdPojazdu = 5;
    wpis.Stan.UstawStan2(2);
    wpis.Stan.UstawWersjaUrz(60);
    // TDateTime counts days, so 65 seconds is 65/86400 of a day; the contact display below must
    // show it as 1:05.
    wpis.Stan.UstawCzasOdbioru(teraz - 65.0 / 86400.0);
    wpis.Stan.UstawLL(1000);
    wpis.Stan.UstawOP(23415);
    TPojazdVLLogika::TUslugi u;
    u.teraz = [teraz] { return teraz; };
    u.pojazdBazy = [](std::int32_t) {
        return std::optional<TPojazdVLLogika::TDaneBazy>(
                TPojazdVLLogika::TDaneBazy{77, QStringLiteral("Bus 5"), QStringLiteral("WX 5"), {}, QStringLiteral("Ford")});
    };
    // Reads wpis by reference, so wpis has to outlive the window. By the second tick it already
    // holds 1010 while the display stays at 1000, so a tick alone does not pick up a changed
    // state.
    u.stanPojazdu = [&](std::int32_t) { return std::optional<TStanPojazdu>(wpis); };
    u.tekst = [](const QString &k) { return k == QLatin1String("StanCzuwania") ? QStringLiteral("Czuwanie") : QString(); };
    TOPojazdVL w(std::move(u));
    w.UstawPojazd(5);
    // Called directly, so the refresh runs at once and the test needs no event loop.
    w.Tim500msTimer();
    EXPECT_EQ(w.ePojazd->text(), QStringLiteral("Bus 5"));
    EXPECT_EQ(w.lStatus->text(), QStringLiteral("Czuwanie"));
    EXPECT_EQ(w.lcdOstaniKontakt->text(), QStringLiteral("1:05"));
    EXPECT_EQ(w.lPLZG->text(), QStringLiteral("ZG"));
    EXPECT_EQ(w.lcdkm->intValue(), 1000);

    wpis.Stan.UstawLL(1010);
    w.NowyStanPojazdu(5, wpis);
    w.Tim500msTimer();
    EXPECT_EQ(w.lcdkm->intValue(), 1000) << "not shown yet: the state is not taken";
    w.show();
    w.NowyStanPojazdu(5, wpis);
    w.Tim500msTimer();
    EXPECT_EQ(w.lcdkm->intValue(), 1010);
    w.close();
}

TEST(PojazdVLOkno, TheNoteButtonOpensTheVehiclesNoteWhereTheProgramHasIt)
{
    velmo::test::TempProgramFolder dir;
    // Gives a new window for each hook setting, because the button is checked on a window built
    // after the hook was set.
    const auto okno = [] {
        TPojazdVLLogika::TUslugi u;
        u.teraz = [] { return 46000.5; };
        u.pojazdBazy = [](std::int32_t) {
            return std::optional<TPojazdVLLogika::TDaneBazy>(TPojazdVLLogika::TDaneBazy{
                    77, QStringLiteral("Bus 5"), QStringLiteral("WX 5"), {}, QStringLiteral("Ford")});
        };
        auto w = std::make_unique<TOPojazdVL>(std::move(u));
        w->UstawPojazd(5);
        return w;
    };
    auto &hak = velmo::sledzenie::hakiOkienNW().notatkaPojazdu;
    // The hook is shared program state, so its earlier value is kept and put back for later tests.
    const auto bylo = hak;
    hak = {};
    EXPECT_FALSE(okno()->Button8->isEnabled());
    std::vector<std::int32_t> otwarte;
    hak = [&](std::int32_t sn) { otwarte.push_back(sn); };
    auto w = okno();
    ASSERT_TRUE(w->Button8->isEnabled());
    w->Button8->click();
    // Put back while otwarte still exists, as the test's hook holds a reference to that local
    // vector.
    hak = bylo;
    // 77 comes from the base record; the id given to UstawPojazd was 5.
    EXPECT_EQ(otwarte, std::vector<std::int32_t>{77});
}
