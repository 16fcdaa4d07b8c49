// The main map window's replay over a simulated day read from the emulator: the replayed place
// lies on the simulated road at sampled times, the step buttons set the seconds per tick, the
// replay starts backwards from a double-clicked row and stops forwards from the last row, a held
// grid keeps its row, and two parallel vehicles move until the one whose data end disappears.
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "e2e/BlockCacheE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Roads.h"
#include "fleetsim/ServerState.h"
#include "maps/MapaWektorowa.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaInterakcja.h"
#include "reporting/mainmap/MXGlowneMapaOdtwarzanie.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;

class MapaOdtwarzanieTest : public velmo::test::BlockCacheServerTest
{
protected:
    void SetUp() override
    {
        BlockCacheServerTest::SetUp();
        g.VerBinXML = 1;
        TOMXGlowneMapaDane::Uslugi u;
        u.ustawieniaPojazdu = [this](std::int32_t sn, QByteArray &t) {
            return dx.PobierzUstawieniaPojazdu(sn, t);
        };
        u.prawaRAW = [] {
            return false;
        };
        d.ustawUslugi(u);
        d.Czytnik.ustawCache(cache.get());
        d.Opcje.DaneZCzuwania = true;

        // an equirectangular view of about 5 m per pixel around the drawing's centre
        rys.RejestrujOperacje = false;
        rys.naPiksel = [this](double dl, double sz) {
            const double k = skala;
            return QPoint(400 + int(std::lround((dl - rys.SrodekDl) * k * 0.6)),
                          300 - int(std::lround((sz - rys.SrodekSzer) * k)));
        };
        bitmapa.fill(Qt::white);
        o.Bitmapa = &bitmapa;
        o.Interakcja = &inter;
        o.okno.rysujMape = [this](bool) {
            ++rys.Przejscia;
        };
        o.okno.wybranyWiersz = [this] {
            return wiersz;
        };
        o.okno.pokazWiersz = [this](int w) {
            wiersz = w;
        };
    }
    // The first working vehicle-day of the last weeks with a drive of at least 20 minutes.
    bool znajdz(int &vi, int &dzien, fleetsim::DriveTruth &jazda)
    {
        for (dzien = kDay - 30; dzien < kDay; ++dzien)
            for (vi = 0; vi < int(server->fleet().vehicles().size()); ++vi) {
                const auto day = server->fleet().day(vi, dzien);
                if (!day || !day->truth.working || day->truth.night
                    || !day->truth.abroadTown.empty())
                    continue;
                for (const fleetsim::DriveTruth &j : day->truth.drives)
                    if (j.end - j.start > 20.0 / 1440 && day->truth.gaps.empty()) {
                        jazda = j;
                        return true;
                    }
            }
        return false;
    }
    void wyznacz(int vi, int dzien)
    {
        d.UstawPojazd(vehicle(vi).id);
        d.SN = vehicle(vi).sn;
        d.WczytajLimityPojazdu();
        d.Od = dzien;
        d.Do = dzien + 86399 * kSecond;
        ASSERT_TRUE(d.Wyznacz(false));
        ASSERT_GT(d.ListaWierszy.size(), 10u);
    }
    int wierszPo(TDateTime t) const
    {
        for (std::size_t r = 0; r < d.ListaWierszy.size(); ++r)
            if (d.ListaWierszy[r].Czas >= t)
                return int(r);
        return -1;
    }
    double sekundy(TDateTime a, TDateTime b) const { return (b - a) / kSecond; }

    TOMXGlowneMapaDane d;
    TOMXGlowneMapaRysowanie rys{d};
    TOMapaWektorowa mapa;
    TOMXGlowneMapaInterakcja inter{d, rys, mapa};
    QImage bitmapa{800, 600, QImage::Format_RGB32};
    TOMXGlowneMapaOdtwarzanie o{d, rys};
    int wiersz = 0;
    double skala = 20000; // pixels per degree of latitude
};

} // namespace

TEST_F(MapaOdtwarzanieTest, ReplayedPlaceLiesOnTheSimulatedRoad)
{
    int vi = 0, dzien = 0;
    fleetsim::DriveTruth jazda;
    ASSERT_TRUE(znajdz(vi, dzien, jazda)) << "no drive of 20 minutes in the test fleet";
    wyznacz(vi, dzien);
    wiersz = wierszPo(jazda.start + 60 * kSecond);
    ASSERT_GE(wiersz, 0);
    o.SpeedButton8Click();
    const TDateTime t0 = o.CzasAnimacji();
    // slower at 1 keeps 1 s per tick; three times faster gives 8
    o.XPSpeedButton4Click();
    o.TiAnimTimer();
    EXPECT_NEAR(sekundy(t0, o.CzasAnimacji()), 1, 1e-3);
    for (int i = 0; i < 3; ++i)
        o.XPSpeedButton10Click();
    const fleetsim::RoadNetwork &siec = fleetsim::RoadNetwork::instance();
    int probki = 0, blisko = 0, przejscia = rys.Przejscia;
    double najdalej = 0;
    while (o.AnimacjaTrwa() && o.CzasAnimacji() < jazda.end - 60 * kSecond) {
        const TDateTime przed = o.CzasAnimacji();
        o.TiAnimTimer();
        ASSERT_NEAR(sekundy(przed, o.CzasAnimacji()), 8, 1e-3);
        // the place interpolated between the reports lies on the road the simulation drove;
        // across a bend it cuts the corner between the two reports around it
        const TPozycjaWCzasie p = o.PozycjaPojazdu();
        ASSERT_TRUE(p.znaleziono);
        const fleetsim::NetworkPosition na = siec.snap(p.szerokosc, p.dlugosc, -1, false, 1);
        ASSERT_TRUE(na.valid());
        ++probki;
        blisko += na.distanceM < 8.0;
        najdalej = std::max(najdalej, na.distanceM);
        // the grid shows the row of the replay time
        ASSERT_GE(wiersz, 0);
        EXPECT_LE(d.ListaWierszy[std::size_t(wiersz)].Czas, o.CzasAnimacji() + kSecond);
    }
    ASSERT_GT(probki, 100);
    EXPECT_GE(blisko, probki * 95 / 100) << "of " << probki << " places";
    // a truck's reports on an open road lie far apart: a bend between two of them is cut by up
    // to some 150 m
    EXPECT_LT(najdalej, 150.0);
    // a vehicle that drives away leaves the margins: the view follows it
    EXPECT_GT(rys.Przejscia, przejscia);

    // at the simulation's report times the replayed place is the reported one, on the road
    std::vector<fleetsim::EventRecord> ev;
    server->fleet().events(vi, jazda.start, jazda.end, kNow, ev);
    ASSERT_GT(ev.size(), 10u);
    for (std::size_t i = 1; i + 1 < ev.size(); i += 7) {
        o.UstawCzasAnimacji(ev[i].Czas);
        o.IndeksAnimacji = 0;
        const TPozycjaWCzasie p = o.PozycjaPojazdu();
        ASSERT_TRUE(p.znaleziono);
        EXPECT_NEAR(p.szerokosc, ev[i].Szerokosc, 2e-5) << i;
        EXPECT_NEAR(p.dlugosc, ev[i].Dlugosc, 2e-5) << i;
        EXPECT_LT(siec.snap(p.szerokosc, p.dlugosc, -1, false, 1).distanceM, 3.0) << i;
    }
}

TEST_F(MapaOdtwarzanieTest, BackwardsFromADoubleClickForwardsFromTheLastRowAndAHeldGrid)
{
    int vi = 0, dzien = 0;
    fleetsim::DriveTruth jazda;
    ASSERT_TRUE(znajdz(vi, dzien, jazda));
    wyznacz(vi, dzien);
    const int n = int(d.ListaWierszy.size());

    // forwards from the last row: the first tick has no data
    wiersz = n - 1;
    o.SpeedButton8Click();
    o.TiAnimTimer();
    EXPECT_FALSE(o.AnimacjaTrwa());

    // backwards after a double click starts at that row's time
    wiersz = wierszPo(jazda.start + 5.0 / 1440);
    const int klikniety = wiersz;
    o.EkranDblClick([](int) {});
    wiersz = 0; // the grid moved on, the replay time did not
    o.SpeedButton10Click();
    o.TiAnimTimer();
    EXPECT_NEAR(sekundy(o.CzasAnimacji(), d.ListaWierszy[std::size_t(klikniety)].Czas), 1, 1e-3);
    EXPECT_LE(wiersz, klikniety);
    EXPECT_GE(wiersz, klikniety - 1);

    // holding the grid keeps its selection while the replay goes on
    o.EkranMouseDown();
    wiersz = 3;
    for (int i = 0; i < 30; ++i)
        o.TiAnimTimer();
    EXPECT_EQ(wiersz, 3);
    EXPECT_TRUE(o.AnimacjaTrwa());
    o.SpeedButton14Click();
}

TEST_F(MapaOdtwarzanieTest, TwoParallelVehiclesMoveAndTheOneOutOfDataDisappears)
{
    int vi = 0, dzien = 0;
    fleetsim::DriveTruth jazda;
    ASSERT_TRUE(znajdz(vi, dzien, jazda));
    // the day's vehicle and another one with data that day
    int inny = -1;
    for (int v = 0; v < int(server->fleet().vehicles().size()) && inny < 0; ++v) {
        const auto day = server->fleet().day(v, dzien);
        if (v != vi && day && day->truth.working && day->truth.abroadTown.empty())
            inny = v;
    }
    ASSERT_GE(inny, 0);
    for (int v : {vi, inny}) {
        TRekPojazdWielu p;
        p.IdPojazdu = vehicle(v).id;
        p.Nazwa = QString::fromStdString(vehicle(v).name);
        d.WielePojazdow.push_back(p);
    }
    wyznacz(vi, dzien);
    // the window's vehicle is the one whose data go on, so the replay outlives the other's
    if (d.WielePojazdow[0].Zdarzenia.back().Czas() < d.WielePojazdow[1].Zdarzenia.back().Czas())
        wyznacz(inny, dzien);
    ASSERT_GT(d.WielePojazdow[0].Zdarzenia.size(), 10u);
    ASSERT_GT(d.WielePojazdow[1].Zdarzenia.size(), 10u);
    // both vehicles' data end at their last reports; the replay runs across the earlier end
    const TDateTime koniec0 = d.WielePojazdow[0].Zdarzenia.back().Czas();
    const TDateTime koniec1 = d.WielePojazdow[1].Zdarzenia.back().Czas();
    const std::size_t krotszy = koniec0 < koniec1 ? 0 : 1;
    const TDateTime koniec = std::min(koniec0, koniec1);
    ASSERT_LT(koniec, std::max(koniec0, koniec1) - 60 * kSecond)
            << "the two vehicles' data end together";
    // a view of the whole country, so both are drawn while they have data
    skala = 60;
    rys.SrodekSzer = 52.0;
    rys.SrodekDl = 19.3;
    wiersz = 0;
    o.SpeedButton8Click();
    o.UstawCzasAnimacji(koniec - 30 * kSecond);
    o.IndeksAnimacji = 0;
    const auto gdzie = [&](std::size_t v) -> std::optional<QPoint> {
        for (const auto &r : o.Narysowane())
            if (r.pojazd == int(v))
                return r.piksel;
        return std::nullopt;
    };
    o.TiAnimTimer();
    const auto przed = gdzie(krotszy);
    ASSERT_TRUE(przed.has_value());
    EXPECT_GT(d.WielePojazdow[krotszy].IndeksSzukania, 0);
    for (int i = 0; i < 40; ++i)
        o.TiAnimTimer();
    // 10 s after its last report the shorter one is gone; the other still has a place
    EXPECT_FALSE(gdzie(krotszy).has_value());
    EXPECT_TRUE(o.PozycjaRownoleglego(1 - krotszy).znaleziono);
    EXPECT_GT(d.WielePojazdow[1 - krotszy].IndeksSzukania, 0);
}
