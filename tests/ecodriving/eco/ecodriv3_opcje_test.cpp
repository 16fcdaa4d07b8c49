// The eco-driving templates as the parameters dialog holds them: the default set, the points and
// the total, the choice and the blend of the profile templates, the assignment of templates and
// the delayed take-over of typed values, without the window.
#include "core/Oglowny.h"
#include "ecodriving/eco/EV_EcoDriv3_OpcjeLogika.h"
#include "ecodriving/eco/PunktacjaEco.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;
using Logika = TOEV_EcoDriv3_OpcjeLogika;

namespace {

class EcoOpcje : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    // A template of the given name whose ten triples all are (w, p, k).
    static void ustaw(TRekEcodrivOpcje &r, double w, double p, double k)
    {
        for (TTrojkaEco &t : r.Parametry)
            t = {w, p, k};
    }

    test::TempProgramFolder dir;
    Toglowny g;
    test::ScopedScriptedUi ui;
};

} // namespace

TEST_F(EcoOpcje, AnEmptyTableGetsTheSevenDefaultRecordsWrittenOnlyByTheNextSave)
{
    Logika l;
    const TOBXML_EcodrivOpcje &t = l.Tabela();
    ASSERT_EQ(t.LiczbaRekordow(), 7);
    const TRekEcodrivOpcje &d = *t.Rekord(0);
    EXPECT_EQ(d.NAZWA, QStringLiteral("Domyślny"));
    EXPECT_EQ(d.I_TP, 1);
    EXPECT_EQ(d.I_MK, 0);
    EXPECT_EQ(d.XID, -1);
    EXPECT_EQ(d.Parametry, TOBXML_EcodrivOpcje::TrojkiDomyslne());
    EXPECT_EQ(d.Parametr(3), (TTrojkaEco{0.86, 80, 95}));
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        const TRekEcodrivOpcje &p = *t.Rekord(i);
        EXPECT_EQ(p.NAZWA, QStringLiteral("_Domyślny"));
        EXPECT_EQ(p.I_TP, 100 + i);
        EXPECT_EQ(p.XID, -1 - i);
        EXPECT_EQ(p.I_MK, i == 1 ? 4 : 0);
    }
    const TRekEcodrivOpcje &r102 = *t.Rekord(2);
    EXPECT_EQ(r102.Parametr(1).P, 100);
    EXPECT_EQ(r102.Parametr(1).K, 0);
    EXPECT_EQ(r102.Parametr(2).P, 50);
    EXPECT_EQ(r102.Parametr(2).K, 50);
    // the settings controls show them
    EXPECT_EQ(l.K.MinimalnaLiczba, QStringLiteral("4"));
    EXPECT_EQ(l.K.WagaOsobPrzedost, QStringLiteral("100"));
    EXPECT_EQ(l.K.WagaOsobMaxV, QStringLiteral("0"));
    EXPECT_EQ(l.K.WagaCiezPrzedost, QStringLiteral("50"));
    EXPECT_EQ(l.K.WagaCiezMaxV, QStringLiteral("50"));
    EXPECT_TRUE(l.WszystkieProfilePrzypisane);
    EXPECT_FALSE(QFile::exists(t.PlikBin())) << "nothing is written before a save";

    l.Pokazanie();
    l.Zastosuj();
    ASSERT_TRUE(QFile::exists(t.PlikBin()));
    TOBXML_EcodrivOpcje back;
    ASSERT_TRUE(back.Wczytaj());
    EXPECT_EQ(back.LiczbaRekordow(), 7);
}

TEST_F(EcoOpcje, PointsOfOneParameter)
{
    struct Case
    {
        double x, p, k;
        int points;
    };
    const Case cases[] = {
            {87.5, 80, 95, 5},
            {88.25, 80, 95, 6},
            {86.75, 80, 95, 4},
            {79, 80, 95, 0},
            {99, 80, 95, 10},
            {100, 115, 85, 5},
            {92, 115, 85, 8},
            {130, 115, 85, 0},
            {70, 115, 85, 10},
            {98.5, 115, 85, 6},
            {101.5, 115, 85, 4},
            // equal points score on the scale 1 to 100
            {50.5, 7, 7, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(eco::PunktyParametru(c.x, c.p, c.k), c.points) << c.x << " " << c.p << "/" << c.k;
}

TEST_F(EcoOpcje, TheTotalIsTheWeightedMeanOfTheParametersWithData)
{
    std::array<TTrojkaEco, 10> tr{};
    for (TTrojkaEco &t : tr)
        t = {1, 0, 10};
    tr[1].W = 0.5;
    std::array<double, 10> v;
    v.fill(eco::kBrakDanych);
    std::array<int, 10> pkt{};
    // weights 1.0 and 0.5 with 8 and 2 points, a minimum of 2
    v[0] = 8;
    v[1] = 2;
    EXPECT_DOUBLE_EQ(eco::OcenaWazona(v, tr, 2, &pkt), 6);
    EXPECT_EQ(pkt[0], 8);
    EXPECT_EQ(pkt[1], 2);
    EXPECT_EQ(pkt[2], -1);
    // three values of 10 with a minimum of 4: not classified, the points still given
    v[1] = 10;
    v[2] = 10;
    v[0] = 10;
    EXPECT_EQ(eco::OcenaWazona(v, tr, 4, &pkt), -1);
    EXPECT_EQ(pkt[2], 10);
    // no values at all
    v.fill(eco::kBrakDanych);
    EXPECT_EQ(eco::OcenaWazona(v, tr, 0), -1);
    // a total of 0 is a total
    v[0] = 0;
    EXPECT_EQ(eco::OcenaWazona(v, tr, 1), 0);
}

TEST_F(EcoOpcje, RoadSharesPickTheirProfile)
{
    const std::pair<int, int> cases[] = {{19, 1}, {20, 3}, {80, 3}, {81, 2}, {0, 1}, {100, 2}};
    for (auto [share, profile] : cases)
        EXPECT_EQ(Logika::ProfilDlaUdzialu(share), profile) << share;
    Logika l;
    // distinct templates for the six slots, the truck ones apart from the car ones
    for (int i = 0; i < Logika::kLiczbaProfili; ++i)
        ustaw(l.Profile[size_t(i)], 1, 10 * i, 10 * i + 5);
    EXPECT_EQ(l.ParametryPojazdu(19, false)[0].P, 0);
    EXPECT_EQ(l.ParametryPojazdu(20, false)[0].P, 20);
    EXPECT_EQ(l.ParametryPojazdu(81, false)[0].P, 10);
    // a driver row carries TP1 12: the truck templates, whatever the driver's vehicles are
    EXPECT_EQ(l.ParametryPojazdu(19, true)[0].P, 30);
    EXPECT_EQ(l.ParametryPojazdu(50, true)[0].P, 50);
    EXPECT_EQ(l.ParametryPojazdu(90, true)[0].P, 40);
}

TEST_F(EcoOpcje, SmoothBlendingWeighsTheThreeTemplatesOfTheClass)
{
    const auto w0 = Logika::WagiProfili(0);
    EXPECT_EQ(w0[0], 100);
    EXPECT_EQ(w0[1], 0);
    EXPECT_LT(w0[2], 1e-20);
    const auto w50 = Logika::WagiProfili(50);
    EXPECT_EQ(w50[0], 50);
    EXPECT_EQ(w50[1], 50);
    EXPECT_DOUBLE_EQ(w50[2], 100 * std::pow(std::sin(1.570795), 6));
    EXPECT_NEAR(w50[2], 100, 1e-9);

    Logika l;
    l.K.PlynnePrzejscia = true;
    ustaw(l.Profile[Logika::OsobowyMiejski], 1, 10, 20);
    ustaw(l.Profile[Logika::OsobowyDrogowy], 0.5, 30, 40);
    ustaw(l.Profile[Logika::OsobowyMieszany], 0.8, 50, 60);
    // a = 0: exactly the city template
    for (const TTrojkaEco &t : l.ParametryPojazdu(0, false))
        EXPECT_EQ(t, (TTrojkaEco{1, 10, 20}));
    // a = 50: the mixed template half, the other two a quarter each
    const auto m = l.ParametryPojazdu(50, false);
    const double n = 50 + 50 + w50[2];
    EXPECT_DOUBLE_EQ(m[0].W, (1 * 50 + 0.5 * 50 + 0.8 * w50[2]) / n);
    EXPECT_DOUBLE_EQ(m[0].P, (10 * 50 + 30 * 50 + 50 * w50[2]) / n);
    EXPECT_NEAR(m[0].K, 45, 1e-6);

    // templates of opposite directions blending into one point get the scale 1 to 100
    ustaw(l.Profile[Logika::CiezarowyMiejski], 1, 0, 10);
    ustaw(l.Profile[Logika::CiezarowyDrogowy], 1, 10, 0);
    ustaw(l.Profile[Logika::CiezarowyMieszany], 1, 5, 5);
    const auto eq = l.ParametryPojazdu(50, true);
    EXPECT_EQ(eq[0].P, 1);
    EXPECT_EQ(eq[0].K, 100);
    EXPECT_EQ(eco::PunktyParametru(55, eq[0].P, eq[0].K), 5);
}

TEST_F(EcoOpcje, EqualPointsOfAProfileTemplateBecomeOneAndAHundredInTheCopyOnly)
{
    Logika l;
    TRekEcodrivOpcje &d = *l.Tabela().Rekord(0);
    d.Parametr(4) = {1, 7, 7};
    l.WczytajSzablonyProfili();
    EXPECT_EQ(l.Profile[Logika::OsobowyMiejski].Parametr(4), (TTrojkaEco{1, 1, 100}));
    EXPECT_EQ(d.Parametr(4), (TTrojkaEco{1, 7, 7}));
}

TEST_F(EcoOpcje, ANameOfThirtyNineCharactersIsAssignableAndAFortiethIsRefused)
{
    Logika l;
    l.Pokazanie();
    const QString n39 = QString(39, u'a');
    ASSERT_TRUE(l.Dodaj(n39));
    l.PrzypiszSzablonCiezarowy(n39, 2);
    EXPECT_TRUE(l.K.Zastosuj);
    l.Zastosuj();
    EXPECT_TRUE(l.WszystkieProfilePrzypisane);
    EXPECT_EQ(l.NazwyPrzypisane[Logika::CiezarowyDrogowy], n39);
    EXPECT_EQ(l.Tabela().Rekord(l.Tabela().IndeksNazwy(QStringLiteral("_") + n39))->I_TP, 105);

    // the 40th character does not enter the name, so the template stays assignable
    const QString n40 = QString(39, u'b') + u'c';
    ASSERT_TRUE(l.Dodaj(n40));
    const QString kept = QString(39, u'b');
    EXPECT_EQ(l.K.Szablony.last(), kept);
    ASSERT_GE(l.Tabela().IndeksNazwy(kept), 0);
    l.PrzypiszSzablonOsobowy(kept, 1);
    l.Zastosuj();
    EXPECT_TRUE(l.WszystkieProfilePrzypisane);
    // a name given twice is refused with its message
    EXPECT_FALSE(l.Dodaj(kept + u'x'));
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Jest już taki szablon"));
}

TEST_F(EcoOpcje, DeletingTheTemplateOfAProfileLeavesItUnassigned)
{
    Logika l;
    l.Pokazanie();
    ASSERT_TRUE(l.Dodaj(QStringLiteral("Trasa")));
    l.WyborProfilu(Logika::CiezarowyDrogowy, QStringLiteral("Trasa"));
    l.Zastosuj();
    ASSERT_TRUE(l.WszystkieProfilePrzypisane);
    l.KlikListy(l.K.Szablony.indexOf(QStringLiteral("Trasa")));
    l.Usun();
    EXPECT_EQ(l.K.TekstyProfili[Logika::CiezarowyDrogowy], QString());
    EXPECT_FALSE(l.K.SzablonyProfili.contains(QStringLiteral("Trasa")));
    EXPECT_EQ(l.K.Szablony, QStringList{QStringLiteral("Domyślny")});
    EXPECT_TRUE(l.K.Zastosuj);
    l.Zastosuj();
    EXPECT_FALSE(l.WszystkieProfilePrzypisane);
    EXPECT_GE(l.Tabela().IndeksNazwy(QStringLiteral("_")), 0);
}

TEST_F(EcoOpcje, TypedValuesAreTakenOverWhenTheCountdownEnds)
{
    Logika l;
    l.Pokazanie();
    ASSERT_EQ(l.K.Edycje[2][Logika::Waga], QStringLiteral("0.86"));
    EXPECT_FALSE(l.K.Zastosuj);

    // leaving a weight edit: rounded and clamped only beyond 0..100
    const std::pair<const char *, const char *> weights[]
            = {{"150", "100"}, {"-3", "0"}, {"0.5", "0.5"}, {"abc", "abc"}, {"100.4", "100.4"}};
    for (auto [typed, shown] : weights) {
        l.K.Edycje[0][Logika::Waga] = QString::fromLatin1(typed);
        l.OpuszczenieWagi(1);
        EXPECT_EQ(l.K.Edycje[0][Logika::Waga], QString::fromLatin1(shown)) << typed;
        EXPECT_EQ(l.Odliczanie, 2);
    }
    l.K.Edycje[0][Logika::Waga] = QStringLiteral("1");

    // a key press sets 3 seconds; the values come over at the tick that ends the countdown
    l.K.Edycje[2][Logika::Punkt0] = QStringLiteral("70,5");
    l.Klawisz();
    EXPECT_EQ(l.Odliczanie, 3);
    l.Takt();
    l.Takt();
    EXPECT_EQ(l.Tabela().Rekord(0)->Parametr(3).P, 80);
    EXPECT_FALSE(l.K.Zastosuj);
    l.Takt();
    EXPECT_EQ(l.Tabela().Rekord(0)->Parametr(3).P, 70.5);
    EXPECT_TRUE(l.K.Zastosuj);
    l.Takt(); // nothing more to do
    EXPECT_EQ(l.Odliczanie, 0);

    // an empty edit gives the previous value rounded
    l.Zastosuj();
    l.Tabela().Rekord(0)->Parametr(2).W = 0.4;
    l.K.Edycje[1][Logika::Waga].clear();
    EXPECT_TRUE(l.PrzejmijSzablon(*l.Tabela().Rekord(0)));
    EXPECT_EQ(l.Tabela().Rekord(0)->Parametr(2).W, 0);
    EXPECT_FALSE(l.PrzejmijSzablon(*l.Tabela().Rekord(0)));
}

TEST_F(EcoOpcje, ApplyRightAfterTypingSavesTheOldValue)
{
    Logika l;
    l.Pokazanie();
    l.K.Edycje[0][Logika::Punkt10] = QStringLiteral("90");
    l.Klawisz();
    l.OpuszczeniePunktu();
    l.ZmianaUstawienia();
    ASSERT_TRUE(l.K.Zastosuj);
    l.Zastosuj();
    EXPECT_FALSE(l.K.Zastosuj);
    {
        TOBXML_EcodrivOpcje saved;
        ASSERT_TRUE(saved.Wczytaj());
        EXPECT_EQ(saved.Rekord(0)->Parametr(1).K, 85);
    }
    l.Takt();
    l.Takt();
    EXPECT_EQ(l.Tabela().Rekord(0)->Parametr(1).K, 90);
    EXPECT_TRUE(l.K.Zastosuj) << "enabled again by the take-over";
}

TEST_F(EcoOpcje, CloseNamesTheFirstEmptyProfileBox)
{
    Logika l;
    l.Pokazanie();
    EXPECT_TRUE(l.Zamknij());
    l.K.TekstyProfili[Logika::OsobowyMieszany].clear();
    l.K.TekstyProfili[Logika::CiezarowyMiejski].clear();
    l.K.TekstyProfili[Logika::CiezarowyMieszany].clear();
    EXPECT_FALSE(l.Zamknij());
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Pole szablonu mieszanego nie może być puste!")});
    EXPECT_EQ(ui->calls().last().caption, QStringLiteral("Uwaga"));
}

TEST_F(EcoOpcje, TheSettingsAreReadFromTheControlsAndStoredByApply)
{
    Logika l;
    l.K.MinimalnaLiczba = QStringLiteral("x");
    EXPECT_EQ(l.MinimalnaLiczba(), 4);
    l.K.MinimalnaLiczba = QStringLiteral("6");
    EXPECT_EQ(l.MinimalnaLiczba(), 6);
    l.K.PlynnePrzejscia = true;
    l.K.BrakJakoBrakDanych = true;
    l.K.WagaCiezMaxV = QStringLiteral("");
    l.K.WagaOsobMaxV = QStringLiteral("30");
    l.Tabela().Rekord(2)->I_MK = 0x10; // a bit of its own stays
    l.Zastosuj();
    const TRekEcodrivOpcje &r101 = *l.Tabela().Rekord(1);
    const TRekEcodrivOpcje &r102 = *l.Tabela().Rekord(2);
    EXPECT_EQ(r101.I_MK, 6);
    EXPECT_EQ(r102.I_MK, 0x10 | 1 | 4);
    EXPECT_EQ(r102.Parametr(1).K, 30);
    EXPECT_EQ(r102.Parametr(2).K, 0) << "unreadable: its default";
    EXPECT_EQ(r102.Parametr(2).P, 50);
}
