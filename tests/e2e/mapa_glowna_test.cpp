// The main map window's data against the emulator: a simulated vehicle's day read through the
// event-block cache, its positions the simulation's events, its data gap one gap record, its
// stops stop track points, its refuels refuelling points with their symbols, the speed limit
// from the vehicle settings in the arrows, the route-only reading of the light records, and the
// track's pixels in the speed colours of the simulation's positions.
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "e2e/MainMapE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/ServerState.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMinute = 1.0 / 1440;

using MapaGlownaTest = velmo::test::MainMapServerTest;

double szer(const TRekZdarzenieStare &r)
{
    return Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek());
}
double dl(const TRekZdarzenieStare &r)
{
    return Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek());
}

} // namespace

TEST_F(MapaGlownaTest, ADayOfTheSimulationLoadsWithItsStopsRefuelsAndGap)
{
    int vi = 0, dzien = 0;
    ASSERT_TRUE(znajdz(
            [](const fleetsim::DayTruth &t) {
                return !t.refuels.empty() && !t.gaps.empty()
                       && t.gaps.front().end - t.gaps.front().start > 26 * kMinute;
            },
            vi, dzien))
            << "the fleet of the test has no day with a refuel and a long data gap";
    wyznacz(vi, dzien);
    EXPECT_GE(server->log().entriesFor("PrzeslijArchBinZdarz").size(), 1u);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'|').toStdString();

    // the positions are the simulation's events of the day, with one gap record added
    const auto ev = prawda(vi, dzien);
    std::vector<const TRekZdarzenieStare *> pozycje;
    int luki = 0;
    for (const TRekPozycjaMapy &p : d.ListaPozycji) {
        if (d.Luka(p.Zdarzenie)) {
            ++luki;
            const TDateTime koniec = d.Dodatki[std::size_t(p.Zdarzenie)].CzasKonca;
            const fleetsim::GapTruth &g0 = server->fleet().day(vi, dzien)->truth.gaps.front();
            EXPECT_NEAR(d.Zdarzenie(p).Czas(), g0.start, 1.5 * kMinute);
            EXPECT_NEAR(koniec, g0.end, 1.5 * kMinute);
            continue;
        }
        pozycje.push_back(&d.Zdarzenie(p));
    }
    EXPECT_EQ(luki, 1);
    ASSERT_EQ(pozycje.size(), ev.size());
    for (std::size_t i = 0; i < ev.size(); ++i) {
        ASSERT_NEAR(pozycje[i]->Czas(), ev[i].Czas, 0.5 * kSecond) << i;
        ASSERT_NEAR(szer(*pozycje[i]), ev[i].Szerokosc, 2e-5) << i;
        ASSERT_NEAR(dl(*pozycje[i]), ev[i].Dlugosc, 2e-5) << i;
    }

    // every stop of 5 minutes or more is a stop point with its duration
    const fleetsim::DayTruth &t = server->fleet().day(vi, dzien)->truth;
    for (const fleetsim::StopTruth &s : t.stops) {
        if (s.end - s.start < 5 * kMinute)
            continue;
        const auto p = std::find_if(d.ListaPunktowTrasy.begin(), d.ListaPunktowTrasy.end(),
                                    [&](const TRekPunktTrasy &x) {
                                        return x.Postoj && std::abs(x.PierwszyCzas - s.start) < 2 * kMinute;
                                    });
        ASSERT_NE(p, d.ListaPunktowTrasy.end()) << "stop at " << s.start;
        // the stop lasts while the vehicle stands: with the engine idling after the drive-begin
        // event too, up to the last report before it moves off
        double koniec = s.end;
        for (std::size_t i = 0; i + 1 < ev.size(); ++i)
            if (ev[i].Czas >= s.start - kSecond && ev[i + 1].Predkosc > 5) {
                koniec = ev[i].Czas;
                break;
            }
        EXPECT_NEAR(p->CzasPostoju, koniec - p->PierwszyCzas, 1.5 * kMinute) << "stop at " << s.start;
    }
    // every refuel is a refuelling point
    for (const fleetsim::RefuelTruth &r : t.refuels) {
        const auto p = std::find_if(d.ListaPunktowTrasy.begin(), d.ListaPunktowTrasy.end(),
                                    [&](const TRekPunktTrasy &x) {
                                        return x.Tankowanie && std::abs(x.PierwszyCzas - r.time) < kSecond;
                                    });
        EXPECT_NE(p, d.ListaPunktowTrasy.end()) << "refuel at " << r.time;
        EXPECT_NE(d.DetekcjaTankowan.EpizodPozycji(p->PierwszaPozycja), nullptr);
    }

    // drawn over the day: the stops' and refuels' symbols, and the track in the speed colour of
    // the simulation's speed at sampled positions
    double s1 = 90, s2 = -90, d1 = 180, d2 = -180;
    for (const auto &e : ev) {
        s1 = std::min(s1, e.Szerokosc);
        s2 = std::max(s2, e.Szerokosc);
        d1 = std::min(d1, e.Dlugosc);
        d2 = std::max(d2, e.Dlugosc);
    }
    const int W = 4000, H = 4000;
    const double k = std::min((W - 200) / std::max(1e-6, d2 - d1), (H - 200) / std::max(1e-6, s2 - s1));
    TOMXGlowneMapaRysowanie rys(d);
    rys.naPiksel = [&](double x, double y) {
        return QPoint(100 + int(std::lround((x - d1) * k)), H - 100 - int(std::lround((y - s1) * k)));
    };
    QImage obraz(W, H, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    rys.RysujTrase(obraz);
    int tankowania = 0, postoje = 0;
    for (const TOperacjaRysowania &o : rys.Operacje()) {
        tankowania += o.rodzaj == TOperacjaRysowania::SymbolTankowania;
        postoje += o.rodzaj == TOperacjaRysowania::SymbolPostoju;
    }
    EXPECT_EQ(tankowania, int(t.refuels.size()));
    EXPECT_GE(postoje, 1);
    // the colour of a segment is the speed class of the simulation's own speeds at its end point;
    // the day drives some roads twice, so a later segment may cover an earlier one's pixels
    const auto klasaSymulacji = [&](const TRekPunktTrasy &p) {
        std::int64_t suma = 0;
        int n = 0;
        for (int i = p.PierwszaPozycja; i <= p.OstatniaPozycja; ++i) {
            const double czas = d.Zdarzenie(d.ListaPozycji[std::size_t(i)]).Czas();
            const auto e = std::lower_bound(ev.begin(), ev.end(), czas - 0.5 * kSecond,
                                            [](const fleetsim::EventRecord &x, double c) { return x.Czas < c; });
            if (e != ev.end() && std::abs(e->Czas - czas) < kSecond) {
                suma += std::clamp(e->Predkosc, 0, 255);
                ++n;
            }
        }
        const int v = n ? int(suma / n) : -1;
        const auto &l = d.Konfiguracja.Limity;
        return v < l[0] ? 0 : v < l[1] ? 1 : v < l[2] ? 2 : v < l[3] ? 3 : 4;
    };
    int sprawdzone = 0, zgodne = 0;
    for (std::size_t i = 1; i < d.ListaPunktowTrasy.size(); ++i) {
        const TRekPunktTrasy &p = d.ListaPunktowTrasy[i], &poprzedni = d.ListaPunktowTrasy[i - 1];
        if (p.Postoj || poprzedni.Postoj
            || PomoceEV::OdlegloscZdarzen(d.Czytnik.Zdarzenia[std::size_t(poprzedni.PierwszeZdarzenie)],
                                          d.Czytnik.Zdarzenia[std::size_t(p.PierwszeZdarzenie)]) > 5000)
            continue;
        const QPoint a = rys.naPiksel(d.Dlugosc(poprzedni.PierwszeZdarzenie), d.Szerokosc(poprzedni.PierwszeZdarzenie));
        const QPoint b = rys.naPiksel(d.Dlugosc(p.PierwszeZdarzenie), d.Szerokosc(p.PierwszeZdarzenie));
        if ((a - b).manhattanLength() < 12)
            continue;
        const TColor kolor = d.KoloryTrasy[std::size_t(klasaSymulacji(p))];
        EXPECT_EQ(rys.KolorPunktu(p), kolor) << "point at " << p.PierwszyCzas;
        const QColor q(velmo::kolorR(kolor), velmo::kolorG(kolor), velmo::kolorB(kolor));
        const QPoint m = (a + b) / 2;
        bool jest = false;
        for (int dy = -1; dy <= 1 && !jest; ++dy)
            for (int dx = -1; dx <= 1 && !jest; ++dx)
                jest = obraz.pixelColor(m + QPoint(dx, dy)) == q;
        ++sprawdzone;
        zgodne += jest ? 1 : 0;
    }
    EXPECT_GE(sprawdzone, 50);
    EXPECT_GE(zgodne * 10, sprawdzone * 9) << zgodne << " of " << sprawdzone;
}

TEST_F(MapaGlownaTest, TheSpeedLimitFromTheVehicleSettingsMarksTheArrows)
{
    int vi = 0, dzien = 0;
    ASSERT_TRUE(znajdz([](const fleetsim::DayTruth &t) { return t.drives.size() >= 2; }, vi, dzien));
    wyznacz(vi, dzien);
    const int maxv = fleetsim::FleetModel::limits(vehicle(vi)).maxKmh;
    ASSERT_GT(maxv, 0);
    EXPECT_EQ(d.MAXV, maxv);
    EXPECT_EQ(d.MAXRPM, fleetsim::FleetModel::limits(vehicle(vi)).maxRpm);
    // a limit below the day's speeds: arrows of style 3 appear; the real limit marks fewer
    d.Konfiguracja.TrybTrasy = 0;
    TOMXGlowneMapaRysowanie rys(d);
    rys.naPiksel = [](double x, double y) {
        return QPoint(int(std::lround((x - 14) * 500)), int(std::lround((55 - y) * 800)));
    };
    QImage obraz(6000, 6000, QImage::Format_RGB32);
    const auto styl3 = [&] {
        obraz.fill(Qt::white);
        rys.RysujTrase(obraz);
        int n = 0;
        for (const TOperacjaRysowania &o : rys.Operacje())
            n += o.rodzaj == TOperacjaRysowania::Strzalka && o.wartosc == 3;
        return n;
    };
    const int zLimitem = styl3();
    d.MAXV = 5;
    const int zNiskim = styl3();
    EXPECT_GT(zNiskim, zLimitem);
    EXPECT_GT(zNiskim, 0);
    d.MAXV = 0;
    EXPECT_EQ(styl3(), 0);
}

TEST_F(MapaGlownaTest, RouteOnlyReadsTheLightRecords)
{
    g.DaneRAW = 1;
    int vi = 0, dzien = 0;
    ASSERT_TRUE(znajdz([](const fleetsim::DayTruth &t) { return t.drives.size() >= 1; }, vi, dzien));
    wyznacz(vi, dzien, true);
    EXPECT_GE(server->log().entriesFor("TransLiteZdarzRAW2").size(), 1u);
    EXPECT_EQ(server->log().entriesFor("PrzeslijArchBinZdarz").size(), 0u);
    EXPECT_FALSE(d.ListaPunktowTrasy.empty());
}

TEST_F(MapaGlownaTest, AVehicleWithKsy2Bit9ShowsItsFirstCounterAsTheOdometer)
{
    int vi = 0, dzien = 0;
    ASSERT_TRUE(znajdz([](const fleetsim::DayTruth &t) { return t.drives.size() >= 1; }, vi, dzien));
    // as read: the two counters of the simulation's devices differ somewhere in the day
    wyznacz(vi, dzien);
    ASSERT_FALSE(d.Czytnik.Zdarzenia.empty());
    std::vector<std::int32_t> pierwsze;
    bool rozne = false;
    for (const TRekZdarzenieStare &r : d.Czytnik.Zdarzenia) {
        pierwsze.push_back(r.DS1());
        rozne = rozne || r.DS1() != r.DS2();
    }
    ASSERT_TRUE(rozne);

    // the vehicle's KSY2 with bit 9: the window reads the first counter where it reads the second
    std::vector<velmo::TDanePojazdu> vehicles;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        velmo::TDanePojazdu p;
        p.Id = v.id;
        p.SN = v.sn;
        p.Nazwa = QString::fromStdString(v.name);
        if (v.id == vehicle(vi).id)
            p.KSY2 = (1 << 9) | (1 << 3);
        vehicles.push_back(p);
    }
    velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
    wyznacz(vi, dzien);
    ASSERT_EQ(d.Czytnik.Zdarzenia.size(), pierwsze.size());
    for (std::size_t i = 0; i < pierwsze.size(); ++i) {
        EXPECT_EQ(d.Czytnik.Zdarzenia[i].DS2(), pierwsze[i]) << i;
        EXPECT_EQ(d.Czytnik.Zdarzenia[i].DS1(), pierwsze[i]) << i;
    }
}

// The parameter panel of a simulated drive shows what the device measured: the engine speed, the
// supply voltage on the scale of its device version, the satellites of a fix and the driver, for
// an older device and for a newer one (before, the archive records left them out and the panel
// showed 0 rpm, "0.0 V", 0 satellites and no driver beside a trips report with all of them).
TEST_F(MapaGlownaTest, TheParameterPanelShowsTheDevicesEngineSupplySatellitesAndDriver)
{
    for (const bool nowsze : {false, true}) {
        SCOPED_TRACE(nowsze ? "a newer device" : "an older device");
        int vi = 0, dzien = 0;
        ASSERT_TRUE(znajdz(
                [&](const fleetsim::DayTruth &t) {
                    return t.drives.size() >= 2
                           && fleetsim::newerDevice(vehicle(vi)) == nowsze
                           && !vehicle(vi).drivers.empty();
                },
                vi, dzien));
        wyznacz(vi, dzien);
        const auto ev = prawda(vi, dzien);
        d.nazwaKierowcy = [&](std::int32_t, std::int32_t id) { return QString::number(id); };
        int sprawdzone = 0;
        for (std::size_t w = 0; w < d.ListaWierszy.size(); ++w) {
            const TRekWierszMapy &wiersz = d.ListaWierszy[w];
            if (wiersz.Rodzaj != 1 || wiersz.Zdarzenia.size() != 1)
                continue;
            const double czas = d.Czytnik.Zdarzenia[std::size_t(wiersz.Zdarzenia.front())].Czas();
            const auto e = std::find_if(ev.begin(), ev.end(), [&](const fleetsim::EventRecord &x) {
                return std::abs(x.Czas - czas) < 0.5 * kSecond;
            });
            ASSERT_NE(e, ev.end()) << czas;
            if (e->Predkosc < 30 || !fleetsim::positionFix(*e))
                continue;
            ++sprawdzone;
            const TWartosciWiersza &v = wiersz.Wartosci;
            ASSERT_EQ(v.Obroty, e->Obroty) << czas;
            ASSERT_GT(v.Obroty, 0) << czas;
            // an older device's byte ends at 18.1 V
            const double napiecie = nowsze ? e->NapiecieVM : std::min(e->NapiecieVM, 127 * 0.1425);
            ASSERT_NEAR(d.WartoscSerii(6, w), napiecie, 0.25) << czas;
            ASSERT_GT(d.WartoscSerii(6, w), 11.5) << czas;
            ASSERT_GE(v.Satelity, 4) << czas;
            const QString kierowca = d.KierowcyWiersza(w);
            if (e->Id[0] > 0) {
                ASSERT_EQ(kierowca, QString::number(e->Id[0])) << czas;
            }
        }
        EXPECT_GE(sprawdzone, 10);
    }
}
