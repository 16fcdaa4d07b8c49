// The shared tables of the global state: loaded from the table folder in their ways, replaced as
// whole objects at a reload.
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(SharedTables, LoadedFromTheTableFolderWithTheirOwnSteps)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(g.KatalogBaz);
    {
        TOBXML_Kierowcy d;
        auto r = d.NowyRekord();
        r->I_ID = 5;
        r->S_NZ = QStringLiteral("Jan");
        d.Dodaj(std::move(r)); // XID 0: the repairs give it a local identifier
        ASSERT_TRUE(d.Zapisz());
        TOBXML_Komponenty c;
        auto k = c.NowyRekord();
        k->I_ID = 9;
        k->NAZWA = QStringLiteral("Naczepa");
        c.Dodaj(std::move(k));
        ASSERT_TRUE(c.Zapisz());
        TOBXML_OpisyPoj o;
        for (TDateTime data : {45000.0, 45001.0}) {
            auto p = o.NowyRekord();
            p->SN = 7;
            p->DATA = data;
            o.Dodaj(std::move(p));
        }
        ASSERT_TRUE(o.Zapisz());
        TOBXML_Obszary a;
        auto ob = std::make_unique<TRekObszary>();
        ob->ID = 1;
        ob->WW = {{1000000, 2000000}, {3000000, 4000000}};
        a.Dodaj(std::move(ob));
        ASSERT_TRUE(a.Zapisz());
    }
    TabeleWspolne::Wczytaj();
    ASSERT_TRUE(glowny::TabelaSygnalowPoj && glowny::TabelaKierowcow && glowny::TabelaObszarow
                && glowny::TabelaKomponentow && glowny::TabelaOpisowPojazdow);
    EXPECT_LT(glowny::TabelaKierowcow->KierowcaWgId(5)->XID, 0);
    EXPECT_DOUBLE_EQ(glowny::TabelaObszarow->Rekord(0)->Y2, 4.0);
    EXPECT_NE(glowny::TabelaKomponentow->KomponentWgKodu(9), nullptr);
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->LiczbaRekordow(), 1);

    // a holder keeps its whole copy while the shared one is replaced
    const std::shared_ptr<TOBXML_Kierowcy> held = glowny::TabelaKierowcow;
    TabeleWspolne::Wczytaj();
    EXPECT_NE(held, glowny::TabelaKierowcow);
    EXPECT_EQ(held->LiczbaRekordow(), 1);
    TabeleWspolne::Zwolnij();
    EXPECT_FALSE(glowny::TabelaKierowcow);
    EXPECT_EQ(held->KierowcaWgId(5)->S_NZ, QStringLiteral("Jan"));
}
