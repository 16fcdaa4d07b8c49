// The vector-map tracking window offscreen: opened by the registry as kind 3, the vehicle choice
// wired, a dropped state taken at the next tick, and the map's mouse through the paint box.
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace velmo::sledzenie;

namespace {

struct Okno
{
    velmo::test::TempProgramFolder dir;
    std::map<std::int32_t, TStanPojazdu> stany;
    std::unique_ptr<TOSledzenieMapaWew> okno;

    Okno()
    {
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        TOSledzenieMapaWew::TUslugi u;
        u.zarejestrowane = false;
        u.dane.baza = []() -> const TOWarstwaBaz * { return nullptr; };
        u.dane.nazwy = []() -> TOCacheDanychB * { return nullptr; };
        u.dane.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            const auto it = stany.find(id);
            return it == stany.end() ? nullptr : &it->second;
        };
        u.dane.wlaczOdpytywanie = [] {};
        u.dane.dzwiek = [](const QString &) {};
        u.warstwa.stanPojazdu = u.dane.stanPojazdu;
        u.lista.trzyWartosci = [](std::int32_t, std::int32_t &, std::int32_t &, std::int32_t &) { return false; };
        u.wszystkie = [] { return std::vector<std::int32_t>{1, 2, 3}; };
        okno = std::make_unique<TOSledzenieMapaWew>(u, nullptr);
        okno->resize(1200, 700);
        okno->show();
        QCoreApplication::processEvents();
    }
    ~Okno()
    {
        okno.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
    }
    TStanPojazdu stan(std::int32_t id, std::int16_t szer, std::int16_t dl)
    {
        TStanPojazdu s;
        s.IdPojazdu = id;
        s.Stan.UstawIdZdarzenia(id);
        s.Stan.UstawSzerokoscDDMM(szer);
        s.Stan.UstawDlugoscDDMM(dl);
        return s;
    }
};

TEST(SledzenieMapaWewOkno, TheRegistryOpensItAsKindThree)
{
    velmo::test::TempProgramFolder dir;
    ZarejestrujOknoSledzeniaMapyWew();
    EXPECT_TRUE(TOZarzadzanieSledzeniem::MaFabryke(kPodgladPozycji));
    TOZarzadzanieSledzeniem::TUslugi u;
    u.funkcjaAktywna = [](int) { return true; };
    TOZarzadzanieSledzeniem z(u, nullptr);
    OknoSledzenia *o = z.NowyPodgladPozycji();
    ASSERT_NE(o, nullptr);
    auto *w = dynamic_cast<TOSledzenieMapaWew *>(o);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Podgląd pozycji pojazdów"));
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPozycji, {});
    delete w;
}

TEST(SledzenieMapaWewOkno, AStateDroppedDuringTheChoiceIsTakenAtTheNextTick)
{
    Okno t;
    t.okno->WybierzWszystkie();
    ASSERT_EQ(t.okno->Dane().Pojazdy().liczba(), 3);
    EXPECT_EQ(t.okno->Lista().LiczbaWierszy(), 4);
    t.okno->Dane().Zajety = true;
    t.stany[2] = t.stan(2, 5224, 1655);
    t.okno->NowyStanPojazdu(2, t.stany[2]);
    EXPECT_EQ(t.okno->Dane().Pojazd(2)->Stan.IdZdarzenia(), 0) << "dropped while busy";
    t.okno->Dane().Zajety = false;
    t.okno->Odswiezanie().TiRefreshTimer();
    EXPECT_EQ(t.okno->Dane().Pojazd(2)->Stan.IdZdarzenia(), 2);
    EXPECT_EQ(t.okno->Dane().Pojazd(2)->Stan.SzerokoscDDMM(), 5224);
}

TEST(SledzenieMapaWewOkno, TheMouseOnThePaintBoxDragsTheMapAndStopsTheFollowing)
{
    Okno t;
    t.okno->WybierzWszystkie();
    t.okno->Lista().SledzonyId = 1;
    TPoleMapySMW &pole = t.okno->Pole();
    const double dl = t.okno->Mapa().SrodekDl;
    QTest::mousePress(&pole, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(&pole, QPoint(260, 230));
    QTest::mouseRelease(&pole, Qt::LeftButton, {}, QPoint(260, 230));
    EXPECT_EQ(t.okno->Lista().SledzonyId, -1);
    EXPECT_LT(t.okno->Mapa().SrodekDl, dl);

    const int skala = t.okno->Mapa().Skala;
    QWheelEvent kolko(QPointF(300, 200), pole.mapToGlobal(QPointF(300, 200)), {}, QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&pole, &kolko);
    EXPECT_EQ(t.okno->Mapa().Skala, skala + 1);
}

} // namespace
