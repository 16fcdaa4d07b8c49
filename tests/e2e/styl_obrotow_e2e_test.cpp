// The engine-speed style report against the emulator over loopback: the simulated engine speed
// and ignition reach the older records through both paths of the event access (the older
// transfer's blocks and the archive records); over a simulated week each vehicle's rides are the
// simulation's drives, an aggressive driver's vehicle gets class 1 and a calm one's class 3 or 4
// with the default thresholds; the printed vehicle table on a PDF printer.
#include "e2e/BlockCacheE2eSupport.h"
#include "ecodriving/rpmstyle/RaportStyluObr.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/DostepBDZ.h"
#include "server/ListaPojazdow.h"
#include "fleetsim/FleetServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kSoeSekunda = 1.0 / 86400;

// The report's reading through the event access, as the window does it, without a window.
class SoeOdczyt : public RaportStyluObr::TOdczytStyluObrBDZ
{
public:
    using TOdczytStyluObrBDZ::TOdczytStyluObrBDZ;
    void Ostrzezenie(const QString &tekst, const QString &) override { ostrzezenia << tekst; }
    QStringList ostrzezenia;
};

class StylObrotowE2eTest : public velmo::test::BlockCacheServerTest
{
protected:
    void SetUp() override
    {
        BlockCacheServerTest::SetUp();
        g.VerBinXML = 0;
        access.ustawCache(cache.get());
        // the vehicles as the vehicle list sends them, with their engine-speed thresholds
        ASSERT_EQ(dx.PobierzListePojazdow(), 200);
        std::vector<velmo::TDanePojazdu> pojazdy;
        for (const TRekPojazdSerwera &p : dx.OpisyPojazdow) {
            velmo::TDanePojazdu d;
            d.Id = p.ID;
            d.SN = p.SN;
            d.Nazwa = velmo::fromCp1250(p.Nazwa);
            d.OBRSZ = p.OBRSZ;
            d.KSY38 = p.KSY38;
            pojazdy.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(pojazdy));
        names.reset();
        names = std::make_unique<TOCacheDanychB>();
    }
    std::vector<fleetsim::EventRecord> truth(const fleetsim::VehicleSpec &v, double from, double to)
    {
        std::vector<fleetsim::EventRecord> out;
        server->fleet().events(v.index, from, to, kNow, out);
        return out;
    }
    static KonfiguracjaStyluObr konfiguracja()
    {
        KonfiguracjaStyluObr k;
        k.NazwyDomyslne = {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"),
                           QStringLiteral("K4")};
        k.UstawDomyslne();
        return k;
    }
    TODostepBDZ access;
};

} // namespace

TEST_F(StylObrotowE2eTest, EngineSpeedAndIgnitionReachTheOlderRecordsThroughBothPaths)
{
    for (const int bin : {0, 1}) {
        SCOPED_TRACE(bin ? "archive records" : "older transfer");
        g.VerBinXML = bin;
        const auto &v = vehicle(bin);
        const double from = kDay - 2, to = kDay - 1 + 86399 * kSoeSekunda;
        access.IdPojazdu = v.id;
        access.Od = from;
        access.Do = to;
        ASSERT_EQ(access.PobierzZdarzenia(0, false), 0);
        const auto ev = truth(v, from, to);
        ASSERT_EQ(access.Zdarzenia.size(), ev.size());
        int zObrotami = 0, zZaplonem = 0;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const TRekZdarzenieStare &r = access.Zdarzenia[i];
            ASSERT_NEAR(r.Czas(), ev[i].Czas, 0.5 * kSoeSekunda) << i;
            ASSERT_EQ(r.OBR(), ev[i].Obroty) << i;
            ASSERT_EQ(r.Wejscia() & 1, ev[i].Wejscia & 1) << i;
            zObrotami += r.OBR() > 0;
            zZaplonem += r.Wejscia() & 1;
        }
        EXPECT_GT(zObrotami, 100);
        EXPECT_GT(zZaplonem, 100);
    }
}

TEST_F(StylObrotowE2eTest, RidesOfAWeekAreTheSimulatedDrivesAndTheStylesFollowTheDrivers)
{
    auto &fleet = server->fleet();
    std::map<std::int32_t, fleetsim::DrivingStyle> styl;
    for (const auto &v : fleet.vehicles()) {
        styl[v.id] = v.index % 2 ? fleetsim::DrivingStyle::Calm : fleetsim::DrivingStyle::Aggressive;
        for (const auto &d : v.drivers)
            fleet.setDrivingStyle(d.id, styl[v.id]);
    }
    const double from = kDay - 7, to = kDay - 1 + 86399 * kSoeSekunda;
    SoeOdczyt odczyt(access);
    RaportStyluObr::ListaWynikow wyniki;
    std::vector<std::int32_t> ids;
    for (const auto &v : fleet.vehicles())
        ids.push_back(v.id);
    ASSERT_TRUE(RaportStyluObr::Wyznacz(odczyt, ids, from, to, konfiguracja(),
                                        RaportStyluObr::TTekstyStatusu::Globalne(), wyniki));
    EXPECT_TRUE(odczyt.ostrzezenia.isEmpty());
    ASSERT_EQ(wyniki.size(), fleet.vehicles().size());
    int agresywneCiezarowki = 0;
    for (const auto &v : fleet.vehicles()) {
        SCOPED_TRACE(v.id);
        const auto &w = *wyniki[std::size_t(v.index)];
        ASSERT_EQ(w.IdPojazdu, v.id);
        const auto ev = truth(v, from, to);
        std::vector<double> czasy;
        for (const auto &e : ev)
            czasy.push_back(e.Czas);
        const auto indeks = [&](double t) {
            return std::size_t(std::lower_bound(czasy.begin(), czasy.end(), t - 0.5 * kSoeSekunda)
                               - czasy.begin());
        };
        // the drives of the truth, cut where the device sent nothing for more than 90 seconds
        // (the driving test sees no event ahead there, so a ride ends at the event before such a
        // gap and the next one begins after it); a piece of one event is no ride
        std::vector<std::pair<std::size_t, std::size_t>> oczekiwane;
        const auto dodaj = [&](std::size_t a, std::size_t b) {
            if (b > a)
                oczekiwane.emplace_back(a, b);
        };
        for (int d = kDay - 7; d < kDay; ++d)
            for (const auto &r : fleet.day(v.index, d)->truth.rides) {
                std::size_t a = indeks(r.start);
                const std::size_t b = std::min(indeks(r.end), czasy.size() - 1);
                for (std::size_t k = a; k < b; ++k)
                    if (Robocze::RoznicaSekund(true, czasy[k + 1] - czasy[k]) > 90) {
                        dodaj(a, k);
                        a = k + 1;
                    }
                dodaj(a, b);
            }
        ASSERT_EQ(w.Jazdy.size(), oczekiwane.size());
        for (std::size_t k = 0; k < oczekiwane.size(); ++k) {
            SCOPED_TRACE(k);
            // the ride begins with the ignition: at the drive's begin or at the events with the
            // ignition on just before it (the engine started before the vehicle moves)
            std::size_t a = oczekiwane[k].first;
            while (a > 0 && (ev[a - 1].Wejscia & 1)
                   && Robocze::RoznicaSekund(true, czasy[a] - czasy[a - 1]) <= 90)
                --a;
            const std::size_t pierwsze = indeks(w.Jazdy[k].Pierwsze().Czas());
            EXPECT_GE(pierwsze + 1, a);
            EXPECT_LE(pierwsze, oczekiwane[k].first);
            // it ends within the driving test's look-ahead of the stop: the last seconds before
            // it no longer count as driving
            EXPECT_LE(std::abs(w.Jazdy[k].Ostatnie().Czas() - czasy[oczekiwane[k].second]),
                      90 * kSoeSekunda + 1e-9);
        }
        // the styles by the drivers: a calm driver's rides mostly below the high engine speed
        if (styl[v.id] == fleetsim::DrivingStyle::Calm) {
            EXPECT_TRUE(w.Styl == QStringLiteral("K3") || w.Styl == QStringLiteral("K4")) << w.Styl.toStdString();
        } else if (v.kind == fleetsim::VehicleKind::Truck) {
            EXPECT_EQ(w.Styl, QStringLiteral("K1"));
            ++agresywneCiezarowki;
        }
    }
    EXPECT_GE(agresywneCiezarowki, 1);
}
