// The simulated farms' fields as a new demo account with the farms hands them out: the first area
// download brings them into the areas table, and the field list built from it holds every
// simulated field under its key with its cut-outs, its area net of them as the simulation drew
// them, and no cut-out left without its field.
#include "agriculture/RolnictwoObliczenia.h"
#include "e2e/ServerE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_ObszaryPola.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;

namespace {

class FarmFieldsE2e : public velmo::test::TablesServerTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override
    {
        o.vehicles = 4;
        o.sessionSeed = 7;
        o.demoTables = true;
        o.farm = true;
    }
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui);
        velmo::test::ustawPojazdyEmulatora(*server);
        ustawCzyJestPojazdSN(
                [this](std::int32_t sn) { return server->fleet().bySn(sn) != nullptr; });
    }
    void TearDown() override
    {
        edycja.reset();
        ustawCzyJestPojazdSN({});
        ustawZrodloPojazdow(nullptr);
        glowny::TabelaObszarow.reset();
        setUi(nullptr);
        TablesServerTest::TearDown();
    }
    velmo::ScriptedUiServices ui;
    std::unique_ptr<TOEdycjaObszarow> edycja;
};

} // namespace

TEST_F(FarmFieldsE2e, TheFirstAreaDownloadBringsEveryFieldWithItsCutOuts)
{
    const fleetsim::FarmModel *farm = server->fleet().farm();
    ASSERT_NE(farm, nullptr);
    ASSERT_FALSE(farm->fields().empty());
    edycja = std::make_unique<TOEdycjaObszarow>();
    edycja->CzasyTransmisji = {2, 2, 2, 10};
    ui.queueYesNo(true); // the download's confirmation
    ASSERT_TRUE(edycja->PobierzObszaryZSerwera(false));
    ASSERT_TRUE(edycja->TabelaObszarow);
    const TOBXML_Obszary &t = *edycja->TabelaObszarow;

    TRekListaPol lista;
    ASSERT_TRUE(t.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata));
    EXPECT_TRUE(lista.Osierocone.isEmpty()) << lista.Osierocone.join(u',').toStdString();
    ASSERT_EQ(lista.Pola.size(), farm->fields().size());
    int cutOuts = 0;
    for (const fleetsim::FarmField &f : farm->fields()) {
        SCOPED_TRACE(f.key);
        const RObszOK *pole
                = TOBXML_Obszary::ZnajdzPole(lista, -1, QString::fromStdString(f.key));
        ASSERT_NE(pole, nullptr);
        ASSERT_NE(pole->Obszar, nullptr);
        EXPECT_EQ(pole->Obszar->IDSRV, f.areaId);
        // names repeated among the farms are made unique by the download (a number before them)
        EXPECT_TRUE(pole->Obszar->NZ.endsWith(QString::fromStdString(f.name)))
                << pole->Obszar->NZ.toStdString();
        ASSERT_EQ(pole->Wycinki.size(), f.cutOuts.size());
        for (std::size_t i = 0; i < f.cutOuts.size(); ++i) {
            ASSERT_NE(pole->Wycinki[i].Obszar, nullptr);
            EXPECT_EQ(pole->Wycinki[i].Obszar->IDSRV, f.cutOutIds[i]) << i;
        }
        cutOuts += int(f.cutOuts.size());
        // the client's area on the sphere against the simulation's plane: within half a per cent
        EXPECT_NEAR(pole->Powierzchnia, f.grossM2, f.grossM2 * 0.005);
        EXPECT_NEAR(pole->PowierzchniaNetto, f.netM2, f.grossM2 * 0.005);
        if (f.cutOuts.empty()) {
            EXPECT_EQ(pole->PowierzchniaNetto, pole->Powierzchnia);
        } else {
            EXPECT_LT(pole->PowierzchniaNetto, pole->Powierzchnia);
        }
    }
    EXPECT_GT(cutOuts, 0) << "some fields have cut-outs";
    TOBXML_Obszary::WyczyscListePol(lista);
}
