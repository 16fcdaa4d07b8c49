// The area editor's location: centre and sizes to corners and back, leaving the edits (a negative
// size, the change threshold), the drawing window's rectangle and polygon, the location modes.
#include "core/RoboczeGeometria.h"
#include "maps/EdycjaObszarow.h"
#include "maps/EdycjaObszarowLogika.h"
#include "platform/ScriptedUiServices.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

class AreaShape : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
        auto r = std::make_unique<TRekObszary>();
        r->ID = 1;
        r->NZ = QStringLiteral("Prostokąt");
        r->X1 = 19.4;
        r->Y1 = 52.1;
        r->X2 = 19.6;
        r->Y2 = 52.3;
        m->TabelaObszarow->Dodaj(std::move(r));
        ASSERT_TRUE(m->Zapisz());
        l = std::make_unique<TEdycjaObszarowLogika>(*m);
        l->Pokaz();
        l->ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    }
    void TearDown() override
    {
        l.reset();
        m.reset();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
    }
    static double km(double lat1, double lon1, double lat2, double lon2)
    {
        return Robocze::OdlegloscKm({lat1, lon1}, {lat2, lon2});
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m;
    std::unique_ptr<TEdycjaObszarowLogika> l;
};

TEST_F(AreaShape, CentreAndSizesGiveCornersWithEightDigits)
{
    EXPECT_EQ(l->Pola.SrodekX, QStringLiteral("19.5"));
    EXPECT_EQ(l->Pola.SrodekY, QStringLiteral("52.2"));
    l->Pola.WielkoscX = QStringLiteral("100");
    l->Pola.WielkoscY = QStringLiteral("50");
    l->OpuszczonoPoleLokalizacji(TEdycjaObszarowLogika::PoleWielkoscY);
    const TKopiaRoboczaObszaru &k = l->Robocza;
    EXPECT_NEAR(km(52.2, k.X1, 52.2, 19.5), 0.1, 1e-4);
    EXPECT_NEAR(km(52.2, k.X2, 52.2, 19.5), 0.1, 1e-4);
    EXPECT_LT(k.X1, 19.5);
    EXPECT_GT(k.X2, 19.5);
    EXPECT_NEAR(km(k.Y1, 19.5, 52.2, 19.5), 0.05, 1e-4);
    EXPECT_NEAR(km(k.Y2, 19.5, 52.2, 19.5), 0.05, 1e-4);
    for (const QString &t : {l->Pola.X1, l->Pola.X2, l->Pola.Y1, l->Pola.Y2}) {
        QString digits = t;
        digits.remove(QLatin1Char('.'));
        EXPECT_LE(digits.size(), 8) << t.toStdString();
        EXPECT_EQ(t, QString::number(t.toDouble(), 'g', 8));
    }
    EXPECT_TRUE(l->ZmianaProstokata);
    // and back: the same centre and whole-metre sizes
    l->SrodekZProstokata();
    EXPECT_EQ(l->Pola.WielkoscX, QStringLiteral("100"));
    EXPECT_EQ(l->Pola.WielkoscY, QStringLiteral("50"));
    EXPECT_EQ(l->Pola.SrodekY, QStringLiteral("52.2"));
}

TEST_F(AreaShape, LeavingTheEdits)
{
    struct Case
    {
        int pole;
        const char *tekst;
        const char *wynik;
        bool zmiana;
    } cases[] = {
            {TEdycjaObszarowLogika::PoleWielkoscX, "-30", "0", true}, // corners at the centre
            {TEdycjaObszarowLogika::PoleSrodekX, "19.5", "19.5", false}, // nothing moved
            {TEdycjaObszarowLogika::PoleSrodekX, "19.500004", "19.500004", false}, // below 1e-4
            {TEdycjaObszarowLogika::PoleSrodekX, "19.5002", "19.5002", true},
            {TEdycjaObszarowLogika::PoleWielkoscY, "abc", "0", true},
            {TEdycjaObszarowLogika::PoleWielkoscY, "12.6", "13", true},
    };
    for (const Case &c : cases) {
        l->Pola.SrodekX = QStringLiteral("19.5");
        l->Pola.SrodekY = QStringLiteral("52.2");
        l->Pola.WielkoscX = QStringLiteral("7000");
        l->Pola.WielkoscY = QStringLiteral("11000");
        l->OpuszczonoPoleLokalizacji(TEdycjaObszarowLogika::PoleWielkoscX);
        l->ZmianaProstokata = false;
        QString *pole = c.pole == TEdycjaObszarowLogika::PoleSrodekX ? &l->Pola.SrodekX
                        : c.pole == TEdycjaObszarowLogika::PoleWielkoscX ? &l->Pola.WielkoscX
                                                                          : &l->Pola.WielkoscY;
        *pole = QString::fromLatin1(c.tekst);
        l->OpuszczonoPoleLokalizacji(c.pole);
        EXPECT_EQ(*pole, QString::fromLatin1(c.wynik)) << c.tekst;
        EXPECT_EQ(l->ZmianaProstokata, c.zmiana) << c.tekst;
        if (c.pole == TEdycjaObszarowLogika::PoleWielkoscX) {
            EXPECT_DOUBLE_EQ(l->Robocza.X1, l->Robocza.X2);
        }
    }
}

TEST_F(AreaShape, DrawnRectangleAndPolygonAndTheLocationModes)
{
    EXPECT_EQ(l->TrybLokalizacji(), int(TEdycjaObszarowLogika::LokProstokat));
    // a polygon drawn over the rectangle replaces it
    l->PrzyjmijWielokat({{19000000, 52000000}, {19100000, 52100000}, {19200000, 52000000}});
    EXPECT_EQ(l->TrybLokalizacji(), int(TEdycjaObszarowLogika::LokWielokat));
    EXPECT_EQ(l->Robocza.X1, 0);
    EXPECT_EQ(l->Robocza.Y2, 0);
    EXPECT_TRUE(l->ZmianaWierzcholkow);
    l->Zastosuj();
    const TRekObszary *r = m->TabelaObszarow->ObszarWgId(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->WW.size(), 3u);

    // a rectangle drawn from north-east to south-west is stored in order and symmetric
    l->PrzyjmijProstokat(52.31, 19.62, 52.1, 19.4);
    EXPECT_EQ(l->TrybLokalizacji(), int(TEdycjaObszarowLogika::LokProstokat));
    const TKopiaRoboczaObszaru &k = l->Robocza;
    EXPECT_LT(k.X1, k.X2);
    EXPECT_LT(k.Y1, k.Y2);
    EXPECT_NEAR(k.X1 + k.X2, 19.4 + 19.62, 1e-6);
    EXPECT_NEAR(k.Y1 + k.Y2, 52.1 + 52.31, 1e-6);
    l->Zastosuj();
    r = m->TabelaObszarow->ObszarWgId(1);
    EXPECT_TRUE(r->WW.empty());
    EXPECT_NEAR(r->X2, k.X2, 1e-9);

    // an address area disables the coordinate edits
    l->Robocza.WA.resize(1);
    EXPECT_EQ(l->TrybLokalizacji(), int(TEdycjaObszarowLogika::LokAdresy));
}

} // namespace

namespace {

TEST_F(AreaShape, SymbolAndColourGivenToOtherAreas)
{
    for (auto [id, l1] : {std::pair{2, 0}, {3, 1}, {4, 0}}) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->IDSRV = l1 ? id : 0;
        r->L1 = l1;
        r->NZ = QStringLiteral("Obszar %1").arg(id);
        r->IK = 3;
        r->KL = 0x111111;
        m->TabelaObszarow->Dodaj(std::move(r));
    }
    ASSERT_TRUE(m->Zapisz());
    l = std::make_unique<TEdycjaObszarowLogika>(*m);
    l->Pokaz();
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    ASSERT_EQ(l->BiezacyId(), 2); // "Obszar 2" is the first row
    l->Robocza.IK = 7;
    l->Robocza.KL = 0x00FF00;
    bool accept = false;
    l->WybierzObszary = [&](std::vector<std::int32_t> &w) {
        w = {2, 3, 4};
        return accept;
    };
    const auto stored = [](std::int32_t id) {
        TOBXML_Obszary t;
        EXPECT_TRUE(t.Wczytaj());
        const TRekObszary *r = t.ObszarWgId(id);
        return r ? std::tuple{r->IK, r->KL, r->L1} : std::tuple{0, 0, -1};
    };
    l->PrzydzielInnym(true); // cancelled: nothing changes, the table is saved all the same
    EXPECT_EQ(stored(3), std::make_tuple(3, 0x111111, 1));
    accept = true;
    l->PrzydzielInnym(true);
    l->PrzydzielInnym(false);
    EXPECT_EQ(stored(3), std::make_tuple(7, 0x00FF00, 3)); // a server area: changed, bit 1
    EXPECT_EQ(stored(4), std::make_tuple(7, 0x00FF00, 0));
    // the selected area waits for the editor to apply; area 1 was not chosen
    EXPECT_EQ(stored(2), std::make_tuple(3, 0x111111, 0));
    EXPECT_EQ(std::get<0>(stored(1)), -10);
}

} // namespace
