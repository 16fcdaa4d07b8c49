// The parameter group view offscreen: the two modes' buttons, the empty group, the choice through
// a stand-in picker that keeps vehicles left out, and a double click with "Mapa" down writing the
// vehicle's trail file; in the outside program's mode the user is told once that it is missing.
#include "tracking/ui/SledzenieMapaZewnetrzna.h"

#include "core/Oglowny.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QToolButton>

using namespace velmo::sledzenie;

namespace {

TRekPojazdSerwera pojazd(std::int32_t id, const char *nazwa)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = 1000 + id;
    d.Nazwa = nazwa;
    return d;
}

struct OknoGrupy : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    std::map<std::int32_t, TStanPojazdu> przekaznik;
    QString rodzaj;
    std::vector<std::int32_t> wybrane;

    void SetUp() override
    {
        oglowny = &g;
        baza.ZbudujBaze({pojazd(1, "Zetor"), pojazd(2, "Audi")}, {}, false);
        TStanPojazdu s;
        s.IdPojazdu = 1;
        s.Stan.UstawCzas(46000.5);
        s.Stan.UstawCzasOdbioru(46000.5);
        s.Stan.UstawSzerokoscDDMM(5212);
        s.Stan.UstawDlugoscDDMM(2101);
        przekaznik[1] = s;
    }
    void TearDown() override { oglowny = nullptr; }
    std::unique_ptr<TOSledzenieMapaZewnetrzna> okno()
    {
        TSledzenieMapaZewnetrznaLogika::TUslugi d;
        d.baza = [this] { return static_cast<const TOWarstwaBaz *>(&baza); };
        d.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            auto it = przekaznik.find(id);
            return it == przekaznik.end() ? nullptr : &it->second;
        };
        d.wlaczOdpytywanie = [] {};
        d.adresLokalny = [](double, double) { return QString(); };
        TOSledzenieMapaZewnetrzna::TUslugi u;
        u.zarejestrowane = false;
        u.rodzajMapyZew = [this] { return rodzaj; };
        u.plikEksportu = [this]() -> QString { return folder.path() + QStringLiteral("sciezkap.trk"); };
        u.wybor = [this](const std::vector<std::int32_t> &) { return std::optional(wybrane); };
        u.wszystkie = [] { return std::vector<std::int32_t>{1, 2}; };
        return std::make_unique<TOSledzenieMapaZewnetrzna>(d, u);
    }
};

} // namespace

TEST_F(OknoGrupy, ButtonsOfBothModesAndTheEmptyGroup)
{
    auto w = okno();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pojazdy - podgląd grupowy  v2.44"));
    EXPECT_EQ(w->width(), 302);
    EXPECT_EQ(w->Ekran->model()->rowCount(), 1) << "one empty data row";
    EXPECT_FALSE(w->sbAnim1->isEnabled());
    EXPECT_TRUE(w->sbMapa->isVisible());
    EXPECT_TRUE(w->Button12->isVisible());
    EXPECT_FALSE(w->sbSkala->isEnabled()) << "enabled only with \"Animacja\" down";

    rodzaj = QStringLiteral("Transport+");
    velmo::test::ScopedScriptedUi ui;
    auto t = okno();
    t->show();
    EXPECT_FALSE(t->sbMapa->isVisible());
    EXPECT_FALSE(t->Button12->isVisible());
    EXPECT_FALSE(t->sbSkala->isVisible());
    // the deferred start takes every vehicle and tries the following, which tells once
    t->WybierzWszystkie();
    EXPECT_EQ(t->Dane().LiczbaPojazdow(), 2);
    t->EkranDblClick(1);
    EXPECT_EQ((*ui).messages().size(), 1);
    EXPECT_FALSE(t->sbAnim1->isChecked());
}

TEST_F(OknoGrupy, ChoosingAgainKeepsTheGroupAndMapaDownExportsTheTrail)
{
    auto w = okno();
    w->show();
    wybrane = {1};
    w->bWybClick();
    wybrane = {2};
    w->bWybClick();
    ASSERT_EQ(w->Dane().LiczbaPojazdow(), 2);
    EXPECT_EQ(w->Ekran->model()->rowCount(), 2);
    EXPECT_FALSE(w->Dane().Zamrozone);
    EXPECT_FALSE(w->Dane().Wybieranie);

    // "Audi" is row 1 and has no state: nothing is written; "Zetor" is row 2
    w->sbMapa->setChecked(true);
    const QString plik = folder.path() + QStringLiteral("sciezkap.trk");
    w->EkranDblClick(1);
    EXPECT_FALSE(QFile::exists(plik));
    w->EkranDblClick(2);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("N52.20000"));
}
