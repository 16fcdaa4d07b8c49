// The eco-driving indicators over their documented cases: the distance and coverage limits, the norm,
// the brake and pedal inputs, the speed bands with their weights and integer divisions, the
// switch for unused equipment, and the groups weighted by whole kilometres.
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/ObslEcoDriving3.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <functional>

using S = TRekEV_PodsumowanieOgolne;

namespace {

constexpr double kMin = 1.0 / 1440;
constexpr std::int32_t kCar = 1, kTruck = 2, kBare = 3; // vehicle ids; SN = 100 + id

class EcoDriving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto v = [](std::int32_t id, std::int32_t tp1) {
            velmo::TDanePojazdu d;
            d.Id = id;
            d.SN = 100 + id;
            d.TP1 = tp1;
            d.KSY12 = 80;      // the norm 8.0 l/100 km
            d.KSY32 = 90 << 8; // the speed limit 90 km/h
            return d;
        };
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{v(kCar, 11), v(kTruck, 12), v(kBare, 11)}));
        table = std::make_shared<TOBXML_SygnalyPoj>();
        for (std::int32_t id : {kCar, kTruck})
            for (const auto &[idn, name] : std::vector<std::pair<int, const char *>>{
                         {3, "Hamulec nożny"}, {4, "Pedał w podłodze"}, {5, "Tempomat"}}) {
                auto r = std::make_unique<TRekSygnalyPoj>();
                r->SN = 100 + id;
                r->RJ = 1;
                r->IDN = idn;
                r->N0 = QString::fromUtf8(name);
                table->Dodaj(std::move(r));
            }
        glowny::TabelaSygnalowPoj = table;
        names = std::make_unique<TOCacheDanychB>();
        eco.CacheDanych = names.get();
    }
    void TearDown() override
    {
        names.reset();
        glowny::TabelaSygnalowPoj.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    // 100 km in 100 minutes of driving, full coverage
    static S summary()
    {
        S s;
        s.UstawDystans(100000);
        s.UstawCzasJazdy(100 * kMin + 1e-9);
        s.UstawProcentDanych(100);
        return s;
    }
    double score(std::int32_t id, const S &s, int n)
    {
        double a = 0, b = 0;
        return eco.ObliczWskaznik(id, s, n, a, b);
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::shared_ptr<TOBXML_SygnalyPoj> table;
    std::unique_ptr<TOCacheDanychB> names;
    TOObslEcoDriving3 eco;
};

TEST_F(EcoDriving, TheIndicatorsOverThePartsCases)
{
    struct Case
    {
        const char *what;
        int n;
        std::function<void(S &)> set;
        double expected;
        std::int32_t id = kCar;
    };
    auto brake = [](double minutes) {
        TStatystykaWejscia st;
        st.CzasWlaczenia = minutes * kMin + 1e-9;
        return st;
    };
    const Case cases[] = {
            {"8.0 l against the norm of 80", 1, [](S &s) { s.UstawSrednieZuzycieLicznik(8.0); },
             100},
            {"55 l: no score", 1, [](S &s) { s.UstawSrednieZuzycieLicznik(55); }, -1000},
            {"the level's consumption", 1, [](S &s) { s.UstawSrednieZuzyciePoziom(4.0); }, 50},
            {"the brake, no braking counted", 2, [](S &) {}, 100},
            {"the brake, half", 2,
             [&](S &s) {
                 s.UstawSumaLicznik494(600);
                 s.UstawStatystykaWejscia(3, brake(5)); // input 3
             },
             50},
            {"no brake input", 2, [](S &) {}, -1000, kBare},
            {"smoothness", 3,
             [](S &s) {
                 s.UstawSumaLicznik492(600);
                 s.UstawSumaLicznik494(600);
             },
             80},
            {"pedal 20 %", 4, [](S &s) { s.UstawPedalKrotkoCzas(1200); }, 20},
            {"pedal 60 %: no score", 4,
             [](S &s) {
                 s.UstawPedalKrotkoCzas(3000);
                 s.UstawPedalDlugoCzas(600);
             },
             -1000},
            {"no pedal input", 4, [](S &s) { s.UstawPedalKrotkoCzas(1200); }, -1000, kBare},
            {"speeding, default weights: band 3 only", 5,
             [](S &s) {
                 s.UstawCzasWPrzedziale(2, 600);
                 s.UstawCzasWPrzedziale(3, 300);
             },
             5},
            {"99 km/h against 90", 6, [](S &s) { s.UstawMaxPredkosc(99); }, 110},
            {"no maximum speed", 6, [](S &) {}, -1000},
            {"optimal engine speed", 7,
             [](S &s) {
                 s.UstawCzasWKategorii(3, 30);
                 s.UstawCzasWKategorii(5, 10);
             },
             75},
            {"no engine speed at all", 7, [](S &) {}, -1000},
            {"idling", 9, [](S &s) { s.UstawCzasJalowy(10 * kMin + 1e-9); }, 10},
            {"cruise control", 10,
             [](S &s) {
                 TStatystykaWejscia st;
                 st.DystansWlaczenia = 25000;
                 s.UstawStatystykaWejscia(5, st); // input 5
             },
             25},
            {"no cruise control used", 10, [](S &) {}, -1000},
            {"the driving seconds less the stops with the ignition on", 3,
             [](S &s) {
                 s.UstawCzasPostojuNaZaplonie(50 * kMin);
                 s.UstawSumaLicznik492(300);
             },
             90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        S s = summary();
        c.set(s);
        EXPECT_NEAR(score(c.id, s, c.n), c.expected, 1e-9);
    }

    // 999 m: nothing scores
    S shortDrive = summary();
    shortDrive.UstawDystans(999);
    shortDrive.UstawSrednieZuzycieLicznik(8.0);
    shortDrive.UstawMaxPredkosc(99);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(score(kCar, shortDrive, n), -1000) << n;
}

TEST_F(EcoDriving, WeightsIntegerDivisionsAndTheSwitchForUnusedEquipment)
{
    S s = summary();
    s.UstawCzasWPrzedziale(2, 601);
    s.UstawCzasWPrzedziale(3, 300);
    eco.WagaOsob1 = QStringLiteral("50");
    eco.WagaOsob2 = QStringLiteral("50");
    double measured = 0, reference = 0;
    // h = (50 x 601 + 50 x 300) / 100 = 450 (integer), of 6000 s
    EXPECT_DOUBLE_EQ(eco.ObliczWskaznik(kCar, s, 5, measured, reference), 450 * 100.0 / 6000);
    EXPECT_DOUBLE_EQ(measured, 100000.0 * 450 / 6000);
    EXPECT_DOUBLE_EQ(reference, 100000);
    s.UstawCzasWKategorii(3, 10);
    s.UstawCzasWKategorii(4, 1);
    s.UstawCzasWKategorii(5, 2);
    // v = (50 x 1 + 50 x 2) / 100 = 1 (integer), of 13
    EXPECT_DOUBLE_EQ(eco.ObliczWskaznik(kCar, s, 8, measured, reference), 100.0 / 13);
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(reference, 13);
    // a truck (TP1 12) takes the second pair
    eco.WagaCiez1 = QStringLiteral("0");
    eco.WagaCiez2 = QStringLiteral("100");
    EXPECT_DOUBLE_EQ(eco.ObliczWskaznik(kTruck, s, 5, measured, reference), 601 * 100.0 / 6000);
    // a pair adding up to 0 counts as 100 and 0
    eco.WagaOsob1 = QStringLiteral("0");
    eco.WagaOsob2 = QStringLiteral("0");
    EXPECT_DOUBLE_EQ(eco.ObliczWskaznik(kCar, s, 5, measured, reference), 5);
    EXPECT_DOUBLE_EQ(eco.ObliczWskaznik(kCar, s, 8, measured, reference), 200.0 / 13);

    // the switch scores a zero maximum speed and a zero cruise-control distance, nothing else
    S none = summary();
    EXPECT_EQ(eco.ObliczWskaznik(kCar, none, 6, measured, reference), -1000);
    EXPECT_EQ(reference, 90) << "the limit is given in every case";
    eco.LiczBrakWykorzystania = true;
    EXPECT_EQ(eco.ObliczWskaznik(kCar, none, 6, measured, reference), 0);
    EXPECT_EQ(eco.ObliczWskaznik(kCar, none, 10, measured, reference), 0);
    EXPECT_EQ(eco.ObliczWskaznik(kCar, none, 7, measured, reference), -1000);
}

TEST_F(EcoDriving, VehiclesAndGroupsWeightedByWholeKilometres)
{
    auto sum
            = [](std::int32_t sn, std::int32_t group, std::int32_t metres, int idle, int coverage) {
                  TRekSumaDzienna2 d;
                  d.UstawSN(sn);
                  S &s = d.Podsumowanie;
                  s.UstawDystans(metres);
                  s.UstawCzasJazdy(100 * kMin + 1e-9);
                  s.UstawCzasJalowy(idle * kMin + 1e-9);
                  s.UstawProcentDanych(coverage);
                  s.UstawIdGrupy(group);
                  return d;
              };
    const std::vector<TRekSumaDzienna2> sums = {
            sum(101, 7, 100999, 80, 100), // 100 whole km, idling score 80
            sum(102, 7, 300000, 40, 90),  // 300 km, 40
            sum(103, 8, 50000, 10, 70),   // a group of vehicles at 70 % only
    };
    eco.SumyWejsciowe = &sums;

    eco.ObliczDlaPojazdow();
    ASSERT_EQ(eco.Wyniki.size(), 3u);
    EXPECT_EQ(eco.Wyniki[0]->IdPojazdu, kCar);
    EXPECT_NEAR(eco.Wyniki[0]->Wskaznik(9).Ocena, 80, 1e-9);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(eco.Wyniki[2]->Wskaznik(n), TWskaznikEco{}) << "70 % scores nothing: " << n;

    eco.ObliczDlaGrup();
    ASSERT_EQ(eco.Wyniki.size(), 2u);
    const TRekPojazdEco3 &g7 = *eco.Wyniki[0];
    EXPECT_EQ(g7.SN, -1);
    EXPECT_EQ(g7.Grupa, 7);
    EXPECT_EQ(g7.IdPojazdu, kCar);
    ASSERT_EQ(g7.PojazdyGrupy.size(), 2u);
    EXPECT_NEAR(g7.Wskaznik(9).Ocena, 50, 1e-9) << "(100 x 80 + 300 x 40) / 400";
    EXPECT_EQ(g7.ProcentDanychPojazdu, 92) << "(100 x 100 + 300 x 90) / 400 = 92.5, rounded";
    EXPECT_EQ(g7.Wskaznik(1), TWskaznikEco{}) << "no vehicle scored it";
    const TRekPojazdEco3 &g8 = *eco.Wyniki[1];
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(g8.Wskaznik(n), TWskaznikEco{}) << n;
}

} // namespace
