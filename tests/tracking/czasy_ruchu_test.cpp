// The tracking windows' driving and stop times and the last valid fix from the device relay's
// recent positions: the work-time window flag picks the last hours of the tail or today only,
// and the fix search stops at the tail length.
#include "core/DateTime.h"
#include "server/TransmisjaDev.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tracking/CzasyRuchu.h"

#include <gtest/gtest.h>

using namespace velmo::sledzenie;

namespace {

TRekZdarzenieLite punkt(std::int32_t id, TDateTime czas, bool jazda, bool fix)
{
    TRekZdarzenieLite p;
    p.UstawId(id);
    p.UstawCzas(czas);
    p.UstawPredkosc(jazda ? 50 : 0);
    p.UstawWejscia(jazda ? 1 : 0);
    p.UstawFlagi(fix ? 1 : 0);
    return p;
}

} // namespace

TEST(CzasyRuchu, TheWorkTimeWindowAndTheLastValidFixFromTheRelay)
{
    TOTransmisjaDev dev;
    dev.Stany.UstawWejsciaWirtualne(std::make_shared<TOBXML_WejsciaWirtualne>());
    dev.Stany.ZbudujStany({{1, 1001}, {2, 1002}});
    EXPECT_FALSE(CzasyRuchuZPrzekaznika(1, true)) << "no recent positions yet";
    EXPECT_FALSE(CzasyRuchuZPrzekaznika(9, true)) << "no entry";
    EXPECT_FALSE(CzasPoprawnejPozycjiZPrzekaznika(9));

    // an hour of driving yesterday evening: within the last 24 hours of the tail, not today
    const TDateTime poczatek = velmo::today() - 0.3;
    auto &ogon = dev.StanPojazdu(1)->OgonPozycji;
    for (int i = 0; i <= 12; ++i)
        ogon.push_back(punkt(1, poczatek + i * 5.0 / 1440.0, true, i == 3));
    const auto doba = CzasyRuchuZPrzekaznika(1, true);
    ASSERT_TRUE(doba);
    EXPECT_EQ(doba->SumaJazdy, 60);
    const auto dzis = CzasyRuchuZPrzekaznika(1, false);
    ASSERT_TRUE(dzis);
    EXPECT_EQ(dzis->SumaJazdy, 0) << "from midnight nothing of yesterday counts";

    EXPECT_DOUBLE_EQ(*CzasPoprawnejPozycjiZPrzekaznika(1), poczatek + 15.0 / 1440.0);
    EXPECT_EQ(*CzasPoprawnejPozycjiZPrzekaznika(2), 0.0) << "an entry without positions";
    // a fix more than the tail length before the newest position is not looked at
    ogon.push_back(punkt(1, poczatek + 1.2, false, false));
    EXPECT_EQ(*CzasPoprawnejPozycjiZPrzekaznika(1), 0.0);
}
