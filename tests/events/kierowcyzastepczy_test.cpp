// Placeholder drivers of the name cache, whatever their name, stay out of the drivers file; the
// card drivers of the server's list take such a placeholder over as a real driver.
#include "events/CacheDanychB.h"

#include "core/Oglowny.h"
#include "tables/TabeleWspolne.h"

#include "../support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

class PlaceholderDrivers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>());
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        cache = std::make_unique<TOCacheDanychB>();
        cache->DopiszNazweKTCH(1, 18, QStringLiteral("KOWALSKI ADAM"), 46000, 1);
        cache->SortujKTCH();
    }
    void TearDown() override
    {
        cache.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    int savedRecords()
    {
        TOBXML_Kierowcy reread;
        reread.WczytajINapraw();
        return reread.LiczbaRekordow();
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> cache;
};

} // namespace

TEST_F(PlaceholderDrivers, TheTableItselfRecognisesEveryPlaceholderOfTheCache)
{
    cache->NazwaKierowcy(17);
    cache->NazwaKierowcy(18);
    auto &table = *glowny::TabelaKierowcow;
    ASSERT_NE(table.KierowcaWgId(18), nullptr);
    EXPECT_TRUE(TOBXML_Kierowcy::CzyZastepczy(*table.KierowcaWgId(18))) << "named after a card";
    EXPECT_TRUE(TOBXML_Kierowcy::CzyZastepczy(*table.KierowcaWgId(17)));

    // any later save without placeholders leaves both out, not only the cache's own
    ASSERT_TRUE(table.ZapiszBezZastepczych());
    EXPECT_EQ(savedRecords(), 0);
    table.UsunZastepczych();
    EXPECT_EQ(table.LiczbaRekordow(), 0);

    TRekKierowcy plain;
    plain.S_NZ = QStringLiteral("KOWALSKI ADAM T");
    EXPECT_FALSE(TOBXML_Kierowcy::CzyZastepczy(plain)) << "the same name typed in is a driver";
}

TEST_F(PlaceholderDrivers, ACardDriverOfTheServerTakesThePlaceholderOver)
{
    cache->NazwaKierowcy(18);
    auto &table = *glowny::TabelaKierowcow;
    table.ScalZKierowcamiSerwera({TKierowcaTacho{18, QStringLiteral("NOWAK PIOTR T"), 46100}});
    const TRekKierowcy *r = table.KierowcaWgId(18);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(TOBXML_Kierowcy::CzyZastepczy(*r));
    EXPECT_EQ(r->I_TI, 1);
    EXPECT_LT(r->XID, 0) << "a local record, as a card driver added by the merge";
    ASSERT_TRUE(table.ZapiszBezZastepczych());
    EXPECT_EQ(savedRecords(), 1);
}
