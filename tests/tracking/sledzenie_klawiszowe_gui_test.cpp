// The group view's following commands: with the null desktop control every command of the
// keystroke following is disabled with its hint and nothing is started or typed; on the scripted
// desktop "Animacja" picks the vehicle to follow, stays down while a step is on its way, the
// scale buttons export again and a double click follows another vehicle.
#include "tracking/ui/SledzenieMapaZewnetrzna.h"

#include "core/MakraKlawiszy.h"
#include "core/Oglowny.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "platform/FakeDesktop.h"
#include "platform/ProgramMapyZewnetrznej.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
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

struct OknoSledzeniaKlawiszowego : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    std::map<std::int32_t, TStanPojazdu> przekaznik;
    TParametryAnimacji par;
    TSledzenieKlawiszowe::TKonfiguracja konf;
    std::function<void(int)> przyCzekaniu;
    std::unique_ptr<velmo::FakeDesktop> pulpit;

    void SetUp() override
    {
        oglowny = &g;
        baza.ZbudujBaze({pojazd(1, "Zetor"), pojazd(2, "Audi")}, {}, false);
        for (std::int32_t id : {1, 2}) {
            TStanPojazdu s;
            s.IdPojazdu = id;
            s.Stan.UstawCzas(46000.5);
            s.Stan.UstawCzasOdbioru(46000.5);
            s.Stan.UstawStanJazdy(1);
            s.Stan.UstawSzerokoscDDMM(std::int16_t(5212 + id));
            s.Stan.UstawSzerokoscUlamek(1234);
            s.Stan.UstawDlugoscDDMM(2101);
            przekaznik[id] = s;
        }
        par.ObliczObszar({1280, 1024});
        konf.Okno = QStringLiteral("Mapa Polski");
        konf.PlikEXE = QStringLiteral("mapa");
        konf.PlikEksportu = folder.path() + QStringLiteral("sciezkap.trk");
        konf.KLAWImportStart = QStringLiteral("i");
        konf.KLAWImportOK = QStringLiteral("o");
    }
    void zainstalujPulpit()
    {
        velmo::FakeDesktop::MapProgram m;
        m.commandLine = konf.PlikEXE;
        m.mainTitle = konf.Okno;
        m.importStart = velmo::parseKeyMacro(konf.KLAWImportStart, true);
        m.importOk = velmo::parseKeyMacro(konf.KLAWImportOK, true);
        m.pollsUntilWindow = 2; // the program takes a moment to show its window
        pulpit = std::make_unique<velmo::FakeDesktop>(QSize(1280, 1024), m);
        velmo::setDesktopControl(pulpit.get());
        velmo::setKeySynth(pulpit.get());
    }
    void TearDown() override
    {
        velmo::setDesktopControl(nullptr);
        velmo::setKeySynth(nullptr);
        oglowny = nullptr;
    }
    std::unique_ptr<TOSledzenieMapaZewnetrzna> okno()
    {
        TSledzenieMapaZewnetrznaLogika::TUslugi d;
        d.baza = [this] {
            return static_cast<const TOWarstwaBaz *>(&baza);
        };
        d.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            auto it = przekaznik.find(id);
            return it == przekaznik.end() ? nullptr : &it->second;
        };
        d.wlaczOdpytywanie = [] {
        };
        d.adresLokalny = [](double, double) {
            return QString();
        };
        TOSledzenieMapaZewnetrzna::TUslugi u;
        u.zarejestrowane = false;
        u.rodzajMapyZew = [] {
            return QString();
        };
        u.plikEksportu = [this] {
            return konf.PlikEksportu;
        };
        u.wszystkie = [] {
            return std::vector<std::int32_t>{1, 2};
        };
        u.konfiguracja = [this] {
            return konf;
        };
        u.parametry = [this] {
            return &par;
        };
        u.ekran = [] {
            return QSize(1280, 1024);
        };
        u.miejsceMapy = [] {
            return QRect(302, 0, 978, 1024);
        };
        u.czekaj = [this](int ms) {
            if (przyCzekaniu)
                przyCzekaniu(ms);
        };
        auto w = std::make_unique<TOSledzenieMapaZewnetrzna>(d, u);
        w->show();
        w->WybierzWszystkie();
        return w;
    }
};

} // namespace

TEST_F(OknoSledzeniaKlawiszowego, WithoutDesktopControlEveryFollowingCommandIsOffWithItsHint)
{
    auto w = okno();
    const QString podpowiedz = TOSledzenieMapaZewnetrzna::PodpowiedzBrakuSterowania();
    EXPECT_FALSE(w->sbAnim1->isEnabled());
    EXPECT_EQ(w->sbAnim1->toolTip(), podpowiedz);
    EXPECT_FALSE(w->sbSkala->isEnabled());
    EXPECT_EQ(w->sbSkala->toolTip(), podpowiedz);
    for (QPushButton *b : w->pSkala->findChildren<QPushButton *>())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // neither the key M nor a direct call nor the refresh starts anything
    QKeyEvent m(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    QCoreApplication::sendEvent(w.get(), &m);
    EXPECT_FALSE(w->sbAnim1->isChecked());
    w->sbAnim1->setChecked(true);
    w->sbAnim1Click();
    EXPECT_FALSE(w->sbAnim1->isChecked());
    w->TiRefreshTimer();
    EXPECT_FALSE(QFile::exists(konf.PlikEksportu)) << "no frame exported";

    // "Mapa" still writes the trail for an import by hand, and types nothing
    auto &klawisze = static_cast<velmo::RecordingKeySynth &>(velmo::keySynth());
    klawisze.clear();
    w->sbMapa->click();
    w->EkranDblClick(1);
    EXPECT_TRUE(QFile::exists(konf.PlikEksportu));
    EXPECT_FALSE(w->TiMapy.isActive());
    EXPECT_TRUE(klawisze.events().empty());
}

TEST_F(OknoSledzeniaKlawiszowego, AnimacjaFollowsTheSelectedRowAndStaysDownWhileAStepRuns)
{
    zainstalujPulpit();
    auto w = okno();
    ASSERT_TRUE(w->sbAnim1->isEnabled());
    EXPECT_TRUE(w->sbAnim1->toolTip().isEmpty());
    EXPECT_FALSE(w->sbSkala->isEnabled());
    w->Ekran->selectRow(1); // Zetor
    w->sbAnim1->click();
    ASSERT_TRUE(w->sbAnim1->isChecked());
    EXPECT_TRUE(w->sbSkala->isEnabled());
    TSledzenieKlawiszowe &sl = w->Sledzenie();
    EXPECT_EQ(sl.Sledzony, 1);

    // the first step exports and waits for the started program; "Animacja" released meanwhile
    int zwolnienia = 0;
    przyCzekaniu = [&](int) {
        if (w->sbAnim1->isChecked()) {
            w->sbAnim1->click();
            ++zwolnienia;
        }
    };
    w->TiRefreshTimer();
    EXPECT_GE(zwolnienia, 1);
    EXPECT_TRUE(w->sbAnim1->isChecked()) << "pressed again while the step ran";
    EXPECT_EQ(sl.Stan, 1);
    EXPECT_TRUE(w->TiMapy.isActive());
    przyCzekaniu = {};

    // the import finishes (no import window), the scale button exports again once following
    for (int i = 0; i < 5 && sl.Stan != 2; ++i)
        w->TiMapyTimer();
    ASSERT_EQ(sl.Stan, 2);
    EXPECT_EQ(pulpit->imports(), 1);
    for (int i = 0; i < 3; ++i)
        w->TiRefreshTimer();
    ASSERT_EQ(sl.Stan, 3);
    w->sbSkala->click();
    auto *b6 = w->pSkala->findChild<QPushButton *>(QStringLiteral("Button11"));
    ASSERT_NE(b6, nullptr);
    b6->click();
    EXPECT_EQ(par.Skala, 3006);
    EXPECT_EQ(sl.Stan, 1);
    EXPECT_EQ(sl.Eksporty, 2);
    EXPECT_FALSE(w->pSkala->isVisible());

    // a double click follows the other vehicle from the start
    w->EkranDblClick(1);
    EXPECT_EQ(sl.Sledzony, 2);
    EXPECT_EQ(sl.Stan, 0);

    // released when no step runs: the following stops
    w->sbAnim1->click();
    EXPECT_FALSE(w->sbAnim1->isChecked());
    EXPECT_FALSE(sl.Animacja);
    EXPECT_FALSE(w->sbSkala->isEnabled());
    w->close();
}

TEST_F(OknoSledzeniaKlawiszowego, TransportPlusShowsTheGroupOnItsLayerAndCentresOnceAtZoomTen)
{
    auto program = std::make_shared<velmo::ProgramMapyZewnetrznejNagrywajacy>();
    velmo::ustawProgramMapyZewnetrznej(program);
    TOObslugaMTPlusCOM modul;
    OObslugaMTPlusCOM = &modul;
    par.Okres = 5;
    TSledzenieMapaZewnetrznaLogika::TUslugi d;
    d.baza = [this] {
        return static_cast<const TOWarstwaBaz *>(&baza);
    };
    d.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
        auto it = przekaznik.find(id);
        return it == przekaznik.end() ? nullptr : &it->second;
    };
    d.wlaczOdpytywanie = [] {
    };
    d.adresLokalny = [](double, double) {
        return QString();
    };
    TOSledzenieMapaZewnetrzna::TUslugi u;
    u.zarejestrowane = false;
    u.rodzajMapyZew = [] {
        return QStringLiteral("Transport+");
    };
    u.parametry = [this] {
        return &par;
    };
    u.wszystkie = [] {
        return std::vector<std::int32_t>{1, 2};
    };
    {
        TOSledzenieMapaZewnetrzna w(d, u);
        w.show();
        w.WybierzWszystkie(); // presses "Animacja" in this mode
        ASSERT_TRUE(w.sbAnim1->isChecked());
        // the first show one second (two ticks) later, then once per period of 5 s
        w.TiRefreshTimer();
        EXPECT_TRUE(program->ObiektyWarstwy(QStringLiteral("Pojazdy")).empty());
        w.TiRefreshTimer();
        EXPECT_EQ(program->ObiektyWarstwy(QStringLiteral("Pojazdy")).size(), 2u);
        ASSERT_EQ(program->WywolaniaTypu(QStringLiteral("Centruj")).size(), 1);
        EXPECT_TRUE(program->WywolaniaTypu(QStringLiteral("Centruj"))
                            .front()
                            .endsWith(QStringLiteral(" 10")));
        for (int i = 0; i < 10; ++i)
            w.TiRefreshTimer();
        EXPECT_EQ(program->WywolaniaTypu(QStringLiteral("Centruj")).size(), 1)
                << "centred only at the first show";
        EXPECT_EQ(program->WywolaniaTypu(QStringLiteral("WyczyscObiekty")).size(), 2)
                << "shown once per period";
        w.close();
    }
    OObslugaMTPlusCOM = nullptr;
    velmo::ustawProgramMapyZewnetrznej(nullptr);
}

TEST_F(OknoSledzeniaKlawiszowego, KeyMTogglesAnimacjaAndAnEmptyGroupReleasesIt)
{
    zainstalujPulpit();
    auto w = okno();
    QKeyEvent m(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    QCoreApplication::sendEvent(w.get(), &m);
    EXPECT_TRUE(w->sbAnim1->isChecked());
    EXPECT_TRUE(w->Sledzenie().Animacja);
    EXPECT_GT(w->Sledzenie().Sledzony, 0);
    QCoreApplication::sendEvent(w.get(), &m);
    EXPECT_FALSE(w->sbAnim1->isChecked());
    EXPECT_FALSE(w->Sledzenie().Animacja);

    w->UsunWszystkie();
    w->sbAnim1->click();
    EXPECT_FALSE(w->sbAnim1->isChecked()) << "nothing to follow";
    EXPECT_FALSE(w->sbSkala->isEnabled());
    w->close();
}
